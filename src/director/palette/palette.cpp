// The project palette: its swatches, and what adding, changing and removing one does to the scene,
// the tool profiles and the caches of drawn colours. No operation here records an undo step.
#include "director/core/director.h"

#include "color/color_swatch_naming.h"
#include "color/linked_color_resolver.h"
#include "director/core/thumbnail_keys.h"
#include "director/palette/linked_color_scene.h"

#include <QUuid>

namespace {

void markModified(Director& d)
{
    if (d.sceneModified)
        return;
    d.sceneModified = true;
    emit d.updateTitle();
}

int swatchIndex(const ColorPalette& palette, const QString& swatchId)
{
    for (int i = 0; i < palette.swatches.size(); ++i)
        if (palette.swatches[i].id == swatchId)
            return i;
    return -1;
}

} // namespace

void Director::resetProjectPalette()
{
    projectPalette = ColorPalette();
    projectPalette.id = QStringLiteral("project");
    projectPalette.name = tr("Project Colors");
    projectPalette.builtIn = false;
    // The profiles keep the colours they hold; only their bindings go with the old palette.
    toolColorLinks.fill(ColorLink());
    emit projectPaletteChanged();
}

QString Director::addProjectLinkedSwatch(const GradientData& paint, const QString& name)
{
    PaletteSwatch swatch;
    swatch.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    swatch.kind = PaletteSwatch::Linked;
    swatch.paint = paint;
    swatch.paint.normalize();
    const QString trimmed = name.trimmed();
    swatch.name = trimmed.isEmpty()
                      ? ColorSwatchNaming::suggestSwatchName(swatch.paint, projectPalette.swatches)
                      : ColorSwatchNaming::uniqueSwatchName(projectPalette.swatches, trimmed);
    projectPalette.swatches.append(swatch);
    markModified(*this);
    emit projectPaletteChanged();
    return swatch.id;
}

bool Director::updateProjectLinkedSwatch(const QString& swatchId, const GradientData& paint,
                                         const QString& name)
{
    const int index = swatchIndex(projectPalette, swatchId);
    if (index < 0)
        return false;
    PaletteSwatch& swatch = projectPalette.swatches[index];
    swatch.paint = paint;
    swatch.paint.normalize();
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) {
        QList<PaletteSwatch> others;
        for (const PaletteSwatch& other : std::as_const(projectPalette.swatches))
            if (other.id != swatchId)
                others.append(other);
        projectPalette.swatches[index].name = ColorSwatchNaming::uniqueSwatchName(others, trimmed);
    }
    linkedSwatchPaintChanged(swatchId);
    if (LinkedColorScene::sceneBindsSwatch(*this, swatchId)) {
        // Any key may show the swatch, through its own figures or another layer's, a clip, the
        // background or an effect: the active layer's thumbnails are drawn again from the event
        // loop, and those kept for the other layers' keys once their strip shows them.
        markEveryThumbnailStale(*this);
        // The properties panel's colour buttons show the resolved paint.
        updateProperties();
    }
    markModified(*this);
    emit projectPaletteChanged();
    return true;
}

void Director::linkedSwatchPaintChanged(const QString& swatchId)
{
    // The profiles hold their own copies of their linked colours, so the tools and the options
    // bar read plain colours; scene slots resolve the swatch on their next read.
    if (const PaletteSwatch* swatch = LinkedColorResolver::findSwatch(swatchId, projectPalette)) {
        for (int g = 0; g < 7; ++g) {
            const auto group = static_cast<ToolSettingsGroup>(g);
            const ColorLink& stroke = toolColorLinks[static_cast<std::size_t>(g)];
            if (stroke.linked && stroke.swatchId == swatchId)
                profile(group).brush.color = swatch->paint.primaryColor();
            const ColorLink& fill = toolColorLinks[static_cast<std::size_t>(7 + g)];
            if (fill.linked && fill.swatchId == swatchId) {
                GradientData gradient = swatch->paint;
                gradient.normalize();
                profile(group).brush.fillGradient = gradient;
                if (g == PolyfillGroup)
                    polyfillToolColor = gradient.primaryColor();
            }
        }
    }
    if (topBar && toolSupportsLinkedColors(currentTool))
        topBar->refreshLinkedToolSwatchPreviews();
    invalidateLinkedColorRenderCaches();
}

bool Director::removeProjectLinkedSwatch(const QString& swatchId)
{
    const int index = swatchIndex(projectPalette, swatchId);
    if (index < 0)
        return false;
    GradientData paint = projectPalette.swatches[index].paint;
    paint.normalize();
    projectPalette.swatches.removeAt(index);
    // Tool links naming the swatch stay on and resolve to the colours their profiles hold.
    const bool bound = LinkedColorScene::sceneBindsSwatch(*this, swatchId);
    LinkedColorScene::materializeSwatchBindings(*this, swatchId, paint);
    invalidateLinkedColorRenderCaches();
    // The slots it bound show no link any more.
    if (bound)
        updateProperties();
    markModified(*this);
    emit projectPaletteChanged();
    return true;
}

void Director::invalidateLinkedColorRenderCaches()
{
    // In-between frames are mixed from the colours their keys resolved to and kept unlinked:
    // they are worked out again from the swatches as they are now.
    invalidateFinalFrameCache();
    ++stampPlacementGeneration;
    if (viewer)
        viewer->invalidateLiveInkPreviewGlCache();
    updateViews(false);
}

void Director::refreshActiveToolSwatchPreviews()
{
    if (topBar && toolSupportsLinkedColors(currentTool))
        topBar->refreshLinkedToolSwatchPreviews();
}

// Every linked colour slot resolves against this one palette, so a swatch edit or a new project
// shows in every slot on its next read.
ColorPalette* LinkedColorResolver::activeProjectPalette()
{
    return &Director::instance().projectPalette;
}
