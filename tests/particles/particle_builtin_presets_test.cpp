// The built-in Particles and Light Effects presets.
#include "particles/particle_presets.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"
#include "project/particle_preset_files.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <functional>

namespace {

// Order and repeats are kept, so comparing the result with a literal list checks how many presets
// there are and where each stands, as well as their names.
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
    // A heading is added when the category differs from the last one added, not when it is new to
    // the list. Weather, Fun, Weather would give three headings, so a category split into two runs
    // fails the comparison instead of being merged unnoticed.
    QStringList headings;
    for (const ParticlePreset& p : list)
        if (headings.isEmpty() || headings.back() != p.category)
            headings << p.category;
    return headings;
}

// Finds a preset by exact name and hands back a reference into the built-in list itself. Callers
// keep references to its fx member, which works because builtins() returns a long-lived list by
// reference and not a temporary one.
const ParticlePreset& builtinNamed(SceneFxType type, const char* name)
{
    for (const ParticlePreset& p : ParticlePresets::builtins(type))
        if (p.name == QLatin1String(name))
            return p;
    // Static, because the reference must outlive this call. ADD_FAILURE is used since it records
    // the failure and carries on; the ASSERT macros return without a value and cannot be used in a
    // function that returns one. The calling test goes on with a default preset, so its later
    // value checks may fail as well.
    static const ParticlePreset none;
    ADD_FAILURE() << "no preset " << name;
    return none;
}

} // namespace

TEST(ParticleBuiltinPresets, ListsHaveTheirNamesIdsAndCategoriesInOrder)
{
    // The values 6 and 7 are skipped; 7 is the light effects type, whose list is checked further
    // down. A type without built-ins must give an empty list that can still be iterated, not an
    // error.
    for (int type : {0, 1, 2, 3, 4, 5, 8, 9})
        EXPECT_TRUE(ParticlePresets::builtins(SceneFxType(type)).empty()) << type;
    const auto& particles = ParticlePresets::builtins(SceneFxParticles);
    // Compares addresses, not contents: two calls must return the same list object. The references
    // taken through builtinNamed depend on that.
    EXPECT_EQ(&particles, &ParticlePresets::builtins(SceneFxParticles));
    EXPECT_EQ(presetNames(particles),
              QStringList({"Snow", "Heavy Snow", "Rain", "Drizzle", "Storm Rain", "Fire", "Embers",
                           "Smoke", "Cartoon Smoke", "Explosion", "Sparks", "Magic", "Fireflies",
                           "Dust Motes", "Confetti", "Bubbles"}));
    EXPECT_EQ(categoryHeadings(particles),
              QStringList({"Weather", "Fire & Smoke", "Sparkle & Magic", "Fun"}));
    // The headings give the order of the categories but not where one ends, so single entries are
    // checked too. Entries 13 and 14 are neighbours, which fixes the start of Fun at Confetti
    // exactly.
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
    // Numbering restarts for the second type: Snow and Lightning Strike are both "builtin:1". An
    // id therefore identifies a preset only together with its effect type.
    EXPECT_EQ(lights[0].id, particles[0].id);

    for (const auto* list : {&particles, &lights}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const ParticlePreset& p = (*list)[i];
            // Ids come from the position in the list, counted from one, so index 0 is "builtin:1".
            // Inserting or moving a preset changes the id of the ones after it, and anything that
            // stored such an id would then point at another preset.
            EXPECT_EQ(p.id, QStringLiteral("builtin:") + QString::number(i + 1));
            EXPECT_TRUE(p.builtin);
            EXPECT_EQ(p.fx.tweenType, 0);
            // The emitter id and start frame feed the particle seeds, and an end frame below the
            // start means emission never stops. A preset keeps these neutral and so carries a
            // look, not a place in the timeline.
            EXPECT_EQ(p.fx.particleEmitterId, 0);
            EXPECT_EQ(p.fx.particleStartFrame, 0);
            EXPECT_EQ(p.fx.particleEndFrame, -1);
            EXPECT_TRUE(p.fx.emitterMotion.empty() && p.fx.emitterSize.empty() &&
                        p.fx.emitterArea.empty());
        }
    }
    // Spells one id out in full, so the two-digit form is checked without the arithmetic used in
    // the loop. Index 9 is Explosion.
    EXPECT_EQ(particles[9].id, QStringLiteral("builtin:10"));
}

TEST(ParticleBuiltinPresets, ParticlePresetsAreConsistentEmitters)
{
    for (const ParticlePreset& p : ParticlePresets::builtins(SceneFxParticles)) {
        const std::string name = p.name.toStdString();
        EXPECT_EQ(p.fx.type, SceneFxParticles) << name;
        // Paints are one-stop paints of exactly the plain colours; links off.
        ASSERT_EQ(p.fx.particleColorGradient.stops.size(), 1u) << name;
        // The colour is held twice, as a plain colour and as a paint. Editing only one of them in
        // a preset makes the two disagree and fails here; alpha is part of the comparison.
        EXPECT_EQ(p.fx.particleColorGradient, GradientData::solid(p.fx.particleColor)) << name;
        EXPECT_EQ(p.fx.particleColorEndGradient, GradientData::solid(p.fx.particleColorEnd))
            << name;
        EXPECT_FALSE(p.fx.particleColorLink.linked || p.fx.particleColorEndLink.linked);
        // The sprite is a built-in the chooser offers, the shape the one that matches it.
        EXPECT_TRUE(ParticleSprites::pickerBuiltinRefs().contains(p.fx.particleSpriteRef)) << name;
        // The shape still matters when a sprite cannot be found, because the emitter then falls
        // back to the sprite for that shape number. A wrong number here would stay hidden for as
        // long as the sprite resolves.
        const int shape = p.name == QLatin1String("Sparks")     ? 3
                          : p.name == QLatin1String("Confetti") ? 1
                                                                : 0;
        EXPECT_EQ(p.fx.particleShape, shape) << name;
        // Every curve is one of the curve editor's shapes, point for point.
        for (const ParticleCurve* curve : {&p.fx.particleSizeCurve, &p.fx.particleOpacityCurve,
                                           &p.fx.particleColorCurve, &p.fx.particleStretchCurve}) {
            // One matching row is enough, and only the points are compared, exactly and without
            // tolerance. A hand-tuned curve that is merely close to one of the six rows leaves
            // this false.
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
    // Rate 0 switches continuous emission off, so the 90 burst particles are the whole effect and
    // are born together on one frame.
    EXPECT_EQ(explosion.particleEmitRate, 0.0);
    EXPECT_EQ(explosion.particleBurstCount, 90);
    const SceneFx& fireflies = builtinNamed(SceneFxParticles, "Fireflies").fx;
    // With 0 at the start and 1 at the end, the progress read from the curve is the opacity
    // itself: 0 + 1.0 * (1 - 0) = 1 at a quarter of the life. Swapping the two values would invert
    // the pulse, leaving the particles visible at birth and death.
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
    // The fourth number is alpha, so the flakes are slightly see-through. The paint comparison in
    // the loop above means the gradient stop has to carry the same 235.
    EXPECT_EQ(snow.particleColor, QColor(240, 246, 255, 235));
    const SceneFx& storm = builtinNamed(SceneFxParticles, "Storm Rain").fx;
    // Exact comparison works for a fraction like -0.15 because the preset and the test write the
    // same literal, which converts to the same double. A value computed in the preset could need a
    // tolerance.
    EXPECT_EQ(storm.particlePosX, -0.15);
    EXPECT_EQ(storm.particleWindX, 5.0);
    EXPECT_EQ(storm.particleSplashCount, 4);
    EXPECT_EQ(builtinNamed(SceneFxParticles, "Confetti").fx.particleStretchCurve, presetCurve(5));
    EXPECT_EQ(builtinNamed(SceneFxParticles, "Cartoon Smoke").fx.particleShadeOffsetY, 6.0);
}

TEST(ParticleBuiltinPresets, LightPresetsSetOnlyLightMembers)
{
    // A default-built effect is the yardstick, so this test follows any change to the defaults and
    // catches only presets that depart from them.
    SceneFx defaults;
    for (const ParticlePreset& p : ParticlePresets::builtins(SceneFxLightEffects)) {
        const std::string name = p.name.toStdString();
        EXPECT_EQ(p.fx.type, SceneFxLightEffects) << name;
        EXPECT_TRUE(p.fx.particleSpriteRef.isEmpty());
        EXPECT_EQ(p.fx.particleShape, 0);
        // Every particle setting at its default, as a preset document shows them.
        const QJsonObject mine =
            ParticlePresetFiles::toJson(QString(), p.fx).value("fields").toObject();
        // Both effects go through the same writer, so their values have the same form and compare
        // directly. No particle member has to be listed by hand; one that the writer starts to
        // emit under the prefix is covered without touching this test.
        const QJsonObject plain =
            ParticlePresetFiles::toJson(QString(), defaults).value("fields").toObject();
        // The keys come from the default document. If a preset's document lacks one, value() gives
        // an undefined value, which differs from any value present, so a dropped field fails too.
        for (auto it = plain.begin(); it != plain.end(); ++it) {
            // The prefix leaves out the fields a light preset is allowed to change, such as its
            // type and its light members.
            if (it.key().startsWith(QLatin1String("Particle"))) {
                EXPECT_EQ(mine.value(it.key()), it.value())
                    << name << " " << it.key().toStdString();
            }
        }
        // The paints are compared as objects, so this check does not depend on how, or whether,
        // the document's fields describe them.
        EXPECT_EQ(p.fx.particleColorGradient, defaults.particleColorGradient);
        EXPECT_EQ(p.fx.particleOutlineGradient, defaults.particleOutlineGradient);
        EXPECT_EQ(p.fx.lightCoreGradient.stops.size(), 1u);
        EXPECT_EQ(p.fx.lightGlowGradient.stops.size(), 1u);
    }
    // The table further down gives this preset a plain white core, so the two tests together also
    // fix the default core paint as one-stop white.
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Lightning Strike").fx.lightCoreGradient,
              defaults.lightCoreGradient);
    const SceneFx& arc = builtinNamed(SceneFxLightEffects, "Electric Arc").fx;
    const SceneFx& tesla = builtinNamed(SceneFxLightEffects, "Tesla Crackle").fx;
    // Both presets use mode 1 and are told apart by the circle flag: Electric Arc sets two end
    // points, while Tesla Crackle sets a radius. Losing the flag would make Tesla Crackle ignore
    // what distinguishes it.
    EXPECT_EQ(arc.lightMode, 1);
    EXPECT_EQ(tesla.lightMode, 1);
    EXPECT_FALSE(arc.lightArcCircle);
    EXPECT_TRUE(tesla.lightArcCircle);
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Glow Pulse").fx.lightMode, 3);
    // Spark Burst shares mode 2 with Pulse Ring, so the sparks are the main difference: 48 here,
    // switched off there.
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Spark Burst").fx.lightSparkCount, 48);
    EXPECT_FALSE(builtinNamed(SceneFxLightEffects, "Pulse Ring").fx.lightSparksEnabled);
    EXPECT_EQ(builtinNamed(SceneFxLightEffects, "Storm Flicker").fx.lightGlowGradient,
              GradientData::solid(QColor(170, 170, 255)));
}

namespace {

// A light preset as its table gives it: the defaults with type 7, tween 0, the members set, and
// one-stop core and glow paints.
SceneFx lightPresetAsTabled(const std::function<void(SceneFx&)>& set, QColor core, QColor glow)
{
    // Starting from the defaults gives a member that no table row sets an expected value too. A
    // preset that changes something its table does not mention then differs from this effect.
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.tweenType = 0;
    set(fx);
    // The paints are assigned after the callback and so override anything it writes to them. The
    // callbacks below set plain members only.
    fx.lightCoreGradient = GradientData::solid(core);
    fx.lightGlowGradient = GradientData::solid(glow);
    return fx;
}

} // namespace

// Every cell of the seven light presets' tables, compared member by member as a preset document
// names them.
TEST(ParticleBuiltinPresets, EveryLightPresetHoldsTheValuesOfItsTable)
{
    // The rows must stand in the order of the built-in list, because the loop at the end pairs the
    // two by index and not by name.
    const std::vector<std::pair<const char*, SceneFx>> tabled = {
        {"Lightning Strike", lightPresetAsTabled(
                                 [](SceneFx& f) {
                                     // No mode is set here, so the default one is expected. Storm
                                     // Flicker does the same; the other five presets set 1, 2 or
                                     // 3.
                                     f.lightStartX = -0.1;
                                     f.lightStartY = -1.05;
                                     f.lightEndX = 0.08;
                                     f.lightEndY = 0.75;
                                     f.lightDetail = 7;
                                     f.lightJaggedness = 0.32;
                                     f.lightBranches = 4;
                                     f.lightBranchLength = 0.4;
                                     f.lightStrikeFrames = 8;
                                     f.lightStrikeInterval = 40;
                                     f.lightGlowWidth = 26.0;
                                     // The spark life and size are not listed, so this preset is
                                     // expected to keep the defaults for both, unlike Electric Arc
                                     // and Tesla Crackle, which set them.
                                     f.lightSparksEnabled = true;
                                     f.lightSparkCount = 18;
                                     f.lightSparkSpeed = 6.0;
                                     f.lightFlashEnabled = true;
                                     f.lightFlashStrength = 0.4;
                                 },
                                 QColor(255, 255, 255), QColor(150, 180, 255))},
        {"Storm Flicker", lightPresetAsTabled(
                              [](SceneFx& f) {
                                  // The sparks flag is left alone and is expected to be off: Pulse
                                  // Ring does not set it either, and the test above requires it to
                                  // be false there.
                                  f.lightStartX = -0.6;
                                  f.lightStartY = -1.05;
                                  f.lightEndX = -0.35;
                                  f.lightEndY = -0.1;
                                  f.lightJaggedness = 0.38;
                                  f.lightBranches = 6;
                                  f.lightBranchLength = 0.45;
                                  f.lightRegenFrames = 1;
                                  f.lightStrikeFrames = 4;
                                  f.lightStrikeInterval = 70;
                                  f.lightFlicker = 0.8;
                                  f.lightCoreWidth = 2.0;
                                  f.lightGlowWidth = 34.0;
                                  f.lightIntensity = 0.8;
                                  f.lightFlashEnabled = true;
                                  f.lightFlashStrength = 0.6;
                                  f.lightFlashFrames = 3;
                              },
                              QColor(235, 235, 255), QColor(170, 170, 255))},
        {"Electric Arc", lightPresetAsTabled(
                             [](SceneFx& f) {
                                 f.lightMode = 1;
                                 f.lightStartX = -0.4;
                                 // Zeros are written out because a member left unset takes the
                                 // default of SceneFx, which need not be zero.
                                 f.lightStartY = 0.0;
                                 f.lightEndX = 0.4;
                                 f.lightEndY = 0.0;
                                 f.lightJaggedness = 0.22;
                                 f.lightBranches = 1;
                                 f.lightBranchLength = 0.2;
                                 f.lightRegenFrames = 1;
                                 f.lightFlicker = 0.35;
                                 f.lightCoreWidth = 2.5;
                                 f.lightGlowWidth = 18.0;
                                 f.lightSparksEnabled = true;
                                 f.lightSparkCount = 12;
                                 f.lightSparkSpeed = 3.0;
                                 f.lightSparkLife = 8.0;
                                 f.lightSparkSize = 2.0;
                             },
                             QColor(240, 250, 255), QColor(120, 200, 255))},
        {"Tesla Crackle", lightPresetAsTabled(
                              [](SceneFx& f) {
                                  f.lightMode = 1;
                                  f.lightStartY = 0.0;
                                  f.lightJaggedness = 0.5;
                                  f.lightRegenFrames = 1;
                                  // The circle flag and the radius belong together. The end point
                                  // is not set in this row, so it is expected to stay at its
                                  // default.
                                  f.lightArcCircle = true;
                                  f.lightArcRadius = 0.22;
                                  f.lightCoreWidth = 2.0;
                                  f.lightGlowWidth = 20.0;
                                  f.lightSparksEnabled = true;
                                  f.lightSparkCount = 24;
                                  f.lightSparkSpeed = 4.0;
                                  f.lightSparkLife = 10.0;
                                  f.lightSparkSize = 2.0;
                              },
                              QColor(250, 240, 255), QColor(190, 130, 255))},
        {"Pulse Ring", lightPresetAsTabled(
                           [](SceneFx& f) {
                               f.lightMode = 2;
                               f.lightStartY = 0.0;
                               // Same mode as Spark Burst, but with a radius of 0.45 against 0.12
                               // and a ring width of 12 against 6.
                               f.lightPulseRadius = 0.45;
                               f.lightRingWidth = 12.0;
                               f.lightPulsePeriod = 36;
                               f.lightCoreWidth = 2.5;
                           },
                           QColor(235, 250, 255), QColor(90, 200, 255))},
        {"Glow Pulse", lightPresetAsTabled(
                           [](SceneFx& f) {
                               // The one preset in mode 3, and the only one to set the orb
                               // members.
                               f.lightMode = 3;
                               f.lightStartY = 0.0;
                               f.lightFlicker = 0.1;
                               f.lightPulsePeriod = 40;
                               f.lightOrbRadius = 50.0;
                               f.lightOrbPulse = 0.5;
                           },
                           QColor(255, 245, 220), QColor(255, 190, 90))},
        {"Spark Burst", lightPresetAsTabled(
                            [](SceneFx& f) {
                                f.lightMode = 2;
                                f.lightStartY = 0.0;
                                f.lightPulseRadius = 0.12;
                                f.lightRingWidth = 6.0;
                                f.lightCoreWidth = 2.0;
                                f.lightSparksEnabled = true;
                                f.lightSparkCount = 48;
                                f.lightSparkSpeed = 9.0;
                                f.lightSparkLife = 16.0;
                            },
                            QColor(255, 250, 220), QColor(255, 170, 60))},
    };
    const std::vector<ParticlePreset>& built = ParticlePresets::builtins(SceneFxLightEffects);
    // Fatal on purpose: the loop below indexes both lists with one counter, and a shorter built-in
    // list would be read past its end.
    ASSERT_EQ(built.size(), tabled.size());
    for (std::size_t i = 0; i < tabled.size(); ++i) {
        const auto& [name, expected] = tabled[i];
        // Adds the preset's name to any failure in this round of the loop, so the checks below
        // need not repeat it.
        SCOPED_TRACE(name);
        EXPECT_EQ(built[i].name, QLatin1String(name));
        const SceneFx& fx = built[i].fx;
        EXPECT_EQ(fx.tweenType, 0);
        // The paints are compared directly as well as through the documents, so a difference in a
        // stop shows up whatever the field text contains.
        EXPECT_EQ(fx.lightCoreGradient, expected.lightCoreGradient);
        EXPECT_EQ(fx.lightGlowGradient, expected.lightGlowGradient);
        // Writing both effects with the same function leaves differences in value as the only
        // differences; number formatting is identical on both sides.
        const QJsonObject want =
            ParticlePresetFiles::toJson(QString(), expected).value("fields").toObject();
        const QJsonObject have =
            ParticlePresetFiles::toJson(QString(), fx).value("fields").toObject();
        // The walk covers the fields the expected document names, including those the table leaves
        // at their defaults, and a failure reports the key concerned.
        for (auto it = want.begin(); it != want.end(); ++it)
            EXPECT_EQ(have.value(it.key()).toString(), it.value().toString())
                << it.key().toStdString();
    }
}
