// Lip sync and generated faces: the commands that open the Create Mouth, Create Eyes and Mouth
// windows.
#include "director/core/director.h"

#include "director/clips/clips.h"
#include "director/motion/motion_queries.h"

#include "director/faces/generated_faces.h"

#include <algorithm>

bool faceDialogRequest(const Director& d, FaceDialogRequest* request)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return false;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto key = frames.find(d.currentFrame);
    if (frames.empty() || d.selectedFigures.empty() || key == frames.end())
        return false;
    const Figure* figure = key->second.findFigure(d.selectedFigures.front());
    const int segmentId = figure ? clipCommandSegmentId(*figure, d.selectedSegment) : -1;
    const int at = segmentId >= 0 ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0 || figure->segments[static_cast<std::size_t>(at)].imageGroupId != -1)
        return false;
    *request = {figure->id, segmentId, d.activeLayer, d.currentFrame, currentFaceStage(d)};
    return true;
}

void Director::createMouth(bool)
{
    FaceDialogRequest request;
    if (faceDialogRequest(*this, &request) && createMouthDialogOpener())
        createMouthDialogOpener()(*this, request);
}

void Director::createEyes(bool)
{
    FaceDialogRequest request;
    if (faceDialogRequest(*this, &request) && createEyesDialogOpener())
        createEyesDialogOpener()(*this, request);
}
void Director::openLipSyncPopup()
{
    openMouthWindow(true);
}

void Director::openMouthWindow(bool forSelection)
{
    if (!mainWindow || !mouthWindowOpener())
        return;
    if (!forSelection) {
        // The motion-capture mouth: only a binding that already names a mouth segment the
        // driven figure still has.
        const MotionBinding* binding = motionBinding(*this);
        if (!binding || binding->mouth < 0 ||
            authoredMotionFigure(*this).getSegmentPosition(binding->mouth) < 0)
            return;
    }
    mouthWindowOpener()(*this, forSelection);
}

void Director::migrateLegacyMouthSetups()
{
    // Older files kept a mouth's frames and morph in the figure's motion binding; the image group
    // or clip the mouth segment shows now carries them as its own mouth setup. A setup that is
    // already configured wins, so running this twice changes nothing.
    for (const auto& [figureId, binding] : motionBindings) {
        const bool hasRoles = std::any_of(binding.mouthFrames.begin(), binding.mouthFrames.end(),
                                          [](int frame) { return frame >= 0; });
        const bool hasMorph = !binding.mouthClip && !binding.morphSources.empty();
        if (binding.mouth < 0 || (!hasRoles && !hasMorph))
            continue;

        // The first figure with the binding's id, layer by layer and key by key.
        const auto firstFigure = [this](int id) -> const Figure* {
            for (const Layer& layer : layers) {
                for (const auto& [key, frame] : layer.frames) {
                    for (const Figure& figure : frame.figures) {
                        if (figure.id == id)
                            return &figure;
                    }
                }
            }
            return nullptr;
        };
        const Figure* figure = firstFigure(figureId);
        const int at = figure ? figure->getSegmentPosition(binding.mouth) : -1;
        if (at < 0)
            continue;
        const Segment* mouth = &figure->segments[static_cast<size_t>(at)];
        const int imageGroupId = mouth->imageGroupId;
        const int clipId = imageGroupId >= 0 ? -1 : mouth->segGroupId;
        if (imageGroupId < 0 && clipId < 0)
            continue;

        MouthSetup setup;
        if (imageGroupId >= 0) {
            for (const ImageGroup& group : imageGroups) {
                if (group.GroupId == imageGroupId) {
                    setup = group.mouthSetup;
                    break;
                }
            }
        } else {
            const int at = getGroupPosition(clipId);
            if (at >= 0)
                setup = groups[static_cast<size_t>(at)].mouthSetup;
        }
        if (setup.configured)
            continue;

        for (const auto& [channel, source] : binding.morphSources) {
            if (!channel.isEmpty() && source != 0) {
                setup.kind = MouthSetupKind::Morph;
                setup.morphChannel = channel;
                setup.configured = true;
                break;
            }
        }
        if (hasRoles) {
            // The binding's five slots in their order: rest, open, smile, round, closed.
            static constexpr int kSlotRoles[kMouthShapeSlotCount] = {
                MouthRole::Rest, MouthRole::Open, MouthRole::Smile, MouthRole::Round,
                MouthRole::Closed};
            setup.kind = MouthSetupKind::Roles;
            setup.configured = true;
            for (int slot = 0; slot < kMouthShapeSlotCount; ++slot) {
                const int frame = binding.mouthFrames[static_cast<size_t>(slot)];
                if (frame >= 0 && frame <= MouthSetup::kMaxRoleFrame)
                    setup.setRole(frame, kSlotRoles[slot]);
            }
        }
        if (!setup.configured)
            continue;
        if (imageGroupId >= 0) {
            for (ImageGroup& group : imageGroups) {
                if (group.GroupId == imageGroupId)
                    group.mouthSetup = setup;
            }
        } else {
            const int at = getGroupPosition(clipId);
            if (at >= 0)
                groups[static_cast<size_t>(at)].mouthSetup = setup;
        }
    }
}
