#pragma once

#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QWidget>

// What the colour picker needs of the stroke brush panel it hosts on its brush page: show a
// brush, tint its previews with the colour being edited, and tell the width it wants. The brush
// panel (panels/stroke_brush_panel_widget.h) derives from it; a plain instance is the page of a
// popup that has no panel to offer, holding the brush it was given and editing nothing.
class ColorPickerBrushPage : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerBrushPage(QWidget* parent = nullptr);

    virtual void setBrush(const StrokeBrushSettings& brush) { m_brush = brush; }
    virtual StrokeBrushSettings brush() const { return m_brush; }
    virtual void setPreviewTint(const QColor& colour) { m_previewTint = colour; }
    virtual QColor previewTint() const { return m_previewTint; }
    // The width the panel lays itself out for; the picker's right column takes exactly this.
    virtual int preferredPanelWidth() const { return 292; }
    // Rebuilds the categories and rows after user textures changed.
    virtual void refreshCatalog() {}

signals:
    void brushChanged(const StrokeBrushSettings& brush, bool dragging);
    void layoutChanged();

protected:
    // For a real panel: builds none of the plain page's content.
    struct PanelBase
    {};
    ColorPickerBrushPage(QWidget* parent, PanelBase);

private:
    StrokeBrushSettings m_brush;
    QColor m_previewTint{0x1e, 0x1e, 0x1e};
};
