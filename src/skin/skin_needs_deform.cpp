/*
 * Decides whether a segment's picture needs deforming: an included bone of another segment
 * suffices, while the host's own counts only if its joints differ from the image points.
 */
#include "skin/skin_needs_deform.h"

#include "model/segment.h"

#include <cmath>

bool skinNeedsDeform(const Segment& segment)
{
    bool any = false;
    bool otherBone = false;
    const SkinBone* own = nullptr;
    for (const SkinBone& bone : segment.skinBones) {
        if (!bone.included || bone.id < 0)
            continue;
        any = true;
        if (bone.id != segment.id)
            otherBone = true;
        else
            own = &bone; // the last entry of the host decides
    }
    if (!any)
        return false;
    if (otherBone)
        return true;
    if (!own)
        return false;
    // Adds both axis differences: 0.0006 in each already counts as moved.
    auto moved = [](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) > 0.001;
    };
    return moved(own->start, segment.imageStartPoint) || moved(own->end, segment.imageEndPoint);
}
