// The tool options bar: its controls as built, the batched layout refresh and tab order, the
// values pushed into it and the figure workflow buttons.
#include "panels/top_bar.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "panels/color_picker_popup.h"
#include "seams/memory_settings_access.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Stands behind the bar in place of the program's Director. The bar's questions are answered from
// public fields a test sets beforehand, and what the bar sends is recorded in connections and
// snapChanges.
class RecordingTopBarDirector : public TopBarDirector
{
public:
    void connectBar(TopBar&) override { ++connections; }
    bool connectedDrawingRunning() const override { return drawingRunning; }
    void drawSnapChanged(bool on) override { snapChanges.append(on); }

    int activeTool() const override { return tool; }
    QColor activeStrokeColor() const override { return strokeColor; }
    StrokeBrushSettings activeStrokeBrush() const override { return brush; }
    FillPaintData activeFillPaint() const override { return fillPaint; }
    GradientData toolStrokeGradient() const override { return linkedStroke; }
    bool toolStrokeLinked() const override { return strokeLinked; }
    FillPaintData toolFillPaint() const override { return fillPaint; }
    bool toolFillLinked() const override { return fillLinked; }
    bool polyfillSelected() const override { return polyfillIdsSelected; }
    // Both flags are needed, so setting polyfillInKey without a selection has no effect.
    bool polyfillInCurrentKey() const override { return polyfillIdsSelected && polyfillInKey; }
    // Falls back to the tool's own fill when the figure is not selected or not in the key, so a
    // test can tell by colour which of the two paints reached the bar.
    GradientData polyfillToolGradient() const override
    {
        return polyfillInCurrentKey() ? polyfillPaint : fillPaint.gradient;
    }
    bool polyfillToolFillLinked() const override { return false; }

    int connections = 0;
    bool drawingRunning = false;
    QList<bool> snapChanges;
    // The same number as kDrawTool below, so a test that sets no tool runs with the draw tool
    // active.
    int tool = 4;
    QColor strokeColor{10, 20, 30};
    StrokeBrushSettings brush;
    FillPaintData fillPaint;
    // Differs from strokeColor, so a swatch shows by its colour whether it took the linked paint
    // or the tool's own.
    GradientData linkedStroke = GradientData::solid(QColor(0, 200, 0));
    bool strokeLinked = false;
    bool fillLinked = false;
    // The selection's ids, and whether the current keyframe holds the figure they name.
    bool polyfillIdsSelected = false;
    bool polyfillInKey = false;
    GradientData polyfillPaint = GradientData::solid(QColor(250, 0, 0));
};

// The solid gradient supplies the first stop and the second is added at position 1.0. Its callers
// need a paint that counts as a real gradient, which one stop does not.
GradientData twoStops(const QColor& a, const QColor& b)
{
    GradientData g = GradientData::solid(a);
    g.stops.push_back(GradientStop{1.0, b});
    return g;
}

// The bar owns the recording director, so the raw director pointer is good for as long as bar is.
// Tests change its fields and then click or refresh to make the bar read them.
class TopBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto recorder = std::make_unique<RecordingTopBarDirector>();
        // Taken before the move, since the unique_ptr is null once the bar has taken over the
        // object.
        director = recorder.get();
        bar = std::make_unique<TopBar>(nullptr, std::move(recorder));
        bar->resize(1600, 30);
        // isVisible() is true only when the parents are shown too, so without this the visibility
        // checks in these tests could not succeed.
        bar->show();
    }
    // Shows controls as a tool's option set would.
    static void showAll(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets)
            widget->show();
    }

    RecordingTopBarDirector* director = nullptr;
    std::unique_ptr<TopBar> bar;
};

TEST_F(TopBarTest, TheBarStaysInPlaceAndHandsFocusToTheMenus)
{
    EXPECT_EQ(director->connections, 1);
    EXPECT_FALSE(bar->isMovable());
    EXPECT_FALSE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea);
    EXPECT_EQ(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(bar->objectName(), QStringLiteral("TopBar"));
    EXPECT_EQ(bar->focusProxy(), bar->menuBar());
    EXPECT_FALSE(bar->menuBar()->isNativeMenuBar());
    // A minimum width of 0 keeps the controls' combined width from limiting how narrow the window
    // can get.
    EXPECT_EQ(bar->minimumSizeHint().width(), 0);

    // A right-click on the bar opens nothing.
    QMainWindow window;
    auto recorder = std::make_unique<RecordingTopBarDirector>();
    auto* windowBar = new TopBar(&window, std::move(recorder));
    window.addToolBar(Qt::TopToolBarArea, windowBar);
    window.show();
    // A main window offers its own menu for toggling tool bars on a right-click.
    // PreventContextMenu also stops the event from passing to the parent, so the bar is placed in
    // a real QMainWindow to check that this menu stays closed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            windowBar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(windowBar, &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    windowBar->setFocus();
    EXPECT_EQ(windowBar->focusProxy(), windowBar->menuBar());
}

TEST_F(TopBarTest, TheControlsStartWithTheirRangesAndValues)
{
    EXPECT_EQ(bar->colorLabel->text(), QStringLiteral("Color: "));
    EXPECT_EQ(bar->fillColorLabel->text(), QStringLiteral("Color: "));
    EXPECT_NE(bar->colorLabel, bar->fillColorLabel);

    // Each row holds a slider's range and its starting value, which is also its reset value.
    // Changing a default in the bar means changing its row here.
    const struct
    {
        SliderEdit* slider;
        double minimum;
        double maximum;
        double value;
    } sliders[] = {
        {bar->thicknessSlider, 0, 100, 10},
        {bar->precisionSlider, 1, 40, 40},
        {bar->strokeSmoothingSlider, 0, 100, 0},
        {bar->stabilizationSlider, 0, 100, 20},
        {bar->eraserStabilizationSlider, 0, 100, 20},
        {bar->drawSnapRadiusSlider, 2, 36, 16},
        {bar->ikChainLengthSlider, 2, 10, 2},
        {bar->placeholderReachSlider, 50, 500, 100},
        {bar->bucketGapSlider, 0, 20, 0},
        {bar->penAutoCurveStrengthSlider, 0, 100, 50},
        {bar->shapePointRoundingSlider, 0, 100, 100},
        {bar->shapeStarPointsSlider, 3, 12, 5},
        {bar->shapeStarIndentSlider, 0, 90, 62},
        {bar->bindPaintSizeSlider, 8, 160, 36},
        {bar->bindMeshEdgeSlider, 10, 32, 24},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.slider->objectName().toStdString());
        // No slider in the table has a limit of -1, so a getRange that left these untouched would
        // fail the checks.
        double minimum = -1;
        double maximum = -1;
        s.slider->getRange(minimum, maximum);
        EXPECT_EQ(minimum, s.minimum);
        EXPECT_EQ(maximum, s.maximum);
        EXPECT_EQ(s.slider->getValue(), s.value);

        // The starting value is also the one a double click on the slider brings back, reported
        // as a finished change.
        const bool wasHidden = s.slider->isHidden();
        s.slider->show();
        // Moves the slider off its starting value, otherwise the double click would prove nothing.
        // Thickness goes from 10 to its maximum of 100; precision starts at its maximum of 40, so
        // it goes to 1.
        s.slider->setValue(s.value == s.maximum ? s.minimum : s.maximum);
        // Created after setValue, so the single report counted is the one from the double click.
        QSignalSpy reports(s.slider, &SliderEdit::valueChanged);
        QTest::mouseDClick(s.slider->slider(), Qt::LeftButton);
        EXPECT_EQ(s.slider->getValue(), s.value);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0][0].toDouble(), s.value);
        EXPECT_FALSE(reports[0][1].toBool());
        s.slider->setHidden(wasHidden);
    }
    EXPECT_EQ(bar->placeholderReachSlider->incrementForValue(100), 10.0);

    // A new checkable control that starts checked has to be added here, since the loop expects all
    // others outside the colour popups to start unchecked.
    const QList<QAbstractButton*> startChecked = {bar->pressureButton, bar->segmentInheritCheck,
                                                  bar->penAutoCurveCheck};
    int checkables = 0;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        if (!button->isCheckable())
            continue;
        // The colour popups the bar owns carry their own mode buttons (Solid starts checked).
        bool inPopup = false;
        // Climbs through the parents until it meets a colour popup or runs out of them, so a
        // button at any depth inside a popup is left out.
        for (QObject* o = button->parent(); o && !inPopup; o = o->parent())
            inPopup = qobject_cast<ColorPickerPopup*>(o) != nullptr;
        if (inPopup)
            continue;
        ++checkables;
        EXPECT_EQ(button->isChecked(), startChecked.contains(button))
            << button->objectName().toStdString();
    }
    // Guards against a loop that found too little to test. It is a lower bound, so adding a
    // checkable control does not break it.
    EXPECT_GE(checkables, 13);
}

// Only shown gaps take room: the distance between two shown controls is the gap between them.
TEST_F(TopBarTest, HiddenControlsLeaveNoRoomAndGapsKeepTheirWidths)
{
    EXPECT_EQ(bar->firstFocusWidget(), bar->shortcutsButton);
    showAll({bar->leadingGap, bar->drawTogetherButton, bar->colorGap, bar->colorLabel,
             bar->colorButton, bar->figureModeGap, bar->attachFigureButton});
    // Outside a batch this lays the bar out at once, so the positions read below are up to date.
    bar->commitVisualUpdate();
    // Positions are mapped to the window, so controls with different parents can be compared.
    const auto left = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    const auto right = [&](QWidget* w) { return left(w) + w->width(); };
    EXPECT_EQ(bar->leadingGap->width(), 10);
    EXPECT_EQ(left(bar->drawTogetherButton), right(bar->leadingGap));
    // The labels and sliders between "Draw Connected" and the colour gap are hidden.
    EXPECT_EQ(left(bar->colorGap), right(bar->drawTogetherButton));
    // The 18 pixels are the colour gap's width and nothing else; a hidden control that still took
    // room between the two would make the distance larger.
    EXPECT_EQ(left(bar->colorLabel) - right(bar->drawTogetherButton), 18);
    EXPECT_EQ(left(bar->attachFigureButton) - right(bar->colorButton), 14);
    const std::pair<QWidget*, int> widths[] = {
        {bar->editSelectionGap, 14}, {bar->anchorButtonsGap, 10}, {bar->ikChainLengthGap, 18},
        {bar->drawSnapGap, 10},      {bar->rootButtonsGap, 14},   {bar->fillToggleGap, 10}};
    // Equal minimum and maximum widths fix each gap, so the layout can neither stretch nor squeeze
    // it.
    for (const auto& [gap, width] : widths) {
        EXPECT_EQ(gap->minimumWidth(), width) << gap->objectName().toStdString();
        EXPECT_EQ(gap->maximumWidth(), width) << gap->objectName().toStdString();
    }
}

TEST_F(TopBarTest, NestedBatchesRefreshOnceWhenTheOutermostEnds)
{
    // The refresh count is compared with this starting value, since showing the bar may already
    // have caused refreshes.
    const int start = bar->layoutRefreshCount();
    bar->beginVisualUpdate();
    bar->beginVisualUpdate();
    EXPECT_FALSE(bar->updatesEnabled());
    // At depth 2 a commit just records that a layout is due. The first end brings the depth to 1
    // and still does nothing; the second brings it to 0, refreshes once and turns updates back on.
    bar->commitVisualUpdate();
    bar->endVisualUpdate();
    EXPECT_EQ(bar->layoutRefreshCount(), start);
    EXPECT_FALSE(bar->updatesEnabled());
    bar->endVisualUpdate();
    EXPECT_EQ(bar->layoutRefreshCount(), start + 1);
    EXPECT_TRUE(bar->updatesEnabled());
    EXPECT_EQ(bar->visualUpdateDepth(), 0);

    // One end too many must leave the depth at 0. If it went to -1, the next begin would reach 0
    // and later batches would be out of step.
    bar->endVisualUpdate();
    EXPECT_EQ(bar->visualUpdateDepth(), 0);
    EXPECT_EQ(bar->layoutRefreshCount(), start + 1);
    EXPECT_TRUE(bar->updatesEnabled());

    // A batch without a commit does not relayout; a commit outside a batch does at once.
    bar->beginVisualUpdate();
    bar->endVisualUpdate();
    EXPECT_EQ(bar->layoutRefreshCount(), start + 1);
    bar->commitVisualUpdate();
    EXPECT_EQ(bar->layoutRefreshCount(), start + 2);
}

TEST_F(TopBarTest, TabSkipsHiddenAndDisabledControls)
{
    showAll({bar->ikChainLengthSlider});
    bar->setMoveModeToggleState(true, false, false, false);
    bar->setAttachFigureButtonState(true, false, false, true);
    bar->setJoinFiguresButtonState(true, false, true);
    // The split button is shown but disabled, and the change root button below is enabled but
    // hidden. Either state alone has to keep a control out of the tab order.
    bar->setSplitFigureButtonState(true, false);
    bar->setTempRootButtonState(true, false, true);
    bar->setChangeRootButtonState(false, true);
    const QList<QWidget*> expected = {bar->ikChainLengthSlider, bar->moveModeToggle,
                                      bar->attachFigureButton,  bar->joinFiguresButton,
                                      bar->tempRootButton,      bar->shortcutsButton};
    EXPECT_EQ(bar->focusWidgetsInTabOrder(), expected);
    EXPECT_EQ(bar->firstFocusWidget(), bar->ikChainLengthSlider);
    EXPECT_EQ(bar->lastFocusWidget(), bar->shortcutsButton);

    // The keyboard follows the same chain.
    bar->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, so the Tab checks have to wait
    // until this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    bar->attachFigureButton->setFocus();
    QTest::keyClick(bar->attachFigureButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->joinFiguresButton);
    QTest::keyClick(bar->joinFiguresButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->tempRootButton);
}

TEST_F(TopBarTest, ToggledControlsReportTheirOptions)
{
    QSignalSpy statics(bar.get(), &TopBar::drawStaticChanged);
    bar->staticButton->click();
    ASSERT_EQ(statics.count(), 1);
    EXPECT_FALSE(statics.at(0).at(0).toBool());

    QSignalSpy fills(bar.get(), &TopBar::drawFillChanged);
    // The first click turns the fill on and enables the fill swatch; the second turns it off and
    // disables the swatch together with its label. Each click gives one report.
    bar->fillToggleButton->click();
    EXPECT_TRUE(bar->fillButton->isEnabled());
    bar->fillToggleButton->click();
    EXPECT_FALSE(bar->fillButton->isEnabled());
    EXPECT_FALSE(bar->fillColorLabel->isEnabled());
    EXPECT_EQ(fills.count(), 2);

    // This box starts checked, so one click switches the automatic curve off and with it the
    // strength slider.
    bar->penAutoCurveCheck->click();
    EXPECT_FALSE(bar->penAutoCurveStrengthSlider->isEnabled());

    showAll({bar->drawSnapButton});
    bar->drawSnapButton->click();
    EXPECT_EQ(director->snapChanges, QList<bool>{true});
    EXPECT_TRUE(bar->drawSnapRadiusSlider->isVisible());
    EXPECT_TRUE(bar->drawSnapGap->isVisible());
}

TEST_F(TopBarTest, TheThicknessNudgeStepsByNotchesWithinTheRange)
{
    QSignalSpy reports(bar->thicknessSlider, &SliderEdit::valueChanged);
    // In these rows the step grows with the value: 1 at 9, 5 at 10, 20 at 150, and downwards 25
    // from 250, 50 from 300 and 100 from 500. The step is added without rounding, so 48 becomes
    // 53, and 99 stops at the maximum of 100.
    const struct
    {
        double minimum;
        double maximum;
        double value;
        int direction;
        double expected;
    } cases[] = {
        {0, 100, 9, 1, 10},     {0, 100, 10, 1, 15},     {0, 100, 48, 1, 53},
        {0, 100, 99, 1, 100},   {0, 300, 300, -1, 250},  {0, 1500, 500, -1, 400},
        {0, 1500, 150, 1, 170}, {0, 1500, 250, -1, 225},
    };
    showAll({bar->thicknessSlider});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The range is set before the value, so that 300 is already allowed when it follows a row
        // whose maximum was 100.
        bar->thicknessSlider->setRange(c.minimum, c.maximum);
        bar->thicknessSlider->setValue(c.value);
        // Drops anything that setting up the range and value may have reported, leaving the
        // nudge's own report to be counted.
        reports.clear();
        bar->nudgeThickness(c.direction);
        EXPECT_DOUBLE_EQ(bar->thicknessSlider->getValue(), c.expected);
        ASSERT_EQ(reports.count(), 1);
        EXPECT_DOUBLE_EQ(reports.at(0).at(0).toDouble(), c.expected);
        EXPECT_FALSE(reports.at(0).at(1).toBool());
    }

    // Nothing at the ends of the range, for no direction, or while the slider is not shown.
    const struct
    {
        // The first two rows sit at an end of the range and push outwards. The last has room to
        // move and a direction, so the hidden slider is the one thing that stops it.
        double value;
        int direction;
        bool shown;
    } still[] = {{100, 1, true}, {0, -1, true}, {50, 0, true}, {50, 1, false}};
    bar->thicknessSlider->setRange(0, 100);
    for (const auto& c : still) {
        SCOPED_TRACE(c.value);
        bar->thicknessSlider->setVisible(c.shown);
        bar->thicknessSlider->setValue(c.value);
        reports.clear();
        bar->nudgeThickness(c.direction);
        EXPECT_EQ(bar->thicknessSlider->getValue(), c.value);
        EXPECT_EQ(reports.count(), 0);
    }
}

TEST_F(TopBarTest, PushedValuesAreLimitedToTheirControls)
{
    // Member pointers pair each setter with the slider it drives, so one loop covers them all. The
    // rows go below and above the ranges, such as 1 and 50 for a radius limited to 2 to 36; the
    // last is in range and must arrive unchanged.
    const struct
    {
        void (TopBar::*push)(int);
        SliderEdit* TopBar::*slider;
        int value;
        double shown;
    } cases[] = {
        {&TopBar::setDrawSnapRadius, &TopBar::drawSnapRadiusSlider, 1, 2},
        {&TopBar::setDrawSnapRadius, &TopBar::drawSnapRadiusSlider, 50, 36},
        {&TopBar::setIkChainLength, &TopBar::ikChainLengthSlider, 1, 2},
        {&TopBar::setIkChainLength, &TopBar::ikChainLengthSlider, 12, 10},
        {&TopBar::setCharacterPlaceholderReach, &TopBar::placeholderReachSlider, 20, 50},
        {&TopBar::setCharacterPlaceholderReach, &TopBar::placeholderReachSlider, 900, 500},
        {&TopBar::setShapeStarPoints, &TopBar::shapeStarPointsSlider, 2, 3},
        {&TopBar::setStabilization, &TopBar::stabilizationSlider, 35, 35},
    };
    for (const auto& c : cases) {
        SliderEdit* slider = (*bar).*c.slider;
        SCOPED_TRACE(slider->objectName().toStdString() + " " + std::to_string(c.value));
        QSignalSpy reports(slider, &SliderEdit::valueChanged);
        ((*bar).*c.push)(c.value);
        EXPECT_EQ(slider->getValue(), c.shown);
        // A pushed value must not come back as a change report, or state sent to the bar would be
        // treated as an edit by the user.
        EXPECT_EQ(reports.count(), 0);
    }

    // Snap shown by another tool's options: only the checked state changes.
    bar->setDrawSnap(true);
    EXPECT_TRUE(bar->drawSnapButton->isChecked());
    EXPECT_TRUE(bar->drawSnapButton->isHidden());
    EXPECT_TRUE(bar->drawSnapRadiusSlider->isHidden());
    // The director hears of snap when the user clicks the button, not when the state is pushed
    // into the bar.
    EXPECT_TRUE(director->snapChanges.isEmpty());
}

TEST_F(TopBarTest, TheAttachAndJoinButtonsReadTheirWorkflowState)
{
    // The second flag means the workflow is running and turns the button into a checked "Cancel".
    // When it is off, the third flag chooses between "Detach Figure" and "Attach Figure".
    bar->setAttachFigureButtonState(true, true, false, true);
    EXPECT_EQ(bar->attachFigureButton->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(bar->attachFigureButton->isChecked());
    EXPECT_EQ(bar->attachFigureButton->toolTip(),
              QStringLiteral("Cancel the current attach figure workflow"));
    bar->setAttachFigureButtonState(true, false, true, true);
    EXPECT_EQ(bar->attachFigureButton->text(), QStringLiteral("Detach Figure"));
    EXPECT_FALSE(bar->attachFigureButton->isChecked());
    bar->setAttachFigureButtonState(true, false, false, true);
    EXPECT_EQ(bar->attachFigureButton->text(), QStringLiteral("Attach Figure"));
    EXPECT_EQ(bar->attachFigureButton->toolTip(), QStringLiteral("Attach figure to another"));

    bar->setJoinFiguresButtonState(true, true, true);
    EXPECT_EQ(bar->joinFiguresButton->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(bar->joinFiguresButton->isChecked());
    bar->setTempRootButtonState(true, true, true);
    EXPECT_EQ(bar->tempRootButton->text(), QStringLiteral("Clear Temp Root"));
    EXPECT_EQ(bar->tempRootButton->accessibleDescription(),
              QStringLiteral("Sets or clears the temporary root used for figure movement and IK."));
    bar->setTempRootButtonState(true, false, false);
    EXPECT_EQ(bar->tempRootButton->text(), QStringLiteral("Set Temp Root"));
    EXPECT_FALSE(bar->tempRootButton->isEnabled());

    // Several flags can be set at once: solo turns Rotate into "Solo Rotate", and free wins over
    // solo, as the last row shows.
    const struct
    {
        bool rotate, solo, free;
        QString shown;
    } modes[] = {{false, false, false, "Move"},
                 {true, false, false, "Rotate"},
                 {true, true, false, "Solo Rotate"},
                 {false, true, true, "Free"}};
    const QStringList names = {"Move", "Rotate", "Solo Rotate", "Free"};
    for (const auto& m : modes) {
        QSignalSpy reports(bar->moveModeToggle, &SegmentedToggle::currentIndexChanged);
        bar->setMoveModeToggleState(true, m.rotate, m.solo, m.free);
        // names follows the toggle's segment order. value() returns an empty string for an index
        // outside the list, so a toggle with no current segment fails the comparison without
        // reading out of bounds.
        EXPECT_EQ(names.value(bar->moveModeToggle->currentIndex()), m.shown);
        EXPECT_EQ(reports.count(), 0);
    }
}

TEST_F(TopBarTest, TheWorkflowGapsFollowTheShownGroups)
{
    // The IK tool: the move toggle, the figure buttons and the root buttons, both gaps.
    bar->setMoveModeToggleState(true, false, false, false);
    bar->setAttachFigureButtonState(true, false, false, true);
    bar->setJoinFiguresButtonState(true, false, true);
    bar->setSplitFigureButtonState(true, true);
    bar->setTempRootButtonState(true, false, true);
    bar->setChangeRootButtonState(true, true);
    EXPECT_TRUE(bar->figureModeGap->isVisible());
    EXPECT_TRUE(bar->rootButtonsGap->isVisible());

    // The edit tool: the split button alone.
    bar->setMoveModeToggleState(false, false, false, false);
    // The split button is not touched in this step and stays shown from the previous one. It must
    // not bring up either gap by itself.
    bar->setAttachFigureButtonState(false, false, false, true);
    bar->setJoinFiguresButtonState(false, false, true);
    bar->setTempRootButtonState(false, false, true);
    bar->setChangeRootButtonState(false, true);
    EXPECT_TRUE(bar->splitFigureButton->isVisible());
    EXPECT_FALSE(bar->figureModeGap->isVisible());
    EXPECT_FALSE(bar->rootButtonsGap->isVisible());

    // The split button hidden as well (a tool without it): no figure control and no gap is left.
    // The stop-motion case, where Director pushes this, is a window test of its own.
    bar->setSplitFigureButtonState(false, true);
    // The casts give the list elements one common type, which the braced list in a range-based for
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(bar->moveModeToggle), bar->figureModeGap,
                       bar->rootButtonsGap, static_cast<QWidget*>(bar->splitFigureButton)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(TopBarTest, TheEditSelectionModeShowsTheNodeButtons)
{
    bar->editSelectionModeToggle->show();
    const QList<QWidget*> nodes = {bar->makeSharpButton, bar->makeSmoothButton,
                                   bar->breakHandlesButton, bar->editSelectionGap};
    bar->setEditSelectionModeState(1);
    EXPECT_EQ(bar->editSelectionModeToggle->currentIndex(), 1);
    for (QWidget* w : nodes)
        EXPECT_FALSE(w->isVisible());
    // An index past the end is limited to the last segment, so 7 selects segment 2, the one that
    // shows the node buttons. Segment 1 above leaves them hidden.
    bar->setEditSelectionModeState(7);
    EXPECT_EQ(bar->editSelectionModeToggle->currentIndex(), 2);
    for (QWidget* w : nodes)
        EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(bar->anchorButtonsGap->isVisible());
}

TEST_F(TopBarTest, DrawConnectedStaysCheckedWhileTheDrawingRuns)
{
    director->drawingRunning = true;
    bar->syncDrawTogetherButton();
    EXPECT_TRUE(bar->drawTogetherButton->isChecked());
    // Syncing again in the same state must leave the button checked; a sync that toggled it would
    // uncheck it here.
    bar->syncDrawTogetherButton();
    EXPECT_TRUE(bar->drawTogetherButton->isChecked());
    director->drawingRunning = false;
    bar->syncDrawTogetherButton();
    EXPECT_FALSE(bar->drawTogetherButton->isChecked());
}

// The ids the bar gets from activeTool(). They have to agree with the numbers the bar compares
// against, since a wrong one here would silently test another tool.
constexpr int kLineTool = 2;
constexpr int kCircleTool = 3;
constexpr int kDrawTool = 4;
constexpr int kFillTool = 5;
constexpr int kBucketTool = 11;
constexpr int kBlobTool = 13;
constexpr int kShapeTool = 15;
constexpr int kPencilTool = 16;
constexpr int kPenTool = 17;

// The spot where the swatch popups are asked to open, in screen coordinates: level with the
// button's left edge and 4 pixels below it. A button 24 high at (200, 0) gives (200, 28).
QPoint underButton(QWidget* button)
{
    return button->mapToGlobal(QPoint(0, button->height() + 4));
}

TEST_F(TopBarTest, TheBlobsSingleSwatchOpensTheFillPopup)
{
    director->tool = kBlobTool;
    // Makes the single colour button act for the fill, so clicking it opens the fill popup and not
    // the stroke popup.
    bar->colorButtonShowsFill = true;
    showAll({bar->colorButton});
    bar->colorButton->click();
    const auto sections = bar->fillPopup()->uiSections();
    EXPECT_TRUE(sections.showPaintModes);
    EXPECT_TRUE(sections.allowTexture);
    EXPECT_EQ(sections.sidePanel, 1);
    EXPECT_EQ(bar->fillPopup()->requestedOpenPosition(), underButton(bar->colorButton));
    EXPECT_EQ(bar->fillPopup()->linkedColorTarget(), 12);
    // The pin is offered on the popup that was opened and not on the stroke popup, though both
    // exist by now.
    EXPECT_TRUE(bar->fillPopup()->pinButtonVisible());
    EXPECT_FALSE(bar->colorPopup()->pinButtonVisible());

    // An edit in the popup shows on the single swatch, not on the fill swatch.
    const GradientData fillBefore = bar->fillSwatchShown();
    QSignalSpy stored(bar.get(), &TopBar::drawFillPaintChanged);
    FillPaintData edited;
    edited.gradient = GradientData::solid(QColor(1, 2, 3));
    // Emitting the popup's own signal takes the same path as an edit made in it, without driving
    // its controls. The bar must update the single swatch and pass the paint on once.
    emit bar->fillPopup()->fillPaintChanged(edited, false);
    EXPECT_EQ(bar->colorSwatchPaint(), GradientData::solid(QColor(1, 2, 3)));
    EXPECT_EQ(bar->fillSwatchShown(), fillBefore);
    EXPECT_EQ(stored.count(), 1);
}

TEST_F(TopBarTest, OnlyTheInkToolsOfferAGradientFill)
{
    // The stored paint is a true gradient, so a tool that may not use one must show it in solid
    // mode, while the others keep gradient mode.
    director->fillPaint.gradient = twoStops(Qt::red, Qt::blue);
    director->fillPaint.mode = FillPaintGradient;
    showAll({bar->fillButton});
    const std::pair<int, bool> tools[] = {
        {kPenTool, false}, {kLineTool, false},  {kCircleTool, false}, {kShapeTool, false},
        {kDrawTool, true}, {kPencilTool, true}, {kBlobTool, true},    {kBucketTool, true}};
    for (const auto& [tool, gradient] : tools) {
        SCOPED_TRACE(tool);
        director->tool = tool;
        // The popup is reused from one tool to the next, so each click has to set the sections,
        // the mode and the pin afresh and not keep those of the previous tool.
        bar->fillButton->click();
        EXPECT_EQ(bar->fillPopup()->uiSections().allowGradient, gradient);
        EXPECT_EQ(bar->fillPopup()->fillPaint().mode,
                  gradient ? FillPaintGradient : FillPaintSolid);
        EXPECT_EQ(bar->fillPopup()->requestedOpenPosition(), underButton(bar->fillButton));
        EXPECT_FALSE(bar->fillPopup()->pinButtonVisible());
    }
}

TEST_F(TopBarTest, TheStrokePopupShowsTheBrushPage)
{
    showAll({bar->colorButton});
    const std::pair<int, bool> tools[] = {{kDrawTool, true}, {kPenTool, false}};
    for (const auto& [tool, pin] : tools) {
        SCOPED_TRACE(tool);
        director->tool = tool;
        bar->colorButton->click();
        const auto sections = bar->colorPopup()->uiSections();
        EXPECT_FALSE(sections.showPaintModes);
        EXPECT_EQ(sections.sidePanel, 2);
        EXPECT_EQ(bar->colorPopup()->linkedColorTarget(), 11);
        // The stroke is not linked here, so the popup starts from the director's plain stroke
        // colour and not from linkedStroke.
        EXPECT_EQ(bar->colorPopup()->fillPaint().gradient, GradientData::solid(QColor(10, 20, 30)));
        EXPECT_EQ(bar->colorPopup()->pinButtonVisible(), pin);
        EXPECT_EQ(bar->colorPopup()->requestedOpenPosition(), underButton(bar->colorButton));
    }
}

TEST_F(TopBarTest, TheFillToolsSwatchShowsTheSelectedPolyfill)
{
    director->tool = kFillTool;
    // Dark blue is the tool's own fill and red the selected figure's, so the colour in the popup
    // shows which one was used.
    director->fillPaint.gradient = GradientData::solid(QColor(0, 0, 90));
    showAll({bar->colorButton});
    // A polyfill selected whose figure the current keyframe lacks shows and links the fill tool's
    // own paint, as when none is selected.
    const struct
    {
        bool selected;
        bool inKey;
        int target;
        QColor shown;
    } cases[] = {{true, true, 4, QColor(250, 0, 0)},
                 {true, false, 12, QColor(0, 0, 90)},
                 {false, false, 12, QColor(0, 0, 90)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.inKey);
        director->polyfillIdsSelected = c.selected;
        director->polyfillInKey = c.inKey;
        // The fill tool uses the colour button and its popup, not the fill button. The link target
        // changes together with the paint: 4 for the figure in the key, 12 for the tool's own
        // fill.
        bar->colorButton->click();
        EXPECT_EQ(bar->colorPopup()->linkedColorTarget(), c.target);
        EXPECT_EQ(bar->colorPopup()->fillPaint().gradient, GradientData::solid(c.shown));
        EXPECT_TRUE(bar->colorPopup()->uiSections().showPaintModes);
    }
}

TEST_F(TopBarTest, ALinkedStrokeShowsTheBadgeUntilANewColourIsPicked)
{
    director->strokeLinked = true;
    // The bar does not notice that a field in the director has changed, so it has to be told to
    // read the link and its paint again.
    bar->refreshLinkedToolSwatchPreviews();
    EXPECT_EQ(bar->colorSwatchPaint(), director->linkedStroke);
    EXPECT_TRUE(bar->colorSwatchLinked());

    // Director drops the link when it stores the picked colour.
    QSignalSpy picked(bar.get(), &TopBar::drawColorChanged);
    // The lambda runs inside the bar's emit, so the link is already gone when the gradientChanged
    // call below returns. Without it the director would still report a linked stroke after the
    // pick.
    QObject::connect(bar.get(), &TopBar::drawColorChanged,
                     [this] { director->strokeLinked = false; });
    // The popup sends a whole gradient, and the bar passes on its colour through drawColorChanged.
    emit bar->colorPopup()->gradientChanged(GradientData::solid(QColor(7, 8, 9)), false);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<QColor>(), QColor(7, 8, 9));
    EXPECT_EQ(bar->colorSwatchPaint(), GradientData::solid(QColor(7, 8, 9)));
    EXPECT_FALSE(bar->colorSwatchLinked());

    // A paint with no valid colour changes nothing.
    emit bar->colorPopup()->gradientChanged(GradientData::solid(QColor()), false);
    EXPECT_EQ(picked.count(), 1);
}

TEST_F(TopBarTest, AFillSwatchShowsAGradientOnlyWhenItHasOne)
{
    // Gradient mode with a single stop has nothing to blend, so the swatch must show it as a solid
    // colour.
    FillPaintData oneStop;
    oneStop.gradient = GradientData::solid(QColor(40, 50, 60));
    oneStop.mode = FillPaintGradient;
    FillPaintData solidOfTwo;
    solidOfTwo.gradient = twoStops(QColor(1, 1, 1), QColor(2, 2, 2));
    solidOfTwo.mode = FillPaintSolid;
    // Has the same two stops as solidOfTwo and differs in mode alone. The solid one must show just
    // its first stop and this one the whole gradient.
    FillPaintData gradient = solidOfTwo;
    gradient.mode = FillPaintGradient;
    const std::pair<FillPaintData, GradientData> cases[] = {
        {oneStop, GradientData::solid(QColor(40, 50, 60))},
        {solidOfTwo, GradientData::solid(QColor(1, 1, 1))},
        {gradient, gradient.gradient}};
    for (const auto& [paint, shown] : cases) {
        bar->setFillSwatchPreview(paint, false);
        EXPECT_EQ(bar->fillSwatchShown(), shown);
    }
}

// A new bar makes neither colour popup, and dismissing them then makes none; the first swatch
// click makes both and opens the swatch's own.
TEST_F(TopBarTest, TheColourPopupsAreMadeWhenASwatchFirstOpensOne)
{
    // Checked with findChildren, because calling colorPopup() or fillPopup() would itself make the
    // popups, as the dismissal test below does without a click.
    EXPECT_TRUE(bar->findChildren<ColorPickerPopup*>().isEmpty());
    bar->dismissColorPopups();
    EXPECT_TRUE(bar->findChildren<ColorPickerPopup*>().isEmpty());

    director->tool = kBlobTool;
    showAll({bar->fillButton});
    bar->fillButton->click();
    const QList<ColorPickerPopup*> made = bar->findChildren<ColorPickerPopup*>();
    EXPECT_EQ(made.size(), 2);
    EXPECT_TRUE(made.contains(bar->colorPopup()));
    EXPECT_TRUE(made.contains(bar->fillPopup()));
    EXPECT_EQ(bar->fillPopup()->requestedOpenPosition(), underButton(bar->fillButton));
    EXPECT_EQ(bar->fillPopup()->linkedColorTarget(), 12);

    // The stroke swatch's popup starts with the brush side panel, as it always did.
    EXPECT_EQ(bar->colorPopup()->uiSections().sidePanel, 2);
    EXPECT_FALSE(bar->colorPopup()->uiSections().showPaintModes);
}

TEST_F(TopBarTest, DismissingThePopupsClosesAndUnpinsThem)
{
    // Calling the accessors creates the popups without a swatch click. Both are pinned and shown,
    // so the test also covers that a pin does not keep a popup open when the bar dismisses it.
    for (ColorPickerPopup* popup : {bar->colorPopup(), bar->fillPopup()}) {
        popup->setPinButtonVisible(true);
        popup->setPinned(true);
        popup->show();
    }
    bar->dismissColorPopups();
    for (ColorPickerPopup* popup : {bar->colorPopup(), bar->fillPopup()}) {
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(popup->isPinned());
        EXPECT_FALSE(popup->pinButtonVisible());
    }
}

// The least a main window must provide for Director to reach a settings store. The store lives
// inside the object, so the pointer it hands out is good for as long as the window is.
class StoreOnlyMainWindow : public MainWindowLink
{
public:
    MemorySettingsAccess store;
    SettingsAccess* settingsAccess() override { return &store; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
};

// With the program's own Director behind the bar, pushes leave the settings store alone while
// the user's click on the snap button is kept.
TEST(TopBarSettings, PushesNeverWriteTheSettingsStore)
{
    Director::resetInstance();
    Undo::resetInstance();
    StoreOnlyMainWindow window;
    // Director is given the address of a local object, so it has to be cleared again before this
    // function returns.
    Director::instance().setMainWindow(&window);
    {
        TopBar bar;
        bar.show();
        bar.setPrecision(12);
        bar.setStrokeSmoothing(30);
        bar.setStabilization(40);
        bar.setDrawSnap(true);
        bar.setDrawSnapRadius(20);
        bar.setIkChainLength(4);
        bar.setCharacterPlaceholderReach(200);
        bar.setBucketHoleOption(true);
        bar.setBucketHairlineOption(true);
        bar.setBucketGapSize(5);
        bar.setShapePointRounding(20);
        bar.setShapeStarPoints(7);
        bar.setShapeStarIndent(30);
        // Both counts are checked, so a write that was made but not yet synced would be caught as
        // well.
        EXPECT_EQ(window.store.syncCount(), 0);
        EXPECT_EQ(window.store.unsyncedCount(), 0);
        EXPECT_FALSE(window.store.hasSettingValue(QStringLiteral("draw/snap")));

        bar.drawSnapButton->show();
        // Snap was pushed on above, so this click turns it off.
        bar.drawSnapButton->click();
        EXPECT_FALSE(window.store.getSettingValueBool(QStringLiteral("draw/snap")));
        // Reading a missing key as a bool could give false too, so this check is what shows that
        // the click really stored a value.
        EXPECT_TRUE(window.store.hasSettingValue(QStringLiteral("draw/snap")));
        EXPECT_FALSE(Director::instance().drawSnap);
    }
    // The bar is gone by now, since its block has ended. Director lets go of the window before the
    // window itself is destroyed.
    Director::instance().setMainWindow(nullptr);
    Director::resetInstance();
}

} // namespace

namespace {

// The button follows Director's connected drawing: checked while it is armed or open, until it
// ends.
// Showing the draw, pencil and pen options writes nothing; the person's click on the filled toggle
// is written and synced once.
TEST(TopBarSettings, SwitchingInkToolsWritesNothingUntilTheFillIsToggled)
{
    Director::resetInstance();
    Undo::resetInstance();
    StoreOnlyMainWindow window;
    Director& d = Director::instance();
    d.setMainWindow(&window);
    {
        TopBar bar;
        bar.show();
        d.setTopBar(&bar);
        // What the main window does at each switch: the tool, then its option set.
        const std::vector<std::pair<int, void (TopBar::*)()>> switches = {
            {4, &TopBar::showDrawToolOptions},
            {16, &TopBar::showPencilToolOptions},
            {17, &TopBar::showPenToolOptions},
            {4, &TopBar::showDrawToolOptions},
            {16, &TopBar::showPencilToolOptions}};
        for (const auto& [tool, show] : switches) {
            // The real Director is switched as well as the bar, so each option set is shown with
            // its own tool active.
            d.setActiveTool(tool);
            (bar.*show)();
        }
        // The last switch was to the pencil, so the filled toggle must be showing and its click
        // must change the pencil's profile and key, not the draw tool's.
        ASSERT_TRUE(bar.fillToggleButton->isVisible());
        EXPECT_EQ(window.store.syncCount(), 0);
        EXPECT_FALSE(window.store.hasSettingValue(QStringLiteral("tools/draw/filled")));
        EXPECT_FALSE(window.store.hasSettingValue(QStringLiteral("tools/pencil/filled")));

        // Saved first because the test expects the click to invert whatever the profile holds, not
        // to reach one fixed value.
        const bool before = d.profile(PencilGroup).brush.filled;
        bar.fillToggleButton->click();
        EXPECT_EQ(d.profile(PencilGroup).brush.filled, !before);
        EXPECT_EQ(window.store.getSettingValueBool(QStringLiteral("tools/pencil/filled")), !before);
        EXPECT_EQ(window.store.syncCount(), 1);
        // The bar is a local of this block, so Director must drop its pointer before the block
        // ends and destroys it.
        d.setTopBar(nullptr);
    }
    d.setMainWindow(nullptr);
    Director::resetInstance();
}

TEST(TopBarDirectorWiring, DrawConnectedFollowsTheDrawingUntilItEnds)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    {
        TopBar bar;
        // The flag is set directly and the signal sent by hand, because the bar updates its button
        // on the signal and not on the field itself.
        d.drawTogether = true;
        emit d.multiStrokeBuildSessionChanged();
        EXPECT_TRUE(bar.drawTogetherButton->isChecked());
        // Ending the drawing has to announce the change by itself: no signal is sent by hand here,
        // yet the button must be unchecked on the next line.
        ASSERT_TRUE(d.endMultiStrokeFigureBuild());
        EXPECT_FALSE(bar.drawTogetherButton->isChecked());
    }
    Director::resetInstance();
}

// A tool switch closes both colour popups and unpins them.
TEST(TopBarDirectorWiring, SwitchingToolsClosesAndUnpinsThePopups)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    {
        TopBar bar;
        d.setTopBar(&bar);
        // Starts from a known tool before the popups are opened, so that going to 13 later is a
        // real switch and the popups are not closed early.
        d.setActiveTool(4);
        for (ColorPickerPopup* popup : {bar.colorPopup(), bar.fillPopup()}) {
            popup->setPinButtonVisible(true);
            popup->setPinned(true);
            popup->show();
        }
        d.setActiveTool(13);
        for (ColorPickerPopup* popup : {bar.colorPopup(), bar.fillPopup()}) {
            EXPECT_FALSE(popup->isVisible());
            EXPECT_FALSE(popup->isPinned());
        }
        d.setTopBar(nullptr);
    }
    Director::resetInstance();
}

} // namespace
