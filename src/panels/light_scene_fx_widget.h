#pragma once

#include "model/scene_fx.h"
#include "panels/fx_panel_base.h"

#include <QPointF>

#include <vector>

class EmitterMotionRow;
class NumericLineEdit;
class ParticlePresetCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SliderEdit;
class XYPadWidget;

// The card of a Light Effects emitter in the scene effect stack: the kind of light, its start and
// end points (or centre) with their keyed motion, the rows of the chosen kind, the core and glow
// paints, timing, placement, sparks and the scene flash.
class LightSceneFxWidget : public SceneFxWidget
{
    Q_OBJECT
public:
    explicit LightSceneFxWidget(QWidget* parent = nullptr);
    ~LightSceneFxWidget() override;

    SceneFx getFx() const override;
    void setFx(const SceneFx& fx) override;

    void updateConditionalRows();
    void applyPreset(const SceneFx& preset);
    // Starts a canvas pick for the start point (0) or the end point (1).
    void startPick(int which);

public slots:
    void onLocationPicked(QPointF canvasPos);

public:
    // A row that shows only in some light modes: bit n of the mask stands for mode n.
    struct ModeRow
    {
        QWidget* label = nullptr;
        QWidget* field = nullptr;
        int mask = 0;
    };

    SceneFx workingFx;
    bool applyingPreset = false;
    int pickTarget = -1; // -1 none, 0 start, 1 end
    int editFrame = 0;

    EmitterMotionRow* motionRow = nullptr;
    ParticlePresetCombo* presetCombo = nullptr;
    QComboBox* typeCombo = nullptr;
    XYPadWidget* startPad = nullptr;
    XYPadWidget* endPad = nullptr;
    QPushButton* startPickButton = nullptr;
    QPushButton* endPickButton = nullptr;
    QLabel* startRowLabel = nullptr;
    QLabel* endRowLabel = nullptr;
    QWidget* endRowContainer = nullptr;
    QCheckBox* ringCheck = nullptr;
    SliderEdit* ringRadiusSlider = nullptr;
    SliderEdit* detailSlider = nullptr;
    SliderEdit* jaggednessSlider = nullptr;
    SliderEdit* branchesSlider = nullptr;
    SliderEdit* branchLengthSlider = nullptr;
    SliderEdit* maxRadiusSlider = nullptr;
    SliderEdit* ringWidthSlider = nullptr;
    SliderEdit* periodSlider = nullptr;
    SliderEdit* orbRadiusSlider = nullptr;
    SliderEdit* orbPulseSlider = nullptr;
    FxLinkedColor coreColor;
    FxLinkedColor glowColor;
    SliderEdit* coreWidthSlider = nullptr;
    SliderEdit* glowWidthSlider = nullptr;
    SliderEdit* intensitySlider = nullptr;
    SliderEdit* flickerSlider = nullptr;
    NumericLineEdit* startFrameField = nullptr;
    NumericLineEdit* endFrameField = nullptr;
    SliderEdit* strikeFramesSlider = nullptr;
    SliderEdit* gapFramesSlider = nullptr;
    SliderEdit* reshapeSlider = nullptr;
    QComboBox* renderCombo = nullptr;
    QLabel* layerLabel = nullptr;
    SliderEdit* layerSlider = nullptr;
    QCheckBox* sparksCheck = nullptr;
    SliderEdit* sparkCountSlider = nullptr;
    SliderEdit* sparkSpeedSlider = nullptr;
    SliderEdit* sparkLifeSlider = nullptr;
    SliderEdit* sparkSizeSlider = nullptr;
    QCheckBox* flashCheck = nullptr;
    SliderEdit* flashStrengthSlider = nullptr;
    SliderEdit* flashFramesSlider = nullptr;
    std::vector<ModeRow> modeRows;
};
