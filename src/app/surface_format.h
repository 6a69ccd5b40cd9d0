#pragma once

#include <QSurfaceFormat>

// The OpenGL surface every canvas and context of the program asks for: 4.1 core profile,
// 8-sample multisampling and an 8-bit stencil. Drivers may grant fewer samples.
QSurfaceFormat programSurfaceFormat();

// Before any process-wide Qt object exists: media decoding through FFmpeg, since the default
// backend of Qt 6.4 crashes here without GStreamer plugins. An explicit setting is kept.
void setDefaultMediaBackend();
