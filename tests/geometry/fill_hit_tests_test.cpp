// Fill rings in the scene for hit tests, point containment, path signatures and moving meshes
// through an ink placement.
#include "geometry/fill_hit_tests.h"

#include "brushes/stroke_wobble.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include <QPainterPath>

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

using namespace drawingtest;

// Joins each corner of the square to the next; the modulo leads the last span back to the first
// corner, so four points give four spans and the outline closes geometrically as well as by its
// flag.
DrawingStroke filledSquareStroke(double x, double y, double s)
{
    const std::vector<QPointF> pts = squareRing(x, y, s);
    DrawingStroke stroke;
    for (std::size_t i = 0; i < pts.size(); ++i)
        stroke.curves.push_back(lineSpan(pts[i], pts[(i + 1) % pts.size()]));
    stroke.filled = true;
    stroke.closed = true;
    return stroke;
}

} // namespace

TEST(FillHitTests, ContainmentUsesTheNonZeroRule)
{
    EXPECT_FALSE(fillRingsContainScenePoint({}, {0, 0}));
    // The two rings cross at (5, 5), yet neither encloses any area with only two points, so the
    // crossing does not count as inside.
    EXPECT_FALSE(fillRingsContainScenePoint({{{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}}, {5, 5}));

    const auto outer = squareRing(0, 0, 30);
    struct Case
    {
        const char* name;
        std::vector<std::vector<QPointF>> rings;
        QPointF point;
        bool inside;
    };
    // Winding numbers decide the cases: a counter-wound inner ring gives 1 - 1 = 0, which is
    // outside, while a same-wound one gives 1 + 1 = 2, which is inside. An even-odd rule would
    // call the latter outside, so that case tells the two rules apart.
    const std::vector<Case> cases = {
        {"inside the outer ring", {outer}, {5, 5}, true},
        {"outside", {outer}, {35, 5}, false},
        {"in a counter-wound hole", {outer, squareRing(10, 10, 10, true)}, {15, 15}, false},
        {"beside a counter-wound hole", {outer, squareRing(10, 10, 10, true)}, {5, 15}, true},
        {"in a same-wound inner ring", {outer, squareRing(10, 10, 10)}, {15, 15}, true},
        {"two-point rings are ignored", {outer, {{15, 15}, {16, 16}}}, {15, 15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fillRingsContainScenePoint(c.rings, c.point), c.inside);
    }
}

TEST(FillHitTests, WorldRingsCarryTheFillWobble)
{
    Figure figure;
    Segment segment;
    segment.drawingStrokes = {filledSquareStroke(0, 0, 200)};
    const DrawingStroke& stroke = segment.drawingStrokes[0];
    StrokeWobbleParams wobble;
    wobble.amount = 6;
    wobble.seed = 9;

    // With no wobble and no local ink, the scene rings must equal the rest rings built with the
    // figure's thickness. This result is also the baseline for the wobbled one.
    const auto plain =
        worldFillRingsForStrokeHit(figure, segment, stroke, 35, nullptr, &Utilities::instance());
    EXPECT_EQ(plain, restFillRingsFromDrawingStroke(stroke, figure.thickness));
    const auto wobbled =
        worldFillRingsForStrokeHit(figure, segment, stroke, 35, &wobble, &Utilities::instance());
    ASSERT_EQ(wobbled.size(), 1u);
    // Wobble moves points but neither adds nor removes them; one ring of unchanged size is what
    // makes the comparison below meaningful.
    ASSERT_EQ(wobbled[0].size(), plain[0].size());
    EXPECT_NE(wobbled, plain);
    // The fill wobbles with its own seed (the stroke's plus 1337), ring by ring.
    std::vector<QPointF> expected = plain[0];
    applyWobbleToClosedPointRing(expected, strokeWobbleParamsForFill(wobble), 0);
    EXPECT_EQ(wobbled[0], expected);

    // A stroke that is not filled has no fill rings.
    DrawingStroke open = stroke;
    // The copy stays closed and still gets a wobble, so the missing fill flag alone must empty the
    // result.
    open.filled = false;
    EXPECT_TRUE(
        worldFillRingsForStrokeHit(figure, segment, open, 35, &wobble, &Utilities::instance())
            .empty());
}

TEST(FillHitTests, PathSignatureCoversPointsNotElementKinds)
{
    // Both paths hold the points (0, 0), (10, 0) and (10, 10); only the kind of the third element
    // differs, a line in one and a move in the other. Code that keys on this signature therefore
    // cannot tell such paths apart.
    QPainterPath lines;
    lines.moveTo(0, 0);
    lines.lineTo(10, 0);
    lines.lineTo(10, 10);
    QPainterPath moves;
    moves.moveTo(0, 0);
    moves.lineTo(10, 0);
    moves.moveTo(10, 10);
    EXPECT_EQ(fillPathGeometrySignature(lines), fillPathGeometrySignature(moves));

    // A fourth point changes the element count as well as the data, while the shifted path below
    // keeps the count at 3 and alters a single y from 10 to 11.
    QPainterPath longer = lines;
    longer.lineTo(0, 10);
    EXPECT_NE(fillPathGeometrySignature(lines), fillPathGeometrySignature(longer));
    QPainterPath shifted;
    shifted.moveTo(0, 0);
    shifted.lineTo(10, 0);
    shifted.lineTo(10, 11);
    EXPECT_NE(fillPathGeometrySignature(lines), fillPathGeometrySignature(shifted));

    // One element at (1, 2): the count, then x and y, folded with the FNV-1a 64-bit constants.
    const std::uint64_t basis = 0xcbf29ce484222325ULL;
    const std::uint64_t prime = 0x100000001b3ULL;
    // Each step xors in a whole 64-bit word and then multiplies, wrapping modulo 2^64. Coordinates
    // enter as the bit patterns of doubles, so changing the order of the steps or the coordinate
    // type changes every signature.
    std::uint64_t h = (1 ^ basis) * prime;
    h = ((h ^ std::bit_cast<std::uint64_t>(1.0)) * prime ^ std::bit_cast<std::uint64_t>(2.0)) *
        prime;
    QPainterPath dot;
    dot.moveTo(1, 2);
    EXPECT_EQ(fillPathGeometrySignature(dot), h);
    // An empty path still folds in its count of 0, and xor with 0 leaves the basis as it is, so
    // the result is basis * prime and not the bare basis.
    EXPECT_EQ(fillPathGeometrySignature(QPainterPath()), basis * prime);
}

TEST(FillHitTests, MeshesMoveThroughAnActivePlacementOnly)
{
    DrawingStrokeMesh mesh;
    // Vertices are flat x, y pairs, here (50, 0), (100, 0) and (0.1, -0.0). The last pair would
    // reveal needless arithmetic, which can round 0.1f or lose the sign of zero.
    mesh.vertices = {50, 0, 100, 0, 0.1f, -0.0f};
    mesh.indices = {0, 1, 2};
    const DrawingStrokeMesh before = mesh;

    transformDrawingStrokeMeshToGroupLocal(mesh, DrawingInkPlacement());
    ASSERT_EQ(mesh.vertices.size(), before.vertices.size());
    // Bytes are compared because == treats 0.0 and -0.0 as equal. The size check before it keeps
    // the comparison within both buffers.
    EXPECT_EQ(std::memcmp(mesh.vertices.data(), before.vertices.data(),
                          before.vertices.size() * sizeof(float)),
              0);

    // The rest spine (0,0)–(100,0) placed on (0,0)–(0,200): points on the spine land on the
    // placed spine at twice their distance.
    DrawingInkPlacement placement;
    placement.active = true;
    placement.sourceTip = {100, 0};
    placement.targetTip = {0, 200};
    placement.uniformScale = 2;
    // Both spines start at the origin, so the placement is a quarter turn with a scale of 2: (50,
    // 0) goes to (0, 100) and (100, 0) to (0, 200). The indices must stay, as only positions move.
    transformDrawingStrokeMeshToGroupLocal(mesh, placement);
    EXPECT_NEAR(mesh.vertices[0], 0, 1e-4);
    EXPECT_NEAR(mesh.vertices[1], 100, 1e-4);
    EXPECT_NEAR(mesh.vertices[2], 0, 1e-4);
    EXPECT_NEAR(mesh.vertices[3], 200, 1e-4);
    EXPECT_EQ(mesh.indices, before.indices);
}

// Local ink on a segment with a taper of its own is placed by the ring builder itself, not mapped
// through the placement a second time: with a taper that departs from 1 by a hair the rings lie
// where the untapered ones do, around the rest square's middle (5, 10) carried into the scene.
TEST(FillHitTests, RingsOfTaperedLocalInkArePlacedOnce)
{
    Figure figure;
    figure.location = {100, 100};
    Segment segment;
    segment.id = 1;
    // The square covers 3 to 7 across and 8 to 12 down, so its centre is (5, 10), the same as that
    // of the 10 by 20 rest bounds.
    segment.drawingStrokes = {filledSquareStroke(3, 8, 4)};
    segment.location = {50, 0};
    segment.setLengthAndAngle();
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(0, 0, 10, 20);
    segment.imageStartPoint = {0.5, 0.0};
    segment.imageEndPoint = {0.5, 1.0};
    figure.segments.push_back(segment);
    Utilities* u = &Utilities::instance();
    // The segment was copied into the figure, so from here on the figure's own element is used,
    // not the local variable.
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, figure.segments[0], u);
    ASSERT_TRUE(placement.active);
    const QPointF middle = drawingInkLocalToWorld(placement, {5, 10}, &figure.segments[0]);
    // Makes sure the placement carries the middle well away from its rest position; otherwise
    // rings that were never placed could pass the 0.5 tolerance below.
    ASSERT_GT((middle - QPointF(5, 10)).manhattanLength(), 20);

    // Changes the taper on the figure's segment itself, so each call overrides the one before; the
    // rings are returned by value and stay valid for the comparison.
    const auto ringsOf = [&](double taper) {
        Segment& s = figure.segments[0];
        s.taperStart = s.taperMiddle = s.taperEnd = taper;
        return worldFillRingsForStrokeHit(figure, s, s.drawingStrokes[0], 35, nullptr, u);
    };
    const auto plain = ringsOf(1.0);
    const auto tapered = ringsOf(1.0 + 1e-7);
    for (const auto* rings : {&plain, &tapered}) {
        ASSERT_EQ(rings->size(), 1u);
        QPointF sum;
        for (const QPointF& p : rings->front())
            sum += p;
        // The mean of the ring's points stands for its centre, which works because the square is
        // symmetric. A second pass through the placement would carry it away from the expected
        // middle.
        const QPointF centre = sum / double(rings->front().size());
        EXPECT_LT((centre - middle).manhattanLength(), 0.5) << centre.x() << ", " << centre.y();
    }
}
