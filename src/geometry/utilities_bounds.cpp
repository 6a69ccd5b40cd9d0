// Bounding boxes of figures: text, drawn ink, fills, segment shapes with their stroke widths
// and, in the artwork mode, pictures and clip contents.

#include "geometry/image_segment_transform.h"
#include "geometry/utilities.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_snap.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/group_handle_warp.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities_host.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace geometry_detail;

namespace {

// Both sides must be positive, so the box of a perfectly horizontal or vertical line, with one
// side zero, counts as invalid, as does a default QRectF.
bool valid(const QRectF& r)
{
    return r.width() > 0.0 && r.height() > 0.0;
}

// Adds r to the box: invalid rectangles are skipped.
void addRect(QRectF& box, const QRectF& r)
{
    if (!valid(r))
        return;
    // The first valid rectangle replaces the box instead of being united with it, so an empty
    // starting box at (0, 0) never pulls the result towards the origin.
    box = valid(box) ? box.united(r) : r;
}

// Grows the box to cover r, degenerate boxes included (a box may start as a single point).
void extendBox(QRectF& box, const QRectF& r)
{
    // The edges are compared by hand because QRectF::united ignores a null rectangle, which would
    // lose a box that starts as a single point. Normalizing first keeps a rectangle of negative
    // size from swapping its edges.
    const QRectF n = r.normalized();
    const double left = std::min(box.left(), n.left());
    const double top = std::min(box.top(), n.top());
    const double right = std::max(box.right(), n.right());
    const double bottom = std::max(box.bottom(), n.bottom());
    box = QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Maps a segment's cap number to Qt's: 1 is square, 2 is flat, and any other value falls back to
// round.
Qt::PenCapStyle penCap(int capStyle)
{
    if (capStyle == 1)
        return Qt::SquareCap;
    if (capStyle == 2)
        return Qt::FlatCap;
    return Qt::RoundCap;
}

// The direction of v in degrees, the unit QTransform::rotate takes.
double angleOf(const QPointF& v)
{
    return std::atan2(v.y(), v.x()) * 57.295779513;
}

// Ids of the groups whose contents are being measured further up this thread's call stack.
// groupSegmentContentBoundsForGroup pushes and pops them to stop a group that contains itself from
// recursing without end.
std::vector<int>& groupsBeingMeasured()
{
    thread_local std::vector<int> ids;
    return ids;
}

} // namespace

namespace geometry_detail {

// Style 1 is bold, 2 italic and 3 both; any other value leaves the named font as it is. The point
// size comes from the figure's scale, so measuring with this font already includes the scale.
QFont textFigureFont(const Figure& figure)
{
    QFont font(figure.font);
    font.setPointSize(textFigurePointSize(figure.scale));
    if (figure.fontStyle == 1 || figure.fontStyle == 3)
        font.setWeight(QFont::Bold);
    if (figure.fontStyle == 2 || figure.fontStyle == 3)
        font.setItalic(true);
    return font;
}

QRect textFigurePixelBox(const Figure& figure)
{
    return QFontMetrics(textFigureFont(figure))
        .boundingRect(figureShownText(figure))
        .translated(static_cast<int>(figure.location.x()), static_cast<int>(figure.location.y()));
}

// Turns the four corners by the figure's rotation, in degrees, about its location rather than
// about the centre of the box. At 90 degrees a corner 10 to the right of the location ends 10
// below it, y pointing down. The corners come out in the order bottom left, top left, top right,
// bottom right.
QPolygonF turnedTextBox(const Figure& figure, const QRectF& box)
{
    const double a = figure.rotation * M_PI / 180.0;
    const QPointF pivot = figure.location;
    QPolygonF turned;
    for (const QPointF& c : {box.bottomLeft(), box.topLeft(), box.topRight(), box.bottomRight()}) {
        const QPointF d = c - pivot;
        turned << pivot + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a),
                                  d.x() * std::sin(a) + d.y() * std::cos(a));
    }
    return turned;
}

// QRect::right() is left + width - 1, and bottom() likewise, so a box 10 wide at 0 is turned as
// one reaching from 0 to 9.
QPolygonF turnedTextBox(const Figure& figure, const QRect& box)
{
    return turnedTextBox(
        figure, QRectF(QPointF(box.left(), box.top()), QPointF(box.right(), box.bottom())));
}

} // namespace geometry_detail

// Bounds of the path once drawn with a pen, using round joins. A flat-capped line from (0, 0) to
// (10, 0) of width 4 covers y from -2 to 2; round caps also extend x to -2 and 12. A width of zero
// or less gives the bare path's bounds.
QRectF Utilities::strokedPathBounds(const QPainterPath& path, double width, int capStyle)
{
    if (path.isEmpty())
        return QRectF();
    if (width <= 0.0)
        return path.boundingRect();
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(penCap(capStyle));
    stroker.setJoinStyle(Qt::RoundJoin);
    return path.boundingRect().united(stroker.createStroke(path).boundingRect());
}

// Builds the transform that lays a picture on its bone. It expects picture coordinates measured
// from `pivot`, the bone's start within the picture, so callers must shift the picture by -pivot
// first. On false, both outputs are left untouched.
bool imageSegmentPictureTransform(const RenderItem& item, const Segment& segment,
                                  const QSizeF& pictureSize, QTransform& transform, QPointF& pivot)
{
    const double w = pictureSize.width();
    const double h = pictureSize.height();
    if (!(w > 0.0) || !(h > 0.0))
        return false;
    // The stored start and end points are fractions of the picture's size: 0.5 on a picture 200
    // wide is 100.
    const QPointF s(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF e(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    const QPointF di = e - s;
    const QPointF ds = item.endPoint - item.startPoint;
    const double li = std::hypot(di.x(), di.y());
    const double ls = std::hypot(ds.x(), ds.y());
    // A bone of practically no length, in the picture or on the canvas, gives neither a direction
    // nor a usable scale, and li is divided by below. Written as negated comparisons, the tests
    // reject NaN too.
    if (!(li > 1e-6) || !(ls > 1e-6))
        return false;
    // Each call applies before the ones already made, so the picture's points go through the
    // steps from the last written to the first.
    QTransform t;
    t.translate(item.startPoint.x(), item.startPoint.y());
    t.rotate(angleOf(ds) - angleOf(di));
    // The scale is uniform: a picture bone of 50 on a canvas bone of 100 doubles the picture in
    // both directions.
    t.scale(ls / li, ls / li);
    t.rotate(angleOf(di));
    // At this step the picture's bone lies along the x axis, so negating y mirrors the picture
    // across its bone and leaves both ends in place.
    if (segment.flippedH)
        t.scale(1.0, -1.0);
    if (segment.flippedV) {
        // Mirrors along the bone about its middle, x becoming li - x: with li = 50, a point at 10
        // goes to 40. Without the two shifts the picture would flip about the bone's start and
        // leave the bone.
        t.translate(li / 2.0, 0.0);
        t.scale(-1.0, 1.0);
        t.translate(-li / 2.0, 0.0);
    }
    // Thickness stretches only across the bone, which the rotation below has laid along the x
    // axis; the length stays governed by ls / li.
    t.scale(1.0, segment.thickness);
    t.rotate(-angleOf(di));
    transform = t;
    pivot = s;
    return true;
}

QRectF Utilities::imageSegmentBoundsForPicture(const Figure& figure, const Segment& segment,
                                               const QSizeF& pictureSize)
{
    QTransform t;
    QPointF pivot;
    if (!imageSegmentPictureTransform(getRenderItem(figure, segment), segment, pictureSize, t,
                                      pivot))
        return QRectF();
    // The rectangle is placed so that the pivot falls on the origin, as the transform requires;
    // mapRect then gives the upright box around the turned picture.
    return t.mapRect(QRectF(-pivot.x(), -pivot.y(), pictureSize.width(), pictureSize.height()))
        .normalized();
}

QRectF Utilities::imageSegmentBounds(const Figure& figure, const Segment& segment,
                                     UtilitiesHost* host)
{
    if (!host || segment.imageGroupId < 0)
        return QRectF();
    // A negative image index is measured as picture 0.
    const QSize picture =
        host->hostImageGroupPictureSize(segment.imageGroupId, std::max(0, segment.imageIndex));
    if (!picture.isValid())
        return QRectF();
    return imageSegmentBoundsForPicture(figure, segment, QSizeF(picture));
}

// World box of a group's contents as placed by this segment. It calls getBoundingBox for the
// figures inside, which can come back here for nested groups.
QRectF Utilities::groupSegmentContentBoundsForGroup(const Figure& figure, const Segment& segment,
                                                    const Group& group)
{
    std::vector<int>& measuring = groupsBeingMeasured();
    // A group met again while it is still being measured contributes nothing, which ends the
    // recursion.
    if (std::find(measuring.begin(), measuring.end(), group.id) != measuring.end())
        return QRectF();
    const GroupHandleWarp warp = computeGroupSegmentHandleWarp(figure, segment, group);
    if (!warp.valid)
        return QRectF();
    // Pushed only after the early returns above and popped straight after the loops, so the list
    // stays balanced.
    measuring.push_back(group.id);
    QRectF content;
    for (const auto& layer : group.layers) {
        // Every frame of every layer is counted, so the box does not depend on which frame of the
        // clip is showing.
        for (const auto& [key, frame] : layer.frames) {
            for (const Figure& inner : frame.figures)
                addRect(content, getBoundingBox(inner, Artwork).rect);
        }
    }
    measuring.pop_back();
    if (!(valid(content) && (content.width() > 1.0 || content.height() > 1.0))) {
        // With no contents larger than 1 unit in either direction, a square about the group's
        // origin stands in, its side the larger of length and width: 200 by 80 gives -100 to 100
        // both ways.
        const double t = std::max(group.length, group.width);
        if (t <= 1e-6)
            return QRectF();
        content = QRectF(-t / 2.0, -t / 2.0, t, t);
    }
    QPolygonF corners;
    for (const QPointF& c :
         {content.topLeft(), content.topRight(), content.bottomRight(), content.bottomLeft()})
        corners << mapGroupClipLocalToWorld(warp, c);
    const QRectF result = corners.boundingRect();
    return valid(result) ? result : QRectF();
}

QRectF Utilities::groupSegmentContentBounds(const Figure& figure, const Segment& segment,
                                            UtilitiesHost* host)
{
    if (!host || segment.segGroupId < 0)
        return QRectF();
    const Group* group = host->hostClipGroup(segment.segGroupId);
    if (!group)
        return QRectF();
    return groupSegmentContentBoundsForGroup(figure, segment, *group);
}

// Unites whatever the segment carries: ink, picture, clip contents and ellipse. Parts that are
// absent come back empty and are skipped by addRect; a plain bone's own shape is not counted.
QRectF Utilities::segmentArtworkBounds(const Figure& figure, const Segment& segment)
{
    QRectF box;
    if (!segment.drawingStrokes.empty())
        addRect(box, drawingSegmentInkBounds(figure, segment));
    addRect(box, imageSegmentBounds(figure, segment, host));
    addRect(box, groupSegmentContentBounds(figure, segment, host));
    if (segment.type == 1) {
        const RenderItem item = buildEllipsePath(figure, segment);
        addRect(box, item.localToCanvas().map(item.strokedPath).boundingRect());
    }
    return box;
}

// Tries text, then drawn ink, then segment shapes, and returns from the first that applies. Ink
// that yields no valid box falls through to the segments.
FigureBoundingBox Utilities::getBoundingBox(const Figure& figure, BoundingBoxMode mode)
{
    FigureBoundingBox result;
    const bool artwork = mode == Artwork;
    auto finish = [&result](const QRectF& r) {
        result.rect = r;
        // Adding this offset moves the box's top left corner to (0, 0).
        result.originOffset = -r.topLeft();
        return result;
    };

    // Text figure.
    if (figure.segments.empty() && !figure.text.isEmpty()) {
        QRectF r =
            QRectF(QFontMetrics(textFigureFont(figure)).boundingRect(figureShownText(figure)))
                .translated(figure.location);
        if (figure.rotation != 0.0)
            r = turnedTextBox(figure, r).boundingRect();
        // Taken before the rectangle is cut to whole units, so it keeps the fraction: a left edge
        // at 10.7 gives an offset of -10.7 and a rectangle starting at 10.
        result.originOffset = -r.topLeft();
        result.rect = QRectF(static_cast<int>(r.x()), static_cast<int>(r.y()),
                             static_cast<int>(r.width()), static_cast<int>(r.height()));
        return result;
    }

    auto addVisibleClipContents = [&](QRectF& box) {
        for (const Segment& s : figure.segments) {
            if (s.polyfillMarker || s.segGroupId < 0 || shouldHideRubberSegment(figure, s))
                continue;
            addRect(box, groupSegmentContentBounds(figure, s, host));
        }
    };

    // Drawn ink.
    if (figureHasDrawingStrokes(figure)) {
        if (artwork) {
            QRectF bent;
            bool anyWarp = false;
            for (const Segment& s : figure.segments) {
                if (s.drawingStrokes.empty())
                    continue;
                DrawingRubberWarpParams warp;
                CowVector<DrawingStroke> strokes;
                double factor = 1.0;
                // Warped ink keeps its stored coordinates and is mapped point by point below; the
                // rest is converted to world space here.
                if (segmentUsesLocalInk(s) && buildDrawingRubberWarpParams(figure, s, warp)) {
                    anyWarp = true;
                    strokes = s.drawingStrokes;
                    factor = warp.lengthRatio * warp.crossFactor;
                } else {
                    strokes = drawingSegmentStrokesInWorldSpace(figure, s, this);
                }
                for (const DrawingStroke& stroke : strokes) {
                    // Half the drawn width, widened by the warp: thickness 4, scale 1 and factor
                    // 1.5 give 3. The floor of 0.5 also keeps the sample squares from being empty,
                    // which addRect would skip.
                    const double r =
                        std::max(drawingStrokeResolvedThickness(stroke, figure.thickness) * 0.5 *
                                     figure.scale * factor,
                                 0.5);
                    for (const ThickCubic& c : stroke.curves) {
                        for (int i = 0; i <= 24; ++i) {
                            const double t = i / 24.0;
                            const double v = 1.0 - t;
                            QPointF p = v * v * v * c.p0 + 3 * v * v * t * c.cp1 +
                                        3 * v * t * t * c.cp2 + t * t * t * c.p3;
                            // Sampled points are mapped, not control points, since a bend does not
                            // in general carry a cubic onto the cubic of its mapped control
                            // points.
                            if (warp.active)
                                p = mapDrawingRubberWarpPoint(warp, p);
                            addRect(bent, QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
                        }
                    }
                }
            }
            // Without a warped segment this sampled box is dropped and the outline is measured
            // below. With one, it already holds the unwarped strokes as well.
            if (anyWarp && valid(bent)) {
                bent.adjust(-1, -1, 1, 1);
                addVisibleClipContents(bent);
                return finish(bent);
            }
        }

        QRectF box = buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing, nullptr)
                         .boundingRect();
        if (!valid(box))
            box = QRectF();
        if (figure.filled && !figure.fillPath.isEmpty())
            addRect(box, figure.fillPath.boundingRect());
        QRectF filled;
        for (const Segment& s : figure.segments) {
            if (s.drawingStrokes.empty())
                continue;
            const CowVector<DrawingStroke> world =
                drawingSegmentStrokesInWorldSpace(figure, s, this);
            for (size_t i = 0; i < s.drawingStrokes.size(); ++i) {
                const DrawingStroke& stroke = i < world.size() ? world[i] : s.drawingStrokes[i];
                if (!stroke.filled || stroke.curves.empty())
                    continue;
                QPainterPath spans;
                for (const ThickCubic& c : stroke.curves) {
                    // Each curve starts its own subpath, so a stroke whose curves do not join end
                    // to end is still measured curve by curve.
                    spans.moveTo(c.p0);
                    spans.cubicTo(c.cp1, c.cp2, c.p3);
                }
                QRectF r = spans.boundingRect();
                if (artwork && drawingStrokeResolvedThickness(stroke, figure.thickness) <= 1e-6) {
                    // The paint bounds place the stroke on its bone themselves: they take it as
                    // stored, not the world copy, which they would place a second time.
                    const QRectF paint = filledDrawingStrokeWorldPaintBounds(
                        figure, s, s.drawingStrokes[i], figure.drawingStrokeSmoothing, this);
                    if (!paint.isEmpty())
                        r = paint;
                }
                addRect(filled, r);
            }
        }
        addRect(box, filled);
        // When neither outline nor fills gave an area, the ink bounds of the single segments are
        // tried before giving up on ink.
        if (!valid(box)) {
            for (const Segment& s : figure.segments) {
                if (!s.drawingStrokes.empty())
                    addRect(box, drawingSegmentInkBounds(figure, s));
            }
        }
        // Added before the validity test, so visible clip contents alone can make the box valid,
        // and the margin goes round them too.
        if (artwork)
            addVisibleClipContents(box);
        if (valid(box)) {
            box.adjust(-1, -1, 1, 1);
            return finish(box);
        }
    }

    // Segments.
    QRectF box(figure.location, QSizeF(0.0, 0.0));
    // Counted ahead of the loop because the test for overlong bones depends on the total.
    int bones = 0;
    for (const Segment& s : figure.segments)
        bones += s.polyfillMarker ? 0 : 1;
    for (const Segment& s : figure.segments) {
        // Draw-order markers are not bones.
        if (s.polyfillMarker)
            continue;
        const bool hidden = shouldHideRubberSegment(figure, s);
        // Clip contents replace the bone's own shape; if they have no valid box, the segment goes
        // on to be measured as a picture or a bone.
        if (artwork && s.segGroupId != -1 && !hidden) {
            const QRectF content = groupSegmentContentBounds(figure, s, host);
            if (valid(content)) {
                extendBox(box, content);
                continue;
            }
        }
        // In a figure of two or more bones, one longer than 3000 with zero thickness is left out,
        // as it would stretch the box far beyond the rest. A figure's only bone is still measured.
        if (hidden || (bones >= 2 && s.length > 3000 && s.thickness == 0.0))
            continue;
        if (artwork && s.imageGroupId != -1) {
            const QRectF picture = imageSegmentBounds(figure, s, host);
            if (valid(picture)) {
                extendBox(box, picture);
                continue;
            }
        }
        const RenderItem item =
            s.type != 0 ? buildEllipsePath(figure, s) : buildSegmentPath(figure, s);
        const QPainterPath& path = renderItemDrawnPath(item);
        if (path.isEmpty())
            continue;
        // Thickness 2 on a figure of thickness 1.5 and scale 2 gives a pen of 6; a text stroke of
        // width 1 adds 2 more.
        double pen = s.thickness * figure.thickness * figure.scale;
        if (figure.strokeText)
            pen += figure.textStrokeWidth * figure.scale;
        if (s.type != 0) {
            // The ellipse is mapped to the canvas before it is stroked, so the pen width, already
            // scaled, is not transformed again.
            extendBox(box, strokedPathBounds(item.localToCanvas().map(item.strokedPath), pen,
                                             s.capStyle));
        } else if (!s.bendy && !item.filledPath.isEmpty()) {
            // A straight bone's filled path already has the bone's thickness in its outline, so
            // only the text stroke, if there is one, widens it.
            extendBox(box, item.filledPath.boundingRect());
            if (figure.strokeText)
                extendBox(box,
                          strokedPathBounds(item.filledPath, figure.scale * figure.textStrokeWidth,
                                            s.capStyle));
        } else {
            extendBox(box, strokedPathBounds(path, pen, s.capStyle));
        }
    }
    if (artwork)
        box.adjust(-1, -1, 1, 1);
    // The box started as a point at the figure's location, so it covers that point even when no
    // segment was measured.
    return finish(box);
}
