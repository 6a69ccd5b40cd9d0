#include "platform/allocator_tuning.h"

#include <malloc.h>

void tuneAllocatorForLargeBuffers()
{
    // Blocks up to 64 MiB come from the heap, where freed ones are reused, and up to 256 MiB of
    // free heap is kept rather than trimmed. A full-HD RGBA mask is 8 MiB.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void returnFreedHeapToSystem()
{
    malloc_trim(0);
}
