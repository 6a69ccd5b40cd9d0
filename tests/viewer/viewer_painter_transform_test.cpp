// The painter transform of the figure pass in every mode of the canvas, checked on a plain image
// device (this platform has no OpenGL): the translation, rotation, zoom, camera and mirror each
// mode composes.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// A canvas whose view is set by hand: the scene origin at widget (300, 200), zoom 2, the view
// turned by 30 degrees, a camera at (40, -20) with zoom 1.5 and rotation 10 degrees.
class TransformViewer : public Viewer
{
public:
    // The view and camera values differ on purpose: zoom 2 against 1.5, rotation 30 against 10. A
    // mode that takes one for the other, or adds a step it should leave out, then maps the test
    // points elsewhere.
    TransformViewer()
    {
        resize(600, 400);
        origin = QPointF(300, 200);
        quantizedZoom = 2.0;
        zoom = 2.0;
        viewRotation = 30.0;
        cameraOffset = QPointF(40, -20);
        cameraZoom = 1.5;
        cameraRotation = 10.0;
    }

    // A new painter starts at the identity, so what is read back is exactly what
    // setPainterTransform composed. The painter ends on return, which frees the device for the
    // next call, since a device takes one active painter at a time.
    QTransform transformOn(QPaintDevice& device, bool viewOnly)
    {
        QPainter painter(&device);
        setPainterTransform(painter, viewOnly);
        return painter.transform();
    }
};

// QTransform puts each new step before the earlier ones, so points meet these calls in reverse:
// shift, zoom, turn back. With offset (40, -20), zoom 1.5 and rotation 10, the point (140, -20)
// goes to (100, 0), then (150, 0), then about (147.7, -26.0). The offset itself maps to (0, 0).
QTransform cameraStep(const QPointF& offset, double zoom, double rotation)
{
    QTransform t;
    t.rotate(-rotation);
    t.scale(zoom, zoom);
    t.translate(-offset.x(), -offset.y());
    return t;
}

// Compares where points land instead of matrix entries. Three points off one line fix an affine
// transform, and the fourth is an extra check. The tolerance absorbs the rounding of steps
// composed in a different order.
void expectSameMapping(const QTransform& actual, const QTransform& expected, const char* what)
{
    for (const QPointF p : {QPointF(0, 0), QPointF(100, 0), QPointF(0, 100), QPointF(-37, 52)}) {
        const QPointF a = actual.map(p);
        const QPointF e = expected.map(p);
        EXPECT_NEAR(a.x(), e.x(), 1e-9) << what << " at (" << p.x() << ", " << p.y() << ")";
        EXPECT_NEAR(a.y(), e.y(), 1e-9) << what << " at (" << p.x() << ", " << p.y() << ")";
    }
}

} // namespace

TEST(PainterTransform, EachModeComposesItsSteps)
{
    QImage device(101, 51, QImage::Format_ARGB32_Premultiplied);
    const QTransform camera = cameraStep(QPointF(40, -20), 1.5, 10.0);

    QTransform editing;
    editing.translate(300, 200);
    // Scene points are scaled, then turned, then moved: (10, 0) becomes (20, 0), then about (17.3,
    // 10), then (317.3, 210).
    editing.rotate(30);
    editing.scale(2, 2);

    QTransform playback;
    playback.translate(300, 200);
    playback.scale(2, 2);

    QTransform preview = camera * playback; // the camera applies first to scene points

    struct Case
    {
        const char* name;
        bool playing;
        bool cameraPreview;
        bool previewFrame;
        QTransform expected;
    } cases[] = {
        {"editing view", false, false, false, editing},
        {"playback leaves the view unrotated", true, false, false, playback},
        {"camera preview: camera, no view rotation", false, true, false, preview},
        {"preview frame: camera, no view rotation", false, false, true, preview},
    };
    for (const Case& c : cases) {
        // A new viewer for each case keeps one mode's flags out of the next.
        TransformViewer viewer;
        viewer.paintPlaying = c.playing;
        viewer.cameraPreviewShown = c.cameraPreview;
        viewer.previewFrameShown = c.previewFrame;
        expectSameMapping(viewer.transformOn(device, false), c.expected, c.name);
    }
}

TEST(PainterTransform, ThumbnailsCentreOnTheDeviceInWholePixels)
{
    // 101 x 51: the halves are 50 and 25; no view, no camera.
    QImage device(101, 51, QImage::Format_ARGB32_Premultiplied);
    TransformViewer viewer;
    viewer.renderingThumbnail = true;
    const QTransform t = viewer.transformOn(device, false);
    // The odd device size tells whole-pixel halves from 50.5 and 25.5. The second point moves by
    // exactly (10, 10), so any zoom or rotation left in the transform would show.
    EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(50, 25));
    EXPECT_EQ(t.map(QPointF(10, 10)), QPointF(60, 35));
}

TEST(PainterTransform, ImageRendersCentreTheExportAndScaleByTheExportScale)
{
    // The device is far smaller than the export, so a centre taken from the device, (32, 32),
    // would fail. It has to come from the scene size times the export scale: 1920 * 2 / 2 = 1920.
    QImage device(64, 64, QImage::Format_ARGB32_Premultiplied);
    TransformViewer viewer;
    viewer.setSceneSize(1920, 1080);
    viewer.setExportPixelScale(2.0);
    viewer.renderingToImage = true;
    // The output is 3840 x 2160: centred at (1920, 1080), scaled by 2, then the camera.
    QTransform expected;
    expected.translate(1920, 1080);
    expected.scale(2, 2);
    expectSameMapping(viewer.transformOn(device, false),
                      cameraStep(QPointF(40, -20), 1.5, 10.0) * expected, "image render");
}

TEST(PainterTransform, ACameraAtRestIsLeftOut)
{
    QImage device(64, 64, QImage::Format_ARGB32_Premultiplied);
    TransformViewer viewer;
    viewer.cameraPreviewShown = true;
    viewer.cameraZoom = 1.0;
    // Not quite zero, so the camera must be judged at rest within a tolerance.
    viewer.cameraOffset = QPointF(1e-13, 0.0);
    viewer.cameraRotation = 0.0;
    QTransform expected;
    expected.translate(300, 200);
    expected.scale(2, 2);
    const QTransform t = viewer.transformOn(device, false);
    // This comparison is exact. Composing the camera would shift x to 300 - 2e-13, which a double
    // still tells from 300.
    EXPECT_EQ(t, expected);
}

TEST(PainterTransform, TheStopMotionMirrorAppliesOnTheCanvasOnly)
{
    StopMotionSession::instance().setWorkspaceActive(true);
    StopMotionHost::instance().setFlipHoriz(true);
    QImage device(101, 51, QImage::Format_ARGB32_Premultiplied);
    // Both coordinates are nonzero and x is not 0, so a mirror about the scene's vertical axis
    // moves the point to (-10, 5).
    const QPointF scenePoint(10, 5);
    struct Case
    {
        const char* name;
        bool cameraPreview;
        bool image;
        bool thumbnail;
        bool viewOnly;
        bool mirrored;
    } cases[] = {
        {"editing view", false, false, false, false, true},
        {"camera preview", true, false, false, false, true},
        {"view only", false, false, false, true, true},
        {"image render", false, true, false, false, false},
        {"thumbnail", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        TransformViewer viewer;
        viewer.cameraPreviewShown = c.cameraPreview;
        viewer.renderingToImage = c.image;
        viewer.renderingThumbnail = c.thumbnail;
        const QPointF mirroredResult = viewer.transformOn(device, c.viewOnly).map(scenePoint);
        // The reference comes from the same viewer with the mirror off, fed a point negated by
        // hand where a mirror is expected. This also fixes the order: the flip must act on scene x
        // before view rotation and camera.
        StopMotionHost::instance().setFlipHoriz(false);
        const QPointF plainResult =
            viewer.transformOn(device, c.viewOnly)
                .map(c.mirrored ? QPointF(-scenePoint.x(), scenePoint.y()) : scenePoint);
        // Turned on again for the next case, whose first mapping needs the mirror.
        StopMotionHost::instance().setFlipHoriz(true);
        EXPECT_NEAR(mirroredResult.x(), plainResult.x(), 1e-9) << c.name;
        EXPECT_NEAR(mirroredResult.y(), plainResult.y(), 1e-9) << c.name;
    }
}
