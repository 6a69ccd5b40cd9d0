/*
 * Checks brush settings made of a brush index plus optional overrides, where a has-flag decides
 * whether the value beside it counts. Equality, hasOverrides and the 64-bit signature must agree
 * on this: a value whose flag is off is ignored, and a flag that is on matters even when its value
 * is the default. The signature starts from the index and folds in the present overrides, so it
 * can tell differently configured brushes apart.
 */
#include "model/stroke_brush_settings.h"

#include <QVariant>

#include <gtest/gtest.h>

TEST(StrokeBrushSettingsTest, Defaults)
{
    const StrokeBrushSettings s;
    EXPECT_EQ(s.index, 0);
    EXPECT_FALSE(s.hasOverrides());
    EXPECT_EQ(s.countPerStep, 1);
    EXPECT_EQ(s.aspectRatio, 1.0);

    StrokeBrushSettings seven;
    seven.index = 7;
    EXPECT_EQ(StrokeBrushSettings::defaultsForIndex(7), seven);
    EXPECT_FALSE(StrokeBrushSettings::defaultsForIndex(7).hasOverrides());
}

TEST(StrokeBrushSettingsTest, AnOverrideEqualToTheDefaultIsStillPresent)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(3);
    // Setting the flag alone is enough to make the settings differ, because presence is compared
    // separately from the value.
    s.hasAspectRatio = true; // value 1.0, the brush's default
    EXPECT_TRUE(s.hasOverrides());
    EXPECT_NE(s, StrokeBrushSettings::defaultsForIndex(3));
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

    // Once both flags are on, the values count: a still has its default spacing against 9.0 in b,
    // until the next assignment evens them out.
    a.hasSpacing = b.hasSpacing = true;
    EXPECT_NE(a, b);
    a.spacing = 9.0;
    EXPECT_EQ(a, b);
    // A flag set on one side is a difference, even though neither side touched the value.
    a.hasWidthJitterSpacing = true;
    EXPECT_NE(a, b);
}

TEST(StrokeBrushSettingsTest, EveryOverrideTakesPart)
{
    using Setter = void (*)(StrokeBrushSettings&);
    // One entry per override flag. A new override needs an entry here, or a comparison that
    // forgets it goes unnoticed. Lambdas without captures convert to the plain function pointer
    // type.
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
        StrokeBrushSettings s;
        set(s);
        EXPECT_TRUE(s.hasOverrides());
        EXPECT_NE(s, StrokeBrushSettings());
    }
}

TEST(StrokeBrushSettingsTest, Signature)
{
    StrokeBrushSettings s;
    // With no overrides present the signature is the index itself.
    EXPECT_EQ(strokeBrushSettingsSignature(s), 0u);
    // Widening -1 to 64 bits sets all of them; a zero-extended 32-bit index would fill just the
    // lower half.
    s.index = -1; // sign-extended
    EXPECT_EQ(strokeBrushSettingsSignature(s), ~std::uint64_t(0));

    // One present override, the count per step (slot 9), folded into h = index: first its slot
    // number, then its value.
    StrokeBrushSettings one = StrokeBrushSettings::defaultsForIndex(2);
    one.hasCountPerStep = true;
    one.countPerStep = 3;
    // Mixes v into h with unsigned arithmetic that wraps at 64 bits. For h = 2 and v = 9 the
    // shifts give 128 and 0, so the result is 2 ^ (constant + 137), which becomes h for folding in
    // the value 3. The order of folds matters, since h feeds its own shifts.
    const auto fold = [](std::uint64_t h, std::uint64_t v) {
        return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    };
    EXPECT_EQ(strokeBrushSettingsSignature(one), fold(fold(2, 9), 3));

    StrokeBrushSettings other = one;
    other.index = 4;
    EXPECT_NE(strokeBrushSettingsSignature(one), strokeBrushSettingsSignature(other));
}

// The same value in two different slots is two different brushes.
TEST(StrokeBrushSettingsTest, TheSameValueInAnotherSlotChangesTheSignature)
{
    using Setter = void (*)(StrokeBrushSettings&);
    // Two setters that store an equal value under different overrides, with a label for failure
    // messages.
    struct Pair
    {
        const char* what;
        Setter first, second;
    };
    const Pair pairs[] = {
        {"angle offset 90 / angle jitter 90",
         [](StrokeBrushSettings& s) {
             s.hasAngleOffset = true;
             s.angleOffset = 90.0;
         },
         [](StrokeBrushSettings& s) {
             s.hasAngleJitter = true;
             s.angleJitter = 90.0;
         }},
        {"rotation 90 / angle jitter 90",
         [](StrokeBrushSettings& s) {
             s.hasRotation = true;
             s.rotation = 90.0;
         },
         [](StrokeBrushSettings& s) {
             s.hasAngleJitter = true;
             s.angleJitter = 90.0;
         }},
        {"scatter 1.5 / aspect 1.5",
         [](StrokeBrushSettings& s) {
             s.hasScatterAmount = true;
             s.scatterAmount = 1.5;
         },
         [](StrokeBrushSettings& s) {
             s.hasAspectRatio = true;
             s.aspectRatio = 1.5;
         }},
        {"count 2 / orientation 2",
         [](StrokeBrushSettings& s) {
             s.hasCountPerStep = true;
             s.countPerStep = 2;
         },
         [](StrokeBrushSettings& s) {
             s.hasOrientationMode = true;
             s.orientationMode = 2;
         }},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        // Both sides share index 100, so the override slot is the sole difference. If the slot
        // number were not folded in, count 2 and orientation 2 would both reduce to folding 2 into
        // 100 and collide.
        StrokeBrushSettings a = StrokeBrushSettings::defaultsForIndex(100);
        StrokeBrushSettings b = a;
        p.first(a);
        p.second(b);
        // Confirms that the settings really differ before their signatures are compared.
        ASSERT_NE(a, b);
        EXPECT_NE(strokeBrushSettingsSignature(a), strokeBrushSettingsSignature(b));
    }
}

TEST(StrokeBrushSettingsTest, TravelsInVariants)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(5);
    s.hasEndFade = true;
    s.endFade = 0.1;
    // A failed conversion would yield default-constructed settings, which differ from s in both
    // index and end fade.
    EXPECT_EQ(QVariant::fromValue(s).value<StrokeBrushSettings>(), s);
}
