#ifndef VK_MODEL_SCENE_FX_H
#define VK_MODEL_SCENE_FX_H

#include "model/color_link.h"
#include "model/fx_types.h"
#include "model/gradient.h"
#include "model/metatype_out_of_line.h"
#include "model/particle_curve.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <vector>

// Animated emitter location: start point and end point (normalised) by frame.
struct EmitterMotionKey
{
    int frame = 0;
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;

    friend bool operator==(const EmitterMotionKey&, const EmitterMotionKey&) = default;
};

// Animated particle start and end size by frame.
struct EmitterSizeKey
{
    int frame = 0;
    double sizeStart = 0.0;
    double sizeEnd = 0.0;

    friend bool operator==(const EmitterSizeKey&, const EmitterSizeKey&) = default;
};

// Animated spawn area (fractions of the scene) by frame.
struct EmitterAreaKey
{
    int frame = 0;
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const EmitterAreaKey&, const EmitterAreaKey&) = default;
};

// The value of an emitter key list at a frame (which may be fractional): the first key's values at
// or before the first key, the last key's at or after the last, a straight-line blend between two
// keys (the later key's values when they lie less than a frame apart). The result's frame is the
// frame asked for, rounded down. An empty list gives a default key: callers use the emitter's
// plain fields then.
EmitterMotionKey sampleEmitterKeys(const std::vector<EmitterMotionKey>& keys, double frame);
EmitterSizeKey sampleEmitterKeys(const std::vector<EmitterSizeKey>& keys, double frame);
EmitterAreaKey sampleEmitterKeys(const std::vector<EmitterAreaKey>& keys, double frame);

// One scene effect: a filter of the composed scene image or a particle or light emitter. One flat
// record holds the parameters of every type; `type` says which group is in use.
struct SceneFx
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    SceneFx();
    SceneFx(const SceneFx& other);
    SceneFx(SceneFx&& other) noexcept;
    SceneFx& operator=(const SceneFx& other);
    SceneFx& operator=(SceneFx&& other) noexcept;
    ~SceneFx();

    int type = SceneFxInvert;
    bool enabled = true;
    int tweenType = 0;
    int clipId = -1;
    bool inRange = true; // transient: live at the frame its stack was resolved for

    // Grain
    double grainStrength = 0.3;

    // Noise
    double noiseStrength = 0.4;
    double noiseSize = 10.0;
    double noiseColor = 0.7;
    double noiseEvolution = 0.0;
    double noiseEvolutionSpeed = 0.0;

    // Pixelate
    double pixelSize = 6.0;
    bool pixelateHardAlpha = false;

    // Chromatic aberration
    double chromaAmount = 5.0;

    // Old TV
    double crtScanlines = 0.2;
    double crtLineSpacing = 3.0;
    double crtCurvature = 0.06;
    double crtRgbFringe = 1.0;
    double crtPhase = 0.0;
    QColor crtLineColor{0, 0, 0};
    double crtStrength = 1.0;

    // VHS
    double vhsTracking = 14.0;
    double vhsBand = 120.0;
    double vhsStagger = 14.0;
    double vhsChroma = 4.0;
    double vhsNoise = 0.22;
    double vhsDropouts = 0.55;
    double vhsFade = 0.45;
    double vhsSpeed = 1.0;
    double vhsStrength = 1.0;

    // Color adjust: offsets from neutral, so the defaults change nothing.
    double colorExposure = 0.0;
    double colorBrightness = 0.0;
    double colorContrast = 0.0;
    double colorGamma = 0.0;
    double colorShadows = 0.0;
    double colorHighlights = 0.0;
    double colorTemperature = 0.0;
    double colorTint = 0.0;
    double colorHue = 0.0;
    double colorSaturation = 0.0;
    double colorVibrance = 0.0;
    double colorFade = 0.0;
    double colorSplit = 0.0;
    double colorStrength = 1.0;

    // Emitters (Particles and Light Effects)
    int particleEmitterId = 0;
    int particleStartFrame = 0;
    int particleEndFrame = -1; // below the start frame: runs for ever

    // Particles
    double particleEmitRate = 12.0;
    int particleBurstCount = 0;
    int particleMaxCount = 300;
    double particlePosX = 0.0;
    double particlePosY = -1.0;
    double particleAreaWidth = 0.0;
    double particleAreaHeight = 0.0;
    double particleSpeedMin = 1.0;
    double particleSpeedMax = 4.0;
    double particleDirectionDeg = 90.0;
    double particleSpreadDeg = 45.0;
    double particleLifeMin = 18.0;
    double particleLifeMax = 42.0;
    double particleGravityX = 0.0;
    double particleGravityY = 0.12;
    double particleWindX = 0.0;
    double particleWindY = 0.0;
    double particleTurbulence = 0.0;
    double particleTurbulenceScale = 0.25;
    QColor particleColor{150, 210, 255, 220}; // mirrors the first stop of the gradient
    GradientData particleColorGradient{QColor(150, 210, 255, 220)};
    ColorLink particleColorLink;
    QColor particleColorEnd{150, 210, 255, 0};
    GradientData particleColorEndGradient{QColor(150, 210, 255, 0)};
    ColorLink particleColorEndLink;
    int particleShape = 0;
    int particleRenderPlacement = 2; // 0 below all layers, 1 between layers, 2 above all
    int particleRenderLayer = 0;
    double particleStreakLength = 1.8;
    double particleSizeStart = 6.0;
    double particleSizeEnd = 0.0;
    double particleSizeVariance = 0.25;
    double particleColorVariance = 0.0;
    double particleOpacityStart = 1.0;
    double particleOpacityEnd = 0.0;
    bool particleIsPerpetual = false;
    int particlePerpetualDurationFrames = 0;
    int particlePreWarmFrames = 0;
    QString particleSpriteRef;
    int particleFrameMode = 0;
    double particleFlipbookFps = 12.0;
    int particleFrame = 0;
    int particleTintMode = 0;
    int particleBlendMode = 0;
    double particleRotationDeg = 0.0;
    double particleRotationVariance = 0.0;
    double particleSpinMin = 0.0;
    double particleSpinMax = 0.0;
    bool particleAlignToVelocity = false;
    double particleStretchByVelocity = 0.0;
    double particleDrag = 0.0;
    double particleSwayAmount = 0.0;
    double particleSwayFrequency = 0.04;
    double particleDepthVariance = 0.0;
    bool particleGroundEnabled = false;
    double particleGroundY = 0.9;
    int particleSplashCount = 0;
    double particleSplashSize = 2.0;
    ParticleCurve particleSizeCurve;
    ParticleCurve particleOpacityCurve;
    ParticleCurve particleColorCurve;
    double particleStretchStart = 1.0;
    double particleStretchEnd = 1.0;
    ParticleCurve particleStretchCurve;
    bool particleMergeEnabled = false;
    double particleMergeThreshold = 0.45;
    double particleMergeSoftness = 0.06;
    double particleOutlineWidth = 0.0;
    GradientData particleOutlineGradient{QColor(20, 20, 24)};
    ColorLink particleOutlineLink;
    double particleShadeAmount = 0.0;
    double particleShadeOffsetX = 3.0;
    double particleShadeOffsetY = 5.0;

    // Light effects
    int lightMode = 0; // 0 lightning, 1 electric arc, 2 pulse, 3 glow orb
    double lightStartX = 0.0;
    double lightStartY = -0.9;
    double lightEndX = 0.05;
    double lightEndY = 0.5;
    int lightDetail = 6;
    double lightJaggedness = 0.3;
    int lightBranches = 3;
    double lightBranchLength = 0.35;
    int lightRegenFrames = 2;
    int lightStrikeFrames = 6;
    int lightStrikeInterval = 0;
    double lightFlicker = 0.5;
    bool lightArcCircle = false;
    double lightArcRadius = 0.25;
    double lightPulseRadius = 0.35;
    double lightRingWidth = 14.0;
    int lightPulsePeriod = 30;
    double lightOrbRadius = 40.0;
    double lightOrbPulse = 0.3;
    double lightCoreWidth = 3.0;
    double lightGlowWidth = 22.0;
    double lightIntensity = 1.0;
    GradientData lightCoreGradient{QColor(255, 255, 255)};
    ColorLink lightCoreLink;
    GradientData lightGlowGradient{QColor(120, 170, 255)};
    ColorLink lightGlowLink;
    bool lightSparksEnabled = false;
    int lightSparkCount = 14;
    double lightSparkSpeed = 5.0;
    double lightSparkLife = 14.0;
    double lightSparkSize = 3.0;
    bool lightFlashEnabled = false;
    double lightFlashStrength = 0.35;
    int lightFlashFrames = 4;

    // Emitter key lists, each sorted by frame.
    std::vector<EmitterMotionKey> emitterMotion;
    std::vector<EmitterSizeKey> emitterSize;
    std::vector<EmitterAreaKey> emitterArea;

    // The tween type a file gives an entry that stores none: Linear for every filter but Invert,
    // Hold for Invert and the emitters.
    static int usualTweenType(int type);

    // Equal type, enabled flag and tween type, then the fields of that type; clipId and inRange
    // never take part.
    bool operator==(const SceneFx& other) const;
    bool operator!=(const SceneFx& other) const { return !(*this == other); }
};

VK_DECLARE_METATYPE(SceneFx)

#endif // VK_MODEL_SCENE_FX_H
