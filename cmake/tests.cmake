# GoogleTest from Debian's source package, built with whichever compiler this build uses,
# so the same tests build natively and for Windows.
function(tarvo_use_gtest)
  if(TARGET gtest_main)
    return()
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()

include(GoogleTest)

# tarvo_add_gtest(name SOURCES... LIBS...): one test program; each of its cases becomes a ctest test.
function(tarvo_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tarvo_use_gtest()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(CMAKE_CROSSCOMPILING)
    # One Wine start lists the cases; each case is then its own Wine run.
    # A case takes seconds. Its Wine process does not run beside the drivers of the
    # desktop tests (the wine_desktop lock): beside them a case's process was seen to
    # wait on its way out until they ended, in a fresh prefix past the 120 s limit every
    # time. One that still hangs after its case passed is cut off at 120 s and run again
    # (scripts/wine-tests.sh). The cases take well under a second each, so running them
    # one at a time costs little.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 120 RESOURCE_LOCK wine_desktop)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
  endif()
endfunction()
