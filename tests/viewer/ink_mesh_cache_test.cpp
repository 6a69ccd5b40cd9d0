// The bookkeeping of the ink renderer's mesh caches and the brush texture services it reads, off
// any GL context.
#include "brushes/stroke_brush_resolved.h"
#include "viewer/viewer.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/stroke_brush_settings.h"
#include "textures/brush_textures.h"
#include "viewer/ink_gl_state.h"
#include "viewer/ink_mesh_gl.h"
#include "viewer/viewer_stroke_meshes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

namespace {

// The smallest entry that holds something: one vertex and a triangle that uses it three times. It
// has no area, which does not matter because these tests count entries and never draw them.
Viewer::DrawingStrokeGlCacheEntry entryWithVertex(float x, float y)
{
    Viewer::DrawingStrokeGlCacheEntry e;
    e.mesh.vertices = {x, y};
    e.mesh.indices = {0, 0, 0};
    e.strokeMeshes = {e.mesh};
    e.fillMeshes = {e.mesh};
    return e;
}

// Stands for an uploaded mesh with three consecutive GL names, so callers pass 1 and 4 to keep the
// names 1 to 3 and 4 to 6 apart. The 20 bytes are two floats and three indices of 4 bytes each. No
// GL object lies behind the names.
InkMeshGpuStore::Entry residentEntry(unsigned firstName)
{
    InkMeshGpuStore::Entry e;
    e.vao = firstName;
    e.vertexBuffer = firstName + 1;
    e.indexBuffer = firstName + 2;
    e.vertexFloats = 2;
    e.indexCount = 3;
    e.bytes = 20;
    return e;
}

} // namespace

// With that multiplication both pairs would come to 80003: 70000 + 10003 and 80000 + 3.
// Invalidating one figure would then throw away the other's mesh or leave a stale one.
TEST(InkMeshCache, SegmentKeysOfDifferentFiguresNeverMeet)
{
    // Under a key of figure x 10000 + segment, figure 7's segment 10003 and figure 8's segment 3
    // would share an entry.
    EXPECT_NE(Viewer::drawingStrokeGlCacheKey(7, 10003), Viewer::drawingStrokeGlCacheKey(8, 3));
    Viewer viewer;
    viewer.drawingStrokeGlCache.insert(Viewer::drawingStrokeGlCacheKey(7, 10003),
                                       entryWithVertex(1, 1));
    viewer.drawingStrokeGlCache.insert(Viewer::drawingStrokeGlCacheKey(8, 3),
                                       entryWithVertex(2, 2));
    // Segment -1 is still an entry of figure 7. It survives the removal of segment 10003 and goes
    // only when the whole figure is invalidated.
    viewer.drawingStrokeGlCache.insert(Viewer::drawingStrokeGlCacheKey(7, -1),
                                       entryWithVertex(3, 3));
    viewer.invalidateDrawingStrokeGlCacheForFigure(8);
    EXPECT_EQ(viewer.drawingStrokeGlCache.size(), 2);
    EXPECT_TRUE(viewer.drawingStrokeGlCache.contains(Viewer::drawingStrokeGlCacheKey(7, 10003)));
    viewer.invalidateDrawingStrokeGlCacheForSegment(7, 10003);
    EXPECT_EQ(viewer.drawingStrokeGlCache.size(), 1);
    viewer.invalidateDrawingStrokeGlCacheForFigure(7);
    EXPECT_TRUE(viewer.drawingStrokeGlCache.isEmpty());
}

TEST(InkMeshCache, InvalidatingAFigureForgetsTheUploadedMeshOfThatFigureOnly)
{
    Viewer viewer;
    InkMeshGpuStore& store = viewer.inkGl().meshes;
    const InkMeshGpuKey five{5, 0, 11, 12};
    const InkMeshGpuKey six{6, 0, 11, 12};
    // The store takes over names that already exist, so this works without a context.
    store.adopt(five, residentEntry(1));
    store.adopt(six, residentEntry(4));
    viewer.invalidateDrawingStrokeGlCacheForFigure(6);
    EXPECT_TRUE(store.contains(five));
    EXPECT_FALSE(store.contains(six));
    // The mesh goes although its key holds no segment 2: for uploaded meshes, a change to one
    // segment forgets what the store keeps for its figure.
    viewer.invalidateDrawingStrokeGlCacheForSegment(5, 2);
    EXPECT_EQ(store.size(), 0);
    // The names wait for a current context to be deleted: three of each mesh.
    EXPECT_EQ(store.droppedNameCount(), 6u);
    // The bytes leave the count as soon as the meshes are dropped, before their names are deleted.
    EXPECT_EQ(store.residentBytes(), 0);
}

TEST(InkMeshCache, AFigureFillIsForgottenUnderItsOwnKey)
{
    Viewer viewer;
    InkMeshGpuStore& store = viewer.inkGl().meshes;
    const InkMeshGpuKey stroke{9, 0, 1, 0};
    // The fill of figure 9 is stored under an id derived from 9, not under 9 itself. That is what
    // lets the fill be dropped while the stroke mesh of the same figure stays resident.
    const InkMeshGpuKey fill{Viewer::figureFillGlCacheKey(9), -1, 1, 0};
    store.adopt(stroke, residentEntry(1));
    store.adopt(fill, residentEntry(4));
    viewer.invalidateFigureFillGlCacheForFigure(9);
    EXPECT_TRUE(store.contains(stroke));
    EXPECT_FALSE(store.contains(fill));
}

TEST(InkMeshCache, FigureModelMatrixTranslatesThenRotates)
{
    Figure figure;
    figure.location = QPointF(100, 50);
    figure.rotation = 90.0;
    // The point is turned first, from (10, 0) to (0, 10) with y down, and then moved to (100, 60).
    // In the other order (110, 50) would be turned about the origin and land at (-50, 110).
    const QPointF p = figureModelMatrix(figure).map(QPointF(10, 0));
    EXPECT_NEAR(p.x(), 100.0, 1e-4);
    EXPECT_NEAR(p.y(), 60.0, 1e-4);
}

TEST(InkMeshCache, GlIsRefusedForPixmapAndImagePaintersOutsideImageRenders)
{
    Viewer viewer;
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter onImage(&image);
    EXPECT_FALSE(viewer.stampGlSupportedForPainter(onImage));
    // The same painter on the same image is accepted once the flag is set, so the answer depends
    // on the viewer's state as well as on the paint device.
    viewer.renderingImageWithOpenGl = true;
    EXPECT_TRUE(viewer.stampGlSupportedForPainter(onImage));
    onImage.end();
    // A painter that was never begun has no device to ask about, and is refused as well.
    QPainter unopened;
    viewer.renderingImageWithOpenGl = false;
    EXPECT_FALSE(viewer.stampGlSupportedForPainter(unopened));
}

TEST(InkMeshCache, LiveInkUsesTheRendererForInkBrushesOnly)
{
    // Indices up to 99 pass and 100 is the first refused. Index 3 passes by itself, so its last
    // two rows show that being blocked or being warped is each enough to refuse it.
    struct Case
    {
        int index;
        bool blocked;
        bool warp;
        bool expected;
    } cases[] = {{0, false, false, true},    {3, false, false, true},     {99, false, false, true},
                 {100, false, false, false}, {5000, false, false, false}, {3, true, false, false},
                 {3, false, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Viewer::canUseLiveInkGlPreview(c.index, c.blocked, c.warp), c.expected)
            << c.index;
    // Tile brushes are a narrower range, 1 to 49: index 0 may use the live renderer above but is
    // no tile brush.
    EXPECT_TRUE(isKnownTileBrushIndex(1));
    EXPECT_TRUE(isKnownTileBrushIndex(49));
    EXPECT_FALSE(isKnownTileBrushIndex(0));
    EXPECT_FALSE(isKnownTileBrushIndex(50));
    EXPECT_FALSE(isKnownTileBrushIndex(100));
}

TEST(BrushTexturePixels, TileTransformAndStampTipIndex)
{
    // Without overrides a tile repeats at its own size: the identity.
    EXPECT_TRUE(tileBrushTransform(StrokeBrushSettings::defaultsForIndex(3)).isIdentity());
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(3);
    s.hasTileScale = true;
    // The scale is taken against the repeat denominator of 128 checked below, so 64 gives a factor
    // of one half.
    s.tileScale = 64.0;
    s.hasRotation = true;
    s.rotation = 90.0;
    EXPECT_DOUBLE_EQ(resolvedTileScale(s), 64.0);
    const QPointF p = tileBrushTransform(s).map(QPointF(10, 0));
    EXPECT_NEAR(p.x(), 0.0, 1e-9);
    EXPECT_NEAR(p.y(), 5.0, 1e-9); // turned a quarter, then halved (64 / 128)
    // Index 105 shares the tip of 100, while 104 keeps its own, so a tip looked up by the brush
    // index alone would miss for 105.
    EXPECT_EQ(BrushTextures::stampGlTipIndex(105), 100);
    EXPECT_EQ(BrushTextures::stampGlTipIndex(104), 104);
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(3), 128);
    EXPECT_EQ(BrushTextures::effectiveFillTextureColorMode(3, true), 0);
}

TEST(BrushTexturePixels, StrokeTintKeepsTheTextureAlphaTimesTheColourAlpha)
{
    // Both pixels are white and differ only in alpha, so the tint supplies the colour and the
    // texture only the coverage: 255 x 128 / 255 = 128 for the first and 0 for the second.
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixelColor(0, 0, QColor(255, 255, 255, 255));
    source.setPixelColor(1, 0, QColor(255, 255, 255, 0));
    const QImage tinted =
        BrushTextures::tintPixmapForStroke(QPixmap::fromImage(source), QColor(0, 0, 255, 128))
            .toImage();
    EXPECT_NEAR(tinted.pixelColor(0, 0).alpha(), 128, 1);
    // pixelColor gives the colour without alpha multiplied in, so blue stays 255 at half opacity
    // instead of falling to about 128.
    EXPECT_EQ(tinted.pixelColor(0, 0).blue(), 255);
    EXPECT_EQ(tinted.pixelColor(1, 0).alpha(), 0);
    // Index 60 has no tinted texture and gives a null result, which a caller has to check for
    // before painting with it.
    EXPECT_TRUE(BrushTextures::tintedForStroke(60, Qt::red).isNull());
}

// A translucent stroke on a tapered bone that keeps its ink in its rest space: drawn straight,
// its silhouette is meshed with the placement and the taper baked in (drawn without matrix and
// placement); inside a clip that bends it, the silhouette stays in the rest space, to be
// refined, placed and bent, and is never flagged as placed.
TEST(InkMeshCache, ATaperedBonesTranslucentInkIsBakedInPlaceOnlyWhenNoClipBendsIt)
{
    // The placement below is computed through this shared instance, so state left by an earlier
    // test could change it.
    Utilities::instance().resetState();
    Figure figure;
    figure.id = 1;
    figure.thickness = 1.0;
    Segment bone = vktest::boneAlong(1, -1, {0.0, 200.0});
    bone.inkLocalSpace = true;
    // The image points are fractions of this box: (0.5, 0) and (0.5, 1) are the rest points (20,
    // 0) and (20, 40). Those 40 units are laid along a bone of 200, which gives the scale of 5.
    bone.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    bone.taperStart = 0.5;
    DrawingStroke band;
    ThickCubic span;
    // The control points lie at thirds of the way, which makes the span a straight line down the
    // middle of the rest box, run through at an even pace.
    span.p0 = QPointF(20.0, 0.0);
    span.cp1 = QPointF(20.0, 40.0 / 3.0);
    span.cp2 = QPointF(20.0, 80.0 / 3.0);
    span.p3 = QPointF(20.0, 40.0);
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    band.curves = {span};
    band.hasThickness = true;
    band.thickness = 4.0;
    bone.drawingStrokes.push_back(band);
    figure.addSegment(bone);

    Viewer::StrokeMeshRequest r;
    r.figure = &figure;
    // Points into the figure's own list, not at the local bone, so the figure has to outlive the
    // request and its segments must not be moved while it is in use.
    r.segment = &figure.segments[0];
    r.strokes = {band};
    // The alpha of 200 makes the stroke translucent, which is what has it meshed as one
    // silhouette.
    r.colours = {QColor(220, 20, 20, 200)};
    r.localInk = true;
    r.placement = computeDrawingInkPlacement(figure, figure.segments[0], &Utilities::instance());
    // Without an active placement the straight case would have no factor of 5, and its length
    // would say nothing about baking.
    ASSERT_TRUE(r.placement.active);
    r.placementForMeshes = true;
    for (const bool bent : {false, true}) {
        SCOPED_TRACE(bent ? "in a bent clip" : "drawn straight");
        r.warpStrokes = bent;
        DrawingStrokeMesh outline;
        DrawingStrokeMesh fill;
        bool placed = !bent;
        Viewer::buildStrokeCacheMeshes(r, 0, outline, fill, placed);
        EXPECT_EQ(placed, !bent);
        // Stops here when there is no mesh, because the lines below read the first vertex without
        // a check.
        ASSERT_FALSE(outline.indices.empty());
        // The band and its round caps of half its width: 40 + 2 + 2 rest units long in the rest
        // space, five times that once placed along the bone, 5 scene units to a rest unit.
        float top = outline.vertices[1];
        float bottom = top;
        // Vertices are stored flat as x, y pairs, so every second float from index 1 is a y. The
        // bone points straight down, so the extent in y is the length of the band.
        for (std::size_t k = 1; k < outline.vertices.size(); k += 2) {
            top = std::min(top, outline.vertices[k]);
            bottom = std::max(bottom, outline.vertices[k]);
        }
        // The tolerance grows with the scale: 0.5 of a rest unit is 2.5 scene units.
        EXPECT_NEAR(bottom - top, bent ? 44.0 : 220.0, bent ? 0.5 : 2.5);
    }
}
