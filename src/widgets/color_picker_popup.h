#pragma once

#include "brushes/stroke_brush_settings.h"
#include "model/gradient.h"
#include "textures/fill_paint_data.h"

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <Qt>

// The floating colour picker. Pending: the popup's pages (solid, gradient and texture editing,
// the palette section, its eyedropper and pinning). Until they land, an owner can already hand
// it a paint, choose its sections and listen to its signals; openAt only remembers where it was
// asked to open, so no popup is ever open and the two pen-input entry points find nothing to do.
class ColorPickerPopup : public QFrame
{
    Q_OBJECT
public:
    // Fixed for the life of the popup.
    struct ConstructionOptions
    {
        bool showPalettePanel = true;
        bool swatchColorEditor = false;
        bool embedded = false;
    };
    // The optional sections; sidePanel: 0 nothing, 1 the fill texture page, 2 the brush panel.
    struct UiSections
    {
        bool showPaintModes = true;
        bool allowGradient = true;
        bool allowTexture = false;
        bool showGradientAngle = true;
        int sidePanel = 0;
    };

    explicit ColorPickerPopup(QWidget* parent = nullptr);
    ColorPickerPopup(QWidget* parent, const ConstructionOptions& options);

    // Shows a paint without emitting anything; the stored paint is normalised.
    void setFillPaint(const FillPaintData& paint);
    void setGradient(const GradientData& gradient);
    FillPaintData fillPaint() const { return m_fillPaint; }
    void setUiSections(const UiSections& sections);
    UiSections uiSections() const { return m_uiSections; }
    ConstructionOptions constructionOptions() const { return m_options; }
    void openAt(const QPoint& globalPos);
    // Where the last openAt asked the popup to open.
    QPoint requestedOpenPosition() const { return m_requestedOpenPosition; }

    // Hands a pen press to the eyedropper of an open popup; true when the eyedropper took it.
    static bool tryConsumeEyeDropperPress(const QPoint& globalPos, Qt::MouseButton button);
    // Closes every open, unpinned popup that the press at the global position does not land in.
    static void dismissUnpinnedUnlessPointerPressInside(const QPoint& globalPos);

signals:
    void gradientChanged(const GradientData& gradient, bool dragging);
    void fillPaintChanged(const FillPaintData& paint, bool dragging);
    void strokeBrushChanged(const StrokeBrushSettings& brush, bool dragging);
    void primaryColorChanged(const QColor& color);
    void secondaryColorChanged(const QColor& color);
    void gradientEnabledChanged(bool enabled);
    void gradientDirectionChanged(int direction);

private:
    ConstructionOptions m_options;
    UiSections m_uiSections;
    FillPaintData m_fillPaint;
    QPoint m_requestedOpenPosition;
};
