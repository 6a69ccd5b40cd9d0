/*
 * Declares six effect cards that share one interface inherited from FxWidget: getFx turns the
 * controls into an entry and setFx loads an entry into them. The control pointers are filled in by
 * the constructors, and the controls are Qt children of the card, so nothing here deletes them.
 */
#pragma once

#include "panels/fx_panel_base.h"

// Only pointers to these classes appear below, so forward declarations are enough and their
// headers stay in the .cpp file.
class AngleWheelWidget;
class QCheckBox;
class QComboBox;
class SegmentedToggle;
class SliderEdit;

// The cards of the blur, glow, bloom, outline, shadow and colorize effects of a figure or
// layer stack.

class BlurFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit BlurFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;
    // Shows the rows of the current blur mode: Angle for Directional, the centre for Radial and
    // Spin; their key bars only while the card's keys are enabled.
    void updateBlurModeControls();

    // The current index is the blur mode: 0 Gaussian, 1 directional, 2 radial, 3 spin.
    SegmentedToggle* modeToggle = nullptr;
    SliderEdit* radiusSlider = nullptr;
    AngleWheelWidget* angleWheel = nullptr;
    SliderEdit* centerXSlider = nullptr;
    SliderEdit* centerYSlider = nullptr;
    // The rows hold label and control together, and are kept so that the mode can hide them.
    QWidget* angleRow = nullptr;
    QWidget* centerXRow = nullptr;
    QWidget* centerYRow = nullptr;
};

class GlowFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit GlowFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    // Holds the link and the paint. This value, not a widget, is what getFx reads.
    FxLinkedColor color;
    SliderEdit* radiusSlider = nullptr;
    SliderEdit* strengthSlider = nullptr;
};

class BloomFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit BloomFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    FxLinkedColor color;
    SliderEdit* radiusSlider = nullptr;
    SliderEdit* strengthSlider = nullptr;
    SliderEdit* thresholdSlider = nullptr;
    QCheckBox* limitOverflowCheck = nullptr;
};

class OutlineFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit OutlineFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    FxLinkedColor color;
    SliderEdit* widthSlider = nullptr;
    // Each item carries the number stored in outlinePosition.
    QComboBox* positionCombo = nullptr;
};

class DropShadowFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit DropShadowFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    FxLinkedColor color;
    SliderEdit* xOffsetSlider = nullptr;
    SliderEdit* yOffsetSlider = nullptr;
    // Edits dropBlurRadius.
    SliderEdit* softnessSlider = nullptr;
    SliderEdit* spreadSlider = nullptr;
    QComboBox* styleCombo = nullptr;

private:
    // The returned slider is already connected to the card's changed signal.
    SliderEdit* makeDropShadowSlider(QWidget* parent, double minimum, double maximum,
                                     double defaultValue);
};

class ColorizeFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit ColorizeFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    FxLinkedColor color;
    SliderEdit* strengthSlider = nullptr;
};
