/*
 * Carries polygons between floating-point scene coordinates and an integer clipping library, and
 * turns the results back into outer rings with holes. Input is scaled and rounded to integer
 * paths; clipping or offsetting fills a tree; the tree is then walked, and each ring is trimmed,
 * deduplicated, optionally simplified and tested for area. A constant offset is left to the
 * library, while one that varies per vertex is built as a raw outline here and only united by it.
 * Library exceptions do not leave these operations: they return false with an empty tree.
 */
#include "geometry/clipper_util.h"

#include "geometry/length_compare.h"
#include "geometry/utilities.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ClipperUtil {

namespace {

// Integer coordinates stay far inside the clipper's 62-bit range, so that products of two
// coordinate differences never overflow our own 128-bit arithmetic either.
constexpr double kMaxIntegerCoordinate = 1.0e15;
// Distances up to this size count as zero, which keeps them out of the divisions that derive arc
// steps.
constexpr double kFloatTolerance = 1e-12;
constexpr double kDefaultArcTolerance = 0.25;

using Int128 = __int128;

ClipperLib::Path toLibPath(const Path64& path)
{
    ClipperLib::Path out;
    out.reserve(path.size());
    for (const Point64& p : path)
        out.emplace_back(p.x, p.y);
    return out;
}

ClipperLib::Paths toLibPaths(const Paths64& paths)
{
    ClipperLib::Paths out;
    out.reserve(paths.size());
    for (const Path64& p : paths)
        out.push_back(toLibPath(p));
    return out;
}

Path64 fromLibPath(const ClipperLib::Path& path)
{
    Path64 out;
    out.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        out.push_back({p.X, p.Y});
    return out;
}

// Copies the nodes, because the library's tree owns them and frees them with itself. The children
// are sized before the recursion, so each one is filled in place.
void fromLibNode(const ClipperLib::PolyNode& node, PolyTree64& out)
{
    out.polygon = fromLibPath(node.Contour);
    out.children.resize(node.Childs.size());
    for (std::size_t i = 0; i < node.Childs.size(); ++i)
        fromLibNode(*node.Childs[i], out.children[i]);
}

ClipperLib::PolyFillType toLib(FillRule rule)
{
    switch (rule) {
    case FillRule::EvenOdd:
        return ClipperLib::pftEvenOdd;
    case FillRule::NonZero:
        return ClipperLib::pftNonZero;
    case FillRule::Positive:
        return ClipperLib::pftPositive;
    case FillRule::Negative:
        return ClipperLib::pftNegative;
    }
    // Reached only for a value outside the enumerators; the other conversions end in a fallback
    // for the same reason.
    return ClipperLib::pftNonZero;
}

ClipperLib::ClipType toLib(ClipType type)
{
    switch (type) {
    case ClipType::Intersection:
        return ClipperLib::ctIntersection;
    case ClipType::Union:
        return ClipperLib::ctUnion;
    case ClipType::Difference:
        return ClipperLib::ctDifference;
    case ClipType::Xor:
        return ClipperLib::ctXor;
    }
    return ClipperLib::ctUnion;
}

ClipperLib::JoinType toLib(JoinType type)
{
    switch (type) {
    case JoinType::Square:
        return ClipperLib::jtSquare;
    case JoinType::Round:
        return ClipperLib::jtRound;
    case JoinType::Miter:
        return ClipperLib::jtMiter;
    }
    return ClipperLib::jtRound;
}

// The polygon type offsets one side of a closed ring. The joined type treats the ring as a line
// with thickness, and so gives an outline on both sides.
ClipperLib::EndType toLib(EndType type)
{
    switch (type) {
    case EndType::Polygon:
        return ClipperLib::etClosedPolygon;
    case EndType::Joined:
        return ClipperLib::etClosedLine;
    case EndType::Butt:
        return ClipperLib::etOpenButt;
    case EndType::Square:
        return ClipperLib::etOpenSquare;
    case EndType::Round:
        return ClipperLib::etOpenRound;
    }
    return ClipperLib::etClosedPolygon;
}

// An explicit tolerance is capped at the distance, so that 1 - tolerance / distance does not drop
// below 0 when the arc step is computed. Without one the tolerance grows slowly with the distance:
// a distance of 98 gives log10(100) * 0.25 = 0.5.
double effectiveArcTolerance(double arcTolerance, double absDelta)
{
    return arcTolerance > kFloatTolerance ? std::min(absDelta, arcTolerance)
                                          : std::log10(2.0 + absDelta) * kDefaultArcTolerance;
}

// Unites raw offset outlines (or any closed paths) into a tree; collinear points dropped.
bool uniteIntoTree(const Paths64& paths, FillRule rule, PolyTree64* tree)
{
    try {
        ClipperLib::Clipper clipper;
        // Raw offset outlines carry many points on straight runs that nobody placed, so they are
        // dropped here, unlike in the general clipping call.
        clipper.PreserveCollinear(false);
        for (const Path64& p : paths)
            clipper.AddPath(toLibPath(p), ClipperLib::ptSubject, true);
        ClipperLib::PolyTree result;
        if (!clipper.Execute(ClipperLib::ctUnion, result, toLib(rule), toLib(rule)))
            return false;
        fromLibNode(result, *tree);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- Per-vertex offsetting ------------------------------------------------------------------
// The clipper has no variable-distance offset, so the raw outline is built here, vertex by
// vertex, with the distance of each vertex, and the clipper only unites it.

struct PointD
{
    double x = 0;
    double y = 0;
};

Point64 roundedPoint(double x, double y)
{
    return {std::llround(x), std::llround(y)};
}

// The edge from (0, 0) to (10, 0) gives (0, -1). For a ring with positive area this points
// outward, so a positive distance grows it. Two equal points give the zero vector.
PointD unitNormal(const Point64& a, const Point64& b)
{
    const double dx = double(b.x - a.x);
    const double dy = double(b.y - a.y);
    if (dx == 0 && dy == 0)
        return {};
    const double f = 1.0 / std::hypot(dx, dy);
    return {dy * f, -dx * f};
}

// Builds raw outlines, one input path at a time, into buffers that are reused between paths. For
// each path the duplicates are stripped first, then the edge normals are built, then the vertices
// are visited. The join and cap methods read the distance and arc steps that were loaded last, so
// the distance must be loaded before any of them runs. The result may overlap itself and is meant
// to be united afterwards.
class VariableOffsetter
{
public:
    VariableOffsetter(const OffsetOptions& options, const OffsetDeltaCallback& callback)
        : options_(options), callback_(callback)
    {
        const double limit = options.miterLimit;
        // Compared later with 1 + cosine of the turn. A limit of 2 gives 0.5, which allows mitres
        // where the cosine is above -0.5, that is for turns below 120 degrees. A limit of 1 or
        // less gives 2.0, which no cosine can exceed.
        miterLimitTerm_ = limit <= 1.0 ? 2.0 : 2.0 / (limit * limit);
    }

    // Offsets one input path; `source` is the path as the caller gave it, `reversed` flips the
    // sign of every distance (closed polygons wound the negative way).
    void offset(const Path64& source, bool reversed, Paths64& out)
    {
        source_ = &source;
        reversed_ = reversed;
        const bool closed =
            options_.endType == EndType::Polygon || options_.endType == EndType::Joined;
        stripDuplicates(source, closed);
        if (path_.empty())
            return;
        if (path_.size() == 1) {
            offsetSinglePoint(out);
            return;
        }
        EndType endType = options_.endType;
        // Two points enclose nothing, so a joined line of two is offset as an open line, with the
        // cap that matches its join.
        if (path_.size() == 2 && endType == EndType::Joined)
            endType = options_.joinType == JoinType::Round ? EndType::Round : EndType::Square;
        buildNormals();
        pathOut_.clear();
        if (endType == EndType::Polygon) {
            offsetPolygon();
            out.push_back(pathOut_);
        } else if (endType == EndType::Joined) {
            offsetPolygon();
            out.push_back(pathOut_);
            pathOut_.clear();
            // The other side: the same path walked backwards, each vertex keeping its own
            // distance (the index map is reversed along with the points).
            std::reverse(path_.begin(), path_.end());
            std::reverse(sourceIndex_.begin(), sourceIndex_.end());
            std::reverse(norms_.begin(), norms_.end());
            // Reversing the list leaves each normal one place late, so it is rotated left by one.
            // For three points with edge normals e0, e1, e2 the reversed list e2, e1, e0 becomes
            // e1, e0, e2, and e1 now belongs to the edge from point 2 to point 1. The normals are
            // then negated because the edges run the other way.
            norms_.push_back(norms_.front());
            norms_.erase(norms_.begin());
            for (PointD& n : norms_)
                n = {-n.x, -n.y};
            offsetPolygon();
            out.push_back(pathOut_);
        } else {
            offsetOpenPath(endType);
            out.push_back(pathOut_);
        }
    }

private:
    // Repeated points would make edges without a direction. The index list remembers where each
    // kept point came from: A, A, B becomes A, B with indices 0 and 2, so B still gets its own
    // distance.
    void stripDuplicates(const Path64& source, bool closed)
    {
        path_.clear();
        sourceIndex_.clear();
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (!path_.empty() && path_.back() == source[i])
                continue;
            path_.push_back(source[i]);
            sourceIndex_.push_back(i);
        }
        if (closed && path_.size() > 1 && path_.back() == path_.front()) {
            path_.pop_back();
            sourceIndex_.pop_back();
        }
    }

    void buildNormals()
    {
        norms_.clear();
        const std::size_t n = path_.size();
        for (std::size_t i = 0; i + 1 < n; ++i)
            norms_.push_back(unitNormal(path_[i], path_[i + 1]));
        // The last normal belongs to the closing edge. An open path does not use it, since its
        // entry is overwritten before the way back.
        norms_.push_back(unitNormal(path_[n - 1], path_[0]));
    }

    // Asks the callback with the original path and the original index, then derives the arc steps
    // for that distance. Must run before a join or a cap at the vertex is built.
    void loadDelta(std::size_t j)
    {
        delta_ = callback_(*source_, sourceIndex_[j]);
        // A distance read from damaged data must not reach the clipper as NaN or beyond its range.
        if (!std::isfinite(delta_))
            delta_ = 0.0;
        delta_ = std::clamp(delta_, -kMaxIntegerCoordinate, kMaxIntegerCoordinate);
        if (reversed_)
            delta_ = -delta_;
        const double absDelta = std::fabs(delta_);
        // The step values stay as the previous vertex left them, so callers test the distance
        // before they build an arc.
        if (absDelta <= kFloatTolerance)
            return;
        const double arcTol = effectiveArcTolerance(options_.arcTolerance, absDelta);
        // The number of steps in a full circle whose chords stay within the tolerance. A distance
        // of 100 with a tolerance of 0.25 gives about 44 steps. The cap of distance * pi stops
        // small circles from getting points closer than about two integer units.
        const double stepsPer360 = std::min(std::numbers::pi / std::acos(1.0 - arcTol / absDelta),
                                            absDelta * std::numbers::pi);
        stepSin_ = std::sin(2.0 * std::numbers::pi / stepsPer360);
        stepCos_ = std::cos(2.0 * std::numbers::pi / stepsPer360);
        // A negative distance lies on the other side of the path, so its arcs have to sweep the
        // opposite way.
        if (delta_ < 0.0)
            stepSin_ = -stepSin_;
        stepsPerRad_ = stepsPer360 / (2.0 * std::numbers::pi);
    }

    void offsetSinglePoint(Paths64& out)
    {
        loadDelta(0);
        const double radius = std::fabs(delta_);
        // A radius under one integer unit would collapse when rounded, so it gives no shape.
        if (radius < 1.0)
            return;
        const Point64 c = path_[0];
        Path64 shape;
        if (options_.joinType == JoinType::Round) {
            const int steps = std::max(3, int(std::ceil(stepsPerRad_ * 2.0 * std::numbers::pi)));
            for (int i = 0; i < steps; ++i) {
                const double a = 2.0 * std::numbers::pi * i / steps;
                shape.push_back(roundedPoint(double(c.x) + radius * std::cos(a),
                                             double(c.y) + radius * std::sin(a)));
            }
        } else {
            // Rounded up so that the square is not smaller than the distance asked for: a radius
            // of 2.3 gives d = 3 and sides of 6.
            const auto d = std::int64_t(std::ceil(radius));
            shape = {
                {c.x - d, c.y - d}, {c.x + d, c.y - d}, {c.x + d, c.y + d}, {c.x - d, c.y + d}};
        }
        out.push_back(shape);
    }

    Point64 perpendicular(const Point64& p, const PointD& norm) const
    {
        return roundedPoint(double(p.x) + norm.x * delta_, double(p.y) + norm.y * delta_);
    }

    // Keeps the fraction, because the result feeds a line intersection and is rounded only after
    // that.
    PointD perpendicularD(const Point64& p, const PointD& norm) const
    {
        return {double(p.x) + norm.x * delta_, double(p.y) + norm.y * delta_};
    }

    void doBevel(std::size_t j, std::size_t k)
    {
        if (j == k) {
            const double absDelta = std::fabs(delta_);
            // At a cap the point against the normal comes first and the point along it second. The
            // outline thus arrives from one side of the line and continues on the other in the
            // right order.
            pathOut_.push_back(roundedPoint(double(path_[j].x) - absDelta * norms_[j].x,
                                            double(path_[j].y) - absDelta * norms_[j].y));
            pathOut_.push_back(roundedPoint(double(path_[j].x) + absDelta * norms_[j].x,
                                            double(path_[j].y) + absDelta * norms_[j].y));
        } else {
            pathOut_.push_back(perpendicular(path_[j], norms_[k]));
            pathOut_.push_back(perpendicular(path_[j], norms_[j]));
        }
    }

    static PointD intersectLines(const PointD& a1, const PointD& a2, const PointD& b1,
                                 const PointD& b2)
    {
        const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y;
        const double dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
        const double det = dy1 * dx2 - dy2 * dx1;
        if (det == 0.0)
            return {};
        // The position of the crossing along the first line, held between its two points. For (0,
        // 0)-(10, 0) against (4, -5)-(4, 5) the determinant is -100 and t is 0.4, which gives (4,
        // 0).
        const double t = ((a1.x - b1.x) * dy2 - (a1.y - b1.y) * dx2) / det;
        if (t <= 0.0)
            return a1;
        if (t >= 1.0)
            return a2;
        return {a1.x + t * dx1, a1.y + t * dy1};
    }

    static PointD averageUnitVector(const PointD& a, const PointD& b)
    {
        const PointD sum{a.x + b.x, a.y + b.y};
        const double len = std::hypot(sum.x, sum.y);
        // Opposite vectors cancel out and have no average direction, so the zero vector is
        // returned instead of dividing by zero.
        if (len == 0.0)
            return {};
        return {sum.x / len, sum.y / len};
    }

    void doSquare(std::size_t j, std::size_t k)
    {
        PointD vec;
        if (j == k)
            vec = {norms_[j].y, -norms_[j].x};
        else
            vec = averageUnitVector({-norms_[k].y, norms_[k].x}, {norms_[j].y, -norms_[j].x});
        const double absDelta = std::fabs(delta_);
        // The middle of the flat edge, at the full distance from the vertex in the outward
        // direction. The edge runs through it at right angles to that direction.
        const PointD q{double(path_[j].x) + absDelta * vec.x,
                       double(path_[j].y) + absDelta * vec.y};
        const PointD p1{q.x + delta_ * vec.y, q.y + delta_ * -vec.x};
        const PointD p2{q.x + delta_ * -vec.y, q.y + delta_ * vec.x};
        const PointD p3 = perpendicularD(path_[k], norms_[k]);
        if (j == k) {
            const PointD p4{p3.x + vec.x * delta_, p3.y + vec.y * delta_};
            const PointD p = intersectLines(p1, p2, p3, p4);
            // The second corner is the first one mirrored about q. A cap at (0, 0) for a line
            // heading along +x at distance 5 has q at (-5, 0) and pushes (-5, 5), then (-5, -5). A
            // join pushes the two in the opposite order, since there the computed corner lies on
            // the incoming edge.
            pathOut_.push_back(roundedPoint(q.x + (q.x - p.x), q.y + (q.y - p.y)));
            pathOut_.push_back(roundedPoint(p.x, p.y));
        } else {
            const PointD p4 = perpendicularD(path_[j], norms_[k]);
            const PointD p = intersectLines(p1, p2, p3, p4);
            pathOut_.push_back(roundedPoint(p.x, p.y));
            pathOut_.push_back(roundedPoint(q.x + (q.x - p.x), q.y + (q.y - p.y)));
        }
    }

    void doMiter(std::size_t j, std::size_t k, double cosA)
    {
        // Scales the sum of the two normals so that the point lies on both offset edges. For
        // normals (0, -1) and (1, 0) the cosine is 0, and a distance of 5 moves the corner by (5,
        // -5). The callers admit only cosines above -1, where the divisor would be zero.
        const double q = delta_ / (cosA + 1.0);
        pathOut_.push_back(roundedPoint(double(path_[j].x) + (norms_[k].x + norms_[j].x) * q,
                                        double(path_[j].y) + (norms_[k].y + norms_[j].y) * q));
    }

    void doRound(std::size_t j, std::size_t k, double angle)
    {
        const Point64 pt = path_[j];
        PointD offsetVec{norms_[k].x * delta_, norms_[k].y * delta_};
        // At a cap the arc starts on the far side of the line and sweeps half a turn to the near
        // side.
        if (j == k)
            offsetVec = {-offsetVec.x, -offsetVec.y};
        pathOut_.push_back(roundedPoint(double(pt.x) + offsetVec.x, double(pt.y) + offsetVec.y));
        // With about 7.07 steps per radian, a quarter turn needs 11.1 and so 12 steps, which means
        // 11 points between the two ends.
        const int steps = int(std::ceil(stepsPerRad_ * std::fabs(angle)));
        for (int i = 1; i < steps; ++i) {
            offsetVec = {offsetVec.x * stepCos_ - stepSin_ * offsetVec.y,
                         offsetVec.x * stepSin_ + offsetVec.y * stepCos_};
            pathOut_.push_back(
                roundedPoint(double(pt.x) + offsetVec.x, double(pt.y) + offsetVec.y));
        }
        // The end point is computed directly and not by one more rotation, so rounding that builds
        // up over the steps does not shift where the next edge begins.
        pathOut_.push_back(perpendicular(path_[j], norms_[j]));
    }

    void offsetPoint(std::size_t j, std::size_t k)
    {
        if (path_[j] == path_[k])
            return;
        // Sine and cosine of the turn from edge k to edge j; the sine is positive for a turn
        // towards the offset side's opposite (a convex corner when the distance is positive).
        double sinA = norms_[j].y * norms_[k].x - norms_[k].y * norms_[j].x;
        const double cosA = norms_[j].x * norms_[k].x + norms_[j].y * norms_[k].y;
        sinA = std::clamp(sinA, -1.0, 1.0);
        loadDelta(j);
        // With no distance the outline passes through the vertex itself, which lets a stroke taper
        // to a point.
        if (std::fabs(delta_) <= kFloatTolerance) {
            pathOut_.push_back(path_[j]);
            return;
        }
        // For the path (0, 0), (10, 0), (10, 10) the sine is 1, so a positive distance makes the
        // corner convex and a negative one makes it concave. Near a full reversal the sign of the
        // sine says little, so such corners go on to the joins below.
        if (cosA > -0.999 && sinA * delta_ < 0) {
            // Concave: the three points make a small negative loop that the union removes.
            pathOut_.push_back(perpendicular(path_[j], norms_[k]));
            pathOut_.push_back(path_[j]);
            pathOut_.push_back(perpendicular(path_[j], norms_[j]));
        } else if (cosA > 0.999 && options_.joinType != JoinType::Round) {
            doMiter(j, k, cosA);
        } else if (options_.joinType == JoinType::Miter) {
            if (cosA > miterLimitTerm_ - 1.0)
                doMiter(j, k, cosA);
            else
                doSquare(j, k);
        } else if (options_.joinType == JoinType::Round) {
            doRound(j, k, std::atan2(sinA, cosA));
        } else {
            doSquare(j, k);
        }
    }

    void offsetPolygon()
    {
        const std::size_t n = path_.size();
        // k trails j and starts at the last vertex, so the first corner is built against the
        // closing edge.
        for (std::size_t j = 0, k = n - 1; j < n; k = j, ++j)
            offsetPoint(j, k);
    }

    // Expects the distance of the end vertex to be loaded already, because the loop over inner
    // vertices does not cover the ends.
    void doCap(EndType endType, std::size_t j)
    {
        if (std::fabs(delta_) <= kFloatTolerance) {
            pathOut_.push_back(path_[j]);
            return;
        }
        switch (endType) {
        case EndType::Butt:
            doBevel(j, j);
            break;
        case EndType::Round:
            doRound(j, j, std::numbers::pi);
            break;
        default:
            doSquare(j, j);
            break;
        }
    }

    // Walks around the line as one closed outline: the start cap, the inner vertices on one side,
    // the end cap, then the same vertices backwards on the other side. With two points both loops
    // are empty and the two caps make up the whole outline.
    void offsetOpenPath(EndType endType)
    {
        const std::size_t high = path_.size() - 1;
        loadDelta(0);
        doCap(endType, 0);
        for (std::size_t j = 1, k = 0; j < high; k = j, ++j)
            offsetPoint(j, k);
        // Each normal is moved up one place and negated to describe the walk back. Going from the
        // high end down reads every entry before it is overwritten.
        for (std::size_t i = high; i > 0; --i)
            norms_[i] = {-norms_[i - 1].x, -norms_[i - 1].y};
        norms_[0] = norms_[high];
        loadDelta(high);
        doCap(endType, high);
        for (std::size_t j = high - 1, k = high; j > 0; k = j, --j)
            offsetPoint(j, k);
    }

    OffsetOptions options_;
    // Held by reference, so the callback has to outlive the offsetter.
    const OffsetDeltaCallback& callback_;
    double miterLimitTerm_ = 2.0;
    const Path64* source_ = nullptr;
    bool reversed_ = false;
    Path64 path_;
    std::vector<std::size_t> sourceIndex_;
    std::vector<PointD> norms_;
    Path64 pathOut_;
    // The signed distance of the vertex loaded last, shared by every join and cap method.
    double delta_ = 0;
    double stepSin_ = 0;
    double stepCos_ = 1;
    double stepsPerRad_ = 0;
};

double integerArea(const Path64& path)
{
    const std::size_t n = path.size();
    if (n < 3)
        return 0.0;
    // Coordinates may reach 1e15, so one product can reach 1e30, far beyond 64 bits. The sum is
    // twice the area and is halved only after the conversion to double.
    Int128 sum = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i)
        sum += Int128(path[j].x) * path[i].y - Int128(path[i].x) * path[j].y;
    return double(sum) * 0.5;
}

// Closed polygons wound the negative way (judged, as the clipper does, by the path holding the
// lowest point) are offset with the distances negated, so that a positive distance grows them.
bool polygonsReversed(const Paths64& paths)
{
    const Path64* lowestPath = nullptr;
    Point64 lowest;
    for (const Path64& p : paths) {
        for (const Point64& pt : p) {
            // Lowest means the largest y, with the smaller x deciding ties. The path holding that
            // point is not a hole of another path, so its winding speaks for the whole group. An
            // empty group counts as not reversed.
            if (!lowestPath || pt.y > lowest.y || (pt.y == lowest.y && pt.x < lowest.x)) {
                lowest = pt;
                lowestPath = &p;
            }
        }
    }
    return lowestPath && integerArea(*lowestPath) < 0;
}

// An exact integer test. It also holds when the path doubles back on itself or when two of the
// points are equal.
bool isCollinear(const Point64& a, const Point64& shared, const Point64& b)
{
    const Int128 cross =
        Int128(shared.x - a.x) * (b.y - shared.y) - Int128(shared.y - a.y) * (b.x - shared.x);
    return cross == 0;
}

// Measures to the infinite line, not to the segment. The point (5, 2) against (0, 0)-(10, 0) gives
// 400 / 100 = 4. When both line points coincide the result is 0, which makes the tip of a spike
// removable.
double perpendicularDistanceSquared(const Point64& pt, const Point64& line1, const Point64& line2)
{
    const double a = double(pt.x - line1.x);
    const double b = double(pt.y - line1.y);
    const double c = double(line2.x - line1.x);
    const double d = double(line2.y - line1.y);
    if (c == 0 && d == 0)
        return 0;
    const double cross = a * d - c * b;
    return cross * cross / (c * c + d * d);
}

// Searches forward and wraps to the start. At least one entry must be unflagged, or the second
// loop would run past the end; the backward search has the same requirement.
std::size_t nextUnflagged(std::size_t current, std::size_t high, const std::vector<bool>& flags)
{
    ++current;
    while (current <= high && flags[current])
        ++current;
    if (current <= high)
        return current;
    current = 0;
    while (flags[current])
        ++current;
    return current;
}

std::size_t priorUnflagged(std::size_t current, std::size_t high, const std::vector<bool>& flags)
{
    current = current == 0 ? high : current - 1;
    while (current > 0 && flags[current])
        --current;
    if (!flags[current])
        return current;
    current = high;
    while (flags[current])
        --current;
    return current;
}

// Lists a ring before the rings inside it. The given node's own polygon is left out, which suits a
// tree root that has none.
void collectPaths(const PolyTree64& node, Paths64& out)
{
    for (const PolyTree64& child : node.children) {
        out.push_back(child.polygon);
        collectPaths(child, out);
    }
}

} // namespace

// ---- Conversions ----------------------------------------------------------------------------

std::int64_t scaledCoordinate(double v, double scale)
{
    // NaN becomes 0, while infinite and oversized values stop at the limit, so every input yields
    // an integer that the 128-bit products can hold. At a scale of 100, 12.3456 becomes 1235.
    const double s = v * scale;
    if (!std::isfinite(s))
        return std::isnan(s) ? 0
                             : std::int64_t(s > 0 ? kMaxIntegerCoordinate : -kMaxIntegerCoordinate);
    return std::llround(std::clamp(s, -kMaxIntegerCoordinate, kMaxIntegerCoordinate));
}

double unscaledCoordinate(std::int64_t i, double scale)
{
    return double(i) / scale;
}

// Gives exactly one integer point per input point, duplicates included. Callers that look up a
// width by vertex index depend on this.
Path64 pathFromRing(const Ring& ring, double scale)
{
    Path64 path;
    path.reserve(ring.size());
    for (const QPointF& p : ring)
        path.push_back({scaledCoordinate(p.x(), scale), scaledCoordinate(p.y(), scale)});
    return path;
}

Ring ringFromPath(const Path64& path, double scale)
{
    Ring ring;
    ring.reserve(path.size());
    for (const Point64& p : path)
        ring.emplace_back(unscaledCoordinate(p.x, scale), unscaledCoordinate(p.y, scale));
    return ring;
}

Paths64 pathsFromFillRings(const FillRings& rings, double scale)
{
    Paths64 paths;
    for (const Ring& ring : rings) {
        // Rings that enclose nothing are left out, so positions in the result may not match
        // positions in the input.
        if (ring.size() >= 3)
            paths.push_back(pathFromRing(ring, scale));
    }
    return paths;
}

Paths64 pathsFromQPainterPath(const QPainterPath& path, double scale)
{
    Paths64 paths;
    // Curves arrive flattened into line segments, one polygon per subpath.
    const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform());
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        Path64 p;
        p.reserve(polygon.size());
        for (const QPointF& pt : polygon)
            p.push_back({scaledCoordinate(pt.x(), scale), scaledCoordinate(pt.y(), scale)});
        paths.push_back(std::move(p));
    }
    return paths;
}

// ---- Integer operations ---------------------------------------------------------------------

bool clipPaths(ClipType clipType, FillRule fillRule, const Paths64& subjects, const Paths64& clips,
               PolyTree64* tree, bool strictlySimple)
{
    *tree = PolyTree64();
    // The library reports some bad input, such as coordinates out of its range, by throwing. The
    // exception is turned into a false result here.
    try {
        ClipperLib::Clipper clipper;
        // Fill rings keep the points the user placed, straight runs included.
        clipper.PreserveCollinear(true);
        clipper.ReverseSolution(false);
        clipper.StrictlySimple(strictlySimple);
        for (const Path64& p : subjects)
            clipper.AddPath(toLibPath(p), ClipperLib::ptSubject, true);
        for (const Path64& p : clips)
            clipper.AddPath(toLibPath(p), ClipperLib::ptClip, true);
        ClipperLib::PolyTree result;
        const ClipperLib::PolyFillType rule = toLib(fillRule);
        if (!clipper.Execute(toLib(clipType), result, rule, rule))
            return false;
        fromLibNode(result, *tree);
        return true;
    } catch (...) {
        *tree = PolyTree64();
        return false;
    }
}

bool offsetPaths(const Paths64& paths, double delta, const OffsetOptions& options, PolyTree64* tree,
                 const OffsetDeltaCallback& deltaCallback)
{
    *tree = PolyTree64();
    // Checked even when a callback supplies the real distances, so a caller using one still has to
    // pass a finite value.
    if (!std::isfinite(delta) || std::fabs(delta) > kMaxIntegerCoordinate)
        return false;
    if (deltaCallback) {
        // Winding matters only for filled polygons. A line has two sides, and its distance is not
        // flipped.
        const bool reversed = options.endType == EndType::Polygon && polygonsReversed(paths);
        VariableOffsetter offsetter(options, deltaCallback);
        Paths64 raw;
        for (const Path64& p : paths)
            offsetter.offset(p, reversed, raw);
        // Having nothing to unite is a success with an empty tree, so callers must look at the
        // children as well as at the return value.
        if (raw.empty())
            return true;
        // The rule keeps only areas wound like the path itself. The small loops built at concave
        // corners wind the other way and disappear in the union.
        if (!uniteIntoTree(raw, reversed ? FillRule::Negative : FillRule::Positive, tree)) {
            *tree = PolyTree64();
            return false;
        }
        return true;
    }
    try {
        ClipperLib::ClipperOffset offsetter(options.miterLimit);
        offsetter.ArcTolerance = effectiveArcTolerance(options.arcTolerance, std::fabs(delta));
        offsetter.AddPaths(toLibPaths(paths), toLib(options.joinType), toLib(options.endType));
        ClipperLib::PolyTree result;
        offsetter.Execute(result, delta);
        fromLibNode(result, *tree);
        return true;
    } catch (...) {
        *tree = PolyTree64();
        return false;
    }
}

Path64 trimCollinear(const Path64& p, bool isOpenPath)
{
    const std::size_t len = p.size();
    // A closed path needs three points to enclose anything. An open one is kept with two, as long
    // as they differ.
    if (len < 3) {
        if (!isOpenPath || len < 2 || p[0] == p[1])
            return {};
        return p;
    }
    Path64 dst;
    dst.reserve(len);
    std::size_t src = 0;
    std::size_t stop = len - 1;
    if (!isOpenPath) {
        // A closed path may begin or end in the middle of a straight run, so both ends are first
        // moved to real corners. If they meet, all points lie on one line and nothing is left.
        while (src != stop && isCollinear(p[stop], p[src], p[src + 1]))
            ++src;
        while (src != stop && isCollinear(p[stop - 1], p[stop], p[src]))
            --stop;
        if (src == stop)
            return {};
    }
    std::size_t prev = src++;
    dst.push_back(p[prev]);
    for (; src != stop; ++src) {
        // Tests against the last point kept, not the direct neighbour. For (0, 0), (5, 0), (10,
        // 0), (10, 10), (0, 10) the point (5, 0) is dropped and the four corners stay.
        if (!isCollinear(p[prev], p[src], p[src + 1])) {
            prev = src;
            dst.push_back(p[prev]);
        }
    }
    if (isOpenPath) {
        dst.push_back(p[src]);
    } else if (!isCollinear(p[prev], p[stop], dst[0])) {
        dst.push_back(p[stop]);
    } else {
        // When the last point falls on the closing line, points before it may have become
        // collinear with the start too, so they are taken off one by one. Fewer than three left
        // means no area.
        while (dst.size() > 2 && isCollinear(dst[dst.size() - 1], dst[dst.size() - 2], dst[0]))
            dst.pop_back();
        if (dst.size() < 3)
            return {};
    }
    return dst;
}

// Removes points one at a time while they lie within epsilon of the line through their remaining
// neighbours. Removed points are only flagged, so indices stay valid and the result keeps the
// input order. Paths of up to three points come back unchanged.
Path64 simplifyPath(const Path64& path, double epsilon, bool isClosedPath)
{
    const std::size_t len = path.size();
    if (len < 4)
        return path;
    const std::size_t high = len - 1;
    const double epsSqr = epsilon * epsilon;
    std::vector<bool> flags(len);
    std::vector<double> distSqr(len);
    if (isClosedPath) {
        distSqr[0] = perpendicularDistanceSquared(path[0], path[high], path[1]);
        distSqr[high] = perpendicularDistanceSquared(path[high], path[0], path[high - 1]);
    } else {
        // The ends of an open path get the largest possible distance, so they are not chosen for
        // removal.
        distSqr[0] = std::numeric_limits<double>::max();
        distSqr[high] = std::numeric_limits<double>::max();
    }
    for (std::size_t i = 1; i < high; ++i)
        distSqr[i] = perpendicularDistanceSquared(path[i], path[i - 1], path[i + 1]);

    std::size_t curr = 0;
    for (;;) {
        // Moves on to the next point close enough to remove. Coming back to the starting point
        // without finding one ends the work.
        if (distSqr[curr] > epsSqr) {
            const std::size_t start = curr;
            do {
                curr = nextUnflagged(curr, high, flags);
            } while (curr != start && distSqr[curr] > epsSqr);
            if (curr == start)
                break;
        }
        std::size_t prior = priorUnflagged(curr, high, flags);
        std::size_t next = nextUnflagged(curr, high, flags);
        // Both searches meet on the same point when only two points are left, so the removal stops
        // there.
        if (next == prior)
            break;
        std::size_t prior2;
        // Of two neighbouring candidates the one closer to its chord goes first.
        if (distSqr[next] < distSqr[curr]) {
            prior2 = prior;
            prior = curr;
            curr = next;
            next = nextUnflagged(next, high, flags);
        } else {
            prior2 = priorUnflagged(prior, high, flags);
        }
        flags[curr] = true;
        curr = next;
        next = nextUnflagged(next, high, flags);
        // The chords on both sides of the removed point have changed, so both neighbours are
        // measured again before either can be judged. The ends of an open path keep their fixed
        // distance.
        if (isClosedPath || (curr != high && curr != 0))
            distSqr[curr] = perpendicularDistanceSquared(path[curr], path[prior], path[next]);
        if (isClosedPath || (prior != 0 && prior != high))
            distSqr[prior] = perpendicularDistanceSquared(path[prior], path[prior2], path[curr]);
    }
    Path64 result;
    result.reserve(len);
    for (std::size_t i = 0; i < len; ++i) {
        if (!flags[i])
            result.push_back(path[i]);
    }
    return result;
}

// Flattens the nesting: afterwards only the winding of a ring can tell a hole from an outline.
Paths64 pathsFromPolyTree(const PolyTree64& tree)
{
    Paths64 out;
    collectPaths(tree, out);
    return out;
}

// ---- Ring measures --------------------------------------------------------------------------

double signedArea(const Ring& ring)
{
    // The sign gives the winding: (0, 0), (4, 0), (4, 3), (0, 3) gives 12, and the same ring
    // reversed gives -12. Fewer than three points give 0.
    const std::size_t n = ring.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = ring[i];
        const QPointF& b = ring[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return 0.5 * sum;
}

double absoluteArea(const Ring& ring)
{
    return std::fabs(signedArea(ring));
}

// The average of the corner points, not the centre of the area, so it leans toward densely sampled
// stretches and can fall outside a concave ring.
QPointF vertexMean(const Ring& ring)
{
    if (ring.empty())
        return {};
    double x = 0.0;
    double y = 0.0;
    for (const QPointF& p : ring) {
        x += p.x();
        y += p.y();
    }
    return {x / double(ring.size()), y / double(ring.size())};
}

bool pointInRing(const QPointF& point, const Ring& ring)
{
    const std::size_t n = ring.size();
    if (n < 3)
        return false;
    bool inside = false;
    const double px = point.x();
    const double py = point.y();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = ring[i].x(), yi = ring[i].y();
        const double xj = ring[j].x(), yj = ring[j].y();
        // Counts the edges crossed by a ray toward larger x. A corner shared by two edges is
        // counted consistently, because each edge includes only one of its ends. For the point (5,
        // 5) and the edge from (10, 0) to (10, 10) the crossing is at 10, so the state flips.
        if ((py < yj) != (py < yi)) {
            const double crossX = (py - yi) * (xj - xi) / (yj - yi + 1e-12) + xi;
            if (px < crossX)
                inside = !inside;
        }
    }
    return inside;
}

// ---- Rings from clipping results ------------------------------------------------------------

ClosedContourSimplifier defaultClosedContourSimplifier()
{
    // Routes simplification through the shared utilities object. Handing it out as a function lets
    // the tree walkers take any other simplifier in its place.
    return [](const Ring& ring, double tolerance) {
        return Utilities::instance().simplifyClosedContour(ring, tolerance);
    };
}

Ring dedupeConsecutiveRingPoints(const Ring& ring)
{
    Ring out;
    if (ring.empty())
        return out;
    out.reserve(ring.size());
    out.push_back(ring.front());
    for (std::size_t i = 1; i < ring.size(); ++i) {
        // Measured from the last point kept, so a chain of tiny steps is thinned and does not
        // vanish: points at 0, 0.1, 0.2 and 0.3 leave 0 and 0.3.
        const QPointF d = ring[i] - out.back();
        if (hypotExceeds(d.x(), d.y(), 0.25))
            out.push_back(ring[i]);
    }
    if (out.size() >= 2) {
        const QPointF d = out.back() - out.front();
        // As "the root is at most 0.25", which no NaN is.
        if (!hypotExceeds(d.x(), d.y(), 0.25) && !std::isnan(std::hypot(d.x(), d.y())))
            out.pop_back();
    }
    return out;
}

Ring cleanRingFromPath(const Path64& path, const ClosedContourSimplifier& simplifier,
                       double minArea, double simplifyWidth, double maxSimplifyTolerance)
{
    if (path.size() < 3)
        return {};
    Path64 trimmed = trimCollinear(path, false);
    // If trimming leaves no ring, the untrimmed path goes on to the area test, which decides
    // whether it is dropped.
    if (trimmed.size() < 3)
        trimmed = path;
    Ring ring = ringFromPath(trimmed);
    if (ring.size() < 3 || absoluteArea(ring) < minArea)
        return {};
    ring = dedupeConsecutiveRingPoints(ring);
    // Removing near-duplicates can cut area away, so the ring is measured a second time.
    if (ring.size() < 3 || absoluteArea(ring) < minArea)
        return {};
    // Only rings of 129 points or more are simplified, and only for a positive maximum. A width of
    // 10 gives a tolerance of 0.8, a width of 2 is raised to 0.35, and the maximum caps both. The
    // area is not measured again afterwards, so callers check it themselves.
    if (maxSimplifyTolerance > 0.0 && ring.size() >= 129 && simplifier) {
        const double tolerance =
            std::min(std::max(0.08 * simplifyWidth, 0.35), maxSimplifyTolerance);
        ring = simplifier(ring, tolerance);
    }
    if (ring.size() < 3)
        return {};
    return ring;
}

void pruneNestedHoles(std::vector<Ring>& holes)
{
    if (holes.size() < 2)
        return;
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(holes.size());
    for (std::size_t i = 0; i < holes.size(); ++i)
        order.emplace_back(absoluteArea(holes[i]), i);
    // Going from large to small means that a hole able to contain others is kept before they are
    // tested. The holes therefore end up ordered by falling area, with equal ones in their old
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Ring> kept;
    std::vector<QRectF> keptBounds; // a ring's bounds rule most rings out before the walk
    kept.reserve(holes.size());
    keptBounds.reserve(holes.size());
    for (const auto& [area, index] : order) {
        Ring& hole = holes[index];
        if (hole.size() < 3)
            continue;
        // A hole counts as nested when its mean vertex lies inside one already kept; the rings
        // themselves are not compared edge by edge.
        const QPointF mean = vertexMean(hole);
        bool nested = false;
        for (std::size_t k = 0; k < kept.size() && !nested; ++k) {
            const QRectF& box = keptBounds[k];
            nested = mean.x() >= box.left() && mean.x() <= box.right() && mean.y() >= box.top() &&
                     mean.y() <= box.bottom() && pointInRing(mean, kept[k]);
        }
        if (!nested) {
            double minX = hole[0].x(), maxX = minX, minY = hole[0].y(), maxY = minY;
            for (const QPointF& p : hole) {
                minX = std::min(minX, p.x());
                maxX = std::max(maxX, p.x());
                minY = std::min(minY, p.y());
                maxY = std::max(maxY, p.y());
            }
            keptBounds.emplace_back(minX, minY, maxX - minX, maxY - minY);
            // Moved out only after its bounds are taken. The list being walked holds areas and
            // indices, so emptying this entry does not disturb the loop.
            kept.push_back(std::move(hole));
        }
    }
    holes = std::move(kept);
}

namespace {

// One outer node of a tree with its direct holes. The islands standing inside its holes are
// regions of their own: they are ink the user still has, so they are collected after it.
void collectContourSets(const PolyTree64& outerNode, const ClosedContourSimplifier& simplifier,
                        double minArea, double simplifyWidth, double maxSimplifyTolerance,
                        std::vector<BlobContourSet>& out)
{
    Ring outer = cleanRingFromPath(outerNode.polygon, simplifier, minArea, simplifyWidth,
                                   maxSimplifyTolerance);
    if (outer.size() >= 3 && absoluteArea(outer) >= minArea) {
        BlobContourSet set;
        const double outerArea = signedArea(outer);
        set.outer = std::move(outer);
        for (const PolyTree64& holeNode : outerNode.children) {
            Ring hole = cleanRingFromPath(holeNode.polygon, simplifier, minArea, simplifyWidth,
                                          maxSimplifyTolerance);
            if (hole.size() < 3 || absoluteArea(hole) < 0.5 * minArea)
                continue;
            // An outer area of 100 and a hole area of 9 multiply to a positive number, so the hole
            // is reversed to -9 and winds against its outer ring.
            if (outerArea != 0.0 && outerArea * signedArea(hole) > 0.0)
                std::reverse(hole.begin(), hole.end());
            set.holes.push_back(std::move(hole));
        }
        pruneNestedHoles(set.holes);
        out.push_back(std::move(set));
    }
    // Runs whether or not the region itself was kept, so an island survives even when the ring
    // around it is too small.
    for (const PolyTree64& holeNode : outerNode.children) {
        for (const PolyTree64& island : holeNode.children)
            collectContourSets(island, simplifier, minArea, simplifyWidth, maxSimplifyTolerance,
                               out);
    }
}

} // namespace

std::vector<BlobContourSet> contourSetsFromPolyTree(const PolyTree64& tree, double minArea,
                                                    double simplifyWidth,
                                                    double maxSimplifyTolerance)
{
    const ClosedContourSimplifier simplifier = defaultClosedContourSimplifier();
    std::vector<BlobContourSet> sets;
    for (const PolyTree64& child : tree.children)
        collectContourSets(child, simplifier, minArea, simplifyWidth, maxSimplifyTolerance, sets);
    if (sets.size() < 2)
        return sets;

    // The largest region leads. Regions that a clipping result reports separately never lie
    // inside one another's filled area, so none is turned into a hole of another: each one is ink
    // the user still has.
    std::size_t largest = 0;
    double largestArea = absoluteArea(sets[0].outer);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const double area = absoluteArea(sets[i].outer);
        if (area > largestArea) {
            largestArea = area;
            largest = i;
        }
    }
    // Rotating only the front part moves the largest region forward and keeps the order of the
    // others: A, B, C with C largest becomes C, A, B.
    if (largest != 0)
        std::rotate(sets.begin(), sets.begin() + std::ptrdiff_t(largest),
                    sets.begin() + std::ptrdiff_t(largest) + 1);
    return sets;
}

std::vector<BlobContourSet> differenceFillRingsWithEraser(const FillRings& rings,
                                                          const QPainterPath& eraserOutline,
                                                          double minArea)
{
    const Paths64 subjects = pathsFromFillRings(rings);
    if (subjects.empty())
        return {};
    const Paths64 clips = pathsFromQPainterPath(eraserOutline);
    // With nothing to erase, the rings are passed through unclipped and without an area test. The
    // first ring is taken as the outer one and the rest as its holes, so the caller must supply
    // them in that order.
    if (clips.empty()) {
        BlobContourSet set;
        set.outer = rings.front();
        for (std::size_t i = 1; i < rings.size(); ++i) {
            if (rings[i].size() >= 3)
                set.holes.push_back(rings[i]);
        }
        return {set};
    }
    PolyTree64 tree;
    // Under the non-zero rule a hole among the subjects stays open only if it winds against the
    // outer ring.
    if (!clipPaths(ClipType::Difference, FillRule::NonZero, subjects, clips, &tree))
        return {};
    return contourSetsFromPolyTree(tree, minArea, 0.0, 0.0);
}

} // namespace ClipperUtil
