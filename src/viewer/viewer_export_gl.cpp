// The framebuffers of GL image renders (export, thumbnails, library previews), sized for the
// image so that the interactive canvas keeps its own. Thumbnails keep a small set of their own.
#include "viewer/viewer.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>
#include <QOpenGLFunctions>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// The caller owns the result, which can be invalid: nothing here checks it. With samples above
// zero Qt backs the target with renderbuffers instead of a texture, so its content must be blitted
// to a single-sampled target before it can be sampled.
QOpenGLFramebufferObject* makeExportGlTarget(const QSize& size, int samples)
{
    QOpenGLFramebufferObjectFormat format;
    // Qt's GL paint engine needs the stencil buffer to fill and clip paths.
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setTextureTarget(GL_TEXTURE_2D);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(samples);
    return new QOpenGLFramebufferObject(size, format);
}

// A multisampled target, or a single-sampled one when the driver refuses; the samples obtained.
QOpenGLFramebufferObject* makeExportGlMultisampled(const QSize& size, int* samples)
{
    QOpenGLFramebufferObject* fbo = makeExportGlTarget(size, 8);
    if (fbo->isValid()) {
        *samples = 8;
        return fbo;
    }
    // The refused target is freed before the second try; the zero written to samples is what later
    // tells the caller that the fallback was taken.
    delete fbo;
    *samples = 0;
    return makeExportGlTarget(size, 0);
}

} // namespace

// Hands out the addresses of the members, so callers can replace the pointers as well as read
// them. swapExportGlTargets pairs slots with a stored set by index, so the order must stay the
// same while a set is held. A slot listed here must also be filled in ensureExportGlResources: a
// null one would keep the set from ever counting as ready.
std::vector<QOpenGLFramebufferObject**> Viewer::exportGlFramebufferSlots()
{
    return {&exportSceneFbo,         &exportSceneResolvedFbo,  &exportSceneFxWorkFbo,
            &exportFigureFbo,        &exportFigureResolvedFbo, &exportLayerCompositeFbo,
            &exportFxPingFbo,        &exportFigureSpareFbo,    &exportFxChainAFbo,
            &exportFxChainBFbo,      &exportFxBlurFbo,         &exportFxGlowFbo,
            &exportFxAlphaFbo,       &exportFxPingHalfFbo,     &exportFxBlurHalfFbo,
            &exportFxGlowHalfFbo,    &exportFxAlphaHalfFbo,    &exportFxPingQuarterFbo,
            &exportFxBlurQuarterFbo, &exportFxGlowQuarterFbo,  &exportFxAlphaQuarterFbo};
}

// Builds the whole set for one image size, or returns at once when the current set is valid and
// fits exactly. There is no partial reuse: a change of image size or effect margin replaces every
// target. A GL context must be current.
void Viewer::ensureExportGlResources(const QSize& exportSize)
{
    const QSize scene(std::max(1, exportSize.width()), std::max(1, exportSize.height()));
    const int margin = std::max(0, glOffscreenEffectMargin);
    // The margin is added on both sides. With a 1920x1080 image and a margin of 50, the figure
    // targets are 2020x1180, the half ones 1010x590 and the quarter ones 505x295.
    const QSize figure = scene + QSize(2 * margin, 2 * margin);
    const QSize half(std::max(1, figure.width() / 2), std::max(1, figure.height() / 2));
    const QSize quarter(std::max(1, figure.width() / 4), std::max(1, figure.height() / 4));

    const std::vector<QOpenGLFramebufferObject**> targets = exportGlFramebufferSlots();
    const bool ready =
        std::all_of(targets.begin(), targets.end(),
                    [](QOpenGLFramebufferObject** f) { return *f && (*f)->isValid(); });
    // One missing or invalid target is enough to rebuild the set, so a failed allocation is tried
    // again on the next call.
    if (ready && exportSceneSize == scene && exportFigureSize == figure)
        return;
    releaseExportGlSlots();

    exportSceneFbo = makeExportGlMultisampled(scene, &exportSceneSamples);
    exportFigureFbo = makeExportGlMultisampled(figure, &exportFigureSamples);
    exportSceneResolvedFbo = makeExportGlTarget(scene, 0);
    for (QOpenGLFramebufferObject** slot :
         {&exportFigureResolvedFbo, &exportFxPingFbo, &exportFigureSpareFbo, &exportFxChainAFbo,
          &exportFxChainBFbo, &exportFxBlurFbo, &exportFxGlowFbo, &exportFxAlphaFbo})
        *slot = makeExportGlTarget(figure, 0);
    for (QOpenGLFramebufferObject** slot :
         {&exportFxPingHalfFbo, &exportFxBlurHalfFbo, &exportFxGlowHalfFbo, &exportFxAlphaHalfFbo})
        *slot = makeExportGlTarget(half, 0);
    for (QOpenGLFramebufferObject** slot : {&exportFxPingQuarterFbo, &exportFxBlurQuarterFbo,
                                            &exportFxGlowQuarterFbo, &exportFxAlphaQuarterFbo})
        *slot = makeExportGlTarget(quarter, 0);
    exportLayerCompositeFbo = makeExportGlTarget(figure, 0);
    exportSceneFxWorkFbo = makeExportGlTarget(scene, 0);
    // Runs only once every slot is filled, since each pointer is dereferenced.
    if (exportTargetMadeHook)
        for (QOpenGLFramebufferObject** slot : targets)
            exportTargetMadeHook(**slot);

    qDebug().noquote() << "Export GL resources created:" << scene << "requestedSamples=" << 8
                       << "sceneSamples=" << exportSceneSamples
                       << "figureSamples=" << exportFigureSamples;
    if (exportSceneSamples == 0 || exportFigureSamples == 0)
        qWarning().noquote() << "Export GL MSAA fallback active"
                             << "sceneSamples=" << exportSceneSamples
                             << "figureSamples=" << exportFigureSamples << "size=" << scene;
    exportSceneSize = scene;
    exportFigureSize = figure;
}

// Frees both the set in the members and the stored thumbnail set. The first release leaves the
// members null, so the swap brings the thumbnail targets in to be freed by the same code, and the
// last swap puts the emptied sets back in their places.
void Viewer::releaseExportGlResources()
{
    releaseExportGlSlots();
    swapExportGlTargets(thumbnailGlTargets);
    releaseExportGlSlots();
    swapExportGlTargets(thumbnailGlTargets);
}

// Exchanges pointers, sample counts and sizes without touching GL, so a second call with the same
// set undoes the first. Each framebuffer keeps one owner throughout.
void Viewer::swapExportGlTargets(ExportGlTargetSet& set)
{
    const std::vector<QOpenGLFramebufferObject**> targets = exportGlFramebufferSlots();
    // A set not used before is padded with nulls; after the swap the members are empty and
    // ensureExportGlResources builds them anew.
    set.framebuffers.resize(targets.size(), nullptr);
    for (std::size_t i = 0; i < targets.size(); ++i)
        std::swap(*targets[i], set.framebuffers[i]);
    std::swap(exportSceneSamples, set.sceneSamples);
    std::swap(exportFigureSamples, set.figureSamples);
    std::swap(exportSceneSize, set.sceneSize);
    std::swap(exportFigureSize, set.figureSize);
}

void Viewer::releaseExportGlSlots()
{
    for (QOpenGLFramebufferObject** slot : exportGlFramebufferSlots()) {
        delete *slot;
        *slot = nullptr;
    }
    exportSceneSamples = 0;
    exportFigureSamples = 0;
    // Empty sizes match no request, as ensureExportGlResources clamps each side to at least one
    // pixel.
    exportSceneSize = QSize();
    exportFigureSize = QSize();
}

// The most specific destination wins: a layer effect target, then the draw and composite
// destinations, then the figure target inside a figure pass, and last the scene.
QOpenGLFramebufferObject* Viewer::currentExportTarget() const
{
    if (!renderingImageWithOpenGl)
        return nullptr;
    if (currentLayerFxTarget)
        return currentLayerFxTarget;
    if (exportDrawDestination)
        return exportDrawDestination;
    if (exportCompositeDestination)
        return exportCompositeDestination;
    if (exportFigurePassDepth > 0 && exportFigureFbo)
        return exportFigureFbo;
    return exportSceneFbo;
}

// Finds a free single-sampled target of the same size, or null when there is none, as for a
// half-size target that differs from the scene and figure sizes. It does not mark its pick as in
// use.
QOpenGLFramebufferObject*
Viewer::sameSizeExportScratch(const QOpenGLFramebufferObject* target) const
{
    if (!target)
        return nullptr;
    const auto qualifies = [&](QOpenGLFramebufferObject* candidate) {
        return candidate && candidate->isValid() && candidate != target &&
               candidate->size() == target->size() &&
               std::find(exportScratchesInUse.begin(), exportScratchesInUse.end(), candidate) ==
                   exportScratchesInUse.end();
    };
    std::vector<QOpenGLFramebufferObject*> candidates;
    // The choice goes by size, not by role: with a zero margin the figure targets are as large as
    // the scene and borrow the scene's scratches.
    if (exportSceneFbo && exportSceneFbo->size() == target->size())
        candidates = {exportSceneResolvedFbo, exportSceneFxWorkFbo};
    else
        candidates = {exportFigureResolvedFbo};
    for (QOpenGLFramebufferObject* candidate : candidates)
        if (qualifies(candidate))
            return candidate;
    return nullptr;
}

bool Viewer::reopenPainterAfterGroupComposite(const GroupCompositeReopen& context,
                                              QPaintDevice* device)
{
    if (!context.painter || !device)
        return false;
    if (QOpenGLContext* gl = QOpenGLContext::currentContext(); gl && context.framebuffer) {
        // The composite may have left another framebuffer or viewport set, so both are restored
        // before the painter begins.
        context.framebuffer->bind();
        gl->functions()->glViewport(0, 0, context.framebuffer->width(),
                                    context.framebuffer->height());
    }
    if (!exportPainterBegin(*context.painter, device)) {
        setOpenGlImageExportError(
            tr("Group GL export: QPainter::begin failed after group FBO composite (figure id %1).")
                .arg(context.figureId));
        // A painter that cannot reopen would drop whatever is drawn next, so the render is marked
        // as incomplete besides the error being set.
        exportRenderLostContent = true;
        return false;
    }
    // QPainter::begin resets the render hints, so antialiasing has to be turned on again.
    context.painter->setRenderHint(QPainter::Antialiasing);
    return true;
}
