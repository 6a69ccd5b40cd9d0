// Recording changes: the bracket, the single recorders, the limit and the newest-record extras.
#include "director/undo/undo.h"

#include "director/core/director.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

// Raw bytes aligned for an Undo. The object is built here by placement new, so no static
// destructor runs for it at exit; it ends when tearDownInstance calls the destructor.
alignas(Undo) unsigned char g_undoStorage[sizeof(Undo)];
// Null while no object is alive in the storage. instance and tearDownInstance both decide by this
// pointer, so it must change together with the construction and the destruction.
Undo* g_undo = nullptr;

// QPointF's own fuzzy comparison, coordinate by coordinate.
bool undoFuzzyEqual(double a, double b)
{
    // A relative test fails next to zero: the smaller magnitude is 0, so only an exact match would
    // pass. Here an absolute limit is used instead, so 0 and 1e-13 count as equal.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    // The allowed difference grows with the smaller magnitude. For 1000 against 1000 + 1e-10 the
    // left side is about 100, which is below 1000, so they are equal; with 1e-8 it is about 10000
    // and they differ.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool undoSamePoint(const QPointF& a, const QPointF& b)
{
    return undoFuzzyEqual(a.x(), b.x()) && undoFuzzyEqual(a.y(), b.y());
}

} // namespace

// Builds the object on the first call, and again on the first call after a teardown.
Undo& Undo::instance()
{
    if (!g_undo) {
        Director& director = Director::instance();
        g_undo = new (g_undoStorage) Undo;
        // The pointer is set after the constructor has run, so the constructor must not use
        // `director`.
        g_undo->director = &director;
    }
    return *g_undo;
}

// Does nothing when no object is alive, so it can be called twice. The destructor is called by
// hand because the storage is static and there is nothing to delete; a later instance() builds a
// fresh object in the same bytes.
void Undo::tearDownInstance()
{
    if (g_undo) {
        Undo* undo = g_undo;
        g_undo = nullptr;
        undo->~Undo();
    }
}

// Replaces the object rather than emptying it, so its constructor runs again and installs the
// event filter for the new one. The new object has the same address as the old.
void Undo::resetInstance()
{
    tearDownInstance();
    instance();
}

Undo::Undo()
{
    // Watches the application's input so that a bracket held open by a pen or a key is told
    // from one that was abandoned. Qt forgets a filter object when it is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// Keeps the bare pointer and replaces the one set before, so the object behind it must stay alive
// for as long as it is set here.
void Undo::setReplayCalls(UndoReplayCalls* calls)
{
    replayCalls = calls;
}

void recordChangedFramesUndo(Undo& undo, std::vector<int> frames, std::vector<Frame> before,
                             std::vector<Frame> after)
{
    // The layer is the one active at the moment of this call, so call it before the active layer
    // changes. Part -1 with zero offsets marks a record without a character part, the only sort of
    // changed-frames record that extendLastChangedFrames accepts.
    undo.addChangedFramesUndo(std::move(frames), std::move(before), std::move(after),
                              Director::instance().activeLayer, -1, QPointF(0.0, 0.0),
                              QPointF(0.0, 0.0));
}

// ---- the bracket --------------------------------------------------------------------------------

bool Undo::openBracket(UndoItem record)
{
    if (pending) {
        // A start inside an open bracket belongs to the same edit (a nested edit, a slider or a
        // pen still being dragged, a key held down, an edit whose finish was queued): the first
        // start wins. A bracket that stayed open after the event loop ran with nothing held was
        // abandoned by an edit that never finalized it; keeping it would swallow every later
        // bracket, so it is dropped.
        if (!pendingCrossedEventLoop)
            return false;
        qWarning() << "[Undo] dropping an unfinished record of kind"
                   << static_cast<int>(pendingRecord.kind);
    }
    pendingRecord = std::move(record);
    pending = true;
    pendingCrossedEventLoop = false;
    bracketCheckWaitsForRelease = false;
    // Makes check events still queued for an earlier bracket harmless. If bracket 1 closes and
    // bracket 2 opens before the event loop runs, the event carrying 1 finds generation 2 and is
    // ignored, so bracket 2 is judged by its own check.
    ++bracketGeneration;
    scheduleBracketCheck();
    return true;
}

namespace {

// Registered once at start-up, so the number cannot collide with Qt's own event types or with
// others registered in the same way.
const QEvent::Type kBracketCheckEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct BracketCheckEvent : QEvent
{
    // Carries the generation of the bracket it was posted for, because the bracket open on
    // delivery may be a different one.
    explicit BracketCheckEvent(unsigned g) : QEvent(kBracketCheckEvent), generation(g) {}
    unsigned generation;
};

} // namespace

void Undo::scheduleBracketCheck()
{
    // Without an application there is no event loop to run the check. The bracket is then never
    // marked as abandoned, and later starts are refused until something closes it.
    if (!QCoreApplication::instance())
        return;
    // Low priority: the events the edit queued before returning, such as a zero-delay timer that
    // finishes it, run first even though they were queued after this check.
    QCoreApplication::postEvent(this, new BracketCheckEvent(bracketGeneration),
                                Qt::LowEventPriority);
}

void Undo::customEvent(QEvent* event)
{
    // The cast relies on the type number being given to BracketCheckEvent alone.
    if (event->type() == kBracketCheckEvent)
        checkBracket(static_cast<BracketCheckEvent*>(event)->generation);
}

// Marks a bracket as left over but does not close it. A finalizer that comes late can still record
// it; only the next openBracket throws it away.
void Undo::checkBracket(unsigned generation)
{
    // Nothing to do when the bracket has closed, when another has replaced it, or when it is
    // marked already.
    if (!pending || generation != bracketGeneration || pendingCrossedEventLoop)
        return;
    if (inputHeld()) {
        // A drag or a held key may finish the edit on its release; look again then.
        bracketCheckWaitsForRelease = true;
        return;
    }
    bracketCheckWaitsForRelease = false;
    pendingCrossedEventLoop = true;
}

// Pen and key state come from what eventFilter has seen, while mouse buttons are asked of Qt
// directly.
bool Undo::inputHeld() const
{
    if (penDown || !keysDown.empty())
        return true;
    // Mouse state belongs to QGuiApplication, so the cast keeps a console application, which has
    // only a QCoreApplication, from asking for it.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Follows held keys and the pen for every object of the application, and posts a new check once
// the input that held a bracket open is let go. It only watches: the event goes on to its
// receiver.
bool Undo::eventFilter(QObject* watched, QEvent* event)
{
    // A key or pen event reaches the window and then the widget: the state is set, not counted.
    bool released = false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key sends repeated presses and releases. Counting the repeats would make the key
        // look released in the middle of the hold and let its bracket be marked as abandoned.
        if (!key->isAutoRepeat())
            keysDown.insert(key->key());
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // erase returns 0 for a key whose press was not seen here or whose release was already
        // handled, so the same release passing through a second object does not count again.
        if (!key->isAutoRepeat())
            released = keysDown.erase(key->key()) > 0;
        break;
    }
    case QEvent::TabletPress:
        penDown = true;
        break;
    case QEvent::TabletRelease:
        released = penDown;
        penDown = false;
        break;
    case QEvent::MouseButtonRelease:
        // Set without looking at which button it was; the inputHeld test below keeps waiting while
        // another button, a key or the pen is still down.
        released = true;
        break;
    case QEvent::ApplicationDeactivate:
        // The releases of what was held go to another program: forget it.
        released = penDown || !keysDown.empty();
        penDown = false;
        keysDown.clear();
        break;
    default:
        break;
    }
    // The release is filtered before the widget handles it; the check runs after that handler,
    // which normally finishes the edit.
    if (released && pending && bracketCheckWaitsForRelease && !inputHeld()) {
        // Cleared before posting, so the same release arriving again at the next object does not
        // post a second check. checkBracket sets it again if something is held by then.
        bracketCheckWaitsForRelease = false;
        scheduleBracketCheck();
    }
    return QObject::eventFilter(watched, event);
}

// Ends the bracket without recording it. Finalizers move pendingRecord out first, since the reset
// here would destroy its contents. The generation stays as it is: a check still queued finds no
// bracket pending.
void Undo::closeBracket()
{
    pending = false;
    pendingCrossedEventLoop = false;
    bracketCheckWaitsForRelease = false;
    pendingRecord = UndoItem();
}

// Gives the record a new serial, which is how a later edit can tell that nothing was recorded
// since its own step. The redo list is left alone, so a recorder of a new edit has to call
// clearRedo itself.
void Undo::push(UndoItem record)
{
    ++serial;
    record.historySerial = serial;
    undoList.push_back(std::move(record));
    limitUndos();
}

// The newest record is at the back, so the oldest steps are the ones dropped.
void Undo::limitUndos()
{
    while (undoList.size() > static_cast<std::size_t>(kMaxUndos))
        undoList.pop_front();
}

// Call it with the frame as it was before the edit. Inside an open bracket the record built here
// is discarded, so the state from the outermost start is the one Undo returns to.
void Undo::startUndoChangeFrame(Frame before, int frame, int layer, int kind)
{
    UndoItem record;
    moveFrameInto(record.frameBefore, before);
    record.frameIndex = frame;
    record.layerIndex = layer;
    // finalizeFrameChangeUndo closes only a record whose kind is FrameChange; one opened here with
    // another kind is left open by it.
    record.kind = static_cast<UndoKind>(kind);
    openBracket(std::move(record));
}

void Undo::finalizeFrameChangeUndo(Frame after)
{
    // A finish that does not match the open bracket is ignored and leaves it open, so an inner
    // edit of another kind cannot close the outer edit's record. The other finalizers follow the
    // same rule, except the one for sound clips.
    if (!pending || pendingRecord.kind != UndoKind::FrameChange)
        return;
    UndoItem record = std::move(pendingRecord);
    closeBracket();
    moveFrameInto(record.frameAfter, after);
    if (record.includesLayerFxClips && record.layerIndex >= 0 &&
        record.layerIndex < static_cast<int>(director->layers.size())) {
        // The clips after the edit are read from the live layer, not passed in, so the edit must
        // already be applied to the layer when this runs. The flag is set by
        // addLayerFxClipsToPending.
        const Layer& layer = director->layers[static_cast<std::size_t>(record.layerIndex)];
        record.layerFxClipsAfter = layer.fxClips;
        record.layerFxNextClipIdAfter = layer.nextFxClipId;
    }
    director->invalidateFinalFrameCacheForFrame(record.frameIndex);
    push(std::move(record));
    clearRedo();
}

void Undo::startChangedFramesUndo(std::vector<int> frames, std::vector<Frame> before, int layer)
{
    UndoItem record;
    record.kind = UndoKind::ChangedFrames;
    record.changedFrameIndices = std::move(frames);
    record.changedFramesBefore = std::move(before);
    record.layerIndex = layer;
    openBracket(std::move(record));
}

void Undo::finalizeChangedFramesUndo(std::vector<Frame> after)
{
    if (!pending || pendingRecord.kind != UndoKind::ChangedFrames)
        return;
    UndoItem record = std::move(pendingRecord);
    closeBracket();
    // Replaces the whole list, including entries that appendExtraChangedFramesToPending added.
    // `after` must therefore have one frame for each recorded index, appended ones included, in
    // the same order.
    record.changedFramesAfter = std::move(after);
    director->invalidateFinalFrameCacheForFrames(record.changedFrameIndices);
    push(std::move(record));
    clearRedo();
}

// The keys come from the caller, but the clips and the next clip id are copied from the live
// layer, so this must run before either of them changes. An index outside the layer list gives a
// record of the keys alone.
void Undo::startChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before)
{
    UndoItem record;
    record.kind = UndoKind::LayerFxStacks;
    record.layerIndex = layer;
    record.layerFxKeyframesBefore = std::move(before);
    if (layer >= 0 && layer < static_cast<int>(director->layers.size())) {
        const Layer& target = director->layers[static_cast<std::size_t>(layer)];
        record.includesLayerFxClips = true;
        record.layerFxClipsBefore = target.fxClips;
        record.layerFxNextClipIdBefore = target.nextFxClipId;
    }
    openBracket(std::move(record));
}

void Undo::finalizeChangedLayerFxStacksUndo(std::map<int, LayerFxKeyframe> after)
{
    if (!pending || pendingRecord.kind != UndoKind::LayerFxStacks)
        return;
    UndoItem record = std::move(pendingRecord);
    closeBracket();
    record.layerFxKeyframesAfter = std::move(after);
    if (record.layerIndex >= 0 && record.includesLayerFxClips &&
        record.layerIndex < static_cast<int>(director->layers.size())) {
        const Layer& target = director->layers[static_cast<std::size_t>(record.layerIndex)];
        record.layerFxClipsAfter = target.fxClips;
        record.layerFxNextClipIdAfter = target.nextFxClipId;
    }
    // Drops the whole cache, where the frame recorders drop only the frames they name.
    director->invalidateFinalFrameCache();
    push(std::move(record));
    clearRedo();
}

void Undo::startChangedPropKeyframesUndo(std::vector<int> frames,
                                         std::vector<PropKeyframeFrameSnapshot> before)
{
    UndoItem record;
    record.kind = UndoKind::PropKeyframes;
    record.propKeyFrames = std::move(frames);
    record.propKeysBefore = std::move(before);
    openBracket(std::move(record));
}

void Undo::finalizeChangedPropKeyframesUndo(std::vector<PropKeyframeFrameSnapshot> after)
{
    if (!pending || pendingRecord.kind != UndoKind::PropKeyframes)
        return;
    UndoItem record = std::move(pendingRecord);
    closeBracket();
    record.propKeysAfter = std::move(after);
    push(std::move(record));
    clearRedo();
}

void Undo::startChangedSoundClipsUndo(SoundClipStore before)
{
    UndoItem record;
    record.kind = UndoKind::SoundClips;
    record.includesSoundClips = true;
    record.soundClipsBefore = std::move(before);
    openBracket(std::move(record));
}

void Undo::finalizeChangedSoundClipsUndo(SoundClipStore after)
{
    if (!pending || pendingRecord.kind != UndoKind::SoundClips) {
        // Closes whatever bracket is open, recording nothing.
        closeBracket();
        return;
    }
    UndoItem record = std::move(pendingRecord);
    closeBracket();
    record.soundClipsAfter = std::move(after);
    // A gesture that ends where it began, such as a clip dragged away and back, leaves no step.
    // The test comes before clearRedo, so the redo list survives as well.
    if (record.soundClipsBefore == record.soundClipsAfter)
        return;
    clearRedo();
    push(std::move(record));
}

// ---- single recorders ---------------------------------------------------------------------------

void Undo::addUndoDeletedFrames(std::vector<Frame> frames, std::vector<int> keys, int layer)
{
    UndoItem record;
    record.kind = UndoKind::DeletedFrames;
    record.storedFrames = std::move(frames);
    record.storedFrameIndices = std::move(keys);
    record.layerIndex = layer;
    push(std::move(record));
    clearRedo();
}

void Undo::addNewFrameUndo(Frame frame, int frameNumber, int layer)
{
    UndoItem record;
    record.kind = UndoKind::NewFrame;
    moveFrameInto(record.frameAfter, frame);
    record.frameIndex = frameNumber;
    record.layerIndex = layer;
    push(std::move(record));
    clearRedo();
}

void Undo::addMoveFramesUndo(int fromIndex, int toIndex, int count, int layer)
{
    UndoItem record;
    record.kind = UndoKind::MoveFrames;
    record.fromPosition = fromIndex;
    record.toPosition = toIndex;
    record.moveCount = count;
    record.layerIndex = layer;
    push(std::move(record));
    clearRedo();
}

// The last parameter is unnamed and has no effect on the record.
void Undo::insertFramesUndo(int start, std::vector<Frame> frames, int layer, int)
{
    UndoItem record;
    record.kind = UndoKind::InsertFrames;
    record.frameIndex = start;
    // The inserted frames take consecutive keys: a start of 10 with three frames stores 10, 11 and
    // 12. The loop must run before `frames` is moved from, because its size sets the count.
    for (std::size_t i = 0; i < frames.size(); ++i)
        record.storedFrameIndices.push_back(start + static_cast<int>(i));
    record.storedFrames = std::move(frames);
    record.layerIndex = layer;
    push(std::move(record));
    clearRedo();
}

void Undo::addMoveSoundOrCameraUndo(const PropKeyframeFrameSnapshot& sourceBefore,
                                    const PropKeyframeFrameSnapshot& targetBefore,
                                    const PropKeyframeFrameSnapshot& sourceAfter,
                                    const PropKeyframeFrameSnapshot& targetAfter, int sourceFrame,
                                    int targetFrame)
{
    UndoItem record;
    record.kind = UndoKind::MoveSoundOrCamera;
    record.sourceKeysBefore = sourceBefore;
    record.targetKeysBefore = targetBefore;
    record.sourceKeysAfter = sourceAfter;
    record.targetKeysAfter = targetAfter;
    record.fromPosition = sourceFrame;
    record.toPosition = targetFrame;
    push(std::move(record));
    clearRedo();
}

void Undo::addChangedFramesUndo(std::vector<int> frames, std::vector<Frame> before,
                                std::vector<Frame> after, int layer, int characterPart,
                                QPointF partOffsetBefore, QPointF partOffsetAfter)
{
    // Must come before the move of `frames` into the record; afterwards the vector could be empty
    // and no cached frame would be dropped.
    director->invalidateFinalFrameCacheForFrames(frames);
    UndoItem record;
    record.kind = UndoKind::ChangedFrames;
    record.changedFrameIndices = std::move(frames);
    record.changedFramesBefore = std::move(before);
    record.changedFramesAfter = std::move(after);
    record.layerIndex = layer;
    // Any negative part becomes -1, so a caller's -5 still equals the "no part" value that
    // extendLastChangedFrames compares with.
    record.characterPartIndex = characterPart < 0 ? -1 : characterPart;
    record.partOffsetBefore = partOffsetBefore;
    record.partOffsetAfter = partOffsetAfter;
    push(std::move(record));
    clearRedo();
}

void Undo::addChangedPropKeyframesUndo(std::vector<int> frames,
                                       std::vector<PropKeyframeFrameSnapshot> before,
                                       std::vector<PropKeyframeFrameSnapshot> after)
{
    UndoItem record;
    record.kind = UndoKind::PropKeyframes;
    record.propKeyFrames = std::move(frames);
    record.propKeysBefore = std::move(before);
    record.propKeysAfter = std::move(after);
    push(std::move(record));
    clearRedo();
}

// The wind form of the record. Its flag lets extendLastSceneWind continue the step and makes
// extendLastPropKeyframes refuse it. The overload without wind or clips sets neither flag, so
// neither function extends its records.
void Undo::addChangedPropKeyframesUndo(std::vector<int> frames,
                                       std::vector<PropKeyframeFrameSnapshot> before,
                                       std::vector<PropKeyframeFrameSnapshot> after,
                                       SceneWindState windBefore, SceneWindState windAfter)
{
    UndoItem record;
    record.kind = UndoKind::PropKeyframes;
    record.propKeyFrames = std::move(frames);
    record.propKeysBefore = std::move(before);
    record.propKeysAfter = std::move(after);
    record.includesSceneWind = true;
    record.sceneWindBefore = windBefore;
    record.sceneWindAfter = windAfter;
    push(std::move(record));
    clearRedo();
}

// The form with the scene's effect clips, which extendLastPropKeyframes can continue. The next
// clip id is stored on both sides along with the clips, since it changes with them.
void Undo::addChangedPropKeyframesUndo(std::vector<int> frames,
                                       std::vector<PropKeyframeFrameSnapshot> before,
                                       std::vector<PropKeyframeFrameSnapshot> after,
                                       std::vector<FxClip> sceneClipsBefore, int nextClipIdBefore,
                                       std::vector<FxClip> sceneClipsAfter, int nextClipIdAfter)
{
    UndoItem record;
    record.kind = UndoKind::PropKeyframes;
    record.propKeyFrames = std::move(frames);
    record.propKeysBefore = std::move(before);
    record.propKeysAfter = std::move(after);
    record.includesSceneFxClips = true;
    record.sceneFxClipsBefore = std::move(sceneClipsBefore);
    record.sceneFxNextClipIdBefore = nextClipIdBefore;
    record.sceneFxClipsAfter = std::move(sceneClipsAfter);
    record.sceneFxNextClipIdAfter = nextClipIdAfter;
    push(std::move(record));
    clearRedo();
}

// The three lists go by position: entry i of each state list belongs to frame i. An empty optional
// stands for a frame without a marker, so adding and removing a marker fit the same record.
void Undo::addChangedTimelineMarkersUndo(std::vector<int> frames,
                                         std::vector<std::optional<TimelineMarker>> before,
                                         std::vector<std::optional<TimelineMarker>> after)
{
    UndoItem record;
    record.kind = UndoKind::TimelineMarkers;
    record.markerFrames = std::move(frames);
    record.markerStatesBefore = std::move(before);
    record.markerStatesAfter = std::move(after);
    push(std::move(record));
    clearRedo();
}

void Undo::addReplaceLayerUndo(std::vector<int> keysBefore, std::vector<Frame> framesBefore,
                               std::vector<int> keysAfter, std::vector<Frame> framesAfter,
                               int layer, const PropKeyframeStore& sceneKeysBefore,
                               const PropKeyframeStore& sceneKeysAfter, bool withSceneKeys,
                               const std::map<int, TimelineMarker>& markersBefore,
                               const std::map<int, TimelineMarker>& markersAfter,
                               const std::map<int, QPixmap>& thumbnailsBefore,
                               const std::map<int, QPixmap>& thumbnailsAfter,
                               const SoundClipStore& soundBefore, const SoundClipStore& soundAfter,
                               bool withSound)
{
    UndoItem record;
    record.kind = UndoKind::ReplaceLayer;
    // The two sides sit in differently named fields: the old keys and frames in the stored pair,
    // the new ones in changedFrameIndices and changedFramesAfter. changedFramesBefore stays empty
    // for this kind, so code that reads a record must look at the kind first.
    record.storedFrameIndices = std::move(keysBefore);
    record.storedFrames = std::move(framesBefore);
    record.changedFrameIndices = std::move(keysAfter);
    record.changedFramesAfter = std::move(framesAfter);
    record.layerIndex = layer;
    record.includesSceneKeys = withSceneKeys;
    // The scene keys, markers and thumbnails are copied as one group or not at all. Without the
    // flag their arguments are ignored and the record holds empty defaults, which must not be
    // taken for an empty scene.
    if (withSceneKeys) {
        record.sceneKeysBefore = sceneKeysBefore;
        record.sceneKeysAfter = sceneKeysAfter;
        record.markersBefore = markersBefore;
        record.markersAfter = markersAfter;
        record.thumbnailsBefore = thumbnailsBefore;
        record.thumbnailsAfter = thumbnailsAfter;
    }
    record.includesSoundClips = withSound;
    if (withSound) {
        record.soundClipsBefore = soundBefore;
        record.soundClipsAfter = soundAfter;
    }
    push(std::move(record));
    clearRedo();
}

void Undo::addDeleteLayerUndo(const Layer& layer, int index, int activeLayerBefore)
{
    UndoItem record;
    record.kind = UndoKind::DeleteLayer;
    // Keeps a copy of the whole layer, since after the deletion the record has to supply it again.
    record.layer = layer;
    record.layerIndex = index;
    record.activeLayerBefore = activeLayerBefore;
    push(std::move(record));
    clearRedo();
}

void Undo::addMoveLayerUndo(int from, int to, int activeLayerBefore)
{
    UndoItem record;
    record.kind = UndoKind::MoveLayer;
    // The source goes into layerIndex and the target into fromPosition, in spite of that name:
    // moving layer 1 to 4 stores layerIndex 1 and fromPosition 4, and toPosition is not set.
    record.layerIndex = from;
    record.fromPosition = to;
    record.activeLayerBefore = activeLayerBefore;
    push(std::move(record));
    clearRedo();
}

void Undo::addDuplicateLayerUndo(const Layer& duplicate, int index, int activeLayerBefore)
{
    UndoItem record;
    record.kind = UndoKind::DuplicateLayer;
    record.layer = duplicate;
    record.layerIndex = index;
    record.activeLayerBefore = activeLayerBefore;
    push(std::move(record));
    clearRedo();
}

// Records keys without clips. Since includesLayerFxClips stays unset, extendLastLayerFxStacks
// refuses such a record and the next edit becomes a step of its own.
void Undo::addChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before,
                                       std::map<int, LayerFxKeyframe> after)
{
    UndoItem record;
    record.kind = UndoKind::LayerFxStacks;
    record.layerIndex = layer;
    record.layerFxKeyframesBefore = std::move(before);
    record.layerFxKeyframesAfter = std::move(after);
    director->invalidateFinalFrameCache();
    push(std::move(record));
    clearRedo();
}

void Undo::addChangedLayerFxStacksUndo(int layer, std::map<int, LayerFxKeyframe> before,
                                       std::map<int, LayerFxKeyframe> after,
                                       std::vector<FxClip> clipsBefore, int nextClipIdBefore,
                                       std::vector<FxClip> clipsAfter, int nextClipIdAfter)
{
    UndoItem record;
    record.kind = UndoKind::LayerFxStacks;
    record.layerIndex = layer;
    record.layerFxKeyframesBefore = std::move(before);
    record.layerFxKeyframesAfter = std::move(after);
    record.includesLayerFxClips = true;
    record.layerFxClipsBefore = std::move(clipsBefore);
    record.layerFxNextClipIdBefore = nextClipIdBefore;
    record.layerFxClipsAfter = std::move(clipsAfter);
    record.layerFxNextClipIdAfter = nextClipIdAfter;
    director->invalidateFinalFrameCache();
    push(std::move(record));
    clearRedo();
}

void Undo::addMorphRenameUndo(const QString& oldName, const QString& newName)
{
    UndoItem record;
    record.kind = UndoKind::MorphRename;
    record.oldChannelName = oldName;
    record.newChannelName = newName;
    push(std::move(record));
    clearRedo();
}

void Undo::addClipDefaultHandlesUndo(int clipId, QPointF startBefore, QPointF endBefore,
                                     QPointF startAfter, QPointF endAfter)
{
    // Zero sizes and equal origins mean "no fit", so the longer overload decides by the handles
    // alone and records nothing when they did not move.
    addClipDefaultHandlesUndo(clipId, startBefore, endBefore, startAfter, endAfter, 0.0, 0.0,
                              QPointF(0.0, 0.0), 0.0, 0.0, QPointF(0.0, 0.0));
}

void Undo::addClipDefaultHandlesUndo(int clipId, QPointF startBefore, QPointF endBefore,
                                     QPointF startAfter, QPointF endAfter, double lengthBefore,
                                     double widthBefore, QPointF originBefore, double lengthAfter,
                                     double widthAfter, QPointF originAfter)
{
    if (clipId < 0)
        return;
    // A length or width above 1e-9 on either side makes this a fit, recorded even if the handles
    // stayed put; so does a moved origin. Lengths 0 before and 120 after give withFit true. With
    // sizes and origins all zero and the start moved from (0,0) to (5,0), the step is recorded
    // with withFit false. With nothing moved at all, there is no step.
    bool withFit = false;
    if (lengthBefore > 1e-9 || widthBefore > 1e-9 || lengthAfter > 1e-9 || widthAfter > 1e-9)
        withFit = true;
    else if (!undoSamePoint(originBefore, originAfter))
        withFit = true;
    else if (undoSamePoint(startBefore, startAfter) && undoSamePoint(endBefore, endAfter))
        return;

    UndoItem record;
    record.kind = UndoKind::ClipDefaultHandles;
    record.clipGroupId = clipId;
    record.handleStartBefore = startBefore;
    record.handleEndBefore = endBefore;
    record.handleStartAfter = startAfter;
    record.handleEndAfter = endAfter;
    record.includesClipFit = withFit;
    record.clipLengthBefore = lengthBefore;
    record.clipWidthBefore = widthBefore;
    record.clipOriginBefore = originBefore;
    record.clipLengthAfter = lengthAfter;
    record.clipWidthAfter = widthAfter;
    record.clipOriginAfter = originAfter;
    push(std::move(record));
    clearRedo();
}

void Undo::addCharacterClipsUndo(CharacterClipsState before, CharacterClipsState after)
{
    UndoItem record;
    record.kind = UndoKind::CharacterClips;
    record.characterClipsBefore = std::move(before);
    record.characterClipsAfter = std::move(after);
    push(std::move(record));
    clearRedo();
}

void Undo::addChangedSoundClipsUndo(const SoundClipStore& before, const SoundClipStore& after)
{
    // Equal stores leave both the history and the redo list as they were.
    if (before == after)
        return;
    UndoItem record;
    record.kind = UndoKind::SoundClips;
    record.includesSoundClips = true;
    record.soundClipsBefore = before;
    record.soundClipsAfter = after;
    push(std::move(record));
    clearRedo();
}

// ---- the newest record --------------------------------------------------------------------------

void Undo::addImageGroups(std::vector<ImageGroup> before, std::vector<ImageGroup> after)
{
    // The groups join the newest finished record, not an open bracket, so call this right after
    // the edit has recorded its step. No new serial is given: the step and its extras are undone
    // as one.
    if (undoList.empty())
        return;
    undoList.back().imageGroupsBefore = std::move(before);
    undoList.back().imageGroupsAfter = std::move(after);
}

void Undo::addGroups(std::vector<Group> before, std::vector<Group> after)
{
    if (undoList.empty())
        return;
    undoList.back().groupsBefore = std::move(before);
    undoList.back().groupsAfter = std::move(after);
}

void Undo::setLastUndoCameraAt(int undoFrame, int redoFrame)
{
    if (undoList.empty())
        return;
    // These two fields also hold the positions of frame moves and sound or camera moves, and
    // fromPosition the target of a layer move. Calling this after such a record would overwrite
    // them.
    undoList.back().fromPosition = undoFrame;
    undoList.back().toPosition = redoFrame;
}

void Undo::setLastUndoImageBackground(int imageId, bool before, bool after)
{
    if (undoList.empty())
        return;
    undoList.back().clearImageId = imageId;
    undoList.back().clearImageBefore = before;
    undoList.back().clearImageAfter = after;
}

void Undo::setLastUndoCaptureRoot(const QString& undoRoot, const QString& redoRoot)
{
    if (undoList.empty())
        return;
    // The flag tells a recorded root that is an empty string from no recorded root.
    undoList.back().includesCaptureRoot = true;
    undoList.back().captureRootBefore = undoRoot;
    undoList.back().captureRootAfter = redoRoot;
}

void Undo::setUndoPosition(int position)
{
    if (undoList.empty())
        return;
    undoList.back().stepPosition = static_cast<UndoStepPosition>(position);
}

void Undo::finishLibraryUndo(int frame, std::vector<int> keys, std::vector<Frame> frames)
{
    // Only a changed-frames step can become a library insert. Its before and after frames stay,
    // and the keys and frames given here are added beside them in the stored pair.
    if (undoList.empty() || undoList.back().kind != UndoKind::ChangedFrames)
        return;
    UndoItem& record = undoList.back();
    record.libraryInsert = true;
    record.frameIndex = frame;
    record.storedFrameIndices = std::move(keys);
    record.storedFrames = std::move(frames);
}

// Rewrites both ends of the newest step, while its frame index, layer and serial stay. The two
// frames must therefore belong to the same frame and layer; lastChangeIs can tell.
void Undo::replaceLastChangeFrames(const Frame& before, const Frame& after)
{
    if (undoList.empty() || undoList.back().kind != UndoKind::FrameChange)
        return;
    undoList.back().frameBefore = before;
    undoList.back().frameAfter = after;
}

// Looks at the newest finished record only, not at an open bracket. `out` may be null, and it is
// written only when the answer is true.
bool Undo::lastChangeIs(int frame, int layer, Frame* out) const
{
    if (undoList.empty())
        return false;
    const UndoItem& record = undoList.back();
    if (record.kind != UndoKind::FrameChange || record.frameIndex != frame ||
        record.layerIndex != layer)
        return false;
    if (out)
        *out = record.frameAfter;
    return true;
}

// ---- other --------------------------------------------------------------------------------------

void Undo::appendExtraChangedFramesToPending(std::vector<int> frames, std::vector<Frame> before,
                                             std::vector<Frame> after)
{
    if (!pending || (pendingRecord.kind != UndoKind::FrameChange &&
                     pendingRecord.kind != UndoKind::ChangedFrames))
        return;
    // The three vectors are parallel; a caller that passes fewer frames than keys adds only
    // the complete entries, so the record's own vectors stay parallel.
    const std::size_t count = std::min({frames.size(), before.size(), after.size()});
    for (std::size_t i = 0; i < count; ++i) {
        pendingRecord.changedFrameIndices.push_back(frames[i]);
        pendingRecord.changedFramesBefore.push_back(std::move(before[i]));
        pendingRecord.changedFramesAfter.push_back(std::move(after[i]));
    }
}

// Call it after startUndoChangeFrame and before the clips change, since it copies them from the
// live layer. A second call is ignored, so the earliest state is kept; finalizeFrameChangeUndo
// adds the state after.
void Undo::addLayerFxClipsToPending()
{
    if (!pending || pendingRecord.kind != UndoKind::FrameChange ||
        pendingRecord.includesLayerFxClips)
        return;
    const int layer = pendingRecord.layerIndex;
    if (layer < 0 || layer >= static_cast<int>(director->layers.size()))
        return;
    const Layer& target = director->layers[static_cast<std::size_t>(layer)];
    pendingRecord.includesLayerFxClips = true;
    pendingRecord.layerFxClipsBefore = target.fxClips;
    pendingRecord.layerFxNextClipIdBefore = target.nextFxClipId;
}

// Pushes a ready record and nothing more: the redo list and the cached frames are left to the
// caller.
void Undo::addUndo(UndoItem record)
{
    push(std::move(record));
}

bool Undo::extendLastChangedFrames(const std::vector<int>& frames, int layer,
                                   const std::vector<Frame>& after)
{
    // An open bracket means another edit is under way, and redo steps were recorded on top of the
    // state this would change, so in both cases the caller has to record a step of its own.
    if (pending || undoList.empty() || !redoList.empty())
        return false;
    UndoItem& last = undoList.back();
    // The frames must match in order too: a step for {3, 5} is not extended by {5, 3}, because
    // `after` is stored by position. Nothing here tells whether it is the same gesture; the
    // serials kept in the edit step records serve that.
    if (last.kind != UndoKind::ChangedFrames || last.layerIndex != layer ||
        last.characterPartIndex != -1 || last.changedFrameIndices != frames ||
        after.size() != frames.size())
        return false;
    director->invalidateFinalFrameCacheForFrames(frames);
    // Only the after side changes, so one Undo still goes back to the state before the first edit
    // of the gesture. The serial stays the same as well.
    last.changedFramesAfter = after;
    return true;
}

bool Undo::extendLastLayerFxStacks(int layer, const std::map<int, LayerFxKeyframe>& after,
                                   const std::vector<FxClip>& clipsAfter, int nextClipIdAfter)
{
    if (pending || undoList.empty() || !redoList.empty())
        return false;
    UndoItem& last = undoList.back();
    if (last.kind != UndoKind::LayerFxStacks || last.layerIndex != layer ||
        !last.includesLayerFxClips)
        return false;
    director->invalidateFinalFrameCache();
    // The whole map replaces the old one, so `after` must hold all the layer's effect keys and not
    // just those that this edit touched.
    last.layerFxKeyframesAfter = after;
    last.layerFxClipsAfter = clipsAfter;
    last.layerFxNextClipIdAfter = nextClipIdAfter;
    return true;
}

bool Undo::extendLastPropKeyframes(const std::vector<int>& frames,
                                   const std::vector<PropKeyframeFrameSnapshot>& after,
                                   const std::vector<FxClip>& sceneClipsAfter, int nextClipIdAfter)
{
    if (pending || undoList.empty() || !redoList.empty())
        return false;
    UndoItem& last = undoList.back();
    // A record with wind is refused because no wind state is passed here, and its after side would
    // be left half updated.
    if (last.kind != UndoKind::PropKeyframes || !last.includesSceneFxClips ||
        last.includesSceneWind || last.propKeyFrames != frames || after.size() != frames.size())
        return false;
    director->invalidateFinalFrameCache();
    last.propKeysAfter = after;
    last.sceneFxClipsAfter = sceneClipsAfter;
    last.sceneFxNextClipIdAfter = nextClipIdAfter;
    return true;
}

bool Undo::extendLastSceneWind(const std::vector<int>& frames,
                               const std::vector<PropKeyframeFrameSnapshot>& after,
                               SceneWindState windAfter)
{
    if (pending || undoList.empty() || !redoList.empty() || after.size() != frames.size())
        return false;
    UndoItem& last = undoList.back();
    // The size test guards the write below, which uses places found in propKeyFrames as indices
    // into propKeysAfter.
    if (last.kind != UndoKind::PropKeyframes || !last.includesSceneWind ||
        last.includesSceneFxClips || last.propKeysAfter.size() != last.propKeyFrames.size())
        return false;
    // Unlike the other extenders, this one accepts a subset of the step's frames. With {0, 12, 24}
    // recorded and {12} given, the place is 1 and only propKeysAfter[1] is replaced. All the
    // places are found before anything is written, so a frame that the step lacks leaves the
    // record untouched.
    std::vector<std::size_t> places;
    for (int frame : frames) {
        const auto it = std::find(last.propKeyFrames.begin(), last.propKeyFrames.end(), frame);
        if (it == last.propKeyFrames.end())
            return false;
        places.push_back(static_cast<std::size_t>(it - last.propKeyFrames.begin()));
    }
    director->invalidateFinalFrameCache();
    for (std::size_t i = 0; i < places.size(); ++i)
        last.propKeysAfter[places[i]] = after[i];
    last.sceneWindAfter = windAfter;
    return true;
}

void Undo::clearAll()
{
    // The serial goes up instead of back to zero. A step remembered with serial 7 then meets 8 or
    // more and cannot be mistaken for one in the emptied history.
    ++serial;
    undoList.clear();
    redoList.clear();
    // An open bracket is dropped too, so a finalizer that arrives after the clearing records
    // nothing.
    closeBracket();
}
