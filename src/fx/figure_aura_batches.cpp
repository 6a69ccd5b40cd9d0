/*
 * Turns a figure's energy effects into additive particle batches laid along the centre lines of
 * its segments. appendFigureAuraBatches picks the effects to draw, builds the centre lines once
 * for all of them, and passes each effect's clamped settings to the charge, lightning or shoot
 * function. Those derive a seed per line, sample points, roughen them into bolts where needed and
 * send every sprite through emitAuraInstance. Nothing is kept between calls; hashed seeds stand in
 * for stored particles, so changing a seed offset or the order of a formula changes the look of
 * existing drawings.
 */
#include "fx/figure_aura_batches.h"

#include "drawing/aura_centerline.h"
#include "fx/aura_charge_sprite.h"
#include "model/fx_types.h"
#include "model/figure.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Every particle here is a pure function of the frame, the figure's geometry, the figure and
// segment ids and the effect's settings, so a frame draws the same however it is reached
// (playback, scrubbing, export). Seed arithmetic is 32-bit with wrap-around, ids taken as their
// bit patterns.

namespace {

using ParticleSim::hash32;
using ParticleSim::rand01;

constexpr double kPi = std::numbers::pi;

// Each edge and each point of a bolt adds one instance to a batch. Seven edges split three times
// make 56 edges and 57 points, and a branch of one edge makes 8 and 9. Two bolts and eight
// branches come to 226 + 136 = 362.
constexpr std::size_t kAuraBoltInstancesPerLine = 2 * (56 + 57) + 8 * (8 + 9);

// The values are compared directly with the effect's auraMode, and the range check uses the first
// and last of them, so they must stay consecutive.
enum AuraStyle { AuraCharge = 0, AuraLightning = 1, AuraShoot = 2, AuraChargeLightning = 3 };

// Moves the batch into the list, so the caller must not use it afterwards.
void appendIfAny(std::vector<ParticleBatch>& out, ParticleBatch& batch)
{
    if (!batch.instances.empty())
        out.push_back(std::move(batch));
}

double auraLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Blends alpha as well, so mixing with an opaque white also makes a translucent colour more
// opaque.
QColor lerpColorRgba(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QColor jitterHue(const QColor& color, quint32 seed, double variance)
{
    if (!(variance > 0.0))
        return color;
    int h = 0, s = 0, v = 0, a = 0;
    color.getHsv(&h, &s, &v, &a);
    if (h < 0) // grey: there is no hue to turn
        return color;
    // Turns the hue by up to variance times 180 degrees either way: 0.1 gives at most 18, and 1
    // covers the whole circle.
    const long shift = std::lround((2.0 * rand01(seed) - 1.0) * std::min(variance, 1.0) * 180.0);
    long hue = (h + shift) % 360;
    // The remainder keeps the sign of a negative number: hue 10 turned by -30 gives -20, which
    // becomes 340.
    if (hue < 0)
        hue += 360;
    QColor out;
    out.setHsv(static_cast<int>(hue), s, v, a);
    return out;
}

void emitAuraInstance(ParticleBatch& batch, const ParticleRgba& color, double x, double y,
                      double halfWidth, double halfHeight, double rotation, double opacity,
                      double age, float frame)
{
    // Sprites too small or too faint to matter are dropped here, so callers need not check.
    // Intensity can push the opacity above 1, hence the limit below.
    if (halfHeight <= 0.15 || halfWidth <= 0.15 || opacity <= 0.004)
        return;
    appendParticleInstance(batch, color, x, y, halfWidth, halfHeight, rotation,
                           std::min(opacity, 1.0), age, frame);
}

std::vector<QPointF> resampleAuraCenterlinePath(const AuraCenterlinePath& line, double spacing)
{
    const double len = line.length;
    // An open line needs one point more than it has gaps: length 100 at spacing 18 gives 6 gaps,
    // so 7 points open and 6 closed. The count ends up at most 8, and at least 2 for an open line
    // or 6 for a closed one, whatever the spacing asks for.
    int count = static_cast<int>(std::ceil(len / std::max(spacing, 8.0))) + (line.closed ? 0 : 1);
    count = std::min(count, 8);
    count = std::max(count, line.closed ? 6 : 2);
    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // An open line divides by count - 1 so that its last point lies on the end. A closed one
        // divides by count, as its end is the start again and would be doubled.
        const double fraction =
            line.closed ? static_cast<double>(i) / count : static_cast<double>(i) / (count - 1);
        QPointF point, tangent;
        sampleAuraCenterlinePath(line, fraction * len, point, tangent);
        points.push_back(point);
    }
    return points;
}

// Makes a jagged bolt by repeatedly inserting a shifted midpoint into each edge; the points
// already there stay where they are. An open line of n points grows to 2n - 1 per pass, so 2
// points become 3, 5 and 9, and a closed one doubles. The same seed gives the same bolt.
std::vector<QPointF> subdivideLightningPolyline(std::vector<QPointF> points, bool closed,
                                                int passes, quint32 seed, double amplitude)
{
    amplitude = std::max(amplitude, 0.0);
    passes = std::max(passes, 1);
    for (int r = 0; r < passes && points.size() >= 2; ++r) {
        const size_t n = points.size();
        const size_t edges = closed ? n : n - 1;
        std::vector<QPointF> next;
        next.reserve(2 * n);
        for (size_t j = 1; j <= edges; ++j) {
            const QPointF a = points[j - 1];
            const QPointF b = points[j % n];
            // Each pass and each edge has its own offset, so midpoints move independently of one
            // another.
            const quint32 sj = seed + 7919u * quint32(r) + 31u * quint32(j - 1);
            next.push_back(a);
            QPointF mid = (a + b) * 0.5;
            const QPointF d = b - a;
            const double len = auraLength(d);
            // An edge without length has no normal. Its midpoint is added unshifted, which keeps
            // the point count independent of the geometry.
            if (len > 0.000001) {
                const QPointF normal(-d.y() / len, d.x() / len);
                // The shift is a share of the edge's length, up to amplitude either way: 0.5 on an
                // edge of 40 moves the midpoint by at most 20. Later passes work on shorter edges
                // and so add finer detail.
                mid += normal * ((rand01(sj) - 0.5) * 2.0 * amplitude * len);
            }
            next.push_back(mid);
        }
        if (!closed)
            next.push_back(points.back());
        points = std::move(next);
    }
    return points;
}

// Colours come converted: a line's bolts and branches share them.
void emitLightningPolyline(const std::vector<QPointF>& points, bool closed,
                           const ParticleRgba& coreRgba, const ParticleRgba& glowRgba,
                           ParticleBatch& glow, ParticleBatch& core, double coreWidth,
                           double glowWidth, double opacity)
{
    if (opacity <= 0.004 || points.size() < 2)
        return;
    // The widths are full ones and the sprites take halves. The lower limits also keep thin bolts
    // above the size at which emitAuraInstance drops a sprite.
    const double gw = std::max(0.5 * glowWidth, 0.6);
    const double cw = std::max(0.5 * coreWidth, 0.35);
    const size_t n = points.size();
    const size_t edges = closed ? n : n - 1;
    for (size_t i = 1; i <= edges; ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i % n];
        const QPointF d = b - a;
        const double len = auraLength(d);
        // Very short edges are skipped, and the sprites placed on the points cover the spot.
        if (len < 0.4)
            continue;
        const QPointF c = (a + b) * 0.5;
        const double rotation = std::atan2(d.y(), d.x());
        emitAuraInstance(glow, glowRgba, c.x(), c.y(), len * 0.5, gw, rotation, 0.55 * opacity, 0.0,
                         0.0f);
        emitAuraInstance(core, coreRgba, c.x(), c.y(), len * 0.5, cw, rotation, opacity, 0.0, 0.0f);
    }
    // Unrotated square sprites, on frame 1 instead of 0, sit on every point to cover the joints
    // where edge pieces meet at an angle.
    for (const QPointF& p : points) {
        emitAuraInstance(glow, glowRgba, p.x(), p.y(), gw, gw, 0.0, 0.55 * opacity, 0.0, 1.0f);
        emitAuraInstance(core, coreRgba, p.x(), p.y(), cw, cw, 0.0, opacity, 0.0, 1.0f);
    }
}

void emitLightningBranches(const std::vector<QPointF>& points, bool closed, int count,
                           const ParticleRgba& coreColor, const ParticleRgba& glowColor,
                           quint32 seed, double reach, double lengthFactor, double coreWidth,
                           double glowWidth, double opacity, ParticleBatch& glow,
                           ParticleBatch& core)
{
    const int n = static_cast<int>(points.size());
    // Bolts that are too short or have too few points get no branches.
    if (reach < 8.0 || count <= 0 || n < 4)
        return;
    quint32 b = seed + 5000u;
    for (int i = 0; i < count; ++i, b += 101u) {
        // Roots lie between 18% and 82% of the way along, away from the ends. On an open bolt of
        // nine points that means index 1 to 6, so both neighbours exist without wrapping.
        const double l = rand01(b) * 0.64 + 0.18;
        const int index =
            closed ? static_cast<int>(l * n) % n : std::min(static_cast<int>(l * (n - 1)), n - 2);
        const QPointF m = points[static_cast<size_t>(index)];
        const QPointF prev = points[static_cast<size_t>((index + n - 1) % n)];
        const QPointF next = points[static_cast<size_t>((index + 1) % n)];
        const QPointF d = next - prev;
        const double dl = auraLength(d);
        // Fallback axes for the case where both neighbours coincide and give no direction.
        QPointF T(1.0, 0.0), N(0.0, 1.0);
        if (dl > 0.000001) {
            T = d / dl;
            N = QPointF(-T.y(), T.x());
        }
        const double sign = rand01(b + 1) < 0.5 ? -1.0 : 1.0;
        // The branch leaves sideways, leaning along the bolt by at most 0.325 to 1, about 18
        // degrees.
        const double w = (rand01(b + 2) - 0.5) * 0.65;
        QPointF direction = N * sign + T * w;
        const double directionLength = auraLength(direction);
        if (directionLength < 0.000001)
            continue;
        direction /= directionLength;
        // With reach 200, factor 0.3 and a random value of 0.5 the branch is 40.5 long. The limits
        // keep it between 10 and 90 on very short or long lines.
        const double branchLength =
            std::clamp(reach * lengthFactor * (rand01(b + 3) * 0.65 + 0.35), 10.0, 90.0);
        const std::vector<QPointF> branch =
            subdivideLightningPolyline({m, m + direction * branchLength}, false, 3, b + 9, 0.42);
        // Branches are thinner and fainter than the bolt they leave.
        emitLightningPolyline(branch, false, coreColor, glowColor, glow, core, 0.55 * coreWidth,
                              0.55 * glowWidth, 0.7 * opacity);
    }
}

// The clamped settings of one effect.
struct AuraParams
{
    double intensity;
    double energy;
    // Both spreads come from the same setting with different limits: charge accepts 0, which keeps
    // particles on the line, while lightning keeps at least 0.15 so that bolts stay jagged.
    double chargeSpread;
    double lightningSpread;
    double speed;
    int branches;
};

AuraParams auraParams(const FigureFx& fx)
{
    AuraParams p;
    p.intensity = fx.auraIntensity < 0.05 ? 0.05 : std::min(fx.auraIntensity, 3.0);
    p.energy = fx.auraEnergy < 0.2 ? 0.2 : std::min(fx.auraEnergy, 3.0);
    p.chargeSpread = fx.auraSpread < 0.0 ? 0.0 : std::min(fx.auraSpread, 4.0);
    p.lightningSpread = fx.auraSpread < 0.15 ? 0.15 : std::min(fx.auraSpread, 3.0);
    // A length setting of 90 means speed 1, and 180 means speed 2.
    p.speed = fx.auraLength < 0.0 ? 0.0 : std::min(fx.auraLength, 4000.0) / 90.0;
    p.branches = std::clamp(fx.auraBranches, 0, 8);
    return p;
}

// Picks the sprites that appendCharge stretches and turns along the line; the others stay square
// and get a random turn.
bool isStreakSprite(const QString& ref)
{
    return ref == ParticleSprites::kSpark || ref == ParticleSprites::kLine ||
           ref == ParticleSprites::kRainStreak;
}

void appendCharge(const Figure& figure, int frame, const FigureFx& fx, const AuraParams& p,
                  const std::vector<const AuraCenterlinePath*>& lines,
                  std::vector<ParticleBatch>& out)
{
    double total = 0.0;
    for (const AuraCenterlinePath* line : lines)
        total += line->length;
    // Besides skipping tiny figures, this keeps the division by total below from meeting zero.
    if (total < 3.0)
        return;
    const QString spriteRef = auraChargeSpriteRef(fx.auraChargeSprite);
    const bool streak = isStreakSprite(spriteRef);
    const double I = p.intensity;
    const double E = p.energy;
    const QColor white(255, 255, 255);
    // Blending with opaque white raises the alpha of a translucent colour too; unlike
    // auraBoltColors, nothing restores it here.
    const QColor coreColor = lerpColorRgba(fx.auraColor, white, 0.35);
    const double glowSize = (4.0 * E + 7.0) * I;
    // One particle per 16 units at energy 1, so 20 for a total of 320. More energy packs them
    // closer, down to one per 7 units, within 8 to 380 for the whole figure.
    const int N = std::clamp(static_cast<int>(total / std::max(16.0 / E, 7.0)), 8, 380);
    const bool jitter = fx.auraColorVariance > 0.0;
    const quint32 figureMix = quint32(figure.id) * 7919u;

    ParticleBatch glow = additiveParticleBatch(ParticleSprites::kGlow, false);
    ParticleBatch particles = additiveParticleBatch(spriteRef, false);
    for (const AuraCenterlinePath* line : lines) {
        // The seed below leaves out the frame, so a particle keeps its random values while time
        // moves it. The segment and figure ids make lines and figures differ.
        const double segLen = line->length;
        const quint32 G =
            hash32(hash32(quint32(line->segmentId) * 131u + 17u) ^ figureMix ^ hash32(10750));
        // A slow brightness wave between 0.64 and 1, shifted by segment id so that lines do not
        // pulse together.
        const double flicker = std::sin(frame * 0.31 + line->segmentId * 0.7) * 0.18 + 0.82;

        const std::vector<QPointF> glowPoints = resampleAuraCenterlinePath(*line, 18.0);
        for (size_t j = 0; j < glowPoints.size(); ++j) {
            QColor color = fx.auraColor;
            if (jitter)
                color = jitterHue(color, G + 7u + 3u * quint32(j), fx.auraColorVariance);
            emitAuraInstance(glow, particleRgba(color), glowPoints[j].x(), glowPoints[j].y(),
                             glowSize, glowSize, 0.0, flicker * I * 0.16, 0.0, 0.0f);
        }

        // Each line gets particles by its share of the length: 80 of 320 with N = 20 gives 5.
        // Short lines still get one, so the sum can exceed N.
        const long n = std::max(std::lround(segLen / total * N), 1L);
        for (long k = 0; k < n; ++k) {
            const quint32 P = hash32(hash32(quint32(k) * 131u + 17u) ^ (G * 7919u) ^ hash32(28336));
            // A particle's life lasts 12 to 30 frames divided by the energy factor, so roughly 14
            // to 35 frames at energy 1.
            const double period = (rand01(P + 1) * 18.0 + 12.0) / std::max(0.85 * E, 0.65);
            // The random offset staggers the particles. With period 20, offset 5 and frame 18 the
            // phase is 3 and life 0.15. At the end of a period the particle starts again with the
            // same random values. fmod keeps the sign of a negative frame, hence the correction.
            double phase = std::fmod(rand01(P + 2) * period + frame, period);
            if (phase < 0.0)
                phase += period;
            const double life = phase / period;
            double along =
                rand01(P + 3) * segLen + (rand01(P + 4) * 0.55 + 0.22) * phase * E * p.speed;
            // A particle that runs past the end comes back in at the start, on open lines too. The
            // length check avoids fmod by zero.
            if (segLen > 0.0001) {
                along = std::fmod(along, segLen);
                if (along < 0.0)
                    along += segLen;
            }
            QPointF point, tangent;
            sampleAuraCenterlinePath(*line, along, point, tangent);
            // The particle drifts away from the line as it ages: at energy 1 it is 1.5 units off
            // at birth and 9.5 at phase 10, before the spread factors.
            double side = phase * (0.35 * E + 0.45) + 1.5;
            if (rand01(P + 5) < 0.5)
                side = -side;
            const double spreadFactor = rand01(P + 6) * 0.9 + 0.55;
            const QPointF centre =
                point + QPointF(-tangent.y(), tangent.x()) * (side * p.chargeSpread * spreadFactor);
            // Moves up to 65% of the way to the paler colour as the particle ages.
            QColor color =
                lerpColorRgba(fx.auraColor, coreColor, std::clamp(life * 0.65, 0.0, 1.0));
            if (jitter)
                color = jitterHue(color, P + 12, fx.auraColorVariance);
            const double opacity = std::pow(1.0 - life, 0.85) * I * (rand01(P + 7) * 0.45 + 0.55);
            // Shrinks to 15% of the starting size while the opacity above falls to zero, so the
            // restart is not seen as a jump.
            const double size =
                (1.0 - 0.85 * life) * (5.5 * I + 2.2) * (rand01(P + 8) * 0.7 + 0.65);
            double halfWidth = size, halfHeight = size, rotation = 0.0;
            // Streaks are made long and thin and follow the line's direction to within a quarter
            // radian.
            if (streak) {
                halfWidth = 1.8 * size;
                halfHeight = 0.42 * size;
                rotation = std::atan2(tangent.y(), tangent.x()) + (rand01(P + 10) - 0.5) * 0.5;
            } else {
                rotation = rand01(P + 11) * kPi;
            }
            emitAuraInstance(particles, particleRgba(color), centre.x(), centre.y(), halfWidth,
                             halfHeight, rotation, opacity, life, 0.0f);
        }
    }
    // The soft glow goes into the list before the particles.
    appendIfAny(out, glow);
    appendIfAny(out, particles);
}

QColor auraBaseLightningColor(const FigureFx& fx)
{
    return fx.auraLightningColor.isValid() ? fx.auraLightningColor : fx.auraColor;
}

// The bolt's colour for one line and its white-hot core, which keeps the colour's alpha.
void auraBoltColors(const FigureFx& fx, quint32 seed, double towardWhite, QColor& color,
                    QColor& core)
{
    // The jitter uses a fixed offset from the line's seed, so all bolts and branches of a line
    // share one hue. The core's alpha is set back because the blend with white would have raised
    // it.
    color = jitterHue(auraBaseLightningColor(fx), seed + 7u, fx.auraColorVariance);
    core = lerpColorRgba(color, QColor(255, 255, 255), towardWhite);
    core.setAlphaF(color.alphaF());
}

void appendLightning(const Figure& figure, int frame, const FigureFx& fx, const AuraParams& p,
                     const std::vector<const AuraCenterlinePath*>& lines,
                     std::vector<ParticleBatch>& out)
{
    // Integer division holds each shape for two frames: 10 and 11 share a seed, and 12 brings a
    // new bolt.
    const quint32 frameSeed = quint32(frame / 2) * 131u + 17u;
    const quint32 L = hash32(hash32(frameSeed) ^ hash32(75232) ^ (quint32(figure.id) * 7919u));
    const double I = p.intensity;
    const double E = p.energy;
    // Brightness flickers between 58% and 100% of the intensity, the same for all lines of the
    // figure in a given frame.
    const double B = I * (1.0 - 0.42 * rand01(L + 3));
    const double coreW = std::max(1.5 * I, 0.8);
    const double glowW = std::max((2.0 * E + 6.5) * I, 3.0);
    // Shift per edge as a share of its length: 0.5 at energy 1 and spread 1. Energy above 1.5 adds
    // no more jaggedness, though it still widens the glow.
    const double A = (std::min(E, 1.5) * 0.16 + 0.34) * p.lightningSpread;
    const bool jitter = fx.auraColorVariance > 0.0;

    ParticleBatch glow = additiveParticleBatch(ParticleSprites::kGlowLine, true);
    ParticleBatch core = additiveParticleBatch(ParticleSprites::kGlowLine, true);
    ParticleBatch sparks = additiveParticleBatch(ParticleSprites::kSpark, false);
    // Two bolts of at most 57 points and 8 branches of 9 points a line: no growing on the way.
    glow.instances.reserve(lines.size() * kAuraBoltInstancesPerLine);
    core.instances.reserve(lines.size() * kAuraBoltInstancesPerLine);
    for (const AuraCenterlinePath* line : lines) {
        const double segLen = line->length;
        // Mixing in the frame's seed L makes each line's bolt new whenever L changes, and the
        // segment id sets the lines apart.
        const quint32 C =
            hash32(hash32(quint32(line->segmentId) * 131u + 148u) ^ (L * 7919u) ^ hash32(12704));
        QColor color, coreColor;
        auraBoltColors(fx, C, 0.72, color, coreColor);
        const ParticleRgba glowRgba = particleRgba(color);
        const ParticleRgba coreRgba = particleRgba(coreColor);
        // Long lines are cut into about five pieces, and short ones into pieces of 22 units or
        // more. An open line of 200 gets 6 points, 40 apart.
        const std::vector<QPointF> skeleton =
            resampleAuraCenterlinePath(*line, std::max(segLen / 5.0, 22.0));
        if (skeleton.size() < 2)
            continue;
        // Both bolts start from the same skeleton with different seeds, so they meet at its points
        // and part between them. The second is wilder but thinner and fainter.
        const std::vector<QPointF> mainBolt =
            subdivideLightningPolyline(skeleton, line->closed, 3, C, A);
        const std::vector<QPointF> secondBolt =
            subdivideLightningPolyline(skeleton, line->closed, 3, C + 4242u, 1.25 * A);
        emitLightningPolyline(mainBolt, line->closed, coreRgba, glowRgba, glow, core, coreW, glowW,
                              B);
        emitLightningPolyline(secondBolt, line->closed, coreRgba, glowRgba, glow, core, 0.5 * coreW,
                              0.55 * glowW, 0.42 * B);
        // Branches grow from the main bolt only, with lengths based on the line's whole length.
        emitLightningBranches(mainBolt, line->closed, p.branches, coreRgba, glowRgba, C, segLen,
                              0.08 * E + 0.22, coreW, glowW, B, glow, core);

        // One spark per 36 units of line, from 1 to 8; a line of 200 gets 5.
        const int m = std::clamp(static_cast<int>(segLen / 36.0), 1, 8);
        for (int k = 0; k < m; ++k) {
            // Each spark uses offsets up to 7 from its seed, less than the step of 17, so sparks
            // share no random values.
            const quint32 s = C + 900u + 17u * quint32(k);
            QPointF point, tangent;
            sampleAuraCenterlinePath(*line, rand01(s) * segLen, point, tangent);
            const double sign = rand01(s + 1) < 0.5 ? -1.0 : 1.0;
            // One value sets distance, length and brightness together, so sparks fade as they fly
            // out. At intensity, energy and spread 1, q = 0 lies 4 units out, 10 in half length
            // and at full brightness; q = 0.5 lies 11 out, 6.5 in half length and at half
            // brightness.
            const double q = rand01(s + 2);
            const QColor sparkColor =
                jitter ? jitterHue(color, s + 7, fx.auraColorVariance) : color;
            const QPointF normal = QPointF(-tangent.y(), tangent.x()) * sign;
            const QPointF centre = point + normal * ((14.0 * q + 4.0) * E * p.lightningSpread);
            // Turned along the normal, so the spark points away from the line.
            emitAuraInstance(sparks, particleRgba(sparkColor), centre.x(), centre.y(),
                             ((1.0 - q) * 7.0 + 3.0) * I, 0.7 * I,
                             std::atan2(normal.y(), normal.x()), (1.0 - q) * B, q, 0.0f);
        }
    }
    appendIfAny(out, glow);
    appendIfAny(out, core);
    appendIfAny(out, sparks);
}

void appendShoot(const Figure& figure, int frame, const FigureFx& fx, const AuraParams& p,
                 const std::vector<const AuraCenterlinePath*>& lines,
                 std::vector<ParticleBatch>& out)
{
    // As in appendLightning, a shape is held for two frames; the different constant in the next
    // line gives other random values for the same figure and frame.
    const quint32 frameSeed = quint32(frame / 2) * 131u + 17u;
    const quint32 H = hash32(hash32(frameSeed) ^ hash32(88910) ^ (quint32(figure.id) * 7919u));
    const double I = p.intensity;
    const double E = p.energy;
    const double B = I * (1.0 - 0.38 * rand01(H + 5));
    const double coreW = std::max(1.6 * I, 0.8);
    const double glowW = std::max((2.5 * E + 8.0) * I, 3.5);
    const double A = (std::min(E, 1.5) * 0.18 + 0.28) * p.lightningSpread;
    // Where on each line the bolt starts, as a share of its length: 0.5 is the middle.
    const double t = std::clamp(fx.auraOrigin, 0.0, 1.0);
    const bool jitter = fx.auraColorVariance > 0.0;

    ParticleBatch glow = additiveParticleBatch(ParticleSprites::kGlowLine, true);
    ParticleBatch core = additiveParticleBatch(ParticleSprites::kGlowLine, true);
    ParticleBatch sparks = additiveParticleBatch(ParticleSprites::kSpark, false);
    // Two bolts of at most 57 points and 8 branches of 9 points a line: no growing on the way.
    glow.instances.reserve(lines.size() * kAuraBoltInstancesPerLine);
    core.instances.reserve(lines.size() * kAuraBoltInstancesPerLine);
    for (const AuraCenterlinePath* line : lines) {
        const double segLen = line->length;
        if (segLen < 4.0)
            continue;
        const quint32 C =
            hash32(hash32(quint32(line->segmentId) * 131u + 148u) ^ (H * 7919u) ^ hash32(18566));
        QColor color, coreColor;
        auraBoltColors(fx, C, 0.78, color, coreColor);
        const ParticleRgba glowRgba = particleRgba(color);
        const ParticleRgba coreRgba = particleRgba(coreColor);
        QPointF origin, tangent;
        sampleAuraCenterlinePath(*line, segLen * t, origin, tangent);
        const QPointF target = auraShootTarget(fx, origin, tangent);
        const double dist = auraLength(target - origin);
        // Written as a negation so that a NaN distance is rejected too. It also keeps the division
        // by dist below away from zero.
        if (!(dist >= 4.0))
            continue;
        // A single edge from origin to target, split four times into 16 edges and 17 points. Both
        // end points stay fixed, so the bolt always hits its target. The fainter second bolt is
        // split three times and is coarser.
        const std::vector<QPointF> mainBolt =
            subdivideLightningPolyline({origin, target}, false, 4, C, A);
        const std::vector<QPointF> secondBolt =
            subdivideLightningPolyline({origin, target}, false, 3, C + 5151u, 1.15 * A);
        emitLightningPolyline(mainBolt, false, coreRgba, glowRgba, glow, core, coreW, glowW, B);
        emitLightningPolyline(secondBolt, false, coreRgba, glowRgba, glow, core, 0.45 * coreW,
                              0.5 * glowW, 0.4 * B);
        // The branch length follows the distance to the target here, not the length of the
        // segment.
        emitLightningBranches(mainBolt, false, p.branches, coreRgba, glowRgba, C, dist,
                              0.1 * E + 0.28, coreW, glowW, B, glow, core);

        // One spark per 28 units of distance, from 2 to 12; 140 units give 5.
        const int m = std::clamp(static_cast<int>(dist / 28.0), 2, 12);
        const QPointF u = (target - origin) / dist;
        const double rotation = std::atan2(u.y(), u.x());
        const QPointF normal(-u.y(), u.x());
        for (int k = 0; k < m; ++k) {
            const quint32 s = C + 700u + 13u * quint32(k);
            const double a = rand01(s);
            const double q = rand01(s + 1);
            const double sign = rand01(s + 2) < 0.5 ? -1.0 : 1.0;
            const QColor sparkColor =
                jitter ? jitterHue(color, s + 7, fx.auraColorVariance) : color;
            // Sparks are scattered along the straight line to the target, 2 to 12 units to either
            // side at spread 1. They lie parallel to the shot instead of pointing away from it.
            const QPointF centre =
                origin + u * (a * dist) + normal * (sign * (10.0 * q + 2.0) * p.lightningSpread);
            emitAuraInstance(sparks, particleRgba(sparkColor), centre.x(), centre.y(),
                             ((1.0 - q) * 9.0 + 4.0) * I, 0.75 * I, rotation, (1.0 - q) * B, q,
                             0.0f);
        }
    }
    appendIfAny(out, glow);
    appendIfAny(out, core);
    appendIfAny(out, sparks);
}

} // namespace

void appendFigureAuraBatches(const Figure& figure, int frame, const std::vector<FigureFx>& stack,
                             std::vector<ParticleBatch>& out)
{
    if (figure.segments.empty())
        return;
    // The range test relies on inRange as already set in the stack; the frame is not compared
    // here.
    const auto drawn = [](const FigureFx& fx) {
        return fx.type == FigureFxEnergy && fx.enabled && fx.inRange;
    };
    // Checked first so that figures without an active energy effect skip building the centre
    // lines.
    if (std::none_of(stack.begin(), stack.end(), drawn))
        return;
    // Built once and shared by all effects. The lines below point into this vector, so it must
    // stay unchanged while they are in use.
    const std::vector<AuraCenterlinePath> paths = buildAuraCenterlinePaths(figure, false);
    if (paths.empty())
        return;
    for (const FigureFx& fx : stack) {
        if (!drawn(fx))
            continue;
        const int style = fx.auraMode;
        if (style < AuraCharge || style > AuraChargeLightning)
            continue;
        // A negative auraSegmentId means all lines; otherwise only the lines of that segment are
        // kept, and an id that matches none skips the effect.
        std::vector<const AuraCenterlinePath*> lines;
        for (const AuraCenterlinePath& path : paths)
            if (fx.auraSegmentId < 0 || path.segmentId == fx.auraSegmentId)
                lines.push_back(&path);
        if (lines.empty())
            continue;
        const AuraParams params = auraParams(fx);
        // The combined mode runs both functions, so the charge batches come before the lightning
        // ones.
        if (style == AuraCharge || style == AuraChargeLightning)
            appendCharge(figure, frame, fx, params, lines, out);
        if (style == AuraLightning || style == AuraChargeLightning)
            appendLightning(figure, frame, fx, params, lines, out);
        if (style == AuraShoot)
            appendShoot(figure, frame, fx, params, lines, out);
    }
}
