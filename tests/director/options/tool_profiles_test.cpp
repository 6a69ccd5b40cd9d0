/*
 * Checks how Director chooses a settings group for a tool, fills the group profiles from the
 * store, saves them again and reads them through its getters. Values pass from stored keys through
 * loadToolSettingsProfiles, which repairs them, into the profiles, and back out through
 * persistToolSettingsProfile. Store access runs through the main window, so the fixture attaches a
 * fake one for each test and detaches it afterwards. The profiles live in the Director singleton
 * and outlast a test, so a test has to load or assign the values it checks.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

namespace {

struct ProfileFixture : ::testing::Test
{
    vktest::FakeMainWindow window;
    Director& d = Director::instance();
    void SetUp() override { d.mainWindow = &window; }
    // The window dies with the fixture while Director lives on, so the pointer must be cleared.
    // The plain tests that expect no main window depend on this too.
    void TearDown() override { d.mainWindow = nullptr; }
    // Writes straight to the store, past Director's limits, so a test can plant values that no
    // slot would have saved.
    void set(const char* key, const QVariant& value)
    {
        window.store.setSettingValue(QString::fromLatin1(key), value);
    }
};

TEST(ToolProfiles, ToolsMapToTheirGroups)
{
    // Numbers without a group of their own, including -1 and 99, fall back to the draw group.
    for (int tool : {0, 1, 4, 6, 7, 8, 9, 10, 12, 14, 18, 19, 20, -1, 99})
        EXPECT_EQ(Director::settingsGroupForTool(tool), DrawGroup) << tool;
    EXPECT_EQ(Director::settingsGroupForTool(5), PolyfillGroup);
    EXPECT_EQ(Director::settingsGroupForTool(15), SegmentGroup);
    EXPECT_EQ(Director::settingsGroupForTool(16), PencilGroup);
    EXPECT_EQ(Director::settingsGroupForTool(13), BlobGroup);
    EXPECT_EQ(Director::settingsGroupForTool(11), BucketGroup);
    EXPECT_EQ(Director::settingsGroupForTool(17), PenGroup);
    Director& d = Director::instance();
    // Compares addresses: a group number outside the enum must give the draw profile itself, not a
    // copy, so writes through it are kept.
    EXPECT_EQ(&d.profile(static_cast<ToolSettingsGroup>(7)), &d.drawProfile);
    EXPECT_EQ(&d.profile(static_cast<ToolSettingsGroup>(-1)), &d.drawProfile);
}

TEST_F(ProfileFixture, AnEmptyStoreKeepsTheDefaultsWithTheirToolSpecificChanges)
{
    // Loading from an empty store also wipes what earlier tests left in the singleton's profiles.
    d.loadToolSettingsProfiles();
    const ToolSettingsProfile defaults;
    EXPECT_EQ(d.drawProfile, defaults);
    EXPECT_EQ(d.profile(PencilGroup).ink.precision, 8.0);
    EXPECT_FALSE(d.profile(PencilGroup).ink.pressure);
    EXPECT_TRUE(d.profile(BlobGroup).brush.filled);
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillGradient,
              GradientData::solid(QColor(0, 100, 200)));
    // polyfillToolColor repeats the polyfill profile's fill colour, so loading has to set the two
    // together.
    EXPECT_EQ(d.polyfillToolColor, QColor(0, 100, 200));
    EXPECT_EQ(d.profile(SegmentGroup), defaults);
    EXPECT_EQ(d.profile(PenGroup), defaults);
}

TEST_F(ProfileFixture, OutOfRangeValuesAreRepaired)
{
    set("tools/pencil/precision", 35.0);
    set("tools/blob/thickness", 500.0);
    set("tools/draw/thickness", -3.0);
    set("tools/segment/stabilization", -5);
    set("tools/bucket/stabilization", 150);
    set("tools/draw/strokesmoothing", 50.0);
    set("tools/blob/strokesmoothing", 50.0);
    set("tools/pen/autocurvestrength", 130.0);
    set("tools/draw/autocurvestrength", 10.0);
    set("tools/pen/precision", 0.0);
    // Repairs differ by option. Some values move to the nearest limit: pencil precision 35 to 20,
    // blob thickness 500 to 300, pen strength 130 to 100. Others fall back to the default:
    // thickness -3 to 10, stabilization -5 and 150 both to 20, precision 0 to 40. Options a group
    // does not use ignore the store: draw smoothing stays 0 and draw curve strength 50.
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.profile(PencilGroup).ink.precision, 20.0);
    EXPECT_EQ(d.profile(BlobGroup).brush.thickness, 300.0);
    EXPECT_EQ(d.drawProfile.brush.thickness, 10.0);
    EXPECT_EQ(d.profile(SegmentGroup).ink.stabilization, 20);
    EXPECT_EQ(d.profile(BucketGroup).ink.stabilization, 20);
    EXPECT_EQ(d.drawProfile.ink.strokeSmoothing, 0.0);
    EXPECT_EQ(d.profile(BlobGroup).ink.strokeSmoothing, 50.0);
    EXPECT_EQ(d.profile(PenGroup).ink.autoCurveStrength, 100.0);
    EXPECT_EQ(d.drawProfile.ink.autoCurveStrength, 50.0);
    EXPECT_EQ(d.profile(PenGroup).ink.precision, 40.0);

    // An infinity written into the file is no thickness, precision or strength either.
    set("tools/draw/thickness", QStringLiteral("inf"));
    set("tools/pencil/precision", QStringLiteral("+inf"));
    set("tools/pen/autocurvestrength", QStringLiteral("inf"));
    set("draw/thickness", QStringLiteral("inf"));
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.drawProfile.brush.thickness, 10.0);
    EXPECT_EQ(d.profile(PencilGroup).ink.precision, 20.0); // the default, held to the pencil's 20
    EXPECT_TRUE(std::isfinite(d.profile(PenGroup).ink.autoCurveStrength));
    // No segment thickness was stored, so the older draw key is the candidate here, and its
    // infinity is refused as well.
    EXPECT_EQ(d.profile(SegmentGroup).brush.thickness, 10.0);
}

TEST_F(ProfileFixture, OlderDrawKeysSeedEveryProfile)
{
    set("draw/thickness", 6.0);
    set("draw/precision", -1.0);
    set("draw/stabilization", 33);
    // The keys without a group name are a fallback for groups lacking their own. They are checked
    // too: precision -1 gives the default 40.
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.drawProfile.brush.thickness, 6.0);
    EXPECT_EQ(d.drawProfile.ink.precision, 40.0);
    EXPECT_EQ(d.drawProfile.ink.stabilization, 33);
    EXPECT_EQ(d.profile(SegmentGroup).brush.thickness, 6.0);
    set("tools/segment/thickness", 12.0);
    // The segment's own key now exists and wins over the older one, 12 over 6.
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.profile(SegmentGroup).brush.thickness, 12.0);
}

TEST(ToolProfiles, LoadingAndPersistingNeedAMainWindow)
{
    Director& d = Director::instance();
    d.drawProfile.brush.thickness = 3.0;
    // Without a main window there is no store, so loading must return before it resets anything:
    // the thickness stays 3 and does not become the default 10.
    d.loadToolSettingsProfiles();
    d.persistToolSettingsProfile(DrawGroup, true);
    EXPECT_EQ(d.drawProfile.brush.thickness, 3.0);
    d.setDrawStabilizationType(1);
    EXPECT_EQ(d.drawStabilizationType, 1);
}

TEST_F(ProfileFixture, PersistingWritesThicknessAndOptionallyTheInkKeys)
{
    d.profile(PolyfillGroup).brush.thickness = 7.0;
    // With false, only the brush keys are written and the ink keys, such as precision, are left
    // out.
    d.persistToolSettingsProfile(PolyfillGroup, false);
    EXPECT_EQ(window.store.getSettingValueDouble("tools/polyfill/thickness"), 7.0);
    EXPECT_TRUE(window.store.hasSettingValue("tools/polyfill/filled"));
    EXPECT_FALSE(window.store.hasSettingValue("tools/polyfill/precision"));
    // Nothing may be left waiting: persisting flushes its own writes.
    EXPECT_EQ(window.store.unsyncedCount(), 0);

    d.profile(PenGroup).ink.autoCurveStrength = 70.0;
    d.profile(PenGroup).ink.stabilization = 9;
    d.persistToolSettingsProfile(PenGroup, true);
    EXPECT_EQ(window.store.getSettingValueDouble("tools/pen/autocurvestrength"), 70.0);
    EXPECT_EQ(window.store.getSettingValueInt("tools/pen/stabilization"), 9);
    // 9 is no group, so the draw profile is saved under the draw keys. The curve keys are not
    // written for the draw group.
    d.persistToolSettingsProfile(static_cast<ToolSettingsGroup>(9), true);
    EXPECT_TRUE(window.store.hasSettingValue("tools/draw/precision"));
    EXPECT_FALSE(window.store.hasSettingValue("tools/draw/autocurve"));

    // Saved values come back on the next start.
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.profile(PenGroup).ink.stabilization, 9);
    EXPECT_EQ(d.profile(PolyfillGroup).brush.thickness, 7.0);
}

TEST_F(ProfileFixture, StabilizationTypeIsStoredAtOnce)
{
    // 2 is not an accepted type and becomes 0, in the field and in the store alike.
    d.setDrawStabilizationType(2);
    EXPECT_EQ(d.drawStabilizationType, 0);
    EXPECT_EQ(window.store.getSettingValueInt("draw/stabilizationtype"), 0);
    d.setDrawStabilizationType(1);
    EXPECT_EQ(window.store.getSettingValueInt("draw/stabilizationtype"), 1);
}

TEST(ToolProfiles, GettersReadTheProfileOfTheCurrentTool)
{
    Director& d = Director::instance();
    // Each profile gets a value that differs from its neighbour's, so a getter that reads the
    // wrong one is caught.
    d.profile(PencilGroup).ink.pressure = true;
    d.profile(PencilGroup).ink.stabilization = 60;
    d.profile(SegmentGroup).brush.thickness = 4.0;
    d.profile(SegmentGroup).ink.precision = 90.0;
    d.drawProfile.ink.precision = 33.0;
    d.eraserPressure = false;

    d.currentTool = 16;
    // The pencil reports no pressure and no stabilization, even though its profile was just given
    // true and 60.
    EXPECT_FALSE(d.getDrawPressure());
    EXPECT_EQ(d.getDrawStabilization(), 0);
    d.currentTool = 15;
    // Under the shape tool, precision comes from the draw profile (33, not 90) while thickness
    // comes from the segment profile.
    EXPECT_EQ(d.getPrecision(), 33.0);
    EXPECT_EQ(d.getThickness(), 4.0);
    d.currentTool = 12;
    EXPECT_FALSE(d.getDrawPressure());
    d.currentTool = 11;
    d.profile(BucketGroup).ink.behind = true;
    EXPECT_TRUE(d.getDrawBehind());
    d.currentTool = 5;
    d.profile(PolyfillGroup).brush.fillGradient = GradientData::solid(QColor(1, 2, 3));
    EXPECT_EQ(d.getDrawFillColor(), QColor(1, 2, 3));
    EXPECT_EQ(d.getDrawFillPaint().gradient, d.getActiveFillPaint().gradient);
}

} // namespace
