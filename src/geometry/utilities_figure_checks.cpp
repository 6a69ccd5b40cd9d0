// Read-only questions about one figure, and the default stick figure.

#include "geometry/utilities.h"

#include "geometry/drawing_spine.h"
#include "geometry/utilities_host.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace geometry_detail;

namespace {

// The scene size when no canvas reports one: the size of a new scene.
constexpr int kDefaultSceneWidth = 1920;
constexpr int kDefaultSceneHeight = 1080;

bool isRoot(const Segment& s)
{
    return s.parent == -1;
}

} // namespace

// Without a host the default scene is centred on the origin: x from -960 to 960 and y from -540 to
// 540.
bool Utilities::checkOutOfBounds(const Figure& figure)
{
    if (host)
        return checkOutOfBounds(figure, host->hostCanvasRect());
    return checkOutOfBounds(figure, QRectF(-kDefaultSceneWidth / 2.0, -kDefaultSceneHeight / 2.0,
                                           kDefaultSceneWidth, kDefaultSceneHeight));
}

// Looks for anything that still reaches into the rectangle and answers false at the first hit: the
// figure's location, then each bone's tip and line, or the text box of a figure without segments.
bool Utilities::checkOutOfBounds(const Figure& figure, const QRectF& c)
{
    if (c.contains(figure.location))
        return false;
    bool anyBone = false;
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        anyBone = true;
        const QPointF t = getOffset(figure, s, false);
        // The tip counts with half its scaled thickness around it. At thickness 20 and scale 2
        // that is 20, so a tip 15 outside the left edge is still in bounds. Merely touching the
        // edge is not enough, as the comparisons are strict.
        const double e = s.thickness * 0.5 * figure.scale;
        if (t.x() + e > c.left() && t.x() - e < c.right() && t.y() + e > c.top() &&
            t.y() - e < c.bottom())
            return false;
        // Catches a bone that crosses the rectangle while its tip lies outside. The line is tested
        // without thickness.
        QPainterPath line(t);
        line.lineTo(segmentBase(*this, figure, s));
        if (line.intersects(c))
            return false;
    }
    // Text is considered only for figures with no segments at all; one that holds nothing but
    // markers ends here as out of bounds.
    if (anyBone || !figure.segments.empty())
        return true;
    if (figure.text.isEmpty())
        return true;
    const QRect r = textFigurePixelBox(figure);
    if (figure.rotation == 0.0)
        return !QRectF(r).intersects(c);
    // Turned text is tested by its real outline, since the upright box around it could overlap the
    // rectangle where the text does not.
    const QPolygonF polygon = turnedTextBox(figure, r);
    QPainterPath box;
    box.addPolygon(polygon);
    box.closeSubpath();
    return !box.intersects(c);
}

// Only type 0 counts against the figure, so one with no contributing segments passes too.
bool Utilities::isAllCircles(const Figure& figure) const
{
    for (const Segment& s : figure.segments) {
        // Only bones that take part in the figure's fill count.
        if (segmentContributesToFigureFill(s) && s.type == 0)
            return false;
    }
    return true;
}

// Draw-order markers are not bones: they count neither as roots nor as ends.
bool Utilities::segmentsAreAllSequential(const Figure& figure) const
{
    // Two children of the same parent make a fork and fail at once. Roots are counted apart, so
    // two chains may start at the figure's location: parents -1, 1, -1, 3 pass, while -1, 1, 1
    // fail. No segments at all also pass.
    int roots = 0;
    std::vector<int> parents;
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        if (isRoot(s)) {
            ++roots;
            continue;
        }
        if (std::find(parents.begin(), parents.end(), s.parent) != parents.end())
            return false;
        parents.push_back(s.parent);
    }
    return roots < 3;
}

// Gives the ids in segment order. A bone whose only children are markers still counts as an end,
// and bones linked in a circle yield none.
std::vector<int> Utilities::findEnds(const Figure& figure) const
{
    std::vector<int> ends;
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        const bool hasChild =
            std::any_of(figure.segments.begin(), figure.segments.end(),
                        [&](const Segment& c) { return !c.polyfillMarker && c.parent == s.id; });
        if (!hasChild)
            ends.push_back(s.id);
    }
    return ends;
}

// Works on a copy and returns it unchanged whenever the bones do not form one or two unforked
// chains, so callers always get a usable figure.
Figure Utilities::reorderSegments(const Figure& figure) const
{
    Figure result(figure);
    if (figure.segments.empty() || !segmentsAreAllSequential(figure))
        return result;
    const std::vector<int> ends = findEnds(figure);
    if (ends.size() != 1 && ends.size() != 2)
        return result;
    std::vector<Segment> bones;
    std::vector<Segment> markers;
    // Markers are set aside because the chain search must meet bones only; they go back at the end
    // in their old relative order.
    for (const Segment& s : figure.segments)
        (s.polyfillMarker ? markers : bones).push_back(s);

    std::vector<Segment> ordered;
    if (ends.size() == 1) {
        int m = -1;
        while (ordered.size() < bones.size()) {
            const auto next = std::find_if(bones.begin(), bones.end(),
                                           [m](const Segment& s) { return s.parent == m; });
            // A chain that breaks off (or runs in a circle) has no path order.
            if (next == bones.end() || ordered.size() > bones.size())
                return result;
            ordered.push_back(*next);
            m = next->id;
        }
    } else {
        auto branch = [&](int end) {
            std::vector<Segment> out;
            Segment s = figure.getSegment(end);
            // The count bounds the climb, so parent links that run in a circle cannot keep it
            // going.
            for (size_t guard = 0; guard <= bones.size(); ++guard) {
                out.push_back(s);
                if (s.parent == -1 || s.id == -1)
                    break;
                s = figure.getSegment(s.parent);
            }
            return out;
        };
        const std::vector<Segment> first = branch(ends[0]);
        const std::vector<Segment> second = branch(ends[1]);
        // branch lists a chain from its end up to its root. With chains 1-2 and 3-4 the ends are 2
        // and 4, and the order becomes 3, 4, 2, 1: out along the second chain and back along the
        // first.
        ordered.assign(second.rbegin(), second.rend());
        ordered.insert(ordered.end(), first.begin(), first.end());
    }
    ordered.insert(ordered.end(), markers.begin(), markers.end());
    result.segments = ordered;
    return result;
}

Figure Utilities::makeVrel()
{
    struct Part
    {
        // A segment id, not a row index. The table relies on getNextSegmentId numbering the rows
        // 1, 2, 3 as they are added, so the third row, with parent 1, hangs from the first.
        int parent;
        bool byLocation;
        double degreesOrX;
        double lengthOrY;
        int type;
    };
    static const Part parts[] = {
        {-1, false, 60, 95, 0}, {-1, false, 120, 95, 0}, {1, false, 80, 95, 0},
        {2, false, 100, 95, 0}, {-1, true, 0, -80, 0},   {5, true, 0, -80, 0},
        {6, false, 135, 85, 0}, {6, false, 45, 85, 0},   {7, false, 120, 90, 0},
        {8, false, 60, 90, 0},  {6, true, 0, -70, 1},
    };
    Figure figure;
    for (const Part& p : parts) {
        Segment s;
        s.parent = p.parent;
        s.type = p.type;
        // Each row gives one form of the bone and the other is derived: x and y yield length and
        // angle, while degrees and length yield the location. An entry of 60 degrees becomes about
        // 1.047 radians.
        if (p.byLocation) {
            s.setLocation(QPointF(p.degreesOrX, p.lengthOrY));
            s.setLengthAndAngle();
        } else {
            s.angle = p.degreesOrX / 57.295779513;
            s.length = p.lengthOrY;
            s.buildLocation();
        }
        s.filled = p.type == 1;
        // The id is taken from the segments already in the figure, so it has to be fetched before
        // this one is added.
        s.id = getNextSegmentId(figure);
        figure.addSegment(s);
    }
    // The figure is only built and returned; putting it into a frame is up to the caller.
    figure.location = QPointF(0.0, 0.0);
    figure.id = getNextFigureId();
    figure.scale = 1.0;
    figure.thickness = 22.0;
    return figure;
}
