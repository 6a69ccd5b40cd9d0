// The temporary root of a figure and the root commands around it.
#include "director/core/director.h"

#include "director/edit/reroot_diamonds.h"
#include "director/undo/undo.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/following_diamonds.h"
#include "seams/user_messages.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The figure of the current key when exactly one figure is selected; null otherwise.
const Figure* rootCommandFigure(const Director& d)
{
    if (d.selectedFigures.size() != 1)
        return nullptr;
    const Frame* frame = d.currentKeyframeFrame();
    return frame ? frame->findFigure(d.selectedFigures.front()) : nullptr;
}

// Polyfill draw-order entries hang at the root but are no bones: the root commands count bones.
int rootCommandBoneCount(const Figure& figure)
{
    return static_cast<int>(std::count_if(figure.segments.begin(), figure.segments.end(),
                                          [](const Segment& s) { return !s.polyfillMarker; }));
}

// Parent -1 marks a root. An unknown id or a segment with a parent gives false, and polyfill
// markers at the root are skipped, so a lone root bone with two markers beside it still counts as
// the sole root.
bool segmentIsSoleRoot(const Figure& figure, int segmentId)
{
    const int pos = figure.getSegmentPosition(segmentId);
    if (pos < 0 || figure.segments[static_cast<std::size_t>(pos)].parent != -1)
        return false;
    for (const Segment& s : figure.segments)
        if (s.id != segmentId && !s.polyfillMarker && s.parent == -1)
            return false;
    return true;
}

// A snapshot of the ids before a rebuild. Compared with the figure that comes out of reparent, it
// shows which entry the rebuild added, so it has to be taken first. Polyfill markers are included,
// or an old marker could pass for a new bone.
std::set<int> tempRootSegmentIds(const Figure& figure)
{
    std::set<int> ids;
    for (const Segment& s : figure.segments)
        ids.insert(s.id);
    return ids;
}

// The first segment of `figure` whose id is not in `before`; -1 none.
int firstNewSegmentId(const Figure& figure, const std::set<int>& before)
{
    for (const Segment& s : figure.segments)
        if (!before.count(s.id))
            return s.id;
    return -1;
}

// Where each bone of `before` lives after the re-root at `segmentId`: the bones on the way from
// that segment up to the old root each move one entry up, the old root's bone to the new entry
// `newBone`. A lone bent bone is only turned round and keeps its entry.
std::map<int, int> rerootedBoneEntries(const Figure& before, int segmentId, int newBone)
{
    std::map<int, int> entries;
    const int at = before.getSegmentPosition(segmentId);
    // An empty map tells the caller that there is nothing to repoint.
    if (at < 0 || newBone == -1)
        return entries;
    // The path runs from the segment up to the old root. With 5 under 3 under the root 1, it
    // becomes 5, 3, 1.
    std::vector<int> chain{segmentId};
    for (int parent = before.segments[static_cast<std::size_t>(at)].parent; parent >= 0;) {
        const int position = before.getSegmentPosition(parent);
        // A parent that is missing from the list, or already on the path, ends the walk, so a loop
        // of parents cannot keep it going forever.
        if (position < 0 || std::find(chain.begin(), chain.end(), parent) != chain.end())
            break;
        chain.push_back(parent);
        parent = before.segments[static_cast<std::size_t>(position)].parent;
    }
    // For the path 5, 3, 1 and a new entry 9 this stores 5 to 3 and 3 to 1, and the line after the
    // loop stores 1 to 9. Bones off the path get no entry, which means their id stays.
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
        entries[chain[k]] = chain[k + 1];
    entries[chain.back()] = newBone;
    return entries;
}

// True for a segment that is not a marker, has type 0 or 1, and holds no drawing strokes, image
// group or segment group. activeBehaviorSegmentId uses it to pick a lone segment without a
// selection.
bool segmentIsPlainVector(const Segment& s)
{
    return !s.polyfillMarker && s.drawingStrokes.empty() && s.imageGroupId == -1 &&
           s.segGroupId == -1 && (s.type == 0 || s.type == 1);
}

} // namespace

// Rebuilds the figure in the current key around its tempRootSegment and keeps what restoreTempRoot
// needs to turn it back: the id of the entry the rebuild added and the flags from before. False
// means that the figure was not rebuilt.
bool Director::applyTempRoot(int figureId)
{
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return false;
    // A figure attached to another one cannot keep a root of its own, so the setting is dropped
    // here and not just ignored.
    if (figure->attachedFigure != -1) {
        figure->tempRootSegment = -1;
        return false;
    }
    const int g = figure->tempRootSegment;
    // The stored id may name a segment this key does not have. The check must precede
    // getSegment(g) below.
    if (g == -1 || figure->getSegmentPosition(g) < 0)
        return false;

    // The flags are saved by segment id before the rebuild, because the loop further down clears
    // some of them.
    std::map<int, SegmentRootFlags> saved;
    for (const Segment& s : std::as_const(figure->segments))
        saved[s.id] = SegmentRootFlags{s.anchor, s.isStatic, s.smart};
    // Collects the segments above g up to the old root, without g itself. It reads the parents of
    // the old figure, so it must run before reparent. The set also stops the walk if the parents
    // form a loop.
    std::set<int> ancestors;
    for (int id = figure->getSegment(g).parent; id != -1 && !ancestors.count(id);) {
        ancestors.insert(id);
        const int pos = figure->getSegmentPosition(id);
        id = pos < 0 ? -1 : figure->segments[static_cast<std::size_t>(pos)].parent;
    }
    const std::set<int> before = tempRootSegmentIds(*figure);
    Figure result = Utilities::instance().reparent(*figure, g, true);
    const int link = firstNewSegmentId(result, before);
    for (std::size_t i = 0; i < result.segments.size(); ++i) {
        Segment& s = result.segments[i];
        // Only the added entry and the former ancestors of g lose their flags. With g = 5 under 3
        // under 1 and an added entry 9, these are 9, 3 and 1; the other segments keep theirs.
        if (s.id == link || ancestors.count(s.id)) {
            s.anchor = false;
            s.setStatic(false);
            s.smart = false;
        }
    }
    // Both maps are keyed by figure id, so several figures can be rebuilt at the same time and
    // restored one by one.
    tempRootLinkSegments[figureId] = link;
    tempRootSavedFlags[figureId] = saved;
    *frame->findFigureMutable(figureId) = result;
    // The render items are built from the figure in the frame, so the result has to be stored
    // first.
    buildRenderItems(*frame, activeLayer, figureId, false);
    return true;
}

// The way back from applyTempRoot: it reparents at the entry added there, gives the entry this
// creates the old id g, then puts the saved flags back. Without a recorded link it does nothing,
// so calling it for a figure that was not rebuilt changes nothing.
void Director::restoreTempRoot(int figureId)
{
    auto linkIt = tempRootLinkSegments.find(figureId);
    if (linkIt == tempRootLinkSegments.end() || linkIt->second == -1)
        return;
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return;
    const int link = linkIt->second;
    // The created entry takes this id, so tempRootSegment must still hold the segment that
    // applyTempRoot used.
    const int g = figure->tempRootSegment;
    const std::set<int> before = tempRootSegmentIds(*figure);
    Figure result = Utilities::instance().reparent(*figure, link, true);
    const int created = firstNewSegmentId(result, before);
    // The second rebuild adds an entry with a number of its own. If that entry is 10 and g is 5,
    // segment ids, parents, polyfill lists and attached figures must all change from 10 to 5
    // together, or some would refer to a segment that no longer exists.
    if (created != -1) {
        for (std::size_t i = 0; i < result.segments.size(); ++i) {
            Segment& s = result.segments[i];
            if (s.id == created)
                s.id = g;
            if (s.parent == created)
                s.parent = g;
        }
        for (std::size_t i = 0; i < result.polyfills.size(); ++i) {
            QList<int>& ids = result.polyfills[i].segmentIds;
            std::replace(ids.begin(), ids.end(), created, g);
        }
        for (std::size_t i = 0; i < frame->figures.size(); ++i) {
            // Reading goes through the const list, and only a figure that really hangs from the
            // created entry is reached for writing. The list is a CowVector, where write access
            // may cost a copy.
            const Figure& other = std::as_const(frame->figures)[i];
            if (other.id != figureId && other.attachedFigure == figureId &&
                other.attachedSegment == created)
                frame->figures[i].attachedSegment = g;
        }
    }
    // This must follow the renaming: the flags are looked up by the original ids, and g would not
    // be found while its entry still had the created number.
    auto flags = tempRootSavedFlags.find(figureId);
    if (flags != tempRootSavedFlags.end()) {
        for (std::size_t i = 0; i < result.segments.size(); ++i) {
            Segment& s = result.segments[i];
            auto saved = flags->second.find(s.id);
            if (saved == flags->second.end())
                continue;
            s.anchor = saved->second.anchor;
            s.setStatic(saved->second.isStatic);
            s.smart = saved->second.smart;
        }
        tempRootSavedFlags.erase(flags);
    }
    *frame->findFigureMutable(figureId) = result;
    // With the link gone, a second call returns at the top.
    tempRootLinkSegments.erase(figureId);
    buildRenderItems(*frame, activeLayer, figureId, false);
}

// An explicit selection wins over the segment found by activeBehaviorSegmentId. Either one must
// exist in the figure of the current key; otherwise the result is -1. Id 0 is a valid segment.
int Director::selectedSegmentForRootCommands() const
{
    const Figure* figure = rootCommandFigure(*this);
    if (!figure)
        return -1;
    const int candidate = selectedSegment >= 0 ? selectedSegment : activeBehaviorSegmentId();
    return candidate >= 0 && figure->getSegmentPosition(candidate) >= 0 ? candidate : -1;
}

// The order of preference is the edit target of the active stroke, the active ink segment, the
// selected segment, and last the only segment of a single selected figure if it is a plain vector.
// The id is not checked against the current key; selectedSegmentForRootCommands does that.
int Director::activeBehaviorSegmentId() const
{
    if (activeDrawingStrokeIndex >= 0) {
        if (drawingStrokeEditTarget.isValid())
            return drawingStrokeEditTarget.segmentId;
        if (activeInkSegmentId >= 0)
            return activeInkSegmentId;
    }
    if (selectedSegment >= 0)
        return selectedSegment;
    const Figure* figure = rootCommandFigure(*this);
    if (figure && figure->segments.size() == 1 && segmentIsPlainVector(figure->segments[0]))
        return figure->segments[0].id;
    return -1;
}

bool Director::canSetFigureTempRoot() const
{
    const Figure* figure = rootCommandFigure(*this);
    if (!figure || figure->attachedFigure != -1)
        return false;
    const int s = selectedSegmentForRootCommands();
    if (s < 0)
        return false;
    // The sole root is refused because the figure already hangs from it. One of several roots is
    // accepted.
    return figure->getSegment(s).parent != -1 || !segmentIsSoleRoot(*figure, s);
}

bool Director::canChangeFigureRoot() const
{
    const Figure* figure = rootCommandFigure(*this);
    if (!figure || figure->attachedFigure != -1)
        return false;
    const int s = selectedSegmentForRootCommands();
    if (s < 0)
        return false;
    // A figure with one bone may change its root although that bone is the sole root: the bone is
    // turned round. With two or more bones the sole root is refused.
    return rootCommandBoneCount(*figure) == 1 || !segmentIsSoleRoot(*figure, s);
}

// Works on selectedSegment alone, without the fallback the root commands use. At least two bones
// are required, so that one stays behind, and markers do not count towards them.
bool Director::canRipOffSelectedSegment() const
{
    const Figure* figure = selectedSegment == -1 ? nullptr : rootCommandFigure(*this);
    if (!figure || rootCommandBoneCount(*figure) < 2 ||
        figure->getSegmentPosition(selectedSegment) < 0)
        return false;
    return figure->getSegment(selectedSegment).parent != -1 ||
           !segmentIsSoleRoot(*figure, selectedSegment);
}

// Gives the first figure in the frame's list that hangs from the selected figure at the selected
// segment. With no segment selected (-1), only a figure whose attachedSegment is also -1 matches.
int Director::getAttachedFigureForSelection() const
{
    if (selectedFigures.size() != 1)
        return -1;
    const Frame* frame = currentKeyframeFrame();
    if (!frame)
        return -1;
    for (const Figure& other : frame->figures)
        if (other.id != selectedFigures.front() &&
            other.attachedFigure == selectedFigures.front() &&
            other.attachedSegment == selectedSegment)
            return other.id;
    return -1;
}

bool Director::attachSelectedFigureToTarget(int figureId, int targetFigureId, int targetSegmentId)
{
    Frame* frame = currentKeyframeFrame();
    if (!frame || !frame->findFigure(figureId) || targetFigureId == -1 ||
        targetFigureId == figureId)
        return false;
    Utilities& u = Utilities::instance();
    Figure* figure = frame->findFigureMutable(figureId);
    // The attach replaces an old link itself; a refused one (it would close a loop) leaves the
    // figure on its old host.
    u.attachFigure(*figure, targetFigureId, targetSegmentId);
    // Whether the attach was accepted is read from the figure's own link, before anything else in
    // the frame is updated.
    if (figure->attachedFigure != targetFigureId || figure->attachedSegment != targetSegmentId)
        return false;
    // Positions are settled before the render items are built, or the items would be made from the
    // place the figure had before the attach.
    u.fixConnectedLocations(*frame, activeLayer, true, false);
    buildRenderItems(*frame, activeLayer, figureId, false);
    const Figure* result = frame->findFigure(figureId);
    return result && result->attachedFigure == targetFigureId;
}

// Does the split and moves the selection to the new figure, but opens no undo step and refreshes
// no view; that is left to the caller. On false the selection is unchanged.
bool Director::ripOffSelectedSegmentInternal(const QPointF& point, bool keepGrab)
{
    if (!canRipOffSelectedSegment())
        return false;
    const int created = Utilities::instance().ripItOff(selectedFigures.front(), selectedSegment);
    if (created == -1)
        return false;
    selectedFigures = {created};
    activeFigureId = created;
    // These ids were chosen in the old figure and must not be applied to the new one.
    selectedSegment = -1;
    selectedPolyfill = -1;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(created) : nullptr;
    // The offset keeps the figure under the pointer: a grab at (120, 80) on a figure located at
    // (100, 50) gives (20, 30). Without a grab it is set to (-1, -1).
    grabOffset = keepGrab && figure ? point - figure->location : QPointF(-1.0, -1.0);
    return true;
}

// ---- the structure commands of the options bar ------------------------------------------------

// A temporary root changes how the figure moves, not the scene: no undo step, no modified state.
void Director::toggleTempRoot(bool)
{
    if (selectedFigures.empty())
        return;
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(selectedFigures.front()) : nullptr;
    if (!figure)
        return;
    // Switching off needs no check of the selection, so it also works when several figures are
    // selected, on the first of them. Switching on needs exactly one.
    if (figure->tempRootSegment != -1) {
        figure->tempRootSegment = -1;
    } else {
        // A figure hanging from another one moves with its parent: it gets no root of its own.
        if (figure->attachedFigure != -1 || !canSetFigureTempRoot())
            return;
        figure->tempRootSegment = selectedSegmentForRootCommands();
    }
    updateProperties();
    updateTopBar();
    updateViews(false);
}

// Clip changes name a bone by its segment id. After a root change the same bone has another id, so
// the changes on the diamonds that follow this key are moved to the new one. Needs an open undo
// step, because the touched frames are added to it.
void followRootChangeOnDiamonds(Director& d, int key, const Figure& before, const Figure& after,
                                int segmentId)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    // The added entry is found by comparing both figures, so they must be the states just before
    // and after the same rebuild.
    const std::map<int, int> entries = rerootedBoneEntries(
        before, segmentId, firstNewSegmentId(after, tempRootSegmentIds(before)));
    if (entries.empty())
        return;
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    RepointedDiamonds changed = repointClipChangesOnFollowingDiamonds(
        layer, key, d.nextContentKeyframeAbs(d.activeLayer, key), [&](ClipChange& change) {
            if (change.figureId != before.id)
                return false;
            // A bone off the path to the old root is not in the map and keeps its id. The lookup
            // is done once and not followed on: with 5 to 3 and 3 to 1, a change on 5 ends at 3,
            // not at 1.
            const auto moved = entries.find(change.segmentId);
            if (moved == entries.end())
                return false;
            change.segmentId = moved->second;
            return true;
        });
    if (!changed.keys.empty())
        Undo::instance().appendExtraChangedFramesToPending(
            std::move(changed.keys), std::move(changed.before), std::move(changed.after));
}

namespace {

void carryRootChangeToOtherKeys(Director& d, int figureId, int segmentId, int newRootBone);

} // namespace

void Director::changeFigureRoot(bool)
{
    if ((currentTool != 0 && currentTool != 9) || !canChangeFigureRoot())
        return;
    const QString text =
        QObject::tr("Changing the figure's root renumbers its segment IDs. Figure effects stay "
                    "with this figure. The figure's other keyframes on this layer that hold this "
                    "segment change their root the same way, so its tweens still line up."
                    "\n\nContinue?");
    if (!installedUserMessages().askYesCancelWithoutIcon(
            mainWindow ? mainWindow->dialogParent() : nullptr, QObject::tr("Change Root"), text))
        return;
    // The frame is fetched only after the question is answered, so no pointer into the scene is
    // held while the dialog is open.
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    const int position = frame->getFigurePosition(selectedFigures.front());
    if (position < 0)
        return;
    Undo& undo = Undo::instance();
    // The step must be open before the frame is touched. One that is already pending is joined
    // instead of starting a second.
    if (!undo.isPending())
        undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    const int segmentId = selectedSegmentForRootCommands();
    // A full copy, because the entry in the frame is overwritten below while the old ids and
    // parents are still needed for comparison.
    const Figure old = std::as_const(frame->figures)[static_cast<std::size_t>(position)];
    Figure rebuilt = Utilities::instance().reparent(old, segmentId, false);
    // The id and the new root bone are read here because the rebuilt figure is moved into the
    // frame a few lines down and must not be read after that.
    const int rebuiltId = rebuilt.id;
    const int newRootBone = firstNewSegmentId(rebuilt, tempRootSegmentIds(old));
    followRootChangeOnDiamonds(*this, currentFrame, old, rebuilt, segmentId);
    frame->figures[static_cast<std::size_t>(position)] = std::move(rebuilt);
    buildRenderItems(*frame, activeLayer, rebuiltId, false);
    // Has to run before the undo step is finalized, since the other keys are added to the pending
    // step.
    carryRootChangeToOtherKeys(*this, rebuiltId, segmentId, newRootBone);
    // The selected number may now belong to a different bone, so the segment selection is dropped
    // and only the figure stays selected.
    selectedSegment = -1;
    selectedFigures = {rebuiltId};
    updateThumbnail(currentFrame);
    undo.finalizeFrameChangeUndo(*frame);
    updateProperties();
    updateTopBar();
    updateViews(false);
    setSceneDirty();
}

namespace {

// Changing the root renumbers the figure's segment ids. Left at that, the figure's other keys
// would keep the old numbers, and an edit over several selected keys (or a tween) would reach a
// different bone in each. Every other key of the layer that holds the figure is rerooted at the
// same segment, with the new root bone given the id it got in the current key; the keys join the
// open step.
void carryRootChangeToOtherKeys(Director& d, int figureId, int segmentId, int newRootBone)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    const int keptFrame = d.currentFrame;
    // Three parallel lists: the same index holds a key, its frame before and its frame after.
    std::vector<int> keys;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (auto& [key, frame] : layer.frames) {
        if (key == keptFrame)
            continue;
        const int position = frame.getFigurePosition(figureId);
        if (position < 0)
            continue;
        const Figure& old = std::as_const(frame.figures)[static_cast<std::size_t>(position)];
        // In a key where the figure hangs from another one, or lacks this segment, it keeps its
        // root and its numbers.
        if (old.attachedFigure != -1 || old.getSegmentPosition(segmentId) < 0)
            continue;
        // The whole frame is copied before the rebuild, because the rebuild can also change
        // figures attached to this one, and undo must bring those back too.
        Frame copy(frame);
        const std::set<int> idsBefore = tempRootSegmentIds(old);
        // The rebuild fixes the figures attached to this one in the current key: point it at the
        // key being rebuilt for the time of the call.
        d.currentFrame = key;
        Figure result = Utilities::instance().reparent(old, segmentId, false);
        d.currentFrame = keptFrame;
        const int created = firstNewSegmentId(result, idsBefore);
        // If the current key got 9 and this one got 7, then 7 becomes 9 in the segments, parents,
        // polyfill lists and attached figures. When 9 is already taken in this key the number 7
        // stays, as two segments would otherwise share an id.
        if (created != -1 && newRootBone != -1 && created != newRootBone &&
            result.getSegmentPosition(newRootBone) < 0) {
            for (std::size_t i = 0; i < result.segments.size(); ++i) {
                Segment& s = result.segments[i];
                if (s.id == created)
                    s.id = newRootBone;
                if (s.parent == created)
                    s.parent = newRootBone;
            }
            for (std::size_t i = 0; i < result.polyfills.size(); ++i) {
                QList<int>& ids = result.polyfills[i].segmentIds;
                std::replace(ids.begin(), ids.end(), created, newRootBone);
            }
            for (std::size_t i = 0; i < frame.figures.size(); ++i) {
                const Figure& other = std::as_const(frame.figures)[i];
                if (other.id != figureId && other.attachedFigure == figureId &&
                    other.attachedSegment == created)
                    frame.figures[i].attachedSegment = newRootBone;
            }
        }
        // Comes after the renumbering, so that changes on the old root's bone are pointed at its
        // final id, and before the result is moved into the frame, while both figures can still be
        // read.
        followRootChangeOnDiamonds(d, key, old, result, segmentId);
        frame.figures[static_cast<std::size_t>(position)] = std::move(result);
        d.buildRenderItems(frame, d.activeLayer, figureId, false);
        d.updateThumbnail(key);
        keys.push_back(key);
        before.push_back(std::move(copy));
        // Taken last, so the copy for redo holds the new root, the corrected attachments and the
        // rebuilt render items.
        after.push_back(Frame(frame));
    }
    if (!keys.empty())
        Undo::instance().appendExtraChangedFramesToPending(std::move(keys), std::move(before),
                                                           std::move(after));
}

} // namespace

void Director::ripOffSelectedSegment(bool)
{
    if ((currentTool != 0 && currentTool != 1 && currentTool != 9) || !canRipOffSelectedSegment())
        return;
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    // Remembers who opened the step: if the split fails, only a step opened here is discarded, and
    // one that was already pending stays with its owner.
    const bool opened = !undo.isPending();
    if (opened)
        undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    // The point is not used when no grab is kept.
    if (!ripOffSelectedSegmentInternal(QPointF(0.0, 0.0), false)) {
        if (opened)
            undo.discardPending();
        return;
    }
    updateThumbnail(currentFrame);
    undo.finalizeFrameChangeUndo(*currentKeyframeFrame());
    updateProperties();
    updateTopBar();
    updateViews(false);
    setSceneDirty();
}
