// The fill tool gathering joints into polyfills, the polyfill operations behind it, and the
// bucket tool's press.
#include "tools/fill_tool.h"

#include "director/director_fakes.h"
#include "model/polyfill.h"
#include "tool_test_fixture.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"

namespace {

constexpr int kFillToolId = 5;
constexpr int kBucketToolId = 11;

// A figure at the origin whose joints 3, 5 and 7 lie at (100, 0), (100, 100) and (0, 100); an
// older polyfill (id 4) runs from the root point through joint 3.
Figure fillFigure()
{
    Figure figure;
    figure.id = 1;
    const std::pair<int, QPointF> bones[] = {{3, {100, 0}}, {5, {0, 100}}, {7, {-100, 0}}};
    int parent = -1;
    for (const auto& [id, location] : bones) {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.location = location;
        s.setLengthAndAngle();
        figure.addSegment(s);
        parent = id;
    }
    Polyfill older;
    older.id = 4;
    older.addSegmentId(-1);
    older.addSegmentId(3);
    figure.polyfills.push_back(older);
    figure.insertPolyfillMarker(4, static_cast<int>(figure.segments.size()));
    return figure;
}

const QPointF kJoint3(100, 0);
const QPointF kJoint5(100, 100);
const QPointF kJoint7(0, 100);

class FillToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        setFigures({fillFigure()});
        d->setActiveTool(kFillToolId);
    }

    const Figure& figure() { return *frame().findFigure(1); }
    const Polyfill* polyfill(int id)
    {
        const int at = figure().getPolyfillPosition(id);
        return at < 0 ? nullptr : &figure().polyfills[std::size_t(at)];
    }
    static QList<int> ids(std::initializer_list<int> list) { return QList<int>(list); }
};

TEST_F(FillToolTest, ClickingTheFirstGatheredJointAgainClosesANewPolyfillOnTop)
{
    click(kJoint3);
    click(kJoint5);
    click(kJoint5); // the last joint again: nothing
    click(kJoint7);
    EXPECT_TRUE(d->pendingFillActive);
    EXPECT_EQ(d->fillPoints, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(undoCount(), 0u);

    click(kJoint3);
    EXPECT_FALSE(d->pendingFillActive);
    EXPECT_TRUE(d->fillPoints.empty());
    const Polyfill* made = polyfill(5); // one above the largest id, 4
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->segmentIds, ids({3, 5, 7}));
    EXPECT_EQ(d->selectedPolyfill, 5);
    // Drawn above every segment: its marker is the last entry.
    EXPECT_EQ(figure().getSegmentPosition(7) < int(figure().segments.size()) - 1, true);
    EXPECT_TRUE(figure().segments.back().polyfillMarker);
    EXPECT_EQ(figure().segments.back().markerPolyfillId, 5);
    // Its geometry is built from the joints.
    EXPECT_EQ(made->startPoint, kJoint3);
    EXPECT_EQ(made->points, (QList<QPointF>{kJoint5, kJoint7}));
    EXPECT_FALSE(made->path.isEmpty());
    EXPECT_TRUE(d->sceneModified);
    EXPECT_EQ(undoCount(), 1u);

    Undo::instance().undoIt();
    EXPECT_EQ(polyfill(5), nullptr);
    // Redo brings it back with its outline, so the canvas shows the fill again.
    Undo::instance().redo();
    const Polyfill* back = polyfill(5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->startPoint, kJoint3);
    EXPECT_EQ(back->points, (QList<QPointF>{kJoint5, kJoint7}));
    EXPECT_FALSE(back->path.isEmpty());
}

TEST_F(FillToolTest, EmptyCanvasDeselectsButKeepsGatheringAndABodySelectsItsPolyfill)
{
    click(kJoint3);
    click({400, 400});
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->selectedSegment, -1);
    EXPECT_TRUE(d->pendingFillActive);
    EXPECT_EQ(d->fillPoints, std::vector<int>{3});

    d->cancel(false);
    EXPECT_FALSE(d->pendingFillActive);
    click(kJoint3);
    click(kJoint5);
    click(kJoint7);
    click(kJoint3);
    ASSERT_NE(polyfill(5), nullptr);
    d->selectedPolyfill = -1;
    d->selectedFigures.clear();
    click({80, 80}); // inside the triangle of joints 3, 5 and 7, away from every joint
    EXPECT_EQ(d->selectedPolyfill, 5);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->activeFigureId, 1);
    EXPECT_EQ(d->selectedSegment, 0);
}

TEST_F(FillToolTest, TheFirstJointOfAPolyfillSelectsItAndAnotherJointExtendsIt)
{
    click(kJoint3);
    click(kJoint5);
    click(kJoint3); // polyfill 5: 3, 5
    ASSERT_EQ(d->selectedPolyfill, 5);
    d->sceneModified = false;
    const std::size_t before = undoCount();

    click(kJoint7);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({3, 5, 7}));
    // Extending is an edit: the scene is marked, so quitting asks before losing it.
    EXPECT_TRUE(d->sceneModified);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(polyfill(5)->points, (QList<QPointF>{kJoint5, kJoint7}));

    // Its own first or last joint changes nothing.
    click(kJoint7);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({3, 5, 7}));

    // Pressing joint 3 with nothing selected picks the polyfill that starts there.
    d->selectedPolyfill = -1;
    click(kJoint3);
    EXPECT_EQ(d->selectedPolyfill, 5);
    EXPECT_FALSE(d->pendingFillActive);
}

// Polyfill ids and joint ids belong to their figure: a joint of figure B clicked while A's
// polyfill is selected, or while joints of A are gathered, starts a list of its own on B; B's
// polyfill of the same id is left alone, and the list then closes on B.
TEST_F(FillToolTest, AJointOfAnotherFigureStartsItsOwnList)
{
    const QPointF shift(300, 0);
    const auto withPolyfill5 = [](Figure f) {
        Polyfill second;
        second.id = 5;
        second.addSegmentId(3);
        second.addSegmentId(5);
        f.polyfills.push_back(second);
        f.insertPolyfillMarker(5, static_cast<int>(f.segments.size()));
        return f;
    };
    const struct
    {
        const char* name;
        std::vector<QPointF> onA;
    } cases[] = {
        {"A's polyfill 5 selected at its first joint", {kJoint3}},
        {"joints 5 and 7 of A gathered", {kJoint5, kJoint7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d->cancel(false);
        Undo::instance().clearAll();
        Figure a = withPolyfill5(fillFigure());
        Figure b = withPolyfill5(fillFigure());
        b.id = 2;
        b.location = shift;
        setFigures({a, b});
        for (const QPointF& p : c.onA)
            click(p);
        ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
        ASSERT_TRUE(d->selectedPolyfill == 5 || d->pendingFillActive);

        click(kJoint7 + shift);
        const Figure& onB = *frame().findFigure(2);
        ASSERT_EQ(onB.polyfills.size(), 2u);
        EXPECT_EQ(onB.polyfills[1].segmentIds, ids({3, 5}));
        EXPECT_EQ(frame().findFigure(1)->polyfills[1].segmentIds, ids({3, 5}));
        EXPECT_EQ(undoCount(), 0u);
        EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
        EXPECT_EQ(d->selectedPolyfill, -1);
        EXPECT_TRUE(d->pendingFillActive);
        EXPECT_EQ(d->fillPoints, std::vector<int>{7});

        click(kJoint5 + shift);
        click(kJoint7 + shift);
        const Figure& closed = *frame().findFigure(2);
        ASSERT_EQ(closed.polyfills.size(), 3u);
        EXPECT_EQ(closed.polyfills[2].segmentIds, ids({7, 5}));
        EXPECT_EQ(frame().findFigure(1)->polyfills.size(), 2u);
        EXPECT_EQ(undoCount(), 1u);
    }
}

TEST_F(FillToolTest, DeleteTakesBackGatheredPointsThenShortensTheSelectedPolyfill)
{
    click(kJoint3);
    click(kJoint5);
    d->deleteDispatch(false);
    EXPECT_EQ(d->fillPoints, std::vector<int>{3});
    EXPECT_TRUE(d->pendingFillActive);
    d->deleteDispatch(false);
    EXPECT_TRUE(d->fillPoints.empty());
    EXPECT_FALSE(d->pendingFillActive);
    d->deleteDispatch(false);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_NE(polyfill(4), nullptr);

    click(kJoint3);
    click(kJoint5);
    click(kJoint7);
    click(kJoint3);
    ASSERT_EQ(d->selectedPolyfill, 5);
    d->deleteDispatch(false);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({3, 5}));
    d->deleteDispatch(false);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({3}));
    d->deleteDispatch(false);
    EXPECT_EQ(polyfill(5), nullptr);
    EXPECT_EQ(d->selectedPolyfill, -1);
    for (const Segment& s : figure().segments)
        EXPECT_NE(s.markerPolyfillId, 5);
    EXPECT_NE(polyfill(4), nullptr);
}

// On an in-between the fill tool may gather joints, but closing, extending or shortening a
// polyfill would change the key before, which the canvas is not showing: each is refused with
// the tween-frame warning, and both keys stay as they were.
TEST_F(FillToolTest, OnAnInBetweenStoringAPolyfillIsRefusedWithTheTweenWarning)
{
    vktest::FakeMainWindow window; // the warning's settings
    d->setMainWindow(&window);
    click(kJoint3);
    click(kJoint5);
    click(kJoint3); // polyfill 5: 3, 5 on key 0
    ASSERT_NE(polyfill(5), nullptr);
    click({400, 400}); // nothing selected
    d->layers[0].frames[0].tweenType = 1;
    d->layers[0].frames[6] = frame();
    d->setPlayheadAt(3, true, false);
    ASSERT_TRUE(d->onTweenFrame);
    d->sceneModified = false;
    const std::size_t records = undoCount();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();

    // Gathering 5 and 7 works; closing on 5 is refused and keeps the gathered joints.
    click(kJoint5);
    click(kJoint7);
    click(kJoint5);
    EXPECT_EQ(d->fillPoints, (std::vector<int>{5, 7}));
    EXPECT_TRUE(d->pendingFillActive);
    // Delete takes gathered joints back, as on a key.
    d->deleteDispatch(false);
    d->deleteDispatch(false);
    EXPECT_FALSE(d->pendingFillActive);
    // Joint 3 picks polyfill 5; joint 7 would extend it, Delete would shorten it.
    click(kJoint3);
    ASSERT_EQ(d->selectedPolyfill, 5);
    click(kJoint7);
    d->deleteDispatch(false);

    ASSERT_EQ(messages.shown.size(), 3u);
    for (const auto& shown : messages.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Can't Edit on a Tween Frame"));
    for (int key : {0, 6}) {
        SCOPED_TRACE(key);
        const Figure& f = *d->layers[0].frames.at(key).findFigure(1);
        ASSERT_EQ(f.polyfills.size(), 2u);
        EXPECT_EQ(f.polyfills[1].segmentIds, ids({3, 5}));
    }
    EXPECT_EQ(undoCount(), records);
    EXPECT_FALSE(d->sceneModified);
    d->setMainWindow(nullptr);
}

TEST_F(FillToolTest, FinalizeNeedsTwoPointsAndLeavingTheToolClosesTheList)
{
    click(kJoint5);
    d->finalizePolyfill(false);
    EXPECT_TRUE(d->pendingFillActive);
    EXPECT_EQ(polyfill(5), nullptr);
    click(kJoint7);
    d->finalizePolyfill(false);
    ASSERT_NE(polyfill(5), nullptr);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({5, 7}));

    d->selectedPolyfill = -1;
    click(kJoint7);
    click(kJoint3);
    d->setActiveTool(0);
    ASSERT_NE(polyfill(6), nullptr);
    EXPECT_EQ(polyfill(6)->segmentIds, ids({7, 3}));
}

TEST_F(FillToolTest, GeometryUsesTheRootPointAndSkipsJointsThatAreGone)
{
    Figure f = fillFigure();
    f.location = QPointF(10, 10);
    Polyfill p;
    p.id = 9;
    for (int id : {-1, 42, 5, 7})
        p.addSegmentId(id);
    f.polyfills.push_back(p);
    setFigures({f});
    d->buildPainterPaths(frame(), 0, 1);
    const Polyfill* built = polyfill(9);
    EXPECT_EQ(built->startPoint, QPointF(10, 10));
    EXPECT_EQ(built->points, (QList<QPointF>{QPointF(110, 110), QPointF(10, 110)}));
}

// A stroke of straight spans through the points, closed back to the first when asked.
DrawingStroke bucketInkPath(const std::vector<QPointF>& points, bool closed)
{
    DrawingStroke stroke;
    const std::size_t spans = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < spans; ++i) {
        const QPointF a = points[i];
        const QPointF b = points[(i + 1) % points.size()];
        ThickCubic span;
        span.p0 = a;
        span.cp1 = a + (b - a) / 3.0;
        span.cp2 = a + 2.0 * (b - a) / 3.0;
        span.p3 = b;
        span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
        stroke.curves.push_back(span);
    }
    stroke.closed = closed;
    return stroke;
}

// An ink figure 5 of one segment (id 1) holding a stroke 6 wide.
Figure bucketInkFigure(const DrawingStroke& stroke)
{
    Figure figure;
    figure.id = 5;
    figure.thickness = 6.0;
    figure.drawingStrokeSmoothing = 0.0;
    Segment ink;
    ink.id = 1;
    ink.drawingStrokes.push_back(stroke);
    figure.segments.push_back(ink);
    return figure;
}

// The bucket on a canvas of 1920 x 1080, where it can fill the inside of a square ring from
// (0, 0) to (200, 200).
class BucketPressTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        d->setViewer(&canvas);
        d->setActiveTool(kBucketToolId);
        d->bucketGapSize = 0.0;
        d->bucketHoles = false;
        d->bucketHairlines = false;
        d->profile(BucketGroup).ink.behind = false;
    }
    void TearDown() override { d->setViewer(nullptr); }

    static DrawingStroke ring()
    {
        return bucketInkPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true);
    }
    std::size_t figureCount() { return frame().figures.size(); }

    vktest::FakeViewer canvas;
};

// A press that fills nothing goes on to select what is under it. A press that fills selects the
// new fill, even over a joint, and the rest of its gesture does nothing.
TEST_F(BucketPressTest, APressThatFillsNothingSelectsAndOneThatFillsIsUsedUp)
{
    setFigures({fillFigure()});
    click(kJoint5); // no ink encloses anything: the joint is selected
    EXPECT_EQ(figureCount(), 1u);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 5);

    setFigures({fillFigure(), bucketInkFigure(ring())});
    d->selectedFigures.clear();
    d->selectedSegment = -1;
    press(kJoint5);
    ASSERT_EQ(figureCount(), 3u);
    const int fill = frame().figures[1].id; // put under the ring
    EXPECT_NE(fill, 1);
    EXPECT_NE(fill, 5);
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{fill});
    EXPECT_TRUE(d->pressConsumed);
    const Frame filled = frame();
    move({150, 150});
    move({300, 300});
    release({300, 300});
    ASSERT_EQ(frame().figures.size(), filled.figures.size());
    for (std::size_t i = 0; i < filled.figures.size(); ++i)
        EXPECT_EQ(frame().figures[i].location, filled.figures[i].location) << i;
    EXPECT_EQ(d->selectedFigures, std::vector<int>{fill});
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_FALSE(d->pressConsumed);
    EXPECT_FALSE(d->mousePressed);
}

// Alt alone hands the press to the add-strokes pick, which takes it: on the ring's ink it starts
// adding strokes to the ring's segment, inside the ring it finds no drawing, and neither fills.
// With Shift as well, or with no key, the press fills.
TEST_F(BucketPressTest, WithAltAloneThePressPicksTheDrawingToAddStrokesToInsteadOfFilling)
{
    const struct
    {
        const char* name;
        ToolModifiers held;
        QPointF at;
        bool fills;
        int sessionFigure;
    } cases[] = {
        {"Alt on the ink", mods(false, true, false), {100, 0}, false, 5},
        {"Alt inside", mods(false, true, false), {100, 100}, false, -1},
        {"Alt and Shift inside", mods(false, true, true), {100, 100}, true, -1},
        {"no key inside", mods(false, false, false), {100, 100}, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFigures({bucketInkFigure(ring())});
        const std::size_t undos = undoCount();
        d->multiStrokeFigureId = -1;
        d->multiStrokeSegmentId = -1;
        click(c.at, c.held);
        EXPECT_EQ(figureCount(), c.fills ? 2u : 1u);
        EXPECT_EQ(undoCount(), undos + (c.fills ? 1u : 0u));
        EXPECT_EQ(d->multiStrokeFigureId, c.sessionFigure);
        EXPECT_EQ(d->multiStrokeSegmentId, c.sessionFigure == -1 ? -1 : 1);
    }
}

// Return (or Enter) closes the gathered list as a polyfill once it holds two joints; with one it
// leaves the list gathering.
TEST_F(FillToolTest, EnterClosesAListOfTwoOrMoreJoints)
{
    click(kJoint5);
    d->enterPressed(false); // the command Return and Enter trigger
    EXPECT_TRUE(d->pendingFillActive);
    EXPECT_EQ(d->fillPoints, (std::vector<int>{5}));
    EXPECT_EQ(polyfill(5), nullptr);
    EXPECT_EQ(undoCount(), 0u);

    click(kJoint7);
    d->enterPressed(false);
    EXPECT_FALSE(d->pendingFillActive);
    EXPECT_TRUE(d->fillPoints.empty());
    ASSERT_NE(polyfill(5), nullptr);
    EXPECT_EQ(polyfill(5)->segmentIds, ids({5, 7}));
    EXPECT_EQ(d->selectedPolyfill, 5);
    EXPECT_EQ(undoCount(), 1u);
    // A second press has no list left to close.
    d->enterPressed(false);
    EXPECT_EQ(polyfill(6), nullptr);
    EXPECT_EQ(undoCount(), 1u);
}

} // namespace
