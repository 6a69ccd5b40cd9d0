/*
 * Checks, without a GL context, how a GradientData turns into what the GPU side reads: a signature
 * for caches, a mapping of the gradient onto a rectangle, a filled uniform block and the GLSL text
 * that declares those uniforms. The mapping and uniform tests build their input with stopsOf and
 * call GradientGl directly, so they share no state. The last test instead goes through the
 * Director singleton: it needs a layer, a figure and a selection in place before it picks
 * directions, and it clears them afterwards.
 */
#include "viewer/gradient_gl.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/gradient.h"
#include "model/layer.h"

#include <gtest/gtest.h>

TEST(GradientSignature, StopPositionsCountInMillionths)
{
    // Moves only the second stop, so two signatures can differ through its position alone. In
    // millionths 0.2500001 and 0.2500003 are 250000.1 and 250000.3, which both come to 250000,
    // while 0.251 comes to 251000.
    auto twoStops = [](double position) {
        GradientData g = GradientData::twoColor(Qt::red, Qt::blue, 0);
        g.stops[1].position = position;
        return g;
    };
    EXPECT_EQ(GradientGl::gradientDataSignature(twoStops(0.2500001)),
              GradientGl::gradientDataSignature(twoStops(0.2500003)));
    EXPECT_NE(GradientGl::gradientDataSignature(twoStops(0.25)),
              GradientGl::gradientDataSignature(twoStops(0.251)));
    EXPECT_NE(GradientGl::gradientDataSignature(GradientData::solid(Qt::red)),
              GradientGl::gradientDataSignature(GradientData::solid(Qt::green)));
}

namespace {

// Replaces whatever stops a fresh GradientData holds, so an empty list really gives a gradient
// without stops. The direction preset keeps its default, and a test that needs one sets it
// afterwards.
GradientData stopsOf(std::vector<GradientStop> stops, int type = 0, double angle = 0.0)
{
    GradientData g;
    g.stops = std::move(stops);
    g.type = type;
    g.angle = angle;
    return g;
}

} // namespace

TEST(GradientMapping, RadialIsCentredWithTheBrushRadius)
{
    const GradientData g = stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}, 1);
    // The sides differ so that the radius shows what it is taken from: 0.65 of 200, not of the
    // height 100 or of the diagonal.
    const GradientGl::Mapping m = GradientGl::computeMapping(g, QRectF(0, 0, 200, 100));
    EXPECT_EQ(m.type, 1);
    EXPECT_FLOAT_EQ(m.radialCenter[0], 100.0f);
    EXPECT_FLOAT_EQ(m.radialCenter[1], 50.0f);
    EXPECT_FLOAT_EQ(m.radialRadius, 130.0f); // 0.65 x 200
    EXPECT_FALSE(m.radialFlipped);
}

TEST(GradientMapping, LinearRunsAlongTheAngleOverHalfTheDiagonal)
{
    // 60 x 80 rectangle: diagonal 100, so the ends lie 50 from the centre (30, 40).
    struct Case
    {
        // In degrees. With y pointing down, a positive angle turns clockwise on the screen, so 90
        // starts at y 40 - 50 = -10, above the rectangle, and ends at y 90 below it.
        double angle;
        float startX, startY, endX, endY;
    } cases[] = {
        {0.0, -20.0f, 40.0f, 80.0f, 40.0f},  // left to right
        {90.0, 30.0f, -10.0f, 30.0f, 90.0f}, // top to bottom (y down)
        {-90.0, 30.0f, 90.0f, 30.0f, -10.0f},
        {270.0, 30.0f, 90.0f, 30.0f, -10.0f}, // the same as -90
    };
    for (const Case& c : cases) {
        const GradientData g = stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}, 0, c.angle);
        const GradientGl::Mapping m = GradientGl::computeMapping(g, QRectF(0, 0, 60, 80));
        // Compared within a tolerance because the sine and cosine of a right angle in radians do
        // not come out as exact zeros and ones.
        EXPECT_NEAR(m.linearStart[0], c.startX, 1e-4) << c.angle;
        EXPECT_NEAR(m.linearStart[1], c.startY, 1e-4) << c.angle;
        EXPECT_NEAR(m.linearEnd[0], c.endX, 1e-4) << c.angle;
        EXPECT_NEAR(m.linearEnd[1], c.endY, 1e-4) << c.angle;
    }
}

TEST(GradientMapping, AnEmptyRectangleGivesTheDefaults)
{
    const GradientData g = stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}, 1);
    // One side of zero is enough to make the rectangle empty, even with a height of 10. The radial
    // type asked for is dropped too, so the result reads as type 0.
    const GradientGl::Mapping m = GradientGl::computeMapping(g, QRectF(5, 5, 0, 10));
    EXPECT_EQ(m.type, 0);
    EXPECT_FLOAT_EQ(m.linearEnd[0], 1.0f);
    EXPECT_FLOAT_EQ(m.radialRadius, 1.0f);
}

TEST(GradientMapping, TheFlippedRadialPresetRunsFromTheRim)
{
    GradientData g = stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}, 1);
    // The type stays 1: the preset alone turns the radial gradient round.
    g.directionPreset = 5;
    EXPECT_TRUE(GradientGl::computeMapping(g, QRectF(0, 0, 10, 10)).radialFlipped);
}

TEST(GradientUniforms, SolidnessAndActivity)
{
    // Being built and being active are separate answers. A gradient of one colour on a usable
    // rectangle builds, yet stays inactive because there is nothing to blend; a missing stop list
    // or an empty rectangle does not build at all.
    struct Case
    {
        const char* name;
        GradientData gradient;
        QRectF rect;
        bool built;
        int active;
    } cases[] = {
        {"two colours", stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}), QRectF(0, 0, 10, 10), true, 1},
        {"two stops of one colour", stopsOf({{0.0, Qt::red}, {1.0, Qt::red}}),
         QRectF(0, 0, 10, 10), true, 0},
        {"one stop", stopsOf({{0.0, Qt::red}}), QRectF(0, 0, 10, 10), true, 0},
        {"zero width", stopsOf({{0.0, Qt::red}, {1.0, Qt::blue}}), QRectF(0, 0, 0, 10), false,
         0},
        {"no stops", stopsOf({}), QRectF(0, 0, 10, 10), false, 0},
    };
    for (const Case& c : cases) {
        GradientGl::Uniforms u;
        u.active = 7; // reset by the build
        EXPECT_EQ(GradientGl::buildUniforms(c.gradient, c.rect, u), c.built) << c.name;
        EXPECT_EQ(u.active, c.active) << c.name;
        // A failed build leaves defaults, not half of the input: the zero width case brings two
        // stops and still ends with a count of 0.
        if (!c.built) {
            EXPECT_EQ(u.stopCount, 0) << c.name;
            EXPECT_FLOAT_EQ(u.linearEnd[0], 1.0f) << c.name;
        }
    }
    EXPECT_TRUE(GradientGl::gradientIsSolid(stopsOf({})));
    // The last stop differs from the others only in alpha, 254 against 255, and comes third, so
    // neither comparing the colour channels alone nor looking at just the first two stops would be
    // enough.
    EXPECT_FALSE(GradientGl::gradientIsSolid(
        stopsOf({{0.0, Qt::red}, {0.5, Qt::red}, {1.0, QColor(255, 0, 0, 254)}})));
}

TEST(GradientUniforms, TwentyStopsLoadTheFirstSixteenUnscaled)
{
    std::vector<GradientStop> stops;
    // Stop 15, the last that fits, has position 15 / 19 = 0.789, red 15 x 10 = 150 and blue 255 -
    // 150 = 105. Its position is not stretched to 1 when the four stops after it are dropped.
    for (int i = 0; i < 20; ++i)
        stops.push_back({i / 19.0, QColor(i * 10, 0, 255 - i * 10)});
    GradientGl::Uniforms u;
    ASSERT_TRUE(GradientGl::buildUniforms(stopsOf(stops), QRectF(0, 0, 4, 4), u));
    EXPECT_EQ(u.stopCount, 16);
    EXPECT_FLOAT_EQ(u.stopPositions[15], float(15 / 19.0));
    EXPECT_FLOAT_EQ(u.stopColors[15][0], 150 / 255.0f);
    EXPECT_FLOAT_EQ(u.stopColors[15][2], 105 / 255.0f);
    EXPECT_FLOAT_EQ(u.stopColors[15][3], 1.0f);
}

TEST(GradientGlsl, TheLibraryDeclaresTheUniformsAndFunctions)
{
    const QString text = QString::fromLatin1(GradientGl::glslLibrary150());
    // The leading line break keeps the library off the end of whatever line is put before it,
    // which matters for a directive such as #version that needs a line to itself.
    EXPECT_TRUE(text.startsWith('\n'));
    for (const char* name : {"uGradActive", "uGradType", "uGradStopCount", "uGradStopPos[16]",
                             "uGradStopColor[16]", "uGradRadialFlipped", "uGradLinearStart",
                             "uGradLinearEnd", "uGradRadialCenter", "uGradRadialRadius",
                             "gradSampleParam", "gradSampleColor", "gradSampleAt"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    // One text serves both GLSL versions, so an edit to it has to be valid in 1.20 as well as in
    // 1.50.
    EXPECT_EQ(text, QString::fromLatin1(GradientGl::glslLibrary120()));
}

// Each of the six directions a person picks in a direction list draws its own way on the GPU, so
// each has its own signature: the caches keyed by it must not show one for another. "Radial
// Flipped" differs from "Radial" only by the stored preset.
TEST(GradientSignature, EachPickedDirectionHasItsOwnSignature)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Figure text;
    text.id = 7;
    text.textGradient = GradientData::twoColor(Qt::red, Qt::blue, 0);
    d.layers[0].frames[0].figures.push_back(text);
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.selectedPolyfill = -1;
    // Picks a direction for the selected figure and returns a copy of its gradient, so a later
    // pick can't alter the one being checked. The picks build on each other: each starts from the
    // gradient the previous one left.
    auto paintAfterPicking = [&](int direction) {
        d.gradientDirectionChanged(direction);
        return d.layers[0].frames.at(0).findFigure(7)->textGradient;
    };
    std::vector<quint64> signatures;
    for (int direction = GradientData::TopToBottom; direction <= GradientData::RadialAlt;
         ++direction) {
        SCOPED_TRACE(direction);
        const GradientData paint = paintAfterPicking(direction);
        const quint64 signature = GradientGl::gradientDataSignature(paint);
        // Compares with all the earlier signatures, not just the last, so two directions far apart
        // in the list can't share one.
        for (const quint64 earlier : signatures)
            EXPECT_NE(signature, earlier);
        signatures.push_back(signature);
        EXPECT_EQ(GradientGl::computeMapping(paint, QRectF(0, 0, 100, 100)).radialFlipped,
                  direction == GradientData::RadialAlt);
    }
    // The Director outlives this test, so the selection and the figure are removed for the tests
    // that run after it.
    d.selectedFigures.clear();
    d.selectedFrames.clear();
    d.layers.assign(1, Layer());
}
