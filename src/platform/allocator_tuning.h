#pragma once

// Keeps large freed blocks (full-canvas masks and frames) in the process instead of handing them
// back to the system at every free: touching fresh pages costs more than the work on a bucket
// click, so reusing them keeps each click fast. Call once at start-up.
void tuneAllocatorForLargeBuffers();
