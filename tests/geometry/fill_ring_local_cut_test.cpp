#include "geometry/fill_ring_local_cut.h"

#include "geometry/test_rings.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace ClipperUtil;
using namespace testrings;

namespace {

// A ring around c whose radius wobbles with a few random harmonics (never below a tenth of r):
// simple, with bays and bulges of every size.
Ring wobblyRing(std::mt19937& rng, QPointF c, double r, int points)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int harmonics = 1 + int(unit(rng) * 4);
    std::vector<std::pair<int, double>> waves;
    std::vector<double> phases;
    double budget = 0.85;
    for (int h = 0; h < harmonics; ++h) {
        const double amplitude = unit(rng) * budget;
        budget -= amplitude;
        waves.emplace_back(2 + int(unit(rng) * 40), amplitude);
        phases.push_back(unit(rng) * 2.0 * std::numbers::pi);
    }
    Ring ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * std::numbers::pi * i / points;
        double radius = 1.0;
        for (std::size_t h = 0; h < waves.size(); ++h)
            radius += waves[h].second * std::sin(waves[h].first * a + phases[h]);
        radius = r * std::max(radius, 0.1);
        ring.emplace_back(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
    }
    return ring;
}

QPainterPath localCutRegionsPath(const std::vector<BlobContourSet>& sets)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const BlobContourSet& set : sets) {
        path.addPolygon(QPolygonF(set.outer.begin(), set.outer.end()));
        path.closeSubpath();
        for (const Ring& hole : set.holes) {
            path.addPolygon(QPolygonF(hole.begin(), hole.end()));
            path.closeSubpath();
        }
    }
    return path;
}

// Pixels (one per unit, sampled at pixel centres) that one set of regions covers and the other
// does not.
int localCutCoverageDifference(const std::vector<BlobContourSet>& a,
                               const std::vector<BlobContourSet>& b, const QRectF& area)
{
    const QRect box = area.toAlignedRect().adjusted(-2, -2, 2, 2);
    const auto render = [&](const std::vector<BlobContourSet>& sets) {
        QImage image(box.size(), QImage::Format_Grayscale8);
        image.fill(0);
        QPainter painter(&image);
        painter.translate(-box.topLeft());
        painter.fillPath(localCutRegionsPath(sets), Qt::white);
        return image;
    };
    const QImage x = render(a);
    const QImage y = render(b);
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col)
            different += p[col] != q[col] ? 1 : 0;
    }
    return different;
}

double localCutOutlineLength(const std::vector<BlobContourSet>& sets)
{
    double length = 0.0;
    const auto add = [&](const Ring& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const QPointF d = ring[(i + 1) % ring.size()] - ring[i];
            length += std::hypot(d.x(), d.y());
        }
    };
    for (const BlobContourSet& set : sets) {
        add(set.outer);
        for (const Ring& hole : set.holes)
            add(hole);
    }
    return length;
}

} // namespace

// The cut of the near stretch against the whole ring's cut, on random rings and dabs around
// their outlines: the same regions and holes, areas within 0.5 square units, and coverage at
// one pixel per unit differing only along the outline (the clean-up drops points within a
// quarter unit of the point before, so where an outline starts moves it by up to that much).
TEST(FillRingLocalCut, CutsWhatTheWholeRingCutCuts)
{
    std::mt19937 rng(6203);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int local = 0;
    constexpr int kTrials = 240;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const double r = 80.0 + unit(rng) * 320.0;
        const int points = 300 + int(unit(rng) * 2700);
        const Ring ring = unit(rng) < 0.5 ? wobblyRing(rng, QPointF(10, -20), r, points)
                                          : reversed(wobblyRing(rng, QPointF(10, -20), r, points));
        // Mostly on the outline, sometimes anywhere over the fill's box.
        const double dabRadius = 2.0 + unit(rng) * 30.0;
        QPointF centre;
        if (unit(rng) < 0.8) {
            const QPointF at = ring[std::size_t(unit(rng) * double(ring.size())) % ring.size()];
            centre = at + QPointF(unit(rng) - 0.5, unit(rng) - 0.5) * 2.0 * dabRadius;
        } else {
            centre = QPointF(10 - r + 2 * r * unit(rng), -20 - r + 2 * r * unit(rng));
        }
        const QPainterPath dab = circlePath(centre, dabRadius);
        bool used = false;
        const std::vector<BlobContourSet> near = cutFillRingsWithEraser({ring}, dab, 1.0, &used);
        const std::vector<BlobContourSet> whole = differenceFillRingsWithEraser({ring}, dab, 1.0);
        local += used ? 1 : 0;
        ASSERT_EQ(near.size(), whole.size());
        for (std::size_t i = 0; i < near.size(); ++i)
            EXPECT_EQ(near[i].holes.size(), whole[i].holes.size());
        EXPECT_NEAR(totalArea(near), totalArea(whole), 0.5);
        const QPolygonF bounds(ring.begin(), ring.end());
        const int different = localCutCoverageDifference(near, whole, bounds.boundingRect());
        // A quarter unit either way along the outline, at one pixel per unit.
        EXPECT_LE(different, int(std::ceil(0.5 * localCutOutlineLength(whole))) + 4);
        if (!used) {
            EXPECT_EQ(different, 0);
        }
    }
    // Most dabs on the outline are cut locally: the comparison is not of the whole cut with
    // itself.
    EXPECT_GE(local, kTrials / 8);
}

// Where the local cut cannot be shown to be the same, the whole ring is cut, with the very same
// result.
TEST(FillRingLocalCut, FallsBackWhereTheLocalCutIsNotProvablyTheSame)
{
    const Ring big = circle(QPointF(0, 0), 300, 2000);
    // A dumbbell whose neck is 4 units wide: a dab on the neck reaches both of its sides.
    Ring dumbbell;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 2000;
        const double x = 300 * std::cos(a);
        const double y = std::sin(a) * (2.0 + 150.0 * std::pow(std::cos(a), 2));
        dumbbell.emplace_back(x, y);
    }
    // A figure of eight: the ring crosses itself.
    Ring eight;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 2000;
        eight.emplace_back(300 * std::sin(a), 150 * std::sin(2 * a));
    }
    struct Case
    {
        const char* name;
        FillRings rings;
        QPointF centre;
        double radius;
    };
    const std::vector<Case> cases = {
        {"a hole in the fill", {big, reversed(circle(QPointF(0, 0), 100, 400))}, {300, 0}, 10},
        {"a dab inside, away from the outline", {big}, {0, 0}, 10},
        {"a dab over the whole fill", {big}, {0, 0}, 400},
        {"a short ring", {circle(QPointF(0, 0), 300, 200)}, {300, 0}, 10},
        {"a dab across a neck", {dumbbell}, {0, 0}, 6},
        {"a ring that crosses itself", {eight}, {300, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath dab = circlePath(c.centre, c.radius);
        bool used = true;
        const std::vector<BlobContourSet> cut = cutFillRingsWithEraser(c.rings, dab, 1.0, &used);
        EXPECT_FALSE(used);
        const std::vector<BlobContourSet> whole = differenceFillRingsWithEraser(c.rings, dab, 1.0);
        ASSERT_EQ(cut.size(), whole.size());
        for (std::size_t i = 0; i < cut.size(); ++i) {
            EXPECT_EQ(cut[i].outer, whole[i].outer);
            EXPECT_EQ(cut[i].holes, whole[i].holes);
        }
    }
}

// A dab on the edge of a large round fill: the near stretch alone is clipped, the dab's part is
// gone (its area is the flattened circle's overlap) and the rest of the outline is the ring's
// own points.
TEST(FillRingLocalCut, ADabOnTheEdgeTakesItsBiteAndKeepsTheRest)
{
    const Ring ring = circle(QPointF(0, 0), 400, 5000);
    const QPainterPath dab = circlePath(QPointF(400, 0), 12);
    bool used = false;
    const std::vector<BlobContourSet> cut = cutFillRingsWithEraser({ring}, dab, 1.0, &used);
    EXPECT_TRUE(used);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].holes.empty());
    EXPECT_FALSE(anyContains(cut, QPointF(398, 0)));
    EXPECT_TRUE(anyContains(cut, QPointF(380, 0)));
    EXPECT_TRUE(anyContains(cut, QPointF(-399, 0)));
    // About half the dab lies over the fill.
    const double bite = absoluteArea(ring) - totalArea(cut);
    EXPECT_GT(bite, 0.45 * flattenedArea(dab));
    EXPECT_LT(bite, 0.55 * flattenedArea(dab));
    // The rest of the outline keeps the ring's points (half a unit apart, none dropped).
    EXPECT_GT(cut[0].outer.size(), 4900u);
}

// The local cut relies on the whole ring being simple, which is checked for every dab. Random
// rings that take a local cut are given one small crossing half the ring away from the dab: a
// piece P→Q becomes P→A→B→Q with A and B a little off the piece at three and one quarters of
// its length, so P→A and B→Q cross at its middle. The dab must then cut the whole ring, with
// exactly the whole ring's result.
TEST(FillRingLocalCut, ACrossingFarFromTheDabSendsTheCutToTheWholeRing)
{
    std::mt19937 rng(6204);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (int trial = 0; trial < 80; ++trial) {
        SCOPED_TRACE(trial);
        const double r = 100.0 + unit(rng) * 300.0;
        const int points = 400 + int(unit(rng) * 2600);
        const Ring ring = wobblyRing(rng, QPointF(-30, 15), r, points);
        const std::size_t at = std::size_t(unit(rng) * double(points)) % ring.size();
        const double dabRadius = 3.0 + unit(rng) * 12.0;
        const QPainterPath dab = circlePath(ring[at], dabRadius);
        bool used = false;
        cutFillRingsWithEraser({ring}, dab, 1.0, &used);
        if (!used)
            continue; // the plain ring already goes to the whole cut: nothing to tell apart
        ++checked;
        Ring crossed = ring;
        const std::size_t far = (at + ring.size() / 2) % ring.size();
        const QPointF p = ring[far];
        const QPointF q = ring[(far + 1) % ring.size()];
        const QPointF off = QPointF(-(q - p).y(), (q - p).x()) * 0.5;
        crossed.insert(crossed.begin() + std::ptrdiff_t(far) + 1,
                       {p + 0.75 * (q - p) + off, p + 0.25 * (q - p) + off});
        bool usedOnCrossed = true;
        const std::vector<BlobContourSet> cut =
            cutFillRingsWithEraser({crossed}, dab, 1.0, &usedOnCrossed);
        EXPECT_FALSE(usedOnCrossed);
        const std::vector<BlobContourSet> whole =
            differenceFillRingsWithEraser({crossed}, dab, 1.0);
        ASSERT_EQ(cut.size(), whole.size());
        for (std::size_t i = 0; i < cut.size(); ++i) {
            EXPECT_EQ(cut[i].outer, whole[i].outer);
            EXPECT_EQ(cut[i].holes, whole[i].holes);
        }
    }
    EXPECT_GE(checked, 20);
}

// What is kept of the last ring cut (its clipper points, whether it is simple) serves only that
// same ring: cutting a ring, then one of the same size with two neighbouring points swapped far
// from the dab (a small crossing), then the first again, each gets its own cut, the same as the
// first time for the ring cut twice.
TEST(FillRingLocalCut, ARingChangedInOnePlaceIsNotTakenForTheOneCutBefore)
{
    std::mt19937 rng(6206);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const double r = 100.0 + unit(rng) * 300.0;
        const int points = 400 + int(unit(rng) * 2600);
        const Ring ring = wobblyRing(rng, QPointF(25, -40), r, points);
        const std::size_t at = std::size_t(unit(rng) * double(points)) % ring.size();
        const QPainterPath dab = circlePath(ring[at], 3.0 + unit(rng) * 12.0);
        bool used = false;
        const std::vector<BlobContourSet> first = cutFillRingsWithEraser({ring}, dab, 1.0, &used);
        if (!used)
            continue;
        ++checked;
        Ring crossed = ring;
        const std::size_t far = (at + ring.size() / 2) % (ring.size() - 1);
        std::swap(crossed[far], crossed[far + 1]);
        ASSERT_EQ(crossed.size(), ring.size());
        bool usedOnCrossed = true;
        const std::vector<BlobContourSet> cut =
            cutFillRingsWithEraser({crossed}, dab, 1.0, &usedOnCrossed);
        EXPECT_FALSE(usedOnCrossed);
        const std::vector<BlobContourSet> whole =
            differenceFillRingsWithEraser({crossed}, dab, 1.0);
        ASSERT_EQ(cut.size(), whole.size());
        for (std::size_t i = 0; i < cut.size(); ++i) {
            EXPECT_EQ(cut[i].outer, whole[i].outer);
            EXPECT_EQ(cut[i].holes, whole[i].holes);
        }
        bool usedAgain = false;
        const std::vector<BlobContourSet> again =
            cutFillRingsWithEraser({ring}, dab, 1.0, &usedAgain);
        EXPECT_TRUE(usedAgain);
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].outer, first[i].outer);
            EXPECT_EQ(again[i].holes, first[i].holes);
        }
    }
    EXPECT_GE(checked, 10);
}
