#pragma once

#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>

// A GL paint device bound to one framebuffer. The paint engine asks its device to make the
// target active again whenever it resumes (after native GL work or another painter in the same
// context); a plain QOpenGLPaintDevice would go on drawing into whatever happens to be bound.
class ViewerFboPaintDevice : public QOpenGLPaintDevice
{
public:
    ViewerFboPaintDevice(QOpenGLFramebufferObject* target, qreal devicePixelRatio)
        : QOpenGLPaintDevice(target->size()), fbo(target)
    {
        setDevicePixelRatio(devicePixelRatio);
    }

    void ensureActiveTarget() override
    {
        if (fbo)
            fbo->bind();
    }

    QOpenGLFramebufferObject* framebuffer() const { return fbo; }

private:
    QOpenGLFramebufferObject* fbo = nullptr;
};
