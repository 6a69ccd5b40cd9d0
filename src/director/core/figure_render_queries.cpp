// What the figure draw pass asks of the controller about brushes, skinning and motion capture,
// and the picture frames of bound pictures. During a take the playhead runs past the layer's last
// key, whose picture choice stays shown.
#include "director/core/director.h"

#include "director/skin/skin_rest.h"
#include "model/group.h"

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
    return !figureHasDrawingStrokes(figure) && figure.figureBrush.index != 0;
}

bool Director::segmentContributesToFigureBrush(const Figure& figure, const Segment& segment) const
{
    return StrokeGeometry::segmentContributesToFigureBrush(figure, segment, utilities);
}

// Drawing never writes here: a picture frame is given inside a bind gesture, when a project
// opens, when a file is read for its content (a library item, an imported scene) and when a figure
// is added to a key (a paste among them). Inside a gesture or a new figure the change is recorded;
// opening leaves the project unmodified. The frame is the segment's own vector, so the picture
// shows exactly where it showed before.
void Director::skinCommitPictureFrame(Figure& figure)
{
    if (!utilities)
        return;
    skinGiveFigurePictureFrames(figure);
}

bool Director::skinGivePictureFrames()
{
    bool changed = skinGiveLayerPictureFrames(layers);
    for (Group& clip : groups)
        changed = skinGiveLayerPictureFrames(clip.layers) || changed;
    return changed;
}

bool Director::skinBindCanvas(int figureId) const
{
    return currentTool == 20 && skinHostFigureId >= 0 && skinHostFigureId == figureId;
}

bool Director::skinPlacingOn(int figureId, int segmentId) const
{
    return currentTool == 20 && figureId == skinHostFigureId && segmentId == skinHostSegmentId;
}

bool Director::motionPaintQuery(int layer, int frame, int& baseFrame, int& offset,
                                int& motionFrame) const
{
    motionFrame = -1;
    auto [base, off] = getBaseFrameAndOffset(frame, layer, false);
    if (base < 0) {
        // During a take the playhead runs ahead of the layer's last key, which stays shown.
        if (!motionDisplayingHold(layer, frame))
            return false;
        std::tie(base, off) =
            getBaseFrameAndOffset(layers[std::size_t(layer)].frames.rbegin()->first, layer, false);
        if (base < 0)
            return false;
        motionFrame = frame;
    }
    baseFrame = base;
    offset = off;
    return true;
}

bool Director::figureUsesPerSegmentBrushColors(const Figure& figure) const
{
    const int index = figure.figureBrush.index;
    if (figureHasDrawingStrokes(figure) || index < 100 || BrushTextures::isBundledTile(index) ||
        BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index))
        return false;
    return std::any_of(figure.segments.begin(), figure.segments.end(), [&](const Segment& s) {
        return s.useSegmentColor && segmentContributesToFigureBrush(figure, s);
    });
}
