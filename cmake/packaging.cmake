# What `cmake --install` puts in place and what CPack packs from it, in two
# components:
#   cli     bin/inveditor-cli, its man page, its bash, zsh and fish completions
#   window  bin/inveditor, its man page, its desktop launcher, icons and
#           AppStream metadata
# each with the licence and the changelog in share/doc/<package>/. A Linux
# build packs two .debs, inveditor-cli (no Qt) and inveditor (the window,
# depending on inveditor-cli), whose other dependencies dpkg-shlibdeps reads
# from the programs, and one .tar.gz of the whole tree. A Windows build packs
# a ZIP of its executables instead.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME inveditor)
set(CPACK_PACKAGE_VENDOR "Tessilune inventory editor")
set(CPACK_PACKAGE_CONTACT
  "Tessilune inventory editor maintainers <maintainers@users.noreply.c-seed-5f277db7.example>")

if(NOT WIN32)
  set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
  set(_generated ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${_generated})

  # Debian's policy wants man pages and changelogs compressed, without a time
  # stamp in the gzip header so that two builds give the same bytes.
  find_program(INVEDITOR_GZIP gzip REQUIRED)
  configure_file(${_packaging}/changelog.in ${_generated}/changelog @ONLY)
  set(_compressed)
  foreach(_source ${_packaging}/inveditor-cli.1 ${_packaging}/inveditor.1 ${_generated}/changelog)
    get_filename_component(_name ${_source} NAME)
    add_custom_command(OUTPUT ${_generated}/${_name}.gz
      COMMAND ${INVEDITOR_GZIP} -9n -c ${_source} > ${_generated}/${_name}.gz
      DEPENDS ${_source}
      VERBATIM)
    list(APPEND _compressed ${_generated}/${_name}.gz)
  endforeach()
  add_custom_target(inveditor_packaging_files ALL DEPENDS ${_compressed})

  # The licence in the machine-readable form that Debian reads: the
  # copyright line of LICENSE, and its permission notice as the text.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _licence)
  set(_holder "")
  set(_notice "")
  foreach(_line IN LISTS _licence)
    if(_line MATCHES "^Copyright \\(c\\) (.*)$")
      set(_holder "${CMAKE_MATCH_1}")
    elseif(_holder AND _line STREQUAL "")
      if(_notice)
        string(APPEND _notice "\n .")
      endif()
    elseif(_holder)
      string(APPEND _notice "\n ${_line}")
    endif()
  endforeach()
  file(WRITE ${_generated}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: inveditor\n"
    "\n"
    "Files: *\n"
    "Copyright: ${_holder}\n"
    "License: MIT${_notice}\n")

  foreach(_component cli window)
    if(_component STREQUAL cli)
      set(_package inveditor-cli)
    else()
      set(_package inveditor)
    endif()
    install(FILES ${_generated}/copyright ${_generated}/changelog.gz
      DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${_component})
    install(FILES ${_generated}/${_package}.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${_component})
  endforeach()

  install(FILES ${_packaging}/inveditor-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME inveditor-cli COMPONENT cli)
  install(FILES ${_packaging}/inveditor-cli.zsh
    DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
    RENAME _inveditor-cli COMPONENT cli)
  install(FILES ${_packaging}/inveditor-cli.fish
    DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT cli)

  if(TARGET inveditor)
    install(FILES ${_packaging}/inveditor.desktop
      DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
    install(FILES ${_packaging}/example.c_seed_5f277db7.inveditor.metainfo.xml
      DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
    install(DIRECTORY ${_packaging}/icons/hicolor
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT window)
    install(FILES ${_packaging}/icons/inveditor.svg
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT window)
  endif()

  # A stripped program also loses the compiler's notes, as Debian's own
  # packages do.
  foreach(_program_component inveditor-cli:cli inveditor:window)
    string(REPLACE ":" ";" _program_component ${_program_component})
    list(GET _program_component 0 _program)
    list(GET _program_component 1 _component)
    if(TARGET ${_program})
      install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
          execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endif()" COMPONENT ${_component})
    endif()
  endforeach()
endif()

set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  # One .deb for each component, each with its own description whose first
  # line is its summary; the .tar.gz holds bin/ and share/ of both
  # at its top, to be unpacked into any prefix. The .debs install under /usr
  # (their generator's default).
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SOURCE inveditor)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_CLI_PACKAGE_NAME inveditor-cli)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME inveditor)
  # Up to 1.0.0 one package, inveditor, held both programs: the command line
  # takes its file over from it.
  set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS "inveditor (<< 1.1.0)")
  set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES "inveditor (<< 1.1.0)")
  # bash loads the completion from bash-completion's folder only when that
  # package is there.
  set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS "bash-completion")
  set(_about
    "Shows the 96 inventory slots of a save with the names of their items and\n"
    "modifiers in the game's language, changes a slot's item and modifier, and\n"
    "writes the save back in one safe step, keeping a backup.\n"
    "\n")
  string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
    "command line editor of the inventory in Tessilune saves\n"
    ${_about}
    "This package holds inveditor-cli, for scripts and servers: it needs no\n"
    "window system.")
  string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
    "editor of the inventory in Tessilune saves\n"
    ${_about}
    "This package holds inveditor, the window, with its desktop launcher.")
  if(TARGET inveditor)
    set(CPACK_COMPONENTS_ALL cli window)
    # The libraries that the window links name no platform plugin; without
    # one Qt cannot open a window at all. Its own dialogs speak Chinese only
    # with Qt's translations.
    set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS
      "inveditor-cli (= ${PROJECT_VERSION}), qt6-qpa-plugins")
    set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-translations-l10n")
  else()
    set(CPACK_COMPONENTS_ALL cli)
  endif()
endif()
include(CPack)
