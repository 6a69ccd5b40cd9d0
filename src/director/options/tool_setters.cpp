// The tool options that the tools of this folder read: colours and fills picked for a tool, the
// pen's auto-curve, the line and shape options; the tool eyedropper and the polyfill fill paint.
#include "director/core/director.h"

#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "model/polyfill.h"
#include "seams/settings_access.h"
#include "tools/tool.h"

#include <algorithm>
#include <cmath>

namespace {

// toolColorLinks holds the stroke links first, indexed by ToolSettingsGroup 0 to 6, and the fill
// links after them, so the fill link of PolyfillGroup sits at 7 + 4 = 11. A new group has to raise
// this start, or its stroke link would share a slot with the fill link of DrawGroup.
constexpr std::size_t kToolFillLinkStart = 7;
// A tool number to compare with currentTool, not a ToolSettingsGroup: there 5 is BucketGroup,
// while the settings changed for this tool are those of PolyfillGroup, 4.
constexpr int kSetterFillTool = 5;

// The setters call this before they store a colour picked by hand, so that the tool's slot no
// longer names a swatch as the source of its colour.
void dropToolColorLink(ColorLink& link)
{
    link.linked = false;
    link.swatchId.clear();
}

} // namespace

// The colour goes into the profile of the tool's group, so the other tools of that group take it
// too. Each drag step changes the live profile, but only the release persists it.
void Director::drawColorChanged(const QColor& color, bool dragging)
{
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    dropToolColorLink(toolColorLinks[static_cast<std::size_t>(group)]);
    profile(group).brush.color = color;
    if (!dragging)
        persistToolSettingsProfile(group, false);
    // The bar previewed the colour while the link still held; the stored colour is unlinked now.
    if (topBar)
        topBar->setStrokeSwatchPreview(GradientData::solid(color), false);
}

void Director::drawFillPaintChanged(const FillPaintData& paint, bool dragging)
{
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    dropToolColorLink(toolColorLinks[kToolFillLinkStart + static_cast<std::size_t>(group)]);
    // The gradient is normalised first, then the paint as a whole. The profile, polyfillToolColor
    // and the top bar are all fed from this one copy, so they cannot disagree about the fill.
    FillPaintData normalized = paint;
    normalized.gradient.normalize();
    normalizeFillPaintData(normalized);
    ToolBrushSettings& brush = profile(group).brush;
    brush.fillGradient = normalized.gradient;
    brush.fillPaintMode = normalized.mode;
    brush.fillTexture = normalized.texture;
    if (group == PolyfillGroup)
        polyfillToolColor = normalized.gradient.primaryColor();
    if (!dragging)
        persistToolSettingsProfile(group, false);
    if (topBar)
        topBar->setFillSwatchPreview(normalized, false);
    if (topBar && group == PolyfillGroup)
        topBar->setPolyfillSwatchPreview(normalized.gradient, false);
}

// The profile changes before the pen is told, so onAutoCurveSettingsChanged finds the new value
// there. A toggle has no drag steps and is persisted at once.
void Director::penAutoCurveToggled(bool on)
{
    profile(PenGroup).ink.autoCurve = on;
    persistToolSettingsProfile(PenGroup, true);
    if (Tool* pen = penToolObject())
        pen->onAutoCurveSettingsChanged();
}

void Director::penAutoCurveStrengthChanged(double strength, bool dragging)
{
    profile(PenGroup).ink.autoCurveStrength = std::clamp(strength, 0.0, 100.0);
    // The pen curves with every step of a drag at once; the store is written, and flushed to
    // disk, once at the release, as the other sliders are.
    if (!dragging)
        persistToolSettingsProfile(PenGroup, true);
    if (Tool* pen = penToolObject())
        pen->onAutoCurveSettingsChanged();
}

void Director::topBarSegmentInheritChanged(bool on)
{
    segmentInherit = on;
}

void Director::topBarShapeRelativeThicknessChanged(bool on)
{
    shapeRelativeThickness = on;
}

void Director::topBarShapePointRoundingChanged(double value, bool transient)
{
    // The clamp comes before the store and the redraw, so both see the same value: 130 becomes
    // 100, and -5 becomes 0.
    shapePointRounding = std::clamp(value, 0.0, 100.0);
    if (!transient)
        if (SettingsAccess* s = settings())
            s->updateSettingDouble(QStringLiteral("tools/shape/pointrounding"), shapePointRounding);
    // While a slider drags, the timeline is left alone and no frames are prepared.
    updateViews(transient);
}

void Director::topBarShapeStarIndentChanged(double value, bool transient)
{
    shapeStarIndent = std::clamp(value, 0.0, 90.0);
    if (!transient)
        if (SettingsAccess* s = settings())
            s->updateSettingDouble(QStringLiteral("tools/shape/starindent"), shapeStarIndent);
    // While a slider drags, the timeline is left alone and no frames are prepared.
    updateViews(transient);
}

// The value is clamped while still a double, because lround has no defined result for numbers too
// large for its return type. 7.5 gives 8 points, 40 gives 12 and 1 gives 3. A value that is not
// finite still runs the store and the view update below, with the old count.
void Director::topBarShapeStarPointsChanged(double value, bool transient)
{
    // NaN and infinities keep the current count.
    if (std::isfinite(value))
        shapeStarPoints =
            std::clamp(static_cast<int>(std::lround(std::clamp(value, 3.0, 12.0))), 3, 12);
    if (!transient)
        if (SettingsAccess* s = settings())
            s->updateSettingInt(QStringLiteral("tools/shape/starpoints"), shapeStarPoints);
    // While a slider drags, the timeline is left alone and no frames are prepared.
    updateViews(transient);
}

// The picked colour always becomes the solid default of the polyfill tool. With that tool active
// and a polyfill selected it also edits the canvas, and the function then returns before the
// persist and swatch preview at the end.
void Director::topBarPolyfillColorChanged(const QColor& color, bool dragging)
{
    dropToolColorLink(toolColorLinks[kToolFillLinkStart + PolyfillGroup]);
    ToolBrushSettings& brush = profile(PolyfillGroup).brush;
    brush.fillGradient = GradientData(color);
    brush.fillPaintMode = FillPaintSolid;
    polyfillToolColor = color;
    if (currentTool == kSetterFillTool && selectedPolyfill != -1) {
        // The release of a drag also arrives with dragging false, so the flag alone cannot tell it
        // from a single pick. If a colour drag is still pending, the release must go on to
        // sliderEdit to close its record; otherwise the pick is one complete edit for
        // polyfillColorChanged.
        if (!dragging && !propedit::ownsPendingDrag(*this, propedit::PolyfillColorDrag)) {
            polyfillColorChanged(color);
            return;
        }
        // Every step of a drag shows on the canvas; the drag's first step opens the one undo
        // record and the release closes it.
        if (selectedFigures.empty())
            return;
        // The ids are taken by value, and the figure and polyfill are looked up again in each
        // frame, since their addresses and positions can differ from key to key. A frame that
        // lacks either one is left unchanged and reported with false.
        const int figureId = selectedFigures.front();
        const int polyfillId = selectedPolyfill;
        propedit::sliderEdit(
            *this, propedit::PolyfillColorDrag, dragging, selectedFrames,
            [figureId, polyfillId, &color](Frame& frame, int) {
                Figure* figure = frame.findFigureMutable(figureId);
                if (!figure)
                    return false;
                const int at = figure->getPolyfillPosition(polyfillId);
                if (at < 0)
                    return false;
                figure->polyfills[static_cast<std::size_t>(at)].setColor(color);
                return true;
            },
            true);
        setSceneDirty();
        if (!selectedFrames.empty() && viewer)
            viewer->invalidateOnions();
        updateViews(false);
        return;
    }
    // A drag stores its released colour only.
    if (!dragging)
        persistToolSettingsProfile(PolyfillGroup, false);
    if (topBar)
        topBar->setPolyfillSwatchPreview(brush.fillGradient, false);
}

// Gives the gradient of the selected polyfill in the current keyframe. If there is no keyframe, no
// selection, or the key lacks the figure or polyfill, it falls back to the tool's own fill, so
// callers get a gradient in every case.
GradientData Director::resolvedPolyfillToolGradient() const
{
    const Frame* frame = currentKeyframeFrame();
    if (frame && !selectedFigures.empty() && selectedPolyfill != -1) {
        if (const Figure* figure = frame->findFigure(selectedFigures.front())) {
            const int at = figure->getPolyfillPosition(selectedPolyfill);
            if (at >= 0)
                return figure->polyfills[static_cast<std::size_t>(at)].getGradient();
        }
    }
    return resolvedToolFillPaint(PolyfillGroup).gradient;
}

// The picked colour replaces the hue but keeps the opacity already in use: with a current alpha of
// 128, an opaque red is stored as red with alpha 128. The tool number decides whether it lands in
// the stroke, the fill, the polyfill default or the selected polyfill.
void Director::applyToolEyedropperColor(const QColor& picked)
{
    if (!picked.isValid() || currentTool > 17)
        return;
    QColor color = picked;
    const int tool = currentTool;
    if (tool == 4 || tool == 15 || tool == 17) {
        const QColor current = activeProfile().brush.color;
        if (current.isValid())
            color.setAlpha(current.alpha());
        drawColorChanged(color);
    } else if (tool == 11 || tool == 13) {
        FillPaintData paint = getDrawFillPaint();
        const QColor primary = paint.gradient.primaryColor();
        if (primary.isValid())
            color.setAlpha(primary.alpha());
        paint.gradient.setPrimaryColor(color);
        drawFillPaintChanged(paint);
        if (topBar)
            topBar->refreshLinkedToolSwatchPreviews();
    } else if (tool == kSetterFillTool && (selectedPolyfill == -1 || selectedFigures.empty())) {
        // This branch also takes a selected polyfill without a selected figure, since
        // polyfillGradientChanged would return in that state without storing the colour.
        dropToolColorLink(toolColorLinks[kToolFillLinkStart + PolyfillGroup]);
        ToolBrushSettings& brush = profile(PolyfillGroup).brush;
        const QColor primary = brush.fillGradient.primaryColor();
        if (primary.isValid())
            color.setAlpha(primary.alpha());
        brush.fillGradient.setPrimaryColor(color);
        brush.fillGradient.normalize();
        // normalizeFillPaintData works on gradient, mode and texture together, so the three brush
        // fields are packed into one paint and copied back afterwards.
        FillPaintData paint;
        paint.gradient = brush.fillGradient;
        paint.mode = brush.fillPaintMode;
        paint.texture = brush.fillTexture;
        normalizeFillPaintData(paint);
        brush.fillGradient = paint.gradient;
        brush.fillPaintMode = paint.mode;
        brush.fillTexture = paint.texture;
        polyfillToolColor = brush.fillGradient.primaryColor();
        persistToolSettingsProfile(PolyfillGroup, false);
        if (topBar)
            topBar->setPolyfillSwatchPreview(brush.fillGradient, false);
    } else if (tool == kSetterFillTool) {
        // Starts from the selected polyfill's own gradient, not the tool default, and changes only
        // its primary colour before handing it on as an edit.
        GradientData gradient = resolvedPolyfillToolGradient();
        const QColor primary = gradient.primaryColor();
        if (primary.isValid())
            color.setAlpha(primary.alpha());
        gradient.setPrimaryColor(color);
        polyfillGradientChanged(gradient);
    }
}

// Without a selected polyfill this changes the tool default; with one it writes the gradient into
// each selected key of the active layer that holds it and records the change for undo.
void Director::polyfillGradientChanged(const GradientData& gradient, bool dragging)
{
    if (currentTool == kSetterFillTool && selectedPolyfill == -1) {
        dropToolColorLink(toolColorLinks[kToolFillLinkStart + PolyfillGroup]);
        ToolBrushSettings& brush = profile(PolyfillGroup).brush;
        brush.fillGradient = gradient;
        brush.fillGradient.normalize();
        brush.fillPaintMode = 1;
        polyfillToolColor = brush.fillGradient.primaryColor();
        // A drag stores its released colour only.
        if (!dragging)
            persistToolSettingsProfile(PolyfillGroup, false);
        if (topBar)
            topBar->setPolyfillSwatchPreview(gradient, false);
        return;
    }
    if (selectedFigures.empty())
        return;
    const int figureId = selectedFigures.front();
    // The three lists of the record run in parallel. With frames 1, 5 and 9 selected and keys
    // holding the polyfill only at 1 and 9, each list gets two entries.
    propedit::FrameRecord record;
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size())) {
        auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
        for (int f : selectedFrames) {
            // Only keys that exist: a selected number that is not a key creates nothing.
            auto key = frames.find(f);
            if (key == frames.end())
                continue;
            Figure* figure = key->second.findFigureMutable(figureId);
            if (!figure)
                continue;
            for (std::size_t i = 0; i < figure->polyfills.size(); ++i) {
                if (std::as_const(figure->polyfills)[i].id != selectedPolyfill)
                    continue;
                record.before.push_back(key->second);
                // Fetched again after the key was copied into record.before, so that the write
                // goes to the live key and the saved copy keeps the old gradient.
                figure = key->second.findFigureMutable(figureId);
                figure->polyfills[i].setGradient(gradient);
                record.after.push_back(key->second);
                record.frames.push_back(f);
            }
        }
    }
    for (int f : selectedFrames)
        updateThumbnail(f);
    setSceneDirty();
    if (!selectedFrames.empty() && viewer)
        viewer->invalidateOnions();
    updateViews(dragging);
    // Called on every step, with the dragging flag, so that the steps of one drag can be told from
    // its release.
    propedit::addPopupDragRecord(*this, propedit::PolyfillFillDrag, dragging, record);
}
