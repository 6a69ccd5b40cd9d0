# Fast builds: ccache when present, mold as the linker when present.
find_program(VK_CCACHE ccache)
if(VK_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VK_CCACHE}")
endif()

find_program(VK_MOLD mold)
if(VK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
