// The outlines of what clip and image segments show: in the world for the bucket's barrier path,
// and as one silhouette in the clip's own space for the canvas's clip masks.
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "brushes/stroke_wobble.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/group_handle_warp.h"
#include "geometry/image_segment_transform.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/polyfill.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "morph/morph_apply.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

// The two barrier functions below return true for such a segment without adding an outline.
bool segmentIsRubberLimb(const Figure& figure, const Segment& segment)
{
    return !Utilities::instance().getRubberCenterlinePath(figure, segment).isEmpty();
}

namespace {

// The clip a segment shows, or null when it has none with content to outline.
const Group* outlinedClipOf(const Director& d, const Segment& segment)
{
    const int position = d.getGroupPosition(segment.segGroupId);
    if (position < 0)
        return nullptr;
    // The returned pointer refers to an element of the director's own list, so it must not be kept
    // across a change to that list.
    const Group& clip = d.groups[static_cast<std::size_t>(position)];
    return clip.hasPoses() ? &clip : nullptr;
}

// What the clip shows at the segment's clip frame (frame 0 when the stored one is unset or runs
// past the clip's end): the frame the canvas draws there, tweened between the clip's keys and
// shaped by its morph links and the instance's morph weights at the frame.
Frame outlinedClipContent(Director& d, const Group& clip, const Figure& figure,
                          const Segment& segment, int absoluteFrame)
{
    // With a duration of 12, a stored frame 11 is used as it is, while 12 or -1 gives frame 0.
    const int clipFrame = segment.segGroupFrame >= 0 && segment.segGroupFrame < clip.duration()
                              ? segment.segGroupFrame
                              : 0;
    // Two time bases meet here: clipFrame picks the content inside the clip, absoluteFrame picks
    // the morph weights of the instance.
    Frame content = d.resolveGroupFrame(clip.id, clipFrame,
                                        d.morphWeightsForSegment(absoluteFrame, figure, segment));
    // The placement of the content's segments as this pose holds them; brush outlines and stamp
    // samples stay as they were built.
    Utilities& utilities = Utilities::instance();
    for (std::size_t f = 0; f < content.figures.size(); ++f) {
        Figure& inner = content.figures[f];
        for (Segment& s : inner.segments) {
            RenderItem item = utilities.getRenderItem(inner, s);
            // The recomputed item replaces the old one whole, so the outline and the centerline
            // are carried over first, each with its flag.
            item.brushOutline = s.renderItem.brushOutline;
            item.hasBrushOutline = s.renderItem.hasBrushOutline;
            item.stampCenterline = s.renderItem.stampCenterline;
            item.hasStampCenterline = s.renderItem.hasStampCenterline;
            s.renderItem = std::move(item);
        }
    }
    return content;
}

bool paintHasVisibleStop(const GradientData& paint)
{
    // One stop that is not fully transparent is enough; a paint without stops counts as invisible.
    return std::any_of(paint.stops.begin(), paint.stops.end(),
                       [](const GradientStop& stop) { return stop.color.alpha() != 0; });
}

void addRingAsSubpath(QPainterPath& path, const std::vector<QPointF>& ring, bool reversed)
{
    // Works on a copy of the ring, so reversing it flips the winding in the path only. Closing the
    // subpath keeps the next ring separate.
    QPolygonF polygon(QList<QPointF>(ring.begin(), ring.end()));
    if (reversed)
        std::reverse(polygon.begin(), polygon.end());
    path.addPolygon(polygon);
    path.closeSubpath();
}

// The visible fills of one content figure: polyfills, filled circles and filled strokes, with
// the later rings of a stroke wound as holes.
void addVisibleFills(const Figure& figure, int absoluteFrame, Utilities& utilities,
                     QPainterPath& fills)
{
    for (const Polyfill& polyfill : figure.polyfills) {
        if (!paintHasVisibleStop(polyfill.getGradient()))
            continue;
        const QList<int> ids = polyfill.getSegmentIds();
        const QPainterPath path =
            utilities.getFillPainterPath(figure, std::vector<int>(ids.begin(), ids.end()));
        if (!path.isEmpty())
            fills.addPath(path);
    }
    // Worked out once per figure and shared by its strokes; without a value the ring builder gets
    // a null pointer.
    const std::optional<StrokeWobbleParams> wobble = bucketInkWobble(figure, absoluteFrame);
    for (const Segment& segment : figure.segments) {
        if (segment.type == 1 && (segment.filled || figure.filled)) {
            // The segment's own fill takes precedence over the figure's, and the colour is read
            // from whichever applies.
            const QColor colour = segment.filled ? segment.getFillColor() : figure.getFillColor();
            const RenderItem& item = segment.renderItem;
            if (colour.alpha() != 0 && !item.strokedPath.isEmpty())
                fills.addPath(item.localToCanvas().map(item.strokedPath));
        }
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            if (!stroke.filled)
                continue;
            const std::vector<std::vector<QPointF>> rings =
                worldFillRingsForStrokeHit(figure, segment, stroke, figure.drawingStrokeSmoothing,
                                           wobble ? &*wobble : nullptr, &utilities);
            // The first ring with at least three points sets the reference winding; shorter rings
            // enclose nothing and are skipped before that choice.
            double firstArea = 0.0;
            bool first = true;
            for (const std::vector<QPointF>& ring : rings) {
                if (ring.size() < 3)
                    continue;
                const double area = polygonSignedArea(ring);
                if (first) {
                    addRingAsSubpath(fills, ring, false);
                    firstArea = area;
                    first = false;
                    continue;
                }
                // A later ring wound like the first is reversed. With areas 100 and 20 the second
                // is flipped, so inside it the windings add up to 1 - 1 = 0 and a hole opens; with
                // 100 and -20 it already runs the other way and is added as it is.
                const bool reversed =
                    (area > 0.0 && firstArea >= 0.0) || (area < 0.0 && firstArea < 0.0);
                addRingAsSubpath(fills, ring, reversed);
            }
        }
    }
}

} // namespace

// Returns false once each content figure's outline has been gathered, and true when the clip could
// not be outlined: a rubber limb, no clip with content, no valid warp, or a content figure that
// reported true itself. In that last case the barriers may already hold outlines of earlier
// figures.
bool Director::gatherGroupSegmentBarrierOutlines(const Figure& figure, const Segment& segment,
                                                 int absoluteFrame, QPainterPath& barriers,
                                                 const BucketPointMapper* mapper, bool hairlines)
{
    if (segmentIsRubberLimb(figure, segment))
        return true;
    const Group* clip = outlinedClipOf(*this, segment);
    if (!clip)
        return true;
    const GroupHandleWarp warp = computeGroupSegmentHandleWarp(figure, segment, *clip);
    if (!warp.valid)
        return true;
    // A null pointer and an empty mapper both mean that no further mapping is wanted.
    const BucketPointMapper* outer = (mapper && *mapper) ? mapper : nullptr;
    // A content point goes through the handle warp first and then through the caller's mapper,
    // which expects world points. The warp is captured by reference, so this mapper must not
    // outlive the call.
    const BucketPointMapper contentToWorld = [&warp, outer](const QPointF& p) {
        const QPointF world = mapGroupClipLocalToWorld(warp, p);
        return outer ? (*outer)(world) : world;
    };
    const Frame content = outlinedClipContent(*this, *clip, figure, segment, absoluteFrame);
    for (const Figure& inner : content.figures)
        if (gatherFigureBarrierOutlines(inner, absoluteFrame, barriers, nullptr, &contentToWorld,
                                        nullptr, hairlines, nullptr, nullptr, false))
            return true;
    return false;
}

// True is returned only for an image on a rubber limb. False covers both an outline that was added
// and an image with nothing to add, so it does not tell whether the barriers changed.
bool Director::appendImageSegmentBarrierOutline(const Figure& figure, const Segment& segment,
                                                QPainterPath& barriers,
                                                const BucketPointMapper* mapper)
{
    if (segment.imageGroupId == -1 || !utilities)
        return false;
    if (segmentIsRubberLimb(figure, segment))
        return true;
    const int groupAt = getImageGroupPosition(segment.imageGroupId);
    // An index of -1 is accepted and shows the group's first image below; anything lower adds
    // nothing.
    if (groupAt < 0 || segment.imageIndex < -1)
        return false;
    const ImageGroup& group = imageGroups[static_cast<std::size_t>(groupAt)];
    const int index = std::max(segment.imageIndex, 0);
    // Also covers an empty group, where index 0 is already past the end.
    if (index >= static_cast<int>(group.ImageIds.size()))
        return false;
    const int imageAt = getImagePosition(group.ImageIds[static_cast<std::size_t>(index)]);
    if (imageAt < 0)
        return false;
    Image& image = images[static_cast<std::size_t>(imageAt)];
    const double w = image.pixmap.width();
    const double h = image.pixmap.height();
    if (!(w > 0.0) || !(h > 0.0))
        return false;
    // An image without an opaque outline gives no barrier.
    const QPainterPath outline = image.getOpaqueOutline();
    if (outline.isEmpty())
        return false;

    // Both are filled in by the call below, which also decides whether the picture can be placed
    // at all.
    QTransform t;
    QPointF pivot;
    if (!imageSegmentPictureTransform(utilities->getRenderItem(figure, segment), segment,
                                      QSizeF(w, h), t, pivot))
        return false;
    // The pivot is subtracted before the transform, so it lands on the transform's origin: with a
    // pivot of (50, 20), the outline point (50, 20) enters it as (0, 0).
    QPainterPath placed = t.map(outline.translated(-pivot));
    // The mapper comes last because it works on the placed outline, not on picture coordinates.
    if (mapper && *mapper)
        placed = mapPathThroughPointMapper(placed, *mapper);
    barriers.addPath(placed);
    return false;
}

// Shares the return convention of the clip barrier gathering, but passes no point mapper, so the
// content stays in the clip's coordinates, and does not test for a rubber limb. On true the
// outline may be partly filled and the collected fills are not merged in.
bool Director::gatherGroupContentLocalOutline(const Figure& figure, const Segment& segment,
                                              int absoluteFrame, QPainterPath& outline,
                                              bool includeFills)
{
    const Group* clip = outlinedClipOf(*this, segment);
    if (!clip)
        return true;
    const Frame content = outlinedClipContent(*this, *clip, figure, segment, absoluteFrame);
    QPainterPath fills;
    // Under the winding rule, overlapping fills that run the same way add up instead of cancelling
    // out, while the reversed rings of a stroke still cut their holes.
    fills.setFillRule(Qt::WindingFill);
    Utilities& u = utilities ? *utilities : Utilities::instance();
    for (const Figure& inner : content.figures) {
        if (gatherFigureBarrierOutlines(inner, absoluteFrame, outline, nullptr, nullptr, nullptr,
                                        false, nullptr, nullptr, includeFills))
            return true;
        // Fills are collected apart from the outline and merged once after the loop, so the path
        // union runs at most one time.
        if (includeFills)
            addVisibleFills(inner, absoluteFrame, u, fills);
    }
    if (includeFills && !fills.isEmpty()) {
        outline = outline.isEmpty() ? fills : outline.united(fills);
        // The rule is set on the result again because the assignment above replaced the path;
        // without fills the outline keeps the rule it came with.
        outline.setFillRule(Qt::WindingFill);
    }
    return false;
}
