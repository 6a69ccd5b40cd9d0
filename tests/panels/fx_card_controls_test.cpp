#include "panels/fx_card_controls.h"

#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FxCardControls, StepDecimalsAreTheDigitsOfTheStep)
{
    struct Case
    {
        double step;
        int decimals;
    };
    for (const Case& c : {Case{1.0, 0}, Case{0.5, 1}, Case{0.05, 2}, Case{0.01, 2}, Case{0.005, 3},
                          Case{10.0, 0}, Case{0.0, 0}, Case{-0.1, 0}})
        EXPECT_EQ(fxStepDecimals(c.step), c.decimals) << c.step;
}

TEST(FxCardControls, ASliderShowsAtLeastTheDecimalsOfItsStep)
{
    QWidget parent;
    // One decimal asked for, hundredths as the step: the field keeps both digits.
    SliderEdit* slider = makeFxSlider(&parent, 0.0, 4.0, 0.01, 1, 1.0);
    slider->setValue(0.25);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    slider->resetToDefault();
    EXPECT_DOUBLE_EQ(slider->getValue(), 1.0);
    // More decimals than the step needs stay as asked.
    SliderEdit* fine = makeFxSlider(&parent, 0.0, 1.0, 0.5, 2, 0.0);
    fine->setValue(0.26);
    EXPECT_DOUBLE_EQ(fine->getValue(), 0.5);

    SliderEdit* whole = makeFxIntSlider(&parent, 0.0, 9999.0, 0.0);
    whole->setValue(12345.0);
    EXPECT_DOUBLE_EQ(whole->getValue(), 9999.0);
}

TEST(FxCardControls, ComboDataSelectsItsItemOrTheFirst)
{
    QWidget parent;
    QComboBox* combo = makeFxDataCombo(&parent, {{"A", 5}, {"B", 9}});
    EXPECT_EQ(fxComboData(combo), 5);
    selectFxComboData(combo, 9);
    EXPECT_EQ(combo->currentText(), QStringLiteral("B"));
    selectFxComboData(combo, 7);
    EXPECT_EQ(combo->currentText(), QStringLiteral("A"));
    combo->clear();
    EXPECT_EQ(fxComboData(combo), 0);
}

} // namespace
