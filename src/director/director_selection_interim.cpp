// Interim bodies of services whose own subsystems are not built yet. Each does the least its
// callers (Esc, the canvas context menu) need, and is replaced in place when
// its subsystem lands.
#include "director/director.h"

bool Director::stopMotionBlocksImageGroupEdits() const
{
    // No stop-motion capture runs until that subsystem lands.
    return false;
}
