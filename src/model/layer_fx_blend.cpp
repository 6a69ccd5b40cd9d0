/*
 * Blends two effect stacks into the one shown between their keys. The entry function settles the
 * end points and empty stacks first, then pairs effects by type and order of occurrence and hands
 * each pair to a per-type blend that overwrites the copy taken from the first stack. Numbers,
 * colours and paints change gradually, while flags and discrete choices flip near the middle. The
 * result keeps the order and length of the first stack whenever a real blend takes place.
 */
#include "model/layer_fx_blend.h"

#include "model/tween_mix.h"

#include <cmath>
#include <map>

namespace {

// Plain interpolation without clamping; the stack blend returns early for t at or beyond 0 and 1,
// so ordinary progress values arrive here strictly between them.
double lerpFx(double a, double b, double t)
{
    return a + t * (b - a);
}

// On and off values blend as 0 and 1; the result is on only above the middle.
bool blendFlag(bool a, bool b, double t)
{
    // The comparison is strict, so at exactly 0.5 a flag that differs between the two sides is
    // off, whichever side had it on. At 0.4 an on-to-off change gives 0.6 and is still on.
    return lerpFx(a ? 1.0 : 0.0, b ? 1.0 : 0.0, t) > 0.5;
}

// For values with no meaningful in-between. At exactly 0.5 it already gives b, unlike blendFlag,
// which gives off there.
template <typename T> T switchAtHalf(const T& a, const T& b, double t)
{
    return t < 0.5 ? a : b;
}

// The shorter way round, not brought back into 0..360.
double angleWrapped(double a, double b, double t)
{
    return a + t * shorterTurn(b - a, 180.0);
}

// One step of a turn toward the shorter way, the result taken into 0..360.
double angleNormalised(double a, double b, double t)
{
    // From 350 to 10 the difference is -340, which becomes 20, so the turn passes through 0
    // instead of going back through 180.
    double d = b - a;
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    // fmod keeps the sign of its first argument, hence the correction below. From 10 to 350 at
    // 0.75 the sum is 10 - 15 = -5, which becomes 355.
    double angle = std::fmod(a + t * d, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

// Blends b into r in place. Both must have the same type, which the caller's pairing ensures,
// because only the fields of r.type are touched and other fields keep r's values. A new effect
// field needs a line in its case, or it stays at the first key's value during the whole tween.
void blendPair(FigureFx& r, const FigureFx& b, double t)
{
    r.enabled = blendFlag(r.enabled, b.enabled, t);
    // These helpers overwrite their first argument, so each field may be blended only once; a
    // second call would start from the already blended value.
    const auto lin = [t](double& a, double to) { a = lerpFx(a, to, t); };
    const auto colour = [t](QColor& a, const QColor& to) { a = mixBackgroundColors(a, to, t); };
    const auto paint = [t](GradientData& a, const GradientData& to) {
        a = mixBackgroundPaints(a, to, t);
    };
    switch (r.type) {
    case FigureFxBlur:
        lin(r.blurRadius, b.blurRadius);
        lin(r.blurCenterX, b.blurCenterX);
        lin(r.blurCenterY, b.blurCenterY);
        // The blur angles may leave 0..360 during a blend, whereas the aura and wave angles below
        // are brought back into it.
        r.blurAngle = angleWrapped(r.blurAngle, b.blurAngle, t);
        r.blurDirectional = blendFlag(r.blurDirectional, b.blurDirectional, t);
        r.blurZoom = blendFlag(r.blurZoom, b.blurZoom, t);
        r.blurSpin = blendFlag(r.blurSpin, b.blurSpin, t);
        break;
    case FigureFxGlow:
        lin(r.glowBlurRadius, b.glowBlurRadius);
        lin(r.glowStrength, b.glowStrength);
        colour(r.glowColor, b.glowColor);
        paint(r.glowGradient, b.glowGradient);
        break;
    case FigureFxOutline:
        lin(r.outlineWidth, b.outlineWidth);
        colour(r.outlineColor, b.outlineColor);
        paint(r.outlineGradient, b.outlineGradient);
        // The position is a choice, not an amount, so it jumps to the second key's value at the
        // middle.
        r.outlinePosition = switchAtHalf(r.outlinePosition, b.outlinePosition, t);
        break;
    case FigureFxDropShadow:
        lin(r.dropXOffset, b.dropXOffset);
        lin(r.dropYOffset, b.dropYOffset);
        lin(r.dropBlurRadius, b.dropBlurRadius);
        lin(r.dropSpread, b.dropSpread);
        colour(r.dropColor, b.dropColor);
        paint(r.dropGradient, b.dropGradient);
        r.dropInner = switchAtHalf(r.dropInner, b.dropInner, t);
        break;
    case FigureFxColorize:
        lin(r.colorizeStrength, b.colorizeStrength);
        colour(r.colorizeColor, b.colorizeColor);
        paint(r.colorizeGradient, b.colorizeGradient);
        break;
    case FigureFxDirectionalBlur:
        lin(r.motionBlurLength, b.motionBlurLength);
        r.motionBlurAngle = angleWrapped(r.motionBlurAngle, b.motionBlurAngle, t);
        break;
    case FigureFxLightHighlight:
        lin(r.lightPosX, b.lightPosX);
        lin(r.lightPosY, b.lightPosY);
        lin(r.lightHeight, b.lightHeight);
        lin(r.lightIntensity, b.lightIntensity);
        lin(r.ambientStrength, b.ambientStrength);
        lin(r.specularStrength, b.specularStrength);
        lin(r.lightBevelRadius, b.lightBevelRadius);
        lin(r.lightCoverage, b.lightCoverage);
        lin(r.lightColorInfluence, b.lightColorInfluence);
        colour(r.lightColor, b.lightColor);
        break;
    case FigureFxChromaKey:
        lin(r.chromaKeyTolerance, b.chromaKeyTolerance);
        lin(r.chromaKeySoftness, b.chromaKeySoftness);
        colour(r.chromaKeyColor, b.chromaKeyColor);
        break;
    case FigureFxTurbulentDisplace:
        lin(r.turbAmount, b.turbAmount);
        lin(r.turbSize, b.turbSize);
        lin(r.turbOffsetX, b.turbOffsetX);
        lin(r.turbOffsetY, b.turbOffsetY);
        lin(r.turbSpeedX, b.turbSpeedX);
        lin(r.turbSpeedY, b.turbSpeedY);
        lin(r.turbComplexity, b.turbComplexity);
        lin(r.turbEvolution, b.turbEvolution);
        lin(r.turbEvolutionSpeed, b.turbEvolutionSpeed);
        break;
    case FigureFxPixelate:
        lin(r.pixelateSize, b.pixelateSize);
        break;
    case FigureFxBloom:
        lin(r.bloomRadius, b.bloomRadius);
        lin(r.bloomStrength, b.bloomStrength);
        lin(r.bloomThreshold, b.bloomThreshold);
        colour(r.bloomColor, b.bloomColor);
        paint(r.bloomGradient, b.bloomGradient);
        r.bloomLimitOverflow = switchAtHalf(r.bloomLimitOverflow, b.bloomLimitOverflow, t);
        break;
    case FigureFxEnergy:
        lin(r.auraColorVariance, b.auraColorVariance);
        lin(r.auraIntensity, b.auraIntensity);
        lin(r.auraEnergy, b.auraEnergy);
        lin(r.auraSpread, b.auraSpread);
        lin(r.auraLength, b.auraLength);
        lin(r.auraOrigin, b.auraOrigin);
        // The target point moves in a straight line; whether it is set at all is switched
        // separately below.
        r.auraTarget = QPointF(lerpFx(r.auraTarget.x(), b.auraTarget.x(), t),
                               lerpFx(r.auraTarget.y(), b.auraTarget.y(), t));
        colour(r.auraColor, b.auraColor);
        paint(r.auraGradient, b.auraGradient);
        colour(r.auraLightningColor, b.auraLightningColor);
        paint(r.auraLightningGradient, b.auraLightningGradient);
        r.auraAngle = angleNormalised(r.auraAngle, b.auraAngle, t);
        r.auraTargetSet = switchAtHalf(r.auraTargetSet, b.auraTargetSet, t);
        break;
    case FigureFxWave:
        lin(r.waveHeight, b.waveHeight);
        lin(r.waveWidth, b.waveWidth);
        lin(r.wavePhase, b.wavePhase);
        lin(r.waveSpeed, b.waveSpeed);
        r.waveAngle = angleNormalised(r.waveAngle, b.waveAngle, t);
        break;
    // A type without a case still has its enabled flag blended above; its other settings stay
    // those of the first stack.
    default:
        break;
    }
}

} // namespace

std::vector<FigureFx> blendLayerFxStacks(const std::vector<FigureFx>& a,
                                         const std::vector<FigureFx>& b, double t)
{
    // The end points return the keyed stacks unchanged, so at t = 1 the effects of b that have no
    // partner appear, though they are absent just before it.
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    // With one side empty the other is returned whole and unblended for the entire span, not faded
    // by t.
    if (a.empty())
        return b;
    if (b.empty())
        return a;

    // The pointers refer into b, which is not modified here, so they stay valid while the separate
    // copy of a is rewritten.
    std::map<int, std::vector<const FigureFx*>> partnersByType;
    for (const FigureFx& fx : b)
        partnersByType[fx.type].push_back(&fx);
    std::map<int, std::size_t> seenOfType;
    std::vector<FigureFx> result = a;
    // With a = glow, blur, glow and b = glow, outline, the first glow blends with b's glow, the
    // blur and second glow stay unchanged, and the outline is dropped.
    for (FigureFx& fx : result) {
        // Counted even when no partner is found, so later effects of the type keep their own
        // index. operator[] starts a new type at 0.
        const std::size_t occurrence = seenOfType[fx.type]++;
        const auto partners = partnersByType.find(fx.type);
        if (partners == partnersByType.end() || occurrence >= partners->second.size())
            continue;
        blendPair(fx, *partners->second[occurrence], t);
    }
    return result;
}

// Has to stand at global scope, since the macro opens Qt's namespace itself to define the
// specialisation's member.
VK_DEFINE_METATYPE(LayerFxResolved)
