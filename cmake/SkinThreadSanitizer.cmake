# The skin job and cache tests under ThreadSanitizer (clang; ./vk tsan): the skin sources, the task
# runner and the tests of tests/skin whose names hold "job" or "cache" are compiled instrumented into one
# executable, which takes everything else from the core library of a normal build (VK_TSAN_CORE).
# Its exported skin functions come before the library's own copies, so the core reaches the
# instrumented ones too; Qt and the rest of the core stay uninstrumented, as in the fuzz build.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VK_TSAN needs clang: configure with CXX=clang++")
endif()
if(NOT EXISTS "${VK_TSAN_CORE}")
  message(FATAL_ERROR "VK_TSAN_CORE must name the libvellumkin_core.so of a normal build")
endif()
find_package(GTest REQUIRED)

add_library(vk_tsan_core SHARED IMPORTED)
set_target_properties(vk_tsan_core PROPERTIES IMPORTED_LOCATION "${VK_TSAN_CORE}")

# The task runner the jobs share their threads through is instrumented with them.
file(GLOB VK_TSAN_SKIN_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/skin/*.cpp"
  "${PROJECT_SOURCE_DIR}/src/platform/parallel_tasks.cpp")
file(GLOB VK_TSAN_SKIN_TESTS CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/tests/skin/*job*_test.cpp"
  "${PROJECT_SOURCE_DIR}/tests/skin/*cache*_test.cpp")
add_executable(skin_tsan_tests ${VK_TSAN_SKIN_SOURCES} ${VK_TSAN_SKIN_TESTS}
  "${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp"
  "${PROJECT_SOURCE_DIR}/tests/common/test_support.cpp")
set_target_properties(skin_tsan_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF ENABLE_EXPORTS ON)
target_include_directories(skin_tsan_tests PRIVATE
  "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
file(RELATIVE_PATH VK_TSAN_FIXTURES_DIR "${CMAKE_CURRENT_BINARY_DIR}"
  "${PROJECT_SOURCE_DIR}/tests/fixtures")
target_compile_definitions(skin_tsan_tests PRIVATE
  VK_VERSION="${PROJECT_VERSION}" VK_FIXTURES_DIR="${VK_TSAN_FIXTURES_DIR}")
target_link_libraries(skin_tsan_tests PRIVATE vk_tsan_core
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test Eigen3::Eigen GTest::gtest GTest::gmock)
target_compile_options(skin_tsan_tests PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(skin_tsan_tests PRIVATE -fsanitize=thread)
