// The options bar's mode switches and commands: connected drawing, drag and selection modes, the
// anchor commands, attach, join and the root commands.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "seams/memory_settings_access.h"
#include "seams/recording_user_messages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Tool numbers the tests write to currentTool. The commands are gated on them: the anchor commands
// act under 1 and are refused under 0, while changing the root is the reverse.
constexpr int kModeMoveTool = 0;
constexpr int kModeEditTool = 1;

// Builds a straight span as a cubic, with the control points at one and two thirds of the way.
// From (30,0) to (60,0) they land on (40,0) and (50,0), so each handle lies apart from its anchor
// and a retracted handle shows up as a moved point.
ThickCubic modeLineSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 1.0;
    return c;
}

// Every test starts from one layer with an empty key at frame 0, which is also the active layer,
// the playhead and the selected frame. The tests then fill that key and pick their own selection
// and tool.
struct ToolModeCommands : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    // Refers into rig, so rig has to stay declared above it: members are initialised in
    // declaration order.
    MemorySettingsAccess& store = rig.mainWindow.store;

    ToolModeCommands()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.layers[0].frames[0] = Frame();
        d.selectedFrames = {0};
        // Starting from an empty store means that a setting found later was written by the test
        // itself.
        store.clear();
    }
    // Looked up again at each call, so a test can read the key after an undo or redo without
    // holding on to an old reference.
    Frame& key() { return d.layers[0].frames[0]; }

    // Figure 7: one ink segment holding an open stroke through (0,0), (30,0), (60,0).
    void putInkFigure()
    {
        Figure f;
        f.id = 7;
        f.thickness = 4.0;
        Segment ink;
        ink.id = 1;
        DrawingStroke stroke;
        // The two cubics meet at (30,0), which is p3 of cubic 0 and p0 of cubic 1. The handles on
        // either side of it are (20,0) and (40,0).
        stroke.curves = {modeLineSpan({0, 0}, {30, 0}), modeLineSpan({30, 0}, {60, 0})};
        ink.drawingStrokes.push_back(stroke);
        f.segments.push_back(ink);
        key().figures = {f};
        d.selectedFigures = {7};
    }
    // Points the edit target at a part of the stroke from putInkFigure, whose segment 1 and stroke
    // 0 are fixed here. As the tests use it, kind 0 is the anchor that starts the cubic, 1 its
    // out-handle, 3 the end anchor and 4 the curve itself. Beginning with a fresh target drops
    // whatever an earlier call left.
    void target(int cubic, int kind)
    {
        d.drawingStrokeEditTarget = DrawingStrokeEditTarget();
        d.drawingStrokeEditTarget.segmentId = 1;
        d.drawingStrokeEditTarget.strokeIndex = 0;
        d.drawingStrokeEditTarget.cubicIndex = cubic;
        d.drawingStrokeEditTarget.kind = kind;
    }
    // Needs putInkFigure first, as the lookup of figure 7 is not checked. The result refers to the
    // live scene, so copy it before a command if the old points are to be compared.
    const std::vector<ThickCubic>& curves()
    {
        return std::as_const(key().findFigure(7)->segments)[0].drawingStrokes[0].curves;
    }

    // Figure 1 (two segments) with figure 2 hanging from its segment 1.
    void putAttachedPair()
    {
        Figure parent;
        parent.id = 1;
        Segment a;
        a.id = 1;
        a.location = QPointF(0, 40);
        parent.addSegment(a);
        Figure child;
        child.id = 2;
        Segment b;
        b.id = 1;
        b.location = QPointF(0, 20);
        child.addSegment(b);
        // The link is stored on the child alone, so a detach shows as attachedFigure going back to
        // -1 on figure 2.
        child.attachedFigure = 1;
        child.attachedSegment = 1;
        key().figures = {parent, child};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
    }
};

TEST_F(ToolModeCommands, DrawConnectedTwiceArmsAndEnds)
{
    QSignalSpy announced(&d, &Director::multiStrokeBuildSessionChanged);
    d.topBarDrawTogetherClicked();
    EXPECT_TRUE(d.drawTogether);
    EXPECT_TRUE(d.multiStrokeSessionRunning());
    d.topBarDrawTogetherClicked();
    EXPECT_FALSE(d.drawTogether);
    EXPECT_FALSE(d.multiStrokeSessionRunning());
    // One signal for arming and one for ending.
    EXPECT_EQ(announced.count(), 2);
    // A running build (a target figure) ends too.
    d.multiStrokeFigureId = 4;
    // drawTogether is already false here, so the target figure alone makes this click end the
    // build instead of arming a new one.
    d.topBarDrawTogetherClicked();
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    EXPECT_FALSE(d.drawTogether);
}

TEST_F(ToolModeCommands, DragAndSelectionModes)
{
    using Modes = std::array<bool, 3>;
    // An index from 1 to 3 sets only the flag at index - 1; 0 and the unknown 9 leave none set.
    // The rows run on one another's state, so row 2 also proves that the flag of row 1 is cleared.
    const struct
    {
        int index;
        Modes flags;
    } cases[] = {{1, {true, false, false}},
                 {2, {false, true, false}},
                 {3, {false, false, true}},
                 {0, {false, false, false}},
                 {9, {false, false, false}}};
    for (const auto& c : cases) {
        d.topBarMoveDragModeChanged(c.index);
        EXPECT_EQ(d.moveDragModes, c.flags) << c.index;
    }
    // "Solo Rotate" then "Move" clears the flag.
    d.topBarMoveDragModeChanged(2);
    d.topBarMoveDragModeChanged(0);
    EXPECT_FALSE(d.moveDragModes[1]);

    d.topBarEditSelectionModeChanged(2);
    EXPECT_EQ(d.editSelectionMode, 2);
    // 3 and -1 are out of range and ignored, so the mode stays at 2.
    d.topBarEditSelectionModeChanged(3);
    d.topBarEditSelectionModeChanged(-1);
    EXPECT_EQ(d.editSelectionMode, 2);
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("tools/edit/selectionmode")));
}

TEST_F(ToolModeCommands, AnAnchorCommandIsOneUndoableStepOnAnAnchorOrHandle)
{
    putInkFigure();
    d.currentTool = kModeEditTool;
    // The out-handle of the middle anchor: making it sharp moves the target to the anchor.
    target(1, 1);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t steps = undo.undos().size();
    const int syncs = store.syncCount();
    d.topBarEditAnchorCommand(0); // make sharp: the handles retract onto the anchor
    EXPECT_EQ(undo.undos().size(), steps + 1);
    // The handle was at (40,0) and now coincides with p0 of cubic 1.
    EXPECT_EQ(curves()[1].cp1, QPointF(30, 0));
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, 0);
    EXPECT_EQ(d.drawingStrokeEditTarget.cubicIndex, 1);
    EXPECT_EQ(store.syncCount(), syncs); // nothing written
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(ToolModeCommands, AnAnchorCommandThatCannotApplyDoesNothing)
{
    putInkFigure();
    const std::size_t steps = undo.undos().size();
    // A copy, not a reference, since curves() would otherwise follow the scene being checked.
    const std::vector<ThickCubic> original = curves();

    // A curve target.
    d.currentTool = kModeEditTool;
    target(0, 4);
    d.topBarEditAnchorCommand(1);
    // The move tool, even with a point selected.
    d.currentTool = kModeMoveTool;
    // This target is a valid anchor, so the tool is the only reason for the refusal.
    target(1, 0);
    d.topBarEditAnchorCommand(0);
    // A command number that is none.
    d.currentTool = kModeEditTool;
    // Tool and target are both valid by now, which leaves the command number as the only cause.
    d.topBarEditAnchorCommand(3);
    EXPECT_EQ(curves().size(), original.size());
    EXPECT_EQ(curves()[1].cp1, original[1].cp1);
    EXPECT_EQ(undo.undos().size(), steps);

    // "Make smooth" on the end anchor reports no change: no step, nothing left pending.
    target(1, 3);
    // Here the tool, target and command are all accepted, and the command itself finds nothing to
    // change. The step begun for it must be dropped, not left open for the next edit to fall into.
    d.topBarEditAnchorCommand(1);
    EXPECT_EQ(undo.undos().size(), steps);
    EXPECT_FALSE(undo.isPending());
}

TEST_F(ToolModeCommands, AttachOnASegmentCarryingAFigureDetachesItAsOneStep)
{
    putAttachedPair();
    // Armed beforehand to show that the detach also switches join mode off.
    d.joinFiguresMode = true;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t steps = undo.undos().size();
    const int syncs = store.syncCount();
    // Although the button reports true, attach mode ends up off, because the selected segment 1
    // carries figure 2 and the click is spent on detaching it.
    d.topBarAttachFigureModeChanged(true);
    EXPECT_EQ(key().findFigure(2)->attachedFigure, -1);
    EXPECT_FALSE(d.attachFigureMode);
    EXPECT_FALSE(d.joinFiguresMode);
    EXPECT_EQ(undo.undos().size(), steps + 1);
    EXPECT_EQ(store.syncCount(), syncs);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(key().findFigure(2)->attachedFigure, 1);
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));

    // Nothing hangs from the segment now: the button arms the two-click attach.
    d.topBarAttachFigureModeChanged(true);
    EXPECT_TRUE(d.attachFigureMode);
    // Stands for the first of the two clicks; switching the mode off must forget it.
    d.attachSourceFigureId = 1;
    d.topBarAttachFigureModeChanged(false);
    EXPECT_FALSE(d.attachFigureMode);
    EXPECT_EQ(d.attachSourceFigureId, -1);
}

TEST_F(ToolModeCommands, JoinAndAttachExcludeEachOther)
{
    d.attachFigureMode = true;
    d.attachSourceFigureId = 3;
    d.topBarJoinFiguresModeChanged(true);
    EXPECT_TRUE(d.joinFiguresMode);
    EXPECT_FALSE(d.attachFigureMode);
    EXPECT_EQ(d.attachSourceFigureId, -1);
    d.joinSourceFigureId = 5;
    d.topBarJoinFiguresModeChanged(false);
    EXPECT_FALSE(d.joinFiguresMode);
    EXPECT_EQ(d.joinSourceFigureId, -1);
}

TEST_F(ToolModeCommands, TheTemporaryRootSetsAndClearsWithoutAStep)
{
    putAttachedPair();
    Segment second;
    second.id = 2;
    second.parent = 1;
    second.location = QPointF(0, 80);
    key().figures[0].addSegment(second);
    d.selectedSegment = 2;
    // Cleared after the setup, so the later check speaks for the two toggles only.
    d.sceneModified = false;
    const std::size_t steps = undo.undos().size();
    // The same call with the same selection sets the root to 2, then clears it to -1.
    d.toggleTempRoot();
    EXPECT_EQ(key().findFigure(1)->tempRootSegment, 2);
    d.toggleTempRoot();
    EXPECT_EQ(key().findFigure(1)->tempRootSegment, -1);
    EXPECT_EQ(undo.undos().size(), steps);
    EXPECT_FALSE(d.sceneModified);
    // A figure hanging from another gets no temporary root.
    d.selectedFigures = {2};
    d.selectedSegment = 1;
    d.toggleTempRoot();
    EXPECT_EQ(key().findFigure(2)->tempRootSegment, -1);
}

TEST_F(ToolModeCommands, ChangeRootAsksAndMakesOneStep)
{
    RecordingUserMessages messages;
    UserMessages* previous = installUserMessages(&messages);
    Figure f;
    f.id = 1;
    Segment a;
    a.id = 1;
    a.location = QPointF(0, 40);
    f.addSegment(a);
    Segment b;
    b.id = 2;
    b.parent = 1;
    b.location = QPointF(0, 80);
    f.addSegment(b);
    key().figures = {f};
    d.selectedFigures = {1};
    d.selectedSegment = 2;

    // Not with the edit tool; with the move tool a Cancel changes nothing.
    d.currentTool = kModeEditTool;
    const std::size_t steps = undo.undos().size();
    d.changeFigureRoot();
    // No answer was queued, so a zero count shows that no question was put.
    EXPECT_EQ(messages.unanswered, 0);
    d.currentTool = kModeMoveTool;
    messages.yesNoAnswers = {false};
    d.changeFigureRoot();
    EXPECT_EQ(undo.undos().size(), steps);
    // Segment 2 still sits at index 1, behind segment 1, as it was added.
    EXPECT_EQ(key().findFigure(1)->getSegmentPosition(2), 1);

    messages.yesNoAnswers = {true};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.changeFigureRoot();
    EXPECT_EQ(undo.undos().size(), steps + 1);
    // The figure stays selected after the change, but the segment selection is dropped.
    EXPECT_EQ(d.selectedSegment, -1);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    // messages is a local object, so the earlier handler has to be put back before it goes out of
    // scope. The EXPECT checks do not return early, so a failed one still gets here.
    installUserMessages(previous);
}

TEST_F(ToolModeCommands, SplitFigureOnlyWithTheFigureTools)
{
    Figure f;
    f.id = 1;
    Segment a;
    a.id = 1;
    a.location = QPointF(0, 40);
    f.addSegment(a);
    Segment b;
    b.id = 2;
    b.parent = 1;
    b.location = QPointF(0, 80);
    f.addSegment(b);
    key().figures = {f};
    d.selectedFigures = {1};
    d.selectedSegment = 2;
    // Neither the move nor the edit tool, so the split is refused and the figure stays whole.
    d.currentTool = 4;
    d.ripOffSelectedSegment();
    EXPECT_EQ(key().figures.size(), 1u);
    d.currentTool = kModeMoveTool;
    const std::size_t steps = undo.undos().size();
    // Segment 2 hangs from segment 1; splitting it off turns one figure into two within a single
    // step.
    d.ripOffSelectedSegment();
    EXPECT_EQ(key().figures.size(), 2u);
    EXPECT_EQ(undo.undos().size(), steps + 1);
}

} // namespace
