#include "geometry/drawing_ink_bounds.h"

#include "brushes/stroke_wobble.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A running union that starts empty; the first rectangle becomes the result.
struct RectUnion
{
    QRectF rect;
    bool any = false;

    void add(const QRectF& r)
    {
        if (!any) {
            rect = r;
            any = true;
        } else {
            rect = rect.united(r);
        }
    }
    // The same as add(drawingInkPaddedCubicBox(c, width)), cheaper for the many cubics that lie
    // well inside the union so far: there `united` returns the union rebuilt from its own edges,
    // and that is done here without the cubic's exact box (its control points, grown by the same
    // half width and a margin for rounding, are enough to know the box lies inside).
    void addCubic(const ThickCubic& c, double width)
    {
        if (any) {
            const double p = std::max(std::max(std::max(0.0, c.pressure0), c.pressureCp1),
                                      std::max(c.pressureCp2, c.pressure1));
            const double half = std::max(0.5, width * p) / 2.0;
            const double pad = half + m_margin + 1e-9 * half;
            if (wellInside(c.p0, pad) && wellInside(c.cp1, pad) && wellInside(c.cp2, pad) &&
                wellInside(c.p3, pad)) {
                rect = QRectF(m_left, m_top, m_right - m_left, m_bottom - m_top);
                // Rebuilding rounds the far edges; once they settle there is nothing to redo.
                if (rect.x() + rect.width() != m_right || rect.y() + rect.height() != m_bottom)
                    refreshEdges();
                return;
            }
        }
        add(drawingInkPaddedCubicBox(c, width));
        refreshEdges();
    }

private:
    bool wellInside(const QPointF& q, double pad) const
    {
        return q.x() - pad > m_left && q.x() + pad < m_right && q.y() - pad > m_top &&
               q.y() + pad < m_bottom;
    }
    // The edges `united` starts from; a rectangle of negative size (or NaN) settles nothing.
    void refreshEdges()
    {
        m_left = rect.x();
        m_right = rect.x() + rect.width();
        m_top = rect.y();
        m_bottom = rect.y() + rect.height();
        m_margin = 1e-9 * (1.0 + std::max(std::max(std::abs(m_left), std::abs(m_right)),
                                          std::max(std::abs(m_top), std::abs(m_bottom))));
        if (!(rect.width() >= 0.0 && rect.height() >= 0.0 && std::isfinite(m_margin))) {
            m_left = m_top = std::numeric_limits<double>::infinity();
            m_right = m_bottom = -std::numeric_limits<double>::infinity();
        }
    }
    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    double m_margin = 0.0;

public:
    void addIfPositive(const QRectF& r)
    {
        if (r.width() > 0.0 && r.height() > 0.0)
            add(r);
    }
};

// Widens [lo, hi] to the extremes of one coordinate of the cubic: the roots in (0, 1) of its
// derivative. Worked out directly, since a painter path per cubic costs an allocation and these
// bounds are taken for every cubic of a segment several times per edit.
void growByCubicExtremes(double p0, double p1, double p2, double p3, double& lo, double& hi)
{
    const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (p0 - 2.0 * p1 + p2);
    const double c = p1 - p0;
    const auto take = [&](double t) {
        if (!(t > 0.0 && t < 1.0))
            return;
        const double u = 1.0 - t;
        const double v =
            u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            take(-c / b);
        return;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return;
    const double root = std::sqrt(disc);
    take((-b + root) / (2.0 * a));
    take((-b - root) / (2.0 * a));
}

double strokeThickness(const DrawingStroke& s, const Figure& f)
{
    return s.hasThickness ? s.thickness : f.thickness;
}

bool positive(const QRectF& r)
{
    return r.width() > 0.0 && r.height() > 0.0;
}

QPointF restPoint(const QPointF& handle, double w, double h)
{
    return QPointF(handle.x() * w, handle.y() * h);
}

bool insideUnit(const QPointF& p)
{
    return p.x() >= -0.001 && p.x() <= 1.001 && p.y() >= -0.001 && p.y() <= 1.001;
}

} // namespace

// The curve's exact bounds (extremes included) grown by half the largest ink width.
QRectF drawingInkPaddedCubicBox(const ThickCubic& c, double width)
{
    double x0 = std::min(c.p0.x(), c.p3.x());
    double x1 = std::max(c.p0.x(), c.p3.x());
    double y0 = std::min(c.p0.y(), c.p3.y());
    double y1 = std::max(c.p0.y(), c.p3.y());
    growByCubicExtremes(c.p0.x(), c.cp1.x(), c.cp2.x(), c.p3.x(), x0, x1);
    growByCubicExtremes(c.p0.y(), c.cp1.y(), c.cp2.y(), c.p3.y(), y0, y1);
    const double p = std::max({0.0, c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1});
    const double half = std::max(0.5, width * p) / 2.0;
    return QRectF(QPointF(x0 - half, y0 - half), QPointF(x1 + half, y1 + half));
}

namespace {

QRectF measureDrawingInkBroadBounds(const std::vector<double>& widths,
                                    const CowVector<DrawingStroke>& strokes);

// The broad bounds of the last few inks measured. An eraser dab measures every figure near it to
// find what it hits and measures again what it changed, and the next dab finds those inks as the
// last one left them: a large figure is then compared, not measured again. The bounds depend on
// the spans, the holes and each stroke's width alone; an entry is used only while all of them are
// the same bit for bit.
class BroadBoundsCache
{
public:
    bool find(const std::vector<double>& widths, const CowVector<DrawingStroke>& strokes,
              QRectF& result)
    {
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            if (!matches(m_entries[i], widths, strokes))
                continue;
            result = m_entries[i].result;
            // The newest entries are kept longest.
            std::rotate(m_entries.begin() + std::ptrdiff_t(i),
                        m_entries.begin() + std::ptrdiff_t(i) + 1, m_entries.end());
            return true;
        }
        return false;
    }

    void store(std::vector<double> widths, const CowVector<DrawingStroke>& strokes,
               const QRectF& result)
    {
        Entry entry;
        entry.widths = std::move(widths);
        for (const DrawingStroke& s : strokes) {
            entry.cubics += s.curves.size();
            for (const auto& hole : s.holeContours)
                entry.cubics += hole.size();
        }
        // Very large inks are measured each time rather than held in the cache.
        if (entry.cubics > kMaxCubics)
            return;
        // The entry shares the strokes instead of copying their spans: a shared stroke cannot
        // change under it (an edit copies it first), so a stroke still shared when the ink is
        // looked up again is the same stroke without a look at its spans.
        entry.strokes = strokes;
        entry.result = result;
        m_cubics += entry.cubics;
        m_entries.push_back(std::move(entry));
        while (m_entries.size() > kMaxEntries || m_cubics > kMaxCubics) {
            m_cubics -= m_entries.front().cubics;
            m_entries.erase(m_entries.begin());
        }
    }

private:
    struct Entry
    {
        std::vector<double> widths;
        CowVector<DrawingStroke> strokes;
        std::size_t cubics = 0;
        QRectF result;
    };

    static bool matches(const Entry& e, const std::vector<double>& widths,
                        const CowVector<DrawingStroke>& strokes)
    {
        if (e.widths.size() != widths.size() || e.strokes.size() != strokes.size())
            return false;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (std::bit_cast<std::uint64_t>(e.widths[i]) !=
                std::bit_cast<std::uint64_t>(widths[i]))
                return false;
        }
        // Span counts first: an ink the eraser has cut differs from the one remembered mostly in
        // how many spans a stroke has, which this finds before any long run of spans is compared.
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            if (e.strokes[i].curves.size() != strokes[i].curves.size())
                return false;
        }
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            if (e.strokes.sharesElement(i, strokes, i))
                continue;
            const DrawingStroke& kept = e.strokes[i];
            const DrawingStroke& s = strokes[i];
            if (!sameSpansExactly(kept.curves, s.curves) ||
                kept.holeContours.size() != s.holeContours.size())
                return false;
            for (std::size_t h = 0; h < s.holeContours.size(); ++h) {
                if (!sameSpansExactly(kept.holeContours[h], s.holeContours[h]))
                    return false;
            }
        }
        return true;
    }

    static constexpr std::size_t kMaxEntries = 8;
    static constexpr std::size_t kMaxCubics = 60000;
    std::vector<Entry> m_entries;
    std::size_t m_cubics = 0;
};

} // namespace

QRectF drawingInkBroadBounds(const Figure& figure, const CowVector<DrawingStroke>& strokes,
                             const Segment* segment)
{
    const double k = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    std::vector<double> widths;
    widths.reserve(strokes.size());
    for (const DrawingStroke& s : strokes)
        widths.push_back(k * strokeThickness(s, figure) * figure.scale);
    thread_local BroadBoundsCache cache;
    QRectF known;
    if (cache.find(widths, strokes, known))
        return known;
    const QRectF measured = measureDrawingInkBroadBounds(widths, strokes);
    cache.store(std::move(widths), strokes, measured);
    return measured;
}

namespace {

QRectF measureDrawingInkBroadBounds(const std::vector<double>& widths,
                                    const CowVector<DrawingStroke>& strokes)
{
    RectUnion u;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const DrawingStroke& s = strokes[i];
        const double w = widths[i];
        for (const ThickCubic& c : s.curves)
            u.addCubic(c, w);
        for (const auto& hole : s.holeContours) {
            for (const ThickCubic& c : hole)
                u.addCubic(c, 0.5);
        }
    }
    if (!u.any)
        return QRectF(0, 0, 0, 0);
    return u.rect.adjusted(-2, -2, 2, 2);
}

} // namespace

QRectF drawingSegmentInkBounds(const Figure& figure, const Segment& segment)
{
    if (segmentUsesLocalInk(segment)) {
        const DrawingInkPlacement p =
            computeDrawingInkPlacement(figure, segment, &Utilities::instance());
        if (p.active) {
            RectUnion u;
            const double k = drawingInkSegmentThicknessFactor(segment);
            for (const DrawingStroke& s : segment.drawingStrokes) {
                const double w = strokeThickness(s, figure) * k * p.uniformScale;
                for (const ThickCubic& c : s.curves)
                    u.add(drawingInkPaddedCubicBox(drawingInkCubicLocalToWorld(p, c, &segment), w));
                for (const auto& hole : s.holeContours) {
                    for (const ThickCubic& c : hole) {
                        u.add(drawingInkPaddedCubicBox(drawingInkCubicLocalToWorld(p, c, &segment),
                                                       0.5 * p.uniformScale));
                    }
                }
            }
            if (!u.any)
                return QRectF(0, 0, 0, 0);
            return u.rect.adjusted(-2, -2, 2, 2);
        }
    }
    return drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
}

QPointF scenePointFromInkBounds(const QPointF& normalized, const QRectF& bounds)
{
    if (bounds.width() <= 1e-6 || bounds.height() <= 1e-6)
        return bounds.center();
    return bounds.topLeft() +
           QPointF(normalized.x() * bounds.width(), normalized.y() * bounds.height());
}

QRectF drawingSegmentLocalInkRestBounds(const Figure& figure, const Segment& segment)
{
    if (segment.drawingStrokes.empty())
        return QRectF();
    return drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
}

QRectF effectiveDrawingSegmentUvBounds(const Figure& figure, const Segment& segment)
{
    if (segment.drawingStrokes.empty())
        return QRectF();
    const QRectF b = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    return positive(b) ? b : segment.inkRestBounds;
}

bool repackLocalInkRestBounds(Segment& segment, const QRectF& newRest, const QRectF& oldRest)
{
    // Copies: callers pass the segment's own rest rectangle, which is rewritten below.
    const QRectF n = newRest;
    const QRectF o = oldRest;
    if (drawingStrokeTopologyFrozen())
        return false;
    if (!positive(n) || !positive(o) || n.width() <= 0.001 || n.height() <= 0.001)
        return false;
    translateDrawingStrokesInPlace(segment.drawingStrokes, -n.topLeft());
    segment.inkRestBounds = QRectF(0, 0, n.width(), n.height());
    auto moveHandle = [&](QPointF& h) {
        const QPointF rest(h.x() * o.width(), h.y() * o.height());
        const QPointF moved = rest - n.topLeft();
        h = QPointF(moved.x() / n.width(), moved.y() / n.height());
    };
    moveHandle(segment.imageStartPoint);
    moveHandle(segment.imageEndPoint);
    return true;
}

bool expandLocalInkRestBoundsPreservePlacement(const Figure& figure, Segment& segment,
                                               Utilities* /*utilities*/)
{
    if (!segmentUsesLocalInk(segment) || segment.drawingStrokes.empty())
        return false;
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    const QRectF b = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    const QPointF s = restPoint(segment.imageStartPoint, w, h);
    const QPointF e = restPoint(segment.imageEndPoint, w, h);
    const QRectF k = QRectF(QPointF(std::min(s.x(), e.x()), std::min(s.y(), e.y())),
                            QPointF(std::max(s.x(), e.x()), std::max(s.y(), e.y())))
                         .adjusted(-1, -1, 1, 1);
    RectUnion u;
    u.addIfPositive(b);
    u.add(k);
    const QRectF all = u.rect;
    if (!positive(all) || !(w > 0.0) || !(h > 0.0))
        return false;
    if (all.left() >= -0.001 && all.top() >= -0.001 && all.right() <= w + 0.001 &&
        all.bottom() <= h + 0.001)
        return false;
    return repackLocalInkRestBounds(segment, all, segment.inkRestBounds);
}

bool repackLocalInkRestBoundsToStrokeUnion(const Figure& figure, Segment& segment,
                                           Utilities* /*utilities*/, bool tighten)
{
    if (!segmentUsesLocalInk(segment) || segment.drawingStrokes.empty())
        return false;
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    const QRectF b = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    if (!positive(b) || !(w > 0.0) || !(h > 0.0))
        return false;
    const bool overflow =
        b.left() < -0.001 || b.top() < -0.001 || b.right() > w + 0.001 || b.bottom() > h + 0.001;
    bool repack = overflow;
    if (tighten) {
        repack = repack || b.width() < w - 0.001 || b.left() > 0.001 || b.top() > 0.001 ||
                 b.height() < h - 0.001;
    }
    if (!repack)
        return false;
    return repackLocalInkRestBounds(segment, b, segment.inkRestBounds);
}

bool drawingSegmentHasNormalizedHandles(const Segment& segment)
{
    if (segment.drawingStrokes.empty())
        return false;
    const QPointF d = segment.imageEndPoint - segment.imageStartPoint;
    return insideUnit(segment.imageStartPoint) && insideUnit(segment.imageEndPoint) &&
           std::hypot(d.x(), d.y()) > 1e-4;
}

DrawingInkSampleOptions drawingInkAdjustHandlesPreviewOptions(const Figure& figure,
                                                              const Segment& segment)
{
    DrawingInkSampleOptions o;
    o.widthScale = 1.0 / (std::max(figure.scale, 1e-6) * drawingInkSegmentThicknessFactor(segment));
    o.applyTaperWarp = false;
    o.ignoreSegmentTaper = true;
    o.localInkSpace = true;
    return o;
}

QPointF drawingInkHandleUvInTightPreview(const Segment& segment, const QRectF& preview, bool start)
{
    const QPointF& h = start ? segment.imageStartPoint : segment.imageEndPoint;
    if (!segmentUsesLocalInk(segment) || preview.width() <= 0.001 || preview.height() <= 0.001)
        return h;
    const QPointF rest =
        restPoint(h, segment.inkRestBounds.width(), segment.inkRestBounds.height()) -
        preview.topLeft();
    return QPointF(rest.x() / preview.width(), rest.y() / preview.height());
}

void drawingInkHandleUvsForAdjustHandlesDialog(const Segment& segment, const QRectF& preview,
                                               QPointF& start, QPointF& end)
{
    if (!segmentUsesLocalInk(segment) || preview.width() <= 1e-6 || preview.height() <= 1e-6) {
        start = segment.imageStartPoint;
        end = segment.imageEndPoint;
        return;
    }
    auto inPreview = [&](const QPointF& h) {
        const QPointF rest =
            restPoint(h, segment.inkRestBounds.width(), segment.inkRestBounds.height()) -
            preview.topLeft();
        return QPointF(rest.x() / preview.width(), rest.y() / preview.height());
    };
    start = inPreview(segment.imageStartPoint);
    end = inPreview(segment.imageEndPoint);
    if (!insideUnit(start) || !insideUnit(end)) {
        start = QPointF(0.5, 0.0);
        end = QPointF(0.5, 1.0);
    }
}

QPointF drawingInkHandleUvRestFromPreview(const QPointF& q, const QRectF& preview,
                                          const Segment& segment)
{
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    if (!segmentUsesLocalInk(segment) || !positive(preview) || w <= 1e-6 || h <= 1e-6)
        return q;
    const QPointF rest(q.x() * preview.width() + preview.left(),
                       q.y() * preview.height() + preview.top());
    return QPointF(rest.x() / w, rest.y() / h);
}
