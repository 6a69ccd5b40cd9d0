// The live dynamics preview in the shown window: with "Live preview" pressed in the segment's
// Dynamics group, a red figure dragged to the right on the canvas drags its dynamic tail behind
// it, and the tail hangs straight again once the figure rests. The grabs are kept as artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/layer.h"
#include "panels/properties.h"
#include "seams/manual_clock.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

Segment liveTailBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    s.thickness = 14.0;
    return s;
}

bool isTailRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80;
}

// Where the bottom of the red tail is across the canvas: the mean column of the red pixels in the
// lowest tenth of the red figure, and the right end of the figure's top (the body's tip).
struct TailReading
{
    double bottomX = 0.0;
    int bodyTipX = 0;
    QRect box;
};

TailReading readTail(const QImage& grab)
{
    TailReading reading;
    reading.box = canvaswin::extentOf(grab, isTailRed).box;
    if (!reading.box.isValid())
        return reading;
    const int lowFrom = reading.box.bottom() - reading.box.height() / 10;
    double sum = 0.0;
    int count = 0;
    for (int y = lowFrom; y <= reading.box.bottom(); ++y)
        for (int x = reading.box.left(); x <= reading.box.right(); ++x)
            if (isTailRed(grab.pixelColor(x, y))) {
                sum += x;
                ++count;
            }
    reading.bottomX = count ? sum / count : 0.0;
    for (int y = reading.box.top(); y < reading.box.top() + 8; ++y)
        for (int x = reading.box.left(); x <= reading.box.right(); ++x)
            if (isTailRed(grab.pixelColor(x, y)))
                reading.bodyTipX = std::max(reading.bodyTipX, x);
    return reading;
}

QImage liveTailCanvas(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(250);
    return vktest::screenGrab(viewer, name);
}

// Live time passes in steps of about one frame, each step ticking the preview.
void passLiveTime(int ms)
{
    for (int t = 0; t < ms; t += 40) {
        vktest::clock().advance(40);
        QApplication::processEvents();
    }
}

TEST(LiveDynamicsWindow, ADraggedFigureTrailsItsTailAndItHangsStraightAtRest)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Layer& layer = d.layers.at(std::size_t(d.activeLayer));
    layer.frames.clear();
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(-200, -200);
    figure.color = QColor(220, 20, 20);
    figure.addSegment(liveTailBone(1, -1, {80, 0}));
    Segment tail = liveTailBone(2, 1, {0, 260});
    tail.dynamics = true;
    tail.dynamicsWeight = 6.0; // looser than the default, so the swing is wide
    figure.addSegment(tail);
    layer.frames[0].figures.push_back(figure);
    d.currentFrame = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {1};
    d.selectedSegment = 2;
    d.invalidateFinalFrameCache();
    d.updateProperties();
    d.updateViews(false);

    QPushButton* live = window.propertiesPanel()->controls().livePreview;
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(live->isEnabled()) << live->toolTip().toStdString();
    // The button is the preview's own way in: it stays live, saying what it does, whatever state
    // the shortcut's command is in.
    QAction* command = Commands::instance().getActionById(QStringLiteral("toggle_live_dynamics"));
    ASSERT_NE(command, nullptr);
    command->setEnabled(false);
    d.updateProperties();
    EXPECT_TRUE(live->isEnabled());
    EXPECT_TRUE(live->toolTip().startsWith(QStringLiteral("Move the figure on the stage")))
        << live->toolTip().toStdString();
    command->setEnabled(true);
    d.updateProperties();
    live->click();
    ASSERT_TRUE(d.liveDynamicsActive);
    passLiveTime(1000);

    Viewer* viewer = window.viewerWidget();
    const TailReading rest =
        readTail(liveTailCanvas(*viewer, QStringLiteral("live-tail-rest.png")));
    ASSERT_TRUE(rest.box.isValid()) << "no red figure on the canvas";
    const double tailLength = rest.box.height();
    // Hanging straight, the tail's bottom lies under the body's tip, half a stroke in from the
    // stroke's right edge.
    const double straight = rest.bottomX - rest.bodyTipX;
    EXPECT_LT(std::abs(straight), tailLength * 0.15) << "hangs straight at rest";

    // Drag the figure by its root to the right, a little each frame.
    const std::size_t stepsBefore = Undo::instance().undos().size();
    const canvaswin::CanvasMap map(*viewer);
    QPoint at = map.toWidget(figure.location);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 8; ++step) {
        at += QPoint(int(std::lround(40.0 / map.unitsPerPixel)), 0);
        QTest::mouseMove(viewer, at);
        passLiveTime(40);
    }
    const TailReading moving =
        readTail(liveTailCanvas(*viewer, QStringLiteral("live-tail-dragged.png")));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_GT(layer.frames.at(0).figures[0].location.x(), figure.location.x() + 200.0)
        << "the drag did not move the figure";
    EXPECT_GT(moving.bodyTipX, rest.bodyTipX + 100) << "the canvas shows the moved figure";
    EXPECT_LT(moving.bottomX - moving.bodyTipX, straight - tailLength * 0.15)
        << "the tail does not trail behind the figure";
    // The drag is an edit as any drag is, one undo step; the swing only shows: the key keeps the
    // tail as it was posed, not where the preview swung it.
    EXPECT_EQ(Undo::instance().undos().size(), stepsBefore + 1);
    const Figure& dragged = layer.frames.at(0).figures[0];
    ASSERT_EQ(dragged.segments.size(), 2u);
    EXPECT_EQ(dragged.segments[1].location, QPointF(0, 260))
        << "the swing was written into the key";
    EXPECT_EQ(dragged.segments[0].location, QPointF(80, 0));

    passLiveTime(4000);
    const TailReading settled =
        readTail(liveTailCanvas(*viewer, QStringLiteral("live-tail-settled.png")));
    EXPECT_NEAR(settled.bottomX - settled.bodyTipX, straight, tailLength * 0.03)
        << "hangs straight again";

    // Esc ends the preview.
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_FALSE(d.liveDynamicsActive);
    EXPECT_FALSE(live->isChecked());

    // The one step takes the drag back whole.
    Undo::instance().undoIt();
    EXPECT_EQ(layer.frames.at(0).figures[0].location, figure.location);
    EXPECT_EQ(layer.frames.at(0).figures[0].segments[1].location, QPointF(0, 260));
}

} // namespace
