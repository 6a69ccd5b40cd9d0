#include "panels/fx_card_controls.h"

#include "panels/color_picker_popup.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

int fxStepDecimals(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled))
            return decimals;
    }
    return 6;
}

SliderEdit* makeFxSlider(QWidget* parent, double minimum, double maximum, double step, int decimals,
                         double defaultValue)
{
    auto* slider = new SliderEdit(parent);
    slider->setRange(minimum, maximum);
    slider->setToDouble();
    slider->setIncrement(step);
    const int shown = std::max(decimals, fxStepDecimals(step));
    slider->setDecimals(shown);
    // The standard field cuts the leading digit off a value with three decimals.
    if (shown >= 3)
        slider->setLineEditWidth(52);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    return slider;
}

SliderEdit* makeFxIntSlider(QWidget* parent, double minimum, double maximum, double defaultValue)
{
    auto* slider = new SliderEdit(parent);
    slider->setRange(minimum, maximum);
    slider->setToInt();
    slider->setIncrement(1.0);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    return slider;
}

AngleWheelWidget* makeFxAngleWheel(QWidget* parent, double defaultValue)
{
    auto* wheel = new AngleWheelWidget(parent);
    wheel->setDefaultValue(defaultValue);
    wheel->setAngle(defaultValue);
    return wheel;
}

QComboBox* makeFxDataCombo(QWidget* parent, std::initializer_list<std::pair<QString, int>> items)
{
    auto* combo = new QComboBox(parent);
    for (const auto& [text, data] : items)
        combo->addItem(text, data);
    combo->setCurrentIndex(0);
    return combo;
}

void selectFxComboData(QComboBox* combo, int value)
{
    if (!combo)
        return;
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

int fxComboData(const QComboBox* combo)
{
    if (!combo || combo->currentIndex() < 0)
        return 0;
    return combo->currentData().toInt();
}

void addFxLinkedColorRow(FxWidget* card, FxLinkedColor& color, int slot, const QColor& initial,
                         int row, const QString& label, const QString& propertyId)
{
    color.paint = GradientData::solid(initial);
    color.link = ColorLink();
    color.color = initial;
    const FxFieldRow parts = beginFxFieldRow(card->fieldsGrid, label);
    color.button = new QPushButton(parts.controlParent);
    FxWidget::initColorButton(color.button, color.paint);
    finishFxFieldRow(parts, row, color.button, addLayerKeyBar(card, propertyId, parts.header));

    FxLinkedColor* state = &color;
    const auto fxSlot = static_cast<FxColorSlot>(slot);
    color.picker.setUp(card, [card, state](ColorPickerPopup* popup) {
        QObject::connect(popup, &ColorPickerPopup::gradientChanged, card,
                         [card, state](const GradientData& paint, bool dragging) {
                             takeFxPickedGradient(*state, paint);
                             emit card->changed(dragging);
                         });
    });
    QObject::connect(color.button, &QPushButton::clicked, card, [card, state, fxSlot] {
        card->openLinkedFigureFxColorPopup(state->popup(), state->button, state->paint, fxSlot);
    });
}

SliderEdit* addFxSliderRow(FxWidget* card, int row, const QString& label, const QString& propertyId,
                           double minimum, double maximum, double step, int decimals,
                           double defaultValue)
{
    const FxFieldRow parts = beginFxFieldRow(card->fieldsGrid, label);
    SliderEdit* slider =
        makeFxSlider(parts.controlParent, minimum, maximum, step, decimals, defaultValue);
    finishFxFieldRow(parts, row, slider, addLayerKeyBar(card, propertyId, parts.header));
    return slider;
}

void showFxSolidColorOnButton(QPushButton* button, const QColor& color)
{
    if (!button)
        return;
    button->setIcon(QIcon(fxGradientSwatchIcon(GradientData::solid(color))));
    button->setIconSize(QSize(48, 26));
}
