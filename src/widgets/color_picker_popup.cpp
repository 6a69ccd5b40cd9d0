#include "widgets/color_picker_popup.h"

#include <algorithm>

ColorPickerPopup::ColorPickerPopup(QWidget* parent)
    : ColorPickerPopup(parent, ConstructionOptions{})
{}

ColorPickerPopup::ColorPickerPopup(QWidget* parent, const ConstructionOptions& options)
    : QFrame(parent), m_options(options)
{
    setObjectName(options.swatchColorEditor ? QStringLiteral("SwatchColorEditor")
                                            : QStringLiteral("ColorPickerPopup"));
    if (!options.embedded)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setGradient(GradientData::solid(Qt::white));
    hide();
}

void ColorPickerPopup::setFillPaint(const FillPaintData& paint)
{
    m_fillPaint = paint;
    m_fillPaint.gradient.normalize();
    normalizeFillPaintData(m_fillPaint);
}

void ColorPickerPopup::setGradient(const GradientData& gradient)
{
    FillPaintData paint;
    paint.gradient = gradient;
    paint.mode = gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    setFillPaint(paint);
}

void ColorPickerPopup::setEditingStopIndex(int index)
{
    const int last = std::max(0, static_cast<int>(m_fillPaint.gradient.stops.size()) - 1);
    m_selectedGradientStop = std::clamp(index, 0, last);
}

void ColorPickerPopup::setUiSections(const UiSections& sections)
{
    m_uiSections = sections;
}

// Pending: the popup's pages. Without them there is nothing to show, so the request is only
// remembered.
void ColorPickerPopup::openAt(const QPoint& globalPos)
{
    m_requestedOpenPosition = globalPos;
}

// Pending: the popup's eyedropper (cross cursor over the application, picking a screen colour).
// The start is remembered so that the owner's request can be seen; nothing is picked.
void ColorPickerPopup::startStandaloneEyeDropper()
{
    if (m_standaloneEyeDropperActive)
        return;
    m_standaloneEyeDropperActive = true;
}

QIcon ColorPickerPopup::eyeDropperIcon()
{
    return QIcon(QStringLiteral(":/Resources/colorpicker_eyedropper.svg"));
}

// Pending: the colour picker popup. No popup, so no armed eyedropper.
bool ColorPickerPopup::tryConsumeEyeDropperPress(const QPoint&, Qt::MouseButton)
{
    return false;
}

// Pending: the colour picker popup. No popup, so none to dismiss.
void ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(const QPoint&)
{}

void ColorPickerPopup::setPinButtonVisible(bool visible)
{
    m_pinButtonVisible = visible;
    if (!visible)
        m_pinned = false;
}
