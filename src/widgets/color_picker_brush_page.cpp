/*
 * Fills the page with one greyed-out, word-wrapped note, which the stretch below it keeps at the
 * top.
 */
#include "widgets/color_picker_brush_page.h"

#include <QLabel>
#include <QVBoxLayout>

ColorPickerBrushPage::ColorPickerBrushPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(tr("Brush settings are not available yet."), this);
    note->setWordWrap(true);
    note->setEnabled(false);
    layout->addWidget(note);
    layout->addStretch(1);
}
