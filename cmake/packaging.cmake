# What `cmake --install` puts in place and what CPack packs from it:
# bin/inveditor-cli and bin/inveditor, the command line's man page and its bash
# completion; a .deb whose dependencies dpkg-shlibdeps reads from the
# programs, and a .tar.gz of the same tree. A Windows build packs a ZIP of
# its executables instead.
include(GNUInstallDirs)

if(NOT WIN32)
  # Debian's policy wants man pages compressed, without a time stamp in the
  # gzip header so that two builds give the same bytes.
  find_program(INVEDITOR_GZIP gzip REQUIRED)
  set(_man_source ${PROJECT_SOURCE_DIR}/packaging/inveditor-cli.1)
  set(_man_page ${CMAKE_BINARY_DIR}/packaging/inveditor-cli.1.gz)
  add_custom_command(OUTPUT ${_man_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${INVEDITOR_GZIP} -9n -c ${_man_source} > ${_man_page}
    DEPENDS ${_man_source}
    VERBATIM)
  add_custom_target(inveditor_man_page ALL DEPENDS ${_man_page})
  install(FILES ${_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/inveditor-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME inveditor-cli)
endif()

set(CPACK_PACKAGE_NAME inveditor)
set(CPACK_PACKAGE_VENDOR "Tessilune inventory editor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Inventory editor for Tessilune save files: a window and a command line")
set(CPACK_PACKAGE_CONTACT
  "Tessilune inventory editor maintainers <maintainers@users.noreply.c-seed-5f277db7.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  # The .deb installs under /usr (its generator's default); the .tar.gz
  # holds bin/ and share/ at its top, to be unpacked into any prefix.
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Shows the 96 inventory slots of a save with the names of their items and\n"
    "modifiers in the game's language, changes a slot's item and modifier, and\n"
    "writes the save back, keeping a backup. inveditor is the window;\n"
    "inveditor-cli does the same from the command line.")
  if(TARGET inveditor)
    # The libraries that the window links name no platform plugin; without
    # one Qt cannot open a window at all. Its own dialogs speak Chinese only
    # with Qt's translations.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
  endif()
endif()
include(CPack)
