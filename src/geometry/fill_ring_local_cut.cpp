#include "geometry/fill_ring_local_cut.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ClipperUtil {

namespace {

using Int128 = __int128;

// Rings shorter than this are clipped whole: the checks would cost about what they save.
constexpr std::size_t kMinLocalPoints = 256;
// The dab's box is grown by one scene unit on every side before the ring is split.
constexpr std::int64_t kBoxPadding = static_cast<std::int64_t>(kDefaultScale);
// The pairs of outline pieces the simplicity check may compare, per point of the ring; an
// outline that needs more (long straight runs side by side) is clipped whole.
constexpr std::size_t kPairBudgetPerPoint = 64;
// Grid cells the simplicity check may file the ring's pieces under, per point of the ring.
constexpr std::size_t kCellEntriesPerPoint = 8;
// Chords tried (each checked against the whole ring) before the whole ring is clipped instead.
constexpr int kChordAttempts = 24;

struct Box
{
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
};

Box pieceBox(const Point64& a, const Point64& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool boxesTouch(const Box& a, const Box& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

bool boxHolds(const Box& box, const Point64& p)
{
    return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
}

int signOf(Int128 v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Which side of the line o→a the point b lies on, exactly.
int turn(const Point64& o, const Point64& a, const Point64& b)
{
    return signOf(Int128(a.x - o.x) * Int128(b.y - o.y) - Int128(a.y - o.y) * Int128(b.x - o.x));
}

// b on the segment o→a, given that the three are collinear.
bool withinPiece(const Point64& o, const Point64& a, const Point64& b)
{
    return boxHolds(pieceBox(o, a), b);
}

// Closed segments meet anywhere, end points and overlaps included.
bool piecesTouch(const Point64& p1, const Point64& p2, const Point64& q1, const Point64& q2)
{
    if (!boxesTouch(pieceBox(p1, p2), pieceBox(q1, q2)))
        return false;
    const int d1 = turn(q1, q2, p1);
    const int d2 = turn(q1, q2, p2);
    const int d3 = turn(p1, p2, q1);
    const int d4 = turn(p1, p2, q2);
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && withinPiece(q1, q2, p1)) || (d2 == 0 && withinPiece(q1, q2, p2)) ||
           (d3 == 0 && withinPiece(p1, p2, q1)) || (d4 == 0 && withinPiece(p1, p2, q2));
}

bool pieceTouchesBox(const Point64& a, const Point64& b, const Box& box)
{
    if (!boxesTouch(pieceBox(a, b), box))
        return false;
    if (boxHolds(box, a) || boxHolds(box, b))
        return true;
    const Point64 c[4] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    for (int i = 0; i < 4; ++i)
        if (piecesTouch(a, b, c[i], c[(i + 1) % 4]))
            return true;
    return false;
}

// Two pieces that follow each other fold back onto one another.
bool foldsBack(const Point64& before, const Point64& at, const Point64& after)
{
    if (turn(before, at, after) != 0)
        return false;
    const Int128 dot = Int128(before.x - at.x) * Int128(after.x - at.x) +
                       Int128(before.y - at.y) * Int128(after.y - at.y);
    return dot > 0;
}

// The ring's points without repeats of the point before (the clipper drops them too).
Path64 withoutRepeats(const Path64& path)
{
    Path64 out;
    out.reserve(path.size());
    for (const Point64& p : path)
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    while (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    return out;
}

// No two pieces of the closed ring meet except neighbours at their shared point, and no
// neighbours fold back onto each other. The pieces are sorted into the cells of a grid, and only
// pieces sharing a cell's bucket are compared. False also when the check would run past
// its budget (pieces spanning many cells, or many pieces crowding one).
bool ringIsSimple(const Path64& ring)
{
    const std::size_t n = ring.size();
    // Every piece's box and cells are worked out once: the grid is filled in two passes and
    // the pairs compare boxes again, and this check runs on every dab over the whole ring.
    const auto nextOf = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    for (std::size_t i = 0; i < n; ++i)
        if (foldsBack(ring[i == 0 ? n - 1 : i - 1], ring[i], ring[nextOf(i)]))
            return false;
    // Cells about twice the ring's mean piece long, hashed into four buckets per point: a
    // bucket holds the few pieces of a cell or two, whatever the ring's shape.
    std::vector<Box> boxes(n);
    Int128 spanSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point64& p = ring[i];
        const Point64& q = ring[nextOf(i)];
        boxes[i] = pieceBox(p, q);
        spanSum += Int128(std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)));
    }
    const std::int64_t cell = std::max<std::int64_t>(1, std::int64_t(spanSum / Int128(n)) * 2);
    std::size_t buckets = 1;
    while (buckets < 4 * n)
        buckets *= 2;
    // Floor division, so that negative coordinates fall in cells of the same size.
    const auto floorDiv = [cell](std::int64_t v) {
        return v >= 0 ? v / cell : -((-v + cell - 1) / cell);
    };
    const auto bucketOf = [&](std::int64_t x, std::int64_t y) {
        const std::uint64_t h =
            std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full;
        return std::size_t((h ^ (h >> 29)) & (buckets - 1));
    };
    // Counted, then placed: one array of piece numbers ordered by bucket.
    std::vector<Box> cells(n);
    std::vector<std::uint32_t> start(buckets + 1, 0);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Box& b = boxes[i];
        const Box c{floorDiv(b.x0), floorDiv(b.y0), floorDiv(b.x1), floorDiv(b.y1)};
        cells[i] = c;
        entries += std::size_t((c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1));
        if (entries > kCellEntriesPerPoint * n)
            return false;
        for (std::int64_t y = c.y0; y <= c.y1; ++y)
            for (std::int64_t x = c.x0; x <= c.x1; ++x)
                ++start[bucketOf(x, y) + 1];
    }
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    std::vector<std::uint32_t> pieces(entries);
    for (std::size_t i = 0; i < n; ++i) {
        const Box& c = cells[i];
        for (std::int64_t y = c.y0; y <= c.y1; ++y)
            for (std::int64_t x = c.x0; x <= c.x1; ++x)
                pieces[fill[bucketOf(x, y)]++] = std::uint32_t(i);
    }
    std::size_t budget = kPairBudgetPerPoint * n;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const std::uint32_t end = start[bucket + 1];
        for (std::uint32_t x = start[bucket]; x < end; ++x) {
            const std::size_t i = pieces[x];
            const Box& bi = boxes[i];
            for (std::uint32_t y = x + 1; y < end; ++y) {
                if (budget-- == 0)
                    return false;
                const std::size_t j = pieces[y];
                const std::size_t lo = std::min(i, j);
                const std::size_t hi = std::max(i, j);
                if (hi == lo + 1 || (lo == 0 && hi == n - 1))
                    continue; // neighbours: they share a point, and fold-backs are ruled out above
                if (boxesTouch(bi, boxes[j]) &&
                    piecesTouch(ring[i], ring[nextOf(i)], ring[j], ring[nextOf(j)]))
                    return false;
            }
        }
    }
    return true;
}

// How often the closed polygon of the `count` ring points from `first` on (wrapping round the
// ring's end) winds around q; every coordinate doubled, so that q may be a midpoint. q must not
// lie on the polygon. Indexes step and wrap instead of being taken modulo the ring's size: this
// runs over the whole ring twice per dab.
int windingAround(const Point64& q2, const Path64& ring, std::size_t first, std::size_t count)
{
    const std::size_t n = ring.size();
    int winding = 0;
    std::size_t ia = first;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t following = ia + 1 == n ? 0 : ia + 1;
        const std::size_t ib = k + 1 == count ? first : following;
        const Point64& pa = ring[ia];
        const Point64& pb = ring[ib];
        const Point64 a{pa.x * 2, pa.y * 2};
        const Point64 b{pb.x * 2, pb.y * 2};
        if (a.y <= q2.y) {
            if (b.y > q2.y && turn(a, b, q2) > 0)
                ++winding;
        } else if (b.y <= q2.y && turn(a, b, q2) < 0) {
            --winding;
        }
        ia = following;
    }
    return winding;
}

// The tree's one outer polygon that has the chord b→a (or a→b) as a piece, with the chord
// replaced by the ring's points from b on to a (or back from a to b). False when the chord is
// not found exactly once among the outer polygons.
bool spliceRestIntoChord(PolyTree64& tree, const Path64& ring, std::size_t a, std::size_t b)
{
    const std::size_t n = ring.size();
    PolyTree64* found = nullptr;
    std::size_t at = 0;
    bool forward = true;
    int matches = 0;
    for (PolyTree64& child : tree.children) {
        const Path64& poly = child.polygon;
        const std::size_t m = poly.size();
        for (std::size_t k = 0; k < m; ++k) {
            const Point64& p = poly[k];
            const Point64& q = poly[(k + 1) % m];
            const bool ba = p == ring[b] && q == ring[a];
            const bool ab = p == ring[a] && q == ring[b];
            if (ba || ab) {
                ++matches;
                found = &child;
                at = k;
                forward = ba;
            }
        }
    }
    if (matches != 1)
        return false;
    const Path64& poly = found->polygon;
    Path64 spliced;
    spliced.reserve(poly.size() + n);
    spliced.insert(spliced.end(), poly.begin(), poly.begin() + std::ptrdiff_t(at) + 1);
    // The rest of the ring runs from b to a: its points strictly between them, in ring order when
    // the polygon keeps the ring's direction, backwards when the clipper turned it round.
    const std::size_t inner = (a + n - b) % n - 1;
    if (forward) {
        for (std::size_t k = 1, i = b; k <= inner; ++k) {
            i = i + 1 == n ? 0 : i + 1;
            spliced.push_back(ring[i]);
        }
    } else {
        for (std::size_t k = 1, i = a; k <= inner; ++k) {
            i = i == 0 ? n - 1 : i - 1;
            spliced.push_back(ring[i]);
        }
    }
    spliced.insert(spliced.end(), poly.begin() + std::ptrdiff_t(at) + 1, poly.end());
    found->polygon = std::move(spliced);
    return true;
}

// The ring in the clipper's coordinates, and whether it is simple, kept for the last ring cut:
// a dab that finds a fill unchanged since the last cut (a dab that erased nothing of it, or the
// same key erased again) neither converts it nor checks its whole outline again. Both depend on
// the ring's points alone, compared bit for bit.
struct ConvertedRing
{
    Ring input;
    Path64 ring;
    int simple = -1; // not checked yet
};

ConvertedRing& convertedRing(const Ring& input)
{
    thread_local ConvertedRing last;
    static_assert(sizeof(QPointF) == 2 * sizeof(double));
    const bool same = last.input.size() == input.size() &&
                      (input.empty() || std::memcmp(last.input.data(), input.data(),
                                                    input.size() * sizeof(QPointF)) == 0);
    if (!same) {
        last.input = input;
        last.ring = withoutRepeats(pathFromRing(input));
        last.simple = -1;
    }
    return last;
}

// The local cut, or false where it cannot be shown to equal the whole ring's.
bool cutNearStretch(const Ring& input, const Paths64& clips, double minArea,
                    std::vector<BlobContourSet>& out)
{
    ConvertedRing& converted = convertedRing(input);
    const Path64& ring = converted.ring;
    const std::size_t n = ring.size();
    if (n < kMinLocalPoints)
        return false;

    Box dab{clips.front().front().x, clips.front().front().y, clips.front().front().x,
            clips.front().front().y};
    for (const Path64& path : clips) {
        for (const Point64& p : path) {
            dab.x0 = std::min(dab.x0, p.x);
            dab.y0 = std::min(dab.y0, p.y);
            dab.x1 = std::max(dab.x1, p.x);
            dab.y1 = std::max(dab.y1, p.y);
        }
    }
    const Box near{dab.x0 - kBoxPadding, dab.y0 - kBoxPadding, dab.x1 + kBoxPadding,
                   dab.y1 + kBoxPadding};

    // The pieces whose boxes meet the grown box must form one run around the ring.
    std::vector<char> isNear(n);
    std::size_t nearCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        isNear[i] = boxesTouch(pieceBox(ring[i], ring[i + 1 == n ? 0 : i + 1]), near) ? 1 : 0;
        nearCount += std::size_t(isNear[i]);
    }
    if (nearCount == 0 || nearCount == n)
        return false;
    std::size_t runs = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (isNear[i] && !isNear[i == 0 ? n - 1 : i - 1]) {
            ++runs;
            first = i;
        }
    }
    if (runs != 1)
        return false;
    const std::size_t last = (first + nearCount - 1) % n;

    // The stretch grows on both sides until the chord from its end back to its start clears the
    // box and meets the ring only at its two ends (and does not run along the pieces there);
    // half the ring at most. Where the outline wobbles, one chord may cut a wave that the next
    // clears.
    const auto chordMeetsRing = [&](std::size_t a, std::size_t b) {
        const Point64& pa = ring[a];
        const Point64& pb = ring[b];
        const Box chordBox = pieceBox(pb, pa);
        // From the chord's start on: a chord that fails mostly cuts the waves next to its ends,
        // so the stretch is walked before the rest of the ring.
        for (std::size_t step = 0, i = a; step < n; ++step, i = i + 1 == n ? 0 : i + 1) {
            const std::size_t j = i + 1 == n ? 0 : i + 1;
            if (i == a || j == a || i == b || j == b) {
                const std::size_t shared = (i == a || j == a) ? a : b;
                const std::size_t other = shared == i ? j : i;
                const Point64& chordOther = shared == a ? pb : pa;
                if (other == a || other == b || foldsBack(ring[other], ring[shared], chordOther))
                    return true;
                continue;
            }
            if (boxesTouch(pieceBox(ring[i], ring[j]), chordBox) &&
                piecesTouch(ring[i], ring[j], pb, pa))
                return true;
        }
        return false;
    };
    std::size_t a = 0;
    std::size_t b = 0;
    bool found = false;
    int attempts = 0;
    for (std::size_t grow = 0; nearCount + 2 * grow <= n / 2 && attempts < kChordAttempts;
         grow = grow < 64 ? (grow == 0 ? 8 : grow * 2) : grow + std::max<std::size_t>(n / 128, 8)) {
        a = (first + n - grow) % n;
        b = (last + 1 + grow) % n;
        if (ring[a] == ring[b] || pieceTouchesBox(ring[b], ring[a], near))
            continue;
        ++attempts;
        if (!chordMeetsRing(a, b)) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    const Point64& pa = ring[a];
    const Point64& pb = ring[b];
    if (converted.simple < 0)
        converted.simple = ringIsSimple(ring) ? 1 : 0;
    if (converted.simple == 0)
        return false;
    // The chord runs inside the fill, and the dab lies off the part of the fill beyond it (the
    // rest of the ring closed by the chord): the dab's box meets neither, so one point decides.
    if (windingAround(Point64{pa.x + pb.x, pb.y + pa.y}, ring, 0, n) == 0)
        return false;
    const std::size_t restCount = (a + n - b) % n + 1;
    const Point64 dabCentre{(dab.x0 + dab.x1), (dab.y0 + dab.y1)};
    if (windingAround(dabCentre, ring, b, restCount) != 0)
        return false;

    Path64 stretch;
    stretch.reserve((b + n - a) % n + 1);
    for (std::size_t k = a;; k = (k + 1) % n) {
        stretch.push_back(ring[k]);
        if (k == b)
            break;
    }
    PolyTree64 tree;
    if (!clipPaths(ClipType::Difference, FillRule::NonZero, {stretch}, clips, &tree))
        return false;
    if (!spliceRestIntoChord(tree, ring, a, b))
        return false;
    out = contourSetsFromPolyTree(tree, minArea, 0.0, 0.0);
    return true;
}

} // namespace

std::vector<BlobContourSet> cutFillRingsWithEraser(const FillRings& rings,
                                                   const QPainterPath& eraserOutline,
                                                   double minArea, bool* usedLocalCut)
{
    if (usedLocalCut)
        *usedLocalCut = false;
    const Ring* only = nullptr;
    int usable = 0;
    for (const Ring& ring : rings) {
        if (ring.size() >= 3) {
            ++usable;
            only = &ring;
        }
    }
    // One ring, listed first (a lone ring after a short one is the whole cut's special case).
    if (usable == 1 && only == &rings.front()) {
        const Paths64 clips = pathsFromQPainterPath(eraserOutline);
        std::vector<BlobContourSet> out;
        if (!clips.empty() && cutNearStretch(*only, clips, minArea, out)) {
            if (usedLocalCut)
                *usedLocalCut = true;
            return out;
        }
    }
    return differenceFillRingsWithEraser(rings, eraserOutline, minArea);
}

} // namespace ClipperUtil
