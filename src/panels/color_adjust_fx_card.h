#pragma once

#include "panels/fx_panel_base.h"

#include <QString>

#include <array>

class QComboBox;
class SliderEdit;

// One ready-made colour grade: a name and the thirteen values exposure, brightness, contrast,
// gamma, shadows, highlights, temperature, tint, hue, saturation, vibrance, fade and split
// tone. The strength is not part of a look.
struct ColorAdjustLook
{
    const char* name;
    std::array<double, 13> values;
};

// The twelve looks, numbered 1 to 12 in the card's "Preset" combo.
const std::array<ColorAdjustLook, 12>& colorAdjustLooks();

// The card of a Color Adjust scene filter: fourteen grade sliders and a "Preset" combo that
// writes a look into them and otherwise shows the look the sliders match, or "Custom".
class ColorAdjustSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit ColorAdjustSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    // Writes look `index` (1 to 12) into the sliders with strength 1 and emits changed once;
    // any other index does nothing.
    void applyLook(int index);
    // Shows in the combo, without its signals, the look the sliders match, or "Custom".
    void syncPresetSelection();

    QComboBox* presetCombo = nullptr;
    // Exposure .. split tone, then strength.
    std::array<SliderEdit*, 14> sliders{};
    // True while the card itself writes values into the sliders, so their handlers stay quiet.
    bool applying = false;
};
