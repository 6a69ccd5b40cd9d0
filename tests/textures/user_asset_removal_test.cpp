/*
 * Checks that a project keeps its own copy of a stamp or tile its scene uses when the user deletes
 * the import, and which pictures a carried tip may be made from. The tests import a generated
 * picture into a user registry or pack one into a blob, then look at both the project's records
 * and the engine side. The records live in local objects, but the drawable pictures sit behind
 * static BrushTextures calls shared by all tests, so each test clears the carried ones before it
 * ends.
 */
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QBuffer>
#include <QImage>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <map>

namespace {

// The grey matters for stamps: luminance 30 becomes alpha 255 - 30 = 225, which is what lets the
// later check for a tip alpha above 200 pass.
QString removalSourcePicture()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 30));
    const QString path = vktest::testTempDir() + QStringLiteral("/removal.png");
    image.save(path);
    return path;
}

QByteArray removalEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Only the XML text is returned; the asset map is there because writeXml takes one, and is
// dropped.
QString carriedXml(const ProjectEmbeddedStamps& stamps)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    std::map<QString, QByteArray> assets;
    stamps.writeXml(writer, &assets);
    return xml;
}

} // namespace

TEST(UserAssetRemovalTest, DeletingAUsedStampLeavesTheProjectItsCopy)
{
    UserStampRegistry registry;
    ProjectEmbeddedStamps stamps;
    const UserStampImportResult imported =
        registry.importFromPngFiles({removalSourcePicture()}, QStringLiteral("Smudge"));
    ASSERT_TRUE(imported.error.isEmpty());
    const int index = imported.brushIndex;
    QString error;
    // The true says that the scene uses the stamp. It must leave the user registry and turn up as
    // a project stamp under the same index, so whatever refers to that index still finds a
    // picture.
    ASSERT_TRUE(removeUserStampKeepingProjectCopy(registry, stamps, index, true, &error))
        << error.toStdString();
    EXPECT_FALSE(registry.isUserStampIndex(index));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
    const ProjectEmbeddedStamp* record = stamps.entryForBrushIndex(index);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isCarried());
    EXPECT_TRUE(carriedXml(stamps).contains(QStringLiteral("id=\"%1\"").arg(imported.id)));
    // The tip still draws: its alpha is the imported shape's.
    EXPECT_GT(qAlpha(BrushTextures::stampTipPixmap(index).toImage().pixel(32, 32)), 200);
    BrushTextures::clearProjectEmbeddedStamps();

    // A stamp the scene does not use simply goes.
    const UserStampImportResult unused =
        registry.importFromPngFiles({removalSourcePicture()}, QStringLiteral("Unused"));
    ASSERT_TRUE(removeUserStampKeepingProjectCopy(registry, stamps, unused.brushIndex, false));
    EXPECT_EQ(stamps.entryForBrushIndex(unused.brushIndex), nullptr);
    // The stamp left the registry in the call before, so even a removal marked as used fails, and
    // no project copy is made up for it.
    EXPECT_FALSE(
        removeUserStampKeepingProjectCopy(registry, stamps, unused.brushIndex, true, &error));
    EXPECT_EQ(error, QStringLiteral("Custom stamp not found."));
}

TEST(UserAssetRemovalTest, DeletingAMatchedTileMakesItCarriedAgain)
{
    UserTileTextureRegistry registry;
    ProjectEmbeddedTextures textures;
    const UserTileImportResult imported =
        registry.importFromImageFile(removalSourcePicture(), QStringLiteral("Slate"), false);
    ASSERT_TRUE(imported.error.isEmpty());
    const int index = imported.brushIndex;
    // As a load leaves it when the user's own tile serves the project's copy.
    ASSERT_TRUE(textures.upsertFromUserRegistry(index, registry));
    // With this flag set the user's tile stands in for the project's copy. The removal takes that
    // tile away, so the record has to count as carried again and be registered under the same
    // index.
    textures.entryForBrushIndex(index)->matchesUserTile = true;
    ASSERT_TRUE(removeUserTileKeepingProjectCopy(registry, textures, index, true));
    const ProjectEmbeddedTexture* record = textures.entryForBrushIndex(index);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isCarried());
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(index));
    EXPECT_FALSE(BrushTextures::pixmap(index).isNull());
    BrushTextures::clearProjectEmbeddedTiles();
}

TEST(UserAssetRemovalTest, CarriedTipsArePngOnlyAndPrepared)
{
    QImage big(300, 150, QImage::Format_ARGB32);
    big.fill(qRgba(255, 255, 255, 255));
    ProjectEmbeddedStamp record;
    record.id = QStringLiteral("carried");
    record.name = QStringLiteral("Carried");
    record.brushIndex = BrushTextures::allocateNextStampBrushIndex();
    // The blob claims an enormous cell: the tip is prepared to at most 256 pixels.
    record.assetBlob = packEmbeddedStampAsset(100000, {removalEncoded(big, "PNG")});
    ProjectEmbeddedStamps stamps;
    ASSERT_TRUE(stamps.registerEntryIntoEngine(record));
    EXPECT_EQ(BrushTextures::stampTipCellSize(record.brushIndex), 256);
    // A JPEG is no carried tip.
    record.brushIndex = BrushTextures::allocateNextStampBrushIndex();
    // A fresh index keeps the tip registered above from answering for this one, and a cell of 64
    // is an ordinary size, so the encoding is what gets the blob refused.
    record.assetBlob = packEmbeddedStampAsset(64, {removalEncoded(big, "JPG")});
    EXPECT_FALSE(stamps.registerEntryIntoEngine(record));
    BrushTextures::clearProjectEmbeddedStamps();
}
