#include "physics/runtime_physics_session.h"

#include "model/figure.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 20 x 20 box around the figure's location, whatever it shows.
QRectF boxAroundLocation(const Figure& figure)
{
    return QRectF(figure.location - QPointF(10, 10), QSizeF(20, 20));
}

RuntimePhysicsContext sceneContext(const std::vector<PhysicsExplosion>* explosions = nullptr)
{
    RuntimePhysicsContext c;
    c.hasScene = true;
    c.gravity = QPointF(0.0, 980.0);
    c.explosions = explosions;
    c.sceneBounds = boxAroundLocation;
    return c;
}

void makeBody(Figure& f, QPointF at = {0, 0})
{
    f.id = 7;
    f.physicsEnabled = true;
    f.physicsBodyType = 1;
    f.physicsLinearDamping = 0.0;
    f.physicsAngularDamping = 0.0;
    f.physicsRestitution = 0.0;
    f.location = at;
}

const QRectF kNoCanvas;                     // walls and explosions off
const QRectF kCanvas(-100, -100, 200, 200); // walls at +-100

} // namespace

TEST(RuntimePhysicsSessionTest, ZeroSampleKeepsAuthoredPose)
{
    struct Case
    {
        const char* name;
        bool sessionOn;
        bool figureOn;
        int frame;
    };
    const Case cases[] = {
        {"figure without physics", true, false, 3},
        {"disabled session", false, true, 3},
        {"frame before the window", true, true, 1},
        {"frame after the window", true, true, 9},
    };
    for (const Case& c : cases) {
        RuntimePhysicsSession s;
        s.setEnabled(c.sessionOn);
        s.setActiveWindow(2, 8);
        Figure f;
        makeBody(f, QPointF(30, 40));
        f.physicsEnabled = c.figureOn;
        const RuntimePhysicsSample r =
            s.sampleForFigure(sceneContext(), c.frame, 0, f, kCanvas, 24);
        EXPECT_FALSE(r.dynamic) << c.name;
        EXPECT_EQ(r.position, QPointF()) << c.name;
        EXPECT_EQ(r.angle, 0.0) << c.name;
        EXPECT_TRUE(s.bodies.empty()) << c.name;
    }
}

TEST(RuntimePhysicsSessionTest, WithoutCanvasBoundsBodiesFallForEverAndNothingExplodes)
{
    RuntimePhysicsSession s;
    s.setEnabled(true);
    // An explosion right on the body at the first step and the first frame.
    PhysicsExplosion e;
    e.triggerFrame = 0;
    e.power = 5.0;
    const std::vector<PhysicsExplosion> explosions{e};
    Figure f;
    makeBody(f);
    // fps 10: dt 0.1 s. Semi-implicit Euler from rest gives y_n = g dt^2 n (n + 1) / 2.
    RuntimePhysicsSample r;
    for (int frame = 0; frame < 40; ++frame)
        r = s.sampleForFigure(sceneContext(&explosions), frame, 0, f, kNoCanvas, 10);
    EXPECT_TRUE(r.dynamic);
    EXPECT_NEAR(r.position.y(), 980.0 * 0.01 * 40 * 41 / 2, 1e-6);
    EXPECT_NEAR(r.position.x(), 0.0, 1e-12);
    EXPECT_NEAR(r.linearVelocity.y(), 980.0 * 0.1 * 40, 1e-6);
    EXPECT_EQ(r.angularVelocity, 0.0);
}

TEST(RuntimePhysicsSessionTest, ExplosionFiresInsideTheCanvas)
{
    // The same explosion with walls on pushes the body: the fault above would be a no-op test.
    RuntimePhysicsSession s;
    s.setEnabled(true);
    PhysicsExplosion e;
    e.x = -0.5; // 50 px left of the body at the canvas centre
    e.triggerFrame = 0;
    const std::vector<PhysicsExplosion> explosions{e};
    Figure f;
    makeBody(f);
    const RuntimePhysicsSample r =
        s.sampleForFigure(sceneContext(&explosions), 0, 0, f, kCanvas, 10);
    EXPECT_GT(r.linearVelocity.x(), 0.0);
}

TEST(RuntimePhysicsSessionTest, RestitutionZeroStopsOnTheBottomEdge)
{
    RuntimePhysicsSession s;
    s.setEnabled(true);
    Figure f;
    makeBody(f, QPointF(0, 60));
    RuntimePhysicsSample r;
    for (int frame = 0; frame < 30; ++frame)
        r = s.sampleForFigure(sceneContext(), frame, 0, f, kCanvas, 24);
    // The box reaches 10 px below the location; the bottom edge is at 100.
    EXPECT_DOUBLE_EQ(r.position.y(), 90.0);
    EXPECT_EQ(r.linearVelocity.y(), 0.0);
}

TEST(RuntimePhysicsSessionTest, SleepingBodyStaysUntilReseatedAndExplosionDoesNotWakeIt)
{
    RuntimePhysicsSession s;
    s.setEnabled(true);
    PhysicsExplosion e;
    e.x = -0.5;
    e.triggerFrame = 2;
    const std::vector<PhysicsExplosion> explosions{e};
    Figure f;
    makeBody(f);
    f.physicsAllowSleep = true;
    RuntimePhysicsSample r;
    for (int frame = 0; frame < 2; ++frame) {
        r = s.sampleForFigure(sceneContext(&explosions), frame, 0, f, kCanvas, 10);
        EXPECT_EQ(r.position, QPointF(0, 0));
        EXPECT_EQ(r.linearVelocity, QPointF(0, 0));
    }
    r = s.sampleForFigure(sceneContext(&explosions), 2, 0, f, kCanvas, 10);
    EXPECT_GT(r.linearVelocity.x(), 0.0); // pushed ...
    EXPECT_EQ(r.position, QPointF(0, 0)); // ... but still asleep
    EXPECT_TRUE(s.bodies.begin()->second.asleep);

    // Moving the figure by hand on the frame just shown re-seats and wakes the body.
    f.location = QPointF(0, -50);
    r = s.sampleForFigure(sceneContext(&explosions), 2, 0, f, kCanvas, 10);
    EXPECT_FALSE(s.bodies.begin()->second.asleep);
    r = s.sampleForFigure(sceneContext(&explosions), 3, 0, f, kCanvas, 10);
    EXPECT_GT(r.position.y(), -50.0);
}

TEST(RuntimePhysicsSessionTest, PinnedNeverMovesLockedMovesWithoutTurning)
{
    struct Case
    {
        const char* name;
        bool pinned;
        bool locked;
        QPointF expectedPosition; // after frames 0, 1, 2 at fps 10: three steps
        double expectedAngle;
    };
    const Case cases[] = {
        {"pinned", true, false, QPointF(-40, 0), 15.0},
        {"locked rotation", false, true, QPointF(-40, 980.0 * 0.01 * 3 * 4 / 2), 15.0},
        {"free", false, false, QPointF(-40, 980.0 * 0.01 * 3 * 4 / 2), 15.0 + 90.0 * 0.1 * 3},
    };
    for (const Case& c : cases) {
        RuntimePhysicsSession s;
        s.setEnabled(true);
        Figure f;
        makeBody(f, QPointF(-40, 0));
        f.rotation = 15.0;
        f.physicsPinned = c.pinned;
        f.physicsLockedRotation = c.locked;
        f.physicsAngularVelocity = 90.0;
        RuntimePhysicsSample r;
        for (int frame = 0; frame < 3; ++frame)
            r = s.sampleForFigure(sceneContext(), frame, 0, f, kNoCanvas, 10);
        EXPECT_NEAR(r.position.x(), c.expectedPosition.x(), 1e-9) << c.name;
        EXPECT_NEAR(r.position.y(), c.expectedPosition.y(), 1e-9) << c.name;
        EXPECT_NEAR(r.angle, c.expectedAngle, 1e-9) << c.name;
    }
}

TEST(RuntimePhysicsSessionTest, ScrubbingBackwardsDropsEveryBody)
{
    RuntimePhysicsSession s;
    s.setEnabled(true);
    Figure a;
    makeBody(a);
    Figure b;
    makeBody(b, QPointF(50, 0));
    b.id = 9;
    for (int frame = 0; frame < 6; ++frame) {
        s.sampleForFigure(sceneContext(), frame, 0, a, kNoCanvas, 10);
        s.sampleForFigure(sceneContext(), frame, 1, b, kNoCanvas, 10);
    }
    ASSERT_EQ(s.bodies.size(), 2u);
    const RuntimePhysicsSample r = s.sampleForFigure(sceneContext(), 2, 0, a, kNoCanvas, 10);
    EXPECT_EQ(s.bodies.size(), 1u);
    // Rebuilt from the figure and stepped once: g dt^2.
    EXPECT_NEAR(r.position.y(), 9.8, 1e-9);
}

// A re-arm restarts every figure from its authored pose, initial velocities and settings at its
// next sample, not only the figure whose sample steps the world first after it.
TEST(RuntimePhysicsSessionTest, ReArmRebuildsEveryFigureAtItsNextSample)
{
    for (const int layerB : {0, 1}) {
        SCOPED_TRACE(layerB == 0 ? "same layer" : "second layer");
        RuntimePhysicsSession s;
        s.setEnabled(true);
        Figure a;
        makeBody(a);
        Figure b;
        makeBody(b, QPointF(50, 0));
        b.id = 9;
        for (int frame = 0; frame < 6; ++frame) {
            s.sampleForFigure(sceneContext(), frame, 0, a, kNoCanvas, 10);
            s.sampleForFigure(sceneContext(), frame, layerB, b, kNoCanvas, 10);
        }
        // B has fallen 9.8 * (1 + ... + 5) = 147 px below where it was authored.
        ASSERT_GT(s.bodies.at({layerB, 9}).position.y(), 100.0);

        // The edit that re-arms: B now starts moving right at 30 px/s, with half the gravity.
        b.physicsLinearVelocity = QPointF(30, 0);
        b.physicsGravityScale = 0.5;
        s.markDirty(true);

        // fps 10, dt 0.1 s. A is rebuilt and steps the world once: g dt^2 = 9.8. B is rebuilt
        // after that step, so it is exactly as authored.
        const RuntimePhysicsSample a6 = s.sampleForFigure(sceneContext(), 6, 0, a, kNoCanvas, 10);
        const RuntimePhysicsSample b6 =
            s.sampleForFigure(sceneContext(), 6, layerB, b, kNoCanvas, 10);
        EXPECT_NEAR(a6.position.y(), 9.8, 1e-9);
        EXPECT_NEAR(b6.position.y(), 0.0, 1e-9);
        EXPECT_NEAR(b6.position.x(), 50.0, 1e-9);
        EXPECT_NEAR(b6.linearVelocity.x(), 30.0, 1e-9);

        // One step later B moves with its new settings: v = (30, 0.5 * 980 * 0.1) = (30, 49),
        // p = (50, 0) + 0.1 v = (53, 4.9). A has taken two steps: 9.8 * (1 + 2) = 29.4.
        const RuntimePhysicsSample a7 = s.sampleForFigure(sceneContext(), 7, 0, a, kNoCanvas, 10);
        const RuntimePhysicsSample b7 =
            s.sampleForFigure(sceneContext(), 7, layerB, b, kNoCanvas, 10);
        EXPECT_NEAR(a7.position.y(), 29.4, 1e-9);
        EXPECT_NEAR(b7.position.x(), 53.0, 1e-9);
        EXPECT_NEAR(b7.position.y(), 4.9, 1e-9);
        EXPECT_NEAR(b7.linearVelocity.y(), 49.0, 1e-9);
    }
}

TEST(RuntimePhysicsSessionTest, SameFrameStepsOnlyByElapsedTimeWhilePlaying)
{
    ManualClock clock;
    RuntimePhysicsSession s;
    s.setEnabled(true);
    Figure f;
    makeBody(f);
    RuntimePhysicsContext paused = sceneContext();
    s.sampleForFigure(paused, 0, 0, f, kNoCanvas, 10);
    ASSERT_EQ(s.stepCounter, 1);
    clock.advance(1000);
    s.sampleForFigure(paused, 0, 0, f, kNoCanvas, 10);
    EXPECT_EQ(s.stepCounter, 1) << "paused: the same frame again does not step";

    RuntimePhysicsContext playing = sceneContext();
    playing.playing = true;
    // The 1000 ms since the frame was stepped count: 10 steps of 0.1 s.
    s.sampleForFigure(playing, 0, 0, f, kNoCanvas, 10);
    EXPECT_EQ(s.stepCounter, 11);
    clock.advance(250);
    s.sampleForFigure(playing, 0, 0, f, kNoCanvas, 10);
    EXPECT_EQ(s.stepCounter, 13);
    EXPECT_NEAR(s.accumulator, 0.05, 1e-9);
    clock.advance(5000);
    s.sampleForFigure(playing, 0, 0, f, kNoCanvas, 10);
    EXPECT_EQ(s.stepCounter, 13 + RuntimePhysicsSession::kMaxStepsPerSample);
    EXPECT_NEAR(s.accumulator, 5.05 - 1.2, 1e-9) << "time beyond the cap stays";
}

TEST(RuntimePhysicsSessionTest, FpsZeroOrOneStepsOneSecond)
{
    for (const int fps : {0, 1}) {
        RuntimePhysicsSession s;
        s.setEnabled(true);
        Figure f;
        makeBody(f);
        const RuntimePhysicsSample r = s.sampleForFigure(sceneContext(), 0, 0, f, kNoCanvas, fps);
        EXPECT_DOUBLE_EQ(r.linearVelocity.y(), 980.0) << fps;
        EXPECT_DOUBLE_EQ(r.position.y(), 980.0) << fps;
    }
}

TEST(RuntimePhysicsSessionTest, AskingTheSameWindowAgainKeepsTheBookkeeping)
{
    RuntimePhysicsSession s;
    s.setEnabled(true);
    s.setActiveWindow(0, 10);
    Figure f;
    makeBody(f);
    s.sampleForFigure(sceneContext(), 3, 0, f, kNoCanvas, 10);
    ASSERT_EQ(s.lastFrame, 3);
    s.setActiveWindow(0, 10);
    EXPECT_EQ(s.lastFrame, 3);
    EXPECT_EQ(s.stepCounter, 1);
    s.setActiveWindow(0, 12);
    EXPECT_EQ(s.lastFrame, -1);
    EXPECT_EQ(s.stepCounter, 0);
}

TEST(RuntimePhysicsSessionTest, BodyBoxFallsBackAndPads)
{
    EXPECT_EQ(RuntimePhysicsSession::bodyBox(QRectF(), QPointF(5, 5), 0.0),
              QRectF(-20, -20, 40, 40));
    EXPECT_EQ(RuntimePhysicsSession::bodyBox(QRectF(10, 20, 30, 40), QPointF(10, 20), 2.0),
              QRectF(-2, -2, 34, 44));
    EXPECT_EQ(RuntimePhysicsSession::bodyBox(QRectF(10, 20, 30, 40), QPointF(0, 0), -5.0),
              QRectF(15, 25, 20, 30));
}
