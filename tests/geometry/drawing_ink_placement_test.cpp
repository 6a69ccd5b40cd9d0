#include "geometry/drawing_ink_placement.h"

#include "brushes/stroke_geometry.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

// A root drawing segment whose rest box is 40 x 100 with the spine down its middle, on a figure
// at (200, 100) with the bone pointing right by 50.
struct LocalInkFixture
{
    Figure figure;
    Segment* segment = nullptr;

    LocalInkFixture()
    {
        figure.location = QPointF(200, 100);
        Segment s;
        s.id = 1;
        s.location = QPointF(50, 0);
        s.setLengthAndAngle();
        s.inkLocalSpace = true;
        s.inkRestBounds = QRectF(0, 0, 40, 100);
        s.imageStartPoint = QPointF(0.5, 0.0);
        s.imageEndPoint = QPointF(0.5, 1.0);
        s.drawingStrokes.push_back(lineStroke(QPointF(10, 10), QPointF(30, 90)));
        segment = &figure.addSegment(s);
    }
};

DrawingInkPlacement handPlacement(bool flipH, bool flipV)
{
    DrawingInkPlacement p;
    p.active = true;
    p.sourceRoot = QPointF(20, 0);
    p.sourceTip = QPointF(20, 100);
    p.targetRoot = QPointF(200, 100);
    p.targetTip = QPointF(260, 180);
    p.uniformScale = 1.0; // |target| = 100
    p.flipH = flipH;
    p.flipV = flipV;
    return p;
}

} // namespace

TEST(DrawingInkPlacement, LocalInkNeedsFlagAndPositiveRestSize)
{
    Segment s;
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 10, 10);
    EXPECT_TRUE(segmentUsesLocalInk(s));
    for (const QRectF& r :
         {QRectF(0, 0, 0, 10), QRectF(0, 0, 10, 1e-7), QRectF(0, 0, std::nan(""), 10)}) {
        s.inkRestBounds = r;
        EXPECT_FALSE(segmentUsesLocalInk(s));
    }
    s.inkRestBounds = QRectF(0, 0, 10, 10);
    s.inkLocalSpace = false;
    EXPECT_FALSE(segmentUsesLocalInk(s));
}

TEST(DrawingInkPlacement, BuiltFromTheSegmentAndItsSpine)
{
    LocalInkFixture f;
    const DrawingInkPlacement p =
        computeDrawingInkPlacement(f.figure, *f.segment, &Utilities::instance());
    ASSERT_TRUE(p.active);
    EXPECT_EQ(p.sourceRoot, QPointF(20, 0));
    EXPECT_EQ(p.sourceTip, QPointF(20, 100));
    EXPECT_EQ(p.targetRoot, QPointF(200, 100));
    EXPECT_EQ(p.targetTip, QPointF(250, 100));
    EXPECT_DOUBLE_EQ(p.uniformScale, 0.5);
    // The rest spine (down) lands on the bone (right), at half size.
    const QPointF w = drawingInkLocalToWorld(p, QPointF(10, 50), nullptr);
    EXPECT_NEAR(w.x(), 225, 1e-9);
    EXPECT_NEAR(w.y(), 105, 1e-9);

    EXPECT_FALSE(computeDrawingInkPlacement(f.figure, *f.segment, nullptr).active);
}

TEST(DrawingInkPlacement, DegenerateSpinesGiveInactivePlacementWithPointsFilled)
{
    LocalInkFixture f;
    f.segment->imageEndPoint = f.segment->imageStartPoint;
    DrawingInkPlacement p =
        computeDrawingInkPlacement(f.figure, *f.segment, &Utilities::instance());
    EXPECT_FALSE(p.active);
    EXPECT_EQ(p.targetRoot, QPointF(200, 100));
    EXPECT_EQ(p.uniformScale, 1.0);
    EXPECT_EQ(drawingInkLocalToWorld(p, QPointF(3, 4), f.segment), QPointF(3, 4));

    LocalInkFixture g;
    g.segment->location = QPointF(0, 0);
    p = computeDrawingInkPlacement(g.figure, *g.segment, &Utilities::instance());
    EXPECT_FALSE(p.active);
    EXPECT_EQ(p.sourceTip, QPointF(20, 100));
}

TEST(DrawingInkPlacement, FlipsMoveHandlesAndMirrorAcrossTheSpine)
{
    const DrawingInkPlacement v = handPlacement(false, true);
    EXPECT_LT(dist(drawingInkLocalToWorld(v, v.sourceRoot, nullptr), v.targetTip), 1e-9);
    EXPECT_LT(dist(drawingInkLocalToWorld(v, v.sourceTip, nullptr), v.targetRoot), 1e-9);

    const DrawingInkPlacement plain = handPlacement(false, false);
    const DrawingInkPlacement h = handPlacement(true, false);
    const QPointF rest(5, 40);
    const QPointF a = drawingInkLocalToWorld(plain, rest, nullptr);
    const QPointF b = drawingInkLocalToWorld(h, rest, nullptr);
    // Mirror images about the target spine: same foot on the spine, opposite offsets.
    const QPointF foot = drawingInkLocalToWorld(plain, QPointF(20, 40), nullptr);
    EXPECT_LT(dist((a + b) / 2.0, foot), 1e-9);
}

// World -> rest -> world and rest -> world -> rest for every flip combination, with and without
// a segment's cross factor and taper.
TEST(DrawingInkPlacement, RoundTripsWithinTolerance)
{
    Segment tapered;
    tapered.drawingStrokes.push_back(lineStroke(QPointF(0, 0), QPointF(1, 1)));
    tapered.thickness = 1.7;
    tapered.taperStart = 0.4;
    tapered.taperMiddle = 1.3;
    tapered.taperEnd = 0.6;
    Segment crossOnly;
    crossOnly.drawingStrokes = tapered.drawingStrokes;
    crossOnly.thickness = 0.5;
    const Segment* segments[] = {nullptr, &tapered, &crossOnly};
    const QPointF rests[] = {QPointF(5, 40), QPointF(33, 3), QPointF(-12, 97), QPointF(20, 150)};
    for (int flips = 0; flips < 4; ++flips) {
        DrawingInkPlacement p = handPlacement(flips & 1, flips & 2);
        p.uniformScale = 1.37;
        for (const Segment* s : segments) {
            for (const QPointF& r : rests) {
                const QPointF w = drawingInkLocalToWorld(p, r, s);
                EXPECT_LT(dist(drawingInkWorldToLocal(p, w, s), r), 1e-9)
                    << "flips " << flips << " segment " << (s ? s->thickness : 0);
                const QPointF back = drawingInkWorldToLocal(p, r + QPointF(150, 80), s);
                EXPECT_LT(dist(drawingInkLocalToWorld(p, back, s), r + QPointF(150, 80)), 1e-9);
            }
        }
    }
}

// A middle taper below zero throws the ink over to the other side of the spine near the middle,
// and the inverse map brings it back. With start and end 1 and middle -1 the factor is
// 1 - 32 t^2 + 64 t^3 - 32 t^4: 0.1808 at t = 0.2, -0.4112 at t = 0.3 and -1 half way.
TEST(DrawingInkPlacement, NegativeMiddleTaperCrossesTheInkOverTheSpine)
{
    Segment s;
    s.drawingStrokes.push_back(lineStroke(QPointF(0, 0), QPointF(1, 1)));
    s.taperStart = 1.0;
    s.taperMiddle = -1.0;
    s.taperEnd = 1.0;
    // The hand placement: rest spine (20, 0) to (20, 100), target spine from (200, 100) along
    // (0.6, 0.8), its normal (-0.8, 0.6). The rest point (10, 50) lies 10 to the left of the rest
    // spine half way, a foot at rest (20, 50), which is (230, 140) in the world for every flip.
    const QPointF foot(230, 140);
    const QPointF rest(10, 50);
    for (int flips = 0; flips < 4; ++flips) {
        const DrawingInkPlacement p = handPlacement(flips & 1, flips & 2);
        const QPointF plain = drawingInkLocalToWorld(p, rest, nullptr);
        const QPointF tapered = drawingInkLocalToWorld(p, rest, &s);
        // f(1/2) = -1: the mirror image of the untapered point about its foot on the spine.
        EXPECT_LT(dist(plain + tapered, 2.0 * foot), 1e-9) << "flips " << flips;
        EXPECT_GT(dist(plain, tapered), 19.0) << "flips " << flips;
        for (const QPointF& r : {rest, QPointF(14, 20), QPointF(14, 30), QPointF(33, 62)}) {
            const QPointF w = drawingInkLocalToWorld(p, r, &s);
            EXPECT_LT(dist(drawingInkWorldToLocal(p, w, &s), r), 1e-9)
                << "flips " << flips << " rest " << r.x() << ", " << r.y();
        }
    }
    // Without flips: 10 across the spine becomes -10, so (200, 100) + 50 (0.6, 0.8) - 10 (-0.8,
    // 0.6) = (238, 134); at t = 0.3 the rest point (14, 30), 6 to the left, is 6 x 0.4112 =
    // 2.4672 across on the other side: (218, 124) + 2.4672 (0.8, -0.6).
    const DrawingInkPlacement p = handPlacement(false, false);
    EXPECT_LT(dist(drawingInkLocalToWorld(p, rest, &s), QPointF(238, 134)), 1e-9);
    EXPECT_LT(dist(drawingInkLocalToWorld(p, QPointF(14, 30), &s),
                   QPointF(218 + 0.8 * 2.4672, 124 - 0.6 * 2.4672)),
              1e-9);
    // Near the ends the factor is positive and the ink keeps its side: at t = 0.2 the rest point
    // (14, 20) is 6 x 0.1808 = 1.0848 across: (212, 116) + 1.0848 (-0.8, 0.6).
    EXPECT_LT(dist(drawingInkLocalToWorld(p, QPointF(14, 20), &s),
                   QPointF(212 - 0.8 * 1.0848, 116 + 0.6 * 1.0848)),
              1e-9);
    // The width factor uses the middle value's size: +1 half way.
    EXPECT_DOUBLE_EQ(drawingInkSegmentTaperAtPoint(s, &p, nullptr, nullptr, QPointF(20, 50), true),
                     1.0);
    // The cross warp crosses over too: 10 to the left of the rest spine becomes 10 to its right.
    const QPointF warped =
        applySegmentTaperCrossWarp(QPointF(10, 50), s, &p, nullptr, nullptr, true);
    EXPECT_LT(dist(warped, QPointF(30, 50)), 1e-9);
}

TEST(DrawingInkPlacement, WarpsScaleAcrossTheAxis)
{
    Segment s;
    s.drawingStrokes.push_back(lineStroke(QPointF(0, 0), QPointF(1, 1)));
    s.thickness = 2.0;
    const DrawingInkPlacement p = handPlacement(false, false);
    EXPECT_EQ(applyDrawingSegmentCrossFactorWarp(QPointF(15, 30), s, &p, nullptr, nullptr, true),
              QPointF(10, 30));
    // No placement and no figure: no axis, unchanged.
    EXPECT_EQ(
        applyDrawingSegmentCrossFactorWarp(QPointF(15, 30), s, nullptr, nullptr, nullptr, true),
        QPointF(15, 30));
    s.taperStart = 0.0;
    s.taperEnd = 0.0;
    EXPECT_EQ(applySegmentTaperCrossWarp(QPointF(15, 0), s, &p, nullptr, nullptr, true),
              QPointF(20, 0));
    EXPECT_DOUBLE_EQ(drawingInkSegmentTaperAtPoint(s, &p, nullptr, nullptr, QPointF(15, 100), true),
                     0.0);
}

TEST(DrawingInkPlacement, PathsRingsAndBulkMaps)
{
    const DrawingInkPlacement p = handPlacement(false, false);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.cubicTo(QPointF(10, 10), QPointF(20, 10), QPointF(20, 20));
    const QPainterPath mapped = mapDrawingInkPlacementPath(p, path, nullptr);
    ASSERT_EQ(mapped.elementCount(), 5);
    EXPECT_LT(dist(mapped.elementAt(4), drawingInkLocalToWorld(p, QPointF(20, 20), nullptr)), 1e-9);

    // Ring: inactive or short rings come back unchanged; straight short edges gain only the
    // closing point; a closing duplicate is dropped only from rings of four or more.
    const std::vector<QPointF> tri = {QPointF(20, 0), QPointF(20.3, 0.2), QPointF(20, 0.4)};
    EXPECT_EQ(mapDrawingInkPlacementFillRing(DrawingInkPlacement(), nullptr, tri, 1.0), tri);
    EXPECT_EQ(mapDrawingInkPlacementFillRing(p, nullptr, {tri[0], tri[1]}, 1.0).size(), 2u);
    const std::vector<QPointF> out = mapDrawingInkPlacementFillRing(p, nullptr, tri, 1.0);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out.front(), out.back());
    // A long edge is cut into pieces no longer than the limit.
    const std::vector<QPointF> big = {QPointF(0, 0), QPointF(8, 0), QPointF(8, 8), QPointF(0, 0)};
    const std::vector<QPointF> cut = mapDrawingInkPlacementFillRing(p, nullptr, big, 1.0);
    EXPECT_EQ(cut.size(), 1u + 8 + 8 + 16); // closing duplicate dropped: edges 8, 8, 11.3
    for (size_t i = 1; i < cut.size(); ++i)
        EXPECT_LE(dist(cut[i], cut[i - 1]), 1.0 + 1e-9);

    std::vector<DrawingStroke> strokes = {lineStroke(QPointF(10, 10), QPointF(30, 90))};
    strokes[0].holeContours.push_back(strokes[0].curves);
    const std::vector<DrawingStroke> original = strokes;
    transformDrawingStrokesInPlaceLocalToWorld(strokes, p);
    EXPECT_LT(
        dist(strokes[0].holeContours[0][0].p3, drawingInkLocalToWorld(p, QPointF(30, 90), nullptr)),
        1e-9);
    transformDrawingStrokesInPlaceWorldToLocal(strokes, p, nullptr);
    EXPECT_LT(dist(strokes[0].curves[0].cp2, original[0].curves[0].cp2), 1e-9);
}

TEST(DrawingInkPlacement, SignaturesAndPreviewTransform)
{
    Segment s;
    EXPECT_EQ(drawingInkPlacementFillCacheSignature(DrawingInkPlacement(), s),
              0x14650fb0739d0383ULL);
    const DrawingInkPlacement p = handPlacement(false, false);
    const auto a = drawingInkPlacementFillCacheSignature(p, s);
    s.taperMiddle = 0.5;
    EXPECT_NE(drawingInkPlacementFillCacheSignature(p, s), a);

    Figure f;
    std::vector<DrawingStroke> strokes = {lineStroke(QPointF(0, 0), QPointF(10, 0))};
    const auto m1 = drawingStrokeRestLocalMeshSignature(f, strokes);
    strokes[0].color = QColor(Qt::red);
    strokes[0].hasColor = true;
    EXPECT_EQ(drawingStrokeRestLocalMeshSignature(f, strokes), m1);
    strokes[0].curves[0].pressure1 = 0.5;
    EXPECT_NE(drawingStrokeRestLocalMeshSignature(f, strokes), m1);

    DrawingInkPlacement q = p;
    q.uniformScale = 2.0;
    const QTransform t = drawingInkPlacementPreviewTransform(q, nullptr);
    EXPECT_EQ(t.map(QPointF(20, 0)), QPointF(20, 0));
    EXPECT_EQ(t.map(QPointF(25, 10)), QPointF(30, 20));
    EXPECT_TRUE(drawingInkPlacementPreviewTransform(DrawingInkPlacement(), nullptr).isIdentity());
}

TEST(DrawingInkPlacement, SpineParameters)
{
    const DrawingInkPlacement p = handPlacement(false, false);
    EXPECT_DOUBLE_EQ(drawingInkSpineParameterLocal(p, QPointF(0, 25)), 0.25);
    EXPECT_DOUBLE_EQ(drawingInkSpineParameterLocal(p, QPointF(0, 250)), 1.0);
    EXPECT_DOUBLE_EQ(drawingInkSpineParameterWorld(p, QPointF(230, 140)), 0.5);
    EXPECT_DOUBLE_EQ(drawingInkSpineParameterWorld(DrawingInkPlacement(), QPointF(230, 140)), 0.0);
    LocalInkFixture f;
    EXPECT_DOUBLE_EQ(
        drawingInkSpineParameterForSegment(f.figure, *f.segment, nullptr, QPointF(240, 7)), 0.8);
}
