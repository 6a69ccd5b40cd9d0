#pragma once

#include "model/scene_fx.h"
#include "panels/fx_panel_base.h"

#include <QPointF>
#include <QString>

class ColorPickerPopup;
class EmitterMotionRow;
class NumericLineEdit;
class ParticleCurveEdit;
class ParticlePresetCombo;
class ParticleSpriteCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SliderEdit;
class XYPadWidget;

// The card of a Particles emitter in the scene effect stack: a preset row and seven collapsible
// sections holding every particle setting. It keeps the emitter it loaded last, so the settings no
// control shows pass through a read-back, and the keyed location, size and spawn area are read
// back as keys at the frame the card was loaded for.
class ParticleSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit ParticleSceneFxWidget(QWidget* parent = nullptr);
    // Ends a pick still armed: a card rebuilt or closed must not leave the canvas in pick mode.
    ~ParticleSceneFxWidget() override;

    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    // The chosen preset laid onto this emitter, loaded and announced without showing "(Custom)".
    void applyPreset(const SceneFx& preset);
    // Adapts tint and frame mode to the new sprite set, then announces the edit.
    void onSpriteChanged(const QString& ref);
    void updateConditionalRows();
    // One past the highest emitter id of the emitter cards beside this one (0 when none).
    int getNextAvailableEmitterId() const;

public slots:
    void onLocationPicked(QPointF canvasPos);

public:
    SceneFx workingFx;
    bool applyingPreset = false;
    int editFrame = 0;

    EmitterMotionRow* locationRow = nullptr;
    EmitterMotionRow* sizeRow = nullptr;
    EmitterMotionRow* areaRow = nullptr;
    ParticlePresetCombo* presetCombo = nullptr;

    QPushButton* startColorButton = nullptr;
    QPushButton* endColorButton = nullptr;
    QPushButton* pickButton = nullptr;
    ParticleSpriteCombo* spriteCombo = nullptr;
    QComboBox* tintCombo = nullptr;
    QComboBox* blendCombo = nullptr;
    QLabel* frameModeLabel = nullptr;
    QComboBox* frameModeCombo = nullptr;
    QLabel* animFpsLabel = nullptr;
    SliderEdit* animFpsSlider = nullptr;
    QLabel* frameIndexLabel = nullptr;
    SliderEdit* frameIndexSlider = nullptr;
    QComboBox* renderCombo = nullptr;
    SliderEdit* dragSlider = nullptr;
    SliderEdit* swaySlider = nullptr;
    SliderEdit* swaySpeedSlider = nullptr;
    SliderEdit* depthSlider = nullptr;
    QCheckBox* alignCheck = nullptr;
    SliderEdit* rotationSlider = nullptr;
    SliderEdit* rotationVarSlider = nullptr;
    NumericLineEdit* spinMinField = nullptr;
    NumericLineEdit* spinMaxField = nullptr;
    SliderEdit* speedStretchSlider = nullptr;
    QCheckBox* groundCheck = nullptr;
    SliderEdit* groundYSlider = nullptr;
    SliderEdit* splashCountSlider = nullptr;
    SliderEdit* splashSizeSlider = nullptr;
    ParticleCurveEdit* sizeCurveEdit = nullptr;
    ParticleCurveEdit* opacityCurveEdit = nullptr;
    ParticleCurveEdit* colorCurveEdit = nullptr;
    NumericLineEdit* stretchStartField = nullptr;
    NumericLineEdit* stretchEndField = nullptr;
    ParticleCurveEdit* stretchCurveEdit = nullptr;
    QCheckBox* mergeCheck = nullptr;
    SliderEdit* thresholdSlider = nullptr;
    SliderEdit* edgeSoftnessSlider = nullptr;
    SliderEdit* outlineWidthSlider = nullptr;
    FxLinkedColor outlineColor;
    SliderEdit* shadeSlider = nullptr;
    NumericLineEdit* shadeOffsetXField = nullptr;
    NumericLineEdit* shadeOffsetYField = nullptr;
    // The start and end colours: paint, link, the colour they resolve to, button and picker.
    FxLinkedColor startColor;
    FxLinkedColor endColor;
    int emitterId = 0;

    NumericLineEdit* startFrameField = nullptr;
    NumericLineEdit* endFrameField = nullptr;
    SliderEdit* emitRateSlider = nullptr;
    SliderEdit* burstCountSlider = nullptr;
    SliderEdit* maxAliveSlider = nullptr;
    SliderEdit* layerSlider = nullptr;
    XYPadWidget* positionPad = nullptr;
    NumericLineEdit* areaWidthField = nullptr;
    NumericLineEdit* areaHeightField = nullptr;
    NumericLineEdit* speedMinField = nullptr;
    NumericLineEdit* speedMaxField = nullptr;
    SliderEdit* directionSlider = nullptr;
    SliderEdit* spreadSlider = nullptr;
    NumericLineEdit* lifeMinField = nullptr;
    NumericLineEdit* lifeMaxField = nullptr;
    NumericLineEdit* gravityXField = nullptr;
    NumericLineEdit* gravityYField = nullptr;
    NumericLineEdit* windXField = nullptr;
    NumericLineEdit* windYField = nullptr;
    SliderEdit* turbulenceSlider = nullptr;
    SliderEdit* turbulenceScaleSlider = nullptr;
    NumericLineEdit* sizeStartField = nullptr;
    NumericLineEdit* sizeEndField = nullptr;
    SliderEdit* streakLengthSlider = nullptr;
    QLabel* streakLengthLabel = nullptr;
    SliderEdit* sizeVarSlider = nullptr;
    SliderEdit* colorVarSlider = nullptr;
    NumericLineEdit* opacityStartField = nullptr;
    NumericLineEdit* opacityEndField = nullptr;
    QCheckBox* perpetualCheck = nullptr;
    SliderEdit* perpetualFramesSlider = nullptr;
    SliderEdit* preWarmSlider = nullptr;
    QLabel* layerLabel = nullptr;

private:
    void onPickToggled(bool checked);
    void openColorPopup(FxLinkedColor& color, FxColorSlot slot);
    void takeColor(FxLinkedColor& color, const GradientData& paint);
};
