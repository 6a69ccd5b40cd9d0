/*
 * Derives a fill and an outline colour from the palette of a widget's parent, or of the widget
 * itself when it has no parent.
 */
#include "widgets/pad_surface_colors.h"

#include <QPalette>
#include <QWidget>

PadSurfaceColors padSurfaceColors(const QWidget* widget)
{
    const QWidget* source = widget->parentWidget() ? widget->parentWidget() : widget;
    QColor base = source->palette().color(source->backgroundRole());
    if (!base.isValid() || base.alpha() == 0)
        base = source->palette().color(QPalette::Window);

    PadSurfaceColors colors;
    const bool enabled = widget->isEnabled();
    colors.fill = enabled ? base.lighter(112) : base;
    // Brightness is scaled by 1000, so the limit stands for 140 of 255: a grey fill of 150 gives
    // 150000 and takes the dark outline.
    const int luminance =
        299 * colors.fill.red() + 587 * colors.fill.green() + 114 * colors.fill.blue();
    colors.outline = luminance < 140000 ? QColor(196, 196, 196) : QColor(96, 96, 96);
    if (!enabled)
        colors.outline.setAlpha(170);
    return colors;
}
