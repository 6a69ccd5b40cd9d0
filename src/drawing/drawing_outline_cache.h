#ifndef VK_DRAWING_DRAWING_OUTLINE_CACHE_H
#define VK_DRAWING_DRAWING_OUTLINE_CACHE_H

#include "geometry/drawing_stroke_samples.h"
#include "model/thick_cubic.h"

#include <QPainterPath>

#include <vector>

class Figure;

// A figure's ink outline, kept stroke by stroke between calls, so that a gesture that reshapes a
// few strokes of a large figure re-samples only those. The result is always the path that
// buildDrawingOutlineFromFigure gives (without wobble); a stroke is reused only when everything
// its piece depends on is unchanged, and a figure whose ink cannot be split by stroke (local ink,
// segment warps) is built whole.
class DrawingOutlineCache
{
public:
    QPainterPath figureOutline(const Figure& figure, double smoothing);
    void clear();

private:
    struct Piece
    {
        DrawingStrokeSampleRecipe recipe;
        std::vector<ThickCubic> curves;
        QPainterPath outline;
    };
    int figureId_ = -1;
    std::vector<std::vector<Piece>> pieces_; // by segment index, then stroke index
};

#endif // VK_DRAWING_DRAWING_OUTLINE_CACHE_H
