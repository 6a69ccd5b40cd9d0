/*
 * Runs pose and face detection on a thread of its own and publishes the newest result. submitFrame
 * leaves an image in a single slot; the worker's loop takes it, loads the detection library on the
 * first one, runs both detectors and stores the sample, picture and status under the mutex. It
 * then queues sampleReady to the tracker's own thread, where receivers fetch the results through
 * the getters. Detection runs without the mutex held, so callers do not wait for it. Once stop has
 * been called the tracker cannot be started again.
 */
#include "motion/motion_tracker.h"

#include "motion/motion_tracking_abi.h"
#include "platform/parallel_tasks.h"
#include "seams/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcMotionTracker, "vellumkin.motion.tracker")

namespace {

using PoseCreateFn = int32_t (*)(const TrackingOptions*, void**, char**);
using DetectFn = int32_t (*)(void*, void*, const void*, int64_t, TrackingResult*, char**);
using CloseResultFn = void (*)(TrackingResult*);
using CloseFn = void (*)(void*, char**);
using ImageCreateFn = int32_t (*)(int32_t, int32_t, int32_t, const uint8_t*, int32_t, void**,
                                  char**);
using ImageFreeFn = void (*)(void*);
using ErrorFreeFn = void (*)(char*);

// Status texts, translated when set (never at static initialisation, before the language is
// chosen); the worker thread may set them, and translation is safe there.
QString trackerText(const char* text)
{
    return QCoreApplication::translate("MotionTracker", text);
}
QString notLoadedText()
{
    return trackerText(
        QT_TRANSLATE_NOOP("MotionTracker", "Motion tracking library is not loaded."));
}
// Shared by startUp and missingLibraryText, so the status and the advance check give the same
// advice.
QString noLibraryText()
{
    return trackerText(QT_TRANSLATE_NOOP("MotionTracker",
                                         "Put libmediapipe next to the app, with "
                                         "pose_landmarker_lite.task and face_landmarker.task."));
}
QString missingSymbolsText()
{
    return trackerText(
        QT_TRANSLATE_NOOP("MotionTracker", "The Motion library is missing pose or face symbols."));
}
QString missingModelsText()
{
    return trackerText(QT_TRANSLATE_NOOP("MotionTracker",
                                         "A pose_landmarker .task (lite or full) and "
                                         "face_landmarker.task need to sit next to libmediapipe."));
}

// Longest side, in pixels, of the picture handed to the detectors.
constexpr int kDetectionSide = 480;

// Face landmark numbers of the outer and inner lip contours, in contour order: 0 and 10 are the
// mouth corners, 5 the middle of the upper lip and 15 that of the lower lip.
constexpr int kOuterLips[20] = {61,  185, 40,  39,  37,  0,  267, 269, 270, 409,
                                291, 375, 321, 405, 314, 17, 84,  181, 91,  146};
// Has the same order as the outer table: corners at 0 and 10, middles of the lips at 5 and 15.
constexpr int kInnerLips[20] = {78,  191, 80,  81,  82,  13, 312, 311, 310, 415,
                                308, 324, 318, 402, 317, 14, 87,  178, 88,  95};

// Copies at most kPoseLandmarkCount entries; for a shorter list the rest of `out` is left as it
// was.
void copyLandmarks(const TrackingLandmarkList& list,
                   std::array<PoseLandmark, kPoseLandmarkCount>& out)
{
    const uint32_t count = std::min<uint32_t>(list.count, kPoseLandmarkCount);
    for (uint32_t i = 0; i < count; ++i) {
        const TrackingLandmark& from = list.landmarks[i];
        float visibility = from.hasVisibility ? from.visibility : 1.0f;
        // The weaker of the two scores counts: visibility 0.9 with presence 0.4 gives 0.4. With
        // neither score the landmark counts as fully visible.
        if (from.hasPresence && from.presence < visibility)
            visibility = from.presence;
        // A position that is not a number would stay in every smoothed angle from here on and in
        // every take recorded from it: such a landmark counts as not seen.
        if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z)) {
            out[i] = PoseLandmark{0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        out[i] = PoseLandmark{from.x, from.y, from.z, visibility};
    }
}

// Collects the contour in table order. A list too short for an index ends the contour there and
// keeps the points so far, but the caller asks for 468 landmarks and the highest index is 415, so
// it gets either 20 points or none.
void fillLips(const TrackingLandmarkList& list, const int (&table)[20], std::vector<QPointF>& out)
{
    out.clear();
    out.reserve(20);
    for (int index : table) {
        if (index < 0 || uint32_t(index) >= list.count)
            break;
        const TrackingLandmark& mark = list.landmarks[index];
        if (!std::isfinite(mark.x) || !std::isfinite(mark.y)) {
            out.clear(); // a contour with a hole in it is no mouth shape
            return;
        }
        out.emplace_back(mark.x, mark.y);
    }
}

} // namespace

// State in two halves: fields shared under the mutex and fields of the worker thread alone. Where
// both sides need a value, such as status and statusShown, the worker changes its own copy and
// loop carries it over when it publishes.
struct MotionTracker::Worker
{
    // Guards every field down to and including `frame`.
    mutable QMutex mutex;
    // Signalled after each change that could end the wait in loop: stopping, switching on or a new
    // frame.
    QWaitCondition wake;
    bool stopRequested = false;
    bool running = false;
    bool mirror = true;
    // There is one slot, not a queue, so a slow detection never builds up a backlog.
    bool framePending = false;
    // Set when the tracker is switched on: a library that failed to start is tried again then,
    // not on every frame (one whose models are missing would be loaded and unloaded 30 times a
    // second).
    bool retryStartUp = false;
    bool libraryReadyShown = false;
    QString statusShown = notLoadedText();
    QString libraryFileShown;
    QImage pendingFrame;
    qint64 pendingFrameMs = 0; // clock reading when the pending frame was submitted
    PoseSample sample;
    QImage frame;

    // Touched only by the worker thread from here on.
    QString appFolder;
    QLibrary library;
    PoseCreateFn poseCreate = nullptr;
    DetectFn poseDetect = nullptr;
    CloseResultFn poseCloseResult = nullptr;
    CloseFn poseClose = nullptr;
    PoseCreateFn faceCreate = nullptr;
    DetectFn faceDetect = nullptr;
    CloseResultFn faceCloseResult = nullptr;
    CloseFn faceClose = nullptr;
    ImageCreateFn imageCreate = nullptr;
    ImageFreeFn imageFree = nullptr;
    ErrorFreeFn errorFree = nullptr;
    void* poseLandmarker = nullptr;
    void* faceLandmarker = nullptr;
    // Set at the very end of a successful startUp and not cleared afterwards, so the library is
    // started at most once.
    bool ready = false;
    bool startUpTried = false;
    QString status = notLoadedText();
    QString loadedFile;
    // The first image passed to the detectors sets the zero point of their timestamps.
    bool clockStarted = false;
    qint64 clockStartMs = 0;
    qint64 lastTimestampMs = 0;

    void loop(MotionTracker* tracker);
    QString findFile(const QStringList& names) const;
    bool startUp();
    void unload();
    QString takeError(char* error);
    void detectPose(void* image, qint64 timestampMs, PoseSample& sample);
    void detectFace(void* image, qint64 timestampMs, PoseSample& sample);
};

// Takes over the library's message: copies the text and releases the original, so the pointer must
// not be used again. Null gives an empty text, which lets callers pass whatever the library left
// behind, after success as well.
QString MotionTracker::Worker::takeError(char* error)
{
    if (!error)
        return {};
    const QString text = QString::fromUtf8(error);
    if (errorFree)
        errorFree(error);
    else
        std::free(error);
    return text;
}

// Only absolute paths of regular files in the fixed folders under the application's folder are
// ever handed to the loader: a bare name would let it search the system and the working folder.
// The folder order wins over the name order.
QString MotionTracker::Worker::findFile(const QStringList& names) const
{
    // A relative or empty folder would be read against the working folder.
    if (appFolder.isEmpty() || QDir::isRelativePath(appFolder))
        return {};
    const QString base = QDir::cleanPath(appFolder);
    const QStringList folders{base, base + QStringLiteral("/mediapipe"),
                              base + QStringLiteral("/../Resources/mediapipe"),
                              base + QStringLiteral("/../Frameworks")};
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QFileInfo info(QDir::cleanPath(folder + u'/' + name));
            if (info.isAbsolute() && info.isFile())
                return info.absoluteFilePath();
        }
    }
    return {};
}

// The function pointers lead into the library and are cleared with it. Anything the library
// created has to be released before this call.
void MotionTracker::Worker::unload()
{
    library.unload();
    poseCreate = nullptr;
    poseDetect = nullptr;
    poseCloseResult = nullptr;
    poseClose = nullptr;
    faceCreate = nullptr;
    faceDetect = nullptr;
    faceCloseResult = nullptr;
    faceClose = nullptr;
    imageCreate = nullptr;
    imageFree = nullptr;
    errorFree = nullptr;
}

// Finds and loads the library, resolves its functions, then creates the pose and the face
// detector. Each failing step sets the status and undoes the earlier ones, so the worker is either
// ready or holds no detector.
bool MotionTracker::Worker::startUp()
{
    const QString file =
        findFile({QStringLiteral("libmediapipe.dylib"), QStringLiteral("libmediapipe.so")});
    if (file.isEmpty()) {
        // Looking for the file is cheap: it is looked for again with the next frame.
        status = noLibraryText();
        return false;
    }
    // A library that is there but does not start is not loaded again before the tracker is
    // switched on again.
    startUpTried = true;
    library.setFileName(file);
    if (!library.load()) {
        status = library.errorString();
        return false;
    }
    const auto resolve = [this](const char* name) { return library.resolve(name); };
    poseCreate = reinterpret_cast<PoseCreateFn>(resolve("MpPoseLandmarkerCreate"));
    poseDetect = reinterpret_cast<DetectFn>(resolve("MpPoseLandmarkerDetectForVideo"));
    poseCloseResult = reinterpret_cast<CloseResultFn>(resolve("MpPoseLandmarkerCloseResult"));
    poseClose = reinterpret_cast<CloseFn>(resolve("MpPoseLandmarkerClose"));
    faceCreate = reinterpret_cast<PoseCreateFn>(resolve("MpFaceLandmarkerCreate"));
    faceDetect = reinterpret_cast<DetectFn>(resolve("MpFaceLandmarkerDetectForVideo"));
    faceCloseResult = reinterpret_cast<CloseResultFn>(resolve("MpFaceLandmarkerCloseResult"));
    faceClose = reinterpret_cast<CloseFn>(resolve("MpFaceLandmarkerClose"));
    imageCreate = reinterpret_cast<ImageCreateFn>(resolve("MpImageCreateFromUint8Data"));
    imageFree = reinterpret_cast<ImageFreeFn>(resolve("MpImageFree"));
    errorFree = reinterpret_cast<ErrorFreeFn>(resolve("MpErrorFree"));
    // These six are indispensable. The closing functions and errorFree may be missing, and the
    // places that call them test for null first.
    if (!poseCreate || !poseDetect || !faceCreate || !faceDetect || !imageCreate || !imageFree) {
        status = missingSymbolsText();
        unload();
        return false;
    }

    // The full model is preferred only within one folder: a lite model beside the application is
    // taken before a full one in the mediapipe folder.
    const QString poseModel = findFile(
        {QStringLiteral("pose_landmarker_full.task"), QStringLiteral("pose_landmarker_lite.task")});
    const QString faceModel = findFile({QStringLiteral("face_landmarker.task")});
    if (poseModel.isEmpty() || faceModel.isEmpty()) {
        status = missingModelsText();
        unload();
        return false;
    }

    // The library opens the model itself: it gets the path as the file system's own bytes.
    const QByteArray posePath = QFile::encodeName(poseModel);
    const QByteArray facePath = QFile::encodeName(faceModel);
    TrackingOptions options;
    // Every option not set below is passed as zero, false or null.
    std::memset(&options, 0, sizeof options);
    options.delegate = -1;
    options.runningMode = 2;
    // One result is enough, since detectPose and detectFace read only the first entry.
    options.maxResults = 1;
    options.minDetectionConfidence = 0.5f;
    options.minPresenceConfidence = 0.5f;
    options.minTrackingConfidence = 0.5f;

    // The options hold a bare pointer into posePath, which therefore has to stay alive during the
    // create call.
    options.modelPath = posePath.constData();
    char* error = nullptr;
    void* pose = nullptr;
    if (poseCreate(&options, &pose, &error) != 0 || !pose) {
        // The message is taken before unload, because releasing it needs the library's errorFree.
        const QString text = takeError(error);
        status = text.isEmpty() ? trackerText(QT_TRANSLATE_NOOP(
                                      "MotionTracker", "Could not start the pose landmarker."))
                                : text;
        unload();
        return false;
    }
    takeError(error);

    options.modelPath = facePath.constData();
    // Requested for the face only: the pose detector has been created by now. detectFace reads the
    // expression scores and the head matrix from these outputs.
    options.outputBlendshapes = true;
    options.outputMatrices = true;
    // The previous message has been released, so the pointer must not reach the next call.
    error = nullptr;
    void* face = nullptr;
    if (faceCreate(&options, &face, &error) != 0 || !face) {
        const QString text = takeError(error);
        status = text.isEmpty() ? trackerText(QT_TRANSLATE_NOOP(
                                      "MotionTracker", "Could not start the face landmarker."))
                                : text;
        // The pose detector already exists and has to be closed while the library's code is still
        // loaded.
        if (poseClose)
            poseClose(pose, nullptr);
        unload();
        return false;
    }
    takeError(error);

    // The members are filled only after both detectors exist, so loop never sees one without the
    // other.
    poseLandmarker = pose;
    faceLandmarker = face;
    ready = true;
    loadedFile = file;
    status = trackerText(QT_TRANSLATE_NOOP("MotionTracker", "Camera ready."));
    qCInfo(lcMotionTracker) << "Loaded the motion tracking library" << file << "with models"
                            << poseModel << "and" << faceModel;
    return true;
}

// Fills the sample from the first person found: `second` holds the landmarks in the image and
// `third` those in world space. A failed call and an empty picture both show the same status and
// leave the sample's pose marked as not valid.
void MotionTracker::Worker::detectPose(void* image, qint64 timestampMs, PoseSample& sample)
{
    TrackingResult result;
    std::memset(&result, 0, sizeof result);
    char* error = nullptr;
    const int32_t code = poseDetect(poseLandmarker, image, nullptr, timestampMs, &result, &error);
    takeError(error);
    if (code != 0 || !result.second || result.secondCount == 0) {
        status = trackerText(QT_TRANSLATE_NOOP("MotionTracker", "Step into frame."));
    } else {
        const auto* poses = static_cast<const TrackingLandmarkList*>(result.second);
        if (poses[0].landmarks) {
            copyLandmarks(poses[0], sample.landmarks);
            // Landmark 28 must be present. A list of 28 entries ends at number 27: it is copied
            // but not marked valid.
            sample.poseValid = poses[0].count > 28;
        }
        const auto* world = static_cast<const TrackingLandmarkList*>(result.third);
        if (world && result.thirdCount != 0 && world[0].landmarks) {
            copyLandmarks(world[0], sample.worldLandmarks);
            sample.worldValid = world[0].count > 28;
        }
        status = trackerText(QT_TRANSLATE_NOOP("MotionTracker", "Tracking."));
    }
    // The result is handed back on failure too. Its pointers are not used after this, as the
    // landmarks have been copied.
    if (poseCloseResult)
        poseCloseResult(&result);
}

// Reads expression scores, lip contours and head rotation independently of one another; any of
// them marks the face as valid. The status is left to detectPose.
void MotionTracker::Worker::detectFace(void* image, qint64 timestampMs, PoseSample& sample)
{
    TrackingResult result;
    std::memset(&result, 0, sizeof result);
    char* error = nullptr;
    const int32_t code = faceDetect(faceLandmarker, image, nullptr, timestampMs, &result, &error);
    takeError(error);
    if (code == 0) {
        const auto* lists = static_cast<const TrackingLandmarkList*>(result.first);
        const auto* categories = static_cast<const TrackingCategoryList*>(result.second);
        const auto* matrices = static_cast<const TrackingMatrix*>(result.third);
        if (categories && result.secondCount > 0) {
            sample.faceValid = true;
            const TrackingCategoryList& first = categories[0];
            for (uint32_t i = 0; first.categories && i < first.count; ++i) {
                const TrackingCategory& category = first.categories[i];
                // Entries without a name or with a score that is not a number are skipped. If a
                // name occurs twice, try_emplace keeps the first score.
                if (category.name && std::isfinite(category.score))
                    sample.blendshapes.try_emplace(QString::fromUtf8(category.name),
                                                   category.score);
            }
        }
        if (lists && result.firstCount > 0 && lists[0].landmarks && lists[0].count >= 468) {
            fillLips(lists[0], kOuterLips, sample.outerLips);
            fillLips(lists[0], kInnerLips, sample.innerLips);
            // Only the outer contour decides; the inner one may be empty while the flag is set.
            sample.lipsValid = sample.outerLips.size() >= 8;
            sample.faceValid = true;
        }
        if (matrices && result.thirdCount > 0 && matrices[0].data && matrices[0].rows >= 3 &&
            matrices[0].columns >= 3) {
            // The matrix is stored column by column, so d[r + 2] is the third row of the second
            // column. With four rows the values used are d[0], d[1], d[2], d[6] and d[10].
            const float* d = matrices[0].data;
            const int r = matrices[0].rows;
            const float used[] = {d[0], d[1], d[2], d[r + 2], d[2 * r + 2]};
            if (std::all_of(std::begin(used), std::end(used),
                            [](float v) { return std::isfinite(v); })) {
            sample.pitch = std::atan2(d[r + 2], d[2 * r + 2]);
            sample.hasPitch = true;
            // Both angles are in radians and zero for an unturned head. A turn of 30 degrees about
            // the vertical axis gives d[0] = 0.866, d[1] = 0 and d[2] = -0.5, hence atan2(0.5,
            // 0.866), about 0.524.
            sample.yaw = float(std::atan2(-double(d[2]), std::hypot(double(d[0]), double(d[1]))));
            sample.hasYaw = true;
            sample.faceValid = true;
            }
        }
    }
    if (faceCloseResult)
        faceCloseResult(&result);
}

// One round takes a frame, tracks it, publishes and notifies. The mutex is held only for taking
// and publishing.
void MotionTracker::Worker::loop(MotionTracker* tracker)
{
    for (;;) {
        QImage image;
        bool mirrorFrame = false;
        qint64 frameMs = 0;
        {
            QMutexLocker lock(&mutex);
            // The condition is tested again after every wake-up, because a wait may end without
            // cause and setRunning(false) wakes the thread as well.
            while (!stopRequested && !(running && framePending))
                wake.wait(&mutex);
            if (stopRequested)
                return;
            // The slot is emptied in the same locked step, so a frame submitted during detection
            // is kept for the next round.
            image = pendingFrame;
            pendingFrame = QImage();
            frameMs = pendingFrameMs;
            mirrorFrame = mirror;
            framePending = false;
            // Carries the request over from the shared half to startUpTried, which belongs to this
            // thread alone.
            if (retryStartUp) {
                retryStartUp = false;
                startUpTried = false;
            }
        }

        PoseSample sample;
        // A frame that memory cannot hold is published without its sample and the reason shown
        // as the tracker's state; the next frame is tracked as usual.
        try {
            // Loading waits for the first frame, so creating the tracker does not touch the
            // library. If it succeeds, this same frame is tracked below.
            if (!image.isNull() && !ready && !startUpTried && !library.isLoaded())
                startUp();
            if (!image.isNull() && ready) {
                if (motionTrackerFrameStarting)
                    motionTrackerFrameStarting();
                QImage prepared = image;
                // Only ever shrinks: 1280 by 720 becomes 480 by 270, and a smaller image keeps its
                // size. Doing this first leaves fewer pixels to convert and mirror.
                if (std::max(prepared.width(), prepared.height()) > kDetectionSide)
                    prepared = prepared.scaled(kDetectionSide, kDetectionSide, Qt::KeepAspectRatio,
                                               Qt::FastTransformation);
                prepared = prepared.convertToFormat(QImage::Format_RGB888);
                if (mirrorFrame)
                    prepared = prepared.mirrored(true, false);
                const int width = prepared.width();
                const int height = prepared.height();
                std::vector<uint8_t> bytes(std::size_t(width) * std::size_t(height) * 3u);
                // QImage pads each row to a multiple of four bytes, while this buffer is tightly
                // packed. At a width of 270 a row has 810 bytes of pixels but takes 812 in the
                // image, so rows are copied singly.
                for (int y = 0; y < height; ++y)
                    std::memcpy(bytes.data() + std::size_t(y) * width * 3u,
                                prepared.constScanLine(y), std::size_t(width) * 3u);
                sample.imageWidth = width;
                sample.imageHeight = height;

                char* error = nullptr;
                void* mpImage = nullptr;
                // `bytes` lives until the end of this block, past the imageFree call, so the
                // pixels outlast the library's image.
                const int32_t code = imageCreate(1, width, height, bytes.data(),
                                                 int32_t(bytes.size()), &mpImage, &error);
                const QString errorText = takeError(error);
                if (code != 0 || !mpImage) {
                    status = errorText;
                } else {
                    // Video mode needs strictly rising timestamps; frames taken at one instant
                    // still get a millisecond each.
                    qint64 timestamp = 0;
                    if (!clockStarted) {
                        clockStarted = true;
                        clockStartMs = frameMs;
                    } else {
                        // With the first frame at 5000, one at 5033 gets 33 and a second at 5033
                        // gets 34.
                        timestamp = std::max(frameMs - clockStartMs, lastTimestampMs + 1);
                    }
                    lastTimestampMs = timestamp;
                    sample.timestampMs = timestamp;
                    detectPose(mpImage, timestamp, sample);
                    detectFace(mpImage, timestamp, sample);
                    // Both detectors use the same image, so it is released only after the second.
                    imageFree(mpImage);
                }
            }
        } catch (...) {
            // A sample filled halfway is thrown away, so no part of it is published.
            sample = PoseSample();
            status = workerFailureReason(std::current_exception());
        }

        // The picture shown keeps its full size but is mirrored like the one that was tracked, so
        // the landmarks fit it.
        QImage published = image;
        if (mirrorFrame && !published.isNull())
            published = published.mirrored(true, false);
        {
            QMutexLocker lock(&mutex);
            // `this->` is needed because the local sample hides the member of the same name.
            this->sample = std::move(sample);
            frame = std::move(published);
            libraryReadyShown = ready;
            statusShown = status;
            libraryFileShown = loadedFile;
        }
        // Queued, so emitReady runs in the thread the tracker belongs to and not in this one; that
        // thread needs a running event loop.
        QMetaObject::invokeMethod(tracker, &MotionTracker::emitReady, Qt::QueuedConnection);
    }
}

// Empty unless set from outside. It is called on the worker thread without a lock, so it has to be
// set before frames are submitted.
std::function<void()> motionTrackerFrameStarting;

namespace {
// Lets shutDownInstance see whether the tracker exists without creating it, and a thread with it,
// only to stop it.
std::atomic<bool> g_instanceMade{false};
} // namespace

MotionTracker& MotionTracker::instance()
{
    static MotionTracker tracker;
    g_instanceMade.store(true);
    return tracker;
}

void MotionTracker::shutDownInstance()
{
    if (g_instanceMade.load())
        instance().stop();
}

MotionTracker::MotionTracker(QObject* parent) : MotionTracker(QString(), parent)
{}

MotionTracker::MotionTracker(const QString& appFolder, QObject* parent)
    : QObject(parent), m_worker(std::make_unique<Worker>())
{
    m_worker->appFolder = appFolder;
    Worker* worker = m_worker.get();
    // The folder must be settled before the thread starts, since it is read without a lock
    // afterwards. If it remains empty, findFile finds nothing.
    if (worker->appFolder.isEmpty() && QCoreApplication::instance())
        worker->appFolder = QCoreApplication::applicationDirPath();
    m_thread = QThread::create([worker, this] { worker->loop(this); });
    m_thread->setObjectName(QStringLiteral("Motion tracker"));
    m_thread->start();
}

MotionTracker::~MotionTracker()
{
    // The thread uses the worker's fields through a bare pointer, so it has to end before the
    // members are destroyed.
    stop();
    delete m_thread;
}

// Final: stopRequested is never reset, and setRunning and submitFrame then do nothing. Calling it
// twice does no harm, as waiting for a finished thread returns at once; that happens when the
// destructor follows shutDownInstance.
void MotionTracker::stop()
{
    {
        QMutexLocker lock(&m_worker->mutex);
        m_worker->stopRequested = true;
        m_worker->running = false;
        m_worker->framePending = false;
        m_worker->pendingFrame = QImage();
        m_worker->wake.wakeAll();
    }
    // A detection under way cannot be interrupted. After two seconds the delay is logged, and then
    // the wait goes on without a limit.
    if (m_thread->wait(QDeadlineTimer(2000)))
        return;
    qCWarning(lcMotionTracker) << "Waiting for a motion detection to finish";
    m_thread->wait();
}

void MotionTracker::setMirror(bool mirror)
{
    QMutexLocker lock(&m_worker->mutex);
    m_worker->mirror = mirror;
}

void MotionTracker::setRunning(bool running)
{
    QMutexLocker lock(&m_worker->mutex);
    if (m_worker->stopRequested)
        return;
    // Only the change from off to on asks for another start; repeated calls with true do not.
    if (running && !m_worker->running)
        m_worker->retryStartUp = true;
    m_worker->running = running;
    // The waiting frame is dropped, but one already being tracked is still published.
    if (!running) {
        m_worker->framePending = false;
        m_worker->pendingFrame = QImage();
    }
    m_worker->wake.wakeAll();
}

// A new frame replaces one still waiting. If three arrive during one detection, only the third is
// tracked. Null images and frames sent while switched off are ignored.
void MotionTracker::submitFrame(const QImage& image)
{
    if (image.isNull())
        return;
    // Read before locking, so waiting for the mutex does not shift the frame's time.
    const qint64 nowMs = installedClock().nowMs();
    QMutexLocker lock(&m_worker->mutex);
    if (!m_worker->running || m_worker->stopRequested)
        return;
    m_worker->pendingFrame = image;
    m_worker->pendingFrameMs = nowMs;
    m_worker->framePending = true;
    m_worker->wake.wakeAll();
}

PoseSample MotionTracker::latestSample() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->sample;
}

QImage MotionTracker::latestFrame() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->frame;
}

// Shows the state as of the last published frame; until the first one it says that the library is
// not loaded.
QString MotionTracker::status() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->statusShown;
}

bool MotionTracker::libraryReady() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->libraryReadyShown;
}

QString MotionTracker::libraryFile() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->libraryFileShown;
}

// Empty when the library is running and also when its file is there but did not start; the reason
// for that is in status().
QString MotionTracker::missingLibraryText() const
{
    // The folder is fixed at construction, so the search needs no lock.
    if (libraryReady())
        return {};
    const QString file = m_worker->findFile(
        {QStringLiteral("libmediapipe.dylib"), QStringLiteral("libmediapipe.so")});
    return file.isEmpty() ? noLibraryText() : QString();
}

void MotionTracker::emitReady()
{
    emit sampleReady();
}
