#include "timeline/controls.h"

#include "director/director.h"
#include "timeline_test_scene.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

class ControlBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.resize(700, 36);
        bar.setAdvancedMode(true);
        bar.show();
        QCoreApplication::processEvents();
    }
    Controls bar;
};

TEST_F(ControlBar, StepAndTypeAreHeldToTheirLists)
{
    struct Case
    {
        int type;
        int step;
        QString typeText;
        QString stepText;
    };
    for (const Case& c : {Case{-3, 0, "Hold", "1"}, Case{-1, -5, "Hold", "1"},
                          Case{17, 10, "Wiggle", "10"}, Case{40, 99, "Wiggle", "10"}}) {
        SCOPED_TRACE(c.type);
        bar.onTweenStateUpdated(5, c.type, c.step);
        EXPECT_EQ(bar.interpolationCombo()->currentText(), c.typeText);
        EXPECT_EQ(bar.stepCombo()->currentText(), c.stepText);
    }
}

TEST_F(ControlBar, NoInBetweensHideTheTweenControlsWithoutMovingTheRest)
{
    bar.onTweenStateUpdated(4, 1, 1);
    QCoreApplication::processEvents();
    const QPoint newFrameAt = bar.newFrameButton()->pos();
    EXPECT_TRUE(bar.interpolationCombo()->isVisible());
    bar.onTweenStateUpdated(0, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.interpolationCombo()->isVisible());
    EXPECT_FALSE(bar.stepCombo()->isVisible());
    EXPECT_FALSE(bar.stepLabel()->isVisible());
    EXPECT_FALSE(bar.tweenKeyButton()->isVisible());
    EXPECT_EQ(bar.newFrameButton()->pos(), newFrameAt);
}

TEST_F(ControlBar, ShowingTheDirectorsStateNeverCallsBackIntoIt)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 6});
    const auto before = d.layers[0].frames.at(0).tweenType;
    bar.onTweenStateUpdated(5, 3, 4);
    bar.onPropTweenStateUpdated(true, 7);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, before);
    EXPECT_EQ(bar.interpolationCombo()->currentIndex(), 7);
}

TEST_F(ControlBar, AfterAPickNeitherTheComboNorTheNewFrameButtonKeepsTheFocus)
{
    bar.onTweenStateUpdated(5, 0, 1);
    bar.activateWindow();
    bar.interpolationCombo()->setFocus();
    bar.interpolationCombo()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.interpolationCombo()->hasFocus());
    EXPECT_FALSE(bar.newFrameButton()->hasFocus());
}

TEST_F(ControlBar, TheClassicLayoutShowsMuteAndHidesTheTweenControls)
{
    bar.onTweenStateUpdated(5, 0, 1);
    bar.setAdvancedMode(false);
    EXPECT_FALSE(bar.interpolationCombo()->isVisible());
    EXPECT_TRUE(bar.muteButton()->isVisible());
    bar.setAdvancedMode(true);
    EXPECT_FALSE(bar.muteButton()->isVisible());
}
