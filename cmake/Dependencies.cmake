# Every library the program links, found once for the whole tree.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets OpenGL OpenGLWidgets Multimedia Xml Svg PrintSupport LinguistTools Test DBus)
qt_standard_project_setup()

find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(RUBBERBAND REQUIRED IMPORTED_TARGET rubberband)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Only the tests: eSpeak NG speaks the lip-sync analyzer's test sentences.
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
# The lip-sync analyzer's English recognizer (linked into vellumkin-lipsync alone). Debian's
# pocketsphinx.pc names an include folder, /usr/include/sphinxbase, that no package installs
# (sphinxbase's headers lie under the multiarch folder): the target keeps the folders that exist.
pkg_check_modules(POCKETSPHINX REQUIRED pocketsphinx)
set(VK_POCKETSPHINX_INCLUDE_DIRS)
foreach(dir ${POCKETSPHINX_INCLUDE_DIRS})
  if(EXISTS "${dir}")
    list(APPEND VK_POCKETSPHINX_INCLUDE_DIRS "${dir}")
  endif()
endforeach()
add_library(vk_pocketsphinx INTERFACE)
target_include_directories(vk_pocketsphinx SYSTEM INTERFACE ${VK_POCKETSPHINX_INCLUDE_DIRS})
target_link_libraries(vk_pocketsphinx INTERFACE ${POCKETSPHINX_LINK_LIBRARIES})
pkg_check_modules(GPHOTO2 REQUIRED IMPORTED_TARGET libgphoto2)

find_package(box2d REQUIRED)
find_package(CGAL REQUIRED)
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
find_package(TinyGLTF REQUIRED)
find_package(SDL2 REQUIRED)
find_package(libjpeg-turbo REQUIRED)
find_package(ZLIB REQUIRED)

# Debian's small OpenCV set ships no CMake or pkg-config files.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OPENCV_CORE_LIB opencv_core REQUIRED)
find_library(OPENCV_IMGPROC_LIB opencv_imgproc REQUIRED)
add_library(vk_opencv INTERFACE)
target_include_directories(vk_opencv SYSTEM INTERFACE "${OPENCV_INCLUDE_DIR}")
target_link_libraries(vk_opencv INTERFACE "${OPENCV_CORE_LIB}" "${OPENCV_IMGPROC_LIB}")

if(VK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
