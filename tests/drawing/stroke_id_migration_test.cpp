#include "drawing/stroke_id_migration.h"

#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

DrawingStroke migrationStrokeOf(QPointF a, QPointF b, const QString& id = QString())
{
    DrawingStroke s;
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a;
    c.cp2 = b;
    c.p3 = b;
    s.curves = {c};
    s.id = id;
    return s;
}

Figure figureWith(int id, std::vector<std::pair<int, std::vector<DrawingStroke>>> segments)
{
    Figure f;
    f.id = id;
    for (auto& [segmentId, strokes] : segments) {
        Segment s;
        s.id = segmentId;
        s.drawingStrokes = strokes;
        f.addSegment(s);
    }
    return f;
}

void putFigure(Layer& layer, int frame, const Figure& figure)
{
    layer.frames[frame].figures.push_back(figure);
}

const CowVector<DrawingStroke>& strokesAt(Layer& layer, int frame, int segmentIndex = 0)
{
    return layer.frames[frame].figures[0].segments[size_t(segmentIndex)].drawingStrokes;
}

} // namespace

TEST(StrokeIdMigration, NearbyStrokesInheritTheEarlierIds)
{
    Layer layer;
    putFigure(
        layer, 0,
        figureWith(
            5, {{1, {migrationStrokeOf({0, 0}, {10, 0}), migrationStrokeOf({500, 0}, {510, 0})}}}));
    putFigure(layer, 3, figureWith(5, {})); // no ink: skipped
    putFigure(layer, 6,
              figureWith(5, {{1,
                              {migrationStrokeOf({30, 5}, {40, 5}),            // near the first
                               migrationStrokeOf({900, 900}, {910, 900})}}})); // far from all
    migrateLayerDrawingStrokeIds(layer);
    const auto& first = strokesAt(layer, 0);
    const auto& later = strokesAt(layer, 6);
    ASSERT_EQ(first[0].id.size(), 36);
    ASSERT_EQ(first[1].id.size(), 36);
    EXPECT_EQ(later[0].id, first[0].id);
    EXPECT_EQ(later[1].id.size(), 36);
    EXPECT_NE(later[1].id, first[1].id);
}

TEST(StrokeIdMigration, EqualIdsAreMatchedBeforeDistances)
{
    Layer layer;
    putFigure(layer, 0,
              figureWith(1, {{1,
                              {migrationStrokeOf({0, 0}, {10, 0}, "a"),
                               migrationStrokeOf({50, 0}, {60, 0}, "b")}}}));
    // "b" now lies where "a" was and still pairs with "b" by id; the new stroke beside the old
    // "b" takes the id left over, "a", although "b" lies nearer.
    putFigure(
        layer, 1,
        figureWith(
            1,
            {{1, {migrationStrokeOf({0, 0}, {10, 0}, "b"), migrationStrokeOf({52, 0}, {62, 0})}}}));
    migrateLayerDrawingStrokeIds(layer);
    const auto& later = strokesAt(layer, 1);
    EXPECT_EQ(later[0].id, "b");
    EXPECT_EQ(later[1].id, "a");
}

TEST(StrokeIdMigration, SegmentsThatAppearGetFreshIds)
{
    Layer layer;
    putFigure(layer, 0, figureWith(1, {{1, {migrationStrokeOf({0, 0}, {10, 0}, "a")}}}));
    putFigure(layer, 1,
              figureWith(1, {{1, {migrationStrokeOf({0, 0}, {10, 0}, "a")}},
                             {2, {migrationStrokeOf({0, 0}, {10, 0})}}}));
    migrateLayerDrawingStrokeIds(layer);
    EXPECT_EQ(strokesAt(layer, 1, 0)[0].id, "a");
    EXPECT_EQ(strokesAt(layer, 1, 1)[0].id.size(), 36);
    EXPECT_NE(strokesAt(layer, 1, 1)[0].id, "a");
}

// Strokes with coordinates near the largest a file may hold have centres that overflow; between
// two of them the distance is not a number. Such a pair can never be matched, and it must not upset
// the order in which the others are matched, nearest first: each later stroke (20 long, centred at
// the x given) takes the id of the nearest earlier one still free within 2 x 20 + 80.
TEST(StrokeIdMigration, OverflowingStrokesDoNotDisturbTheNearestFirstOrder)
{
    const double huge = 1e308;
    const auto at = [&](double centre, const QString& id = QString()) {
        return std::isinf(centre) ? migrationStrokeOf({huge, 0}, {huge, 0}, id)
                                  : migrationStrokeOf({centre - 10, 0}, {centre + 10, 0}, id);
    };
    const double inf = std::numeric_limits<double>::infinity();
    Layer layer;
    putFigure(
        layer, 0,
        figureWith(
            5, {{1, {at(inf, "e0"), at(45, "e1"), at(153, "e2"), at(76, "e3"), at(194, "e4")}}}));
    putFigure(layer, 6, figureWith(5, {{1, {at(34), at(189), at(inf), at(118), at(70)}}}));
    migrateLayerDrawingStrokeIds(layer);
    const auto& later = strokesAt(layer, 6);
    // 189 takes 194 (5 away) before 118 could; 118 then takes 153 (35), 34 takes 45 (11) and 70
    // takes 76 (6). The overflowing stroke gets a fresh id.
    EXPECT_EQ(later[0].id, QStringLiteral("e1"));
    EXPECT_EQ(later[1].id, QStringLiteral("e4"));
    EXPECT_EQ(later[3].id, QStringLiteral("e2"));
    EXPECT_EQ(later[4].id, QStringLiteral("e3"));
    EXPECT_EQ(later[2].id.size(), 36);
}
