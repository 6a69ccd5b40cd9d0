/*
 * Turns brush texture indexes into saved references of kind, id and index, and back again, against
 * registries that the tests fill themselves. The fixture installs four empty registries before
 * each test and puts the earlier ones back afterwards. User stamps are imported from a PNG file
 * through the stamp registry, while shipped tiles are registered directly with BrushTextures.
 * Reading looks for the id first and uses the index only for some kinds, and fills additionally
 * refuse whatever is no fill tile. The last test writes from a snapshot taken before the stamp is
 * removed.
 */
#include "textures/brush_texture_ref.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QImage>
#include <QJsonObject>
#include <QPixmap>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// Writes an opaque black square to the test's temporary folder and returns its path, because the
// import takes files and not images. Each call overwrites the same file.
QString refStampSource()
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString path = vktest::testTempDir() + QStringLiteral("/ref_stamp.png");
    image.save(path);
    return path;
}

QPixmap refTilePixmap()
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::gray);
    return pixmap;
}

} // namespace

// Installs registries of the test's own, as the director does for the program.
class BrushTextureRefRegistriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The call returns the registries that were installed before, and TearDown needs them to
        // restore the earlier state.
        m_previous = setBrushTextureRegistries({&stamps, &projectStamps, &tiles, &projectTiles});
    }
    void TearDown() override
    {
        // The installed set points at members of this fixture, so it has to be replaced before
        // they are destroyed.
        setBrushTextureRegistries(m_previous);
        // Takes the first entry again and again, since each removal changes the list and an
        // iterator or a counter over it would go wrong.
        while (!stamps.entries.empty())
            stamps.removeStamp(stamps.entries.front().brushIndex);
        while (!tiles.entries().empty())
            tiles.removeTexture(tiles.entries().front().brushIndex);
    }

    // Returns the index of the imported stamp, or -1 when the import reports an error. Tests
    // assert that it is not negative before they use it.
    int importStamp()
    {
        const UserStampImportResult result =
            stamps.importFromPngFiles({refStampSource()}, QStringLiteral("Ref"));
        return result.error.isEmpty() ? result.brushIndex : -1;
    }

    // These are members so that they live as long as the pointers handed over in SetUp. The
    // framework builds a new fixture object for each test, so no entries carry over in them.
    UserStampRegistry stamps;
    ProjectEmbeddedStamps projectStamps;
    UserTileTextureRegistry tiles;
    ProjectEmbeddedTextures projectTiles;

private:
    BrushTextureRegistries m_previous;
};

TEST_F(BrushTextureRefRegistriesTest, BuiltInAndUserItemsWriteKindAndId)
{
    EXPECT_EQ(brushTextureRefToJson(103),
              QJsonObject({{"kind", "builtin-stamp"}, {"id", "stamp/grass"}, {"index", 103}}));
    const int stamp = importStamp();
    ASSERT_GE(stamp, 0);
    // The id is read from the registry, as it is not known before the import.
    const QString id = stamps.textureIdForIndex(stamp);
    EXPECT_EQ(brushTextureRefToJson(stamp),
              QJsonObject({{"kind", "user-stamp"}, {"id", id}, {"index", stamp}}));
    // Found again by its id whatever index the file had.
    int out = -1;
    ASSERT_TRUE(brushTextureRefFromJson(
        QJsonObject({{"kind", "user-stamp"}, {"id", id}, {"index", 7777}}), out));
    EXPECT_EQ(out, stamp);
    // An id nobody has, with the index of an existing user stamp, falls back to that index.
    ASSERT_TRUE(brushTextureRefFromJson(
        QJsonObject({{"kind", "user-stamp"}, {"id", "gone"}, {"index", stamp}}), out));
    EXPECT_EQ(out, stamp);
}

TEST_F(BrushTextureRefRegistriesTest, UnknownReferencesFailAndLeaveTheOutput)
{
    // 42 is a marker: it must still be there after the failed call, which shows that the output is
    // written on success only.
    int out = 42;
    QString error;
    EXPECT_FALSE(brushTextureRefFromJson(QJsonObject({{"index", 6000}}), out, &error));
    EXPECT_EQ(error, QStringLiteral("Unknown brush texture reference."));
    EXPECT_EQ(out, 42);
    // Index 7 is a built-in tile whose number is fixed, so the index alone is enough. 6000 would
    // need a registered tile behind it.
    ASSERT_TRUE(brushTextureRefFromJson(QJsonObject({{"index", 7}}), out));
    EXPECT_EQ(out, 7);
}

TEST_F(BrushTextureRefRegistriesTest, ShippedIdsMatchInAnyCaseButKindsDoNot)
{
    const int tile = BrushTextures::registerBundledTile(refTilePixmap(), QStringLiteral("Burlap"),
                                                        QStringLiteral("Cloth"), 4, 4, false,
                                                        QStringLiteral("Cloth/Burlap"));
    ASSERT_GE(tile, 0);
    EXPECT_EQ(brushTextureKindForIndex(tile), QStringLiteral("bundled-tile"));
    // The fallback is -1, so the result can only come from the id, matched here in a different
    // case.
    EXPECT_EQ(brushTextureIndexFromRef(QStringLiteral("bundled-tile"),
                                       QStringLiteral("cloth/BURLAP"), -1),
              tile);
    // A shipped index is never taken from the fallback.
    EXPECT_EQ(brushTextureIndexFromRef(QStringLiteral("Bundled-Tile"),
                                       QStringLiteral("Cloth/Burlap"), tile),
              -1);
    // In a pack the shipped tile travels as a user tile, slashes made underscores.
    EXPECT_EQ(brushTextureRefToPackJson(tile),
              QJsonObject({{"kind", "user-tile"}, {"id", "Cloth_Burlap"}, {"index", tile}}));
    // Outer blanks are trimmed, and both kinds of slash become underscores.
    EXPECT_EQ(packSafeTextureAssetId(QStringLiteral(" a/b\\c ")), QStringLiteral("a_b_c"));
}

TEST_F(BrushTextureRefRegistriesTest, FillReferencesAcceptOnlyTiles)
{
    const int stamp = importStamp();
    ASSERT_GE(stamp, 0);
    // A shipped tile of the stroke brushes is a tile, yet no fill texture; a shipped fill
    // texture is one.
    const int strokeTile = BrushTextures::registerBundledTile(
        refTilePixmap(), QStringLiteral("Canvas"), QStringLiteral("Cloth"), 4, 4, false,
        QStringLiteral("Cloth/Canvas"));
    ASSERT_GE(strokeTile, 0);
    const int shippedFill = BrushTextures::registerBundledFillTexture(
        refTilePixmap(), QStringLiteral("Linen"), QStringLiteral("Cloth"), 4, 4, false,
        QStringLiteral("Cloth/Linen"));
    ASSERT_GE(shippedFill, 0);
    int out = -1;
    QString error;
    // The refused indexes are a generated stamp, the three tapers, an imported stamp and a shipped
    // tile for strokes. Each one has a reference that can be written, so it is the fill check that
    // turns them down.
    for (int refused : {103, 50, 51, 52, stamp, strokeTile}) {
        // Cleared on each pass, or the message of the pass before would satisfy the check below.
        error.clear();
        EXPECT_FALSE(fillTextureRefFromJson(brushTextureRefToJson(refused), out, &error))
            << refused;
        EXPECT_EQ(error, QStringLiteral("Fill texture reference is not a tile texture."));
    }
    ASSERT_TRUE(fillTextureRefFromJson(brushTextureRefToJson(3), out));
    EXPECT_EQ(out, 3);
    // Set back so that a call which reports success without writing the output is noticed.
    out = -1;
    ASSERT_TRUE(fillTextureRefFromJson(brushTextureRefToJson(shippedFill), out));
    EXPECT_EQ(out, shippedFill);
    const int user =
        BrushTextures::registerUserTile(refTilePixmap(), -1, QStringLiteral("U"), 4, 4, false);
    ASSERT_GE(user, 0);
    ASSERT_TRUE(fillTextureRefFromJson(QJsonObject({{"index", user}}), out));
    EXPECT_EQ(out, user);
    // This tile went straight to BrushTextures and not through the fixture's tile registry, so the
    // loop in TearDown would not find it.
    BrushTextures::unregisterUserTile(user);
}

TEST_F(BrushTextureRefRegistriesTest, ASaveWritesTheSnapshotsReferences)
{
    const int stamp = importStamp();
    ASSERT_GE(stamp, 0);
    const QString id = stamps.textureIdForIndex(stamp);
    // The table has to be taken while the stamp still exists, since its kind and id are looked up
    // now and not when the file is written.
    const BrushTextureRefTable table = brushTextureRefTableForSnapshot();
    // The stamp is deleted on the GUI thread while the save still writes.
    ASSERT_TRUE(stamps.removeStamp(stamp));
    QString xml;
    {
        // The table answers lookups only while this object lives. The inner block ends it before
        // the last check, which asks the live registries.
        const ScopedBrushTextureRefTable scope(&table);
        QXmlStreamWriter writer(&xml);
        writeBrushTextureElement(writer, QStringLiteral("Brush"), stamp);
        writeBrushTextureElement(writer, QStringLiteral("Grass"), 103);
    }
    EXPECT_EQ(xml, QStringLiteral("<Brush kind=\"user-stamp\" id=\"%1\">%2</Brush>"
                                  "<Grass kind=\"builtin-stamp\" id=\"stamp/grass\">103</Grass>")
                       .arg(id)
                       .arg(stamp));
    // Without the snapshot the live registries answer: the stamp is gone.
    EXPECT_TRUE(brushTextureIdForIndex(stamp).isEmpty());
}
