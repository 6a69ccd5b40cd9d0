#pragma once

#include "viewer/viewer.h"

#include <utility>
#include <vector>

// What the canvas keeps for the figure it is drawing, set aside while it draws content that is
// another figure's (a clip's figures, the other parts of a character, the overlays a clip's
// content queued) and put back afterwards.

// The picture a segment of clip content shows: its own index, else the one that runs on with the
// clip's poses from the most recent pose that set one, else the drawn frame's; -1 for none.
int clipContentImageIndex(const Group& clip, int heldFrame, int drawnFrame, int figureId,
                          const Segment& segment, int count);

// The clip whose content is being drawn or measured, and the frame it is held at: a clip's
// pictures are the ones that frame shows.
struct ClipContentFrame
{
    const Group* group;
    int heldFrame;

    static ClipContentFrame of(const Viewer& v) { return {v.clipContentGroup, v.heldClipFrame}; }
    void putOn(Viewer& v) const
    {
        v.clipContentGroup = group;
        v.heldClipFrame = heldFrame;
    }
};

// The clip and its frame whose content is being measured (its skin mesh built) before it is
// drawn: its pictures are then the ones its drawing will show.
struct ClipContentFrameScope
{
    Viewer& viewer;
    const ClipContentFrame kept;
    ClipContentFrameScope(Viewer& v, const Group& clip, int frame)
        : viewer(v), kept(ClipContentFrame::of(v))
    {
        ClipContentFrame{&clip, frame}.putOn(v);
    }
    ~ClipContentFrameScope() { kept.putOn(viewer); }
    ClipContentFrameScope(const ClipContentFrameScope&) = delete;
    ClipContentFrameScope& operator=(const ClipContentFrameScope&) = delete;
};

// The clip-instance state: whether clip content is being drawn, its placement and warp, the clip
// and its frame, and the mask the content is drawn under.
struct ClipInstanceState
{
    bool inGroupContent;
    bool groupContentWarped;
    GroupInstanceTransform instance;
    std::vector<GroupInstanceTransform> outerStack;
    GroupWarpData warp;
    ClipContentFrame content;
    unsigned int maskApplied;
    unsigned int maskedFramebuffer;

    static ClipInstanceState save(const Viewer& v)
    {
        return ClipInstanceState{v.inGroupContent,
                                 v.groupContentWarped,
                                 v.groupInstanceTransform,
                                 v.groupInstanceOuterStack,
                                 v.groupWarp,
                                 ClipContentFrame::of(v),
                                 v.maskAppliedToGroupContent,
                                 v.maskedGroupContentFramebuffer};
    }
    void restore(Viewer& v)
    {
        v.clearGroupWarp();
        v.groupWarp = std::move(warp);
        v.inGroupContent = inGroupContent;
        v.groupContentWarped = groupContentWarped;
        v.groupInstanceTransform = instance;
        v.groupInstanceOuterStack = std::move(outerStack);
        content.putOn(v);
        v.maskAppliedToGroupContent = maskApplied;
        v.maskedGroupContentFramebuffer = maskedFramebuffer;
    }
};

// The overlay state: how clip content's overlays are handled, and the figure's own record of them
// (the hosts whose clip scope has ended, the segments already painted as overlays). Segment ids
// are per figure, so content drawn for another figure starts with empty lists: one of its ids
// would otherwise stand for this figure's host or segment of the same id.
struct ClipOverlayState
{
    bool defer;
    bool hostFillOnly;
    int key;
    double opacity;
    bool local;
    int overlaySegment;
    std::vector<int> finishedHosts;
    std::vector<int> paintedSegments;

    // Saves the state and gives what is drawn next empty lists.
    static ClipOverlayState setAside(Viewer& v)
    {
        return ClipOverlayState{v.deferGroupOverlays,
                                v.groupHostFillOnly,
                                v.deferredOverlayKey,
                                v.groupOverlayOpacity,
                                v.groupOverlaysLocal,
                                v.overlaySegmentId,
                                std::exchange(v.finishedOverlayHosts, {}),
                                std::exchange(v.paintedOverlaySegments, {})};
    }
    void restore(Viewer& v)
    {
        v.deferGroupOverlays = defer;
        v.groupHostFillOnly = hostFillOnly;
        v.deferredOverlayKey = key;
        v.groupOverlayOpacity = opacity;
        v.groupOverlaysLocal = local;
        v.overlaySegmentId = overlaySegment;
        v.finishedOverlayHosts = std::move(finishedHosts);
        v.paintedOverlaySegments = std::move(paintedSegments);
    }
};
