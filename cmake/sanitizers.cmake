# Instrumented builds. Included before any target is made, so that the flags
# reach every library, executable and test alike.
#
# INVEDITOR_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer, with gcc
# or clang. Every report ends the process, so a test cannot pass over one.
#
# INVEDITOR_FUZZ: the same sanitizers plus libFuzzer's coverage
# instrumentation of the core; needs clang. The fuzz targets themselves link
# libFuzzer's main (fuzz/CMakeLists.txt).

if(INVEDITOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "INVEDITOR_FUZZ needs clang (configure with CXX=clang++)")
endif()

if(INVEDITOR_SANITIZE OR INVEDITOR_FUZZ)
  if(MSVC)
    message(FATAL_ERROR "INVEDITOR_SANITIZE needs gcc or clang")
  endif()
  set(INVEDITOR_SANITIZER_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer
  )
  add_compile_options(${INVEDITOR_SANITIZER_FLAGS})
  add_link_options(${INVEDITOR_SANITIZER_FLAGS})
endif()

if(INVEDITOR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
