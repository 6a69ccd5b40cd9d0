// The fill tool gathering joints into polyfills, the polyfill operations behind it, and the
// bucket tool's press.
#include "tools/fill_tool.h"

#include "model/polyfill.h"
#include "tool_test_fixture.h"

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

TEST_F(FillToolTest, ABucketPressThatFillsNothingFallsThroughToTheSelection)
{
    d->setActiveTool(kBucketToolId);
    click(kJoint5);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_TRUE(frame().findFigure(1) != nullptr);
    EXPECT_EQ(undoCount(), 0u);
}

} // namespace
