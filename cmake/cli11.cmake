# CLI11, the command line's argument parser: header-only, from Debian's
# libcli11-dev. Defines CLI11::CLI11 as the package's own config does. A cross
# build takes the same headers from a copy in its build folder, as it builds
# GoogleTest from Debian's sources: the headers live in the build machine's
# /usr/include, beside that machine's C library, which a MinGW build must
# never see.
if(CMAKE_CROSSCOMPILING)
  set(INVEDITOR_CLI11_HEADERS /usr/include/CLI CACHE PATH "CLI11's headers (the folder that holds CLI.hpp)")
  if(NOT EXISTS ${INVEDITOR_CLI11_HEADERS}/CLI.hpp)
    message(FATAL_ERROR "No CLI11 headers in ${INVEDITOR_CLI11_HEADERS} "
                        "(install Debian's libcli11-dev or set INVEDITOR_CLI11_HEADERS)")
  endif()
  file(COPY ${INVEDITOR_CLI11_HEADERS}/ DESTINATION ${CMAKE_BINARY_DIR}/cli11/include/CLI)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/cli11/include)
else()
  find_package(CLI11 CONFIG REQUIRED)
endif()
