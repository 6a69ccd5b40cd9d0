/*
 * Runs figure edits through the shared Utilities object with its scene pointer null, so they act
 * on the Director instance. A host figure with one bone and a rider attached to that bone go into
 * the current frame. The test then tries a reverse attachment, places the rider, and drags the
 * bone's end, each step building on the state left before.
 */
#include "geometry/director_utilities_scene.h"
#include "geometry/utilities.h"

#include "common/test_support.h"

#include "director/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Without a scene of their own the figure editing operations work on the running Director.
TEST(DirectorUtilitiesScene, OperationsReachTheRunningScene)
{
    Director::resetInstance();
    Director& director = Director::instance();
    Utilities& u = Utilities::instance();
    u.scene = nullptr;
    u.director = &director;
    // A reference into the Director's own layers, so the checks below see the edits directly.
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

    QSignalSpy messages(&director, &Director::transientStatusMessage);
    // Figure 2 already rides on figure 1, so attaching the host to it is refused and the host's
    // attachedFigure stays -1.
    u.attachFigure(frame.figures[0], 2, -1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(),
              "This figure is already attached to the target figure.");
    EXPECT_EQ(frame.figures[0].attachedFigure, -1);

    // The rider lands on the bone's end: host (10, 10) plus bone offset (0, 20) gives (10, 30).
    u.moveAttached(frame.figures[0], -1);
    EXPECT_EQ(frame.figures[1].location, QPointF(10, 30));

    director.selectedFigures = {1};
    director.selectedSegment = 1;
    // The point is in scene coordinates, while the bone stores an offset from its figure: (10, 50)
    // less (10, 10) is (0, 40).
    u.editPoint({10, 50}, false);
    EXPECT_EQ(frame.figures[0].segments[0].location, QPointF(0, 40));
    EXPECT_EQ(frame.figures[1].location, QPointF(10, 50));
}

} // namespace
