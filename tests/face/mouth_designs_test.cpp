/*
 * Runs generatedMouthStrokes for a style, a pose and a look, and pins the number, order, colours
 * and coordinates of the strokes it returns. The vector order is the paint order, so an index also
 * says what lies under what. Coordinates are centred on the mouth with y growing downwards, and an
 * unscaled mouth line is 68 wide, from x -34 to 34. Counts are asserted before strokes or points
 * are indexed, because an EXPECT would carry on and read past the end.
 */
#include "face/mouth_designs.h"
#include "face/mouth_strokes.h"

#include "mouth_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace mouthtest;

namespace {

// Passes kPreview in every call, so the expected coordinates in the tests below all hold for that
// one setting.
std::vector<DrawingStroke> mouth(int style, const MouthPose& pose, const GeneratedMouthLook& look)
{
    return generatedMouthStrokes(style, pose, look, kPreview);
}

// Fills in the style's own default look. Tests that change a look, or compare against its colours,
// fetch the same default themselves.
std::vector<DrawingStroke> mouth(int style, const MouthPose& pose)
{
    return mouth(style, pose, defaultGeneratedMouthLook(style));
}

// Sets only the opening; the other fields keep their MouthPose defaults, so a change in the
// strokes comes from open alone.
MouthPose openPose(double open)
{
    MouthPose pose;
    pose.open = open;
    return pose;
}

// Starts inside out, with left beyond right and top beyond bottom, so the first point added sets
// all four sides. With no points it stays inverted and its width is negative.
struct Box
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

// Measures the knots only. That is exact for shapes with straight edges such as the pixel row and
// the LED bars, but a curve bulging between two knots would reach outside this box.
Box mouthBox(const DrawingStroke& stroke)
{
    Box b;
    for (const QPointF& p : mouthKnots(stroke)) {
        b.left = std::min(b.left, p.x());
        b.right = std::max(b.right, p.x());
        b.top = std::min(b.top, p.y());
        b.bottom = std::max(b.bottom, p.y());
    }
    return b;
}

} // namespace

TEST(MouthDesigns, LineAtRestIsNinePointsOnTheMouthLine)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    look.taper = 1.0;
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthLine, MouthPose{}, look);
    ASSERT_EQ(strokes.size(), 1u);
    const DrawingStroke& line = strokes[0];
    EXPECT_FALSE(line.closed);
    EXPECT_FALSE(line.filled);
    EXPECT_EQ(line.color, QColor(20, 16, 18));
    EXPECT_DOUBLE_EQ(line.thickness, 1.375);
    const std::vector<QPointF> points = mouthKnots(line);
    ASSERT_EQ(points.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        // Nine points split the width of 68 into eight steps of 8.5: k = 0 gives -34, k = 4 gives
        // 0 and k = 8 gives 34.
        EXPECT_NEAR(points[k].x(), -34.0 + 8.5 * k, 1e-9);
        EXPECT_NEAR(points[k].y(), 0.0, 1e-9);
    }
    // Even with taper at 1 the ends keep a pressure of 0.15 instead of running out to nothing.
    EXPECT_NEAR(line.curves.front().pressure0, 0.15, 1e-12);
    EXPECT_NEAR(line.curves.back().pressure1, 0.15, 1e-12);
}

TEST(MouthDesigns, BeanOpenIsOneFilledTenPointOutline)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthBean);
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthBean, openPose(0.5));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].closed);
    EXPECT_TRUE(strokes[0].filled);
    EXPECT_EQ(strokes[0].fillGradient.primaryColor(), look.fill);
    // A closed outline has one curve per point, the last one leading back to the start, so ten
    // curves stand for ten points.
    EXPECT_EQ(strokes[0].curves.size(), 10u);
    // Half open is wide enough for other styles to show teeth or a tongue, so zero here is a
    // property of this style and not of a small opening.
    EXPECT_EQ(countColored(strokes, look.teeth), 0);
    EXPECT_EQ(countColored(strokes, look.tongue), 0);
}

TEST(MouthDesigns, ToothyOpenAlwaysDrawsInsideTongueAndTeethBand)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthToothy);
    // The list includes a barely open 0.1 because this style keeps all four pieces at that size,
    // unlike the fangs of Grimfang and Triangle, which are dropped when they get too short.
    for (double open : {0.1, 0.5, 1.0}) {
        const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthToothy, openPose(open));
        ASSERT_EQ(strokes.size(), 4u) << open;
        EXPECT_EQ(strokes[0].color, look.fill); // the inside, under everything
        EXPECT_TRUE(strokes[0].filled);
        EXPECT_EQ(strokes[1].color, look.tongue);
        EXPECT_EQ(strokes[1].curves.size(), 16u);
        EXPECT_EQ(strokes[2].color, look.teeth);
        EXPECT_EQ(strokes[2].curves.size(), 18u);
        EXPECT_EQ(strokes[3].color, look.line); // the outline, on top and unfilled
        EXPECT_FALSE(strokes[3].filled);
    }
    // Shut, it is a line like the others.
    EXPECT_EQ(mouth(GeneratedMouthToothy, MouthPose{}).size(), 1u);
}

TEST(MouthDesigns, GrimfangShutHangsTwoFangsBelowTheLine)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthGrimfang);
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthGrimfang, MouthPose{});
    ASSERT_EQ(strokes.size(), 3u);
    // The style is scaled by 1.05, so the half width is 35.7. The fang tips then sit at x = -14.28
    // and 14.28, and 7.35 below the line.
    const double halfWidth = 1.05 * 34.0;
    for (int f = 0; f < 2; ++f) {
        const DrawingStroke& fang = strokes[f];
        EXPECT_EQ(fang.color, look.line);
        EXPECT_TRUE(fang.filled);
        EXPECT_EQ(fang.fillGradient.primaryColor(), look.teeth);
        EXPECT_NEAR(fang.thickness, 0.35 * 2.25, 1e-12);
        const std::vector<QPointF> p = mouthKnots(fang);
        ASSERT_EQ(p.size(), 3u);
        // The left fang comes first. Swapping the two would look the same on screen but fail here.
        const double side = f == 0 ? -1.0 : 1.0;
        EXPECT_NEAR(p[1].x(), side * 0.4 * halfWidth, 1e-9);
        EXPECT_NEAR(p[1].y(), 7.0 * 1.05, 1e-9);
        // Both base points lie on the resting line at y = 0, so the fang joins the mouth without a
        // gap.
        EXPECT_NEAR(p[0].y(), 0.0, 1e-9);
        EXPECT_NEAR(p[2].y(), 0.0, 1e-9);
    }
    // The mouth line comes last and so covers the tops of the fangs.
    EXPECT_FALSE(strokes[2].closed);
}

TEST(MouthDesigns, GrimfangOpenShowsUpToNineTeethAndDropsThoseTooShort)
{
    const QColor teeth = defaultGeneratedMouthLook(GeneratedMouthGrimfang).teeth;
    struct Case
    {
        double open;
        int upper;
        int lower;
    };
    // At open 0.08 the opening is 3.024 x sqrt(1 - t^2) x 0.8 high (lift 0.4 x 1.05 x 1.15 x 0.8,
    // jaw 22 x 1.1 x 1.05 x 0.08): upper teeth take half of it, lower 0.35, so the two outer lower
    // teeth (t = +-0.525) are 0.72 high and skipped.
    for (const Case& c : {Case{1.0, 5, 4}, Case{0.08, 5, 2}}) {
        int upper = 0;
        int lower = 0;
        for (const DrawingStroke& s : mouth(GeneratedMouthGrimfang, openPose(c.open))) {
            // Teeth are picked out by their fill-like stroke colour, which the outline and the
            // inside do not share, so the counts do not depend on where the teeth stand in the
            // vector.
            if (s.color != teeth)
                continue;
            // A tooth is three knots: base, tip, base. Comparing the tip with the first base point
            // is enough to tell which way it points.
            const std::vector<QPointF> p = mouthKnots(s);
            ASSERT_EQ(p.size(), 3u);
            // An upper tooth points down (its tip below its base), a lower one up.
            if (p[1].y() > p[0].y())
                ++upper;
            else
                ++lower;
        }
        EXPECT_EQ(upper, c.upper) << c.open;
        EXPECT_EQ(lower, c.lower) << c.open;
    }
}

TEST(MouthDesigns, TriangleFangNeedsOpenAbove015AndRoomForIt)
{
    struct Case
    {
        double open;
        double upperLift;
        bool fang;
    };
    // With upperLift 1 the opening at t = 0.42 is tall enough already at open 0.15, which is
    // still not above 0.15; with the default lift, open 0.16 gives a fang of 0.73 only.
    for (const Case& c : {Case{0.15, 1.0, false}, Case{0.16, 1.0, true}, Case{0.16, 0.0, false},
                          Case{0.2, 0.0, true}, Case{1.0, 0.0, true}}) {
        GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthTriangle);
        look.upperLift = c.upperLift;
        const std::vector<DrawingStroke> strokes =
            mouth(GeneratedMouthTriangle, openPose(c.open), look);
        EXPECT_EQ(countColored(strokes, look.teeth), c.fang ? 1 : 0)
            << c.open << " " << c.upperLift;
        // The tongue is expected in all five cases, so a missing fang cannot be explained by the
        // mouth having been drawn shut.
        EXPECT_EQ(countColored(strokes, look.tongue), 1);
    }
}

TEST(MouthDesigns, PixelShutIsOneRowOfSixUnitCells)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthPixel);
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthPixel, MouthPose{});
    ASSERT_EQ(strokes.size(), 1u);
    const DrawingStroke& row = strokes[0];
    EXPECT_TRUE(row.closed);
    EXPECT_TRUE(row.filled);
    EXPECT_EQ(row.color, look.line);
    EXPECT_EQ(row.fillGradient.primaryColor(), look.line);
    EXPECT_EQ(row.joinStyle, StrokeJoinMiter);
    EXPECT_DOUBLE_EQ(row.thickness, 0.5);
    // 68 / 6 rounds to 11 columns, centred: x from -33 to 33.
    const Box b = mouthBox(row);
    // 68 / 6 is 11.33, so 11 columns of 6 make the row 66 wide and not 68. Centring puts 33 on
    // either side.
    EXPECT_NEAR(b.left, -33.0, 1e-9);
    EXPECT_NEAR(b.right, 33.0, 1e-9);
    EXPECT_NEAR(b.top, -3.0, 1e-9);
    EXPECT_NEAR(b.bottom, 3.0, 1e-9);
    for (const QPointF& p : mouthKnots(row)) {
        EXPECT_NEAR(std::fabs(p.y()), 3.0, 1e-9);
        // std::remainder gives the signed distance to the nearest multiple of 6, so a point a hair
        // short of a grid line yields a tiny negative number. std::fmod would yield almost 6 there
        // and fail.
        EXPECT_NEAR(std::remainder(p.x() + 33.0, 6.0), 0.0, 1e-9);
    }
}

TEST(MouthDesigns, PixelOpenSnapsToTheGridAndShowsTeethForTuckedLip)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthPixel);
    std::vector<DrawingStroke> strokes = mouth(GeneratedMouthPixel, openPose(0.8));
    ASSERT_EQ(strokes.size(), 2u); // fill, then outline
    EXPECT_EQ(strokes[0].color, look.fill);
    EXPECT_EQ(strokes[1].color, look.line);
    EXPECT_FALSE(strokes[1].filled);
    // Open, the edges lie on multiples of 6, whereas the shut row is centred on y = 0 and has its
    // edges at -3 and 3. The two grids are half a cell apart.
    for (const QPointF& p : mouthKnots(strokes[1]))
        EXPECT_NEAR(std::remainder(p.y(), 6.0), 0.0, 1e-9);

    MouthPose tucked;
    // Only lowerLip is set and open keeps its default, so the lip alone has to bring out the
    // teeth.
    tucked.lowerLip = 1.0;
    strokes = mouth(GeneratedMouthPixel, tucked);
    EXPECT_EQ(countColored(strokes, look.teeth), 1);
}

TEST(MouthDesigns, LedShutIsNineDotsOnTheLine)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLed);
    // Nine bars share the width of 68, which gives a pitch of about 7.556, a bar width of about
    // 4.684 and a cell height of about 3.748.
    const double pitch = 68.0 / 9.0;
    const double barWidth = 0.62 * pitch;
    const double cell = 0.8 * barWidth;
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthLed, MouthPose{});
    ASSERT_EQ(strokes.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const DrawingStroke& bar = strokes[i];
        // The default line is transparent: the bars are edged in their lit colour at 0.5.
        EXPECT_EQ(bar.color, look.fill);
        EXPECT_EQ(bar.fillGradient.primaryColor(), look.fill);
        EXPECT_DOUBLE_EQ(bar.thickness, 0.5);
        EXPECT_EQ(bar.joinStyle, StrokeJoinMiter);
        const Box b = mouthBox(bar);
        EXPECT_NEAR(b.right - b.left, barWidth, 1e-9);
        EXPECT_NEAR(b.bottom - b.top, cell, 1e-9);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 0.0, 1e-9);
        // Each bar is centred in its slot: i = 0 gives about -30.22 and i = 4 gives exactly the
        // middle, 0.
        EXPECT_NEAR((b.left + b.right) / 2.0, (i + 0.5) * pitch - 34.0, 1e-9);
    }
}

TEST(MouthDesigns, LedOpenBarsAreWholeCellsTallestInTheMiddle)
{
    // The cell height is the one the shut mouth shows as a single dot, so an open bar is a stack
    // of such dots.
    const double cell = 0.8 * 0.62 * 68.0 / 9.0;
    for (double open : {0.1, 0.5, 1.0}) {
        const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthLed, openPose(open));
        ASSERT_EQ(strokes.size(), 9u);
        std::vector<double> heights;
        for (const DrawingStroke& bar : strokes) {
            const Box b = mouthBox(bar);
            heights.push_back(b.bottom - b.top);
        }
        for (double h : heights) {
            const double cells = h / cell;
            // Dividing by the cell height must leave a whole number. The next check sets the
            // minimum at one cell, so no bar goes dark.
            EXPECT_NEAR(cells, std::round(cells), 1e-9) << open;
            EXPECT_GE(std::round(cells), 1.0);
        }
        // The tallest height is compared with the middle bar's height and not its index, which
        // lets other bars tie with it.
        EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), heights[4], 1e-9) << open;
        // Heights are rounded to whole cells, so at 0.1 the bars may come out equal. A middle
        // strictly taller than the edge is required only from 0.5 up.
        if (open >= 0.5) {
            EXPECT_GT(heights[4], heights[0]) << open;
        }
    }
}

TEST(MouthDesigns, AccentThresholdsAreStrict)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    // Accents are switched on by hand so that the counts show dimples and the lip line on top of
    // the single mouth line.
    look.accents = true;
    struct Case
    {
        MouthPose pose;
        std::size_t strokes;
    };
    MouthPose smile20;
    smile20.smile = 0.2;
    MouthPose smile40;
    smile40.smile = 0.4;
    // Each limit is tried at its exact value and well above it, so turning a strict comparison
    // into an inclusive one changes a count and fails.
    const Case cases[] = {
        {smile20, 1u},        // exactly 0.2: no dimples
        {smile40, 3u},        // the line and two dimples
        {openPose(0.25), 1u}, // exactly 0.25: no line under the lower lip
        {openPose(0.5), 2u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouth(GeneratedMouthLine, c.pose, look).size(), c.strokes)
            << c.pose.smile << " " << c.pose.open;
}

TEST(MouthDesigns, DimplesFollowTheirCorners)
{
    // A shut mouth with smile 0.6. smile' = 0.6 x smileScale; k = 0.6 + 0.4 x min(2(smile' - 0.2),
    // 1) and s = k x scale; the half width is 34 x scale and the corners sit at curve(+-1) x scale
    // = -16 x smile' x scale. Grimfang draws its two fangs before the line.
    struct Case
    {
        int style;
        double smileScale, scale;
        std::size_t firstDimple;
    };
    // The last column is the number of strokes drawn before the dimples. The scales differ so that
    // a dimple placed or sized without the style's scale fails in at least one row.
    const Case cases[] = {
        {GeneratedMouthLine, 1.0, 1.0, 1},
        {GeneratedMouthGrimfang, 1.0, 1.05, 3},
        {GeneratedMouthTriangle, 1.0, 0.5, 1},
        {GeneratedMouthBig, 0.8, 1.1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        GeneratedMouthLook look = defaultGeneratedMouthLook(c.style);
        look.accents = true;
        MouthPose pose;
        pose.smile = 0.6;
        const std::vector<DrawingStroke> strokes = mouth(c.style, pose, look);
        // The dimples are the last two strokes, left then right, with nothing after them.
        ASSERT_EQ(strokes.size(), c.firstDimple + 2);
        const double smile = 0.6 * c.smileScale;
        // For the Line style smile' is 0.6, so s = 0.6 + 0.4 x 0.8 = 0.92 and the left dimple
        // starts at (-35.84, -13.74). The min stops the growth once smile' reaches 0.7.
        const double s = (0.6 + 0.4 * std::min(2.0 * (smile - 0.2), 1.0)) * c.scale;
        const double hw = 34.0 * c.scale;
        const double cy = -16.0 * smile * c.scale;
        const std::vector<QPointF> left = mouthKnots(strokes[c.firstDimple]);
        ASSERT_EQ(left.size(), 3u);
        EXPECT_NEAR(left[0].x(), -hw - 2.0 * s, 1e-9);
        EXPECT_NEAR(left[0].y(), cy - 4.5 * s, 1e-9);
        EXPECT_NEAR(left[1].x(), -hw - 4.5 * s, 1e-9);
        EXPECT_NEAR(left[1].y(), cy - 0.5 * s, 1e-9);
        EXPECT_NEAR(strokes[c.firstDimple].thickness, 0.6 * look.thickness, 1e-12);
        const std::vector<QPointF> right = mouthKnots(strokes[c.firstDimple + 1]);
        ASSERT_EQ(right.size(), 3u);
        EXPECT_NEAR(right[2].x(), hw + 2.5 * s, 1e-9);
        EXPECT_NEAR(right[2].y(), cy + 3.5 * s, 1e-9);
    }
}

TEST(MouthDesigns, StitchedCrossesEveryInnerPoint)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthStitched);
    std::vector<DrawingStroke> strokes = mouth(GeneratedMouthStitched, MouthPose{});
    // The line and seven stitches across its inner points, 9 long and upright on a flat line.
    ASSERT_EQ(strokes.size(), 8u);
    for (std::size_t k = 1; k < strokes.size(); ++k) {
        const std::vector<QPointF> p = mouthKnots(strokes[k]);
        ASSERT_EQ(p.size(), 2u);
        // Equal x at both ends makes the stitch upright. The length is taken as an absolute value,
        // so either end may come first.
        EXPECT_NEAR(p[0].x(), p[1].x(), 1e-9);
        EXPECT_NEAR(std::fabs(p[1].y() - p[0].y()), 9.0, 1e-9);
        EXPECT_NEAR(strokes[k].thickness, 0.7 * look.thickness, 1e-12);
    }
    strokes = mouth(GeneratedMouthStitched, openPose(0.6));
    // The outline, then seven stitches for each of the two lips, since an open mouth has an upper
    // and a lower edge to cross.
    EXPECT_EQ(strokes.size(), 1u + 7u + 7u);
}

TEST(MouthDesigns, CartoonLipsAddAShine)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthCartoonLips);
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthCartoonLips, MouthPose{});
    ASSERT_EQ(strokes.size(), 3u); // lips, opening, shine
    EXPECT_EQ(strokes[0].fillGradient.primaryColor(), look.fill);
    EXPECT_EQ(strokes[1].color, look.inside);
    // The shine is white but slightly see-through, with alpha 210. The alpha is part of the
    // comparison, so plain opaque white would not match.
    EXPECT_EQ(strokes[2].color, QColor(255, 255, 255, 210));
    EXPECT_NEAR(strokes[2].thickness, 1.2, 1e-12);
    EXPECT_FALSE(strokes[2].closed);
}

TEST(MouthDesigns, CartoonLipsShineRunsAlongTheLowerLipLeftOfCentre)
{
    // The shine joins the midpoints between the outer and inner lower-lip points at t = -0.4 and
    // t = -0.2. With no smile the lip line there is G s and the outer edge 9 K s lower, where
    // K = 1.7, G = 16 open, s = (1 - t^2)^0.6; x is 36 t outside and 0.88 x 36 t inside.
    const auto midpoint = [](double t, double open) {
        const double s = std::pow(1.0 - t * t, 0.6);
        const double line = 16.0 * open * s;
        const double outer = line + 9.0 * 1.7 * s;
        return QPointF((36.0 * t + 0.88 * 36.0 * t) / 2.0, (line + outer) / 2.0);
    };
    for (const double open : {0.0, 0.5}) {
        SCOPED_TRACE(open);
        const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthCartoonLips, openPose(open));
        // Calling back() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(strokes.empty());
        const DrawingStroke& shine = strokes.back();
        ASSERT_EQ(shine.color, QColor(255, 255, 255, 210));
        const std::vector<QPointF> ends = mouthKnots(shine);
        ASSERT_EQ(ends.size(), 2u);
        // The stroke runs from the point farther from the centre towards the nearer one, so the
        // order of its two ends matters here.
        const QPointF from = midpoint(-0.4, open);
        const QPointF to = midpoint(-0.2, open);
        EXPECT_NEAR(ends[0].x(), from.x(), 1e-9);
        EXPECT_NEAR(ends[0].y(), from.y(), 1e-9);
        EXPECT_NEAR(ends[1].x(), to.x(), 1e-9);
        EXPECT_NEAR(ends[1].y(), to.y(), 1e-9);
    }
}

TEST(MouthDesigns, BrushSettingsGoToTheMainLineOnly)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthToothy);
    look.brush.index = 3;
    const std::vector<DrawingStroke> strokes = mouth(GeneratedMouthToothy, openPose(0.5), look);
    ASSERT_EQ(strokes.size(), 4u);
    // Covers all strokes but the last. Writing k + 1 < size() avoids size() - 1, which wraps round
    // to a huge number for an empty vector.
    for (std::size_t k = 0; k + 1 < strokes.size(); ++k)
        EXPECT_FALSE(strokes[k].hasBrush) << k;
    // The outline is drawn last, so the brush has to arrive on the last stroke with its index
    // intact, while the inside, tongue and teeth stay plain.
    EXPECT_TRUE(strokes.back().hasBrush);
    EXPECT_EQ(strokes.back().brush.index, 3);
}
