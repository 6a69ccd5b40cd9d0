#pragma once

#include "library/library_item_content.h"
#include "model/layer.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"

#include <QPixmap>

#include <QString>

#include <map>
#include <vector>

struct SceneLoad;

// What reading a library item file needs of the program: the scene reader, and the container's
// stored pictures. None of them may change the open scene.
class LibraryItemHost
{
public:
    virtual ~LibraryItemHost() = default;
    // Reads the scene file at `path` into `load`; false when it cannot be read.
    virtual bool readItemScene(const QString& path, SceneLoad& load) = 0;
    // The file's stored cover; null when it has none.
    virtual QPixmap storedCover(const QString& path) = 0;
    // The first frame thumbnail stored in the file's scene; null when it has none.
    virtual QPixmap firstStoredThumbnail(const QString& path) = 0;
};

// One library item file as read: its content, its icon when the file supplied one, its path and
// its name (the file name up to its first "."). `quick` marks a read that took the stored icon
// and left the scene unread: the content is then one empty frame. A whole read also gives the
// stamps and tiles the item's strokes and fills carry, as saved and not yet registered: an
// insertion takes them into the open project.
struct LibraryItemRead
{
    LibraryItemContent content;
    ProjectEmbeddedStamps carriedStamps;
    ProjectEmbeddedTextures carriedTiles;
    QPixmap icon;
    QString path;
    QString name;
    bool quick = false;
};

// What saving a library item came to: written to `path`; cancelled by the user, which needs no
// word; or failed, with the reason in `error` for the user to read.
struct LibraryItemSaveResult
{
    enum class Outcome { Saved, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString path;
    QString error;
};

// What writes a library item: asks for its name where it has none and writes the file. The
// library panel installs itself; a test may install one that keeps the item.
class LibraryItemWriter
{
public:
    virtual ~LibraryItemWriter() = default;
    // The arguments as LibraryItemFiles::saveItem takes them.
    virtual LibraryItemSaveResult write(const std::vector<Frame>& frames,
                                        const std::vector<Image>& images,
                                        const std::vector<ImageGroup>& imageGroups,
                                        const std::vector<Group>& clips, const QString& name,
                                        bool first, bool overwrite, const QString& path) = 0;
};

// Everything one item file is written from: three layers (the item's frames on the first), the
// icon (its thumbnail of frame 0 and its cover), the preview reel, the pictures and clips the
// frames use, and the bindings to store (null: the scene's).
struct LibraryItemFileParts
{
    std::vector<Layer> layers;
    QPixmap icon;
    std::vector<QPixmap> previewReel;
    std::vector<Image> images;
    std::vector<ImageGroup> imageGroups;
    std::vector<Group> groups;
    const std::map<int, MotionBinding>* bindings = nullptr;
};

// The library's item files: where they live, how they are named, written and read.
class LibraryItemFiles
{
public:
    // The private drag format of a library tile: the item file's absolute path as UTF-8.
    static QString dragMimeType() { return QStringLiteral("application/x-vellumkin-library-item"); }
    // The user library folder: "/Vellumkin/Library" under the documents folder.
    static QString userLibraryFolder();
    // The file an item named `name` is written to in `folder`: the folder, "/", the name and
    // ".vklib"; unless `overwrite` is set, an existing name gets "_2", "_3", ... until free.
    // Empty, with a message in `error`, for a name that is empty, holds a path separator or
    // "..", or would leave the folder.
    static QString itemFilePath(const QString& folder, const QString& name, bool overwrite,
                                QString* error = nullptr);
    // Writes frames, images, image groups and clips as a new item file through the installed
    // writer (the library panel, which asks for the name and shows the tile). Without one nothing
    // is written and the failure says so.
    static LibraryItemSaveResult saveItem(const std::vector<Frame>& frames,
                                          const std::vector<Image>& images,
                                          const std::vector<ImageGroup>& imageGroups,
                                          const std::vector<Group>& clips, const QString& name,
                                          bool first, bool overwrite, const QString& path);
    // Installs `writer` (null: the program's own again) and returns the one installed before
    // (null for the program's own). The caller keeps ownership.
    static LibraryItemWriter* installWriter(LibraryItemWriter* writer);
    // Reads an item file. A missing file or a name that does not end in ".vklib" (in this
    // letter case) gives nothing: no frames, no path. With `useStoredIcon` an item that stores a
    // cover or a first-frame thumbnail is not parsed: it comes back as one empty frame with that
    // icon. Otherwise the whole item is read, with its thumbnail of frame 0 as the icon when it
    // has one. Reading leaves the open scene as it was. With `suffixInAnyCase` a file handed over
    // by the user (".VKLIB") is read too.
    static LibraryItemRead loadFile(const QString& path, bool useStoredIcon, LibraryItemHost& host,
                                    bool suffixInAnyCase = false);
};
