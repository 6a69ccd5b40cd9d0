#include "particles/particle_sim.h"

#include "model/particle_curve.h"
#include "model/scene_fx.h"
#include "particles/fx_color_slots.h"
#include "particles/light_fx.h"
#include "particles/particle_path.h"
#include "particles/particle_sprites.h"

#include <algorithm>
#include <cmath>
#include <limits>

quint32 ParticleSim::hash32(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

double ParticleSim::rand01(quint32 x)
{
    return double(hash32(x) & 0xFFFFFFu) * (1.0 / 16777216.0);
}

double ParticleSim::clamp01(double v)
{
    if (v < 0.0)
        return 0.0;
    if (v > 1.0)
        return 1.0;
    return v;
}

double ParticleSim::resolveAxis(double value, double extent)
{
    return (value * extent) * 0.5;
}

double ParticleSim::resolveExtent(double value, double extent)
{
    return std::abs(value) * extent;
}

double sampleParticleCurve(const ParticleCurve& curve, double t)
{
    const QList<QPointF>& p = curve.points;
    if (p.size() < 2)
        return t;
    if (t <= p.front().x())
        return p.front().y();
    if (t >= p.back().x())
        return p.back().y();
    for (qsizetype j = 1; j < p.size(); ++j) {
        if (t <= p[j].x()) {
            const double d = p[j].x() - p[j - 1].x();
            if (d <= 1e-9)
                return p[j].y();
            const double s = (t - p[j - 1].x()) / d;
            return p[j - 1].y() + s * s * (3.0 - 2.0 * s) * (p[j].y() - p[j - 1].y());
        }
    }
    return p.back().y(); // not reached for a sorted list; a NaN t lands here
}

namespace {

using ParticleSim::clamp01;
using ParticleSim::rand01;

// Emission counts are kept far below the 64-bit limit, so burst plus rate never overflows.
constexpr double kMostEmitted = 4611686018427387904.0; // 2^62
// Later than any age: a landing is never of use.
constexpr double kNever = std::numeric_limits<double>::infinity();
// The instance vector is reserved once; beyond this it grows as it needs to.
constexpr qint64 kMostReserved = 1 << 18;

struct KeyPair
{
    double first;
    double second;
};

// The pair an emitter key list gives at a (possibly fractional) frame; the static pair for an
// empty list.
template <typename Key, typename Read>
KeyPair emitterKeysAt(const std::vector<Key>& keys, double t, KeyPair fallback, Read read)
{
    return keys.empty() ? fallback : read(sampleEmitterKeys(keys, t));
}

// The first colour of a particle colour slot's paint, its palette link resolved.
QColor emitterSlotColor(const SceneFx& fx, int slot)
{
    return resolveSceneFxGradient(fx, slot).primaryColor();
}

// c0 moved towards c1 by t, channel by channel.
QColor mixColor(const QColor& c0, const QColor& c1, double t)
{
    auto mix = [t](float a, float b) { return float(double(a) + double(b - a) * t); };
    QColor c = c0;
    c.setRgbF(mix(c0.redF(), c1.redF()), mix(c0.greenF(), c1.greenF()), mix(c0.blueF(), c1.blueF()),
              mix(c0.alphaF(), c1.alphaF()));
    return c;
}

// The hue turned by up to cv * 180 degrees either way.
QColor shiftHue(const QColor& c, double cv, quint32 seed)
{
    int h, s, v, a;
    c.getHsv(&h, &s, &v, &a);
    // Reduced before the int conversion, so a huge variance from a file cannot overflow it.
    double shift = std::round((2.0 * rand01(seed + 7u) - 1.0) * cv * 180.0);
    shift = std::isfinite(shift) ? std::fmod(shift, 360.0) : 0.0;
    int hue = (h + int(shift)) % 360;
    if (hue < 0)
        hue += 360;
    QColor out;
    out.setHsv(hue, s, v, a);
    return out;
}

bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

void ParticleSim::appendEmitterBatches(const SceneFx& fx, int frame, int sceneWidth,
                                       int sceneHeight, double framesPerSecond,
                                       std::vector<ParticleBatch>& out)
{
    if (!fx.enabled)
        return;
    if (fx.type == SceneFxLightEffects) {
        LightFx::appendBatches(fx, frame, sceneWidth, sceneHeight, out);
        return;
    }
    if (fx.type != SceneFxParticles)
        return;

    // Frame arithmetic in 64 bits: start, duration and pre-warm come from files unchecked.
    const qint64 S = fx.particleStartFrame;
    if (frame < S)
        return;
    const qint64 D = fx.particlePerpetualDurationFrames;
    if (fx.particleIsPerpetual && D >= 1 && frame >= S + D)
        return; // a hard limit: even particles still alive vanish
    // A non-finite rate, speed or lifetime would reach integer conversions below: such an emitter
    // draws nothing rather than undefined particles.
    if (!allFinite({fx.particleEmitRate, fx.particleSpeedMin, fx.particleSpeedMax,
                    fx.particleLifeMin, fx.particleLifeMax}))
        return;

    const qint64 P = std::max(fx.particlePreWarmFrames, 0);
    const qint64 V = S - P; // birth frame of the burst
    const double rate = std::max(fx.particleEmitRate, 0.0);
    const qint64 B = std::max(fx.particleBurstCount, 0);
    const qint64 M = std::max(fx.particleMaxCount, 1);
    const double lifeLo = std::max(1.0, std::min(fx.particleLifeMin, fx.particleLifeMax));
    const double lifeHi = std::max(lifeLo, std::max(fx.particleLifeMin, fx.particleLifeMax));
    double d = clamp01(fx.particleDepthVariance);
    if (!(d > 0.0))
        d = 0.0;

    const ParticleGround ground = ParticleGround::of(fx, sceneHeight);
    const double tail = ground.tail();

    // Emission count, computed in double and saturated before it becomes an integer.
    const qint64 last =
        fx.particleEndFrame >= S ? std::min<qint64>(fx.particleEndFrame, frame) : qint64(frame);
    const double due = std::floor((double(last) - double(V) + 1.0) * rate);
    const qint64 n = due > 0.0 ? qint64(std::min(due, kMostEmitted)) : 0;
    const qint64 total = B + n;
    if (total <= 0)
        return;

    // The newest M indices survive. Indices born longer ago than the longest life (and its splash
    // tail) are dead whatever their draws, so they are not visited: the cost follows the living
    // particles, not the frame number.
    qint64 begin = std::max<qint64>(total - M, 0);
    if (rate > 0.0) {
        const double deadSpan = (double(frame) - double(V) - lifeHi - tail) * rate - 2.0;
        if (deadSpan > 0.0)
            begin = std::max(begin, B + qint64(std::min(deadSpan, kMostEmitted)));
    } else if (double(frame) - double(V) > lifeHi + tail) {
        return; // only the burst, and it has died
    }
    if (begin >= total)
        return;

    const QString ref = ParticleSprites::effectiveRef(fx);
    const int N = ParticleSprites::findOrDefault(ref).frameCount;
    const double F = std::max(N, 1);
    const bool lineLike = ref == ParticleSprites::kLine || ref == ParticleSprites::kRainStreak;
    const bool isLine = ref == ParticleSprites::kLine;
    const bool aligned = fx.particleAlignToVelocity || lineLike;
    const int frameMode = std::clamp(fx.particleFrameMode, 0, 3);

    const QColor c0 = emitterSlotColor(fx, FxColorSlotParticleStart);
    const QColor c1 = emitterSlotColor(fx, FxColorSlotParticleEnd);
    const bool colorChanges = c0 != c1;

    ParticleBatch main;
    main.spriteRef = ref;
    main.tintMode = std::clamp(fx.particleTintMode, 0, 2);
    main.blendMode = std::clamp(fx.particleBlendMode, 0, 2);
    main.mergeEnabled = fx.particleMergeEnabled;
    main.mergeThreshold =
        float(fx.particleMergeThreshold < 0.02 ? 0.02 : std::min(fx.particleMergeThreshold, 0.98));
    main.mergeSoftness =
        float(fx.particleMergeSoftness < 0.0 ? 0.0 : std::min(fx.particleMergeSoftness, 0.5));
    main.outlineWidth = float(std::max(fx.particleOutlineWidth, 0.0));
    main.outlineColor = emitterSlotColor(fx, FxColorSlotParticleOutline);
    main.shadeAmount = float(clamp01(fx.particleShadeAmount));
    main.shadeOffsetX = fx.particleShadeOffsetX;
    main.shadeOffsetY = fx.particleShadeOffsetY;
    main.instances.reserve(std::size_t(std::min({M, total - begin, kMostReserved})));

    ParticleBatch splash;
    splash.spriteRef = ParticleSprites::kSoftCircle;
    splash.blendMode = main.blendMode;

    const double W = sceneWidth;
    const double H = sceneHeight;
    const double streak = std::max(fx.particleStreakLength, 0.1);
    const double stretchByVelocity = std::max(fx.particleStretchByVelocity, 0.0);
    const double base = fx.particleRotationDeg * kDeg;
    const double flipbookFps = std::max(fx.particleFlipbookFps, 0.0);
    const double fps = std::max(framesPerSecond, 1.0);
    const quint32 seedBase = quint32(fx.particleEmitterId) * 1000003u + quint32(S) * 97u;

    for (qint64 i = begin; i < total; ++i) {
        double birth = double(V);
        if (i >= B) {
            if (rate <= 0.0)
                continue;
            birth = double(V) + double(i - B) / rate;
        }
        const double age = double(frame) - birth;
        if (age < 0.0)
            continue; // due later in this frame
        const quint32 seed = hash32(seedBase + quint32(quint64(i)) * 9176u);
        const double life = lifeLo + rand01(seed + 1u) * (lifeHi - lifeLo);
        if (age > life + tail)
            continue;

        // The emitter as it was at the particle's birth.
        const double keyT = std::max(double(S), birth);
        const KeyPair area =
            emitterKeysAt(fx.emitterArea, keyT, {fx.particleAreaWidth, fx.particleAreaHeight},
                          [](const EmitterAreaKey& k) {
                              return KeyPair{k.width, k.height};
                          });
        const KeyPair pos =
            emitterKeysAt(fx.emitterMotion, keyT, {fx.particlePosX, fx.particlePosY},
                          [](const EmitterMotionKey& k) {
                              return KeyPair{k.startX, k.startY};
                          });
        const KeyPair sizes =
            emitterKeysAt(fx.emitterSize, keyT, {fx.particleSizeStart, fx.particleSizeEnd},
                          [](const EmitterSizeKey& k) {
                              return KeyPair{k.sizeStart, k.sizeEnd};
                          });
        const double x0 =
            resolveAxis(pos.first, W) + (rand01(seed + 2u) - 0.5) * resolveExtent(area.first, W);
        const double y0 =
            resolveAxis(pos.second, H) + (rand01(seed + 3u) - 0.5) * resolveExtent(area.second, H);

        // Far particles are smaller, slower and fainter.
        const double dr = d > 0.0 ? rand01(seed + 11u) : 0.0;
        const double depthScale = 1.0 + (-0.7 * d) * dr;
        const double depthFade = 1.0 + (-0.55 * d) * dr;

        const ParticlePath path = ParticlePath::build(fx, seed, x0, y0, depthScale);
        // Droplets show for 10 frames after a landing: an earlier landing leaves nothing to draw,
        // and without splashes any landing does.
        const double useful = ground.splashCount >= 1 ? age - 10.0 : kNever;
        const double landing = ground.landingTime(path, life, age, useful);
        const bool landed = landing >= 0.0;
        if (landed && !(landing >= useful))
            continue;
        const double tEff = landed ? landing : age;

        QColor color = c0;
        if (colorChanges)
            color = mixColor(
                c0, c1, clamp01(sampleParticleCurve(fx.particleColorCurve, clamp01(tEff / life))));
        if (fx.particleColorVariance > 0.0)
            color = shiftHue(color, fx.particleColorVariance, seed);

        if (landed) {
            appendSplashDroplets(fx, ground, path, landing, age, depthScale, depthFade, color,
                                 splash);
            continue;
        }
        if (age > life)
            continue;

        const double u = clamp01(age / life);
        const QPointF p = path.positionAt(age);
        const QPointF v = path.velocityAt(age);
        const double speed = std::hypot(v.x(), v.y());

        const double sizeFactor = 1.0 + (2.0 * rand01(seed + 6u) - 1.0) * fx.particleSizeVariance;
        const double size =
            std::max(sizeFactor * (sizes.first + sampleParticleCurve(fx.particleSizeCurve, u) *
                                                     (sizes.second - sizes.first)),
                     0.05);
        const double s = depthScale * size;
        const double o =
            clamp01(fx.particleOpacityStart + (fx.particleOpacityEnd - fx.particleOpacityStart) *
                                                  sampleParticleCurve(fx.particleOpacityCurve, u));
        const double st =
            fx.particleStretchStart + sampleParticleCurve(fx.particleStretchCurve, u) *
                                          (fx.particleStretchEnd - fx.particleStretchStart);

        double halfWidth, halfHeight;
        if (lineLike) {
            const double length = std::max(streak * s, 1.0);
            halfHeight = std::max(s * 0.35 * 0.5, 0.5);
            halfWidth = length * 0.5 * st + (isLine ? halfHeight : 0.0); // room for round caps
        } else {
            halfHeight = std::max(s * 0.5, 0.05);
            halfWidth = st * halfHeight;
        }
        halfWidth += speed * stretchByVelocity * 0.5;

        double rotation;
        if (aligned) {
            rotation = speed > 1e-6 ? base + std::atan2(v.y(), v.x()) : base;
        } else {
            rotation =
                ((2.0 * rand01(seed + 12u) - 1.0) * fx.particleRotationVariance * kDeg + base) +
                (fx.particleSpinMin +
                 rand01(seed + 13u) * (fx.particleSpinMax - fx.particleSpinMin)) *
                    age * kDeg;
        }

        double spriteFrame = 0.0;
        if (N >= 2) {
            switch (frameMode) {
            case 0:
                spriteFrame = std::min(std::floor(rand01(seed + 15u) * F), F - 1.0);
                break;
            case 1:
                spriteFrame = std::min(std::floor(u * F), F - 1.0);
                break;
            case 2:
                spriteFrame = std::fmod(
                    std::floor(rand01(seed + 16u) * F) + std::floor(flipbookFps * (age / fps)), F);
                if (!std::isfinite(spriteFrame))
                    spriteFrame = 0.0; // an endless flipbook rate from a file
                break;
            default:
                spriteFrame = std::clamp(fx.particleFrame, 0, N - 1);
                break;
            }
        }

        ParticleInstance inst;
        inst.x = float(p.x());
        inst.y = float(p.y());
        inst.halfWidth = float(halfWidth);
        inst.halfHeight = float(halfHeight);
        inst.rotation = float(rotation);
        inst.frame = float(spriteFrame);
        inst.lifeFraction = float(u);
        inst.red = float(color.redF());
        inst.green = float(color.greenF());
        inst.blue = float(color.blueF());
        inst.alpha = float(clamp01(depthFade * o) * color.alphaF());
        main.instances.push_back(inst);
    }

    if (!main.instances.empty())
        out.push_back(std::move(main));
    if (!splash.instances.empty())
        out.push_back(std::move(splash));
}
