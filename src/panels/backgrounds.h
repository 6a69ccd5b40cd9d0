#pragma once

#include "panels/asset_browser.h"
#include "panels/asset_tile.h"

#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

// Called on the thread that makes a picture's thumbnail before it reads the picture, when set:
// tests make the reading fail there, as memory running out would.
extern std::function<void(const QString& file)> backgroundThumbnailStarting;

class Backgrounds;
class QImage;
class QLabel;
class QMimeData;

// The thumbnail button of a background tile. Its clicks go to the tile beneath; a right click is
// handed on so that the tile can offer its menu.
class BackgroundIconButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BackgroundIconButton(QWidget* parent = nullptr) : QPushButton(parent) {}

signals:
    void contextMenuClicked(QContextMenuEvent* event);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { emit contextMenuClicked(event); }
};

// One picture of the background library: its thumbnail above its name. A click uses the picture
// as the scene background, a drag carries it to a category row, and the user's own pictures
// offer "Delete" and "Rename".
class BackgroundItem : public QWidget, public AssetTile
{
    Q_OBJECT
public:
    explicit BackgroundItem(QWidget* parent = nullptr);

    // The thumbnail; the button fits it with a pixel to spare on every side.
    void addIcon(const QPixmap& icon);
    QWidget* tileWidget() override { return this; }
    QString getName() const override { return name; }
    // The label shows the name elided to its width; the accessible names carry it whole.
    void setName(const QString& text) override;
    QString getPath() const override { return path; }
    void setPath(const QString& newPath) override { path = newPath; }

    // What a drag of the tile carries: the plain path under "text/uri-list", the category as
    // text.
    QMimeData* dragMimeData() const;

    BackgroundIconButton* iconButton() const { return button; }
    QLabel* nameLabel() const { return label; }
    QPixmap getIcon() const { return icon; }

    Backgrounds* owner = nullptr;

signals:
    void deleteCalled(BackgroundItem* item);
    void renameCalled(BackgroundItem* item);
    void buttonPressed(const QString& path);

public slots:
    void onDelete(bool checked = false);
    void onRename(bool checked = false);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    BackgroundIconButton* button = nullptr;
    QLabel* label = nullptr;
    QString path;
    QString name;
    QPixmap icon;
    QPoint dragStart;
    bool dragging = false;
};

// The background library: the pictures that ship with the program and the user's own (documents
// folder + "/Vellumkin/Backgrounds"), by category, with thumbnails kept on disk. A tile click sets
// the scene background; "Load" sets one from any file; "Import" and a drop of picture files copy
// them into the user's folder.
//
// The thumbnails of the user's pictures lie in a "thumbs" folder beside them. The program's own
// folder may not be writable once installed, so the thumbnails of its pictures live in the user's
// cache location instead, in folders of the same layout.
class Backgrounds : public AssetBrowser
{
    Q_OBJECT
public:
    explicit Backgrounds(QWidget* parent = nullptr);
    // A library on other roots and another thumbnail cache (tests, the bench).
    Backgrounds(const QString& builtIn, const QString& user, const QString& cache,
                QWidget* parent = nullptr);

    // The user's background folder.
    static QString folder();
    // Where the thumbnails of the program's own pictures are kept.
    static QString defaultThumbnailCache();

    // Scans both roots: the category rows and one tile per picture, every tile shown.
    void buildLibrary();
    // Adds one picture to the user's folder and gives it a tile; with `alreadyStored` the file
    // already lies there (a frame the program saved) and only the thumbnail is made. False when
    // nothing was added.
    bool importFile(const QString& file, bool alreadyStored);

    // The thumbnail size of a picture of `size`: 160 wide when wider than tall, else 90 high.
    static QSize thumbnailSize(const QSize& size);
    // How many pictures were decoded in full to make their thumbnails since the dialog was made.
    int thumbnailsMade() const { return m_thumbnailsMade; }

    std::vector<BackgroundItem*> backgroundTiles() const;
    // The files of every tile.
    QStringList items() const;
    QPushButton* getImportButton() const { return importButton; }
    QPushButton* getLoadButton() const { return loadButton; }

public slots:
    void onButtonPressed(const QString& file);
    void importOnceButtonPressed();
    void importButtonPressed();
    void deleteItem(BackgroundItem* item);
    void renameItem(BackgroundItem* item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setUp();
    bool useAsBackground(const QString& file);
    // The thumbnail file of a picture.
    QString thumbnailPath(const QString& file) const;
    // Reads the thumbnail, making it when it is missing (or older than a built-in picture).
    QPixmap thumbnailFor(const QString& file);
    // Whether the kept thumbnail of a picture can be shown as it is.
    bool thumbnailCurrent(const QString& file, const QString& thumbFile) const;
    // Makes the thumbnails of these pictures side by side on worker threads, each picture decoded
    // at about its thumbnail's size; null where a picture cannot be read.
    std::vector<QImage> makeThumbnails(const QStringList& files);
    // Scales a picture to its thumbnail and writes it (a failed write is not reported: the tile
    // still shows the thumbnail for this run).
    QImage makeThumbnail(const QImage& image, const QString& thumbFile);
    BackgroundItem* makeTile(const QString& file, const QPixmap& icon, const QString& category,
                             bool included);
    void showAllTiles();
    QString browseStart() const;

    QString m_cache;
    QPushButton* importButton = nullptr;
    QPushButton* loadButton = nullptr;
    int m_thumbnailsMade = 0;
};
