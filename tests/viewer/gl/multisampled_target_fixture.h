// A 400 x 300 multisampled framebuffer with depth and stencil, like the canvas's own target, on
// an offscreen context of its own: for checking that two ways of painting leave the same pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <functional>
#include <memory>

class MultisampledTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(4);
        target = std::make_unique<QOpenGLFramebufferObject>(QSize(400, 300), format);
        ASSERT_TRUE(target->isValid());
    }
    void TearDown() override
    {
        target.reset();
        context.doneCurrent();
    }

    // Clears the target to `leftover`, runs `draw` on a fresh antialiased painter and reads the
    // resolved picture back.
    QImage paint(const QColor& leftover, const std::function<void(QPainter&)>& draw)
    {
        target->bind();
        QOpenGLFunctions* f = context.functions();
        f->glClearColor(float(leftover.redF()), float(leftover.greenF()), float(leftover.blueF()),
                        float(leftover.alphaF()));
        f->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        {
            QOpenGLPaintDevice device(target->size());
            QPainter painter(&device);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
        }
        target->release();
        return target->toImage();
    }

    static int differingPixels(const QImage& a, const QImage& b)
    {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        return differing;
    }

    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
};
