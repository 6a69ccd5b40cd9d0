/*
 * Poses a figure by inverse kinematics: segments become nodes, the pressed and anchored tips
 * become pinned targets, and the solved positions are written back as segment angles. The press
 * chooses between moving the root with the anchors held, dragging a segment that has anchors on or
 * below its chain, and bending a plain chain. The first two solve the whole segment tree, the last
 * only the collected chain. Each drag call builds its nodes anew from the stored figure, so what
 * carries over from the press is the mode, the chain with its base, and the anchor targets.
 */
#include "tools/ik_tool.h"

#include "director/core/director.h"
#include "geometry/bone_chain.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Backward and forward rounds per drag call. The count is fixed, so a target that cannot be
// reached costs no more than one that can.
constexpr int kIkIterations = 15;

// Segment ids from `start` up toward the root: a Static segment ends the walk without being
// taken, and so does the length limit. `stoppedAt` receives the Static segment that ended it.
std::vector<int> collectIkChain(const Figure& figure, int start, int chainLength, int* stoppedAt)
{
    std::vector<int> ids;
    if (stoppedAt)
        *stoppedAt = -1;
    std::set<int> seen;
    int id = start;
    // A failed insert means the id was already visited, so a loop of parent ids ends the walk. If
    // 5 hangs on 4 and 4 on a Static 3, starting at 5 yields 5, 4 with stoppedAt 3; a limit of 1
    // yields only 5 and leaves stoppedAt at -1.
    while (id != -1 && seen.insert(id).second) {
        const int pos = figure.getSegmentPosition(id);
        if (pos < 0)
            break;
        const Segment& s = figure.segments[static_cast<std::size_t>(pos)];
        if (s.isStatic) {
            if (stoppedAt)
                *stoppedAt = id;
            break;
        }
        ids.push_back(id);
        if (chainLength > 0 && static_cast<int>(ids.size()) >= chainLength)
            break;
        id = s.parent;
    }
    return ids;
}

QPointF ikTip(const Figure& figure, int segmentId)
{
    return Utilities::instance().getOffset(figure, figure.getSegment(segmentId), false);
}

void iterateIkChain(std::vector<BoneChainNode>& nodes)
{
    for (int i = 0; i < kIkIterations; ++i) {
        // The root is put back between the two passes, so the forward pass works outward from the
        // fixed base and the chain does not drift off it. The list must hold at least the root
        // node.
        const QPointF root = nodes.front().position;
        solveBoneChainBackward(nodes, 0);
        nodes.front().position = root;
        solveBoneChainForward(nodes, 0);
    }
}

void keepIkDirectionUpward(std::vector<BoneChainNode>& nodes, int index)
{
    // Marks the node and its ancestors up to the root. Paths from several pins may share
    // ancestors; setting the flag again changes nothing.
    std::set<int> seen;
    while (index >= 0 && seen.insert(index).second) {
        nodes[static_cast<std::size_t>(index)].towardPin = true;
        index = nodes[static_cast<std::size_t>(index)].parent;
    }
}

// Turns one segment so that its tip lies at the node's solved position.
void writeBackIkNode(Figure& figure, const BoneChainNode& node, const QPointF& rootPoint,
                     bool bendyCorrection, const std::vector<int>& excluded, int keyframe)
{
    Utilities& u = Utilities::instance();
    const int pos = figure.getSegmentPosition(node.segmentId);
    if (pos < 0)
        return;
    const Segment current = figure.segments[static_cast<std::size_t>(pos)];
    // The parent's tip is read from the figure as it now stands, with any turn already written to
    // it. Callers must therefore write nodes from the root outward.
    const QPointF base = current.parent == -1
                             ? rootPoint
                             : u.getOffset(figure, figure.getSegment(current.parent), false);
    QPointF v = node.position - base;
    // A zero vector has no direction; atan2 would answer 0 and snap the segment to that angle.
    if (v.x() == 0.0 && v.y() == 0.0)
        return;
    // The tip of a bent segment lies along its chord, not along its angle, so the wanted direction
    // is corrected by the difference. With angle 0.5 and chord direction 0.7, a target direction
    // of 1.0 gives a new angle of 0.8, which brings the chord to 1.0.
    if (bendyCorrection && current.bendy && current.curve != 0.0) {
        const QPointF chord = u.getBendyPoints(figure, current).first;
        v = Utilities::rotatePoint(current.angle - std::atan2(chord.y(), chord.x()), v);
    }
    const double newAngle = std::atan2(v.y(), v.x());
    // The difference is not wrapped: going from 3.1 to -3.1 gives -6.2, which as a rotation equals
    // the short turn of about 0.083.
    const double delta = newAngle - current.angle;
    if (std::abs(delta) < 1e-9)
        return;
    Segment& s = figure.segments[static_cast<std::size_t>(pos)];
    // Only the angle is written and the length stays, so the tip meets the solved position only as
    // far as the solver kept that length.
    s.angle = newAngle;
    s.buildLocation();
    // With dontRotateChildren the children get a turn of 0, but the call is still needed because
    // the tip they hang on has moved. The excluded ids are segments with nodes of their own, whose
    // angles are written by their own calls.
    const double childDelta = s.dontRotateChildren ? 0.0 : delta;
    u.moveChildren(figure.id, node.segmentId, childDelta, keyframe, excluded);
    u.rotateAttached(figure, childDelta, node.segmentId, keyframe);
}

} // namespace

IKTool::IKTool(Director* director) : Tool(director)
{}

Figure* IKTool::selectedFigure()
{
    // The figure is looked up by id on every call instead of being held as a pointer between
    // events. Null means no selection, no keyframe or no such figure in it.
    if (!director || director->selectedFigures.empty())
        return nullptr;
    Frame* frame = director->currentKeyframeFrame();
    return frame ? frame->findFigureMutable(director->selectedFigures.front()) : nullptr;
}

double IKTool::chainLengthToAnchor(const Figure& figure, int segmentId) const
{
    // Gives the farthest a tip can lie from the root: lengths 10 and 15 at scale 2 add up to 50.
    // An unknown id ends the sum with what was added so far.
    double reach = 0.0;
    std::set<int> seen;
    int id = segmentId;
    while (id != -1 && seen.insert(id).second) {
        const int pos = figure.getSegmentPosition(id);
        if (pos < 0)
            break;
        const Segment& s = figure.segments[static_cast<std::size_t>(pos)];
        reach += s.length * figure.scale;
        id = s.parent;
    }
    return reach;
}

void IKTool::leftButtonDown(const QPointF& point, int chainLength, bool ignoreAnchors)
{
    if (!director)
        director = &Director::instance();

    // No selected segment means the figure itself is held, which counts here only if it has an
    // anchor. Without one, control falls through to initEngine, which leaves the engine off. This
    // mode does not look at ignoreAnchors.
    if (director->selectedSegment == -1 && !director->selectedFigures.empty()) {
        const Figure* figure = selectedFigure();
        if (!figure)
            return;
        anchorTargets.clear();
        for (const Segment& s : figure->segments)
            if (s.anchor && !s.polyfillMarker)
                anchorTargets[s.id] = ikTip(*figure, s.id);
        if (!anchorTargets.empty()) {
            engineActive = true;
            rootDrag = true;
            // Both points are kept so that each move sets the location from the press, not by
            // adding up steps.
            rootStartLocation = figure->location;
            rootPressPoint = point;
            return;
        }
    }

    rootDrag = false;
    anchorSegmentDrag = false;
    if (!ignoreAnchors && director->selectedSegment != -1 && !director->selectedFigures.empty()) {
        const Figure* figure = selectedFigure();
        if (!figure)
            return;
        const int selected = director->selectedSegment;
        const std::vector<int> chain = collectIkChain(*figure, selected, chainLength, nullptr);
        const std::set<int> chainSet(chain.begin(), chain.end());
        anchorTargets.clear();
        // The pressed segment is left out even if it is an anchor, since it has to follow the
        // pointer.
        for (const Segment& s : figure->segments)
            if (s.anchor && !s.polyfillMarker && s.id != selected)
                anchorTargets[s.id] = ikTip(*figure, s.id);
        // Keeps only anchors that lie in the chain or hang below it. With chain 5, 4, an anchor
        // whose parent is 4 stays, while one that reaches the root without meeting 5 or 4 is
        // dropped. A short chain length therefore also narrows which anchors are held.
        for (auto it = anchorTargets.begin(); it != anchorTargets.end();) {
            bool inChain = false;
            std::set<int> seen;
            int id = it->first;
            while (id != -1 && seen.insert(id).second) {
                if (chainSet.count(id)) {
                    inChain = true;
                    break;
                }
                const int pos = figure->getSegmentPosition(id);
                id = pos < 0 ? -1 : figure->segments[static_cast<std::size_t>(pos)].parent;
            }
            it = inChain ? std::next(it) : anchorTargets.erase(it);
        }
        if (!anchorTargets.empty()) {
            anchorSegmentDrag = true;
            anchorSegmentId = selected;
            engineActive = true;
            return;
        }
    }
    initEngine(point, chainLength);
}

void IKTool::initEngine(const QPointF&, int chainLength)
{
    // Switched off first, so that each early return leaves later drag calls without effect. One
    // such case is a pressed Static segment, whose chain is empty.
    engineActive = false;
    chainIds.clear();
    if (!director || director->selectedSegment == -1 || director->selectedFigures.empty())
        return;
    const Figure* stored = selectedFigure();
    if (!stored)
        return;
    const Figure figure = *stored;
    int stoppedAt = -1;
    std::vector<int> ids =
        collectIkChain(figure, director->selectedSegment, chainLength, &stoppedAt);
    if (ids.empty())
        return;
    // The base is the joint the chain hangs from and stays fixed for the whole drag: the tip of
    // the Static segment, the tip of the parent where the length limit cut the chain, or the
    // figure's location.
    if (stoppedAt != -1) {
        chainBase = ikTip(figure, stoppedAt);
    } else {
        const Segment last = figure.getSegment(ids.back());
        chainBase = last.parent == -1 ? figure.location : ikTip(figure, last.parent);
    }
    // Collected from the pressed segment toward the root, but the nodes must be built and written
    // back the other way round.
    std::reverse(ids.begin(), ids.end());
    chainIds = ids;
    engineActive = true;
}

void IKTool::leftButtonDrag(const QPointF& point)
{
    if (!engineActive)
        return;
    if (rootDrag) {
        applyRootDrag(point);
        return;
    }
    if (anchorSegmentDrag) {
        applyAnchorSegDrag(point);
        return;
    }
    if (chainIds.empty())
        return;
    Figure* figure = selectedFigure();
    if (!figure)
        return;
    Utilities& u = Utilities::instance();
    // Location and spine ends are taken before anything turns, because syncDrawingInkAfterIk needs
    // the earlier state at the end.
    const QPointF location = figure->location;
    const QHash<int, QPointF> spine = u.snapshotDrawingSpineEnds(*figure);

    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, chainBase);
    int parent = 0;
    for (int id : chainIds) {
        const Segment s = figure->getSegment(id);
        parent = addBoneChainJoint(nodes, parent, ikTip(*figure, id), id, s.fixedAngle,
                                   s.length * figure->scale);
    }
    // The last node is the pressed segment, so its tip is what the pointer pulls.
    BoneChainNode& last = nodes.back();
    last.pinned = true;
    last.target = point;
    keepIkDirectionUpward(nodes, static_cast<int>(nodes.size()) - 1);
    iterateIkChain(nodes);

    const int keyframe = director->currentFrame;
    // Node 0 stands for the base and has no segment to turn.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // moveChildren and rotateAttached reach the stored figure by id; look it up again.
        Figure* live = selectedFigure();
        if (!live)
            return;
        writeBackIkNode(*live, nodes[i], chainBase, true, chainIds, keyframe);
    }
    if (Figure* live = selectedFigure()) {
        u.moveAttached(*live, -1);
        u.syncDrawingInkAfterIk(*live, location, spine);
    }
}

void IKTool::applyRootDrag(const QPointF& point)
{
    if (!engineActive || !rootDrag)
        return;
    applyWholeTreeDrag(point, true);
}

void IKTool::applyAnchorSegDrag(const QPointF& point)
{
    if (!engineActive || !anchorSegmentDrag)
        return;
    applyWholeTreeDrag(point, false);
}

void IKTool::applyWholeTreeDrag(const QPointF& point, bool moveRoot)
{
    Figure* figure = selectedFigure();
    if (!figure)
        return;
    Utilities& u = Utilities::instance();
    const QPointF location = figure->location;
    const QHash<int, QPointF> spine = u.snapshotDrawingSpineEnds(*figure);
    if (moveRoot)
        figure->setLocation(rootStartLocation + (point - rootPressPoint));
    const QPointF rootPoint = figure->location;

    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, rootPoint);
    std::map<int, int> nodeOf{{-1, 0}};
    const std::size_t count = figure->segments.size();
    bool added = true;
    // Segments may be stored before their parents, so passes repeat until one adds nothing. Stored
    // as 3, 2, 1 with 1 at the root, each of three passes adds one node and the fourth finds none,
    // which is the limit of count + 1. Segments whose parent never gets a node stay out of the
    // solve.
    for (std::size_t pass = 0; added && pass < count + 1; ++pass) {
        added = false;
        for (const Segment& s : figure->segments) {
            if (s.polyfillMarker || nodeOf.count(s.id) || !nodeOf.count(s.parent))
                continue;
            nodeOf[s.id] = addBoneChainJoint(nodes, nodeOf[s.parent], ikTip(*figure, s.id), s.id,
                                             s.fixedAngle, s.length * figure->scale);
            added = true;
        }
    }

    if (!moveRoot) {
        auto it = nodeOf.find(anchorSegmentId);
        if (it != nodeOf.end() && it->second > 0) {
            BoneChainNode& pressed = nodes[static_cast<std::size_t>(it->second)];
            pressed.pinned = true;
            pressed.target = point;
            keepIkDirectionUpward(nodes, it->second);
        }
    }
    for (const auto& [id, recorded] : anchorTargets) {
        auto it = nodeOf.find(id);
        if (it == nodeOf.end() || it->second <= 0)
            continue;
        // An anchor beyond reach is aimed at on the same line from the root, just short of full
        // stretch. With a summed length of 100, a target 120 away is brought in to 99.9, while one
        // 80 away stays. The recorded point is not changed, so the tip can return to it once the
        // root comes near enough.
        const double reach = 0.999 * chainLengthToAnchor(*figure, id);
        QPointF target = recorded;
        const QPointF d = target - rootPoint;
        const double len = std::hypot(d.x(), d.y());
        if (len > 1e-9 && reach <= len)
            target = rootPoint + d / len * reach;
        BoneChainNode& node = nodes[static_cast<std::size_t>(it->second)];
        node.pinned = true;
        node.target = target;
        keepIkDirectionUpward(nodes, it->second);
    }
    iterateIkChain(nodes);

    // Every segment with a node is excluded, since the loop below writes each one itself.
    std::vector<int> excluded;
    for (const auto& [id, index] : nodeOf)
        if (id != -1)
            excluded.push_back(id);
    const int keyframe = director->currentFrame;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        Figure* live = selectedFigure();
        if (!live)
            return;
        writeBackIkNode(*live, nodes[i], rootPoint, false, excluded, keyframe);
    }
    if (Figure* live = selectedFigure()) {
        u.moveAttached(*live, -1);
        u.syncDrawingInkAfterIk(*live, location, spine);
    }
}

void IKTool::leftButtonUp(const QPointF&)
{
    // The anchor targets and stored points may remain, because the modes that read them set them
    // again at the press.
    engineActive = false;
    rootDrag = false;
    anchorSegmentDrag = false;
    anchorSegmentId = -1;
    chainIds.clear();
}
