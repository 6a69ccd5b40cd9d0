// Interim bodies of services whose own subsystems are not built yet. Each does the least its
// callers (Esc, the z-order commands, the canvas context menu) need, and is replaced in place when
// its subsystem lands.
#include "director/director.h"

bool Director::cancelDrawingInkGesture()
{
    bool cancelled = false;
    if (strokeReplaceTarget != StrokeReplaceTarget()) {
        strokeReplaceTarget = StrokeReplaceTarget();
        cancelled = true;
    }
    return endMultiStrokeFigureBuild() || cancelled;
}

bool Director::cancelPenStroke()
{
    // The pen tool keeps no path yet: there is never one to drop.
    return false;
}

bool Director::tryReorderActiveDrawingStroke(int)
{
    // Drawing strokes are not reordered until the stroke reorder lands.
    return false;
}

void Director::morphFromNestedFrames()
{
    // Morph authoring from a clip's frames arrives with the morph subsystem.
}

bool Director::stopMotionBlocksImageGroupEdits() const
{
    // No stop-motion capture runs until that subsystem lands.
    return false;
}
