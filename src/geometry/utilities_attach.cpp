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
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// The walks up the hosts of one frame, remembered: each figure's answer is the answer of the first
// host on its way up that an earlier walk passed, so asking for every figure of a long chain costs
// the chain once rather than once per figure (and a figure is found by its id without looking
// through the frame).
class AttachmentWalks
{
public:
    explicit AttachmentWalks(const Frame& frame)
    {
        for (std::size_t i = 0; i < frame.figures.size(); ++i)
            if (!positionOf.emplace(frame.figures[i].id, i).second)
                repeated.insert(frame.figures[i].id);
        figures = &frame.figures;
        frameOf = &frame;
    }

    // As chainRoot.
    int root(int figureId)
    {
        if (const auto hit = roots.find(figureId); hit != roots.end())
            return hit->second;
        std::vector<int> path{figureId};
        std::unordered_map<int, std::size_t> onPath{{figureId, 0}};
        while (true) {
            const Figure* figure = find(path.back());
            if (!figure || figure->attachedFigure == -1)
                return settle(path, path.back());
            const int host = figure->attachedFigure;
            if (!find(host))
                return settle(path, path.back());
            if (const auto ring = onPath.find(host); ring != onPath.end()) {
                // Each figure of the ring ends on the one before it; the figure the ring closes
                // on, and those leading into it, on the last before it closes.
                const int last = path.back();
                for (std::size_t j = ring->second + 1; j < path.size(); ++j)
                    roots.emplace(path[j], path[j - 1]);
                path.resize(ring->second + 1);
                return settle(path, last);
            }
            if (const auto hit = roots.find(host); hit != roots.end())
                return settle(path, hit->second);
            onPath.emplace(host, path.size());
            path.push_back(host);
        }
    }

    // As hangsBelow: whether walking up from the figure's host reaches `ancestorId`.
    bool hangsBelow(const Figure& figure, int ancestorId)
    {
        // Figures that share an id are walked one by one, from the first of them, as ever.
        if (repeated.count(figure.id))
            return geometry_edit::hangsBelow(*frameOf, figure.id, ancestorId);
        if (figure.attachedFigure == -1)
            return false;
        return reaches(figure.attachedFigure, ancestorId);
    }

private:
    const Figure* find(int id) const
    {
        const auto found = positionOf.find(id);
        return found == positionOf.end() ? nullptr : &(*figures)[found->second];
    }
    int settle(const std::vector<int>& path, int value)
    {
        for (const int id : path)
            roots.emplace(id, value);
        return value;
    }
    // Whether the way up from host `hostId` (itself included) meets `ancestorId`.
    bool reaches(int hostId, int ancestorId)
    {
        if (ancestorId != reachesOf) {
            reached.clear();
            reachesOf = ancestorId;
        }
        std::vector<int> path;
        std::unordered_set<int> onPath;
        int host = hostId;
        bool result = false;
        while (true) {
            if (host == ancestorId) {
                result = true;
                break;
            }
            if (const auto hit = reached.find(host); hit != reached.end()) {
                result = hit->second;
                break;
            }
            if (!onPath.insert(host).second)
                break;
            path.push_back(host);
            const Figure* figure = find(host);
            if (!figure || figure->attachedFigure == -1)
                break;
            host = figure->attachedFigure;
        }
        for (const int id : path)
            reached.emplace(id, result);
        return result;
    }

    const CowVector<Figure>* figures = nullptr;
    const Frame* frameOf = nullptr;
    std::unordered_map<int, std::size_t> positionOf;
    std::unordered_set<int> repeated;
    std::unordered_map<int, int> roots;
    std::unordered_map<int, bool> reached;
    int reachesOf = -1;
};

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

// Where in the frame each figure's attached figures are, in the frame's order. Built once per
// walk rather than looking through every figure at each step of a long chain.
std::unordered_map<int, std::vector<std::size_t>> attachedFigurePositions(const Frame& frame)
{
    std::unordered_map<int, std::vector<std::size_t>> positions;
    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        const Figure& figure = frame.figures[i];
        if (figure.attachedFigure != -1 && figure.attachedFigure != figure.id)
            positions[figure.attachedFigure].push_back(i);
    }
    return positions;
}

// Whether any figure of the frame hangs on the host: the usual answer is no, and the walks below
// then need no index of the frame.
bool hasAttachedFigures(const Frame& frame, int hostId)
{
    return std::any_of(frame.figures.begin(), frame.figures.end(), [hostId](const Figure& f) {
        return f.attachedFigure == hostId && f.id != hostId;
    });
}

// The walks below keep their own stack, each figure after its host and before the figures
// hanging on it: a chain of thousands of attached figures (a hand-made file) must not exhaust the
// call stack.
void moveAttachedGuarded(Utilities& utilities, const Figure& host, int frameNumber,
                         VisitedFigures& visited)
{
    if (!visited.insert(host.id).second)
        return;
    Frame* frame = keyframe(utilities, frameNumber);
    if (!frame || !hasAttachedFigures(*frame, host.id))
        return;
    const auto positions = attachedFigurePositions(*frame);
    static const std::vector<std::size_t> none;
    const auto hanging = [&](int hostId) -> const std::vector<std::size_t>& {
        const auto found = positions.find(hostId);
        return found == positions.end() ? none : found->second;
    };
    struct Step
    {
        const Figure* host;
        const std::vector<std::size_t>* attached;
        std::size_t next;
    };
    std::vector<Step> path{{&host, &hanging(host.id), 0}};
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next >= top.attached->size()) {
            path.pop_back();
            continue;
        }
        const Figure& on = *top.host;
        Figure& q = frame->figures[(*top.attached)[top.next++]];
        if (q.attachedFigure != on.id)
            continue;
        if (q.attachedSegment < 0) {
            // Its ink kept in scene space goes with it, as for a figure on a segment tip.
            placeOnHostPoint(utilities, q, on.location);
        } else if (on.getSegmentPosition(q.attachedSegment) < 0) {
            q.attachedFigure = -1;
            q.attachedSegment = -1;
        } else {
            placeOnHostPoint(utilities, q,
                             utilities.getOffset(on, on.getSegment(q.attachedSegment), false));
        }
        if (visited.insert(q.id).second)
            path.push_back({&q, &hanging(q.id), 0});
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
    if (!frame || !hasAttachedFigures(*frame, host.id))
        return;
    const auto positions = attachedFigurePositions(*frame);
    static const std::vector<std::size_t> none;
    struct Step
    {
        int hostId;
        int segmentId; // the segment the turned figures hang on; below the first host, none
        const std::vector<std::size_t>* attached;
        std::size_t next;
    };
    const auto step = [&](int hostId, int segmentId) {
        const auto found = positions.find(hostId);
        return Step{hostId, segmentId, found == positions.end() ? &none : &found->second, 0};
    };
    std::vector<Step> path{step(host.id, hostSegmentId)};
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next >= top.attached->size()) {
            path.pop_back();
            continue;
        }
        Figure& q = frame->figures[(*top.attached)[top.next++]];
        if (q.attachedFigure != top.hostId || q.attachedSegment != top.segmentId)
            continue;
        turnFigureRoots(utilities, *frame, q, angle, frameNumber);
        // Figures on this figure's root point turn with it about that point.
        if (visited.insert(q.id).second)
            path.push_back(step(q.id, -1));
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
    AttachmentWalks walks(frame);
    const int root = walks.root(figureId);
    if (root != figureId)
        ids.push_back(root);
    std::unordered_set<int> listed(ids.begin(), ids.end());
    for (const Figure& f : frame.figures) {
        if (f.attachedFigure == -1 || listed.count(f.id))
            continue;
        if (walks.root(f.id) == root) {
            ids.push_back(f.id);
            listed.insert(f.id);
        }
    }
    return ids;
}

std::vector<int> Utilities::getAllConnectedIdsFromId(const Frame& frame, int figureId)
{
    std::vector<int> ids{figureId};
    if (!frame.findFigure(figureId))
        return ids;
    AttachmentWalks walks(frame);
    for (const Figure& f : frame.figures) {
        if (f.id != figureId && walks.hangsBelow(f, figureId))
            ids.push_back(f.id);
    }
    return ids;
}

void Utilities::fixConnectedLocations(Frame& frame, int layerIndex, bool rebuildRenderItems,
                                      bool includePhysicsFigures)
{
    (void)layerIndex;
    // The first figure of each id, as findFigure gives it, without looking through the frame
    // at every step of a long chain.
    std::unordered_map<int, std::size_t> positionOf;
    for (std::size_t i = 0; i < frame.figures.size(); ++i)
        positionOf.emplace(frame.figures[i].id, i);
    const auto find = [&](int id) -> const Figure* {
        const auto found = positionOf.find(id);
        return found == positionOf.end() ? nullptr : &std::as_const(frame.figures)[found->second];
    };
    // Through the frame's own copy of the figure, as an edit must reach it.
    const auto edit = [&](int id) -> Figure* {
        const auto found = positionOf.find(id);
        return found == positionOf.end() ? nullptr : &frame.figures[found->second];
    };

    // Chains from each attached figure up to its root, hosts first when repositioned. A chain
    // ends where it meets a figure of an earlier chain, whose own way up is known already.
    std::vector<std::vector<int>> chains;
    std::unordered_set<int> inChains;
    for (size_t i = 0; i < frame.figures.size(); ++i) {
        Figure& a = frame.figures[i];
        if (a.attachedFigure != -1 && a.tempRootSegment != -1)
            a.tempRootSegment = -1;
        if (inChains.count(a.id) || a.attachedFigure < 0)
            continue;
        std::vector<int> chain{a.id};
        VisitedFigures visited{a.id};
        bool broken = false;
        const Figure* current = &a;
        while (current->attachedFigure != -1) {
            const int host = current->attachedFigure;
            const Figure* next = find(host);
            // A missing host, or a cycle of attachments from a damaged file: the figure is cut
            // loose, which also breaks the cycle for the figures after it.
            if (!next || !visited.insert(host).second) {
                broken = true;
                break;
            }
            chain.push_back(host);
            if (inChains.count(host))
                break;
            current = next;
        }
        if (broken) {
            a.attachedFigure = -1;
            a.attachedSegment = -1;
            continue;
        }
        inChains.insert(chain.begin(), chain.end());
        chains.push_back(std::move(chain));
    }

    // A chain that ends on an earlier chain starts from that figure as it was placed.
    std::unordered_set<int> processed;
    for (const auto& chain : chains) {
        const Figure* host = find(chain.back());
        if (!host)
            continue;
        for (int k = static_cast<int>(chain.size()) - 2; k >= 0; --k) {
            Figure* member = edit(chain[static_cast<size_t>(k)]);
            if (!member)
                break;
            const bool done = processed.count(member->id) > 0;
            if (!done && (includePhysicsFigures || !member->physicsEnabled)) {
                if (member->attachedSegment == -1) {
                    member->setLocation(host->location);
                } else if (host->getSegmentPosition(member->attachedSegment) < 0) {
                    member->attachedFigure = -1;
                    member->attachedSegment = -1;
                } else {
                    member->setLocation(
                        getOffset(*host, host->getSegment(member->attachedSegment), false));
                }
                if (rebuildRenderItems) {
                    for (Segment& s : member->segments)
                        s.renderItem = getRenderItem(*member, s);
                }
            }
            processed.insert(member->id);
            host = member;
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
