// The commands that edit pictures already in the scene through the selected image segment:
// remove, clear, rotate, next and previous, toggle background, scale to the canvas.
#include "director/core/director.h"
#include "director/core/links.h"

#include "director/core/thumbnail_keys.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"

#include <QBuffer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The picture the selected image segment of the current key shows.
struct ShownPicture
{
    int groupPosition = -1;
    int index = -1;
    int imagePosition = -1;
};

bool confirmImageEdit(Director& d)
{
    return installedUserMessages().askYesNo(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, QStringLiteral("Vellumkin"),
        QObject::tr("This will affect any segments that use this image id across all frames.\n"
                    "Do you want to continue?"),
        true);
}

// The segment a command acts on in one frame: the selected segment, or with none the figure's
// first segment when that shows pictures.
Segment* commandTargetSegment(Figure& figure, int selectedSegment)
{
    if (figure.segments.empty())
        return nullptr;
    if (selectedSegment == -1)
        return figure.segments[0].imageGroupId != -1 ? &figure.segments[0] : nullptr;
    const int position = figure.getSegmentPosition(selectedSegment);
    return position < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(position)];
}

// A picture figure picked at its root dot has no segment selected: its first segment shows the
// picture, as for the other image commands.
bool findShownPicture(Director& d, ShownPicture& shown)
{
    Frame* frame = d.currentKeyframeFrame();
    if (!frame || d.selectedFigures.empty())
        return false;
    const int figureId = d.selectedFigures.front();
    Figure* figure = frame->findFigureMutable(figureId);
    if (!figure)
        return false;
    Segment* target = commandTargetSegment(*figure, d.selectedSegment);
    if (!target || target->imageGroupId == -1)
        return false;
    Segment& segment = *target;
    shown.groupPosition = d.getImageGroupPosition(segment.imageGroupId);
    if (shown.groupPosition < 0)
        return false;
    const ImageGroup& group = d.imageGroups[static_cast<std::size_t>(shown.groupPosition)];
    shown.index = segment.imageIndex;
    if (shown.index == -1)
        shown.index = d.getImageIndex(d.currentFrame, 0, d.activeLayer, figureId, segment.id, -1);
    if (shown.index < 0) {
        segment.imageIndex = 0;
        if (group.ImageIds.empty())
            segment.imageGroupId = -1;
        return false;
    }
    if (shown.index >= static_cast<int>(group.ImageIds.size()))
        return false;
    shown.imagePosition = d.getImagePosition(group.ImageIds[static_cast<std::size_t>(shown.index)]);
    return true;
}

// Renumbers the segments of `frame` that show group `groupId` after its picture at `removed`
// left the group, `remaining` pictures staying; true when the frame shows the group at all.
bool renumberAfterRemoval(Frame& frame, int groupId, int removed, int remaining)
{
    bool shows = false;
    for (const Figure& figure : std::as_const(frame.figures))
        for (const Segment& segment : figure.segments)
            shows = shows || segment.imageGroupId == groupId;
    if (!shows)
        return false;
    for (Figure& figure : frame.figures) {
        for (Segment& segment : figure.segments) {
            if (segment.imageGroupId != groupId)
                continue;
            if (segment.imageIndex == removed) {
                if (remaining > 0) {
                    segment.imageIndex = std::max(0, removed - 1);
                } else {
                    segment.imageGroupId = -1;
                    segment.imageIndex = 0;
                }
            } else if (segment.imageIndex > removed) {
                --segment.imageIndex;
            }
        }
    }
    return true;
}

// After the pictures shown changed: the decoded windows, the onion skins and the views.
void refreshAfterImageEdit(Director& d)
{
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    d.invalidateLinkedImageWindow();
    d.manageLinkedImages();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.updateProperties();
    d.setSceneDirty();
}

// The selected frames that are keys of the active layer, with their numbers.
std::vector<std::pair<int, Frame*>> selectedActiveKeys(Director& d)
{
    std::vector<std::pair<int, Frame*>> keys;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return keys;
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    for (int number : d.selectedFrames) {
        const auto key = frames.find(number);
        if (key != frames.end())
            keys.emplace_back(number, &key->second);
    }
    return keys;
}

struct LayerChanges
{
    int layer = -1;
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
};

// One changed-frames record per layer, chained into one step: the first 3, the middle ones 2,
// the last 1.
void recordLayerChanges(const std::vector<LayerChanges>& changes)
{
    Undo& undo = Undo::instance();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const LayerChanges& c = changes[i];
        undo.addChangedFramesUndo(c.numbers, c.before, c.after, c.layer, -1, QPointF(), QPointF());
        if (changes.size() > 1)
            undo.setUndoPosition(i == 0 ? 3 : (i + 1 == changes.size() ? 1 : 2));
    }
}

} // namespace

void Director::removeImage(bool)
{
    // Its step would land inside the open record of a press held on the canvas, whose release
    // writes the key back as pressed: it waits for the release.
    if (canvasPressInProgress())
        return;
    ShownPicture shown;
    if (!findShownPicture(*this, shown) || !confirmImageEdit(*this))
        return;
    const std::vector<ImageGroup> before = imageGroups;
    ImageGroup& group = imageGroups[static_cast<std::size_t>(shown.groupPosition)];
    const int groupId = group.GroupId;
    group.ImageIds.erase(group.ImageIds.begin() + shown.index);
    const int remaining = static_cast<int>(group.ImageIds.size());
    // The record stays in the scene; a picture that can be read again gives its pixels back.
    if (shown.imagePosition >= 0) {
        Image& image = images[static_cast<std::size_t>(shown.imagePosition)];
        if (!image.CaptureFileName.isEmpty() || image.LinkedExternal)
            image.releaseDecodedPixels();
    }

    std::vector<LayerChanges> changes;
    std::set<int> shownKeys;
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        LayerChanges c;
        c.layer = layer;
        for (auto& [number, frame] : layers[static_cast<std::size_t>(layer)].frames) {
            const Frame copy = frame;
            if (!renumberAfterRemoval(frame, groupId, shown.index, remaining))
                continue;
            c.numbers.push_back(number);
            c.before.push_back(copy);
            c.after.push_back(frame);
            // Keys of other layers show in the active layer's pictures too.
            for (const int key : thumbnailKeysShowingKey(*this, layer, number))
                shownKeys.insert(key);
        }
        if (!c.numbers.empty())
            changes.push_back(std::move(c));
    }
    updateThumbnails(*this, std::vector<int>(shownKeys.begin(), shownKeys.end()));
    // Clips show image groups too: their segments must not keep indexes into the shorter list.
    const std::vector<Group> clipsBefore = groups;
    bool clipsChanged = false;
    for (Group& clip : groups)
        for (Layer& layer : clip.layers)
            for (auto& entry : layer.frames)
                clipsChanged =
                    renumberAfterRemoval(entry.second, groupId, shown.index, remaining) ||
                    clipsChanged;

    Undo& undo = Undo::instance();
    recordLayerChanges(changes);
    if (changes.empty()) {
        // No key of the stage showed the group: one unchanged key carries the lists.
        if (Frame* frame = currentKeyframeFrame()) {
            undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
            undo.finalizeFrameChangeUndo(*frame);
        }
    }
    undo.addImageGroups(before, imageGroups);
    if (clipsChanged)
        undo.addGroups(clipsBefore, groups);
    refreshAfterImageEdit(*this);
}

namespace {

void rotateImage(Director& d, double degrees);

} // namespace

void Director::rotateImageCW(bool)
{
    rotateImage(*this, 90.0);
}

void Director::rotateImageCCW(bool)
{
    rotateImage(*this, -90.0);
}

namespace {

// Rotates the picture the selected image segment shows by `degrees`, as a new image.
void rotateImage(Director& d, double degrees)
{
    const std::vector<ImageGroup> before = d.imageGroups;
    ShownPicture shown;
    if (!findShownPicture(d, shown) || shown.imagePosition < 0)
        return;
    if (!d.images[static_cast<std::size_t>(shown.imagePosition)].CaptureFileName.isEmpty())
        return;
    // A linked picture outside the decoded window is read again; one whose file is gone has no
    // pixels to turn, and an empty picture must not take its place.
    const int imageId = d.images[static_cast<std::size_t>(shown.imagePosition)].ImageId;
    if (d.images[static_cast<std::size_t>(shown.imagePosition)].pixmap.isNull())
        d.loadLinkedImage(imageId);
    if (d.images[static_cast<std::size_t>(shown.imagePosition)].pixmap.isNull()) {
        installedUserMessages().showMessage(
            Director::tr("The picture cannot be rotated: its file cannot be read."));
        return;
    }
    if (!confirmImageEdit(d))
        return;
    const Image& source = d.images[static_cast<std::size_t>(shown.imagePosition)];
    QTransform turn;
    turn.rotate(degrees, Qt::ZAxis);
    Image rotated;
    rotated.pixmap = source.pixmap.transformed(turn, Qt::SmoothTransformation);
    rotated.ClearImage = source.ClearImage;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rotated.pixmap.save(&buffer, "PNG", 100);
    rotated.ImageData = png.toBase64();
    rotated.ImageId = d.getNextImageId();
    d.images.push_back(rotated);
    d.imageGroups[static_cast<std::size_t>(shown.groupPosition)]
        .ImageIds[static_cast<std::size_t>(shown.index)] = rotated.ImageId;

    Undo& undo = Undo::instance();
    if (Frame* frame = d.currentKeyframeFrame()) {
        undo.startUndoChangeFrame(*frame, d.currentFrame, d.activeLayer, 1);
        d.updateThumbnail(d.currentFrame);
        undo.finalizeFrameChangeUndo(*frame);
        undo.addImageGroups(before, d.imageGroups);
    }
    d.setSceneDirty();
    d.updateViews(false);
}

} // namespace

void Director::clearImages(bool)
{
    if (stopMotionBlocksImageGroupEdits() || selectedFigures.empty())
        return;
    LayerChanges c;
    c.layer = activeLayer;
    for (const auto& [number, frame] : selectedActiveKeys(*this)) {
        // Copied before any element is reached for writing: the copy shares the elements.
        const Frame copy = *frame;
        Figure* figure = frame->findFigureMutable(selectedFigures.front());
        if (!figure)
            continue;
        Segment* segment = commandTargetSegment(*figure, selectedSegment);
        if (!segment || segment->imageGroupId == -1)
            continue;
        segment->clearImages();
        updateThumbnail(number);
        c.numbers.push_back(number);
        c.before.push_back(copy);
        c.after.push_back(*frame);
    }
    // No segment with pictures: nothing cleared, nothing to save.
    if (c.numbers.empty())
        return;
    setSceneDirty();
    if (selectedFrames.size() > 1 && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    recordLayerChanges({c});
}

namespace {

// Steps the picture or clip frame of the selected segments at the playhead when the playhead
// is inside a tween span (or on a clip-only key); false when it stepped nothing.
bool cycleClipFrameAtPlayheadIfTween(Director& d, int direction)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()) ||
        d.selectedFigures.empty())
        return false;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto [key, offset] =
        d.getBaseFrameAndOffset(std::max(0, d.playhead), d.activeLayer, false);
    const auto keyFrame = frames.find(key);
    if (key < 0 || keyFrame == frames.end())
        return false;
    const bool clipOnly = keyFrame->second.clipOnlyChange;
    if (offset == 0 && !clipOnly)
        return false;
    const int searched = clipOnly ? d.prevContentKeyframeAbs(d.activeLayer, key) : key;
    const auto content = frames.find(searched);
    if (content == frames.end())
        return false;
    std::vector<std::pair<int, int>> targets = d.selectedSegments;
    if (targets.empty()) {
        const int figureId = d.selectedFigures.front();
        if (d.selectedSegment != -1) {
            targets.emplace_back(figureId, d.selectedSegment);
        } else {
            const Figure* figure = content->second.findFigure(figureId);
            if (!figure || figure->segments.empty())
                return false;
            targets.emplace_back(figureId, figure->segments[0].id);
        }
    }
    // Each segment's step is a record of its own (the first makes the diamond, the next ones
    // write into it): chained, one Undo takes back the whole press.
    Undo& undo = Undo::instance();
    int records = 0;
    bool stepped = false;
    for (const auto& [figureId, segmentId] : targets) {
        const Figure* figure = content->second.findFigure(figureId);
        const int position = figure ? figure->getSegmentPosition(segmentId) : -1;
        if (position < 0)
            continue;
        const Segment& segment = figure->segments[static_cast<std::size_t>(position)];
        if (segment.segGroupId == -1 && segment.imageGroupId == -1)
            continue;
        const quint64 serial = undo.historySerial();
        d.cycleSegmentClipFrameAtPlayhead(figureId, segmentId, direction);
        if (undo.historySerial() != serial) {
            undo.setUndoPosition(static_cast<int>(records == 0 ? UndoStepPosition::First
                                                               : UndoStepPosition::Middle));
            ++records;
        }
        stepped = true;
    }
    if (records == 1)
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::Alone));
    else if (records > 1)
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
    return stepped;
}

// One step of the picture (or clip frame) a segment shows: forward 0, 1, ..., n - 1, -1, 0;
// backward the other way. -1 lets the keys decide what is shown.
int steppedIndex(int index, int count, int direction)
{
    if (direction > 0)
        return index + 1 < count ? index + 1 : -1;
    return index < 0 ? count - 1 : index - 1;
}

void stepImages(Director& d, int direction)
{
    if (d.selectedFigures.empty())
        return;
    if (cycleClipFrameAtPlayheadIfTween(d, direction))
        return;
    LayerChanges c;
    c.layer = d.activeLayer;
    for (const auto& [number, key] : selectedActiveKeys(d)) {
        Frame& frame = *key;
        std::vector<std::pair<int, int>> targets = d.selectedSegments;
        if (targets.empty()) {
            const int figureId = d.selectedFigures.front();
            int segmentId = d.selectedSegment;
            if (segmentId == -1) {
                const Figure* figure = frame.findFigure(figureId);
                segmentId = figure && !figure->segments.empty() ? figure->segments[0].id : -1;
            }
            targets.emplace_back(figureId, segmentId);
        }
        const Frame copy = frame;
        bool changed = false;
        for (const auto& [figureId, segmentId] : targets) {
            Figure* figure = frame.findFigureMutable(figureId);
            const int position = figure ? figure->getSegmentPosition(segmentId) : -1;
            if (position < 0)
                continue;
            Segment& segment = figure->segments[static_cast<std::size_t>(position)];
            if (segment.segGroupId == -1 && segment.imageGroupId != -1) {
                const int group = d.getImageGroupPosition(segment.imageGroupId);
                const int count =
                    group < 0 ? 0
                              : static_cast<int>(
                                    d.imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
                if (count < 2)
                    continue;
                segment.imageIndex = steppedIndex(segment.imageIndex, count, direction);
                changed = true;
            } else if (segment.segGroupId != -1) {
                const int clip = d.getGroupPosition(segment.segGroupId);
                const int duration =
                    clip < 0 ? 0 : d.groups[static_cast<std::size_t>(clip)].duration();
                if (duration <= 1)
                    continue;
                segment.segGroupFrame = steppedIndex(segment.segGroupFrame, duration, direction);
                changed = true;
            }
        }
        if (changed) {
            c.numbers.push_back(number);
            c.before.push_back(copy);
            c.after.push_back(frame);
        }
        d.updateThumbnail(number);
    }
    if (c.numbers.empty())
        return;
    recordLayerChanges({c});
    refreshAfterImageEdit(d);
}

} // namespace

void Director::nextImage(bool)
{
    stepImages(*this, 1);
}

void Director::previousImage(bool)
{
    stepImages(*this, -1);
}

namespace {

// The picture shown by the only segment of the first selected figure in `frame`; null when the
// figure is absent, has not exactly one segment, or the picture cannot be found.
Image* singleSegmentPicture(Director& d, Frame& frame, Figure** figureOut, Segment** segmentOut)
{
    if (d.selectedFigures.empty())
        return nullptr;
    Figure* figure = frame.findFigureMutable(d.selectedFigures.front());
    if (!figure || figure->segments.size() != 1)
        return nullptr;
    Segment* segment = commandTargetSegment(*figure, d.selectedSegment);
    if (!segment)
        return nullptr;
    const int group = d.getImageGroupPosition(segment->imageGroupId);
    if (group < 0)
        return nullptr;
    const int imageId =
        d.imageGroups[static_cast<std::size_t>(group)].getImageIdAtIndex(segment->imageIndex);
    const int position = imageId < 0 ? -1 : d.getImagePosition(imageId);
    if (position < 0)
        return nullptr;
    *figureOut = figure;
    *segmentOut = segment;
    return &d.images[static_cast<std::size_t>(position)];
}

} // namespace

void Director::removeImageBackground(bool)
{
    // As Remove Image: it waits for a press held on the canvas to be released.
    if (canvasPressInProgress())
        return;
    Frame* frame = currentKeyframeFrame();
    Figure* figure = nullptr;
    Segment* segment = nullptr;
    Image* picture = frame ? singleSegmentPicture(*this, *frame, &figure, &segment) : nullptr;
    if (!picture)
        return;
    // The flag belongs to the picture: every segment showing it changes. The step holds the
    // shown key, so that its undo redraws it, and the flag.
    const Frame keyBefore = *frame;
    picture->ClearImage = !picture->ClearImage;
    Undo::instance().addChangedFramesUndo({currentFrame}, {keyBefore}, {*frame}, activeLayer, -1,
                                          QPointF(), QPointF());
    Undo::instance().setLastUndoImageBackground(picture->ImageId, !picture->ClearImage,
                                                picture->ClearImage);
    const int figureId = figure->id;
    for (const auto& [number, key] : selectedActiveKeys(*this)) {
        const Figure* shown = std::as_const(*key).findFigure(figureId);
        if (shown && !shown->segments.empty())
            updateThumbnail(number);
    }
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
}

void Director::scaleImageToCanvas(bool)
{
    if (selectedFigures.empty())
        return;
    const QRectF canvas = getCanvasRect();
    LayerChanges c;
    c.layer = activeLayer;
    for (const auto& [number, key] : selectedActiveKeys(*this)) {
        Frame& frame = *key;
        const Frame copy = frame;
        Figure* figure = nullptr;
        Segment* segment = nullptr;
        Image* picture = singleSegmentPicture(*this, frame, &figure, &segment);
        if (!picture)
            continue;
        // A linked picture outside the decoded window is read for its size.
        if (picture->pixmap.isNull())
            loadLinkedImage(picture->ImageId);
        const QSize size = picture->pixmap.size();
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        const double h = size.height();
        const double w = size.width();
        // The picture covers the whole canvas; its overflowing side is cut by the canvas edge.
        const double length = h * std::max(canvas.height() / h, canvas.width() / w);
        segment->thickness = 1.0;
        segment->angle = 1.57079633;
        segment->length = length;
        segment->buildLocation();
        segment->imageStartPoint = QPointF(0.5, 0.0);
        segment->imageEndPoint = QPointF(0.5, 1.0);
        figure->scale = 1.0;
        figure->setLocation(QPointF(0.0, -length / 2.0));
        buildRenderItems(frame, activeLayer, figure->id, false);
        updateThumbnail(number);
        c.numbers.push_back(number);
        c.before.push_back(copy);
        c.after.push_back(frame);
    }
    if (c.numbers.empty())
        return;
    recordLayerChanges({c});
    if (selectedFrames.size() > 1 && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}
