/*
 * Checks how scene-wide keyframes (camera, background, wind, sounds, markers and effect stacks)
 * are written to XML and read back. Most tests take one of two ways: a store is written, compared
 * with exact text and read again, or hand-made XML is read to see how older, odd or damaged input
 * is taken. Keys sit in one element for each frame, named by its number; values at their defaults
 * are largely left out, so a reader has to supply the same defaults.
 */
#include "project/prop_keyframes_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// The writer gets a bare string with no XML declaration, so results can be compared as whole text.
// An empty result means that no element was begun at all.
QString keysXml(const PropKeyframeStore& store, ProjectAssets* assets = nullptr)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writePropKeyframesElement(writer, store, assets, nullptr, nullptr);
    return out;
}

PropKeyframeStore keysFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    // The reading function expects the reader to stand on the PropKeyframes start tag already, so
    // this step comes first.
    EXPECT_TRUE(reader.readNextStartElement());
    PropKeyframeStore store;
    readPropKeyframesElement(reader, store, nullptr, SpriteAdopter());
    // Broken XML in a test would otherwise look like a store that simply lacks keys.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return store;
}

PropKeyframeStore keysFromFrame(const QString& frameName, const QString& children)
{
    // Both values go into a single arg call, which fills the frame name in at its two places and
    // does not search the inserted children for place markers.
    return keysFromXml(
        QStringLiteral("<PropKeyframes><%1>%2</%1></PropKeyframes>").arg(frameName, children));
}

// An empty store leaves out the element itself. Effect clips belong to no frame, so they alone are
// enough to have it written, without any frame element in it.
TEST(PropKeyframesXmlTest, EmptyStoreWritesNothingAndClipsAloneWriteTheirList)
{
    PropKeyframeStore store;
    EXPECT_TRUE(keysXml(store).isEmpty());
    FxClip clip;
    clip.id = 2;
    store.sceneFxClips.push_back(clip);
    // The next id is kept in the file and stays above the ids in use, here 3 after 2, so that a
    // clip added after opening does not get an id that is taken.
    store.nextSceneFxClipId = 3;
    const QString xml = keysXml(store);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<PropKeyframes><SceneFxClips nextId=\"3\">")))
        << xml.toStdString();
    EXPECT_EQ(keysFromXml(xml), store);
}

TEST(PropKeyframesXmlTest, CameraKeysWriteOnlyWhatDiffers)
{
    PropKeyframeStore store;
    // Asking for the key creates it with default values. It is written as CameraSet alone, which
    // is what keeps such a key from being lost.
    store.cameraAt(0);
    CameraKeyframe& moved = store.cameraAt(6);
    // The offsets are written as a pair, so CameraOffsetX appears with 0 although only the other
    // one changed. The scale is still at its default and is left out.
    moved.offsetY = 3.0;
    moved.rotation = -12.5;
    moved.tweenType = 2;
    EXPECT_EQ(keysXml(store),
              QStringLiteral("<PropKeyframes><PropKeyframe_0><CameraSet>true</CameraSet>"
                             "</PropKeyframe_0><PropKeyframe_6><CameraSet>true</CameraSet>"
                             "<CameraOffsetX>0</CameraOffsetX><CameraOffsetY>3</CameraOffsetY>"
                             "<CameraRotation>-12.5</CameraRotation>"
                             "<CameraTweenType>2</CameraTweenType></PropKeyframe_6>"
                             "</PropKeyframes>"));
    EXPECT_EQ(keysFromXml(keysXml(store)), store);
}

TEST(PropKeyframesXmlTest, BackgroundGradientWinsOverItsColour)
{
    PropKeyframeStore store;
    // The paint runs from blue to red. Color is written before the gradient and repeats its first
    // stop, here #0000ff.
    store.backgroundAt(4).paint = GradientData::twoColor(QColor(0, 0, 255), QColor(255, 0, 0), 1);
    const QString xml = keysXml(store);
    EXPECT_TRUE(xml.contains(QStringLiteral("<BackgroundSet>true</BackgroundSet>"
                                            "<Color>#0000ff</Color><BackgroundGradient")))
        << xml.toStdString();
    const PropKeyframeStore back = keysFromXml(xml);
    ASSERT_TRUE(back.hasBackgroundAt(4));
    EXPECT_EQ(back.backgroundKeys.at(4).paint, store.backgroundKeys.at(4).paint);
    // Writing what was read gives the same text, so a project does not change by being opened and
    // saved.
    EXPECT_EQ(keysXml(back), xml);

    // Whatever "Color" said before it, the paint is the gradient's: its first stop stays blue.
    const PropKeyframeStore handMade = keysFromFrame(
        QStringLiteral("PropKeyframe_4"),
        QStringLiteral("<BackgroundSet>true</BackgroundSet><Color>#ff0000</Color>"
                       "<BackgroundGradient type=\"0\" angle=\"90\">"
                       "<Stop position=\"0\" color=\"#ff0000ff\"/>"
                       "<Stop position=\"1\" color=\"#ff00ff00\"/></BackgroundGradient>"));
    ASSERT_TRUE(handMade.hasBackgroundAt(4));
    const GradientData& paint = handMade.backgroundKeys.at(4).paint;
    // Stop colours put alpha first: #ff0000ff is opaque blue and #ff00ff00 opaque green. Had Color
    // won, the first stop would be red.
    ASSERT_EQ(paint.stops.size(), 2u);
    EXPECT_EQ(paint.stops.front().color, QColor(0, 0, 255));
    EXPECT_EQ(paint.stops.back().color, QColor(0, 255, 0));
}

// Files may carry TweenCamera without CameraSet, and a gradient as Color, UseGradient and
// GradientColor. The first still makes a camera key with default values, the others become a
// gradient with two stops.
TEST(PropKeyframesXmlTest, OlderBackgroundAndCameraForms)
{
    const PropKeyframeStore store = keysFromFrame(
        QStringLiteral("PropKeyframe_2"),
        QStringLiteral("<TweenCamera>true</TweenCamera><Color>#102030</Color>"
                       "<UseGradient>true</UseGradient><GradientColor>#ffffff</GradientColor>"
                       "<BackgroundId>x</BackgroundId>"));
    ASSERT_TRUE(store.hasCameraAt(2));
    EXPECT_EQ(store.cameraKeys.at(2), (CameraKeyframe{0, 0, 1, 0, 1}));
    ASSERT_TRUE(store.hasBackgroundAt(2));
    const GradientData& paint = store.backgroundKeys.at(2).paint;
    ASSERT_EQ(paint.stops.size(), 2u);
    EXPECT_EQ(paint.stops.front().color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(paint.stops.back().color, QColor(255, 255, 255));
    // An id that is not a number is read as 0, and the key itself is kept.
    EXPECT_EQ(store.backgroundKeys.at(2).backgroundId, 0);
}

TEST(PropKeyframesXmlTest, UseGradientSwitchKeepsTypeAndAngle)
{
    GradientData two = GradientData::twoColor(QColor(1, 2, 3), QColor(4, 5, 6), 2);
    const GradientData before = two;
    // The paint already has two stops, so switching the gradient on must leave it untouched.
    applyUseGradient(two, true);
    EXPECT_EQ(two, before);
    two.setType(1);
    two.setAngle(30.0);
    // Switching off keeps the first stop only, while type and angle stay for a later switch back
    // on.
    applyUseGradient(two, false);
    ASSERT_EQ(two.stops.size(), 1u);
    EXPECT_EQ(two.stops.front().color, QColor(1, 2, 3));
    EXPECT_EQ(two.type, 1);
    EXPECT_EQ(two.angle, 30.0);
    // The second stop was dropped and can't return, so the new one copies the first: the paint
    // looks the same until the user picks another colour.
    applyUseGradient(two, true);
    ASSERT_EQ(two.stops.size(), 2u);
    EXPECT_EQ(two.stops.back().color, QColor(1, 2, 3));
}

// The elements put into one frame, and the wind expected from them. Values that the elements don't
// mention are expected at their defaults: strength 0 and turbulence 3.
struct WindCase
{
    const char* children;
    double angle, strength, turbulence;
};

TEST(PropKeyframesXmlTest, WindValuesAreWrappedAndClamped)
{
    // Angles wrap into 0 up to but not including 360: -90 becomes 270, 725 becomes 5 and 360
    // becomes 0. Strength stops at 10, so 25 is cut, and turbulence does not go below 0. Text that
    // gives no finite number counts as 0, so an infinite strength becomes 0 and not 10.
    const WindCase cases[] = {
        {"<WindAngle>-90</WindAngle>", 270, 0, 3},
        {"<WindAngle>725</WindAngle><WindStrength>25</WindStrength>", 5, 10, 3},
        {"<WindAngle>360</WindAngle><WindTurbulence>-2</WindTurbulence>", 0, 0, 0},
        {"<WindAngle>nan</WindAngle><WindStrength>inf</WindStrength>", 0, 0, 3},
    };
    for (const WindCase& c : cases) {
        const PropKeyframeStore store =
            keysFromFrame(QStringLiteral("PropKeyframe_1"), QString::fromLatin1(c.children));
        // None of the cases contains WindSet, so a single wind value is enough to make the key.
        ASSERT_TRUE(store.hasWindAt(1)) << c.children;
        const WindKeyframe& wind = store.windKeys.at(1);
        EXPECT_DOUBLE_EQ(wind.angle, c.angle) << c.children;
        EXPECT_DOUBLE_EQ(wind.strength, c.strength) << c.children;
        EXPECT_DOUBLE_EQ(wind.turbulence, c.turbulence) << c.children;
        EXPECT_EQ(wind.tweenType, 1);
    }
    PropKeyframeStore store;
    // The default tween type, 1, is not written. Zero therefore has to be, or it would come back
    // as 1.
    store.windAt(0).angle = 45;
    EXPECT_FALSE(keysXml(store).contains(QStringLiteral("WindTweenType")));
    store.windAt(0).tweenType = 0;
    EXPECT_TRUE(keysXml(store).contains(QStringLiteral("<WindTweenType>0</WindTweenType>")));
}

// The camera's zoom is a power of its scale, so a file may hold no more than the camera control
// gives (1 to 360): 1e300 would be an infinite zoom.
TEST(PropKeyframesXmlTest, ACameraScaleIsReadWithinWhatTheControlGives)
{
    // Both ends belong to the range: 360 stays as it is, while 1e300 is brought down to it, and
    // -40 and 0 are raised to 1.
    const struct
    {
        const char* text;
        double scale;
    } cases[] = {{"1e300", 360}, {"-40", 1}, {"0", 1}, {"12.5", 12.5}, {"360", 360}};
    for (const auto& c : cases) {
        const PropKeyframeStore store = keysFromFrame(
            QStringLiteral("PropKeyframe_2"), QStringLiteral("<CameraSet>true</CameraSet>"
                                                             "<CameraScale>%1</CameraScale>")
                                                  .arg(QLatin1String(c.text)));
        ASSERT_TRUE(store.hasCameraAt(2)) << c.text;
        EXPECT_DOUBLE_EQ(store.cameraKeys.at(2).scale, c.scale) << c.text;
    }
}

TEST(PropKeyframesXmlTest, FramesOutsideTheSceneAreRefusedAndUnreadableOnesAreFrameZero)
{
    // Both -3 and 2147483647 are readable numbers, but no frames of a scene, so their elements are
    // dropped with their content. The "x" can't be read as a number and counts as frame 0. Other
    // lacks the expected name and is ignored, or its camera key would show up below.
    const PropKeyframeStore store = keysFromXml(QStringLiteral(
        "<PropKeyframes><PropKeyframe_-3><CameraSet>true</CameraSet></PropKeyframe_-3>"
        "<PropKeyframe_2147483647><WindSet>true</WindSet></PropKeyframe_2147483647>"
        "<PropKeyframe_x><PhysicsEndMarker>true</PhysicsEndMarker></PropKeyframe_x>"
        "<Other><CameraSet>true</CameraSet></Other></PropKeyframes>"));
    EXPECT_TRUE(store.cameraKeys.empty());
    EXPECT_TRUE(store.windKeys.empty());
    EXPECT_EQ(store.physicsEndMarkers, std::set<int>{0});
}

// Two elements that land on one frame each add their keys; an element with nothing in it adds
// nothing and takes nothing away.
TEST(PropKeyframesXmlTest, ElementsOnOneFrameAddTheirKeysAndAnEmptyOneChangesNothing)
{
    // PropKeyframe_0 and PropKeyframe_x both mean frame 0. The marker from the second must join
    // the camera and wind of the first, and the two empty elements that follow must not reset any
    // of it.
    const PropKeyframeStore store = keysFromXml(QStringLiteral(
        "<PropKeyframes><PropKeyframe_0><CameraSet>true</CameraSet><CameraScale>2</CameraScale>"
        "<WindSet>true</WindSet><WindStrength>4</WindStrength></PropKeyframe_0>"
        "<PropKeyframe_x><PhysicsEndMarker>true</PhysicsEndMarker></PropKeyframe_x>"
        "<PropKeyframe_0/><PropKeyframe_x/></PropKeyframes>"));
    ASSERT_TRUE(store.hasCameraAt(0));
    EXPECT_EQ(store.cameraKeys.at(0).scale, 2.0);
    ASSERT_EQ(store.windKeys.count(0), 1u);
    EXPECT_EQ(store.windKeys.at(0).strength, 4.0);
    EXPECT_EQ(store.physicsEndMarkers, std::set<int>{0});
    // Kinds of key that were not named in the elements must not appear as default keys.
    EXPECT_TRUE(store.backgroundKeys.empty());
    EXPECT_TRUE(store.fxKeys.empty());
}

TEST(PropKeyframesXmlTest, MarkersSoundsAndEffectStacksReadBackWhole)
{
    PropKeyframeStore store;
    store.physicsEndMarkers.insert(9);
    store.physicsStartMarkers.insert(1);
    SoundKeyframe& sound = store.soundAt(5);
    sound.path = QStringLiteral("/music/theme.wav");
    sound.label = QStringLiteral("theme.wav");
    sound.volume = 60;
    SceneFx grain;
    grain.type = SceneFxGrain;
    grain.tweenType = 1;
    grain.grainStrength = 0.5;
    SceneFx particles;
    particles.type = SceneFxParticles;
    particles.emitterMotion = {{2, 0.5, 0.5, 0, 0}};
    store.fxAt(5) = {grain, particles};
    // The assignment still makes frame 7 known to the store, which is why the writer gives it an
    // element.
    store.fxAt(7) = {}; // an empty stack is not kept

    const QString xml = keysXml(store);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<PropKeyframe_9><PhysicsEndMarker>true</PhysicsEndMarker>"
                                    "</PropKeyframe_9>")));
    // The frame of an empty stack keeps an empty element; the stack itself is not written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<PropKeyframe_7/>")));
    const PropKeyframeStore back = keysFromXml(xml);
    EXPECT_EQ(back.physicsEndMarkers, store.physicsEndMarkers);
    EXPECT_EQ(back.physicsStartMarkers, store.physicsStartMarkers);
    ASSERT_TRUE(back.hasSoundAt(5));
    EXPECT_EQ(back.soundKeys.at(5), sound);
    ASSERT_TRUE(back.hasFxAt(5));
    EXPECT_EQ(back.fxKeys.at(5), store.fxKeys.at(5));
    EXPECT_FALSE(back.hasFxAt(7));
    const QString again = keysXml(back);
    // The first reading drops the empty stack, so the second text is the first without that one
    // element. From then on the text no longer changes.
    EXPECT_EQ(again, QString(xml).remove(QStringLiteral("<PropKeyframe_7/>")));
    EXPECT_EQ(keysXml(keysFromXml(again)), again);
}

} // namespace
