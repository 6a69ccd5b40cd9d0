#pragma once

#include <QPointF>

#include <optional>
#include <vector>

// One joint of the forward-and-backward-reaching bone-chain solver. Node 0 is the root; every
// other node hangs from its parent at `boneLength`.
struct BoneChainNode
{
    QPointF position;
    QPointF restDirection; // unit length; (0, 0) for the root
    double boneLength = 0.0;
    int parent = -1;
    std::vector<int> children; // in insertion order
    int segmentId = -1;
    bool pinned = false;
    bool keepDirection = false;
    bool rigid = false;
    QPointF target;
};

// Empties the list and appends the root node at `rootPosition`.
void resetBoneChain(std::vector<BoneChainNode>& nodes, const QPointF& rootPosition);
// Appends a node under `parentIndex` and returns its index.
int addBoneChainJoint(std::vector<BoneChainNode>& nodes, int parentIndex, const QPointF& position,
                      int segmentId, bool rigid, double boneLength);
// Backward pass from `index`: pinned nodes move to their targets, the others to the mean of their
// children's proposals; returns where this node proposes its parent to be.
std::optional<QPointF> solveBoneChainBackward(std::vector<BoneChainNode>& nodes, int index);
// Forward pass from `index`: places every child at its bone length from its parent.
void solveBoneChainForward(std::vector<BoneChainNode>& nodes, int index);
