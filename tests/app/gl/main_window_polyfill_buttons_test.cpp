// The fill tool's two buttons as a person uses them: joints clicked on the canvas, then
// "Finalize Polyfill" makes the polyfill of two joints or more as one step, and "Cancel
// Polyfill" drops the gathered joints with nothing made and nothing to undo.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Figure 1 at the origin whose joints 3, 5 and 7 lie at (100, 0), (100, 100) and (0, 100).
Figure polyfillButtonsFigure()
{
    // Each location is an offset from the bone before, since the loop hands every id on as the
    // next parent: (100, 0), then plus (0, 100) is (100, 100), then plus (-100, 0) is (0, 100).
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

// The point is given in scene units and rounded to a widget pixel. Events are processed before
// returning, so callers can check the result at once.
void clickJoint(Viewer& viewer, const QPointF& scene)
{
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, viewer.canvasPointToWidget(scene).toPoint());
    QCoreApplication::processEvents();
}

// A failed ASSERT leaves only this function, not the test that called it. That is why callers
// check HasFatalFailure after each call.
void pressButton(QPushButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Looks the figure up afresh on each call and returns a copy, so a result stays valid when the key
// changes later. Layer 0, key 0 and figure 1 must exist.
std::vector<Polyfill> polyfillsOnKey(const Director& d)
{
    const auto& kept = d.layers.at(0).frames.at(0).findFigure(1)->polyfills;
    return {kept.begin(), kept.end()};
}

} // namespace

TEST(PolyfillButtonsWindow, FinalizeMakesThePolyfillOfTwoJointsAndCancelDropsThem)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    Frame key;
    key.figures.push_back(polyfillButtonsFigure());
    // The scene becomes one layer with one key, the place polyfillsOnKey reads from. The playhead
    // is then put on that key, so that the clicks reach its figure.
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    Utilities::instance().setUsedFigureId(1);
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.updateViews(false);
    registeredCommand("fill_tool")->trigger();
    QCoreApplication::processEvents();
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    Undo& undo = Undo::instance();
    // The later checks count from here, so steps recorded during the setup do not matter.
    const std::size_t steps = undo.undos().size();

    // One joint is no polyfill: the button leaves the list gathering.
    clickJoint(*viewer, QPointF(100, 100));
    ASSERT_TRUE(d.pendingFillActive);
    ASSERT_EQ(d.fillPoints, std::vector<int>{5});
    pressButton(bar->finalizePolyfillButton);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(d.pendingFillActive);
    EXPECT_TRUE(polyfillsOnKey(d).empty());
    EXPECT_EQ(undo.undos().size(), steps);

    clickJoint(*viewer, QPointF(0, 100));
    ASSERT_EQ(d.fillPoints, (std::vector<int>{5, 7}));
    pressButton(bar->finalizePolyfillButton);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(d.pendingFillActive);
    EXPECT_TRUE(d.fillPoints.empty());
    ASSERT_EQ(polyfillsOnKey(d).size(), 1u);
    // The ids stand in the order the joints were clicked, 5 before 7.
    EXPECT_EQ(polyfillsOnKey(d).front().segmentIds, QList<int>({5, 7}));
    EXPECT_EQ(d.selectedPolyfill, polyfillsOnKey(d).front().id);
    EXPECT_EQ(undo.undos().size(), steps + 1);

    // Gathered again from nothing selected, then cancelled: nothing is made or recorded.
    d.selectedPolyfill = -1;
    // Leaving the fill tool and choosing it again makes the second gathering start from a newly
    // entered tool.
    registeredCommand("move_tool")->trigger();
    registeredCommand("fill_tool")->trigger();
    QCoreApplication::processEvents();
    clickJoint(*viewer, QPointF(100, 0));
    clickJoint(*viewer, QPointF(100, 100));
    // Joint 5 already belongs to the finished polyfill and can still be gathered for another.
    ASSERT_EQ(d.fillPoints, (std::vector<int>{3, 5}));
    pressButton(bar->cancelPolyfillButton);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(d.pendingFillActive);
    EXPECT_TRUE(d.fillPoints.empty());
    // The one polyfill and the one step are those of the first half; cancelling adds to neither.
    EXPECT_EQ(polyfillsOnKey(d).size(), 1u);
    EXPECT_EQ(undo.undos().size(), steps + 1);
}
