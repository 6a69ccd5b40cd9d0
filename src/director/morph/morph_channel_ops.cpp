// The commands that create and change the channels and stops of the edited clip's drawings: add,
// solo, rename (remembered for the weight maps of the scene), remove, move and remove stops, copy
// to another drawing, and a channel stepping through the frames of a nested clip or the images of
// an image group.
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/morph/morph_authoring.h"
#include "director/undo/undo.h"
#include "model/image_group.h"
#include "morph/morph_delta.h"
#include "morph/morph_target_apply.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace {

// Tolerance for slider values: a soloed value this close to zero counts as rest, and a stop cannot
// be moved this close to its channel's rest position.
constexpr double kStopMatch = 1e-4;

// Looks through the keys of every layer, not just the active one, because channels that share a
// name act as one control across the clip. morphFromNestedFrames uses it to find a name that is
// still free.
bool anyKeyHasChannel(const std::vector<Layer>& layers, const QString& name)
{
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            if (MorphAuthoring::findMorphChannel(frame, name))
                return true;
    return false;
}

// For each remembered rename in order, the old name's value moves to the new name.
void renameInWeightMap(MorphWeightMap& weights,
                       const std::vector<std::pair<QString, QString>>& renames)
{
    // The order matters, because a later rename may start from the name an earlier one produced.
    // With a to b and then b to c, a map {a: 0.5} becomes {b: 0.5} and then {c: 0.5}. A weight
    // already held under the new name is overwritten.
    for (const auto& [from, to] : renames) {
        const auto it = weights.find(from);
        if (it == weights.end())
            continue;
        // The value is read out before the erase, which invalidates the iterator.
        const double value = it->second;
        weights.erase(it);
        weights[to] = value;
    }
}

// Testing the old names is enough, even for chained renames: if none of them is in the map, no
// rename in the list can find anything to move. This lets callers decide through const access
// whether a write is needed.
bool weightMapNamesAny(const MorphWeightMap& weights,
                       const std::vector<std::pair<QString, QString>>& renames)
{
    for (const auto& rename : renames)
        if (weights.count(rename.first))
            return true;
    return false;
}

// The clip instances of one layer that show the clip: their weight maps, and those of the clip
// changes that address them, follow the renames.
void renameClipWeightsInLayer(Layer& layer, int clipId,
                              const std::vector<std::pair<QString, QString>>& renames)
{
    // A clip-only key is resolved against the last full key visited before it, which supplies the
    // figures its clip changes address. Clip-only keys that come before any full key are skipped
    // here, as there is nothing to look their ids up in.
    const Frame* lastFull = nullptr;
    for (auto& [key, frame] : layer.frames) {
        // All tests read through this const view. The mutable frame is indexed only for an entry
        // that will really be renamed, which keeps untouched data shared.
        const Frame& view = frame;
        const Frame* figuresFrom = view.clipOnlyChange ? lastFull : &view;
        if (!view.clipOnlyChange)
            lastFull = &view;
        if (figuresFrom) {
            for (std::size_t c = 0; c < view.clipChanges.size(); ++c) {
                const ClipChange& change = view.clipChanges[c];
                const Figure* figure = figuresFrom->findFigure(change.figureId);
                // A missing figure also gives -1, so the test on the next line stops before it
                // dereferences a null figure.
                const int at = figure ? figure->getSegmentPosition(change.segmentId) : -1;
                if (at < 0 || figure->segments[static_cast<std::size_t>(at)].segGroupId != clipId)
                    continue;
                if (weightMapNamesAny(change.morphWeights, renames))
                    renameInWeightMap(frame.clipChanges[c].morphWeights, renames);
            }
        }
        for (std::size_t f = 0; f < view.figures.size(); ++f)
            for (std::size_t s = 0; s < view.figures[f].segments.size(); ++s) {
                const Segment& segment = view.figures[f].segments[s];
                // Only instances that carry an old name are written: the rest stays shared.
                if (segment.segGroupId == clipId &&
                    weightMapNamesAny(segment.morphWeights, renames))
                    renameInWeightMap(frame.figures[f].segments[s].morphWeights, renames);
            }
    }
}

} // namespace

// ---- the undo record of a channel change -------------------------------------------------------

bool MorphAuthoring::sessionShowsKey(int frame) const
{
    // All three conditions are needed: a key at the same frame number on another layer does not
    // show the blend and must be read as it stands.
    return d.morphSessionActive && sessionLayer == d.activeLayer && d.morphShapeEditKey == frame;
}

// The active layer must be valid and hold a key at this frame, since at() throws otherwise;
// callers check this first. The callback should touch only the channel list: while the session
// shows this key, the record takes its geometry from the held rest frame, so a geometry change
// made here would not be in it.
void MorphAuthoring::changeChannelsOfKey(int frame, const std::function<void(Frame&)>& change)
{
    Frame& key = d.layers[static_cast<std::size_t>(d.activeLayer)].frames.at(frame);
    // The session's drawing shows the blend: the record holds its rest geometry, so that an undo
    // after the session has closed writes back the drawing as it is at rest.
    Undo& history = Undo::instance();
    history.startUndoChangeFrame(restContentOfKey(frame), frame, d.activeLayer, 1);
    change(key);
    // Called again after the change, restContentOfKey joins the rest geometry with the key's new
    // channel list, so the two states of the record differ in their channels and not in the blend
    // on show.
    history.finalizeFrameChangeUndo(restContentOfKey(frame));
}

// ---- adding and soloing -------------------------------------------------------------------------

bool MorphAuthoring::addMorphChannel(const QString& rawName, double minimum, double maximum)
{
    const QString name = rawName.trimmed();
    Frame* frame = editedClipFrame();
    // The frame is null when the active layer has no key exactly at the playhead; a channel is not
    // added to a key that merely shows through from an earlier frame.
    if (name.isEmpty() || !clipEdited() || !frame) {
        trace(QStringLiteral("[morph] add refused: no name or no edited drawing"));
        return false;
    }
    if (findMorphChannel(*frame, name)) {
        trace(QStringLiteral("[morph] add refused: %1 exists on this drawing").arg(name));
        return false;
    }
    MorphChannel channel;
    channel.name = name;
    channel.minimum = minimum;
    channel.maximum = maximum;
    // A channel of the same name elsewhere in the clip acts as one control: the ranges agree.
    bool matched = false;
    // The first key found with this name decides, and the flag ends both loops. If the caller asks
    // for 0 to 1 and another key holds the channel with -1 to 1, the new one gets -1 to 1.
    for (auto layer = d.layers.begin(); !matched && layer != d.layers.end(); ++layer)
        for (auto key = layer->frames.begin(); !matched && key != layer->frames.end(); ++key)
            if (const MorphChannel* other = findMorphChannel(key->second, name)) {
                channel.minimum = other->minimum;
                channel.maximum = other->maximum;
                matched = true;
            }
    // An empty or reversed range is widened to one unit above the minimum: 2 to 2 becomes 2 to 3,
    // and 5 to 3 becomes 5 to 6. moveMorphStop clamps to this range and needs the minimum not to
    // exceed the maximum.
    if (channel.maximum <= channel.minimum)
        channel.maximum = channel.minimum + 1.0;

    changeChannelsOfKey(d.playhead, [&](Frame& key) { key.morphChannels.push_back(channel); });
    d.clearMorphCache();
    d.setSceneDirty();
    // With every slider at rest, the new channel's slider goes straight to its maximum. If another
    // slider is off rest, the sliders are left alone and only the panel is refreshed.
    if (morphPreviewIsAtRest())
        setEditedClipMorphPreview(name, channel.maximum);
    else
        d.updateProperties();
    return true;
}

void MorphAuthoring::soloMorphChannel(const QString& name)
{
    if (name.isEmpty() || !clipEdited())
        return;
    // A pending edit is recorded while the old sliders still stand, because a stop is measured
    // against the drawing with the other sliders applied.
    recordMorphEditIfDirty();
    const auto held = editedClipMorphPreview.find(name);
    // Read before the map is replaced, as the iterator points into it. Soloing A in {A: 0.5, B: 1}
    // leaves {A: 0.5} with A armed at 0.5; soloing a channel without a slider entry leaves it at 0
    // with nothing armed.
    const double value = held == editedClipMorphPreview.end() ? 0.0 : held->second;
    editedClipMorphPreview = MorphWeightMap{{name, value}};
    if (std::abs(value) > kStopMatch) {
        armedMorphChannel = name;
        armedMorphValue = value;
    } else {
        armedMorphChannel.clear();
        armedMorphValue = 0.0;
    }
    refreshMorphMaterialization();
    d.updateProperties();
}

// ---- renaming -----------------------------------------------------------------------------------

bool MorphAuthoring::renameMorphChannelOnClipFrames(const QString& oldName, const QString& newName)
{
    // Only swaps the name on the keys. It checks no collisions and records nothing, so that the
    // command, its undo and its redo can share it, each doing its own bookkeeping.
    bool renamed = false;
    for (Layer& layer : d.layers)
        for (auto& [key, frame] : layer.frames)
            if (MorphChannel* channel = findMorphChannel(frame, oldName)) {
                channel->name = newName;
                renamed = true;
            }
    return renamed;
}

bool MorphAuthoring::renameMorphChannel(const QString& oldName, const QString& rawNewName)
{
    const QString newName = rawNewName.trimmed();
    if (newName.isEmpty() || newName == oldName || !clipEdited())
        return false;
    // The whole clip is checked before anything is written, so a refusal leaves every key as it
    // was. Only a key holding both names is a conflict, since lookups by name could no longer tell
    // its two channels apart; the new name on other keys is allowed.
    for (const Layer& layer : d.layers)
        for (const auto& [key, frame] : layer.frames)
            if (findMorphChannel(frame, oldName) && findMorphChannel(frame, newName)) {
                trace(QStringLiteral("[morph] rename refused: drawing %1 has both %2 and %3")
                          .arg(key)
                          .arg(oldName, newName));
                return false;
            }
    if (!renameMorphChannelOnClipFrames(oldName, newName))
        return false;
    // Kept for the weight maps of the clip's instances, which lie outside the layers on the stage
    // and are not touched until applyMorphRenamesToScene runs.
    pendingMorphRenames.emplace_back(oldName, newName);
    Undo::instance().addMorphRenameUndo(oldName, newName);
    if (d.morphSessionActive && armedMorphChannel == oldName)
        armedMorphChannel = newName;
    d.clearMorphCache();
    d.setSceneDirty();
    d.updateProperties();
    return true;
}

void MorphAuthoring::undoMorphChannelRename(const QString& oldName, const QString& newName)
{
    renameMorphChannelOnClipFrames(newName, oldName);
    // Undo runs backwards through the history, so the rename being taken back is the newest one in
    // the list. The check matters because pop_back on an empty vector is undefined.
    if (!pendingMorphRenames.empty())
        pendingMorphRenames.pop_back();
    if (d.morphSessionActive && armedMorphChannel == newName)
        armedMorphChannel = oldName;
    d.clearMorphCache();
    d.updateProperties();
}

// Puts the rename back at the end of the pending list, as the first run did, but adds no undo
// record, since the history is replaying one it already has.
void MorphAuthoring::redoMorphChannelRename(const QString& oldName, const QString& newName)
{
    renameMorphChannelOnClipFrames(oldName, newName);
    pendingMorphRenames.emplace_back(oldName, newName);
    if (d.morphSessionActive && armedMorphChannel == oldName)
        armedMorphChannel = newName;
    d.clearMorphCache();
    d.updateProperties();
}

// The pointers lead into the Director's own containers, so they must be used before the edit stack
// or the stashed layers change. An edit nested two levels deep yields only the enclosing level;
// one opened from the scene yields that level and the stashed scene.
std::vector<std::vector<Layer>*> MorphAuthoring::renameTargets()
{
    // What the stage becomes again when the edit ends: the enclosing level's layers, and for an
    // edit opened from the scene also the scene as a save reads it while the edit goes on. A
    // character part on the stage returns to the scene set aside for the workspace.
    std::vector<std::vector<Layer>*> aside;
    // No clip is edited in place here, so the stage set aside is the only candidate; without one
    // the list stays empty.
    if (!d.editingClip) {
        if (d.stageLayersSetAside)
            aside.push_back(&d.stashedStageLayers);
    } else if (!d.clipEditStack.empty()) {
        aside.push_back(&d.clipEditStack.back().layers);
    }
    if (d.editingClip && d.clipEditStack.size() == 1) {
        if (d.characterWorkspaceActive && d.stageLayersSetAside)
            aside.push_back(&d.stashedStageLayers);
        else
            aside.push_back(&d.stashedSceneLayers);
    }
    return aside;
}

// The pending list is left as it is. A caller that wants the renames only for a save must call
// keepRenameTargets before this and putBackRenameTargets after it.
void MorphAuthoring::applyMorphRenamesToScene()
{
    if (pendingMorphRenames.empty() || !clipEdited())
        return;
    const int clipId = editedClipId();
    for (std::vector<Layer>* layers : renameTargets())
        for (Layer& layer : *layers)
            renameClipWeightsInLayer(layer, clipId, pendingMorphRenames);
    d.clearMorphCache();
}

MorphAuthoring::RenameTargets MorphAuthoring::keepRenameTargets()
{
    RenameTargets kept;
    if (pendingMorphRenames.empty() || !clipEdited())
        return kept;
    // Each entry pairs a target with a full copy of its layers. With no renames pending the result
    // is empty, and putting it back changes nothing.
    for (std::vector<Layer>* layers : renameTargets())
        kept.layers.emplace_back(layers, *layers);
    return kept;
}

void MorphAuthoring::putBackRenameTargets(RenameTargets& kept)
{
    for (auto& [target, layers] : kept.layers)
        *target = std::move(layers);
    // The copies have been moved from, so they are dropped; a second call then has nothing to
    // write back.
    kept.layers.clear();
}

// ---- removing -----------------------------------------------------------------------------------

bool MorphAuthoring::removeMorphChannel(const QString& name)
{
    // The session is closed only when this channel has a slider entry and so may be part of the
    // blend. Otherwise it stays open, and changeChannelsOfKey keeps the blend out of the record.
    if (d.morphSessionActive && editedClipMorphPreview.count(name)) {
        recordMorphEditIfDirty();
        closeMorphAuthoringSession();
    }
    // Fetched only now, because recording and closing the session may have changed the key.
    Frame* frame = editedClipFrame();
    if (!clipEdited() || !frame)
        return false;
    const auto it = std::find_if(frame->morphChannels.begin(), frame->morphChannels.end(),
                                 [&](const MorphChannel& channel) { return channel.name == name; });
    if (it == frame->morphChannels.end())
        return false;
    const auto at = it - frame->morphChannels.begin();
    changeChannelsOfKey(
        d.playhead, [at](Frame& key) { key.morphChannels.erase(key.morphChannels.begin() + at); });
    d.clearMorphCache();
    d.setSceneDirty();
    d.updateProperties();
    return true;
}

bool MorphAuthoring::removeMorphStop(const QString& name, double position)
{
    // Copied before the session is closed, so that the same blend can be put back once the stop is
    // gone.
    const MorphWeightMap keptSliders = editedClipMorphPreview;
    const QString keptArmed = armedMorphChannel;
    const bool sessionWasOpen = d.morphSessionActive;
    if (sessionWasOpen) {
        // The drawing goes back to rest first, so that the undo record holds rest geometry.
        recordMorphEditIfDirty();
        closeMorphAuthoringSession();
    }
    Frame* frame = editedClipFrame();
    MorphChannel* channel = frame && clipEdited() ? findMorphChannel(*frame, name) : nullptr;
    if (!channel)
        return false;
    Undo& history = Undo::instance();
    // The frame can go into the record directly, without restContentOfKey, because an open session
    // was closed above.
    history.startUndoChangeFrame(*frame, d.playhead, d.activeLayer, 1);
    morphChannelRemoveStop(*findMorphChannel(*frame, name), position);
    history.finalizeFrameChangeUndo(*frame);
    d.clearMorphCache();
    d.setSceneDirty();
    // Restoring the sliders and materialising again shows the blend as it is without the stop. An
    // armed name that has no slider entry gets the value 0.
    if (sessionWasOpen) {
        editedClipMorphPreview = keptSliders;
        armedMorphChannel = keptArmed;
        const auto held = keptSliders.find(keptArmed);
        armedMorphValue = held == keptSliders.end() ? 0.0 : held->second;
        refreshMorphMaterialization();
    }
    d.updateProperties();
    d.updateViews(false);
    return true;
}

bool MorphAuthoring::removeMorphStopAt(const QString& name, int stopIndex)
{
    const Frame* frame = editedClipFrame();
    const MorphChannel* channel = frame && clipEdited() ? findMorphChannel(*frame, name) : nullptr;
    if (!channel || stopIndex < 0 || stopIndex >= static_cast<int>(channel->stops.size()))
        return false;
    // The index is turned into a position before removeMorphStop records a pending edit, since a
    // newly recorded stop could shift the indices.
    return removeMorphStop(name, channel->stops[static_cast<std::size_t>(stopIndex)].position);
}

// ---- moving stops -------------------------------------------------------------------------------

bool MorphAuthoring::moveMorphStop(const QString& name, int stopIndex, double newPosition,
                                   bool dragging)
{
    if (!clipEdited() || !editedClipFrame())
        return false;
    recordMorphEditIfDirty();
    // The key and the channel are looked up after the recording, which may have added a stop; the
    // index is checked against the list as it is now.
    Frame* frame = editedClipFrame();
    MorphChannel* channel = frame ? findMorphChannel(*frame, name) : nullptr;
    if (!channel || stopIndex < 0 || stopIndex >= static_cast<int>(channel->stops.size()))
        return false;
    const double position = std::clamp(newPosition, channel->minimum, channel->maximum);
    MorphStop& stop = channel->stops[static_cast<std::size_t>(stopIndex)];
    // A stop never sits where the channel changes nothing.
    if (std::abs(position - channel->restPosition()) < kStopMatch ||
        std::abs(stop.position - position) < 1e-9)
        return false;
    stop.position = position;
    // Sorting can give the moved stop another index: with stops at 0.2, 0.5 and 0.8, moving the
    // first to 0.6 gives 0.5, 0.6, 0.8, and it is now the second. After this, neither stopIndex
    // nor the reference above need mean the moved stop. Stops at equal positions keep their order.
    std::stable_sort(
        channel->stops.begin(), channel->stops.end(),
        [](const MorphStop& a, const MorphStop& b) { return a.position < b.position; });
    // The slider of the armed channel goes along with the moved stop, so the refresh below shows
    // the drawing at the stop's new position.
    if (name == armedMorphChannel) {
        armedMorphValue = position;
        editedClipMorphPreview[name] = position;
    }
    d.clearMorphCache();
    refreshMorphMaterialization();
    if (dragging)
        return true;
    finishMorphStopMove();
    return true;
}

void MorphAuthoring::finishMorphStopMove()
{
    d.updateThumbnail(d.playhead);
    d.setSceneDirty();
    d.updateProperties();
}

// ---- copying to another drawing -----------------------------------------------------------------

Frame MorphAuthoring::restContentOfKey(int frame) const
{
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    const Frame& key = layer.frames.at(frame);
    // The session's drawing shows the blend: its rest geometry is held aside.
    if (sessionShowsKey(frame)) {
        Frame rest(morphRestFrame);
        // The channels come from the live key and not from the held frame, because channel
        // commands change the key's list while the session is open.
        rest.morphChannels = key.morphChannels;
        return rest;
    }
    return key;
}

bool MorphAuthoring::copyMorphChannelToFrame(const QString& name, int fromFrame, int toFrame)
{
    if (!clipEdited() || fromFrame == toFrame || d.activeLayer < 0 ||
        d.activeLayer >= static_cast<int>(d.layers.size()))
        return false;
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    if (!layer.frames.count(fromFrame) || !layer.frames.count(toFrame))
        return false;
    // Both sides are copies at rest, so a blend on show cannot leak into the stops. The pointer to
    // the original channel leads into this copy and stays valid while the target key is written.
    const Frame source = restContentOfKey(fromFrame);
    const MorphChannel* original = findMorphChannel(source, name);
    if (!original)
        return false;
    const Frame target = restContentOfKey(toFrame);

    MorphChannel copy;
    copy.name = original->name;
    copy.minimum = original->minimum;
    copy.maximum = original->maximum;
    copy.driver = original->driver;
    // Each stop is derived anew: the target drawing takes on the shape the source shows there.
    for (const MorphStop& stop : original->stops) {
        const Frame shape = morphMaterialize(source, stop.target);
        // The delta is measured from the target's own rest drawing, not taken over from the
        // source. Stops that come out empty are left out, so the copy may have fewer stops than
        // the original.
        MorphTarget delta = morphComputeDelta(target, shape);
        if (!morphTargetIsEmpty(delta))
            copy.stops.push_back(MorphStop{stop.position, std::move(delta)});
    }
    // Shapes none of which the target's artwork can take would leave a channel that does
    // nothing under the name of one that does.
    const bool sourceShapes =
        std::any_of(original->stops.begin(), original->stops.end(),
                    [](const MorphStop& stop) { return !morphTargetIsEmpty(stop.target); });
    // Each new stop is applied to the target and measured again, because a delta may hold entries
    // and still change nothing on this artwork.
    const bool copyShapes =
        std::any_of(copy.stops.begin(), copy.stops.end(), [&](const MorphStop& s) {
            return !morphTargetIsEmpty(
                morphComputeDelta(target, morphMaterialize(target, s.target)));
        });
    // A source channel without any shapes of its own is not refused: it is copied as a bare
    // channel with its name, range and driver.
    if (sourceShapes && !copyShapes) {
        trace(QStringLiteral("[morph] copy refused: drawing %1 shares nothing with %2's shapes")
                  .arg(toFrame)
                  .arg(name));
        return false;
    }

    // A channel of this name already on the target is replaced as a whole, stops and range
    // included. The copy is moved from, which is fine because changeChannelsOfKey runs the
    // callback once.
    changeChannelsOfKey(toFrame, [&](Frame& key) {
        if (MorphChannel* existing = findMorphChannel(key, name))
            *existing = std::move(copy);
        else
            key.morphChannels.push_back(std::move(copy));
    });
    d.clearMorphCache();
    d.setSceneDirty();
    if (sessionShowsKey(toFrame))
        refreshMorphMaterialization();
    d.updateProperties();
    return true;
}

// ---- a channel from the frames of a nested clip or an image group
// --------------------------------

void MorphAuthoring::morphFromNestedFrames()
{
    if (!clipEdited() || d.selectedFigures.empty() || d.selectedSegment < 0 || d.layers.empty())
        return;
    recordMorphEditIfDirty();
    // The key is written directly further down, so the blend is taken off first; otherwise the
    // undo states would hold blended geometry.
    if (!morphPreviewIsAtRest()) {
        editedClipMorphPreview.clear();
        armedMorphChannel.clear();
        armedMorphValue = 0.0;
        refreshMorphMaterialization();
    }
    const Frame* edited = editedClipFrame();
    const Figure* figure = edited ? edited->findFigure(d.selectedFigures.front()) : nullptr;
    const int segmentAt = figure ? figure->getSegmentPosition(d.selectedSegment) : -1;
    if (segmentAt < 0)
        return;
    // The ids are copied out as plain numbers, because the loop below writes to the keys that this
    // figure and segment belong to.
    const int figureId = figure->id;
    const Segment& segment = figure->segments[static_cast<std::size_t>(segmentAt)];
    const int segmentId = segment.id;
    // A clip takes precedence: the image group counts only when the segment shows no clip.
    const bool clipKind = segment.segGroupId >= 0;
    const int sourceId = clipKind ? segment.segGroupId : segment.imageGroupId;
    int count = 0;
    QString base;
    if (clipKind) {
        const int at = d.getGroupPosition(sourceId);
        if (at < 0)
            return;
        const Group& clip = d.groups[static_cast<std::size_t>(at)];
        count = clip.duration();
        base = clip.name.trimmed();
        if (base.isEmpty())
            base = QCoreApplication::translate("Director", "Frames");
    } else if (sourceId >= 0) {
        const int at = d.getImageGroupPosition(sourceId);
        if (at < 0)
            return;
        count = static_cast<int>(d.imageGroups[static_cast<std::size_t>(at)].ImageIds.size());
        base = QCoreApplication::translate("Director", "Images");
    } else {
        return;
    }
    // A single frame or image leaves nothing to step through, and the range would be empty.
    if (count <= 1)
        return;

    // The first free name wins: "Walk", then "Walk 2", "Walk 3" and so on.
    QString name = base;
    for (int n = 2; anyKeyHasChannel(d.layers, name); ++n)
        name = QStringLiteral("%1 %2").arg(base, QString::number(n));
    MorphChannel channel;
    channel.name = name;
    channel.minimum = 0.0;
    channel.maximum = count - 1;
    // One stop is placed at each whole number: three images give a range of 0 to 2 with stops at
    // 0, 1 and 2, each setting the index equal to its position. Only the field for the segment's
    // kind is filled in.
    for (int k = 0; k < count; ++k) {
        MorphSegmentDelta step;
        step.id = segmentId;
        if (clipKind)
            step.groupFrame.value = k;
        else
            step.imageIndex.value = k;
        MorphFigureDelta figureStep;
        figureStep.id = figureId;
        figureStep.segments = {step};
        channel.stops.push_back(MorphStop{double(k), MorphTarget{{figureStep}, {}}});
    }

    bool changed = false;
    std::set<int> shown;
    // Every layer is visited, so the channel reaches each key where this figure's segment shows
    // the same source, not just the key being edited.
    for (std::size_t l = 0; l < d.layers.size(); ++l) {
        std::vector<int> keys;
        std::vector<Frame> before;
        std::vector<Frame> after;
        for (auto& [key, frame] : d.layers[l].frames) {
            const Frame& view = frame;
            if (view.clipOnlyChange || findMorphChannel(view, name))
                continue;
            const Figure* host = view.findFigure(figureId);
            const int at = host ? host->getSegmentPosition(segmentId) : -1;
            if (at < 0)
                continue;
            // The same figure and segment ids may show something else on another key, so the
            // source is compared too. For images the segment must also show no clip, matching the
            // precedence used above.
            const Segment& shown = host->segments[static_cast<std::size_t>(at)];
            const bool same = clipKind ? shown.segGroupId == sourceId
                                       : shown.segGroupId < 0 && shown.imageGroupId == sourceId;
            if (!same)
                continue;
            keys.push_back(key);
            // The earlier state is copied before the first write to the frame and the later one
            // after the last, so each pair in the undo record holds the whole change to its key.
            before.push_back(view);
            Segment& target =
                frame.findFigureMutable(figureId)->segments[static_cast<std::size_t>(at)];
            // The drawing itself goes to step 0, so that it agrees with the channel's lowest
            // position.
            if (clipKind)
                target.segGroupFrame = 0;
            else
                target.imageIndex = 0;
            frame.morphChannels.push_back(channel);
            after.push_back(frame);
        }
        if (keys.empty())
            continue;
        changed = true;
        // One key may be on show at several frames, and keys may share them; the set keeps each
        // frame once. This has to run before the key list is moved into the undo record.
        for (const int key : keys)
            for (const int showing : thumbnailKeysShowingKey(d, static_cast<int>(l), key))
                shown.insert(showing);
        // Each layer that changed gets a record of its own, so a channel spread over two layers
        // adds two records.
        Undo::instance().addChangedFramesUndo(std::move(keys), std::move(before), std::move(after),
                                              static_cast<int>(l), -1, QPointF(), QPointF());
    }
    if (!changed)
        return;
    d.clearMorphCache();
    d.setSceneDirty();
    // Every key that took the channel shows its first step now, not only the one on show.
    updateThumbnails(d, std::vector<int>(shown.begin(), shown.end()));
    d.updateProperties();
    d.updateViews(false);
}
