// The stateless evaluation of a Particles emitter at a frame.
#include "model/scene_fx.h"
#include "particles/light_fx.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kSceneW = 1920;
constexpr int kSceneH = 1080;

SceneFx particlesEmitter()
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    return fx;
}

std::vector<ParticleBatch> evaluateEmitter(const SceneFx& fx, int frame, double fps = 24.0)
{
    std::vector<ParticleBatch> out;
    ParticleSim::appendEmitterBatches(fx, frame, kSceneW, kSceneH, fps, out);
    return out;
}

std::size_t drawnCount(const SceneFx& fx, int frame)
{
    const std::vector<ParticleBatch> out = evaluateEmitter(fx, frame);
    return out.empty() ? 0 : out.front().instances.size();
}

// Batches compared byte for byte: the same frame must give the same upload.
QByteArray batchBytes(const std::vector<ParticleBatch>& batches)
{
    QByteArray bytes;
    for (const ParticleBatch& b : batches) {
        bytes += b.spriteRef.toUtf8();
        bytes += QByteArray::number(b.tintMode) + QByteArray::number(b.blendMode);
        bytes += QByteArray(reinterpret_cast<const char*>(b.instances.data()),
                            qsizetype(b.instances.size() * sizeof(ParticleInstance)));
    }
    return bytes;
}

// The seed and lifetime of emission index i, worked out from the seeding rule.
quint32 seedOf(const SceneFx& fx, qint64 i)
{
    return ParticleSim::hash32(quint32(fx.particleEmitterId) * 1000003u + quint32(i) * 9176u +
                               quint32(fx.particleStartFrame) * 97u);
}

double lifeOf(const SceneFx& fx, qint64 i)
{
    const double lo = std::max(1.0, std::min(fx.particleLifeMin, fx.particleLifeMax));
    const double hi = std::max(lo, std::max(fx.particleLifeMin, fx.particleLifeMax));
    return lo + ParticleSim::rand01(seedOf(fx, i) + 1u) * (hi - lo);
}

} // namespace

TEST(ParticleEmitterSpan, NothingBeforeTheStartAndPreWarmFillsTheFirstFrame)
{
    SceneFx fx = particlesEmitter();
    fx.particleStartFrame = 10;
    EXPECT_TRUE(evaluateEmitter(fx, 9).empty());

    // Pre-warm 30 at rate 2: indices 0-61 are due; index 61 is born half a frame late.
    fx.particlePreWarmFrames = 30;
    fx.particleEmitRate = 2.0;
    fx.particleMaxCount = 1000;
    fx.particleLifeMin = fx.particleLifeMax = 100.0;
    EXPECT_EQ(drawnCount(fx, 10), 61u);
    // With the usual lifetimes each index is drawn while its lifetime exceeds its age.
    fx.particleLifeMin = 18.0;
    fx.particleLifeMax = 42.0;
    std::size_t alive = 0;
    for (int i = 0; i <= 60; ++i)
        alive += (30.0 - i / 2.0) <= lifeOf(fx, i);
    EXPECT_EQ(drawnCount(fx, 10), alive);
    EXPECT_LT(alive, 61u);

    // Pre-warm longer than the frame number: births from -100, ages up to 105.
    SceneFx warm = particlesEmitter();
    warm.particlePreWarmFrames = 100;
    warm.particleEmitRate = 1.0;
    warm.particleMaxCount = 1000;
    warm.particleLifeMin = warm.particleLifeMax = 200.0;
    const std::vector<ParticleBatch> out = evaluateEmitter(warm, 5);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].instances.size(), 106u);
    EXPECT_FLOAT_EQ(out[0].instances.front().lifeFraction, 105.0f / 200.0f);
    EXPECT_FLOAT_EQ(out[0].instances.back().lifeFraction, 0.0f);
}

TEST(ParticleEmitterSpan, EndFramesAndPerpetualLimits)
{
    SceneFx fx = particlesEmitter();
    fx.particleEmitRate = 1.0;
    fx.particleLifeMin = fx.particleLifeMax = 10.0;
    // End -1 (or any end below the start) never stops.
    EXPECT_EQ(drawnCount(fx, 10000), 11u);
    fx.particleStartFrame = 100;
    fx.particleEndFrame = 50;
    EXPECT_EQ(drawnCount(fx, 10000), 11u);
    // End 120: the last particles are due before 121 and live on until their life ends.
    fx.particleEndFrame = 120;
    EXPECT_EQ(drawnCount(fx, 125), 6u);
    EXPECT_EQ(drawnCount(fx, 130), 1u);
    EXPECT_EQ(drawnCount(fx, 131), 0u);

    // Perpetual for 40 frames: nothing from S + 40, even particles still alive.
    fx.particleEndFrame = -1;
    fx.particleIsPerpetual = true;
    fx.particlePerpetualDurationFrames = 40;
    EXPECT_GT(drawnCount(fx, 139), 0u);
    EXPECT_EQ(drawnCount(fx, 140), 0u);
    fx.particlePerpetualDurationFrames = 0;
    EXPECT_GT(drawnCount(fx, 5000), 0u);
}

TEST(ParticleEmitterCounts, BurstsMaxCountAndLifetimes)
{
    SceneFx fx = particlesEmitter();
    // Rate 0, burst 0: nothing.
    fx.particleEmitRate = 0.0;
    EXPECT_TRUE(evaluateEmitter(fx, 3).empty());
    // Rate 0, burst 5: five particles born at S - P.
    fx.particleStartFrame = 4;
    fx.particlePreWarmFrames = 2;
    fx.particleBurstCount = 5;
    fx.particleLifeMin = fx.particleLifeMax = 20.0;
    std::vector<ParticleBatch> out = evaluateEmitter(fx, 4);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].instances.size(), 5u);
    for (const ParticleInstance& p : out[0].instances)
        EXPECT_FLOAT_EQ(p.lifeFraction, 2.0f / 20.0f);
    EXPECT_EQ(drawnCount(fx, 4 - 2 + 20), 5u);
    EXPECT_EQ(drawnCount(fx, 4 - 2 + 21), 0u);

    // Max count 0 acts as 1: only the newest emitted particle.
    SceneFx newest = particlesEmitter();
    newest.particleEmitRate = 1.0;
    newest.particleMaxCount = 0;
    newest.particleLifeMin = newest.particleLifeMax = 100.0;
    out = evaluateEmitter(newest, 10);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].instances.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].instances[0].lifeFraction, 0.0f);
    // ... and none while it is not born yet: at rate 2 the newest index is due at 0.5.
    newest.particleMaxCount = -7;
    newest.particleEmitRate = 2.0;
    EXPECT_TRUE(evaluateEmitter(newest, 0).empty());

    // Life 0..0 lasts one frame: at frame 10 only the particles born at 9 and 10.
    SceneFx brief = particlesEmitter();
    brief.particleEmitRate = 1.0;
    brief.particleLifeMin = brief.particleLifeMax = 0.0;
    out = evaluateEmitter(brief, 10);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].instances.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].instances[0].lifeFraction, 1.0f);
    EXPECT_FLOAT_EQ(out[0].instances[1].lifeFraction, 0.0f);
}

TEST(ParticleEmitterCounts, SwappedLimitsGiveTheSameParticles)
{
    SceneFx ordered = particlesEmitter();
    ordered.particleLifeMin = 18.0;
    ordered.particleLifeMax = 42.0;
    ordered.particleSpeedMin = 1.0;
    ordered.particleSpeedMax = 4.0;
    SceneFx swapped = ordered;
    std::swap(swapped.particleLifeMin, swapped.particleLifeMax);
    std::swap(swapped.particleSpeedMin, swapped.particleSpeedMax);
    for (int frame : {0, 17, 60}) {
        const QByteArray a = batchBytes(evaluateEmitter(ordered, frame));
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a, batchBytes(evaluateEmitter(swapped, frame))) << frame;
    }
}

TEST(ParticleEmitterSprites, FixedFramesAreClampedToTheSheet)
{
    ParticleSpriteSet eight;
    eight.ref = QStringLiteral("project:eightframes");
    eight.sheet = QImage(64, 32, QImage::Format_ARGB32_Premultiplied);
    eight.columns = 4;
    eight.rows = 2;
    eight.frameCount = 8;
    ParticleSprites::registerSet(eight);

    SceneFx fx = particlesEmitter();
    fx.particleSpriteRef = eight.ref;
    fx.particleFrameMode = 3;
    struct Case
    {
        int frame;
        float drawn;
    };
    for (const Case& c : {Case{-4, 0.0f}, Case{99, 7.0f}, Case{5, 5.0f}}) {
        fx.particleFrame = c.frame;
        const std::vector<ParticleBatch> out = evaluateEmitter(fx, 12);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0].spriteRef, eight.ref);
        for (const ParticleInstance& p : out[0].instances)
            EXPECT_EQ(p.frame, c.drawn) << c.frame;
    }
    // Mode 1 walks through the frames over the life; a one-frame sprite always draws frame 0.
    fx.particleFrameMode = 1;
    for (const ParticleInstance& p : evaluateEmitter(fx, 12)[0].instances)
        EXPECT_EQ(p.frame, std::min(std::floor(p.lifeFraction * 8.0f), 7.0f));
    // Mode 2 steps at the flipbook rate over the project's frame rate, from a random first
    // frame; the age is divided by the frame rate before it meets the flipbook rate, so at 30 fps
    // and 30 sprite frames per second an age of 123 frames floors to 122 steps.
    SceneFx flip = fx;
    flip.particleFrameMode = 2;
    flip.particleFlipbookFps = 30.0;
    flip.particleEmitRate = 0.0;
    flip.particleBurstCount = 1;
    flip.particleLifeMin = flip.particleLifeMax = 1000.0;
    {
        const std::vector<ParticleBatch> out = evaluateEmitter(flip, 123, 30.0);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out[0].instances.size(), 1u);
        const double first = std::floor(ParticleSim::rand01(seedOf(flip, 0) + 16u) * 8.0);
        const double steps = std::floor(30.0 * (123.0 / 30.0));
        EXPECT_EQ(steps, 122.0);
        EXPECT_EQ(out[0].instances[0].frame, float(std::fmod(first + steps, 8.0)));
    }
    fx.particleSpriteRef = ParticleSprites::kStar;
    fx.particleFrameMode = 0;
    for (const ParticleInstance& p : evaluateEmitter(fx, 12)[0].instances)
        EXPECT_EQ(p.frame, 0.0f);
    ParticleSprites::clearProjectSets();

    // A missing user set falls back to the legacy shape.
    fx.particleSpriteRef = QStringLiteral("user:gone");
    fx.particleShape = 2;
    EXPECT_EQ(evaluateEmitter(fx, 12)[0].spriteRef, ParticleSprites::kDiamond);
}

TEST(ParticleEmitterSeeds, IdentityComesFromEmitterAndIndexNotThePlayhead)
{
    SceneFx fx = particlesEmitter();
    fx.particleEmitterId = 1;
    fx.particleGravityY = 0.0;
    fx.particleMaxCount = 1000;
    fx.particleLifeMin = fx.particleLifeMax = 50.0;
    fx.particleSizeVariance = 0.0;
    const std::vector<ParticleBatch> at20 = evaluateEmitter(fx, 20);
    const std::vector<ParticleBatch> at21 = evaluateEmitter(fx, 21);
    ASSERT_FALSE(at20.empty());
    // Without forces a particle moves by its own launch velocity a frame: index by index, the
    // particles of frame 20 go on at frame 21, each along its own direction.
    const auto& a = at20[0].instances;
    const auto& b = at21[0].instances;
    ASSERT_GT(b.size(), a.size());
    for (std::size_t i = 1; i < a.size(); ++i) {
        const double step = std::hypot(b[i].x - a[i].x, b[i].y - a[i].y);
        const double sx = fx.particleSpeedMin + ParticleSim::rand01(seedOf(fx, qint64(i)) + 4u) *
                                                    (fx.particleSpeedMax - fx.particleSpeedMin);
        EXPECT_NEAR(step, sx, 1e-3) << i;
    }

    // A new emitter id or start frame reseeds every particle.
    SceneFx other = fx;
    other.particleEmitterId = 2;
    const auto& c = evaluateEmitter(other, 20)[0].instances;
    SceneFx later = fx;
    later.particleStartFrame = 1;
    const auto& d = evaluateEmitter(later, 21)[0].instances;
    ASSERT_EQ(c.size(), a.size());
    ASSERT_EQ(d.size(), a.size());
    // (The newest particle is just born, at the emitter, whatever its seed.)
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        EXPECT_NE(c[i].x, a[i].x) << i;
        EXPECT_NE(d[i].x, a[i].x) << i;
    }
    // Two emitters with the same id and start give the same particles.
    EXPECT_EQ(batchBytes(evaluateEmitter(fx, 20)), batchBytes(at20));
}

TEST(ParticleEmitterSeeds, AFrameIsTheSameWhateverCameBefore)
{
    SceneFx fx = particlesEmitter();
    fx.particleTurbulence = 3.0;
    fx.particleSwayAmount = 6.0;
    fx.particleDepthVariance = 0.6;
    fx.particleColorVariance = 0.3;
    fx.particleGroundEnabled = true;
    fx.particleSplashCount = 5;
    fx.particleRotationVariance = 40.0;
    fx.particleSpinMin = -3.0;
    fx.particleSpinMax = 5.0;
    const QByteArray first = batchBytes(evaluateEmitter(fx, 50));
    ASSERT_FALSE(first.isEmpty());
    for (int frame : {10, 300, 7, 49, 51})
        evaluateEmitter(fx, frame);
    EXPECT_EQ(batchBytes(evaluateEmitter(fx, 50)), first);
}

TEST(ParticleEmitterTypes, LightEffectsAreHandedOnAndFiltersDrawNothing)
{
    ParticleBatch earlier;
    earlier.spriteRef = QStringLiteral("builtin:star");
    earlier.instances.resize(3);

    SceneFx light;
    light.type = SceneFxLightEffects;
    light.particleStartFrame = 0;
    std::vector<ParticleBatch> expected{earlier};
    LightFx::appendBatches(light, 15, kSceneW, kSceneH, expected);
    std::vector<ParticleBatch> out{earlier};
    ParticleSim::appendEmitterBatches(light, 15, kSceneW, kSceneH, 24.0, out);
    EXPECT_EQ(batchBytes(out), batchBytes(expected));

    for (int type :
         {int(SceneFxInvert), int(SceneFxGrain), int(SceneFxVhs), int(SceneFxColorAdjust), 42}) {
        SceneFx filter;
        filter.type = type;
        std::vector<ParticleBatch> kept{earlier};
        ParticleSim::appendEmitterBatches(filter, 15, kSceneW, kSceneH, 24.0, kept);
        ASSERT_EQ(kept.size(), 1u) << type;
        EXPECT_EQ(kept[0].instances.size(), 3u);
    }
    SceneFx off = particlesEmitter();
    off.enabled = false;
    EXPECT_TRUE(evaluateEmitter(off, 15).empty());
    // What the list held stays in front of a Particles emitter's batches.
    std::vector<ParticleBatch> appended{earlier};
    ParticleSim::appendEmitterBatches(particlesEmitter(), 15, kSceneW, kSceneH, 24.0, appended);
    ASSERT_EQ(appended.size(), 2u);
    EXPECT_EQ(appended[0].spriteRef, earlier.spriteRef);
}

TEST(ParticleEmitterLooks, ColourSizeOpacityAndBatchSettings)
{
    SceneFx fx = particlesEmitter();
    fx.particleEmitRate = 1.0;
    fx.particleLifeMin = fx.particleLifeMax = 10.0;
    fx.particleSizeVariance = 0.0;
    fx.particleSizeStart = 8.0;
    fx.particleSizeEnd = 2.0;
    fx.particleOpacityStart = 1.0;
    fx.particleOpacityEnd = 0.0;
    fx.particleColorGradient = GradientData::solid(QColor(255, 0, 0, 255));
    fx.particleColorEndGradient = GradientData::solid(QColor(0, 0, 255, 255));
    fx.particleTintMode = 9;
    fx.particleBlendMode = -2;
    fx.particleMergeThreshold = 0.001;
    fx.particleMergeSoftness = 3.0;
    fx.particleOutlineWidth = -1.0;
    fx.particleShadeAmount = 4.0;
    fx.particleOutlineGradient = GradientData::solid(QColor(1, 2, 3));

    const std::vector<ParticleBatch> out = evaluateEmitter(fx, 20);
    ASSERT_EQ(out.size(), 1u);
    const ParticleBatch& b = out[0];
    EXPECT_EQ(b.spriteRef, ParticleSprites::kCircle);
    EXPECT_EQ(b.tintMode, 2);
    EXPECT_EQ(b.blendMode, 0);
    EXPECT_FALSE(b.maxOverlap);
    EXPECT_FLOAT_EQ(b.mergeThreshold, 0.02f);
    EXPECT_FLOAT_EQ(b.mergeSoftness, 0.5f);
    EXPECT_EQ(b.outlineWidth, 0.0f);
    EXPECT_EQ(b.outlineColor, QColor(1, 2, 3));
    EXPECT_EQ(b.shadeAmount, 1.0f);
    EXPECT_EQ(b.shadeOffsetX, 3.0);

    // Index 15 is born at 15: age 5 of 10, halfway. Linear size, opacity and colour.
    ASSERT_EQ(b.instances.size(), 11u);
    const ParticleInstance& half = b.instances[5];
    EXPECT_FLOAT_EQ(half.lifeFraction, 0.5f);
    EXPECT_FLOAT_EQ(half.halfHeight, 2.5f); // (8 + 0.5 * (2 - 8)) / 2
    EXPECT_FLOAT_EQ(half.halfWidth, 2.5f);
    EXPECT_NEAR(half.red, 0.5f, 1e-4);
    EXPECT_NEAR(half.blue, 0.5f, 1e-4);
    EXPECT_NEAR(half.alpha, 0.5f, 1e-4);
    // The emitter sits at the top centre; with no spread area its particles start at (0, -540).
    const ParticleInstance& born = b.instances.back();
    EXPECT_FLOAT_EQ(born.x, 0.0f);
    EXPECT_FLOAT_EQ(born.y, -540.0f);

    // Equal start and end colours ignore the colour curve.
    fx.particleColorEndGradient = fx.particleColorGradient;
    fx.particleColorCurve.points = {QPointF(0, 1), QPointF(1, 1)};
    for (const ParticleInstance& p : evaluateEmitter(fx, 20)[0].instances) {
        EXPECT_EQ(p.red, 1.0f);
        EXPECT_EQ(p.blue, 0.0f);
    }
}

TEST(ParticleEmitterLooks, StreaksAreAlignedAndGroundedParticlesSplash)
{
    SceneFx fx = particlesEmitter();
    fx.particleSpriteRef = ParticleSprites::kLine;
    fx.particleSizeVariance = 0.0;
    fx.particleSizeStart = fx.particleSizeEnd = 10.0;
    fx.particleStreakLength = 3.0;
    fx.particleGravityY = 0.0;
    fx.particleSpreadDeg = 0.0;
    const std::vector<ParticleBatch> out = evaluateEmitter(fx, 5);
    ASSERT_EQ(out.size(), 1u);
    for (const ParticleInstance& p : out[0].instances) {
        EXPECT_FLOAT_EQ(p.halfHeight, 1.75f);           // 10 * 0.35 / 2
        EXPECT_FLOAT_EQ(p.halfWidth, 15.0f + 1.75f);    // length / 2 plus room for the caps
        EXPECT_FLOAT_EQ(p.rotation, float(M_PI / 2.0)); // straight down
    }

    // Rain onto a ground line: the particles that land stop being drawn and splash.
    SceneFx rain = particlesEmitter();
    rain.particleSpeedMin = rain.particleSpeedMax = 30.0;
    rain.particleSpreadDeg = 0.0;
    rain.particleLifeMin = rain.particleLifeMax = 60.0;
    rain.particleMaxCount = 5000;
    rain.particleGroundEnabled = true;
    rain.particleGroundY = 0.5;
    rain.particleSplashCount = 4;
    rain.particleBlendMode = 1;
    const std::vector<ParticleBatch> wet = evaluateEmitter(rain, 40);
    ASSERT_EQ(wet.size(), 2u);
    for (const ParticleInstance& p : wet[0].instances)
        EXPECT_LT(p.y, 270.0f);
    EXPECT_EQ(wet[1].spriteRef, ParticleSprites::kSoftCircle);
    EXPECT_EQ(wet[1].tintMode, 0);
    EXPECT_EQ(wet[1].blendMode, 1);
    EXPECT_FALSE(wet[1].instances.empty());
    // Without splashes they vanish at the line.
    rain.particleSplashCount = 0;
    const std::vector<ParticleBatch> dry = evaluateEmitter(rain, 40);
    ASSERT_EQ(dry.size(), 1u);
    EXPECT_EQ(dry[0].instances.size(), wet[0].instances.size());
}

TEST(ParticleEmitterInput, CountsAreSixtyFourBitAndNonFiniteSettingsAreRefused)
{
    // Start and pre-warm whose difference leaves 32 bits: the burst frame is 4e9 frames back.
    SceneFx far = particlesEmitter();
    far.particleStartFrame = -2000000000;
    far.particlePreWarmFrames = 2000000000;
    far.particleEmitRate = 1.0;
    far.particleMaxCount = 10;
    far.particleLifeMin = far.particleLifeMax = 100.0;
    far.particleEndFrame = INT_MIN; // below the start: no end
    const std::vector<ParticleBatch> out = evaluateEmitter(far, 0);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].instances.size(), 10u);
    EXPECT_FLOAT_EQ(out[0].instances.back().lifeFraction, 0.0f);
    EXPECT_FLOAT_EQ(out[0].instances.front().lifeFraction, 9.0f / 100.0f);

    // A rate beyond any count saturates: still only the newest max-count particles.
    SceneFx flood = particlesEmitter();
    flood.particleEmitRate = 1e300;
    flood.particleMaxCount = 5;
    flood.particleLifeMin = flood.particleLifeMax = 50.0;
    const std::size_t flooded = drawnCount(flood, 1000000);
    EXPECT_LE(flooded, 5u);
    // A huge max count reserves only what can be alive.
    SceneFx roomy = particlesEmitter();
    roomy.particleMaxCount = INT_MAX;
    roomy.particleEmitRate = 1.0;
    roomy.particleLifeMin = roomy.particleLifeMax = 10.0;
    EXPECT_EQ(drawnCount(roomy, 100), 11u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        double SceneFx::*member;
        double value;
    };
    const Case refused[] = {{"rate", &SceneFx::particleEmitRate, nan},
                            {"rate", &SceneFx::particleEmitRate, inf},
                            {"speed min", &SceneFx::particleSpeedMin, nan},
                            {"speed max", &SceneFx::particleSpeedMax, -inf},
                            {"life min", &SceneFx::particleLifeMin, inf},
                            {"life max", &SceneFx::particleLifeMax, nan}};
    for (const Case& c : refused) {
        SceneFx fx = particlesEmitter();
        fx.*c.member = c.value;
        EXPECT_TRUE(evaluateEmitter(fx, 30).empty()) << c.what;
    }
    // Other wild values draw without undefined conversions.
    SceneFx wild = particlesEmitter();
    wild.particleColorVariance = 1e300;
    wild.particleFlipbookFps = inf;
    wild.particleFrameMode = 2;
    wild.particleSpriteRef = ParticleSprites::kSnowflake;
    wild.particleDepthVariance = nan;
    const std::vector<ParticleBatch> drawn = evaluateEmitter(wild, 30);
    ASSERT_FALSE(drawn.empty());
    for (const ParticleInstance& p : drawn[0].instances) {
        EXPECT_TRUE(p.frame >= 0.0f && p.frame <= 3.0f);
        EXPECT_TRUE(std::isfinite(p.x));
    }
}
