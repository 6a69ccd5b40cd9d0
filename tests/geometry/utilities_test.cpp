/*
 * Checks the figure id counter and the plane geometry helpers of Utilities. The id tests work on
 * the shared instance, so the numbers they expect depend on the ids used before, while the
 * geometry helpers are static and each answer follows from the arguments alone. Coordinates are
 * those of the canvas, with y growing downwards.
 */
#include "geometry/utilities.h"

#include "common/test_support.h"
#include "fresh_utilities.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Utilities, FigureIdsOnlyGrow)
{
    Utilities& u = Utilities::instance();
    EXPECT_EQ(u.getNextFigureId(), 1);
    u.setUsedFigureId(41);
    EXPECT_EQ(u.getNextFigureId(), 42);
    // A used id below the last one must not pull the counter back: 5 after 42 leaves 42.
    u.setUsedFigureId(5);
    EXPECT_EQ(u.lastFigureId, 42);
}

TEST(Utilities, FigureIdsAtTheEndOfTheRangeComeFromTheGapsAndNeverRepeat)
{
    Utilities& u = Utilities::instance();
    // No document: only the ids handed out count.
    UtilitiesHost* const host = u.host;
    u.host = nullptr;
    // Counting on from the largest int would overflow, so the next ids are the lowest unused ones,
    // while lastFigureId stays at the maximum.
    u.setUsedFigureId(std::numeric_limits<int>::max());
    EXPECT_EQ(u.getNextFigureId(), 1);
    EXPECT_EQ(u.getNextFigureId(), 2);
    EXPECT_EQ(u.getNextFigureId(), 3);
    EXPECT_EQ(u.lastFigureId, std::numeric_limits<int>::max());
    u.resetState();
    EXPECT_EQ(u.getNextFigureId(), 1) << "a fresh service counts again";
    EXPECT_EQ(u.getNextFigureId(), 2);
    // EXPECT lets the test run on after a failure, so the host is put back in either case.
    u.host = host;
}

TEST(Utilities, ApplicationResourcePath)
{
    const QString folder = Utilities::applicationResourcePath();
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_EQ(folder, QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources"));
    EXPECT_EQ(Utilities::applicationResourcePath("a/b.png"), folder + "/a/b.png");
}

TEST(Utilities, PlaneOperations)
{
    EXPECT_DOUBLE_EQ(Utilities::getDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(Utilities::getHalfway({0, 0}, {3, 4}), QPointF(1.5, 2));
    EXPECT_DOUBLE_EQ(Utilities::getSlope({0, 0}, {5, 0}), 1e-7);
    // A vertical line gives a large finite slope: -5 / 1e-7 = -5e7.
    EXPECT_DOUBLE_EQ(Utilities::getSlope({0, 0}, {0, 5}), -5e7);
    EXPECT_DOUBLE_EQ(Utilities::getSlope({0, 0}, {1, 1}), -1.0); // y is up for slopes
    EXPECT_EQ(Utilities::getPointAtDistance({0, 0}, 0, 3), QPointF(-3, 0));
    EXPECT_EQ(Utilities::getPointAtDistance({0, 0}, 3.4028234663852886e38, 3), QPointF(0, -3));
    // Slope 1 means equal steps in x and y, and a step of 1 in each is sqrt(2) long.
    const QPointF p = Utilities::getPointAtDistance({0, 0}, 1.0, std::sqrt(2.0));
    EXPECT_NEAR(p.x(), -1.0, 1e-6);
    EXPECT_NEAR(p.y(), -1.0, 1e-6);
    // (3, 4) lies 5 from the origin, so it is scaled by 10 / 5 = 2.
    EXPECT_EQ(Utilities::getPointAtDistanceFromOrigin({3, 4}, 10), QPointF(6, 8));
    EXPECT_EQ(Utilities::getPerpendicularIntersection({0, 0}, {10, 0}, {4, 7}), QPointF(4, 0));
    // Degenerate input gives a point, not NaN.
    EXPECT_EQ(Utilities::getPerpendicularIntersection({2, 2}, {2, 2}, {4, 7}), QPointF(2, 2));
    EXPECT_EQ(Utilities::getPointAtDistanceFromOrigin({0, 0}, 5), QPointF(0, 0));
    const QPointF r = Utilities::rotatePoint(M_PI / 2, {1, 0});
    EXPECT_NEAR(r.x(), 0.0, 1e-12);
    EXPECT_NEAR(r.y(), 1.0, 1e-12);
}

TEST(Utilities, PerpendicularPoints)
{
    // Horizontal ab: the bisector is (nearly) vertical; the first point is the upper one.
    const auto [first, second] = Utilities::getPerpendicularPoints({0, 0}, {10, 0}, 1.0);
    EXPECT_NEAR(first.x(), 5.0, 1e-5);
    EXPECT_NEAR(first.y(), -5.0, 1e-5);
    EXPECT_NEAR(second.y(), 5.0, 1e-5);
    // Both lie at distance f * |ab| / 2 from the midpoint.
    const auto [a, b] = Utilities::getPerpendicularPoints({0, 0}, {6, 8}, 0.5);
    // |ab| is 10 here, so the distance is 0.5 * 10 / 2 = 2.5.
    EXPECT_NEAR(Utilities::getDistance(a, QPointF(3, 4)), 2.5, 1e-5);
    EXPECT_NEAR(Utilities::getDistance(b, QPointF(3, 4)), 2.5, 1e-5);
    EXPECT_LT(a.y(), b.y());
}
