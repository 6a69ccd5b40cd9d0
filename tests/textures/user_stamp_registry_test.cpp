/*
 * Follows imported stamps from picture to stored tip, to the saved list and back at the next
 * start. An import turns each picture into an alpha tip in a square cell, writes the tips as
 * 0.png, 1.png and so on in a folder named by the stamp's id, and registers them with
 * BrushTextures under a brush index. The JSON list ties ids to indices and variant counts, and a
 * second registry that loads it plays the next start. Disk and BrushTextures are shared by the
 * registries, so the tests watch which of them removes a registration.
 */
#include "textures/user_stamp_registry.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A picture of one colour saved as a PNG in the test's folder.
QString stampSourceFile(const QString& name, int width, int height, QColor colour = Qt::black,
                        QImage::Format format = QImage::Format_RGB32)
{
    // RGB32 has no alpha, so the importer derives it from luminance; the default black then gives
    // full alpha, the easiest value to tell from clear. A later call with the same name replaces
    // the file.
    QImage image(width, height, format);
    image.fill(colour);
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    image.save(path, "PNG");
    return path;
}

// Reads the file the import wrote, not the picture in memory. One fixed format makes pixel checks
// independent of how the PNG is stored, and a missing file gives a null image of size 0 x 0, which
// fails the size checks.
QImage storedTip(const QString& id, int variant)
{
    return QImage(UserStampRegistry::stampAssetDir(id) + QStringLiteral("/%1.png").arg(variant))
        .convertToFormat(QImage::Format_ARGB32);
}

// Packs hand over bytes instead of paths, so their pictures never touch the disk before the
// import.
QByteArray stampPngBytes(int width, int height, QColor colour = Qt::black)
{
    return vktest::solidPng(colour, width, height);
}

// Replaces the whole list. It returns void because ASSERT_TRUE needs that, and a failed assertion
// leaves only this helper, not the calling test. The file closes on return, so a load right after
// sees all the bytes.
void writeStampList(const QJsonObject& root)
{
    const QString path = UserStampRegistry::userStampsConfigPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
}

} // namespace

// Takes out the stamps a test registered, so the brush texture registry holds none of them.
class UserStampRegistryTest : public ::testing::Test
{
protected:
    // Takes the front entry each time because a removal shortens the list being walked. A test
    // that loaded the same stamps into both registries clears one list first where a registration
    // should be removed only once.
    void TearDown() override
    {
        for (UserStampRegistry* registry : {&registry, &reopened}) {
            while (!registry->entries.empty())
                registry->removeStamp(registry->entries.front().brushIndex);
        }
    }

    UserStampRegistry registry;
    // Plays the next start: it loads the list that the first registry saved, and its entries carry
    // the same brush indices.
    UserStampRegistry reopened;
};

TEST_F(UserStampRegistryTest, ImportChoosesTheCellAndCentresTheShape)
{
    struct Case
    {
        int width;
        int height;
        int cell;
        QRect shape; // where the scaled picture lands in the cell
    };
    // The longer side picks the cell, and the picture is scaled up or down to fill it: 50 gives
    // 64, 100 gives 128 and 800 stops at 256. For 100 x 50 the scaled size is 128 x 64, so the
    // shape starts at (128 - 64) / 2 = 32; for 800 x 400 it is 256 x 128 and starts at 64.
    const Case cases[] = {
        {50, 50, 64, QRect(0, 0, 64, 64)},
        {100, 50, 128, QRect(0, 32, 128, 64)},
        {800, 400, 256, QRect(0, 64, 256, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const UserStampImportResult result = registry.importFromPngFiles(
            {stampSourceFile(QStringLiteral("src.png"), c.width, c.height)}, QString());
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(result.cellSize, c.cell);
        EXPECT_EQ(result.importedCount, 1);
        const QImage tip = storedTip(result.id, 0);
        ASSERT_EQ(tip.size(), QSize(c.cell, c.cell));
        // Black becomes full alpha inside the shape; outside it all is clear.
        EXPECT_EQ(qAlpha(tip.pixel(c.shape.center())), 255);
        // One pixel in from the corners, so that blending along the scaled edge does not decide
        // the result.
        EXPECT_EQ(qAlpha(tip.pixel(c.shape.topLeft() + QPoint(1, 1))), 255);
        EXPECT_EQ(qAlpha(tip.pixel(c.shape.bottomRight() - QPoint(1, 1))), 255);
        // A square picture has no clear band, and top - 2 would lie outside the image. For 100 x
        // 50 the rows read are 30 and 97, because QRect::bottom() is the last row inside, 95.
        if (c.shape.top() > 0) {
            EXPECT_EQ(qAlpha(tip.pixel(c.cell / 2, c.shape.top() - 2)), 0);
            EXPECT_EQ(qAlpha(tip.pixel(c.cell / 2, c.shape.bottom() + 2)), 0);
        }
        EXPECT_TRUE(BrushTextures::isUserStamp(result.brushIndex));
    }
}

TEST_F(UserStampRegistryTest, VariantsShareTheLargestCell)
{
    const QStringList files = {stampSourceFile(QStringLiteral("a.png"), 40, 40),
                               stampSourceFile(QStringLiteral("b.png"), 100, 30),
                               stampSourceFile(QStringLiteral("c.png"), 300, 200)};
    // Alone, the first two would get cells of 64 and 128. The 300 pixel side of the third asks for
    // 256, and all variants of one stamp must share a cell.
    const UserStampImportResult result = registry.importFromPngFiles(files, QStringLiteral("Trio"));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.cellSize, 256);
    EXPECT_EQ(result.importedCount, 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(storedTip(result.id, n).size(), QSize(256, 256));
    EXPECT_EQ(BrushTextures::stampShapeVariantCount(result.brushIndex), 3);
    // The length of a UUID written without braces.
    EXPECT_EQ(result.id.size(), 36);
}

TEST_F(UserStampRegistryTest, ImportRefusesEmptyAndTooManyFilesAndUnreadableOnes)
{
    // Empty paths are not counted as files, so two of them give the same answer as an empty
    // selection.
    UserStampImportResult result = registry.importFromPngFiles({QString(), QString()}, QString());
    EXPECT_EQ(result.error, QStringLiteral("No PNG files were selected."));
    const QString one = stampSourceFile(QStringLiteral("one.png"), 8, 8);
    QStringList many;
    // One more than the limit of 32; the same readable file each time, so only the count can be
    // refused.
    for (int i = 0; i < 33; ++i)
        many.append(one);
    result = registry.importFromPngFiles(many, QString());
    EXPECT_EQ(result.error, QStringLiteral("A stamp brush can include at most 32 PNG variants."));
    const QString broken = vktest::testTempDir() + QStringLiteral("/broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The readable file comes first, so the import fails with one good picture already named.
    // Nothing of it may remain: the checks below want no entry and no stamp folder.
    result = registry.importFromPngFiles({one, broken}, QString());
    // Only the start is compared, since the rest is the reason given for the failed read.
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Could not read ") + broken + ": "))
        << result.error.toStdString();
    EXPECT_TRUE(registry.entries.empty());
    EXPECT_TRUE(QDir(UserStampRegistry::userStampsAssetsDir())
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(UserStampRegistryTest, OpaquePicturesTurnLuminanceIntoAlpha)
{
    // L = 0.299 R + 0.587 G + 0.114 B, alpha = 255 - L, below 4 clear.
    struct Case
    {
        QRgb colour;
        int alpha;
    };
    // The cases sit on both sides of the cut: 252 gives alpha 3, which is below 4 and becomes 0,
    // while 251 gives 4 and stays. Pure red has luminance 0.299 * 255, about 76, so its alpha is
    // 179.
    const Case cases[] = {{qRgb(255, 255, 255), 0},
                          {qRgb(252, 252, 252), 0},
                          {qRgb(251, 251, 251), 4},
                          {qRgb(0, 0, 0), 255},
                          {qRgb(255, 0, 0), 255 - 76}};
    for (const Case& c : cases) {
        QImage image(2, 1, QImage::Format_RGB32);
        image.fill(c.colour);
        const QImage result = UserStampRegistry::ensureStampAlpha(image);
        EXPECT_EQ(qAlpha(result.pixel(0, 0)), c.alpha) << std::hex << c.colour;
        // Visible pixels turn white and keep their shape in the alpha alone. The colour under a
        // fully clear pixel is left open.
        if (c.alpha > 0) {
            EXPECT_EQ(qRed(result.pixel(0, 0)), 255);
        }
    }
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 20, 30, 255));
    // A single pixel below 255 is enough for the picture to count as having alpha of its own. It
    // then comes back unchanged, opaque pixels and colours included.
    translucent.setPixel(1, 0, qRgba(10, 20, 30, 254));
    EXPECT_EQ(UserStampRegistry::ensureStampAlpha(translucent), translucent);
}

TEST_F(UserStampRegistryTest, NamesAreMadeUnique)
{
    const QString file = stampSourceFile(QStringLiteral("brush.tip.png"), 8, 8);
    // A name of blanks counts as no name, and without a file to borrow one from the fixed default
    // is used.
    EXPECT_EQ(registry.uniqueDisplayName(QStringLiteral("  ")), QStringLiteral("Custom Stamp"));
    // The order matters, since each row is imported on top of the ones before. Names are compared
    // without regard to case but keep the spelling asked for: leaf meets Leaf and gets (2), then
    // LEAF finds (2) taken and gets (3). With no name, the file name loses only its last suffix,
    // so brush.tip.png gives brush.tip.
    const QString names[][2] = {{QStringLiteral("Leaf"), QStringLiteral("Leaf")},
                                {QStringLiteral("leaf"), QStringLiteral("leaf (2)")},
                                {QStringLiteral("LEAF"), QStringLiteral("LEAF (3)")},
                                {QString(), QStringLiteral("brush.tip")}};
    for (const auto& [asked, given] : names) {
        const UserStampImportResult result = registry.importFromPngFiles({file}, asked);
        ASSERT_TRUE(result.error.isEmpty());
        EXPECT_EQ(registry.displayNameForIndex(result.brushIndex), given);
    }
}

TEST_F(UserStampRegistryTest, PackStampsImportOnceWithRenumberedVariants)
{
    // Five ids, of which two can be imported. The gap stamp mixes backslashes, other letter case
    // and an upper-case suffix, and its numbers are neither adjacent nor start at 0. The only-meta
    // stamp has no picture, and an id of .. would name a folder above the stamps.
    const QMap<QString, QByteArray> pack = {
        {QStringLiteral("assets/stamps/abc/meta.json"), QByteArray(R"({"displayName":"Dots"})")},
        {QStringLiteral("assets/stamps/abc/0.png"), stampPngBytes(20, 20)},
        {QStringLiteral("assets/stamps/abc/1.png"), stampPngBytes(20, 10)},
        {QStringLiteral("Assets\\Stamps\\gap\\3.png"), stampPngBytes(30, 30)},
        {QStringLiteral("assets/stamps/gap/7.PNG"), stampPngBytes(30, 30)},
        {QStringLiteral("assets/stamps/only-meta/meta.json"), QByteArray("{}")},
        {QStringLiteral("assets/stamps/../0.png"), stampPngBytes(8, 8)},
    };
    UserStampImportResult result = registry.importFromPackAssets(pack, QStringLiteral("Pack"));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 2);
    const UserStampEntry* abc = registry.entryForId(QStringLiteral("abc"));
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(abc->name, QStringLiteral("Dots"));
    EXPECT_EQ(abc->variantCount, 2);
    const UserStampEntry* gap = registry.entryForId(QStringLiteral("gap"));
    ASSERT_NE(gap, nullptr);
    // Without a meta.json the stamp takes the name passed in for the pack.
    EXPECT_EQ(gap->name, QStringLiteral("Pack"));
    EXPECT_EQ(gap->variantCount, 2);
    // Variants 3 and 7 are stored as 0 and 1. The list records only how many variants there are,
    // so the files have to run from 0 without gaps to be found again.
    EXPECT_TRUE(QFileInfo::exists(UserStampRegistry::stampAssetDir("gap") + "/0.png"));
    EXPECT_TRUE(QFileInfo::exists(UserStampRegistry::stampAssetDir("gap") + "/1.png"));
    EXPECT_FALSE(QFileInfo::exists(UserStampRegistry::stampAssetDir("only-meta")));
    EXPECT_EQ(registry.entries.size(), 2u);

    // The same pack again: nothing new, both counted as present.
    const QDateTime written =
        QFileInfo(UserStampRegistry::stampAssetDir("abc") + "/0.png").lastModified();
    // Stamps already present under their id still add to importedCount, so a repeated import reads
    // as a success. The unchanged file time shows that the stored tip was not written again.
    result = registry.importFromPackAssets(pack, QStringLiteral("Pack"));
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.importedCount, 2);
    EXPECT_EQ(registry.entries.size(), 2u);
    EXPECT_EQ(QFileInfo(UserStampRegistry::stampAssetDir("abc") + "/0.png").lastModified(),
              written);

    // Renumbered variants load again at the next start.
    ASSERT_TRUE(registry.saveToUserConfig());
    ASSERT_TRUE(reopened.loadFromUserConfig());
    ASSERT_NE(reopened.entryForId(QStringLiteral("gap")), nullptr);
    EXPECT_EQ(reopened.entryForId(QStringLiteral("gap"))->brushIndex, gap->brushIndex);
    reopened.entries.clear(); // the same registrations; removed once, by the first registry
}

TEST_F(UserStampRegistryTest, PacksWithNothingImportableSayWhy)
{
    // Two messages keep two situations apart: a pack in which no stamp is found, as here and with
    // a pack that holds only a texture, and a pack whose stamps were found but all refused, as in
    // the cases further down.
    EXPECT_EQ(registry.importFromPackAssets({}, QString()).error,
              QStringLiteral("No stamp assets were found in the pack."));
    EXPECT_EQ(
        registry
            .importFromPackAssets({{QStringLiteral("assets/textures/t/tile.png"), "x"}}, QString())
            .error,
        QStringLiteral("No stamp assets were found in the pack."));
    // A stamp with 33 variants is refused whole and not cut down to 32.
    QMap<QString, QByteArray> tooMany;
    for (int n = 0; n < 33; ++n)
        tooMany.insert(QStringLiteral("assets/stamps/many/%1.png").arg(n), stampPngBytes(4, 4));
    EXPECT_EQ(registry.importFromPackAssets(tooMany, QString()).error,
              QStringLiteral("No stamp assets could be imported from the pack."));
    EXPECT_EQ(
        registry
            .importFromPackAssets(
                {{QStringLiteral("assets/stamps/bad/0.png"), QByteArray("garbage")}}, QString())
            .error,
        QStringLiteral("No stamp assets could be imported from the pack."));
    // A refused stamp must leave no folder behind, whether it failed by its count or by its bytes.
    EXPECT_FALSE(QFileInfo::exists(UserStampRegistry::stampAssetDir("many")));
    EXPECT_FALSE(QFileInfo::exists(UserStampRegistry::stampAssetDir("bad")));
    EXPECT_TRUE(registry.entries.empty());
}

TEST_F(UserStampRegistryTest, IndexesSurviveARestartAndBadListsAreKept)
{
    const QString file = stampSourceFile(QStringLiteral("s.png"), 10, 10);
    const UserStampImportResult first = registry.importFromPngFiles({file}, QStringLiteral("A"));
    const UserStampImportResult second =
        registry.importFromPngFiles({file, file}, QStringLiteral("B"));
    ASSERT_TRUE(first.error.isEmpty() && second.error.isEmpty());
    ASSERT_TRUE(registry.saveToUserConfig());
    ASSERT_TRUE(reopened.loadFromUserConfig());
    ASSERT_EQ(reopened.entries.size(), 2u);
    // A reference is a kind and an id, and it must lead to the index the stamp had before the
    // restart. The kind is matched by exact case, so User-Stamp finds nothing and gives -1.
    EXPECT_EQ(reopened.indexFromTextureRef(QStringLiteral("user-stamp"), first.id),
              first.brushIndex);
    EXPECT_EQ(reopened.entryForId(second.id)->variantCount, 2);
    EXPECT_EQ(reopened.indexFromTextureRef(QStringLiteral("User-Stamp"), first.id), -1);
    // Both registries hold the same registrations now; the first one still has its entries and
    // removes them in TearDown.
    reopened.entries.clear();

    // A list of another version loads nothing and is set aside before the next save.
    writeStampList(QJsonObject{{"version", 2}, {"entries", QJsonArray()}});
    UserStampRegistry newer;
    EXPECT_FALSE(newer.loadFromUserConfig());
    EXPECT_TRUE(newer.entries.empty());
    // The save succeeds although the load failed, because the list it could not use is first kept
    // under the .unreadable name. Finding version 2 in that file shows that the old content was
    // moved there and not lost under the new list.
    ASSERT_TRUE(newer.saveToUserConfig());
    QFile kept(UserStampRegistry::userStampsConfigPath() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(kept.readAll()).object().value("version").toInt(), 2);
}

TEST_F(UserStampRegistryTest, ListedIdsNeverNameAFolderOutside)
{
    // A folder beside the stamps folder that a hostile list tries to reach.
    const QString victim = QFileInfo(UserStampRegistry::userStampsAssetsDir()).absolutePath() +
                           QStringLiteral("/victim");
    // The folder and its readable 0.png really exist, so a load that joined the id to the stamps
    // folder would find a picture and list the entry. An empty registry therefore shows that the
    // id itself was turned down.
    ASSERT_TRUE(QDir().mkpath(victim));
    QImage(8, 8, QImage::Format_ARGB32).save(victim + QStringLiteral("/0.png"));
    writeStampList(QJsonObject{
        {"version", 1},
        {"entries",
         QJsonArray{
             QJsonObject{
                 {"id", "../victim"}, {"name", "V"}, {"brushIndex", 4000}, {"variantCount", 1}},
             QJsonObject{{"id", "big"},
                         {"name", "Big"},
                         {"brushIndex", 4001},
                         {"cellSize", 100000},
                         {"variantCount", 1}},
             QJsonObject{{"id", "none"}, {"brushIndex", 4002}, {"variantCount", 0}}}}});
    // The list as a whole is well formed, so the load succeeds; entries that cannot be used are
    // dropped one by one.
    EXPECT_TRUE(registry.loadFromUserConfig());
    EXPECT_TRUE(registry.entries.empty());
    QString error;
    // A removal goes by the listed entries. As index 4000 was never listed, there is no folder to
    // delete and the picture outside stays.
    EXPECT_FALSE(registry.removeStamp(4000, &error));
    EXPECT_EQ(error, QStringLiteral("Custom stamp not found."));
    EXPECT_TRUE(QFileInfo::exists(victim + QStringLiteral("/0.png")));
}

TEST_F(UserStampRegistryTest, PicturesOfEveryPngKindImport)
{
    QImage grey(12, 12, QImage::Format_Grayscale8);
    grey.fill(30);
    QImage palette(12, 12, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // For an indexed picture this is a colour table position, here black, and not a colour.
    palette.fill(0);
    QImage deep(12, 12, QImage::Format_RGBA64);
    deep.fill(QColor(0, 0, 0));
    QImage alpha(12, 12, QImage::Format_ARGB32);
    // Black at half alpha: luminance alone would give 255, so a result of 128 shows that the
    // picture's own alpha was kept.
    alpha.fill(qRgba(0, 0, 0, 128));
    const std::pair<const char*, QImage> kinds[] = {
        {"grey", grey}, {"palette", palette}, {"deep", deep}, {"alpha", alpha}};
    for (const auto& [name, image] : kinds) {
        const QString path = vktest::testTempDir() + QStringLiteral("/%1.png").arg(name);
        ASSERT_TRUE(image.save(path, "PNG")) << name;
        const UserStampImportResult result = registry.importFromPngFiles({path}, QString());
        ASSERT_TRUE(result.error.isEmpty()) << name << result.error.toStdString();
        // The names are C strings, so they are wrapped in std::string to compare text and not
        // pointers. Grey 30 gives 255 - 30 = 225, and the two opaque black pictures give 255. A 12
        // x 12 picture fills its 64 cell, so (32, 32) lies well inside the shape.
        const int expected = std::string(name) == "alpha"  ? 128
                             : std::string(name) == "grey" ? 225
                                                           : 255;
        EXPECT_NEAR(qAlpha(storedTip(result.id, 0).pixel(32, 32)), expected, 1) << name;
    }
    const UserStampImportResult sixteen =
        registry.importFromPngFiles({vktest::fixturePath(QStringLiteral("images/rgb16.png"))}, {});
    EXPECT_TRUE(sixteen.error.isEmpty()) << sixteen.error.toStdString();
}

TEST_F(UserStampRegistryTest, PackAssetsCarryTipsEvenWhenTheFilesAreGone)
{
    const UserStampImportResult result = registry.importFromPngFiles(
        {stampSourceFile(QStringLiteral("p.png"), 16, 16)}, QStringLiteral("Pebble"));
    ASSERT_TRUE(result.error.isEmpty());
    QMap<QString, QByteArray> assets;
    registry.collectPackAssets(result.brushIndex, assets);
    const QString prefix = QStringLiteral("assets/stamps/%1/").arg(result.id);
    EXPECT_EQ(QJsonDocument::fromJson(assets.value(prefix + "meta.json")).object(),
              QJsonObject({{"displayName", "Pebble"}}));
    EXPECT_TRUE(assets.contains(prefix + "0.png"));
    // With the folder gone, the second collection cannot read the stored file and has to supply
    // the tip from elsewhere. A height of 64 shows that it is the prepared cell and not the 16
    // pixel source.
    QDir(UserStampRegistry::stampAssetDir(result.id)).removeRecursively();
    QMap<QString, QByteArray> fallback;
    registry.collectPackAssets(result.brushIndex, fallback);
    QImage tip;
    ASSERT_TRUE(tip.loadFromData(fallback.value(prefix + "0.png"), "PNG"));
    EXPECT_EQ(tip.height(), 64);
    QMap<QString, QByteArray> none;
    // An index that belongs to no stamp adds nothing to the map, not even a meta.json.
    registry.collectPackAssets(12345, none);
    EXPECT_TRUE(none.isEmpty());
}

// A stamp whose picture is there but does not read at one start stays in the list through that
// run's saves, and is back at a start that can read it. A stamp imported meanwhile may take its
// index; the two must then not share a slot.
TEST_F(UserStampRegistryTest, AStampWhosePictureDoesNotReadKeepsItsEntry)
{
    // Asking for the next index does not reserve it: the import further down is given the same
    // number, which sets up the collision this test needs.
    const int nextIndex = BrushTextures::allocateNextStampBrushIndex();
    {
        // The inner block closes the file, so its bytes are on disk before the load. The file has
        // to exist and fail to decode, since this is about a picture that is present but
        // unreadable.
        ASSERT_TRUE(QDir().mkpath(UserStampRegistry::stampAssetDir("away")));
        QFile damaged(UserStampRegistry::stampAssetDir("away") + QStringLiteral("/0.png"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x89PNG not a picture");
    }
    writeStampList(QJsonObject{{"version", 1},
                               {"entries", QJsonArray{QJsonObject{{"id", "away"},
                                                                  {"name", "Away"},
                                                                  {"brushIndex", nextIndex},
                                                                  {"cellSize", 64},
                                                                  {"variantCount", 1}}}}});
    // The recorder is shared, so it is emptied first; the single message counted below then
    // belongs to this load.
    vktest::userMessages().clear();
    ASSERT_TRUE(registry.loadFromUserConfig());
    EXPECT_TRUE(registry.entries.empty());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.contains(
        QDir::toNativeSeparators(UserStampRegistry::userStampsAssetsDir())))
        << vktest::userMessages().shown[0].text.toStdString();

    const UserStampImportResult fresh = registry.importFromPngFiles(
        {stampSourceFile("fresh.png", 20, 20)}, QStringLiteral("Fresh"));
    ASSERT_TRUE(fresh.error.isEmpty()) << fresh.error.toStdString();
    ASSERT_EQ(fresh.brushIndex, nextIndex);
    // The registry lists only the fresh stamp, yet the save must also write the entry held back by
    // the load, or one bad read would lose the stamp for good.
    ASSERT_TRUE(registry.saveToUserConfig());

    QFile file(UserStampRegistry::userStampsConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject away;
    // Searched by id, so the place of the held entry in the list does not matter.
    for (const QJsonValue& value :
         QJsonDocument::fromJson(file.readAll()).object().value("entries").toArray())
        if (value.toObject().value("id").toString() == QStringLiteral("away"))
            away = value.toObject();
    ASSERT_FALSE(away.isEmpty()) << "the entry is still listed";
    EXPECT_EQ(away.value("name").toString(), QStringLiteral("Away"));
    EXPECT_EQ(away.value("variantCount").toInt(), 1);
    // The fresh stamp is in use under nextIndex and keeps it; the held entry is the one that
    // moves.
    EXPECT_NE(away.value("brushIndex").toInt(), nextIndex);

    // Its picture reads again: the next start lists both, each at an index of its own.
    ASSERT_TRUE(QImage(stampSourceFile("away.png", 64, 64))
                    .save(UserStampRegistry::stampAssetDir("away") + QStringLiteral("/0.png")));
    // The repaired picture is 64 x 64, the cell size its entry lists. Each stamp must come back at
    // exactly the index the saved list gave it, which is stricter than the two merely being
    // different.
    ASSERT_TRUE(reopened.loadFromUserConfig());
    ASSERT_NE(reopened.entryForId("away"), nullptr);
    ASSERT_NE(reopened.entryForId(fresh.id), nullptr);
    EXPECT_EQ(reopened.entryForId(fresh.id)->brushIndex, nextIndex);
    EXPECT_EQ(reopened.entryForId("away")->brushIndex, away.value("brushIndex").toInt());
    EXPECT_EQ(reopened.entryForId("away")->name, QStringLiteral("Away"));
}
