#pragma once

#include "motion/motion_binding.h"

#include <QString>

#include <map>
#include <vector>

class Frame;
class Group;
class Image;
class ImageGroup;
class LibraryItem;
struct SceneLoad;

// What reading a library item file needs of the program that inserts the item: the scene reader,
// and a place where the item's bindings wait under its own figure ids until the insertion maps
// them.
class LibraryItemHost
{
public:
    virtual ~LibraryItemHost() = default;
    // Reads the scene file at `path` into `load`; false when it cannot be read.
    virtual bool readItemScene(const QString& path, SceneLoad& load) = 0;
    virtual void holdItemBindings(const std::map<int, MotionBinding>& bindings) = 0;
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
// program's own is used unless another is installed (a test installs one that keeps the item).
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

// The library's item files: where they live, how they are named, written and read.
class LibraryItemFiles
{
public:
    // The user library folder: "/Vellumkin/Library" under the documents folder.
    static QString userLibraryFolder();
    // The file an item named `name` is written to in `folder`: the folder, "/", the name and
    // ".vklib"; unless `overwrite` is set, an existing name gets "_2", "_3", ... until free.
    // Empty, with a message in `error`, for a name that is empty, holds a path separator or
    // "..", or would leave the folder.
    static QString itemFilePath(const QString& folder, const QString& name, bool overwrite,
                                QString* error = nullptr);
    // Writes frames, images, image groups and clips as a new item file through the installed
    // writer. Pending: the item writer and the name prompt of the library panel; until they land
    // the program's own writer writes nothing and answers a failure that says so.
    static LibraryItemSaveResult saveItem(const std::vector<Frame>& frames,
                                          const std::vector<Image>& images,
                                          const std::vector<ImageGroup>& imageGroups,
                                          const std::vector<Group>& clips, const QString& name,
                                          bool first, bool overwrite, const QString& path);
    // Installs `writer` (null: the program's own again) and returns the one installed before
    // (null for the program's own). The caller keeps ownership.
    static LibraryItemWriter* installWriter(LibraryItemWriter* writer);
    // Reads an item file into a new item (the caller deletes it); an item without frames when
    // the file cannot be read. The second argument asks for the stored thumbnail only, which
    // the stand-in ignores: it always reads the whole item. The host reads the scene and holds
    // the item's bindings.
    static LibraryItem* loadFile(const QString& path, bool thumbnailOnly, LibraryItemHost& host);
};
