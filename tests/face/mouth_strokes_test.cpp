/*
 * Checks how a mouth pose and a look turn into ink strokes, and how those strokes replace the
 * content of a segment. Most tests generate strokes for a preview box and convert their points
 * back to mouth units, or pick a part out by its colour. The later tests cover the steps beneath:
 * pen taper, adjusting the pose to the look, colour fallbacks and dropping repeated points.
 */
#include "face/mouth_strokes.h"

#include "model/segment.h"
#include "mouth_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mouthtest;

namespace {

GeneratedMouthLook contourLook()
{
    return defaultGeneratedMouthLook(GeneratedMouthContour);
}

// Finds a part by its colour, so it can tell parts apart only while the look gives them different
// colours. The first match wins. The pointer leads into the caller's vector and must not outlive
// it.
const DrawingStroke* strokeOfColor(const std::vector<DrawingStroke>& strokes, const QColor& color)
{
    for (const DrawingStroke& s : strokes)
        if (s.color == color)
            return &s;
    return nullptr;
}

} // namespace

TEST(ContourMouth, RestPoseOutlineRunsFromUpperLipToLowerLipAndOpeningCollapses)
{
    const GeneratedMouthLook look = contourLook();
    const std::vector<DrawingStroke> strokes =
        generatedMouthStrokes(GeneratedMouthContour, MouthPose{}, look, kPreview);
    // Outline and the collapsed opening; no tongue and no teeth.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(countColored(strokes, look.tongue), 0);
    EXPECT_EQ(countColored(strokes, look.teeth), 0);

    // The outline comes first and the opening second. Tests that index the strokes directly depend
    // on this order.
    const DrawingStroke& outline = strokes[0];
    EXPECT_TRUE(outline.closed);
    EXPECT_EQ(outline.color, look.line);
    ASSERT_EQ(outline.curves.size(), 20u);
    // Point 5 is the upper lip at the centre (7 units of lip less the 2.2 dip), point 15 the
    // lower lip at the centre (9 units).
    const std::vector<QPointF> outer = mouthKnots(outline);
    // Y grows downwards, so the upper lip is negative: -(7 - 2.2) = -4.8.
    EXPECT_NEAR(outer[5].x(), 0.0, 1e-9);
    EXPECT_NEAR(outer[5].y(), -4.8, 1e-9);
    EXPECT_NEAR(outer[15].x(), 0.0, 1e-9);
    EXPECT_NEAR(outer[15].y(), 9.0, 1e-9);

    const DrawingStroke& opening = strokes[1];
    EXPECT_EQ(opening.color, look.inside);
    EXPECT_TRUE(opening.filled);
    EXPECT_EQ(opening.fillGradient.primaryColor(), look.inside);
    EXPECT_DOUBLE_EQ(opening.thickness, 1.2);
    // The control points are checked along with the end points, because a handle off the lip line
    // would make the closed opening bulge.
    for (const ThickCubic& c : opening.curves)
        for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3})
            EXPECT_NEAR(toMouth(p).y(), 0.0, 1e-9);
}

TEST(ContourMouth, EveryStrokeCarriesColourWidthAndAnId)
{
    MouthPose pose;
    pose.open = 0.8;
    pose.tongue = 1.0;
    for (int style = 0; style <= 11; ++style) {
        // A style that yields no strokes passes here without a check; the number of strokes is
        // tested elsewhere.
        for (const DrawingStroke& s :
             generatedMouthStrokes(style, pose, defaultGeneratedMouthLook(style), kPreview)) {
            EXPECT_TRUE(s.hasColor) << style;
            EXPECT_TRUE(s.hasThickness) << style;
            EXPECT_FALSE(s.id.isEmpty()) << style;
            if (s.filled) {
                EXPECT_TRUE(s.hasFillGradient) << style;
            }
        }
    }
}

TEST(ContourMouth, StyleZeroBuildsFromThePoseAndStyleElevenDrawsNothingWithoutContours)
{
    const GeneratedMouthLook look = contourLook();
    for (int style : {int(GeneratedMouthContour), int(GeneratedMouthContourLive)}) {
        Segment segment;
        segment.length = 60.0;
        applyGeneratedMouthToSegment(segment, {}, {}, style, MouthPose{}, look);
        int drawn = 0;
        // Strokes without curves are not counted, so the test asks what is visibly drawn and not
        // how many entries the segment holds.
        for (const DrawingStroke& s : segment.drawingStrokes)
            drawn += s.curves.empty() ? 0 : 1;
        if (style == GeneratedMouthContour)
            EXPECT_EQ(drawn, 2);
        else
            EXPECT_EQ(drawn, 0);
        EXPECT_TRUE(segment.inkLocalSpace);
    }
    EXPECT_TRUE(
        generatedMouthStrokes(GeneratedMouthContourLive, MouthPose{}, look, kPreview).empty());
}

TEST(ContourMouth, SegmentBecomesALocalInkDrawingWithASquareBox)
{
    struct Case
    {
        double length;
        double side;
    };
    // The box side is the segment's length but at least 24: 10 gives 24, 60 stays 60, and a
    // negative length also gives 24.
    for (const Case& c : {Case{10.0, 24.0}, Case{60.0, 60.0}, Case{-1.0, 24.0}}) {
        Segment segment;
        segment.length = c.length;
        segment.thickness = 3.0;
        // The groups, image point, thickness and old stroke start with values that differ from the
        // expected ones, so a field the call failed to reset would show.
        segment.imageGroupId = 4;
        segment.segGroupId = 7;
        segment.imageStartPoint = QPointF(0.1, 0.2);
        DrawingStroke old;
        old.id = QStringLiteral("old");
        segment.drawingStrokes.push_back(old);
        applyGeneratedMouthToSegment(segment, {}, {}, GeneratedMouthContour, MouthPose{},
                                     contourLook());
        EXPECT_EQ(segment.inkRestBounds, QRectF(0.0, 0.0, c.side, c.side)) << c.length;
        EXPECT_TRUE(segment.inkLocalSpace);
        EXPECT_EQ(segment.thickness, 0.0);
        EXPECT_EQ(segment.imageGroupId, -1);
        EXPECT_EQ(segment.segGroupId, -1);
        // The image line runs down the middle of the box, from the centre of the top edge to the
        // centre of the bottom edge, in fractions of the box.
        EXPECT_EQ(segment.imageStartPoint, QPointF(0.5, 0.0));
        EXPECT_EQ(segment.imageEndPoint, QPointF(0.5, 1.0));
        for (const DrawingStroke& s : segment.drawingStrokes)
            EXPECT_NE(s.id, QStringLiteral("old"));
    }
}

TEST(ContourMouth, PreviewBoxCentresTheMouthWithHalfWidth27Point6)
{
    const std::vector<DrawingStroke> strokes =
        generatedMouthStrokes(GeneratedMouthContour, MouthPose{}, contourLook(), kPreview);
    ASSERT_FALSE(strokes.empty());
    const std::vector<QPointF> ink = knots(strokes[0]);
    // The outline's corners are its points 0 (left) and 10 (right) on the lip line.
    EXPECT_NEAR(ink[0].x(), 30.0 - 27.6, 1e-9);
    EXPECT_NEAR(ink[10].x(), 30.0 + 27.6, 1e-9);
    EXPECT_NEAR(ink[0].y(), 30.0, 1e-6);
    EXPECT_NEAR(ink[10].y(), 30.0, 1e-6);
    double minX = 1e9, maxX = -1e9;
    for (const QPointF& p : ink) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
    }
    EXPECT_NEAR((minX + maxX) / 2.0, 30.0, 1e-9);
}

// Full transparency acts differently on the two parts. The outline keeps its line and only loses
// its fill, while the opening is left out, so the count falls from two strokes to one.
TEST(ContourMouth, TransparentFillAndInsideLeaveOutlineUnfilledAndOpeningOut)
{
    GeneratedMouthLook look = contourLook();
    look.fill.setAlpha(0);
    std::vector<DrawingStroke> strokes =
        generatedMouthStrokes(GeneratedMouthContour, MouthPose{}, look, kPreview);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_FALSE(strokes[0].filled);

    look = contourLook();
    look.inside.setAlpha(0);
    strokes = generatedMouthStrokes(GeneratedMouthContour, MouthPose{}, look, kPreview);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].filled);
    EXPECT_EQ(strokes[0].fillGradient.primaryColor(), look.fill);
}

TEST(ContourMouth, TongueAmountIsCappedAtOne)
{
    const GeneratedMouthLook look = contourLook();
    MouthPose pose;
    pose.open = 0.5;
    pose.tongue = 1.0;
    const std::vector<DrawingStroke> one =
        generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview);
    pose.tongue = 1.5;
    const std::vector<DrawingStroke> more =
        generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview);
    // The half amount is the counter-check: without it, the equal curves for 1.0 and 1.5 could
    // also mean that the amount has no effect at all.
    pose.tongue = 0.5;
    const std::vector<DrawingStroke> half =
        generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview);
    const DrawingStroke* a = strokeOfColor(one, look.tongue);
    const DrawingStroke* b = strokeOfColor(more, look.tongue);
    const DrawingStroke* c = strokeOfColor(half, look.tongue);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->curves, b->curves);
    EXPECT_NE(a->curves, c->curves);
    // Seven points along the lower lip and four lifted back towards the upper lip.
    EXPECT_EQ(a->curves.size(), 11u);

    // A tongue this slight gets no stroke. The temporary vector lives until the comparison ends,
    // so the returned pointer is not used after it.
    pose.tongue = 0.05;
    EXPECT_EQ(strokeOfColor(generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview),
                            look.tongue),
              nullptr);
}

TEST(ContourMouth, TeethShowFromOpenOrTuckedLowerLip)
{
    const GeneratedMouthLook look = contourLook();
    struct Case
    {
        double open;
        double lowerLip;
        bool teeth;
    };
    // Either value alone is enough, and the limit of 0.3 is inclusive: 0.29 shows no teeth, 0.3
    // does.
    for (const Case& c : {Case{0.29, 0.0, false}, Case{0.3, 0.0, true}, Case{0.0, 0.29, false},
                          Case{0.0, 0.3, true}}) {
        MouthPose pose;
        pose.open = c.open;
        pose.lowerLip = c.lowerLip;
        const std::vector<DrawingStroke> strokes =
            generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview);
        EXPECT_EQ(countColored(strokes, look.teeth), c.teeth ? 1 : 0)
            << c.open << " " << c.lowerLip;
    }
}

// The tongue and the teeth run through the points the inner contour gives them: the tongue along
// seven lower-lip points and four lifted towards the upper lip, the teeth along the upper lip and
// back 5 units lower, never below the lower lip. Each span of the smooth closed shape starts on
// its point, in mouth units.
TEST(ContourMouth, TongueAndTeethRunThroughTheirContourPoints)
{
    const GeneratedMouthLook look = contourLook();
    MouthPose pose;
    pose.open = 0.5;
    pose.tongue = 1.0;
    QList<QPointF> outer, inner;
    // The expected points start from the adjusted pose, since the strokes are drawn from the pose
    // after the look has acted on it.
    buildMouthContours(adjustedMouthPose(pose, look), outer, inner, 1.0, 1.0);
    ASSERT_EQ(inner.size(), 20);
    // Half the number of contour points. Upper-lip point k and lower-lip point 2h - k face each
    // other, which is how the code below pairs the lips.
    const int h = 10;

    std::vector<QPointF> tongue;
    for (int k = 18; k >= 12; --k) // 2h - 2 down to 2h - max(h, 4) + 2
        tongue.push_back(inner[k]);
    const double amount = 0.85; // 0.3 + 0.55, at most 0.85
    // Runs for j = 0 to 3, pairing lower points 13 to 16 with upper points 7 to 4. The lift
    // follows a half ellipse: at j = 2, u is 0 and the point rises by the full 0.85 of the gap,
    // while at j = 0, u is 0.4 / 0.7 and the share is about 0.70. The max keeps the square root's
    // argument from going negative.
    for (int j = 0; h - j >= 7; ++j) {
        const QPointF low = inner[h + 3 + j];
        const QPointF up = inner[h - 3 - j];
        const double u = (2.0 * (h - j - 3) / h - 1.0) / 0.7;
        const double f = amount * std::sqrt(std::max(1.0 - u * u, 0.0));
        tongue.push_back(QPointF(low.x(), low.y() + (up.y() - low.y()) * f));
    }
    ASSERT_EQ(tongue.size(), 11u);

    std::vector<QPointF> teeth;
    for (int k = 1; k <= h - 1; ++k)
        teeth.push_back(inner[k]);
    // Going back in reverse order closes the shape without crossing itself. With the corners 0 and
    // h left out, there are 9 points each way, 18 in all.
    for (int k = h - 1; k >= 1; --k)
        teeth.push_back(QPointF(inner[k].x(), std::min(inner[k].y() + 5.0, inner[2 * h - k].y())));

    const std::vector<DrawingStroke> strokes =
        generatedMouthStrokes(GeneratedMouthContour, pose, look, kPreview);
    struct Case
    {
        // The points are held by reference, so the tongue and teeth vectors must outlive the
        // cases.
        const char* what;
        QColor color;
        const std::vector<QPointF>& points;
    };
    for (const Case& c : {Case{"tongue", look.tongue, tongue}, Case{"teeth", look.teeth, teeth}}) {
        SCOPED_TRACE(c.what);
        const DrawingStroke* stroke = strokeOfColor(strokes, c.color);
        ASSERT_TRUE(stroke);
        EXPECT_TRUE(stroke->filled);
        // A closed shape has one span per point, so comparing each span's start covers all the
        // points.
        ASSERT_EQ(stroke->curves.size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const QPointF at = toMouth(stroke->curves[k].p0);
            EXPECT_NEAR(at.x(), c.points[k].x(), 1e-9) << k;
            EXPECT_NEAR(at.y(), c.points[k].y(), 1e-9) << k;
        }
    }
}

TEST(MouthTaper, TaperOneThinsCornersToPoint15AndTaperZeroKeepsFullWidth)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    look.taper = 1.0;
    std::vector<DrawingStroke> strokes =
        generatedMouthStrokes(GeneratedMouthLine, MouthPose{}, look, kPreview);
    ASSERT_EQ(strokes.size(), 1u);
    const std::vector<ThickCubic>& c = strokes[0].curves;
    // Eight spans join nine points, with t running from -1 at one corner through 0 at point 4 to 1
    // at the other. The width is 1 - 0.85 t², which gives 0.15 at the corners.
    ASSERT_EQ(c.size(), 8u);
    EXPECT_NEAR(c.front().pressure0, 0.15, 1e-12);
    EXPECT_NEAR(c.back().pressure1, 0.15, 1e-12);
    EXPECT_NEAR(c[4].pressure0, 1.0, 1e-12); // the centre
    // Points at t = +-0.5 get 1 - 0.85 / 4.
    EXPECT_NEAR(c[2].pressure0, 1.0 - 0.85 * 0.25, 1e-12);
    // Pressure runs linearly along a span, so the first handle sits a third of the way: from
    // 0.7875 towards 0.946875 that is 0.840625.
    EXPECT_NEAR(c[2].pressureCp1, c[2].pressure0 + (c[2].pressure1 - c[2].pressure0) / 3.0, 1e-12);

    look.taper = 0.0;
    strokes = generatedMouthStrokes(GeneratedMouthLine, MouthPose{}, look, kPreview);
    for (const ThickCubic& span : strokes[0].curves) {
        EXPECT_EQ(span.pressure0, 1.0);
        EXPECT_EQ(span.pressureCp1, 1.0);
        EXPECT_EQ(span.pressureCp2, 1.0);
        EXPECT_EQ(span.pressure1, 1.0);
    }

    // A closed outline thins at both corners too.
    look.taper = 1.0;
    // An open pose turns the single line into a closed outline, whose corners are the starts of
    // spans 0 and 7 and not the two ends of the list.
    MouthPose open;
    open.open = 0.5;
    strokes = generatedMouthStrokes(GeneratedMouthLine, open, look, kPreview);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_NEAR(strokes[0].curves.front().pressure0, 0.15, 1e-12); // the right corner
    EXPECT_NEAR(strokes[0].curves[7].pressure0, 0.15, 1e-12);      // the left corner
}

TEST(ContourMouth, StyleAboveElevenLeavesAnEmptyLocalInkDrawing)
{
    // Styles on both sides of the known range behave alike: the old stroke is removed and nothing
    // replaces it, yet the segment still becomes a local ink drawing with its box set from the
    // length.
    for (int style : {12, 40, -1}) {
        Segment segment;
        segment.length = 50.0;
        DrawingStroke old;
        segment.drawingStrokes.push_back(old);
        applyGeneratedMouthToSegment(segment, {}, {}, style, MouthPose{},
                                     defaultGeneratedMouthLook(1));
        EXPECT_TRUE(segment.inkLocalSpace) << style;
        EXPECT_TRUE(segment.drawingStrokes.empty()) << style;
        EXPECT_EQ(segment.inkRestBounds, QRectF(0.0, 0.0, 50.0, 50.0));
    }
}

TEST(MouthLook, AdjustedPoseFollowsExaggerationMaxOpenAndMood)
{
    struct Case
    {
        double exaggerate, maxOpen, mood, lookSmirk;
        MouthPose pose;
        double open, smile, smirk;
    };
    // The first row doubles 0.3 and 0.2 to 0.6 and 0.4; in the second, the maximum of 0.5 caps the
    // opening. Mood -1 mirrors the frown rule for a smile: 0.4 * 0.15 - 0.55 = -0.49. In the last
    // row exaggeration and the look's smirk multiply to 0.3 * 3 * 2 = 1.8, which is capped at 1.
    const Case cases[] = {
        {2.0, 1.0, 0.0, 1.0, {0.3, 0.2}, 0.6, 0.4, 0.0},
        {2.0, 0.5, 0.0, 1.0, {0.3, 0.2}, 0.5, 0.4, 0.0},
        // mood 0.5 damps a frown by 1 - 0.425, then lifts it by 0.275
        {1.0, 1.0, 0.5, 1.0, {0.0, -0.4}, 0.0, -0.4 * 0.575 + 0.275, 0.0},
        {1.0, 1.0, -1.0, 1.0, {0.0, 0.4}, 0.0, 0.4 * 0.15 - 0.55, 0.0},
        {1.0, 1.0, 0.0, 2.0, {0.0, 0.0, 0.0, 0.3}, 0.0, 0.0, 0.6},
        {3.0, 1.0, 0.0, 2.0, {0.0, 0.0, 0.0, 0.3}, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        GeneratedMouthLook look;
        look.exaggerate = c.exaggerate;
        look.maxOpen = c.maxOpen;
        look.mood = c.mood;
        look.smirk = c.lookSmirk;
        const MouthPose p = adjustedMouthPose(c.pose, look);
        EXPECT_NEAR(p.open, c.open, 1e-12);
        EXPECT_NEAR(p.smile, c.smile, 1e-12);
        EXPECT_NEAR(p.smirk, c.smirk, 1e-12);
    }
}

TEST(MouthPen, InvalidColoursFallBackToInk)
{
    GeneratedMouthLook look;
    // A default QColor is invalid. Line and inside then become opaque ink, but the fill gets the
    // same ink with alpha 0, so a missing fill colour leaves the mouth unfilled. The thickness of
    // 100 is limited to 40.
    look.line = QColor();
    look.fill = QColor();
    look.inside = QColor();
    look.thickness = 100.0;
    const MouthPen pen = mouthPenFromLook(look);
    EXPECT_EQ(pen.line, QColor(20, 16, 18));
    EXPECT_EQ(pen.fill, QColor(20, 16, 18, 0));
    EXPECT_EQ(pen.inside, QColor(20, 16, 18));
    EXPECT_FALSE(pen.fillVisible);
    EXPECT_EQ(pen.thickness, 40.0);
}

TEST(MouthPoints, RepeatedPointsCollapse)
{
    QList<QPointF> points;
    appendPointUnlessRepeated(points, QPointF(0.0, 3.0));
    appendPointUnlessRepeated(points, QPointF(0.0, 3.0));
    appendPointUnlessRepeated(points, QPointF(1e-13, 3.0)); // within 1e-12 of zero
    appendPointUnlessRepeated(points, QPointF(6.0, 3.0));
    // A step of 1e-9 is well above the tolerance, so this point is kept. The three that remain are
    // the first, the fourth and this one.
    appendPointUnlessRepeated(points, QPointF(6.0, 3.0 + 1e-9));
    EXPECT_EQ(points.size(), 3);
}
