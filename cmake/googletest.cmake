# Makes GoogleTest available as GTest::gtest and GTest::gtest_main. A native
# build uses the installed package; a cross build compiles the sources that
# the distribution ships, with the cross compiler.
if(CMAKE_CROSSCOMPILING)
  set(PARTDEMO_GTEST_SOURCE_DIR /usr/src/googletest
      CACHE PATH "GoogleTest sources for the cross build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PARTDEMO_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  # Recent GoogleTest sources name these aliases themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
