// The pen and fill tools' unfinished paths in the shown window, driven by clicks and keys on the
// canvas: choosing the pen again drops its path, Return while the closing handles are pulled
// commits a closed stroke, the Draw tool's "Draw behind" puts a new pen figure or stroke, or a
// new shape, at the back, and Return closes the joints the fill tool has gathered.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "panels/top_bar.h"
#include "tools/pen_tool.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using cmdtest::command;

constexpr int kPathToolsPen = 17;
constexpr int kPathToolsFill = 5;

class MainWindowPathTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
    }
    // "Draw behind" off again, in the settings too, where the next window would read it.
    void TearDown() override
    {
        d.profile(DrawGroup).ink.behind = false;
        d.persistToolSettingsProfile(DrawGroup, true);
    }

    Director& d = Director::instance();
    Frame& frame() { return d.layers.at(std::size_t(d.activeLayer)).frames.at(d.currentFrame); }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    QPoint at(const QPointF& scene) const { return canvaswin::CanvasMap(*viewer).toWidget(scene); }
    void clickAt(const QPointF& scene)
    {
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, at(scene));
        QTest::qWait(20);
    }
    void pressReturn()
    {
        QTest::keyClick(viewer, Qt::Key_Return);
        QTest::qWait(20);
    }
    // "Draw behind" as the person sets it: on the Draw tool's bar, the only tool-options row of
    // the pen and the shape tool's ink that shows it.
    void setDrawBehind(bool on)
    {
        command("draw_tool")->trigger();
        TopBar* bar = window.topBarWidget();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->drawBehindButton->isVisible());
        if (bar->drawBehindButton->isChecked() != on)
            QTest::mouseClick(bar->drawBehindButton, Qt::LeftButton);
        ASSERT_EQ(bar->drawBehindButton->isChecked(), on);
    }
    // A drag on the canvas from one scene point to another, in ten steps.
    void dragOnCanvas(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at(from));
        for (int k = 1; k <= 10; ++k)
            QTest::mouseMove(viewer, at(from + (to - from) * k / 10.0));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at(to));
        QTest::qWait(20);
    }
    // A pen path of two clicks finished with Return.
    void penLine(const QPointF& from, const QPointF& to)
    {
        clickAt(from);
        clickAt(to);
        pressReturn();
    }
    // Every drawing stroke of a figure, in segment and stroke order.
    static std::vector<DrawingStroke> strokesOf(const Figure& figure)
    {
        std::vector<DrawingStroke> all;
        for (const Segment& s : figure.segments)
            for (const DrawingStroke& stroke : s.drawingStrokes)
                all.push_back(stroke);
        return all;
    }

    MainWindow window;
    Viewer* viewer = nullptr;
};

TEST_F(MainWindowPathTools, ChoosingThePenAgainDropsItsUnfinishedPath)
{
    command("pen_tool")->trigger();
    ASSERT_EQ(d.currentTool, kPathToolsPen);
    PenTool* pen = d.penTool();
    ASSERT_NE(pen, nullptr);
    clickAt({-100, 0});
    clickAt({0, -60});
    ASSERT_EQ(pen->anchors.size(), 2u);

    command("pen_tool")->trigger();
    EXPECT_EQ(d.currentTool, kPathToolsPen);
    EXPECT_TRUE(pen->anchors.empty());
    EXPECT_TRUE(pen->anchorPositions.empty());
    EXPECT_TRUE(frame().figures.empty());
    EXPECT_EQ(undoCount(), 0u);

    // The next click starts a path of its own, and Return then has only that one anchor.
    clickAt({50, 50});
    EXPECT_EQ(pen->anchors.size(), 1u);
    pressReturn();
    EXPECT_EQ(pen->anchors.size(), 1u);
    EXPECT_TRUE(frame().figures.empty());
}

// The keys on a pen path of three clicks: Escape drops it, Backspace takes its last anchor back,
// Return makes the figure, and Tab only moves the focus out of the canvas.
TEST_F(MainWindowPathTools, KeysOnAPenPathCancelRemoveFinishOrMoveTheFocus)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        std::size_t anchors;
        std::size_t figures;
        bool canvasKeepsFocus;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, 0u, 0u, true},
        {"Backspace", Qt::Key_Backspace, 2u, 0u, true},
        {"Return", Qt::Key_Return, 0u, 1u, true},
        {"Tab", Qt::Key_Tab, 3u, 0u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command("pen_tool")->trigger();
        ASSERT_EQ(d.currentTool, kPathToolsPen);
        PenTool* pen = d.penTool();
        ASSERT_NE(pen, nullptr);
        frame().figures = {};
        clickAt({-100, 0});
        clickAt({0, -60});
        clickAt({100, 0});
        ASSERT_EQ(pen->anchors.size(), 3u);
        viewer->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->hasFocus(); }, 1000));
        QTest::keyClick(viewer, c.key);
        QTest::qWait(20);
        EXPECT_EQ(pen->anchors.size(), c.anchors);
        EXPECT_EQ(frame().figures.size(), c.figures);
        EXPECT_EQ(viewer->hasFocus(), c.canvasKeepsFocus);
    }
}

TEST_F(MainWindowPathTools, ReturnWhileTheClosingHandlesArePulledCommitsAClosedStroke)
{
    command("pen_tool")->trigger();
    PenTool* pen = d.penTool();
    ASSERT_NE(pen, nullptr);
    // Without auto-curve, a press on the first anchor pulls the closing handles until release.
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    QCheckBox* autoCurve = bar->penAutoCurveCheck;
    ASSERT_TRUE(autoCurve->isVisible());
    ASSERT_TRUE(autoCurve->isChecked());
    QTest::mouseClick(autoCurve, Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, autoCurve->height() / 2));
    ASSERT_FALSE(autoCurve->isChecked());
    ASSERT_FALSE(d.profile(PenGroup).ink.autoCurve);

    const QPointF corners[] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    for (const QPointF& c : corners)
        clickAt(c);
    ASSERT_EQ(pen->anchors.size(), 4u);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at(corners[0]));
    QTest::mouseMove(viewer, at(corners[0] + QPointF(20, 10)));
    ASSERT_EQ(pen->dragMode, 2);
    ASSERT_TRUE(frame().figures.empty());

    pressReturn();
    EXPECT_TRUE(pen->anchors.empty());
    ASSERT_EQ(frame().figures.size(), 1u);
    const std::vector<DrawingStroke> ink = strokesOf(frame().figures[0]);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_TRUE(ink[0].closed);
    EXPECT_EQ(ink[0].curves.size(), 4u);

    // Letting go afterwards adds nothing more.
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at(corners[0] + QPointF(20, 10)));
    QTest::qWait(20);
    EXPECT_EQ(frame().figures.size(), 1u);
    EXPECT_TRUE(pen->anchors.empty());
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(MainWindowPathTools, DrawBehindPutsANewPenFigureAtTheBackOfTheFrame)
{
    command("pen_tool")->trigger();
    penLine({-100, 0}, {100, 0});
    ASSERT_EQ(frame().figures.size(), 1u);
    const int first = frame().figures[0].id;

    setDrawBehind(true);
    command("pen_tool")->trigger();
    penLine({-100, 40}, {100, 40});
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_NE(frame().figures[0].id, first);
    EXPECT_EQ(frame().figures[1].id, first);
    EXPECT_EQ(undoCount(), 2u);

    // Turned off again, the next figure goes in front.
    setDrawBehind(false);
    command("pen_tool")->trigger();
    penLine({-100, 80}, {100, 80});
    ASSERT_EQ(frame().figures.size(), 3u);
    EXPECT_EQ(frame().figures[1].id, first);
}

TEST_F(MainWindowPathTools, DrawBehindPutsANewShapeAtTheBackOfTheFrame)
{
    command("shape_tool")->trigger();
    ASSERT_EQ(d.currentTool, 15);
    dragOnCanvas({-100, -60}, {-20, 0});
    ASSERT_EQ(frame().figures.size(), 1u);
    const int first = frame().figures[0].id;

    setDrawBehind(true);
    command("shape_tool")->trigger();
    dragOnCanvas({20, -60}, {100, 0});
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_NE(frame().figures[0].id, first);
    EXPECT_EQ(frame().figures[1].id, first);
}

TEST_F(MainWindowPathTools, DrawBehindInADrawConnectedBuildPutsTheStrokeBeforeTheInk)
{
    setDrawBehind(true);
    command("pen_tool")->trigger();
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->drawTogetherButton->isVisible());
    QTest::mouseClick(bar->drawTogetherButton, Qt::LeftButton);
    ASSERT_TRUE(d.drawTogether);

    penLine({-100, 0}, {100, 0});
    ASSERT_EQ(frame().figures.size(), 1u);
    ASSERT_EQ(d.multiStrokeFigureId, frame().figures[0].id);
    const std::vector<DrawingStroke> before = strokesOf(frame().figures[0]);
    ASSERT_EQ(before.size(), 1u);

    penLine({-100, 40}, {100, 40});
    ASSERT_EQ(frame().figures.size(), 1u);
    const std::vector<DrawingStroke> after = strokesOf(frame().figures[0]);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0].id, before[0].id);
    EXPECT_EQ(after[1].id, before[0].id);
    EXPECT_EQ(undoCount(), 2u);
}

// A figure at the origin whose joints 3, 5 and 7 lie at (100, 0), (100, 100) and (0, 100).
Figure pathToolsFillFigure()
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
    return figure;
}

TEST_F(MainWindowPathTools, ReturnClosesTheJointsTheFillToolGatheredFromTwoOn)
{
    frame().figures.push_back(pathToolsFillFigure());
    Utilities::instance().setUsedFigureId(1);
    d.invalidateFinalFrameCache();
    viewer->update();
    command("fill_tool")->trigger();
    ASSERT_EQ(d.currentTool, kPathToolsFill);

    // One gathered joint: Return leaves it gathering.
    clickAt({100, 0});
    ASSERT_TRUE(d.pendingFillActive);
    ASSERT_EQ(d.fillPoints, std::vector<int>{3});
    pressReturn();
    EXPECT_TRUE(d.pendingFillActive);
    EXPECT_EQ(d.fillPoints, std::vector<int>{3});
    EXPECT_TRUE(frame().findFigure(1)->polyfills.empty());
    EXPECT_EQ(undoCount(), 0u);

    // Two: Return closes them into the figure's first polyfill, selected, as one step.
    clickAt({100, 100});
    ASSERT_EQ(d.fillPoints, (std::vector<int>{3, 5}));
    pressReturn();
    EXPECT_FALSE(d.pendingFillActive);
    EXPECT_TRUE(d.fillPoints.empty());
    const Figure& figure = *frame().findFigure(1);
    ASSERT_EQ(figure.polyfills.size(), 1u);
    EXPECT_EQ(figure.polyfills[0].id, 1);
    EXPECT_EQ(figure.polyfills[0].segmentIds, QList<int>({3, 5}));
    EXPECT_EQ(d.selectedPolyfill, 1);
    EXPECT_EQ(undoCount(), 1u);
}

} // namespace
