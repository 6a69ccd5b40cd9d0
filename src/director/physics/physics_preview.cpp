// The Director's side of the "Physics Preview" dialog: opening it, and the whole copies of the
// scene that make a preview bake reversible (the dialog's snapshot and the backup of each
// Preview), and the one undo step an applied bake leaves.
#include "director/core/director.h"

#include "director/undo/key_shift_undo.h"
#include "director/physics/physics_frame_bake.h"

#include <algorithm>

namespace {

// Copies the scene's layers, keys, sounds, markers, thumbnails and selection out of the Director
// and puts them back, so that a bake can be undone as a whole. The capture and writeStores have to
// cover the same members, or a restore would leave one of them out of step with the rest. A
// restore writes the stores first and refreshes second, because the refresh works from the
// restored frame. The same stores serve the dialog's snapshot, the Preview backup and the undo
// record.
void writeStores(Director& d, const PhysicsPreviewStores& stores)
{
    d.layers = stores.layers;
    d.sceneKeys = stores.sceneKeys;
    d.soundClips = stores.soundClips;
    d.timelineMarkers = stores.markers;
    d.thumbnails = stores.thumbnails;
    d.owedThumbnailFrames = stores.owedThumbnails;
    d.currentFrame = stores.currentFrame;
    d.selectedFrames = stores.selectedFrames;
    if (d.sceneModified != stores.modified) {
        d.sceneModified = stores.modified;
        emit d.updateTitle();
    }
}

void refreshAfterRestore(Director& d)
{
    d.invalidateFinalFrameCache();
    if (d.frameViewer)
        d.frameViewer->updateSize();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.updateProperties();
    // The active layer is not among the restored members, so the index is looked up for the layer
    // active now, at the restored frame.
    if (d.frameViewer)
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    d.invalidateSoundTrackCache();
}

} // namespace

PhysicsPreviewStores capturePhysicsPreviewStores(const Director& d)
{
    PhysicsPreviewStores stores;
    stores.layers = d.layers;
    stores.sceneKeys = d.sceneKeys;
    stores.soundClips = d.soundClips;
    stores.markers = d.timelineMarkers;
    stores.thumbnails = d.thumbnails;
    stores.owedThumbnails = d.owedThumbnailFrames;
    stores.currentFrame = d.currentFrame;
    stores.selectedFrames = d.selectedFrames;
    stores.modified = d.sceneModified;
    return stores;
}

PhysicsPreviewSnapshot takePhysicsPreviewSnapshot(Director& d)
{
    return PhysicsPreviewSnapshot{&d, capturePhysicsPreviewStores(d)};
}

void restorePhysicsPreviewSnapshot(const PhysicsPreviewSnapshot& snapshot)
{
    if (!snapshot.owner)
        return;
    writeStores(*snapshot.owner, snapshot.stores);
    refreshAfterRestore(*snapshot.owner);
}

void recordPhysicsBakeUndo(const PhysicsPreviewSnapshot& snapshot)
{
    if (!snapshot.owner)
        return;
    const PhysicsPreviewStores& before = snapshot.stores;
    // The record holds the state from before the bake, while commit is handed the Director as it
    // stands, so this is called once the baked keys are in the scene.
    const KeyShiftUndo record(before.layers, before.sceneKeys, before.markers, before.thumbnails,
                              before.soundClips);
    record.commit(*snapshot.owner);
}

void Director::backupPhysicsPreviewState()
{
    // Replaces any earlier backup; physicsPreviewBackupValid is not changed here.
    physicsPreviewBackup = capturePhysicsPreviewStores(*this);
}

void Director::restorePhysicsPreviewState()
{
    writeStores(*this, physicsPreviewBackup);
    refreshAfterRestore(*this);
}

void Director::generatePhysicsFrames(bool)
{
    if (layers.empty())
        return;
    const int frames = physicsPreviewRequestedFrames >= 2 ? physicsPreviewRequestedFrames : 1;
    const bool autoPreview = physicsPreviewAutoRun;
    // The request is copied to locals and reset before the dialog runs, so it serves one opening
    // only. A requested 0 or 1 becomes 1, while 24 stays 24.
    physicsPreviewRequestedFrames = 150;
    physicsPreviewAutoRun = false;
    if (runPhysicsPreviewDialog)
        runPhysicsPreviewDialog(frames, autoPreview);
}

void Director::previewPhysicsFramesFromPanel(int count)
{
    physicsPreviewRequestedFrames = count < 2 ? 1 : count;
    physicsPreviewAutoRun = true;
    generatePhysicsFrames(false);
}
