// A double-click on a bent segment's middle handle, as a person gives it on the canvas: the bend
// goes in every selected key at once, as one step Undo takes back, and keys not selected keep
// theirs. On a segment already straight it changes nothing and still is no branch pick.
#include "app/main_window.h"

#include "app/command_table_checks.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

// Figure 1 with its root at (-100, 0) and one bendy segment 200 long to the right, bent 90
// degrees: an arc of radius 400/pi turning up, its middle at 45 degrees of the turn.
Figure bentFigure()
{
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(200.0, 0.0);
    bone.setLengthAndAngle();
    bone.bendy = true;
    bone.curve = 90.0;
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(-100.0, 0.0));
    figure.addSegment(bone);
    return figure;
}

// The middle of that arc: the root plus r (sin 45, -(1 - cos 45)), r = 200 / (pi / 2).
QPointF bentMiddle()
{
    const double r = 200.0 / (M_PI / 2.0);
    const double s = std::sqrt(0.5);
    return QPointF(-100.0 + r * s, -r * (1.0 - s));
}

void sendCanvasMouse(Viewer& viewer, QEvent::Type type, const QPointF& scene)
{
    const QPointF at = viewer.canvasPointToWidget(scene);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, viewer.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &event);
}

// What a double-click gives a widget: a click, then the double-click and its release.
void doubleClickCanvas(Viewer& viewer, const QPointF& scene)
{
    sendCanvasMouse(viewer, QEvent::MouseButtonPress, scene);
    sendCanvasMouse(viewer, QEvent::MouseButtonRelease, scene);
    sendCanvasMouse(viewer, QEvent::MouseButtonDblClick, scene);
    sendCanvasMouse(viewer, QEvent::MouseButtonRelease, scene);
    QCoreApplication::processEvents();
}

double bendAt(const Director& d, int key)
{
    const Figure* figure = d.layers.at(0).frames.at(key).findFigure(1);
    return figure ? figure->getSegment(1).curve : -1.0;
}

} // namespace

TEST(BendDoubleClickWindow, AMiddleHandleDoubleClickStraightensTheSelectedKeysAsOneStep)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    registeredCommand("move_tool")->trigger();

    Frame key;
    key.figures.push_back(bentFigure());
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    for (int k : {0, 4, 8})
        d.layers[0].frames[k] = key;
    d.activeLayer = 0;
    Utilities::instance().setUsedFigureId(1);
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.setSceneDirty();
    QCoreApplication::processEvents();

    // To key 4, and the keys from there to the end selected: 4 and 8, not 0.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&window, Qt::Key_Period);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.playhead, 4);
    registeredCommand("select_frames_to_end")->trigger();
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{4, 8}));

    Undo& undo = Undo::instance();
    const std::size_t steps = undo.undos().size();
    doubleClickCanvas(*viewer, bentMiddle());
    EXPECT_EQ(d.selectedSegment, 1);
    EXPECT_EQ(bendAt(d, 4), 0.0);
    EXPECT_EQ(bendAt(d, 8), 0.0);
    EXPECT_EQ(bendAt(d, 0), 90.0) << "a key not selected keeps its bend";
    EXPECT_TRUE(d.layers[0].frames.at(8).findFigure(1)->getSegment(1).bendy);
    EXPECT_TRUE(d.selectedSegments.empty()) << "the branch was picked as well";
    ASSERT_EQ(undo.undos().size(), steps + 1);

    registeredCommand("undo")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(bendAt(d, 4), 90.0);
    EXPECT_EQ(bendAt(d, 8), 90.0);
    registeredCommand("redo")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(bendAt(d, 4), 0.0);

    // Straight now, its handle halfway along: the double-click is taken, changes nothing, and
    // picks no branch.
    registeredCommand("select_frames_to_end")->trigger();
    const std::size_t straightSteps = undo.undos().size();
    doubleClickCanvas(*viewer, QPointF(0.0, 0.0));
    EXPECT_EQ(undo.undos().size(), straightSteps);
    EXPECT_EQ(d.selectedSegment, 1);
    EXPECT_TRUE(d.selectedSegments.empty());
}
