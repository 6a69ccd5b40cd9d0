// The built-in emitter presets: sixteen Particles presets in four categories and seven Light
// Effects presets in three. Each starts from the default emitter; the lists set only what differs.
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"

#include <QObject>

namespace {

// Numbers handed to presetCurve, so their values matter and not just their names. A preset that
// sets no curve keeps the default emitter's.
enum BuiltinCurve {
    kLinearCurve = 0,
    kEaseOut = 1,
    kEaseIn = 2,
    kFadeInOut = 3,
    kHoldThenChange = 4,
    kPulse = 5
};

// Common start of the Particles presets. Each colour is stored twice, as a plain colour and as a
// one-colour paint, because the slot's stored paint is what gets resolved while the plain colour
// mirrors its first stop; setting only one would let them disagree. The sprite goes through
// setPresetSprite so that the shape number follows it.
SceneFx particleBase(const QString& sprite, const QColor& start, const QColor& end)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.tweenType = 0;
    setPresetSprite(fx, sprite);
    fx.particleColor = start;
    fx.particleColorEnd = end;
    fx.particleColorGradient = GradientData::solid(start);
    fx.particleColorEndGradient = GradientData::solid(end);
    return fx;
}

// Builds the Particles list in display order. Position decides the id: Snow is builtin:1 and
// Bubbles builtin:16, so inserting or moving a preset renumbers all that follow, while appending
// at the end leaves existing ids alone.
std::vector<ParticlePreset> buildParticlePresets()
{
    // Category names are translated here, when the list is built, and the resulting text is stored
    // in each preset.
    const QString weather = QObject::tr("Weather");
    const QString fire = QObject::tr("Fire & Smoke");
    const QString magic = QObject::tr("Sparkle & Magic");
    const QString fun = QObject::tr("Fun");
    std::vector<ParticlePreset> list;
    // The size is read before the push, so numbering starts at 1. Because tr gets a variable here,
    // the translation tools cannot find the text; that is why each name passed in is wrapped in
    // QT_TRANSLATE_NOOP.
    const auto add = [&list](const char* name, const QString& category, const SceneFx& fx) {
        list.push_back(makeBuiltinPreset(int(list.size()) + 1, QObject::tr(name), category, fx));
    };

    // Weather
    {
        // Colour alpha and opacity multiply in the drawn instance: 235 of 255 times the start
        // opacity of 0.95 gives about 0.88 at most. Both have to be considered when making the
        // snow fainter.
        SceneFx f = particleBase(QStringLiteral("builtin:snowdot"), QColor(240, 246, 255, 235),
                                 QColor(225, 235, 255, 235));
        f.particleEmitRate = 1.3, f.particleMaxCount = 700, f.particlePosY = -0.3;
        f.particleAreaWidth = 1.4, f.particleAreaHeight = 1.4;
        f.particleSpeedMin = 1.0, f.particleSpeedMax = 2.0, f.particleSpreadDeg = 12.0;
        f.particleLifeMin = 320.0, f.particleLifeMax = 480.0, f.particleGravityY = 0.0;
        f.particleWindX = 0.25, f.particleSizeStart = 6.0, f.particleSizeEnd = 6.0;
        f.particleSizeVariance = 0.45, f.particleOpacityStart = 0.95, f.particleOpacityEnd = 0.0;
        f.particlePreWarmFrames = 420, f.particleSwayAmount = 14.0;
        f.particleSwayFrequency = 0.012, f.particleDepthVariance = 0.85;
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Snow"), weather, f);
    }
    {
        // Differs from Snow mainly in larger, faster and more numerous flakes that turn: the start
        // angle varies, and the spin range of -2.5 to 2.5 is symmetric, so flakes spin either way.
        SceneFx f = particleBase(QStringLiteral("builtin:snowflake"), QColor(245, 249, 255, 245),
                                 QColor(230, 238, 255, 245));
        f.particleEmitRate = 2.2, f.particleMaxCount = 1400, f.particlePosY = -0.3;
        f.particleAreaWidth = 1.4, f.particleAreaHeight = 1.4;
        f.particleSpeedMin = 1.8, f.particleSpeedMax = 3.4, f.particleSpreadDeg = 14.0;
        f.particleLifeMin = 260.0, f.particleLifeMax = 380.0, f.particleGravityY = 0.0;
        f.particleWindX = 0.9, f.particleSizeStart = 11.0, f.particleSizeEnd = 11.0;
        f.particleSizeVariance = 0.5, f.particleOpacityStart = 1.0, f.particleOpacityEnd = 0.0;
        f.particlePreWarmFrames = 380, f.particleRotationVariance = 180.0;
        f.particleSpinMin = -2.5, f.particleSpinMax = 2.5, f.particleSwayAmount = 20.0;
        f.particleSwayFrequency = 0.015, f.particleDepthVariance = 0.9;
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Heavy Snow"), weather, f);
    }
    // One row per rain preset, so that the three share the body of the loop below. Rows are filled
    // by position and most fields are doubles, so two swapped values still compile; a new field
    // needs a value at the same place in every row.
    struct Rain
    {
        const char* name;
        QColor color;
        double rate;
        int max;
        double posX, width, speedMin, speedMax, direction, spread, lifeMin, lifeMax, wind;
        double streak, size, variance, opacity;
        int preWarm;
        double depth;
        bool ground;
        int splashes;
        double splashSize;
    };
    // Slower rain is given a longer life: lowest speed times shortest life is 1144 for Rain (26 *
    // 44), 1125 for Drizzle (15 * 75) and 1224 for Storm Rain (34 * 36). Changing a speed alone
    // alters how far a drop gets before it dies.
    for (const Rain& r : {Rain{QT_TRANSLATE_NOOP("QObject", "Rain"),
                               QColor(190, 210, 235, 210),
                               14.0,
                               900,
                               0.0,
                               1.4,
                               26.0,
                               34.0,
                               100.0,
                               3.0,
                               44.0,
                               52.0,
                               0.0,
                               14.0,
                               3.5,
                               0.3,
                               0.55,
                               60,
                               0.7,
                               true,
                               3,
                               3.0},
                          Rain{QT_TRANSLATE_NOOP("QObject", "Drizzle"),
                               QColor(200, 215, 235, 190),
                               4.0,
                               400,
                               0.0,
                               1.4,
                               15.0,
                               19.0,
                               94.0,
                               2.0,
                               75.0,
                               85.0,
                               0.0,
                               9.0,
                               2.4,
                               0.25,
                               0.4,
                               90,
                               0.6,
                               false,
                               0,
                               2.0},
                          Rain{QT_TRANSLATE_NOOP("QObject", "Storm Rain"),
                               QColor(185, 200, 225, 220),
                               32.0,
                               2000,
                               -0.15,
                               1.7,
                               34.0,
                               44.0,
                               106.0,
                               4.0,
                               36.0,
                               42.0,
                               5.0,
                               16.0,
                               4.0,
                               0.35,
                               0.6,
                               60,
                               0.8,
                               true,
                               4,
                               4.0}}) {
        // Start and end share one colour, and size and opacity are equal at both ends too, so a
        // drop looks the same throughout its life.
        SceneFx f = particleBase(QStringLiteral("builtin:rainstreak"), r.color, r.color);
        f.particleEmitRate = r.rate, f.particleMaxCount = r.max, f.particlePosX = r.posX;
        // A thin strip at y -1.15, with directions near 90 degrees. The rising presets further
        // down pair a positive y with -90 degrees, so the signs of position and direction belong
        // together.
        f.particlePosY = -1.15, f.particleAreaWidth = r.width, f.particleAreaHeight = 0.05;
        f.particleSpeedMin = r.speedMin, f.particleSpeedMax = r.speedMax;
        f.particleDirectionDeg = r.direction, f.particleSpreadDeg = r.spread;
        f.particleLifeMin = r.lifeMin, f.particleLifeMax = r.lifeMax, f.particleGravityY = 0.0;
        f.particleWindX = r.wind, f.particleStreakLength = r.streak;
        f.particleSizeStart = r.size, f.particleSizeEnd = r.size;
        f.particleSizeVariance = r.variance;
        f.particleOpacityStart = r.opacity, f.particleOpacityEnd = r.opacity;
        f.particlePreWarmFrames = r.preWarm, f.particleDepthVariance = r.depth;
        // Drizzle has the ground off and no splashes, but its record still stores a ground height
        // of 0.9 and a splash size of 2, ready for when the ground is switched on.
        f.particleGroundEnabled = r.ground, f.particleGroundY = r.ground ? 0.85 : 0.9;
        f.particleSplashCount = r.splashes, f.particleSplashSize = r.splashSize;
        // The name was already marked for translation in its row, so it is passed on without the
        // macro.
        add(r.name, weather, f);
    }

    // Fire & Smoke
    {
        // No end opacity is set. The end colour has alpha 0, and colour alpha multiplies with
        // opacity, so a flame still ends invisible whatever the default end opacity is. Blend mode
        // 1 adds the glows up, which makes the dense part of the flame brightest.
        SceneFx f = particleBase(QStringLiteral("builtin:glow"), QColor(255, 160, 50, 235),
                                 QColor(190, 40, 0, 0));
        f.particleEmitRate = 22.0, f.particleMaxCount = 400, f.particlePosY = 0.8;
        f.particleAreaWidth = 0.1, f.particleSpeedMin = 1.0, f.particleSpeedMax = 3.0;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 35.0;
        f.particleLifeMin = 18.0, f.particleLifeMax = 36.0, f.particleGravityY = -0.06;
        f.particleTurbulence = 6.0, f.particleTurbulenceScale = 0.3;
        f.particleSizeStart = 34.0, f.particleSizeEnd = 6.0, f.particleSizeVariance = 0.35;
        f.particleColorVariance = 0.05, f.particleOpacityStart = 0.9, f.particleBlendMode = 1;
        f.particleSizeCurve = presetCurve(kEaseIn);
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Fire"), fire, f);
    }
    {
        // Uses the same sprite and additive blending as Fire, but with fewer, smaller and
        // longer-lived particles: size 7 shrinking to 2 instead of 34 to 6, and a life of 50 to 90
        // instead of 18 to 36. As there, the end colour's alpha of 0 does the final fade.
        SceneFx f = particleBase(QStringLiteral("builtin:glow"), QColor(255, 190, 80, 255),
                                 QColor(255, 70, 10, 0));
        f.particleEmitRate = 3.0, f.particleMaxCount = 200, f.particlePosY = 0.85;
        f.particleAreaWidth = 0.3, f.particleSpeedMin = 1.0, f.particleSpeedMax = 2.5;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 40.0;
        f.particleLifeMin = 50.0, f.particleLifeMax = 90.0, f.particleGravityY = -0.02;
        f.particleTurbulence = 3.0, f.particleTurbulenceScale = 0.15;
        f.particleSizeStart = 7.0, f.particleSizeEnd = 2.0, f.particleSizeVariance = 0.5;
        f.particleBlendMode = 1, f.particleSwayAmount = 10.0, f.particleSwayFrequency = 0.03;
        f.particleOpacityCurve = presetCurve(kHoldThenChange);
        add(QT_TRANSLATE_NOOP("QObject", "Embers"), fire, f);
    }
    {
        // Grows to about three and a half times its size (34 to 120) while the colour's alpha
        // falls from 170 to 0. Together with the start opacity of 0.5, a puff has an alpha of at
        // most 0.33, so it takes several overlapping ones to look dense. Unlike Fire it does not
        // ask for additive blending, which would make grey smoke glow.
        SceneFx f = particleBase(QStringLiteral("builtin:smokepuff"), QColor(120, 120, 125, 170),
                                 QColor(185, 185, 190, 0));
        f.particleEmitRate = 4.0, f.particleMaxCount = 200, f.particlePosY = 0.6;
        f.particleAreaWidth = 0.06, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 30.0;
        f.particleLifeMin = 80.0, f.particleLifeMax = 130.0, f.particleGravityY = -0.01;
        f.particleWindX = 0.3, f.particleTurbulence = 4.0, f.particleTurbulenceScale = 0.12;
        f.particleSizeStart = 34.0, f.particleSizeEnd = 120.0, f.particleSizeVariance = 0.35;
        f.particleOpacityStart = 0.5, f.particleRotationVariance = 180.0;
        f.particleSpinMin = -0.8, f.particleSpinMax = 0.8, f.particleDrag = 0.02;
        f.particleSizeCurve = presetCurve(kEaseOut);
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Smoke"), fire, f);
    }
    {
        // Both colours are opaque, unlike Smoke's, so the colours themselves fade nothing. Merging
        // joins overlapping puffs into one shape, and the outline and shading give that shape its
        // drawn look. The merge threshold and outline colour are not set here and stay at the
        // emitter's defaults.
        SceneFx f = particleBase(QStringLiteral("builtin:cartoonpuff"), QColor(245, 245, 248, 255),
                                 QColor(215, 215, 225, 255));
        f.particleEmitRate = 3.0, f.particleMaxCount = 120, f.particlePosY = 0.6;
        f.particleAreaWidth = 0.05, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 50.0;
        f.particleLifeMin = 60.0, f.particleLifeMax = 90.0, f.particleGravityY = -0.01;
        f.particleTurbulence = 2.0, f.particleTurbulenceScale = 0.1;
        f.particleSizeStart = 26.0, f.particleSizeEnd = 80.0, f.particleSizeVariance = 0.3;
        f.particleRotationVariance = 180.0, f.particleDrag = 0.03;
        f.particleSizeCurve = presetCurve(kEaseOut);
        f.particleOpacityCurve = presetCurve(kHoldThenChange);
        f.particleMergeEnabled = true, f.particleMergeSoftness = 0.04;
        f.particleOutlineWidth = 3.0, f.particleShadeAmount = 0.35;
        f.particleShadeOffsetX = 4.0, f.particleShadeOffsetY = 6.0;
        add(QT_TRANSLATE_NOOP("QObject", "Cartoon Smoke"), fire, f);
    }
    {
        // An emit rate of 0 leaves the burst of 90 as the only source, so everything starts at
        // once; the maximum of 200 has to stay above the burst to let all of it through. With a
        // spread of 360 degrees the direction of 0 favours no side.
        SceneFx f = particleBase(QStringLiteral("builtin:glow"), QColor(255, 200, 70, 255),
                                 QColor(255, 90, 10, 0));
        f.particleEmitRate = 0.0, f.particleBurstCount = 90, f.particleMaxCount = 200;
        f.particleSpeedMin = 4.0, f.particleSpeedMax = 16.0;
        f.particleDirectionDeg = 0.0, f.particleSpreadDeg = 360.0;
        f.particleLifeMin = 14.0, f.particleLifeMax = 32.0, f.particleGravityY = 0.05;
        f.particleTurbulence = 3.0;
        f.particleSizeStart = 36.0, f.particleSizeEnd = 0.0, f.particleSizeVariance = 0.45;
        f.particleColorVariance = 0.08, f.particleBlendMode = 1, f.particleDrag = 0.08;
        f.particleSizeCurve = presetCurve(kEaseIn);
        add(QT_TRANSLATE_NOOP("QObject", "Explosion"), fire, f);
    }

    // Sparkle & Magic
    {
        // kLine is one of the references setPresetSprite knows, so this preset gets shape 3. The
        // streak length and the stretch by velocity draw the line out, and the positive gravity of
        // 0.28 bends the upward spray back down.
        SceneFx f =
            particleBase(ParticleSprites::kLine, QColor(255, 235, 120, 255), QColor(255, 90, 0, 0));
        f.particleEmitRate = 15.0, f.particleMaxCount = 300, f.particlePosY = 0.5;
        f.particleSpeedMin = 4.0, f.particleSpeedMax = 10.0;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 140.0;
        f.particleLifeMin = 10.0, f.particleLifeMax = 24.0, f.particleGravityY = 0.28;
        f.particleStreakLength = 2.5, f.particleSizeStart = 3.0, f.particleSizeEnd = 1.0;
        f.particleSizeVariance = 0.4, f.particleBlendMode = 1;
        f.particleStretchByVelocity = 0.8, f.particleDrag = 0.02;
        add(QT_TRANSLATE_NOOP("QObject", "Sparks"), magic, f);
    }
    {
        // Stars vanish in two ways at once: their size runs to 0 and the end colour's alpha is 0.
        // The start angle varies, and the spin range of -6 to 6 lets them turn in both directions.
        SceneFx f = particleBase(QStringLiteral("builtin:star"), QColor(210, 160, 255, 255),
                                 QColor(110, 210, 255, 0));
        f.particleEmitRate = 10.0, f.particleMaxCount = 300;
        f.particleAreaWidth = 0.2, f.particleAreaHeight = 0.2;
        f.particleSpeedMin = 0.8, f.particleSpeedMax = 3.0;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 180.0;
        f.particleLifeMin = 24.0, f.particleLifeMax = 56.0, f.particleGravityY = -0.02;
        f.particleTurbulence = 6.0;
        f.particleSizeStart = 14.0, f.particleSizeEnd = 0.0, f.particleSizeVariance = 0.5;
        f.particleColorVariance = 0.2, f.particleBlendMode = 1;
        f.particleRotationVariance = 180.0, f.particleSpinMin = -6.0, f.particleSpinMax = 6.0;
        f.particleDrag = 0.03;
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Magic"), magic, f);
    }
    {
        // Opacity goes from 0 to 1 here, the reverse of the fading presets, and is paired with the
        // pulse curve. Replacing that curve by a fading one means reconsidering both values.
        SceneFx f = particleBase(QStringLiteral("builtin:glow"), QColor(220, 255, 120, 255),
                                 QColor(170, 255, 90, 255));
        f.particleEmitRate = 0.4, f.particleMaxCount = 60, f.particlePosY = 0.2;
        f.particleAreaWidth = 1.0, f.particleAreaHeight = 0.6;
        f.particleSpeedMin = 0.1, f.particleSpeedMax = 0.5;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 360.0;
        f.particleLifeMin = 100.0, f.particleLifeMax = 160.0, f.particleGravityY = 0.0;
        f.particleTurbulence = 2.0, f.particleTurbulenceScale = 0.05;
        f.particleSizeStart = 14.0, f.particleSizeEnd = 14.0, f.particleSizeVariance = 0.35;
        f.particleOpacityStart = 0.0, f.particleOpacityEnd = 1.0;
        // The pre-warm equals the longest life, as it does in Heavy Snow (380) and Dust Motes
        // (300). When a life is lengthened, the pre-warm should grow with it so that the scene is
        // already populated on the first frame.
        f.particlePreWarmFrames = 160, f.particleBlendMode = 1;
        f.particleSwayAmount = 18.0, f.particleSwayFrequency = 0.01;
        f.particleDepthVariance = 0.5;
        f.particleOpacityCurve = presetCurve(kPulse);
        add(QT_TRANSLATE_NOOP("QObject", "Fireflies"), magic, f);
    }
    {
        // Start and end colour are the same, so any change over life comes from the opacity and
        // its curve. An alpha of 150 times the start opacity of 0.8 gives about 0.47 at most.
        SceneFx f = particleBase(QStringLiteral("builtin:softcircle"), QColor(255, 240, 210, 150),
                                 QColor(255, 240, 210, 150));
        f.particleEmitRate = 0.6, f.particleMaxCount = 200;
        f.particleAreaWidth = 1.3, f.particleAreaHeight = 1.3;
        f.particleSpeedMin = 0.05, f.particleSpeedMax = 0.3;
        f.particleDirectionDeg = 0.0, f.particleSpreadDeg = 360.0;
        f.particleLifeMin = 180.0, f.particleLifeMax = 300.0, f.particleGravityY = 0.0;
        f.particleWindX = 0.08, f.particleTurbulence = 1.0, f.particleTurbulenceScale = 0.04;
        f.particleSizeStart = 4.0, f.particleSizeEnd = 4.0, f.particleSizeVariance = 0.6;
        f.particleOpacityStart = 0.8, f.particlePreWarmFrames = 300;
        f.particleSwayAmount = 6.0, f.particleSwayFrequency = 0.008;
        f.particleDepthVariance = 0.8;
        f.particleOpacityCurve = presetCurve(kFadeInOut);
        add(QT_TRANSLATE_NOOP("QObject", "Dust Motes"), magic, f);
    }

    // Fun
    {
        // Pieces do not fade: both colours have alpha 255 and both opacities are 1. The tumbling
        // look comes from the stretch, which pulses towards 0.15 and makes a square seem to turn
        // edge-on, on top of the spin.
        SceneFx f = particleBase(ParticleSprites::kSquare, QColor(255, 80, 180, 255),
                                 QColor(80, 200, 255, 255));
        f.particleEmitRate = 8.0, f.particleMaxCount = 500, f.particlePosY = -1.1;
        f.particleAreaWidth = 1.1, f.particleSpeedMin = 1.5, f.particleSpeedMax = 4.0;
        f.particleDirectionDeg = 90.0, f.particleSpreadDeg = 40.0;
        f.particleLifeMin = 120.0, f.particleLifeMax = 180.0, f.particleGravityY = 0.05;
        f.particleSizeStart = 9.0, f.particleSizeEnd = 9.0, f.particleSizeVariance = 0.4;
        f.particleColorVariance = 0.5, f.particleOpacityStart = 1.0, f.particleOpacityEnd = 1.0;
        f.particleRotationVariance = 180.0, f.particleSpinMin = -10.0, f.particleSpinMax = 10.0;
        f.particleDrag = 0.04, f.particleSwayAmount = 12.0, f.particleSwayFrequency = 0.025;
        f.particleStretchEnd = 0.15;
        f.particleStretchCurve = presetCurve(kPulse);
        add(QT_TRANSLATE_NOOP("QObject", "Confetti"), fun, f);
    }
    {
        // Bubbles are faint from the start: alpha 90 times opacity 0.8 gives about 0.28. They
        // swell from 8 to 18 while the end colour takes the alpha to 0. The circle is no special
        // case in setPresetSprite and gets shape 0.
        SceneFx f = particleBase(ParticleSprites::kCircle, QColor(120, 205, 255, 90),
                                 QColor(190, 235, 255, 0));
        f.particleEmitRate = 3.0, f.particleMaxCount = 120, f.particlePosY = 0.95;
        f.particleAreaWidth = 0.5, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 20.0;
        f.particleLifeMin = 70.0, f.particleLifeMax = 120.0, f.particleGravityY = -0.03;
        f.particleSizeStart = 8.0, f.particleSizeEnd = 18.0, f.particleSizeVariance = 0.5;
        f.particleOpacityStart = 0.8, f.particleDrag = 0.02;
        f.particleSwayAmount = 8.0, f.particleSwayFrequency = 0.02;
        f.particleOpacityCurve = presetCurve(kHoldThenChange);
        add(QT_TRANSLATE_NOOP("QObject", "Bubbles"), fun, f);
    }
    return list;
}

// Common start of the Light Effects presets. The mode selects the branch in
// LightFx::appendBatches: 0 strikes, 1 arc or ring, 2 pulse ring, 3 orb. Only the two paints are
// set, since the colours are drawn by resolving them.
SceneFx lightBase(int mode, const QColor& core, const QColor& glow)
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.tweenType = 0;
    fx.lightMode = mode;
    fx.lightCoreGradient = GradientData::solid(core);
    fx.lightGlowGradient = GradientData::solid(glow);
    return fx;
}

// Numbering starts at 1 again, so builtin:1 is Snow among the Particles presets and Lightning
// Strike here. An id identifies a preset only together with the effect type.
std::vector<ParticlePreset> buildLightPresets()
{
    const QString lightning = QObject::tr("Lightning");
    const QString electric = QObject::tr("Electric");
    const QString pulses = QObject::tr("Pulses & Glows");
    std::vector<ParticlePreset> list;
    const auto add = [&list](const char* name, const QString& category, const SceneFx& fx) {
        list.push_back(makeBuiltinPreset(int(list.size()) + 1, QObject::tr(name), category, fx));
    };

    {
        // A cycle lasts 48 frames, 8 of strike and 40 of pause. A new shape every 2 frames gives
        // four shapes per strike, and the flash takes the first 4 frames at opacities 0.4, 0.3,
        // 0.2 and 0.1.
        SceneFx f = lightBase(0, QColor(255, 255, 255), QColor(150, 180, 255));
        f.lightStartX = -0.1, f.lightStartY = -1.05, f.lightEndX = 0.08, f.lightEndY = 0.75;
        f.lightDetail = 7, f.lightJaggedness = 0.32, f.lightBranches = 4;
        f.lightBranchLength = 0.4, f.lightRegenFrames = 2, f.lightStrikeFrames = 8;
        f.lightStrikeInterval = 40, f.lightFlicker = 0.5, f.lightCoreWidth = 3.0;
        f.lightGlowWidth = 26.0, f.lightIntensity = 1.0;
        f.lightSparksEnabled = true, f.lightSparkCount = 18, f.lightSparkSpeed = 6.0;
        f.lightFlashEnabled = true, f.lightFlashStrength = 0.4, f.lightFlashFrames = 4;
        add(QT_TRANSLATE_NOOP("QObject", "Lightning Strike"), lightning, f);
    }
    {
        // Strikes last only 4 frames out of 74, and with a regeneration of 1 each frame shows a
        // new shape. Intensity scales the flash as well, so it starts at 0.8 * 0.6 = 0.48 rather
        // than at 0.6.
        SceneFx f = lightBase(0, QColor(235, 235, 255), QColor(170, 170, 255));
        f.lightStartX = -0.6, f.lightStartY = -1.05, f.lightEndX = -0.35, f.lightEndY = -0.1;
        f.lightDetail = 6, f.lightJaggedness = 0.38, f.lightBranches = 6;
        f.lightBranchLength = 0.45, f.lightRegenFrames = 1, f.lightStrikeFrames = 4;
        f.lightStrikeInterval = 70, f.lightFlicker = 0.8, f.lightCoreWidth = 2.0;
        f.lightGlowWidth = 34.0, f.lightIntensity = 0.8;
        f.lightFlashEnabled = true, f.lightFlashStrength = 0.6, f.lightFlashFrames = 3;
        add(QT_TRANSLATE_NOOP("QObject", "Storm Flicker"), lightning, f);
    }
    {
        // The spark count is spread over time in this mode: 12 means 2 new sparks per frame, each
        // living at most 8 frames. The arc radius is read only when the arc is drawn as a circle.
        SceneFx f = lightBase(1, QColor(240, 250, 255), QColor(120, 200, 255));
        f.lightStartX = -0.4, f.lightStartY = 0.0, f.lightEndX = 0.4, f.lightEndY = 0.0;
        f.lightJaggedness = 0.22, f.lightBranches = 1, f.lightBranchLength = 0.2;
        f.lightRegenFrames = 1, f.lightFlicker = 0.35, f.lightArcRadius = 0.25;
        f.lightCoreWidth = 2.5, f.lightGlowWidth = 18.0;
        f.lightSparksEnabled = true, f.lightSparkCount = 12, f.lightSparkSpeed = 3.0;
        f.lightSparkLife = 8.0, f.lightSparkSize = 2.0;
        add(QT_TRANSLATE_NOOP("QObject", "Electric Arc"), electric, f);
    }
    {
        // With the circle on, the ring is drawn around the start point, and the end point and
        // branch values play no part. They take effect once the circle is switched off and the arc
        // becomes a bolt between the two points.
        SceneFx f = lightBase(1, QColor(250, 240, 255), QColor(190, 130, 255));
        f.lightStartX = 0.0, f.lightStartY = 0.0, f.lightEndX = 0.05, f.lightEndY = 0.5;
        f.lightJaggedness = 0.5, f.lightBranches = 3, f.lightBranchLength = 0.35;
        f.lightRegenFrames = 1, f.lightFlicker = 0.5;
        f.lightArcCircle = true, f.lightArcRadius = 0.22;
        f.lightCoreWidth = 2.0, f.lightGlowWidth = 20.0;
        f.lightSparksEnabled = true, f.lightSparkCount = 24, f.lightSparkSpeed = 4.0;
        f.lightSparkLife = 10.0, f.lightSparkSize = 2.0;
        add(QT_TRANSLATE_NOOP("QObject", "Tesla Crackle"), electric, f);
    }
    {
        // A new ring leaves every 36 frames, and the flash at its centre lasts the first 9 of
        // them. The ring grows towards 45 percent of half the smaller scene side, and its core
        // stays at 2.5 because that is below the ring width of 12.
        SceneFx f = lightBase(2, QColor(235, 250, 255), QColor(90, 200, 255));
        f.lightStartY = 0.0, f.lightFlicker = 0.5, f.lightPulseRadius = 0.45;
        f.lightRingWidth = 12.0, f.lightPulsePeriod = 36, f.lightCoreWidth = 2.5;
        add(QT_TRANSLATE_NOOP("QObject", "Pulse Ring"), pulses, f);
    }
    {
        // The orb swings between radius 37.5 and 62.5 over 40 frames. A flicker of 0.1 takes off
        // at most 3.5 percent, since the orb applies only 0.35 of it.
        SceneFx f = lightBase(3, QColor(255, 245, 220), QColor(255, 190, 90));
        f.lightStartY = 0.0, f.lightFlicker = 0.1, f.lightPulseRadius = 0.35;
        f.lightRingWidth = 14.0, f.lightPulsePeriod = 40, f.lightOrbRadius = 50.0;
        f.lightOrbPulse = 0.5, f.lightCoreWidth = 3.0;
        add(QT_TRANSLATE_NOOP("QObject", "Glow Pulse"), pulses, f);
    }
    {
        // The ring stays small so that the sparks dominate: 48 of them make 6 in each of eight
        // directions. Their life of at most 16 frames is shorter than the period of 30, so one
        // burst is gone before the next begins.
        SceneFx f = lightBase(2, QColor(255, 250, 220), QColor(255, 170, 60));
        f.lightStartY = 0.0, f.lightFlicker = 0.5, f.lightPulseRadius = 0.12;
        f.lightRingWidth = 6.0, f.lightPulsePeriod = 30, f.lightCoreWidth = 2.0;
        f.lightSparksEnabled = true, f.lightSparkCount = 48, f.lightSparkSpeed = 9.0;
        f.lightSparkLife = 16.0;
        add(QT_TRANSLATE_NOOP("QObject", "Spark Burst"), pulses, f);
    }
    return list;
}

} // namespace

// Wraps an emitter record as a read-only style entry marked builtin. The name must arrive already
// translated, and n must be unique within its list, because the id is made from it alone: 3 gives
// builtin:3.
ParticlePreset makeBuiltinPreset(int n, const QString& name, const QString& category,
                                 const SceneFx& fx)
{
    ParticlePreset preset;
    preset.id = QStringLiteral("builtin:%1").arg(n);
    preset.name = name;
    preset.category = category;
    preset.builtin = true;
    preset.fx = fx;
    return preset;
}

// Sets the sprite reference and the shape number together; assigning the reference directly would
// leave the old shape behind. A reference that matches none of the three special sprites gets
// shape 0.
void setPresetSprite(SceneFx& fx, const QString& ref)
{
    fx.particleSpriteRef = ref;
    if (ref == ParticleSprites::kSquare)
        fx.particleShape = 1;
    else if (ref == ParticleSprites::kDiamond)
        fx.particleShape = 2;
    else if (ref == ParticleSprites::kLine)
        fx.particleShape = 3;
    else
        fx.particleShape = 0;
}

// Returns references to lists that last until the program ends, so callers may keep them and
// pointers to their entries. Names are translated during the first call, so a translator has to be
// installed before it; a later change of language does not reach the stored texts.
const std::vector<ParticlePreset>& ParticlePresets::builtins(SceneFxType type)
{
    // Function-local statics: built once, in this order, on the first call for any type; a
    // build that throws is not recorded and runs again on the next call.
    static const std::vector<ParticlePreset> particles = buildParticlePresets();
    static const std::vector<ParticlePreset> lights = buildLightPresets();
    static const std::vector<ParticlePreset> none;
    switch (type) {
    case SceneFxParticles:
        return particles;
    case SceneFxLightEffects:
        return lights;
    // Other effect types have no built-in presets and get a shared empty list, so the caller can
    // loop over the result without a check.
    default:
        return none;
    }
}
