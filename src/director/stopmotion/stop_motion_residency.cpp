// The residency window of the stop-motion captures: only the captures around the playhead keep
// their pixels decoded. Pictures shown at the playhead (or in a frame drawn for export or a
// thumbnail) are decoded at once; the rest of the window is decoded on a small pool of threads and
// handed back to the GUI thread.
#include "director/core/director.h"

#include "director/stopmotion/stop_motion_document.h"
#include "model/image.h"
#include "model/image_group.h"
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

CaptureImageCache* captureCache()
{
    return StopMotionSession::instance().captureImageCache();
}

CaptureStore* captureStore()
{
    return StopMotionSession::instance().captureStore();
}

// The file the cache prefers for the image; empty without a store.
QString wantedPath(const Image& image)
{
    // An empty result means no file can be preferred, either because the store or cache is absent
    // or because the name is not a bare capture file name. shownAsWanted() then keeps whatever
    // pixels the image has.
    CaptureStore* store = captureStore();
    CaptureImageCache* cache = captureCache();
    if (!store || !cache || !isBareCaptureFileName(image.CaptureFileName))
        return QString();
    return store->pathFor(image.CaptureFileName, cache->displayVariant());
}

// Already shown from the preferred file, or shown from another one while the preferred file is
// missing (what is shown is kept).
bool shownAsWanted(const Image& image)
{
    if (image.pixmap.isNull())
        return false;
    const QString wanted = wantedPath(image);
    // The comparison with ImagePath works because loadCapture() and onCaptureReady() write the
    // decoded path there. A picture decoded from a fallback file therefore stops counting as shown
    // once the preferred file exists, and the next request decodes it again.
    return wanted.isEmpty() || !QFileInfo::exists(wanted) || image.ImagePath == wanted;
}

} // namespace

// Builds the list of files a capture can be decoded from: the cache's candidates first, then the
// image's own absolute path if it is not among them. The same list decides whether
// releaseCapture() may drop pixels and whether missingCaptureFiles() reports the capture.
QStringList StopMotionDocument::captureSourcePaths(const Image& image) const
{
    CaptureImageCache* cache = captureCache();
    QStringList paths = cache ? cache->candidatePaths(image.CaptureFileName) : QStringList();
    // Stills rebuilt from a folder outside any capture tree are found where they were listed.
    if (QDir::isAbsolutePath(image.ImagePath) && !paths.contains(image.ImagePath))
        paths.append(image.ImagePath);
    return paths;
}

QStringList StopMotionDocument::missingCaptureFiles()
{
    QStringList missing;
    CaptureStore* store = captureStore();
    const int count = captureCount();
    for (int index = 0; index < count; ++index) {
        const int position = captureImagePosition(index);
        if (position < 0)
            continue;
        const Image& image = d.images[static_cast<std::size_t>(position)];
        // A capture that still holds encoded data or decoded pixels can be shown without its file,
        // so it is not reported.
        if (!image.ImageData.isEmpty() || !image.pixmap.isNull())
            continue;
        const QStringList sources = captureSourcePaths(image);
        if (std::any_of(sources.cbegin(), sources.cend(), [](const QString& path) {
                const QFileInfo file(path);
                // An empty file counts as missing, since there is nothing in it to decode.
                return file.isFile() && file.size() > 0;
            }))
            continue;
        // A capture is looked for in the capture folder; a still rebuilt from a folder outside
        // any capture tree, where it was listed.
        const QString folder = QFileInfo(QFileInfo(image.ImagePath).path()).fileName();
        const bool captureFolder =
            folder == QLatin1String("Images") || folder == QLatin1String("LiveView") ||
            folder == QLatin1String("Thumbs") || folder == QLatin1String("FullRes");
        const QString expected = store && (captureFolder || !QDir::isAbsolutePath(image.ImagePath))
                                     ? store->pathFor(image.CaptureFileName, CaptureStore::Images)
                                     : image.ImagePath;
        missing.append(QDir::toNativeSeparators(expected));
    }
    return missing;
}

// Call this when capture indices may have come to stand for other pictures. Nothing is decoded or
// released here; the flag makes the next manageImages() walk every capture instead of only the
// known resident ones.
void StopMotionDocument::invalidateWindow()
{
    cancelDecodeWorkers();
    captureWindowStale = true;
}

void StopMotionDocument::cancelDecodeWorkers()
{
    decodePool.cancelAll();
    // Emptying the table is what shuts out late results: onCaptureReady() drops a delivery whose
    // index has no entry, even if the pool had finished it before the cancel.
    captureDecodeWorkers.clear();
}

// Decodes on the calling thread and returns true when the capture has its pixels on return.
// changed is set only if they were replaced, so callers can tell a fresh decode, which makes
// cached frames outdated, from a picture that was already right.
bool StopMotionDocument::loadCapture(int captureIndex, bool* changed)
{
    if (changed)
        *changed = false;
    const int position = captureImagePosition(captureIndex);
    if (!captureStore() || !captureCache() || position < 0)
        return false;
    Image& image = d.images[static_cast<std::size_t>(position)];
    if (shownAsWanted(image))
        return true;
    if (!image.pixmap.isNull())
        image.releaseDecodedPixels();
    const DecodedCapture decoded = ImageWorker::decode(captureSourcePaths(image));
    if (decoded.image.isNull())
        return false;
    image.pixmap = QPixmap::fromImage(decoded.image);
    image.notePixmapReplaced();
    // Records the file that was really decoded, which may be a fallback rather than the preferred
    // one.
    image.ImagePath = decoded.path;
    if (changed)
        *changed = true;
    return true;
}

// Returns true only if the pixels are in place now. A queued decode returns false, and the capture
// joins residentCaptures later, in onCaptureReady().
bool StopMotionDocument::requestCapture(int captureIndex, bool synchronous, bool* changed)
{
    if (changed)
        *changed = false;
    const int position = captureImagePosition(captureIndex);
    if (!captureStore() || !captureCache() || position < 0)
        return false;
    if (shownAsWanted(d.images[static_cast<std::size_t>(position)]))
        return true;
    // A decode already under way is left to finish, even when the request is synchronous. Its
    // arrival repaints the canvas if the playhead shows the capture.
    if (captureDecodeWorkers.contains(captureIndex))
        return false;
    if (synchronous)
        return loadCapture(captureIndex, changed);
    startDecodeWorker(captureIndex);
    return false;
}

bool StopMotionDocument::releaseCapture(int captureIndex)
{
    const int position = captureImagePosition(captureIndex);
    if (!captureCache() || position < 0)
        return false;
    Image& image = d.images[static_cast<std::size_t>(position)];
    if (image.pixmap.isNull())
        return false;
    // A capture with no file to decode it from again (one that lives only in memory) keeps its
    // pixels: they are the only copy.
    const QStringList sources = captureSourcePaths(image);
    if (std::none_of(sources.cbegin(), sources.cend(),
                     [](const QString& path) { return QFileInfo(path).isFile(); }))
        return false;
    image.releaseDecodedPixels();
    return true;
}

void StopMotionDocument::startDecodeWorker(int captureIndex)
{
    if (captureDecodeWorkers.contains(captureIndex))
        return;
    const int position = captureImagePosition(captureIndex);
    if (!captureCache() || position < 0)
        return;
    const QStringList paths = captureSourcePaths(d.images[static_cast<std::size_t>(position)]);
    if (paths.isEmpty())
        return;
    // The ticket from the pool is kept per index. If index 7 waits for ticket 4 after its job with
    // ticket 3 was cancelled, a late result carrying 3 does not match and is ignored.
    captureDecodeWorkers.insert(captureIndex, decodePool.start(captureIndex, paths));
}

void StopMotionDocument::onCaptureReady(int captureIndex, quint64 ticket, const QImage& image,
                                        const QString& path)
{
    // Only the decode the table still waits for counts: a result of a job that was replaced or
    // cancelled may name a picture the index no longer stands for.
    const auto running = captureDecodeWorkers.constFind(captureIndex);
    if (running == captureDecodeWorkers.cend() || running.value() != ticket)
        return;
    // The entry goes before the null check, so a failed decode does not block the index: a later
    // request can start a new one.
    captureDecodeWorkers.remove(captureIndex);
    if (image.isNull())
        return;
    const int position = captureImagePosition(captureIndex);
    if (position < 0)
        return;
    Image& target = d.images[static_cast<std::size_t>(position)];
    target.pixmap = QPixmap::fromImage(image);
    target.notePixmapReplaced();
    if (!path.isEmpty())
        target.ImagePath = path;
    residentCaptures.insert(captureIndex);
    invalidateFrameCacheForCaptures({captureIndex});
    QSet<int> shown;
    collectCaptureIndicesAt(d.playhead, shown);
    if (shown.contains(captureIndex) && d.viewer)
        d.viewer->repaintCanvas();
}

void StopMotionDocument::manageImages()
{
    CaptureImageCache* cache = captureCache();
    if (!cache)
        return;
    const int count = captureCount();
    if (count <= 0) {
        residentCaptures.clear();
        return;
    }
    QSet<int> here;
    collectCaptureIndicesAt(d.playhead, here);
    // With several captures on the frame, the highest index stands for the playhead. On a frame
    // without captures the cache keeps the index it was last given.
    if (!here.isEmpty())
        cache->setPlayheadIndex(*std::max_element(here.cbegin(), here.cend()));
    QSet<int> keep = cache->indicesToKeep(count, d.playing);
    // Pictures at the playhead are kept whatever the cache answers, so neither release loop below
    // can drop them.
    keep.unite(here);
    QSet<int> changed;
    const auto request = [&](int m) {
        bool c = false;
        if (requestCapture(m, here.contains(m), &c))
            residentCaptures.insert(m);
        if (c)
            changed.insert(m);
    };
    if (captureWindowStale) {
        captureWindowStale = false;
        residentCaptures.clear();
        // After an invalidation residentCaptures may name the wrong pictures, so each capture is
        // checked by its own pixels and the set is rebuilt from the requests that succeed.
        for (int m = 0; m < count; ++m) {
            if (keep.contains(m))
                request(m);
            else if (releaseCapture(m))
                changed.insert(m);
        }
    } else {
        // Iterates over a copy because the loop removes entries from residentCaptures.
        const QSet<int> resident = residentCaptures;
        for (int m : resident) {
            if (keep.contains(m) || captureDecodeWorkers.contains(m))
                continue;
            if (releaseCapture(m))
                changed.insert(m);
            // The index leaves the set even if releaseCapture() refused, as it does for a capture
            // whose pixels are the only copy.
            residentCaptures.remove(m);
        }
        for (int m : std::as_const(keep))
            if (m < count)
                request(m);
    }
    invalidateFrameCacheForCaptures(changed);
}

// Makes the captures of one frame available before it is drawn. It uses loadCapture() directly,
// since the caller cannot wait for a worker, then trims the resident set so that drawing many
// frames in a row does not pile up pixels.
void StopMotionDocument::ensureResidentForFrame(int frame)
{
    CaptureImageCache* cache = captureCache();
    if (!cache || captureCount() <= 0)
        return;
    QSet<int> need;
    collectCaptureIndicesAt(frame, need);
    if (need.isEmpty() || residentCaptures.contains(need))
        return;
    QSet<int> changed;
    for (int m : std::as_const(need)) {
        if (residentCaptures.contains(m))
            continue;
        bool c = false;
        if (loadCapture(m, &c))
            residentCaptures.insert(m);
        if (c)
            changed.insert(m);
    }
    const int hi = *std::max_element(need.cbegin(), need.cend());
    // With a radius of 3 and 2 pinned, the limit is 2 * (3 + 2) + 1 = 11. A frame needing more
    // captures than that raises it to its own count.
    const int limit = std::max(2 * (cache->neighbourRadius + cache->pinnedCount) + 1,
                               static_cast<int>(need.size()));
    while (residentCaptures.size() > limit) {
        int farthest = -1;
        int distance = -1;
        for (int m : std::as_const(residentCaptures)) {
            if (need.contains(m))
                continue;
            // Distance is measured from the highest needed index: with hi at 20 and 5, 18 and 30
            // resident, the distances are 15, 2 and 10, so 5 goes first.
            if (std::abs(m - hi) > distance) {
                distance = std::abs(m - hi);
                farthest = m;
            }
        }
        if (farthest < 0)
            break;
        if (releaseCapture(farthest))
            changed.insert(farthest);
        residentCaptures.remove(farthest);
    }
    invalidateFrameCacheForCaptures(changed);
}

void StopMotionDocument::invalidateFrameCacheForCaptures(const QSet<int>& captureIndices)
{
    // An empty set is treated like a missing capture group, which saves the walk over all layers
    // when nothing changed.
    const int group = captureIndices.isEmpty() ? -1 : captureGroupPosition();
    if (group < 0)
        return;
    const int groupId = d.imageGroups[static_cast<std::size_t>(group)].GroupId;
    std::vector<int> frames;
    for (const Layer& layer : d.layers) {
        for (const auto& [key, frame] : layer.frames) {
            bool shows = false;
            for (const Figure& figure : frame.figures)
                for (const Segment& segment : figure.segments)
                    shows =
                        shows ||
                        (segment.imageGroupId == groupId &&
                         (segment.imageIndex < 0 || captureIndices.contains(segment.imageIndex)));
            // A negative imageIndex matches any changed capture, so such a segment always drops
            // its frame from the cache.
            if (shows)
                frames.push_back(key);
        }
    }
    if (!frames.empty())
        d.invalidateFinalFrameCacheForFrames(frames);
}

void StopMotionDocument::applyPreferLiveView()
{
    for (int m : std::as_const(residentCaptures))
        releaseCapture(m);
    residentCaptures.clear();
    // Running decodes were given their paths under the earlier preference, so their results must
    // not arrive after the switch.
    cancelDecodeWorkers();
    captureWindowStale = true;
    manageImages();
    if (d.frameViewer)
        d.frameViewer->repaintStrip();
    if (d.advancedTimeline)
        d.advancedTimeline->refresh();
    d.updateViews(false);
}

// ---- Director's forwarders ---------------------------------------------------------------------

void Director::invalidateStopMotionImageWindow()
{
    stopMotionDocument->invalidateWindow();
}

void Director::manageStopMotionImages()
{
    stopMotionDocument->manageImages();
}

void Director::cancelStopMotionDecodeWorkers()
{
    stopMotionDocument->cancelDecodeWorkers();
}

void Director::ensureStopMotionImageResidentForFrame(int frame)
{
    stopMotionDocument->ensureResidentForFrame(frame);
}

// The argument is ignored: the file to prefer comes from the cache's displayVariant() when the
// captures are requested again.
void Director::applyStopMotionPreferLiveView(bool)
{
    stopMotionDocument->applyPreferLiveView();
}
