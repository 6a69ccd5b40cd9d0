#include "widgets/color_picker_popup.h"

// Pending: the colour picker popup. No popup, so no armed eyedropper.
bool ColorPickerPopup::tryConsumeEyeDropperPress(const QPoint&, Qt::MouseButton)
{
    return false;
}

// Pending: the colour picker popup. No popup, so none to dismiss.
void ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(const QPoint&)
{}
