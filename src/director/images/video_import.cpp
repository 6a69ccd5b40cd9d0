// A video as animation frames: its frames at the scene's frame rate and its sound are extracted
// by the external video tool into a folder beside the project file, the frames are imported as a
// linked image sequence and the sound becomes a sound clip starting with the first frame.
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/edit/layer_lock.h"

#include "director/images/work_beside_window.h"
#include "platform/ffmpeg_cli.h"
#include "seams/user_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

const char* const kVideoTitle = QT_TRANSLATE_NOOP("Director", "Import Video");
// A video up to this long is imported whole; a longer range is cut to kLongestImport.
constexpr double kWholeVideoLimit = 30.05;
constexpr double kLongestImport = 30.0;
constexpr double kShortestRange = 0.05;

bool isUntitled(const QString& path)
{
    return path.isEmpty() || path == QLatin1String("Untitled");
}

// The video's complete base name with every run of characters other than ASCII letters, digits,
// "_", "." and "-" made one "_"; "video" when nothing is left.
QString clipFolderName(const QString& videoPath)
{
    static const QRegularExpression kOther(QStringLiteral("[^\\w.\\-]+"));
    QString name = QFileInfo(videoPath).completeBaseName();
    name.replace(kOther, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("video") : name;
}

// A folder of its own for this import under the import root: an earlier import of the same video
// keeps its files.
QString freshClipFolder(const QString& root, const QString& name)
{
    const QString plain = root + QLatin1Char('/') + name;
    if (!QFileInfo::exists(plain))
        return plain;
    for (int i = 2; i <= 9999; ++i) {
        const QString numbered = plain + QStringLiteral("_%1").arg(i);
        if (!QFileInfo::exists(numbered))
            return numbered;
    }
    return plain + QStringLiteral("_%1").arg(QDateTime::currentSecsSinceEpoch());
}

// The frames the tool has written so far.
int writtenFrameCount(const QString& folder)
{
    return int(QDir(folder)
                   .entryList({QStringLiteral("frame_*.jpg")}, QDir::Files | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

void Director::importVideo(bool)
{
    if (playing)
        return;
    // In the Character workspace the new layer would go into the part's clip.
    if (refuseLockedCharacterPartEdit(*this))
        return;
    UserMessages& messages = installedUserMessages();
    QWidget* const parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    const QString title = tr(kVideoTitle);
    if (FfmpegCli::resolveExecutable().isEmpty()) {
        messages.showWarning(parent, title,
                             tr("FFmpeg was not found.\n\nInstall the ffmpeg package of your "
                                "system, or put the ffmpeg program on the PATH."));
        return;
    }
    // The frames are linked, not embedded: they live beside the project file.
    if (isUntitled(filePath)) {
        const bool saved = saveAs();
        if (!saved || isUntitled(filePath)) {
            messages.showInformation(
                parent, tr("Import Video Needs a Saved Project"),
                tr("Import Video extracts frames next to your project file (in a "
                   "<project>_VideoImport folder).\n\nSave the project, then choose Import Video "
                   "again."));
            return;
        }
    }

    QString browse = lastBrowseFolder;
    if (browse.isEmpty() || !QFileInfo(browse).isDir())
        browse = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString video = messages.askOpenFileName(
        parent, title, browse,
        tr("Video Files (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All Files (*)"));
    if (video.isEmpty())
        return;
    updateBrowseFolder(QFileInfo(video).absolutePath());

    // The tools run on a worker: reading a video's header can take a while on a slow disk, and
    // its frames take seconds. Cancel leaves the scene as it was.
    std::unique_ptr<ExportProgressLink> progress;
    std::atomic<bool> cancel{false};
    QString stageLabel = tr("Reading the video…");
    const auto openProgress = [&]() -> std::unique_ptr<ExportProgressLink> {
        return openImportProgress ? openImportProgress(stageLabel, true, 100) : nullptr;
    };
    QString format;
    QString probeError;
    double duration = -1.0;
    runBesideWindow(
        parent, progress, openProgress, kWorkProgressDelayMs, cancel,
        [&] {
            format = FfmpegCli::probeContainerFormat(video, &cancel, &probeError);
            if (!cancel && FfmpegCli::isImportableVideoFormat(format))
                duration = FfmpegCli::probeDurationSeconds(video, &cancel);
        },
        [] { return 0; });
    progress.reset();
    if (cancel) {
        emit transientStatusMessage(tr("Video import cancelled."), 4000);
        return;
    }
    // A playlist or list of other files renamed as a video would make the tool read those files:
    // only plain video containers are imported.
    if (!FfmpegCli::isImportableVideoFormat(format)) {
        // What the reader said tells a file that is no video from a reader that failed.
        QString text = tr("This file is not a video that can be imported:\n%1")
                           .arg(QDir::toNativeSeparators(video));
        if (!probeError.isEmpty())
            text += QStringLiteral("\n\n") + probeError;
        messages.showWarning(parent, title, text);
        return;
    }

    const int rate = fps < 2 ? 1 : fps;
    double start = 0.0;
    double length = 0.0;
    if (duration > 0.0 && duration <= kWholeVideoLimit) {
        length = duration;
    } else {
        double from = 0.0;
        double to = 0.0;
        if (!askVideoImportRange || !askVideoImportRange(duration, kLongestImport, from, to))
            return;
        start = from;
        length = to - from;
        if (length <= kShortestRange) {
            messages.showInformation(parent, title,
                                     tr("Choose a range longer than a fraction of a second."));
            return;
        }
        if (length > kWholeVideoLimit)
            length = kLongestImport;
    }

    const QFileInfo project(filePath);
    const QString root = project.absolutePath() + QLatin1Char('/') + project.completeBaseName() +
                         QStringLiteral("_VideoImport");
    const QString clip = freshClipFolder(root, clipFolderName(video));
    if (!QDir().mkpath(clip)) {
        messages.showWarning(parent, title, tr("Could not create output folder:\n%1").arg(clip));
        return;
    }

    // The frames take most of the time: they fill the bar to nine tenths, counted as the tool
    // writes them against what the length and the rate make.
    enum Stage { Frames, Sound, Listing };
    std::atomic<int> stage{Frames};
    const int expectedFrames = std::max(1, int(std::ceil(length * rate)));
    QString error;
    bool extracted = false;
    QString audioError;
    bool withSound = false;
    bool noAudioTrack = false;
    QStringList frames;
    const QString wav = clip + QStringLiteral("/audio.wav");
    stageLabel = tr("Extracting video frames…");
    int shownStage = Frames;
    runBesideWindow(
        parent, progress, openProgress, 0, cancel,
        [&] {
            extracted = FfmpegCli::extractFrames(video, clip, rate, &error, start, length, &cancel);
            if (!extracted || cancel)
                return;
            stage = Sound;
            // A video without sound is told apart from a sound that could not be extracted: only
            // the first is "no audio track". Where the probe can't tell, the extraction does.
            const int audioStreams = FfmpegCli::probeAudioStreamCount(video, nullptr, &cancel);
            if (cancel)
                return;
            noAudioTrack = audioStreams == 0;
            if (!noAudioTrack) {
                withSound = FfmpegCli::extractAudioWav(video, wav, &audioError, start, length,
                                                       false, &cancel) &&
                            QFileInfo::exists(wav);
                if (!withSound)
                    QFile::remove(wav); // what a failed run left is no sound
            }
            if (cancel)
                return;
            stage = Listing;
            frames = FfmpegCli::listExtractedFrames(clip);
        },
        [&] {
            const int now = stage;
            if (progress && now != shownStage) {
                shownStage = now;
                progress->setLabelText(now == Sound ? tr("Extracting audio…")
                                                    : tr("Importing image sequence…"));
            }
            if (now == Frames)
                return 90 * std::min(writtenFrameCount(clip), expectedFrames) / expectedFrames;
            return now == Sound ? 90 : 95;
        });
    // A stage that ended between two ticks still had its label shown.
    if (progress && extracted && !cancel) {
        if (shownStage < Sound)
            progress->setLabelText(tr("Extracting audio…"));
        if (shownStage < Listing)
            progress->setLabelText(tr("Importing image sequence…"));
        progress->setValue(100);
    }
    progress.reset();
    if (cancel) {
        // Nothing links to the frames of a cancelled import: its fresh folder goes with them.
        QDir(clip).removeRecursively();
        emit transientStatusMessage(tr("Video import cancelled."), 4000);
        return;
    }
    // Nothing links to the frames of a failed import either: its folder goes, partial frames and
    // all.
    if (!extracted) {
        QDir(clip).removeRecursively();
        messages.showWarning(parent, title, tr("Frame extract failed:\n%1").arg(error));
        return;
    }
    if (frames.isEmpty()) {
        QDir(clip).removeRecursively();
        messages.showWarning(parent, title, tr("No frames were extracted from the video."));
        return;
    }

    const int imported = importImageSequenceFromPaths(frames, QFileInfo(video).completeBaseName());
    if (imported <= 0)
        return;
    if (withSound) {
        // The playhead stands on the first imported frame.
        const std::size_t clipsBefore = soundClips.clips.size();
        setSound(wav);
        const bool added = soundClips.clips.size() > clipsBefore;
        // A sound file the mix refuses adds no clip: say so instead of claiming the audio.
        if (added)
            emit transientStatusMessage(
                tr("Imported %1 frames at %2 fps with audio").arg(imported).arg(rate), 4000);
        else
            emit transientStatusMessage(
                tr("Imported %1 frames at %2 fps without the audio").arg(imported).arg(rate), 6000);
    } else if (noAudioTrack) {
        emit transientStatusMessage(
            tr("Imported %1 frames at %2 fps (no audio track)").arg(imported).arg(rate), 4000);
    } else {
        messages.showWarning(
            parent, title,
            tr("The frames were imported, but the sound could not be extracted:\n%1")
                .arg(audioError));
        emit transientStatusMessage(
            tr("Imported %1 frames at %2 fps without the audio").arg(imported).arg(rate), 6000);
    }
}
