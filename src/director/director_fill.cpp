// Fill paths of edited figures.
#include "director/director.h"

#include "drawing/drawing_stroke_outlines.h"
#include "drawing/drawing_stroke_samples.h"

void Director::buildFill(Frame& frame, int, int figureId)
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return;
    // A figure drawn with strokes is filled by its ink outline as one region; a figure of
    // segments has its fill rebuilt from its segments by the renderer, which reads the flag.
    if (figure->filled && figureHasDrawingStrokes(*figure)) {
        figure->fillPath = buildDrawingOutlineFromFigure(*figure, figure->drawingStrokeSmoothing);
        figure->fillPathDirty = false;
        return;
    }
    figure->fillPathDirty = true;
}
