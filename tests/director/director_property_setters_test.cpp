/*
 * Drives the director's property setters for segments, figures, backgrounds, polyfills and drawing
 * strokes and checks what they change, record for undo and redraw. A setter takes its target from
 * the director's selection and applies the value to the selected keys, or to the current key when
 * none is selected. Setters with a second argument are called with true while a control is dragged
 * and false on release: the first call opens a pending undo record, the release closes it, and the
 * thumbnails wait until then. The fixtures build on one layer with keys 0, 6 and 12, and the
 * derived ones add polyfills or strokes to it.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director_fakes.h"
#include "director_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Figure 1 with a line (id 1), a circle (id 2) and a third segment (id 3).
Figure setterFigure()
{
    Figure figure;
    figure.id = 1;
    for (int id = 1; id <= 3; ++id) {
        Segment s;
        s.id = id;
        // Type 1 makes id 2 the circle; ids 1 and 3 are type 0.
        s.type = id == 2 ? 1 : 0;
        figure.segments.push_back(s);
    }
    return figure;
}

// One layer with keyframes 0, 6 and 12 holding figure 1; all three selected, segment 1 selected.
class PropertySetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        for (int key : {0, 6, 12})
            d.layers[0].frames[key] = vktest::frameOf({setterFigure()});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 6, 12};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
        // Drops whatever the set-up rendered, so the list holds just the thumbnails the tested
        // setter asks for.
        rig.viewer.renderedFrames.clear();
    }

    const Segment& segmentAt(int key, int segmentId, int layer = 0)
    {
        // Assumes that the key holds figure 1 and that the figure holds the segment. The figure
        // pointer is not checked, so a test that removes either must not ask for it here.
        const Figure* figure = d.layers[layer].frames.at(key).findFigure(1);
        return figure->segments.at(figure->getSegmentPosition(segmentId));
    }
    // The tests compare this before and after an edit, so they do not depend on how many records
    // exist at the start.
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(PropertySetters, ThreeSelectedKeysChangeAreThumbnailedAndUndoneAsOne)
{
    const std::size_t before = undoCount();
    d.setSegmentAnchor(true);
    for (int key : {0, 6, 12})
        EXPECT_TRUE(segmentAt(key, 1).anchor) << key;
    // One thumbnail for each changed key, in key order and without repeats.
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6, 12}));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ChangedFrames);
    EXPECT_TRUE(d.sceneModified);

    // A single undo must bring back all three keys, since they share one record.
    Undo::instance().undoIt();
    for (int key : {0, 6, 12})
        EXPECT_FALSE(segmentAt(key, 1).anchor) << key;
}

TEST_F(PropertySetters, NothingSelectedChangesNothingAndLeavesTheTitle)
{
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    const std::size_t before = undoCount();
    d.setSegmentStatic(true);
    d.setSegmentTaperStart(0.5, false);
    // An empty selection is a true no-op: no record is made and the scene is not marked as
    // modified, so the window title stays as it was.
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(PropertySetters, FortyStepDragIsOneRecordRestoringTheValueBeforeIt)
{
    const std::size_t before = undoCount();
    // Forty live values from 0.1 to 4.0. The first opens the pending record with the state before
    // the drag; the later ones change the segment without adding records.
    for (int step = 1; step <= 40; ++step)
        d.setSegmentTaperStart(step * 0.1, true);
    EXPECT_TRUE(Undo::instance().isPending());
    EXPECT_TRUE(rig.viewer.renderedFrames.empty()) << "no thumbnails while dragging";
    // The release closes the record and draws the thumbnails that were held back. It repeats the
    // last dragged value, 40 * 0.1 = 4.0.
    d.setSegmentTaperStart(4.0, false);
    EXPECT_FALSE(Undo::instance().isPending());
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6, 12}));
    for (int key : {0, 6, 12})
        EXPECT_DOUBLE_EQ(segmentAt(key, 1).taperStart, 4.0);

    Undo::instance().undoIt();
    // 1.0 is the taper of a fresh segment, so the undo goes back to before the whole drag and not
    // to its previous step.
    for (int key : {0, 6, 12})
        EXPECT_DOUBLE_EQ(segmentAt(key, 1).taperStart, 1.0);
}

TEST_F(PropertySetters, TypedValueOpensAndClosesItsRecord)
{
    const std::size_t before = undoCount();
    // A final value with no drag before it, as when a number is typed: the one call opens the
    // record, applies the value and closes the record.
    d.setSegmentTaperEnd(-0.5, false);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_DOUBLE_EQ(segmentAt(6, 1).taperEnd, -0.5) << "tapers are stored unclamped";
}

TEST_F(PropertySetters, StaticAndSmartExcludeEachOther)
{
    Segment& s0 = d.layers[0].frames[0].figures[0].segments[0];
    s0.smart = true;
    // Smart was set on key 0 alone, so the edit is limited to that key.
    d.selectedFrames = {0};
    d.setSegmentStatic(true);
    EXPECT_TRUE(segmentAt(0, 1).isStatic);
    EXPECT_FALSE(segmentAt(0, 1).smart);

    d.setSegmentSmart(true);
    EXPECT_TRUE(segmentAt(0, 1).smart);
    EXPECT_FALSE(segmentAt(0, 1).isStatic);

    // Turning one of the two on clears the other, but turning it off does not switch the other on
    // or off.
    d.setSegmentStatic(false);
    EXPECT_TRUE(segmentAt(0, 1).smart) << "static off leaves smart as it was";
}

TEST_F(PropertySetters, ClipMaskModeKeepsOnlyOne)
{
    // The 2 comes right after the 1 was stored, so its 0 shows that an unknown mode is written as
    // 0 and not simply skipped.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {-1, 0}, {0, 0}};
    for (const auto& [given, stored] : cases) {
        d.setSegmentClipMaskMode(given);
        EXPECT_EQ(segmentAt(0, 1).clipMaskMode, stored) << given;
    }
}

TEST_F(PropertySetters, ClipTargetNeverItselfYetRecorded)
{
    d.setSegmentClipTarget(3);
    EXPECT_EQ(segmentAt(0, 1).clipTargetId, 3);
    const std::size_t before = undoCount();
    // Segment 1 is the selected segment itself, so the target stays 3. The call still adds a
    // record, one whose undo changes nothing that can be seen.
    d.setSegmentClipTarget(1);
    EXPECT_EQ(segmentAt(0, 1).clipTargetId, 3);
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(PropertySetters, SeveralSegmentsAcrossKeysOneMissingInOneKey)
{
    // Takes segment 3 out of key 6. The edit passes over the missing segment, and key 6 is still
    // recorded because segment 2 changes there.
    d.layers[0].frames[6].figures[0].segments.erase(
        d.layers[0].frames[6].figures[0].segments.begin() + 2);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    // Pairs of figure id and segment id. The single selection is emptied first so that the edit
    // works from these pairs.
    d.selectedSegments = {{1, 2}, {1, 3}};
    d.setSegmentDrawOver(true);
    EXPECT_TRUE(segmentAt(0, 2).drawOver);
    EXPECT_TRUE(segmentAt(0, 3).drawOver);
    EXPECT_TRUE(segmentAt(6, 2).drawOver);
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0, 6, 12}));
}

TEST_F(PropertySetters, EditOnTheThirdLayerIsUndoneThere)
{
    // The middle layer stays without keys; layers 0 and 2 hold the same figure and keys, so an
    // edit or undo on the wrong layer would show.
    d.layers.resize(3);
    for (int key : {0, 6, 12})
        d.layers[2].frames[key] = vktest::frameOf({setterFigure()});
    d.activeLayer = 2;
    d.setSegmentFixedAngle(true);
    EXPECT_TRUE(segmentAt(0, 1, 2).fixedAngle);
    EXPECT_FALSE(segmentAt(0, 1, 0).fixedAngle);
    // The record keeps the layer it was made on, and undo and redo restore the keys there.
    EXPECT_EQ(Undo::instance().undos().back().layerIndex, 2);
    Undo::instance().undoIt();
    EXPECT_FALSE(segmentAt(0, 1, 2).fixedAngle);
    Undo::instance().redo();
    EXPECT_TRUE(segmentAt(12, 1, 2).fixedAngle);
    EXPECT_FALSE(segmentAt(12, 1, 0).fixedAngle);
}

TEST_F(PropertySetters, BehaviourSettersFollowTheInkSegmentOthersTheSelectedOne)
{
    // A drawing stroke of segment 3 is being edited while segment 1 is selected.
    d.activeInkSegmentId = 3;
    d.activeDrawingStrokeIndex = 0;
    // Of these two setters, this one goes to segment 3, whose stroke is being edited, and the
    // anchor goes to the selected segment 1.
    d.setSegmentClipsChildren(true);
    d.setSegmentAnchor(true);
    EXPECT_TRUE(segmentAt(0, 3).clipsChildren);
    EXPECT_FALSE(segmentAt(0, 1).clipsChildren);
    EXPECT_TRUE(segmentAt(0, 1).anchor);
    EXPECT_FALSE(segmentAt(0, 3).anchor);
}

TEST_F(PropertySetters, AFigureWithoutASelectedSegment)
{
    // One-shot: nothing changes or is recorded, yet the scene is flagged; a taper does nothing.
    d.selectedSegment = -1;
    const std::size_t before = undoCount();
    d.setSegmentAnchor(true);
    EXPECT_EQ(undoCount(), before);
    EXPECT_TRUE(d.sceneModified);
    // Cleared so that the last check of this part speaks for the taper alone and not for the
    // anchor call before it.
    d.sceneModified = false;
    d.setSegmentTaperMiddle(2.0, true);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_FALSE(d.sceneModified);

    // A behaviour setter reaches the only segment of a figure of one plain segment.
    Figure single;
    single.id = 1;
    Segment only;
    only.id = 9;
    single.segments.push_back(only);
    d.layers[0].frames[0] = vktest::frameOf({single});
    d.selectedFrames = {0};
    // No segment is selected here either, but with one plain segment in the figure there is no
    // doubt which is meant, so id 9 takes the change.
    d.setSegmentClipToParent(true);
    EXPECT_TRUE(segmentAt(0, 9).clipToParent);
}

// --- colour and fill ---

TEST_F(PropertySetters, SetColorWithNothingSelectedRecoloursBothBackgrounds)
{
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    // Two keys are chosen, one with a background key and one without, so a single call both
    // changes a key and creates one.
    d.selectedFrames = {0, 12};
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    ASSERT_FALSE(d.sceneKeys.hasBackgroundAt(12));
    const std::size_t before = undoCount();

    d.setColor(QColor(Qt::green));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint.primaryColor(), QColor(Qt::green));
    ASSERT_TRUE(d.sceneKeys.hasBackgroundAt(12)) << "a key is made where none was";
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(12).paint.primaryColor(), QColor(Qt::green));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::PropKeyframes);

    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint.primaryColor(), QColor(Qt::white));
    // The undo removes the key that the edit created at 12; giving it back some older colour would
    // leave a key that was not there before.
    EXPECT_FALSE(d.sceneKeys.hasBackgroundAt(12));
}

TEST_F(PropertySetters, ABackgroundEditRedrawsTheThumbnailsOfTheKeysItShowsBehind)
{
    // Keys 0, 6 and 12; background keys at 0 and 12. The background of key 0 stands behind the
    // keys 0 and 6, so both thumbnails show it; key 12 has a background of its own.
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.sceneKeys.backgroundAt(12).paint = GradientData(QColor(Qt::white));

    d.selectedFrames = {0};
    d.setColor(QColor(Qt::green));
    // The background set at 0 holds until the next background key at 12, so key 6 shows it as well
    // although it was not selected.
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6}));

    // The last background key reaches to the end of the layer.
    rig.viewer.renderedFrames.clear();
    d.sceneKeys.eraseBackgroundAt(12);
    d.setColor(QColor(Qt::blue));
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6, 12}));
}

TEST_F(PropertySetters, UndoAndRedoOfABackgroundKeyChangeRedrawTheThumbnailsItShowsBehind)
{
    // Keys 0, 6 and 12; background keys at 0 and 12. The key at 0 stands behind the keys 0 and 6,
    // the one at 12 behind key 12 alone. Each change, and its undo and redo, must draw again the
    // thumbnails that show the background it changes.
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<int> redrawn;
    };
    const Case cases[] = {
        {"the colour of the key at 0", [this] { d.setColor(QColor(Qt::green)); }, {0, 6}},
        // Between the keys 0 and 12 a linear tween mixes white toward red behind key 6.
        {"the tween type of the key at 0",
         [this] {
             // The tween setter works on the selected span, so the background span containing
             // frame 3, which starts at key 0, is selected first. A failed assertion leaves just
             // this lambda, not the test.
             ASSERT_TRUE(d.selectPropTweenSpan(3, 3));
             d.setBackgroundTweenType(1);
         },
         {0, 6}},
        // Dragged from 12 to 6, the red key stands behind key 6 too, and key 12 keeps showing it.
        {"a drag of the key at 12 onto 6", [this] { d.movePropKeyframe(3, 12, 6); }, {6, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so history, background keys and selection are put back
        // before each of them.
        Undo::instance().clearAll();
        d.sceneKeys.clear();
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
        d.sceneKeys.backgroundAt(12).paint = GradientData(QColor(Qt::red));
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.selectedFrames = {0};
        // Clears the span selection that the tween case leaves behind, which could otherwise steer
        // the case after it.
        d.propSelectionKind = 0;
        // Runs one step and returns the keys it drew, sorted and without repeats, so a step may
        // draw a key twice or in another order and still match.
        const auto drawnSince = [this](const std::function<void()>& step) {
            rig.viewer.renderedFrames.clear();
            step();
            std::vector<int> drawn = rig.viewer.renderedFrames;
            std::sort(drawn.begin(), drawn.end());
            drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
            return drawn;
        };
        const std::size_t before = undoCount();
        EXPECT_EQ(drawnSince(c.change), c.redrawn) << "the change";
        // The undo below takes back the newest record, so it must be the one this change made, and
        // exactly one.
        ASSERT_EQ(undoCount(), before + 1);
        EXPECT_EQ(drawnSince([] { Undo::instance().undoIt(); }), c.redrawn) << "undo";
        EXPECT_EQ(drawnSince([] { Undo::instance().redo(); }), c.redrawn) << "redo";
    }
}

TEST_F(PropertySetters, BetweenKeysTheBackgroundEditLandsOnThePlayheadHoweverItGotThere)
{
    // A click into a camera span puts the playhead on an in-between frame: a background colour
    // set then belongs to that frame. A move there by other means shows the same frame, so the
    // edit goes to it too; on a key, the selected key takes it.
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.sceneKeys.clear();
    d.sceneKeys.cameraAt(0).tweenType = 1;
    // Asking for the camera at 12 creates the key, which closes the span from 0 to 12 that is
    // selected below.
    d.sceneKeys.cameraAt(12);
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));

    ASSERT_TRUE(d.selectPropTweenSpan(1, 3));
    // The selected key is still 0 while the playhead stands on 3. The colour must follow the
    // playhead: frame 3 turns green and the key at 0 stays white.
    ASSERT_EQ(d.selectedFrames, std::vector<int>{0});
    d.setColor(QColor(Qt::green));
    ASSERT_TRUE(d.sceneKeys.hasBackgroundAt(3));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(3).paint.primaryColor(), QColor(Qt::green));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint.primaryColor(), QColor(Qt::white));

    // A plain playhead move this time. The selection falls back to key 6, the last key before 9,
    // yet the edit again lands on the playhead's own frame.
    d.setPlayheadAt(9, true, false);
    ASSERT_EQ(d.selectedFrames, std::vector<int>{6});
    d.setColor(QColor(Qt::blue));
    EXPECT_FALSE(d.sceneKeys.hasBackgroundAt(6));
    ASSERT_TRUE(d.sceneKeys.hasBackgroundAt(9));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(9).paint.primaryColor(), QColor(Qt::blue));

    // On a key, playhead and selection name the same frame, so the colour makes a background key
    // at 6 and leaves the one at 9 blue.
    d.setPlayheadAt(6, true, false);
    d.setColor(QColor(Qt::red));
    ASSERT_TRUE(d.sceneKeys.hasBackgroundAt(6));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(6).paint.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(9).paint.primaryColor(), QColor(Qt::blue));
}

TEST_F(PropertySetters, OnlyTheOpaqueFilledCircleFollowsTheFigureColour)
{
    const QColor red(255, 0, 0);
    const QColor halfRed(255, 0, 0, 128);
    Figure figure;
    figure.id = 1;
    figure.setColor(red);
    const struct
    {
        int id;
        bool filled;
        // Three circles in the figure's red. The first is filled and opaque and follows; the
        // second differs by its alpha of 128, the third by not being filled, and both keep their
        // fill.
        QColor fill;
    } circles[] = {{1, true, red}, {2, true, halfRed}, {3, false, red}};
    for (const auto& c : circles) {
        Segment s;
        s.id = c.id;
        s.type = 1;
        s.filled = c.filled;
        s.setFillColor(c.fill);
        figure.segments.push_back(s);
    }
    d.layers[0].frames[0] = vktest::frameOf({figure});
    d.selectedFrames = {0};
    d.selectedSegment = -1;

    // The alpha of 200 separates the two results: the figure keeps it, while the circle's fill
    // takes the colour at full opacity.
    QColor blue(0, 0, 255, 200);
    d.setColor(blue);
    EXPECT_EQ(segmentAt(0, 1).getFillColor(), QColor(0, 0, 255)) << "made opaque";
    EXPECT_EQ(segmentAt(0, 2).getFillColor(), halfRed);
    EXPECT_EQ(segmentAt(0, 3).getFillColor(), red);
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->getColor(), blue);
}

// A bent bone is drawn as an arc while its figure is opaque and as short lines while it is
// translucent; the colour's alpha, crossing either way, redraws it at once.
TEST_F(PropertySetters, AFigureColourMadeTranslucentRedrawsItsBentBones)
{
    Figure figure;
    figure.id = 1;
    Segment bent;
    bent.id = 1;
    bent.location = QPointF(100, 0);
    bent.setLengthAndAngle();
    bent.bendy = true;
    bent.curve = 90;
    figure.segments.push_back(bent);
    d.layers[0].frames[0] = vktest::frameOf({figure});
    // Builds the stroked paths once, so there is an arc to count before the colour changes.
    d.buildAllRenderItems(d.layers[0].frames[0], 0);
    d.selectedFrames = {0};
    d.selectedSegment = -1;
    // Looks the segment up again on each call, so it reads whatever render item the last edit
    // left.
    const auto drawnElements = [&] {
        return d.layers[0].frames[0].figures[0].segments[0].renderItem.strokedPath.elementCount();
    };
    const int arc = drawnElements();
    // If the arc also had 51 elements, the count could not tell the two ways of drawing apart.
    ASSERT_NE(arc, 51);

    d.setColor(QColor(0, 0, 0, 128));
    // The base, fifty samples along and the tip, the first sample being the base.
    EXPECT_EQ(drawnElements(), 51);
    d.setColor(QColor(0, 0, 0, 255));
    EXPECT_EQ(drawnElements(), arc);
}

TEST_F(PropertySetters, SetColorOnASelectedSegmentLeavesTheFigureColour)
{
    // Copied before the edit, because the figure's colour must come out the same.
    const QColor figureColour = d.layers[0].frames[0].findFigure(1)->getColor();
    d.setColor(QColor(Qt::yellow));
    EXPECT_EQ(segmentAt(0, 1).getColor(), QColor(Qt::yellow));
    // A segment holds its colour twice, as a plain colour and as a gradient, and the setter keeps
    // the two in step.
    EXPECT_EQ(segmentAt(0, 1).gradient.primaryColor(), QColor(Qt::yellow));
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->getColor(), figureColour);
}

TEST_F(PropertySetters, FillColorWithNothingSelectedDoesNothing)
{
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    const std::size_t before = undoCount();
    d.setFillColor(QColor(Qt::red));
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(d.sceneModified);
    // Unlike setColor, which recolours the background when nothing is selected, the fill colour
    // has no such second meaning and creates no background key.
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.empty());
}

TEST_F(PropertySetters, FillPaintDragIsOneRecordAndTheReleaseAppliesNothing)
{
    d.selectedSegment = -1;
    const std::size_t before = undoCount();
    FillPaintData paint;
    // Thirty live paints with red from 0 to 29; the last one, (29, 0, 0), is what the drag leaves.
    for (int step = 0; step < 30; ++step) {
        paint.gradient = GradientData(QColor(step, 0, 0));
        d.setFigureFillPaint(paint, true);
    }
    paint.gradient = GradientData(QColor(Qt::blue));
    // The release brings a different colour on purpose: it closes the record and its blue is
    // ignored, so the paint stays at (29, 0, 0).
    d.setFigureFillPaint(paint, false);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(d.layers[0].frames[6].findFigure(1)->fillPaintData().gradient.primaryColor(),
              QColor(29, 0, 0));
    Undo::instance().undoIt();
    // A freshly built figure serves as the reference for the paint before the drag.
    EXPECT_EQ(d.layers[0].frames[6].findFigure(1)->fillPaintData().gradient.primaryColor(),
              setterFigure().fillPaintData().gradient.primaryColor());
}

// A final value of one control while another edit holds the pending record is a change of its
// own: it is applied and recorded, and the other record stays open.
TEST_F(PropertySetters, FinalValueWhileAnotherRecordIsPendingIsNotTakenAsARelease)
{
    d.selectedSegment = -1;
    // Opens a pending record of kind 3, which stands for some other edit still under way.
    Undo::instance().startUndoChangeFrame(Frame(d.layers[0].frames[0]), 0, 0, 3);
    const std::size_t before = undoCount();
    FillPaintData paint;
    paint.gradient = GradientData(QColor(Qt::cyan));
    d.setFigureFillPaint(paint, false);
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->fillPaintData().gradient.primaryColor(),
              QColor(Qt::cyan));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_TRUE(Undo::instance().isPending());
    // The kind shows that the open record is still the other edit's and was not replaced by one
    // for the fill.
    EXPECT_EQ(static_cast<int>(Undo::instance().pendingItem().kind), 3);
}

TEST_F(PropertySetters, SetFigureFillGradientRemovesATexture)
{
    d.selectedSegment = -1;
    d.layers[0].frames[0].figures[0].fillTexture.index = 4;
    d.selectedFrames = {0};
    // Two colours make the fill mode a gradient. The gradient of one colour set further down makes
    // it solid.
    GradientData two = GradientData::twoColor(Qt::red, Qt::blue, 0);
    d.setFigureFillGradient(two);
    const Figure* f = d.layers[0].frames[0].findFigure(1);
    // Index 0 means no texture. If the 4 stayed, the figure would hold a texture and a gradient at
    // once.
    EXPECT_EQ(f->fillTexture.index, 0);
    EXPECT_EQ(f->fillPaintMode, FillPaintGradient);
    d.setFigureFillGradient(GradientData(QColor(Qt::red)));
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->fillPaintMode, FillPaintSolid);
}

// --- polyfills ---

class PolyfillSetters : public PropertySetters
{
protected:
    void SetUp() override
    {
        // Must come first, because the base set-up rebuilds the layer and would drop polyfills
        // added before it.
        PropertySetters::SetUp();
        for (int key : {0, 6}) {
            Polyfill fill;
            fill.id = 7;
            d.layers[0].frames[key].figures[0].polyfills.push_back(fill);
        }
        d.selectedPolyfill = 7;
        d.selectedSegment = -1;
    }
    // For keys 0 and 6; key 12 has no polyfill 7 to return.
    const Polyfill& fillAt(int key)
    {
        const Figure* f = d.layers[0].frames.at(key).findFigure(1);
        return f->polyfills.at(f->getPolyfillPosition(7));
    }
};

TEST_F(PolyfillSetters, TwoOfThreeKeysHoldItAllThreeAreThumbnailed)
{
    d.polyfillStrokeChanged(true);
    EXPECT_TRUE(fillAt(0).strokePath);
    EXPECT_TRUE(fillAt(6).strokePath);
    // Thumbnails follow the selected keys, so key 12 is drawn although it did not change, while
    // the undo record names just the two keys that did.
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0, 6}));
    Undo::instance().undoIt();
    EXPECT_FALSE(fillAt(6).strokePath);
}

TEST_F(PolyfillSetters, DrawOrderPlacesTheMarker)
{
    // 0 below every segment, 1 above every one, n after the first n - 2; a place past the last
    // segment is above every one.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {3, 1}, {4, 2}, {5, 3}, {9, 3}};
    for (const auto& [order, position] : cases) {
        // The figure has three segments, so order 4 gives place 4 - 2 = 2, and order 9 would give
        // 7 but stops at 3, above the last segment.
        d.polyfillOrderChanged(order);
        EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->getPolyfillMarkerPosition(7), position)
            << order;
    }
}

TEST_F(PolyfillSetters, WidthDragIsOneRecord)
{
    const std::size_t before = undoCount();
    for (int w = 4; w < 24; ++w)
        d.polyfillStrokeWidthChanged(w, true);
    // Here the value of the release counts: the drag ended at 23 and the stored width is 24,
    // unlike the figure fill, where the release is ignored.
    d.polyfillStrokeWidthChanged(24, false);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(fillAt(6).strokeWidth, 24);
    Undo::instance().undoIt();
    // 3 is the width of a new polyfill, the state before the first step.
    EXPECT_EQ(fillAt(6).strokeWidth, 3);
}

TEST_F(PolyfillSetters, OutlineColourKeepsTheLinkThePaintDropsIt)
{
    d.layers[0].frames[0].figures[0].polyfills[0].strokeLink.linked = true;
    d.selectedFrames = {0};
    // The colour changes both the plain outline colour and its gradient but keeps the link;
    // setting a whole gradient breaks it.
    d.polyfillStrokeColorChanged(QColor(Qt::magenta));
    EXPECT_TRUE(fillAt(0).strokeLink.linked);
    EXPECT_EQ(fillAt(0).strokeColor, QColor(Qt::magenta));
    EXPECT_EQ(fillAt(0).strokeGradient.primaryColor(), QColor(Qt::magenta));
    d.polyfillStrokeGradientChanged(GradientData(QColor(Qt::gray)));
    EXPECT_FALSE(fillAt(0).strokeLink.linked);

    // With no stop left there is nothing to recolour, so the setter has to make one, or the
    // gradient would stay empty beside the new colour.
    d.layers[0].frames[0].figures[0].polyfills[0].strokeGradient.stops.clear();
    d.polyfillStrokeColorChanged(QColor(Qt::darkRed));
    ASSERT_EQ(fillAt(0).strokeGradient.stops.size(), 1u);
    EXPECT_EQ(fillAt(0).strokeGradient.primaryColor(), QColor(Qt::darkRed));
}

TEST_F(PolyfillSetters, RecolouringALinkedPolyfillShowsTheNewColour)
{
    d.layers[0].frames[0].figures[0].polyfills[0].applyLinkedFillPaint(
        QStringLiteral("swatch"), GradientData(QColor(Qt::blue)));
    d.selectedFrames = {0};
    d.polyfillColorChanged(QColor(Qt::red));
    // For the fill, a plain colour does break the link, unlike for the outline. If the link
    // stayed, the polyfill could go on showing the swatch's blue.
    EXPECT_FALSE(fillAt(0).gradientLink.linked);
    EXPECT_EQ(fillAt(0).getGradient().primaryColor(), QColor(Qt::red));
}

// --- the active drawing stroke ---

class StrokeEdits : public PropertySetters
{
protected:
    void SetUp() override
    {
        // The base set-up creates the layer and the selection first; its figures are then replaced
        // by ink figures with strokes.
        PropertySetters::SetUp();
        // The same stroke "b" sits at index 1, 0 and 2 of the ink segment of the three keys.
        const std::vector<std::vector<QString>> orders = {
            {"a", "b", "c"}, {"b", "a", "c"}, {"a", "c", "b"}};
        const int keys[] = {0, 6, 12};
        for (int i = 0; i < 3; ++i) {
            Figure f = vktest::inkFigure(1, 0);
            for (const QString& id : orders[i])
                f.segments[0].drawingStrokes.push_back(vktest::strokeAt({0, 0}, 10, id));
            d.layers[0].frames[keys[i]] = vktest::frameOf({f});
        }
        d.selectedSegment = 1;
        d.activeInkSegmentId = 1;
        // Index 1 in the current key 0 is stroke b. In key 6 that index holds a and in key 12 it
        // holds c, so an edit that matched by index would hit the wrong strokes.
        d.activeDrawingStrokeIndex = 1;
    }
    // Looks a stroke up by id, since its index differs between the keys.
    const DrawingStroke& strokeOf(int key, const QString& id)
    {
        const Segment& s = d.layers[0].frames.at(key).findFigure(1)->segments.at(0);
        for (const DrawingStroke& stroke : s.drawingStrokes)
            if (stroke.id == id)
                return stroke;
        // Static, so the reference stays valid after the return when the id is not found.
        static DrawingStroke none;
        return none;
    }
};

TEST_F(StrokeEdits, AnEditReachesTheSameIdInThreeKeys)
{
    // The id read from the current key is what ties the strokes of the other keys to the active
    // one.
    EXPECT_EQ(d.activeDrawingStrokeMatchId(), QStringLiteral("b"));
    d.setDrawingStrokeColor(QColor(Qt::red));
    for (int key : {0, 6, 12}) {
        EXPECT_EQ(strokeOf(key, "b").color, QColor(Qt::red)) << key;
        EXPECT_FALSE(strokeOf(key, "a").hasColor) << key;
        EXPECT_FALSE(strokeOf(key, "c").hasColor) << key;
    }
    Undo::instance().undoIt();
    // The undo takes away the stroke's own colour altogether, as none was set before.
    EXPECT_FALSE(strokeOf(12, "b").hasColor);
}

TEST_F(StrokeEdits, AKeyWithoutTheIdIsLeftAlone)
{
    // In key 6 stroke b sits at index 0; renamed, it leaves that key without a match.
    d.layers[0].frames[6].figures[0].segments[0].drawingStrokes[0].id = QStringLiteral("z");
    d.setDrawingStrokeFilled(true);
    EXPECT_TRUE(strokeOf(0, "b").filled);
    EXPECT_TRUE(strokeOf(12, "b").filled);
    for (const QString& id : {QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("c")})
        EXPECT_FALSE(strokeOf(6, id).filled) << id.toStdString();
    // Key 6 is selected but did not change, so it is not part of the record.
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0, 12}));
}

TEST_F(StrokeEdits, WidthDragIsOneRecordWithThumbnailsOnRelease)
{
    const std::size_t before = undoCount();
    for (int step = 1; step <= 30; ++step)
        d.setDrawingStrokeThickness(step, true);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    // The release closes the record and draws the thumbnails. Its 99 is not applied, so the width
    // of the last live step, 30, remains.
    d.setDrawingStrokeThickness(99, false);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_DOUBLE_EQ(strokeOf(6, "b").thickness, 30.0) << "the release keeps the dragged value";
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 6, 12}));
    Undo::instance().undoIt();
    // Back to having no width of its own, which is how the stroke was before the first step.
    EXPECT_FALSE(strokeOf(6, "b").hasThickness);
}

TEST_F(StrokeEdits, FinalWidthWhileAnotherRecordIsPendingIsApplied)
{
    // A pending record of another kind is open. The width call must not take it for its own drag,
    // because its value would then be dropped like that of a release.
    Undo::instance().startUndoChangeFrame(Frame(d.layers[0].frames[0]), 0, 0, 3);
    d.setDrawingStrokeThickness(7, false);
    EXPECT_DOUBLE_EQ(strokeOf(0, "b").thickness, 7.0);
    EXPECT_TRUE(Undo::instance().isPending());
    EXPECT_EQ(static_cast<int>(Undo::instance().pendingItem().kind), 3);
}

TEST_F(StrokeEdits, NoActiveStrokeDoesNothingNotEvenARepaint)
{
    d.activeDrawingStrokeIndex = -1;
    rig.viewer.calls.clear();
    // Without an active stroke the call returns false before the change is applied and asks the
    // viewer for nothing, whatever the flags say.
    EXPECT_FALSE(d.mutateActiveDrawingStroke([](DrawingStroke& s, Figure&) { s.filled = true; },
                                             true, false, true));
    EXPECT_TRUE(rig.viewer.calls.isEmpty());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(StrokeEdits, NoKeySelectedEditsTheCurrentKey)
{
    // With no key selected, the edit falls back to the current key 12, where b sits at index 2,
    // and the same stroke in key 0 is left alone.
    d.selectedFrames.clear();
    d.currentFrame = 12;
    d.activeDrawingStrokeIndex = 2;
    d.setDrawingStrokeClosed(true);
    EXPECT_TRUE(strokeOf(12, "b").closed);
    EXPECT_FALSE(strokeOf(0, "b").closed);
}

} // namespace
