#pragma once

#include <cstddef>

// Keeps large freed blocks (full-canvas masks and frames) in the process instead of handing them
// back to the system at every free: touching fresh pages costs more than the work on a bucket
// click, so reusing them keeps each click fast. Call once at start-up, before the process starts
// its second thread.
void tuneAllocatorForLargeBuffers();

// While one lives, on any thread, every thread's heap hands what is free at its top back to the
// system beyond a few MiB, as it is freed. Each thread allocates from a heap of its own (threads
// that share one queue on its lock); the tuning above would let each such heap keep up to 64 MiB
// freed at its top for good, out of reach of returnFreedHeapToSystem, until some later thread
// takes that heap over. A burst of workers that allocate and free a lot, such as a layered
// import's, runs in one, so that what they freed does not stay resident for the rest of the
// session.
class PromptHeapTrimScope
{
public:
    PromptHeapTrimScope();
    ~PromptHeapTrimScope();
    PromptHeapTrimScope(const PromptHeapTrimScope&) = delete;
    PromptHeapTrimScope& operator=(const PromptHeapTrimScope&) = delete;
};

// Hands the heap's free pages back to the system. The tuning above keeps freed memory for the
// large buffers of editing; what start-up freed (targets of the sizes a window passed through,
// images of the scene it replaced) is better returned once it is done.
void returnFreedHeapToSystem();

// Asks the system to back a large, not yet touched block with huge pages where it can: filling a
// buffer of hundreds of megabytes then takes a few hundred page faults instead of tens of
// thousands. Only advice: without support it changes nothing.
void adviseHugePages(void* block, std::size_t bytes);
