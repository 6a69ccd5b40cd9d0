/*
 * Drags the start and end handles of the active character part's clip, or with shift the part's
 * content. The handles shown may be worked-out values held only in the Director's preview; the
 * first edit writes them into the document and keeps the earlier state in unwrittenDocument.
 * finishWrittenEdit then either records the whole edit as one undo step or puts that state back. A
 * press stores the starting values, each move is worked out from them or from the frame snapshot,
 * and the release compares, records and clears.
 */
#include "tools/clip_handles_tool.h"

#include "director/clips/character_handles_preview.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/stroke_model.h"
#include "model/character.h"
#include "model/group.h"
#include "model/layer.h"
#include "tools/tool_hit_radius.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

// Least distance between the two handles in clip coordinates, so 4 % of the clip's longer side.
constexpr double kHandleSeparation = 0.04;

double handleGap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QPointF clampUnit(const QPointF& p)
{
    return QPointF(std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0));
}

// Fuzzy inequality of one coordinate: relative, but absolute against zero.
bool handleValueDiffers(double a, double b)
{
    // A relative test against zero would call any noise a change: for 0 and 1e-15 the formula
    // below compares 0.001 with 0. Here they count as equal.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) > 1e-12;
    // About twelve digits must agree: 0.5 and 0.5 + 1e-13 give 0.1 against 0.5 and are equal,
    // while a difference of 1e-12 gives 1 and counts as a change.
    return std::abs(a - b) * 1e12 > std::min(std::abs(a), std::abs(b));
}

bool handlePairDiffers(const QPointF& s0, const QPointF& e0, const QPointF& s1, const QPointF& e1)
{
    return handleValueDiffers(s0.x(), s1.x()) || handleValueDiffers(s0.y(), s1.y()) ||
           handleValueDiffers(e0.x(), e1.x()) || handleValueDiffers(e0.y(), e1.y());
}

// Null without an active character or with a part index out of range. The pointer goes into the
// character's own parts, so fetch it again after a call that may rewrite them.
const CharacterPart* activeClipPart(const Director& d)
{
    const Character* character = d.activeCharacter();
    if (!character || d.activeCharacterPart < 0 ||
        d.activeCharacterPart >= static_cast<int>(character->parts.size()))
        return nullptr;
    return &character->parts[static_cast<std::size_t>(d.activeCharacterPart)];
}

// Null for an unknown id. The pointer goes into the Director's groups; callers look the clip up
// again after the worked-out handles have been written.
Group* clipById(Director& d, int clipId)
{
    const int at = d.getGroupPosition(clipId);
    return at < 0 ? nullptr : &d.groups[static_cast<std::size_t>(at)];
}

int runHandlesPresetMenu(const QStringList& entries)
{
    QMenu menu;
    for (const QString& text : entries)
        menu.addAction(text);
    QAction* chosen = menu.exec(QCursor::pos());
    // Each entry adds one action, so the action's index is the entry's index. Closing the menu
    // without a choice gives -1.
    return chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
}

} // namespace

// Only the moving handle gives way; the fixed one stays where it is. A handle that is far enough
// away comes back untouched, without clamping.
QPointF separateClipHandle(const QPointF& moving, const QPointF& fixed)
{
    const QPointF d = moving - fixed;
    const double length = std::hypot(d.x(), d.y());
    if (length >= kHandleSeparation)
        return moving;
    // Handles on the same spot have no direction between them, so the moving one goes along +v;
    // this also avoids dividing by zero.
    const QPointF direction = length < 1e-9 ? QPointF(0.0, 1.0) : d / length;
    // With fixed at (0.5, 0.5) and moving at (0.51, 0.5) the direction is (1, 0) and the result
    // (0.54, 0.5).
    QPointF result = clampUnit(fixed + direction * kHandleSeparation);
    // With both handles at (0.5, 1) the push to v = 1.04 is clamped back to 1, leaving no gap; the
    // fallback then steps inward to (0.5, 0.96).
    if (handleGap(result, fixed) < kHandleSeparation) {
        // Clamping pulled it back toward the fixed handle: step along v, away from the edge.
        const QPointF fallback =
            clampUnit(QPointF(fixed.x(), fixed.y() < 0.5 ? fixed.y() + kHandleSeparation
                                                         : fixed.y() - kHandleSeparation));
        if (handleGap(fallback, fixed) >= kHandleSeparation)
            result = fallback;
    }
    return result;
}

ClipHandlesTool::ClipHandlesTool(Director* director)
    : Tool(director), chooseMenuEntry(runHandlesPresetMenu)
{}

ClipHandlesTool::~ClipHandlesTool() = default;

double ClipHandlesTool::handleHitRadius() const
{
    return toolHitRadius(director, 12.0);
}

// Gives the handles in scene coordinates, worked-out ones taking precedence over those in the
// document. It returns false and leaves the outputs alone when there is no active clip; a true
// result also tells callers that director is set.
bool ClipHandlesTool::activeClipHandles(int& clipId, QPointF& start, QPointF& end) const
{
    if (!director || !director->characterWorkspaceActive)
        return false;
    const CharacterPart* part = activeClipPart(*director);
    const Group* clip = part ? clipById(*director, part->groupId) : nullptr;
    if (!clip)
        return false;
    clipId = clip->id;
    if (const WorkedOutPartHandles* worked =
            shownWorkedOutHandles(*director, director->activeCharacterPart)) {
        workedOutHandleWorld(*worked, start, end);
        return true;
    }
    // The clip's handle points are relative to the part, so the part's offset brings them into the
    // scene.
    start = part->offset + clip->handleLocalPoint(clip->handleStart);
    end = part->offset + clip->handleLocalPoint(clip->handleEnd);
    return true;
}

// The clip-coordinate counterpart of activeClipHandles. Worked-out values are used only if they
// belong to this clip, and the outputs keep their old values when the clip is not found.
void ClipHandlesTool::shownHandleValues(int clipId, QPointF& start, QPointF& end) const
{
    const WorkedOutPartHandles* worked =
        director ? shownWorkedOutHandles(*director, director->activeCharacterPart) : nullptr;
    if (worked && worked->clipId == clipId) {
        start = worked->handleStart;
        end = worked->handleEnd;
        return;
    }
    if (const Group* clip = director ? clipById(*director, clipId) : nullptr) {
        start = clip->handleStart;
        end = clip->handleEnd;
    }
}

QPointF ClipHandlesTool::worldToUv(int clipId, const QPointF& point, bool clamp) const
{
    const CharacterPart* part = director ? activeClipPart(*director) : nullptr;
    const Group* clip = part ? clipById(*director, clipId) : nullptr;
    if (!clip)
        return QPointF(0.5, 0.5);
    // One side length serves both axes, so the clip maps into a square centred on the part's
    // offset. With length 200, width 100 and offset (50, 50), the point (100, 50) becomes (50, 0)
    // / 200 + (0.5, 0.5) = (0.75, 0.5).
    double side = std::max(clip->length, clip->width);
    QPointF offset = part->offset;
    const WorkedOutPartHandles* worked =
        shownWorkedOutHandles(*director, director->activeCharacterPart);
    // While worked-out handles are shown, their size and offset must be used, or the pointer would
    // map to another place than the handle drawn.
    if (worked && worked->clipId == clipId) {
        side = std::max(worked->length, worked->width);
        offset = worked->partOffset;
    }
    // Written as a negation so that a NaN size takes the fallback as well as a zero one.
    if (!(side > 1e-9))
        side = 10.0;
    const QPointF uv = (point - offset) / side + QPointF(0.5, 0.5);
    return clamp ? clampUnit(uv) : uv;
}

// The dragged handle is the one pushed away, so the handle at rest never shifts under the pointer.
void ClipHandlesTool::applyUv(int clipId, QPointF start, QPointF end, bool startMoves)
{
    if (!director)
        return;
    if (startMoves)
        start = separateClipHandle(start, end);
    else
        end = separateClipHandle(end, start);
    director->setClipDefaultHandles(clipId, start, end);
}

void ClipHandlesTool::applyPreset(const QPointF& start, const QPointF& end)
{
    int clipId = -1;
    QPointF startScene;
    QPointF endScene;
    if (!activeClipHandles(clipId, startScene, endScene))
        return;
    // Worked-out handles are written with the preset, as one step.
    const bool written = writeWorkedOutHandles();
    const Group* clip = clipById(*director, clipId);
    if (!clip) {
        finishWrittenEdit(false);
        return;
    }
    // Copied out because the next call overwrites the clip's handles.
    const QPointF startBefore = clip->handleStart;
    const QPointF endBefore = clip->handleEnd;
    director->setClipDefaultHandles(clipId, start, end);
    // A preset equal to the worked-out handles changes nothing, so finishWrittenEdit takes the
    // writing back too.
    const bool changed = handlePairDiffers(startBefore, endBefore, start, end);
    if (written)
        finishWrittenEdit(changed);
    else if (changed)
        Undo::instance().addClipDefaultHandlesUndo(clipId, startBefore, endBefore, start, end);
}

// Returns true only if this call wrote the handles. While a written edit is open it does nothing,
// so the state kept from before the edit cannot be overwritten by a later one.
bool ClipHandlesTool::writeWorkedOutHandles()
{
    if (!director || unwrittenDocument)
        return false;
    Director& d = *director;
    const Character* character = d.activeCharacter();
    const CharacterHandlesPreview& preview = d.characterHandlesPreview;
    if (!d.characterWorkspaceActive || !character || preview.parts.empty() ||
        preview.characterId != character->id)
        return false;
    // Captured before the write below, since this is what undo or a cancelled edit returns to. The
    // modified flag and the stage markers are kept beside it and put back by hand.
    unwrittenDocument = captureCharacterClips(d);
    unwrittenSceneModified = d.sceneModified;
    unwrittenStageEdited = d.characterStageEdited;
    unwrittenStageSerial = d.characterStageUnpackedSerial;
    // What choosing the tool would have done at once: every part gets its handles from its art,
    // and the part comes back onto the stage from its fitted clip on the key it showed.
    writeWorkedOutCharacterHandles(d);
    return true;
}

// Does nothing unless a written edit is open, so it can be called again after the edit has been
// settled, as onMouseRelease does.
void ClipHandlesTool::finishWrittenEdit(bool changed)
{
    if (!director || !unwrittenDocument)
        return;
    Director& d = *director;
    // Moved out and reset first, so the edit already counts as closed during the calls that
    // follow.
    CharacterClipsState before = std::move(*unwrittenDocument);
    unwrittenDocument.reset();
    if (changed) {
        Undo::instance().addCharacterClipsUndo(std::move(before), captureCharacterClips(d));
        return;
    }
    // Nothing of the edit remains: neither do the handles written for it.
    restoreCharacterClips(d, before);
    d.characterStageEdited = unwrittenStageEdited;
    d.characterStageUnpackedSerial = unwrittenStageSerial;
    // The title is refreshed only if the flag really goes back to another value.
    if (d.sceneModified != unwrittenSceneModified) {
        d.sceneModified = unwrittenSceneModified;
        emit d.updateTitle();
    }
    // The document lacks the handles again, so they have to be worked out and shown anew.
    refreshCharacterHandlesPreview(d);
    d.updateViews(false);
}

// The part's art lies on every stage layer: all of them move with it.
void ClipHandlesTool::snapshotClipFrames()
{
    // Entry n of the snapshot belongs to layer n, and the frames are held as copies, so later
    // changes to the layers do not reach them.
    frameSnapshot.clear();
    if (!director)
        return;
    for (const Layer& layer : director->layers)
        frameSnapshot.emplace_back(layer.frames.begin(), layer.frames.end());
}

void ClipHandlesTool::restoreClipFrames()
{
    if (!director)
        return;
    std::vector<Layer>& layers = director->layers;
    // Layers are matched by index, up to the shorter of the two lists. Only keys in the snapshot
    // are written; a key added since stays.
    for (std::size_t at = 0; at < frameSnapshot.size() && at < layers.size(); ++at)
        for (const auto& [key, frame] : frameSnapshot[at])
            layers[at].frames[key] = frame;
}

// Writes straight into the clip with no undo record, so whoever shows a turn this way must put the
// press values back, as finishContentDrag does.
void ClipHandlesTool::setPreviewHandleUvs(const QPointF& start, const QPointF& end)
{
    if (!director || dragGroupId < 0)
        return;
    if (Group* clip = clipById(*director, dragGroupId)) {
        clip->handleStart = start;
        clip->handleEnd = end;
    }
}

void ClipHandlesTool::applyShiftContentDrag(const QPointF& point)
{
    if (!director || director->layers.empty())
        return;
    Director& d = *director;
    Character* character = d.activeCharacter();
    if (!character || d.activeCharacterPart < 0 ||
        d.activeCharacterPart >= static_cast<int>(character->parts.size()))
        return;
    // Every step starts from the content as it was at the press.
    restoreClipFrames();
    if (contentDrag == ContentDrag::Move) {
        // The offset is the whole way from the press, not from the last move. After a press at x =
        // 10 and moves to 15 and 18, the second step shifts the restored frames by 8, not by 5
        // more.
        const QPointF offset = point - pressScenePoint;
        character->parts[static_cast<std::size_t>(d.activeCharacterPart)].offset =
            pressPartOffset + offset;
        if (std::abs(offset.x()) + std::abs(offset.y()) > 1e-9)
            for (Layer& layer : d.layers)
                for (auto& [key, frame] : layer.frames)
                    d.translateFrameContent(frame, offset, true);
        d.setSceneDirty();
    } else if (contentDrag == ContentDrag::Rotate) {
        if (Group* clip = clipById(d, dragGroupId)) {
            clip->handleStart = pressStartUv;
            clip->handleEnd = pressEndUv;
        }
        const QPointF a = pressScenePoint - pressStartScene;
        const QPointF b = point - pressStartScene;
        // A pointer practically on the start handle has no direction, so that step shows the
        // content unturned.
        if (std::hypot(a.x(), a.y()) >= 1e-6 && std::hypot(b.x(), b.y()) >= 1e-6) {
            // atan2 jumps at 180 degrees: plain subtraction from 170 to -170 would give -340
            // rather than a turn of 20.
            const double angle =
                shortestAngleDelta(std::atan2(a.y(), a.x()), std::atan2(b.y(), b.x()));
            if (std::abs(angle) > 1e-12) {
                for (Layer& layer : d.layers)
                    for (auto& [key, frame] : layer.frames)
                        d.rotateFrameContentAroundPoint(frame, pressStartScene, angle);
                const double c = std::cos(angle);
                const double s = std::sin(angle);
                // The end handle turns about the start by the same angle as the art. For v = (10,
                // 0) and a quarter turn it becomes (0, 10).
                const QPointF v = pressEndScene - pressStartScene;
                const QPointF turnedEnd =
                    pressStartScene + QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
                // Left unclamped so that the handle can swing outside the clip's square instead of
                // sticking to its edge.
                setPreviewHandleUvs(pressStartUv, worldToUv(dragGroupId, turnedEnd, false));
            }
        }
    }
    d.updateViews(false);
}

void ClipHandlesTool::finishContentDrag()
{
    if (!director || director->layers.empty() || frameSnapshot.empty())
        return;
    Director& d = *director;
    if (contentDrag == ContentDrag::Rotate) {
        // The turn is only shown while dragging: everything goes back and nothing is recorded.
        restoreClipFrames();
        if (Group* clip = clipById(d, dragGroupId)) {
            clip->handleStart = pressStartUv;
            clip->handleEnd = pressEndUv;
        }
        d.updateViews(false);
        return;
    }
    // Packing comes first, so the frames and the offset recorded below are those it leaves behind.
    d.packActiveCharacterPart(false, false);
    // One record per layer whose keys moved, together one step of the history.
    struct LayerChange
    {
        int layer = 0;
        std::vector<int> keys;
        std::vector<Frame> before;
        std::vector<Frame> after;
    };
    std::vector<LayerChange> changes;
    for (std::size_t at = 0; at < frameSnapshot.size() && at < d.layers.size(); ++at) {
        LayerChange change;
        change.layer = static_cast<int>(at);
        const auto& frames = d.layers[at].frames;
        for (const auto& [key, frame] : frameSnapshot[at]) {
            // A key that has since gone from the layer is left out, which keeps keys, before and
            // after the same length.
            const auto now = frames.find(key);
            if (now == frames.end())
                continue;
            change.keys.push_back(key);
            change.before.push_back(frame);
            change.after.push_back(now->second);
        }
        if (!change.keys.empty())
            changes.push_back(std::move(change));
    }
    const CharacterPart* part = activeClipPart(d);
    const QPointF offsetNow = part ? part->offset : pressPartOffset;
    // The character-wide record covers this drag as well, so no records per layer are added.
    if (unwrittenDocument) {
        finishWrittenEdit(!changes.empty());
        return;
    }
    Undo& undo = Undo::instance();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        LayerChange& change = changes[i];
        undo.addChangedFramesUndo(std::move(change.keys), std::move(change.before),
                                  std::move(change.after), change.layer, d.activeCharacterPart,
                                  pressPartOffset, offsetNow);
        // Three layers are marked First, Middle, Last, which ties their records into one step. A
        // single record needs no mark.
        if (changes.size() > 1)
            undo.setUndoPosition(
                static_cast<int>(i == 0 ? UndoStepPosition::First
                                        : (i + 1 == changes.size() ? UndoStepPosition::Last
                                                                   : UndoStepPosition::Middle)));
    }
}

// Leaves unwrittenDocument alone, so an open written edit must be settled before this runs.
void ClipHandlesTool::clearDragState()
{
    dragHandle = DragHandle::None;
    contentDrag = ContentDrag::None;
    dragGroupId = -1;
    dragMoved = false;
    frameSnapshot.clear();
}

bool ClipHandlesTool::onMousePress(const ToolInputEvent& event)
{
    if (!director || !director->characterWorkspaceActive)
        return false;
    // A step taken since the handles were worked out (an edit of the art by a command, an undo)
    // may have changed what they are worked out from.
    const CharacterHandlesPreview& preview = director->characterHandlesPreview;
    if (!preview.parts.empty() && preview.historySerial != Undo::instance().historySerial())
        refreshCharacterHandlesPreview(*director);
    int clipId = -1;
    QPointF startScene;
    QPointF endScene;
    // Used up even without a clip: inside the character workspace a press does not go on to other
    // handling.
    if (!activeClipHandles(clipId, startScene, endScene))
        return true;
    const QPointF p = event.scenePos;
    const double r = handleHitRadius();
    const double ds = handleGap(p, startScene);
    const double de = handleGap(p, endScene);
    // Away from both handles a press can only switch to a neighbouring part. dragHandle stays
    // None, so the moves that follow do nothing.
    if (ds > r && de > r) {
        const int part = director->hitTestCharacterNeighbor(p);
        if (part >= 0)
            director->activateCharacterPart(part);
        return true;
    }
    dragGroupId = clipId;
    // At equal lengths the start handle wins.
    dragHandle = (ds <= r && !(de <= r && de < ds)) ? DragHandle::Start : DragHandle::End;
    shownHandleValues(clipId, pressStartUv, pressEndUv);
    pressScenePoint = p;
    pressStartScene = startScene;
    pressEndScene = endScene;
    // The offset must match the handles being shown; the document's own offset is used only when
    // none are worked out.
    if (const WorkedOutPartHandles* worked =
            shownWorkedOutHandles(*director, director->activeCharacterPart))
        pressPartOffset = worked->partOffset;
    else if (const CharacterPart* part = activeClipPart(*director))
        pressPartOffset = part->offset;
    dragMoved = false;
    // Shift is read only at the press and fixes the mode for the whole drag: the start handle then
    // moves the content, the end handle turns it about the start.
    if (event.modifiers.shift) {
        contentDrag = dragHandle == DragHandle::Start ? ContentDrag::Move : ContentDrag::Rotate;
        snapshotClipFrames();
    } else {
        contentDrag = ContentDrag::None;
        frameSnapshot.clear();
    }
    return true;
}

bool ClipHandlesTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director || dragHandle == DragHandle::None || dragGroupId < 0)
        return true;
    // The first move writes the worked-out handles the press was on; the drag goes on from them
    // as the document now holds them.
    if (!dragMoved && writeWorkedOutHandles()) {
        if (const Group* written = clipById(*director, dragGroupId)) {
            pressStartUv = written->handleStart;
            pressEndUv = written->handleEnd;
        }
        int clipId = -1;
        QPointF startScene;
        QPointF endScene;
        if (activeClipHandles(clipId, startScene, endScene)) {
            pressStartScene = startScene;
            pressEndScene = endScene;
        }
        if (const CharacterPart* part = activeClipPart(*director))
            pressPartOffset = part->offset;
        // Writing has put the part back onto the stage, so the snapshot from the press is out of
        // date; restoring it would bring back the earlier art.
        if (contentDrag != ContentDrag::None)
            snapshotClipFrames();
    }
    dragMoved = true;
    if (contentDrag != ContentDrag::None) {
        applyShiftContentDrag(event.scenePos);
        return true;
    }
    const Group* clip = clipById(*director, dragGroupId);
    if (!clip)
        return true;
    // Clamped, unlike the turned end handle, so a dragged handle stays within the clip's square.
    const QPointF value = worldToUv(dragGroupId, event.scenePos, true);
    if (dragHandle == DragHandle::Start)
        applyUv(dragGroupId, value, clip->handleEnd, true);
    else
        applyUv(dragGroupId, clip->handleStart, value, false);
    return true;
}

bool ClipHandlesTool::onMouseRelease(const ToolInputEvent&)
{
    if (director && dragHandle != DragHandle::None && dragGroupId >= 0 && dragMoved) {
        if (contentDrag == ContentDrag::None) {
            const Group* clip = clipById(*director, dragGroupId);
            // Compared with the values from the press, so a handle dragged away and back adds no
            // undo step.
            const bool changed = clip && handlePairDiffers(pressStartUv, pressEndUv,
                                                           clip->handleStart, clip->handleEnd);
            if (unwrittenDocument)
                finishWrittenEdit(changed);
            else if (changed)
                Undo::instance().addClipDefaultHandlesUndo(dragGroupId, pressStartUv, pressEndUv,
                                                           clip->handleStart, clip->handleEnd);
        } else {
            finishContentDrag();
        }
    }
    // A turn only previewed, or a drag that ended where it began, leaves nothing written.
    finishWrittenEdit(false);
    // Comes last because the steps above still need the clip id, the content mode and the
    // snapshot.
    clearDragState();
    return true;
}

bool ClipHandlesTool::onContextMenu(const ToolInputEvent&)
{
    if (!director || !director->characterWorkspaceActive)
        return false;
    int clipId = -1;
    QPointF startScene;
    QPointF endScene;
    if (!activeClipHandles(clipId, startScene, endScene))
        return true;
    QPointF start;
    QPointF end;
    shownHandleValues(clipId, start, end);
    // The order must match the case numbers below, as the chooser returns only an index.
    const QStringList entries{QCoreApplication::translate("ClipHandlesTool", "Vertical"),
                              QCoreApplication::translate("ClipHandlesTool", "Horizontal"),
                              QCoreApplication::translate("ClipHandlesTool", "Flip")};
    // An empty chooser counts as no choice, and -1 falls to the default case and changes nothing.
    const int chosen = chooseMenuEntry ? chooseMenuEntry(entries) : -1;
    switch (chosen) {
    case 0:
        applyPreset(QPointF(0.5, 0.0), QPointF(0.5, 1.0));
        break;
    case 1:
        applyPreset(QPointF(0.0, 0.5), QPointF(1.0, 0.5));
        break;
    case 2:
        // Swaps the handles as shown, which were read before applyPreset could write anything.
        applyPreset(end, start);
        break;
    default:
        break;
    }
    return true;
}

void ClipHandlesTool::onActivate()
{
    if (!director || !director->characterWorkspaceActive)
        return;
    Director& d = *director;
    // The parts' handles are worked out from their art and shown; the document takes them with
    // the first edit made with the tool.
    refreshCharacterHandlesPreview(d);
    // A drag left from before must not go on with the newly worked-out handles.
    clearDragState();
    d.updateViews(false);
}

void ClipHandlesTool::abandonDrag()
{
    if (dragHandle != DragHandle::None)
        onMouseRelease(ToolInputEvent{});
}

void ClipHandlesTool::onDeactivate()
{
    // Leaving the tool in the middle of a drag ends it as a release would: a turn shown only
    // while dragging must not stay behind, and a moved handle or part keeps its undo step.
    onMouseRelease(ToolInputEvent{});
    if (director)
        clearCharacterHandlesPreview(*director);
}
