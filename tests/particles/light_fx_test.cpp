// The particle batches of a Light Effects emitter: lightning, arcs, pulses, orbs, sparks and the
// scene flash.
#include "particles/light_fx.h"

#include "model/fx_types.h"
#include "model/scene_fx.h"
#include "particles/particle_sim.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>
#include <numbers>

namespace {

constexpr int kLightW = 800;
constexpr int kLightH = 600;

// Emitter 3 from frame 0, start (0, -270) and end (20, 150) in pixels, sparks and flash off,
// a 6-frame strike every 10 frames.
SceneFx lightTestEmitter(int mode)
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.particleEmitterId = 3;
    fx.particleStartFrame = 0;
    fx.particleEndFrame = -1;
    fx.lightMode = mode;
    fx.lightStrikeFrames = 6;
    fx.lightStrikeInterval = 4;
    return fx;
}

std::vector<ParticleBatch> lightBatches(const SceneFx& fx, int frame)
{
    std::vector<ParticleBatch> out;
    LightFx::appendBatches(fx, frame, kLightW, kLightH, out);
    return out;
}

const ParticleBatch* lightBatch(const std::vector<ParticleBatch>& batches, const QString& sprite,
                                int nth = 0)
{
    for (const ParticleBatch& b : batches)
        if (b.spriteRef == sprite && nth-- == 0)
            return &b;
    return nullptr;
}

const QString kGlowLineRef = QStringLiteral("builtin:glowline");
const QString kSparkLineRef = QStringLiteral("builtin:line");

// The dots (frame 1) of the core batch: one per polyline point.
int lightCoreDots(const std::vector<ParticleBatch>& batches)
{
    const ParticleBatch* core = lightBatch(batches, kGlowLineRef, 1);
    int dots = 0;
    if (core)
        for (const ParticleInstance& p : core->instances)
            dots += p.frame == 1.0f ? 1 : 0;
    return dots;
}

QByteArray lightBytes(const std::vector<ParticleBatch>& batches)
{
    QByteArray bytes;
    for (const ParticleBatch& b : batches) {
        bytes += b.spriteRef.toUtf8();
        bytes.append(reinterpret_cast<const char*>(b.instances.data()),
                     static_cast<qsizetype>(b.instances.size() * sizeof(ParticleInstance)));
    }
    return bytes;
}

} // namespace

TEST(LightBatches, TheRandomSourceIsTheSharedHash)
{
    EXPECT_EQ(ParticleSim::hash32(1), 0x688990c0u);
    EXPECT_NEAR(ParticleSim::rand01(1), 0.5373650, 1e-7);
}

TEST(LightBatches, TheEmitterDrawsOnlyWithinItsFrames)
{
    SceneFx fx = lightTestEmitter(3);
    fx.particleStartFrame = 10;
    EXPECT_TRUE(lightBatches(fx, 9).empty());
    EXPECT_FALSE(lightBatches(fx, 10).empty());
    EXPECT_FALSE(lightBatches(fx, 5000).empty()); // an end below the start never ends it
    fx.particleEndFrame = 20;
    EXPECT_FALSE(lightBatches(fx, 20).empty());
    EXPECT_TRUE(lightBatches(fx, 21).empty());

    // What was in the list stays in front.
    std::vector<ParticleBatch> out(1);
    out[0].spriteRef = QStringLiteral("earlier");
    LightFx::appendBatches(fx, 15, kLightW, kLightH, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].spriteRef, QStringLiteral("earlier"));
    EXPECT_EQ(out[1].spriteRef, QStringLiteral("builtin:glow"));
}

TEST(LightBatches, AStrikeFadesOverItsFramesAndLeavesOnlyItsSparksAfterwards)
{
    SceneFx fx = lightTestEmitter(0);
    fx.lightFlicker = 0.0;
    fx.lightBranches = 0;
    fx.lightDetail = 2;
    fx.lightIntensity = 0.8;
    fx.lightSparksEnabled = true;
    fx.lightSparkCount = 6;
    fx.lightSparkLife = 14.0;
    for (int cycleStart : {0, 10, 20}) {
        for (int p = 0; p < 10; ++p) {
            SCOPED_TRACE(cycleStart + p);
            const auto out = lightBatches(fx, cycleStart + p);
            const ParticleBatch* core = lightBatch(out, kGlowLineRef, 1);
            if (p < 6) {
                ASSERT_NE(core, nullptr);
                // The core colour is opaque white: alpha is the opacity.
                EXPECT_NEAR(core->instances.front().alpha, (1.0 - 0.7 * p / 6.0) * 0.8, 1e-6);
            } else {
                EXPECT_EQ(core, nullptr);
                EXPECT_NE(lightBatch(out, kSparkLineRef), nullptr);
            }
        }
    }
}

TEST(LightBatches, TheBoltKeepsItsShapeForTheRegenerationFrames)
{
    SceneFx fx = lightTestEmitter(0);
    fx.lightRegenFrames = 2;
    fx.lightFlicker = 0.0;
    // Equal opacity on every frame, so only the shape can differ.
    fx.lightStrikeFrames = 1000;
    fx.lightIntensity = 1.0;
    const auto positions = [&](int frame) {
        const auto out = lightBatches(fx, frame);
        QByteArray bytes;
        for (const ParticleInstance& p : lightBatch(out, kGlowLineRef)->instances)
            bytes.append(reinterpret_cast<const char*>(&p.x), sizeof(float) * 4);
        return bytes;
    };
    EXPECT_EQ(positions(0), positions(1));
    EXPECT_NE(positions(1), positions(2));
    EXPECT_EQ(positions(2), positions(3));
}

TEST(LightBatches, DetailSetsTheSplitsOfABolt)
{
    SceneFx fx = lightTestEmitter(0);
    fx.lightBranches = 0;
    struct Case
    {
        int detail;
        int points;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{4, 17}, Case{9, 513}, Case{20, 513}}) {
        fx.lightDetail = c.detail;
        EXPECT_EQ(lightCoreDots(lightBatches(fx, 0)), c.points) << c.detail;
    }
}

TEST(LightBatches, BranchesAreSmallerBoltsAndAtMostTwelve)
{
    SceneFx fx = lightTestEmitter(0);
    struct Case
    {
        int detail;
        int branches;
        int points; // bolt points plus branch points
    };
    // Below detail 5 a branch splits twice (5 points), else detail - 2 times.
    for (const Case c : {Case{2, 0, 5}, Case{2, 3, 5 + 3 * 5}, Case{6, 3, 65 + 3 * 17},
                         Case{3, 12, 9 + 12 * 5}, Case{3, 20, 9 + 12 * 5}, Case{1, 5, 3}}) {
        fx.lightDetail = c.detail;
        fx.lightBranches = c.branches;
        EXPECT_EQ(lightCoreDots(lightBatches(fx, 0)), c.points) << c.detail << " " << c.branches;
    }
}

// The worked example: emitter 3 at frame 2 of a strike, detail 1 (one split), flicker 0.5,
// flash for 4 frames at strength 0.35, one spark per strike living 14 frames; 800 x 600 scene.
// Values computed independently from the lightning and spark rules.
TEST(LightBatches, ALightningFrameMatchesTheValuesWorkedFromTheRules)
{
    SceneFx fx = lightTestEmitter(0);
    fx.lightDetail = 1;
    fx.lightBranches = 0;
    fx.lightFlicker = 0.5;
    fx.lightFlashEnabled = true;
    fx.lightFlashStrength = 0.35;
    fx.lightFlashFrames = 4;
    fx.lightSparksEnabled = true;
    fx.lightSparkCount = 1;
    fx.lightSparkLife = 14.0;
    fx.lightSparkSpeed = 5.0;
    fx.lightSparkSize = 3.0;
    const auto out = lightBatches(fx, 2);
    ASSERT_EQ(out.size(), 4u); // flash, bolt glow, bolt core, sparks
    EXPECT_EQ(out[0].spriteRef, QStringLiteral("builtin:square"));
    EXPECT_EQ(out[1].spriteRef, kGlowLineRef);
    EXPECT_EQ(out[2].spriteRef, kGlowLineRef);
    EXPECT_EQ(out[3].spriteRef, kSparkLineRef);
    EXPECT_TRUE(out[1].maxOverlap);
    EXPECT_FALSE(out[0].maxOverlap);

    const ParticleInstance& flash = out[0].instances.at(0);
    EXPECT_EQ(out[0].instances.size(), 1u);
    EXPECT_FLOAT_EQ(flash.x, 0.0f);
    EXPECT_FLOAT_EQ(flash.halfWidth, 1600.0f);
    EXPECT_FLOAT_EQ(flash.halfHeight, 1200.0f);
    EXPECT_NEAR(flash.alpha, 0.175, 1e-6);
    EXPECT_NEAR(flash.red, 120 / 255.0, 1e-4); // the glow colour

    // Two pieces and three dots; the first piece runs from the start to the moved midpoint.
    ASSERT_EQ(out[2].instances.size(), 5u);
    const ParticleInstance& piece = out[2].instances[0];
    EXPECT_NEAR(piece.x, 8.9240986, 1e-3);
    EXPECT_NEAR(piece.y, -165.1619630, 1e-3);
    EXPECT_NEAR(piece.halfWidth, 105.2171733, 1e-3);
    EXPECT_NEAR(piece.halfHeight, 1.5, 1e-6); // core width 3
    EXPECT_NEAR(piece.rotation, 1.4858783, 1e-5);
    EXPECT_NEAR(piece.alpha, 0.5210317, 1e-5);
    const ParticleInstance& endDot = out[2].instances[4];
    EXPECT_NEAR(endDot.x, 24.6643829, 1e-3); // the end moved sideways once per strike
    EXPECT_NEAR(endDot.y, 150.0, 1e-4);
    EXPECT_FLOAT_EQ(endDot.frame, 1.0f);
    EXPECT_NEAR(out[1].instances[0].halfHeight, 11.0, 1e-6); // glow width 22
    EXPECT_NEAR(out[1].instances[0].alpha, 0.55 * 0.5210317, 1e-5);

    // The spark of strike 0 left the unmoved end point 2 frames ago.
    ASSERT_EQ(out[3].instances.size(), 1u);
    const ParticleInstance& spark = out[3].instances[0];
    EXPECT_NEAR(spark.x, 27.8247258, 1e-3);
    EXPECT_NEAR(spark.y, 149.8670204, 1e-3);
    EXPECT_NEAR(spark.halfWidth, 5.8164123, 1e-4);
    EXPECT_NEAR(spark.halfHeight, 1.5, 1e-6);
    EXPECT_NEAR(spark.rotation, 0.0316704, 1e-5);
    EXPECT_NEAR(spark.lifeFraction, 0.2162263, 1e-5);
    EXPECT_NEAR(spark.alpha, 0.7464983, 1e-5);
    EXPECT_NEAR(spark.red, 0.8855273, 1e-3);
    EXPECT_NEAR(spark.green, 0.9279246, 1e-3);
    EXPECT_NEAR(spark.blue, 1.0, 1e-4);
}

TEST(LightBatches, AnOrbMatchesTheValuesWorkedFromTheRules)
{
    SceneFx fx = lightTestEmitter(3);
    fx.lightFlicker = 0.5;
    fx.lightOrbPulse = 0.3;
    fx.lightOrbRadius = 40.0;
    fx.lightPulsePeriod = 30;
    const auto out = lightBatches(fx, 5);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].spriteRef, QStringLiteral("builtin:glow"));
    ASSERT_EQ(out[0].instances.size(), 2u);
    EXPECT_NEAR(out[0].instances[0].halfWidth, 105.9270652, 1e-3);
    EXPECT_NEAR(out[0].instances[0].alpha, 0.5371022, 1e-5);
    EXPECT_NEAR(out[0].instances[0].y, -270.0, 1e-4);
    EXPECT_NEAR(out[0].instances[1].halfWidth, 33.1022079, 1e-3);
    EXPECT_NEAR(out[0].instances[1].alpha, 0.9765494, 1e-5);

    // Without pulse or flicker the radius stays put.
    fx.lightOrbPulse = 0.0;
    fx.lightFlicker = 0.0;
    for (int frame : {0, 7, 15, 22})
        EXPECT_FLOAT_EQ(lightBatches(fx, frame)[0].instances[1].halfWidth, 30.0f) << frame;
}

TEST(LightBatches, PulseRingsKeepAtLeastTwentyFourPointsAndAPeriodOfTwo)
{
    SceneFx fx = lightTestEmitter(2);
    fx.lightPulseRadius = 0.0001; // reach 1
    fx.lightPulsePeriod = 30;
    EXPECT_EQ(lightCoreDots(lightBatches(fx, 10)), 24);
    // At frame 15 of 30 the radius is 3/4 of the reach (R x radius / 2, R = 600): one point per
    // 4 units, 24 below 25 points, at most 128.
    struct Case
    {
        double pulseRadius;
        int points;
    };
    for (const Case c : {Case{0.4, 24}, Case{0.45333, 25}, Case{2.0, 112}, Case{3.0, 128}}) {
        fx.lightPulseRadius = c.pulseRadius;
        EXPECT_EQ(lightCoreDots(lightBatches(fx, 15)), c.points) << c.pulseRadius;
    }

    // A period of 1 behaves as 2: frames 0, 2, 4 start a pulse (centre glow), 1, 3 do not.
    fx.lightPulsePeriod = 1;
    SceneFx two = fx;
    two.lightPulsePeriod = 2;
    for (int frame = 0; frame < 5; ++frame) {
        const auto out = lightBatches(fx, frame);
        EXPECT_EQ(lightBytes(out), lightBytes(lightBatches(two, frame)));
        EXPECT_EQ(lightBatch(out, QStringLiteral("builtin:glow")) != nullptr, frame % 2 == 0)
            << frame;
    }
}

TEST(LightBatches, ArcsDrawALineOrTwoRings)
{
    SceneFx fx = lightTestEmitter(1);
    fx.lightDetail = 4;
    fx.lightBranches = 0;
    // Two bolts of 17 points.
    EXPECT_EQ(lightCoreDots(lightBatches(fx, 3)), 34);
    fx.lightArcCircle = true;
    fx.lightArcRadius = 0.5;
    const auto out = lightBatches(fx, 3);
    // Two rings of 2^4 points, closed: as many pieces as dots.
    EXPECT_EQ(lightCoreDots(out), 32);
    EXPECT_EQ(lightBatch(out, kGlowLineRef, 1)->instances.size(), 64u);
    // The ring points lie around the start point at about the radius (600 x 0.5 x 0.5).
    for (const ParticleInstance& p : lightBatch(out, kGlowLineRef, 1)->instances) {
        if (p.frame != 1.0f)
            continue;
        const double d = std::hypot(p.x - 0.0, p.y + 270.0);
        EXPECT_GT(d, 150.0 * (1 - 0.7 * 0.3) - 1e-3);
        EXPECT_LT(d, 150.0 * (1 + 0.7 * 0.3) + 1e-3);
    }
}

TEST(LightBatches, SparksAreCappedFallAndVanishAfterTheirLife)
{
    SceneFx fx = lightTestEmitter(3);
    fx.lightSparksEnabled = true;
    fx.lightSparkLife = 10.0;
    fx.lightSparkSpeed = 0.1;
    const auto sparksAt = [&](int frame) {
        const auto out = lightBatches(fx, frame);
        const ParticleBatch* b = lightBatch(out, kSparkLineRef);
        return b ? b->instances : std::vector<ParticleInstance>{};
    };
    // Orb sparks: a tenth of the count per frame; 500 counts as 200, so 20 per frame.
    fx.lightSparkCount = 500;
    EXPECT_EQ(sparksAt(0).size(), 20u);
    SceneFx capped = fx;
    capped.lightSparkCount = 200;
    EXPECT_EQ(lightBytes(lightBatches(fx, 3)), lightBytes(lightBatches(capped, 3)));

    // The burst of frame 0 falls: once its first frame is past, a spark only sinks (+y).
    fx.lightSparkCount = 10; // one spark per frame
    fx.lightPulsePeriod = 1000;
    fx.lightOrbPulse = 0.0;
    fx.lightFlicker = 0.0;
    double previousY = sparksAt(1).front().y;
    for (int frame = 2; frame <= 5; ++frame) {
        const auto sparks = sparksAt(frame);
        ASSERT_FALSE(sparks.empty());
        // The oldest burst comes first.
        EXPECT_GT(sparks.front().y, previousY) << frame;
        previousY = sparks.front().y;
    }

    fx.lightSparksEnabled = false;
    EXPECT_EQ(lightBatch(lightBatches(fx, 5), kSparkLineRef), nullptr);

    // A strike's burst older than the life draws nothing: frame 7 of a cycle has no bolt and
    // the burst of frame 0 is 7 frames old.
    SceneFx strike = lightTestEmitter(0);
    strike.lightSparksEnabled = true;
    strike.lightSparkCount = 50;
    strike.lightSparkLife = 5.0;
    EXPECT_NE(lightBatch(lightBatches(strike, 4), kSparkLineRef), nullptr);
    EXPECT_TRUE(lightBatches(strike, 7).empty());
}

TEST(LightBatches, MotionKeysMoveTheStartAndEndPoints)
{
    SceneFx fx = lightTestEmitter(3);
    fx.lightFlicker = 0.0;
    fx.emitterMotion = {{0, 0.0, 0.0, 0.0, 0.0}, {10, 1.0, -0.5, 0.0, 0.0}};
    struct Case
    {
        int frame;
        float x, y;
    };
    // Halfway between the keys at frame 5, the last key's point after it.
    for (const Case c : {Case{0, 0.0f, 0.0f}, Case{5, 200.0f, -75.0f}, Case{30, 400.0f, -150.0f}}) {
        const auto out = lightBatches(fx, c.frame);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(out[0].instances[0].x, c.x, 1e-3) << c.frame;
        EXPECT_NEAR(out[0].instances[0].y, c.y, 1e-3) << c.frame;
    }
}
