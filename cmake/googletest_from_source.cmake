# GoogleTest built with the project, from the sources of Debian's googletest
# package, for a cross build: the installed libraries are for the build
# machine, not the target. Defines GTest::gtest and GTest::gtest_main as
# find_package(GTest) does.
set(INVEDITOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${INVEDITOR_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${INVEDITOR_GTEST_SOURCE_DIR} "
                      "(install Debian's googletest package or set INVEDITOR_GTEST_SOURCE_DIR)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${INVEDITOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
