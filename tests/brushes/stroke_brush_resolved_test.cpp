/*
 * Checks how a brush setting gets its effective value: the brush's own override first, then the
 * preset stored for a shipped brush, then the built-in default. The helpers build a preset with
 * numbered values and read them back in the same order, so a mix-up between two settings shows as
 * a wrong number. Further tests apply tile scale and rotation through the tile transform and pin
 * the order of the index list. Presets and registered brushes live in BrushTextures, not in the
 * settings objects, so registration has to come before the lookups.
 */
#include "brushes/stroke_brush_resolved.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

namespace {

// A shipped stamp with a preset that sets every override to a value no built-in default has.
StrokeBrushSettings shippedPresetForEveryOverride(int index)
{
    StrokeBrushSettings p = StrokeBrushSettings::defaultsForIndex(index);
    int n = 0;
    // The value is taken as auto& because the slots are partly double and partly int. The calls
    // below must keep the order of resolvedValues, since a slot's number is its place in that
    // order: spacing 1001, tile scale 1004, width jitter spacing 1018.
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

std::vector<double> resolvedValues(const StrokeBrushSettings& s)
{
    // The count and the orientation mode are cast because a braced list of doubles accepts no
    // implicit narrowing from integer variables.
    return {resolvedSpacing(s),
            resolvedAngleOffset(s),
            resolvedSizeMultiplier(s),
            resolvedTileScale(s),
            resolvedRotation(s),
            resolvedScatterAmount(s),
            resolvedAngleJitter(s),
            resolvedScaleJitter(s),
            double(resolvedCountPerStep(s)),
            double(resolvedOrientationMode(s)),
            resolvedHueJitter(s),
            resolvedLightnessJitter(s),
            resolvedSaturationJitter(s),
            resolvedAlphaJitter(s),
            resolvedAspectRatio(s),
            resolvedEndFade(s),
            resolvedWidthJitterAmount(s),
            resolvedWidthJitterSpacing(s)};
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
    // The preset carries the index just returned, which ties it to the new stamp. The settings
    // resolved below are plain defaults for that index, so 1001 to 1018 can only come from the
    // preset.
    const StrokeBrushSettings preset = shippedPresetForEveryOverride(shipped);
    BrushTextures::setBundledBrushDefaultSettings(preset);
    const std::vector<double> resolved =
        resolvedValues(StrokeBrushSettings::defaultsForIndex(shipped));
    // The loop is bounded by the vector itself, so without this check a shortened list would pass
    // unnoticed.
    ASSERT_EQ(resolved.size(), 18u);
    for (std::size_t i = 0; i < resolved.size(); ++i)
        EXPECT_DOUBLE_EQ(resolved[i], 1001.0 + double(i)) << "override " << i + 1;

    // An override of the brush still wins; a brush of another index keeps its own defaults.
    StrokeBrushSettings own = StrokeBrushSettings::defaultsForIndex(shipped);
    // The flag is what lets 0.25 win over the preset's 1001; the value alone would count as
    // absent.
    own.hasSpacing = true;
    own.spacing = 0.25;
    EXPECT_DOUBLE_EQ(resolvedSpacing(own), 0.25);
    EXPECT_DOUBLE_EQ(resolvedSpacing(StrokeBrushSettings::defaultsForIndex(100)), 0.55);
    // The tile transform turns by the preset's rotation (1005° is 285°) and scales by its tile
    // scale over the repeat size (128): (1, 0) goes to 1004/128 (cos 285°, sin 285°).
    const QTransform t = tileBrushTransform(StrokeBrushSettings::defaultsForIndex(shipped));
    const double k = 1004.0 / 128.0;
    // Mapping (1, 0) reads out the first row of the matrix, here about (2.030, -7.576).
    const QPointF mapped = t.map(QPointF(1.0, 0.0));
    EXPECT_NEAR(mapped.x(), k * 0.25881904510252074, 1e-9);
    EXPECT_NEAR(mapped.y(), k * -0.96592582628906831, 1e-9);
}

TEST(StrokeBrushSettingsTest, TheTileTransformScalesByTheTileScaleOverTheRepeatAndTurns)
{
    // Texture 5 repeats every 128 pixels and has no shipped preset.
    struct Case
    {
        const char* what;
        // Rows with a false flag hold 0.0, which must be ignored: a tile scale of 0 taken at face
        // value would shrink the tile to nothing.
        bool scale;
        double tileScale;
        bool rotate;
        double rotation;
        QPointF unitX; // where (1, 0) goes
    };
    // The expected scale is tileScale / 128, or 1 if absent. In the last row 384 / 128 = 3, and a
    // half turn sends (3, 0) to (-3, 0).
    const Case cases[] = {
        {"nothing set", false, 0.0, false, 0.0, {1.0, 0.0}},
        {"256 on a 128 tile", true, 256.0, false, 0.0, {2.0, 0.0}},
        {"64 on a 128 tile", true, 64.0, false, 0.0, {0.5, 0.0}},
        {"rotation 90 alone", false, 0.0, true, 90.0, {0.0, 1.0}},
        {"both", true, 384.0, true, 180.0, {-3.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(5);
        settings.hasTileScale = c.scale;
        settings.tileScale = c.tileScale;
        settings.hasRotation = c.rotate;
        settings.rotation = c.rotation;
        const QTransform t = tileBrushTransform(settings);
        const QPointF mapped = t.map(QPointF(1.0, 0.0));
        EXPECT_NEAR(mapped.x(), c.unitX.x(), 1e-12);
        EXPECT_NEAR(mapped.y(), c.unitX.y(), 1e-12);
        // A uniform scale and a turn: (0, 1) stays at a right angle to (1, 0), as long.
        const QPointF unitY = t.map(QPointF(0.0, 1.0));
        // A quarter turn takes (x, y) to (-y, x). With rotation 90, (1, 0) goes to (0, 1), so (0,
        // 1) must go to (-1, 0); a mirrored transform would fail here even though unitX matched.
        EXPECT_NEAR(unitY.x(), -c.unitX.y(), 1e-12);
        EXPECT_NEAR(unitY.y(), c.unitX.x(), 1e-12);
    }
}

TEST(StrokeBrushSettingsTest, AllBrushIndicesInListOrder)
{
    std::vector<int> expected{0, 50, 51, 52, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> stamps;
    for (int i = 100; i <= 112; ++i)
        stamps.push_back(i);
    // The stamps are appended to a copy because expected must stay without them: the shipped tile
    // is inserted between the two groups further down. The comparison is exact, so one extra or
    // misplaced index fails it.
    EXPECT_EQ(allBrushIndices(), [&] {
        std::vector<int> all = expected;
        all.insert(all.end(), stamps.begin(), stamps.end());
        return all;
    }());

    QPixmap tile(4, 4);
    tile.fill(Qt::white);
    const int shippedTile =
        BrushTextures::registerBundledTile(tile, "T", QString(), 4, 4, false, "t");
    // The index of the user tile is dropped and not added to expected, so the list has to leave it
    // out.
    BrushTextures::registerUserTile(tile, -1, "U", 4, 4, false);
    const int user = BrushTextures::registerUserStampVariants({settingsTestTip()}, -1, "U");
    const int removed = BrushTextures::registerUserStampVariants({settingsTestTip()}, -1, "R");
    // Unregistering does not take the stamp out of the list: its index is still expected, after
    // that of the other user stamp.
    BrushTextures::unregisterUserStamp(removed);
    expected.push_back(shippedTile);
    expected.insert(expected.end(), stamps.begin(), stamps.end());
    expected.push_back(user);
    expected.push_back(removed);
    EXPECT_EQ(allBrushIndices(), expected);
}
