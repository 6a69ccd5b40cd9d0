/*
 * Makes an undo record copyable by value although it derives from QObject, whose own copy
 * operations are deleted. The copy constructor and the assignment operator both hand the work to
 * one field-by-field routine, so the two cannot drift apart. What belongs to the QObject side,
 * such as the parent and signal connections, stays with each instance.
 */
#include "director/undo_item.h"

// The base is built fresh with a null parent, because QObject cannot be copied. The copy therefore
// has no owner in the object tree, and whoever creates it decides its lifetime.
UndoItem::UndoItem(const UndoItem& other) : QObject(nullptr)
{
    copyFieldsFrom(other);
}

// An assigned item keeps its own QObject parent and connections; only the record's fields are
// replaced.
UndoItem& UndoItem::operator=(const UndoItem& other)
{
    // Self-assignment changes nothing and skips copying the whole record.
    if (this != &other)
        copyFieldsFrom(other);
    return *this;
}

// A field added to the class has to be added here by hand. Left out, it would keep its default in
// a copy-constructed item and its old value in an assigned one, with no compile error.
void UndoItem::copyFieldsFrom(const UndoItem& o)
{
    frameBefore = o.frameBefore;
    frameAfter = o.frameAfter;
    sourceKeysBefore = o.sourceKeysBefore;
    sourceKeysAfter = o.sourceKeysAfter;
    targetKeysBefore = o.targetKeysBefore;
    targetKeysAfter = o.targetKeysAfter;
    kind = o.kind;
    frameIndex = o.frameIndex;
    layerIndex = o.layerIndex;
    changedFrameIndices = o.changedFrameIndices;
    changedFramesBefore = o.changedFramesBefore;
    changedFramesAfter = o.changedFramesAfter;
    propKeyFrames = o.propKeyFrames;
    propKeysBefore = o.propKeysBefore;
    propKeysAfter = o.propKeysAfter;
    fromPosition = o.fromPosition;
    toPosition = o.toPosition;
    moveCount = o.moveCount;
    storedFrames = o.storedFrames;
    imageGroupsAfter = o.imageGroupsAfter;
    imageGroupsBefore = o.imageGroupsBefore;
    groupsBefore = o.groupsBefore;
    groupsAfter = o.groupsAfter;
    storedFrameIndices = o.storedFrameIndices;
    layer = o.layer;
    activeLayerBefore = o.activeLayerBefore;
    includesSceneKeys = o.includesSceneKeys;
    sceneKeysBefore = o.sceneKeysBefore;
    sceneKeysAfter = o.sceneKeysAfter;
    markersBefore = o.markersBefore;
    markersAfter = o.markersAfter;
    thumbnailsBefore = o.thumbnailsBefore;
    thumbnailsAfter = o.thumbnailsAfter;
    markerFrames = o.markerFrames;
    markerStatesBefore = o.markerStatesBefore;
    markerStatesAfter = o.markerStatesAfter;
    layerFxKeyframesBefore = o.layerFxKeyframesBefore;
    layerFxKeyframesAfter = o.layerFxKeyframesAfter;
    includesSceneFxClips = o.includesSceneFxClips;
    sceneFxClipsBefore = o.sceneFxClipsBefore;
    sceneFxClipsAfter = o.sceneFxClipsAfter;
    sceneFxNextClipIdBefore = o.sceneFxNextClipIdBefore;
    sceneFxNextClipIdAfter = o.sceneFxNextClipIdAfter;
    includesLayerFxClips = o.includesLayerFxClips;
    layerFxClipsBefore = o.layerFxClipsBefore;
    layerFxClipsAfter = o.layerFxClipsAfter;
    layerFxNextClipIdBefore = o.layerFxNextClipIdBefore;
    layerFxNextClipIdAfter = o.layerFxNextClipIdAfter;
    includesSoundClips = o.includesSoundClips;
    soundClipsBefore = o.soundClipsBefore;
    soundClipsAfter = o.soundClipsAfter;
    oldChannelName = o.oldChannelName;
    newChannelName = o.newChannelName;
    clipGroupId = o.clipGroupId;
    handleStartBefore = o.handleStartBefore;
    handleEndBefore = o.handleEndBefore;
    handleStartAfter = o.handleStartAfter;
    handleEndAfter = o.handleEndAfter;
    includesClipFit = o.includesClipFit;
    clipLengthBefore = o.clipLengthBefore;
    clipWidthBefore = o.clipWidthBefore;
    clipOriginBefore = o.clipOriginBefore;
    clipLengthAfter = o.clipLengthAfter;
    clipWidthAfter = o.clipWidthAfter;
    clipOriginAfter = o.clipOriginAfter;
    characterPartIndex = o.characterPartIndex;
    libraryInsert = o.libraryInsert;
    partOffsetBefore = o.partOffsetBefore;
    partOffsetAfter = o.partOffsetAfter;
    stepPosition = o.stepPosition;
}
