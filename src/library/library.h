#pragma once

#include "director/director_links.h"

#include <QString>
#include <QWidget>

#include <vector>

class Frame;
class Group;
class Image;
class ImageGroup;
class LibraryItem;
class Viewer;

// The library panel. Until the asset libraries are built it is an empty panel.
class Library : public QWidget, public LibrarySearchLink
{
    Q_OBJECT
public:
    explicit Library(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Library"));
    }

    void setViewer(Viewer* canvas) { m_viewer = canvas; }
    Viewer* viewer() const { return m_viewer; }
    // Gives the add button the "save_library" command; nothing while the panel has no button.
    void bindAddToLibraryAction() {}
    void buildLibrary(bool) { m_built = true; }
    bool isBuilt() const { return m_built; }
    // Asks for library item files and adds them; the panel has no items yet.
    void importToLibrary(bool) {}
    // The panel has no search box yet: there is no search text to clear.
    void clearSearch() override {}
    // Imports a library item file into the panel; true when it was imported. Pending: the
    // library items; until they land nothing is imported.
    bool importFile(const QString&) { return false; }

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
    // the stand-in ignores: it always reads the whole item.
    static LibraryItem* loadFile(const QString& path, bool thumbnailOnly, QWidget* parent);

private:
    Viewer* m_viewer = nullptr;
    bool m_built = false;
};
