/*
 * Feeds painted pictures and hand-made contours through outline tracing, contour rasterising and
 * contour meshing, and checks the results against figures worked out by hand. The tracing tests
 * paint alpha into a Picture and pass its bytes to skinTraceAlphaOutline; the mesh tests skip
 * tracing and give contours straight to skinBuildContourMesh or skinContourRaster. Orientation
 * links the two stages: outer loops have positive signed area and holes negative, and the mesher
 * cuts a hole for an inner contour of opposite sign. Failure in either stage means false plus an
 * emptied or reset output, so the failure tests start from filled outputs.
 */
#include "skin/skin_contour_mesh.h"
#include "skin/skin_mask_raster.h"
#include "skin/skin_mesh_services.h"

#include "skin/skin_mesh_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using skinmeshcheck::Picture;

namespace {

using Contours = std::vector<std::vector<QPointF>>;

// Clockwise on screen (positive signed area).
std::vector<QPointF> contourSquare(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
}

// Works on its own copy and flips the sign of the area: contourSquare(30, 30, 70, 70) goes from
// +1600 to -1600, which turns it from a filled shape into a hole for skinBuildContourMesh.
std::vector<QPointF> reversedContour(std::vector<QPointF> contour)
{
    std::reverse(contour.begin(), contour.end());
    return contour;
}

bool traceOutline(const Picture& picture, Contours& out)
{
    return skinTraceAlphaOutline(picture.bytes.data(), picture.width, picture.height, out);
}

// Zero inside the rectangle or on its edge, since on each axis the larger of the two overshoots is
// floored at 0. Beyond a corner both axes count: (13, 14) against 0 to 10 gives dx 3, dy 4 and a
// distance of 5. That makes the limit round a corner an arc, as on a rounded outline.
double distanceOutsideRect(const QPointF& p, const QRectF& r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

TEST(SkinAlphaOutlineTest, PicturesWithoutAnOutlineGiveFalseAndNoLoop)
{
    const struct
    {
        const char* name;
        int width;
        int height;
        bool null;
        bool lonePixel;
    } cases[] = {
        {"1 x 50", 1, 50, false, false},
        {"null pointer", 50, 50, true, false},
        {"fully transparent", 50, 50, false, false},
        {"a lone pixel", 50, 50, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1-pixel-wide picture is opaque, so its width is what leaves it without an outline;
        // the others start transparent.
        Picture picture(c.width, c.height, c.width == 1 ? 255 : 0);
        if (c.lonePixel)
            picture.fill(20, 20, 21, 21, 255);
        // Starts with a loop in it, so an early return that forgets to clear the output fails the
        // test.
        Contours out = {contourSquare(0, 0, 5, 5)};
        EXPECT_FALSE(
            skinTraceAlphaOutline(c.null ? nullptr : picture.bytes.data(), c.width, c.height, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(SkinAlphaOutlineTest, ASquareGivesOneLoopThroughItsFourCorners)
{
    // A lone pixel elsewhere is cleaned away.
    Picture picture(50, 50);
    // The far bounds of fill are exclusive: columns and rows 10 to 29 are set, and the outline
    // runs along pixel edges at 10 and 30, giving 20 × 20 = 400.
    picture.fill(10, 10, 30, 30, 255);
    picture.fill(40, 40, 41, 41, 255);
    Contours out;
    ASSERT_TRUE(traceOutline(picture, out));
    ASSERT_EQ(out.size(), 1u);
    const std::set<std::pair<double, double>> corners(
        {{10.0, 10.0}, {30.0, 10.0}, {30.0, 30.0}, {10.0, 30.0}});
    std::set<std::pair<double, double>> traced;
    for (const QPointF& p : out[0])
        traced.insert({p.x(), p.y()});
    // The set hides repeated points and ignores where the loop starts, so the point count is
    // checked separately.
    EXPECT_EQ(out[0].size(), 4u);
    EXPECT_EQ(traced, corners);
    EXPECT_DOUBLE_EQ(skinLoopSignedArea(out[0]), 400.0);

    // The canvas's entry, with a byte vector, traces the same.
    Contours throughCanvas;
    ASSERT_TRUE(skinTraceAlphaOutline(picture.bytes, 50, 50, throughCanvas));
    EXPECT_EQ(throughCanvas, out);
    // Ten bytes cannot hold 50 × 50 = 2500 pixels. The vector entry has to refuse them and also
    // drop the loop left from the call before.
    EXPECT_FALSE(skinTraceAlphaOutline(std::vector<std::uint8_t>(10, 255), 50, 50, throughCanvas));
    EXPECT_TRUE(throughCanvas.empty());
}

TEST(SkinAlphaOutlineTest, ADiscWithAHoleGivesLoopsOfOppositeSign)
{
    Picture picture(300, 300);
    picture.disc(150.0, 150.0, 100.0, 255);
    // Has to come after the larger disc, since it overwrites the middle with transparent pixels.
    picture.disc(150.0, 150.0, 40.0, 0);
    Contours out;
    ASSERT_TRUE(traceOutline(picture, out));
    ASSERT_EQ(out.size(), 2u);
    const double a0 = skinLoopSignedArea(out[0]);
    const double a1 = skinLoopSignedArea(out[1]);
    // Picks the outer loop by size, so the order in which the loops are returned does not matter.
    const double outer = std::fabs(a0) > std::fabs(a1) ? a0 : a1;
    const double hole = std::fabs(a0) > std::fabs(a1) ? a1 : a0;
    EXPECT_GT(outer, 0.0);
    EXPECT_LT(hole, 0.0);
    // Both tolerances amount to about one pixel of radius: 2% of the area at radius 100 is 628, 5%
    // at radius 40 is 251, and each equals 2πr for its circle.
    EXPECT_NEAR(outer, std::numbers::pi * 100.0 * 100.0, 0.02 * std::numbers::pi * 1e4);
    EXPECT_NEAR(hole, -std::numbers::pi * 40.0 * 40.0, 0.05 * std::numbers::pi * 1600.0);
}

TEST(SkinAlphaOutlineTest, LargePicturesAreSampledAndSimplifiedMoreCoarsely)
{
    const struct
    {
        int width;
        int height;
        // The smallest whole factor that brings the sampled cells within the limit. A million
        // pixels exactly still gives 1; 4096 × 4096 needs 5, since dividing by 4 each way leaves
        // 1,048,576 cells.
        int factor;
    } cases[] = {{1000, 1000, 1}, {1001, 1000, 2}, {4096, 4096, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(skinCoverageDownscale(c.width, c.height, 1000000.0), c.factor)
            << c.width << " x " << c.height;

    // A 400 x 400 square with a bump 4 pixels high on its top side. At f = 1 the tolerance of 2
    // keeps the bump; at f = 2 (1001 x 1000) the tolerance is 4, and the bump goes.
    const struct
    {
        int width;
        // The square's four corners, plus four more where the bump is kept. All edges lie on even
        // pixels, so sampling at f = 2 does not change the bump's height.
        std::size_t points;
    } sizes[] = {{1000, 8u}, {1001, 4u}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.width);
        Picture picture(s.width, 1000);
        picture.fill(200, 200, 600, 600, 255);
        picture.fill(300, 196, 340, 200, 255);
        Contours out;
        ASSERT_TRUE(traceOutline(picture, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].size(), s.points);
    }

    // At f = 2 a square of pixels 101 to 120 takes cells 50 to 60: pixels 100 to 122.
    Picture picture(1001, 1000);
    picture.fill(101, 101, 121, 121, 255);
    Contours out;
    ASSERT_TRUE(traceOutline(picture, out));
    ASSERT_EQ(out.size(), 1u);
    double minX = 1e9, maxX = -1e9;
    for (const QPointF& p : out[0]) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
    }
    // A cell counts in full even when partly covered: pixel 101 takes in 100 as well, and pixel
    // 120 reaches to 61 × 2 = 122. Sampling may therefore widen the outline but does not cut into
    // the picture here.
    EXPECT_EQ(minX, 100.0);
    EXPECT_EQ(maxX, 122.0);
}

TEST(SkinContourMeshTest, NoUsableContourGivesFalseAndAResetMesh)
{
    const struct
    {
        const char* name;
        Contours contours;
    } cases[] = {
        {"empty", {}},
        {"two points", {{QPointF(0, 0), QPointF(10, 10)}}},
        {"below 4 square units", {contourSquare(0, 0, 1.5, 1.5)}},
        {"not finite", {{QPointF(0, 0), QPointF(std::nan(""), 0), QPointF(10, 10)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with junk first, so that a failed build has to reset the mesh and not merely
        // leave it alone.
        SkinMesh mesh = skinmeshcheck::junkMesh();
        EXPECT_FALSE(skinBuildContourMesh(c.contours, 8.0, 0.0, 0.0, 100.0, 100.0, mesh));
        skinmeshcheck::expectReset(mesh);
    }
}

TEST(SkinContourMeshTest, ASquareIsMeshedFiveUnitsBeyondItsOutline)
{
    const QRectF square(0.0, 0.0, 10.0, 10.0);
    SkinMesh mesh;
    ASSERT_TRUE(
        skinBuildContourMesh({contourSquare(0, 0, 10, 10)}, 4.0, -50.0, -40.0, 100.0, 80.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    for (const QPointF& v : mesh.vertices)
        EXPECT_LE(distanceOutsideRect(v, square), 5.0 + 0.01) << v.x() << ", " << v.y();
    // The rounded outline, simplified within 2 units, stays between 3 and 5 units out.
    for (const auto& [a, b] : skinmeshcheck::boundaryEdges(mesh)) {
        EXPECT_GE(distanceOutsideRect(mesh.vertices[a], square), 3.0);
        EXPECT_GE(distanceOutsideRect(mesh.vertices[b], square), 3.0);
    }
    // The first four points lie 2.5 units outside the middle of each side, within the 3 units the
    // outline keeps at least; the last two sit just inside opposite corners of the square.
    for (const QPointF& p : {QPointF(5, -2.5), QPointF(12.5, 5), QPointF(5, 12.5), QPointF(-2.5, 5),
                             QPointF(0.5, 0.5), QPointF(9.5, 9.5)})
        EXPECT_TRUE(skinmeshcheck::covers(mesh, p)) << p.x() << ", " << p.y();
    EXPECT_EQ(skinmeshcheck::boundaryLoops(mesh).size(), 1u);
    // The mesh records the art rectangle it was given; its vertices stay in contour units.
    EXPECT_EQ(mesh.originX, -50.0);
    EXPECT_EQ(mesh.originY, -40.0);
    EXPECT_EQ(mesh.width, 100.0);
    EXPECT_EQ(mesh.height, 80.0);
    EXPECT_FALSE(mesh.isGrid);
}

TEST(SkinContourMeshTest, RasterCellFollowsTheContoursExtent)
{
    // 1/1500 of the larger extent, at least 0.25 and at most 1; content wider than 4096 units
    // (4096 cells on a side) gets coarser cells instead of a raster of billions of cells.
    const struct
    {
        // The larger side of the contour, which alone sets the cell: 600 / 1500 = 0.4, while 20 /
        // 1500 is raised to 0.25 and 3000 / 1500 is cut to 1.
        double extent;
        double cell;
    } cases[] = {
        {20.0, 0.25}, {600.0, 0.4}, {1500.0, 1.0}, {3000.0, 1.0}, {100000.0, 100000.0 / 4096.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent);
        const SkinMaskRaster raster =
            skinContourRaster({contourSquare(0, 0, c.extent, c.extent / 2)});
        EXPECT_NEAR(raster.cellSize, c.cell, 1e-12);
        // The three extra columns form an empty margin. For an extent of 20 at cell 0.25 there are
        // 80 + 3 = 83 columns: one before the content, as the origin below shows, and two after
        // it.
        EXPECT_EQ(raster.columns, int(std::ceil(c.extent / raster.cellSize)) + 3);
        EXPECT_DOUBLE_EQ(raster.originX, -raster.cellSize);
        EXPECT_EQ(raster.mask.size(), std::size_t(raster.columns) * std::size_t(raster.rows));
    }

    // Even-odd fill: the cells whose centres lie in the square but not in its hole.
    const SkinMaskRaster raster =
        skinContourRaster({contourSquare(0, 0, 20, 20), contourSquare(5, 5, 15, 15)});
    // The count below holds only for this cell size: 20 / 0.25 = 80 cells a side, less 40 for the
    // hole. Both squares run the same way round, yet the inner one is cut out, because even-odd
    // filling ignores direction; skinBuildContourMesh fills such an inner square.
    ASSERT_EQ(raster.cellSize, 0.25);
    const auto set = std::count(raster.mask.begin(), raster.mask.end(), std::uint8_t(1));
    EXPECT_EQ(set, 80 * 80 - 40 * 40);
}

TEST(SkinContourMeshTest, AWideContourIsMeshedWithLongerEdges)
{
    // 3000 units wide: the area of the grown square, 3010² less the rounding of its corners,
    // sets the edge length to about √(3010² / (2000·√6)) ≈ 43.
    SkinMesh mesh;
    ASSERT_TRUE(skinBuildContourMesh({contourSquare(0, 0, 3000, 3000)}, 4.0, -1500.0, -1500.0,
                                     3000.0, 3000.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    // Rounding the corners takes only (4 − π) · 5² ≈ 21 from 9,060,100 square units, far too
    // little to matter at this tolerance. The requested edge of 4 is overridden.
    EXPECT_NEAR(mesh.cellSize, std::sqrt(3010.0 * 3010.0 / (2000.0 * std::sqrt(6.0))), 0.1);
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(1500, 1500)));
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(-3, 1500)));
    // Equilateral triangles of edge 43 would need about 3010² / (43² · √3/2) ≈ 5,660 vertices,
    // which leaves some room for the outline.
    EXPECT_LT(mesh.vertices.size(), 8000u);

    // Far wider content still builds, on a raster of bounded size.
    ASSERT_TRUE(
        skinBuildContourMesh({contourSquare(0, 0, 100000, 50000)}, 4.0, 0.0, 0.0, 1.0, 1.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(50000, 25000)));
}

TEST(SkinContourMeshTest, AThinStrokeReachingFarAwayIsMeshedWithABoundedOutline)
{
    // 2 units wide and 10 million long: by its area the edge would be about
    // √(1e7 · 12 / (2000·√6)) ≈ 157, cutting its 2e7 outline into some 128,000 samples. The
    // outline is held to 32,768 samples, so the edge grows to at least 2e7 / 32,768 ≈ 610.
    SkinMesh mesh;
    ASSERT_TRUE(skinBuildContourMesh({contourSquare(0, 0, 1e7, 2)}, 4.0, 0.0, 0.0, 1.0, 1.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    EXPECT_GE(mesh.cellSize, 2e7 / 32768.0);
    // Grown to 12 units wide, the stroke is far narrower than its edges are long, so there is
    // hardly room for vertices beyond the outline samples.
    EXPECT_LE(mesh.vertices.size(), 32768u + 8u);
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(5e6, 1)));
}

TEST(SkinContourMeshTest, OverlapsMergeAndOppositeInnerContoursBecomeHoles)
{
    const struct
    {
        const char* name;
        Contours contours;
        // One loop for the outer boundary and one more for a hole that stays open. The 10-wide
        // hole closes, because growing the shape by 5 units from both sides leaves 10 − 2 · 5 = 0.
        std::size_t loops;
        bool middleCovered;
    } cases[] = {
        {"overlap, same orientation",
         {contourSquare(0, 0, 60, 60), contourSquare(40, 40, 100, 100)},
         1u,
         true},
        {"inner of the same orientation",
         {contourSquare(0, 0, 100, 100), contourSquare(30, 30, 70, 70)},
         1u,
         true},
        {"opposite inner, 40 wide",
         {contourSquare(0, 0, 100, 100), reversedContour(contourSquare(30, 30, 70, 70))},
         2u,
         false},
        {"opposite inner, 10 wide",
         {contourSquare(0, 0, 100, 100), reversedContour(contourSquare(45, 45, 55, 55))},
         1u,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinMesh mesh;
        ASSERT_TRUE(skinBuildContourMesh(c.contours, 4.0, 0.0, 0.0, 100.0, 100.0, mesh));
        skinmeshcheck::expectWellFormed(mesh);
        const auto loops = skinmeshcheck::boundaryLoops(mesh);
        EXPECT_EQ(loops.size(), c.loops);
        EXPECT_EQ(skinmeshcheck::covers(mesh, QPointF(50, 50)), c.middleCovered);
        // Lies in the first square and outside the inner ones in all the cases, so it must stay
        // filled whatever happens in the middle.
        EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(20, 20)));
        if (loops.size() != 2u)
            continue;
        // The 40-wide hole loses 5 units on each side.
        QRectF hole = skinmeshcheck::boundsOf(mesh, loops[0]);
        // The hole is the narrower loop, about 30 units against 110 for the outer one, whichever
        // is listed first.
        if (skinmeshcheck::boundsOf(mesh, loops[1]).width() < hole.width())
            hole = skinmeshcheck::boundsOf(mesh, loops[1]);
        EXPECT_NEAR(hole.left(), 35.0, 0.02);
        EXPECT_NEAR(hole.top(), 35.0, 0.02);
        EXPECT_NEAR(hole.right(), 65.0, 0.02);
        EXPECT_NEAR(hole.bottom(), 65.0, 0.02);
        // The bounds alone would not reveal triangles laid across the hole, so a grid of 15 × 15
        // points, at least one unit inside its edge, is probed too.
        for (double y = 36.0; y < 65.0; y += 2.0)
            for (double x = 36.0; x < 65.0; x += 2.0)
                EXPECT_FALSE(skinmeshcheck::covers(mesh, QPointF(x, y))) << x << ", " << y;
    }
}

TEST(SkinContourMeshTest, EdgeLengthAndSizeAreHeldToUsableValues)
{
    const struct
    {
        double requested;
        // Edge lengths are held to 4 to 64. The square is small enough that neither its area nor
        // its outline raises the edge further, so the limits show on their own.
        double used;
        double width;
        // A width of zero or less is stored as 1, and so is the height of 0 passed in each case; a
        // positive width is kept as given.
        double storedWidth;
    } cases[] = {{2.0, 4.0, 0.0, 1.0}, {80.0, 64.0, 50.0, 50.0}, {10.0, 10.0, -3.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        SkinMesh mesh;
        ASSERT_TRUE(skinBuildContourMesh({contourSquare(0, 0, 20, 20)}, c.requested, 0.0, 0.0,
                                         c.width, 0.0, mesh));
        EXPECT_DOUBLE_EQ(mesh.cellSize, c.used);
        EXPECT_EQ(mesh.width, c.storedWidth);
        EXPECT_EQ(mesh.height, 1.0);
    }
}
