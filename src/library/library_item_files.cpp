/*
 * Keeps library items on disk: it builds the path for an item's name, passes saving on to an
 * installed writer and reads item files back. Saving does no file work here; it depends on a
 * process-wide writer pointer that has to be set first. Reading checks the path, then tries the
 * stored pictures if asked to, and parses the scene through the host only when those yield no
 * icon.
 */
#include "library/library_item_files.h"

#include "project/scene_load.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>

QString LibraryItemFiles::userLibraryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Library");
}

QString LibraryItemFiles::itemFilePath(const QString& folder, const QString& name, bool overwrite,
                                       QString* error)
{
    const QString trimmed = name.trimmed();
    // The name becomes part of a path: it must not reach outside the library folder.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) ||
        trimmed.contains(QLatin1Char('\\')) || trimmed.contains(QLatin1String("..")) ||
        trimmed.contains(QChar(0))) {
        if (error)
            *error = QObject::tr("A library item name can't be empty or contain \"/\" or \"..\".");
        return QString();
    }
    const QString base = QDir(folder).filePath(trimmed);
    QString path = base + QStringLiteral(".vklib");
    if (overwrite)
        return path;
    // With "Cat.vklib" and "Cat_2.vklib" present this ends at "Cat_3.vklib". Nothing is created
    // here, so two calls made before a write return the same path. The number is filled into the
    // suffix alone, so a "%1" within the name stays as typed.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("_%1.vklib").arg(n);
    return path;
}

namespace {

// Not owned: saveItem calls through it whenever it is set, so a writer must be swapped out before
// it is destroyed.
LibraryItemWriter* g_installedItemWriter = nullptr;

} // namespace

LibraryItemSaveResult LibraryItemFiles::saveItem(const std::vector<Frame>& frames,
                                                 const std::vector<Image>& images,
                                                 const std::vector<ImageGroup>& imageGroups,
                                                 const std::vector<Group>& clips,
                                                 const QString& name, bool first, bool overwrite,
                                                 const QString& path)
{
    if (g_installedItemWriter)
        return g_installedItemWriter->write(frames, images, imageGroups, clips, name, first,
                                            overwrite, path);
    // The outcome stays at its default, Failed.
    LibraryItemSaveResult result;
    result.error = QObject::tr("The Library is not available.");
    return result;
}

LibraryItemWriter* LibraryItemFiles::installWriter(LibraryItemWriter* writer)
{
    // Handing the returned pointer back to this function restores the earlier state.
    LibraryItemWriter* previous = g_installedItemWriter;
    g_installedItemWriter = writer;
    return previous;
}

LibraryItemRead LibraryItemFiles::loadFile(const QString& path, bool useStoredIcon,
                                           LibraryItemHost& host, bool suffixInAnyCase)
{
    LibraryItemRead read;
    const QFileInfo file(path);
    if (!file.isFile() || !path.endsWith(QLatin1String(".vklib"),
                                         suffixInAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive))
        return read;
    read.path = path;
    // An item saved as "walk.v2" therefore reads back as "walk".
    read.name = file.fileName().section(QLatin1Char('.'), 0, 0);
    if (useStoredIcon) {
        QPixmap icon = host.storedCover(path);
        if (icon.isNull() || icon.width() < 1)
            icon = host.firstStoredThumbnail(path);
        if (!icon.isNull() && icon.width() >= 1) {
            // The single empty frame tells this result from a failed read, which has no frames.
            read.content.frames.assign(1, Frame());
            read.icon = icon;
            read.quick = true;
            return read;
        }
    }
    SceneLoad load;
    // Path and name are already set here, so a failed parse shows in the empty frames, not in an
    // empty path.
    if (!host.readItemScene(path, load) || load.layers.layers.empty())
        return read;
    // Keys are dropped: frames at keys 0, 5 and 9 become indexes 0, 1 and 2.
    for (const auto& entry : load.layers.layers.front().frames)
        read.content.frames.push_back(entry.second);
    const auto thumbnail = load.thumbnails.find(0);
    const bool hasThumbnail = thumbnail != load.thumbnails.end() && thumbnail->second.width() >= 1;
    // When a stored icon was wanted and the parsed scene has a thumbnail, the frames come back
    // without their images, clips, bindings, stamps or tiles.
    if (!read.content.frames.empty() && (!useStoredIcon || !hasThumbnail)) {
        read.content.images = std::move(load.images);
        read.content.imageGroups = std::move(load.imageGroups);
        read.content.groups = std::move(load.groups);
        read.content.bindings = std::move(load.libraryItemBindings);
        read.carriedStamps = std::move(load.embeddedStamps);
        read.carriedTiles = std::move(load.embeddedTextures);
    }
    if (hasThumbnail)
        read.icon = QPixmap::fromImage(thumbnail->second);
    return read;
}
