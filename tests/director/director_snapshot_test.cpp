/*
 * Proves that two Director snapshots differ after even a tiny edit, and match again once the edit
 * is taken back. The fixture fills the shared Director with figures, fills, a swatch, a marker and
 * a background paint. The test takes one reference snapshot, then applies its changes one at a
 * time, comparing after each change and again after putting the scene back from copies. The
 * Director and the stop-motion session are single shared objects, so a change stays in force until
 * it is explicitly reversed.
 */
#include "director_snapshot.h"

#include "director/core/director.h"
#include "director_fakes.h"
#include "director_test_scene.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

double nextUp(double v)
{
    // The step depends on the value: above 128.0 it is 2^-45, about 2.8e-14, and above 0.0 it is
    // the smallest denormal, about 4.9e-324.
    return std::nextafter(v, std::numeric_limits<double>::infinity());
}

// The colour one step of a 16-bit channel away: the smallest change a QColor can hold.
QColor oneStepRedder(const QColor& c)
{
    const QRgba64 v = c.rgba64();
    QColor out;
    // Flipping the lowest bit of red cannot leave the 16-bit range: 0 becomes 1 and 65535 becomes
    // 65534, so for odd values the result is one step less red.
    out.setRgba64(
        QRgba64::fromRgba64(static_cast<quint16>(v.red() ^ 1), v.green(), v.blue(), v.alpha()));
    return out;
}

// A scene with one of every kind of detail the history restores.
struct SnapshotScene : ::testing::Test
{
    vktest::DirectorRig rig;
    // Members are built in declaration order, so the rig is complete before this reference is
    // bound.
    Director& d = Director::instance();

    SnapshotScene()
    {
        rig.viewer.image = QImage();
        Figure figure = vktest::inkFigure(1, 1);
        figure.fillGradient = GradientData::twoColor(Qt::red, Qt::blue, 0);
        figure.fillTexture.index = 2;
        // One case later edits this effect's glow paint, so a paint that a blur does not use has
        // to be compared too.
        figure.fxStack.emplace_back(); // a blur
        Segment& ink = figure.segments[0];
        SkinBone bone;
        bone.id = 4;
        // The strength case assigns nextUp(0.25), which is one step away only while this value
        // stays 0.25.
        bone.strength = 0.25;
        ink.skinBones.push_back(bone);
        ink.drawingStrokes[0].hasFillTexture = true;
        ink.drawingStrokes[0].fillTexture.index = 3;
        // Two fills with different ids and draw orders, so that swapping them gives a visibly
        // different list.
        for (int i = 0; i < 2; ++i) {
            Polyfill fill;
            fill.id = i;
            fill.segmentIds = {-1, 1};
            fill.strokeGradient = GradientData::twoColor(Qt::black, Qt::white, 0);
            fill.drawOrder = i;
            figure.polyfills.push_back(fill);
        }
        Figure second = vktest::inkFigure(2, 1);
        // The frame receives copies of these locals, so details must be set on them before this
        // line. Inside the constructor their names also hide the accessors figure() and ink().
        d.layers[0].frames[0] = vktest::frameOf({figure, second});

        PaletteSwatch swatch;
        swatch.id = QStringLiteral("sw");
        swatch.paint = GradientData::twoColor(Qt::green, Qt::yellow, 2);
        d.projectPalette.swatches << swatch;
        d.timelineMarkers[3] = TimelineMarker{QColor(Qt::red)};
        d.sceneKeys.backgroundAt(0).paint = GradientData::twoColor(Qt::gray, Qt::white, 0);
    }

    // Looks the figure up on every call, because restoring the layers may replace the storage that
    // an earlier reference pointed into.
    Figure& figure() { return d.layers[0].frames[0].figures[0]; }
    Segment& ink() { return figure().segments[0]; }
};

// Each change is smaller than what a six-digit text or a paint comparison with a tolerance
// notices, or touches a field such a comparison leaves out; the snapshot must see every one.
TEST_F(SnapshotScene, EveryStoredDetailTakesPart)
{
    struct Case
    {
        const char* what;
        // Held as a function so that nothing is altered until the loop calls it, after the
        // reference snapshot.
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"polyfill stroke width", [&] { figure().polyfills[0].strokeWidth += 1; }},
        {"polyfill stroke colour",
         [&] {
             figure().polyfills[0].strokeColor = oneStepRedder(figure().polyfills[0].strokeColor);
         }},
        {"polyfill stroke link", [&] { figure().polyfills[0].strokeLink.swatchId = "sw"; }},
        {"polyfill outline switch", [&] { figure().polyfills[0].strokePath = true; }},
        {"polyfill stroke paint stop",
         [&] { figure().polyfills[0].strokeGradient.stops[1].position -= 1e-9; }},
        {"polyfill draw order", [&] { figure().polyfills[1].drawOrder = 5; }},
        {"polyfill order", [&] { std::swap(figure().polyfills[0], figure().polyfills[1]); }},
        {"figure order",
         [&] {
             // Must be a reference: swapping inside a copy would leave the scene unchanged.
             auto& figures = d.layers[0].frames[0].figures;
             std::swap(figures[0], figures[1]);
         }},
        {"paint angle", [&] { figure().fillGradient.angle += 1e-9; }},
        {"paint direction preset", [&] { figure().textGradient.directionPreset = 3; }},
        {"paint stop colour",
         [&] {
             figure().fillGradient.stops[0].color =
                 oneStepRedder(figure().fillGradient.stops[0].color);
         }},
        {"figure fill link",
         [&] {
             figure().fillLink = ColorLink{false, "sw"};
         }},
        {"figure fill texture", [&] { figure().fillTexture.scale = nextUp(128.0); }},
        {"stroke fill texture",
         [&] { ink().drawingStrokes[0].fillTexture.rotation = nextUp(0.0); }},
        {"stroke brush", [&] { ink().drawingStrokes[0].brush.hasEndFade = true; }},
        {"skin bone strength", [&] { ink().skinBones[0].strength = nextUp(0.25); }},
        {"skin bone end", [&] { ink().skinBones[0].end.ry() += 1e-12; }},
        {"skin bone included", [&] { ink().skinBones[0].included = false; }},
        {"segment taper", [&] { ink().taperStart = 1.0000001; }},
        {"span pressure", [&] { ink().drawingStrokes[0].curves[0].pressureCp1 = 0.9999999; }},
        {"figure physics", [&] { figure().physicsDensity = nextUp(1.0); }},
        {"figure effect clip", [&] { figure().fxStack[0].clipId = 5; }},
        {"figure effect paint of another type",
         [&] { figure().fxStack[0].glowGradient.angle += 1e-9; }},
        {"palette swatch paint",
         [&] { d.projectPalette.swatches[0].paint.stops[1].position -= 1e-9; }},
        {"marker colour",
         [&] { d.timelineMarkers[3].color = oneStepRedder(d.timelineMarkers[3].color); }},
        {"background paint", [&] { d.sceneKeys.backgroundAt(0).paint.angle += 1e-9; }},
        {"stop-motion camera", [&] { StopMotionSession::instance().setCameraAtAbs(7); }},
    };

    // Full copies, taken before the first change. A case that edits other state needs its own copy
    // here and its own restore in the loop.
    const std::vector<Layer> layers = d.layers;
    const ColorPalette palette = d.projectPalette;
    const auto markers = d.timelineMarkers;
    const PropKeyframeStore sceneKeys = d.sceneKeys;
    const DirectorSnapshot before = takeDirectorSnapshot();
    for (const Case& c : cases) {
        c.change();
        // A missed change is reported and the loop goes on, so one run lists every detail the
        // snapshot overlooks.
        EXPECT_FALSE(sameDirectorState(before, takeDirectorSnapshot())) << c.what;
        d.layers = layers;
        d.projectPalette = palette;
        d.timelineMarkers = markers;
        d.sceneKeys = sceneKeys;
        // The camera has no saved copy; zero is right only if it stood there at the reference
        // snapshot, which the next check confirms.
        StopMotionSession::instance().setCameraAtAbs(0);
        // Stops the test on failure, since leftovers from this case would make later ones differ
        // for the wrong reason.
        ASSERT_TRUE(sameDirectorState(before, takeDirectorSnapshot()))
            << "restored after " << c.what;
    }
}

} // namespace
