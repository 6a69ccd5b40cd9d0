#ifndef VK_MODEL_FIGURE_FX_H
#define VK_MODEL_FIGURE_FX_H

#include "model/color_link.h"
#include "model/fx_types.h"
#include "model/gradient.h"
#include "model/metatype_out_of_line.h"

#include <QColor>
#include <QMetaType>
#include <QPointF>

// One effect of the effect stack of a figure or a layer. One flat record holds the parameters of
// every effect type side by side; `type` says which group is in use and the others keep their
// defaults. A colour slot is a colour, its paint (by default the solid paint of that colour) and,
// for most slots, a palette link.
struct FigureFx
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    FigureFx();
    FigureFx(const FigureFx& other);
    FigureFx(FigureFx&& other) noexcept;
    FigureFx& operator=(const FigureFx& other);
    FigureFx& operator=(FigureFx&& other) noexcept;
    ~FigureFx();

    int type = FigureFxBlur;
    bool enabled = true;
    int clipId = -1; // the effect clip that drives this entry; -1 for none
    // Transient: whether the frame its stack was resolved for lies in the entry's clip range. An
    // entry is drawn only while enabled and in range. Never stored, never compared.
    bool inRange = true;

    // Blur (also zoom and spin blur)
    double blurRadius = 10.0;
    bool blurDirectional = false;
    bool blurZoom = false;
    bool blurSpin = false;
    double blurAngle = 0.0;
    double blurCenterX = 50.0;
    double blurCenterY = 50.0;

    // Glow
    double glowBlurRadius = 70.0;
    double glowStrength = 1.0;
    QColor glowColor{255, 0, 0};
    GradientData glowGradient{QColor(255, 0, 0)};
    ColorLink glowColorLink;

    // Outline
    double outlineWidth = 12.0;
    QColor outlineColor{0, 0, 0};
    GradientData outlineGradient{QColor(0, 0, 0)};
    ColorLink outlineColorLink;
    int outlinePosition = 0; // 0 outside, 1 inside, 2 centre

    // Drop shadow
    double dropXOffset = 10.0;
    double dropYOffset = 10.0;
    QColor dropColor{128, 128, 128};
    GradientData dropGradient{QColor(128, 128, 128)};
    ColorLink dropColorLink;
    double dropBlurRadius = 0.0;
    double dropSpread = 0.0;
    bool dropInner = false;

    // Colorize
    QColor colorizeColor{0, 0, 255};
    GradientData colorizeGradient{QColor(0, 0, 255)};
    ColorLink colorizeColorLink;
    double colorizeStrength = 0.5;

    // Directional (motion) blur
    double motionBlurLength = 30.0;
    double motionBlurAngle = 180.0;

    // Light highlight
    double lightPosX = -0.6;
    double lightPosY = -0.5;
    double lightHeight = 0.85;
    QColor lightColor{255, 255, 255};
    GradientData lightGradient{QColor(255, 255, 255)};
    ColorLink lightColorLink;
    double lightIntensity = 3.0;
    double ambientStrength = 0.08;
    double specularStrength = 0.55;
    double lightBevelRadius = 3.0;
    double lightCoverage = 0.1;
    double lightColorInfluence = 0.0;

    // Chroma key
    QColor chromaKeyColor{0, 180, 0};
    double chromaKeyTolerance = 0.25;
    double chromaKeySoftness = 0.08;

    // Turbulent displacement
    double turbAmount = 50.0;
    double turbSize = 80.0;
    double turbOffsetX = 0.0;
    double turbOffsetY = 0.0;
    double turbSpeedX = 0.0;
    double turbSpeedY = 0.0;
    double turbComplexity = 3.0;
    double turbEvolution = 0.0;
    double turbEvolutionSpeed = 0.0;
    int turbType = 0;
    bool turbPinEdges = true;
    int turbSeed = 0;

    // Wave
    double waveHeight = 30.0;
    double waveWidth = 90.0;
    double wavePhase = 0.0;
    double waveSpeed = 0.0;
    double waveAngle = 0.0;

    // Pixelate
    double pixelateSize = 6.0;
    bool pixelateHardAlpha = false;

    // Bloom
    double bloomRadius = 32.0;
    double bloomStrength = 1.0;
    double bloomThreshold = 0.0;
    QColor bloomColor{255, 255, 255};
    GradientData bloomGradient{QColor(255, 255, 255)};
    ColorLink bloomColorLink;
    bool bloomLimitOverflow = false;

    // Energy (aura along a segment)
    int auraMode = 0;
    int auraSegmentId = -1; // target segment; -1 for none
    QColor auraColor{140, 220, 255};
    GradientData auraGradient{QColor(140, 220, 255)};
    QColor auraLightningColor{255, 244, 210};
    GradientData auraLightningGradient{QColor(255, 244, 210)};
    int auraChargeSprite = 0; // sprite reference; 0 for none
    double auraColorVariance = 0.0;
    double auraIntensity = 1.0;
    double auraEnergy = 1.0;
    double auraSpread = 1.0;
    double auraLength = 90.0;
    int auraBranches = 2;
    double auraOrigin = 1.0;
    double auraAngle = 0.0;
    QPointF auraTarget{0.0, 0.0}; // meaningful only while auraTargetSet
    bool auraTargetSet = false;

    // Equal type and enabled flag, then the fields of that type (numbers exactly, paints with
    // their own tolerance); clipId and inRange take no part.
    bool operator==(const FigureFx& other) const;
    bool operator!=(const FigureFx& other) const { return !(*this == other); }
};

VK_DECLARE_METATYPE(FigureFx)

#endif // VK_MODEL_FIGURE_FX_H
