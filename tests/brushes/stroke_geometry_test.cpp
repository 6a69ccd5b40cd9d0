#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using StrokeGeometry::StrokeSample;

TEST(StrokeGeometry, TaperQuarticPassesThroughItsThreeValues)
{
    Segment s;
    EXPECT_FALSE(StrokeGeometry::segmentHasExplicitTaper(s));
    s.taperStart = 0.0;
    s.taperMiddle = 1.0;
    s.taperEnd = 0.0;
    EXPECT_TRUE(StrokeGeometry::segmentHasExplicitTaper(s));
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, -3.0), 0.0); // clamped
    s.taperMiddle = -1.0;
    s.taperStart = s.taperEnd = 1.0;
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.5), -1.0); // signed middle
    s.taperMiddle = 1.0 + 1e-10;
    EXPECT_FALSE(StrokeGeometry::segmentHasExplicitTaper(s));
}

TEST(StrokeGeometry, OutlineOfSamples)
{
    EXPECT_TRUE(StrokeGeometry::buildOutlineFromSamples({{QPointF(0, 0), 4}}, false).isEmpty());
    // Two samples: a capsule of radius 2 around (0, 0)-(20, 0).
    const QPainterPath capsule =
        StrokeGeometry::buildOutlineFromSamples({{QPointF(0, 0), 4}, {QPointF(20, 0), 4}}, false);
    EXPECT_EQ(capsule.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(capsule.contains(QPointF(10, 1.9)));
    EXPECT_TRUE(capsule.contains(QPointF(-1.9, 0)));
    EXPECT_TRUE(capsule.contains(QPointF(21.9, 0)));
    EXPECT_FALSE(capsule.contains(QPointF(10, 2.2)));
    EXPECT_NEAR(capsule.boundingRect().left(), -2.0, 1e-9);

    // A closed ring of samples makes a band: its middle is outside.
    std::vector<StrokeSample> ring;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        ring.push_back({QPointF(50 * std::cos(a), 50 * std::sin(a)), 6});
    }
    const QPainterPath band = StrokeGeometry::buildOutlineFromSamples(ring, true);
    EXPECT_TRUE(band.contains(QPointF(50, 0)));
    EXPECT_TRUE(band.contains(QPointF(0, -50)));
    EXPECT_FALSE(band.contains(QPointF(0, 0)));
    EXPECT_FALSE(band.contains(QPointF(60, 0)));
}

namespace {

// The smoothing written out plainly: `passes` rounds of the mean of the neighbours within `r`,
// each weighted 1 / (distance + 1), then the ends eased towards their inner neighbours.
std::vector<double> plainSmoothedWidths(std::vector<double> w, double strength)
{
    const int n = int(w.size());
    if (strength <= 0.001 || n < 3)
        return w;
    const int r = std::clamp(int(std::round(7.0 * strength + 1.0)), 1, 8);
    const int passes = std::clamp(int(std::round(5.0 * strength + 1.0)), 1, 6);
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<double> next(w.size());
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            double weights = 0.0;
            for (int j = i - r; j <= i + r; ++j) {
                if (j < 0 || j >= n)
                    continue;
                sum += w[std::size_t(j)] / (std::abs(j - i) + 1);
                weights += 1.0 / (std::abs(j - i) + 1);
            }
            next[std::size_t(i)] = sum / weights;
        }
        w = next;
    }
    int e = std::min(2 * r, n / 4);
    if (e < 3)
        e = 2;
    for (int t = 0; t < e; ++t) {
        const double f = (e - t) * strength / e;
        w[std::size_t(t)] =
            (1 - f) * w[std::size_t(t)] + f * w[std::size_t(std::min(t + 1, n - 1))];
        const int tail = n - 1 - t;
        w[std::size_t(tail)] =
            (1 - f) * w[std::size_t(tail)] + f * w[std::size_t(std::max(tail, 1) - 1)];
    }
    return w;
}

} // namespace

TEST(StrokeGeometry, SmoothedWidthsAreTheWeightedMeansOfTheirWindows)
{
    for (int n : {3, 5, 9, 17, 60, 196}) {
        for (double strength : {0.0005, 0.05, 0.3, 0.75, 1.0}) {
            std::vector<StrokeSample> samples;
            std::vector<double> widths;
            for (int i = 0; i < n; ++i) {
                const double w = 2.0 + 5.0 * std::abs(std::sin(1.7 * i)) + (i % 7 == 0 ? 9.0 : 0.0);
                samples.push_back({QPointF(i, 0.0), w});
                widths.push_back(w);
            }
            StrokeGeometry::smoothSampleWidths(samples, strength);
            const std::vector<double> expected = plainSmoothedWidths(widths, strength);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(samples[std::size_t(i)].width, expected[std::size_t(i)], 1e-12)
                    << "n " << n << " strength " << strength << " sample " << i;
        }
    }
}

namespace {

std::uint64_t outlineElementsFold(const QPainterPath& path)
{
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        add(std::bit_cast<std::uint64_t>(e.x));
        add(std::bit_cast<std::uint64_t>(e.y));
        add(std::uint64_t(e.type));
    }
    return h;
}

} // namespace

// A short first edge (shorter than 0.45 of the wider end width, and never shorter than 4) does
// not turn the start cap: its tangent is the direction to the first sample at least
// max(0.55 w, 6) along the run, and the outline starts at the right normal of that, half a
// width from the first sample. A first edge long enough keeps its own direction.
TEST(StrokeGeometry, AShortFirstEdgeTakesTheTangentOfTheRunFurtherIn)
{
    struct Case
    {
        const char* what;
        std::vector<StrokeSample> samples;
        QPointF towards; // the direction the start cap must face
    };
    const Case cases[] = {
        // Width 2: threshold 4 and reach 6; the edge of 1 is short, reach ends at (10, 1).
        {"narrow",
         {{QPointF(0, 0), 2}, {QPointF(0, 1), 2}, {QPointF(10, 1), 2}, {QPointF(20, 1), 2}},
         QPointF(10, 1)},
        // Width 20: reach 11 runs past (6, 1), 7 along, to (20, 1) at 21.
        {"wide reach",
         {{QPointF(0, 0), 20}, {QPointF(0, 1), 20}, {QPointF(6, 1), 20}, {QPointF(20, 1), 20}},
         QPointF(20, 1)},
        // Width 20: threshold 9, so a first edge of 8 is short too.
        {"wide threshold",
         {{QPointF(0, 0), 20}, {QPointF(0, 8), 20}, {QPointF(30, 8), 20}, {QPointF(40, 8), 20}},
         QPointF(30, 8)},
        // Width 20: a first edge of 10 is long enough and keeps its own direction.
        {"long enough",
         {{QPointF(0, 0), 20}, {QPointF(0, 10), 20}, {QPointF(30, 10), 20}, {QPointF(40, 10), 20}},
         QPointF(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPainterPath outline = StrokeGeometry::buildOutlineFromSamples(c.samples, false);
        ASSERT_GT(outline.elementCount(), 0);
        const QPointF offset = QPointF(outline.elementAt(0)) - c.samples[0].point;
        const double half = c.samples[0].width / 2.0;
        const QPointF t = c.towards / std::hypot(c.towards.x(), c.towards.y());
        // The right normal (t.y, -t.x) of the tangent, scaled by half the width.
        EXPECT_NEAR(offset.x(), half * t.y(), 1e-9);
        EXPECT_NEAR(offset.y(), -half * t.x(), 1e-9);
    }
}

// The outlines of a wavy open stroke (smoothed, with a repeated last sample) and of a closed
// ring, element for element as recorded before the outline building was made faster: the same
// coordinates to the last bit.
TEST(StrokeGeometry, OutlineElementsMatchTheirRecordedValues)
{
    std::vector<StrokeSample> open;
    for (int i = 0; i < 40; ++i)
        open.push_back(
            {QPointF(3.0 * i, 12.0 * std::sin(0.35 * i)), 2.0 + 6.0 * std::abs(std::cos(0.2 * i))});
    open.push_back(open.back());
    std::vector<StrokeSample> ring;
    for (int i = 0; i < 30; ++i) {
        const double a = 2 * M_PI * i / 30;
        ring.push_back(
            {QPointF(40 * std::cos(a) + 5 * std::sin(3 * a), 25 * std::sin(a)), 3.0 + i % 4});
    }
    StrokeGeometry::smoothSampleWidths(open, 0.6);
    const QPainterPath openOutline = StrokeGeometry::buildOutlineFromSamples(open, false);
    EXPECT_EQ(openOutline.elementCount(), 327);
    EXPECT_EQ(outlineElementsFold(openOutline), 0x0a224c25e3baff5bull);
    const QPainterPath ringOutline = StrokeGeometry::buildOutlineFromSamples(ring, true);
    EXPECT_EQ(ringOutline.elementCount(), 242);
    EXPECT_EQ(outlineElementsFold(ringOutline), 0x2260fe2f86830535ull);
}
