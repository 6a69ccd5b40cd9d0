#pragma once

// Figures and a one-layer scene for the live motion tests, on the real Director, with the motion
// session put back to a new one around each test.

#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "model/figure.h"
#include "model/frame.h"

#include "director_fakes.h"

#include "seams/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace vkmotion {

constexpr double kPi = 3.14159265358979323846;

inline double deg(double degrees)
{
    return degrees * kPi / 180.0;
}

// A bone at an absolute angle (degrees) of a given length; type 1 is a circle.
inline Segment bone(int id, int parent, double degrees, double length = 10.0, int type = 0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.type = type;
    s.angle = deg(degrees);
    s.length = length;
    s.buildLocation();
    return s;
}

inline Figure figureOf(int id, std::initializer_list<Segment> bones, QPointF at = {100, 100})
{
    Figure f;
    f.id = id;
    f.setLocation(at);
    for (const Segment& s : bones)
        f.addSegment(s);
    return f;
}

// The eleven-bone stick: torso 1 (a root, pointing up), neck 2, circle head 3, arms 4-5 and 6-7
// hanging from the neck, legs 8-9 and 10-11 as roots of their own. Neck and torso differ by 10
// degrees so that turning with the torso and copying its angle give different necks.
inline Figure elevenBoneStick(int id = 1)
{
    return figureOf(id, {bone(1, -1, -90, 30), bone(2, 1, -80, 8), bone(3, 2, -80, 10, 1),
                         bone(4, 2, 150), bone(5, 4, 120), bone(6, 2, 30), bone(7, 6, 60),
                         bone(8, -1, 100, 20), bone(9, 8, 90, 20), bone(10, -1, 80, 20),
                         bone(11, 10, 90, 20)});
}

inline double angleOf(const Figure& f, int id)
{
    return f.getSegment(id).angle;
}

struct MotionScene : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void SetUp() override { resetSession(); }
    void TearDown() override
    {
        resetSession();
        d.layers.clear();
        d.selectedFigures.clear();
        d.motionBindings.clear();
        d.motionSettings = MotionCaptureSettings();
        d.playing = false;
        d.playhead = 0;
        d.activeLayer = 0;
    }
    void resetSession()
    {
        delete d.motion.timer;
        d.motion = MotionSession();
        d.motionCaptureRunning = false;
    }
    // One layer with one key at frame 0 holding the figure, selected, at the playhead.
    void stage(const Figure& figure)
    {
        d.layers.assign(1, Layer());
        Frame key;
        key.figures.push_back(figure);
        d.layers[0].frames[0] = key;
        d.activeLayer = 0;
        d.playhead = 0;
        d.selectedFigures = {figure.id};
    }
};

} // namespace vkmotion
