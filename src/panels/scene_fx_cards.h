#pragma once

#include "panels/fx_panel_base.h"

#include <QColor>

class QCheckBox;
class SliderEdit;

// The cards of the scene filters Invert, Grain, Noise, Pixelate, Old TV, Chromatic Aberration
// and VHS. Their rows start at grid row 1, below the base's tween row.

class InvertSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit InvertSceneFxWidget(QWidget* parent = nullptr);
    // Invert has no steps to blend: its tween type is always Hold (0).
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;
};

class GrainSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit GrainSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    SliderEdit* strengthSlider = nullptr;
};

class NoiseSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit NoiseSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    SliderEdit* strengthSlider = nullptr;
    SliderEdit* sizeSlider = nullptr;
    SliderEdit* colorSlider = nullptr;
    SliderEdit* evolutionSlider = nullptr;
    SliderEdit* evolutionSpeedSlider = nullptr;
};

class PixelateSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit PixelateSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    SliderEdit* blockSizeSlider = nullptr;
    QCheckBox* hardAlphaCheck = nullptr;
};

class ChromaSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit ChromaSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    SliderEdit* amountSlider = nullptr;
};

// Old TV.
class CrtSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit CrtSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;
    // Shows the line colour on its button.
    void updateLineColorButton();

    SliderEdit* scanlinesSlider = nullptr;
    SliderEdit* lineSpacingSlider = nullptr;
    SliderEdit* curvatureSlider = nullptr;
    SliderEdit* rgbFringeSlider = nullptr;
    SliderEdit* strengthSlider = nullptr;
    QPushButton* lineColorButton = nullptr;
    // The line colour's picker, built when the button first opens it.
    FxLazyColorPopup picker;
    ColorPickerPopup* popup() { return picker.get(); }
    QColor lineColor{0, 0, 0};
    // The scanline phase has no control; it is kept so that it passes through the card unchanged.
    double phase = 0.0;
};

class VhsSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit VhsSceneFxWidget(QWidget* parent = nullptr);
    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    SliderEdit* trackingSlider = nullptr;
    SliderEdit* bandSlider = nullptr;
    SliderEdit* staggerSlider = nullptr;
    SliderEdit* chromaSlider = nullptr;
    SliderEdit* noiseSlider = nullptr;
    SliderEdit* dropoutsSlider = nullptr;
    SliderEdit* fadeSlider = nullptr;
    SliderEdit* speedSlider = nullptr;
    SliderEdit* strengthSlider = nullptr;
};
