#include "panels/fx_card_controls.h"

#include "panels/color_picker_popup.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/slider_edit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The width QComboBox measures for a text, remembered per face.
int fxComboTextWidth(const QFont& font, const QString& text)
{
    return fxRememberedPerFace(font, text, [](const QFont& face, const QString& words) {
        return QFontMetrics(face).boundingRect(words).width();
    });
}

} // namespace

QSize FxTextCombo::sizeHint() const
{
    return measuredSize();
}

QSize FxTextCombo::minimumSizeHint() const
{
    // Without a least contents length QComboBox gives its least size the size hint's measure.
    return measuredSize();
}

void FxTextCombo::changeEvent(QEvent* event)
{
    // A new style or face is measured again (the texts themselves are measured on the first ask
    // only, as QComboBox does).
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_size = QSize();
    QComboBox::changeEvent(event);
}

QSize FxTextCombo::measuredSize() const
{
    if (m_size.isValid())
        return m_size;
    // As QComboBox sizes a combo that adjusts to its contents: the widest text (and its icon),
    // a line of the face, then the style's frame and arrow around them.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize contents(0, 0);
    bool hasIcon = false;
    if (count() == 0)
        contents.setWidth(7 * metrics.horizontalAdvance(QLatin1Char('x')));
    for (int i = 0; i < count(); ++i) {
        int width = fxComboTextWidth(font(), itemText(i));
        if (!itemIcon(i).isNull()) {
            hasIcon = true;
            width += icon.width() + 4;
        }
        contents.setWidth(std::max(contents.width(), width));
    }
    contents.setHeight(std::max(int(std::ceil(QFontMetricsF(metrics).height())), 14) + 2);
    if (hasIcon)
        contents.setHeight(std::max(contents.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_size = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    return m_size;
}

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
    // A new slider edit is in its decimal mode already: switching it there again would only show
    // its value once more before the decimals and the default below show it for good. Its number
    // field is made when the person first reaches it: a stack holds dozens.
    auto* slider = new SliderEdit(parent, SliderEdit::FieldCreation::OnDemand);
    slider->setRange(minimum, maximum);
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
    auto* slider = new SliderEdit(parent, SliderEdit::FieldCreation::OnDemand);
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
    auto* combo = new FxTextCombo(parent);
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

void addFxLinkedColorRow(FxWidget* card, FxLinkedColor& color, int /*slot*/, const QColor& initial,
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
    color.picker.setUp(card, [card, state](ColorPickerPopup* popup) {
        QObject::connect(popup, &ColorPickerPopup::gradientChanged, card,
                         [card, state](const GradientData& paint, bool dragging) {
                             takeFxPickedGradient(*state, paint);
                             emit card->changed(dragging);
                         });
    });
    QObject::connect(color.button, &QPushButton::clicked, card, [state] {
        // The picker opens on the colour the button shows: a linked slot's swatch as it is now,
        // not the paint stored when it was linked.
        const GradientData shown =
            state->link.linked ? GradientData::solid(state->color) : state->paint;
        FxWidget::openFigureFxColorPopup(state->popup(), state->button, shown);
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
