/*
 * Exercises the Director setters that change how segments bend, swing, flip, end and blend, plus
 * the look-target toggle of clips. The fixture builds one layer with two selected keyframes; a
 * test narrows or widens the target through selectedSegment and selectedFigures, calls a setter
 * and reads the segments back. Scene snapshots show whether anything changed and whether undo and
 * redo restore it. Director and Undo are reached through instance(), so step counts are compared
 * with a count taken just before the call, not with a fixed number.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/character.h"
#include "model/group.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Figure `id` with a line (1), a circle (2) and a clip segment (3) showing clip 40.
Figure behaviourFigure(int id)
{
    Figure figure;
    figure.id = id;
    for (int s = 1; s <= 3; ++s) {
        Segment segment;
        segment.id = s;
        segment.type = s == 2 ? 1 : 0;
        segment.location = QPointF(20.0, 0.0);
        segment.length = 20.0;
        // -1 stands for no clip. The 40 is only a reference here: SetUp adds no group with that
        // id, and the look-target tests push their own.
        segment.segGroupId = s == 3 ? 40 : -1;
        figure.segments.push_back(segment);
    }
    return figure;
}

// Keyframes 0 and 6, both selected, holding figures 1 and 2; figure 1 selected, no segment.
class BehaviourSetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        for (int key : {0, 6})
            d.layers[0].frames[key] = vktest::frameOf({behaviourFigure(1), behaviourFigure(2)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        // Both keys are selected although the current frame is 0, which lets the tests see one
        // call write to key 6 as well.
        d.selectedFrames = {0, 6};
        d.selectedFigures = {1};
        d.selectedSegment = -1;
    }

    // Looks the segment up by ids on each call and returns a reference into the live scene, so a
    // test can also preset values without recording a step. at() throws on a missing key or
    // position.
    Segment& segment(int key, int figureId, int segmentId)
    {
        Figure& f = *d.layers[0].frames.at(key).findFigureMutable(figureId);
        return f.segments.at(static_cast<std::size_t>(f.getSegmentPosition(segmentId)));
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    // Declared before d, so the rig is built before Director::instance() is called.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(BehaviourSetters, AFigureWithoutASelectedSegmentFollowsEachSettersRule)
{
    const DirectorSnapshot untouched = takeDirectorSceneSnapshot();
    // With selectedSegment at -1 these eight setters have no target and must leave the scene equal
    // to the snapshot.
    d.setSegmentBendy(true);
    d.setSegmentRubberBend(7.0, false);
    d.setFlippedHImage(true);
    d.setFlippedVImage(true);
    d.setBlendGroupFrames(true);
    d.setSegmentDynamicsWeight(1.0, false);
    d.setSegmentDynamicsTension(1.0, false);
    d.setSegmentDynamicsDamping(1.0, false);
    EXPECT_TRUE(sameDirectorState(untouched, takeDirectorSceneSnapshot()));

    // The rubber and dynamics switches instead fall back to the figure's first segment, on both
    // selected keys.
    d.setSegmentRubber(true);
    d.setSegmentDynamics(true);
    for (int key : {0, 6}) {
        EXPECT_TRUE(segment(key, 1, 1).rubber) << "the first segment";
        EXPECT_TRUE(segment(key, 1, 1).dynamics);
        EXPECT_FALSE(segment(key, 1, 2).rubber);
        EXPECT_FALSE(segment(key, 2, 1).dynamics) << "only the primary figure";
    }
}

TEST_F(BehaviourSetters, CapStyleCommandCoversEverySegmentOfEverySelectedFigureAsOneStep)
{
    d.selectedFigures = {1, 2};
    const std::size_t count = undoCount();
    // Two keys, two figures and three segments each make twelve writes, yet the undo count may
    // grow by one only.
    d.changeAllCapTypes1();
    for (int key : {0, 6})
        for (int figure : {1, 2})
            for (int s : {1, 2, 3})
                EXPECT_EQ(segment(key, figure, s).capStyle, 1) << key << figure << s;
    EXPECT_EQ(undoCount(), count + 1);
    // Puts 2 on every segment first, so the later 0 on segment 2 stands out against the 2 that
    // segment 1 keeps.
    d.changeAllCapTypes2();
    EXPECT_EQ(segment(6, 2, 3).capStyle, 2);
    d.selectedSegment = 2;
    d.changeAllCapTypes0();
    EXPECT_EQ(segment(0, 1, 2).capStyle, 0);
    EXPECT_EQ(segment(0, 1, 1).capStyle, 2) << "a selected segment narrows the command";
}

TEST_F(BehaviourSetters, BendyOnACircleRecordsAndRefreshesNothing)
{
    // Segment 2 is the circle, the one with type 1, which cannot bend. The viewer log is emptied
    // next so that a refresh caused by the setter would show.
    d.selectedSegment = 2;
    rig.viewer.calls.clear();
    const std::size_t count = undoCount();
    d.setSegmentBendy(true);
    EXPECT_FALSE(segment(0, 1, 2).bendy);
    EXPECT_EQ(undoCount(), count);
    EXPECT_TRUE(rig.viewer.calls.isEmpty());
    EXPECT_FALSE(d.sceneModified);

    d.selectedSegment = 1;
    // A curve other than zero is needed to see that turning bendy on also resets it to 0.
    segment(0, 1, 1).curve = 0.4;
    d.setSegmentBendy(true);
    EXPECT_TRUE(segment(0, 1, 1).bendy);
    EXPECT_DOUBLE_EQ(segment(0, 1, 1).curve, 0.0);
    EXPECT_EQ(undoCount(), count + 1);
    d.setSegmentBendy(true);
    EXPECT_EQ(undoCount(), count + 1) << "already bendy: nothing to record";
}

TEST_F(BehaviourSetters, BlendFramesLeaveClipOnlyKeysAlone)
{
    // Key 6 is selected too, but its clipOnlyChange flag must keep the setter away, so only key 0
    // takes the blend.
    d.layers[0].frames[6].clipOnlyChange = true;
    d.selectedSegment = 3;
    d.setBlendGroupFrames(true);
    EXPECT_TRUE(segment(0, 1, 3).blendGroupFrames);
    EXPECT_FALSE(segment(6, 1, 3).blendGroupFrames);
    d.selectedSegment = 1;
    const std::size_t count = undoCount();
    d.setBlendGroupFrames(true);
    EXPECT_FALSE(segment(0, 1, 1).blendGroupFrames) << "only clip segments blend";
    EXPECT_EQ(undoCount(), count);
}

TEST_F(BehaviourSetters, ADampingDragIsOneStepAndDropsTheDynamicsEveryCall)
{
    d.selectedSegment = 1;
    const std::size_t count = undoCount();
    // Three dragging calls keep one step open and the last call, with dragging false, closes it.
    // That call repeats 3.0, so the step has to close even though the value no longer changes.
    for (const auto& [v, dragging] : {std::pair{1.0, true}, std::pair{2.0, true},
                                      std::pair{3.0, true}, std::pair{3.0, false}}) {
        // Puts an entry back before every call; without it, empty() would still hold from the
        // round before and prove nothing.
        d.liveDynamics.layerEntries[0].lastFrame = 99;
        d.setSegmentDynamicsDamping(v, dragging);
        EXPECT_TRUE(d.liveDynamics.layerEntries.empty()) << "the springs restart after every value";
    }
    EXPECT_EQ(undoCount(), count + 1);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_DOUBLE_EQ(segment(6, 1, 1).dynamicsDamping, 3.0);
    Undo::instance().undoIt();
    // Undo returns to 5.0, the value before the drag, and not to 1.0 or 2.0 from its middle.
    EXPECT_DOUBLE_EQ(segment(6, 1, 1).dynamicsDamping, 5.0);
}

TEST_F(BehaviourSetters, LookTargetToggledTwiceLeavesTheListWithoutAStep)
{
    Group clip;
    clip.id = 40;
    clip.lookTargets = {7, 9};
    d.groups.push_back(clip);
    d.editingClip = true;
    d.editedClipGroupId = 40;
    const std::size_t count = undoCount();
    // A new target goes to the end of the list, behind 7 and 9, and the toggle adds no undo step
    // in either direction.
    d.setClipLookTarget(8, true);
    EXPECT_EQ(d.groups.back().lookTargets, (std::vector<int>{7, 9, 8}));
    d.setClipLookTarget(8, false);
    EXPECT_EQ(d.groups.back().lookTargets, (std::vector<int>{7, 9}));
    EXPECT_EQ(undoCount(), count);
    // editedClipGroupId still holds 40, so this shows that the id alone does not make the clip a
    // target once editing is off.
    d.editingClip = false;
    d.setClipLookTarget(7, false);
    EXPECT_EQ(d.groups.back().lookTargets, (std::vector<int>{7, 9})) << "no clip authored";
}

// The look-target toggle writes to the clip being authored: the clip being edited, else the clip
// of the character part on the stage, else none.
TEST_F(BehaviourSetters, LookTargetsGoToTheClipBeingAuthored)
{
    for (const int id : {40, 41}) {
        Group clip;
        clip.id = id;
        d.groups.push_back(clip);
    }
    Character character;
    character.id = 3;
    CharacterPart part;
    // The character route leads to 41 and the editing route to 40, so each case tells which one
    // was taken. The active character is found by id 3, its part by index 0.
    part.groupId = 41;
    character.parts = {part};
    d.characters = {character};
    d.activeCharacterId = 3;
    d.activeCharacterPart = 0;
    struct Case
    {
        bool editing;
        int editedId;
        bool workspace;
        int authored; // the clip whose list takes the target, -1 none
    } cases[] = {
        {true, 40, true, 40},
        {true, 40, false, 40},
        {false, 40, true, 41},
        // Editing with no clip to edit falls back as if not editing.
        {true, -1, true, 41},
        {true, -1, false, -1},
        {false, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editing << " " << c.editedId << " " << c.workspace);
        // Removes the 8 left by the previous case, which would otherwise be mistaken for a write
        // by this one.
        for (Group& g : d.groups)
            g.lookTargets.clear();
        d.editingClip = c.editing;
        d.editedClipGroupId = c.editedId;
        d.characterWorkspaceActive = c.workspace;
        EXPECT_EQ(d.clipAuthoringGroupId(), c.authored);
        d.setClipLookTarget(8, true);
        // Both lists are checked, so a write to the wrong clip fails too. An authored id of -1
        // matches neither group, and both must stay empty.
        for (const Group& g : d.groups)
            EXPECT_EQ(g.lookTargets, g.id == c.authored ? std::vector<int>{8} : std::vector<int>{})
                << g.id;
    }
    // SetUp does not reset these fields, so the test puts them back to no clip and no character
    // itself.
    d.editingClip = false;
    d.editedClipGroupId = -1;
    d.characterWorkspaceActive = false;
    d.characters.clear();
    d.activeCharacterId = -1;
    d.activeCharacterPart = -1;
}

TEST_F(BehaviourSetters, EachRecordingSetterUndoesAndRedoes)
{
    // Segment 3 is a line that shows a clip, so it accepts both bendy, which a circle refuses, and
    // blending, which needs a clip.
    d.selectedSegment = 3;
    const std::function<void()> setters[] = {
        [this] { d.setSegmentBendy(true); },
        [this] { d.setSegmentRubber(true); },
        [this] { d.setSegmentRubberBend(6.0, false); },
        [this] { d.setSegmentDynamics(true); },
        [this] { d.setSegmentDynamicsWeight(2.0, false); },
        [this] { d.setSegmentDynamicsTension(2.0, false); },
        [this] { d.setFlippedHImage(true); },
        [this] { d.setFlippedVImage(true); },
        [this] { d.setCapStyle(2); },
        [this] { d.setBlendGroupFrames(true); },
    };
    // The scene is not rebuilt between setters: each starts from the redone result of the one
    // before. A setter added here must therefore pass a value that differs from the current one,
    // or it may record nothing.
    for (const auto& setter : setters) {
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        setter();
        // Stops the test when no step was added, since the undo below would then take back an
        // earlier setter's step.
        ASSERT_EQ(undoCount(), count + 1);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        // Without a visible difference the undo and redo comparisons would pass for a setter that
        // did nothing.
        EXPECT_FALSE(sameDirectorState(before, after));
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

} // namespace
