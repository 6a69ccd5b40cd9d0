#ifndef VK_MODEL_FX_TYPES_H
#define VK_MODEL_FX_TYPES_H

// Effect type values. They are stored in project files and effect clips, so they never change.

// Effects drawn over one figure or over a whole layer.
enum FigureFxType {
    FigureFxBlur = 0,
    FigureFxGlow = 1,
    FigureFxOutline = 2,
    FigureFxDropShadow = 3,
    FigureFxColorize = 4,
    FigureFxDirectionalBlur = 5,
    FigureFxLightHighlight = 6,
    FigureFxChromaKey = 7,
    FigureFxTurbulentDisplace = 8,
    FigureFxPixelate = 9,
    FigureFxBloom = 10,
    FigureFxEnergy = 11,
    FigureFxWave = 12,
};
constexpr int kFigureFxTypeCount = 13;

// Filters of the composed scene image, and the two emitters (Particles, Light Effects).
enum SceneFxType {
    SceneFxInvert = 0,
    SceneFxGrain = 1,
    SceneFxNoise = 2,
    SceneFxPixelate = 3,
    SceneFxOldTv = 4,
    SceneFxChromaticAberration = 5,
    SceneFxParticles = 6,
    SceneFxLightEffects = 7,
    SceneFxVhs = 8,
    SceneFxColorAdjust = 9,
};
constexpr int kSceneFxTypeCount = 10;

inline bool isSceneFxEmitterType(int type)
{
    return type == SceneFxParticles || type == SceneFxLightEffects;
}

#endif // VK_MODEL_FX_TYPES_H
