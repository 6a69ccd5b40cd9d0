// The canvas's shader programs other than the composite: the figure effect programs, the
// separable blur, the frame effect program and the stroke mesh (ink) program, each built once
// from its GLSL 1.50 form or, failing that, its 1.20 form.
#include "viewer/viewer.h"

#include "drawing/drawing_ink_gl.h"
#include "viewer/gradient_gl.h"
#include "viewer/group_warp_gl.h"

#include <QByteArray>
#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <string>

namespace {

// The one vertex stage of the composite and every effect program.
const char* kEffectVertex150 = "#version 150\n"
                               "in vec2 aPosition;\n"
                               "in vec2 aTexCoord;\n"
                               "out vec2 vTexCoord;\n"
                               "void main() {\n"
                               "    vTexCoord = aTexCoord;\n"
                               "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                               "}\n";
const char* kEffectVertex120 = "#version 120\n"
                               "attribute vec2 aPosition;\n"
                               "attribute vec2 aTexCoord;\n"
                               "varying vec2 vTexCoord;\n"
                               "void main() {\n"
                               "    vTexCoord = aTexCoord;\n"
                               "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                               "}\n";

// The effect bodies come with the effect passes; until then each program hands its image on
// unchanged, read from the sampler the pass binds.
struct EffectProgramSource
{
    QOpenGLShaderProgram* Viewer::*slot;
    const char* sampler;
    std::string fragment150;
    std::string fragment120;
};

std::string passThrough150(const char* sampler)
{
    return std::string("#version 150\nuniform sampler2D ") + sampler +
           ";\nin vec2 vTexCoord;\nout vec4 fragColor;\nvoid main() {\n    fragColor = texture(" +
           sampler + ", vTexCoord);\n}\n";
}

std::string passThrough120(const char* sampler)
{
    return std::string("#version 120\nuniform sampler2D ") + sampler +
           ";\nvarying vec2 vTexCoord;\nvoid main() {\n    gl_FragColor = texture2D(" + sampler +
           ", vTexCoord);\n}\n";
}

} // namespace

void Viewer::buildFigurePassPrograms()
{
    // Effect programs, in this order.
    static const std::vector<EffectProgramSource> effects = [] {
        std::vector<EffectProgramSource> list = {
            {&Viewer::blurCopyProgram, "uBlurTexture", {}, {}},
            {&Viewer::glowProgram, "uTexture", {}, {}},
            {&Viewer::bloomProgram, "uTexture", {}, {}},
            {&Viewer::outlineProgram, "uTexture", {}, {}},
            {&Viewer::shadowProgram, "uTexture", {}, {}},
            {&Viewer::spreadProgram, "uTexture", {}, {}},
            {&Viewer::colorizeProgram, "uTexture", {}, {}},
            {&Viewer::chromaKeyProgram, "uTexture", {}, {}},
            {&Viewer::motionBlurProgram, "uTexture", {}, {}},
            {&Viewer::zoomBlurProgram, "uTexture", {}, {}},
            {&Viewer::spinBlurProgram, "uTexture", {}, {}},
            {&Viewer::lightProgram, "uTexture", {}, {}},
            {&Viewer::turbulenceProgram, "uTexture", {}, {}},
            {&Viewer::waveProgram, "uTexture", {}, {}},
            {&Viewer::pixelateProgram, "uTexture", {}, {}},
        };
        for (EffectProgramSource& e : list) {
            e.fragment150 = passThrough150(e.sampler);
            e.fragment120 = passThrough120(e.sampler);
        }
        return list;
    }();
    for (const EffectProgramSource& e : effects) {
        const char* vertexPrimary = kEffectVertex150;
        const char* vertexFallback = kEffectVertex120;
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, this->*(e.slot),
                                       e.fragment150.c_str(), e.fragment120.c_str());
    }

    // The separable blur and the frame effect program, by the same rule.
    static const std::string blur150 = passThrough150("uTexture");
    static const std::string blur120 = passThrough120("uTexture");
    for (QOpenGLShaderProgram** slot : {&gaussianBlurProgram, &frameFxProgram}) {
        const char* vertexPrimary = kEffectVertex150;
        const char* vertexFallback = kEffectVertex120;
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, *slot, blur150.c_str(),
                                       blur120.c_str());
    }

    buildInkProgram();
}
