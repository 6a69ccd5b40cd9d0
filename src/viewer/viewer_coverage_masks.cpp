// The mask a segment clip draws through: the clip parent and each clipping ancestor rendered by
// the figure pass into a coverage buffer, resolved, and multiplied into one texture (their
// intersection). Where the GL has multisample textures the product is also kept per sample, so
// that the stencil and the masked composite keep exact antialiased edges.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "viewer/figure_paint_paths.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <algorithm>
#include <cmath>

#ifndef GL_SAMPLE_SHADING
// Some GL headers lack these names, and the guards let the code compile against them. Whether the
// running driver offers the features is a separate question, answered at run time by looking up
// the functions' addresses.
#define GL_SAMPLE_SHADING 0x8C36
#endif
#ifndef GL_TEXTURE_2D_MULTISAMPLE
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace {

// An 8-bit alpha channel counts in steps of 1/255, so this is the smallest coverage above zero the
// mask can hold. The per-sample shader below and the composite shader carry the same limit as a
// literal; they should agree on what counts as covered.
constexpr float kCoverageThreshold = 1.0f / 255.0f;

// Passes only a position on. The fragment shaders paired with it find their texel from the window
// position, so the quad needs no texture coordinates.
const char* kCoverageVertex150 = "#version 150\n"
                                 "in vec2 aPos;\n"
                                 "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
const char* kCoverageVertex120 = "#version 120\n"
                                 "attribute vec2 aPos;\n"
                                 "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
// Only hands the source texel on. The multiplication itself is done by the blend function that
// multiplyScratchOntoClipMask sets, so drawing with this program under other blending would
// replace or cover the mask.
const char* kMultiplyFragment150 = "#version 150\n"
                                   "uniform sampler2D uSrc;\n"
                                   "uniform vec2 uViewport;\n"
                                   "out vec4 fragColor;\n"
                                   "void main() { fragColor = texture(uSrc, gl_FragCoord.xy / "
                                   "uViewport); }\n";
const char* kMultiplyFragment120 = "#version 120\n"
                                   "uniform sampler2D uSrc;\n"
                                   "uniform vec2 uViewport;\n"
                                   "void main() { gl_FragColor = texture2D(uSrc, gl_FragCoord.xy "
                                   "/ uViewport); }\n";
// A discarded fragment performs no stencil operation, so the stencil keeps its cleared 0 there and
// gets the reference value elsewhere. The colour output has no effect, as colour writes are masked
// off during the draw.
const char* kStencilFragment150 =
    "#version 150\n"
    "uniform sampler2D uMask;\n"
    "uniform vec2 uViewport;\n"
    "uniform float uThreshold;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    if (texture(uMask, gl_FragCoord.xy / uViewport).a < uThreshold) discard;\n"
    "    fragColor = vec4(1.0);\n"
    "}\n";
const char* kStencilFragment120 =
    "#version 120\n"
    "uniform sampler2D uMask;\n"
    "uniform vec2 uViewport;\n"
    "uniform float uThreshold;\n"
    "void main() {\n"
    "    if (texture2D(uMask, gl_FragCoord.xy / uViewport).a < uThreshold) discard;\n"
    "    gl_FragColor = vec4(1.0);\n"
    "}\n";
// The corners of a placed picture can lie anywhere, rotated or stretched, so the texture
// coordinates come with the vertices here and are not derived from the window position.
const char* kMaskImageVertex150 = "#version 150\n"
                                  "in vec2 aPosition;\n"
                                  "in vec2 aTexCoord;\n"
                                  "out vec2 vTexCoord;\n"
                                  "void main() { vTexCoord = aTexCoord; gl_Position = "
                                  "vec4(aPosition, 0.0, 1.0); }\n";
const char* kMaskImageVertex120 = "#version 120\n"
                                  "attribute vec2 aPosition;\n"
                                  "attribute vec2 aTexCoord;\n"
                                  "varying vec2 vTexCoord;\n"
                                  "void main() { vTexCoord = aTexCoord; gl_Position = "
                                  "vec4(aPosition, 0.0, 1.0); }\n";
// The picture's colour is dropped and its alpha goes into all four channels, the layout of
// premultiplied white.
const char* kMaskImageFragment150 = "#version 150\n"
                                    "uniform sampler2D uTexture;\n"
                                    "in vec2 vTexCoord;\n"
                                    "out vec4 fragColor;\n"
                                    "void main() { float a = texture(uTexture, vTexCoord).a; "
                                    "fragColor = vec4(a, a, a, a); }\n";
const char* kMaskImageFragment120 = "#version 120\n"
                                    "uniform sampler2D uTexture;\n"
                                    "varying vec2 vTexCoord;\n"
                                    "void main() { float a = texture2D(uTexture, vTexCoord).a; "
                                    "gl_FragColor = vec4(a, a, a, a); }\n";
// Per sample: mode 0 multiplies the running product by the newest coverage; mode 1 marks in the
// sample mask exactly the samples the product covers.
const char* kSampleVertex400 = "#version 400\n"
                               "layout(location = 0) in vec2 aPos;\n"
                               "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
const char* kSampleFragment400 =
    "#version 400\n"
    "uniform sampler2DMS uAccum;\n"
    "uniform sampler2DMS uGate;\n"
    "uniform int uMode;\n"
    "uniform int uSampleCount;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    ivec2 texel = ivec2(gl_FragCoord.xy);\n"
    "    if (uMode == 0) {\n"
    "        float g = texelFetch(uGate, texel, gl_SampleID).a;\n"
    "        fragColor = g < 1.0 / 255.0 ? vec4(0.0)\n"
    "                                    : texelFetch(uAccum, texel, gl_SampleID) * g;\n"
    "        return;\n"
    "    }\n"
    "    int bits = 0;\n"
    "    for (int i = 0; i < uSampleCount; ++i)\n"
    "        if (texelFetch(uAccum, texel, i).a >= 1.0 / 255.0) bits |= (1 << i);\n"
    "    if (bits == 0) discard;\n"
    "    gl_SampleMask[0] = bits;\n"
    "    fragColor = vec4(1.0);\n"
    "}\n";

// On failure the shaders that did compile remain attached, so the caller has to remove them or
// delete the program before trying other sources.
bool coverageLinkPair(QOpenGLShaderProgram& program, const char* vertex, const char* fragment)
{
    return program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
           program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
           program.link();
}

// Builds a 1.50 program, or its 1.20 form when that does not link. One that links in neither
// form is kept unlinked, so that the clips after it fail at once instead of compiling both
// forms again each.
QOpenGLShaderProgram* coverageBuildProgram(const char* v150, const char* f150, const char* v120,
                                           const char* f120)
{
    // The result is never null and the caller takes it over. Whether it can be used has to be
    // asked with isLinked, as the ensure methods of the viewer do.
    auto* program = new QOpenGLShaderProgram();
    if (coverageLinkPair(*program, v150, f150))
        return program;
    program->removeAllShaders();
    coverageLinkPair(*program, v120, f120);
    return program;
}

// The coverage painter's device: it draws into the plain or the nested coverage buffer, as the
// viewer says, whenever the paint engine resumes.
class ClipCoveragePaintDevice : public QOpenGLPaintDevice
{
public:
    // The size is in device pixels and the ratio scales the painter's units: 1600 pixels at ratio
    // 2 are 800 units wide. Both are fixed for the device's life in this code;
    // ensureClipCoverageResources makes a new device when either differs.
    ClipCoveragePaintDevice(Viewer* viewer, const QSize& size, qreal ratio)
        : QOpenGLPaintDevice(size), owner(viewer)
    {
        setDevicePixelRatio(ratio);
    }
    void ensureActiveTarget() override
    {
        // The choice is read anew on every call, so flipping paintingNestedCoverage is enough to
        // redirect the one painter, as long as the engine is made to take its target again
        // afterwards. With no buffer present the current binding is left alone.
        QOpenGLFramebufferObject* target =
            owner->paintingNestedCoverage ? owner->nestedClipCoverageFbo : owner->clipCoverageFbo;
        if (target)
            target->bind();
    }

private:
    Viewer* owner;
};

// Qt's GL paint engine fills paths with the help of the stencil, hence the depth and stencil
// attachment. The caller owns the buffer and still has to check isValid, since the single-sample
// second attempt can fail too.
QOpenGLFramebufferObject* coverageMakeFbo(const QSize& size, int samples)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(samples);
    auto* fbo = new QOpenGLFramebufferObject(size, format);
    if (!fbo->isValid() && samples > 0) {
        qWarning("Viewer clip coverage: a multisampled coverage buffer is not valid; using one "
                 "sample");
        delete fbo;
        format.setSamples(0);
        fbo = new QOpenGLFramebufferObject(size, format);
    }
    return fbo;
}

// The mask and scratch buffers are only blitted into, drawn over with a quad and sampled, so they
// need no stencil. They must be single-sampled: a multisampled Qt framebuffer object has no
// texture that could be bound for sampling.
QOpenGLFramebufferObject* coverageMakeSingle(const QSize& size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(0);
    return new QOpenGLFramebufferObject(size, format);
}

// Leaves the buffer bound for the painting that follows. Scissor and write masks limit a clear as
// well, so they are opened first; a stencil write mask of 0, as armSampleCoverageStencil leaves
// it, would otherwise keep the old stencil contents.
void coverageClearTarget(QOpenGLFunctions* f, QOpenGLFramebufferObject* fbo)
{
    fbo->bind();
    f->glViewport(0, 0, fbo->width(), fbo->height());
    f->glDisable(GL_SCISSOR_TEST);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glClearColor(0, 0, 0, 0);
    f->glStencilMask(0xFF);
    f->glClearStencil(0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The blit averages the samples of each pixel: with 4 of 8 samples fully covered the target gets
// an alpha of about 0.5. Both buffers must have the same size, because a multisampled source
// cannot be scaled in a blit; the builds keep them at the size of the target being masked.
void coverageResolveInto(QOpenGLFunctions* f, QOpenGLFramebufferObject* target,
                         QOpenGLFramebufferObject* source)
{
    target->bind();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    target->release();
    QOpenGLFramebufferObject::blitFramebuffer(target, source, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// What painting coverage through the figure pass would disturb: the overlay lists only grow, so
// their lengths are enough to cut them back.
struct CoveragePassSaved
{
    GroupWarpData warp;
    bool groupContentWarped = false;
    QPen pen;
    bool stampOpen = false;
    bool fillOnly = false;
    // Each entry pairs a list inside the viewer with its length at the time of saving. The
    // pointers refer to members of that viewer, so the same one has to be passed to restore.
    std::vector<std::pair<std::vector<QPointF>*, std::size_t>> lists;
    std::size_t handleLines = 0;

    static CoveragePassSaved take(Viewer& v)
    {
        CoveragePassSaved s;
        s.warp = v.groupWarp;
        s.groupContentWarped = v.groupContentWarped;
        s.pen = v.figurePen;
        s.stampOpen = v.stampNativePaintingOpen;
        s.fillOnly = v.fillOnlyCoveragePass;
        for (std::vector<QPointF>* list :
             {&v.locationDots, &v.attachedLocationDots, &v.orangeDots, &v.cyanDots, &v.redDots,
              &v.selectedSegmentDots, &v.smallBlueDots, &v.blueDots, &v.selectedClipDiamonds,
              &v.blueDiamonds, &v.middleDotsGreen, &v.middleDotsMagenta, &v.greyDots,
              &v.strokeAnchorDotsPurple, &v.strokeAnchorDotsLilac, &v.polyfillCyanDots,
              &v.polyfillMagentaDiamonds, &v.polyfillPinkDots, &v.polyfillOrangeDiamonds})
            s.lists.emplace_back(list, list->size());
        s.handleLines = v.strokeHandleLines.size();
        return s;
    }
    // The plain build passes false, having just cleared the fill-only flag itself. The nested
    // build passes true: it runs in the middle of an outer region's painting, and
    // paintClipRegionCoverage ends with the flag cleared, so without this the rest of the outer
    // region would lose its fill-only setting.
    void restore(Viewer& v, bool withFillOnly) const
    {
        v.groupWarp = warp;
        v.groupContentWarped = groupContentWarped;
        v.figurePen = pen;
        v.stampNativePaintingOpen = stampOpen;
        if (withFillOnly)
            v.fillOnlyCoveragePass = fillOnly;
        // Cuts the tail only: a list that held 12 points and grew to 20 goes back to its first 12.
        // Without it the handles of every region painted as coverage would show up in the visible
        // overlay.
        for (const auto& [list, size] : lists)
            if (list->size() > size)
                list->resize(size);
        if (v.strokeHandleLines.size() > handleLines)
            v.strokeHandleLines.resize(handleLines);
    }
};

// What both mask builds set up before they paint: the widget's context current, the target the
// painter draws into, coverage buffers of its size (the nested build has its own set), the
// painter's stamp block closed, and the regions to multiply, the clip parent first.
struct CoverageMaskBuild
{
    // The members are meaningful only after begin has returned true; until then f is null and the
    // chain is empty.
    QOpenGLContext* context = nullptr;
    QOpenGLFunctions* f = nullptr;
    Viewer::NativePaintTarget target;
    QSize size;
    std::vector<int> chain;

    // The target comes first because its size decides the size of the buffers. The painter's stamp
    // block is closed only once those are ready, so a false result leaves that block as it was.
    bool begin(Viewer& v, QPainter& painter, const Figure& figure, int parentId, bool nested)
    {
        if (v.context() && QOpenGLContext::currentContext() != v.context())
            v.makeCurrent();
        context = QOpenGLContext::currentContext();
        if (!context)
            return false;
        target = v.nativePaintTargetForPainter(painter);
        size = QSize(std::max(1, target.width), std::max(1, target.height));
        if (!v.ensureClipCoverageResources(
                size, v.isolationPaintDevicePixelRatio(painter, target.framebuffer), nested))
            return false;
        f = context->functions();
        v.endStampNativePainting(painter);
        // The chain is empty only for a negative id. Adding the id anyway gives the builds a first
        // entry to read, and their position check then turns it down.
        chain = v.collectClipRegionAncestorChain(figure, parentId);
        if (chain.empty())
            chain.push_back(parentId);
        return true;
    }
    // Binds the painter's own target again once the mask is built.
    void rebindTarget() const
    {
        // A framebuffer of 0 in the target means the context's default one, and under Qt that is
        // not necessarily number 0, so it has to be asked for.
        f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer
                                                 ? target.framebuffer
                                                 : context->defaultFramebufferObject());
    }
};

using GlTexImage2DMultisample = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean);
using GlMinSampleShading = void (*)(GLfloat);

// Looked up by name because the plain function wrapper does not offer it. A null address is taken
// to mean that shading per sample is not supported, and both the shader and the textures for it
// are then given up.
GlMinSampleShading coverageMinSampleShading(QOpenGLContext* context)
{
    return reinterpret_cast<GlMinSampleShading>(context->getProcAddress("glMinSampleShading"));
}

} // namespace

// Gives 8 samples for image rendering and high quality, otherwise 0. The value also decides
// whether a product per sample can exist, because ensureClipSampleTargets turns down fewer than
// two samples.
int Viewer::interactiveFboSamples() const
{
    if (renderingImageWithOpenGl)
        return 8;
    return director && director->highQuality ? 8 : 0;
}

// The segment itself comes first, whether or not it clips children; above it, only ancestors that
// do are added. If 5 has the parent 3, which clips nothing, and 3 has the parent 1, which clips,
// the result for 5 is {5, 1}. A negative id gives an empty chain.
std::vector<int> Viewer::collectClipRegionAncestorChain(const Figure& figure, int segmentId) const
{
    std::vector<int> chain;
    if (segmentId < 0)
        return chain;
    chain.push_back(segmentId);
    // Every id the walk passed, clipping or not: a parent loop through segments that clip
    // nothing never brings a chain id back, so only these tell the walk it is going round.
    std::vector<int> walked{segmentId};
    int position = figure.getSegmentPosition(segmentId);
    // The limit of 8 bounds the regions painted for one mask and counts only those in the chain.
    // Ancestors that clip nothing may be passed in greater number, and it is the walked list that
    // ends a loop among them.
    while (position >= 0 && position < static_cast<int>(figure.segments.size()) &&
           chain.size() < 8) {
        const int parent = figure.segments[static_cast<std::size_t>(position)].parent;
        if (parent < 0 || std::find(walked.begin(), walked.end(), parent) != walked.end())
            break;
        walked.push_back(parent);
        position = figure.getSegmentPosition(parent);
        // A parent id that the figure does not contain ends the walk, and the regions found up to
        // there still count.
        if (position < 0 || position >= static_cast<int>(figure.segments.size()))
            break;
        if (figure.segments[static_cast<std::size_t>(position)].clipsChildren)
            chain.push_back(parent);
    }
    return chain;
}

// A texture of 0 withdraws the mask. The two generations tie the samples to the mask they were
// built with: publishing with samples after generation 3 sets both to 4, and a later mask without
// samples has generation 5 against 0, so clipSampleStencilAvailable refuses the older samples.
void Viewer::publishClipMask(unsigned int texture, bool sampleCoverageValid)
{
    clipMaskTexture = texture;
    clipMaskActive = texture != 0;
    if (texture) {
        clipMaskGeneration = clipMaskGeneration <= 0 ? 1 : clipMaskGeneration + 1;
        clipSampleCoverageValid = sampleCoverageValid;
        ++clipMasksPublished;
    } else {
        clipMaskGeneration = 0;
        clipSampleCoverageValid = false;
    }
    clipSampleCoverageGeneration = clipSampleCoverageValid ? clipMaskGeneration : 0;
}

// Prepares everything one build needs and returns false when a buffer is invalid or the painter is
// not ready. A context must be current. The references below alias the members of the chosen set,
// so the code after them serves both builds alike.
bool Viewer::ensureClipCoverageResources(const QSize& size, double pixelRatio, bool nested)
{
    const int samples = interactiveFboSamples();
    // Each buffer is remade only when its own size or sample count is not the build's, and only
    // the set of this build (plain or nested) is touched. A clip inside a masked clip's content
    // is masked at the size of the buffer that content goes to, which is not the canvas's:
    // remaking the plain set then would free the outer clip's mask while it is still to be
    // composited.
    QOpenGLFramebufferObject*& coverage = nested ? nestedClipCoverageFbo : clipCoverageFbo;
    QOpenGLFramebufferObject*& mask = nested ? nestedClipMaskFbo : clipMaskFbo;
    int& coverageSamples = nested ? nestedClipCoverageSamples : clipCoverageSamples;
    if (coverage && (coverage->size() != size || coverageSamples != samples)) {
        delete coverage;
        coverage = nullptr;
    }
    if (!coverage) {
        coverage = coverageMakeFbo(size, samples);
        // This records the count asked for, not the one obtained. When coverageMakeFbo fell back
        // to a single sample, the comparison above still matches on the next call, and the buffer
        // is not thrown away and retried for each clip.
        coverageSamples = samples;
    }
    // The mask (the image-parent mask may have left the plain one at another size) and the
    // scratch buffer, which only lives through one build.
    for (QOpenGLFramebufferObject** single : {&mask, &clipScratchFbo}) {
        // Both builds can share the scratch buffer because a nested build runs while the outer one
        // is painting a region, and the outer one resolves into scratch and multiplies it only
        // after that painting is done.
        if (*single && (*single)->size() != size) {
            delete *single;
            *single = nullptr;
        }
        if (!*single)
            *single = coverageMakeSingle(size);
    }
    if (!coverage->isValid() || !mask->isValid() || !clipScratchFbo->isValid())
        return false;
    // The coverage painter paints at the build's size. While it paints a region (a nested build
    // inside that pass targets the coverage buffer itself) it is never made again.
    const bool painterFits = clipCoveragePainter && clipCoverageRatio == pixelRatio &&
                             clipCoverageDevice && clipCoverageDevice->size() == size;
    // A region id of 0 or more means that the painter is in use further up the call stack.
    // Deleting it here would pull it away from the drawFigure call that is still running, so the
    // build is refused instead.
    if (!painterFits && clipCoverageRegionId >= 0)
        return false;
    if (!painterFits) {
        if (clipCoveragePainter) {
            // The order matters: a painter must be ended and gone before the device it paints on
            // is deleted.
            if (clipCoveragePainter->isActive())
                clipCoveragePainter->end();
            delete clipCoveragePainter;
            clipCoveragePainter = nullptr;
        }
        delete clipCoverageDevice;
        clipCoverageRatio = pixelRatio;
        // Constructing the QPainter starts painting, and the engine may ask the device for its
        // target at that point. The flag is therefore set to this build's buffer beforehand and
        // returned to the outer build's value afterwards.
        const bool wasNested = paintingNestedCoverage;
        paintingNestedCoverage = nested;
        clipCoverageDevice = new ClipCoveragePaintDevice(this, size, pixelRatio);
        clipCoveragePainter = new QPainter(clipCoverageDevice);
        clipCoveragePainter->setRenderHint(QPainter::Antialiasing);
        paintingNestedCoverage = wasNested;
    }
    return clipCoveragePainter->isActive();
}

// Needs the context current, since GL objects are deleted. The painter goes first, then its
// device, then the buffers that device binds. The counts become -1, which interactiveFboSamples
// never returns.
void Viewer::releaseClipCoverageResources()
{
    if (clipCoveragePainter) {
        if (clipCoveragePainter->isActive())
            clipCoveragePainter->end();
        delete clipCoveragePainter;
        clipCoveragePainter = nullptr;
    }
    delete clipCoverageDevice;
    clipCoverageDevice = nullptr;
    for (QOpenGLFramebufferObject** fbo : {&clipCoverageFbo, &nestedClipCoverageFbo, &clipMaskFbo,
                                           &nestedClipMaskFbo, &clipScratchFbo}) {
        delete *fbo;
        *fbo = nullptr;
    }
    clipCoverageSamples = -1;
    nestedClipCoverageSamples = -1;
}

// Expects the coverage buffer to be cleared and the painter active. The region id, the nesting
// permission and the overlay flag are saved and put back because drawFigure can lead to a nested
// build, which enters this method again for another region.
void Viewer::paintClipRegionCoverage(Figure& figure, const Segment& region, bool fromSnapshot,
                                     bool fillOnly)
{
    const int savedRegion = clipCoverageRegionId;
    const bool savedNested = clipAllowNested;
    const bool savedPostChildren = postChildrenOverlayPass;
    postChildrenOverlayPass = false;
    clipCoverageRegionId = region.id;
    // A nested mask is allowed for grouped regions only, and not while one is being built. That
    // keeps the depth at one level, which the single nested set of buffers requires.
    clipAllowNested = !buildingNestedCoverageMask && region.segGroupId != -1;
    fillOnlyCoveragePass = fillOnly;
    QPainter& painter = *clipCoveragePainter;
    // The buffers were bound and cleared behind the painter's back: a native block makes it
    // take up its own state and target again before it paints.
    painter.beginNativePainting();
    painter.endNativePainting();
    painter.resetTransform();
    drawFigure(painter, figure, false, false, false, fromSnapshot, region.id);
    // Drawing may leave a stamp block open on the painter. It is closed before the transform is
    // touched and before the caller resolves the buffer, so that the painter is back under its own
    // control.
    endStampNativePainting(painter);
    painter.resetTransform();
    fillOnlyCoveragePass = false;
    clipCoverageRegionId = savedRegion;
    clipAllowNested = savedNested;
    postChildrenOverlayPass = savedPostChildren;
}

// Paints the parent, resolves it into the mask, then multiplies in each clipping ancestor and
// publishes the result. It returns whether a mask is active afterwards. If the preparation fails
// it returns false earlier, without publishing, so the state of the previous mask stays.
bool Viewer::buildParentCoverageMask(QPainter& painter, Figure& figure, const Segment& parent,
                                     double, bool fromSnapshot, bool ignoreFillOnly)
{
    // While a region is being painted as coverage, a clip inside it arrives here again. It must go
    // to the nested buffers, since the plain ones hold the outer mask in progress.
    if (clipCoveragePass)
        return buildNestedParentCoverageMask(painter, figure, parent, fromSnapshot, ignoreFillOnly);
    CoverageMaskBuild build;
    if (!build.begin(*this, painter, figure, parent.id, false))
        return false;
    QOpenGLFunctions* f = build.f;
    const QSize size = build.size;
    const std::vector<int>& chain = build.chain;
    painter.beginNativePainting();
    const CoveragePassSaved saved = CoveragePassSaved::take(*this);
    clipCoveragePass = true;
    stampNativePaintingOpen = false;
    // A region with mask mode 1 contributes its fill only. The caller can lift that for the clip
    // parent, but not for its ancestors.
    auto fillOnlyFor = [&](const Segment& region) {
        return region.clipMaskMode == 1 && !(region.id == parent.id && ignoreFillOnly);
    };
    auto paintRegion = [&](const Segment& region) {
        coverageClearTarget(f, clipCoverageFbo);
        paintClipRegionCoverage(figure, region, fromSnapshot, fillOnlyFor(region));
        clipCoverageFbo->release();
    };
    bool good = false;
    int productSteps = 0;
    bool productFailed = false;
    // The clip parent itself.
    const int firstPosition = figure.getSegmentPosition(chain.front());
    if (firstPosition >= 0 && firstPosition < static_cast<int>(figure.segments.size())) {
        // Held as a copy: the figure is passed on as non-const, and a reference into its vector
        // would dangle if the vector were reallocated during painting.
        const Segment first = figure.segments[static_cast<std::size_t>(firstPosition)];
        paintRegion(first);
        coverageResolveInto(f, clipMaskFbo, clipCoverageFbo);
        good = true;
        // Keeping samples is an extra. When it fails, the resolved mask is still good and gets
        // published; only the claim of exact samples is dropped.
        if (accumulateClipSampleCoverage(clipCoverageFbo->handle(), size.width(), size.height(),
                                         true))
            ++productSteps;
        else
            productFailed = true;
    }
    // Every clipping ancestor narrows it.
    for (std::size_t i = 1; good && i < chain.size(); ++i) {
        const int position = figure.getSegmentPosition(chain[i]);
        if (position < 0 || position >= static_cast<int>(figure.segments.size()))
            continue;
        const Segment region = figure.segments[static_cast<std::size_t>(position)];
        paintRegion(region);
        coverageResolveInto(f, clipScratchFbo, clipCoverageFbo);
        // Without this ancestor the mask would let through too much, so the whole mask is given up
        // and 0 is published. An ancestor whose id is not found, in contrast, is passed over
        // above.
        if (!multiplyScratchOntoClipMask()) {
            good = false;
            break;
        }
        // After one failure no later region is added: a product that lacks one of the regions
        // would cover samples the resolved mask excludes.
        if (!productFailed) {
            if (accumulateClipSampleCoverage(clipCoverageFbo->handle(), size.width(), size.height(),
                                             productSteps == 0))
                ++productSteps;
            else
                productFailed = true;
        }
    }
    clipCoveragePass = false;
    fillOnlyCoveragePass = false;
    saved.restore(*this, false);
    publishClipMask(good ? clipMaskFbo->texture() : 0, good && productSteps > 0 && !productFailed);
    build.rebindTarget();
    const QPaintDevice* device = painter.device();
    if (renderingImageWithOpenGl || (device && device->devType() == QInternal::OpenGL))
        f->glViewport(0, 0, build.target.width, build.target.height);
    painter.endNativePainting();
    return clipMaskActive;
}

// Works like the plain build but on the nested buffers, in the midst of the outer region's
// painting. It is refused inside another nested build, without a coverage painter, and when the
// parent is the very region being painted, which would otherwise need its own mask to be drawn.
bool Viewer::buildNestedParentCoverageMask(QPainter& painter, Figure& figure, const Segment& parent,
                                           bool fromSnapshot, bool ignoreFillOnly)
{
    if (buildingNestedCoverageMask || !clipCoveragePainter ||
        (clipCoverageRegionId >= 0 && clipCoverageRegionId == parent.id))
        return false;
    CoverageMaskBuild build;
    if (!build.begin(*this, painter, figure, parent.id, true))
        return false;
    QOpenGLFunctions* f = build.f;
    const QSize size = build.size;
    const CoveragePassSaved saved = CoveragePassSaved::take(*this);
    // This flag covers the whole build and makes multiplyScratchOntoClipMask pick the nested mask.
    // The narrower paintingNestedCoverage below is on only around the painting, as it redirects
    // the painter itself.
    buildingNestedCoverageMask = true;
    stampNativePaintingOpen = false;
    bool good = false;
    bool first = true;
    int productSteps = 0;
    bool productFailed = false;
    for (int id : build.chain) {
        const int position = figure.getSegmentPosition(id);
        if (position < 0 || position >= static_cast<int>(figure.segments.size()))
            continue;
        const Segment region = figure.segments[static_cast<std::size_t>(position)];
        coverageClearTarget(f, nestedClipCoverageFbo);
        paintingNestedCoverage = true;
        paintClipRegionCoverage(figure, region, fromSnapshot,
                                region.clipMaskMode == 1 &&
                                    !(region.id == parent.id && ignoreFillOnly));
        paintingNestedCoverage = false;
        nestedClipCoverageFbo->release();
        // The first region found fills the mask directly and the later ones go through scratch.
        // Because the test is on the first one found, a missing clip parent is skipped here and
        // the next ancestor starts the mask, whereas the plain build gives up when its first entry
        // is missing.
        coverageResolveInto(f, first ? nestedClipMaskFbo : clipScratchFbo, nestedClipCoverageFbo);
        if (first) {
            good = true;
        } else if (!multiplyScratchOntoClipMask()) {
            good = false;
            break;
        }
        if (!productFailed) {
            if (accumulateClipSampleCoverage(nestedClipCoverageFbo->handle(), size.width(),
                                             size.height(), productSteps == 0))
                ++productSteps;
            else
                productFailed = true;
        }
        first = false;
    }
    buildingNestedCoverageMask = false;
    paintingNestedCoverage = false;
    saved.restore(*this, true);
    publishClipMask(good ? nestedClipMaskFbo->texture() : 0,
                    good && productSteps > 0 && !productFailed);
    build.rebindTarget();
    f->glViewport(0, 0, build.target.width, build.target.height);
    return clipMaskActive;
}

// Like the two methods after it, compiles on first use and afterwards answers from the program it
// kept. One that did not link answers false each time without compiling again. A context must be
// current at the first call.
bool Viewer::ensureCoverageMultiplyShader()
{
    if (!coverageMultiplyProgram)
        coverageMultiplyProgram = coverageBuildProgram(kCoverageVertex150, kMultiplyFragment150,
                                                       kCoverageVertex120, kMultiplyFragment120);
    return coverageMultiplyProgram && coverageMultiplyProgram->isLinked();
}

bool Viewer::ensureCoverageStencilShader()
{
    if (!coverageStencilProgram)
        coverageStencilProgram = coverageBuildProgram(kCoverageVertex150, kStencilFragment150,
                                                      kCoverageVertex120, kStencilFragment120);
    return coverageStencilProgram && coverageStencilProgram->isLinked();
}

bool Viewer::ensureMaskImageShader()
{
    if (!maskImageProgram)
        maskImageProgram = coverageBuildProgram(kMaskImageVertex150, kMaskImageFragment150,
                                                kMaskImageVertex120, kMaskImageFragment120);
    return maskImageProgram && maskImageProgram->isLinked();
}

// Call it with a context current: a failure here, including a missing context, sets
// clipSampleUnsupported, which turns the per-sample path off for good. The flag is needed because
// the failed program is deleted, unlike those of the other ensure methods.
bool Viewer::ensureClipSampleShader()
{
    if (clipSampleProgram)
        return true;
    if (clipSampleUnsupported)
        return false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !coverageMinSampleShading(context)) {
        clipSampleUnsupported = true;
        return false;
    }
    // Owned by the widget for its life, like the other programs.
    auto* program = new QOpenGLShaderProgram(this);
    if (!coverageLinkPair(*program, kSampleVertex400, kSampleFragment400)) {
        delete program;
        clipSampleUnsupported = true;
        return false;
    }
    // Only the GL name is kept, as the callers use the program through plain GL calls. The object
    // behind it has to live on for the name to stay valid, which its parent, the viewer, takes
    // care of.
    clipSampleProgram = program->programId();
    return true;
}

namespace {

// Puts the composite quad's array object back as the composite program reads it: positions at
// offset 0 and texture coordinates at offset 8 of four-float vertices.
void coverageRestoreQuadAttributes(Viewer& v)
{
    // The caller must have the quad's array object bound; the pointers go into whichever one is
    // bound at this moment. Without the repair compositeTextureInto, which trusts the stored
    // pointers, would read its vertices through the settings of the last mask draw.
    if (!v.alphaBlendProgram || !v.quadVbo)
        return;
    v.quadVbo->bind();
    const int position = v.alphaBlendProgram->attributeLocation("aPosition");
    const int texCoord = v.alphaBlendProgram->attributeLocation("aTexCoord");
    if (position >= 0) {
        v.alphaBlendProgram->enableAttributeArray(position);
        v.alphaBlendProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
    }
    if (texCoord >= 0) {
        v.alphaBlendProgram->enableAttributeArray(texCoord);
        v.alphaBlendProgram->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                                4 * sizeof(float));
    }
    v.quadVbo->release();
}

// Draws the full-screen quad for a coverage program through the composite quad's buffer and
// array object (a core profile draws nothing without one): attribute "aPos" of the program, or
// the given location.
void coverageDrawQuad(Viewer& v, QOpenGLShaderProgram* program, int location)
{
    // The program has to be in use already. Pass a Qt program to have its attribute looked up, or
    // null and a fixed location for the per-sample program, whose shader places the position at 0.
    // Without a created buffer and array object nothing is drawn.
    if (!v.quadVbo || !v.quadVbo->isCreated() || !v.quadVao || !v.quadVao->isCreated())
        return;
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    const int at = program ? program->attributeLocation("aPos") : location;
    if (at < 0)
        return;
    v.quadVao->bind();
    v.quadVbo->bind();
    f->glEnableVertexAttribArray(GLuint(at));
    // Takes the first two of the four floats and steps 16 bytes to the next vertex, passing over
    // the texture coordinates. The null pointer is offset 0 in the bound buffer.
    f->glVertexAttribPointer(GLuint(at), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    f->glDrawArrays(GL_TRIANGLES, 0, 6);
    // Disabling comes before the repair because this location can be the one the composite program
    // uses for its position. In the reverse order the repaired attribute would be switched off
    // again.
    f->glDisableVertexAttribArray(GLuint(at));
    v.quadVbo->release();
    coverageRestoreQuadAttributes(v);
    v.quadVao->release();
}

} // namespace

// Narrows the mask of the running build by the region held in scratch: where the mask has 0.5 and
// scratch has alpha 0.5, the result is 0.25, and a scratch alpha of 0 clears the pixel. Returns
// false when there is no buffer or the program did not link, and the build then drops its mask.
bool Viewer::multiplyScratchOntoClipMask()
{
    QOpenGLFramebufferObject* target = buildingNestedCoverageMask ? nestedClipMaskFbo : clipMaskFbo;
    if (!target || !clipScratchFbo || !ensureCoverageMultiplyShader())
        return false;
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    target->bind();
    f->glViewport(0, 0, target->width(), target->height());
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    f->glEnable(GL_BLEND);
    // The mask times the scratch alpha, in all four channels.
    f->glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, clipScratchFbo->texture());
    // Mask and scratch have the same size, so each pixel reads exactly one texel; linear filtering
    // is not wanted in a product taken pixel by pixel.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    coverageMultiplyProgram->bind();
    coverageMultiplyProgram->setUniformValue("uSrc", 0);
    coverageMultiplyProgram->setUniformValue("uViewport", float(target->width()),
                                             float(target->height()));
    coverageDrawQuad(*this, coverageMultiplyProgram, -1);
    coverageMultiplyProgram->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    // Puts back the premultiplied blending used elsewhere in these draws. Left as it was, the next
    // blended draw would scale its target by alpha and add no colour of its own.
    f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    target->release();
    return true;
}

// Textures 0 and 1 hold the running product in turn, texture 2 the newest coverage. One texture is
// enough for the first region, so a clip without clipping ancestors does not pay for three. A size
// that failed is remembered and refused at once until another size or sample count is asked for.
bool Viewer::ensureClipSampleTargets(int width, int height, int samples, int count)
{
    if (width < 1 || height < 1 || samples < 2 || clipSampleUnsupported ||
        (clipSampleFailedSize[0] == width && clipSampleFailedSize[1] == height &&
         clipSampleFailedSize[2] == samples))
        return false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    const int n = std::clamp(count, 1, 3);
    const bool same = clipSampleSize == QSize(width, height) && clipSampleCount == samples;
    if (same && std::all_of(clipSampleTextures.begin(), clipSampleTextures.begin() + n,
                            [](unsigned int t) { return t != 0; }))
        return true;
    // Targets of the right size are kept and only the missing ones are added below. That is
    // essential when the count goes from 1 to 3: texture 0 already holds the first region's
    // samples at that point.
    if (!same)
        releaseClipSampleTargets();
    auto texImage = reinterpret_cast<GlTexImage2DMultisample>(
        context->getProcAddress("glTexImage2DMultisample"));
    if (!texImage || !coverageMinSampleShading(context)) {
        clipSampleUnsupported = true;
        return false;
    }
    QOpenGLFunctions* f = context->functions();
    // GL keeps errors until they are read. Emptying the queue first makes the check in the loop
    // speak of these allocations and not of some earlier call.
    while (f->glGetError() != GL_NO_ERROR) {
    }
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        if (clipSampleTextures[std::size_t(i)])
            continue;
        GLuint texture = 0;
        f->glGenTextures(1, &texture);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
        texImage(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        // The names are stored before the outcome is checked, so that the release after a failure
        // finds and deletes this texture and framebuffer too.
        clipSampleTextures[std::size_t(i)] = texture;
        GLuint framebuffer = 0;
        f->glGenFramebuffers(1, &framebuffer);
        f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                                  texture, 0);
        clipSampleFramebuffers[std::size_t(i)] = framebuffer;
        ok = f->glGetError() == GL_NO_ERROR &&
             f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
        releaseClipSampleTargets();
        clipSampleFailedSize = {width, height, samples};
        return false;
    }
    clipSampleSize = QSize(width, height);
    clipSampleCount = samples;
    return true;
}

void Viewer::releaseClipSampleTargets()
{
    clipSampleSize = QSize();
    clipSampleCount = 0;
    clipSampleAccumIndex = 0;
    clipSampleCoverageValid = false;
    clipSampleCoverageGeneration = 0;
    // Without a context the names cannot be deleted and are kept. The size is already empty by
    // now, so the next ensureClipSampleTargets sees a mismatch and calls this again with a context
    // current.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* f = context->functions();
    for (std::size_t i = 0; i < 3; ++i) {
        if (clipSampleFramebuffers[i])
            f->glDeleteFramebuffers(1, &clipSampleFramebuffers[i]);
        if (clipSampleTextures[i])
            f->glDeleteTextures(1, &clipSampleTextures[i]);
        clipSampleFramebuffers[i] = 0;
        clipSampleTextures[i] = 0;
    }
}

// Adds one region's multisampled coverage to the product; first starts a new product. On false the
// caller must treat the samples as lost for the whole mask. The coverage framebuffer is bound
// again on the way out, except on the early return at the top.
bool Viewer::accumulateClipSampleCoverage(unsigned int framebuffer, int width, int height,
                                          bool first)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (framebuffer == 0 || clipSampleUnsupported || !context)
        return false;
    QOpenGLExtraFunctions* f = context->extraFunctions();
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint samples = 0;
    // The count is asked of the bound buffer, since it can be lower than the number requested when
    // the multisampled buffer was not valid. The copy below needs exactly this count.
    f->glGetIntegerv(GL_SAMPLES, &samples);
    if (!ensureClipSampleTargets(width, height, samples, first ? 1 : 3) ||
        !ensureClipSampleShader()) {
        f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return false;
    }
    while (f->glGetError() != GL_NO_ERROR) {
    }
    f->glDisable(GL_SCISSOR_TEST);
    auto copyInto = [&](std::size_t index) {
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, clipSampleFramebuffers[index]);
        f->glReadBuffer(GL_COLOR_ATTACHMENT0);
        // With equal sizes and sample counts on both sides the blit copies sample for sample and
        // averages nothing. The scissor test is turned off beforehand because it would limit the
        // blit too.
        f->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
    };
    if (first) {
        copyInto(0);
        clipSampleAccumIndex = 0;
    } else {
        copyInto(2);
        // A texture cannot be read and drawn into in the same pass, so the product moves between
        // the two: from 0 into 1 for the second region, back into 0 for the third. The index
        // changes only after the draw.
        const std::size_t other = clipSampleAccumIndex == 0 ? 1 : 0;
        f->glBindFramebuffer(GL_FRAMEBUFFER, clipSampleFramebuffers[other]);
        f->glViewport(0, 0, width, height);
        // The shader already delivers the finished product, and blending would mix it with the
        // stale contents of the target.
        f->glDisable(GL_BLEND);
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_STENCIL_TEST);
        f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        f->glEnable(GL_MULTISAMPLE);
        f->glEnable(GL_SAMPLE_SHADING);
        // A minimum of 1.0 asks for one shader run per sample, so that every sample gets its own
        // product and not a value shared by the pixel.
        coverageMinSampleShading(context)(1.0f);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, clipSampleTextures[clipSampleAccumIndex]);
        f->glActiveTexture(GL_TEXTURE1);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, clipSampleTextures[2]);
        f->glUseProgram(clipSampleProgram);
        f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uAccum"), 0);
        f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uGate"), 1);
        f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uMode"), 0);
        f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uSampleCount"), samples);
        coverageDrawQuad(*this, nullptr, 0);
        f->glUseProgram(0);
        f->glDisable(GL_SAMPLE_SHADING);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        f->glEnable(GL_BLEND);
        f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        clipSampleAccumIndex = int(other);
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return f->glGetError() == GL_NO_ERROR;
}

// Looks at the framebuffer and viewport bound right now, so the target must be set up before
// asking. Samples are fetched by window position and sample number; they line up only if the
// target has the same sample count and a viewport of the same size starting at the origin.
bool Viewer::clipSampleStencilAvailable() const
{
    if (!clipSampleCoverageValid || clipSampleCoverageGeneration != clipMaskGeneration ||
        clipSampleCount <= 1 || !clipSampleTextures[std::size_t(clipSampleAccumIndex)])
        return false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    QOpenGLFunctions* f = context->functions();
    GLint samples = 0;
    f->glGetIntegerv(GL_SAMPLES, &samples);
    GLint viewport[4] = {0, 0, 0, 0};
    f->glGetIntegerv(GL_VIEWPORT, viewport);
    return samples == clipSampleCount && viewport[0] == 0 && viewport[1] == 0 &&
           viewport[2] == clipSampleSize.width() && viewport[3] == clipSampleSize.height();
}

// Writes 1 into the stencil of exactly the covered samples and leaves the test set to draw only
// there. When it returns false no GL state has been changed, so writeStencilFromCoverageMask can
// go on with the per-pixel way.
bool Viewer::armSampleCoverageStencil(const std::array<int, 4>& rect)
{
    if (!clipSampleStencilAvailable() || !clipSampleProgram)
        return false;
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    f->glDepthMask(GL_FALSE);
    f->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    f->glEnable(GL_MULTISAMPLE);
    f->glEnable(GL_STENCIL_TEST);
    // The write mask has to be open before the clear, or the values of the previous clip would
    // remain. The clear also runs before the scissor is set, so everything outside the rectangle
    // is 0 and stays clipped.
    f->glStencilMask(0xFF);
    f->glClearStencil(0);
    f->glClear(GL_STENCIL_BUFFER_BIT);
    f->glStencilFunc(GL_ALWAYS, 1, 0xFF);
    f->glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The rectangle holds inclusive corners counted from the top, while GL counts from the bottom.
    // With a height of 600, {10, 20, 109, 69} becomes x 10, y 600 - 1 - 69 = 530, width 100 and
    // height 50. Corners in reverse order mean no scissor.
    if (rect[2] >= rect[0] && rect[3] >= rect[1]) {
        f->glEnable(GL_SCISSOR_TEST);
        f->glScissor(rect[0], clipSampleSize.height() - 1 - rect[3], rect[2] - rect[0] + 1,
                     rect[3] - rect[1] + 1);
    }
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE,
                     clipSampleTextures[std::size_t(clipSampleAccumIndex)]);
    f->glUseProgram(clipSampleProgram);
    f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uAccum"), 0);
    f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uGate"), 1);
    f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uMode"), 1);
    f->glUniform1i(f->glGetUniformLocation(clipSampleProgram, "uSampleCount"), clipSampleCount);
    coverageDrawQuad(*this, nullptr, 0);
    f->glUseProgram(0);
    f->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    f->glDisable(GL_SCISSOR_TEST);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glDepthMask(GL_TRUE);
    f->glEnable(GL_BLEND);
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Closing the write mask keeps the drawing that follows from altering the clip, and only
    // samples holding 1 pass the test. Code that clears or rewrites the stencil later has to open
    // the mask again first.
    f->glStencilMask(0);
    f->glStencilFunc(GL_EQUAL, 1, 0xFF);
    f->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    return true;
}

// Turns the published mask into a stencil clip on the painter's target and records it for later
// draws. A mask must have been published. On false no stencil clip has been recorded by this call,
// and a native block it opened is closed again.
bool Viewer::writeStencilFromCoverageMask(QPainter& painter, const QRectF& sceneRect,
                                          bool leaveNativePaintingOpen)
{
    if (clipMaskTexture == 0)
        return false;
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    QOpenGLFunctions* f = context->functions();
    endStampNativePainting(painter);
    painter.beginNativePainting();
    const NativePaintTarget target = nativePaintTargetForPainter(painter);
    f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer ? target.framebuffer
                                                            : context->defaultFramebufferObject());
    const QPaintDevice* device = painter.device();
    if (renderingImageWithOpenGl || (device && device->devType() == QInternal::OpenGL))
        f->glViewport(0, 0, target.width, target.height);
    // 2. The device rectangle, rows from the top.
    GLint viewport[4] = {0, 0, target.width, target.height};
    // The viewport is read back because it was set above only for image rendering and GL devices;
    // for other devices the one in force applies. The corners derived from it are inclusive: 800
    // by 600 at the origin gives {0, 0, 799, 599}.
    f->glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<int, 4> rect{viewport[0], viewport[1], viewport[0] + viewport[2] - 1,
                            viewport[1] + viewport[3] - 1};
    if (sceneRect.width() > 0.0 && sceneRect.height() > 0.0) {
        // Rounds outwards and adds two pixels on each side, so that antialiased edges are not cut:
        // x from 10.3 to 20.6 covers pixels 10 to 20, then 8 to 22. A rectangle that is empty or
        // lies wholly outside keeps the full viewport.
        const QRect mapped =
            painter.deviceTransform().mapRect(sceneRect).toAlignedRect().adjusted(-2, -2, 2, 2);
        const QRect bounded =
            mapped.intersected(QRect(viewport[0], viewport[1], viewport[2], viewport[3]));
        if (!bounded.isEmpty())
            rect = {bounded.left(), bounded.top(), bounded.right(), bounded.bottom()};
    }
    // Shared by both ways of writing the stencil. The framebuffer is recorded with the clip
    // because stencil values belong to one buffer; blitFboWithAlpha reads stencilClipActive to
    // choose its masked route.
    auto recordStencil = [&] {
        stencilClipActive = true;
        stencilClipFramebuffer = target.framebuffer;
        stencilClipRect = rect;
        applyClipStencilState(target.framebuffer);
    };
    // 3. Exact samples where the product is kept per sample.
    if (armSampleCoverageStencil(rect)) {
        recordStencil();
    } else {
        // 4. Otherwise every pixel the mask covers at all.
        if (!ensureCoverageStencilShader()) {
            painter.endNativePainting();
            return false;
        }
        f->glDisable(GL_SCISSOR_TEST);
        f->glDisable(GL_BLEND);
        f->glDisable(GL_DEPTH_TEST);
        f->glDepthMask(GL_FALSE);
        f->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        f->glEnable(GL_STENCIL_TEST);
        f->glStencilMask(0xFF);
        f->glClearStencil(0);
        f->glClear(GL_STENCIL_BUFFER_BIT);
        // Every fragment passes and replaces the stencil value with 1, and the shader discards
        // those below the threshold. A pixel covered by only a tenth therefore passes whole, so
        // the edge is hard here and lies at the outer rim of the antialiased one.
        f->glStencilFunc(GL_ALWAYS, 1, 0xFF);
        f->glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, clipMaskTexture);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        coverageStencilProgram->bind();
        coverageStencilProgram->setUniformValue("uMask", 0);
        coverageStencilProgram->setUniformValue("uViewport", float(target.width),
                                                float(target.height));
        coverageStencilProgram->setUniformValue("uThreshold", kCoverageThreshold);
        coverageDrawQuad(*this, coverageStencilProgram, -1);
        coverageStencilProgram->release();
        f->glBindTexture(GL_TEXTURE_2D, 0);
        f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        f->glDepthMask(GL_TRUE);
        f->glDisable(GL_SCISSOR_TEST);
        f->glEnable(GL_BLEND);
        f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        recordStencil();
    }
    // The open block is handed on as a stamp block, so that the endStampNativePainting calls made
    // before other painting will close it. Resetting the brush makes sure none is taken as already
    // set up.
    if (leaveNativePaintingOpen) {
        stampNativePaintingOpen = true;
        stampNativePaintingBrush = -1;
    } else {
        painter.endNativePainting();
    }
    return true;
}

// Makes the mask from the alpha of a picture, drawn as a placed quad straight into the plain mask
// buffer without a coverage pass. All lookups come before the native block is opened, so an early
// false leaves the painter undisturbed and the previous mask published.
bool Viewer::buildImageParentClipMask(QPainter& painter, const Figure& figure,
                                      const Segment& segment, const RenderItem& item)
{
    Director* d = director;
    if (!d)
        return false;
    // 1. The picture the segment shows, as the image silhouette picks it.
    const int group = d->getImageGroupPosition(segment.imageGroupId);
    if (group < 0 || group >= static_cast<int>(d->imageGroups.size()))
        return false;
    const std::vector<int>& ids = d->imageGroups[static_cast<std::size_t>(group)].ImageIds;
    int index = segment.imageIndex;
    // Inside group content the segment's own index is used; otherwise the picture is picked for
    // the layer and frame being drawn. A query without an answer gives -1, which becomes 0 below,
    // the first picture of the group.
    if (!inGroupContent) {
        int baseFrame = 0;
        int offset = 0;
        int motionFrame = -1;
        index =
            d->motionPaintQuery(currentDrawLayer, currentDrawFrame, baseFrame, offset, motionFrame)
                ? d->getImageIndex(baseFrame, offset, currentDrawLayer, figure.id, segment.id,
                                   motionFrame)
                : -1;
    }
    index = std::max(index, 0);
    if (index >= static_cast<int>(ids.size()))
        return false;
    const int imagePosition = d->getImagePosition(ids[static_cast<std::size_t>(index)]);
    if (imagePosition < 0 || imagePosition >= static_cast<int>(d->images.size()))
        return false;
    // Only the picture's size here: its pixels reach the mask through the texture cache.
    const ImagePixels& pixmap = d->images[static_cast<std::size_t>(imagePosition)].pixmap;
    if (pixmap.isNull())
        return false;
    QTransform placement;
    if (!segmentImageTransformWithThickness(
            segment, pixmap.width(), pixmap.height(), placement, item.startPoint.x(),
            item.startPoint.y(), item.endPoint.x(), item.endPoint.y(), segment.thickness))
        return false;
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !ensureMaskImageShader())
        return false;
    const std::shared_ptr<QOpenGLTexture> alpha = getOrUploadImageMaskTexture(imagePosition);
    if (!alpha || !alpha->isCreated())
        return false;
    QOpenGLFunctions* f = context->functions();
    // 2. The corners, in the target's device coordinates.
    endStampNativePainting(painter);
    painter.beginNativePainting();
    const NativePaintTarget target = nativePaintTargetForPainter(painter);
    const QSize size(std::max(1, target.width), std::max(1, target.height));
    f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer ? target.framebuffer
                                                            : context->defaultFramebufferObject());
    f->glViewport(0, 0, size.width(), size.height());
    const QRectF rect(0.0, 0.0, pixmap.width(), pixmap.height());
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                rect.bottomLeft()};
    QPointF ndc[4];
    for (int i = 0; i < 4; ++i)
        ndc[i] = inkScenePointToNdc(painter, placement.map(corners[i]));
    // Only the plain mask is remade here, at the target's size. ensureClipCoverageResources
    // compares the size again before it uses the buffer for a coverage build.
    if (!clipMaskFbo || clipMaskFbo->size() != size) {
        delete clipMaskFbo;
        clipMaskFbo = coverageMakeSingle(size);
    }
    if (!clipMaskFbo->isValid()) {
        painter.endNativePainting();
        return false;
    }
    clipMaskFbo->bind();
    f->glViewport(0, 0, size.width(), size.height());
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    // The quad writes its alpha as it is into a cleared buffer. Blending would multiply it once
    // more, depending on the function left set.
    f->glDisable(GL_BLEND);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    const float uv[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    // The corners run clockwise from the top left, and the two triangles share the diagonal from
    // corner 0 to corner 2. Six vertices of four floats fill the 24 entries, in the same layout as
    // the composite quad.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    float vertices[24];
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        vertices[i * 4 + 0] = float(ndc[c].x());
        vertices[i * 4 + 1] = float(ndc[c].y());
        vertices[i * 4 + 2] = uv[c][0];
        vertices[i * 4 + 3] = uv[c][1];
    }
    if (!maskImageBuffer) {
        maskImageBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        maskImageBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        maskImageBuffer->create();
    }
    // Borrows the composite quad's array object, since a core profile draws nothing without one.
    // The pointers set below overwrite those stored in it, which is why they are put back after
    // the draw.
    if (quadVao)
        quadVao->bind();
    maskImageBuffer->bind();
    maskImageBuffer->allocate(vertices, int(sizeof(vertices)));
    maskImageProgram->bind();
    const int position = maskImageProgram->attributeLocation("aPosition");
    const int texCoord = maskImageProgram->attributeLocation("aTexCoord");
    maskImageProgram->enableAttributeArray(position);
    maskImageProgram->enableAttributeArray(texCoord);
    maskImageProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
    maskImageProgram->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                         4 * sizeof(float));
    f->glActiveTexture(GL_TEXTURE0);
    alpha->bind(0);
    maskImageProgram->setUniformValue("uTexture", 0);
    f->glDrawArrays(GL_TRIANGLES, 0, 6);
    alpha->release(0);
    // As in coverageDrawQuad, disabling has to come before the repair, and the repair while the
    // array object is still bound.
    maskImageProgram->disableAttributeArray(position);
    maskImageProgram->disableAttributeArray(texCoord);
    maskImageProgram->release();
    maskImageBuffer->release();
    if (quadVao) {
        coverageRestoreQuadAttributes(*this);
        quadVao->release();
    }
    clipMaskFbo->release();
    // No samples go with this mask, as it was drawn into a single-sampled buffer. A stencil made
    // from it therefore takes the per-pixel way.
    publishClipMask(clipMaskFbo->texture(), false);
    f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer ? target.framebuffer
                                                            : context->defaultFramebufferObject());
    f->glViewport(0, 0, size.width(), size.height());
    f->glEnable(GL_BLEND);
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    painter.endNativePainting();
    return true;
}
