#pragma once

#include "brushes/stroke_brush_settings.h"
#include "model/gradient.h"
#include "textures/fill_paint_data.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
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

    // The colour slot that the popup's palette link actions apply to (for example 4 the polyfill
    // fill, 11 a tool's stroke, 12 a tool's fill).
    void setLinkedColorTarget(int target) { m_linkedColorTarget = target; }
    int linkedColorTarget() const { return m_linkedColorTarget; }
    // The brush shown in the stroke brush section; raises nothing.
    void setStrokeBrush(const StrokeBrushSettings& brush) { m_strokeBrush = brush; }
    StrokeBrushSettings strokeBrush() const { return m_strokeBrush; }
    // Hiding the pin button also unpins the popup.
    void setPinButtonVisible(bool visible);
    bool pinButtonVisible() const { return m_pinButtonVisible; }
    // A pinned popup stays open; only a popup offering its pin button can be pinned.
    void setPinned(bool pinned) { m_pinned = pinned && m_pinButtonVisible; }
    bool isPinned() const { return m_pinned; }
    void selectGradientStop(int index) { m_selectedGradientStop = index; }
    // The stop being edited, clamped to the stops of the paint shown; stored only until the
    // gradient page shows it.
    void setEditingStopIndex(int index);
    int selectedGradientStop() const { return m_selectedGradientStop; }
    // Closes the popup.
    void dismiss() { hide(); }

    // Starts the eyedropper without showing the popup; the picked colour becomes the popup's
    // colour and is reported with its change signals. Nothing while an eyedropper runs.
    // Pending with the popup's pages: only the start is remembered, nothing is picked yet.
    void startStandaloneEyeDropper();
    bool isStandaloneEyeDropperActive() const { return m_standaloneEyeDropperActive; }
    // The icon of the eyedropper buttons.
    static QIcon eyeDropperIcon();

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
    int m_linkedColorTarget = 0;
    StrokeBrushSettings m_strokeBrush;
    bool m_pinButtonVisible = true;
    bool m_pinned = false;
    int m_selectedGradientStop = 0;
    bool m_standaloneEyeDropperActive = false;
};
