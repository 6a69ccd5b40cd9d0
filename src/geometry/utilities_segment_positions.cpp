// Where a figure's segments lie in the scene.

#include "geometry/utilities.h"

#include "model/figure.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

std::pair<QPointF, QPointF> Utilities::getBendyPoints(const Figure& figure, const Segment& segment)
{
    const QPointF v = figure.scale * segment.location;
    const double l = std::hypot(v.x(), v.y());
    if (segment.curve == 0.0)
        return {v, v / 2.0};
    const double theta = std::abs(segment.curve) * M_PI / 180.0;
    if (!(l > 0.0) || !(theta > 0.0))
        return {QPointF(0.0, 0.0), QPointF(0.0, 0.0)};
    const double r = l / theta;
    // Left of the direction of travel as seen on the screen (y down).
    const QPointF left(v.y() / l, -v.x() / l);
    const double side = segment.curve > 0.0 ? 1.0 : -1.0;
    const QPointF centre(static_cast<float>(side * r * left.x()),
                         static_cast<float>(side * r * left.y()));
    const QPointF base = -centre;
    auto turned = [&](double alpha) {
        const double c = std::cos(alpha), s = std::sin(alpha);
        return centre + QPointF(base.x() * c - base.y() * s, base.x() * s + base.y() * c);
    };
    // A left bend turns counter-clockwise on the screen, which is a negative angle with y down.
    const double sweep = -side * theta;
    return {turned(sweep), turned(sweep / 2.0)};
}

QPointF Utilities::getOffset(const Figure& figure, const Segment& segment, bool straight)
{
    QPointF sum = figure.location;
    if (straight || !segment.bendy)
        sum += figure.scale * segment.location;
    else
        sum += getBendyPoints(figure, segment).first;
    int parentId = segment.parent;
    // Parent links form no cycle; the bound only keeps a damaged figure from hanging the walk.
    for (size_t guard = 0; parentId >= 0 && guard < figure.segments.size(); ++guard) {
        const int index = figure.getSegmentPosition(parentId);
        if (index < 0)
            break;
        const Segment& parent = figure.segments[static_cast<size_t>(index)];
        sum += parent.bendy ? getBendyPoints(figure, parent).first : figure.scale * parent.location;
        parentId = parent.parent;
    }
    return sum;
}

int Utilities::getNextSegmentId(const Figure& figure) const
{
    int next = 1;
    for (const Segment& s : figure.segments)
        next = std::max(next, s.id + 1);
    return next;
}

RenderItem Utilities::getRenderItem(const Figure& figure, const Segment& segment)
{
    return segment.type != 0 ? buildEllipsePath(figure, segment)
                             : buildSegmentPath(figure, segment);
}
