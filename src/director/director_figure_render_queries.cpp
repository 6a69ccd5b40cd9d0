// What the figure draw pass asks of the controller about brushes, skinning and motion capture.
// Skinning and motion capture are not built yet: their answers here are the plain ones (no bind
// canvas, nothing being placed).
#include "director/director.h"

#include "textures/brush_textures.h"

#include "drawing/figure_brush_geometry.h"
#include "geometry/drawing_stroke_samples.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"

bool Director::figureUsesBrushStroke(const Figure& figure) const
{
    // Drawing strokes take precedence: a figure that has them answers false whatever its brush
    // index. Index 0 also answers false.
    return !figureHasDrawingStrokes(figure) && figure.figureBrush.index != 0;
}

bool Director::segmentContributesToFigureBrush(const Figure& figure, const Segment& segment) const
{
    return StrokeGeometry::segmentContributesToFigureBrush(figure, segment, utilities);
}

void Director::skinCommitPictureFrame(Figure&)
{}

bool Director::skinBindCanvas(int figureId) const
{
    // The host test keeps an unset host of -1 from matching a figure id of -1.
    return currentTool == 20 && skinHostFigureId >= 0 && skinHostFigureId == figureId;
}

bool Director::skinPlacingOn(int figureId, int segmentId) const
{
    return currentTool == 20 && figureId == skinHostFigureId && segmentId == skinHostSegmentId;
}

bool Director::motionPaintQuery(int layer, int frame, int& baseFrame, int& offset,
                                int& motionFrame) const
{
    // Set before the lookup can fail, so it is -1 on either result. baseFrame and offset are
    // written only on success, and callers must not read them after false.
    motionFrame = -1;
    const auto [base, off] = getBaseFrameAndOffset(frame, layer, false);
    if (base < 0)
        return false;
    baseFrame = base;
    offset = off;
    return true;
}

bool Director::figureUsesPerSegmentBrushColors(const Figure& figure) const
{
    const int index = figure.figureBrush.index;
    // Indices below 100 and the three kinds of texture tile answer false before any segment is
    // examined; index 40, for example, stops here even if its segments have their own colors.
    if (figureHasDrawingStrokes(figure) || index < 100 || BrushTextures::isBundledTile(index) ||
        BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index))
        return false;
    // One segment is enough, but it must both use its own color and contribute to the brush. A
    // figure without segments gives false.
    return std::any_of(figure.segments.begin(), figure.segments.end(), [&](const Segment& s) {
        return s.useSegmentColor && segmentContributesToFigureBrush(figure, s);
    });
}
