// Skinning commands of the Director: the guides of skinned pictures shown outside the bind tool.
#include "director/core/director.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_rest.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "skin/skin_needs_deform.h"

#include <algorithm>

// Reading the flag also clears it, so one double click is reported to one caller: a second call
// returns false until the flag is set again.
bool Director::takeSkinGuideDoubleClick()
{
    const bool taken = skinGuideDoubleClick;
    skinGuideDoubleClick = false;
    return taken;
}

// Gathers the guides from the keyframe at the playhead, selected figures only, in figure order and
// then segment order. The result is empty without layers, without utilities or with no keyframe
// there.
std::vector<SkinGuideLine> Director::skinPoseGuideLines() const
{
    std::vector<SkinGuideLine> lines;
    const Frame* frame = layers.empty() || !utilities ? nullptr : skinKeyframeAtPlayhead(*this);
    if (!frame)
        return lines;
    for (const Figure& figure : std::as_const(frame->figures)) {
        if (std::find(selectedFigures.begin(), selectedFigures.end(), figure.id) ==
            selectedFigures.end())
            continue;
        // A bone bound to several pictures of the figure is listed once, for the first.
        std::vector<int> seen;
        for (const Segment& host : std::as_const(figure.segments)) {
            if (host.skinBones.empty() || !skinNeedsDeform(host))
                continue;
            std::vector<SkinBonePose> poses;
            if (!skinBuildPoses(figure, host, skinArtSpaceFor(*this, host), *utilities, poses))
                continue;
            for (const SkinBonePose& pose : poses) {
                if (pose.isHost ||
                    std::find(seen.begin(), seen.end(), pose.segmentId) != seen.end())
                    continue;
                // The bone counts as seen before its line is known to be drawable, so one that
                // yields no line on the first picture is not tried again on a later one.
                seen.push_back(pose.segmentId);
                SkinGuideLine line;
                // An active guide gives its whole row of samples and any other bone a straight
                // line of two points. A bone of 1e-4 or shorter leaves the points empty and is
                // dropped by the size test below.
                if (pose.guideActive)
                    line.points.assign(pose.guideSamples.begin(), pose.guideSamples.end());
                else if (pose.liveLength > 1e-4)
                    line.points = {pose.liveStart, pose.liveEnd};
                if (line.points.size() < 2)
                    continue;
                line.figureId = figure.id;
                line.boneId = pose.segmentId;
                line.guideHandle1 = pose.guideHandle1;
                line.guideHandle2 = pose.guideHandle2;
                line.curvedChain = host.curvedChain;
                lines.push_back(std::move(line));
            }
        }
    }
    return lines;
}

// Looks the bone up in the bind overlay while tool 20 has this figure armed, and in the pose
// guides otherwise. Only bones of a curved chain count, and the four output points are left
// untouched when the result is false.
bool Director::skinGuideEnds(int figureId, int boneId, QPointF& start, QPointF& end,
                             QPointF& handle1, QPointF& handle2) const
{
    if (currentTool == 20 && figureId == skinHostFigureId) {
        for (const SkinOverlayBone& bone : skinBindOverlay()) {
            if (bone.segmentId != boneId || !bone.curvedChain)
                continue;
            start = bone.start;
            end = bone.end;
            handle1 = bone.guideHandle1;
            handle2 = bone.guideHandle2;
            return true;
        }
        // There is no fall back to the pose guides here: for the armed figure the overlay alone
        // decides.
        return false;
    }
    for (const SkinGuideLine& line : skinPoseGuideLines()) {
        if (line.figureId != figureId || line.boneId != boneId || line.points.size() < 2 ||
            !line.curvedChain)
            continue;
        start = line.points.front();
        end = line.points.back();
        handle1 = line.guideHandle1;
        handle2 = line.guideHandle2;
        return true;
    }
    return false;
}
