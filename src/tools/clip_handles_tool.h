#pragma once

#include "director/undo/undo_item.h"
#include "model/frame.h"
#include "tools/tool.h"

#include <QPointF>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The clip handles tool of the character workspace: drags the start and end handles of the
// active part's clip over its art, sets them from a preset menu, and with Shift moves the part's
// art with its handles (start handle) or previews turning it about the start handle (end handle).
// Choosing it changes nothing in the document: the handles it works out from the parts' art are
// only shown until its first edit, which writes them and that edit as one undo step.
class ClipHandlesTool : public Tool
{
public:
    enum class DragHandle { None, Start, End };
    enum class ContentDrag { None, Move, Rotate };

    explicit ClipHandlesTool(Director* director);
    ~ClipHandlesTool() override;

    // 12 screen pixels in scene units, never below 8.
    double handleHitRadius() const;
    // The active part's clip and its two handles on the canvas; false outside the character
    // workspace or without an active part whose clip exists.
    bool activeClipHandles(int& clipId, QPointF& start, QPointF& end) const;
    // A canvas point as a handle value of the clip, optionally clamped to [0, 1].
    QPointF worldToUv(int clipId, const QPointF& point, bool clamp) const;
    // Sets the clip's handles, keeping the moving one at least 0.04 from the other.
    void applyUv(int clipId, QPointF start, QPointF end, bool startMoves);
    // Sets the active clip's handles as one undo step (none when they already are so).
    void applyPreset(const QPointF& start, const QPointF& end);
    void snapshotClipFrames();
    void restoreClipFrames();
    void setPreviewHandleUvs(const QPointF& start, const QPointF& end);
    void applyShiftContentDrag(const QPointF& point);
    void finishContentDrag();
    void clearDragState();
    // Writes the worked-out handles (and clip fits) the tool shows into the document, noting the
    // document as it was, so that the edit that follows takes them into its undo step; false
    // when none are shown.
    bool writeWorkedOutHandles();
    // Ends an edit that began by writing the worked-out handles: one undo step back to the
    // document before them when the edit changed something, else the document put back as it
    // was and the worked-out handles shown again.
    void finishWrittenEdit(bool changed);

    bool onMousePress(const ToolInputEvent& event) override;
    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
    bool onContextMenu(const ToolInputEvent& event) override;
    void onActivate() override;
    void onDeactivate() override;
    // The button came up where the tool did not hear it: the drag ends as its release would.
    void abandonDrag() override;

    // Runs a menu of the entries at the cursor and answers the chosen index, -1 for none. The
    // default shows a popup menu; tests answer it.
    std::function<int(const QStringList& entries)> chooseMenuEntry;

    DragHandle dragHandle = DragHandle::None;
    ContentDrag contentDrag = ContentDrag::None;
    int dragGroupId = -1;
    QPointF pressStartUv{0.0, 0.0};
    QPointF pressEndUv{0.0, 0.0};
    QPointF pressScenePoint{0.0, 0.0};
    QPointF pressStartScene{0.0, 0.0};
    QPointF pressEndScene{0.0, 0.0};
    QPointF pressPartOffset{0.0, 0.0};
    // Every stage layer's keys at a shift press, by layer index.
    std::vector<std::map<int, Frame>> frameSnapshot;
    bool dragMoved = false;
    // The document before the worked-out handles were written, while the edit that wrote them
    // runs; with it the modified mark and the stage flags it had.
    std::optional<CharacterClipsState> unwrittenDocument;
    bool unwrittenSceneModified = false;
    bool unwrittenStageEdited = false;
    quint64 unwrittenStageSerial = 0;

private:
    // The clip's handle values as the tool shows them: the worked-out ones while they are shown.
    void shownHandleValues(int clipId, QPointF& start, QPointF& end) const;
};

// Keeps the moving handle at least 0.04 from the fixed one, within [0, 1] (handle space).
QPointF separateClipHandle(const QPointF& moving, const QPointF& fixed);
