// The lip-sync tool's input WAV, its lookup, the sounds it may listen to and the mouth-slot
// thumbnails.
#include "director/core/director.h"
#include "director/faces/lip_sync_analyzer.h"
#include "sound/sound_track.h"

#include "director/properties/caddy_target.h"
#include "director/director_fakes.h"
#include "platform/ffmpeg_cli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

// A 3-s 48 kHz stereo 16-bit WAV of a 440 Hz tone.
bool writeStereoTone(const QString& path)
{
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(48000 * 3 * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            short(8000 * std::sin(2 * 3.14159265 * 440.0 * double(i) / 48000.0));
    const sf_count_t written = sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
    return written == sf_count_t(samples.size());
}

struct WavFacts
{
    int rate = 0;
    int channels = 0;
    int format = 0;
    sf_count_t frames = 0;
};

WavFacts readWavFacts(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file)
        return {};
    sf_close(file);
    return {info.samplerate, info.channels, info.format, info.frames};
}

struct LipSyncMediaFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    QTemporaryDir dir;
    QString tone = dir.filePath(QStringLiteral("tone.wav"));

    LipSyncMediaFixture()
    {
        d.fps = 24;
        EXPECT_TRUE(writeStereoTone(tone));
    }
    ~LipSyncMediaFixture() override { FfmpegCli::setExecutableOverride(QString(), QString()); }

    int addClip(const QString& path, int trimStart, int trimEnd)
    {
        SoundKeyframe k;
        k.path = path;
        k.trimStartMs = trimStart;
        k.trimEndMs = trimEnd;
        return d.soundClips.insert(0, k);
    }

    QString writeScript(const QString& name, const char* body)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("#!/bin/sh\n") + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
};

TEST_F(LipSyncMediaFixture, TheTrimmedRangeBecomesA441MonoWavFromAFileOrEmbeddedBytes)
{
    // The program's own sound code writes it: no outside tool is asked.
    FfmpegCli::setExecutableOverride(dir.filePath(QStringLiteral("no-ffmpeg")),
                                     dir.filePath(QStringLiteral("no-ffprobe")));
    QFile source(tone);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    d.embeddedAudio[QStringLiteral("tone01")] = source.readAll();
    const int linked = addClip(tone, 1000, 2500);
    const int embedded = addClip(QStringLiteral("vrel-asset:tone01"), 1000, 2500);
    for (const int id : {linked, embedded}) {
        SCOPED_TRACE(id);
        const QString out = dir.filePath(QStringLiteral("sub/in-%1.wav").arg(id));
        QString error;
        ASSERT_TRUE(d.exportSoundTrimmedWav(id, out, &error)) << error.toStdString();
        const WavFacts wav = readWavFacts(out);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        // 1.5 s at 44.1 kHz, within a few ms of resampling edge.
        EXPECT_NEAR(double(wav.frames), 66150.0, 200.0);
    }
}

TEST_F(LipSyncMediaFixture, ExportRefusalsWriteNoFile)
{
    const QString out = dir.filePath(QStringLiteral("in.wav"));
    const QString notSound = dir.filePath(QStringLiteral("notes.wav"));
    QFile notes(notSound);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("these are words, not samples");
    notes.close();
    // A file where the output's folder should be: the folder cannot be made.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct
    {
        const char* what;
        int id;
        QString path;
        const char* message;
    } cases[] = {
        {"no such clip", 99, out, "Selected sound clip is missing."},
        {"a file that holds no sound", addClip(notSound, 0, 0), out,
         "Could not load the selected sound."},
        {"trimmed to nothing", addClip(tone, 1000, 1000), out,
         "Selected sound has an empty trim range."},
        {"the output cannot be written", addClip(tone, 1000, 2500),
         blocked + QStringLiteral("/in.wav"), "Failed to write temporary WAV for Rhubarb."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(d.exportSoundTrimmedWav(c.id, c.path, &error));
        EXPECT_EQ(error, QLatin1String(c.message));
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST_F(LipSyncMediaFixture, TheToolIsARunnableFileNamedInTheSettings)
{
    const QString key = QStringLiteral("lipSync/rhubarbPath");
    const QString script = writeScript(QStringLiteral("rhubarb"), "exit 0\n");
    rig.mainWindow.store.updateSettingString(key, script);
    EXPECT_EQ(d.rhubarbExecutablePath(), script);

    // A folder of that name, or a file that may not run, is no tool.
    QDir(dir.path()).mkpath(QStringLiteral("folder/rhubarb"));
    rig.mainWindow.store.updateSettingString(key, dir.filePath(QStringLiteral("folder/rhubarb")));
    EXPECT_EQ(d.rhubarbExecutablePath(), QString());
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    rig.mainWindow.store.updateSettingString(key, script);
    EXPECT_EQ(d.rhubarbExecutablePath(), QString());
}

TEST_F(LipSyncMediaFixture, WithNoToolInstalledTheProgramsOwnAnalyzerIsUsed)
{
    const QString key = QStringLiteral("lipSync/rhubarbPath");
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    const QString own = dir.filePath(QStringLiteral("bin/vellumkin-lipsync"));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct RestoreFolder
    {
        ~RestoreFolder() { setLipSyncAnalyzerFolder(QString()); }
    } restore;

    // Beside the test program there is none: no tool at all.
    rig.mainWindow.store.updateSettingString(key, QString());
    EXPECT_EQ(d.rhubarbExecutablePath(), QString());
    setLipSyncAnalyzerFolder(dir.filePath(QStringLiteral("bin")));
    EXPECT_EQ(d.rhubarbExecutablePath(), own);
    // A tool the user named comes first; one that is gone leaves the analyzer.
    const QString named = writeScript(QStringLiteral("rhubarb"), "exit 0\n");
    rig.mainWindow.store.updateSettingString(key, named);
    EXPECT_EQ(d.rhubarbExecutablePath(), named);
    rig.mainWindow.store.updateSettingString(key, dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(d.rhubarbExecutablePath(), own);
    // An analyzer that may not run is none.
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(d.rhubarbExecutablePath(), QString());
}

TEST_F(LipSyncMediaFixture, EligibleSoundsAreClipsWithASoundFromTheFrameOn)
{
    // Clips sounding at the frame come first; clips starting at or after the frame follow in the
    // store's order, silent ones left out. The tone is loaded, as a sound placed on the timeline
    // is: 3 s at 24 frames a second sound for 72 frames.
    d.addLoadedSound(tone, Director::loadSound(tone));
    SoundKeyframe k;
    k.path = tone;
    const int early = d.soundClips.insert(0, k);  // sounds at 0 .. 71
    const int later = d.soundClips.insert(30, k); // 30 .. 101
    const int middle = d.soundClips.insert(5, k); // 5 .. 76
    SoundKeyframe silent;
    d.soundClips.insert(40, silent);
    EXPECT_EQ(d.lipSyncEligibleSoundStarts(0), (std::vector<int>{early, later, middle}));
    // At 10 the middle clip sounds, and comes before the later one although stored after it.
    EXPECT_EQ(d.lipSyncEligibleSoundStarts(10), (std::vector<int>{early, middle, later}));
    EXPECT_EQ(d.lipSyncEligibleSoundStarts(80), (std::vector<int>{later}));
    EXPECT_EQ(d.lipSyncEligibleSoundStarts(-5), d.lipSyncEligibleSoundStarts(0));
    EXPECT_TRUE(d.lipSyncEligibleSoundStarts(102).empty());
}

TEST_F(LipSyncMediaFixture, ThumbnailsAreBlankForWhatCannotBeShown)
{
    CaddyTarget target;
    target.valid = true;
    target.isImageGroup = true;
    target.targetId = 3;
    target.count = 1;
    EXPECT_TRUE(d.lipSyncThumbnail(target, 0, QSize(0, 40)).isNull());
    const QImage blank = d.lipSyncThumbnail(target, 0, 40).toImage();
    ASSERT_EQ(blank.size(), QSize(40, 40));
    EXPECT_EQ(blank.pixelColor(0, 0), QColor(245, 245, 245));
    EXPECT_EQ(blank.pixelColor(39, 39), QColor(245, 245, 245));

    // A 20 x 10 red image fits a 40 x 40 slot as 40 x 20, centred on the blank.
    Image red;
    red.ImageId = 50;
    QPixmap pixels(20, 10);
    pixels.fill(Qt::red);
    red.pixmap = pixels;
    d.images = {red};
    ImageGroup group;
    group.GroupId = 3;
    group.ImageIds = {50};
    d.imageGroups = {group};
    const QImage slot = d.lipSyncThumbnail(target, 0, 40).toImage();
    EXPECT_EQ(slot.pixelColor(20, 5), QColor(245, 245, 245));
    EXPECT_EQ(slot.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(slot.pixelColor(20, 34), QColor(245, 245, 245));
    target.valid = false;
    EXPECT_TRUE(d.lipSyncThumbnail(target, 0, 40).isNull());
}

} // namespace
