#pragma once

#include "director/director_links.h"
#include "physics/physics_explosion.h"

#include <QVBoxLayout>
#include <QWidget>

#include <vector>

// The properties side panel. Until its pages are built it is an empty column that can hold the
// library panel; it already sends every edit signal its controls will send, and takes the
// refresh calls (the defaults of PropertiesLink) without showing them.
class Properties : public QWidget, public PropertiesLink
{
    Q_OBJECT
public:
    explicit Properties(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Properties"));
        setMinimumWidth(240);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    void updateLiveDynamicsEnabled(bool) override {}
    void hideTransformControls() override {}
    void showSegmentTransformControls() override {}
    void showFigurePositionControls() override {}
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double) override {}
    void setY(double) override {}
    bool isFxOpen() const override { return m_fxShown; }
    void connectEditSignals(Director* director) override;

    // Puts the library panel in the panel's own column.
    void embedLibrary(QWidget* libraryPanel)
    {
        if (libraryPanel)
            layout()->addWidget(libraryPanel);
    }
    void setAdvancedMode(bool advanced) { m_advancedMode = advanced; }
    bool advancedMode() const { return m_advancedMode; }
    void toggleFx() { m_fxShown = !m_fxShown; }
    bool fxShown() const { return m_fxShown; }
    void toggleLibraryTab() { m_libraryTabShown = !m_libraryTabShown; }
    void refreshMorphRows() override {}
    // Whether the library tab is shown (the library toggle's effect).
    bool libraryTabShown() const { return m_libraryTabShown; }
    // The sound tab is offered only where sound can be edited (not in the character workspace).
    void setSoundPanelAvailable(bool available) { m_soundPanelAvailable = available; }
    bool soundPanelAvailable() const { return m_soundPanelAvailable; }

    // The selection of effect rows, refreshed when the Director's selection of them changes.
    void refreshSceneFxSelection(bool) override { ++m_sceneFxSelectionRefreshes; }
    void refreshFigureFxSelection(bool) override { ++m_figureFxSelectionRefreshes; }
    int sceneFxSelectionRefreshes() const { return m_sceneFxSelectionRefreshes; }
    int figureFxSelectionRefreshes() const { return m_figureFxSelectionRefreshes; }

signals:
    void colorChanged(QColor);
    void figureColorGradientChangedSignal(GradientData);
    void fillColorChanged(QColor);
    void fillGradientChangedSignal(GradientData);
    void fillPaintChangedSignal(FillPaintData, bool);
    void taperMiddleChangedSignal(double, bool);
    void taperStartChangedSignal(double, bool);
    void taperEndChangedSignal(double, bool);
    void staticChangedSignal(bool);
    void clipToParentChangedSignal(bool);
    void clipTargetChangedSignal(int);
    void clipsChildrenChangedSignal(bool);
    void clipMaskOnlyChangedSignal(bool);
    void clipMaskModeChangedSignal(int);
    void drawOverChangedSignal(bool);
    void ignoreFillOnlyChangedSignal(bool);
    void anchorChangedSignal(bool);
    void fixedAngleChangedSignal(bool);
    void smartChangedSignal(bool);
    void stretchChangedSignal(bool);
    void dontRotateChildrenChangedSignal(bool);
    void blendFramesChangedSignal(bool);
    void clipIndexChanged(int, bool);
    void lookTargetChangedSignal(bool);
    void lookOffsetChangedSignal(double, double, bool);
    void segmentBendyChangedSignal(bool);
    void rubberChangedSignal(bool);
    void rubberBendChangedSignal(double, bool);
    void dynamicsChangedSignal(bool);
    void dynamicsWeightChangedSignal(double, bool);
    void dynamicsTensionChangedSignal(double, bool);
    void dynamicsDampingChangedSignal(double, bool);
    void flippedHChangedSignal(bool);
    void flippedVChangedSignal(bool);
    void capStyleChangedSignal(int);
    void figureBrushSettingsChangedSignal(StrokeBrushSettings);
    void drawingStrokeColorChangedSignal(QColor);
    void drawingStrokeThicknessChangedSignal(double, bool);
    void drawingStrokeBrushSettingsChangedSignal(StrokeBrushSettings, bool);
    void drawingStrokeFilledChangedSignal(bool);
    void drawingStrokeClosedChangedSignal(bool);
    void drawingStrokeJoinStyleChangedSignal(int);
    void drawingStrokeFillGradientChangedSignal(GradientData);
    void drawingStrokeFillPaintChangedSignal(FillPaintData, bool);
    void scaleChanged(double, bool);
    void thicknessChanged(double, bool);
    void opacityChangedSignal(int, bool);
    void imageHandlesChangedSignal(QPointF, QPointF);
    void toggleFill(bool);
    void toggleUseSegmentColor(bool);
    void segmentGradientChangedSignal(GradientData);
    void soundChangedSignal(QString);
    void volumeChangedSignal(int);
    void pitchChangedSignal(int);
    void speedChangedSignal(int);
    void toneChangedSignal(int);
    void delayChangedSignal(int, int, int);
    void reverbChangedSignal(int, int, int);
    void panChangedSignal(int, int);
    void soundFadesChangedSignal(int, int, int, int);
    void polyfillStrokeChangedSignal(bool);
    void polyfillStrokeWidthChangedSignal(double, bool);
    void polyfillOrderChangedSignal(int);
    void polyfillColorChangedSignal(QColor);
    void polyfillGradientChangedSignal(GradientData);
    void polyfillStrokeColorChangedSignal(QColor);
    void polyfillStrokeGradientChangedSignal(GradientData);
    void tweenFramesChangedSignal(int);
    void interpolationChangedSignal(int);
    void textChangedSignal(QString);
    void fontChangedSignal(QString);
    void fontStyleChangedSignal(int);
    void strokeTextChangedSignal(bool);
    void strokeWidthChangedSignal(int, bool);
    void textStrokeColorChangedSignal(QColor);
    void textStrokeGradientChangedSignal(GradientData);
    void backgroundGradientChangedSignal(GradientData, bool);
    void useGradientChangedSignal(bool);
    void gradientColorChangedSignal(QColor);
    void gradientDirectionChangedSignal(int);
    void figureFxStackChanged(std::vector<FigureFx>);
    void figureFxPropertyEdit(int, FigureFx);
    void sceneFxStackChanged(std::vector<SceneFx>);
    void sceneFxParticleEdit(SceneFx);
    void sceneFxNonTweenEntryEdit(int, SceneFx);
    void sceneFxPropertyEdit(int, SceneFx);
    void sceneFxEntryAdded(SceneFx);
    void sceneFxEntryRemoved(int);
    void layerFxStackChanged(std::vector<FigureFx>, int, double);
    void layerFxPropertyEdit(int, FigureFx);
    void layerFxOpacityChanged(double, bool);
    void toggleWobble(bool);
    void wobbleAmplitudeChangedSignal(double, bool);
    void toggleWobbleBoil(bool);
    void wobbleBoilHoldFramesChangedSignal(int, bool);
    void physicsEnabledChanged(bool);
    void physicsRagdollAmountChanged(double, bool);
    void physicsBodyTypeChanged(int);
    void physicsDensityChanged(double, bool);
    void physicsColliderPaddingChanged(double, bool);
    void physicsFrictionChanged(double, bool);
    void physicsRestitutionChanged(double, bool);
    void physicsLinearDampingChanged(double, bool);
    void physicsAngularDampingChanged(double, bool);
    void physicsGravityScaleChanged(double, bool);
    void physicsLockRotationChanged(bool);
    void physicsPinnedChanged(bool);
    void physicsAllowSleepChanged(bool);
    void physicsMotorSpeedChanged(double, bool);
    void physicsMotorTorqueChanged(double, bool);
    void physicsLinearVelocityXChanged(double, bool);
    void physicsLinearVelocityYChanged(double, bool);
    void physicsAngularVelocityChanged(double, bool);
    void physicsGravityAngleChanged(double, bool);
    void physicsGravityStrengthChanged(double, bool);
    void windAngleChanged(double, bool);
    void windStrengthChanged(double, bool);
    void windTurbulenceChanged(double, bool);
    void physicsExplosionsChanged(std::vector<PhysicsExplosion>);
    void physicsPreviewRequestedSignal(int);
    void bakeLivePhysicsSignal();

private:
    bool m_advancedMode = false;
    bool m_fxShown = false;
    bool m_libraryTabShown = false;
    bool m_soundPanelAvailable = true;
    int m_sceneFxSelectionRefreshes = 0;
    int m_figureFxSelectionRefreshes = 0;
};
