// The canvas's GL resources on a real context: the framebuffers and programs initGL makes, what
// a second call keeps, and the framebuffer set of image renders.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing_ink_gl.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QTest>

#include <memory>

class GlResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.setViewer(&viewer);
        viewer.resize(320, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
    }
    void TearDown() override
    {
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    std::vector<std::pair<const char*, QOpenGLShaderProgram*>> programs() const
    {
        return {{"composite", viewer.alphaBlendProgram},
                {"blur copy", viewer.blurCopyProgram},
                {"glow", viewer.glowProgram},
                {"bloom", viewer.bloomProgram},
                {"outline", viewer.outlineProgram},
                {"shadow", viewer.shadowProgram},
                {"spread", viewer.spreadProgram},
                {"colorize", viewer.colorizeProgram},
                {"chroma key", viewer.chromaKeyProgram},
                {"motion blur", viewer.motionBlurProgram},
                {"zoom blur", viewer.zoomBlurProgram},
                {"spin blur", viewer.spinBlurProgram},
                {"light", viewer.lightProgram},
                {"turbulence", viewer.turbulenceProgram},
                {"wave", viewer.waveProgram},
                {"pixelate", viewer.pixelateProgram},
                {"gaussian blur", viewer.gaussianBlurProgram},
                {"frame effects", viewer.frameFxProgram},
                {"ink", viewer.inkProgram}};
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(GlResources, InitGlLinksEveryProgramAndASecondCallKeepsThem)
{
    viewer.initGL();
    const auto first = programs();
    for (const auto& [name, program] : first) {
        ASSERT_NE(program, nullptr) << name;
        EXPECT_TRUE(program->isLinked()) << name;
    }
    // The core context links the 1.50 composite, which can mask by samples.
    EXPECT_TRUE(viewer.alphaBlendSampleMaskCapable);

    viewer.initGL();
    const auto second = programs();
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].second, first[i].second) << first[i].first;
}

TEST_F(GlResources, TargetsFollowTheQualitySetting)
{
    // High quality off: ratio 1 (the widget's own size), no samples, and the whole-scene target.
    // Without an effect margin the figure targets are exactly that size too.
    viewer.glOffscreenEffectMargin = 0;
    d.highQuality = false;
    viewer.initGL();
    ASSERT_NE(viewer.mainFbo, nullptr);
    ASSERT_NE(viewer.groupFbo, nullptr);
    EXPECT_EQ(viewer.mainFbo->size(), viewer.size());
    EXPECT_EQ(viewer.groupFbo->size(), viewer.size());
    EXPECT_EQ(viewer.mainFbo->format().samples(), 0);
    ASSERT_NE(viewer.previewSceneFbo, nullptr);
    EXPECT_EQ(viewer.previewSceneFbo->size(), viewer.size());
    ASSERT_NE(viewer.mainPainter, nullptr);
    EXPECT_TRUE(viewer.mainPainter->isActive());
    EXPECT_TRUE(viewer.mainPainter->testRenderHint(QPainter::Antialiasing));

    // High quality on: multisampled main and group targets (at most 4 here), no whole-scene one.
    d.highQuality = true;
    viewer.initGL();
    EXPECT_EQ(viewer.previewSceneFbo, nullptr);
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_GT(viewer.mainFbo->format().samples(), 0);
    EXPECT_TRUE(viewer.mainFbo->isValid());
    EXPECT_TRUE(viewer.groupFbo->isValid());
    ASSERT_NE(viewer.onionScratchFbo, nullptr);
    EXPECT_EQ(viewer.onionScratchFbo->format().samples(), 0);
}

TEST_F(GlResources, TheInkProgramTakesThePlacementLibrary)
{
    const QByteArray library = DrawingInkGl::glslLibrary150();
    ASSERT_FALSE(library.trimmed().isEmpty());
    EXPECT_TRUE(inkProgramVertexSource150().startsWith("#version 150"));
    EXPECT_TRUE(inkProgramVertexSource150().contains(library));
    EXPECT_TRUE(inkProgramVertexSource120().contains(DrawingInkGl::glslLibrary120()));
    viewer.initGL();
    ASSERT_NE(viewer.inkProgram, nullptr);
    // The placement uniforms are live in the linked program.
    for (const char* uniform : {"uInkPlacementActive", "uInkSourceRoot", "uInkTargetRoot",
                                "uInkUniformScale", "uInkTaperActive"})
        EXPECT_GE(viewer.inkProgram->uniformLocation(uniform), 0) << uniform;
}

TEST_F(GlResources, TheExportSetIsMadeForItsSizeAndKept)
{
    // Without an effect margin the figure targets are the scene's size.
    viewer.glOffscreenEffectMargin = 0;
    viewer.ensureExportGlResources(QSize(0, 0));
    ASSERT_NE(viewer.exportSceneFbo, nullptr);
    EXPECT_EQ(viewer.exportSceneFbo->size(), QSize(1, 1));
    EXPECT_EQ(viewer.exportFigureFbo->size(), QSize(1, 1));
    for (QOpenGLFramebufferObject** slot : viewer.exportGlFramebufferSlots()) {
        ASSERT_NE(*slot, nullptr);
        EXPECT_TRUE((*slot)->isValid());
    }

    // With a margin of 2 the figure targets are 5 x 5: half 2, quarter 1.
    viewer.glOffscreenEffectMargin = 2;
    viewer.ensureExportGlResources(QSize(1, 1));
    EXPECT_EQ(viewer.exportSceneFbo->size(), QSize(1, 1));
    EXPECT_EQ(viewer.exportFigureFbo->size(), QSize(5, 5));
    EXPECT_EQ(viewer.exportFxPingHalfFbo->size(), QSize(2, 2));
    EXPECT_EQ(viewer.exportFxAlphaQuarterFbo->size(), QSize(1, 1));

    // The same size again keeps every object.
    viewer.glOffscreenEffectMargin = 0;
    viewer.ensureExportGlResources(QSize(64, 32));
    std::vector<QOpenGLFramebufferObject*> before;
    for (QOpenGLFramebufferObject** slot : viewer.exportGlFramebufferSlots())
        before.push_back(*slot);
    viewer.ensureExportGlResources(QSize(64, 32));
    std::vector<QOpenGLFramebufferObject*> after;
    for (QOpenGLFramebufferObject** slot : viewer.exportGlFramebufferSlots())
        after.push_back(*slot);
    EXPECT_EQ(after, before);
    EXPECT_EQ(viewer.exportSceneFbo->size(), QSize(64, 32));
    EXPECT_GT(viewer.exportSceneSamples, 0);
}

TEST_F(GlResources, NativeTargetsOfPainters)
{
    viewer.initGL();
    // The main painter draws into the main target at its size.
    const Viewer::NativePaintTarget main = viewer.nativePaintTargetForPainter(*viewer.mainPainter);
    EXPECT_EQ(main.framebuffer, viewer.mainFbo->handle());
    EXPECT_EQ(QSize(main.width, main.height), viewer.mainFbo->size());

    // Any other painter, outside export, draws onto the widget at its device size.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter other(&image);
    const Viewer::NativePaintTarget widget = viewer.nativePaintTargetForPainter(other);
    EXPECT_EQ(widget.framebuffer, viewer.defaultFramebufferObject());
    EXPECT_EQ(QSize(widget.width, widget.height), viewer.size() * viewer.devicePixelRatioF());

    // During a GL export with no destination set, the export scene target.
    viewer.ensureExportGlResources(QSize(30, 20));
    viewer.renderingImageWithOpenGl = true;
    const Viewer::NativePaintTarget exported = viewer.nativePaintTargetForPainter(other);
    viewer.renderingImageWithOpenGl = false;
    EXPECT_EQ(exported.framebuffer, viewer.exportSceneFbo->handle());
    EXPECT_EQ(QSize(exported.width, exported.height), QSize(30, 20));
}

TEST_F(GlResources, BindingArmsTheClipStencilOnlyOnItsTarget)
{
    viewer.initGL();
    auto* f = QOpenGLContext::currentContext()->functions();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter other(&image);
    viewer.stencilClipActive = true;
    viewer.stencilClipFramebuffer = viewer.mainFbo->handle();

    viewer.bindNativePaintTarget({viewer.mainFbo->handle(), 64, 64}, other);
    GLint func = 0;
    GLint writeMask = -1;
    GLint ref = -1;
    f->glGetIntegerv(GL_STENCIL_FUNC, &func);
    f->glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    f->glGetIntegerv(GL_STENCIL_REF, &ref);
    EXPECT_TRUE(f->glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(func, GL_EQUAL);
    EXPECT_EQ(ref, 1);
    EXPECT_EQ(writeMask, 0);

    viewer.bindNativePaintTarget({viewer.groupFbo->handle(), 64, 64}, other);
    f->glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    EXPECT_FALSE(f->glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(writeMask & 0xFF, 0xFF);
    viewer.stencilClipActive = false;
    f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
}

namespace {

// A program that paints every fragment opaque red; `withTexCoord` decides whether its vertex
// stage takes the quad's texture coordinates too.
std::unique_ptr<QOpenGLShaderProgram> plainRedProgram(bool withTexCoord)
{
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // With them, red comes from the coordinate (which lies in 0..1), so the linker keeps it.
    const QByteArray vertex = QByteArray("#version 150\nin vec2 aPosition;\n") +
                              (withTexCoord ? "in vec2 aTexCoord;\nout vec2 vTexCoord;\n" : "") +
                              "void main() {\n" +
                              (withTexCoord ? "    vTexCoord = aTexCoord;\n" : "") +
                              "    gl_Position = vec4(aPosition, 0.0, 1.0);\n}\n";
    const QByteArray fragment =
        QByteArray("#version 150\nout vec4 fragColor;\n") +
        (withTexCoord ? "in vec2 vTexCoord;\nvoid main() { fragColor = vec4(step(-1.0, "
                        "vTexCoord.x), 0.0, 0.0, 1.0); }\n"
                      : "void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex);
    program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    program->link();
    return program;
}

} // namespace

// The full-screen quad feeds a program its positions and texture coordinates: a linked program
// that takes no texture coordinates is not drawn at all, and the target stays as it was.
TEST_F(GlResources, TheFullScreenQuadDrawsNothingWithAProgramWithoutTexCoords)
{
    viewer.initGL();
    auto* f = QOpenGLContext::currentContext()->functions();
    QOpenGLFramebufferObject target(QSize(16, 16));
    for (const bool withTexCoord : {true, false}) {
        SCOPED_TRACE(withTexCoord ? "with texture coordinates" : "without");
        const auto program = plainRedProgram(withTexCoord);
        ASSERT_TRUE(program->isLinked()) << program->log().toStdString();
        target.bind();
        f->glViewport(0, 0, 16, 16);
        f->glDisable(GL_BLEND);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        program->bind();
        viewer.drawFullScreenQuad(program.get());
        program->release();
        target.release();
        const QImage drawn = target.toImage(true);
        for (const QPoint p : {QPoint(0, 0), QPoint(8, 8), QPoint(15, 15)})
            EXPECT_EQ(drawn.pixelColor(p), withTexCoord ? QColor(255, 0, 0) : QColor(0, 0, 0, 0))
                << p.x() << "," << p.y();
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
}
