/*
 * Shows the panel's items as tiles in a categorised grid and carries each change made here back to
 * the panel through `library`. A delete or rename chosen on a tile runs a slot that changes the
 * file first, then the tile, then tells the panel, and last refills the grid. News from the panel
 * arrives through `removeItem` and `renameItem`, which look tiles up by path and leave the grid as
 * it is. Importing makes no tile here: the files go to the panel, and `addFigure` is the way a
 * single new tile comes in. While `library` is null, nothing is forwarded.
 */
#include "panels/big_library.h"

#include "director/core/director.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "platform/path_rename.h"
#include "seams/user_messages.h"
#include "widgets/accessible_dialog.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kAllCategory = QStringLiteral("All");
// Dropping many files at once imports only the first ones.
constexpr int kMaxDroppedFiles = 32;
// The width of the panel's tiles and of their twins here.
constexpr int kTileWidth = 100;

// Looks at the name only, ignoring case, so "Hat.VKLIB" passes. An empty path, which `toLocalFile`
// gives for a URL that is not a local file, fails.
bool isItemFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".vklib"), Qt::CaseInsensitive);
}

// A relative path is resolved against the current directory before comparing. Symbolic links are
// not followed, and the comparison is case-sensitive.
bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

BigLibrary::BigLibrary(QWidget* parent) : AssetBrowser(AssetKind::Figures, parent)
{
    importButton = new QPushButton(tr("Import"), this);
    importButton->setToolTip(tr("Add more figures to the library."));
    addHeaderButton(importButton);
    connect(importButton, &QPushButton::pressed, this, &BigLibrary::importButtonPressed);
    // A row of six item tiles would not fit the frame's width with the scroll bar beside it.
    fitRowOfTiles(kTileWidth);
    // The frame named its own widgets; the Import button came after.
    initializeAccessibleDialog(this, accessibleName(), accessibleDescription());
}

std::vector<LibraryItem*> BigLibrary::libraryTiles() const
{
    std::vector<LibraryItem*> out;
    out.reserve(tiles.size());
    // The cast is unchecked: it relies on `setTiles` and `addFigure` accepting nothing but
    // LibraryItem tiles.
    for (AssetTile* tile : tiles)
        out.push_back(static_cast<LibraryItem*>(tile));
    return out;
}

void BigLibrary::setTiles(const std::vector<LibraryItem*>& list)
{
    // The old tiles are copied out first and deleted only once the new list is in place, so the
    // list does not hold deleted tiles. The new list must share no tile with the old one. The new
    // tiles are not wired here; `buildLibrary` does that.
    const std::vector<LibraryItem*> previous = libraryTiles();
    setTileList(std::vector<AssetTile*>(list.begin(), list.end()));
    for (LibraryItem* tile : previous)
        delete tile;
    for (LibraryItem* tile : list)
        tile->setParent(this);
}

void BigLibrary::wire(LibraryItem* tile)
{
    // A tile can be wired more than once, for example by `addFigure` and then by `buildLibrary`.
    // Without the unique connection one "Delete" would run the slot twice.
    connect(tile, &LibraryItem::deleteCalled, this, &BigLibrary::deleteItemSlot,
            Qt::UniqueConnection);
    connect(tile, &LibraryItem::renameCalled, this, &BigLibrary::renameItemSlot,
            Qt::UniqueConnection);
}

void BigLibrary::buildLibrary()
{
    for (LibraryItem* tile : libraryTiles())
        wire(tile);
    fillLayout(tiles, kAllCategory);
}

void BigLibrary::addFigure(LibraryItem* tile)
{
    if (!tile)
        return;
    // A tile that already has a parent keeps it.
    if (!tile->parent())
        tile->setParent(this);
    addTile(tile);
    wire(tile);
    fillLayout(tiles, currentCategory);
}

void BigLibrary::removeItem(const QString& path)
{
    std::vector<LibraryItem*> gone;
    // The predicate collects the matches while they leave the list; they are released afterwards
    // with `deleteLater`, so a tile whose own signal is still being handled stays alive until
    // control returns to the event loop.
    removeTiles([&](AssetTile* tile) {
        if (!samePath(tile->getPath(), path))
            return false;
        gone.push_back(static_cast<LibraryItem*>(tile));
        return true;
    });
    for (LibraryItem* tile : gone)
        tile->deleteLater();
}

void BigLibrary::renameItem(const QString& oldPath, const QString& newPath, const QString& name)
{
    for (LibraryItem* tile : libraryTiles())
        if (samePath(tile->getPath(), oldPath)) {
            tile->setPath(newPath);
            tile->setName(name);
            tile->setToolTip(newPath);
        }
}

void BigLibrary::showAllTiles()
{
    selectCategory(kAllCategory);
    fillLayout(tiles, kAllCategory);
}

void BigLibrary::importFiles(const QStringList& files)
{
    if (!library || files.isEmpty())
        return;
    // A file that fails does not stop the rest: the reasons are gathered, one "name: reason" line
    // per file, and shown in a single warning after the grid has gone back to "All".
    QStringList failed;
    for (const QString& file : files) {
        QString why;
        if (!library->importFile(file, &why))
            failed << QFileInfo(file).fileName() + QStringLiteral(": ") + why;
    }
    showAllTiles();
    if (!failed.isEmpty())
        installedUserMessages().showWarning(
            nullptr, tr("Import Library File"),
            tr("Not added to the Library:\n%1").arg(failed.join(QLatin1Char('\n'))));
}

void BigLibrary::importButtonPressed()
{
    Director& director = Director::instance();
    // The last used folder may have been deleted or unplugged since, so it must still exist;
    // otherwise the desktop is the start.
    const QString start =
        !director.lastBrowseFolder.isEmpty() && QDir(director.lastBrowseFolder).exists()
            ? director.lastBrowseFolder
            : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QStringList files = installedUserMessages().askOpenFileNames(
        nullptr, tr("Add Items"), start, tr("Library Items (*.vklib)"));
    if (files.isEmpty())
        return;
    director.updateBrowseFolder(QFileInfo(files.front()).absolutePath());
    importFiles(files);
}

void BigLibrary::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls() || data->urls().isEmpty()) {
        event->ignore();
        return;
    }
    // Only the first URL decides whether the drag is accepted; `dropEvent` then checks the files
    // one by one.
    if (isItemFile(data->urls().front().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void BigLibrary::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    QStringList files;
    // The limit counts positions, not accepted files: of 40 dropped URLs the last 8 are not looked
    // at, even if some of the first 32 were skipped for their extension.
    for (int i = 0; i < urls.size() && i < kMaxDroppedFiles; ++i) {
        const QString path = urls[i].toLocalFile();
        if (isItemFile(path))
            files << path;
    }
    importFiles(files);
}

void BigLibrary::deleteItemSlot(LibraryItem* item)
{
    if (!item)
        return;
    if (!confirmAndRemoveLibraryItemFile(parentWidget(), *item))
        return;
    // Kept as a copy because the path is still needed after the tile has left the list. The list
    // is updated before the panel is told, so a call back into `removeItem` finds no such tile.
    const QString path = item->getPath();
    // The tile leaves the grid before the list: the refill only takes out tiles still listed.
    clearLayout();
    removeTiles([&path](AssetTile* tile) { return tile->getPath() == path; });
    if (library)
        library->removeItem(path);
    fillLayout(tiles, currentCategory);
    // Deferred because this slot runs from a signal of the tile itself.
    item->deleteLater();
}

void BigLibrary::renameItemSlot(LibraryItem* item)
{
    if (!item)
        return;
    UserMessages& messages = installedUserMessages();
    if (item->included) {
        messages.showMessage(tr("Unable to rename included figures."));
        return;
    }
    const QString oldPath = item->getPath();
    const QString typed = messages.askText(nullptr, tr("Choose a Name"), tr("Name: "), true);
    if (typed.isEmpty() || !nameCharactersUsable(typed))
        return;
    const QString target = Library::renameTarget(oldPath, typed);
    QString reason;
    // The file is renamed first; on failure the tile and the panel keep the old path, which is
    // still the valid one.
    if (!renamePath(oldPath, target, &reason)) {
        messages.showMessage(tr("Unable to rename the file.") + QStringLiteral("\n\n") + reason);
        return;
    }
    // The shown name comes from the target file, not from the typed text. Only the last extension
    // is cut: "red.hat.vklib" becomes "red.hat".
    const QString name = QFileInfo(target).completeBaseName();
    item->setName(name);
    item->setPath(target);
    item->setToolTip(target);
    if (library)
        library->renameItem(oldPath, target, name);
    fillLayout(tiles, currentCategory);
}

void BigLibrary::categoryCreated(const QString& name)
{
    // Done even when there is no panel to tell.
    putAllOnTop();
    if (library)
        library->addCategory(name);
}

void BigLibrary::categoryRemoved(const QString& name)
{
    if (library)
        library->removeCategory(name);
}

void BigLibrary::categoryDeleteAnswered()
{
    showAllTiles();
}

void BigLibrary::tilePathChanged(const QString& oldPath, const QString& newPath)
{
    if (library)
        library->updatePath(oldPath, newPath);
}

void BigLibrary::categoryRenamed(const QString& oldName, const QString& newName)
{
    if (library)
        library->renameCategory(oldName, newName);
}

void BigLibrary::tileMoved(const QString& oldPath, const QString& newPath, const QString& category)
{
    if (library)
        library->moveItem(oldPath, newPath, category);
}
