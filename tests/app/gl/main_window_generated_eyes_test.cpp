// A pair of generated eyes in the window: built as a clip, placed on a segment, saved and opened
// with File > Open, the canvas draws two open eyes; "Blink" at 1 in the properties panel's
// "Look" group shuts them, and dragging the canvas look pad moves both pupils.
#include "app/main_window.h"

#include "canvas_window_support.h"
#include "common/morph_stop_bar_clicks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "face/generated_eye_clip.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace {

QAction* eyesWindowCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

// The default look's iris and lid colours, also blended at an edge.
bool isIrisBlue(QColor c)
{
    return std::abs(c.red() - 72) < 12 && std::abs(c.green() - 118) < 12 &&
           std::abs(c.blue() - 168) < 12;
}

bool isLidSkin(QColor c)
{
    return std::abs(c.red() - 214) < 12 && std::abs(c.green() - 156) < 12 &&
           std::abs(c.blue() - 128) < 12;
}

// Figure 1 at (0, -150) whose one segment runs 300 straight down and shows a pair eye clip built
// for that length: the eyes sit on the segment's middle, (0, 0), left and right of it.
void buildEyesScene(Director& d)
{
    Group clip;
    buildGeneratedEyeClip(clip, 1, 300.0, EyeStyle::Lids, defaultGeneratedEyeLook(), true);
    clip.id = d.getNextGroupId();
    Segment holder;
    holder.id = 1;
    holder.angle = M_PI / 2.0;
    holder.length = 300.0;
    holder.buildLocation();
    holder.segGroupId = clip.id;
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.segments.push_back(holder);
    Frame key;
    key.figures.push_back(figure);
    d.groups.push_back(clip);
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.setSceneDirty();
}

QImage grabCanvas(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(400);
    return vktest::screenGrab(viewer, name);
}

// The iris pixels left and right of the segment's line.
struct EyePair
{
    canvaswin::ColourExtent left;
    canvaswin::ColourExtent right;
};

EyePair irisesOf(const QImage& grab, int middleX)
{
    EyePair pair;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (isIrisBlue(grab.pixelColor(x, y))) {
                canvaswin::ColourExtent& side = x < middleX ? pair.left : pair.right;
                side.box |= QRect(x, y, 1, 1);
                ++side.count;
            }
    return pair;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
}

} // namespace

TEST(GeneratedEyesWindow, OpenedPairBlinksShutAndFollowsTheLookPad)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);

    buildEyesScene(d);
    ASSERT_NO_FATAL_FAILURE(
        canvaswin::saveThenOpenCopy(d, QStringLiteral("generated-eyes"), QStringLiteral("eyes")));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].lookTargets, (std::vector<int>{2, 12}));

    // Two open eyes, one each side of the segment, at the same height.
    const int middleX = int(std::lround(viewer->canvasPointToWidget(QPointF(0.0, 0.0)).x()));
    QImage grab = grabCanvas(*viewer, QStringLiteral("generated-eyes-open.png"));
    ASSERT_FALSE(grab.isNull());
    const EyePair open = irisesOf(grab, middleX);
    ASSERT_GT(open.left.count, 50) << "no left eye";
    ASSERT_GT(open.right.count, 50) << "no right eye";
    EXPECT_NEAR(open.left.box.center().y(), open.right.box.center().y(), 2.0);
    EXPECT_NEAR(middleX - open.left.box.center().x(), open.right.box.center().x() - middleX, 3.0);
    EXPECT_LT(canvaswin::extentOf(grab, isLidSkin).count, 20) << "the lids cover the eyes";

    // Select the clip segment by its end joint: its look pad shows beside it.
    eyesWindowCommand("edit_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 1);
    grabCanvas(*viewer, QStringLiteral("generated-eyes-selected.png"));
    ASSERT_TRUE(viewer->lookPadShown);

    // Drag the pad's knob to the right rim: both pupils look right.
    const QPointF padCentre = viewer->canvasPointToWidget(viewer->lookPadCenter);
    const QPointF padRim =
        viewer->canvasPointToWidget(viewer->lookPadCenter + QPointF(viewer->lookPadRadii.x(), 0));
    sendMouse(viewer, QEvent::MouseButtonPress, padCentre, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        sendMouse(viewer, QEvent::MouseMove, padCentre + (padRim - padCentre) * step / 4.0,
                  Qt::NoButton, Qt::LeftButton);
    sendMouse(viewer, QEvent::MouseButtonRelease, padRim, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(d.lookPreview.active) << "the drag's preview outlived the release";
    EXPECT_GT(d.getLookOffsetAt(d.playhead, d.activeLayer, 1, 1).x(), 0.0);
    grab = grabCanvas(*viewer, QStringLiteral("generated-eyes-looking-right.png"));
    const EyePair looking = irisesOf(grab, middleX);
    ASSERT_GT(looking.left.count, 50);
    ASSERT_GT(looking.right.count, 50);
    EXPECT_GT(looking.left.box.center().x(), open.left.box.center().x() + 3);
    EXPECT_GT(looking.right.box.center().x(), open.right.box.center().x() + 3);
    EXPECT_NEAR(looking.left.box.center().y(), open.left.box.center().y(), 2.0);

    // "Blink" at 1 in the group of the clip's look (the look pad and the channel rows; titled
    // "Look" only while it holds the pad alone) shuts both eyes.
    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel->controls().morphs, nullptr);
    EXPECT_TRUE(panel->controls().morphs->isVisible());
    ASSERT_NE(panel->controls().lookPad, nullptr);
    EXPECT_TRUE(panel->controls().lookPad->isVisible());
    EXPECT_TRUE(panel->controls().morphs->isAncestorOf(panel->controls().lookPad));
    // The panel's pad shows where the eye now looks (its y axis points up), not the centre.
    const QPointF look = d.getLookOffsetAt(d.playhead, d.activeLayer, 1, 1);
    EXPECT_NEAR(panel->controls().lookPad->x(), look.x(), 1e-6);
    EXPECT_NEAR(panel->controls().lookPad->y(), -look.y(), 1e-6);
    MorphStopBar* blink = nullptr;
    for (const Properties::MorphRow& row : panel->morphRows())
        if (row.name == QStringLiteral("Blink"))
            blink = row.bar;
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(panel->controls().morphs->isAncestorOf(blink));
    vktest::clickMorphStopBarAt(blink, blink->maximum());
    QCoreApplication::processEvents();
    const MorphWeightMap keyed = d.getMorphWeightsAt(0, 0, 1, 1);
    ASSERT_EQ(keyed.count(QStringLiteral("Blink")), 1u);
    EXPECT_DOUBLE_EQ(keyed.at(QStringLiteral("Blink")), 1.0);
    grab = grabCanvas(*viewer, QStringLiteral("generated-eyes-shut.png"));
    const EyePair shut = irisesOf(grab, middleX);
    EXPECT_LT(shut.left.count + shut.right.count, 20) << "the irises still show";
    EXPECT_GT(canvaswin::extentOf(grab, isLidSkin).count, 200) << "no lids over the eyes";

    // Undo the blink, then the look: the eyes open and look ahead again, where they started.
    for (int step = 0; step < 2; ++step) {
        QAction* undo = eyesWindowCommand("undo");
        ASSERT_TRUE(undo && undo->isEnabled());
        undo->trigger();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(d.getLookOffsetAt(d.playhead, d.activeLayer, 1, 1), QPointF(0.0, 0.0));
    grab = grabCanvas(*viewer, QStringLiteral("generated-eyes-undone.png"));
    const EyePair undone = irisesOf(grab, middleX);
    ASSERT_GT(undone.left.count, 50) << "the eyes did not open again";
    ASSERT_GT(undone.right.count, 50);
    EXPECT_NEAR(undone.left.box.center().x(), open.left.box.center().x(), 2.0);
    EXPECT_NEAR(undone.right.box.center().x(), open.right.box.center().x(), 2.0);

    // The panel's pad ends its preview at the release too: Undo takes its look back.
    XYPadWidget* pad = panel->controls().lookPad;
    ASSERT_TRUE(pad->isVisible());
    QWidget* surface = pad->padSurface();
    const QPoint centre = surface->rect().center();
    const QPoint right(surface->rect().right() - 2, centre.y());
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(surface, (centre + right) / 2);
    QTest::mouseMove(surface, right);
    ASSERT_TRUE(d.lookPreview.active) << "the pad's drag shows no preview";
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, right);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.lookPreview.active) << "the pad's preview outlived the release";
    EXPECT_GT(d.getLookOffsetAt(d.playhead, d.activeLayer, 1, 1).x(), 0.0);
    eyesWindowCommand("undo")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.getLookOffsetAt(d.playhead, d.activeLayer, 1, 1), QPointF(0.0, 0.0));
    // Kept for a person to look at.
    window.grab().save(vktest::artefactPath(QStringLiteral("generated-eyes-window.png")));
}
