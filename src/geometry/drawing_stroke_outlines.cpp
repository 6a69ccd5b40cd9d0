/*
 * Turns chains of samples, each a point with a width, into filled painter paths, optionally after
 * pushing the points sideways as wobble. The stroke and figure builders follow one route: sample
 * the curves, wobble the chains in place, then hand chains and normals to outlineFromSampleChains.
 * There a non-empty normals entry selects the plain ribbon instead of the brush outline, so
 * normals and closed flags have to stay index-aligned with the chains. The bounds and polygon
 * helpers at the end stand apart from that route.
 */
#include "geometry/drawing_stroke_outlines.h"

#include "brushes/stroke_geometry.h"
#include "brushes/stroke_wobble.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool nearZero(const QPointF& v)
{
    return std::abs(v.x()) <= 1e-12 && std::abs(v.y()) <= 1e-12;
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
QPointF perp(const QPointF& v)
{
    return QPointF(-v.y(), v.x());
}

} // namespace

std::vector<QPointF> openStrokeRibbonJointNormals(const std::vector<DrawingStrokeSample>& samples)
{
    const size_t m = samples.size();
    std::vector<QPointF> normals;
    if (m < 2)
        return normals;
    std::vector<QPointF> dirs(m - 1);
    for (size_t k = 0; k + 1 < m; ++k) {
        const QPointF d = samples[k + 1].point - samples[k].point;
        const double len = std::hypot(d.x(), d.y());
        // Samples that nearly coincide have no direction of their own. They inherit the previous
        // one, or +x at the start, so a repeated point neither divides by zero nor twists the
        // ribbon.
        QPointF dir = len > 1e-6 ? d / len : QPointF();
        if (nearZero(dir))
            dir = k == 0 ? QPointF(1.0, 0.0) : dirs[k - 1];
        dirs[k] = dir;
    }
    normals.resize(m);
    normals.front() = perp(dirs.front());
    normals.back() = perp(dirs.back());
    for (size_t k = 1; k + 1 < m; ++k) {
        // The sum of two unit normals points along their bisector. For directions (1, 0) then (0,
        // 1) the normals are (0, 1) and (-1, 0), which gives about (-0.71, 0.71). On a full
        // reversal they cancel, and the outgoing segment's normal stands in.
        const QPointF s = perp(dirs[k - 1]) + perp(dirs[k]);
        const double len = std::hypot(s.x(), s.y());
        QPointF n = len > 1e-6 ? s / len : QPointF();
        if (nearZero(n))
            n = perp(dirs[k]);
        normals[k] = n;
    }
    return normals;
}

QPainterPath buildOpenRibbonOutlineFromSamples(const std::vector<DrawingStrokeSample>& samples,
                                               const std::vector<QPointF>& normals)
{
    QPainterPath path;
    const size_t m = samples.size();
    if (m < 2 || normals.size() != m)
        return path;
    // The edge point half a width away from the sample; a negative width counts as zero, so the
    // two edges cannot swap sides.
    auto side = [&](size_t k, double sign) {
        const double h = std::max(samples[k].width / 2.0, 0.0);
        return samples[k].point + sign * h * normals[k];
    };
    path.moveTo(side(0, 1.0));
    for (size_t k = 1; k < m; ++k)
        path.lineTo(side(k, 1.0));
    // Out along the positive side, back along the negative one, so the edges form a single loop.
    // The test happens before the decrement, which lets an unsigned k run from m - 1 down to 0 and
    // stop.
    for (size_t k = m; k-- > 0;)
        path.lineTo(side(k, -1.0));
    path.closeSubpath();
    return path;
}

void applyWobbleToDrawingSampleChain(std::vector<DrawingStrokeSample>& chain,
                                     const StrokeWobbleParams* params, int chainIndex,
                                     std::vector<QPointF>* normalsOut)
{
    if (!params || !strokeWobbleIsActive(*params) || chain.size() < 2)
        return;
    StrokeWobbleParams p = *params;
    // Added as unsigned so that a large seed wraps around instead of overflowing a signed int.
    p.seed = int(uint32_t(p.seed) + uint32_t(chainIndex));
    const std::vector<QPointF> normals = openStrokeRibbonJointNormals(chain);
    if (normals.size() != chain.size())
        return;
    // Distance travelled along the unwobbled chain up to each sample. It is complete before any
    // point moves, so the displacement does not feed back into the positions it is looked up by.
    std::vector<double> arc(chain.size(), 0.0);
    for (size_t k = 1; k < chain.size(); ++k) {
        const QPointF d = chain[k].point - chain[k - 1].point;
        arc[k] = arc[k - 1] + std::hypot(d.x(), d.y());
    }
    const double total = arc.back();
    // Very short chains stay as they are, which also keeps the division by the total below away
    // from zero.
    if (total < 1.0)
        return;
    // The displacement is evaluated at 129 even fractions of the length and interpolated between
    // them, so the number of evaluations does not grow with the number of samples.
    std::array<double, 129> table{};
    for (int j = 0; j <= 128; ++j)
        table[size_t(j)] = strokeWobbleDisplacementAt(j / 128.0, p, total);
    for (size_t k = 0; k < chain.size(); ++k) {
        const double u = std::clamp(arc[k] / total, 0.0, 1.0) * 128.0;
        // Capped so that i + 1 stays inside the table: at the chain's end u is 128, i is 127 and f
        // is 1, which picks the last entry exactly.
        const int i = std::min(int(u), 127);
        const double f = u - i;
        const double d = (1.0 - f) * table[size_t(i)] + f * table[size_t(i + 1)];
        chain[k].point += d * normals[k];
    }
    if (normalsOut)
        *normalsOut = normals;
}

void applyWobbleToDrawingSampleChain(std::vector<DrawingStrokeSample>& chain,
                                     const StrokeWobbleParams* params, int chainIndex)
{
    applyWobbleToDrawingSampleChain(chain, params, chainIndex, nullptr);
}

void applyWobbleToDrawingSampleChains(std::vector<DrawingStrokeSampleChain>& chains,
                                      const StrokeWobbleParams* params,
                                      std::vector<std::vector<QPointF>>* normalsOut)
{
    if (normalsOut) {
        // Cleared before resizing, because resizing alone would keep entries of an earlier call
        // and chains left unwobbled now would look wobbled.
        normalsOut->clear();
        normalsOut->resize(chains.size());
    }
    for (size_t i = 0; i < chains.size(); ++i) {
        applyWobbleToDrawingSampleChain(chains[i], params, int(i),
                                        normalsOut ? &(*normalsOut)[i] : nullptr);
    }
}

QPainterPath outlineFromSampleChains(const std::vector<DrawingStrokeSampleChain>& chains,
                                     const std::vector<std::vector<QPointF>>* normals,
                                     const std::vector<bool>* closedFlags)
{
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (size_t i = 0; i < chains.size(); ++i) {
        // A missing or too short flag list means open.
        const bool closed = closedFlags && i < closedFlags->size() && (*closedFlags)[i];
        QPainterPath shape;
        if (normals && i < normals->size() && !(*normals)[i].empty()) {
            shape = buildOpenRibbonOutlineFromSamples(chains[i], (*normals)[i]);
        } else {
            std::vector<StrokeGeometry::StrokeSample> samples;
            samples.reserve(chains[i].size());
            for (const DrawingStrokeSample& s : chains[i])
                samples.push_back({s.point, s.width});
            shape = StrokeGeometry::buildOutlineFromSamples(samples, closed);
        }
        shape.setFillRule(Qt::WindingFill);
        if (!shape.isEmpty())
            result.addPath(shape);
    }
    return result;
}

QPainterPath buildDrawingOutlineFromStroke(const Figure& figure, const DrawingStroke& stroke,
                                           double smoothing, const StrokeWobbleParams* params,
                                           const Segment* segment,
                                           const DrawingInkSampleOptions& options)
{
    if (stroke.curves.empty()) {
        QPainterPath empty;
        empty.setFillRule(Qt::WindingFill);
        return empty;
    }
    std::vector<bool> closed;
    std::vector<DrawingStrokeSampleChain> chains = buildDrawingStrokeSampleChainsForStroke(
        figure, stroke, smoothing, segment, options, &closed);
    std::vector<std::vector<QPointF>> normals;
    // Even with active wobble a chain may be too short to move; its normals entry then stays empty
    // and it still goes through the brush outline with its closed flag.
    const bool wobbled = params && strokeWobbleIsActive(*params);
    if (wobbled)
        applyWobbleToDrawingSampleChains(chains, params, &normals);
    return outlineFromSampleChains(chains, wobbled ? &normals : nullptr, &closed);
}

QPainterPath buildDrawingOutlineFromFigure(const Figure& figure, double smoothing,
                                           const StrokeWobbleParams* params)
{
    if (!figureHasDrawingStrokes(figure)) {
        QPainterPath empty;
        empty.setFillRule(Qt::WindingFill);
        return empty;
    }
    // Passing the utilities lets ink stored in a segment's local space be mapped to the world. No
    // closed flags are collected, so chains that take the brush outline are drawn as open.
    std::vector<DrawingStrokeSampleChain> chains =
        buildDrawingStrokeSampleChains(figure, smoothing, &Utilities::instance());
    std::vector<std::vector<QPointF>> normals;
    const bool wobbled = params && strokeWobbleIsActive(*params);
    if (wobbled)
        applyWobbleToDrawingSampleChains(chains, params, &normals);
    return outlineFromSampleChains(chains, wobbled ? &normals : nullptr, nullptr);
}

QRectF filledDrawingStrokeWorldPaintBounds(const Figure& figure, const Segment& segment,
                                           const DrawingStroke& stroke, double smoothing,
                                           const Utilities* utilities)
{
    const auto rings =
        worldFillRingsForStrokeHit(figure, segment, stroke, smoothing, nullptr, utilities);
    // Tells "no point yet" from a real point at the origin; starting from the zeros would stretch
    // the bounds to (0, 0).
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& ring : rings) {
        for (const QPointF& p : ring) {
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
            } else {
                minX = std::min(minX, p.x());
                maxX = std::max(maxX, p.x());
                minY = std::min(minY, p.y());
                maxY = std::max(maxY, p.y());
            }
        }
    }
    if (!any)
        return QRectF(0, 0, 0, 0);
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

bool pointInClosedPolygon(const QPointF& point, const std::vector<QPointF>& polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    bool inside = false;
    const double px = point.x();
    const double py = point.y();
    // Counts the edges that a ray towards +x crosses; an odd count is inside. For the square (0,
    // 0) to (2, 2) and the point (1, 1) only the edge at x = 2 counts. The modulo pairs the first
    // vertex with the last, so the ring needs no repeated point.
    for (size_t i = 0; i < n; ++i) {
        const QPointF& cur = polygon[i];
        const QPointF& prev = polygon[(i + n - 1) % n];
        // A vertex exactly at py is treated as lying below it, so an outline passing through the
        // ray at a vertex is counted once. Horizontal edges fail this test and never reach the
        // division.
        if ((py < prev.y()) != (py < cur.y()) &&
            px < (py - cur.y()) * (prev.x() - cur.x()) / (prev.y() - cur.y() + 1e-12) + cur.x())
            inside = !inside;
    }
    return inside;
}

QPointF polygonCentroid(const std::vector<QPointF>& polygon)
{
    if (polygon.empty())
        return QPointF(0, 0);
    QPointF sum(0, 0);
    for (const QPointF& p : polygon)
        sum += p;
    return sum / double(polygon.size());
}
