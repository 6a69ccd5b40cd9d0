// The shown canvas with the draw tool, read back after every paint (Mesa's software renderer
// under Xvfb).
#pragma once

#include "viewer/viewer.h"

#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

// A canvas of 1280 x 800 showing a 400 x 300 scene at the fit zoom 2.6: scene point (x, y) is
// widget pixel (640 + 2.6 x, 400 + 2.6 y).
class CanvasDrawFixture : public ::testing::Test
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
        // Set only once the window is exposed, so earlier paints are not counted; the paint after
        // it fills the first image.
        viewer.paintFinishedHook = [this] { readBack(); };
        ASSERT_TRUE(paint());
    }
    void TearDown() override
    {
        viewer.paintFinishedHook = nullptr;
        // The Director is a singleton that outlives this fixture, so it must let go of the viewer
        // before that member is destroyed.
        d.setViewer(nullptr);
    }

    void readBack()
    {
        const qreal ratio = viewer.devicePixelRatioF();
        // Framebuffers are sized in device pixels: at a ratio of 1.5 the 1280 x 800 widget needs a
        // copy of 1920 x 1200.
        const QSize pixels = viewer.size() * ratio;
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The blit left the read and draw targets on different framebuffers; this puts both back
        // on the widget's own.
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
        // OpenGL rows start at the bottom, so the flip puts row 0 at the top, as in widget
        // coordinates.
        image = copy.toImage(true);
        ++reads;
    }
    bool paint()
    {
        const int before = reads;
        // update() only schedules a paint, so the wait runs the event loop until readBack has
        // counted a new one, and gives false after five seconds without it.
        viewer.update();
        return QTest::qWaitFor([&] { return reads > before; }, 5000);
    }
    QColor at(QPoint widgetPos) const { return image.pixelColor(widgetPos); }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
    int reads = 0;
};
