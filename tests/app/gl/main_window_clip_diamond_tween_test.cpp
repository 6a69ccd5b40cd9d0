// A clip's look and morph weight set between two keys from the properties panel: the look pad
// previews while it is dragged and writes at its release, the "Blink" row writes at its click,
// and both leave a clip-only mark at that frame. The panel then shows, on the frames around the
// mark, the values tweened between the keys and the mark.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/morph_stop_bar_clicks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "face/generated_eye_clip.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/xy_pad_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <vector>

using cmdtest::command;

namespace {

constexpr int kEyesLinear = 1;

// Figure 1 at (0, -150) whose one segment runs 300 straight down and shows a pair of generated
// eyes (with a "Blink" channel and a look); the same pose on keys 0 and 10, Linear, no look and
// no weights set on either.
void putEyesOnTwoKeys(Director& d)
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
    key.tweenType = kEyesLinear;
    d.groups.push_back(clip);
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.layers[0].frames[10] = key;
    d.activeLayer = 0;
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.setSceneDirty();
    QApplication::processEvents();
}

void stepFrames(QWidget& window, int frames)
{
    const Qt::Key key = frames > 0 ? Qt::Key_Period : Qt::Key_Comma;
    for (int i = 0; i < std::abs(frames); ++i)
        QTest::keyClick(&window, key);
    QApplication::processEvents();
}

std::vector<int> eyeKeys(const Director& d)
{
    std::vector<int> keys;
    for (const auto& entry : d.layers.at(0).frames)
        keys.push_back(entry.first);
    return keys;
}

const Properties::MorphRow* blinkRow(Properties* panel)
{
    for (const Properties::MorphRow& row : panel->morphRows())
        if (row.name == QStringLiteral("Blink"))
            return &row;
    return nullptr;
}

} // namespace

// Keys 0 and 10, the look dragged to the pad's right rim and Blink clicked to 1 at frame 4: one
// mark at 4 holds both. Sources are 0 (look 0, Blink 0: a key without the channel counts as 0),
// the mark at 4 and 10 (0 again); the progress is offset / (span + 1) over the distance between
// the sources, Linear from key 0:
//   frame 2: p = 2 / (4 + 1) = 0.4, so Blink 0.4 and the look 0.4 of the mark's;
//   frame 6: p = 2 / (6 + 1) = 2/7, so Blink 1 - 2/7 = 5/7 = 0.714... and the look 5/7 of it.
TEST(MainWindowClipDiamondTween, LookAndBlinkSetBetweenKeysTweenAroundTheirMark)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    putEyesOnTwoKeys(d);

    // Select the clip segment by its end joint on key 0, then step to frame 4.
    command("edit_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
    QApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 1);
    stepFrames(window, 4);
    ASSERT_EQ(d.playhead, 4);
    ASSERT_TRUE(d.onTweenFrame);

    Properties* panel = window.propertiesPanel();
    XYPadWidget* pad = panel->controls().lookPad;
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isVisible()) << "the look pad shows on an in-between";
    QWidget* surface = pad->padSurface();
    const QPoint centre = surface->rect().center();
    const QPoint right(surface->rect().right() - 2, centre.y());
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(surface, (centre + right) / 2);
    QTest::mouseMove(surface, right);
    QApplication::processEvents();
    // While dragging, the look is previewed, and nothing is written yet.
    ASSERT_TRUE(d.lookPreview.active);
    EXPECT_EQ(d.lookPreview.figureId, 1);
    EXPECT_EQ(d.lookPreview.segmentId, 1);
    EXPECT_GT(d.lookPreview.offset.x(), 0.0);
    EXPECT_EQ(d.getLookOffsetAt(4, 0, 1, 1), d.lookPreview.offset);
    EXPECT_EQ(eyeKeys(d), (std::vector<int>{0, 10})) << "the drag wrote before its release";
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, right);
    QApplication::processEvents();
    EXPECT_FALSE(d.lookPreview.active);
    ASSERT_EQ(eyeKeys(d), (std::vector<int>{0, 4, 10}));
    const Frame& mark = d.layers[0].frames.at(4);
    ASSERT_TRUE(mark.clipOnlyChange) << "a mark at 4, not a key";
    ASSERT_EQ(mark.clipChanges.size(), 1u);
    ASSERT_TRUE(mark.clipChanges[0].hasLook);
    const QPointF look(mark.clipChanges[0].lookX, mark.clipChanges[0].lookY);
    ASSERT_GT(look.x(), 0.0);

    const Properties::MorphRow* blink = blinkRow(panel);
    ASSERT_NE(blink, nullptr);
    vktest::clickMorphStopBarAt(blink->bar, blink->bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(eyeKeys(d), (std::vector<int>{0, 4, 10})) << "Blink went into the same mark";
    blink = blinkRow(panel);
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->label->text(), QStringLiteral("Blink  1"));

    struct Shown
    {
        int frame;
        double p; // the share of the mark's values at this frame (see above)
        QString label;
    };
    const Shown shown[] = {
        {2, 0.4, QStringLiteral("Blink  0.4")},
        {6, 5.0 / 7.0, QStringLiteral("Blink  0.714")},
        {10, 0.0, QStringLiteral("Blink")},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.frame);
        stepFrames(window, s.frame - d.playhead);
        ASSERT_EQ(d.playhead, s.frame);
        blink = blinkRow(panel);
        ASSERT_NE(blink, nullptr);
        EXPECT_EQ(blink->label->text(), s.label);
        EXPECT_NEAR(blink->bar->value(), s.p, 1e-9);
        // The pad's y axis points up.
        EXPECT_NEAR(pad->x(), s.p * look.x(), 1e-6);
        EXPECT_NEAR(pad->y(), -s.p * look.y(), 1e-6);
    }
}

// A mark at 4 (look (60, 0), Blink 1) seen from frame 7, 3 of the 6 frames toward key 10, Linear
// from key 0: p = 3 / (6 + 1) = 3/7, so Blink 1 - 3/7 = 4/7 and the look 60 * 4/7 = 240/7. A
// press of the tween tool on the eyes there makes 7 a key holding what it showed: the panel shows
// the same Blink and look on 7, frames 5 and 6 still move from the mark's look toward it, 8 and 9
// from it toward key 10's none, and one Ctrl+Z takes the key back.
TEST(MainWindowClipDiamondTween, AKeyTheTweenToolMakesAfterTheMarkKeepsItsLookAndBlink)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    putEyesOnTwoKeys(d);
    d.setPlayheadAt(4, true, false);
    d.setLookOffsetAtPlayhead(0, 1, 1, QPointF(60.0, 0.0));
    d.setMorphWeightAtPlayhead(0, 1, 1, QStringLiteral("Blink"), 1.0);
    ASSERT_EQ(eyeKeys(d), (std::vector<int>{0, 4, 10}));
    stepFrames(window, 3);
    ASSERT_EQ(d.playhead, 7);
    ASSERT_TRUE(d.onTweenFrame);
    const double lookAtSeven = 240.0 / 7.0;
    ASSERT_NEAR(d.getLookOffsetAt(7, 0, 1, 1).x(), lookAtSeven, 1e-9);

    command("tween_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
    QApplication::processEvents();
    ASSERT_EQ(eyeKeys(d), (std::vector<int>{0, 4, 7, 10}));
    ASSERT_EQ(d.playhead, 7);
    EXPECT_FALSE(d.layers[0].frames.at(7).clipOnlyChange);

    Properties* panel = window.propertiesPanel();
    const Properties::MorphRow* blink = blinkRow(panel);
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->label->text(), QStringLiteral("Blink  0.571"));
    EXPECT_NEAR(blink->bar->value(), 4.0 / 7.0, 1e-9);
    XYPadWidget* pad = panel->controls().lookPad;
    ASSERT_NE(pad, nullptr);
    EXPECT_NEAR(pad->x(), lookAtSeven, 1e-6);
    EXPECT_NEAR(d.getLookOffsetAt(7, 0, 1, 1).x(), lookAtSeven, 1e-9);
    for (int frame : {5, 6}) {
        const double x = d.getLookOffsetAt(frame, 0, 1, 1).x();
        EXPECT_GT(x, lookAtSeven + 1.0) << frame;
        EXPECT_LT(x, 60.0 - 1.0) << frame;
    }
    for (int frame : {8, 9}) {
        const double x = d.getLookOffsetAt(frame, 0, 1, 1).x();
        EXPECT_GT(x, 1.0) << frame;
        EXPECT_LT(x, lookAtSeven - 1.0) << frame;
    }

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(eyeKeys(d), (std::vector<int>{0, 4, 10})) << "one Ctrl+Z takes the key back";
    EXPECT_NEAR(d.getLookOffsetAt(7, 0, 1, 1).x(), lookAtSeven, 1e-9);
    d.groups.clear();
}
