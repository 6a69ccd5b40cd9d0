// The colours a drawing tool gives to what it creates: the profile's colours, or the palette
// swatches they are linked to, so that what was drawn with a linked colour follows the swatch.
#include "director/core/director.h"

#include "color/linked_color_resolver.h"
#include "drawing/stroke_paint_edits.h"
#include "model/polyfill.h"

#include <algorithm>

namespace {

// The tool links hold the stroke links of groups 0..6 first, then their fill links.
constexpr std::size_t kToolFillLinkOffset = 7;

// A link counts only with both the flag and a swatch id; a flagged link without a swatch leaves
// the tool on its profile colour.
bool toolLinkOn(const ColorLink& link)
{
    return link.linked && !link.swatchId.isEmpty();
}

} // namespace

const ColorLink& Director::toolStrokeColorLink(ToolSettingsGroup group) const
{
    // The clamp keeps the index inside the stroke half of the array: a group of 9 reads entry 6, a
    // negative one entry 0.
    return toolColorLinks[static_cast<std::size_t>(std::clamp(int(group), 0, 6))];
}

const ColorLink& Director::toolFillColorLink(ToolSettingsGroup group) const
{
    // The fill link of group 2 is entry 7 + 2 = 9; the highest entry reached is 13, so the array
    // needs 14.
    return toolColorLinks[kToolFillLinkOffset +
                          static_cast<std::size_t>(std::clamp(int(group), 0, 6))];
}

GradientData Director::resolvedToolStrokeGradient(ToolSettingsGroup group) const
{
    // The link is handed over without testing toolLinkOn, with the profile colour as a flat
    // gradient beside it. The appliers below test the link themselves before they use this result.
    GradientData paint = LinkedColorResolver::resolveGradient(
        toolStrokeColorLink(group), GradientData::solid(profile(group).brush.color));
    paint.normalize();
    return paint;
}

FillPaintData Director::resolvedToolFillPaint(ToolSettingsGroup group) const
{
    const ToolSettingsProfile& p = profile(group);
    FillPaintData paint;
    paint.gradient = p.brush.fillGradient;
    paint.mode = p.brush.fillPaintMode;
    paint.texture = p.brush.fillTexture;
    // Only the gradient comes from the swatch. Paint mode and texture stay the profile's, whether
    // the link is on or off.
    if (toolLinkOn(toolFillColorLink(group))) {
        paint.gradient =
            LinkedColorResolver::resolveGradient(toolFillColorLink(group), p.brush.fillGradient);
        paint.gradient.normalize();
    }
    return paint;
}

void Director::applyToolStrokeColorToFigure(Figure& figure, ToolSettingsGroup group) const
{
    const ColorLink& link = toolStrokeColorLink(group);
    if (!toolLinkOn(link))
        figure.setColor(profile(group).brush.color);
    else
        figure.applyLinkedStrokeColor(link.swatchId, resolvedToolStrokeGradient(group));
}

// With force the figure is filled even when the profile's fill flag is off. Without it, a profile
// that does not fill returns early and leaves the fill the figure already has untouched.
void Director::applyToolFillColorToFigure(Figure& figure, ToolSettingsGroup group, bool force) const
{
    const ToolSettingsProfile& p = profile(group);
    if (!force && !p.brush.filled)
        return;
    figure.filled = true;
    const ColorLink& link = toolFillColorLink(group);
    if (toolLinkOn(link))
        figure.applyLinkedFillPaint(link.swatchId, resolvedToolFillPaint(group).gradient);
    else
        figure.setFillGradient(p.brush.fillGradient);
    figure.fillPaintMode = p.brush.fillPaintMode;
    figure.fillTexture = p.brush.fillTexture;
}

void Director::applyToolStrokeColorToSegment(Segment& segment, const Figure& figure,
                                             ToolSettingsGroup group, bool useToolColor) const
{
    const ColorLink& link = toolStrokeColorLink(group);
    if (!useToolColor) {
        // Copies the figure's colour but leaves the flag off, so the segment is not marked as
        // having a colour of its own.
        segment.setColor(figure.getColor());
        segment.useSegmentColor = false;
    } else if (toolLinkOn(link)) {
        segment.applyLinkedStrokeColor(link.swatchId, resolvedToolStrokeGradient(group));
        // Set even when the swatch currently matches the figure's colour, unlike the unlinked case
        // below, which compares the two.
        segment.useSegmentColor = true;
    } else {
        const QColor color = profile(group).brush.color;
        segment.setColor(color);
        // Black on a black figure leaves the flag off; red on a black figure sets it.
        segment.useSegmentColor = color != figure.getColor();
    }
}

void Director::applyToolColorLinksToDrawingStroke(DrawingStroke& stroke, ToolSettingsGroup group,
                                                  bool fillShape) const
{
    const ToolSettingsProfile& p = profile(group);
    const ColorLink& strokeLink = toolStrokeColorLink(group);
    const ColorLink& fillLink = toolFillColorLink(group);
    // The order decides the outline: an active stroke link wins, then a filled shape takes the
    // primary colour of its resolved fill so that edge and inside match, and only then does the
    // profile's stroke colour apply.
    if (toolLinkOn(strokeLink))
        applyDrawingStrokeColorLink(stroke, strokeLink.swatchId, resolvedToolStrokeGradient(group));
    else if (fillShape)
        ::setDrawingStrokeColor(stroke, resolvedToolFillPaint(group).gradient.primaryColor());
    else
        ::setDrawingStrokeColor(stroke, p.brush.color);
    // A fill shape gets its fill whatever the profile's flag says; other strokes stop here when
    // the flag is off.
    if (!fillShape && !p.brush.filled)
        return;
    ::setDrawingStrokeFilled(stroke, true);
    if (toolLinkOn(fillLink)) {
        applyDrawingStrokeFillPaintLink(stroke, fillLink.swatchId,
                                        resolvedToolFillPaint(group).gradient);
    } else {
        ::setDrawingStrokeFillGradient(stroke, p.brush.fillGradient);
        ::setDrawingStrokeFillTexture(stroke, p.brush.fillTexture);
        ::setDrawingStrokeFillPaintMode(stroke, p.brush.fillPaintMode);
    }
}

void Director::applyToolFillColorToPolyfill(Polyfill& polyfill, ToolSettingsGroup group) const
{
    const ColorLink& link = toolFillColorLink(group);
    if (toolLinkOn(link))
        polyfill.applyLinkedFillPaint(link.swatchId, resolvedToolFillPaint(group).gradient);
    else
        polyfill.setGradient(profile(group).brush.fillGradient);
}

void Director::applyToolFillColorToSegment(Segment& segment, ToolSettingsGroup group) const
{
    const ColorLink& link = toolFillColorLink(group);
    // Without a link a segment takes a single colour, so a profile gradient is reduced to its
    // primary colour.
    if (toolLinkOn(link))
        segment.applyLinkedFillColor(link.swatchId, resolvedToolFillPaint(group).gradient);
    else
        segment.setFillColor(profile(group).brush.fillGradient.primaryColor());
}

bool Director::toolSupportsLinkedColors(int tool)
{
    // Line, circle, draw, fill, bucket, blob, shape, pencil and pen.
    constexpr unsigned kLinkedColorTools = 0x3A83Cu;
    // A negative tool becomes a huge unsigned number and fails the bound, which also keeps the
    // shift within the mask's width. Tool 13 finds its bit set and tool 12 finds it clear.
    const auto id = static_cast<unsigned>(tool);
    return id < 18u && ((kLinkedColorTools >> id) & 1u) != 0u;
}

ColorLink Director::activeToolStrokeColorLink() const
{
    // A tool outside the mask gets a default link rather than the draw group's, which
    // settingsGroupForTool would pick for an unlisted tool. Returning by value makes that
    // temporary possible.
    if (!toolSupportsLinkedColors(currentTool))
        return ColorLink();
    return toolStrokeColorLink(settingsGroupForTool(currentTool));
}

ColorLink Director::activeToolFillColorLink() const
{
    if (!toolSupportsLinkedColors(currentTool))
        return ColorLink();
    return toolFillColorLink(settingsGroupForTool(currentTool));
}
