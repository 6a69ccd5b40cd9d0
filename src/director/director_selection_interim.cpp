// Interim bodies of services whose own subsystems are not built yet. Each does the least its
// callers (Esc, the canvas context menu) need, and is replaced in place when
// its subsystem lands.
#include "director/director.h"

void Director::morphFromNestedFrames()
{
    // Morph authoring from a clip's frames arrives with the morph subsystem.
}
