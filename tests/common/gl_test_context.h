#pragma once

#include "app/surface_format.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace vktest {

// A current OpenGL context with the program's surface format on an offscreen surface, for the
// GL test executables (xcb under Xvfb).
struct GlTestContext
{
    QOpenGLContext context;
    QOffscreenSurface surface;

    bool make()
    {
        context.setFormat(programSurfaceFormat());
        if (!context.create())
            return false;
        surface.setFormat(context.format());
        surface.create();
        return surface.isValid() && context.makeCurrent(&surface);
    }
};

} // namespace vktest
