// Editing a movie clip in place: opening puts the clip's layers on the stage and pushes the level
// it left onto the edit stack; finishing writes the stage back (or drops it) and returns to that
// level. Undo never crosses an edit boundary: the history is emptied at both ends.
#include "director/core/director.h"

#include "director/clips/clips.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "seams/user_messages.h"

#include <algorithm>

namespace {

Group* clipWithId(std::vector<Group>& clips, int id)
{
    for (Group& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

bool clipHasFigures(const Group& clip)
{
    for (const Layer& layer : clip.layers)
        for (const auto& entry : layer.frames)
            if (!entry.second.figures.empty())
                return true;
    return false;
}

} // namespace

// Opening or closing a clip swaps the stage layers: under a press held on the canvas the drag
// would go on in another clip, with its undo record open on the one left. These wait for it.
void Director::editGroupCommand(bool)
{
    if (canvasPressInProgress())
        return;
    editGroup();
}

void Director::finalizeEditGroupCommand(bool)
{
    if (canvasPressInProgress())
        return;
    finalizeEditGroup(false);
}

void Director::cancelEditGroupCommand(bool)
{
    if (canvasPressInProgress())
        return;
    finalizeEditGroup(true);
}

void Director::editGroup()
{
    if (selectedFigures.empty() || activeLayer < 0 || activeLayer >= int(layers.size()))
        return;
    const auto& frames = layers[size_t(activeLayer)].frames;
    const auto key = frames.find(currentFrame);
    if (key == frames.end())
        return;
    const Figure* figure = nullptr;
    for (const Figure& candidate : key->second.figures)
        if (std::find(selectedFigures.begin(), selectedFigures.end(), candidate.id) !=
            selectedFigures.end()) {
            figure = &candidate;
            break;
        }
    if (!figure || figure->segments.empty())
        return;
    const int position = figure->getSegmentPosition(clipCommandSegmentId(*figure, selectedSegment));
    if (position < 0)
        return;
    const int clipId = std::as_const(figure->segments)[size_t(position)].segGroupId;
    if (clipId == -1)
        return;
    beginEditMovieClipGroup(clipId, figure->id);
}

void Director::beginEditMovieClipGroup(int groupId, int instanceFigureId)
{
    Group* clip = clipWithId(groups, groupId);
    if (!clip)
        return;
    if (clipPlacementWouldCycle(groups, groupId)) {
        installedUserMessages().showMessage(
            tr("A clip can't contain itself or one of its ancestors."));
        return;
    }

    // The sliders belong to the level being left: a pending reshape there is recorded and its
    // drawing goes back to rest before the stage is set aside.
    clearEditedClipMorphPreview();
    // Channel renames are carried into the instances of the clip edited now, and only those.
    morphAuthoring.pendingMorphRenames.clear();
    ClipEditStackEntry entry;
    entry.parentClipId = editingClip ? editedClipGroupId : -1;
    entry.parentWasEditing = editingClip;
    entry.layers = layers;
    entry.playhead = playhead;
    entry.activeLayer = activeLayer;
    entry.morphLinksBackup = clipEditMorphLinksBackup;
    entry.lookTargetsBackup = clipEditLookTargetsBackup;
    entry.layersBackup = clipEditLayersBackup;
    entry.writtenBySave = clipEditWrittenBySave;
    entry.pending = pendingClipCreate;
    clearPendingClipCreate();
    if (editingClip) {
        // The context is taken again for the inner clip below; the one behind this level is
        // wanted back when the inner edit finishes.
        entry.contextLayers = std::move(clipEditContextLayers);
        entry.contextLayer = clipEditContextLayer;
        entry.contextFrame = clipEditContextFrame;
        entry.contextFigureId = clipEditContextFigureId;
    }

    if (topBar) {
        topBar->beginVisualUpdate();
        topBar->hideToolOptions();
        topBar->endVisualUpdate();
    }
    if (mainWindow) {
        mainWindow->moveToolPressed(true);
        mainWindow->showWaitMessage(tr("Preparing to Edit Movie. Please wait."));
    }
    // A backup of the project as it stands, before the stage changes hands.
    autosave();
    Undo::instance().clearAll();

    const bool wasEditing = editingClip;
    if (!wasEditing && !characterWorkspaceActive)
        stashedSceneLayers = layers;
    // The level's thumbnails wait with it (after the backup above, which writes them).
    entry.thumbnails = std::move(thumbnails);
    thumbnails.clear();
    entry.owedThumbnailFrames = std::move(owedThumbnailFrames);
    owedThumbnailFrames.clear();
    if (pendingThumbnailFrame >= 0)
        entry.owedThumbnailFrames.insert(pendingThumbnailFrame);
    pendingThumbnailFrame = -1;
    clipEditStack.push_back(std::move(entry));
    // The window keeps the timeline height from before the clip, so it is told first.
    if (mainWindow)
        mainWindow->setEditingMovieclip(true);
    if (!wasEditing) {
        clipEditInstanceFigureId = instanceFigureId;
        clipEditScenePlayhead = playhead;
        clipEditSceneActiveLayer = activeLayer;
        clipEditScenePath = filePath;
        clipEditSceneSize =
            viewer ? QSize(viewer->sceneWidth(), viewer->sceneHeight()) : QSize(1920, 1080);
    }
    // The context is taken first: it turns the scene behind the clip on, and the panel's check
    // box and opacity slider, set next, show that.
    captureClipEditContext(groupId, instanceFigureId);
    if (properties)
        properties->showSounds(false);
    if (viewer) {
        viewer->invalidateClipEditContextCache();
        viewer->setSceneSize(1920, 1080);
        viewer->updateImageSize();
    }

    // The pointer may not survive the autosave's pack: look the clip up again.
    clip = clipWithId(groups, groupId);
    clipEditMorphLinksBackup = clip->morphLinks;
    clipEditLookTargetsBackup = clip->lookTargets;
    clipEditLayersBackup = clip->layers;
    clipEditWrittenBySave = false;
    layers = clip->layers;
    if (layers.empty()) {
        layers.emplace_back();
        layers.back().frames[0] = Frame();
    }

    invalidateFinalFrameCache();
    invalidateLivePhysicsPreviewCache();
    runtimePhysics.clear();
    selectedFigures.clear();
    activeFigureId = -1;
    selectedSegment = -1;

    editedClipGroupId = groupId;
    editingClip = true;
    morphAuthoring.syncStrokeTopologyHooks();

    activeLayer = 0;
    currentFrame = 0;
    selectedFrames = {0};
    playhead = 0;
    holdDisplayFrame = false;
    displayFrame = 0;
    // The strip shows the active layer's keys, wherever they lie.
    for (const int key : layers[static_cast<std::size_t>(activeLayer)].getKeyframePositions())
        updateThumbnail(key);

    if (mainWindow)
        mainWindow->showWaitMessage(QString());
    if (topBar)
        updateTopBar();
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
}

void Director::finalizeEditGroup(bool cancel)
{
    if (!editingClip)
        return;
    // Without a stack the stage still holds the scene: there is no level to go back to.
    if (clipEditStack.empty()) {
        editingClip = false;
        editedClipGroupId = -1;
        morphAuthoring.syncStrokeTopologyHooks();
        if (mainWindow)
            mainWindow->setEditingMovieclip(false);
        return;
    }
    // A morph reshape still pending is kept with the clip, or dropped with a discarded edit; the
    // sliders start again at rest on the level returned to.
    if (cancel)
        cancelMorphShapeEdit();
    else
        commitMorphShapeEdit();
    clearEditedClipMorphPreview();
    Undo::instance().clearAll();
    clearMorphCache();

    bool discard = false;
    bool skip = false;
    if (cancel) {
        discard = true;
    } else {
        packEditedMovieClip(true);
        const Group* clip = clipWithId(groups, editedClipGroupId);
        if (clip && pendingClipCreate.addFigure) {
            const bool empty = !clipHasFigures(*clip);
            discard = skip = empty;
        }
    }

    bool restoredSavedEdits = false;
    if (cancel) {
        if (Group* clip = clipWithId(groups, editedClipGroupId)) {
            clip->morphLinks = clipEditMorphLinksBackup;
            clip->lookTargets = clipEditLookTargetsBackup;
            // Every save during the edit wrote the stage into the clip.
            clip->layers = clipEditLayersBackup;
            restoredSavedEdits = clipEditWrittenBySave;
        }
    }
    if (discard && (pendingClipCreate.replaceSegment || pendingClipCreate.addFigure)) {
        const int at = getGroupPosition(editedClipGroupId);
        if (at >= 0)
            groups.erase(groups.begin() + at);
    }
    morphAuthoring.pendingMorphRenames.clear();
    const int index = getGroupPosition(editedClipGroupId);

    ClipEditStackEntry entry = std::move(clipEditStack.back());
    clipEditStack.pop_back();
    const bool toEnclosing = entry.parentWasEditing;
    layers = entry.layers;
    // The level's own thumbnails come back; those of keys that now show other content are
    // rendered again once the clip is placed (below).
    thumbnails = std::move(entry.thumbnails);
    owedThumbnailFrames = std::move(entry.owedThumbnailFrames);
    pendingThumbnailFrame = -1;
    const int finishedClipId = editedClipGroupId;

    invalidateFinalFrameCache();
    invalidateLivePhysicsPreviewCache();
    runtimePhysics.clear();
    selectedFigures.clear();
    activeFigureId = -1;
    selectedSegment = -1;
    const auto clampedLayer = [this](int layer) {
        return std::clamp(layer, 0, std::max(int(layers.size()) - 1, 0));
    };
    const auto clampedPlayhead = [this](int frame) {
        return std::clamp(frame, 0, std::max(getTotalFrameCount() - 1, 0));
    };

    if (toEnclosing) {
        clipEditMorphLinksBackup = entry.morphLinksBackup;
        clipEditLookTargetsBackup = entry.lookTargetsBackup;
        clipEditLayersBackup = entry.layersBackup;
        clipEditWrittenBySave = entry.writtenBySave || restoredSavedEdits;
        editingClip = true;
        editedClipGroupId = entry.parentClipId;
        activeLayer = clampedLayer(entry.activeLayer);
        setPlayheadAt(clampedPlayhead(entry.playhead), true, false);
        clipEditContextLayers = std::move(entry.contextLayers);
        clipEditContextLayer = entry.contextLayer;
        clipEditContextFrame = entry.contextFrame;
        clipEditContextFigureId = entry.contextFigureId;
        if (viewer)
            viewer->invalidateClipEditContextCache();
        if (!cancel) {
            placePendingClipInstance(index, skip);
            renderThumbnailsShowingClipAgain(finishedClipId);
        }
        pendingClipCreate = entry.pending;
        updateProperties();
        updateViews(false);
        return;
    }

    editingClip = false;
    // Inside the character workspace the stage is the active part's clip again: it stays the
    // clip being authored, so nothing placed on the stage may show it.
    editedClipGroupId = clipAuthoringGroupId();
    clipEditLayersBackup.clear();
    clipEditWrittenBySave = false;
    // Back on a character part the hooks stay: its drawings are edited as a clip's.
    morphAuthoring.syncStrokeTopologyHooks();
    activeLayer = clampedLayer(clipEditSceneActiveLayer);
    // The project path stays as it is: a Save As made during the edit named the file the
    // project now lives in.
    if (mainWindow)
        mainWindow->setEditingMovieclip(false);
    if (properties)
        properties->showSounds(true);
    if (viewer) {
        viewer->setSceneSize(clipEditSceneSize.width(), clipEditSceneSize.height());
        viewer->updateImageSize();
    }
    setPlayheadAt(clampedPlayhead(clipEditScenePlayhead), true, false);
    activeFigureId = -1;
    if (activeLayer >= 0 && activeLayer < int(layers.size())) {
        const auto& frames = layers[size_t(activeLayer)].frames;
        const auto key = frames.find(currentFrame);
        if (key != frames.end() && key->second.findFigure(clipEditInstanceFigureId)) {
            selectedFigures = {clipEditInstanceFigureId};
            activeFigureId = clipEditInstanceFigureId;
        }
    }
    if (!cancel) {
        placePendingClipInstance(index, skip);
        renderThumbnailsShowingClipAgain(finishedClipId);
        if (index != -1)
            setSceneDirty();
    } else if (restoredSavedEdits) {
        // The file on disk holds the edits that were just dropped.
        setSceneDirty();
    }
    clearPendingClipCreate();
    clipEditContextFigureId = -1;
    if (viewer)
        viewer->invalidateClipEditContextCache();
    if (mainWindow)
        mainWindow->moveToolPressed(true);
    if (topBar)
        updateTopBar();
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
}
