// The canvas on a real OpenGL context (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "common/gl_test_context.h"
#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QRegularExpression>
#include <QTest>

namespace {

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages.append(text);
}

// Collects what is logged while it lives.
struct MessageRecorder
{
    MessageRecorder()
    {
        g_messages.clear();
        previous = qInstallMessageHandler(recordMessage);
    }
    ~MessageRecorder() { qInstallMessageHandler(previous); }
    QtMessageHandler previous = nullptr;
};

bool showAndWait(Viewer& viewer)
{
    viewer.resize(800, 500);
    viewer.show();
    return QTest::qWaitForWindowExposed(&viewer);
}

} // namespace

TEST(ViewerGl, BringingTheContextUpWritesOneDiagnosticLine)
{
    MessageRecorder recorder;
    Viewer viewer;
    ASSERT_TRUE(showAndWait(viewer));
    QCoreApplication::processEvents();
    const bool debugOn = qEnvironmentVariableIntValue("VREL_INK_GL_DEBUG") != 0;
    const QStringList lines = g_messages.filter(QStringLiteral("[InkGL] initializeGL"));
    ASSERT_EQ(lines.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.first(),
              QStringLiteral("[InkGL] initializeGL (debug=%1, set VREL_INK_GL_DEBUG=0 to silence)")
                  .arg(debugOn ? QStringLiteral("on") : QStringLiteral("off")));
}

TEST(ViewerGl, MesasCoreProfilePassesTheCapabilityCheck)
{
    Viewer viewer;
    QString error = QStringLiteral("untouched");
    EXPECT_FALSE(viewer.verifyOpenGlCapabilities(&error)); // not shown yet: no context
    EXPECT_EQ(error, QStringLiteral("No OpenGL context is available."));

    ASSERT_TRUE(showAndWait(viewer));
    error = QStringLiteral("untouched");
    EXPECT_TRUE(viewer.verifyOpenGlCapabilities(&error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_TRUE(viewer.verifyOpenGlCapabilities(nullptr));
}

TEST(ViewerGl, TheMainFramebufferFollowsTheQualitySwitch)
{
    Director& d = Director::instance();
    Viewer viewer;
    // Without an effect margin the main target is exactly the widget's pixels.
    viewer.glOffscreenEffectMargin = 0;
    d.setViewer(&viewer);
    ASSERT_TRUE(showAndWait(viewer));
    // Made on first use (a figure drawn), here asked for directly.
    viewer.makeCurrent();
    viewer.ensureFigureTargets();
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_TRUE(viewer.mainFbo->isValid());
    EXPECT_EQ(viewer.mainFbo->size(), viewer.size() * viewer.devicePixelRatioF());
    // Eight samples are asked for; the software renderer grants four.
    EXPECT_GE(viewer.mainFboSamples, 4);
    EXPECT_LE(viewer.mainFboSamples, 8);

    d.toggleHighQuality(false);
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.mainFboSamples, 0);
    d.toggleHighQuality(true);
    EXPECT_GE(viewer.mainFboSamples, 4);
    d.setViewer(nullptr);
}

// A quality change gives back the clip and preview targets made at the old quality; they are
// made again, at the new one, when a clip or a preview next needs them.
TEST(ViewerGl, AQualityChangeFreesTheClipAndPreviewTargetsOfTheOldQuality)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    ASSERT_TRUE(showAndWait(viewer));
    viewer.makeCurrent();
    ASSERT_TRUE(viewer.ensureClipCoverageResources(QSize(64, 64), 1.0, false));
    ASSERT_NE(viewer.clipCoverageFbo, nullptr);
    const bool samples = viewer.ensureClipSampleTargets(64, 64, 4, 2);
    viewer.ensureOffscreenPreviewFbo(64, 64);
    ASSERT_NE(viewer.offscreenRenderFbo, nullptr);

    d.toggleHighQuality(false);
    EXPECT_EQ(viewer.clipCoverageFbo, nullptr);
    EXPECT_EQ(viewer.clipCoverageDevice, nullptr);
    EXPECT_EQ(viewer.offscreenRenderFbo, nullptr);
    EXPECT_EQ(viewer.offscreenPreviewWidth, -1);
    if (samples) {
        for (unsigned int texture : viewer.clipSampleTextures)
            EXPECT_EQ(texture, 0u);
    }
    // Made again on demand, at the new quality.
    viewer.makeCurrent();
    EXPECT_TRUE(viewer.ensureClipCoverageResources(QSize(64, 64), 1.0, false));
    viewer.ensureOffscreenPreviewFbo(64, 64);
    ASSERT_NE(viewer.offscreenRenderFbo, nullptr);
    EXPECT_EQ(viewer.offscreenPreviewSamples, 0);
    d.toggleHighQuality(true);
    d.setViewer(nullptr);
}

TEST(ViewerGl, InteractiveEffectTiersAreMadeOnceForEachMainSize)
{
    Viewer viewer;
    ASSERT_TRUE(showAndWait(viewer));
    viewer.makeCurrent();
    // The tiers follow the main framebuffer, which is made with them on first use.
    viewer.ensureInteractiveFxFbos();
    ASSERT_NE(viewer.mainFbo, nullptr);
    const QSize main = viewer.mainFbo->size();
    EXPECT_EQ(viewer.interactiveFxSize, main);
    EXPECT_EQ(viewer.interactiveFxBuildCount, 1);
    for (int i = 0; i < kInteractiveFxFboCount; ++i) {
        QOpenGLFramebufferObject* fbo = viewer.interactiveFxFbos[i];
        ASSERT_NE(fbo, nullptr);
        EXPECT_TRUE(fbo->isValid());
        EXPECT_EQ(fbo->size(), interactiveFxFboSizes(main)[i]);
        EXPECT_EQ(fbo->format().samples(), 0);
        EXPECT_EQ(fbo->attachment(), QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    viewer.ensureInteractiveFxFbos();
    EXPECT_EQ(viewer.interactiveFxBuildCount, 1);

    // An image pass leaves them alone.
    viewer.releaseInteractiveFxFbos();
    viewer.renderingToImage = true;
    viewer.ensureInteractiveFxFbos();
    EXPECT_EQ(viewer.interactiveFxFbos[0], nullptr);
    viewer.renderingToImage = false;

    // A resize remakes the main framebuffer and drops the tiers; the next use makes them anew.
    viewer.resize(640, 360);
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.interactiveFxSize, QSize(-1, -1));
    viewer.makeCurrent();
    viewer.ensureInteractiveFxFbos();
    EXPECT_EQ(viewer.interactiveFxSize, viewer.mainFbo->size());
    EXPECT_EQ(viewer.interactiveFxBuildCount, 2);
    viewer.doneCurrent();
}

TEST(ViewerGl, TheFirstPaintFitsTheScene)
{
    Viewer viewer;
    ASSERT_TRUE(showAndWait(viewer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.scaleKnown; }));
    EXPECT_EQ(viewer.widgetWidth, viewer.width());
    EXPECT_DOUBLE_EQ(viewer.zoom,
                     std::min((viewer.width() - 20) / 1920.0, (viewer.height() - 20) / 1080.0));
    EXPECT_EQ(viewer.origin, QPointF(viewer.width() / 2, viewer.height() / 2));
}

namespace {

const char* const kVertex150 =
    "#version 150\nin vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* const kFragment150 = "#version 150\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
const char* const kBroken = "#version 150\nvoid main() { this is not glsl }\n";

} // namespace

TEST(ShaderProgramWithFallback, ThePrimaryPairThenTheFallbackPairElseNothing)
{
    vktest::GlTestContext gl;
    ASSERT_TRUE(gl.make());
    const struct
    {
        const char* name;
        const char* vertexPrimary;
        const char* fragmentPrimary;
        const char* vertexFallback;
        const char* fragmentFallback;
        bool built;
    } cases[] = {
        {"primary", kVertex150, kFragment150, kBroken, kBroken, true},
        {"fallback after a broken vertex shader", kBroken, kFragment150, kVertex150, kFragment150,
         true},
        {"fallback after a broken fragment shader", kVertex150, kBroken, kVertex150, kFragment150,
         true},
        {"both broken", kBroken, kBroken, kVertex150, kBroken, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* vertexPrimary = c.vertexPrimary;
        const char* vertexFallback = c.vertexFallback;
        QOpenGLShaderProgram* slot = nullptr;
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, slot, c.fragmentPrimary,
                                       c.fragmentFallback);
        EXPECT_EQ(slot != nullptr, c.built);
        if (slot) {
            EXPECT_TRUE(slot->isLinked());
        }
        delete slot;
    }

    // A slot that holds a program is not rebuilt, linked or not.
    QOpenGLShaderProgram existing;
    QOpenGLShaderProgram* slot = &existing;
    const char* vertex = kVertex150;
    buildShaderProgramWithFallback(vertex, vertex, slot, kFragment150, kFragment150);
    EXPECT_EQ(slot, &existing);
    EXPECT_FALSE(existing.isLinked());
}

TEST(ViewerGl, RebuildingTheCanvasTargetsLogsTheOnionTargetsToo)
{
    Viewer viewer;
    ASSERT_TRUE(showAndWait(viewer));
    MessageRecorder recorder;
    // What a quality change asks for: every canvas target made anew.
    viewer.rebuildInteractiveGlResources();
    const QStringList lines = g_messages.filter(QStringLiteral("Viewer::initGL final samples"));
    ASSERT_EQ(lines.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
    // A rebuild drops the multisampled onion target; the onion drawing makes it on demand.
    const QRegularExpression expected(
        QStringLiteral("^Viewer::initGL final samples main= \\d+ mainValid= true groupValid= true "
                       "onionValid= true onionMsaa= 0$"));
    EXPECT_TRUE(expected.match(lines.first()).hasMatch()) << lines.first().toStdString();
}
