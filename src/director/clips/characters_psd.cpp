// Importing a layered image file into the active character: every visible layer becomes a part,
// and a folder the user marks as a frame set becomes one part whose clip plays its layers as
// successive keys. The file's canvas is centred on the stage origin, so parts keep their places
// relative to each other.
#include "director/clips/psd_import.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "media/png_encoder.h"
#include "media/psd_import.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "platform/allocator_tuning.h"
#include "platform/parallel_tasks.h"
#include "platform/thread_priority.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

std::function<void(PsdImportStage)> psdImportStageStarting;

namespace {

// A frame set's frames are composed at the size of the union of its layers; layers far apart
// would otherwise ask for gigabytes. The reader caps single layers at the same area.
constexpr qint64 kMaxPsdFrameSetPixels = 80'000'000;
// Threads that encode the parts' images, and frames encoded at once.
constexpr unsigned kPsdEncodeThreads = 8;
constexpr std::size_t kPsdFramesInFlight = 3;

// One frame of a part: the layer it shows, placed in the frame's rectangle on the canvas (the
// layer's own bounds, or the union of its frame set's layers). A layer hands its pixels (decoded,
// or its PNG file and its hash) to its frames, so that the frames hold the only reference to them
// and each goes once its frames are prepared.
struct PsdFrameSource
{
    QRect bounds; // the layer's
    QRect rect;
    QImage pixels;
    QByteArray png;
    QString pngHash;
};

PsdFrameSource psdFrameSourceOf(const PsdPixelLayer& layer, const QRect& rect)
{
    return {layer.bounds, rect, layer.image, layer.png, layer.pngHash};
}

struct PsdPartSource
{
    QString name;
    QRect bounds;
    std::vector<PsdFrameSource> frames;
    bool frameSet = false;
};

// One frame's encoded file, made off the GUI thread; its pixels are decoded again only when the
// part is first looked at.
struct EncodedPsdFrame
{
    QSize size;
    QByteArray base64;
    QString hash;
    bool ok = false;
};

QString psdImportTitle()
{
    return QCoreApplication::translate("Director", "Import Photoshop File");
}

QString psdNothingToImportText()
{
    return QCoreApplication::translate(
        "Director", "This Photoshop file has no visible image layers to import.");
}

QString psdPartName(const QString& name, int& counter)
{
    if (!name.isEmpty())
        return name;
    return QCoreApplication::translate("Director", "Layer %1").arg(counter++);
}

bool clipLayersHaveArt(const std::vector<Layer>& layers)
{
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                if (!figure.segments.empty() || !figure.text.isEmpty())
                    return true;
    return false;
}

// One frame's encoded file, the PNG deflated at zlib's fastest level on `threads` threads (the
// file is about a quarter larger than at the default level and encodes about five times faster;
// the pixels read back the same). The frame's pixels go as soon as they are encoded: the part
// keeps only its file, so the import never holds a decoded and an encoded copy of every frame.
EncodedPsdFrame encodePsdFrame(QImage& source, int threads)
{
    EncodedPsdFrame frame;
    QImage image = std::move(source);
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    if (image.isNull())
        return frame;
    frame.size = image.size();
    QByteArray png = encodePngFast(image, threads);
    image = QImage();
    if (png.isEmpty())
        return frame;
    frame.hash =
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    frame.base64 = png.toBase64();
    frame.ok = true;
    return frame;
}

// One frame's encoded file from its source. A frame that is its layer as it stands takes the
// layer's file as the reader made it: nothing is decoded or encoded again. Otherwise the layer's
// pixels (decoded now, on this worker, when held encoded) are placed on the frame's canvas and
// encoded. The frame's own decoded pixels, when it has them, go as they are used.
EncodedPsdFrame preparePsdFrame(PsdFrameSource& source, int threads)
{
    const QByteArray png = std::move(source.png);
    source.png = QByteArray();
    if (source.pixels.isNull() && source.rect == source.bounds && !png.isEmpty() &&
        !source.pngHash.isEmpty()) {
        EncodedPsdFrame frame;
        frame.size = source.bounds.size();
        frame.base64 = png.toBase64();
        frame.hash = source.pngHash;
        frame.ok = true;
        return frame;
    }
    QImage pixels = source.pixels.isNull() ? decodePsdLayerPng(png, source.bounds.size())
                                           : std::move(source.pixels);
    source.pixels = QImage();
    if (pixels.isNull())
        return EncodedPsdFrame();
    if (source.rect == source.bounds)
        return encodePsdFrame(pixels, threads);
    QImage frame(source.rect.size(), QImage::Format_ARGB32);
    if (frame.isNull())
        return EncodedPsdFrame();
    // Copied as they are onto the clear frame: blending would round colours under low alpha.
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(source.bounds.topLeft() - source.rect.topLeft(), pixels);
    painter.end();
    pixels = QImage();
    return encodePsdFrame(frame, threads);
}

// Runs work on a worker thread while this thread's event loop keeps turning, so the window
// repaints. For the first second user input waits in the queue; then a window-modal progress
// window with Cancel shows how many of `total` items are `done` and takes the input itself, so
// nothing edits the scene while the work runs. Cancel sets `cancel`, which the work reads to stop
// early. Returns false when the user cancelled.
bool runPsdImportStage(QWidget* parent, PsdImportStage stage, const QString& label,
                       const std::atomic<int>& done, const std::atomic<int>& total,
                       std::atomic<bool>& cancel, const std::function<void()>& work)
{
    QEventLoop loop;
    std::atomic<bool> finished{false};
    QProgressDialog progress(label, QCoreApplication::translate("Director", "Cancel"), 0, 0,
                             parent);
    progress.setWindowTitle(psdImportTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Shown by the delay timer on the installed clock, not by Qt's own estimate.
    progress.setMinimumDuration(std::numeric_limits<int>::max());
    progress.hide();
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancel = true; });
    const auto showCount = [&] {
        const int count = total.load();
        if (count > 0 && progress.maximum() != count)
            progress.setMaximum(count);
        if (count > 0)
            progress.setValue(std::min(done.load(), count));
    };
    ClockTimer delay;
    delay.setSingleShot(true);
    delay.setInterval(kPsdImportProgressDelayMs);
    ClockTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &ClockTimer::timeout, &progress, showCount);
    QObject::connect(&delay, &ClockTimer::timeout, &progress, [&] {
        if (finished)
            return;
        progress.show();
        showCount();
        tick.start();
        // From now on the progress window is there to take the input: the loop may deliver it.
        loop.exit(1);
    });
    // A stage that runs out of memory, or whose worker the system will not start, ends as a
    // cancelled one does, so nothing of the import stays, and the person is told why.
    QString failure;
    std::thread worker;
    try {
        worker = startWorkerThread([&] {
            // The stage's threads all start from this one: below the window's priority, they
            // leave it the processor it needs to repaint and to count the progress on a busy
            // machine.
            lowerCurrentThreadPriority();
            try {
                if (psdImportStageStarting)
                    psdImportStageStarting(stage);
                work();
            } catch (...) {
                failure = workerFailureReason(std::current_exception());
            }
            finished = true;
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
        });
    } catch (...) {
        failure = workerFailureReason(std::current_exception());
    }
    if (worker.joinable()) {
        delay.start();
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && !finished)
            loop.exec();
        delay.stop();
        tick.stop();
        worker.join();
    }
    // A quit posted by the worker after the first loop ended is still queued: it goes with the
    // loop object, and nothing else waits on it.
    progress.hide();
    if (!failure.isEmpty()) {
        installedUserMessages().showWarning(
            parent, psdImportTitle(),
            QCoreApplication::translate("Director",
                                        "The import stopped before its end and changed nothing.") +
                QStringLiteral("\n\n") + failure);
        return false;
    }
    return !cancel.load();
}

// Prepares every frame's file on worker threads; false when the user cancelled, and then nothing
// of the frames is kept.
bool encodePsdFrames(QWidget* parent, const std::vector<PsdFrameSource*>& frames,
                     std::vector<EncodedPsdFrame>& encoded)
{
    encoded.assign(frames.size(), EncodedPsdFrame());
    if (frames.empty())
        return true;
    std::atomic<int> done{0};
    const std::atomic<int> total{static_cast<int>(frames.size())};
    std::atomic<bool> cancel{false};
    // The encoding threads' bands and files go back to the system as they are freed.
    const PromptHeapTrimScope trimmed;
    const bool finished = runPsdImportStage(
        parent, PsdImportStage::Encoding,
        QCoreApplication::translate("Director", "Preparing the parts’ images…"), done, total,
        cancel, [&] {
            // Each frame's rows are deflated in bands on a few threads, and a few frames go at
            // once so that one frame's decoding, checksum and text encoding, which run on one
            // thread, overlap the others' deflating. The frames in flight bound the memory the
            // stage adds: each holds its decoded pixels and its encoded file.
            const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
            const std::size_t threads = std::min(hardware, kPsdEncodeThreads);
            const std::size_t inFlight = std::min<std::size_t>(
                std::min<std::size_t>(threads, kPsdFramesInFlight), frames.size());
            const int bandThreads = int((threads + inFlight - 1) / inFlight);
            runParallelTasks(frames.size(), inFlight, [&](std::size_t i) {
                if (cancel)
                    return;
                encoded[i] = preparePsdFrame(*frames[i], bandThreads);
                // What the frame freed (its layer's file, its bands' buffers) goes back to the
                // system as each frame is done, off the window's thread: handed back all at once
                // at the end, a whole import's worth held the heap, which the window's thread
                // allocates from too, for tens of milliseconds.
                returnFreedHeapToSystem();
                ++done;
            });
        });
    if (!finished)
        encoded.clear();
    return finished;
}

// The frame order of a marked folder: the user's, when it names layers of that folder, else
// the reader's default.
std::vector<int> psdFrameOrderFor(const PsdImportResult& result, int folder,
                                  const QHash<int, std::vector<int>>& orders)
{
    const auto it = orders.constFind(folder);
    if (it != orders.constEnd()) {
        std::vector<int> order;
        const std::vector<int>& children =
            result.folders[static_cast<std::size_t>(folder)].pixelIds;
        for (int id : *it)
            if (std::find(children.begin(), children.end(), id) != children.end())
                order.push_back(id);
        if (!order.empty())
            return order;
    }
    return psdFolderFrameOrder(result, folder);
}

} // namespace

void Director::importPsdToActiveCharacter(const QString& path)
{
    if (path.isEmpty())
        return;
    QWidget* parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    PsdImportResult result;
    PsdReadProgress progress;
    if (!runPsdImportStage(parent, PsdImportStage::Reading,
                           tr("Reading “%1”…").arg(QFileInfo(path).fileName()), progress.layersDone,
                           progress.layerCount, progress.cancelRequested,
                           [&] { result = importPsdLayers(path, &progress); }))
        return;
    importPsdResultToActiveCharacter(std::move(result), QFileInfo(path).fileName());
}

void Director::importPsdResultToActiveCharacter(PsdImportResult result, const QString& fileName)
{
    UserMessages& messages = installedUserMessages();
    QWidget* parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    if (!result.errorText.isEmpty()) {
        messages.showWarning(parent, psdImportTitle(), result.errorText);
        return;
    }
    if (result.canvasWidth <= 0 || result.canvasHeight <= 0) {
        messages.showWarning(parent, psdImportTitle(), psdNothingToImportText());
        return;
    }

    // Which folders become frame sets.
    std::vector<int> chosen;
    QHash<int, std::vector<int>> orders;
    const bool candidates = std::any_of(result.folders.begin(), result.folders.end(),
                                        [](const PsdFolder& f) { return f.frameCandidate; });
    if (candidates && psdFrameSetChooser && !psdFrameSetChooser(result, fileName, chosen, orders))
        return;
    const int folderCount = static_cast<int>(result.folders.size());
    const int pixelCount = static_cast<int>(result.pixels.size());
    std::vector<char> frameSet(static_cast<std::size_t>(folderCount), 0);
    for (int folder : chosen)
        if (folder >= 0 && folder < folderCount)
            frameSet[static_cast<std::size_t>(folder)] = 1;

    // The parts to make, in the reader's order.
    std::vector<PsdPartSource> sources;
    int counter = 1;
    for (const PsdStackEntry& item : result.stackOrder) {
        if (item.kind == 1) {
            if (item.index < 0 || item.index >= folderCount ||
                !frameSet[static_cast<std::size_t>(item.index)])
                continue;
            const std::vector<int> order = psdFrameOrderFor(result, item.index, orders);
            QRect united;
            bool usable = order.size() >= 2;
            for (int id : order) {
                if (id < 0 || id >= pixelCount) {
                    usable = false;
                    break;
                }
                united = united.united(result.pixels[static_cast<std::size_t>(id)].bounds);
            }
            if (usable && !united.isEmpty() &&
                qint64(united.width()) * qint64(united.height()) > kMaxPsdFrameSetPixels) {
                const PsdFolder& folder = result.folders[static_cast<std::size_t>(item.index)];
                messages.showWarning(
                    parent, psdImportTitle(),
                    tr("The frames of “%1” span too large an area to import (%2 × %3 pixels).")
                        .arg(folder.name)
                        .arg(united.width())
                        .arg(united.height()));
                return;
            }
            // The frames are placed and encoded on workers later; here only what they need is
            // checked.
            std::vector<PsdFrameSource> frames;
            if (usable && !united.isEmpty()) {
                for (int id : order) {
                    PsdPixelLayer& layer = result.pixels[static_cast<std::size_t>(id)];
                    if (!layer.hasPixels()) {
                        frames.clear();
                        break;
                    }
                    frames.push_back(psdFrameSourceOf(layer, united));
                }
            }
            if (frames.empty()) {
                // The folder's layers come in one by one instead.
                frameSet[static_cast<std::size_t>(item.index)] = 0;
                continue;
            }
            PsdPartSource source;
            source.name =
                psdPartName(result.folders[static_cast<std::size_t>(item.index)].name, counter);
            source.bounds = united;
            source.frames = std::move(frames);
            source.frameSet = true;
            sources.push_back(std::move(source));
            continue;
        }
        if (item.index < 0 || item.index >= pixelCount)
            continue;
        PsdPixelLayer& layer = result.pixels[static_cast<std::size_t>(item.index)];
        if (layer.folderId >= 0 && layer.folderId < folderCount &&
            frameSet[static_cast<std::size_t>(layer.folderId)])
            continue;
        if (!layer.visible || !psdFolderChainVisible(result, layer.folderId) ||
            !layer.hasPixels() || layer.bounds.isEmpty())
            continue;
        PsdPartSource source;
        source.name = psdPartName(layer.name, counter);
        source.bounds = layer.bounds;
        source.frames.push_back(psdFrameSourceOf(layer, layer.bounds));
        sources.push_back(std::move(source));
    }
    if (sources.empty()) {
        messages.showWarning(parent, psdImportTitle(), psdNothingToImportText());
        return;
    }

    // Preparing the frames' files is the slow part; it runs before the scene is touched, and a
    // cancel leaves the scene as it was.
    std::vector<PsdFrameSource*> pending;
    for (PsdPartSource& source : sources)
        for (PsdFrameSource& frame : source.frames)
            pending.push_back(&frame);
    // The layers' pixels are the frames' now: each goes once its frames are prepared.
    for (PsdPixelLayer& layer : result.pixels) {
        layer.image = QImage();
        layer.png = QByteArray();
    }
    std::vector<EncodedPsdFrame> encoded;
    if (!encodePsdFrames(parent, pending, encoded))
        return;

    ensureDefaultCharacter();
    if (characterWorkspaceActive) {
        finishClipEditsForCharacterWorkspace();
        packActiveCharacterPart(true, false);
    }
    Character* character = activeCharacter();
    if (!character)
        return;
    // A fresh character's blank starter part gives way to the imported parts; its clip stays.
    if (character->parts.size() == 1) {
        const int position = getGroupPosition(character->parts.front().groupId);
        if (position >= 0 &&
            !clipLayersHaveArt(groups[static_cast<std::size_t>(position)].layers)) {
            character->parts.clear();
            character->activePart = -1;
            activeCharacterPart = -1;
        }
    }

    const double cw = result.canvasWidth;
    const double ch = result.canvasHeight;
    std::size_t next = 0;
    QStringList cameIn;
    for (const PsdPartSource& source : sources) {
        const std::size_t first = next;
        next += source.frames.size();
        if (source.bounds.isEmpty() || source.frames.empty())
            continue;
        const double w = source.bounds.width();
        const double h = source.bounds.height();
        const QPointF location(source.bounds.left() + w / 2.0 - cw / 2.0,
                               source.bounds.top() - ch / 2.0);
        const QRectF art(source.bounds.left() - cw / 2.0, source.bounds.top() - ch / 2.0, w, h);
        Layer layer;
        int key = 0;
        for (std::size_t i = first; i < next; ++i) {
            EncodedPsdFrame& frameData = encoded[i];
            // A frame fails here only when its canvas (at most kMaxPsdFrameSetPixels) cannot be
            // allocated or encoded. The frames are made after the walk that chose the frame
            // sets, and the layers' pixels are gone by then, so the folder is not taken apart
            // into single parts again: the part keeps the frames that could be made.
            if (!frameData.ok)
                continue;
            Image image;
            image.ImageData = frameData.base64;
            image.ImageHash = frameData.hash;
            image.deferDecodingToData(frameData.size);
            frameData = EncodedPsdFrame();
            image.ImageId = getNextImageId();
            const int imageId = image.ImageId;
            images.push_back(image);
            ImageGroup imageGroup;
            imageGroup.GroupId = getNextImageGroupId();
            imageGroup.addImageId(imageId, false);
            const int imageGroupId = imageGroup.GroupId;
            imageGroups.push_back(imageGroup);

            Figure figure;
            figure.id = utilities ? utilities->getNextFigureId() : 1;
            figure.setLocation(location);
            Segment segment;
            segment.imageGroupId = imageGroupId;
            segment.imageIndex = 0;
            segment.angle = M_PI / 2.0;
            segment.length = h;
            segment.buildLocation();
            if (utilities) {
                segment.id = utilities->getNextSegmentId(figure);
                segment.renderItem = utilities->getRenderItem(figure, segment);
            } else {
                segment.id = 1;
            }
            figure.addSegment(segment);
            Frame frame;
            frame.tweenType = source.frameSet ? 0 : defaultEndFrameTweenType();
            frame.figures.push_back(figure);
            layer.frames[key++] = frame;
        }
        if (key == 0)
            continue;
        Group clip;
        clip.id = getNextGroupId();
        clip.name = source.name;
        clip.x = 0.0;
        clip.y = 0.0;
        clip.length = 10.0;
        clip.width = 10.0;
        clip.layers.push_back(std::move(layer));
        groups.push_back(std::move(clip));
        CharacterPart part;
        part.groupId = groups.back().id;
        part.name = source.name;
        cameIn << source.name;
        character = activeCharacter();
        character->parts.push_back(part);
        refitPackedCharacterGroupToBounds(groups.back(), art);
        character->parts.back().artBounds = art;
    }

    character = activeCharacter();
    if (character->parts.empty()) {
        addBlankClipToActiveCharacter();
        return;
    }
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
    // A file cut short still gives the layers it holds; the user learns that the rest is missing.
    if (result.damaged)
        messages.showWarning(parent, psdImportTitle(),
                             tr("“%1” is damaged: only part of it could be read.\n\nThese layers "
                                "came in:\n%2")
                                 .arg(fileName, cameIn.join(QLatin1Char('\n'))));
}
