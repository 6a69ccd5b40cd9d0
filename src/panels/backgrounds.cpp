/*
 * Shows the picture library as a grid of thumbnail tiles and makes a chosen picture the scene's
 * background. buildLibrary walks the built-in root and then the user's root, has absent or stale
 * thumbnails made on several threads, and turns the results into tiles, which makeTile connects to
 * the dialog's slots. A click on a tile or a Load ends in useAsBackground, while imports and drops
 * go through importFile, which stores the picture, makes its thumbnail and adds a tile. Deleting
 * and renaming change the picture on disk first and the tile afterwards, so a failed file
 * operation leaves the tile as it was. Several of these steps rely on thumbnailPath giving the
 * same place for the same picture.
 */
#include "panels/backgrounds.h"

#include "director/core/director.h"
#include "platform/path_rename.h"
#include "platform/picture_reader.h"
#include "seams/user_messages.h"
#include "widgets/accessible_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kAllBackgrounds = QStringLiteral("All");
// This category stands for pictures lying directly in a root; it has no folder of its own.
const QString kLooseBackgrounds = QStringLiteral("Uncategorized");
// buildLibrary skips a top-level folder of this name, so thumbnails are not listed as pictures and
// no category can be called this.
const QString kThumbFolder = QStringLiteral("thumbs");
// Dropping many files at once imports only the first ones.
constexpr int kMaxDroppedPictures = 32;
constexpr int kLabelWidth = 154;

QStringList pictureFilters()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.webp"),
            QStringLiteral("*.JPG"), QStringLiteral("*.PNG"), QStringLiteral("*.jpeg"),
            QStringLiteral("*.JPEG")};
}

// The endings a drop takes (any letter case). GIF pictures are taken for the run although the
// catalogue does not list them at the next start.
bool isDroppablePicture(const QString& path)
{
    for (const char* ending : {"gif", "jpg", "png", "webp"})
        if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

// The base name shown under a tile: the file name up to its first dot.
QString pictureName(const QString& file)
{
    // For example, "sea.view.png" is shown as "sea"; renameItem keeps the rest, "view.png", as the
    // suffix.
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

QString pictureFilterText()
{
    return Backgrounds::tr("Image Files(*.png *.jpg *.webp)");
}

// Writes `image` whole, in the format the file's suffix selects, or leaves no file at all; the
// reason of a failure in `error`.
bool writePictureWhole(const QImage& image, const QString& path, QString* error = nullptr)
{
    // QSaveFile collects the data in a temporary file and puts it in place at commit(), so a file
    // that already lies at `path` survives a failed write.
    QSaveFile out(path);
    // Returning false lets a caller report the reason and leave in one statement.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    // The writer gets a device instead of a file name, so the format is named explicitly:
    // "Sea.JPG" gives "jpg".
    QImageWriter writer(&out, QFileInfo(path).suffix().toLower().toLatin1());
    if (!writer.write(image)) {
        const QString reason = writer.errorString();
        out.cancelWriting();
        return fail(reason);
    }
    return out.commit() || fail(out.errorString());
}

// The whole picture of a file, through the program's reader, which gets right the kinds of file
// Qt's own decoders misread (a 16-bit PNG with a transparent colour); null when unreadable.
QImage readBackgroundPicture(const QString& file)
{
    QImageReader reader(file);
    return readPicture(reader);
}

// Whether pictures of the file's suffix can be written (Qt reads GIF but writes none).
bool canWritePicture(const QString& path)
{
    return QImageWriter::supportedImageFormats().contains(
        QFileInfo(path).suffix().toLower().toLatin1());
}

} // namespace

// ---- the tile

BackgroundItem::BackgroundItem(QWidget* parent) : QWidget(parent)
{
    label = new QLabel(tr("Name"), this);
    label->setFixedWidth(kLabelWidth);
    label->setContentsMargins(0, 0, 0, 0);
    button = new BackgroundIconButton(this);
    button->setContentsMargins(2, 2, 2, 2);
    // Mouse events pass through the button to the tile, whose own handlers tell a click from a
    // drag. Without this the button would take the presses on the picture.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(button, &BackgroundIconButton::contextMenuClicked, this,
            &BackgroundItem::contextMenuEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addWidget(label);
    setContentsMargins(0, 0, 0, 0);
}

// Keeps the picture for the drag image as well as the button. The button is 2 pixels larger each
// way, so a 160x90 thumbnail gives a 162x92 button.
void BackgroundItem::addIcon(const QPixmap& picture)
{
    icon = picture;
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFixedSize(picture.width() + 2, picture.height() + 2);
}

void BackgroundItem::setName(const QString& text)
{
    name = text;
    // The label's width is fixed before this runs, so the name is cut to 152 pixels even while the
    // tile has not been laid out.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width() - 2));
    button->setAccessibleName(text);
    setAccessibleName(text);
}

QMimeData* BackgroundItem::dragMimeData() const
{
    auto* data = new QMimeData;
    // The bare path has no file scheme, so a receiver sees a URL whose toLocalFile() is empty.
    // That is how dragEnterEvent and dropEvent of the dialog refuse the library's own tiles.
    data->setData(QStringLiteral("text/uri-list"), path.toUtf8());
    data->setData(AssetCategoryList::tilePathMimeType(), path.toUtf8());
    data->setText(category);
    return data;
}

void BackgroundItem::onDelete(bool)
{
    emit deleteCalled(this);
}

void BackgroundItem::onRename(bool)
{
    emit renameCalled(this);
}

void BackgroundItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The drag distance is measured from this point, and clearing the flag gives each left
        // press a fresh chance to count as a click.
        dragStart = event->position().toPoint();
        dragging = false;
    }
}

void BackgroundItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A slight shake of the hand stays below the platform's drag distance and still ends as a
    // click.
    if ((event->position().toPoint() - dragStart).manhattanLength() <
        QApplication::startDragDistance()) {
        dragging = false;
        return;
    }
    // Set before the drag runs, so that a release arriving afterwards does not also make the
    // picture the background.
    dragging = true;
    // With an owner set, the drag is not a child of the tile and does not die with it should the
    // tile be destroyed while the drag runs.
    auto* drag = new QDrag(owner ? static_cast<QObject*>(owner) : this);
    drag->setMimeData(dragMimeData());
    drag->setPixmap(icon);
    // The pointer holds the picture at the middle of its top edge.
    drag->setHotSpot(QPoint(icon.width() / 2, 0));
    AssetCategoryList::runDrag(drag, Qt::MoveAction);
}

void BackgroundItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !dragging)
        emit buttonPressed(path);
}

void BackgroundItem::contextMenuEvent(QContextMenuEvent* event)
{
    // Pictures from the built-in root offer no menu, so they cannot be deleted or renamed from
    // here.
    if (included)
        return;
    // The menu lives on the stack but is a child of the tile. The tile must therefore outlive this
    // call, even when "Delete" is chosen; deleteItem sees to that with deleteLater().
    QMenu menu(this);
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    QAction* chosen = AssetCategoryList::runMenu(&menu, event->globalPos());
    // A menu closed without a choice matches neither action, and nothing happens.
    if (chosen == remove)
        onDelete();
    else if (chosen == rename)
        onRename();
}

// ---- the dialog

Backgrounds::Backgrounds(QWidget* parent)
    : AssetBrowser(AssetKind::Backgrounds, parent), m_cache(defaultThumbnailCache())
{
    setUp();
}

Backgrounds::Backgrounds(const QString& builtIn, const QString& user, const QString& cache,
                         QWidget* parent)
    : AssetBrowser(AssetKind::Backgrounds, parent), m_cache(cache)
{
    // The roots must be in place before setUp, which reads the library from them at once.
    setRoots(builtIn, user);
    setUp();
}

void Backgrounds::setUp()
{
    importButton = new QPushButton(tr("Import"), this);
    importButton->setToolTip(tr("Add more backgrounds to the backgrounds library."));
    loadButton = new QPushButton(tr("Load"), this);
    loadButton->setToolTip(tr("Load a background file directly into the scene."));
    addHeaderButton(importButton);
    addHeaderButton(loadButton);
    connect(importButton, &QPushButton::pressed, this, &Backgrounds::importButtonPressed);
    connect(loadButton, &QPushButton::pressed, this, &Backgrounds::importOnceButtonPressed);
    // The frame named its own widgets; the buttons came after.
    initializeAccessibleDialog(this, accessibleName(), accessibleDescription());
    buildLibrary();
}

QString Backgrounds::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Backgrounds");
}

QString Backgrounds::defaultThumbnailCache()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Vellumkin/BackgroundThumbnails");
}

QSize Backgrounds::thumbnailSize(const QSize& size)
{
    // An empty size has no proportions to keep; the answer is then an invalid size.
    if (size.isEmpty())
        return QSize();
    // Wide pictures become 160 wide, and square or tall ones 90 high; the huge other bound never
    // limits. So 1920x1080 gives 160x90, 1000x2000 gives 45x90 and 500x500 gives 90x90. Small
    // pictures are enlarged by the same rule: 16x9 also gives 160x90.
    return size.width() > size.height() ? size.scaled(160, 1 << 20, Qt::KeepAspectRatio)
                                        : size.scaled(1 << 20, 90, Qt::KeepAspectRatio);
}

std::vector<BackgroundItem*> Backgrounds::backgroundTiles() const
{
    std::vector<BackgroundItem*> out;
    // The cast holds as long as `tiles` contains nothing but the BackgroundItem objects that
    // makeTile adds.
    for (AssetTile* tile : tiles)
        out.push_back(static_cast<BackgroundItem*>(tile));
    return out;
}

QString Backgrounds::thumbnailPath(const QString& file) const
{
    const QFileInfo info(file);
    const QString folderPath = info.absolutePath();
    const QString builtIn = QDir(builtInRoot()).absolutePath();
    // An empty root must be ruled out first, since QDir takes an empty path for the current
    // directory. The slash in the prefix keeps a neighbour such as /app/bg2 from counting as part
    // of /app/bg.
    if (!builtInRoot().isEmpty() &&
        (folderPath == builtIn || folderPath.startsWith(builtIn + QLatin1Char('/')))) {
        const QString relative = QDir(builtIn).relativeFilePath(folderPath);
        const QString mirrored =
            relative == QStringLiteral(".") ? m_cache : m_cache + QLatin1Char('/') + relative;
        return mirrored + QLatin1Char('/') + kThumbFolder + QLatin1Char('/') + info.fileName();
    }
    return folderPath + QLatin1Char('/') + kThumbFolder + QLatin1Char('/') + info.fileName();
}

QStringList Backgrounds::items() const
{
    QStringList out;
    for (AssetTile* tile : tiles)
        out << tile->getPath();
    return out;
}

// Expects a picture that is not null; the callers check that before they come here.
QImage Backgrounds::makeThumbnail(const QImage& image, const QString& thumbFile)
{
    QDir().mkpath(QFileInfo(thumbFile).absolutePath());
    // thumbnailSize has already kept the proportions, so the picture is scaled to exactly that
    // size.
    const QImage scaled =
        image.scaled(thumbnailSize(image.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A thumbnail that cannot be kept is made again next time; the tile shows it either way.
    writePictureWhole(scaled, thumbFile);
    return scaled;
}

bool Backgrounds::thumbnailCurrent(const QString& file, const QString& thumbFile) const
{
    // A thumbnail kept beside its picture has a path that begins with the picture's folder, so for
    // the user's pictures existence decides and the dates are not compared.
    const QFileInfo thumb(thumbFile);
    // A cached thumbnail of a built-in picture is made again when the program brings a newer
    // picture under the same name.
    const bool stale = thumb.exists() && !thumbFile.startsWith(QFileInfo(file).absolutePath()) &&
                       thumb.lastModified() < QFileInfo(file).lastModified();
    return thumb.exists() && !stale;
}

// When set, this is called with a picture's path just before that picture is read. The calls come
// from several threads at once, so the function must be fit for that and must not be replaced
// while makeThumbnails runs. An exception it throws costs that picture its thumbnail.
std::function<void(const QString&)> backgroundThumbnailStarting;

// Gives one image per file in the order of `files`, null where the picture could not be read or an
// exception ended the work. The calling thread shares the work and returns when all of it is done.
std::vector<QImage> Backgrounds::makeThumbnails(const QStringList& files)
{
    std::vector<QImage> made(std::size_t(files.size()));
    // The paths are worked out before any thread starts, so the workers read finished strings and
    // do not call thumbnailPath.
    std::vector<QString> thumbs;
    for (const QString& file : files)
        thumbs.push_back(thumbnailPath(file));
    // Taking the next index is atomic, so each picture goes to one worker. Each writes just its
    // own slot of `made`, whose size is fixed beforehand, and no lock is needed.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int k = next++; k < files.size(); k = next++) {
            // A picture that memory cannot hold gets no thumbnail, as one that cannot be read.
            try {
                if (backgroundThumbnailStarting)
                    backgroundThumbnailStarting(files[k]);
                // A JPEG is decoded straight at a fraction of its size: a 4K picture costs a
                // thumbnail's work, not a full decode and a scale.
                QImageReader reader(files[k]);
                const QSize size = reader.size();
                // Some formats do not tell their size before decoding; such a picture is read in
                // full and scaled further down.
                if (size.isValid())
                    reader.setScaledSize(thumbnailSize(size));
                const QImage image = readPicture(reader);
                if (image.isNull())
                    continue;
                QDir().mkpath(QFileInfo(thumbs[std::size_t(k)]).absolutePath());
                const QSize thumbSize = thumbnailSize(image.size());
                // A picture that the reader already delivered at thumbnail size is taken as it is,
                // which saves a second scaling.
                made[std::size_t(k)] =
                    image.size() == thumbSize
                        ? image
                        : image.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                // A thumbnail that cannot be kept is made again next time.
                writePictureWhole(made[std::size_t(k)], thumbs[std::size_t(k)]);
            } catch (...) {
                // The slot is emptied even if the image was already in it, for instance when
                // writing the file threw. Nothing may leave this function on a pool thread, since
                // an uncaught exception there ends the program.
                made[std::size_t(k)] = QImage();
            }
        }
    };
    QThreadPool pool;
    // The calling thread counts as one worker, so the pool gets one fewer: with 4 workers and 10
    // files it gets 3, with 2 files it gets 1, and with none or one it gets nothing.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
    for (int w = 1; w < std::min<int>(workers, int(files.size())); ++w)
        pool.start(work);
    work();
    // The workers hold references to the locals above, so they must have finished before this
    // function returns. The count below can then be a plain sum.
    pool.waitForDone();
    for (const QImage& image : made)
        m_thumbnailsMade += image.isNull() ? 0 : 1;
    return made;
}

QPixmap Backgrounds::thumbnailFor(const QString& file)
{
    const QString thumbFile = thumbnailPath(file);
    if (thumbnailCurrent(file, thumbFile)) {
        // A thumbnail file that exists but cannot be loaded falls through and is made again from
        // the picture.
        QPixmap pixmap(thumbFile);
        if (!pixmap.isNull())
            return pixmap;
    }
    const QImage image = readBackgroundPicture(file);
    if (image.isNull())
        return QPixmap();
    ++m_thumbnailsMade;
    return QPixmap::fromImage(makeThumbnail(image, thumbFile));
}

BackgroundItem* Backgrounds::makeTile(const QString& file, const QPixmap& icon,
                                      const QString& category, bool included)
{
    auto* tile = new BackgroundItem(this);
    tile->included = included;
    tile->setName(pictureName(file));
    tile->addIcon(icon);
    tile->setPath(file);
    tile->category = category;
    tile->owner = this;
    // The tile starts hidden and joins the list, not the grid. Whoever adds tiles has to fill the
    // grid afterwards, once for a whole batch.
    tile->hide();
    addTile(tile);
    connect(tile, &BackgroundItem::buttonPressed, this, &Backgrounds::onButtonPressed);
    connect(tile, &BackgroundItem::deleteCalled, this, &Backgrounds::deleteItem);
    connect(tile, &BackgroundItem::renameCalled, this, &Backgrounds::renameItem);
    return tile;
}

void Backgrounds::buildLibrary()
{
    // A second build (other roots) starts afresh.
    const std::vector<BackgroundItem*> previous = backgroundTiles();
    // The list is emptied before the tiles are deleted, so it does not hold pointers to destroyed
    // tiles.
    setTileList({});
    for (BackgroundItem* tile : previous)
        delete tile;
    categoryList->clear();
    // Dropped together with the cleared entries, so no pointer into the previous build's list is
    // kept.
    allItem = nullptr;

    QStringList categories;
    struct Picture
    {
        QString file;
        QString category;
        bool included = false;
    };
    std::vector<Picture> pictures;
    const auto walk = [&](const QString& root, bool included) {
        if (root.isEmpty())
            return;
        const QDir dir(root);
        const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& sub : folders) {
            if (sub == kThumbFolder)
                continue;
            const QDir category(dir.filePath(sub));
            for (const QString& name :
                 category.entryList(pictureFilters(), QDir::Files, QDir::Name))
                pictures.push_back(
                    {root + QLatin1Char('/') + sub + QLatin1Char('/') + name, sub, included});
            // A folder found under both roots becomes one category, in the place the built-in root
            // gave it. A folder without pictures is listed too.
            if (!categories.contains(sub))
                categories << sub;
        }
        for (const QString& name : dir.entryList(pictureFilters(), QDir::Files, QDir::Name))
            pictures.push_back({root + QLatin1Char('/') + name, kLooseBackgrounds, included});
    };
    // The built-in root goes first, so its categories and pictures come before the user's.
    walk(builtInRoot(), true);
    walk(userRoot(), false);
    // Pictures with no current thumbnail file get theirs made in one batch across threads; the
    // others' are read from their files as the tiles are made, in the catalogue's order.
    QStringList missing;
    // Holds each picture's index in `missing`, or -1 when its thumbnail is current. With pictures
    // A, B and C of which just B lacks one, `missing` is {B} and this is {-1, 0, -1}.
    std::vector<int> madeAt(pictures.size(), -1);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!thumbnailCurrent(pictures[i].file, thumbnailPath(pictures[i].file))) {
            madeAt[i] = int(missing.size());
            missing << pictures[i].file;
        }
    const std::vector<QImage> made = makeThumbnails(missing);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        // The threads deliver QImage and the change to QPixmap happens here, because pixmaps
        // belong to the GUI thread. An unreadable picture still gets a tile, with an empty icon.
        const QPixmap icon = madeAt[i] >= 0 ? QPixmap::fromImage(made[std::size_t(madeAt[i])])
                                            : thumbnailFor(p.file);
        makeTile(p.file, icon, p.category, p.included)->setToolTip(p.file);
    }
    setCategories(categories);
    selectCategory(kAllBackgrounds);
    fillLayout(tiles, kAllBackgrounds);
}

void Backgrounds::showAllTiles()
{
    selectCategory(kAllBackgrounds);
    fillLayout(tiles, kAllBackgrounds);
}

QString Backgrounds::browseStart() const
{
    const QString remembered = Director::instance().lastBrowseFolder;
    // The remembered folder may have been removed since; the desktop is the fallback.
    return !remembered.isEmpty() && QDir(remembered).exists()
               ? remembered
               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void Backgrounds::onButtonPressed(const QString& file)
{
    Director& director = Director::instance();
    // After a failure the dialog stays open, so another picture can be chosen.
    if (!useAsBackground(file))
        return;
    director.updateProperties();
    reject();
}

void Backgrounds::importOnceButtonPressed()
{
    const QString file = installedUserMessages().askOpenFileName(
        nullptr, tr("Add Images"), browseStart(), pictureFilterText());
    if (file.isEmpty())
        return;
    Director& director = Director::instance();
    // The folder is remembered even if the picture then turns out to be unusable.
    director.updateBrowseFolder(QFileInfo(file).absolutePath());
    if (useAsBackground(file))
        accept();
}

// A picture that cannot be read leaves the scene as it was; the person is told why, or a click
// on its tile or a Load would seem to do nothing.
bool Backgrounds::useAsBackground(const QString& file)
{
    QString error;
    if (Director::instance().addBackground(file, &error))
        return true;
    installedUserMessages().showWarning(this, tr("Backgrounds"),
                                        tr("The picture %1 could not be made the background.\n\n%2")
                                            .arg(QDir::toNativeSeparators(file), error));
    return false;
}

void Backgrounds::importButtonPressed()
{
    const QStringList files = installedUserMessages().askOpenFileNames(
        nullptr, tr("Add Images"), browseStart(), pictureFilterText());
    // importFile reports its own failures, so one bad picture does not keep the rest from being
    // imported.
    for (const QString& file : files)
        importFile(file, false);
    // A cancelled dialog gives an empty list, and front() below needs at least one entry.
    if (files.isEmpty())
        return;
    Director::instance().updateBrowseFolder(QFileInfo(files.front()).absolutePath());
    showAllTiles();
}

// With `alreadyStored` the file must lie directly in the user's root, because the tile is given
// the path made from that root and the file name. Returns false, after a message, when no tile was
// made.
bool Backgrounds::importFile(const QString& file, bool alreadyStored)
{
    const QString root = userRoot();
    QDir().mkpath(root);
    const QString fileName = QFileInfo(file).fileName();
    // A picture of the library is not brought in twice.
    if (!alreadyStored && liesInUserRoot(file)) {
        installedUserMessages().showMessage(
            tr("The picture %1 is already in the background library.").arg(fileName));
        return false;
    }
    const QString destination = root + QLatin1Char('/') + fileName;
    // An existing file is not overwritten; the import is refused instead.
    if (!alreadyStored && QFileInfo::exists(destination)) {
        installedUserMessages().showMessage(
            tr("The destination folder already has a file called %1.").arg(fileName));
        return false;
    }
    QDir().mkpath(root + QLatin1Char('/') + kThumbFolder);
    // The picture is read before anything is copied, so an unreadable file does not end up in the
    // library.
    const QImage image = readBackgroundPicture(file);
    if (image.isNull()) {
        installedUserMessages().showMessage(
            tr("The picture %1 cannot be read: it was not added to the background library.")
                .arg(fileName));
        return false;
    }
    if (!alreadyStored) {
        // The library keeps a fresh encoding of the picture; of a kind Qt cannot write (GIF) it
        // keeps the file as it came, so that its tile uses a picture that exists.
        QString reason;
        bool copied = false;
        if (canWritePicture(destination)) {
            copied = writePictureWhole(image, destination, &reason);
        } else {
            QFile source(file);
            copied = source.copy(destination);
            if (!copied)
                reason = source.errorString();
        }
        if (!copied) {
            installedUserMessages().showMessage(
                tr("The picture %1 could not be copied into the background folder %2.")
                    .arg(fileName, QDir::toNativeSeparators(root)) +
                QStringLiteral("\n\n") + reason);
            return false;
        }
    }
    // This is the same place thumbnailPath gives for a picture directly in the user's root, which
    // lets a later delete or rename find the thumbnail.
    const QImage scaled =
        makeThumbnail(image, root + QLatin1Char('/') + kThumbFolder + QLatin1Char('/') + fileName);
    makeTile(destination, QPixmap::fromImage(scaled), kLooseBackgrounds, false);
    // For the other imports the callers refill the grid once, after their last file.
    if (alreadyStored)
        showAllTiles();
    return true;
}

void Backgrounds::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls() || data->urls().isEmpty()) {
        event->ignore();
        return;
    }
    // The first URL alone decides whether the drag is accepted; dropEvent sorts out the rest.
    const QString first = data->urls().front().toLocalFile();
    if (!first.isEmpty() && isDroppablePicture(first))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Backgrounds::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    QStringList files;
    // The limit counts URLs, not usable pictures: of 40 dropped files the last 8 are not looked
    // at, even if some of the first 32 are skipped.
    for (int i = 0; i < urls.size() && i < kMaxDroppedPictures; ++i) {
        // A tile's own drag carries a plain path, no file URL: it imports nothing.
        const QString file = urls[i].toLocalFile();
        if (!file.isEmpty() && isDroppablePicture(file))
            files << file;
    }
    for (const QString& file : files)
        importFile(file, false);
    if (!files.isEmpty())
        showAllTiles();
}

void Backgrounds::deleteItem(BackgroundItem* item)
{
    if (!item)
        return;
    UserMessages& messages = installedUserMessages();
    if (!messages.askYesNo(parentWidget(), tr("Vellumkin"),
                           tr("Are you sure you want to delete this item?\n"), true))
        return;
    const QString file = item->getPath();
    // If the file has already vanished, the tile is simply taken away.
    if (QFileInfo::exists(file)) {
        QFile gone(file);
        // A file that cannot be removed keeps its tile and its thumbnail.
        if (!gone.remove()) {
            messages.showMessage(tr("Unable to delete the file.") + QStringLiteral("\n\n") +
                                 gone.errorString());
            return;
        }
        const QString thumb = thumbnailPath(file);
        if (QFileInfo::exists(thumb))
            QFile::remove(thumb);
    }
    // The tile leaves the grid before the list: the refill only takes out tiles still listed.
    clearLayout();
    removeTiles([&file](AssetTile* tile) { return tile->getPath() == file; });
    fillLayout(tiles, currentCategory);
    item->hide();
    // The request comes from the tile's own menu handler, which is still running. Deleting the
    // tile at once would destroy it and the menu under that handler.
    item->deleteLater();
}

void Backgrounds::renameItem(BackgroundItem* item)
{
    if (!item)
        return;
    const QString text =
        installedUserMessages().askText(nullptr, tr("Choose a Name"), tr("Name: "), true);
    // An empty answer changes nothing.
    if (text.isEmpty() || !nameCharactersUsable(text))
        return;
    const QFileInfo info(item->getPath());
    const QString folderPath = info.absolutePath();
    // The suffix starts at the first dot, matching pictureName: "sea.view.png" renamed to "lake"
    // becomes "lake.view.png".
    const QString suffix = info.completeSuffix();
    const QString candidate = firstFreeFileName(folderPath, text, suffix);
    const QString target = folderPath + QLatin1Char('/') + candidate + QLatin1Char('.') + suffix;
    QString reason;
    if (!renamePath(item->getPath(), target, &reason)) {
        installedUserMessages().showMessage(tr("Unable to rename the file.") +
                                            QStringLiteral("\n\n") + reason);
        return;
    }
    // Must come before setPath, since the old thumbnail is found through the path the tile still
    // holds. Without the move the renamed picture would need a new thumbnail and the old one would
    // be left behind.
    const QString oldThumb = thumbnailPath(item->getPath());
    if (QFileInfo::exists(oldThumb))
        QFile::rename(oldThumb, thumbnailPath(target));
    // Shows the name the file really got, which can differ from the typed one when that was taken.
    item->setName(candidate);
    item->setPath(target);
    item->setToolTip(target);
    fillLayout(tiles, currentCategory);
}
