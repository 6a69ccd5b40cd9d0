/*
 * Checks brush edits of stroke chains at three levels: the displacement at a single point, whole
 * dabs that move, split or drop cubics in a figure, and the width pump, which changes pressures.
 * The helpers build a figure with one segment and one stroke from a polyline, and read its chain
 * back after an edit. The width tests first find a hit on the chain and then hand it to the pump,
 * the densifier or the preview. The pump also needs a copy of the chain as its base, taken before
 * any pressure is changed. One test installs a topology lock that outlives the figure it is meant
 * for, so it has to be cleared again.
 */
#include "drawing/sculpt_strokes.h"

#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_stroke_space_map.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using drawingtest::lineSpan;

// Joins n points with n - 1 straight cubics whose joints match exactly. A closed shape must repeat
// its first point at the end, because no closing cubic is added here.
std::vector<ThickCubic> sculptPolyChain(const std::vector<QPointF>& points)
{
    std::vector<ThickCubic> chain;
    // Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned subtraction from
    // wrapping round on an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        chain.push_back(lineSpan(points[i], points[i + 1]));
    return chain;
}

// The closed flag is only stored on the stroke; the chain passed in must already return to its
// start.
Figure sculptFigure(std::vector<ThickCubic> chain, bool closed = false, double thickness = 4.0)
{
    Figure f;
    f.id = 3;
    f.thickness = thickness;
    Segment ink;
    ink.id = 1;
    DrawingStroke stroke;
    stroke.curves = std::move(chain);
    stroke.closed = closed;
    ink.drawingStrokes.push_back(stroke);
    f.segments.push_back(ink);
    return f;
}

const std::vector<ThickCubic>& sculptChainOf(const Figure& f)
{
    // This is a reference into the figure, so it shows later edits. Tests that compare with the
    // earlier state copy the chain into a vector first.
    return std::as_const(f.segments)[0].drawingStrokes[0].curves;
}

// The noise field written out independently: 32-bit hashes of the 20-unit cell.
QPointF expectedNoise(unsigned seed, QPointF p, double strength, double falloff)
{
    // Scrambles the bits of a cell number. The arithmetic is unsigned and so wraps modulo 2^32,
    // which the hash relies on.
    const auto fin = [](std::uint32_t v) {
        v ^= v >> 13;
        v *= 1274126177u;
        v ^= v >> 16;
        return v;
    };
    // The floor goes through a signed integer first, since converting a negative double straight
    // to unsigned is undefined. For x = -5 the cell is -1, which becomes 4294967295.
    const std::uint32_t cx = std::uint32_t(std::int32_t(std::floor(p.x() / 20.0)));
    const std::uint32_t cy = std::uint32_t(std::int32_t(std::floor(p.y() / 20.0)));
    const std::uint32_t seedMix = (seed * 2654435761u) ^ 2690564097u;
    const std::uint32_t cell = cx * 374761393u + cy * 668265263u;
    // Dividing by 2^32 maps the hash to [0, 1), so the angle covers one full turn without reaching
    // its end.
    const double angle = fin(cell + seedMix) / 4294967296.0 * 2.0 * M_PI;
    // The added constant gives the amplitude a hash of its own. It lies between 0.55 and 1.45
    // times the strength before the falloff.
    const double amp = fin(cell + seedMix + 2834589713u) / 4294967296.0 * 0.9 + 0.55;
    return strength * falloff * amp * QPointF(std::cos(angle), std::sin(angle));
}

TEST(SculptField, FalloffIsTheSmootherStepOfTheRemainingDistance)
{
    EXPECT_DOUBLE_EQ(sculptBrushFalloff(0.0, 10.0), 1.0);
    // With s = 1 - 5 / 10 = 0.5, the smoother step 6s^5 - 15s^4 + 10s^3 is 0.1875 - 0.9375 + 1.25
    // = 0.5.
    EXPECT_DOUBLE_EQ(sculptBrushFalloff(5.0, 10.0), 0.5);
    EXPECT_DOUBLE_EQ(sculptBrushFalloff(10.0, 10.0), 0.0);
    // A brush of radius zero has to give 0 rather than divide by the radius.
    EXPECT_DOUBLE_EQ(sculptBrushFalloff(1.0, 0.0), 0.0);
}

TEST(SculptField, ModesAtTheCentreAndAround)
{
    const QPointF c(100, 100);
    // Push and noise at the centre itself press straight up by the strength.
    EXPECT_EQ(sculptDisplacement(SculptPush, 1, c, c, 10, 3, QPointF()), QPointF(0, -3));
    EXPECT_EQ(sculptDisplacement(SculptNoise, 1, c, c, 10, 3, QPointF()), QPointF(0, -3));
    // Push points away from the centre, scaled by the falloff (0.5 halfway).
    const QPointF push = sculptDisplacement(SculptPush, 1, c + QPointF(5, 0), c, 10, 4, QPointF());
    EXPECT_NEAR(push.x(), 2.0, 1e-12);
    EXPECT_NEAR(push.y(), 0.0, 1e-12);
    // Grab follows the pointer and ignores the strength; a still pointer moves nothing.
    EXPECT_EQ(sculptDisplacement(SculptGrab, 1, c, c, 10, 4, QPointF(2, 1)), QPointF(2, 1));
    EXPECT_EQ(sculptDisplacement(SculptGrab, 1, c, c, 10, 4, QPointF()), QPointF());
    // Outside the brush nothing moves.
    EXPECT_EQ(sculptDisplacement(SculptPush, 1, c + QPointF(10, 0), c, 10, 4, QPointF()),
              QPointF());
    // This point is inside the brush (3 of 10), yet smooth mode gives it no displacement of its
    // own; smoothing shows only in the dab tests, which work on the whole chain.
    EXPECT_EQ(sculptDisplacement(SculptSmooth, 1, c + QPointF(3, 0), c, 10, 4, QPointF()),
              QPointF());
}

TEST(SculptField, NoiseIsDeterministicPerSeedAndTwentyUnitCell)
{
    const QPointF c(50, 50);
    const QPointF a(53, 47); // cell (2, 2)
    const QPointF b(57, 44); // same cell
    // Point a lies (3, -3) from the brush centre, about 4.24 away, well inside the radius of 30.
    const double fa = sculptBrushFalloff(std::hypot(3, 3), 30);
    const QPointF na = sculptDisplacement(SculptNoise, 9, a, c, 30, 5, QPointF());
    const QPointF expected = expectedNoise(9, a, 5, fa);
    EXPECT_NEAR(na.x(), expected.x(), 1e-9);
    EXPECT_NEAR(na.y(), expected.y(), 1e-9);
    EXPECT_EQ(na, sculptDisplacement(SculptNoise, 9, a, c, 30, 5, QPointF()));
    // Same cell: the same direction.
    const QPointF nb = sculptDisplacement(SculptNoise, 9, b, c, 30, 5, QPointF());
    // Only the angles are compared: b is farther from the centre than a, so its falloff and its
    // displacement are smaller.
    EXPECT_NEAR(std::atan2(na.y(), na.x()), std::atan2(nb.y(), nb.x()), 1e-12);
    // Another seed: another field.
    EXPECT_NE(na, sculptDisplacement(SculptNoise, 10, a, c, 30, 5, QPointF()));
}

TEST(SculptDab, NothingHappensWithoutStrengthOrWithAStillGrab)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {50, 0}, {100, 0}}));
    const std::vector<ThickCubic> before = sculptChainOf(f);
    // The arguments after the mode are seed, pointer movement, radius and strength. The three
    // calls each zero a different one: the movement of a grab, the strength, then the radius.
    EXPECT_FALSE(sculptDrawingStrokesInFigure(f, QPointF(50, 0), SculptGrab, 1, QPointF(), 20, 5));
    EXPECT_FALSE(sculptDrawingStrokesInFigure(f, QPointF(50, 0), SculptPush, 1, QPointF(), 20, 0));
    EXPECT_FALSE(sculptDrawingStrokesInFigure(f, QPointF(50, 0), SculptNoise, 1, QPointF(), 0, 5));
    EXPECT_EQ(sculptChainOf(f), before);
}

TEST(SculptDab, AClosedInkStrokeIsPushedWithHalfTheStrength)
{
    // Two loops with one anchor at the brush centre; no subdivision (chords too short).
    const std::vector<ThickCubic> square =
        sculptPolyChain({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}});
    Figure open = sculptFigure(square, false);
    Figure closed = sculptFigure(square, true);
    // A weak push, so that the samples of one cubic hardly see each other's moves.
    ASSERT_TRUE(
        sculptDrawingStrokesInFigure(open, QPointF(20, 0), SculptPush, 1, QPointF(), 4, 0.01));
    ASSERT_TRUE(
        sculptDrawingStrokesInFigure(closed, QPointF(20, 0), SculptPush, 1, QPointF(), 4, 0.01));
    // The first cubic ends at (20, 0), the brush centre, where the falloff is 1. The other corners
    // are at least 20 away, far beyond the radius of 4.
    const double moveOpen = drawingtest::dist(sculptChainOf(open)[0].p3, QPointF(20, 0));
    const double moveClosed = drawingtest::dist(sculptChainOf(closed)[0].p3, QPointF(20, 0));
    // The ratio below divides by this move, so a closed stroke that stayed put must stop the test
    // here.
    ASSERT_GT(moveClosed, 0.0);
    EXPECT_NEAR(moveOpen / moveClosed, 2.0, 1e-2);
}

TEST(SculptDab, AFillEdgeMovesRigidlyUnderALargeGrab)
{
    // A filled stroke without ink of its own: every control point follows the field at its own
    // place; at the centre of a brush much larger than the shape that is almost delta.
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), true, 0.0);
    // Together with the thickness of 0 this makes the stroke a pure fill edge.
    f.segments[0].drawingStrokes[0].filled = true;
    const std::vector<ThickCubic> before = sculptChainOf(f);
    ASSERT_TRUE(
        sculptDrawingStrokesInFigure(f, QPointF(5, 5), SculptGrab, 1, QPointF(1, 0), 1000, 1));
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The corners are at most 7.1 from the centre of a brush of radius 1000, so the falloff is
        // short of 1 by only a few millionths and each point moves by almost the full (1, 0).
        EXPECT_NEAR(sculptChainOf(f)[i].p0.x() - before[i].p0.x(), 1.0, 1e-3);
        EXPECT_NEAR(sculptChainOf(f)[i].cp1.x() - before[i].cp1.x(), 1.0, 1e-3);
    }
}

TEST(SculptDab, AChainOf384CubicsIsNeverSubdivided)
{
    std::vector<QPointF> points;
    // The <= gives one point more than the limit and so exactly the limit in cubics. The zigzag
    // makes each chord hypot(40, 30) = 50 long.
    for (int i = 0; i <= kSculptMaxChainCubics; ++i)
        points.push_back(QPointF(i * 40.0, (i % 2) * 30.0));
    Figure f = sculptFigure(sculptPolyChain(points));
    for (unsigned seed = 1; seed < 6; ++seed) {
        sculptDrawingStrokesInFigure(f, QPointF(200, 15), SculptNoise, seed, QPointF(), 60, 15);
        sculptDrawingStrokesInFigure(f, QPointF(400, 15), SculptPush, seed, QPointF(), 60, 15);
    }
    // The chain starts at the limit, so a single split would already show as a larger size.
    EXPECT_EQ(sculptChainOf(f).size(), std::size_t(kSculptMaxChainCubics));
}

TEST(SculptDab, PushSplitsALongBentPieceNearTheBrush)
{
    // The brush centre lies 5 beside the middle of this one cubic, so the push has a clear
    // direction there, away from the centre towards negative y.
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {200, 0}}));
    ASSERT_TRUE(sculptDrawingStrokesInFigure(f, QPointF(100, 5), SculptPush, 1, QPointF(), 60, 20));
    EXPECT_GE(sculptChainOf(f).size(), 2u);
    EXPECT_LE(sculptChainOf(f).size(), 2u); // one split per dab in push mode
}

TEST(SculptSmooth, TheEndsOfAnOpenStrokeNeverMove)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {10, 8}, {20, -8}, {30, 8}, {40, 0}}));
    for (int i = 0; i < 20; ++i)
        sculptDrawingStrokesInFigure(f, QPointF(20, 0), SculptSmooth, 1, QPointF(), 60, 10);
    // The ends are read with front and back because smoothing may drop inner anchors and so change
    // the indices. The comparison is exact, so even a tiny drift over the 20 dabs would fail.
    EXPECT_EQ(sculptChainOf(f).front().p0, QPointF(0, 0));
    EXPECT_EQ(sculptChainOf(f).back().p3, QPointF(40, 0));
}

TEST(SculptSmooth, ABrushOutOfReachLeavesTheChainExactlyAsItWas)
{
    std::vector<ThickCubic> chain = sculptPolyChain({{0, 0}, {10, 0}, {20, 0}});
    // The next cubic still starts at (10, 0). If smoothing joined the ends before checking the
    // brush's reach, the comparison below would fail.
    chain[0].p3 = QPointF(10, 0.01); // an unwelded joint stays unwelded
    Figure f = sculptFigure(chain);
    EXPECT_FALSE(
        sculptDrawingStrokesInFigure(f, QPointF(500, 500), SculptSmooth, 1, QPointF(), 20, 10));
    EXPECT_EQ(sculptChainOf(f), chain);
}

TEST(SculptSmooth, CollinearAnchorsGoTwoPerDabAndAClosedTriangleKeepsItsAnchors)
{
    Figure straight =
        sculptFigure(sculptPolyChain({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}));
    ASSERT_TRUE(
        sculptDrawingStrokesInFigure(straight, QPointF(25, 0), SculptSmooth, 1, QPointF(), 100, 5));
    // Five cubics have four inner anchors. Each removed anchor merges two cubics into one, so two
    // removals leave 3.
    EXPECT_EQ(sculptChainOf(straight).size(), 3u);
    EXPECT_EQ(sculptChainOf(straight).front().p0, QPointF(0, 0));
    EXPECT_EQ(sculptChainOf(straight).back().p3, QPointF(50, 0));

    // With a height of 1 over a base of 30 the anchors are almost collinear, which would invite
    // removal; the closed chain must still keep its three cubics through five dabs.
    Figure triangle = sculptFigure(sculptPolyChain({{0, 0}, {30, 0}, {15, 1}, {0, 0}}), true);
    for (int i = 0; i < 5; ++i)
        sculptDrawingStrokesInFigure(triangle, QPointF(15, 0), SculptSmooth, 1, QPointF(), 100, 20);
    EXPECT_EQ(sculptChainOf(triangle).size(), 3u);
}

TEST(SculptSmooth, RemovalWaitsWhileTheTopologyIsFrozen)
{
    // The lock is set without naming a figure, so it holds for later edits too until it is
    // replaced.
    setDrawingStrokeTopologyLock([] { return true; });
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    sculptDrawingStrokesInFigure(f, QPointF(15, 0), SculptSmooth, 1, QPointF(), 100, 5);
    // An empty function takes the lock away. Without this, later tests that expect anchors to be
    // removed would run with a frozen topology.
    setDrawingStrokeTopologyLock({});
    // The two inner anchors are collinear and within the brush, like those removed in the previous
    // test, so only the lock keeps the count at 3.
    EXPECT_EQ(sculptChainOf(f).size(), 3u);
}

// ---- width pump --------------------------------------------------------------------------------

TEST(WidthPump, PumpedPressuresStayWithinZeroAndSixteen)
{
    // A positive amount is added in proportion to the weight: 0 + 2 × 0.5 = 1.
    EXPECT_DOUBLE_EQ(sculptPumpedPressure(0.0, 2.0, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(sculptPumpedPressure(15.0, 5.0, 1.0), 16.0);
    // The upper limit applies even when the amount is zero, so a pressure already above 16 is
    // brought down.
    EXPECT_DOUBLE_EQ(sculptPumpedPressure(20.0, 0.0, 1.0), 16.0);
    // The decay factor exp(-3 / 0.0001) is too small for a double and becomes 0.
    EXPECT_DOUBLE_EQ(sculptPumpedPressure(1e-4, -3.0, 1.0), 0.0);
    // A decay that never crosses zero: p × exp(Δ / p).
    EXPECT_NEAR(sculptPumpedPressure(1.0, -2.0, 0.5), std::exp(-1.0), 1e-12);
    // The result may underflow to zero; the tiny negative bound only rules out a pressure below
    // it.
    EXPECT_GT(sculptPumpedPressure(0.01, -100.0, 1.0), -1e-300);
}

TEST(WidthPump, AZeroWidthStrokeIsNeverHit)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {100, 0}}), false, 0.0);
    EXPECT_FALSE(findNearestSculptWidthHit(f, QPointF(50, 0), 40).complete());
    f.thickness = 4.0;
    const SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(50, 2), 40);
    ASSERT_TRUE(hit.complete());
    EXPECT_NEAR(hit.parameter, 0.5, 1e-3);
    // The distance is measured to the centre line, not to the edge of the ink: 2 squared is 4,
    // although half the thickness of 4 already reaches the pointer.
    EXPECT_NEAR(hit.distanceSquared, 4.0, 1e-3);
}

TEST(WidthPump, RadiusZeroPumpsNothingButResetsTheChainToTheBase)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {100, 0}}));
    const SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(50, 0), 40);
    std::vector<ThickCubic> base = sculptChainOf(f);
    // The base was copied before this change, so the 7 can only disappear if the pump writes the
    // base back.
    f.segments[0].drawingStrokes[0].curves[0].pressure0 = 7.0;
    // False means that nothing was pumped, not that the chain was left alone: the base is still
    // restored.
    EXPECT_FALSE(applySculptWidthPump(f, hit, base, 0.0, 3.0));
    EXPECT_EQ(sculptChainOf(f), base);
    EXPECT_TRUE(collectSculptWidthPreviewPolyline(f, hit, 0.0, nullptr).empty());
}

TEST(WidthPump, APumpThickensAroundTheHitAndJoinsPressures)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}}));
    // The hit falls on the joint between the second and third cubics, so the falloff has to run
    // along the chain in both directions.
    const SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(80, 0), 40);
    ASSERT_TRUE(hit.complete());
    const std::vector<ThickCubic> base = sculptChainOf(f);
    ASSERT_TRUE(applySculptWidthPump(f, hit, base, 50.0, 2.0));
    const std::vector<ThickCubic>& c = sculptChainOf(f);
    // At the hit (arc distance 0) the weight is 1: 1 + 2.
    EXPECT_NEAR(c[1].pressure1, 3.0, 1e-9);
    EXPECT_NEAR(c[2].pressure0, 3.0, 1e-9);
    // The far ends are 80 away, beyond the radius.
    EXPECT_DOUBLE_EQ(c[0].pressure0, 1.0);
    // The bell alone would still give exp(-(160 / 50)^2), about 0.00004, at this distance. The
    // exact 1 shows that the weight is cut to zero beyond the radius.
    EXPECT_DOUBLE_EQ(c[3].pressure1, 1.0);
    // 40 away: exp(-(80/50)^2) of the amount.
    EXPECT_NEAR(c[0].pressure1, 1.0 + 2.0 * std::exp(-(80.0 / 50.0) * (80.0 / 50.0)), 1e-9);
    // Both sides of the joint at (40, 0) must hold the same pressure, about 1 + 2 × 0.077 = 1.155,
    // or the width would jump there.
    EXPECT_DOUBLE_EQ(c[0].pressure1, c[1].pressure0);
    // The inner pressures: the least-squares fit, with the end pressures held, of the Bernstein
    // pressure curve to the pumped profile 1 + 2 exp(-(2d / 50)^2) at t = 1/8 ... 7/8, 1/3, 2/3,
    // d the arc distance from the hit (worked apart from the code). The stretch is symmetric
    // about the hit, so the cubics after it mirror the ones before.
    const struct
    {
        int cubic;
        // These are control values, not pressures on the curve, so 0.875 can lie below 1 although
        // the profile never does.
        double cp1, cp2;
    } inner[] = {{0, 1.0473981985252898, 0.8750191137940724},
                 {1, 1.2219416153513960, 2.9265014627413275},
                 {2, 2.9265014627413275, 1.2219416153513960},
                 {3, 0.8750191137940724, 1.0473981985252898}};
    for (const auto& e : inner) {
        EXPECT_NEAR(c[std::size_t(e.cubic)].pressureCp1, e.cp1, 1e-9) << "cubic " << e.cubic;
        EXPECT_NEAR(c[std::size_t(e.cubic)].pressureCp2, e.cp2, 1e-9) << "cubic " << e.cubic;
    }
}

TEST(WidthPump, OnAClosedChainTheFalloffWrapsAcrossTheClosingJoint)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}), true);
    SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(1, 0), 40);
    ASSERT_TRUE(hit.complete());
    const std::vector<ThickCubic> base = sculptChainOf(f);
    applySculptWidthPump(f, hit, base, 30.0, 2.0);
    // The last cubic ends at the closing joint, 1 unit from the hit. Measured the other way round
    // the square, that end is 159 away, far outside the radius of 30, so only wrapping can raise
    // it.
    EXPECT_GT(sculptChainOf(f).back().pressureCp2, 1.0);
}

TEST(WidthPump, DensifyingASmallChainSplitsNothing)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {6, 0}, {12, 0}}));
    SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(6, 0), 40);
    ASSERT_TRUE(hit.complete());
    EXPECT_FALSE(densifySculptWidthPumpChain(f, hit, 40.0));
    EXPECT_EQ(sculptChainOf(f).size(), 2u);

    Figure longer = sculptFigure(sculptPolyChain({{0, 0}, {200, 0}}));
    SculptWidthHit h2 = findNearestSculptWidthHit(longer, QPointF(100, 0), 40);
    // The hit is passed to be updated: after a split, its old cubic index and parameter would name
    // another place on the chain.
    EXPECT_TRUE(densifySculptWidthPumpChain(longer, h2, 60.0));
    EXPECT_GT(sculptChainOf(longer).size(), 2u);
    // The hit follows the point it was made at.
    const QPointF at =
        evalThickCubic(sculptChainOf(longer)[std::size_t(h2.cubicIndex)], h2.parameter);
    EXPECT_NEAR(at.x(), 100.0, 1e-6);
}

TEST(WidthPump, ThePreviewOfAnOpenChainHitAtItsStartSpansHalfOnly)
{
    Figure f = sculptFigure(sculptPolyChain({{0, 0}, {400, 0}}));
    SculptWidthHit hit = findNearestSculptWidthHit(f, QPointF(0, 0), 40);
    ASSERT_TRUE(hit.complete());
    QPointF point;
    const std::vector<QPointF> line = collectSculptWidthPreviewPolyline(f, hit, 100.0, &point);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), QPointF(0, 0));
    // At this fraction of the radius the pump's bell exp(-(2d / r)^2) has dropped to 0.08, so the
    // preview ends before the radius does.
    EXPECT_NEAR(line.back().x(), 0.794627057856114 * 100.0, 1e-6);
    EXPECT_EQ(point, QPointF(0, 0));
    // ceil(79.46 / 4) = 20 pieces.
    EXPECT_EQ(line.size(), 21u);
}

} // namespace
