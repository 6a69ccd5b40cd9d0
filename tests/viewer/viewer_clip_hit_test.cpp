// The clip body hit test: a clip's content placed on its segment as a silhouette, the quick
// reject around it, the flips, the bounded cache, the frame a playing clip shows, and the
// selection's clip pick through it.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "viewer/clip_silhouette_key.h"
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

Segment clipHitBone(int id, int parent, const QPointF& vector, double thickness = 4.0)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.thickness = thickness;
    bone.setLengthAndAngle();
    return bone;
}

} // namespace

// Clip 8 is a 100 by 100 square whose one key holds a short horizontal bone from clip-local
// (10, -20) to (40, -20). The scene figure holds one clip segment from (0, 0) straight down to
// (0, 100) showing that clip on its default handles ((0.5, 0) to (0.5, 1), clip-local (0, -50)
// to (0, 50)): with equal lengths the content is placed by a shift of 50 down, so the bone lies
// from (10, 30) to (40, 30) in the scene.
class ClipHit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        Utilities::instance().host = &d;
        d.viewer = &viewer;
        d.layers.assign(1, Layer());
        d.activeLayer = 0;

        Group clip;
        clip.id = 8;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        Figure content;
        content.id = 50;
        content.location = QPointF(10.0, -20.0);
        content.addSegment(clipHitBone(1, -1, {30.0, 0.0}));
        clip.layers[0].frames[0].figures.push_back(content);
        d.groups.push_back(clip);

        holder.id = 1;
        holder.location = QPointF(0.0, 0.0);
        Segment shown = clipHitBone(1, -1, {0.0, 100.0}, 1.0);
        shown.segGroupId = 8;
        holder.addSegment(shown);
        place();
    }
    void TearDown() override
    {
        d.viewer = nullptr;
        Utilities::instance().host = &Director::instance();
    }
    void place()
    {
        d.layers[0].frames[0].figures = {holder};
        Utilities::instance().setUsedFigureId(holder.id);
    }
    bool hits(const QPointF& p) { return viewer.clipSegmentInkContains(holder, clipSegment(), p); }
    Segment& clipSegment() { return holder.segments[0]; }

    Director& d = Director::instance();
    Viewer viewer;
    Figure holder;
};

TEST_F(ClipHit, TheContentOutlineDecidesInsideTheQuickRejectBox)
{
    EXPECT_TRUE(hits({25.0, 30.0}));
    EXPECT_TRUE(hits({11.0, 30.0}));
    // Inside the clip's square, but not on its content.
    EXPECT_FALSE(hits({25.0, 60.0}));
    EXPECT_FALSE(hits({-25.0, 30.0}));
    // Far outside the square.
    EXPECT_FALSE(hits({400.0, 30.0}));
}

TEST_F(ClipHit, FlipsMirrorTheContentAcrossAndAlongTheSegment)
{
    struct Case
    {
        bool flipH, flipV;
        QPointF on, off;
    } cases[] = {
        {false, false, {25.0, 30.0}, {-25.0, 30.0}},
        // Across the axis: x changes sign.
        {true, false, {-25.0, 30.0}, {25.0, 30.0}},
        // Along the axis: clip-local y -20 lands 20 above the far end's half, at 70.
        {false, true, {25.0, 70.0}, {25.0, 30.0}},
        {true, true, {-25.0, 70.0}, {25.0, 70.0}},
    };
    for (const Case& c : cases) {
        clipSegment().flippedH = c.flipH;
        clipSegment().flippedV = c.flipV;
        place();
        EXPECT_TRUE(hits(c.on)) << c.flipH << c.flipV;
        EXPECT_FALSE(hits(c.off)) << c.flipH << c.flipV;
    }
}

TEST_F(ClipHit, AZeroThicknessPlacesLikeOne)
{
    clipSegment().thickness = 0.0;
    place();
    EXPECT_TRUE(hits({25.0, 30.0}));
    EXPECT_FALSE(hits({-25.0, 30.0}));

    // Handles off the centre line, at x 0.1 (clip-local -40): the content shifts 40 across as
    // well, so the bone lies from (50, 30) to (80, 30), near the clip square's far side.
    clipSegment().imageStartPoint = QPointF(0.1, 0.0);
    clipSegment().imageEndPoint = QPointF(0.1, 1.0);
    for (const double thickness : {1.0, 0.0}) {
        SCOPED_TRACE(thickness);
        clipSegment().thickness = thickness;
        place();
        viewer.invalidateClipBodyHitCache();
        EXPECT_TRUE(hits({75.0, 30.0}));
        EXPECT_FALSE(hits({25.0, 30.0}));
    }
}

TEST_F(ClipHit, MissingClipsAndOtherSegmentsAnswerFalse)
{
    Segment plain = clipHitBone(2, -1, {0.0, 100.0});
    EXPECT_FALSE(viewer.clipSegmentInkContains(holder, plain, {0.0, 50.0}));
    clipSegment().segGroupId = 9;
    place();
    EXPECT_FALSE(hits({25.0, 30.0}));
    // A clip without any key cannot be outlined.
    clipSegment().segGroupId = 8;
    d.groups[0].layers[0].frames.clear();
    place();
    EXPECT_FALSE(hits({25.0, 30.0}));
}

TEST_F(ClipHit, TheCacheIsBoundedEmptiedByTheSceneAndFollowsMoves)
{
    EXPECT_TRUE(hits({25.0, 30.0}));
    EXPECT_EQ(viewer.clipBodyHitCache.size(), 1);
    viewer.invalidateClipBodyHitCache();
    EXPECT_TRUE(viewer.clipBodyHitCache.isEmpty());

    // The clip's content changed where the segment's key cannot see it: the bone 60 lower in the
    // clip, along scene y 90. The scene marked dirty, as every edit marks it, gathers the
    // content again.
    EXPECT_TRUE(hits({25.0, 30.0}));
    d.groups[0].layers[0].frames[0].figures[0].setLocation(QPointF(10.0, 40.0));
    d.setSceneDirty();
    EXPECT_FALSE(hits({25.0, 30.0}));
    EXPECT_TRUE(hits({25.0, 90.0}));
    d.groups[0].layers[0].frames[0].figures[0].setLocation(QPointF(10.0, -20.0));
    d.setSceneDirty();
    EXPECT_TRUE(hits({25.0, 30.0}));

    // A segment turned to point right moves the content without any scene change: the key
    // changes and the silhouette is built again. Turned by -90 degrees about the figure's
    // location, clip-local (x, y) lands at (y + 50, -x): the bone now runs from (30, -10) to
    // (30, -40).
    EXPECT_TRUE(hits({25.0, 30.0}));
    clipSegment().location = QPointF(100.0, 0.0);
    clipSegment().setLengthAndAngle();
    place();
    EXPECT_FALSE(hits({25.0, 30.0}));
    EXPECT_TRUE(hits({30.0, -25.0}));

    // Nine segments showing the clip: the ninth insert finds eight entries and starts afresh.
    for (int id = 2; id <= 9; ++id) {
        Segment extra = clipHitBone(id, -1, {0.0, 100.0}, 1.0);
        extra.segGroupId = 8;
        holder.addSegment(extra);
    }
    place();
    viewer.invalidateClipBodyHitCache();
    for (const Segment& s : holder.segments)
        viewer.clipSegmentInkContains(holder, s, {25.0, 30.0});
    EXPECT_EQ(viewer.clipBodyHitCache.size(), 1);
}

TEST_F(ClipHit, APressOnTheClipsInkPicksThatClip)
{
    const FigureHit hit = Utilities::instance().findClipBody({25.0, 30.0});
    EXPECT_EQ(hit.figureId, 1);
    EXPECT_EQ(hit.segmentId, 1);
    const FigureHit miss = Utilities::instance().findClipBody({-25.0, 30.0});
    EXPECT_EQ(miss.figureId, -1);
}

// Handles moved 30 down the clip, (0.5, 0.3) to (0.5, 1.3), are clip-local (0, -20) to (0, 80):
// the content shifts 20 down rather than 50, so the bone lies at y 0. Undo puts it back at y 30,
// and a press there must find it again.
TEST_F(ClipHit, AfterUndoThePressFindsTheContentWhereItIsDrawnAgain)
{
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.changeImageHandles(QPointF(0.5, 0.3), QPointF(0.5, 1.3));
    EXPECT_EQ(Utilities::instance().findClipBody({25.0, 0.0}).figureId, 1);
    EXPECT_EQ(Utilities::instance().findClipBody({25.0, 30.0}).figureId, -1);
    Undo::instance().undoIt();
    EXPECT_EQ(Utilities::instance().findClipBody({25.0, 30.0}).figureId, 1);
    EXPECT_EQ(Utilities::instance().findClipBody({25.0, 0.0}).figureId, -1);
    Undo::instance().redo();
    EXPECT_EQ(Utilities::instance().findClipBody({25.0, 0.0}).figureId, 1);
    Undo::instance().clearAll();
    d.selectedFigures.clear();
    d.selectedFrames.clear();
}

TEST(ClipSilhouetteKeyMatch, RelativeToleranceOnPointsExactElsewhere)
{
    ClipSilhouetteKey a;
    a.start = QPointF(1000.0, 0.0);
    a.end = QPointF(3.0, 4.0);
    ClipSilhouetteKey b = a;
    EXPECT_TRUE(a.matches(b));
    b.start.setX(1000.0 + 1e-10); // 1e-13 relative
    EXPECT_TRUE(a.matches(b));
    b.start.setX(1000.0 + 1e-8); // 1e-11 relative
    EXPECT_FALSE(a.matches(b));
    b = a;
    b.end.setY(std::nan(""));
    EXPECT_FALSE(b.matches(b));
    b = a;
    b.scale = 1.0 + 1e-15;
    EXPECT_FALSE(a.matches(b));
    b = a;
    b.morphSignature = 7;
    EXPECT_FALSE(a.matches(b));
    b = a;
    b.segGroupFrame = 2;
    EXPECT_FALSE(a.matches(b));
}

TEST_F(ClipHit, AClipOnARubberLimbIsTestedThroughItsWarp)
{
    // A rubber segment and the clip segment ending the limb, in one straight line down: the
    // centre line runs from (0, 0) to (0, 100) and bends nothing, so the content lands where
    // the rigid placement would put it.
    Figure limb;
    limb.id = 1;
    Segment upper = clipHitBone(1, -1, {0.0, 50.0}, 1.0);
    upper.rubber = true;
    limb.addSegment(upper);
    Segment shown = clipHitBone(2, 1, {0.0, 50.0}, 1.0);
    shown.segGroupId = 8;
    limb.addSegment(shown);
    holder = limb;
    place();
    ASSERT_FALSE(
        Utilities::instance().getRubberCenterlinePath(holder, holder.segments[1]).isEmpty());
    QPainterPath rigid;
    EXPECT_FALSE(
        viewer.buildRigidGroupParentClipSilhouette(holder, holder.segments[1], 1.0, rigid, true));
    EXPECT_TRUE(viewer.clipSegmentInkContains(holder, holder.segments[1], {25.0, 30.0}));
    EXPECT_FALSE(viewer.clipSegmentInkContains(holder, holder.segments[1], {-25.0, 30.0}));
    EXPECT_FALSE(viewer.groupWarp.active) << "the probe leaves no warp behind";
}

// A clip that plays on: key 0 holds its frame 0, key 1 lets it play on, so at frame 1 the canvas
// shows clip frame 1 although the segment stored in key 1 names none (-1, which the outline
// alone reads as frame 0). Clip frame 1 holds the bone 40 lower than frame 0: from clip-local
// (10, 20) to (40, 20), at (10, 70) to (40, 70) in the scene. Presses go to the canvas as a
// person's do, with the move tool, the scene origin at widget (200, 150) and zoom 1.
class PlayingClipHit : public ClipHit
{
protected:
    void SetUp() override
    {
        ClipHit::SetUp();
        Figure later;
        later.id = 51;
        later.location = QPointF(10.0, 20.0);
        later.addSegment(clipHitBone(1, -1, {30.0, 0.0}));
        d.groups[0].layers[0].frames[1].figures.push_back(later);
        ASSERT_EQ(d.groups[0].duration(), 2);

        clipSegment().segGroupFrame = 0;
        d.layers[0].frames[0].figures = {holder};
        clipSegment().segGroupFrame = -1;
        d.layers[0].frames[1].figures = {holder};
        d.currentFrame = 1;
        d.playhead = 1;
        d.currentTool = Viewer::kMoveTool;
        d.selectedFigures.clear();
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
        viewer.invalidateClipBodyHitCache();
    }
    void TearDown() override
    {
        d.layers.assign(1, Layer());
        d.groups.clear();
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures.clear();
        ClipHit::TearDown();
    }
    void click(QPointF scene)
    {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent press(QEvent::MouseButtonPress, widget, viewer.mapToGlobal(widget),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, widget, viewer.mapToGlobal(widget),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &release);
    }
};

TEST_F(PlayingClipHit, AClickPicksTheClipWhereItsShownFrameIsDrawn)
{
    const Segment& stored = d.layers[0].frames[1].figures[0].segments[0];
    ASSERT_EQ(stored.segGroupFrame, -1);
    EXPECT_TRUE(viewer.clipSegmentInkContains(holder, stored, {25.0, 70.0}));
    EXPECT_FALSE(viewer.clipSegmentInkContains(holder, stored, {25.0, 30.0}));
    EXPECT_EQ(stored.segGroupFrame, -1) << "the stored segment keeps its setting";

    click({25.0, 70.0});
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    d.selectedFigures.clear();
    // Where the stored frame's bone would lie nothing is drawn at frame 1: the click picks
    // nothing.
    click({25.0, 30.0});
    EXPECT_TRUE(d.selectedFigures.empty());

    // At key 0 the clip holds frame 0: there the upper bone is the one drawn and picked.
    d.currentFrame = 0;
    d.playhead = 0;
    click({25.0, 30.0});
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    d.selectedFigures.clear();
    click({25.0, 70.0});
    EXPECT_TRUE(d.selectedFigures.empty());
}

// Picking across layers: the active layer has a key at the playhead (1) and nothing under the
// click; the other layer holds the clip at keys 0 and 2, playing on, so at frame 1 the canvas
// draws clip frame 1 there. The pick must find the clip where it is drawn, not where it lies at
// that layer's key 0 (the frame the other layer's key is current at while it is searched). A
// search that finds nothing leaves the active layer as it was, so the next press is taken too.
TEST_F(PlayingClipHit, PickingAcrossLayersFindsAPlayingClipWhereTheCanvasDrawsIt)
{
    d.layers.assign(2, Layer());
    clipSegment().segGroupFrame = -1;
    d.layers[0].frames[0].figures = {holder};
    d.layers[0].frames[2].figures = {holder};
    // A layer's keys start at frame 0: a press on a layer without them reaches no selection.
    d.layers[1].frames[0] = Frame();
    d.layers[1].frames[1] = Frame();
    d.activeLayer = 1;
    d.currentFrame = 1;
    d.playhead = 1;
    d.pickAcrossLayers = true;

    click({25.0, 30.0});
    EXPECT_TRUE(d.selectedFigures.empty()) << "clip frame 0's bone is not drawn at frame 1";
    EXPECT_EQ(d.activeLayer, 1);

    click({25.0, 70.0});
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d.activeLayer, 0);
    d.pickAcrossLayers = false;
}
