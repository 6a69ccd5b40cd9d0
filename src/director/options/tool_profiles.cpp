// The tool-settings profiles: which tools share which options, loading them from the settings
// with their repairs, and writing them back.
#include "director/core/director.h"

#include "seams/settings_access.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The returned strings are part of the key names in the settings store, so altering one makes
// values already saved under it unreachable. The default covers the draw group and any number
// outside the enum.
QString prefixFor(ToolSettingsGroup group)
{
    switch (group) {
    case PencilGroup:
        return QStringLiteral("tools/pencil/");
    case BlobGroup:
        return QStringLiteral("tools/blob/");
    case SegmentGroup:
        return QStringLiteral("tools/segment/");
    case PolyfillGroup:
        return QStringLiteral("tools/polyfill/");
    case BucketGroup:
        return QStringLiteral("tools/bucket/");
    case PenGroup:
        return QStringLiteral("tools/pen/");
    default:
        return QStringLiteral("tools/draw/");
    }
}

bool isProfileGroup(int group)
{
    // Relies on the enum running without gaps from the pencil to the pen group. The draw group
    // lies outside it because it has a profile member of its own.
    return group >= PencilGroup && group <= PenGroup;
}

// A stored number as the repairs below expect it: an infinity spelled in the file reads as NaN, so
// the check that replaces a bad value catches it too.
double profileFiniteValue(const SettingsAccess& s, const QString& key)
{
    const double value = s.getSettingValueDouble(key);
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

ToolBrushSettings readBrush(const SettingsAccess& s, const QString& prefix,
                            const ToolBrushSettings& fallback)
{
    // Beginning with the fallback means colours and paint come from there, while a stored
    // thickness replaces the fallback's.
    ToolBrushSettings brush = fallback;
    const QString key = prefix + QStringLiteral("thickness");
    brush.thickness = s.hasSettingValue(key) ? profileFiniteValue(s, key) : fallback.thickness;
    // Written as a negated test so that NaN is caught as well; every comparison with NaN is false,
    // so a check for <= 0.0 would let it through. 0, -3 and NaN all become 10.
    if (!(brush.thickness > 0.0))
        brush.thickness = 10.0;
    if (!brush.color.isValid())
        brush.color = QColor(0, 0, 0);
    if (!brush.fillGradient.primaryColor().isValid()) {
        brush.fillGradient = GradientData::solid(QColor(0, 0, 0));
        // Reset along with the gradient, so the black replacement is not paired with a mode chosen
        // for the broken one.
        brush.fillPaintMode = 0;
    }
    return brush;
}

ToolInkSettings readInk(const SettingsAccess& s, const QString& prefix, bool penGroup,
                        const ToolInkSettings& current, const ToolInkSettings& fallback)
{
    // Starts from the current ink, not the fallback, so fields not assigned below keep their
    // value, such as the auto curve pair for groups other than the pen.
    ToolInkSettings ink = current;
    const auto has = [&](const char* name) {
        return s.hasSettingValue(prefix + QLatin1String(name));
    };
    const auto key = [&](const char* name) { return prefix + QLatin1String(name); };

    // The repair runs on whichever source was used, so a bad fallback is corrected just like a bad
    // stored number.
    ink.precision = has("precision") ? profileFiniteValue(s, key("precision")) : fallback.precision;
    if (!(ink.precision > 0.0))
        ink.precision = 40.0;
    // Needs no profileFiniteValue: the test below has both a lower and an upper bound, so
    // infinities fail it as well as NaN.
    ink.strokeSmoothing = has("strokesmoothing") ? s.getSettingValueDouble(key("strokesmoothing"))
                                                 : fallback.strokeSmoothing;
    if (!(ink.strokeSmoothing >= 0.0 && ink.strokeSmoothing <= 100.0))
        ink.strokeSmoothing = 0.0;
    ink.stabilization =
        has("stabilization") ? s.getSettingValueInt(key("stabilization")) : fallback.stabilization;
    // Out of range means the default, not the nearest limit: 150 becomes 20, not 100.
    if (ink.stabilization < 0 || ink.stabilization > 100)
        ink.stabilization = 20;
    ink.brush.index = std::max(0, fallback.brush.index);
    ink.isStatic = has("static") ? s.getSettingValueBool(key("static")) : fallback.isStatic;
    ink.pressure = has("pressure") ? s.getSettingValueBool(key("pressure")) : fallback.pressure;
    ink.behind = has("behind") ? s.getSettingValueBool(key("behind")) : fallback.behind;
    // persistToolSettingsProfile writes the auto curve keys for the pen group alone, so they are
    // looked up only there.
    if (penGroup) {
        ink.autoCurve =
            has("autocurve") ? s.getSettingValueBool(key("autocurve")) : fallback.autoCurve;
        ink.autoCurveStrength = has("autocurvestrength")
                                    ? profileFiniteValue(s, key("autocurvestrength"))
                                    : fallback.autoCurveStrength;
        // Must come before the limit below, since std::min with NaN as its first argument returns
        // NaN. A negative strength becomes 0, and 250 is then cut to 100.
        if (!(ink.autoCurveStrength >= 0.0))
            ink.autoCurveStrength = 0.0;
        ink.autoCurveStrength = std::min(ink.autoCurveStrength, 100.0);
    }
    return ink;
}

void readProfile(const SettingsAccess& s, ToolSettingsGroup group, ToolSettingsProfile& profile,
                 const ToolSettingsProfile& fallback)
{
    const QString prefix = prefixFor(group);
    profile.brush = readBrush(s, prefix, fallback.brush);
    // The profile's own ink goes in as the current value and is replaced by the result.
    profile.ink = readInk(s, prefix, group == PenGroup, profile.ink, fallback.ink);
}

} // namespace

// Tools not listed share the draw profile, so a new tool edits the draw tool's options until it
// gets a case here.
ToolSettingsGroup Director::settingsGroupForTool(int tool)
{
    switch (tool) {
    case 16:
        return PencilGroup;
    case 13:
        return BlobGroup;
    case 2:
    case 3:
    case 15:
        return SegmentGroup;
    case 5:
        return PolyfillGroup;
    case 11:
        return BucketGroup;
    case 17:
        return PenGroup;
    default:
        return DrawGroup;
    }
}

ToolSettingsProfile& Director::profile(ToolSettingsGroup group)
{
    // The draw group and any out-of-range number end up here, so callers always get a reference to
    // an existing profile.
    if (!isProfileGroup(group))
        return drawProfile;
    // Subtracting one relies on the profile groups being numbered from 1, with 0 left for the draw
    // group.
    return groupProfiles[static_cast<std::size_t>(group - 1)];
}

const ToolSettingsProfile& Director::profile(ToolSettingsGroup group) const
{
    if (!isProfileGroup(group))
        return drawProfile;
    return groupProfiles[static_cast<std::size_t>(group - 1)];
}

// Resolved from currentTool at each call. A reference kept across a tool switch still refers to
// the earlier tool's profile.
ToolSettingsProfile& Director::activeProfile()
{
    return profile(settingsGroupForTool(currentTool));
}

const ToolSettingsProfile& Director::activeProfile() const
{
    return profile(settingsGroupForTool(currentTool));
}

// The order of the steps matters: base is the fallback for the draw profile, which in turn is the
// fallback for the pencil, blob, segment, bucket and pen. With only an old draw/thickness of 30
// stored, all of those start at 30. Without settings, the profiles keep what they hold.
void Director::loadToolSettingsProfiles()
{
    const SettingsAccess* s = settings();
    if (!s)
        return;

    // 1. The base profile with the older keys applied.
    ToolSettingsProfile base;
    if (s->hasSettingValue(QStringLiteral("draw/thickness"))) {
        base.brush.thickness = profileFiniteValue(*s, QStringLiteral("draw/thickness"));
        // Repaired before it can serve as a fallback for the draw profile.
        if (!(base.brush.thickness > 0.0))
            base.brush.thickness = 10.0;
    }
    if (s->hasSettingValue(QStringLiteral("draw/precision"))) {
        base.ink.precision = profileFiniteValue(*s, QStringLiteral("draw/precision"));
        if (!(base.ink.precision > 0.0))
            base.ink.precision = 40.0;
    }
    if (s->hasSettingValue(QStringLiteral("draw/strokesmoothing"))) {
        base.ink.strokeSmoothing = s->getSettingValueDouble(QStringLiteral("draw/strokesmoothing"));
        if (!(base.ink.strokeSmoothing >= 0.0 && base.ink.strokeSmoothing <= 100.0))
            base.ink.strokeSmoothing = 0.0;
    }
    // Not checked here, because readInk tests the value after choosing it: an old 150 used as the
    // fallback turns into 20.
    if (s->hasSettingValue(QStringLiteral("draw/stabilization")))
        base.ink.stabilization = s->getSettingValueInt(QStringLiteral("draw/stabilization"));

    // 2. Draw profile; its stroke smoothing is never taken from the store.
    readProfile(*s, DrawGroup, drawProfile, base);
    // Cleared before the other groups are read, so a group without its own smoothing key inherits
    // 0 from here and not the older stored value.
    drawProfile.ink.strokeSmoothing = 0.0;

    // 3. Pencil: the draw profile with a finer precision and no pressure, then its own keys.
    ToolSettingsProfile& pencil = profile(PencilGroup);
    pencil = drawProfile;
    pencil.ink.precision = 8.0;
    pencil.ink.pressure = false;
    // A separate copy keeps the fallback fixed while readProfile writes into the pencil.
    const ToolSettingsProfile pencilFallback = pencil;
    readProfile(*s, PencilGroup, pencil, pencilFallback);
    // readInk accepts any positive precision, so the pencil's limit is applied afterwards: a
    // stored 35 becomes 20.
    pencil.ink.precision = std::min(pencil.ink.precision, 20.0);

    // 4. Blob: always filled, thickness at most 300.
    ToolSettingsProfile& blob = profile(BlobGroup);
    readProfile(*s, BlobGroup, blob, drawProfile);
    // Has to follow the read, which copies the fill flag from the draw profile and would undo it.
    blob.brush.filled = true;
    // Also limits an inherited size: a draw thickness of 500 with no blob key gives 300.
    blob.brush.thickness = std::min(blob.brush.thickness, 300.0);

    // 5. Segment tools.
    readProfile(*s, SegmentGroup, profile(SegmentGroup), drawProfile);

    // 6. Polyfill: only the brush part, from a fallback filled with the polyfill colour.
    ToolSettingsProfile& polyfill = profile(PolyfillGroup);
    // Built from the type's defaults and not from the draw profile, so the polyfill thickness does
    // not follow the draw tool's.
    ToolBrushSettings polyfillFallback;
    polyfillFallback.fillGradient = GradientData::solid(polyfillToolColor);
    polyfill.brush = readBrush(*s, prefixFor(PolyfillGroup), polyfillFallback);
    // Read back after the repair: an invalid colour passed in above returns as black, keeping the
    // member and the profile equal.
    polyfillToolColor = polyfill.brush.fillGradient.primaryColor();

    // 7. Bucket and pen.
    readProfile(*s, BucketGroup, profile(BucketGroup), drawProfile);
    readProfile(*s, PenGroup, profile(PenGroup), drawProfile);
}

// Without includeInk the ink keys already stored stay as they are. Each call ends in a flush,
// which is why the slider slots call it at release and not at every step.
void Director::persistToolSettingsProfile(ToolSettingsGroup group, bool includeInk)
{
    SettingsAccess* s = settings();
    if (!s)
        return;
    // Settled once, so the profile being read and the prefix being written always belong to the
    // same group.
    const ToolSettingsGroup effective = isProfileGroup(group) ? group : DrawGroup;
    const ToolSettingsProfile& p = profile(effective);
    const QString prefix = prefixFor(effective);
    s->setSettingValue(prefix + QStringLiteral("thickness"), p.brush.thickness);
    s->setSettingValue(prefix + QStringLiteral("filled"), p.brush.filled);
    if (includeInk) {
        s->setSettingValue(prefix + QStringLiteral("precision"), p.ink.precision);
        s->setSettingValue(prefix + QStringLiteral("strokesmoothing"), p.ink.strokeSmoothing);
        s->setSettingValue(prefix + QStringLiteral("stabilization"), p.ink.stabilization);
        s->setSettingValue(prefix + QStringLiteral("static"), p.ink.isStatic);
        s->setSettingValue(prefix + QStringLiteral("pressure"), p.ink.pressure);
        s->setSettingValue(prefix + QStringLiteral("behind"), p.ink.behind);
        // The same condition as in readInk, which looks for these two keys only when loading the
        // pen.
        if (effective == PenGroup) {
            s->setSettingValue(prefix + QStringLiteral("autocurve"), p.ink.autoCurve);
            s->setSettingValue(prefix + QStringLiteral("autocurvestrength"),
                               p.ink.autoCurveStrength);
        }
    }
    s->flushSettings();
}

void Director::setDrawStabilizationType(int type)
{
    // Any number other than 1 is stored as 0.
    drawStabilizationType = type == 1 ? 1 : 0;
    if (SettingsAccess* s = settings())
        s->updateSettingInt(QStringLiteral("draw/stabilizationtype"), drawStabilizationType);
}

// ---- getters ------------------------------------------------------------------------------------

double Director::getThickness() const
{
    // Reads the same group topBarThicknessChanged writes in its default case. The eraser, sculpt
    // and width sizes are separate members and are not returned here.
    return activeProfile().brush.thickness;
}
QColor Director::getDrawColor() const
{
    return activeProfile().brush.color;
}
// The profile getters form one set offered to the tools and panels. The freehand code and the
// tool-options bar read the fill flag, the fill colour and the static flag from the profile
// itself, which for the tools they serve is the one these getters choose.
bool Director::getDrawFill() const
{
    return activeProfile().brush.filled;
}
QColor Director::getDrawFillColor() const
{
    // For a gradient fill this is only its primary colour; getDrawFillGradient gives the whole.
    return activeProfile().brush.fillGradient.primaryColor();
}
const GradientData& Director::getDrawFillGradient() const
{
    return activeProfile().brush.fillGradient;
}
int Director::getDrawFillPaintMode() const
{
    return activeProfile().brush.fillPaintMode;
}
const FillTextureSettings& Director::getDrawFillTexture() const
{
    return activeProfile().brush.fillTexture;
}

// Takes the paint straight from the active profile. Swatch links are not followed here;
// resolvedToolFillPaint does that.
FillPaintData Director::getDrawFillPaint() const
{
    FillPaintData paint;
    paint.gradient = getDrawFillGradient();
    paint.mode = getDrawFillPaintMode();
    paint.texture = getDrawFillTexture();
    // Works on the local copy, so the stored profile is not changed by reading it.
    normalizeFillPaintData(paint);
    return paint;
}

FillPaintData Director::getActiveFillPaint() const
{
    return getDrawFillPaint();
}

namespace {

// The precision, smoothing and static flag come from the blob or pencil profile for those tools
// and from the draw profile for every other.
const ToolSettingsProfile& inkProfile(const Director& d)
{
    // Must choose as inkOptionGroup does, since that decides where the bar's sliders write. A pen
    // or segment tool therefore reads the draw profile here, although its thickness comes from its
    // own group.
    if (d.currentTool == 13)
        return d.profile(BlobGroup);
    if (d.currentTool == 16)
        return d.profile(PencilGroup);
    return d.drawProfile;
}

} // namespace

double Director::getPrecision() const
{
    return inkProfile(*this).ink.precision;
}
// Held to 0..100 here, for a stored profile may say otherwise; every user takes it as it is.
double Director::getDrawStrokeSmoothing() const
{
    return std::clamp(inkProfile(*this).ink.strokeSmoothing, 0.0, 100.0);
}
bool Director::getDrawStatic() const
{
    return inkProfile(*this).ink.isStatic;
}

int Director::getDrawStabilization() const
{
    if (currentTool == 13)
        return profile(BlobGroup).ink.stabilization;
    // The pencil reports 0 whatever stabilization its profile holds.
    if (currentTool == 16)
        return 0;
    return drawProfile.ink.stabilization;
}

bool Director::getDrawPressure() const
{
    if (currentTool == 12)
        return eraserPressure;
    if (currentTool == 13)
        return profile(BlobGroup).ink.pressure;
    // Fixed to false for the pencil, regardless of the flag in its profile.
    if (currentTool == 16)
        return false;
    return drawProfile.ink.pressure;
}

bool Director::getDrawBehind() const
{
    // The bucket has its own flag here, while the precision, smoothing and static getters give it
    // the draw profile's values. The pen and segment tools fall through to the draw profile.
    if (currentTool == 11)
        return profile(BucketGroup).ink.behind;
    if (currentTool == 13)
        return profile(BlobGroup).ink.behind;
    if (currentTool == 16)
        return profile(PencilGroup).ink.behind;
    return drawProfile.ink.behind;
}
