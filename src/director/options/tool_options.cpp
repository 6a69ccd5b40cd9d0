// The tool options the bar sends that have no home in the colour setters: sizes, ink capture,
// snapping, the eraser, sculpt, bucket and IK values, brush textures and the ink flags. Each
// slot stores the value where the tools read it; sliders report every step of a drag, so the
// settings are written once, at release, and only the in-memory value follows the drag.
#include "director/core/director.h"

#include "seams/settings_access.h"

#include <algorithm>
#include <cmath>

namespace {

// The same ids stand as bare numbers in settingsGroupForTool and in the profile getters, so a
// change here must be made there too.
constexpr int kOptionEraser = 12;
constexpr int kOptionBlob = 13;
constexpr int kOptionSculpt = 14;
constexpr int kOptionPencil = 16;
constexpr int kOptionWidth = 19;
constexpr int kOptionBucket = 11;

// The ink profile the precision, smoothing, stabilisation and static flag edit: the pencil's
// and the blob's own, every other tool's the draw profile, whatever group the tool draws with.
ToolSettingsGroup inkOptionGroup(int tool)
{
    if (tool == kOptionPencil)
        return PencilGroup;
    if (tool == kOptionBlob)
        return BlobGroup;
    // Tool 2, for example, keeps its thickness in the segment group while its precision is edited
    // here, in the draw profile. inkProfile makes the same choice when reading, and the two must
    // agree or a slider would edit a value the getter does not return.
    return DrawGroup;
}

// Values out of a slider are finite; a typed NaN or infinity keeps what is stored.
bool usable(double value)
{
    return std::isfinite(value);
}

// Truncated toward zero, then limited; works on values far outside an int.
int truncatedInRange(double value, int low, int high)
{
    // Limiting before the cast matters, because converting a double that does not fit an int is
    // undefined. With limits 0 and 100, 37.9 gives 37, -0.9 gives 0 and 1e12 gives 100. A NaN
    // would pass through the clamp, so callers test usable first.
    return static_cast<int>(std::clamp(std::trunc(value), double(low), double(high)));
}

// Rounded half away from zero, then limited.
int roundedInRange(double value, int low, int high)
{
    // With limits 2 and 36, 16.5 gives 17 and 1.2 gives 2. As above, the caller must have ruled
    // out NaN.
    return static_cast<int>(std::clamp(std::round(value), double(low), double(high)));
}

} // namespace

void Director::topBarThicknessChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    // Stays null during a drag, so one null check below covers both a running drag and absent
    // settings.
    SettingsAccess* store = dragging ? nullptr : settings();
    switch (currentTool) {
    case kOptionEraser:
        eraserThickness = value;
        if (store)
            store->updateSettingDouble(QStringLiteral("draw/eraserthickness"), eraserThickness);
        break;
    case kOptionSculpt:
        sculptThickness = std::clamp(value, 0.0, 1500.0);
        if (store)
            store->updateSettingDouble(QStringLiteral("draw/sculptthickness"), sculptThickness);
        break;
    case kOptionWidth:
        widthThickness = std::clamp(value, 0.0, 1500.0);
        if (store)
            store->updateSettingDouble(QStringLiteral("draw/widththickness"), widthThickness);
        break;
    case kOptionBlob:
        // The loader applies the same upper limit of 300 to a stored blob thickness; keep the two
        // equal, or a size set here would shrink at the next load.
        profile(BlobGroup).brush.thickness = std::clamp(value, 0.0, 300.0);
        // False leaves the stored ink keys alone, since only a brush value changed.
        if (!dragging)
            persistToolSettingsProfile(BlobGroup, false);
        break;
    default: {
        // Thickness follows the tool's own group, so the segment, polyfill, bucket and pen tools
        // each keep a separate size, unlike the ink values, which go through inkOptionGroup.
        const ToolSettingsGroup group = settingsGroupForTool(currentTool);
        profile(group).brush.thickness = value;
        if (!dragging)
            persistToolSettingsProfile(group, false);
    }
    }
    // Runs for drag steps as well, so the overlay keeps up with the slider before anything is
    // saved.
    if (viewer)
        viewer->refreshDrawBrushOverlay();
}

void Director::drawFillColorChanged(const QColor& color)
{
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    ToolBrushSettings& brush = profile(group).brush;
    brush.fillGradient = GradientData::solid(color);
    // The mode has to change together with the gradient: 0 goes with a flat colour here and 1 with
    // a gradient in drawFillGradientChanged. Left alone, picking a flat colour would keep the
    // previous mode.
    brush.fillPaintMode = 0;
    persistToolSettingsProfile(group, false);
}

void Director::drawFillGradientChanged(const GradientData& gradient)
{
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    ToolBrushSettings& brush = profile(group).brush;
    brush.fillGradient = gradient;
    // Normalized on the stored copy, because getDrawFillGradient hands out that object as it is.
    brush.fillGradient.normalize();
    brush.fillPaintMode = 1;
    persistToolSettingsProfile(group, false);
}

void Director::drawFillToggled(bool on)
{
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    // The bar hands the shown flag back at every switch to an ink tool; only a change is worth a
    // write and a sync of the settings file.
    if (profile(group).brush.filled == on)
        return;
    profile(group).brush.filled = on;
    persistToolSettingsProfile(group, false);
}

void Director::topBarPrecisionChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    const ToolSettingsGroup group = inkOptionGroup(currentTool);
    // The limit depends on the group: 30 becomes 20 for the pencil and stays 30 for the draw
    // profile, while the blob stores it unchanged. The pencil's 20 is also the cap applied at
    // load.
    double stored = value;
    if (group == PencilGroup)
        stored = std::clamp(value, 1.0, 20.0);
    else if (group == DrawGroup)
        stored = std::clamp(value, 1.0, 40.0);
    profile(group).ink.precision = stored;
    if (!dragging)
        persistToolSettingsProfile(group, true);
}

void Director::topBarStrokeSmoothingChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    const double smoothing = std::clamp(value, 0.0, 100.0);
    SettingsAccess* store = dragging ? nullptr : settings();
    // The sculpt and width tools use this slider for their strength, which lives in Director
    // members and not in a profile. Both branches return early so the draw profile's smoothing is
    // not overwritten.
    if (currentTool == kOptionSculpt) {
        sculptStrength = smoothing;
        if (store)
            store->updateSettingDouble(QStringLiteral("draw/sculptstrength"), sculptStrength);
        return;
    }
    if (currentTool == kOptionWidth) {
        widthStrength = smoothing;
        if (store)
            store->updateSettingDouble(QStringLiteral("draw/widthstrength"), widthStrength);
        return;
    }
    const ToolSettingsGroup group = inkOptionGroup(currentTool);
    profile(group).ink.strokeSmoothing = smoothing;
    if (!dragging)
        persistToolSettingsProfile(group, true);
}

void Director::topBarStabilizationChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    const ToolSettingsGroup group = inkOptionGroup(currentTool);
    // Truncated, so 37.9 is stored as 37. The range matches the one readInk accepts; a value
    // outside it would be replaced by 20 at the next load.
    profile(group).ink.stabilization = truncatedInRange(value, 0, 100);
    if (!dragging)
        persistToolSettingsProfile(group, true);
}

void Director::topBarDrawSnapChanged(bool on)
{
    drawSnap = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(QStringLiteral("draw/snap"), on);
    if (viewer)
        viewer->refreshDrawBrushOverlay();
}

void Director::topBarDrawSnapRadiusChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    // Rounded rather than truncated, unlike the stabilization and chain length values: 16.5
    // becomes 17.
    drawSnapRadius = roundedInRange(value, 2, 36);
    if (!dragging)
        if (SettingsAccess* store = settings())
            store->updateSettingInt(QStringLiteral("draw/snapradius"), drawSnapRadius);
    if (viewer)
        viewer->refreshDrawBrushOverlay();
}

void Director::topBarIkChainLengthChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    // Truncated, so 4.9 gives 4, and a chain never gets shorter than 2 or longer than 10 through
    // this slot.
    ikChainLength = truncatedInRange(value, 2, 10);
    if (!dragging)
        if (SettingsAccess* store = settings())
            store->updateSettingInt(QStringLiteral("ik/chainlength"), ikChainLength);
}

void Director::topBarCharacterPlaceholderReachChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    characterPlaceholderReach = roundedInRange(value, 50, 500);
    if (!dragging)
        if (SettingsAccess* store = settings())
            store->updateSettingInt(QStringLiteral("character/placeholderreach"),
                                    characterPlaceholderReach);
    // Called for every drag step, so the change shows before release.
    updateViews(true);
}

void Director::topBarEraserModeChanged(int mode)
{
    SettingsAccess* store = settings();
    // Sculpt shares this slot, and the same number selects a different mode in each tool, so the
    // branch returns before the eraser's mode can be touched.
    if (currentTool == kOptionSculpt) {
        sculptMode = mode >= 0 && mode <= 3 ? mode : 0;
        if (store)
            store->updateSettingInt(QStringLiteral("draw/sculptmode"), sculptMode);
        return;
    }
    // An unknown mode falls back to 5, the member's default, instead of to the nearest limit: both
    // -1 and 9 give 5. Sculpt falls back to 0 in the same way.
    eraserMode = mode >= 0 && mode <= 5 ? mode : 5;
    if (store)
        store->updateSettingInt(QStringLiteral("draw/erasermode"), eraserMode);
}

void Director::topBarEraserStabilizationChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    eraserStabilization = truncatedInRange(value, 0, 100);
    if (!dragging)
        if (SettingsAccess* store = settings())
            store->updateSettingInt(QStringLiteral("draw/eraserstabilization"),
                                    eraserStabilization);
}

void Director::topBarBrushTextureChanged(const StrokeBrushSettings& settings)
{
    // A copy is needed because the index may have to be raised to 0; the preset and the profile
    // then both receive the corrected version.
    StrokeBrushSettings brush = settings;
    brush.index = std::max(brush.index, 0);
    setStrokeBrushPreset(brush);
    // Differs from inkOptionGroup in that the segment tools and the pen have their own brush. It
    // also differs from settingsGroupForTool: tools 5 and 11 are not listed, so their brush goes
    // to the draw profile.
    ToolSettingsGroup group = DrawGroup;
    switch (currentTool) {
    case 2:
    case 3:
    case 15:
        group = SegmentGroup;
        break;
    case kOptionBlob:
        group = BlobGroup;
        break;
    case kOptionPencil:
        group = PencilGroup;
        break;
    case 17:
        group = PenGroup;
        break;
    default:
        break;
    }
    profile(group).ink.brush = brush;
    persistToolSettingsProfile(group, true);
}

// Reached by name through the meta-object system only; no signal is connected to it.
void Director::setFigureBrushTexture(int brushIndex)
{
    // The index is turned into a full preset first, and a negative index is treated as 0.
    setFigureBrushSettings(strokeBrushPresetForIndex(std::max(brushIndex, 0)));
}

void Director::setDrawingStrokeBrushTexture(int brushIndex)
{
    setDrawingStrokeBrushSettings(strokeBrushPresetForIndex(std::max(brushIndex, 0)));
}

void Director::topBarStaticChanged(bool on)
{
    const ToolSettingsGroup group = inkOptionGroup(currentTool);
    profile(group).ink.isStatic = on;
    persistToolSettingsProfile(group, true);
}

void Director::topBarPressureChanged(bool on)
{
    // The eraser's pressure is a plain member with its own key, and getDrawPressure reads it from
    // there. Returning here keeps the draw profile's pressure as it was.
    if (currentTool == kOptionEraser) {
        eraserPressure = on;
        if (SettingsAccess* store = settings())
            store->updateSetting(QStringLiteral("draw/eraserpressure"), on);
        return;
    }
    // The pencil draws without pressure, so its toggle edits the draw profile.
    const ToolSettingsGroup group = currentTool == kOptionBlob ? BlobGroup : DrawGroup;
    profile(group).ink.pressure = on;
    persistToolSettingsProfile(group, true);
}

void Director::topBarDrawBehindChanged(bool on)
{
    ToolSettingsGroup group = inkOptionGroup(currentTool);
    // inkOptionGroup would send the bucket to the draw profile, but getDrawBehind reads the
    // bucket's own flag for tool 11, so the group is replaced here.
    if (currentTool == kOptionBucket)
        group = BucketGroup;
    profile(group).ink.behind = on;
    persistToolSettingsProfile(group, true);
}

void Director::topBarBucketHoleChanged(bool on)
{
    // A toggle has no drag phase, so it is saved at once.
    bucketHoles = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(QStringLiteral("draw/bucketholes"), on);
}

void Director::topBarBucketHairlinesChanged(bool on)
{
    bucketHairlines = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(QStringLiteral("draw/buckethairlines"), on);
}

void Director::topBarBucketGapSizeChanged(double value, bool dragging)
{
    if (!usable(value))
        return;
    // Fractions are kept, so 2.5 stays 2.5, while -1 becomes 0 and 25 becomes 20.
    bucketGapSize = std::clamp(value, 0.0, 20.0);
    if (!dragging)
        if (SettingsAccess* store = settings())
            store->updateSettingDouble(QStringLiteral("draw/bucketgapsize"), bucketGapSize);
}
