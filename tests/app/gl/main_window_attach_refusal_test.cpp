// Edits of hung figures clicked on the canvas of the shown window: an attach that takes the figure
// and its ink onto the tip, and those the program refuses, where the refusal is said and the
// figures, the undo history and the modified mark stay as they were.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Four 40-unit bones to the right of `at`, ids 1 to 4, each on the one before.
Figure hungArm(int id, const QPointF& at, int host, int hostSegment)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    figure.attachedFigure = host;
    figure.attachedSegment = hostSegment;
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

// Figure 1 free at (-200, 0); figure 2 on its last tip (-40, 0); figure 3 on the last tip of 2
// (120, 0). The move tool is on and nothing is modified yet.
class AttachRefusalWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
        cmdtest::command("move_tool")->trigger();
        Frame& key = *d.currentKeyframeFrame();
        key.figures = {hungArm(1, {-200.0, 0.0}, -1, -1), hungArm(2, {-40.0, 0.0}, 1, 4),
                       hungArm(3, {120.0, 0.0}, 2, 4)};
        for (const Figure& f : key.figures) {
            Utilities::instance().setUsedFigureId(f.id);
            d.buildRenderItems(key, d.activeLayer, f.id, false);
        }
        d.invalidateFinalFrameCache();
        d.sceneModified = false;
        window.updateTitle();
        viewer->update();
        QCoreApplication::processEvents();
        messages.clear();
        steps = Undo::instance().undos().size();
    }

    void click(const QPointF& scene, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPoint at = canvaswin::CanvasMap(*viewer).toWidget(scene);
        ASSERT_TRUE(viewer->rect().contains(at)) << at.x() << ", " << at.y();
        QTest::mouseClick(viewer, Qt::LeftButton, keys, at);
        QCoreApplication::processEvents();
    }

    const Figure& figure(int id) { return *d.currentKeyframeFrame()->findFigure(id); }

    void expectNothingRecorded()
    {
        EXPECT_EQ(Undo::instance().undos().size(), steps);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_FALSE(window.windowTitle().endsWith(QLatin1Char('*')))
            << window.windowTitle().toStdString();
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
    std::size_t steps = 0;
    RecordingUserMessages& messages = vktest::userMessages();
};

TEST_F(AttachRefusalWindow, HangingAFigureOnOneItCarriesKeepsItsOldHost)
{
    QPushButton* attach = window.topBarWidget()->attachFigureButton;
    ASSERT_TRUE(attach->isVisible());
    QTest::mouseClick(attach, Qt::LeftButton);
    ASSERT_TRUE(d.attachFigureMode);
    click({-40.0, 0.0});
    ASSERT_EQ(d.attachSourceFigureId, 2);
    // A bone of figure 3, which hangs on figure 2.
    click({200.0, 0.0});

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "This figure is already attached to the target figure.");
    EXPECT_EQ(figure(2).attachedFigure, 1);
    EXPECT_EQ(figure(2).attachedSegment, 4);
    EXPECT_EQ(figure(2).location, QPointF(-40.0, 0.0));
    expectNothingRecorded();
}

// Figure 4 stands free at (-200, 200) with ink kept in scene space along its second bone. Hung
// on figure 1's third tip (-80, 0), it moves by (120, -200), and its ink with it, as one step.
TEST_F(AttachRefusalWindow, AttachingAFigureMovesItAndItsInkOntoTheTip)
{
    Frame& key = *d.currentKeyframeFrame();
    Figure free = hungArm(4, {-200.0, 200.0}, -1, -1);
    DrawingStroke ink;
    ThickCubic c;
    c.p0 = {-155.0, 205.0};
    c.cp1 = {-150.0, 210.0};
    c.cp2 = {-140.0, 210.0};
    c.p3 = {-125.0, 205.0};
    ink.curves = {c};
    free.segments[1].drawingStrokes = {ink};
    ASSERT_FALSE(free.segments[1].inkLocalSpace);
    key.figures.push_back(free);
    Utilities::instance().setUsedFigureId(4);
    d.buildRenderItems(key, d.activeLayer, 4, false);
    d.invalidateFinalFrameCache();
    viewer->update();
    QCoreApplication::processEvents();

    QTest::mouseClick(window.topBarWidget()->attachFigureButton, Qt::LeftButton);
    ASSERT_TRUE(d.attachFigureMode);
    click({-200.0, 200.0});
    ASSERT_EQ(d.attachSourceFigureId, 4);
    click({-80.0, 0.0});

    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(d.attachFigureMode);
    EXPECT_EQ(figure(4).attachedFigure, 1);
    EXPECT_EQ(figure(4).attachedSegment, 3);
    EXPECT_EQ(figure(4).location, QPointF(-80.0, 0.0));
    const ThickCubic& moved = figure(4).segments[1].drawingStrokes.at(0).curves.at(0);
    const QPointF shift(120.0, -200.0);
    for (const auto& [now, was] : {std::pair{moved.p0, c.p0}, std::pair{moved.cp1, c.cp1},
                                   std::pair{moved.cp2, c.cp2}, std::pair{moved.p3, c.p3}}) {
        EXPECT_NEAR(now.x(), was.x() + shift.x(), 1e-9);
        EXPECT_NEAR(now.y(), was.y() + shift.y(), 1e-9);
    }
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_TRUE(window.windowTitle().endsWith(QLatin1Char('*')));
}

TEST_F(AttachRefusalWindow, ControlAltOnABoneOfAHungFigureKeepsItsRoot)
{
    const auto bones = figure(2).segments;
    // The tip of figure 2's second bone.
    click({40.0, 0.0}, Qt::ControlModifier | Qt::AltModifier);

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Can't change the root node of a figure\n"
                                   "while it is attached to another figure.");
    EXPECT_EQ(figure(2).location, QPointF(-40.0, 0.0));
    EXPECT_EQ(figure(2).attachedFigure, 1);
    ASSERT_EQ(figure(2).segments.size(), bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_EQ(figure(2).segments[i].id, bones[i].id) << i;
        EXPECT_EQ(figure(2).segments[i].parent, bones[i].parent) << i;
        EXPECT_EQ(figure(2).segments[i].location, bones[i].location) << i;
    }
    expectNothingRecorded();
}

} // namespace
