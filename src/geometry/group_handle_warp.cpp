/*
 * Works out how a group's clip is laid onto its segment, then maps clip points with the result.
 * The linear part (scaling along and across the handle axis, then turning) is shared by both
 * steps: the computation uses it to find the origin that puts a handle on the drawn segment's end,
 * and the mapping adds that origin.
 */
#include "geometry/group_handle_warp.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.295779513;

// The warp without its translation.
QPointF mapLinear(const GroupHandleWarp& warp, const QPointF& p)
{
    const double axis = warp.axisAngle * M_PI / 180.0;
    const double rot = warp.rotation * M_PI / 180.0;
    const double ca = std::cos(axis), sa = std::sin(axis);
    const double u = p.x() * ca + p.y() * sa;
    const double v = p.y() * ca - p.x() * sa;
    const double u2 = u * warp.scaleAlong;
    const double v2 = v * std::abs(warp.scaleAcross) * warp.thickness;
    const double a = u2 * ca - v2 * sa;
    const double b = u2 * sa + v2 * ca;
    const double cr = std::cos(rot), sr = std::sin(rot);
    return QPointF(a * cr + b * sr, b * cr - a * sr);
}

} // namespace

double groupClipAcrossFactor(double signedThickness)
{
    // The sign is read from the sign bit, so a flipped segment of no thickness stays mirrored.
    if (signedThickness == 0.0 || !std::isfinite(signedThickness))
        return std::signbit(signedThickness) ? -1.0 : 1.0;
    return signedThickness;
}

GroupHandleWarp computeGroupSegmentHandleWarp(const Figure& figure, const Segment& segment,
                                              const Group& group)
{
    GroupHandleWarp warp;
    const double size = std::max(group.width, group.length);
    // Written as a negation so that a size that is not a number is turned away too.
    if (!(size > 1e-9))
        return warp;
    // Handles are fractions of a square centred on the origin: at size 200, 0.75 becomes 50.
    const QPointF s = (segment.imageStartPoint - QPointF(0.5, 0.5)) * size;
    const QPointF dl = (segment.imageEndPoint - segment.imageStartPoint) * size;
    Utilities& utilities = Utilities::instance();
    const RenderItem item = segment.type != 0 ? utilities.buildEllipsePath(figure, segment)
                                              : utilities.buildSegmentPath(figure, segment);
    const QPointF dw = item.endPoint - item.startPoint;
    double k = 1.0;
    if (std::hypot(dl.x(), dl.y()) > 0.001 && std::hypot(dw.x(), dw.y()) > 0.001) {
        warp.axisAngle = std::atan2(dl.y(), dl.x()) * kDegreesPerRadian;
        k = std::hypot(dw.x(), dw.y()) / std::hypot(dl.x(), dl.y());
        warp.rotation = warp.axisAngle - std::atan2(dw.y(), dw.x()) * kDegreesPerRadian;
    } else {
        // Without a usable axis the clip's vertical is taken as the axis and turned to the
        // segment's own angle, which is in radians.
        const double sigma = std::abs(figure.scale) <= 1e-9 ? 1.0 : figure.scale;
        warp.axisAngle = 90.0;
        k = segment.length / (size / sigma);
        warp.rotation = 90.0 - segment.angle * kDegreesPerRadian;
    }
    warp.scaleAlong = k;
    warp.scaleAcross = k;
    // Bounds, hit tests, fences and colliders take the clip as it is drawn: a segment of no
    // thickness still shows its clip at full width.
    warp.thickness =
        groupClipAcrossFactor(segment.flippedH ? -segment.thickness : segment.thickness);
    QPointF anchor = item.startPoint;
    if (segment.flippedV) {
        warp.scaleAlong = -k;
        anchor = item.endPoint;
    }
    // Needs the final scales, as mapLinear reads them. With a vertical flip the start handle sits
    // on the item's end point, and the negative scale carries the end handle back to its start
    // point.
    warp.origin = anchor - mapLinear(warp, s);
    warp.valid = true;
    return warp;
}

QPointF mapGroupClipLocalToWorld(const GroupHandleWarp& warp, const QPointF& local)
{
    if (!warp.valid)
        return local;
    return warp.origin + mapLinear(warp, local);
}
