/*
 * Builds the card that edits a colour grade: a preset combo on top and fourteen sliders below it,
 * laid out from one static row table. The order of that table ties the code together, because the
 * sliders array, the values of a look and the field lists in getFx and setFx are all matched by
 * index, with the strength last at 13. When the user moves a slider, its handler first lets
 * syncPresetSelection work out which look now matches and then sends changed. Code that writes
 * several sliders at once raises the shared applying flag, so those handlers stay quiet until the
 * whole set is in place.
 */
#include "panels/color_adjust_fx_card.h"

#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace {

// Values closer than this to a look count as that look.
constexpr double kLookTolerance = 0.0005;

// The build data of one slider row. The texts are only marked for translation in the table and go
// through tr when the card is built, so the table itself can stay constant.
struct ColorAdjustRow
{
    const char* label;
    // Handed to addSceneKeyBar for the row's key bar. Each id is spelled like the SceneFx field
    // that the slider at the same index fills, so the two must be changed together.
    const char* id;
    double minimum, maximum, step;
    int decimals;
    // 0 for each row except the strength, where it is 1. Taken together, the defaults are the
    // Neutral look at full strength.
    double defaultValue;
    const char* tip;
};

// A row's position is its slider index. Moving or adding a row also means changing the field lists
// in getFx and setFx, colorAdjustLookValues, the values of each look and the fixed bounds 13 and
// 14.
const ColorAdjustRow kColorAdjustRows[14] = {
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Exposure"), "colorExposure", -2, 2, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Brightness in photographic stops.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Brightness"), "colorBrightness", -1, 1, 0.01, 2,
     0, QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Lifts or lowers the whole picture.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Contrast"), "colorContrast", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Spreads the picture away from middle gray.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Gamma"), "colorGamma", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Brightens or darkens the midtones.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Shadows"), "colorShadows", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Lifts or crushes the dark parts.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Highlights"), "colorHighlights", -1, 1, 0.01, 2,
     0, QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Lifts or pulls down the bright parts.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Temperature"), "colorTemperature", -1, 1, 0.01,
     2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Warmer toward yellow, cooler toward blue.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Tint"), "colorTint", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Shifts between green and magenta.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Hue"), "colorHue", -180, 180, 1, 0, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget",
                       "Rotates every color around the wheel, in degrees.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Saturation"), "colorSaturation", -1, 1, 0.01, 2,
     0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget",
                       "Color intensity. All the way down is black and white.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Vibrance"), "colorVibrance", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget",
                       "Boosts the quieter colors and leaves the ones that are already strong.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Fade"), "colorFade", 0, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Lifts the blacks toward a washed film gray.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Split Tone"), "colorSplit", -1, 1, 0.01, 2, 0,
     QT_TRANSLATE_NOOP(
         "ColorAdjustSceneFxWidget",
         "Warms the highlights and cools the shadows. The other direction swaps that.")},
    {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Strength"), "colorStrength", 0, 1, 0.01, 2, 1,
     QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget",
                       "How strongly the grade is mixed over the frame.")},
};

// The thirteen look values of a record, in look order.
std::array<double, 13> colorAdjustLookValues(const SceneFx& fx)
{
    // Must keep the order of ColorAdjustLook::values, since syncPresetSelection compares the two
    // by index. The strength is left out here and checked there on its own.
    return {fx.colorExposure, fx.colorBrightness, fx.colorContrast,    fx.colorGamma,
            fx.colorShadows,  fx.colorHighlights, fx.colorTemperature, fx.colorTint,
            fx.colorHue,      fx.colorSaturation, fx.colorVibrance,    fx.colorFade,
            fx.colorSplit};
}

} // namespace

// Gives a shared table that is built on the first call. The array counts from 0 and the combo from
// 1, because item 0 is "Custom": Sepia is element 1 and item 2. The names come back untranslated,
// so a caller that shows them runs them through tr.
const std::array<ColorAdjustLook, 12>& colorAdjustLooks()
{
    // Each list reads in slider order. For Sepia, 0.85 at index 6 is the temperature, -1 at index
    // 9 the saturation and 0.12 at index 12 the split tone.
    static const std::array<ColorAdjustLook, 12> looks = {{
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Neutral"),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Sepia"),
         {0.02, 0.04, 0.12, 0.06, 0.04, -0.02, 0.85, 0.22, 0, -1, 0, 0.06, 0.12}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Vintage"),
         {-0.04, 0.03, -0.16, 0.12, 0.26, -0.14, 0.34, 0.06, -6, -0.3, -0.06, 0.4, 0.2}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Black & White"),
         {0, 0, 0.16, 0, -0.06, 0.04, 0, 0, 0, -1, 0, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Warm"),
         {0, 0.02, 0.04, 0, 0, 0, 0.48, 0.08, 0, 0.08, 0.06, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Cool"),
         {0, 0, 0.04, 0, 0, 0, -0.48, -0.06, 0, 0.04, 0, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Vivid"),
         {0.04, 0, 0.12, 0, 0, 0.04, 0, 0, 0, 0.3, 0.48, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "High Contrast"),
         {0.04, 0, 0.55, -0.04, -0.2, 0.08, 0, 0, 0, 0.14, 0, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Faded"),
         {0, 0.05, -0.28, 0.06, 0.14, -0.06, 0.08, 0, 0, -0.16, 0, 0.52, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Bleach"),
         {0, 0, 0.4, 0, -0.1, 0.12, 0.08, 0, 0, -0.58, 0, 0, 0}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Cinematic"),
         {0, 0, 0.22, 0, -0.08, 0, 0.1, 0, 0, -0.08, 0.06, 0.1, 0.72}},
        {QT_TRANSLATE_NOOP("ColorAdjustSceneFxWidget", "Night"),
         {-0.72, -0.04, 0.26, -0.08, -0.16, -0.04, -0.4, 0.1, 0, -0.22, 0, 0, 0}},
    }};
    return looks;
}

ColorAdjustSceneFxWidget::ColorAdjustSceneFxWidget(QWidget* parent)
    : SceneFxWidget(ColorAdjustSceneFxWidget::tr("Color Adjust"), parent)
{
    // The preset takes grid row 1, so the sliders start at row 2.
    const FxFieldRow presetRow = beginFxFieldRow(fieldsGrid, tr("Preset"));
    presetCombo = new QComboBox(presetRow.controlParent);
    presetCombo->setToolTip(tr("A starting grade. The sliders stay editable."));
    presetCombo->addItem(tr("Custom"));
    // Added in array order right after "Custom", so the combo's index can go to applyLook
    // unchanged.
    for (const ColorAdjustLook& look : colorAdjustLooks())
        presetCombo->addItem(tr(look.name));
    finishFxFieldRow(presetRow, 1, presetCombo, nullptr);
    // Connected only after the items are in, because the first item added to an empty combo
    // becomes current and signals it. Picking "Custom" writes nothing, and an index of -1, no
    // current item, is turned away by the same test.
    connect(presetCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index <= 0 || applying)
            return;
        applyLook(index);
    });

    // Slider 0 lands in grid row 2 and the strength, slider 13, in row 15. The handlers read the
    // whole array through getFx, so none of them may run before this loop has filled it.
    for (int i = 0; i < 14; ++i) {
        const ColorAdjustRow& row = kColorAdjustRows[i];
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr(row.label));
        SliderEdit* slider = makeFxSlider(parts.controlParent, row.minimum, row.maximum, row.step,
                                          row.decimals, row.defaultValue);
        slider->setToolTip(tr(row.tip));
        finishFxFieldRow(parts, i + 2, slider,
                         addSceneKeyBar(this, QLatin1String(row.id), parts.header));
        // The combo is brought up to date before changed goes out, so a listener that looks at the
        // card finds it agreeing with the sliders. The dragging state is passed on as it came.
        connect(slider, &SliderEdit::valueChanged, this, [this](double, bool dragging) {
            if (applying)
                return;
            syncPresetSelection();
            emit changed(dragging);
        });
        sliders[i] = slider;
    }

    applying = false;
    // Until here the combo stands on "Custom", its first item. This replaces it with the look that
    // the starting slider values match, if there is one.
    syncPresetSelection();
}

void ColorAdjustSceneFxWidget::applyLook(int index)
{
    // Also keeps the index - 1 below inside the array: 1 reads element 0 and 12 reads element 11.
    if (index < 1 || index > 12)
        return;
    const ColorAdjustLook& look = colorAdjustLooks()[index - 1];
    // A slider signal that arrives while the flag is up is dropped, so no mixture of old and new
    // values is sent out halfway through the loop.
    applying = true;
    for (int i = 0; i < 13; ++i)
        sliders[i]->setValue(look.values[i]);
    // A look counts as matched only at strength 1. With an old strength of 0.5 left in place, the
    // next sync would show "Custom" for the look just applied.
    sliders[13]->setValue(1.0);
    applying = false;
    emit changed();
}

// Searches for the first look whose thirteen values all lie within the tolerance of the sliders.
// The result is the combo index, so 0 stands both for "nothing matched" and for the "Custom" item.
void ColorAdjustSceneFxWidget::syncPresetSelection()
{
    if (!presetCombo)
        return;
    const SceneFx fx = getFx();
    const std::array<double, 13> values = colorAdjustLookValues(fx);
    int match = 0;
    // At any other strength the search is skipped and "Custom" is shown, even if the other
    // thirteen values fit a look.
    if (std::abs(fx.colorStrength - 1.0) < kLookTolerance) {
        const auto& looks = colorAdjustLooks();
        // With the Sepia values on the sliders, l = 1 matches and gives item 2. Moving the
        // temperature from 0.85 to 0.86 makes a difference of 0.01, well over the tolerance of
        // 0.0005, and the result falls back to 0.
        for (int l = 0; l < 12 && match == 0; ++l) {
            bool same = true;
            for (int i = 0; i < 13 && same; ++i)
                same = std::abs(values[i] - looks[l].values[i]) < kLookTolerance;
            if (same)
                match = l + 1;
        }
    }
    // Without the blocker the new index would reach the combo's own handler, which would write the
    // matched look into the sliders and send changed in the middle of a sync.
    const QSignalBlocker block(presetCombo);
    presetCombo->setCurrentIndex(match);
}

// Starts from a default record and sets only the type, the stack state and the fourteen grade
// fields. Other members of SceneFx keep their defaults.
SceneFx ColorAdjustSceneFxWidget::getFx() const
{
    SceneFx fx;
    fx.type = SceneFxColorAdjust;
    fx.tweenType = tweenTypeInStack();
    fx.enabled = isEnabledInStack();
    // Pointers in slider order, so that one loop can copy the values. A swapped pair would compile
    // and silently exchange two settings.
    double* fields[14] = {&fx.colorExposure,    &fx.colorBrightness, &fx.colorContrast,
                          &fx.colorGamma,       &fx.colorShadows,    &fx.colorHighlights,
                          &fx.colorTemperature, &fx.colorTint,       &fx.colorHue,
                          &fx.colorSaturation,  &fx.colorVibrance,   &fx.colorFade,
                          &fx.colorSplit,       &fx.colorStrength};
    for (int i = 0; i < 14; ++i)
        *fields[i] = sliders[i]->getValue();
    return fx;
}

void ColorAdjustSceneFxWidget::setFx(const SceneFx& fx)
{
    // Keeps the card's own signals in while a record is loaded, so loading is not reported as an
    // edit. The earlier state is remembered because a caller may have blocked the card already.
    const bool wasBlocked = blockSignals(true);
    applying = true;
    visibilityButton->setChecked(fx.enabled);
    setTweenTypeInStack(fx.tweenType);
    const double values[14] = {fx.colorExposure,    fx.colorBrightness, fx.colorContrast,
                               fx.colorGamma,       fx.colorShadows,    fx.colorHighlights,
                               fx.colorTemperature, fx.colorTint,       fx.colorHue,
                               fx.colorSaturation,  fx.colorVibrance,   fx.colorFade,
                               fx.colorSplit,       fx.colorStrength};
    for (int i = 0; i < 14; ++i)
        sliders[i]->setValue(values[i]);
    applying = false;
    // The record holds no look number, so the combo's item is worked out again from the values
    // just written.
    syncPresetSelection();
    blockSignals(wasBlocked);
}
