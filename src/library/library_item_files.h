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
    // Writes frames, images, image groups and clips as a new item file and returns its path;
    // empty when nothing was written. Pending: the item writer and the name prompt of the
    // library panel; until they land nothing is written and the result is empty.
    static QString saveItem(const std::vector<Frame>& frames, const std::vector<Image>& images,
                            const std::vector<ImageGroup>& imageGroups,
                            const std::vector<Group>& clips, const QString& name, bool first,
                            bool overwrite, const QString& path);
    // Reads an item file into a new item (the caller deletes it); an item without frames when
    // the file cannot be read. The second argument asks for the stored thumbnail only, which
    // the stand-in ignores: it always reads the whole item. The host reads the scene and holds
    // the item's bindings.
    static LibraryItem* loadFile(const QString& path, bool thumbnailOnly, LibraryItemHost& host);
};
