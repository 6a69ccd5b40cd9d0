#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectorBrushPresets, PresetLookupFallsBackToTheIndexDefaults)
{
    Director& d = Director::instance();
    EXPECT_EQ(d.strokeBrushPresetForIndex(-3), StrokeBrushSettings::defaultsForIndex(0));
    EXPECT_EQ(d.strokeBrushPresetForIndex(4), StrokeBrushSettings::defaultsForIndex(4));
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(4);
    preset.hasSpacing = true;
    preset.spacing = 0.3;
    d.setStrokeBrushPreset(preset);
    EXPECT_EQ(d.strokeBrushPresetForIndex(4), preset);
}

TEST(DirectorBrushPresets, OnlyRealChangesMarkTheSceneModified)
{
    Director& d = Director::instance();
    d.setStrokeBrushPreset(StrokeBrushSettings::defaultsForIndex(2));
    d.clearStrokeBrushPreset(2);
    d.clearStrokeBrushPresets();
    StrokeBrushSettings negative;
    negative.index = -1;
    negative.hasSpacing = true;
    d.setStrokeBrushPreset(negative);
    EXPECT_FALSE(d.sceneModified);

    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(2);
    preset.hasSpacing = true;
    preset.spacing = 0.5;
    d.setStrokeBrushPreset(preset);
    EXPECT_TRUE(d.sceneModified);
    d.sceneModified = false;
    d.setStrokeBrushPreset(preset);
    EXPECT_FALSE(d.sceneModified);
    d.clearStrokeBrushPreset(2);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_TRUE(d.strokeBrushPresets.isEmpty());
}

TEST(DirectorBrushPresets, LibraryForwardsReportTheLibrariesResult)
{
    Director& d = Director::instance();
    EXPECT_TRUE(d.loadStrokeBrushLibrary());
    EXPECT_TRUE(d.saveStrokeBrushLibrary());
    EXPECT_TRUE(d.loadFillTextureLibrary());
    EXPECT_TRUE(d.saveUserStampRegistry());
    EXPECT_TRUE(d.loadUserTileTextureRegistry());
}

TEST(DirectorStrokeSnap, NearestStrokeOfAVisibleUnlockedLayerWins)
{
    Director& d = Director::instance();
    d.layers.resize(4);
    for (Layer& layer : d.layers)
        layer.frames[0] = vktest::frameOf({vktest::inkFigure(1, 1, QPointF(0.0, 10.0))});
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(1, 1, QPointF(0.0, 50.0))});
    d.layers[1].visible = false;
    d.layers[2].locked = true;
    d.layers[3].role = 1;

    EXPECT_FALSE(d.findSceneDrawingStrokeSnap(QPointF(0.0, 10.0), 0.0).found);
    const DrawingStrokeSnapHit far = d.findSceneDrawingStrokeSnap(QPointF(0.0, 10.0), 100.0);
    EXPECT_FALSE(far.found); // only the strokes of hidden, locked or capture layers are near

    d.layers[1].visible = true;
    const DrawingStrokeSnapHit hit = d.findSceneDrawingStrokeSnap(QPointF(0.0, 12.0), 100.0);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.point, QPointF(0.0, 10.0));
    EXPECT_EQ(hit.distanceSquared, 4.0);
}

} // namespace
