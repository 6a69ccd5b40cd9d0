/*
 * Checks saving from raw file writes up to whole scenes: a write replaces its target whole or
 * fails and leaves it as it was, and a save wraps the scene, its cover, reel, sounds and sprite
 * sets in one container that opening reads back. Small helpers put and read files in the test's
 * folder, and the expectations compare bytes, keys or pixels after the round trip. Many tests work
 * on the one Director instance and the shared particle sprite sets, so what a test leaves there
 * reaches the next one unless it is put back or reset.
 */
#include "director/core/director.h"
#include "particles/particle_sprites.h"
#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_document.h"
#include "project/scene_snapshot.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QString saveTempPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

// A file that can't be opened gives an empty array, just as an empty file does, so comparing with
// known content also proves that the file is there.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here returns from this helper alone and the calling test goes on. The bytes are
// on disk when it returns, since the QFile closes as it goes out of scope.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Lowers the largest file this process may write, as a quota or a full disk would stop it, and
// restores the limit when it goes out of scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limits are read first, because the destructor puts back exactly these.
        getrlimit(RLIMIT_FSIZE, &saved);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, and that error is what the code
        // under test has to handle.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard one stays, since a process without privileges
        // could not raise it again and the destructor would fail to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so no write can meet the low limit with
        // the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST(WriteBytesToFileTest, ReplacesTheFileWhole)
{
    const QString path = saveTempPath(QStringLiteral("a.vkproj"));
    // The old file is far longer than the new one, 10000 bytes against 3, so writing over its
    // start without cutting it would leave a tail of 'o' that the comparison catches.
    putFile(path, QByteArray(10000, 'o'));
    QString error;
    EXPECT_TRUE(writeFileWhole("new", path, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
}

TEST(WriteBytesToFileTest, FailuresLeaveTheOldFileAsItWas)
{
    const QByteArray old("the old project");
    // 64 KiB is well above the 1000 bytes allowed below, so the write is stopped partway and not
    // at its first byte.
    const QByteArray payload(64 * 1024, 'n');

    {
        // A write cut short by the file-size limit, as by a quota.
        const QString path = saveTempPath(QStringLiteral("limit.vkproj"));
        putFile(path, old);
        // Starts as true so that the false expected below can come only from the call.
        bool written = true;
        {
            // The limit holds for every file this process writes, so it lives in its own scope and
            // is lifted before the expectations run and print.
            FileSizeLimit limit(1000);
            written = writeFileWhole(payload, path);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(path), old);
        // The one file counted is limit.vkproj itself, which also means the folder has to be empty
        // when this test starts.
        EXPECT_EQ(QDir(vktest::testTempDir()).entryList(QDir::Files).size(), 1)
            << "no temporary file is left behind";
    }
    {
        QString error;
        // On Linux every write to /dev/full fails as on a full disk. The target is a device, so a
        // save that put a new file in its place would destroy it.
        EXPECT_FALSE(writeFileWhole(payload, QStringLiteral("/dev/full"), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
        // A regular file under this name would mean that the device had been replaced.
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << "the device stays";
    }
    {
        // A folder nobody may create files in, root included.
        const QByteArray version = fileBytes(QStringLiteral("/proc/version"));
        EXPECT_FALSE(writeFileWhole(payload, QStringLiteral("/proc/version")));
        EXPECT_EQ(fileBytes(QStringLiteral("/proc/version")), version);
    }
    {
        // The parent of the target is a plain file, so the path can't be resolved and no file can
        // be created next to the target.
        const QString notAFolder = saveTempPath(QStringLiteral("plain-file"));
        putFile(notAFolder, old);
        EXPECT_FALSE(writeFileWhole(payload, notAFolder + QStringLiteral("/x.vkproj")));
    }
    // Root is not held back by permission bits, so the write would succeed for it and the case
    // proves nothing there.
    if (geteuid() != 0) {
        const QString folder = saveTempPath(QStringLiteral("readonly"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/p.vkproj");
        putFile(path, old);
        // Read and execute without write: the old file can still be reached, but no entry of the
        // folder can be created, renamed or removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(writeFileWhole(payload, path));
        // Write permission comes back before the comparison, since the folder's content could not
        // be deleted afterwards without it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(fileBytes(path), old);
    }
}

// Moving a new file onto the link's own name would turn the link into a plain file and leave the
// target old. The link check and the target's bytes together rule out both halves of that.
TEST(WriteBytesToFileTest, SymbolicLinkKeepsPointingAtTheWrittenFile)
{
    const QString target = saveTempPath(QStringLiteral("real.vkproj"));
    const QString link = saveTempPath(QStringLiteral("link.vkproj"));
    putFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(writeFileWhole("new", link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), QByteArray("new"));
}

// Whatever the name, a save writes the container that opening reads: a plain document under
// another name would be hidden by the Open dialog's filter and lose its pictures' assets.
TEST(SaveXmlTest, EveryNameGetsTheProjectContainer)
{
    Director& d = Director::instance();
    for (const char* name : {"s.vkproj", "s.vklib", "s.VKPROJ", "myscene", "scene.txt"}) {
        const QString path = saveTempPath(QString::fromLatin1(name));
        ASSERT_TRUE(d.saveXml({}, true, path, false, nullptr)) << name;
        // The container begins with these four bytes, while a plain XML document would not, so
        // this tells the two forms apart.
        EXPECT_TRUE(fileBytes(path).startsWith("VREL")) << name;
        EXPECT_TRUE(Director::isValidProjectFile(path)) << name;
    }

    QString error;
    // Nothing can be created under /proc, so the save fails whoever runs the test, and the failure
    // must come with a message.
    EXPECT_FALSE(d.saveXml({}, true, QStringLiteral("/proc/none.vkproj"), false, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The cover is the thumbnail of the current frame if it has one, else that of the lowest frame
// that has. With pictures at 3 (red) and 7 (blue), frame 7 gives blue, and frame 5, which has
// none, gives red and not the nearer blue.
TEST(SaveXmlTest, SnapshotCoverFollowsTheCurrentFrameThenTheLowest)
{
    Director& d = Director::instance();
    QPixmap red(2, 2);
    red.fill(Qt::red);
    QPixmap blue(2, 2);
    blue.fill(Qt::blue);
    d.thumbnails = {{3, red}, {7, blue}};
    d.currentFrame = 7;
    const QString path = saveTempPath(QStringLiteral("cover.vkproj"));
    ASSERT_TRUE(d.saveXml({}, false, path, false, nullptr));
    EXPECT_EQ(Director::loadCoverThumbnail(path).toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(Director::loadPreviewFrameImages(path, 10).empty()) << "no reel without thumbnails";
    d.currentFrame = 5;
    ASSERT_TRUE(d.saveXml({}, false, path, false, nullptr));
    EXPECT_EQ(Director::loadCoverThumbnail(path).toImage().pixelColor(0, 0), QColor(Qt::red));

    // A library item keeps exactly its own pictures, in order.
    const std::vector<QPixmap> own{blue, red};
    // Blue before red is the reverse of the frame order in d.thumbnails, so the order checked
    // below can come only from this list.
    ASSERT_TRUE(d.saveXml({}, true, path, false, &own));
    const std::vector<QImage> reel = Director::loadPreviewFrameImages(path, 10);
    ASSERT_EQ(reel.size(), 2u);
    EXPECT_EQ(reel[0].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(reel[1].pixelColor(0, 0), QColor(Qt::red));

    // While a clip is being edited a save stores neither cover nor reel, although d.thumbnails
    // still holds both pictures and the second argument is true.
    d.editingClip = true;
    ASSERT_TRUE(d.saveXml({}, true, path, false, nullptr));
    EXPECT_TRUE(Director::loadCoverThumbnail(path).isNull());
    EXPECT_TRUE(Director::loadPreviewFrameImages(path, 10).empty());
    // The Director outlives the test, so the flag has to be taken back by hand or later saves
    // would lose their pictures too.
    d.editingClip = false;
}

// Puts one audio asset under a known key, as if a project had just been loaded, and works out the
// folder where materializeAudio should write it: one folder for each key, under the user's
// documents.
class MaterializeAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Director::instance().loadingAssets[key] = bytes;
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                 QStringLiteral("/Vellumkin/Audio/") + key;
    }
    void TearDown() override
    {
        // Clears the whole map and not just the fixture's key, since a test may add more keys of
        // its own.
        Director::instance().loadingAssets.clear();
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
             QStringLiteral("/Vellumkin"))
            .removeRecursively();
        // One test puts a plain file where this folder belongs, and removeRecursively does not
        // delete a plain file. After the other tests the name is already gone and this call does
        // nothing.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                      QStringLiteral("/Vellumkin"));
    }

    // Forty lowercase hex digits, the same form as the asset keys that a saved container names.
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const QByteArray bytes = QByteArray("RIFF") + QByteArray(100, 'w');
    QString folder;
};

TEST_F(MaterializeAudioTest, WritesOnceAndRewritesATornFile)
{
    Director& d = Director::instance();
    // Only the last part of the given path is used: the folders of the machine that made the
    // project are dropped and voice.wav lands in the key's folder.
    const QString path = d.materializeAudio(key, QStringLiteral("/some/where/voice.wav"));
    EXPECT_EQ(path, folder + QStringLiteral("/voice.wav"));
    EXPECT_EQ(fileBytes(path), bytes);
    // Without a name to take over, the file is called audio.wav, still in the folder of its key.
    EXPECT_EQ(d.materializeAudio(key, QString()), folder + QStringLiteral("/audio.wav"));

    // 10 of the 104 bytes remain. A file that merely exists under the right name is not enough, so
    // the next call must restore the full content at the same path.
    putFile(path, bytes.left(10)); // cut short by an earlier failed write
    EXPECT_EQ(d.materializeAudio(key, QStringLiteral("voice.wav")), path);
    EXPECT_EQ(fileBytes(path), bytes);
}

// The key becomes a folder name, so "..", "." or one with a slash would lead out of the key's own
// folder. Such a key counts as absent, and the given name comes back unchanged.
TEST_F(MaterializeAudioTest, KeysThatAreNotPlainNamesAreAbsent)
{
    Director& d = Director::instance();
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral(".")}) {
        // The bytes are stored under the bad key as well, so it is the form of the key that gets
        // it refused and not a missing asset.
        d.loadingAssets[bad] = bytes;
        EXPECT_EQ(d.materializeAudio(bad, QStringLiteral("x.wav")), QStringLiteral("x.wav"));
    }
    EXPECT_EQ(d.materializeAudio(QStringLiteral("missing"), QStringLiteral("y.wav")),
              QStringLiteral("y.wav"));
    EXPECT_EQ(d.loadAssetBase64(key), bytes.toBase64());
    EXPECT_TRUE(d.loadAssetBase64(QStringLiteral("missing")).isEmpty());
}

// A failed write gives an empty path, which differs from the answer for an absent asset, where the
// given name is returned.
TEST_F(MaterializeAudioTest, FailedWriteIsReportedAsNoPath)
{
    // A plain file where the folder should be: nothing can be written under it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not exist yet in the test's environment, and putFile does not
    // create folders.
    QDir().mkpath(documents);
    putFile(documents + QStringLiteral("/Vellumkin"), "in the way");
    EXPECT_TRUE(Director::instance().materializeAudio(key, QStringLiteral("v.wav")).isEmpty());
}

// ---- the document frame ----------------------------------------------------------------------

QStringList dispatchedSections(const QByteArray& document, bool* isBody = nullptr)
{
    QStringList seen;
    QXmlStreamReader reader(document);
    const bool body = readSceneDocumentSections(reader, [&](QXmlStreamReader& r) {
        // False means that the section was not taken and the reader still stands at its start,
        // which leaves it to readSceneDocumentSections to skip the whole element.
        if (r.name() == QLatin1String("Unknown"))
            return false;
        seen << r.name().toString();
        // A callback that answers true must have read its element to the end. Otherwise the
        // element's children would be met next and taken for sections.
        r.skipCurrentElement();
        return true;
    });
    if (isBody)
        *isBody = body;
    return seen;
}

TEST(SceneDocumentTest, UnknownSectionsAreSkippedWholeAndLaterOnesRead)
{
    // The Images inside Unknown must not show up as a section. SharedProps is missing from the
    // list although the callback would have taken it, so the callback is not asked about that
    // element.
    EXPECT_EQ(dispatchedSections("<body><Layers/><Unknown><Images/><More><X/></More></Unknown>"
                                 "<SharedProps><Groups/></SharedProps><Characters/></body>"),
              (QStringList{"Layers", "Characters"}));
    // Starts as true, so the false below is known to come from the call. With a root other than
    // body no section is handed out at all.
    bool isBody = true;
    EXPECT_TRUE(dispatchedSections("<root><Layers/></root>", &isBody).isEmpty());
    EXPECT_FALSE(isBody);
    // A document that breaks off still gives the sections begun before the break, including the
    // one it breaks in.
    EXPECT_EQ(dispatchedSections("<body><Layers/><Images><broken"),
              (QStringList{"Layers", "Images"}));
}

TEST(SceneDocumentTest, CopiedElementsKeepTheirContent)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("body"));
    // The input is a fragment with two elements side by side and no common root. The escaped
    // ampersand is decoded in reading and has to be escaped again in writing.
    copyXmlElements(writer, "<A x=\"1\">t&amp;<B/></A><C/>");
    writer.writeEndElement();
    EXPECT_EQ(out, QStringLiteral("<body><A x=\"1\">t&amp;<B/></A><C/></body>"));
}

} // namespace

namespace {

// The reel holds at most ten pictures. Up to ten frames are all taken; beyond that, picture i of 0
// to 9 is frame i * last / 9, rounded down. With 25 frames the last is 24, so i = 1 gives 2, i = 4
// gives 10 and i = 9 gives 24. With 11 frames, i = 8 gives 8 and i = 9 gives 10, so frame 9 is
// left out.
TEST(PreviewReelTest, PicksEvenlySpreadFramesFromFirstToLast)
{
    struct Case
    {
        int frames;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {0}},
        {3, {0, 1, 2}},
        {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {25, {0, 2, 5, 8, 10, 13, 16, 18, 21, 24}},
    };
    Director& d = Director::instance();
    for (const Case& c : cases) {
        // A fresh layer for each case, or the keys of the case before would stretch this one's
        // scene.
        d.layers.assign(1, Layer{});
        // A scene runs from its first key through its last.
        if (c.frames > 0) {
            d.layers[0].frames[0] = Frame{};
            d.layers[0].frames[c.frames - 1] = Frame{};
        }
        // Every frame has a stored picture whose width tells its frame.
        std::map<int, QPixmap> stored;
        // The width is the frame plus one, because a pixmap of width 0 is null and frame 0 could
        // not be told from a missing picture. Reading the width back takes the one off again.
        for (int f = 0; f < c.frames; ++f)
            stored[f] = QPixmap(f + 1, 1);
        std::vector<int> picked;
        for (const QPixmap& pixmap : d.buildPreviewReel(stored))
            picked.push_back(pixmap.width() - 1);
        EXPECT_EQ(picked, c.expected) << c.frames << " frames";
    }
}

} // namespace

namespace {

QByteArray tinyPcmWav()
{
    QByteArray wav("RIFF");
    auto le32 = [&wav](quint32 v) {
        // WAV numbers are stored low byte first, so 8000, which is 0x1F40, becomes 40 1F 00 00.
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header and 16 of samples, 52 in all.
    le32(36 + 16);
    wav.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(16000);
    le16(2);
    le16(16);
    wav.append("data");
    le32(16);
    // Eight samples of two bytes fill the 16 bytes announced just before. Changing the count means
    // changing both sizes.
    for (int i = 0; i < 8; ++i)
        le16(quint16(i * 1000));
    return wav;
}

// For tests that fill the scene and adopt sprite sets, both of which are shared by the whole
// process.
class SceneSectionsSaveTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ParticleSprites::clearProjectSets();
        Director::resetInstance(); // the scene this test filled must not reach the next one
    }
};

// Saves a project whose one effect stack holds `emitters` emitters of one sprite set, opens it
// afresh and gives the sprite sheets decoded meanwhile.
int sheetsDecodedOpeningEmittersOfOneSet(int emitters)
{
    Director::resetInstance();
    Director& d = Director::instance();
    ParticleSpriteSet sprite;
    sprite.sheet = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    sprite.sheet.fill(qRgba(200, 40, 40, 255));
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleMaxCount = 10;
    emitter.particleSpriteRef =
        ParticleSprites::adoptEmbedded(QString(), ParticleSprites::packSet(sprite));
    // All the emitters sit in one stack at frame 0 and carry the same set reference.
    d.sceneKeys.fxAt(0) = std::vector<SceneFx>(std::size_t(emitters), emitter);
    const QString path = saveTempPath(QStringLiteral("emitters %1.vkproj").arg(emitters));
    EXPECT_TRUE(d.saveProjectTo(path));
    // The sets and the scene are dropped before opening, so the sheets can come only from the file
    // and their decoding is counted.
    ParticleSprites::clearProjectSets();
    Director::resetInstance();
    Director& opened = Director::instance();
    // The counter runs on for the whole process, so only its growth across openProject says
    // anything.
    const int before = ParticleSprites::sheetsDecoded();
    EXPECT_TRUE(opened.openProject(path));
    const int decoded = ParticleSprites::sheetsDecoded() - before;
    const std::vector<SceneFx>& stack = opened.sceneKeys.fxAt(0);
    EXPECT_EQ(stack.size(), std::size_t(emitters));
    for (const SceneFx& fx : stack) {
        EXPECT_EQ(fx.particleSpriteRef, emitter.particleSpriteRef);
        const ParticleSpriteSet* set = ParticleSprites::find(fx.particleSpriteRef);
        // The colour is fully opaque, so premultiplied storage gives it back exactly and an exact
        // comparison is fair.
        EXPECT_TRUE(set && set->sheet.pixel(1, 1) == qRgba(200, 40, 40, 255)) << "its sprite shows";
    }
    return decoded;
}

// A file may name one stored sheet from any number of emitters: opened, it is decoded as often as
// for one emitter, not once for each.
TEST_F(SceneSectionsSaveTest, EmittersOfOneSpriteSetDecodeItsSheetAsOftenAsOne)
{
    // Loaded beforehand, so that sheets of the user's own sets can't be decoded during the first
    // measurement and raise its count alone.
    ParticleSprites::ensureUserSetsLoaded();
    const int one = sheetsDecodedOpeningEmittersOfOneSet(1);
    // Without this, two counts of zero would pass as equal.
    EXPECT_GE(one, 1);
    EXPECT_EQ(sheetsDecodedOpeningEmittersOfOneSet(40), one);
}

TEST_F(SceneSectionsSaveTest, ContainersCarryAssetKeysAndPlainDocumentsCarryPathsAndBase64)
{
    Director& d = Director::instance();
    const QString soundPath = saveTempPath(QStringLiteral("bell.wav"));
    putFile(soundPath, tinyPcmWav());
    d.soundClips.insert(3, SoundKeyframe{soundPath, QStringLiteral("bell.wav")});
    ParticleSpriteSet sprite;
    sprite.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    sprite.sheet.fill(qRgba(10, 20, 30, 255));
    const QByteArray spriteBytes = ParticleSprites::packSet(sprite);
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleSpriteRef = ParticleSprites::adoptEmbedded(QString(), spriteBytes);
    d.sceneKeys.fxAt(0) = {emitter};
    d.timelineMarkers[24].color = QColor(255, 0, 0);
    QPixmap thumbnail(4, 4);
    thumbnail.fill(Qt::blue);
    d.thumbnails[0] = thumbnail;

    // The sprite set is packed into the snapshot on this thread; the save reads only the copy.
    const SceneSnapshot snapshot =
        d.buildSceneSnapshot({}, true, saveTempPath(QStringLiteral("x.vkproj")), false, nullptr);
    // With the shared sets cleared right after this, both forms below can take the sprite only
    // from the snapshot.
    ASSERT_EQ(snapshot.spriteSets.count(emitter.particleSpriteRef), 1u);
    ParticleSprites::clearProjectSets();

    const QString plain = QString::fromUtf8(serializeSceneXml(snapshot, nullptr));
    EXPECT_TRUE(
        plain.contains(QStringLiteral("<SoundFile>") + soundPath + QStringLiteral("</SoundFile>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<ParticleSpriteData>") +
                               QString::fromLatin1(spriteBytes.toBase64())));
    EXPECT_TRUE(plain.contains(QStringLiteral("<Thumbnail>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<Marker_24><Color>#ff0000</Color></Marker_24>")));
    // A missing section gives -1, and the chain of comparisons below then fails, so it checks that
    // each of the five is present as well as their order.
    const qsizetype keys = plain.indexOf(QStringLiteral("<PropKeyframes>"));
    const qsizetype sounds = plain.indexOf(QStringLiteral("<SoundClips"));
    const qsizetype markers = plain.indexOf(QStringLiteral("<TimelineMarkers>"));
    const qsizetype thumbs = plain.indexOf(QStringLiteral("<Thumbnails>"));
    const qsizetype groups = plain.indexOf(QStringLiteral("<ImageGroups"));
    EXPECT_TRUE(keys > 0 && keys < sounds && sounds < markers && markers < thumbs &&
                thumbs < groups);

    QByteArray container = serializeSceneContainer(snapshot);
    QBuffer buffer(&container);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    std::map<QString, QByteArray> assets;
    const QString document = QString::fromUtf8(decodeProjectSceneBytes(buffer, &assets));
    const QRegularExpression soundKey(QStringLiteral("<SoundHash>([0-9a-f]{40})</SoundHash>"));
    const QRegularExpression spriteKey(
        QStringLiteral("<ParticleSpriteAsset>([0-9a-f]{40})</ParticleSpriteAsset>"));
    const QRegularExpression thumbKey(
        QStringLiteral("<ThumbnailHash>([0-9a-f]{40})</ThumbnailHash>"));
    // A key in the document is useful only if the container holds an asset under it, so each one
    // found is looked up among the decoded assets.
    for (const QRegularExpression* key : {&soundKey, &spriteKey, &thumbKey}) {
        const QRegularExpressionMatch match = key->match(document);
        ASSERT_TRUE(match.hasMatch()) << key->pattern().toStdString();
        EXPECT_EQ(assets.count(match.captured(1)), 1u) << key->pattern().toStdString();
    }
    // The container names the sound by its label alone. The full path, which means something only
    // on this machine, must not appear anywhere in the document.
    EXPECT_TRUE(document.contains(QStringLiteral("<SoundFile>bell.wav</SoundFile>")));
    EXPECT_FALSE(document.contains(soundPath));
    EXPECT_FALSE(document.contains(QStringLiteral("ParticleSpriteData")));
    EXPECT_EQ(assets.at(spriteKey.match(document).captured(1)), spriteBytes);
}

} // namespace
