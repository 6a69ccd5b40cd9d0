// Every canvas gesture that changes the scene is one undo step that puts the scene back exactly,
// and marks the scene as unsaved.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/layer.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A horizontal arm of four 40-unit segments from (100, 100): joints at x = 100, 140 ... 260.
Figure gestureArm(int id, const QPointF& at = QPointF(100.0, 100.0))
{
    return vktest::armFigure(id, at);
}

// A one-bone leg hanging down from one unit beside the arm's second joint.
Figure gestureLeg()
{
    Figure leg;
    leg.id = 2;
    leg.location = QPointF(181.0, 100.0);
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 40.0);
    // Length and angle are derived from the location, so this has to follow it.
    bone.setLengthAndAngle();
    leg.addSegment(bone);
    return leg;
}

// The leg with a blur driven by an effect clip of the layer.
Figure gestureLegWithClip(Layer& layer)
{
    Figure leg = gestureLeg();
    FigureFx blur;
    // The effect and its clip refer to each other: this id must equal clip.id, and clip.figure
    // must name the leg. A merge that removes figure 2 therefore has to move the clip to the
    // surviving figure.
    blur.clipId = 7;
    leg.fxStack.push_back(blur);
    FxClip clip;
    clip.id = 7;
    clip.scope = FxClipScope::Figure;
    clip.layer = 0;
    clip.figure = leg.id;
    // Assigning replaces what an earlier case left on the layer, so index 0 is the leg's clip.
    layer.fxClips = {clip};
    // Kept above the id in use, so that the counter does not hand out 7 again.
    layer.nextFxClipId = 8;
    return leg;
}

// Each flag stands for an exact combination, so a gesture sets one at most. For Control+Alt,
// altControl is true while controlOnly and altOnly stay false; gesture() unfolds it into separate
// control and alt keys for the tools.
struct GestureKeys
{
    bool controlOnly = false;
    bool altOnly = false;
    bool shiftOnly = false;
    bool shiftControl = false;
    bool altControl = false;
};

struct GestureUndo : ::testing::Test
{

    vktest::DirectorRig rig;
    Director& d = Director::instance();

    GestureUndo()
    {
        Utilities::instance().scene = nullptr;
        Utilities::instance().host = &d;
        // An explicit set with no keys held, so the tools have a defined state before the first
        // gesture.
        d.toolModifiersOverride = ToolModifiers{};
    }

    // Needs a key exactly at the current frame; at() throws where there is none.
    Frame& frame() { return d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame); }
    void setFigures(const std::vector<Figure>& figures)
    {
        // The figures go into the frame first, because the render items are built from that frame
        // by figure id. Marking the ids as used keeps a figure made by a gesture, such as a
        // ripped-off limb, from colliding with them.
        frame().figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
        for (const Figure& f : figures)
            d.buildRenderItems(frame(), d.activeLayer, f.id, false);
    }

    // The canvas's calls for one left gesture: a press, moves, and the release where the last
    // move ended (or at the press point for a click).
    void gesture(const QPointF& from, const std::vector<QPointF>& moves, GestureKeys k)
    {
        // The tool objects read the keys themselves.
        d.toolModifiersOverride =
            ToolModifiers{k.controlOnly || k.shiftControl || k.altControl,
                          k.altOnly || k.altControl, k.shiftOnly || k.shiftControl};
        // The press takes control before shift, while the move below takes shift first; swapping
        // them would compile without complaint, as all are bools.
        d.handleMouseClick(from, k.controlOnly, k.altOnly, k.shiftOnly, k.shiftControl,
                           k.altControl, false, false, false, false);
        for (const QPointF& p : moves) {
            // Time moves on by 20 before each move, so no two events of a drag share an instant.
            vktest::clock().advance(20);
            d.handleMouseMove(p, k.shiftOnly, k.controlOnly, false, false, false);
        }
        const QPointF end = moves.empty() ? from : moves.back();
        d.handleMouseRelease(end, k.controlOnly, k.altControl, k.shiftControl, false);
    }
};

// Runs each table entry as press, moves and release, then compares whole-scene snapshots: undo
// must restore the one from before, and redo the one from after.
TEST_F(GestureUndo, EachSceneChangingGestureIsOneExactUndoStepAndMarksTheScene)
{
    // One gesture with its tool and starting scene. The scene function fills the key before the
    // first snapshot, so its work is not part of the step under test.
    struct Case
    {
        const char* what;
        int tool;
        std::function<void(GestureUndo&)> scene;
        QPointF press;
        std::vector<QPointF> moves;
        GestureKeys keys;
        // What shows that the gesture did its work (checked before the undo).
        std::function<bool(GestureUndo&)> changed;
    };
    const auto oneArm = [](GestureUndo& t) { t.setFigures({gestureArm(1)}); };
    // Press points are chosen against the arm's joints: x = 180 and 220 hit a joint, while 160 is
    // halfway between 140 and 180 and so lands on segment 2 itself, which is the one whose curve
    // the bending cases check.
    const Case cases[] = {
        {"Alt-click on a joint rips the limb off into its own figure",
         0,
         oneArm,
         {220.0, 100.0},
         {},
         {.altOnly = true},
         [](GestureUndo& t) { return t.frame().figures.size() == 2; }},
        {"Alt-click with the edit tool",
         1,
         oneArm,
         {220.0, 100.0},
         {},
         {.altOnly = true},
         [](GestureUndo& t) { return t.frame().figures.size() == 2; }},
        {"Control+Alt click re-roots the figure",
         0,
         oneArm,
         {180.0, 100.0},
         {},
         {.altControl = true},
         [](GestureUndo& t) { return t.frame().figures[0].location == QPointF(180.0, 100.0); }},
        {"Control+Shift drag on a non-root joint",
         0,
         oneArm,
         {180.0, 100.0},
         {{185.0, 120.0}, {190.0, 140.0}},
         {.shiftControl = true},
         [](GestureUndo& t) {
             // Segment 2 ends at x = 180 in the untouched arm, so any other offset shows that the
             // drag moved the joint.
             const Figure& f = t.frame().figures[0];
             return Utilities::instance().getOffset(f, f.getSegment(2), false) !=
                    QPointF(180.0, 100.0);
         }},
        {"Shift+Control click on an attached figure's root detaches it",
         0,
         [](GestureUndo& t) {
             // The rider's root lies on the end of figure 1's segment 2, the joint it is attached
             // to.
             Figure rider = gestureArm(2, {180.0, 100.0});
             rider.attachedFigure = 1;
             rider.attachedSegment = 2;
             // Turns the first bone downwards, so that it does not lie along the arm it rides on.
             rider.segments[0].location = QPointF(0.0, 40.0);
             rider.segments[0].setLengthAndAngle();
             t.setFigures({gestureArm(1), rider});
         },
         {180.0, 100.0},
         {},
         {.shiftControl = true},
         [](GestureUndo& t) { return t.frame().findFigure(2)->attachedFigure == -1; }},
        {"Control+Alt click merges the figure into the one under the point",
         0,
         [](GestureUndo& t) {
             // The press at x = 181 is exactly on the leg's root and one unit from the arm's joint
             // at 180, close enough for the two to merge.
             t.setFigures({gestureArm(1), gestureLeg()});
         },
         {181.0, 100.0},
         {},
         {.altControl = true},
         [](GestureUndo& t) { return t.frame().figures.size() == 1; }},
        {"Control+Alt click merges a figure whose effect has a clip",
         0,
         [](GestureUndo& t) {
             t.setFigures({gestureArm(1), gestureLegWithClip(t.d.layers[0])});
         },
         {181.0, 100.0},
         {},
         {.altControl = true},
         // The clip now belongs to the figure that survived the merge.
         [](GestureUndo& t) { return t.d.layers[0].fxClips.at(0).figure == 1; }},
        {"a line drawn with Control from a figure whose effect has a clip merges it first",
         2,
         [](GestureUndo& t) {
             // The line starts on the leg's root and ends at x = 221, one unit from the arm's
             // joint at 220.
             t.setFigures({gestureArm(1), gestureLegWithClip(t.d.layers[0])});
         },
         {181.0, 100.0},
         {{200.0, 100.0}, {221.0, 100.0}},
         {.controlOnly = true},
         [](GestureUndo& t) {
             // Both halves matter: the figures have become one, and the clip has followed the
             // effect to figure 1.
             return t.frame().figures.size() == 1 && t.d.layers[0].fxClips.at(0).figure == 1;
         }},
        {"bending a segment with the line tool",
         2,
         oneArm,
         {160.0, 100.0},
         {{160.0, 110.0}, {160.0, 125.0}},
         {},
         [](GestureUndo& t) { return t.frame().figures[0].getSegment(2).curve != 0.0; }},
        {"bending a segment with the circle tool",
         3,
         oneArm,
         {160.0, 100.0},
         {{160.0, 110.0}, {160.0, 125.0}},
         {},
         [](GestureUndo& t) { return t.frame().figures[0].getSegment(2).curve != 0.0; }},
        {"dragging a text figure with the text tool",
         6,
         [](GestureUndo& t) {
             // The pointer travels from (304, 296) to (344, 336), which is 40 each way, so the
             // text goes from (300, 300) to (340, 340). The grab point's distance from the text's
             // origin is kept.
             Figure text;
             text.id = 5;
             text.text = QStringLiteral("Hello");
             text.location = QPointF(300.0, 300.0);
             t.setFigures({text});
         },
         {304.0, 296.0},
         {{320.0, 310.0}, {344.0, 336.0}},
         {},
         [](GestureUndo& t) { return t.frame().figures[0].location == QPointF(340.0, 340.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one Director, so the history is emptied for the count of one step to mean
        // this gesture alone.
        Undo::instance().clearAll();
        d.setActiveTool(c.tool);
        c.scene(*this);
        // Cleared after the scene is set up, so that a true flag later can only come from the
        // gesture.
        d.sceneModified = false;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();

        gesture(c.press, c.moves, c.keys);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        EXPECT_TRUE(c.changed(*this));
        // Without a difference the undo comparison below would pass for a gesture that did
        // nothing. A failure here leaves the whole test, so the remaining cases do not run.
        ASSERT_FALSE(sameDirectorState(before, after)) << "the gesture changed nothing";
        // The release has to close the step; one still pending would not yet be complete in the
        // history.
        EXPECT_FALSE(Undo::instance().isPending());
        EXPECT_EQ(Undo::instance().undos().size(), 1u);
        EXPECT_TRUE(d.sceneModified);

        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

// Joining takes two clicks, the first to pick the source figure and the second to pick the target
// and confirm.
TEST_F(GestureUndo, JoiningAFigureWhoseEffectHasAClipIsOneExactStep)
{
    setFigures({gestureArm(1), gestureLegWithClip(d.layers[0])});
    d.joinFiguresMode = true;
    gesture({181.0, 100.0}, {}, {});
    // The click at x = 181 must pick the leg and not the arm's joint one unit away, or the join
    // would run the other way round.
    ASSERT_EQ(d.joinSourceFigureId, 2);
    // Taken between the clicks: undo goes back to the moment when the source was already picked.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    // The answer has to be queued before the second click, which asks for confirmation while it is
    // being handled.
    vktest::userMessages().yesNoAnswers.push_back(true);
    gesture({180.0, 100.0}, {}, {});
    ASSERT_EQ(frame().figures.size(), 1u);
    ASSERT_EQ(d.layers[0].fxClips.at(0).figure, 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    // The history is not cleared between the clicks, so a count of one also shows that picking the
    // source added no step.
    EXPECT_EQ(Undo::instance().undos().size(), 1u);

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

} // namespace
