// Pictures into the scene from files: drops on the canvas, "Import Images", "Add Images" and the
// frames of animated GIFs. Each picture is stored once in the scene's images and shown through an
// image group by an image segment.
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/images/work_beside_window.h"

#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"
#include "platform/media_export.h"
#include "platform/path_rename.h"
#include "platform/regular_file.h"
#include "seams/user_messages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

const char* const kImageDialogTitle = QT_TRANSLATE_NOOP("QObject", "Add Images");

// The frames of every GIF live in a folder of their own named after the GIF's content, so that a
// GIF is never served the frames of another file that shares its base name, nor a changed GIF
// its old frames.
QString gifFramesRoot()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/GifFrames");
}

QStringList pngFilesIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        paths << dir.absoluteFilePath(name);
    return paths;
}

// Files the user chose or dropped that could not become pictures, with the reason, told once at
// the end of the command.
struct SkippedFiles
{
    QStringList lines;
    void add(const QString& path, const QString& reason)
    {
        lines << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason);
    }
    void tell() const
    {
        if (lines.isEmpty())
            return;
        installedUserMessages().showMessage(
            QObject::tr("These files could not be added as pictures:\n%1")
                .arg(lines.join(QLatin1Char('\n'))));
    }
};

} // namespace

Figure& Director::addImageFigure(Frame& frame, int groupId, const QPointF& location, double length,
                                 bool fitCanvas)
{
    Utilities& u = Utilities::instance();
    Figure figure;
    figure.setLocation(location);
    figure.id = u.getNextFigureId();
    Segment segment;
    segment.imageGroupId = groupId;
    segment.angle = M_PI / 2.0;
    segment.length = length;
    // A picture at least as high as the canvas fills it from top to bottom, centred.
    const double canvasHeight = getCanvasRect().height();
    if (fitCanvas && canvasHeight > 0.0 && length >= canvasHeight) {
        figure.setLocation(QPointF(0.0, -canvasHeight / 2.0));
        segment.length = canvasHeight;
    }
    segment.buildLocation();
    segment.renderItem = u.getRenderItem(figure, segment);
    segment.id = u.getNextSegmentId(figure);
    figure.addSegment(segment);
    frame.figures.push_back(figure);
    return frame.figures.back();
}

namespace {

// Files whose frames come in one by one, each as a picture of its own: every GIF, and a WebP
// that holds more than one frame (a still WebP is a picture like any other).
enum class Animation { None, Gif, WebP };

Animation animationOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        return Animation::Gif;
    if (suffix.compare(QLatin1String("webp"), Qt::CaseInsensitive) != 0 ||
        !isReadableImageFile(path))
        return Animation::None;
    QImageReader reader(path, "webp");
    return reader.supportsAnimation() && reader.imageCount() > 1 ? Animation::WebP
                                                                 : Animation::None;
}

bool animationTooLarge(qsizetype count, const QSize& frameSize, QString* error)
{
    *error = Director::tr("the animation is too large: %1 frames of %2 x %3.")
                 .arg(count)
                 .arg(frameSize.width())
                 .arg(frameSize.height());
    return false;
}

// The largest of the frame files, from their headers only; past the frame limit the first frame
// alone names the size.
QSize largestFrameSize(const QStringList& frames)
{
    QSize largest = frames.isEmpty() ? QSize(0, 0) : QImageReader(frames.front()).size();
    if (frames.size() <= MediaExport::kMaxAnimationFrames) {
        for (const QString& path : frames) {
            const QSize size = QImageReader(path).size();
            if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
                largest = size;
        }
    }
    return largest.isValid() ? largest : QSize(0, 0);
}

// The frames kept in the cache, within the animation limits: a folder left by an earlier
// version, or made by hand, is read only when its frames together fit. Only the headers are read.
bool cachedFramesFit(const QStringList& frames, QString* error)
{
    const QSize largest = largestFrameSize(frames);
    if (MediaExport::animationFitsLimits(frames.size(), largest))
        return true;
    return animationTooLarge(frames.size(), largest, error);
}

// Writes one frame of an animation into the cache as a PNG file at `path`; false with the
// reason in `error` when the cache does not take it.
bool writeCachedFrame(const QImage& frame, int n, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !frame.save(&file, "PNG") || !file.commit()) {
        *error = Director::tr("frame %1 could not be written to the cache: %2")
                     .arg(n)
                     .arg(file.errorString());
        return false;
    }
    return true;
}

// Writes every frame of an animated WebP as a PNG file named by `framePath(n)`, n from 1. False
// with the reason in `error`: a frame that does not decode, or one the cache does not take; false
// with no reason once `cancel` is set, checked before each frame.
bool writeWebPFrames(const QByteArray& webp, const std::function<QString(int)>& framePath,
                     const std::atomic<bool>& cancel, QString* error)
{
    QBuffer buffer;
    buffer.setData(webp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "webp");
    reader.setAllocationLimit(Image::kMaxDecodedImageMegabytes);
    const int count = reader.imageCount();
    if (count < 1) {
        *error = Director::tr("the WebP's frames cannot be read.");
        return false;
    }
    // Each frame comes whole, the size of the canvas the file states: the count and that size
    // decide the cost before anything is decoded, and a frame larger than it is checked again.
    QSize largest = reader.size();
    if (!MediaExport::animationFitsLimits(count, largest))
        return animationTooLarge(count, largest, error);
    for (int n = 1; n <= count; ++n) {
        if (cancel)
            return false;
        const QImage frame = reader.read();
        if (frame.isNull()) {
            *error = Director::tr("the WebP's frames cannot be read.");
            return false;
        }
        if (qint64(frame.width()) * frame.height() > qint64(largest.width()) * largest.height()) {
            largest = frame.size();
            if (!MediaExport::animationFitsLimits(count, largest))
                return animationTooLarge(count, largest, error);
        }
        if (!writeCachedFrame(frame, n, framePath(n), error))
            return false;
    }
    return true;
}

// The frames of an animation as numbered PNG files in the cache, found by the file's content;
// empty, with the reason in `error`, when its frames cannot be read or the cache takes none.
// Empty with no reason once `cancel` is set: the extraction stops at the next frame and leaves
// nothing in the cache.
QStringList importAnimationFrames(const QString& path, Animation kind,
                                  const std::atomic<bool>& cancel, QString* error)
{
    const QString root = gifFramesRoot();
    const auto cacheRefuses = [&root, error] {
        *error = Director::tr("the frame cache folder %1 could not be made.")
                     .arg(QDir::toNativeSeparators(root));
        return QStringList();
    };
    if (root.isEmpty() || !QDir().mkpath(root))
        return cacheRefuses();
    QByteArray bytes;
    if (!readRegularFileBounded(path, Image::kMaxImageFileBytes, &bytes)) {
        *error = Director::tr("the file cannot be read.");
        return {};
    }
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString folder = root + QLatin1Char('/') + hash;
    if (QFileInfo::exists(folder)) {
        const QStringList frames = pngFilesIn(folder);
        return cachedFramesFit(frames, error) ? frames : QStringList();
    }

    // Frames are written into a scratch folder that takes the content's name only once every
    // frame is there: a failed or interrupted extraction never leaves a folder that looks whole.
    QTemporaryDir scratch(root + QStringLiteral("/extract-XXXXXX"));
    if (!scratch.isValid()) {
        *error = Director::tr("the frame cache folder %1 takes no new folder: %2")
                     .arg(QDir::toNativeSeparators(root), scratch.errorString());
        return {};
    }
    const QString base = scratch.path() + QLatin1Char('/') + QFileInfo(path).baseName();
    const auto framePath = [&base](int n) {
        return base + QStringLiteral("%1.png").arg(n, 4, 10, QLatin1Char('0'));
    };
    bool extracted = false;
    if (kind == Animation::WebP) {
        extracted = writeWebPFrames(bytes, framePath, cancel, error);
    } else {
        // The frames come from the bytes hashed above, not from the file again, which may have
        // changed since.
        QString decodeError;
        bool written = true;
        extracted = MediaExport::readGifFrames(
            bytes,
            [&](int n, const QImage& frame) {
                if (cancel)
                    return false;
                written = writeCachedFrame(frame, n, framePath(n), error);
                return written;
            },
            &decodeError);
        if (!extracted && written && !cancel)
            *error = decodeError.isEmpty() ? Director::tr("the GIF's frames cannot be read.")
                                           : decodeError;
    }
    if (!extracted || cancel)
        return {};
    QString reason;
    if (!renamePath(scratch.path(), folder, &reason)) {
        *error = Director::tr("the frames could not be kept in the cache: %1").arg(reason);
        return {};
    }
    scratch.setAutoRemove(false);
    return pngFilesIn(folder);
}

// One picture to bring in: a file as chosen, or one frame of an animation (a frame that recurs is
// shown again at its place).
struct PictureFile
{
    QString path;
    bool frame = false;
};

// The pictures that files bring, each animation its frames; with framesLast, the other files
// first and then the animations' frames. An animation whose frames cannot be read is told.
std::vector<PictureFile> picturesOf(const QStringList& files, SkippedFiles& skipped,
                                    bool framesLast, const std::atomic<bool>& cancel)
{
    // Every frame of every animation is decoded before any is stored, so the animations of one
    // command share the limits of one: an animation that would take them past it is left out.
    qint64 framesTaken = 0;
    qint64 pixelBytesTaken = 0;
    std::vector<PictureFile> pictures;
    std::vector<Animation> kinds;
    for (const QString& path : files) {
        kinds.push_back(animationOf(path));
        if (framesLast && kinds.back() == Animation::None)
            pictures.push_back({path, false});
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        const Animation kind = kinds[std::size_t(i)];
        if (kind == Animation::None) {
            if (!framesLast)
                pictures.push_back({path, false});
            continue;
        }
        if (cancel)
            break;
        QString reason;
        const QStringList frames = importAnimationFrames(path, kind, cancel, &reason);
        if (cancel)
            break;
        if (frames.isEmpty() && reason.isEmpty())
            reason = kind == Animation::Gif ? Director::tr("the GIF's frames cannot be read.")
                                            : Director::tr("the WebP's frames cannot be read.");
        if (frames.isEmpty()) {
            skipped.add(path, reason);
            continue;
        }
        const QSize largest = largestFrameSize(frames);
        const qint64 pixelBytes = qint64(frames.size()) * largest.width() * largest.height() * 4;
        if (framesTaken + frames.size() > MediaExport::kMaxAnimationFrames ||
            pixelBytesTaken + pixelBytes > MediaExport::kMaxAnimationPixelBytes) {
            skipped.add(path, Director::tr("with the animations before it, too many frames to "
                                           "add at once: %1 frames in all.")
                                  .arg(framesTaken + frames.size()));
            continue;
        }
        framesTaken += frames.size();
        pixelBytesTaken += pixelBytes;
        for (const QString& frame : frames)
            pictures.push_back({frame, true});
    }
    return pictures;
}

// One picture to bring in, read and decoded.
struct PictureRead
{
    PictureFile file;
    PictureFileRead read;
};

// The pictures that files bring (picturesOf), read and decoded on a worker while the window
// turns: an animation's frames are extracted there too, and a drop of many pictures takes
// seconds. Those that cannot be read go to `skipped`. False when the person cancelled: nothing is
// to be taken in.
bool readPicturesBesideWindow(Director& d, const QStringList& files, bool framesLast,
                              SkippedFiles& skipped, std::vector<PictureRead>& out)
{
    std::unique_ptr<ExportProgressLink> progress;
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    const auto open = [&d]() -> std::unique_ptr<ExportProgressLink> {
        return d.openImportProgress
                   ? d.openImportProgress(Director::tr("Checking the pictures…"), true, 100)
                   : nullptr;
    };
    runBesideWindow(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, progress, open, kWorkProgressDelayMs,
        cancel,
        [&] {
            const std::vector<PictureFile> work = picturesOf(files, skipped, framesLast, cancel);
            total = static_cast<int>(work.size());
            for (const PictureFile& file : work) {
                if (cancel)
                    return;
                PictureRead picture{file, {}};
                QString error;
                if (readPictureFile(file.path, &picture.read, &error))
                    out.push_back(std::move(picture));
                else
                    skipped.add(file.path, error);
                ++done;
            }
        },
        [&] {
            const int all = total;
            return all > 0 ? done * 100 / all : 0;
        });
    progress.reset();
    if (cancel)
        out.clear();
    return !cancel;
}

} // namespace

void Director::imageDropped(const QStringList& paths, const QPointF& point, bool perFile)
{
    if (refuseLockedCharacterClipEdit())
        return;
    // Between keys the canvas shows an in-between: the picture would land on the key before it.
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    const std::vector<ImageGroup> before = imageGroups;
    SkippedFiles skipped;

    // The files as given, then the frames of each animation among them, read beside the window.
    std::vector<PictureRead> read;
    if (!readPicturesBesideWindow(*this, paths, true, skipped, read))
        return;
    frame = currentKeyframeFrame();
    if (!frame)
        return;
    const QRectF canvas = getCanvasRect();
    // (-1, -1) stands for "no point": the picture goes to the middle of the canvas's top edge.
    const QPointF location = qFuzzyCompare(point.x(), -1.0) && qFuzzyCompare(point.y(), -1.0)
                                 ? QPointF(0.0, -canvas.height() / 2.0)
                                 : point;
    // Every picture of the work list decoded first.
    std::vector<Image> pictures;
    std::vector<bool> frames;
    // Each read is emptied as its picture is made, so no picture is held decoded twice.
    for (PictureRead& picture : read) {
        Image image;
        image.takePictureFile(picture.file.path, std::move(picture.read));
        pictures.push_back(image);
        frames.push_back(picture.file.frame);
    }
    read.clear();

    Undo& undo = Undo::instance();
    bool recorded = false;
    if (perFile && !pictures.empty()) {
        undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
        for (const Image& image : pictures) {
            ImageGroup group;
            group.GroupId = getNextImageGroupId();
            group.addImageId(storePicture(image), false);
            imageGroups.push_back(group);
            addImageFigure(*frame, group.GroupId, location, image.pixmap.height(), true);
        }
        recorded = true;
    } else if (!pictures.empty()) {
        ImageGroup group;
        group.GroupId = getNextImageGroupId();
        // An animation's frame that recurs is stored once and listed again where it recurs, so
        // that the group shows the frames in the order they play.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            group.addImageId(storePicture(pictures[i], true), frames[i]);
        imageGroups.push_back(group);
        undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
        addImageFigure(*frame, group.GroupId, location, pictures.front().pixmap.height(), true);
        recorded = true;
    }
    // A drop that placed nothing leaves no step in the history.
    if (recorded) {
        setSceneDirty();
        updateThumbnail(currentFrame);
        updateViews(false);
        undo.finalizeFrameChangeUndo(*frame);
    }
    // Only a step this drop recorded carries the group lists: attached to an older step they
    // would rewrite the groups when that unrelated step is undone.
    if (recorded)
        undo.addImageGroups(before, imageGroups);
    skipped.tell();
}

namespace {

// The files chosen in the image dialog, its folder remembered; empty (and the user told) when
// none was chosen.
QStringList askImageFiles(Director& d, const QString& filter)
{
    QString folder = d.lastBrowseFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QStringList files = installedUserMessages().askOpenFileNames(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, QObject::tr(kImageDialogTitle),
        folder, filter);
    if (files.isEmpty()) {
        installedUserMessages().showMessage(QObject::tr("No files chosen."));
        return {};
    }
    d.updateBrowseFolder(QFileInfo(files.front()).absolutePath());
    return files;
}

} // namespace

void Director::importImages(bool)
{
    // Refused before the file question: the files picked could only be turned away after it.
    if (refuseLockedCharacterClipEdit())
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    const QStringList files = askImageFiles(*this, tr("Image Files(*.png *.jpg *.webp *.gif)"));
    if (!files.isEmpty())
        imageDropped(files, QPointF(-1.0, -1.0), false);
}

void Director::addImages(bool)
{
    if (stopMotionBlocksImageGroupEdits() || selectedFigures.empty() ||
        refuseLockedCharacterClipEdit())
        return;
    // Between keys the figure shown is an in-between: the pictures would go to the key before.
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    const int figureId = selectedFigures.front();
    Figure* figure = frame->findFigureMutable(figureId);
    if (!figure || figure->segments.empty())
        return;
    Segment* segment = nullptr;
    if (selectedSegment == -1) {
        segment = &figure->segments[0];
        if (segment->imageGroupId == -1)
            return;
    } else {
        const int position = figure->getSegmentPosition(selectedSegment);
        if (position < 0)
            return;
        segment = &figure->segments[static_cast<std::size_t>(position)];
    }
    const int segmentId = segment->id;

    const std::vector<ImageGroup> before = imageGroups;
    const QStringList files = askImageFiles(*this, tr("Image Files(*.png *.jpg *.webp)"));
    if (files.isEmpty())
        return;

    // A segment naming a group the scene does not hold gets a new group, as a plain bone does.
    const bool newGroup = getImageGroupPosition(segment->imageGroupId) < 0;
    const int groupId = newGroup ? getNextImageGroupId() : segment->imageGroupId;
    SkippedFiles skipped;
    // An animation chosen here brings its frames, in order, as a dropped one does; they are read
    // beside the window, which waits for nothing.
    std::vector<PictureRead> read;
    if (!readPicturesBesideWindow(*this, files, false, skipped, read))
        return;
    frame = currentKeyframeFrame();
    if (!frame || !frame->findFigure(figureId))
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    bool decoded = false;
    for (PictureRead& picture : read) {
        const PictureFile& file = picture.file;
        Image image;
        image.takePictureFile(file.path, std::move(picture.read));
        const int imageId = storePicture(image, true);
        int position = getImageGroupPosition(groupId);
        if (position < 0) {
            ImageGroup group;
            group.GroupId = groupId;
            imageGroups.push_back(group);
            position = static_cast<int>(imageGroups.size()) - 1;
        }
        imageGroups[static_cast<std::size_t>(position)].addImageId(imageId, file.frame);
        decoded = true;
    }
    if (!decoded) {
        undo.discardPending();
        skipped.tell();
        return;
    }
    // The figure is looked up again: storing pictures may not move frames, but the pointer is
    // cheap to renew.
    Figure* target = frame->findFigureMutable(figureId);
    const int position = target ? target->getSegmentPosition(segmentId) : -1;
    if (newGroup && position >= 0) {
        Segment& shown = target->segments[static_cast<std::size_t>(position)];
        shown.imageGroupId = groupId;
        shown.imageIndex = 0;
    }
    updateThumbnail(currentFrame);
    setSceneDirty();
    updateViews(false);
    undo.finalizeFrameChangeUndo(*frame);
    undo.addImageGroups(before, imageGroups);
    skipped.tell();
}
