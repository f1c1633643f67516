# The About window driven under Wine: its own driver program and test, so that it
# sits beside the main window's e2e tests without touching them.
if(NOT TARVO_WINDOWS)
  return()
endif()

add_executable(about_window_driver ${CMAKE_CURRENT_LIST_DIR}/about_window_driver.cpp
               ${CMAKE_CURRENT_LIST_DIR}/driver_util.cpp)
target_link_options(about_window_driver PRIVATE -municode)
target_link_libraries(about_window_driver PRIVATE user32 gdi32)
add_dependencies(about_window_driver TarvoMenu)

# Inside a Wine virtual desktop, so that the windows get frames, activation and focus.
# Explorer does not pass the exit code on: the verdict is the driver's last line.
string(REPLACE "/" "\\" about_bin_dir "Z:${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
string(REPLACE "/" "\\" about_screens_dir "Z:${CMAKE_BINARY_DIR}/e2e-screens")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-screens)
add_test(NAME e2e_about
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh explorer /desktop=e2e_about,1280x1024
                 ${about_bin_dir}\\about_window_driver.exe ${about_screens_dir})
set_tests_properties(e2e_about PROPERTIES
  PASS_REGULAR_EXPRESSION "E2E PASSED"
  FAIL_REGULAR_EXPRESSION "FAIL"
  TIMEOUT 300
  RESOURCE_LOCK wine_desktop)

# The About window on small desktops: a 1366 x 768 screen at 125 % and a 1080p laptop
# at 150 % come close to these.
foreach(size 1024x600 1280x720)
  add_test(NAME e2e_about_${size}
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh explorer /desktop=e2e_about_${size},${size}
                   ${about_bin_dir}\\about_window_driver.exe ${about_screens_dir} --fit about_${size})
  set_tests_properties(e2e_about_${size} PROPERTIES
    PASS_REGULAR_EXPRESSION "E2E PASSED"
    FAIL_REGULAR_EXPRESSION "FAIL"
    TIMEOUT 300
    RESOURCE_LOCK wine_desktop)
endforeach()
