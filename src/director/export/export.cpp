// Exports: the animation as an MP4 video, an animated GIF or numbered PNG files; the frame under
// the playhead as a PNG or as the scene's background.
#include "director/export/export.h"

#include "director/clips/character_stage_edits.h"
#include "director/core/director.h"
#include "director/core/render_caches_aside.h"
#include "director/physics/live_physics.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "model/export_settings.h"
#include "platform/media_export.h"
#include "platform/partial_file.h"
#include "platform/reveal_file.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

QString exportText(const char* text)
{
    return QCoreApplication::translate("Director", text);
}

QWidget* exportDialogParent(MainWindowLink* window)
{
    return window ? window->dialogParent() : nullptr;
}

// The title of a run's message boxes and the label of its progress, by format.
struct ExportRunTexts
{
    const char* title;
    const char* progress;
};

ExportRunTexts exportRunTexts(int format)
{
    static const ExportRunTexts kTexts[] = {
        {QT_TRANSLATE_NOOP("Director", "Export Video"),
         QT_TRANSLATE_NOOP("Director", "Exporting Video")},
        {QT_TRANSLATE_NOOP("Director", "Export Gif"),
         QT_TRANSLATE_NOOP("Director", "Exporting Gif")},
        {QT_TRANSLATE_NOOP("Director", "Export Image Sequence"),
         QT_TRANSLATE_NOOP("Director", "Exporting Image Sequence")},
    };
    if (format >= 0 && format < int(std::size(kTexts)))
        return kTexts[format];
    return {QT_TRANSLATE_NOOP("Director", "Export"), QT_TRANSLATE_NOOP("Director", "Exporting")};
}

// Stop-motion captures are images that name a capture file.
bool sceneHasStopMotionCaptures(const std::vector<Image>& images)
{
    return std::any_of(images.begin(), images.end(),
                       [](const Image& image) { return !image.CaptureFileName.isEmpty(); });
}

// Deletes the plain files of a folder (links as links), leaving its subfolders.
void emptyFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        QFile::remove(entry.absoluteFilePath());
}

// While stop motion shows live-view images, a render shows the full-resolution captures; the
// preference comes back when the render is over.
class FullResolutionCaptures
{
public:
    explicit FullResolutionCaptures(const std::vector<Image>& images)
    {
        StopMotionSession& session = StopMotionSession::instance();
        if (session.preferLiveView() && sceneHasStopMotionCaptures(images)) {
            session.setPreferLiveView(false);
            m_switched = true;
        }
    }
    ~FullResolutionCaptures()
    {
        if (m_switched)
            StopMotionSession::instance().setPreferLiveView(true);
    }
    FullResolutionCaptures(const FullResolutionCaptures&) = delete;
    FullResolutionCaptures& operator=(const FullResolutionCaptures&) = delete;

private:
    bool m_switched = false;
};

// How a run ended, for the report that follows it.
struct ExportOutcome
{
    bool cancelled = false;
    bool frameFailure = false; // already reported
    bool writerFailure = false;
    QString error;
};

} // namespace

QString appendRenderErrorDetails(const ViewerLink* canvas, const QString& message)
{
    const QString details = canvas ? canvas->imageExportError() : QString();
    if (details.isEmpty())
        return message;
    return message + QStringLiteral("\n\nDetails:\n") + details;
}

QString exportProjectName(const QString& filePath)
{
    if (filePath == QLatin1String("Untitled"))
        return filePath;
    const QString name = QFileInfo(filePath).fileName();
    return name.left(name.indexOf(QLatin1Char('.')));
}

void revealInFinder(QWidget* parent, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !QFileInfo::exists(info.absolutePath()))
        return;
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    // The window may be gone by the time the file manager answers.
    revealInFileManager(info.absoluteFilePath(), [shown, parent = QPointer<QWidget>(parent)] {
        installedUserMessages().showWarning(
            parent, exportText(QT_TRANSLATE_NOOP("Director", "Show in Folder")),
            exportText(QT_TRANSLATE_NOOP("Director", "The file manager could not show %1."))
                .arg(shown));
    });
}

void showExportCompletedMessage(QWidget* parent, const QString& title, const QString& path)
{
    const bool reveal = installedUserMessages().showInformation(
        parent, title, exportText(QT_TRANSLATE_NOOP("Director", "Export completed successfully.")),
        QDir::toNativeSeparators(path),
        // The desktop's file manager shows the file; the label names no particular one.
        exportText(QT_TRANSLATE_NOOP("Director", "Show in Folder")));
    if (reveal)
        revealInFinder(parent, path);
}

bool saveImageWhole(const QImage& image, const QString& path, int quality, QString* reason)
{
    const auto failed = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (image.isNull())
        return failed(QString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return failed(writer.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

namespace {

// A message with the system's reason after it, when there is one.
QString withReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

} // namespace

namespace {

// Waits until live physics shows the frame from the finished simulation of the scene as it is
// now: an edit just before an export leaves a rebuild under way, and the frames it has not reached
// would come from the simulation before the edit. The animation's run waits in its own progress
// dialog; a single frame's wait opens one after a second, and until then holds the user's input
// back, so no edit slips in before the frame is drawn. False when the user cancelled.
bool awaitSimulatedExportFrame(Director& d, int frame, ExportProgressLink* runProgress,
                               const QString& label)
{
    std::unique_ptr<ExportProgressLink> own;
    Stopwatch waited;
    waited.start();
    return waitForLivePhysicsFrame(
        d, frame,
        [&](int percent) {
            if (runProgress)
                return !runProgress->wasCanceled();
            if (!own && d.openExportProgress && waited.elapsed() >= 1000)
                own = d.openExportProgress(label);
            if (!own)
                return true;
            own->setValue(percent);
            return !own->wasCanceled();
        },
        [&] { return runProgress || own; });
}

} // namespace

ExportedSceneOnStage::ExportedSceneOnStage(Director& d)
    : director(d), physicsRebuildingBefore(d.rebuildingPhysicsPreview)
{
    const bool part = d.sceneSetAsideForCharacter();
    const bool clip = d.editingClip && !d.clipEditStack.empty();
    if (!part && !clip)
        return;
    active = true;
    keptExportRunning = d.exportRunning;
    d.exportRunning = true;
    keptActiveLayer = d.activeLayer;
    if (d.viewer)
        stageSize = QSize(d.viewer->sceneWidth(), d.viewer->sceneHeight());

    // The content of each level that is not yet in its clip.
    if (clip) {
        for (std::size_t level = 1; level < d.clipEditStack.size(); ++level) {
            const ClipEditStackEntry& entry = d.clipEditStack[level];
            if (entry.parentWasEditing)
                showInClip(entry.parentClipId, entry.layers, QPointF());
        }
        showInClip(d.editedClipGroupId, d.layers, QPointF());
    }
    if (part && characterStageHoldsEdits(d)) {
        const Character* character = d.activeCharacter();
        if (character && d.activeCharacterPart >= 0 &&
            d.activeCharacterPart < static_cast<int>(character->parts.size())) {
            const CharacterPart& shown =
                character->parts[static_cast<std::size_t>(d.activeCharacterPart)];
            // A clip opened on the part keeps the part's stage on its first level.
            const std::vector<Layer>& stage = clip ? d.clipEditStack.front().layers : d.layers;
            showInClip(shown.groupId, stage, -shown.offset);
        }
    }

    // The frames resolved of those clips are of their content before the swap, under the same
    // clip ids and clip frames: they wait aside, and what the export resolves is dropped at its
    // end.
    std::swap(d.resolvedClipFrames, keptResolvedClipFrames);
    caches.emplace(d);
    // Set aside, the layers drawn are not simulated; the scene's own frames must be.
    d.rebuildingPhysicsPreview = physicsRebuildingBefore;
    sceneStore = part ? &d.stashedStageLayers : &d.stashedSceneLayers;
    std::swap(d.layers, *sceneStore);
    const int count = static_cast<int>(d.layers.size());
    const int sceneLayer = part ? d.savedSceneLayer : d.clipEditSceneActiveLayer;
    d.activeLayer = std::clamp(sceneLayer, 0, std::max(count - 1, 0));
    if (d.viewer && d.editingClip && !d.clipEditSceneSize.isEmpty()) {
        d.viewer->setSceneSize(d.clipEditSceneSize.width(), d.clipEditSceneSize.height());
        d.viewer->updateImageSize();
    }
}

ExportedSceneOnStage::~ExportedSceneOnStage()
{
    if (!active)
        return;
    Director& d = director;
    std::swap(d.layers, *sceneStore);
    d.activeLayer = keptActiveLayer;
    if (d.viewer && !stageSize.isEmpty() &&
        (d.viewer->sceneWidth() != stageSize.width() ||
         d.viewer->sceneHeight() != stageSize.height())) {
        d.viewer->setSceneSize(stageSize.width(), stageSize.height());
        d.viewer->updateImageSize();
        d.viewer->invalidateClipEditContextCache();
    }
    caches.reset();
    // A repaint while the scene was on the stage may have gathered its onion skins.
    if (d.viewer) {
        d.viewer->invalidateOnions();
        d.viewer->repaintCanvas();
    }
    for (auto kept = shownClips.rbegin(); kept != shownClips.rend(); ++kept) {
        const int at = d.getGroupPosition(kept->first);
        if (at >= 0)
            d.groups[static_cast<std::size_t>(at)].layers = std::move(kept->second);
    }
    std::swap(d.resolvedClipFrames, keptResolvedClipFrames);
    d.exportRunning = keptExportRunning;
    if (!d.exportRunning && d.autosaveAfterExport) {
        d.autosaveAfterExport = false;
        d.autosave();
    }
}

int ExportedSceneOnStage::scenePlayhead(const Director& d)
{
    if (d.sceneSetAsideForCharacter())
        return d.savedScenePlayhead;
    if (d.editingClip && !d.clipEditStack.empty())
        return d.clipEditScenePlayhead;
    return d.playhead;
}

QSize ExportedSceneOnStage::sceneSize(const Director& d)
{
    if (d.editingClip && !d.clipEditStack.empty() && !d.clipEditSceneSize.isEmpty())
        return d.clipEditSceneSize;
    return d.viewer ? QSize(d.viewer->sceneWidth(), d.viewer->sceneHeight()) : QSize();
}

void ExportedSceneOnStage::showInClip(int clipId, const std::vector<Layer>& content,
                                      const QPointF& shift)
{
    Director& d = director;
    const int at = d.getGroupPosition(clipId);
    if (at < 0)
        return;
    Group& group = d.groups[static_cast<std::size_t>(at)];
    std::vector<Layer> shown = content;
    if (std::abs(shift.x()) > 1e-12 || std::abs(shift.y()) > 1e-12)
        for (Layer& layer : shown)
            for (auto& entry : layer.frames)
                d.translateFrameContent(entry.second, shift, false);
    shownClips.emplace_back(clipId, std::exchange(group.layers, std::move(shown)));
}

QString Director::exportTemporaryFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Never the cache every program shares (no application name) or the current directory.
    if (cache.isEmpty() ||
        cache == QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        return QString();
    return cache + QStringLiteral("/export");
}

void Director::exportAnimation(int format)
{
    if (!askExportSettings || !viewer || exportRunning)
        return;
    ExportDialogSetup setup;
    {
        // The dialog offers the scene's frames at the scene's size, whatever the stage holds.
        const ExportedSceneOnStage scene(*this);
        setup.sceneWidth = viewer->sceneWidth();
        setup.sceneHeight = viewer->sceneHeight();
        setup.totalFrames = getMaxTimelineFrameCount();
    }
    setup.projectName = exportProjectName(filePath);
    setup.defaultFolder = lastExportFolder;
    setup.fps = fps;
    setup.initialFormat = format;
    ExportSettings settings;
    if (!askExportSettings(setup, settings))
        return;
    runAnimationExport(settings);
}

void Director::runAnimationExport(const ExportSettings& settings)
{
    if (!viewer || exportRunning)
        return;
    const int format = settings.format;
    if (format != ExportMp4 && format != ExportGif && format != ExportPngSequence)
        return;
    std::optional<ExportedSceneOnStage> scene;
    scene.emplace(*this);
    QWidget* parent = exportDialogParent(mainWindow);
    UserMessages& messages = installedUserMessages();
    const QString title = exportText(exportRunTexts(format).title);
    const int scale = ExportSettingsRules::resolvedScalePercent(settings, viewer->sceneWidth(),
                                                                viewer->sceneHeight());
    const bool transparent = settings.transparent && format != ExportMp4;
    const QString project = exportProjectName(filePath);
    const int total = getMaxTimelineFrameCount();
    // Only frames the timeline has: an empty scene exports nothing whatever the range says.
    const int start = settings.allFrames ? 0 : std::max(0, settings.fromFrame - 1);
    const int end = settings.allFrames ? total : std::min(settings.toFrame, total);
    const int count = end - start;
    if (settings.destination.isEmpty())
        return;
    if (count <= 0) {
        messages.showInformation(
            parent, title,
            exportText(QT_TRANSLATE_NOOP("Director", "There are no frames to export.")));
        return;
    }

    // The destination.
    QString destination = settings.destination;
    QString sequenceFolder;
    std::optional<QTemporaryDir> staging;
    QString stagingFolder;
    if (format == ExportPngSequence) {
        sequenceFolder =
            destination.endsWith(QLatin1Char('/')) ? destination : destination + QLatin1Char('/');
        if (!QDir().mkpath(sequenceFolder)) {
            messages.showWarning(
                parent, title,
                exportText(QT_TRANSLATE_NOOP("Director",
                                             "Could not create the image sequence folder.\nPlease "
                                             "check the folder path and try again.")));
            return;
        }
        updateExportFolder(sequenceFolder);
        // The frames and the sound are written into a hidden folder beside where they go and
        // moved in only once the run is whole: a run that is cancelled or fails leaves an earlier
        // export of the same names as it was.
        staging.emplace(sequenceFolder + QStringLiteral(".export-XXXXXX"));
        if (!staging->isValid()) {
            messages.showWarning(
                parent, title,
                exportText(QT_TRANSLATE_NOOP("Director",
                                             "Could not write into the image sequence folder:\n%1"))
                    .arg(staging->errorString()));
            return;
        }
        stagingFolder = staging->path() + QLatin1Char('/');
    } else {
        const QString extension =
            format == ExportMp4 ? QStringLiteral(".mp4") : QStringLiteral(".gif");
        if (!destination.endsWith(extension, Qt::CaseInsensitive))
            destination += extension;
        // The proposed folder (the desktop, say) may not exist yet; a failure here is left to
        // the writer, which names what went wrong.
        QDir().mkpath(QFileInfo(destination).absolutePath());
        updateExportFolder(QFileInfo(destination).absolutePath());
    }

    // The temporary folder: the sound of a video waits there, and the frames of a GIF.
    const QString temporary = exportTemporaryFolder();
    const bool temporaryReady = !temporary.isEmpty() && QDir().mkpath(temporary);

    // The sound, for a video and beside a sequence. A range gets exactly its own part of the
    // track, so the sound starts with the first exported frame.
    QString soundPath;
    bool soundLost = false;
    if (format != ExportGif) {
        // The sound is written whole: clips still being processed are waited for.
        if (!finishSoundProcessing(*this))
            return;
        buildSoundTrack();
        soundLost = soundState->mixTooLong;
        if (hasSoundTrack && soundTrack && (format == ExportPngSequence || temporaryReady)) {
            const QString path = format == ExportMp4
                                     ? temporary + QStringLiteral("/soundtrack.wav")
                                     : stagingFolder + QStringLiteral("soundtrack.wav");
            QFile::remove(path);
            std::unique_ptr<TSoundTrack> part;
            if (!settings.allFrames && fps > 0)
                part.reset(soundTrack->extract(double(start) / fps, double(end) / fps));
            const TSoundTrack* track = settings.allFrames ? soundTrack.get() : part.get();
            if (track && TSoundTrackWriterWav(path).save(track))
                soundPath = path;
            else if (track)
                soundLost = true;
        }
    }
    // An export that would lose its sound says so first; the user may still want the pictures.
    if (soundLost && (format == ExportPngSequence || temporaryReady) &&
        !messages.askYesNo(parent, title,
                           exportText(QT_TRANSLATE_NOOP(
                               "Director", "The sound could not be written, so the export would "
                                           "have no sound.\nExport without sound?")),
                           false))
        return;
    if (format != ExportPngSequence && !temporaryReady) {
        messages.showWarning(parent, title,
                             exportText(QT_TRANSLATE_NOOP(
                                 "Director", "Could not create the temporary export folder.")));
        return;
    }

    const int lastNumber = std::max(settings.fileNumberStart + count - 1, 0);
    const int numberWidth = std::max(4, int(QString::number(lastNumber).size()));

    QStringList written;
    ExportOutcome outcome;
    {
        // The rendering state of a run, put back however it ends.
        struct RunState
        {
            Director& d;
            bool highQuality;
            bool fillsDimmed;
            double pixelScale;
            FullResolutionCaptures captures;
            std::unique_ptr<ExportProgressLink> progress;
            QString temporary;
            ~RunState()
            {
                progress.reset();
                emptyFolder(temporary);
                d.highQuality = highQuality;
                d.viewer->setFillsDimmed(fillsDimmed);
                d.viewer->setExportPixelScale(pixelScale);
                d.exportRunning = false;
            }
        } state{*this,
                highQuality,
                viewer->fillsDimmed(),
                viewer->currentExportPixelScale(),
                FullResolutionCaptures(images),
                nullptr,
                temporary};
        exportRunning = true;
        highQuality = true;
        viewer->setFillsDimmed(false);
        viewer->setExportPixelScale(scale / 100.0);

        ExportProgressLink* progress = nullptr;
        if (openExportProgress) {
            state.progress = openExportProgress(exportText(exportRunTexts(format).progress));
            progress = state.progress.get();
        }
        const auto show = [progress](const QString& label, int value) {
            if (progress) {
                if (!label.isEmpty())
                    progress->setLabelText(label);
                progress->setValue(value);
            }
            QCoreApplication::processEvents();
        };
        show(QString(), 0);

        // A writer that fails reports its own words, or else the format's message.
        const auto noteWriter = [&outcome, format](bool ok) {
            if (ok)
                return;
            outcome.writerFailure = true;
            if (outcome.error.isEmpty())
                outcome.error =
                    format == ExportMp4
                        ? exportText(QT_TRANSLATE_NOOP("Director", "The video export failed."))
                        : exportText(QT_TRANSLATE_NOOP("Director", "The GIF export failed."));
        };
        MediaExport::Mp4Session session;
        MediaExport::GifSession gif;
        if (format == ExportGif)
            noteWriter(gif.start(fps > 0 ? double(fps) : 12.0, true, transparent, destination,
                                 temporary, &outcome.error));
        if (format == ExportMp4) {
            const int width = viewer->exportOutputWidth() + viewer->exportOutputWidth() % 2;
            const int height = viewer->exportOutputHeight() + viewer->exportOutputHeight() % 2;
            noteWriter(
                session.start(width, height, double(fps), soundPath, destination, &outcome.error));
        }

        for (int i = 1; i <= count && !outcome.writerFailure; ++i) {
            QCoreApplication::processEvents();
            if (progress && progress->wasCanceled()) {
                outcome.cancelled = true;
                break;
            }
            if (progress)
                progress->setValue(int(std::min(97.0, i * 100.0 / count)));
            const int frame = start + i - 1;
            const int number = settings.fileNumberStart + i - 1;
            QString frameName;
            if (format == ExportPngSequence)
                frameName = project + QLatin1Char('_') +
                            QString::number(number).rightJustified(numberWidth, QLatin1Char('0')) +
                            QStringLiteral(".png");

            if (!awaitSimulatedExportFrame(*this, frame, progress, QString())) {
                outcome.cancelled = true;
                break;
            }
            viewer->drawFrameOnImage(frame, true, transparent, true);
            // A shared copy: the canvas draws its next frame into an image of its own, so the
            // pixels need not be copied (a fresh frame-sized buffer each frame costs more than
            // the copy itself).
            const QImage image = viewer->sceneImage();
            if (image.isNull()) {
                messages.showWarning(
                    parent, title,
                    appendRenderErrorDetails(
                        viewer, exportText(QT_TRANSLATE_NOOP(
                                               "Director",
                                               "OpenGL rendering failed while exporting frame %1."))
                                    .arg(number)));
                outcome.frameFailure = true;
                break;
            }
            if (format == ExportMp4) {
                noteWriter(session.addFrame(image, &outcome.error));
                continue;
            }
            // A GIF's frames go straight to its writer: the palette is made while they come.
            if (format == ExportGif) {
                noteWriter(gif.addFrame(image, &outcome.error));
                continue;
            }
            QString reason;
            if (!saveImageWhole(image, stagingFolder + frameName, -1, &reason)) {
                messages.showWarning(
                    parent, title,
                    withReason(exportText(QT_TRANSLATE_NOOP("Director",
                                                            "Could not save exported frame %1."))
                                   .arg(number),
                               reason));
                outcome.frameFailure = true;
                break;
            }
            written << frameName;
        }

        const bool clean = !outcome.cancelled && !outcome.frameFailure && !outcome.writerFailure;
        if (format == ExportMp4) {
            if (clean) {
                show(exportText(QT_TRANSLATE_NOOP("Director", "Finalizing Video - Please wait.")),
                     98);
                // The sound is joined inside finish, after the video is whole: the label goes
                // up while that runs, not once it is over.
                bool soundShown = false;
                const auto showAddingSounds = [&show, &soundShown] {
                    soundShown = true;
                    show(exportText(QT_TRANSLATE_NOOP("Director", "Adding Sounds - Please wait.")),
                         99);
                };
                noteWriter(session.finish(&outcome.error, showAddingSounds));
                if (!soundShown)
                    showAddingSounds();
            } else {
                session.abort();
            }
        } else if (format == ExportGif) {
            if (clean) {
                show(exportText(QT_TRANSLATE_NOOP("Director", "Finalizing Gif - Please wait.")),
                     98);
                noteWriter(gif.finish(&outcome.error));
                show(QString(), 99);
            }
        }
    }
    // The stage is back before anything else may read it, the backup below first.
    scene.reset();
    if (autosaveAfterExport) {
        autosaveAfterExport = false;
        autosave();
    }

    // A whole sequence takes the place of the files of the same names.
    if (format == ExportPngSequence && !outcome.cancelled && !outcome.frameFailure) {
        if (!soundPath.isEmpty())
            written << QFileInfo(soundPath).fileName();
        else if (soundLost)
            // Asked and answered: this export goes without sound, so an earlier one's track
            // would not belong to these frames.
            QFile::remove(sequenceFolder + QStringLiteral("soundtrack.wav"));
        for (const QString& name : std::as_const(written)) {
            QString reason;
            if (!moveOver(stagingFolder + name, sequenceFolder + name, &reason)) {
                outcome.writerFailure = true;
                outcome.error =
                    exportText(QT_TRANSLATE_NOOP("Director", "Could not move %1 into place: %2"))
                        .arg(QDir::toNativeSeparators(sequenceFolder + name), reason);
                break;
            }
        }
    }

    // What a run that did not finish wrote goes with its hidden folder. The destination itself
    // was never touched: the video and the GIF replace it only once they are whole.
    if (outcome.cancelled || outcome.frameFailure || outcome.writerFailure) {
        if (outcome.writerFailure)
            messages.showWarning(parent, title, outcome.error);
        else if (outcome.cancelled && !outcome.frameFailure)
            messages.showInformation(
                parent, title, exportText(QT_TRANSLATE_NOOP("Director", "Export cancelled.")));
        return;
    }
    showExportCompletedMessage(parent, title,
                               format == ExportPngSequence ? sequenceFolder : destination);
}

void Director::exportCurrentFrame(bool)
{
    if (!viewer || !askExportScale)
        return;
    int percent = 100;
    const QSize sceneSize = ExportedSceneOnStage::sceneSize(*this);
    if (!askExportScale(sceneSize.width(), sceneSize.height(), percent))
        return;
    QWidget* parent = exportDialogParent(mainWindow);
    UserMessages& messages = installedUserMessages();
    const QString title = exportText(QT_TRANSLATE_NOOP("Director", "Export Current Frame"));
    const bool keptHighQuality = highQuality;
    const double keptScale = viewer->currentExportPixelScale();
    highQuality = true;
    viewer->setExportPixelScale(percent / 100.0);
    // The frame the scene's canvas shows: the playhead is a frame, between keys too.
    const int frame = std::max(ExportedSceneOnStage::scenePlayhead(*this), 0);
    const QString proposed = lastExportFolder + QStringLiteral("/Frame") + QString::number(frame) +
                             QStringLiteral(".png");
    const QString path = messages.askSaveFileName(
        parent, title, proposed, exportText(QT_TRANSLATE_NOOP("Director", "Image Files (*.png)")));
    if (!path.isEmpty()) {
        QImage image;
        bool waited = true;
        {
            const ExportedSceneOnStage scene(*this);
            waited = awaitSimulatedExportFrame(*this, frame, nullptr, title);
            if (waited) {
                const FullResolutionCaptures captures(images);
                viewer->drawFrameOnImage(frame, true, false, true);
                image = viewer->sceneImage().copy();
            }
        }
        if (!waited) {
            highQuality = keptHighQuality;
            viewer->setExportPixelScale(keptScale);
            return;
        }
        if (image.isNull()) {
            messages.showWarning(
                parent, title,
                appendRenderErrorDetails(
                    viewer, exportText(QT_TRANSLATE_NOOP(
                                "Director",
                                "OpenGL rendering failed while exporting the current frame."))));
        } else if (QString reason; saveImageWhole(image, path, -1, &reason)) {
            updateExportFolder(QFileInfo(path).absolutePath());
            showExportCompletedMessage(parent, title, path);
        } else {
            messages.showWarning(
                parent, title,
                withReason(exportText(QT_TRANSLATE_NOOP(
                               "Director", "Could not save the exported current frame.")),
                           reason));
        }
    }
    highQuality = keptHighQuality;
    viewer->setExportPixelScale(keptScale);
}

void Director::frameToBackground(bool)
{
    if (!viewer)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Vellumkin/Backgrounds/");
    int n = 1;
    while (QFileInfo::exists(folder + QStringLiteral("background%1.png").arg(n)))
        ++n;
    const QString path = folder + QStringLiteral("background%1.png").arg(n);
    // The frame the scene's canvas shows.
    const int frame = std::max(ExportedSceneOnStage::scenePlayhead(*this), 0);
    QImage image;
    {
        const ExportedSceneOnStage scene(*this);
        if (!awaitSimulatedExportFrame(
                *this, frame, nullptr,
                exportText(QT_TRANSLATE_NOOP("Director", "Make Background From Frame"))))
            return;
        const bool keptHighQuality = highQuality;
        highQuality = true;
        viewer->drawFrameOnImage(frame, true, false, true);
        image = viewer->sceneImage().copy();
        highQuality = keptHighQuality;
    }
    // A background that was not written is not added: it would point at nothing.
    QString reason;
    const bool folderMade = QDir().mkpath(folder);
    if (!folderMade)
        reason = exportText(QT_TRANSLATE_NOOP("Director", "The folder %1 could not be made."))
                     .arg(QDir::toNativeSeparators(folder));
    if (!folderMade || !saveImageWhole(image, path, -1, &reason)) {
        const QString text =
            image.isNull()
                ? appendRenderErrorDetails(
                      viewer, exportText(QT_TRANSLATE_NOOP(
                                  "Director",
                                  "OpenGL rendering failed while exporting the current frame.")))
                : withReason(exportText(QT_TRANSLATE_NOOP("Director",
                                                          "Could not save the background image.")),
                             reason);
        installedUserMessages().showWarning(
            exportDialogParent(mainWindow),
            exportText(QT_TRANSLATE_NOOP("Director", "Make Background From Frame")), text);
        return;
    }
    // The picture is in the backgrounds folder, so the library lists it whatever follows.
    if (properties)
        properties->addBackground(path);
    QString error;
    if (!addBackground(path, &error))
        installedUserMessages().showWarning(
            exportDialogParent(mainWindow),
            exportText(QT_TRANSLATE_NOOP("Director", "Make Background From Frame")),
            exportText(
                QT_TRANSLATE_NOOP(
                    "Director",
                    "The frame was saved as %1, but it could not be made the background.\n\n%2"))
                .arg(QDir::toNativeSeparators(path), error));
}
