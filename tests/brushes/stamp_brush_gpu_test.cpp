// Stamp anchors along runs, the parameter block and the CPU expansion of anchors into stamps.
#include "brushes/stamp_brush_gpu.h"
#include "brushes/stroke_brush_xml.h"

#include "drawing/stamp_placement_entry.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

namespace {

StrokeBrushSettings stampSettings(double spacing, double sizeFactor, int perStep)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(100);
    s.hasSpacing = true;
    s.spacing = spacing;
    s.hasSizeMultiplier = true;
    s.sizeMultiplier = sizeFactor;
    s.hasCountPerStep = true;
    s.countPerStep = perStep;
    return s;
}

StampRun straightRun(double length, double width)
{
    return {{QPointF(0, 0), width}, {QPointF(length, 0), width}};
}

// A block with no jitter at all: one opaque palette colour, one leaf.
StampBrushParamsGpu plainParams()
{
    StampBrushParamsGpu p;
    p.brushIndex = 100;
    p.figureId = 3;
    p.rngSeed = 5;
    p.palette[0] = p.palette[1] = p.palette[2] = 0.0f;
    p.palette[3] = 1.0f;
    p.leafData[3] = p.leafData[4] = p.leafData[5] = 1.0f;
    return p;
}

StampAnchorGpu anchorAt(double x, double y, double width, double arc, int index)
{
    StampAnchorGpu a;
    a.anchorPosX = float(x);
    a.anchorPosY = float(y);
    a.tipDiameter = float(width);
    a.stampIndex = float(index);
    a.subIdx = float(index);
    a.arcFrac = float(arc);
    return a;
}

} // namespace

TEST(StampRandom, TheKeyedHashIsStableAndBelowOne)
{
    EXPECT_EQ(stampRandArc(0, 0, 0, 0, 0), 0.0);
    // 1·374761393 = 0x165667B1; after the shifts and the multiply the low 24 bits decide.
    std::uint32_t v = 374761393u;
    v ^= v >> 13;
    v *= 1274126177u;
    v ^= v >> 16;
    EXPECT_DOUBLE_EQ(stampRandArc(1, 0, 0, 0, 0), double(v & 0xFFFFFFu) / 16777216.0);
    for (int k = 0; k < 200; ++k) {
        const double r = stampRandArc(k, 7, 101, 0xA1B2C3u, 9);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        EXPECT_EQ(r, stampRandArc(k, 7, 101, 0xA1B2C3u, 9));
    }
    EXPECT_EQ(pickStampShapeVariant(3, 100, 1, 0, 0), 0);
    EXPECT_EQ(pickStampShapeVariant(3, 100, 1, 1, 0), 0);
    for (int k = 0; k < 50; ++k) {
        const int v4 = pickStampShapeVariant(k, 100, 1, 4, 2);
        EXPECT_GE(v4, 0);
        EXPECT_LT(v4, 4);
    }
}

// The brush index and the figure id are multiplied by different constants, so swapping them
// changes the draw: each argument is tried alone, at its own place.
TEST(StampRandom, EachArgumentHasItsOwnMultiplier)
{
    const auto folded = [](std::uint32_t v) {
        v ^= v >> 13;
        v *= 1274126177u;
        v ^= v >> 16;
        return double(v & 0xFFFFFFu) / 16777216.0;
    };
    struct Case
    {
        int stampIndex, brushIndex, figureId;
        std::uint32_t salt;
        int seed;
        std::uint32_t premix;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 374761393u},
        {0, 1, 0, 0, 0, 2246822519u},
        {0, 0, 1, 0, 0, 1274126177u},
        {0, 0, 0, 0x5CA77E41u, 0, 0x5CA77E41u},
        {0, 0, 0, 0, 1, 85152471u},
        // 2·2246822519 wraps to 198677742, 3·1274126177 to 3822378531 (both mod 2^32).
        {0, 2, 3, 0, 0, 198677742u ^ 3822378531u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stampIndex << ' ' << c.brushIndex << ' ' << c.figureId);
        EXPECT_DOUBLE_EQ(stampRandArc(c.stampIndex, c.brushIndex, c.figureId, c.salt, c.seed),
                         folded(c.premix));
    }
    EXPECT_NE(stampRandArc(0, 1, 0, 0, 0), stampRandArc(0, 0, 1, 0, 0));
}

// The tangent is the line angle of the span holding the anchor: 0 along +x and counter-clockwise
// on a screen whose y points down, so a span going up the screen is 90 and a diagonal up and to
// the right 45. A first span of no length gives its own (degenerate) angle, 0.
TEST(StampAnchors, TangentsAreTheLineAngleOfTheSpanHoldingEachAnchor)
{
    const StampRun bent = {{QPointF(0, 0), 4}, {QPointF(10, 0), 4}, {QPointF(10, -10), 4}};
    // Steps of 4: 0, 4 and 8 on the first span, 12, 16 and 20 on the second.
    std::vector<StampAnchorGpu> a =
        StampBrushGpu::buildAnchorsFromRuns({bent}, stampSettings(1, 1, 1), 0);
    ASSERT_EQ(a.size(), 6u);
    const float bentAngles[] = {0, 0, 0, 90, 90, 90};
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_FLOAT_EQ(a[i].tangentDeg, bentAngles[i]) << i;
    EXPECT_FLOAT_EQ(a[3].anchorPosY, -2.0f);

    const StampRun diagonal = {{QPointF(0, 0), 4}, {QPointF(30, -30), 4}};
    a = StampBrushGpu::buildAnchorsFromRuns({diagonal}, stampSettings(1, 1, 1), 0);
    ASSERT_FALSE(a.empty());
    for (const StampAnchorGpu& anchor : a)
        EXPECT_NEAR(anchor.tangentDeg, 45.0f, 1e-4);

    const StampRun collapsedStart = {{QPointF(0, 0), 4}, {QPointF(0, 0), 4}, {QPointF(0, -10), 4}};
    a = StampBrushGpu::buildAnchorsFromRuns({collapsedStart}, stampSettings(1, 1, 1), 0);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_FLOAT_EQ(a[0].tangentDeg, 0.0f);
    EXPECT_FLOAT_EQ(a[1].tangentDeg, 90.0f);
    EXPECT_FLOAT_EQ(a[2].tangentDeg, 90.0f);
}

// Each override of the brush lands in its own field of the block: values all different, so a
// getter read for the wrong field shows.
TEST(StampBrushParams, EachOverrideLandsInItsOwnField)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(100);
    s.hasSpacing = true;
    s.spacing = 0.31;
    s.hasAngleOffset = true;
    s.angleOffset = 17.0;
    s.hasSizeMultiplier = true;
    s.sizeMultiplier = 1.7;
    s.hasAngleJitter = true;
    s.angleJitter = 23.0;
    s.hasScaleJitter = true;
    s.scaleJitter = 0.29;
    s.hasScatterAmount = true;
    s.scatterAmount = 0.37;
    s.hasCountPerStep = true;
    s.countPerStep = 3;
    s.hasOrientationMode = true;
    s.orientationMode = 2;
    s.hasHueJitter = true;
    s.hueJitter = 41.0;
    s.hasLightnessJitter = true;
    s.lightnessJitter = 0.43;
    s.hasSaturationJitter = true;
    s.saturationJitter = 0.47;
    s.hasAlphaJitter = true;
    s.alphaJitter = 0.53;
    s.hasAspectRatio = true;
    s.aspectRatio = 1.9;
    s.hasEndFade = true;
    s.endFade = 0.11;
    const StampBrushParamsGpu p = StampBrushGpu::packBrushParams(s, 1, Qt::black);
    EXPECT_FLOAT_EQ(p.spacing, 0.31f);
    EXPECT_FLOAT_EQ(p.angleOffset, 17.0f);
    EXPECT_FLOAT_EQ(p.sizeMultiplier, 1.7f);
    EXPECT_FLOAT_EQ(p.angleJitter, 23.0f);
    EXPECT_FLOAT_EQ(p.scaleJitter, 0.29f);
    EXPECT_FLOAT_EQ(p.scatterAmount, 0.37f);
    EXPECT_EQ(p.countPerStep, 3);
    EXPECT_EQ(p.orientationMode, 2);
    EXPECT_FLOAT_EQ(p.hueJitter, 41.0f);
    EXPECT_FLOAT_EQ(p.lightnessJitter, 0.43f);
    EXPECT_FLOAT_EQ(p.saturationJitter, 0.47f);
    EXPECT_FLOAT_EQ(p.alphaJitter, 0.53f);
    EXPECT_FLOAT_EQ(p.aspectRatio, 1.9f);
    EXPECT_FLOAT_EQ(p.endFade, 0.11f);
}

TEST(StampAnchors, StepsFollowTheSpacingAlongEachRun)
{
    // Length 10, width 4, size factor 1, spacing 1: stamps at 0, 4 and 8.
    std::vector<StampAnchorGpu> a =
        StampBrushGpu::buildAnchorsFromRuns({straightRun(10, 4)}, stampSettings(1, 1, 1), 0);
    ASSERT_EQ(a.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(a[std::size_t(i)].anchorPosX, 4.0f * i);
        EXPECT_FLOAT_EQ(a[std::size_t(i)].stampIndex, float(i));
        EXPECT_FLOAT_EQ(a[std::size_t(i)].arcFrac, 0.4f * i);
        EXPECT_FLOAT_EQ(a[std::size_t(i)].tipDiameter, 4.0f);
    }
    // Three per step: nine anchors, sub-stamps 0..8, three per stamp index.
    a = StampBrushGpu::buildAnchorsFromRuns({straightRun(10, 4)}, stampSettings(1, 1, 3), 0);
    ASSERT_EQ(a.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(a[std::size_t(i)].subIdx, float(i));
        EXPECT_FLOAT_EQ(a[std::size_t(i)].stampIndex, float(i / 3));
    }
    // A spacing of 0 still steps 0.25: 41 stamps over length 10.
    a = StampBrushGpu::buildAnchorsFromRuns({straightRun(10, 4)}, stampSettings(0, 1, 1), 0);
    ASSERT_EQ(a.size(), 41u);
    EXPECT_FLOAT_EQ(a[1].anchorPosX, 0.25f);
    // A second run restarts the counters; a one-sample run and a collapsed run add nothing.
    StampRun collapsed = {{QPointF(3, 3), 4}, {QPointF(3, 3), 4}, {QPointF(3, 3), 4}};
    a = StampBrushGpu::buildAnchorsFromRuns(
        {straightRun(10, 4), {{QPointF(0, 0), 4}}, collapsed, straightRun(10, 4)},
        stampSettings(1, 1, 1), 0);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_FLOAT_EQ(a[3].stampIndex, 0.0f);
    EXPECT_FLOAT_EQ(a[3].subIdx, 0.0f);
}

TEST(StampExpansion, EndFadeScatterAndLeavesFollowTheirRules)
{
    StampBrushParamsGpu p = plainParams();
    p.endFade = 0.2f;
    std::vector<StampPlacement> out;
    StampBrushGpu::expandAnchorsToPlacements(
        {anchorAt(0, 0, 10, 0.1, 0), anchorAt(5, 0, 10, 0.5, 1), anchorAt(9, 0, 10, 1.0, 2)}, p,
        out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0].alpha, 0.5, 1e-6); // t = 0.5: 0.25 × 2
    EXPECT_NEAR(out[1].alpha, 1.0, 1e-6);
    EXPECT_NEAR(out[2].alpha, 0.0, 1e-6);
    EXPECT_FLOAT_EQ(out[1].size, 10.0f);
    EXPECT_EQ(out[1].position, QPointF(5, 0));

    // One-sided scatter moves stamps only to the side at tangent + 90 degrees: for a tangent
    // of 0 that is -y (up the screen), never down.
    p = plainParams();
    p.scatterAmount = 1.0f;
    std::vector<StampAnchorGpu> many;
    for (int i = 0; i < 64; ++i)
        many.push_back(anchorAt(i * 10, 0, 6, 0.5, i));
    StampBrushGpu::expandAnchorsToPlacements(many, p, out);
    ASSERT_EQ(out.size(), 64u);
    bool anyMoved = false;
    for (const StampPlacement& s : out) {
        EXPECT_LE(s.position.y(), 1e-9);
        EXPECT_GE(s.position.y(), -6.0 - 1e-9);
        anyMoved = anyMoved || s.position.y() < -0.5;
    }
    EXPECT_TRUE(anyMoved);
    p.scatterSymmetric = 1;
    StampBrushGpu::expandAnchorsToPlacements(many, p, out);
    bool below = false;
    for (const StampPlacement& s : out)
        below = below || s.position.y() > 0.5;
    EXPECT_TRUE(below);

    // Three leaves without a leaf table: the first at the centre, full alpha, size S · 0.36;
    // the others empty.
    p = plainParams();
    p.leafCount = 3;
    StampBrushGpu::expandAnchorsToPlacements({anchorAt(20, 30, 10, 0.5, 0)}, p, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].position, QPointF(20, 30));
    EXPECT_NEAR(out[0].size, 3.6, 1e-5);
    EXPECT_NEAR(out[0].alpha, 1.0, 1e-6);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(out[std::size_t(i)].size, 0.0f);
        EXPECT_FLOAT_EQ(out[std::size_t(i)].alpha, 0.0f);
    }
}

TEST(StampExpansion, OrientationSizeAndAspectOfSingleStamps)
{
    StampBrushParamsGpu p = plainParams();
    p.angleOffset = 15.0f;
    p.aspectRatio = 2.0f;
    p.sizeMultiplier = 1.5f;
    StampAnchorGpu a = anchorAt(0, 0, 8, 0.5, 0);
    a.tangentDeg = 30.0f;
    std::vector<StampPlacement> out;
    struct Case
    {
        int mode;
        float angle;
    } cases[] = {{0, 15.0f}, {1, 45.0f}, {2, 45.0f}};
    for (const Case& c : cases) {
        p.orientationMode = c.mode;
        StampBrushGpu::expandAnchorsToPlacements({a}, p, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out[0].angle, c.angle) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(out[0].size, 12.0f);
        EXPECT_FLOAT_EQ(out[0].scaleX, 2.0f);
        EXPECT_FLOAT_EQ(out[0].scaleY, 1.0f);
    }
}

TEST(StampPalette, AGreyStrokeKeepsHueZeroAndSpreadsItsLightness)
{
    StampBrushParamsGpu p;
    p.lightnessJitter = 10.0f;
    buildStampPalette(p, QColor(128, 128, 128));
    EXPECT_EQ(p.hueSteps, 1);
    EXPECT_EQ(p.lightnessSteps, 4);
    EXPECT_EQ(p.saturationSteps, 1);
    ASSERT_EQ(p.paletteSize, 4);
    // Lightness 128 moved by the integer part of (-1, -1/3, 1/3, 1) × 10 × 2.55: -25, -8, 8, 25.
    const int expected[4] = {103, 120, 136, 153};
    for (int i = 0; i < 4; ++i) {
        QColor c;
        c.setHsl(0, 0, expected[i]);
        EXPECT_NEAR(p.palette[std::size_t(i) * 4], c.redF(), 1e-6) << i;
    }
    // Without jitter the palette holds the base colour alone.
    StampBrushParamsGpu plain;
    buildStampPalette(plain, QColor(200, 40, 10, 128));
    EXPECT_EQ(plain.paletteSize, 1);
    EXPECT_NEAR(plain.palette[3], 128 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(plain.palette[4], 0.0f);
}

// Hue jitter turns the hue by the integer part of (-1, -1/3, 1/3, 1) x the jitter, taken round
// the colour circle past either end: 40 about red (0) gives -40, -13, 13 and 40, so 320, 347, 13
// and 40; about 350 it gives 310, 337, 3 and 30.
TEST(StampPalette, HueJitterWrapsRoundTheColourCircle)
{
    struct Case
    {
        int baseHue;
        int hues[4];
    };
    const Case cases[] = {{0, {320, 347, 13, 40}}, {350, {310, 337, 3, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseHue);
        StampBrushParamsGpu p;
        p.hueJitter = 40.0f;
        const QColor base = QColor::fromHsl(c.baseHue, 255, 128);
        buildStampPalette(p, base);
        ASSERT_EQ(p.hueSteps, 4);
        ASSERT_EQ(p.paletteSize, 4);
        for (int i = 0; i < 4; ++i) {
            const QColor expected =
                QColor::fromHsl(c.hues[i], base.hslSaturation(), base.lightness());
            EXPECT_NEAR(p.palette[std::size_t(i) * 4], expected.redF(), 1e-6) << i;
            EXPECT_NEAR(p.palette[std::size_t(i) * 4 + 1], expected.greenF(), 1e-6) << i;
            EXPECT_NEAR(p.palette[std::size_t(i) * 4 + 2], expected.blueF(), 1e-6) << i;
        }
    }
}

TEST(StampEntrySignature, ChangesWithTheStampsOnly)
{
    StampPlacementEntry a;
    a.anchors = {anchorAt(1, 2, 3, 0.5, 0)};
    a.paramsPacked = true;
    a.gpuParams = plainParams();
    StampPlacementEntry b = a;
    EXPECT_EQ(stampPlacementContentSignature(a), stampPlacementContentSignature(b));
    b.anchors[0].anchorPosX = 1.5f;
    EXPECT_NE(stampPlacementContentSignature(a), stampPlacementContentSignature(b));
    b = a;
    b.gpuParams.palette[0] = 0.5f;
    EXPECT_NE(stampPlacementContentSignature(a), stampPlacementContentSignature(b));
    b = a;
    b.useTick = 99; // bookkeeping is not content
    EXPECT_EQ(stampPlacementContentSignature(a), stampPlacementContentSignature(b));
}

// A stroke read from a file may say "BrushCountPerStep" 2147483647; the canvas builds anchors
// for every stamp stroke it shows, so that count must not turn into an allocation without bound.
TEST(StampAnchorsFromFiles, CountPerStepFromAFileIsBoundedWhereAnchorsAreMade)
{
    StrokeBrushSettings fromFile = StrokeBrushSettings::defaultsForIndex(100);
    ASSERT_TRUE(applyStrokeBrushOverrideElement(fromFile, u"BrushCountPerStep", u"2147483647"));
    fromFile.hasSpacing = true;
    fromFile.spacing = 1.0;
    fromFile.hasSizeMultiplier = true;
    fromFile.sizeMultiplier = 1.0;
    // Length 10, width 4: steps at 0, 4 and 8.
    const auto anchors = StampBrushGpu::buildAnchorsFromRuns({straightRun(10.0, 4.0)}, fromFile, 0);
    EXPECT_EQ(anchors.size(), std::size_t(3 * StampBrushGpu::kMaxStampCountPerStep));

    // A pack's 40 still places 40 per step.
    StrokeBrushSettings pack = fromFile;
    pack.countPerStep = 40;
    EXPECT_EQ(StampBrushGpu::buildAnchorsFromRuns({straightRun(10.0, 4.0)}, pack, 0).size(), 120u);
}

TEST(StampAnchorsFromFiles, AStrokeMakesAtMostSoManyAnchors)
{
    // Spacing 0 steps by 0.25 scene units: a very long run would otherwise make millions.
    const StrokeBrushSettings dense = stampSettings(0.0, 1.0, 64);
    const auto anchors = StampBrushGpu::buildAnchorsFromRuns({straightRun(1.0e7, 4.0)}, dense, 0);
    EXPECT_EQ(anchors.size(), StampBrushGpu::kMaxStampAnchors);
    EXPECT_FLOAT_EQ(anchors.front().anchorPosX, 0.0f);
}

TEST(StampBrushPacking, LeavesScatterAndFlipsComeFromTheBrushIndex)
{
    const StampBrushParamsGpu leaves = StampBrushGpu::packBrushParams(105, 1, Qt::black);
    EXPECT_EQ(leaves.leafCount, 20);
    // Leaf 19 of "Dense Foliage": (0.28, -0.3), -25 degrees, scale (0.3, 0.7), alpha 0.6.
    EXPECT_FLOAT_EQ(leaves.leafData[19 * 6 + 0], 0.28f);
    EXPECT_FLOAT_EQ(leaves.leafData[19 * 6 + 1], -0.3f);
    EXPECT_FLOAT_EQ(leaves.leafData[19 * 6 + 2], -25.0f);
    EXPECT_FLOAT_EQ(leaves.leafData[19 * 6 + 4], 0.7f);
    EXPECT_FLOAT_EQ(leaves.leafData[19 * 6 + 5], 0.6f);
    EXPECT_FLOAT_EQ(leaves.leafData[20 * 6 + 5], 0.0f);
    EXPECT_EQ(leaves.scatterSymmetric, 1);
    EXPECT_EQ(leaves.randomFlipX, 1);

    // "Grass" scatters to one side and flips in x only; one leaf at the centre.
    StrokeBrushSettings grass = StrokeBrushSettings::defaultsForIndex(103);
    grass.hasScatterAmount = true;
    grass.scatterAmount = 0.5;
    const StampBrushParamsGpu g = StampBrushGpu::packBrushParams(grass, 1, Qt::black);
    EXPECT_EQ(g.leafCount, 1);
    EXPECT_EQ(g.scatterSymmetric, 0);
    EXPECT_EQ(g.randomFlipX, 1);
    EXPECT_EQ(g.randomFlipY, 0);
    EXPECT_FLOAT_EQ(g.scatterAmount, 0.5f);
    EXPECT_FLOAT_EQ(g.leafData[3], 1.0f);
    EXPECT_FLOAT_EQ(g.leafData[5], 1.0f);

    // The expansion draws 20 leaves per anchor for 105.
    std::vector<StampPlacement> placements;
    StampBrushGpu::expandAnchorsToPlacements(
        StampBrushGpu::buildAnchorsFromRuns({straightRun(10.0, 4.0)},
                                            StrokeBrushSettings::defaultsForIndex(105), 0),
        leaves, placements);
    EXPECT_EQ(placements.size() % 20, 0u);
    EXPECT_FALSE(placements.empty());
}
