// What the Lip Sync window needs before cues exist: the tool, the sounds it can listen to, the
// trimmed sound as the tool's input WAV, and thumbnails of the mouth slots.
#include "director/core/director.h"

#include "director/properties/caddy_target.h"
#include "director/faces/lip_sync_analyzer.h"
#include "seams/settings_access.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// Fills in the translated message if the caller wants it, and returns false so that a failing step
// can report and leave in one statement.
bool mediaFail(QString* error, const char* text)
{
    if (error)
        *error = QCoreApplication::translate("Director", text);
    return false;
}

// Only a regular file the user may run is a tool: a folder of that name is not.
bool isRunnableFile(const QString& path)
{
    const QFileInfo info(path);
    // An empty path is refused outright, so an unset setting is not taken for a tool.
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

// One folder shared by the setter and the path lookup. As a static inside a function it is built
// on first use, whatever the order in which other statics are set up.
QString& lipSyncAnalyzerFolder()
{
    static QString folder;
    return folder;
}

QPixmap lipSyncBlank(QSize size)
{
    // A new pixmap has undefined contents until it is filled.
    QPixmap blank(size);
    blank.fill(QColor(245, 245, 245));
    return blank;
}

} // namespace

QString lipSyncAnalyzerPath()
{
    const QString folder = lipSyncAnalyzerFolder().isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : lipSyncAnalyzerFolder();
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("vellumkin-lipsync"));
    // An empty result means that no runnable analyzer is there; rhubarbExecutablePath passes it on
    // as its own answer.
    return isRunnableFile(path) ? QDir::cleanPath(path) : QString();
}

void setLipSyncAnalyzerFolder(const QString& folder)
{
    // Takes effect at the next lookup, since lipSyncAnalyzerPath works out its path anew each
    // time.
    lipSyncAnalyzerFolder() = folder;
}

QString Director::rhubarbExecutablePath() const
{
    // A lip-sync tool the user installed comes first: named in the settings, or put beside the
    // program.
    if (SettingsAccess* store = settings()) {
        const QString chosen = store->getSettingValueString(QStringLiteral("lipSync/rhubarbPath"));
        // A chosen path that cannot be run is passed over, and the search continues beside the
        // program.
        if (isRunnableFile(chosen))
            return QFileInfo(chosen).absoluteFilePath();
    }
    const QDir appDir(QCoreApplication::applicationDirPath());
    // Tried in this order, and the first runnable file wins. The names are relative to the
    // program's folder, and cleanPath folds the ".." away.
    for (const char* candidate : {"../Resources/rhubarb/rhubarb", "rhubarb/rhubarb", "rhubarb"}) {
        const QString path = QDir::cleanPath(appDir.absoluteFilePath(QLatin1String(candidate)));
        if (isRunnableFile(path))
            return path;
    }
    // Without one, the program's own analyzer reads the mouth shapes.
    return lipSyncAnalyzerPath();
}

// Gives clip ids, not frames. Clips sounding at the frame come first, then those starting at or
// after it in their stored order.
std::vector<int> Director::lipSyncEligibleSoundStarts(int frame) const
{
    frame = std::max(frame, 0);
    std::vector<int> ids = soundClipsCoveringAbs(frame);
    for (const SoundClip& clip : soundClips.clips) {
        if (clip.keyframe.path.isEmpty() || clip.start < frame)
            continue;
        // A clip that starts exactly on the frame can come from both sources, so its id is added
        // only once.
        if (std::find(ids.begin(), ids.end(), clip.id) == ids.end())
            ids.push_back(clip.id);
    }
    return ids;
}

bool Director::canApplyLipSync() const
{
    // Needs a target with at least one slot and a sound that is still to be heard at or after the
    // playhead.
    const CaddyTarget target = resolveCaddyTarget();
    return target.valid && target.count > 0 && !lipSyncEligibleSoundStarts(playhead).empty();
}

bool Director::exportSoundTrimmedWav(int soundId, const QString& outputPath, QString* error)
{
    const SoundClip* clip = soundClips.find(soundId);
    if (!clip || clip->keyframe.path.isEmpty())
        return mediaFail(error, QT_TRANSLATE_NOOP("Director", "Selected sound clip is missing."));
    const QString ref = clip->keyframe.path;
    // A sound not used so far in the session is loaded on demand. The lookup below then tells
    // whether that worked.
    if (!checkSoundIsLoaded(ref))
        addLoadedSound(ref, loadSoundFromRef(ref));
    const TSoundTrack* sound = retrieveSound(ref);
    if (!sound)
        return mediaFail(error,
                         QT_TRANSLATE_NOOP("Director", "Could not load the selected sound."));
    // The trim bounds are in milliseconds, while extract takes seconds, hence the division by
    // 1000.0.
    const int startMs = soundResolvedTrimStartMs(soundId);
    const int endMs = soundResolvedTrimEndMs(soundId);
    if (startMs >= endMs)
        return mediaFail(error,
                         QT_TRANSLATE_NOOP("Director", "Selected sound has an empty trim range."));
    // The loaded sound is never changed: the tool's input is a trimmed copy in its own format.
    std::unique_ptr<TSoundTrack> trimmed(sound->extract(startMs / 1000.0, endMs / 1000.0));
    if (!trimmed)
        return mediaFail(
            error, QT_TRANSLATE_NOOP("Director", "Failed to extract the trimmed audio range."));
    const TSoundTrackFormat toolFormat(44100, 16, 1, true, 1);
    if (trimmed->getFormat() != toolFormat) {
        // The conversion runs before reset frees the old copy, so its input is still alive. A null
        // result leaves `trimmed` empty, which the next test catches.
        trimmed.reset(TSop::convert(trimmed.get(), toolFormat));
        if (!trimmed)
            return mediaFail(error,
                             QT_TRANSLATE_NOOP("Director", "Failed to convert audio for Rhubarb."));
    }
    // The WAV may go into a folder that does not exist yet.
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    if (!TSoundTrackWriterWav(outputPath).save(trimmed.get())) {
        // A failed save may leave part of a file behind, which the tool must not be given.
        QFile::remove(outputPath);
        return mediaFail(
            error, QT_TRANSLATE_NOOP("Director", "Failed to write temporary WAV for Rhubarb."));
    }
    return true;
}

// Square form of the thumbnail below.
QPixmap Director::lipSyncThumbnail(const CaddyTarget& target, int slot, int side)
{
    return lipSyncThumbnail(target, slot, QSize(side, side));
}

QPixmap Director::lipSyncThumbnail(const CaddyTarget& target, int slot, QSize size)
{
    // An unusable target or size gives a null pixmap; every other miss gives a plain grey picture
    // of the size asked for.
    if (!target.valid || size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap result;
    if (target.isImageGroup) {
        const int groupAt = getImageGroupPosition(target.targetId);
        // One branch is a temporary, so the conditional yields a copy of the ids, and the const
        // reference keeps that copy alive to the end of the block.
        const auto& ids = groupAt < 0 ? std::vector<int>()
                                      : imageGroups[static_cast<std::size_t>(groupAt)].ImageIds;
        // A slot outside the list, like an unknown group, gives -1 and ends in the blank picture.
        const int imageAt =
            slot >= 0 && slot < int(ids.size()) ? getImagePosition(ids[std::size_t(slot)]) : -1;
        if (imageAt >= 0 && !images[std::size_t(imageAt)].pixmap.isNull()) {
            const QPixmap scaled = images[std::size_t(imageAt)].pixmap.scaled(
                size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            result = lipSyncBlank(size);
            QPainter painter(&result);
            // The picture is fitted and centred: 400 by 200 into 100 by 100 becomes 100 by 50,
            // drawn at (0, 25), with grey above and below.
            painter.drawPixmap((size.width() - scaled.width()) / 2,
                               (size.height() - scaled.height()) / 2, scaled);
        }
    } else if (viewer) {
        const int clipAt = getGroupPosition(target.targetId);
        if (clipAt >= 0) {
            // The renderer takes a single side length, so it gets the longer one and the picture
            // is scaled down to fit afterwards.
            result = viewer->renderGroupFrameToPixmap(groups[std::size_t(clipAt)], target.figure,
                                                      slot, std::max(size.width(), size.height()));
            // The proportions are kept, so the result can be smaller than `size` in one direction:
            // 120 by 120 for a size of 120 by 80 becomes 80 by 80. No grey border is added here.
            if (!result.isNull() && result.size() != size)
                result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    return result.isNull() ? lipSyncBlank(size) : result;
}

QString Director::lipSyncFrameSourceName(const CaddyTarget& target, int slot) const
{
    // Only image slots have a source name; for a clip's frames the answer is empty.
    if (!target.valid || !target.isImageGroup || slot < 0)
        return QString();
    const int groupAt = getImageGroupPosition(target.targetId);
    if (groupAt < 0)
        return QString();
    const auto& ids = imageGroups[std::size_t(groupAt)].ImageIds;
    const int imageAt = slot < int(ids.size()) ? getImagePosition(ids[std::size_t(slot)]) : -1;
    if (imageAt < 0)
        return QString();
    const Image& image = images[std::size_t(imageAt)];
    // The file the picture came from, linked or embedded from the image dialog; a captured
    // frame has only the name it was captured under.
    if (!image.ImagePath.isEmpty())
        return QFileInfo(image.ImagePath).fileName();
    return image.CaptureFileName;
}
