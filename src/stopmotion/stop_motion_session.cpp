#include "stopmotion/stop_motion_session.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "platform/parallel_tasks.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_migration.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/temporary_capture_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <thread>

namespace {

const char* const kNumberedFolders[] = {"Images", "LiveView", "Thumbs", "FullRes"};

bool isUntitled(const QString& projectPath)
{
    return projectPath.isEmpty() || projectPath == QLatin1String("Untitled");
}

// Runs a move or copy of capture files on a worker thread while the GUI thread keeps drawing (user
// input held back), so that a copy between file systems does not freeze the window; progress
// arrives as it goes.
CaptureMoveResult transferOffTheGuiThread(
    StopMotionSession& session,
    const std::function<CaptureMoveResult(const std::function<void(int, int)>&)>& transfer)
{
    CaptureMoveResult result;
    QEventLoop loop;
    QPointer<StopMotionSession> receiver(&session);
    // A transfer that fails on the worker, or a worker the system will not start, moves nothing
    // more: the files not reached stay where they were and the caller tells why.
    std::thread worker;
    try {
        worker = startWorkerThread([&] {
            try {
                result = transfer([&](int done, int total) {
                    QMetaObject::invokeMethod(
                        &session,
                        [receiver, done, total] {
                            if (receiver)
                                emit receiver->migrationProgress(done, total);
                        },
                        Qt::QueuedConnection);
                });
            } catch (...) {
                result.error = workerFailureReason(std::current_exception());
            }
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
    } catch (...) {
        result.error = workerFailureReason(std::current_exception());
        return result;
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    // The progress still queued arrives before the caller goes on.
    QCoreApplication::sendPostedEvents(&session);
    return result;
}

// The reason a transfer stopped, set below its message; nothing when it went to its end.
QString withReason(const QString& error)
{
    return error.isEmpty() ? QString() : QStringLiteral("\n\n") + error;
}

// The folders of a capture tree: what a project's captures are made of.
const char* const kCaptureTreeFolders[] = {"Images",  "LiveView", "Thumbs",
                                           "FullRes", "Tests",    "TestsThumbs"};

// At most ten of the names, and how many more there are.
QString listedNames(const QStringList& names)
{
    QStringList shown = names.mid(0, 10);
    if (names.size() > shown.size())
        shown.append(StopMotionSession::tr("… and %n more", "", int(names.size() - shown.size())));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

StopMotionSession& StopMotionSession::instance()
{
    static StopMotionSession session;
    return session;
}

StopMotionSession::StopMotionSession()
    : m_captureStore(std::make_unique<CaptureStore>()),
      m_captureImageCache(std::make_unique<CaptureImageCache>(m_captureStore.get())),
      m_temporaryRoot(std::make_unique<TemporaryCaptureRoot>()),
      m_captureOptions(std::make_unique<StopMotionCaptureOptions>(m_captureStore.get(), this))
{
    connect(&StopMotionHost::instance(), &StopMotionHost::captureAdded, this,
            &StopMotionSession::onCaptureImported);
}

StopMotionSession::~StopMotionSession() = default;

StopMotion& StopMotionSession::stopMotion() const
{
    return m_hub ? *m_hub : StopMotion::instance();
}

StopMotion* StopMotionSession::setHub(StopMotion* hub)
{
    StopMotion* previous = m_hub;
    m_hub = hub;
    // The capture options key and line up the pictures of the same hub.
    m_captureOptions->setHub(hub);
    return previous;
}

QString StopMotionSession::projectPath() const
{
    return m_document ? m_document->projectPath() : QString();
}

void StopMotionSession::setWorkspaceActive(bool active)
{
    if (active == m_workspaceActive)
        return;
    m_workspaceActive = active;
    emit workspaceActiveChanged(active);
}

void StopMotionSession::setPreferLiveView(bool prefer)
{
    if (prefer == m_preferLiveView)
        return;
    m_preferLiveView = prefer;
    m_captureImageCache->setPreferLiveView(prefer);
    emit preferLiveViewChanged(prefer);
}

void StopMotionSession::setPlayheadCaptureIndex(int index)
{
    m_captureImageCache->setPlayheadIndex(index);
    emit playheadCaptureIndexChanged(index);
}

int StopMotionSession::playheadCaptureIndex() const
{
    return m_captureImageCache->playheadIndex;
}

// ---- the capture root ------------------------------------------------------------------------

QString StopMotionSession::temporaryCaptureRoot() const
{
    return m_temporaryRoot->path();
}

QString StopMotionSession::normalizedCaptureRoot(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString cleaned = QDir::cleanPath(path);
    while (cleaned.size() >= 2 &&
           (cleaned.endsWith(QLatin1Char('/')) || cleaned.endsWith(QLatin1Char('\\'))))
        cleaned.chop(1);
    return cleaned;
}

bool StopMotionSession::isTemporaryCaptureRoot(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString temporary = temporaryCaptureRoot();
    return !temporary.isEmpty() && normalizedCaptureRoot(path) == normalizedCaptureRoot(temporary);
}

QString StopMotionSession::captureRootForProject(const QString& projectPath) const
{
    if (isUntitled(projectPath))
        return temporaryCaptureRoot();
    const QFileInfo file(projectPath);
    return file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
           QStringLiteral("_StopMotion");
}

QString StopMotionSession::captureRootPath() const
{
    return m_captureStore->rootPath;
}

void StopMotionSession::pointHubAtRoot()
{
    stopMotion().setFilePath(m_captureStore->rootPath);
}

void StopMotionSession::setProjectPath(const QString& projectPath)
{
    const QString root = captureRootForProject(projectPath);
    if (root.isEmpty() && isUntitled(projectPath) && !m_temporaryRoot->error().isEmpty())
        installedUserMessages().showWarning(nullptr, tr("Stop Motion"), m_temporaryRoot->error());
    m_captureStore->setRootPath(root);
    m_captureStore->ensureFolders();
    pointHubAtRoot();
    syncImageNumberFromDisk();
}

void StopMotionSession::syncImageNumberFromDisk()
{
    StopMotion& hub = stopMotion();
    const QString root = m_captureStore->rootPath;
    if (root.isEmpty()) {
        hub.imageNumber = 1;
        return;
    }
    const QRegularExpression pattern(QRegularExpression::escape(hub.levelName) +
                                         QStringLiteral("_(\\d+)\\.(jpg|jpeg|png)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    int highest = 0;
    for (const char* folder : kNumberedFolders) {
        const QDir dir(root + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Unsorted)) {
            const QRegularExpressionMatch match = pattern.match(name);
            if (!match.hasMatch())
                continue;
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            // A number with no successor counts as none, like one that does not fit: the capture
            // then passes over the numbers in use rather than wrapping to a negative one.
            highest = std::max(highest, ok && number < INT_MAX ? number : 0);
        }
    }
    hub.imageNumber = highest + 1;
}

void StopMotionSession::clearTemporaryCaptureRoot()
{
    m_temporaryRoot->clear();
}

bool StopMotionSession::ensureProjectReadyForStopMotion()
{
    const QString path = projectPath();
    if (isUntitled(path))
        return false;
    const QString oldRoot = m_captureStore->rootPath;
    if (oldRoot.isEmpty() || isTemporaryCaptureRoot(oldRoot)) {
        setProjectPath(path);
        if (!oldRoot.isEmpty() &&
            normalizedCaptureRoot(oldRoot) != normalizedCaptureRoot(m_captureStore->rootPath))
            migrateTemporaryCapturesIfNeeded(m_captureStore->rootPath);
        return true;
    }
    // A project root stays, also when the project was saved under another name since.
    m_captureStore->ensureFolders();
    pointHubAtRoot();
    syncImageNumberFromDisk();
    return true;
}

void StopMotionSession::followSavedProject()
{
    const QString temporary = m_captureStore->rootPath;
    const QString path = projectPath();
    if (!isTemporaryCaptureRoot(temporary) || !m_temporaryRoot->holdsFiles() || isUntitled(path))
        return;
    // The move stays pending until the save settles: a file that is not written names no
    // folder, so the captures go back to the untitled project and the files they replaced come
    // back (another project's photos of the same names).
    const QString newRoot = captureRootForProject(path);
    const bool rootExisted = QFileInfo(newRoot).isDir();
    setProjectPath(path);
    const CaptureMoveResult result = moveTemporaryCapturesTo(m_captureStore->rootPath);
    m_carried =
        CarriedCaptures{temporary, newRoot, result.created, result.replaced, rootExisted, true};
}

bool StopMotionSession::savesCaptureRoot() const
{
    const QString root = m_captureStore->rootPath;
    return !root.isEmpty() && !isTemporaryCaptureRoot(root);
}

void StopMotionSession::migrateTemporaryCapturesIfNeeded(const QString& newRoot)
{
    // Outside a save the move is kept at once: the project file already names the new root.
    dropReplacedFiles(newRoot, moveTemporaryCapturesTo(newRoot).replaced);
}

CaptureMoveResult StopMotionSession::moveTemporaryCapturesTo(const QString& newRoot)
{
    const QString temporary = temporaryCaptureRoot();
    if (temporary.isEmpty() || newRoot.isEmpty() ||
        normalizedCaptureRoot(temporary) == normalizedCaptureRoot(newRoot) ||
        !QFileInfo(temporary).isDir())
        return {};
    // Only a folder that holds something is moved; the new root is not made for nothing.
    const CaptureMoveResult result =
        transferOffTheGuiThread(*this, [&](const std::function<void(int, int)>& progress) {
            return moveCaptureFiles(temporary, newRoot, progress);
        });
    if (result.moved > 0 || !result.failed.isEmpty())
        QDir().mkpath(newRoot);
    if (result.complete()) {
        clearTemporaryCaptureRoot();
    } else {
        const QString into = QDir::toNativeSeparators(normalizedCaptureRoot(newRoot));
        const QString stay = QDir::toNativeSeparators(temporary);
        installedUserMessages().showWarning(
            nullptr, tr("Captures Not Moved"),
            (result.failed.isEmpty()
                 ? tr("The capture files could not be moved beside the project into \"%1\". "
                      "They stay in \"%2\".")
                       .arg(into, stay)
                 : tr("%n capture file(s) could not be moved beside the project into \"%1\". "
                      "They stay in \"%2\":\n%3",
                      "", int(result.failed.size()))
                       .arg(into, stay, listedNames(result.failed))) +
                withReason(result.error));
    }
    syncImageNumberFromDisk();
    return result;
}

namespace {

// Removes the files a carry copied (relative to `root`) and the folders left empty by that;
// `root` itself too when the carry made it.
void removeCarriedCopies(const QString& root, const QStringList& created, bool removeRoot)
{
    const QDir base(root);
    QStringList folders;
    for (const QString& relative : created) {
        QFile::remove(base.filePath(relative));
        for (QString folder = QFileInfo(relative).path();
             !folder.isEmpty() && folder != QLatin1String("."); folder = QFileInfo(folder).path())
            if (!folders.contains(folder))
                folders.append(folder);
    }
    // Deepest first, so that a folder is empty by the time it is tried.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString& folder : std::as_const(folders))
        base.rmdir(folder);
    if (!removeRoot)
        return;
    // The empty capture folders made for the copy go with the root the carry made.
    for (const QString& folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        base.rmdir(folder);
    QDir().rmdir(root);
}

} // namespace

bool StopMotionSession::carryCapturesToProject(const QString& projectPath)
{
    m_carried.reset();
    const QString root = m_captureStore->rootPath;
    if (root.isEmpty() || isTemporaryCaptureRoot(root) || isUntitled(projectPath))
        return true;
    const QString newRoot = captureRootForProject(projectPath);
    if (normalizedCaptureRoot(root) == normalizedCaptureRoot(newRoot))
        return true;
    const bool rootExisted = QFileInfo(newRoot).isDir();
    // Only the folders of the capture tree go: a root given by a rebuilt folder of stills may be
    // any folder, and nothing else of it belongs to the project.
    const CaptureMoveResult result =
        transferOffTheGuiThread(*this, [&](const std::function<void(int, int)>& progress) {
            QStringList sources;
            for (const char* folder : kCaptureTreeFolders)
                sources.append(QLatin1String(folder));
            return copyCaptureFolders(root, newRoot, sources, progress);
        });
    if (!result.complete()) {
        // Written under the new name, the project would name photos its folder lacks: it stays
        // where it was, with its folder, and the partial copy goes; the files it replaced come
        // back.
        restoreReplacedFiles(newRoot, result.replaced);
        removeCarriedCopies(newRoot, result.created, !rootExisted);
        const QString into = QDir::toNativeSeparators(normalizedCaptureRoot(newRoot));
        const QString stay = QDir::toNativeSeparators(normalizedCaptureRoot(root));
        installedUserMessages().showWarning(
            nullptr, tr("Captures Not Copied"),
            (result.failed.isEmpty()
                 ? tr("The capture files could not be copied into the project's capture folder "
                      "\"%1\", so the project was not saved there. It stays as it was, its "
                      "captures in \"%2\".")
                       .arg(into, stay)
                 : tr("%n capture file(s) could not be copied into the project's capture folder "
                      "\"%1\", so the project was not saved there. It stays as it was, its "
                      "captures in \"%2\":\n%3",
                      "", int(result.failed.size()))
                       .arg(into, stay, listedNames(result.failed))) +
                withReason(result.error));
        return false;
    }
    m_carried = CarriedCaptures{root, newRoot, result.created, result.replaced, rootExisted};
    m_captureStore->setRootPath(newRoot);
    if (result.moved > 0)
        m_captureStore->ensureFolders();
    pointHubAtRoot();
    syncImageNumberFromDisk();
    return true;
}

void StopMotionSession::settleCarriedCaptures(bool saved)
{
    if (!m_carried)
        return;
    const CarriedCaptures carried = *m_carried;
    m_carried.reset();
    if (saved) {
        dropReplacedFiles(carried.newRoot, carried.replaced);
        return;
    }
    // The file under the new name was not written: nothing names the copies, and the project
    // goes on with the folder its last file names.
    const bool rootMoved =
        normalizedCaptureRoot(m_captureStore->rootPath) == normalizedCaptureRoot(carried.newRoot);
    if (rootMoved) {
        m_captureStore->setRootPath(carried.oldRoot);
        pointHubAtRoot();
    }
    QStringList created = carried.created;
    QStringList replaced = carried.replaced;
    if (carried.moved) {
        // The moved captures go back where they came from; one that cannot stays where it is,
        // and so does the file it replaced, set aside beside it.
        const QStringList stuck =
            moveCapturesBack(carried.oldRoot, carried.newRoot, carried.created + carried.replaced);
        for (const QString& relative : stuck) {
            created.removeAll(relative);
            replaced.removeAll(relative);
        }
        if (!stuck.isEmpty())
            installedUserMessages().showWarning(
                nullptr, tr("Captures Not Moved"),
                tr("%n capture file(s) could not be moved back from \"%1\" after the failed save. "
                   "They stay there:\n%2",
                   "", int(stuck.size()))
                    .arg(QDir::toNativeSeparators(normalizedCaptureRoot(carried.newRoot)),
                         listedNames(stuck)));
    }
    restoreReplacedFiles(carried.newRoot, replaced);
    removeCarriedCopies(carried.newRoot, created, !carried.rootExisted);
    if (rootMoved)
        syncImageNumberFromDisk();
}

void StopMotionSession::setTemporaryCaptureBase(const QString& base)
{
    const bool wasTemporary = isTemporaryCaptureRoot(m_captureStore->rootPath);
    m_temporaryRoot = std::make_unique<TemporaryCaptureRoot>(base);
    if (wasTemporary)
        m_captureStore->setRootPath(QString());
}

void StopMotionSession::offerLeftoverCaptures()
{
    if (m_leftoversOffered)
        return;
    m_leftoversOffered = true;
    const QStringList leftovers = m_temporaryRoot->leftoverFolders();
    if (leftovers.isEmpty())
        return;
    const UserMessages::SaveAnswer answer = installedUserMessages().askSaveDiscardCancel(
        nullptr, tr("Unsaved Stop Motion Captures"),
        tr("An earlier run of the program ended while an unsaved project had stop-motion "
           "captures. Save them into this new project, discard them, or cancel to keep them for "
           "later?"));
    if (answer == UserMessages::SaveAnswer::Cancel)
        return;
    if (answer == UserMessages::SaveAnswer::Discard) {
        for (const QString& folder : leftovers)
            TemporaryCaptureRoot::discard(folder);
        return;
    }
    // The first folder becomes this run's; the captures of any other join it.
    const bool temporaryInUse = isTemporaryCaptureRoot(m_captureStore->rootPath);
    if (!m_temporaryRoot->adopt(leftovers.front())) {
        // Nothing was taken in, nothing removed: the person who asked for them hears why.
        installedUserMessages().showWarning(
            nullptr, tr("Unsaved Stop Motion Captures"),
            tr("The captures in \"%1\" could not be taken into this project: the folder is in use "
               "or not a private folder of yours. They stay there.")
                .arg(QDir::toNativeSeparators(leftovers.front())));
        return;
    }
    // Every run numbers its captures from 1: a photo whose name the folder already has stays in
    // its own folder (offered again at the next start) rather than replacing the other.
    QStringList leftBehind;
    for (int i = 1; i < leftovers.size(); ++i) {
        const CaptureMoveResult result =
            moveCaptureFiles(leftovers[i], m_temporaryRoot->path(), {}, false);
        if (result.complete())
            TemporaryCaptureRoot::discard(leftovers[i]);
        for (const QString& relative : result.failed)
            leftBehind.append(QDir(leftovers[i]).filePath(relative));
    }
    if (!leftBehind.isEmpty())
        installedUserMessages().showWarning(
            nullptr, tr("Unsaved Stop Motion Captures"),
            tr("%n capture file(s) could not join this project: another has the same name. They "
               "stay where they are and are offered again at the next start:\n%1",
               "", int(leftBehind.size()))
                .arg(listedNames(leftBehind)));
    if (temporaryInUse || m_captureStore->rootPath.isEmpty())
        setProjectPath(QStringLiteral("Untitled"));
}

void StopMotionSession::resetForNewProject()
{
    StopMotion& hub = stopMotion();
    // A time lapse or a live view left running would go on shooting into the next project.
    hub.stopInterval();
    if (hub.liveViewState > 0)
        hub.toggleLiveView();
    m_captureStore->clear();
    m_captureImageCache->clear();
    if (m_document)
        m_document->forgetCaptures();
    hub.imageNumber = 1;
    hub.capturedImage = QImage();
    hub.lineUpFrame = QImage();
    hub.lineUpFrameValid = false;
    // The live-view offset belongs to the old project's camera record: kept, the new project's
    // first save would write it into its own.
    if (Canon* canon = m_captureOptions->hub()->canon())
        canon->applyLiveViewOffset(0);
    StopMotionHost::instance().clearTestShot();
    // The sound chosen in the capture panel belongs to the old project's frames.
    StopMotionHost::instance().clearSound();
    clearTemporaryCaptureRoot();
    setProjectPath(QStringLiteral("Untitled"));
    StopMotionHost::instance().cameraFrame = 0;
    // A new project starts from the default capture options and remembers no camera.
    m_captureOptions->cameraInfo = CameraInfo();
    m_captureOptions->resetStopMotionOptions();
    m_captureOptions->invalidateChromaKeyCaches();
}

void StopMotionSession::applyStoreAfterLoad()
{
    if (!m_captureStore->rootPath.isEmpty())
        m_captureStore->ensureFolders();
    applyStoreLeavingFolders();
}

void StopMotionSession::applyStoreLeavingFolders()
{
    if (!m_captureStore->rootPath.isEmpty())
        pointHubAtRoot();
    syncImageNumberFromDisk();
    StopMotionHost& host = StopMotionHost::instance();
    host.cameraFrame = m_captureStore->cameraAtAbs;
    emit cameraAtChanged(m_captureStore->cameraAtAbs);
    host.clearTestShot();
    emit host.updateTestShots();
}

void StopMotionSession::applyLoadedStore(const QString& projectPath)
{
    const QString root = m_captureStore->rootPath;
    if (!root.isEmpty() && !isTemporaryCaptureRoot(root) && !isUntitled(projectPath) &&
        normalizedCaptureRoot(root) != normalizedCaptureRoot(captureRootForProject(projectPath)))
        m_captureStore->setRootPath(captureRootForProject(projectPath));
    else if (!root.isEmpty() && isUntitled(projectPath) && !isTemporaryCaptureRoot(root))
        m_captureStore->setRootPath(temporaryCaptureRoot());
    applyStoreAfterLoad();
}

// ---- the capture camera ----------------------------------------------------------------------

int StopMotionSession::cameraAtAbs() const
{
    return m_captureStore->cameraAtAbs;
}

void StopMotionSession::setCameraAtAbs(int frame)
{
    frame = std::max(0, frame);
    StopMotionHost& host = StopMotionHost::instance();
    if (frame == m_captureStore->cameraAtAbs) {
        host.cameraFrame = frame;
        return;
    }
    m_captureStore->setCameraAtAbs(frame);
    host.cameraFrame = frame;
    emit cameraAtChanged(frame);
    if (m_document)
        m_document->refreshTimeline();
}

void StopMotionSession::advanceCameraAfterCapture(int frames)
{
    setCameraAtAbs(cameraAtAbs() + std::max(1, frames));
}

int StopMotionSession::captureCameraEndAbs() const
{
    return m_document ? std::max(0, m_document->stopMotionContentEnd()) : 0;
}

int StopMotionSession::captureCameraAfterLastContentAbs() const
{
    const int end = captureCameraEndAbs();
    if (end == 0)
        return 0;
    return end + std::max(1, StopMotionHost::instance().framesPerCapture) - 1;
}

void StopMotionSession::ensureCaptureCameraPastLastContent()
{
    const int end = captureCameraEndAbs();
    if (end == 0 || cameraAtAbs() != end - 1)
        return;
    setCameraAtAbs(end);
    if (m_workspaceActive && m_document) {
        m_document->clearFrameSelection();
        m_document->movePlayheadTo(end);
        StopMotionHost::instance().currentFrame = end;
    }
}

void StopMotionSession::placeCaptureCameraAt(int frame)
{
    frame = std::max(0, frame);
    if (m_document) {
        m_document->selectStopMotionLayer();
        m_document->clearFrameSelection();
    }
    setCameraAtAbs(frame);
    StopMotionHost& host = StopMotionHost::instance();
    host.setShowLiveView(true);
    host.currentFrame = frame;
    if (m_document)
        m_document->movePlayheadTo(frame);
}

void StopMotionSession::moveCaptureCameraToEnd()
{
    placeCaptureCameraAt(captureCameraAfterLastContentAbs());
}

bool StopMotionSession::isPlayheadAtCamera() const
{
    return m_document && m_document->playheadFrame() == cameraAtAbs();
}

// ---- live view -------------------------------------------------------------------------------

bool StopMotionSession::isLiveViewActive() const
{
    return stopMotion().liveViewState > 0;
}

void StopMotionSession::setLiveViewSuspended(bool suspended)
{
    stopMotion().setLiveViewSuspended(suspended);
}

bool StopMotionSession::isLiveViewSuspended() const
{
    return stopMotion().liveViewSuspendCount > 0;
}

// ---- captures --------------------------------------------------------------------------------

QImage StopMotionSession::capturedImage() const
{
    return stopMotion().capturedImage;
}

void StopMotionSession::prepareForCapture()
{
    const QString path = projectPath();
    const QString oldRoot = m_captureStore->rootPath;
    if (!isUntitled(path) && (oldRoot.isEmpty() || isTemporaryCaptureRoot(oldRoot))) {
        setProjectPath(path);
        if (!oldRoot.isEmpty() &&
            normalizedCaptureRoot(oldRoot) != normalizedCaptureRoot(m_captureStore->rootPath))
            migrateTemporaryCapturesIfNeeded(m_captureStore->rootPath);
        return;
    }
    if (!oldRoot.isEmpty()) {
        m_captureStore->ensureFolders();
        pointHubAtRoot();
        return;
    }
    setProjectPath(path);
}

bool StopMotionSession::hasUsableCaptureImage(const CaptureFrame& frame) const
{
    const QFileInfo photo(m_captureStore->pathFor(frame.fileName, CaptureStore::Images));
    if (photo.isFile() && photo.size() > 0)
        return true;
    if (!capturedImage().isNull())
        return true;
    return !frame.image.isNull();
}

void StopMotionSession::onCaptureImported(const CaptureFrame& frame)
{
    if (frame.fileName.isEmpty())
        return;
    prepareForCapture();
    if (!hasUsableCaptureImage(frame)) {
        qWarning("StopMotionSession: discarding capture %s — no image on disk or in memory",
                 frame.fileName.toLocal8Bit().constData());
        return;
    }
    if (!m_document)
        return;
    const int hold = std::max(1, StopMotionHost::instance().framesPerCapture);
    CaptureRecord record;
    record.fileName = frame.fileName;
    record.holdFrames = hold;
    record.absFrame = m_document->openCaptureSlot(hold);
    record.image = frame.image;
    m_captureStore->ensureFolders();
    if (!m_document->commitCapture(record))
        return;
    const int count = m_document->captureCount();
    const int index = count < 2 ? 0 : count - 1;
    m_captureImageCache->invalidateFrom(index);
    m_captureImageCache->setPlayheadIndex(index);
    setCameraAtAbs(cameraAtAbs() + hold);
    StopMotionHost::instance().currentFrame = cameraAtAbs();
    m_document->movePlayheadTo(cameraAtAbs());
    emit captureCommitted(record);
}

void StopMotionSession::reset()
{
    m_workspaceActive = false;
    m_preferLiveView = true;
    m_captureOptions->reset();
    m_leftoversOffered = false;
    m_captureStore->clear();
    m_captureImageCache->setPreferLiveView(true);
    m_captureImageCache->clear();
}
