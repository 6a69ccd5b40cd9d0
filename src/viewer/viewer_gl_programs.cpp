// The canvas's shader programs other than the composite: the figure effect programs, the
// separable blur, the frame effect program and the stroke mesh (ink) program, each built once
// from its GLSL 1.50 form or, failing that, its 1.20 form.
#include "viewer/viewer.h"

#include "drawing/drawing_ink_gl.h"
#include "viewer/gradient_gl.h"
#include "viewer/group_warp_gl.h"

#include <QByteArray>
#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <string>

namespace {

// The one vertex stage of the composite and every effect program.
const char* kEffectVertex150 = "#version 150\n"
                               "in vec2 aPosition;\n"
                               "in vec2 aTexCoord;\n"
                               "out vec2 vTexCoord;\n"
                               "void main() {\n"
                               "    vTexCoord = aTexCoord;\n"
                               "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                               "}\n";
const char* kEffectVertex120 = "#version 120\n"
                               "attribute vec2 aPosition;\n"
                               "attribute vec2 aTexCoord;\n"
                               "varying vec2 vTexCoord;\n"
                               "void main() {\n"
                               "    vTexCoord = aTexCoord;\n"
                               "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                               "}\n";

// The effect bodies come with the effect passes; until then each program hands its image on
// unchanged, read from the sampler the pass binds.
struct EffectProgramSource
{
    QOpenGLShaderProgram* Viewer::*slot;
    const char* sampler;
    std::string fragment150;
    std::string fragment120;
};

std::string passThrough150(const char* sampler)
{
    return std::string("#version 150\nuniform sampler2D ") + sampler +
           ";\nin vec2 vTexCoord;\nout vec4 fragColor;\nvoid main() {\n    fragColor = texture(" +
           sampler + ", vTexCoord);\n}\n";
}

std::string passThrough120(const char* sampler)
{
    return std::string("#version 120\nuniform sampler2D ") + sampler +
           ";\nvarying vec2 vTexCoord;\nvoid main() {\n    gl_FragColor = texture2D(" + sampler +
           ", vTexCoord);\n}\n";
}

// Stroke meshes: scene positions moved by the ink placement onto the segment, then into normalised
// device coordinates; one premultiplied colour.
const char* kInkVertexMain150 = "in vec2 aPosition;\n"
                                "uniform mat3 uSceneToNdc;\n"
                                "void main() {\n"
                                "    vec2 p = mapDrawingInkPlacement(aPosition);\n"
                                "    vec3 ndc = uSceneToNdc * vec3(p, 1.0);\n"
                                "    gl_Position = vec4(ndc.xy, 0.0, 1.0);\n"
                                "}\n";
const char* kInkVertexMain120 = "attribute vec2 aPosition;\n"
                                "uniform mat3 uSceneToNdc;\n"
                                "void main() {\n"
                                "    vec2 p = mapDrawingInkPlacement(aPosition);\n"
                                "    vec3 ndc = uSceneToNdc * vec3(p, 1.0);\n"
                                "    gl_Position = vec4(ndc.xy, 0.0, 1.0);\n"
                                "}\n";
const char* kInkFragmentMain150 = "uniform vec4 uColor;\n"
                                  "out vec4 fragColor;\n"
                                  "void main() {\n"
                                  "    fragColor = vec4(uColor.rgb * uColor.a, uColor.a);\n"
                                  "}\n";
const char* kInkFragmentMain120 = "uniform vec4 uColor;\n"
                                  "void main() {\n"
                                  "    gl_FragColor = vec4(uColor.rgb * uColor.a, uColor.a);\n"
                                  "}\n";

bool linkProgramPair(QOpenGLShaderProgram& program, const QByteArray& vertex,
                     const QByteArray& fragment)
{
    return program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
           program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && program.link();
}

} // namespace

QByteArray inkProgramVertexSource150()
{
    return QByteArray("#version 150\n") + GroupWarpGl::glslLibrary150() +
           DrawingInkGl::glslLibrary150() + kInkVertexMain150;
}

QByteArray inkProgramVertexSource120()
{
    return QByteArray("#version 120\n") + GroupWarpGl::glslLibrary120() +
           DrawingInkGl::glslLibrary120() + kInkVertexMain120;
}

QByteArray inkProgramFragmentSource150()
{
    return QByteArray("#version 150\n") + GroupWarpGl::glslSlabFragment150() +
           GradientGl::glslLibrary150() + kInkFragmentMain150;
}

QByteArray inkProgramFragmentSource120()
{
    return QByteArray("#version 120\n") + GroupWarpGl::glslSlabFragment120() +
           GradientGl::glslLibrary120() + kInkFragmentMain120;
}

void Viewer::buildFigurePassPrograms()
{
    // Effect programs, in this order.
    static const std::vector<EffectProgramSource> effects = [] {
        std::vector<EffectProgramSource> list = {
            {&Viewer::blurCopyProgram, "uBlurTexture", {}, {}},
            {&Viewer::glowProgram, "uTexture", {}, {}},
            {&Viewer::bloomProgram, "uTexture", {}, {}},
            {&Viewer::outlineProgram, "uTexture", {}, {}},
            {&Viewer::shadowProgram, "uTexture", {}, {}},
            {&Viewer::spreadProgram, "uTexture", {}, {}},
            {&Viewer::colorizeProgram, "uTexture", {}, {}},
            {&Viewer::chromaKeyProgram, "uTexture", {}, {}},
            {&Viewer::motionBlurProgram, "uTexture", {}, {}},
            {&Viewer::zoomBlurProgram, "uTexture", {}, {}},
            {&Viewer::spinBlurProgram, "uTexture", {}, {}},
            {&Viewer::lightProgram, "uTexture", {}, {}},
            {&Viewer::turbulenceProgram, "uTexture", {}, {}},
            {&Viewer::waveProgram, "uTexture", {}, {}},
            {&Viewer::pixelateProgram, "uTexture", {}, {}},
        };
        for (EffectProgramSource& e : list) {
            e.fragment150 = passThrough150(e.sampler);
            e.fragment120 = passThrough120(e.sampler);
        }
        return list;
    }();
    for (const EffectProgramSource& e : effects) {
        const char* vertexPrimary = kEffectVertex150;
        const char* vertexFallback = kEffectVertex120;
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, this->*(e.slot),
                                       e.fragment150.c_str(), e.fragment120.c_str());
    }

    // The separable blur and the frame effect program, by the same rule.
    static const std::string blur150 = passThrough150("uTexture");
    static const std::string blur120 = passThrough120("uTexture");
    for (QOpenGLShaderProgram** slot : {&gaussianBlurProgram, &frameFxProgram}) {
        const char* vertexPrimary = kEffectVertex150;
        const char* vertexFallback = kEffectVertex120;
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, *slot, blur150.c_str(),
                                       blur120.c_str());
    }

    // The ink program.
    // Success lines only while the ink diagnostics are on; failures always.
    if (inkProgram && inkProgram->isLinked()) {
        if (inkGlDebugEnabled())
            writeInkGlDiagnostic(QStringLiteral("[InkGL] init skipped — shader already loaded"));
        return;
    }
    if (inkProgram)
        return;
    inkProgram = new QOpenGLShaderProgram();
    bool linked =
        linkProgramPair(*inkProgram, inkProgramVertexSource150(), inkProgramFragmentSource150());
    if (!linked) {
        inkProgram->removeAllShaders();
        linked = linkProgramPair(*inkProgram, inkProgramVertexSource120(),
                                 inkProgramFragmentSource120());
    }
    if (!linked) {
        const QString log = inkProgram->log();
        delete inkProgram;
        inkProgram = nullptr;
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init FAILED — shader link: %1").arg(log));
        return;
    }
    if (setUpInkObjects()) {
        if (inkGlDebugEnabled())
            writeInkGlDiagnostic(
                QStringLiteral("[InkGL] init ok — solid stroke mesh renderer ready"));
    } else {
        writeInkGlDiagnostic(QStringLiteral("[InkGL] init FAILED — VAO/VBO setup"));
    }
}

bool Viewer::setUpInkObjects()
{
    // One vertex array with a position buffer and an index buffer, filled per draw.
    if (!inkVao)
        inkVao = new QOpenGLVertexArrayObject();
    if (!inkVao->isCreated() && !inkVao->create())
        return false;
    if (!inkVertexBuffer)
        inkVertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    if (!inkIndexBuffer)
        inkIndexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    if ((!inkVertexBuffer->isCreated() && !inkVertexBuffer->create()) ||
        (!inkIndexBuffer->isCreated() && !inkIndexBuffer->create()))
        return false;
    inkVertexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    inkIndexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    inkVao->bind();
    inkVertexBuffer->bind();
    inkIndexBuffer->bind();
    const int position = inkProgram->attributeLocation("aPosition");
    if (position >= 0) {
        inkProgram->enableAttributeArray(position);
        inkProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 2 * sizeof(float));
    }
    inkVao->release();
    inkVertexBuffer->release();
    inkIndexBuffer->release();
    return position >= 0;
}
