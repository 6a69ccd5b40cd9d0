// The figure physics settings: every setter writes its field into the target figures of every
// selected keyframe as one undo step, a slider drag from its first step to its release; switches
// and typed values make a step each. The values survive a save and an open.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_snapshot.h"

#include <gtest/gtest.h>

namespace {

// Builds a figure of two segments, 2 being the child of 1. One Segment variable serves for both:
// push_back copies it, so the later changes leave the first copy alone, and segment 2 keeps the
// location (0, 40).
Figure figureWithId(int id)
{
    Figure f;
    f.id = id;
    Segment s;
    s.id = 1;
    s.location = QPointF(0, 40);
    f.segments.push_back(s);
    s.id = 2;
    s.parent = 1;
    f.segments.push_back(s);
    return f;
}

class DirectorPhysicsSettings : public ::testing::Test
{
protected:
    // Keys 0, 5 and 10 of one layer: figures 1 and 2 on the first two, figure 1 alone on the
    // last. Both figures and all three keys are selected.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        for (int key : {0, 5, 10}) {
            Frame frame;
            frame.figures.push_back(figureWithId(1));
            // Key 10 lacks figure 2, so each setter called with the full selection also meets a
            // selected key where one of its targets is missing.
            if (key != 10)
                frame.figures.push_back(figureWithId(2));
            d.layers[0].frames[key] = frame;
        }
        d.currentFrame = 0;
        d.selectedFigures = {1, 2};
        d.selectedFrames = {0, 5, 10};
        // The flag and the recorded viewer calls are cleared last, so the tests count only what
        // their own setter calls cause.
        d.sceneModified = false;
        rig.viewer.calls.clear();
    }

    // The field of every copy of a figure, in key order.
    template <typename T> std::vector<T> values(T Figure::*field, int id) const
    {
        // Keys without the figure are skipped, so the length is the number of copies: three for
        // figure 1, two for figure 2. Comparing with a vector of that size checks the count and
        // the values at once.
        std::vector<T> out;
        for (const auto& [key, frame] : d.layers[0].frames)
            if (const Figure* f = frame.findFigure(id))
                out.push_back(f->*field);
        return out;
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
};

TEST_F(DirectorPhysicsSettings, ASwitchChangesEveryCopyOnEverySelectedKeyAsOneStep)
{
    // Taken before the change, to be matched after the undo. The snapshot taken after the change
    // is matched after the redo, so a step that restores the field but disturbs something else in
    // the snapshot also fails.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.physicsEnabledChanged(true);
    EXPECT_EQ(values(&Figure::physicsEnabled, 1), std::vector<bool>(3, true));
    EXPECT_EQ(values(&Figure::physicsEnabled, 2), std::vector<bool>(2, true));
    // Five copies change, three of figure 1 and two of figure 2, but they share one step that
    // lists each key once.
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().changedFrameIndices, (std::vector<int>{0, 5, 10}));
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_GE(rig.viewer.count("repaint"), 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(values(&Figure::physicsEnabled, 1), std::vector<bool>(3, false));
    EXPECT_EQ(values(&Figure::physicsEnabled, 2), std::vector<bool>(2, false));
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(DirectorPhysicsSettings, SelectedSegmentsTargetTheirFiguresOnceEach)
{
    d.selectedFigures.clear();
    // Each pair is a figure id and a segment id. Figure 1 appears twice and must still be a target
    // only once; the figure selection is emptied so that the ids can come only from the segments.
    d.selectedSegments = {{1, 1}, {1, 2}, {2, 1}};
    EXPECT_EQ(d.physicsTargetFigureIds(), (std::vector<int>{1, 2}));
    d.physicsPinnedChanged(true);
    EXPECT_EQ(values(&Figure::physicsPinned, 1), std::vector<bool>(3, true));
    EXPECT_EQ(values(&Figure::physicsPinned, 2), std::vector<bool>(2, true));

    // With nothing selected there is no target: nothing changes, nothing is recorded.
    d.selectedSegments.clear();
    // The pin change above raised the flag and asked for a repaint, so both are reset before the
    // calls that must do nothing. The single undo step expected below is the one from that earlier
    // change.
    d.sceneModified = false;
    rig.viewer.calls.clear();
    d.physicsPinnedChanged(false);
    d.physicsFrictionChanged(0.9, false);
    EXPECT_EQ(values(&Figure::physicsPinned, 1), std::vector<bool>(3, true));
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(rig.viewer.count("repaint"), 0);
}

TEST_F(DirectorPhysicsSettings, AWeightDragIsOneStepFromItsFirstValueToItsRelease)
{
    // The second argument is true while the slider moves and false on release. The release repeats
    // the 3.0 already written, so it has to close the step even though no value changes.
    for (double step : {1.4, 2.1, 2.8, 3.0})
        d.physicsDensityChanged(step, true);
    d.physicsDensityChanged(3.0, false);
    EXPECT_EQ(values(&Figure::physicsDensity, 1), std::vector<double>(3, 3.0));
    EXPECT_EQ(values(&Figure::physicsDensity, 2), std::vector<double>(2, 3.0));
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);

    // Goes back to 1.0, the value before the drag, and not to 2.8, the last different value within
    // it.
    undo.undoIt();
    EXPECT_EQ(values(&Figure::physicsDensity, 1), std::vector<double>(3, 1.0));
    EXPECT_EQ(values(&Figure::physicsDensity, 2), std::vector<double>(2, 1.0));
    undo.redo();
    EXPECT_EQ(values(&Figure::physicsDensity, 1), std::vector<double>(3, 3.0));
    EXPECT_EQ(values(&Figure::physicsDensity, 2), std::vector<double>(2, 3.0));
}

TEST_F(DirectorPhysicsSettings, ADragWithoutItsReleaseWritesButRefreshesNothing)
{
    // Live physics is on, so a dirty count that stays at 0 during the drag shows that the re-arm
    // is held back, not that the live preview is off.
    d.livePhysicsEnabled = true;
    d.physicsGravityScaleChanged(0.5, true);
    d.physicsGravityScaleChanged(-2.0, true);
    EXPECT_EQ(values(&Figure::physicsGravityScale, 1), std::vector<double>(3, -2.0));
    // The step is open but not yet on the undo list: the values are already in the figures, while
    // the modified flag, the repaint and the re-arm wait for the release.
    EXPECT_TRUE(undo.isPending());
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(rig.viewer.count("repaint"), 0);
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 0) << "the live preview is not re-armed yet";
    // The release closes it.
    d.physicsGravityScaleChanged(-2.0, false);
    EXPECT_FALSE(undo.isPending());
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_GT(d.runtimePhysics.dirtyCount, 0);
}

TEST_F(DirectorPhysicsSettings, EveryTypedFrictionIsAStepOfItsOwn)
{
    d.livePhysicsEnabled = true;
    int rearmed = 0;
    for (double typed : {0.5, 0.55, 0.6}) {
        // The flag and the preview's validity are set back on each turn, so every typed value has
        // to change them again. The dirty count is not reset, so it is compared with the count the
        // previous value left.
        d.sceneModified = false;
        d.physicsPreview.valid = true;
        d.physicsFrictionChanged(typed, false);
        EXPECT_TRUE(d.sceneModified);
        EXPECT_FALSE(d.physicsPreview.valid);
        EXPECT_GT(d.runtimePhysics.dirtyCount, rearmed);
        rearmed = d.runtimePhysics.dirtyCount;
    }
    EXPECT_EQ(undo.undos().size(), 3u);
    // One undo leads from 0.6 to 0.55. Had the three values been joined into one step, it would
    // lead back to the friction before 0.5.
    undo.undoIt();
    EXPECT_EQ(values(&Figure::physicsFriction, 1), std::vector<double>(3, 0.55));
}

TEST_F(DirectorPhysicsSettings, RagdollIsClampedAndBodyTypeStoredAsGiven)
{
    // Each pair holds the value given and the value stored: 1.5 is cut to 1.0, -0.2 is raised to
    // 0.0, and 0.37 lies in range and stays.
    const std::pair<double, double> ragdoll[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.37, 0.37}};
    for (const auto& [given, stored] : ragdoll) {
        d.physicsRagdollAmountChanged(given, false);
        EXPECT_EQ(values(&Figure::physicsRagdollAmount, 1), std::vector<double>(3, stored))
            << given;
    }
    // No clamping here: 7 reaches every copy of both figures unchanged.
    d.physicsBodyTypeChanged(7);
    EXPECT_EQ(values(&Figure::physicsBodyType, 1), std::vector<int>(3, 7));
    EXPECT_EQ(values(&Figure::physicsBodyType, 2), std::vector<int>(2, 7));
}

TEST_F(DirectorPhysicsSettings, LockRotationWithoutASelectedKeyStillRefreshes)
{
    // The figures stay selected and only the keys are missing. No copy is written and no step is
    // left, open or closed, yet the scene is marked and repainted, unlike the case without a
    // target figure, where nothing happens at all.
    d.selectedFrames.clear();
    d.physicsLockRotationChanged(true);
    EXPECT_EQ(values(&Figure::physicsLockedRotation, 1), std::vector<bool>(3, false));
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_GE(rig.viewer.count("repaint"), 1);
}

TEST_F(DirectorPhysicsSettings, TheSavedFileReadsBackEveryValue)
{
    d.setMainWindow(&rig.mainWindow);
    // Only figure 1 is a target, which leaves figure 2 as the control that the end of the test
    // looks at.
    d.selectedFigures = {1};
    d.physicsEnabledChanged(true);
    d.physicsBodyTypeChanged(2);
    d.physicsLockRotationChanged(true);
    d.physicsPinnedChanged(true);
    d.physicsAllowSleepChanged(true);
    // These setters share one signature, so a single loop can call them through member pointers.
    // The values all differ, so two fields swapped on saving or reading would be noticed.
    const std::pair<void (Director::*)(double, bool), double> sliders[] = {
        {&Director::physicsRagdollAmountChanged, 0.37},
        {&Director::physicsDensityChanged, 2.5},
        {&Director::physicsColliderPaddingChanged, -12.0},
        {&Director::physicsFrictionChanged, 0.8},
        {&Director::physicsRestitutionChanged, 0.65},
        {&Director::physicsLinearDampingChanged, 1.25},
        {&Director::physicsAngularDampingChanged, 3.5},
        {&Director::physicsGravityScaleChanged, -1.5},
        {&Director::physicsMotorSpeedChanged, 270.0},
        {&Director::physicsMotorTorqueChanged, 640.0},
        {&Director::physicsLinearVelocityXChanged, -1200.0},
        {&Director::physicsLinearVelocityYChanged, 350.0},
        {&Director::physicsAngularVelocityChanged, -90.0},
    };
    for (const auto& [setter, value] : sliders)
        (d.*setter)(value, false);
    const QString path = vktest::testTempDir() + QStringLiteral("/physics.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));

    // The open project's own path is not opened again: a copy is.
    const QString copy = vktest::testTempDir() + QStringLiteral("/physics-copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    // Empties the layer in memory, so the values checked below cannot be the ones the setters left
    // there.
    d.layers[0].frames.clear();
    // The answer is queued before the open, ready for a question about unsaved changes.
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    ASSERT_TRUE(d.openProject(copy));
    ASSERT_FALSE(d.layers.empty());
    for (const auto& [key, frame] : d.layers[0].frames) {
        SCOPED_TRACE(key);
        const Figure* f = frame.findFigure(1);
        // An assertion that ends the test, since the checks after it read through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->physicsEnabled);
        EXPECT_EQ(f->physicsBodyType, 2);
        EXPECT_TRUE(f->physicsLockedRotation);
        EXPECT_TRUE(f->physicsPinned);
        EXPECT_TRUE(f->physicsAllowSleep);
        EXPECT_DOUBLE_EQ(f->physicsRagdollAmount, 0.37);
        EXPECT_DOUBLE_EQ(f->physicsDensity, 2.5);
        EXPECT_DOUBLE_EQ(f->physicsColliderPadding, -12.0);
        EXPECT_DOUBLE_EQ(f->physicsFriction, 0.8);
        EXPECT_DOUBLE_EQ(f->physicsRestitution, 0.65);
        EXPECT_DOUBLE_EQ(f->physicsLinearDamping, 1.25);
        EXPECT_DOUBLE_EQ(f->physicsAngularDamping, 3.5);
        EXPECT_DOUBLE_EQ(f->physicsGravityScale, -1.5);
        EXPECT_DOUBLE_EQ(f->physicsMotorSpeed, 270.0);
        EXPECT_DOUBLE_EQ(f->physicsMotorTorque, 640.0);
        // The X and Y setters each write one half of the same point, so this also shows that the
        // second call kept what the first one wrote.
        EXPECT_EQ(f->physicsLinearVelocity, QPointF(-1200.0, 350.0));
        EXPECT_DOUBLE_EQ(f->physicsAngularVelocity, -90.0);
        // The figure left out keeps its defaults.
        if (const Figure* other = frame.findFigure(2)) {
            // Reached for keys 0 and 5 only, as figure 2 is not on key 10.
            EXPECT_FALSE(other->physicsEnabled);
            EXPECT_DOUBLE_EQ(other->physicsDensity, 1.0);
        }
    }
}

} // namespace
