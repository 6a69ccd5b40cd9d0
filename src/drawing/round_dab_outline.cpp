#include "drawing/round_dab_outline.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Qt's cubic point by repeated interpolation, as its clipper evaluates the flattening points.
QPointF cubicPointAt(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
                     double t)
{
    const double m = 1.0 - t;
    const auto along = [&](double p0, double p1, double p2, double p3) {
        double x = p0 * m + p1 * t;
        double y = p1 * m + p2 * t;
        const double z = p2 * m + p3 * t;
        x = x * m + y * t;
        y = y * m + z * t;
        return x * m + y * t;
    };
    return QPointF(along(a.x(), b.x(), c.x(), d.x()), along(a.y(), b.y(), c.y(), d.y()));
}

RoundDabOutline::PieceBox pieceBox(const QPointF& a, const QPointF& b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
            std::max(a.y(), b.y())};
}

// The unit circle as addEllipse builds it: the start point, then four cubics of three points.
const std::array<QPointF, 13>& unitEllipse()
{
    static const std::array<QPointF, 13> points = [] {
        QPainterPath unit;
        unit.addEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
        std::array<QPointF, 13> out;
        for (int i = 0; i < 13; ++i)
            out[std::size_t(i)] = QPointF(unit.elementAt(i).x, unit.elementAt(i).y);
        return out;
    }();
    return points;
}

// Whether two closed intervals overlap, apart, or too nearly touch to tell.
RoundDabOutline::Answer intervalsMeet(double lo1, double hi1, double lo2, double hi2, double tol)
{
    const double gap = std::max(lo1, lo2) - std::min(hi1, hi2);
    if (gap > tol)
        return RoundDabOutline::Misses;
    if (gap < -tol)
        return RoundDabOutline::Meets;
    return RoundDabOutline::Unsure;
}

// The clipper's crossing test of two straight pieces, with a margin on each side: pieces that
// cross or miss by less than the rounding of their ends are left to the clipper.
RoundDabOutline::Answer piecesCross(const QPointF& p1, const QPointF& p2, const QPointF& q1,
                                    const QPointF& q2)
{
    const QPointF pd = p2 - p1;
    const QPointF qd = q2 - q1;
    const double pl2 = pd.x() * pd.x() + pd.y() * pd.y();
    const double ql2 = qd.x() * qd.x() + qd.y() * qd.y();
    const double par = pd.x() * qd.y() - pd.y() * qd.x();
    // Pieces of (almost) no length or (almost) parallel go down other roads in the clipper.
    if (!(pl2 > 1e-18 && ql2 > 1e-18) || !(par * par > 1e-12 * pl2 * ql2 + 1e-22))
        return RoundDabOutline::Unsure;
    const double tp = (qd.y() * (q1.x() - p1.x()) - qd.x() * (q1.y() - p1.y())) / par;
    const double tq = (pd.y() * (q1.x() - p1.x()) - pd.x() * (q1.y() - p1.y())) / par;
    constexpr double kMargin = 1e-7;
    if (tp < -kMargin || tp > 1.0 + kMargin || tq < -kMargin || tq > 1.0 + kMargin)
        return RoundDabOutline::Misses;
    if (tp > kMargin && tp < 1.0 - kMargin && tq > kMargin && tq < 1.0 - kMargin)
        return RoundDabOutline::Meets;
    return RoundDabOutline::Unsure;
}

// Whether a point lies in a circle drawn with four cubics: they stay outside the true circle by
// a few parts in ten thousand at most, so only points near the rim are left open.
RoundDabOutline::Answer pointInRound(const QPointF& p, const QPointF& centre, double radius,
                                     double tol)
{
    constexpr double kMargin = 1e-3;
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    const double d2 = dx * dx + dy * dy;
    const double inner = radius * (1.0 - kMargin) - tol;
    if (inner > 0.0 && d2 < inner * inner)
        return RoundDabOutline::Meets;
    const double outer = radius * (1.0 + kMargin) + tol;
    if (d2 > outer * outer)
        return RoundDabOutline::Misses;
    return RoundDabOutline::Unsure;
}

} // namespace

int RoundDabOutline::flatteningPoints(double boxWidth, double boxHeight)
{
    int points = qMin<float>(64, qMax(boxWidth, boxHeight) * (2 * qreal(3.14) / 6));
    if (points < 3)
        points = 3;
    return points;
}

RoundDabOutline::RoundDabOutline(const QPainterPath& path, const QPointF& centre, double radius)
    : centre_(centre), radius_(radius)
{
    if (path.elementCount() != 13 || !(radius > 0.0) ||
        path.elementAt(0).type != QPainterPath::MoveToElement)
        return;
    path_ = path;
    rect_ = path.controlPointRect();
    QPointF last(path.elementAt(0).x, path.elementAt(0).y);
    start_ = last;
    ring_.push_back(last);
    std::size_t cubicPieces[4] = {0, 0, 0, 0};
    for (int i = 1; i + 2 < 13; i += 3) {
        if (path.elementAt(i).type != QPainterPath::CurveToElement)
            return;
        const QPointF c1(path.elementAt(i).x, path.elementAt(i).y);
        const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
        const QPointF c3(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
        const double x0 = std::min({last.x(), c1.x(), c2.x(), c3.x()});
        const double x1 = std::max({last.x(), c1.x(), c2.x(), c3.x()});
        const double y0 = std::min({last.y(), c1.y(), c2.y(), c3.y()});
        const double y1 = std::max({last.y(), c1.y(), c2.y(), c3.y()});
        const int points = flatteningPoints(x1 - x0, y1 - y0);
        cubicPieces[i / 3] = std::size_t(points - 1);
        const double step = 1.0 / (points - 1);
        for (int k = 1; k < points - 1; ++k)
            ring_.push_back(cubicPointAt(last, c1, c2, c3, k * step));
        ring_.push_back(c3);
        last = c3;
    }
    pieceBoxes_.reserve(ring_.size());
    for (std::size_t i = 0; i + 1 < ring_.size(); ++i)
        pieceBoxes_.push_back(pieceBox(ring_[i], ring_[i + 1]));
    // Each cubic's pieces, and the box of them all.
    for (std::size_t q = 0; q < 4; ++q) {
        Quarter& quarter = quarters_[q];
        quarter.first = q == 0 ? 0 : quarters_[q - 1].end;
        quarter.end = quarter.first + cubicPieces[q];
        quarter.box = pieceBoxes_[quarter.first];
        for (std::size_t i = quarter.first; i < quarter.end; ++i) {
            const PieceBox& b = pieceBoxes_[i];
            quarter.box = {std::min(quarter.box.x0, b.x0), std::min(quarter.box.y0, b.y0),
                           std::max(quarter.box.x1, b.x1), std::max(quarter.box.y1, b.y1)};
        }
    }
    valid_ = true;
}

RoundDabOutline::Answer RoundDabOutline::dotMeets(const QPointF& centre, double radius) const
{
    if (!valid_ || !(radius > 0.0) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return Unsure;
    // Rounding of the coordinates at this size, many times over.
    const double tol = 1e-9 * (1.0 + std::fabs(centre.x()) + std::fabs(centre.y()) +
                               std::fabs(centre_.x()) + std::fabs(centre_.y()) + radius_ + radius);

    // The clipper first compares the control boxes.
    const Answer xs =
        intervalsMeet(rect_.left(), rect_.right(), centre.x() - radius, centre.x() + radius, tol);
    const Answer ys =
        intervalsMeet(rect_.top(), rect_.bottom(), centre.y() - radius, centre.y() + radius, tol);
    if (xs == Misses || ys == Misses)
        return Misses;
    if (xs == Unsure || ys == Unsure)
        return Unsure;

    // The dot's cubics and the number of points each flattens into; a size at which that number
    // changes is left to the clipper.
    const double pieces = radius * (2 * qreal(3.14) / 6);
    if (pieces > 2.5 && pieces < 64.5 && std::fabs(pieces - std::round(pieces)) <= tol)
        return Unsure;
    const int points = flatteningPoints(radius, radius);
    const std::array<QPointF, 13>& unit = unitEllipse();
    std::array<QPointF, 13> dot;
    for (std::size_t i = 0; i < dot.size(); ++i)
        dot[i] = centre + unit[i] * radius;

    // The dab's pieces near the dot, against every piece of the dot.
    const QRectF near(QPointF(centre.x() - radius - tol, centre.y() - radius - tol),
                      QPointF(centre.x() + radius + tol, centre.y() + radius + tol));
    // The dab has 4 × 63 pieces at most; only the cubics whose pieces' box meets the dot's are
    // looked through.
    std::array<std::uint16_t, 4 * 63> candidates;
    std::size_t candidateCount = 0;
    const double nearLeft = near.left();
    const double nearRight = near.right();
    const double nearTop = near.top();
    const double nearBottom = near.bottom();
    const auto meetsNear = [&](const PieceBox& b) {
        return b.x0 <= nearRight && nearLeft <= b.x1 && b.y0 <= nearBottom && nearTop <= b.y1;
    };
    for (const Quarter& quarter : quarters_) {
        if (!meetsNear(quarter.box))
            continue;
        for (std::size_t i = quarter.first; i < quarter.end; ++i)
            if (meetsNear(pieceBoxes_[i]))
                candidates[candidateCount++] = std::uint16_t(i);
    }
    bool unsure = false;
    if (candidateCount > 0) {
        // At most 4 × 63 pieces: the dot's ring, closed like the dab's.
        struct Point
        {
            double x;
            double y;
        };
        std::array<Point, 4 * 63 + 1> ringXY; // left uninitialised: filled up to `count`
        std::size_t count = 0;
        const auto at = [&](std::size_t k) { return QPointF(ringXY[k].x, ringXY[k].y); };
        const auto put = [&](const QPointF& p) { ringXY[count++] = {p.x(), p.y()}; };
        const double step = 1.0 / (points - 1);
        put(dot[0]);
        for (std::size_t q = 1; q + 2 < dot.size(); q += 3) {
            const QPointF& from = dot[q - 1];
            for (int k = 1; k < points - 1; ++k)
                put(cubicPointAt(from, dot[q], dot[q + 1], dot[q + 2], k * step));
            put(dot[q + 2]);
        }
        for (std::size_t j = 0; j + 1 < count; ++j) {
            const QPointF from = at(j);
            const QPointF to = at(j + 1);
            const PieceBox box = pieceBox(from, to);
            for (std::size_t c = 0; c < candidateCount; ++c) {
                const std::size_t i = candidates[c];
                const PieceBox& b = pieceBoxes_[i];
                if (b.x0 > box.x1 + tol || box.x0 > b.x1 + tol || b.y0 > box.y1 + tol ||
                    box.y0 > b.y1 + tol)
                    continue;
                const Answer a = piecesCross(ring_[i], ring_[i + 1], from, to);
                if (a == Meets)
                    return Meets;
                if (a == Unsure)
                    unsure = true;
            }
        }
    }

    // No piece crosses: the paths still meet where the start point of one lies inside the other
    // (the clipper tests the dot's start in the dab, then the dab's start in the dot). Where a
    // start lies too near a rim to tell by distance, the dot's own path answers, with the very
    // start point and box the clipper takes.
    QPainterPath dotPath;
    const auto realDot = [&]() -> const QPainterPath& {
        if (dotPath.isEmpty())
            dotPath.addEllipse(centre, radius, radius);
        return dotPath;
    };
    Answer dotStartIn = pointInRound(dot[0], centre_, radius_, tol);
    if (dotStartIn == Unsure) {
        const QPointF start(realDot().elementAt(0).x, realDot().elementAt(0).y);
        dotStartIn = rect_.contains(start) && path_.contains(start) ? Meets : Misses;
    }
    if (dotStartIn == Meets)
        return Meets;
    Answer dabStartIn = pointInRound(start_, centre, radius, tol);
    if (dabStartIn == Unsure)
        dabStartIn = realDot().controlPointRect().contains(start_) && realDot().contains(start_)
                         ? Meets
                         : Misses;
    if (dabStartIn == Meets)
        return Meets;
    if (unsure)
        return Unsure;
    return Misses;
}
