// The stop-motion layer as a numbered image sequence, without rendering: for every frame the
// capture shown there is looked up and its source files (the best the capture folder holds) are
// copied out, numbered in frame order. A capture held over several frames is copied once per
// frame, so the sequence plays at the timeline's timing.
#include "director/core/director.h"

#include "director/export/export.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

const char* const kExportTitle = QT_TRANSLATE_NOOP("Director", "Export Stop Motion Sequence");

bool hasSuffixIn(const QString& path, std::initializer_list<const char*> suffixes)
{
    const QString suffix = QFileInfo(path).suffix();
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const char* s) {
        return suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    });
}

bool isJpegSource(const QString& path)
{
    return hasSuffixIn(path, {"jpg", "jpeg"});
}

bool isRawSource(const QString& path)
{
    return hasSuffixIn(path, {"cr2", "cr3", "raw", "raf", "nef", "arw", "dng", "orf", "rw2"});
}

bool isNonEmptyFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

// Capture file names come from the project file: a name is one entry of a capture folder, never
// a path that leads out of it.
bool isPlainCaptureName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The files to copy for one capture: the webcam's picture, or the DSLR's JPEG followed by its raw
// files (falling back to the picture in "Images"); empty when there is none.
QStringList captureSources(const CaptureStore& store, const QString& capture, bool webcam)
{
    if (!isPlainCaptureName(capture))
        return {};
    const QString picture = store.pathFor(capture, CaptureStore::Images);
    if (webcam)
        return isNonEmptyFile(picture) ? QStringList{picture} : QStringList{};

    // The shot's files share the capture's base name; it is compared as text, so characters
    // that would be wildcards in a name filter match only themselves.
    const QString stem = QFileInfo(capture).completeBaseName() + QLatin1Char('.');
    const QDir fullRes(store.rootPath + QStringLiteral("FullRes"));
    QString jpeg;
    QStringList raws;
    for (const QFileInfo& entry : fullRes.entryInfoList(QDir::Files, QDir::Name)) {
        if (!entry.fileName().startsWith(stem, Qt::CaseInsensitive) || entry.size() <= 0)
            continue;
        if (isJpegSource(entry.fileName()) && jpeg.isEmpty())
            jpeg = entry.absoluteFilePath();
        else if (isRawSource(entry.fileName()))
            raws << entry.absoluteFilePath();
    }
    QStringList sources;
    if (!jpeg.isEmpty())
        sources << jpeg;
    sources += raws;
    if (sources.isEmpty() && isNonEmptyFile(picture))
        sources << picture;
    return sources;
}

// Copies the file whole: the copy appears under its name only once every byte is written, and
// replaces a file of that name. A failure gives its reason.
bool copyFileWhole(const QString& source, const QString& destination, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString();
        return false;
    }
    QSaveFile out(destination);
    const auto failed = [&](const QFileDevice& device) {
        *error = QDir::toNativeSeparators(&device == &in ? source : destination) +
                 QStringLiteral(": ") + device.errorString();
        out.cancelWriting();
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return failed(out);
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return failed(out);
    }
    if (in.error() != QFileDevice::NoError)
        return failed(in);
    if (!out.commit()) {
        *error = QDir::toNativeSeparators(destination) + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

int decimalDigits(int value)
{
    return static_cast<int>(QString::number(value).size());
}

} // namespace

void Director::exportStopMotionImageSequence()
{
    QWidget* parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    UserMessages& messages = installedUserMessages();
    const QString title = tr(kExportTitle);
    const auto tell = [&](const QString& text) { messages.showInformation(parent, title, text); };

    // The scene's stop-motion layer, also while a clip is edited or a character part is on the
    // stage in the scene's place: their layers are never stop-motion layers.
    int layer = -1;
    int frameCount = 0;
    {
        const ExportedSceneOnStage scene(*this);
        for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
            if (layers[static_cast<std::size_t>(i)].role == 1) {
                layer = i;
                break;
            }
        }
        if (layer >= 0)
            frameCount = getTotalLayerFrameCount(layer);
    }
    if (layer < 0) {
        tell(tr("This project has no Stop Motion layer."));
        return;
    }
    StopMotionSession& session = StopMotionSession::instance();
    const CaptureStore* store = session.captureStore();
    if (!store || store->rootPath.isEmpty()) {
        tell(tr("No stop-motion capture folder is available for this project."));
        return;
    }
    const int groupPosition = stopMotionCaptureGroupPosition();
    if (groupPosition < 0 || stopMotionCaptureCount() <= 0) {
        tell(tr("There are no stop-motion captures to export."));
        return;
    }
    if (frameCount <= 0) {
        tell(tr("There are no stop-motion frames to export."));
        return;
    }

    // The folder last exported to while it is there, else the user's videos folder, else the
    // project's own: a folder that does not exist would open the dialog with its name typed in.
    QString startFolder = lastExportFolder;
    if (startFolder.isEmpty() || !QFileInfo(startFolder).isDir())
        startFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (startFolder.isEmpty() || !QFileInfo(startFolder).isDir()) {
        const QFileInfo project(filePath);
        const bool saved = !filePath.isEmpty() && filePath != QLatin1String("Untitled");
        startFolder =
            saved && project.absoluteDir().exists() ? project.absolutePath() : QDir::homePath();
    }
    const QString folder =
        messages.askFolder(parent, tr("Export Stop Motion Image Sequence"), startFolder);
    if (folder.isEmpty())
        return;
    const bool webcam = session.preferWebcamCaptureSources();

    const int groupId = imageGroups[static_cast<std::size_t>(groupPosition)].GroupId;
    const int captureCount =
        static_cast<int>(imageGroups[static_cast<std::size_t>(groupPosition)].ImageIds.size());
    const int width = std::max(4, decimalDigits(frameCount));
    const QString project = exportProjectName(filePath);
    std::unique_ptr<ExportProgressLink> progress =
        openExportProgress ? openExportProgress(tr("Exporting stop-motion sequence…")) : nullptr;

    int numbered = 0;
    int exported = 0;
    int copied = 0;
    int missing = 0;
    // Copies that failed are no missing sources: they are counted, and the first reason told.
    int notWritten = 0;
    QString writeError;
    bool cancelled = false;
    std::optional<ExportedSceneOnStage> scene;
    scene.emplace(*this);
    for (int f = 0; f < frameCount; ++f) {
        if (progress) {
            progress->setValue(static_cast<int>(qint64(f) * 100 / frameCount));
            if (progress->wasCanceled()) {
                cancelled = true;
                break;
            }
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        const auto [base, offset] = getBaseFrameAndOffset(f, layer, true);
        if (base < 0)
            continue;
        const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
        const auto key = frames.find(base);
        if (key == frames.end())
            continue;
        QString capture;
        for (const Figure& figure : key->second.figures) {
            for (const Segment& segment : figure.segments) {
                if (segment.imageGroupId != groupId)
                    continue;
                const int index =
                    segment.imageIndex >= 0
                        ? segment.imageIndex
                        : getImageIndex(base, offset, layer, figure.id, segment.id, -1);
                if (index < 0 || index >= captureCount)
                    continue;
                const int position = stopMotionCaptureImagePosition(index);
                if (position >= 0)
                    capture = images[static_cast<std::size_t>(position)].CaptureFileName;
                if (!capture.isEmpty())
                    break;
            }
            if (!capture.isEmpty())
                break;
        }
        if (capture.isEmpty())
            continue;

        const QStringList sources = captureSources(*store, capture, webcam);
        if (sources.isEmpty()) {
            ++missing;
            continue;
        }
        // A frame whose files could not be written keeps its number: the frames after it stay
        // at their place in the sequence.
        ++numbered;
        bool frameWritten = false;
        for (const QString& source : sources) {
            const QString target = folder + QLatin1Char('/') + project + QLatin1Char('_') +
                                   QStringLiteral("%1").arg(numbered, width, 10, QLatin1Char('0')) +
                                   QLatin1Char('.') + QFileInfo(source).suffix();
            QString error;
            if (copyFileWhole(source, target, &error)) {
                ++copied;
                frameWritten = true;
            } else {
                ++notWritten;
                if (writeError.isEmpty())
                    writeError = error;
            }
        }
        if (frameWritten)
            ++exported;
    }
    scene.reset();
    if (progress)
        progress->setValue(100);
    progress.reset();

    if (cancelled) {
        tell(tr("Export cancelled."));
        return;
    }
    const QString missingText =
        missing > 0 ? tr("%1 source file(s) were missing and were skipped.").arg(missing)
                    : QString();
    const QString notWrittenText =
        notWritten > 0 ? tr("%1 file(s) could not be written: %2").arg(notWritten).arg(writeError)
                       : QString();
    const auto joined = [](QStringList lines) {
        lines.removeAll(QString());
        return lines.join(QLatin1Char('\n'));
    };
    if (copied > 0 && notWritten == 0) {
        updateExportFolder(folder);
        const QString text =
            joined({tr("Exported %1 sequence frame(s) (%2 file(s)).").arg(exported).arg(copied),
                    missingText});
        // The desktop's file manager shows the folder; the label names no particular one.
        if (messages.showInformation(parent, title, text, QDir::toNativeSeparators(folder),
                                     tr("Show in Folder")))
            revealInFinder(parent, folder);
        return;
    }
    if (copied > 0) {
        updateExportFolder(folder);
        messages.showWarning(
            parent, title,
            joined({tr("Exported %1 sequence frame(s) (%2 file(s)).").arg(exported).arg(copied),
                    notWrittenText, missingText}));
        return;
    }
    messages.showWarning(
        parent, title,
        joined({tr("No stop-motion image files could be exported."), notWrittenText, missingText}));
}
