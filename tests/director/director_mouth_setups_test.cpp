// Mouth setups looked up and stored on the Director, the lip-sync mouth target, and the
// generated-mouth settings of the selected figure.
#include "director/director.h"

#include "director/caddy_target.h"
#include "director_fakes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The two ids differ, so a lookup that takes an image group for a clip, or the reverse, finds no
// setup instead of the right one by chance.
constexpr int kSetupImages = 3;
constexpr int kSetupClip = 7;

struct MouthSetupsFixture : ::testing::Test
{
    // Members are built in the order they are declared, so the rig is in place before the
    // constructor body fills the Director.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    MouthSetupsFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        ImageGroup group;
        group.GroupId = kSetupImages;
        d.imageGroups = {group};
        Group clip;
        clip.id = kSetupClip;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = Frame();
        d.groups = {clip};
        // Cleared last, so a raised flag in a test comes from that test's own calls.
        d.sceneModified = false;
    }

    // Differs from a default MouthSetup in its flag, its roles and its cue frames, so comparing
    // against MouthSetup() tells a found setup from a missing one.
    static MouthSetup rolesSetup()
    {
        MouthSetup setup;
        setup.configured = true;
        setup.setRole(4, 1);
        setup.setRole(7, 3);
        setup.cueFrames[QStringLiteral("ai")] = 2;
        return setup;
    }

    // A figure whose segment 5 shows the given image group and clip ids.
    static Figure figureShowing(int imageGroupId, int clipId)
    {
        Segment mouth;
        mouth.id = 5;
        mouth.imageGroupId = imageGroupId;
        mouth.segGroupId = clipId;
        Figure figure;
        figure.id = 1;
        figure.segments.push_back(mouth);
        return figure;
    }
};

TEST_F(MouthSetupsFixture, SetupsAreStoredOnTheirImageGroupOrClip)
{
    // The first argument picks the kind of owner: true for an image group, false for a clip. An
    // owner without a setup, such as image group 3, and an id without an owner, such as clip 8,
    // both read as a default setup.
    d.setMouthSetupFor(false, kSetupClip, rolesSetup());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip), rolesSetup());
    EXPECT_EQ(d.mouthSetupFor(true, kSetupImages), MouthSetup());
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip + 1), MouthSetup());

    // The store above raised the flag. Id 42 names no image group, so the second store has nowhere
    // to go and must leave the scene unmarked.
    d.sceneModified = false;
    d.setMouthSetupFor(true, 42, rolesSetup());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, ASegmentsImageGroupIdDecidesEvenWhenItNamesNoGroup)
{
    // Image group id -1 means none, so clip 7 supplies the setup. Id 42 matches no group but still
    // wins over the clip, which gives the default. Segment 6 is not in the figure and also gives
    // the default.
    d.setMouthSetupFor(false, kSetupClip, rolesSetup());
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(-1, kSetupClip), 5), rolesSetup());
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(42, kSetupClip), 5), MouthSetup());
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(-1, kSetupClip), 6), MouthSetup());
}

TEST_F(MouthSetupsFixture, HoldReadsClampedAndIsStoredClamped)
{
    d.selectedFigures = {1};
    EXPECT_EQ(d.mouthHold(), 1);
    MotionBinding binding;
    binding.figure = 1;
    // Written past the setter, so the stored 7 stays and only the read brings it down to 3. The
    // setter clamps before it stores: 0 becomes 1.
    binding.mouthHold = 7;
    d.motionBindings[1] = binding;
    EXPECT_EQ(d.mouthHold(), 3);
    d.setMouthHold(0);
    EXPECT_EQ(d.motionBindings[1].mouthHold, 1);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, TrackingNeedsABindingButHoldMakesOne)
{
    d.selectedFigures = {1};
    d.setMouthTracksLips(true);
    // Asked with count, because operator[] would insert the very binding whose absence is checked.
    EXPECT_EQ(d.motionBindings.count(1), 0u);
    EXPECT_FALSE(d.sceneModified);
    d.setMouthHold(2);
    ASSERT_EQ(d.motionBindings.count(1), 1u);
    EXPECT_EQ(d.motionBindings[1].figure, 1);
    EXPECT_EQ(d.motionBindings[1].mouthHold, 2);
    d.setMouthTracksLips(true);
    EXPECT_TRUE(d.motionBindings[1].mouthLips);
}

TEST_F(MouthSetupsFixture, LooksAreClampedTakeDefaultColoursAndMarkTheSceneOnce)
{
    d.selectedFigures = {1};
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthGrimfang);
    // An invalid colour asks for the style's default. Of the other values, thickness 100 is cut to
    // 40 and mood 0.5 is in range and kept.
    look.teeth = QColor();
    look.thickness = 100.0;
    look.mood = 0.5;
    d.setGeneratedMouthLook(GeneratedMouthGrimfang, look);
    ASSERT_TRUE(d.sceneModified);
    const GeneratedMouthLook stored = d.generatedMouthLook(GeneratedMouthGrimfang);
    EXPECT_EQ(stored.teeth, QColor(246, 242, 220));
    EXPECT_DOUBLE_EQ(stored.thickness, 40.0);
    EXPECT_DOUBLE_EQ(stored.mood, 0.5);
    // Storing a look also makes its style the one the figure uses.
    EXPECT_EQ(d.motionBindings[1].mouthLipStyle, int(GeneratedMouthGrimfang));

    d.sceneModified = false;
    // The raw look goes in again, still with thickness 100 and no teeth colour. It counts as
    // unchanged only if it is clamped and completed before it is compared with the stored one.
    d.setGeneratedMouthLook(GeneratedMouthGrimfang, look);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, TheLipSyncTargetNeedsASelection)
{
    MotionBinding binding;
    binding.figure = 1;
    binding.mouth = 5;
    d.motionBindings[1] = binding;
    // A value no figure here has, so a lookup that fails but still writes its result would show.
    int figure = -7;
    int segment = -7;
    EXPECT_FALSE(d.lipSyncMouthTarget(&figure, &segment));
    EXPECT_EQ(figure, -7);

    d.selectedFigures = {1};
    ASSERT_TRUE(d.lipSyncMouthTarget(&figure, &segment));
    EXPECT_EQ(figure, 1);
    EXPECT_EQ(segment, 5);

    // Figure 1 is still selected, yet the selected segment 9 of figure 2 decides, although figure
    // 2 has no binding. A null pointer is accepted for the result the caller does not want.
    d.selectedSegments = {{2, 9}};
    ASSERT_TRUE(d.lipSyncMouthTarget(&figure, nullptr));
    EXPECT_EQ(figure, 2);
}

TEST_F(MouthSetupsFixture, SetupsAndSettingsSurviveSaveAndReopen)
{
    Frame key;
    Figure figure = figureShowing(-1, kSetupClip);
    key.figures.push_back(figure);
    d.layers[0].frames[0] = key;
    d.setMouthSetupFor(false, kSetupClip, rolesSetup());
    d.selectedFigures = {1};
    d.setMouthHold(3);
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthPixel);
    look.fill = QColor(1, 2, 3);
    d.setGeneratedMouthLook(GeneratedMouthPixel, look);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mouth.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    // Emptied before reopening, so the checks below read what the file brought back and not what
    // was left in memory. The hold and the look are read through the selected figure, hence the
    // new selection after opening.
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    d.selectedFigures = {1};
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip), rolesSetup());
    EXPECT_EQ(d.mouthHold(), 3);
    EXPECT_EQ(d.generatedMouthLook(GeneratedMouthPixel).fill, QColor(1, 2, 3));
}

} // namespace
