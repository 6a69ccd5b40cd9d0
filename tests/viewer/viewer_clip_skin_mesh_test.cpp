// The skin mesh of a clip's content: which outlines of the pictures and the ink the clip frame
// shows reach the mesh builder (fill rings, one polygon per stamp, stroke outlines, rubber-bent
// rings, mirrored pictures), how the cache keeps and evicts meshes, and the warm-up that solves
// skinned clip segments before a frame is drawn. Meshing and solving are answered by a known
// stand-in so that what goes in and comes out can be checked.
#include "director/core/director.h"
#include "director/drawing/stamp_placements.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/stamp_placement_entry.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_service_override.h"
#include "viewer/clip_skin_mesh.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QTest>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>

using ClipSkinContourList = std::vector<std::vector<QPointF>>;

namespace {

// Keys of this file, far from any other test's.
quint64 clipSkinTestKey(quint64 n)
{
    return 0x5A00000000ULL + n;
}

// A closed rectangle stroke through the four corners, each side one straight span.
DrawingStroke clipSkinRectStroke(const QPointF& topLeft, double width, double height, bool filled)
{
    const QPointF c[4] = {topLeft, topLeft + QPointF(width, 0), topLeft + QPointF(width, height),
                          topLeft + QPointF(0, height)};
    DrawingStroke stroke;
    for (int i = 0; i < 4; ++i) {
        stroke.curves.push_back(drawingtest::lineSpan(c[i], c[(i + 1) % 4]));
        stroke.curves.back().cornerP0 = stroke.curves.back().cornerP3 = true;
    }
    stroke.closed = true;
    stroke.filled = filled;
    return stroke;
}

DrawingStroke clipSkinSquareStroke(const QPointF& topLeft, double side, bool filled)
{
    return clipSkinRectStroke(topLeft, side, side, filled);
}

// A figure at the origin whose one segment, pointing down `length` units, keeps `strokes` in
// a 40 x 40 rest space. Its handles (the rest square's top centre and bottom centre) lie on the
// segment, so a rest point p lands at (p - (20, 0)) * length / 40.
Figure clipSkinInkFigure(int id, double length, std::vector<DrawingStroke> strokes, bool local)
{
    Figure figure;
    figure.id = id;
    figure.thickness = 4.0;
    Segment s = geomtest::bone(1, -1, {0.0, length});
    s.inkLocalSpace = local;
    s.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    for (DrawingStroke& stroke : strokes)
        s.drawingStrokes.push_back(stroke);
    figure.addSegment(s);
    return figure;
}

// An arm whose rubber upper part runs up from (10, 100) to (10, 50) and whose forearm runs on to
// (50, 50); the forearm keeps `stroke` in a 40 x 40 rest space whose axis runs from (20, 0) to
// (20, 40).
Figure clipSkinRubberArm(int id, double thickness, const DrawingStroke& stroke)
{
    Segment upper = geomtest::bone(1, -1, {0.0, -50.0});
    upper.rubber = true;
    Segment forearm = geomtest::bone(2, 1, {40.0, 0.0});
    forearm.inkLocalSpace = true;
    forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    forearm.drawingStrokes.push_back(stroke);
    Figure arm;
    arm.id = id;
    arm.location = QPointF(10.0, 100.0);
    arm.thickness = thickness;
    arm.addSegment(upper);
    arm.addSegment(forearm);
    return arm;
}

QRectF clipSkinBounds(const std::vector<QPointF>& polygon)
{
    double l = polygon.front().x(), r = l, t = polygon.front().y(), b = t;
    for (const QPointF& p : polygon) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

bool clipSkinRectNear(const QRectF& a, const QRectF& b, double tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

int clipSkinCountNear(const ClipSkinContourList& contours, const QRectF& bounds, double tolerance)
{
    int n = 0;
    for (const std::vector<QPointF>& c : contours)
        n += clipSkinRectNear(clipSkinBounds(c), bounds, tolerance) ? 1 : 0;
    return n;
}

// Contours that run around the rectangle's edges and nowhere else.
int clipSkinCountAlongEdges(const ClipSkinContourList& contours, const QRectF& rect,
                            double tolerance)
{
    int n = 0;
    for (const std::vector<QPointF>& c : contours) {
        const bool along = std::all_of(c.begin(), c.end(), [&](const QPointF& p) {
            const double dx =
                std::min(std::abs(p.x() - rect.left()), std::abs(p.x() - rect.right()));
            const double dy =
                std::min(std::abs(p.y() - rect.top()), std::abs(p.y() - rect.bottom()));
            return std::min(dx, dy) <= tolerance;
        });
        n += along && clipSkinRectNear(clipSkinBounds(c), rect, tolerance) ? 1 : 0;
    }
    return n;
}

double clipSkinSignedArea(const std::vector<QPointF>& polygon)
{
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2.0;
}

// A twelve-cornered polygon with every corner at one distance from the centre: a stamp's.
bool clipSkinStampPolygon(const std::vector<QPointF>& polygon, QPointF* centre, double* radius)
{
    if (polygon.size() != 12)
        return false;
    QPointF c(0.0, 0.0);
    for (const QPointF& p : polygon)
        c += p / 12.0;
    const double r = std::hypot(polygon.front().x() - c.x(), polygon.front().y() - c.y());
    for (const QPointF& p : polygon)
        if (std::abs(std::hypot(p.x() - c.x(), p.y() - c.y()) - r) > 1e-6)
            return false;
    *centre = c;
    *radius = r;
    return true;
}

// The stamp polygons among the contours: each one's centre and radius.
std::vector<std::pair<QPointF, double>> clipSkinStamps(const ClipSkinContourList& contours)
{
    std::vector<std::pair<QPointF, double>> stamps;
    for (const std::vector<QPointF>& c : contours) {
        QPointF centre;
        double radius = 0.0;
        if (clipSkinStampPolygon(c, &centre, &radius))
            stamps.push_back({centre, radius});
    }
    return stamps;
}

// A straight stroke with the first stamp brush, its stamps neither scattered nor resized at
// random.
DrawingStroke clipSkinStampStroke(const QPointF& a, const QPointF& b)
{
    DrawingStroke stroke = drawingtest::lineStroke(a, b);
    stroke.hasBrush = true;
    stroke.brush.index = 100;
    stroke.brush.hasScatterAmount = true;
    stroke.brush.scatterAmount = 0.0;
    stroke.brush.hasScaleJitter = true;
    stroke.brush.scaleJitter = 0.0;
    return stroke;
}

double clipSkinDistanceToPolyline(const QPointF& p, const std::vector<QPointF>& line)
{
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF d = line[i + 1] - a;
        const double l2 = QPointF::dotProduct(d, d);
        const double t = l2 > 0.0 ? std::clamp(QPointF::dotProduct(p - a, d) / l2, 0.0, 1.0) : 0.0;
        const QPointF q = a + t * d;
        best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
    }
    return best;
}

} // namespace

// Meshing answered by a stand-in: it records what it was handed and returns a 2 x 2 grid over
// the rectangle (8 triangles), so that every build with contours succeeds.
struct ClipSkinRecordingMesher
{
    ClipSkinContourList contours;
    double cellSize = 0.0;
    QRectF rect;
    int calls = 0;

    SkinServiceOverride service()
    {
        SkinServiceOverride o;
        o.buildContourMesh = [this](const ClipSkinContourList& in, double cell, double x, double y,
                                    double w, double h, SkinMesh& out) {
            ++calls;
            contours = in;
            cellSize = cell;
            rect = QRectF(x, y, w, h);
            skinMakeGridMesh(x, y, w, h, 2, 2, nullptr, nullptr, out);
            return true;
        };
        return o;
    }
};

class ClipSkinContours : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.images.clear();
        d.imageGroups.clear();
    }
    void TearDown() override
    {
        d.images.clear();
        d.imageGroups.clear();
    }
    // The contours handed to the mesher for a clip frame of these figures.
    ClipSkinContourList contoursOf(std::vector<Figure> figures, quint64 key)
    {
        Frame frame;
        for (Figure& f : figures)
            frame.figures.push_back(f);
        ScopedSkinServiceOverride installed(mesher.service());
        mesher = ClipSkinRecordingMesher();
        getOrBuildSegmentSkinMesh(viewer, &d, frame, key, 200.0, 24.0);
        return mesher.contours;
    }

    Director& d = Director::instance();
    Viewer viewer;
    ClipSkinRecordingMesher mesher;
};

TEST_F(ClipSkinContours, AFilledStrokeAddsItsFillRingBesideItsOutline)
{
    // The square (10, 10)-(30, 30) of the rest space on a segment twice the rest handles' length:
    // the fill ring is the square (-20, 20)-(20, 60); the outline, 4 wide at rest and 8 once
    // placed, reaches 4 further out on every side.
    const QRectF fill(QPointF(-20.0, 20.0), QPointF(20.0, 60.0));
    const QRectF outline = fill.adjusted(-4.0, -4.0, 4.0, 4.0);
    const ClipSkinContourList filled =
        contoursOf({clipSkinInkFigure(41, 80.0, {clipSkinSquareStroke({10, 10}, 20, true)}, true)},
                   clipSkinTestKey(1));
    EXPECT_EQ(clipSkinCountAlongEdges(filled, fill, 0.01), 1) << "the fill ring";
    EXPECT_GE(clipSkinCountNear(filled, outline, 0.5), 1) << "the outline's outer edge";

    const ClipSkinContourList open =
        contoursOf({clipSkinInkFigure(41, 80.0, {clipSkinSquareStroke({10, 10}, 20, false)}, true)},
                   clipSkinTestKey(2));
    EXPECT_EQ(clipSkinCountAlongEdges(open, fill, 0.01), 0) << "no fill ring without a fill";
    EXPECT_GE(clipSkinCountNear(open, outline, 0.5), 1);

    // Ink kept in clip space adds nothing, so there is nothing to mesh.
    const ClipSkinContourList world =
        contoursOf({clipSkinInkFigure(41, 80.0, {clipSkinSquareStroke({10, 10}, 20, true)}, false)},
                   clipSkinTestKey(3));
    EXPECT_TRUE(world.empty());
    EXPECT_EQ(mesher.calls, 0);
}

// The traced outline is the ink's own: drawn at the figure's ink smoothing, as the canvas draws
// it, whatever thickness the figure's bones have. A straight stroke that swells and thins along
// its spans shows the smoothing in its width.
TEST_F(ClipSkinContours, TheOutlineIsTracedAtTheFiguresInkSmoothingNotItsThickness)
{
    DrawingStroke swelling;
    for (int k = 0; k < 4; ++k) {
        swelling.curves.push_back(
            drawingtest::lineSpan(QPointF(20.0, 4.0 + 8.0 * k), QPointF(20.0, 12.0 + 8.0 * k)));
        ThickCubic& span = swelling.curves.back();
        span.pressure0 = span.pressureCp1 = k % 2 ? 0.1 : 1.0;
        span.pressureCp2 = span.pressure1 = k % 2 ? 1.0 : 0.1;
    }
    swelling.hasThickness = true;
    swelling.thickness = 6.0;
    auto traced = [&](double thickness, double smoothing, quint64 key) {
        Figure figure = clipSkinInkFigure(41, 80.0, {swelling}, true);
        figure.thickness = thickness;
        figure.drawingStrokeSmoothing = smoothing;
        return contoursOf({figure}, clipSkinTestKey(key));
    };
    const ClipSkinContourList thin = traced(3.0, 35.0, 11);
    ASSERT_FALSE(thin.empty());
    EXPECT_EQ(traced(20.0, 35.0, 12), thin) << "the bones' thickness leaves the ink alone";
    EXPECT_NE(traced(3.0, 90.0, 13), thin) << "the ink's smoothing shapes its outline";
}

TEST_F(ClipSkinContours, AStampStrokeAddsOneTwelveSidedPolygonPerStamp)
{
    // A stroke across the rest space with the first stamp brush, placed one to one.
    DrawingStroke stroke = clipSkinStampStroke({5.0, 20.0}, {35.0, 20.0});
    Figure figure = clipSkinInkFigure(42, 40.0, {stroke}, true);
    const ClipSkinContourList contours = contoursOf({figure}, clipSkinTestKey(4));

    // The stamps the canvas draws for this stroke (the stamp renderer's own placements).
    const Segment& segment = figure.segments[0];
    StampPlacementEntry entry;
    ASSERT_TRUE(buildDrawingStrokeStampEntry(
        d, figure, segment, segment.drawingStrokes[0],
        drawingStrokeResolvedBrushSettings(segment.drawingStrokes[0], figure.figureBrush),
        figure.id, 0, Qt::black, entry));
    std::vector<StampPlacement> drawn;
    StampBrushGpu::expandAnchorsToPlacements(entry.anchors, entry.gpuParams, drawn);
    ASSERT_GE(drawn.size(), 2u);

    const std::vector<std::pair<QPointF, double>> stamps = clipSkinStamps(contours);
    ASSERT_EQ(stamps.size(), drawn.size());
    for (const StampPlacement& p : drawn) {
        // Each stamp is covered by the circle of half its size, placed where it is drawn: the
        // rest line from (5, 20) to (35, 20) lands from (-15, 20) to (15, 20).
        EXPECT_NEAR(p.position.y(), 20.0, 1e-4);
        EXPECT_LE(std::abs(p.position.x()), 15.0 + 1e-4);
        const double radius = p.size * 0.5 * std::max(p.scaleX, p.scaleY);
        const bool found = std::any_of(stamps.begin(), stamps.end(), [&](const auto& s) {
            return std::hypot(s.first.x() - p.position.x(), s.first.y() - p.position.y()) < 1e-6 &&
                   std::abs(s.second - radius) < 1e-6;
        });
        EXPECT_TRUE(found) << p.position.x() << ", " << p.position.y();
    }
    // Besides the stamps, the stroke's outline.
    EXPECT_GT(contours.size(), stamps.size());

    // A vector brush places no stamps.
    stroke.brush.index = 0;
    const ClipSkinContourList plain =
        contoursOf({clipSkinInkFigure(42, 40.0, {stroke}, true)}, clipSkinTestKey(5));
    EXPECT_FALSE(plain.empty());
    for (const std::vector<QPointF>& c : plain) {
        QPointF centre;
        double radius = 0.0;
        EXPECT_FALSE(clipSkinStampPolygon(c, &centre, &radius));
    }
}

TEST_F(ClipSkinContours, InkOnARubberLimbIsBentAlongTheLimb)
{
    // The forearm keeps a filled bar 8 wide around its rest axis.
    const Figure arm = clipSkinRubberArm(43, 2.0, clipSkinRectStroke({16.0, 0.0}, 8.0, 40.0, true));

    const RubberCenterlineEntryPtr line =
        Utilities::instance().findRubberCenterlineCacheEntry(arm, arm.segments[1]);
    ASSERT_TRUE(line);
    const std::vector<QPointF>& centre = line->centerline.points;
    // The rest axis is 40 long; the limb's centre line is about 90: ink 4 (+1 of stroke width)
    // off the axis lands at most that times the stretch off the centre line.
    const double stretch = line->length / 40.0;
    const ClipSkinContourList contours = contoursOf({arm}, clipSkinTestKey(6));
    ASSERT_FALSE(contours.empty());
    bool nearRoot = false, nearTip = false, nearElbow = false;
    for (const std::vector<QPointF>& c : contours) {
        for (const QPointF& p : c) {
            EXPECT_LE(clipSkinDistanceToPolyline(p, centre), 5.0 * stretch + 0.5)
                << p.x() << ", " << p.y();
            nearRoot = nearRoot || std::hypot(p.x() - 10.0, p.y() - 100.0) < 12.0;
            nearTip = nearTip || std::hypot(p.x() - 50.0, p.y() - 50.0) < 12.0;
            // A straight placement from root to tip would never come near the bend.
            nearElbow = nearElbow || std::hypot(p.x() - 10.0, p.y() - 50.0) < 20.0;
        }
    }
    EXPECT_TRUE(nearRoot);
    EXPECT_TRUE(nearTip);
    EXPECT_TRUE(nearElbow);
    // The fill ring's edges are cut into pieces of about 4 rest units, so a 40-long side comes
    // back as at least ten points.
    std::size_t longest = 0;
    for (const std::vector<QPointF>& c : contours)
        longest = std::max(longest, c.size());
    EXPECT_GE(longest, 20u);
}

TEST_F(ClipSkinContours, StampsOnARubberLimbFollowItAndGrowWithItsStretch)
{
    // A stamp stroke along the rest axis (20, 0)-(20, 40), drawn on a straight segment of the
    // same length and on the forearm of a rubber arm whose centre line is longer.
    const DrawingStroke stroke = clipSkinStampStroke({20.0, 5.0}, {20.0, 35.0});
    const auto straight = clipSkinStamps(
        contoursOf({clipSkinInkFigure(47, 40.0, {stroke}, true)}, clipSkinTestKey(9)));
    ASSERT_GE(straight.size(), 2u);

    const Figure arm = clipSkinRubberArm(47, 4.0, stroke);
    const RubberCenterlineEntryPtr line =
        Utilities::instance().findRubberCenterlineCacheEntry(arm, arm.segments[1]);
    ASSERT_TRUE(line);
    const auto bent = clipSkinStamps(contoursOf({arm}, clipSkinTestKey(10)));
    ASSERT_GE(bent.size(), 2u);
    // The stroke runs along the axis, so its stamps sit on the limb's centre line, each grown by
    // the stretch of the 40-long axis onto the centre line.
    const double stretch = line->length / 40.0;
    ASSERT_GT(stretch, 1.5);
    for (const auto& [centre, radius] : bent) {
        EXPECT_LT(clipSkinDistanceToPolyline(centre, line->centerline.points), 0.05)
            << centre.x() << ", " << centre.y();
        EXPECT_NEAR(radius, straight.front().second * stretch, 1e-6);
    }
}

TEST_F(ClipSkinContours, AMirroredPictureKeepsItsOutlineWinding)
{
    // A 40 x 100 picture on a segment from (0, 0) to (0, 100) along its centre line: pixel
    // (x, y) lands at (x - 20, y), or at (20 - x, y) mirrored across.
    QImage art(40, 100, QImage::Format_ARGB32);
    art.fill(Qt::red);
    Image picture;
    picture.ImageId = 61;
    picture.pixmap = QPixmap::fromImage(art);
    d.images.push_back(picture);
    ImageGroup group;
    group.GroupId = 62;
    group.ImageIds = {61};
    d.imageGroups.push_back(group);

    SkinServiceOverride traced = mesher.service();
    traced.traceAlphaOutline = [](const std::vector<std::uint8_t>&, int w, int h,
                                  ClipSkinContourList& outlines) {
        outlines = {{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}};
        return true;
    };
    const std::vector<QPointF> plainExpected = {QPointF(-20, 0), QPointF(20, 0), QPointF(20, 100),
                                                QPointF(-20, 100)};
    for (bool mirrored : {false, true}) {
        Figure figure;
        figure.id = 44;
        Segment s = geomtest::bone(1, -1, {0.0, 100.0});
        s.imageGroupId = 62;
        s.flippedH = mirrored;
        figure.addSegment(s);
        Frame frame;
        frame.figures.push_back(figure);
        mesher = ClipSkinRecordingMesher();
        ScopedSkinServiceOverride installed(traced);
        ASSERT_NE(getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(mirrored ? 8 : 7),
                                            200.0, 24.0),
                  nullptr);
        ASSERT_EQ(mesher.contours.size(), 1u);
        const std::vector<QPointF>& outline = mesher.contours[0];
        ASSERT_EQ(outline.size(), 4u);
        for (const QPointF& p : plainExpected) {
            const bool found = std::any_of(outline.begin(), outline.end(), [&](const QPointF& q) {
                return std::hypot(q.x() - p.x(), q.y() - p.y()) < 1e-9;
            });
            EXPECT_TRUE(found) << mirrored << ": " << p.x() << ", " << p.y();
        }
        // The traced outline and the placed one turn the same way, mirrored or not.
        EXPECT_GT(clipSkinSignedArea(outline), 0.0) << mirrored;
    }
}

TEST_F(ClipSkinContours, TheMeshEdgeIsClampedAndTheArtSquareCentred)
{
    const Frame frame = [] {
        Frame f;
        f.figures.push_back(
            clipSkinInkFigure(45, 40.0, {clipSkinSquareStroke({10, 10}, 20, false)}, true));
        return f;
    }();
    ScopedSkinServiceOverride installed(mesher.service());
    struct Case
    {
        double edge;
        double cell;
    } cases[] = {{2.0, 4.0}, {40.0, 32.0}, {12.5, 12.5}};
    quint64 n = 20;
    for (const Case& c : cases) {
        mesher = ClipSkinRecordingMesher();
        const SkinMesh* mesh =
            getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(n++), 120.0, c.edge);
        ASSERT_NE(mesh, nullptr);
        EXPECT_DOUBLE_EQ(mesher.cellSize, c.cell) << c.edge;
        EXPECT_EQ(mesher.rect, QRectF(-60.0, -60.0, 120.0, 120.0));
        EXPECT_EQ(mesh->triangles.size(), 24u);
    }
    // Edges of 2 and 3 both mesh at 4: the second finds the first's mesh.
    mesher = ClipSkinRecordingMesher();
    const SkinMesh* first =
        getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(30), 120.0, 2.0);
    const SkinMesh* second =
        getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(30), 120.0, 3.0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(mesher.calls, 1);
}

TEST_F(ClipSkinContours, ContentChangesRebuildAndTheLeastRecentOfTwentyFiveIsEvicted)
{
    Frame frame;
    frame.figures.push_back(
        clipSkinInkFigure(46, 40.0, {clipSkinSquareStroke({10, 10}, 20, false)}, true));
    ScopedSkinServiceOverride installed(mesher.service());
    mesher = ClipSkinRecordingMesher();
    const quint64 key = clipSkinTestKey(40);
    const SkinMesh* mesh = getOrBuildSegmentSkinMesh(viewer, &d, frame, key, 100.0, 24.0);
    ASSERT_NE(mesh, nullptr);
    const std::uint64_t stamp = mesh->stamp;
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(getOrBuildSegmentSkinMesh(viewer, &d, frame, key, 100.0, 24.0), mesh);
    EXPECT_EQ(mesher.calls, 1) << "unchanged content is found again";

    // Moving the figure, widening the art square, changing the stroke's brush or filling it
    // (its fill ring joins the mesh): a new build with a new stamp each time.
    Frame moved = frame;
    moved.figures[0].location = QPointF(3.0, 0.0);
    const SkinMesh* again = getOrBuildSegmentSkinMesh(viewer, &d, moved, key, 100.0, 24.0);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->stamp, stamp);
    getOrBuildSegmentSkinMesh(viewer, &d, frame, key, 101.0, 24.0);
    Frame rebrushed = frame;
    StrokeBrushSettings brush;
    brush.index = 0;
    brush.hasSpacing = true;
    brush.spacing = 7.0;
    rebrushed.figures[0].segments[0].drawingStrokes[0].brush = brush;
    rebrushed.figures[0].segments[0].drawingStrokes[0].hasBrush = true;
    getOrBuildSegmentSkinMesh(viewer, &d, rebrushed, key, 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 4);
    Frame refilled = frame;
    refilled.figures[0].segments[0].drawingStrokes[0].filled = true;
    getOrBuildSegmentSkinMesh(viewer, &d, refilled, key, 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 5);

    // Turning the limb that carries the ink, the figure standing where it was: the limb now
    // points right, so the rest point p lands at (p.y, 20 - p.x) and the square's outline (2
    // out from its edges on either side) is traced there, to the right of the joint.
    Frame turned = frame;
    turned.figures[0].segments[0].location = QPointF(40.0, 0.0);
    turned.figures[0].segments[0].setLengthAndAngle();
    const SkinMesh* turnedMesh = getOrBuildSegmentSkinMesh(viewer, &d, turned, key, 100.0, 24.0);
    ASSERT_NE(turnedMesh, nullptr);
    EXPECT_EQ(mesher.calls, 6);
    EXPECT_GT(turnedMesh->stamp, again->stamp);
    EXPECT_GE(
        clipSkinCountNear(mesher.contours, QRectF(QPointF(8.0, -12.0), QPointF(32.0, 12.0)), 0.5),
        1);
    // Only lengthened, pointing down as before: the ink is placed half as large again.
    Frame longer = frame;
    longer.figures[0].segments[0].location = QPointF(0.0, 60.0);
    longer.figures[0].segments[0].setLengthAndAngle();
    getOrBuildSegmentSkinMesh(viewer, &d, longer, key, 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 7);

    // Twenty-five clips in turn: the cache holds 24, so the first one is pushed out and built
    // again; the last one is still there.
    mesher = ClipSkinRecordingMesher();
    for (quint64 i = 0; i < 25; ++i)
        getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(100 + i), 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 25);
    EXPECT_LE(clipSkinMeshEntryCount(), 24);
    getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(124), 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 25) << "the most recent clip is kept";
    getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(100), 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 26) << "the least recent one was evicted";
    getOrBuildSegmentSkinMesh(viewer, &d, frame, clipSkinTestKey(102), 100.0, 24.0);
    EXPECT_EQ(mesher.calls, 26) << "rebuilding it evicted the next oldest (101), not 102";
}

// The warm-up: skinned clip segments of a frame, one solve each, none once solved.
class ClipSkinWarmUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.layers.assign(1, Layer());
        d.groups.clear();
        // Clip 8 shows local ink (it meshes); clip 9 only clip-space ink (it yields no mesh).
        for (int id : {8, 9}) {
            Group clip;
            clip.id = id;
            clip.length = 100.0;
            clip.width = 80.0;
            clip.layers.assign(1, Layer());
            clip.layers[0].frames[0].figures.push_back(clipSkinInkFigure(
                70 + id, 40.0, {clipSkinSquareStroke({10, 10}, 20, true)}, id == 8));
            d.groups.push_back(clip);
        }
        // Segments 1 and 2 show clip 8 skinned; 3 shows it unskinned; 4 a missing clip, 5 the
        // clip without a mesh, both skinned.
        // Meshes and solutions are kept process-wide by key: each test's holder has its own id.
        static int nextHolderId = 500;
        holder.id = nextHolderId++;
        const std::pair<int, int> shown[] = {{1, 8}, {2, 8}, {3, 8}, {4, 99}, {5, 9}};
        for (auto [segmentId, clipId] : shown) {
            Segment s = geomtest::bone(segmentId, -1, {0.0, 100.0});
            s.segGroupId = clipId;
            s.meshEdge = 16.0;
            if (segmentId != 3) {
                SkinBone other;
                other.id = 40 + segmentId;
                s.skinBones.push_back(other);
            }
            holder.addSegment(s);
        }
        holder.segments[1].flippedH = true;
        holder.segments[1].rigidity.assign(4, 1);
        d.layers[0].frames[0].figures.push_back(holder);
        viewer.currentDrawFrame = 0;

        service.buildContourMesh = mesher.service().buildContourMesh;
        service.buildPoses = [this](const Figure&, const Segment& s, const SkinArtSpace& space,
                                    std::vector<SkinBonePose>& poses) {
            EXPECT_EQ(space.mode, 1);
            EXPECT_DOUBLE_EQ(space.side, 100.0);
            SkinBonePose host;
            host.segmentId = s.id;
            host.isHost = true;
            host.restStart = QPointF(0.0, -50.0);
            host.restEnd = QPointF(0.0, 50.0);
            host.liveStart = QPointF(0.0, 0.0) + liveShift[s.id];
            host.liveEnd = QPointF(0.0, 100.0) + liveShift[s.id];
            skinFinalizePose(host);
            poses = {host};
            return true;
        };
        // The known solution: every vertex moved by 1000 across.
        service.solveMesh = [this](const std::vector<SkinBonePose>&, const SkinMesh& mesh,
                                   std::vector<QPointF>& out) {
            ++solves;
            out.clear();
            for (const QPointF& v : mesh.vertices)
                out.push_back(v + QPointF(1000.0, 0.0));
        };
    }
    void TearDown() override
    {
        d.layers.assign(1, Layer());
        d.groups.clear();
    }
    int warm()
    {
        solves = 0;
        ScopedSkinServiceOverride installed(service);
        viewer.warmSkinnedFigures({{0, {holder}}});
        return solves.load();
    }
    // The mesh of a holder segment's clip content as the cache holds it now.
    const SkinMesh* cachedMesh(int segmentId)
    {
        ScopedSkinServiceOverride installed(service);
        const Segment& s = holder.segments[std::size_t(holder.getSegmentPosition(segmentId))];
        Frame content;
        int clipFrame = 0;
        if (!d.resolveClipInstanceDisplay(0, 0, 0, holder.id, segmentId, s.segGroupId, content,
                                          clipFrame, -1))
            return nullptr;
        const quint64 key = (quint64(quint32(holder.id)) << 32) | quint32(segmentId);
        return getOrBuildSegmentSkinMesh(viewer, &d, content, key, 100.0, s.meshEdge);
    }
    // Whether the solution cache holds the solve of a holder segment for its pose now.
    bool solved(int segmentId)
    {
        ScopedSkinServiceOverride installed(service);
        const Segment& s = holder.segments[std::size_t(holder.getSegmentPosition(segmentId))];
        const quint64 key = (quint64(quint32(holder.id)) << 32) | quint32(segmentId);
        const SkinMesh* mesh = cachedMesh(segmentId);
        std::vector<SkinBonePose> poses;
        SkinArtSpace space;
        space.mode = 1;
        space.side = 100.0;
        if (!mesh || !skinBuildPoses(holder, s, space, Utilities::instance(), poses))
            return false;
        return skinHasMeshSolution(
            key, skinRestSignature(poses, s.flippedH, s.flippedV) ^ skinLiveSignature(poses),
            skinRigiditySignature(s.rigidity), s.flippedH, s.flippedV, mesh, mesh->stamp,
            int(mesh->vertices.size()));
    }

    Director& d = Director::instance();
    Viewer viewer;
    Figure holder;
    ClipSkinRecordingMesher mesher;
    SkinServiceOverride service;
    std::map<int, QPointF> liveShift;
    std::atomic<int> solves{0};
};

TEST_F(ClipSkinWarmUp, OneSolvePerSkinnedClipSegmentAndNoneOnceSolved)
{
    EXPECT_FALSE(solved(1));
    EXPECT_FALSE(solved(2));
    const int clipSolvesBefore = skinImageMeshCounters().clipSolves;
    EXPECT_EQ(warm(), 2) << "segments 1 and 2; not the unskinned one, the missing clip or the "
                            "clip without a mesh";
    EXPECT_EQ(skinImageMeshCounters().clipSolves - clipSolvesBefore, 2);
    EXPECT_TRUE(solved(1));
    EXPECT_TRUE(solved(2)) << "stored under its mirror flag and rigidity";
    EXPECT_EQ(warm(), 0) << "both solutions are cached";

    // One bone moves: only its segment is solved again.
    liveShift[2] = QPointF(5.0, 0.0);
    EXPECT_FALSE(solved(2));
    EXPECT_EQ(warm(), 1);
    EXPECT_TRUE(solved(2));
    EXPECT_TRUE(solved(1));

    // The clip's content changes: its mesh is rebuilt with a new stamp, so both are solved anew.
    d.groups[0].layers[0].frames[0].figures[0].location = QPointF(2.0, 0.0);
    EXPECT_EQ(warm(), 2);
    EXPECT_EQ(warm(), 0);
}

// A solve of the batch that fails, with a standard exception or anything else, costs only its
// own result: the other segments' solutions are kept, and the failed one is solved later.
TEST_F(ClipSkinWarmUp, AFailedSolveKeepsTheOtherSolutionsOfItsBatch)
{
    const SkinMesh* failing = cachedMesh(1);
    ASSERT_NE(failing, nullptr);
    const auto solve = service.solveMesh;
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "std::exception" : "other exception");
        // A new pose for both, so that neither is cached from the round before.
        liveShift[1] = liveShift[2] = QPointF(standard ? 3.0 : 7.0, 0.0);
        service.solveMesh = [&solve, failing, standard](const std::vector<SkinBonePose>& poses,
                                                        const SkinMesh& mesh,
                                                        std::vector<QPointF>& out) {
            if (&mesh == failing) {
                if (standard)
                    throw std::runtime_error("solver failed");
                throw 7;
            }
            solve(poses, mesh, out);
        };
        EXPECT_NO_THROW(warm());
        service.solveMesh = solve;
        EXPECT_FALSE(solved(1));
        EXPECT_TRUE(solved(2));
        EXPECT_EQ(warm(), 1) << "only the failed one is solved again";
        EXPECT_TRUE(solved(1));
    }
}

TEST_F(ClipSkinWarmUp, TheDrawnClipBendsThroughTheMeshTheWarmUpSolved)
{
    EXPECT_EQ(warm(), 2);
    // Drawing the holder bends each skinned clip's content through the cached mesh itself, the
    // one its solution is stored for.
    std::map<quint64, std::set<const SkinMesh*>> seen;
    SkinServiceOverride drawing = service;
    drawing.deformMeshPoint = [&seen](const QPointF& p, const std::vector<SkinBonePose>&,
                                      std::uint64_t key, const SkinMesh* mesh) {
        seen[key].insert(mesh);
        return p;
    };
    {
        ScopedSkinServiceOverride installed(drawing);
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Figure shown = holder;
        viewer.drawFigure(painter, shown, false, false, false, false, -1);
    }
    for (int segmentId : {1, 2}) {
        const quint64 key = (quint64(quint32(holder.id)) << 32) | quint32(segmentId);
        ASSERT_EQ(seen[key].size(), 1u) << segmentId;
        EXPECT_EQ(*seen[key].begin(), cachedMesh(segmentId)) << segmentId;
        EXPECT_TRUE(solved(segmentId));
    }
}

// A picture of the clip whose index is worked out per frame: with no pose setting one, the drawn
// frame chooses it, 40 wide at frame 0 and 20 wide at frame 1. The skinned clip's mesh is traced
// around the picture the frame shows.
TEST_F(ClipSkinWarmUp, TheMeshFollowsThePictureTheClipShowsAtEachFrame)
{
    ImageGroup pictures;
    pictures.GroupId = 63;
    for (int i = 0; i < 2; ++i) {
        QImage art(i == 0 ? 40 : 20, 100, QImage::Format_ARGB32);
        art.fill(Qt::red);
        Image picture;
        picture.ImageId = 64 + i;
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        pictures.ImageIds.push_back(64 + i);
    }
    d.imageGroups.push_back(pictures);
    Figure posed;
    posed.id = 80;
    posed.location = QPointF(0.0, -50.0);
    Segment bone = geomtest::bone(1, -1, {0.0, 100.0});
    bone.imageGroupId = 63;
    bone.imageIndex = -1;
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    posed.addSegment(bone);
    d.groups[0].layers[0].frames[0].figures = {posed};

    SkinServiceOverride drawing = service;
    drawing.traceAlphaOutline = [](const std::vector<std::uint8_t>&, int w, int h,
                                   ClipSkinContourList& outlines) {
        outlines = {{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}};
        return true;
    };
    for (const auto& [frame, width] : {std::pair{0, 40.0}, std::pair{1, 20.0}}) {
        SCOPED_TRACE(frame);
        viewer.currentDrawFrame = frame;
        mesher = ClipSkinRecordingMesher();
        ScopedSkinServiceOverride installed(drawing);
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Figure shown = holder;
        viewer.drawFigure(painter, shown, false, false, false, false, -1);
        ASSERT_EQ(mesher.contours.size(), 1u);
        EXPECT_NEAR(clipSkinBounds(mesher.contours[0]).width(), width, 1e-6);
    }
    d.images.clear();
    d.imageGroups.clear();
}

TEST_F(ClipSkinWarmUp, AFrameIsSolvedInOneBatchBeforeAnythingIsDrawn)
{
    // The events in order: 's' for a solve (worker threads, one batch), 'd' for a point bent
    // while drawing.
    std::mutex lock;
    std::string events;
    SkinServiceOverride drawing = service;
    const auto solve = service.solveMesh;
    drawing.solveMesh = [&](const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                            std::vector<QPointF>& out) {
        solve(poses, mesh, out);
        const std::lock_guard<std::mutex> guard(lock);
        events += 's';
    };
    drawing.deformMeshPoint = [&](const QPointF& p, const std::vector<SkinBonePose>&, std::uint64_t,
                                  const SkinMesh*) {
        const std::lock_guard<std::mutex> guard(lock);
        if (events.empty() || events.back() != 'd')
            events += 'd';
        return p;
    };
    ScopedSkinServiceOverride installed(drawing);
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    viewer.drawFrame(0, painter, false, -1);
    EXPECT_EQ(events, "ssd");
}

TEST_F(ClipSkinWarmUp, AMirroredClipIsSolvedAboutItsHostNotItsFirstBone)
{
    // Segment 2 is mirrored across. Its host runs down the line x = 0 of the art square and a
    // bone beside it down x = 30; both are carried 50 down, unbent. Mirrored across the host, a
    // mesh vertex (x, y) lands at (-x, y + 50); across the bone it would land at (60 - x, y + 50).
    SkinServiceOverride rigged = service;
    rigged.solveMesh = nullptr; // the skin's own solvers
    rigged.buildPoses = [](const Figure&, const Segment& s, const SkinArtSpace&,
                           std::vector<SkinBonePose>& poses) {
        const auto pose = [](int id, QPointF restStart, QPointF restEnd, bool host) {
            SkinBonePose p;
            p.segmentId = id;
            p.isHost = host;
            p.restStart = restStart;
            p.restEnd = restEnd;
            p.liveStart = restStart + QPointF(0.0, 50.0);
            p.liveEnd = restEnd + QPointF(0.0, 50.0);
            skinFinalizePose(p);
            return p;
        };
        poses = {pose(40 + s.id, {30.0, -50.0}, {30.0, 0.0}, false),
                 pose(s.id, {0.0, -50.0}, {0.0, 50.0}, true)};
        return true;
    };
    service = rigged;
    warm();
    const SkinMesh* mesh = cachedMesh(2);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->vertices.empty());
    const Segment& s = holder.segments[std::size_t(holder.getSegmentPosition(2))];
    ASSERT_TRUE(s.flippedH);
    std::vector<SkinBonePose> poses;
    SkinArtSpace space;
    {
        ScopedSkinServiceOverride installed(service);
        ASSERT_TRUE(skinBuildPoses(holder, s, space, Utilities::instance(), poses));
    }
    const quint64 key = (quint64(quint32(holder.id)) << 32) | quint32(2);
    std::vector<QPointF> solution;
    ASSERT_TRUE(skinCopyMeshSolution(
        key, skinRestSignature(poses, true, false) ^ skinLiveSignature(poses),
        skinRigiditySignature(s.rigidity), true, false, mesh, mesh->stamp, solution));
    ASSERT_EQ(solution.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const QPointF v = mesh->vertices[i];
        EXPECT_NEAR(solution[i].x(), -v.x(), 1e-6) << i;
        EXPECT_NEAR(solution[i].y(), v.y() + 50.0, 1e-6) << i;
    }
}

TEST_F(ClipSkinWarmUp, NothingIsQueuedWithoutARigOrWhileDrawingClipContent)
{
    SkinServiceOverride noRig = service;
    noRig.buildPoses = nullptr; // the placeholder: no segment has a usable rig
    solves = 0;
    {
        ScopedSkinServiceOverride installed(noRig);
        viewer.warmSkinnedFigures({{0, {holder}}});
    }
    EXPECT_EQ(solves.load(), 0);

    viewer.inGroupContent = true;
    EXPECT_EQ(warm(), 0);
    viewer.inGroupContent = false;

    // While the bind tool places bones on segment 1, only segment 2 is solved.
    const int tool = d.currentTool;
    d.currentTool = 20;
    d.skinHostFigureId = holder.id;
    d.skinHostSegmentId = 1;
    EXPECT_EQ(warm(), 1);
    d.currentTool = tool;
    d.skinHostFigureId = -1;
    d.skinHostSegmentId = -1;
    EXPECT_EQ(warm(), 1);
    EXPECT_EQ(warm(), 0);
}

// A skinned clip solved before whose binding moved since needs a new solver set-up: the canvas
// hands that solve to a worker and draws the clip's last solution meanwhile; once the worker is
// back the canvas shows its answer, the one a solve on the spot gives. A thumbnail does
// not wait for workers: it solves on the spot. The real mesher and solver answer throughout.
TEST(ClipSkinBackgroundSolve, ANewSetUpIsSolvedOnAWorkerWhileTheLastSolutionShows)
{
    Utilities::instance().resetState();
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    d.layers.assign(1, Layer());
    d.groups.clear();
    // The clip shows a filled 30 x 30 square of local ink in its 100 x 100 art square.
    Group clip;
    clip.id = 61;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(
        clipSkinInkFigure(62, 40.0, {clipSkinSquareStroke({5, 5}, 30, true)}, true));
    d.groups.push_back(clip);
    // Host 1 runs down 200 units and shows the clip, with skin bone 2 over the art's upper half
    // and bone 3 over its lower half, turned a quarter to the right.
    Figure holder;
    holder.id = 961;
    Segment host = geomtest::bone(1, -1, {0.0, 200.0});
    host.segGroupId = 61;
    host.meshEdge = 8.0;
    SkinBone upper;
    upper.id = 2;
    upper.start = QPointF(0.5, 0.0);
    upper.end = QPointF(0.5, 0.5);
    SkinBone lower;
    lower.id = 3;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    host.skinBones = {upper, lower};
    holder.addSegment(host);
    holder.addSegment(geomtest::bone(2, -1, {0.0, 100.0}));
    holder.addSegment(geomtest::bone(3, 2, {100.0, 0.0}));
    d.layers[0].frames[0].figures.push_back(holder);
    viewer.currentDrawFrame = 0;
    viewer.currentDrawLayer = 0;
    SkinPlasticSetupCache::instance().clearForTests();

    const quint64 key = (quint64(quint32(holder.id)) << 32) | quint32(1);
    Frame content;
    int clipFrame = 0;
    ASSERT_TRUE(d.resolveClipInstanceDisplay(0, 0, 0, holder.id, 1, 61, content, clipFrame, -1));
    SkinArtSpace space;
    space.mode = 1;
    space.side = 100.0;
    // The solution the canvas holds for the segment as it is now, if any.
    const auto held = [&](std::vector<QPointF>& out) {
        const Segment& s = holder.segments[0];
        const SkinMesh* mesh = getOrBuildSegmentSkinMesh(viewer, &d, content, key, 100.0, 8.0);
        std::vector<SkinBonePose> poses;
        if (!mesh || !skinBuildPoses(holder, s, space, Utilities::instance(), poses))
            return false;
        return skinCopyMeshSolution(
            key, skinRestSignature(poses, false, false) ^ skinLiveSignature(poses),
            skinRigiditySignature(s.rigidity), false, false, mesh, mesh->stamp, out);
    };
    // Where the canvas draws a mesh vertex of the clip, bent as its drawing bends every point.
    quint64 serial = 7000;
    const auto drawnVertex = [&](std::size_t i) {
        const Segment& s = holder.segments[0];
        const SkinMesh* mesh = getOrBuildSegmentSkinMesh(viewer, &d, content, key, 100.0, 8.0);
        std::vector<SkinBonePose> poses;
        if (!mesh || i >= mesh->vertices.size() ||
            !skinBuildPoses(holder, s, space, Utilities::instance(), poses))
            return QPointF(-1e9, -1e9);
        return skinDeformMeshPoint(mesh->vertices[i], poses, &poses.back(), false, false,
                                   s.rigidity.empty() ? nullptr : &s.rigidity, &space, false, key,
                                   mesh, ++serial);
    };
    // The joint between the two bones bound elsewhere along the host.
    const auto bindJointAt = [&](double v) {
        holder.segments[0].skinBones[0].end = QPointF(0.5, v);
        holder.segments[0].skinBones[1].start = QPointF(0.5, v);
    };

    const SkinImageMeshCounters before = skinImageMeshCounters();
    viewer.warmSkinnedFigures({{0, {holder}}});
    ASSERT_EQ(skinImageMeshCounters().clipSolves, before.clipSolves + 1)
        << "nothing to show yet: solved here";
    std::vector<QPointF> first;
    ASSERT_TRUE(held(first));

    // The joint bound higher up: the canvas paints without solving, the last solution shown.
    bindJointAt(0.25);
    viewer.warmSkinnedFigures({{0, {holder}}});
    EXPECT_EQ(skinImageMeshCounters().clipSolves, before.clipSolves + 1) << "not solved here";
    std::vector<QPointF> shown;
    ASSERT_TRUE(held(shown));
    EXPECT_EQ(shown, first) << "the last solution stands in";
    for (std::size_t i = 0; i < first.size(); i += 7)
        EXPECT_EQ(drawnVertex(i), first[i]) << i;
    // Another paint of the same state starts nothing more.
    viewer.warmSkinnedFigures({{0, {holder}}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return skinImageMeshCounters().backgroundSolves == before.backgroundSolves + 1; },
        10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(skinImageMeshCounters().backgroundSolves, before.backgroundSolves + 1);
    EXPECT_EQ(skinImageMeshCounters().clipSolves, before.clipSolves + 2);

    // The worker's answer is the one a solve on the spot gives, and the canvas shows it.
    const SkinMesh* mesh = getOrBuildSegmentSkinMesh(viewer, &d, content, key, 100.0, 8.0);
    ASSERT_NE(mesh, nullptr);
    std::vector<SkinBonePose> poses;
    ASSERT_TRUE(skinBuildPoses(holder, holder.segments[0], space, Utilities::instance(), poses));
    std::vector<QPointF> expected;
    skinSolveMesh(poses, *mesh, poses.back().isHost ? &poses.back() : nullptr, false, false,
                  expected, nullptr, &space, key);
    std::vector<QPointF> solved;
    ASSERT_TRUE(held(solved));
    ASSERT_EQ(solved.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(solved[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(solved[i].y(), expected[i].y(), 1e-9) << i;
    }
    EXPECT_NE(solved, first);
    const int clipSolves = skinImageMeshCounters().clipSolves;
    viewer.warmSkinnedFigures({{0, {holder}}});
    EXPECT_EQ(skinImageMeshCounters().clipSolves, clipSolves) << "nothing more to solve";
    for (std::size_t i = 0; i < solved.size(); i += 7)
        EXPECT_EQ(drawnVertex(i), solved[i]) << "the new solution shows: " << i;

    // Bound lower down, for a thumbnail: solved on the spot.
    bindJointAt(0.75);
    viewer.renderingThumbnail = true;
    viewer.warmSkinnedFigures({{0, {holder}}});
    viewer.renderingThumbnail = false;
    EXPECT_EQ(skinImageMeshCounters().clipSolves, clipSolves + 1);
    std::vector<QPointF> thumbnail;
    EXPECT_TRUE(held(thumbnail));
    EXPECT_NE(thumbnail, solved);

    d.layers.assign(1, Layer());
    d.groups.clear();
    d.setViewer(nullptr);
}

// The picture a segment of clip content shows to the skin mesh: its image index clamped to the
// group's list (7 of three is the third, -2 the first); none without a group or for a group
// that is gone.
TEST_F(ClipSkinContours, TheMeshPictureIsTheSegmentsPictureClampedToItsGroup)
{
    const QColor colours[3] = {QColor(20, 20, 220), QColor(20, 200, 20), QColor(230, 210, 20)};
    ImageGroup pictures;
    pictures.GroupId = 6;
    for (int i = 0; i < 3; ++i) {
        QImage art(4, 4, QImage::Format_ARGB32_Premultiplied);
        art.fill(colours[i]);
        Image picture;
        picture.ImageId = 40 + i;
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        pictures.ImageIds.push_back(40 + i);
    }
    d.imageGroups.push_back(pictures);
    Figure figure;
    figure.id = 3;
    Segment segment;
    segment.imageGroupId = 6;
    const struct
    {
        int index;
        QColor colour;
    } cases[] = {{0, colours[0]}, {1, colours[1]}, {7, colours[2]}, {-2, colours[0]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        segment.imageIndex = c.index;
        const QPixmap shown = viewer.clipMeshImage(&d, figure, segment);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.toImage().pixelColor(1, 1), c.colour);
    }
    segment.imageGroupId = -1;
    EXPECT_TRUE(viewer.clipMeshImage(&d, figure, segment).isNull());
    segment.imageGroupId = 9;
    EXPECT_TRUE(viewer.clipMeshImage(&d, figure, segment).isNull());
    EXPECT_TRUE(viewer.clipMeshImage(nullptr, figure, segment).isNull());
}
