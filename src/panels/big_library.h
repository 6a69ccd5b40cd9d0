#pragma once

#include "panels/asset_browser.h"

#include <QString>
#include <QStringList>

#include <vector>

class Library;
class LibraryItem;

// The figure library dialog: the Library panel's items in a larger, categorised view. It reads
// no item files: the panel hands it a twin of each of its tiles. Imports, deletes, renames, moves
// and category changes made here are passed to the panel, and the panel passes its own deletes
// and renames back, so that both sides always show the same items under the same names.
class BigLibrary : public AssetBrowser
{
    Q_OBJECT
public:
    explicit BigLibrary(QWidget* parent = nullptr);

    // The panel that owns the dialog; set right after construction.
    Library* library = nullptr;

    // The start-up tiles (the dialog takes them over; tiles it had before are deleted).
    void setTiles(const std::vector<LibraryItem*>& list);
    // Wires the start-up tiles and shows them all.
    void buildLibrary();
    // One more tile, shown when it belongs to the category being shown.
    void addFigure(LibraryItem* tile);
    // The panel deleted the file of `path`: its tile goes; its cell stays empty until the next
    // refill.
    void removeItem(const QString& path);
    // The panel renamed a file: the tile follows; the grid is not refilled.
    void renameItem(const QString& oldPath, const QString& newPath, const QString& name);
    using AssetBrowser::selectCategory;
    // Imports library files into every tile's view.
    void importFiles(const QStringList& files);

    std::vector<LibraryItem*> libraryTiles() const;
    QPushButton* getImportButton() const { return importButton; }

public slots:
    void importButtonPressed();
    void deleteItemSlot(LibraryItem* item);
    void renameItemSlot(LibraryItem* item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void categoryCreated(const QString& name) override;
    void categoryRemoved(const QString& name) override;
    void categoryDeleteAnswered() override;
    void tilePathChanged(const QString& oldPath, const QString& newPath) override;
    void categoryRenamed(const QString& oldName, const QString& newName) override;
    void tileMoved(const QString& oldPath, const QString& newPath,
                   const QString& category) override;

private:
    void wire(LibraryItem* tile);
    void showAllTiles();

    QPushButton* importButton = nullptr;
};
