// What the figure draw pass asks of the controller about brushes, skinning, motion capture and
// the pictures of image segments. Skinning, motion capture and brush outlines are not built yet:
// their answers here are the plain ones (no bind canvas, nothing being placed, no brush outline
// claims a segment), and the picture index follows the key's own setting.
#include "director/director.h"

#include "textures/brush_textures.h"

#include "drawing/drawing_stroke_samples.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"

bool Director::figureUsesBrushStroke(const Figure& figure) const
{
    return !figureHasDrawingStrokes(figure) && figure.figureBrush.index != 0;
}

bool Director::segmentContributesToFigureBrush(const Figure&, const Segment&) const
{
    return false;
}

void Director::skinCommitPictureFrame(Figure&)
{}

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
    const auto [base, off] = getBaseFrameAndOffset(frame, layer, false);
    if (base < 0)
        return false;
    baseFrame = base;
    offset = off;
    return true;
}

int Director::getImageIndex(int keyFrame, int offset, int layer, int figureId, int segmentId,
                            int) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    const auto key = frames.find(keyFrame);
    if (key == frames.end())
        return -1;
    const Figure* figure = key->second.findFigure(figureId);
    if (!figure)
        return -1;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0)
        return -1;
    const Segment& segment = figure->segments[static_cast<std::size_t>(position)];
    const int group = getImageGroupPosition(segment.imageGroupId);
    if (group < 0 || group >= static_cast<int>(imageGroups.size()))
        return -1;
    const int count =
        static_cast<int>(imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
    if (count <= 0)
        return -1;
    if (count == 1)
        return 0;
    const int stored = segment.imageIndex;
    if (stored >= 0)
        return stored < count ? stored : 0;
    if (stored < -1)
        return -1;
    // Play on: the pictures cycle from the key with the frames since it.
    return offset > 0 ? offset % count : 0;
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
