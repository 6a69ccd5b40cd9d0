/*
 * Builds a library tile and runs its mouse behaviour: hovering plays a short reel of stored
 * pictures, pressing starts a drag, and a right click offers Delete and Rename. A first hover
 * waits for a delay timer, then a pool thread reads the reel and the result is queued back to the
 * GUI thread, where a second timer steps through the pictures. The tile keeps its real icon apart
 * from what the button shows, so stopping a preview can put the icon back. The reader and the drag
 * runner are process-wide and replaceable, and the reader is guarded by a mutex because it is a
 * shared function object.
 */
#include "panels/library_item.h"

#include "director/core/director.h"
#include "director/project/stored_project_entries.h"
#include "library/library_item_files.h"
#include "panels/library.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>

#include <map>
#include <mutex>

namespace {

constexpr int kHoverDelayMs = 220;
constexpr int kPreviewStepMs = 100;
constexpr int kMaxPreviewFrames = 10;
const QSize kIconShown(80, 80);

std::mutex g_readerMutex;
LibraryItem::PreviewReader g_previewReader;
LibraryItem::DragRunner g_dragRunner;

// Returns a copy, so the lock is held just while copying and not during the slow file read.
// Without an installed reader it falls back to one that reads the stored reel, bounded by the
// tile's largest kept picture size.
LibraryItem::PreviewReader currentPreviewReader()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    if (g_previewReader)
        return g_previewReader;
    return [](const QString& path, int maxCount) {
        return storedPreviewReel(path, maxCount, LibraryItem::keptPictureBox());
    };
}

} // namespace

std::vector<QPixmap> reelPixmaps(const std::vector<QImage>& images)
{
    // A reel whose pictures are one decoded picture (one stored picture named by every entry)
    // gets one pixmap of it.
    std::vector<QPixmap> pixmaps;
    pixmaps.reserve(images.size());
    std::map<qint64, QPixmap> made;
    for (const QImage& image : images) {
        // QImage copies that share their data have the same cacheKey, so a reel of ten entries
        // naming one picture converts once and yields ten handles to one pixmap. The order and
        // length of the input are kept.
        auto [found, fresh] = made.try_emplace(image.cacheKey());
        if (fresh)
            found->second = QPixmap::fromImage(image);
        pixmaps.push_back(found->second);
    }
    return pixmaps;
}

void LibraryIconButton::contextMenuEvent(QContextMenuEvent* event)
{
    // The base handler is not called; the tile decides what the menu holds. The event pointer is
    // valid just during this emit, so receivers must be connected directly, not queued.
    emit contextMenuClicked(event);
}

void LibraryIconButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    emit hoverEntered();
}

void LibraryIconButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    emit hoverLeft();
}

LibraryItem::LibraryItem(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(tr("Name"), this);
    // Names come from file names: never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    // setName shortens the text to this width less 2, that is 94 pixels, so the width has to be
    // fixed before a name is set.
    m_label->setFixedWidth(96);
    m_label->setContentsMargins(0, 0, 0, 0);
    m_button = new LibraryIconButton(this);
    m_button->setContentsMargins(2, 2, 2, 2);
    connect(m_button, &QPushButton::released, this, &LibraryItem::onReleased);
    // The drag starts on the press itself, with no minimum pointer movement.
    connect(m_button, &QPushButton::pressed, this, &LibraryItem::onPressed);
    connect(m_button, &LibraryIconButton::contextMenuClicked, this,
            [this](QContextMenuEvent* event) { contextMenuEvent(event); });
    connect(m_button, &LibraryIconButton::hoverEntered, this, &LibraryItem::onIconHoverEntered);
    connect(m_button, &LibraryIconButton::hoverLeft, this, &LibraryItem::onIconHoverLeft);

    m_hoverDelay = new ClockTimer(this);
    m_hoverDelay->setSingleShot(true);
    m_hoverDelay->setInterval(kHoverDelayMs);
    connect(m_hoverDelay, &ClockTimer::timeout, this, &LibraryItem::startHoverPreview);
    m_previewTimer = new ClockTimer(this);
    m_previewTimer->setInterval(kPreviewStepMs);
    connect(m_previewTimer, &ClockTimer::timeout, this, &LibraryItem::advancePreview);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addWidget(m_label);
    setContentsMargins(0, 0, 0, 0);
}

LibraryItem::~LibraryItem() = default;

// An unchanged path keeps the loaded reel; a new one drops it, since the pictures belong to the
// old file.
void LibraryItem::setPath(const QString& newPath)
{
    if (newPath == path)
        return;
    path = newPath;
    resetPreviewCache();
}

void LibraryItem::setName(const QString& newName)
{
    name = newName;
    const QFontMetrics metrics(m_label->font());
    // The label may show a shortened name, while the accessible names and getName keep the full
    // one.
    m_label->setText(metrics.elidedText(name, Qt::ElideRight, m_label->width() - 2));
    m_button->setAccessibleName(name);
    setAccessibleName(name);
}

void LibraryItem::addIcon(const QPixmap& pixmap)
{
    icon = pixmap;
    m_button->setFixedSize(88, 88);
    // The icon is stored first because resetPreviewCache, through stopHoverPreview, puts the
    // stored icon back on the button.
    setIconPixmap(icon);
    resetPreviewCache();
}

void LibraryItem::setIconPixmap(const QPixmap& pixmap)
{
    m_shown = pixmap;
    m_button->setIcon(QIcon(pixmap));
    m_button->setIconSize(kIconShown);
}

void LibraryItem::resetPreviewCache()
{
    stopHoverPreview();
    m_previewFrames.clear();
    m_previewLoaded = false;
    m_previewIndex = 0;
}

bool LibraryItem::previewPlaying() const
{
    return m_previewTimer->isActive();
}

void LibraryItem::onIconHoverEntered()
{
    if (path.isEmpty() || path == QLatin1String("vrel"))
        return;
    // A reel already read skips the hover delay. One that was read and came back empty is
    // remembered as loaded, so the file is not read again on each hover.
    if (m_previewLoaded) {
        if (m_previewFrames.empty())
            return;
        m_previewIndex = 0;
        m_previewTimer->start();
        return;
    }
    m_hoverDelay->start();
}

void LibraryItem::onIconHoverLeft()
{
    stopHoverPreview();
}

void LibraryItem::startHoverPreview()
{
    if (path.isEmpty() || path == QLatin1String("vrel"))
        return;
    // Reached when a reel arrived while the delay was still running: it is played from memory
    // instead of being read twice.
    if (m_previewLoaded) {
        if (!m_previewFrames.empty() && m_button->underMouse()) {
            m_previewIndex = 0;
            setIconPixmap(m_previewFrames.front());
            m_previewTimer->start();
        }
        return;
    }
    if (m_button->underMouse())
        startPreviewRead();
}

void LibraryItem::startPreviewRead()
{
    // A tile gone before its reel arrives drops the result; the reel is read off the GUI thread
    // and turned into pixmaps on it.
    QPointer<LibraryItem> guard(this);
    // The job gets its own copies of the path, request number and reader, because it must not
    // touch the tile's members from the worker thread. The guard is tested on the GUI thread
    // alone, where the tile is destroyed.
    const QString file = path;
    const int request = m_previewRequest;
    const PreviewReader reader = currentPreviewReader();
    previewPool().start([guard, file, request, reader] {
        // A reel that cannot be read (out of memory) is no reel: the tile keeps its icon.
        std::vector<QImage> images;
        try {
            images = reader(file, kMaxPreviewFrames);
        } catch (...) {
            images.clear();
        }
        // A job can outlast the application object; with nothing left to post to, the result is
        // dropped.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guard, request, images = std::move(images)] {
                if (!guard)
                    return;
                guard->showPreviewFrames(request, reelPixmaps(images));
            },
            Qt::QueuedConnection);
    });
}

// Frames are stored even when they are not played, so the next hover has them. For example, a read
// starts with request 0 and the pointer leaves, which raises the counter to 1: on arrival the reel
// is kept but stays still, unless the pointer is back on the icon.
void LibraryItem::showPreviewFrames(int request, const std::vector<QPixmap>& frames)
{
    m_previewLoaded = true;
    m_previewFrames = frames;
    if (m_previewFrames.empty())
        return;
    if (request != m_previewRequest && !m_button->underMouse())
        return;
    m_previewIndex = 0;
    setIconPixmap(m_previewFrames.front());
    m_previewTimer->start();
}

void LibraryItem::advancePreview()
{
    if (m_previewFrames.empty())
        return;
    // Wraps at the end: with 10 frames, index 9 goes to 0. A single frame stays at 0, and the
    // empty check above keeps the modulo from dividing by zero.
    m_previewIndex = (m_previewIndex + 1) % int(m_previewFrames.size());
    setIconPixmap(m_previewFrames[size_t(m_previewIndex)]);
}

// Raising the request number marks a read still under way as belonging to an ended hover; the read
// itself is not cancelled. A tile with no icon yet keeps whatever the button shows.
void LibraryItem::stopHoverPreview()
{
    m_hoverDelay->stop();
    m_previewTimer->stop();
    ++m_previewRequest;
    m_previewIndex = 0;
    if (!icon.isNull())
        setIconPixmap(icon);
}

void LibraryItem::onPressed()
{
    // Puts the real icon back and stops the timers before the drag takes over the mouse.
    stopHoverPreview();
    auto* data = new QMimeData;
    // A private format: the path is handed over as it is, with no URL parsing on the way, and
    // the canvas places the item rather than importing it.
    data->setData(LibraryItemFiles::dragMimeType(), path.toUtf8());
    QObject* source = this;
    // The panel is the drag's source and parent when there is one; the cast gives null otherwise,
    // and the tile stands in.
    if (auto* panel = dynamic_cast<Library*>(Director::instance().library))
        source = panel;
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, 0));
    // Set before the drag runs, because exec does not return until the drag has ended.
    if (auto* panel = dynamic_cast<Library*>(Director::instance().library))
        panel->drag = drag;
    if (g_dragRunner)
        g_dragRunner(drag);
    else
        drag->exec(Qt::MoveAction);
}

void LibraryItem::onReleased()
{}

void LibraryItem::onDelete(bool)
{
    emit deleteCalled(this);
}

void LibraryItem::onRename(bool)
{
    emit renameCalled(this);
}

void LibraryItem::contextMenuEvent(QContextMenuEvent* event)
{
    if (included)
        return;
    QMenu menu;
    QAction* remove = menu.addAction(tr("Delete"));
    QAction* rename = menu.addAction(tr("Rename"));
    // exec returns null when the menu is dismissed, which matches neither action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == remove)
        onDelete();
    else if (chosen == rename)
        onRename();
}

void LibraryItem::setPreviewReader(PreviewReader reader)
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    g_previewReader = std::move(reader);
}

void LibraryItem::setDragRunner(DragRunner runner)
{
    g_dragRunner = std::move(runner);
}

QThreadPool& LibraryItem::previewPool()
{
    static QThreadPool pool;
    // A function-local static is initialised once even with several callers, so the thread limit
    // is set a single time.
    static const bool sized = [] {
        pool.setMaxThreadCount(2);
        return true;
    }();
    (void)sized;
    return pool;
}

bool confirmAndRemoveLibraryItemFile(QWidget* parent, const LibraryItem& item)
{
    UserMessages& messages = installedUserMessages();
    if (item.included) {
        messages.showMessage(
            QCoreApplication::translate("Library", "Unable to delete included figures."));
        return false;
    }
    if (!messages.askYesNo(
            parent, QCoreApplication::translate("Library", "Vellumkin"),
            QCoreApplication::translate("Library", "Are you sure you want to delete this item?\n"),
            true))
        return false;
    const QString path = item.getPath();
    // A file that stays on disk keeps its tile: it would come back at the next start anyway.
    QFile file(path);
    // A file that is already missing counts as removed, so its tile can still be taken away.
    if (file.exists() && !file.remove()) {
        messages.showMessage(QCoreApplication::translate("Library", "Unable to delete the file.") +
                             QStringLiteral("\n\n") + file.errorString());
        return false;
    }
    return true;
}
