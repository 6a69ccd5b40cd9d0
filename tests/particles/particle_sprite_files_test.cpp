// Sprite set bytes, the user sprite library, sets embedded in projects and presets, and sets
// built from imported images.
#include "particle_library_fixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Sprite bytes written field by field, so a test can put any value in any field.
QByteArray spriteBytes(qint32 version, qint32 columns, qint32 rows, qint32 frames,
                       const QByteArray& png, const QString& name = QStringLiteral("Set"),
                       bool hasColor = false, bool flipbook = false)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint32(0x564B5053) << version << name << columns << rows << frames << hasColor
        << flipbook << png;
    return bytes;
}

QImage sheetOf(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

TEST_F(ParticleLibraryTest, PackedBytesFollowTheFileLayoutAndReadBack)
{
    ParticleSpriteSet fire = twoCellSet(QStringLiteral("Fire"));
    const QByteArray bytes = ParticleSprites::packSet(fire);
    const QByteArray head = QByteArray::fromHex("564B5053"
                                                "00000001"
                                                "00000008"
                                                "0046006900720065");
    EXPECT_EQ(bytes.left(head.size()), head);
    // Then columns 2, rows 1, frames 2, the two flags.
    EXPECT_EQ(bytes.mid(head.size(), 14), QByteArray::fromHex("000000020000000100000002"
                                                              "0101"));

    ParticleSpriteSet read;
    read.ref = QStringLiteral("keep");
    ASSERT_TRUE(ParticleSprites::unpackSet(bytes, read));
    EXPECT_EQ(read.ref, QStringLiteral("keep"));
    EXPECT_EQ(read.name, QStringLiteral("Fire"));
    EXPECT_EQ(read.sheet.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(read.sheet, fire.sheet);
    EXPECT_EQ(read.columns, 2);
    EXPECT_EQ(read.frameCount, 2);
    EXPECT_TRUE(read.hasColor);
    EXPECT_TRUE(read.flipbook);
    // A set read from bytes packs to exactly those bytes.
    EXPECT_EQ(ParticleSprites::packSet(read), bytes);
}

TEST_F(ParticleLibraryTest, DamagedAndTruncatedBytesAreRefused)
{
    const QByteArray png = pngOf(sheetOf(6, 3, qRgba(0, 255, 0, 255)));
    ParticleSpriteSet set;
    EXPECT_FALSE(ParticleSprites::unpackSet(spriteBytes(0, 1, 1, 1, png), set));
    EXPECT_FALSE(ParticleSprites::unpackSet(spriteBytes(1, 1, 1, 1, QByteArray()), set));
    EXPECT_FALSE(ParticleSprites::unpackSet(spriteBytes(1, 1, 1, 1, "not a png"), set));
    EXPECT_FALSE(ParticleSprites::unpackSet(QByteArray(), set));
    QByteArray wrongMagic = spriteBytes(1, 1, 1, 1, png);
    wrongMagic[0] = 'X';
    EXPECT_FALSE(ParticleSprites::unpackSet(wrongMagic, set));
    const QByteArray whole = spriteBytes(1, 1, 1, 1, png);
    for (qsizetype cut : {qsizetype(3), qsizetype(9), qsizetype(20), whole.size() - 1})
        EXPECT_FALSE(ParticleSprites::unpackSet(whole.left(cut), set)) << cut;

    // A later version is read; a nonsense grid is made valid.
    ASSERT_TRUE(ParticleSprites::unpackSet(spriteBytes(7, -2, 3, 0, png), set));
    EXPECT_EQ(set.columns, 1);
    EXPECT_EQ(set.rows, 3);
    EXPECT_EQ(set.frameCount, 1);
    // A grid wider and taller than the sheet is held to one pixel a cell, counted in 64 bits.
    ASSERT_TRUE(
        ParticleSprites::unpackSet(spriteBytes(1, 2000000000, 2000000000, 2000000000, png), set));
    EXPECT_EQ(set.columns, 6);
    EXPECT_EQ(set.rows, 3);
    EXPECT_EQ(set.frameCount, 18);
    EXPECT_EQ(set.frameRect(17), QRect(5, 2, 1, 1));
}

TEST_F(ParticleLibraryTest, FolderFilesRegisterUnderTheirBaseNamesAndBadOnesAreSkipped)
{
    const QString dir = ParticleSprites::userLibraryDir();
    const QByteArray bytes = ParticleSprites::packSet(twoCellSet(QStringLiteral("Flame")));
    putFile(dir + "/My Fire.vksprite", bytes);
    putFile(dir + "/a.b.vksprite", bytes);
    putFile(dir + "/broken.vksprite", bytes.left(bytes.size() / 2));
    putFile(dir + "/notes.txt", bytes);

    // The first need of a user ref reads the folder.
    const ParticleSpriteSet* fire = ParticleSprites::find(QStringLiteral("user:My Fire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name, QStringLiteral("Flame"));
    EXPECT_EQ(fire->sheet, twoCellSet(QString()).sheet);
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("user:")),
              QStringList({"user:My Fire", "user:a.b"}));
    EXPECT_TRUE(ParticleSprites::canDeleteUserSet(QStringLiteral("user:a.b")));
}

TEST_F(ParticleLibraryTest, SavedSetsReopenWithTheSamePixelsAndDeleteWithTheirFile)
{
    ParticleSpriteSet set = twoCellSet(QStringLiteral("Leaf"));
    const QString ref = ParticleSprites::saveUserSet(set);
    ASSERT_TRUE(ref.startsWith(QLatin1String("user:")));
    const QString id = ref.mid(5);
    EXPECT_EQ(id.size(), 16);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(id).hasMatch());
    const QString path = ParticleSprites::userLibraryDir() + "/" + id + ".vksprite";
    ParticleSpriteSet reread;
    ASSERT_TRUE(ParticleSprites::unpackSet(fileContents(path), reread));
    EXPECT_EQ(reread.sheet, set.sheet);
    EXPECT_EQ(reread.name, QStringLiteral("Leaf"));

    // A fresh process reads it from the folder.
    resetRegistryOnly();
    ASSERT_NE(ParticleSprites::find(ref), nullptr);
    EXPECT_EQ(ParticleSprites::find(ref)->sheet, set.sheet);

    EXPECT_TRUE(ParticleSprites::deleteUserSet(ref));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ParticleSprites::find(ref), nullptr);
}

TEST_F(ParticleLibraryTest, ASaveThatCannotBeWrittenRegistersNothing)
{
    // A plain file where the folder should be: the folder cannot be made.
    const QString dir = ParticleSprites::userLibraryDir();
    putFile(dir, "in the way");
    QString error;
    EXPECT_TRUE(ParticleSprites::saveUserSet(twoCellSet(QStringLiteral("Lost")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("user:")).isEmpty());
    // A project set that cannot be copied keeps its reference, and the reason names the folder.
    const QString project = ParticleSprites::adoptEmbedded(
        QString(), ParticleSprites::packSet(twoCellSet(QStringLiteral("Kept"))));
    QString why;
    EXPECT_EQ(ParticleSprites::promoteToUserSet(project, &why), project);
    EXPECT_TRUE(why.contains(dir)) << why.toStdString();
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("user:")).isEmpty());
    QFile::remove(dir);

    // A set without a picture would write a file that never opens again.
    EXPECT_TRUE(ParticleSprites::saveUserSet(ParticleSpriteSet()).isEmpty());
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("user:")).isEmpty());
}

TEST_F(ParticleLibraryTest, RefsFromFilesNeverSteerADeletionOutOfTheFolder)
{
    const QString dir = ParticleSprites::userLibraryDir();
    const QByteArray bytes = ParticleSprites::packSet(twoCellSet(QStringLiteral("Victim")));
    putFile(dir + "/kept.vksprite", bytes);
    const QString outside = QDir::cleanPath(dir + "/../../x.vksprite");
    putFile(outside, bytes);
    const QString sibling = QDir::cleanPath(dir + "/../y.vksprite");
    putFile(sibling, bytes);
    ASSERT_NE(ParticleSprites::find(QStringLiteral("user:kept")), nullptr);

    for (const char* ref : {"user:../../x", "user:../y", "user:", "user:/tmp/x", "user:sub/kept",
                            "user:..", "project:../../x", "builtin:circle"}) {
        const QString text = QString::fromLatin1(ref);
        EXPECT_FALSE(ParticleSprites::canDeleteUserSet(text)) << ref;
        // Nothing is removed; for a user reference that is no failure, any other is refused.
        EXPECT_EQ(ParticleSprites::deleteUserSet(text), text.startsWith("user:")) << ref;
    }
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(sibling));
    EXPECT_TRUE(QFile::exists(dir + "/kept.vksprite"));
    EXPECT_NE(ParticleSprites::find(ParticleSprites::kCircle), nullptr);

    // A user ref registered by other means than the folder offers no deletion either.
    ParticleSpriteSet stray = twoCellSet(QStringLiteral("Stray"));
    stray.ref = QStringLiteral("user:kept2");
    ParticleSprites::registerSet(stray);
    EXPECT_FALSE(ParticleSprites::canDeleteUserSet(stray.ref));
    EXPECT_TRUE(ParticleSprites::canDeleteUserSet(QStringLiteral("user:kept")));
    QFile::remove(outside);
    QFile::remove(sibling);
}

TEST_F(ParticleLibraryTest, EmbeddedSetsAreAdoptedByContent)
{
    const QByteArray bytes = ParticleSprites::packSet(twoCellSet(QStringLiteral("Shared")));
    // Two emitters embedding equal bytes share one project set.
    const QString first = ParticleSprites::adoptEmbedded(QStringLiteral("user:elsewhere"), bytes);
    const int serial = int(ParticleSprites::find(first)->serial);
    const QString second = ParticleSprites::adoptEmbedded(QString(), bytes);
    EXPECT_TRUE(first.startsWith(QLatin1String("project:")));
    EXPECT_EQ(first.size(), 8 + 40);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ParticleSprites::find(first)->serial, serial);
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("project:")), QStringList{first});
    EXPECT_EQ(ParticleSprites::find(first)->sheet, twoCellSet(QString()).sheet);

    // Bytes that are no set leave the reference as it was.
    EXPECT_EQ(ParticleSprites::adoptEmbedded(QStringLiteral("user:x"), "junk"),
              QStringLiteral("user:x"));

    // The user's own set wins only while it is the set the file carried.
    const QString mine = ParticleSprites::saveUserSet(twoCellSet(QStringLiteral("Mine")));
    const QByteArray mineBytes = ParticleSprites::packSet(*ParticleSprites::find(mine));
    EXPECT_EQ(ParticleSprites::adoptEmbedded(mine, mineBytes), mine);
    const QByteArray other =
        ParticleSprites::packSet(twoCellSet(QStringLiteral("Mine"), qRgba(0, 255, 0, 255)));
    const QString adopted = ParticleSprites::adoptEmbedded(mine, other);
    ASSERT_TRUE(adopted.startsWith(QLatin1String("project:")));
    EXPECT_EQ(ParticleSprites::find(adopted)->sheet.pixel(5, 0), qRgba(0, 255, 0, 255));
    // Same content packed by another encoder (here: PNG without compression) counts as the same.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    twoCellSet(QString()).sheet.save(&buffer, "PNG", 100);
    const QByteArray repacked = spriteBytes(1, 2, 1, 2, png, QStringLiteral("Mine"), true, true);
    ASSERT_NE(repacked, mineBytes);
    EXPECT_EQ(ParticleSprites::adoptEmbedded(mine, repacked), mine);

    // Promotion copies a project set into the library under a new user ref.
    const QString promoted = ParticleSprites::promoteToUserSet(first);
    ASSERT_TRUE(promoted.startsWith(QLatin1String("user:")));
    EXPECT_NE(ParticleSprites::find(first), nullptr);
    EXPECT_EQ(ParticleSprites::find(promoted)->sheet, ParticleSprites::find(first)->sheet);
    EXPECT_EQ(ParticleSprites::promoteToUserSet(mine), mine);
    EXPECT_EQ(ParticleSprites::promoteToUserSet(QStringLiteral("project:gone")),
              QStringLiteral("project:gone"));
}

TEST_F(ParticleLibraryTest, ImagesBecomeSquareCelledSheets)
{
    struct Case
    {
        QSize image;
        int columns, rows, used, maxCell;
        QSize sheet;
        int frames;
        QRect firstCellDrawn; // where frame 0's opaque pixels land
    };
    for (const Case& c : {// 250 x 250 cells scaled by 128 / 250 = 0.512 fill 128-pixel cells.
                          Case{{1000, 500}, 4, 2, 0, 128, {512, 256}, 8, {0, 0, 128, 128}},
                          // 64 x 128 cells: 20 x 128 exceeds 2048, so the cell halves to 64; frames
                          // 32 x 64 centred at x 16.
                          Case{{64, 2560}, 1, 20, 0, 128, {64, 1280}, 20, {16, 0, 32, 64}},
                          // 5 x 5 cells grow to the smallest cell of 8 (scale 1.6).
                          Case{{50, 50}, 10, 10, 0, 128, {80, 80}, 100, {0, 0, 8, 8}},
                          // Used cells within the grid are kept; beyond it, every cell.
                          Case{{40, 40}, 2, 2, 3, 128, {40, 40}, 3, {0, 0, 20, 20}},
                          Case{{40, 40}, 2, 2, 9, 128, {40, 40}, 4, {0, 0, 20, 20}}}) {
        QImage image(c.image, QImage::Format_ARGB32);
        image.fill(qRgba(128, 128, 128, 255));
        const ParticleSpriteSet set =
            ParticleSprites::buildSetFromImage(image, c.columns, c.rows, c.used, c.maxCell);
        EXPECT_EQ(set.sheet.size(), c.sheet) << c.image.width();
        EXPECT_EQ(set.sheet.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(set.frameCount, c.frames) << c.image.width();
        EXPECT_EQ(set.columns, c.columns);
        EXPECT_TRUE(set.ref.isEmpty() && set.name.isEmpty() && !set.flipbook && set.serial == 0);
        EXPECT_FALSE(set.hasColor);
        // The opaque pixels of cell 0 cover the expected rectangle (inner pixels checked).
        const QRect r = c.firstCellDrawn;
        EXPECT_EQ(qAlpha(set.sheet.pixel(r.center())), 255);
        EXPECT_EQ(qAlpha(set.sheet.pixel(r.left() + 1, r.top() + 1)), 255);
        EXPECT_EQ(qAlpha(set.sheet.pixel(r.right() - 1, r.bottom() - 1)), 255);
        if (r.left() > 0) {
            EXPECT_EQ(qAlpha(set.sheet.pixel(r.left() - 2, r.center().y())), 0);
        }
        if (r.right() + 2 < set.sheet.width() / c.columns) {
            EXPECT_EQ(qAlpha(set.sheet.pixel(r.right() + 2, r.center().y())), 0);
        }
    }
    // Cells past the used count stay transparent.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(qRgba(128, 128, 128, 255));
    const ParticleSpriteSet three = ParticleSprites::buildSetFromImage(image, 2, 2, 3, 128);
    EXPECT_EQ(qAlpha(three.sheet.pixel(30, 30)), 0);
}

TEST_F(ParticleLibraryTest, ColourIsAVisibleSpreadOfMoreThan38)
{
    struct Case
    {
        QRgb pixel;
        bool colour;
    };
    for (const Case& c :
         {Case{qRgba(200, 161, 161, 255), true}, Case{qRgba(200, 162, 162, 255), false},
          Case{qRgba(128, 128, 128, 255), false}, Case{qRgba(255, 0, 0, 31), false},
          Case{qRgba(255, 0, 0, 32), true}}) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(qRgba(90, 90, 90, 255));
        image.setPixel(0, 0, c.pixel);
        EXPECT_EQ(ParticleSprites::imageHasColor(image), c.colour) << std::hex << c.pixel;
    }
    EXPECT_FALSE(ParticleSprites::imageHasColor(QImage()));
    // A coloured image becomes a coloured set.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 255));
    EXPECT_TRUE(ParticleSprites::buildSetFromImage(red, 1, 1, 0, 128).hasColor);
}
