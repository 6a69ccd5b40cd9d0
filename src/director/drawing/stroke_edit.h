#pragma once

// Helpers of the edit tool's work on drawing strokes that other tools share.

#include "drawing/drawing_stroke_edit.h"

class Director;
class Figure;
class Frame;
class QPointF;
class Utilities;

// Drawing edit state resets used by the selection and the stroke builders.
void clearDrawingStrokeEditState(Director& director);
void clearStrokeReplaceTarget(Director& director);
// The selected segment and polyfill, the active drawing stroke and the edit target name parts of
// the first selected figure by ids that are numbered per figure: once another figure is first
// they would point into it, at whatever part happens to carry the same id. Forgets them unless
// the first selected figure is still `firstBefore` (-1: there was none, and they name nothing).
void forgetFirstFigurePartsIfReplaced(Director& director, int firstBefore);
// The stroke of a figure under a point: a filled stroke's fill first, then the nearest stroke.
// `frame` is the frame shown, whose boil phase outlines a wobbling fill as the canvas draws it.
DrawingStrokePick pickDrawingStrokeAtPoint(const Figure& figure, const QPointF& point, int frame,
                                           Utilities* utilities);
// The same pick made the active drawing stroke; without a pick the fallback stroke is.
void pickDrawingStrokeAndActivate(const Figure& figure, const QPointF& point, Utilities* utilities,
                                  Director& director, int fallbackStrokeIndex,
                                  int fallbackSegmentId);

// The stroke transform box after an edit-tool press: around the active drawing stroke the press
// left, measured again unless it already stands around that stroke; hidden when the press left
// none.
void refreshStrokeTransformBoxAfterPress(Director& director);
// Ends a box drag whose release took another way than its commit (playback started, the canvas
// dropped the release): the change keeps its one step and the next drag starts afresh.
void endUnfinishedStrokeTransformDrag(Director& director);
// Ends an erase, sculpt or width stroke still held (another tool was picked during it) as its
// release would: what it changed is one step, and nothing is left held.
void endHeldFreehandEditGesture(Director& director);

// The key an erase or sculpt stroke edits: the one its open record was opened on, which stays the
// stroke's when the current key moves on during it (a frame added); the current key while no
// record is open. The frame is null when that key is gone.
struct HeldStrokeKey
{
    Frame* frame = nullptr;
    int key = -1;
    int layer = -1;
};
HeldStrokeKey heldStrokeKey(Director& director);
