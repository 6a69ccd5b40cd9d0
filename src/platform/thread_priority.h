#pragma once

// Lowers the calling thread's scheduling priority, so that long work it and the threads it starts
// afterwards do (they inherit it) yields the processor to the window's thread: on a busy machine
// the window then still turns its event loop on time. Only the calling thread changes; where the
// system has no per-thread priority this does nothing.
void lowerCurrentThreadPriority();
