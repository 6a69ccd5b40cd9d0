#pragma once

#include <QPoint>
#include <Qt>

// The floating colour picker. Pending: the popup itself (solid, gradient and texture pages, its
// eyedropper and pinning); until it lands no popup is ever open, so these two entry points for
// pen input that bypasses the toolkit's mouse events find nothing to do.
class ColorPickerPopup
{
public:
    // Hands a pen press to the eyedropper of an open popup; true when the eyedropper took it.
    static bool tryConsumeEyeDropperPress(const QPoint& globalPos, Qt::MouseButton button);
    // Closes every open, unpinned popup that the press at the global position does not land in.
    static void dismissUnpinnedUnlessPointerPressInside(const QPoint& globalPos);
};
