// Tween anchors: segment tips flagged as anchors travel in a straight line between two keys, and
// the rest of the tweened figure bends to follow them.
#include "director/core/director.h"

#include "geometry/bone_chain.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <cmath>
#include <map>

namespace {

constexpr int kAnchorSolverIterations = 15;

const Segment* segmentWithId(const Figure& figure, int id)
{
    for (const Segment& segment : figure.segments) {
        if (!segment.polyfillMarker && segment.id == id)
            return &segment;
    }
    return nullptr;
}

} // namespace

void Director::applyTweenAnchors(Figure& tweened, const Figure& a, const Figure& b, double t) const
{
    if (motionSkipsAnchors(tweened.id))
        return;
    const Utilities& geometry = utilities ? *utilities : Utilities::instance();

    std::map<int, QPointF> targets;
    for (const Segment& segment : a.segments) {
        if (segment.polyfillMarker || !segment.anchor)
            continue;
        const QPointF fromA = geometry.getOffset(a, segment, false);
        const Segment* inB = segmentWithId(b, segment.id);
        targets[segment.id] =
            inB ? tweenPoint(fromA, geometry.getOffset(b, *inB, false), t) : fromA;
    }
    if (targets.empty())
        return;

    // The chain: the root node stands for the figure's location (segment id -1); segments join it
    // pass by pass once their parent is in, so a segment whose parent chain never reaches the
    // root stays out.
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, tweened.location);
    std::map<int, int> nodeOfSegment{{-1, 0}};
    const std::size_t segmentCount = tweened.segments.size();
    bool added = true;
    for (std::size_t pass = 0; added && pass <= segmentCount; ++pass) {
        added = false;
        for (const Segment& segment : tweened.segments) {
            if (segment.polyfillMarker || nodeOfSegment.count(segment.id))
                continue;
            const auto parent = nodeOfSegment.find(segment.parent);
            if (parent == nodeOfSegment.end())
                continue;
            nodeOfSegment[segment.id] = addBoneChainJoint(
                nodes, parent->second, geometry.getOffset(tweened, segment, false), segment.id,
                segment.fixedAngle, segment.length * tweened.scale);
            added = true;
        }
    }

    for (const auto& [segmentId, target] : targets) {
        const auto node = nodeOfSegment.find(segmentId);
        if (node == nodeOfSegment.end())
            continue;
        nodes[static_cast<std::size_t>(node->second)].pinned = true;
        nodes[static_cast<std::size_t>(node->second)].target = target;
        for (int i = node->second; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
            nodes[static_cast<std::size_t>(i)].towardPin = true;
    }

    const QPointF root = nodes.front().position;
    for (int i = 0; i < kAnchorSolverIterations; ++i) {
        solveBoneChainBackward(nodes, 0);
        nodes.front().position = root;
        solveBoneChainForward(nodes, 0);
    }

    // Parents come before their children in the node list, so each reference tip below is
    // already the updated one.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const BoneChainNode& node = nodes[i];
        const int position = tweened.getSegmentPosition(node.segmentId);
        if (position < 0)
            continue;
        const Segment& current =
            std::as_const(tweened.segments)[static_cast<std::size_t>(position)];
        QPointF reference = tweened.location;
        if (current.parent != -1) {
            const Segment* parent = segmentWithId(tweened, current.parent);
            if (parent)
                reference = geometry.getOffset(tweened, *parent, false);
        }
        if (node.position.x() == reference.x() && node.position.y() == reference.y())
            continue;
        Segment& segment = tweened.segments[static_cast<std::size_t>(position)];
        const QPointF direction = node.position - reference;
        segment.angle = std::atan2(direction.y(), direction.x());
        segment.buildLocation();
    }
}
