// Meshes thinned for ink drawn small on screen: which tolerance a view scale gets, how a sample
// chain is thinned, how caps and corners take fewer steps, and that a thinned stroke mesh keeps
// within the tolerance of the curve it draws (measured against the curve itself, sampled densely
// here, and against the full mesh).
#include "drawing/stroke_mesh_detail.h"

#include "brushes/stroke_wobble.h"
#include "drawing/drawing_stroke_meshes.h"
#include "drawing/stroke_ribbon_mesh.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <QTransform>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace drawingtest;

std::size_t detailTriangles(const DrawingStrokeMesh& m)
{
    return m.indices.size() / 3;
}

QPointF bezierPoint(const ThickCubic& c, double t)
{
    const double u = 1.0 - t;
    return u * u * u * c.p0 + 3.0 * u * u * t * c.cp1 + 3.0 * u * t * t * c.cp2 + t * t * t * c.p3;
}

// The curve of a stroke as a dense polyline: 400 Bernstein points per cubic.
std::vector<QPointF> denseCurve(const DrawingStroke& stroke)
{
    std::vector<QPointF> points;
    for (const ThickCubic& c : stroke.curves)
        for (int k = 0; k <= 400; ++k)
            points.push_back(bezierPoint(c, k / 400.0));
    return points;
}

double distanceToPolyline(QPointF p, const std::vector<QPointF>& line)
{
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF d = line[i + 1] - a;
        const double len2 = d.x() * d.x() + d.y() * d.y();
        double u = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        best = std::min(best, dist(p, a + u * d));
    }
    return best;
}

// A wiggly stroke of small cubics, each about 5 units long (at a quarter zoom, little more than
// a pixel), between two straight lead cubics 6 long: their ends point along the curve, so the
// ribbon's turning of short end pieces along a longer chord plays no part.
DrawingStroke smallWigglyStroke(double thickness)
{
    DrawingStroke s;
    s.curves.push_back(lineSpan({-6.0, 0.0}, {0.0, 0.0}));
    QPointF at(0.0, 0.0);
    for (int i = 0; i < 6; ++i) {
        ThickCubic c;
        const double bend = i % 2 == 0 ? 2.0 : -2.0;
        c.p0 = at;
        c.cp1 = at + QPointF(1.5, bend);
        c.cp2 = at + QPointF(3.5, bend);
        c.p3 = at + QPointF(5.0, 0.5);
        at = c.p3;
        s.curves.push_back(c);
    }
    s.curves.push_back(lineSpan(at, at + QPointF(6.0, 0.0)));
    s.thickness = thickness;
    s.hasThickness = true;
    s.id = QStringLiteral("wiggle");
    return s;
}

DrawingStrokeMesh strokeMesh(const Figure& figure, const DrawingStroke& stroke, double tolerance,
                             const StrokeWobbleParams* wobble = nullptr, bool silhouette = false)
{
    return buildDrawingStrokeMeshForStroke(figure, stroke, figure.drawingStrokeSmoothing, wobble,
                                           &figure.segments[0], DrawingInkSampleOptions(),
                                           silhouette, tolerance);
}

} // namespace

TEST(StrokeMeshDetail, ScaleBucketsAndTheirTolerances)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The tolerance of a bucket is a quarter pixel at its largest scale 2^(bucket + 1).
    const struct
    {
        double pixelsPerUnit;
        int bucket;
        double tolerance;
    } cases[] = {
        {4.0, 0, 0.0},
        {1.0, 0, 0.0},
        {0.999, -1, 0.25},
        {2.0 / 3.0, -1, 0.25},
        {0.5, -1, 0.25},
        {0.4999, -2, 0.5},
        {0.25, -2, 0.5},
        {0.1, -4, 2.0},
        {0.0, 0, 0.0},
        {-0.5, 0, 0.0},
        {nan, 0, 0.0},
        {inf, 0, 0.0},
        {1e-9, -16, 0.25 * 32768.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        EXPECT_EQ(strokeMeshDetailBucket(c.pixelsPerUnit), c.bucket);
        EXPECT_DOUBLE_EQ(strokeMeshDetailTolerance(c.bucket), c.tolerance);
    }
    // Over every scale of a bucket the tolerance stays within a quarter pixel on screen.
    for (double s = 0.01; s < 1.0; s += 0.0037) {
        const double onScreen = strokeMeshDetailTolerance(strokeMeshDetailBucket(s)) * s;
        EXPECT_LE(onScreen, 0.25 + 1e-12) << s;
        EXPECT_GT(onScreen, 0.125 - 1e-12) << s;
    }
}

TEST(StrokeMeshDetail, LargestStretchOfAView)
{
    QTransform turned;
    turned.rotate(30.0);
    turned.scale(2.0, 2.0);
    const struct
    {
        QTransform transform;
        double stretch;
    } cases[] = {
        {QTransform(), 1.0},
        {QTransform::fromScale(0.25, 0.25), 0.25},
        {turned, 2.0},
        {QTransform::fromScale(3.0, 0.5), 3.0},
        {QTransform::fromScale(-0.5, 0.5), 0.5},                                  // mirrored
        {QTransform(1.0, 0.0, 1.0, 1.0, 0.0, 0.0), (1.0 + std::sqrt(5.0)) / 2.0}, // sheared
        {QTransform::fromTranslate(300.0, -40.0), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(strokeMeshDetailLargestStretch(c.transform), c.stretch, 1e-9);
}

TEST(StrokeMeshDetail, ThinningAChain)
{
    const DrawingStrokeSampleChain straight = {
        {{0, 0}, 2}, {{1, 0}, 2}, {{2, 0}, 2}, {{3, 0}, 2}, {{4, 0}, 2}};
    // Widths growing evenly: a straight, linearly widening piece reproduces every sample.
    const DrawingStrokeSampleChain widening = {
        {{0, 0}, 2}, {{1, 0}, 3}, {{2, 0}, 4}, {{3, 0}, 5}, {{4, 0}, 6}};
    // A bump in width in the middle: half width 3 where the ends make 1.
    const DrawingStrokeSampleChain bulging = {
        {{0, 0}, 2}, {{1, 0}, 2}, {{2, 0}, 6}, {{3, 0}, 2}, {{4, 0}, 2}};
    // A tent: (2, 0.3) lies 0.3 off the chord from (0, 0) to (4, 0).
    const DrawingStrokeSampleChain tent = {
        {{0, 0}, 2}, {{1, 0.15}, 2}, {{2, 0.3}, 2}, {{3, 0.15}, 2}, {{4, 0}, 2}};
    const struct
    {
        const char* name;
        DrawingStrokeSampleChain chain;
        double tolerance;
        std::vector<std::size_t> kept;
    } cases[] = {
        {"straight", straight, 0.25, {0, 4}},
        {"widening", widening, 0.25, {0, 4}},
        {"bulging", bulging, 0.25, {0, 1, 2, 3, 4}},
        {"bulging, loosely", bulging, 2.5, {0, 4}},
        {"tent within", tent, 0.35, {0, 4}},
        {"tent beyond", tent, 0.25, {0, 2, 4}},
        {"no tolerance", tent, 0.0, {0, 1, 2, 3, 4}},
        {"two samples", {{{0, 0}, 2}, {{5, 5}, 2}}, 10.0, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> kept;
        const DrawingStrokeSampleChain out =
            simplifyDrawingSampleChain(c.chain, c.tolerance, &kept);
        EXPECT_EQ(kept, c.kept);
        ASSERT_EQ(out.size(), c.kept.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].point, c.chain[c.kept[i]].point);
            EXPECT_EQ(out[i].width, c.chain[c.kept[i]].width);
        }
    }
}

TEST(StrokeMeshDetail, CapsTakeFewerStepsWithinTheTolerance)
{
    // Steps s: the fewest (at least 2, at most 18) with r (1 - cos(pi / 2s)) <= tolerance.
    const struct
    {
        double radius;
        double tolerance;
        int steps;
    } cases[] = {
        {1.0, 0.0, 18},    // full: 18 steps of 10 degrees
        {1.0, 0.25, 3},    // 1 - cos 45° = 0.293 too much, 1 - cos 30° = 0.134
        {5.0, 0.25, 5},    // cos 22.5° = 0.924 too little, cos 18° = 0.951
        {1.0, 1.0, 2},     // never fewer than 2
        {0.2, 0.5, 2},     // smaller than the tolerance
        {100.0, 0.01, 18}, // would need more than 18: kept at 18
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.tolerance);
        DrawingStrokeMesh mesh;
        const QPointF centre(3.0, 4.0);
        appendRoundCapFan(centre, centre + QPointF(0.0, -c.radius), mesh, c.tolerance);
        EXPECT_EQ(int(detailTriangles(mesh)), c.steps);
        // The centre, the edge point, then the arc: every arc point on the circle, the last one
        // opposite the edge point, so the half disc stays whole.
        ASSERT_EQ(mesh.vertices.size() / 2, std::size_t(c.steps) + 2);
        for (std::size_t i = 1; i < mesh.vertices.size() / 2; ++i)
            EXPECT_NEAR(dist(meshVertex(mesh, i), centre), c.radius, 1e-5);
        EXPECT_NEAR(
            dist(meshVertex(mesh, mesh.vertices.size() / 2 - 1), centre + QPointF(0.0, c.radius)),
            0.0, 1e-5);
    }
}

TEST(StrokeMeshDetail, RoundCornersTakeFewerStepsWithinTheTolerance)
{
    // A right angle with half width 5: 2 bodies of 4 triangles, a corner of one inner triangle
    // and its round steps, two caps. Full: 9 corner steps (ceil((pi/2) / 0.18)) and 18 per cap.
    // At tolerance 0.25 a step may turn 2 acos(1 - 0.25/5) = 0.635 rad: 3 corner steps, and the
    // caps take 5 (see the cap table).
    const std::vector<StrokeGeometry::StrokeSample> corner = {
        {{0, 0}, 10}, {{40, 0}, 10}, {{40, 40}, 10}};
    const struct
    {
        double tolerance;
        std::size_t triangles;
    } cases[] = {{0.0, 8 + 1 + 9 + 36}, {0.25, 8 + 1 + 3 + 10}};
    for (const auto& c : cases) {
        DrawingStrokeMesh mesh;
        appendStrokeRibbonMesh(corner, mesh, nullptr, false, 0, c.tolerance);
        expectValidIndices(mesh);
        EXPECT_EQ(detailTriangles(mesh), c.triangles) << c.tolerance;
        // The outer corner still reaches out to the half width round the corner sample.
        EXPECT_TRUE(meshCovers(mesh, QPointF(40 + 3.3, -3.3)));
        EXPECT_FALSE(meshCovers(mesh, QPointF(40 + 3.7, -3.7)));
    }
}

// The mesh of a small stroke thinned to a tolerance has far fewer triangles and still covers
// what lies deeper than the tolerance inside the ink, and nothing further than the tolerance
// outside it; the ink is the set of points within half the width of the curve.
TEST(StrokeMeshDetail, ThinMeshOfASmallStrokeStaysWithinTheToleranceOfTheCurve)
{
    const DrawingStroke stroke = smallWigglyStroke(3.0);
    Figure figure = inkSegmentFigure(1, 3.0, {stroke});
    const DrawingStrokeMesh full = strokeMesh(figure, stroke, 0.0);
    const double halfWidth = 1.5;
    // The distance of every grid point from the curve, worked out once.
    const std::vector<QPointF> curve = denseCurve(stroke);
    std::vector<std::pair<QPointF, double>> grid;
    for (double y = -4.5; y <= 7.0; y += 0.08)
        for (double x = -9.0; x <= 39.0; x += 0.08)
            grid.push_back({QPointF(x, y), distanceToPolyline(QPointF(x, y), curve)});
    // The samples of the full mesh lie on the curve; between them its pieces cut the curve's
    // bends by a few thousandths of a unit.
    const double slack = 0.01;
    for (const double tolerance : {0.25, 0.5, 1.0}) {
        SCOPED_TRACE(tolerance);
        const DrawingStrokeMesh thin = strokeMesh(figure, stroke, tolerance);
        expectValidIndices(thin);
        EXPECT_LT(detailTriangles(thin) * 3, detailTriangles(full));
        int inside = 0, outside = 0;
        for (const auto& [p, d] : grid) {
            if (d <= halfWidth - tolerance - slack) {
                ++inside;
                ASSERT_TRUE(meshCovers(thin, p)) << p.x() << ", " << p.y();
            } else if (d >= halfWidth + tolerance + slack) {
                ++outside;
                ASSERT_FALSE(meshCovers(thin, p)) << p.x() << ", " << p.y();
            }
        }
        EXPECT_GT(inside, 1000);
        EXPECT_GT(outside, 10000);
    }
}

TEST(StrokeMeshDetail, WithoutAToleranceTheMeshIsTheFullOne)
{
    const DrawingStroke stroke = smallWigglyStroke(3.0);
    Figure figure = inkSegmentFigure(1, 3.0, {stroke});
    StrokeWobbleParams wobble;
    wobble.amount = 0.8;
    wobble.seed = 5;
    for (const StrokeWobbleParams* w : {static_cast<const StrokeWobbleParams*>(nullptr),
                                        static_cast<const StrokeWobbleParams*>(&wobble)}) {
        for (const bool silhouette : {false, true}) {
            const DrawingStrokeMesh a = strokeMesh(figure, stroke, 0.0, w, silhouette);
            const DrawingStrokeMesh b = buildDrawingStrokeMeshForStroke(
                figure, stroke, figure.drawingStrokeSmoothing, w, &figure.segments[0],
                DrawingInkSampleOptions(), silhouette);
            EXPECT_EQ(a.vertices, b.vertices);
            EXPECT_EQ(a.indices, b.indices);
        }
    }
}

// Wobbled and translucent (silhouette) ink, thinned: wherever the thin mesh and the full mesh
// disagree, the full mesh's edge is within the tolerance.
TEST(StrokeMeshDetail, ThinWobbledAndSilhouetteMeshesStayNearTheFullOnes)
{
    DrawingStroke stroke = smallWigglyStroke(3.0);
    Figure figure = inkSegmentFigure(1, 3.0, {stroke});
    StrokeWobbleParams wobble;
    wobble.amount = 0.8;
    wobble.seed = 5;
    const double tolerance = 0.5;
    const double step = 0.05;
    for (const bool wobbled : {true, false}) {
        for (const bool silhouette : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "wobble " << wobbled << " silhouette " << silhouette);
            const StrokeWobbleParams* w = wobbled ? &wobble : nullptr;
            const DrawingStrokeMesh full = strokeMesh(figure, stroke, 0.0, w, silhouette);
            const DrawingStrokeMesh thin = strokeMesh(figure, stroke, tolerance, w, silhouette);
            expectValidIndices(thin);
            EXPECT_LT(detailTriangles(thin), detailTriangles(full));
            const int cols = int(50.0 / step), rows = int(11.0 / step);
            std::vector<char> f(std::size_t(cols * rows)), t(f.size());
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const QPointF p(-9.0 + c * step, -3.5 + r * step);
                    f[std::size_t(r * cols + c)] = meshCovers(full, p);
                    t[std::size_t(r * cols + c)] = meshCovers(thin, p);
                }
            // A disagreeing point needs a point of the other full-mesh value within the
            // tolerance (plus one grid step).
            const int reach = int(std::ceil((tolerance + step) / step));
            int disagreeing = 0;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const std::size_t i = std::size_t(r * cols + c);
                    if (f[i] == t[i])
                        continue;
                    ++disagreeing;
                    bool nearEdge = false;
                    for (int dr = -reach; dr <= reach && !nearEdge; ++dr)
                        for (int dc = -reach; dc <= reach && !nearEdge; ++dc) {
                            const int rr = r + dr, cc = c + dc;
                            if (rr < 0 || cc < 0 || rr >= rows || cc >= cols ||
                                std::hypot(dr, dc) * step > tolerance + step)
                                continue;
                            nearEdge = f[std::size_t(rr * cols + cc)] != f[i];
                        }
                    ASSERT_TRUE(nearEdge) << c << ", " << r;
                }
            EXPECT_GT(disagreeing, 0); // the thinning did change something
        }
    }
}
