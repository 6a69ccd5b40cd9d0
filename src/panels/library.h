#pragma once

#include "director/core/links.h"
#include "library/library_item_files.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <vector>

class BigLibrary;
class LibraryCanvas;
class LibraryItem;
class QPushButton;
class QComboBox;
class QDrag;
class QGridLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TitleTrailingGroupBox;

// The Library panel: the built-in and the user's library items as tiles with drawn icons, by
// category or by a name search; saving the selection or a new clip as an item, and importing item
// files into the user's library.
class Library : public QWidget,
                public LibrarySearchLink,
                public LibraryImportLink,
                public LibraryItemWriter,
                public LibraryItemHost
{
    Q_OBJECT
public:
    explicit Library(QWidget* parent = nullptr);
    ~Library() override;

    // The canvas draws the icons; it is told both library roots, whose items a drop may place.
    void setViewer(LibraryCanvas* canvas);
    // The folder of the items that ship with the program, and the user's own; tests put theirs in
    // place before the scan.
    QString builtInRoot() const { return m_builtInRoot; }
    QString userRoot() const { return m_userRoot; }
    void setRoots(const QString& builtIn, const QString& user);

    // Gives the add button the "save_library" command and follows its tooltip.
    void bindAddToLibraryAction();
    // Reads both roots and shows every readable item; without `makeTiles` no item is listed.
    void buildLibrary(bool makeTiles);
    void buildCategories();
    // Shows the tiles of `list` in `category` ("All": every one), two to a row, ordered by name.
    void fillLayout(const std::vector<LibraryItem*>& list, const QString& category);
    void clearSearch() override;
    // Takes every tile out of the grid and hides it.
    void clearLayout();
    void setIconSize(const QSize& size);
    // Nothing calls this; it stays as the counterpart of setIconSize for hosts.
    void resetIconSize();

    // Mirror operations: the figure library dialog has changed the folders and files and the
    // panel follows, without reading the folders again and without refilling the grid.
    void addCategory(const QString& name);
    void removeCategory(const QString& name);
    // Made once per category rename: the new name goes to the end of the list.
    void renameCategory(const QString& oldName, const QString& newName);
    // The tile whose path is `oldPath` as written (not as a file) takes the new path.
    void updatePath(const QString& oldPath, const QString& newPath);
    // These three find the tile of the same file, however its path is written.
    void moveItem(const QString& oldPath, const QString& newPath, const QString& category);
    void renameItem(const QString& oldPath, const QString& newPath, const QString& name);
    void removeItem(const QString& path);

    // Where an item file renamed to `name` goes: beside it, "name.vklib", or name_1, name_2, ...
    // while that file exists (the file itself included). Empty for an empty name or one a
    // person could not type into the name prompt.
    static QString renameTarget(const QString& path, const QString& name);

    // Reads one item file into a new tile (never null): a tile without frames when it cannot be
    // read. With `useStoredIcon` a stored cover or first-frame thumbnail stands for the item.
    // `suffixInAnyCase`: a file the user hands over may end in ".VKLIB".
    LibraryItem* loadFile(const QString& path, bool useStoredIcon, QWidget* parent,
                          bool suffixInAnyCase = false);
    // Takes a tile into the panel, drawing its icon when it has none; false (and nothing
    // changes) for a tile without frames. Callers refill the grid.
    bool addFigure(LibraryItem* tile, bool addToFigureDialog);
    // The frame centred on the origin and fitted into the icon.
    Frame scaleFig(Frame frame, const QRectF& bounds, double* scale);
    Frame scaleFig(Frame frame, double* scale);
    QPixmap drawFigure(const Frame& frame, const std::vector<Image>& images,
                       const std::vector<ImageGroup>& imageGroups, int frameCount, bool movieClip,
                       const std::vector<Group>& clips, double scale);

    // Writes an item file with its icon and preview reel and returns its path; empty when nothing
    // was written: cancelled (no `error`) or failed (the reason in `error`). An empty `name` is
    // asked for; an empty `path` means the user library folder. `bindings` are stored in place of
    // the scene's when given.
    QString saveItem(const std::vector<Frame>& frames, const std::vector<Image>& images,
                     const std::vector<ImageGroup>& imageGroups, const std::vector<Group>& clips,
                     QString name, bool addTile, bool overwrite, const QString& path,
                     QString* error = nullptr,
                     const std::map<int, MotionBinding>* bindings = nullptr);
    // Saves a copy of a library item file into the user library; false, with the reason, when
    // nothing was saved.
    bool importFile(const QString& path, QString* error) override;

    // The writer of the Director's saves.
    LibraryItemSaveResult write(const std::vector<Frame>& frames, const std::vector<Image>& images,
                                const std::vector<ImageGroup>& imageGroups,
                                const std::vector<Group>& clips, const QString& name, bool first,
                                bool overwrite, const QString& path) override;
    // How item files are read: through the Director's reader, leaving the open scene as it was.
    bool readItemScene(const QString& path, SceneLoad& load) override;
    QPixmap storedCover(const QString& path) override;
    QPixmap firstStoredThumbnail(const QString& path) override;

    const std::vector<LibraryItem*>& getTiles() const { return tiles; }
    QStringList getCategories() const { return categories; }
    QString getCurrentCategory() const { return currentCategory; }
    QLineEdit* getSearchField() const { return searchField; }
    QComboBox* getCategoryCombo() const { return categoryCombo; }
    QGridLayout* getTileLayout() const { return tileLayout; }
    QToolButton* getAddButton() const { return addButton; }
    QPushButton* getManageButton() const { return manageButton; }
    // The figure library dialog, made with the panel and shown by "Manage".
    BigLibrary* figureDialog() const { return bigLibrary; }

    // The drag most recently started from a tile.
    QDrag* drag = nullptr;

public slots:
    void importToLibrary(bool checked = false);
    void categoryChanged(const QString& category);
    void manageLibrary();
    void search(const QString& text);
    // A tile's Delete and Rename.
    void deleteItemSlot(LibraryItem* item);
    void renameItemSlot(LibraryItem* item);

private:
    void readRoot(const QString& root, bool included, std::vector<LibraryItem*>& found);
    void readItem(const QString& path, const QString& category, bool included,
                  std::vector<LibraryItem*>& found);
    void showAllTiles();
    // The figure dialog's twin of a tile: the same item, path, icon, name and category.
    LibraryItem* figureDialogTwin(const LibraryItem* tile) const;

    QVBoxLayout* mainLayout = nullptr;
    QGridLayout* tileLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    LibraryCanvas* viewer = nullptr;
    double iconHeight = 160.0;
    double iconWidth = 160.0;
    double iconMargin = 6.0;
    std::vector<LibraryItem*> tiles;
    QLineEdit* searchField = nullptr;
    QStringList categories;
    QString currentCategory;
    QComboBox* categoryCombo = nullptr;
    QToolButton* addButton = nullptr;
    QPushButton* manageButton = nullptr;
    BigLibrary* bigLibrary = nullptr;
    TitleTrailingGroupBox* groupBox = nullptr;
    QString m_builtInRoot;
    QString m_userRoot;
    LibraryItemWriter* m_previousWriter = nullptr;
};
