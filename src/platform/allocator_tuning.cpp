#include "platform/allocator_tuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void tuneAllocatorForLargeBuffers()
{
    // Blocks up to 64 MiB come from the heap, where freed ones are reused, and up to 256 MiB of
    // free heap is kept rather than trimmed. A full-HD RGBA mask is 8 MiB.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // All threads share four heaps: the main one and three more. Each thread would otherwise get
    // a heap of its own (up to eight per core), and such a heap keeps the top it freed: under the
    // threshold above it is never trimmed, nor does malloc_trim reach it. What a burst of workers
    // freed, such as a layered import's encoded layers and band buffers, then stayed resident for
    // the rest of the session, hundreds of MiB that only those heaps could reuse; now at most
    // three such tops (64 MiB each) stay. Small blocks still come from each thread's own cache
    // without taking a heap's lock, and four heaps keep the workers' larger allocations from
    // queueing behind each other.
    mallopt(M_ARENA_MAX, 4);
}

void returnFreedHeapToSystem()
{
    malloc_trim(0);
}

void adviseHugePages(void* block, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(block) + page - 1) / page * page;
    const auto end = (std::uintptr_t(block) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}
