// Every canvas gesture that changes the scene is one undo step that puts the scene back exactly,
// and marks the scene as unsaved.
#include "director/director.h"
#include "director/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "seams/manual_clock.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A horizontal arm of four 40-unit segments from (100, 100): joints at x = 100, 140 ... 260.
Figure gestureArm(int id, const QPointF& at = QPointF(100.0, 100.0))
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    for (int s = 1; s <= 4; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = QPointF(40.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
    }
    return figure;
}

// What an undo must put back: the scene, not where the user stands or what is selected.
DirectorSnapshot gestureSceneState()
{
    static const QStringList position{
        QStringLiteral("thumbnails"),       QStringLiteral("currentFrame"),
        QStringLiteral("displayFrame"),     QStringLiteral("playhead"),
        QStringLiteral("lastClicked"),      QStringLiteral("selectedFrames"),
        QStringLiteral("selectedFigures"),  QStringLiteral("selectedSegment"),
        QStringLiteral("selectedPolyfill"), QStringLiteral("propSelection"),
        QStringLiteral("selectedPropRow")};
    return takeDirectorSnapshotWithout(position);
}

struct Keys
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
        Utilities::instance().director = &d;
        d.toolModifiersOverride = ToolModifiers{};
    }

    Frame& frame() { return d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame); }
    void setFigures(const std::vector<Figure>& figures)
    {
        frame().figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
        for (const Figure& f : figures)
            d.buildRenderItems(frame(), d.activeLayer, f.id, false);
    }

    // The canvas's calls for one left gesture: a press, moves, and the release where the last
    // move ended (or at the press point for a click).
    void gesture(const QPointF& from, const std::vector<QPointF>& moves, Keys k)
    {
        d.handleMouseClick(from, k.controlOnly, k.altOnly, k.shiftOnly, k.shiftControl,
                           k.altControl, false, false, false, false);
        for (const QPointF& p : moves) {
            vktest::clock().advance(20);
            d.handleMouseMove(p, k.shiftOnly, k.controlOnly, false, false, false);
        }
        const QPointF end = moves.empty() ? from : moves.back();
        d.handleMouseRelease(end, k.controlOnly, k.altControl, k.shiftControl, false);
    }
};

TEST_F(GestureUndo, EachSceneChangingGestureIsOneExactUndoStepAndMarksTheScene)
{
    struct Case
    {
        const char* what;
        int tool;
        std::function<void(GestureUndo&)> scene;
        QPointF press;
        std::vector<QPointF> moves;
        Keys keys;
        // What shows that the gesture did its work (checked before the undo).
        std::function<bool(GestureUndo&)> changed;
    };
    const auto oneArm = [](GestureUndo& t) { t.setFigures({gestureArm(1)}); };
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
             const Figure& f = t.frame().figures[0];
             return Utilities::instance().getOffset(f, f.getSegment(2), false) !=
                    QPointF(180.0, 100.0);
         }},
        {"Shift+Control click on an attached figure's root detaches it",
         0,
         [](GestureUndo& t) {
             Figure rider = gestureArm(2, {180.0, 100.0});
             rider.attachedFigure = 1;
             rider.attachedSegment = 2;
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
             // A one-bone leg hanging down, its root one unit beside the arm's second joint.
             Figure leg;
             leg.id = 2;
             leg.location = QPointF(181.0, 100.0);
             Segment bone;
             bone.id = 1;
             bone.location = QPointF(0.0, 40.0);
             bone.setLengthAndAngle();
             leg.addSegment(bone);
             t.setFigures({gestureArm(1), leg});
         },
         {181.0, 100.0},
         {},
         {.altControl = true},
         [](GestureUndo& t) { return t.frame().figures.size() == 1; }},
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
        Undo::instance().clearAll();
        d.setActiveTool(c.tool);
        c.scene(*this);
        d.sceneModified = false;
        const DirectorSnapshot before = gestureSceneState();

        gesture(c.press, c.moves, c.keys);
        const DirectorSnapshot after = gestureSceneState();
        EXPECT_TRUE(c.changed(*this));
        ASSERT_FALSE(sameDirectorState(before, after)) << "the gesture changed nothing";
        EXPECT_FALSE(Undo::instance().isPending());
        EXPECT_EQ(Undo::instance().undos().size(), 1u);
        EXPECT_TRUE(d.sceneModified);

        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, gestureSceneState()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, gestureSceneState()));
    }
}

} // namespace
