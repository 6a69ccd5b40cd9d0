// The meshes of skinned pictures (grid size, the base mesh over the picture, the claimed) and the
// look pad placed beside a clip segment.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_pose.h"
#include "skin/skin_rigidity.h"
#include "viewer/clip_skin_mesh.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QThreadPool>

TEST(SkinnedImageMesh, GridSizeFollowsTheMeshEdgeAndThePicture)
{
    struct Case
    {
        double edge;
        int width;
        int height;
        double cell;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {24.0, 100, 100, 24.0, 16, 16},  // 100 / 24 = 4 cells, at least 16
        {24.0, 3000, 200, 24.0, 96, 16}, // 125 cells across, at most 96
        {5.0, 1000, 1000, 10.0, 96, 96}, // an edge of 5 is used as 10
        {50.0, 1600, 640, 32.0, 50, 20}, // one of 50 as 32: 1600 / 32, 640 / 32
    };
    for (const Case& c : cases) {
        const SkinImageMeshResolution r = skinImageMeshResolution(c.edge, c.width, c.height);
        EXPECT_DOUBLE_EQ(r.cellSize, c.cell) << c.edge;
        EXPECT_EQ(r.columns, c.columns) << c.width;
        EXPECT_EQ(r.rows, c.rows) << c.height;
    }
}

TEST(SkinnedImageMesh, TheBaseMeshCoversThePicturesCellsOrTheWholeGridWhenEmpty)
{
    // A 160 x 160 picture with one opaque 10 x 10 block in its top left corner gets the block's
    // silhouette: the block grown by 5 pixels, not a grid.
    QImage opaqueBlock(160, 160, QImage::Format_ARGB32);
    opaqueBlock.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            opaqueBlock.setPixelColor(x, y, Qt::red);
    SkinImageMeshCacheEntry slot;
    buildSkinImageBaseMesh(slot, 1, QPixmap::fromImage(opaqueBlock), 16, 16, SkinArtSpace(), 10.0,
                           7);
    EXPECT_FALSE(slot.baseMesh.isGrid);
    EXPECT_FALSE(slot.baseMesh.triangles.empty());
    for (const QPointF& v : slot.baseMesh.vertices) {
        EXPECT_GE(v.x(), 0.0);
        EXPECT_GE(v.y(), 0.0);
        EXPECT_LE(v.x(), 15.0);
        EXPECT_LE(v.y(), 15.0);
    }
    EXPECT_DOUBLE_EQ(slot.baseMesh.width, 160.0);
    EXPECT_EQ(slot.restSignature, 7u);

    // A picture one pixel wide has no silhouette: a grid over the cells that hold its pixels. Its
    // opaque top 10 pixels fall in cell (0, 0) of the 16 x 16 grid; cells of 1/16 x 10 pixels
    // make the dilation radius ceil(12 / 1) held to 6 cells (a disc).
    QImage thin(1, 160, QImage::Format_ARGB32);
    thin.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        thin.setPixelColor(0, y, Qt::red);
    SkinImageMeshCacheEntry thinSlot;
    buildSkinImageBaseMesh(thinSlot, 3, QPixmap::fromImage(thin), 16, 16, SkinArtSpace(), 10.0, 7);
    int cells = 0;
    for (std::uint8_t c : thinSlot.cellMask)
        cells += c;
    // Cells (r, c) with r, c >= 0 and r^2 + c^2 <= 36: 7 + 6 + 6 + 6 + 5 + 4 + 1.
    EXPECT_EQ(cells, 35);
    EXPECT_EQ(thinSlot.baseMesh.triangles.size(), 35u * 6u);
    EXPECT_TRUE(thinSlot.baseMesh.isGrid);

    QImage clear(160, 160, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    SkinImageMeshCacheEntry empty;
    buildSkinImageBaseMesh(empty, 2, QPixmap::fromImage(clear), 16, 16, SkinArtSpace(), 10.0, 7);
    EXPECT_EQ(empty.baseMesh.triangles.size(), 16u * 16u * 6u) << "the full grid";
    EXPECT_EQ(empty.baseMesh.vertices.size(), 17u * 17u);

    // The same picture and grid again keeps the mesh; a new rest pose makes the solve out of
    // date but keeps its vertices, the picture shown until the new solve is back.
    const QPixmap same = QPixmap::fromImage(opaqueBlock);
    buildSkinImageBaseMesh(slot, 1, same, 16, 16, SkinArtSpace(), 10.0, 7);
    slot.solvedLiveSignature = 99;
    slot.solvedVertices = {QPointF(1, 1)};
    buildSkinImageBaseMesh(slot, 1, same, 16, 16, SkinArtSpace(), 10.05, 7);
    EXPECT_EQ(slot.solvedLiveSignature, 99u) << "nothing changed: the solve is kept";
    buildSkinImageBaseMesh(slot, 1, same, 16, 16, SkinArtSpace(), 10.05, 8);
    EXPECT_EQ(slot.restSignature, 8u);
    EXPECT_EQ(slot.solvedLiveSignature, 0u);
    EXPECT_EQ(slot.solvedVertices.size(), 1u);
}

TEST(SkinnedImageMesh, ASeventeenthPictureReusesTheLeastRecentlyDrawnSlot)
{
    // Keys far from any other test's.
    const quint64 base = 0x7700000000ULL;
    std::vector<int> claimed;
    for (quint64 k = 0; k < 16; ++k) {
        const int slot = findSkinImageMeshSlot(base + k);
        stampSkinImageMeshSlot(slot);
        claimed.push_back(slot);
    }
    ASSERT_LE(skinImageMeshSlotCount(), 16);
    // Draw all but the first again, so the first is the least recent.
    for (std::size_t i = 1; i < claimed.size(); ++i)
        stampSkinImageMeshSlot(findSkinImageMeshSlot(base + i));
    const int reused = findSkinImageMeshSlot(base + 100);
    EXPECT_EQ(reused, claimed[0]);
    EXPECT_EQ(skinImageMeshSlot(reused).key, base + 100);
    EXPECT_EQ(findSkinImageMeshSlot(base + 5), claimed[5]) << "the others stay";
}

TEST(SkinnedImageMesh, AnUnskinnedPictureIsLeftToTheOtherPaths)
{
    Viewer viewer;
    Director::instance().setViewer(&viewer);
    Figure figure;
    figure.id = 3;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 4;
    figure.segments.push_back(segment);
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    EXPECT_FALSE(viewer.drawSkinnedImageMeshGl(painter, figure, segment, picture, Qt::white));
    EXPECT_FALSE(viewer.drawSkinnedImageMeshGl(painter, figure, segment, QPixmap(), Qt::white));
    Director::instance().setViewer(nullptr);
}

TEST(LookPad, SitsRightOfThePointAndKeepsItsSizeOnScreen)
{
    Viewer viewer;
    Director& d = Director::instance();
    Group clip;
    clip.id = 31;
    d.groups = {clip}; // no look targets: the default half range (120, 120)
    Figure figure;
    figure.id = 5;
    Segment segment;
    segment.id = 2;
    segment.segGroupId = 31;

    viewer.zoom = 1.0;
    viewer.placeLookPad(figure, segment, QPointF(10.0, 20.0));
    EXPECT_TRUE(viewer.lookPadShown);
    EXPECT_EQ(viewer.lookPadFigureId, 5);
    EXPECT_EQ(viewer.lookPadSegmentId, 2);
    // Equal ranges: a circle of half size 28 / 1, its centre 2.2 x 28 to the right.
    EXPECT_DOUBLE_EQ(viewer.lookPadRadii.x(), 28.0);
    EXPECT_DOUBLE_EQ(viewer.lookPadRadii.y(), 28.0);
    EXPECT_DOUBLE_EQ(viewer.lookPadCenter.x(), 10.0 + 61.6);
    EXPECT_DOUBLE_EQ(viewer.lookPadCenter.y(), 20.0);

    // At a view scale of 10 the half size is held at 8 scene units, not 2.8.
    viewer.zoom = 10.0;
    viewer.placeLookPad(figure, segment, QPointF(0.0, 0.0));
    EXPECT_DOUBLE_EQ(viewer.lookPadRadii.x(), 8.0);
    EXPECT_DOUBLE_EQ(viewer.lookPadCenter.x(), 2.2 * 8.0);

    // A missing clip falls back to the default range too.
    segment.segGroupId = 999;
    viewer.zoom = 2.0;
    viewer.placeLookPad(figure, segment, QPointF(0.0, 0.0));
    EXPECT_DOUBLE_EQ(viewer.lookPadRadii.y(), 14.0);
    d.groups.clear();
}

TEST(ClipSkinMesh, CellSizeAndContentWithoutPicturesOrLocalInk)
{
    EXPECT_DOUBLE_EQ(clipSkinMeshCellSize(2.0), 4.0);
    EXPECT_DOUBLE_EQ(clipSkinMeshCellSize(40.0), 32.0);
    EXPECT_DOUBLE_EQ(clipSkinMeshCellSize(12.5), 12.5);

    Viewer viewer;
    Frame frame;
    Figure figure;
    figure.id = 9;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(20.0, 0.0);
    bone.setLengthAndAngle();
    figure.segments.push_back(bone);
    frame.figures.push_back(figure);
    const quint64 key = 0x6600000001ULL;
    const int entries = clipSkinMeshEntryCount();
    EXPECT_EQ(getOrBuildSegmentSkinMesh(viewer, &Director::instance(), frame, key, 100.0, 24.0),
              nullptr);
    const int afterFirst = clipSkinMeshEntryCount();
    EXPECT_LE(afterFirst, std::max(entries + 1, 24));
    // Asked again with nothing changed: remembered as empty, no new entry.
    EXPECT_EQ(getOrBuildSegmentSkinMesh(viewer, &Director::instance(), frame, key, 100.0, 24.0),
              nullptr);
    EXPECT_EQ(clipSkinMeshEntryCount(), afterFirst);
}

namespace {

Segment warmBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

} // namespace

// A picture solved before and painted with rigidity since needs a new solver set-up: the canvas
// hands that solve to a worker and shows the last solution meanwhile; the worker's answer is the
// one a solve on the spot gives. A thumbnail does not wait for workers: it solves on the spot.
TEST(SkinnedImageMesh, ANewSetUpIsSolvedOnAWorkerWhileTheLastSolutionShows)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    QPixmap art(200, 400);
    art.fill(Qt::red);
    Image image;
    image.ImageId = 71;
    image.pixmap = art;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 71;
    group.ImageIds = {71};
    d.imageGroups.push_back(group);
    // Host 1 from (0, 0) to (0, 200), half a unit per picture pixel, with bone 2 over its upper
    // half and bone 3 over its lower half turned a quarter to the right.
    Figure figure;
    figure.id = 71;
    Segment host = warmBone(1, -1, {0, 200});
    host.imageGroupId = 71;
    SkinBone upper;
    upper.id = 2;
    upper.start = QPointF(0.5, 0.0);
    upper.end = QPointF(0.5, 0.5);
    SkinBone lower;
    lower.id = 3;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    host.skinBones = {upper, lower};
    figure.addSegment(host);
    figure.addSegment(warmBone(2, -1, {0, 100}));
    figure.addSegment(warmBone(3, 2, {100, 0}));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    viewer.currentDrawFrame = 0;
    SkinPlasticSetupCache::instance().clearForTests();

    const quint64 key = (quint64(quint32(figure.id)) << 32) | quint32(1);
    const SkinImageMeshCounters before = skinImageMeshCounters();
    viewer.warmSkinnedFigures({{0, {figure}}});
    ASSERT_EQ(skinImageMeshCounters().solves, before.solves + 1) << "nothing to show: solved here";
    const SkinImageMeshCacheEntry& slot = skinImageMeshSlot(findSkinImageMeshSlot(key));
    const std::vector<QPointF> unpainted = slot.solvedVertices;
    ASSERT_EQ(unpainted.size(), slot.baseMesh.vertices.size());

    // The lower half painted rigid.
    Segment& painted = figure.segments[0];
    skinRigidityStamp(painted.rigidity, 0.5, 0.75, 0.5, 0.25, true);
    ASSERT_FALSE(painted.rigidity.empty());
    viewer.warmSkinnedFigures({{0, {figure}}});
    EXPECT_EQ(skinImageMeshCounters().solves, before.solves + 1) << "not solved on the spot";
    EXPECT_NE(slot.backgroundTicket, 0u);
    EXPECT_EQ(slot.solvedVertices, unpainted) << "the last solution still shows";
    // A second paint of the same state starts nothing more.
    viewer.warmSkinnedFigures({{0, {figure}}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return skinImageMeshCounters().backgroundSolves == before.backgroundSolves + 1; },
        10000));
    EXPECT_EQ(slot.backgroundTicket, 0u);
    SkinArtSpace space;
    space.size = QPointF(200, 400);
    std::vector<SkinBonePose> poses;
    ASSERT_TRUE(skinBuildPoses(figure, painted, space, Utilities::instance(), poses));
    std::vector<QPointF> expected;
    skinSolveMesh(poses, slot.baseMesh, nullptr, false, false, expected, &painted.rigidity, &space,
                  key);
    ASSERT_EQ(slot.solvedVertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(slot.solvedVertices[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(slot.solvedVertices[i].y(), expected[i].y(), 1e-9) << i;
    }
    // Nothing more to solve for this state.
    const int solved = skinImageMeshCounters().solves;
    viewer.warmSkinnedFigures({{0, {figure}}});
    EXPECT_EQ(skinImageMeshCounters().solves, solved);

    // Painted again, for a thumbnail: solved on the spot.
    skinRigidityStamp(painted.rigidity, 0.5, 0.25, 0.5, 0.25, true);
    viewer.renderingThumbnail = true;
    viewer.warmSkinnedFigures({{0, {figure}}});
    viewer.renderingThumbnail = false;
    EXPECT_EQ(skinImageMeshCounters().solves, solved + 1);
    EXPECT_EQ(slot.backgroundTicket, 0u);

    d.layers.assign(1, Layer());
    d.images.clear();
    d.imageGroups.clear();
    d.setViewer(nullptr);
}

// The picture changes while a worker solves the set-up of the one before, and the new one's mesh
// has as many vertices (an opaque block moved across the picture): the new mesh is solved on the
// spot, and the worker's late answer for the old mesh is refused, not shown on the new one.
TEST(SkinnedImageMesh, AWorkersAnswerForThePictureBeforeIsRefused)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    // A tall opaque block, first on the left of the picture, then moved right by 64 pixels.
    const auto blockAt = [](int left) {
        QImage art(200, 400, QImage::Format_ARGB32);
        art.fill(Qt::transparent);
        QPainter painter(&art);
        painter.fillRect(left, 20, 56, 360, Qt::red);
        painter.end();
        return QPixmap::fromImage(art);
    };
    Image image;
    image.ImageId = 73;
    image.pixmap = blockAt(20);
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 73;
    group.ImageIds = {73};
    d.imageGroups.push_back(group);
    Figure figure;
    figure.id = 73;
    Segment host = warmBone(1, -1, {0, 200});
    host.imageGroupId = 73;
    SkinBone upper;
    upper.id = 2;
    upper.start = QPointF(0.5, 0.0);
    upper.end = QPointF(0.5, 0.5);
    SkinBone lower;
    lower.id = 3;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    host.skinBones = {upper, lower};
    figure.addSegment(host);
    figure.addSegment(warmBone(2, -1, {0, 100}));
    figure.addSegment(warmBone(3, 2, {100, 0}));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    viewer.currentDrawFrame = 0;
    SkinPlasticSetupCache::instance().clearForTests();

    const quint64 key = (quint64(quint32(figure.id)) << 32) | quint32(1);
    const SkinImageMeshCounters before = skinImageMeshCounters();
    viewer.warmSkinnedFigures({{0, {figure}}});
    const SkinImageMeshCacheEntry& slot = skinImageMeshSlot(findSkinImageMeshSlot(key));
    const std::vector<QPointF> oldMesh = slot.baseMesh.vertices;
    ASSERT_FALSE(oldMesh.empty());

    // Painted rigid: a worker takes the new set-up. Its answer comes back through the event
    // loop, which does not run until the end of the test.
    Segment& painted = figure.segments[0];
    skinRigidityStamp(painted.rigidity, 0.5, 0.75, 0.5, 0.25, true);
    viewer.warmSkinnedFigures({{0, {figure}}});
    ASSERT_NE(slot.backgroundTicket, 0u);
    ASSERT_EQ(skinImageMeshCounters().backgroundSolves, before.backgroundSolves);

    // The picture is replaced; its mesh is built and solved here.
    d.images.back().pixmap = blockAt(84);
    viewer.warmSkinnedFigures({{0, {figure}}});
    ASSERT_EQ(slot.baseMesh.vertices.size(), oldMesh.size()) << "the case needs equal counts";
    ASSERT_NE(slot.baseMesh.vertices, oldMesh);
    SkinArtSpace space;
    space.size = QPointF(200, 400);
    std::vector<SkinBonePose> poses;
    ASSERT_TRUE(skinBuildPoses(figure, painted, space, Utilities::instance(), poses));
    std::vector<QPointF> expected;
    skinSolveMesh(poses, slot.baseMesh, nullptr, false, false, expected, &painted.rigidity, &space,
                  key);

    // The worker ends and its answer is delivered.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(skinImageMeshCounters().backgroundSolves, before.backgroundSolves);
    ASSERT_EQ(slot.solvedVertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(slot.solvedVertices[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(slot.solvedVertices[i].y(), expected[i].y(), 1e-9) << i;
    }

    d.layers.assign(1, Layer());
    d.images.clear();
    d.imageGroups.clear();
    d.setViewer(nullptr);
}

// A rigidity dab with the bind tool on a picture the canvas has drawn bent: once the tool is left,
// the canvas hands the solve with the new map to a worker, whose set-up's systems have the drawn
// set-up's sparsity pattern; it takes both column orderings from that instead of computing them,
// and its answer is exactly the one of a set-up built from nothing.
TEST(SkinnedImageMesh, ADabIsSolvedWithTheOrderingsOfThePictureAsDrawn)
{
    Director::resetInstance();
    Undo::resetInstance();
    Utilities::instance().resetState();
    Utilities::instance().scene = nullptr;
    Director& d = Director::instance();
    Utilities::instance().host = &d;
    Viewer viewer;
    d.setViewer(&viewer);
    QPixmap art(200, 400);
    art.fill(Qt::red);
    Image image;
    image.ImageId = 72;
    image.pixmap = art;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 72;
    group.ImageIds = {72};
    d.imageGroups.push_back(group);
    // Host 1 from (0, 0) to (0, 200), half a unit per picture pixel, listed on itself over the
    // picture's upper half (as the tool lists it), with bone 2 over the upper half too and bone 3
    // over the lower half turned a quarter to the right.
    Figure figure;
    figure.id = 72;
    Segment host = warmBone(1, -1, {0, 200});
    host.imageGroupId = 72;
    SkinBone own;
    own.id = 1;
    own.start = QPointF(0.5, 0.0);
    own.end = QPointF(0.5, 0.5);
    SkinBone upper;
    upper.id = 2;
    upper.start = QPointF(0.5, 0.0);
    upper.end = QPointF(0.5, 0.5);
    SkinBone lower;
    lower.id = 3;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    host.skinBones = {own, upper, lower};
    figure.addSegment(host);
    figure.addSegment(warmBone(2, -1, {0, 100}));
    figure.addSegment(warmBone(3, 2, {100, 0}));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    Utilities::instance().setUsedFigureId(figure.id);
    d.activeLayer = 0;
    d.currentFrame = 0;
    viewer.currentDrawFrame = 0;
    const auto drawn = [&d] {
        const auto& figures = d.layers[0].frames[0].figures;
        return std::vector<Viewer::SkinWarmLayer>{{0, {figures.begin(), figures.end()}}};
    };

    // The canvas draws the bent picture.
    SkinPlasticSetupCache::instance().clearForTests();
    skinPlasticForgetOrderings();
    const SkinImageMeshCounters before = skinImageMeshCounters();
    viewer.warmSkinnedFigures(drawn());
    ASSERT_EQ(skinImageMeshCounters().solves, before.solves + 1);
    const quint64 key = (quint64(quint32(figure.id)) << 32) | quint32(1);
    const SkinImageMeshCacheEntry& slot = skinImageMeshSlot(findSkinImageMeshSlot(key));
    const std::vector<QPointF> unpainted = slot.solvedVertices;
    ASSERT_EQ(unpainted.size(), slot.baseMesh.vertices.size());

    // The bind tool on the host, its rigidity brush armed.
    d.selectedFigures = {figure.id};
    d.selectedSegment = 1;
    d.setActiveTool(20);
    ASSERT_EQ(d.skinHostFigureId, figure.id);
    d.setSkinBindPaintRigidArmed(true);
    // One dab beside the elbow (off its joint, which a press would drag), where the picture
    // bends.
    d.handleMouseClick(QPointF(25, 100), false, false, false, false, false, false, false, false,
                       false);
    d.handleMouseRelease(QPointF(25, 100), false, false, false, false);
    ASSERT_TRUE(skinRigidityActive(d.layers[0].frames[0].figures[0].segments[0].rigidity))
        << "the dab must land on the picture";
    // The tool left, the canvas draws the bent picture again.
    d.setActiveTool(0);
    const SkinPlasticOrderingCounters start = skinPlasticOrderingCounters();
    viewer.warmSkinnedFigures(drawn());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return skinImageMeshCounters().backgroundSolves == before.backgroundSolves + 1; },
        10000));
    const SkinPlasticOrderingCounters end = skinPlasticOrderingCounters();
    EXPECT_EQ(end.computed, start.computed) << "both orderings come from the drawn set-up";
    EXPECT_EQ(end.reused, start.reused + 2);
    double change = 0.0;
    for (std::size_t i = 0; i < unpainted.size(); ++i)
        change = std::max(change, QLineF(unpainted[i], slot.solvedVertices[i]).length());
    EXPECT_GT(change, 0.5) << "the stiff elbow bends otherwise";

    SkinPlasticSetupCache::instance().clearForTests();
    skinPlasticForgetOrderings();
    SkinArtSpace space;
    space.size = QPointF(200, 400);
    // Looked up again: leaving the tool put the posed figure back in the frame.
    const Figure& posed = d.layers[0].frames[0].figures[0];
    const Segment& painted = posed.segments[0];
    ASSERT_TRUE(skinRigidityActive(painted.rigidity));
    std::vector<SkinBonePose> poses;
    ASSERT_TRUE(skinBuildPoses(posed, painted, space, Utilities::instance(), poses));
    std::vector<QPointF> fresh;
    skinSolveMesh(poses, slot.baseMesh, nullptr, false, false, fresh, &painted.rigidity, &space,
                  key);
    EXPECT_GT(skinPlasticOrderingCounters().computed, end.computed);
    ASSERT_EQ(slot.solvedVertices.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(slot.solvedVertices[i].x(), fresh[i].x()) << i;
        EXPECT_EQ(slot.solvedVertices[i].y(), fresh[i].y()) << i;
    }

    d.setViewer(nullptr);
    Director::resetInstance();
    Undo::resetInstance();
}
