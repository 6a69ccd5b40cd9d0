/*
 * Checks the project container from both sides. A container is a 16-byte header (the mark VREL, a
 * version and the table's offset), then the bytes of the entries, then a table with a name, flags,
 * offset and size for each. The writing tests serialise a SceneSnapshot and compare the bytes or
 * the XML. The reading tests build files by hand, write them to a temporary folder or a QBuffer,
 * and pass them to Director or decodeProjectSceneBytes, where a file that cannot be read gives an
 * empty result. The last groups check the limits on unpacked size and where unpacked files may go.
 */
#include "director/core/director.h"
#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QString tempPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

// WriteOnly truncates, so one name can serve many cases in turn. A failed ASSERT leaves only this
// helper, not the test that called it.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A container written by hand, byte by byte, so that the reader is checked against the layout
// and not against our own writer.
struct RawEntry
{
    QString name;
    // Flag 1 marks bytes made by qCompress and 0 bytes stored as they are. handMadeContainer does
    // not compress anything itself, so a test can also pair a flag with bytes that do not fit it.
    quint8 flags = 0;
    QByteArray bytes;
};

QByteArray handMadeContainer(const std::vector<RawEntry>& entries, qint32 version = 2)
{
    QByteArray data;
    for (const RawEntry& e : entries)
        data += e.bytes;
    QByteArray out;
    // QDataStream writes big-endian by default, which is the byte order of the whole format. The
    // raw writes are needed for the mark and the data, because streaming a QByteArray would put a
    // length in front.
    QDataStream s(&out, QIODevice::WriteOnly);
    s.writeRawData("VREL", 4);
    // The header takes 4 + 4 + 8 = 16 bytes, so the data starts at 16 and the table right after
    // it. Entries of 10 and 4 bytes get the offsets 16 and 26, with the table at 30.
    s << version << qint64(16 + data.size());
    s.writeRawData(data.constData(), int(data.size()));
    s << qint32(entries.size());
    qint64 offset = 16;
    for (const RawEntry& e : entries) {
        // A name is its length in bytes, then its UTF-16 units, the same form QDataStream gives a
        // QString: "scene" is stored as 10 followed by five units.
        s << quint32(e.name.size() * 2);
        for (QChar c : e.name)
            s << quint16(c.unicode());
        s << e.flags << offset << qint64(e.bytes.size());
        offset += e.bytes.size();
    }
    return out;
}

// All pixels are alike, so any one of them tells which image was read back.
QImage solidImage(const QColor& color)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(ProjectContainerWriteTest, BareSnapshotIsHeaderDocumentAndOneEntryTable)
{
    const SceneSnapshot snapshot;
    const QByteArray file = serializeSceneContainer(snapshot);
    // Level -1 is zlib's default. The writer has to use the same level, since the compressed bytes
    // are compared directly.
    const QByteArray compressed = qCompress(serializeSceneXml(snapshot, nullptr), -1);

    QDataStream s(file);
    char magic[4];
    s.readRawData(magic, 4);
    EXPECT_EQ(QByteArray(magic, 4), QByteArray("VREL"));
    qint32 version = 0;
    qint64 tocOffset = 0;
    s >> version >> tocOffset;
    EXPECT_EQ(version, 2);
    EXPECT_EQ(tocOffset, 16 + compressed.size());
    EXPECT_EQ(file.mid(16, compressed.size()), compressed);
    // count, name length, "scene" in UTF-16, flags, offset, size: and nothing after.
    const qint64 tableSize = 4 + 4 + 10 + 1 + 8 + 8;
    ASSERT_EQ(file.size(), tocOffset + tableSize);
    s.device()->seek(tocOffset);
    qint32 count = 0;
    QString name;
    quint8 flags = 0;
    qint64 offset = 0;
    qint64 size = 0;
    // The fields must be read in this order, which is the order of a table record. The size check
    // above has already shown that these 35 bytes end the file.
    s >> count >> name >> flags >> offset >> size;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(name, QStringLiteral("scene"));
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(size, compressed.size());
}

TEST(ProjectContainerWriteTest, DocumentFrameSectionsInOrder)
{
    const QByteArray document = serializeSceneXml(SceneSnapshot{}, nullptr);
    EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><body>"));
    QXmlStreamReader reader(document);
    ASSERT_TRUE(reader.readNextStartElement());
    QStringList names;
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Skipping the contents keeps the loop on the direct children of body. Without it the next
        // call would step down into SceneInfo and list its elements too.
        reader.skipCurrentElement();
    }
    EXPECT_EQ(names, (QStringList{"SceneInfo", "Layers", "Drawings", "ImageGroups", "Images",
                                  "Groups", "Characters"}));
}

// The scene information of a save of default settings: the rate, the size and the walls flag,
// then the mark that the effect clip eyes are the person's; no motion element without bindings
// or changed motion settings.
TEST(ProjectContainerWriteTest, DefaultSceneInformationIsRateSizeBoundsAndTheEyesMark)
{
    const QByteArray document = serializeSceneXml(SceneSnapshot{}, nullptr);
    const qsizetype start = document.indexOf("<SceneInfo>");
    const qsizetype end = document.indexOf("</SceneInfo>");
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    // The 12 is the length of the closing tag, so the compared piece includes it. As a std::string
    // it is printed readably when the test fails.
    EXPECT_EQ(document.mid(start, end + 12 - start).toStdString(),
              "<SceneInfo><Speed>12</Speed><Width>1920</Width><Height>1080</Height>"
              "<PhysicsCanvasBounds>true</PhysicsCanvasBounds>"
              "<FxClipEyesAsSaved>true</FxClipEyesAsSaved></SceneInfo>");
}

TEST(ProjectContainerWriteTest, DocumentOpensWithSceneSettingsAndLayers)
{
    SceneSnapshot snapshot;
    snapshot.frameRate = 24;
    snapshot.windStrength = 2.5;
    snapshot.layers.resize(1);
    // Indexing is enough to create frame 0, which is then written as an empty Frame_0 element.
    snapshot.layers[0].frames[0];
    const QByteArray document = serializeSceneXml(snapshot, nullptr);
    EXPECT_TRUE(document.contains(
        "<body><SceneInfo><Speed>24</Speed><Width>1920</Width><Height>1080</Height>"
        "<PhysicsCanvasBounds>true</PhysicsCanvasBounds><WindStrength>2.5</WindStrength>"
        "<FxClipEyesAsSaved>true</FxClipEyesAsSaved></SceneInfo><Layers><Layer_0><Visible>true</Visible><Color>#35d0ef</Color><Frames>"
        "<Frame_0/></Frames></Layer_0></Layers>"))
        << document.constData();
}

TEST(ProjectContainerWriteTest, CoverReelGapAndPreviewReader)
{
    SceneSnapshot snapshot;
    snapshot.cover = solidImage(Qt::red);
    // The null image in the middle is left out of the file, but the others keep their index: the
    // names are previewReel/0 and previewReel/2, with no renumbering.
    snapshot.previewReel = {solidImage(Qt::green), QImage(), solidImage(Qt::blue)};
    const QString path = tempPath(QStringLiteral("reel.vkproj"));
    writeRaw(path, serializeSceneContainer(snapshot));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<ProjectContainerEntry> toc;
    ASSERT_TRUE(readProjectContainerToc(file, toc));
    QStringList names;
    for (const ProjectContainerEntry& e : toc)
        names << e.name;
    EXPECT_EQ(names, (QStringList{"scene", "cover", "previewReel/0", "previewReel/2"}));

    EXPECT_EQ(Director::loadCoverThumbnail(path).toImage().pixelColor(0, 0), QColor(Qt::red));
    const std::vector<QImage> reel = Director::loadPreviewFrameImages(path, 10);
    // The loader counts up from 0 and ends at the first missing index, so the blue image at 2 is
    // not reached although the limit is 10.
    ASSERT_EQ(reel.size(), 1u); // stops at the gap
    EXPECT_EQ(reel[0].pixelColor(1, 1), QColor(Qt::green));
    EXPECT_TRUE(Director::loadPreviewFrameImages(path, 0).empty());
    EXPECT_EQ(Director::loadPreviewFrames(path, 10).size(), 1u);
}

TEST(ProjectContainerReadTest, AssetKeysAreExactAndDuplicatesResolveByReader)
{
    const QByteArray doc("<body/>");
    // The two keys differ only in case. The file holds the upper-case one alone, so finding
    // anything under the lower-case one would mean that case was ignored.
    const QString lower(40, QLatin1Char('a'));
    const QString upper(40, QLatin1Char('A'));
    const QString path = tempPath(QStringLiteral("dups.vkproj"));
    writeRaw(path, handMadeContainer({{QStringLiteral("scene"), 1, qCompress(doc)},
                                      {QStringLiteral("asset/") + upper, 0, "UPPER"},
                                      {QStringLiteral("asset/k"), 0, "first"},
                                      {QStringLiteral("other/k"), 0, "second"},
                                      {QStringLiteral("cover"), 0, "c"}}));
    std::map<QString, QByteArray> assets;
    EXPECT_EQ(Director::decodeProjectSceneXml(path, &assets), doc);
    // The map key is the name without its folder part, so asset/k and other/k meet at k and the
    // later entry wins. readProjectAssetBytes, asked for the same key, gives the bytes of asset/k.
    EXPECT_EQ(assets[QStringLiteral("k")], QByteArray("second"));
    EXPECT_EQ(assets[QStringLiteral("cover")], QByteArray("c"));
    // count is used because operator[] would add the missing key to the map.
    EXPECT_EQ(assets.count(lower), 0u);
    EXPECT_EQ(Director::readProjectAssetBytes(path, QStringLiteral("k")), QByteArray("first"));
    EXPECT_TRUE(Director::readProjectAssetBytes(path, lower).isEmpty());
    EXPECT_EQ(Director::readProjectAssetBytes(path, upper), QByteArray("UPPER"));
    EXPECT_EQ(Director::readProjectAssetBase64(path, upper), QByteArray("VVBQRVI="));
}

TEST(ProjectContainerReadTest, PlainCompressedAndContainerAreToldApart)
{
    const QByteArray doc("<?xml version=\"1.0\"?><body><Layers/></body>");
    struct Case
    {
        const char* label;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"plain", doc},
        {"compressed", qCompress(doc)},
        {"container", handMadeContainer({{QStringLiteral("scene"), 1, qCompress(doc)}})},
        {"container, stored plain", handMadeContainer({{QStringLiteral("scene"), 0, doc}})},
    };
    // All four forms must give the same document, so callers need not know how a project file was
    // stored.
    for (const Case& c : cases) {
        const QString path = tempPath(QString::fromLatin1(c.label) + QStringLiteral(".vkproj"));
        writeRaw(path, c.bytes);
        std::map<QString, QByteArray> assets;
        EXPECT_EQ(Director::decodeProjectSceneXml(path, &assets), doc) << c.label;
        EXPECT_TRUE(Director::isValidProjectFile(path)) << c.label;
    }
    const QString notBody = tempPath(QStringLiteral("root.vkproj"));
    // The root element itself has to be body; one further down does not make a project file.
    writeRaw(notBody, QByteArray("<scene><body/></scene>"));
    EXPECT_FALSE(Director::isValidProjectFile(notBody));
    EXPECT_FALSE(Director::isValidProjectFile(tempPath(QStringLiteral("missing.vkproj"))));
}

// A container whose table is patched after writing.
QByteArray withPatchedBytes(QByteArray file, qsizetype at, const QByteArray& bytes)
{
    file.replace(at, bytes.size(), bytes);
    return file;
}

QByteArray bigEndian32(quint32 v)
{
    QByteArray out;
    QDataStream(&out, QIODevice::WriteOnly) << v;
    return out;
}

QByteArray bigEndian64(qint64 v)
{
    QByteArray out;
    QDataStream(&out, QIODevice::WriteOnly) << v;
    return out;
}

TEST(ProjectContainerReadTest, DamagedFilesGiveNothing)
{
    const QByteArray doc("<body/>");
    const QByteArray good = handMadeContainer({{QStringLiteral("scene"), 1, qCompress(doc)}});
    // The table begins after the header and the single entry, and its first four bytes are the
    // entry count.
    const qsizetype tocOffset = 16 + qCompress(doc).size();
    // zlib stream of 64 MiB of zeros, announced as 1 GiB and as 10 bytes.
    const QByteArray zeros(64 * 1024 * 1024, '\0');
    const QByteArray bomb = qCompress(zeros, 9);
    // qCompress puts the unpacked length in the first four bytes, big-endian. Patching position 0
    // changes only this announced size and leaves the zlib stream behind it intact.
    const QByteArray announcedHuge = withPatchedBytes(bomb, 0, bigEndian32(0x40000000));
    const QByteArray announcedSmall = withPatchedBytes(bomb, 0, bigEndian32(10));

    struct Case
    {
        const char* label;
        QByteArray bytes;
    };
    // With one entry, the last 16 bytes of the file are its offset and then its size, so size() -
    // 16 patches the offset and size() - 8 the size. Position 8 is the table offset, after the
    // mark and the version. Each case changes one thing in a container that otherwise reads well,
    // or replaces the file altogether.
    const std::vector<Case> cases = {
        {"empty file", QByteArray()},
        {"count 0xFFFFFFFF", withPatchedBytes(good, tocOffset, bigEndian32(0xFFFFFFFFu))},
        {"entry past the end",
         withPatchedBytes(good, good.size() - 16, bigEndian64(good.size() - 4))},
        {"entry size past the end", withPatchedBytes(good, good.size() - 8, bigEndian64(1 << 30))},
        {"negative offset", withPatchedBytes(good, good.size() - 16, bigEndian64(-5))},
        {"table offset past the end", withPatchedBytes(good, 8, bigEndian64(1LL << 40))},
        {"table offset inside the header", withPatchedBytes(good, 8, bigEndian64(3))},
        {"version 1", handMadeContainer({{QStringLiteral("scene"), 1, qCompress(doc)}}, 1)},
        {"version 3", handMadeContainer({{QStringLiteral("scene"), 0, doc}}, 3)},
        {"VREL and text", QByteArray("VREL<body/>")},
        {"bomb announced huge", handMadeContainer({{QStringLiteral("scene"), 1, announcedHuge}})},
        {"bomb announced small", handMadeContainer({{QStringLiteral("scene"), 1, announcedSmall}})},
        {"plain bomb announced small", announcedSmall},
        {"flagged entry not compressed", handMadeContainer({{QStringLiteral("scene"), 1, doc}})},
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        std::map<QString, QByteArray> assets;
        // The same bytes are read from memory here and from a file below, so both ways in have to
        // turn them down.
        EXPECT_TRUE(decodeProjectSceneBytes(buffer, &assets).isEmpty()) << c.label;
        const QString path = tempPath(QStringLiteral("damaged.vkproj"));
        writeRaw(path, c.bytes);
        EXPECT_FALSE(Director::isValidProjectFile(path)) << c.label;
        EXPECT_TRUE(Director::loadPreviewFrameImages(path, 10).empty()) << c.label;
    }
}

TEST(ProjectContainerReadTest, EveryCutOfAContainerGivesNothing)
{
    SceneSnapshot snapshot;
    snapshot.cover = solidImage(Qt::red);
    const QByteArray file = serializeSceneContainer(snapshot);
    // The loop covers each length from 0 up to one byte short of the whole file. The table lies at
    // the end, so every cut loses at least part of it, and the assets found up to then must not be
    // handed out either.
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        QBuffer buffer;
        buffer.setData(file.left(cut));
        buffer.open(QIODevice::ReadOnly);
        std::map<QString, QByteArray> assets;
        ASSERT_TRUE(decodeProjectSceneBytes(buffer, &assets).isEmpty()) << "cut at " << cut;
        ASSERT_TRUE(assets.empty()) << "cut at " << cut;
    }
}

TEST(ProjectContainerReadTest, RepeatedCompressedEntriesShareOneInflationBudget)
{
    // One compressed entry of 100 MiB listed many times: each read alone is allowed, but all of
    // them together would hold a gigabyte.
    const QByteArray packed = qCompress(QByteArray(100 * 1024 * 1024, 'x'), 1);
    std::vector<RawEntry> entries{{QStringLiteral("scene"), 1, qCompress("<body/>")}};
    QByteArray file = handMadeContainer(entries);
    // Point ten asset records at the same bytes by hand.
    const qsizetype dataEnd = file.size() - (4 + 4 + 10 + 1 + 8 + 8);
    QByteArray data = file.mid(16, dataEnd - 16) + packed;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.writeRawData("VREL", 4);
    s << qint32(2) << qint64(16 + data.size());
    s.writeRawData(data.constData(), int(data.size()));
    // Eleven records: the scene and ten assets. The scene's data starts at 16, so its size is
    // dataEnd - 16.
    s << qint32(11) << QStringLiteral("scene") << quint8(1) << qint64(16) << qint64(dataEnd - 16);
    for (int i = 0; i < 10; ++i) {
        s << QStringLiteral("asset/%1").arg(i) << quint8(1) << qint64(dataEnd)
          << qint64(packed.size());
    }
    QBuffer buffer(&out);
    buffer.open(QIODevice::ReadOnly);
    std::map<QString, QByteArray> assets;
    EXPECT_EQ(decodeProjectSceneBytes(buffer, &assets), QByteArray("<body/>"));
    qint64 held = 0;
    for (const auto& [key, bytes] : assets)
        held += bytes.size();
    // Ten entries of 100 MiB would come to 1000 MiB. The scene and the first asset still come
    // through whole; once the budget is spent, later records bring no bytes, and the last one
    // stays empty.
    EXPECT_LE(held, kMaxProjectEntryBytes);
    EXPECT_EQ(assets[QStringLiteral("0")].size(), 100 * 1024 * 1024);
    EXPECT_TRUE(assets[QStringLiteral("9")].isEmpty());
}

TEST(ProjectContainerReadTest, RepeatedStoredEntriesShareTheSameBudget)
{
    // One stored MiB named by 300 records: each copy is as large as the file allows, but together
    // they would hold 300 MiB from a 1 MiB file. What a file may hold is what it may inflate to
    // (about 259 MiB, 256 times its size) plus its own bytes once.
    const QByteArray blob(1024 * 1024, 'y');
    constexpr int kRecords = 300;
    QByteArray file;
    QDataStream s(&file, QIODevice::WriteOnly);
    s.writeRawData("VREL", 4);
    const QByteArray scene("<body/>");
    // The file holds the scene's 7 bytes and then the blob, so all 300 records point to offset 23
    // and the table starts right after the single copy.
    s << qint32(2) << qint64(16 + scene.size() + blob.size());
    s.writeRawData(scene.constData(), int(scene.size()));
    s.writeRawData(blob.constData(), int(blob.size()));
    s << qint32(kRecords + 1) << QStringLiteral("scene") << quint8(0) << qint64(16)
      << qint64(scene.size());
    for (int i = 0; i < kRecords; ++i) {
        s << QStringLiteral("asset/%1").arg(i) << quint8(0) << qint64(16 + scene.size())
          << qint64(blob.size());
    }
    const QString path = tempPath(QStringLiteral("stored_copies.vkproj"));
    writeRaw(path, file);

    std::map<QString, QByteArray> assets;
    EXPECT_EQ(Director::decodeProjectSceneXml(path, &assets), scene);
    qint64 held = 0;
    for (const auto& [key, bytes] : assets)
        held += bytes.size();
    EXPECT_LE(held, maxInflatedProjectBytes(file.size()) + file.size());
    EXPECT_EQ(assets[QStringLiteral("0")], blob);
    // The 300th copy would need 300 MiB in all, well above the roughly 260 MiB allowed for a file
    // of this size, so it must come back empty while the first one is complete.
    EXPECT_TRUE(assets[QString::number(kRecords - 1)].isEmpty());
}

TEST(ProjectContainerReadTest, UnpackWritesEntriesInsideTheFolderOnly)
{
    const QString path = tempPath(QStringLiteral("unpack.vkproj"));
    // The extension of an unpacked asset follows from its first bytes, not its name: the PNG mark
    // gives .png and BM gives .bmp, while RIFF stands for .wav.
    writeRaw(path, handMadeContainer({{QStringLiteral("scene"), 1, qCompress("<body/>")},
                                      {QStringLiteral("asset/abc"), 0, "\x89PNGdata"},
                                      {QStringLiteral("asset/.."), 0, "RIFFxx"},
                                      {QStringLiteral("cover"), 0, "BMxx"}}));
    // The test creates neither folder, so unpacking has to make the path.
    const QString dir = tempPath(QStringLiteral("out/deeper"));
    QString message;
    ASSERT_TRUE(Director::unpackContainerToDir(path, dir, &message));
    // The count covers every entry except the scene, so cover is included.
    EXPECT_EQ(message, QStringLiteral("Unpacked container: scene.xml + 3 asset(s)\n") + dir);
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/scene.xml")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/abc.png")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/cover.bmp")));
    // This spot is one level above the target folder, where the entry named with two dots must not
    // leave a file.
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("out/.wav"))));

    const QString plain = tempPath(QStringLiteral("plain.xml"));
    // A compressed document without a container is still unpacked and counts as success, but only
    // scene.xml is written and the message says so. A path that cannot be opened returns false and
    // is named in the message.
    writeRaw(plain, qCompress("<body/>"));
    ASSERT_TRUE(Director::unpackContainerToDir(plain, dir, &message));
    EXPECT_EQ(message, QStringLiteral("Not a container; wrote decoded scene.xml only\n") + dir);
    EXPECT_FALSE(Director::unpackContainerToDir(tempPath(QStringLiteral("none")), dir, &message));
    EXPECT_EQ(message, QStringLiteral("Could not open: ") + tempPath(QStringLiteral("none")));
}

} // namespace
