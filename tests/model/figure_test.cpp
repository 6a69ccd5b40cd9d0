#include "model/figure.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>

#include <climits>
#include <cmath>
#include <vector>

namespace {

Segment bone(int id)
{
    Segment s;
    s.id = id;
    return s;
}

} // namespace

TEST(FigureTest, Defaults)
{
    const Figure f;
    EXPECT_EQ(f.font, "Segoe UI");
    EXPECT_EQ(f.thickness, 10.0);
    EXPECT_EQ(f.textStrokeWidth, 5);
    EXPECT_EQ(f.drawingStrokeSmoothing, 35.0);
    EXPECT_EQ(f.textStrokeGradient, GradientData(QColor(1, 200, 200)));
    EXPECT_TRUE(f.wobbleBoil);
    EXPECT_TRUE(f.fillPathDirty);
    EXPECT_FALSE(f.drawingStrokePathValid);
    EXPECT_EQ(f.physicsFriction, 0.4);
    EXPECT_EQ(f.physicsRestitution, 0.1);
    EXPECT_EQ(f.physicsLinearDamping, 0.02);
    EXPECT_EQ(f.physicsAngularDamping, 0.05);
    EXPECT_EQ(f.physicsBodyType, 1);
    EXPECT_EQ(f.id, -1);
    EXPECT_EQ(f.tempRootSegment, -1);
    EXPECT_EQ(f.figureBrush, StrokeBrushSettings());
    EXPECT_EQ(f.scale, 1.0);
}

TEST(FigureTest, CopiesCarryContentAndCaches)
{
    Figure f;
    f.setObjectName("original");
    f.addSegment(bone(0));
    f.addSegment(bone(1));
    Polyfill p;
    p.id = 4;
    f.polyfills.push_back(p);
    f.fxStack.push_back(FigureFx{});
    f.coMoveGroups = {{0, 1}};
    f.fillPath.addRect(0, 0, 3, 3);
    f.fillPathDirty = false;
    f.drawingStrokePath.addEllipse(0, 0, 2, 2);
    f.drawingStrokePathValid = true;
    f.tempRootSegment = 1;
    f.wobbleBoilHoldFrames = 3;
    f.physicsLinearVelocity = QPointF(2, 3);

    Figure copy(f);
    EXPECT_TRUE(copy.objectName().isEmpty()); // the object identity is not copied
    EXPECT_EQ(copy.segments.size(), 2u);
    ASSERT_EQ(copy.polyfills.size(), 1u);
    EXPECT_EQ(copy.polyfills[0].id, 4);
    EXPECT_EQ(copy.fxStack.size(), 1u);
    EXPECT_EQ(copy.coMoveGroups, f.coMoveGroups);
    EXPECT_EQ(copy.fillPath, f.fillPath);
    EXPECT_FALSE(copy.fillPathDirty);
    EXPECT_EQ(copy.drawingStrokePath, f.drawingStrokePath);
    EXPECT_TRUE(copy.drawingStrokePathValid);
    EXPECT_EQ(copy.tempRootSegment, 1);
    EXPECT_EQ(copy.wobbleBoilHoldFrames, 3);
    EXPECT_EQ(copy.physicsLinearVelocity, QPointF(2, 3));

    copy.segments[0].id = 9;
    EXPECT_EQ(f.segments[0].id, 0);

    Figure assigned;
    assigned = f;
    EXPECT_EQ(assigned.segments.size(), 2u);
    Figure& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.segments.size(), 2u);

    // Figures travel by value in lists.
    std::vector<Figure> frame;
    frame.push_back(f);
    frame.push_back(f);
    frame[0].text = "a";
    EXPECT_TRUE(frame[1].text.isEmpty());
}

TEST(FigureTest, SegmentAccessSkipsMarkers)
{
    Figure f;
    f.addSegment(bone(0));
    f.addSegment(bone(1));
    f.addSegment(bone(2));
    f.insertPolyfillMarker(0, 0);
    f.insertPolyfillMarker(5, 2);

    const std::vector<Segment> bones = f.getSegments();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].id, 0);
    EXPECT_EQ(bones[2].id, 2);

    EXPECT_EQ(f.getSegmentPosition(0), 1); // the marker at index 0 counts
    EXPECT_EQ(f.getSegmentPosition(7), -1);
    const Segment missing = f.getSegment(7);
    EXPECT_EQ(missing.id, -1);
    EXPECT_EQ(missing.length, -1.0);
    EXPECT_FALSE(missing.polyfillMarker);

    // A new segment goes after a trailing marker, not before it.
    f.insertPolyfillMarker(9, static_cast<int>(f.segments.size()));
    Segment& added = f.addSegment(bone(3));
    EXPECT_EQ(added.id, 3);
    EXPECT_EQ(f.segments.back().id, 3);
    EXPECT_FALSE(f.segments.back().polyfillMarker);
    EXPECT_EQ(f.getPolyfillMarkerPosition(9), static_cast<int>(f.segments.size()) - 2);
}

// The first polyfill's marker used to carry id -1, the id that means "no segment": a lookup of a
// root's parent found the marker. Markers now never answer to -1 or to any segment lookup.
TEST(FigureTest, NoSegmentNeverFindsAMarker)
{
    Figure f;
    f.addSegment(bone(0));
    f.insertPolyfillMarker(0, 0);
    ASSERT_TRUE(f.segments[0].polyfillMarker);
    EXPECT_NE(f.segments[0].id, -1);
    EXPECT_LT(f.segments[0].id, 0);
    EXPECT_EQ(f.getSegmentPosition(-1), -1);
    EXPECT_FALSE(f.getSegment(-1).polyfillMarker);
    EXPECT_EQ(f.getSegmentPosition(f.segments[0].id), -1);

    // Distinct polyfills get distinct marker ids, all below -1.
    EXPECT_EQ(Figure::polyfillMarkerSegmentId(0), -2);
    EXPECT_EQ(Figure::polyfillMarkerSegmentId(1), -3);
    EXPECT_LT(Figure::polyfillMarkerSegmentId(-1), -1);
    EXPECT_LT(Figure::polyfillMarkerSegmentId(INT_MAX), -1);
}

TEST(FigureTest, MarkerEntries)
{
    Figure f;
    f.addSegment(bone(0));
    f.insertPolyfillMarker(3, 1);
    const Segment& m = f.segments[1];
    EXPECT_TRUE(m.polyfillMarker);
    EXPECT_EQ(m.markerPolyfillId, 3);
    EXPECT_EQ(m.parent, -1);
    EXPECT_EQ(m.length, 0.0);
    EXPECT_EQ(m.thickness, 0.0);

    f.insertPolyfillMarker(3, -5);
    EXPECT_EQ(f.getPolyfillMarkerPosition(3), 0);
    EXPECT_EQ(f.segments.size(), 2u);
    f.insertPolyfillMarker(3, 99);
    EXPECT_EQ(f.getPolyfillMarkerPosition(3), 1);
    EXPECT_EQ(f.segments.size(), 2u);
    f.removePolyfillMarker(3);
    EXPECT_EQ(f.getPolyfillMarkerPosition(3), -1);
    EXPECT_EQ(f.segments.size(), 1u);
}

// A text figure's font is 36 points per unit of Scale, in whole points. The Scale of a file is
// unbounded, so the size is held to what a font can be asked for: at least one point, and no
// more than the font engine still draws glyphs at.
TEST(FigureTest, TextPointSizesStayWithinWhatAFontTakes)
{
    struct Row
    {
        double scale;
        int points;
    };
    const std::vector<Row> rows = {
        {0.5, 18},
        {1.5, 54},
        {1.0, 36},
        {0.999, 35}, // truncated, as int(36 x scale)
        {0.01, 1},
        {0.0, 1},
        {-3.0, 1},
        {std::nan(""), 1},
        {1e12, kMaxTextFigurePointSize},
        {1e300, kMaxTextFigurePointSize},
    };
    for (const Row& row : rows)
        EXPECT_EQ(textFigurePointSize(row.scale), row.points) << row.scale;

    // At the largest size the font still gives glyphs: an "H" stands most of an em tall, where
    // the engine's stand-in boxes would be a few pixels.
    QFont font(QStringLiteral("Arial"), textFigurePointSize(1e12));
    QPainterPath glyph;
    glyph.addText(QPointF(0.0, 0.0), font, QStringLiteral("H"));
    EXPECT_GT(glyph.boundingRect().height(), 0.5 * kMaxTextFigurePointSize);

    EXPECT_EQ(wholePenWidth(9.7), 9);
    EXPECT_EQ(wholePenWidth(-9.7), -9);
    EXPECT_EQ(wholePenWidth(5.0 * 1e12), INT_MAX);
    EXPECT_EQ(wholePenWidth(-5.0 * 1e12), -INT_MAX);
    EXPECT_EQ(wholePenWidth(std::nan("")), 0);
}
