/*
 * Checks how the Director singleton and the geometry code reach each other: the shared Utilities
 * object, the global stroke hooks and the records kept for a rubber drag. Tests write Director's
 * fields directly, then ask its queries or the free drawing functions for the outcome. All these
 * objects outlive a single test, so hooks are emptied by a registered reset and the drag test puts
 * Utilities into a known state itself.
 */
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/director_fakes.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include "common/test_support.h"
#include "geometry/geometry_test_figures.h"

#include <gtest/gtest.h>

// Director and the stroke hooks are reset between tests by the shared director fakes.
namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation,
// before a test can install a hook.
const bool kRegistered = [] {
    vktest::addSingletonReset([] {
        setDrawingStrokeTopologyLock({});
        setDrawingStrokeSplitPropagator({});
    });
    return true;
}();
} // namespace

TEST(DirectorGeometryLinks, HandsItselfToUtilities)
{
    Director& d = Director::instance();
    EXPECT_EQ(d.utilities, &Utilities::instance());
    EXPECT_EQ(Utilities::instance().host, &d);
    // The origin is the centre of the canvas: -960 + 1920 gives a right edge of 960, and -540 +
    // 1080 a bottom edge of 540.
    EXPECT_EQ(d.getCanvasRect(), QRectF(-960, -540, 1920, 1080));
}

TEST(DirectorGeometryLinks, PositionsById)
{
    Director& d = Director::instance();
    Group g;
    g.id = 12;
    d.groups.push_back(g);
    Image image;
    image.ImageId = 3;
    d.images.push_back(image);
    ImageGroup ig;
    ig.GroupId = 9;
    d.imageGroups.push_back(ig);
    // A position is an index into the vector, not an id: id 12 sits at index 0, and an id that is
    // not there gives -1.
    EXPECT_EQ(d.getGroupPosition(12), 0);
    EXPECT_EQ(d.getGroupPosition(13), -1);
    EXPECT_EQ(d.getImagePosition(3), 0);
    EXPECT_EQ(d.getImageGroupPosition(9), 0);
    EXPECT_EQ(d.getImageGroupPosition(1), -1);
}

TEST(DirectorGeometryLinks, NextContentKeyframe)
{
    Director& d = Director::instance();
    auto& frames = d.layers[0].frames;
    frames[4] = Frame();
    // A key that changes only the clip is passed over, so the search from frame 0 goes past 4 and
    // stops at 8.
    frames[4].clipOnlyChange = true;
    frames[8] = Frame();
    EXPECT_EQ(d.nextContentKeyframeAbs(0, 0), 8);
    // The start frame itself comes back when it is the last key, and also when the layer is given
    // as 5 or -1.
    EXPECT_EQ(d.nextContentKeyframeAbs(0, 8), 8);
    EXPECT_EQ(d.nextContentKeyframeAbs(5, 0), 0);
    EXPECT_EQ(d.nextContentKeyframeAbs(-1, 3), 3);
}

TEST(DirectorGeometryLinks, ClipEditingInstallsAndClearsStrokeHooks)
{
    Director& d = Director::instance();
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    Group clip;
    clip.id = 5;
    d.groups = {clip};
    d.beginEditMovieClipGroup(5);
    EXPECT_FALSE(drawingStrokeTopologyFrozen()); // no morph data at the current key
    // The channel is added after the edit began, yet the next query sees it: the installed lock
    // looks at the current key on each call instead of keeping an answer from the start.
    d.layers[0].frames[0].morphChannels.push_back(MorphChannel());
    EXPECT_TRUE(drawingStrokeTopologyFrozen());
    double t = 0.5;
    EXPECT_FALSE(propagateDrawingStrokeSplit(1, 1, 0, -1, 0, t));
    d.finalizeEditGroup();
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    EXPECT_FALSE(d.morphBaseTopologyLocked());
}

TEST(DirectorGeometryLinks, NoRubberDragRecords)
{
    Director& d = Director::instance();
    // A missing record is a null pointer, so callers have to test the result before reading
    // through it.
    EXPECT_EQ(d.rubberDragWarpAnchors(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachFraction(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachPoint(1, 2), nullptr);
}

namespace {

// A rubber upper arm from (10, 100) and a forearm whose world ink runs from (10, 50) to
// (50, 50), with the spine handles on the ink's ends.
Figure rubberInkArm()
{
    // From the figure's location (10, 100) the offset (0, -50) leads to (10, 50), where the
    // forearm starts; its own (40, 0) then ends at (50, 50).
    Segment upper = geomtest::bone(1, -1, {0, -50});
    upper.rubber = true;
    Figure f = geomtest::figureWith({upper, geomtest::bone(2, 1, {40, 0})}, {10, 100});
    f.id = 1;
    Segment& s = f.segments[1];
    s.drawingStrokes.push_back(geomtest::lineStroke({10, 50}, {50, 50}));
    // Measured after the stroke is added, since the handles below are fractions of this ink box.
    const QRectF box = drawingInkBroadBounds(f, s.drawingStrokes, &s);
    // Turns a point into fractions of the box. The line is horizontal, so the division by height
    // relies on the bounds reaching beyond the bare points.
    auto normalised = [&](const QPointF& p) {
        return QPointF((p.x() - box.left()) / box.width(), (p.y() - box.top()) / box.height());
    };
    s.imageStartPoint = normalised({10, 50});
    s.imageEndPoint = normalised({50, 50});
    return f;
}

} // namespace

TEST(DirectorGeometryLinks, RubberDragSnapshotsAreTakenOncePerDragAndDropped)
{
    Director& d = Director::instance();
    Utilities::instance().resetState();
    Utilities::instance().scene = nullptr;
    // Set after resetState, so the scene and host hold whatever the reset did to them.
    Utilities::instance().host = &d;
    Frame& frame = d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame);
    frame.figures = {rubberInkArm()};
    d.setActiveTool(0);
    d.selectedFigures = {1};
    d.selectedSegment = 2;

    // Without the press on the selection nothing is recorded.
    d.ensureDrawingRubberDragSnapshots();
    EXPECT_FALSE(d.rubberDragSnapshotsTaken);
    EXPECT_EQ(d.rubberDragWarpAnchors(1, 2), nullptr);

    // The press flag is the only thing changed since the call that recorded nothing.
    d.pressOnSelection = true;
    d.ensureDrawingRubberDragSnapshots();
    EXPECT_TRUE(d.rubberDragSnapshotsTaken);
    // The selected segment is the forearm, whose bone offset (40, 0) has length 40.
    EXPECT_DOUBLE_EQ(d.pressSegmentLength, 40.0);
    ASSERT_NE(d.rubberDragWarpAnchors(1, 2), nullptr);
    // Anchors are world points: the normalised handles have been mapped back to the two ends of
    // the ink.
    EXPECT_TRUE(geomtest::near(d.rubberDragWarpAnchors(1, 2)->first, {10, 50}));
    EXPECT_TRUE(geomtest::near(d.rubberDragWarpAnchors(1, 2)->second, {50, 50}));
    // The chain starts at the figure's location.
    ASSERT_NE(d.rubberDragChainAttachPoint(1, 2), nullptr);
    EXPECT_TRUE(geomtest::near(*d.rubberDragChainAttachPoint(1, 2), {10, 100}));
    ASSERT_NE(d.rubberDragChainAttachFraction(1, 2), nullptr);
    ASSERT_NE(d.rubberDragDrawingStrokes(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragDrawingStrokes(1, 2)->size(), 1u);
    // Segments without ink, and other figures, have no records.
    EXPECT_EQ(d.rubberDragWarpAnchors(1, 1), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachPoint(2, 2), nullptr);

    // A later step of the same drag keeps the records of its start.
    frame.figures[0].location += QPointF(5, 0);
    d.ensureDrawingRubberDragSnapshots();
    // The figure now stands at (15, 100), but the record still says (10, 100). Taking it again at
    // each step would lose the start of the drag.
    EXPECT_TRUE(geomtest::near(*d.rubberDragChainAttachPoint(1, 2), {10, 100}));

    d.clearDrawingRubberDragSnapshots();
    EXPECT_FALSE(d.rubberDragSnapshotsTaken);
    // A length of -1 means that no press is recorded; a real length cannot be negative.
    EXPECT_DOUBLE_EQ(d.pressSegmentLength, -1.0);
    EXPECT_EQ(d.rubberDragWarpAnchors(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachFraction(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragDrawingStrokes(1, 2), nullptr);
}

TEST(DirectorGeometryLinks, FigureDrawingCacheDropsReachTheCanvasMeshesAndStamps)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Figure figure;
    figure.id = 31;
    invalidateFigureDrawingCaches(figure, &d);
    // The viewer logs calls as text with the figure's id, which shows that the right figure was
    // dropped. The stroke cache must go exactly once, while the stamp cache may be cleared more
    // than once.
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateStrokeGlCache:31")), 1);
    EXPECT_GE(rig.viewer.count(QStringLiteral("clearStampGlCache:31")), 1);
}
