/*
 * Supplies the straight root-to-tip frame that a rubber bend starts from, in world or rest space,
 * and writes the bend into stored world ink. Both frame functions accept null outputs, and they
 * fill the points before testing their distance, so a false result for coinciding points still
 * leaves them written.
 */
#include "drawing/drawing_rubber_anchors.h"

#include "drawing/drawing_ink_placement.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/segment.h"

#include <cmath>

namespace {
bool apart(const QPointF& a, const QPointF& b)
{
    // A frame of zero length has no direction to bend along.
    return std::hypot(b.x() - a.x(), b.y() - a.y()) > 1e-6;
}
} // namespace

bool buildDrawingRubberWorldSourceFrame(const Figure& figure, const Segment& segment,
                                        Utilities* utilities, QPointF* root, QPointF* tip)
{
    if (!utilities || segment.drawingStrokes.empty())
        return false;
    // Until the drawing spine keeps its handles on the ink, the handles sit on the bone: its
    // spine root and its tip.
    const QPointF r = geometry_detail::segmentBase(*utilities, figure, segment);
    const QPointF t = utilities->getOffset(figure, segment, false);
    if (root)
        *root = r;
    if (tip)
        *tip = t;
    return apart(r, t);
}

bool buildDrawingRubberRestSourceFrame(const Figure&, const Segment& segment, QPointF* root,
                                       QPointF* tip)
{
    if (segment.drawingStrokes.empty() || !segmentUsesLocalInk(segment))
        return false;
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    // The image points are fractions of the rest bounds: 0.25 across a width of 200 gives x = 50.
    const QPointF r(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF t(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    if (root)
        *root = r;
    if (tip)
        *tip = t;
    return apart(r, t);
}

void warpDrawingStrokesForRubberSpine(const Figure& figure, Segment& segment, Utilities* utilities)
{
    // Local ink is stored in rest space, so it must not take a bend computed for world ink.
    if (!utilities || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    DrawingRubberWarpParams params;
    if (!utilities->buildDrawingRubberWarpParams(figure, segment, params))
        return;
    auto warp = [&](std::vector<ThickCubic>& chain) {
        for (ThickCubic& c : chain) {
            // Points are overwritten in place, so a second call bends ink that is already bent.
            // Pressures stay as they are.
            c.p0 = Utilities::mapDrawingRubberWarpPoint(params, c.p0);
            c.cp1 = Utilities::mapDrawingRubberWarpPoint(params, c.cp1);
            c.cp2 = Utilities::mapDrawingRubberWarpPoint(params, c.cp2);
            c.p3 = Utilities::mapDrawingRubberWarpPoint(params, c.p3);
        }
    };
    for (DrawingStroke& stroke : segment.drawingStrokes) {
        warp(stroke.curves);
        // Holes need the same map as the outline, or they would slide away from the fill around
        // them.
        for (auto& hole : stroke.holeContours)
            warp(hole);
    }
}
