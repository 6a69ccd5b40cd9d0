// The built-in Particles and Light Effects presets.
#include "particles/particle_presets.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"
#include "project/particle_preset_files.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

QStringList presetNames(const std::vector<ParticlePreset>& list)
{
    QStringList names;
    for (const ParticlePreset& p : list)
        names << p.name;
    return names;
}

// Headings a chooser shows when it opens one at every change of category.
QStringList categoryHeadings(const std::vector<ParticlePreset>& list)
{
    QStringList headings;
    for (const ParticlePreset& p : list)
        if (headings.isEmpty() || headings.back() != p.category)
            headings << p.category;
    return headings;
}

const ParticlePreset& builtinNamed(SceneFxType type, const char* name)
{
    for (const ParticlePreset& p : ParticlePresets::builtins(type))
        if (p.name == QLatin1String(name))
            return p;
    static const ParticlePreset none;
    ADD_FAILURE() << "no preset " << name;
    return none;
}

} // namespace

TEST(ParticleBuiltinPresets, ListsHaveTheirNamesIdsAndCategoriesInOrder)
{
    for (int type : {0, 1, 2, 3, 4, 5, 8, 9})
        EXPECT_TRUE(ParticlePresets::builtins(SceneFxType(type)).empty()) << type;
    const auto& particles = ParticlePresets::builtins(SceneFxParticles);
    EXPECT_EQ(&particles, &ParticlePresets::builtins(SceneFxParticles));
    EXPECT_EQ(presetNames(particles),
              QStringList({"Snow", "Heavy Snow", "Rain", "Drizzle", "Storm Rain", "Fire", "Embers",
                           "Smoke", "Cartoon Smoke", "Explosion", "Sparks", "Magic", "Fireflies",
                           "Dust Motes", "Confetti", "Bubbles"}));
    EXPECT_EQ(categoryHeadings(particles),
              QStringList({"Weather", "Fire & Smoke", "Sparkle & Magic", "Fun"}));
    EXPECT_EQ(particles[0].category, QStringLiteral("Weather"));
    EXPECT_EQ(particles[4].category, QStringLiteral("Weather"));
    EXPECT_EQ(particles[9].category, QStringLiteral("Fire & Smoke"));
    EXPECT_EQ(particles[13].category, QStringLiteral("Sparkle & Magic"));
    EXPECT_EQ(particles[14].category, QStringLiteral("Fun"));

    const auto& lights = ParticlePresets::builtins(SceneFxLightEffects);
    EXPECT_EQ(presetNames(lights),
              QStringList({"Lightning Strike", "Storm Flicker", "Electric Arc", "Tesla Crackle",
                           "Pulse Ring", "Glow Pulse", "Spark Burst"}));
    EXPECT_EQ(categoryHeadings(lights), QStringList({"Lightning", "Electric", "Pulses & Glows"}));
    EXPECT_EQ(lights[0].id, particles[0].id);

    for (const auto* list : {&particles, &lights}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const ParticlePreset& p = (*list)[i];
            EXPECT_EQ(p.id, QStringLiteral("builtin:") + QString::number(i + 1));
            EXPECT_TRUE(p.builtin);
            EXPECT_EQ(p.fx.tweenType, 0);
            EXPECT_EQ(p.fx.particleEmitterId, 0);
            EXPECT_EQ(p.fx.particleStartFrame, 0);
            EXPECT_EQ(p.fx.particleEndFrame, -1);
            EXPECT_TRUE(p.fx.emitterMotion.empty() && p.fx.emitterSize.empty() &&
                        p.fx.emitterArea.empty());
        }
    }
    EXPECT_EQ(particles[9].id, QStringLiteral("builtin:10"));
}

TEST(ParticleBuiltinPresets, ParticlePresetsAreConsistentEmitters)
{
    for (const ParticlePreset& p : ParticlePresets::builtins(SceneFxParticles)) {
        const std::string name = p.name.toStdString();
        EXPECT_EQ(p.fx.type, SceneFxParticles) << name;
        // Paints are one-stop paints of exactly the plain colours; links off.
        ASSERT_EQ(p.fx.particleColorGradient.stops.size(), 1u) << name;
        EXPECT_EQ(p.fx.particleColorGradient, GradientData::solid(p.fx.particleColor)) << name;
        EXPECT_EQ(p.fx.particleColorEndGradient, GradientData::solid(p.fx.particleColorEnd))
            << name;
        EXPECT_FALSE(p.fx.particleColorLink.linked || p.fx.particleColorEndLink.linked);
        // The sprite is a built-in the chooser offers, the shape the one that matches it.
        EXPECT_TRUE(ParticleSprites::pickerBuiltinRefs().contains(p.fx.particleSpriteRef)) << name;
        const int shape = p.name == QLatin1String("Sparks")     ? 3
                          : p.name == QLatin1String("Confetti") ? 1
                                                                : 0;
        EXPECT_EQ(p.fx.particleShape, shape) << name;
        // Every curve is one of the curve editor's shapes, point for point.
        for (const ParticleCurve* curve : {&p.fx.particleSizeCurve, &p.fx.particleOpacityCurve,
                                           &p.fx.particleColorCurve, &p.fx.particleStretchCurve}) {
            bool known = false;
            for (int row = 0; row < 6; ++row)
                known = known || curve->points == presetCurve(row).points;
            EXPECT_TRUE(known) << name;
        }
        // Nothing the reader would have to hold in range.
        EXPECT_GE(p.fx.particleLifeMin, 1.0);
        EXPECT_LE(p.fx.particleLifeMax, 2000.0);
    }

    const SceneFx& explosion = builtinNamed(SceneFxParticles, "Explosion").fx;
    EXPECT_EQ(explosion.particleEmitRate, 0.0);
    EXPECT_EQ(explosion.particleBurstCount, 90);
    const SceneFx& fireflies = builtinNamed(SceneFxParticles, "Fireflies").fx;
    EXPECT_EQ(fireflies.particleOpacityStart, 0.0);
    EXPECT_EQ(fireflies.particleOpacityEnd, 1.0);
    // The pulse: start opacity at birth, half-life and death; end opacity at a quarter and three
    // quarters of the life.
    for (const auto& [life, progress] : std::vector<std::pair<double, double>>{
             {0.0, 0.0}, {0.25, 1.0}, {0.5, 0.0}, {0.75, 1.0}, {1.0, 0.0}})
        EXPECT_NEAR(sampleParticleCurve(fireflies.particleOpacityCurve, life), progress, 1e-9)
            << life;
    const SceneFx& snow = builtinNamed(SceneFxParticles, "Snow").fx;
    EXPECT_EQ(snow.particleSpriteRef, QStringLiteral("builtin:snowdot"));
    EXPECT_EQ(snow.particleOpacityCurve, presetCurve(3));
    EXPECT_EQ(snow.particleColor, QColor(240, 246, 255, 235));
    const SceneFx& storm = builtinNamed(SceneFxParticles, "Storm Rain").fx;
    EXPECT_EQ(storm.particlePosX, -0.15);
    EXPECT_EQ(storm.particleWindX, 5.0);
    EXPECT_EQ(storm.particleSplashCount, 4);
    EXPECT_EQ(builtinNamed(SceneFxParticles, "Confetti").fx.particleStretchCurve, presetCurve(5));
    EXPECT_EQ(builtinNamed(SceneFxParticles, "Cartoon Smoke").fx.particleShadeOffsetY, 6.0);
}

TEST(ParticleBuiltinPresets, LightPresetsSetOnlyLightMembers)
{
    SceneFx defaults;
    for (const ParticlePreset& p : ParticlePresets::builtins(SceneFxLightEffects)) {
        const std::string name = p.name.toStdString();
        EXPECT_EQ(p.fx.type, SceneFxLightEffects) << name;
        EXPECT_TRUE(p.fx.particleSpriteRef.isEmpty());
        EXPECT_EQ(p.fx.particleShape, 0);
        // Every particle setting at its default, as a preset document shows them.
        const QJsonObject mine =
            ParticlePresetFiles::toJson(QString(), p.fx).value("fields").toObject();
        const QJsonObject plain =
            ParticlePresetFiles::toJson(QString(), defaults).value("fields").toObject();
        for (auto it = plain.begin(); it != plain.end(); ++it) {
            if (it.key().startsWith(QLatin1String("Particle"))) {
                EXPECT_EQ(mine.value(it.key()), it.value())
                    << name << " " << it.key().toStdString();
            }
        }
        EXPECT_EQ(p.fx.particleColorGradient, defaults.particleColorGradient);
        EXPECT_EQ(p.fx.particleOutlineGradient, defaults.particleOutlineGradient);
        EXPECT_EQ(p.fx.lightCoreGradient.stops.size(), 1u);
        EXPECT_EQ(p.fx.lightGlowGradient.stops.size(), 1u);
    }
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Lightning Strike").fx.lightCoreGradient,
              defaults.lightCoreGradient);
    const SceneFx& arc = builtinNamed(SceneFxLightEffects, "Electric Arc").fx;
    const SceneFx& tesla = builtinNamed(SceneFxLightEffects, "Tesla Crackle").fx;
    EXPECT_EQ(arc.lightMode, 1);
    EXPECT_EQ(tesla.lightMode, 1);
    EXPECT_FALSE(arc.lightArcCircle);
    EXPECT_TRUE(tesla.lightArcCircle);
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Glow Pulse").fx.lightMode, 3);
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Spark Burst").fx.lightSparkCount, 48);
    EXPECT_FALSE(builtinNamed(SceneFxLightEffects, "Pulse Ring").fx.lightSparksEnabled);
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Storm Flicker").fx.lightGlowGradient,
              GradientData::solid(QColor(170, 170, 255)));
}
