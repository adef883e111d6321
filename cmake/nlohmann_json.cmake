# nlohmann/json, the loadout files' reader and writer and the command line's
# JSON output: header-only, from Debian's nlohmann-json3-dev. Defines
# nlohmann_json::nlohmann_json. A cross build takes the headers from a copy in
# its build folder, as it does CLI11's: they live in the build machine's
# /usr/include, beside that machine's C library, which a MinGW build must
# never see.
set(INVEDITOR_NLOHMANN_JSON_HEADERS /usr/include/nlohmann CACHE PATH
    "nlohmann/json's headers (the folder that holds json.hpp)")
if(NOT EXISTS ${INVEDITOR_NLOHMANN_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "No nlohmann/json headers in ${INVEDITOR_NLOHMANN_JSON_HEADERS} "
                      "(install Debian's nlohmann-json3-dev or set INVEDITOR_NLOHMANN_JSON_HEADERS)")
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  if(CMAKE_CROSSCOMPILING)
    file(COPY ${INVEDITOR_NLOHMANN_JSON_HEADERS}/
         DESTINATION ${CMAKE_BINARY_DIR}/nlohmann_json/include/nlohmann)
    set(_inveditor_json_include ${CMAKE_BINARY_DIR}/nlohmann_json/include)
  else()
    get_filename_component(_inveditor_json_include ${INVEDITOR_NLOHMANN_JSON_HEADERS} DIRECTORY)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_inveditor_json_include})
endif()
