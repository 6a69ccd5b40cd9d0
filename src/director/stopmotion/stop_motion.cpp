// The stop-motion layer and its captures: finding or making the layer and the capture group,
// opening a slot at the capture camera, committing a capture into it as one undo step, deleting
// the last capture, and stepping the playhead onto and off the capture camera.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "capture/stop_motion.h"
#include "director/stopmotion/stop_motion_document.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_record.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/still_image.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QDir>
#include <QFileInfo>
#include <QtMath>

#include <algorithm>

namespace {

// The key a stop-motion layer gets when it has none. rollbackSlot puts it back and
// deleteLastCapture clears it instead of erasing it, so neither leaves the layer without keys.
constexpr int kOriginKey = 0;
const QColor kStopMotionLayerColor(220, 140, 60);

// True for a key that a capture may take over without moving anything. A key with no figures but
// with clipOnlyChange set carries something of its own, so it counts as occupied.
bool isEmptyCaptureKey(const Frame& frame)
{
    return frame.figures.empty() && !frame.clipOnlyChange;
}

// Role 1 is what stopMotionLayer searches for, so the layer is found again even after it is
// renamed or moved among the others.
void giveStopMotionRole(Layer& layer)
{
    layer.name = Director::tr("Stop Motion");
    layer.role = 1;
    layer.color = kStopMotionLayerColor;
}

// Copies the layer's keys into two parallel vectors, where keys[i] belongs to frames[i], in
// ascending order. The copies are independent of the layer, so they hold its state before or after
// an edit for undo and for rollback.
void keysAndFrames(const Layer& layer, std::vector<int>& keys, std::vector<Frame>& frames)
{
    keys.clear();
    frames.clear();
    for (const auto& [key, frame] : layer.frames) {
        keys.push_back(key);
        frames.push_back(frame);
    }
}

} // namespace

// Either view may be absent, so each is checked by itself.
void StopMotionDocument::refreshTimelines()
{
    if (d.frameViewer) {
        d.frameViewer->updateSize();
        d.frameViewer->repaintStrip();
    }
    if (d.advancedTimeline)
        d.advancedTimeline->refresh();
}

StopMotionDocument::StopMotionDocument(Director& director) : d(director)
{
    StopMotionSession::instance().setDocument(this);
    StopMotionHost::instance().setCanvas(this);
    connect(&decodePool, &CaptureDecodePool::imageReady, this, &StopMotionDocument::onCaptureReady);
    // The session switches the cache's preferred file first, then says so.
    connect(&StopMotionSession::instance(), &StopMotionSession::preferLiveViewChanged, this,
            [this](bool prefer) { d.applyStopMotionPreferLiveView(prefer); });
    connect(&StopMotionSession::instance(), &StopMotionSession::migrationProgress, this,
            &StopMotionDocument::showCaptureTransferProgress);
}

void StopMotionDocument::showCaptureTransferProgress(int done, int total)
{
    // Nothing to transfer, and the percentage below would divide by zero.
    if (total <= 0)
        return;
    // The dialog opens only while work remains, so a transfer whose first report is already the
    // last (3 of 3) shows none. Without openExportProgress the reports are dropped.
    if (!m_transferProgress && done < total && d.openExportProgress)
        m_transferProgress =
            d.openExportProgress(Director::tr("Bringing the stop-motion captures to the "
                                              "project's capture folder…"));
    if (!m_transferProgress)
        return;
    // Widened before multiplying: done times 100 passes the range of int from about 21.5 million
    // on.
    m_transferProgress->setValue(int(qint64(done) * 100 / total));
    if (done >= total)
        m_transferProgress.reset();
}

StopMotionDocument::~StopMotionDocument()
{
    // Unregisters only what still points here: another document may have registered itself since,
    // and must stay registered.
    if (StopMotionSession::instance().document() == this)
        StopMotionSession::instance().setDocument(nullptr);
    if (StopMotionHost::instance().canvas() == this)
        StopMotionHost::instance().setCanvas(nullptr);
    // Cancelled first, so that the wait does not sit through decodes nobody needs. The wait keeps
    // the pool's work from running on while the members are destroyed.
    cancelDecodeWorkers();
    decodePool.waitForDone();
}

// The first layer with the role wins. -1 means there is none, and callers must test for it before
// they index d.layers.
int StopMotionDocument::stopMotionLayer() const
{
    for (std::size_t i = 0; i < d.layers.size(); ++i)
        if (d.layers[i].role == 1)
            return static_cast<int>(i);
    return -1;
}

namespace {

// A scene of one layer with nothing on it: the first capture makes that layer its own.
bool onlyLayerIsEmpty(const std::vector<Layer>& layers)
{
    // all_of is true for no elements, so a layer without a single key counts as empty too.
    return layers.size() == 1 &&
           std::all_of(layers[0].frames.cbegin(), layers[0].frames.cend(),
                       [](const auto& key) { return isEmptyCaptureKey(key.second); });
}

} // namespace

// Answers, without changing the document, which layer ensureLayer would return. -1 means that it
// would add one. The two must keep the same order of choices, or the lock would be checked on a
// different layer from the one edited.
int StopMotionDocument::captureTargetLayer() const
{
    const int existing = stopMotionLayer();
    if (existing >= 0)
        return existing;
    return onlyLayerIsEmpty(d.layers) ? 0 : -1;
}

// Asks about the lock before a slot is opened, while there is still nothing to roll back.
bool StopMotionDocument::refuseCapture()
{
    return refuseLockedLayerEdit(d, captureTargetLayer());
}

// Takes the existing stop-motion layer, else turns the scene's only, empty layer into one, else
// appends a new layer. Appending can reallocate d.layers, so a Layer reference or pointer taken
// before this call must not be used after it.
int StopMotionDocument::ensureLayer()
{
    const int existing = stopMotionLayer();
    if (existing >= 0)
        return existing;
    Frame origin;
    origin.tweenType = d.defaultEndFrameTweenType();
    if (onlyLayerIsEmpty(d.layers)) {
        Layer& layer = d.layers[0];
        giveStopMotionRole(layer);
        // Empty keys already on the layer are kept with their settings. A layer whose only key is
        // at 5 therefore gets no key at 0, which is why the thumbnail below is updated only when
        // that key exists.
        if (layer.frames.empty())
            layer.frames[kOriginKey] = origin;
        if (layer.frames.count(kOriginKey))
            d.updateThumbnail(kOriginKey);
        d.updateLayerActions();
        d.setSceneDirty();
        return 0;
    }
    Layer layer;
    giveStopMotionRole(layer);
    layer.frames[kOriginKey] = origin;
    d.layers.push_back(layer);
    d.updateLayerActions();
    d.setSceneDirty();
    return static_cast<int>(d.layers.size()) - 1;
}

// Position in d.imageGroups of the group that holds the captures, or -1. The remembered id is
// tried first. When it no longer names a group, the first group with an image that has a capture
// file name is taken and its id remembered. Positions shift when groups change, so the id is kept
// and the position looked up each time.
int StopMotionDocument::captureGroupPosition()
{
    if (d.stopMotionCaptureGroupId >= 0) {
        const int position = d.getImageGroupPosition(d.stopMotionCaptureGroupId);
        if (position >= 0)
            return position;
    }
    // Reset before the search, so that a fruitless one leaves no id of a group that is gone.
    d.stopMotionCaptureGroupId = -1;
    for (std::size_t g = 0; g < d.imageGroups.size(); ++g) {
        for (int id : d.imageGroups[g].ImageIds) {
            const int image = d.getImagePosition(id);
            if (image >= 0 &&
                !d.images[static_cast<std::size_t>(image)].CaptureFileName.isEmpty()) {
                d.stopMotionCaptureGroupId = d.imageGroups[g].GroupId;
                return static_cast<int>(g);
            }
        }
    }
    return -1;
}

// A group made here has no images, so the search in captureGroupPosition could not recognise it.
// Remembering its id at once is what keeps the next call from adding a second group.
int StopMotionDocument::ensureCaptureGroup()
{
    const int found = captureGroupPosition();
    if (found >= 0)
        return found;
    ImageGroup group;
    group.GroupId = d.getNextImageGroupId();
    d.imageGroups.push_back(group);
    d.stopMotionCaptureGroupId = group.GroupId;
    return static_cast<int>(d.imageGroups.size()) - 1;
}

// Counts the ids in the group, which is the range of valid capture indices, whether or not each id
// still has an image.
int StopMotionDocument::captureCount()
{
    const int group = captureGroupPosition();
    return group < 0
               ? 0
               : static_cast<int>(d.imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
}

// Fills m_positions so that entry i is the place in d.images of the group's i-th id, or -1 when no
// image has that id. The hash makes this one pass over the images and one over the ids, instead of
// a search through the images for each id. `group` must be a valid position.
void StopMotionDocument::rebuildPositionIndex(int group)
{
    const std::vector<int>& ids = d.imageGroups[static_cast<std::size_t>(group)].ImageIds;
    QHash<int, int> byId;
    byId.reserve(static_cast<int>(d.images.size()));
    for (std::size_t i = 0; i < d.images.size(); ++i)
        byId.insert(d.images[i].ImageId, static_cast<int>(i));
    m_positions.assign(ids.size(), -1);
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_positions[i] = byId.value(ids[i], -1);
}

// Place in d.images of the capture with this index in the group. It is -1 when there is no group,
// when the index is out of range, when the id has no image, or when the image has no capture file
// name.
int StopMotionDocument::captureImagePosition(int captureIndex)
{
    const int group = captureGroupPosition();
    if (group < 0 || captureIndex < 0)
        return -1;
    const std::vector<int>& ids = d.imageGroups[static_cast<std::size_t>(group)].ImageIds;
    if (captureIndex >= static_cast<int>(ids.size()))
        return -1;
    const auto i = static_cast<std::size_t>(captureIndex);
    // The index answers in constant time while it still matches the document; a stale entry
    // (images added, removed or reordered, ids changed) builds it again.
    const auto matches = [&] {
        // Tested first: with equal sizes, i, already checked against ids, is in range for
        // m_positions as well.
        if (m_positions.size() != ids.size())
            return false;
        // The id is compared and not just the range, because after a removal or a reorder the old
        // position can still be valid and hold another image. An entry of -1 counts as stale, so
        // an image that was added later is found.
        const int at = m_positions[i];
        return at >= 0 && at < static_cast<int>(d.images.size()) &&
               d.images[static_cast<std::size_t>(at)].ImageId == ids[i];
    };
    if (!matches())
        rebuildPositionIndex(group);
    const int position = m_positions[i];
    if (position < 0 || d.images[static_cast<std::size_t>(position)].CaptureFileName.isEmpty())
        return -1;
    return position;
}

// Adds to `out` the capture indices seen at the frame and keeps what the set already holds. It
// looks through each layer, not just the stop-motion one, since any figure can carry a segment
// that uses the capture group.
void StopMotionDocument::collectCaptureIndicesAt(int frame, QSet<int>& out)
{
    const int group = captureGroupPosition();
    if (group < 0)
        return;
    const int groupId = d.imageGroups[static_cast<std::size_t>(group)].GroupId;
    const int count =
        static_cast<int>(d.imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
    for (int layer = 0; layer < static_cast<int>(d.layers.size()); ++layer) {
        const auto [base, offset] = d.getBaseFrameAndOffset(frame, layer, true);
        if (base < 0)
            continue;
        const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        const auto key = frames.find(base);
        if (key == frames.end())
            continue;
        for (const Figure& figure : key->second.figures) {
            for (const Segment& segment : figure.segments) {
                if (segment.imageGroupId != groupId)
                    continue;
                // An index of zero or more on the segment is used as it is. A negative one means
                // that the picture depends on the place between keys, so it is worked out from the
                // base key and the offset.
                const int index =
                    segment.imageIndex >= 0
                        ? segment.imageIndex
                        : d.getImageIndex(base, offset, layer, figure.id, segment.id, -1);
                // The index may lie outside the group, for instance after images were taken from
                // it. Such an index names no capture.
                if (index >= 0 && index < count)
                    out.insert(index);
            }
        }
    }
}

// Builds the figure that shows a capture: one upright segment whose length is the picture's height
// when its width fills the scene. A 6000 x 4000 photo in a scene 1920 wide gives 1920 * 4000 /
// 6000 = 1280. Without a picture size the shape is taken as 4:3, so 1440. Without a scene width
// the photo's own height is used. The capture group's id must already be set.
Figure StopMotionDocument::captureFigure(const QSize& size, int captureIndex, int figureId,
                                         int segmentId) const
{
    const int w = size.width();
    const int h = size.height();
    const int sceneWidth = d.viewer ? d.viewer->sceneWidth() : 0;
    double length = 0.0;
    if (sceneWidth > 0)
        length = w > 0 && h > 0 ? double(sceneWidth) * h / w : double(sceneWidth) * 3.0 / 4.0;
    else
        length = w > 0 && h > 0 ? double(h) : 3.0;
    Figure figure;
    figure.id = figureId;
    // Half the length to the negative side of the origin, so that the picture is centred
    // vertically: a length of 1280 puts the root at y = -640.
    figure.setLocation(QPointF(0.0, -length / 2.0));
    Segment segment;
    segment.id = segmentId;
    segment.parent = -1;
    segment.angle = M_PI / 2.0;
    segment.length = length;
    segment.imageGroupId = d.stopMotionCaptureGroupId;
    segment.imageIndex = captureIndex;
    segment.buildLocation();
    if (d.utilities)
        segment.renderItem = d.utilities->getRenderItem(figure, segment);
    figure.addSegment(segment);
    return figure;
}

int StopMotionDocument::cameraAfterLastContent() const
{
    return StopMotionSession::instance().captureCameraAfterLastContentAbs();
}

void StopMotionDocument::placeCaptureCameraAt(int frame)
{
    StopMotionSession::instance().placeCaptureCameraAt(frame);
}

QString StopMotionDocument::projectPath() const
{
    return d.getFilePath();
}

// Frame count of the stop-motion layer, but 0 when none of its keys has a figure: the empty origin
// key alone must not count as content.
int StopMotionDocument::stopMotionContentEnd() const
{
    const int layer = stopMotionLayer();
    if (layer < 0)
        return 0;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const bool content = std::any_of(frames.cbegin(), frames.cend(),
                                     [](const auto& key) { return !key.second.figures.empty(); });
    return content ? std::max(0, d.getTotalLayerFrameCount(layer)) : 0;
}

int StopMotionDocument::playheadFrame() const
{
    return d.playhead;
}

void StopMotionDocument::movePlayheadTo(int frame)
{
    d.setPlayheadAt(frame, true, false);
}

void StopMotionDocument::clearFrameSelection()
{
    d.setFrameSelectionAbsKeys({}, false);
}

void StopMotionDocument::selectStopMotionLayer()
{
    // The whole layer switch: the canvas selection names figures of the layer left by their
    // index, and the panels and layer buttons still show that layer.
    const int layer = stopMotionLayer();
    if (layer >= 0 && layer != d.activeLayer)
        d.switchLayer(layer);
}

void StopMotionDocument::forgetCaptures()
{
    // Group ids start again in every file: the old project's capture group id may be an ordinary
    // picture group of the next one, whose captures would then never show.
    d.stopMotionCaptureGroupId = -1;
    // The slot's snapshots and the position index describe the old project. A later rollback that
    // used them would write its keys into the new one.
    captureSlot.clear();
    m_positions.clear();
    cancelDecodeWorkers();
    residentCaptures.clear();
    captureWindowStale = true;
}

void StopMotionDocument::repaintCanvas()
{
    if (d.viewer)
        d.viewer->repaintCanvas();
}

void StopMotionDocument::setSceneDirty()
{
    d.setSceneDirty();
}

// The session opens its slot through the Director's own entry point.
int StopMotionDocument::openCaptureSlot(int holdFrames)
{
    return d.ensureStopMotionCaptureSlot(holdFrames);
}

namespace {

// How far the scene's keys and markers from `next` on move back when a capture closes the rest of
// an earlier hold. Those that lay in the rest of that hold, [c, next), have moved on by the hold,
// so closing the whole gap would land the later ones on top of them and lose them: the close
// stops right after the last of them, and is the whole gap when the rest of the hold is empty.
int sceneGapCloseDelta(const Director& d, int c, int next)
{
    // Worked in frame numbers from before any shift. With c = 10 and next = 20, nothing in between
    // gives -10. A marker at 14 gives 14 + 1 - 20 = -5: after a hold of 2 the marker stands at 16,
    // and what was at 20 goes to 22 and back to 17, right after it. A marker at 19 gives 0, so
    // nothing closes.
    int lastInRest = -1;
    for (int frame : d.sceneKeys.allAbsFrames())
        if (frame >= c && frame < next)
            lastInRest = std::max(lastInRest, frame);
    for (const auto& entry : d.timelineMarkers)
        if (entry.first >= c && entry.first < next)
            lastInRest = std::max(lastInRest, entry.first);
    return lastInRest < 0 ? c - next : lastInRest + 1 - next;
}

} // namespace

// Opens an empty key at the capture camera and returns its frame. An empty key there is taken
// over, and past the last key nothing moves. On an occupied key, that key and the later ones move
// on by the hold: keys 10 and 20 with a hold of 2 become 12 and 22. What was changed is noted in
// captureSlot, from which commit builds the undo step and rollbackSlot restores, so one of them
// must follow.
int StopMotionDocument::ensureCaptureSlot(int holdFrames)
{
    const int hold = std::max(1, holdFrames);
    // Counted before ensureLayer, the only way to tell afterwards whether it appended a layer.
    const std::size_t layersBefore = d.layers.size();
    const int L = ensureLayer();
    const int c = std::max(0, StopMotionSession::instance().cameraAtAbs());
    captureSlot.clear();
    captureSlot.layerAdded = d.layers.size() > layersBefore;
    Layer& layer = d.layers[static_cast<std::size_t>(L)];
    const auto at = layer.frames.find(c);
    const bool reuse = at != layer.frames.end() && isEmptyCaptureKey(at->second);
    const bool occupied = at != layer.frames.end() && !reuse;
    const auto after = layer.frames.upper_bound(c);
    const bool hasNext = after != layer.frames.end();
    // Kept as a number, because the shifts below give the keys new frames and the iterator cannot
    // be relied on after them.
    const int next = hasNext ? after->first : -1;
    if (reuse) {
        captureSlot.reused = true;
        captureSlot.reusedFrame = at->second;
    } else if (occupied || hasNext) {
        // Snapshots of all that the shifts move, taken before the first of them. Anything else
        // that is shifted here must be added to them, or neither undo nor a rollback would bring
        // it back.
        keysAndFrames(layer, captureSlot.keys, captureSlot.frames);
        captureSlot.props = d.sceneKeys;
        captureSlot.soundClips = d.soundClips;
        captureSlot.markers = d.timelineMarkers;
        captureSlot.thumbnails = d.thumbnails;
        captureSlot.sceneValid = true;
        captureSlot.shifted = true;
        captureSlot.holdFrames = hold;
        // Must come before the shifts, since it compares keys and markers with c and next as they
        // stand now.
        const int sceneGapClose = occupied ? 0 : sceneGapCloseDelta(d, c, next);
        d.shiftSingleLayerFrameKeys(L, c, hold);
        d.shiftThumbnailKeys(c, hold);
        d.shiftPropKeyframeKeys(c, hold);
        // In the hold of an earlier key the new capture takes over the rest of that hold: the
        // key that followed starts right after the slot.
        if (!occupied && next > c) {
            // With keys 5 and 20, the camera at 10 and a hold of 2, the first shift took 20 to 22
            // and this one takes it back by 10 to 12, the first frame after the slot. The start is
            // next + hold because that is where the key now stands.
            d.shiftSingleLayerFrameKeys(L, next + hold, c - next);
            d.shiftThumbnailKeys(next + hold, c - next);
            // Sound clips may overlap, so they always close the whole gap and stay with the
            // pictures they started on; scene keys and markers close what does not land on one.
            if (sceneGapClose != 0) {
                d.sceneKeys.shiftKeys(next + hold, sceneGapClose);
                d.shiftTimelineMarkerKeys(next + hold, sceneGapClose);
            }
            d.soundClips.shift(next + hold, c - next);
        }
        cancelDecodeWorkers();
        captureWindowStale = true;
    }
    // Written after the shifts, when frame c is free or holds just the empty key being reused.
    // Written earlier, the slot would be moved along with the rest.
    Frame slot;
    slot.tweenType = 0;
    d.layers[static_cast<std::size_t>(L)].frames[c] = slot;

    d.activeLayer = L;
    d.currentFrame = c;
    d.setPlayheadAt(c, true, false);
    StopMotionHost::instance().currentFrame = c;
    if (d.frameViewer)
        d.frameViewer->updateSize();
    d.invalidateFinalFrameCache();
    d.invalidateSoundTrackCache();
    d.setSceneDirty();
    return c;
}

namespace {

// Makes the capture's image from the first source that yields one: the Images file, the
// LiveView file, the device's picture under review, the thumbnail.
bool makeCaptureImage(Image& image, const QString& imagesPath, const QString& liveViewPath,
                      const QImage& thumbnail)
{
    // A missing or zero-length file, or one that does not load, passes the turn to the next
    // source. Loading into a local keeps a failed attempt from touching the caller's image.
    for (const QString& path : {imagesPath, liveViewPath}) {
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || file.size() <= 0)
            continue;
        Image loaded;
        if (loaded.loadImage(path)) {
            image = loaded;
            image.ImagePath = path;
            return true;
        }
    }
    for (const QImage& picture : {StopMotionSession::instance().capturedImage(), thumbnail}) {
        if (picture.isNull())
            continue;
        Image built;
        if (built.buildFromPixmap(QPixmap::fromImage(picture))) {
            image = built;
            image.ImagePath = imagesPath;
            return true;
        }
    }
    return false;
}

} // namespace

// Turns the open slot at record.absFrame into a finished capture: picture, image, group entry,
// figure and undo step. It returns false when the slot's key is missing, and then leaves the key
// alone. Without a capture store or a usable picture it calls rollbackSlot before it returns
// false. Both checks come before the image or the group is added, so a failure leaves neither
// behind.
bool StopMotionDocument::commit(const CaptureRecord& record)
{
    const int L = ensureLayer();
    const int a = record.absFrame;
    if (a < 0 || d.layers[static_cast<std::size_t>(L)].frames.count(a) == 0)
        return false;
    StopMotionSession& session = StopMotionSession::instance();
    CaptureStore* store = session.captureStore();
    if (!store) {
        rollbackSlot(a);
        return false;
    }
    // Taken before the group is made or extended, since the undo step needs the groups as they
    // were without this capture.
    const std::vector<ImageGroup> groupsBefore = d.imageGroups;
    const int cameraBefore = session.cameraAtAbs();
    const QString imagesPath = store->pathFor(record.fileName, CaptureStore::Images);
    const QString liveViewPath = store->pathFor(record.fileName, CaptureStore::LiveView);
    const QString thumbPath = store->pathFor(record.fileName, CaptureStore::Thumbs);

    Image image;
    if (!makeCaptureImage(image, imagesPath, liveViewPath, record.image)) {
        qWarning("commitStopMotionCapture: no image data for %s — rolling back slot %d",
                 qPrintable(record.fileName), a);
        rollbackSlot(a);
        return false;
    }
    // Only a capture that is committed shows its thumbnail: an empty key the slot reused keeps
    // its own when the picture cannot be had.
    if (record.image.isNull()) {
        QPixmap thumb;
        if (QFileInfo(thumbPath).isFile() && thumb.load(thumbPath))
            d.thumbnails[a] = thumb;
    } else {
        d.thumbnails[a] = QPixmap::fromImage(record.image);
    }
    image.ImageId = d.getNextImageId();
    image.CaptureFileName = record.fileName;
    if (CaptureImageCache* cache = session.captureImageCache()) {
        // With a file to decode it from again, the project names the capture instead of
        // carrying it, and shows the cache's preferred copy.
        if (cache->canReload(record.fileName))
            image.clearEmbeddedData();
        QString loaded;
        const QPixmap preferred = cache->loadPixmapFor(record.fileName, &loaded);
        if (!preferred.isNull()) {
            image.pixmap = preferred;
            image.notePixmapReplaced();
            if (!loaded.isEmpty())
                image.ImagePath = loaded;
        }
    }
    d.images.push_back(image);

    // May append a group, so the reference below is taken only after the call.
    const int G = d.ensureStopMotionCaptureGroup();
    ImageGroup& group = d.imageGroups[static_cast<std::size_t>(G)];
    group.addImageId(image.ImageId, false);
    const int captureIndex = static_cast<int>(group.ImageIds.size()) - 1;

    // The key is sized as the photo shows (a camera turned to portrait tags its photo so), and a
    // photo that cannot be shown is named with the reason: the capture then shows the copy it
    // could read instead.
    QString unreadable;
    // The image's pixmap may be a smaller copy or the live view, so the photo's own size is asked
    // for first. The pixmap gives the size when the Images file is absent or yields none.
    QSize size = QFileInfo(imagesPath).isFile() ? stillShownSize(imagesPath, &unreadable) : QSize();
    if (size.width() <= 0 || size.height() <= 0)
        size = image.pixmap.size();
    if (!unreadable.isEmpty())
        installedUserMessages().showWarning(
            d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Stop Motion"),
            Director::tr("The photo \"%1\" cannot be shown: %2")
                .arg(QDir::toNativeSeparators(imagesPath), unreadable));
    // Captures share one figure id and segment id: those of the first figure on the layer that
    // uses the capture group. Only when there is none, as with the first capture, is a new figure
    // id drawn, with segment id 1.
    int figureId = -1;
    int segmentId = 1;
    for (const auto& [key, frame] : d.layers[static_cast<std::size_t>(L)].frames) {
        for (const Figure& figure : frame.figures) {
            for (const Segment& segment : figure.segments) {
                if (figureId < 0 && segment.imageGroupId == group.GroupId) {
                    figureId = figure.id;
                    segmentId = segment.id;
                }
            }
        }
    }
    if (figureId < 0)
        figureId = Utilities::instance().getNextFigureId();
    const Figure figure = captureFigure(size, captureIndex, figureId, segmentId);
    Frame& key = d.layers[static_cast<std::size_t>(L)].frames[a];
    // Leaves the key with exactly one figure, the capture.
    key.figures.clear();
    key.figures.push_back(figure);

    d.activeLayer = L;
    d.currentFrame = a;
    d.selectedFigures.assign(1, figureId);
    d.selectedSegment = segmentId;
    // Neither the record nor the thumbnail file gave a picture, so one is rendered. This has to
    // wait until the figure is in the key, or it would show an empty frame.
    const auto thumb = d.thumbnails.find(a);
    if (thumb == d.thumbnails.end() || thumb->second.isNull())
        d.updateThumbnail(a);

    const int hold = std::max(1, record.holdFrames);
    Undo& undo = Undo::instance();
    const Layer& layer = d.layers[static_cast<std::size_t>(L)];
    // Tested before `reused`: a new layer comes with an empty key at 0, so with the camera at 0
    // both are set, and undo has to take away the whole layer and not just empty that key.
    if (captureSlot.layerAdded) {
        // The layer came with this capture: one undo takes both away.
        undo.addDuplicateLayerUndo(layer, L);
    } else if (captureSlot.shifted) {
        std::vector<int> keysAfter;
        std::vector<Frame> framesAfter;
        keysAndFrames(layer, keysAfter, framesAfter);
        undo.addReplaceLayerUndo(captureSlot.keys, captureSlot.frames, keysAfter, framesAfter, L,
                                 captureSlot.props, d.sceneKeys, true, captureSlot.markers,
                                 d.timelineMarkers, captureSlot.thumbnails, d.thumbnails,
                                 captureSlot.soundClips, d.soundClips, true);
    } else if (captureSlot.reused) {
        // The empty key the slot took over comes back on undo, with its own settings.
        std::vector<int> keysAfter;
        // Reusing a key moved no others, so the state before is the state after with one frame
        // exchanged. The same keys serve for both sides.
        std::vector<Frame> framesAfter;
        keysAndFrames(layer, keysAfter, framesAfter);
        std::vector<Frame> framesBefore = framesAfter;
        for (std::size_t i = 0; i < keysAfter.size(); ++i)
            if (keysAfter[i] == a)
                framesBefore[i] = captureSlot.reusedFrame;
        undo.addReplaceLayerUndo(keysAfter, framesBefore, keysAfter, framesAfter, L, {}, {}, false,
                                 {}, {}, {}, {}, {}, {}, false);
    } else {
        // The slot was a new key behind the last one. Nothing moved, so undo has just this key to
        // remove.
        undo.addNewFrameUndo(key, a, L);
    }
    // The groups and the camera are added to the step recorded above, so these calls must follow
    // it with no other step in between. A camera at 10 and a hold of 2 are stored as 10 and 12.
    // The camera itself is not moved here.
    undo.addImageGroups(groupsBefore, d.imageGroups);
    undo.setLastUndoCameraAt(cameraBefore, cameraBefore + hold);
    // The snapshots now belong to the undo step. Left in place, they could be written back by a
    // later rollback.
    captureSlot.clear();

    refreshTimelines();
    cancelDecodeWorkers();
    captureWindowStale = true;
    manageImages();
    d.updateViews(false);
    d.setSceneDirty();
    emit d.frameNumberChanged(a);
    return true;
}

// Takes back what ensureCaptureSlot did to the keys: a reused key gets its old content, a new one
// is erased with its thumbnail, and after a shift the snapshots replace everything that had moved.
// The playhead then goes to the last key before the slot. It records no undo step.
void StopMotionDocument::rollbackSlot(int absFrame)
{
    const int L = ensureLayer();
    auto& frames = d.layers[static_cast<std::size_t>(L)].frames;
    if (captureSlot.reused) {
        // An empty key that was there before the slot stays, as it was.
        frames[absFrame] = captureSlot.reusedFrame;
    } else {
        frames.erase(absFrame);
        d.thumbnails.erase(absFrame);
    }
    // The layer must keep at least one key: frames.begin() is read below without a check.
    if (frames.empty()) {
        Frame origin;
        origin.tweenType = d.defaultEndFrameTweenType();
        frames[kOriginKey] = origin;
    }
    if (captureSlot.shifted && captureSlot.holdFrames > 0) {
        // The whole layer is written back, as the shifted keys stand at other frames. A shift
        // happens only where a key stood at or after the slot, so the snapshot is never empty.
        frames.clear();
        for (std::size_t i = 0; i < captureSlot.keys.size() && i < captureSlot.frames.size(); ++i)
            frames[captureSlot.keys[i]] = captureSlot.frames[i];
        d.sceneKeys = captureSlot.props;
        d.soundClips = captureSlot.soundClips;
        d.timelineMarkers = captureSlot.markers;
        d.thumbnails = captureSlot.thumbnails;
        d.invalidateSoundTrackCache();
    }
    captureSlot.clear();
    d.selectedFrames.clear();
    d.invalidateFinalFrameCache();
    // lower_bound gives the first key at or after the slot, and the one before it is the target.
    // With keys 0 and 5 and a slot at 10 that is 5. When no key lies before the slot, the first
    // key is taken.
    auto before = frames.lower_bound(absFrame);
    int current = frames.begin()->first;
    if (before != frames.begin())
        current = std::prev(before)->first;
    d.currentFrame = current;
    d.setPlayheadAt(current, true, false);
    refreshTimelines();
    cancelDecodeWorkers();
    captureWindowStale = true;
    d.setSceneDirty();
}

// Removes the content of the last key that has a figure, passing over empty keys behind it, and
// records one undo step. It returns false with nothing changed while playing, during a time lapse,
// on a locked layer, or when there is no such key.
bool StopMotionDocument::deleteLastCapture()
{
    // Not while a run shows the layer, nor while a time lapse may add the next capture to it.
    if (d.playing || StopMotionSession::instance().stopMotion().intervalRunning)
        return false;
    // With no stop-motion layer there is no capture to delete, and none is made for nothing.
    const int L = stopMotionLayer();
    if (L < 0 || refuseLockedLayerEdit(d, L))
        return false;
    auto& frames = d.layers[static_cast<std::size_t>(L)].frames;
    int last = -1;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (!it->second.figures.empty()) {
            last = it->first;
            break;
        }
    }
    if (last < 0)
        return false;
    const int cameraBefore = StopMotionSession::instance().cameraAtAbs();
    d.activeLayer = L;
    std::vector<int> keysBefore;
    std::vector<Frame> framesBefore;
    keysAndFrames(d.layers[static_cast<std::size_t>(L)], keysBefore, framesBefore);
    // The key at 0 is emptied and stays, while any other key is erased. The later keys are not
    // moved up, so the key before the deleted one holds longer.
    if (last != kOriginKey) {
        frames.erase(last);
        d.thumbnails.erase(last);
    } else {
        d.clearLayerOriginKeyframeContent(L);
        // Thumbnails are ordered by frame, so the one for the origin can only be the first.
        if (!d.thumbnails.empty() && d.thumbnails.begin()->first < 1)
            d.thumbnails.erase(d.thumbnails.begin());
    }
    std::vector<int> keysAfter;
    std::vector<Frame> framesAfter;
    keysAndFrames(d.layers[static_cast<std::size_t>(L)], keysAfter, framesAfter);
    Undo& undo = Undo::instance();
    undo.addReplaceLayerUndo(keysBefore, framesBefore, keysAfter, framesAfter, L, {}, {}, false, {},
                             {}, {}, {}, {}, {}, false);
    // The camera goes back only when the deleted key lay before it. With the camera at 12,
    // deleting 10 moves it, while deleting a key at 12 or later leaves it there. The target is
    // asked for after the removal, so that it follows the content that is left.
    const bool cameraMoves = last < cameraBefore;
    const int target = cameraMoves ? cameraAfterLastContent() : cameraBefore;
    if (cameraMoves)
        undo.setLastUndoCameraAt(cameraBefore, target);

    d.selectedFrames.clear();
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    // The erased key cannot stay current, so the last remaining one takes over: 10 deleted from 0,
    // 5 and 10 gives 5. An emptied origin key still exists and stays current.
    d.currentFrame = last;
    if (frames.count(last) == 0 && !frames.empty())
        d.currentFrame = frames.rbegin()->first;
    if (frames.count(d.currentFrame))
        d.selectedFrames.push_back(d.currentFrame);
    d.invalidateFinalFrameCache();
    cancelDecodeWorkers();
    captureWindowStale = true;
    manageImages();
    if (cameraMoves)
        placeCaptureCameraAt(target);
    refreshTimelines();
    d.updateViews(false);
    d.setSceneDirty();
    return true;
}

// Steps the playhead onto the capture camera and returns true. False means that nothing was
// changed and the step is left to the caller. It works only with live view on in the active
// workspace and the stop-motion layer active, and only while the camera's frame has no key.
bool StopMotionDocument::tryCameraNextFrame()
{
    StopMotionSession& session = StopMotionSession::instance();
    const int layer = stopMotionLayer();
    if (!session.isWorkspaceActive() || !session.isLiveViewActive() || layer < 0 ||
        d.activeLayer != layer)
        return false;
    const int c = session.cameraAtAbs();
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (d.playhead == c || frames.count(c))
        return false;
    // The advanced timeline steps by frames, so the playhead must not be short of the frame before
    // the camera: with the camera at 10, it goes on from 9 but not from 7. Otherwise stepping goes
    // from key to key, and the current frame must be the layer's last key.
    if (d.advancedTimelineMode()) {
        const auto next = frames.upper_bound(d.playhead);
        if ((next != frames.end() && next->first < c) || d.playhead + 1 < c)
            return false;
    } else if (frames.empty() || d.keyframeSeqIndexFromAbs(layer, d.currentFrame) !=
                                     static_cast<int>(frames.size()) - 1) {
        return false;
    }
    d.selectedFrames.clear();
    d.setPlayheadAt(c, true, true);
    StopMotionHost::instance().currentFrame = c;
    return true;
}

// Steps from the capture camera back to the nearest key before it: keys 0, 5 and 12 with the
// camera at 10 give 5. With no earlier key the playhead stays put, yet the result is still true.
// False means that the conditions did not hold or the playhead was not on the camera.
bool StopMotionDocument::tryCameraPreviousFrame()
{
    StopMotionSession& session = StopMotionSession::instance();
    const int layer = stopMotionLayer();
    if (!session.isWorkspaceActive() || !session.isLiveViewActive() || layer < 0 ||
        d.activeLayer != layer)
        return false;
    const int c = session.cameraAtAbs();
    if (d.playhead != c)
        return false;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const auto at = frames.lower_bound(c);
    if (at != frames.begin()) {
        const int key = std::prev(at)->first;
        d.selectedFrames = {key};
        d.setPlayheadAt(key, true, true);
        StopMotionHost::instance().currentFrame = key;
    }
    return true;
}

// Moves the camera after keys were deleted. If the last content now lies before it, it goes to
// just after that content. Otherwise it goes back by the number of keys removed before it, but not
// below 0: from 12 with 3 removed to 9. A negative lastContent rules out the first case. With
// recordUndo the move is added to the latest undo step, so the deletion must be recorded first.
void StopMotionDocument::syncCameraAfterKeyframeDelete(int cameraBefore, int lastContent,
                                                       bool removedBeforeCamera, int removedCount,
                                                       bool recordUndo)
{
    const int layer = stopMotionLayer();
    if (layer < 0 || d.activeLayer != layer || !StopMotionSession::instance().isWorkspaceActive())
        return;
    int target = cameraBefore;
    if (lastContent >= 0 && lastContent < cameraBefore)
        target = cameraAfterLastContent();
    else if (removedBeforeCamera && removedCount > 0)
        target = std::max(0, cameraBefore - removedCount);
    if (target == cameraBefore)
        return;
    StopMotionSession::instance().setCameraAtAbs(target);
    if (recordUndo)
        Undo::instance().setLastUndoCameraAt(cameraBefore, target);
}

// ---- Director's stop-motion commands and queries ---------------------------------------------

int Director::ensureStopMotionLayer()
{
    return stopMotionDocument->ensureLayer();
}

int Director::ensureStopMotionCaptureGroup()
{
    return stopMotionDocument->ensureCaptureGroup();
}

int Director::stopMotionCaptureGroupPosition()
{
    return stopMotionDocument->captureGroupPosition();
}

int Director::stopMotionCaptureCount()
{
    return stopMotionDocument->captureCount();
}

int Director::stopMotionCaptureImagePosition(int captureIndex)
{
    return stopMotionDocument->captureImagePosition(captureIndex);
}

void Director::collectStopMotionCaptureIndicesAt(int frame, QSet<int>& out)
{
    stopMotionDocument->collectCaptureIndicesAt(frame, out);
}

int Director::ensureStopMotionCaptureSlot(int holdFrames)
{
    // openCaptureSlot comes through here as well, so a slot is opened the same way whether the
    // session or the Director asks for it.
    return stopMotionDocument->ensureCaptureSlot(holdFrames);
}

bool Director::commitStopMotionCapture(const CaptureRecord& record)
{
    return stopMotionDocument->commit(record);
}

bool Director::deleteLastStopMotionCapture()
{
    return stopMotionDocument->deleteLastCapture();
}

bool Director::tryStopMotionCaptureCameraNextFrame()
{
    return stopMotionDocument->tryCameraNextFrame();
}

bool Director::tryStopMotionCaptureCameraPreviousFrame()
{
    return stopMotionDocument->tryCameraPreviousFrame();
}

bool Director::stopMotionBlocksImageGroupEdits() const
{
    const int layer = stopMotionDocument->stopMotionLayer();
    // Capture figures name their pictures by index within the group, so reordering or removing
    // entries would change what the captures show. The first test matters when there is no such
    // layer: -1 must not match an active layer of -1.
    return layer >= 0 && activeLayer == layer;
}
