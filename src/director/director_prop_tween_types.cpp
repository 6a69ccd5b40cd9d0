// Tween types of the scene-property rows and moves of their keys, each one undo step.
#include "director/director.h"

#include "director/undo.h"

#include <iterator>
#include <set>

void Director::setInterpolationType(int type)
{
    if (propSelectionKind == 3) {
        setLayerFxTweenType(type);
        return;
    }
    if (propSelectionKind == 6) {
        setWindTweenType(type);
        return;
    }
    if (propSelectionKind == 5) {
        setFxPropertyTweenType(type);
        return;
    }
    switch (selectedPropRow) {
    case 4: {
        const int frame = propTweenEditAbsFrame();
        if (!sceneKeys.hasWindAt(frame) || sceneKeys.hasFxAt(frame))
            setSceneFxTweenType(type);
        else
            setWindTweenType(type);
        break;
    }
    case 3:
        setBackgroundTweenType(type);
        break;
    case 1:
        setCameraTweenType(type);
        break;
    default:
        // A property key selected on a row without tween types has nothing to set; the content
        // span takes the type otherwise.
        if (propSelectionKind != 2)
            setTweenType(type);
        break;
    }
}

void Director::setSceneFxTweenType(int type)
{
    const int frame = propTweenEditAbsFrame();
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    if (!sceneKeys.hasFxAt(frame)) {
        // A key made here holds the filters the frame showed, so they do not vanish from this
        // frame on. Emitters keyed on other frames stay with their own keys.
        std::set<int> ownEmitters;
        auto earlier = sceneKeys.fxKeys.upper_bound(frame);
        if (earlier != sceneKeys.fxKeys.begin())
            for (const SceneFx& fx : std::prev(earlier)->second)
                if (isSceneFxEmitterType(fx.type))
                    ownEmitters.insert(fx.particleEmitterId);
        std::vector<SceneFx> stack;
        for (SceneFx fx : getDisplayPropKeyframe(frame).sceneFx) {
            if (isSceneFxEmitterType(fx.type)) {
                if (!ownEmitters.count(fx.particleEmitterId))
                    continue;
                fx.inRange = true;
            }
            stack.push_back(fx);
        }
        sceneKeys.fxKeys[frame] = std::move(stack);
    }
    for (SceneFx& fx : sceneKeys.fxAt(frame))
        if (fx.type != SceneFxInvert && !isSceneFxEmitterType(fx.type))
            fx.tweenType = type;
    recordPropFrameUndo(frame, before);
    invalidateFinalFrameCache();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::setLayerFxTweenType(int)
{
    // Placeholder until layer effect keys take their tween type from the timeline selection.
}

void Director::setFxPropertyTweenType(int)
{
    // Placeholder until effect-clip property keys can be selected on the timeline.
}

void Director::movePropKeyframe(int row, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    const PropKeyframeFrameSnapshot fromBefore = sceneKeys.snapshotAt(from);
    const PropKeyframeFrameSnapshot toBefore = sceneKeys.snapshotAt(to);
    switch (row) {
    case 4: {
        const bool fx = sceneKeys.hasFxAt(from);
        const bool wind = sceneKeys.hasWindAt(from);
        if (!fx && !wind)
            return;
        if (fx) {
            sceneKeys.copyFxTo(from, to);
            sceneKeys.eraseFxAt(from);
        }
        if (wind) {
            sceneKeys.copyWindTo(from, to);
            sceneKeys.eraseWindAt(from);
        }
        break;
    }
    case 1:
        if (!sceneKeys.hasCameraAt(from))
            return;
        sceneKeys.copyCameraTo(from, to);
        sceneKeys.eraseCameraAt(from);
        invalidateCameraPreviewOnions();
        break;
    case 3:
        if (!sceneKeys.hasBackgroundAt(from))
            return;
        sceneKeys.copyBackgroundTo(from, to);
        sceneKeys.eraseBackgroundAt(from);
        break;
    default:
        return;
    }
    Undo::instance().addMoveSoundOrCameraUndo(fromBefore, toBefore, sceneKeys.snapshotAt(from),
                                              sceneKeys.snapshotAt(to), from, to);
    invalidateFinalFrameCache();
    setSceneDirty();
    updateViews(false);
    updateProperties();
}
