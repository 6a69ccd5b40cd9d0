/*
 * Turns a stamp brush and the sampled runs of a stroke into the data that stamps are drawn from. A
 * brush is packed into a parameter block with a ready palette, the runs are walked at the brush's
 * spacing to give anchors, and block and anchors together expand into single placements.
 * Randomness comes from a stateless hash keyed by stamp number, brush, figure, salt and seed, so a
 * redraw gives the same picture and draws may be made in any order or left out. The palette has to
 * be built after the jitters are set, because they decide its size.
 */
#include "brushes/stamp_brush_gpu.h"

#include "brushes/stroke_brush_resolved.h"
#include "textures/brush_textures.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// Each property draws with its own salt, so that the size of a stamp, for example, does not follow
// its angle. The stamp shader makes the same draws, so a salt changed here must change there too,
// and strokes already drawn will look different.
constexpr std::uint32_t kSaltVariant = 0x5CA7E701u;
constexpr std::uint32_t kSaltScatter = 0x5CA77E41u;
constexpr std::uint32_t kSaltAngle = 0xA1B2C3u;
constexpr std::uint32_t kSaltScale = 0xD4E5F6u;
constexpr std::uint32_t kSaltAlpha = 0x2B3C4D5Eu;
constexpr std::uint32_t kSaltFlipX = 0x6A09E667u;
constexpr std::uint32_t kSaltFlipY = 0x9E3779B9u;
constexpr std::uint32_t kSaltPositionX = 0xAA11BB22u;
constexpr std::uint32_t kSaltPositionY = 0xCC33DD44u;
constexpr std::uint32_t kSaltHue = 0xC7D8E9u;
constexpr std::uint32_t kSaltLightness = 0xF0E1D2u;
constexpr std::uint32_t kSaltSaturation = 0x1A2B3C4Du;

// The block as it stands before a brush's own values are read.
StampBrushParamsGpu resetStampParams()
{
    // Spacing and base colour start at 1 and opaque white here, unlike the struct's own defaults
    // of 0 and opaque black.
    StampBrushParamsGpu p;
    p.rngSeed = 0;
    p.leafCount = p.countPerStep = p.shapeVariantCount = p.paletteSize = 1;
    p.hueSteps = p.lightnessSteps = p.saturationSteps = 1;
    p.orientationMode = p.scatterSymmetric = p.randomFlipX = p.randomFlipY = 0;
    p.spacing = 1.0f;
    p.angleJitter = p.angleOffset = p.scaleJitter = 0.0f;
    p.hueJitter = p.lightnessJitter = p.saturationJitter = 0.0f;
    p.scatterAmount = p.alphaJitter = p.endFade = 0.0f;
    p.aspectRatio = p.sizeMultiplier = 1.0f;
    p.baseColor = {1.0f, 1.0f, 1.0f, 1.0f};
    p.palette.fill(0.0f);
    p.leafData.fill(0.0f);
    return p;
}

// Must number the colours as buildStampPalette writes them: hue outermost, then lightness, then
// saturation. With 4, 4 and 1 steps, draws of 0.6, 0.3 and any saturation draw give steps 2, 1 and
// 0, hence entry (2 * 4 + 1) * 1 + 0 = 9.
int paletteIndexOf(const StampBrushParamsGpu& p, double rh, double rl, double rs)
{
    const auto step = [](double r, int steps) {
        return std::clamp(int(r * steps), 0, std::max(steps - 1, 0));
    };
    return (step(rh, p.hueSteps) * p.lightnessSteps + step(rl, p.lightnessSteps)) *
               p.saturationSteps +
           step(rs, p.saturationSteps);
}

std::array<float, 4> paletteColourAt(const StampBrushParamsGpu& p, int entry)
{
    // The palette array holds 64 colours of four floats, so an entry beyond that or beyond the
    // filled part falls back to the base colour.
    if (entry < 0 || entry >= p.paletteSize || entry >= 64)
        return p.baseColor;
    const std::size_t at = std::size_t(entry) * 4;
    return {p.palette[at], p.palette[at + 1], p.palette[at + 2], p.palette[at + 3]};
}

} // namespace

double stampRandArc(int stampIndex, int brushIndex, int figureId, std::uint32_t salt, int seed)
{
    // The arithmetic is unsigned on purpose: overflow wraps in a defined way, and negative
    // arguments convert predictably. The multiplications bind before the exclusive-ors, so each
    // argument is spread over the bits before it is mixed in.
    std::uint32_t v =
        std::uint32_t(stampIndex) * 374761393u ^ std::uint32_t(brushIndex) * 2246822519u ^
        std::uint32_t(figureId) * 1274126177u ^ salt ^ std::uint32_t(seed) * 85152471u;
    v ^= v >> 13;
    v *= 1274126177u;
    v ^= v >> 16;
    // The low 24 bits are divided by 2^24, so the largest result is 16777215 / 16777216 and 1.0 is
    // never reached.
    return double(v & 0xFFFFFFu) / 16777216.0;
}

int pickStampShapeVariant(int subIndex, int brushIndex, int figureId, int variantCount, int seed)
{
    if (variantCount < 2)
        return 0;
    const double r = stampRandArc(subIndex, brushIndex, figureId, kSaltVariant, seed);
    // A draw of 0.7 with 4 variants gives int(2.8) = 2. The key is the sub-stamp number, so the
    // stamps of one step can show different tips.
    return int(r * variantCount) % variantCount;
}

void buildStampPalette(StampBrushParamsGpu& params, const QColor& colour)
{
    // A property without jitter needs a single step. With all three jittered the palette has 4 * 4
    // * 4 = 64 colours, which fills the array exactly.
    params.hueSteps = params.hueJitter > 0.0f ? 4 : 1;
    params.lightnessSteps = params.lightnessJitter > 0.0f ? 4 : 1;
    params.saturationSteps = params.saturationJitter > 0.0f ? 4 : 1;
    params.palette.fill(0.0f);
    const QColor hsl = colour.toHsl();
    const int baseHue = hsl.hslHue();
    const int baseSat = hsl.hslSaturation();
    const int baseLight = hsl.lightness();
    const int baseAlpha = hsl.alpha();
    // Spreads the steps evenly from -1 to 1: four steps give -1, -1/3, 1/3 and 1, and a single
    // step gives 0, which leaves the colour unshifted.
    const auto spread = [](int i, int steps) {
        return steps >= 2 ? (double(i) / double(steps - 1) - 0.5) * 2.0 : 0.0;
    };
    int written = 0;
    for (int i = 0; i < params.hueSteps; ++i) {
        for (int j = 0; j < params.lightnessSteps; ++j) {
            for (int k = 0; k < params.saturationSteps && written < 64; ++k) {
                int hue = 0;
                // Qt reports hue -1 for greys. They keep hue 0 and get no hue jitter, so only a
                // saturation jitter can tint them.
                if (baseHue >= 0) {
                    hue = baseHue + int(spread(i, params.hueSteps) * params.hueJitter);
                    // Brings the hue back into 0..359, so 350 shifted by 20 becomes 10. One turn
                    // is enough for a jitter of up to 360 degrees.
                    if (hue < 0)
                        hue += 360;
                    else if (hue >= 360)
                        hue -= 360;
                }
                // Lightness and saturation jitters are percentages of the 0..255 range: a jitter
                // of 20 moves a lightness of 128 between 77 and 179. Clamping keeps the values
                // within what setHsl accepts.
                const int light =
                    std::clamp(baseLight + int(spread(j, params.lightnessSteps) *
                                               params.lightnessJitter * 255.0 / 100.0),
                               0, 255);
                const int sat = std::clamp(baseSat + int(spread(k, params.saturationSteps) *
                                                         params.saturationJitter * 255.0 / 100.0),
                                           0, 255);
                QColor c;
                c.setHsl(hue, sat, light, baseAlpha);
                const std::size_t at = std::size_t(written) * 4;
                params.palette[at] = float(c.redF());
                params.palette[at + 1] = float(c.greenF());
                params.palette[at + 2] = float(c.blueF());
                params.palette[at + 3] = float(c.alphaF());
                ++written;
            }
        }
    }
    params.paletteSize = std::max(written, 1);
}

StampBrushParamsGpu StampBrushGpu::packBrushParams(int brushIndex, int figureId,
                                                   const QColor& colour)
{
    StampBrushParamsGpu p = resetStampParams();
    p.brushIndex = brushIndex;
    p.figureId = figureId;
    // At most 32 leaves, because the leaf array holds 32 * 6 = 192 floats and the copy loop below
    // runs up to this count.
    p.leafCount = std::clamp(BrushTextures::stampLeafCount(brushIndex), 1, 32);
    p.countPerStep = std::max(1, BrushTextures::stampCountPerStep(brushIndex));
    p.shapeVariantCount = std::max(1, BrushTextures::stampShapeVariantCount(brushIndex));
    p.spacing = float(BrushTextures::stampSpacing(brushIndex));
    p.angleJitter = float(BrushTextures::stampAngleJitter(brushIndex));
    p.angleOffset = float(BrushTextures::stampAngleOffset(brushIndex));
    p.scaleJitter = float(BrushTextures::stampScaleJitter(brushIndex));
    p.hueJitter = float(BrushTextures::stampHueJitter(brushIndex));
    p.lightnessJitter = float(BrushTextures::stampLightnessJitter(brushIndex));
    p.saturationJitter = float(BrushTextures::stampSaturationJitter(brushIndex));
    p.scatterAmount = float(BrushTextures::stampScatterAmount(brushIndex));
    p.alphaJitter = float(BrushTextures::stampAlphaJitter(brushIndex));
    p.aspectRatio = float(BrushTextures::stampAspectRatio(brushIndex));
    p.endFade = float(BrushTextures::stampEndFade(brushIndex));
    p.sizeMultiplier = float(BrushTextures::stampSizeMultiplier(brushIndex));
    p.orientationMode = BrushTextures::stampOrientationMode(brushIndex);
    p.scatterSymmetric = BrushTextures::stampScatterSymmetric(brushIndex) ? 1 : 0;
    p.randomFlipX = BrushTextures::stampRandomFlipX(brushIndex) ? 1 : 0;
    p.randomFlipY = BrushTextures::stampRandomFlipY(brushIndex) ? 1 : 0;
    p.baseColor = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()),
                   float(colour.alphaF())};
    // Reads the three colour jitters from the block, so it has to come after they are set.
    buildStampPalette(p, colour);
    // Six floats per leaf, in the order x, y, angle, scaleX, scaleY, alpha;
    // expandAnchorsToPlacements reads them back by these positions.
    if (const StampLeafLayout* leaves = BrushTextures::stampLeafLayouts(brushIndex)) {
        for (int leaf = 0; leaf < p.leafCount; ++leaf) {
            const StampLeafLayout& l = leaves[leaf];
            const float values[6] = {l.x, l.y, l.angle, l.scaleX, l.scaleY, l.alpha};
            std::copy(values, values + 6, p.leafData.begin() + std::ptrdiff_t(leaf) * 6);
        }
    } else {
        // Leaf 0: at the centre, unturned, full size and opacity.
        p.leafData[3] = 1.0f;
        p.leafData[4] = 1.0f;
        p.leafData[5] = 1.0f;
    }
    return p;
}

StampBrushParamsGpu StampBrushGpu::packBrushParams(const StrokeBrushSettings& brush, int figureId,
                                                   const QColor& colour)
{
    // Starts from the index's own values, then replaces those a brush can override. Leaf layout,
    // tip variants, scatter symmetry and random flips stay as the index gives them.
    StampBrushParamsGpu p = packBrushParams(brush.index, figureId, colour);
    p.spacing = float(resolvedSpacing(brush));
    p.angleOffset = float(resolvedAngleOffset(brush));
    p.sizeMultiplier = float(resolvedSizeMultiplier(brush));
    p.angleJitter = float(resolvedAngleJitter(brush));
    p.scaleJitter = float(resolvedScaleJitter(brush));
    p.scatterAmount = float(resolvedScatterAmount(brush));
    p.countPerStep = std::max(1, resolvedCountPerStep(brush));
    p.orientationMode = resolvedOrientationMode(brush);
    p.hueJitter = float(resolvedHueJitter(brush));
    p.lightnessJitter = float(resolvedLightnessJitter(brush));
    p.saturationJitter = float(resolvedSaturationJitter(brush));
    p.alphaJitter = float(resolvedAlphaJitter(brush));
    p.aspectRatio = float(resolvedAspectRatio(brush));
    p.endFade = float(resolvedEndFade(brush));
    // The first palette was made from the index's own jitters, so it is built again from the
    // resolved ones.
    buildStampPalette(p, colour);
    return p;
}

std::vector<StampAnchorGpu> StampBrushGpu::buildAnchorsFromRuns(const std::vector<StampRun>& runs,
                                                                const StrokeBrushSettings& brush,
                                                                int)
{
    // Measures each run by its cumulative length, then steps along it and interpolates position
    // and tip diameter between the two samples around each stop. A run 5 units long with a step of
    // 2 gets stops at 0, 2 and 4; with 3 stamps per step their sub-stamps are numbered 0..2, 3..5
    // and 6..8.
    std::vector<StampAnchorGpu> anchors;
    const double spacing = resolvedSpacing(brush);
    const double sizeFactor = resolvedSizeMultiplier(brush);
    // The count comes from files and packs: bounded here, and so is the whole stroke, so that no
    // value read from a file makes the canvas allocate without limit.
    const int perStep = std::clamp(resolvedCountPerStep(brush), 1, kMaxStampCountPerStep);
    std::vector<double> lengths;
    for (const StampRun& run : runs) {
        // A direction needs two samples, so a run of one point makes no stamps.
        if (run.size() < 2)
            continue;
        const std::size_t last = run.size() - 1;
        lengths.assign(run.size(), 0.0);
        for (std::size_t n = 1; n <= last; ++n)
            lengths[n] = lengths[n - 1] + QLineF(run[n - 1].position, run[n].position).length();
        const double total = lengths[last];
        // A run whose samples all coincide has no direction either, and its length is a divisor
        // further down.
        if (total <= 1e-6)
            continue;
        int k = 0;
        int m = 0;
        // The distance only grows, so the span holding it is searched on from the last one: a
        // long run with many stamps would otherwise be walked from its start for every stamp.
        std::size_t n = 1;
        // The small allowance keeps a stamp that falls on the very end from being lost to
        // rounding. The anchor limit counts all runs together, so later runs get nothing once it
        // is reached.
        for (double d = 0.0; d <= total + 1e-6 && anchors.size() < kMaxStampAnchors;) {
            const double dc = std::clamp(d, 0.0, total);
            while (n < last && lengths[n] < dc - 1e-9)
                ++n;
            const double segment = lengths[n] - lengths[n - 1];
            double tangent = QLineF(run[n - 1].position, run[n].position).angle();
            // Two samples on the same spot have no direction between them, so the tangent of the
            // span before is used.
            if (segment <= 1e-9 && n > 1)
                tangent = QLineF(run[n - 2].position, run[n - 1].position).angle();
            const double t = segment > 1e-9 ? (dc - lengths[n - 1]) / segment : 0.0;
            const QPointF p = run[n - 1].position + (run[n].position - run[n - 1].position) * t;
            const double width = run[n - 1].width + (run[n].width - run[n - 1].width) * t;
            // The step follows the local tip diameter, so thin parts are stamped more densely:
            // spacing 0.1 at size factor 1 gives a step of 2 where the tip is 20 wide. The outer
            // minimum of 0.25 makes sure the loop moves on even with zero spacing or width.
            const double step = std::max(0.25, spacing * std::max(0.25, sizeFactor * width));
            const double along = std::clamp(d / total, 0.0, 1.0);
            for (int s = 0; s < perStep && anchors.size() < kMaxStampAnchors; ++s) {
                StampAnchorGpu a;
                a.anchorPosX = float(p.x());
                a.anchorPosY = float(p.y());
                a.tipDiameter = float(width);
                a.tangentDeg = float(tangent);
                // Stored as floats for the vertex attributes. The anchor limit of 2^19 keeps both
                // counters far below 2^24, up to which a float holds whole numbers exactly.
                a.stampIndex = float(k);
                a.subIdx = float(m + s);
                a.arcFrac = float(along);
                anchors.push_back(a);
            }
            // Sub-stamp numbers run on across the steps of a run, so each sub-stamp has its own
            // key for tip, colour and position draws.
            m += perStep;
            ++k;
            d += step;
        }
    }
    return anchors;
}

void StampBrushGpu::expandAnchorsToPlacements(const std::vector<StampAnchorGpu>& anchors,
                                              const StampBrushParamsGpu& params,
                                              std::vector<StampPlacement>& placements)
{
    // The caller's vector is emptied first, so results do not add up over calls.
    placements.clear();
    const int brushIndex = params.brushIndex;
    const int figureId = params.figureId;
    const int seed = params.rngSeed;
    const auto r = [&](int key, std::uint32_t salt) {
        return stampRandArc(key, brushIndex, figureId, salt, seed);
    };
    const int leafCount = std::clamp(params.leafCount, 1, 32);
    for (const StampAnchorGpu& a : anchors) {
        const double w = a.tipDiameter;
        const double theta = a.tangentDeg;
        // Two keys are in use: draws by the step number (scatter, angle, scale, flips, opacity)
        // are shared by the sub-stamps of a step, and draws by the sub-stamp number differ between
        // them.
        const int key = int(a.stampIndex);
        const int sub = int(a.subIdx);
        const int variant =
            pickStampShapeVariant(sub, brushIndex, figureId, params.shapeVariantCount, seed);
        QPointF position(a.anchorPosX, a.anchorPosY);
        // Moves the stamp sideways from the stroke by a share of the tip diameter. Symmetric
        // scatter maps the draw from 0..1 to -1..1 and uses both sides, otherwise stamps go to one
        // side only. With amount 0.5, diameter 20 and a symmetric draw of 0.75, the offset is 5.
        if (params.scatterAmount > 0.0f) {
            double rs = r(key, kSaltScatter);
            if (params.scatterSymmetric)
                rs = 2.0 * rs - 1.0;
            const double offset = params.scatterAmount * rs * w;
            // QLineF angles run counter-clockwise while y grows downwards, hence the negated sine:
            // a tangent of 0 scatters straight up.
            const double phi = (theta + 90.0) * M_PI / 180.0;
            position += offset * QPointF(std::cos(phi), -std::sin(phi));
        }
        const double jitter = (2.0 * r(key, kSaltAngle) - 1.0) * params.angleJitter;
        // Mode 0 ignores the direction of the stroke, mode 1 turns with it and keeps the jitter,
        // and mode 2 turns with it without jitter.
        double angle = jitter + params.angleOffset;
        if (params.orientationMode == 1)
            angle = jitter + theta + params.angleOffset;
        else if (params.orientationMode == 2)
            angle = theta + params.angleOffset;
        // The jitter is centred on full size: 0.4 gives factors from 0.8 up to just under 1.2.
        const double size =
            params.sizeMultiplier *
            ((1.0 - params.scaleJitter * 0.5) + r(key, kSaltScale) * params.scaleJitter) * w;
        const bool flipX = params.randomFlipX && r(key, kSaltFlipX) < 0.5;
        const bool flipY = params.randomFlipY && r(key, kSaltFlipY) < 0.5;
        double fade = 1.0;
        // Fades both ends over the given fraction of the run, with a smooth curve instead of a
        // straight ramp. With endFade 0.2, a stamp at 0.05 has f = 0.25 and fade 0.15625, one at
        // 0.9 has f = 0.5 and fade 0.5, and those between 0.2 and 0.8 stay at 1.
        if (params.endFade > 0.0f) {
            const double f = std::min({1.0, a.arcFrac / double(params.endFade),
                                       (1.0 - a.arcFrac) / double(params.endFade)});
            fade = f * f * (3.0 - 2.0 * f);
        }
        // Sub-stamps of one step share an anchor position and would lie on top of each other, so
        // each is moved by up to 15% of the tip diameter along both axes.
        if (params.countPerStep >= 2)
            position += QPointF((2.0 * r(sub, kSaltPositionX) - 1.0) * 0.15 * w,
                                (2.0 * r(sub, kSaltPositionY) - 1.0) * 0.15 * w);
        StampPlacement out;
        out.flipX = flipX;
        out.flipY = flipY;
        out.shapeVariant = static_cast<unsigned char>(variant);
        // A tip of one leaf is placed directly, and the leaf data is not read.
        if (leafCount < 2) {
            const std::array<float, 4> c = paletteColourAt(
                params, paletteIndexOf(params, r(sub, kSaltHue), r(sub, kSaltLightness),
                                       r(sub, kSaltSaturation)));
            out.position = position;
            out.size = float(size);
            out.scaleX = params.aspectRatio;
            out.scaleY = 1.0f;
            out.angle = float(angle);
            out.red = c[0];
            out.green = c[1];
            out.blue = c[2];
            out.alpha =
                float(c[3] * std::max(0.0, 1.0 - params.alphaJitter * r(key, kSaltAlpha)) * fade);
            placements.push_back(out);
            continue;
        }
        const float ar = float(angle * M_PI / 180.0);
        const double ca = std::cos(ar);
        const double sa = std::sin(ar);
        for (int leaf = 0; leaf < leafCount; ++leaf) {
            const float* l = params.leafData.data() + std::size_t(leaf) * 6;
            const std::uint32_t salt = 0xBEEF0000u + std::uint32_t(leaf) * 0x9E37u;
            // Gives each leaf of each sub-stamp a key of its own: sub-stamp 2 of a three-leaf tip
            // uses 6, 7 and 8. Its colour is thus drawn apart from its neighbours'.
            const int leafSeed = sub * leafCount + leaf;
            const std::array<float, 4> c = paletteColourAt(
                params, paletteIndexOf(params, r(leafSeed, salt), r(leafSeed, salt ^ 0xFF13u),
                                       r(leafSeed, salt ^ 0x44A2u)));
            // Leaf offsets are in units of the stamp's size and turn with the stamp, so the whole
            // cluster scales and rotates as one.
            out.position = position + QPointF(l[0] * size * ca - l[1] * size * sa,
                                              l[0] * size * sa + l[1] * size * ca);
            out.size = float(size * 0.36 * l[4]);
            out.scaleX = 1.0f;
            out.scaleY = 1.0f;
            out.angle = float(angle + l[2]);
            out.red = c[0];
            out.green = c[1];
            out.blue = c[2];
            out.alpha = float(c[3] * l[5] * fade);
            placements.push_back(out);
        }
    }
}
