// Cached stamp placements follow every change that moves the stamps: a handle dragged with the
// edit tool, the brush's spacing, the rest axis of local ink, the bend of a brushed bone; and two
// keys of one figure that differ only in such a thing each show their own stamps.
#include "director/core/director.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A stamp brush whose stamps lie one step of spacing x width apart, each as wide as the line.
StrokeBrushSettings stampBrushSpaced(double spacing)
{
    StrokeBrushSettings brush;
    brush.index = 150;
    brush.hasSpacing = true;
    brush.spacing = spacing;
    brush.hasSizeMultiplier = true;
    brush.sizeMultiplier = 1.0;
    brush.hasCountPerStep = true;
    brush.countPerStep = 1;
    brush.hasScatterAmount = true;
    brush.scatterAmount = 0.0;
    return brush;
}

// What a person sees of an entry: where each stamp sits and how wide, and the brush values the
// stamps are drawn with.
struct Placed
{
    std::vector<std::array<float, 4>> anchors;
    float spacing = 0.0f;
    float size = 0.0f;

    bool operator==(const Placed&) const = default;
};

Placed placedOf(const StampPlacementEntry* entry)
{
    Placed placed;
    if (!entry)
        return placed;
    for (const StampAnchorGpu& a : entry->anchors)
        placed.anchors.push_back({a.anchorPosX, a.anchorPosY, a.tipDiameter, a.tangentDeg});
    placed.spacing = entry->gpuParams.spacing;
    placed.size = entry->gpuParams.sizeMultiplier;
    return placed;
}

QPointF cubicAt(const ThickCubic& c, double t)
{
    const double u = 1.0 - t;
    return u * u * u * c.p0 + 3.0 * u * u * t * c.cp1 + 3.0 * u * t * t * c.cp2 + t * t * t * c.p3;
}

// The distance from p to the cubic, measured against 2000 points along it.
double distanceToCubic(const ThickCubic& c, const QPointF& p)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i <= 2000; ++i)
        best = std::min(best, drawingtest::dist(cubicAt(c, i / 2000.0), p));
    return best;
}

class StampSignature : public ::testing::Test
{
protected:
    StampSignature()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        Utilities::instance().host = &d;
    }
    Frame& key(int k) { return d.layers[0].frames[k]; }

    // A drawing figure at the origin with one ink segment (id 1) holding `stroke`, 6 wide,
    // drawn with `brush`.
    static Figure inkFigure(int id, const DrawingStroke& stroke, const StrokeBrushSettings& brush)
    {
        Figure f;
        f.id = id;
        f.thickness = 6.0;
        f.figureBrush = brush;
        Segment ink;
        ink.id = 1;
        ink.drawingStrokes.push_back(stroke);
        f.segments.push_back(ink);
        return f;
    }
    Figure& put(int frame, const Figure& f)
    {
        Utilities::instance().setUsedFigureId(f.id);
        key(frame).figures.push_back(f);
        return key(frame).figures.back();
    }

    // The placements of the figure's first stroke at the frame, asked for as the canvas asks
    // while it paints.
    StampPlacementEntry* strokeStamps(int frame, Figure& f)
    {
        const std::uint64_t geometry =
            StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
        return d.getOrBuildStampPlacementsForDrawingStroke(frame, 0, f.id, 1, 0, f, f.getColor(),
                                                           geometry);
    }

    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
};

// Drawn as the canvas draws: a stamp-brush line of one straight span from (40, 100) to
// (160, 100), its handles at (80, 100) and (120, 100). The edit tool selects the drawing with a
// click on its ink, then drags a handle or a piece of the curve 40 down. At every step the canvas
// paints, the stamps lie on the curve as it now is. For the out-handle dragged to (80, 140), the
// stroke's middle (t = 1/2) is at (40 + 3 x 80 + 3 x 120 + 160) / 8 = 100,
// (100 + 3 x 140 + 3 x 100 + 100) / 8 = 115.
TEST_F(StampSignature, StampsFollowAHandleOrCurvePieceDraggedWithTheEditTool)
{
    struct Case
    {
        const char* name;
        QPointF grab;
        int kind;
    };
    const Case cases[] = {{"the out-handle", {80.0, 100.0}, 1},
                          {"a curve piece", {140.0, 100.0}, 4}};
    d.setActiveTool(1);
    d.toolModifiersOverride = ToolModifiers{};
    const auto press = [&](const QPointF& p) {
        d.handleMouseClick(p, false, false, false, false, false, false, false, false, false);
    };
    const auto move = [&](const QPointF& p) {
        d.handleMouseMove(p, false, false, false, false, false);
    };
    const auto release = [&](const QPointF& p) {
        d.handleMouseRelease(p, false, false, false, false);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0] = Frame();
        d.selectedFigures.clear();
        Figure& f = put(0, inkFigure(4,
                                     drawingtest::lineStroke(QPointF(40, 100), QPointF(160, 100),
                                                             QStringLiteral("line")),
                                     stampBrushSpaced(0.25)));
        const StampPlacementEntry* before = strokeStamps(0, f);
        ASSERT_TRUE(before && before->hasAnchors);

        press({100.0, 100.0});
        release({100.0, 100.0});
        ASSERT_EQ(d.selectedFigures, std::vector<int>{4});
        press(c.grab);
        ASSERT_TRUE(d.drawingStrokeEditTarget.isValid());
        ASSERT_EQ(d.drawingStrokeEditTarget.kind, c.kind);
        const QPointF to = c.grab + QPointF(0.0, 40.0);
        for (int k = 1; k <= 8; ++k)
            move(c.grab + QPointF(0.0, 5.0 * k));

        // The paint of the last drag step.
        Figure& edited = *key(0).findFigureMutable(4);
        const ThickCubic bent = edited.segments[0].drawingStrokes[0].curves[0];
        const QPointF middle = cubicAt(bent, 0.5);
        ASSERT_GT(middle.y(), 110.0) << "the curve was bent";
        if (c.kind == 1) {
            ASSERT_EQ(bent.cp1, to);
            ASSERT_EQ(bent.cp2, QPointF(120.0, 100.0));
            ASSERT_NEAR(middle.x(), 100.0, 1e-9);
            ASSERT_NEAR(middle.y(), 115.0, 1e-9);
        }
        const StampPlacementEntry* during = strokeStamps(0, edited);
        ASSERT_TRUE(during && during->hasAnchors);
        double farthest = 0.0;
        double nearestMiddle = std::numeric_limits<double>::max();
        for (const StampAnchorGpu& a : during->anchors) {
            const QPointF at(a.anchorPosX, a.anchorPosY);
            farthest = std::max(farthest, distanceToCubic(bent, at));
            nearestMiddle = std::min(nearestMiddle, drawingtest::dist(at, middle));
        }
        EXPECT_LT(farthest, 0.5) << "every stamp lies on the bent curve";
        EXPECT_LT(nearestMiddle, 1.0) << "a stamp sits at the bent curve's middle";
        release(to);
    }
}

// Two keys of one figure whose strokes differ only in a control point, or only in the brush's
// spacing: each key shows its own stamps, the second not the first one's found by content.
TEST_F(StampSignature, TwoKeysThatDifferInOneInputShowTheirOwnStamps)
{
    // A straight line of 80 from (0, 0) to (80, 0), 6 wide: at spacing s the stamps lie 6 s
    // apart, floor(80 / 6 s) + 1 of them.
    const DrawingStroke line =
        drawingtest::lineStroke(QPointF(0, 0), QPointF(80, 0), QStringLiteral("line"));

    {
        SCOPED_TRACE("a control point");
        DrawingStroke bent = line;
        bent.curves[0].cp1 = QPointF(80.0 / 3.0, 40.0);
        // Its middle: (0 + 3 x 80/3 + 3 x 160/3 + 80) / 8 = 40, (3 x 40) / 8 = 15.
        Figure& first = put(0, inkFigure(3, line, stampBrushSpaced(0.25)));
        key(6) = Frame();
        Figure& second = put(6, inkFigure(3, bent, stampBrushSpaced(0.25)));
        const Placed straight = placedOf(strokeStamps(0, first));
        const Placed curved = placedOf(strokeStamps(6, second));
        ASSERT_FALSE(straight.anchors.empty());
        ASSERT_FALSE(curved.anchors.empty());
        double straightFarthest = 0.0;
        for (const auto& a : straight.anchors)
            straightFarthest = std::max(straightFarthest, std::abs(double(a[1])));
        EXPECT_LT(straightFarthest, 1e-4) << "the first key's stamps lie on its line";
        double middle = std::numeric_limits<double>::max();
        for (const auto& a : curved.anchors)
            middle = std::min(middle, drawingtest::dist(QPointF(a[0], a[1]), QPointF(40.0, 15.0)));
        EXPECT_LT(middle, 1.0) << "the second key's stamps follow its bent curve";
        // The first key again: still its own.
        EXPECT_EQ(placedOf(strokeStamps(0, first)), straight);
    }

    struct Case
    {
        const char* name;
        std::function<void(Figure&, double)> spaced;
    };
    const Case cases[] = {
        {"the figure brush's spacing",
         [](Figure& f, double s) { f.figureBrush = stampBrushSpaced(s); }},
        {"the stroke's own brush spacing",
         [](Figure& f, double s) {
             DrawingStroke& stroke = f.segments[0].drawingStrokes[0];
             stroke.hasBrush = true;
             stroke.brush = stampBrushSpaced(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames.clear();
        d.invalidateStampPlacementCacheForFigure(0, 3);
        Figure& first = put(0, inkFigure(3, line, stampBrushSpaced(0.25)));
        c.spaced(first, 0.25);
        key(6) = Frame();
        Figure& second = put(6, inkFigure(3, line, stampBrushSpaced(0.25)));
        c.spaced(second, 0.5);
        // Spacing 0.25: 1.5 apart, floor(53.3) + 1 = 54; spacing 0.5: 3 apart, floor(26.7) + 1 =
        // 27.
        const Placed narrow = placedOf(strokeStamps(0, first));
        const Placed wide = placedOf(strokeStamps(6, second));
        EXPECT_EQ(narrow.anchors.size(), 54u);
        EXPECT_EQ(wide.anchors.size(), 27u);
        EXPECT_FLOAT_EQ(wide.spacing, 0.5f);
        EXPECT_EQ(placedOf(strokeStamps(0, first)), narrow);
    }
}

// Each input below moves the stamps when it changes alone; the placements asked for after the
// change are those a cold cache builds, never the ones from before it.
TEST_F(StampSignature, EveryInputThatMovesTheStampsRebuildsThem)
{
    Utilities& u = Utilities::instance();
    const DrawingStroke line =
        drawingtest::lineStroke(QPointF(5, 0), QPointF(75, 0), QStringLiteral("line"));

    // Local ink of a 40 x 40 rest square, drawn down its middle, laid on a bone to (150, 0).
    Figure local =
        inkFigure(6, drawingtest::lineStroke(QPointF(20, 1), QPointF(20, 39), QStringLiteral("l")),
                  stampBrushSpaced(0.25));
    local.segments[0].location = QPointF(150.0, 0.0);
    local.segments[0].setLengthAndAngle();
    local.segments[0].inkLocalSpace = true;
    local.segments[0].inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    StrokeBrushSettings spacingOnly = stampBrushSpaced(0.5);
    spacingOnly.hasSizeMultiplier = false;
    // A brushed bone from (0, 0) to (80, 0) bent by 20.
    Figure brushed;
    brushed.id = 7;
    brushed.thickness = 6.0;
    brushed.figureBrush = stampBrushSpaced(0.25);
    brushed.segments.push_back(vktest::boneAlong(1, -1, {80.0, 0.0}));
    brushed.segments[0].curve = 20.0;
    Figure arched = brushed;
    arched.segments[0].bendy = true;

    struct Case
    {
        const char* name;
        Figure figure;
        std::function<void(Figure&)> change;
    };
    const Case cases[] = {
        {"the first control point", inkFigure(3, line, stampBrushSpaced(0.25)),
         [](Figure& f) { f.segments[0].drawingStrokes[0].curves[0].cp1 = QPointF(30, 25); }},
        {"the second control point", inkFigure(3, line, stampBrushSpaced(0.25)),
         [](Figure& f) { f.segments[0].drawingStrokes[0].curves[0].cp2 = QPointF(50, -25); }},
        {"the figure brush's spacing", inkFigure(3, line, stampBrushSpaced(0.25)),
         [](Figure& f) { f.figureBrush.spacing = 0.5; }},
        {"the stroke's own brush", inkFigure(3, line, stampBrushSpaced(0.25)),
         [](Figure& f) {
             DrawingStroke& stroke = f.segments[0].drawingStrokes[0];
             stroke.hasBrush = true;
             stroke.brush = stampBrushSpaced(0.5);
         }},
        // The spacing set to 0.5, then instead the size set to 0.5: the same value held by
        // another override.
        {"which override holds a value", inkFigure(3, line, spacingOnly),
         [](Figure& f) {
             f.figureBrush.hasSpacing = false;
             f.figureBrush.hasSizeMultiplier = true;
             f.figureBrush.sizeMultiplier = 0.5;
         }},
        {"the rest axis of local ink", local,
         [](Figure& f) {
             f.segments[0].imageStartPoint = QPointF(0.4, 0.0);
             f.segments[0].imageEndPoint = QPointF(0.4, 1.0);
         }},
        {"the bend of a brushed bone", brushed, [](Figure& f) { f.segments[0].bendy = true; }},
        // Bent as an arc, a bone with square caps walks the arc as a polyline.
        {"the cap of an arched brushed bone", arched,
         [](Figure& f) { f.segments[0].capStyle = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.invalidateStampPlacementCacheForFigure(0, c.figure.id);
        d.layers[0].frames[0] = Frame();
        Figure& f = put(0, c.figure);
        const bool brushFigure = f.segments[0].drawingStrokes.empty();
        if (f.segments[0].inkLocalSpace) {
            ASSERT_TRUE(computeDrawingInkPlacement(f, f.segments[0], &u).active);
        }
        const auto stamps = [&] {
            return placedOf(brushFigure ? d.getOrBuildStampPlacements(0, 0, f.id, f, f.getColor())
                                        : strokeStamps(0, f));
        };
        const Placed original = stamps();
        ASSERT_FALSE(original.anchors.empty());
        c.change(f);
        const Placed asked = stamps();
        d.invalidateStampPlacementCacheForFigure(0, f.id);
        const Placed cold = stamps();
        EXPECT_NE(cold, original) << "the change moves the stamps";
        EXPECT_EQ(asked, cold) << "the cache gave the stamps from before the change";
    }
}

} // namespace
