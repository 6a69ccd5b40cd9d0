// Rebuilding the stop-motion layer from a folder of stills: one key per picture, held one frame,
// in the folder's numbered order, as one undo step. The files are used where they are; nothing is
// copied, moved or deleted.
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/images/work_beside_window.h"
#include "director/stopmotion/stop_motion_document.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "media/image_sequence.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/still_image.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

const char* const kRebuildTitle = QT_TRANSLATE_NOOP("Director", "Rebuild Stop Motion");

bool isStillSuffix(const QString& suffix)
{
    static const QStringList kSuffixes = {QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                          QStringLiteral("png"),  QStringLiteral("tif"),
                                          QStringLiteral("tiff"), QStringLiteral("webp"),
                                          QStringLiteral("bmp")};
    return kSuffixes.contains(suffix.toLower());
}

bool isVariantFolderName(const QString& name)
{
    return name == QLatin1String("Images") || name == QLatin1String("LiveView");
}

struct RebuildSource
{
    QString source;           // the folder whose stills are listed
    QString root;             // the capture root the store moves to
    bool captureTree = false; // the root holds (or is meant to hold) the capture folders
};

// A capture folder, its Images folder and its LiveView folder all give the capture folder as the
// root and its Images folder as the source: every capture has its Images file, while LiveView
// holds only the captures that had a live frame, and a key shows its Images picture (or the
// LiveView one beside it) by name whichever folder was chosen. Any other folder is listed itself;
// its parent becomes the root, but it is no capture tree, so no folders are made there.
RebuildSource rebuildSourceFor(const QString& chosen)
{
    const QDir dir(QFileInfo(chosen).absoluteFilePath());
    RebuildSource r;
    if (QFileInfo(dir.filePath(QStringLiteral("Images"))).isDir()) {
        r.root = dir.absolutePath();
        r.source = dir.absoluteFilePath(QStringLiteral("Images"));
        r.captureTree = true;
        return r;
    }
    QDir parent = dir;
    const bool hasParent = parent.cdUp();
    if (hasParent && isVariantFolderName(dir.dirName()) &&
        QFileInfo(parent.filePath(QStringLiteral("Images"))).isDir()) {
        r.root = parent.absolutePath();
        r.source = parent.absoluteFilePath(QStringLiteral("Images"));
        r.captureTree = true;
        return r;
    }
    r.source = dir.absolutePath();
    r.root = hasParent ? parent.absolutePath() : dir.absolutePath();
    return r;
}

QString rebuildStartFolder(const Director& d)
{
    CaptureStore* store = StopMotionSession::instance().captureStore();
    if (store && !store->rootPath.isEmpty() && QFileInfo(store->rootPath).isDir())
        return store->rootPath;
    if (!d.lastBrowseFolder.isEmpty() && QFileInfo(d.lastBrowseFolder).isDir())
        return d.lastBrowseFolder;
    const QString project = d.getFilePath();
    if (!project.isEmpty() && project != QLatin1String("Untitled") &&
        QFileInfo(QFileInfo(project).absolutePath()).isDir())
        return QFileInfo(project).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace

void StopMotionDocument::rebuildFromFolder()
{
    // The rebuilt keys replace the capture layer's: a locked one refuses before any question.
    if (d.playing || refuseCapture())
        return;
    UserMessages& messages = installedUserMessages();
    // The questions and what is told open over the main window, not wherever the system puts a
    // window without one.
    QWidget* const parent = d.mainWindow ? d.mainWindow->dialogParent() : nullptr;
    const QString chosen = messages.askFolder(
        parent, Director::tr("Rebuild Stop Motion from Images Folder"), rebuildStartFolder(d));
    if (chosen.isEmpty())
        return;
    d.updateBrowseFolder(chosen);
    const RebuildSource where = rebuildSourceFor(chosen);

    QStringList listed;
    const QFileInfoList entries =
        QDir(where.source)
            .entryInfoList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        if (isStillSuffix(entry.suffix()))
            listed.append(entry.absoluteFilePath());
    const QStringList ordered = ImageSequence::resolveImportPaths(listed);
    if (ordered.isEmpty()) {
        messages.showInformation(
            parent, Director::tr(kRebuildTitle),
            QCoreApplication::translate("Director", "No image files were found in:\n%1")
                .arg(QDir::toNativeSeparators(where.source)));
        return;
    }
    bool hasContent = captureCount() > 0;
    for (const Layer& layer : d.layers)
        for (const auto& [key, frame] : layer.frames)
            hasContent = hasContent || (layer.role == 1 && !frame.figures.empty());
    if (hasContent &&
        !messages.askYesCancel(
            parent, Director::tr(kRebuildTitle),
            QCoreApplication::translate("Director",
                                        "This will replace the existing Stop Motion timeline with "
                                        "one frame per image in the folder. Continue?")))
        return;
    // Every still is decoded once, as Import decodes a picture: a file cut short or damaged past
    // its header would otherwise become a key whose picture never shows. The decoding runs on
    // workers beside the window, and can be cancelled before anything has changed.
    const std::size_t count = static_cast<std::size_t>(ordered.size());
    std::vector<QSize> sizes(count);
    std::vector<QString> reasons(count);
    const bool whole = checkPicturesBesideWindow(d, ordered, [&](std::size_t i) {
        const QString& path = ordered[qsizetype(i)];
        // A still whose header told no size was decoded to find it: that decode is the check.
        bool decoded = false;
        sizes[i] = stillShownSize(path, &reasons[i], &decoded);
        if (!decoded && sizes[i].width() > 0 && sizes[i].height() > 0 &&
            !imageFileDecodes(path, &reasons[i]))
            sizes[i] = QSize();
    });
    if (!whole)
        return;
    std::vector<std::pair<QString, QSize>> stills;
    QStringList refused;
    for (std::size_t i = 0; i < count; ++i) {
        const QString& path = ordered[qsizetype(i)];
        if (sizes[i].width() > 0 && sizes[i].height() > 0)
            stills.emplace_back(path, sizes[i]);
        else
            refused << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reasons[i]);
    }
    if (stills.empty()) {
        messages.showInformation(
            parent, Director::tr(kRebuildTitle),
            QCoreApplication::translate(
                "Director", "None of the files in that folder could be read as images."));
        return;
    }
    StopMotionSession& session = StopMotionSession::instance();
    CaptureStore* store = session.captureStore();
    if (!store)
        return;

    const QString rootBefore = store->rootPath;
    store->setRootPath(where.root);
    // A plain folder of stills is no capture tree: nothing is created beside it. Its root still
    // takes the captures that follow, numbered past the files already there.
    if (where.captureTree)
        session.applyStoreAfterLoad();
    else
        session.applyStoreLeavingFolders();

    const std::size_t layerCountBefore = d.layers.size();
    const int cameraBefore = session.cameraAtAbs();
    const std::vector<ImageGroup> groupsBefore = d.imageGroups;
    const int L = ensureLayer();
    const bool layerAdded = d.layers.size() > layerCountBefore;
    std::map<int, QPixmap> thumbnailsBefore;
    std::vector<int> keysBefore;
    std::vector<Frame> framesBefore;
    if (!layerAdded) {
        thumbnailsBefore = d.thumbnails;
        for (const auto& [key, frame] : d.layers[static_cast<std::size_t>(L)].frames) {
            keysBefore.push_back(key);
            framesBefore.push_back(frame);
        }
    }

    const int G = d.ensureStopMotionCaptureGroup();
    d.imageGroups[static_cast<std::size_t>(G)].ImageIds.clear();
    const int figureId = Utilities::instance().getNextFigureId();
    int nextId = d.getNextImageId();
    std::map<int, Frame> keys;
    const int n = static_cast<int>(stills.size());
    for (int i = 0; i < n; ++i) {
        Image image;
        image.ImageId = nextId++;
        image.ImagePath = stills[static_cast<std::size_t>(i)].first;
        image.CaptureFileName = QFileInfo(image.ImagePath).fileName();
        d.images.push_back(image);
        d.imageGroups[static_cast<std::size_t>(G)].addImageId(image.ImageId, false);
        Frame frame;
        frame.tweenType = 0;
        frame.figures.push_back(
            captureFigure(stills[static_cast<std::size_t>(i)].second, i, figureId, 1));
        keys[i] = frame;
    }
    d.layers[static_cast<std::size_t>(L)].frames = keys;
    d.ensureLayerOriginKeyframe(L);
    // Thumbnails of the keys the layer had no longer match anything.
    if (!layerAdded)
        for (int key : keysBefore)
            d.thumbnails.erase(key);

    d.activeLayer = L;
    d.currentFrame = 0;
    d.selectedFigures.assign(1, figureId);
    d.selectedSegment = 1;
    d.selectedSegments.assign(1, {figureId, 1});
    session.setCameraAtAbs(n);
    d.setPlayheadAt(0, true, false);
    // Moving the playhead selects the key under it alone; the selection is every rebuilt key.
    d.selectedFrames.clear();
    for (int i = 0; i < n; ++i)
        d.selectedFrames.push_back(i);

    // Every key's thumbnail decodes its picture once; afterwards only the window stays decoded.
    std::unique_ptr<ExportProgressLink> progress =
        d.openImportProgress
            ? d.openImportProgress(Director::tr("Rebuilding stop-motion timeline…"), false, n)
            : nullptr;
    invalidateWindow();
    manageImages();
    for (int j = 0; j < n; ++j) {
        if (d.viewer) {
            ensureResidentForFrame(j);
            d.updateThumbnail(j);
        }
        if (progress)
            progress->setValue(j + 1);
        if (j % 8 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    invalidateWindow();
    manageImages();
    if (progress)
        progress->setValue(n);

    Undo& undo = Undo::instance();
    const Layer& layer = d.layers[static_cast<std::size_t>(L)];
    if (layerAdded) {
        undo.addDuplicateLayerUndo(layer, L);
    } else {
        std::vector<int> keysAfter;
        std::vector<Frame> framesAfter;
        for (const auto& [key, frame] : layer.frames) {
            keysAfter.push_back(key);
            framesAfter.push_back(frame);
        }
        undo.addReplaceLayerUndo(keysBefore, framesBefore, keysAfter, framesAfter, L, d.sceneKeys,
                                 d.sceneKeys, true, d.timelineMarkers, d.timelineMarkers,
                                 thumbnailsBefore, d.thumbnails, {}, {}, false);
    }
    undo.addImageGroups(groupsBefore, d.imageGroups);
    undo.setLastUndoCameraAt(cameraBefore, n);
    undo.setLastUndoCaptureRoot(rootBefore, store->rootPath);

    refreshTimelines();
    d.invalidateFinalFrameCache();
    d.updateViews(false);
    d.setSceneDirty();
    const QString first = QFileInfo(stills.front().first).fileName();
    const QString last = QFileInfo(stills.back().first).fileName();
    emit d.transientStatusMessage(
        n == 1
            ? Director::tr("Rebuilt Stop Motion with 1 frame (%1)").arg(first)
            : Director::tr("Rebuilt Stop Motion with %1 frames (%2 – %3)").arg(n).arg(first, last),
        4000);
    emit d.frameNumberChanged(0);
    // The pictures left out are named, so that a frame missing from the rebuilt timeline is no
    // mystery.
    if (refused.isEmpty())
        return;
    const QString leftOut =
        Director::tr("%n picture(s) of the folder could not be shown and were left out:\n%1",
                     nullptr, int(refused.size()));
    messages.showWarning(parent, Director::tr(kRebuildTitle),
                         leftOut.arg(refused.join(QLatin1Char('\n'))));
}

void Director::rebuildStopMotionFromFolder()
{
    stopMotionDocument->rebuildFromFolder();
}
