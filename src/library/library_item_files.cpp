#include "library/library_item_files.h"

#include "library/library_item.h"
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
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("_%1.vklib").arg(n);
    return path;
}

namespace {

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
    LibraryItemSaveResult result;
    result.error = QObject::tr("Saving items to the library is not available yet.");
    return result;
}

LibraryItemWriter* LibraryItemFiles::installWriter(LibraryItemWriter* writer)
{
    LibraryItemWriter* previous = g_installedItemWriter;
    g_installedItemWriter = writer;
    return previous;
}

LibraryItem* LibraryItemFiles::loadFile(const QString& path, bool, LibraryItemHost& host)
{
    auto* item = new LibraryItem;
    SceneLoad load;
    if (!host.readItemScene(path, load) || load.layers.layers.empty())
        return item;
    for (const auto& entry : load.layers.layers.front().frames)
        item->frames.push_back(entry.second);
    item->images = load.images;
    item->imageGroups = load.imageGroups;
    item->groups = load.groups;
    // The item's bindings wait under its own figure ids until the insertion maps them.
    host.holdItemBindings(load.libraryItemBindings);
    return item;
}
