#pragma once

#include <cstddef>

// Keeps large freed blocks (full-canvas masks and frames) in the process instead of handing them
// back to the system at every free: touching fresh pages costs more than the work on a bucket
// click, so reusing them keeps each click fast. Threads share a few heaps, so that what workers
// freed is reused by any thread and, but for the tops of those few heaps, handed back by
// returnFreedHeapToSystem. Call once at start-up, before the process starts its second thread.
void tuneAllocatorForLargeBuffers();

// Hands the heap's free pages back to the system. The tuning above keeps freed memory for the
// large buffers of editing; what start-up freed (targets of the sizes a window passed through,
// images of the scene it replaced) is better returned once it is done.
void returnFreedHeapToSystem();

// Asks the system to back a large, not yet touched block with huge pages where it can: filling a
// buffer of hundreds of megabytes then takes a few hundred page faults instead of tens of
// thousands. Only advice: without support it changes nothing.
void adviseHugePages(void* block, std::size_t bytes);
