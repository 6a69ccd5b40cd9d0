// The canvas's shader programs other than the composite: the figure effect programs, the
// separable blur, the frame effect program and the stroke mesh (ink) program, each built once
// from its GLSL 1.50 form or, failing that, its 1.20 form.
#include "viewer/viewer.h"

#include "drawing/drawing_ink_gl.h"
#include "viewer/fx_shader_sources.h"
#include "viewer/gradient_gl.h"
#include "viewer/group_warp_gl.h"

#include <QByteArray>
#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <string>
#include <utility>

namespace {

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
    // Effect programs, in this order, then the separable blur and the frame effect program.
    const std::pair<QOpenGLShaderProgram * Viewer::*, FxProgramKind> effects[] = {
        {&Viewer::blurCopyProgram, FxProgramKind::BlurCopy},
        {&Viewer::glowProgram, FxProgramKind::Glow},
        {&Viewer::bloomProgram, FxProgramKind::Bloom},
        {&Viewer::outlineProgram, FxProgramKind::Outline},
        {&Viewer::shadowProgram, FxProgramKind::Shadow},
        {&Viewer::spreadProgram, FxProgramKind::Spread},
        {&Viewer::colorizeProgram, FxProgramKind::Colorize},
        {&Viewer::chromaKeyProgram, FxProgramKind::ChromaKey},
        {&Viewer::motionBlurProgram, FxProgramKind::MotionBlur},
        {&Viewer::zoomBlurProgram, FxProgramKind::ZoomBlur},
        {&Viewer::spinBlurProgram, FxProgramKind::SpinBlur},
        {&Viewer::lightProgram, FxProgramKind::Light},
        {&Viewer::turbulenceProgram, FxProgramKind::Turbulence},
        {&Viewer::waveProgram, FxProgramKind::Wave},
        {&Viewer::pixelateProgram, FxProgramKind::Pixelate},
        {&Viewer::gaussianBlurProgram, FxProgramKind::GaussianBlur},
        {&Viewer::frameFxProgram, FxProgramKind::FrameFx},
    };
    for (const auto& [slot, kind] : effects) {
        const char* vertexPrimary = fxVertexSource(true);
        const char* vertexFallback = fxVertexSource(false);
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, this->*slot,
                                       fxFragmentSource(kind, true), fxFragmentSource(kind, false));
        if (!(this->*slot))
            qWarning().noquote() << "Viewer::initGL effect program failed to link:"
                                 << static_cast<int>(kind);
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
