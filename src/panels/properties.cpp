// The panel's half of the contract with the Director: every edit signal reaches its setter.
#include "panels/properties.h"

#include "director/core/director.h"

// Wires the property panel to the Director once, so that editing a control ends in a call on the
// Director. Signals whose arguments already fit are tied straight to a member function; the rest
// pass through a small lambda that adds a dragging flag, the current selection or the active
// layer. Two connections near the end of the effects group run the other way and refresh the panel
// when the Director's selected effect changes. Qt does not merge repeated connections, so a second
// call with the same Director would make each edit arrive twice.
void Properties::connectEditSignals(Director* director)
{
    // The lambdas below copy this pointer, since they run long after the function has returned;
    // capturing a local by reference would leave them with a dangling one. Passing d as the
    // receiver or context as well makes Qt drop those connections when the Director is destroyed.
    Director* d = director;
    // The colour signals carry no dragging flag; a popup drag sets m_popupDragging while it
    // raises them, so that the setter shows every step and makes the drag one undo step.
    const auto popupStep = [this, d](auto setter) {
        // The flag is read through this when the signal fires, not when the connection is made, so
        // one connection serves both cases: with m_popupDragging true the setter gets (value,
        // true), otherwise (value, false). The flag must therefore be set before the signal is
        // raised and cleared only after it. A setter handed to popupStep has to accept the value
        // followed by a bool, or the connection does not compile.
        return [this, d, setter](const auto& value) { (d->*setter)(value, m_popupDragging); };
    };

    // The generic value parameter lets the same helper carry a colour here and a gradient or brush
    // settings further down. The setter is deduced from its address, so giving such a setter an
    // overload makes the address ambiguous and stops this from compiling.
    connect(this, &Properties::colorChanged, d, popupStep(&Director::setColor));
    connect(this, &Properties::figureColorGradientChangedSignal, d,
            popupStep(&Director::setTextGradient));
    connect(this, &Properties::fillColorChanged, d, popupStep(&Director::setFillColor));
    // Tied directly, unlike the fill colour above: the setter receives just what the signal
    // carries, and m_popupDragging has no part in it.
    connect(this, &Properties::fillGradientChangedSignal, d, &Director::setFigureFillGradient);
    connect(this, &Properties::fillPaintChangedSignal, d, &Director::setFigureFillPaint);
    // In these direct connections Qt checks the argument types at compile time. A setter may take
    // fewer arguments than its signal sends, in which case the trailing ones are dropped, but it
    // may not need more, and its default arguments do not fill the gap. A new parameter on a
    // setter therefore needs a matching one on the signal or a lambda in between.
    connect(this, &Properties::taperMiddleChangedSignal, d, &Director::setSegmentTaperMiddle);
    connect(this, &Properties::taperStartChangedSignal, d, &Director::setSegmentTaperStart);
    connect(this, &Properties::taperEndChangedSignal, d, &Director::setSegmentTaperEnd);
    connect(this, &Properties::staticChangedSignal, d, &Director::setSegmentStatic);
    connect(this, &Properties::clipToParentChangedSignal, d, &Director::setSegmentClipToParent);
    connect(this, &Properties::clipTargetChangedSignal, d, &Director::setSegmentClipTarget);
    connect(this, &Properties::clipsChildrenChangedSignal, d, &Director::setSegmentClipsChildren);
    connect(this, &Properties::clipMaskOnlyChangedSignal, d, &Director::setSegmentClipMaskOnly);
    connect(this, &Properties::clipMaskModeChangedSignal, d, &Director::setSegmentClipMaskMode);
    connect(this, &Properties::drawOverChangedSignal, d, &Director::setSegmentDrawOver);
    connect(this, &Properties::ignoreFillOnlyChangedSignal, d, &Director::setSegmentIgnoreFillOnly);
    connect(this, &Properties::anchorChangedSignal, d, &Director::setSegmentAnchor);
    connect(this, &Properties::fixedAngleChangedSignal, d, &Director::setSegmentFixedAngle);
    connect(this, &Properties::smartChangedSignal, d, &Director::setSegmentSmart);
    connect(this, &Properties::stretchChangedSignal, d, &Director::setSegmentStretch);
    connect(this, &Properties::dontRotateChildrenChangedSignal, d,
            &Director::setSegmentDontRotateChildren);
    connect(this, &Properties::blendFramesChangedSignal, d, &Director::setBlendGroupFrames);
    connect(this, &Properties::clipIndexChanged, d, &Director::setClipIndexFromSlider);
    // The signal says only on or off, so the segment is looked up at the moment of the edit. Index
    // 0 is a valid segment and passes the test; with a negative index such as -1 the toggle is
    // dropped.
    connect(this, &Properties::lookTargetChangedSignal, d, [d](bool on) {
        if (d->selectedSegment >= 0)
            d->setClipLookTarget(d->selectedSegment, on);
    });
    connect(this, &Properties::lookOffsetChangedSignal, d, [d](double x, double y, bool dragging) {
        // Both tests must come before the calls below: front() on an empty selection is undefined,
        // and a negative segment index names no segment. With several figures selected, only the
        // first one gets the offset.
        if (d->selectedFigures.empty() || d->selectedSegment < 0)
            return;
        const QPointF offset(x, y);
        // Steps of a drag go to the preview call, and only an edit with dragging false reaches the
        // setter that works at the playhead. For example, (10, 0) and (20, 5) sent while dragging,
        // then (20, 5) sent with the flag off, make two previews and one set. A control that never
        // sent the closing signal would leave the offset as a preview.
        if (dragging)
            d->previewLookOffset(d->activeLayer, d->selectedFigures.front(), d->selectedSegment,
                                 offset);
        else
            d->setLookOffsetAtPlayhead(d->activeLayer, d->selectedFigures.front(),
                                       d->selectedSegment, offset);
    });
    connect(this, &Properties::segmentBendyChangedSignal, d, &Director::setSegmentBendy);
    connect(this, &Properties::rubberChangedSignal, d, &Director::setSegmentRubber);
    connect(this, &Properties::rubberBendChangedSignal, d, &Director::setSegmentRubberBend);
    connect(this, &Properties::dynamicsChangedSignal, d, &Director::setSegmentDynamics);
    connect(this, &Properties::dynamicsWeightChangedSignal, d, &Director::setSegmentDynamicsWeight);
    connect(this, &Properties::dynamicsTensionChangedSignal, d,
            &Director::setSegmentDynamicsTension);
    connect(this, &Properties::dynamicsDampingChangedSignal, d,
            &Director::setSegmentDynamicsDamping);
    connect(this, &Properties::flippedHChangedSignal, d, &Director::setFlippedHImage);
    connect(this, &Properties::flippedVChangedSignal, d, &Director::setFlippedVImage);
    connect(this, &Properties::capStyleChangedSignal, d, &Director::setCapStyle);
    // Brush settings are not a colour, but they take the same route, so this setter also learns
    // from m_popupDragging whether the edit is a step of a drag.
    connect(this, &Properties::figureBrushSettingsChangedSignal, d,
            popupStep(&Director::setFigureBrushSettings));
    connect(this, &Properties::drawingStrokeColorChangedSignal, d,
            popupStep(&Director::setDrawingStrokeColor));
    connect(this, &Properties::drawingStrokeThicknessChangedSignal, d,
            &Director::setDrawingStrokeThickness);
    connect(this, &Properties::drawingStrokeBrushSettingsChangedSignal, d,
            &Director::setDrawingStrokeBrushSettings);
    connect(this, &Properties::drawingStrokeFilledChangedSignal, d,
            &Director::setDrawingStrokeFilled);
    connect(this, &Properties::drawingStrokeClosedChangedSignal, d,
            &Director::setDrawingStrokeClosed);
    connect(this, &Properties::drawingStrokeJoinStyleChangedSignal, d,
            &Director::setDrawingStrokeJoinStyle);
    connect(this, &Properties::drawingStrokeFillGradientChangedSignal, d,
            &Director::setDrawingStrokeFillGradient);
    connect(this, &Properties::drawingStrokeFillPaintChangedSignal, d,
            &Director::setDrawingStrokeFillPaint);
    connect(this, &Properties::scaleChanged, d, &Director::setScale);
    connect(this, &Properties::thicknessChanged, d, &Director::changeThickness);
    connect(this, &Properties::opacityChangedSignal, d, &Director::changeOpacity);
    connect(this, &Properties::imageHandlesChangedSignal, d, &Director::changeImageHandles);
    connect(this, &Properties::toggleFill, d, &Director::toggleFill);
    connect(this, &Properties::toggleUseSegmentColor, d, &Director::toggleUseSegmentColor);
    connect(this, &Properties::segmentGradientChangedSignal, d,
            popupStep(&Director::setSegmentGradient));
    connect(this, &Properties::soundChangedSignal, d, &Director::setSound);
    connect(this, &Properties::volumeChangedSignal, d, &Director::setVolume);
    connect(this, &Properties::pitchChangedSignal, d, &Director::setSoundPitch);
    connect(this, &Properties::speedChangedSignal, d, &Director::setSoundSpeed);
    connect(this, &Properties::toneChangedSignal, d, &Director::setSoundTone);
    connect(this, &Properties::delayChangedSignal, d, &Director::setSoundDelay);
    connect(this, &Properties::reverbChangedSignal, d, &Director::setSoundReverb);
    connect(this, &Properties::panChangedSignal, d, &Director::setSoundPan);
    connect(this, &Properties::soundFadesChangedSignal, d, &Director::setSoundFades);
    connect(this, &Properties::polyfillStrokeChangedSignal, d, &Director::polyfillStrokeChanged);
    // The outline width arrives as a whole number, cut toward zero.
    connect(this, &Properties::polyfillStrokeWidthChangedSignal, d,
            [d](double width, bool dragging) {
                // A width of 2.9 is passed on as 2, and one of 0.9 as 0, so a control that offers
                // fractions shows a finer value than the Director gets. The dragging flag goes
                // through unchanged.
                d->polyfillStrokeWidthChanged(static_cast<int>(width), dragging);
            });
    connect(this, &Properties::polyfillOrderChangedSignal, d, &Director::polyfillOrderChanged);
    connect(this, &Properties::polyfillColorChangedSignal, d, &Director::polyfillColorChanged);
    connect(this, &Properties::polyfillGradientChangedSignal, d,
            popupStep(&Director::polyfillGradientChanged));
    connect(this, &Properties::polyfillStrokeColorChangedSignal, d,
            popupStep(&Director::polyfillStrokeColorChanged));
    connect(this, &Properties::polyfillStrokeGradientChangedSignal, d,
            popupStep(&Director::polyfillStrokeGradientChanged));
    connect(this, &Properties::tweenFramesChangedSignal, d, &Director::tweenFramesChanged);
    connect(this, &Properties::interpolationChangedSignal, d, &Director::setTweenType);
    connect(this, &Properties::textChangedSignal, d, &Director::textChanged);
    connect(this, &Properties::fontChangedSignal, d, &Director::fontChanged);
    connect(this, &Properties::fontStyleChangedSignal, d, &Director::fontStyleChanged);
    connect(this, &Properties::strokeTextChangedSignal, d, &Director::strokeTextChanged);
    connect(this, &Properties::strokeWidthChangedSignal, d, &Director::strokeWidthChanged);
    connect(this, &Properties::textStrokeColorChangedSignal, d,
            popupStep(&Director::strokeColorChanged));
    connect(this, &Properties::textStrokeGradientChangedSignal, d,
            popupStep(&Director::strokeGradientChanged));
    connect(this, &Properties::backgroundGradientChangedSignal, d,
            [d](const GradientData& paint, bool dragging) {
                // This gradient signal brings its own dragging flag, which is forwarded here in
                // place of m_popupDragging. Wrapping it in popupStep would lose that flag, as the
                // helper hands on only the value.
                d->backgroundGradientChanged(paint, dragging);
            });
    connect(this, &Properties::useGradientChangedSignal, d, &Director::useGradientChanged);
    connect(this, &Properties::gradientColorChangedSignal, d, &Director::gradientColorChanged);
    connect(this, &Properties::gradientDirectionChangedSignal, d,
            &Director::gradientDirectionChanged);
    connect(this, &Properties::figureFxStackChanged, d, &Director::figureFxStackSet);
    connect(this, &Properties::figureFxPropertyEdit, d, &Director::applyFigureFxPropertyEdit);
    connect(this, &Properties::sceneFxStackChanged, d, &Director::sceneFxStackSet);
    connect(this, &Properties::sceneFxParticleEdit, d, &Director::applyParticleEmitterEdit);
    // Here the Director is the sender and the panel is the context, so the connection ends with
    // the panel and the captured this cannot outlive it. The index sent is ignored; the signal
    // serves only as the cue to refresh.
    connect(d, &Director::selectedEmitterChanged, this,
            [this](int) { refreshSceneFxSelection(true); });
    connect(d, &Director::selectedFigureFxChanged, this,
            [this](int) { refreshFigureFxSelection(true); });
    connect(this, &Properties::sceneFxNonTweenEntryEdit, d, [d](int index, const SceneFx& fx) {
        // In a direct call fx refers to an object owned by the sending side. The copy keeps the
        // values steady for the whole edit, even if applying it makes the panel change or rebuild
        // the entry that fx came from.
        const SceneFx copy = fx;
        d->applyNonTweenSceneFxEdit(index, copy);
    });
    connect(this, &Properties::sceneFxPropertyEdit, d, &Director::applySceneFxPropertyEdit);
    connect(this, &Properties::sceneFxEntryAdded, d, &Director::addSceneFxEntry);
    connect(this, &Properties::sceneFxEntryRemoved, d, &Director::removeSceneFxEntry);
    connect(this, &Properties::layerFxStackChanged, d, &Director::layerFxStackSet);
    connect(this, &Properties::layerFxPropertyEdit, d, &Director::applyLayerFxPropertyEdit);
    connect(this, &Properties::layerFxOpacityChanged, d, [d](double opacity, bool dragging) {
        // The signal names no layer, so the opacity goes to whichever layer is active when it
        // fires. If the active layer changes between two steps of a drag, the later step lands on
        // the new layer.
        d->layerFxOpacitySet(d->activeLayer, opacity, dragging);
    });
    connect(this, &Properties::toggleWobble, d, &Director::wobbleChanged);
    connect(this, &Properties::wobbleAmplitudeChangedSignal, d, &Director::wobbleAmplitudeChanged);
    connect(this, &Properties::toggleWobbleBoil, d, &Director::wobbleBoilChanged);
    connect(this, &Properties::wobbleBoilHoldFramesChangedSignal, d,
            &Director::wobbleBoilHoldFramesChanged);
    // Many of the signals from here on share their name with the Director function they reach. The
    // class qualifier tells the two apart, and renaming either side without updating its line is a
    // compile error rather than an edit that silently goes nowhere.
    connect(this, &Properties::physicsEnabledChanged, d, &Director::physicsEnabledChanged);
    connect(this, &Properties::physicsRagdollAmountChanged, d,
            &Director::physicsRagdollAmountChanged);
    connect(this, &Properties::physicsBodyTypeChanged, d, &Director::physicsBodyTypeChanged);
    connect(this, &Properties::physicsDensityChanged, d, &Director::physicsDensityChanged);
    connect(this, &Properties::physicsColliderPaddingChanged, d,
            &Director::physicsColliderPaddingChanged);
    connect(this, &Properties::physicsFrictionChanged, d, &Director::physicsFrictionChanged);
    connect(this, &Properties::physicsRestitutionChanged, d, &Director::physicsRestitutionChanged);
    connect(this, &Properties::physicsLinearDampingChanged, d,
            &Director::physicsLinearDampingChanged);
    connect(this, &Properties::physicsAngularDampingChanged, d,
            &Director::physicsAngularDampingChanged);
    connect(this, &Properties::physicsGravityScaleChanged, d,
            &Director::physicsGravityScaleChanged);
    connect(this, &Properties::physicsLockRotationChanged, d,
            &Director::physicsLockRotationChanged);
    connect(this, &Properties::physicsPinnedChanged, d, &Director::physicsPinnedChanged);
    connect(this, &Properties::physicsAllowSleepChanged, d, &Director::physicsAllowSleepChanged);
    connect(this, &Properties::physicsMotorSpeedChanged, d, &Director::physicsMotorSpeedChanged);
    connect(this, &Properties::physicsMotorTorqueChanged, d, &Director::physicsMotorTorqueChanged);
    connect(this, &Properties::physicsLinearVelocityXChanged, d,
            &Director::physicsLinearVelocityXChanged);
    connect(this, &Properties::physicsLinearVelocityYChanged, d,
            &Director::physicsLinearVelocityYChanged);
    connect(this, &Properties::physicsAngularVelocityChanged, d,
            &Director::physicsAngularVelocityChanged);
    connect(this, &Properties::physicsGravityAngleChanged, d,
            &Director::physicsGravityAngleChanged);
    connect(this, &Properties::physicsGravityStrengthChanged, d,
            &Director::physicsGravityStrengthChanged);
    connect(this, &Properties::windAngleChanged, d, &Director::windAngleChanged);
    connect(this, &Properties::windStrengthChanged, d, &Director::windStrengthChanged);
    connect(this, &Properties::windTurbulenceChanged, d, &Director::windTurbulenceChanged);
    connect(this, &Properties::physicsExplosionsChanged, d, &Director::physicsExplosionsChanged);
    connect(this, &Properties::physicsPreviewRequestedSignal, d,
            &Director::previewPhysicsFramesFromPanel);
    // The lambda takes nothing from the signal and supplies a fixed false, which a plain member
    // pointer could not do.
    connect(this, &Properties::bakeLivePhysicsSignal, d,
            [d] { d->bakeLivePhysicsToFrames(false); });
}
