#pragma once

#include "model/character.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/group.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "model/timeline_marker.h"

#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// What an undo record describes; 0 marks an empty record.
enum class UndoKind : int {
    None = 0,
    FrameChange = 1,
    DeletedFrames = 2,
    NewFrame = 3,
    MoveFrames = 4,
    InsertFrames = 5,
    MoveSoundOrCamera = 6,
    ChangedFrames = 7,
    PropKeyframes = 8,
    TimelineMarkers = 9,
    ReplaceLayer = 10,
    DeleteLayer = 11,
    MoveLayer = 12,
    DuplicateLayer = 13,
    LayerFxStacks = 14,
    MorphRename = 15,
    ClipDefaultHandles = 16,
    SoundClips = 17,
    CharacterClips = 18,
};

// The character workspace's document as a whole: every clip, every character, the scene's layers
// put aside while a part is shown, and the part's stage.
struct CharacterClipsState
{
    std::vector<Group> groups;
    std::vector<Character> characters;
    // The scene's layers only when they show one of the clips (a fit re-expresses where those
    // segments attach); otherwise they are left out and left alone.
    bool withSceneLayers = false;
    std::vector<Layer> sceneLayers;
    std::vector<Layer> stageLayers;
};

// A record's place in a user step made of several records. Undo goes on past Last and Middle,
// redo past Middle and First.
enum class UndoStepPosition : int {
    Alone = 0,
    Last = 1,
    Middle = 2,
    First = 3,
};

// One undoable change: copies of what the change touched, before and after it. One record type
// serves every kind; the kind says which slots are filled and how they are written back. A
// QObject by inheritance only: records are values without parent or identity.
class UndoItem : public QObject
{
    Q_OBJECT
public:
    UndoItem() = default;
    UndoItem(const UndoItem& other);
    UndoItem& operator=(const UndoItem& other);
    // Records are large and the history moves them between its lists: moving hands over the
    // frames' figures instead of copying them.
    UndoItem(UndoItem&& other) noexcept;
    UndoItem& operator=(UndoItem&& other) noexcept;
    ~UndoItem() override = default;

    Frame frameBefore;
    Frame frameAfter;
    PropKeyframeFrameSnapshot sourceKeysBefore;
    PropKeyframeFrameSnapshot sourceKeysAfter;
    PropKeyframeFrameSnapshot targetKeysBefore;
    PropKeyframeFrameSnapshot targetKeysAfter;
    UndoKind kind = UndoKind::None;
    int frameIndex = 0;
    int layerIndex = 0;
    std::vector<int> changedFrameIndices;
    std::vector<Frame> changedFramesBefore;
    std::vector<Frame> changedFramesAfter;
    std::vector<int> propKeyFrames;
    std::vector<PropKeyframeFrameSnapshot> propKeysBefore;
    std::vector<PropKeyframeFrameSnapshot> propKeysAfter;
    // Wind edits also change the fixed wind, which a replay must bring back with the keys.
    bool includesSceneWind = false;
    SceneWindState sceneWindBefore;
    SceneWindState sceneWindAfter;
    int fromPosition = -1;
    int toPosition = -1;
    // A picture whose background flag the record turned, with the flag before and after; -1 for
    // none.
    int clearImageId = -1;
    bool clearImageBefore = false;
    bool clearImageAfter = false;
    // The stop-motion capture root before and after, for a record that moved it.
    bool includesCaptureRoot = false;
    QString captureRootBefore;
    QString captureRootAfter;
    int moveCount = 1;
    std::vector<Frame> storedFrames;
    std::vector<ImageGroup> imageGroupsAfter;
    std::vector<ImageGroup> imageGroupsBefore;
    std::vector<Group> groupsBefore;
    std::vector<Group> groupsAfter;
    std::vector<int> storedFrameIndices;
    Layer layer;
    int activeLayerBefore = 0;
    bool includesSceneKeys = false;
    PropKeyframeStore sceneKeysBefore;
    PropKeyframeStore sceneKeysAfter;
    std::map<int, TimelineMarker> markersBefore;
    std::map<int, TimelineMarker> markersAfter;
    std::map<int, QPixmap> thumbnailsBefore;
    std::map<int, QPixmap> thumbnailsAfter;
    std::vector<int> markerFrames;
    std::vector<std::optional<TimelineMarker>> markerStatesBefore;
    std::vector<std::optional<TimelineMarker>> markerStatesAfter;
    std::map<int, LayerFxKeyframe> layerFxKeyframesBefore;
    std::map<int, LayerFxKeyframe> layerFxKeyframesAfter;
    bool includesSceneFxClips = false;
    std::vector<FxClip> sceneFxClipsBefore;
    std::vector<FxClip> sceneFxClipsAfter;
    int sceneFxNextClipIdBefore = 1;
    int sceneFxNextClipIdAfter = 1;
    bool includesLayerFxClips = false;
    std::vector<FxClip> layerFxClipsBefore;
    std::vector<FxClip> layerFxClipsAfter;
    int layerFxNextClipIdBefore = 1;
    int layerFxNextClipIdAfter = 1;
    bool includesSoundClips = false;
    SoundClipStore soundClipsBefore;
    SoundClipStore soundClipsAfter;
    QString oldChannelName;
    QString newChannelName;
    int clipGroupId = -1;
    QPointF handleStartBefore{0.0, 0.0};
    QPointF handleEndBefore{0.0, 0.0};
    QPointF handleStartAfter{0.0, 0.0};
    QPointF handleEndAfter{0.0, 0.0};
    bool includesClipFit = false;
    double clipLengthBefore = 0.0;
    double clipWidthBefore = 0.0;
    QPointF clipOriginBefore{0.0, 0.0};
    double clipLengthAfter = 0.0;
    double clipWidthAfter = 0.0;
    QPointF clipOriginAfter{0.0, 0.0};
    int characterPartIndex = -1;
    // Clips and characters changed together, as when handles worked out from the art are written
    // with the edit that followed.
    CharacterClipsState characterClipsBefore;
    CharacterClipsState characterClipsAfter;
    bool libraryInsert = false;
    QPointF partOffsetBefore{0.0, 0.0};
    QPointF partOffsetAfter{0.0, 0.0};
    UndoStepPosition stepPosition = UndoStepPosition::Alone;
    // The history's serial when the record entered the undo list; 0 outside the history.
    quint64 historySerial = 0;

private:
    template <typename Source> void assignFieldsFrom(Source&& other);
};

// Moves a frame's content into another frame: its figures are handed over, the rest is copied
// through the frame's own assignment (so fields added to Frame later are never lost).
void moveFrameInto(Frame& target, Frame& source);
