// Linked pictures (image sequences, video frames) are decoded only while they are needed: around
// the playhead, for a frame about to be rendered, and a few at each end of every sequence.
// Everything else is released and read again from its file when it is wanted.
#include "director/images/linked_images.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/stopmotion/stop_motion_document.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Decoded linked pictures kept while frames are rendered one after another.
constexpr int kRenderResidentLimit = 31;
// Images kept at each end of a sequence, and around the picture shown in it.
constexpr int kSequenceEnds = 10;
constexpr int kSequenceNeighbours = 5;
// Frames kept around the playhead.
constexpr int kPlayheadWindow = 5;

} // namespace

// Sets a flag and leaves the work to the next manageLinkedImages, which then goes over every
// linked picture listed in a group instead of relying on residentLinkedImageIds. The import calls
// it after adding pictures and again after drawing thumbnails, since both change what is decoded
// outside manageLinkedImages.
void Director::invalidateLinkedImageWindow()
{
    linkedImageWindowStale = true;
}

// True means the picture has pixels on return, whether read now or before; `decodedNow` tells the
// two apart, so callers drop cached frames only after a real change. An unknown id, a picture that
// is not linked and a failed read all give false. Recording the id in residentLinkedImageIds is
// left to the caller.
bool Director::loadLinkedImage(int imageId, bool* decodedNow)
{
    if (decodedNow)
        *decodedNow = false;
    const int position = getImagePosition(imageId);
    if (position < 0)
        return false;
    Image& image = images[static_cast<std::size_t>(position)];
    if (!image.LinkedExternal)
        return false;
    if (!image.pixmap.isNull())
        return true;
    const bool loaded = image.reloadFromLinkedPath();
    if (loaded && decodedNow)
        *decodedNow = true;
    return loaded;
}

namespace {

// Releases one decoded linked image whose file can be read again.
bool releaseLinkedImage(Director& d, int imageId)
{
    // True is returned only when pixels were really dropped, which callers count as a change. The
    // id is not taken out of residentLinkedImageIds here.
    const int position = d.getImagePosition(imageId);
    if (position < 0)
        return false;
    Image& image = d.images[static_cast<std::size_t>(position)];
    // A picture whose file has gone keeps its pixels: they are the only copy left.
    if (!image.LinkedExternal || image.pixmap.isNull() || !image.canReloadLinked())
        return false;
    image.releaseDecodedPixels();
    return true;
}

// Adds to `ids` the linked images the image segments of every layer show at `frame`.
void collectLinkedImageIdsAt(Director& d, int frame, QSet<int>& ids)
{
    for (int layer = 0; layer < static_cast<int>(d.layers.size()); ++layer) {
        const auto [key, offset] = d.getBaseFrameAndOffset(frame, layer, true);
        if (key < 0)
            continue;
        const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        const auto found = frames.find(key);
        if (found == frames.end())
            continue;
        for (const Figure& figure : found->second.figures) {
            for (const Segment& segment : figure.segments) {
                if (segment.imageGroupId < 0)
                    continue;
                const int group = d.getImageGroupPosition(segment.imageGroupId);
                if (group < 0)
                    continue;
                // Imported sequences store a fixed index in each segment. A negative one means the
                // segment names no picture itself, so it is looked up for this key and offset; the
                // result may still lie outside the group and is checked below.
                int index = segment.imageIndex;
                if (index < 0)
                    index = d.getImageIndex(key, offset, layer, figure.id, segment.id, -1);
                const std::vector<int>& idsOfGroup =
                    d.imageGroups[static_cast<std::size_t>(group)].ImageIds;
                if (index < 0 || index >= static_cast<int>(idsOfGroup.size()))
                    continue;
                const int imageId = idsOfGroup[static_cast<std::size_t>(index)];
                const int position = d.getImagePosition(imageId);
                if (position >= 0 && d.images[static_cast<std::size_t>(position)].LinkedExternal)
                    ids.insert(imageId);
            }
        }
    }
}

} // namespace

// Works out the set of pictures to keep, then brings the decoded ones in line with it: a full pass
// when the window is stale, otherwise only the difference from residentLinkedImageIds.
void Director::manageLinkedImages()
{
    // The managed pictures: linked images some group lists, with each group's own order.
    QSet<int> linkedIds;
    std::vector<std::vector<int>> sequences;
    for (const ImageGroup& group : imageGroups) {
        std::vector<int> sequence;
        for (int id : group.ImageIds) {
            const int position = getImagePosition(id);
            if (position < 0 || !images[static_cast<std::size_t>(position)].LinkedExternal)
                continue;
            linkedIds.insert(id);
            sequence.push_back(id);
        }
        if (!sequence.empty())
            sequences.push_back(std::move(sequence));
    }
    if (linkedIds.isEmpty()) {
        for (int id : std::as_const(residentLinkedImageIds))
            releaseLinkedImage(*this, id);
        residentLinkedImageIds.clear();
        for (Image& image : images)
            if (image.LinkedExternal && !image.pixmap.isNull())
                image.releaseDecodedPixels();
        linkedImageWindowStale = false;
        return;
    }

    const int p = playhead;
    QSet<int> atPlayhead;
    collectLinkedImageIdsAt(*this, p, atPlayhead);
    QSet<int> keep = atPlayhead;
    // With the playhead at 20 this covers frames 15 to 25 when stopped, but 20 to 25 while
    // playing, as playback moves away from the frames behind.
    for (int step = 1; step <= kPlayheadWindow; ++step) {
        if (!playing)
            collectLinkedImageIdsAt(*this, p - step, keep);
        collectLinkedImageIdsAt(*this, p + step, keep);
    }
    // Playback skips the sequence ends and neighbours, which keeps the decoded set down to what
    // the coming frames show.
    if (!playing) {
        for (const std::vector<int>& sequence : sequences) {
            const int n = static_cast<int>(sequence.size());
            for (int i = 0; i < n; ++i) {
                // Of 100 pictures, indexes 0 to 9 and 90 to 99 stay; a sequence of 20 or fewer
                // stays whole.
                if (i < kSequenceEnds || i >= n - kSequenceEnds)
                    keep.insert(sequence[static_cast<std::size_t>(i)]);
                if (!atPlayhead.contains(sequence[static_cast<std::size_t>(i)]))
                    continue;
                // A shown picture at index 40 keeps 35 to 45. These are neighbours in the group's
                // order, which need not be the pictures on neighbouring frames.
                for (int j = std::max(0, i - kSequenceNeighbours);
                     j <= std::min(n - 1, i + kSequenceNeighbours); ++j)
                    keep.insert(sequence[static_cast<std::size_t>(j)]);
            }
        }
    }

    bool changed = false;
    // A picture that fails to load stays out of the resident set, so the next call tries its file
    // again.
    const auto loadKept = [&](int id) {
        bool decodedNow = false;
        if (loadLinkedImage(id, &decodedNow))
            residentLinkedImageIds.insert(id);
        changed = changed || decodedNow;
    };
    if (linkedImageWindowStale) {
        linkedImageWindowStale = false;
        // The set is emptied first and refilled by loadKept. The old ids need their own loop
        // because a picture no longer listed in any group is not in linkedIds.
        const QSet<int> oldResident = std::exchange(residentLinkedImageIds, QSet<int>());
        for (int id : oldResident)
            if (!(keep.contains(id) && linkedIds.contains(id)) && releaseLinkedImage(*this, id))
                changed = true;
        // Going through all linked ids also finds pictures decoded elsewhere that the resident set
        // never recorded.
        for (int id : std::as_const(linkedIds)) {
            if (keep.contains(id))
                loadKept(id);
            else if (releaseLinkedImage(*this, id))
                changed = true;
        }
    } else {
        // Iterates over a copy, because the loop removes ids from the member set.
        const QSet<int> resident = residentLinkedImageIds;
        for (int id : resident) {
            if (keep.contains(id) && linkedIds.contains(id))
                continue;
            if (releaseLinkedImage(*this, id))
                changed = true;
            residentLinkedImageIds.remove(id);
        }
        for (int id : std::as_const(keep))
            if (linkedIds.contains(id))
                loadKept(id);
    }
    // Cached frames may hold pictures that changed.
    if (changed)
        invalidateFinalFrameCache();
}

// Meant to be called just before a frame is drawn. It adds to the resident set without applying
// the playhead window, so a run of calls should end with manageLinkedImages, as the import does.
void Director::ensureLinkedImageResidentForFrame(int frame)
{
    QSet<int> need;
    collectLinkedImageIdsAt(*this, frame, need);
    if (need.isEmpty())
        return;
    bool changed = false;
    for (int id : std::as_const(need)) {
        // A resident id is taken to have its pixels, without a check.
        if (residentLinkedImageIds.contains(id))
            continue;
        bool decodedNow = false;
        if (loadLinkedImage(id, &decodedNow))
            residentLinkedImageIds.insert(id);
        changed = changed || decodedNow;
    }
    // A frame needing 40 pictures raises the limit to 40, so its own pictures are never dropped to
    // meet it.
    const int limit = std::max(kRenderResidentLimit, static_cast<int>(need.size()));
    // Image ids grow in creation order, so a sequence's pictures have neighbouring ids: the ones
    // farthest from the frame's own go first.
    const int reference = *std::min_element(need.cbegin(), need.cend());
    // With ids 20 to 50 resident, loading 51 makes 32, one over the limit; 20 is farthest from 51
    // and goes.
    while (residentLinkedImageIds.size() > limit) {
        int farthest = -1;
        int distance = -1;
        for (int id : std::as_const(residentLinkedImageIds)) {
            if (need.contains(id))
                continue;
            const int d = std::abs(id - reference);
            if (d > distance) {
                distance = d;
                farthest = id;
            }
        }
        if (farthest < 0)
            break;
        if (releaseLinkedImage(*this, farthest))
            changed = true;
        // Removed even when the release was refused, so each round shrinks the set and the loop
        // ends.
        residentLinkedImageIds.remove(farthest);
    }
    if (changed)
        invalidateFinalFrameCacheForFrame(frame);
}

// A linked picture counts as missing only when it has no pixels and its file is gone: one merely
// released still has its file, and one still decoded still shows.
void tellMissingPictureFiles(Director& d)
{
    QStringList missing = d.stopMotion().missingCaptureFiles();
    for (const Image& image : d.images)
        if (image.LinkedExternal && image.pixmap.isNull() && !QFileInfo(image.ImagePath).isFile())
            missing.append(QDir::toNativeSeparators(image.ImagePath));
    if (missing.isEmpty())
        return;
    // With 13 missing, ten are listed, followed by a line for the other 3; the message itself
    // gives the full 13.
    QStringList shown = missing.mid(0, 10);
    if (missing.size() > shown.size())
        shown.append(Director::tr("… and %n more", "", int(missing.size() - shown.size())));
    installedUserMessages().showWarning(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Missing Pictures"),
        Director::tr("%n picture file(s) of this project were not found and show empty:\n%1", "",
                     int(missing.size()))
            .arg(shown.join(QLatin1Char('\n'))));
}
