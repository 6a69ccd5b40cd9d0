// The ink placement shader library must compile in the program's core-profile context and place
// vertices where the CPU map places the same points.
#include "drawing/drawing_ink_gl.h"

#include "app/surface_format.h"
#include "geometry/drawing_ink_placement.h"
#include "model/drawing_stroke.h"
#include "model/segment.h"

#include "common/gl_test_context.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <cmath>
#include <memory>

namespace {

using GlContext = vktest::GlTestContext;

// Each point is drawn into its own pixel of a float frame buffer, coloured with its mapped
// position.
const char kVertexMain[] = R"(
in vec2 aRest;
in float aIndex;
uniform float uCount;
out vec2 vMapped;
void main()
{
    vMapped = mapDrawingInkPlacement(aRest);
    gl_Position = vec4((aIndex + 0.5) / uCount * 2.0 - 1.0, 0.0, 0.0, 1.0);
}
)";

const char kFragment[] = R"(#version 150
in vec2 vMapped;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vMapped, 0.0, 1.0);
}
)";

std::unique_ptr<QOpenGLShaderProgram> buildProgram(QString* log)
{
    auto program = std::make_unique<QOpenGLShaderProgram>();
    const QByteArray vertex =
        QByteArray("#version 150\n") + DrawingInkGl::glslLibrary150() + kVertexMain;
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment)) {
        *log = program->log();
        return nullptr;
    }
    program->bindAttributeLocation("aRest", 0);
    program->bindAttributeLocation("aIndex", 1);
    if (!program->link()) {
        *log = program->log();
        return nullptr;
    }
    return program;
}

// Runs the points through the shader with the given uniforms.
std::vector<QPointF> mapOnGpu(QOpenGLShaderProgram& program, const DrawingInkGl::Uniforms& u,
                              const std::vector<QPointF>& points)
{
    QOpenGLExtraFunctions* f = QOpenGLContext::currentContext()->extraFunctions();
    const int n = int(points.size());
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(0x8814); // GL_RGBA32F
    QOpenGLFramebufferObject fbo(n, 1, format);
    fbo.bind();
    f->glViewport(0, 0, n, 1);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);

    std::vector<float> data;
    for (int i = 0; i < n; ++i) {
        data.push_back(float(points[size_t(i)].x()));
        data.push_back(float(points[size_t(i)].y()));
        data.push_back(float(i));
    }
    QOpenGLVertexArrayObject vao;
    vao.create();
    vao.bind();
    QOpenGLBuffer buffer(QOpenGLBuffer::VertexBuffer);
    buffer.create();
    buffer.bind();
    buffer.allocate(data.data(), int(data.size() * sizeof(float)));
    program.bind();
    DrawingInkGl::applyUniforms(&program, u);
    program.setUniformValue("uCount", float(n));
    program.enableAttributeArray(0);
    program.enableAttributeArray(1);
    program.setAttributeBuffer(0, GL_FLOAT, 0, 2, 3 * sizeof(float));
    program.setAttributeBuffer(1, GL_FLOAT, 2 * sizeof(float), 1, 3 * sizeof(float));
    f->glDrawArrays(GL_POINTS, 0, n);
    f->glFinish();

    std::vector<float> pixels(size_t(n) * 4);
    f->glReadPixels(0, 0, n, 1, GL_RGBA, GL_FLOAT, pixels.data());
    std::vector<QPointF> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(pixels[size_t(i) * 4], pixels[size_t(i) * 4 + 1]);
    vao.release();
    fbo.release();
    return out;
}

DrawingInkPlacement samplePlacement(bool flipH, bool flipV)
{
    DrawingInkPlacement p;
    p.active = true;
    p.sourceRoot = QPointF(20, 0);
    p.sourceTip = QPointF(20, 100);
    p.targetRoot = QPointF(30, 40);
    p.targetTip = QPointF(90, 120);
    p.uniformScale = 1.0;
    p.flipH = flipH;
    p.flipV = flipV;
    return p;
}

const std::vector<QPointF> kRestPoints = {QPointF(5, 40),   QPointF(33, 3),   QPointF(20, 50),
                                          QPointF(10, 50),  QPointF(-12, 97), QPointF(28, 75),
                                          QPointF(20, 130), QPointF(0, -10)};

} // namespace

TEST(DrawingInkGl, LibraryCompilesAndMatchesTheCpuMap)
{
    GlContext gl;
    ASSERT_TRUE(gl.make());
    QString log;
    const auto program = buildProgram(&log);
    ASSERT_TRUE(program) << log.toStdString();

    Segment tapered;
    tapered.drawingStrokes.resize(1);
    tapered.thickness = 1.6;
    tapered.taperStart = 0.3;
    tapered.taperMiddle = -1.0; // negative middle: the ink crosses over the spine there
    tapered.taperEnd = 0.8;
    Segment plain;
    const Segment* segments[] = {&plain, &tapered};
    for (int flips = 0; flips < 4; ++flips) {
        std::vector<QPointF> placed[2];
        for (int k = 0; k < 2; ++k) {
            const Segment* segment = segments[k];
            const DrawingInkPlacement p = samplePlacement(flips & 1, flips & 2);
            const auto gpu =
                mapOnGpu(*program, DrawingInkGl::uniformsFromPlacement(p, segment), kRestPoints);
            ASSERT_EQ(gpu.size(), kRestPoints.size());
            for (size_t i = 0; i < kRestPoints.size(); ++i) {
                const QPointF cpu = drawingInkLocalToWorld(p, kRestPoints[i], segment);
                EXPECT_NEAR(gpu[i].x(), cpu.x(), 1e-4 * std::max(1.0, std::abs(cpu.x())))
                    << "flips " << flips << " point " << i;
                EXPECT_NEAR(gpu[i].y(), cpu.y(), 1e-4 * std::max(1.0, std::abs(cpu.y())))
                    << "flips " << flips << " point " << i;
            }
            placed[k] = gpu;
        }
        // The rest point (10, 50) lies half way along the spine, where the taper is the middle
        // value -1, and its foot is the middle of the target spine, (60, 80), whatever the flips.
        // The shader puts it on the other side of the spine, 1.6 times as far (the cross factor).
        const QPointF foot(60, 80);
        const QPointF plainOffset = placed[0][3] - foot;
        const QPointF taperedOffset = placed[1][3] - foot;
        EXPECT_NEAR(taperedOffset.x(), -1.6 * plainOffset.x(), 1e-3) << "flips " << flips;
        EXPECT_NEAR(taperedOffset.y(), -1.6 * plainOffset.y(), 1e-3) << "flips " << flips;
    }
}

// A target spine twice as long as the rest spine: the shader scales along and across by 2, as the
// CPU map does. Worked by hand: the rest point (10, 50) lies half way down the spine (20, 0) to
// (20, 100), 10 to its side; it lands 20 from the target spine's middle (90, 120), and the rest
// point (20, 75) on the spine lands three quarters along it, at (120, 160).
TEST(DrawingInkGl, ALongerTargetSpineScalesTheInkAlongAndAcross)
{
    GlContext gl;
    ASSERT_TRUE(gl.make());
    QString log;
    const auto program = buildProgram(&log);
    ASSERT_TRUE(program) << log.toStdString();
    DrawingInkPlacement p = samplePlacement(false, false);
    p.targetTip = QPointF(150, 200);
    p.uniformScale = 2.0;
    const Segment plain;
    const std::vector<QPointF> rest = {QPointF(10, 50), QPointF(20, 75), QPointF(5, 40),
                                       QPointF(33, 3)};
    const auto gpu = mapOnGpu(*program, DrawingInkGl::uniformsFromPlacement(p, &plain), rest);
    ASSERT_EQ(gpu.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const QPointF cpu = drawingInkLocalToWorld(p, rest[i], &plain);
        EXPECT_NEAR(gpu[i].x(), cpu.x(), 1e-3) << i;
        EXPECT_NEAR(gpu[i].y(), cpu.y(), 1e-3) << i;
    }
    const QPointF off = gpu[0] - QPointF(90, 120);
    EXPECT_NEAR(std::hypot(off.x(), off.y()), 20.0, 1e-3);
    EXPECT_NEAR(gpu[1].x(), 120.0, 1e-3);
    EXPECT_NEAR(gpu[1].y(), 160.0, 1e-3);
}

TEST(DrawingInkGl, InactiveRecordsLeaveVerticesAlone)
{
    GlContext gl;
    ASSERT_TRUE(gl.make());
    QString log;
    const auto program = buildProgram(&log);
    ASSERT_TRUE(program) << log.toStdString();
    DrawingInkGl::Uniforms tiny;
    tiny.placementActive = 1;
    tiny.sourceLength = 1e-7f;
    for (const DrawingInkGl::Uniforms& u : {DrawingInkGl::Uniforms(), tiny}) {
        const auto gpu = mapOnGpu(*program, u, kRestPoints);
        for (size_t i = 0; i < kRestPoints.size(); ++i) {
            EXPECT_FLOAT_EQ(float(gpu[i].x()), float(kRestPoints[i].x()));
            EXPECT_FLOAT_EQ(float(gpu[i].y()), float(kRestPoints[i].y()));
        }
    }
    DrawingInkGl::applyUniforms(nullptr, DrawingInkGl::Uniforms());
    EXPECT_STREQ(DrawingInkGl::glslLibrary120(), DrawingInkGl::glslLibrary150());
}
