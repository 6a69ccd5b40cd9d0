/*
 * Drives the timeline's control bar in both directions. State reported through onTweenStateUpdated
 * and onPropTweenStateUpdated must appear in the combos without being written back, while a pick
 * in a combo must reach the selected key in the Director. The Director is one shared instance, so
 * tests that read its keys set up their layers first. The command tests register actions before
 * they build a bar and then compare its buttons with them.
 */
#include "timeline/controls.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "timeline/onion_skin_flyout.h"
#include "timeline_test_scene.h"
#include "widgets/slider_edit.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

class ControlBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bar has to be shown, because isVisible() is false for any child of a hidden widget.
        // Processing events lets the layout settle before positions are read.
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
    // Types are held to 0 to 17 and steps to 1 to 10: -3 becomes 0, "Hold", and 40 becomes 17,
    // "Wiggle"; step -5 becomes 1 and 99 becomes 10. The pair 17 and 10 sits on the upper limits
    // and passes unchanged.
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
    // Taken while the tween controls are visible. The hidden controls must go on holding their
    // space, or the button would slide into it.
    const QPoint newFrameAt = bar.newFrameButton()->pos();
    EXPECT_TRUE(bar.interpolationCombo()->isVisible());
    bar.onTweenStateUpdated(0, 1, 1);
    // Layout changes are carried out through posted events, so without this the position would be
    // compared before anything could have moved.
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
    // The span of key 0 selected, as a click inside it selects it: a call back from the combos
    // would write to that key.
    d.setPlayheadAt(3, true, false);
    ASSERT_EQ(d.selectedFrames, std::vector<int>({0}));
    ASSERT_EQ(d.layers[0].frames.at(0).tweenType, 0);
    ASSERT_EQ(d.layers[0].frames.at(0).tweenStepAmount, 1);
    // Type 3 and step 4 differ from the key's 0 and 1, so a combo signal that reached the Director
    // would change the key and be noticed below.
    bar.onTweenStateUpdated(5, 3, 4);
    EXPECT_EQ(bar.interpolationCombo()->currentIndex(), 3);
    EXPECT_EQ(bar.stepCombo()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 0);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenStepAmount, 1);

    // A camera span shown in the bar leaves the camera key's type as it is.
    d.sceneKeys.cameraKeys[0].tweenType = 1;
    d.sceneKeys.cameraKeys[6].tweenType = 2;
    ASSERT_TRUE(d.selectPropTweenSpan(1, 3));
    // Type 7 matches neither camera key, so a write to either of them would show.
    bar.onPropTweenStateUpdated(true, 7);
    EXPECT_EQ(bar.interpolationCombo()->currentIndex(), 7);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, 1);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(6).tweenType, 2);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 0);
}

// In the classic layout a content span's state shows nothing, but it ends the property span the
// bar reported before: the step and the type picked next are the layer key's.
TEST_F(ControlBar, AContentSpanReportedInTheClassicLayoutSendsTheNextPicksToTheLayerKey)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 6});
    d.sceneKeys.cameraKeys[0].tweenType = 1;
    d.sceneKeys.cameraKeys[6].tweenType = 1;
    bar.setAdvancedMode(false);
    d.setPlayheadAt(3, true, false); // key 0's span selected
    ASSERT_EQ(d.selectedFrames, std::vector<int>({0}));
    // The order matters: the property span is reported first, so the content span after it has
    // something to end.
    bar.onPropTweenStateUpdated(true, 1);
    bar.onTweenStateUpdated(5, 0, 1);
    EXPECT_FALSE(bar.interpolationCombo()->isVisible());
    bar.setAdvancedMode(true);
    // The step list starts at 1, so index 2 is step 3. The type list starts at 0, so index 5 below
    // is type 5.
    bar.stepCombo()->setCurrentIndex(2);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenStepAmount, 3);
    bar.interpolationCombo()->setCurrentIndex(5);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 5);
    // Had the bar still held on to the property span, the pick of type 5 would have landed here.
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, 1);
}

TEST_F(ControlBar, AfterAPickNeitherTheComboNorTheNewFrameButtonKeepsTheFocus)
{
    bar.onTweenStateUpdated(5, 0, 1);
    // A widget gets the keyboard focus only while its window is active.
    bar.activateWindow();
    bar.interpolationCombo()->setFocus();
    // Setting the index from code emits the same change signal as a pick by the user. The index
    // has to differ from the 0 shown before, or no signal would come.
    bar.interpolationCombo()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.interpolationCombo()->hasFocus());
    EXPECT_FALSE(bar.newFrameButton()->hasFocus());
}

TEST_F(ControlBar, TheClassicLayoutShowsMuteAndHidesTheTweenControls)
{
    // Five in-betweens would show the combos in the advanced layout, so it is the classic layout
    // alone that hides them.
    bar.onTweenStateUpdated(5, 0, 1);
    bar.setAdvancedMode(false);
    EXPECT_FALSE(bar.interpolationCombo()->isVisible());
    EXPECT_TRUE(bar.muteButton()->isVisible());
    bar.setAdvancedMode(true);
    EXPECT_FALSE(bar.muteButton()->isVisible());
}

namespace {

// The last three ids have no button of their own; they fill the menu of the dot-handles button.
const char* const kBarCommandIds[] = {"reset_viewer",
                                      "show_dot_handles",
                                      "mute",
                                      "new_frame",
                                      "blank_frame",
                                      "duplicate",
                                      "first_frame",
                                      "play",
                                      "short_play",
                                      "last_frame",
                                      "loop",
                                      "onion_skin",
                                      "rule_of_thirds",
                                      "show_overlays",
                                      "camera_preview",
                                      "fx_preview",
                                      "frame_preview",
                                      "dot_handles_normal",
                                      "dot_handles_half",
                                      "dot_handles_tiny"};

} // namespace

// Every button of the bar is a view of its registered command, in the keyboard order of the bar.
TEST(ControlBarCommands, ButtonsFollowTheirCommandsInTheirKeyboardOrder)
{
    // Declared before the bar, so it is destroyed after it and the actions outlive the buttons
    // that show them. Its end also deletes the actions, and the next test counts on finding none.
    QObject owner;
    for (const char* id : kBarCommandIds) {
        // The id serves as the action's text, so a button's text tells which command it follows.
        auto* action = new QAction(QString::fromLatin1(id), &owner);
        Commands::instance().addAction(action, id, ShortcutCategory::Editing);
    }
    Controls bar;
    const std::vector<QWidget*>& order = bar.focusList();
    // 17 command buttons and 4 other widgets. Stopping here on a wrong count keeps the loop from
    // reading past the expected list.
    ASSERT_EQ(order.size(), 21u);
    // An empty string marks a place held by a widget without a command; those four are checked by
    // pointer after the loop.
    const QStringList expected = {"reset_viewer",
                                  "show_dot_handles",
                                  "mute",
                                  "",
                                  "",
                                  "",
                                  "new_frame",
                                  "blank_frame",
                                  "duplicate",
                                  "first_frame",
                                  "play",
                                  "short_play",
                                  "last_frame",
                                  "loop",
                                  "onion_skin",
                                  "",
                                  "rule_of_thirds",
                                  "show_overlays",
                                  "camera_preview",
                                  "fx_preview",
                                  "frame_preview"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // The cast gives null for the two combos, which is why the empty ids are skipped before
        // the pointer is asserted.
        auto* button = qobject_cast<QToolButton*>(order[i]);
        const QString id = expected[static_cast<int>(i)];
        if (id.isEmpty())
            continue;
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->defaultAction(), nullptr);
        EXPECT_EQ(button->defaultAction()->text(), id);
    }
    EXPECT_EQ(order[3], bar.tweenKeyButton());
    EXPECT_EQ(order[4], bar.interpolationCombo());
    EXPECT_EQ(order[5], bar.stepCombo());
    EXPECT_EQ(order[15], bar.onionSettingsButton());
    EXPECT_EQ(bar.firstFocusWidget(), order.front());
    EXPECT_EQ(bar.lastFocusWidget(), order.back());
    EXPECT_EQ(bar.height(), 25);

    QMenu* dots = bar.dotHandlesButton()->menu();
    ASSERT_NE(dots, nullptr);
    QStringList dotEntries;
    for (QAction* action : dots->actions())
        dotEntries << action->text();
    EXPECT_EQ(dotEntries,
              (QStringList{"dot_handles_normal", "dot_handles_half", "dot_handles_tiny"}));
    // A short click triggers the button's own command; holding it down for 250 ms opens the menu.
    EXPECT_EQ(bar.dotHandlesButton()->popupMode(), QToolButton::DelayedPopup);
    EXPECT_EQ(bar.dotHandlesButton()->style()->styleHint(QStyle::SH_ToolButton_PopupDelay), 250);

    // The arrow beside the onion-skin button opens the onion-skin settings, made with the first
    // opening and kept for the next.
    // Counts changed before it exists show in it.
    EXPECT_EQ(bar.onionFlyout(), nullptr);
    // Set while no flyout exists, so the flyout has to read the Director when it is made instead
    // of relying on being told of changes.
    Director::instance().previousOnionSkins = 4;
    bar.onionSettingsButton()->click();
    OnionSkinFlyout* const flyout = bar.onionFlyout();
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(flyout->isVisible());
    EXPECT_EQ(flyout->previousCountField()->getValue(), 4.0);
    flyout->closePopup();
    EXPECT_FALSE(flyout->isVisible());
    bar.onionSettingsButton()->click();
    // The same pointer shows that closing only hides the flyout and the second click shows it
    // again.
    EXPECT_EQ(bar.onionFlyout(), flyout);
    EXPECT_TRUE(flyout->isVisible());
    flyout->closePopup();
    EXPECT_EQ(bar.onionSettingsButton()->toolTip(), QStringLiteral("Onion Skin Settings"));
}

TEST(ControlBarCommands, AnUnregisteredCommandLeavesABlankButton)
{
    // Nothing is registered here, and the bar must still be built. The dot-handles button keeps
    // its menu, only without entries.
    Controls bar;
    EXPECT_EQ(bar.resetViewButton()->defaultAction(), nullptr);
    EXPECT_TRUE(bar.dotHandlesButton()->menu()->actions().isEmpty());
}
