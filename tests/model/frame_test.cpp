/*
 * Checks a frame's defaults, its copying and its lookups by figure id. Copying carries the content
 * but leaves out the QObject identity, that is, parent and object name. Figure ids need not be
 * unique, so the lookups settle on the first match.
 */
#include "model/frame.h"

#include "model_test_scene.h"

#include <gtest/gtest.h>

using vktest::figureWith;
using vktest::frameWith;

TEST(Frame, Defaults)
{
    const Frame frame;
    EXPECT_TRUE(frame.figures.empty());
    EXPECT_EQ(frame.tweenType, 0);
    EXPECT_EQ(frame.tweenStepAmount, 1);
    EXPECT_FALSE(frame.clipOnlyChange);
    EXPECT_TRUE(frame.clipChanges.empty());
    EXPECT_TRUE(frame.morphChannels.empty());
    const ClipChange change;
    EXPECT_EQ(change.groupFrame, -2);
    EXPECT_EQ(change.imageIndex, -2);
    EXPECT_FALSE(change.hasLook);
}

TEST(Frame, CopiesAreDeepAndCarryNoIdentity)
{
    QObject owner;
    Frame source = frameWith({figureWith(4)});
    source.setParent(&owner);
    source.setObjectName("key");
    source.tweenType = 3;
    source.tweenStepAmount = 2;
    source.clipOnlyChange = true;
    source.clipChanges.push_back(ClipChange());
    MorphChannel channel;
    channel.name = "smile";
    source.morphChannels.push_back(channel);

    Frame copy(source);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(copy.objectName().isEmpty());
    EXPECT_EQ(copy.tweenType, 3);
    EXPECT_EQ(copy.tweenStepAmount, 2);
    EXPECT_TRUE(copy.clipOnlyChange);
    EXPECT_EQ(copy.clipChanges.size(), 1u);
    EXPECT_EQ(copy.morphChannels.at(0).name, "smile");
    // Changing the copy's figure must leave the source's id at 4, which shows that the two lists
    // share no storage.
    copy.figures[0].id = 99;
    EXPECT_EQ(source.figures[0].id, 4);

    Frame assigned;
    assigned.setObjectName("mine");
    assigned = source;
    // Assignment replaces the content but keeps the target's own name.
    EXPECT_EQ(assigned.objectName(), "mine");
    EXPECT_EQ(assigned.figures.size(), 1u);
    // Self-assignment has to keep the figures; clearing the list before copying from it would lose
    // them.
    Frame& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.figures.size(), 1u);
    EXPECT_EQ(assigned.tweenType, 3);
    // A QObject deletes the children it still has, and this child is a local variable, so the tie
    // is cut before both go out of scope.
    source.setParent(nullptr);
}

TEST(Frame, LookupsByFigureId)
{
    Frame frame = frameWith({figureWith(5), figureWith(7), figureWith(7)});
    // Only the second figure with id 7 gets a segment, so an empty segment list below proves that
    // the first one was returned.
    frame.figures[2].segments.push_back(vktest::clipSegment(1, -1));
    EXPECT_EQ(frame.getFigurePosition(7), 1);
    EXPECT_EQ(frame.getFigurePosition(8), -1);
    EXPECT_EQ(frame.findFigure(7), &frame.figures[1]);
    EXPECT_EQ(frame.findFigureMutable(7), &frame.figures[1]);
    EXPECT_EQ(frame.findFigure(8), nullptr);
    EXPECT_TRUE(frame.getFigure(7).segments.empty());
    const Figure missing = frame.getFigure(8);
    EXPECT_EQ(missing.id, Figure().id);
    EXPECT_TRUE(missing.segments.empty());
    EXPECT_EQ(frame.getFigureIds(), (std::vector<int>{5, 7, 7}));
}
