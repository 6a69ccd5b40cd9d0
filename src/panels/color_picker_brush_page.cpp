/*
 * Supplies the colour picker's brush page: the widget that an installed factory makes, or a plain
 * page with a short note. The page is made on first need and then kept, so a factory installed
 * later does not change a popup that already has one.
 */
#include "panels/color_picker_brush_page.h"

#include "panels/color_picker_popup.h"

#include <QLabel>
#include <QVBoxLayout>

ColorPickerBrushPage::ColorPickerBrushPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(tr("Brush settings are not available here."), this);
    note->setWordWrap(true);
    note->setEnabled(false);
    layout->addWidget(note);
    layout->addStretch(1);
}

ColorPickerBrushPage::ColorPickerBrushPage(QWidget* parent, PanelBase) : QWidget(parent)
{}

// ---- The colour picker's side of the page: made when its brush section first shows

namespace {

ColorPickerPopup::BrushPageFactory& brushPageFactory()
{
    // Created on first use, so it is ready however early a factory is installed.
    static ColorPickerPopup::BrushPageFactory factory;
    return factory;
}

} // namespace

void ColorPickerPopup::setBrushPageFactory(BrushPageFactory factory)
{
    brushPageFactory() = std::move(factory);
}

void ColorPickerPopup::ensureBrushPage()
{
    if (m_brushPanel)
        return;
    // No factory, or one that returns null, leads to the plain page.
    const BrushPageFactory& factory = brushPageFactory();
    ColorPickerBrushPage* page = factory ? factory(m_brushPageHolder) : nullptr;
    if (!page)
        page = new ColorPickerBrushPage(m_brushPageHolder);
    static_cast<QVBoxLayout*>(m_brushPageHolder->layout())->addWidget(page, 1);
    m_brushPanel = page;
    wireBrushPage();
    syncStrokeBrushPanelTint();
}
