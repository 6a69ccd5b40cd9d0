// The scene's frame effects on the shown canvas measure in scene units on a screen of any
// density, as the exported frame does (Mesa's software renderer under Xvfb; the dense screen is
// a child process with the screen scaled by 2).
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/gradient.h"
#include "model/scene_fx.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kDenseScreenChild = "VK_FRAME_FX_DENSE_SCREEN_CHILD";

} // namespace

class FrameFxOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        // Black to white from the scene's left edge to its right: every pixel column differs.
        GradientData ramp = GradientData::twoColor(Qt::black, Qt::white, 0);
        ramp.setDirection(GradientData::LeftToRight);
        d.sceneKeys.backgroundAt(0).paint = ramp;
        d.setViewer(&viewer);
        viewer.setSceneSize(400, 300);
        viewer.resize(640, 400);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.paintFinishedHook = [this] { readBack(); };
    }
    void TearDown() override
    {
        viewer.paintFinishedHook = nullptr;
        d.sceneKeys.fxKeys.clear();
        d.setViewer(nullptr);
    }
    void readBack()
    {
        const qreal ratio = viewer.devicePixelRatioF();
        const QSize pixels = viewer.size() * ratio;
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
        image = copy.toImage(true);
        ++reads;
    }
    bool paint()
    {
        const int before = reads;
        viewer.update();
        return QTest::qWaitFor([&] { return reads > before; }, 5000);
    }

    // The median width of the runs of equal colour along the picture's middle row, within
    // `halfWidth` scene units either side of its centre, a cell in from both ends.
    double medianCellWidth(const QImage& picture, double halfWidth) const
    {
        const double ratio = viewer.devicePixelRatioF();
        const int y = int(picture.height() / 2);
        const double half = halfWidth * viewer.zoom * ratio;
        const double cell = 10.0 * viewer.zoom * ratio;
        const int from = int(std::ceil(picture.width() / 2.0 - half + cell));
        const int to = int(std::floor(picture.width() / 2.0 + half - cell));
        std::vector<int> edges;
        for (int x = from + 1; x < to; ++x)
            if (picture.pixelColor(x, y) != picture.pixelColor(x - 1, y))
                edges.push_back(x);
        EXPECT_GE(edges.size(), 4u);
        if (edges.size() < 2)
            return 0.0;
        std::vector<int> widths;
        for (std::size_t k = 1; k < edges.size(); ++k)
            widths.push_back(edges[k] - edges[k - 1]);
        std::sort(widths.begin(), widths.end());
        return widths[widths.size() / 2];
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
    int reads = 0;
};

// A Pixelate of 10 turns the ramp into cells 10 scene units wide: on the canvas that is 10 times
// the zoom in widget pixels, whatever the screen's density.
TEST_F(FrameFxOnScreen, PixelateCellsAreTenSceneUnitsWide)
{
    SceneFx pixelate;
    pixelate.type = SceneFxPixelate;
    pixelate.pixelSize = 10.0;
    d.sceneKeys.fxKeys[0] = {pixelate};
    viewer.showFxPreview(true);
    ASSERT_TRUE(paint());

    const double ratio = viewer.devicePixelRatioF();
    ASSERT_EQ(image.size(), viewer.size() * ratio);
    EXPECT_NEAR(medianCellWidth(image, 200.0), 10.0 * viewer.zoom * ratio, 1.5)
        << "zoom " << viewer.zoom << ", pixel ratio " << ratio;
}

// Stopped, without the camera preview, the cells are 10 scene units of the view. A run shows the
// scene through the camera preview, drawing and effects alike: a camera of zoom 2 makes the cells
// twice as wide, as it makes the drawing under them.
TEST_F(FrameFxOnScreen, PixelateCellsFollowTheCameraTheRunShows)
{
    SceneFx pixelate;
    pixelate.type = SceneFxPixelate;
    pixelate.pixelSize = 10.0;
    d.sceneKeys.fxKeys[0] = {pixelate};
    // Scale 109 is a camera zoom of 1.0064^109 = 2.004, over the scene's middle 200 x 150.
    CameraKeyframe camera;
    camera.scale = 109;
    d.sceneKeys.cameraAt(0) = camera;
    // Two keys, so that a run has frames to show.
    d.layers[0].frames[1] = Frame();
    d.looping = false;
    viewer.showFxPreview(true);
    ASSERT_TRUE(paint());
    const double stopped = medianCellWidth(image, 100.0);

    // The first frame painted while playing, and the run stopped from there.
    QImage playing;
    double playingCameraZoom = 0.0;
    viewer.paintFinishedHook = [&] {
        readBack();
        if (d.playing && playing.isNull()) {
            playing = image;
            playingCameraZoom = viewer.cameraZoom;
            d.togglePlay();
        }
    };
    // The run returns once it has stopped.
    d.togglePlay();
    EXPECT_FALSE(d.playing);
    ASSERT_FALSE(playing.isNull()) << "no frame was painted while playing";
    ASSERT_NEAR(playingCameraZoom, 2.004, 0.01);

    const double cell = 10.0 * viewer.zoom * viewer.devicePixelRatioF();
    EXPECT_NEAR(stopped, cell, 1.5) << "stopped";
    EXPECT_NEAR(medianCellWidth(playing, 100.0), cell * playingCameraZoom, 1.5) << "playing";
    EXPECT_FALSE(viewer.cameraPreviewOn()) << "the run puts the view it found back";
}

// The same on a screen of twice the density.
TEST(FrameFxOnADenseScreen, PixelateCellsAreTenSceneUnitsWide)
{
    if (qEnvironmentVariableIsSet(kDenseScreenChild))
        GTEST_SKIP() << "the parent's case";
    QProcess child;
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(kDenseScreenChild, "1");
    env.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FrameFxOnScreen.PixelateCellsAreTenSceneUnitsWide"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
