/*
 * Decides whether a cached silhouette still fits, allowing rounding noise in the points and none
 * in the other values.
 */
#include "viewer/clip_silhouette_key.h"

#include <algorithm>
#include <cmath>

namespace {

// The tolerance scales with the smaller magnitude: near 1000 it is about 1e-9. Against 0 it is
// nothing, so 0 agrees only with 0. Equal infinities do not agree, as their difference is not a
// number.
bool silhouetteCoordinatesAgree(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return false;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool silhouettePointsAgree(const QPointF& a, const QPointF& b)
{
    return silhouetteCoordinatesAgree(a.x(), b.x()) && silhouetteCoordinatesAgree(a.y(), b.y());
}

} // namespace

bool ClipSilhouetteKey::matches(const ClipSilhouetteKey& o) const
{
    // Comparing with == already refuses a NaN.
    return silhouettePointsAgree(start, o.start) && silhouettePointsAgree(end, o.end) &&
           silhouettePointsAgree(pointA, o.pointA) && silhouettePointsAgree(pointB, o.pointB) &&
           taperStart == o.taperStart && taperMiddle == o.taperMiddle && taperEnd == o.taperEnd &&
           thickness == o.thickness && scale == o.scale && segGroupFrame == o.segGroupFrame &&
           frame == o.frame && bendy == o.bendy && flippedH == o.flippedH &&
           flippedV == o.flippedV && morphSignature == o.morphSignature;
}
