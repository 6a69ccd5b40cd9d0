/*
 * Builds small scenes on the shared Director, runs runPhysicsSimulation over them and compares the
 * frames that come back. A test makes figures and keys with the free functions, hands them to
 * setLayers, then calls simulate, which reads its start frames and bodies back from the Director's
 * layers, so setLayers has to come first. Results are held by layer, each with a vector of frames.
 */
#pragma once

// A scene for simulation tests: layers of keys on the real Director, the scene physics values
// set explicitly, and the body records filled from the figures as the callers fill them.

#include "director/core/director.h"
#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_simulation.h"
#include "geometry/utilities.h"

#include "director_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace physim {

inline Segment boneOf(int id, int parent, QPointF location, int type = 0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.type = type;
    s.setLocation(location);
    // Takes no arguments, so it works from what the segment already holds: the location has to be
    // set before it.
    s.setLengthAndAngle();
    return s;
}

// A physics figure at `at`, dynamic, without damping, with the given bones.
inline Figure physicsFigure(int id, QPointF at, std::vector<Segment> bones = {})
{
    Figure f;
    f.id = id;
    f.location = at;
    for (const Segment& s : bones)
        f.addSegment(s);
    f.physicsEnabled = true;
    f.physicsBodyType = 1;
    f.physicsLinearDamping = 0.0;
    f.physicsAngularDamping = 0.0;
    return f;
}

// Takes the figures by value, so moving them into the key leaves the caller's own vector intact.
inline Frame keyWith(std::vector<Figure> figures)
{
    Frame frame;
    for (Figure& f : figures)
        frame.figures.push_back(std::move(f));
    frame.tweenType = 0;
    return frame;
}

inline PhysicsBodyParams paramsOf(int layer, const Figure& f)
{
    PhysicsBodyParams p = physicsBodyParamsFor(layer, f);
    // Replaces the bounds with a 40 by 40 square centred on the location, however far the bones
    // reach: a figure at (100, 50) gets x 80 to 120 and y 30 to 70.
    p.bounds = QRectF(f.location - QPointF(20, 20), QSizeF(40, 40));
    return p;
}

struct SimulationScene : ::testing::Test
{
    // Declared before `d`, so the rig is built before the Director is reached through it.
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void SetUp() override
    {
        // The Director is a single instance that outlives each test, so these values are set again
        // every time.
        d.fps = 12;
        d.physicsCanvasBounds = false;
        d.physicsGravityAngleDeg = 90.0;
        d.physicsGravityStrength = 1.0;
        d.physicsExplosions.clear();
    }

    void setLayers(std::vector<std::map<int, Frame>> layers)
    {
        // Every layer starts as a fresh Layer, so no key of an earlier scene remains; the map keys
        // become frame numbers.
        d.layers.assign(layers.size(), Layer());
        for (size_t i = 0; i < layers.size(); ++i)
            d.layers[i].frames = std::move(layers[i]);
        // The keys were written straight into the layers, so frames cached from the earlier scene
        // must go before getFinalFrame is asked again.
        d.invalidateFinalFrameCache();
    }

    // What the callers hand over: each layer's displayed frame with its attachments placed.
    std::map<int, Frame> startFramesAt(int frame, const std::vector<int>& layers)
    {
        std::map<int, Frame> out;
        for (int layer : layers) {
            Frame f = d.getFinalFrame(frame, layer, false);
            Utilities::instance().fixConnectedLocations(f, layer, false, true);
            out[layer] = f;
        }
        return out;
    }

    // Simulates every physics figure of the layers from `start` for `count` frames.
    std::map<int, std::vector<Frame>> simulate(int start, int count, std::vector<int> layers = {0},
                                               bool followTimeline = false, int base = -1)
    {
        const std::map<int, Frame> starts = startFramesAt(start, layers);
        std::vector<PhysicsBodyParams> bodies;
        // Bodies follow the order of `layers`, then of the figures in each; a figure without
        // physics gets no body, though it stays in its layer's start frame.
        for (int layer : layers)
            for (const Figure& f : std::as_const(starts.at(layer).figures))
                if (f.physicsEnabled)
                    bodies.push_back(paramsOf(layer, f));
        std::map<int, std::vector<Frame>> out;
        runPhysicsSimulation(d, start, count, starts, layers, bodies, out, false, followTimeline,
                             base, -1);
        return out;
    }

    static Figure figureIn(const std::map<int, std::vector<Frame>>& out, int layer, int frame,
                           int id)
    {
        // `frame` is an index into the simulated run, not a timeline frame; one out of range
        // throws, a negative one too, as the cast makes it huge.
        return out.at(layer).at(size_t(frame)).getFigure(id);
    }
};

// Everything of a simulated frame that the world's answers reach.
inline void expectSameSimulatedFrames(const std::map<int, std::vector<Frame>>& got,
                                      const std::map<int, std::vector<Frame>>& want,
                                      const char* edit)
{
    // A failed ASSERT leaves only this function; the calling test goes on. The size checks come
    // before the indexing they protect.
    ASSERT_EQ(got.size(), want.size()) << edit;
    for (const auto& [layer, frames] : want) {
        ASSERT_EQ(got.at(layer).size(), frames.size()) << edit;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Frame& g = got.at(layer)[k];
            const Frame& w = frames[k];
            ASSERT_EQ(g.figures.size(), w.figures.size()) << edit << " frame " << k;
            for (std::size_t f = 0; f < w.figures.size(); ++f) {
                // Figures are paired by position, not by id, so the same figures in another order
                // count as a difference.
                const Figure& a = std::as_const(g.figures)[f];
                const Figure& b = std::as_const(w.figures)[f];
                // A lambda, so the message is put together only when a check fails.
                const auto where = [&] {
                    return ::testing::Message()
                           << edit << ": layer " << layer << " frame " << k << " figure " << b.id;
                };
                EXPECT_EQ(a.location, b.location) << where();
                EXPECT_EQ(a.rotation, b.rotation) << where();
                EXPECT_EQ(a.physicsLinearVelocity, b.physicsLinearVelocity) << where();
                EXPECT_EQ(a.physicsAngularVelocity, b.physicsAngularVelocity) << where();
                ASSERT_EQ(a.segments.size(), b.segments.size()) << where();
                for (std::size_t s = 0; s < b.segments.size(); ++s)
                    EXPECT_EQ(a.segments[s].location, b.segments[s].location) << where();
            }
        }
    }
}

} // namespace physim
