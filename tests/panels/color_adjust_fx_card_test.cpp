/*
 * Drives the color adjust card through its preset combo, its sliders and whole SceneFx records,
 * and checks that the three agree. A record goes in through setFx and comes back through getFx,
 * while a spy on changed counts the edits the card reports. Choosing a look fills the sliders;
 * moving a slider makes the card match its values against the looks again and show the match, or
 * Custom when there is none. The look tables here are spelled out by hand in slider order, so the
 * tests compare values by position.
 */
#include "panels/color_adjust_fx_card.h"

#include "fx_panel_test_cards.h"

#include "common/test_support.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QLocale>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

struct ColorAdjustCard : ::testing::Test
{
    // Members are constructed in declaration order and destroyed in reverse, so this one is in
    // place before the card is built and outlives it. Keep it above the card.
    ScopedFxPanelDirector scoped;
    ColorAdjustSceneFxWidget card;

    // Gives the combo index of a look by its exact shown name. An unknown name gives -1, and
    // setting that index would clear the combo instead of choosing a look.
    int lookIndex(const char* name) const
    {
        return card.presetCombo->findText(QLatin1String(name));
    }
    // Position 7 counts from zero in slider order: exposure is 0, temperature 6, tint 7. A slider
    // inserted before it would shift this index.
    SliderEdit* tint() const { return card.sliders[7]; }
};

// The thirteen look values of a record in look order, written independently of the card.
std::array<double, 13> colorAdjustRecordValues(const SceneFx& f)
{
    // The order here must match the columns of the expected tables, because the tests compare by
    // index alone. Strength is left out, since it is not one of the thirteen, and is checked
    // separately.
    return {f.colorExposure,   f.colorBrightness,  f.colorContrast, f.colorGamma, f.colorShadows,
            f.colorHighlights, f.colorTemperature, f.colorTint,     f.colorHue,   f.colorSaturation,
            f.colorVibrance,   f.colorFade,        f.colorSplit};
}

TEST_F(ColorAdjustCard, ANewCardShowsNeutralAndItsLooksInOrder)
{
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Neutral"));
    const QStringList expected = {"Custom", "Neutral",   "Sepia", "Vintage",       "Black & White",
                                  "Warm",   "Cool",      "Vivid", "High Contrast", "Faded",
                                  "Bleach", "Cinematic", "Night"};
    QStringList shown;
    for (int i = 0; i < card.presetCombo->count(); ++i)
        shown << card.presetCombo->itemText(i);
    EXPECT_EQ(shown, expected);
    EXPECT_DOUBLE_EQ(card.getFx().colorStrength, 1.0);
}

TEST_F(ColorAdjustCard, LoadedRecordsShowTheLookTheyMatch)
{
    SceneFx fx;
    fx.type = SceneFxColorAdjust;
    // Created before the first load, so the zero count at the end covers all three setFx calls:
    // loading a record is not reported as an edit.
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Neutral"));
    // The thirteen look values are still neutral here, so strength alone breaks the match: a look
    // is recognised only at full strength.
    fx.colorStrength = 0.5;
    card.setFx(fx);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Custom"));

    // Warm, each value moved by 0.0004: the sliders snap them back onto the look.
    SceneFx warm;
    warm.type = SceneFxColorAdjust;
    warm.colorExposure = 0.0004;
    warm.colorBrightness = 0.02 - 0.0004;
    warm.colorContrast = 0.04 + 0.0004;
    warm.colorGamma = -0.0004;
    warm.colorTemperature = 0.48 + 0.0004;
    warm.colorTint = 0.08 - 0.0004;
    warm.colorHue = 0.0004;
    warm.colorSaturation = 0.08 + 0.0004;
    warm.colorVibrance = 0.06 - 0.0004;
    warm.colorSplit = 0.0004;
    // The offsets are far below half a slider step, so rounding restores the look: with a step of
    // 0.01, temperature 0.4804 becomes 0.48, and with a step of 1, hue 0.0004 becomes 0.
    card.setFx(warm);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Warm"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ColorAdjustCard, ChoosingALookWritesItOnceAndSlidersFollowTheCombo)
{
    SceneFx start;
    start.type = SceneFxColorAdjust;
    start.colorStrength = 0.4;
    // Hue 30 and strength 0.4 both differ from what Sepia sets, so the checks below show that
    // choosing a look overwrites old values and puts strength back to 1.
    start.colorHue = 30;
    card.setFx(start);
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.presetCombo->setCurrentIndex(lookIndex("Sepia"));
    // One choice moves many sliders but must arrive as a single change.
    EXPECT_EQ(spy.count(), 1);
    const SceneFx sepia = card.getFx();
    const std::array<double, 13> expected = {0.02, 0.04, 0.12, 0.06, 0.04, -0.02, 0.85,
                                             0.22, 0,    -1,   0,    0.06, 0.12};
    const std::array<double, 13> values = colorAdjustRecordValues(sepia);
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-12) << i;
    EXPECT_DOUBLE_EQ(sepia.colorStrength, 1.0);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Sepia"));

    // One key press is one step: tint goes from 0.22 to 0.23, which no look has, so the combo
    // falls to Custom. The Left press below returns it to 0.22 and Sepia is recognised again.
    QTest::keyClick(tint()->slider(), Qt::Key_Right);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_NEAR(card.getFx().colorTint, 0.23, 1e-12);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Custom"));
    QTest::keyClick(tint()->slider(), Qt::Key_Left);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Sepia"));
}

TEST_F(ColorAdjustCard, ChoosingCustomChangesNothing)
{
    card.presetCombo->setCurrentIndex(lookIndex("Night"));
    const SceneFx night = card.getFx();
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    // Index 0 is Custom, which has no values of its own, so the Night values have to stay as they
    // are.
    card.presetCombo->setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(card.getFx(), night);
    // Out-of-table looks do nothing either.
    card.applyLook(13);
    // The looks run from 1 to 12, so 13 is one past the end and 0 is the Custom entry.
    card.applyLook(0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(card.getFx(), night);
}

TEST_F(ColorAdjustCard, ReloadingALookAndChoosingItAgainDoesNothing)
{
    card.presetCombo->setCurrentIndex(lookIndex("Night"));
    const SceneFx night = card.getFx();
    card.setFx(night);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("Night"));
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    // The reload left the combo on Night, and QComboBox emits no index change when it is given the
    // index it already has.
    card.presetCombo->setCurrentIndex(lookIndex("Night"));
    EXPECT_EQ(spy.count(), 0);
}

// The twelve looks as the grade is meant to set them, in look order: exposure, brightness,
// contrast, gamma, shadows, highlights, temperature, tint, hue, saturation, vibrance, fade, split.
const std::array<std::array<double, 13>, 12> kColorAdjustLooks = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.02, 0.04, 0.12, 0.06, 0.04, -0.02, 0.85, 0.22, 0, -1, 0, 0.06, 0.12},
    {-0.04, 0.03, -0.16, 0.12, 0.26, -0.14, 0.34, 0.06, -6, -0.3, -0.06, 0.4, 0.2},
    {0, 0, 0.16, 0, -0.06, 0.04, 0, 0, 0, -1, 0, 0, 0},
    {0, 0.02, 0.04, 0, 0, 0, 0.48, 0.08, 0, 0.08, 0.06, 0, 0},
    {0, 0, 0.04, 0, 0, 0, -0.48, -0.06, 0, 0.04, 0, 0, 0},
    {0.04, 0, 0.12, 0, 0, 0.04, 0, 0, 0, 0.3, 0.48, 0, 0},
    {0.04, 0, 0.55, -0.04, -0.2, 0.08, 0, 0, 0, 0.14, 0, 0, 0},
    {0, 0.05, -0.28, 0.06, 0.14, -0.06, 0.08, 0, 0, -0.16, 0, 0.52, 0},
    {0, 0, 0.4, 0, -0.1, 0.12, 0.08, 0, 0, -0.58, 0, 0, 0},
    {0, 0, 0.22, 0, -0.08, 0, 0.1, 0, 0, -0.08, 0.06, 0.1, 0.72},
    {-0.72, -0.04, 0.26, -0.08, -0.16, -0.04, -0.4, 0.1, 0, -0.22, 0, 0, 0},
}};

TEST_F(ColorAdjustCard, EveryLookSetsItsValuesAndIsRecognisedAfterItIsChosen)
{
    for (int index = 1; index <= 12; ++index) {
        SCOPED_TRACE(card.presetCombo->itemText(index).toStdString());
        // Moves the combo off the previous look but keeps that look's slider values. Each look
        // must therefore write its zeros too: Vintage leaves hue at -6 and fade at 0.4, and Black
        // & White has to bring both back to 0.
        card.presetCombo->setCurrentIndex(0);
        card.applyLook(index);
        const SceneFx fx = card.getFx();
        const std::array<double, 13> values = colorAdjustRecordValues(fx);
        // Combo index 1 is the first look, so its values are in table row 0. The small tolerance
        // allows for rounding on the way through the sliders.
        for (std::size_t v = 0; v < values.size(); ++v)
            EXPECT_NEAR(values[v], kColorAdjustLooks[std::size_t(index - 1)][v], 1e-9) << v;
        EXPECT_DOUBLE_EQ(fx.colorStrength, 1.0);
        // Matches the slider values against the looks, so the index checked next has to be found
        // again from the values.
        card.syncPresetSelection();
        EXPECT_EQ(card.presetCombo->currentIndex(), index);
    }
}

// The field row of the card with that caption: its slider and the property its key bar keys
// (empty without a key bar), or no row.
struct ColorAdjustCardRow
{
    FxFieldRowWidget* row = nullptr;
    SliderEdit* slider = nullptr;
    QString property;
};

// Searches all descendants of the card and returns the first field row with this caption. When
// none matches, the pointers are null and the property is empty, so callers must check before
// using them.
ColorAdjustCardRow colorAdjustCardRow(QWidget* card, const QString& caption)
{
    for (QWidget* child : card->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || row->caption() != caption)
            continue;
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        return {row, row->findChild<SliderEdit*>(), bar ? bar->propertyId : QString()};
    }
    return {};
}

// Each slider row, found by its caption: the property its key bar keys, its range, step, shown
// decimals, default and tip; and the Preset row, which has no key bar.
TEST_F(ColorAdjustCard, EverySliderHasTheRangeStepDecimalsDefaultAndTipOfItsRow)
{
    struct Row
    {
        const char* caption;
        const char* property;
        double minimum, maximum, step;
        int decimals;
        double defaultValue;
        const char* tip;
    };
    // The rows stand in slider order, with strength last at index 13. Hue differs in counting
    // whole degrees with no decimals, fade and strength start at 0 instead of a negative minimum,
    // and strength alone defaults to 1.
    const Row rows[14] = {
        {"Exposure", "colorExposure", -2, 2, 0.01, 2, 0, "Brightness in photographic stops."},
        {"Brightness", "colorBrightness", -1, 1, 0.01, 2, 0, "Lifts or lowers the whole picture."},
        {"Contrast", "colorContrast", -1, 1, 0.01, 2, 0,
         "Spreads the picture away from middle gray."},
        {"Gamma", "colorGamma", -1, 1, 0.01, 2, 0, "Brightens or darkens the midtones."},
        {"Shadows", "colorShadows", -1, 1, 0.01, 2, 0, "Lifts or crushes the dark parts."},
        {"Highlights", "colorHighlights", -1, 1, 0.01, 2, 0,
         "Lifts or pulls down the bright parts."},
        {"Temperature", "colorTemperature", -1, 1, 0.01, 2, 0,
         "Warmer toward yellow, cooler toward blue."},
        {"Tint", "colorTint", -1, 1, 0.01, 2, 0, "Shifts between green and magenta."},
        {"Hue", "colorHue", -180, 180, 1, 0, 0,
         "Rotates every color around the wheel, in degrees."},
        {"Saturation", "colorSaturation", -1, 1, 0.01, 2, 0,
         "Color intensity. All the way down is black and white."},
        {"Vibrance", "colorVibrance", -1, 1, 0.01, 2, 0,
         "Boosts the quieter colors and leaves the ones that are already strong."},
        {"Fade", "colorFade", 0, 1, 0.01, 2, 0, "Lifts the blacks toward a washed film gray."},
        {"Split Tone", "colorSplit", -1, 1, 0.01, 2, 0,
         "Warms the highlights and cools the shadows. The other direction swaps that."},
        {"Strength", "colorStrength", 0, 1, 0.01, 2, 1,
         "How strongly the grade is mixed over the frame."},
    };
    for (std::size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(rows[i].caption);
        const ColorAdjustCardRow found =
            colorAdjustCardRow(&card, QString::fromLatin1(rows[i].caption));
        SliderEdit* slider = found.slider;
        // Stops the test here if the caption was not found, because the lines below dereference
        // the slider.
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider, card.sliders[i]) << "in slider order";
        EXPECT_EQ(found.property, QLatin1String(rows[i].property));
        double minimum = 0;
        double maximum = 0;
        slider->getRange(minimum, maximum);
        EXPECT_DOUBLE_EQ(minimum, rows[i].minimum);
        EXPECT_DOUBLE_EQ(maximum, rows[i].maximum);
        EXPECT_DOUBLE_EQ(slider->incrementForValue(0.0), rows[i].step);
        EXPECT_DOUBLE_EQ(slider->getValue(), rows[i].defaultValue) << "shown after construction";
        // Moves the slider away first so that the reset has something to undo: exposure goes to 2
        // and must come back to 0.
        slider->setValue(rows[i].maximum);
        slider->resetToDefault();
        EXPECT_DOUBLE_EQ(slider->getValue(), rows[i].defaultValue);
        // The field text follows the system locale, so the expected text is built with it too: a
        // default of 0 with two decimals reads 0.00 or 0,00 depending on the machine.
        EXPECT_EQ(slider->fieldText(),
                  QLocale::system().toString(rows[i].defaultValue, 'f', rows[i].decimals));
        EXPECT_EQ(slider->toolTip(), QString::fromUtf8(rows[i].tip));
    }

    const ColorAdjustCardRow preset = colorAdjustCardRow(&card, QStringLiteral("Preset"));
    ASSERT_NE(preset.row, nullptr);
    EXPECT_EQ(preset.row->findChild<QComboBox*>(), card.presetCombo);
    EXPECT_TRUE(preset.property.isEmpty()) << "the Preset row has no key bar";
    EXPECT_EQ(card.presetCombo->toolTip(),
              QStringLiteral("A starting grade. The sliders stay editable."));
}

} // namespace
