#pragma once

#include "model/gradient.h"

#include <QString>
#include <QWidget>

#include <functional>

// What the colour picker needs of the palette section at the bottom of its left column: hear
// about the colour being edited, store an inline swatch edit, and ask the picker to apply or edit
// swatches. The palette panel (PalettePanelWidget) is the real section; this base class is the
// cheap empty section a popup starts with and keeps until it is first shown, so it offers no
// swatches and none of its requests is ever raised.
class ColorPickerPaletteArea : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerPaletteArea(QWidget* parent = nullptr);

    // The colour the host picker now shows (for the panel's "add swatch" and its highlight).
    virtual void notifyHostColorChanged(const GradientData& paint) { m_hostPaint = paint; }
    GradientData hostPaint() const { return m_hostPaint; }
    virtual void setInlineSwatchEditActive(bool active) { m_inlineEditActive = active; }
    bool inlineSwatchEditActive() const { return m_inlineEditActive; }
    // Stores the edited swatch in its palette.
    virtual void commitInlineSwatchEdit(const QString& paletteId, const QString& swatchId,
                                        const GradientData& paint, const QString& name);
    void setCurrentPaintProvider(std::function<GradientData()> provider)
    {
        m_currentPaint = std::move(provider);
    }

signals:
    void swatchApplyRequested(const GradientData& paint);
    void inlineSwatchEditRequested(const QString& paletteId, const QString& swatchId);
    void linkedSwatchApplyRequested(const QString& swatchId, const GradientData& paint);

protected:
    std::function<GradientData()> m_currentPaint;

private:
    GradientData m_hostPaint;
    bool m_inlineEditActive = false;
};
