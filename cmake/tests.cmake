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
    # One Wine start lists the cases; each case is then its own Wine run, under the
    # wine_desktop lock: beside the desktop tests' drivers a case's process can wait on
    # its way out until they end. One that hangs after its case passed is cut off at
    # 120 s and run again (scripts/wine-tests.sh). The cases take well under a second
    # each, so running them one at a time costs little.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 120 RESOURCE_LOCK wine_desktop)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# tarvo_in_memory_library(name LIBRARY...): the libraries' sources built once more into
# one library, with the in-memory file system (tests/fuzz/memory_fs.cpp) in place of the
# POSIX file calls, so that tests drive the real code over files that can be full, held
# or refused on demand.
function(tarvo_in_memory_library name)
  set(sources ${PROJECT_SOURCE_DIR}/tests/fuzz/memory_fs.cpp)
  foreach(library ${ARGN})
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(library_dir ${library} SOURCE_DIR)
    list(FILTER library_sources EXCLUDE REGEX "^file_(stream|system|copy)_posix\\.cpp$")
    list(TRANSFORM library_sources PREPEND ${library_dir}/)
    list(APPEND sources ${library_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ZLIB::ZLIB)
  # GCC 12 at -O2 sees overlapping copies in the path strings that are not there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
endfunction()
