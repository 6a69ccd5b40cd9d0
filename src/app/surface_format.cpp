/*
 * Builds the surface format afresh on each call, and chooses the media backend through an
 * environment variable, to be set before Qt Multimedia loads one.
 */
#include "app/surface_format.h"

#include <cstdlib>

QSurfaceFormat programSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(4, 1);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSamples(8);
    format.setStencilBufferSize(8);
    return format;
}

void setDefaultMediaBackend()
{
    if (!std::getenv("QT_MEDIA_BACKEND"))
        setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
}
