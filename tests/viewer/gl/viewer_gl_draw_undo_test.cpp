// A person draws a stroke on the shown canvas, then takes it back and brings it back again
// (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/director.h"
#include "director/undo.h"
#include "drawing/drawing.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

// A canvas of 1280 x 800 showing a 400 x 300 scene at the fit zoom 2.6: scene point (x, y) is
// widget pixel (640 + 2.6 x, 400 + 2.6 y).
class CanvasDrawUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        d.activeProfile().brush.thickness = 6.0;
        d.activeProfile().brush.color = QColor(0, 0, 200);
        d.setViewer(&viewer);
        viewer.setSceneSize(400, 300);
        viewer.resize(1280, 800);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.paintFinishedHook = [this] { readBack(); };
        ASSERT_TRUE(paint());
    }
    void TearDown() override
    {
        viewer.paintFinishedHook = nullptr;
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
    QColor at(QPoint widgetPos) const { return image.pixelColor(widgetPos); }
    std::size_t figureCount() const { return d.layers[0].frames.at(0).figures.size(); }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
    int reads = 0;
};

TEST_F(CanvasDrawUndo, ADrawnStrokeStaysAfterTheReleaseAndUndoAndRedoTakeItAwayAndBack)
{
    const QColor paper = at(QPoint(640, 400));
    ASSERT_NE(paper, QColor(0, 0, 200));
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(510, 400));
    for (int x = 520; x <= 770; x += 10)
        QTest::mouseMove(&viewer, QPoint(x, 400));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(770, 400));

    // The stroke is now scene content: one figure, one undo step, drawn in the tool's colour.
    ASSERT_EQ(figureCount(), 1u);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 440)), paper);

    Undo::instance().undoIt();
    EXPECT_EQ(figureCount(), 0u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), paper);

    Undo::instance().redo();
    EXPECT_EQ(figureCount(), 1u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
}
