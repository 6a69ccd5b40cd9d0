/*
 * Draws one Light Effects emitter as additive sprite instances: lightning strikes, a standing arc
 * or ring, expanding pulse rings or a breathing orb, with optional sparks. The frame counted from
 * the emitter's start gives both the phase and the hash seeds, so frames can be drawn in any
 * order. Shape builders return point lists that become glow and core instances, while spark
 * sources are only collected on the way and turned into instances at the end. Five local batches
 * gather the instances, and those that are not empty go to the caller's list in a fixed order.
 */
#include "particles/light_fx.h"

#include "model/scene_fx.h"
#include "particles/fx_color_slots.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

// A Light Effects emitter is drawn without state: every frame follows from the record, the frame
// and the scene size alone. Seed arithmetic is 32-bit with wrap-around; integer divisions
// truncate toward zero.

namespace {

using ParticleSim::hash32;
using ParticleSim::rand01;

constexpr double kLightPi = std::numbers::pi;

// Keep the random streams of the parts of an emitter apart.
constexpr quint32 kLightningFlicker = 0x96AF9A3Du;
constexpr quint32 kLightningEndOffset = 0x17156075u;
constexpr quint32 kLightningSparks = 0x56E27D59u;
constexpr quint32 kArcShape = 0x8FF34739u;
constexpr quint32 kArcSparks = 0xEFA6F28Fu;
constexpr quint32 kPulseSparks = 0x0F8D8101u;
constexpr quint32 kOrbFlicker = 0x2F740F73u;
constexpr quint32 kOrbSparks = 0xE162C017u;

// Sparks slow to 0.92 of their speed per frame (k = -ln 0.92) and fall under a gravity of 0.18
// per frame squared, so they settle at 0.18 / k downwards.
constexpr double kSparkDrag = 0.08338160893905101;
constexpr double kSparkTerminal = 2.158749420769436;

// Full widths in scene pixels; they are halved on drawing, because an instance takes half extents.
struct LightStrokeStyle
{
    double coreWidth = 0.0;
    double glowWidth = 0.0;
    QColor coreColor;
    QColor glowColor;
};

// Sparks born together at one point. `frame` is a scene frame, not an age, and spark j takes its
// random draws from seed + 13 * j onwards.
struct LightSparkSource
{
    double x = 0.0;
    double y = 0.0;
    double frame = 0.0;
    quint32 seed = 0;
    int count = 0;
    double angle = 0.0; // kLightRandomAngle: each spark takes its own direction
};

// Any angle below -100 is read as random. The real directions used here lie between 0 and 2 pi, so
// -200 cannot be mistaken for one.
constexpr double kLightRandomAngle = -200.0;

// appendBatches fills this by position, so the field order has to match the initialiser there.
struct LightBatches
{
    ParticleBatch flash;
    ParticleBatch boltGlow;
    ParticleBatch orbGlow;
    ParticleBatch boltCore;
    ParticleBatch sparks;
};

QPointF lightScenePoint(double x, double y, int sceneWidth, int sceneHeight)
{
    return QPointF(ParticleSim::resolveAxis(x, sceneWidth),
                   ParticleSim::resolveAxis(y, sceneHeight));
}

QPointF lightStartPointAt(const SceneFx& fx, double frame, int sceneWidth, int sceneHeight)
{
    // Motion keys, when there are any, replace the record's fixed point altogether. The frame may
    // lie in the past: spark sources ask where the emitter was when they were born.
    if (fx.emitterMotion.empty())
        return lightScenePoint(fx.lightStartX, fx.lightStartY, sceneWidth, sceneHeight);
    const EmitterMotionKey key = sampleEmitterKeys(fx.emitterMotion, frame);
    return lightScenePoint(key.startX, key.startY, sceneWidth, sceneHeight);
}

QPointF lightEndPointAt(const SceneFx& fx, double frame, int sceneWidth, int sceneHeight)
{
    if (fx.emitterMotion.empty())
        return lightScenePoint(fx.lightEndX, fx.lightEndY, sceneWidth, sceneHeight);
    const EmitterMotionKey key = sampleEmitterKeys(fx.emitterMotion, frame);
    return lightScenePoint(key.endX, key.endY, sceneWidth, sceneHeight);
}

double lightLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Midpoint displacement: each pass splits every segment and pushes its midpoint sideways, so
// detail 7 gives 128 segments and 129 points. The push scales with the segment's length, which
// makes later passes add ever finer kinks; with jaggedness 0.32, a draw of 0.75 moves the midpoint
// of a 100-pixel segment by 16 pixels. The two end points stay where they are.
std::vector<QPointF> buildLightBolt(QPointF from, QPointF to, int detail, quint32 seed,
                                    double jaggedness)
{
    std::vector<QPointF> points{from, to};
    const int passes = std::clamp(detail, 1, 9);
    for (int r = 0; r < passes; ++r) {
        const quint32 passSeed = seed + 7919u * quint32(r);
        std::vector<QPointF> next;
        next.reserve(2 * points.size());
        for (size_t j = 0; j + 1 < points.size(); ++j) {
            const QPointF a = points[j];
            const QPointF d = points[j + 1] - a;
            next.push_back(a);
            QPointF mid = a + d * 0.5;
            const double len = lightLength(d);
            // Coinciding points have no normal; the midpoint then stays put instead of dividing by
            // zero.
            if (len > 1e-9) {
                const QPointF normal(-d.y() / len, d.x() / len);
                mid +=
                    normal * ((rand01(passSeed + 31u * quint32(j)) - 0.5) * 2.0 * jaggedness * len);
            }
            next.push_back(mid);
        }
        // The loop writes only each segment's start and midpoint, so the last point has to be
        // added here.
        next.push_back(points.back());
        points = std::move(next);
    }
    return points;
}

// A rough circle of 8 to 128 points (detail 3 to 7). The first point is not repeated at the end,
// so the result has to be drawn as a closed polyline.
std::vector<QPointF> buildLightArcRing(QPointF centre, int detail, quint32 seed, double radius,
                                       double jaggedness)
{
    const int m = 1 << std::clamp(detail, 3, 7);
    std::vector<double> noise(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        noise[static_cast<size_t>(i)] =
            (rand01(seed + 17u * quint32(i)) - 0.5) * 2.0 * jaggedness + 1.0;
    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        // Each point's noise counts twice and its neighbours' once: 1.2 between 0.8 and 1.0
        // becomes 1.05. The indices wrap around, so the seam is as smooth as the rest of the ring.
        const double smooth =
            (2.0 * noise[static_cast<size_t>(i)] + noise[static_cast<size_t>((i + m - 1) % m)] +
             noise[static_cast<size_t>((i + 1) % m)]) /
            4.0;
        const double a = 2.0 * kLightPi * i / m;
        points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * (radius * smooth));
    }
    return points;
}

void emitLightInstance(ParticleBatch& batch, const ParticleRgba& color, double x, double y,
                       double halfWidth, double halfHeight, double rotation, double opacity,
                       double age, float frame)
{
    // Instances without size or visible opacity are dropped here, so callers may pass faded-out
    // values. Opacity above 1, as from an intensity over 1, is cut to 1 below.
    if (halfHeight <= 0.0 || halfWidth <= 0.0 || opacity <= 0.002)
        return;
    appendParticleInstance(batch, color, x, y, halfWidth, halfHeight, rotation,
                           std::clamp(opacity, 0.0, 1.0), age, frame);
}

// Draws each edge as a stretched glow and core instance (sprite frame 0), then a square one on
// every point (sprite frame 1) to cover the joints. Both bolt batches combine overlaps by maximum,
// so joints and edges do not add up to bright knots.
void emitLightPolyline(const std::vector<QPointF>& points, bool closed,
                       const LightStrokeStyle& style, ParticleBatch& glow, ParticleBatch& core,
                       double opacity)
{
    if (points.size() < 2)
        return;
    const ParticleRgba glowRgba = particleRgba(style.glowColor);
    const ParticleRgba coreRgba = particleRgba(style.coreColor);
    const size_t n = points.size();
    // A closed line has one edge more, from the last point back to the first; `i % n` below wraps
    // for it.
    const size_t edges = closed ? n : n - 1;
    for (size_t i = 1; i <= edges; ++i) {
        const QPointF a = points[i - 1];
        const QPointF d = points[i % n] - a;
        const double len = lightLength(d);
        // Such an edge has no usable direction. Its end points are still drawn by the loop below.
        if (len < 0.000001)
            continue;
        const QPointF c = a + d * 0.5;
        const double rotation = std::atan2(d.y(), d.x());
        emitLightInstance(glow, glowRgba, c.x(), c.y(), len * 0.5, style.glowWidth / 2.0, rotation,
                          0.55 * opacity, 0.0, 0.0f);
        emitLightInstance(core, coreRgba, c.x(), c.y(), len * 0.5, style.coreWidth / 2.0, rotation,
                          opacity, 0.0, 0.0f);
    }
    for (const QPointF& p : points) {
        emitLightInstance(glow, glowRgba, p.x(), p.y(), style.glowWidth / 2.0,
                          style.glowWidth / 2.0, 0.0, 0.55 * opacity, 0.0, 1.0f);
        emitLightInstance(core, coreRgba, p.x(), p.y(), style.coreWidth / 2.0,
                          style.coreWidth / 2.0, 0.0, opacity, 0.0, 1.0f);
    }
}

// Colours stay as they are, and the minimum widths set in appendBatches are not applied again: a
// core of 0.5 scaled by 0.6 becomes 0.3.
LightStrokeStyle scaledStyle(const LightStrokeStyle& style, double factor)
{
    LightStrokeStyle scaled = style;
    scaled.coreWidth *= factor;
    scaled.glowWidth *= factor;
    return scaled;
}

// Grows thinner, dimmer side bolts from points of a finished bolt. A bolt of fewer than four
// points, which is what detail 1 gives, gets none. Since the seed is the bolt's own, the branches
// change together with it.
void emitLightBranches(const SceneFx& fx, const std::vector<QPointF>& points,
                       const LightStrokeStyle& style, quint32 seed, int count, ParticleBatch& glow,
                       double opacity, ParticleBatch& core)
{
    const int n = static_cast<int>(points.size());
    if (count <= 0 || n < 4)
        return;
    const QPointF span = points.back() - points.front();
    const double boltLength = lightLength(span);
    const double phi = std::atan2(span.y(), span.x());
    const LightStrokeStyle branchStyle = scaledStyle(style, 0.6);
    const double branchOpacity = 0.6 * opacity;
    // Two passes fewer than the main bolt, but at least two: detail 7 gives branches of 5 passes,
    // or 32 segments.
    const int branchDetail = fx.lightDetail < 5 ? 2 : fx.lightDetail - 2;
    quint32 b = seed + 5000u;
    for (int i = 0; i < count; ++i, b += 101u) {
        // Branches leave between 15 and 75 percent of the way along; with 129 points, a draw of
        // 0.5 picks index 58.
        const int index = std::min(n - 1, static_cast<int>((rand01(b) * 0.6 + 0.15) * n));
        const QPointF base = points[static_cast<size_t>(index)];
        const double sign = rand01(b + 1) < 0.5 ? -1.0 : 1.0;
        // Measured from the bolt's overall direction rather than the local kink: 0.35 to 0.9
        // radians to either side.
        const double angle = phi + sign * (rand01(b + 2) * 0.55 + 0.35);
        const double length =
            std::max(fx.lightBranchLength, 0.02) * boltLength * (rand01(b + 3) * 0.6 + 0.4);
        const QPointF tip = base + QPointF(std::cos(angle), std::sin(angle)) * length;
        const std::vector<QPointF> branch =
            buildLightBolt(base, tip, branchDetail, b + 9u, fx.lightJaggedness);
        emitLightPolyline(branch, false, branchStyle, glow, core, branchOpacity);
    }
}

// Computes every spark directly from its age, so no positions are carried between frames. Sources
// too young or too old are skipped, so callers may hand over more than are visible.
void emitLightSparks(const SceneFx& fx, const std::vector<LightSparkSource>& sources, int frame,
                     const LightStrokeStyle& style, ParticleBatch& batch)
{
    const double L = std::max(fx.lightSparkLife, 1.0);
    const double z = std::max(fx.lightSparkSize, 0.5) / 2.0;
    const double speed = std::max(fx.lightSparkSpeed, 0.1);
    // Unlike the bolts, sparks limit the intensity to 1 before it is multiplied by their fade.
    const double opacityScale = std::clamp(fx.lightIntensity, 0.0, 1.0);
    const ParticleRgba core = particleRgba(style.coreColor);
    const ParticleRgba glow = particleRgba(style.glowColor);
    for (const LightSparkSource& source : sources) {
        const double age = frame - source.frame;
        if (age < 0.0 || age > L || source.count <= 0)
            continue;
        for (int j = 0; j < source.count; ++j) {
            const quint32 s = source.seed + 13u * quint32(j);
            // Each spark lives 55 to 100 percent of the longest life, so a burst thins out
            // gradually. Skipping those past their life also keeps 1 - u from going negative,
            // which std::pow below could not take with a fractional exponent.
            const double life = (rand01(s) * 0.45 + 0.55) * L;
            if (age > life)
                continue;
            // A directed source spreads its sparks 0.25 radians to either side of its angle.
            const double theta = source.angle < -100.0 ? 2.0 * kLightPi * rand01(s + 1)
                                                       : source.angle + (rand01(s + 1) - 0.5) * 0.5;
            const double v = (rand01(s + 2) * 0.6 + 0.4) * speed;
            const double vx = v * std::cos(theta);
            const double vy = v * std::sin(theta);
            // Exact solution of motion with drag: e is the share of speed left, q the distance
            // covered per unit of starting speed. At age 10, e is about 0.434 and q about 6.78, so
            // a sideways speed of 5 has carried the spark 33.9 pixels.
            const double e = std::exp(-kSparkDrag * age);
            const double q = (1.0 - e) / kSparkDrag;
            const double x = source.x + q * vx;
            const double y = source.y + q * (vy - kSparkTerminal) + kSparkTerminal * age;
            const double velX = vx * e;
            const double velY = (vy - kSparkTerminal) * e + kSparkTerminal;
            const double u = age / life;
            const auto toward = [u](float from, float to) {
                return static_cast<float>(from + (to - from) * u);
            };
            // Colour runs from core to glow over the life; alpha stays the core's, as the fade is
            // done by opacity.
            const ParticleRgba color{toward(core.red, glow.red), toward(core.green, glow.green),
                                     toward(core.blue, glow.blue), core.alpha};
            // The half length grows with the current speed, so sparks shorten as drag slows them.
            emitLightInstance(batch, color, x, y, std::hypot(velX, velY) * 1.2 + z, z,
                              std::atan2(velY, velX), opacityScale * std::pow(1.0 - u, 1.2), u,
                              0.0f);
        }
    }
}

} // namespace

void LightFx::appendBatches(const SceneFx& fx, int frame, int sceneWidth, int sceneHeight,
                            std::vector<ParticleBatch>& out)
{
    // In 64 bits: start and end frames come from files.
    const qint64 t = qint64(frame) - fx.particleStartFrame;
    if (t < 0)
        return;
    if (fx.particleEndFrame >= fx.particleStartFrame && frame > fx.particleEndFrame)
        return;
    const auto startAt = [&](double f) {
        return lightStartPointAt(fx, f, sceneWidth, sceneHeight);
    };
    const auto endAt = [&](double f) { return lightEndPointAt(fx, f, sceneWidth, sceneHeight); };
    const QPointF S = startAt(frame);
    const QPointF E = endAt(frame);

    LightStrokeStyle style;
    style.coreColor = resolveSceneFxGradient(fx, FxColorSlotLightCore).primaryColor();
    style.glowColor = resolveSceneFxGradient(fx, FxColorSlotLightGlow).primaryColor();
    const double I = std::max(fx.lightIntensity, 0.0);
    style.coreWidth = std::max(fx.lightCoreWidth, 0.5);
    style.glowWidth = std::max(fx.lightGlowWidth, 1.0);

    // At least 1, since it divides the frame count below; a shape is held for this many frames.
    const qint64 regen = std::max(fx.lightRegenFrames, 1);
    double R = std::min(sceneWidth, sceneHeight);
    if (R < 2.0)
        R = 1.0;
    const int sparkCount = fx.lightSparksEnabled ? std::clamp(fx.lightSparkCount, 0, 200) : 0;
    // In 64 bits as well: a life far beyond any frame only reaches back to the emitter's start.
    const qint64 sparkLifeFrames =
        static_cast<qint64>(std::ceil(std::min(std::max(fx.lightSparkLife, 1.0), 1e15)));
    const int mode = std::clamp(fx.lightMode, 0, 3);
    // Mixing in the emitter's id gives emitters with equal settings different random streams.
    const quint32 id7919 = quint32(fx.particleEmitterId) * 7919u;
    const int branches = std::clamp(fx.lightBranches, 0, 12);
    const double flickerAmount = std::clamp(fx.lightFlicker, 0.0, 1.0);
    const double jag = fx.lightJaggedness;
    const qint64 start = fx.particleStartFrame;

    LightBatches b{additiveParticleBatch(ParticleSprites::kSquare, false),
                   additiveParticleBatch(ParticleSprites::kGlowLine, true),
                   additiveParticleBatch(ParticleSprites::kGlow, false),
                   additiveParticleBatch(ParticleSprites::kGlowLine, true),
                   additiveParticleBatch(ParticleSprites::kLine, false)};
    std::vector<LightSparkSource> sources;
    const auto addSource = [&](QPointF at, qint64 sourceFrame, quint32 seed, int count,
                               double angle) {
        sources.push_back({at.x(), at.y(), double(sourceFrame), seed, count, angle});
    };
    const quint32 h3 = hash32(3);

    if (mode == 0) {
        // The bolt shows for the first `strike` frames of each cycle. With 8 strike frames and an
        // interval of 40, t = 100 is strike k = 2 at phase p = 4.
        const qint64 strike = std::max(fx.lightStrikeFrames, 1);
        const qint64 cycle = strike + std::max(fx.lightStrikeInterval, 0);
        const qint64 k = t / cycle;
        const qint64 p = t % cycle;
        if (p < strike) {
            const quint32 hX = hash32(quint32(k) * 131u + 17u);
            // The shape changes every `regen` frames of the strike, while the flicker below hashes
            // p itself and so changes every frame.
            const quint32 boltSeed = hash32(hX ^ hash32(quint32(p / regen) * 977u + 3u) ^ id7919);
            const double flicker =
                flickerAmount *
                rand01(hash32(hX ^ hash32(quint32(p) * 977u + 3u) ^ id7919 ^ kLightningFlicker));
            // The far end wanders sideways once per strike.
            const QPointF end(
                E.x() + (rand01(hash32(hX ^ h3 ^ id7919 ^ kLightningEndOffset)) - 0.5) * 0.08 * R,
                E.y());
            const std::vector<QPointF> bolt = buildLightBolt(S, end, fx.lightDetail, boltSeed, jag);
            // Over the strike the bolt fades towards 30 percent: at p = 4 of 8 the factor is 0.65.
            const double opacity = (1.0 - 0.7 * double(p) / double(strike)) * I * (1.0 - flicker);
            emitLightPolyline(bolt, false, style, b.boltGlow, b.boltCore, opacity);
            emitLightBranches(fx, bolt, style, boltSeed, branches, b.boltGlow, opacity, b.boltCore);
            const qint64 flashFrames = std::max(fx.lightFlashFrames, 1);
            if (fx.lightFlashEnabled && p < flashFrames) {
                const double strength = std::clamp(fx.lightFlashStrength, 0.0, 1.0);
                // Centred on the scene with half extents of twice its size, so it covers the scene
                // entirely. As it sits inside the strike test, a flash longer than the strike is
                // cut off with it.
                emitLightInstance(b.flash, particleRgba(style.glowColor), 0.0, 0.0,
                                  2.0 * sceneWidth, 2.0 * sceneHeight, 0.0,
                                  (1.0 - double(p) / double(flashFrames)) * I * strength, 0.0,
                                  0.0f);
            }
        }
        if (sparkCount > 0) {
            // Runs outside the strike test, so sparks outlive their bolt. It starts at the
            // earliest strike that can still have live sparks; rounding may include one too old,
            // which emitLightSparks drops.
            for (qint64 kk = std::max<qint64>((t - sparkLifeFrames) / cycle, 0); kk <= k; ++kk) {
                const qint64 f = start + kk * cycle;
                const quint32 seed =
                    hash32(hash32(quint32(kk) * 131u + 17u) ^ h3 ^ id7919 ^ kLightningSparks);
                addSource(endAt(double(f)), f, seed, sparkCount, kLightRandomAngle);
            }
        }
    } else if (mode == 1) {
        // One seed per `regen` frames drives both shape and flicker, so the arc's brightness
        // changes only when its shape does.
        const quint32 arcSeed =
            hash32(hash32(quint32(t / regen) * 131u + 17u) ^ h3 ^ id7919 ^ kArcShape);
        const double A = I * (1.0 - flickerAmount * rand01(arcSeed + 3u));
        if (fx.lightArcCircle) {
            // The radius is a fraction of half the smaller scene side: 0.22 with a side of 1080
            // gives 118.8 pixels.
            const double radius = std::max(fx.lightArcRadius * R * 0.5, 1.0);
            const std::vector<QPointF> ring1 =
                buildLightArcRing(S, fx.lightDetail, arcSeed, radius, 0.5 * jag);
            emitLightPolyline(ring1, true, style, b.boltGlow, b.boltCore, A);
            const std::vector<QPointF> ring2 =
                buildLightArcRing(S, fx.lightDetail, arcSeed + 999u, radius, 0.7 * jag);
            emitLightPolyline(ring2, true, scaledStyle(style, 0.6), b.boltGlow, b.boltCore,
                              0.5 * A);
        } else {
            const std::vector<QPointF> bolt1 = buildLightBolt(S, E, fx.lightDetail, arcSeed, jag);
            emitLightPolyline(bolt1, false, style, b.boltGlow, b.boltCore, A);
            const std::vector<QPointF> bolt2 =
                buildLightBolt(S, E, fx.lightDetail, arcSeed + 4242u, 1.3 * jag);
            emitLightPolyline(bolt2, false, scaledStyle(style, 0.55), b.boltGlow, b.boltCore,
                              0.45 * A);
            emitLightBranches(fx, bolt1, style, arcSeed, branches, b.boltGlow, A, b.boltCore);
        }
        if (sparkCount > 0) {
            // A source is born on every frame here, so each gets only a sixth of the count: 24
            // gives 4 per frame.
            const int c = std::max(sparkCount / 6, 1);
            for (qint64 g = std::max<qint64>(t - sparkLifeFrames, 0); g <= t; ++g) {
                const quint32 seed =
                    hash32(hash32(quint32(g) * 131u + 17u) ^ h3 ^ id7919 ^ kArcSparks);
                const qint64 f = start + g;
                QPointF at;
                if (fx.lightArcCircle) {
                    const double a = 2.0 * kLightPi * rand01(seed);
                    // Uses the emitter's place at frame f, so sparks already flying do not follow
                    // a moving emitter.
                    at = startAt(double(f)) +
                         QPointF(std::cos(a), std::sin(a)) * (fx.lightArcRadius * R * 0.5);
                } else {
                    at = rand01(seed) < 0.5 ? startAt(double(f)) : endAt(double(f));
                }
                addSource(at, f, seed, c, kLightRandomAngle);
            }
        }
    } else if (mode == 2) {
        const qint64 period = fx.lightPulsePeriod < 3 ? 2 : fx.lightPulsePeriod;
        const qint64 n = t / period;
        const double f = double(t % period) / double(period);
        const double reach = std::max(R * fx.lightPulseRadius * 0.5, 1.0);
        // The ring shoots out and slows down: halfway through the period it has reached 75 percent
        // of its reach.
        const double radius = (1.0 - (1.0 - f) * (1.0 - f)) * reach;
        const double fade = std::pow(1.0 - f, 1.3) * I;
        const double ringW = std::max(fx.lightRingWidth, 1.0);
        // One point per 4 pixels of radius, held to 24 to 128, so a radius of 182 gets 45. The
        // limit of 1e6 keeps the conversion to int in range.
        int m = static_cast<int>(std::min(radius / 4.0, 1e6));
        if (m < 25)
            m = 24;
        m = std::min(m, 128);
        std::vector<QPointF> ring;
        ring.reserve(static_cast<size_t>(m));
        const double ringRadius = std::max(radius, 0.5);
        for (int i = 0; i < m; ++i) {
            const double a = 2.0 * kLightPi * i / m;
            ring.push_back(S + QPointF(std::cos(a), std::sin(a)) * ringRadius);
        }
        LightStrokeStyle ringStyle = style;
        // The core may not be wider than the ring itself.
        ringStyle.coreWidth = std::max(std::min(ringW, style.coreWidth), 0.5);
        ringStyle.glowWidth = ringW;
        emitLightPolyline(ring, true, ringStyle, b.boltGlow, b.boltCore, fade);
        // A flash at the centre that fades to nothing over the first quarter of each pulse.
        if (f < 0.25) {
            const double B = I * (1.0 - 4.0 * f);
            emitLightInstance(b.orbGlow, particleRgba(style.glowColor), S.x(), S.y(), 2.5 * ringW,
                              2.5 * ringW, 0.0, 0.6 * B, 0.0, 0.0f);
            emitLightInstance(b.orbGlow, particleRgba(style.coreColor), S.x(), S.y(), ringW, ringW,
                              0.0, B, 0.0, 0.0f);
        }
        if (sparkCount > 0) {
            const int c = std::max(sparkCount / 8, 1);
            for (qint64 nn = std::max<qint64>((t - sparkLifeFrames) / period, 0); nn <= n; ++nn) {
                const quint32 P =
                    hash32(hash32(quint32(nn) * 131u + 17u) ^ id7919 ^ h3 ^ kPulseSparks);
                const qint64 sourceFrame = start + nn * period;
                const QPointF at = startAt(double(sourceFrame));
                // Eight fans, 45 degrees apart. Their seeds are 1000 apart, while at most 25
                // sparks per fan use offsets up to 314, so no two fans share draws.
                for (int j = 0; j < 8; ++j)
                    addSource(at, sourceFrame, P + 1000u * quint32(j), c, j * kLightPi / 4.0);
            }
        }
    } else {
        const qint64 period = fx.lightPulsePeriod < 3 ? 2 : fx.lightPulsePeriod;
        const double s = std::sin(2.0 * kLightPi * double(t) / double(period));
        const double flick =
            1.0 - 0.35 * flickerAmount *
                      rand01(hash32(hash32(quint32(t) * 131u + 17u) ^ h3 ^ id7919 ^ kOrbFlicker));
        // With radius 50 and pulse 0.5 the orb swings between 37.5 and 62.5 pixels before flicker,
        // which shrinks it by up to 35 percent and dims it below by the same factor.
        const double radius = (s * std::clamp(fx.lightOrbPulse, 0.0, 1.0) * 0.5 + 1.0) *
                              std::max(fx.lightOrbRadius, 1.0) * flick;
        emitLightInstance(b.orbGlow, particleRgba(style.glowColor), S.x(), S.y(), 2.4 * radius,
                          2.4 * radius, 0.0, 0.55 * I * flick, 0.0, 0.0f);
        emitLightInstance(b.orbGlow, particleRgba(style.coreColor), S.x(), S.y(), 0.75 * radius,
                          0.75 * radius, 0.0, I * flick, 0.0, 0.0f);
        if (sparkCount > 0) {
            const int c = std::max(sparkCount / 10, 1);
            for (qint64 g = std::max<qint64>(t - sparkLifeFrames, 0); g <= t; ++g) {
                const quint32 seed =
                    hash32(hash32(quint32(g) * 131u + 17u) ^ h3 ^ id7919 ^ kOrbSparks);
                const double a = 2.0 * kLightPi * rand01(seed);
                const qint64 f = start + g;
                addSource(startAt(double(f)) + QPointF(std::cos(a), std::sin(a)) * (0.6 * radius),
                          f, seed, c, a);
            }
        }
    }

    emitLightSparks(fx, sources, frame, style, b.sparks);
    // The order of this list is the order in which the batches reach the caller. The batches are
    // moved from, so nothing may read them afterwards.
    for (ParticleBatch* batch : {&b.flash, &b.boltGlow, &b.orbGlow, &b.boltCore, &b.sparks})
        if (!batch->instances.empty())
            out.push_back(std::move(*batch));
}
