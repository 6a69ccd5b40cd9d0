#pragma once

#include "brushes/stroke_brush_settings.h"

#include <QColor>
#include <QWidget>

// What the colour picker needs of the stroke brush panel it hosts on its brush page: show a
// brush, tint its previews with the colour being edited, and tell the width it wants. The brush
// panel itself has not landed yet: until it does, this base class stands in as a plain page that
// holds the brush it was given and edits nothing.
class ColorPickerBrushPage : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerBrushPage(QWidget* parent = nullptr);

    virtual void setBrush(const StrokeBrushSettings& brush) { m_brush = brush; }
    StrokeBrushSettings brush() const { return m_brush; }
    virtual void setPreviewTint(const QColor& colour) { m_previewTint = colour; }
    QColor previewTint() const { return m_previewTint; }
    // The width the panel lays itself out for; the picker's right column takes exactly this.
    virtual int preferredPanelWidth() const { return 292; }
    // Lists the brushes again (a custom texture was imported or deleted).
    virtual void refreshCatalog() {}

signals:
    void brushChanged(const StrokeBrushSettings& brush, bool dragging);
    void layoutChanged();

private:
    StrokeBrushSettings m_brush;
    QColor m_previewTint{0x1e, 0x1e, 0x1e};
};
