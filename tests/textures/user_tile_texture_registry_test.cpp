/*
 * Checks how a picture becomes a user tile: first the pure conversion in prepareTileTextureImage,
 * then a registry that stores the result and lists it. The registry tests write a source file,
 * import it, and read the stored picture, metadata or list back from disk, so a wrong write shows
 * even when the returned result looks right. An import hands back an id, which leads to the files,
 * and a brush index, which leads to the name, the pack export and the removal. The last tests
 * damage files on purpose and check what survives a load followed by a save.
 */
#include "textures/user_tile_texture_registry.h"

#include "common/sixteen_bit_pictures.h"
#include "common/test_support.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The name needs a suffix, because QImage::save picks the file format from it. The result of the
// save is not checked here, so a failed write shows up as an import error in the calling test.
QString tileSourceFile(const QString& name, const QImage& image)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

QImage solidTileImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Converting gives the tests one plain 32-bit layout whatever format the reader chose. A missing
// or unreadable file yields a null image, which the size checks catch.
QImage storedTileImage(const QString& id)
{
    return QImage(UserTileTextureRegistry::tileAssetPath(id))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class UserTileImportTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The front entry is fetched anew on each turn because every removal changes the list. The
        // loop ends only if removeTexture really shortens it, also for a tile whose picture file a
        // test has already deleted.
        while (!registry.entries().empty())
            registry.removeTexture(registry.entries().front().brushIndex);
    }

    // GoogleTest builds the fixture anew for each test, so the entries start empty. The paths come
    // from static functions, so files left on disk are not tied to one registry.
    UserTileTextureRegistry registry;
};

TEST(PrepareTileTextureImageTest, LargePicturesShrinkToTheLongestSide)
{
    struct Case
    {
        QSize in;
        QSize out;
    };
    // The longest side is limited to 1024 and the other follows in proportion: 1000 * 1024 / 4000
    // = 256. For 3000 by 1 the short side would be 0.34, so it is held at 1. Pictures already
    // within the limit are never enlarged.
    const Case cases[] = {{{4000, 1000}, {1024, 256}},
                          {{3000, 1}, {1024, 1}},
                          {{1024, 1024}, {1024, 1024}},
                          {{10, 700}, {10, 700}}};
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        const QImage tile = prepareTileTextureImage(
            solidTileImage(c.in.width(), c.in.height(), qRgb(90, 20, 20)), true, &width, &height);
        EXPECT_EQ(tile.size(), c.out);
        // The out parameters report the size after shrinking, not that of the source.
        EXPECT_EQ(QSize(width, height), c.out);
    }
    // Starts at 5 so that the reset to 0 can be seen. The height pointer is left out, which the
    // function has to accept.
    int width = 5;
    EXPECT_TRUE(prepareTileTextureImage(QImage(), false, &width).isNull());
    EXPECT_EQ(width, 0);
}

TEST(PrepareTileTextureImageTest, GreyModesFollowTheTransparency)
{
    // An opaque ramp: stretched so the darkest pixel is 0 and the brightest 255.
    QImage photo(4, 1, QImage::Format_RGB32);
    photo.setPixel(0, 0, qRgb(40, 60, 80));
    photo.setPixel(1, 0, qRgb(100, 100, 100));
    photo.setPixel(2, 0, qRgb(150, 120, 90));
    photo.setPixel(3, 0, qRgb(200, 190, 180));
    QImage stretched = prepareTileTextureImage(photo, false);
    EXPECT_EQ(stretched.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(stretched.pixel(3, 0), qRgba(255, 255, 255, 255));
    // L = (77 R + 150 G + 29 B) >> 8: 56, 100, 125, 191; (100 - 56) * 255 / 135 rounded = 83.
    EXPECT_EQ(qRed(stretched.pixel(1, 0)), (44 * 255 + 67) / 135);

    // One colour: uniform opaque grey of its luminance.
    const QImage flat = prepareTileTextureImage(solidTileImage(3, 3, qRgb(200, 0, 0)), false);
    // With one luminance the range is 0 and a stretch would divide by it, so the plain value
    // stands: (77 * 200) >> 8 = 60.
    EXPECT_EQ(flat.pixel(1, 1), qRgba(60, 60, 60, 255));

    // One pixel in a hundred transparent: alpha kept, colour grey.
    QImage cutout = solidTileImage(10, 10, qRgba(0, 0, 255, 255));
    cutout.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QImage kept = prepareTileTextureImage(cutout, false);
    EXPECT_EQ(kept.pixel(0, 0), 0u);
    // Blue alone gives (29 * 255) >> 8 = 28. No stretch happens when alpha is kept; with the
    // transparent pixel counted as 0, it would have lifted 28 to 255.
    EXPECT_EQ(kept.pixel(5, 5), qRgba(28, 28, 28, 255));

    // One alpha everywhere, below 250: the whole picture is see-through on purpose, so the
    // alpha is kept though it never varies.
    const QImage veil =
        prepareTileTextureImage(solidTileImage(10, 10, qRgba(0, 0, 255, 200)), false);
    EXPECT_EQ(veil.pixel(5, 5), qRgba(28, 28, 28, 200));

    // Alpha between 240 and 255, below 250 on fewer than one in a hundred: opaque.
    QImage nearly = solidTileImage(20, 10, qRgba(0, 0, 0, 255));
    // One pixel of 200 is half a percent, below the one in a hundred that the cutout above just
    // reaches, so its alpha of 240 is raised to 255.
    nearly.setPixel(0, 0, qRgba(0, 0, 0, 240));
    // White beside black already spans 0 to 255, so the stretch leaves both ends where they are.
    nearly.setPixel(1, 0, qRgba(255, 255, 255, 255));
    const QImage opaque = prepareTileTextureImage(nearly, false);
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);
    EXPECT_EQ(opaque.pixel(1, 0), qRgba(255, 255, 255, 255));

    // Preserving colour keeps colours and alpha.
    const QImage coloured = prepareTileTextureImage(cutout, true);
    EXPECT_EQ(coloured.pixel(5, 5), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(coloured.pixel(0, 0)), 0);
}

TEST_F(UserTileImportTest, ImportFromFileStoresAndRegistersTheTile)
{
    const QString path = tileSourceFile(QStringLiteral("Big Wall.png"),
                                        solidTileImage(4000, 1000, qRgb(10, 200, 30)));
    // The blank name makes the registry take the file's base name, here "Big Wall" without its
    // suffix.
    const UserTileImportResult result = registry.importFromImageFile(path, QString(), false);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(QSize(result.width, result.height), QSize(1024, 256));
    EXPECT_EQ(result.id.size(), 36);
    EXPECT_TRUE(BrushTextures::isUserTile(result.brushIndex));
    EXPECT_EQ(registry.displayNameForIndex(result.brushIndex), QStringLiteral("Big Wall"));
    EXPECT_EQ(storedTileImage(result.id).size(), QSize(1024, 256));
    QFile meta(UserTileTextureRegistry::tileMetaPath(result.id));
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    // Comparing the whole object also fails on an extra key: the name is not stored in this
    // metadata file.
    EXPECT_EQ(QJsonDocument::fromJson(meta.readAll()).object(),
              QJsonObject({{"preserveColor", false}}));

    // A path of nothing but spaces counts as no selection and gets its own message, apart from the
    // one for a file that cannot be read.
    EXPECT_EQ(registry.importFromImageFile(QStringLiteral("  "), QString(), false).error,
              QStringLiteral("No image file was selected."));
    const UserTileImportResult missing =
        registry.importFromImageFile(vktest::testTempDir() + "/none.png", QString(), false);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("Could not read ")))
        << missing.error.toStdString();
    // Still the one tile from the first import: neither failed call left an entry behind.
    EXPECT_EQ(registry.entries().size(), 1u);
}

// A tile keeps the transparent colour of a 16-bit RGB PNG (which Qt's reader garbles).
TEST_F(UserTileImportTest, ASixteenBitPngKeepsItsTransparentColour)
{
    // Each channel repeats one byte, so narrowing it to 8 bits is exact: 0x8080 is 128 * 257 and
    // becomes 128.
    const vktest::Rgb16 key{0x0101, 0x0202, 0x0303};
    std::vector<std::vector<vktest::Rgb16>> rows(4, std::vector<vktest::Rgb16>(4, key));
    // Rows come first here, so row 1, column 2 is read back below as pixel(2, 1).
    rows[1][2] = {0xFFFF, 0x8080, 0x0000}; // 255, 128, 0
    const QString path = vktest::testTempDir() + "/keyed tile.png";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::sixteenBitRgbPng(rows, true, key));
    // Closing flushes the buffered bytes; the import opens the same path and must find the whole
    // file.
    file.close();
    // Colour is preserved because the grey conversion would hide whether the channels were read
    // correctly.
    const UserTileImportResult result = registry.importFromImageFile(path, QString(), true);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const QImage tile = storedTileImage(result.id);
    ASSERT_EQ(tile.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(tile.pixel(3, 3)), 0);
    EXPECT_EQ(tile.pixel(2, 1), qRgba(255, 128, 0, 255));
}

TEST_F(UserTileImportTest, NamesAreMadeUnique)
{
    const QString path =
        tileSourceFile(QStringLiteral("t.png"), solidTileImage(4, 4, qRgb(1, 2, 3)));
    // Names are compared without regard to case, but the asked spelling is kept. The third "Wood"
    // meets "Wood" and then "wood (2)", so it becomes "Wood (3)". The same picture is used
    // throughout: only names have to differ.
    const QString names[][2] = {{QStringLiteral("Wood"), QStringLiteral("Wood")},
                                {QStringLiteral("wood"), QStringLiteral("wood (2)")},
                                {QStringLiteral("Wood"), QStringLiteral("Wood (3)")}};
    for (const auto& [asked, given] : names) {
        const UserTileImportResult result = registry.importFromImageFile(path, asked, false);
        ASSERT_TRUE(result.error.isEmpty());
        EXPECT_EQ(registry.displayNameForIndex(result.brushIndex), given);
    }
    // This call only proposes a name and registers nothing, so "Custom Texture" is still free for
    // the import further down.
    EXPECT_EQ(registry.uniqueDisplayName(QString()), QStringLiteral("Custom Texture"));
    // A blank name once "Custom Texture" is taken.
    const UserTileImportResult blank = registry.importFromImageFile(path, QString(), false);
    ASSERT_TRUE(blank.error.isEmpty());
    EXPECT_EQ(registry.displayNameForIndex(blank.brushIndex), QStringLiteral("t"))
        << "a blank name takes the file's";
    ASSERT_TRUE(registry.importFromImageFile(path, QStringLiteral("Custom Texture"), false)
                    .error.isEmpty());
    // Spaces count as blank and fall back to "Custom Texture", which is now taken and so gets the
    // number 2.
    EXPECT_EQ(registry.uniqueDisplayName(QStringLiteral("  ")),
              QStringLiteral("Custom Texture (2)"));
}

TEST_F(UserTileImportTest, RotatedJpegAndWebpImportUpright)
{
    for (const char* name : {"images/exif_rotated.jpg", "images/picture.webp"}) {
        const UserTileImportResult result =
            registry.importFromImageFile(vktest::fixturePath(QString::fromLatin1(name)), {}, true);
        ASSERT_TRUE(result.error.isEmpty()) << name << result.error.toStdString();
        const QImage tile = storedTileImage(result.id);
        if (QByteArray(name).endsWith(".jpg")) {
            // Upright it is 8 by 16 with red on top.
            ASSERT_EQ(tile.size(), QSize(8, 16));
            // JPEG is lossy, so the colours are tested against a threshold; the WebP branch can
            // ask for exact values.
            EXPECT_GT(qRed(tile.pixel(4, 2)), 200);
            EXPECT_GT(qBlue(tile.pixel(4, 13)), 200);
        } else {
            ASSERT_EQ(tile.size(), QSize(16, 8));
            EXPECT_EQ(tile.pixel(2, 4), qRgb(255, 0, 0));
            EXPECT_EQ(tile.pixel(13, 4), qRgb(0, 0, 255));
        }
    }
}

TEST_F(UserTileImportTest, PackTilesImportByTheirFolders)
{
    const QByteArray png = vktest::solidPng(QColor(120, 60, 30), 6, 6);
    // The folder under assets/textures becomes the id. Backslashes and capitals are accepted,
    // while "..", a deeper folder and bytes that are no picture are turned down, which leaves two
    // of the five pictures.
    const QMap<QString, QByteArray> pack = {
        {QStringLiteral("Assets\\Textures\\abc\\TILE.PNG"), png},
        {QStringLiteral("assets/textures/named/tile.png"), png},
        {QStringLiteral("assets/textures/named/tile.json"),
         QByteArray(R"({"displayName":"Bark","preserveColor":true})")},
        {QStringLiteral("assets/textures/../tile.png"), png},
        {QStringLiteral("assets/textures/deep/sub/tile.png"), png},
        {QStringLiteral("assets/textures/broken/tile.png"), QByteArray("nope")},
    };
    EXPECT_EQ(registry.importAllFromPackAssets(pack, QStringLiteral("From Pack")), 2);
    const UserTileTextureEntry* abc = registry.entryForId(QStringLiteral("abc"));
    ASSERT_NE(abc, nullptr);
    // Without a tile.json the tile takes the name passed for the pack and is not colour
    // preserving; "named" gets both values from its own file.
    EXPECT_EQ(abc->name, QStringLiteral("From Pack"));
    EXPECT_FALSE(abc->preserveColor);
    const UserTileTextureEntry* named = registry.entryForId(QStringLiteral("named"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, QStringLiteral("Bark"));
    EXPECT_TRUE(named->preserveColor);
    // The exact colour proves that preserveColor took effect: as grey this pixel would be 19110 >>
    // 8 = 74 in each channel.
    EXPECT_EQ(storedTileImage(QStringLiteral("named")).pixel(2, 2), qRgb(120, 60, 30));
    EXPECT_EQ(registry.entryForId(QStringLiteral("deep")), nullptr);
    // The bytes have to be decoded before a folder is made, or a rejected tile would leave an
    // empty one.
    EXPECT_FALSE(QFileInfo::exists(UserTileTextureRegistry::userTilesAssetsDir() + "/broken"));
    // Again: nothing new.
    EXPECT_EQ(registry.importAllFromPackAssets(pack, QString()), 0);
    EXPECT_EQ(registry.entries().size(), 2u);

    QMap<QString, QByteArray> out;
    registry.collectPackAssets(named->brushIndex, out);
    // The exported JSON carries the name as well, and the paths have the form the import accepts,
    // so a tile can go out and come back in.
    EXPECT_EQ(QJsonDocument::fromJson(out.value("assets/textures/named/tile.json")).object(),
              QJsonObject({{"displayName", "Bark"}, {"preserveColor", true}}));
    EXPECT_TRUE(out.contains("assets/textures/named/tile.png"));

    // Its picture gone from the folder, the tile adds nothing to a pack.
    ASSERT_TRUE(QFile::remove(UserTileTextureRegistry::tileAssetPath(QStringLiteral("named"))));
    // A second, empty map is needed because the first already holds this tile. Not even the JSON
    // may be added without its picture.
    QMap<QString, QByteArray> none;
    registry.collectPackAssets(named->brushIndex, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(UserTileImportTest, AListThatFailedToLoadIsKeptBeforeTheNextSave)
{
    const QString path = UserTileTextureRegistry::userTilesConfigPath();
    // QFile::open does not create folders, and nothing in this test has saved a list yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The array is never closed, so parsing fails as it would for a file cut off in the middle of
    // a write.
    file.write("{\"version\": 1, \"entries\": [");
    file.close();
    EXPECT_FALSE(registry.loadFromUserConfig());
    // The save has to succeed after the failed load, and must first set the old bytes aside under
    // the ".unreadable" name, or the user's list would be overwritten by an empty one.
    ASSERT_TRUE(registry.saveToUserConfig());
    QFile kept(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"version\": 1, \"entries\": ["));
    QFile fresh(path);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    // toInt() gives 0 for a missing value, so 1 shows that a real list was written.
    EXPECT_EQ(QJsonDocument::fromJson(fresh.readAll()).object().value("version").toInt(), 1);
}

// A tile whose picture is there but does not read at one start stays in the list through that
// run's saves; a tile imported meanwhile at the same index moves it to an index of its own.
TEST_F(UserTileImportTest, ATileWhosePictureDoesNotReadKeepsItsEntry)
{
    // Written into the list below as the damaged tile's index, so that the later import can land
    // on the same one.
    const int nextIndex = BrushTextures::allocateNextUserTileBrushIndex();
    const QString path = UserTileTextureRegistry::userTilesConfigPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QDir().mkpath(QFileInfo(UserTileTextureRegistry::tileAssetPath("away")).absolutePath());
        QFile damaged(UserTileTextureRegistry::tileAssetPath("away"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The file exists but cannot be decoded, which is a different case from a picture that is
        // gone.
        damaged.write("\x89PNG not a picture");
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(
                       QJsonObject{{"version", 1},
                                   {"entries", QJsonArray{QJsonObject{{"id", "away"},
                                                                      {"name", "Away"},
                                                                      {"brushIndex", nextIndex},
                                                                      {"width", 8},
                                                                      {"height", 8},
                                                                      {"preserveColor", true}}}}})
                       .toJson());
    }
    // The recorder is shared by the whole program, so earlier messages would upset the count of
    // one below.
    vktest::userMessages().clear();
    // Loading succeeds although a tile is unusable: the tile is left out of entries() and the user
    // is told once, with the folder to look in.
    ASSERT_TRUE(registry.loadFromUserConfig());
    EXPECT_TRUE(registry.entries().empty());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.contains(
        QDir::toNativeSeparators(UserTileTextureRegistry::userTilesAssetsDir())))
        << vktest::userMessages().shown[0].text.toStdString();
    const UserTileImportResult fresh =
        registry.importFromImageFile(tileSourceFile("fresh.png", solidTileImage(8, 8, 0xff336699)),
                                     QStringLiteral("Fresh"), false);
    ASSERT_TRUE(fresh.error.isEmpty()) << fresh.error.toStdString();
    // The save must write both the registered tile and the one held back at loading, which
    // entries() does not show.
    ASSERT_TRUE(registry.saveToUserConfig());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject away;
    std::vector<int> indexes;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(file.readAll()).object().value("entries").toArray()) {
        indexes.push_back(value.toObject().value("brushIndex").toInt());
        if (value.toObject().value("id").toString() == QStringLiteral("away"))
            away = value.toObject();
    }
    ASSERT_FALSE(away.isEmpty()) << "the entry is still listed";
    EXPECT_EQ(away.value("name").toString(), QStringLiteral("Away"));
    EXPECT_TRUE(away.value("preserveColor").toBool());
    ASSERT_EQ(indexes.size(), 2u);
    // Which of the two comes first does not matter; they only must not share an index, as names
    // and removals are looked up by it.
    EXPECT_NE(indexes[0], indexes[1]);
}
