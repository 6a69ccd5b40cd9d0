// The canvas's shader programs other than the composite: the figure effect programs, the
// separable blur, the frame effect program and the stroke mesh (ink) program, each built once
// from its GLSL 1.50 form or, failing that, its 1.20 form.
#include "viewer/viewer.h"

#include "drawing/drawing_ink_gl.h"
#include "viewer/fx_shader_sources.h"
#include "viewer/gradient_gl.h"
#include "viewer/group_warp_gl.h"

#include <QByteArray>
#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <string>
#include <utility>

void Viewer::buildFigurePassPrograms()
{
    buildEffectPrograms();
    buildInkProgram();
    if (!stampProgram)
        buildStampPrograms();
}

void Viewer::ensureEffectPrograms()
{
    if (effectProgramsBuilt || !context() || QOpenGLContext::currentContext() != context())
        return;
    buildEffectPrograms();
}

void Viewer::buildEffectPrograms()
{
    effectProgramsBuilt = true;
    // Effect programs, in this order, then the separable blur and the frame effect program.
    const std::pair<QOpenGLShaderProgram * Viewer::*, FxProgramKind> effects[] = {
        {&Viewer::blurCopyProgram, FxProgramKind::BlurCopy},
        {&Viewer::glowProgram, FxProgramKind::Glow},
        {&Viewer::bloomProgram, FxProgramKind::Bloom},
        {&Viewer::outlineProgram, FxProgramKind::Outline},
        {&Viewer::shadowProgram, FxProgramKind::Shadow},
        {&Viewer::spreadProgram, FxProgramKind::Spread},
        {&Viewer::colorizeProgram, FxProgramKind::Colorize},
        {&Viewer::chromaKeyProgram, FxProgramKind::ChromaKey},
        {&Viewer::motionBlurProgram, FxProgramKind::MotionBlur},
        {&Viewer::zoomBlurProgram, FxProgramKind::ZoomBlur},
        {&Viewer::spinBlurProgram, FxProgramKind::SpinBlur},
        {&Viewer::lightProgram, FxProgramKind::Light},
        {&Viewer::turbulenceProgram, FxProgramKind::Turbulence},
        {&Viewer::waveProgram, FxProgramKind::Wave},
        {&Viewer::pixelateProgram, FxProgramKind::Pixelate},
        {&Viewer::gaussianBlurProgram, FxProgramKind::GaussianBlur},
        {&Viewer::frameFxProgram, FxProgramKind::FrameFx},
    };
    for (const auto& [slot, kind] : effects) {
        const char* vertexPrimary = fxVertexSource(true);
        const char* vertexFallback = fxVertexSource(false);
        buildShaderProgramWithFallback(vertexPrimary, vertexFallback, this->*slot,
                                       fxFragmentSource(kind, true), fxFragmentSource(kind, false));
        if (!(this->*slot))
            qWarning().noquote() << "Viewer::initGL effect program failed to link:"
                                 << static_cast<int>(kind);
    }
}
