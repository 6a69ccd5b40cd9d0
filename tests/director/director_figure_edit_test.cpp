// Editing commands on the selection: z-order, flips, nudges, slides and snaps, branch operations,
// the default stick figure, segment type, split and rubber limb.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <limits>

#include <QSignalSpy>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The vector runs from the parent's end to this bone's own end, not from the scene origin. A
// parent of -1 starts the bone at the figure's location.
Segment editBone(int id, int parent, const QPointF& vector)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    // Has to come after the vector is set, because length and angle are derived from it: (3, 4)
    // gives length 5 and angle 0.9273. The tests read those derived fields back.
    bone.setLengthAndAngle();
    return bone;
}

// The bones are added in the order given, and that order matters twice: it is the drawing order
// inside the figure, and these tests list a parent ahead of its children.
Figure editFigure(int id, const QPointF& at, const std::vector<Segment>& bones)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    for (const Segment& bone : bones)
        figure.addSegment(bone);
    return figure;
}

// Shared fixture. The director, the undo stack and the utilities are singletons, so each test
// starts by resetting them; otherwise used ids, recorded steps or a selection could leak from one
// test into the next and upset the exact counts checked below.
class FigureEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        // Fetched only after the reset, so that the pointer names the instance the test works on.
        // The utilities then get the same instance as their host, and the rig is built once both
        // are in place.
        d = &Director::instance();
        Utilities::instance().host = d;
        rig = std::make_unique<vktest::DirectorRig>(true);
        // Most commands here change the selected keys, so key 0 is selected up front. A test that
        // works on several keys, or on none, replaces this list itself.
        d->selectedFrames = {0};
    }
    // The rig goes first, while the singletons it was set up with are still those of this test;
    // the next SetUp resets them.
    void TearDown() override { rig.reset(); }

    // Looks in the layer that is active at the moment of the call, so the helpers built on it
    // follow a change of active layer.
    Frame& key(int k) { return d->layers[std::size_t(d->activeLayer)].frames[k]; }
    Frame& frame() { return key(d->currentFrame); }
    // Replaces the whole figure list of a key, listed bottom to top. It leaves the selection and
    // the undo stack alone, so a test can put back a fresh figure in mid-run and go on with the
    // same segment selected.
    void setFigures(const std::vector<Figure>& figures, int k = 0)
    {
        // Writing the list directly records no undo step, which keeps the counts about the
        // commands alone. Registering the ids afterwards keeps a figure created later from getting
        // one of them.
        key(k).figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
    }
    // The figure must exist at that key, since the result of the search is dereferenced unchecked.
    // The reference points into the key's list, so read it again after a command or an undo that
    // may rebuild the list.
    const Figure& figure(int id, int k = 0) { return *key(k).findFigure(id); }
    // Returns a copy: a value taken before a command keeps the old state, and has to be fetched
    // again to see the new one.
    Segment segment(int figureId, int segmentId, int k = 0)
    {
        return figure(figureId, k).getSegment(segmentId);
    }
    // Gives the end of a segment in scene coordinates, adding up the vectors from the figure's
    // location along the chain of parents. A figure at (100, 100) whose root vector is (-40, 0)
    // has its tip at (60, 100).
    QPointF tip(int figureId, int segmentId, int k = 0)
    {
        const Figure& f = figure(figureId, k);
        return Utilities::instance().getOffset(f, f.getSegment(segmentId), false);
    }
    // Lists the figure ids bottom to top, which is the z-order the commands rearrange.
    std::vector<int> order(int k = 0)
    {
        std::vector<int> ids;
        for (const Figure& f : std::as_const(key(k).figures))
            ids.push_back(f.id);
        return ids;
    }
    // A segment id of -1 selects the figure as a whole, and many commands branch on that. Only
    // these two fields are set: a selected polyfill, a multiple segment selection and lastClicked
    // stay as they were.
    void select(int figureId, int segmentId = -1)
    {
        d->selectedFigures = {figureId};
        d->selectedSegment = segmentId;
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    Director* d = nullptr;
    std::unique_ptr<vktest::DirectorRig> rig;
};

// ---- z-order -----------------------------------------------------------------------------------

TEST_F(FigureEdit, ZOrderOfSeveralFiguresFollowsTheSelectionOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int> selection;
        void (Director::*command)(bool);
        std::vector<int> expected;
    };
    // Figures 1, 2, 3 bottom to top; each command walks the selection in order, and each move is
    // computed in the list with the figure taken out.
    const Case cases[] = {
        {"front 1,3", {1, 3}, &Director::bringFront, {2, 1, 3}},
        {"back 1,3", {1, 3}, &Director::sendBack, {3, 1, 2}},
        {"forward 1,2", {1, 2}, &Director::bringForward, {1, 2, 3}},
        {"forward 2,1", {2, 1}, &Director::bringForward, {3, 1, 2}},
        {"backward 3", {3}, &Director::sendBackward, {1, 3, 2}},
        {"front of the top one", {3}, &Director::bringFront, {1, 2, 3}},
    };
    // Traced for two cases: forward on 1 then 2 gives 2, 1, 3 and then 1, 2, 3 again, because 2
    // climbs back over 1. Forward on 2 then 1 gives 1, 3, 2 and then 3, 1, 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0})}),
                    editFigure(2, {0, 0}, {editBone(1, -1, {10, 0})}),
                    editFigure(3, {0, 0}, {editBone(1, -1, {10, 0})})});
        d->selectedFigures = c.selection;
        // Without a selected segment the commands reorder whole figures; with one they would
        // reorder the entries inside the figure, as the next test shows.
        d->selectedSegment = -1;
        // The stack keeps growing across the cases, so each one is measured against the count just
        // before its own command.
        const std::size_t before = undoCount();
        (d->*c.command)(false);
        EXPECT_EQ(order(), c.expected);
        // A key whose order stays as it was is not recorded.
        const bool moved = c.expected != std::vector<int>{1, 2, 3};
        EXPECT_EQ(undoCount(), before + (moved ? 1u : 0u));
    }
    // The last case recorded nothing, so this takes back the step of the case before it, which
    // sent figure 3 backward from the order 1, 2, 3.
    Undo::instance().undoIt();
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
}

TEST_F(FigureEdit, ZOrderMovesThePolyfillMarkerBeforeTheSegment)
{
    Figure f = editFigure(
        1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0}), editBone(3, 2, {10, 0})});
    // A polyfill takes its place in the drawing order through a marker entry in the figure's
    // segment list. Moving the polyfill therefore means moving that marker among the bones.
    Polyfill fill;
    fill.id = 5;
    f.polyfills.push_back(fill);
    f.insertPolyfillMarker(5, 1); // between segments 1 and 2
    setFigures({f});
    auto entries = [this] {
        std::vector<int> ids;
        for (const Segment& s : std::as_const(figure(1).segments))
            ids.push_back(s.polyfillMarker ? -100 - s.markerPolyfillId : s.id);
        return ids;
    };
    ASSERT_EQ(entries(), (std::vector<int>{1, -105, 2, 3}));
    select(1, 2);
    // Segment 2 is selected too, yet the polyfill takes precedence: it is the marker that steps
    // over segment 2, and then goes to the end of the list.
    d->selectedPolyfill = 5;
    d->bringForward(false);
    EXPECT_EQ(entries(), (std::vector<int>{1, 2, -105, 3}));
    d->bringFront(false);
    EXPECT_EQ(entries(), (std::vector<int>{1, 2, 3, -105}));

    // With the polyfill deselected, the same kind of command falls through to segment 2, which is
    // still selected. It goes to the start of the list while the marker keeps its place at the
    // end.
    d->selectedPolyfill = -1;
    d->sendBack(false);
    EXPECT_EQ(entries(), (std::vector<int>{2, 1, 3, -105}));
    // Already first: nothing moves and nothing is recorded.
    const std::size_t before = undoCount();
    d->sendBackward(false);
    EXPECT_EQ(entries(), (std::vector<int>{2, 1, 3, -105}));
    EXPECT_EQ(undoCount(), before);
}

// A polyfill sent to the back stays there: the panel's draw order shows where it now stands, and
// setting another polyfill's order from the panel moves only that one.
TEST_F(FigureEdit, APolyfillMovedInZOrderStaysThereWhenAnotherIsReordered)
{
    Figure f = editFigure(
        1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0}), editBone(3, 2, {10, 0})});
    for (int id : {5, 6}) {
        Polyfill fill;
        fill.id = id;
        fill.segmentIds = {1, 2, 3};
        fill.drawOrder = 1; // above every bone, where its marker stands
        f.polyfills.push_back(fill);
        // Inserting at the current size appends the marker. The first one lands at index 3, behind
        // the three bones, and the second at index 4, so 6 is drawn above 5.
        f.insertPolyfillMarker(id, static_cast<int>(f.segments.size()));
    }
    setFigures({f});
    auto entries = [this] {
        std::vector<int> ids;
        for (const Segment& s : std::as_const(figure(1).segments))
            ids.push_back(s.polyfillMarker ? -100 - s.markerPolyfillId : s.id);
        return ids;
    };
    ASSERT_EQ(entries(), (std::vector<int>{1, 2, 3, -105, -106}));
    select(1);
    d->selectedPolyfill = 5;
    d->sendBack(false);
    ASSERT_EQ(entries(), (std::vector<int>{-105, 1, 2, 3, -106}));
    // Refreshes the panel from the model. The polyfill was given draw order 1 at the start, so a
    // shown 0 proves that the move to the back reached what the panel reads.
    d->updateProperties();
    EXPECT_EQ(rig->properties.shownPolyfillDrawOrder, 0) << "below every bone";

    // Polyfill 6 goes between bones 1 and 2 (code 3: after one bone); 5 stays at the back.
    d->selectedPolyfill = 6;
    // Only bones count towards the code: marker 5 stands before bone 1 but is skipped, so "after
    // one bone" is the gap between bones 1 and 2. Marker 5 must not be put back where its old draw
    // order had it.
    d->polyfillOrderChanged(3);
    EXPECT_EQ(entries(), (std::vector<int>{-105, 1, -106, 2, 3}));
}

TEST_F(FigureEdit, ZOrderWorksOnEverySelectedKeyAndNothingWithoutFrames)
{
    const std::vector<Figure> figures{editFigure(1, {0, 0}, {editBone(1, -1, {10, 0})}),
                                      editFigure(2, {0, 0}, {editBone(1, -1, {10, 0})})};
    // Two keys with different contents let one command change something at one key and nothing at
    // the other, within a single undo step.
    setFigures(figures, 0);
    setFigures({figures[0]}, 5); // figure 2 is missing at key 5
    d->selectedFrames = {0, 5};
    select(1);
    d->bringFront(false);
    EXPECT_EQ(order(0), (std::vector<int>{2, 1}));
    EXPECT_EQ(order(5), (std::vector<int>{1}));
    ASSERT_EQ(undoCount(), 1u);
    // At key 5 the figure is alone, so already at the front: only key 0 is recorded.
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0}));
    EXPECT_GE(rig->viewer.count(QStringLiteral("invalidateOnions")), 1);

    // An empty frame selection means no key at all; the command does not fall back on some other
    // key, so the order left by the earlier command stands and no step is added.
    d->selectedFrames.clear();
    d->sendBack(false);
    EXPECT_EQ(order(0), (std::vector<int>{2, 1}));
    EXPECT_EQ(undoCount(), 1u);
}

// ---- flips -------------------------------------------------------------------------------------

// A bone dragged with the move tool carries the figure hanging on its tip, and the figure hanging
// on that one: at every drag step each is drawn where it now stands.
TEST_F(FigureEdit, ABoneDragRedrawsEveryFigureHangingBelowIt)
{
    // The chain is laid out to match its attachments: the tip of bone 2 is at (20 + 20, 0), where
    // figure 2 stands, and the tip of figure 2's bone is at (40, 20), where figure 3 stands.
    Figure b = editFigure(2, {40, 0}, {editBone(1, -1, {0, 20})});
    b.attachedFigure = 1;
    b.attachedSegment = 2;
    Figure c = editFigure(3, {40, 20}, {editBone(1, -1, {0, 20})});
    c.attachedFigure = 2;
    c.attachedSegment = 1;
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {20, 0}), editBone(2, 1, {20, 0})}), b, c});
    // Render items have to exist before the drag, since the test is about bringing those items up
    // to date, with their start points still at the old places.
    for (int id : {1, 2, 3})
        d->buildRenderItems(key(0), d->activeLayer, id, false);
    d->currentTool = 0;
    select(1, 2);
    // Presses on the tip of bone 2, so the drag takes hold of that bone's end. Two moves follow,
    // so that the items have to keep up with a later drag step as well as the first.
    d->handleMouseClick({40, 0}, false, false, false, false, false, false, false, false, false);
    d->handleMouseMove({40, 30}, false, false, false, false, false);
    d->handleMouseMove({30, 40}, false, false, false, false, false);
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        const Figure& hanging = figure(id);
        // Guards the checks below: had the figure stayed where it was, its old render item would
        // still match its location and the test would pass without proving anything.
        ASSERT_NE(hanging.location, (id == 2 ? QPointF(40, 0) : QPointF(40, 20)))
            << "the figure did not move with the bone";
        // The first segment is a root, so its drawn start must coincide with the figure's
        // location. A mismatch means the model moved but the picture did not.
        EXPECT_NEAR(hanging.segments[0].renderItem.startPoint.x(), hanging.location.x(), 1e-6);
        EXPECT_NEAR(hanging.segments[0].renderItem.startPoint.y(), hanging.location.y(), 1e-6);
    }
    // Ends the drag, so that none is still in progress when the rig is taken down.
    d->handleMouseRelease({30, 40}, false, false, false, false);
}

TEST_F(FigureEdit, FlipOfOneFigureMirrorsItsVectorsAboutItsLocation)
{
    Segment root = editBone(1, -1, {3, 4});
    root.curve = 0.5;
    setFigures({editFigure(1, {50, 60}, {root})});
    select(1);
    d->flipH(false);
    Segment s = segment(1, 1);
    EXPECT_EQ(s.location, QPointF(-3, 4));
    // The angle is recomputed with the vector: (3, 4) points at 0.9273, and its mirror image (-3,
    // 4) at pi - 0.9273 = 2.2143.
    EXPECT_NEAR(s.angle, 2.2143, 1e-4);
    // The curve's sign has to change too. The bend is measured relative to the bone's direction,
    // so an unchanged sign would make the mirrored bone bulge to the wrong side.
    EXPECT_DOUBLE_EQ(s.curve, -0.5);
    EXPECT_TRUE(s.flippedH);
    EXPECT_FALSE(s.flippedV);
    EXPECT_EQ(figure(1).location, QPointF(50, 60));
    EXPECT_EQ(undoCount(), 1u);

    d->flipH(false);
    s = segment(1, 1);
    EXPECT_EQ(s.location, QPointF(3, 4));
    EXPECT_DOUBLE_EQ(s.curve, 0.5);
    EXPECT_FALSE(s.flippedH);

    // The vertical flip toggles the same picture flag.
    d->flipV(false);
    s = segment(1, 1);
    EXPECT_EQ(s.location, QPointF(3, -4));
    EXPECT_NEAR(s.angle, -0.9273, 1e-4);
    EXPECT_TRUE(s.flippedH);
    EXPECT_FALSE(s.flippedV);

    // Takes back only the last of the three flips, which leaves the state after the second one:
    // the original vector (3, 4).
    Undo::instance().undoIt();
    EXPECT_EQ(segment(1, 1).location, QPointF(3, 4));
}

TEST_F(FigureEdit, FlipKeepsTheFlagOfAClipSegmentAndCarriesAttachedFigures)
{
    Segment clip = editBone(1, -1, {40, 0});
    // The group id is what makes this a clip segment, and a figure flip leaves the picture flag of
    // such a segment alone. The vector is still mirrored, as the tip shows.
    clip.segGroupId = 9;
    Figure host = editFigure(1, {100, 100}, {clip});
    Figure rider = editFigure(2, {140, 100}, {editBone(1, -1, {10, 5})});
    // Attaching needs both ids: the host figure and the segment on whose end the rider sits. The
    // rider's location (140, 100) already equals that end, so the flip starts from a consistent
    // state.
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    setFigures({host, rider});
    select(1);
    d->flipH(false);
    EXPECT_FALSE(segment(1, 1).flippedH);
    // The rider sits on the mirrored tip and is itself mirrored about its location.
    EXPECT_EQ(tip(1, 1), QPointF(60, 100));
    EXPECT_EQ(figure(2).location, QPointF(60, 100));
    EXPECT_EQ(segment(2, 1).location, QPointF(-10, 5));
}

TEST_F(FigureEdit, FlipOfTwoFiguresKeepsTheirCommonCentre)
{
    // Each figure's box is symmetric about its own location.
    auto cross = [](int id, double x) {
        return editFigure(
            id, {x, 0},
            {editBone(1, -1, {10, 0}), editBone(2, -1, {-10, 0}), editBone(3, -1, {0, 8})});
    };
    // The boxes reach from -10 to 10 and from 90 to 110, together from -10 to 110 with centre 50.
    // Mirrored about x = 50, 0 becomes 100 and 100 becomes 0, so the figures trade places.
    setFigures({cross(1, 0), cross(2, 100)});
    d->selectedFigures = {1, 2};
    d->selectedSegment = -1;
    d->flipH(false);
    EXPECT_NEAR(figure(1).location.x(), 100.0, 1e-9);
    EXPECT_NEAR(figure(2).location.x(), 0.0, 1e-9);
    // Trading places is not enough: the vectors inside each figure are mirrored as well.
    EXPECT_EQ(segment(1, 1).location, QPointF(-10, 0));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(FigureEdit, FlipOfASegmentLeavesItsChildrenAndIsOneUndoStep)
{
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {2, 1}), editBone(2, 1, {5, 5})})});
    select(1, 1);
    d->flipSegH(false);
    // Only the segment's own vector changes. The child keeps (5, 5) relative to its parent's end,
    // so in the scene its tip is carried along from (7, 6) to (3, 6).
    EXPECT_EQ(segment(1, 1).location, QPointF(-2, 1));
    // A single segment's horizontal flip toggles flippedV, where a whole figure's horizontal flip
    // toggles flippedH. The vertical segment flip below toggles flippedH.
    EXPECT_TRUE(segment(1, 1).flippedV);
    EXPECT_FALSE(segment(1, 1).flippedH);
    EXPECT_EQ(segment(1, 2).location, QPointF(5, 5));
    ASSERT_EQ(undoCount(), 1u);
    // The flag comes back along with the vector, so the vertical flip that follows starts from (2,
    // 1) with neither flag set.
    Undo::instance().undoIt();
    EXPECT_EQ(segment(1, 1).location, QPointF(2, 1));
    EXPECT_FALSE(segment(1, 1).flippedV);

    d->flipSegV(false);
    EXPECT_EQ(segment(1, 1).location, QPointF(2, -1));
    EXPECT_TRUE(segment(1, 1).flippedH);
}

TEST_F(FigureEdit, SegmentCommandsOnATweenFrameOnlyWarn)
{
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0})})});
    select(1, 1);
    // On a tween frame these commands must stop before touching the model and tell the user why.
    d->onTweenFrame = true;
    for (auto command : {&Director::flipSegH, &Director::flipSegV, &Director::duplicateSegment,
                         &Director::duplicateBranch, &Director::mirrorBranch,
                         &Director::dupAndMirrorBranch, &Director::newVrel}) {
        // The recorder collects messages across calls, so it is emptied each time to show that
        // this very command gave exactly one warning.
        vktest::userMessages().clear();
        (d->*command)(false);
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        EXPECT_EQ(vktest::userMessages().shown.front().title,
                  QStringLiteral("Can't Edit on a Tween Frame"));
    }
    // Checked once after the whole loop: a duplicate would have added a segment, a flip would have
    // changed the vector and newVrel would have added a figure.
    EXPECT_EQ(figure(1).segments.size(), 2u);
    EXPECT_EQ(segment(1, 1).location, QPointF(10, 0));
    EXPECT_EQ(frame().figures.size(), 1u);
    EXPECT_EQ(undoCount(), 0u);
}

// ---- nudge, slide and snap ---------------------------------------------------------------------

TEST_F(FigureEdit, NudgesMoveAFigureByTheirStepAndCanBeUndone)
{
    // The steps are 0.2 for the plain nudges, 1 for the small ones and 10 for the big ones. Scene
    // y grows downward, so up is negative. On a whole figure a small slide moves as far as a small
    // nudge.
    struct Case
    {
        void (Director::*command)(bool);
        QPointF step;
    };
    const Case cases[] = {
        {&Director::nudgeLeft, {-0.2, 0}},    {&Director::nudgeRight, {0.2, 0}},
        {&Director::nudgeUp, {0, -0.2}},      {&Director::nudgeDown, {0, 0.2}},
        {&Director::nudgeSmallLeft, {-1, 0}}, {&Director::nudgeSmallUp, {0, -1}},
        {&Director::slideSmallLeft, {-1, 0}}, {&Director::slideSmallDown, {0, 1}},
        {&Director::nudgeBigLeft, {-10, 0}},  {&Director::nudgeBigRight, {10, 0}},
        {&Director::nudgeBigUp, {0, -10}},    {&Director::nudgeBigDown, {0, 10}},
        {&Director::nudgeSmallRight, {1, 0}}, {&Director::slideSmallRight, {1, 0}},
        {&Director::nudgeSmallDown, {0, 1}},  {&Director::slideSmallUp, {0, -1}},
    };
    for (const Case& c : cases) {
        setFigures({editFigure(1, {100, 100}, {editBone(1, -1, {10, 0})})});
        select(1);
        // A value of 1 would hand left and right to the timeline, as a later test shows. With 2
        // they reach the figure.
        d->lastClicked = 2;
        const std::size_t before = undoCount();
        (d->*c.command)(false);
        EXPECT_NEAR(figure(1).location.x(), 100 + c.step.x(), 1e-12);
        EXPECT_NEAR(figure(1).location.y(), 100 + c.step.y(), 1e-12);
        // Each nudge is one undo step: undo brings the figure back.
        ASSERT_EQ(undoCount(), before + 1);
        Undo::instance().undoIt();
        EXPECT_EQ(figure(1).location, QPointF(100, 100));
        // Besides checking the redo, this ends the run of nudges. Otherwise the next case, which
        // nudges the same selection, could be merged into this step and would not add one of its
        // own.
        Undo::instance().redo();
        EXPECT_NEAR(figure(1).location.x(), 100 + c.step.x(), 1e-12);
    }
}

TEST_F(FigureEdit, ARunOfNudgesOfOneSelectionIsOneUndoStep)
{
    setFigures({editFigure(1, {100, 100}, {editBone(1, -1, {10, 0})}),
                editFigure(2, {0, 0}, {editBone(1, -1, {10, 0})})});
    select(1);
    // A held key: three nudges with nothing recorded in between.
    d->nudgeSmallRight(false);
    d->nudgeSmallRight(false);
    d->nudgeSmallDown(false);
    EXPECT_EQ(figure(1).location, QPointF(102, 101));
    // Consecutive nudges of the same selection are merged into one step, so one undo returns to
    // the place before the first nudge, not before the last.
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(1).location, QPointF(100, 100));
    Undo::instance().redo();
    EXPECT_EQ(figure(1).location, QPointF(102, 101));

    // After a redo, another edit or another selection, a nudge starts a step of its own.
    d->nudgeSmallRight(false);
    EXPECT_EQ(undoCount(), 2u);
    d->flipH(false);
    d->nudgeSmallRight(false);
    // The redone run and the nudge after it make 2, the flip makes 3, and the nudge after the flip
    // cannot join the earlier nudges across it, which makes 4.
    EXPECT_EQ(undoCount(), 4u);
    select(2);
    d->nudgeSmallRight(false);
    EXPECT_EQ(undoCount(), 5u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(2).location, QPointF(0, 0));
    // The undo took back figure 2's nudge alone. Figure 1 keeps its run, which ended at x = 102,
    // plus the two single nudges after it.
    EXPECT_EQ(figure(1).location, QPointF(104, 101));
}

TEST_F(FigureEdit, FiguresAttachedToANudgedFigureTakeTheirSceneSpaceInkAlongOnce)
{
    // Figure 2 hangs on figure 1's root point, figure 3 on the tip of its bone; both keep their
    // ink in scene space, a line 20 down from their location.
    auto inked = [](int id, const QPointF& at, int onSegment) {
        Figure f = editFigure(id, at, {editBone(1, -1, {0, 20})});
        f.attachedFigure = 1;
        // An id of -1 attaches to the root point instead of to a segment's end, so the two riders
        // cover both kinds of attachment.
        f.attachedSegment = onSegment;
        DrawingStroke ink;
        ink.curves.push_back(drawingtest::lineSpan(at, at + QPointF(0, 20)));
        f.segments[0].drawingStrokes.push_back(ink);
        return f;
    };
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {50, 0})}), inked(2, {0, 0}, -1),
                inked(3, {50, 0}, 1)});
    select(1);
    d->lastClicked = 2;
    d->nudgeSmallRight(false);
    for (const auto& [id, at] : {std::pair{2, QPointF(1, 0)}, std::pair{3, QPointF(51, 0)}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(figure(id).location, at);
        const ThickCubic& c = figure(id).segments[0].drawingStrokes[0].curves[0];
        // Because the ink is stored in scene coordinates, moving only the figure's location would
        // leave it behind. It must also be moved just once: a shift applied twice would put figure
        // 2's ink at x = 2 instead of 1.
        EXPECT_EQ(c.p0, at);
        EXPECT_EQ(c.p3, at + QPointF(0, 20));
    }
}

TEST_F(FigureEdit, AFigureHangingOnANudgedOrSnappedSegmentTakesItsSceneSpaceInkAlong)
{
    // Figure 2 hangs on the tip of figure 1's bone, pointing right; its ink is kept in scene
    // space and runs along its own bone, from its location 20 units down.
    Figure hanging = editFigure(2, {50, 0}, {editBone(1, -1, {0, 20})});
    hanging.attachedFigure = 1;
    hanging.attachedSegment = 1;
    DrawingStroke ink;
    ink.curves.push_back(drawingtest::lineSpan(QPointF(50, 0), QPointF(50, 20)));
    hanging.segments[0].drawingStrokes.push_back(ink);
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {50, 0})}), hanging});
    select(1, 1);
    d->lastClicked = 3;
    auto expectInk = [this](const QPointF& start, const QPointF& end) {
        const ThickCubic& c = figure(2).segments[0].drawingStrokes[0].curves[0];
        EXPECT_NEAR(c.p0.x(), start.x(), 1e-9);
        EXPECT_NEAR(c.p0.y(), start.y(), 1e-9);
        EXPECT_NEAR(c.p3.x(), end.x(), 1e-9);
        EXPECT_NEAR(c.p3.y(), end.y(), 1e-9);
    };

    // Down on a bone pointing right turns it by 0.02 radians about its start; the hanging
    // figure, its bone and its ink turn with it about the new tip.
    d->nudgeSmallDown(false);
    const double a = 0.02;
    // The turn is a fixed angle, whatever the bone's length. With length 50 the tip moves from
    // (50, 0) to about (49.99, 1.00).
    const QPointF tipAfterNudge(50 * std::cos(a), 50 * std::sin(a));
    EXPECT_NEAR(figure(2).location.x(), tipAfterNudge.x(), 1e-9);
    EXPECT_NEAR(figure(2).location.y(), tipAfterNudge.y(), 1e-9);
    // The ink pointed along (0, 20). Turned by a, that becomes (-20 sin a, 20 cos a), measured
    // from the new tip. Shifting the ink without turning it would miss this end point.
    expectInk(tipAfterNudge, tipAfterNudge + 20 * QPointF(-std::sin(a), std::cos(a)));

    // Snap Up points the bone straight up; the ink, which pointed down the turned bone, now
    // points right.
    EXPECT_NEAR(segment(2, 1).location.x(), -20 * std::sin(a), 1e-9);
    EXPECT_NEAR(segment(2, 1).location.y(), 20 * std::cos(a), 1e-9);
    // The bone turns from a to -pi/2, that is by -(pi/2 + a). The hanging bone stood at pi/2 + a,
    // so it ends at angle 0 with vector (20, 0), and the host's tip is at (0, -50).
    d->snapUp(false);
    EXPECT_NEAR(segment(2, 1).location.x(), 20, 1e-9);
    EXPECT_NEAR(segment(2, 1).location.y(), 0, 1e-9);
    expectInk(QPointF(0, -50), QPointF(20, -50));
}

TEST_F(FigureEdit, NudgeTurnsASegmentWhileASlideMovesItsEnd)
{
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {0, 30})})});
    select(1, 1);
    d->nudgeSmallRight(false);
    // The bone points straight down, at pi/2. Moving its end to the right means turning towards
    // angle 0, so the angle goes down by 0.02 and the length stays 30.
    EXPECT_NEAR(segment(1, 1).angle, kPi / 2 - 0.02, 1e-12);
    EXPECT_NEAR(segment(1, 1).length, 30.0, 1e-9);
    EXPECT_GT(tip(1, 1).x(), 0.0);
    EXPECT_EQ(undoCount(), 1u);

    // Puts the bone back as it was, so that the slide starts from the same vector as the nudge.
    // Segment 1 is still selected.
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {0, 30})})});
    d->slideSmallRight(false);
    EXPECT_NEAR(tip(1, 1).x(), 1.0, 1e-12);
    EXPECT_NEAR(tip(1, 1).y(), 30.0, 1e-12);
    // A slide shifts the end and lets the length follow: (0, 30) becomes (1, 30), with length
    // sqrt(1 + 900).
    EXPECT_NEAR(segment(1, 1).length, std::sqrt(901.0), 1e-9);

    // Down turns the end downward whichever way the segment points.
    for (double x : {20.0, -20.0}) {
        setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {x, 0})})});
        const double before = segment(1, 1).angle;
        d->nudgeSmallDown(false);
        // A bone pointing left stands at pi, so its end moves down as the angle falls to pi -
        // 0.02. For a bone pointing right the angle has to rise. The sign depends on the
        // direction, while the end goes down in both.
        EXPECT_NEAR(segment(1, 1).angle - before, x > 0 ? 0.02 : -0.02, 1e-12);
        EXPECT_GT(tip(1, 1).y(), 0.0);
    }
}

TEST_F(FigureEdit, StaticSegmentsNeverMove)
{
    Segment fixed = editBone(1, -1, {20, 0});
    fixed.isStatic = true;
    setFigures({editFigure(1, {0, 0}, {fixed})});
    select(1, 1);
    // Mixes nudges, a slide and snaps, since each of them could move the segment in its own way
    // and has to respect the static flag.
    for (auto command : {&Director::nudgeLeft, &Director::nudgeSmallDown, &Director::slideSmallUp,
                         &Director::nudgeBigRight, &Director::snapUp, &Director::snapLeft})
        (d->*command)(false);
    EXPECT_EQ(segment(1, 1).location, QPointF(20, 0));
    // A refused move must not leave an empty step that the user would have to undo.
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(FigureEdit, NudgeMovesAnAttachmentTreeOnceAndEveryKey)
{
    Figure host = editFigure(1, {0, 0}, {editBone(1, -1, {10, 0})});
    Figure rider = editFigure(2, {10, 0}, {editBone(1, -1, {5, 0})});
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    setFigures({host, rider}, 0);
    setFigures({host, rider}, 4);
    d->selectedFrames = {0, 4};
    // Both figures are selected, the rider first. The rider would move once for itself and once
    // more with its host and end at (10, 20) if the selection were walked naively; the expected
    // place is (10, 10).
    d->selectedFigures = {2, 1};
    d->selectedSegment = -1;
    d->nudgeBigDown(false);
    for (int k : {0, 4}) {
        EXPECT_EQ(figure(1, k).location, QPointF(0, 10));
        EXPECT_EQ(figure(2, k).location, QPointF(10, 10));
    }
    EXPECT_GE(rig->viewer.count(QStringLiteral("invalidateOnions")), 1);
    ASSERT_EQ(undoCount(), 1u);
    // One step covers both keys, so a single undo has to restore key 4 along with key 0.
    Undo::instance().undoIt();
    EXPECT_EQ(figure(1, 4).location, QPointF(0, 0));
    EXPECT_EQ(figure(2, 4).location, QPointF(10, 0));
}

TEST_F(FigureEdit, SnapPointsASegmentAlongTheAxisAndTurnsItsChildren)
{
    Segment child = editBone(2, 1, {10, 0});
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {50, 0}), child})});
    select(1, 1);
    d->snapUp(false);
    // With y growing downward, straight up is -pi/2. The snap turns the bone about its start and
    // keeps its length, so (50, 0) becomes (0, -50).
    EXPECT_NEAR(segment(1, 1).angle, -kPi / 2, 1e-12);
    EXPECT_NEAR(segment(1, 1).location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment(1, 1).location.y(), -50.0, 1e-9);
    // The child turned by the same quarter turn.
    EXPECT_NEAR(segment(1, 2).location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment(1, 2).location.y(), -10.0, 1e-9);
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(segment(1, 1).location, QPointF(50, 0));

    // A segment that does not turn its children leaves them pointing where they did.
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {50, 0}), child})});
    // The flag is set on the figure held by the frame, through the mutable lookup, because the
    // fixture's own helper only gives read access.
    Figure& f = *frame().findFigureMutable(1);
    f.segments[0].dontRotateChildren = true;
    d->snapDown(false);
    // The parent now points down, but the child keeps its vector (10, 0). It still moves with the
    // parent's end; only its direction is left alone.
    EXPECT_NEAR(segment(1, 2).location.x(), 10.0, 1e-9);

    // Without a segment the snap does nothing at all.
    const std::size_t before = undoCount();
    // Drops the segment while keeping the figure selected, which shows that a snap, unlike a
    // nudge, does not act on a whole figure.
    select(1);
    d->snapLeft(false);
    EXPECT_EQ(undoCount(), before);
}

// A snap that would move no point of the figure records nothing and leaves the key as it was.
TEST_F(FigureEdit, ASnapThatMovesNothingRecordsNothing)
{
    const struct
    {
        const char* name;
        QPointF bone;
        void (Director::*snap)(bool);
    } cases[] = {
        {"already up", {0, -50}, &Director::snapUp},
        {"already down", {0, 50}, &Director::snapDown},
        {"already right", {50, 0}, &Director::snapRight},
        // atan2 gives -pi for a bone pointing left just below the axis, and the snap's target is
        // pi: the same direction.
        {"already left, read as -pi", {-50, -0.0}, &Director::snapLeft},
        {"already up, a hair off the axis", {1e-14, -50}, &Director::snapUp},
        {"without length", {0, 0}, &Director::snapUp},
        {"without length, snapped left", {0, 0}, &Director::snapLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Segment bone = editBone(1, -1, c.bone);
        setFigures({editFigure(1, {0, 0}, {bone, editBone(2, 1, {10, 0})})});
        select(1, 1);
        // Cleared by hand so that a flag already set cannot hide whether the snap set it.
        d->sceneModified = false;
        const std::size_t before = undoCount();
        // A copy by value, so it still holds the old vectors after the snap and can be compared
        // with the live key.
        const Frame kept = frame();
        (d->*c.snap)(false);
        EXPECT_EQ(undoCount(), before);
        EXPECT_FALSE(d->sceneModified);
        EXPECT_EQ(segment(1, 1).location, kept.findFigure(1)->getSegment(1).location);
        EXPECT_EQ(segment(1, 2).location, kept.findFigure(1)->getSegment(2).location);
    }
    // A bone pointing left, snapped up: a quarter turn clockwise on screen, its child with it.
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {-50, -0.0}), editBone(2, 1, {-10, 0})})});
    select(1, 1);
    const std::size_t before = undoCount();
    d->snapUp(false);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_NEAR(segment(1, 1).location.y(), -50.0, 1e-9);
    EXPECT_NEAR(segment(1, 2).location.x(), 0.0, 1e-9);
    // The parent turns from -pi to -pi/2, a quarter turn that takes (-10, 0) to (0, -10). Together
    // with the case that was already left, this shows that -pi is a valid start for a real turn.
    EXPECT_NEAR(segment(1, 2).location.y(), -10.0, 1e-9);
}

TEST_F(FigureEdit, LeftAndRightBelongToTheTimelineAfterAFrameClick)
{
    setFigures({editFigure(1, {100, 100}, {editBone(1, -1, {10, 0})})});
    select(1);
    // The value 1 stands for a click on a frame, which makes left and right move keys in the
    // timeline instead of the figure.
    d->lastClicked = 1;
    // No key is selected, so the timeline's moves have nothing to move: what shows is that the
    // arrows did not reach the figure.
    d->selectedFrames.clear();
    d->nudgeSmallLeft(false);
    d->slideSmallRight(false);
    d->nudgeBigLeft(false);
    EXPECT_EQ(figure(1).location, QPointF(100, 100));
    EXPECT_EQ(undoCount(), 0u);
    // Up and down always move the selection (on the selected keys).
    d->selectedFrames = {0};
    d->nudgeSmallUp(false);
    EXPECT_EQ(figure(1).location, QPointF(100, 99));
    // During playback the arrows nudge.
    d->playing = true;
    d->nudgeSmallLeft(false);
    d->playing = false;
    EXPECT_EQ(figure(1).location, QPointF(99, 99));
}

TEST_F(FigureEdit, SlidePointKeepsTheChildrensEnds)
{
    setFigures({editFigure(1, {0, 0},
                           {editBone(1, -1, {20, 0}), editBone(2, 1, {20, 0}),
                            editBone(3, 2, {0, 20}), editBone(4, 2, {10, 10})})});
    select(1, 2);
    const QPointF end3 = tip(1, 3);
    const QPointF end4 = tip(1, 4);
    // The argument is a scene position, not a step. Bone 2 starts at (20, 0), so its vector
    // becomes (10, 15). The children are re-aimed to keep their ends: bone 3 goes to (10, 5) and
    // bone 4 to (20, -5).
    d->slidePoint(QPointF(30, 15));
    EXPECT_EQ(tip(1, 2), QPointF(30, 15));
    EXPECT_NEAR(tip(1, 3).x(), end3.x(), 1e-9);
    EXPECT_NEAR(tip(1, 3).y(), end3.y(), 1e-9);
    EXPECT_NEAR(tip(1, 4).x(), end4.x(), 1e-9);
    EXPECT_NEAR(tip(1, 4).y(), end4.y(), 1e-9);
    EXPECT_NEAR(segment(1, 2).length, std::hypot(10.0, 15.0), 1e-9);
    // slidePoint changes the model but records no step itself, unlike the slide commands tested
    // above.
    EXPECT_EQ(undoCount(), 0u);
}

// ---- branches and the stick figure -------------------------------------------------------------

TEST_F(FigureEdit, DuplicateSegmentAppendsACopyOnTheSource)
{
    Segment three = editBone(3, 1, {4, 9});
    three.drawingStrokes.push_back(DrawingStroke());
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), three, editBone(7, 3, {1, 1})})});
    select(1, 3);
    d->duplicateSegment(false);
    // The new id is one above the highest in use, 7, and position 3 is the end of the list. Only
    // the segment itself is copied; its child 7 stays on the source.
    ASSERT_EQ(figure(1).getSegmentPosition(8), 3);
    const Segment copy = segment(1, 8);
    EXPECT_EQ(copy.parent, 1);
    EXPECT_EQ(copy.location, QPointF(4, 9));
    // The ink is part of the copy. The selection stays on the source, so repeating the command
    // would duplicate the same segment again.
    EXPECT_EQ(copy.drawingStrokes.size(), 1u);
    EXPECT_EQ(d->selectedSegment, 3);
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(1).getSegmentPosition(8), -1);
}

TEST_F(FigureEdit, DuplicateBranchRenumbersTheCopiesAndHangsThemOnTheSourceParent)
{
    setFigures(
        {editFigure(1, {0, 0},
                    {editBone(1, -1, {10, 0}), editBone(4, 1, {10, 0}), editBone(5, 4, {10, 0}),
                     editBone(6, 5, {0, 10}), editBone(9, 1, {0, 10})})});
    // The branch of 4 is 4, 5 and 6. Segment 9 hangs on 1 beside it and is not copied, but it
    // still sets the highest id, so the copies become 10, 11 and 12.
    select(1, 4);
    d->duplicateBranch(false);
    EXPECT_EQ(segment(1, 10).parent, 1);
    // Parents inside the branch are mapped to the new ids. Keeping the old parent 4 here would
    // hang the copy of 5 on the original limb.
    EXPECT_EQ(segment(1, 11).parent, 10);
    EXPECT_EQ(segment(1, 12).parent, 11);
    EXPECT_EQ(tip(1, 12), tip(1, 6));
    EXPECT_EQ(undoCount(), 1u);
}

// A file can hold the largest segment id; the copies then take the smallest free ids, each one
// its own: ids 1, 2 (on 1), 3 (on 2), 5 and the largest; the branch of 2 copies to 4 and 6.
TEST_F(FigureEdit, DuplicateBranchBesideTheLargestIdGivesEveryCopyAFreeId)
{
    // Counting up from the highest id would overflow here, so free ids have to be looked for below
    // it.
    const int largest = std::numeric_limits<int>::max();
    setFigures({editFigure(1, {0, 0},
                           {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0}),
                            editBone(3, 2, {10, 0}), editBone(5, 1, {0, 10}),
                            editBone(largest, 1, {0, -10})})});
    select(1, 2);
    d->duplicateBranch(false);
    std::vector<int> ids;
    for (const Segment& s : figure(1).segments)
        ids.push_back(s.id);
    // The copies are appended in branch order: 2 becomes 4 and 3 becomes 6, because 5 is taken.
    // Each new id has to count as used before the next one is chosen.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, largest, 4, 6}));
    EXPECT_EQ(segment(1, 4).parent, 1);
    EXPECT_EQ(segment(1, 6).parent, 4);
    EXPECT_EQ(segment(1, 5).parent, 1) << "the old segment 5 was taken over";
}

TEST_F(FigureEdit, MirrorBranchTurnsTheBranchAcrossItsStart)
{
    Segment arm = editBone(2, 1, {20, 0});
    arm.curve = 3.0;
    setFigures({editFigure(
        1, {0, 0},
        {editBone(1, -1, {0, 10}), arm, editBone(3, 2, {10, 5}), editBone(4, 1, {0, 7})})});
    select(1, 2);
    d->mirrorBranch(false);
    // The mirror line is vertical through the branch's start, so (20, 0) becomes (-20, 0), at
    // angle pi, and the child's (10, 5) becomes (-10, 5).
    EXPECT_NEAR(segment(1, 2).angle, kPi, 1e-12);
    EXPECT_DOUBLE_EQ(segment(1, 2).curve, -3.0);
    EXPECT_TRUE(segment(1, 2).flippedV);
    EXPECT_EQ(segment(1, 3).location, QPointF(-10, 5));
    EXPECT_EQ(segment(1, 4).location, QPointF(0, 7)); // not in the branch
    // Mirroring twice has to restore the vectors, the curve and the flag, which fails if one of
    // them is not turned over along with the others.
    d->mirrorBranch(false);
    EXPECT_EQ(segment(1, 2).location, QPointF(20, 0));
    EXPECT_DOUBLE_EQ(segment(1, 2).curve, 3.0);
    EXPECT_FALSE(segment(1, 2).flippedV);

    // A leaf mirrors alone.
    select(1, 4);
    d->mirrorBranch(false);
    EXPECT_EQ(segment(1, 4).location, QPointF(0, 7));
    // A vertical vector is its own mirror image, so (0, 7) stays. The toggled flag is the proof
    // that the command ran.
    EXPECT_TRUE(segment(1, 4).flippedV);
    EXPECT_EQ(segment(1, 3).location, QPointF(10, 5));
}

// A bone curved through its guide handles mirrors to its mirror image: bone 2 from (0, 10) to
// (20, 10) with controls (5, 5) and (15, 5) across its chord draws them at (5, 15) and (15, 15);
// mirrored, and flipped with its figure about x = 0, they lie at (-5, 15) and (-15, 15).
TEST_F(FigureEdit, MirrorsAndFlipsKeepAGuideCurvedBoneAMirrorImage)
{
    using Command = void (Director::*)(bool);
    const struct
    {
        const char* name;
        Command command;
        int selectedSegment;
    } commands[] = {{"mirror branch", &Director::mirrorBranch, 2},
                    {"flip figure", &Director::flipH, -1}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // Both commands start with an empty undo history, so neither run is affected by the other.
        Undo::instance().clearAll();
        Segment arm = editBone(2, 1, {20, 0});
        arm.curveGeometry = 2;
        // The controls are kept relative to the chord, along and across it. Bone 2 starts at (0,
        // 10), so (5, 5) draws at (5, 15). Mirrored, the chord points the other way and its across
        // direction turns over with it, so the across part has to change sign to keep y at 15.
        arm.bezierCp1 = QPointF(5, 5);
        arm.bezierCp2 = QPointF(15, 5);
        setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {0, 10}), arm})});
        select(1, c.selectedSegment);
        (d->*c.command)(false);
        QPointF c1, c2;
        // Converts the stored handles to scene points for the chord between the two given ends.
        // Checking the drawn points catches a mistake in the vector or in the handles alike.
        segmentCubicControls(segment(1, 2), tip(1, 1), tip(1, 2), c1, c2);
        EXPECT_NEAR(c1.x(), -5.0, 1e-9);
        EXPECT_NEAR(c1.y(), 15.0, 1e-9);
        EXPECT_NEAR(c2.x(), -15.0, 1e-9);
        EXPECT_NEAR(c2.y(), 15.0, 1e-9);
    }
}

TEST_F(FigureEdit, DuplicateAndMirrorBranchAddsAMirroredCopy)
{
    setFigures(
        {editFigure(1, {50, 50},
                    {editBone(1, -1, {0, 10}), editBone(2, 1, {20, 0}), editBone(3, 2, {10, 5})})});
    select(1, 2);
    d->dupAndMirrorBranch(false);
    // The source keeps its vectors: the mirroring applies only to the new branch 4, 5.
    EXPECT_EQ(segment(1, 2).location, QPointF(20, 0));
    EXPECT_EQ(segment(1, 3).location, QPointF(10, 5));
    EXPECT_EQ(segment(1, 4).parent, 1);
    EXPECT_EQ(segment(1, 5).parent, 4);
    // The copy's end is the source's end mirrored across the vertical line through x = 50.
    EXPECT_EQ(tip(1, 5), QPointF(100 - tip(1, 3).x(), tip(1, 3).y()));
}

TEST_F(FigureEdit, BranchCommandsWithoutASegmentDoNothing)
{
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0})})});
    // A figure is selected but no segment, so there is no branch to start from. The commands have
    // to return without falling back on the whole figure.
    select(1);
    for (auto command : {&Director::duplicateSegment, &Director::duplicateBranch,
                         &Director::mirrorBranch, &Director::dupAndMirrorBranch})
        (d->*command)(false);
    EXPECT_EQ(figure(1).segments.size(), 1u);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(FigureEdit, NewStickFigureIsAddedOnTopAndSelected)
{
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0})})});
    d->newVrel(false);
    d->newVrel(false);
    ASSERT_EQ(frame().figures.size(), 3u);
    // Position 0 is still figure 1, at the bottom; each new figure goes to the end of the list,
    // which is the top.
    const int first = order()[1];
    const int second = order()[2];
    EXPECT_NE(first, second);
    // The new figure replaces the selection instead of joining it, so the first stick figure is no
    // longer selected after the second call.
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{second}));
    EXPECT_FALSE(figure(second).segments.empty());
    ASSERT_EQ(undoCount(), 2u);
    Undo::instance().undoIt();
    EXPECT_EQ(order(), (std::vector<int>{1, first}));
}

// A segment picked on another figure is not carried over to the new stick figure: the arrow keys
// then move the new figure whole rather than turn its segment of the same id.
TEST_F(FigureEdit, NewStickFigureDropsASegmentPickedOnAnotherFigure)
{
    setFigures({editFigure(
        1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0}), editBone(3, 2, {10, 0})})});
    d->selectedFigures = {1};
    d->selectedSegment = 3;
    // The multiple selection stores pairs of figure and segment ids, separately from the single
    // selected segment, so both have to be dropped.
    d->selectedSegments = {{1, 2}, {1, 3}};
    d->newVrel(false);
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_TRUE(d->selectedSegments.empty());
    const int added = order()[1];
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{added}));
    EXPECT_EQ(d->selectedSegment, -1);
    // A copy taken before the nudge, so that location and vectors can be compared afterwards.
    const Figure before = figure(added);
    d->nudgeSmallRight(false);
    EXPECT_GT(figure(added).location.x(), before.location.x()) << "the figure moves whole";
    ASSERT_EQ(figure(added).segments.size(), before.segments.size());
    for (std::size_t i = 0; i < before.segments.size(); ++i)
        EXPECT_EQ(figure(added).segments[i].location, before.segments[i].location) << i;
}

// A polyfill or drawing stroke picked on another figure does not stay picked for the new stick
// figure: Send Back then puts the new figure first in the frame.
TEST_F(FigureEdit, NewStickFigureDropsAPolyfillOrStrokePickedOnAnotherFigure)
{
    // Each round leaves one kind of leftover selection, since Send Back looks at these before it
    // considers the figure.
    for (const bool polyfill : {true, false}) {
        SCOPED_TRACE(polyfill ? "polyfill" : "drawing stroke");
        Undo::instance().clearAll();
        setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {10, 0})})});
        d->selectedFigures = {1};
        if (polyfill) {
            d->selectedPolyfill = 5;
        } else {
            d->activeInkSegmentId = 1;
            d->activeDrawingStrokeIndex = 0;
        }
        d->newVrel(false);
        const int added = order()[1];
        EXPECT_EQ(d->selectedPolyfill, -1);
        EXPECT_EQ(d->activeDrawingStrokeIndex, -1);
        // With the leftover selection gone the command reaches the figure order: the new figure
        // goes from the top, above figure 1, to the bottom.
        d->sendBack(false);
        EXPECT_EQ(order(), (std::vector<int>{added, 1}));
    }
}

// ---- segment type, curve type, split and rubber limb -------------------------------------------

TEST_F(FigureEdit, TypeAndCurveChangesToggle)
{
    Segment bent = editBone(1, -1, {30, 0});
    bent.bendy = true;
    bent.curve = 12.0;
    setFigures({editFigure(1, {0, 0}, {bent})});
    select(1, 1);
    d->changeSegmentType(false);
    // Type 0 is a line and 1 an ellipse; the command switches between them.
    EXPECT_EQ(segment(1, 1).type, 1);
    d->changeSegmentType(false);
    EXPECT_EQ(segment(1, 1).type, 0);
    d->changeCurveType(false);
    EXPECT_FALSE(segment(1, 1).bendy);
    EXPECT_EQ(segment(1, 1).curve, 0.0);
    d->changeCurveType(false);
    EXPECT_TRUE(segment(1, 1).bendy);
    // The bend is lost when the segment is made straight. Switching back makes it bendy again, but
    // the old curve of 12 does not return.
    EXPECT_EQ(segment(1, 1).curve, 0.0);
    EXPECT_EQ(undoCount(), 4u);
}

TEST_F(FigureEdit, SplitHalvesASegmentUnderANewParent)
{
    setFigures(
        {editFigure(1, {0, 0},
                    {editBone(1, -1, {10, 0}), editBone(2, 1, {0, 80}), editBone(5, 2, {10, 0})})},
        0);
    setFigures(
        {editFigure(1, {0, 0},
                    {editBone(1, -1, {10, 0}), editBone(2, 1, {0, 80}), editBone(5, 2, {10, 0})})},
        3);
    d->selectedFrames = {0, 3};
    select(1, 2);
    // Measured at key 0 and used for both keys, which is valid because they hold identical
    // figures.
    const QPointF childEnd = tip(1, 5);
    d->splitSegment(false);
    for (int k : {0, 3}) {
        // The new segment 6 takes the half next to the old parent, and segment 2 keeps the far
        // half. Its child 5 can therefore stay attached to 2 without being moved.
        EXPECT_EQ(segment(1, 6, k).parent, 1);
        EXPECT_NEAR(segment(1, 6, k).length, 40.0, 1e-9);
        EXPECT_EQ(segment(1, 2, k).parent, 6);
        EXPECT_NEAR(segment(1, 2, k).length, 40.0, 1e-9);
        EXPECT_NEAR(tip(1, 5, k).x(), childEnd.x(), 1e-9);
        EXPECT_NEAR(tip(1, 5, k).y(), childEnd.y(), 1e-9);
    }
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(1, 3).getSegmentPosition(6), -1);
    EXPECT_EQ(figure(1, 0).getSegmentPosition(6), -1);
}

TEST_F(FigureEdit, RubberLimbCutsTheSegmentIntoEqualPieces)
{
    Segment source = editBone(2, 1, {60, 80}); // length 100
    source.imageGroupId = 4;
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), source})});
    select(1, 2);
    // Stands in for the dialog. The count is passed by reference: it arrives holding the suggested
    // value 2 and carries the answer back, and returning true accepts it.
    d->askRubberLimbSegmentCount = [](double& count) {
        EXPECT_EQ(count, 2.0);
        count = 5.0;
        return true;
    };
    // Has to be connected before the command runs, or the status message would be missed.
    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->makeRubberLimb(false);
    const Figure& f = figure(1);
    ASSERT_EQ(f.segments.size(), 6u);
    // The source becomes the last of the five pieces. It keeps its id and its image and is not
    // rubber, while the new pieces above it carry no image.
    EXPECT_EQ(segment(1, 2).imageGroupId, 4);
    EXPECT_FALSE(segment(1, 2).rubber);
    EXPECT_NEAR(segment(1, 2).length, 20.0, 1e-9);
    // Walk from the source up to segment 1: four rubber pieces of 20 along the old direction.
    int pieces = 0;
    for (int id = segment(1, 2).parent; id != 1; id = segment(1, id).parent, ++pieces) {
        // Stops the walk if the parent chain runs in a circle or is too long, so that a broken
        // chain fails the test instead of looping on.
        ASSERT_LT(pieces, 5);
        EXPECT_TRUE(segment(1, id).rubber);
        EXPECT_DOUBLE_EQ(segment(1, id).rubberBend, 3.0);
        EXPECT_EQ(segment(1, id).imageGroupId, -1);
        EXPECT_NEAR(segment(1, id).length, 20.0, 1e-9);
        EXPECT_NEAR(segment(1, id).angle, std::atan2(80.0, 60.0), 1e-12);
    }
    EXPECT_EQ(pieces, 4);
    // The end of the limb did not move.
    EXPECT_NEAR(tip(1, 2).x(), 70.0, 1e-9);
    EXPECT_NEAR(tip(1, 2).y(), 80.0, 1e-9);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(),
              QStringLiteral("Rubber limb created (5 segments)."));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(FigureEdit, RubberLimbCountIsRoundedAndClamped)
{
    struct Case
    {
        double answer;
        std::size_t segments; // pieces plus the source plus segment 1
    };
    // An answer of 2 adds one piece to the source and segment 1, making 3. 2.5 rounds up to 3
    // pieces, 30 is capped at 24 and -4 is raised to 2, which gives totals of 4, 25 and 3.
    for (const Case c : {Case{2.0, 3}, Case{2.5, 4}, Case{30.0, 25}, Case{-4.0, 3}}) {
        setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), editBone(2, 1, {48, 0})})});
        select(1, 2);
        d->askRubberLimbSegmentCount = [c](double& count) {
            count = c.answer;
            return true;
        };
        d->makeRubberLimb(false);
        EXPECT_EQ(figure(1).segments.size(), c.segments) << c.answer;
    }
}

TEST_F(FigureEdit, RubberLimbRefusesEllipsesAndStaticSegmentsBeforeAsking)
{
    Segment ellipse = editBone(2, 1, {40, 0});
    ellipse.type = 1;
    Segment fixed = editBone(3, 1, {0, 40});
    fixed.isStatic = true;
    setFigures({editFigure(1, {0, 0}, {editBone(1, -1, {10, 0}), ellipse, fixed})});
    // Counts how often the dialog is opened. Unsuitable segments have to be turned down before
    // that, so that the user is not asked for a number that cannot be used.
    int asked = 0;
    d->askRubberLimbSegmentCount = [&asked](double&) {
        ++asked;
        return false;
    };
    QSignalSpy messages(d, &Director::transientStatusMessage);
    select(1, 2);
    d->makeRubberLimb(false);
    select(1, 3);
    d->makeRubberLimb(false);
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.at(0).first().toString(),
              QStringLiteral("Make Rubber Limb is not available on ellipse segments."));
    EXPECT_EQ(messages.at(1).first().toString(),
              QStringLiteral("Make Rubber Limb needs a non-static line segment."));

    // A cancelled dialog changes nothing.
    select(1, 1);
    d->makeRubberLimb(false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(figure(1).segments.size(), 3u);
    EXPECT_EQ(undoCount(), 0u);
}

} // namespace
