# The worker tests under ThreadSanitizer (clang; ./vk tsan), in a build folder of their own. The
# whole core library is compiled instrumented, so that both sides of a race are seen: the window's
# code that changes a table and the worker that reads it. Two executables take the tests that
# drive the workers: skin_tsan_tests, the skin jobs and caches (run with several thread counts),
# and worker_tsan_tests, the save, backup, open and import workers and the camera detector. Qt
# and the other libraries stay uninstrumented; tsan_suppressions.txt names their frames only.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VK_TSAN needs clang: configure with CXX=clang++")
endif()
find_package(GTest REQUIRED)

add_subdirectory(src)
add_subdirectory(resources)
# The core and what links it; the tools that render the resources at build time stay plain (the
# sanitizer reads Qt's own thread pool in them as racing).
target_compile_options(vellumkin_core PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(vellumkin_core PUBLIC -fsanitize=thread)

file(RELATIVE_PATH VK_TSAN_FIXTURES_DIR "${CMAKE_CURRENT_BINARY_DIR}"
  "${PROJECT_SOURCE_DIR}/tests/fixtures")

# Each test file is compiled on its own: the files come from several test folders, whose helpers
# in anonymous namespaces are unique only within their folder.
function(vk_add_tsan_tests name)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/tests/")
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  add_executable(${name} ${sources}
    "${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp"
    "${PROJECT_SOURCE_DIR}/tests/common/test_support.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC OFF)
  target_compile_options(${name} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE VK_FIXTURES_DIR="${VK_TSAN_FIXTURES_DIR}")
  target_link_libraries(${name} PRIVATE vellumkin_core Qt6::Test Eigen3::Eigen ZLIB::ZLIB
    PkgConfig::GPHOTO2 GTest::gtest GTest::gmock)
endfunction()

vk_add_tsan_tests(skin_tsan_tests "skin/*job*_test.cpp" "skin/*cache*_test.cpp")

# The save (parallel figure writers, the save's own faults, the reference table they read), the
# backup and the Open worker, the scene readers, the PSD and picture imports, the stop-motion
# rebuild and its picture workers, and the camera detector against the session.
vk_add_tsan_tests(worker_tsan_tests
  "project/parallel_save_test.cpp" "project/project_save_test.cpp"
  "textures/brush_texture_ref*_test.cpp"
  "project/project_save_faults_test.cpp" "project/project_save_strays_test.cpp"
  "project/scene_load_test.cpp" "project/scene_figure_chunks_test.cpp"
  "project/project_container_test.cpp"
  "director/director_save_thread_test.cpp" "director/project/*_test.cpp"
  "director/director_fakes.cpp" "director/director_snapshot.cpp"
  "director/images/image_import_test.cpp" "director/images/image_sequence_test.cpp"
  "director/clips/characters_psd_test.cpp"
  "director/stopmotion/stop_motion_rebuild_test.cpp"
  "media/psd_import*_test.cpp" "media/psd_smart_objects_test.cpp"
  "stopmotion/image_worker_test.cpp" "stopmotion/still_image_test.cpp"
  "capture/gphoto_driver_lock_test.cpp")
