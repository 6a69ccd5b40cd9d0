// Opening a project whose carried tiles and stamps name their pictures many times over: records
// that share a file share its picture, and pictures that would cost far more memory than the file
// holds are refused by name, the open scene kept.

#include "director/carried_assets.h"
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "model/scene_fx.h"
#include "particles/particle_sprites.h"
#include "project/project_container.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <iterator>
#include <map>
#include <vector>

namespace {

QString carriedOpenPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

// A blank square PNG of `side` pixels; `mark` sets the alpha of its first pixel so that files of
// one size differ. Blank pictures pack about a thousand to one.
QByteArray blankPng(int side, int mark = 0)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 255, 255, mark));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString carriedKey(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

struct CarriedRecord
{
    int index = 0;
    QByteArray bytes; // the tile's PNG or the stamp's blob
};

// The project saved from `d` with the given "Texture" and "Stamp" records, their files stored in
// the container beside the scene as a save stores them.
QString writeCarriedProject(Director& d, const QString& name,
                            const std::vector<CarriedRecord>& tiles,
                            const std::vector<CarriedRecord>& stamps)
{
    const QString saved = carriedOpenPath(name + QStringLiteral("_saved.vkproj"));
    EXPECT_TRUE(d.saveProjectTo(saved));
    QFile in(saved);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    std::map<QString, QByteArray> assets;
    QByteArray scene = decodeProjectSceneBytes(in, &assets);
    QByteArray records;
    if (!tiles.empty()) {
        records += "<EmbeddedTextures>";
        for (const CarriedRecord& tile : tiles) {
            assets[carriedKey(tile.bytes)] = tile.bytes;
            records += QStringLiteral("<Texture index=\"%1\" id=\"t%1\" name=\"T\" width=\"8\" "
                                      "height=\"8\" preserveColor=\"false\"><AssetHash>%2"
                                      "</AssetHash></Texture>")
                           .arg(tile.index)
                           .arg(carriedKey(tile.bytes))
                           .toUtf8();
        }
        records += "</EmbeddedTextures>";
    }
    if (!stamps.empty()) {
        records += "<EmbeddedStamps>";
        for (const CarriedRecord& stamp : stamps) {
            assets[carriedKey(stamp.bytes)] = stamp.bytes;
            records += QStringLiteral("<Stamp index=\"%1\" id=\"s%1\" name=\"S\" cellSize=\"256\" "
                                      "variantCount=\"1\"><AssetHash>%2</AssetHash></Stamp>")
                           .arg(stamp.index)
                           .arg(carriedKey(stamp.bytes))
                           .toUtf8();
        }
        records += "</EmbeddedStamps>";
    }
    const qsizetype end = scene.lastIndexOf("</");
    EXPECT_GT(end, 0);
    scene.insert(end, records);
    std::vector<ProjectContainerPart> parts{{QStringLiteral("scene"), 0, scene}};
    for (const auto& [key, bytes] : assets)
        parts.push_back({QStringLiteral("assets/") + key, 0, bytes});
    const QByteArray file = writeProjectContainer(parts);
    EXPECT_LT(file.size(), 1024 * 1024) << "the crafted project stays small";
    const QString path = carriedOpenPath(name + QStringLiteral(".vkproj"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_EQ(out.write(file), file.size());
    return path;
}

void startCarriedScene(Director& d)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.layers[0].name = QStringLiteral("Kept");
}

TEST(DirectorCarriedPictures, RecordsNamingOneFileShareItsPictureInTheTables)
{
    vktest::DirectorRig rig(true);
    vktest::CarriedAssetReset reset;
    Director& d = Director::instance();
    startCarriedScene(d);
    const QByteArray tile = blankPng(1024, 200);
    const QByteArray stamp = packEmbeddedStampAsset(256, {blankPng(256, 200)});
    const QString path = writeCarriedProject(d, QStringLiteral("carried_shared"),
                                             {{6001, tile}, {6002, tile}, {6003, tile}},
                                             {{3001, stamp}, {3002, stamp}});
    ASSERT_TRUE(d.openProject(path));

    const qint64 tileKey = BrushTextures::pixmap(6001).cacheKey();
    ASSERT_FALSE(BrushTextures::pixmap(6001).isNull());
    EXPECT_EQ(BrushTextures::pixmap(6001).width(), 1024);
    EXPECT_EQ(BrushTextures::pixmap(6002).cacheKey(), tileKey);
    EXPECT_EQ(BrushTextures::pixmap(6003).cacheKey(), tileKey);
    const int firstStamp = d.embeddedStamps.indexRemap.value(3001, 3001);
    const int secondStamp = d.embeddedStamps.indexRemap.value(3002, 3002);
    ASSERT_NE(firstStamp, secondStamp);
    ASSERT_FALSE(BrushTextures::stampTipPixmap(firstStamp).isNull());
    EXPECT_EQ(BrushTextures::stampTipPixmap(firstStamp).width(), 256);
    EXPECT_EQ(BrushTextures::stampTipPixmap(secondStamp).cacheKey(),
              BrushTextures::stampTipPixmap(firstStamp).cacheKey());
}

// Each case costs just over the 256 MB any project may carry, from files of a few kilobytes:
// 13 distinct blank tiles of 2048² (16 MB to decode and 4 MB kept each), or 16 stamps of 32
// blank 256² tips sharing one blob (8 MB to decode once, then 8 MB of tips and 8 MB of strip
// each).
TEST(DirectorCarriedPictures, PicturesCostingFarMoreThanTheFileAreRefusedByName)
{
    vktest::DirectorRig rig(true);
    vktest::CarriedAssetReset reset;
    Director& d = Director::instance();
    startCarriedScene(d);

    std::vector<CarriedRecord> tiles;
    for (int i = 0; i < 13; ++i)
        tiles.push_back({6001 + i, blankPng(2048, i + 1)});
    QList<QByteArray> tips;
    for (int i = 0; i < 32; ++i)
        tips.append(blankPng(256, i + 1));
    const QByteArray blob = packEmbeddedStampAsset(256, tips);
    std::vector<CarriedRecord> stamps;
    for (int i = 0; i < 16; ++i)
        stamps.push_back({3001 + i, blob});

    const struct
    {
        const char* name;
        std::vector<CarriedRecord> tiles;
        std::vector<CarriedRecord> stamps;
        QString said;
    } cases[] = {
        {"tiles", tiles, {}, QStringLiteral("textures")},
        {"stamps", {}, stamps, QStringLiteral("stamp brushes")},
    };
    std::vector<QString> paths;
    for (const auto& c : cases)
        paths.push_back(writeCarriedProject(
            d, QStringLiteral("carried_large_") + QLatin1String(c.name), c.tiles, c.stamps));
    const QString kept = carriedOpenPath(QStringLiteral("carried_kept.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(kept));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString& path = paths[i];
        vktest::userMessages().clear();
        vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
        d.setSceneDirty();
        EXPECT_FALSE(d.openProject(path));
        EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
        EXPECT_EQ(d.filePath, kept);
        EXPECT_TRUE(BrushTextures::pixmap(6001).isNull());
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        const QString said = vktest::userMessages().shown.back().text;
        EXPECT_TRUE(said.contains(c.said) && said.contains(QStringLiteral("too large")))
            << said.toStdString();
    }
}

// The sprite sheet a project carries for an emitter that this program cannot read (damaged, or
// of a newer kind) is still the person's: saving the project again writes it back as it came.
TEST(DirectorCarriedPictures, ASpriteSheetThatDoesNotReadIsWrittenBackAsItCame)
{
    vktest::DirectorRig rig(true);
    vktest::CarriedAssetReset reset;
    Director& d = Director::instance();
    startCarriedScene(d);
    ParticleSpriteSet sprite;
    sprite.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    sprite.sheet.fill(qRgba(10, 20, 30, 255));
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleSpriteRef =
        ParticleSprites::adoptEmbedded(QString(), ParticleSprites::packSet(sprite));
    ASSERT_TRUE(emitter.particleSpriteRef.startsWith(QLatin1String("project:")));
    d.sceneKeys.fxAt(0) = {emitter};
    const QString first = carriedOpenPath(QStringLiteral("sprite_first.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(first));

    // The carried sheet replaced by bytes that are no sprite set, under the same key.
    const QRegularExpression spriteKey(
        QStringLiteral("<ParticleSpriteAsset>([0-9a-f]{40})</ParticleSpriteAsset>"));
    const auto readBack = [&spriteKey](const QString& path, QByteArray* carried) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        std::map<QString, QByteArray> assets;
        const QByteArray scene = decodeProjectSceneBytes(in, &assets);
        const QRegularExpressionMatch match = spriteKey.match(QString::fromUtf8(scene));
        EXPECT_TRUE(match.hasMatch()) << path.toStdString();
        if (match.hasMatch() && carried)
            *carried = assets[match.captured(1)];
        return std::pair{scene, assets};
    };
    auto [scene, assets] = readBack(first, nullptr);
    const QString key = spriteKey.match(QString::fromUtf8(scene)).captured(1);
    ASSERT_EQ(assets.count(key), 1u);
    const QByteArray unreadable("VKSPRITE? a sheet of a kind this program does not read");
    assets[key] = unreadable;
    std::vector<ProjectContainerPart> parts{{QStringLiteral("scene"), 0, scene}};
    for (const auto& [name, bytes] : assets)
        parts.push_back({QStringLiteral("assets/") + name, 0, bytes});
    const QString crafted = carriedOpenPath(QStringLiteral("sprite_unreadable.vkproj"));
    {
        QFile out(crafted);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QByteArray file = writeProjectContainer(parts);
        ASSERT_EQ(out.write(file), file.size());
    }

    ASSERT_TRUE(d.openProject(crafted));
    ASSERT_FALSE(d.sceneKeys.fxKeys.empty());
    const QString ref = d.sceneKeys.fxKeys.begin()->second.front().particleSpriteRef;
    EXPECT_EQ(ParticleSprites::find(ref), nullptr) << "the bytes read as no set";
    const QString second = carriedOpenPath(QStringLiteral("sprite_second.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(second));
    QByteArray carried;
    readBack(second, &carried);
    EXPECT_EQ(carried, unreadable);
    // They are that project's: a new project carries none of them.
    d.clearProject(1920, 1080);
    EXPECT_TRUE(ParticleSprites::unreadCarriedBytes(ref).isEmpty());
}

} // namespace
