#pragma once

#include "model/thick_cubic.h"
#include "tools/tool.h"

#include <QPointF>

#include <vector>

// One anchor of the pen path under construction, in scene coordinates. A handle that coincides
// with its anchor means "no handle".
struct PenAnchor
{
    QPointF pos;
    QPointF inHandle;         // control point of the segment arriving here
    QPointF outHandle;        // control point of the segment leaving here
    bool corner = true;       // handles move independently; the stroke's corner flag here
    bool straightOut = false; // the segment to the next anchor was made straight (Alt)
};

// The pen tool: builds a Bézier path one anchor at a time. A click places a corner anchor, a
// drag pulls out mirrored handles, Alt makes the segment from the previous anchor straight, Shift
// snaps directions to 15 degrees, a click on the first anchor closes the path, and the last
// anchor and its handles can be grabbed again. With auto-curve on, handles are computed from the
// anchor positions. The finished path becomes one drawing stroke.
class PenTool : public Tool
{
public:
    explicit PenTool(Director* director) : Tool(director) {}

    // ---- queries ----
    double hitTolerance() const;
    bool autoCurveEnabled() const;
    double autoCurveHandleScale() const;
    static bool angleSnapActive(const ToolModifiers& mods) { return mods.shift; }
    static bool straightSegmentModifier(const ToolModifiers& mods)
    {
        return mods.alt && !mods.control;
    }
    bool straightPreviewActive() const;
    std::vector<bool> straightOutFlagsFor(std::size_t n) const;
    // `to` turned about `from` to the nearest multiple of 15 degrees, its length kept.
    static QPointF snapToAngle(const QPointF& from, const QPointF& to);
    static QPointF maybeSnapToAngle(const QPointF& from, const QPointF& to,
                                    const ToolModifiers& mods);
    QPointF placementCursor(const ToolModifiers& mods) const;
    QPointF previewTargetPos() const;
    bool hitCloseTarget(const QPointF& p) const;
    // 0 the last anchor, 1 its out-handle, 2 its in-handle, -1 nothing.
    int hitLastControl(const QPointF& p) const;

    // ---- auto-curve geometry and what the canvas draws ----
    // Two entries per point (in-handle, out-handle).
    static std::vector<QPointF> computeAutoCurveHandles(const std::vector<QPointF>& points,
                                                        bool closed,
                                                        const std::vector<bool>& straightBits,
                                                        double scale);
    void recomputeAutoCurveHandles(bool closed);
    std::vector<ThickCubic> cubicsFromAnchors(bool closed) const;
    static std::vector<ThickCubic> cubicsFromPointsAndHandles(const std::vector<QPointF>& points,
                                                              const std::vector<QPointF>& handles,
                                                              bool closed);
    std::vector<ThickCubic> autoCurveCubicsFromPositions(bool closed) const;
    void fillAutoCurvePreviewPoints(std::vector<QPointF>& points, bool& closed) const;
    bool hasRubberBand() const;
    std::vector<ThickCubic> committedCubics() const;
    ThickCubic rubberBandCubic() const;
    QPointF lastAnchorPos() const;
    QPointF firstAnchorPos() const;
    QPointF lastInHandle() const;
    QPointF lastOutHandle() const;
    QPointF firstInHandle() const;
    QPointF firstOutHandle() const;
    bool showLastHandles() const;
    bool showCloseHandles() const;

    // ---- input ----
    bool onMousePress(const ToolInputEvent& event) override;
    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
    void onActivate() override;
    void onDeactivate() override;
    // Ends a handle or closing drag and keeps the path open.
    void abandonDrag() override;
    bool cancelOpenPath() override;
    bool finishOpenPath() override;
    bool removeLastPathAnchor() override { return removeLastAnchor(); }
    PenTool* asPenTool() override { return this; }

    // Drops the path being placed, for a caller that ends the stroke without switching tools.
    void cancelStroke() { onDeactivate(); }
    void clearSession();
    void rebuildCaches();
    void updateHoverPreview(const ToolModifiers& mods);
    void syncModifierPreview(const ToolModifiers& mods);
    bool removeLastAnchor();
    void refreshLiveAutoCurve();
    void onAutoCurveSettingsChanged() override { refreshLiveAutoCurve(); }

    // ---- commit ----
    void commitStroke(bool closed);
    bool finishOpenStroke();

    std::vector<PenAnchor> anchors;
    std::vector<QPointF> anchorPositions;
    QPointF cursorPos;
    QPointF previewPos;
    bool previewControl = false;
    bool previewAlt = false;
    bool previewShift = false;
    // 0 hover, 1 pulling a new anchor's handles, 2 pulling the first anchor's handles while
    // closing, 3 moving the last anchor, 4 its out-handle, 5 its in-handle.
    int dragMode = 0;
    QPointF pressPos;
    bool closeHover = false;
    bool straightPending = false;

private:
    void refreshViews() const;
    void setHoverPreview(const ToolModifiers& mods);
    std::vector<QPointF> previewHandles(const std::vector<QPointF>& points, bool closed) const;
};
