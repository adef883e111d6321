# utf8proc: Unicode case folding, marks stripped and display widths. Linux
# links Debian's libutf8proc-dev; a cross build compiles Debian's source of
# the same version (fetched by scripts/setup) into a static library, as
# Debian has no MinGW build of it. Defines utf8proc::utf8proc.
if(CMAKE_CROSSCOMPILING)
  set(INVEDITOR_UTF8PROC_SOURCE_DIR /usr/src/utf8proc CACHE PATH "utf8proc's sources")
  if(NOT EXISTS ${INVEDITOR_UTF8PROC_SOURCE_DIR}/utf8proc.c)
    message(FATAL_ERROR "No utf8proc sources in ${INVEDITOR_UTF8PROC_SOURCE_DIR} "
                        "(scripts/setup fetches Debian's, or set INVEDITOR_UTF8PROC_SOURCE_DIR)")
  endif()
  enable_language(C)
  # utf8proc.c includes utf8proc_data.c, its tables.
  add_library(inveditor_utf8proc STATIC ${INVEDITOR_UTF8PROC_SOURCE_DIR}/utf8proc.c)
  target_compile_definitions(inveditor_utf8proc PUBLIC UTF8PROC_STATIC)
  target_include_directories(inveditor_utf8proc SYSTEM PUBLIC ${INVEDITOR_UTF8PROC_SOURCE_DIR})
  add_library(utf8proc::utf8proc ALIAS inveditor_utf8proc)
else()
  find_path(INVEDITOR_UTF8PROC_INCLUDE utf8proc.h)
  find_library(INVEDITOR_UTF8PROC_LIBRARY utf8proc)
  if(NOT INVEDITOR_UTF8PROC_INCLUDE OR NOT INVEDITOR_UTF8PROC_LIBRARY)
    message(FATAL_ERROR "No utf8proc found (install Debian's libutf8proc-dev)")
  endif()
  add_library(utf8proc::utf8proc UNKNOWN IMPORTED)
  set_target_properties(utf8proc::utf8proc PROPERTIES
    IMPORTED_LOCATION ${INVEDITOR_UTF8PROC_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${INVEDITOR_UTF8PROC_INCLUDE})
endif()
