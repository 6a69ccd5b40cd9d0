// The raster steps of the bucket fill: flood, dilate, trace and simplify region outlines.
// Pixels are read through a small reader over the image's own scanlines instead of
// QImage::pixel. The bucket click itself runs the same steps through BucketRasterSearch (at the
// end of this file) on one byte plane; the image steps stay as the plain form it must match.
#include "geometry/utilities.h"

#include "geometry/bucket_raster_search.h"

#include "geometry/length_compare.h"
#include "geometry/point_simplification.h"

#include <QDebug>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bucketraster {
// A run of set cells in one row of a byte plane: the row, the first and the last column. Outside
// the unnamed namespace: the planes a bucket search keeps hold them.
struct MaskRun
{
    int y;
    int x0;
    int x1;
};
} // namespace bucketraster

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

// The first byte in [begin, end) equal to value, or end.
const uint8_t* findByte(const uint8_t* begin, const uint8_t* end, uint8_t value)
{
    if (begin >= end)
        return end;
    const void* found = std::memchr(begin, value, size_t(end - begin));
    return found ? static_cast<const uint8_t*>(found) : end;
}

// The first byte in [begin, end) other than value, or end; eight bytes at a time over long runs.
const uint8_t* findOther(const uint8_t* begin, const uint8_t* end, uint8_t value)
{
    const uint64_t pattern = 0x0101010101010101ULL * value;
    const uint8_t* at = begin;
    while (end - at >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        if (word != pattern)
            break;
        at += 8;
    }
    while (at < end && *at == value)
        ++at;
    return at;
}

// Marks with `mark` the 4-connected cells of value `open` reachable from the seeds (seeds on
// other values are passed over), a whole run of a row at a time; the runs marked are appended to
// `runs` when given, as (row, first, last).
using bucketraster::MaskRun;
void spanFill(std::vector<uint8_t>& bits, int w, int h, std::vector<QPoint>& stack, uint8_t open,
              uint8_t mark, std::vector<MaskRun>* runs)
{
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        uint8_t* row = bits.data() + size_t(int64_t(p.y()) * w);
        if (row[p.x()] != open)
            continue;
        int left = p.x();
        while (left > 0 && row[left - 1] == open)
            --left;
        const int right = int(findOther(row + p.x(), row + w, open) - row) - 1;
        std::fill(row + left, row + right + 1, mark);
        if (runs)
            runs->push_back({p.y(), left, right});
        for (const int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const uint8_t* other = bits.data() + size_t(int64_t(ny) * w);
            const uint8_t* end = other + right + 1;
            // The start of every open run within [left, right].
            for (const uint8_t* at = other + left; at < end;) {
                const uint8_t* start = findByte(at, end, open);
                if (start == end)
                    break;
                stack.push_back(QPoint(int(start - other), ny));
                at = findOther(start, end, open);
            }
        }
    }
}

// Writes one whole mask row: set where the byte equals `value`, clear elsewhere, run by run.
// Regions are mostly long runs, and filling a run is much cheaper than testing and writing pixel
// by pixel; writing every pixel once also spares clearing the image first.
void writeRunsOfValue(QRgb* line, const uint8_t* src, int width, uint8_t value)
{
    const uint8_t* end = src + width;
    const uint8_t* at = src;
    while (at < end) {
        const uint8_t* start = findByte(at, end, value);
        std::fill(line + (at - src), line + (start - src), 0u);
        if (start == end)
            break;
        const uint8_t* stop = findOther(start, end, value);
        std::fill(line + (start - src), line + (stop - src), 0xffffffffu);
        at = stop;
    }
}

// A region mask whose every row the caller writes.
QImage unclearedRegionMask(int width, int height)
{
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

// Pixels whose byte equals `value` become set.
QImage toImage(const ByteMask& mask, uint8_t value = 1)
{
    QImage image = unclearedRegionMask(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        writeRunsOfValue(reinterpret_cast<QRgb*>(image.scanLine(y)),
                         mask.bits.data() + mask.index(0, y), mask.width, value);
    return image;
}

// dst |= src over n bytes, eight at a time.
void orBytes(uint8_t* dst, const uint8_t* src, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a = 0;
        uint64_t b = 0;
        std::memcpy(&a, dst + i, 8);
        std::memcpy(&b, src + i, 8);
        a |= b;
        std::memcpy(dst + i, &a, 8);
    }
    for (; i < n; ++i)
        dst[i] |= src[i];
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

// Writes every pixel of the image as one byte, 1 where set, into `bits` (width x height, row by
// row), so a plane kept from an earlier call need not be cleared first.
void readMaskBytes(const QImage& image, std::vector<uint8_t>& bits)
{
    const int w = image.width();
    const int h = image.height();
    bits.resize(size_t(int64_t(w) * h));
    if (image.format() == QImage::Format_ARGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied) {
        // The masks this service makes, and the bucket's barrier masks: read the alpha directly.
        for (int y = 0; y < h; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uint8_t* dst = bits.data() + size_t(int64_t(y) * w);
            int x = 0;
#if defined(__SSE2__)
            // Sixteen pixels at a time: the alphas packed down to bytes, then 1 where not zero.
            const __m128i zero = _mm_setzero_si128();
            const __m128i one = _mm_set1_epi8(1);
            for (; x + 16 <= w; x += 16) {
                const auto alphas = [&](int at) {
                    return _mm_srli_epi32(
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + at)), 24);
                };
                const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(alphas(0), alphas(4)),
                                                       _mm_packs_epi32(alphas(8), alphas(12)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                                 _mm_andnot_si128(_mm_cmpeq_epi8(bytes, zero), one));
            }
#endif
            for (; x < w; ++x)
                dst[x] = (src[x] >> 24) != 0 ? 1 : 0;
        }
        return;
    }
    const MaskReader reader(image);
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = bits.data() + size_t(int64_t(y) * w);
        for (int x = 0; x < w; ++x)
            dst[x] = reader.isSet(x, y) ? 1 : 0;
    }
}

ByteMask toByteMask(const QImage& image)
{
    ByteMask mask(0, 0);
    mask.width = image.width();
    mask.height = image.height();
    readMaskBytes(image, mask.bits);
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

// The same flags in a plane the size of the mask that a search keeps between clicks: every
// flag set is listed and cleared again, so the plane is all clear whenever no trace runs, and
// neither clearing nor looking a flag up costs more than the pixels the trace touched.
class PlaneVisitedFlags
{
public:
    PlaneVisitedFlags(std::vector<uint8_t>& plane, std::vector<size_t>& touched, int width,
                      int height)
        : m_plane(plane), m_touched(touched), m_width(width)
    {
        // Flags left over would be a fault of an earlier trace; the plane only ever grows.
        m_plane.resize(std::max(m_plane.size(), size_t(int64_t(width) * height)));
        clear();
    }
    ~PlaneVisitedFlags() { clear(); }
    PlaneVisitedFlags(const PlaneVisitedFlags&) = delete;
    PlaneVisitedFlags& operator=(const PlaneVisitedFlags&) = delete;

    void clear()
    {
        for (const size_t i : m_touched)
            m_plane[i] = 0;
        m_touched.clear();
    }

    bool testAndSet(int x, int y, int direction)
    {
        const size_t i = size_t(int64_t(y) * m_width + x);
        uint8_t& b = m_plane[i];
        if (b == 0)
            m_touched.push_back(i);
        const uint8_t bit = uint8_t(1u << direction);
        const bool was = (b & bit) != 0;
        b |= bit;
        return was;
    }

private:
    std::vector<uint8_t>& m_plane;
    std::vector<size_t>& m_touched;
    int64_t m_width;
};

// Moore-neighbour trace over any "is set" predicate (region masks and hole components alike).
template <typename IsSet, typename Visited>
std::vector<QPoint> traceContour(int width, int height, const IsSet& isSet, QPoint start,
                                 Visited& visited)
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
        if (out.empty() || hypotExceeds(p.x() - out.back().x(), p.y() - out.back().y(), 0.5))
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
    std::vector<QPoint> stack{seed};
    spanFill(cells.bits, w, h, stack, 0, 2, nullptr);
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
    // Horizontal window: every run of set pixels grows by the radius at both ends.
    const bool argb32 = mask.format() == QImage::Format_ARGB32 ||
                        mask.format() == QImage::Format_ARGB32_Premultiplied;
    auto growRun = [&](uint8_t* dst, int64_t start, int64_t stop) {
        const int64_t lo = std::max<int64_t>(0, start - int64_t(radius));
        const int64_t hi = std::min<int64_t>(w, stop + int64_t(radius));
        std::fill(dst + lo, dst + hi, uint8_t(1));
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = rows.bits.data() + rows.index(0, y);
        if (argb32) {
            // Runs found on the alphas directly, two pixels at a time across long runs.
            const QRgb* src = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            int x = 0;
            while (x < w) {
                while (x + 2 <= w && ((src[x] | src[x + 1]) >> 24) == 0)
                    x += 2;
                while (x < w && (src[x] >> 24) == 0)
                    ++x;
                if (x == w)
                    break;
                const int start = x;
                while (x + 2 <= w && (src[x] >> 24) != 0 && (src[x + 1] >> 24) != 0)
                    x += 2;
                while (x < w && (src[x] >> 24) != 0)
                    ++x;
                growRun(dst, start, x);
            }
            continue;
        }
        source.read(y, line.data());
        const uint8_t* begin = line.data();
        const uint8_t* end = begin + w;
        for (const uint8_t* at = begin; at < end;) {
            const uint8_t* start = findByte(at, end, 1);
            if (start == end)
                break;
            const uint8_t* stop = findOther(start, end, 1);
            growRun(dst, start - begin, stop - begin);
            at = stop;
        }
    }
    if (radius <= 8) {
        // Vertical window of a small radius: each row is the union of the rows around it.
        QImage out = unclearedRegionMask(w, h);
        std::vector<uint8_t> merged(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            const int lo = std::max(0, y - radius);
            const int hi = int(std::min<int64_t>(h - 1, int64_t(y) + radius));
            std::copy_n(rows.bits.data() + rows.index(0, lo), w, merged.data());
            for (int yy = lo + 1; yy <= hi; ++yy)
                orBytes(merged.data(), rows.bits.data() + rows.index(0, yy), size_t(w));
            writeRunsOfValue(reinterpret_cast<QRgb*>(out.scanLine(y)), merged.data(), w, 1);
        }
        return out;
    }
    QImage out = newRegionMask(w, h);
    // Vertical window as running column counts, row by row: cache friendly on wide images.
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
    const auto argb32 = [](const QImage& image) {
        return image.format() == QImage::Format_ARGB32 ||
               image.format() == QImage::Format_ARGB32_Premultiplied;
    };
    if (argb32(regionMask) && argb32(barrierMask)) {
        // Both masks as this service and the canvas make them: one pass over the two alphas.
        for (int y = 0; y < h; ++y) {
            const QRgb* r = reinterpret_cast<const QRgb*>(regionMask.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(barrierMask.constScanLine(y));
            uint8_t* dst = state.bits.data() + state.index(0, y);
            for (int x = 0; x < w; ++x)
                dst[x] = ((r[x] | b[x]) >> 24) == 0 ? 1 : 0;
        }
    } else {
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

    // Everything a candidate at the border reaches is outside.
    std::vector<QPoint> stack;
    for (int x = 0; x < w; ++x) {
        stack.push_back(QPoint(x, 0));
        stack.push_back(QPoint(x, h - 1));
    }
    for (int y = 0; y < h; ++y) {
        stack.push_back(QPoint(0, y));
        stack.push_back(QPoint(w - 1, y));
    }
    spanFill(state.bits, w, h, stack, 1, 2, nullptr);

    // The component being looked at is marked 4 while it is traced, then 3 (taken) like the
    // rest, so no image per component is needed.
    VisitedFlags visited(w, h);
    std::vector<MaskRun> component;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = state.bits.data() + state.index(0, y);
        for (const uint8_t* at = row; at < row + w;) {
            const uint8_t* found = findByte(at, row + w, 1);
            if (found == row + w)
                break;
            const int x = int(found - row);
            component.clear();
            stack.push_back(QPoint(x, y));
            spanFill(state.bits, w, h, stack, 1, 4, &component);
            int64_t size = 0;
            for (const MaskRun& run : component)
                size += run.x1 - run.x0 + 1;
            if (size >= 3 && outer.contains(QPointF(x + 0.5, y + 0.5))) {
                std::vector<QPoint> contour = traceContour(
                    w, h, [&](int px, int py) { return state.bits[state.index(px, py)] == 4; },
                    QPoint(x, y), visited);
                if (contour.size() >= 3)
                    holes.push_back(std::move(contour));
            }
            for (const MaskRun& run : component) {
                uint8_t* r = state.bits.data() + state.index(0, run.y);
                std::fill(r + run.x0, r + run.x1 + 1, uint8_t(3));
            }
            at = found + 1;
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

// The planes of a search. `cells` holds one byte per pixel of the mask: 0 clear, 1 barrier,
// 2 region, 3 looked at by the hole search, 4 the hole at hand.
struct BucketRasterSearch::Planes
{
    std::vector<uint8_t> cells;
    std::vector<uint8_t> grown; // the grown region within its bounds, with a clear margin
    std::vector<uint8_t> rows;  // the last rows of the horizontal pass of the growth
    std::vector<QPoint> stack;
    std::vector<MaskRun> runs;
    std::vector<uint8_t> visited; // the flags of a trace, all clear between traces
    std::vector<size_t> touched;
    bool busy = false;
};

BucketRasterSearch::BucketRasterSearch()
{
    // A click allocates and clears nothing the size of the frame when the planes of the previous
    // click on this thread are free to take.
    static thread_local Planes shared;
    if (shared.busy) {
        m_own = std::make_unique<Planes>();
        m_planes = m_own.get();
    } else {
        m_planes = &shared;
    }
    m_planes->busy = true;
}

BucketRasterSearch::~BucketRasterSearch()
{
    m_planes->busy = false;
}

bool BucketRasterSearch::flood(const QImage& barrierMask, const QPoint& seed)
{
    m_found = false;
    m_touches = false;
    if (barrierMask.isNull())
        return false;
    const int w = barrierMask.width();
    const int h = barrierMask.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return false;
    std::vector<uint8_t>& cells = m_planes->cells;
    readMaskBytes(barrierMask, cells);
    if (cells[size_t(int64_t(seed.y()) * w + seed.x())] != 0)
        return false;
    m_width = w;
    m_height = h;
    std::vector<MaskRun>& runs = m_planes->runs;
    runs.clear();
    std::vector<QPoint>& stack = m_planes->stack;
    stack.clear();
    stack.push_back(seed);
    spanFill(cells, w, h, stack, 0, 2, &runs);
    m_left = w;
    m_right = -1;
    m_top = h;
    m_bottom = -1;
    for (const MaskRun& run : runs) {
        m_left = std::min(m_left, run.x0);
        m_right = std::max(m_right, run.x1);
        m_top = std::min(m_top, run.y);
        m_bottom = std::max(m_bottom, run.y);
    }
    m_touches = m_left == 0 || m_top == 0 || m_right == w - 1 || m_bottom == h - 1;
    m_found = true;
    return true;
}

bool BucketRasterSearch::touchesBoundary() const
{
    return m_found && m_touches;
}

std::vector<QPoint> BucketRasterSearch::outerContour(int radius)
{
    if (!m_found)
        return {};
    const int w = m_width;
    const int h = m_height;
    const int r = std::max(radius, 0);
    // Everything the growth can set lies within the region's bounds widened by the radius.
    const int wx0 = int(std::max<int64_t>(0, int64_t(m_left) - r));
    const int wx1 = int(std::min<int64_t>(w - 1, int64_t(m_right) + r));
    const int wy0 = int(std::max<int64_t>(0, int64_t(m_top) - r));
    const int wy1 = int(std::min<int64_t>(h - 1, int64_t(m_bottom) + r));
    const int ww = wx1 - wx0 + 1;
    // Two clear pixels round the grown window: the trace looks at most two pixels past a set
    // pixel, so it reads the window without testing its bounds.
    constexpr int kPad = 2;
    const size_t pw = size_t(ww) + 2 * kPad;
    const size_t ph = size_t(wy1 - wy0 + 1) + 2 * kPad;
    std::vector<uint8_t>& grown = m_planes->grown;
    grown.resize(pw * ph);
    std::fill(grown.begin(), grown.begin() + std::ptrdiff_t(kPad * pw), uint8_t(0));
    std::fill(grown.end() - std::ptrdiff_t(kPad * pw), grown.end(), uint8_t(0));

    // The horizontal pass kept for the 2r + 1 rows the vertical pass reads.
    const int window = 2 * r + 1;
    std::vector<uint8_t>& rows = m_planes->rows;
    rows.resize(size_t(window) * size_t(ww));
    const uint8_t* cells = m_planes->cells.data();
    auto growRow = [&](int yy) {
        uint8_t* out = rows.data() + size_t(yy % window) * size_t(ww);
        std::fill(out, out + ww, uint8_t(0));
        if (yy < m_top || yy > m_bottom)
            return;
        const uint8_t* row = cells + size_t(int64_t(yy) * w);
        const uint8_t* end = row + m_right + 1;
        for (const uint8_t* at = row + m_left; at < end;) {
            const uint8_t* start = findByte(at, end, 2);
            if (start == end)
                break;
            const uint8_t* stop = findOther(start, end, 2);
            const int64_t lo = std::max<int64_t>(wx0, (start - row) - int64_t(r));
            const int64_t hi = std::min<int64_t>(wx1, (stop - row) - 1 + int64_t(r));
            std::fill(out + (lo - wx0), out + (hi - wx0 + 1), uint8_t(1));
            at = stop;
        }
    };
    int grownUpTo = std::max(0, wy0 - r) - 1;
    for (int y = wy0; y <= wy1; ++y) {
        const int lo = std::max(0, y - r);
        const int hi = int(std::min<int64_t>(h - 1, int64_t(y) + r));
        while (grownUpTo < hi)
            growRow(++grownUpTo);
        uint8_t* dst = grown.data() + size_t(y - wy0 + kPad) * pw;
        std::fill(dst, dst + kPad, uint8_t(0));
        std::fill(dst + kPad + ww, dst + pw, uint8_t(0));
        std::copy_n(rows.data() + size_t(lo % window) * size_t(ww), ww, dst + kPad);
        for (int yy = lo + 1; yy <= hi; ++yy)
            orBytes(dst + kPad, rows.data() + size_t(yy % window) * size_t(ww), size_t(ww));
    }

    const uint8_t* g = grown.data();
    auto isSet = [&](int px, int py) {
        return g[size_t(py - wy0 + kPad) * pw + size_t(px - wx0 + kPad)] != 0;
    };
    // The first set pixel in row order is a boundary pixel: nothing above it is set.
    for (int y = wy0; y <= wy1; ++y) {
        const uint8_t* line = g + size_t(y - wy0 + kPad) * pw + kPad;
        const uint8_t* found = findByte(line, line + ww, 1);
        if (found == line + ww)
            continue;
        PlaneVisitedFlags visited(m_planes->visited, m_planes->touched, w, h);
        return traceContour(w, h, isSet, QPoint(wx0 + int(found - line), y), visited);
    }
    return {};
}

std::vector<std::vector<QPoint>> BucketRasterSearch::holeContours(const std::vector<QPoint>& outer)
{
    std::vector<std::vector<QPoint>> holes;
    if (!m_found || outer.empty())
        return holes;
    const int w = m_width;
    const int h = m_height;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    QPolygonF polygon;
    int cx0 = w, cx1 = -1, cy0 = h, cy1 = -1;
    for (const QPoint& p : outer) {
        polygon << QPointF(p.x() + 0.5, p.y() + 0.5);
        cx0 = std::min(cx0, p.x());
        cx1 = std::max(cx1, p.x());
        cy0 = std::min(cy0, p.y());
        cy1 = std::max(cy1, p.y());
    }
    outline.addPolygon(polygon);
    outline.closeSubpath();
    cx0 = std::max(cx0, 0);
    cy0 = std::max(cy0, 0);
    cx1 = std::min(cx1, w - 1);
    cy1 = std::min(cy1, h - 1);

    // A hole is a component of pixels in neither the region nor a barrier that keeps off the
    // border, of three pixels or more, whose first pixel in row order lies inside the outline.
    // That first pixel lies within the outline's bounds, so only components met there are
    // flooded; one whose first pixel lies outside them is met later than its first pixel.
    std::vector<uint8_t>& cells = m_planes->cells;
    std::vector<QPoint>& stack = m_planes->stack;
    std::vector<MaskRun>& component = m_planes->runs;
    PlaneVisitedFlags visited(m_planes->visited, m_planes->touched, w, h);
    for (int y = cy0; y <= cy1; ++y) {
        uint8_t* row = cells.data() + size_t(int64_t(y) * w);
        const uint8_t* end = row + cx1 + 1;
        for (const uint8_t* at = row + cx0; at < end;) {
            const uint8_t* found = findByte(at, end, 0);
            if (found == end)
                break;
            const int x = int(found - row);
            component.clear();
            stack.clear();
            stack.push_back(QPoint(x, y));
            spanFill(cells, w, h, stack, 0, 4, &component);
            int64_t size = 0;
            bool border = false;
            bool firstHere = true;
            for (const MaskRun& run : component) {
                size += run.x1 - run.x0 + 1;
                border = border || run.y == 0 || run.y == h - 1 || run.x0 == 0 || run.x1 == w - 1;
                firstHere = firstHere && (run.y > y || (run.y == y && run.x0 >= x));
            }
            if (size >= 3 && !border && firstHere && outline.contains(QPointF(x + 0.5, y + 0.5))) {
                std::vector<QPoint> contour = traceContour(
                    w, h, [&](int px, int py) { return cells[size_t(int64_t(py) * w + px)] == 4; },
                    QPoint(x, y), visited);
                if (contour.size() >= 3)
                    holes.push_back(std::move(contour));
            }
            for (const MaskRun& run : component) {
                uint8_t* r = cells.data() + size_t(int64_t(run.y) * w);
                std::fill(r + run.x0, r + run.x1 + 1, uint8_t(3));
            }
            at = found + 1;
        }
    }
    return holes;
}
