#include "skin/skin_mask_raster.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_silhouette_mesh.h"

#include "skin/skin_mesh_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using skinmeshcheck::Picture;

namespace {

bool buildSilhouette(const Picture& picture, double edge, SkinMesh& mesh)
{
    return skinBuildSilhouetteMesh(picture.bytes.data(), picture.width, picture.height, edge, mesh);
}

} // namespace

TEST(SkinSilhouetteMeshTest, PicturesWithoutASilhouetteGiveFalseAndAResetMesh)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        bool null;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"1 x 100", 1, 100, false, 255},
        {"100 x 1", 100, 1, false, 255},
        {"null pointer", 100, 100, true, 255},
        {"fully transparent", 50, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture(c.width, c.height, c.value);
        SkinMesh mesh = skinmeshcheck::junkMesh();
        EXPECT_FALSE(skinBuildSilhouetteMesh(c.null ? nullptr : picture.bytes.data(), c.width,
                                             c.height, 8.0, mesh));
        skinmeshcheck::expectReset(mesh);
    }
}

TEST(SkinSilhouetteMeshTest, TheCanvasEntryRefusesABufferShorterThanThePicture)
{
    // The canvas hands over a byte vector: one that is too short for the size it claims is not
    // read past its end.
    const std::vector<std::uint8_t> alpha(100, 255);
    SkinMesh mesh = skinmeshcheck::junkMesh();
    EXPECT_FALSE(skinBuildSilhouetteMesh(alpha, 100, 100, 8.0, mesh));
    skinmeshcheck::expectReset(mesh);

    Picture picture(60, 60);
    picture.fill(10, 10, 50, 50, 255);
    EXPECT_TRUE(skinBuildSilhouetteMesh(picture.bytes, 60, 60, 8.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
}

TEST(SkinSilhouetteMeshTest, EdgeLengthIsHeldBetweenFourAndSixtyFour)
{
    // A 40 x 40 square grows to about 50 x 50: far too small for the area to lengthen the edges.
    Picture picture(60, 60);
    picture.fill(10, 10, 50, 50, 255);
    const struct
    {
        double requested;
        double used;
    } cases[] = {{1.0, 4.0}, {4.0, 4.0}, {10.0, 10.0}, {64.0, 64.0}, {100.0, 64.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        SkinMesh mesh;
        ASSERT_TRUE(buildSilhouette(picture, c.requested, mesh));
        EXPECT_DOUBLE_EQ(mesh.cellSize, c.used);
        skinmeshcheck::expectWellFormed(mesh);
        // The outline is sampled at most one edge length apart.
        for (const auto& [a, b] : skinmeshcheck::boundaryEdges(mesh)) {
            const QPointF d = mesh.vertices[a] - mesh.vertices[b];
            EXPECT_LE(std::hypot(d.x(), d.y()), c.used + 1e-9);
        }
    }
}

TEST(SkinSilhouetteMeshTest, DownscaleFactorKeepsTheRasterNearFourMillionCells)
{
    const struct
    {
        int width;
        int height;
        int factor;
    } cases[] = {{2000, 2000, 1}, {2001, 2000, 2}, {6000, 6000, 3}, {10, 10, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(skinCoverageDownscale(c.width, c.height, 4000000.0), c.factor)
            << c.width << " x " << c.height;
}

TEST(SkinSilhouetteMeshTest, OpaquePicturesAreOutlinedAtTheirRasterBorder)
{
    // Opaque pictures fill the raster: the outline is the raster's border, which at f = 2 lies a
    // pixel beyond an odd width, while the mesh still records the picture's own size. The area of
    // 2000 x 2000 lengthens the edges to √(2000² / (2000·√6)).
    const struct
    {
        int width;
        int height;
        double outlineRight;
        double edge;
    } cases[] = {
        {101, 101, 101.0, 8.0},
        {2000, 2000, 2000.0, std::sqrt(2000.0 * 2000.0 / (2000.0 * std::sqrt(6.0)))},
        {2001, 2000, 2002.0, std::sqrt(2002.0 * 2000.0 / (2000.0 * std::sqrt(6.0)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const Picture picture(c.width, c.height, 255);
        SkinMesh mesh;
        ASSERT_TRUE(buildSilhouette(picture, 8.0, mesh));
        skinmeshcheck::expectWellFormed(mesh);
        const QRectF bounds = skinmeshcheck::vertexBounds(mesh);
        EXPECT_DOUBLE_EQ(bounds.left(), 0.0);
        EXPECT_DOUBLE_EQ(bounds.top(), 0.0);
        EXPECT_DOUBLE_EQ(bounds.right(), c.outlineRight);
        EXPECT_DOUBLE_EQ(bounds.bottom(), double(c.height));
        EXPECT_NEAR(mesh.cellSize, c.edge, 1e-9);
        EXPECT_EQ(mesh.width, double(c.width));
        EXPECT_EQ(mesh.height, double(c.height));
        EXPECT_EQ(mesh.originX, 0.0);
        EXPECT_EQ(mesh.originY, 0.0);
        EXPECT_FALSE(mesh.isGrid);
        EXPECT_EQ(skinmeshcheck::boundaryLoops(mesh).size(), 1u);
        EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), c.outlineRight * c.height,
                    1e-6 * c.outlineRight * c.height);
    }
}

TEST(SkinSilhouetteMeshTest, ALargePictureIsRasteredEveryThreePixels)
{
    // One opaque pixel at (3001, 3001) of a 6000 x 6000 picture sets cell (1000, 1000) of cells
    // of 3 pixels. The 5-pixel margin is 5/3 cells, which takes in the eight neighbours (at most
    // √2 away) and no further cell (2 away), so the outline is the square of cells 999 to 1001:
    // pixels 2997 to 3006. Unscaled, it would reach from 2996 to 3007.
    Picture picture(6000, 6000);
    picture.fill(3001, 3001, 3002, 3002, 255);
    SkinMesh mesh;
    ASSERT_TRUE(buildSilhouette(picture, 4.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    const QRectF bounds = skinmeshcheck::vertexBounds(mesh);
    EXPECT_DOUBLE_EQ(bounds.left(), 2997.0);
    EXPECT_DOUBLE_EQ(bounds.top(), 2997.0);
    EXPECT_DOUBLE_EQ(bounds.right(), 3006.0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 3006.0);
    EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), 81.0, 1e-6);
    EXPECT_EQ(mesh.width, 6000.0);
}

TEST(SkinSilhouetteMeshTest, BlobsCloserThanTwiceTheMarginMerge)
{
    // Two 30 x 20 blobs, each grown by 5 pixels: 8 pixels apart their margins overlap, 20 apart
    // they leave a 10-pixel gap.
    const struct
    {
        int gap;
        int pieces;
        bool middleCovered;
    } cases[] = {{8, 1, true}, {20, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Picture picture(100, 60);
        picture.fill(10, 20, 40, 40, 255);
        picture.fill(40 + c.gap, 20, 70 + c.gap, 40, 255);
        SkinMesh mesh;
        ASSERT_TRUE(buildSilhouette(picture, 4.0, mesh));
        skinmeshcheck::expectWellFormed(mesh);
        EXPECT_EQ(int(skinmeshcheck::boundaryLoops(mesh).size()), c.pieces);
        EXPECT_EQ(skinmeshcheck::componentCount(mesh), c.pieces);
        EXPECT_EQ(skinmeshcheck::covers(mesh, QPointF(40 + c.gap / 2.0, 30.0)), c.middleCovered);
        // Every covered pixel is inside the mesh.
        for (int y = 20; y < 40; y += 3)
            for (int x = 10; x < 70 + c.gap; x += 3) {
                if (picture.bytes[std::size_t(y) * 100 + std::size_t(x)]) {
                    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(x + 0.5, y + 0.5)))
                        << x << ", " << y;
                }
            }
    }
}

TEST(SkinSilhouetteMeshTest, HolesShrinkByTheMarginAndSmallOnesVanish)
{
    {
        // A 30 x 30 hole (pixels 35 to 64): cells more than 5 pixels from any covered one, 40 to
        // 59, stay open: a 20 x 20 hole.
        Picture picture(100, 100, 255);
        picture.fill(35, 35, 65, 65, 0);
        SkinMesh mesh;
        ASSERT_TRUE(buildSilhouette(picture, 4.0, mesh));
        skinmeshcheck::expectWellFormed(mesh);
        const auto loops = skinmeshcheck::boundaryLoops(mesh);
        ASSERT_EQ(loops.size(), 2u);
        QRectF hole = skinmeshcheck::boundsOf(mesh, loops[0]);
        const QRectF other = skinmeshcheck::boundsOf(mesh, loops[1]);
        if (other.width() < hole.width())
            hole = other;
        EXPECT_NEAR(hole.left(), 40.0, 1e-6);
        EXPECT_NEAR(hole.top(), 40.0, 1e-6);
        EXPECT_NEAR(hole.right(), 60.0, 1e-6);
        EXPECT_NEAR(hole.bottom(), 60.0, 1e-6);
        for (double y = 40.5; y < 60.0; y += 1.0)
            for (double x = 40.5; x < 60.0; x += 1.0)
                EXPECT_FALSE(skinmeshcheck::covers(mesh, QPointF(x, y))) << x << ", " << y;
        for (const QPointF& v : mesh.vertices)
            EXPECT_FALSE(v.x() > 40.0 && v.x() < 60.0 && v.y() > 40.0 && v.y() < 60.0)
                << "vertex inside the hole at " << v.x() << ", " << v.y();
        EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(38.0, 50.0)));
        EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), 100.0 * 100.0 - 20.0 * 20.0, 1e-6);
    }
    {
        Picture picture(100, 100, 255);
        picture.fill(45, 45, 55, 55, 0);
        SkinMesh mesh;
        ASSERT_TRUE(buildSilhouette(picture, 4.0, mesh));
        skinmeshcheck::expectWellFormed(mesh);
        EXPECT_EQ(skinmeshcheck::boundaryLoops(mesh).size(), 1u);
        EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(50.0, 50.0)));
        EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), 100.0 * 100.0, 1e-6);
    }
}

TEST(SkinSilhouetteMeshTest, InteriorLatticeFillsLargeCoversWithoutCrowdingTheOutline)
{
    // A disc of radius 150 with edges of 16: lattice points stand at least half an edge inside
    // the grown outline, so no vertex lies between the outline and that depth, and the interior
    // is not one fan of long triangles.
    Picture picture(400, 400);
    picture.disc(200.0, 200.0, 150.0, 255);
    SkinMesh mesh;
    ASSERT_TRUE(buildSilhouette(picture, 16.0, mesh));
    skinmeshcheck::expectWellFormed(mesh);
    const QPointF centre(200.0, 200.0);
    int inner = 0;
    for (const QPointF& v : mesh.vertices) {
        const double r = std::hypot(v.x() - centre.x(), v.y() - centre.y());
        EXPECT_LE(r, 155.0 + 1.5);
        if (r < 150.0)
            ++inner;
        // Outline samples lie near radius 155; lattice points at least 8 inside it.
        EXPECT_FALSE(r > 149.0 && r < 152.0) << r;
    }
    // About one lattice point per 0.866·16² of the disc.
    const double expected = std::numbers::pi * 147.0 * 147.0 / (0.8660254 * 16.0 * 16.0);
    EXPECT_GT(inner, 0.8 * expected);
    EXPECT_LT(inner, 1.2 * expected);
    for (int k = 0; k < 36; ++k) {
        const double a = k * std::numbers::pi / 18.0;
        EXPECT_TRUE(skinmeshcheck::covers(
            mesh, QPointF(centre.x() + 149.0 * std::cos(a), centre.y() + 149.0 * std::sin(a))));
    }
}
