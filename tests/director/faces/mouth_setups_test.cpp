// Mouth setups looked up and stored on the Director, the lip-sync mouth target, and the
// generated-mouth settings of the selected figure.
#include "director/core/director.h"

#include "director/properties/caddy_target.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Runs the mouth settings against the one shared Director, which the fixture reseeds before each
// test with a layer, an image group and a clip. Setups belong to an image group or clip, while
// hold, lip tracking and looks belong to a figure's entry in motionBindings and go through the
// current selection. The tests write with the Director's setters, then read back the values and
// the sceneModified flag. The later ones take the data through a project file and check which
// figure the Mouth window targets and when the live drive is recomputed.
constexpr int kSetupImages = 3;
constexpr int kSetupClip = 7;

struct MouthSetupsFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    // Members are initialised in declaration order, so the rig is up before the Director is
    // fetched.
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
        // Cleared last, so that a flag found set in a test comes from the calls of that test.
        d.sceneModified = false;
    }

    // Differs from a default MouthSetup in the flag, two roles and a cue, so a lookup that finds
    // nothing cannot compare equal to it by chance.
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
    d.setMouthSetupFor(false, kSetupClip, rolesSetup());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip), rolesSetup());
    // The setup went to clip 7. Image group 3 and the unknown clip 8 both still answer with a
    // default setup.
    EXPECT_EQ(d.mouthSetupFor(true, kSetupImages), MouthSetup());
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip + 1), MouthSetup());

    d.sceneModified = false;
    // No image group has id 42, so the setup is dropped and the scene does not count as changed.
    d.setMouthSetupFor(true, 42, rolesSetup());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, ASegmentsImageGroupIdDecidesEvenWhenItNamesNoGroup)
{
    d.setMouthSetupFor(false, kSetupClip, rolesSetup());
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(-1, kSetupClip), 5), rolesSetup());
    // Id 42 names no image group, yet the clip's setup is not used as a fallback; only -1 above
    // lets the clip decide.
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(42, kSetupClip), 5), MouthSetup());
    EXPECT_EQ(d.mouthSetupForSegment(figureShowing(-1, kSetupClip), 6), MouthSetup());
}

TEST_F(MouthSetupsFixture, HoldReadsClampedAndIsStoredClamped)
{
    d.selectedFigures = {1};
    // Without a binding the hold reads as 1.
    EXPECT_EQ(d.mouthHold(), 1);
    MotionBinding binding;
    binding.figure = 1;
    binding.mouthHold = 7;
    d.motionBindings[1] = binding;
    // The 7 was written straight into the binding, past the setter, so it is the getter that
    // limits it to 3.
    EXPECT_EQ(d.mouthHold(), 3);
    d.setMouthHold(0);
    EXPECT_EQ(d.motionBindings[1].mouthHold, 1);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, TrackingNeedsABindingButHoldMakesOne)
{
    d.selectedFigures = {1};
    d.setMouthTracksLips(true);
    EXPECT_EQ(d.motionBindings.count(1), 0u);
    EXPECT_FALSE(d.sceneModified);
    // Unlike the tracking switch, the hold creates the missing binding and fills in its figure id,
    // after which the same tracking call takes effect.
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
    // An invalid colour stands for "not set"; storing replaces it with the style's default, here
    // 246, 242, 220. The thickness of 100 is cut to 40, and a mood of 0.5 passes unchanged.
    look.teeth = QColor();
    look.thickness = 100.0;
    look.mood = 0.5;
    d.setGeneratedMouthLook(GeneratedMouthGrimfang, look);
    ASSERT_TRUE(d.sceneModified);
    const GeneratedMouthLook stored = d.generatedMouthLook(GeneratedMouthGrimfang);
    EXPECT_EQ(stored.teeth, QColor(246, 242, 220));
    EXPECT_DOUBLE_EQ(stored.thickness, 40.0);
    EXPECT_DOUBLE_EQ(stored.mood, 0.5);
    EXPECT_EQ(d.motionBindings[1].mouthLipStyle, int(GeneratedMouthGrimfang));

    d.sceneModified = false;
    // The look passed still has no teeth colour and a thickness of 100. It counts as unchanged
    // because it matches the stored look once defaults and limits are applied.
    d.setGeneratedMouthLook(GeneratedMouthGrimfang, look);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(MouthSetupsFixture, TheLipSyncTargetNeedsASelection)
{
    MotionBinding binding;
    binding.figure = 1;
    binding.mouth = 5;
    d.motionBindings[1] = binding;
    // The -7 shows whether a failed call writes to its outputs; it must leave the figure alone.
    int figure = -7;
    int segment = -7;
    EXPECT_FALSE(d.lipSyncMouthTarget(&figure, &segment));
    EXPECT_EQ(figure, -7);

    d.selectedFigures = {1};
    ASSERT_TRUE(d.lipSyncMouthTarget(&figure, &segment));
    EXPECT_EQ(figure, 1);
    EXPECT_EQ(segment, 5);

    // The pair is figure, then segment. A selected segment wins over the selected figure 1, and
    // either caller may pass null for the segment it does not need.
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
    // Empties the Director, so the values checked below have to come from the file.
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    // The hold and the look are read for the selected figure, so figure 1 is selected again after
    // reopening.
    d.selectedFigures = {1};
    EXPECT_EQ(d.mouthSetupFor(false, kSetupClip), rolesSetup());
    EXPECT_EQ(d.mouthHold(), 3);
    EXPECT_EQ(d.generatedMouthLook(GeneratedMouthPixel).fill, QColor(1, 2, 3));
}

// While a take records figure 2, the Mouth window's target is figure 2's mouth even though
// figure 1 is selected; with no take running it is the selected figure's.
TEST_F(MouthSetupsFixture, TheMouthTargetIsTheRecordedFiguresWhileATakeRuns)
{
    // One figure shows an image group and the other a clip, so the kind of target also tells which
    // figure was chosen.
    Figure selected = figureShowing(kSetupImages, -1);
    Figure recorded = figureShowing(-1, kSetupClip);
    recorded.id = 2;
    d.layers[0].frames[0].figures = {selected, recorded};
    d.imageGroups[0].ImageIds = {1, 2, 3};
    for (int id : {1, 2}) {
        MotionBinding binding;
        binding.figure = id;
        binding.mouth = 5;
        d.motionBindings[id] = binding;
    }
    d.selectedFigures = {1};
    CaddyTarget target = d.mouthCaddyTarget();
    ASSERT_TRUE(target.valid);
    EXPECT_EQ(target.figureId, 1);
    EXPECT_TRUE(target.isImageGroup);
    EXPECT_EQ(target.count, 3);

    d.motion.recording = true;
    d.motion.recordFigure = 2;
    target = d.mouthCaddyTarget();
    ASSERT_TRUE(target.valid);
    EXPECT_EQ(target.figureId, 2);
    EXPECT_FALSE(target.isImageGroup);
    EXPECT_EQ(target.targetId, kSetupClip);
    // The fixture's constructor does not touch d.motion, so the flag is put back here.
    d.motion.recording = false;
}

// With Follow on, turning lip tracking on forgets the learned lip baselines, and each mouth
// setting recomputes the live drive at once instead of waiting for the next camera sample.
TEST_F(MouthSetupsFixture, MouthSettingsRelearnTheLipsAndRedriveWhileFollowing)
{
    d.layers[0].frames[0].figures = {figureShowing(kSetupImages, -1)};
    MotionBinding binding;
    binding.figure = 1;
    binding.mouth = 5;
    d.motionBindings[1] = binding;
    d.selectedFigures = {1};
    d.motion.following = true;
    d.motion.filter.mouthOpenBaseline = 4.0;
    d.motion.filter.mouthOpenBaselineSeen = true;
    d.motion.filter.lipsSeen = true;

    // Marks the drive as tracked by hand. Recomputing it with no lips or face seen clears the
    // mark, so a false after a setter shows that the setter recomputed the drive itself. Each
    // check needs a new mark, because the one before has cleared it.
    const auto staleDrive = [&] {
        d.motion.drive.tracked = true;
        d.motion.drive.active = true;
    };
    staleDrive();
    d.setMouthTracksLips(true);
    EXPECT_FALSE(d.motion.filter.mouthOpenBaselineSeen) << "the baselines are not learned again";
    EXPECT_FALSE(d.motion.filter.lipsSeen);
    EXPECT_FALSE(d.motion.drive.tracked) << "the drive waited for the next sample";

    staleDrive();
    d.setMouthLipStyle(GeneratedMouthStyle(3));
    EXPECT_FALSE(d.motion.drive.tracked);
    staleDrive();
    GeneratedMouthLook look = d.generatedMouthLook(GeneratedMouthStyle(3));
    // Two more units of thickness make the look differ from the one in force.
    look.thickness += 2.0;
    d.setGeneratedMouthLook(GeneratedMouthStyle(3), look);
    EXPECT_FALSE(d.motion.drive.tracked);

    // Without Follow nothing is driven.
    d.motion.following = false;
    staleDrive();
    d.setMouthTracksLips(false);
    // The mark is still there, so the setter left the drive alone.
    EXPECT_TRUE(d.motion.drive.tracked);
    d.motion.following = false;
}

} // namespace
