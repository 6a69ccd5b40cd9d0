// Meshes of a figure's drawing strokes: their order and counters, ribbons against silhouettes,
// and the placement-baked silhouette.
#include "drawing/drawing_stroke_meshes.h"

#include "brushes/stroke_wobble.h"
#include "geometry/drawing_ink_placement.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace drawingtest;

// A straight stroke of n spans along y = y0, each 10 long.
DrawingStroke straightStroke(int spans, double y0, double thickness)
{
    // A count of n gives n joined spans ending at x = 10 n, so straightStroke(3, 0, 4) runs from
    // (0, 0) to (30, 0). With zero spans the curve list stays empty.
    DrawingStroke s;
    for (int i = 0; i < spans; ++i)
        s.curves.push_back(lineSpan({10.0 * i, y0}, {10.0 * (i + 1), y0}));
    s.thickness = thickness;
    // The flag is set even for a thickness of 0, so a zero width reaches the builder as the
    // stroke's own value.
    s.hasThickness = true;
    return s;
}

} // namespace

TEST(DrawingStrokeMeshes, OneMeshPerStrokeInOrderWithTheCounters)
{
    Figure figure;
    figure.segments = {segmentWith(1, {straightStroke(3, 0, 4)}),
                       segmentWith(2, {straightStroke(5, 50, 4)})};
    DrawingStrokeMeshBuildInfo info;
    // These three fields start at values other than their expected zero-work state, so that a
    // build which resets or writes them shows up below. The counters are left at their defaults.
    info.polys = 7;
    info.fallback = true;
    info.ribbonTris = 9;
    const std::vector<DrawingStrokeMesh> meshes =
        buildDrawingStrokeMeshes(figure, 35, &info, nullptr);
    // A fatal check, because the lines below index both meshes.
    ASSERT_EQ(meshes.size(), 2u);
    // 3 + 5 spans give 8 cubics, and each of the two strokes counts as one chain.
    EXPECT_EQ(info.cubics, 8);
    EXPECT_EQ(info.chains, 2);
    EXPECT_EQ(info.samples, 8);
    EXPECT_EQ(info.polys, 7);
    EXPECT_TRUE(info.fallback);
    EXPECT_EQ(info.ribbonTris, 9);
    // Mesh k draws stroke k.
    EXPECT_TRUE(meshCovers(meshes[0], {15, 0}));
    // Stroke 0 lies on y = 0 and stroke 1 on y = 50, each 2 wide to either side, so a swapped or
    // merged result would fail here.
    EXPECT_FALSE(meshCovers(meshes[0], {15, 50}));
    EXPECT_TRUE(meshCovers(meshes[1], {45, 50}));
}

TEST(DrawingStrokeMeshes, EmptyStrokesKeepTheirPlace)
{
    Figure none;
    DrawingStrokeMeshBuildInfo info;
    EXPECT_TRUE(buildDrawingStrokeMeshes(none, 35, &info, nullptr).empty());
    EXPECT_EQ(info.cubics, 0);
    EXPECT_EQ(info.chains, 0);
    EXPECT_EQ(info.samples, 0);

    Figure figure;
    // The empty stroke comes first, so dropping it would shift the second stroke's mesh to index
    // 0.
    figure.segments = {segmentWith(1, {DrawingStroke(), straightStroke(2, 0, 4)})};
    const std::vector<DrawingStrokeMesh> meshes =
        buildDrawingStrokeMeshes(figure, 35, &info, nullptr);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_TRUE(meshes[0].indices.empty());
    EXPECT_FALSE(meshes[1].indices.empty());
    // The empty stroke still counts as a chain but adds no cubics: 0 + 2 = 2.
    EXPECT_EQ(info.chains, 2);
    EXPECT_EQ(info.cubics, 2);

    const DrawingInkSampleOptions options;
    // This stroke is not one of the figure's own; it is passed beside a valid segment, so the
    // empty result comes from its lack of curves.
    const DrawingStroke empty;
    const Segment& segment = figure.segments[0];
    EXPECT_TRUE(
        buildDrawingStrokeMeshForStroke(figure, empty, 35, nullptr, &segment, options, false)
            .indices.empty());
    EXPECT_TRUE(
        buildDrawingStrokeSilhouetteMeshForStroke(figure, empty, 35, nullptr, &segment, options)
            .indices.empty());
}

TEST(DrawingStrokeMeshes, RibbonAndSilhouetteCoverTheStrokesInk)
{
    Figure figure;
    figure.segments = {segmentWith(1, {straightStroke(10, 0, 4)})};
    // Both references point into the figure, so its segment and stroke lists must not change while
    // they are in use.
    const Segment& segment = figure.segments[0];
    const DrawingStroke& stroke = segment.drawingStrokes[0];
    const DrawingInkSampleOptions options;
    const DrawingStrokeMesh ribbon =
        buildDrawingStrokeMeshForStroke(figure, stroke, 35, nullptr, &segment, options, false);
    const DrawingStrokeMesh silhouette =
        buildDrawingStrokeMeshForStroke(figure, stroke, 35, nullptr, &segment, options, true);
    // The last argument set to true must give the very mesh of the direct silhouette call,
    // vertices and indices alike.
    EXPECT_EQ(silhouette, buildDrawingStrokeSilhouetteMeshForStroke(figure, stroke, 35, nullptr,
                                                                    &segment, options));
    // Thickness 4 means 2 to each side of the line from x = 0 to 100. The probes at 1.8 and 2.3
    // bracket that edge, leaving room for round caps made of flat triangles.
    for (const DrawingStrokeMesh* mesh : {&ribbon, &silhouette}) {
        expectValidIndices(*mesh);
        EXPECT_TRUE(meshCovers(*mesh, {50, 1.8}));
        EXPECT_TRUE(meshCovers(*mesh, {-1.8, 0}));  // round start cap
        EXPECT_TRUE(meshCovers(*mesh, {101.8, 0})); // round end cap
        EXPECT_FALSE(meshCovers(*mesh, {50, 2.3}));
        EXPECT_FALSE(meshCovers(*mesh, {102.3, 0}));
    }
    // The silhouette does not overlap itself: its area is the band plus one disc of the caps.
    EXPECT_NEAR(meshArea(silhouette), 100 * 4 + std::numbers::pi * 4, 0.02 * 412.6);
}

TEST(DrawingStrokeMeshes, InactiveWobbleChangesNothing)
{
    Figure figure;
    figure.segments = {segmentWith(1, {straightStroke(4, 0, 3)})};
    StrokeWobbleParams still;
    // A seed on its own must not move anything while the amount stays at its default.
    still.seed = 12;
    EXPECT_EQ(buildDrawingStrokeMeshes(figure, 35, nullptr, &still),
              buildDrawingStrokeMeshes(figure, 35, nullptr, nullptr));
    StrokeWobbleParams active = still;
    active.amount = 8;
    // Shows that the wobble does reach the build; without this the equality above would also hold
    // if the argument were ignored.
    EXPECT_NE(buildDrawingStrokeMeshes(figure, 35, nullptr, &active),
              buildDrawingStrokeMeshes(figure, 35, nullptr, nullptr));
}

TEST(DrawingStrokeMeshes, FilledStrokeWithoutOutlineWidthHasNoSilhouette)
{
    Figure figure;
    DrawingStroke fill = straightStroke(3, 0, 0);
    // The extra span turns the corner, so the closed outline (0, 0), (30, 0), (30, 30) encloses an
    // area of 450. The mesh is empty because of the zero width, not for want of a fill.
    fill.curves.push_back(lineSpan({30, 0}, {30, 30}));
    fill.filled = true;
    figure.segments = {segmentWith(1, {fill})};
    const Segment& segment = figure.segments[0];
    EXPECT_TRUE(buildDrawingStrokeSilhouetteMeshForStroke(figure, fill, 35, nullptr, &segment,
                                                          DrawingInkSampleOptions())
                    .indices.empty());
}

TEST(DrawingStrokeMeshes, PlacementBakedSilhouette)
{
    Figure figure;
    figure.segments = {segmentWith(1, {straightStroke(8, 0, 4)})};
    const Segment& segment = figure.segments[0];
    const DrawingStroke& stroke = segment.drawingStrokes[0];

    DrawingInkPlacement inactive;
    DrawingInkSampleOptions options;
    // The options hold a pointer to the placement, which must outlive each call that uses them. A
    // placement that is set but not active yields no mesh.
    options.placement = &inactive;
    EXPECT_TRUE(buildDrawingStrokeSilhouettePlacementBakedMesh(figure, stroke, 35, nullptr,
                                                               &segment, options)
                    .indices.empty());

    // The rest spine (0,0)–(100,0) placed on (0,0)–(0,200): turned a quarter and doubled.
    DrawingInkPlacement placement;
    placement.active = true;
    placement.sourceTip = {100, 0};
    placement.targetTip = {0, 200};
    // The scale matches the spine lengths: 200 / 100 = 2.
    placement.uniformScale = 2;
    options.placement = &placement;
    // Even with an active placement, a null segment gives an empty mesh.
    EXPECT_TRUE(buildDrawingStrokeSilhouettePlacementBakedMesh(figure, stroke, 35, nullptr, nullptr,
                                                               options)
                    .indices.empty());
    const DrawingStrokeMesh baked = buildDrawingStrokeSilhouettePlacementBakedMesh(
        figure, stroke, 35, nullptr, &segment, options);
    expectValidIndices(baked);
    // The stroke runs from 0 to 80 along the rest spine: from 0 to 160 along the placed one.
    EXPECT_TRUE(meshCovers(baked, {0, 100}));
    EXPECT_TRUE(meshCovers(baked, {0, 150}));
    // Placed y = 175 corresponds to 87.5 along the rest spine, past the stroke's end at 80 and its
    // cap of 2. The next probe, (40, 0), lies on the stroke at rest and would be covered if the
    // placement were not applied.
    EXPECT_FALSE(meshCovers(baked, {0, 175}));
    EXPECT_FALSE(meshCovers(baked, {40, 0}));
}

TEST(DrawingStrokeMeshes, ContourSetsAreFilledWithTheirHoles)
{
    BlobContourSet ring;
    ring.outer = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    // The second hole has only two points, so it encloses nothing and must leave the fill
    // unchanged.
    ring.holes = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{1, 1}, {2, 2}}};
    BlobContourSet sliver;
    // A two-point outer ring adds no triangles. It sits between two usable sets, so the index
    // check also covers the set that follows it.
    sliver.outer = {{50, 50}, {60, 60}};
    BlobContourSet plain;
    plain.outer = {{100, 0}, {110, 0}, {110, 10}};
    const DrawingStrokeMesh mesh = buildMeshFromBlobContourSets({ring, sliver, plain});
    expectValidIndices(mesh);
    // The outer square gives 900, the real hole takes 100 and the triangle adds 10 x 10 / 2 = 50,
    // making 850. Triangle areas are summed as absolute values, so overlapping triangles would
    // raise the total.
    EXPECT_NEAR(meshArea(mesh), 900 - 100 + 50, 1e-6);
    // The area alone cannot tell where the hole was cut; these probes can.
    EXPECT_FALSE(meshCovers(mesh, {15, 15}));
    EXPECT_TRUE(meshCovers(mesh, {5, 5}));
}
