#ifndef VK_DIRECTOR_MORPH_MORPH_AUTHORING_H
#define VK_DIRECTOR_MORPH_MORPH_AUTHORING_H

// Authoring morph stops on the drawings of the clip being edited: the slider of every channel,
// the armed channel a reshape records into, and the session that shows the blended shape on the
// drawing while its rest geometry is held aside. A finished edit gesture becomes a stop of the
// armed channel; committing, cancelling and undo keep the held geometry and the drawing in step.
//
// The Director owns one of these; the session flags the rest of the Director reads
// (morphSessionActive, morphSessionDirty, morphShapeEditKey, ...) stay on the Director and are
// kept up to date from here.

#include "drawing/drawing_outline_cache.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/morph_channel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class Director;
class Undo;
struct DrawingStroke;
struct ThickCubic;

class MorphAuthoring
{
public:
    explicit MorphAuthoring(Director& director);

    // ---- state ----------------------------------------------------------------------------------
    // The slider value of every channel of the edited clip, by name.
    MorphWeightMap editedClipMorphPreview;
    // The channel a reshape records into, at this slider value.
    QString armedMorphChannel;
    double armedMorphValue = 0.0;
    // The session drawing's content at rest, held while the drawing shows the blend.
    Frame morphRestFrame;
    // Where the undo history stood when the session opened: records pushed later carry a higher
    // serial, so an undo can tell whether it reaches back before the session.
    quint64 sessionHistorySerial = 0;
    // The layer whose key at the session frame holds the blend (-1 without a session).
    int sessionLayer = -1;

    // ---- the edited clip ------------------------------------------------------------------------
    // A clip is edited in place, or a character part is on the stage.
    bool clipEdited() const;
    // The clip id of the edited clip, -1 when none is edited.
    int editedClipId() const;
    // The key of the active layer exactly at the playhead while a clip is edited; null otherwise.
    Frame* editedClipFrame();
    const Frame* editedClipFrame() const;
    std::vector<MorphChannel>* editedClipMorphChannels();
    // Every channel name on every key of every stage layer, first occurrence first.
    QStringList editedClipMorphChannelNames() const;
    // The frame numbers of every key of every stage layer, ascending, once each.
    std::vector<int> editedClipFrameIndices() const;
    // The range of the named channel on the edited frame, else on the first key that has it.
    bool editedClipChannelRange(const QString& name, double& minimum, double& maximum) const;
    static MorphChannel* findMorphChannel(Frame& frame, const QString& name);
    static const MorphChannel* findMorphChannel(const Frame& frame, const QString& name);
    bool morphPreviewIsAtRest() const;
    int morphChannelsOffRestCount() const;
    // The edited frame has channels: its strokes may only gain anchors in step with the deltas.
    bool morphBaseTopologyLocked() const;

    // ---- links to channels of nested clips
    // --------------------------------------------------------
    void setEditedClipMorphLink(const QString& parent, int figureId, int segmentId,
                                const QString& child);
    void clearEditedClipMorphLink(const QString& parent, int figureId, int segmentId);
    QString editedClipLinkedChildChannel(const QString& parent, int figureId, int segmentId) const;

    // ---- sliders --------------------------------------------------------------------------------
    void setEditedClipMorphPreview(const QString& name, double value);
    void clearEditedClipMorphPreview();

    // ---- materialisation ------------------------------------------------------------------------
    // The rest drawing with the weights applied (and the live channel list while a session is
    // open on the playhead frame).
    Frame morphMaterializedFrame(const MorphWeightMap& weights) const;
    // What a recorded stop is measured from: the rest drawing with every slider but the armed one.
    Frame morphRecordingBaseline() const;
    // The rest geometry back into the frame, which keeps its own channels.
    void restoreMorphRestGeometry(Frame& frame) const;
    void refreshMorphMaterialization();
    // `layer` is the layer the frame lies on (its caches are keyed by layer and figure id).
    void refreshDrawingCachesForMorphedFrame(Frame& frame, int layer);

    // ---- recording ------------------------------------------------------------------------------
    bool recordMorphEditIfDirty();
    void recordMorphEditAfterGesture();
    // Before a one-stroke replace on a drawing whose sliders are all at rest: arms the newest
    // channel at its maximum, so the redrawn stroke becomes its stop.
    void ensureMorphSessionForReshape();
    void reconcileMorphStrokeTopology();
    bool reconcileMorphStrokeChain(int figureId, int segmentId, int holeIndex,
                                   DrawingStroke& restStroke, std::vector<ThickCubic>& liveChain,
                                   bool closed, std::vector<MorphChannel>& channels, bool force);
    bool propagateMorphStrokeSplit(int figureId, int segmentId, int strokeIndex, int holeIndex,
                                   int spanIndex, double& t);
    // Installs the stroke editing hooks (the topology lock and the split propagator) while a clip
    // is edited in place or the character workspace shows a part, and removes them otherwise.
    void syncStrokeTopologyHooks();
    void commitMorphShapeEdit();
    void cancelMorphShapeEdit();
    void closeMorphAuthoringSession();
    void resyncMorphSessionAfterHistory();
    // Whether the next undo would take back a record made before the session opened (or there
    // is none): the session must be committed first.
    bool undoReachesBeforeSession(const Undo& history) const;

    // ---- channel and stop operations (morph/morph_channel_ops.cpp)
    // ------------------------------------- Every one returns false (or does nothing) when it
    // changed nothing, without a message.
    bool addMorphChannel(const QString& name, double minimum, double maximum);
    void soloMorphChannel(const QString& name);
    bool renameMorphChannel(const QString& oldName, const QString& newName);
    bool renameMorphChannelOnClipFrames(const QString& oldName, const QString& newName);
    void undoMorphChannelRename(const QString& oldName, const QString& newName);
    void redoMorphChannelRename(const QString& oldName, const QString& newName);
    // The renames of this clip edit carried into the weight maps of the clip's instances on the
    // level the edit returns to.
    void applyMorphRenamesToScene();
    // What applyMorphRenamesToScene would rename, as it is now: a save renames the scene only for
    // the file it writes and puts this back, so that an undone rename or a discarded edit still
    // finds the instances' weights under their old names.
    struct RenameTargets
    {
        std::vector<std::pair<std::vector<Layer>*, std::vector<Layer>>> layers;
    };
    RenameTargets keepRenameTargets();
    static void putBackRenameTargets(RenameTargets& kept);
    bool removeMorphChannel(const QString& name);
    bool removeMorphStop(const QString& name, double position);
    bool removeMorphStopAt(const QString& name, int stopIndex);
    // Drag steps pass dragging true and leave the thumbnail and the panels to finishMorphStopMove.
    bool moveMorphStop(const QString& name, int stopIndex, double newPosition, bool dragging);
    void finishMorphStopMove();
    bool copyMorphChannelToFrame(const QString& name, int fromFrame, int toFrame);
    void morphFromNestedFrames();
    // The channel renames made since the clip edit began, oldest first.
    std::vector<std::pair<QString, QString>> pendingMorphRenames;

    // ---- tracing --------------------------------------------------------------------------------
    // "VREL_MORPH_DEBUG" set in the environment, read once.
    static bool morphDebugEnabled();
    // One "name[stops]" per channel, "no channels" for none.
    static QString morphChannelSummary(const std::vector<MorphChannel>& channels);

private:
    // The level the edit returns to, whose instances of the clip a rename reaches.
    std::vector<std::vector<Layer>*> renameTargets();
    void openSession(Frame& live);
    void setSessionOpen(bool open, int frame);
    // The active layer's key exactly at the frame, or null.
    Frame* activeKeyAt(int frame);
    // The key the open session shows its blend on, or null.
    Frame* sessionDrawing();
    void afterLinkChange();
    // A key of the active layer as it is at rest (the session's drawing shows the blend).
    Frame restContentOfKey(int frame) const;
    // The open session shows its blend on this key of the active layer.
    bool sessionShowsKey(int frame) const;
    // Changes the channel list of a key of the active layer inside one undo record of its rest
    // content.
    void changeChannelsOfKey(int frame, const std::function<void(Frame&)>& change);
    void trace(const QString& text) const;

    Director& d;
    // The ink outlines of the drawing's figures, stroke by stroke: a re-materialisation samples
    // again only the strokes whose shape changed.
    std::map<int, DrawingOutlineCache> outlineCaches;
};

#endif // VK_DIRECTOR_MORPH_MORPH_AUTHORING_H
