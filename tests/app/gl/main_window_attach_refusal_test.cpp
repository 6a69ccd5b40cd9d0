// Edits of hung figures that the program refuses, clicked on the canvas of the shown window: the
// refusal is said, and the figures, the undo history and the modified mark stay as they were.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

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
        window.resize(1400, 900);
        ASSERT_TRUE(cmdtest::showActive(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        QTRY_VERIFY(viewer->scaleKnown);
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
