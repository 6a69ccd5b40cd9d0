// Numbered picture files as animation: every file becomes one key of a layer, holding one figure
// whose single segment shows the picture. The pictures are linked, not copied into the project,
// and decoded only while frames near the playhead, thumbnails or exports need them.
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/edit/layer_lock.h"

#include "director/images/work_beside_window.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "media/image_sequence.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char* const kSequenceTitle = QT_TRANSLATE_NOOP("Director", "Import Image Sequence");

// The colours new layers take in turn.
const QColor kNewLayerColours[] = {
    QColor(53, 208, 239), QColor(253, 115, 164), QColor(250, 168, 101), QColor(180, 131, 221),
    QColor(180, 224, 88), QColor(253, 226, 87),  QColor(126, 141, 253), QColor(253, 118, 118),
};

// The upright size of the picture in a file, from its header; the file is decoded only when the
// header gives none. Invalid when it can't be read.
QSize pictureSize(const QString& path)
{
    if (!isReadableImageFile(path))
        return QSize();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.width() > 0 && size.height() > 0) {
        // A picture turned by its orientation tag is shown turned.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        return size;
    }
    QImageReader decoder(path);
    decoder.setAutoTransform(true);
    return decoder.read().size();
}

bool hasPictureSize(const QSize& size)
{
    return size.width() > 0 && size.height() > 0;
}

// Why a file gives no picture size: it cannot be read at all, or it is no picture.
QString unsizedPictureReason(const QString& path)
{
    QString reason;
    if (!isReadableImageFile(path, &reason))
        return reason;
    QImageReader reader(path);
    reader.canRead(); // sets the reader's reason
    return QObject::tr("The file is not a readable image (%1).").arg(reader.errorString());
}

// The height at which a picture is exactly as wide as the scene: a picture shown on an image
// segment has its height along the segment.
double sequenceSegmentLength(const QSize& size, int sceneWidth)
{
    const bool known = hasPictureSize(size);
    if (sceneWidth > 0)
        return known ? double(sceneWidth) * size.height() / size.width() : sceneWidth * 0.75;
    return known ? double(size.height()) : 3.0;
}

// The first file's complete base name without the frame number and the separators around it.
QString sequenceNameFor(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    static const QString kTrimmed = QStringLiteral("_-. ()");
    while (!name.isEmpty()) {
        // A digit past the first plane ends the name as a pair of UTF-16 units.
        const qsizetype n = name.size();
        if (n >= 2 && name.at(n - 1).isLowSurrogate() && name.at(n - 2).isHighSurrogate()) {
            if (!QChar::isDigit(QChar::surrogateToUcs4(name.at(n - 2), name.at(n - 1))))
                break;
            name.chop(2);
        } else if (name.back().isDigit() || kTrimmed.contains(name.back())) {
            name.chop(1);
        } else {
            break;
        }
    }
    return name.isEmpty() ? Director::tr("Image Sequence") : name;
}

bool isEmptyKey(const Frame& frame)
{
    return frame.figures.size() == 0 && !frame.clipOnlyChange;
}

bool allKeysEmpty(const Layer& layer)
{
    return std::all_of(layer.frames.begin(), layer.frames.end(),
                       [](const auto& entry) { return isEmptyKey(entry.second); });
}

void splitKeys(const Layer& layer, std::vector<int>& keys, std::vector<Frame>& frames)
{
    keys.clear();
    frames.clear();
    for (const auto& [key, frame] : layer.frames) {
        keys.push_back(key);
        frames.push_back(frame);
    }
}

} // namespace

void Director::importImageSequence(bool)
{
    if (playing)
        return;
    // In the Character workspace the new layer would go into the part's clip.
    if (refuseLockedCharacterPartEdit(*this))
        return;
    QString folder = lastBrowseFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    UserMessages& messages = installedUserMessages();
    QWidget* const parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    const QStringList picked = messages.askOpenFileNames(
        parent, tr(kSequenceTitle), folder,
        tr("Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)"));
    if (picked.isEmpty())
        return;
    updateBrowseFolder(QFileInfo(picked.front()).absolutePath());

    // Every file is decoded once here, as Import decodes it: a cut-off or damaged picture would
    // otherwise be linked and show nothing on its key. The decoding runs on a worker.
    const QStringList candidates = ImageSequence::resolveImportPaths(picked);
    std::vector<QString> reasons(static_cast<std::size_t>(candidates.size()));
    const bool whole = checkPicturesBesideWindow(*this, candidates, [&](std::size_t i) {
        const QString& path = candidates[qsizetype(i)];
        if (hasPictureSize(pictureSize(path))) {
            imageFileDecodes(path, &reasons[i]);
        } else {
            reasons[i] = unsizedPictureReason(path);
        }
    });
    if (!whole)
        return;
    QList<QString> readable;
    QStringList refused;
    // A picked file that gives no picture is named with the damaged ones, not left out unsaid.
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const QString& path = candidates[qsizetype(i)];
        if (reasons[i].isEmpty())
            readable << path;
        else
            refused << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reasons[i]);
    }
    if (!refused.isEmpty())
        messages.showWarning(parent, tr(kSequenceTitle),
                             QObject::tr("These files could not be added as pictures:\n%1")
                                 .arg(refused.join(QLatin1Char('\n'))));
    if (readable.isEmpty() && !refused.isEmpty())
        return;
    if (readable.isEmpty()) {
        messages.showInformation(parent, tr(kSequenceTitle),
                                 tr("No readable image files were found."));
        return;
    }
    importImageSequenceFromPaths(readable, QString());
}

int Director::importImageSequenceFromPaths(const QList<QString>& paths, const QString& name)
{
    if (playing || paths.isEmpty())
        return 0;
    const int n = static_cast<int>(paths.size());
    const std::vector<ImageGroup> groupsBefore = imageGroups;
    const int start = std::max(playhead, 0);
    const QString sequenceName = name.isEmpty() ? sequenceNameFor(paths.front()) : name;

    // The scene's one empty layer takes the sequence; otherwise a new layer does.
    int target = -1;
    bool reused = false;
    QString oldName;
    std::vector<int> keysBefore;
    std::vector<Frame> framesBefore;
    if (layers.size() == 1 && layers.front().role != 1 && allKeysEmpty(layers.front())) {
        target = 0;
        reused = true;
        oldName = layers.front().name;
        layers.front().name = sequenceName;
        splitKeys(layers.front(), keysBefore, framesBefore);
    } else {
        Layer layer;
        Frame origin;
        origin.tweenType = defaultEndFrameTweenType();
        layer.frames[0] = origin;
        layer.name = sequenceName;
        layer.visible = true;
        layer.color = kNewLayerColours[layers.size() % std::size(kNewLayerColours)];
        layers.push_back(layer);
        target = static_cast<int>(layers.size()) - 1;
        updateLayerActions();
    }

    // Room for n keys from start: the first key after start, when it lies inside, moves to just
    // after them, and with it everything of the scene at or after it. Every key of the target
    // layer is empty here (a new layer, or one reused because all its keys were).
    int origin = 0;
    int amount = 0;
    PropKeyframeStore sceneKeysBefore;
    std::map<int, TimelineMarker> markersBefore;
    std::map<int, QPixmap> thumbnailsBefore;
    SoundClipStore soundBefore;
    {
        const auto& frames = layers[static_cast<std::size_t>(target)].frames;
        const auto next = frames.upper_bound(start);
        if (next != frames.end() && qint64(next->first) < qint64(start) + n) {
            origin = next->first;
            amount = start + n - origin;
            sceneKeysBefore = sceneKeys;
            markersBefore = timelineMarkers;
            thumbnailsBefore = thumbnails;
            soundBefore = soundClips;
            shiftSingleLayerFrameKeys(target, origin, amount);
            shiftThumbnailKeys(origin, amount);
            shiftPropKeyframeKeys(origin, amount);
        }
    }

    ImageGroup group;
    group.GroupId = getNextImageGroupId();
    Utilities& u = Utilities::instance();
    const int figureId = u.getNextFigureId();
    const int sceneWidth = viewer ? viewer->sceneWidth() : 0;
    int k = 0;
    QString firstName;
    QString lastName;
    for (const QString& path : paths) {
        const QSize size = pictureSize(path);
        Image image;
        // A file gone since it was picked is skipped; the later files close the gap.
        if (!image.linkToFile(path, false))
            continue;
        image.ImageId = getNextImageId();
        images.push_back(image);
        group.ImageIds.push_back(image.ImageId);

        const double length = sequenceSegmentLength(size, sceneWidth);
        Figure figure;
        figure.id = figureId;
        figure.setLocation(QPointF(0.0, -length / 2.0));
        Segment segment;
        segment.id = 1;
        segment.parent = -1;
        segment.angle = M_PI / 2.0;
        segment.length = length;
        segment.imageGroupId = group.GroupId;
        segment.imageIndex = k;
        segment.buildLocation();
        segment.renderItem = u.getRenderItem(figure, segment);
        figure.addSegment(segment);
        Frame frame;
        frame.tweenType = 0;
        frame.figures.push_back(figure);
        layers[static_cast<std::size_t>(target)].frames[start + k] = frame;

        const QString fileName = QFileInfo(path).fileName();
        if (k == 0)
            firstName = fileName;
        lastName = fileName;
        ++k;
    }

    if (k > 0 && k < n && amount > 0) {
        // Fewer keys than room was made for: what moved follows the last imported key directly.
        shiftSingleLayerFrameKeys(target, start + n, k - n);
        shiftThumbnailKeys(start + n, k - n);
        shiftPropKeyframeKeys(start + n, k - n);
    }
    if (k == 0) {
        if (amount > 0) {
            shiftSingleLayerFrameKeys(target, origin + amount, -amount);
            shiftThumbnailKeys(origin + amount, -amount);
            shiftPropKeyframeKeys(origin + amount, -amount);
        }
        if (reused) {
            layers[static_cast<std::size_t>(target)].name = oldName;
        } else {
            layers.erase(layers.begin() + target);
            updateLayerActions();
        }
        installedUserMessages().showWarning(mainWindow ? mainWindow->dialogParent() : nullptr,
                                            tr(kSequenceTitle),
                                            tr("None of the selected files could be linked."));
        return 0;
    }

    ensureLayerOriginKeyframe(target);
    imageGroups.push_back(group);

    activeLayer = target;
    currentFrame = start;
    selectedFigures.assign(1, figureId);
    selectedSegment = 1;
    selectedSegments.assign(1, {figureId, 1});
    setPlayheadAt(start, true, false);
    // Moving the playhead selects the key under it alone; the selection is every imported key.
    selectedFrames.clear();
    for (int i = 0; i < k; ++i)
        selectedFrames.push_back(start + i);

    // Each new key's thumbnail decodes its picture once; afterwards only the pictures near the
    // playhead stay decoded.
    invalidateLinkedImageWindow();
    manageLinkedImages();
    // Without a canvas no thumbnail is drawn, and nothing needs decoding for one.
    for (int i = 0; viewer && i < k; ++i) {
        ensureLinkedImageResidentForFrame(start + i);
        updateThumbnail(start + i);
    }
    invalidateLinkedImageWindow();
    manageLinkedImages();

    Undo& undo = Undo::instance();
    const Layer& result = layers[static_cast<std::size_t>(target)];
    if (!reused) {
        undo.addDuplicateLayerUndo(result, target);
    } else {
        std::vector<int> keysAfter;
        std::vector<Frame> framesAfter;
        splitKeys(result, keysAfter, framesAfter);
        if (amount == 0) {
            undo.addReplaceLayerUndo(keysBefore, framesBefore, keysAfter, framesAfter, target,
                                     PropKeyframeStore(), PropKeyframeStore(), false, {}, {}, {},
                                     {}, SoundClipStore(), SoundClipStore(), false);
        } else {
            // The sound clips moved with the keys, so they go back with them too.
            undo.addReplaceLayerUndo(keysBefore, framesBefore, keysAfter, framesAfter, target,
                                     sceneKeysBefore, sceneKeys, true, markersBefore,
                                     timelineMarkers, thumbnailsBefore, thumbnails, soundBefore,
                                     soundClips, true);
        }
    }
    undo.addImageGroups(groupsBefore, imageGroups);

    if (frameViewer) {
        frameViewer->updateSize();
        frameViewer->repaintStrip();
    }
    if (advancedTimeline)
        advancedTimeline->refresh();
    invalidateFinalFrameCache();
    updateViews(false);
    setSceneDirty();

    const QString status =
        k == 1 ? tr("Imported 1 frame (%1)").arg(firstName)
               : tr("Imported %1 frames (%2 \u2013 %3)").arg(k).arg(firstName, lastName);
    emit transientStatusMessage(status, 4000);
    emit frameNumberChanged(start);
    return k;
}
