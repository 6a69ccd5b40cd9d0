// Importing a layered image file into the active character: every visible layer becomes a part,
// and a folder the user marks as a frame set becomes one part whose clip plays its layers as
// successive keys. The file's canvas is centred on the stage origin, so parts keep their places
// relative to each other.
#include "director/director.h"
#include "director/undo.h"
#include "geometry/utilities.h"
#include "media/psd_import.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "seams/user_messages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// A frame set's frames are composed at the size of the union of its layers; layers far apart
// would otherwise ask for gigabytes. The reader caps single layers at the same area.
constexpr qint64 kMaxPsdFrameSetPixels = 80'000'000;

// One part to be made. An ordinary layer gives one image; a frame set gives one per frame, each
// already the size of bounds. The bounds are in canvas pixels counted from the file's top left
// corner. The images are later flattened into one list for encoding, so their number and order
// decide which encoded frames belong to this part.
struct PsdPartSource
{
    QString name;
    QRect bounds;
    std::vector<QImage> images;
    bool frameSet = false;
};

// One frame's pixels in the form an embedded image keeps them, made off the GUI thread.
struct EncodedPsdFrame
{
    // Kept beside the PNG text so that the pixmap can be made later in the calling thread, since a
    // QPixmap does not belong on a worker thread.
    QImage image;
    QByteArray base64;
    // SHA-1 in hex of the PNG bytes, not of their base64 text.
    QString hash;
    // Stays false for a null image or a failed PNG save; the import leaves such a frame out.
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

// The counter moves on only when a name is empty, so the names "Arm", "", "Leg", "" give Arm,
// Layer 1, Leg, Layer 2 with a counter that starts at 1.
QString psdPartName(const QString& name, int& counter)
{
    if (!name.isEmpty())
        return name;
    return QCoreApplication::translate("Director", "Layer %1").arg(counter++);
}

// A figure counts as art once it has a segment or some text, so keys that hold bare, empty figures
// still leave the clip blank.
bool clipLayersHaveArt(const std::vector<Layer>& layers)
{
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                if (!figure.segments.empty() || !figure.text.isEmpty())
                    return true;
    return false;
}

// A hidden folder hides everything below it, however deep. A negative folder means the layer lies
// at the top level and gives true at once; an index past the folder list gives false.
bool psdFolderChainVisible(const PsdImportResult& result, int folder)
{
    // Bounded: a damaged parent chain must not loop.
    for (std::size_t guard = 0; folder >= 0 && guard <= result.folders.size(); ++guard) {
        if (folder >= static_cast<int>(result.folders.size()))
            return false;
        const PsdFolder& f = result.folders[static_cast<std::size_t>(folder)];
        if (!f.visible)
            return false;
        folder = f.parentId;
    }
    // Reached at the top of the chain, and also when the guard runs out: with two folders that
    // name each other as parent, the loop ends after three steps.
    return true;
}

// Runs on several threads at once, so it works on its own locals and only reads the source.
EncodedPsdFrame encodePsdFrame(const QImage& source)
{
    EncodedPsdFrame frame;
    frame.image = source.format() == QImage::Format_ARGB32
                      ? source
                      : source.convertToFormat(QImage::Format_ARGB32);
    if (frame.image.isNull())
        return frame;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.image.save(&buffer, "PNG"))
        return frame;
    frame.base64 = png.toBase64();
    frame.hash =
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    frame.ok = true;
    return frame;
}

// Encodes every frame on worker threads. The GUI thread keeps painting meanwhile but takes no
// user input, so nothing edits the scene while the import is half done.
std::vector<EncodedPsdFrame> encodePsdFrames(const std::vector<const QImage*>& images)
{
    // Sized before the threads start, so that each worker writes to its own slot without a lock
    // and the results keep the order of the input, whichever frame is ready first.
    std::vector<EncodedPsdFrame> encoded(images.size());
    if (images.empty())
        return encoded;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    const auto work = [&] {
        // Taking the old value and raising the counter is one atomic step, so no two workers get
        // the same image. Each worker stops at its first index past the end.
        for (std::size_t i = next++; i < images.size(); i = next++) {
            if (!images[i]->isNull())
                encoded[i] = encodePsdFrame(*images[i]);
            // Null images are counted too; otherwise the waiting loop below would never reach the
            // total.
            ++finished;
        }
    };
    // hardware_concurrency may report 0, hence the floor of one. With 16 cores and 3 images 3
    // threads start; with 16 cores and 50 images, 8.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>(std::min(hardware, 8u), images.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < count; ++i)
        workers.emplace_back(work);
    QCoreApplication* app = QCoreApplication::instance();
    const bool guiThread = app && QThread::currentThread() == app->thread();
    // Waits on the counter rather than in join, because join would block the thread and stop the
    // painting.
    while (finished.load() < images.size()) {
        if (guiThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(guiThread ? 5 : 20));
    }
    // Still needed after the last image is counted: destroying a std::thread that was not joined
    // ends the program.
    for (std::thread& worker : workers)
        worker.join();
    return encoded;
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
        // Ids from outside the folder are dropped and the user's order is kept. With children 4,
        // 5, 6 and the order 6, 9, 4 the result is 6, 4, and layer 5 is no frame of the set.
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
    const PsdImportResult result = importPsdLayers(path);
    importPsdResultToActiveCharacter(result, QFileInfo(path).fileName());
}

// Works in two halves. Up to the encoding it only reads the result and collects part sources, so a
// return there has added nothing to the scene. After that it adds images, image groups, clips and
// parts, one clip for each part.
void Director::importPsdResultToActiveCharacter(const PsdImportResult& result,
                                                const QString& fileName)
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
    // The chooser is asked only when some folder is a candidate, and its false ends the import
    // without a message. With no chooser installed nothing is chosen, and folders come in layer by
    // layer.
    const bool candidates = std::any_of(result.folders.begin(), result.folders.end(),
                                        [](const PsdFolder& f) { return f.frameCandidate; });
    if (candidates && psdFrameSetChooser && !psdFrameSetChooser(result, fileName, chosen, orders))
        return;
    const int folderCount = static_cast<int>(result.folders.size());
    const int pixelCount = static_cast<int>(result.pixels.size());
    // One flag per folder. Chosen indexes out of range are ignored, and a flag can be taken back
    // below when the folder yields no usable frames.
    std::vector<char> frameSet(static_cast<std::size_t>(folderCount), 0);
    for (int folder : chosen)
        if (folder >= 0 && folder < folderCount)
            frameSet[static_cast<std::size_t>(folder)] = 1;

    // The parts to make, in the reader's order.
    std::vector<PsdPartSource> sources;
    int counter = 1;
    for (const PsdStackEntry& item : result.stackOrder) {
        // Kind 1 is a folder entry and the rest are treated as pixel layers. An unmarked folder
        // makes no part of its own.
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
            // The product is taken in 64 bits because two int sides can overflow: 50000 × 50000 is
            // 2.5 billion. An area of 10000 × 8000 just equals the limit and passes. Beyond it the
            // whole import stops, not only this folder.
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
            std::vector<QImage> frames;
            if (usable && !united.isEmpty()) {
                for (int id : order) {
                    const PsdPixelLayer& layer = result.pixels[static_cast<std::size_t>(id)];
                    QImage frame(united.size(), QImage::Format_ARGB32);
                    // One missing layer image, or a frame that could not be allocated, gives up
                    // the whole set rather than leave a gap in its play.
                    if (layer.image.isNull() || frame.isNull()) {
                        frames.clear();
                        break;
                    }
                    // A new QImage has undefined pixels, so the area outside the layer must be
                    // cleared first.
                    frame.fill(Qt::transparent);
                    QPainter painter(&frame);
                    // Each layer keeps its place within the union: a layer whose left edge is at
                    // 30 in a union that starts at 10 is drawn at x 20.
                    painter.drawImage(layer.bounds.topLeft() - united.topLeft(), layer.image);
                    painter.end();
                    frames.push_back(std::move(frame));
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
            source.images = std::move(frames);
            source.frameSet = true;
            sources.push_back(std::move(source));
            continue;
        }
        if (item.index < 0 || item.index >= pixelCount)
            continue;
        const PsdPixelLayer& layer = result.pixels[static_cast<std::size_t>(item.index)];
        // These layers are already frames of their folder's part. The test looks at the layer's
        // direct folder only.
        if (layer.folderId >= 0 && layer.folderId < folderCount &&
            frameSet[static_cast<std::size_t>(layer.folderId)])
            continue;
        if (!layer.visible || !psdFolderChainVisible(result, layer.folderId) ||
            layer.image.isNull() || layer.bounds.isEmpty())
            continue;
        PsdPartSource source;
        source.name = psdPartName(layer.name, counter);
        source.bounds = layer.bounds;
        source.images.push_back(layer.image);
        sources.push_back(std::move(source));
    }
    if (sources.empty()) {
        messages.showWarning(parent, psdImportTitle(), psdNothingToImportText());
        return;
    }

    // Encoding every frame is the slow part; it runs before the scene is touched.
    std::vector<const QImage*> pending;
    // The pointers lead into sources, which must stay unchanged until the encoding is done. Parts
    // and their images are visited in the order that the loop below counts through.
    for (const PsdPartSource& source : sources)
        for (const QImage& image : source.images)
            pending.push_back(&image);
    std::vector<EncodedPsdFrame> encoded = encodePsdFrames(pending);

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
        // The part is dropped only when it is the sole one and its clip exists and has no art.
        // Both active indexes go to -1, since the old one would point past the emptied list.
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
    // Position in the encoded list. It moves on before any part is skipped, so later parts still
    // find their frames: parts with 3 and 1 images own the ranges 0 to 2 and 3 to 3.
    std::size_t next = 0;
    for (const PsdPartSource& source : sources) {
        const std::size_t first = next;
        next += source.images.size();
        if (source.bounds.isEmpty() || source.images.empty())
            continue;
        const double w = source.bounds.width();
        const double h = source.bounds.height();
        // The middle of the art's top edge, measured from the canvas centre. On an 800 × 600
        // canvas, art at left 100, top 50, sized 200 × 300 gives x = 100 + 100 - 400 = -200 and y
        // = 50 - 300 = -250. The segment then runs straight down by the art's height, to y 50.
        const QPointF location(source.bounds.left() + w / 2.0 - cw / 2.0,
                               source.bounds.top() - ch / 2.0);
        const QRectF art(source.bounds.left() - cw / 2.0, source.bounds.top() - ch / 2.0, w, h);
        Layer layer;
        // Counts the frames that were encoded, so a failed one leaves no empty key: if the second
        // of three fails, the others become keys 0 and 1.
        int key = 0;
        for (std::size_t i = first; i < next; ++i) {
            EncodedPsdFrame& frameData = encoded[i];
            if (!frameData.ok)
                continue;
            Image image;
            image.ImageData = frameData.base64;
            image.ImageHash = frameData.hash;
            image.pixmap = QPixmap::fromImage(frameData.image);
            // Lets go of this frame's entry as soon as it is used, so the list does not hold on to
            // it until the end. It must follow the reads above.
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
        // No frame survived the encoding, so neither a clip nor a part is made.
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
        // The id is read from the stored clip, because the local one has been moved from.
        part.groupId = groups.back().id;
        part.name = source.name;
        character = activeCharacter();
        character->parts.push_back(part);
        refitPackedCharacterGroupToBounds(groups.back(), art);
        character->parts.back().artBounds = art;
    }

    character = activeCharacter();
    // Can happen when the starter part was removed and no frame could be encoded; a blank clip is
    // added then.
    if (character->parts.empty()) {
        addBlankClipToActiveCharacter();
        return;
    }
    // The last part in the list becomes the active one, and the director's own index is kept equal
    // to the character's.
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}
