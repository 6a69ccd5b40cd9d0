#pragma once

#include <QPointF>

#include <utility>
#include <vector>

// A small iterative solver that bends a chain of bones so that pinned tips reach their targets:
// each pass pulls the bones back from the pins toward the root (backward) and then lays them out
// again from the root with their lengths restored (forward). The tween anchors and the IK tool
// build their chains and targets on it.

// One bone tip of a chain, or the root (the figure's location). Nodes refer to each other by
// their index in the node list.
struct BoneChainNode
{
    QPointF position;      // world position of the tip; the figure's location for the root
    QPointF restDirection; // unit vector from the parent when added; (0, 0) for the root
    double length = 0.0;   // bone length in world units; 0 for the root
    int parent = -1;
    std::vector<int> children;
    int segmentId = -1;
    bool pinned = false;
    bool towardPin = false; // pinned, or a pinned node hangs below it
    bool fixedAngle = false;
    QPointF target;
};

// Empties the list and adds the root node at the position.
void resetBoneChain(std::vector<BoneChainNode>& nodes, const QPointF& rootPosition);
// Appends a node under `parent` at `position` and returns its index (-1 for a parent not in the
// list).
int addBoneChainJoint(std::vector<BoneChainNode>& nodes, int parent, const QPointF& position,
                      int segmentId, bool fixedAngle, double length);
// Moves the node (and its subtree) toward the pins below it; answers whether it proposes a
// position for its parent, and which.
std::pair<bool, QPointF> solveBoneChainBackward(std::vector<BoneChainNode>& nodes, int index);
// Lays the children of the node out again from it with their lengths, recursively.
void solveBoneChainForward(std::vector<BoneChainNode>& nodes, int index);
