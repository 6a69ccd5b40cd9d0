/*
 * Pins down the geometry of cubic spans that carry a pressure at each control point, along with
 * stroke ids, the global hooks and the eraser circle. Most geometry cases evaluate or split the
 * one arch built by span() and vary only its pressures, so the expected points can be worked out
 * by hand. The hooks are shared state: whatever a test installs stays in force until it is
 * replaced or cleared, which is why clearHooks is also registered as a reset.
 */
#include "geometry/stroke_model.h"

#include "drawing/eraser_circle.h"

#include "model/drawing_stroke.h"

#include "common/test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Symmetric arch in which x = 30t and y = 60t(1 - t), so t = 0.5 gives (15, 15) and t = 2 gives
// (60, -120).
ThickCubic span(double p0, double pc1, double pc2, double p1)
{
    ThickCubic c;
    c.p0 = QPointF(0, 0);
    c.cp1 = QPointF(10, 20);
    c.cp2 = QPointF(20, 20);
    c.p3 = QPointF(30, 0);
    c.pressure0 = p0;
    c.pressureCp1 = pc1;
    c.pressureCp2 = pc2;
    c.pressure1 = p1;
    return c;
}

void clearHooks()
{
    setDrawingStrokeTopologyLock({});
    setDrawingStrokeSplitPropagator({});
}

// The initialiser of this constant does the registering, so no test has to call it.
const bool kRegistered = [] {
    vktest::addSingletonReset(clearHooks);
    return true;
}();

} // namespace

TEST(StrokeModel, Ids)
{
    const QString id = newDrawingStrokeId();
    // 32 hex digits and 4 hyphens make 36; the same id wrapped in braces would be 38 long and
    // fail.
    EXPECT_EQ(id.size(), 36);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_NE(newDrawingStrokeId(), id);

    DrawingStroke stroke;
    EXPECT_FALSE(drawingStrokeHasId(stroke));
    ensureDrawingStrokeId(stroke);
    const QString first = stroke.id;
    // A second call must keep the id, or references made to the stroke by its first id would no
    // longer match.
    ensureDrawingStrokeId(stroke);
    EXPECT_EQ(stroke.id, first);
    EXPECT_TRUE(drawingStrokeHasId(stroke));
}

TEST(StrokeModel, HooksEmptyByDefault)
{
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    double t = 0.3;
    // Without a propagator the call reports false and leaves t as it was, so the split position
    // passed in still stands.
    EXPECT_FALSE(propagateDrawingStrokeSplit(1, 2, 3, -1, 0, t));
    EXPECT_DOUBLE_EQ(t, 0.3);
}

TEST(StrokeModel, HooksInstallReplaceAndClear)
{
    setDrawingStrokeTopologyLock([] { return true; });
    EXPECT_TRUE(drawingStrokeTopologyFrozen());
    setDrawingStrokeTopologyLock([] { return false; });
    EXPECT_FALSE(drawingStrokeTopologyFrozen());

    int seenContour = 0;
    // The propagator takes t by reference and may move the split: 0.5 goes in and 0.25 comes out.
    // The lambda also captures the local seenContour by reference, so the hook must be gone before
    // this test returns.
    setDrawingStrokeSplitPropagator([&](int, int, int, int contour, int, double& t) {
        seenContour = contour;
        t = 0.25;
        return true;
    });
    double t = 0.5;
    EXPECT_TRUE(propagateDrawingStrokeSplit(1, 2, 0, -1, 4, t));
    EXPECT_EQ(seenContour, -1);
    EXPECT_DOUBLE_EQ(t, 0.25);

    clearHooks();
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    EXPECT_FALSE(propagateDrawingStrokeSplit(1, 2, 0, -1, 4, t));
}

TEST(StrokeModel, Evaluation)
{
    const ThickCubic c = span(0.2, 0.9, 0.1, 0.3);
    EXPECT_EQ(evalThickCubic(c, 0), QPointF(0, 0));
    EXPECT_EQ(evalThickCubic(c, 1), QPointF(30, 0));
    EXPECT_EQ(evalThickCubic(c, 0.5), QPointF(15, 15));
    EXPECT_EQ(evalThickCubic(c, 2), QPointF(60, -120)); // not clamped
    // Unlike the position, the pressure does not extrapolate below the start: t = -1 reads as t =
    // 0. Negative pressures come out as 0.
    EXPECT_DOUBLE_EQ(evalThickCubicPressure(c, -1), evalThickCubicPressure(c, 0));
    EXPECT_DOUBLE_EQ(evalThickCubicPressure(c, 0), 0.2);
    EXPECT_DOUBLE_EQ(evalThickCubicPressure(span(-0.2, -0.2, -0.2, -0.2), 0.5), 0.0);
    // The maximum is taken over the control pressures, not along the curve: 0.9 is the value at
    // cp1, while the evaluated pressure stays below 0.5.
    EXPECT_DOUBLE_EQ(thickCubicMaxPressure(c), 0.9);
    EXPECT_DOUBLE_EQ(thickCubicMaxPressure(span(-1, -1, -1, -1)), 0.0);

    const QPainterPath path = cubicCenterlinePath(c);
    // One move-to element plus the three elements Qt stores for a cubic.
    EXPECT_EQ(path.elementCount(), 4);
    EXPECT_EQ(path.currentPosition(), QPointF(30, 0));
}

TEST(StrokeModel, HandlePolarAndAngles)
{
    double angle = 0, length = 0;
    thickCubicHandlePolar({0, 2}, {1, 0}, angle, length);
    EXPECT_DOUBLE_EQ(angle, M_PI / 2);
    EXPECT_DOUBLE_EQ(length, 2);
    // A zero handle has no direction of its own, so the angle comes from the second vector, here
    // pointing left.
    thickCubicHandlePolar({0, 0}, {-1, 0}, angle, length);
    EXPECT_DOUBLE_EQ(angle, M_PI);
    EXPECT_DOUBLE_EQ(length, 0);
    EXPECT_DOUBLE_EQ(thickCubicHandlePolar({0, 0}, {0, 0}, angle, length), 0.0);
    const QPointF h = thickCubicHandleFromPolar(M_PI / 2, 3);
    EXPECT_NEAR(h.x(), 0, 1e-12);
    EXPECT_NEAR(h.y(), 3, 1e-12);
    // The plain difference is -6.0; a full turn added gives about 0.283, the short way across pi.
    EXPECT_NEAR(shortestAngleDelta(3.0, -3.0), 2 * M_PI - 6.0, 1e-12);
    EXPECT_NEAR(shortestAngleDelta(0.0, 1.0), 1.0, 1e-12);
    EXPECT_NEAR(shortestAngleDelta(0.0, M_PI), -M_PI, 1e-12); // [-pi, pi)
}

TEST(StrokeModel, SplitChainSpan)
{
    struct Case
    {
        double u;
        double used;
    };
    // u is both input and output: the split is held between 0.12 and 0.88 and the position used is
    // written back, so 0.05 returns as 0.12 while 0.5 is unchanged.
    for (const Case& c : {Case{0.05, 0.12}, Case{0.95, 0.88}, Case{0.5, 0.5}}) {
        std::vector<ThickCubic> chain{span(0, 0, 1, 1)};
        double u = c.u;
        ASSERT_TRUE(splitThickCubicChainSpan(chain, 0, u));
        EXPECT_DOUBLE_EQ(u, c.used);
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ(chain[0].p3, chain[1].p0);
        const QPointF expected = evalThickCubic(span(0, 0, 1, 1), c.used);
        EXPECT_NEAR(chain[0].p3.x(), expected.x(), 1e-9);
        EXPECT_NEAR(chain[0].p3.y(), expected.y(), 1e-9);
    }
    std::vector<ThickCubic> chain{span(0, 0, 1, 1)};
    double u = 0.5;
    // An index past the end or below zero is refused, and the chain keeps its single span.
    EXPECT_FALSE(splitThickCubicChainSpan(chain, 1, u));
    EXPECT_FALSE(splitThickCubicChainSpanExact(chain, -1, 0.5));
    EXPECT_EQ(chain.size(), 1u);
}

TEST(StrokeModel, SplitHalvesPressuresAndCorners)
{
    ThickCubic c = span(0, 0, 1, 1);
    c.cornerP0 = true;
    c.cornerP3 = true;
    std::vector<ThickCubic> chain{c, span(1, 1, 1, 1)};
    ASSERT_TRUE(splitThickCubicChainSpanExact(chain, 0, 0.5));
    ASSERT_EQ(chain.size(), 3u);
    // Pressures 0, 0, 1, 1 give (3 + 1) / 8 = 0.5 at the middle. Both halves must carry that
    // value, or the width would jump at the joint.
    EXPECT_DOUBLE_EQ(chain[0].pressure1, 0.5);
    EXPECT_DOUBLE_EQ(chain[1].pressure0, 0.5);
    EXPECT_DOUBLE_EQ(chain[0].pressure0, 0.0);
    EXPECT_DOUBLE_EQ(chain[1].pressure1, 1.0);
    // Both flags were set on the span before the split, yet neither half inherits them.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(chain[size_t(i)].cornerP0);
        EXPECT_FALSE(chain[size_t(i)].cornerP3);
    }
    EXPECT_EQ(chain[2], span(1, 1, 1, 1)); // later spans move up untouched
}

TEST(StrokeModel, SplitLeavesCornerFlagsOfOutputs)
{
    ThickCubic first, second;
    first.cornerP0 = true;
    second.cornerP3 = true;
    splitThickCubic(span(0, 0, 1, 1), 0.5, first, second);
    EXPECT_TRUE(first.cornerP0);
    EXPECT_TRUE(second.cornerP3);
    // Aliasing the input is safe.
    ThickCubic c = span(0, 0, 1, 1);
    ThickCubic other;
    splitThickCubic(c, 0.5, c, other);
    EXPECT_EQ(other.p3, QPointF(30, 0));
    EXPECT_EQ(c.p0, QPointF(0, 0));
}

TEST(StrokeModel, EraserDab)
{
    // The second argument counts as 1 at most, so 2.0 still gives half of 10. At 0.0 a radius of
    // 0.5 remains.
    EXPECT_DOUBLE_EQ(EraserCircle::fromPoint({0, 0}, 2.0, 10).radius, 5.0);
    EXPECT_DOUBLE_EQ(EraserCircle::fromPoint({0, 0}, 0.0, 10).radius, 0.5);
    const EraserCircle dab = EraserCircle::fromPoint({0, 0}, 1.0, 10);
    EXPECT_DOUBLE_EQ(dab.radiusSq, 25.0);
    // The effective radius for 0 is half a unit more than the radius, and its edge counts as
    // inside.
    EXPECT_DOUBLE_EQ(dab.effectiveRadius(0), 5.5);
    EXPECT_TRUE(dab.containsPoint({5.5, 0}, 0));
    EXPECT_FALSE(dab.containsPoint({5.6, 0}, 0));
}
