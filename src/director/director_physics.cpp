// The live physics and live dynamics commands: switching, baking and the debug readout.
#include "director/director.h"
#include "director/live_physics.h"
#include "director/physics_frame_bake.h"

// Switches live physics and live dynamics, bakes the physics preview into the layers and writes
// the debug readout. Each engine has its own flag: livePhysicsEnabled changes through
// setLivePhysicsEnabled, which can refuse, while liveDynamicsActive is written directly. A bake
// runs in a fixed order: snapshot, bake, undo entry, cache and dirty marks, then physics off. The
// readout only reads the state that the commands and the two engines leave behind.
void Director::tickLiveDynamics(bool)
{
    // An export's frames are rendered at their own times; a live tick would move the scene.
    if (exportRunning)
        return;
    // The flag is up only while the tick body runs. Work added here must not return early, or the
    // flag stays raised after the tick.
    insideLiveDynamicsTick = true;
    ++liveDynamics.tickCount;
    insideLiveDynamicsTick = false;
}

// Generating frames is in director_physics_preview.cpp and director_physics_generation.cpp.
void Director::toggleLivePhysics(bool)
{
    // The argument is ignored and the present state is inverted. Switching on can be refused, so
    // livePhysicsEnabled may still be false afterwards.
    setLivePhysicsEnabled(!livePhysicsEnabled);
}

void Director::toggleLiveDynamics(bool)
{
    liveDynamicsActive = !liveDynamicsActive;
}

void Director::setLiveDynamicsEnabled(bool on)
{
    // Switching off is left to the session stop, and nothing below runs for it.
    if (!on) {
        stopLiveDynamicsSession();
        return;
    }
    // Raised before the timer rule and the button sync, so that both run with the new state in
    // place.
    liveDynamicsActive = true;
    applyLiveDynamicsTimerRule();
    if (viewer) {
        viewer->syncViewerDrawingSessionButtons();
        viewer->repaintCanvas();
    }
}

// Bakes the live preview into the layers as one undo step, then switches live physics off with
// the baked keys kept.
void Director::bakeLivePhysicsToFrames(bool)
{
    if (!livePhysicsEnabled)
        return;
    // Taken before the bake writes to the layers, because it becomes the state that undo returns
    // to.
    const PhysicsPreviewSnapshot before = takePhysicsPreviewSnapshot(*this);
    // A failed bake leaves live physics on, with no undo entry and no dirty mark.
    if (!bakeLivePhysicsIntoExistingTimeline(*this))
        return;
    recordPhysicsBakeUndo(before);
    runtimePhysics.markDirty(true);
    invalidateFinalFrameCache();
    setSceneDirty();
    // Comes last because it drops the preview cache and refreshes the views, which should then
    // show the baked keys.
    setLivePhysicsEnabled(false);
}

// A display switch only: it repaints but does not mark the scene as changed.
void Director::setShowLivePhysicsDebug(bool on)
{
    showLivePhysicsDebug = on;
    if (viewer)
        viewer->repaintCanvas();
}

QString Director::formatLivePhysicsDebugText(int viewerAbs) const
{
    // Switches are printed as 1 or 0.
    auto flag = [](bool b) { return b ? 1 : 0; };
    QStringList lines;
    lines << QStringLiteral("viewer abs=%1").arg(viewerAbs);
    lines << QStringLiteral("timelineAbsForUi=%1").arg(timelineAbsForUi());
    lines << QStringLiteral("livePhysicsEnabled=%1 runtimeSessionEnabled=%2")
                 .arg(flag(livePhysicsEnabled))
                 .arg(flag(runtimePhysics.enabled));
    int start = 0;
    int end = -1;
    const bool valid = resolvePhysicsSimulationWindow(start, end);
    lines << QStringLiteral("simWindow: entireScene=%1 startUi=%2 endUi=%3 abs=[%4,%5] valid=%6")
                 .arg(flag(physicsEntireScene))
                 .arg(physicsStartFrameUi)
                 .arg(physicsEndFrameUi)
                 .arg(start)
                 .arg(end)
                 .arg(flag(valid));
    lines << QStringLiteral("viewerInsideSimWindow=%1")
                 .arg(flag(valid && start <= viewerAbs && viewerAbs <= end));
    if (livePhysicsEnabled) {
        lines << QStringLiteral("isLivePhysicsActiveAtFrame(viewerAbs)=%1")
                     .arg(flag(isLivePhysicsActiveAtFrame(*this, viewerAbs)));
        lines << QStringLiteral("runtimeWindow [%1,%2]")
                     .arg(runtimePhysics.windowStart)
                     .arg(runtimePhysics.windowEnd);
    }
    // With no valid active layer the layer lookups are skipped: both counts stay 0 and the source
    // reads as the runtime fallback.
    const bool layerShown =
        !layers.empty() && activeLayer >= 0 && activeLayer < static_cast<int>(layers.size());
    int enabledFigures = 0;
    int dynamicBodies = 0;
    if (layerShown) {
        // The figures are counted on the keyframe that holds this frame, not on the frame itself.
        // With base 10 and offset 3, key 10 is inspected; a negative base prints -1 for both
        // values.
        const auto [base, offset] = getBaseFrameAndOffset(viewerAbs, activeLayer, true);
        lines << QStringLiteral("activeLayer=%1 keyframeBase=%2 tweenOffset=%3")
                     .arg(activeLayer)
                     .arg(base < 0 ? -1 : base)
                     .arg(base < 0 ? -1 : offset);
        const auto& frames = layers[std::size_t(activeLayer)].frames;
        if (const auto key = frames.find(base); base >= 0 && key != frames.end()) {
            for (const Figure& figure : key->second.figures) {
                if (!figure.physicsEnabled)
                    continue;
                // Of three figures, two with physics on and body types 1 and 0, the readout gives
                // 2 enabled and 1 dynamic.
                ++enabledFigures;
                if (figure.physicsBodyType == 1)
                    ++dynamicBodies;
            }
        }
    }
    lines << QStringLiteral("on keyframe: physicsEnabledFigures=%1 dynamicBodies=%2 (overlay "
                            "needs >0 dynamic)")
                 .arg(enabledFigures)
                 .arg(dynamicBodies);
    bool cached = false;
    // The preview range includes both ends, and a layer's list is indexed from the preview key.
    // With key 20, end 29 and frame 25 the index is 5, so the layer needs at least 6 cached frames
    // to count as cached.
    if (layerShown && physicsPreview.valid && physicsPreview.key <= viewerAbs &&
        viewerAbs <= physicsPreview.end) {
        const auto found = physicsPreview.frames.find(activeLayer);
        cached = found != physicsPreview.frames.end() &&
                 viewerAbs - physicsPreview.key < static_cast<int>(found->second.size());
    }
    lines << QStringLiteral("live source: %1")
                 .arg(cached ? QStringLiteral("cached timeline")
                             : QStringLiteral("runtime fallback"));
    // What the two engines hold and what they cost.
    lines << QStringLiteral("runtime bodies=%1 steps=%2 lastFrame=%3")
                 .arg(runtimePhysics.bodies.size())
                 .arg(runtimePhysics.stepCounter)
                 .arg(runtimePhysics.lastFrame);
    lines << QStringLiteral("cache layers=%1 lastBuildMs=%2")
                 .arg(physicsPreview.frames.size())
                 .arg(physicsPreview.lastBuildMs);
    lines << QStringLiteral("m_isFinalImage path uses getFinalFrame (overlay mutates figure "
                            "copies).");
    return lines.join(QLatin1Char('\n'));
}
