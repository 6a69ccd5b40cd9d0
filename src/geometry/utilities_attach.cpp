// Figures attached to other figures: attaching, walking the attachment trees, and keeping
// attached figures on their hosts' points.

#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_scene.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

using namespace geometry_edit;

namespace {

// The topmost figure reached by walking up the hosts while they exist. A cycle of attachments
// (only a damaged file holds one) ends the walk at the last figure before it closes.
int chainRoot(const Frame& frame, int figureId)
{
    VisitedFigures visited{figureId};
    int current = figureId;
    while (true) {
        const Figure* figure = frame.findFigure(current);
        if (!figure || figure->attachedFigure == -1)
            return current;
        const int host = figure->attachedFigure;
        if (!frame.findFigure(host) || !visited.insert(host).second)
            return current;
        current = host;
    }
}

} // namespace

// True when walking up from the figure's host reaches `ancestorId`.
bool geometry_edit::hangsBelow(const Frame& frame, int figureId, int ancestorId)
{
    VisitedFigures visited{figureId};
    const Figure* figure = frame.findFigure(figureId);
    while (figure && figure->attachedFigure != -1) {
        const int host = figure->attachedFigure;
        if (host == ancestorId)
            return true;
        if (!visited.insert(host).second)
            return false;
        figure = frame.findFigure(host);
    }
    return false;
}

namespace {

// Moves an attached figure onto its host's point, its scene-space ink along with it. The point is
// set before the ink's bones are fitted to the moved ink again: the fit measures each bone from its
// root point, so fitting against the old point would stretch the bone by the move, and a figure
// carried rigidly must keep its bones as they were.
void placeOnHostPoint(Utilities& utilities, Figure& q, const QPointF& next)
{
    const QPointF delta = next - q.location;
    q.setLocation(next);
    if (figureHasInk(q) && (delta.x() != 0.0 || delta.y() != 0.0)) {
        translateWorldInk(utilities, q, delta, true);
        invalidateInk(utilities, q);
    }
}

void moveAttachedGuarded(Utilities& utilities, const Figure& host, int frameNumber,
                         VisitedFigures& visited)
{
    if (!visited.insert(host.id).second)
        return;
    Frame* frame = keyframe(utilities, frameNumber);
    if (!frame)
        return;
    for (size_t i = 0; i < frame->figures.size(); ++i) {
        Figure& q = frame->figures[i];
        if (q.id == host.id || q.attachedFigure != host.id)
            continue;
        if (q.attachedSegment < 0) {
            // Its ink kept in scene space goes with it, as for a figure on a segment tip.
            placeOnHostPoint(utilities, q, host.location);
        } else if (host.getSegmentPosition(q.attachedSegment) < 0) {
            q.attachedFigure = -1;
            q.attachedSegment = -1;
        } else {
            placeOnHostPoint(utilities, q,
                             utilities.getOffset(host, host.getSegment(q.attachedSegment), false));
        }
        const Figure copy = q;
        moveAttachedGuarded(utilities, copy, frameNumber, visited);
    }
}

// Turns a figure's root segments by `angle` about its root point, with their subtrees and the
// figures hanging from them.
void turnFigureRoots(Utilities& utilities, Frame& frame, Figure& q, double angle, int frameNumber)
{
    for (size_t k = 0; k < q.segments.size(); ++k) {
        Segment& s = q.segments[k];
        if (s.polyfillMarker || s.parent != -1)
            continue;
        const QPointF v = s.location;
        QPointF w(v.x() * std::cos(angle) - v.y() * std::sin(angle),
                  v.x() * std::sin(angle) + v.y() * std::cos(angle));
        const double wl = std::hypot(w.x(), w.y());
        // A zero-length root has no direction to turn.
        if (!(wl > 0.0) || !(std::abs(s.length) > 0.0))
            continue;
        w = w * (s.length / wl);
        s.setLocation(w);
        s.getUpdatedAngle();
        const double d = std::atan2(-w.y(), -w.x()) - std::atan2(-v.y(), -v.x());
        s.rotateSkinPicture(d);
        // The root's own world ink turns with it; the descent below turns its descendants' ink.
        rotateRootSegmentInk(utilities, q, s, d);
        const int id = s.id;
        VisitedSegments visited;
        moveChildrenGuarded(utilities, q.id, id, d, frameNumber, {}, true, visited);
        // Figures hanging at this root's tip follow it round.
        const int at = q.getSegmentPosition(id);
        if (at >= 0)
            reseatFiguresAtTip(utilities, frame, q, q.segments[static_cast<size_t>(at)], d,
                               frameNumber, visited);
    }
}

void rotateAttachedGuarded(Utilities& utilities, const Figure& host, double angle,
                           int hostSegmentId, int frameNumber, VisitedFigures& visited)
{
    if (!visited.insert(host.id).second)
        return;
    Frame* frame = keyframe(utilities, frameNumber);
    if (!frame)
        return;
    for (size_t i = 0; i < frame->figures.size(); ++i) {
        if (frame->figures[i].id == host.id || frame->figures[i].attachedFigure != host.id ||
            frame->figures[i].attachedSegment != hostSegmentId)
            continue;
        turnFigureRoots(utilities, *frame, frame->figures[i], angle, frameNumber);
        // Figures on this figure's root point turn with it about that point.
        const Figure copy = frame->figures[i];
        rotateAttachedGuarded(utilities, copy, angle, -1, frameNumber, visited);
    }
}

} // namespace

void Utilities::clearAttachedFigure(Figure& figure)
{
    if (figure.attachedFigure == -1)
        return;
    figure.attachedFigure = -1;
    figure.attachedSegment = -1;
}

void Utilities::attachFigure(Figure& figure, int hostFigureId, int hostSegmentId)
{
    Frame* frame = keyframe(*this, -1);
    if (!frame)
        return;
    const Figure* host = frame->findFigure(hostFigureId);
    if (!host)
        return;
    // Refuse a link that would close a cycle, the figure hanging on itself included.
    bool cycle = hostFigureId == figure.id;
    VisitedFigures visited{hostFigureId};
    for (const Figure* h = host; !cycle && h && h->attachedFigure != -1;) {
        const int next = h->attachedFigure;
        if (next == figure.id)
            cycle = true;
        else if (!visited.insert(next).second)
            break;
        else
            h = frame->findFigure(next);
    }
    if (cycle) {
        if (sceneOf(*this))
            sceneOf(*this)->showMessage(
                tr("This figure is already attached to the target figure."));
        return;
    }
    figure.tempRootSegment = -1;
    figure.attachedFigure = hostFigureId;
    figure.attachedSegment = hostSegmentId;
    const QPointF previous = figure.location;
    const Figure hostCopy = *host;
    const QPointF next = hostSegmentId == -1
                             ? hostCopy.location
                             : getOffset(hostCopy, hostCopy.getSegment(hostSegmentId), false);
    figure.setLocation(next);
    if (figureHasInk(figure)) {
        translateWorldInk(*this, figure, next - previous, true);
        invalidateInk(*this, figure);
    }
}

int Utilities::getAttachedRoot(const Frame& frame, int figureId)
{
    return chainRoot(frame, figureId);
}

std::vector<int> Utilities::getAllConnectedIds(const Frame& frame, int figureId)
{
    std::vector<int> ids{figureId};
    if (!frame.findFigure(figureId))
        return ids;
    const int root = chainRoot(frame, figureId);
    if (root != figureId)
        ids.push_back(root);
    for (const Figure& f : frame.figures) {
        if (f.attachedFigure == -1 || std::find(ids.begin(), ids.end(), f.id) != ids.end())
            continue;
        if (chainRoot(frame, f.id) == root)
            ids.push_back(f.id);
    }
    return ids;
}

std::vector<int> Utilities::getAllConnectedIdsFromId(const Frame& frame, int figureId)
{
    std::vector<int> ids{figureId};
    if (!frame.findFigure(figureId))
        return ids;
    for (const Figure& f : frame.figures) {
        if (f.id != figureId && hangsBelow(frame, f.id, figureId))
            ids.push_back(f.id);
    }
    return ids;
}

void Utilities::fixConnectedLocations(Frame& frame, int layerIndex, bool rebuildRenderItems,
                                      bool includePhysicsFigures)
{
    (void)layerIndex;
    // Chains from each attached figure up to its root, hosts first when repositioned.
    std::vector<std::vector<int>> chains;
    auto inChains = [&chains](int id) {
        for (const auto& chain : chains)
            if (std::find(chain.begin(), chain.end(), id) != chain.end())
                return true;
        return false;
    };
    for (size_t i = 0; i < frame.figures.size(); ++i) {
        Figure& a = frame.figures[i];
        if (a.attachedFigure != -1 && a.tempRootSegment != -1)
            a.tempRootSegment = -1;
        if (inChains(a.id) || a.attachedFigure < 0)
            continue;
        std::vector<int> chain{a.id};
        VisitedFigures visited{a.id};
        bool broken = false;
        const Figure* current = &a;
        while (current->attachedFigure != -1) {
            const int host = current->attachedFigure;
            const Figure* next = frame.findFigure(host);
            // A missing host, or a cycle of attachments from a damaged file: the figure is cut
            // loose, which also breaks the cycle for the figures after it.
            if (!next || !visited.insert(host).second) {
                broken = true;
                break;
            }
            chain.push_back(host);
            current = next;
        }
        if (broken) {
            a.attachedFigure = -1;
            a.attachedSegment = -1;
            continue;
        }
        chains.push_back(chain);
    }

    std::vector<int> processed;
    for (const auto& chain : chains) {
        const Figure* root = frame.findFigure(chain.back());
        if (!root)
            continue;
        Figure host = *root;
        for (int k = static_cast<int>(chain.size()) - 2; k >= 0; --k) {
            Figure* member = frame.findFigureMutable(chain[static_cast<size_t>(k)]);
            if (!member)
                break;
            const bool done =
                std::find(processed.begin(), processed.end(), member->id) != processed.end();
            if (!done && (includePhysicsFigures || !member->physicsEnabled)) {
                if (member->attachedSegment == -1) {
                    member->setLocation(host.location);
                } else if (host.getSegmentPosition(member->attachedSegment) < 0) {
                    member->attachedFigure = -1;
                    member->attachedSegment = -1;
                } else {
                    member->setLocation(
                        getOffset(host, host.getSegment(member->attachedSegment), false));
                }
                if (rebuildRenderItems) {
                    for (Segment& s : member->segments)
                        s.renderItem = getRenderItem(*member, s);
                }
            }
            processed.push_back(member->id);
            host = *member;
        }
    }
}

void Utilities::moveAttached(const Figure& host, int frameNumber)
{
    VisitedFigures visited;
    moveAttachedGuarded(*this, host, frameNumber == -1 ? currentFrameNumber(*this) : frameNumber,
                        visited);
}

void Utilities::rotateAttached(const Figure& host, double angle, int hostSegmentId, int frameNumber)
{
    VisitedFigures visited;
    rotateAttachedGuarded(*this, host, angle, hostSegmentId,
                          frameNumber == -1 ? currentFrameNumber(*this) : frameNumber, visited);
}

void Utilities::applyCoMoveTipDelta(const Figure& figure, int segmentId, const QPointF& oldTip,
                                    const QPointF& newTip, int frameNumber, bool skip)
{
    const QPointF delta = newTip - oldTip;
    if (skip || (std::abs(delta.x()) <= 1e-12 && std::abs(delta.y()) <= 1e-12))
        return;
    if (!sceneOf(*this) || sceneOf(*this)->soloRotateDragMode())
        return;
    Frame* frame = keyframe(*this, frameNumber);
    if (!frame)
        return;
    Figure* stored = frame->findFigureMutable(figure.id);
    if (!stored)
        return;
    const std::vector<int> group =
        sceneOf(*this)->resolveCoMoveSegmentIds(*stored, segmentId, false);
    for (int id : group) {
        if (id == segmentId)
            continue;
        const int index = stored->getSegmentPosition(id);
        if (index < 0)
            continue;
        applySegmentTipWorldDelta(*stored, stored->segments[static_cast<size_t>(index)], delta,
                                  frameNumber, false);
    }
}
