/*
 * Builds a host figure with one bone and a rider attached to that bone in the Director's current
 * frame, then drives the shared Utilities instance over them. The first half installs a scene
 * adapter and checks that two refused operations report through user messages. The second half
 * clears the adapter and checks that moves and edits still reach the Director's figures.
 */
#include "director/core/utilities_scene.h"
#include "geometry/utilities.h"

#include "common/test_support.h"

#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Without a scene of their own the figure editing operations work on the running Director.
TEST(DirectorUtilitiesScene, OperationsReachTheRunningScene)
{
    Director::resetInstance();
    Director& director = Director::instance();
    Utilities& u = Utilities::instance();
    u.scene = nullptr;
    u.host = &director;
    Frame& frame = director.layers[size_t(director.activeLayer)].frames.at(director.currentFrame);
    Figure host;
    host.id = 1;
    host.location = {10, 10};
    Segment bone;
    bone.id = 1;
    bone.location = {0, 20};
    bone.setLengthAndAngle();
    host.addSegment(bone);
    Figure rider;
    rider.id = 2;
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    frame.figures = {host, rider};

    // The refusal reaches the installed message receiver (the modal box in the program), not the
    // status bar.
    DirectorUtilitiesScene adapter(&director);
    RecordingUserMessages& messages = vktest::userMessages();
    u.scene = &adapter;
    int statusMessages = 0;
    QObject receiver;
    // The receiver is declared after the counter, so it is destroyed first and its connection ends
    // before the captured counter does.
    QObject::connect(&director, &Director::transientStatusMessage, &receiver,
                     [&statusMessages] { ++statusMessages; });
    // Refused because figure 2 already rides on figure 1, so attaching the host to it would close
    // a loop.
    u.attachFigure(frame.figures[0], 2, -1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "This figure is already attached to the target figure.");
    EXPECT_EQ(statusMessages, 0);
    EXPECT_EQ(frame.figures[0].attachedFigure, -1);
    Figure riding = frame.figures[1];
    u.reparent(riding, 1, false);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1], "Can't change the root node of a figure\n"
                                   "while it is attached to another figure.");
    // The adapter is a local, so the shared instance must drop its pointer before the test
    // returns.
    u.scene = nullptr;

    // The rider goes to the bone's end: host (10, 10) plus offset (0, 20) gives (10, 30).
    u.moveAttached(frame.figures[0], -1);
    EXPECT_EQ(frame.figures[1].location, QPointF(10, 30));

    director.selectedFigures = {1};
    director.selectedSegment = 1;
    // The target is in scene coordinates: (10, 50) less the host's (10, 10) leaves the bone offset
    // (0, 40), and the rider follows.
    u.editPoint({10, 50}, false);
    EXPECT_EQ(frame.figures[0].segments[0].location, QPointF(0, 40));
    EXPECT_EQ(frame.figures[1].location, QPointF(10, 50));
}

} // namespace
