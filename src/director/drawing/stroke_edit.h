#pragma once

// Helpers of the edit tool's work on drawing strokes that other tools share.

class Director;

// Drawing edit state resets used by the selection and the stroke builders.
void clearDrawingStrokeEditState(Director& director);
void clearStrokeReplaceTarget(Director& director);
