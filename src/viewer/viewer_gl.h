#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QByteArray;
class QOpenGLShaderProgram;

// The canvas's OpenGL bring-up, in pieces that need no widget: judging the driver, the sizes of
// the interactive effect framebuffers, the ink diagnostics switch and program building.

struct GlVersion
{
    int major = 0;
    int minor = 0;
};

// Reads "<major>.<minor>" from the start of a GL version string ("4.5 (Core Profile) Mesa ..."),
// as scanf's "%d.%d" does; a null string or one without both numbers gives the fallback.
GlVersion parseGlVersionString(const char* versionString, GlVersion fallback);

// Whether the canvas can draw and export with this driver: OpenGL 3.2 or newer, and framebuffer
// blits (asked only when the version passes). On failure the reason goes to `error` when given;
// on success `error` is left as it was.
bool judgeOpenGlCapabilities(GlVersion version, const std::function<bool()>& hasFramebufferBlit,
                             QString* error);

// The interactive effect framebuffers: seven at the main framebuffer's size, four at half and
// four at quarter size (integer halves, at least 1 pixel a side).
constexpr int kInteractiveFxFboCount = 15;
std::array<QSize, kInteractiveFxFboCount> interactiveFxFboSizes(const QSize& mainSize);

// "VREL_INK_GL_DEBUG" read as an integer: on unless it is unset, 0 or not a number.
bool inkGlDebugFromEnvironment(const QByteArray& value, bool isSet);
// The process-wide switch, read from the environment once.
bool inkGlDebugEnabled();
// The line the canvas writes when its context comes up.
QString initializeGlDiagnosticLine(bool debugOn);
// Writes a line of the GL diagnostics to the warning log (the error stream, here).
void writeInkGlDiagnostic(const QString& line);

// Builds a program into an empty slot from the primary pair, else from the fallback pair (GLSL
// 150, then 120); when both fail the slot stays empty. A slot that holds a program is left alone.
// Needs a current context.
void buildShaderProgramWithFallback(const char*& vertexPrimary, const char*& vertexFallback,
                                    QOpenGLShaderProgram*& slot, const char* fragmentPrimary,
                                    const char* fragmentFallback);

// The sources of the stroke mesh program: the version line, the group-warp library, the ink
// placement library and the ink body (vertex); the slab fragment, the gradient library and the
// ink body (fragment).
QByteArray inkProgramVertexSource150();
QByteArray inkProgramVertexSource120();
QByteArray inkProgramFragmentSource150();
QByteArray inkProgramFragmentSource120();

// The texture crop of the composite: which part of a texture is drawn over a target. A padded
// figure texture (margin above 0, 2 x margin below both sides, a target that differs from the
// texture but is at least the texture less the margins) loses its margin; otherwise the target
// is centred on the texture, cropping a larger texture and stretching a smaller one. Sizes
// below 1 count as 1.
struct TexCrop
{
    float originX = 0.0f;
    float originY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
TexCrop alphaBlendTexCrop(const QSize& target, const QSize& texture, int margin);
