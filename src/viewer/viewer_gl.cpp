/*
 * Most of this code is pure computation: driver facts, sizes and settings come in as arguments,
 * and a verdict, a size list, a text or a crop comes out. A parsed version feeds the capability
 * check, and the cached debug switch can feed the diagnostic line. The only state kept between
 * calls is that switch. OpenGL objects are touched only while building shader programs, where the
 * caller's slot owns the result.
 */
#include "viewer/viewer_gl.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cstdio>

GlVersion parseGlVersionString(const char* versionString, GlVersion fallback)
{
    if (!versionString)
        return fallback;
    GlVersion read;
    // With "4" alone, sscanf fills major but returns 1, so the half-read value is dropped for the
    // fallback.
    if (std::sscanf(versionString, "%d.%d", &read.major, &read.minor) < 2)
        return fallback;
    return read;
}

bool judgeOpenGlCapabilities(GlVersion version, const std::function<bool()>& hasFramebufferBlit,
                             QString* error)
{
    // 3.1 is refused and 3.2 passes; a higher major passes whatever its minor.
    if (version.major < 3 || (version.major == 3 && version.minor <= 1)) {
        if (error) {
            *error = QCoreApplication::translate(
                         "Viewer", "OpenGL 3.2 or newer is required (detected %1.%2). Update your "
                                   "graphics drivers or use a system with a supported GPU.")
                         .arg(version.major)
                         .arg(version.minor);
        }
        return false;
    }
    // An empty std::function would throw when called, so it counts as no blit support.
    if (hasFramebufferBlit && hasFramebufferBlit())
        return true;
    if (error) {
        *error = QCoreApplication::translate(
            "Viewer", "Your OpenGL driver does not support framebuffer blit, which Vellumkin "
                      "needs for export and stamp rendering.");
    }
    return false;
}

std::array<QSize, kInteractiveFxFboCount> interactiveFxFboSizes(const QSize& mainSize)
{
    const int w = mainSize.width();
    const int h = mainSize.height();
    const QSize half(std::max(1, w / 2), std::max(1, h / 2));
    // Integer division can reach 0: a 1921 x 3 main size gives a half of 960 x 1 and a quarter of
    // 480 x 1.
    const QSize quarter(std::max(1, w / 4), std::max(1, h / 4));
    std::array<QSize, kInteractiveFxFboCount> sizes;
    // Indices 0-6 are full size, 7-10 half and 11-14 quarter.
    for (int i = 0; i < kInteractiveFxFboCount; ++i)
        sizes[i] = i < 7 ? mainSize : (i < 11 ? half : quarter);
    return sizes;
}

bool inkGlDebugFromEnvironment(const QByteArray& value, bool isSet)
{
    if (!isSet)
        return false;
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok && number != 0;
}

bool inkGlDebugEnabled()
{
    // The static is initialised on the first call, so later changes to the variable have no
    // effect.
    static const bool on = inkGlDebugFromEnvironment(
        qgetenv("VREL_INK_GL_DEBUG"), qEnvironmentVariableIsSet("VREL_INK_GL_DEBUG"));
    return on;
}

QString initializeGlDiagnosticLine(bool debugOn)
{
    return QStringLiteral("[InkGL] initializeGL (debug=%1, set VREL_INK_GL_DEBUG=0 to silence)")
        .arg(debugOn ? QStringLiteral("on") : QStringLiteral("off"));
}

void writeInkGlDiagnostic(const QString& line)
{
    // The warning log is the error stream on this platform: one write reaches both.
    qWarning().noquote() << line;
}

namespace {

bool linkPair(QOpenGLShaderProgram& program, const char* vertex, const char* fragment)
{
    if (!vertex || !fragment)
        return false;
    if (!program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex))
        return false;
    if (!program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment))
        return false;
    // Cacheable shaders may be compiled only here, so a source error can first show up as a link
    // failure.
    return program.link();
}

} // namespace

void buildShaderProgramWithFallback(const char*& vertexPrimary, const char*& vertexFallback,
                                    QOpenGLShaderProgram*& slot, const char* fragmentPrimary,
                                    const char* fragmentFallback)
{
    if (slot)
        return;
    slot = new QOpenGLShaderProgram();
    if (linkPair(*slot, vertexPrimary, fragmentPrimary))
        return;
    // Shaders left from the failed primary pair would otherwise be linked together with the
    // fallback ones.
    slot->removeAllShaders();
    if (linkPair(*slot, vertexFallback, fragmentFallback))
        return;
    delete slot;
    // The null slot lets a later call try again.
    slot = nullptr;
}

TexCrop alphaBlendTexCrop(const QSize& target, const QSize& texture, int margin)
{
    const int tw = std::max(1, texture.width());
    const int th = std::max(1, texture.height());
    const int m = margin;
    // A 120 x 120 texture with margin 10 over a 100 x 100 target gives origin 10/120 and scale
    // 100/120. The 2 * m tests keep the scale above zero.
    const bool padded = m > 0 && 2 * m < tw && 2 * m < th &&
                        (target.width() != tw || target.height() != th) &&
                        target.width() >= tw - 2 * m && target.height() >= th - 2 * m;
    TexCrop crop;
    if (padded) {
        crop.originX = float(m) / tw;
        crop.originY = float(m) / th;
        crop.scaleX = float(tw - 2 * m) / tw;
        crop.scaleY = float(th - 2 * m) / th;
        return crop;
    }
    const int gw = std::max(1, target.width());
    const int gh = std::max(1, target.height());
    // Per axis, a 200 texture over a 100 target gives origin 0.25 and scale 0.5; over a 300 target
    // the clamps give 0 and 1.
    crop.originX = std::max(0.0f, (tw - gw) * 0.5f) / tw;
    crop.originY = std::max(0.0f, (th - gh) * 0.5f) / th;
    crop.scaleX = std::min(1.0f, float(gw) / tw);
    crop.scaleY = std::min(1.0f, float(gh) / th);
    return crop;
}
