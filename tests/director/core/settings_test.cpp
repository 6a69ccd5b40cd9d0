/*
 * Checks how Director::setSettings() turns stored settings into member values. The tests put raw
 * values in the in-memory store, call setSettings() and compare the members, and where it matters
 * also what was written back, the signals sent, the check marks of commands, the stop motion host
 * and the fake tool options bar. Values out of range must come out repaired, missing ones as the
 * start state. Director is a singleton that keeps its members between calls, so some loops rebuild
 * it with restart() while others only clear the store.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/director_fakes.h"
#include "stopmotion/stop_motion_host.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// rig has to stay the first member: store refers into it, and d is taken from the singleton only
// once the rig is built.
struct SettingsFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    MemorySettingsAccess& store = rig.mainWindow.store;

    void set(const char* key, const QVariant& value)
    {
        store.setSettingValue(QString::fromLatin1(key), value);
    }
    // Tells a missing key from one stored as false or empty, which the plain getters read alike.
    bool has(const char* key) const { return store.hasSettingValue(QString::fromLatin1(key)); }
    int readInt(const char* key) const
    {
        return store.getSettingValueInt(QString::fromLatin1(key));
    }
    // A freshly constructed Director with this test's widgets and an empty store.
    void restart()
    {
        // The lines below go on using d, the reference taken when the fixture was built, so they
        // rely on resetInstance() leaving the instance at the same address. The widgets must be
        // attached again because the new Director knows none of them; the tool options bar is not
        // among them.
        Director::resetInstance();
        d.setViewer(&rig.viewer);
        d.setTimelines(&rig.frameViewer, &rig.timeline);
        d.setProperties(&rig.properties);
        d.setMainWindow(&rig.mainWindow);
        // Cleared last, so that nothing written while the widgets were being attached is left for
        // the next setSettings().
        store.clear();
    }
};

TEST_F(SettingsFixture, AnEmptyStoreGivesTheDocumentedStartState)
{
    d.setSettings();

    EXPECT_FALSE(d.ruleOfThirds);
    EXPECT_FALSE(d.overlaysVisible);
    EXPECT_FALSE(d.highQuality);
    EXPECT_FALSE(d.drawMiddleDots);
    EXPECT_TRUE(d.showDots);
    EXPECT_EQ(d.dotDisplayMode, 0);
    EXPECT_TRUE(d.lastBrowseFolder.isEmpty());
    EXPECT_TRUE(d.lastExportFolder.isEmpty());
    EXPECT_TRUE(d.lastSaveFolder.isEmpty());
    EXPECT_EQ(d.previousOnionSkins, 1);
    EXPECT_EQ(d.nextOnionSkins, 1);
    EXPECT_FALSE(d.onionSkinEnabled);
    EXPECT_FALSE(d.previousOnionSkin);
    EXPECT_FALSE(d.nextOnionSkin);
    EXPECT_EQ(d.onionPrevTintColor, QColor(214, 69, 65));
    EXPECT_FALSE(d.rememberLastFrameRate);
    EXPECT_EQ(d.fps, 12);
    EXPECT_EQ(d.eraserThickness, 24.0);
    EXPECT_EQ(d.sculptThickness, 40.0);
    EXPECT_EQ(d.sculptStrength, 8.0);
    EXPECT_EQ(d.widthThickness, 40.0);
    EXPECT_EQ(d.widthStrength, 8.0);
    EXPECT_EQ(d.eraserMode, 5);
    // Loading an empty store still writes to it: the eraser mode goes through its migration, which
    // stores the mode and the schema marker. The last check of this test wants both flushed.
    EXPECT_EQ(readInt("draw/erasermodeschema"), 1);
    EXPECT_EQ(readInt("draw/erasermode"), 5);
    EXPECT_EQ(d.eraserStabilization, 20);
    EXPECT_TRUE(d.eraserPressure);
    EXPECT_FALSE(d.drawSnap);
    EXPECT_EQ(d.drawSnapRadius, 16);
    EXPECT_EQ(d.ikChainLength, 2);
    EXPECT_EQ(d.characterPlaceholderReach, 100);
    EXPECT_EQ(d.shapeStarPoints, 5);
    EXPECT_EQ(d.shapeStarIndent, 62.0);
    EXPECT_EQ(d.shapePointRounding, 100.0);
    EXPECT_EQ(store.unsyncedCount(), 0);
}

// Each value read without a default must come from its own key: with every key absent a
// misspelt key reads as false or empty just the same, so only stored values tell.
TEST_F(SettingsFixture, StoredViewTogglesAndFoldersReachTheirMembers)
{
    struct Case
    {
        const char* key;
        QVariant stored;
        std::function<QVariant(const Director&)> member;
    };
    // Each stored value differs from what an empty store gives: true for toggles that start off,
    // false for viewer/showdots, which starts on, and a path for folders that start empty. A
    // member filled from a wrong key would keep its start value and fail.
    const std::vector<Case> cases{
        {"viewer/ruleofthirds", true, [](const Director& d) { return QVariant(d.ruleOfThirds); }},
        {"viewer/highquality", true, [](const Director& d) { return QVariant(d.highQuality); }},
        {"viewer/drawmiddledots", true,
         [](const Director& d) { return QVariant(d.drawMiddleDots); }},
        {"viewer/showdots", false, [](const Director& d) { return QVariant(d.showDots); }},
        {"director/lastbrowsefolder", QStringLiteral("/home/a/browse"),
         [](const Director& d) { return QVariant(d.lastBrowseFolder); }},
        {"director/lastexportfolder", QStringLiteral("/home/a/export"),
         [](const Director& d) { return QVariant(d.lastExportFolder); }},
        {"director/lastsavefolder", QStringLiteral("/home/a/save"),
         [](const Director& d) { return QVariant(d.lastSaveFolder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        restart();
        set(c.key, c.stored);
        Director::instance().setSettings();
        EXPECT_EQ(c.member(Director::instance()), c.stored);
    }
}

// highQuality is true on a Director that has read nothing, while reading an empty store turns it
// false, so true proves that the read was skipped. The missing schema key shows that the eraser
// migration didn't run either.
TEST_F(SettingsFixture, WithoutTheMainWindowNothingIsRead)
{
    d.mainWindow = nullptr;
    d.setSettings();
    EXPECT_TRUE(d.highQuality);
    EXPECT_FALSE(has("draw/erasermodeschema"));
}

// One stored value and what the member becomes.
struct RepairCase
{
    const char* key;
    QVariant stored;
    std::function<double(const Director&)> member;
    double expected;
};

// Repair works in two ways, and each row fixes which one applies. Some values move to the nearest
// end of their range: a dot display mode of 7 becomes 2, a snap radius of 40 becomes 36. Others
// fall back to the start value: an IK chain length of 11 becomes 2, not 10. Sculpt and width
// thickness use both: 3000 becomes 1500 for width, while -1 becomes 40 for sculpt.
TEST_F(SettingsFixture, StoredValuesAreRepairedIntoTheirRanges)
{
    const auto dotMode = [](const Director& d) { return double(d.dotDisplayMode); };
    const auto snapRadius = [](const Director& d) { return double(d.drawSnapRadius); };
    const auto eraser = [](const Director& d) { return d.eraserThickness; };
    const auto sculpt = [](const Director& d) { return d.sculptThickness; };
    // draw/snapsensitivity sets the same member as draw/snapradius, but in steps: 0 or less gives
    // 8, 1 gives 16, 2 gives 28. Onion keys count slots from 1 and the arrays from 0, so
    // viewer/onionprevopacity2 lands in onionPrevOpacity[1]. Its fallback is written as
    // double(0.35f) because rows are compared exactly, and 0.35f widened to double isn't equal to
    // the double 0.35.
    const std::vector<RepairCase> cases{
        {"viewer/dotdisplaymode", 7, dotMode, 2},
        {"viewer/dotdisplaymode", -1, dotMode, 0},
        {"viewer/dotdisplaymode", 1, dotMode, 1},
        {"draw/snapradius", 1, snapRadius, 2},
        {"draw/snapradius", 40, snapRadius, 36},
        {"draw/snapradius", 20, snapRadius, 20},
        {"draw/snapsensitivity", 0, snapRadius, 8},
        {"draw/snapsensitivity", -4, snapRadius, 8},
        {"draw/snapsensitivity", 1, snapRadius, 16},
        {"draw/snapsensitivity", 2, snapRadius, 28},
        {"draw/eraserthickness", 0.0, eraser, 24},
        {"draw/eraserthickness", -3.0, eraser, 24},
        {"draw/eraserthickness", "nan", eraser, 24},
        {"draw/eraserthickness", "inf", eraser, 24},
        {"draw/eraserthickness", 60.0, eraser, 60},
        {"draw/sculptthickness", 2000.0, sculpt, 1500},
        {"draw/sculptthickness", -1.0, sculpt, 40},
        {"draw/sculptstrength", 0.0, [](const Director& d) { return d.sculptStrength; }, 8},
        {"draw/widththickness", 0.0, [](const Director& d) { return d.widthThickness; }, 40},
        {"draw/widththickness", 3000.0, [](const Director& d) { return d.widthThickness; }, 1500},
        {"draw/widthstrength", -2.0, [](const Director& d) { return d.widthStrength; }, 8},
        {"draw/eraserstabilization", 101,
         [](const Director& d) { return double(d.eraserStabilization); }, 20},
        {"draw/eraserstabilization", -1,
         [](const Director& d) { return double(d.eraserStabilization); }, 20},
        {"draw/sculptmode", 4, [](const Director& d) { return double(d.sculptMode); }, 0},
        {"draw/sculptmode", 3, [](const Director& d) { return double(d.sculptMode); }, 3},
        {"draw/stabilizationtype", 2,
         [](const Director& d) { return double(d.drawStabilizationType); }, 0},
        {"draw/stabilizationtype", 1,
         [](const Director& d) { return double(d.drawStabilizationType); }, 1},
        {"ik/chainlength", 11, [](const Director& d) { return double(d.ikChainLength); }, 2},
        {"ik/chainlength", 10, [](const Director& d) { return double(d.ikChainLength); }, 10},
        {"character/placeholderreach", 501,
         [](const Director& d) { return double(d.characterPlaceholderReach); }, 100},
        {"character/placeholderreach", 49,
         [](const Director& d) { return double(d.characterPlaceholderReach); }, 100},
        {"tools/shape/starpoints", 13, [](const Director& d) { return double(d.shapeStarPoints); },
         5},
        {"tools/shape/starpoints", 2, [](const Director& d) { return double(d.shapeStarPoints); },
         5},
        {"tools/shape/starindent", 91.0, [](const Director& d) { return d.shapeStarIndent; }, 62},
        {"tools/shape/starindent", 0.0, [](const Director& d) { return d.shapeStarIndent; }, 0},
        {"tools/shape/pointrounding", 101.0, [](const Director& d) { return d.shapePointRounding; },
         100},
        {"tools/shape/pointrounding", "nan", [](const Director& d) { return d.shapePointRounding; },
         100},
        {"draw/bucketgapsize", 25.0, [](const Director& d) { return d.bucketGapSize; }, 0},
        {"draw/bucketgapsize", -0.5, [](const Director& d) { return d.bucketGapSize; }, 0},
        {"draw/bucketgapsize", 12.5, [](const Director& d) { return d.bucketGapSize; }, 12.5},
        {"viewer/onionprevopacity2", "nan",
         [](const Director& d) { return double(d.onionPrevOpacity[1]); }, double(0.35f)},
        // Opacities are held to 0..1, the range their setter keeps.
        {"viewer/onionnextopacity5", 1.5,
         [](const Director& d) { return double(d.onionNextOpacity[4]); }, 1.0},
        {"viewer/onionprevopacity1", 5.0,
         [](const Director& d) { return double(d.onionPrevOpacity[0]); }, 1.0},
        {"viewer/onionnextopacity3", -1.0,
         [](const Director& d) { return double(d.onionNextOpacity[2]); }, 0.0},
        {"viewer/onionprevopacity4", 0.25,
         [](const Director& d) { return double(d.onionPrevOpacity[3]); }, 0.25},
    };
    for (const RepairCase& c : cases) {
        // No row may see a member or key left by the one before: the snap sensitivity rows, for
        // one, must run without the draw/snapradius of the rows above them.
        restart();
        set(c.key, c.stored);
        d.setSettings();
        EXPECT_EQ(c.member(d), c.expected) << c.key << " = " << c.stored.toString().toStdString();
    }
}

// The sculpt thickness of 2000 is cut to 1500, and width takes that 1500 rather than the raw
// number or its own start value of 40. A strength of 5 is in range and is passed on unchanged.
TEST_F(SettingsFixture, TheWidthToolTakesTheRepairedSculptValuesWhenItHasNone)
{
    set("draw/sculptthickness", 2000.0);
    set("draw/sculptstrength", 5.0);
    d.setSettings();
    EXPECT_EQ(d.widthThickness, 1500.0);
    EXPECT_EQ(d.widthStrength, 5.0);
}

// Counts are held to 0..5, so 9 becomes 5 and -2 becomes 0. With the link on, the next side takes
// the previous side's repaired 5 and its own stored -2 no longer matters.
TEST_F(SettingsFixture, OnionCountsAreLimitedAndLinkedCountsFollowThePreviousSide)
{
    QSignalSpy next(&d, &Director::updateNextOnions);
    QSignalSpy prev(&d, &Director::updatePrevOnions);
    set("viewer/prevonions", 9);
    set("viewer/nextonions", -2);
    set("viewer/onioncountslinked", false);
    d.setSettings();
    EXPECT_EQ(d.previousOnionSkins, 5);
    EXPECT_EQ(d.nextOnionSkins, 0);
    EXPECT_EQ(readInt("viewer/nextonions"), -2); // unlinked counts write nothing back
    ASSERT_EQ(next.count(), 1);
    EXPECT_EQ(next.at(0).at(0).toInt(), 0);
    ASSERT_EQ(prev.count(), 1);
    EXPECT_EQ(prev.at(0).at(0).toInt(), 5);

    set("viewer/onioncountslinked", true);
    // Unlike the unlinked load, this one changes the store: the next count is written back as 5
    // and flushed, so that store and member agree.
    d.setSettings();
    EXPECT_EQ(d.nextOnionSkins, 5);
    EXPECT_EQ(readInt("viewer/nextonions"), 5);
    EXPECT_EQ(store.unsyncedCount(), 0);
}

// Both onion sides start as the onion switch: stored, or else on when either side was stored on.
// A side turned off alone is back on at the next start. Each side's command shows its side.
// -1 leaves a key out of the store.
TEST_F(SettingsFixture, BothOnionSidesStartAsTheOnionSwitchAndTheirCommandsAgree)
{
    QAction prevCommand;
    QAction nextCommand;
    prevCommand.setCheckable(true);
    nextCommand.setCheckable(true);
    // setSettings() can only move commands that are already registered, and both must be checkable
    // to show a state at all.
    Commands::instance().addAction(&prevCommand, "prev_onion", ShortcutCategory::View);
    Commands::instance().addAction(&nextCommand, "next_onion", ShortcutCategory::View);

    struct Case
    {
        int enabled;
        int prev;
        int next;
        bool expectOn; // the switch and both sides
    };
    const Case cases[] = {
        // No onion switch stored: it is on when a side is on, and both sides follow it.
        {-1, 1, 0, true},
        {-1, 0, 1, true},
        {-1, 0, 0, false},
        {-1, -1, -1, false},
        // A stored switch decides both sides, whatever each side was left at.
        {1, 0, 0, true},
        {1, 1, 0, true},
        {1, -1, -1, true},
        {0, 1, 1, false},
        {0, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "enabled " << c.enabled << ", prev " << c.prev << ", next " << c.next);
        // Only the store is cleared. The Director and the registered commands stay as the last row
        // left them, so the outcome has to come from the stored keys alone.
        store.clear();
        if (c.enabled >= 0)
            set("viewer/onionenabled", c.enabled == 1);
        if (c.prev >= 0)
            set("viewer/prevonion", c.prev == 1);
        if (c.next >= 0)
            set("viewer/nextonion", c.next == 1);
        // The commands start in the other state, so that each must be moved.
        prevCommand.setChecked(!c.expectOn);
        nextCommand.setChecked(!c.expectOn);
        d.setSettings();
        EXPECT_EQ(d.onionSkinEnabled, c.expectOn);
        EXPECT_EQ(d.previousOnionSkin, c.expectOn);
        EXPECT_EQ(d.nextOnionSkin, c.expectOn);
        EXPECT_EQ(prevCommand.isChecked(), c.expectOn);
        EXPECT_EQ(nextCommand.isChecked(), c.expectOn);
    }
}

TEST_F(SettingsFixture, OnionTintsAndModesKeepTheirValuesUnlessTheStoredOnesAreValid)
{
    set("viewer/onionprevtint", "#102030");
    set("viewer/onionnexttint", "not a colour");
    set("viewer/onionsourcemode", 0);
    set("viewer/onioncolormode", 7);
    set("viewer/onionprevslot3", false);
    // #102030 is a valid colour and gives 16, 32, 48; the other text is none, so the next tint
    // keeps its start value. Colour mode 7 is out of range and ignored in the same way. Slot keys
    // count from 1, so viewer/onionprevslot3 switches off index 2, on the previous side only.
    d.setSettings();
    EXPECT_EQ(d.onionPrevTintColor, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(d.onionNextTintColor, QColor(80, 196, 73));
    EXPECT_EQ(d.onionSkinSourceMode, Director::OnionDrawings);
    EXPECT_EQ(d.onionSkinColorMode, Director::OnionTinted);
    EXPECT_FALSE(d.onionPrevSlotEnabled[2]);
    EXPECT_TRUE(d.onionNextSlotEnabled[2]);
}

// Without the schema marker a stored 0 becomes 5, 1 and 3 stay, and out of range values become 5.
// With the marker at 1, 0 is a valid mode and stays 0. Migration writes the marker, so that the
// next load doesn't turn a chosen 0 into 5 again.
TEST_F(SettingsFixture, TheEraserModeIsMigratedOnceToItsCurrentMeaning)
{
    struct Case
    {
        bool schema;
        QVariant stored; // invalid: absent
        int expected;
    };
    const std::vector<Case> cases{
        {false, QVariant(), 5}, {false, 0, 5}, {false, 3, 3}, {false, 1, 1}, {false, 9, 5},
        {false, -2, 5},         {true, 0, 0},  {true, -1, 5}, {true, 7, 5},  {true, 4, 4},
    };
    for (const Case& c : cases) {
        // The marker written by the row before must go, or a row meant to run without a schema
        // would count as migrated.
        store.clear();
        if (c.schema)
            set("draw/erasermodeschema", 1);
        if (c.stored.isValid())
            set("draw/erasermode", c.stored);
        const int syncsBefore = store.syncCount();
        d.setSettings();
        const std::string label =
            (c.schema ? "schema, " : "no schema, ") + c.stored.toString().toStdString();
        EXPECT_EQ(d.eraserMode, c.expected) << label;
        EXPECT_EQ(readInt("draw/erasermodeschema"), 1) << label;
        if (c.schema) {
            // Nothing is written: the stored value, even out of range, stays.
            EXPECT_EQ(store.getSettingValueInt("draw/erasermode"), c.stored.toInt()) << label;
            EXPECT_EQ(store.syncCount(), syncsBefore) << label;
        } else {
            // Migration stores the repaired mode as well: a stored 9 is replaced by 5, where a row
            // with the schema keeps its 7 in the store and repairs only the member.
            EXPECT_EQ(readInt("draw/erasermode"), c.expected) << label;
        }
    }
}

// The stored rate is read into lastFps either way, but it reaches fps, the stop motion host and
// the signal only when the choice is on. One spy covers both loads, so it must stand at 0 and then
// at 1.
TEST_F(SettingsFixture, ARememberedFrameRateIsAppliedOnlyWhenAskedFor)
{
    QAction remember;
    remember.setCheckable(true);
    Commands::instance().addAction(&remember, "remember_frame_rate", ShortcutCategory::Playback);
    QSignalSpy fpsSpy(&d, &Director::updateFps);

    set("settings/lastfps", 24);
    set("settings/rememberlastframerate", false);
    d.setSettings();
    EXPECT_EQ(d.fps, 12);
    EXPECT_EQ(d.lastFps, 24);
    EXPECT_FALSE(remember.isChecked());
    EXPECT_EQ(fpsSpy.count(), 0);

    set("settings/rememberlastframerate", true);
    d.setSettings();
    EXPECT_EQ(d.fps, 24);
    EXPECT_TRUE(remember.isChecked());
    EXPECT_EQ(StopMotionHost::instance().frameRate, 24);
    ASSERT_EQ(fpsSpy.count(), 1);
    EXPECT_EQ(fpsSpy.at(0).at(0).toInt(), 24);
}

// The frame rate divides time (timers, playback): a remembered rate that is missing, 0, negative
// or not a number must leave a usable rate, now and for the next new scene.
TEST_F(SettingsFixture, AnUnusableRememberedFrameRateNeverBecomesTheSceneRate)
{
    // The invalid QVariant stands for a missing key.
    const std::vector<QVariant> unusable{QVariant(), 0, -5, "abc", "nan"};
    for (const QVariant& stored : unusable) {
        restart();
        set("settings/rememberlastframerate", true);
        if (stored.isValid())
            set("settings/lastfps", stored);
        QSignalSpy fpsSpy(&d, &Director::updateFps);
        d.setSettings();
        const std::string label = stored.toString().toStdString();
        EXPECT_EQ(d.fps, 12) << label;
        // Repairing fps alone isn't enough: lastFps must be usable too, and the rate has to be 12
        // still after clearProject() has set up a new scene.
        EXPECT_EQ(d.lastFps, 12) << label;
        EXPECT_EQ(StopMotionHost::instance().frameRate, 12) << label;
        d.clearProject(640, 480);
        EXPECT_EQ(d.fps, 12) << label;
        // No signal is required here, but if one is sent its rate must be above 0.
        for (const QList<QVariant>& emitted : fpsSpy)
            EXPECT_GT(emitted.at(0).toInt(), 0) << label;
    }
}

// A rate above what the rate field and a saved project allow runs at their 30, which the status
// bar then shows.
TEST_F(SettingsFixture, ARememberedFrameRateAboveThirtyIsHeldToThirty)
{
    set("settings/rememberlastframerate", true);
    set("settings/lastfps", 240);
    // 240 is cut to the upper limit, not replaced by 12 as the unusable rates are, and the host
    // gets the cut rate too.
    d.setSettings();
    EXPECT_EQ(d.fps, 30);
    EXPECT_EQ(StopMotionHost::instance().frameRate, 30);
}

// The bar must be handed the values after repair, not the raw ones: the stored snap radius of 40
// arrives as 36. Eraser mode 3 is stored without the schema marker, so it passes through the
// migration, which leaves it at 3.
TEST_F(SettingsFixture, TheToolOptionsBarShowsWhatWasRead)
{
    set("tools/draw/precision", 25.0);
    set("tools/draw/stabilization", 45);
    set("draw/snap", true);
    set("draw/snapradius", 40);
    set("draw/erasermode", 3);
    set("draw/sculptmode", 2);
    set("ik/chainlength", 6);
    set("character/placeholderreach", 250);
    set("draw/bucketholes", true);
    set("draw/buckethairlines", false);
    set("draw/bucketgapsize", 4.5);
    set("tools/shape/pointrounding", 30.0);
    set("tools/shape/starpoints", 7);
    set("tools/shape/starindent", 40.0);
    d.setSettings();

    const vktest::FakeTopBar& bar = rig.topBar;
    EXPECT_EQ(bar.precision, 25.0);
    EXPECT_EQ(bar.strokeSmoothing, 0.0); // the draw profile never smooths
    EXPECT_EQ(bar.stabilization, 45);
    EXPECT_TRUE(bar.drawSnap);
    EXPECT_EQ(bar.drawSnapRadius, 36);
    EXPECT_EQ(bar.eraserMode, 3);
    EXPECT_EQ(bar.sculptMode, 2);
    EXPECT_EQ(bar.ikChainLength, 6);
    EXPECT_EQ(bar.characterPlaceholderReach, 250);
    EXPECT_EQ(bar.bucketHoles, 1);
    EXPECT_EQ(bar.bucketHairlines, 0);
    EXPECT_EQ(bar.bucketGapSize, 4.5);
    EXPECT_EQ(bar.shapePointRounding, 30.0);
    EXPECT_EQ(bar.shapeStarPoints, 7);
    EXPECT_EQ(bar.shapeStarIndent, 40.0);
}

// The bar is optional: having none must not keep the members from being filled.
TEST_F(SettingsFixture, WithoutAToolOptionsBarTheValuesAreStillRead)
{
    d.setTopBar(nullptr);
    set("ik/chainlength", 6);
    d.setSettings();
    EXPECT_EQ(d.ikChainLength, 6);
    // The rig's bar still exists but is detached, so it stays at -1 instead of receiving the 6.
    EXPECT_EQ(rig.topBar.ikChainLength, -1);
}

} // namespace
