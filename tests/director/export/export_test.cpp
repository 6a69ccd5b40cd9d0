// The export commands on a canvas stand-in that paints each frame in its own colour at the
// export size, read back with ffprobe, Qt's image readers and the WAV header itself.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/export/export.h"
#include "director/undo/undo.h"
#include "model/export_settings.h"
#include "platform/ffmpeg_cli.h"
#include "platform/media_test_support.h"
#include "platform/reveal_file.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace {

using mediatest::number;
using mediatest::probeJson;
using mediatest::streamOf;

QColor frameColour(int frame)
{
    return QColor::fromHsv((frame * 40) % 360, 200, 220);
}

// Paints frame f as a square of its colour on white (or on nothing when transparent), at the
// export size; records what each render was asked and in what state the canvas was.
class ExportCanvas : public vktest::FakeViewer
{
public:
    struct Render
    {
        int frame;
        bool absolute, transparent, camera;
        bool thumbnail, dimmed, preferLiveView;
        double scale;
    };
    std::vector<Render> renders;
    std::set<int> failingFrames;
    double scale = 1.0;
    bool dimmed = false;
    QImage rendered;
    QString error;

    double currentExportPixelScale() const override { return scale; }
    void setExportPixelScale(double s) override { scale = s > 0.01 ? s : 0.01; }
    int exportOutputWidth() const override { return std::max(1, int(std::lround(width * scale))); }
    int exportOutputHeight() const override
    {
        return std::max(1, int(std::lround(height * scale)));
    }
    QString imageExportError() const override { return error; }
    bool fillsDimmed() const override { return dimmed; }
    void setFillsDimmed(bool on) override { dimmed = on; }
    QImage sceneImage() const override { return rendered; }
    void drawFrameOnImage(int frame, bool absolute, bool transparent, bool camera) override
    {
        renders.push_back({frame, absolute, transparent, camera, renderingThumbnail, dimmed,
                           StopMotionSession::instance().preferLiveView(), scale});
        error.clear();
        if (failingFrames.count(frame)) {
            rendered = QImage();
            error = "the context was lost";
            return;
        }
        rendered = QImage(exportOutputWidth(), exportOutputHeight(), QImage::Format_ARGB32);
        rendered.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
        for (int y = rendered.height() / 4; y < rendered.height() * 3 / 4; ++y)
            for (int x = rendered.width() / 4; x < rendered.width() * 3 / 4; ++x)
                rendered.setPixelColor(x, y, frameColour(frame));
    }
    std::vector<int> exportFrames() const
    {
        std::vector<int> frames;
        for (const Render& r : renders)
            if (!r.thumbnail)
                frames.push_back(r.frame);
        return frames;
    }
};

// What the run showed in its progress dialogs, kept by the test (the dialog goes with the run).
struct ProgressLog
{
    QStringList labels;
    std::vector<int> values;
    std::function<void(const QString&)> onLabel; // runs as each label goes up
};

class ScriptedProgress : public ExportProgressLink
{
public:
    ScriptedProgress(ProgressLog& log, std::function<bool(int)> onValue)
        : m_log(log), m_onValue(std::move(onValue))
    {}
    void setLabelText(const QString& text) override
    {
        m_log.labels << text;
        if (m_log.onLabel)
            m_log.onLabel(text);
    }
    void setValue(int value) override
    {
        m_log.values.push_back(value);
        if (m_onValue && m_onValue(value))
            m_cancelled = true;
    }
    bool wasCanceled() const override { return m_cancelled; }

private:
    ProgressLog& m_log;
    std::function<bool(int)> m_onValue;
    bool m_cancelled = false;
};

// A stereo 32-bit track whose sample at position s is s (left) and -s (right), so that the part
// a file holds tells where it was cut.
std::unique_ptr<TSoundTrack> rampTrack(long long frames)
{
    std::unique_ptr<TSoundTrack> track(TSoundTrack::create(44100, 32, 2, int(frames), true, 1));
    auto* samples = reinterpret_cast<qint32*>(track->getBuffer());
    for (long long s = 0; s < frames; ++s) {
        samples[2 * s] = qint32(s);
        samples[2 * s + 1] = qint32(-s);
    }
    return track;
}

// The sample frames of a 32-bit WAV file and its first left sample, from its own header.
struct WavContents
{
    bool valid = false;
    int channels = 0, rate = 0, bits = 0;
    qint64 frames = 0;
    qint32 firstLeft = 0;
    qint32 lastLeft = 0;
};
WavContents readWav(const QString& path)
{
    WavContents w;
    const QByteArray bytes = mediatest::readFile(path);
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return w;
    int at = 12;
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(p + at + 4);
        if (id == "fmt ") {
            w.channels = qFromLittleEndian<quint16>(p + at + 10);
            w.rate = int(qFromLittleEndian<quint32>(p + at + 12));
            w.bits = qFromLittleEndian<quint16>(p + at + 22);
        } else if (id == "data" && w.channels > 0 && w.bits == 32) {
            w.frames = qint64(size) / (4 * w.channels);
            if (w.frames > 0) {
                w.firstLeft = qFromLittleEndian<qint32>(p + at + 8);
                w.lastLeft =
                    qFromLittleEndian<qint32>(p + at + 8 + (w.frames - 1) * 4 * w.channels);
            }
            w.valid = true;
        }
        at += 8 + int(size) + int(size % 2);
    }
    return w;
}

class DirectorExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.setViewer(&canvas);
        canvas.width = 64;
        canvas.height = 48;
        d.fps = 12;
        d.layers[0].frames[7] = Frame(); // 8 frames: 0 .. 7
        ASSERT_EQ(d.getMaxTimelineFrameCount(), 8);
        out = QDir(vktest::testTempDir()).filePath("out");
        QDir().mkpath(out);
        d.openExportProgress = [this](const QString& label) {
            progress.labels << label;
            return std::make_unique<ScriptedProgress>(progress, cancelWhen);
        };
        setRevealFileHandler([this](const QString& path) {
            revealed << path;
            return true;
        });
    }
    void TearDown() override { setRevealFileHandler({}); }

    ExportSettings settingsFor(int format, const QString& destination)
    {
        ExportSettings s;
        s.format = format;
        s.destination = destination;
        return s;
    }
    RecordingUserMessages& messages() { return vktest::userMessages(); }
    QString lastText()
    {
        return messages().shown.empty() ? QString() : messages().shown.back().text;
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
    ExportCanvas canvas;
    QString out;
    std::function<bool(int)> cancelWhen;
    ProgressLog progress;
    QStringList revealed;
};

TEST_F(DirectorExport, Mp4OfEightFramesWithTheSoundTrack)
{
    d.soundTrack = rampTrack(44100); // one second, longer than the 8 frames
    d.hasSoundTrack = true;
    const QString path = out + "/walk.mp4"; // the extension is added
    // The sound is being added while its label shows: the video is whole by then, and the
    // finished file (which only appears once the sound is in) is not there yet.
    int addingSoundsShown = 0;
    bool outputThereWhenAddingSounds = true;
    progress.onLabel = [&](const QString& label) {
        if (label != "Adding Sounds - Please wait.")
            return;
        ++addingSoundsShown;
        outputThereWhenAddingSounds = QFileInfo::exists(path);
    };
    d.runAnimationExport(settingsFor(ExportMp4, out + "/walk"));

    ASSERT_TRUE(QFileInfo::exists(path)) << lastText().toStdString();
    const QJsonObject probe = probeJson(path);
    const QJsonObject video = streamOf(probe, "video");
    EXPECT_EQ(video.value("codec_name").toString(), "h264");
    EXPECT_EQ(video.value("pix_fmt").toString(), "yuv420p");
    EXPECT_EQ(number(video, "width"), 64);
    EXPECT_EQ(number(video, "height"), 48);
    EXPECT_EQ(mediatest::framePtsSeconds(path).size(), 8);
    const QJsonObject audio = streamOf(probe, "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "aac");
    // No longer than the video (one AAC frame of 1024 samples is its smallest step).
    EXPECT_LE(number(audio, "duration"), number(video, "duration") + 1024.0 / 44100.0);
    // Frame 3 is frame 3's colour: the frames are in order.
    const QImage third = mediatest::decodeFrame(path, 3);
    EXPECT_LE(mediatest::colourDistance(third.pixel(32, 24), frameColour(3).rgb()), 12);

    EXPECT_EQ(canvas.exportFrames(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (const ExportCanvas::Render& r : canvas.renders) {
        EXPECT_TRUE(r.absolute && r.camera);
        EXPECT_FALSE(r.transparent);
    }
    // The success box names the file; its reveal button goes to the file manager.
    ASSERT_FALSE(messages().shown.empty());
    EXPECT_EQ(messages().shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages().shown.back().title, "Export Video");
    EXPECT_EQ(lastText(), "Export completed successfully.");
    EXPECT_EQ(messages().shown.back().detail, QDir::toNativeSeparators(path));
    EXPECT_TRUE(revealed.isEmpty());
    EXPECT_EQ(d.lastExportFolder, out);
    ASSERT_FALSE(progress.labels.isEmpty());
    EXPECT_EQ(progress.labels.first(), "Exporting Video");
    EXPECT_TRUE(progress.labels.contains("Finalizing Video - Please wait."));
    EXPECT_EQ(progress.values.back(), 99);
    EXPECT_EQ(addingSoundsShown, 1);
    EXPECT_FALSE(outputThereWhenAddingSounds);
}

// A soundtrack that cannot be written (here a folder stands where it goes, which even the
// superuser cannot write over) is not lost in silence: the user is asked, and may still have the
// pictures without sound.
TEST_F(DirectorExport, ASoundtrackThatCannotBeWrittenIsAskedAbout)
{
    const QString temporary = Director::exportTemporaryFolder();
    ASSERT_FALSE(temporary.isEmpty());
    const QString question = "The sound could not be written, so the export would have no "
                             "sound.\nExport without sound?";
    for (const bool withoutSound : {false, true}) {
        SCOPED_TRACE(withoutSound);
        ASSERT_TRUE(QDir().mkpath(temporary + "/soundtrack.wav/in the way"));
        d.soundTrack = rampTrack(44100);
        d.hasSoundTrack = true;
        messages().clear();
        messages().yesNoAnswers.push_back(withoutSound);
        const QString path = out + (withoutSound ? "/silent.mp4" : "/none.mp4");
        d.runAnimationExport(settingsFor(ExportMp4, path));
        ASSERT_FALSE(messages().shown.empty());
        EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
        EXPECT_EQ(messages().shown[0].text, question);
        EXPECT_EQ(QFileInfo::exists(path), withoutSound);
        if (withoutSound) {
            EXPECT_EQ(lastText(), "Export completed successfully.");
            const QJsonObject probe = probeJson(path);
            EXPECT_FALSE(streamOf(probe, "video").isEmpty());
            EXPECT_TRUE(streamOf(probe, "audio").isEmpty());
        } else {
            EXPECT_EQ(messages().shown.size(), 1u) << "nothing after No";
            EXPECT_TRUE(canvas.exportFrames().empty());
        }
        QDir(temporary + "/soundtrack.wav").removeRecursively();
    }
}

TEST_F(DirectorExport, ExtensionsInAnyCaseAreKept)
{
    d.runAnimationExport(settingsFor(ExportMp4, out + "/clip.MP4"));
    EXPECT_TRUE(QFileInfo::exists(out + "/clip.MP4"));
    EXPECT_FALSE(QFileInfo::exists(out + "/clip.MP4.mp4"));
}

TEST_F(DirectorExport, AMissingDestinationFolderIsMade)
{
    // The dialog proposes the desktop, which a fresh account may not have yet.
    d.runAnimationExport(settingsFor(ExportGif, out + "/Desktop/walk.gif"));
    EXPECT_TRUE(QFileInfo::exists(out + "/Desktop/walk.gif")) << lastText().toStdString();
}

TEST_F(DirectorExport, GifOfEightFramesLoopsAndIsTransparentWhenAsked)
{
    messages().actionAnswers.push_back(true); // "Show in Folder"
    ExportSettings s = settingsFor(ExportGif, out + "/walk.gif");
    s.transparent = true;
    d.runAnimationExport(s);
    ASSERT_TRUE(QFileInfo::exists(out + "/walk.gif")) << lastText().toStdString();
    QImageReader reader(out + "/walk.gif");
    EXPECT_EQ(reader.imageCount(), 8);
    EXPECT_EQ(reader.loopCount(), -1); // forever
    const QImage first = reader.read().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(first.pixel(1, 1)), 0);     // the background left out
    EXPECT_EQ(qAlpha(first.pixel(32, 24)), 255); // the drawing kept
    EXPECT_TRUE(canvas.renders.front().transparent);
    EXPECT_EQ(revealed, QStringList{out + "/walk.gif"});
    // The temporary frames went with the run.
    EXPECT_TRUE(mediatest::entries(Director::exportTemporaryFolder()).isEmpty());
}

TEST_F(DirectorExport, Mp4IgnoresTransparency)
{
    ExportSettings s = settingsFor(ExportMp4, out + "/walk.mp4");
    s.transparent = true;
    d.runAnimationExport(s);
    ASSERT_FALSE(canvas.renders.empty());
    EXPECT_FALSE(canvas.renders.front().transparent);
    // Without a soundtrack the sound step is still named, once.
    EXPECT_EQ(progress.labels.count("Adding Sounds - Please wait."), 1);
}

struct SequenceCase
{
    int numberStart;
    QStringList files;
};

TEST_F(DirectorExport, PngSequenceOfARangeNumbersItsFilesAndCutsTheSound)
{
    // Frames 5 to 8 at 12 fps are 4/12 s to 8/12 s of the track: samples 14700 to 29400.
    for (const SequenceCase& c :
         {SequenceCase{5,
                       {"Untitled_0005.png", "Untitled_0006.png", "Untitled_0007.png",
                        "Untitled_0008.png", "soundtrack.wav"}},
          SequenceCase{1,
                       {"Untitled_0001.png", "Untitled_0002.png", "Untitled_0003.png",
                        "Untitled_0004.png", "soundtrack.wav"}}}) {
        SCOPED_TRACE(c.numberStart);
        d.soundTrack = rampTrack(44100);
        d.hasSoundTrack = true;
        const QString folder = out + QStringLiteral("/seq%1").arg(c.numberStart);
        ExportSettings s = settingsFor(ExportPngSequence, folder);
        s.allFrames = false;
        s.fromFrame = 5;
        s.toFrame = 8;
        s.fileNumberStart = c.numberStart;
        canvas.renders.clear();
        d.runAnimationExport(s);
        EXPECT_EQ(mediatest::entries(folder), c.files);
        EXPECT_EQ(canvas.exportFrames(), (std::vector<int>{4, 5, 6, 7}));
        const QImage last(folder + "/" + c.files[3]);
        EXPECT_EQ(last.size(), QSize(64, 48));
        EXPECT_EQ(last.pixel(32, 24), frameColour(7).rgb());
        const WavContents wav = readWav(folder + "/soundtrack.wav");
        ASSERT_TRUE(wav.valid);
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.frames, 14700);
        EXPECT_EQ(wav.firstLeft, 14700);
        EXPECT_EQ(wav.lastLeft, 29399);
        EXPECT_EQ(messages().shown.back().detail, QDir::toNativeSeparators(folder + "/"));
    }
}

TEST_F(DirectorExport, ARangeFromTheFirstFrameWritesOnlyItsOwnSound)
{
    // Frames 1 to 4: 0 to 4/12 s, not the whole second of the track.
    d.soundTrack = rampTrack(44100);
    d.hasSoundTrack = true;
    ExportSettings s = settingsFor(ExportPngSequence, out + "/seq");
    s.allFrames = false;
    s.fromFrame = 1;
    s.toFrame = 4;
    d.runAnimationExport(s);
    const WavContents wav = readWav(out + "/seq/soundtrack.wav");
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.frames, 14700);
    EXPECT_EQ(wav.firstLeft, 0);
}

TEST_F(DirectorExport, TheSoundBesideASequenceIsTheMixedTrackSampleForSample)
{
    // The mixed track (44.1 kHz stereo 32-bit) behind a 44-byte header, "data" at byte 36.
    d.soundTrack = rampTrack(44100);
    d.hasSoundTrack = true;
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/seq"));
    const QByteArray bytes = mediatest::readFile(out + "/seq/soundtrack.wav");
    ASSERT_EQ(bytes.size(), 44 + 44100 * 8);
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(bytes.mid(12, 4), "fmt ");
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 20), 1);       // integer PCM
    EXPECT_EQ(qFromLittleEndian<quint32>(p + 28), 352800u); // 44100 * 8 bytes a second
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 32), 8);       // a frame of two 32-bit channels
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 44 + 100 * 8), 100);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 44 + 100 * 8 + 4), -100);
}

// Without a track given, the export builds the mix of the clips: a clip at frame 2 starts 2/12 s
// into the soundtrack.
TEST_F(DirectorExport, TheExportMixesTheClipsIntoItsSoundtrack)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/export.wav");
    k.volume = 100;
    d.addLoadedSound(k.path, rampTrack(4410).release());
    const int id = d.soundClips.insert(2, k);
    d.invalidateSoundTrackCache();
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/mixed"));
    const QByteArray bytes = mediatest::readFile(out + "/mixed/soundtrack.wav");
    ASSERT_EQ(bytes.size(), 44 + 29400 * 8) << "8 frames at 12 fps";
    const TSoundTrack* processed = d.getSoundClipWaveformTrack(id);
    ASSERT_NE(processed, nullptr);
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData()) + 44;
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 7349 * 8), 0);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + (7350 + 100) * 8), processed->samples32()[200]);
    EXPECT_NE(processed->samples32()[200], 0);
}

// A clip an octave up, its stretch still being made when the export starts: the export waits for
// it and writes the stretched sound, not the unstretched stand-in the timeline shows meanwhile.
TEST_F(DirectorExport, TheExportWaitsForAPitchedClipAndWritesItsStretchedSound)
{
    const int n = 44100;
    std::unique_ptr<TSoundTrack> tone(TSoundTrack::create(44100, 32, 2, n, true, 1));
    auto* samples = reinterpret_cast<qint32*>(tone->getBuffer());
    for (int i = 0; i < n; ++i)
        samples[2 * i] = samples[2 * i + 1] = qint32(5e8 * std::sin(2 * M_PI * 440.0 * i / 44100));
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/octave.wav");
    k.volume = 100;
    k.pitchSemitones = 12;
    d.addLoadedSound(k.path, tone.release());
    d.soundClips.insert(0, k);
    d.invalidateSoundTrackCache();
    d.buildSoundTrack(); // a mix of the stand-in, as a scrub would make it
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/octave"));
    const QByteArray bytes = mediatest::readFile(out + "/octave/soundtrack.wav");
    ASSERT_EQ(bytes.size(), 44 + 29400 * 8) << "8 frames at 12 fps";
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData()) + 44;
    int first = -1, last = -1, crossings = 0;
    for (int i = 4411; i < 25000; ++i) {
        const qint32 before = qFromLittleEndian<qint32>(p + (i - 1) * 8);
        const qint32 now = qFromLittleEndian<qint32>(p + i * 8);
        if (before < 0 && now >= 0) {
            if (first < 0)
                first = i;
            else
                ++crossings;
            last = i;
        }
    }
    ASSERT_GT(crossings, 0);
    EXPECT_NEAR(crossings * 44100.0 / (last - first), 880.0, 8.8) << "an octave above 440 Hz";
}

// A wait of more than a second shows "Preparing the sound…" with its progress; Cancel there ends
// the export before anything is written.
TEST_F(DirectorExport, CancellingTheWaitForTheSoundWritesNothing)
{
    const int n = 44100 * 4;
    std::unique_ptr<TSoundTrack> tone(TSoundTrack::create(44100, 32, 2, n, true, 1));
    auto* samples = reinterpret_cast<qint32*>(tone->getBuffer());
    for (int i = 0; i < n; ++i)
        samples[2 * i] = samples[2 * i + 1] = qint32(5e8 * std::sin(2 * M_PI * 440.0 * i / 44100));
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/slow.wav");
    k.speedPercent = 70;
    d.addLoadedSound(k.path, tone.release());
    d.soundClips.insert(0, k);
    d.invalidateSoundTrackCache();
    cancelWhen = [](int) { return true; };
    // A second passes while the export waits.
    QTimer::singleShot(0, [] { vktest::clock().advance(1000); });
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/cancelled"));
    ASSERT_FALSE(progress.labels.isEmpty());
    EXPECT_EQ(progress.labels.first(), QStringLiteral("Preparing the sound…"));
    EXPECT_FALSE(progress.values.empty());
    EXPECT_TRUE(mediatest::entries(out + "/cancelled").isEmpty());
    EXPECT_TRUE(canvas.renders.empty()) << "no frame was drawn";
}

TEST_F(DirectorExport, WideNumbersPadEveryName)
{
    ExportSettings s = settingsFor(ExportPngSequence, out + "/seq");
    s.fileNumberStart = 99998; // the last is 100005: six digits for all
    d.runAnimationExport(s);
    const QStringList files = mediatest::entries(out + "/seq");
    ASSERT_EQ(files.size(), 8);
    EXPECT_EQ(files.first(), "Untitled_099998.png");
    EXPECT_EQ(files.last(), "Untitled_100005.png");
}

// A range past its own end, or a scene without frames, has nothing to export: the run says so
// rather than ending in silence after the dialog, and writes nothing.
TEST_F(DirectorExport, AnEmptyRangeOrSceneSaysSoAndWritesNothing)
{
    ExportSettings s = settingsFor(ExportPngSequence, out + "/seq");
    s.allFrames = false;
    s.fromFrame = 6;
    s.toFrame = 5;
    d.runAnimationExport(s);
    d.layers.clear();
    d.runAnimationExport(settingsFor(ExportMp4, out + "/empty.mp4"));
    EXPECT_TRUE(canvas.renders.empty());
    ASSERT_EQ(messages().shown.size(), 2u);
    const QStringList titles{"Export Image Sequence", "Export Video"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(messages().shown[size_t(i)].title, titles[i]);
        EXPECT_EQ(messages().shown[size_t(i)].text, "There are no frames to export.");
    }
    EXPECT_TRUE(mediatest::entries(out).isEmpty());
}

TEST_F(DirectorExport, AFrameThatFailsIsReportedByItsFileNumberAndItsFilesGo)
{
    canvas.failingFrames = {2};
    ExportSettings s = settingsFor(ExportPngSequence, out + "/seq");
    s.fileNumberStart = 10;
    d.runAnimationExport(s);
    ASSERT_FALSE(messages().shown.empty());
    EXPECT_EQ(messages().shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages().shown.back().title, "Export Image Sequence");
    EXPECT_EQ(lastText(), "OpenGL rendering failed while exporting frame 12.\n\nDetails:\n"
                          "the context was lost");
    EXPECT_TRUE(mediatest::entries(out + "/seq").isEmpty());
}

// A sequence exported again into the same folder: a run that is cancelled or fails leaves every
// file of the earlier export as it was (its frames and its sound); one that finishes replaces
// them, and leaves nothing of its own work beside them.
TEST_F(DirectorExport, ASequenceExportedAgainKeepsTheEarlierFilesUntilItIsWhole)
{
    const QString folder = out + "/seq";
    QDir().mkpath(folder);
    QStringList names;
    for (int n = 1; n <= 8; ++n)
        names << QStringLiteral("Untitled_%1.png").arg(n, 4, 10, QLatin1Char('0'));
    names << "soundtrack.wav";
    QStringList sortedNames = names;
    sortedNames.sort();
    // Hidden ones too: the run's own work must not stay beside the frames.
    const auto sortedEntries = [&] {
        QStringList all = mediatest::entries(folder);
        all.sort();
        return all;
    };
    const auto earlier = [&] {
        for (const QString& name : names)
            mediatest::writeFile(folder + "/" + name, "earlier " + name.toUtf8());
    };
    const auto keptEarlier = [&] {
        for (const QString& name : names)
            if (mediatest::readFile(folder + "/" + name) != "earlier " + name.toUtf8())
                return false;
        return sortedEntries() == sortedNames;
    };
    struct Case
    {
        const char* what;
        bool cancel;
        std::set<int> failing;
    };
    for (const Case& c : {Case{"cancelled at the third frame", true, {}},
                          Case{"the fifth frame fails", false, {4}}}) {
        SCOPED_TRACE(c.what);
        earlier();
        d.soundTrack = rampTrack(44100);
        d.hasSoundTrack = true;
        canvas.failingFrames = c.failing;
        cancelWhen =
            c.cancel ? std::function<bool(int)>([](int value) { return value >= 37; }) : nullptr;
        d.runAnimationExport(settingsFor(ExportPngSequence, folder));
        cancelWhen = nullptr;
        canvas.failingFrames.clear();
        EXPECT_TRUE(keptEarlier()) << mediatest::entries(folder).join(' ').toStdString();
    }

    earlier();
    messages().clear();
    d.soundTrack = rampTrack(44100);
    d.hasSoundTrack = true;
    d.runAnimationExport(settingsFor(ExportPngSequence, folder));
    EXPECT_EQ(lastText(), "Export completed successfully.");
    EXPECT_EQ(sortedEntries(), sortedNames);
    EXPECT_EQ(QImage(folder + "/Untitled_0008.png").pixel(32, 24), frameColour(7).rgb());
    EXPECT_TRUE(readWav(folder + "/soundtrack.wav").valid);
}

// A run that does not finish leaves no output, no temporary file, and the file that had the
// destination's name as it was (it used to be deleted before the first frame was drawn).
TEST_F(DirectorExport, CancelOrAFailedFirstFrameKeepsTheOldFileAndLeavesNothingElse)
{
    const QString cacheRoot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cacheRoot);
    mediatest::writeFile(cacheRoot + "/recording.wav", "unsaved take");
    struct Case
    {
        int format;
        const char* name;
        bool cancel;
    };
    for (const Case& c : {Case{ExportGif, "old.gif", true}, Case{ExportMp4, "old.mp4", true},
                          Case{ExportMp4, "old.mp4", false}, Case{ExportGif, "old.gif", false}}) {
        SCOPED_TRACE(testing::Message() << c.name << (c.cancel ? " cancelled" : " failed"));
        messages().clear();
        const QString folder = out + "/" + QString::number(c.format) + (c.cancel ? "c" : "f");
        QDir().mkpath(folder);
        const QString destination = folder + "/" + c.name;
        mediatest::writeFile(destination, "the user's earlier export");
        canvas.failingFrames.clear();
        if (c.cancel)
            cancelWhen = [](int value) { return value >= 37; }; // after the third frame
        else
            canvas.failingFrames = {0};
        d.runAnimationExport(settingsFor(c.format, destination));
        cancelWhen = nullptr;
        EXPECT_EQ(mediatest::readFile(destination), "the user's earlier export");
        EXPECT_EQ(mediatest::entries(folder), QStringList{QString::fromLatin1(c.name)});
        EXPECT_TRUE(mediatest::entries(Director::exportTemporaryFolder()).isEmpty());
        ASSERT_EQ(messages().shown.size(), 1u);
        if (c.cancel) {
            EXPECT_EQ(lastText(), "Export cancelled.");
            EXPECT_EQ(messages().shown.back().kind, RecordingUserMessages::Kind::Information);
        } else {
            EXPECT_EQ(lastText(), "OpenGL rendering failed while exporting frame 1.\n\nDetails:\n"
                                  "the context was lost");
        }
    }
    // Only the export's own folder was emptied: other files of the cache stay.
    EXPECT_EQ(mediatest::readFile(cacheRoot + "/recording.wav"), "unsaved take");
}

// A writer or a probe of the soundtrack that fails is told with the tool's own words; nothing
// says it worked, no video goes out without its sound, and the earlier export stays.
TEST_F(DirectorExport, ToolFailuresAreToldWithTheToolsWords)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    ASSERT_FALSE(ffmpeg.isEmpty());
    FfmpegCli::setLimits({2000, 2000, 3000});
    const QByteArray full = "echo 'No space left on device' >&2\nexit 1\n";
    const struct
    {
        const char* what;
        int format;
        QByteArray ffmpeg; // empty: the real one
        QByteArray ffprobe;
        bool withSound;
        QString text;
    } cases[] = {
        {"video frames refused",
         ExportMp4,
         full,
         {},
         false,
         "Unable to append video frame.\n\nNo space left on device"},
        {"GIF not finished",
         ExportGif,
         "cat >/dev/null\n" + full,
         {},
         false,
         "The GIF exporter failed to finalize the file.\n\nNo space left on device"},
        {"soundtrack probe fails",
         ExportMp4,
         {},
         "echo 'ffprobe: error while loading shared libraries' >&2\nexit 127\n",
         true,
         "Unable to read the soundtrack.\n\nffprobe: error while loading shared libraries"},
        // An encoder that fails without a word is known by its exit code.
        {"video not finished, silently",
         ExportMp4,
         "cat >/dev/null\nexit 3\n",
         {},
         false,
         "FFmpeg failed (exit code 3)."},
        {"soundtrack not joined, silently",
         ExportMp4,
         "case \"$*\" in *aac*) exit 5 ;; esac\nexec '" + ffmpeg.toUtf8() + "' \"$@\"\n",
         {},
         true,
         "FFmpeg failed (exit code 5)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tool = QDir(vktest::testTempDir()).filePath("tool");
        FfmpegCli::setExecutableOverride(
            c.ffmpeg.isEmpty() ? ffmpeg : mediatest::writeScript(tool + "-ffmpeg", c.ffmpeg),
            c.ffprobe.isEmpty() ? QString() : mediatest::writeScript(tool + "-ffprobe", c.ffprobe));
        d.hasSoundTrack = c.withSound;
        d.soundTrack = c.withSound ? rampTrack(44100) : nullptr;
        messages().clear();
        const QString destination = out + (c.format == ExportGif ? "/earlier.gif" : "/earlier.mp4");
        mediatest::writeFile(destination, "the user's earlier export");
        d.runAnimationExport(settingsFor(c.format, destination));
        ASSERT_EQ(messages().shown.size(), 1u) << lastText().toStdString();
        EXPECT_EQ(messages().shown.back().kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(mediatest::readFile(destination), "the user's earlier export");
        EXPECT_EQ(mediatest::entries(out), QStringList{QFileInfo(destination).fileName()});
        QFile::remove(destination);
    }
    FfmpegCli::setExecutableOverride(QString(), QString());
    FfmpegCli::setLimits(FfmpegCli::Limits());
}

TEST_F(DirectorExport, TheRenderingStateIsSwitchedForTheRunAndRestoredAfter)
{
    canvas.dimmed = true;
    canvas.scale = 0.75;
    d.highQuality = false;
    Image capture;
    capture.CaptureFileName = "take_0001.jpg";
    d.images.push_back(capture);
    ASSERT_TRUE(StopMotionSession::instance().preferLiveView());
    ExportSettings s = settingsFor(ExportPngSequence, out + "/seq");
    s.preset = ExportPresetDraft;
    bool highQualityDuring = false;
    cancelWhen = [&](int) {
        highQualityDuring = d.highQuality;
        return false;
    };
    d.runAnimationExport(s);
    ASSERT_EQ(canvas.exportFrames().size(), 8u);
    for (const ExportCanvas::Render& r : canvas.renders) {
        EXPECT_FALSE(r.dimmed);
        EXPECT_FALSE(r.preferLiveView);
        EXPECT_DOUBLE_EQ(r.scale, 0.5);
    }
    EXPECT_EQ(QImage(out + "/seq/Untitled_0001.png").size(), QSize(32, 24));
    EXPECT_TRUE(highQualityDuring);
    EXPECT_TRUE(canvas.dimmed);
    EXPECT_DOUBLE_EQ(canvas.scale, 0.75);
    EXPECT_FALSE(d.highQuality);
    EXPECT_TRUE(StopMotionSession::instance().preferLiveView());
    EXPECT_FALSE(d.exportRunning);
}

// A scene without stop-motion captures has no full-resolution pictures to show: the live-view
// preference is left as it is for the run.
TEST_F(DirectorExport, WithoutCapturesTheLiveViewPreferenceStaysOn)
{
    Image picture;
    picture.ImageId = 1;
    d.images.push_back(picture);
    ASSERT_TRUE(StopMotionSession::instance().preferLiveView());
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/seq"));
    ASSERT_EQ(canvas.exportFrames().size(), 8u);
    for (const ExportCanvas::Render& r : canvas.renders)
        EXPECT_TRUE(r.preferLiveView);
    EXPECT_TRUE(StopMotionSession::instance().preferLiveView());
}

// Timers that fire while the run hands events out between frames: the thumbnail refresh waits
// until the run is over, and so does autosave.
TEST_F(DirectorExport, TimersFiringMidExportDoNotRenderIntoIt)
{
    d.scheduleThumbnailUpdate(0);
    d.liveDynamicsActive = true;
    d.applyLiveDynamicsTimerRule();
    const int ticksBefore = d.liveDynamics.liveTick;
    int ticksDuring = 0;
    bool autosaveDeferred = false;
    cancelWhen = [&](int value) {
        if (value > 0 && value < 90) {
            // The thumbnail's, the live dynamics' and autosave's times all pass.
            vktest::clock().advance(300000);
            autosaveDeferred = autosaveDeferred || d.autosaveAfterExport;
            ticksDuring = d.liveDynamics.liveTick - ticksBefore;
        }
        return false;
    };
    d.runAnimationExport(settingsFor(ExportPngSequence, out + "/seq"));
    EXPECT_EQ(canvas.exportFrames().size(), 8u);
    for (const ExportCanvas::Render& r : canvas.renders)
        EXPECT_FALSE(r.thumbnail) << "a thumbnail rendered inside the export";
    EXPECT_TRUE(autosaveDeferred);
    EXPECT_FALSE(d.autosaveAfterExport);
    EXPECT_EQ(ticksDuring, 0) << "live dynamics moved the scene between exported frames";
    d.liveDynamicsActive = false;
    d.applyLiveDynamicsTimerRule();
    // Afterwards the thumbnail comes.
    vktest::clock().advance(200);
    ASSERT_FALSE(canvas.renders.empty());
    EXPECT_TRUE(canvas.renders.back().thumbnail);
    EXPECT_EQ(d.thumbnails.count(0), 1u);
}

TEST_F(DirectorExport, TheDialogIsFilledFromTheSceneAndItsAnswerRuns)
{
    ExportDialogSetup seen;
    d.filePath = "/projects/walk.cycle.vkproj";
    d.lastExportFolder = out;
    d.askExportSettings = [&](const ExportDialogSetup& setup, ExportSettings& settings) {
        seen = setup;
        settings = settingsFor(ExportPngSequence, out + "/seq");
        return true;
    };
    d.exportAnimation(ExportMp4);
    EXPECT_EQ(seen.sceneWidth, 64);
    EXPECT_EQ(seen.sceneHeight, 48);
    EXPECT_EQ(seen.totalFrames, 8);
    EXPECT_EQ(seen.projectName, "walk"); // up to the first dot
    EXPECT_EQ(seen.defaultFolder, out);
    EXPECT_EQ(seen.fps, 12);
    EXPECT_EQ(seen.initialFormat, ExportMp4);
    EXPECT_EQ(mediatest::entries(out + "/seq").size(), 8);
    EXPECT_EQ(mediatest::entries(out + "/seq").first(), "walk_0001.png");
}

TEST_F(DirectorExport, RevealGoesToTheFileManagerOnlyForWhatExists)
{
    revealInFinder(nullptr, out + "/missing/clip.mp4"); // neither the file nor its folder
    EXPECT_TRUE(revealed.isEmpty());
    revealInFinder(nullptr, out + "/gone.mp4"); // its folder exists: the file manager opens there
    revealInFinder(nullptr, out + "/../out");
    EXPECT_EQ(revealed, (QStringList{out + "/gone.mp4", out}));
}

// Show in Folder on the completed export: a file manager that cannot show the file is told over
// the main window, as the completion message was.
TEST_F(DirectorExport, AFileManagerThatCannotShowTheExportIsToldOverTheMainWindow)
{
    QWidget window;
    rig.mainWindow.dialogOwner = &window;
    d.setMainWindow(&rig.mainWindow);
    setRevealFileHandler([this](const QString& path) {
        revealed << path;
        return false;
    });
    messages().actionAnswers.push_back(true); // "Show in Folder"
    d.runAnimationExport(settingsFor(ExportGif, out + "/walk.gif"));
    d.setMainWindow(nullptr);
    ASSERT_EQ(revealed, QStringList{out + "/walk.gif"});
    ASSERT_GE(messages().shown.size(), 2u);
    const RecordingUserMessages::Shown& done = messages().shown[messages().shown.size() - 2];
    EXPECT_EQ(done.text, QStringLiteral("Export completed successfully."));
    EXPECT_EQ(done.parent, &window);
    const RecordingUserMessages::Shown& warned = messages().shown.back();
    EXPECT_EQ(warned.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warned.title, QStringLiteral("Show in Folder"));
    EXPECT_EQ(warned.text, QStringLiteral("The file manager could not show %1.")
                               .arg(QDir::toNativeSeparators(out + "/walk.gif")));
    EXPECT_EQ(warned.parent, &window);
}

class CurrentFrameExport : public DirectorExport
{
protected:
    void SetUp() override
    {
        DirectorExport::SetUp();
        canvas.width = 1920;
        canvas.height = 1080;
        d.setMainWindow(&rig.mainWindow);
        d.lastExportFolder = out;
        d.askExportScale = [this](int w, int h, int& percent) {
            asked = QSize(w, h);
            percent = chosenPercent;
            return chosenPercent > 0;
        };
    }
    QSize asked;
    int chosenPercent = 33;
};

TEST_F(CurrentFrameExport, SavesTheFrameAtTheChosenScale)
{
    d.playhead = 0;
    d.highQuality = false;
    messages().fileAnswers.push_back(out + "/shot.png");
    d.exportCurrentFrame();
    EXPECT_EQ(asked, QSize(1920, 1080));
    ASSERT_GE(messages().shown.size(), 2u);
    EXPECT_EQ(messages().shown[0].title, "Export Current Frame");
    EXPECT_EQ(messages().shown[0].text, out + "/Frame0.png"); // the proposed path
    const QImage saved(out + "/shot.png");
    EXPECT_EQ(saved.size(), QSize(634, 356)); // 1920 and 1080 at 33 %
    EXPECT_EQ(messages().shown.back().text, "Export completed successfully.");
    EXPECT_DOUBLE_EQ(canvas.scale, 1.0);
    EXPECT_FALSE(d.highQuality);
    EXPECT_EQ(d.lastExportFolder, out);
}

TEST_F(CurrentFrameExport, CancelledDialogsChangeNothing)
{
    d.highQuality = false;
    canvas.scale = 0.8;
    chosenPercent = 0; // the scale dialog cancelled
    d.exportCurrentFrame();
    EXPECT_TRUE(messages().shown.empty());
    chosenPercent = 50;
    d.exportCurrentFrame(); // the file dialog cancelled (no answer queued)
    EXPECT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(canvas.renders.empty());
    EXPECT_DOUBLE_EQ(canvas.scale, 0.8);
    EXPECT_FALSE(d.highQuality);
}

TEST_F(CurrentFrameExport, FailuresAreReported)
{
    canvas.failingFrames = {0};
    messages().fileAnswers.push_back(out + "/shot.png");
    d.exportCurrentFrame();
    EXPECT_EQ(lastText(), "OpenGL rendering failed while exporting the current frame.\n\n"
                          "Details:\nthe context was lost");
    canvas.failingFrames.clear();
    messages().fileAnswers.push_back(out + "/missing/shot.png");
    d.exportCurrentFrame();
    // The system's reason comes with it: here the folder is not there.
    EXPECT_EQ(lastText(), "Could not save the exported current frame.\n\n" +
                              QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(QFileInfo::exists(out + "/shot.png"));
}

class RecordingBackgroundProperties : public vktest::FakeProperties
{
public:
    void addBackground(const QString& path) override
    {
        backgrounds << path;
        if (onAdded)
            onAdded(path);
    }
    QStringList backgrounds;
    // Runs once the library has been told of the new picture, before the frame takes it.
    std::function<void(const QString&)> onAdded;
};

TEST_F(CurrentFrameExport, TheFrameShownIsTheFrameExportedBetweenKeysToo)
{
    // Keys at 0, 7 and 12: the playhead is a frame, never a key position, whether it lies on
    // a key, between keys or at a frame whose number is also a key's position.
    d.layers[0].frames[12] = Frame();
    RecordingBackgroundProperties panel;
    d.setProperties(&panel);
    for (const int playhead : {6, 1, 7, 12}) {
        SCOPED_TRACE(playhead);
        d.playhead = playhead;
        canvas.renders.clear();
        messages().fileAnswers.push_back(out + "/shot.png");
        d.exportCurrentFrame();
        ASSERT_FALSE(canvas.exportFrames().empty());
        EXPECT_EQ(canvas.exportFrames().front(), playhead);
        canvas.renders.clear();
        d.frameToBackground();
        // (The key that takes the background draws its thumbnail after.)
        ASSERT_FALSE(canvas.exportFrames().empty());
        EXPECT_EQ(canvas.exportFrames().front(), playhead);
    }
    d.setProperties(&rig.properties);
}

TEST_F(CurrentFrameExport, FrameToBackgroundWritesTheNextFreeNumberAndAddsIt)
{
    RecordingBackgroundProperties panel;
    d.setProperties(&panel);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           "/Vellumkin/Backgrounds";
    QDir(folder).removeRecursively(); // the HOME of the whole run
    QDir().mkpath(folder);
    mediatest::writeFile(folder + "/background1.png", vktest::solidPng(Qt::red, 4, 4));
    mediatest::writeFile(folder + "/background2.png", vktest::solidPng(Qt::blue, 4, 4));
    const std::size_t imagesBefore = d.images.size();
    d.frameToBackground();
    const QString path = folder + "/background3.png";
    EXPECT_EQ(QImage(path).size(), QSize(1920, 1080));
    EXPECT_EQ(panel.backgrounds, QStringList{path});
    EXPECT_EQ(d.images.size(), imagesBefore + 1);
    d.setProperties(&rig.properties);
}

TEST_F(CurrentFrameExport, ABackgroundThatCannotBeWrittenIsReportedAndNotAdded)
{
    RecordingBackgroundProperties panel;
    d.setProperties(&panel);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents + "/Vellumkin/Backgrounds").removeRecursively(); // the HOME of the whole run
    QDir().mkpath(documents + "/Vellumkin");
    mediatest::writeFile(documents + "/Vellumkin/Backgrounds", "a file where the folder goes");
    const std::size_t imagesBefore = d.images.size();
    d.frameToBackground();
    EXPECT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(lastText(), "Could not save the background image.\n\nThe folder " +
                              QDir::toNativeSeparators(documents + "/Vellumkin/Backgrounds/") +
                              " could not be made.");
    EXPECT_TRUE(panel.backgrounds.isEmpty());
    EXPECT_EQ(d.images.size(), imagesBefore);
    d.setProperties(&rig.properties);
}

// The picture was written but does not read back (here it is damaged on the disk before the
// frame takes it): the user is told where it is and why it is not the background, instead of
// nothing happening.
TEST_F(CurrentFrameExport, ABackgroundThatDoesNotReadBackIsReportedWithWhereItWasSaved)
{
    RecordingBackgroundProperties panel;
    panel.onAdded = [](const QString& path) { mediatest::writeFile(path, "not a picture"); };
    d.setProperties(&panel);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           "/Vellumkin/Backgrounds";
    QFile::remove(folder); // the HOME of the whole run: a test before may have left a file there
    QDir(folder).removeRecursively();
    const std::size_t imagesBefore = d.images.size();
    const std::size_t undoSteps = Undo::instance().undos().size();
    d.frameToBackground();
    const QString path = folder + "/background1.png";
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages().shown[0].title, "Make Background From Frame");
    EXPECT_TRUE(messages().shown[0].text.startsWith(
        "The frame was saved as " + path + ", but it could not be made the background.\n\n"))
        << messages().shown[0].text.toStdString();
    EXPECT_GT(
        messages().shown[0].text.size(),
        QString("The frame was saved as " + path + ", but it could not be made the background.\n\n")
            .size())
        << "the reason follows";
    EXPECT_EQ(panel.backgrounds, QStringList{path});
    EXPECT_EQ(d.images.size(), imagesBefore);
    EXPECT_EQ(Undo::instance().undos().size(), undoSteps);
    d.setProperties(&rig.properties);
}

} // namespace
