/*
 * Pins which editing operations the delete, ripple delete and add frame dispatchers call, with
 * which arguments and in what order. A recorder stands in for the program behind
 * EditDispatchCalls: it answers the dispatcher's questions from preset fields and logs the
 * operations it is told to run. The tables then compare the whole log with an expected list, so an
 * extra, missing or reordered call fails a case. The last case goes through Director itself, first
 * with the recorder installed and then with the calls that were there before.
 */
#include "director/edit/edit_dispatch.h"

#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Answers the dispatchers from a given state and writes down every operation they reach.
class RecordingEditCalls : public EditDispatchCalls
{
public:
    // Fields a case does not set keep the defaults of State, so a case names just what it is
    // about.
    State given;
    // Scripted answers of the steps that can report having acted. False lets the dispatcher go on
    // to its next step, so with all of them false a case shows the longest path its state allows.
    bool motionPathDeleted = false;
    bool lockedClip = false;
    bool penAnchorRemoved = false;
    bool editAnchorDeleted = false;
    bool strokeDeleted = false;
    // Read through their own accessors rather than through State; the add frame cases set them.
    int playheadFrame = 0;
    int frameCount = 0;
    int selectedFrame = -1;
    QStringList calls;

    // Questions such as this one are not logged, so a dispatcher may ask them in any number and
    // order without changing the expected lists.
    State state() const override { return given; }
    bool tryDeleteMotionPath() override
    {
        // Logged before the answer is given, so a step that was tried and declined still shows up
        // in the list.
        calls << QStringLiteral("tryDeleteMotionPath");
        return motionPathDeleted;
    }
    bool refuseLockedCharacterClipEdit() override
    {
        calls << QStringLiteral("refuseLockedCharacterClipEdit");
        return lockedClip;
    }
    void setPropKeyframeFrame(int frame) override
    {
        calls << QStringLiteral("setPropKeyframeFrame %1").arg(frame);
    }
    void clearCameraFrame(bool checked) override
    {
        // A bool is written as 0 or 1, which is why the expected texts end in digits.
        calls << QStringLiteral("clearCameraFrame %1").arg(checked);
    }
    void setSound(const QString& name) override
    {
        // The quotes keep an empty name visible: clearing the sound reads setSound ''.
        calls << QStringLiteral("setSound '%1'").arg(name);
    }
    void clearBackground() override { calls << QStringLiteral("clearBackground"); }
    void clearFxRowSelection() override { calls << QStringLiteral("clearFxRowSelection"); }
    void clearLayerFxFrame() override { calls << QStringLiteral("clearLayerFxFrame"); }
    void deleteClipOnlyDiamond(int layer, int frame) override
    {
        calls << QStringLiteral("deleteClipOnlyDiamond %1 %2").arg(layer).arg(frame);
    }
    void deleteFxTimelineKeys() override { calls << QStringLiteral("deleteFxTimelineKeys"); }
    void clearWindFrame() override { calls << QStringLiteral("clearWindFrame"); }
    void deleteSoundClip(int id) override { calls << QStringLiteral("deleteSoundClip %1").arg(id); }
    void deleteFrameInPlace(bool ripple) override
    {
        calls << QStringLiteral("deleteFrameInPlace %1").arg(ripple);
    }
    bool removeLastPenAnchor() override
    {
        calls << QStringLiteral("removeLastPenAnchor");
        return penAnchorRemoved;
    }
    void deleteLastFillPoint(bool fromHistory) override
    {
        calls << QStringLiteral("deleteLastFillPoint %1").arg(fromHistory);
    }
    bool deleteDrawingStrokeEditAnchor() override
    {
        calls << QStringLiteral("deleteDrawingStrokeEditAnchor");
        return editAnchorDeleted;
    }
    bool deleteActiveDrawingStroke() override
    {
        calls << QStringLiteral("deleteActiveDrawingStroke");
        return strokeDeleted;
    }
    void deleteSomething(bool fromHistory) override
    {
        calls << QStringLiteral("deleteSomething %1").arg(fromHistory);
    }
    int playhead() const override { return playheadFrame; }
    int totalLayerFrameCount() const override { return frameCount; }
    int selectedTotalFrame() const override { return selectedFrame; }
    // Logs the request but leaves playheadFrame as it was, so a later playhead() still gives the
    // preset value.
    void setPlayheadAt(int frame, bool fromHistory, bool fromPlayback) override
    {
        calls << QStringLiteral("setPlayheadAt %1 %2 %3")
                     .arg(frame)
                     .arg(fromHistory)
                     .arg(fromPlayback);
    }
    void newFrameAtPlayhead(bool fromHistory, bool keepSelection) override
    {
        calls << QStringLiteral("newFrameAtPlayhead %1 %2").arg(fromHistory).arg(keepSelection);
    }
    void newFrame(bool fromHistory) override
    {
        calls << QStringLiteral("newFrame %1").arg(fromHistory);
    }
};

// In the order Delete runs them. Ripple delete checks the lock first, so its lists pick the
// entries by index instead of using afterGuards.
const QString kGuards[] = {QStringLiteral("tryDeleteMotionPath"),
                           QStringLiteral("refuseLockedCharacterClipEdit")};

QStringList afterGuards(QStringList rest)
{
    return QStringList{kGuards[0], kGuards[1]} + rest;
}

// A drawing-stroke edit target that is complete, with the given anchor kind.
EditDispatchCalls::State editTarget(int kind)
{
    // The active stroke fields are left at their defaults, so a failed anchor delete goes straight
    // on to deleteSomething.
    EditDispatchCalls::State s;
    s.tool = 1;
    s.editSegment = 3;
    // Index 0 is a real stroke here, not a sign for none.
    s.editStroke = 0;
    s.editAnchor = 2;
    s.editAnchorKind = kind;
    s.figureSelected = true;
    return s;
}

struct DeleteCase
{
    const char* name;
    EditDispatchCalls::State state;
    QStringList expected;
};

// A frame of -1 means the key has no frame, and setPropKeyframeFrame is then skipped; frame 0 is a
// valid key and is passed on, as the scene effects case shows.
EditDispatchCalls::State keyed(int kind, int row = 0, int frame = -1)
{
    EditDispatchCalls::State s;
    s.selectionKind = kind;
    s.propRowType = row;
    s.selectedKeyFrame = frame;
    // Layer 1 and clip 42 are set for every kind, so they can be recognised as arguments in
    // deleteClipOnlyDiamond 1 9 and deleteSoundClip 42, while the other kinds must ignore them.
    s.selectionLayer = 1;
    s.selectedSoundClipId = 42;
    return s;
}

} // namespace

TEST(DeleteDispatch, ReachesTheOperationOfTheSelectedContextAndNothingElse)
{
    EditDispatchCalls::State keyboardFrames;
    keyboardFrames.advancedTimeline = true;
    keyboardFrames.frameSelectionHasKeyboard = true;
    // Differs from keyboardFrames in the timeline flag alone, so that flag decides between
    // deleteFrameInPlace and deleteSomething.
    EditDispatchCalls::State keyboardWithoutTimeline;
    keyboardWithoutTimeline.frameSelectionHasKeyboard = true;
    EditDispatchCalls::State fill;
    fill.tool = 5;
    EditDispatchCalls::State pen;
    pen.tool = 17;
    EditDispatchCalls::State strokeOnly;
    strokeOnly.tool = 1;
    strokeOnly.activeDrawingStroke = 0;
    strokeOnly.activeDrawingInkSegmentId = 4;
    strokeOnly.figureSelected = true;
    // Same active stroke with no figure selected: the stroke delete must not even be tried.
    EditDispatchCalls::State strokeNoFigure = strokeOnly;
    strokeNoFigure.figureSelected = false;

    const DeleteCase cases[] = {
        {"camera key", keyed(2, 1, 8),
         afterGuards({"setPropKeyframeFrame 8", "clearCameraFrame 0"})},
        {"sound key deletes its clip", keyed(2, 2, 3),
         afterGuards({"setPropKeyframeFrame 3", "setSound ''"})},
        {"background key without a frame", keyed(2, 3), afterGuards({"clearBackground"})},
        {"scene effects key", keyed(2, 4, 0),
         afterGuards({"setPropKeyframeFrame 0", "clearFxRowSelection"})},
        {"unknown property row falls through", keyed(2, 5, 6), afterGuards({"deleteSomething 0"})},
        {"layer effect key", keyed(3, 0, 12),
         afterGuards({"setPropKeyframeFrame 12", "clearLayerFxFrame"})},
        {"clip-only diamond", keyed(4, 0, 9), afterGuards({"deleteClipOnlyDiamond 1 9"})},
        {"effect timeline key", keyed(5), afterGuards({"deleteFxTimelineKeys"})},
        {"wind key", keyed(6), afterGuards({"clearWindFrame"})},
        {"sound clip", keyed(7), afterGuards({"deleteSoundClip 42"})},
        {"frames with the keyboard", keyboardFrames, afterGuards({"deleteFrameInPlace 0"})},
        {"keyboard context needs the advanced timeline", keyboardWithoutTimeline,
         afterGuards({"deleteSomething 0"})},
        {"fill tool never reaches the selection", fill, afterGuards({"deleteLastFillPoint 0"})},
        {"pen tool without an anchor", pen,
         afterGuards({"removeLastPenAnchor", "deleteSomething 0"})},
        {"edit anchor that fails", editTarget(0),
         afterGuards({"deleteDrawingStrokeEditAnchor", "deleteSomething 0"})},
        {"end anchor that fails", editTarget(3),
         afterGuards({"deleteDrawingStrokeEditAnchor", "deleteSomething 0"})},
        // A handle or a curve piece names its stroke; whatever that delete does, the drawing
        // itself is never reached.
        {"out-handle takes its stroke only", editTarget(1),
         afterGuards({"deleteActiveDrawingStroke"})},
        {"in-handle takes its stroke only", editTarget(2),
         afterGuards({"deleteActiveDrawingStroke"})},
        {"curve piece takes its stroke only", editTarget(4),
         afterGuards({"deleteActiveDrawingStroke"})},
        {"edit target of kind 5 counts as none",
         [] {
             // Stroke 1 of segment 3 is made active as well, to show where kind 5 goes: past the
             // edit target to the active stroke, and on to deleteSomething when that reports
             // false. Kinds 1, 2 and 4 stop after the same false answer.
             auto s = editTarget(5);
             s.activeDrawingStroke = 1;
             s.activeDrawingInkSegmentId = 3;
             return s;
         }(),
         afterGuards({"deleteActiveDrawingStroke", "deleteSomething 0"})},
        {"active stroke", strokeOnly,
         afterGuards({"deleteActiveDrawingStroke", "deleteSomething 0"})},
        {"active stroke needs a figure", strokeNoFigure, afterGuards({"deleteSomething 0"})},
        {"kind 1 is no key", keyed(1), afterGuards({"deleteSomething 0"})},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so neither the log nor an answer carries over.
        RecordingEditCalls calls;
        calls.given = c.state;
        runDeleteDispatch(calls);
        EXPECT_EQ(calls.calls, c.expected);
    }
}

TEST(DeleteDispatch, EarlierStepsThatActEndIt)
{
    // A sound clip is selected, so going on by mistake would add the lock check and
    // deleteSoundClip 42 to the log.
    RecordingEditCalls path;
    path.given = keyed(7);
    path.motionPathDeleted = true;
    runDeleteDispatch(path);
    EXPECT_EQ(path.calls, QStringList{kGuards[0]});

    RecordingEditCalls locked;
    locked.given = keyed(7);
    locked.lockedClip = true;
    runDeleteDispatch(locked);
    EXPECT_EQ(locked.calls, QStringList({kGuards[0], kGuards[1]}));

    // The same state as the pen case in the table, but with the anchor removed, so the fallback
    // deleteSomething must be gone.
    RecordingEditCalls pen;
    pen.given.tool = 17;
    pen.penAnchorRemoved = true;
    runDeleteDispatch(pen);
    EXPECT_EQ(pen.calls, afterGuards({"removeLastPenAnchor"}));

    RecordingEditCalls anchor;
    anchor.given = editTarget(0);
    anchor.editAnchorDeleted = true;
    runDeleteDispatch(anchor);
    EXPECT_EQ(anchor.calls, afterGuards({"deleteDrawingStrokeEditAnchor"}));
}

TEST(RippleDeleteDispatch, KeysAsDeleteFramesThroughTheSelection)
{
    // A wind key: exactly what Delete does, its guards included.
    RecordingEditCalls wind;
    // The lock is checked twice: once by ripple delete, then again inside the full Delete it hands
    // a key to, after the motion path step.
    wind.given = keyed(6);
    runRippleDeleteDispatch(wind);
    EXPECT_EQ(wind.calls,
              QStringList({kGuards[1], kGuards[0], kGuards[1], QStringLiteral("clearWindFrame")}));

    // Frames with the keyboard: no timing path step, no delete in place.
    RecordingEditCalls frames;
    frames.given.advancedTimeline = true;
    frames.given.frameSelectionHasKeyboard = true;
    runRippleDeleteDispatch(frames);
    EXPECT_EQ(frames.calls, QStringList({kGuards[1], QStringLiteral("deleteSomething 0")}));

    RecordingEditCalls fill;
    fill.given.tool = 5;
    runRippleDeleteDispatch(fill);
    EXPECT_EQ(fill.calls, QStringList({kGuards[1], QStringLiteral("deleteLastFillPoint 0")}));

    // The single entry shows that the refusal comes before the hand-over to Delete, whose first
    // step would have logged tryDeleteMotionPath.
    RecordingEditCalls locked;
    locked.given = keyed(6);
    locked.lockedClip = true;
    runRippleDeleteDispatch(locked);
    EXPECT_EQ(locked.calls, QStringList{kGuards[1]});
}

TEST(AddFrameDispatch, FollowsTheAdvancedTimelinesSelection)
{
    struct Case
    {
        const char* name;
        bool advanced;
        int selected;
        int playhead;
        int count;
        QStringList expected;
    };
    // The playhead moves when the selected frame is at or past the count and also ahead of the
    // playhead. With count 10, selected 15 and playhead 3 it moves to 15; selected 12 with
    // playhead 14 stays, and so does selected 4.
    const Case cases[] = {
        {"past the end moves the playhead there first",
         true,
         15,
         3,
         10,
         {"setPlayheadAt 15 1 0", "newFrameAtPlayhead 0 0"}},
        {"at the count counts as past the end",
         true,
         10,
         3,
         10,
         {"setPlayheadAt 10 1 0", "newFrameAtPlayhead 0 0"}},
        {"inside the scene adds at the playhead", true, 4, 2, 10, {"newFrameAtPlayhead 0 0"}},
        {"playhead already beyond the target", true, 12, 14, 10, {"newFrameAtPlayhead 0 0"}},
        {"classic timeline", false, 15, 3, 10, {"newFrame 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEditCalls calls;
        calls.selectedFrame = c.selected;
        calls.playheadFrame = c.playhead;
        calls.frameCount = c.count;
        // The timeline mode comes in as an argument here; the advancedTimeline field of the state
        // is left at its default.
        runAddFrameDispatch(calls, c.advanced);
        EXPECT_EQ(calls.calls, c.expected);
    }
}

TEST(DeleteDispatch, DirectorCommandsGoThroughTheInstalledCallsAndSpareTheUnrecordedDelete)
{
    RecordingEditCalls recorder;
    // The previous calls must be put back before the recorder goes out of scope, or Director would
    // keep a pointer to a dead local.
    EditDispatchCalls* before = installEditDispatchCalls(&recorder);
    Director::instance().deleteDispatch(false);
    Director::instance().rippleDeleteDispatch(false);
    installEditDispatchCalls(before);
    // Delete gives the two guards and deleteSomething; ripple delete adds its lock check and a
    // second deleteSomething.
    EXPECT_EQ(recorder.calls, afterGuards({"deleteSomething 0", "refuseLockedCharacterClipEdit",
                                           "deleteSomething 0"}));

    // The program's own calls: with nothing clicked last, Delete deletes nothing, so a selected
    // key of the active layer survives.
    Director& director = Director::instance();
    ASSERT_FALSE(director.layers.empty());
    auto& frames = director.layers.at(director.activeLayer).frames;
    // Indexing creates frame 0 if it is absent, so the count of 1 at the end means the key
    // survived both commands.
    frames[0];
    director.selectedFrames = {0};
    director.deleteDispatch(false);
    director.rippleDeleteDispatch(false);
    EXPECT_EQ(frames.count(0), 1u);
}
