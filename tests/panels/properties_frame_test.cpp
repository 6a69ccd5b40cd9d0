// The panel's frame: its tabs, switching pages from code and by the user, the Sound tab's
// availability, the embedded library, the "Tweening" rule and the pages' scroll bars.
#include "panels/properties.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/fx_panel_picker.h"
#include "panels/library.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts the Director's refreshes of the panel it was given.
class RefreshCounter : public PropertiesLink
{
public:
    // Goes up by one on each hideMorphRows call, which the tests take as one refresh. The other
    // overrides are empty, so nothing else changes the count.
    int refreshes = 0;
    void hideMorphRows() override { ++refreshes; }
    void updateLiveDynamicsEnabled(bool) override {}
    void hideTransformControls() override {}
    void showSegmentTransformControls() override {}
    void showFigurePositionControls() override {}
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double) override {}
    void setY(double) override {}
};

// The Director is linked to the counter and not to the panel, so its refreshes never reach the
// panel here. Tests that need a certain page layout call frameSelected, figureSelected and the
// like on the panel themselves.
class PropertiesFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Director and the undo history are shared by the whole process, so both are reset
        // before the panel is built. Otherwise one test's state would carry over into the next.
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        panel->resize(270, 700);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        d.setProperties(&counter);
        // Cleared after linking, so whatever the link itself triggers does not count towards a
        // test.
        counter.refreshes = 0;
    }
    void TearDown() override
    {
        // The Director outlives the fixture while the counter is a member of it, so the link has
        // to be cut before the counter is destroyed.
        d.setProperties(nullptr);
        panel.reset();
    }

    // Sends a real mouse click to the middle of the tab, so the switch takes the user's path. The
    // show and toggle methods take the path from code, and the two differ in whether they refresh
    // from the Director.
    void clickTab(int index)
    {
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    Director& d = Director::instance();
    RefreshCounter counter;
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesFrame, FiveIconOnlyTabsOverAFixedWidthPanel)
{
    EXPECT_EQ(panel->objectName(), QStringLiteral("PropertiesPanel"));
    EXPECT_EQ(panel->minimumWidth(), 270);
    EXPECT_EQ(panel->maximumWidth(), 270);
    IconicTabBar* bar = panel->tabBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("PropertiesTabBar"));
    ASSERT_EQ(bar->count(), 5);
    EXPECT_EQ(bar->iconSize(), QSize(18, 18));
    const QStringList names = {"Properties", "Sound", "FX", "Physics", "Library"};
    for (int i = 0; i < 5; ++i) {
        // The tabs carry no text, so the name has to be found in the tool tip and in the tab data
        // instead.
        EXPECT_TRUE(bar->tabText(i).isEmpty());
        EXPECT_FALSE(bar->tabIcon(i).isNull()) << i;
        EXPECT_EQ(bar->tabToolTip(i), names[i]);
        EXPECT_EQ(bar->tabData(i).toString(), names[i]);
    }
    EXPECT_EQ(panel->pageStack()->count(), 4); // the library page comes with the library
    EXPECT_EQ(panel->currentPage(), 0);
}

TEST_F(PropertiesFrame, ToggleFxGoesToTheEffectsOnlyFromTheSelectionPage)
{
    // From the selection page the first call opens the effects and the second one comes back to
    // page 0.
    panel->toggleFx();
    EXPECT_TRUE(panel->isFxOpen());
    panel->toggleFx();
    EXPECT_EQ(panel->currentPage(), 0);

    // The library is a local, so it is destroyed at the end of the test body, before TearDown
    // deletes the panel. A destroyed QObject takes itself off its parent's child list, so the
    // panel does not delete it again.
    Library library;
    panel->embedLibrary(&library);
    const std::pair<const char*, std::function<void()>> from[] = {
        {"sound", [this] { clickTab(1); }},
        {"physics", [this] { panel->showPhysicsTab(); }},
        {"library", [this] { panel->showLibraryTab(); }},
    };
    for (const auto& [name, go] : from) {
        go();
        // The step must really have left page 0: from there toggleFx would open the effects
        // instead of returning.
        ASSERT_NE(panel->currentPage(), 0) << name;
        panel->toggleFx();
        EXPECT_EQ(panel->currentPage(), 0) << name;
        EXPECT_EQ(panel->tabBar()->currentIndex(), 0) << name;
    }
}

TEST_F(PropertiesFrame, OnlyAUserClickOnSoundFxOrPhysicsRefreshesFromTheDirector)
{
    Library library;
    panel->embedLibrary(&library);
    for (int tab : {1, 2, 3}) {
        // Going back to tab 0 first makes the next click a real page change. The count is cleared
        // after that, so the expected 1 belongs to the click on the tested tab alone.
        clickTab(0);
        counter.refreshes = 0;
        clickTab(tab);
        EXPECT_EQ(panel->currentPage(), tab);
        EXPECT_EQ(counter.refreshes, 1) << tab;
    }
    // From here on nothing may refresh: neither the user's clicks on Library and Properties nor
    // the switches made from code. One check after the last step covers them all, so a failure
    // there does not say which step refreshed.
    counter.refreshes = 0;
    clickTab(4);
    EXPECT_TRUE(panel->isLibraryTabOpen());
    clickTab(0);
    EXPECT_EQ(panel->currentPage(), 0);
    panel->toggleFx();
    panel->showPhysicsTab();
    panel->showFxFrameOnly();
    panel->showWindFrameOnly();
    panel->showLibraryTab();
    panel->toggleLibraryTab();
    panel->hideFx();
    EXPECT_EQ(counter.refreshes, 0);
    // A switch from code moves the tab bar with the page.
    panel->showPhysicsTab();
    EXPECT_EQ(panel->tabBar()->currentIndex(), 3);
}

TEST_F(PropertiesFrame, TheLibraryTabDoesNothingUntilALibraryIsEmbeddedOnce)
{
    // Without a library the stack holds pages 0 to 3, so tab 4 has no page to show and both the
    // click and the call leave page 0 in place.
    clickTab(4);
    EXPECT_EQ(panel->currentPage(), 0);
    panel->showLibraryTab();
    EXPECT_EQ(panel->currentPage(), 0);

    Library first;
    Library second;
    // A null library is ignored and the first real one wins. The stack grows from 4 pages to 5,
    // and the second library is never taken in, so it keeps no parent.
    panel->embedLibrary(nullptr);
    panel->embedLibrary(&first);
    panel->embedLibrary(&second);
    ASSERT_EQ(panel->pageStack()->count(), 5);
    EXPECT_EQ(panel->pageStack()->widget(4), &first);
    EXPECT_EQ(second.parentWidget(), nullptr);
    clickTab(4);
    EXPECT_TRUE(panel->isLibraryTabOpen());
    panel->toggleLibraryTab();
    EXPECT_EQ(panel->currentPage(), 0);
    first.setParent(nullptr); // the test owns it
}

TEST_F(PropertiesFrame, AnUnavailableSoundTabIsHiddenAndLeftForTheSelectionPage)
{
    clickTab(1);
    ASSERT_TRUE(panel->isSoundTabOpen());
    // Sound is the open page at this point, so hiding its tab must also move the page and the tab
    // bar back to 0.
    panel->setSoundPanelAvailable(false);
    EXPECT_EQ(panel->currentPage(), 0);
    EXPECT_EQ(panel->tabBar()->currentIndex(), 0);
    EXPECT_FALSE(panel->tabBar()->isTabVisible(1));
    EXPECT_FALSE(panel->soundPanelAvailable());

    panel->showPhysicsTab();
    // Making the tab available again brings it back but does not switch to it: the Physics page
    // stays open.
    panel->setSoundPanelAvailable(true);
    EXPECT_TRUE(panel->tabBar()->isTabVisible(1));
    EXPECT_TRUE(panel->isPhysicsTabOpen());

    panel->setSoundPanelAvailable(false);
    EXPECT_TRUE(panel->isPhysicsTabOpen()); // only the Sound page is left
}

TEST_F(PropertiesFrame, SwitchingPagesMovesAFocusThatWasInsideThePanel)
{
    panel->activateWindow();
    // Qt gives keyboard focus to a widget in the active window, so without this the setFocus below
    // would not show up in QApplication::focusWidget.
    QApplication::setActiveWindow(panel.get());
    panel->frameSelected(-1);
    // The proxy depends on which controls the selection shows, so it is worked out again after
    // frameSelected and before it is read.
    panel->syncFocusProxy();
    QWidget* proxy = panel->focusProxy();
    ASSERT_NE(proxy, nullptr);
    proxy->setFocus();
    // The focus has to start inside the panel, because a page switch leaves a focus outside it
    // alone.
    ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    panel->toggleFx();
    // The effects page starts on the figure area: its effect picker takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), panel->tabControls().figureFxPicker);
}

TEST_F(PropertiesFrame, ClearingTheBackgroundRefreshesThePanelFromTheDirector)
{
    panel->frameSelected(3);
    ASSERT_FALSE(panel->controls().clearBackground->isHidden());
    QTest::mouseClick(panel->controls().clearBackground, Qt::LeftButton);
    // The clear may refresh on its own; the panel asks once more after it.
    EXPECT_GE(counter.refreshes, 1);
}

// Does without the fixture, because the panel must share a window with a widget outside it. The
// host owns the line edit and the panel as children and deletes them with itself.
TEST(PropertiesFocus, SwitchingPagesLeavesAFocusOutsideThePanelWhereItIs)
{
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* outside = new QLineEdit(&host);
    auto* panel = new Properties(&host);
    layout->addWidget(outside);
    layout->addWidget(panel);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    outside->setFocus();
    ASSERT_TRUE(outside->hasFocus());
    // One toggle opens the effects and the other returns, so both directions are tried before the
    // focus is checked.
    panel->toggleFx();
    panel->toggleFx();
    EXPECT_TRUE(outside->hasFocus());

    panel->frameSelected(-1);
    panel->syncFocusProxy();
    // The same panel with the focus now inside it: this time the switch does move the focus.
    panel->controls().backgroundColorButton->setFocus();
    ASSERT_TRUE(panel->controls().backgroundColorButton->hasFocus());
    panel->toggleFx();
    EXPECT_TRUE(panel->tabControls().figureFxPicker->hasFocus());
}

TEST_F(PropertiesFrame, TheTabOrderRunsDownTheSelectionPage)
{
    // nextInFocusChain follows the chain through hidden widgets too, so the order can be checked
    // without first selecting something that shows these rows.
    const Properties::Controls& c = panel->controls();
    EXPECT_EQ(c.xField->nextInFocusChain(), c.yField);
    EXPECT_EQ(c.yField->nextInFocusChain(), c.lengthField);
    EXPECT_EQ(c.lengthField->nextInFocusChain(), c.angleField);
    EXPECT_EQ(c.flipV->nextInFocusChain(), c.flipH);
    EXPECT_EQ(c.bold->nextInFocusChain(), c.italic);
    EXPECT_EQ(c.staticBox->nextInFocusChain(), c.smartBox);
    EXPECT_EQ(c.newClip->nextInFocusChain(), c.convertToClip);

    // The frame's Sound box comes between the clip buttons and the Morph Panel button: play,
    // the volume (through its slider), Choose, Clear.
    const Properties::TabControls& t = panel->tabControls();
    std::vector<QWidget*> walked;
    // The focus chain is a ring, so the walk would go round for ever if it never met the Morph
    // Panel button. The limit of 50 widgets ends it.
    for (QWidget* w = c.convertToClip->nextInFocusChain(); w && w != c.morphPanel && walked.size() < 50;
         w = w->nextInFocusChain())
        walked.push_back(w);
    // Gives the widget's position in the walk, or walked.size() when it was not met. The rising
    // comparisons below end with Clear being less than that size, which proves that all four
    // controls were reached.
    const auto at = [&](QWidget* w) {
        return std::find(walked.begin(), walked.end(), w) - walked.begin();
    };
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), t.playSound[0]);
    // If the volume control hands its focus to an inner widget, that inner widget's position is
    // the one to compare.
    const auto volume = at(t.volume[0]->focusProxy() ? t.volume[0]->focusProxy() : t.volume[0]);
    EXPECT_LT(at(t.playSound[0]), volume);
    EXPECT_LT(volume, at(t.chooseSound[0]));
    EXPECT_LT(at(t.chooseSound[0]), at(t.clearSound[0]));
    EXPECT_LT(at(t.clearSound[0]), static_cast<std::ptrdiff_t>(walked.size()))
        << "Clear is not reached before the Morph Panel button";
}

TEST_F(PropertiesFrame, TheFocusProxyIsTheFirstUsableControlOfThePage)
{
    panel->figureSelected();
    panel->syncFocusProxy();
    EXPECT_EQ(panel->focusProxy(), panel->controls().xField);
    // A circle makes the length field the first stop where a figure had the X field.
    panel->circleSelected();
    panel->syncFocusProxy();
    EXPECT_EQ(panel->focusProxy(), panel->controls().lengthField);
    panel->frameSelected(-1);
    panel->syncFocusProxy();
    EXPECT_EQ(panel->focusProxy(), panel->controls().backgroundColorButton);
    // Switching the page updates the proxy by itself, so no syncFocusProxy call is needed here,
    // unlike after a change of selection.
    panel->showPhysicsTab();
    EXPECT_EQ(panel->focusProxy(), panel->tabControls().physicsEnabled);

    Library library;
    auto* search = new QPushButton(&library);
    // The library names its own focus widget, and the panel is expected to pass on that button
    // rather than the library itself.
    library.setFocusProxy(search);
    panel->embedLibrary(&library);
    panel->showLibraryTab();
    EXPECT_EQ(panel->focusProxy(), search);
}

TEST_F(PropertiesFrame, APageScrollBarShowsOnlyWhileItsContentDoesNotFit)
{
    auto* bar = panel->findChild<QScrollBar*>(QStringLiteral("PropertiesPanelScrollBar"));
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"SoundPanelScrollBar", "FxPanelScrollBar", "PhysicsPanelScrollBar"})
        EXPECT_NE(panel->findChild<QScrollBar*>(QString::fromLatin1(name)), nullptr) << name;
    panel->frameSelected(-1);
    // Layout and scroll range are settled by the event loop, so it gets a moment to run before the
    // bar is checked.
    QTest::qWait(20);
    EXPECT_TRUE(bar->isHidden());

    panel->segmentSelected(); // a long page
    // At a height of 300 the segment controls no longer fit, so the bar appears with a range to
    // scroll. The short frame page at 900 hides it again.
    panel->resize(270, 300);
    QTest::qWait(20);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_GT(bar->maximum(), 0);

    panel->frameSelected(-1);
    panel->resize(270, 900);
    QTest::qWait(20);
    EXPECT_TRUE(bar->isHidden());
}

} // namespace

namespace {

TEST(PropertiesRowBuilders, ALabelledRowStartsHiddenWithItsLabelColumn)
{
    QWidget parent;
    auto* label = new QLabel(QStringLiteral("Scale:"));
    auto* slider = new SliderEdit();
    // Fixes the width at 150 so that the checks below can tell that the row builder lifts the
    // limit again. QWIDGETSIZE_MAX is Qt's value for no maximum.
    slider->setWidth(150);
    QWidget* row = Properties::makeLabeledControlRow(&parent, label, slider, 70);
    EXPECT_TRUE(row->isHidden());
    auto* grid = qobject_cast<QGridLayout*>(row->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnMinimumWidth(0), 70);
    EXPECT_EQ(grid->columnStretch(1), 1);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), label);
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), slider);
    // Passes whether the right and centre alignment is set on the label or on its grid cell, since
    // the two are combined before the comparison.
    EXPECT_EQ(label->alignment() | grid->itemAtPosition(0, 0)->alignment(),
              label->alignment() | Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(slider->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(slider->slider()->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(slider->slider()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // The builder creates both widgets and hands them back through these pointers, which is why
    // they start as null.
    QLabel* fxLabel = nullptr;
    SliderEdit* fxSlider = nullptr;
    Properties::makeSoundFxSliderRow(&parent, fxLabel, fxSlider, QStringLiteral("Pitch"), -12, 12,
                                     0);
    ASSERT_NE(fxSlider, nullptr);
    EXPECT_EQ(fxLabel->width(), 76);
    double minimum = 0, maximum = 0;
    fxSlider->getRange(minimum, maximum);
    EXPECT_EQ(minimum, -12);
    EXPECT_EQ(maximum, 12);
    QLabel* paramLabel = nullptr;
    SliderEdit* paramSlider = nullptr;
    Properties::makeSoundParamSliderRow(&parent, paramLabel, paramSlider, QStringLiteral("Mix"), 0,
                                        100, 30);
    EXPECT_EQ(paramLabel->minimumWidth(), 64);
    EXPECT_EQ(paramLabel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(paramSlider->getValue(), 30);
    // Moves the value away from 30 first, so the reset proves that the initial value given to the
    // builder is also the default.
    paramSlider->setValue(70);
    paramSlider->resetToDefault();
    EXPECT_EQ(paramSlider->getValue(), 30);
}

TEST(PropertiesRowBuilders, ABoundButtonMirrorsItsCommand)
{
    QWidget window;
    auto* action = new QAction(QStringLiteral("Edit Clip"), &window);
    action->setToolTip(QStringLiteral("Edit the clip"));
    Commands::instance().addAction(action, "edit_group", ShortcutCategory::Editing);
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });

    QPushButton button;
    Properties::bindButtonToCommand(&button, QStringLiteral("edit_group"));
    EXPECT_TRUE(button.isHidden());
    EXPECT_EQ(button.text(), QStringLiteral("Edit Clip"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Edit the clip"));
    button.click();
    EXPECT_EQ(triggered, 1);
    // Changed after the binding, so the button must follow its action's later changes and not just
    // copy its state once.
    action->setEnabled(false);
    action->setText(QStringLiteral("Edit"));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Edit"));

    QPushButton unbound;
    // An unknown command leaves the button without text, but it is still hidden like a bound one.
    Properties::bindButtonToCommand(&unbound, QStringLiteral("no_such_command"));
    EXPECT_TRUE(unbound.text().isEmpty());
    EXPECT_TRUE(unbound.isHidden());
    // The action's lambda refers to the local counter, so the action is deleted while that counter
    // still exists. Deleting it also takes it off the window's child list, so the window does not
    // delete it again.
    delete action;
}

} // namespace
