#include "widgets/graph_widget.h"

#include "common/test_support.h"
#include "stopmotion/stop_motion_host.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

const bool g_graphHostResetRegistered = [] {
    vktest::addSingletonReset([] { StopMotionHost::instance().reset(); });
    return true;
}();

// Three control points on the diagonal of a 100 by 100 curve, with straight handles, and head
// and tail extensions outside the range.
QList<QPointF> diagonalCurve()
{
    return {{-40, 0}, {-20, 0}, {-20, 0},   {0, 0},     {10, 10},   {40, 40},  {50, 50},
            {60, 60}, {90, 90}, {100, 100}, {120, 100}, {120, 100}, {140, 100}};
}

void sendGraphMouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

bool allFinite(const QList<QPointF>& points)
{
    for (const QPointF& p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return true;
}

} // namespace

// A 101 by 100 widget over a 100 by 100 curve: the curve point (x, y) is drawn at local pixel
// (1.01 x - 1, y), and the pointer at (px, py) is the curve point ((px - 1) / 1.01, 100 - py).
class GraphWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph.horizontalRange = 100;
        graph.verticalRange = 100;
        graph.resize(101, 100);
        graph.setPoints(diagonalCurve());
    }

    GraphWidget graph;
};

TEST_F(GraphWidgetTest, ConstructionRegistersWithTheHost)
{
    EXPECT_EQ(graph.objectName(), "GraphAreaWidget");
    EXPECT_EQ(StopMotionHost::instance().graphEditor, &graph);
    {
        GraphWidget other;
        EXPECT_EQ(StopMotionHost::instance().graphEditor, &other);
    }
    EXPECT_EQ(StopMotionHost::instance().graphEditor, nullptr);
}

TEST_F(GraphWidgetTest, CoordinateConversions)
{
    EXPECT_EQ(graph.convertPointToLocal(QPointF(50, 50)), QPointF(49.5, 50));
    EXPECT_EQ(graph.convertPointToLocal(QPointF(-40, 0)), QPointF(0, 0));
    EXPECT_EQ(graph.viewToStrokePoint(QPointF(102, 0)), QPointF(100, 100));
    EXPECT_EQ(graph.getInvertedPoint(QPointF(11, 30)), QPointF(10, 70));
    EXPECT_EQ(graph.checkPoint(QPointF(-5, 150)), QPointF(0, 100));
}

TEST_F(GraphWidgetTest, ControlPointsKeepTheMinimumGap)
{
    QSignalSpy changed(&graph, &GraphWidget::controlPointChanged);
    graph.moveCentralControlPoint(6, QPointF(100, 0));
    QList<QPointF> points = graph.getPoints();
    EXPECT_DOUBLE_EQ(points.at(9).x() - points.at(6).x(), 20.0);
    // Its handles went along.
    EXPECT_EQ(points.at(5), QPointF(70, 40));
    EXPECT_EQ(points.at(7), QPointF(90, 60));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    graph.moveCentralControlPoint(6, QPointF(-100, 0));
    points = graph.getPoints();
    EXPECT_DOUBLE_EQ(points.at(6).x() - points.at(3).x(), 20.0);

    // A move that the gap and the range cancel does nothing.
    changed.clear();
    graph.moveCentralControlPoint(6, QPointF(-5, 0));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GraphWidgetTest, OutHandleStopsAtItsPointAndTurnsTheOtherHandle)
{
    // Select the out-handle of the middle point (60, 60) through the next-point command.
    graph.selectNextControlPoint(); // 3
    for (int i = 0; i < 4; ++i)
        graph.selectNextControlPoint();
    ASSERT_EQ(graph.currentIndex(), 7);
    QSignalSpy position(&graph, &GraphWidget::updateCurrentPosition);
    graph.moveCurrentControlPoint(QPointF(-30, 0));
    const QList<QPointF> points = graph.getPoints();
    EXPECT_EQ(points.at(7), QPointF(50, 60));
    // The in-handle (40, 40) lay sqrt(200) from the point; it now points straight down.
    EXPECT_NEAR(points.at(5).x(), 50.0, 1e-4);
    EXPECT_NEAR(points.at(5).y(), 50.0 - std::sqrt(200.0), 1e-4);
    ASSERT_EQ(position.count(), 1);
    EXPECT_EQ(position.at(0).at(0).toInt(), 7);
}

TEST_F(GraphWidgetTest, RemovingEndsResetsThemAndMiddlesDeleteAGroup)
{
    QSignalSpy changed(&graph, &GraphWidget::controlPointChanged);
    QSignalSpy removed(&graph, &GraphWidget::controlPointRemoved);
    EXPECT_TRUE(graph.removeControlPoint(3));
    QList<QPointF> points = graph.getPoints();
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(points.at(i), QPointF(0, 0)) << i;
    EXPECT_NEAR(points.at(4).x(), 6.3, 1e-9);
    EXPECT_NEAR(points.at(4).y(), 6.3, 1e-9);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(removed.count(), 0);

    EXPECT_TRUE(graph.removeControlPoint(11));
    points = graph.getPoints();
    EXPECT_NEAR(points.at(8).x(), 93.7, 1e-9);
    for (int i = 9; i <= 12; ++i)
        EXPECT_EQ(points.at(i), QPointF(100, 100)) << i;

    EXPECT_TRUE(graph.removeControlPoint(7)); // the out-handle of the middle point
    EXPECT_EQ(graph.getPoints().size(), 10);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 6);
    EXPECT_EQ(graph.currentIndex(), -1);
    EXPECT_FALSE(graph.removeCurrentControlPoint());
    EXPECT_FALSE(graph.removeControlPoint(-1));
}

TEST_F(GraphWidgetTest, PressesPickPointsOrAddThemOnTheCurve)
{
    StopMotionHost& host = StopMotionHost::instance();
    // The middle point (50, 50) is drawn at local (49.5, 50), that is pointer (50.5, 50).
    sendGraphMouse(&graph, QEvent::MouseButtonPress, QPointF(52, 51), Qt::LeftButton);
    EXPECT_EQ(graph.currentIndex(), 6);
    EXPECT_EQ(host.deleteTarget, StopMotionHost::DeleteGraphPoint);
    QSignalSpy changed(&graph, &GraphWidget::controlPointChanged);
    sendGraphMouse(&graph, QEvent::MouseButtonRelease, QPointF(52, 51), Qt::NoButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());

    // Nearest to the first control point: only clears the selection.
    sendGraphMouse(&graph, QEvent::MouseButtonPress, QPointF(3, 97), Qt::LeftButton);
    EXPECT_EQ(graph.currentIndex(), -1);
    sendGraphMouse(&graph, QEvent::MouseButtonRelease, QPointF(3, 97), Qt::NoButton);

    // On the curve, at (25, 25), far enough from both neighbours: a new control point.
    host.selectedMotionPathIndex = 0;
    QSignalSpy added(&graph, &GraphWidget::controlPointAdded);
    sendGraphMouse(&graph, QEvent::MouseButtonPress, QPointF(25.25, 75), Qt::LeftButton);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toInt(), 6);
    EXPECT_EQ(graph.currentIndex(), 6);
    const QList<QPointF> points = graph.getPoints();
    ASSERT_EQ(points.size(), 16);
    // The first path sample within 3 pixels of the pointer.
    EXPECT_NEAR(points.at(6).x(), 25, 3.5);
    EXPECT_NEAR(points.at(6).y(), points.at(6).x(), 0.3);
    EXPECT_NEAR(points.at(7).x() - points.at(6).x(), 6.3, 1e-4);
    // The new point is chosen, and Delete goes to it rather than to the whole path.
    EXPECT_EQ(host.deleteTarget, StopMotionHost::DeleteGraphPoint);
    sendGraphMouse(&graph, QEvent::MouseButtonRelease, QPointF(25.25, 75), Qt::NoButton);

    // Within 20 units of a control point nothing is added.
    added.clear();
    graph.setPoints(diagonalCurve());
    sendGraphMouse(&graph, QEvent::MouseButtonPress, QPointF(60.6, 40), Qt::LeftButton);
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(graph.getPoints().size(), 13);
}

TEST_F(GraphWidgetTest, AddedPointsAreAlwaysFinite)
{
    // A large widget over a short curve: the path is sampled so coarsely that neither end of
    // the segment is found on it, which left the slope of the new handles undefined.
    graph.resize(1000, 1000);
    graph.setPoints({{0, 0},
                     {0, 0},
                     {0, 0},
                     {0, 0},
                     {30, 0},
                     {70, 100},
                     {100, 100},
                     {100, 100},
                     {100, 100},
                     {100, 100}});
    const QPainterPath path = graph.getPainterPath();
    auto sampledNear = [&path](const QPointF& local) {
        for (int i = 1; i <= 99; ++i) {
            const QPointF s = path.pointAtPercent(i / 100.0);
            if (std::abs(s.x() - local.x()) <= 3 && std::abs(s.y() - local.y()) <= 3)
                return true;
        }
        return false;
    };
    ASSERT_FALSE(sampledNear(graph.convertPointToLocal(QPointF(0, 0))));
    ASSERT_FALSE(sampledNear(graph.convertPointToLocal(QPointF(100, 100))));

    QSignalSpy added(&graph, &GraphWidget::controlPointAdded);
    graph.addControlPoint(0.5);
    ASSERT_EQ(added.count(), 1);
    const QList<QPointF> points = graph.getPoints();
    EXPECT_EQ(points.size(), 13);
    EXPECT_TRUE(allFinite(points));
}

TEST_F(GraphWidgetTest, FirstAndLastMoveOnlyThroughTheOwner)
{
    QSignalSpy ends(&graph, &GraphWidget::firstLastXPostionChanged);
    QSignalSpy changed(&graph, &GraphWidget::controlPointChanged);
    graph.setFirstLastXPosition({10, 80}, false);
    const QList<QPointF> points = graph.getPoints();
    EXPECT_EQ(points.at(3).x(), 10);
    EXPECT_EQ(points.at(9).x(), 80);
    EXPECT_EQ(graph.currentIndex(), -1);
    ASSERT_FALSE(ends.isEmpty());
    EXPECT_EQ(ends.last().at(0).toDouble(), 10);
    EXPECT_EQ(ends.last().at(1).toDouble(), 80);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_FALSE(changed.last().at(0).toBool());
}

TEST_F(GraphWidgetTest, HandlesOutsideTheRangeAreShownOnItsEdge)
{
    QList<QPointF> points = diagonalCurve();
    points[7] = QPointF(60, 140); // out-handle of (50, 50), above the range
    graph.setPoints(points);
    // Slid back along the handle line (slope 9) to y = 100.
    const QPointF visible = graph.getVisibleHandlePos(7);
    EXPECT_NEAR(visible.x(), 50 + 50.0 / 9.0, 1e-9);
    EXPECT_NEAR(visible.y(), 100, 1e-9);
    EXPECT_EQ(graph.getVisibleHandlePos(5), QPointF(40, 40));
}

TEST(GraphWidgetFocus, ApplicationShortcutsWaitWhileTheGraphHasTheFocus)
{
    QWidget window;
    auto* graph = new GraphWidget(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(graph);
    layout->addWidget(other);
    QAction action(&window);
    action.setShortcut(QKeySequence(Qt::Key_K));
    window.addAction(&action);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy triggered(&action, &QAction::triggered);

    other->setFocus();
    QTest::keyClick(other, Qt::Key_K);
    EXPECT_EQ(triggered.count(), 1);

    graph->setFocus();
    QTest::keyClick(graph, Qt::Key_K);
    EXPECT_EQ(triggered.count(), 1);

    // Delete and Backspace still reach the window's Delete, which removes the clicked key.
    QAction remove(&window);
    remove.setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    window.addAction(&remove);
    QSignalSpy removed(&remove, &QAction::triggered);
    QTest::keyClick(graph, Qt::Key_Delete);
    QTest::keyClick(graph, Qt::Key_Backspace);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_TRUE(graph->hasFocus());

    QSignalSpy focusOut(graph, &GraphWidget::focusOut);
    other->setFocus();
    EXPECT_EQ(focusOut.count(), 1);
    QTest::keyClick(other, Qt::Key_K);
    EXPECT_EQ(triggered.count(), 2);
}

// What the graph paints after a control point is dragged: the point, drawn in the chosen point
// colour, where the pointer let it go, and the curve drawn through it. Read off a grab. The middle
// point (50, 50) is pulled up to (50, 70), drawn at local (50.5, 30).
TEST_F(GraphWidgetTest, ADraggedPointIsPaintedWhereItWasLetGoWithTheCurveThroughIt)
{
    const QColor chosen(255, 0, 255);
    const QColor spline(0, 200, 0);
    graph.setSelectedPointColor(chosen);
    graph.setNonSelectedPointColor(QColor(255, 255, 0));
    graph.setSplineColor(spline);
    graph.setGraphColor(QColor(40, 40, 40));
    sendGraphMouse(&graph, QEvent::MouseButtonPress, QPointF(50.5, 50), Qt::LeftButton);
    ASSERT_EQ(graph.currentIndex(), 6);
    for (int i = 1; i <= 4; ++i)
        sendGraphMouse(&graph, QEvent::MouseMove, QPointF(50.5, 50 - 5.0 * i), Qt::LeftButton);
    sendGraphMouse(&graph, QEvent::MouseButtonRelease, QPointF(50.5, 30), Qt::NoButton);
    ASSERT_EQ(graph.currentIndex(), 6);

    const QImage image = graph.grab().toImage();
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.blue() > 150 && c.green() < 90) {
                sum += QPointF(x + 0.5, y + 0.5);
                ++count;
            }
        }
    ASSERT_GT(count, 0) << "no point drawn in the chosen colour";
    EXPECT_LT(QLineF(sum / count, QPointF(50.5, 30)).length(), 1.0);
    // The curve runs through the point, its handles carried along to (40, 60) and (60, 80): the
    // Bezier pieces (0, 0) (10, 10) (40, 60) (50, 70) and (50, 70) (60, 80) (90, 90) (100, 100)
    // reach curve height 63.43 at x 44.55 and 74.32 at x 55.45, drawn at local columns 45 and
    // 56, rows 36.57 and 25.68.
    const auto splineAt = [&](int x, double row) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 120 && c.red() < 100 && c.blue() < 100 && std::abs(y + 0.5 - row) < 2.0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(splineAt(45, 36.57));
    EXPECT_TRUE(splineAt(56, 25.68));
    // Nothing is drawn in the chosen colour where the point was.
    EXPECT_FALSE(image.pixelColor(50, 50) == chosen);
}
