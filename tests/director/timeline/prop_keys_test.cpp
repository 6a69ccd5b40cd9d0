#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/timeline/wind_accel.h"
#include "director/undo/undo.h"
#include "model/scene_defaults.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

struct SceneProps : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    // A camera key of the given rotation and tween type.
    void cameraKey(int frame, double rotation, int tweenType)
    {
        CameraKeyframe& key = d.sceneKeys.cameraAt(frame);
        key.rotation = rotation;
        key.tweenType = tweenType;
    }

    static SceneFx grain(double strength, bool enabled)
    {
        SceneFx fx;
        fx.type = SceneFxGrain;
        fx.enabled = enabled;
        fx.tweenType = 1; // Linear
        fx.grainStrength = strength;
        return fx;
    }

    static SceneFx emitter(int id, int start, int end)
    {
        SceneFx fx;
        fx.type = SceneFxParticles;
        fx.particleEmitterId = id;
        fx.particleStartFrame = start;
        fx.particleEndFrame = end;
        return fx;
    }
};

// Linear progress of a span of n frames at offset k: k / (n + 1).
double linear(int span, int offset)
{
    return static_cast<double>(offset) / (span + 1.0);
}

TEST_F(SceneProps, EmptySceneShowsTheSceneDefaultsAndItsWind)
{
    rig.mainWindow.store.setSettingValue(SceneDefaults::defaultCanvasColorSettingKey(),
                                         QStringLiteral("#102030"));
    d.sceneKeys.clear();
    d.sceneWindAngle = 45.0;
    d.sceneWindStrength = 2.0;
    d.sceneWindTurbulence = 1.0;
    const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(4);
    EXPECT_EQ(shown.backgroundPaint.primaryColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(shown.cameraSet);
    EXPECT_FALSE(shown.frameFxSet);
    EXPECT_FALSE(shown.windSet);
    EXPECT_DOUBLE_EQ(shown.windAngle, 45.0);
    EXPECT_DOUBLE_EQ(shown.windStrength, 2.0);
    EXPECT_DOUBLE_EQ(shown.windTurbulence, 1.0);

    // Keys, but none for the background: the built-in paint, not the scene default.
    d.sceneKeys.cameraAt(0);
    EXPECT_EQ(d.getDisplayPropKeyframe(4).backgroundPaint.primaryColor(), QColor(242, 242, 240));
}

TEST_F(SceneProps, BackgroundTweensBetweenKeysAndHoldsAfterTheLast)
{
    d.sceneKeys.clear();
    BackgroundKeyframe& first = d.sceneKeys.backgroundAt(0);
    first.paint = GradientData::solid(QColor(0, 0, 0));
    first.tweenType = 1;
    d.sceneKeys.backgroundAt(10).paint = GradientData::solid(QColor(110, 220, 0));
    // 5 / 11 of the way: 110 * 5 / 11 = 50, 220 * 5 / 11 = 100.
    EXPECT_EQ(d.getDisplayPropKeyframe(5).backgroundPaint.primaryColor(), QColor(50, 100, 0));
    EXPECT_EQ(d.getDisplayPropKeyframe(0).backgroundPaint.primaryColor(), QColor(0, 0, 0));
    EXPECT_EQ(d.getDisplayPropKeyframe(40).backgroundPaint.primaryColor(), QColor(110, 220, 0));
    first.tweenType = 0; // Hold
    EXPECT_EQ(d.getDisplayPropKeyframe(9).backgroundPaint.primaryColor(), QColor(0, 0, 0));
}

// Two linear background gradients keyed at 0 and 10, read at frame 5 (t = 5 / 11): the angle
// turns from 350 through 0 to 10, the stops are mixed over the union of their positions, and the
// first stop's colour is the mixed colour. A radial paint keeps the earlier angle.
TEST_F(SceneProps, BackgroundGradientsMixThroughTheShorterAngleAndEveryStop)
{
    const double t = linear(10, 5);
    const auto paint = [](double angle, int type, std::vector<GradientStop> stops) {
        GradientData g;
        g.setStops(stops);
        g.type = type;
        g.angle = angle;
        return g;
    };
    d.sceneKeys.clear();
    BackgroundKeyframe& first = d.sceneKeys.backgroundAt(0);
    first.paint = paint(350.0, 0, {{0.0, QColor(0, 0, 0)}, {1.0, QColor(0, 0, 0)}});
    first.tweenType = 1;
    d.sceneKeys.backgroundAt(10).paint =
        paint(10.0, 0, {{0.0, QColor(220, 0, 0)}, {0.5, QColor(0, 220, 0)}, {1.0, QColor(0, 0, 220)}});

    const GradientData shown = d.getDisplayPropKeyframe(5).backgroundPaint;
    const double angle = std::fmod(shown.angle + 360.0, 360.0);
    EXPECT_NEAR(std::min(angle, 360.0 - angle), std::abs(-10.0 + 20.0 * t), 1e-6)
        << shown.angle;
    ASSERT_EQ(shown.stops.size(), 3u) << "the union of 0, 1 and 0, 0.5, 1";
    EXPECT_NEAR(shown.stops[1].position, 0.5, 1e-9);
    // The earlier paint is black all along; the later one green at 0.5.
    EXPECT_NEAR(shown.stops[1].color.green(), 220.0 * t, 1.0);
    EXPECT_NEAR(shown.primaryColor().red(), 220.0 * t, 1.0);

    // On the earlier key itself the mix is at offset 0: its own colours, at the stops of both.
    const GradientData onKey = d.getDisplayPropKeyframe(0).backgroundPaint;
    ASSERT_EQ(onKey.stops.size(), 3u);
    for (const GradientStop& stop : onKey.stops)
        EXPECT_EQ(stop.color, QColor(0, 0, 0)) << stop.position;

    // Stops at 0.2004 and 0.2 are one place: the union holds three stops, not four.
    first.paint = paint(90.0, 0, {{0.0, QColor(0, 0, 0)}, {0.2004, QColor(0, 0, 0)},
                                  {1.0, QColor(0, 0, 0)}});
    d.sceneKeys.backgroundAt(10).paint = paint(90.0, 0, {{0.0, QColor(0, 0, 0)},
                                                         {0.2, QColor(0, 0, 0)},
                                                         {1.0, QColor(0, 0, 0)}});
    const GradientData merged = d.getDisplayPropKeyframe(5).backgroundPaint;
    ASSERT_EQ(merged.stops.size(), 3u);
    EXPECT_NEAR(merged.stops[1].position, 0.2, 1e-3);

    first.paint = paint(30.0, 1, {{0.0, QColor(0, 0, 0)}, {1.0, QColor(0, 0, 0)}});
    d.sceneKeys.backgroundAt(10).paint =
        paint(120.0, 1, {{0.0, QColor(0, 0, 0)}, {1.0, QColor(0, 0, 0)}});
    EXPECT_NEAR(d.getDisplayPropKeyframe(5).backgroundPaint.angle, 30.0, 1e-9);
}

TEST_F(SceneProps, GrainDisabledAtTheLaterKeyFadesAndSwitchesOff)
{
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(0) = {grain(0.5, true)};
    d.sceneKeys.fxAt(1000) = {grain(0.9, false)};
    struct Case
    {
        int frame;
        bool enabled;
    };
    for (const Case& c : {Case{500, true}, Case{998, true}, Case{999, false}}) {
        const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(c.frame);
        ASSERT_EQ(shown.sceneFx.size(), 1u);
        EXPECT_TRUE(shown.frameFxSet);
        const double expected = 0.5 * (1.0 - linear(1000, c.frame));
        EXPECT_NEAR(shown.sceneFx[0].grainStrength, expected, 1e-12) << c.frame;
        EXPECT_EQ(shown.sceneFx[0].enabled, c.enabled) << c.frame;
    }
}

// Every filter between two linear keys at 0 and 10, read at frame 5 (t = 5 / 11): each field
// its type mixes, given 1, 2, 3, ... at the earlier key and 11 more at the later one, shows 5
// more; the strength goes from 0.2 to 1.3, so 0.7. A field left out of the mix would stay at the
// earlier key's value.
TEST_F(SceneProps, EveryFilterMixesEachOfItsFieldsBetweenKeys)
{
    using Field = double SceneFx::*;
    const struct
    {
        const char* name;
        int type;
        std::vector<Field> mixed;
        Field strength;
    } types[] = {
        {"Noise",
         SceneFxNoise,
         {&SceneFx::noiseSize, &SceneFx::noiseColor, &SceneFx::noiseEvolution,
          &SceneFx::noiseEvolutionSpeed},
         &SceneFx::noiseStrength},
        {"Pixelate", SceneFxPixelate, {}, &SceneFx::pixelSize},
        {"Old TV",
         SceneFxOldTv,
         {&SceneFx::crtScanlines, &SceneFx::crtLineSpacing, &SceneFx::crtCurvature,
          &SceneFx::crtRgbFringe, &SceneFx::crtPhase},
         &SceneFx::crtStrength},
        {"Chromatic Aberration", SceneFxChromaticAberration, {}, &SceneFx::chromaAmount},
        {"VHS",
         SceneFxVhs,
         {&SceneFx::vhsTracking, &SceneFx::vhsBand, &SceneFx::vhsStagger, &SceneFx::vhsChroma,
          &SceneFx::vhsNoise, &SceneFx::vhsDropouts, &SceneFx::vhsFade, &SceneFx::vhsSpeed},
         &SceneFx::vhsStrength},
        {"Color Adjust",
         SceneFxColorAdjust,
         {&SceneFx::colorExposure, &SceneFx::colorBrightness, &SceneFx::colorContrast,
          &SceneFx::colorGamma, &SceneFx::colorShadows, &SceneFx::colorHighlights,
          &SceneFx::colorTemperature, &SceneFx::colorTint, &SceneFx::colorSaturation,
          &SceneFx::colorVibrance, &SceneFx::colorFade, &SceneFx::colorSplit},
         &SceneFx::colorStrength},
    };
    const double t = linear(10, 5);
    for (const auto& type : types) {
        SCOPED_TRACE(type.name);
        SceneFx earlier;
        earlier.type = type.type;
        earlier.enabled = true;
        earlier.tweenType = 1;
        SceneFx later = earlier;
        for (std::size_t i = 0; i < type.mixed.size(); ++i) {
            earlier.*type.mixed[i] = 1.0 + double(i);
            later.*type.mixed[i] = 12.0 + double(i);
        }
        earlier.*type.strength = 0.2;
        later.*type.strength = 1.3;
        d.sceneKeys.clear();
        d.sceneKeys.fxAt(0) = {earlier};
        d.sceneKeys.fxAt(10) = {later};
        const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(5);
        ASSERT_EQ(shown.sceneFx.size(), 1u);
        const SceneFx& mixed = shown.sceneFx[0];
        for (std::size_t i = 0; i < type.mixed.size(); ++i)
            EXPECT_NEAR(mixed.*type.mixed[i], 1.0 + double(i) + 11.0 * t, 1e-9) << "field " << i;
        EXPECT_NEAR(mixed.*type.strength, 0.2 + 1.1 * t, 1e-9);
        EXPECT_NEAR(mixed.*type.strength, 0.7, 1e-9);
    }
}

// The old TV's line colour mixes channel by channel and is opaque whatever the keys' alpha; the
// hue turns the shorter way, through 180: from -170 to 170 is 20 down, so at 5 / 11 it is
// -170 - 20 x 5 / 11, and at 9 / 11 past -180, it comes back in from the other side.
TEST_F(SceneProps, TheLineColourIsOpaqueAndTheHueTurnsTheShorterWay)
{
    SceneFx tv;
    tv.type = SceneFxOldTv;
    tv.tweenType = 1;
    SceneFx tvLater = tv;
    tv.crtLineColor = QColor(0, 255, 0, 128);
    tvLater.crtLineColor = QColor(255, 0, 0, 64);
    SceneFx hue;
    hue.type = SceneFxColorAdjust;
    hue.tweenType = 1;
    SceneFx hueLater = hue;
    hue.colorHue = -170.0;
    hueLater.colorHue = 170.0;
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(0) = {tv, hue};
    d.sceneKeys.fxAt(10) = {tvLater, hueLater};

    const DisplayPropKeyframe at5 = d.getDisplayPropKeyframe(5);
    ASSERT_EQ(at5.sceneFx.size(), 2u);
    const double t5 = linear(10, 5);
    EXPECT_NEAR(at5.sceneFx[0].crtLineColor.redF(), t5, 1e-4);
    EXPECT_NEAR(at5.sceneFx[0].crtLineColor.greenF(), 1.0 - t5, 1e-4);
    EXPECT_DOUBLE_EQ(at5.sceneFx[0].crtLineColor.alphaF(), 1.0);
    EXPECT_NEAR(at5.sceneFx[1].colorHue, -170.0 - 20.0 * t5, 1e-9);

    const DisplayPropKeyframe at9 = d.getDisplayPropKeyframe(9);
    ASSERT_EQ(at9.sceneFx.size(), 2u);
    EXPECT_NEAR(at9.sceneFx[1].colorHue, -170.0 - 20.0 * linear(10, 9) + 360.0, 1e-9);
}

// A pixelate entry with hard alpha stays on at pixel size 1, where pixel size alone would turn
// it off; of two noise entries at the earlier key and one at the later, the first pairs with
// the later one and the second, without a partner, is held as it is.
TEST_F(SceneProps, HardAlphaKeepsPixelateOnAndAnUnpairedEntryIsHeld)
{
    SceneFx pixelate;
    pixelate.type = SceneFxPixelate;
    pixelate.tweenType = 1;
    pixelate.pixelSize = 1.0;
    pixelate.pixelateHardAlpha = true;
    SceneFx noise;
    noise.type = SceneFxNoise;
    noise.tweenType = 1;
    noise.noiseSize = 2.0;
    SceneFx second = noise;
    second.noiseSize = 7.0;
    SceneFx noiseLater = noise;
    noiseLater.noiseSize = 13.0;
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(0) = {pixelate, noise, second};
    d.sceneKeys.fxAt(10) = {pixelate, noiseLater};

    const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(5);
    ASSERT_EQ(shown.sceneFx.size(), 3u);
    EXPECT_DOUBLE_EQ(shown.sceneFx[0].pixelSize, 1.0);
    EXPECT_TRUE(shown.sceneFx[0].pixelateHardAlpha);
    EXPECT_TRUE(shown.sceneFx[0].enabled);
    EXPECT_NEAR(shown.sceneFx[1].noiseSize, 2.0 + 11.0 * linear(10, 5), 1e-9);
    EXPECT_DOUBLE_EQ(shown.sceneFx[2].noiseSize, 7.0);
}

// The camera fields are the last camera key's, untweened, and no key is set before the first.
TEST_F(SceneProps, TheCameraFieldsAreTheLastKeysAndUnsetBeforeTheFirst)
{
    d.sceneKeys.clear();
    CameraKeyframe& first = d.sceneKeys.cameraAt(4);
    first.offsetX = 10.0;
    first.offsetY = -20.0;
    first.scale = 2.0;
    first.rotation = 30.0;
    first.tweenType = 1;
    CameraKeyframe& second = d.sceneKeys.cameraAt(14);
    second.offsetX = 110.0;
    second.scale = 4.0;
    d.sceneKeys.fxAt(0) = {grain(0.5, true)};

    EXPECT_FALSE(d.getDisplayPropKeyframe(3).cameraSet);
    const DisplayPropKeyframe between = d.getDisplayPropKeyframe(9);
    EXPECT_TRUE(between.cameraSet);
    EXPECT_DOUBLE_EQ(between.cameraOffsetX, 10.0);
    EXPECT_DOUBLE_EQ(between.cameraOffsetY, -20.0);
    EXPECT_DOUBLE_EQ(between.cameraScale, 2.0);
    EXPECT_DOUBLE_EQ(between.cameraRotation, 30.0);
    EXPECT_EQ(between.cameraTweenType, 1);
    const DisplayPropKeyframe after = d.getDisplayPropKeyframe(40);
    EXPECT_DOUBLE_EQ(after.cameraOffsetX, 110.0);
    EXPECT_DOUBLE_EQ(after.cameraScale, 4.0);
    EXPECT_EQ(after.cameraTweenType, 0);
}

// The sound fields are those of the clip that sounds at the frame: a clip of one second from
// frame 3 at 12 frames a second covers the frames 3 to 14, and none other.
TEST_F(SceneProps, TheSoundFieldsAreThoseOfTheClipThatSoundsAtTheFrame)
{
    d.sceneKeys.clear();
    d.sceneKeys.cameraAt(0);
    d.soundClips.clear();
    d.fps = 12;
    const QString sound =
        vktest::writeTempFile(QStringLiteral("scene-line.wav"), vktest::silentWav(44100, 44100));
    d.setPlayheadAt(3, true, false);
    d.setSound(sound);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    // The clip holds the sound as the project's reference to it.
    const QString path = d.soundClips.clips[0].keyframe.path;
    ASSERT_FALSE(path.isEmpty());
    d.soundClips.clips[0].keyframe.volume = 40;
    d.invalidateSoundTrackCache();
    struct Case
    {
        int frame;
        bool sounds;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE(c.frame);
        const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(c.frame);
        EXPECT_EQ(shown.soundFile, c.sounds ? path : QString());
        EXPECT_EQ(shown.soundVolume, c.sounds ? 40 : 85);
    }
}

TEST_F(SceneProps, EmittersArePresentEverywhereAndActiveInTheirRange)
{
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(100) = {emitter(7, 100, -1)};
    DisplayPropKeyframe shown = d.getDisplayPropKeyframe(10);
    ASSERT_EQ(shown.sceneFx.size(), 1u);
    EXPECT_TRUE(shown.frameFxSet);
    EXPECT_EQ(shown.sceneFx[0].particleEmitterId, 7);
    EXPECT_FALSE(shown.sceneFx[0].inRange);
    EXPECT_TRUE(d.getDisplayPropKeyframe(100).sceneFx[0].inRange);

    SceneFx perpetual = emitter(8, 20, -1);
    perpetual.particleIsPerpetual = true;
    perpetual.particlePerpetualDurationFrames = 30;
    d.sceneKeys.fxAt(0) = {perpetual};
    for (const auto& [frame, active] :
         std::vector<std::pair<int, bool>>{{19, false}, {20, true}, {49, true}, {50, false}}) {
        shown = d.getDisplayPropKeyframe(frame);
        bool found = false;
        for (const SceneFx& fx : shown.sceneFx)
            if (fx.particleEmitterId == 8) {
                found = true;
                EXPECT_EQ(fx.inRange, active) << frame;
            }
        EXPECT_TRUE(found) << frame;
    }
}

TEST_F(SceneProps, WindSetOnlyOnAKeyWhileValuesTween)
{
    d.sceneKeys.clear();
    WindKeyframe& a = d.sceneKeys.windAt(0);
    a.angle = 350.0;
    a.strength = 0.0;
    d.sceneKeys.windAt(10).angle = 10.0;
    d.sceneKeys.windAt(10).strength = 11.0;
    const DisplayPropKeyframe between = d.getDisplayPropKeyframe(5);
    EXPECT_FALSE(between.windSet);
    EXPECT_NEAR(between.windStrength, 5.0, 1e-12);
    // 20 degrees the shorter way across 0: 350 + 20 * 5 / 11.
    EXPECT_NEAR(between.windAngle, 350.0 + 20.0 * linear(10, 5), 1e-9);
    EXPECT_TRUE(d.getDisplayPropKeyframe(10).windSet);
}

TEST(WindAccel, SteadyWindAndTurbulenceClamp)
{
    WindKeyframe wind;
    wind.strength = 0.0;
    wind.turbulence = 7.0;
    EXPECT_EQ(windAccelAtFrame(wind, 12, 24.0), QPointF(0.0, 0.0));
    wind.strength = 1.0;
    wind.turbulence = 0.0;
    wind.angle = 90.0;
    const QPointF down = windAccelAtFrame(wind, 12, 24.0);
    EXPECT_NEAR(down.x(), 0.0, 1e-9);
    EXPECT_NEAR(down.y(), 1800.0, 1e-9);
    wind.turbulence = -3.0;
    EXPECT_EQ(windAccelAtFrame(wind, 12, 24.0), down);
    WindKeyframe ten = wind;
    ten.turbulence = 10.0;
    wind.turbulence = 20.0;
    EXPECT_EQ(windAccelAtFrame(wind, 37, 24.0), windAccelAtFrame(ten, 37, 24.0));
    // Below 2 frames per second the time is counted in frames.
    EXPECT_EQ(windAccelAtFrame(ten, 3, 0.0), windAccelAtFrame(ten, 3, 1.0));

    // Gusts worked by hand from the noise, gust, lateral push and wandering direction formulas
    // (an independent evaluation in double precision): strength 1, turbulence 10, angle 0 at
    // frame 12 of 24 per second, and strength 2, turbulence 3, angle 90 at frame 7 of 12.
    const struct
    {
        double angle, strength, turbulence;
        int frame;
        double fps;
        QPointF expected;
    } gusts[] = {{0.0, 1.0, 10.0, 12, 24.0, {2492.1378917780103, -1045.8659042505003}},
                 {90.0, 2.0, 3.0, 7, 12.0, {2346.1011520388092, 2974.0425765613631}}};
    for (const auto& g : gusts) {
        WindKeyframe w;
        w.angle = g.angle;
        w.strength = g.strength;
        w.turbulence = g.turbulence;
        const QPointF a = windAccelAtFrame(w, g.frame, g.fps);
        EXPECT_NEAR(a.x(), g.expected.x(), 1e-6) << g.frame;
        EXPECT_NEAR(a.y(), g.expected.y(), 1e-6) << g.frame;
    }
}

TEST(WindAccel, NoiseStaysInRangeAndIsContinuous)
{
    for (double x = -5.0; x < 5.0; x += 0.0137) {
        const double v = windNoise(11, x);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        EXPECT_LT(std::abs(windNoise(11, x + 1e-7) - v), 1e-4) << x;
    }
    // At x = 0 each octave takes its lattice point's hashed value exactly: lowbias32 of 3, 4
    // and 5 over 2^32 - 1 are 0.3279100575782149, 0.8495845091178977 and 0.36044056675407116.
    EXPECT_NEAR(windNoise(3, 0.0),
                0.57 * 0.3279100575782149 + 0.28 * 0.8495845091178977 + 0.15 * 0.36044056675407116,
                1e-15);
    // Between lattice points, and below zero, worked by hand from the same hash.
    EXPECT_NEAR(windNoise(19, 1.5), 0.7034209649677049, 1e-14);
    EXPECT_NEAR(windNoise(29, -2.25), 0.38966073893982844, 1e-14);
}

TEST_F(SceneProps, WindSettersWrapClampAndKeyFromFrameZero)
{
    d.sceneKeys.clear();
    d.sceneWindAngle = 30.0;
    d.sceneWindStrength = 1.0;
    d.sceneWindTurbulence = 3.0;
    d.playhead = 12;
    const int undosBefore = static_cast<int>(Undo::instance().undos().size());
    d.setWindStrength(2.0);
    ASSERT_EQ(d.sceneKeys.windKeys.size(), 2u);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).strength, 1.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).angle, 30.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(12).strength, 2.0);
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 2.0);
    EXPECT_EQ(static_cast<int>(Undo::instance().undos().size()), undosBefore + 1);
    // The same value again records nothing.
    d.setWindStrength(2.0);
    EXPECT_EQ(static_cast<int>(Undo::instance().undos().size()), undosBefore + 1);

    Undo::instance().undoIt();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty());
    // The fixed wind comes back with the keys, so the scene shows what it showed before.
    EXPECT_DOUBLE_EQ(d.resolvedWindAt(12).strength, 1.0);

    d.playhead = 0;
    d.setWindAngleDeg(-30.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).angle, 330.0);
    d.setWindAngleDeg(725.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).angle, 5.0);
    d.setWindTurbulence(25.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).turbulence, 10.0);
}

TEST_F(SceneProps, SwitchingWindAnimationOffKeepsTheShownWind)
{
    d.sceneKeys.clear();
    d.sceneKeys.windAt(0).strength = 0.0;
    d.sceneKeys.windAt(10).strength = 11.0;
    d.playhead = 5;
    d.toggleWindAnimated();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty());
    EXPECT_NEAR(d.sceneWindStrength, 5.0, 1e-12);
    EXPECT_NEAR(d.windStrength(), 5.0, 1e-12);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.windKeys.size(), 2u);
}

// Moving a wind key onto another replaces it; one undo puts both back. The type set on a selected
// wind key is one step too; switching animation off and undoing it brings back the keys and the
// fixed wind the scene had.
TEST_F(SceneProps, WindKeyMovesTypesAndTheAnimationSwitchUndoWhole)
{
    d.sceneKeys.clear();
    d.sceneKeys.windAt(3).strength = 4.0;
    d.sceneKeys.windAt(8).strength = 9.0;
    d.moveWindKeyframe(3, 8);
    ASSERT_EQ(d.sceneKeys.windKeys.size(), 1u);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(8).strength, 4.0);
    Undo::instance().undoIt();
    ASSERT_EQ(d.sceneKeys.windKeys.size(), 2u);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(3).strength, 4.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(8).strength, 9.0);

    d.selectWindKeyframe(3);
    ASSERT_EQ(d.propSelectionKind, 6);
    d.setInterpolationType(4);
    EXPECT_EQ(d.sceneKeys.windKeys.at(3).tweenType, 4);
    EXPECT_EQ(d.sceneKeys.windKeys.at(8).tweenType, 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.windKeys.at(3).tweenType, 1);

    d.sceneWindStrength = 0.5;
    d.playhead = 8;
    d.toggleWindAnimated();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty());
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 9.0);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.windKeys.size(), 2u);
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 0.5);
    Undo::instance().redo();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty());
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 9.0);
}

// The five camera tween commands set the type of the camera key at the current key, each as an
// undo step; with no camera key there, or the type already set, they change nothing.
TEST_F(SceneProps, TheCameraTweenCommandsSetTheCurrentKeysType)
{
    d.sceneKeys.clear();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    for (int key : {0, 6})
        d.layers[0].frames[key] = Frame();
    cameraKey(6, 0.0, 0);
    d.currentFrame = 6;
    const struct
    {
        void (Director::*command)(bool);
        int type;
    } commands[] = {{&Director::setCameraTweenLinear, 1},
                    {&Director::setCameraTweenEaseIn, 2},
                    {&Director::setCameraTweenEaseOut, 3},
                    {&Director::setCameraTweenEaseInOut, 4},
                    {&Director::setCameraTweenNone, 0}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.type);
        d.sceneModified = false;
        const std::size_t undos = Undo::instance().undos().size();
        (d.*c.command)(false);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(6).tweenType, c.type);
        EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
        EXPECT_TRUE(d.sceneModified);
        d.sceneModified = false;
        (d.*c.command)(false);
        EXPECT_EQ(Undo::instance().undos().size(), undos + 1) << "the type already set";
        EXPECT_FALSE(d.sceneModified);
    }
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(6).tweenType, 4);

    d.currentFrame = 0;
    const std::size_t undos = Undo::instance().undos().size();
    d.setCameraTweenEaseIn(false);
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(0)) << "no key is made";
    EXPECT_EQ(Undo::instance().undos().size(), undos);
}

TEST_F(SceneProps, CameraTweensBetweenKeysAndHoldsAfter)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 1);
    cameraKey(10, 90.0, 0);
    EXPECT_NEAR(d.getCameraRotation(5, true), 90.0 * linear(10, 5), 1e-12);
    EXPECT_DOUBLE_EQ(d.getCameraRotation(10, true), 90.0);
    EXPECT_DOUBLE_EQ(d.getCameraRotation(30, true), 90.0);
    EXPECT_DOUBLE_EQ(d.getCameraRotation(-1, true), 0.0);
    // The scene values report the key itself, untweened.
    EXPECT_DOUBLE_EQ(d.getDisplayPropKeyframe(5).cameraRotation, 0.0);
    EXPECT_FALSE(d.getDisplayPropKeyframe(-1).cameraSet);
    d.sceneKeys.cameraAt(0).tweenType = 0;
    EXPECT_DOUBLE_EQ(d.getCameraRotation(9, true), 0.0);
}

TEST_F(SceneProps, CameraSettersClamp)
{
    d.sceneKeys.clear();
    d.playhead = 3;
    d.setCameraScale(0.5);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(3).scale, 1.0);
    d.setCameraScale(400.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(3).scale, 360.0);
    d.setCameraRotation(200.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(3).rotation, 180.0);
    d.setCameraRotation(-200.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(3).rotation, -180.0);
}

TEST_F(SceneProps, CameraDragBetweenKeysMakesAKeyOfTheTweenedValues)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 1);
    d.sceneKeys.cameraAt(0).scale = 2.0;
    cameraKey(10, 90.0, 0);
    d.sceneKeys.cameraAt(10).scale = 13.0;
    d.playhead = 5;
    d.setCameraOffset(QPointF(7.0, 8.0));
    const CameraKeyframe& made = d.sceneKeys.cameraKeys.at(5);
    EXPECT_NEAR(made.rotation, 90.0 * linear(10, 5), 1e-12);
    EXPECT_NEAR(made.scale, 2.0 + 11.0 * linear(10, 5), 1e-12);
    EXPECT_EQ(made.tweenType, 1);
    EXPECT_EQ(QPointF(made.offsetX, made.offsetY), QPointF(7.0, 8.0));
    Undo::instance().undoIt();
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(5));
    EXPECT_EQ(d.sceneKeys.cameraKeys.size(), 2u);
}

TEST_F(SceneProps, TweenTypeWhereNoKeyKeepsWhatTheFrameShows)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 1);
    cameraKey(10, 90.0, 0);
    d.playhead = 5;
    const double shown = d.getCameraRotation(5, true);
    d.setTweenCamera(true);
    ASSERT_TRUE(d.sceneKeys.hasCameraAt(5));
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(5).rotation, shown);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(5).tweenType, 1);

    d.sceneKeys.eraseCameraAt(5);
    d.setCameraTweenType(2);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(5).rotation, shown);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(5).tweenType, 2);

    // setTweenCamera keeps a tween that is already set, and off means Hold.
    d.setTweenCamera(true);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(5).tweenType, 2);
    d.setTweenCamera(false);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(5).tweenType, 0);
}

TEST_F(SceneProps, MovingACameraKeyOntoAnotherReplacesItAndUndoRestoresBoth)
{
    d.sceneKeys.clear();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    for (int key : {0, 4, 8})
        d.layers[0].frames[key] = Frame();
    cameraKey(4, 10.0, 0);
    cameraKey(8, 20.0, 0);
    d.moveCameraFrame(4, 8);
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(4));
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(8).rotation, 10.0);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(4).rotation, 10.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(8).rotation, 20.0);
}

TEST_F(SceneProps, ResetAndClearNeedAKeyAtThePlayhead)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 0);
    d.playhead = 0;
    const std::size_t undos = Undo::instance().undos().size();
    d.resetCameraPosition(); // already reset
    d.playhead = 3;
    d.clearCameraFrame();
    EXPECT_EQ(Undo::instance().undos().size(), undos);
    d.setCameraFrame();
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(3));
    d.clearCameraFrame();
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(3));
}

// The first camera key dragged off frame 0 and cleared there: the scene gets its origin camera
// back at frame 0, and one Undo takes that away with the clear, so the camera keys are as before.
TEST_F(SceneProps, ClearingTheFirstCameraKeyUndoesWithTheKeyPutBackAtZero)
{
    d.sceneKeys.clear();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    for (int key : {0, 5, 10})
        d.layers[0].frames[key] = Frame();
    d.sceneKeys.backgroundAt(0);
    cameraKey(0, 30.0, 1);
    d.moveCameraFrame(0, 5); // what a drag of the camera icon on the strip ends in
    ASSERT_FALSE(d.sceneKeys.hasCameraAt(0));
    const PropKeyframeStore moved = d.sceneKeys;
    const std::size_t undos = Undo::instance().undos().size();

    d.playhead = 5;
    d.clearCameraFrame(false);
    ASSERT_EQ(d.sceneKeys.cameraKeys.size(), 1u);
    const CameraKeyframe& origin = d.sceneKeys.cameraKeys.at(0);
    EXPECT_EQ(origin.offsetX, 0.0);
    EXPECT_EQ(origin.offsetY, 0.0);
    EXPECT_EQ(origin.scale, 1.0);
    EXPECT_EQ(origin.rotation, 0.0);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1) << "one step";

    Undo::instance().undoIt();
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(0)) << "the put-back key goes with the clear";
    EXPECT_TRUE(d.sceneKeys == moved);

    Undo::instance().redo();
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(5));
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(0));
}

TEST_F(SceneProps, BackgroundEditBetweenTweenedKeysMakesAHoldKeyOfTheMixedPaint)
{
    d.sceneKeys.clear();
    BackgroundKeyframe& first = d.sceneKeys.backgroundAt(0);
    first.paint = GradientData::solid(QColor(0, 0, 0));
    first.tweenType = 1;
    d.sceneKeys.backgroundAt(10).paint = GradientData::solid(QColor(110, 0, 220));
    d.editableBackgroundAt(5);
    const BackgroundKeyframe& made = d.sceneKeys.backgroundKeys.at(5);
    EXPECT_EQ(made.tweenType, 0);
    EXPECT_EQ(made.paint.primaryColor(), QColor(50, 0, 100));
}

} // namespace

namespace {

struct PropTweenTypes : SceneProps
{
    void selectRow(int row, int frame)
    {
        d.selectedPropRow = row;
        d.propSelectionKind = 2;
        d.propSelection.fill(-1);
        d.propSelection[Director::SelRow] = row;
        d.propSelection[Director::SelFrame] = frame;
    }
};

TEST_F(PropTweenTypes, EffectsRowGoesToWindOnlyWhereThereIsNoEffectKey)
{
    d.sceneKeys.clear();
    d.sceneKeys.windAt(4).tweenType = 1;
    selectRow(4, 4);
    d.setInterpolationType(3);
    EXPECT_EQ(d.sceneKeys.windKeys.at(4).tweenType, 3);
    EXPECT_FALSE(d.sceneKeys.hasFxAt(4));

    d.sceneKeys.fxAt(4) = {grain(0.3, true)};
    d.setInterpolationType(20);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(4)[0].tweenType, 20) << "scene entries are not clamped";
    EXPECT_EQ(d.sceneKeys.windKeys.at(4).tweenType, 3);
}

TEST_F(PropTweenTypes, NewEffectKeyKeepsTheFiltersTheFrameShowed)
{
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(0) = {grain(0.5, true)};
    selectRow(4, 6);
    d.setInterpolationType(1);
    ASSERT_TRUE(d.sceneKeys.hasFxAt(6));
    ASSERT_EQ(d.sceneKeys.fxKeys.at(6).size(), 1u);
    EXPECT_DOUBLE_EQ(d.sceneKeys.fxKeys.at(6)[0].grainStrength, 0.5);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(6)[0].tweenType, 1);
    Undo::instance().undoIt();
    EXPECT_FALSE(d.sceneKeys.hasFxAt(6));
}

TEST_F(PropTweenTypes, ContentTweenTypeHandsPropertyRowsOver)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 0);
    selectRow(1, 0);
    d.setTweenType(4);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, 4);
    selectRow(3, 2);
    d.setTweenType(2);
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(2).tweenType, 2);
}

// A tween type picked for a camera, background, wind, scene-effect or layer-effect key that
// already has it changes nothing: no step, and the scene stays unmodified. Another type is one
// step that marks it.
TEST_F(PropTweenTypes, ATypeTheKeyAlreadyHasRecordsNothing)
{
    const struct
    {
        const char* row;
        int rowKind;
        std::function<int()> type;
    } rows[] = {
        {"camera", 1, [this] { return d.sceneKeys.cameraKeys.at(6).tweenType; }},
        {"background", 3, [this] { return d.sceneKeys.backgroundKeys.at(6).tweenType; }},
        {"wind", 4, [this] { return d.sceneKeys.windKeys.at(6).tweenType; }},
        {"scene effects", 4, [this] { return d.sceneKeys.fxKeys.at(6)[0].tweenType; }},
        {"layer effects", -1, [this] { return d.layers[0].layerFxKeyframes.at(6).stackTweenType; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        d.sceneKeys.clear();
        d.sceneKeys.cameraAt(6).tweenType = 2;
        d.sceneKeys.backgroundAt(6).tweenType = 2;
        d.sceneKeys.windAt(6).tweenType = 2;
        if (row.rowKind >= 0) {
            selectRow(row.rowKind, 6);
        } else {
            // The layer-effect key picked on its row of layer 0.
            d.layers.assign(1, Layer());
            d.layers[0].layerFxKeyframes[6].stackTweenType = 2;
            d.selectedPropRow = -1;
            d.propSelectionKind = 3;
            d.propSelection.fill(-1);
            d.propSelection[Director::SelRow] = 0;
            d.propSelection[Director::SelFrame] = 6;
        }
        if (std::string(row.row) == "scene effects") {
            SceneFx entry = grain(0.4, true);
            entry.tweenType = 2;
            d.sceneKeys.fxAt(6) = {entry};
        }
        d.sceneModified = false;
        const std::size_t undos = Undo::instance().undos().size();
        d.setInterpolationType(2);
        EXPECT_EQ(row.type(), 2);
        EXPECT_EQ(Undo::instance().undos().size(), undos);
        EXPECT_FALSE(d.sceneModified);

        d.setInterpolationType(3);
        EXPECT_EQ(row.type(), 3);
        EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
        EXPECT_TRUE(d.sceneModified);
    }
}

// Switching the camera tween on where it is on already, or off where it is off, is no step.
TEST_F(SceneProps, TheCameraTweenSwitchedToWhatItIsRecordsNothing)
{
    for (const int type : {0, 3}) {
        SCOPED_TRACE(type);
        d.sceneKeys.clear();
        cameraKey(0, 0.0, type);
        d.playhead = 0;
        d.sceneModified = false;
        const std::size_t undos = Undo::instance().undos().size();
        d.setTweenCamera(type != 0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, type);
        EXPECT_EQ(Undo::instance().undos().size(), undos);
        EXPECT_FALSE(d.sceneModified);
        d.setTweenCamera(type == 0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, type == 0 ? 1 : 0);
        EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
        EXPECT_TRUE(d.sceneModified);
    }
}

TEST_F(PropTweenTypes, MovingEffectAndWindKeysTogether)
{
    d.sceneKeys.clear();
    d.sceneKeys.fxAt(2) = {grain(0.2, true)};
    d.sceneKeys.windAt(2).strength = 4.0;
    d.sceneKeys.windAt(9).strength = 7.0;
    d.movePropKeyframe(4, 2, 9);
    EXPECT_FALSE(d.sceneKeys.hasFxAt(2));
    EXPECT_FALSE(d.sceneKeys.hasWindAt(2));
    EXPECT_TRUE(d.sceneKeys.hasFxAt(9));
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(9).strength, 4.0);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(9).strength, 7.0);
    EXPECT_TRUE(d.sceneKeys.hasFxAt(2));

    // An effect key moved onto a wind-only frame leaves that wind key in place.
    d.sceneKeys.eraseWindAt(2);
    d.movePropKeyframe(4, 2, 9);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(9).strength, 7.0);
    EXPECT_TRUE(d.sceneKeys.hasFxAt(9));
}

} // namespace

namespace {

TEST_F(SceneProps, SpanSelectionNeedsAFrameStrictlyBetweenKeys)
{
    d.sceneKeys.clear();
    cameraKey(0, 0.0, 1);
    cameraKey(5, 0.0, 3);
    cameraKey(10, 0.0, 0);
    EXPECT_FALSE(d.selectPropTweenSpan(1, 5));
    EXPECT_TRUE(d.selectPropTweenSpan(1, 6));
    EXPECT_EQ(d.propSelectionKind, 2);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 5);
    EXPECT_EQ(d.playhead, 6);
    int start = -1;
    int type = -1;
    ASSERT_TRUE(d.propTweenSpanAt(1, 6, start, type));
    EXPECT_EQ(type, 3);
    EXPECT_FALSE(d.propTweenSpanAt(1, 12, start, type)) << "after the last key";
    EXPECT_FALSE(d.propTweenSpanAt(2, 6, start, type)) << "the sound row has no spans";
}

TEST_F(SceneProps, SelectingAKeyWhileScrubbingResumesTheLiveView)
{
    // The scrub paused the stop-motion live view; picking a key settles the playhead, so the
    // live view must run again, and only once: the pauses nest.
    d.sceneKeys.clear();
    cameraKey(4, 0.0, 0);
    StopMotionSession& session = StopMotionSession::instance();
    ASSERT_FALSE(session.isLiveViewSuspended());
    d.scrubToTotalFrame(2);
    ASSERT_TRUE(d.scrubbing);
    ASSERT_TRUE(session.isLiveViewSuspended());

    d.selectPropKeyframe(1, 4);
    EXPECT_FALSE(d.scrubbing);
    EXPECT_FALSE(session.isLiveViewSuspended());

    // A second selection without a scrub leaves the count alone.
    d.selectPropKeyframe(1, 4);
    EXPECT_FALSE(session.isLiveViewSuspended());
    session.setLiveViewSuspended(true);
    d.selectPropKeyframe(1, 4);
    EXPECT_TRUE(session.isLiveViewSuspended()) << "someone else's pause stays";
    session.setLiveViewSuspended(false);
}

TEST_F(SceneProps, EffectSpanWinsOverWindSpanOnTheEffectsRow)
{
    d.sceneKeys.clear();
    SceneFx noise;
    noise.type = SceneFxNoise;
    noise.tweenType = 4;
    d.sceneKeys.fxAt(2) = {emitter(1, 0, -1), noise};
    d.sceneKeys.fxAt(8);
    d.sceneKeys.windAt(0).tweenType = 2;
    d.sceneKeys.windAt(20);
    int start = -1;
    int type = -1;
    ASSERT_TRUE(d.propTweenSpanAt(4, 5, start, type));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(type, 4) << "the first entry that tweens gives the type";
    ASSERT_TRUE(d.propTweenSpanAt(4, 12, start, type));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(type, 2);
    EXPECT_FALSE(d.propTweenSpanAt(4, 12, start, type, false))
        << "no wind span where the row does not draw the wind keys";

    // An effect key holding only an emitter and light effects has no entry that tweens: type 0.
    SceneFx lights;
    lights.type = SceneFxLightEffects;
    lights.tweenType = 3;
    d.sceneKeys.fxAt(2) = {emitter(1, 0, -1), lights};
    ASSERT_TRUE(d.propTweenSpanAt(4, 5, start, type));
    EXPECT_EQ(type, 0);
}

} // namespace

namespace {

TEST_F(SceneProps, WindKeyButtonAddsRemovesAndSwitchesAnimationOn)
{
    d.sceneKeys.clear();
    d.sceneWindStrength = 3.0;
    d.playhead = 0;
    // No key at all: the button switches animation on with the fixed wind.
    d.toggleWindKey();
    ASSERT_TRUE(d.sceneKeys.hasWindAt(0));
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).strength, 3.0);

    // Off a key: a key holding the wind the frame showed (keys 0 = 3 and 10 = 8, Linear).
    d.sceneKeys.windAt(10).strength = 8.0;
    d.playhead = 5;
    d.toggleWindKey();
    ASSERT_TRUE(d.sceneKeys.hasWindAt(5));
    EXPECT_NEAR(d.sceneKeys.windKeys.at(5).strength, 3.0 + 5.0 * linear(10, 5), 1e-9);

    // On a key: the key goes, one undo brings it back.
    d.toggleWindKey();
    EXPECT_FALSE(d.sceneKeys.hasWindAt(5));
    EXPECT_TRUE(d.sceneKeys.hasWindAt(0));
    Undo::instance().undoIt();
    EXPECT_TRUE(d.sceneKeys.hasWindAt(5));

    // Refused while a clip is edited.
    d.editingClip = true;
    d.playhead = 7;
    d.toggleWindKey();
    EXPECT_FALSE(d.sceneKeys.hasWindAt(7));
    d.editingClip = false;
}

TEST_F(SceneProps, VisitingWindKeysSelectsThemAndShowsTheWindPage)
{
    d.sceneKeys.clear();
    d.sceneKeys.windAt(4);
    d.sceneKeys.windAt(9);
    d.playhead = 4;
    rig.properties.calls.clear();
    d.gotoWindKey(-1);
    EXPECT_EQ(d.playhead, 4) << "on a key the previous key is that key";
    EXPECT_EQ(d.propSelectionKind, 6);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 4);
    EXPECT_TRUE(rig.properties.calls.contains("showWindFrameOnly"));

    d.gotoWindKey(1);
    EXPECT_EQ(d.playhead, 9);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 9);
    d.gotoWindKey(1);
    EXPECT_EQ(d.playhead, 9) << "no key after the last";
    d.playhead = 2;
    d.gotoWindKey(-1);
    EXPECT_EQ(d.playhead, 2) << "no key before the first";
}

} // namespace
