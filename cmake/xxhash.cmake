# xxHash, the hash of a file's content: used header-only, every function
# inlined (XXH_INLINE_ALL), from Debian's libxxhash-dev, so that no library
# needs to be linked and the static Windows build takes it as it is. Defines
# xxHash::xxhash. A cross build takes the header from a copy in its build
# folder, as it does CLI11's: the header lives in the build machine's
# /usr/include, beside that machine's C library, which a MinGW build must
# never see.
set(INVEDITOR_XXHASH_HEADERS /usr/include CACHE PATH "xxHash's header (the folder that holds xxhash.h)")
if(NOT EXISTS ${INVEDITOR_XXHASH_HEADERS}/xxhash.h)
  message(FATAL_ERROR "No xxHash header in ${INVEDITOR_XXHASH_HEADERS} "
                      "(install Debian's libxxhash-dev or set INVEDITOR_XXHASH_HEADERS)")
endif()
if(CMAKE_CROSSCOMPILING)
  file(COPY ${INVEDITOR_XXHASH_HEADERS}/xxhash.h DESTINATION ${CMAKE_BINARY_DIR}/xxhash/include)
  set(_inveditor_xxhash_include ${CMAKE_BINARY_DIR}/xxhash/include)
else()
  set(_inveditor_xxhash_include ${INVEDITOR_XXHASH_HEADERS})
endif()
add_library(xxHash::xxhash INTERFACE IMPORTED)
set_target_properties(xxHash::xxhash PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${_inveditor_xxhash_include}
  INTERFACE_COMPILE_DEFINITIONS XXH_INLINE_ALL)
