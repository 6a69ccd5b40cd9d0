// The timeline's bone dynamics over a scripted animation: the warm-up, the states kept per frame
// and what an edit throws away, measured by the frames the cache asks the scene for.
#include "physics/bone_dynamics_cache.h"

#include "geometry/utilities.h"
#include "model/frame.h"

#include "dynamics_bones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A figure sliding 12 px right per frame with a 40-px tail hanging down from its 30-px body.
struct SlidingTail final : BoneDynamicsFrames
{
    double weight = 8.0;
    // Mutable because the scene is asked through const methods; the lists keep the order and the
    // repeats of the requests.
    mutable std::vector<int> framesAsked;
    mutable std::vector<int> windAsked;

    // Builds a frame without noting it, so a test can make the frame it hands to the cache without
    // adding to the counts.
    Frame at(int frame) const
    {
        Figure f;
        f.id = 1;
        f.location = QPointF(12.0 * frame, 0);
        f.addSegment(dynbones::bone(1, -1, QPointF(30, 0), false));
        f.addSegment(dynbones::bone(2, 1, QPointF(0, 40), true, weight));
        Frame out;
        out.figures.push_back(f);
        return out;
    }
    Frame plainFrame(int frame, int) const override
    {
        framesAsked.push_back(frame);
        return at(frame);
    }
    // No wind blows in this scene, so a lean of the tail comes from the body's motion alone.
    QPointF windAccel(int frame, int) const override
    {
        windAsked.push_back(frame);
        return QPointF();
    }
};

double tailAngle(const Frame& frame)
{
    return frame.figures[0].segments[1].angle;
}

// What a cache that saw nothing before shows at the frame.
double freshAngle(const SlidingTail& scene, int frame)
{
    BoneDynamicsCache fresh;
    Frame shown = scene.at(frame);
    // This asks the scene as well and adds to its lists, so a test must clear them before it
    // counts requests again.
    fresh.apply(scene, shown, frame, 0, 24);
    return tailAngle(shown);
}

} // namespace

TEST(BoneDynamicsCacheTest, WeightTenShowsThePlainAnimationAndTheDefaultTrails)
{
    SlidingTail scene;
    scene.weight = 10.0;
    BoneDynamicsCache cache;
    for (int f = 0; f <= 12; ++f) {
        // apply changes the frame in place, so each round hands it a newly built one and compares
        // with another.
        Frame shown = scene.at(f);
        EXPECT_TRUE(cache.apply(scene, shown, f, 0, 24));
        EXPECT_NEAR(tailAngle(shown), tailAngle(scene.at(f)), 1e-9) << f;
    }
    // At the default weight the tail lags behind the body moving right: it leans left of
    // straight down, so its angle grows past pi/2.
    scene.weight = 8.0;
    // The cache above holds states made at weight 10, so the new weight is measured with a fresh
    // one.
    const double lean = freshAngle(scene, 12) - M_PI / 2;
    EXPECT_GT(lean, 0.05);
    // The upper bound is 110 * pi / 180, the same turn limit that the strong wind test of the bone
    // dynamics checks.
    EXPECT_LT(lean, 1.9198621771937625);
}

TEST(BoneDynamicsCacheTest, WarmUpIsTwoSecondsOfStepsOnFrameZero)
{
    struct Row
    {
        int fps;
        int steps;
    };
    // The warm-up takes two steps per frame of the rate, and a rate of 0 counts as 1: 24 gives 48
    // steps, 0 gives 2.
    for (const Row row : {Row{24, 48}, Row{30, 60}, Row{1, 2}, Row{0, 2}}) {
        SlidingTail scene;
        BoneDynamicsCache cache;
        Frame shown = scene.at(0);
        ASSERT_TRUE(cache.apply(scene, shown, 0, 0, row.fps));
        EXPECT_TRUE(scene.framesAsked.empty()) << "frame 0 is the one given";
        std::vector<int> expected;
        // Warm-up steps carry negative frame numbers when they ask for wind: at 24 fps they run
        // from -48 to -1, and frame 0 follows.
        for (int i = -row.steps; i < 0; ++i)
            expected.push_back(i);
        expected.push_back(0);
        EXPECT_EQ(scene.windAsked, expected) << row.fps;
    }
}

TEST(BoneDynamicsCacheTest, ShownFramesAreKeptAndLaterFramesContinueFromTheLastOne)
{
    SlidingTail scene;
    BoneDynamicsCache cache;
    Frame ten = scene.at(10);
    ASSERT_TRUE(cache.apply(scene, ten, 10, 0, 24));
    // Frame 0 is asked for twice, not once per warm-up step, and frame 10 not at all because the
    // caller passes it in.
    EXPECT_EQ(scene.framesAsked, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The path to a frame must not matter: a long-lived cache has to agree with one that starts
    // from nothing.
    EXPECT_NEAR(tailAngle(ten), freshAngle(scene, 10), 1e-12);

    scene.framesAsked.clear();
    Frame five = scene.at(5);
    ASSERT_TRUE(cache.apply(scene, five, 5, 0, 24));
    EXPECT_TRUE(scene.framesAsked.empty()) << "frame 5 comes from the kept states";
    EXPECT_NEAR(tailAngle(five), freshAngle(scene, 5), 1e-12);

    scene.framesAsked.clear();
    Frame twelve = scene.at(12);
    ASSERT_TRUE(cache.apply(scene, twelve, 12, 0, 24));
    // Frames 0 to 10 are kept and 12 is handed in, which leaves 11 as the one gap to fill.
    EXPECT_EQ(scene.framesAsked, std::vector<int>{11}) << "12 continues from 10";
    EXPECT_NEAR(tailAngle(twelve), freshAngle(scene, 12), 1e-12);
    EXPECT_EQ(cache.layerEntries.at(0).lastFrame, 12);
    // One state per frame from 0 to 12 makes 13; going back to frame 5 did not cut the later ones
    // off.
    EXPECT_EQ(cache.layerEntries.at(0).states.size(), 13u);
}

TEST(BoneDynamicsCacheTest, AnEditAtAFrameResumesFromTheFrameBefore)
{
    SlidingTail scene;
    BoneDynamicsCache cache;
    Frame ten = scene.at(10);
    cache.apply(scene, ten, 10, 0, 24);
    // The edited frame itself is thrown away too, so the last good state is that of frame 6.
    cache.invalidateFrom(7);
    EXPECT_EQ(cache.layerEntries.at(0).lastFrame, 6);
    scene.framesAsked.clear();
    Frame again = scene.at(10);
    cache.apply(scene, again, 10, 0, 24);
    // Stepping resumes after 6, and frame 10 is again the one given, so 7, 8 and 9 are asked for.
    EXPECT_EQ(scene.framesAsked, (std::vector<int>{7, 8, 9}));

    cache.invalidate();
    EXPECT_TRUE(cache.layerEntries.empty());
}

TEST(BoneDynamicsCacheTest, FramesWithoutDynamicsAreLeftAloneUntilTheLayerHasBegun)
{
    SlidingTail scene;
    BoneDynamicsCache cache;
    Frame plain;
    // A figure without segments has nothing to swing, so apply returns false and must not open an
    // entry for the layer.
    plain.figures.push_back(Figure());
    EXPECT_FALSE(cache.apply(scene, plain, 3, 0, 24));
    EXPECT_TRUE(cache.layerEntries.empty());
    EXPECT_FALSE(cache.apply(scene, plain, -1, 0, 24));
    EXPECT_FALSE(cache.apply(scene, plain, 3, -1, 24));

    // This frame has a dynamic tail, which opens the entry for layer 0.
    Frame two = scene.at(2);
    cache.apply(scene, two, 2, 0, 24);
    // The layer has begun: a frame without dynamic segments still steps the particles on.
    EXPECT_FALSE(cache.apply(scene, plain, 3, 0, 24));
    // False means that the shown frame was not deformed, not that the cache stood still: the entry
    // moved from frame 2 to 3.
    EXPECT_EQ(cache.layerEntries.at(0).lastFrame, 3);
}

TEST(BoneDynamicsCacheTest, ADynamicChildFollowsItsOwnParticleFromItsParentsParticle)
{
    Figure animated;
    animated.id = 4;
    animated.addSegment(dynbones::bone(1, -1, QPointF(50, 0), true, 0.0));
    animated.addSegment(dynbones::bone(2, 1, QPointF(40, 0), true, 0.0));
    Frame frame;
    frame.figures.push_back(animated);
    BoneDynamicsParticles particles;
    Frame shown;
    for (int i = 0; i < 30; ++i) {
        // Each step starts from the animated pose; what carries over between steps is held in the
        // particles.
        shown = frame;
        BoneDynamicsCache::step(shown, particles, 1.0 / 24, QPointF(0, 3000));
    }
    const Figure& f = shown.figures[0];
    const Utilities& u = Utilities::instance();
    const QPointF parentTip = u.getOffset(f, f.segments[0], false);
    const QPointF childTip = u.getOffset(f, f.segments[1], false);
    // Particles are keyed by figure id and segment id, here figure 4 with segments 1 and 2.
    const QPointF parentParticle = particles.at({4, 1}).position;
    const QPointF childParticle = particles.at({4, 2}).position;
    EXPECT_NEAR(parentTip.x(), parentParticle.x(), 1e-6);
    EXPECT_NEAR(parentTip.y(), parentParticle.y(), 1e-6);
    EXPECT_NEAR(childTip.x(), childParticle.x(), 1e-6);
    EXPECT_NEAR(childTip.y(), childParticle.y(), 1e-6);
    // The wind bends the chain: the child hangs further round than its parent.
    EXPECT_GT(f.segments[1].angle, f.segments[0].angle + 1e-3);
    // The child may swing but not stretch: the distance between the two tips stays its 40 px.
    EXPECT_NEAR(std::hypot(childTip.x() - parentTip.x(), childTip.y() - parentTip.y()), 40.0, 1e-6);
}

TEST(BoneDynamicsCacheTest, LiveStatesDeformOnlyTheirLayer)
{
    SlidingTail scene;
    BoneDynamicsCache cache;
    // This frame is never stepped itself, so a change in it can come from deformLive alone.
    Frame shown = scene.at(0);
    EXPECT_FALSE(cache.deformLive(0, shown)) << "nothing stepped yet";
    for (int i = 0; i < 10; ++i) {
        Frame scratch = scene.at(0);
        cache.stepLive(0, scratch, 1.0 / 24, QPointF(5000, 0));
    }
    Frame other = scene.at(0);
    // Layer 1 was never stepped, so it has no live state even though layer 0 has one.
    EXPECT_FALSE(cache.deformLive(1, other));
    ASSERT_TRUE(cache.deformLive(0, shown));
    // With y down, pi/2 is straight down and a smaller angle points further right.
    EXPECT_LT(tailAngle(shown), M_PI / 2 - 0.05) << "the wind from the left swings the tail right";
    cache.clearLive();
    EXPECT_FALSE(cache.deformLive(0, shown));
}
