#include "platform/allocator_tuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

namespace {

// glibc's own threshold until the tuning sets one.
constexpr int kDefaultTrimThreshold = 128 * 1024;
constexpr int kKeptFreeHeapBytes = 256 * 1024 * 1024;
// What a heap keeps free at its top while a prompt-trim scope lives.
constexpr int kPromptTrimThreshold = 4 * 1024 * 1024;

std::mutex promptTrimLock;
int promptTrimScopes = 0;
int trimThreshold = kDefaultTrimThreshold;

} // namespace

void tuneAllocatorForLargeBuffers()
{
    // Blocks up to 64 MiB come from the heap, where freed ones are reused, and up to 256 MiB of
    // free heap is kept rather than trimmed. A full-HD RGBA mask is 8 MiB.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    std::lock_guard<std::mutex> hold(promptTrimLock);
    trimThreshold = kKeptFreeHeapBytes;
    if (promptTrimScopes == 0)
        mallopt(M_TRIM_THRESHOLD, trimThreshold);
}

// A heap of a thread other than the first hands back its top only once that exceeds the
// threshold, and is itself at most 64 MiB: under the tuning's threshold its top stays for good.
// Limiting the process to a few heaps shared by all threads kept that small too, but made threads
// that allocate in parallel (a project's strokes parsed on every core) queue on the heaps' locks:
// the open of a large project took twice as long.
PromptHeapTrimScope::PromptHeapTrimScope()
{
    std::lock_guard<std::mutex> hold(promptTrimLock);
    if (promptTrimScopes++ == 0)
        mallopt(M_TRIM_THRESHOLD, kPromptTrimThreshold);
}

PromptHeapTrimScope::~PromptHeapTrimScope()
{
    std::lock_guard<std::mutex> hold(promptTrimLock);
    if (--promptTrimScopes == 0)
        mallopt(M_TRIM_THRESHOLD, trimThreshold);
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
