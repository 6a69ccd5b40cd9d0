// Which emitter and which figure effect entry are selected, the frame at which emitter edits
// apply, and the emitter writes that the canvas handles and the emitter panels make.
#include "director/director.h"
#include "director/fx_stack_edits.h"
#include "director/undo.h"
#include "fx/scene_fx_clip_stack.h"

#include <algorithm>
#include <functional>

namespace {

bool isEmitterEntry(const SceneFx& fx)
{
    return isSceneFxEmitterType(fx.type);
}

bool holdsEmitter(const std::vector<SceneFx>& stack, int emitterId)
{
    // The id is compared on emitter entries only, so an effect of another type carrying the same
    // number does not match.
    return std::any_of(stack.begin(), stack.end(), [&](const SceneFx& fx) {
        return isEmitterEntry(fx) && fx.particleEmitterId == emitterId;
    });
}

} // namespace

// Calls visit for the frames an effect edit applies to, taking the first source that yields any:
// the selected cell of the effects row, then the selected frames, then the playhead.
void forEachSceneFxEditFrame(const Director& d, const std::function<void(int)>& visit)
{
    constexpr int kEffectsRow = 4;
    if (d.propSelectionKind == 2 && d.propSelection[Director::SelRow] == kEffectsRow &&
        d.propSelection[Director::SelFrame] >= 0) {
        visit(d.propSelection[Director::SelFrame]);
        return;
    }
    if (!d.selectedFrames.empty()) {
        // On a tween frame each selected entry maps to the playhead, so three selected entries
        // give three visits to the same frame. A visitor must therefore cope with repeats.
        for (const int entry : d.selectedFrames)
            visit(d.onTweenFrame ? d.playhead : d.getFinalFrameNumber(entry, d.activeLayer));
        return;
    }
    visit(d.playhead);
}

int Director::emitterEditFrame() const
{
    // While the timeline is scrubbed, or rests on an in-between frame of a tween span, the keys
    // are read and set at the frame it shows; otherwise at the playhead.
    return scrubbing || inBetweenFrameSelected() ? displayFrame : playhead;
}

void Director::setSelectedEmitter(int id)
{
    if (id == selectedEmitterId)
        return;
    // The member is set before the signal goes out, so a listener that sets the same id again ends
    // at the check above instead of looping.
    selectedEmitterId = id;
    if (id >= 0 && properties)
        properties->showFxFrameOnly();
    emit selectedEmitterChanged(id);
    updateViews(false);
}

void Director::setSelectedFigureFx(int index)
{
    // The figure is remembered along with the index, so entry 2 on figure 7 counts as a new
    // selection after entry 2 on figure 5. Any negative index clears both to -1.
    const int figure = index >= 0 && !selectedFigures.empty() ? selectedFigures.front() : -1;
    const int entry = index >= 0 ? index : -1;
    if (entry == selectedFigureFxIndex && figure == selectedFigureFxFigureId)
        return;
    selectedFigureFxIndex = entry;
    selectedFigureFxFigureId = figure;
    emit selectedFigureFxChanged(entry);
    updateViews(false);
}

std::vector<int> Director::emittersOwnedByFxKeyframe(int frame) const
{
    std::vector<int> ids;
    // Only a key exactly at this frame counts; findFxKeyframeOwningParticle is the one that
    // searches back to earlier keys.
    const auto key = sceneKeys.fxKeys.find(frame);
    if (key == sceneKeys.fxKeys.end())
        return ids;
    for (const SceneFx& fx : key->second)
        if (isEmitterEntry(fx))
            ids.push_back(fx.particleEmitterId);
    return ids;
}

int Director::findFxKeyframeOwningParticle(int emitterId, int frame) const
{
    const auto& keys = sceneKeys.fxKeys;
    // upper_bound gives the first key after the frame, hence the step back before reading. With
    // keys at 1, 10 and 20 and frame 15, it tests 10, then 1. Keys without the emitter are passed
    // over, so the result need not be the nearest key.
    for (auto it = keys.upper_bound(frame); it != keys.begin();) {
        --it;
        if (holdsEmitter(it->second, emitterId))
            return it->first;
    }
    return -1;
}

// Overwrites the emitter inside the key that already owns it at or before the playhead. It adds
// neither a key nor an entry, so an emitter without an owner is left alone.
void Director::previewParticleEmitterEdit(const SceneFx& emitter)
{
    if (editingClip || characterWorkspaceActive)
        return;
    const int owner = findFxKeyframeOwningParticle(emitter.particleEmitterId, playhead);
    if (owner < 0 || !sceneKeys.hasFxAt(owner))
        return;
    for (SceneFx& fx : sceneKeys.fxAt(owner)) {
        if (isEmitterEntry(fx) && fx.particleEmitterId == emitter.particleEmitterId) {
            fx = emitter;
            break;
        }
    }
    invalidateFinalFrameCache();
    updateViews(false);
}

// For each edit frame, copies the owning key's stack, replaces or appends the emitter, and stores
// the stack at the target frame. The snapshots of all frames are gathered and handed over together
// at the end.
void Director::applyParticleEmitterEdit(const SceneFx& emitter)
{
    if (editingClip || characterWorkspaceActive || !isEmitterEntry(emitter))
        return;
    invalidateFinalFrameCache();
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    forEachSceneFxEditFrame(*this, [&](int f) {
        const int owner = findFxKeyframeOwningParticle(emitter.particleEmitterId, f);
        // The target can differ from the owner, so the stack is read from one frame and written to
        // another.
        const int target = getSceneFxEditFrame(owner >= 0 ? owner : f);
        std::vector<SceneFx> stack;
        if (owner >= 0) {
            stack = sceneKeys.fxKeys.at(owner);
        } else if (!hasSceneFilterClips(sceneKeys.sceneFxClips)) {
            // With no owner and no filter clips, the stack starts from the effects displayed at
            // this frame, so the key written keeps them beside the new emitter. Other emitters are
            // not copied into it.
            for (const SceneFx& fx : getDisplayPropKeyframe(f).sceneFx)
                if (!isEmitterEntry(fx))
                    stack.push_back(fx);
        }
        auto same = std::find_if(stack.begin(), stack.end(), [&](const SceneFx& fx) {
            return isEmitterEntry(fx) && fx.particleEmitterId == emitter.particleEmitterId;
        });
        if (same != stack.end())
            *same = emitter;
        else
            stack.push_back(emitter);
        // Must be taken before the assignment below, or the before and after states would be the
        // same.
        PropKeyframeFrameSnapshot stateBefore = sceneKeys.snapshotAt(target);
        sceneKeys.fxAt(target) = std::move(stack);
        noteSceneKeyWrite(frames, before, after, target, std::move(stateBefore),
                          sceneKeys.snapshotAt(target));
    });
    finishSceneFxPropEdit(std::move(frames), std::move(before), std::move(after));
    updateProperties();
}

// Edits one energy entry of the first selected figure, in a key stored exactly at currentFrame.
// Live calls change the frame and hold back the undo record; the closing call with live false
// records it.
void Director::applySegmentAuraCanvasEdit(int fxIndex, const FigureFx& fx, bool live)
{
    if (selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    const auto key = layer.frames.find(currentFrame);
    if (key == layer.frames.end())
        return;
    Frame& frame = key->second;
    auto figure = std::find_if(frame.figures.begin(), frame.figures.end(),
                               [&](const Figure& f) { return f.id == selectedFigures.front(); });
    if (figure == frame.figures.end())
        return;
    // Returns false for an index out of range or an entry of another type. The type and clipId are
    // kept from the stored entry, so an edit cannot change its kind or its clip link.
    auto write = [&]() -> bool {
        if (fxIndex < 0 || fxIndex >= static_cast<int>(figure->fxStack.size()) ||
            figure->fxStack[static_cast<std::size_t>(fxIndex)].type != FigureFxEnergy)
            return false;
        FigureFx copy = fx;
        copy.type = FigureFxEnergy;
        copy.clipId = figure->fxStack[static_cast<std::size_t>(fxIndex)].clipId;
        figure->fxStack[static_cast<std::size_t>(fxIndex)] = copy;
        return true;
    };
    auto record = [&](Frame before) {
        Undo::instance().addChangedFramesUndo({currentFrame}, {std::move(before)}, {frame},
                                              activeLayer, -1, QPointF(), QPointF());
    };

    if (live) {
        // Checked ahead of the copy below, so a refused live edit leaves no saved frame behind for
        // a later commit to record.
        if (fxIndex < 0 || fxIndex >= static_cast<int>(figure->fxStack.size()) ||
            figure->fxStack[static_cast<std::size_t>(fxIndex)].type != FigureFxEnergy)
            return;
        // Only the first live call saves the frame. After 30 live calls, undo still returns to the
        // state before the first.
        if (!auraCanvasEditBefore)
            auraCanvasEditBefore = frame;
        write();
        invalidateFinalFrameCache();
        setSceneDirty();
        updateViews(true);
        return;
    }
    // The live calls have already changed the frame, so this branch records without writing fx;
    // the last live call must carry the final values.
    if (auraCanvasEditBefore) {
        Frame before = std::move(*auraCanvasEditBefore);
        // Moving out of the optional leaves it engaged. Without the reset, the next gesture would
        // keep the moved-from frame as its starting state.
        auraCanvasEditBefore.reset();
        record(std::move(before));
    } else {
        Frame before = frame;
        if (!write())
            return;
        record(std::move(before));
        invalidateFinalFrameCache();
        setSceneDirty();
    }
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
}
