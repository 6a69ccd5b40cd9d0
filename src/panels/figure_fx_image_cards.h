/*
 * Six cards that each edit one kind of effect entry through sliders, dials, combos and colour
 * buttons. setFx spreads an entry over the controls and getFx gathers the controls into an entry
 * again, so the card itself holds the values between the two calls. The control pointers are
 * public and null until a constructor fills them in. Colour state sits in the card beside its
 * picker, because the picker may not have been built yet.
 */
#pragma once

#include "panels/fx_panel_base.h"

#include <QColor>

class AngleWheelWidget;
class QCheckBox;
class QComboBox;
class QToolButton;
class SliderEdit;
class XYPadWidget;

// The cards of the chroma key, directional blur, light highlight, turbulent displace, wave and
// pixelate effects of a figure or layer stack.

class ChromaKeyFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit ChromaKeyFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    QPushButton* colorButton = nullptr;
    QToolButton* eyeDropperButton = nullptr;
    SliderEdit* toleranceSlider = nullptr;
    SliderEdit* softnessSlider = nullptr;
    // Readable without building the picker; code that only needs the colour takes it from here.
    QColor keyColor{0, 180, 0};
    // The key colour's picker, built when the colour button or the eyedropper first needs it.
    FxLazyColorPopup picker;
    // The first call builds the picker as a side effect, so this is for opening it, not for asking
    // whether it exists. It returns null until picker.setUp has been given a parent.
    ColorPickerPopup* popup() { return picker.get(); }
};

class DirectionalBlurFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit DirectionalBlurFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    SliderEdit* lengthSlider = nullptr;
    AngleWheelWidget* angleWheel = nullptr;
};

class LightHighlightFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit LightHighlightFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    // addFxLinkedColorRow keeps the address of the field it is given in its click and picker
    // handlers, so such a field must live as long as its card, as a member does.
    FxLinkedColor color;
    XYPadWidget* positionPad = nullptr;
    SliderEdit* heightSlider = nullptr;
    SliderEdit* intensitySlider = nullptr;
    SliderEdit* rimWidthSlider = nullptr;
    SliderEdit* coverageSlider = nullptr;
    SliderEdit* influenceSlider = nullptr;
    // In no row and never shown: they carry the entry's ambient and specular strengths.
    SliderEdit* ambientSlider = nullptr;
    SliderEdit* specularSlider = nullptr;
};

class TurbulentDisplaceFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit TurbulentDisplaceFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    QComboBox* typeCombo = nullptr;
    SliderEdit* amountSlider = nullptr;
    SliderEdit* sizeSlider = nullptr;
    SliderEdit* offsetXSlider = nullptr;
    SliderEdit* offsetYSlider = nullptr;
    SliderEdit* speedXSlider = nullptr;
    SliderEdit* speedYSlider = nullptr;
    SliderEdit* complexitySlider = nullptr;
    SliderEdit* evolutionSlider = nullptr;
    SliderEdit* evolutionSpeedSlider = nullptr;
    SliderEdit* seedSlider = nullptr;
    QCheckBox* pinEdgesCheck = nullptr;
};

class WaveFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit WaveFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    SliderEdit* heightSlider = nullptr;
    SliderEdit* widthSlider = nullptr;
    SliderEdit* phaseSlider = nullptr;
    SliderEdit* speedSlider = nullptr;
    AngleWheelWidget* angleWheel = nullptr;
};

class PixelateFxWidget : public FxWidget
{
    Q_OBJECT
public:
    explicit PixelateFxWidget(QWidget* parent = nullptr);
    FigureFx getFx() const override;
    void setFx(const FigureFx& fx) override;

    SliderEdit* blockSizeSlider = nullptr;
    QCheckBox* hardAlphaCheck = nullptr;
};
