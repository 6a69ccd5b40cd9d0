#pragma once

#include "model/gradient.h"
#include "panels/fx_panel_base.h"

#include <QColor>

class ColorPickerPopup;
class Figure;
class QComboBox;
class QPushButton;
class SliderEdit;

// The card of an Energy effect: its style (charge, lightning, both, or a shot), the segment it
// runs along (every segment, one chosen here, or one clicked on the canvas), its two colours, the
// charge particle and its numbers. When the style becomes Shoot it fills in a target from the
// figure once, and keeps a target the user has set.
class SegmentAuraFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit SegmentAuraFxWidget(QWidget* parent = nullptr);

    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    // Lists "All segments" and the edit figure's segments (not static ones, not polyfill order
    // entries), plus the given id when the figure lacks it, and selects the given id.
    void fillSegments(int segmentId);
    // Shows the rows the current style uses.
    void applyStyleVisibility();
    // For the Shoot style with no target yet: the figure's default target, locked.
    void lockShootTarget();

public slots:
    void onAuraSegmentPickFinished();

public:
    QComboBox* styleCombo = nullptr;
    QComboBox* segmentCombo = nullptr;
    QPushButton* pickButton = nullptr;
    QPushButton* chargeColorButton = nullptr;
    // The two pickers, each built when its button first opens it.
    FxLazyColorPopup chargePicker;
    ColorPickerPopup* chargePopup() { return chargePicker.get(); }
    GradientData chargePaint{QColor(140, 220, 255)};
    QColor chargeColor{140, 220, 255};
    QPushButton* lightningColorButton = nullptr;
    FxLazyColorPopup lightningPicker;
    ColorPickerPopup* lightningPopup() { return lightningPicker.get(); }
    GradientData lightningPaint{QColor(255, 244, 210)};
    QColor lightningColor{255, 244, 210};
    QComboBox* particleCombo = nullptr;
    SliderEdit* colorVarianceSlider = nullptr;
    SliderEdit* intensitySlider = nullptr;
    SliderEdit* energySlider = nullptr;
    SliderEdit* spreadSlider = nullptr;
    SliderEdit* speedSlider = nullptr;
    SliderEdit* originSlider = nullptr;
    SliderEdit* targetXSlider = nullptr;
    SliderEdit* targetYSlider = nullptr;
    SliderEdit* branchesSlider = nullptr;
    QWidget* chargeColorRow = nullptr;
    QWidget* lightningColorRow = nullptr;
    QWidget* particleRow = nullptr;
    QWidget* speedRow = nullptr;
    QWidget* originRow = nullptr;
    QWidget* targetRow = nullptr;
    QWidget* branchesRow = nullptr;
    double keptAngle = 0.0; // the card has no control for the shot's angle: it passes through
    bool targetLocked = false;

private:
    void openPaintPopup(ColorPickerPopup* popup, QPushButton* button, const GradientData& paint);
    void startSegmentPick();
};

// The figure the Energy card edits: the first selected figure as the current layer's key at the
// edit frame (the first selected frame, else the playhead) holds it; false when the layer, the
// selection or a key exactly at that frame is missing.
bool segmentAuraEditFigure(Figure& figure);
