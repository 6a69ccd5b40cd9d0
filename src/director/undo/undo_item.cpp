/*
 * Copies and moves undo records. QObject can be neither copied nor moved, so the two constructors
 * and two assignments are written by hand and leave the fields to one template, assignFieldsFrom,
 * which copies from an lvalue and moves from an rvalue. Single frames and the layer go through
 * helpers that swap out their main container before assigning the rest. A member added to UndoItem
 * must be added to that template as well, or copies and moves silently leave it behind.
 */
#include "director/undo/undo_item.h"

#include <type_traits>
#include <utility>

namespace {

// With the frames parked in a local map, the assignment copies a layer whose frame map is empty,
// so its cost does not grow with the number of frames. The last swap then gives the target the
// parked map. The source keeps its other fields but ends with no frames.
void moveLayerInto(Layer& target, Layer& source)
{
    std::map<int, Frame> frames;
    frames.swap(source.frames);
    target = source;
    target.frames.swap(frames);
}

} // namespace

void moveFrameInto(Frame& target, Frame& source)
{
    if (&target == &source)
        return;
    CowVector<Figure> figures;
    figures.swap(source.figures);
    target = source;
    target.figures.swap(figures);
}

UndoItem::UndoItem(const UndoItem& other) : QObject(nullptr)
{
    assignFieldsFrom(other);
}

UndoItem& UndoItem::operator=(const UndoItem& other)
{
    if (this != &other)
        assignFieldsFrom(other);
    return *this;
}

UndoItem::UndoItem(UndoItem&& other) noexcept : QObject(nullptr)
{
    assignFieldsFrom(std::move(other));
}

UndoItem& UndoItem::operator=(UndoItem&& other) noexcept
{
    // Needed for more than speed: a standard container moved onto itself is left with unspecified
    // content.
    if (this != &other)
        assignFieldsFrom(std::move(other));
    return *this;
}

template <typename Source> void UndoItem::assignFieldsFrom(Source&& o)
{
    // A const UndoItem& argument deduces Source as a reference and gives false; std::move(other)
    // deduces a plain UndoItem and gives true.
    constexpr bool kMove = !std::is_lvalue_reference_v<Source>;
    if constexpr (kMove)
        moveFrameInto(frameBefore, o.frameBefore);
    else
        frameBefore = o.frameBefore;
    if constexpr (kMove)
        moveFrameInto(frameAfter, o.frameAfter);
    else
        frameAfter = o.frameAfter;
    // Forwarding o again on line after line works because each access moves out just the member it
    // names.
    sourceKeysBefore = std::forward<Source>(o).sourceKeysBefore;
    sourceKeysAfter = std::forward<Source>(o).sourceKeysAfter;
    targetKeysBefore = std::forward<Source>(o).targetKeysBefore;
    targetKeysAfter = std::forward<Source>(o).targetKeysAfter;
    // Numbers and enums are copied even in a move, so a record moved from still shows its old kind
    // and indices although its lists have been handed over. The kind cannot tell whether a record
    // still has its content.
    kind = std::forward<Source>(o).kind;
    frameIndex = std::forward<Source>(o).frameIndex;
    layerIndex = std::forward<Source>(o).layerIndex;
    changedFrameIndices = std::forward<Source>(o).changedFrameIndices;
    // The whole vector changes hands in a move, so its frames need no moveFrameInto one by one.
    changedFramesBefore = std::forward<Source>(o).changedFramesBefore;
    changedFramesAfter = std::forward<Source>(o).changedFramesAfter;
    propKeyFrames = std::forward<Source>(o).propKeyFrames;
    propKeysBefore = std::forward<Source>(o).propKeysBefore;
    propKeysAfter = std::forward<Source>(o).propKeysAfter;
    includesSceneWind = o.includesSceneWind;
    sceneWindBefore = o.sceneWindBefore;
    sceneWindAfter = o.sceneWindAfter;
    fromPosition = std::forward<Source>(o).fromPosition;
    toPosition = std::forward<Source>(o).toPosition;
    includesCaptureRoot = o.includesCaptureRoot;
    clearImageId = o.clearImageId;
    clearImageBefore = o.clearImageBefore;
    clearImageAfter = o.clearImageAfter;
    captureRootBefore = std::forward<Source>(o).captureRootBefore;
    captureRootAfter = std::forward<Source>(o).captureRootAfter;
    moveCount = std::forward<Source>(o).moveCount;
    storedFrames = std::forward<Source>(o).storedFrames;
    imageGroupsAfter = std::forward<Source>(o).imageGroupsAfter;
    imageGroupsBefore = std::forward<Source>(o).imageGroupsBefore;
    groupsBefore = std::forward<Source>(o).groupsBefore;
    groupsAfter = std::forward<Source>(o).groupsAfter;
    storedFrameIndices = std::forward<Source>(o).storedFrameIndices;
    if constexpr (kMove)
        moveLayerInto(layer, o.layer);
    else
        layer = o.layer;
    activeLayerBefore = std::forward<Source>(o).activeLayerBefore;
    includesSceneKeys = std::forward<Source>(o).includesSceneKeys;
    sceneKeysBefore = std::forward<Source>(o).sceneKeysBefore;
    sceneKeysAfter = std::forward<Source>(o).sceneKeysAfter;
    markersBefore = std::forward<Source>(o).markersBefore;
    markersAfter = std::forward<Source>(o).markersAfter;
    thumbnailsBefore = std::forward<Source>(o).thumbnailsBefore;
    thumbnailsAfter = std::forward<Source>(o).thumbnailsAfter;
    markerFrames = std::forward<Source>(o).markerFrames;
    markerStatesBefore = std::forward<Source>(o).markerStatesBefore;
    markerStatesAfter = std::forward<Source>(o).markerStatesAfter;
    layerFxKeyframesBefore = std::forward<Source>(o).layerFxKeyframesBefore;
    layerFxKeyframesAfter = std::forward<Source>(o).layerFxKeyframesAfter;
    // The flag and its four values belong together: the flag starts out false, so a new copy that
    // missed it would look like a record without scene clips.
    includesSceneFxClips = std::forward<Source>(o).includesSceneFxClips;
    sceneFxClipsBefore = std::forward<Source>(o).sceneFxClipsBefore;
    sceneFxClipsAfter = std::forward<Source>(o).sceneFxClipsAfter;
    sceneFxNextClipIdBefore = std::forward<Source>(o).sceneFxNextClipIdBefore;
    sceneFxNextClipIdAfter = std::forward<Source>(o).sceneFxNextClipIdAfter;
    includesLayerFxClips = std::forward<Source>(o).includesLayerFxClips;
    layerFxClipsBefore = std::forward<Source>(o).layerFxClipsBefore;
    layerFxClipsAfter = std::forward<Source>(o).layerFxClipsAfter;
    layerFxNextClipIdBefore = std::forward<Source>(o).layerFxNextClipIdBefore;
    layerFxNextClipIdAfter = std::forward<Source>(o).layerFxNextClipIdAfter;
    includesSoundClips = std::forward<Source>(o).includesSoundClips;
    soundClipsBefore = std::forward<Source>(o).soundClipsBefore;
    soundClipsAfter = std::forward<Source>(o).soundClipsAfter;
    oldChannelName = std::forward<Source>(o).oldChannelName;
    newChannelName = std::forward<Source>(o).newChannelName;
    clipGroupId = std::forward<Source>(o).clipGroupId;
    handleStartBefore = std::forward<Source>(o).handleStartBefore;
    handleEndBefore = std::forward<Source>(o).handleEndBefore;
    handleStartAfter = std::forward<Source>(o).handleStartAfter;
    handleEndAfter = std::forward<Source>(o).handleEndAfter;
    includesClipFit = std::forward<Source>(o).includesClipFit;
    clipLengthBefore = std::forward<Source>(o).clipLengthBefore;
    clipWidthBefore = std::forward<Source>(o).clipWidthBefore;
    clipOriginBefore = std::forward<Source>(o).clipOriginBefore;
    clipLengthAfter = std::forward<Source>(o).clipLengthAfter;
    clipWidthAfter = std::forward<Source>(o).clipWidthAfter;
    clipOriginAfter = std::forward<Source>(o).clipOriginAfter;
    characterPartIndex = std::forward<Source>(o).characterPartIndex;
    characterClipsBefore = std::forward<Source>(o).characterClipsBefore;
    characterClipsAfter = std::forward<Source>(o).characterClipsAfter;
    libraryInsert = std::forward<Source>(o).libraryInsert;
    partOffsetBefore = std::forward<Source>(o).partOffsetBefore;
    partOffsetAfter = std::forward<Source>(o).partOffsetAfter;
    // Losing this would split a user step: if the middle of three records came out as Alone, undo
    // would take back the last and the middle, then stop before the first.
    stepPosition = std::forward<Source>(o).stepPosition;
    // Carried along too, so a copy made from a record in the history keeps that record's serial
    // rather than starting at 0.
    historySerial = o.historySerial;
}
