// The frame clipboard: keys of the active layer or figures of the current key are copied into the
// program's own clipboard and pasted back over keys, after a span or with the later keys moved out
// of the way; an image on the system clipboard pastes as an image. Add Blank Frames and the
// tweened-frame commands write their keys through the same two paste operations.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/timeline/key_spans.h"
#include "director/undo/key_shift_undo.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure_fx_clip_stamping.h"
#include "seams/user_messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <set>

namespace {

// Paste After Frame and Paste Insert place copied keys; copied figures go in with Paste, and a
// person pressing the one with figures copied would otherwise see nothing happen.
void tellFiguresAreNotFrames(const Clipboard& clipboard)
{
    if (clipboard.contentKind == Clipboard::Figures && !clipboard.figures.empty())
        installedUserMessages().showMessage(
            Director::tr("The clipboard holds figures, not frames: use Paste to add them."));
}

Layer* clipboardActiveLayer(Director& d)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    return &d.layers[static_cast<std::size_t>(d.activeLayer)];
}

// Where each pasted key goes: the copied spacing from dest on when every key has its frame,
// else one frame after another.
std::vector<int> pasteTargets(const std::vector<Frame>& frames, const std::vector<int>& keys,
                              int dest)
{
    const int d = std::max(dest, 0);
    std::vector<int> targets;
    targets.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        targets.push_back(keys.size() == frames.size() ? keys[i] - keys[0] + d
                                                       : d + static_cast<int>(i));
    return targets;
}

// `commitUndo` answers whether it recorded a step: a paste that left every key as it was (a key
// pasted onto itself) changes nothing to save.
void finishKeyPaste(Director& d, const std::vector<int>& targets,
                    const std::function<bool()>& commitUndo)
{
    d.ensureLayerOriginKeyframe(d.activeLayer);
    d.selectedFrames = targets;
    d.currentFrame = targets.back();
    const bool changed = commitUndo();
    d.invalidateFinalFrameCache();
    d.invalidateSoundTrackCache();
    if (d.frameViewer)
        d.frameViewer->updateSize();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.setPlayheadAt(targets.front(), true, false);
    // The playhead lands on the first pasted key; the keys pasted stay the selection, so that the
    // next Delete, Copy or drag takes the whole block just pasted.
    if (targets.size() >= 2) {
        d.selectedFrames = targets;
        if (d.frameViewer)
            d.frameViewer->repaintStrip();
        if (d.advancedTimeline)
            d.advancedTimeline->refresh();
    }
    d.updateViews(false);
    if (changed)
        d.setSceneDirty();
    d.lastClicked = 1;
}

// A layer-effect record of the layer's effect clips, its effect keys unchanged.
void recordFxClipChange(Director& d, const std::vector<FxClip>& clipsBefore, int nextIdBefore)
{
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    Undo::instance().addChangedLayerFxStacksUndo(d.activeLayer, layer.layerFxKeyframes,
                                                 layer.layerFxKeyframes, clipsBefore, nextIdBefore,
                                                 layer.fxClips, layer.nextFxClipId);
}

// Content copied from a document since replaced names its pictures and clips by that document's
// ids, which here belong to others or to nothing: the copies leave them out, and the person hears
// of it, rather than a paste showing another picture or clip.
void leaveOutEarlierDocumentReferences(Figure& figure, bool& leftOut)
{
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& segment = std::as_const(figure.segments)[i];
        if (segment.imageGroupId == -1 && segment.segGroupId == -1)
            continue;
        figure.segments[i].imageGroupId = -1;
        figure.segments[i].segGroupId = -1;
        leftOut = true;
    }
}

void tellEarlierDocumentReferencesLeftOut(bool leftOut)
{
    if (leftOut)
        installedUserMessages().showMessage(
            Director::tr("The pictures and clips of the copy belong to another project and were "
                         "left out."));
}

// A pasted clip instance that holds the clip on the stage (or one of its parents) would make the
// clip contain itself: the paste is refused whole, as placing it any other way is.
bool figureWouldCycleClips(const Director& d, const Figure& figure)
{
    return std::any_of(figure.segments.begin(), figure.segments.end(), [&](const Segment& s) {
        return s.segGroupId != -1 && d.clipPlacementWouldCycle(d.groups, s.segGroupId);
    });
}

template <typename Figures>
bool refusePasteThatCyclesClips(const Director& d, const Figures& figures)
{
    if (std::none_of(figures.begin(), figures.end(),
                     [&](const Figure& figure) { return figureWouldCycleClips(d, figure); }))
        return false;
    installedUserMessages().showMessage(
        Director::tr("A clip can't contain itself or one of its ancestors."));
    return true;
}

bool refusePasteThatCyclesClips(const Director& d, const std::vector<Frame>& frames)
{
    for (const Frame& frame : frames)
        if (refusePasteThatCyclesClips(d, frame.figures))
            return true;
    return false;
}

// A press or drag on the canvas edits the key it started on, with its undo record open there: a
// paste or cut before the release would replace or move that key under the gesture, and its record
// would close on another key. These commands wait for the release, as the frame steps do.
bool keyEditWaitsForCanvasGesture(const Director& d)
{
    return d.canvasPressInProgress();
}

void pasteFigures(Director& d)
{
    Layer* layer = clipboardActiveLayer(d);
    std::vector<Figure> figures = Clipboard::instance().figures;
    if (!layer || figures.empty())
        return;
    const bool earlierDocument = Clipboard::instance().fromEarlierDocument;
    bool leftOut = false;
    if (earlierDocument)
        for (Figure& figure : figures)
            leaveOutEarlierDocumentReferences(figure, leftOut);
    // After the other document's clip references are left out: those name none of this one's.
    if (refusePasteThatCyclesClips(d, figures))
        return;
    if (d.selectedFrames.empty())
        d.selectedFrames = {d.currentFrame};
    const std::vector<FxClip> clipsBefore = layer->fxClips;
    const int nextIdBefore = layer->nextFxClipId;
    std::vector<int> pastedParents;
    std::vector<int> changed;
    std::vector<Frame> before;
    std::vector<Frame> after;
    const std::vector<int> selection = d.selectedFrames;
    for (int f : selection) {
        // Figures go onto keys only: a selected frame that is not one is skipped.
        auto key = layer->frames.find(f);
        if (key == layer->frames.end())
            continue;
        before.push_back(key->second);
        std::vector<std::pair<int, int>> ids;
        for (const Figure& original : figures) {
            Figure copy = original;
            if (copy.attachedFigure != -1) {
                const int parent = copy.attachedFigure;
                const bool parentCopied =
                    std::any_of(figures.begin(), figures.end(),
                                [&](const Figure& other) { return other.id == parent; });
                if (parentCopied) {
                    if (std::find(pastedParents.begin(), pastedParents.end(), parent) ==
                        pastedParents.end())
                        pastedParents.push_back(parent);
                } else {
                    copy.attachedFigure = -1;
                    copy.attachedSegment = -1;
                }
            }
            const int newId = d.addFigure(copy, true, f, false, false, false, false, -1);
            ids.emplace_back(original.id, newId);
            // The effect clips of a figure of this document with the same id are not the copy's.
            if (newId >= 0 && newId != original.id && !earlierDocument)
                cloneFigureFxClips(layer->fxClips, layer->nextFxClipId, original.id, newId);
            // Where the copy's effects are not (another layer, or its own after a cut), it takes
            // those the figure had when it was copied.
            if (newId >= 0 && !hasFigureFxClips(layer->fxClips, newId))
                for (const FxClip& clip : Clipboard::instance().figureFxClips) {
                    if (clip.figure != original.id)
                        continue;
                    FxClip copy = clip;
                    copy.figure = newId;
                    copy.layer = d.activeLayer;
                    copy.id = takeFxClipId(layer->fxClips, layer->nextFxClipId);
                    layer->fxClips.push_back(std::move(copy));
                }
        }
        Frame& frame = layer->frames.at(f);
        for (int parent : pastedParents) {
            for (const auto& [oldId, newId] : ids) {
                if (oldId != parent || oldId == newId)
                    continue;
                for (std::size_t i = 0; i < frame.figures.size(); ++i) {
                    const Figure& pasted = std::as_const(frame.figures)[i];
                    const bool isNew = std::any_of(ids.begin(), ids.end(), [&](const auto& p) {
                        return p.second == pasted.id;
                    });
                    if (isNew && pasted.attachedFigure == parent)
                        frame.figures[i].attachedFigure = newId;
                }
            }
        }
        d.updateThumbnail(f);
        after.push_back(frame);
        changed.push_back(f);
    }
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    if (!changed.empty()) {
        d.setSceneDirty();
        Undo::instance().addChangedFramesUndo(changed, before, after, d.activeLayer, -1, QPointF(),
                                              QPointF());
    }
    if (layer->fxClips != clipsBefore || layer->nextFxClipId != nextIdBefore)
        recordFxClipChange(d, clipsBefore, nextIdBefore);
    // Selected frames that are no keys take no figures: with none written, nothing was left out.
    if (!changed.empty())
        tellEarlierDocumentReferencesLeftOut(leftOut);
}

// The copied keys as a paste places them: without what names another document.
std::vector<Frame> clipboardFramesForPaste(const Clipboard& clipboard, bool& leftOut)
{
    std::vector<Frame> frames = clipboard.frames;
    if (clipboard.fromEarlierDocument)
        for (Frame& frame : frames)
            for (std::size_t i = 0; i < frame.figures.size(); ++i)
                leaveOutEarlierDocumentReferences(frame.figures[i], leftOut);
    return frames;
}

} // namespace

void Director::copy(bool)
{
    Clipboard& clipboard = Clipboard::instance();
    Layer* layer = clipboardActiveLayer(*this);
    bool copied = false;
    if (lastClicked == 1 && layer) {
        copied = true;
        clipboard.clearClipboard();
        std::vector<int> frames = selectedFrames;
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        for (int f : frames) {
            auto key = layer->frames.find(f);
            if (key == layer->frames.end())
                continue;
            clipboard.addFrame(key->second);
            clipboard.addFrameAbsKey(f);
            clipboard.contentKind = Clipboard::Keyframes;
        }
    } else if ((lastClicked == 2 || lastClicked == 3) && !selectedFigures.empty() && layer) {
        copied = true;
        clipboard.clearClipboard();
        auto key = layer->frames.find(currentFrame);
        if (key != layer->frames.end()) {
            for (int id : selectedFigures) {
                if (const Figure* figure = key->second.findFigure(id)) {
                    clipboard.addFigure(*figure);
                    clipboard.addFigureFxClipsOf(layer->fxClips, id);
                    clipboard.contentKind = Clipboard::Figures;
                }
            }
        }
    }
    // A later paste then takes this copy, not an image another program put there before. A copy
    // of nothing leaves that image where it is.
    if (!copied)
        return;
    if (QClipboard* system = QGuiApplication::clipboard())
        system->clear();
}

void Director::cut(bool)
{
    if (keyEditWaitsForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    copy(false);
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Layer* layer = clipboardActiveLayer(*this);
    if (!layer || layer->frames.count(currentFrame) == 0)
        return;
    if (lastClicked == 2 || lastClicked == 3) {
        if (selectedFigures.empty() || Clipboard::instance().figures.empty())
            return;
        Frame& frame = layer->frames.at(currentFrame);
        Undo::instance().startUndoChangeFrame(frame, currentFrame, activeLayer, 1);
        for (int id : selectedFigures) {
            const int at = frame.getFigurePosition(id);
            if (at >= 0)
                frame.figures.erase(frame.figures.cbegin() + at);
            for (std::size_t i = 0; i < frame.figures.size(); ++i) {
                if (std::as_const(frame.figures)[i].attachedFigure == id && utilities)
                    utilities->clearAttachedFigure(frame.figures[i]);
            }
        }
        Undo::instance().finalizeFrameChangeUndo(frame);
        updateThumbnail(currentFrame);
        selectedFigures.clear();
        selectedSegments.clear();
        selectedSegment = -1;
        selectedPolyfill = -1;
        lastClicked = 1;
        updateProperties();
        updateViews(false);
        setSceneDirty();
        const std::vector<FxClip> clipsBefore = layer->fxClips;
        std::set<int> ids;
        for (const auto& [key, content] : layer->frames)
            for (const Figure& figure : content.figures)
                ids.insert(figure.id);
        eraseOrphanFigureFxClips(layer->fxClips, ids);
        if (layer->fxClips != clipsBefore)
            recordFxClipChange(*this, clipsBefore, layer->nextFxClipId);
        return;
    }
    if (lastClicked == 1 && !selectedFrames.empty()) {
        if (advancedTimeline)
            deleteFrameInPlace(false);
        else
            deleteSomething(false);
    }
}

void Director::paste(bool)
{
    if (keyEditWaitsForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    if (QClipboard* system = QGuiApplication::clipboard()) {
        const QMimeData* data = system->mimeData(QClipboard::Clipboard);
        if (data && data->hasImage()) {
            imageDragged(qvariant_cast<QImage>(data->imageData()), QPointF(0.0, 0.0));
            return;
        }
    }
    Clipboard& clipboard = Clipboard::instance();
    if (clipboard.contentKind == Clipboard::Figures) {
        pasteFigures(*this);
    } else if (clipboard.contentKind == Clipboard::Keyframes) {
        bool leftOut = false;
        const std::vector<Frame> frames = clipboardFramesForPaste(clipboard, leftOut);
        const std::vector<int> keys = clipboard.frameAbsKeys;
        if (pasteFramesAtTotalFrame(frames, keys, resolveFramePasteDestTotalFrame(false)))
            tellEarlierDocumentReferencesLeftOut(leftOut);
    }
}

void Director::pasteAfter(bool)
{
    if (keyEditWaitsForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    Clipboard& clipboard = Clipboard::instance();
    if (clipboard.contentKind != Clipboard::Keyframes) {
        tellFiguresAreNotFrames(clipboard);
        return;
    }
    bool leftOut = false;
    const std::vector<Frame> frames = clipboardFramesForPaste(clipboard, leftOut);
    const std::vector<int> keys = clipboard.frameAbsKeys;
    if (pasteFramesAtTotalFrame(frames, keys, resolveFramePasteDestTotalFrame(true)))
        tellEarlierDocumentReferencesLeftOut(leftOut);
}

void Director::pasteInsert(bool)
{
    if (keyEditWaitsForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    Clipboard& clipboard = Clipboard::instance();
    if (clipboard.contentKind != Clipboard::Keyframes) {
        tellFiguresAreNotFrames(clipboard);
        return;
    }
    bool leftOut = false;
    const std::vector<Frame> frames = clipboardFramesForPaste(clipboard, leftOut);
    const std::vector<int> keys = clipboard.frameAbsKeys;
    const int dest = resolveFramePasteDestTotalFrame(false);
    const int length = getTotalLayerFrameCount(activeLayer);
    const bool written = dest < length || length < 1
                             ? pasteInsertFramesAtTotalFrame(frames, keys, dest)
                             : pasteFramesAtTotalFrame(frames, keys, dest);
    if (written)
        tellEarlierDocumentReferencesLeftOut(leftOut);
}

void Director::selectAll(bool)
{
    if (refuseLockedCharacterClipEdit())
        return;
    const int firstBefore = selectedFigures.empty() ? -1 : selectedFigures.front();
    selectedFigures.clear();
    if (Layer* layer = clipboardActiveLayer(*this)) {
        auto key = layer->frames.find(currentFrame);
        if (key != layer->frames.end())
            selectedFigures = key->second.getFigureIds();
    }
    forgetFirstFigurePartsIfReplaced(*this, firstBefore);
    // Every figure is selected whole: a fill picked before is no longer what Delete acts on.
    selectedPolyfill = -1;
    selectedSegments.clear();
    selectedSegment = -1;
    lastClicked = selectedFigures.empty() ? 0 : 2;
    updateProperties();
    updateViews(false);
}

void Director::addBlankFrames(bool)
{
    if (keyEditWaitsForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    int quantity = 1;
    if (!askBlankFrameCount || !askBlankFrameCount(quantity))
        return;
    if (quantity <= 0 || playing)
        return;
    std::vector<Frame> frames(static_cast<std::size_t>(quantity));
    std::vector<int> keys;
    for (int i = 0; i < quantity; ++i) {
        frames[static_cast<std::size_t>(i)].tweenType = 0;
        keys.push_back(i);
    }
    const int dest = resolveFramePasteDestTotalFrame(false);
    const int length = getTotalLayerFrameCount(activeLayer);
    if (dest < length || length <= 0)
        pasteInsertFramesAtTotalFrame(frames, keys, dest);
    else
        pasteFramesAtTotalFrame(frames, keys, dest);
}

int frameAfterKeySpan(const Director& d, int base)
{
    const int next = d.nextContentKeyframeAbs(d.activeLayer, base);
    if (next != base)
        return next;
    int after = base + d.getTweenFrames(base, d.activeLayer) + 1;
    if (d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size())) {
        const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
        if (!frames.empty())
            after = std::max(after, frames.rbegin()->first + 1);
    }
    return after;
}

namespace {

// The drawing key a key written at `frame` tweens on from: its type is that key's, not the Hold
// of a clip-change diamond in between. -1 when none comes before.
int contentKeyBefore(const Director& d, int frame)
{
    const int key = d.prevContentKeyframeAbs(d.activeLayer, frame);
    return key == frame ? -1 : key;
}

} // namespace

int Director::resolveFramePasteDestTotalFrame(bool after) const
{
    const bool advanced = advancedTimelineMode();
    if (!after)
        return advanced ? advancedTimelineTargetFrame() : currentFrame;
    if (!advanced)
        return frameAfterKeySpan(*this, currentFrame);
    const int target = advancedTimelineTargetFrame();
    const int base = getBaseFrameAndOffset(target, activeLayer, true).first;
    if (base < 0)
        return target + 1;
    return frameAfterKeySpan(*this, base);
}

bool Director::pasteFramesAtTotalFrame(const std::vector<Frame>& frames,
                                       const std::vector<int>& keys, int dest)
{
    Layer* layer = clipboardActiveLayer(*this);
    if (frames.empty() || playing || !layer || refusePasteThatCyclesClips(*this, frames))
        return false;
    const std::vector<int> targets = pasteTargets(frames, keys, dest);
    const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
    if (!layer->frames.empty()) {
        ensureLayerOriginKeyframe(activeLayer);
        const int last = layer->frames.rbegin()->first;
        if (last < targets.front())
            setTweenFrames(last, activeLayer, targets.front() - last - 1, false, false);
    }
    int prev = contentKeyBefore(*this, std::max(dest, 0));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame copy = frames[i];
        copy.tweenType = tweenTypeForNewLayerKeyframe(activeLayer, targets[i], prev);
        layer->frames[targets[i]] = std::move(copy);
        updateThumbnail(targets[i]);
        prev = targets[i];
    }
    finishKeyPaste(*this, targets, [&] { return commitLayerMapReplaceUndo(activeLayer, before); });
    return true;
}

bool Director::pasteInsertFramesAtTotalFrame(const std::vector<Frame>& frames,
                                             const std::vector<int>& keys, int dest)
{
    Layer* layer = clipboardActiveLayer(*this);
    if (frames.empty() || playing || !layer || refusePasteThatCyclesClips(*this, frames))
        return false;
    const std::vector<int> targets = pasteTargets(frames, keys, dest);
    const int d = std::max(dest, 0);
    const int span = targets.back() - d;
    if (span < 0)
        return false;
    // The shift moves the layer's effect clips too: the record keeps them with the keys.
    const KeyShiftUndo record(*this, {activeLayer});
    ensureLayerOriginKeyframe(activeLayer);
    if (!layer->frames.empty()) {
        shiftSingleLayerFrameKeys(activeLayer, d, span + 1);
        shiftThumbnailKeys(d, span + 1);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int prev = i > 0 ? targets[i - 1] : contentKeyBefore(*this, d);
        Frame copy = frames[i];
        copy.tweenType = tweenTypeForNewLayerKeyframe(activeLayer, targets[i], prev);
        layer->frames[targets[i]] = std::move(copy);
        updateThumbnail(targets[i]);
    }
    finishKeyPaste(*this, targets, [&] {
        record.commit(*this);
        return true;
    });
    return true;
}
