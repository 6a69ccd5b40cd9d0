/*
 * Bends a tree of bones toward pinned targets in two recursive passes over a flat node list linked
 * by index. A chain is reset to its root and extended joint by joint; the pin fields are set
 * outside these functions. The backward pass moves nodes toward the pins, and the forward pass
 * then puts the children back at their bone lengths, so it has to run second. The rest direction
 * recorded when a joint is added is what the forward pass uses for bones that no pin holds.
 */
#include "geometry/bone_chain.h"

#include <cmath>

namespace {

// At or around this distance two points count as coincident: no direction can be taken from them,
// and dividing by the distance would blow up.
constexpr double kBoneChainEpsilon = 1e-9;

double pointLength(const QPointF& p)
{
    return std::hypot(p.x(), p.y());
}

// The point at the node's length from the node toward its parent.
QPointF proposalTowardParent(const std::vector<BoneChainNode>& nodes, const BoneChainNode& node)
{
    // The node must have a parent, since the index is used unchecked. With the node at (0, 0), its
    // parent at (6, 8) and a length of 5, the distance is 10 and the result is (3, 4).
    const QPointF v = nodes[static_cast<std::size_t>(node.parent)].position - node.position;
    const double distance = pointLength(v);
    if (distance < kBoneChainEpsilon)
        return node.position;
    return node.position + v * (node.length / distance);
}

QPointF rotated(const QPointF& p, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

} // namespace

// The root always gets index 0 and keeps the default parent of -1, which both passes read as
// having no bone above it.
void resetBoneChain(std::vector<BoneChainNode>& nodes, const QPointF& rootPosition)
{
    nodes.clear();
    BoneChainNode root;
    root.position = rootPosition;
    nodes.push_back(root);
}

int addBoneChainJoint(std::vector<BoneChainNode>& nodes, int parent, const QPointF& position,
                      int segmentId, bool fixedAngle, double length)
{
    // The parent has to be in the list already, so parents come before their children and joints
    // added this way cannot form a cycle.
    if (parent < 0 || parent >= static_cast<int>(nodes.size()))
        return -1;
    BoneChainNode node;
    node.position = position;
    node.parent = parent;
    node.segmentId = segmentId;
    node.fixedAngle = fixedAngle;
    node.length = length;
    const QPointF fromParent = position - nodes[static_cast<std::size_t>(parent)].position;
    const double distance = pointLength(fromParent);
    // A joint placed on its parent gets (1, 0), so the rest direction stays a unit vector. The
    // bone length is taken as given and not measured from the positions.
    node.restDirection = distance <= kBoneChainEpsilon ? QPointF(1.0, 0.0) : fromParent / distance;
    nodes.push_back(node);
    const int index = static_cast<int>(nodes.size()) - 1;
    nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    return index;
}

std::pair<bool, QPointF> solveBoneChainBackward(std::vector<BoneChainNode>& nodes, int index)
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return {false, QPointF()};
    const std::vector<int> children = nodes[static_cast<std::size_t>(index)].children;
    // The subtree is solved first and its proposals are ignored, because a pin fixes the position.
    // The proposal passed up then starts from the target, not from the old position.
    if (nodes[static_cast<std::size_t>(index)].pinned) {
        for (int child : children)
            solveBoneChainBackward(nodes, child);
        BoneChainNode& node = nodes[static_cast<std::size_t>(index)];
        node.position = node.target;
        if (node.parent < 0)
            return {false, QPointF()};
        return {true, proposalTowardParent(nodes, node)};
    }
    // A free tip proposes nothing, so branches without pins do not pull on their parent.
    if (children.empty())
        return {false, QPointF()};
    QPointF sum;
    int proposals = 0;
    for (int child : children) {
        const auto [proposes, point] = solveBoneChainBackward(nodes, child);
        if (proposes) {
            sum += point;
            ++proposals;
        }
    }
    if (proposals == 0)
        return {false, QPointF()};
    BoneChainNode& node = nodes[static_cast<std::size_t>(index)];
    // Proposals (2, 0) and (4, 2) put the node at (3, 1). This applies to an unpinned root as
    // well, which moves with its pins; the forward pass starts from wherever the root stands.
    node.position = sum / proposals;
    if (node.parent < 0)
        return {false, QPointF()};
    return {true, proposalTowardParent(nodes, node)};
}

void solveBoneChainForward(std::vector<BoneChainNode>& nodes, int index)
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return;
    // The turn of the bone leading into this node against its rest direction. It stays 0 for the
    // root and for a node lying on its parent.
    double rotation = 0.0;
    {
        const BoneChainNode& node = nodes[static_cast<std::size_t>(index)];
        if (node.parent >= 0) {
            const QPointF fromParent =
                node.position - nodes[static_cast<std::size_t>(node.parent)].position;
            if (pointLength(fromParent) > kBoneChainEpsilon)
                rotation = std::atan2(fromParent.y(), fromParent.x()) -
                           std::atan2(node.restDirection.y(), node.restDirection.x());
        }
    }
    const std::vector<int> children = nodes[static_cast<std::size_t>(index)].children;
    for (int childIndex : children) {
        const QPointF base = nodes[static_cast<std::size_t>(index)].position;
        BoneChainNode& child = nodes[static_cast<std::size_t>(childIndex)];
        // A fixed angle wins over a pin: the child turns rigidly with the bone above it. A child
        // leading to a pin keeps the direction the backward pass found and only has its length
        // corrected. Other children return to their unrotated rest direction.
        if (child.fixedAngle) {
            child.position = base + child.length * rotated(child.restDirection, rotation);
        } else if (child.towardPin) {
            const QPointF offset = child.position - base;
            const double distance = pointLength(offset);
            if (distance > kBoneChainEpsilon)
                child.position = base + offset * (child.length / distance);
        } else {
            child.position = base + child.length * child.restDirection;
        }
        // The child must be placed before the recursion, which reads its new position as the base
        // for the next bones.
        solveBoneChainForward(nodes, childIndex);
    }
}
