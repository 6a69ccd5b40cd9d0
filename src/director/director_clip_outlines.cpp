// Outlines of clip content for the canvas's clip silhouettes.
#include "director/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <QPainterPathStroker>

#include <algorithm>

// Pending: the clip and image outlines of the bucket fill, with morphs and the figure barrier
// outlines. Until they are in, the content is the pose the clip holds at its frame, outlined by
// its drawing strokes, each plain segment's path stroked at its pen width and the segments' fill
// shapes.
bool Director::gatherGroupContentLocalOutline(const Figure&, const Segment& segment, int,
                                              QPainterPath& outline, bool)
{
    const int position = getGroupPosition(segment.segGroupId);
    if (position < 0)
        return true;
    const Group& clip = groups[static_cast<std::size_t>(position)];
    if (!clip.hasPoses())
        return true;
    const int clipFrame = segment.segGroupFrame >= 0 && segment.segGroupFrame < clip.duration()
                              ? segment.segGroupFrame
                              : 0;
    Frame pose = clip.poseHeld(clipFrame);
    Utilities& utilities = Utilities::instance();
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i < pose.figures.size(); ++i) {
        Figure& figure = pose.figures[i];
        result.addPath(buildDrawingStrokePathDirect(figure));
        for (const Segment& s : figure.segments) {
            if (s.segGroupId != -1 || s.imageGroupId != -1 || s.polyfillMarker)
                continue;
            const RenderItem item = utilities.getRenderItem(figure, s);
            if (!item.strokedPath.isEmpty()) {
                QPainterPathStroker stroker;
                stroker.setWidth(std::max(1.0, item.pen.widthF()));
                stroker.setCapStyle(Qt::RoundCap);
                stroker.setJoinStyle(Qt::RoundJoin);
                result.addPath(stroker.createStroke(item.strokedPath));
            }
            if (!item.filledPath.isEmpty())
                result.addPath(item.filledPath);
        }
    }
    outline.addPath(result);
    outline.setFillRule(Qt::WindingFill);
    return false;
}
