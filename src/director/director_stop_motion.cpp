// Decoding of capture images near the playhead arrives with the stop-motion subsystem.
#include "director/director.h"

#include "model/image.h"
#include "model/image_group.h"

void Director::invalidateStopMotionImageWindow()
{}
void Director::manageStopMotionImages()
{}
void Director::cancelStopMotionDecodeWorkers()
{}

void Director::deleteLastStopMotionCapture()
{
    // There are no captures to delete until capture storage exists.
}

void Director::rebuildStopMotionFromFolder()
{
    // Building a timeline from stills arrives with capture storage.
}

namespace {

// The capture group's index: the remembered id while a group still has it, else the first group
// that lists an image naming a capture file.
int findCaptureGroup(Director& d)
{
    if (d.stopMotionCaptureGroupId >= 0) {
        const int position = d.getImageGroupPosition(d.stopMotionCaptureGroupId);
        if (position >= 0)
            return position;
    }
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

} // namespace

int Director::stopMotionCaptureGroupPosition()
{
    return findCaptureGroup(*this);
}

int Director::stopMotionCaptureCount()
{
    const int group = findCaptureGroup(*this);
    return group < 0
               ? 0
               : static_cast<int>(imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
}

int Director::stopMotionCaptureImagePosition(int captureIndex)
{
    const int group = findCaptureGroup(*this);
    if (group < 0 || captureIndex < 0)
        return -1;
    const std::vector<int>& ids = imageGroups[static_cast<std::size_t>(group)].ImageIds;
    if (captureIndex >= static_cast<int>(ids.size()))
        return -1;
    const int position = getImagePosition(ids[static_cast<std::size_t>(captureIndex)]);
    if (position < 0 || images[static_cast<std::size_t>(position)].CaptureFileName.isEmpty())
        return -1;
    return position;
}
