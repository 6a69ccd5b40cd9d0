// The stroke and figure style rows: join and bend styles, the Thickness slider in its
// drawing-stroke mode, "Sketch and Boil", and the two brushes the figure colour popup shows.
#include "panels/properties.h"

#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// Fixture for tests that play both sides of the panel. Calls to the panel's update functions stand
// for the Director and must set the controls without raising a signal, while clicks, control
// changes and hand-emitted popup signals stand for the user and must be passed on. Signal spies
// tell the two apart, and c() reads back what the controls show.
class PropertiesStyleRows : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so no page, brush or mode carries
    // over. The panel is never shown here, which is why the tests ask isEnabled() and isChecked()
    // and not isVisible().
    void SetUp() override { panel = std::make_unique<Properties>(); }
    const Properties::Controls& c() const { return panel->controls(); }
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesStyleRows, JoinStyleIsClampedIntoItsSegments)
{
    QSignalSpy joins(panel.get(), &Properties::drawingStrokeJoinStyleChangedSignal);
    // Pairs of given and shown index: 5 falls to the last segment, 2, and -1 rises to 0. Each case
    // expects another index than the case before it (2, 0, 1, 2, 0), so an update that did nothing
    // could not pass by leftover state.
    const std::pair<int, int> cases[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}, {0, 0}};
    for (const auto& [given, shown] : cases) {
        panel->updateDrawingStrokeJoinStyle(given);
        EXPECT_EQ(c().joinStyle->currentIndex(), shown) << given;
    }
    EXPECT_EQ(joins.count(), 0) << "an update raises nothing";
}

TEST_F(PropertiesStyleRows, TheStrokeWidthModeShowsTheTopOfItsRange)
{
    panel->updateThickness(1.0, false); // the segment factor mode first
    // 300 lies above the range of this mode, so the slider stops at its top, 200. The width update
    // has to switch mode and label by itself, as nothing else is called in between.
    panel->updateDrawingStrokeWidth(300.0);
    EXPECT_DOUBLE_EQ(c().thickness->getValue(), 200.0);
    EXPECT_EQ(c().thicknessLabel->text(), QStringLiteral("Thickness: "));
    // 12.25 is 24.5 half steps and rounds up to 25 of them, which is 12.5.
    panel->updateDrawingStrokeWidth(12.25);
    EXPECT_DOUBLE_EQ(c().thickness->getValue(), 12.5) << "half steps";
}

TEST_F(PropertiesStyleRows, TheBendToggleSendsTrueForCurlFalseForHill)
{
    QSignalSpy bends(panel.get(), &Properties::segmentBendyChangedSignal);
    // Going to 1 first and then back to 0 makes both calls real changes, so each sends one signal:
    // index 1 sends true, index 0 sends false.
    c().bendStyle->setCurrentIndex(1);
    c().bendStyle->setCurrentIndex(0);
    ASSERT_EQ(bends.count(), 2);
    EXPECT_TRUE(bends.at(0).at(0).toBool());
    EXPECT_FALSE(bends.at(1).at(0).toBool());
}

TEST_F(PropertiesStyleRows, UncheckingBoilDisablesTheHoldSlider)
{
    panel->figureSelected();
    panel->updateWobble(true); // an unchecked group disables its rows
    panel->updateWobbleBoil(true);
    EXPECT_TRUE(c().boilHold->isEnabled());
    // Made after the two updates above, so the spy counts from the user's first click.
    QSignalSpy boils(panel.get(), &Properties::toggleWobbleBoil);
    c().boil->click(); // the user
    EXPECT_FALSE(c().boilHold->isEnabled());
    ASSERT_EQ(boils.count(), 1);
    EXPECT_FALSE(boils.at(0).at(0).toBool());
    c().boil->click();
    EXPECT_TRUE(c().boilHold->isEnabled());

    panel->updateWobbleBoil(false); // the Director
    EXPECT_FALSE(c().boilHold->isEnabled());
    EXPECT_FALSE(c().boil->isChecked());
    // The same value again: the box is already unchecked, and the hold slider must stay disabled.
    panel->updateWobbleBoil(false);
    EXPECT_FALSE(c().boilHold->isEnabled()) << "also when nothing changed";
    // The two are the clicks above; the spy was listening during both updates as well.
    EXPECT_EQ(boils.count(), 2) << "updates raise nothing";
}

TEST_F(PropertiesStyleRows, TheSketchUpdatesSetTheirControlsSilently)
{
    QSignalSpy wobbles(panel.get(), &Properties::toggleWobble);
    QSignalSpy amounts(panel.get(), &Properties::wobbleAmplitudeChangedSignal);
    QSignalSpy holds(panel.get(), &Properties::wobbleBoilHoldFramesChangedSignal);
    panel->updateWobble(true);
    panel->updateWobbleAmplitude(7.0);
    panel->updateWobbleBoilHoldFrames(4);
    EXPECT_TRUE(c().sketch->isChecked());
    EXPECT_DOUBLE_EQ(c().wobbleAmount->getValue(), 7.0);
    EXPECT_DOUBLE_EQ(c().boilHold->getValue(), 4.0);
    // Counts cannot be negative, so a sum of zero means that none of the three signals was raised.
    EXPECT_EQ(wobbles.count() + amounts.count() + holds.count(), 0);
}

TEST_F(PropertiesStyleRows, ABrushEditForAStrokeLeavesTheFigureBrushAlone)
{
    StrokeBrushSettings figureBrush;
    figureBrush.index = 2;
    panel->figureSelected();
    panel->updateFigureBrushSettings(figureBrush);
    EXPECT_EQ(panel->popups().figureColor->strokeBrush().index, 2);

    // From here the shared popup edits the stroke's brush: the selected page decides which of the
    // two brushes a change belongs to.
    panel->drawingStrokeSelected();
    QSignalSpy strokeBrushes(panel.get(), &Properties::drawingStrokeBrushSettingsChangedSignal);
    QSignalSpy figureBrushes(panel.get(), &Properties::figureBrushSettingsChangedSignal);
    StrokeBrushSettings edited;
    edited.index = 9;
    emit panel->popups().figureColor->strokeBrushChanged(edited, false);
    EXPECT_EQ(strokeBrushes.count(), 1);
    EXPECT_EQ(figureBrushes.count(), 0);
    EXPECT_EQ(panel->drawingStrokeBrushSettings().index, 9);
    EXPECT_EQ(panel->figureBrushSettings().index, 2) << "untouched";

    // With the stroke page shown, the figure brush is stored but not handed to the popup.
    StrokeBrushSettings later;
    later.index = 5;
    panel->updateFigureBrushSettings(later);
    EXPECT_EQ(panel->figureBrushSettings().index, 5);
    EXPECT_EQ(panel->popups().figureColor->strokeBrush().index, 9);
    panel->updateDrawingStrokeTexture(11);
    EXPECT_EQ(panel->popups().figureColor->strokeBrush().index, 11);
}

TEST_F(PropertiesStyleRows, TheStrokeFillFlagEnablesTheFillColour)
{
    panel->drawingStrokeSelected();
    QSignalSpy filled(panel.get(), &Properties::drawingStrokeFilledChangedSignal);
    panel->updateDrawingStrokeFilled(false);
    EXPECT_FALSE(c().filled->isChecked());
    EXPECT_FALSE(c().fillColorButton->isEnabled());
    EXPECT_FALSE(c().fillColorLabel->isEnabled());
    panel->updateDrawingStrokeFilled(true);
    EXPECT_TRUE(c().fillColorButton->isEnabled());
    EXPECT_EQ(filled.count(), 0);
    // The box was checked by the update before, so this is a change and raises the one signal
    // counted below.
    c().filled->setChecked(false); // the user
    ASSERT_EQ(filled.count(), 1);
}

TEST_F(PropertiesStyleRows, AStrokeGradientKeepsTheTextureAndPicksTheModeByItsStops)
{
    FillPaintData textured;
    textured.gradient = GradientData::solid(QColor(Qt::red));
    textured.texture.index = 6;
    panel->updateDrawingStrokeFillPaint(textured);
    // Two stops switch the mode to gradient. Only the gradient is replaced, so texture index 6
    // from the earlier paint has to survive.
    panel->updateDrawingStrokeGradient(GradientData::twoColor(Qt::red, Qt::blue, 4));
    EXPECT_EQ(panel->drawingStrokeFillPaint().mode, static_cast<int>(FillPaintGradient));
    EXPECT_EQ(panel->drawingStrokeFillPaint().texture.index, 6);
    EXPECT_EQ(panel->drawingStrokeFillPaint().gradient.type, 1);
    panel->updateDrawingStrokeGradient(GradientData::solid(QColor(Qt::green)));
    EXPECT_EQ(panel->drawingStrokeFillPaint().mode, static_cast<int>(FillPaintSolid));
}

TEST_F(PropertiesStyleRows, ACircleFillEditWithAnInvalidFirstColourRaisesNothing)
{
    panel->circleSelected();
    QSignalSpy fills(panel.get(), &Properties::fillColorChanged);
    FillPaintData paint;
    // The list holds one stop, but a default QColor is invalid, so the panel must look at the
    // colour and not only at whether there are stops.
    paint.gradient.stops = {GradientStop{0.0, QColor()}};
    emit panel->popups().fill->fillPaintChanged(paint, false);
    EXPECT_EQ(fills.count(), 0);
}

} // namespace
