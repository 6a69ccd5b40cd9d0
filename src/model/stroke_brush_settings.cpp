#include "model/stroke_brush_settings.h"

#include "platform/content_signature.h"

#include <bit>

namespace {

// Visits the 18 overrides in field order with their presence flag and value.
template <typename Visitor> bool forEachOverride(const StrokeBrushSettings& s, Visitor&& visit)
{
    return visit(s.hasSpacing, s.spacing) && visit(s.hasAngleOffset, s.angleOffset) &&
           visit(s.hasSizeMultiplier, s.sizeMultiplier) && visit(s.hasTileScale, s.tileScale) &&
           visit(s.hasRotation, s.rotation) && visit(s.hasScatterAmount, s.scatterAmount) &&
           visit(s.hasAngleJitter, s.angleJitter) && visit(s.hasScaleJitter, s.scaleJitter) &&
           visit(s.hasCountPerStep, s.countPerStep) &&
           visit(s.hasOrientationMode, s.orientationMode) && visit(s.hasHueJitter, s.hueJitter) &&
           visit(s.hasLightnessJitter, s.lightnessJitter) &&
           visit(s.hasSaturationJitter, s.saturationJitter) &&
           visit(s.hasAlphaJitter, s.alphaJitter) && visit(s.hasAspectRatio, s.aspectRatio) &&
           visit(s.hasEndFade, s.endFade) && visit(s.hasWidthJitterAmount, s.widthJitterAmount) &&
           visit(s.hasWidthJitterSpacing, s.widthJitterSpacing);
}

std::uint64_t bitsOf(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

std::uint64_t bitsOf(int v)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

} // namespace

StrokeBrushSettings StrokeBrushSettings::defaultsForIndex(int brushIndex)
{
    StrokeBrushSettings s;
    s.index = brushIndex;
    return s;
}

bool StrokeBrushSettings::hasOverrides() const
{
    bool any = false;
    forEachOverride(*this, [&any](bool present, auto) {
        any = any || present;
        return true;
    });
    return any;
}

bool StrokeBrushSettings::operator==(const StrokeBrushSettings& other) const
{
    if (index != other.index)
        return false;
    // Walk both records in step: collect the other side's overrides first.
    struct Slot
    {
        bool present;
        double value;
    };
    Slot theirs[18];
    int n = 0;
    forEachOverride(other, [&](bool present, auto value) {
        theirs[n++] = Slot{present, static_cast<double>(value)};
        return true;
    });
    int i = 0;
    return forEachOverride(*this, [&](bool present, auto value) {
        const Slot& t = theirs[i++];
        if (present != t.present)
            return false;
        return !present || static_cast<double>(value) == t.value;
    });
}

std::uint64_t strokeBrushSettingsSignature(const StrokeBrushSettings& settings)
{
    // Each present value is folded after its slot number (1 to 18): folding the values alone
    // gives a rotation of 90 and an angle jitter of 90 the same signature, and a cache keyed on
    // it shows one brush's picture for the other.
    std::uint64_t h = bitsOf(settings.index);
    std::uint64_t slot = 0;
    forEachOverride(settings, [&h, &slot](bool present, auto value) {
        ++slot;
        if (present) {
            foldSignature(h, slot);
            foldSignature(h, bitsOf(value));
        }
        return true;
    });
    return h;
}

VK_DEFINE_METATYPE(StrokeBrushSettings)
