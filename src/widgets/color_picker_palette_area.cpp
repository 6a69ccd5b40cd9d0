#include "widgets/color_picker_palette_area.h"

ColorPickerPaletteArea::ColorPickerPaletteArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorPickerPaletteArea"));
}

// The stand-in has no swatches to edit, so nothing can be committed to it.
void ColorPickerPaletteArea::commitInlineSwatchEdit(const QString&, const QString&,
                                                    const GradientData&, const QString&)
{}
