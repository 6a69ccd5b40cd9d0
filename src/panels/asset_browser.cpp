/*
 * Shows a library of sounds, backgrounds or figures as tiles beside a list of categories, and lets
 * a person search, move tiles and make, rename or delete categories. Each category made here is a
 * folder under the user root, so such an edit changes the disk first and the tiles and rows only
 * once that has worked. The list turns drops and menu choices into signals; the frame answers
 * them, then rebuilds the tile layout through `fillLayout`. `tiles` holds what can be shown and
 * `currentCategory` the key that filters it. Rows are found by key, not by their translated text.
 */
#include "panels/asset_browser.h"

#include "geometry/utilities.h"
#include "library/library_item_files.h"
#include "panels/asset_tile.h"
#include "platform/path_rename.h"
#include "seams/user_messages.h"
#include "widgets/accessible_dialog.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These keys stay untranslated, since they are compared with tile categories and row data; the
// rows show `tr()` texts of their own.
const QString kAllKey = QStringLiteral("All");
const QString kUncategorizedKey = QStringLiteral("Uncategorized");
const QString kThumbs = QStringLiteral("thumbs");

AssetCategoryList::MenuRunner g_menuRunner;
AssetCategoryList::DragRunner g_tileDragRunner;

// What tells the three libraries apart in the frame.
struct AssetLook
{
    QString title;
    QString description;
    // Pixels. The dialog has a fixed size, 420 high for every kind; `fitRowOfTiles` may widen it
    // later.
    int width = 0;
    int searchWidth = 0;
    QString searchName;
    QString boxTitle;
    QString listName;
    QString folderTip;
    // Begins with a slash, because it is appended directly to the documents path.
    QString userFolder;  // under the documents folder
    QString builtInName; // in the program's resource folder
    int columns = 0;     // 0: one tile a row in a vertical box
    // Refusal shown when a category that still has tiles is to be deleted.
    QString notEmpty;
};

// Builds the texts anew on each call, so they come out in the language in force at that moment.
// `deleteCategory` calls it again just for `notEmpty`.
AssetLook assetLook(AssetKind kind)
{
    AssetLook look;
    switch (kind) {
    case AssetKind::Sounds:
        // Sounds leave `columns` at 0, which gives them the vertical box instead of a grid.
        look.title = AssetBrowser::tr("Audio Library");
        look.description = AssetBrowser::tr(
            "Dialog for browsing, importing, loading, recording, and organizing audio assets.");
        look.width = 690;
        look.searchWidth = 180;
        look.searchName = AssetBrowser::tr("Audio search");
        look.boxTitle = AssetBrowser::tr("Audio");
        look.listName = AssetBrowser::tr("Audio categories");
        look.folderTip = AssetBrowser::tr("Show Audio Folder");
        look.userFolder = QStringLiteral("/Vellumkin/Audio");
        look.builtInName = QStringLiteral("Sounds");
        look.notEmpty = AssetBrowser::tr("Only empty categories can be deleted.\nTo delete the "
                                         "category, move the sounds to another category.");
        break;
    case AssetKind::Backgrounds:
        look.title = AssetBrowser::tr("Background Library");
        look.description = AssetBrowser::tr(
            "Dialog for browsing, importing, loading, and organizing background assets.");
        look.width = 890;
        look.searchWidth = 350;
        look.searchName = AssetBrowser::tr("Background search");
        look.boxTitle = AssetBrowser::tr("Backgrounds");
        look.listName = AssetBrowser::tr("Background categories");
        look.folderTip = AssetBrowser::tr("Show Library Folder");
        look.userFolder = QStringLiteral("/Vellumkin/Backgrounds");
        look.builtInName = QStringLiteral("Backgrounds");
        look.columns = 4;
        look.notEmpty = AssetBrowser::tr("Only empty categories can be deleted.\nTo delete the "
                                         "category, move the backgrounds to another category.");
        break;
    case AssetKind::Figures:
        look.title = AssetBrowser::tr("Figure Library");
        look.description = AssetBrowser::tr(
            "Dialog for browsing, importing, and organizing figure library items.");
        look.width = 750;
        look.searchWidth = 350;
        look.searchName = AssetBrowser::tr("Figure search");
        look.boxTitle = AssetBrowser::tr("Library");
        look.listName = AssetBrowser::tr("Figure categories");
        look.folderTip = AssetBrowser::tr("Show Library Folder");
        look.userFolder = QStringLiteral("/Vellumkin/Library");
        look.builtInName = QStringLiteral("Library");
        look.columns = 6;
        look.notEmpty = AssetBrowser::tr("Only empty categories can be deleted.\nTo delete the "
                                         "category, move the figure to another category.");
        break;
    }
    return look;
}

// The endings carry their dot, as `accepts` compares them with the tail of the whole path. A value
// outside the enum gives an empty list, and then no drop is accepted.
QStringList acceptedEndings(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Sounds:
        return {QStringLiteral(".wav")};
    case AssetKind::Backgrounds:
        return {QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                QStringLiteral(".webp")};
    case AssetKind::Figures:
        return {QStringLiteral(".vklib")};
    }
    return {};
}

// Names of categories become folder names: letters, digits, "_" and space only, as the prompt
// lets a person type them.
QString absolutePathOf(const QString& path)
{
    // Makes the path absolute without resolving links and without needing the file to exist, so
    // two spellings of a tile's path can be compared.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

// Returns the name without folder or suffix. With "rain.wav" and "rain_1.wav" present, base "rain"
// and suffix "wav" give "rain_2"; if "rain.wav" is free, "rain" comes back unchanged. Nothing is
// created, so the name is only free at the moment of the check.
QString firstFreeFileName(const QString& folder, const QString& base, const QString& suffix)
{
    // An empty suffix must not leave a trailing dot, or the check would look for "name." instead
    // of "name".
    const QString dotted = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    QString candidate = base;
    for (int n = 1; QFileInfo::exists(folder + QLatin1Char('/') + candidate + dotted); ++n)
        candidate = base + QLatin1Char('_') + QString::number(n);
    return candidate;
}

// Tells the user itself when the name fails, so callers just stop. An empty name fails too, as the
// pattern wants at least one character. Slashes and dots are refused, which keeps a category one
// folder directly below the root.
bool nameCharactersUsable(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9_ ]+$"));
    if (allowed.match(name).hasMatch())
        return true;
    installedUserMessages().showMessage(
        AssetBrowser::tr("A name may hold only the letters A to Z, digits, \"_\" and spaces."));
    return false;
}

// ---- the category list

AssetCategoryList::AssetCategoryList(AssetKind kind, QWidget* parent)
    : QListWidget(parent), m_endings(acceptedEndings(kind))
{}

// A category is a default one when the built-in root has a folder of that name. The empty name is
// ruled out first, because the path would then be the root itself, which is a folder.
bool AssetCategoryList::isDefaultCategory(const QString& name) const
{
    return !m_builtInRoot.isEmpty() && !name.isEmpty() &&
           QFileInfo(m_builtInRoot + QLatin1Char('/') + name).isDir();
}

// Reads the dragged file's path from the most specific format down: the library item type, the
// tile path type, then the first URL. Further URLs are ignored, and an empty string means there is
// nothing to take.
QString AssetCategoryList::draggedPath(const QMimeData* data)
{
    if (!data)
        return QString();
    if (data->hasFormat(LibraryItemFiles::dragMimeType()))
        return QString::fromUtf8(data->data(LibraryItemFiles::dragMimeType()));
    if (data->hasFormat(tilePathMimeType()))
        return QString::fromUtf8(data->data(tilePathMimeType()));
    if (!data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return QString();
    // A sound tile carries its file as a file URL; the tiles are known by their paths.
    return urls.front().isLocalFile() ? urls.front().toLocalFile() : urls.front().toString();
}

// Judges by the ending alone, in any letter case: "Rain.WAV" passes for sounds. The file itself is
// not opened.
bool AssetCategoryList::accepts(const QString& path) const
{
    return std::any_of(m_endings.begin(), m_endings.end(), [&path](const QString& ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
}

// The two fixed rows carry their key in the user role because their text is translated; other rows
// have no such data and their text is the key. A null row gives an empty key, which callers use as
// "no category".
QString AssetCategoryList::rowKey(const QListWidgetItem* row)
{
    if (!row)
        return QString();
    const QVariant key = row->data(Qt::UserRole);
    return key.isValid() ? key.toString() : row->text();
}

// The first match wins, which matters where two rows have the same key, as can happen in the
// figure library.
QListWidgetItem* AssetCategoryList::rowOfKey(const QString& key) const
{
    for (int i = 0; i < count(); ++i)
        if (rowKey(item(i)) == key)
            return item(i);
    return nullptr;
}

void AssetCategoryList::setMenuRunner(MenuRunner runner)
{
    g_menuRunner = std::move(runner);
}

// Returns null when the menu is closed without a choice.
QAction* AssetCategoryList::runMenu(QMenu* menu, const QPoint& at)
{
    return g_menuRunner ? g_menuRunner(menu, at) : menu->exec(at);
}

void AssetCategoryList::setDragRunner(DragRunner runner)
{
    g_tileDragRunner = std::move(runner);
}

Qt::DropAction AssetCategoryList::runDrag(QDrag* drag, Qt::DropActions actions)
{
    return g_tileDragRunner ? g_tileDragRunner(drag, actions) : drag->exec(actions);
}

// Offers Delete and Rename only on rows a person made: the two fixed rows and the built-in
// categories get no menu. The work is left to the frame through the signals.
void AssetCategoryList::contextMenuEvent(QContextMenuEvent* event)
{
    QListWidgetItem* row = itemAt(event->pos());
    if (!row)
        return;
    const QString category = rowKey(row);
    if (category == kAllKey || category == kUncategorizedKey)
        return;
    if (isDefaultCategory(category))
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(tr("Delete"));
    QAction* rename = menu.addAction(tr("Rename"));
    QAction* chosen = runMenu(&menu, event->globalPos());
    // A dismissed menu gives null, which equals neither action, so nothing is emitted.
    if (chosen == remove)
        emit deleteCalled(category);
    else if (chosen == rename)
        emit renameCalled(category);
}

// Refuses a drag without a usable path or with a foreign ending as soon as it enters the list.
void AssetCategoryList::dragEnterEvent(QDragEnterEvent* event)
{
    const QString path = draggedPath(event->mimeData());
    if (path.isEmpty() || !accepts(path)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->acceptProposedAction();
}

void AssetCategoryList::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QString path = draggedPath(data);
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    // Sound and background tiles name their own category: their own row refuses them.
    if (data->hasFormat(QStringLiteral("text/plain"))) {
        QListWidgetItem* row = itemAt(event->position().toPoint());
        if (row && rowKey(row) != data->text())
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    // Drags without a category text, such as files from outside, are judged by their ending only.
    if (accepts(path))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssetCategoryList::dropEvent(QDropEvent* event)
{
    const QString path = draggedPath(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    // A drop beside the rows finds no item; `rowKey` then gives an empty key and nothing is
    // emitted.
    const QString category = rowKey(itemAt(event->position().toPoint()));
    // The tile's own row is not tested again here, since `moveItem` returns when source and target
    // folder are the same.
    if (accepts(path) && !category.isEmpty())
        emit moveItemSignal(path, category);
}

// ---- the frame

AssetBrowser::AssetBrowser(AssetKind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    // The roots and the column count are set before the widgets, because the list takes the
    // built-in root and the tile layout depends on the columns.
    const AssetLook look = assetLook(kind);
    m_builtInRoot = Utilities::applicationResourcePath(look.builtInName);
    m_userRoot =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + look.userFolder;
    m_columns = look.columns;

    setWindowTitle(look.title);
    // A window without a parent must not keep the program alive once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(look.width, 420);
    setAcceptDrops(true);
    setContentsMargins(10, 10, 10, 10);
    setModal(true);
    setSizeGripEnabled(false);

    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 5, 5, 0);
    auto* columns = new QHBoxLayout;
    mainLayout->addLayout(columns);

    categoryColumn = new QVBoxLayout;
    // The kind decides the list's class; from here on the frame uses it through the common base.
    switch (kind) {
    case AssetKind::Sounds:
        categoryList = new AudioCategories(this);
        break;
    case AssetKind::Backgrounds:
        categoryList = new Categories(this);
        break;
    case AssetKind::Figures:
        categoryList = new LibraryCategories(this);
        break;
    }
    // Without this root the list would regard no category as a default one.
    categoryList->setBuiltInRoot(m_builtInRoot);
    categoryList->setFixedWidth(150);
    categoryList->setAlternatingRowColors(true);
    categoryList->setAcceptDrops(true);
    categoryList->setAccessibleName(look.listName);
    categoryColumn->addWidget(categoryList);
    newCategoryButton = new QPushButton(tr("New Category"), this);
    categoryColumn->addWidget(newCategoryButton);
    columns->addLayout(categoryColumn, 0);

    auto* box = new QGroupBox(look.boxTitle, this);
    box->setStyleSheet(QStringLiteral("QGroupBox::title { margin: 0 0 0 0; }"));
    auto* boxLayout = new QVBoxLayout(box);
    columns->addWidget(box, 300);

    headerRow = new QHBoxLayout;
    searchField = new QLineEdit(box);
    searchField->setFixedWidth(look.searchWidth);
    searchField->setPlaceholderText(tr("Search..."));
    searchField->setAccessibleName(look.searchName);
    headerRow->addWidget(searchField, 5);
    clearButton = new QPushButton(tr("Clear"), box);
    headerRow->addWidget(clearButton);
    folderButton = new QPushButton(box);
    folderButton->setIcon(QIcon(QStringLiteral(":/Resources/folder.svg")));
    folderButton->setIconSize(QSize(18, 18));
    folderButton->setFixedSize(24, 24);
    folderButton->setContentsMargins(2, 2, 2, 2);
    folderButton->setToolTip(look.folderTip);
    headerRow->addWidget(folderButton);
    headerRow->addWidget(new QLabel(QStringLiteral("     "), box));
    headerRow->addStretch();
    boxLayout->addLayout(headerRow);

    scrollArea = new QScrollArea(box);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setWidgetResizable(true);
    scrollArea->verticalScrollBar()->setObjectName(QStringLiteral("LevelStripScrollBar"));
    auto* content = new QWidget(scrollArea);
    // `tileLayout` keeps either layout behind the base type, and `fillLayout` casts it back to see
    // which one it is. A grid exists only when `m_columns` is not 0, which the division there
    // relies on.
    if (m_columns == 0) {
        auto* list = new QVBoxLayout(content);
        list->setAlignment(Qt::AlignTop);
        list->setSpacing(6);
        list->setContentsMargins(0, 0, 0, 0);
        tileLayout = list;
    } else {
        auto* grid = new QGridLayout(content);
        grid->setAlignment(Qt::AlignTop);
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int column = 0; column < 4; ++column)
            grid->setColumnStretch(column, 1);
        tileLayout = grid;
    }
    scrollArea->setWidget(content);
    boxLayout->addWidget(scrollArea);

    // This signal also fires for text set by code, so `clearSearch` refills the tiles through it,
    // while `listItemClicked` has to block it.
    connect(searchField, &QLineEdit::textChanged, this, &AssetBrowser::search);
    connect(newCategoryButton, &QPushButton::pressed, this, &AssetBrowser::newCategory);
    // Only a real click emits `itemClicked`; `setCurrentItem` does not, so selecting a row from
    // code cannot call back into `listItemClicked`.
    connect(categoryList, &QListWidget::itemClicked, this, &AssetBrowser::listItemClicked);
    connect(categoryList, &AssetCategoryList::moveItemSignal, this, &AssetBrowser::moveItem);
    connect(categoryList, &AssetCategoryList::deleteCalled, this, &AssetBrowser::deleteCategory);
    connect(categoryList, &AssetCategoryList::renameCalled, this, &AssetBrowser::renameCategory);
    connect(clearButton, &QPushButton::pressed, this, &AssetBrowser::clearSearch);
    connect(folderButton, &QPushButton::pressed, this, &AssetBrowser::showUserFolder);

    initializeAccessibleDialog(this, look.title, look.description);
}

AssetBrowser::~AssetBrowser() = default;

// The frame and the list each hold the built-in root, and both must change together, or the menu
// and the delete check would look in different places. Tiles and rows already loaded stay as they
// are.
void AssetBrowser::setRoots(const QString& builtIn, const QString& user)
{
    m_builtInRoot = builtIn;
    m_userRoot = user;
    categoryList->setBuiltInRoot(builtIn);
}

void AssetBrowser::addHeaderButton(QPushButton* button)
{
    headerRow->addWidget(button);
}

// Widens the dialog until a full row of tiles fits, and never narrows it. Six tiles of 110 with a
// frame of 1 and a scroll bar of 16 ask for 660 + 2 + 16 = 678 for the scroll area. The vertical
// list has no row to fit and returns at once.
void AssetBrowser::fitRowOfTiles(int tileWidth)
{
    if (m_columns == 0)
        return;
    // The scroll area holds a row beside its frame and its scroll bar (always on); the dialog
    // grows to what its layout then needs at least.
    scrollArea->setMinimumWidth(m_columns * tileWidth + 2 * scrollArea->frameWidth() +
                                scrollArea->verticalScrollBar()->sizeHint().width());
    // Asked only after the new minimum is set, so that the hint includes it.
    const int needed = minimumSizeHint().width();
    if (needed > width())
        setFixedWidth(needed);
}

// Appends to the list without clearing it, so it is meant for one call on an empty list; a second
// would add the fixed rows again.
void AssetBrowser::setCategories(const QStringList& names)
{
    // The pointer is kept because sorting moves the row, and `putAllOnTop` must find it again. The
    // list owns the item once it is added.
    allItem = new QListWidgetItem(tr("All"));
    allItem->setData(Qt::UserRole, kAllKey);
    categoryList->addItem(allItem);
    auto* uncategorized = new QListWidgetItem(tr("Uncategorized"));
    uncategorized->setData(Qt::UserRole, kUncategorizedKey);
    categoryList->addItem(uncategorized);
    categoryList->addItems(names);
    categoryList->sortItems(Qt::AscendingOrder);
    putAllOnTop();
}

// Null is ignored. The tile is only recorded here and appears with the next `fillLayout` that
// matches it.
void AssetBrowser::addTile(AssetTile* tile)
{
    if (tile)
        tiles.push_back(tile);
}

// The layout must be cleared before the swap: `clearLayout` walks `tiles`, so the old widgets
// could no longer be reached afterwards.
void AssetBrowser::setTileList(std::vector<AssetTile*> list)
{
    clearLayout();
    tiles = std::move(list);
}

// Drops the pointers only. It neither deletes the tiles nor takes their widgets out of the layout,
// and a later `clearLayout` no longer reaches them, so that remains with the caller.
void AssetBrowser::removeTiles(const std::function<bool(AssetTile*)>& which)
{
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), which), tiles.end());
}

void AssetBrowser::clearLayout()
{
    for (AssetTile* tile : tiles) {
        tileLayout->removeWidget(tile->tileWidget());
        // Leaving the layout does not unparent a widget; without hiding, it would stay visible at
        // its old place.
        tile->tileWidget()->hide();
    }
}

// Rebuilds the visible tiles from `list`, keeping those in `category`, or every one for the "All"
// key. It does not change `currentCategory`; callers set that themselves.
void AssetBrowser::fillLayout(std::vector<AssetTile*> list, QString category)
{
    ++m_fillCount;
    if (m_kind == AssetKind::Sounds) {
        if (QListWidgetItem* row = categoryList->rowOfKey(category))
            categoryList->setCurrentItem(row);
    }
    // Clears by `tiles` rather than by `list`, so tiles that a narrower search result leaves out
    // disappear too.
    clearLayout();
    std::vector<AssetTile*> shown;
    for (AssetTile* tile : list)
        if (category == kAllKey || tile->category == category)
            shown.push_back(tile);
    // Letter case is ignored, so "rain" and "Rain" compare equal, and tiles with such names may
    // come in either order.
    std::sort(shown.begin(), shown.end(), [](const AssetTile* a, const AssetTile* b) {
        return a->getName().toLower() < b->getName().toLower();
    });
    auto* grid = qobject_cast<QGridLayout*>(tileLayout);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        QWidget* widget = shown[n]->tileWidget();
        // Fills row by row: with 4 columns, tile 7 (counted from 0) goes to row 1, column 3.
        if (grid)
            grid->addWidget(widget, int(n) / m_columns, int(n) % m_columns);
        else
            tileLayout->addWidget(widget);
        widget->show();
    }
}

// Filters by name within the current category, in any letter case. An empty text brings the whole
// category back.
void AssetBrowser::search(const QString& text)
{
    // Done before the matching, so that a text without matches leaves an empty area instead of the
    // previous tiles.
    clearLayout();
    if (text.isEmpty()) {
        fillLayout(tiles, currentCategory);
        return;
    }
    std::vector<AssetTile*> matches;
    for (AssetTile* tile : tiles)
        if (tile->getName().contains(text, Qt::CaseInsensitive) &&
            (currentCategory == kAllKey || tile->category == currentCategory))
            matches.push_back(tile);
    // The matches are already limited to the current category, so the "All" key just lets them
    // through.
    if (!matches.empty())
        fillLayout(matches, kAllKey);
}

// Clicking the category already shown does nothing, so a search typed there stays. A null item
// also ends here.
void AssetBrowser::listItemClicked(QListWidgetItem* item)
{
    const QString key = AssetCategoryList::rowKey(item);
    if (!item || key == currentCategory)
        return;
    currentCategory = key;
    fillLayout(tiles, key);
    // The tiles were just filled; without the blocker, clearing the field would run `search` and
    // fill them a second time.
    const QSignalBlocker blocker(searchField);
    searchField->clear();
}

void AssetBrowser::clearSearch()
{
    if (!searchField->text().isEmpty())
        searchField->setText(QString());
}

// Sorting places "All" by its text, so a category called "Air" would come before it; each sort is
// therefore followed by this call. `takeItem` hands the item over without deleting it, and
// `insertItem` gives it back to the list. Position 0 needs no move, and -1 means there is no such
// row.
void AssetBrowser::putAllOnTop()
{
    const int at = allItem ? categoryList->row(allItem) : -1;
    if (at > 0) {
        categoryList->takeItem(at);
        categoryList->insertItem(0, allItem);
    }
}

// Sets the key and the highlighted row but leaves the tiles alone, so a caller that wants them
// changed must call `fillLayout`. A key without a row changes nothing.
void AssetBrowser::selectCategory(const QString& category)
{
    if (category == kAllKey) {
        currentCategory = kAllKey;
        if (allItem)
            categoryList->setCurrentItem(allItem);
        return;
    }
    QListWidgetItem* row = categoryList->rowOfKey(category);
    if (!row)
        return;
    currentCategory = category;
    categoryList->setCurrentItem(row);
}

void AssetBrowser::showUserFolder()
{
    // A folder that is not there is neither made nor handed to the desktop (which would open
    // something else, or complain in a window of its own).
    if (!QFileInfo(m_userRoot).isDir())
        return;
    // If the desktop refuses the file URL, the bare path is tried once more, parsed leniently as a
    // URL.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_userRoot)))
        QDesktopServices::openUrl(QUrl(m_userRoot, QUrl::TolerantMode));
}

// ---- categories

QString AssetBrowser::categoryFolder(const QString& category) const
{
    // A plain join that does not check the disk. The two fixed rows stand for no folder of their
    // own name, which is why `moveItem` sends them to the root instead.
    return m_userRoot + QLatin1Char('/') + category;
}

// Gives an empty string for a cancelled prompt as well as for a refused name. Any refusal has been
// shown by then, so callers return without a word.
QString AssetBrowser::askCategoryName()
{
    UserMessages& messages = installedUserMessages();
    const QString name = messages.askText(nullptr, tr("Category"), tr("Name: "), true);
    // The empty test comes first, so that cancelling does not bring up the message about allowed
    // characters.
    if (name.isEmpty() || !nameCharactersUsable(name))
        return QString();
    // Neither the keys of the two fixed rows nor the texts they show: a folder of either name
    // would be a second row that looks like one of them.
    if (name == kAllKey || name == kUncategorizedKey || name == tr("All") ||
        name == tr("Uncategorized")) {
        messages.showMessage(tr("That category name cannot be used."));
        return QString();
    }
    return name;
}

void AssetBrowser::newCategory()
{
    const QString name = askCategoryName();
    if (name.isEmpty())
        return;
    UserMessages& messages = installedUserMessages();
    const QString folder = categoryFolder(name);
    // Only figures refuse the name of a built-in category; for the other kinds such a name makes a
    // user folder that shares the built-in row.
    const bool builtInClash =
        m_kind == AssetKind::Figures && QFileInfo(m_builtInRoot + QLatin1Char('/') + name).exists();
    if (QFileInfo::exists(folder) || builtInClash) {
        messages.showMessage(tr("That category already exists."));
        return;
    }
    QDir().mkpath(folder);
    if (m_kind == AssetKind::Backgrounds)
        QDir().mkpath(folder + QLatin1Char('/') + kThumbs);
    // The result is read from the disk instead of from `mkpath`, so no row appears without its
    // folder.
    if (!QFileInfo(folder).isDir()) {
        messages.showMessage(
            tr("The category folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // A built-in category of the same name already has its row, which shows the tiles of both
    // folders (the catalogue merges them), as it will at the next start.
    if (!categoryList->rowOfKey(name))
        categoryList->addItem(name);
    categoryList->sortItems(Qt::AscendingOrder);
    putAllOnTop();
    // Called last, when the folder and the row both exist.
    categoryCreated(name);
}

// True when deleting the folder would lose nothing but desktop litter and thumbnails. A folder
// holding only ".DS_Store" passes, while "notes.txt" or a sound file fails it. A folder that does
// not exist lists nothing and counts as empty.
bool AssetBrowser::holdsOnlyLibraryFiles(const QString& folder) const
{
    const QDir dir(folder);
    // Hidden and system entries are asked for as well; otherwise a folder holding just those would
    // look empty and be deleted with them.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // What a desktop's file browser leaves in a folder it showed is no one's work: it goes
    // with the folder, or a category opened once with the folder button could never go.
    static const QStringList litter{QStringLiteral(".DS_Store"), QStringLiteral("Thumbs.db"),
                                    QStringLiteral("desktop.ini"), QStringLiteral(".directory")};
    for (const QFileInfo& entry : entries) {
        // A link bearing a litter name is not skipped, so it keeps the folder.
        if (entry.isFile() && !entry.isSymLink() &&
            litter.contains(entry.fileName(), Qt::CaseInsensitive))
            continue;
        // Background thumbnails live in "thumbs": only plain files there.
        if (m_kind == AssetKind::Backgrounds && entry.isDir() && !entry.isSymLink() &&
            entry.fileName() == kThumbs &&
            QDir(entry.filePath())
                .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty())
            continue;
        return false;
    }
    return true;
}

// Deletes the folder and then the row, after the checks and a question. The disk decides: the row
// goes only when the folder is really gone.
void AssetBrowser::deleteCategory(const QString& category)
{
    UserMessages& messages = installedUserMessages();
    const QString folder = categoryFolder(category);
    const bool hasTiles = std::any_of(tiles.begin(), tiles.end(), [&category](AssetTile* tile) {
        return tile->category == category;
    });
    // Without tiles the folder may still hold what the library does not show (other kinds of
    // file, sub-folders): those are the user's and stay.
    const bool empty = !hasTiles && holdsOnlyLibraryFiles(folder);
    const bool isDefault = categoryList->isDefaultCategory(category);
    // With no tile to move, telling a person to move them would send them looking for nothing.
    const QString notEmpty =
        hasTiles ? assetLook(m_kind).notEmpty
                 : tr("The category folder %1 holds files the library does not show.\nTo delete "
                      "the category, remove them from the folder first.")
                       .arg(QDir::toNativeSeparators(folder));
    const QString defaultRefusal = tr("Unable to delete default categories.");
    // Only the order of the two refusals differs. Figures name the default category first; the
    // other kinds first report that it is not empty, so a built-in background category with tiles
    // gets the `notEmpty` text.
    if (m_kind == AssetKind::Figures) {
        if (isDefault) {
            messages.showMessage(defaultRefusal);
            return;
        }
        if (!empty) {
            messages.showMessage(notEmpty);
            return;
        }
    } else {
        if (!empty) {
            messages.showMessage(notEmpty);
            return;
        }
        if (isDefault) {
            messages.showMessage(defaultRefusal);
            return;
        }
    }
    if (!messages.askYesNo(parentWidget(), tr("Vellumkin"),
                           tr("Are you sure you want to delete this category?\n"), true))
        return;
    // A category may have a row but no user folder; then there is nothing to remove and the row
    // still goes.
    if (QFileInfo::exists(folder))
        QDir(folder).removeRecursively();
    if (!QFileInfo::exists(folder)) {
        // `takeItem` gives up ownership, so the row has to be deleted here.
        if (QListWidgetItem* row = categoryList->rowOfKey(category))
            delete categoryList->takeItem(categoryList->row(row));
        categoryList->sortItems(Qt::AscendingOrder);
        putAllOnTop();
        categoryRemoved(category);
    } else {
        messages.showMessage(tr("The category folder %1 could not be deleted.")
                                 .arg(QDir::toNativeSeparators(folder)));
    }
    // Reached after a yes, whether or not the deletion worked, but not after a refusal or a no.
    categoryDeleteAnswered();
}

// Renames the folder on disk first; if that fails, tiles and rows are untouched. Entering the old
// name again ends at the "already exists" message, because its folder is there.
void AssetBrowser::renameCategory(const QString& category)
{
    UserMessages& messages = installedUserMessages();
    if (categoryList->isDefaultCategory(category)) {
        messages.showMessage(tr("Unable to rename default categories."));
        return;
    }
    const QString name = askCategoryName();
    if (name.isEmpty())
        return;
    const QString newFolder = categoryFolder(name);
    const QString oldFolder = categoryFolder(category);
    if (QFileInfo::exists(newFolder)) {
        messages.showMessage(tr("That category already exists."));
        return;
    }
    QString reason;
    if (!renamePath(oldFolder, newFolder, &reason)) {
        messages.showMessage(tr("Unable to rename the category.") + QStringLiteral("\n\n") +
                             reason);
        return;
    }
    // The files moved along with their folder, so only the tiles' records need to follow:
    // "Rain/a.wav" becomes "Storm/a.wav" with the file name kept.
    for (AssetTile* tile : tiles) {
        if (tile->category != category)
            continue;
        const QString oldPath = tile->getPath();
        const QString newPath = newFolder + QLatin1Char('/') + QFileInfo(oldPath).fileName();
        tile->setPath(newPath);
        tile->tileWidget()->setToolTip(newPath);
        // Runs once per tile, when the tile already has its new path but still its old category.
        tilePathChanged(oldPath, newPath);
        tile->category = name;
    }
    categoryRenamed(category, name);
    if (QListWidgetItem* row = categoryList->rowOfKey(category)) {
        // Onto a built-in category's name: its row is the one both folders share (the figure
        // library keeps a row per folder, at start-up as here).
        if (m_kind != AssetKind::Figures && categoryList->rowOfKey(name))
            delete categoryList->takeItem(categoryList->row(row));
        else
            row->setText(name);
    }
    if (m_kind == AssetKind::Figures)
        selectCategory(name);
    categoryList->sortItems(Qt::AscendingOrder);
    putAllOnTop();
    // The renamed category becomes the shown one, even if another was open before.
    currentCategory = name;
    fillLayout(tiles, currentCategory);
}

// Moves a tile's file into the category's folder, or into the user root for the two fixed rows.
// The tile's path, name and category change only after the rename has worked, so a failure leaves
// it as it was.
void AssetBrowser::moveItem(const QString& path, const QString& category)
{
    const QString absolute = absolutePathOf(path);
    const auto found = std::find_if(tiles.begin(), tiles.end(), [&absolute](AssetTile* tile) {
        return absolutePathOf(tile->getPath()) == absolute;
    });
    // Files that belong to no tile are ignored; a drop from outside is not imported here.
    if (found == tiles.end())
        return;
    AssetTile* tile = *found;
    UserMessages& messages = installedUserMessages();
    // Included tiles stay where they are; only figures give the reason in a message.
    if (tile->included) {
        if (m_kind == AssetKind::Figures)
            messages.showMessage(tr("Unable to move included figures."));
        return;
    }
    const QFileInfo source(path);
    const bool toRoot = category == kAllKey || category == kUncategorizedKey;
    const QString targetFolder =
        toRoot ? m_userRoot + QLatin1Char('/') : m_userRoot + QLatin1Char('/') + category + '/';
    // A drop on the category the file already lies in (a figure on its own row, a loose tile on
    // "All") leaves it where it is.
    if (QDir(targetFolder).absolutePath() == source.absoluteDir().absolutePath())
        return;
    QString destination = targetFolder + source.fileName();
    QString finalName = tile->getName();
    // The number is added to the tile's name, not to the previous attempt: with "rain.wav" and
    // "rain_1.wav" in the target, tile "rain" ends as "rain_2.wav". `finalName` keeps the same
    // number for the tile.
    for (int n = 1; QFileInfo::exists(destination); ++n) {
        finalName = tile->getName() + QLatin1Char('_') + QString::number(n);
        destination = targetFolder + finalName + QLatin1Char('.') + source.suffix();
    }
    QDir().mkpath(targetFolder);
    QString thumbDestination;
    if (m_kind == AssetKind::Backgrounds) {
        // The thumbnail takes the file's final name, number included, so that the two still match
        // after a clash.
        thumbDestination =
            targetFolder + kThumbs + QLatin1Char('/') + QFileInfo(destination).fileName();
        QDir().mkpath(targetFolder + kThumbs);
    }
    // Must come before the rename, since Windows can refuse to rename a file that is still open.
    releaseFile(path);
    QString reason;
    if (!renamePath(path, destination, &reason)) {
        messages.showMessage(tr("Unable to move the file.") + QStringLiteral("\n\n") + reason);
        return;
    }
    // `source` was built from the old path, so it still names the old thumbnail. The result is not
    // checked: a missing thumbnail does not undo the move.
    if (!thumbDestination.isEmpty())
        QFile::rename(source.absolutePath() + QLatin1Char('/') + kThumbs + QLatin1Char('/') +
                          source.fileName(),
                      thumbDestination);
    tile->setPath(destination);
    tile->setName(finalName);
    // "All" is a view and not a category, so a tile dropped there is filed as uncategorized.
    tile->category = category == kAllKey ? kUncategorizedKey : category;
    tile->tileWidget()->setToolTip(destination);
    // For sounds the view follows the tile to the row it was dropped on; the other kinds keep
    // showing the category that was open.
    if (m_kind == AssetKind::Sounds)
        currentCategory = category;
    fillLayout(tiles, currentCategory);
    // Comes last, with both paths, when the tile and the layout already show the new state.
    tileMoved(path, destination, tile->category);
}

// Compares resolved paths, so a link inside the root that leads elsewhere does not count as lying
// in it. The root itself is not in the root, and an empty root or file gives false.
bool AssetBrowser::liesInUserRoot(const QString& file) const
{
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        // Empty when the path does not exist; the cleaned absolute path is used then, so a file
        // that is not there yet can still be judged.
        const QString canonical = info.canonicalFilePath();
        return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    };
    if (m_userRoot.isEmpty() || file.isEmpty())
        return false;
    const QString root = resolved(m_userRoot);
    // The closing slash keeps a sibling out: "/docs/Audio2/a.wav" begins with "/docs/Audio" but
    // not with "/docs/Audio/". A root that already ends in a slash gets no second one.
    return resolved(file).startsWith(root.endsWith(QLatin1Char('/')) ? root
                                                                     : root + QLatin1Char('/'));
}
