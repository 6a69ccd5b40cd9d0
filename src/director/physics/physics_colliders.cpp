// The collider polygons of what a segment shows: the opaque part of an image segment's picture,
// and the content of a clip segment placed through the segment's handle warp. The convex pieces
// come from PhysicsCollision; this file finds the pictures and clips and places the pieces.
#include "director/core/director.h"

#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/group_handle_warp.h"
#include "geometry/utilities.h"
#include "physics/physics_collision.h"

#include <algorithm>
#include <cmath>

namespace {

// Pieces kept per picture and per clip segment, and the limits of a Box2D polygon.
constexpr int kMaxPicturePieces = 24;
constexpr int kMaxClipPolygons = 64;
constexpr int kMaxPieceVertices = 8;
// The drawing content of a clip: simplification tolerance and smallest piece, in pixels.
constexpr double kClipInkTolerance = 1.25;
constexpr double kClipInkMinArea = 4.0;

// Turns from +x towards +y, so a quarter turn takes (1, 0) to (0, 1). With y pointing down this
// looks clockwise on screen.
QPointF rotated(const QPointF& p, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

// Lays a point of the picture, given relative to the start anchor, onto the bone: the anchor line
// turned onto +x, stretched across by the thickness, mirrored by the flips, then turned, scaled
// and placed from the anchor line onto the bone.
struct PictureMapping
{
    double alpha = 0.0; // anchor line, radians
    double beta = 0.0;  // bone, radians
    double anchorLength = 0.0;
    double k = 1.0; // bone length over anchor length
    // Applied across the anchor line before the scaling by k, so the width changes by thickness
    // times k in total while the length changes by k alone.
    double thickness = 1.0;
    bool flippedH = false;
    bool flippedV = false;
    // Where the picture's start anchor lands, which is the start of the bone.
    QPointF start;

    // With alpha 0, beta a quarter turn, k 2 and start (100, 100), the end anchor (10, 0) is
    // scaled to (20, 0), turned to (0, 20) and lands on (100, 120), the end of a bone 20 long. The
    // steps do not commute: thickness and flips need the anchor line on +x.
    QPointF map(QPointF p) const
    {
        p = rotated(p, -alpha);
        p.setY(p.y() * thickness);
        // Mirrors about the middle of the anchor line, so the two anchors trade places. The other
        // flip mirrors across the line and leaves both anchors where they are.
        if (flippedV)
            p.setX(anchorLength - p.x());
        if (flippedH)
            p.setY(-p.y());
        p = rotated(p, alpha);
        p *= k;
        p = rotated(p, beta - alpha);
        return p + start;
    }
};

bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// A line segment's box, extended by r beyond both ends; a square about the start when it has no
// length.
PhysicsCollision::Points boneBox(const QPointF& start, const QPointF& end, double r)
{
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    // A bone this short has no usable direction, and dividing by its length below would give huge
    // or undefined values.
    if (length < 1e-6)
        return {{start.x() - r, start.y() - r},
                {start.x() + r, start.y() - r},
                {start.x() + r, start.y() + r},
                {start.x() - r, start.y() + r}};
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    // From (0, 0) to (10, 0) with r 2 the box spans x from -2 to 12 and y from -2 to 2.
    return {start - u * r + n * r, end + u * r + n * r, end + u * r - n * r, start - u * r - n * r};
}

// An ellipse about a circle segment, with as many points as a polygon shape takes.
PhysicsCollision::Points circleOutline(const QPointF& start, const QPointF& end, double r0,
                                       double ratio)
{
    const QPointF c = (start + end) / 2.0;
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    // Without a length there is no direction, so the long axis falls back to +x.
    const QPointF u = length < 1e-6 ? QPointF(1.0, 0.0) : d / length;
    const QPointF n(-u.y(), u.x());
    // For a segment 20 long with r0 3 and ratio 0.5, rx is 13 and ry 6.5. Both are kept at half a
    // pixel or more so that the outline does not collapse.
    const double rx = std::max(r0 + length / 2.0, 0.5);
    const double ry = std::max(rx * ratio, 0.5);
    PhysicsCollision::Points points;
    for (int i = 0; i < kMaxPieceVertices; ++i) {
        const double theta = 2.0 * M_PI * i / kMaxPieceVertices;
        points.push_back(c + std::cos(theta) * rx * u + std::sin(theta) * ry * n);
    }
    return points;
}

} // namespace

// The polygons come back in the coordinate system of start and end, so a caller may pass positions
// inside a clip as well as positions in the scene. The result is empty when the picture cannot be
// found, has no size, or the anchor line or bone has no length.
std::vector<QPolygonF> Director::imageSegmentColliderPolygons(const Segment& segment, QPointF start,
                                                              QPointF end)
{
    const int groupAt = getImageGroupPosition(segment.imageGroupId);
    if (groupAt < 0)
        return {};
    // An index of -1 stands for the first picture of the group.
    const int index = segment.imageIndex == -1 ? 0 : segment.imageIndex;
    const std::vector<int>& ids = imageGroups[size_t(groupAt)].ImageIds;
    if (index < 0 || index >= int(ids.size()))
        return {};
    const int imageAt = getImagePosition(ids[size_t(index)]);
    if (imageAt < 0)
        return {};
    Image& image = images[size_t(imageAt)];
    const int w = image.pixmap.width();
    const int h = image.pixmap.height();
    if (w <= 0 || h <= 0)
        return {};

    // The anchors are stored as fractions of the picture's size: 0.5 in a picture 200 wide is
    // pixel 100.
    const QPointF s(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF e(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    const QPointF anchor = e - s;
    const QPointF bone = end - start;
    PictureMapping mapping;
    mapping.anchorLength = std::hypot(anchor.x(), anchor.y());
    const double boneLength = std::hypot(bone.x(), bone.y());
    // Neither line may vanish: the scale divides by the anchor length, and a bone without length
    // has no direction and would shrink the picture to a point.
    if (mapping.anchorLength <= 1e-6 || boneLength <= 1e-6)
        return {};
    mapping.alpha = std::atan2(anchor.y(), anchor.x());
    mapping.beta = std::atan2(bone.y(), bone.x());
    mapping.k = boneLength / mapping.anchorLength;
    mapping.thickness = segment.thickness;
    mapping.flippedH = segment.flippedH;
    mapping.flippedV = segment.flippedV;
    mapping.start = start;

    std::vector<QPolygonF> result;
    // Shifted so that the start anchor becomes the origin, which is what the mapping expects.
    const QPainterPath outline = image.getOpaqueOutline().translated(-s);
    if (!outline.isEmpty()) {
        // Coarser for larger pictures, so that they do not turn into hundreds of slivers.
        const double tolerance = std::max(double(std::max(w, h)) / 200.0, 2.0);
        // Measured in the picture's own pixels, before scaling. A picture 1000 wide gets tolerance
        // 5 and smallest area 50; one 100 wide gets 2 and 16.
        const double minArea = std::max(2.0 * tolerance * tolerance, 16.0);
        std::vector<PhysicsCollision::Points> pieces = PhysicsCollision::convexPiecesFromOutline(
            outline, tolerance, minArea, kMaxPieceVertices);
        if (int(pieces.size()) > kMaxPicturePieces) {
            // The largest pieces are kept, since they carry most of the shape. The area's sign
            // depends on the winding, so its absolute value is compared.
            std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
                return std::abs(PhysicsCollision::signedArea(a)) >
                       std::abs(PhysicsCollision::signedArea(b));
            });
            pieces.resize(kMaxPicturePieces);
        }
        for (const PhysicsCollision::Points& piece : pieces) {
            if (piece.size() < 3)
                continue;
            QPolygonF polygon;
            for (const QPointF& p : piece)
                polygon.append(mapping.map(p));
            result.push_back(std::move(polygon));
        }
    }
    // An outline that gives no pieces is replaced by the box of the opaque part. Its corners are
    // mapped one by one, so the box turns with the bone.
    if (result.empty()) {
        const QRectF bounds = image.getOpaqueBounds();
        if (bounds.width() > 0.0 && bounds.height() > 0.0) {
            QPolygonF quad;
            for (const QPointF& corner :
                 {bounds.topLeft(), bounds.topRight(), bounds.bottomRight(), bounds.bottomLeft()})
                quad.append(mapping.map(corner - s));
            result.push_back(std::move(quad));
        }
    }
    return result;
}

// Works in the clip's own coordinates until the end: the clip frame is resolved, each figure in it
// is cut into convex pieces, and the points of each piece go through the handle warp. No clip, no
// poses or no valid warp gives an empty result.
std::vector<QPolygonF> Director::groupSegmentColliderWorldPolygons(Figure& figure, Segment& segment)
{
    if (segment.segGroupId == -1)
        return {};
    const int groupAt = getGroupPosition(segment.segGroupId);
    if (groupAt < 0)
        return {};
    const Group& clip = groups[size_t(groupAt)];
    if (!clip.hasPoses())
        return {};
    // A frame outside the clip falls back to the first one: in a clip of 10 frames, frame 10 shows
    // frame 0.
    const int clipFrame = segment.segGroupFrame >= 0 && segment.segGroupFrame < clip.duration()
                              ? segment.segGroupFrame
                              : 0;
    const GroupHandleWarp warp = computeGroupSegmentHandleWarp(figure, segment, clip);
    if (!warp.valid)
        return {};
    // Content placed farther than this from the holding figure is taken for a stray mapping.
    const double bound = std::max(
        64.0, 4.0 * std::max(std::max(clip.length, 1.0), clip.width) *
                  std::max(std::abs(warp.scaleAlong), std::abs(warp.scaleAcross * warp.thickness)));
    const int clipId = clip.id;
    const MorphWeightMap weights = morphWeightsForSegment(playhead, figure, segment);
    const Frame content = resolveGroupFrame(clipId, clipFrame, weights);
    Utilities& u = utilities ? *utilities : Utilities::instance();

    std::vector<QPolygonF> result;
    for (const Figure& shown : content.figures) {
        if (int(result.size()) >= kMaxClipPolygons)
            break;
        std::vector<PhysicsCollision::Points> pieces;
        if (figureHasDrawingStrokes(shown)) {
            const QPainterPath ink =
                buildDrawingOutlineFromFigure(shown, shown.drawingStrokeSmoothing, nullptr);
            std::vector<PhysicsCollision::Points> outers;
            std::vector<PhysicsCollision::Points> holes;
            for (const Segment& s : shown.segments) {
                for (const DrawingStroke& stroke : s.drawingStrokes) {
                    if (!stroke.filled)
                        continue;
                    const auto rings = worldFillRingsForStrokeHit(
                        shown, s, stroke, shown.drawingStrokeSmoothing, nullptr, &u);
                    // The first ring of a fill is its outer edge and the others are holes. The
                    // index is the original one, so a hole stays a hole even when the outer ring
                    // is too short to be used.
                    for (size_t i = 0; i < rings.size(); ++i) {
                        if (rings[i].size() < 3)
                            continue;
                        (i == 0 ? outers : holes).push_back(rings[i]);
                    }
                }
            }
            if (!ink.isEmpty() || !outers.empty())
                pieces = PhysicsCollision::convexPiecesFromDrawing(
                    ink, outers, holes, kClipInkTolerance, kClipInkMinArea, kMaxPieceVertices);
        }
        // Taken by figures without strokes, and also by drawn figures whose strokes gave no
        // pieces.
        if (pieces.empty()) {
            for (const Segment& s : shown.segments) {
                // A root segment, or one whose parent is not found, starts at the figure's
                // location.
                const int parentAt = s.parent == -1 ? -1 : shown.getSegmentPosition(s.parent);
                const QPointF from =
                    parentAt < 0 ? shown.location
                                 : u.getOffset(shown, shown.segments[size_t(parentAt)], false);
                const QPointF to = u.getOffset(shown, s, false);
                if (s.imageGroupId != -1) {
                    for (const QPolygonF& p : imageSegmentColliderPolygons(s, from, to))
                        if (p.size() >= 3)
                            pieces.emplace_back(p.begin(), p.end());
                    // A picture segment that yields no polygon gets no plain box in its place.
                    continue;
                }
                const double r0 = shown.thickness * shown.scale * s.thickness * 0.5;
                // r0 is half the drawn width. Boxes are at least 1 pixel to each side, so a
                // hairline bone still has an area.
                if (s.type == 1)
                    pieces.push_back(circleOutline(from, to, r0, s.ratio));
                else
                    pieces.push_back(boneBox(from, to, std::max(r0, 1.0)));
            }
        }
        for (const PhysicsCollision::Points& piece : pieces) {
            if (int(result.size()) >= kMaxClipPolygons)
                break;
            if (piece.size() < 3)
                continue;
            QPolygonF placed;
            bool keep = true;
            for (const QPointF& p : piece) {
                const QPointF q = mapGroupClipLocalToWorld(warp, p);
                // One stray point discards the whole piece, because dropping just that point would
                // change its shape. With a clip 50 long and 30 wide at scale 1 the bound is 200
                // pixels along each axis.
                if (!finitePoint(q) || std::abs(q.x() - figure.location.x()) > bound ||
                    std::abs(q.y() - figure.location.y()) > bound) {
                    keep = false;
                    break;
                }
                placed.append(q);
            }
            if (keep && placed.size() >= 3)
                result.push_back(std::move(placed));
        }
    }
    return result;
}
