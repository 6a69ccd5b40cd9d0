#pragma once

#include "director/undo/undo_item.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

class Director;

// What a replay asks of the subsystems around the scene data: the morph session and cache, the
// pending fill points, the stop-motion camera and image windows, the linked-image window, the
// playhead, and the frame edits a replay re-runs with their recording switched off. Each call goes
// to Director or the stop-motion singletons; tests put a recorder in between to see what a replay
// asked for and with which flags.
class UndoReplayCalls
{
public:
    virtual ~UndoReplayCalls() = default;

    virtual void commitMorphShapeEdit();
    virtual void resyncMorphSessionAfterHistory();
    virtual void clearMorphCache();
    virtual void deleteLastFillPoint(bool fromHistory);
    virtual void invalidateStopMotionImageWindow();
    virtual void manageStopMotionImages();
    virtual void invalidateLinkedImageWindow();
    virtual void manageLinkedImages();
    // The stop-motion capture camera and the frame the stop-motion views show.
    virtual void setStopMotionCameraAt(int frame);
    virtual void setStopMotionHostFrame(int frame);
    virtual void setStopMotionCaptureRoot(const QString& root);
    virtual void setPlayheadAt(int frame, bool fromHistory, bool fromPlayback);
    virtual void moveFrames(int targetSequenceIndex, bool record);
    virtual void deleteSomething(bool fromHistory);
};

// Takes the lists by value: callers that are done with them move them in, so the record holds
// them without another copy.
void recordChangedFramesUndo(class Undo& undo, std::vector<int> frames, std::vector<Frame> before,
                             std::vector<Frame> after);

// The undo history: at most 100 records to undo and a list of undone records to redo. Every
// undoable edit records itself, either with a bracket (a start with the state before, the edit,
// a finalize with the state after) or with one add call given both states. A record that is part
// of a user step of several records carries its place in the step, so that undo and redo replay
// the step as one.
class Undo : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxUndos = 100;

    // The one history, constructed on first use. Like Director it is torn down before the
    // application object goes; a reset rebuilds it at the same address.
    static Undo& instance();
    static void tearDownInstance();
    static void resetInstance();

    // ---- brackets -----------------------------------------------------------------------------
    void startUndoChangeFrame(Frame before, int frame, int layer, int kind);
    void finalizeFrameChangeUndo(Frame after);
    void startChangedFramesUndo(std::vector<int> frames, std::vector<Frame> before, int layer);
    void finalizeChangedFramesUndo(std::vector<Frame> after);
    void startChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before);
    void finalizeChangedLayerFxStacksUndo(std::map<int, LayerFxKeyframe> after);
    void startChangedPropKeyframesUndo(std::vector<int> frames,
                                       std::vector<PropKeyframeFrameSnapshot> before);
    void finalizeChangedPropKeyframesUndo(std::vector<PropKeyframeFrameSnapshot> after);
    void startChangedSoundClipsUndo(SoundClipStore before);
    void finalizeChangedSoundClipsUndo(SoundClipStore after);

    // ---- single recorders ---------------------------------------------------------------------
    void addUndoDeletedFrames(std::vector<Frame> frames, std::vector<int> keys, int layer);
    void addNewFrameUndo(Frame frame, int frameNumber, int layer);
    void addMoveFramesUndo(int fromIndex, int toIndex, int count, int layer);
    void insertFramesUndo(int start, std::vector<Frame> frames, int layer, int unused);
    void addMoveSoundOrCameraUndo(const PropKeyframeFrameSnapshot& sourceBefore,
                                  const PropKeyframeFrameSnapshot& targetBefore,
                                  const PropKeyframeFrameSnapshot& sourceAfter,
                                  const PropKeyframeFrameSnapshot& targetAfter, int sourceFrame,
                                  int targetFrame);
    void addChangedFramesUndo(std::vector<int> frames, std::vector<Frame> before,
                              std::vector<Frame> after, int layer, int characterPart,
                              QPointF partOffsetBefore, QPointF partOffsetAfter);
    void addChangedPropKeyframesUndo(std::vector<int> frames,
                                     std::vector<PropKeyframeFrameSnapshot> before,
                                     std::vector<PropKeyframeFrameSnapshot> after);
    void addChangedPropKeyframesUndo(std::vector<int> frames,
                                     std::vector<PropKeyframeFrameSnapshot> before,
                                     std::vector<PropKeyframeFrameSnapshot> after,
                                     SceneWindState windBefore, SceneWindState windAfter);
    void addChangedPropKeyframesUndo(std::vector<int> frames,
                                     std::vector<PropKeyframeFrameSnapshot> before,
                                     std::vector<PropKeyframeFrameSnapshot> after,
                                     std::vector<FxClip> sceneClipsBefore, int nextClipIdBefore,
                                     std::vector<FxClip> sceneClipsAfter, int nextClipIdAfter);
    void addChangedTimelineMarkersUndo(std::vector<int> frames,
                                       std::vector<std::optional<TimelineMarker>> before,
                                       std::vector<std::optional<TimelineMarker>> after);
    void addReplaceLayerUndo(std::vector<int> keysBefore, std::vector<Frame> framesBefore,
                             std::vector<int> keysAfter, std::vector<Frame> framesAfter, int layer,
                             const PropKeyframeStore& sceneKeysBefore,
                             const PropKeyframeStore& sceneKeysAfter, bool withSceneKeys,
                             const std::map<int, TimelineMarker>& markersBefore,
                             const std::map<int, TimelineMarker>& markersAfter,
                             const std::map<int, QPixmap>& thumbnailsBefore,
                             const std::map<int, QPixmap>& thumbnailsAfter,
                             const SoundClipStore& soundBefore, const SoundClipStore& soundAfter,
                             bool withSound);
    void addDeleteLayerUndo(const Layer& layer, int index, int activeLayerBefore);
    void addMoveLayerUndo(int from, int to, int activeLayerBefore);
    // activeLayerBefore: the layer active before the copy came, -1 when the caller keeps none.
    void addDuplicateLayerUndo(const Layer& duplicate, int index, int activeLayerBefore = -1);
    void addChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before,
                                     std::map<int, LayerFxKeyframe> after);
    void addChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before,
                                     std::map<int, LayerFxKeyframe> after,
                                     std::vector<FxClip> clipsBefore, int nextClipIdBefore,
                                     std::vector<FxClip> clipsAfter, int nextClipIdAfter);
    void addMorphRenameUndo(const QString& oldName, const QString& newName);
    void addClipDefaultHandlesUndo(int clipId, QPointF startBefore, QPointF endBefore,
                                   QPointF startAfter, QPointF endAfter);
    void addClipDefaultHandlesUndo(int clipId, QPointF startBefore, QPointF endBefore,
                                   QPointF startAfter, QPointF endAfter, double lengthBefore,
                                   double widthBefore, QPointF originBefore, double lengthAfter,
                                   double widthAfter, QPointF originAfter);
    void addChangedSoundClipsUndo(const SoundClipStore& before, const SoundClipStore& after);
    void addCharacterClipsUndo(CharacterClipsState before, CharacterClipsState after);

    // ---- the newest record --------------------------------------------------------------------
    void addImageGroups(std::vector<ImageGroup> before, std::vector<ImageGroup> after);
    void addGroups(std::vector<Group> before, std::vector<Group> after);
    void setLastUndoCameraAt(int undoFrame, int redoFrame);
    void setLastUndoCaptureRoot(const QString& undoRoot, const QString& redoRoot);
    // The newest record also turns the background flag of the picture with that id.
    void setLastUndoImageBackground(int imageId, bool before, bool after);
    void setUndoPosition(int position);
    void finishLibraryUndo(int frame, std::vector<int> keys, std::vector<Frame> frames);
    void replaceLastChangeFrames(const Frame& before, const Frame& after);
    bool lastChangeIs(int frame, int layer, Frame* out) const;

    // ---- other --------------------------------------------------------------------------------
    void appendExtraChangedFramesToPending(std::vector<int> frames, std::vector<Frame> before,
                                           std::vector<Frame> after);
    // Lets the open frame-change record hold its layer's effect clips as they are now, and as
    // they are when it closes: an edit of the frame that remounts clips (a merge of figures)
    // then undoes them with the frame, as one step.
    void addLayerFxClipsToPending();
    // Pushes a finished record: the limit applies, the records still to redo stay.
    void addUndo(UndoItem record);
    void limitUndos();
    // Empties both lists and closes an open bracket: a record begun in the old project must
    // not land in the history of the new one.
    void clearAll();

    // Null puts back the calls that go straight to Director; the history never owns them.
    void setReplayCalls(UndoReplayCalls* calls);

    bool isPending() const { return pending; }
    // Changes whenever a record enters or leaves the history (push, undo, redo, clear), so that a
    // caller can tell that nothing happened to it since it last looked.
    quint64 historySerial() const { return serial; }
    // Folds a further change of the same frames into the newest record when it is a changed-frames
    // record of exactly those frames and that layer: its after-frames become `after`. False, and
    // nothing changed, otherwise.
    bool extendLastChangedFrames(const std::vector<int>& frames, int layer,
                                 const std::vector<Frame>& after);
    // The same for a further change of a layer's effect keys and clips (a layer-effect record of
    // that layer with clips) and of scene keys with the scene clips (a scene-key record of exactly
    // those frames with clips): the record's after-state becomes the one given.
    bool extendLastLayerFxStacks(int layer, const std::map<int, LayerFxKeyframe>& after,
                                 const std::vector<FxClip>& clipsAfter, int nextClipIdAfter);
    bool extendLastPropKeyframes(const std::vector<int>& frames,
                                 const std::vector<PropKeyframeFrameSnapshot>& after,
                                 const std::vector<FxClip>& sceneClipsAfter, int nextClipIdAfter);
    // The same for a further wind write (a scene-key record with the fixed wind) at frames that
    // record already holds: their after-states and the fixed wind after become the ones given.
    bool extendLastSceneWind(const std::vector<int>& frames,
                             const std::vector<PropKeyframeFrameSnapshot>& after,
                             SceneWindState windAfter);
    // Drops the open record, which then leaves no entry.
    void discardPending() { closeBracket(); }
    const UndoItem& pendingItem() const { return pendingRecord; }
    const std::deque<UndoItem>& undos() const { return undoList; }
    const std::deque<UndoItem>& redos() const { return redoList; }

public slots:
    void undoIt();
    void redo();

public:
    Director* director = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    Undo();
    ~Undo() override = default;

    // Opens a bracket with the record unless one is open and still live.
    bool openBracket(UndoItem record);
    void closeBracket();
    // Asks, once the events already queued have run, whether the open bracket was left behind.
    void scheduleBracketCheck();
    void checkBracket(unsigned generation);
    // A mouse button, the pen on the tablet or a key is down: an edit may still be running.
    bool inputHeld() const;
    void push(UndoItem record);
    void clearRedo() { redoList.clear(); }

    UndoReplayCalls& calls();
    void undoRecord(const UndoItem& record);
    void redoRecord(const UndoItem& record);
    void applyExtras(const UndoItem& record, bool before);
    void refreshAfterReplay();

    bool pending = false;
    quint64 serial = 0;
    std::deque<UndoItem> undoList;
    std::deque<UndoItem> redoList;
    UndoItem pendingRecord;
    UndoReplayCalls* replayCalls = nullptr;

    // Set once the event loop ran with nothing held after the bracket opened: the edit that
    // opened it has returned without finishing it.
    bool pendingCrossedEventLoop = false;
    // The bracket check found input held; the release of that input checks again.
    bool bracketCheckWaitsForRelease = false;
    unsigned bracketGeneration = 0;
    // Input held now, as the application's events tell (a tablet pen and keys are not kept by
    // Qt the way the mouse buttons are).
    bool penDown = false;
    std::set<int> keysDown;
};
