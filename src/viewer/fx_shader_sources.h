#pragma once

#include <QByteArray>

// GLSL text of the effect programs: the figure and layer effects, the separable gaussian blur and
// the frame (scene) effect program. Each fragment body is written once and given a version header
// that maps TEX and OUT onto the texture call and output of that version, so that the GLSL 1.20
// form computes exactly what the 1.50 form computes. Built once per process and kept.

enum class FxProgramKind {
    BlurCopy,
    Glow,
    Bloom,
    Outline,
    Shadow,
    Spread,
    Colorize,
    ChromaKey,
    MotionBlur,
    ZoomBlur,
    SpinBlur,
    Light,
    Turbulence,
    Wave,
    Pixelate,
    GaussianBlur,
    FrameFx,
};

// The vertex stage every effect program and the composite share: aPosition and aTexCoord in,
// vTexCoord out.
const char* fxVertexSource(bool glsl150);
// The fragment stage of a program, with its version header.
const char* fxFragmentSource(FxProgramKind kind, bool glsl150);
