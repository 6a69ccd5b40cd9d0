# Fast builds: ccache when present, mold as the linker when present.
find_program(VK_CCACHE ccache)
if(VK_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VK_CCACHE}")
endif()

find_program(VK_MOLD mold)
if(VK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# GCC collects its own garbage once its heap passes a size it derives from the machine's memory
# (128 MB here); most units of this build then collect a few times while parsing Qt and
# instantiating templates, for about 6 % of their CPU time. Collecting from 1 GB on leaves most
# units without a collection at all; the largest process grows from about 1.2 to 1.4 GB.
# The generated code does not change.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-heapsize=1048576)
endif()
