#pragma once

class Director;

// Ends or resets everything that belongs to the open document and would outlive it: gestures
// half done, tool paths, marks and targets named by the old file's ids, selections, caches keyed
// by ids that the next file gives out again, and the per-document settings that a file without
// its own must not inherit. File > New and every open run it before the new scene comes in; it
// marks nothing modified and records no step.
void resetDocumentState(Director& director);
