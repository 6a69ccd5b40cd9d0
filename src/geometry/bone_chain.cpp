#include "geometry/bone_chain.h"

#include <cmath>

namespace {

constexpr double kBoneChainEpsilon = 1e-9;

double boneChainLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

void resetBoneChain(std::vector<BoneChainNode>& nodes, const QPointF& rootPosition)
{
    nodes.clear();
    BoneChainNode root;
    root.position = rootPosition;
    nodes.push_back(root);
}

int addBoneChainJoint(std::vector<BoneChainNode>& nodes, int parentIndex, const QPointF& position,
                      int segmentId, bool rigid, double boneLength)
{
    BoneChainNode node;
    node.position = position;
    node.boneLength = boneLength;
    node.parent = parentIndex;
    node.segmentId = segmentId;
    node.rigid = rigid;
    node.restDirection = QPointF(1.0, 0.0);
    if (parentIndex >= 0 && parentIndex < static_cast<int>(nodes.size())) {
        const QPointF d = position - nodes[static_cast<std::size_t>(parentIndex)].position;
        const double len = boneChainLength(d);
        if (len > kBoneChainEpsilon)
            node.restDirection = d / len;
    }
    nodes.push_back(node);
    const int index = static_cast<int>(nodes.size()) - 1;
    if (parentIndex >= 0 && parentIndex < index)
        nodes[static_cast<std::size_t>(parentIndex)].children.push_back(index);
    return index;
}

std::optional<QPointF> solveBoneChainBackward(std::vector<BoneChainNode>& nodes, int index)
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return std::nullopt;
    const std::vector<int> children = nodes[static_cast<std::size_t>(index)].children;
    if (nodes[static_cast<std::size_t>(index)].pinned) {
        for (int child : children)
            solveBoneChainBackward(nodes, child);
        nodes[static_cast<std::size_t>(index)].position =
            nodes[static_cast<std::size_t>(index)].target;
    } else {
        QPointF sum;
        int count = 0;
        for (int child : children) {
            if (const auto proposal = solveBoneChainBackward(nodes, child)) {
                sum += *proposal;
                ++count;
            }
        }
        if (count == 0)
            return std::nullopt;
        nodes[static_cast<std::size_t>(index)].position = sum / count;
    }
    const BoneChainNode& node = nodes[static_cast<std::size_t>(index)];
    if (node.parent < 0)
        return std::nullopt;
    const QPointF toParent = nodes[static_cast<std::size_t>(node.parent)].position - node.position;
    const double len = boneChainLength(toParent);
    if (len < kBoneChainEpsilon)
        return node.position;
    return node.position + toParent / len * node.boneLength;
}

void solveBoneChainForward(std::vector<BoneChainNode>& nodes, int index)
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return;
    const BoneChainNode node = nodes[static_cast<std::size_t>(index)];
    double rotation = 0.0;
    if (node.parent >= 0) {
        const QPointF d = node.position - nodes[static_cast<std::size_t>(node.parent)].position;
        if (boneChainLength(d) >= kBoneChainEpsilon)
            rotation = std::atan2(d.y(), d.x()) -
                       std::atan2(node.restDirection.y(), node.restDirection.x());
    }
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    for (int childIndex : node.children) {
        BoneChainNode& child = nodes[static_cast<std::size_t>(childIndex)];
        const QPointF rest = child.restDirection;
        if (child.rigid) {
            const QPointF turned(rest.x() * c - rest.y() * s, rest.x() * s + rest.y() * c);
            child.position = node.position + turned * child.boneLength;
        } else if (child.keepDirection) {
            const QPointF d = child.position - node.position;
            const double len = boneChainLength(d);
            if (len >= kBoneChainEpsilon)
                child.position = node.position + d / len * child.boneLength;
        } else {
            child.position = node.position + rest * child.boneLength;
        }
        solveBoneChainForward(nodes, childIndex);
    }
}
