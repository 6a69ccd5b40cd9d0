// The raster steps of the bucket fill: flood, dilate, trace and simplify region outlines.
// Pixels are read through a small reader over the image's own scanlines instead of
// QImage::pixel, so a click on a full-HD mask stays well inside a frame or two.
#include "geometry/utilities.h"

#include "drawing/point_simplification.h"

#include <QDebug>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

namespace {

// Reads "is this pixel set" (alpha not zero) from a mask of any format.
class MaskReader
{
public:
    explicit MaskReader(const QImage& image)
    {
        switch (image.format()) {
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_Alpha8:
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            m_image = image;
            break;
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
        case QImage::Format_RGB16:
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
        case QImage::Format_RGBX8888:
            // No alpha channel: QImage::pixel reports every pixel opaque.
            m_allSet = true;
            m_image = image;
            break;
        default:
            m_image = image.convertToFormat(QImage::Format_ARGB32);
            break;
        }
        m_width = m_image.width();
        m_height = m_image.height();
        m_format = m_image.format();
        m_rows.resize(size_t(m_height));
        for (int y = 0; y < m_height; ++y)
            m_rows[size_t(y)] = m_image.constScanLine(y);
        if (m_image.format() == QImage::Format_Mono || m_image.format() == QImage::Format_MonoLSB) {
            const QList<QRgb> table = m_image.colorTable();
            for (int i = 0; i < 2; ++i)
                m_monoSet[i] = i < table.size() ? qAlpha(table[i]) != 0 : false;
        }
    }

    int width() const { return m_width; }
    int height() const { return m_height; }

    bool isSet(int x, int y) const
    {
        if (m_allSet)
            return true;
        const uchar* line = m_rows[size_t(y)];
        switch (m_format) {
        case QImage::Format_Alpha8:
            return line[x] != 0;
        case QImage::Format_Mono:
            return m_monoSet[(line[x >> 3] >> (7 - (x & 7))) & 1];
        case QImage::Format_MonoLSB:
            return m_monoSet[(line[x >> 3] >> (x & 7)) & 1];
        default:
            return (reinterpret_cast<const QRgb*>(line)[x] >> 24) != 0;
        }
    }

    bool isSetOrOutside(int x, int y, bool outsideValue) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return outsideValue;
        return isSet(x, y);
    }

private:
    QImage m_image;
    QImage::Format m_format = QImage::Format_Invalid;
    std::vector<const uchar*> m_rows; // scanline lookups are not free
    int m_width = 0;
    int m_height = 0;
    bool m_allSet = false;
    bool m_monoSet[2] = {false, false};
};

// One byte per pixel, 1 = set. Indices are 64-bit: large masks overflow 32-bit products.
struct ByteMask
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    ByteMask(int w, int h) : width(w), height(h), bits(size_t(int64_t(w) * h), 0) {}
    size_t index(int x, int y) const { return size_t(int64_t(y) * width + x); }
    bool at(int x, int y) const { return bits[index(x, y)] != 0; }
};

QImage newRegionMask(int width, int height)
{
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    return mask;
}

// Pixels whose byte equals `value` become set.
QImage toImage(const ByteMask& mask, uint8_t value = 1)
{
    QImage image = newRegionMask(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* src = mask.bits.data() + mask.index(0, y);
        for (int x = 0; x < mask.width; ++x) {
            if (src[x] == value)
                line[x] = 0xffffffffu;
        }
    }
    return image;
}

// Reads one row of a mask as 0/1 bytes, without a plane for the whole image.
class MaskRows
{
public:
    explicit MaskRows(const QImage& image)
        : m_image(image), m_fast(image.format() == QImage::Format_ARGB32 ||
                                 image.format() == QImage::Format_ARGB32_Premultiplied)
    {
        if (!m_fast)
            m_reader.emplace(image);
    }

    void read(int y, uint8_t* out) const
    {
        const int w = m_image.width();
        if (m_fast) {
            const QRgb* src = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                out[x] = (src[x] >> 24) != 0 ? 1 : 0;
        } else {
            for (int x = 0; x < w; ++x)
                out[x] = m_reader->isSet(x, y) ? 1 : 0;
        }
    }

private:
    const QImage& m_image;
    bool m_fast;
    std::optional<MaskReader> m_reader;
};

ByteMask toByteMask(const QImage& image)
{
    if (image.format() == QImage::Format_ARGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied) {
        // The masks this service makes, and the bucket's barrier masks: read the alpha directly.
        ByteMask mask(image.width(), image.height());
        for (int y = 0; y < mask.height; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uint8_t* dst = mask.bits.data() + mask.index(0, y);
            for (int x = 0; x < mask.width; ++x)
                dst[x] = (src[x] >> 24) != 0 ? 1 : 0;
        }
        return mask;
    }
    const MaskReader reader(image);
    ByteMask mask(reader.width(), reader.height());
    for (int y = 0; y < mask.height; ++y) {
        uint8_t* dst = mask.bits.data() + mask.index(0, y);
        for (int x = 0; x < mask.width; ++x)
            dst[x] = reader.isSet(x, y) ? 1 : 0;
    }
    return mask;
}

// Direction index 0..7: west, north-west, north, north-east, east, south-east, south, south-west
// (clockwise on screen).
constexpr int kDx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

int directionIndex(int dx, int dy)
{
    for (int i = 0; i < 8; ++i) {
        if (kDx[i] == dx && kDy[i] == dy)
            return i;
    }
    return 0;
}

// Per pixel and direction "already left from here towards the backtrack". Kept in a hash map of
// the pixels the trace touched: an outline touches few pixels, and a table the size of the image
// would cost more to clear than the trace itself.
class VisitedFlags
{
public:
    VisitedFlags(int width, int) : m_width(width) { m_bits.reserve(4096); }

    void clear() { m_bits.clear(); }

    // Sets the flag; returns whether it was set already.
    bool testAndSet(int x, int y, int direction)
    {
        uint8_t& b = m_bits[int64_t(y) * m_width + x];
        const uint8_t bit = uint8_t(1u << direction);
        const bool was = (b & bit) != 0;
        b |= bit;
        return was;
    }

private:
    int64_t m_width;
    std::unordered_map<int64_t, uint8_t> m_bits;
};

// Moore-neighbour trace over any "is set" predicate (region masks and hole components alike).
template <typename IsSet>
std::vector<QPoint> traceContour(int width, int height, const IsSet& isSet, QPoint start,
                                 VisitedFlags& visited)
{
    visited.clear();
    std::vector<QPoint> contour;
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    auto isBoundary = [&](int x, int y) {
        if (!inside(x, y) || !isSet(x, y))
            return false;
        for (int i = 0; i < 8; ++i) {
            const int nx = x + kDx[i];
            const int ny = y + kDy[i];
            if (!inside(nx, ny) || !isSet(nx, ny))
                return true;
        }
        return false;
    };

    contour.push_back(start);
    int64_t budget = Utilities::traceStepBudget(width, height);
    QPoint current = start;
    QPoint backtrack(start.x() - 1, start.y());
    const QPoint startWest = backtrack;
    bool endedNormally = true;
    for (;;) {
        const int e = directionIndex(backtrack.x() - current.x(), backtrack.y() - current.y());
        if (visited.testAndSet(current.x(), current.y(), e)) {
            qDebug().nospace()
                << "[BucketFill] traceRegionContour: cycle detected, aborting trace. start="
                << start << " stepsTaken=" << contour.size();
            contour.clear();
            endedNormally = false;
            break;
        }
        bool found = false;
        QPoint candidate;
        QPoint nextBacktrack;
        for (int k = 1; k <= 8; ++k) {
            const int dir = (e + k) % 8;
            const int nx = current.x() + kDx[dir];
            const int ny = current.y() + kDy[dir];
            if (isBoundary(nx, ny)) {
                const int before = (e + k - 1) % 8;
                candidate = QPoint(nx, ny);
                nextBacktrack = QPoint(current.x() + kDx[before], current.y() + kDy[before]);
                found = true;
                break;
            }
        }
        if (!found)
            break;
        if (candidate == start && nextBacktrack == startWest && contour.size() >= 3)
            break;
        contour.push_back(candidate);
        if (--budget <= 0)
            break;
        current = candidate;
        backtrack = nextBacktrack;
    }
    if (endedNormally && contour.size() >= 2 && contour.front() == contour.back())
        contour.pop_back();
    return contour;
}

std::vector<QPointF> dedupe(const std::vector<QPointF>& points)
{
    std::vector<QPointF> out;
    for (const QPointF& p : points) {
        if (out.empty() || std::hypot(p.x() - out.back().x(), p.y() - out.back().y()) > 0.5)
            out.push_back(p);
    }
    return out;
}

} // namespace

int64_t Utilities::traceStepBudget(int width, int height)
{
    return std::max<int64_t>(1000, int64_t(8) * int64_t(std::max(width, 0)) *
                                       int64_t(std::max(height, 0)));
}

QImage Utilities::floodFillRegionMask(const QImage& barrierMask, const QPoint& seed) const
{
    if (barrierMask.isNull())
        return QImage();
    const int w = barrierMask.width();
    const int h = barrierMask.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return QImage();
    // 0 clear, 1 barrier, 2 filled: one byte plane instead of two keeps a click's memory small.
    ByteMask cells = toByteMask(barrierMask);
    if (cells.at(seed.x(), seed.y()))
        return QImage();

    // A span fill: each popped seed fills its whole clear run in the row, and only the starts
    // of fillable runs in the rows above and below are pushed. The result is the 4-connected
    // component of the seed (barriers touching only at a corner still stop it), and the stack
    // stays small where a pixel queue would grow to the size of the image.
    auto fillable = [&](int x, int y) { return cells.bits[cells.index(x, y)] == 0; };
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!fillable(p.x(), p.y()))
            continue;
        int left = p.x();
        while (left > 0 && fillable(left - 1, p.y()))
            --left;
        int right = p.x();
        while (right + 1 < w && fillable(right + 1, p.y()))
            ++right;
        uint8_t* row = cells.bits.data() + cells.index(0, p.y());
        std::fill(row + left, row + right + 1, uint8_t(2));
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool f = fillable(x, ny);
                if (f && !inRun)
                    stack.push_back(QPoint(x, ny));
                inRun = f;
            }
        }
    }
    return toImage(cells, 2);
}

QImage Utilities::dilateRegionMask(const QImage& mask, int radius) const
{
    if (mask.isNull())
        return QImage();
    if (radius <= 0)
        return mask.copy();
    // `radius` passes of a 3 x 3 block equal one Chebyshev dilation, done as a horizontal then a
    // vertical running window so the cost does not grow with the radius.
    const int w = mask.width();
    const int h = mask.height();
    const MaskRows source(mask);
    std::vector<uint8_t> line(static_cast<size_t>(w));
    ByteMask rows(w, h);
    std::vector<int> prefix(size_t(w) + 1);
    for (int y = 0; y < h; ++y) {
        source.read(y, line.data());
        prefix[0] = 0;
        for (int x = 0; x < w; ++x)
            prefix[size_t(x) + 1] = prefix[size_t(x)] + line[size_t(x)];
        uint8_t* dst = rows.bits.data() + rows.index(0, y);
        for (int x = 0; x < w; ++x) {
            const int lo = std::max(0, x - radius);
            const int hi = int(std::min<int64_t>(w - 1, int64_t(x) + radius));
            dst[x] = prefix[size_t(hi) + 1] - prefix[size_t(lo)] > 0 ? 1 : 0;
        }
    }
    // Vertical window as running column counts, row by row: cache friendly on wide images.
    QImage out = newRegionMask(w, h);
    std::vector<int> columnCount(size_t(w), 0);
    auto addRow = [&](int y, int delta) {
        const uint8_t* src = rows.bits.data() + rows.index(0, y);
        for (int x = 0; x < w; ++x)
            columnCount[size_t(x)] += src[x] * delta;
    };
    for (int y = 0; y < std::min<int64_t>(h, int64_t(radius)); ++y)
        addRow(y, 1);
    for (int y = 0; y < h; ++y) {
        if (int64_t(y) + radius < h)
            addRow(y + radius, 1);
        if (int64_t(y) - radius - 1 >= 0)
            addRow(y - radius - 1, -1);
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (columnCount[size_t(x)] > 0)
                line[x] = 0xffffffffu;
        }
    }
    return out;
}

bool Utilities::regionTouchesBoundary(const QImage& mask) const
{
    if (mask.isNull() || mask.width() == 0 || mask.height() == 0)
        return true;
    const MaskReader reader(mask);
    const int w = reader.width();
    const int h = reader.height();
    for (int x = 0; x < w; ++x) {
        if (reader.isSet(x, 0) || reader.isSet(x, h - 1))
            return true;
    }
    for (int y = 0; y < h; ++y) {
        if (reader.isSet(0, y) || reader.isSet(w - 1, y))
            return true;
    }
    return false;
}

std::vector<QPoint> Utilities::traceRegionContour(const QImage& mask) const
{
    if (mask.isNull() || mask.width() == 0 || mask.height() == 0)
        return {};
    const MaskReader reader(mask);
    const int w = reader.width();
    const int h = reader.height();
    // The first set pixel in row order is a boundary pixel: nothing above it is set.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (reader.isSet(x, y)) {
                VisitedFlags visited(w, h);
                return traceContour(
                    w, h, [&](int px, int py) { return reader.isSet(px, py); }, QPoint(x, y),
                    visited);
            }
        }
    }
    return {};
}

std::vector<std::vector<QPoint>>
Utilities::collectEnclosedHoleContours(const QImage& regionMask, const QImage& barrierMask,
                                       const std::vector<QPoint>& outerContour) const
{
    std::vector<std::vector<QPoint>> holes;
    if (regionMask.isNull() || barrierMask.isNull() || regionMask.width() == 0 ||
        regionMask.height() == 0 || regionMask.size() != barrierMask.size())
        return holes;
    const int w = regionMask.width();
    const int h = regionMask.height();

    // Candidates: neither region nor barrier. 0 = not a candidate, 1 = candidate, 2 = reaches the
    // border, 3 = taken by a component, 4 = the component at hand.
    ByteMask state(w, h);
    {
        const MaskRows region(regionMask);
        const MaskRows barrier(barrierMask);
        std::vector<uint8_t> regionRow(static_cast<size_t>(w));
        std::vector<uint8_t> barrierRow(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            region.read(y, regionRow.data());
            barrier.read(y, barrierRow.data());
            uint8_t* dst = state.bits.data() + state.index(0, y);
            for (int x = 0; x < w; ++x)
                dst[x] = (!regionRow[size_t(x)] && !barrierRow[size_t(x)]) ? 1 : 0;
        }
    }

    QPainterPath outer;
    outer.setFillRule(Qt::WindingFill);
    if (!outerContour.empty()) {
        QPolygonF polygon;
        for (const QPoint& p : outerContour)
            polygon << QPointF(p.x() + 0.5, p.y() + 0.5);
        outer.addPolygon(polygon);
        outer.closeSubpath();
    }

    std::vector<QPoint> queue;
    auto flood = [&](uint8_t mark, std::vector<QPoint>* taken) {
        for (size_t head = 0; head < queue.size(); ++head) {
            const QPoint p = queue[head];
            if (taken)
                taken->push_back(p);
            const QPoint neighbours[4] = {
                {p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
            for (const QPoint& n : neighbours) {
                if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                    continue;
                uint8_t& cell = state.bits[state.index(n.x(), n.y())];
                if (cell != 1)
                    continue;
                cell = mark;
                queue.push_back(n);
            }
        }
        queue.clear();
    };
    auto seedOutside = [&](int x, int y) {
        uint8_t& cell = state.bits[state.index(x, y)];
        if (cell == 1) {
            cell = 2;
            queue.push_back(QPoint(x, y));
        }
    };
    for (int x = 0; x < w; ++x) {
        seedOutside(x, 0);
        seedOutside(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        seedOutside(0, y);
        seedOutside(w - 1, y);
    }
    flood(2, nullptr);

    // The component being looked at is marked 4 while it is traced, then 3 (taken) like the
    // rest, so no image per component is needed.
    VisitedFlags visited(w, h);
    std::vector<QPoint> component;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t& cell = state.bits[state.index(x, y)];
            if (cell != 1)
                continue;
            cell = 4;
            queue.push_back(QPoint(x, y));
            component.clear();
            flood(4, &component);
            if (component.size() >= 3 && outer.contains(QPointF(x + 0.5, y + 0.5))) {
                std::vector<QPoint> contour = traceContour(
                    w, h, [&](int px, int py) { return state.bits[state.index(px, py)] == 4; },
                    QPoint(x, y), visited);
                if (contour.size() >= 3)
                    holes.push_back(std::move(contour));
            }
            for (const QPoint& p : component)
                state.bits[state.index(p.x(), p.y())] = 3;
        }
    }
    return holes;
}

std::vector<QPointF> Utilities::simplifyClosedContour(const std::vector<QPointF>& outline,
                                                      double tolerance) const
{
    if (outline.size() < 3)
        return outline;
    const std::vector<QPointF> deduped = dedupe(outline);
    if (deduped.size() <= 2)
        return deduped;

    // Douglas-Peucker over the closed polyline (the first point repeated at the end).
    const double t = std::max(tolerance, 0.5);
    std::vector<QPointF> closed = deduped;
    closed.push_back(deduped.front());
    std::vector<int> keptIndices;
    RamerDouglasPeucker(closed, t, keptIndices);
    std::vector<QPointF> kept;
    for (int i : keptIndices) {
        if (i < int(closed.size()) - 1)
            kept.push_back(closed[size_t(i)]);
    }
    std::vector<QPointF> result = dedupe(kept);
    if (result.size() < 3)
        return deduped;

    // Collinear points go in passes, each judged against the outline as it stood before it.
    for (int pass = 0; pass < 8 && result.size() >= 4; ++pass) {
        const size_t m = result.size();
        std::vector<QPointF> next;
        next.reserve(m);
        for (size_t i = 0; i < m; ++i) {
            const QPointF& prev = result[(i + m - 1) % m];
            const QPointF& succ = result[(i + 1) % m];
            const bool neighboursCoincide =
                std::hypot(succ.x() - prev.x(), succ.y() - prev.y()) < 1e-4;
            if (neighboursCoincide || PerpendicularDistance(result[i], prev, succ) < tolerance)
                continue;
            next.push_back(result[i]);
        }
        if (next.size() == m || next.size() < 3)
            break;
        result = std::move(next);
    }
    return result;
}
