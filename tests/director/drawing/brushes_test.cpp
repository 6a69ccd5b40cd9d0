#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include "brushes/bundled_brush_and_texture_content.h"
#include "brushes/stroke_brush_library.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A shipped brush comes with its own settings: picking it gives the spacing and jitters its pack
// file sets (the "Speckle" stamp of the shipped ink pack), not the plain defaults of its index,
// until the project keeps a preset of its own for it.
TEST(DirectorBrushPresets, AShippedBrushBringsItsPackSettings)
{
    loadBundledBrushAndTextureContent();
    int speckle = -1;
    for (int i = 100; i < BrushTextures::stampCount() + 100; ++i)
        if (BrushTextures::isBundledStamp(i) &&
            BrushTextures::bundledStampDisplayName(i) == QLatin1String("Speckle"))
            speckle = i;
    ASSERT_GE(speckle, 100);

    Director& d = Director::instance();
    const StrokeBrushSettings shipped = d.strokeBrushPresetForIndex(speckle);
    EXPECT_EQ(shipped.index, speckle);
    EXPECT_TRUE(shipped.hasSpacing);
    EXPECT_DOUBLE_EQ(shipped.spacing, 0.35);
    EXPECT_DOUBLE_EQ(shipped.angleJitter, 180.0);
    EXPECT_DOUBLE_EQ(shipped.scaleJitter, 0.3);
    EXPECT_DOUBLE_EQ(shipped.scatterAmount, 0.4);

    StrokeBrushSettings own = shipped;
    own.spacing = 0.9;
    d.setStrokeBrushPreset(own);
    EXPECT_DOUBLE_EQ(d.strokeBrushPresetForIndex(speckle).spacing, 0.9);
    d.clearStrokeBrushPreset(speckle);
    EXPECT_DOUBLE_EQ(d.strokeBrushPresetForIndex(speckle).spacing, 0.35);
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

// Each forward reaches the Director's own library and hands back what it answered: a damaged
// list file fails the load, a folder where the file belongs fails the save, and the same calls
// succeed once the file is readable or its place is free.
TEST(DirectorBrushPresets, LibraryForwardsReportTheLibrariesResult)
{
    struct Forward
    {
        const char* file;
        bool (Director::*call)();
        bool saves;
    };
    const Forward forwards[] = {
        {"brush-library.json", &Director::loadStrokeBrushLibrary, false},
        {"brush-library.json", &Director::saveStrokeBrushLibrary, true},
        {"fill-texture-library.json", &Director::loadFillTextureLibrary, false},
        {"fill-texture-library.json", &Director::saveFillTextureLibrary, true},
        {"user-stamps.json", &Director::loadUserStampRegistry, false},
        {"user-stamps.json", &Director::saveUserStampRegistry, true},
        {"user-tile-textures.json", &Director::loadUserTileTextureRegistry, false},
        {"user-tile-textures.json", &Director::saveUserTileTextureRegistry, true},
    };
    Director& d = Director::instance();
    const QString folder = userAssetConfigFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    };
    for (const Forward& forward : forwards) {
        SCOPED_TRACE(forward.file);
        const QString path = folder + QLatin1Char('/') + QLatin1String(forward.file);
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (forward.saves) {
            ASSERT_TRUE(QDir().mkpath(path));
            EXPECT_FALSE((d.*forward.call)());
            ASSERT_TRUE(QDir(path).removeRecursively());
            EXPECT_TRUE((d.*forward.call)());
            EXPECT_TRUE(QFileInfo(path).isFile());
        } else {
            ASSERT_TRUE(writeFile(path, "{\"entries\": ["));
            EXPECT_FALSE((d.*forward.call)());
            ASSERT_TRUE(writeFile(path, "{\"version\": 1, \"entries\": []}"));
            EXPECT_TRUE((d.*forward.call)());
        }
        QFile::remove(path);
    }

    // The brush library the Director keeps is the one read and written.
    const QString path = StrokeBrushLibrary::libraryFilePath();
    d.strokeBrushLibrary.addEntry(StrokeBrushSettings::defaultsForIndex(3), QStringLiteral("Kept"));
    ASSERT_TRUE(d.saveStrokeBrushLibrary());
    d.strokeBrushLibrary.entries.clear();
    ASSERT_TRUE(d.loadStrokeBrushLibrary());
    ASSERT_EQ(d.strokeBrushLibrary.entries.size(), 1);
    EXPECT_EQ(d.strokeBrushLibrary.entries[0].name, QStringLiteral("Kept"));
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

// Two strokes as near as each other: the earlier layer's wins. Between keys the stroke the
// canvas shows is the one snapped to, not the key's.
TEST(DirectorStrokeSnap, TiesGoToTheEarlierLayerAndInBetweensSnapToTheStrokeShown)
{
    Director& d = Director::instance();
    d.layers.clear();
    d.layers.resize(2);
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(1, 1, QPointF(0.0, 8.0))});
    d.layers[1].frames[0] = vktest::frameOf({vktest::inkFigure(1, 1, QPointF(0.0, 12.0))});
    d.setPlayheadAt(0, true, false);
    const DrawingStrokeSnapHit tie = d.findSceneDrawingStrokeSnap(QPointF(0.0, 10.0), 100.0);
    ASSERT_TRUE(tie.found);
    EXPECT_EQ(tie.point, QPointF(0.0, 8.0));
    EXPECT_EQ(tie.distanceSquared, 4.0);

    // One layer keyed at 0 and 10 with the stroke drawn 20 lower: frame 5 shows it 10 lower.
    const auto inked = [](double y) {
        Figure figure = vktest::inkFigure(1, 1, QPointF(0.0, y));
        figure.segments[0].inkLocalSpace = true;
        figure.segments[0].inkRestBounds = QRectF(0, 0, 500, 500);
        return vktest::frameOf({figure}, 1); // a linear tween
    };
    d.layers.resize(1);
    d.layers[0].frames[0] = inked(0.0);
    d.layers[0].frames[10] = inked(20.0);
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(5, true, false);
    const DrawingStrokeSnapHit between = d.findSceneDrawingStrokeSnap(QPointF(0.0, 10.0), 1.0);
    ASSERT_TRUE(between.found);
    EXPECT_NEAR(between.point.y(), 10.0, 1e-9);
    EXPECT_FALSE(d.findSceneDrawingStrokeSnap(QPointF(0.0, 0.0), 1.0).found);
}

} // namespace
