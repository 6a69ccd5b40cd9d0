// Drops on the canvas: image data, project files, library item files and image files.
#include "director/core/director.h"
#include "director/images/work_beside_window.h"
#include "library/library_item_files.h"
#include "seams/user_messages.h"
#include "viewer/viewer.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Only the first URLs of a drag are looked at.
constexpr int kMaxDropUrls = 32;

bool isProjectUrl(const QUrl& url)
{
    return url.toLocalFile().endsWith(QLatin1String(".vkproj"), Qt::CaseSensitive);
}

bool isLibraryFileUrl(const QUrl& url)
{
    return url.toLocalFile().endsWith(QLatin1String(".vklib"), Qt::CaseInsensitive);
}

bool isLibraryReferenceUrl(const QUrl& url)
{
    return !isLibraryFileUrl(url) &&
           url.toString().endsWith(QLatin1String(".vklib"), Qt::CaseInsensitive);
}

bool hasImageSuffix(const QString& text)
{
    for (const char* suffix : {"gif", "jpg", "png", "webp"})
        if (text.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

// The files a drop did not add to the library: their names, then the reason they share, or one
// line for each with its own.
QString notImportedText(const QList<std::pair<QString, QString>>& files)
{
    const bool oneReason = std::all_of(files.begin(), files.end(), [&](const auto& file) {
        return file.second == files.front().second;
    });
    QStringList lines;
    for (const auto& [name, reason] : files)
        lines << (oneReason || reason.isEmpty() ? name : name + QStringLiteral(": ") + reason);
    QString text = Viewer::tr("Not added to the Library:\n%1").arg(lines.join(QLatin1Char('\n')));
    if (oneReason && !files.front().second.isEmpty())
        text += QStringLiteral("\n\n") + files.front().second;
    return text;
}

QStringList libraryFoldersOrDefault(const QStringList& folders)
{
    if (!folders.isEmpty())
        return folders;
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/Vellumkin/Library")};
}

// A tile's item file that is gone (deleted behind the panel's back) still names a place inside a
// library folder: handed on, placing it says the item could not be found. Judged by the written
// path, as nothing on disk is left to resolve; ".." cannot lead out of the folders.
QString missingTileItemPath(const QString& path, const QStringList& folders)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return QString();
    const QString cleaned = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& folder : libraryFoldersOrDefault(folders)) {
        for (const QString& root : {QDir::cleanPath(QFileInfo(folder).absoluteFilePath()),
                                    QFileInfo(folder).canonicalFilePath()}) {
            if (!root.isEmpty() && cleaned.startsWith(root + QLatin1Char('/')))
                return cleaned;
        }
    }
    return QString();
}

QPointF dropScenePoint(const Viewer& viewer, const QPointF& widgetPos)
{
    // Whole pixels, halves away from zero.
    const QPointF whole(std::round(widgetPos.x()), std::round(widgetPos.y()));
    return viewer.translateClickPos(whole - viewer.panOffset);
}

} // namespace

QString Viewer::acceptedLibraryReference(const QString& text) const
{
    const QUrl url(text);
    if (url.isLocalFile())
        return acceptedLibraryItemPath(url.toLocalFile());
    if (url.scheme().isEmpty())
        return acceptedLibraryItemPath(text);
    return QString();
}

QString Viewer::acceptedLibraryItemPath(const QString& path) const
{
    // A reference from a foreign drag could name any file; only items kept in the library
    // folders are placed.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return QString();
    for (const QString& folder : libraryFoldersOrDefault(libraryItemFolders)) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && canonical.startsWith(root + QLatin1Char('/')))
            return canonical;
    }
    return QString();
}

void Viewer::dragEnterEvent(QDragEnterEvent* event)
{
    // While pictures or a video are read beside the window, a drop would edit (or replace) the
    // document the reading is for: the drag is refused until the reading ends.
    if (workBesideWindowRunning()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (data->hasImage() || data->hasFormat(LibraryItemFiles::dragMimeType())) {
        event->accept();
        return;
    }
    if (!data->hasUrls() || data->urls().isEmpty()) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = data->urls();
    const QString first = urls.front().toString();
    for (int i = 0; i < urls.size() && i < kMaxDropUrls; ++i) {
        const QUrl& url = urls[i];
        if (isProjectUrl(url) || isLibraryFileUrl(url) || isLibraryReferenceUrl(url)) {
            event->acceptProposedAction();
            return;
        }
        if (hasImageSuffix(first)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
        event->ignore();
    }
}

void Viewer::dropEvent(QDropEvent* event)
{
    // A drag that entered before the reading began still ends here.
    if (workBesideWindowRunning()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    const QPointF point = dropScenePoint(*this, event->position());
    // A library tile hands over its item file's path as it is: placed, never imported.
    if (data->hasFormat(LibraryItemFiles::dragMimeType())) {
        const QString carried = QString::fromUtf8(data->data(LibraryItemFiles::dragMimeType()));
        QString path = acceptedLibraryItemPath(carried);
        if (path.isEmpty())
            path = missingTileItemPath(carried, libraryItemFolders);
        if (!path.isEmpty()) {
            if (dropCalls.addFigureFromLibrary)
                dropCalls.addFigureFromLibrary(path, point);
            else if (director)
                director->addFigureFromLibrary(path, point);
        }
        event->acceptProposedAction();
        return;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (dropCalls.imageDragged)
            dropCalls.imageDragged(image, point);
        else if (director)
            director->imageDragged(image, point);
    }
    if (!data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        event->ignore();

    QStringList images;
    bool imported = false;
    bool projectOpened = false;
    // The library files that were not imported, with the reason of each.
    QList<std::pair<QString, QString>> notImported;
    for (int i = 0; i < urls.size() && i < kMaxDropUrls; ++i) {
        const QUrl& url = urls[i];
        if (isProjectUrl(url)) {
            if (dropCalls.openProject)
                dropCalls.openProject(url.toLocalFile());
            else if (director)
                director->openProject(url.toLocalFile());
            projectOpened = true;
            break;
        }
        if (isLibraryFileUrl(url)) {
            const QString path = url.toLocalFile();
            if (!QFileInfo::exists(path))
                return; // the whole drop ends here, silently
            bool ok = false;
            QString error;
            if (dropCalls.importLibraryFile)
                ok = dropCalls.importLibraryFile(path, &error);
            else if (director && director->library)
                ok = director->library->importFile(path, &error);
            else
                error = tr("The Library is not available.");
            imported = imported || ok;
            if (!ok)
                notImported.append({QFileInfo(path).fileName(), error});
            continue;
        }
        if (isLibraryReferenceUrl(url)) {
            const QString path = acceptedLibraryReference(url.toString());
            if (path.isEmpty())
                continue;
            if (dropCalls.addFigureFromLibrary)
                dropCalls.addFigureFromLibrary(path, point);
            else if (director)
                director->addFigureFromLibrary(path, point);
            continue;
        }
        if (hasImageSuffix(url.toLocalFile()))
            images << url.toLocalFile();
    }

    if (!notImported.isEmpty())
        installedUserMessages().showWarning(window(), tr("Add to Library"),
                                            notImportedText(notImported));
    if (imported) {
        installedUserMessages().showMessage(tr("Files successfully added to the Library."));
        return;
    }
    // Images picked up before a project in the same drop belong to the scene being left, not
    // to the project that opens: none is placed.
    if (!images.isEmpty() && !projectOpened) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const Qt::KeyboardModifiers held =
            event->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool replace = held == Qt::ControlModifier;
        if (dropCalls.imageDropped)
            dropCalls.imageDropped(images, point, replace);
        else if (director)
            director->imageDropped(images, point, replace);
    }
    event->acceptProposedAction();
}
