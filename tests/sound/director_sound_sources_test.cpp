// Where the clips' sounds come from: references to embedded audio, legacy resource references and
// file paths, the file a player gets for embedded audio, decoding into the mix format, and the
// sources loaded when a project opens.
#include "director/core/director.h"

#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "project/project_container.h"
#include "project/sound_clips_xml.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_fx.h"
#include "sound/sound_mix_format.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace {

// A WAV file of `count` frames at `rate` whose every sample is `value`.
QString writeConstantWav(const QString& name, quint32 rate, int bits, int channels, int count,
                         qint32 value)
{
    std::unique_ptr<TSoundTrack> track(TSoundTrack::create(rate, bits, channels, count, true, 1));
    const int values = count * channels;
    if (bits == 16) {
        auto* v = reinterpret_cast<qint16*>(track->getBuffer());
        std::fill(v, v + values, qint16(value));
    } else {
        auto* v = reinterpret_cast<qint32*>(track->getBuffer());
        std::fill(v, v + values, value);
    }
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(TSoundTrackWriter::save(path, track.get()));
    return path;
}

QByteArray sourceFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sha1Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// A 16-bit mono WAV laid out by hand: `frames` frames of a small constant value at `rate`, its
// data chunk declaring `declaredFrames` frames (more than it holds makes a lying header).
QByteArray handMadeWav(quint32 rate, int frames, int declaredFrames)
{
    QByteArray out;
    const auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&](quint16 v) {
        out.append(char(v & 0xff));
        out.append(char(v >> 8));
    };
    out.append("RIFF");
    u32(quint32(36 + 2 * declaredFrames));
    out.append("WAVEfmt ");
    u32(16);
    u16(1);        // integer PCM
    u16(1);        // mono
    u32(rate);     // frames per second
    u32(rate * 2); // bytes per second
    u16(2);        // block align
    u16(16);       // bits
    out.append("data");
    u32(quint32(2 * declaredFrames));
    for (int i = 0; i < frames; ++i)
        u16(1000);
    return out;
}

// The same bytes with another format code, channel count and sample width, or another first
// chunk id: headers the reader refuses for what they say.
QByteArray reformatted(QByteArray wav, quint16 tag, quint16 channels, quint16 bits)
{
    qToLittleEndian(tag, wav.data() + 20);
    qToLittleEndian(channels, wav.data() + 22);
    qToLittleEndian(bits, wav.data() + 34);
    return wav;
}

QByteArray renamed(QByteArray wav, const char* id)
{
    wav.replace(0, 4, QByteArray(id, 4));
    return wav;
}

// The WAV with one of its chunks ("fmt " or "data") left out, the RIFF size following.
QByteArray withoutChunk(const QByteArray& wav, const char* id)
{
    QByteArray out = wav.left(12);
    for (qsizetype pos = 12; pos + 8 <= wav.size();) {
        const qsizetype length = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
        if (wav.mid(pos, 4) != QByteArray(id, 4))
            out += wav.mid(pos, 8 + length);
        pos += 8 + length;
    }
    qToLittleEndian(quint32(out.size() - 8), out.data() + 4);
    return out;
}

QString writeBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

class SoundSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
    }
    int clipOf(const QString& path, int start = 0)
    {
        SoundKeyframe k;
        k.path = path;
        return d.soundClips.insert(start, k);
    }
    std::size_t loadedCount() const { return d.soundState->loadedSounds.size(); }

    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
};

TEST_F(SoundSources, ReferencesAreEmbeddedLegacyOrPlainPaths)
{
    const QString wav = writeConstantWav(QStringLiteral("tone.wav"), 44100, 16, 1, 441, 1000);
    d.registerProjectAudioBytes(QStringLiteral("k1"), sourceFileBytes(wav));
    struct Row
    {
        const char* name;
        QString ref;
        bool embedded;
        QString key;      // for an embedded reference
        QString filePath; // the legacy rewriting
        bool decodes;
    };
    const Row rows[] = {
        {"the prefix alone is the empty key", QStringLiteral("vrel-asset:"), true, QString(),
         QStringLiteral("vrel-asset:"), false},
        {"an embedded key", QStringLiteral("vrel-asset:k1"), true, QStringLiteral("k1"),
         QStringLiteral("vrel-asset:k1"), true},
        {"one letter of the prefix in another case is a path", QStringLiteral("vrel-Asset:k1"),
         false, QString(), QStringLiteral("vrel-Asset:k1"), false},
        {"qrc is read from what follows", QStringLiteral("qrc") + wav, false, QString(), wav, true},
        {"CUSTOM is read from what follows", QStringLiteral("CUSTOM") + wav, false, QString(), wav,
         true},
        {"qrc then CUSTOM", QStringLiteral("qrcCUSTOM") + wav, false, QString(), wav, true},
        {"qrc inside a path stays", QStringLiteral("/a/qrc/b.wav"), false, QString(),
         QStringLiteral("/a/qrc/b.wav"), false},
        {"a plain path", wav, false, QString(), wav, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isEmbeddedSoundRef(row.ref), row.embedded);
        if (row.embedded) {
            EXPECT_EQ(embeddedSoundHash(row.ref), row.key);
        } else {
            EXPECT_EQ(stripLegacySoundPrefix(row.ref), row.filePath);
        }
        std::unique_ptr<TSoundTrack> track(d.loadSoundFromRef(row.ref));
        EXPECT_EQ(track != nullptr, row.decodes);
        if (!row.embedded) {
            EXPECT_EQ(d.resolveSoundMediaPath(row.ref), row.filePath);
        }
    }
    EXPECT_TRUE(d.projectAudioBytes(QString()).isEmpty());
    EXPECT_EQ(d.resolveSoundMediaPath(QString()), QString());
}

TEST_F(SoundSources, RegisteringNeedsAKeyAndBytes)
{
    d.registerProjectAudioBytes(QString(), QByteArray("RIFF"));
    d.registerProjectAudioBytes(QStringLiteral("k"), QByteArray());
    EXPECT_TRUE(d.embeddedAudio.empty());
    d.registerProjectAudioBytes(QStringLiteral("k"), QByteArray("RIFF1"));
    d.registerProjectAudioBytes(QStringLiteral("k"), QByteArray("RIFF2"));
    EXPECT_EQ(d.projectAudioBytes(QStringLiteral("k")), QByteArray("RIFF2"));
}

TEST_F(SoundSources, AnEmbeddedSoundIsWrittenOnceToAFileNamedAfterItsBytes)
{
    const QByteArray bytes =
        sourceFileBytes(writeConstantWav(QStringLiteral("a.wav"), 8000, 16, 1, 80, 7));
    d.registerProjectAudioBytes(QStringLiteral("take"), bytes);
    const QString ref = QStringLiteral("vrel-asset:take");
    const QString first = d.resolveSoundMediaPath(ref);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_EQ(QFileInfo(first).fileName(), sha1Hex(bytes) + QStringLiteral(".wav"));
    EXPECT_EQ(sourceFileBytes(first), bytes);
    const QDateTime written = QFileInfo(first).lastModified();
    // Kept from being written again: a second write would fail on a read-only file.
    QFile(first).setPermissions(QFileDevice::ReadOwner);
    EXPECT_EQ(d.resolveSoundMediaPath(ref), first);
    EXPECT_EQ(QFileInfo(first).lastModified(), written);
    QFile(first).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A key the project does not carry resolves to nothing; a key that would lead out of the
    // folder names no file: the name is the bytes' digest.
    EXPECT_EQ(d.resolveSoundMediaPath(QStringLiteral("vrel-asset:unknown")), QString());
    d.registerProjectAudioBytes(QStringLiteral("../../escape"), QByteArray("x"));
    const QString escaped = d.resolveSoundMediaPath(QStringLiteral("vrel-asset:../../escape"));
    EXPECT_EQ(QFileInfo(escaped).absolutePath(), QFileInfo(first).absolutePath());
}

// The players' copies of embedded sounds last as long as the run that wrote them: the next
// start of the program removes them, and a later request writes its file again.
TEST_F(SoundSources, ThePlayersCopiesOfEmbeddedSoundsGoAtTheNextStart)
{
    const QByteArray bytes =
        sourceFileBytes(writeConstantWav(QStringLiteral("b.wav"), 8000, 16, 1, 80, 9));
    d.registerProjectAudioBytes(QStringLiteral("take"), bytes);
    const QString ref = QStringLiteral("vrel-asset:take");
    const QString copy = d.resolveSoundMediaPath(ref);
    ASSERT_TRUE(QFileInfo::exists(copy));
    const QString other = QFileInfo(copy).absolutePath() + QStringLiteral("/0123.wav");
    {
        QFile f(other); // a copy an earlier run left
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }

    Director::resetInstance(); // a new Director, as when the program starts
    Director& started = Director::instance();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(other));
    started.registerProjectAudioBytes(QStringLiteral("take"), bytes);
    EXPECT_EQ(started.resolveSoundMediaPath(ref), copy);
    EXPECT_EQ(sourceFileBytes(copy), bytes);
}

// Mended: the file was named after the key, and keys come from the project file: the second of
// two projects that use one key for other bytes played the first one's sound.
TEST_F(SoundSources, TwoProjectsWithOneKeyForOtherBytesPlayTheirOwnSound)
{
    const QByteArray sounds[] = {
        sourceFileBytes(writeConstantWav(QStringLiteral("low.wav"), 8000, 16, 1, 80, 100)),
        sourceFileBytes(writeConstantWav(QStringLiteral("high.wav"), 8000, 16, 1, 80, -100))};
    // Two project files that name the sound by the same key, each with its own bytes.
    QString projects[2];
    for (int i = 0; i < 2; ++i) {
        Director::resetInstance();
        Director& fresh = Director::instance();
        const QString key = sha1Hex(sounds[i]);
        fresh.registerProjectAudioBytes(key, sounds[i]);
        SoundKeyframe k;
        k.path = QStringLiteral("vrel-asset:") + key;
        fresh.soundClips.insert(0, k);
        const QString saved = vktest::testTempDir() + QStringLiteral("/saved%1.vkproj").arg(i);
        ASSERT_TRUE(fresh.saveProjectTo(saved));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::map<QString, QByteArray> assets;
        QByteArray scene = decodeProjectSceneBytes(file, &assets);
        ASSERT_TRUE(scene.contains(key.toLatin1()));
        scene.replace(key.toLatin1(), QByteArrayLiteral("shared"));
        projects[i] = vktest::testTempDir() + QStringLiteral("/project%1.vkproj").arg(i);
        QFile out(projects[i]);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writeProjectContainer(
            {{QStringLiteral("scene"), 0, scene}, {QStringLiteral("shared"), 0, sounds[i]}}));
    }
    Director::resetInstance();
    Director& opened = Director::instance();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        opened.sceneModified = false;
        ASSERT_TRUE(opened.openProject(projects[i]));
        ASSERT_EQ(opened.soundClips.clips.size(), 1u);
        ASSERT_EQ(opened.soundClips.clips[0].keyframe.path, QStringLiteral("vrel-asset:shared"));
        EXPECT_EQ(
            sourceFileBytes(opened.resolveSoundMediaPath(QStringLiteral("vrel-asset:shared"))),
            sounds[i]);
        // The decoded source is this project's too.
        const TSoundTrack* source = opened.retrieveSound(QStringLiteral("vrel-asset:shared"));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->getPressure(10, 0) > 0, i == 0);
    }
}

// A project made elsewhere may name its embedded sound by a key that is not the SHA-1 of the
// bytes (or its WAV took a flipped bit and still plays): opened, saved over itself and opened
// again, the clip keeps its sound.
TEST_F(SoundSources, AnEmbeddedSoundUnderAnotherKeySurvivesASave)
{
    const QByteArray sound =
        sourceFileBytes(writeConstantWav(QStringLiteral("voice.wav"), 8000, 16, 1, 80, 100));
    const QString key = sha1Hex(sound);
    d.registerProjectAudioBytes(key, sound);
    SoundKeyframe k;
    k.path = QStringLiteral("vrel-asset:") + key;
    d.soundClips.insert(0, k);
    const QString made = vktest::testTempDir() + QStringLiteral("/made.vkproj");
    ASSERT_TRUE(d.saveProjectTo(made));
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, QByteArray> assets;
    QByteArray scene = decodeProjectSceneBytes(file, &assets);
    ASSERT_TRUE(scene.contains(key.toLatin1()));
    scene.replace(key.toLatin1(), QByteArrayLiteral("k1"));
    const QString project = vktest::testTempDir() + QStringLiteral("/elsewhere.vkproj");
    {
        QFile out(project);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writeProjectContainer(
            {{QStringLiteral("scene"), 0, scene}, {QStringLiteral("asset/k1"), 0, sound}}));
    }
    const QString ref = QStringLiteral("vrel-asset:k1");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Director::resetInstance();
        Undo::resetInstance();
        Director& opened = Director::instance();
        ASSERT_TRUE(opened.openProject(project));
        ASSERT_EQ(opened.soundClips.clips.size(), 1u);
        EXPECT_EQ(opened.soundClips.clips[0].keyframe.path, ref);
        const TSoundTrack* source = opened.retrieveSound(ref);
        ASSERT_NE(source, nullptr) << "the clip plays";
        EXPECT_GT(source->getPressure(10, 0), 0);
        ASSERT_TRUE(opened.saveProject());
    }
}

// A project file whose two clips share one id: opened, each clip has an id of its own, and a
// sound added afterwards takes a new one, so deleting it leaves both others in place.
TEST_F(SoundSources, AProjectWithARepeatedClipIdOpensWithDistinctIds)
{
    const QString a = writeConstantWav(QStringLiteral("a.wav"), 8000, 16, 1, 800, 5);
    const QString b = writeConstantWav(QStringLiteral("b.wav"), 8000, 16, 1, 800, 6);
    const int first = clipOf(a, 0);
    const int second = clipOf(b, 5);
    const QString saved = vktest::testTempDir() + QStringLiteral("/ids.vkproj");
    ASSERT_TRUE(d.saveProjectTo(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray scene = decodeProjectSceneBytes(file, nullptr);
    const QByteArray secondId = QByteArray("id=\"") + QByteArray::number(second) + '"';
    ASSERT_TRUE(scene.contains(secondId));
    scene.replace(secondId, QByteArray("id=\"") + QByteArray::number(first) + '"');
    const QString edited = vktest::testTempDir() + QStringLiteral("/repeated.vkproj");
    {
        QFile out(edited);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writeProjectContainer({{QStringLiteral("scene"), 0, scene}}));
    }

    Director::resetInstance();
    Undo::resetInstance();
    Director& opened = Director::instance();
    ASSERT_TRUE(opened.openProject(edited));
    ASSERT_EQ(opened.soundClips.clips.size(), 2u);
    opened.setPlayheadAt(9, true, false);
    opened.setSound(writeConstantWav(QStringLiteral("c.wav"), 8000, 16, 1, 800, 7));
    ASSERT_EQ(opened.soundClips.clips.size(), 3u);
    std::set<int> ids;
    for (const SoundClip& clip : opened.soundClips.clips) {
        EXPECT_LT(clip.id, opened.soundClips.nextId);
        ids.insert(clip.id);
    }
    EXPECT_EQ(ids.size(), 3u) << "every clip has an id of its own";
    const int added = opened.soundClips.clips.back().id;
    opened.deleteSoundClip(added);
    EXPECT_EQ(opened.soundClips.clips.size(), 2u) << "deleting the new clip leaves the others";
}

TEST_F(SoundSources, AnUntitledProjectReadsNoFileForAKeyItDoesNotHold)
{
    // A saved project that holds the key...
    const QByteArray bytes =
        sourceFileBytes(writeConstantWav(QStringLiteral("s.wav"), 8000, 16, 1, 8, 3));
    const QString key = sha1Hex(bytes);
    d.registerProjectAudioBytes(key, bytes);
    SoundKeyframe k;
    k.path = QStringLiteral("vrel-asset:") + key;
    d.soundClips.insert(0, k);
    const QString folder = vktest::testTempDir();
    ASSERT_TRUE(d.saveProjectTo(folder + QStringLiteral("/Untitled")));
    d.embeddedAudio.clear();
    // ...is read when it is the project's file...
    d.filePath = folder + QStringLiteral("/Untitled");
    EXPECT_EQ(d.projectAudioBytes(key), bytes);
    EXPECT_TRUE(d.embeddedAudio.empty()) << "read again at every call, never kept";
    // ...but an untitled project has no file, even one named so in the working folder.
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    d.filePath = QStringLiteral("Untitled");
    EXPECT_TRUE(d.projectAudioBytes(key).isEmpty());
    EXPECT_EQ(d.loadSoundFromRef(k.path), nullptr);
    QDir::setCurrent(was);
}

TEST_F(SoundSources, ASixteenBitMonoFileLoadsInTheMixFormat)
{
    const int value = 1000;
    const QString wav = writeConstantWav(QStringLiteral("mono.wav"), 22050, 16, 1, 2205, value);
    std::unique_ptr<TSoundTrack> track(Director::loadSound(wav));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getFormat(), TSoundTrackFormat(44100, 32, 2, true, 1));
    // 0.1 s either way.
    EXPECT_NEAR(track->getSampleCount(), 4410, 2);
    // Away from the ends, the level is the file's on both channels: 1000 of 2^15 full scale.
    const qint32* v = track->samples32();
    ASSERT_NE(v, nullptr);
    const int mid = track->getSampleCount() / 2;
    EXPECT_NEAR(v[2 * mid], value * 65536.0, value * 65536.0 * 0.01);
    EXPECT_EQ(v[2 * mid], v[2 * mid + 1]);
}

TEST_F(SoundSources, AFileThatIsNoWavGivesNoTrackAndIsNamed)
{
    const QString text = vktest::testTempDir() + QStringLiteral("/notes.wav");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are notes, not sound");
    file.close();
    EXPECT_EQ(Director::loadSound(text), nullptr);
    clipOf(text);
    d.loadProjectSounds();
    EXPECT_EQ(loadedCount(), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0]
                    .text.split(QLatin1Char('\n'))
                    .contains(QStringLiteral("notes.wav: not a WAV file")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(d.soundClips.clips[0].keyframe.path, text);
}

TEST_F(SoundSources, ClipsOfOnePathShareOneLoadedSound)
{
    const QString wav = writeConstantWav(QStringLiteral("one.wav"), 44100, 32, 2, 441, 5);
    const int a = clipOf(wav, 0);
    const int b = clipOf(wav, 10);
    d.loadProjectSounds();
    ASSERT_EQ(loadedCount(), 1u);
    EXPECT_TRUE(d.checkSoundIsLoaded(wav));
    EXPECT_EQ(d.retrieveSound(wav), d.soundState->loadedSounds[0].second.get());
    EXPECT_EQ(d.soundSourceDurationMs(a), 10);
    EXPECT_EQ(d.soundSourceDurationMs(b), 10);
}

// Mended: a clip whose file was missing when the project opened lost its path and label, and the
// next save dropped it for good (an unmounted drive lost every sound).
TEST_F(SoundSources, AMissingFileKeepsItsClipAndIsNamedOnceWhenTheProjectOpens)
{
    const QString folder = vktest::testTempDir();
    const QString gone = folder + QStringLiteral("/drive/voice.wav");
    SoundKeyframe k;
    k.path = gone;
    k.label = QStringLiteral("voice.wav");
    d.soundClips.insert(0, k);
    d.soundClips.insert(12, k);
    const QString project = folder + QStringLiteral("/missing.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Director::resetInstance();
        Director& opened = Director::instance();
        messages.shown.clear();
        ASSERT_TRUE(opened.openProject(project));
        ASSERT_EQ(opened.soundClips.clips.size(), 2u);
        for (const SoundClip& clip : opened.soundClips.clips) {
            EXPECT_EQ(clip.keyframe.path, gone);
            EXPECT_EQ(clip.keyframe.label, QStringLiteral("voice.wav"));
        }
        EXPECT_FALSE(opened.checkSoundIsLoaded(gone));
        ASSERT_EQ(messages.shown.size(), 1u) << "one message for both clips";
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("voice.wav")));
        // Saved again, the clips are still in the file.
        ASSERT_TRUE(opened.saveProjectTo(project));
    }
}

// Mended: a sound that is there but that the reader refuses (a rate outside 1,000 to 384,000 Hz,
// a header that promises more sound than the file holds, no sound at all, no WAV at all, a WAV
// without its format or its sound data) or an embedded sound the project file lacks played
// nothing and nobody said why. One message at the open names every such sound with its reason,
// beside the ones that are missing; the rest opens, and the clips keep their sounds through a save.
TEST_F(SoundSources, RefusedSoundsAreNamedOnceWhenTheProjectOpensAndKeptThroughASave)
{
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool embedded;
        const char* reason; // empty: the sound plays
    };
    const Row rows[] = {
        {"slow.wav", handMadeWav(500, 441, 441), false,
         "its sample rate is outside 1,000 to 384,000 Hz"},
        {"fast.wav", handMadeWav(400000, 441, 441), false,
         "its sample rate is outside 1,000 to 384,000 Hz"},
        {"cut.wav", handMadeWav(44100, 200, 44100), false,
         "damaged, its header promises more sound than the file holds"},
        {"empty.wav", handMadeWav(44100, 0, 0), false, "holds no sound"},
        {"voice take.wav", handMadeWav(44100, 100, 22050), true,
         "damaged, its header promises more sound than the file holds"},
        {"adpcm.wav", reformatted(handMadeWav(44100, 441, 441), 0x11, 1, 4), false,
         "not a sound file that can be read, its sound is encoded as IMA ADPCM, which the program "
         "does not read"},
        {"double.wav", reformatted(handMadeWav(44100, 441, 441), 3, 1, 64), true,
         "not a sound file that can be read, its sound is encoded as 64-bit floating point, which "
         "the program does not read"},
        {"six channels.wav", reformatted(handMadeWav(44100, 441, 441), 1, 6, 16), true,
         "not a sound file that can be read, it has 6 channels; only mono and stereo sounds are "
         "read"},
        {"rifx.wav", renamed(handMadeWav(44100, 441, 441), "RIFX"), false,
         "not a sound file that can be read, its samples are stored big-endian"},
        // An MP3 under the name of the WAV it replaced, and words where sound should be.
        {"song.wav", QByteArray("ID3\x03\x00\x00\x00\x00\x00\x21\xff\xfb\x90\x44", 14), false,
         "not a WAV file"},
        {"notes", QByteArray("these are notes, not sound"), true, "not a WAV file"},
        {"no format.wav", withoutChunk(handMadeWav(44100, 441, 441), "fmt "), false,
         "damaged, its format or its sound data is missing"},
        {"no data", withoutChunk(handMadeWav(44100, 441, 441), "data"), true,
         "damaged, its format or its sound data is missing"},
        // A clip whose embedded sound the project file does not hold.
        {"lost take", QByteArray(), true, "its sound is missing from the project file"},
        // Over three hours at 1,000 Hz: more than one track holds once in the mix format, and
        // more than the project keeps of all its sounds.
        {"long.wav", handMadeWav(1000, 12300000, 12300000), false,
         "too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at "
         "44,100 Hz)"},
        {"fine.wav", handMadeWav(44100, 441, 441), false, ""},
        {"fine edge.wav", handMadeWav(1000, 100, 100), false, ""},
    };
    const QString folder = vktest::testTempDir();
    const QString gone = folder + QStringLiteral("/unmounted/gone.wav");
    int frame = 0;
    for (const Row& row : rows) {
        SoundKeyframe k;
        k.label = QString::fromUtf8(row.name);
        if (row.embedded) {
            // No bytes: a key the project holds nothing under.
            const QString key = sha1Hex(row.bytes.isEmpty() ? QByteArray("lost") : row.bytes);
            d.registerProjectAudioBytes(key, row.bytes);
            k.path = QStringLiteral("vrel-asset:") + key;
        } else {
            k.path = writeBytes(k.label, row.bytes);
        }
        d.soundClips.insert(frame, k);
        frame += 24;
    }
    SoundKeyframe missing;
    missing.path = gone;
    missing.label = QStringLiteral("gone.wav");
    d.soundClips.insert(frame, missing);
    const std::size_t clipCount = std::size(rows) + 1;
    const QString project = folder + QStringLiteral("/refused.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Director::resetInstance();
        Undo::resetInstance();
        Director& opened = Director::instance();
        messages.shown.clear();
        ASSERT_TRUE(opened.openProject(project));
        ASSERT_EQ(opened.soundClips.clips.size(), clipCount) << "every clip opens";
        ASSERT_EQ(messages.shown.size(), 1u) << "one message for the whole open";
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Sound"));
        const QStringList lines = messages.shown[0].text.split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("gone.wav"))) << "the missing one as before";
        std::size_t refusedCount = 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const QString name = QString::fromUtf8(row.name);
            const SoundClip* clip = nullptr;
            for (const SoundClip& c : opened.soundClips.clips)
                if (c.keyframe.label == name)
                    clip = &c;
            ASSERT_NE(clip, nullptr) << "the clip keeps its sound's name";
            ASSERT_FALSE(clip->keyframe.path.isEmpty()) << "and its reference";
            if (*row.reason == 0) {
                EXPECT_TRUE(opened.checkSoundIsLoaded(clip->keyframe.path));
                EXPECT_FALSE(messages.shown[0].text.contains(name));
                continue;
            }
            ++refusedCount;
            EXPECT_TRUE(lines.contains(name + QStringLiteral(": ") + QString::fromUtf8(row.reason)))
                << messages.shown[0].text.toStdString();
            const TSoundTrack* track = opened.retrieveSound(clip->keyframe.path);
            EXPECT_TRUE(!track || track->getSampleCount() == 0) << "it plays nothing";
        }
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const QString& l) { return l.contains(QStringLiteral(": ")); }),
                  qsizetype(refusedCount))
            << "each refused sound once";
        // Saved again, nothing of them is lost: the next open finds them all again.
        ASSERT_TRUE(opened.saveProjectTo(project));
    }
}

// A project file may list one stored sound under many names: opened, the sound is decoded once
// for all of them, and clips of one sound with the same settings share one processed sound.
TEST_F(SoundSources, OneStoredSoundUnderManyKeysIsDecodedAndProcessedOnce)
{
    const QByteArray sound =
        sourceFileBytes(writeConstantWav(QStringLiteral("voice.wav"), 8000, 16, 1, 8000, 1000));
    struct Row
    {
        const char* key;
        int toneDb;
    };
    // The last row names the first key again: the same source even without the keys' bytes.
    const Row rows[] = {{"k0", 1}, {"k1", 1}, {"k2", 1}, {"k3", 2}, {"k0", 1}};
    for (const Row& row : rows) {
        d.registerProjectAudioBytes(QString::fromLatin1(row.key), sound);
        SoundKeyframe k;
        k.path = QStringLiteral("vrel-asset:") + QString::fromLatin1(row.key);
        k.toneDb = row.toneDb;
        d.soundClips.insert(0, k);
    }
    const QString project = vktest::testTempDir() + QStringLiteral("/many keys.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));
    Director::resetInstance();
    Undo::resetInstance();
    Director& opened = Director::instance();
    ASSERT_TRUE(opened.openProject(project));
    ASSERT_EQ(opened.soundClips.clips.size(), std::size(rows));

    const TSoundTrack* source = opened.retrieveSound(QStringLiteral("vrel-asset:k0"));
    ASSERT_NE(source, nullptr);
    std::set<const TSoundTrack*> sources;
    for (const auto& loaded : opened.soundState->loadedSounds)
        sources.insert(loaded.second.get());
    EXPECT_EQ(sources, std::set<const TSoundTrack*>{source}) << "one decode for every key";
    // One second at 8,000 Hz is 44,100 stereo 32-bit frames in the mix format.
    EXPECT_EQ(opened.soundState->sourceBytes, 44100 * 8);

    ASSERT_TRUE(finishSoundProcessing(opened));
    std::map<int, const TSoundTrack*> byTone;
    for (const SoundClip& clip : opened.soundClips.clips) {
        SCOPED_TRACE(clip.id);
        const TSoundTrack* processed = opened.getSoundClipWaveformTrack(clip.id);
        ASSERT_NE(processed, nullptr);
        EXPECT_NE(processed, source) << "the tone changes the sound";
        const auto [known, added] = byTone.emplace(clip.keyframe.toneDb, processed);
        EXPECT_EQ(known->second, processed) << "one processed sound for one tone";
    }
    EXPECT_EQ(byTone.size(), 2u);
}

// A project whose clips would keep more processed sound than the program holds: it opens, every
// clip past the bound is named as too large and plays nothing (nothing is made for it), and a save
// keeps them all. Edits that make a clip share what another keeps let it play; one that would
// need more than is left is refused and said.
TEST_F(SoundSources, ClipsPastWhatTheProgramKeepsAreNamedAndSilentAndKept)
{
    // Sixty seconds at 1,000 Hz, 16-bit mono: 120 KB in the file, 60 * 44,100 stereo 32-bit
    // frames in the mix format; a fade makes a processed copy of the same length.
    const qint64 each = qint64(60) * 44100 * 8;
    const int admittedCount = int((kMaxKeptSoundBytes - each) / each);
    const int clipCount = admittedCount + 12;
    const QByteArray sound =
        sourceFileBytes(writeConstantWav(QStringLiteral("song.wav"), 1000, 16, 1, 60000, 1000));
    const QString key = sha1Hex(sound);
    d.registerProjectAudioBytes(key, sound);
    for (int i = 0; i < clipCount; ++i) {
        SoundKeyframe k;
        k.path = QStringLiteral("vrel-asset:") + key;
        k.label = QStringLiteral("take %1").arg(i);
        k.fadeInMs = 10 + i; // each clip its own processed sound
        d.soundClips.insert(24 * (i + 1), k);
    }
    const QString project = vktest::testTempDir() + QStringLiteral("/too much.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));
    const QString line = QStringLiteral(": too large to play with the project's other sounds");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Director::resetInstance();
        Undo::resetInstance();
        Director& opened = Director::instance();
        messages.shown.clear();
        ASSERT_TRUE(opened.openProject(project));
        ASSERT_EQ(opened.soundClips.clips.size(), std::size_t(clipCount)) << "every clip opens";
        ASSERT_EQ(messages.shown.size(), 1u);
        const QStringList lines = messages.shown[0].text.split(QLatin1Char('\n'));
        for (int i = 0; i < clipCount; ++i) {
            SCOPED_TRACE(i);
            const SoundClip& clip = opened.soundClips.clips[std::size_t(i)];
            EXPECT_EQ(clip.keyframe.path, QStringLiteral("vrel-asset:") + key);
            EXPECT_EQ(clip.keyframe.fadeInMs, 10 + i);
            const bool refused = i >= admittedCount;
            EXPECT_EQ(lines.contains(clip.keyframe.label + line), refused);
            EXPECT_EQ(soundClipRefused(opened, clip.id), refused);
            if (refused) {
                EXPECT_EQ(opened.getSoundClipWaveformTrack(clip.id), nullptr);
                EXPECT_EQ(opened.soundState->processor->pendingKey(clip.id), 0u)
                    << "nothing is made for it";
            }
        }
        if (round == 0) {
            ASSERT_TRUE(opened.saveProject());
            continue;
        }
        // A refused clip given the settings of one that plays shares its sound: it plays.
        const int last = opened.soundClips.clips.back().id;
        opened.selectSoundClip(last);
        opened.setSoundFades(10, 0, 0, 0);
        EXPECT_FALSE(soundClipRefused(opened, last));
        EXPECT_NE(opened.getSoundClipWaveformTrack(last), nullptr) << "its waveform shows";
        // The first clip now shares its sound with the last: given a sound of its own, it would
        // need more than is left. It is refused, and said.
        const int first = opened.soundClips.clips.front().id;
        messages.shown.clear();
        opened.selectSoundClip(first);
        opened.setSoundTone(3);
        EXPECT_TRUE(soundClipRefused(opened, first));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("take 0 is too large to play with the project's other sounds: it "
                                 "stays silent."));
        EXPECT_EQ(opened.getSoundClipWaveformTrack(first), nullptr);
    }
}

// A device that keeps the loudest sample of the track it is asked to play, and has played it all
// at once.
class PeakDevice : public TSoundOutputDevice
{
public:
    int plays = 0;
    double peak = 0;
    bool play(const TSoundTrack& track, long long, long long, bool, bool) override
    {
        ++plays;
        peak = std::max(std::abs(track.getMaxPressure(0, track.getSampleCount() - 1, 0)),
                        std::abs(track.getMinPressure(0, track.getSampleCount() - 1, 0)));
        return true;
    }
    void stopPlayback() override {}
    bool isPlaying() const override { return false; }
    // Past the end of any scene here: the run ends on its last frame.
    long long processedUSecs() const override { return 10'000'000; }
};

// The opening says a missing sound stays silent until its file is back: a file put back after the
// opening is heard at the next Play, without opening the project again.
TEST_F(SoundSources, AMissingFilePutBackAfterTheOpeningPlaysAtTheNextPlay)
{
    const QString folder = vktest::testTempDir();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/drive")));
    const QString path = folder + QStringLiteral("/drive/back.wav");
    SoundKeyframe k;
    k.path = path;
    d.soundClips.insert(0, k);
    d.layers.emplace_back();
    for (int key : {0, 1, 2, 3})
        d.layers[0].frames[key] = Frame();
    const QString project = folder + QStringLiteral("/back.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));

    Director::resetInstance();
    Director& opened = Director::instance();
    messages.shown.clear();
    ASSERT_TRUE(opened.openProject(project));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("back.wav")));

    // Half of full scale in 16 bits: 16384, which the mix holds as 16384 * 65536 at 32 bits, at
    // the clip's default volume's gain.
    ASSERT_EQ(writeConstantWav(QStringLiteral("drive/back.wav"), 44100, 16, 2, 44100, 16384), path);
    PeakDevice device;
    opened.soundOn = true;
    opened.soundOutput = &device;
    // A run without sound goes by the test's clock, which stands: it is stopped from outside.
    QTimer::singleShot(3000, &opened, [&opened] {
        if (opened.playing)
            opened.togglePlay();
    });
    opened.togglePlay();
    opened.soundOutput = &opened.audioDevice;
    EXPECT_FALSE(opened.playing);
    ASSERT_EQ(device.plays, 1);
    EXPECT_NEAR(device.peak, 16384.0 * 65536 * SoundFx::volumeToGain(85), 65536.0);
    EXPECT_EQ(messages.shown.size(), 1u) << "nothing more to say once it plays";
}

} // namespace
