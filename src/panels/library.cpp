/*
 * Shows the .vklib items of a built-in and a user folder as a two-column grid of tiles, and saves,
 * imports, renames and deletes them. buildLibrary reads both folders into tiles, addFigure accepts
 * each usable one into the shared tiles vector, and fillLayout places a filtered, sorted selection
 * of that vector in the grid. The BigLibrary window works on its own twins of the tiles, so
 * changes are passed between the two sides by file path. Saving and importing both end in
 * saveItem, which draws the icon, writes the file and can add a tile. setRoots changes only where
 * to read, so it has to come before buildLibrary to affect the tiles.
 */
#include "panels/library.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/project/stored_project_entries.h"
#include "geometry/utilities.h"
#include "library/library_icons.h"
#include "panels/asset_browser.h"
#include "panels/big_library.h"
#include "panels/library_item.h"
#include "platform/path_rename.h"
#include "project/scene_load.h"
#include "seams/user_messages.h"
#include "widgets/text_popup.h"
#include "widgets/title_trailing_group_box.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThreadPool>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These two are internal keys, compared with a tile's category and stored as combo data, so they
// stay untranslated; translating them here would break the comparisons.
const QString kAll = QStringLiteral("All");
const QString kUncategorized = QStringLiteral("Uncategorized");
const QStringList kItemFilter{QStringLiteral("*.vklib")};

// The file name up to its first ".".
QString itemBaseName(const QString& path)
{
    // For example, "/lib/walk.cycle.vklib" gives "walk".
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

} // namespace

// Builds the widgets and connections but reads no items: the grid and the category list stay empty
// until buildLibrary runs.
Library::Library(QWidget* parent)
    : QWidget(parent), m_builtInRoot(Utilities::applicationResourcePath(QStringLiteral("Library"))),
      m_userRoot(LibraryItemFiles::userLibraryFolder())
{
    setObjectName(QStringLiteral("Library"));
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setContentsMargins(5, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Library panel"));
    setAccessibleDescription(tr("Search, browse, and manage library items."));

    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 5, 5, 0);
    groupBox = new TitleTrailingGroupBox(tr("Library"), this);
    mainLayout->addWidget(groupBox);

    addButton = new QToolButton(groupBox);
    addButton->setObjectName(QStringLiteral("LibraryAddButton"));
    addButton->setIcon(QIcon(QStringLiteral(":/Resources/plus.svg")));
    addButton->setIconSize(QSize(12, 12));
    addButton->setFixedSize(22, 22);
    addButton->setAutoRaise(false);
    addButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Without focus, a click on the button leaves the keyboard focus where it was.
    addButton->setFocusPolicy(Qt::NoFocus);
    addButton->setCursor(Qt::PointingHandCursor);
    addButton->setToolTip(tr("Add Figure to Library"));
    addButton->setAccessibleName(tr("Add to Library"));
    groupBox->setTitleTrailingPlacement(TitleTrailingGroupBox::RightEdge);
    groupBox->setTitleTrailingWidget(addButton);

    auto* boxLayout = new QVBoxLayout(groupBox);

    auto* searchRow = new QHBoxLayout;
    searchField = new QLineEdit(groupBox);
    searchField->setPlaceholderText(tr("Search..."));
    searchField->setAccessibleName(tr("Library search"));
    searchRow->addWidget(searchField, 5);
    auto* clear = new QPushButton(tr("Clear"), groupBox);
    searchRow->addWidget(clear);
    auto* folder = new QPushButton(groupBox);
    folder->setIcon(QIcon(QStringLiteral(":/Resources/folder.svg")));
    folder->setIconSize(QSize(18, 18));
    folder->setFixedSize(24, 24);
    folder->setContentsMargins(2, 2, 2, 2);
    folder->setToolTip(tr("Show Library Folder"));
    searchRow->addWidget(folder);
    boxLayout->addLayout(searchRow);

    auto* categoryRow = new QHBoxLayout;
    categoryCombo = new QComboBox(groupBox);
    categoryCombo->setAccessibleName(tr("Library category"));
    categoryRow->addWidget(categoryCombo, 400);
    manageButton = new QPushButton(tr("Manage"), groupBox);
    manageButton->setContentsMargins(0, 0, 0, 0);
    manageButton->setStyleSheet(QStringLiteral("padding: 4 8;"));
    categoryRow->addWidget(manageButton);
    boxLayout->addLayout(categoryRow);

    scrollArea = new QScrollArea(groupBox);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the width left for the tiles the same however many are
    // shown.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The content widget follows the viewport's width, which the two equally stretched columns
    // then share.
    scrollArea->setWidgetResizable(true);
    scrollArea->verticalScrollBar()->setObjectName(QStringLiteral("LevelStripScrollBar"));
    auto* content = new QWidget(scrollArea);
    tileLayout = new QGridLayout(content);
    tileLayout->setAlignment(Qt::AlignTop);
    tileLayout->setSpacing(0);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->setColumnStretch(0, 1);
    tileLayout->setColumnStretch(1, 1);
    scrollArea->setWidget(content);
    boxLayout->addWidget(scrollArea);

    // Giving the panel focus puts the text cursor in the search field.
    setFocusProxy(searchField);

    connect(searchField, &QLineEdit::textChanged, this, &Library::search);
    connect(manageButton, &QPushButton::pressed, this, &Library::manageLibrary);
    // The signal also fires when code changes the index, not just the user, which is why
    // showAllTiles blocks it. The item data is passed on rather than the visible text, since that
    // may be translated.
    connect(categoryCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { categoryChanged(categoryCombo->itemData(index).toString()); });
    // Emptying the field is enough: textChanged then runs search with an empty text, which brings
    // the tiles back.
    connect(clear, &QPushButton::pressed, this, [this] {
        if (!searchField->text().isEmpty())
            searchField->setText(QString());
    });
    // Nothing to clear without a search text.
    clear->setEnabled(false);
    connect(searchField, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setEnabled(!text.isEmpty()); });
    // The folder is opened as a local file first; if that is refused, the stored string is tried
    // as a URL of its own.
    connect(folder, &QPushButton::pressed, this, [this] {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_userRoot)))
            QDesktopServices::openUrl(QUrl(m_userRoot));
    });

    // From here on library items are written through this panel. The writer it displaces is kept
    // so that the destructor can put it back.
    m_previousWriter = LibraryItemFiles::installWriter(this);

    // Without a parent it is a window of its own, and no Qt parent will delete it; the destructor
    // does.
    bigLibrary = new BigLibrary(nullptr);
    bigLibrary->library = this;
    bigLibrary->setRoots(m_builtInRoot, m_userRoot);
}

Library::~Library()
{
    // Put back first, so that no save is sent to a panel that is already being taken down.
    LibraryItemFiles::installWriter(m_previousWriter);
    // A reel still being read reports to a tile that is going: wait for the readers.
    LibraryItem::previewPool().waitForDone();
    delete bigLibrary;
}

// Besides keeping the canvas for drawFigure, this tells it both item folders. Null is accepted and
// leaves the panel without a canvas; the panel does not delete the canvas.
void Library::setViewer(LibraryCanvas* canvas)
{
    viewer = canvas;
    if (viewer)
        viewer->setLibraryItemFolders({m_builtInRoot, m_userRoot});
}

// Passes the new folders to the figure dialog and, by setting the same canvas again, to the
// canvas. The tiles already read stay as they are.
void Library::setRoots(const QString& builtIn, const QString& user)
{
    m_builtInRoot = builtIn;
    m_userRoot = user;
    bigLibrary->setRoots(builtIn, user);
    setViewer(viewer);
}

// Needs the "save_library" action to be registered already; otherwise it returns and the button
// does nothing when clicked. Call it once: each call adds another click connection, so a second
// would trigger the command twice per click.
void Library::bindAddToLibraryAction()
{
    if (!addButton)
        return;
    QAction* action = Commands::instance().getActionById(QStringLiteral("save_library"));
    if (!action)
        return;
    // The button is the command's: its tooltip, and usable when the command is.
    addButton->setToolTip(action->toolTip());
    addButton->setEnabled(action->isEnabled());
    connect(addButton, &QToolButton::clicked, action, [action] { action->trigger(); });
    // With the button as context the connection ends when either the button or the action is
    // destroyed, so the lambda cannot run on a deleted button.
    connect(action, &QAction::changed, addButton, [this, action] {
        addButton->setToolTip(action->toolTip());
        addButton->setEnabled(action->isEnabled());
    });
}

// ---- the catalogue

void Library::readItem(const QString& path, const QString& category, bool included,
                       std::vector<LibraryItem*>& found)
{
    // An icon stored in the file is asked for, so that addFigure has to draw only the tiles that
    // come without one.
    LibraryItem* tile = loadFile(path, true, this);
    tile->setName(itemBaseName(path));
    tile->included = included;
    // loadFile returns a bare tile without a path when the file cannot be read, so the path is set
    // here whatever the outcome.
    tile->setPath(path);
    tile->setToolTip(path);
    tile->category = category;
    found.push_back(tile);
}

// Goes one folder deep: "root/Cars/van.vklib" is filed under "Cars", "root/van.vklib" under
// Uncategorized, and "root/Cars/Old/van.vklib" is not read. A folder without items still becomes a
// category. A root that does not exist adds nothing and is no error.
void Library::readRoot(const QString& root, bool included, std::vector<LibraryItem*>& found)
{
    const QDir dir(root);
    if (!dir.exists())
        return;
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, order)) {
        const QDir sub(dir.filePath(folder));
        for (const QString& file : sub.entryList(kItemFilter, QDir::Files, order))
            readItem(root + QLatin1Char('/') + folder + QLatin1Char('/') + file, folder, included,
                     found);
        categories.append(folder);
    }
    for (const QString& file : dir.entryList(kItemFilter, QDir::Files, order))
        readItem(root + QLatin1Char('/') + file, kUncategorized, included, found);
}

// With makeTiles false the items are still read, but their tiles are thrown away and the figure
// dialog is left alone; what remains is the category list.
void Library::buildLibrary(bool makeTiles)
{
    std::vector<LibraryItem*> found;
    readRoot(m_builtInRoot, true, found);
    // Only the user folder is created when missing; a missing built-in folder is just skipped by
    // readRoot.
    if (!QDir(m_userRoot).exists())
        QDir().mkpath(m_userRoot);
    readRoot(m_userRoot, false, found);
    // A tile that addFigure refuses is not in tiles, so it has to be deleted here. The false keeps
    // addFigure from making a twin for each tile, as the whole set is handed over below.
    for (LibraryItem* tile : found)
        if (!makeTiles || !addFigure(tile, false))
            tile->deleteLater();
    buildCategories();
    fillLayout(tiles, kAll);
    if (makeTiles) {
        std::vector<LibraryItem*> twins;
        twins.reserve(tiles.size());
        for (const LibraryItem* tile : tiles)
            twins.push_back(figureDialogTwin(tile));
        bigLibrary->setTiles(twins);
        bigLibrary->buildLibrary();
        if (!bigLibrary->getAllItem())
            bigLibrary->setCategories(categories);
    }
}

// Sorts the category list in place, ignoring case, and refills the combo from it. The two fixed
// entries come first and are not part of the sorted list.
void Library::buildCategories()
{
    std::sort(categories.begin(), categories.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    categoryCombo->clear();
    // Each entry carries its category key: the two fixed entries show translated texts.
    categoryCombo->addItem(tr("All"), kAll);
    categoryCombo->addItem(tr("Uncategorized"), kUncategorized);
    for (const QString& name : std::as_const(categories))
        categoryCombo->addItem(name, name);
    const int current = categoryCombo->findData(currentCategory);
    if (current >= 0)
        categoryCombo->setCurrentIndex(current);
}

// Clears the whole grid, then shows those tiles of the list that belong to the category; kAll lets
// each of them through. Only tiles still in the tiles vector are cleared, so a tile must leave the
// grid before it leaves the vector.
void Library::fillLayout(const std::vector<LibraryItem*>& list, const QString& category)
{
    for (LibraryItem* tile : tiles) {
        tileLayout->removeWidget(tile);
        // Taking a widget out of a layout does not hide it: it would stay visible at its old
        // place.
        tile->hide();
    }
    std::vector<LibraryItem*> shown;
    for (LibraryItem* tile : list)
        if (category == kAll || tile->category == category)
            shown.push_back(tile);
    // Lower-cased names are compared, so that "ant" comes before "Bee" although capitals sort
    // first in plain character order.
    std::sort(shown.begin(), shown.end(), [](const LibraryItem* a, const LibraryItem* b) {
        return a->getName().toLower() < b->getName().toLower();
    });
    for (std::size_t n = 0; n < shown.size(); ++n) {
        // Fills row by row, two to a row: the fifth tile has n = 4 and goes to row 2, column 0.
        tileLayout->addWidget(shown[n], int(n / 2), int(n % 2));
        shown[n]->show();
    }
}

// Matches any part of the name, ignoring case, and looks through the tiles of all categories
// whatever the combo shows. An empty text shows every tile again.
void Library::search(const QString& text)
{
    for (LibraryItem* tile : tiles) {
        tileLayout->removeWidget(tile);
        tile->hide();
    }
    if (text.isEmpty()) {
        fillLayout(tiles, kAll);
        return;
    }
    std::vector<LibraryItem*> matches;
    for (LibraryItem* tile : tiles)
        if (tile->getName().contains(text, Qt::CaseInsensitive))
            matches.push_back(tile);
    // With no match the grid simply stays empty, since the tiles were hidden above.
    if (!matches.empty())
        fillLayout(matches, kAll);
}

// Expects the category key from the combo's item data, not the text on display.
void Library::categoryChanged(const QString& category)
{
    currentCategory = category;
    fillLayout(tiles, category);
}

// Goes through the field, so that its textChanged signal refreshes the grid and the Clear button
// along with the text.
void Library::clearSearch()
{
    if (!searchField->text().isEmpty())
        searchField->setText(QString());
}

// An already open window would stay behind others with show alone, so it is also raised and
// activated.
void Library::manageLibrary()
{
    bigLibrary->show();
    bigLibrary->raise();
    bigLibrary->activateWindow();
}

// Takes the tiles out of the grid without deleting them or changing the tiles vector. Follow it
// with fillLayout to show something again.
void Library::clearLayout()
{
    for (LibraryItem* tile : tiles) {
        tileLayout->removeWidget(tile);
        tile->hide();
    }
}

// Applies to icons drawn from now on; tiles keep the icons they have. Figures are fitted by the
// height alone, while the picture itself uses both width and height.
void Library::setIconSize(const QSize& size)
{
    iconWidth = size.width();
    iconHeight = size.height();
}

void Library::resetIconSize()
{
    iconWidth = 160.0;
    iconHeight = 160.0;
}

void Library::showAllTiles()
{
    currentCategory = kAll;
    {
        // Without the blocker the index change would run categoryChanged and lay the grid out
        // twice.
        const QSignalBlocker blocker(categoryCombo);
        // findData gives -1 when the entry is missing, as before the combo is first filled; max
        // turns that into 0.
        categoryCombo->setCurrentIndex(std::max(0, categoryCombo->findData(kAll)));
    }
    fillLayout(tiles, kAll);
}

// ---- reading items and drawing their icons

bool Library::readItemScene(const QString& path, SceneLoad& load)
{
    return Director::instance().loadXml(path, load);
}

namespace {

// A tile keeps the icon its file gives (a cover, a thumbnail) no larger than the library draws
// icons: a file may store a picture of any size for it.
QPixmap keptLibraryIcon(const QPixmap& icon)
{
    // A picture that fits is returned as it is and never enlarged. With a box of 160 by 160, for
    // example, one of 640 by 320 would become 160 by 80.
    const QSize box = LibraryItem::keptPictureBox();
    if (icon.width() <= box.width() && icon.height() <= box.height())
        return icon;
    return icon.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QPixmap Library::storedCover(const QString& path)
{
    // Scaled while it is decoded.
    const QImage cover = storedCoverImage(path, LibraryItem::keptPictureBox());
    return cover.isNull() ? QPixmap() : QPixmap::fromImage(cover);
}

QPixmap Library::firstStoredThumbnail(const QString& path)
{
    return Director::getFirstThumbnail(path);
}

// Never returns null: a file that cannot be read gives a bare tile without content, so callers
// check its frames. The tile belongs to the given parent.
LibraryItem* Library::loadFile(const QString& path, bool useStoredIcon, QWidget* parent,
                               bool suffixInAnyCase)
{
    auto* tile = new LibraryItem(parent);
    LibraryItemRead read = LibraryItemFiles::loadFile(path, useStoredIcon, *this, suffixInAnyCase);
    if (read.path.isEmpty())
        return tile;
    // The cast limits the assignment to the item's content; the widget part of the tile, such as
    // its parent and geometry, is untouched.
    static_cast<LibraryItemContent&>(*tile) = std::move(read.content);
    // A missing icon is not set, so that the tile's icon keeps width 0 and addFigure knows it has
    // to draw one.
    if (!read.icon.isNull() && read.icon.width() >= 1)
        tile->addIcon(keptLibraryIcon(read.icon));
    tile->setFixedSize(100, 120);
    tile->setPath(read.path);
    tile->setName(read.name);
    return tile;
}

// Fits the figure to the given bounds instead of its own, which lets several frames share one
// scale and position. The frame is taken by value because its render items are rebuilt for the new
// size; the caller's frame stays unchanged.
Frame Library::scaleFig(Frame frame, const QRectF& bounds, double* scale)
{
    Director& director = Director::instance();
    return LibraryIcons::scaleFig(
        std::move(frame), bounds, iconHeight, iconMargin,
        [&director](Frame& f, int id) { director.buildRenderItems(f, 0, id, false); }, scale);
}

Frame Library::scaleFig(Frame frame, double* scale)
{
    // Measured in a statement of its own, before the frame is moved from: within one call the
    // order in which arguments are evaluated is not fixed.
    const QRectF bounds = LibraryIcons::frameBounds(frame);
    return scaleFig(std::move(frame), bounds, scale);
}

QPixmap Library::drawFigure(const Frame& frame, const std::vector<Image>& images,
                            const std::vector<ImageGroup>& imageGroups, int frameCount,
                            bool movieClip, const std::vector<Group>& clips, double scale)
{
    return LibraryIcons::drawFigure(viewer, QSize(int(iconWidth), int(iconHeight)), frame, images,
                                    imageGroups, frameCount, movieClip, clips, scale);
}

// Returns false for null or for a tile without frames; the tile is then not kept and the caller
// must delete it. On true it is in the tiles vector, but it shows only after the next fillLayout.
// The tile's path must be set beforehand, since its name is taken from it.
bool Library::addFigure(LibraryItem* tile, bool addToFigureDialog)
{
    if (!tile || tile->frames.empty())
        return false;
    // Width 0 means the tile has no icon yet, so one is drawn from its content.
    if (tile->getIcon().width() == 0) {
        const LibraryIcons::SavedIcon source = LibraryIcons::tileIcon(*tile);
        double scale = 1.0;
        const Frame scaled = scaleFig(source.frame, &scale);
        tile->addIcon(drawFigure(scaled, tile->images, tile->imageGroups, source.count,
                                 source.movieClip, tile->groups, scale));
    }
    tile->setFixedSize(100, 120);
    tile->setName(itemBaseName(tile->getPath()));
    // saveItem makes its tile without a parent; adopting it here places it in the panel and has it
    // deleted with the panel.
    if (!tile->parent())
        tile->setParent(this);
    tiles.push_back(tile);
    // The unique connection keeps a tile that is added again from calling the slots twice per
    // signal.
    connect(tile, &LibraryItem::deleteCalled, this, &Library::deleteItemSlot, Qt::UniqueConnection);
    connect(tile, &LibraryItem::renameCalled, this, &Library::renameItemSlot, Qt::UniqueConnection);
    if (addToFigureDialog)
        bigLibrary->addFigure(figureDialogTwin(tile));
    return true;
}

// A widget can sit in only one window, so the figure dialog needs a second tile for the same file.
// The twin is a child of the dialog and is deleted with it.
LibraryItem* Library::figureDialogTwin(const LibraryItem* tile) const
{
    auto* twin = new LibraryItem(bigLibrary);
    static_cast<LibraryItemContent&>(*twin) = static_cast<const LibraryItemContent&>(*tile);
    twin->addIcon(tile->getIcon());
    twin->setPath(tile->getPath());
    twin->setName(tile->getName());
    twin->setToolTip(tile->toolTip());
    twin->category = tile->category;
    twin->included = tile->included;
    twin->setFixedSize(100, 120);
    twin->hide();
    return twin;
}

// ---- deleting and renaming items, and following the figure dialog

void Library::deleteItemSlot(LibraryItem* item)
{
    if (!item)
        return;
    // The file goes first: if the user declines or the removal fails, the tile and its twin stay.
    if (!confirmAndRemoveLibraryItemFile(parentWidget(), *item))
        return;
    const QString path = item->getPath();
    std::vector<LibraryItem*> kept;
    for (LibraryItem* tile : tiles)
        if (tile->getPath() != path)
            kept.push_back(tile);
    bigLibrary->removeItem(path);
    // Has to run while the deleted tile is still in tiles, because fillLayout would no longer find
    // it there to take it out of the grid.
    clearLayout();
    tiles = std::move(kept);
    fillLayout(tiles, kAll);
    // This slot answers a signal of the item itself, so deleting it at once would destroy the
    // sender in the middle of its own call.
    item->deleteLater();
}

// Accepts only unaccented letters, digits, underscores and spaces: "walk 2" passes, while "walk-2"
// or an empty name returns an empty string. The file stays in its folder, under a name chosen by
// firstFreeFileName.
QString Library::renameTarget(const QString& path, const QString& name)
{
    static const QRegularExpression typeable(QStringLiteral("^[a-zA-Z0-9_ ]+$"));
    if (name.isEmpty() || !typeable.match(name).hasMatch())
        return QString();
    const QString folder = QFileInfo(path).absolutePath();
    return folder + QLatin1Char('/') + firstFreeFileName(folder, name, QStringLiteral("vklib")) +
           QStringLiteral(".vklib");
}

void Library::renameItemSlot(LibraryItem* item)
{
    if (!item)
        return;
    UserMessages& messages = installedUserMessages();
    if (item->included) {
        messages.showMessage(tr("Unable to rename included figures."));
        return;
    }
    // Kept for the call at the end: the figure dialog finds its twin by the old path, which
    // setPath replaces.
    const QString oldPath = item->getPath();
    const QString typed = messages.askText(nullptr, tr("Choose a Name"), tr("Name: "), true);
    if (typed.isEmpty() || !nameCharactersUsable(typed))
        return;
    const QString target = renameTarget(oldPath, typed);
    QString reason;
    if (!renamePath(oldPath, target, &reason)) {
        messages.showMessage(tr("Unable to rename the file.") + QStringLiteral("\n\n") + reason);
        return;
    }
    // Taken from the target and not from the typed text, because the free file name may differ
    // from what was typed.
    const QString name = QFileInfo(target).completeBaseName();
    item->setName(name);
    item->setPath(target);
    item->setToolTip(target);
    // The grid is sorted by name, so a renamed tile may belong in another place.
    clearLayout();
    fillLayout(tiles, kAll);
    bigLibrary->renameItem(oldPath, target, name);
}

// A name already in the list is ignored; the comparison minds upper and lower case.
void Library::addCategory(const QString& name)
{
    if (categories.contains(name))
        return;
    categories.append(name);
    buildCategories();
}

// Changes only the list and the combo; tiles filed under the name keep it.
void Library::removeCategory(const QString& name)
{
    categories.removeAll(name);
    buildCategories();
}

// Drops the old name, appends the new one and leaves the sorting to buildCategories. Tiles move to
// the new name here, but their paths still point to the old folder until updatePath is called for
// them.
void Library::renameCategory(const QString& oldName, const QString& newName)
{
    QStringList renamed;
    for (const QString& category : categories)
        if (category != oldName)
            renamed.append(category);
    renamed.append(newName);
    for (LibraryItem* tile : tiles)
        if (tile->category == oldName)
            tile->category = newName;
    categories = renamed;
    buildCategories();
}

// Compares the paths as stored, so oldPath must be spelled exactly as the tile has it; moveItem,
// renameItem and removeItem compare absolute paths instead.
void Library::updatePath(const QString& oldPath, const QString& newPath)
{
    for (LibraryItem* tile : tiles)
        if (tile->getPath() == oldPath) {
            tile->setPath(newPath);
            tile->setToolTip(newPath);
        }
}

// Absolute paths are compared so that two spellings match: with "/home/u" as working folder,
// "lib/a.vklib" equals "/home/u/lib/a.vklib". The grid is not laid out again here, so a category
// filter takes the move into account at the next fillLayout.
void Library::moveItem(const QString& oldPath, const QString& newPath, const QString& category)
{
    const QString absolute = QFileInfo(oldPath).absoluteFilePath();
    for (LibraryItem* tile : tiles)
        if (QFileInfo(tile->getPath()).absoluteFilePath() == absolute) {
            tile->setPath(newPath);
            tile->category = category;
            tile->setToolTip(newPath);
        }
}

void Library::renameItem(const QString& oldPath, const QString& newPath, const QString& name)
{
    const QString absolute = QFileInfo(oldPath).absoluteFilePath();
    for (LibraryItem* tile : tiles)
        if (QFileInfo(tile->getPath()).absoluteFilePath() == absolute) {
            tile->setPath(newPath);
            tile->setName(name);
            tile->setToolTip(newPath);
        }
}

// Removes the tile only and does not touch the file. No clearLayout is needed, as a deleted widget
// drops out of its layout by itself.
void Library::removeItem(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::vector<LibraryItem*> kept;
    for (LibraryItem* tile : tiles) {
        if (QFileInfo(tile->getPath()).absoluteFilePath() == absolute)
            tile->deleteLater();
        else
            kept.push_back(tile);
    }
    tiles = std::move(kept);
}

// ---- saving and importing items

QString Library::saveItem(const std::vector<Frame>& frames, const std::vector<Image>& images,
                          const std::vector<ImageGroup>& imageGroups,
                          const std::vector<Group>& clips, QString name, bool addTile,
                          bool overwrite, const QString& path, QString* error,
                          const std::map<int, MotionBinding>* bindings)
{
    // Failures return an empty path with a reason in error, if the caller gave one. A cancelled
    // name prompt returns an empty path without a reason, and write tells the two apart by that.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (frames.empty())
        return fail(tr("There is nothing to save: the item has no frames."));
    QString folder;
    // A given path decides both folder and name, and the name argument is ignored: "/a/walk.vklib"
    // gives folder "/a" and name "walk". Otherwise the item goes to the user folder, and an empty
    // name is asked for.
    if (!path.isEmpty()) {
        name = QFileInfo(path).baseName();
        folder = QFileInfo(path).absolutePath();
    } else {
        folder = m_userRoot;
        if (!QDir(folder).exists())
            QDir().mkpath(folder);
        // The result of mkpath is not looked at; checking the folder itself covers every way it
        // can be missing.
        if (!QDir(folder).exists())
            return fail(tr("The library folder %1 could not be made.")
                            .arg(QDir::toNativeSeparators(folder)));
        if (name.isEmpty()) {
            TextPopup prompt(tr("Choose a Name"), tr("Name: "), nullptr);
            prompt.setTextOnly();
            if (prompt.exec() == QDialog::Accepted)
                name = prompt.text;
            if (name.isEmpty())
                return QString();
        }
    }
    // Asking to overwrite counts only if the file is there; otherwise this is handled as a new
    // item, which may also get a tile.
    const bool replacing =
        overwrite && QFileInfo::exists(QDir(folder).filePath(name.trimmed() + ".vklib"));
    QString why;
    const QString target = LibraryItemFiles::itemFilePath(folder, name, replacing, &why);
    if (target.isEmpty())
        return fail(why);

    const LibraryIcons::SavedIcon source = LibraryIcons::savedItemIcon(frames, clips);
    double scale = 1.0;
    const Frame iconFrame = scaleFig(source.frame, &scale);
    const QPixmap icon =
        drawFigure(iconFrame, images, imageGroups, source.count, source.movieClip, clips, scale);

    LibraryItemFileParts parts;
    const std::vector<Frame> preview = LibraryIcons::savedItemPreviewFrames(frames, clips);
    const std::vector<int> picks = LibraryIcons::previewReelIndices(int(preview.size()));
    if (!picks.empty()) {
        // One box for every picture, so that the figures keep their place and size in the reel.
        QRectF box(0.0, 0.0, 0.0, 0.0);
        for (const Frame& frame : preview)
            box = box.united(LibraryIcons::frameBounds(frame));
        // A null box means the frames have no extent to fit, so the item is written without a
        // reel.
        if (!box.isNull())
            for (int at : picks) {
                double reelScale = 1.0;
                const Frame fitted = scaleFig(preview[size_t(at)], box, &reelScale);
                parts.previewReel.push_back(
                    drawFigure(fitted, images, imageGroups, 1, false, clips, reelScale));
            }
    }
    // The frames go to the first of three layers, keyed by their position from 0; the other two
    // layers stay empty.
    parts.layers.assign(3, Layer());
    for (std::size_t i = 0; i < frames.size(); ++i)
        parts.layers[0].frames[int(i)] = frames[i];
    parts.icon = icon;
    parts.images = images;
    parts.imageGroups = imageGroups;
    parts.groups = clips;
    // Only importFile passes bindings, so that those of the imported item are carried into its
    // copy.
    parts.bindings = bindings;
    QString writeError;
    if (!Director::instance().writeLibraryItemFile(parts, target, &writeError))
        return fail(tr("The library item could not be written to %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(target), writeError));

    if (replacing) {
        for (LibraryItem* tile : tiles)
            if (tile->getPath() == target)
                tile->addIcon(icon);
    } else if (addTile) {
        // Left without a parent, because addFigure gives it one and also sets its size and name.
        auto* tile = new LibraryItem(nullptr);
        tile->frames = frames;
        tile->images = images;
        tile->imageGroups = imageGroups;
        tile->groups = clips;
        tile->addIcon(icon);
        tile->setPath(target);
        tile->setToolTip(target);
        if (addFigure(tile, true))
            showAllTiles();
        else
            tile->deleteLater();
    }
    return target;
}

// Turns saveItem's two strings into an outcome: a path means Saved, no path and no error means
// Cancelled, and no path with an error means Failed. The first flag decides whether a new item
// gets a tile.
LibraryItemSaveResult Library::write(const std::vector<Frame>& frames,
                                     const std::vector<Image>& images,
                                     const std::vector<ImageGroup>& imageGroups,
                                     const std::vector<Group>& clips, const QString& name,
                                     bool first, bool overwrite, const QString& path)
{
    LibraryItemSaveResult result;
    result.path =
        saveItem(frames, images, imageGroups, clips, name, first, overwrite, path, &result.error);
    result.outcome = !result.path.isEmpty()   ? LibraryItemSaveResult::Outcome::Saved
                     : result.error.isEmpty() ? LibraryItemSaveResult::Outcome::Cancelled
                                              : LibraryItemSaveResult::Outcome::Failed;
    return result;
}

// Copies the item into the user folder by reading it and saving it anew; the source file stays
// where it is. Returns true once the copy is written. The grid is reset to all tiles on failure
// too.
bool Library::importFile(const QString& path, QString* error)
{
    LibraryItem* tile = loadFile(path, false, this, true);
    bool imported = false;
    if (tile->frames.empty()) {
        if (error)
            *error = tr("It is not a library item that can be read.");
        tile->deleteLater();
    } else {
        QString why;
        // No tile is requested from saveItem, because the one loaded above is used; asking for one
        // would show the item twice.
        const QString saved =
            saveItem(tile->frames, tile->images, tile->imageGroups, tile->groups,
                     QFileInfo(path).baseName(), false, false, QString(), &why, &tile->bindings);
        if (saved.isEmpty()) {
            if (error)
                *error = why;
            tile->deleteLater();
        } else {
            // The tile must point to the copy before addFigure runs, which takes the name from the
            // path and passes the path on to the twin.
            tile->setPath(saved);
            tile->setToolTip(saved);
            if (!addFigure(tile, true))
                tile->deleteLater();
            imported = true;
        }
    }
    showAllTiles();
    return imported;
}

void Library::importToLibrary(bool)
{
    Director& director = Director::instance();
    // The last folder used may have been removed since, in which case the dialog starts on the
    // desktop.
    const QString start =
        !director.lastBrowseFolder.isEmpty() && QDir(director.lastBrowseFolder).exists()
            ? director.lastBrowseFolder
            : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    UserMessages& messages = installedUserMessages();
    const QStringList files = messages.askOpenFileNames(nullptr, tr("Add Library Files"), start,
                                                        tr("Library Files(*.vklib)"));
    if (files.isEmpty()) {
        messages.showMessage(tr("No files chosen."));
        return;
    }
    director.updateBrowseFolder(QFileInfo(files.front()).absolutePath());
    bool any = false;
    QStringList failed;
    // One bad file does not stop the others: with three files of which one cannot be read, two are
    // added and the user sees both the warning with that file's reason and the success message.
    for (const QString& file : files) {
        QString why;
        if (importFile(file, &why))
            any = true;
        else
            failed << QFileInfo(file).fileName() + QStringLiteral(": ") + why;
    }
    if (!failed.isEmpty())
        messages.showWarning(nullptr, tr("Import Library File"),
                             tr("Not added to the Library:\n%1").arg(failed.join('\n')));
    if (any)
        messages.showMessage(tr("Files successfully added to the Library."));
}
