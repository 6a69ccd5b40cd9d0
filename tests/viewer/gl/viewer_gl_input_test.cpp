// A drag with the mouse on the shown canvas (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

class CanvasDrag : public CanvasDrawFixture
{};

TEST_F(CanvasDrag, ADrawDragShowsInkUnderThePointerAndBuildsOnceAtTheRelease)
{
    ASSERT_NEAR(viewer.effectiveZoom(), 2.6, 1e-9);
    const QColor before = at(QPoint(640, 400));
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(510, 400));
    for (int x = 520; x <= 770; x += 10)
        QTest::mouseMove(&viewer, QPoint(x, 400));
    // The live mesh of a growing stroke is rebuilt at most every 16 ms of the clock: let that
    // time pass, as it does while a hand drags, so the paint shows the whole stroke.
    vktest::clock().advance(16);
    ASSERT_TRUE(paint());
    // Scene width 6 is about 15 pixels; the middle of the drag is inked in the tool's colour.
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 404)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 440)), before);
    EXPECT_EQ(viewer.freehandBuildCount, 0);

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(770, 400));
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Curves);
    EXPECT_TRUE(viewer.drawing->points.empty());
}
