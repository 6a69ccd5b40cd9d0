// The wind page of the effects tab in the shown window: a drag of the Strength slider is one undo
// step, and undoing the removal of a wind key brings back the wind on every frame the bones with
// dynamics sway through, not only on the frames near that key.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/interpolation_options.h"
#include "model/layer.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/properties.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cmath>

namespace {

using cmdtest::command;

// The middle of a slider's handle, where a person takes hold of it.
QPoint windHandleCentre(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// The shown window with the effects tab open on its Wind page, chosen as a person chooses it.
struct WindPageWindow
{
    MainWindow window;
    Properties* panel = nullptr;

    bool open()
    {
        if (!vktest::showWindow(window))
            return false;
        // Only the pointer is used: the window need not be the active one.
        panel = window.propertiesPanel();
        if (!panel)
            return false;
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
        QTest::qWait(50);
        // The third of the three equal segments: Scene, Layer, Wind.
        SegmentedToggle* scope = panel->tabControls().scopeSwitch;
        QTest::mouseClick(scope, Qt::LeftButton, {},
                          QPoint(scope->width() * 5 / 6, scope->height() / 2));
        QTest::qWait(50);
        return panel->currentPage() == Properties::FxPage &&
               panel->tabControls().windStrength->isVisible();
    }

    // The handle of a slider pressed, moved sideways a pixel at a time and let go.
    static void drag(SliderEdit* edit, int steps)
    {
        QSlider* slider = edit->slider();
        const QPoint grip = windHandleCentre(slider);
        const int step = steps < 0 ? -1 : 1;
        QTest::mousePress(slider, Qt::LeftButton, {}, grip);
        for (int i = 1; i <= std::abs(steps); ++i)
            QTest::mouseMove(slider, grip + QPoint(i * step, 0));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(steps, 0));
        QApplication::processEvents();
    }
};

TEST(MainWindowWind, ADragOfTheStrengthSliderIsOneUndoStep)
{
    WindPageWindow page;
    ASSERT_TRUE(page.open());
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    ASSERT_TRUE(d.sceneKeys.windKeys.empty());
    ASSERT_DOUBLE_EQ(d.sceneWindStrength, 0.0);
    d.setPlayheadAt(12, true, false);
    QApplication::processEvents();
    SliderEdit* strength = page.panel->tabControls().windStrength;
    const std::size_t steps = undo.undos().size();

    WindPageWindow::drag(strength, 5);
    const double dragged = d.windStrength();
    EXPECT_GT(dragged, 0.0);
    EXPECT_LT(dragged, 10.0);
    EXPECT_DOUBLE_EQ(dragged, strength->getValue());
    EXPECT_EQ(undo.undos().size(), steps + 1) << "the whole drag is one step";
    // Animation starting away from frame 0 keeps the fixed wind up to the playhead.
    ASSERT_EQ(d.sceneKeys.windKeys.size(), 2u);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(0).strength, 0.0);
    EXPECT_DOUBLE_EQ(d.sceneKeys.windKeys.at(12).strength, dragged);

    // A second drag after the release is a step of its own, though its release changes nothing.
    WindPageWindow::drag(strength, -2);
    const double again = d.windStrength();
    EXPECT_LT(again, dragged);
    EXPECT_GT(again, 0.0);
    EXPECT_EQ(undo.undos().size(), steps + 2);

    command("undo")->trigger();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(d.windStrength(), dragged);
    EXPECT_DOUBLE_EQ(strength->getValue(), dragged);
    command("undo")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty()) << "one undo takes back both keys of the drag";
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 0.0);
    EXPECT_DOUBLE_EQ(d.windStrength(), 0.0);
    EXPECT_EQ(undo.undos().size(), steps);
}

// A drag of the direction wheel round from the right towards straight down is one step, and one
// undo takes it back.
TEST(MainWindowWind, ADragOfTheDirectionWheelIsOneUndoStep)
{
    WindPageWindow page;
    ASSERT_TRUE(page.open());
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    AngleWheelWidget* wheel = page.panel->tabControls().windAngle;
    ASSERT_TRUE(wheel->isVisible());
    const QPoint centre = wheel->rect().center();
    const std::size_t steps = undo.undos().size();
    QTest::mousePress(wheel, Qt::LeftButton, {}, centre + QPoint(20, 5));
    for (const QPoint& to : {QPoint(18, 10), QPoint(14, 14), QPoint(8, 18)})
        QTest::mouseMove(wheel, centre + to);
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre + QPoint(0, 20));
    QApplication::processEvents();
    EXPECT_NEAR(d.windAngleDeg(), 90.0, 0.5);
    EXPECT_DOUBLE_EQ(wheel->angle(), d.windAngleDeg());
    EXPECT_EQ(undo.undos().size(), steps + 1);
    command("undo")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(d.sceneKeys.windKeys.empty());
    EXPECT_DOUBLE_EQ(d.windAngleDeg(), 0.0);
}

// The page's key buttons: Next and Previous visit the wind keys (Previous on a key stays there),
// and the key button adds a key holding the wind the frame shows, then takes it away.
TEST(MainWindowWind, TheKeyButtonsVisitAddAndRemoveWindKeys)
{
    WindPageWindow page;
    ASSERT_TRUE(page.open());
    Director& d = Director::instance();
    WindKeyframe calm;
    calm.strength = 0.0;
    WindKeyframe strong;
    strong.strength = 8.0;
    d.sceneKeys.windKeys = {{4, calm}, {12, strong}};
    d.setPlayheadAt(0, true, false);
    QApplication::processEvents();
    FxPropertyKeyBar* bar = page.panel->tabControls().windKeyBars[2];
    const auto press = [bar](FxPropertyKeyBar::Part part) {
        ASSERT_TRUE(bar->isPartEnabled(part));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->partRect(part).center());
        QApplication::processEvents();
    };
    press(FxPropertyKeyBar::Part::NextKey);
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.propSelectionKind, 6);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 4);
    press(FxPropertyKeyBar::Part::NextKey);
    EXPECT_EQ(d.playhead, 12);
    EXPECT_FALSE(bar->isPartEnabled(FxPropertyKeyBar::Part::NextKey)) << "no key after 12";
    press(FxPropertyKeyBar::Part::PrevKey);
    EXPECT_EQ(d.playhead, 12) << "on a key, Previous keeps it";

    d.setPlayheadAt(8, true, false);
    QApplication::processEvents();
    press(FxPropertyKeyBar::Part::PrevKey);
    EXPECT_EQ(d.playhead, 4);

    d.setPlayheadAt(8, true, false);
    QApplication::processEvents();
    const std::size_t steps = Undo::instance().undos().size();
    press(FxPropertyKeyBar::Part::Key);
    ASSERT_EQ(d.sceneKeys.windKeys.count(8), 1u);
    // Linear from 0 at 4 to 8 at 12: offset 4 of a span of 8 is t = 4 / 9.
    EXPECT_NEAR(d.sceneKeys.windKeys.at(8).strength, 8.0 * 4.0 / 9.0, 1e-9);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    press(FxPropertyKeyBar::Part::Key);
    EXPECT_EQ(d.sceneKeys.windKeys.count(8), 0u);
    EXPECT_EQ(d.sceneKeys.windKeys.size(), 2u);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 2);
}

Segment windTailBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    return s;
}

// A still body with a tail hanging straight down that has dynamics.
Figure windTailedBody()
{
    Figure f;
    f.id = 1;
    f.location = QPointF(0, 0);
    f.addSegment(windTailBone(1, -1, QPointF(30, 0)));
    Segment tail = windTailBone(2, 1, QPointF(0, 40));
    tail.dynamics = true;
    tail.dynamicsWeight = 4.0;
    f.addSegment(tail);
    return f;
}

// Keys 0, 10, 20, 30 and 50 of a still figure whose tail has dynamics; the wind is calm at 0 and
// blows right with strength 10 at 40. The wind key at 40 removed with the page's key button, the
// frames scrubbed through without wind, then Undo: the wind ramps up again from frame 0, so the
// tail at frame 10 swings as it does when every frame is worked out afresh; Redo calms it again.
TEST(MainWindowWind, UndoingAWindKeyRemovalSwaysTheBonesFromTheKeyBefore)
{
    WindPageWindow page;
    ASSERT_TRUE(page.open());
    Director& d = Director::instance();
    Layer& layer = d.layers[std::size_t(d.activeLayer)];
    layer.frames.clear();
    for (int key : {0, 10, 20, 30, 50}) {
        Frame frame;
        frame.figures = {windTailedBody()};
        frame.tweenType = InterpolationOptions::Linear;
        layer.frames[key] = frame;
    }
    WindKeyframe calm;
    calm.angle = 0.0;
    calm.strength = 0.0;
    calm.turbulence = 0.0;
    calm.tweenType = InterpolationOptions::Linear;
    WindKeyframe gale = calm;
    gale.strength = 10.0;
    d.sceneKeys.windKeys = {{0, calm}, {40, gale}};
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(40, true, false);
    QApplication::processEvents();
    const double hanging = d.getFinalFrame(10, 0, true).figures.at(0).segments.at(1).angle;

    FxPropertyKeyBar* bar = page.panel->tabControls().windKeyBars[1];
    ASSERT_TRUE(bar->isPartEnabled(FxPropertyKeyBar::Part::Key));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->partRect(FxPropertyKeyBar::Part::Key).center());
    QApplication::processEvents();
    ASSERT_EQ(d.sceneKeys.windKeys.count(40), 0u);
    for (int frame = 0; frame <= 40; ++frame)
        d.getFinalFrame(frame, 0, false);
    EXPECT_NEAR(d.getFinalFrame(10, 0, false).figures.at(0).segments.at(1).angle, hanging, 1e-9)
        << "no wind: the tail hangs as drawn";

    command("undo")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(d.sceneKeys.windKeys.count(40), 1u);
    const double shown = d.getFinalFrame(10, 0, false).figures.at(0).segments.at(1).angle;
    d.invalidateFinalFrameCache();
    const double afresh = d.getFinalFrame(10, 0, false).figures.at(0).segments.at(1).angle;
    // The wind blows right: the tail swings up toward the right, a smaller angle than straight
    // down.
    EXPECT_LT(afresh, hanging - 0.01);
    EXPECT_NEAR(shown, afresh, 1e-9);

    // Redo takes the key away again: the frames scrubbed with the wind hang still once more.
    for (int frame = 0; frame <= 40; ++frame)
        d.getFinalFrame(frame, 0, false);
    command("redo")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(d.sceneKeys.windKeys.count(40), 0u);
    EXPECT_NEAR(d.getFinalFrame(10, 0, false).figures.at(0).segments.at(1).angle, hanging, 1e-9);
}

} // namespace
