/*
 * Pins the value semantics of the brush settings: each override is a flag plus a value, and
 * equality, the signature and hasOverrides() look at the value only when its flag is set. The
 * later tests go through the resolving members, which fall back from the brush's own override to
 * the preset of a shipped brush and then to a built-in default. Those presets and the registered
 * brushes are shared state in BrushTextures, so a test registers first and resolves afterwards.
 */
#include "model/stroke_brush_settings.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QVariant>

#include <gtest/gtest.h>

TEST(StrokeBrushSettingsTest, Defaults)
{
    // The value slots hold usable neutral numbers even while their flags are off: one stamp per
    // step and an aspect ratio of 1.
    const StrokeBrushSettings s;
    EXPECT_EQ(s.index, 0);
    EXPECT_FALSE(s.hasOverrides());
    EXPECT_EQ(s.countPerStep, 1);
    EXPECT_EQ(s.aspectRatio, 1.0);

    // Setting only the index on a default object has to give the same as defaultsForIndex, so that
    // function may not switch on any override, not even for a brush with special defaults.
    StrokeBrushSettings seven;
    seven.index = 7;
    EXPECT_EQ(StrokeBrushSettings::defaultsForIndex(7), seven);
    EXPECT_FALSE(StrokeBrushSettings::defaultsForIndex(7).hasOverrides());
}

TEST(StrokeBrushSettingsTest, AnOverrideEqualToTheDefaultIsStillPresent)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(3);
    s.hasAspectRatio = true; // value 1.0, the brush's default
    EXPECT_TRUE(s.hasOverrides());
    EXPECT_NE(s, StrokeBrushSettings::defaultsForIndex(3));
    // The signature has to tell the two apart as well, or a lookup keyed by it would treat an
    // explicit 1.0 and an absent value as one.
    EXPECT_NE(strokeBrushSettingsSignature(s),
              strokeBrushSettingsSignature(StrokeBrushSettings::defaultsForIndex(3)));
}

TEST(StrokeBrushSettingsTest, AbsentSlotsTakeNoPart)
{
    StrokeBrushSettings a;
    StrokeBrushSettings b;
    b.spacing = 9.0;    // absent
    b.countPerStep = 4; // absent
    EXPECT_EQ(a, b);
    EXPECT_EQ(strokeBrushSettingsSignature(a), strokeBrushSettingsSignature(b));

    // With both flags on, the stored values start to count: a still has its default spacing
    // against 9.0 in b, so they differ until a gets 9.0 too.
    a.hasSpacing = b.hasSpacing = true;
    EXPECT_NE(a, b);
    a.spacing = 9.0;
    EXPECT_EQ(a, b);
    // Only the flag changes here; the stored widths are the same in both objects, yet presence
    // alone makes them unequal.
    a.hasWidthJitterSpacing = true;
    EXPECT_NE(a, b);
}

TEST(StrokeBrushSettingsTest, EveryOverrideTakesPart)
{
    using Setter = void (*)(StrokeBrushSettings&);
    // Lambdas without captures convert to plain function pointers, so they fit in one array. The
    // list is kept by hand: a new override is covered only once it gets a line here.
    const Setter setters[] = {
        [](StrokeBrushSettings& s) { s.hasSpacing = true; },
        [](StrokeBrushSettings& s) { s.hasAngleOffset = true; },
        [](StrokeBrushSettings& s) { s.hasSizeMultiplier = true; },
        [](StrokeBrushSettings& s) { s.hasTileScale = true; },
        [](StrokeBrushSettings& s) { s.hasRotation = true; },
        [](StrokeBrushSettings& s) { s.hasScatterAmount = true; },
        [](StrokeBrushSettings& s) { s.hasAngleJitter = true; },
        [](StrokeBrushSettings& s) { s.hasScaleJitter = true; },
        [](StrokeBrushSettings& s) { s.hasCountPerStep = true; },
        [](StrokeBrushSettings& s) { s.hasOrientationMode = true; },
        [](StrokeBrushSettings& s) { s.hasHueJitter = true; },
        [](StrokeBrushSettings& s) { s.hasLightnessJitter = true; },
        [](StrokeBrushSettings& s) { s.hasSaturationJitter = true; },
        [](StrokeBrushSettings& s) { s.hasAlphaJitter = true; },
        [](StrokeBrushSettings& s) { s.hasAspectRatio = true; },
        [](StrokeBrushSettings& s) { s.hasEndFade = true; },
        [](StrokeBrushSettings& s) { s.hasWidthJitterAmount = true; },
        [](StrokeBrushSettings& s) { s.hasWidthJitterSpacing = true; },
    };
    for (Setter set : setters) {
        // A fresh object for each setter keeps the flags apart. With a shared one, the first flag
        // would hide a later one that hasOverrides() or the comparison forgets.
        StrokeBrushSettings s;
        set(s);
        EXPECT_TRUE(s.hasOverrides());
        EXPECT_NE(s, StrokeBrushSettings());
    }
}

TEST(StrokeBrushSettingsTest, Signature)
{
    StrokeBrushSettings s;
    // With no override present the signature is just the index widened to 64 bits, so index 0
    // gives 0.
    EXPECT_EQ(strokeBrushSettingsSignature(s), 0u);
    s.index = -1; // sign-extended
    EXPECT_EQ(strokeBrushSettingsSignature(s), ~std::uint64_t(0));

    // One present override folded into h = index.
    StrokeBrushSettings one = StrokeBrushSettings::defaultsForIndex(2);
    one.hasCountPerStep = true;
    one.countPerStep = 3;
    // Worked through for h = 2: h << 6 is 128 and h >> 2 is 0, so the bracket is the constant plus
    // 131, and the result is that sum XOR 2. The sum is unsigned, so an overflow would wrap rather
    // than be undefined. Changing the fold order or the shifts changes the signature and breaks
    // this check.
    const std::uint64_t h = 2;
    EXPECT_EQ(strokeBrushSettingsSignature(one),
              h ^ (3 + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)));

    StrokeBrushSettings other = one;
    // The same override on another index must not collide, since the index is the starting value
    // of the fold.
    other.index = 4;
    EXPECT_NE(strokeBrushSettingsSignature(one), strokeBrushSettingsSignature(other));
}

TEST(StrokeBrushSettingsTest, TravelsInVariants)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(5);
    s.hasEndFade = true;
    s.endFade = 0.1;
    // value() returns a default-constructed object if the stored type does not match, and that
    // would differ from s in index and end fade. Equality therefore shows that the whole object
    // made the round trip.
    EXPECT_EQ(QVariant::fromValue(s).value<StrokeBrushSettings>(), s);
}

namespace {

// A shipped stamp with a preset that sets every override to a value no built-in default has.
StrokeBrushSettings shippedPresetForEveryOverride(int index)
{
    StrokeBrushSettings p = StrokeBrushSettings::defaultsForIndex(index);
    int n = 0;
    // One generic lambda serves double and int slots. It counts up before it adds, so the first
    // slot gets 1001 and the eighteenth 1018; count per step, ninth in line, gets 1009.
    const auto set = [&n](bool& has, auto& value) {
        has = true;
        value = 1000 + (++n);
    };
    set(p.hasSpacing, p.spacing);
    set(p.hasAngleOffset, p.angleOffset);
    set(p.hasSizeMultiplier, p.sizeMultiplier);
    set(p.hasTileScale, p.tileScale);
    set(p.hasRotation, p.rotation);
    set(p.hasScatterAmount, p.scatterAmount);
    set(p.hasAngleJitter, p.angleJitter);
    set(p.hasScaleJitter, p.scaleJitter);
    set(p.hasCountPerStep, p.countPerStep);
    set(p.hasOrientationMode, p.orientationMode);
    set(p.hasHueJitter, p.hueJitter);
    set(p.hasLightnessJitter, p.lightnessJitter);
    set(p.hasSaturationJitter, p.saturationJitter);
    set(p.hasAlphaJitter, p.alphaJitter);
    set(p.hasAspectRatio, p.aspectRatio);
    set(p.hasEndFade, p.endFade);
    set(p.hasWidthJitterAmount, p.widthJitterAmount);
    set(p.hasWidthJitterSpacing, p.widthJitterSpacing);
    return p;
}

// Reads the values in exactly the order in which shippedPresetForEveryOverride numbers them.
// Swapping two lines in only one of the two functions makes the test below fail at both positions.
std::vector<double> resolvedValues(const StrokeBrushSettings& s)
{
    return {s.resolvedSpacing(),
            s.resolvedAngleOffset(),
            s.resolvedSizeMultiplier(),
            s.resolvedTileScale(),
            s.resolvedRotation(),
            s.resolvedScatterAmount(),
            s.resolvedAngleJitter(),
            s.resolvedScaleJitter(),
            double(s.resolvedCountPerStep()),
            double(s.resolvedOrientationMode()),
            s.resolvedHueJitter(),
            s.resolvedLightnessJitter(),
            s.resolvedSaturationJitter(),
            s.resolvedAlphaJitter(),
            s.resolvedAspectRatio(),
            s.resolvedEndFade(),
            s.resolvedWidthJitterAmount(),
            s.resolvedWidthJitterSpacing()};
}

QPixmap settingsTestTip()
{
    QPixmap tip(8, 8);
    tip.fill(Qt::white);
    return tip;
}

} // namespace

TEST(StrokeBrushSettingsTest, EveryResolvedValueConsultsTheShippedPreset)
{
    const int shipped =
        BrushTextures::registerBundledStampVariants({settingsTestTip()}, "S", QString(), QString());
    const StrokeBrushSettings preset = shippedPresetForEveryOverride(shipped);
    // The preset is found again by its index alone: the settings resolved next are new defaults
    // that hold nothing of it.
    BrushTextures::setBundledBrushDefaultSettings(preset);
    const std::vector<double> resolved =
        resolvedValues(StrokeBrushSettings::defaultsForIndex(shipped));
    // Stops the test if an entry is missing, as the loop below would simply run fewer times.
    ASSERT_EQ(resolved.size(), 18u);
    for (std::size_t i = 0; i < resolved.size(); ++i)
        EXPECT_DOUBLE_EQ(resolved[i], 1001.0 + double(i)) << "override " << i + 1;

    // An override of the brush still wins; a brush of another index keeps its own defaults.
    StrokeBrushSettings own = StrokeBrushSettings::defaultsForIndex(shipped);
    own.hasSpacing = true;
    own.spacing = 0.25;
    EXPECT_DOUBLE_EQ(own.resolvedSpacing(), 0.25);
    // Index 100 has neither an own override nor this preset, so its built-in 0.55 has to come
    // through unchanged by the registration above.
    EXPECT_DOUBLE_EQ(StrokeBrushSettings::defaultsForIndex(100).resolvedSpacing(), 0.55);
    // The tile transform scales by the preset's tile scale over the repeat size (128).
    const QTransform t =
        StrokeBrushSettings::tileBrushTransform(StrokeBrushSettings::defaultsForIndex(shipped));
    // The preset's tile scale is 1004, so the factor is 1004 / 128 = 7.84375 and the result cannot
    // be the identity. This shows that the preset reaches the transform, but not which exact
    // matrix comes out.
    EXPECT_NE(t, QTransform());
}

TEST(StrokeBrushSettingsTest, AllBrushIndicesInListOrder)
{
    // The order is part of the contract: 50 to 52 come straight after 0 and ahead of 1 to 8, so
    // sorting the list by number would break it.
    std::vector<int> expected{0, 50, 51, 52, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> stamps;
    for (int i = 100; i <= 112; ++i)
        stamps.push_back(i);
    // Checks the state before anything is registered here. The lambda works on a copy, leaving
    // expected free to take the shipped tile ahead of the stamps.
    EXPECT_EQ(StrokeBrushSettings::allBrushIndices(), [&] {
        std::vector<int> all = expected;
        all.insert(all.end(), stamps.begin(), stamps.end());
        return all;
    }());

    QPixmap tile(4, 4);
    tile.fill(Qt::white);
    const int shippedTile =
        BrushTextures::registerBundledTile(tile, "T", QString(), 4, 4, false, "t");
    // The returned index is ignored on purpose of the check: expected gets no entry for this tile,
    // so its appearance in the list would fail the last comparison.
    BrushTextures::registerUserTile(tile, -1, "U", 4, 4, false);
    const int user = BrushTextures::registerUserStampVariants({settingsTestTip()}, -1, "U");
    const int removed = BrushTextures::registerUserStampVariants({settingsTestTip()}, -1, "R");
    BrushTextures::unregisterUserStamp(removed);
    // Final order: built-in brushes, shipped tile, stamps 100 to 112, then the user stamps in
    // order of registration, including the one already unregistered.
    expected.push_back(shippedTile);
    expected.insert(expected.end(), stamps.begin(), stamps.end());
    expected.push_back(user);
    expected.push_back(removed);
    EXPECT_EQ(StrokeBrushSettings::allBrushIndices(), expected);
}
