// Content layers: adding, deleting, duplicating, moving, hiding and switching them, the three
// "Switch to Layer" commands, copying a layer's key and moving figures to another layer.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"
#include "director/physics/live_physics.h"

#include "director/core/commands.h"
#include "director/timeline/layer_stack.h"
#include "director/timeline/layer_switches.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure_fx_clip_stamping.h"
#include "seams/user_messages.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

const char* const kLayerCommandIds[3] = {"layer0", "layer1", "layer2"};

bool contentLayerValid(const Director& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.layers.size());
}

QString layerIconPath(int number, bool visible)
{
    return visible ? QStringLiteral(":/Resources/layer%1.png").arg(number)
                   : QStringLiteral(":/Resources/layer%1disabled.png").arg(number);
}

void clearCanvasSelection(Director& d)
{
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedPolyfill = -1;
    d.selectedSegment = -1;
}

// What every change of the layer stack ends with.
void finishLayerStackChange(Director& d, bool otherLayer)
{
    forgetLivePhysicsForLayerStack(d);
    settleAfterLayerStackChange(d, otherLayer);
    d.updateLayerActions();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (d.advancedTimeline)
        d.advancedTimeline->refresh();
    d.updateViews(false);
}

// Whether a figure at the frame has the id: in any layer's key there, or in what the target layer
// shows there, which a key made for the move copies.
bool figureIdHeldAtFrame(const Director& d, int target, int frame, int id)
{
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
        const Layer& layer = d.layers[i];
        const auto at = layer.frames.find(frame);
        const Frame* held = nullptr;
        if (at != layer.frames.end())
            held = &at->second;
        else if (static_cast<int>(i) == target)
            held = layer.getActiveFrame(frame);
        if (held && held->findFigure(id))
            return true;
    }
    return false;
}

// The figures that one key gives up, in the order they leave it.
struct MovedFigures
{
    int frame = 0;
    std::vector<Figure> figures;
};

// The id each moved figure takes on the target layer: its own while no figure holds it at any
// frame it moves at, else one fresh id from the id counter, so that a figure keeps one id on
// every key it moves to and still tweens between them.
std::map<int, int> idsOnTargetLayer(const Director& d, int target,
                                    const std::vector<MovedFigures>& moved)
{
    std::map<int, bool> taken;
    for (const MovedFigures& key : moved)
        for (const Figure& figure : key.figures)
            taken[figure.id] =
                taken[figure.id] || figureIdHeldAtFrame(d, target, key.frame, figure.id);
    std::map<int, int> ids;
    for (const auto& [id, clashes] : taken) {
        if (clashes) {
            ids[id] = d.utilities->getNextFigureId();
        } else {
            d.utilities->setUsedFigureId(id);
            ids[id] = id;
        }
    }
    return ids;
}

// A layer's effect clips as they were before an edit, to be recorded with it.
struct LayerClipsBefore
{
    int layer = -1;
    std::vector<FxClip> clips;
    int nextId = 1;
};

bool layerHoldsFigureId(const Layer& layer, int id)
{
    return std::any_of(layer.frames.begin(), layer.frames.end(),
                       [id](const auto& key) { return key.second.findFigure(id) != nullptr; });
}

// A figure's effects live in its layer's clips, so figures that change layer take copies of
// theirs (under the ids they have there), and the layer they left lets go of the clips of any
// of them that none of its keys holds any more. A figure that already has effects on the
// target layer keeps those.
void carryFigureFxClips(Director& d, int sourceIndex, int targetIndex,
                        const std::map<int, int>& ids, std::vector<LayerClipsBefore>& changed)
{
    Layer& source = d.layers[static_cast<std::size_t>(sourceIndex)];
    Layer& target = d.layers[static_cast<std::size_t>(targetIndex)];
    const LayerClipsBefore sourceBefore{sourceIndex, source.fxClips, source.nextFxClipId};
    const LayerClipsBefore targetBefore{targetIndex, target.fxClips, target.nextFxClipId};
    for (const auto& [oldId, newId] : ids) {
        if (hasFigureFxClips(target.fxClips, newId))
            continue;
        for (const FxClip& clip : sourceBefore.clips) {
            if (clip.scope != FxClipScope::Figure || clip.figure != oldId)
                continue;
            FxClip copy = clip;
            copy.figure = newId;
            copy.layer = targetIndex;
            copy.id = takeFxClipId(target.fxClips, target.nextFxClipId);
            target.fxClips.push_back(std::move(copy));
        }
    }
    for (const auto& [oldId, newId] : ids)
        if (!layerHoldsFigureId(source, oldId))
            std::erase_if(source.fxClips, [id = oldId](const FxClip& clip) {
                return clip.scope == FxClipScope::Figure && clip.figure == id;
            });
    for (const LayerClipsBefore* before : {&sourceBefore, &targetBefore}) {
        const Layer& now = d.layers[static_cast<std::size_t>(before->layer)];
        if (now.fxClips != before->clips || now.nextFxClipId != before->nextId)
            changed.push_back(*before);
    }
}

} // namespace

int layerIndexAfterInsert(int index, int at)
{
    return index >= at ? index + 1 : index;
}

int layerIndexAfterErase(int index, int at)
{
    if (index == at)
        return -1;
    return index > at ? index - 1 : index;
}

int layerIndexAfterMove(int index, int from, int to)
{
    if (index == from)
        return to;
    if (from < to && from < index && index <= to)
        return index - 1;
    if (from > to && to <= index && index < from)
        return index + 1;
    return index;
}

int activeLayerAfterErase(const Director& d, int active)
{
    const int count = static_cast<int>(d.layers.size());
    if (count == 0)
        return 0;
    active = std::min(active < 0 ? 0 : active, count - 1);
    // Edits never land on a layer nobody sees.
    const auto drawn = [&d](int i) { return d.layers[static_cast<std::size_t>(i)].visible; };
    if (drawn(active))
        return active;
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (drawn(i) && (best < 0 || std::abs(i - active) < std::abs(best - active)))
            best = i;
    return best < 0 ? active : best;
}

int activeLayerAfterDuplicate(const Director& d, int at, int active)
{
    // The copy of a hidden layer is hidden too: the active layer stays the one that is drawn.
    if (contentLayerValid(d, at) && d.layers[static_cast<std::size_t>(at)].visible)
        return at;
    return layerIndexAfterInsert(active, at);
}

// Selected frames are keys of the layer they were picked on, and an edit must land on the frame
// the canvas shows.
void settleOnOtherLayer(Director& d)
{
    d.syncKeyframeFromPlayhead();
    if (contentLayerValid(d, d.activeLayer) &&
        !d.layers[static_cast<std::size_t>(d.activeLayer)].frames.empty())
        d.selectedFrames = {d.currentFrame};
    else
        d.selectedFrames.clear();
}

void settleAfterLayerStackChange(Director& d, bool otherLayer)
{
    clearCanvasSelection(d);
    // A layer-effect key, a clip-change diamond or an effect-clip key of a layer names that layer
    // by its index, which now may be another layer's or none: Delete would reach past the stack.
    const int kind = d.propSelectionKind;
    if (kind == 3 || kind == 4 || (kind == 5 && d.propSelection[Director::SelRow] >= 0))
        d.clearTimelineSelection();
    if (otherLayer)
        settleOnOtherLayer(d);
    else
        d.syncKeyframeFromPlayhead();
}

void syncLayerSwitchStates(const Director& d)
{
    // A clip edit and the Character workspace put their own layers on the stage and take the
    // switches away; a refresh there must not give them back.
    const bool stageOwnsLayers = d.editingClip || d.characterWorkspaceActive;
    for (int i = 0; i < 3; ++i) {
        QAction* action = registeredCommand(kLayerCommandIds[i]);
        if (!action)
            continue;
        const bool exists = i < static_cast<int>(d.layers.size());
        action->setEnabled(exists && !stageOwnsLayers);
        action->setVisible(exists && !stageOwnsLayers);
        action->setChecked(exists && i == d.activeLayer);
    }
}

QColor Director::layerPaletteColor(int index)
{
    static const std::array<QColor, 8> palette{
        QColor(53, 208, 239), QColor(253, 115, 164), QColor(250, 168, 101), QColor(180, 131, 221),
        QColor(180, 224, 88), QColor(253, 226, 87),  QColor(126, 141, 253), QColor(253, 118, 118)};
    return palette[static_cast<std::size_t>(((index % 8) + 8) % 8)];
}

void Director::addContentLayer()
{
    const int before = static_cast<int>(layers.size());
    Layer layer;
    Frame origin;
    origin.tweenType = defaultEndFrameTweenType();
    layer.frames[0] = origin;
    layer.visible = true;
    layer.name = tr("Layer %1").arg(before + 1);
    layer.color = layerPaletteColor(before);
    layers.push_back(layer);
    const int count = before + 1;
    // Its switch is shown and enabled with the others below, where the stage allows it.
    if (count <= 3) {
        if (QAction* action = registeredCommand(kLayerCommandIds[count - 1]))
            action->setIcon(QIcon(layerIconPath(count, true)));
    }
    setSceneDirty();
    activeLayer = count - 1;
    settleOnOtherLayer(*this);
    syncLayerSwitchStates(*this);
    if (viewer)
        viewer->invalidateOnions();
    if (advancedTimeline)
        advancedTimeline->refresh();
    updateViews(false);
}

void Director::deleteContentLayer(int index)
{
    // The layer may be the one a press held on the canvas is editing, with its record open on it:
    // a layer taken away or added under the press waits for the release.
    if (canvasPressInProgress())
        return;
    if (!contentLayerValid(*this, index) || layers.size() <= 1)
        return;
    // As with hiding: the last layer that is drawn stays, or nothing could be seen or drawn on.
    const auto drawn = [this](int i) { return layers[static_cast<std::size_t>(i)].visible; };
    bool otherDrawn = false;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        otherDrawn = otherDrawn || (i != index && drawn(i));
    if (!otherDrawn) {
        installedUserMessages().showMessage(tr("At least one layer needs to be visible."));
        return;
    }
    Undo::instance().addDeleteLayerUndo(layers[static_cast<std::size_t>(index)], index,
                                        activeLayer);
    layers.erase(layers.begin() + index);
    if (advancedTimeline)
        advancedTimeline->layerRemoved(index);
    const int active = activeLayerAfterErase(*this, activeLayer);
    const bool otherLayer = active != layerIndexAfterErase(activeLayer, index);
    activeLayer = active;
    finishLayerStackChange(*this, otherLayer);
}

void Director::duplicateContentLayer(int index)
{
    // As Delete Layer: it waits for a press held on the canvas to be released.
    if (canvasPressInProgress())
        return;
    if (!contentLayerValid(*this, index))
        return;
    Layer copy(layers[static_cast<std::size_t>(index)]);
    copy.name = copy.name + QStringLiteral(" copy");
    layers.insert(layers.begin() + index + 1, copy);
    if (advancedTimeline)
        advancedTimeline->layerInserted(index + 1);
    Undo::instance().addDuplicateLayerUndo(copy, index + 1, activeLayer);
    const int active = activeLayerAfterDuplicate(*this, index + 1, activeLayer);
    // A copy of the active layer holds its keys, so the keys picked stay picked on the copy.
    const bool otherLayer =
        active != layerIndexAfterInsert(activeLayer, index + 1) && index != activeLayer;
    activeLayer = active;
    finishLayerStackChange(*this, otherLayer);
}

void Director::moveContentLayer(int from, int to)
{
    if (!contentLayerValid(*this, from) || !contentLayerValid(*this, to) || from == to)
        return;
    Undo::instance().addMoveLayerUndo(from, to, activeLayer);
    Layer moved(layers[static_cast<std::size_t>(from)]);
    layers.erase(layers.begin() + from);
    layers.insert(layers.begin() + to, moved);
    if (advancedTimeline)
        advancedTimeline->layerMoved(from, to);
    // The active layer goes with the stack: the same layer stays active.
    activeLayer = layerIndexAfterMove(activeLayer, from, to);
    finishLayerStackChange(*this, false);
}

void Director::updateLayerActions()
{
    syncLayerSwitchStates(*this);
    for (int i = 0; i < 3 && i < static_cast<int>(layers.size()); ++i) {
        if (QAction* action = registeredCommand(kLayerCommandIds[i]))
            action->setIcon(
                QIcon(layerIconPath(i + 1, layers[static_cast<std::size_t>(i)].visible)));
    }
}

void Director::toggleLayer(int index)
{
    if (!contentLayerValid(*this, index))
        return;
    Layer& layer = layers[static_cast<std::size_t>(index)];
    if (layer.visible) {
        int otherVisible = -1;
        for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
            if (i != index && layers[static_cast<std::size_t>(i)].visible) {
                otherVisible = i;
                break;
            }
        }
        if (otherVisible < 0) {
            installedUserMessages().showMessage(tr("At least one layer needs to be visible."));
            return;
        }
        layer.visible = false;
        if (index == activeLayer) {
            clearCanvasSelection(*this);
            switchLayer(otherVisible);
        }
    } else {
        layer.visible = true;
    }
    updateLayerActions();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

bool Director::switchLayer(int index)
{
    // The switch commands' checks stay on the active layer, also when nothing changes here.
    if (index == activeLayer) {
        syncLayerSwitchStates(*this);
        return true;
    }
    if (!contentLayerValid(*this, index)) {
        syncLayerSwitchStates(*this);
        return false;
    }
    if (!layers[static_cast<std::size_t>(index)].visible) {
        syncLayerSwitchStates(*this);
        installedUserMessages().showMessage(
            tr("This layer is hidden. \nPress and hold to show the layer."));
        return false;
    }
    clearCanvasSelection(*this);
    // A picked clip-change diamond belongs to the layer left behind: Delete would remove it there
    // while the person works on the new layer.
    if (propSelectionKind == 4)
        clearTimelineSelection();
    activeLayer = index;
    syncLayerSwitchStates(*this);
    settleOnOtherLayer(*this);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    // The panel and the tween controls showed the other layer's selection and key.
    updateProperties();
    return true;
}

bool Director::getLayerVisible(int index) const
{
    return contentLayerValid(*this, index) && layers[static_cast<std::size_t>(index)].visible;
}

int Director::getFigureCount(int frame, int layer) const
{
    if (!contentLayerValid(*this, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(frame);
    return it == frames.end() ? 0 : static_cast<int>(it->second.figures.size());
}

int Director::getFrameCountBetween(int a, int b) const
{
    if (layers.empty())
        return 0;
    const int layer = std::clamp(activeLayer, 0, static_cast<int>(layers.size()) - 1);
    int count = getTweenFrames(a, layer);
    for (const auto& entry : layers[static_cast<std::size_t>(layer)].frames) {
        if (entry.first > a && entry.first < b)
            count += 1 + getTweenFrames(entry.first, layer);
    }
    return count;
}

void Director::copyLayer(bool)
{
    if (!contentLayerValid(*this, activeLayer))
        return;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(currentFrame);
    if (it == frames.end())
        return;
    Clipboard& clipboard = Clipboard::instance();
    clipboard.clearClipboard();
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    for (const Figure& figure : it->second.figures) {
        clipboard.addFigure(figure);
        clipboard.addFigureFxClipsOf(layer.fxClips, figure.id);
    }
    clipboard.contentKind = Clipboard::Figures;
    // A later paste then takes the program's own copy, not an older system one.
    if (QClipboard* system = QGuiApplication::clipboard())
        system->clear();
}

void Director::moveSelectionToLayer(int target)
{
    if (selectedFigures.empty() || !contentLayerValid(*this, target) ||
        !contentLayerValid(*this, activeLayer) || target == activeLayer)
        return;
    // The figures leave one layer and arrive on another: both must take edits.
    if (refuseLockedLayerEdit(*this, activeLayer) || refuseLockedLayerEdit(*this, target))
        return;
    const std::vector<int> figureIds = selectedFigures;
    auto& source = layers[static_cast<std::size_t>(activeLayer)].frames;
    const LayerMapSnapshot targetBefore = captureLayerMapSnapshot(target);
    std::vector<int> handled;
    std::vector<Frame> before;
    std::vector<Frame> after;
    std::vector<MovedFigures> moved;
    // Latest first: a key made on the target layer copies what that layer showed there before
    // any figure arrived at an earlier key.
    std::vector<int> order = selectedFrames;
    std::sort(order.begin(), order.end(), std::greater<int>());
    for (int k : order) {
        auto it = source.find(k);
        if (it == source.end() || std::find(handled.begin(), handled.end(), k) != handled.end())
            continue;
        Frame& frame = it->second;
        MovedFigures leaving{k, {}};
        const Frame keyBefore = frame;
        for (int id : figureIds) {
            if (!frame.findFigure(id))
                continue;
            for (int connected : utilities->getAllConnectedIds(frame, id)) {
                for (auto f = frame.figures.begin(); f != frame.figures.end(); ++f) {
                    if (f->id == connected) {
                        leaving.figures.push_back(*f);
                        frame.figures.erase(f);
                        break;
                    }
                }
            }
        }
        // A key without the selected figures stays as it is, unrecorded.
        if (leaving.figures.empty())
            continue;
        before.push_back(keyBefore);
        after.push_back(frame);
        handled.push_back(k);
        moved.push_back(std::move(leaving));
    }
    // The ids are chosen once the figures have left, so that only what stays can clash.
    const std::map<int, int> ids = idsOnTargetLayer(*this, target, moved);
    Layer& targetLayer = layers[static_cast<std::size_t>(target)];
    for (MovedFigures& key : moved) {
        if (targetLayer.frames.count(key.frame) == 0) {
            // A key there keeps showing what the layer showed at k, plus the moved figures.
            const Frame* shown = targetLayer.getActiveFrame(key.frame);
            targetLayer.frames[key.frame] = shown ? Frame(*shown) : Frame();
        }
        Frame& destination = targetLayer.frames[key.frame];
        // A figure hanging on one that moved with it follows its host's new id.
        std::vector<int> movedHere;
        for (const Figure& figure : key.figures)
            movedHere.push_back(figure.id);
        for (Figure& figure : key.figures) {
            if (figure.attachedFigure >= 0 && std::find(movedHere.begin(), movedHere.end(),
                                                        figure.attachedFigure) != movedHere.end())
                figure.attachedFigure = ids.at(figure.attachedFigure);
            figure.id = ids.at(figure.id);
            destination.figures.push_back(std::move(figure));
        }
        ensureLayerOriginKeyframe(target);
        updateThumbnail(key.frame);
    }
    std::vector<LayerClipsBefore> clipsChanged;
    if (!handled.empty())
        carryFigureFxClips(*this, activeLayer, target, ids, clipsChanged);
    if (!handled.empty()) {
        // Both layers change back together, with the effect clips that went along: undoing one
        // without the other would leave the figures on both layers or on neither.
        Undo& undo = Undo::instance();
        commitLayerMapReplaceUndo(target, targetBefore);
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::First));
        for (LayerClipsBefore& before : clipsChanged) {
            const Layer& now = layers[static_cast<std::size_t>(before.layer)];
            undo.addChangedLayerFxStacksUndo(before.layer, now.layerFxKeyframes,
                                             now.layerFxKeyframes, std::move(before.clips),
                                             before.nextId, now.fxClips, now.nextFxClipId);
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Middle));
        }
        undo.addChangedFramesUndo(handled, std::move(before), std::move(after), activeLayer, -1,
                                  QPointF(), QPointF());
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
    }
    selectedFigures.clear();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    if (!handled.empty())
        setSceneDirty();
}

void Director::moveToLayer1(bool)
{
    moveSelectionToLayer(0);
}

void Director::moveToLayer2(bool)
{
    moveSelectionToLayer(1);
}

void Director::moveToLayer3(bool)
{
    moveSelectionToLayer(2);
}
