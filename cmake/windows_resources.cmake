# The Windows resources of a program: its icon and its version information
# in Chinese and in English, and with MANIFEST the manifest that asks for the
# system's current controls.
#   inveditor_windows_resources(TARGET "Chinese description"
#                               ENGLISH "English description" [MANIFEST])
function(inveditor_windows_resources target description_zh)
  cmake_parse_arguments(PARSE_ARGV 2 arg "MANIFEST" "ENGLISH" "")
  if(NOT arg_ENGLISH OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "inveditor_windows_resources(${target}): give the Chinese description, "
                        "then ENGLISH and the English one, then MANIFEST or nothing")
  endif()
  set(resources ${PROJECT_SOURCE_DIR}/src/win32/resources)
  set(INVEDITOR_RC_TARGET ${target})
  set(INVEDITOR_RC_DESCRIPTION_ZH "${description_zh}")
  set(INVEDITOR_RC_DESCRIPTION_EN "${arg_ENGLISH}")
  # The copyright line of the licence, so that the programs name the same
  # holder as the packages.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE INVEDITOR_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  set(INVEDITOR_RC_ICON ${resources}/inveditor.ico)
  set(INVEDITOR_RC_MANIFEST "")
  if(arg_MANIFEST)
    # 24 is RT_MANIFEST; 1 the manifest of a program.
    set(INVEDITOR_RC_MANIFEST "1 24 \"${resources}/inveditor.manifest\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${resources}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The build reads them again when they change.
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
    ${resources}/inveditor.ico ${resources}/inveditor.manifest ${PROJECT_SOURCE_DIR}/LICENSE)
endfunction()
