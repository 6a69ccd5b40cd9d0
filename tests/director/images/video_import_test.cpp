#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/image.h"
#include "model/image_group.h"
#include "platform/ffmpeg_cli.h"
#include "platform/media_test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <deque>
#include <functional>
#include <tuple>

namespace {

class RecordingBusyNote : public ExportProgressLink
{
public:
    RecordingBusyNote(QStringList* labels, std::vector<int>* values, std::function<bool()> canceled)
        : m_labels(labels), m_values(values), m_canceled(std::move(canceled))
    {}
    void setLabelText(const QString& text) override { *m_labels << text; }
    void setValue(int value) override { m_values->push_back(value); }
    bool wasCanceled() const override { return m_canceled && m_canceled(); }

private:
    QStringList* m_labels;
    std::vector<int>* m_values;
    std::function<bool()> m_canceled;
};

struct VideoImportFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();
    QString projectDir = QDir(vktest::testTempDir()).filePath("film");
    QString media = QDir(vktest::testTempDir()).filePath("media");
    QObject context;
    QStringList statuses;
    QStringList busyLabels;
    std::vector<int> busyValues;
    std::vector<bool> busyCancellable;
    // Asked by the progress window's Cancel button, each time the window looks.
    std::function<bool()> cancelPressed;
    int rangeQuestions = 0;
    double askedLength = 0.0;
    double askedLongest = 0.0;
    std::deque<std::pair<double, double>> rangeAnswers; // none left: cancelled

    VideoImportFixture()
    {
        QDir().mkpath(projectDir);
        QDir().mkpath(media);
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        d.filePath = QDir(projectDir).filePath("My Film.vkproj");
        d.fps = 12;
        QObject::connect(&d, &Director::transientStatusMessage, &context,
                         [this](const QString& text, int) { statuses << text; });
        d.openImportProgress = [this](const QString& label, bool cancellable, int) {
            busyLabels << label;
            busyCancellable.push_back(cancellable);
            return std::make_unique<RecordingBusyNote>(&busyLabels, &busyValues, cancelPressed);
        };
        d.askVideoImportRange = [this](double length, double longest, double& start, double& end) {
            ++rangeQuestions;
            askedLength = length;
            askedLongest = longest;
            if (rangeAnswers.empty())
                return false;
            std::tie(start, end) = rangeAnswers.front();
            rangeAnswers.pop_front();
            return true;
        };
    }
    ~VideoImportFixture() override
    {
        FfmpegCli::setExecutableOverride(QString(), QString());
        FfmpegCli::setLimits(FfmpegCli::Limits());
    }

    QString importRoot() const { return QDir(projectDir).filePath("My Film_VideoImport"); }

    // Picks the video in the dialog and runs the command.
    void importPicked(const QString& video)
    {
        messages.fileAnswers.push_back(video);
        d.importVideo(false);
    }

    QString makeClip(const QString& name, const QString& video, const QStringList& extra = {})
    {
        const QString path = QDir(media).filePath(name);
        EXPECT_TRUE(mediatest::makeFromLavfi(video, extra, path)) << name.toStdString();
        return path;
    }

    int importedKeys() const
    {
        const Layer& layer = d.layers.back();
        return static_cast<int>(
            std::count_if(layer.frames.begin(), layer.frames.end(),
                          [](const auto& e) { return e.second.figures.size(); }));
    }
};

// A 2-second clip at 12 fps: about 24 linked JPEG keys and its sound as a stereo 44.1 kHz WAV
// clip at the first imported frame.
TEST_F(VideoImportFixture, ImportsFramesAndSound)
{
    const QString video = makeClip("clip.mp4", "testsrc=d=2:r=25:s=64x48",
                                   {"-f", "lavfi", "-i", "sine=d=2:sample_rate=22050", "-ac", "1",
                                    "-c:a", "libmp3lame", "-pix_fmt", "yuv420p", "-shortest"});
    importPicked(video);

    const QString clip = QDir(importRoot()).filePath("clip");
    EXPECT_NEAR(importedKeys(), 24, 1);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, "clip");
    const Segment& first = d.layers[0].frames.at(0).figures[0].segments[0];
    const ImageGroup& group =
        d.imageGroups[static_cast<std::size_t>(d.getImageGroupPosition(first.imageGroupId))];
    const Image& image = d.images[static_cast<std::size_t>(d.getImagePosition(group.ImageIds[0]))];
    EXPECT_TRUE(image.LinkedExternal);
    EXPECT_EQ(image.ImagePath, QDir(clip).filePath("frame_0001.jpg"));

    const QString wav = QDir(clip).filePath("audio.wav");
    const QJsonObject audio = mediatest::streamOf(mediatest::probeJson(wav), "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s16le");
    EXPECT_EQ(audio.value("sample_rate").toString(), "44100");
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    // The sound clip starts with the first imported frame and keeps the WAV in the project.
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const SoundClip& sound = d.soundClips.clips[0];
    EXPECT_EQ(sound.start, 0);
    EXPECT_EQ(sound.keyframe.label, "audio.wav");
    ASSERT_TRUE(sound.keyframe.path.startsWith("vrel-asset:"));
    EXPECT_EQ(d.embeddedAudio.at(sound.keyframe.path.mid(11)), mediatest::readFile(wav));
    // Decoded for the mix: the clip sounds in playback.
    EXPECT_TRUE(d.checkSoundIsLoaded(sound.keyframe.path));
    EXPECT_GT(d.soundClipBodyDurationFrames(sound.id), 0);

    EXPECT_EQ(busyLabels, QStringList({"Extracting video frames…", "Extracting audio…",
                                       "Importing image sequence…"}));
    EXPECT_EQ(statuses.back(),
              QStringLiteral("Imported %1 frames at 12 fps with audio").arg(importedKeys()));
    EXPECT_EQ(rangeQuestions, 0);
    EXPECT_EQ(d.lastBrowseFolder, media);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].title, "Import Video");
    EXPECT_EQ(messages.shown[0].filter,
              "Video Files (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All Files (*)");
}

// The main window as far as the dialogs need it: the window they open over.
class VideoDialogHost : public vktest::FakeMainWindow
{
public:
    QWidget window;
    QWidget* dialogParent() override { return &window; }
};

// The command's questions and messages open over the main window.
TEST_F(VideoImportFixture, ItsDialogsOpenOverTheMainWindow)
{
    VideoDialogHost host;
    d.mainWindow = &host;
    d.importVideo(false); // the file question cancelled
    FfmpegCli::setExecutableOverride(QDir(media).filePath("no-such-ffmpeg"), QString());
    d.importVideo(false); // no tool
    d.mainWindow = nullptr;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        EXPECT_EQ(shown.parent, &host.window) << shown.title.toStdString();
}

// 5.1 sound, which sound clips refuse, comes in as stereo at 44.1 kHz like any other.
TEST_F(VideoImportFixture, SurroundSoundIsMixedToStereo)
{
    const QString video = makeClip("surround.mkv", "testsrc=d=1:r=10:s=32x24",
                                   {"-f", "lavfi", "-i", "sine=d=1:sample_rate=48000", "-ac", "6",
                                    "-c:a", "aac", "-c:v", "mpeg4", "-shortest"});
    ASSERT_EQ(mediatest::streamOf(mediatest::probeJson(video), "audio").value("channels").toInt(),
              6);
    importPicked(video);
    const QJsonObject audio = mediatest::streamOf(
        mediatest::probeJson(QDir(importRoot()).filePath("surround/audio.wav")), "audio");
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    EXPECT_EQ(audio.value("sample_rate").toString(), "44100");
    EXPECT_EQ(d.soundClips.clips.size(), 1u);
}

TEST_F(VideoImportFixture, ASilentVideoImportsItsFramesAlone)
{
    d.fps = 1; // below 2: one frame a second
    const QString video =
        makeClip("silent.mp4", "testsrc=d=3:r=10:s=32x24", {"-pix_fmt", "yuv420p"});
    importPicked(video);
    EXPECT_NEAR(importedKeys(), 3, 1);
    EXPECT_TRUE(d.soundClips.clips.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(importRoot()).filePath("silent/audio.wav")));
    EXPECT_EQ(statuses.back(),
              QStringLiteral("Imported %1 frames at 1 fps (no audio track)").arg(importedKeys()));
}

// A long video asks for its range; a sliver is refused, a long range cut to 30 seconds.
TEST_F(VideoImportFixture, ALongVideoAsksForItsRange)
{
    d.fps = 2;
    // Black until 9.4 s, white after: the frames of a range from 10 s on are white.
    const QString video = makeClip(
        "long.mp4", "color=c=black:s=32x24:r=2:d=45,drawbox=c=white:t=fill:enable='gte(t,9.4)'",
        {"-pix_fmt", "yuv420p"});
    importPicked(video); // range question cancelled
    EXPECT_EQ(rangeQuestions, 1);
    EXPECT_NEAR(askedLength, 45.0, 0.1);
    EXPECT_DOUBLE_EQ(askedLongest, 30.0);
    EXPECT_EQ(importedKeys(), 0);

    messages.clear();
    rangeAnswers.push_back({5.00, 5.05});
    importPicked(video);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown[1].title, "Import Video");
    EXPECT_EQ(messages.shown[1].text, "Choose a range longer than a fraction of a second.");
    EXPECT_FALSE(QFileInfo::exists(importRoot()));

    rangeAnswers.push_back({10.0, 45.0});
    importPicked(video);
    EXPECT_NEAR(importedKeys(), 60, 1);
    // The range starts at 10 s, not at the video's start.
    const QImage first(QDir(importRoot()).filePath("long/frame_0001.jpg"));
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(qGray(first.pixel(16, 12)), 200);
}

// The sound clip starts with the first imported frame, at the playhead.
TEST_F(VideoImportFixture, TheSoundStartsWithTheFirstFrameAtThePlayhead)
{
    d.setPlayheadAt(7, true, false);
    const QString video = makeClip("late.mp4", "testsrc=d=1:r=12:s=32x24",
                                   {"-f", "lavfi", "-i", "sine=d=1:sample_rate=22050", "-ac", "1",
                                    "-c:a", "libmp3lame", "-pix_fmt", "yuv420p", "-shortest"});
    importPicked(video);
    const Layer& layer = d.layers.back();
    const auto firstShown = std::find_if(layer.frames.begin(), layer.frames.end(),
                                         [](const auto& e) { return !e.second.figures.empty(); });
    ASSERT_NE(firstShown, layer.frames.end());
    EXPECT_EQ(firstShown->first, 7);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    EXPECT_EQ(d.soundClips.clips[0].start, 7);
}

TEST_F(VideoImportFixture, EachImportGetsAFolderNamedAfterTheVideo)
{
    const QString video =
        makeClip("My clip (final).mov", "testsrc=d=0.5:r=10:s=32x24", {"-pix_fmt", "yuv420p"});
    importPicked(video);
    importPicked(video);
    EXPECT_EQ(mediatest::entries(importRoot()),
              QStringList({"My_clip_final_", "My_clip_final__2"}));
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].name, "My clip (final)");
    EXPECT_EQ(d.layers[1].name, "My clip (final)");
    EXPECT_EQ(d.images.back().ImagePath.section('/', -2, -2), "My_clip_final__2");
}

TEST_F(VideoImportFixture, AnUntitledProjectIsSavedFirst)
{
    const QString video =
        makeClip("short.mp4", "testsrc=d=0.5:r=10:s=32x24", {"-pix_fmt", "yuv420p"});
    d.filePath = "Untitled";
    d.importVideo(false); // Save As cancelled
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Save Project");
    EXPECT_EQ(messages.shown[1].title, "Import Video Needs a Saved Project");
    EXPECT_EQ(messages.shown[1].text,
              "Import Video extracts frames next to your project file (in a "
              "<project>_VideoImport folder).\n\nSave the project, then choose Import Video "
              "again.");
    EXPECT_EQ(importedKeys(), 0);

    messages.clear();
    const QString project = QDir(projectDir).filePath("Saved.vkproj");
    messages.fileAnswers.push_back(project);
    importPicked(video);
    EXPECT_TRUE(QFileInfo::exists(project));
    EXPECT_GT(importedKeys(), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(projectDir).filePath("Saved_VideoImport/short")));
}

// A text playlist named like a video would have the tool read other files: it is refused before
// anything is extracted.
TEST_F(VideoImportFixture, APlaylistPosingAsAVideoBringsNothing)
{
    const QString playlist = QDir(media).filePath("clip.mp4");
    ASSERT_TRUE(mediatest::makePlaylistPosingAsMedia(playlist, 2));
    importPicked(playlist);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[1].text.startsWith("This file is not a video that can be imported"));
    EXPECT_EQ(importedKeys(), 0);
    EXPECT_FALSE(QFileInfo::exists(importRoot()));
}

// An audio track the tool wrote but that is no sound is named, and the status does not promise
// audio: the frames come in without it.
TEST_F(VideoImportFixture, ExtractedAudioThatIsNoSoundIsToldAndLeftOut)
{
    const QString video = QDir(media).filePath("any.mp4");
    mediatest::writeFile(video, "x");
    const QString frame = QDir(media).filePath("frame.jpg");
    ASSERT_TRUE(QImage::fromData(vktest::solidPng(Qt::green, 8, 6)).save(frame, "JPG"));
    const QString probe = mediatest::writeScript(
        QDir(media).filePath("fake-ffprobe"),
        "case \"$*\" in *format_name*) echo mov,mp4,m4a,3gp,3g2,mj2 ;; *) echo 1.0 ;; esac\n");
    // The last argument is the output: the audio file, or the frames' numbered pattern.
    const QString ffmpeg =
        mediatest::writeScript(QDir(media).filePath("fake-ffmpeg"),
                               "for out; do :; done\nout=${out#file:}\n"
                               "case \"$*\" in *\" -vn \"*) printf 'no sound here' > \"$out\" ;;\n"
                               "*) cp '" +
                                   frame.toUtf8() + "' \"$(printf \"$out\" 1)\" ;; esac\n");
    FfmpegCli::setExecutableOverride(ffmpeg, probe);
    importPicked(video);
    EXPECT_EQ(importedKeys(), 1);
    EXPECT_TRUE(d.soundClips.clips.empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].text,
              "\"audio.wav\" is not a sound file that can be read. It was not added.");
    EXPECT_EQ(statuses.back(), "Imported 1 frames at 12 fps without the audio");
}

// A sound that could not be extracted is not called "no audio track": the frames come in, and
// the reason the sound did not is told; nothing of the failed sound stays beside them.
TEST_F(VideoImportFixture, ASoundThatCannotBeExtractedIsToldWithItsReason)
{
    const QString video = QDir(media).filePath("voiced.mp4");
    mediatest::writeFile(video, "x");
    const QString frame = QDir(media).filePath("frame.jpg");
    ASSERT_TRUE(QImage::fromData(vktest::solidPng(Qt::green, 8, 6)).save(frame, "JPG"));
    // The video has one audio stream, by the probe's word.
    const QString probe =
        mediatest::writeScript(QDir(media).filePath("fake-ffprobe"),
                               "case \"$*\" in *format_name*) echo mov,mp4,m4a,3gp,3g2,mj2 ;;\n"
                               "*stream=index*) echo 1 ;; *) echo 1.0 ;; esac\n");
    const QString ffmpeg =
        mediatest::writeScript(QDir(media).filePath("fake-ffmpeg"),
                               "for out; do :; done\nout=${out#file:}\n"
                               "case \"$*\" in *\" -vn \"*) printf 'RIFF' > \"$out\"; "
                               "echo 'No space left on device' >&2; exit 1 ;;\n"
                               "*) cp '" +
                                   frame.toUtf8() + "' \"$(printf \"$out\" 1)\" ;; esac\n");
    FfmpegCli::setExecutableOverride(ffmpeg, probe);
    importPicked(video);
    EXPECT_EQ(importedKeys(), 1);
    EXPECT_TRUE(d.soundClips.clips.empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].text, "The frames were imported, but the sound could not be "
                                      "extracted:\nNo space left on device");
    EXPECT_EQ(statuses.back(), "Imported 1 frames at 12 fps without the audio");
    EXPECT_FALSE(QFileInfo::exists(QDir(importRoot()).filePath("voiced/audio.wav")));
}

// A reader that fails on the file says so in its own words: a broken or hung probe is not
// passed off as a file that is no video.
TEST_F(VideoImportFixture, AProbeThatFailsIsToldInItsWords)
{
    const QString video = QDir(media).filePath("any.mp4");
    mediatest::writeFile(video, "x");
    const QString ffmpeg = mediatest::writeScript(QDir(media).filePath("fake-ffmpeg"), "exit 0\n");
    FfmpegCli::setLimits({2000, 500, 800});
    const struct
    {
        const char* what;
        QByteArray probe;
        QString reason;
    } cases[] = {
        {"fails", "echo 'libavformat.so.59: cannot open shared object file' >&2\nexit 127\n",
         "libavformat.so.59: cannot open shared object file"},
        {"hangs", "exec sleep 30\n", "FFmpeg timed out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FfmpegCli::setExecutableOverride(
            ffmpeg, mediatest::writeScript(QDir(media).filePath("fake-ffprobe"), c.probe));
        messages.clear();
        importPicked(video);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text, "This file is not a video that can be imported:\n" +
                                              QDir::toNativeSeparators(video) + "\n\n" + c.reason);
        EXPECT_EQ(importedKeys(), 0);
    }
}

// What the tool says when it fails reaches the user; a tool that is missing is named.
TEST_F(VideoImportFixture, ToolFailuresAreReported)
{
    const QString video = QDir(media).filePath("any.mp4");
    mediatest::writeFile(video, "x");
    const QString probe = mediatest::writeScript(
        QDir(media).filePath("fake-ffprobe"),
        "case \"$*\" in *format_name*) echo mov,mp4,m4a,3gp,3g2,mj2 ;; *) echo 2.0 ;; esac\n");
    const struct
    {
        const char* what;
        QByteArray ffmpeg;
        const char* text;
    } cases[] = {
        {"fails", "echo 'broken stream' >&2\nexit 1\n", "Frame extract failed:\nbroken stream"},
        {"fails silently", "exit 3\n", "Frame extract failed:\nFFmpeg failed (exit code 3)."},
        {"hangs", "exec sleep 30\n", "Frame extract failed:\nFFmpeg timed out."},
        {"writes nothing", "exit 0\n", "No frames were extracted from the video."},
        {"fails after some frames",
         "for out; do :; done\nout=${out#file:}\n"
         "printf 'partial' > \"$(printf \"$out\" 1)\"\necho 'No space left on device' >&2\nexit "
         "1\n",
         "Frame extract failed:\nNo space left on device"},
    };
    FfmpegCli::setLimits({2000, 500, 800});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FfmpegCli::setExecutableOverride(
            mediatest::writeScript(QDir(media).filePath("fake-ffmpeg"), c.ffmpeg), probe);
        messages.clear();
        importPicked(video);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text, c.text);
        EXPECT_EQ(importedKeys(), 0);
        // Nothing links to what a failed run wrote: its folder is gone.
        EXPECT_EQ(mediatest::entries(importRoot()), QStringList());
    }

    FfmpegCli::setExecutableOverride(QDir(media).filePath("no-ffmpeg"), probe);
    messages.clear();
    d.importVideo(false);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[0].text.startsWith("FFmpeg was not found."));
}

// The tool runs while the window turns: the progress window is looked at while it works, and its
// Cancel stops the tool at once and leaves the scene and the project's folder as they were.
TEST_F(VideoImportFixture, CancelStopsTheToolAndKeepsTheScene)
{
    const QString video = QDir(media).filePath("any.mp4");
    mediatest::writeFile(video, "x");
    const QString frame = QDir(media).filePath("frame.jpg");
    ASSERT_TRUE(QImage::fromData(vktest::solidPng(Qt::green, 8, 6)).save(frame, "JPG"));
    const QString pidFile = QDir(media).filePath("tool.pid");
    const QString probe = mediatest::writeScript(
        QDir(media).filePath("fake-ffprobe"),
        "case \"$*\" in *format_name*) echo mov,mp4,m4a,3gp,3g2,mj2 ;; *) echo 2.0 ;; esac\n");
    // One frame, then a tool that would go on for half a minute.
    const QString ffmpeg = mediatest::writeScript(
        QDir(media).filePath("fake-ffmpeg"),
        "for out; do :; done\nout=${out#file:}\ncp '" + frame.toUtf8() +
            "' \"$(printf \"$out\" 1)\"\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
    FfmpegCli::setExecutableOverride(ffmpeg, probe);
    const QString clip = QDir(importRoot()).filePath("any");
    // The user presses Cancel once the first frame is there.
    cancelPressed = [clip] { return QFileInfo::exists(QDir(clip).filePath("frame_0001.jpg")); };
    const std::size_t layersBefore = d.layers.size();
    // Time goes on only while the window's thread turns its event loop: a window blocked by the
    // tool would never look at its Cancel button.
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [] { vktest::clock().advance(100); });
    turning.start(10);

    importPicked(video);
    turning.stop();

    // On a loaded machine the probe itself can outlast the delay before a note shows, while the
    // clock runs a hundred times faster: its own note comes first then.
    if (busyLabels.size() == 2 && busyLabels.front() == QStringLiteral("Reading the video…")) {
        busyLabels.removeFirst();
        busyCancellable.erase(busyCancellable.begin());
    }
    EXPECT_EQ(busyLabels, QStringList({"Extracting video frames…"}));
    EXPECT_EQ(busyCancellable, std::vector<bool>({true}));
    ASSERT_FALSE(busyValues.empty());
    // The frame written shows on the bar, which is not full.
    EXPECT_GT(busyValues.back(), 0);
    EXPECT_LT(busyValues.back(), 100);
    EXPECT_TRUE(std::is_sorted(busyValues.begin(), busyValues.end()));
    EXPECT_EQ(d.layers.size(), layersBefore);
    EXPECT_EQ(importedKeys(), 0);
    EXPECT_TRUE(d.images.empty());
    EXPECT_TRUE(d.soundClips.clips.empty());
    EXPECT_EQ(messages.shown.size(), 1u); // only the file question: no warning
    EXPECT_EQ(statuses.back(), "Video import cancelled.");
    EXPECT_FALSE(QFileInfo::exists(clip));
    // The tool itself is gone, not left running.
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const int toolPid = pid.readAll().trimmed().toInt();
    ASSERT_GT(toolPid, 0);
    EXPECT_NE(::kill(toolPid, 0), 0);
}

// Reading a video that takes long shows its progress after a second; Cancel there stops the
// probe and imports nothing.
TEST_F(VideoImportFixture, ASlowReadShowsProgressAndCanBeCancelled)
{
    const QString video = QDir(media).filePath("slow.mp4");
    mediatest::writeFile(video, "x");
    const QString pidFile = QDir(media).filePath("probe.pid");
    const QString probe =
        mediatest::writeScript(QDir(media).filePath("fake-ffprobe"),
                               "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
    const QString ffmpeg =
        mediatest::writeScript(QDir(media).filePath("fake-ffmpeg"), "exec sleep 30\n");
    FfmpegCli::setExecutableOverride(ffmpeg, probe);
    cancelPressed = [] { return true; };
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [] { vktest::clock().advance(100); });
    turning.start(10);

    importPicked(video);
    turning.stop();

    EXPECT_EQ(busyLabels, QStringList({"Reading the video…"}));
    EXPECT_EQ(busyCancellable, std::vector<bool>({true}));
    EXPECT_EQ(statuses.back(), "Video import cancelled.");
    EXPECT_EQ(messages.shown.size(), 1u); // only the file question
    EXPECT_EQ(rangeQuestions, 0);
    EXPECT_FALSE(QFileInfo::exists(importRoot()));
    EXPECT_EQ(importedKeys(), 0);
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const int probePid = pid.readAll().trimmed().toInt();
    ASSERT_GT(probePid, 0);
    EXPECT_NE(::kill(probePid, 0), 0);
}

} // namespace
