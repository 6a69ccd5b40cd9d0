#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "geometry/geometry_test_figures.h"
#include "model/fx_types.h"
#include "model/polyfill.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kLinear = 1;
constexpr int kWiggle = 16;

// A figure with one root bone of length 100 pointing right, at `x`.
Figure boneFigure(int id, double x, double rotation = 0.0)
{
    Figure f = geomtest::figureWith({geomtest::bone(1, -1, QPointF(100, 0))}, QPointF(x, 0));
    f.id = id;
    f.rotation = rotation;
    return f;
}

Frame keyOf(std::vector<Figure> figures, int tweenType = kLinear, int step = 1)
{
    Frame f;
    for (Figure& figure : figures)
        f.figures.push_back(std::move(figure));
    f.tweenType = tweenType;
    f.tweenStepAmount = step;
    return f;
}

struct ResolvedFrame : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void setUp(std::map<int, Frame> keys)
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames = std::move(keys);
        d.invalidateFinalFrameCache();
    }

    double xAt(int frame, bool raw = false)
    {
        const Frame f = d.getFinalFrame(frame, 0, raw);
        EXPECT_FALSE(f.figures.empty()) << "frame " << frame;
        return f.figures.empty() ? NAN : f.figures[0].location.x();
    }

    bool cached(int frame) { return d.findFinalFrameCache(frame, 0) != nullptr; }
};

TEST_F(ResolvedFrame, TweenBetweenKeysKeyItselfAndNothingPastTheEnd)
{
    setUp({{0, keyOf({boneFigure(1, 0)})}, {10, keyOf({boneFigure(1, 90)})}});
    // Linear: offset 5 of a span of 9 in-betweens is 5/10 of the way.
    EXPECT_NEAR(xAt(5), 45.0, 1e-9);
    EXPECT_NEAR(xAt(10), 90.0, 1e-9);
    EXPECT_TRUE(d.getFinalFrame(11, 0, false).figures.empty());
    EXPECT_TRUE(d.getFinalFrame(5, 3, false).figures.empty()) << "bad layer";
    EXPECT_EQ(d.getFigureCountAtFinalFrame(5, 0), 1);
    EXPECT_EQ(d.getFiguresAtFinalFrame(5, 0).size(), 1u);
    EXPECT_TRUE(d.getFiguresAtFinalFrame(11, 0).empty());
}

TEST_F(ResolvedFrame, ATweenTypeOutsideTheTableRunsLinear)
{
    // A file may carry any number as a key's tween type: one the curves do not know moves the
    // figure linearly, whether below the table or above it, rather than freezing the span.
    for (int type : {-1, 17}) {
        setUp({{0, keyOf({boneFigure(1, 0)}, type)}, {10, keyOf({boneFigure(1, 90)})}});
        EXPECT_NEAR(xAt(5), 45.0, 1e-9) << type;
    }
}

TEST_F(ResolvedFrame, WiggleShakesByItsPhase)
{
    // The shake around the tween at offset 4 of keys {0, 8}: with step amount 1, g = 4, theta =
    // 4/8 of 8 pi and the tween halfway (t = 4/8); with step amount 3, g = 3, theta = 3 pi and
    // t = 3/8. Key 8 alike gives the shake alone; key 8 at x 80 adds the tween's 80 t.
    auto expected = [](double theta) {
        return QPointF(10 * std::sin(theta) + 4 * std::sin(2.1 * theta + 0.8),
                       6 * std::sin(1.3 * theta + 0.5) + 2.5 * std::sin(2.7 * theta + 1.2));
    };
    struct Case
    {
        int step;
        double theta;
        double t;
    };
    for (const double nextX : {0.0, 80.0}) {
        for (const Case c :
             {Case{1, 4 * std::numbers::pi, 0.5}, Case{3, 3 * std::numbers::pi, 3.0 / 8.0}}) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << ", key 8 at x " << nextX);
            setUp({{0, keyOf({boneFigure(1, 0)}, kWiggle, c.step)},
                   {8, keyOf({boneFigure(1, nextX)})}});
            const Frame f = d.getFinalFrame(4, 0, false);
            ASSERT_EQ(f.figures.size(), 1u);
            EXPECT_NEAR(f.figures[0].location.x(), nextX * c.t + expected(c.theta).x(), 1e-9);
            EXPECT_NEAR(f.figures[0].location.y(), expected(c.theta).y(), 1e-9);
            EXPECT_FALSE(cached(4)) << "a wiggled frame is never cached";
            EXPECT_EQ(d.getFinalFrame(0, 0, false).figures[0].location, QPointF(0, 0));
        }
    }
    // Keys {0, 5 clip-only} and nothing after: the span runs to the clip-only key (4 frames), so
    // offset 3 has theta = 3/5 of 8 pi, and the drawing of key 0 shakes with no tween.
    Frame clipOnly;
    clipOnly.clipOnlyChange = true;
    setUp({{0, keyOf({boneFigure(1, 0)}, kWiggle)}, {5, clipOnly}});
    const Frame f = d.getFinalFrame(3, 0, false);
    ASSERT_EQ(f.figures.size(), 1u);
    const double theta = 3.0 / 5.0 * 8 * std::numbers::pi;
    EXPECT_NEAR(f.figures[0].location.x(), expected(theta).x(), 1e-9);
    EXPECT_NEAR(f.figures[0].location.y(), expected(theta).y(), 1e-9);
}

TEST_F(ResolvedFrame, FigureRotationIsPlainButSegmentAnglesTurnTheShortWay)
{
    const Figure a = boneFigure(1, 0, 350.0);
    const Figure b = boneFigure(1, 0, 10.0);
    EXPECT_DOUBLE_EQ(d.tweenFigure(a, b, 0.5, false).rotation, 180.0);

    Segment sa = geomtest::bone(1, -1, QPointF(100 * std::cos(3.0), 100 * std::sin(3.0)));
    Segment sb = geomtest::bone(1, -1, QPointF(100 * std::cos(-3.0), 100 * std::sin(-3.0)));
    const Segment mid = d.tweenSegment(sa, sb, 0.5);
    // 3.0 to -3.0 the short way is 2 pi - 6 of travel through pi.
    EXPECT_NEAR(mid.angle, 3.0 + (2 * std::numbers::pi - 6.0) / 2, 1e-9);
    EXPECT_NEAR(mid.length, 100.0, 1e-9);
    EXPECT_NEAR(mid.location.x(), -100.0, 1e-9);

    // The tween tool's drag holds t within 0..1.
    EXPECT_DOUBLE_EQ(d.blendTweenDragFigure(a, b, 1.3).rotation, 10.0);
    EXPECT_DOUBLE_EQ(d.blendTweenDragFigure(a, b, -0.2).rotation, 350.0);
}

TEST_F(ResolvedFrame, FigureOnlyInOneKey)
{
    Figure onlyA = boneFigure(2, 500);
    onlyA.color = QColor(10, 20, 30);
    setUp({{0, keyOf({boneFigure(1, 0), onlyA})},
           {10, keyOf({boneFigure(1, 90), boneFigure(3, 700)})}});
    for (int frame : {1, 5, 9}) {
        const Frame f = d.getFinalFrame(frame, 0, false);
        ASSERT_EQ(f.figures.size(), 2u) << "a figure only in B is not added";
        EXPECT_EQ(f.figures[1].id, 2);
        EXPECT_EQ(f.figures[1].location, QPointF(500, 0));
        EXPECT_EQ(f.figures[1].color, QColor(10, 20, 30));
    }
}

TEST_F(ResolvedFrame, InvalidatingAKeyErasesItsSpanAndRestartsDynamicsAtTheKeyBefore)
{
    setUp({{0, keyOf({boneFigure(1, 0)})},
           {10, keyOf({boneFigure(1, 10)})},
           {20, keyOf({boneFigure(1, 20)})}});
    d.primeFinalFrameCache(0, 20);
    for (int f = 0; f <= 20; ++f)
        ASSERT_TRUE(cached(f)) << f;
    BoneDynamicsLayerEntry& springs = d.liveDynamics.layerEntries[0];
    springs.lastFrame = 20;
    for (int f = 0; f <= 20; ++f)
        springs.states[f] = {};
    d.invalidateFinalFrameCacheForFrame(10);
    for (int f = 0; f <= 20; ++f)
        EXPECT_EQ(cached(f), f < 10 || f == 20) << "frame " << f;
    EXPECT_EQ(d.liveDynamics.layerEntries[0].lastFrame, -1) << "the springs restart at frame 0";
    EXPECT_TRUE(d.liveDynamics.layerEntries[0].states.empty());

    // Past the last key: nothing of the layer is erased.
    d.primeFinalFrameCache(0, 20);
    d.invalidateFinalFrameCacheForFrame(21);
    EXPECT_TRUE(cached(20));
    EXPECT_TRUE(cached(15));

    // A second layer keyed at 0 and 30 only: the span erased on the first layer (10..19) is
    // the first layer's alone; the second layer's frames in it stay cached.
    Layer second;
    second.frames = {{0, keyOf({boneFigure(2, 0)})}, {30, keyOf({boneFigure(2, 30)})}};
    d.layers.push_back(second);
    d.invalidateFinalFrameCache();
    d.primeFinalFrameCache(0, 30);
    d.invalidateFinalFrameCacheForFrame(10);
    for (int f = 0; f <= 20; ++f)
        EXPECT_EQ(cached(f), f < 10 || f == 20) << "first layer, frame " << f;
    for (int f = 11; f <= 30; ++f)
        EXPECT_NE(d.findFinalFrameCache(f, 1), nullptr) << "second layer, frame " << f;

    // Keys 0, 1 and 5: the edited key 1 takes its in-betweens 1 to 4 along; key 0 before it has
    // none (its next key is 1 itself), so frame 0 stays, and so does key 5.
    setUp({{0, keyOf({boneFigure(1, 0)})},
           {1, keyOf({boneFigure(1, 10)})},
           {5, keyOf({boneFigure(1, 50)})}});
    d.primeFinalFrameCache(0, 5);
    d.invalidateFinalFrameCacheForFrame(1);
    for (int f = 0; f <= 5; ++f)
        EXPECT_EQ(cached(f), f == 0 || f == 5) << "frame " << f;
}

TEST_F(ResolvedFrame, PrimingClampsToTheScene)
{
    setUp({{0, keyOf({boneFigure(1, 0)})}, {29, keyOf({boneFigure(1, 29)})}});
    d.primeFinalFrameCache(-5, 1000);
    for (int f = 0; f <= 29; ++f)
        EXPECT_TRUE(cached(f)) << f;
    EXPECT_FALSE(cached(30));
    EXPECT_FALSE(cached(-1));
    EXPECT_EQ(d.finalFrameCache.size(), 30u);
}

TEST_F(ResolvedFrame, RawFramesSkipTheLookupButAreStored)
{
    setUp({{0, keyOf({boneFigure(1, 0)})}, {10, keyOf({boneFigure(1, 90)})}});
    EXPECT_NEAR(xAt(5, true), 45.0, 1e-9);
    EXPECT_TRUE(cached(5));
    d.dragging = true;
    d.invalidateFinalFrameCache();
    EXPECT_NEAR(xAt(5), 45.0, 1e-9);
    EXPECT_FALSE(cached(5)) << "nothing is stored while the selection is dragged";
    d.dragging = false;
}

TEST_F(ResolvedFrame, UndoingAKeyLeavesNoStaleInBetweenBeforeIt)
{
    setUp({{0, keyOf({boneFigure(1, 0)})}, {10, keyOf({boneFigure(1, 90)})}});
    Undo& undo = Undo::instance();
    const Frame before = d.layers[0].frames[10];
    undo.startUndoChangeFrame(before, 10, 0, static_cast<int>(UndoKind::FrameChange));
    d.layers[0].frames[10] = keyOf({boneFigure(1, 190)});
    undo.finalizeFrameChangeUndo(d.layers[0].frames[10]);
    d.invalidateFinalFrameCache();
    d.primeFinalFrameCache(0, 10);
    EXPECT_NEAR(xAt(5), 95.0, 1e-9);

    undo.undoIt();
    EXPECT_NEAR(d.layers[0].frames[10].figures[0].location.x(), 90.0, 1e-9);
    EXPECT_NEAR(xAt(5), 45.0, 1e-9) << "the in-between tweens toward the restored key";
    undo.redo();
    EXPECT_NEAR(xAt(5), 95.0, 1e-9);
}

TEST_F(ResolvedFrame, BudgetCountsStrokesPathsAndPixmaps)
{
    Figure inked = boneFigure(1, 0);
    DrawingStroke stroke;
    stroke.curves.resize(2000);
    inked.segments[0].drawingStrokes.push_back(stroke);
    const Frame frame = keyOf({inked});
    const long long estimate = Director::estimateFinalFrameBytes(frame);
    EXPECT_GE(estimate, static_cast<long long>(2000 * sizeof(ThickCubic)));

    setUp({{0, frame}});
    d.finalFrameCacheBudgetBytes = estimate + 1000;
    d.insertFinalFrameCache(0, 0, frame);
    EXPECT_TRUE(cached(0));
    EXPECT_EQ(d.finalFrameCacheBytes, estimate);
    // Replacing the entry does not count it twice.
    d.insertFinalFrameCache(0, 0, frame);
    EXPECT_EQ(d.finalFrameCacheBytes, estimate);
    // Within a frame's estimate of the limit, that frame is refused and the total stays; a frame
    // small enough for what is left is still taken.
    const Frame small = keyOf({boneFigure(2, 0)});
    const long long smallEstimate = Director::estimateFinalFrameBytes(small);
    ASSERT_LT(smallEstimate + 100, estimate);
    d.finalFrameCacheBudgetBytes = estimate + smallEstimate + 100;
    d.insertFinalFrameCache(1, 0, frame);
    EXPECT_FALSE(cached(1));
    EXPECT_EQ(d.finalFrameCacheBytes, estimate);
    d.insertFinalFrameCache(2, 0, small);
    EXPECT_TRUE(cached(2));
    EXPECT_EQ(d.finalFrameCacheBytes, estimate + smallEstimate);
    d.finalFrameCacheBudgetBytes = estimate + 1000;

    // A path and a pixmap fill the budget as well: the frame then no longer fits.
    d.invalidateFinalFrameCache();
    QPainterPath path;
    for (int i = 0; i < 50; ++i)
        path.lineTo(i, i);
    EXPECT_TRUE(d.insertStrokePathCache(0, 0, 1, path));
    EXPECT_GT(d.renderCacheBytes, 0);
    EXPECT_FALSE(d.insertStampCache(0, 0, 1, QPixmap(400, 400))) << "640 KB passes the budget";
    d.insertFinalFrameCache(0, 0, frame);
    EXPECT_FALSE(cached(0));
    d.invalidateDrawingStrokePathCacheForFigure(0, 1);
    EXPECT_EQ(d.renderCacheBytes, 0);
    d.insertFinalFrameCache(0, 0, frame);
    EXPECT_TRUE(cached(0));
    d.finalFrameCacheBudgetBytes = 268435456;
}

struct FigureFill : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    // Builds the draw records (and with them the fill) of the figure in a frame of its own.
    Figure filled(Figure f, double thickness = 10.0)
    {
        f.id = 1;
        f.filled = true;
        f.thickness = thickness;
        Frame frame;
        frame.figures.push_back(f);
        d.buildRenderItems(frame, 0, 1, false);
        return frame.figures[0];
    }

    static Segment circle(int id, int parent, QPointF location)
    {
        Segment s = geomtest::bone(id, parent, location);
        s.type = 1;
        return s;
    }
};

void expectRect(const QRectF& r, const QRectF& expected, double tolerance)
{
    EXPECT_NEAR(r.left(), expected.left(), tolerance);
    EXPECT_NEAR(r.top(), expected.top(), tolerance);
    EXPECT_NEAR(r.right(), expected.right(), tolerance);
    EXPECT_NEAR(r.bottom(), expected.bottom(), tolerance);
}

TEST_F(FigureFill, LoneCircleFillsItsEllipseWidenedByTheLineWidth)
{
    // Circle from (0, 0) to (100, 0): centre (50, 0), radius 50. h = scale x thickness x 0.5.
    struct Case
    {
        double thickness;
        double halfWidth;
    };
    for (const Case c : {Case{10.0, 5.0}, Case{1.0, 1.5}, Case{2000.0, 280.0}}) {
        const Figure f =
            filled(geomtest::figureWith({circle(1, -1, QPointF(100, 0))}), c.thickness);
        const double r = 50.0 + c.halfWidth;
        expectRect(f.fillPath.boundingRect(), QRectF(50 - r, -r, 2 * r, 2 * r), 1.0);
        EXPECT_FALSE(f.fillPathDirty);
    }
}

TEST_F(FigureFill, LineAndCircleTakeTheHull)
{
    const Figure f = filled(geomtest::figureWith({geomtest::bone(1, -1, QPointF(100, 0)),
                                                  circle(2, 1, QPointF(0, 100))}),
                            1.0);
    // The hull of the origin and the circle around (100, 50) holds a point that neither the line
    // nor the circle covers.
    EXPECT_TRUE(f.fillPath.contains(QPointF(50, 10)));
    EXPECT_FALSE(f.fillPath.contains(QPointF(10, 60)));
    expectRect(f.fillPath.boundingRect(), QRectF(-1.5, -1.5, 153, 103), 1.5);
}

TEST_F(FigureFill, AddingAPolyfillNeverChangesTheFill)
{
    Figure chain = geomtest::figureWith(
        {geomtest::bone(1, -1, QPointF(100, 0)), geomtest::bone(2, 1, QPointF(0, 100))});
    const Figure plain = filled(chain);
    ASSERT_FALSE(plain.fillPath.isEmpty());
    chain.insertPolyfillMarker(5, 2);
    const Figure withMarker = filled(chain);
    EXPECT_TRUE(withMarker.fillPath == plain.fillPath);
    // A marker before the chain, too.
    chain.insertPolyfillMarker(6, 0);
    EXPECT_TRUE(filled(chain).fillPath == plain.fillPath);
}

// The shapes the fill takes, drawn 1 wide (segments 1 wide, scale 1: half a unit of widening, so
// a stroke of 3 and 1.5 round every edge), except where a case says otherwise.
TEST_F(FigureFill, TwoEndsThreeRootsAFloorOnTheScaleAndAllInk)
{
    using geomtest::bone;
    // Two ends: the walk goes root, out along the branch to (0, 100), in from (100, 100) along
    // the other, so the fill is the square, not a crossed outline.
    const Figure square = filled(geomtest::figureWith({bone(1, -1, {100, 0}),
                                                       bone(2, 1, {0, 100}), bone(3, -1, {0, 100})}),
                                 1.0);
    for (const QPointF inside :
         {QPointF(10, 90), QPointF(90, 10), QPointF(50, 10), QPointF(50, 90), QPointF(50, 50)})
        EXPECT_TRUE(square.fillPath.contains(inside)) << inside.x() << ", " << inside.y();
    expectRect(square.fillPath.boundingRect(), QRectF(-1.5, -1.5, 103, 103), 0.5);

    // Three segments on the root: the hull of the points, the root on its edge.
    const Figure hull = filled(geomtest::figureWith({bone(1, -1, {100, 0}), bone(2, -1, {0, 100}),
                                                     bone(3, -1, {-100, 0})}),
                               1.0);
    EXPECT_TRUE(hull.fillPath.contains(QPointF(0, 60)));
    EXPECT_TRUE(hull.fillPath.contains(QPointF(30, 50)));
    EXPECT_FALSE(hull.fillPath.contains(QPointF(60, 60)));
    EXPECT_FALSE(hull.fillPath.contains(QPointF(0, -10)));

    // Scale 0.01 counts as 0.05 for the widening: 0.05 x 1 x 100 x 0.5 = 2.5, a stroke of 5
    // round the 1 by 1 triangle (at 0.01 it would be 0.5, the 3-wide floor stroke).
    Figure tiny = geomtest::figureWith({bone(1, -1, {100, 0}), bone(2, 1, {0, 100})});
    tiny.scale = 0.01;
    expectRect(filled(tiny, 100.0).fillPath.boundingRect(), QRectF(-2.5, -2.5, 6, 6), 0.25);

    // Every segment holding ink: nothing contributes, and an old fill is dropped.
    Figure inked = geomtest::figureWith({bone(1, -1, {100, 0}), bone(2, 1, {0, 100})});
    for (Segment& segment : inked.segments)
        segment.drawingStrokes.push_back(geomtest::lineStroke({0, 0}, {50, 50}));
    inked.fillPath.addRect(0, 0, 10, 10);
    EXPECT_TRUE(filled(inked, 1.0).fillPath.isEmpty());
}

// An unfilled figure keeps its fill path but still gets its polyfills' outlines built; an id the
// frame does not hold touches nothing.
TEST_F(FigureFill, UnfilledOrMissingFigureKeepsItsPath)
{
    Frame frame;
    // Joints at the root (0, 0), (100, 0) and (100, 100); a polyfill through all three.
    Figure f = geomtest::figureWith(
        {geomtest::bone(1, -1, QPointF(100, 0)), geomtest::bone(2, 1, QPointF(0, 100))});
    f.id = 1;
    Polyfill triangle;
    triangle.id = 3;
    for (int id : {-1, 1, 2})
        triangle.addSegmentId(id);
    f.polyfills.push_back(triangle);
    f.insertPolyfillMarker(3, static_cast<int>(f.segments.size()));
    QPainterPath old;
    old.addRect(0, 0, 1, 1);
    f.fillPath = old;
    frame.figures.push_back(f);

    d.buildFill(frame, 0, 99);
    EXPECT_TRUE(frame.figures[0].fillPath == old);
    EXPECT_TRUE(frame.figures[0].polyfills[0].path.isEmpty());

    d.buildFill(frame, 0, 1);
    EXPECT_TRUE(frame.figures[0].fillPath == old);
    const QPainterPath& built = frame.figures[0].polyfills[0].path;
    EXPECT_TRUE(built.contains(QPointF(70, 30))) << "inside the triangle";
    EXPECT_FALSE(built.contains(QPointF(30, 70))) << "on the other side of its long edge";
}

TEST_F(ResolvedFrame, EffectsPairByTypeAndSwitchInTheMiddle)
{
    Figure a = boneFigure(1, 0);
    Figure b = boneFigure(1, 0);
    FigureFx zoomOn;
    zoomOn.type = 0;
    zoomOn.blurZoom = false;
    zoomOn.blurRadius = 0.0;
    FigureFx zoomOff = zoomOn;
    zoomOff.blurZoom = true;
    zoomOff.blurRadius = 20.0;
    FigureFx glow;
    glow.type = 1;
    glow.glowStrength = 0.0;
    FigureFx secondGlow = glow;
    secondGlow.glowStrength = 7.0;
    a.fxStack = {zoomOn, glow, secondGlow};
    FigureFx glowB = glow;
    glowB.glowStrength = 2.0;
    b.fxStack = {glowB, zoomOff};

    const Figure half = d.tweenFigure(a, b, 0.5, false);
    ASSERT_EQ(half.fxStack.size(), 3u);
    EXPECT_FALSE(half.fxStack[0].blurZoom) << "off to on is still off at one half";
    EXPECT_TRUE(d.tweenFigure(a, b, 0.51, false).fxStack[0].blurZoom);
    EXPECT_DOUBLE_EQ(half.fxStack[0].blurRadius, 10.0);
    EXPECT_DOUBLE_EQ(half.fxStack[1].glowStrength, 1.0) << "first glow pairs with B's glow";
    EXPECT_DOUBLE_EQ(half.fxStack[2].glowStrength, 7.0) << "A's second glow has no partner";
    // On to off is already off at one half.
    EXPECT_FALSE(d.tweenFigure(b, a, 0.5, false).fxStack[1].blurZoom);
}

TEST_F(ResolvedFrame, StraightToBezierSegmentStartsFromThirdsOfTheBone)
{
    Segment straight = geomtest::bone(1, -1, QPointF(90, 0));
    Segment bezier = straight;
    bezier.setCurveGeometry(2);
    bezier.bezierCp1 = QPointF(30, 60);
    bezier.bezierCp2 = QPointF(60, 60);
    const Segment at0 = d.tweenSegment(straight, bezier, 0.0);
    EXPECT_EQ(at0.curveGeometry, 2);
    EXPECT_EQ(at0.bezierHandleMode, 2);
    EXPECT_NEAR(at0.bezierCp1.x(), 30.0, 1e-9);
    EXPECT_NEAR(at0.bezierCp1.y(), 0.0, 1e-9);
    EXPECT_NEAR(at0.bezierCp2.x(), 60.0, 1e-9);
    const Segment half = d.tweenSegment(straight, bezier, 0.5);
    EXPECT_NEAR(half.bezierCp1.y(), 30.0, 1e-9);

    // Opposite angles with children kept unrotated: the tip passes through the parent's tip.
    Segment left = geomtest::bone(2, -1, QPointF(-50, 0));
    Segment right = geomtest::bone(2, -1, QPointF(50, 0));
    left.dontRotateChildren = true;
    const Segment mid = d.tweenSegment(left, right, 0.5);
    EXPECT_NEAR(mid.length, 0.0, 1e-9);
}

TEST_F(ResolvedFrame, TweenedFrameBlendsInkOfBothKeys)
{
    auto inked = [](double y) {
        Figure f = boneFigure(1, 0);
        DrawingStroke stroke;
        ThickCubic span;
        span.p0 = QPointF(0, y);
        span.cp1 = QPointF(30, y);
        span.cp2 = QPointF(60, y);
        span.p3 = QPointF(90, y);
        stroke.curves.push_back(span);
        stroke.id = QStringLiteral("s");
        Segment& ink = f.segments[0];
        ink.drawingStrokes.push_back(stroke);
        ink.inkLocalSpace = true;
        ink.inkRestBounds = QRectF(0, 0, 500, 500);
        return f;
    };
    setUp({{0, keyOf({inked(0)})}, {10, keyOf({inked(40)})}});
    const Frame f = d.getFinalFrame(5, 0, false);
    ASSERT_EQ(f.figures.size(), 1u);
    ASSERT_EQ(f.figures[0].segments[0].drawingStrokes.size(), 1u);
    EXPECT_NEAR(f.figures[0].segments[0].drawingStrokes[0].curves[0].p0.y(), 20.0, 1e-9);
    // Keys whose ink is alike keep the start key's strokes untouched.
    setUp({{0, keyOf({inked(0)})}, {10, keyOf({inked(0.2)})}});
    EXPECT_NEAR(
        d.getFinalFrame(5, 0, false).figures[0].segments[0].drawingStrokes[0].curves[0].p0.y(), 0.0,
        1e-12);
}

// Keys whose stroke has one cubic at the start and three at the end are resampled and refitted;
// what that keeps for the span must not outlive an edit of the end key where it lies.
TEST_F(ResolvedFrame, RefittedInBetweenFollowsAnEditOfItsKey)
{
    auto inked = [](int cubics) {
        Figure f = boneFigure(1, 0);
        DrawingStroke stroke;
        for (int k = 0; k < cubics; ++k) {
            const double x0 = 90.0 * k / cubics;
            const double x1 = 90.0 * (k + 1) / cubics;
            ThickCubic span;
            span.p0 = QPointF(x0, 0);
            span.cp1 = QPointF(x0 + (x1 - x0) / 3.0, 0);
            span.cp2 = QPointF(x0 + 2.0 * (x1 - x0) / 3.0, 0);
            span.p3 = QPointF(x1, 0);
            stroke.curves.push_back(span);
        }
        stroke.id = QStringLiteral("s");
        Segment& ink = f.segments[0];
        ink.drawingStrokes.push_back(stroke);
        ink.inkLocalSpace = true;
        ink.inkRestBounds = QRectF(0, 0, 500, 500);
        return f;
    };
    setUp({{0, keyOf({inked(1)})}, {10, keyOf({inked(3)})}});
    auto endsAt = [this](int frame) {
        const Frame f = d.getFinalFrame(frame, 0, false);
        const DrawingStroke& s = f.figures.at(0).segments.at(0).drawingStrokes.at(0);
        return std::pair{s.curves.front().p0, s.curves.back().p3};
    };
    const auto [start, end] = endsAt(5);
    EXPECT_LT(std::hypot(start.x() - 0.0, start.y()), 1e-6);
    EXPECT_LT(std::hypot(end.x() - 90.0, end.y()), 1e-6);

    // The end key's stroke lifted by 40 where it lies: halfway the in-between rises by 20.
    for (ThickCubic& c : d.layers[0].frames[10].figures[0].segments[0].drawingStrokes[0].curves) {
        for (QPointF* q : {&c.p0, &c.cp1, &c.cp2, &c.p3})
            *q += QPointF(0, 40);
    }
    d.invalidateFinalFrameCacheForKeyChange(10);
    const auto [movedStart, movedEnd] = endsAt(5);
    EXPECT_NEAR(movedStart.y(), 20.0, 1e-6);
    EXPECT_NEAR(movedEnd.y(), 20.0, 1e-6);
    EXPECT_NEAR(movedEnd.x(), 90.0, 1e-6);
}

// Local ink on a segment 2 thick, in a figure 10 thick: each stroke's pressure 0.4 is drawn
// 0.4 x 10 x 2 = 8 wide at both keys. Its two strokes have one cubic at the first key and three
// at the second, so both are resampled and their widths (8 all along, halfway too) turned back
// into pressures against the factor the segment's ink is drawn with (2: 8 / 20 = 0.4, drawn 8
// wide as at the keys), the first stroke as much as the second.
TEST_F(ResolvedFrame, RefittedInkOnAThickSegmentKeepsItsWidths)
{
    auto inked = [](int cubics) {
        Figure f = boneFigure(1, 0);
        f.thickness = 10.0;
        Segment& ink = f.segments[0];
        ink.inkLocalSpace = true;
        ink.inkRestBounds = QRectF(0, 0, 500, 500);
        ink.thickness = 2.0;
        for (const auto& [id, y] : {std::pair{"a", 0.0}, std::pair{"b", 100.0}}) {
            DrawingStroke stroke;
            for (int k = 0; k < cubics; ++k) {
                const double x0 = 90.0 * k / cubics;
                const double x1 = 90.0 * (k + 1) / cubics;
                ThickCubic span;
                span.p0 = QPointF(x0, y);
                span.cp1 = QPointF(x0 + (x1 - x0) / 3.0, y);
                span.cp2 = QPointF(x0 + 2.0 * (x1 - x0) / 3.0, y);
                span.p3 = QPointF(x1, y);
                span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 0.4;
                stroke.curves.push_back(span);
            }
            stroke.id = QString::fromLatin1(id);
            ink.drawingStrokes.push_back(stroke);
        }
        return f;
    };
    setUp({{0, keyOf({inked(1)})}, {10, keyOf({inked(3)})}});
    const Frame between = d.getFinalFrame(5, 0, false);
    ASSERT_EQ(between.figures.size(), 1u);
    const Segment& ink = between.figures[0].segments[0];
    ASSERT_DOUBLE_EQ(ink.thickness, 2.0);
    ASSERT_EQ(ink.drawingStrokes.size(), 2u);
    const struct
    {
        const char* id;
        double pressure;
    } expected[] = {{"a", 0.4}, {"b", 0.4}};
    for (std::size_t i = 0; i < 2; ++i) {
        const DrawingStroke& stroke = ink.drawingStrokes[i];
        EXPECT_EQ(stroke.id, QString::fromLatin1(expected[i].id));
        ASSERT_FALSE(stroke.curves.empty());
        for (const ThickCubic& c : stroke.curves)
            for (double p : {c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1})
                EXPECT_NEAR(p, expected[i].pressure, 1e-6) << expected[i].id;
    }
}

// A figure attached to another at one key only is free over the whole span: the attachment of
// the start key is dropped in the in-betweens, that of the end key not yet taken.
TEST_F(ResolvedFrame, AnAttachmentAtOneKeyOnlyLeavesTheFigureFreeBetweenThem)
{
    const auto attached = [](bool on) {
        Figure child = boneFigure(2, 200);
        if (on) {
            child.attachedFigure = 1;
            child.attachedSegment = 1;
        }
        return child;
    };
    for (const bool attachedAtStart : {true, false}) {
        SCOPED_TRACE(attachedAtStart ? "attached at the start key" : "attached at the end key");
        setUp({{0, keyOf({boneFigure(1, 0), attached(attachedAtStart)})},
               {10, keyOf({boneFigure(1, 0), attached(!attachedAtStart)})}});
        for (const int frame : {1, 5, 9}) {
            const Frame f = d.getFinalFrame(frame, 0, false);
            const Figure* child = f.findFigure(2);
            ASSERT_NE(child, nullptr) << frame;
            EXPECT_EQ(child->attachedFigure, -1) << frame;
        }
    }
}

// Half way (frame 5 of the keys 0 and 10): the text outline width from 1 to 2 is 1.5, cut to a
// whole 1; the outline effect's position, which cannot be mixed, already shows the end key's,
// where one frame earlier it still shows the start key's.
TEST_F(ResolvedFrame, HalfWayTheOutlineWidthIsCutAndTheOutlinePositionIsTheEndKeys)
{
    const auto figure = [](int strokeWidth, int outlinePosition) {
        Figure f = boneFigure(1, 0);
        f.strokeText = true;
        f.textStrokeWidth = strokeWidth;
        FigureFx outline;
        outline.type = FigureFxOutline;
        outline.outlinePosition = outlinePosition;
        f.fxStack = {outline};
        return f;
    };
    setUp({{0, keyOf({figure(1, 0)})}, {10, keyOf({figure(2, 2)})}});
    const Frame half = d.getFinalFrame(5, 0, false);
    ASSERT_EQ(half.figures.size(), 1u);
    EXPECT_EQ(half.figures[0].textStrokeWidth, 1);
    ASSERT_EQ(half.figures[0].fxStack.size(), 1u);
    EXPECT_EQ(half.figures[0].fxStack[0].outlinePosition, 2);
    const Frame before = d.getFinalFrame(4, 0, false);
    ASSERT_EQ(before.figures.size(), 1u);
    ASSERT_EQ(before.figures[0].fxStack.size(), 1u);
    EXPECT_EQ(before.figures[0].fxStack[0].outlinePosition, 0);
}

// An overshooting curve carries the ink smoothing past its end value: from 0 to 100 with Back
// Out, frame 7 of the keys 0 and 10 is 1 + 2.70158 (-0.3)^3 + 1.70158 (-0.3)^2 = 1.08 of the
// way, 108, and shows 100; no frame leaves 0..100.
TEST_F(ResolvedFrame, TheInkSmoothingStaysInItsRangeUnderAnOvershootingCurve)
{
    constexpr int kBackOut = 9;
    const auto inked = [](double smoothing, double y) {
        Figure f = boneFigure(1, 0);
        f.drawingStrokeSmoothing = smoothing;
        Segment& ink = f.segments[0];
        ink.inkLocalSpace = true;
        ink.inkRestBounds = QRectF(0, 0, 500, 500);
        DrawingStroke stroke = geomtest::lineStroke(QPointF(0, y), QPointF(90, y));
        stroke.id = QStringLiteral("line");
        ink.drawingStrokes.push_back(stroke);
        return f;
    };
    setUp({{0, keyOf({inked(0.0, 10.0)}, kBackOut)}, {10, keyOf({inked(100.0, 60.0)})}});
    for (int frame = 1; frame <= 9; ++frame) {
        const Frame f = d.getFinalFrame(frame, 0, false);
        ASSERT_EQ(f.figures.size(), 1u) << frame;
        const double smoothing = f.figures[0].drawingStrokeSmoothing;
        EXPECT_GE(smoothing, 0.0) << frame;
        EXPECT_LE(smoothing, 100.0) << frame;
        if (frame == 7)
            EXPECT_DOUBLE_EQ(smoothing, 100.0);
    }
}

// Morph weights of a clip bone: a weight only one key holds shows unchanged in every in-between;
// one both hold is mixed (half way from 0.2 to 0.6 is 0.4).
TEST_F(ResolvedFrame, AMorphWeightOnlyOneKeyHoldsIsKeptUnchanged)
{
    const auto figure = [](std::map<QString, double> weights) {
        Figure f = boneFigure(1, 0);
        f.segments[0].segGroupId = 5;
        f.segments[0].morphWeights = std::move(weights);
        return f;
    };
    setUp({{0, keyOf({figure({{QStringLiteral("smile"), 0.8}, {QStringLiteral("both"), 0.2}})})},
           {10, keyOf({figure({{QStringLiteral("frown"), 0.4}, {QStringLiteral("both"), 0.6}})})}});
    for (const int frame : {2, 5, 8}) {
        SCOPED_TRACE(frame);
        const Frame f = d.getFinalFrame(frame, 0, false);
        ASSERT_EQ(f.figures.size(), 1u);
        const std::map<QString, double>& weights = f.figures[0].segments[0].morphWeights;
        ASSERT_EQ(weights.size(), 3u);
        EXPECT_DOUBLE_EQ(weights.at(QStringLiteral("smile")), 0.8);
        EXPECT_DOUBLE_EQ(weights.at(QStringLiteral("frown")), 0.4);
        EXPECT_NEAR(weights.at(QStringLiteral("both")), 0.2 + 0.4 * frame / 10.0, 1e-9);
    }
}

TEST_F(ResolvedFrame, ClipOnlyKeyHoldsTheContentKeyBeforeIt)
{
    Frame clipOnly;
    clipOnly.clipOnlyChange = true;
    setUp({{0, keyOf({boneFigure(1, 30)})}, {4, clipOnly}});
    for (int f = 1; f <= 4; ++f) {
        EXPECT_NEAR(xAt(f), 30.0, 1e-9) << f;
        EXPECT_TRUE(cached(f)) << f;
    }
    // Keys {0, 1, 5}: invalidating 1 erases 1 to 4 and keeps 0 and 5.
    setUp({{0, keyOf({boneFigure(1, 0)})},
           {1, keyOf({boneFigure(1, 10)})},
           {5, keyOf({boneFigure(1, 50)})}});
    d.primeFinalFrameCache(0, 5);
    d.invalidateFinalFrameCacheForFrame(1);
    for (int f = 0; f <= 5; ++f)
        EXPECT_EQ(cached(f), f == 0 || f == 5) << "frame " << f;
}

} // namespace
