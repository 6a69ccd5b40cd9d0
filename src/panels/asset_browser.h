#pragma once

#include <QDialog>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AssetTile;
class QDrag;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The three asset libraries: sounds, background pictures and figure items.
enum class AssetKind { Sounds, Backgrounds, Figures };

// The category list at the left of an asset browser: one row per category folder, with the All
// row (key "All" under Qt::UserRole) and the Uncategorized row. Tiles dragged onto a row are
// moved into that category; the rows of the user's own categories offer Delete and Rename.
class AssetCategoryList : public QListWidget
{
    Q_OBJECT
public:
    AssetCategoryList(AssetKind kind, QWidget* parent = nullptr);

    // The folder of the categories that ship with the program: their rows offer no menu.
    void setBuiltInRoot(const QString& root) { m_builtInRoot = root; }
    // Whether `name` is also a category of the built-in root.
    bool isDefaultCategory(const QString& name) const;
    // The path a drag carries: a library tile's private path, else the first URL: the local path
    // of a file URL, else its text (a tile path without scheme); empty without either.
    static QString draggedPath(const QMimeData* data);
    // The format under which a background tile's drag also carries its path unchanged: the URL
    // list stores what it is given as URLs, so a "%" in a file name comes back as another name.
    static QString tilePathMimeType()
    {
        return QStringLiteral("application/x-vellumkin-tile-path");
    }
    // Whether `path` ends in one of the endings this list takes (any letter case).
    bool accepts(const QString& path) const;
    // The key of a row: its Qt::UserRole text when it has one, else its text.
    static QString rowKey(const QListWidgetItem* row);
    // The first row whose key is `key`; null when none is. The All and Uncategorized rows show
    // translated texts, so rows are found by key, never by what they show.
    QListWidgetItem* rowOfKey(const QString& key) const;

    // Runs a context menu at a screen position and answers the chosen action (null: none). The
    // program runs it modally; tests look at the menu and pick instead.
    using MenuRunner = std::function<QAction*(QMenu* menu, const QPoint& at)>;
    static void setMenuRunner(MenuRunner runner);
    // Runs `menu` at `at` through the installed runner (the tiles' menus too).
    static QAction* runMenu(QMenu* menu, const QPoint& at);
    // Runs a tile's started drag to its end, as QDrag::exec does; tests install a runner that
    // plays the drop instead. An empty runner goes back to QDrag::exec.
    using DragRunner = std::function<Qt::DropAction(QDrag* drag, Qt::DropActions actions)>;
    static void setDragRunner(DragRunner runner);
    static Qt::DropAction runDrag(QDrag* drag, Qt::DropActions actions);

signals:
    void moveItemSignal(const QString& path, const QString& category);
    void deleteCalled(const QString& category);
    void renameCalled(const QString& category);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStringList m_endings;
    QString m_builtInRoot;
};

// The sound library's category list: takes ".wav" files.
class AudioCategories : public AssetCategoryList
{
    Q_OBJECT
public:
    explicit AudioCategories(QWidget* parent = nullptr)
        : AssetCategoryList(AssetKind::Sounds, parent)
    {}
};

// The background library's category list: takes GIF, JPG, PNG and WebP pictures.
class Categories : public AssetCategoryList
{
    Q_OBJECT
public:
    explicit Categories(QWidget* parent = nullptr)
        : AssetCategoryList(AssetKind::Backgrounds, parent)
    {}
};

// The figure library's category list: takes ".vklib" items.
class LibraryCategories : public AssetCategoryList
{
    Q_OBJECT
public:
    explicit LibraryCategories(QWidget* parent = nullptr)
        : AssetCategoryList(AssetKind::Figures, parent)
    {}
};

// The frame of the asset browser dialogs: a category list with "New Category" on the left; on the
// right a box with the search field, Clear, the button that shows the user's library folder and
// the dialog's own buttons, above a scrolling area of tiles. It decides which tiles show and in
// which order, and keeps the categories: folders under the user's library root, made, renamed and
// deleted here, and tiles moved between them by a drop on a row.
//
// A dialog on the frame fills `tiles` and the rows, and hears of every change through the
// virtual hooks below. Closing the dialog only hides it.
class AssetBrowser : public QDialog
{
    Q_OBJECT
public:
    AssetBrowser(AssetKind kind, QWidget* parent = nullptr);
    ~AssetBrowser() override;

    AssetKind kind() const { return m_kind; }
    // The library's roots: the one that ships with the program and the user's own (a folder under
    // the documents folder). Tests put their own in place.
    QString builtInRoot() const { return m_builtInRoot; }
    QString userRoot() const { return m_userRoot; }
    void setRoots(const QString& builtIn, const QString& user);

    // Fills the category list: the All row, "Uncategorized" and one row per name, sorted with All
    // on top. Nothing is selected.
    void setCategories(const QStringList& names);
    // Takes one more tile (the dialog keeps ownership of its widget); the grid is not refilled.
    void addTile(AssetTile* tile);

    // Shows the tiles of `list` in `category` ("All": every one), ordered by name in any letter
    // case, and hides every other tile.
    void fillLayout(std::vector<AssetTile*> list, QString category);
    void clearLayout();
    void putAllOnTop();
    void clearSearch();

    // Asks for a name and makes a category folder of it.
    void newCategory();

    const std::vector<AssetTile*>& getTiles() const { return tiles; }
    QString getCurrentCategory() const { return currentCategory; }
    AssetCategoryList* getCategoryList() const { return categoryList; }
    QListWidgetItem* getAllItem() const { return allItem; }
    QLineEdit* getSearchField() const { return searchField; }
    QLayout* getTileLayout() const { return tileLayout; }
    QPushButton* getClearButton() const { return clearButton; }
    QPushButton* getFolderButton() const { return folderButton; }
    QPushButton* getNewCategoryButton() const { return newCategoryButton; }
    // How many times the tiles were placed since the dialog was made.
    int fillCount() const { return m_fillCount; }

public slots:
    void search(const QString& text);
    void listItemClicked(QListWidgetItem* item);
    void moveItem(const QString& path, const QString& category);
    void deleteCategory(const QString& category);
    void renameCategory(const QString& category);

protected:
    // Puts a button of the dialog at the right end of the header row.
    void addHeaderButton(QPushButton* button);
    // Widens the dialog, when it must, so that a full row of tiles `tileWidth` wide fits beside
    // the scroll bar.
    void fitRowOfTiles(int tileWidth);
    // Replaces the tile list (the frame does not delete the tiles it drops).
    void setTileList(std::vector<AssetTile*> list);
    void removeTiles(const std::function<bool(AssetTile*)>& which);

    // Called after the change on disk, in the order the operations make them.
    virtual void categoryCreated(const QString& name) { (void)name; }
    virtual void categoryRemoved(const QString& name) { (void)name; }
    // After a Yes to deleting a category, whatever came of it.
    virtual void categoryDeleteAnswered() {}
    virtual void tilePathChanged(const QString& oldPath, const QString& newPath)
    {
        (void)oldPath, (void)newPath;
    }
    virtual void categoryRenamed(const QString& oldName, const QString& newName)
    {
        (void)oldName, (void)newName;
    }
    virtual void tileMoved(const QString& oldPath, const QString& newPath, const QString& category)
    {
        (void)oldPath, (void)newPath, (void)category;
    }
    // Lets go of a file the dialog may hold open (a sound being previewed) before it moves.
    virtual void releaseFile(const QString& path) { (void)path; }

    // Selects the category's row and makes it the current one; the grid is not refilled.
    void selectCategory(const QString& category);
    // Whether `file` lies inside the user root or one of its folders, whole folder names
    // compared (".../Audio Old/x.wav" does not lie in ".../Audio"), links resolved.
    bool liesInUserRoot(const QString& file) const;

    std::vector<AssetTile*> tiles;
    QString currentCategory = QStringLiteral("All");
    QListWidgetItem* allItem = nullptr;
    AssetCategoryList* categoryList = nullptr;
    QLineEdit* searchField = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QVBoxLayout* categoryColumn = nullptr;
    QLayout* tileLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QPushButton* newCategoryButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* folderButton = nullptr;
    QHBoxLayout* headerRow = nullptr;

private:
    void showUserFolder();
    // Asks for a category name; empty when cancelled or not usable (the refusal already shown).
    QString askCategoryName();
    // The user's folder of a category.
    QString categoryFolder(const QString& category) const;
    // Whether the folder holds nothing the user could lose: at most, in the background library, a
    // "thumbs" folder of files.
    bool holdsOnlyLibraryFiles(const QString& folder) const;

    AssetKind m_kind;
    QString m_builtInRoot;
    QString m_userRoot;
    int m_columns = 0;
    int m_fillCount = 0;
};

// The first of `base`, `base`_1, `base`_2, ... for which `folder`/name.`suffix` does not exist.
QString firstFreeFileName(const QString& folder, const QString& base, const QString& suffix);

// Whether `name` holds only what the name prompt lets a person type (ASCII letters, digits, "_"
// and space); for any other name the person is told which characters a name may hold.
bool nameCharactersUsable(const QString& name);
