// Content that shows over what a clip host clips although it comes earlier in the stored order:
// draw-over segments, the outline of a fill-only host (its fill clips, its outline lies on top),
// the ignore-fill-only children of such a host, and the overlays of the figures inside a nested
// clip instance, queued and replayed when the outer host's scope ends.
#include "viewer/viewer.h"
#include "viewer/viewer_clip_content_state.h"
#include "viewer/viewer_clip_overlay_scope.h"

#include "model/figure.h"
#include "model/segment.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// A result of 0 or more is a valid index into the figure's segments, so callers test for a
// negative value and then pass it straight to overlayAt. Negative ids, unknown ids and positions
// outside the list all give -1.
int overlayPosition(const Figure& figure, int id)
{
    if (id < 0)
        return -1;
    const int position = figure.getSegmentPosition(id);
    return position >= 0 && position < static_cast<int>(figure.segments.size()) ? position : -1;
}

// There is no range check here: the position must come from overlayPosition or from a loop over
// the segments. The reference points into the figure's own list, so code that paints between reads
// takes a copy of the segment instead.
const Segment& overlayAt(const Figure& figure, int position)
{
    return figure.segments[static_cast<std::size_t>(position)];
}

bool overlayFillOnlyHost(const Segment& s)
{
    return s.clipsChildren && s.clipMaskMode == 1;
}

// A fill-only host that holds no nested clip instance. Only these get their outline from
// paintHostOutlineOverlay; a segment with a segGroupId has queued records replayed under its id
// instead.
bool overlayPlainFillOnlyHost(const Segment& s)
{
    return overlayFillOnlyHost(s) && s.segGroupId == -1;
}

// The ignoreFillOnly flag counts only on a segment that is clipped at all, so a set flag without
// clipToParent changes nothing here.
bool overlayIgnoresFillOnly(const Segment& s)
{
    return s.ignoreFillOnly && s.clipToParent;
}

bool overlayContains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Whether S is H itself or H occurs in S's ancestor walk (which stops at a missing id, and never
// takes more steps than there are segments, so a parent loop ends it).
bool overlayInSubtree(const Figure& figure, const Segment& s, int hostId)
{
    if (s.id == hostId)
        return true;
    int id = s.parent;
    for (std::size_t steps = 0; id >= 0 && steps <= figure.segments.size(); ++steps) {
        if (id == hostId)
            return true;
        const int position = overlayPosition(figure, id);
        if (position < 0)
            return false;
        id = overlayAt(figure, position).parent;
    }
    return false;
}

// Finds the position of the segment that clips `s`. A clip target that exists and is not `s`
// itself wins; a missing target falls through to the parent walk, which takes the nearest ancestor
// that clips its children. If parent 5 does not clip but its parent 2 does, the answer is the
// position of 2. If no ancestor clips, it is the position of the direct parent, so a result of 0
// or more does not prove that the host clips; callers test its flags themselves.
int segmentClipHostPosition(const Figure& figure, const Segment& s)
{
    if (s.clipTargetId >= 0 && s.clipTargetId != s.id) {
        const int target = overlayPosition(figure, s.clipTargetId);
        if (target >= 0)
            return target;
    }
    const int direct = overlayPosition(figure, s.parent);
    int id = s.parent;
    for (std::size_t steps = 0; id >= 0 && steps <= figure.segments.size(); ++steps) {
        const int position = overlayPosition(figure, id);
        if (position < 0)
            break;
        if (overlayAt(figure, position).clipsChildren)
            return position;
        id = overlayAt(figure, position).parent;
    }
    return direct;
}

} // namespace

// The host counts whatever its flags, a descendant only if it draws over or clips. With the host
// at 1, a clipped child at 4 and a plain child at 6, the end is 4, so the host's overlays do not
// wait for the plain child.
int clipSubtreeEndPosition(const Figure& figure, int hostId)
{
    int end = -1;
    for (int i = 0; i < static_cast<int>(figure.segments.size()); ++i) {
        const Segment& s = overlayAt(figure, i);
        if (s.id == hostId ||
            ((s.drawOver || s.clipToParent) && overlayInSubtree(figure, s, hostId)))
            end = i;
    }
    return end;
}

namespace {

// The nearest segment that clips its children, starting at the parent of `id` and walking up;
// -1 when the walk ends without one.
int overlayNextClippingAncestor(const Figure& figure, int id)
{
    const int start = overlayPosition(figure, id);
    if (start < 0)
        return -1;
    int up = overlayAt(figure, start).parent;
    for (std::size_t steps = 0; up >= 0 && steps <= figure.segments.size(); ++steps) {
        const int position = overlayPosition(figure, up);
        if (position < 0)
            return -1;
        if (overlayAt(figure, position).clipsChildren)
            return up;
        up = overlayAt(figure, position).parent;
    }
    return -1;
}

// Starts at the segment's clip host and climbs from one clipping ancestor to the next, looking for
// `hostId`. The clip host may have come from a target or from the parent walk, so descendants of
// the host can match as well as outsiders. Draw-overs are left out. The first of the 8 comparisons
// is the clip host itself, which leaves at most 7 steps upward that can still match.
bool clippedThroughTarget(const Figure& figure, const Segment& s, int hostId)
{
    if (hostId < 0 || s.id == hostId || !s.clipToParent || s.drawOver ||
        (s.clipTargetId < 0 && s.parent < 0))
        return false;
    const int hostPosition = segmentClipHostPosition(figure, s);
    if (hostPosition < 0)
        return false;
    int e = overlayAt(figure, hostPosition).id;
    for (int comparisons = 0; comparisons < 8; ++comparisons) {
        if (e == hostId)
            return true;
        e = overlayNextClippingAncestor(figure, e);
        if (e < 0)
            return false;
    }
    return false;
}

// The last position that must be painted before the host's outline. Unlike clipSubtreeEndPosition
// it skips ignore-fill-only segments, which go over the outline, and it counts segments clipped to
// the host from outside its subtree. With the host at 1, a clipped child at 3, an outsider clipped
// to it at 5 and an ignore-fill-only child at 7, this gives 5 where clipSubtreeEndPosition gives
// 7. It is -1 when nothing counts.
int clipScopeEndPosition(const Figure& figure, int hostId)
{
    int end = -1;
    for (int i = 0; i < static_cast<int>(figure.segments.size()); ++i) {
        const Segment& s = overlayAt(figure, i);
        if (overlayIgnoresFillOnly(s))
            continue;
        const bool inSubtree = overlayInSubtree(figure, s, hostId);
        if ((inSubtree && (s.id == hostId || s.drawOver || s.clipToParent)) ||
            (!inSubtree && clippedThroughTarget(figure, s, hostId)))
            end = i;
    }
    return end;
}

} // namespace

// A clipped descendant of the host counts here and in clipSubtreeEndPosition alike. So when this
// result is the greater of the two, the segment found lies outside the host's subtree, and that is
// the case callers test for.
int lastTargetClippedPosition(const Figure& figure, int hostId)
{
    int last = -1;
    for (int i = 0; i < static_cast<int>(figure.segments.size()); ++i)
        if (clippedThroughTarget(figure, overlayAt(figure, i), hostId))
            last = i;
    return last;
}

namespace {

// Tells whether the segment at `position` has to wait for the overlay walk because something
// painted in that walk belongs below it. That holds when a plain fill-only host's scope ends
// earlier, or when a clipping draw-over is stored earlier. If a host's scope ends at 2, an
// unrelated segment at 3 waits and one at 1 does not.
bool deferredContentTest(const Figure& figure, int position, int segmentId)
{
    for (int h = 0; h < static_cast<int>(figure.segments.size()); ++h) {
        const Segment& host = overlayAt(figure, h);
        if (!overlayPlainFillOnlyHost(host))
            continue;
        // A host's own subtree does not wait for that host's outline. The exemption applies only
        // when a segment id is given; a negative `segmentId` turns it off.
        if (segmentId >= 0 && overlayInSubtree(figure, overlayAt(figure, position), host.id))
            continue;
        const int e = clipScopeEndPosition(figure, host.id);
        if (e >= 0 && e < position)
            return true;
    }
    for (int i = 0; i < position; ++i) {
        const Segment& s = overlayAt(figure, i);
        if (s.drawOver && s.clipToParent)
            return true;
    }
    return false;
}

// Inside a fill-only host any figure with segments qualifies, even if none of its segments has
// overlay flags of its own.
bool overlayFigureQualifies(const Figure& figure, bool hostFillOnly)
{
    if (hostFillOnly && !figure.segments.empty())
        return true;
    return std::any_of(figure.segments.begin(), figure.segments.end(),
                       [](const Segment& s) { return s.drawOver || overlayFillOnlyHost(s); });
}

} // namespace

bool Viewer::figureHasPostChildrenOverlay(const Figure& figure) const
{
    return overlayFigureQualifies(figure, groupHostFillOnly);
}

// True means that the ordinary pass must leave the segment out because an overlay step paints it
// later. During the special passes, and for the segment an overlay step is painting at that
// moment, the answer is false, or the segment would be held back from its own overlay as well.
bool Viewer::segmentContentDeferredToClipOverlay(const Figure& figure, const Segment& segment) const
{
    if (clipCoveragePass || postChildrenOverlayPass || fillOnlyCoveragePass ||
        segment.id == overlaySegmentId)
        return false;
    // Such a child would be cut to the host's fill and then covered by its outline, so it is held
    // back until paintIgnoreFillOnlyForHost or the late step of drawPostChildrenOverlay.
    if (!segment.drawOver && segment.ignoreFillOnly && segment.clipToParent) {
        const int host = segmentClipHostPosition(figure, segment);
        if (host >= 0 && overlayFillOnlyHost(overlayAt(figure, host)))
            return true;
    }
    // Uses the same test as the walk in drawPostChildrenOverlay, so what is skipped here is what
    // the replay paints. Whenever the test is true the figure has a fill-only host or a draw-over,
    // so it also qualifies for the queue. Change the two together.
    if (deferGroupOverlays && !segment.drawOver) {
        const int position = overlayPosition(figure, segment.id);
        if (position >= 0)
            return deferredContentTest(figure, position, segment.id);
    }
    return false;
}

void Viewer::paintClipOverlaySegment(QPainter& painter, Figure& figure, const Segment& segment,
                                     bool onion, bool activeLayer, bool lastFlag)
{
    const int savedOverlay = overlaySegmentId;
    // While this id is set, segmentContentDeferredToClipOverlay answers false for the segment. The
    // earlier value is put back afterwards, so one overlay paint can run inside another.
    overlaySegmentId = segment.id;
    postChildrenOverlayPass = false;
    drawFigure(painter, figure, onion, activeLayer, false, lastFlag, segment.id);
    endStampNativePainting(painter);
    overlaySegmentId = savedOverlay;
}

// Draws only the host, as off the active layer, with postChildrenOverlayPass set. While that flag
// is set, finishDueClipSubtreeOverlays and drawPostChildrenOverlay return at once, so the outline
// draw starts no further overlays. The flag is cleared at the end, not restored.
void Viewer::paintHostOutlineOverlay(QPainter& painter, Figure& figure, int hostId, bool onion,
                                     bool lastFlag)
{
    postChildrenOverlayPass = true;
    drawFigure(painter, figure, onion, false, false, lastFlag, hostId);
    endStampNativePainting(painter);
    postChildrenOverlayPass = false;
}

// Paints the overlays that fall due at `position` in the stored order. Later segments can then
// still cover them. While overlays are deferred nothing is painted here, because the figure is
// queued as a whole by drawPostChildrenOverlay.
void Viewer::finishDueClipSubtreeOverlays(QPainter& painter, Figure& figure, int position,
                                          bool onion, bool activeLayer, bool lastFlag)
{
    if (clipCoveragePass || postChildrenOverlayPass || fillOnlyCoveragePass || deferGroupOverlays ||
        inClipChildContentPass)
        return;
    // Ids first: painting may draw clips that change nothing here, but the list is read afresh.
    std::vector<int> hosts;
    for (const Segment& h : figure.segments)
        if (h.clipsChildren || h.segGroupId != -1)
            hosts.push_back(h.id);
    for (int id : hosts)
        if (clipSubtreeEndPosition(figure, id) == position)
            drawClipSubtreeOverlay(painter, figure, id, onion, activeLayer, lastFlag);
    std::vector<int> fillOnlyHosts;
    for (const Segment& h : figure.segments)
        if (overlayPlainFillOnlyHost(h))
            fillOnlyHosts.push_back(h.id);
    // Catches the outlines that drawClipSubtreeOverlay put off. If a host's subtree ends at 3 but
    // an outsider clipped to it sits at 5, the call for position 3 leaves the outline out and the
    // call for position 5 paints it here, over the outsider.
    for (int id : fillOnlyHosts) {
        const int c = clipSubtreeEndPosition(figure, id);
        const int t = lastTargetClippedPosition(figure, id);
        if (c < t && t == position) {
            paintHostOutlineOverlay(painter, figure, id, onion, lastFlag);
            paintIgnoreFillOnlyForHost(painter, figure, id, onion, activeLayer, lastFlag);
            setPainterTransform(painter, false);
        }
    }
}

// Paints everything that lies over one host, from bottom to top: queued overlays of the nested
// clip, draw-overs that clip, the host's outline, ignore-fill-only children, and last the
// draw-overs that do not clip. Changing the order changes what covers what.
void Viewer::drawClipSubtreeOverlay(QPainter& painter, Figure& figure, int hostId, bool onion,
                                    bool activeLayer, bool lastFlag)
{
    if (hostId < 0 || overlayContains(finishedOverlayHosts, hostId))
        return;
    // Marked before any painting, so a further call for the same host, even one made while this
    // one paints, returns at once.
    finishedOverlayHosts.push_back(hostId);
    flushDeferredGroupOverlays(painter, onion, activeLayer, hostId);
    const int hostPosition = overlayPosition(figure, hostId);
    if (hostPosition < 0)
        return;
    // Each painted id is recorded, which matters when hosts are nested: a draw-over below both an
    // inner and an outer host is painted by the one that finishes first and skipped by the other.
    auto paintRecorded = [&](auto&& wanted) {
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            const Segment s = figure.segments[i];
            if (!wanted(s) || !overlayInSubtree(figure, s, hostId) ||
                overlayContains(paintedOverlaySegments, s.id))
                continue;
            paintedOverlaySegments.push_back(s.id);
            paintClipOverlaySegment(painter, figure, s, onion, activeLayer, lastFlag);
        }
    };
    // Draw-overs that clip.
    paintRecorded(
        [](const Segment& s) { return s.drawOver && s.clipToParent && !s.ignoreFillOnly; });
    const Segment host = overlayAt(figure, hostPosition);
    if (overlayPlainFillOnlyHost(host)) {
        const int c = clipSubtreeEndPosition(figure, hostId);
        const int t = lastTargetClippedPosition(figure, hostId);
        // When an outsider clipped to this host is stored later (c < t), an outline painted now
        // would end up under it. The outline and the ignore-fill-only children then wait for
        // finishDueClipSubtreeOverlays to reach t.
        if (c >= t) {
            paintHostOutlineOverlay(painter, figure, hostId, onion, lastFlag);
            paintIgnoreFillOnlyForHost(painter, figure, hostId, onion, activeLayer, lastFlag);
        }
    } else {
        paintIgnoreFillOnlyForHost(painter, figure, hostId, onion, activeLayer, lastFlag);
    }
    // Draw-overs that do not clip.
    paintRecorded([](const Segment& s) { return s.drawOver && !s.clipToParent; });
    setPainterTransform(painter, false);
}

// Works in two rounds. Draw-overs of the subtree that clip and ignore the fill are painted for any
// host; the other ignore-fill-only segments only if the host is fill-only, since otherwise the
// ordinary pass has not held them back.
void Viewer::paintIgnoreFillOnlyForHost(QPainter& painter, Figure& figure, int hostId, bool onion,
                                        bool activeLayer, bool lastFlag)
{
    const int b = overlayPosition(figure, hostId);
    if (b < 0)
        return;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment s = figure.segments[i];
        if (!(s.drawOver && s.clipToParent && s.ignoreFillOnly) ||
            !overlayInSubtree(figure, s, hostId) || overlayContains(paintedOverlaySegments, s.id))
            continue;
        paintedOverlaySegments.push_back(s.id);
        paintClipOverlaySegment(painter, figure, s, onion, activeLayer, lastFlag);
    }
    if (!overlayFillOnlyHost(overlayAt(figure, b)))
        return;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment s = figure.segments[i];
        if (s.drawOver || !overlayIgnoresFillOnly(s) ||
            overlayContains(paintedOverlaySegments, s.id))
            continue;
        // Either link is enough: being below the host, or being clipped to it through a target
        // from elsewhere in the figure.
        if (!overlayInSubtree(figure, s, hostId) && segmentClipHostPosition(figure, s) != b)
            continue;
        paintedOverlaySegments.push_back(s.id);
        paintClipOverlaySegment(painter, figure, s, onion, activeLayer, lastFlag);
    }
}

// Picks up the draw-overs that no host has painted and recorded. It needs no overlaySegmentId,
// because segmentContentDeferredToClipOverlay does not hold draw-overs back.
void Viewer::paintOrphanDrawOvers(QPainter& painter, Figure& figure, bool onion, bool activeLayer,
                                  bool lastFlag)
{
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment s = figure.segments[i];
        if (!s.drawOver || overlayContains(paintedOverlaySegments, s.id))
            continue;
        paintedOverlaySegments.push_back(s.id);
        postChildrenOverlayPass = false;
        drawFigure(painter, figure, onion, activeLayer, false, lastFlag, s.id);
        endStampNativePainting(painter);
    }
}

// Has two roles. While overlays are deferred it only queues the figure. Otherwise it walks the
// stored order and paints held-back content and outlines at their positions, then the
// ignore-fill-only children, then the draw-overs that do not clip. A replayed record comes back
// through this method with deferral switched off.
void Viewer::drawPostChildrenOverlay(QPainter& painter, Figure& figure, bool onion,
                                     bool activeLayer, bool lastFlag)
{
    if (clipCoveragePass || postChildrenOverlayPass || fillOnlyCoveragePass)
        return;
    const bool qualifies = figureHasPostChildrenOverlay(figure);
    // 2. Content of a clip whose overlays wait for the outer host.
    if (deferGroupOverlays) {
        if (qualifies)
            queueDeferredGroupOverlay(figure, lastFlag, activeLayer);
        return;
    }
    // A figure without overlays of its own still takes the walk when records are queued, because
    // its nested clip instances must release them at their own positions.
    if (!qualifies && deferredGroupOverlays.empty())
        return;
    // Taken before the walk, since the walk itself empties the queue.
    const bool queueWasEmpty = deferredGroupOverlays.empty();
    const bool fillOnlyMode =
        groupHostFillOnly || std::any_of(figure.segments.begin(), figure.segments.end(),
                                         [](const Segment& s) { return overlayFillOnlyHost(s); });
    std::vector<int> outlined;
    // Paints each host's outline once, when the walk reaches the end of its scope. Every branch of
    // the walk calls this after the segment's own content. With a scope ending at 2, the outline
    // covers segment 2, and held-back content at 3 then covers the outline.
    auto outlinesDueAt = [&](int d) {
        if (!fillOnlyMode)
            return;
        std::vector<int> hosts;
        for (const Segment& h : figure.segments)
            if (overlayPlainFillOnlyHost(h))
                hosts.push_back(h.id);
        for (int id : hosts) {
            if (overlayContains(outlined, id) || clipScopeEndPosition(figure, id) != d)
                continue;
            outlined.push_back(id);
            paintHostOutlineOverlay(painter, figure, id, onion, lastFlag);
        }
    };
    for (int d = 0; d < static_cast<int>(figure.segments.size()); ++d) {
        const Segment s = figure.segments[static_cast<std::size_t>(d)];
        if (s.segGroupId != -1) {
            flushDeferredGroupOverlays(painter, onion, activeLayer, s.id);
            // Replaying a record marks its host as finished, so an instance whose overlays have
            // just been replayed, or were finished earlier, is not drawn again. Outlines due at
            // this position must still be painted before moving on.
            if (overlayContains(finishedOverlayHosts, s.id)) {
                outlinesDueAt(d);
                continue;
            }
        }
        const int host = segmentClipHostPosition(figure, s);
        const bool fillOnlyClipHost = host >= 0 && overlayFillOnlyHost(overlayAt(figure, host));
        if (overlayIgnoresFillOnly(s) && (s.drawOver || fillOnlyClipHost)) {
            // The segment itself waits for the ignore-fill-only step below, which runs after all
            // outlines of the walk.
            outlinesDueAt(d);
        } else if (s.drawOver) {
            if (s.clipToParent) {
                postChildrenOverlayPass = false;
                drawFigure(painter, figure, onion, activeLayer, false, lastFlag, s.id);
                endStampNativePainting(painter);
                if (s.segGroupId != -1)
                    flushDeferredGroupOverlays(painter, onion, activeLayer, s.id);
            }
            outlinesDueAt(d);
        } else if (deferredContentTest(figure, d, s.id)) {
            // This content was left out of the ordinary pass by the same test. It is drawn at its
            // stored position, so it lands over the outlines and draw-overs that come before it.
            postChildrenOverlayPass = false;
            drawFigure(painter, figure, onion, false, false, lastFlag, s.id);
            endStampNativePainting(painter);
            if (s.segGroupId != -1)
                flushDeferredGroupOverlays(painter, onion, activeLayer, s.id);
            outlinesDueAt(d);
        } else {
            outlinesDueAt(d);
        }
    }
    // 6. Ignore-fill-only children.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment s = figure.segments[i];
        if (!overlayIgnoresFillOnly(s) || overlayContains(paintedOverlaySegments, s.id))
            continue;
        const int host = segmentClipHostPosition(figure, s);
        if (!s.drawOver && !(host >= 0 && overlayFillOnlyHost(overlayAt(figure, host))))
            continue;
        paintedOverlaySegments.push_back(s.id);
        paintClipOverlaySegment(painter, figure, s, onion, activeLayer, lastFlag);
        if (s.segGroupId != -1)
            flushDeferredGroupOverlays(painter, onion, activeLayer, s.id);
    }
    // 7. Draw-overs without clipping.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment s = figure.segments[i];
        if (!s.drawOver || s.clipToParent)
            continue;
        if (s.segGroupId != -1 && overlayContains(finishedOverlayHosts, s.id))
            continue;
        paintClipOverlaySegment(painter, figure, s, onion, activeLayer, lastFlag);
        if (s.segGroupId != -1)
            flushDeferredGroupOverlays(painter, onion, activeLayer, s.id);
    }
    // Key -1 releases whatever no host claimed. Only the outermost figure does so; inside clip
    // content, leftover records go back to the queue of the host that is replaying it.
    if (!queueWasEmpty && !inGroupContent)
        flushDeferredGroupOverlays(painter, onion, activeLayer, -1);
}

// Stores a copy of the figure with the drawing state of this moment, because warp, transforms,
// opacity and clip walk belong to the nested clip and may differ by the time of the replay. A
// second request for the same figure id under the same key is dropped, so the first record stands.
void Viewer::queueDeferredGroupOverlay(const Figure& figure, bool lastFlag, bool activeLayer)
{
    for (const DeferredGroupOverlay& record : deferredGroupOverlays)
        if (record.figure && record.figure->id == figure.id && record.key == deferredOverlayKey)
            return;
    DeferredGroupOverlay record;
    record.figure = std::make_shared<Figure>(figure);
    record.warp = groupWarp;
    record.groupContentWarped = groupContentWarped;
    record.lastFlag = lastFlag;
    record.activeLayer = activeLayer;
    record.hostFillOnly = groupHostFillOnly;
    record.key = deferredOverlayKey;
    record.opacity = groupOverlayOpacity;
    record.instance = groupInstanceTransform;
    record.outerStack = groupInstanceOuterStack;
    record.clipWalk = clipDrawWalk;
    deferredGroupOverlays.push_back(std::move(record));
}

void Viewer::flushDeferredGroupOverlays(QPainter& painter, bool onion, bool activeLayer, int key)
{
    // 1. Due records leave the queue before any is replayed.
    if (deferredGroupOverlays.empty())
        return;
    // Both lists keep the queue's order. Because due records are gone from the queue before the
    // first replay, a nested flush cannot replay them a second time.
    std::vector<DeferredGroupOverlay> due;
    std::vector<DeferredGroupOverlay> stay;
    for (DeferredGroupOverlay& record : deferredGroupOverlays) {
        if (key < 0 || record.key == key)
            due.push_back(std::move(record));
        else
            stay.push_back(std::move(record));
    }
    deferredGroupOverlays = std::move(stay);
    if (due.empty())
        return;
    const bool savedInGroup = inGroupContent;
    const bool savedWarped = groupContentWarped;
    const GroupWarpData savedWarp = groupWarp;
    const GroupInstanceTransform savedInstance = groupInstanceTransform;
    const bool savedDefer = deferGroupOverlays;
    const bool savedHostFillOnly = groupHostFillOnly;
    // With deferral still on, drawPostChildrenOverlay would queue the replayed figure again
    // instead of painting it.
    deferGroupOverlays = false;
    const QPaintDevice* device = painter.device();
    const bool onPixmap = device && device->devType() == QInternal::Pixmap;
    // The group buffer has the canvas's size: an image render's target (a thumbnail, an icon,
    // an export frame) has its own, and the composite would stretch the run across it.
    bool compositePossible = &painter != groupPainter && !clipCoveragePass && !renderingToImage &&
                             QOpenGLFramebufferObject::hasOpenGLFramebufferBlit() &&
                             alphaBlendProgram && (!onPixmap || renderingImageWithOpenGl);
    if (compositePossible && QOpenGLContext::currentContext())
        ensureFigureTargets();
    // The targets are tested only after ensureFigureTargets has had its chance to provide them; if
    // one is absent, the painter's own opacity is used below.
    compositePossible = compositePossible && groupFbo && groupPainter && groupResolvedFbo;

    // The geometry cached under the warp in force was mapped by it alone: two records of one
    // clip share its figure and segment ids, but each is bent by its own host.
    auto putWarp = [this](const GroupWarpData& warp) {
        groupWarp = warp;
        warpedRenderItemCache.clear();
        warpedPolyfillPathCache.clear();
    };
    auto replay = [&](DeferredGroupOverlay& record, QPainter& target) {
        // Done before the lists are set aside, so the mark lands in this figure's list, where the
        // walk in drawPostChildrenOverlay looks for it.
        if (record.key >= 0 && !flushingIntoGroupBuffer)
            finishedOverlayHosts.push_back(record.key);
        // The record's figure is clip content, drawn here for this figure's host: it gets lists
        // of its own, and none of this figure's queue, whose keys are this figure's host ids and
        // fall due at their own hosts. Both come back afterwards.
        ClipOverlayState hostOverlays = ClipOverlayState::setAside(*this);
        std::vector<DeferredGroupOverlay> hostQueue = std::exchange(deferredGroupOverlays, {});
        // Keeps the replayed figure from releasing all remaining records at the end of its walk.
        // This flag, the warp, the instance transform and the fill-only flag are not put back
        // after each record but once, at the end of the flush.
        inGroupContent = true;
        groupContentWarped = record.groupContentWarped;
        putWarp(record.warp);
        groupInstanceTransform = record.instance;
        std::vector<GroupInstanceTransform> keptOuter = groupInstanceOuterStack;
        groupInstanceOuterStack = record.outerStack;
        groupHostFillOnly = record.hostFillOnly;
        // The figure belongs inside the clips it was queued in: they stay on the walk.
        std::vector<int> keptWalk = std::exchange(clipDrawWalk, record.clipWalk);
        drawPostChildrenOverlay(target, *record.figure, onion, activeLayer && record.activeLayer,
                                record.lastFlag);
        clipDrawWalk = std::move(keptWalk);
        groupInstanceOuterStack = std::move(keptOuter);
        // Records queued during the replay go behind the host's own, so those queued earlier still
        // come first.
        hostQueue.insert(hostQueue.end(), std::make_move_iterator(deferredGroupOverlays.begin()),
                         std::make_move_iterator(deferredGroupOverlays.end()));
        deferredGroupOverlays = std::move(hostQueue);
        hostOverlays.restore(*this);
    };
    // A thumbnail draws clip content straight on at full strength: what the content held back
    // for after it comes at the same strength.
    auto fullStrength = [&](const DeferredGroupOverlay& record) {
        return record.opacity >= 255.0 || clipCoveragePass || renderingThumbnail ||
               (flushingIntoGroupBuffer && record.key == groupBufferHostId);
    };
    // Opacity runs from 0 to 255, and neighbours that round to the same step share a run: 127.6
    // and 128.4 both give 128.
    auto roundedOpacity = [](double opacity) { return static_cast<int>(opacity + 0.5); };

    for (std::size_t i = 0; i < due.size();) {
        DeferredGroupOverlay& first = due[i];
        if (fullStrength(first)) {
            replay(first, painter);
            ++i;
            continue;
        }
        // Gathers consecutive records only, so the painting order stays as queued. Opacities 128,
        // 128, 64, 255 make a run of two, a run of one, and a record drawn directly.
        std::size_t end = i + 1;
        while (end < due.size() && !fullStrength(due[end]) &&
               roundedOpacity(due[end].opacity) == roundedOpacity(first.opacity))
            ++end;
        // The run takes the strength of its first record: 102 gives 0.4.
        const float alpha = static_cast<float>(first.opacity / 255.0);
        QOpenGLContext* context = QOpenGLContext::currentContext();
        if (compositePossible && context) {
            QOpenGLFunctions* f = context->functions();
            // The run is drawn together and composited once, so that its overlaps blend once.
            endStampNativePainting(painter);
            painter.beginNativePainting();
            groupFbo->bind();
            f->glClearColor(0, 0, 0, 0);
            // glClear respects the stencil mask, so without a full mask stencil bits from earlier
            // drawing could survive in the buffer.
            f->glStencilMask(0xFF);
            f->glClearStencil(0);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            painter.endNativePainting();
            groupPainter->resetTransform();
            // The group buffer is figure-sized, margin included: what is drawn into it moves in
            // by the margin like any figure pass, and the composite cuts the margin away again.
            QPaintDevice* const outerPass =
                enterGlFigurePassWithEffectMargin(groupPainter->device());
            for (std::size_t j = i; j < end; ++j)
                replay(due[j], *groupPainter);
            endStampNativePainting(*groupPainter);
            leaveGlFigurePassWithEffectMargin(outerPass);
            groupPainter->resetTransform();
            painter.beginNativePainting();
            groupFbo->release();
            groupResolvedFbo->bind();
            f->glClearColor(0, 0, 0, 0);
            f->glClear(GL_COLOR_BUFFER_BIT);
            groupResolvedFbo->release();
            // The composite reads the texture of groupResolvedFbo, so the finished colours must be
            // copied there first. The replays have to be complete and native painting on the group
            // painter ended before this point.
            QOpenGLFramebufferObject::blitFramebuffer(groupResolvedFbo, groupFbo,
                                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
            painter.endNativePainting();
            const QSize savedSource = compositeSourceSize;
            compositeSourceSize = groupResolvedFbo->size();
            blitFboWithAlpha(painter, groupResolvedFbo->texture(), alpha);
            compositeSourceSize = savedSource;
            setPainterTransform(painter, false);
            painter.setRenderHint(QPainter::Antialiasing);
        } else if (compositePossible) {
            // Without a current context each record is drawn straight on at its own opacity,
            // multiplied into the painter's: 0.5 with a record of 102 gives 0.2. Unlike in the
            // buffer, overlapping records show through one another.
            for (std::size_t j = i; j < end; ++j) {
                const double opacity = painter.opacity();
                painter.setOpacity(opacity * due[j].opacity / 255.0);
                replay(due[j], painter);
                painter.setOpacity(opacity);
            }
        } else {
            // Cuts the run back to one record, so the next is judged afresh on the following turn.
            end = i + 1;
            const double opacity = painter.opacity();
            painter.setOpacity(opacity * first.opacity / 255.0);
            replay(first, painter);
            painter.setOpacity(opacity);
        }
        i = end;
    }
    inGroupContent = savedInGroup;
    groupContentWarped = savedWarped;
    // Goes through putWarp rather than a plain assignment, so that geometry cached under the last
    // record's warp is dropped together with it.
    putWarp(savedWarp);
    groupInstanceTransform = savedInstance;
    deferGroupOverlays = savedDefer;
    groupHostFillOnly = savedHostFillOnly;
    setPainterTransform(painter, false);
}
