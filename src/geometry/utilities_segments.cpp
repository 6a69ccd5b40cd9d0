// Where the segments of a figure lie: world positions, bendy arcs, ancestry, and the length and
// angle edits that keep children and attached figures following.
#include "geometry/utilities.h"
#include "model/next_free_id.h"

#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_host.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

int Utilities::getNextSegmentId(const Figure& figure) const
{
    // Polyfill markers carry negative ids, so they never win.
    int highest = 0;
    for (const Segment& s : figure.segments)
        highest = std::max(highest, s.id);
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    // A file can carry the largest id: hand out the smallest free one rather than overflow.
    std::vector<int> used;
    for (const Segment& s : figure.segments)
        used.push_back(s.id);
    return smallestFreeId(used);
}

int Utilities::getNextPolyfillId(const Figure& figure) const
{
    int highest = 0;
    for (const Polyfill& p : figure.polyfills)
        highest = std::max(highest, p.id);
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    std::vector<int> used;
    for (const Polyfill& p : figure.polyfills)
        used.push_back(p.id);
    return smallestFreeId(used);
}

int Utilities::getNextFigureId()
{
    if (lastFigureId < std::numeric_limits<int>::max())
        return ++lastFigureId;
    // A file can carry the largest id: hand out the smallest one that neither the document nor
    // an earlier hand-out holds rather than overflow, and never one a figure already has.
    std::vector<int> used = host ? host->hostFigureIdsInUse() : std::vector<int>();
    used.insert(used.end(), figureIdsHandedOutAtTop.begin(), figureIdsHandedOutAtTop.end());
    const int id = smallestFreeId(used);
    figureIdsHandedOutAtTop.push_back(id);
    return id;
}

void Utilities::setUsedFigureId(int id)
{
    if (id > lastFigureId)
        lastFigureId = id;
}

std::pair<QPointF, QPointF> Utilities::getBendyPoints(const Figure& figure,
                                                      const Segment& segment) const
{
    const QPointF v = figure.scale * segment.location;
    const double length = std::hypot(v.x(), v.y());
    if (segment.curve == 0.0)
        return {v, v / 2.0};
    if (length <= 1e-6)
        return {QPointF(0, 0), QPointF(0, 0)}; // no arc without a length
    // A circular arc leaving the base along v, with arc length |v|, turning |curve| degrees;
    // positive curves bend to the left of travel (counter-clockwise on screen, y down).
    const double theta = std::abs(segment.curve) * M_PI / 180.0;
    const double r = length / theta;
    const QPointF d = v / length;
    const QPointF left(d.y(), -d.x());
    const QPointF side = segment.curve > 0.0 ? left : -left;
    auto arcPoint = [&](double sweep) {
        return r * (d * std::sin(sweep) + side * (1.0 - std::cos(sweep)));
    };
    return {arcPoint(theta), arcPoint(theta / 2.0)};
}

QPointF Utilities::segmentStep(const Figure& figure, const Segment& segment, bool straight) const
{
    if (straight || !segment.bendy)
        return figure.scale * segment.location;
    return getBendyPoints(figure, segment).first;
}

QPointF Utilities::getOffset(const Figure& figure, const Segment& segment, bool straight) const
{
    QPointF sum = figure.location + segmentStep(figure, segment, straight);
    // A parent that names no segment ends the walk, and the walk never takes more steps than the
    // figure has segments, so a broken or cyclic parent chain cannot hang it.
    int parentId = segment.parent;
    for (size_t guard = 0; parentId >= 0 && guard < figure.segments.size(); ++guard) {
        const int index = figure.getSegmentPosition(parentId);
        if (index < 0)
            break;
        const Segment& parent = figure.segments[size_t(index)];
        sum += segmentStep(figure, parent, false);
        parentId = parent.parent;
    }
    return sum;
}

QPointF Utilities::getDistanceFromRoot(const Figure& figure, const Segment& segment,
                                       bool straight) const
{
    QPointF sum = segmentStep(figure, segment, straight);
    int parentId = segment.parent;
    for (size_t guard = 0; parentId >= 0 && guard < figure.segments.size(); ++guard) {
        const Segment parent = figure.getSegment(parentId);
        sum += segmentStep(figure, parent, false);
        parentId = parent.parent;
    }
    return sum;
}

double Utilities::getCumulativeAngle(Figure figure, Segment segment) const
{
    double sum = segment.angle;
    int parentId = segment.parent;
    for (size_t guard = 0; parentId >= 0 && guard < figure.segments.size(); ++guard) {
        const Segment parent = figure.getSegment(parentId);
        sum += parent.angle;
        parentId = parent.parent;
    }
    return sum;
}

bool Utilities::isChildOf(const Figure& figure, const Segment& ancestor,
                          const Segment& segment) const
{
    if (segment.parent == ancestor.id)
        return true;
    int currentId = segment.parent;
    for (size_t guard = 0; guard <= figure.segments.size(); ++guard) {
        if (currentId == -1)
            return false;
        const int index = figure.getSegmentPosition(currentId);
        if (index < 0)
            return false;
        currentId = figure.segments[size_t(index)].parent;
        if (currentId == ancestor.id)
            return true;
    }
    return false;
}

bool Utilities::isStaticChildOf(const Figure& figure, const Segment& ancestor,
                                const Segment& segment) const
{
    if (segment.isStatic && segment.parent == ancestor.id)
        return true;
    if (segment.parent == -1)
        return false;
    int currentId = segment.parent;
    for (size_t guard = 0; guard <= figure.segments.size(); ++guard) {
        if (currentId == -1)
            return false;
        const int index = figure.getSegmentPosition(currentId);
        if (index < 0)
            return false;
        const Segment& visited = figure.segments[size_t(index)];
        if (!visited.isStatic)
            return false;
        if (visited.parent == ancestor.id)
            return true;
        currentId = visited.parent;
    }
    return false;
}

void Utilities::changeLength(Figure& figure, Segment& segment, double length)
{
    const double angle = segment.getUpdatedAngle();
    segment.location = QPointF(length * std::cos(angle), length * std::sin(angle));
    segment.length = length;
    moveAttached(figure, -1);
}

void Utilities::changeAngle(Figure& figure, Segment& segment, double angle)
{
    const double previous = segment.getUpdatedAngle();
    segment.location = QPointF(segment.length * std::cos(angle), segment.length * std::sin(angle));
    segment.angle = angle;
    const double turn = segment.dontRotateChildren ? 0.0 : angle - previous;
    const int frameNumber = host ? host->hostCurrentFrame() : 0;
    moveChildren(figure.id, segment.id, turn, frameNumber, {});
    // The figures hung on the turned tip itself follow it; the walk above reseats only those on
    // the children's tips. Only a figure of the key frame has neighbours to move.
    Frame* frame = geometry_edit::keyframe(*this, frameNumber);
    if (frame && frame->findFigureMutable(figure.id) == &figure) {
        geometry_edit::VisitedSegments visited;
        geometry_edit::reseatFiguresAtTip(*this, *frame, figure, segment, turn, frameNumber,
                                          visited);
    }
}

RenderItem Utilities::getRenderItem(const Figure& figure, const Segment& segment)
{
    return segment.type != 0 ? buildEllipsePath(figure, segment)
                             : buildSegmentPath(figure, segment);
}

double Utilities::sceneLengthFromScreenPixels(double px) const
{
    if (host)
        return host->hostSceneLengthFromScreenPixels(px);
    return px;
}

void invalidateFigureDrawingCaches(Figure& figure, UtilitiesHost* host)
{
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
    if (host)
        host->hostInvalidateFigureInk(figure.id);
}
