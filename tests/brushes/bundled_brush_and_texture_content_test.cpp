/*
 * Tests how brush and fill packs on disk become stamps, tiles and fill textures in the global
 * registries. A test writes packs into a temporary tree, runs the loader over it, then queries
 * BrushTextures and PanelCategoryKeys for what was registered. Packs must be written before the
 * load, since the loader reads the tree as it stands at that moment. The queries read process-wide
 * state rather than a returned object, so the expected counts and positions hold only if no
 * bundled items from an earlier load are still registered.
 */
#include "brushes/bundled_brush_and_texture_content.h"

#include "common/test_support.h"
#include "model/fill_texture_settings.h"
#include "model/stroke_brush_settings.h"
#include "platform/vrel_zip.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "brushes/stroke_brush_resolved.h"

#include <gtest/gtest.h>

namespace {

// The kind decides where the loader looks for settings: a "preset" pack carries one "settings"
// object at the top of its data, a "library" pack carries an "entries" array.
QJsonObject bundledBrushManifest(const QString& kind = QStringLiteral("library"))
{
    return QJsonObject{{"format", "vk-brush-pack"}, {"version", 1}, {"packKind", kind}};
}

// Differs from the brush manifest in its format string, which has to fit the tree the pack lies
// in: a fill manifest under Brushes, or a brush manifest under Textures, is skipped.
QJsonObject bundledFillManifest(const QString& kind = QStringLiteral("library"))
{
    return QJsonObject{{"format", "vk-fill-pack"}, {"version", 1}, {"packKind", kind}};
}

QByteArray bundledJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The colour is partly opaque, so a painted pixel has alpha above zero and can be told from the
// empty part of a stamp cell. The default is square; tests pass other sizes where shape or width
// is measured.
QByteArray bundledPng(int width = 32, int height = 32)
{
    return vktest::solidPng(QColor(20, 20, 20, 200), width, height);
}

// Gives the bundled stamps in rising index order, which the tests rely on when they use stamps[0]
// and stamps[1]. Indexes are scanned from 100, and user stamps in that range are left out by the
// isBundledStamp check.
std::vector<int> bundledStampsInOrder()
{
    std::vector<int> out;
    // The bound is the stamp count shifted by 100, so the count has to reach past the highest
    // index in use: a stamp at 131 is seen when stampCount() is at least 32.
    for (int i = 100; i < BrushTextures::stampCount() + 100; ++i)
        if (BrushTextures::isBundledStamp(i))
            out.push_back(i);
    return out;
}

QStringList bundledStampNames()
{
    QStringList names;
    for (int i : bundledStampsInOrder())
        names.append(BrushTextures::bundledStampDisplayName(i));
    return names;
}

} // namespace

// A fresh content tree per test: "root/Brushes/<folder>/<pack>" and "root/Textures/...".
class BundledContentTest : public ::testing::Test
{
protected:
    // Folder registrations are static state that outlives the fixture, so they are cleared before
    // the test as well as after it. The tab key checks would otherwise see folders of other tests.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PanelCategoryKeys::resetRegisteredFolders();
    }
    void TearDown() override { PanelCategoryKeys::resetRegisteredFolders(); }

    // Writes one pack at a path relative to the temporary root, creating its parent folders first.
    // Asset keys are passed on as given, which lets tests use odd case and backslashes in them.
    QString writePack(const QString& relative, const QJsonObject& manifest, const QJsonObject& data,
                      const QMap<QString, QByteArray>& assets)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a QString.
        EXPECT_TRUE(vrelZipWritePack(path, manifest, data, assets, &error)) << error.toStdString();
        return path;
    }
    void load() { loadBundledBrushAndTextureContent(dir.path()); }

    // GoogleTest builds a new fixture object for each test, so each gets its own directory, and
    // the tree is deleted when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(BundledContentTest, ReadsOnlyFirstLevelFoldersSkippingDotEntriesAndWrongFormats)
{
    // The stamp packs share this one valid asset, so what separates those that load from those
    // that don't is their place, name or manifest, not their picture.
    const QMap<QString, QByteArray> oneStamp{{"assets/stamps/a/0.png", bundledPng()}};
    // Lies directly in Brushes with no category folder around it, so it is not picked up.
    // Deep.vkbrush below fails the other way, being one folder too far down.
    writePack("Brushes/Loose.vkbrush", bundledBrushManifest(), {{"name", "Loose"}}, oneStamp);
    writePack("Brushes/.hidden/Hidden.vkbrush", bundledBrushManifest(), {{"name", "Hidden"}},
              oneStamp);
    writePack("Brushes/ink/.Dot.vkbrush", bundledBrushManifest(), {{"name", "Dot"}}, oneStamp);
    writePack("Brushes/ink/deep/Deep.vkbrush", bundledBrushManifest(), {{"name", "Deep"}},
              oneStamp);
    writePack("Brushes/ink/FillInBrushes.vkbrush", bundledFillManifest(), {{"name", "Fill"}},
              {{"assets/textures/t/tile.png", bundledPng()}});
    // The one pack expected to load. Its extension is in capitals, so the match on the extension
    // has to ignore case.
    writePack("Brushes/ink/Good.VKBRUSH", bundledBrushManifest(), {{"name", "Good"}}, oneStamp);
    writePack("Textures/paper/BrushInTextures.vkfill", bundledBrushManifest(), {{"name", "Wrong"}},
              {{"assets/textures/t/tile.png", bundledPng()}});
    // A file with the right extension that is not an archive must be passed over without keeping
    // Good.VKBRUSH in the same folder from loading.
    QFile junk(dir.filePath("Brushes/ink/NotAZip.vkbrush"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip");
    junk.close();

    load();

    EXPECT_EQ(bundledStampNames(), QStringList{"Good"});
    EXPECT_TRUE(BrushTextures::bundledTileIndices().empty());
    EXPECT_TRUE(BrushTextures::bundledFillTextureIndices().empty());
    // The empty "paper" folder is still a category of the texture grid.
    EXPECT_TRUE(PanelCategoryKeys::fillPanelTabKeys().contains("bundled:paper"));
    // A dot folder is left out as a category too, not just as a source of packs.
    EXPECT_FALSE(PanelCategoryKeys::brushPanelTabKeys().contains("bundled:.hidden"));
}

TEST_F(BundledContentTest, FoldersAreVisitedIgnoringCaseAndIdsNameFolderPackAndAsset)
{
    // The folders are created in the order b, A, c and expected back as A, b, c, so the result
    // can't come from creation order.
    for (const QString& folder : QStringList{"b", "A", "c"})
        writePack("Brushes/" + folder + "/P.vkbrush", bundledBrushManifest(), {{"name", folder}},
                  {{"assets/stamps/leaf/0.png", bundledPng()}});
    load();

    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 3u);
    QStringList folders;
    for (int i : stamps)
        folders.append(BrushTextures::bundledStampCategoryFolder(i));
    EXPECT_EQ(folders, (QStringList{"A", "b", "c"}));
    EXPECT_EQ(BrushTextures::bundledStampTextureRefId(stamps[0]), "A/P/leaf");

    // The id is folder/pack/asset. The folder and asset are trimmed, while the pack keeps its
    // spaces in the middle part. A blank asset falls back to the trimmed pack name, giving "ink/
    // Inky /Inky", and a blank folder leaves just the trimmed asset, "leaf".
    EXPECT_EQ(bundledAssetRefId("ink", "Inky", "leaf"), "ink/Inky/leaf");
    EXPECT_EQ(bundledAssetRefId(" ink ", " Inky ", "  "), "ink/ Inky /Inky");
    EXPECT_EQ(bundledAssetRefId("  ", "Inky", " leaf "), "leaf");
}

TEST_F(BundledContentTest, StampNamesComeFromThePackOrFromEachStampsMeta)
{
    // With a single stamp the pack's name wins over the stamp's own meta.json, and it is trimmed:
    // " Solo " becomes "Solo".
    writePack("Brushes/one/Single.vkbrush", bundledBrushManifest(), {{"name", " Solo "}},
              {{"assets/stamps/x/0.png", bundledPng()},
               {"assets/stamps/x/meta.json", bundledJson({{"displayName", "Ignored"}})}});
    // Two stamps and no pack name: alpha takes the trimmed name from its meta.json, and beta,
    // which has none, falls back to its asset folder name.
    writePack("Brushes/two/Double.vkbrush", bundledBrushManifest(), {},
              {{"assets/stamps/alpha/0.png", bundledPng()},
               {"assets/stamps/alpha/meta.json", bundledJson({{"displayName", " Alpha Leaf "}})},
               {"assets/stamps/beta/0.png", bundledPng()}});
    load();
    EXPECT_EQ(bundledStampNames(), (QStringList{"Solo", "Alpha Leaf", "beta"}));
}

TEST_F(BundledContentTest, VariantsDecodeInNumberOrderAndOneBadVariantDropsItsStamp)
{
    // The two shapes are opposites, so the order of the variants can be read from which edges of
    // the cell are painted.
    const QByteArray wide = bundledPng(40, 20);
    const QByteArray tall = bundledPng(20, 40);
    // In "bad", variant 1 can't be decoded, and the good variants 0 and 2 don't save the stamp. In
    // "good", x and -1 are not variant numbers and are ignored without dropping it, leaving 10 and
    // 2. Sorted as text 10 would come before 2; sorted as numbers 2 comes first. The key of
    // variant 2 also mixes case and a backslash, yet joins the same stamp.
    writePack("Brushes/v/Variants.vkbrush", bundledBrushManifest(), {{"name", "V"}},
              {{"assets/stamps/bad/0.png", bundledPng()},
               {"assets/stamps/bad/1.png", "corrupt"},
               {"assets/stamps/bad/2.png", bundledPng()},
               {"assets/stamps/good/10.png", tall},
               {"assets/STAMPS/good\\2.PNG", wide},
               {"assets/stamps/good/x.png", bundledPng()},
               {"assets/stamps/good/-1.png", bundledPng()}});
    load();

    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(BrushTextures::bundledStampTextureRefId(stamps[0]), "v/Variants/good");
    ASSERT_EQ(BrushTextures::stampShapeVariantCount(stamps[0]), 2);
    // Variant 2 is the wide picture and comes first: its shape fills the cell across.
    const QImage first = BrushTextures::stampTipPixmap(stamps[0], 0).toImage();
    const QImage second = BrushTextures::stampTipPixmap(stamps[0], 1).toImage();
    // The middle of the cell, used for both axes. Point (2, c) lies by the left edge and (c, 2) by
    // the top edge, so a wide shape paints the first and leaves the second empty, and a tall one
    // does the reverse.
    const int c = first.width() / 2;
    EXPECT_GT(qAlpha(first.pixel(2, c)), 0);
    EXPECT_EQ(qAlpha(first.pixel(c, 2)), 0);
    EXPECT_EQ(qAlpha(second.pixel(2, c)), 0);
    EXPECT_GT(qAlpha(second.pixel(c, 2)), 0);
}

TEST_F(BundledContentTest, KeysInCapitalsAndBackslashesNameTheSameVariant)
{
    // Both keys come down to stamp s, variant 0, once case and slashes are evened out, so they
    // count as one variant and not two.
    writePack("Brushes/k/Keys.vkbrush", bundledBrushManifest(), {{"name", "K"}},
              {{"assets/stamps/s/0.png", bundledPng()},
               {"assets\\Stamps\\s\\0.PNG", bundledPng(10, 40)}});
    load();
    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(BrushTextures::stampShapeVariantCount(stamps[0]), 1);
}

TEST_F(BundledContentTest, OneTileFillPackIsNamedAfterThePackAndKeepsPreserveColor)
{
    // The pack's single tile takes the pack name "Grain" over "Other" from tile.json, but
    // preserveColor from that same file still applies. The picture is 48 by 24, so the expected
    // repeat of 48 matches its width.
    writePack("Textures/paper/Grain.vkfill", bundledFillManifest("preset"), {{"name", "Grain"}},
              {{"assets/textures/g/tile.png", bundledPng(48, 24)},
               {"assets/textures/g/tile.json",
                bundledJson({{"displayName", "Other"}, {"preserveColor", true}})}});
    // With two tiles the pack name "Two" is not used: a takes "First" from its tile.json and b
    // falls back to its key. The .bak entry must not add a texture, which keeps the total at
    // three.
    writePack("Textures/paper/Two.vkfill", bundledFillManifest(), {{"name", "Two"}},
              {{"assets/textures/a/tile.png", bundledPng()},
               {"assets/textures/a/tile.json", bundledJson({{"displayName", "First"}})},
               {"assets/textures/b/tile.png", bundledPng()},
               {"assets/textures/b/tile.png.bak", bundledPng()}});
    load();

    const std::vector<int> fills = BrushTextures::bundledFillTextureIndices();
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[0]), "Grain");
    EXPECT_EQ(BrushTextures::fillTextureColorMode(fills[0]), 2); // its own colours
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(fills[0]), 48);
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[1]), "First");
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[2]), "b");
    EXPECT_EQ(BrushTextures::fillTextureColorMode(fills[1]), 1);
    EXPECT_EQ(BrushTextures::bundledFillTextureRefId(fills[0]), "paper/Grain/g");
}

TEST_F(BundledContentTest, PresetPackSettingsBecomeTheStampsShippedDefaults)
{
    // The texture reference names an id that doesn't exist. The settings must still land on the
    // pack's one stamp, with the index replaced by the one that stamp was registered under.
    writePack("Brushes/p/Preset.vkbrush", bundledBrushManifest("preset"),
              {{"name", "P"},
               {"settings",
                QJsonObject{{"texture", QJsonObject{{"kind", "user-stamp"}, {"id", "nowhere"}}},
                            {"spacing", 0.7},
                            {"countPerStep", 3}}}},
              {{"assets/stamps/only/0.png", bundledPng()}});
    load();
    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 1u);
    StrokeBrushSettings settings;
    ASSERT_TRUE(BrushTextures::bundledBrushDefaultSettings(settings, stamps[0]));
    EXPECT_EQ(settings.index, stamps[0]);
    // The has flags record that the pack gave a value, so they are checked beside the values
    // themselves.
    EXPECT_TRUE(settings.hasSpacing);
    EXPECT_DOUBLE_EQ(settings.spacing, 0.7);
    EXPECT_TRUE(settings.hasCountPerStep);
    EXPECT_EQ(settings.countPerStep, 3);
}

TEST_F(BundledContentTest, LibraryPacksGiveEachItemItsEntrysSettings)
{
    // Builds an entry whose texture id equals a tile's key. The rotation differs between entries
    // and so shows which entry a texture received.
    const auto fillEntry = [](const QString& id, double rotation) {
        return QJsonObject{
            {"name", "entry " + id},
            {"settings", QJsonObject{{"texture", QJsonObject{{"kind", "user-tile"}, {"id", id}}},
                                     {"scale", 2.0},
                                     {"rotation", rotation}}}};
    };
    // The trailing 5 is not an object. It has to be skipped without disturbing the two entries
    // before it.
    writePack("Textures/lib/Lib.vkfill", bundledFillManifest("library"),
              {{"name", "Lib"},
               {"entries", QJsonArray{fillEntry("one", 10.0), fillEntry("two", 20.0), 5}}},
              {{"assets/textures/one/tile.png", bundledPng()},
               {"assets/textures/two/tile.png", bundledPng()}});
    const auto brushEntry = [](const QString& kind, const QString& id, double spacing) {
        return QJsonObject{
            {"settings", QJsonObject{{"texture", QJsonObject{{"kind", kind}, {"id", id}}},
                                     {"spacing", spacing}}}};
    };
    // One brush pack may hold both a stamp and a tile. Each entry's kind and id lead to its own
    // item, so the spacing 0.3 goes to the stamp and 0.9 to the tile.
    writePack("Brushes/lib/Mixed.vkbrush", bundledBrushManifest("library"),
              {{"name", "Mixed"},
               {"entries", QJsonArray{brushEntry("user-stamp", "dot", 0.3),
                                      brushEntry("user-tile", "cloth", 0.9)}}},
              {{"assets/stamps/dot/0.png", bundledPng()},
               {"assets/textures/cloth/tile.png", bundledPng()}});
    // An unknown pack kind doesn't stop the stamp from registering, but it gets no default
    // settings, so the query for them returns false further down.
    writePack("Brushes/lib/Odd.vkbrush", bundledBrushManifest("something"), {{"name", "Odd"}},
              {{"assets/stamps/z/0.png", bundledPng()}});
    load();

    const std::vector<int> fills = BrushTextures::bundledFillTextureIndices();
    ASSERT_EQ(fills.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        FillTextureSettings settings;
        ASSERT_TRUE(BrushTextures::bundledFillTextureDefaultSettings(fills[i], settings));
        EXPECT_EQ(settings.index, fills[i]);
        EXPECT_DOUBLE_EQ(settings.scale, 2.0);
        EXPECT_DOUBLE_EQ(settings.rotation, i == 0 ? 10.0 : 20.0);
    }
    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 2u); // Mixed's dot and Odd's z: another kind still registers
    StrokeBrushSettings stamp;
    ASSERT_TRUE(BrushTextures::bundledBrushDefaultSettings(stamp, stamps[0]));
    EXPECT_DOUBLE_EQ(stamp.spacing, 0.3);
    StrokeBrushSettings odd;
    EXPECT_FALSE(BrushTextures::bundledBrushDefaultSettings(odd, stamps[1]));
    const std::vector<int> tiles = BrushTextures::bundledTileIndices();
    ASSERT_EQ(tiles.size(), 1u);
    StrokeBrushSettings tile;
    ASSERT_TRUE(BrushTextures::bundledBrushDefaultSettings(tile, tiles[0]));
    EXPECT_DOUBLE_EQ(tile.spacing, 0.9);
}

// Each way an entry of a fill library finds its texture, one entry per way, each with a rotation
// of its own: a shipped reference by the full id; the full id as the pack registered it; a key
// that ends with the id; an id that ends with a key; a key that ends with the id's last part; a
// key that ends with the entry's name; and the only texture of a pack.
TEST_F(BundledContentTest, EachRuleOfALibraryEntryFindsItsOwnTexture)
{
    // No name here is the ending of another, so a match by ending can hit one texture at most.
    // With six textures in the pack, the rule for a pack's only texture can't step in either.
    const QStringList ids{"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};
    QMap<QString, QByteArray> tiles;
    for (const QString& id : ids)
        tiles.insert("assets/textures/" + id + "/tile.png", bundledPng());
    const auto entry = [](const QString& name, const QJsonObject& texture, double rotation) {
        QJsonObject settings{{"rotation", rotation}};
        // The texture is left out entirely when empty, so the foxtrot entry can be matched by its
        // name alone.
        if (!texture.isEmpty())
            settings.insert("texture", texture);
        QJsonObject object{{"settings", settings}};
        if (!name.isEmpty())
            object.insert("name", name);
        return object;
    };
    const auto ref = [](const QString& kind, const QString& id) {
        return QJsonObject{{"kind", kind}, {"id", id}};
    };
    // Rotations rise by 10 in the order of ids. For delta the id "elsewhere/lib/Lib/delta" ends
    // with the registered "lib/Lib/delta"; for echo neither full string ends with the other, and
    // the last part of "other/echo" makes the match.
    writePack("Textures/lib/Lib.vkfill", bundledFillManifest("library"),
              {{"name", "Lib"},
               {"entries", QJsonArray{entry({}, ref("bundled-fill", "lib/Lib/alpha"), 10),
                                      entry({}, ref("user-tile", "lib/Lib/bravo"), 20),
                                      entry({}, ref("user-tile", "charlie"), 30),
                                      entry({}, ref("user-tile", "elsewhere/lib/Lib/delta"), 40),
                                      entry({}, ref("user-tile", "other/echo"), 50),
                                      entry("foxtrot", {}, 60)}}},
              tiles);
    // The id matches nothing and the entry has no name, so golf gets its settings just for being
    // the pack's single texture.
    writePack("Textures/solo/Solo.vkfill", bundledFillManifest("library"),
              {{"name", "Solo"},
               {"entries", QJsonArray{entry({}, ref("user-tile", "nothing-here"), 70)}}},
              {{"assets/textures/golf/tile.png", bundledPng()}});
    load();

    const QStringList refIds{"lib/Lib/alpha", "lib/Lib/bravo",   "lib/Lib/charlie", "lib/Lib/delta",
                             "lib/Lib/echo",  "lib/Lib/foxtrot", "solo/Solo/golf"};
    // The expected rotation is worked out from the position, 10 for alpha up to 70 for golf, so
    // refIds must stay in the same order as the entries above.
    for (qsizetype i = 0; i < refIds.size(); ++i) {
        SCOPED_TRACE(refIds[i].toStdString());
        const int index = BrushTextures::bundledFillTextureIndexFromRef(refIds[i]);
        ASSERT_GE(index, 0);
        FillTextureSettings settings;
        ASSERT_TRUE(BrushTextures::bundledFillTextureDefaultSettings(index, settings));
        EXPECT_EQ(settings.index, index);
        EXPECT_DOUBLE_EQ(settings.rotation, 10.0 * double(i + 1));
    }
}

// A tile's settings file is looked up by its exact name: "Tile.JSON" beside the picture is not it.
TEST_F(BundledContentTest, OnlyAnExactlyNamedTileJsonIsRead)
{
    // Both settings files ask for a name and for kept colours, and differ in the case of the file
    // name. Tile a therefore falls back to its key and to colour mode 1, while b gets "Right" and
    // mode 2. Two tiles are needed, since a lone tile would be named after the pack.
    writePack("Textures/paper/Two.vkfill", bundledFillManifest(), {{"name", "Two"}},
              {{"assets/textures/a/tile.png", bundledPng()},
               {"assets/textures/a/Tile.JSON",
                bundledJson({{"displayName", "Wrong"}, {"preserveColor", true}})},
               {"assets/textures/b/tile.png", bundledPng()},
               {"assets/textures/b/tile.json",
                bundledJson({{"displayName", "Right"}, {"preserveColor", true}})}});
    load();
    const std::vector<int> fills = BrushTextures::bundledFillTextureIndices();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[0]), "a");
    EXPECT_EQ(BrushTextures::fillTextureColorMode(fills[0]), 1);
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[1]), "Right");
    EXPECT_EQ(BrushTextures::fillTextureColorMode(fills[1]), 2);
}

TEST_F(BundledContentTest, UserStampsKeepTheirIndexesAndShippedStampsTakeTheNext)
{
    // The user stamp has to be registered before the load, because the index given to the shipped
    // stamp depends on what is already taken: with 130 in use, the pack's stamp gets 131.
    std::vector<QPixmap> tip{QPixmap::fromImage(QImage::fromData(bundledPng()))};
    ASSERT_EQ(BrushTextures::registerUserStampVariants(tip, 130, "Mine"), 130);
    writePack("Brushes/after/Later.vkbrush", bundledBrushManifest(), {{"name", "Later"}},
              {{"assets/stamps/s/0.png", bundledPng()}});
    load();
    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0], 131);
    EXPECT_TRUE(BrushTextures::isUserStamp(130));
}

TEST_F(BundledContentTest, MissingRootLoadsNothing)
{
    loadBundledBrushAndTextureContent(dir.filePath("nowhere"));
    EXPECT_TRUE(bundledStampsInOrder().empty());
    // SetUp cleared the registered folders, so the three keys left are those the fill panel has
    // without any bundled folder.
    EXPECT_EQ(PanelCategoryKeys::fillPanelTabKeys().size(), 3);
}

// The packs compiled into the program: two stamps in the "Ink" folder, a paper tile and one
// colour-keeping paper fill texture.
TEST_F(BundledContentTest, ShippedPacksRegisterTheirStampsTileAndFillTexture)
{
    // Called without a path, this loads the packs built into the program, and the fixture's
    // temporary tree plays no part.
    loadBundledBrushAndTextureContent();
    const std::vector<int> stamps = bundledStampsInOrder();
    ASSERT_EQ(stamps.size(), 2u);
    for (int i : stamps) {
        EXPECT_EQ(BrushTextures::bundledStampCategoryFolder(i), "Ink");
        StrokeBrushSettings settings;
        EXPECT_TRUE(BrushTextures::bundledBrushDefaultSettings(settings, i));
    }
    EXPECT_EQ(bundledStampNames(), (QStringList{"Dry Leaf", "Speckle"}));
    ASSERT_EQ(BrushTextures::bundledTileIndices().size(), 1u);
    const std::vector<int> fills = BrushTextures::bundledFillTextureIndices();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(BrushTextures::bundledFillTextureDisplayName(fills[0]), "Paper Grain");
    EXPECT_EQ(BrushTextures::bundledFillTextureCategoryFolder(fills[0]), "Paper");
    FillTextureSettings fill;
    EXPECT_TRUE(BrushTextures::bundledFillTextureDefaultSettings(fills[0], fill));
    // Both 128-pixel pictures repeat at their own size: a repeat of one scene unit would show
    // the grain as a flat tone.
    EXPECT_DOUBLE_EQ(fill.scale, 128.0);
    // Just the index is set here, so the resolved scale of 128 has to come from the tile's own
    // defaults and not from a value in these settings.
    StrokeBrushSettings paper;
    paper.index = BrushTextures::bundledTileIndices().front();
    EXPECT_DOUBLE_EQ(resolvedTileScale(paper), 128.0);
}
