// The forward-and-backward-reaching bone-chain solver.
#include "geometry/bone_chain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double chainGap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(BoneChain, JointsHangFromTheirParentsWithRestDirections)
{
    // One vector serves the whole test, so the later reset also has to discard the joints added
    // here, leaving one node at the new origin.
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, {0.0, 0.0});
    const int a = addBoneChainJoint(nodes, 0, {0.0, 10.0}, 7, false, 10.0);
    // Parent and child share a position here, so their difference is a zero vector with no
    // direction to normalise.
    const int b = addBoneChainJoint(nodes, a, {0.0, 10.0}, 8, true, 0.0);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].children, std::vector<int>{a});
    EXPECT_EQ(nodes[std::size_t(a)].restDirection, QPointF(0.0, 1.0));
    EXPECT_EQ(nodes[std::size_t(a)].segmentId, 7);
    // A joint on top of its parent points along x.
    EXPECT_EQ(nodes[std::size_t(b)].restDirection, QPointF(1.0, 0.0));
    EXPECT_TRUE(nodes[std::size_t(b)].fixedAngle);
    resetBoneChain(nodes, {5.0, 5.0});
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].position, QPointF(5.0, 5.0));
}

TEST(BoneChain, PinnedTipReachesAReachableTargetKeepingBoneLengths)
{
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, {0.0, 0.0});
    // Each call returns the index of the new joint, which becomes the next parent. This gives a
    // straight chain of three 10-unit bones along x.
    int parent = 0;
    for (int i = 1; i <= 3; ++i)
        parent = addBoneChainJoint(nodes, parent, {10.0 * i, 0.0}, i, false, 10.0);
    for (BoneChainNode& n : nodes)
        n.towardPin = n.parent >= 0;
    nodes.back().pinned = true;
    // The target lies about 21.2 units from the root (the square root of 450), within the chain's
    // full reach of 30.
    nodes.back().target = QPointF(15.0, 15.0);
    for (int i = 0; i < 15; ++i) {
        // The root must stay anchored, so its position is saved before the backward pass and put
        // back before the forward pass, which places the joints outward from it.
        const QPointF root = nodes[0].position;
        solveBoneChainBackward(nodes, 0);
        nodes[0].position = root;
        solveBoneChainForward(nodes, 0);
    }
    EXPECT_EQ(nodes[0].position, QPointF(0.0, 0.0));
    EXPECT_LT(chainGap(nodes.back().position, {15.0, 15.0}), 0.05);
    // The forward pass runs last, so bone lengths hold to rounding error, while the tip only
    // converges to within 0.05 of the target.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        EXPECT_NEAR(chainGap(nodes[i].position, nodes[std::size_t(nodes[i].parent)].position), 10.0,
                    1e-9);
}

TEST(BoneChain, BackwardPassProposesNothingWithoutAPin)
{
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, {0.0, 0.0});
    addBoneChainJoint(nodes, 0, {10.0, 0.0}, 1, false, 10.0);
    // With no pin below it, the joint returns false in the first member and keeps its position.
    EXPECT_FALSE(solveBoneChainBackward(nodes, 1).first);
    EXPECT_EQ(nodes[1].position, QPointF(10.0, 0.0));
    nodes[1].pinned = true;
    nodes[1].target = QPointF(0.0, 20.0);
    const auto proposal = solveBoneChainBackward(nodes, 1);
    ASSERT_TRUE(proposal.first);
    // Ten units from the target toward the parent's current position.
    EXPECT_NEAR(proposal.second.x(), 0.0, 1e-12);
    EXPECT_NEAR(proposal.second.y(), 10.0, 1e-12);
}

} // namespace
