// The ink mesh renderer: triangle meshes of drawing strokes and figure fills drawn with one
// shader straight into the framebuffer a painter of the canvas draws into, with a colour, a
// gradient, the alpha of a tile brush or a fill texture, and the ink placement of a drawing
// segment. Callers draw with the painter whenever it answers false.
#include "brushes/stroke_brush_resolved.h"
#include "viewer/viewer.h"

#include "drawing/drawing_ink_gl.h"
#include "drawing/path_meshes.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/fill_hit_tests.h"
#include "model/figure.h"
#include "model/fill_paint_data.h"
#include "model/fill_texture_settings.h"
#include "model/gradient.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"
#include "viewer/gradient_gl.h"
#include "viewer/group_warp_gl.h"
#include "viewer/ink_gl_state.h"
#include "viewer/ink_mesh_gl.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QVector2D>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// One repeat of a texture drawn at `scale` scene units along its longer side.
QSizeF inkTextureRepeatSize(const QOpenGLTexture* texture, double scale)
{
    // Both sides are raised to at least 1, so a texture without a size cannot cause a division by
    // zero. A 200 by 100 texture at scale 50 repeats every 50 by 25 units.
    const double w = std::max(texture->width(), 1);
    const double h = std::max(texture->height(), 1);
    const double longer = std::max(w, h);
    return QSizeF(scale * w / longer, scale * h / longer);
}

// The vertex body; ATTRIBUTE and VARYING differ between the two GLSL versions.
const char* const kInkVertexBody = R"(
ATTRIBUTE vec2 aPos;
uniform mat4 uSceneToNdc;
uniform mat4 uModelToWorld;
VARYING vec2 vLocalPos;
VARYING vec2 vWorldPos;
VARYING float vWarpFraction;
void main() {
    vLocalPos = aPos;
    vWarpFraction = 0.0;
    vec2 world;
#ifndef INK_LEAN
    if (uInkPlacementActive != 0)
        world = mapDrawingInkPlacement(aPos);
    else
#endif
        world = (uModelToWorld * vec4(aPos, 0.0, 1.0)).xy;
#ifndef INK_LEAN
    // Bent ink is placed first, where the warp takes its points from: a clip's content in the
    // clip's space, a rubber limb's ink in its own.
    if (uWarpActive != 0) {
        GroupWarpFrame warped = mapGroupWarpFrame(world);
        world = warped.pos;
        vWarpFraction = warped.fraction;
    }
#endif
    vWorldPos = world;
    gl_Position = uSceneToNdc * vec4(world, 0.0, 1.0);
}
)";

// Turns the shared vertex body into one GLSL dialect by plain text replacement. The result has no
// version line; callers put that, any defines and the library functions in front of it. The
// trailing space in each token goes too, so "ATTRIBUTE vec2 aPos;" becomes "in vec2 aPos;" or
// "attribute vec2 aPos;".
QByteArray inkVertexBody(bool glsl150)
{
    QByteArray body(kInkVertexBody);
    body.replace("ATTRIBUTE ", glsl150 ? "in " : "attribute ");
    body.replace("VARYING ", glsl150 ? "out " : "varying ");
    return body;
}

// The fragment body; SAMPLE and OUTPUT differ between the two GLSL versions.
const char* const kInkFragmentBody = R"(
uniform vec4 uColor;
uniform int uGradUseLocalPos;
uniform int uUseTileBrush;
uniform sampler2D uTileBrushTex;
uniform vec2 uTileBrushWorldScale;
uniform float uTileBrushRotation;
uniform int uUseFillTexture;
uniform sampler2D uFillTextureTex;
uniform vec2 uFillTexWorldScale;
uniform float uFillTexRotation;
uniform vec2 uFillTexPivot;
uniform int uFillTextureColorMode;
uniform float uFillTextureBrightness;
uniform float uFillTextureContrast;
uniform float uFillTextureSaturation;
uniform float uFillTextureStrength;

vec2 rotateInkUv(vec2 p, float r) {
    float c = cos(-r);
    float s = sin(-r);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

vec2 tileBrushUv(vec2 p) {
    return rotateInkUv(p / uTileBrushWorldScale, uTileBrushRotation);
}

vec2 fillTextureUv(vec2 p) {
    return rotateInkUv((p - uFillTexPivot) / uFillTexWorldScale, uFillTexRotation);
}

vec3 adjustFillTextureSample(vec3 rgb) {
    rgb *= uFillTextureBrightness;
    rgb = (rgb - 0.5) * uFillTextureContrast + 0.5;
    float luma = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = mix(vec3(luma), rgb, uFillTextureSaturation);
    return clamp(rgb, 0.0, 1.0);
}

void main() {
#ifndef INK_LEAN
    groupWarpSlabDiscard(vWarpFraction);
#endif
    vec4 fill = uColor;
#ifdef INK_GRADIENT
    if (uGradActive != 0)
        fill = gradSampleAt(uGradUseLocalPos != 0 ? vLocalPos : vWorldPos);
#endif
    float alpha = fill.a;
    vec3 rgb = fill.rgb;
#ifndef INK_LEAN
    if (uUseTileBrush != 0)
        alpha *= SAMPLE(uTileBrushTex, tileBrushUv(vLocalPos)).a;
    if (uUseFillTexture != 0) {
        vec4 tex = SAMPLE(uFillTextureTex, fillTextureUv(vLocalPos));
        vec3 adjusted = adjustFillTextureSample(tex.rgb);
        float k = uFillTextureStrength;
        if (uFillTextureColorMode == 2) {
            rgb = mix(rgb, adjusted, k);
            alpha *= mix(1.0, tex.a, k);
        } else {
            rgb = mix(rgb, rgb * adjusted, k);
            if (uFillTextureColorMode != 1)
                alpha *= mix(1.0, tex.a, k);
        }
    }
#endif
    OUTPUT = vec4(rgb * alpha, alpha);
}
)";

// Makes the fragment source of one dialect and puts the inputs in front of the body. Their names
// and types must match the VARYING lines of the vertex body, or the two stages do not link.
// Callers add the version line and the libraries ahead of this text.
QByteArray inkFragmentBody(bool glsl150)
{
    QByteArray body(kInkFragmentBody);
    if (glsl150) {
        // The replacement is case sensitive and includes the bracket, so adjustFillTextureSample(
        // is left alone.
        body.replace("SAMPLE(", "texture(");
        body.replace("OUTPUT", "inkFragColor");
        return QByteArray("in vec2 vLocalPos;\nin vec2 vWorldPos;\nin float vWarpFraction;\n"
                          "out vec4 inkFragColor;\n") +
               body;
    }
    body.replace("SAMPLE(", "texture2D(");
    body.replace("OUTPUT", "gl_FragColor");
    return QByteArray("varying vec2 vLocalPos;\nvarying vec2 vWorldPos;\n"
                      "varying float vWarpFraction;\n") +
           body;
}

// Adds both stages and links, stopping at the first step that fails. Cacheable sources may be
// compiled as late as the link, so a GLSL error can surface in either place. Attribute locations
// must be bound before this call, because a binding takes effect only when the program links.
bool linkInkProgramPair(QOpenGLShaderProgram& program, const QByteArray& vertex,
                        const QByteArray& fragment)
{
    return program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
           program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
           program.link();
}

// The lean programs: the figure matrix alone, and a colour or (with `gradient`) a gradient.
bool linkLeanInkProgram(QOpenGLShaderProgram& program, bool gradient)
{
    // The newer dialect is tried first, and 1.20 serves contexts that refuse it. The version line
    // must stand ahead of the defines, since GLSL accepts nothing but comments and white space
    // before it.
    for (const bool glsl150 : {true, false}) {
        const QByteArray version = glsl150 ? "#version 150\n" : "#version 120\n";
        const QByteArray defines =
            QByteArray("#define INK_LEAN\n") + (gradient ? "#define INK_GRADIENT\n" : "");
        const QByteArray library = gradient ? QByteArray(glsl150 ? GradientGl::glslLibrary150()
                                                                 : GradientGl::glslLibrary120())
                                            : QByteArray();
        // On the second round the shaders of the failed 1.50 attempt may still be attached, and
        // they would be linked together with the 1.20 ones.
        program.removeAllShaders();
        // The meshes' vertex arrays feed location 0, whichever program draws them.
        program.bindAttributeLocation("aPos", 0);
        if (linkInkProgramPair(program, version + defines + inkVertexBody(glsl150),
                               version + defines + library + inkFragmentBody(glsl150)))
            return true;
    }
    // Neither dialect linked; leanInkProgram then discards the program and the draw stays with the
    // full one.
    return false;
}

// Looks the slot's locations up once per link of its program; false when it lacks one the draw
// needs.
bool resolveInkProgramSlot(InkProgramSlot& slot)
{
    // Covers both a slot whose link failed, where the pointer is null, and a program that exists
    // but has not linked.
    if (!slot.program || !slot.program->isLinked())
        return false;
    // The GL name stands for the link the locations were read from. While it is unchanged this
    // call costs one comparison, which is why setupInkGlObjects can run it at every draw.
    const GLuint id = slot.program->programId();
    if (slot.programId != id) {
        // Locations belong to one link; a new program starts with no value known.
        QOpenGLShaderProgram& p = *slot.program;
        InkProgramLocations& l = slot.locations;
        l.position = p.attributeLocation("aPos");
        l.sceneToNdc = p.uniformLocation("uSceneToNdc");
        l.modelToWorld = p.uniformLocation("uModelToWorld");
        l.color = p.uniformLocation("uColor");
        // From here on a location may be -1: the lean programs compile without most of these
        // uniforms. Qt skips a set to location -1, so a missing one is no error.
        l.gradUseLocalPos = p.uniformLocation("uGradUseLocalPos");
        l.useTileBrush = p.uniformLocation("uUseTileBrush");
        l.tileBrushTex = p.uniformLocation("uTileBrushTex");
        l.tileBrushWorldScale = p.uniformLocation("uTileBrushWorldScale");
        l.tileBrushRotation = p.uniformLocation("uTileBrushRotation");
        l.useFillTexture = p.uniformLocation("uUseFillTexture");
        l.fillTextureTex = p.uniformLocation("uFillTextureTex");
        l.fillTexWorldScale = p.uniformLocation("uFillTexWorldScale");
        l.fillTexRotation = p.uniformLocation("uFillTexRotation");
        l.fillTexPivot = p.uniformLocation("uFillTexPivot");
        l.fillTextureColorMode = p.uniformLocation("uFillTextureColorMode");
        l.fillTextureBrightness = p.uniformLocation("uFillTextureBrightness");
        l.fillTextureContrast = p.uniformLocation("uFillTextureContrast");
        l.fillTextureSaturation = p.uniformLocation("uFillTextureSaturation");
        l.fillTextureStrength = p.uniformLocation("uFillTextureStrength");
        l.gradient = GradientGl::resolveLocations(slot.program);
        slot.values = InkProgramValues();
        slot.programId = id;
    }
    // Only the inputs that put a vertex on screen are demanded. The colour, gradient and texture
    // uniforms may be absent without the slot being refused.
    const InkProgramLocations& l = slot.locations;
    return l.position >= 0 && l.sceneToNdc >= 0 && l.modelToWorld >= 0;
}

// The lean program of a slot, linked on first use; null when it cannot be, or when its position
// input does not sit where the meshes' vertex arrays feed it.
QOpenGLShaderProgram* leanInkProgram(InkProgramSlot& slot, bool gradient, int meshPosition)
{
    // The link is attempted once per slot, whether it works or not, so a driver that refuses the
    // lean source is not asked to compile it again for every mesh. Replacing the slot with a fresh
    // one, as a change of context does, allows a new attempt.
    if (!slot.linkTried) {
        slot.linkTried = true;
        slot.owned = std::make_unique<QOpenGLShaderProgram>();
        if (!linkLeanInkProgram(*slot.owned, gradient))
            slot.owned.reset();
        // The plain pointer follows the owning one and is null after a failed link, which makes
        // resolveInkProgramSlot answer false from then on.
        slot.program = slot.owned.get();
        // No GL program is named 0, so this forces the locations to be looked up for the new
        // program.
        slot.programId = 0;
    }
    // One vertex array serves whichever program draws the mesh, so a lean program reading its
    // position from another attribute would get no vertices. Null here makes the caller keep the
    // full program.
    if (!resolveInkProgramSlot(slot) || slot.locations.position != meshPosition)
        return nullptr;
    return slot.program;
}

// Gives the paint device a readable name for the failure log; no drawing decision rests on it. A
// QOpenGLWidget reports the general widget type, so a cast is needed to tell it from an ordinary
// widget.
QString inkDeviceName(const QPaintDevice* device)
{
    if (!device)
        return QStringLiteral("null-device");
    switch (device->devType()) {
    case QInternal::OpenGL:
        return QStringLiteral("QOpenGLPaintDevice");
    case QInternal::Pixmap:
        return QStringLiteral("QPixmap");
    case QInternal::Image:
        return QStringLiteral("QImage");
    case QInternal::Widget:
        if (dynamic_cast<const QOpenGLWidget*>(device))
            return QStringLiteral("QOpenGLWidget");
        return QStringLiteral("QWidget/other");
    default:
        return QStringLiteral("QWidget/other");
    }
}

// Answers whether OpenGL stands behind the painter, either by its device or by its paint engine.
// The engine has to be asked too because a widget reports itself as a widget even when GL paints
// it. The answer goes into the failure log and does not gate the draw.
bool inkDeviceGlBacked(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::OpenGL)
        return true;
    const QPaintEngine* engine = painter.paintEngine();
    return engine &&
           (engine->type() == QPaintEngine::OpenGL || engine->type() == QPaintEngine::OpenGL2);
}

// Pixmaps and images are refused, as is a missing device: painting into them does not go to a
// framebuffer the shader could draw into. Widgets pass, so this is a test for known misfits rather
// than proof that GL is available.
bool inkDeviceRefused(const QPaintDevice* device)
{
    return !device || device->devType() == QInternal::Pixmap ||
           device->devType() == QInternal::Image;
}

// The set is created at first use and lives as long as the process, so all viewers share it and a
// failure already logged by one is not logged again by another.
QSet<QString>& loggedInkFailures()
{
    static QSet<QString> keys;
    return keys;
}

// Holds the owner ids whose first successful draw has been logged. It too is shared by all viewers
// and is not emptied when meshes are invalidated.
QSet<qint64>& loggedInkSuccesses()
{
    static QSet<qint64> ids;
    return ids;
}

} // namespace

// --- Free pieces ----------------------------------------------------------------------------

QMatrix4x4 figureModelMatrix(const Figure& figure)
{
    QMatrix4x4 m;
    // Each call multiplies on the right, so a vertex is turned about the figure's own origin first
    // and moved afterwards. With location (10, 0) and a rotation of 90 degrees the point (1, 0)
    // lands at (10, 1). Swapping the two calls would swing the location around the scene origin.
    m.translate(float(figure.location.x()), float(figure.location.y()));
    m.rotate(float(figure.rotation), 0.0f, 0.0f, 1.0f);
    return m;
}

// The warp and placement libraries come before the body because the body calls their functions and
// tests their switches. INK_LEAN is left undefined here, so those branches are compiled in.
QByteArray inkProgramVertexSource150()
{
    return QByteArray("#version 150\n") + GroupWarpGl::glslLibrary150() +
           DrawingInkGl::glslLibrary150() + inkVertexBody(true);
}

// Must offer the same uniforms and outputs as the 1.50 source, since the code that looks up
// locations and sets values does not know which dialect was linked.
QByteArray inkProgramVertexSource120()
{
    return QByteArray("#version 120\n") + GroupWarpGl::glslLibrary120() +
           DrawingInkGl::glslLibrary120() + inkVertexBody(false);
}

// Defines INK_GRADIENT so the body may sample the gradient. The slab library supplies
// groupWarpSlabDiscard, which the body calls first, so fragments outside the slab being drawn are
// dropped before any colour work.
QByteArray inkProgramFragmentSource150()
{
    return QByteArray("#version 150\n#define INK_GRADIENT\n") + GroupWarpGl::glslSlabFragment150() +
           GradientGl::glslLibrary150() + inkFragmentBody(true);
}

// The 1.20 counterpart; it has to pair with the 1.20 vertex source, because the two dialects name
// their varyings differently and are linked stage against stage.
QByteArray inkProgramFragmentSource120()
{
    return QByteArray("#version 120\n#define INK_GRADIENT\n") + GroupWarpGl::glslSlabFragment120() +
           GradientGl::glslLibrary120() + inkFragmentBody(false);
}

// --- Program and buffers ----------------------------------------------------------------------

void Viewer::buildInkProgram()
{
    // A second call leaves a linked program in place, which keeps the locations and values already
    // recorded for it valid.
    if (inkProgram && inkProgram->isLinked()) {
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init skipped — shader already loaded"));
        return;
    }
    // Reached with a null pointer or with a program that is not linked. Deleting null does
    // nothing, so both cases start from a fresh object.
    delete inkProgram;
    inkProgram = new QOpenGLShaderProgram();
    // The meshes' vertex arrays feed location 0, whichever ink program draws them.
    inkProgram->bindAttributeLocation("aPos", 0);
    bool linked =
        linkInkProgramPair(*inkProgram, inkProgramVertexSource150(), inkProgramFragmentSource150());
    if (!linked) {
        // Clears what the 1.50 attempt attached before the 1.20 pair is added to the same program.
        inkProgram->removeAllShaders();
        inkProgram->bindAttributeLocation("aPos", 0);
        linked = linkInkProgramPair(*inkProgram, inkProgramVertexSource120(),
                                    inkProgramFragmentSource120());
    }
    if (!linked) {
        // The log belongs to the program, so it is copied out before the delete.
        const QString log = inkProgram->log();
        delete inkProgram;
        inkProgram = nullptr;
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init FAILED — shader link: %1").arg(log));
        return;
    }
    // A failure here leaves the linked program in place. drawInkMeshGl runs the same setup before
    // it draws and answers false, so the painter takes over.
    if (setupInkGlObjects())
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init ok — solid stroke mesh renderer ready"));
    else
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init FAILED — VAO/VBO setup"));
}

void Viewer::ensureInkProgram()
{
    // The program belongs to the context it is created in, so nothing is built unless the canvas's
    // own context is current. An early return leaves the tried flag unset, and a later call under
    // the right context can still build.
    if (inkProgram || inkProgramTried || !context() ||
        QOpenGLContext::currentContext() != context())
        return;
    // Set before the build so that a failed one is not repeated at every draw; inkProgram then
    // stays null and ink goes to the painter.
    inkProgramTried = true;
    buildInkProgram();
}

// Creates the shared ink state at first need. Methods that merely drop or release meshes test
// inkGlState themselves, so clearing a cache does not bring the state into being.
InkGlState& Viewer::inkGl()
{
    if (!inkGlState)
        inkGlState = std::make_shared<InkGlState>();
    return *inkGlState;
}

// Points the full slot at the canvas's program and makes sure its locations are current. It is
// called for every mesh, from the draw and from the upload, and after the first time comes down to
// comparing the program's name.
bool Viewer::setupInkGlObjects()
{
    if (!inkProgram || !inkProgram->isLinked())
        return false;
    InkProgramSlot& full = inkGl().full;
    // The slot borrows the program: inkProgram stays the owner, and resetting the slot does not
    // delete it.
    full.program = inkProgram;
    if (!resolveInkProgramSlot(full)) {
        qWarning("Viewer ink renderer: shader missing aPos, uSceneToNdc, or uModelToWorld");
        return false;
    }
    return true;
}

// Makes the mesh resident in the current context and hands back the name of its vertex array. A
// mesh already stored under the same owner, part and signatures is reused; otherwise it is
// uploaded. An empty mesh, no current context or an unusable program gives false, and vertexArray
// is then left untouched.
bool Viewer::ensureInkMeshGpuBuffers(const DrawingStrokeMesh& mesh, qint64 figureId, int partKey,
                                     quint64 signatureA, quint64 signatureB, unsigned* vertexArray)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (mesh.indices.empty() || !context || !setupInkGlObjects())
        return false;
    InkMeshGpuStore& store = inkGl().meshes;
    if (store.context != context) {
        // Names and programs of another context mean nothing here.
        store.forgetAll();
        store.context = context;
        // Fresh slots make the lean programs link again in the new context. The full slot keeps
        // its program but forgets its recorded values, so the next draw sends every uniform again.
        inkGl().solid = InkProgramSlot();
        inkGl().gradient = InkProgramSlot();
        inkGl().full.values = InkProgramValues();
    }
    QOpenGLExtraFunctions* f = context->extraFunctions();
    // Invalidation may run when no GL context is current, so the dropped GL objects are cleared
    // here, where one is at hand.
    store.deleteDropped(f);
    const InkMeshGpuKey key{figureId, partKey, signatureA, signatureB};
    const InkMeshGpuStore::Entry* entry = store.find(key, mesh);
    if (!entry) {
        // The stroke being drawn, and the segment the handle dialog shows, show only their
        // newest mesh of each part: the one before it is never drawn again.
        if (figureId == kLiveInkGlOwner || figureId == kSegmentPreviewGlOwner)
            store.dropPart(figureId, partKey);
        // The upload is told which attribute the full program reads positions from, and the lean
        // programs are later held to that same location.
        entry = store.upload(f, key, mesh, inkGl().full.locations.position);
        if (!entry)
            return false;
        ++inkMeshUploads;
    }
    // The pointer is optional: a caller that only wants the mesh resident can pass null.
    if (vertexArray)
        *vertexArray = entry->vao;
    return true;
}

// Gives up all ink meshes and the program slots. It may run with any context current or none, and
// the state object itself remains, so a later draw can fill it again.
void Viewer::releaseInkGlObjects()
{
    if (!inkGlState)
        return;
    InkMeshGpuStore& store = inkGlState->meshes;
    QOpenGLContext* current = QOpenGLContext::currentContext();
    // GL names may be deleted only under the context they belong to. Under another context the
    // same numbers could name somebody else's objects.
    if (current && current == store.context) {
        store.dropAll();
        store.deleteDropped(current->extraFunctions());
    }
    // Runs in both cases: after a deletion it clears the records, and without the right context it
    // drops the names with no GL call.
    store.forgetAll();
    // The lean programs are deleted here (Qt defers a name whose context is not current); the
    // full one is the canvas's own.
    inkGlState->solid = InkProgramSlot();
    inkGlState->gradient = InkProgramSlot();
    // Drops only the borrowed pointer and the recorded values; setupInkGlObjects fills the slot
    // again.
    inkGlState->full = InkProgramSlot();
}

void Viewer::applyDrawingInkPlacementGlUniforms(QOpenGLShaderProgram* program, bool active,
                                                const DrawingInkPlacement& placement,
                                                const Segment* segment)
{
    // The struct is built first and compared as a whole, so an inactive placement goes through the
    // same path and is what switches a previous one off in the shader.
    const DrawingInkGl::Uniforms u =
        DrawingInkGl::uniformsFromPlacement(placement, segment, active);
    // On the ink program the values it already holds are not set again.
    if (program && program == inkProgram && inkGlState &&
        inkGlState->full.programId == program->programId()) {
        InkProgramValues& held = inkGlState->full.values;
        // Compared as raw bytes. Values that are equal but stored differently, such as 0.0 and
        // -0.0, cost one needless set and do no other harm.
        if (held.placementKnown &&
            std::memcmp(&u, &held.placement, sizeof(DrawingInkGl::Uniforms)) == 0)
            return;
        held.placement = u;
        held.placementKnown = true;
    }
    // Any program other than the ink program has no recorded values here and gets its uniforms at
    // every call.
    DrawingInkGl::applyUniforms(program, u);
}

// Combines the painter's device transform with the current viewport into the matrix the vertex
// shader applies last. With an identity transform and a viewport of 800 by 600 at the origin, (0,
// 0) becomes (-1, 1), (400, 300) becomes (0, 0) and (800, 600) becomes (1, -1). Only the affine
// part is taken, so the transform must carry no perspective.
QMatrix4x4 Viewer::stampSceneToNdcMatrix(QPainter& painter)
{
    // These values stand when no context is current to ask, which keeps the divisions below
    // defined.
    GLint viewport[4] = {0, 0, 1, 1};
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        context->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
    const QTransform t = painter.deviceTransform();
    const float sx = 2.0f / float(std::max(viewport[2], 1));
    // Negative because device y grows downwards while clip space y grows upwards; the +1 in the
    // second row then puts the top edge at 1.
    const float sy = -2.0f / float(std::max(viewport[3], 1));
    // Row-major arguments: row r lists the r-th component of each column.
    return QMatrix4x4(float(t.m11()) * sx, float(t.m21()) * sx, 0.0f,
                      (float(t.dx()) - viewport[0]) * sx - 1.0f, //
                      float(t.m12()) * sy, float(t.m22()) * sy, 0.0f,
                      (float(t.dy()) - viewport[1]) * sy + 1.0f, //
                      0.0f, 0.0f, 1.0f, 0.0f,                    //
                      0.0f, 0.0f, 0.0f, 1.0f);
}

// Maps one point the way stampSceneToNdcMatrix does, but in double precision. The two must change
// together, or points computed here drift from ink drawn with the matrix. For a viewport starting
// at x = 10 and 800 wide, device x = 410 gives 0.
QPointF Viewer::inkScenePointToNdc(QPainter& painter, const QPointF& scenePoint)
{
    GLint viewport[4] = {0, 0, 1, 1};
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        context->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
    const QPointF d = painter.deviceTransform().map(scenePoint);
    return QPointF((d.x() - viewport[0]) * 2.0 / std::max(viewport[2], 1) - 1.0,
                   1.0 - (d.y() - viewport[1]) * 2.0 / std::max(viewport[3], 1));
}

// Tells in advance whether drawInkMeshGl would accept the painter's device; it applies the same
// test. The later reasons for refusal, such as a failed link or upload, are not covered by a true
// answer.
bool Viewer::stampGlSupportedForPainter(QPainter& painter) const
{
    // In these two modes the output goes through OpenGL whatever the painter reports as its
    // device, so the device is not consulted.
    if (renderingImageWithOpenGl || offscreenRenderInUse)
        return true;
    return !inkDeviceRefused(painter.device());
}

// --- Drawing ----------------------------------------------------------------------------------

bool Viewer::canUseLiveInkGlPreview(int brushIndex, bool blocked, bool strokesBent)
{
    // Blocked or bent strokes are left out of the live preview before the brush is looked at.
    if (blocked || strokesBent)
        return false;
    // An index below 100 passes outright. From 100 up it has to be a tile of one of the three
    // kinds, so 99 is accepted by its number alone while 100 depends on the lookups.
    return brushIndex < 100 || BrushTextures::isBundledTile(brushIndex) ||
           BrushTextures::isUserTile(brushIndex) ||
           BrushTextures::isProjectEmbeddedTile(brushIndex);
}

// Draws one mesh and answers true when the caller has nothing left to do for it. Ink the shader
// cannot bend is bent into a copy and handed back to this method once. Otherwise the order is:
// check device and program, make the mesh resident, choose the cheapest program that can draw it,
// set the uniforms that changed, draw. Signatures must change whenever the mesh does, since they
// are part of the key that finds the uploaded copy.
bool Viewer::drawInkMeshGl(QPainter& painter, const DrawingStrokeMesh& mesh, const QColor& color,
                           qint64 figureId, int partKey, quint64 signatureA, quint64 signatureB,
                           const QMatrix4x4* modelMatrix, const DrawingInkPlacement* placement,
                           const Segment* segment, int brushIndex,
                           const StrokeBrushSettings* brushSettings, bool skipGroupWarp,
                           const GradientData* gradient, const QRectF* gradientRect,
                           const FillTextureSettings* fillTexture, const QColor* fillTextureColor,
                           const QPointF* fillTexturePivot, bool gradientUsesLocalPos)
{
    if (mesh.indices.empty()) {
        logInkGlFailure("mesh", figureId, QStringLiteral("empty mesh"));
        return false;
    }
    // Ink under the active warp bends with it: a rubber limb's own ink, cut to the slab being
    // drawn, and the content of a clip that a rubber limb or its bones bend. The shader bends
    // it where it can, after the mesh is placed where the warp takes its points from.
    const bool bentInk =
        !skipGroupWarp && groupWarp.active && (drawingRubberWarpOn || clipGroupInkWarpActive());
    // The spine texture is prepared last, and only once the chain is known to suit the shader. If
    // any of these conditions fails, bent ink takes the CPU path below.
    const bool warpOnGpu = bentInk && QOpenGLContext::currentContext() &&
                           groupWarpChainGpuEligible() && ensureGroupWarpSpineTexture();
    // A warp chain the shader cannot bend (a skinned layer, or more than three layers) is bent
    // on the CPU: the copy is drawn in final world space under its own upload key. The warp
    // takes clip-space points, so a mesh kept in its segment's ink rest space or relative to its
    // figure is first placed where the clip content has it.
    if (bentInk && !warpOnGpu) {
        // Bent on the CPU the whole ink is drawn in the first slab pass: a slab's cut is made
        // per fragment, which only the shader does.
        if (groupWarp.slabActive && groupWarp.slabRepeatPass)
            return true;
        // Placement takes precedence over the figure matrix, the same choice the vertex shader
        // makes, so ink sits in the same place whichever side bends it.
        const bool placed = placement && placement->active;
        const QTransform figureTransform = modelMatrix ? modelMatrix->toTransform() : QTransform();
        // The caller's mesh may be a cached one that is drawn again without the bend, so the work
        // is done on a copy.
        DrawingStrokeMesh warped = mesh;
        // Vertices are stored as x, y pairs in one flat array, hence the step of two; the bound
        // keeps k + 1 inside the array, also when it is empty.
        for (std::size_t k = 0; k + 1 < warped.vertices.size(); k += 2) {
            QPointF p(warped.vertices[k], warped.vertices[k + 1]);
            if (placed)
                p = drawingInkLocalToWorld(*placement, p, segment);
            else if (modelMatrix)
                p = figureTransform.map(p);
            p = mapWarpPoint(groupWarp, p);
            warped.vertices[k] = float(p.x());
            warped.vertices[k + 1] = float(p.y());
        }
        const std::size_t count = warped.vertices.size() / 2;
        // A skinned chain is solved anew at each paint, so its bent copy changes every time: it is
        // drawn without a signature, uploaded into its one slot at each draw rather than kept
        // beside copies that will never be drawn again. Any other bent copy stays as long as its
        // bend does, and is signed by it.
        const bool signedCopy = !groupWarp.skinActive;
        quint64 a = 0;
        if (signedCopy) {
            // The new signature starts from the caller's, so a changed mesh and a changed bend
            // both lead to a new upload.
            a = signatureFold(signatureA, quint64(count));
            a = signatureFold(a, groupWarp.chainId);
            // A limb bent anew may keep the mesh's ends where they were.
            a = signatureFold(a, groupWarpSpineUploadKey());
            // These numbers say where the warp takes its ink from. Folding their bits makes even
            // the smallest change of frame count as a different bend.
            for (double v : {groupWarp.sourceOrigin.x(), groupWarp.sourceOrigin.y(),
                             groupWarp.sourceTangent.x(), groupWarp.sourceTangent.y(),
                             groupWarp.sourceLength, groupWarp.startFraction})
                a = signatureFold(a, signatureBits(v));
            // The first and last vertices stand in for the whole bent shape, which spares hashing
            // every one. With 4 vertices these are array positions 0, 1, 6 and 7; with a single
            // vertex the same pair is folded twice, which does no harm.
            if (count > 0) {
                for (std::size_t k : {std::size_t(0), std::size_t(1), 2 * count - 2, 2 * count - 1})
                    a = signatureFold(a, signatureBits(warped.vertices[k]));
            }
        }
        QRectF box;
        if (count > 0) {
            // Seeding from the first vertex matters: a box started at zero would stretch to the
            // origin for ink lying far from it.
            QPointF lo(warped.vertices[0], warped.vertices[1]);
            QPointF hi = lo;
            for (std::size_t k = 0; k < count; ++k) {
                lo.setX(std::min<double>(lo.x(), warped.vertices[2 * k]));
                lo.setY(std::min<double>(lo.y(), warped.vertices[2 * k + 1]));
                hi.setX(std::max<double>(hi.x(), warped.vertices[2 * k]));
                hi.setY(std::max<double>(hi.y(), warped.vertices[2 * k + 1]));
            }
            box = QRectF(lo, hi);
        }
        // The bend moves ink out of the rectangle its gradient was measured on, so the bounds of
        // the bent copy replace it. The pivot moves to the centre of those bounds when there is a
        // gradient rectangle too and the box has an area; otherwise it stays as passed.
        QRectF rect = gradientRect ? *gradientRect : QRectF();
        QPointF pivot = fillTexturePivot ? *fillTexturePivot : QPointF();
        if (gradientRect && count > 0) {
            rect = box;
            if (fillTexturePivot && box.width() > 0.0 && box.height() > 0.0)
                pivot = box.center();
        }
        // The copy is already in world space, so matrix, placement and segment are passed as null;
        // keeping any of them would place the ink twice. Passing true for skipGroupWarp stops a
        // second bend and limits the recursion to one level.
        return drawInkMeshGl(painter, warped, color, figureId, partKey, a,
                             signedCopy ? signatureB : 0, nullptr, nullptr, nullptr, brushIndex,
                             brushSettings, true, gradient, gradientRect ? &rect : nullptr,
                             fillTexture, fillTextureColor, fillTexturePivot ? &pivot : nullptr,
                             false);
    }
    // The two rendering flags override the device test, as in stampGlSupportedForPainter. The log
    // detail names the device, so different kinds of device are reported separately for one
    // figure.
    if (!renderingImageWithOpenGl && !offscreenRenderInUse && inkDeviceRefused(painter.device())) {
        logInkGlFailure("painter", figureId,
                        QStringLiteral("device=%1 glBacked=%2")
                            .arg(inkDeviceName(painter.device()), inkDeviceGlBacked(painter)
                                                                      ? QStringLiteral("yes")
                                                                      : QStringLiteral("no")));
        return false;
    }
    ensureInkProgram();
    if (!inkProgram) {
        logInkGlFailure("shader", figureId, QStringLiteral("null program"));
        return false;
    }
    if (!inkProgram->isLinked()) {
        logInkGlFailure("shader", figureId, QStringLiteral("link failed"));
        return false;
    }
    if (!setupInkGlObjects()) {
        logInkGlFailure("attrib", figureId, QStringLiteral("shader locations missing"));
        return false;
    }
    // A placement object can be passed while switched off; it then counts as none and the figure
    // matrix applies.
    const bool placementActive = placement && placement->active;

    // Inside a paint the canvas's context is current already; making it current again would
    // also rebind the widget's framebuffer for every mesh.
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();
    QOpenGLContext* glContext = QOpenGLContext::currentContext();
    if (!glContext)
        return false;
    // Desktop OpenGL has vertex arrays in its core from version 3.0, so a 2.1 context is turned
    // away and the painter draws instead. OpenGL ES is let through whatever version it reports.
    if (!glContext->isOpenGLES() && glContext->format().majorVersion() < 3) {
        logInkGlFailure("vao", figureId, QStringLiteral("no vertex arrays before OpenGL 3"));
        return false;
    }
    QOpenGLFunctions* f = glContext->functions();
    // Native painting is opened once and left open on return, so a run of meshes pays for the
    // switch a single time. Ordinary painter calls must wait until it has been ended, and the flag
    // must be cleared along with that.
    if (!stampNativePaintingOpen) {
        painter.beginNativePainting();
        stampNativePaintingOpen = true;
    }
    unsigned vertexArray = 0;
    if (!ensureInkMeshGpuBuffers(mesh, figureId, partKey, signatureA, signatureB, &vertexArray)) {
        logInkGlFailure("upload", figureId, QStringLiteral("GPU buffer upload failed"));
        return false;
    }
    // What the draw needs decides the program: textures, placement and warps need the full one.
    GradientGl::Uniforms gradientUniforms;
    // A rectangle without an area leaves the uniforms in their initial state, and the mesh falls
    // back to its plain colour. Comparing with greater than zero also turns away NaN sizes.
    if (gradient && gradientRect && gradientRect->width() > 0.0 && gradientRect->height() > 0.0)
        GradientGl::buildUniforms(*gradient, *gradientRect, gradientUniforms);
    // The shared pointer is held until the end of the draw, so the texture cannot be freed in
    // between even if its cache lets go of it.
    std::shared_ptr<QOpenGLTexture> tile;
    if (isKnownTileBrushIndex(brushIndex))
        tile = getOrUploadTileBrushTexture(brushIndex);
    std::shared_ptr<QOpenGLTexture> fillTex;
    // An index below 1 means no fill texture, and the colour is needed as well because the texture
    // may be tinted with it. A null result is no failure: the mesh is drawn without the texture.
    if (fillTexture && fillTextureColor && fillTexture->index >= 1)
        fillTex = getOrUploadFillTexture(fillTexture->index, *fillTextureColor,
                                         fillTexture->tintWithFillColor);
    InkGlState& gl = inkGl();
    // The full program is the default and can draw every case with its switches off, so failing to
    // get a lean one changes the cost and not the picture.
    InkProgramSlot* slot = &gl.full;
    if (!placementActive && !tile && !fillTex && !warpOnGpu) {
        const bool graded = gradientUniforms.active != 0;
        InkProgramSlot& lean = graded ? gl.gradient : gl.solid;
        if (leanInkProgram(lean, graded, gl.full.locations.position))
            slot = &lean;
    }
    const bool fullProgram = slot == &gl.full;
    QOpenGLShaderProgram* program = slot->program;

    // The target has to be bound before the draw, and the scene matrix further down reads whatever
    // viewport is current after this call.
    bindNativePaintTarget(nativePaintTargetForPainter(painter), painter);
    f->glEnable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    // The shader writes colour already multiplied by alpha, so the source factor is one. Red at
    // half alpha leaves it as (0.5, 0, 0, 0.5) and over white gives (1, 0.5, 0.5). With
    // GL_SRC_ALPHA as the factor, alpha would be applied twice and soft edges would darken.
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms are written to the bound program, so this must come before all the sets below.
    program->bind();
    glContext->extraFunctions()->glBindVertexArray(vertexArray);

    // Each group of uniforms is set only when it differs from what the program holds.
    const InkProgramLocations& loc = slot->locations;
    InkProgramValues& held = slot->values;
    // The old flag is copied before it is raised: every group below must still see that nothing
    // was known at the start of this draw. Testing held.known directly would skip the first upload
    // of any group whose initial record happened to match.
    const bool known = held.known;
    held.known = true;
    const QMatrix4x4 sceneToNdc = stampSceneToNdcMatrix(painter);
    if (!known || held.sceneToNdc != sceneToNdc) {
        program->setUniformValue(loc.sceneToNdc, sceneToNdc);
        held.sceneToNdc = sceneToNdc;
    }
    // With a placement active the shader does not read this matrix. Sending the identity then
    // keeps placed meshes of different figures from setting it again and again.
    const QMatrix4x4 model = modelMatrix && !placementActive ? *modelMatrix : QMatrix4x4();
    if (!known || held.modelToWorld != model) {
        program->setUniformValue(loc.modelToWorld, model);
        held.modelToWorld = model;
    }
    // Sent without multiplying by alpha; the fragment shader does that as its last step, after
    // texture and gradient have had their say.
    const float rgba[4] = {float(color.redF()), float(color.greenF()), float(color.blueF()),
                           float(color.alphaF())};
    if (!known || !std::equal(rgba, rgba + 4, held.color)) {
        program->setUniformValue(loc.color, rgba[0], rgba[1], rgba[2], rgba[3]);
        std::copy(rgba, rgba + 4, held.color);
    }
    // The solid program is compiled without gradient code, so it has nothing to receive here. The
    // gradient and full programs do, and a draw without a gradient must send the inactive state to
    // switch off the one before it.
    if (slot != &gl.solid) {
        if (!known ||
            std::memcmp(&gradientUniforms, &held.gradient, sizeof(GradientGl::Uniforms)) != 0) {
            GradientGl::applyUniforms(program, loc.gradient, gradientUniforms);
            held.gradient = gradientUniforms;
        }
        const int useLocalPos = gradientUsesLocalPos ? 1 : 0;
        if (!known || held.gradUseLocalPos != useLocalPos) {
            program->setUniformValue(loc.gradUseLocalPos, useLocalPos);
            held.gradUseLocalPos = useLocalPos;
        }
    }

    if (fullProgram) {
        // A program keeps its uniforms between draws, so the unit numbers are sent once, when the
        // record is empty.
        if (!known) {
            // The samplers read fixed units: 1 the warp spine, 2 the tile, 3 the fill texture.
            program->setUniformValue(loc.tileBrushTex, 2);
            program->setUniformValue(loc.fillTextureTex, 3);
        }
        if (!known || held.useTileBrush != (tile ? 1 : 0)) {
            program->setUniformValue(loc.useTileBrush, tile ? 1 : 0);
            held.useTileBrush = tile ? 1 : 0;
        }
        if (!known || held.useFillTexture != (fillTex ? 1 : 0)) {
            program->setUniformValue(loc.useFillTexture, fillTex ? 1 : 0);
            held.useFillTexture = fillTex ? 1 : 0;
        }
    }
    // A tile rules out the lean programs above, so the slot in use here is the full one and its
    // tile locations apply. The same holds for the fill texture below.
    if (tile) {
        StrokeBrushSettings settings =
            brushSettings ? *brushSettings : StrokeBrushSettings::defaultsForIndex(brushIndex);
        // The brush index passed in decides; the settings may carry a different one, and the
        // resolved scale and rotation are asked for with the index that matches the texture.
        settings.index = brushIndex;
        // The reset option puts the active texture unit back after the bind, so the painter's
        // engine does not find it changed.
        tile->bind(2, QOpenGLTexture::ResetTextureUnit);
        // The scale is one repeat along the texture's longer side, as the painter measures it;
        // the shorter side repeats in proportion, so a picture that is not square keeps its shape.
        const QSizeF repeat = inkTextureRepeatSize(tile.get(), resolvedTileScale(settings));
        const float values[3] = {float(repeat.width()), float(repeat.height()),
                                 float(resolvedRotation(settings) * M_PI / 180.0)};
        // Compared as one group, so changing to another tile of equal repeat and rotation sets no
        // uniform, just the texture bound to unit 2.
        if (!known || !std::equal(values, values + 3, held.tileBrush)) {
            program->setUniformValue(loc.tileBrushWorldScale, values[0], values[1]);
            program->setUniformValue(loc.tileBrushRotation, values[2]);
            std::copy(values, values + 3, held.tileBrush);
        }
    }
    if (fillTex) {
        // The shader divides by the repeat size, so a factor of zero is read as 1, no stretch.
        const double sx = fillTexture->scaleX == 0.0 ? 1.0 : fillTexture->scaleX;
        const double sy = fillTexture->scaleY == 0.0 ? 1.0 : fillTexture->scaleY;
        const QPointF pivot = fillTexturePivot ? *fillTexturePivot : QPointF();
        fillTex->bind(3, QOpenGLTexture::ResetTextureUnit);
        const QSizeF repeat = inkTextureRepeatSize(fillTex.get(), fillTexture->scale);
        // All ten values sit in one array so that one comparison covers them, and the sets below
        // pick them by position: a value inserted here shifts every index after it. The colour
        // mode travels as a float and is turned back into an int when set. Strength is clamped to
        // 0 to 1 because the shader uses it as a mixing weight.
        const float values[10] = {float(BrushTextures::effectiveFillTextureColorMode(
                                      fillTexture->index, fillTexture->tintWithFillColor)),
                                  float(repeat.width() * sx),
                                  float(repeat.height() * sy),
                                  float(fillTexture->rotation * M_PI / 180.0),
                                  float(pivot.x()),
                                  float(pivot.y()),
                                  float(fillTexture->brightness),
                                  float(fillTexture->contrast),
                                  float(fillTexture->saturation),
                                  float(std::clamp(fillTexture->strength, 0.0, 1.0))};
        if (!known || !std::equal(values, values + 10, held.fillTexture)) {
            program->setUniformValue(loc.fillTextureColorMode, int(values[0]));
            program->setUniformValue(loc.fillTexWorldScale, values[1], values[2]);
            program->setUniformValue(loc.fillTexRotation, values[3]);
            program->setUniformValue(loc.fillTexPivot, values[4], values[5]);
            program->setUniformValue(loc.fillTextureBrightness, values[6]);
            program->setUniformValue(loc.fillTextureContrast, values[7]);
            program->setUniformValue(loc.fillTextureSaturation, values[8]);
            program->setUniformValue(loc.fillTextureStrength, values[9]);
            std::copy(values, values + 10, held.fillTexture);
        }
    }

    if (fullProgram) {
        // Without this the placement call below could trust a record left from before the
        // program's values were forgotten, and skip the upload.
        if (!known)
            held.placementKnown = false;
        // Called for unplaced meshes too, so that a placement left by the previous mesh is
        // switched off.
        applyDrawingInkPlacementGlUniforms(program, placementActive,
                                           placement ? *placement : DrawingInkPlacement(), segment);
        // The warp's uniforms are sent at every bent draw without a comparison. Clearing warpOff
        // makes the next unbent mesh switch the warp off; otherwise it would bend like this one.
        if (warpOnGpu) {
            applyGroupWarpGlUniforms(program, true);
            held.warpOff = false;
            groupWarpSpineTexture->bind(1, QOpenGLTexture::ResetTextureUnit);
        } else if (!known || !held.warpOff) {
            // Other meshes reach the shader straight (bent ones were mapped above): the
            // switched-off warp defaults stay in the program.
            applyGroupWarpGlUniforms(program, false);
            held.warpOff = true;
        }
    }

    // The null pointer is an offset of zero into the index buffer, which the bound vertex array
    // remembers. The count is in indices, three to a triangle.
    f->glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    if (inkGlDebugEnabled()) {
        // Asking for errors waits on the driver: only while the ink diagnostics are on.
        const GLenum error = f->glGetError();
        if (error != GL_NO_ERROR)
            logInkGlFailure("draw", figureId,
                            QStringLiteral("glGetError=0x%1 tris=%2")
                                .arg(QString::number(error, 16))
                                .arg(mesh.indices.size() / 3));
    }

    // Each texture bound above is released from the unit it was given, under the same conditions,
    // leaving units 1 to 3 clear for the painter.
    if (warpOnGpu && fullProgram)
        groupWarpSpineTexture->release(1, QOpenGLTexture::ResetTextureUnit);
    if (tile)
        tile->release(2, QOpenGLTexture::ResetTextureUnit);
    if (fillTex)
        fillTex->release(3, QOpenGLTexture::ResetTextureUnit);
    // The painter's engine sets vertex attributes on whatever array is bound when it resumes:
    // the mesh's own array must not be that one.
    glContext->extraFunctions()->glBindVertexArray(0);
    logInkGlSuccess(figureId, mesh, color);
    return true;
}

// Draws a figure's fill from a triangle mesh kept per figure and rebuilt when the path changes.
// The mesh is stored relative to the figure's location and the model matrix puts it back, with the
// rotation added. False hands the fill to the painter.
bool Viewer::drawFigureFillGl(QPainter& painter, const Figure& figure, const QPainterPath& path,
                              const FillPaintData& paint, const QRectF& gradientRect,
                              bool skipGroupWarp)
{
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones.
    if (path.isEmpty() || !(gradientRect.width() > 0.0) || !(gradientRect.height() > 0.0))
        return false;
    const qint64 key = figureFillGlCacheKey(figure.id);
    const quint64 signature = signatureFold(fillPathGeometrySignature(path), 0xF11F0003ULL);
    // Looking up a missing key creates an empty entry, which the next test then fills. The
    // reference points into the cache, so nothing may be inserted there or removed while it is in
    // use.
    DrawingStrokeGlCacheEntry& entry = figureFillGlCache[key];
    // The test for empty indices catches a new entry. A path that yields no triangles is rebuilt
    // at each call, and drawInkMeshGl refuses the empty mesh.
    if (entry.geometrySignature != signature || entry.mesh.indices.empty()) {
        entry.mesh = buildMeshFromOutlinePath(path);
        // With the location at (100, 50), the path point (110, 50) is stored as (10, 0), and
        // figureModelMatrix brings it back to (110, 50) when the rotation is zero. The rotation
        // thereby turns the fill about the location.
        for (std::size_t i = 0; i + 1 < entry.mesh.vertices.size(); i += 2) {
            entry.mesh.vertices[i] -= float(figure.location.x());
            entry.mesh.vertices[i + 1] -= float(figure.location.y());
        }
        entry.geometrySignature = signature;
    }
    // Serves as the plain colour when there is no usable gradient and as the tint handed to the
    // fill texture.
    const QColor colour = paint.gradient.primaryColor();
    const QMatrix4x4 model = figureModelMatrix(figure);
    // A gradient needs two stops to blend between; with fewer the fill is drawn in the primary
    // colour.
    const bool useGradient = paint.mode == 1 && paint.gradient.stops.size() > 1;
    const bool useTexture = paint.texture.index >= 1;
    // The texture turns and scales about the centre of the mesh's bounds. They are measured on the
    // stored vertices because the shader takes its texture coordinates from the same
    // figure-relative positions. Bounds from -10 to 30 in x give a pivot x of 10; a mesh without
    // width or height keeps (0, 0).
    QPointF pivot;
    if (useTexture && !entry.mesh.indices.empty()) {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (std::size_t i = 0; i + 1 < entry.mesh.vertices.size(); i += 2) {
            const float x = entry.mesh.vertices[i];
            const float y = entry.mesh.vertices[i + 1];
            if (i == 0) {
                minX = maxX = x;
                minY = maxY = y;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        if (maxX > minX && maxY > minY)
            pivot = QPointF(0.5 * (minX + maxX), 0.5 * (minY + maxY));
    }
    // The cache key serves as the owner id, so invalidateFigureFillGlCacheForFigure must drop the
    // meshes under that key. The last argument is false, so the gradient is sampled at world
    // positions.
    return drawInkMeshGl(painter, entry.mesh, colour, key, -1, entry.geometrySignature,
                         entry.wobbleSignature, &model, nullptr, nullptr, 0, nullptr, skipGroupWarp,
                         useGradient ? &paint.gradient : nullptr,
                         useGradient ? &gradientRect : nullptr,
                         useTexture ? &paint.texture : nullptr, useTexture ? &colour : nullptr,
                         useTexture ? &pivot : nullptr, false);
}

// --- Cache maintenance ------------------------------------------------------------------------

quint64 Viewer::drawingStrokeGlCacheKey(int figureId, int segmentId)
{
    // The figure id fills the upper 32 bits and the segment id the lower: figure 2 with segment 5
    // gives 0x0000000200000005. Going through quint32 first keeps a negative segment id from
    // spreading its sign over the figure's half; -1 becomes 0xFFFFFFFF in the lower half alone.
    return (quint64(quint32(figureId)) << 32) | quint64(quint32(segmentId));
}

void Viewer::dropPainterFillRegionsOfFigure(int figureId)
{
    // Erasing hands back the next position, so the iterator moves on by itself only when the entry
    // is kept.
    for (auto it = painterFillRegionCache.begin(); it != painterFillRegionCache.end();) {
        if (it->figureId == figureId)
            it = painterFillRegionCache.erase(it);
        else
            ++it;
    }
}

// Removes everything held for the figure's strokes: the painter's regions, the meshes of both
// caches and their uploaded copies. The next draw builds and uploads them again.
void Viewer::invalidateDrawingStrokeGlCacheForFigure(int figureId)
{
    dropPainterFillRegionsOfFigure(figureId);
    for (auto* cache : {&drawingStrokeGlCache, &drawingStrokeGlCacheThin}) {
        for (auto it = cache->begin(); it != cache->end();) {
            // The upper half of the key is the figure id, so all segments of the figure match.
            // Both sides are compared as quint32 because that is how drawingStrokeGlCacheKey
            // stored it.
            if (quint32(it.key() >> 32) == quint32(figureId))
                it = cache->erase(it);
            else
                ++it;
        }
    }
    if (inkGlState)
        inkGlState->meshes.dropOwner(figureId);
}

// Drops only the meshes marked figureLocal and keeps the figure's others, which saves rebuilding
// them.
void Viewer::invalidatePosedDrawingStrokeGlCacheForFigure(int figureId)
{
    dropPainterFillRegionsOfFigure(figureId);
    bool dropped = false;
    for (auto* cache : {&drawingStrokeGlCache, &drawingStrokeGlCacheThin}) {
        for (auto it = cache->begin(); it != cache->end();) {
            if (quint32(it.key() >> 32) == quint32(figureId) && it->figureLocal) {
                it = cache->erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
    // The resident copies of kept meshes are signed by them and stay too.
    if (dropped && inkGlState)
        inkGlState->meshes.dropOwner(figureId);
}

void Viewer::invalidateDrawingStrokeGlCacheForSegment(int figureId, int segmentId)
{
    // Removing a key that is not there does nothing, so a segment present in one of the two caches
    // needs no special case.
    drawingStrokeGlCache.remove(drawingStrokeGlCacheKey(figureId, segmentId));
    drawingStrokeGlCacheThin.remove(drawingStrokeGlCacheKey(figureId, segmentId));
    // The painter's regions are few and are kept by figure only.
    dropPainterFillRegionsOfFigure(figureId);
    // Resident meshes are named by figure and stroke, not by segment: the figure's all go.
    if (inkGlState)
        inkGlState->meshes.dropOwner(figureId);
}

void Viewer::invalidateLiveInkPreviewGlCache()
{
    liveInkPreviewCache.clear();
    // The finished stroke is drawn as scene content from now on: its preview meshes would only
    // wait for the budget, and the next stroke must not find one of them under its own key.
    if (inkGlState)
        inkGlState->meshes.dropOwner(kLiveInkGlOwner);
}

void Viewer::invalidateFigureFillGlCacheForFigure(int figureId)
{
    // The uploaded fill is dropped under this same key and not under the plain figure id, because
    // drawFigureFillGl gives the key to the mesh store as the owner.
    figureFillGlCache.remove(figureFillGlCacheKey(figureId));
    if (inkGlState)
        inkGlState->meshes.dropOwner(figureFillGlCacheKey(figureId));
}

// --- Diagnostics --------------------------------------------------------------------------------

void Viewer::logInkGlFailure(const char* stage, qint64 figureId, const QString& detail)
{
    // The key joins stage, owner and detail, as in "mesh:7:empty mesh". A failure that repeats at
    // every paint is thus written once, while a new reason for the same figure still gets through.
    const QString key = QString::fromLatin1(stage) + QLatin1Char(':') + QString::number(figureId) +
                        QLatin1Char(':') + detail;
    if (loggedInkFailures().contains(key))
        return;
    loggedInkFailures().insert(key);
    writeInkGlDiagnostic(QStringLiteral("[InkGL] FAIL stage=%1 fig=%2 %3")
                             .arg(QString::fromLatin1(stage))
                             .arg(figureId)
                             .arg(detail));
}

// Logs the first successful draw of each owner id and does nothing unless ink debugging is on. The
// debug test comes first, so an ordinary draw does not even look into the set.
void Viewer::logInkGlSuccess(qint64 figureId, const DrawingStrokeMesh& mesh, const QColor& color)
{
    if (!inkGlDebugEnabled() || loggedInkSuccesses().contains(figureId))
        return;
    loggedInkSuccesses().insert(figureId);
    // Three indices make a triangle and two floats a vertex, so 12 indices and 12 floats are
    // reported as 4 triangles and 6 vertices.
    writeInkGlDiagnostic(QStringLiteral("[InkGL] drew fig=%1 tris=%2 verts=%3 color=(%4,%5,%6,%7)")
                             .arg(figureId)
                             .arg(mesh.indices.size() / 3)
                             .arg(mesh.vertices.size() / 2)
                             .arg(color.redF(), 0, 'f', 3)
                             .arg(color.greenF(), 0, 'f', 3)
                             .arg(color.blueF(), 0, 'f', 3)
                             .arg(color.alphaF(), 0, 'f', 3));
}
