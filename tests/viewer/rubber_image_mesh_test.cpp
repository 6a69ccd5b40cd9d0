// Pictures laid along a rubber chain: resampling of the chain, the mesh's resolution, rows
// carried past the chain's ends, triangle order and the per-slab vertex ranges.
#include "viewer/rubber_image_mesh.h"

#include "geometry/centerline_samples.h"
#include "geometry/rubber_centerline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CenterlineSamples straightLine(double length, int points)
{
    CenterlineSamples line;
    for (int i = 0; i < points; ++i) {
        const double f = static_cast<double>(i) / (points - 1);
        line.points.push_back(QPointF(f * length, 0.0));
        line.params.push_back(f);
    }
    return line;
}

// A 100 by 100 picture whose axis runs across its middle, on a straight chain as long as the
// segment: picture (x, y) lands at (x, y - 50).
RubberImageMeshInput squarePicture()
{
    RubberImageMeshInput in;
    in.picture = QSizeF(100.0, 100.0);
    in.imageStart = QPointF(0.0, 50.0);
    in.imageEnd = QPointF(100.0, 50.0);
    in.root = QPointF(0.0, 0.0);
    in.tip = QPointF(100.0, 0.0);
    in.scale = 1.0;
    in.axisLength = 100.0;
    in.segmentId = 3;
    return in;
}

QPointF identityDevice(const QPointF& p)
{
    return p;
}

} // namespace

TEST(RubberImageMesh, ChainsResampleToEvenCounts)
{
    struct Case
    {
        double length;
        std::size_t points;
    };
    for (const Case c : {Case{100.0, 121}, Case{2000.0, 641}, Case{500.0, 251}}) {
        const RubberCenterlineSamples line =
            RubberImageMeshing::resampleRubberCenterline(straightLine(c.length, 7), c.length);
        ASSERT_EQ(line.points.size(), c.points) << c.length;
        EXPECT_NEAR(line.points.back().x(), c.length, 1e-9);
        EXPECT_NEAR(line.points[1].x(), c.length / (c.points - 1), 1e-9);
        EXPECT_NEAR(line.startTangent.x(), 1.0, 1e-12);
    }
    QPainterPath path;
    path.moveTo(0.0, 0.0);
    path.lineTo(0.0, 300.0);
    const RubberCenterlineSamples fromPath = RubberImageMeshing::sampleRubberCenterlinePath(path);
    EXPECT_EQ(fromPath.points.size(), 151u);
    EXPECT_NEAR(fromPath.endTangent.y(), 1.0, 1e-9);
    EXPECT_TRUE(RubberImageMeshing::sampleRubberCenterlinePath(QPainterPath()).points.empty());
    EXPECT_TRUE(
        RubberImageMeshing::resampleRubberCenterline(straightLine(1e-7, 2), 1e-7).points.empty());
}

TEST(RubberImageMesh, ASquarePictureGetsSeventyTwoAcross)
{
    const RubberCenterlineSamples line =
        RubberImageMeshing::resampleRubberCenterline(straightLine(100.0, 2), 100.0);
    RubberImageMesh mesh;
    ASSERT_TRUE(
        RubberImageMeshing::buildRubberImageMesh(squarePicture(), line, identityDevice, mesh));
    EXPECT_EQ(mesh.nAcross, 72);
    EXPECT_EQ(mesh.nAlong, 72);
    EXPECT_EQ(mesh.triangles.size(), 2u * 72u * 72u);
    // Vertex (i, j): row i at x = 100 i / 72, step j across from y = -50.
    const RubberImageMeshVertex& v = mesh.vertices[36 * 73 + 18];
    ASSERT_TRUE(v.valid);
    EXPECT_NEAR(v.x, 25.0, 1e-4);
    EXPECT_NEAR(v.y, 0.0, 1e-4);
    EXPECT_NEAR(v.u, 0.25, 1e-6);
    EXPECT_NEAR(v.v, 0.5, 1e-6);

    RubberImageMeshInput reduced = squarePicture();
    reduced.reduced = true;
    RubberImageMesh coarse;
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(reduced, line, identityDevice, coarse));
    EXPECT_EQ(coarse.nAcross, 42); // nearest to sqrt(1800)
    EXPECT_EQ(coarse.nAlong, 42);
    EXPECT_NE(coarse.signature, mesh.signature);

    // A caller holding the mesh of this very signature gets the signature and no rebuild; one
    // holding another mesh gets the whole mesh.
    RubberImageMesh again;
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(squarePicture(), line, identityDevice,
                                                         again, mesh.signature));
    EXPECT_EQ(again.signature, mesh.signature);
    EXPECT_EQ(again.nAlong, 72);
    EXPECT_TRUE(again.triangles.empty());
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(squarePicture(), line, identityDevice,
                                                         again, coarse.signature));
    EXPECT_EQ(again.triangles.size(), mesh.triangles.size());
}

TEST(RubberImageMesh, PicturePartsBeyondTheChainContinueStraight)
{
    // The axis covers the middle half of the picture; the segment is twice as long as the axis,
    // so the picture's outer quarters reach 50 beyond each end of the 100-long chain.
    RubberImageMeshInput in = squarePicture();
    in.imageStart = QPointF(25.0, 50.0);
    in.imageEnd = QPointF(75.0, 50.0);
    in.axisLength = 50.0;
    in.scale = 2.0;
    const RubberCenterlineSamples line =
        RubberImageMeshing::resampleRubberCenterline(straightLine(100.0, 2), 100.0);
    RubberImageMesh mesh;
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(in, line, identityDevice, mesh));
    EXPECT_NEAR(mesh.tMin, -0.5, 1e-12);
    EXPECT_NEAR(mesh.tMax, 1.5, 1e-12);
    ASSERT_TRUE(mesh.rows.front().valid);
    EXPECT_NEAR(mesh.rows.front().centre.x(), -50.0, 1e-9);
    EXPECT_NEAR(mesh.rows.back().centre.x(), 150.0, 1e-9);
    // Across, the picture keeps its scale of 2.
    EXPECT_NEAR(mesh.rows.front().widthScale, 2.0, 1e-9);
}

TEST(RubberImageMesh, FlipsOrderTapersAndRefusals)
{
    const RubberCenterlineSamples line =
        RubberImageMeshing::resampleRubberCenterline(straightLine(100.0, 2), 100.0);
    RubberImageMeshInput flipped = squarePicture();
    flipped.flippedV = true;
    RubberImageMesh mesh;
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(flipped, line, identityDevice, mesh));
    EXPECT_GT(mesh.triangles.front().key, mesh.triangles.back().key);
    // Picture x = 0 (t = 0) now sits at the tip end of the chain.
    EXPECT_NEAR(mesh.rows.front().centre.x(), 100.0, 1e-9);

    RubberImageMeshInput tapered = squarePicture();
    tapered.taperEnd = 0.5;
    ASSERT_TRUE(RubberImageMeshing::buildRubberImageMesh(tapered, line, identityDevice, mesh));
    EXPECT_NEAR(mesh.rows.front().widthScale, 1.0, 1e-9);
    EXPECT_NEAR(mesh.rows.back().widthScale, 0.5, 1e-9);

    EXPECT_NEAR(RubberImageMeshing::rubberImageTaperAt(0.5, 1.0, 0.5, 0.5), 1.0, 1e-12);
    EXPECT_NEAR(RubberImageMeshing::rubberImageTaperAt(0.3, 2.0, 0.7, 0.0), 0.3, 1e-12);
    EXPECT_NEAR(RubberImageMeshing::rubberImageTaperAt(0.3, 2.0, 0.7, 1.0), 0.7, 1e-12);
    EXPECT_NEAR(RubberImageMeshing::rubberImageTaperAt(0.3, 2.0, 0.7, 0.5), 2.0, 1e-12);

    RubberImageMeshInput noAxis = squarePicture();
    noAxis.imageEnd = noAxis.imageStart;
    EXPECT_FALSE(RubberImageMeshing::buildRubberImageMesh(noAxis, line, identityDevice, mesh));
    RubberImageMeshInput empty = squarePicture();
    empty.picture = QSizeF(0.0, 100.0);
    EXPECT_FALSE(RubberImageMeshing::buildRubberImageMesh(empty, line, identityDevice, mesh));
}

TEST(RubberImageMesh, CrossIntervals)
{
    double lo = 0.0, hi = 0.0;
    ASSERT_TRUE(RubberImageMeshing::rubberImageCrossInterval({30.0, 40.0}, {0.0, 1.0}, 100.0, 100.0,
                                                             lo, hi));
    EXPECT_NEAR(lo, -40.0, 1e-6);
    EXPECT_NEAR(hi, 60.0, 1e-6);
    // A row whose anchor lies left of the picture with a vertical normal is empty.
    EXPECT_FALSE(RubberImageMeshing::rubberImageCrossInterval({-5.0, 40.0}, {0.0, 1.0}, 100.0,
                                                              100.0, lo, hi));
    // A diagonal normal through the centre of a square reaches both corners.
    const double r = std::sqrt(0.5);
    ASSERT_TRUE(
        RubberImageMeshing::rubberImageCrossInterval({50.0, 50.0}, {r, r}, 100.0, 100.0, lo, hi));
    EXPECT_NEAR(lo, -50.0 / r, 1e-6);
    EXPECT_NEAR(hi, 50.0 / r, 1e-6);
}

TEST(RubberImageMesh, SlabsGetOverlappingRangesInOrder)
{
    std::vector<RubberImageMeshTriangle> triangles(4);
    const float keys[] = {0.1f, 0.49f, 0.51f, 0.9f};
    for (int i = 0; i < 4; ++i)
        triangles[static_cast<std::size_t>(i)].key = keys[i];
    std::vector<float> stream;
    std::vector<RubberImageDrawRange> ranges;
    RubberImageMeshing::appendRubberImageTriangles(
        triangles, {RubberClipSlab{5, 0.0, 0.5}, RubberClipSlab{6, 0.5, 1.0}}, 100.0, stream,
        ranges);
    // Margin min(4 / 100, 0.02) = 0.02: the first slab takes keys up to 0.52, the second from
    // 0.48.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].segmentId, 5);
    EXPECT_EQ(ranges[0].firstVertex, 0);
    EXPECT_EQ(ranges[0].vertexCount, 9);
    EXPECT_EQ(ranges[1].segmentId, 6);
    EXPECT_EQ(ranges[1].firstVertex, 9);
    EXPECT_EQ(ranges[1].vertexCount, 9);
    EXPECT_EQ(stream.size(), 18u * 4u);

    stream.clear();
    ranges.clear();
    RubberImageMeshing::appendRubberImageTriangles(triangles, {RubberClipSlab{5, 0.0, 1.0}}, 100.0,
                                                   stream, ranges);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(stream.size(), 12u * 4u);
}

TEST(RubberImageMesh, GroupWarpedPictureGrids)
{
    struct Case
    {
        QSizeF picture;
        bool reduced;
        QSize grid;
    } cases[] = {
        {{20.0, 20.0}, false, {4, 4}},       {{20.0, 20.0}, true, {4, 4}},
        {{2000.0, 500.0}, false, {128, 50}}, {{2000.0, 500.0}, true, {64, 32}},
        {{101.0, 33.0}, false, {11, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RubberImageMeshing::groupWarpedImageGridSize(c.picture, c.reduced), c.grid)
            << c.picture.width() << "x" << c.picture.height() << " reduced " << c.reduced;
}
