// The writing side of the project file: the scene document, the container made from it, and
// writing the file whole or not at all. The snapshot is taken on the GUI thread by the Director;
// everything here reads only it, so it runs on the save thread.
#include "project/project_save.h"

#include "color/color_palette_json.h"
#include "project/brush_presets_xml.h"
#include "project/figures_xml.h"
#include "project/layers_xml.h"
#include "project/motion_bindings_xml.h"
#include "project/parallel_save.h"
#include "project/project_container.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_document.h"
#include "project/scene_resources_xml.h"
#include "project/scene_snapshot.h"
#include "project/sound_clips_xml.h"
#include "project/timeline_sections_xml.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What marks a save's own temporary file: "<file name>.vksave-" and six random letters and digits
// ("walk.vkproj.vksave-x3Fq9a"). No name a person gives a file looks like it, so the clean-up of
// files left by a killed save removes only these.
const QString kSaveTemporaryMarker = QStringLiteral(".vksave-");

QString saveText(const char* text)
{
    return QCoreApplication::translate("ProjectSave", text);
}

// The system's words for an error; safe on the save thread.
QString systemErrorText(int code)
{
    return qt_error_string(code);
}

QByteArray snapshotPngBytes(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What cannot be replaced by renaming a file over it (a device, a pipe) has no old content to
// keep: it is written in place, every write checked.
bool writeSaveFileInPlace(const QByteArray& bytes, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (error)
                *error = file.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

// The "SceneInfo" and "Layers" sections, in that order. With more than one writer thread the
// keys' figures are written ahead in parallel.
void writeSceneSettingsAndLayers(QXmlStreamWriter& writer, const SceneSnapshot& snapshot,
                                 std::map<QString, QByteArray>* assets, int writerThreads)
{
    (void)assets; // no writer of these sections stores an asset yet
    // The save side tells a library item by its exact extension, as it decides the container.
    const bool libraryItem = snapshot.path.endsWith(QLatin1String(".vklib"));
    SceneInfoSettings settings;
    settings.frameRate = snapshot.frameRate;
    settings.width = snapshot.width;
    settings.height = snapshot.height;
    settings.canvasBounds = snapshot.canvasBounds;
    settings.gravityAngle = snapshot.gravityAngle;
    settings.gravityStrength = snapshot.gravityStrength;
    settings.windAngle = snapshot.windAngle;
    settings.windStrength = snapshot.windStrength;
    settings.windTurbulence = snapshot.windTurbulence;
    settings.explosions = snapshot.explosions;
    writeSceneInfoElement(writer, settings, [&snapshot, libraryItem](QXmlStreamWriter& w) {
        writeMotionBindingsElement(w, snapshot.motionBindings, snapshot.motionSettings,
                                   libraryItem ? &snapshot.layers : nullptr);
    });
    if (writerThreads == 1) {
        writeLayersElement(writer, snapshot.layers, writeFrameFigures);
        return;
    }
    PrewrittenFrameFigures figures(snapshot.layers, writerThreads);
    // The document grows by the keys' bytes at once rather than by doubling as they come.
    if (auto* buffer = qobject_cast<QBuffer*>(writer.device()))
        buffer->buffer().reserve(buffer->size() + figures.pendingBytes() + (1 << 20));
    writeLayersElement(writer, snapshot.layers, [&figures](QXmlStreamWriter& w, const Frame& f) {
        figures.writeFigures(w, f);
    });
}

} // namespace

bool writeFileWhole(const QByteArray& bytes, const QString& path, QString* error)
{
    // A symbolic link is followed: the link stays and the file it names is replaced.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? path : canonical);
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeSaveFileInPlace(bytes, target.filePath(), error);
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (target.isDir())
        return fail(saveText(QT_TRANSLATE_NOOP("ProjectSave", "%1 is a folder."))
                        .arg(QDir::toNativeSeparators(target.filePath())));

    // A temporary file of our own beside the target, renamed over it only when every byte is on
    // the disk: the old file stays as it was until then.
    const QString folder = target.absolutePath();
    QString temporary;
    int descriptor = -1;
    int openError = 0;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        static const char alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QString drawn;
        for (int i = 0; i < 6; ++i)
            drawn += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
        temporary = target.absoluteFilePath() + kSaveTemporaryMarker + drawn;
        // Created with the usual permissions of a new file (the umask applies).
        descriptor = ::open(QFile::encodeName(temporary).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = descriptor < 0 ? errno : 0;
        if (descriptor < 0 && openError != EEXIST)
            break;
    }
    if (descriptor < 0) {
        return fail(
            saveText(QT_TRANSLATE_NOOP("ProjectSave",
                                       "No temporary file can be created in the folder %1 (%2)."))
                .arg(QDir::toNativeSeparators(folder), systemErrorText(openError)));
    }
    // Held until the file is renamed or given up, and let go by the system when the process dies:
    // the clean-up of files left by killed saves passes over a file that is locked. Taken before
    // the first byte, so that a clean-up that locked the empty file first finds nothing of ours
    // in it. A file system without locks is written all the same.
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const auto abandon = [&](int code) {
        ::close(descriptor);
        ::unlink(temporaryName.constData());
        return fail(
            saveText(QT_TRANSLATE_NOOP("ProjectSave",
                                       "The file could not be written in the folder %1 (%2)."))
                .arg(QDir::toNativeSeparators(folder), systemErrorText(code)));
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(descriptor, bytes.constData() + written,
                    static_cast<size_t>(std::min<qint64>(bytes.size() - written, 1LL << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(n < 0 ? errno : ENOSPC);
        written += n;
    }
    // The replaced file keeps its permissions.
    struct stat old
    {};
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0)
        ::fchmod(descriptor, old.st_mode & 07777);
    if (::fsync(descriptor) != 0)
        return abandon(errno);
    // The lock lasts until the rename: a second descriptor of the same open file keeps it while
    // the first is closed and checked.
    const int lockKeeper = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    const auto letGo = [lockKeeper] {
        if (lockKeeper >= 0)
            ::close(lockKeeper);
    };
    if (::close(descriptor) != 0) {
        const int code = errno;
        ::unlink(temporaryName.constData());
        letGo();
        return fail(
            saveText(QT_TRANSLATE_NOOP("ProjectSave",
                                       "The file could not be written in the folder %1 (%2)."))
                .arg(QDir::toNativeSeparators(folder), systemErrorText(code)));
    }
    if (std::rename(temporaryName.constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int code = errno;
        ::unlink(temporaryName.constData());
        letGo();
        return fail(
            saveText(QT_TRANSLATE_NOOP("ProjectSave", "The file could not replace %1 (%2)."))
                .arg(QDir::toNativeSeparators(target.absoluteFilePath()), systemErrorText(code)));
    }
    letGo();
    return true;
}

QByteArray serializeSceneXml(const SceneSnapshot& snapshot, std::map<QString, QByteArray>* assets,
                             QString* error, int writerThreads)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("body"));

    writeSceneSettingsAndLayers(writer, snapshot, assets, writerThreads);
    // The stop-motion sections were written on the GUI thread; a piece that does not copy whole
    // would leave them out of the file, so the save fails instead.
    if (!copyXmlElements(writer, snapshot.stopMotionSectionsXml)) {
        if (error)
            *error = saveText(QT_TRANSLATE_NOOP(
                "ProjectSave", "The stop-motion and motion-path sections could not be written."));
        return QByteArray();
    }
    snapshot.embeddedStamps.writeXml(writer, assets);
    snapshot.embeddedTextures.writeXml(writer, assets);
    if (!snapshot.projectPalette.swatches.isEmpty()) {
        writer.writeTextElement(QStringLiteral("ProjectPalette"),
                                QString::fromUtf8(QJsonDocument(ColorPaletteJson::paletteToJson(
                                                                    snapshot.projectPalette))
                                                      .toJson(QJsonDocument::Compact)));
    }
    writeStrokeBrushPresets(writer, snapshot.brushPresets);
    writePropKeyframesElement(writer, snapshot.propertyKeys, assets, &snapshot.embeddedAudio,
                              &snapshot.spriteSets);
    writeSoundClipsElement(writer, snapshot.soundClips, assets, &snapshot.embeddedAudio);
    writeTimelineMarkersElement(writer, snapshot.markers);
    writeThumbnailsElement(writer, snapshot.thumbnails, snapshot.withThumbnails, assets);
    writeImageGroupsElement(writer, snapshot.imageGroups);
    writeImagesElement(writer, snapshot.images, assets);
    writeGroupsElement(writer, snapshot.groups, writeFrameFigures);
    writeCharactersElement(writer, snapshot.characters);

    writer.writeEndElement();
    writer.writeEndDocument();
    buffer.close();
    if (writer.hasError()) {
        if (error)
            *error = saveText(
                QT_TRANSLATE_NOOP("ProjectSave", "The scene document could not be written."));
        return QByteArray();
    }
    return document;
}

QByteArray serializeSceneContainer(const SceneSnapshot& snapshot, QString* error)
{
    // References are written from the snapshot's copy, never from registries that the GUI thread
    // may be changing meanwhile.
    const ScopedBrushTextureRefTable refs(snapshot.brushTextureRefs ? &*snapshot.brushTextureRefs
                                                                    : nullptr);
    std::map<QString, QByteArray> assets;
    const QByteArray document = serializeSceneXml(snapshot, &assets, error);
    if (document.isEmpty())
        return QByteArray();
    const QByteArray packed = compressSceneDocument(document);
    // The reader inflates no more than the file's size allows (see project_container.h): a
    // document past that would be saved but never open again, so it is refused here, before the
    // old file is touched.
    if (static_cast<std::int64_t>(document.size()) > maxInflatedProjectBytes(packed.size())) {
        if (error) {
            *error =
                saveText(QT_TRANSLATE_NOOP(
                             "ProjectSave",
                             "The scene is too large to be saved: its document of %1 MB is more "
                             "than a project file can hold."))
                    .arg(document.size() / (1024 * 1024));
        }
        return QByteArray();
    }
    std::vector<ProjectContainerPart> parts;
    parts.push_back({QStringLiteral("scene"), 1, packed});
    const QByteArray cover = snapshotPngBytes(snapshot.cover);
    if (!cover.isEmpty())
        parts.push_back({QStringLiteral("cover"), 0, cover});
    for (size_t i = 0; i < snapshot.previewReel.size(); ++i) {
        const QByteArray png = snapshotPngBytes(snapshot.previewReel[i]);
        if (!png.isEmpty())
            parts.push_back({QStringLiteral("previewReel/%1").arg(i), 0, png});
    }
    for (const auto& [key, bytes] : assets)
        parts.push_back({QStringLiteral("asset/") + key, 0, bytes});
    return writeProjectContainer(parts);
}

bool saveSceneSnapshot(const SceneSnapshot& snapshot, QString* error)
{
    // Whatever the file is called, it is a container: that is what opening reads.
    const QByteArray bytes = serializeSceneContainer(snapshot, error);
    if (bytes.isEmpty() || !writeFileWhole(bytes, snapshot.path, error))
        return false;
    removeStraySaveTemporaries(snapshot.path);
    return true;
}

void removeStraySaveTemporaries(const QString& path)
{
    // What every container starts with: its magic and format version.
    static const QByteArray containerHeader = writeProjectContainer({}).left(8);
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + kSaveTemporaryMarker;
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-600);
    // Names are compared here, case and all: a name filter would take "[" or "*" in the project's
    // name for a pattern and would match other projects whose names differ only in case.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        // The six characters are drawn from ASCII letters and digits.
        const QString suffix = name.mid(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        // A link of that name is not followed: it is not a file a save made.
        const int descriptor =
            ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            continue;
        struct stat info
        {};
        bool stray = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
        // A save still writing, here or in another copy of the program, holds its file locked.
        // Where the file system keeps no locks, only a file untouched for minutes is surely
        // no save's.
        if (stray && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            stray = code != EWOULDBLOCK && code != EINTR &&
                    QDateTime::fromSecsSinceEpoch(info.st_mtime, Qt::UTC) < stale;
        }
        // Only what a save writes is removed: a file of that name with anything else in it is
        // the user's.
        if (stray) {
            char head[8];
            stray = ::pread(descriptor, head, sizeof head, 0) == ssize_t(sizeof head) &&
                    QByteArray::fromRawData(head, sizeof head) == containerHeader;
        }
        if (stray)
            ::unlink(native.constData());
        ::close(descriptor);
    }
}

std::shared_ptr<SceneSnapshot> shareSnapshotWithSaveThread(SceneSnapshot&& snapshot)
{
    return std::shared_ptr<SceneSnapshot>(
        new SceneSnapshot(std::move(snapshot)), [](SceneSnapshot* held) {
            QCoreApplication* application = QCoreApplication::instance();
            if (!application || QThread::currentThread() == application->thread()) {
                delete held;
                return;
            }
            QMetaObject::invokeMethod(
                application, [held] { delete held; }, Qt::QueuedConnection);
        });
}
