// Free drawing of a timing path: the drag is smoothed into samples at least 2 units apart and
// the release fits a knot chain to them.
#include "stopmotion/path_free_draw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// A drag as the pointer reports it: `count` positions along a gentle wave.
std::vector<QPointF> waveDrag(int count)
{
    std::vector<QPointF> drag;
    for (int i = 0; i < count; ++i)
        drag.emplace_back(3.0 * i, 40.0 * std::sin(i / 25.0));
    return drag;
}

PathFreeDraw drawn(const std::vector<QPointF>& drag, bool tailOnly = true)
{
    PathFreeDraw draw;
    draw.stroke.tailOnly = tailOnly;
    draw.leftButtonDown(drag.front());
    draw.stroke.tailOnly = tailOnly; // the press starts the smoother afresh
    for (std::size_t i = 1; i < drag.size(); ++i)
        draw.leftButtonDrag(drag[i]);
    draw.leftButtonUp(drag.back());
    return draw;
}

} // namespace

TEST(PathFreeDraw, APressAndReleaseWithoutADragLeavesOneSampleAndNoChain)
{
    PathFreeDraw draw;
    draw.leftButtonDown(QPointF(40, 50));
    draw.leftButtonUp(QPointF(40, 50));
    ASSERT_EQ(draw.samples.size(), 1u);
    EXPECT_EQ(draw.samples.front(), QPointF(40, 50));
    EXPECT_LE(draw.fittedPoints.size(), 4) << "fewer than two knots: no path";
}

TEST(PathFreeDraw, RepeatsAndPositionsCloserThanTwoUnitsAreDropped)
{
    PathFreeDraw draw;
    draw.leftButtonDown(QPointF(0, 0));
    draw.leftButtonDrag(QPointF(0, 0));
    draw.leftButtonDrag(QPointF(0, 0));
    EXPECT_EQ(draw.stroke.inputPoints.size(), 1u) << "exact repeats are ignored";

    // Thinning: a point within 2 units of the last sample does not enter.
    draw.samples = {QPointF(10, 10)};
    draw.addPoint(QPointF(11.9, 10), 1.0);
    draw.addPoint(QPointF(10, 8.1), 1.0);
    EXPECT_EQ(draw.samples.size(), 1u);
    draw.addPoint(QPointF(12, 10), 1.0);
    EXPECT_EQ(draw.samples.size(), 2u) << "exactly 2 units is far enough";

    const PathFreeDraw wave = drawn(waveDrag(300));
    for (std::size_t i = 1; i < wave.samples.size(); ++i)
        ASSERT_GE(distance(wave.samples[i], wave.samples[i - 1]), 2.0 - 1e-9) << i;
}

TEST(PathFreeDraw, TheLiveStrokeLagsThePointerAndTheReleaseAddsTheRest)
{
    const std::vector<QPointF> drag = waveDrag(120);
    PathFreeDraw draw;
    draw.leftButtonDown(drag.front());
    for (std::size_t i = 1; i < drag.size(); ++i)
        draw.leftButtonDrag(drag[i]);
    const std::size_t live = draw.samples.size();
    ASSERT_GT(live, 10u);
    EXPECT_GT(distance(draw.samples.back(), drag.back()), 10.0) << "the tail is still settling";
    draw.leftButtonUp(drag.back());
    EXPECT_GT(draw.samples.size(), live);
    EXPECT_LT(distance(draw.samples.back(), drag.back()), 2.0)
        << "the flushed stroke ends at the last position";
}

TEST(PathFreeDraw, TheChainRunsThroughTheStrokeWithThreeEntriesPerKnot)
{
    const PathFreeDraw draw = drawn(waveDrag(300));
    const QList<QPointF>& chain = draw.fittedPoints;
    ASSERT_GT(chain.size(), 4);
    ASSERT_EQ(chain.size() % 3, 0);
    EXPECT_LT(distance(chain[1], draw.samples.front()), 0.5) << "the first knot is the start";
    EXPECT_LT(distance(chain[chain.size() - 2], draw.samples.back()), 0.5);
    // Every sample lies near the fitted curve (error 5), sampled densely.
    std::vector<QPointF> curve;
    for (qsizetype k = 4; k < chain.size(); k += 3) {
        for (int j = 0; j <= 64; ++j) {
            const double t = j / 64.0, u = 1 - t;
            curve.push_back(u * u * u * chain[k - 3] + 3 * u * u * t * chain[k - 2] +
                            3 * u * t * t * chain[k - 1] + t * t * t * chain[k]);
        }
    }
    for (const QPointF& s : draw.samples) {
        double best = 1e9;
        for (const QPointF& c : curve)
            best = std::min(best, distance(s, c));
        EXPECT_LT(best, 6.0);
    }
}

TEST(PathFreeDraw, ASharpTurnBecomesAKnot)
{
    std::vector<QPointF> drag;
    for (int i = 0; i <= 60; ++i)
        drag.emplace_back(4.0 * i, 0.0);
    for (int i = 1; i <= 60; ++i)
        drag.emplace_back(240.0, 4.0 * i);
    const PathFreeDraw draw = drawn(drag);
    const std::vector<int> corners = detectPathCorners(draw.samples, 0.0, 50.0, 10, 0.5);
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_LT(distance(draw.samples[std::size_t(corners.front())], QPointF(240, 0)), 15.0);
    bool knotAtTurn = false;
    for (qsizetype k = 1; k < draw.fittedPoints.size(); k += 3)
        knotAtTurn = knotAtTurn || distance(draw.fittedPoints[k], QPointF(240, 0)) < 15.0;
    EXPECT_TRUE(knotAtTurn);
    EXPECT_TRUE(detectPathCorners(waveDrag(300), 0.0, 50.0, 10, 0.5).empty())
        << "a gentle wave has no corner";
}

TEST(PathFreeDraw, SmoothingTheTailAloneGivesTheSameStrokeAsSmoothingItAll)
{
    // Long enough for the tail-only smoothing to take over, with turns in it.
    std::vector<QPointF> drag;
    for (int i = 0; i < 900; ++i)
        drag.emplace_back(2.0 * i + 5.0 * std::sin(i / 7.0), 60.0 * std::sin(i / 40.0));
    const PathFreeDraw tail = drawn(drag, true);
    const PathFreeDraw whole = drawn(drag, false);
    ASSERT_EQ(tail.samples.size(), whole.samples.size());
    for (std::size_t i = 0; i < tail.samples.size(); ++i)
        ASSERT_LT(distance(tail.samples[i], whole.samples[i]), 1e-9) << i;
    EXPECT_EQ(tail.fittedPoints, whole.fittedPoints);
}

TEST(PathFreeDraw, FittingTooFewSamplesGivesNoChain)
{
    EXPECT_TRUE(fitPathKnotChain({}, {}, 5.0).isEmpty());
    EXPECT_TRUE(fitPathKnotChain({QPointF(1, 1)}, {}, 5.0).isEmpty());
    const QList<QPointF> two = fitPathKnotChain({QPointF(0, 0), QPointF(10, 0)}, {}, 5.0);
    ASSERT_EQ(two.size(), 6);
    EXPECT_EQ(two[1], QPointF(0, 0));
    EXPECT_EQ(two[4], QPointF(10, 0));
}

// The smoother's stroke, counted by hand: each input segment gives its start and one Catmull-Rom
// point per whole unit of its length (8 at most, none below 1), the last input closes it, and each
// of the three smoothing passes adds 10 end-cap points at either end.
TEST(PathFreeDraw, TheSmoothedStrokeHoldsTheResampledPiecesAndTheEndCaps)
{
    const struct
    {
        const char* name;
        std::vector<QPointF> input;
        std::size_t points;
    } cases[] = {
        {"one point", {QPointF(0, 0)}, 1}, // fewer than 3: no pass
        {"a segment of 10", {QPointF(0, 0), QPointF(10, 0)}, 1 + 8 + 1 + 60}, // 8 at most
        {"a segment of 3.7", {QPointF(0, 0), QPointF(3.7, 0)}, 1 + 3 + 1 + 60},
        // No interior point: two points are too few for a pass.
        {"a segment of 0.5", {QPointF(0, 0), QPointF(0, 0.5)}, 2},
        {"two segments of 10", {QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}, 9 + 9 + 1 + 60},
    };
    for (const auto& c : cases) {
        PathFreeDraw draw;
        draw.leftButtonDown(c.input.front());
        for (std::size_t i = 1; i < c.input.size(); ++i)
            draw.leftButtonDrag(c.input[i]);
        EXPECT_EQ(draw.stroke.outputPoints.size(), c.points) << c.name;
        EXPECT_EQ(draw.stroke.outputPoints.front(), c.input.front())
            << c.name << ": the first point is never averaged";
        EXPECT_EQ(draw.samples.front(), c.input.front()) << c.name;
    }
}
