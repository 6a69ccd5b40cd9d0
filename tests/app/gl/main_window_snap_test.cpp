// Snap Up, Down, Left and Right from the shown window on a bone that the snap would not move:
// no undo step, no modified mark, the key as it was.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace {

void pressSnapCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

TEST(SnapWindow, ASnapThatWouldMoveNothingAddsNoStep)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    pressSnapCommand("new_vrel");
    pressSnapCommand("move_tool");
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();

    // The bone at the figure's far end, pointed as each case needs.
    const auto pointBone = [&](const QPointF& vector) {
        Figure* figure = d.currentKeyframeFrame()->findFigureMutable(figureId);
        Segment& bone = figure->segments[figure->segments.size() - 1];
        bone.location = vector;
        bone.setLengthAndAngle();
        d.selectedSegment = bone.id;
        d.buildRenderItems(*d.currentKeyframeFrame(), d.activeLayer, figureId, false);
        return bone.id;
    };
    const struct
    {
        const char* command;
        QPointF bone;
    } cases[] = {
        {"snap_up", {0, -30}},
        {"snap_down", {0, 30}},
        {"snap_right", {30, 0}},
        // Read back as -pi, the snap's own left is pi.
        {"snap_left", {-30, -0.0}},
        // A bone without length points nowhere.
        {"snap_up", {0, 0}},
        {"snap_down", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const int boneId = pointBone(c.bone);
        d.sceneModified = false;
        const std::size_t steps = Undo::instance().undos().size();
        const QPointF before =
            d.currentKeyframeFrame()->findFigure(figureId)->getSegment(boneId).location;
        pressSnapCommand(c.command);
        EXPECT_EQ(Undo::instance().undos().size(), steps);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(d.currentKeyframeFrame()->findFigure(figureId)->getSegment(boneId).location,
                  before);
    }

    // A snap that turns the bone is one step, and one undo gives it back.
    const int boneId = pointBone({-30, -0.0});
    const std::size_t steps = Undo::instance().undos().size();
    pressSnapCommand("snap_up");
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    const QPointF up = d.currentKeyframeFrame()->findFigure(figureId)->getSegment(boneId).location;
    EXPECT_NEAR(up.x(), 0.0, 1e-9);
    EXPECT_NEAR(up.y(), -30.0, 1e-9);
    pressSnapCommand("undo");
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(figureId)->getSegment(boneId).location,
              QPointF(-30, -0.0));
}

// As a person meets it: a new stick figure, a bone picked by its dot on the canvas, Shift+Up. The
// spine and the head already point up, so the snap changes nothing: no step, no modified mark, the
// same saved document. An upper leg does turn, and Shift+Down turns the head, each as one step.
TEST(SnapWindow, ShiftUpOnANewStickFiguresSpineChangesNothing)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    pressSnapCommand("new_vrel");
    pressSnapCommand("move_tool");
    Viewer* viewer = window.viewerWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    const int figureId = d.selectedFigures.front();
    // One file for both saves: what a project writes may name its own file (a capture folder).
    const QString file = QDir::tempPath() + QStringLiteral("/snap.vkproj");
    QByteArray before;
    const auto pickAndSnap = [&](std::size_t index, const char* keys) {
        const Figure& figure = *d.currentKeyframeFrame()->findFigure(figureId);
        const Segment& bone = figure.segments[index];
        const QPointF dot = Utilities::instance().getOffset(figure, bone, false);
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                          canvaswin::CanvasMap(*viewer).toWidget(dot));
        EXPECT_EQ(d.selectedSegment, bone.id);
        EXPECT_TRUE(d.saveProjectTo(file));
        before = canvaswin::savedDocument(file);
        QTest::keySequence(&window, QKeySequence(QString::fromLatin1(keys)));
        QCoreApplication::processEvents();
    };
    const auto location = [&](std::size_t index) {
        return d.currentKeyframeFrame()->findFigure(figureId)->segments[index].location;
    };

    // The fifth bone is the lower spine, drawn straight up from the hips: (0, -80); the eleventh,
    // segment 11, the head, straight up from the shoulders: (0, -70).
    const std::size_t steps = Undo::instance().undos().size();
    for (const std::size_t index : {std::size_t(4), std::size_t(10)}) {
        SCOPED_TRACE(index);
        pickAndSnap(index, "Shift+Up");
        EXPECT_EQ(Undo::instance().undos().size(), steps);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_TRUE(d.saveProjectTo(file));
        EXPECT_EQ(canvaswin::savedDocument(file), before);
    }

    // The first bone leaves the hips at 60 degrees (down and right) with length 95: it turns up.
    pickAndSnap(0, "Shift+Up");
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_NEAR(location(0).x(), 0.0, 1e-9);
    EXPECT_NEAR(location(0).y(), -95.0, 1e-9);

    // The head turned down keeps its 70.
    pickAndSnap(10, "Shift+Down");
    EXPECT_EQ(Undo::instance().undos().size(), steps + 2);
    EXPECT_NEAR(location(10).x(), 0.0, 1e-9);
    EXPECT_NEAR(location(10).y(), 70.0, 1e-9);
}

} // namespace
