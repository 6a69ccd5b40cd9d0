#pragma once

// The clip the window's morph tests drive: a red bar drawn as ink in a 400 by 400 clip, which
// the scene shows through figure 500, so that a channel moving the bar shows on the canvas.
#include "common/ink_shapes.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/group.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace morphwin {

// Figure 1 whose segment 1 carries a red bar 300 wide and 40 high round the clip's centre, one
// filled ink stroke "bar" of four spans.
inline Figure redBarInk()
{
    Figure ink;
    ink.id = 1;
    ink.thickness = 2.0;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    DrawingStroke stroke = vktest::filledInkRect(QRectF(-150, -20, 300, 40), QColor(220, 20, 20));
    stroke.id = QStringLiteral("bar");
    segment.drawingStrokes.push_back(stroke);
    ink.segments.push_back(segment);
    return ink;
}

// Clip `clipId` holding `ink` and `channels` on its one key, shown by figure 500 on the key the
// scene shows.
inline void showClipThroughFigure500(Director& d, int clipId, const Figure& ink,
                                     const std::vector<MorphChannel>& channels)
{
    Group clip;
    clip.id = clipId;
    clip.length = 400.0;
    clip.width = 400.0;
    clip.layers.emplace_back();
    clip.layers[0].frames[0].figures.push_back(ink);
    clip.layers[0].frames[0].morphChannels = channels;
    d.groups.push_back(clip);

    Figure host;
    host.id = 500;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 200.0);
    bone.setLengthAndAngle();
    bone.segGroupId = clipId;
    host.segments.push_back(bone);
    d.layers.at(static_cast<std::size_t>(d.activeLayer))
        .frames[d.currentFrame]
        .figures.push_back(host);
    d.invalidateFinalFrameCache();
}

// The bar's red, also where it is blended at an edge.
inline bool isBarRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 60 && std::abs(c.green() - c.blue()) < 30;
}

} // namespace morphwin
