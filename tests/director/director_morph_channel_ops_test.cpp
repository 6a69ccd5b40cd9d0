// The channel and stop commands of morph authoring on an edited clip: adding, soloing, renaming
// (with the weight maps of the scene carried along when the edit is packed), removing, moving and
// removing stops, copying a channel to another drawing, and a channel made from the frames of a
// nested clip through the canvas context menu.
#include "frame_edit_fixture.h"

#include "common/test_support.h"

#include "app/canvas_context_menu.h"
#include "drawing/drawing_test_helpers.h"
#include "model/group.h"
#include "model/image_group.h"
#include "morph/morph_target_apply.h"
#include "project/scene_load.h"
#include "seams/manual_clock.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace morphchannelopstest {

using drawingtest::lineSpan;

// The ids differ from one another so a lookup cannot hit the wrong clip or figure by chance. kHost
// sits far above the rest, which leaves kHost + 1 to kHost + 3 free for the extra instances some
// tests add.
constexpr int kEdited = 7;
constexpr int kWalk = 9;   // a nested clip of four frames
constexpr int kHost = 500; // the scene figure that shows the edited clip
constexpr int kInk = 1;    // the edited clip's ink figure
constexpr int kNested = 2; // the edited clip's figure whose segment shows the nested clip

// Two cubics laid end to end, so the line has three anchors at x = 0, 45 and 90. The stroke id and
// the count of two must agree with shiftLine, and the anchors with kRestAnchors.
DrawingStroke restLine()
{
    DrawingStroke stroke =
        drawingtest::strokeOf({lineSpan({0, 0}, {45, 0}), lineSpan({45, 0}, {90, 0})});
    stroke.id = QStringLiteral("line");
    return stroke;
}

// A stop target that moves every anchor of the line by `by`.
MorphTarget shiftLine(QPointF by)
{
    // The delta names its place by id at each level: stroke "line", segment 1, figure kInk. These
    // must match the drawing that clipKey builds.
    MorphStrokeDelta stroke;
    stroke.id = QStringLiteral("line");
    // Must equal the number of curves in restLine.
    stroke.cubicCount = 2;
    stroke.cubics.resize(2);
    // Only the end points get an offset. The handles keep their default delta, which the tests do
    // not notice because anchorsOf reads just p0 and p3.
    for (MorphCubicDelta& c : stroke.cubics)
        c.p0 = c.p3 = by;
    MorphSegmentDelta segment;
    segment.id = 1;
    segment.strokes = {stroke};
    MorphFigureDelta figure;
    figure.id = kInk;
    figure.segments = {segment};
    return MorphTarget{{figure}, {}};
}

MorphChannel channel(const QString& name, std::vector<MorphStop> stops = {}, double minimum = 0.0,
                     double maximum = 1.0)
{
    // Stops are stored in the order given, so a test that uses an index has to list them in the
    // order it expects.
    MorphChannel c;
    c.name = name;
    c.minimum = minimum;
    c.maximum = maximum;
    c.stops = std::move(stops);
    return c;
}

// A figure with one segment, id 1, that shows the clip `clipId`. With `weights` it stands for an
// instance in the scene that holds slider values of its own.
Figure boneShowing(int figureId, int clipId, MorphWeightMap weights = {})
{
    Figure figure;
    figure.id = figureId;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 20.0);
    // Comes after the location is set, since length and angle depend on where the tip lies.
    bone.setLengthAndAngle();
    bone.segGroupId = clipId;
    // Starts on frame 2 rather than 0, so a test can see when a command puts the segment back on
    // the first frame.
    bone.segGroupFrame = 2;
    bone.morphWeights = std::move(weights);
    figure.segments.push_back(bone);
    return figure;
}

Frame clipKey(std::vector<MorphChannel> channels)
{
    // The ink figure goes in first and holds the line as its only stroke. liveAnchors relies on
    // this when it reads figure 0, segment 0, stroke 0.
    Frame key = vktest::frameOf({drawingtest::inkSegmentFigure(kInk, 4.0, {restLine()})});
    key.morphChannels = std::move(channels);
    return key;
}

// Takes the start of each curve and then the end of the last one, so n joined curves give n + 1
// points: the two cubics of restLine give three. A stroke without curves gives an empty list.
std::vector<QPointF> anchorsOf(const DrawingStroke& stroke)
{
    std::vector<QPointF> points;
    for (const ThickCubic& c : stroke.curves)
        points.push_back(c.p0);
    if (!stroke.curves.empty())
        points.push_back(stroke.curves.back().p3);
    return points;
}

const std::vector<QPointF> kRestAnchors{{0, 0}, {45, 0}, {90, 0}};

// Works on its own copy of the points, so kRestAnchors can be passed in and stays as it is.
std::vector<QPointF> shifted(std::vector<QPointF> points, QPointF by)
{
    for (QPointF& p : points)
        p += by;
    return points;
}

// Points match when they lie within 1e-6 of each other, which absorbs rounding from the blend.
// Lists of different length never match, so a lost or added anchor fails too.
bool sameAnchors(const std::vector<QPointF>& a, const std::vector<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::hypot(a[i].x() - b[i].x(), a[i].y() - b[i].y()) > 1e-6)
            return false;
    return true;
}

std::vector<double> positionsOf(const MorphChannel& c)
{
    std::vector<double> positions;
    for (const MorphStop& stop : c.stops)
        positions.push_back(stop.position);
    return positions;
}

// The scene as an undo must put it back. Where the undo history stood when a session last opened
// is the session's bookkeeping, not the scene.
DirectorSnapshot sceneSnapshot()
{
    // Selection, playhead, tool and thumbnails are left out by key. Whatever is not named here
    // still counts, so a command that leaves another trace in the scene fails the comparison.
    static const QStringList notScene{
        QStringLiteral("thumbnails"),           QStringLiteral("currentFrame"),
        QStringLiteral("displayFrame"),         QStringLiteral("playhead"),
        QStringLiteral("lastClicked"),          QStringLiteral("selectedFrames"),
        QStringLiteral("selectedFigures"),      QStringLiteral("selectedSegment"),
        QStringLiteral("selectedPolyfill"),     QStringLiteral("propSelection"),
        QStringLiteral("selectedPropRow"),      QStringLiteral("currentTool"),
        QStringLiteral("morphSessionUndoDepth")};
    return takeDirectorSnapshotWithout(notScene);
}

struct MorphChannelOps : vktest::FrameEditFixture
{
    // The undo history is one shared instance, so tests compare its record count with the count
    // taken just before the command instead of expecting a fixed number.
    Undo& undo = Undo::instance();
    MorphAuthoring& authoring = d.morphAuthoring;

    // The clip (one layer with the given keys) in the scene, shown by figure kHost of the scene's
    // key 0 (and any extra scene figures), opened for editing.
    void editClipKeys(std::map<int, Frame> keys, std::vector<Figure> sceneFigures = {})
    {
        Group walk;
        walk.id = kWalk;
        // The blanks around the name are deliberate: a channel made from this clip has to be
        // called "Walk", which shows that the name gets trimmed.
        walk.name = QStringLiteral(" Walk ");
        walk.layers.emplace_back();
        // Frames 0 to 3 are empty but present. Their number decides the stops 0, 1, 2, 3 and the
        // maximum of 3 in the tests that turn frames into a channel.
        for (int k = 0; k < 4; ++k)
            walk.layers[0].frames[k] = Frame();
        Group clip;
        clip.id = kEdited;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.emplace_back();
        clip.layers[0].frames = std::move(keys);
        d.groups = {clip, walk};
        d.layers.assign(1, Layer());
        // The host goes in front of any extra figures, and it has to be in key 0 before the edit
        // begins, because the edit is opened through it.
        sceneFigures.insert(sceneFigures.begin(), boneShowing(kHost, kEdited));
        d.layers[0].frames[0] = vktest::frameOf(sceneFigures);
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        // From here until finalizeEditGroup, d.layers holds the clip's layers and the scene waits
        // in clipEditStack. Groups, layers and playhead must therefore be in place before this
        // call.
        d.beginEditMovieClipGroup(kEdited, kHost);
        ASSERT_TRUE(d.editingClip);
    }
    void editClip(std::vector<MorphChannel> channels)
    {
        editClipKeys(std::map<int, Frame>{{0, clipKey(std::move(channels))}});
    }

    // Means the clip's key only while the edit is open. A frame without a key makes at() throw
    // instead of quietly creating one.
    Frame& live(int frame = 0) { return d.layers[0].frames.at(frame); }
    // Gives nullptr when the key has no such channel. The pointer reaches into the key's own
    // channel list, so fetch it again after a command that adds or removes channels.
    const MorphChannel* liveChannel(const QString& name, int frame = 0)
    {
        return MorphAuthoring::findMorphChannel(live(frame), name);
    }
    // Reads what the drawing shows at the moment: the rest shape when no session is open, the
    // blended shape while one is.
    std::vector<QPointF> liveAnchors(int frame = 0)
    {
        return anchorsOf(std::as_const(live(frame)).figures[0].segments[0].drawingStrokes[0]);
    }
    // Usable once the edit has ended, when d.layers is the scene again. The figure must exist in
    // key 0, as the result of the lookup is used unchecked.
    const Segment& sceneSegment(int figureId)
    {
        return std::as_const(d.layers[0].frames.at(0)).findFigure(figureId)->segments[0];
    }
};

const QString kSmile = QStringLiteral("Smile");
const QString kBlink = QStringLiteral("Blink");

// ---- adding -------------------------------------------------------------------------------------

TEST_F(MorphChannelOps, AddingTakesTheRangeOfTheSameChannelOnAnotherDrawingAndUndoesWhole)
{
    // Key 4 already has Smile with the range -1 to 1. The call below asks for 0 to 1 on key 0, and
    // the existing range wins.
    editClipKeys({{0, clipKey({})}, {4, clipKey({channel(kSmile, {}, -1.0, 1.0)})}});
    const DirectorSnapshot before = sceneSnapshot();
    ASSERT_TRUE(authoring.addMorphChannel(kSmile, 0.0, 1.0));
    const MorphChannel* added = liveChannel(kSmile);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->minimum, -1.0);
    EXPECT_EQ(added->maximum, 1.0);
    EXPECT_TRUE(added->stops.empty());
    // Every slider was at rest: the new channel is armed at its maximum and the session shows.
    EXPECT_EQ(authoring.armedMorphChannel, kSmile);
    EXPECT_EQ(authoring.editedClipMorphPreview, (MorphWeightMap{{kSmile, 1.0}}));
    EXPECT_TRUE(d.morphSessionActive);

    // A second channel of the same name on this drawing is refused.
    EXPECT_FALSE(authoring.addMorphChannel(QStringLiteral(" Smile "), 0.0, 1.0));
    // `before` was taken with no slider set, so the session is closed first. Otherwise the
    // comparison would meet a drawing that still shows the preview.
    d.clearEditedClipMorphPreview();
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
}

TEST_F(MorphChannelOps, AnEmptyRangeGrowsByOneAndABlankNameAddsNothing)
{
    editClip({});
    // Trimming leaves nothing of this name, so the command refuses and the channel list stays
    // empty.
    EXPECT_FALSE(authoring.addMorphChannel(QStringLiteral("   "), 0.0, 1.0));
    EXPECT_TRUE(live().morphChannels.empty());
    // Minimum and maximum are equal, so the maximum moves up by one: 1 to 1 becomes 1 to 2. The
    // blanks around the name are dropped as well.
    ASSERT_TRUE(authoring.addMorphChannel(QStringLiteral(" Open "), 1.0, 1.0));
    const MorphChannel* added = liveChannel(QStringLiteral("Open"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->minimum, 1.0);
    EXPECT_EQ(added->maximum, 2.0);
}

TEST_F(MorphChannelOps, AddingWhileAnotherSliderIsOffRestLeavesTheSlidersAlone)
{
    editClip({channel(kSmile, {{1.0, shiftLine({0, 10})}})});
    // With Smile at 0.5 a slider is off rest, so the new channel must not be armed at its maximum
    // as it is when all are at rest. Blink is added to the drawing but gets no entry among the
    // sliders.
    d.setEditedClipMorphPreview(kSmile, 0.5);
    ASSERT_TRUE(authoring.addMorphChannel(kBlink, 0.0, 1.0));
    EXPECT_EQ(authoring.editedClipMorphPreview, (MorphWeightMap{{kSmile, 0.5}}));
    EXPECT_EQ(authoring.armedMorphChannel, kSmile);
    ASSERT_NE(liveChannel(kBlink), nullptr);
}

// ---- solo ---------------------------------------------------------------------------------------

TEST_F(MorphChannelOps, SoloingASliderAtRestLeavesItAloneAtZeroAndClosesTheSession)
{
    editClip({channel(kSmile, {{1.0, shiftLine({0, 10})}}), channel(kBlink)});
    d.setEditedClipMorphPreview(kSmile, 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    authoring.soloMorphChannel(kBlink);
    // Smile is dropped from the map rather than kept at zero, while the soloed channel stays with
    // an explicit 0. With no slider off rest, nothing is armed and the session ends.
    EXPECT_EQ(authoring.editedClipMorphPreview, (MorphWeightMap{{kBlink, 0.0}}));
    EXPECT_TRUE(authoring.armedMorphChannel.isEmpty());
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(liveAnchors(), kRestAnchors));
}

TEST_F(MorphChannelOps, SoloingAnOffRestSliderZeroesTheOthersAndKeepsItArmed)
{
    // The two shapes move the line along different axes, so each one's share can be read off:
    // Smile gives (0, 10), Blink (5, 0), both together (5, 10).
    editClip({channel(kSmile, {{1.0, shiftLine({0, 10})}}),
              channel(kBlink, {{1.0, shiftLine({5, 0})}})});
    d.setEditedClipMorphPreview(kSmile, 1.0);
    d.setEditedClipMorphPreview(kBlink, 1.0);
    ASSERT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {5, 10})));
    // Blink was set last and so is the armed one at this point. Solo has to move the arming to
    // Smile as well as take Blink out of the blend.
    authoring.soloMorphChannel(kSmile);
    EXPECT_EQ(authoring.editedClipMorphPreview, (MorphWeightMap{{kSmile, 1.0}}));
    EXPECT_EQ(authoring.armedMorphChannel, kSmile);
    EXPECT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
}

// ---- renaming -----------------------------------------------------------------------------------

TEST_F(MorphChannelOps, RenamingTrimsTheNameAndRenamesEveryDrawing)
{
    // Both keys carry the channel while the playhead is on key 0, so the check at key 4 shows that
    // a rename is not limited to the current drawing.
    editClipKeys({{0, clipKey({channel(QStringLiteral("A"))})},
                  {4, clipKey({channel(QStringLiteral("A"))})}});
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral(" B ")));
    EXPECT_NE(liveChannel(QStringLiteral("B"), 0), nullptr);
    EXPECT_NE(liveChannel(QStringLiteral("B"), 4), nullptr);
    EXPECT_EQ(liveChannel(QStringLiteral("A"), 4), nullptr);
}

TEST_F(MorphChannelOps, RenamesThatWouldClashOrSayNothingAreRefusedEverywhere)
{
    // Only key 4 has a B. A clash on one drawing must refuse the rename on all of them, or key 0
    // would have B and key 4 still A.
    editClipKeys({{0, clipKey({channel(QStringLiteral("A"))})},
                  {4, clipKey({channel(QStringLiteral("A")), channel(QStringLiteral("B"))})}});
    const DirectorSnapshot before = sceneSnapshot();
    const std::size_t records = undo.undos().size();
    // The same name, an empty one, a blank one, and the taken name with and without a leading
    // blank: the clash check has to work on the trimmed name.
    for (const QString& to : {QStringLiteral("A"), QStringLiteral(""), QStringLiteral("  "),
                              QStringLiteral("B"), QStringLiteral(" B")})
        EXPECT_FALSE(authoring.renameMorphChannel(QStringLiteral("A"), to)) << to.toStdString();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
    EXPECT_EQ(undo.undos().size(), records);
    // A refused rename must not wait in this list, or packing would rename the weights of the
    // scene although the clip kept its channel.
    EXPECT_TRUE(authoring.pendingMorphRenames.empty());
}

TEST_F(MorphChannelOps, ChainedRenamesReachTheWeightsOfTheSceneWhenTheEditIsPacked)
{
    editClip({channel(QStringLiteral("A"))});
    // Set up after the edit began: the scene waits aside with two instances of the clip.
    for (auto* layers : {&d.clipEditStack.back().layers, &d.stashedSceneLayers}) {
        // During an edit the scene is held both in the stack entry and in the stash. Both get the
        // same figures, so the result does not depend on which of them packing reads.
        Frame& scene = (*layers)[0].frames.at(0);
        scene.figures.push_back(boneShowing(kHost + 1, kEdited, {{QStringLiteral("A"), 0.4}}));
        // This instance has a weight under B, a name the clip does not use before the rename. A to
        // B replaces the 0.9 with 0.4, and B to C then leaves the single entry C = 0.4.
        scene.figures.push_back(boneShowing(
            kHost + 2, kEdited, {{QStringLiteral("B"), 0.9}, {QStringLiteral("A"), 0.4}}));
        // Another clip's instance keeps its own channel names.
        scene.figures.push_back(boneShowing(kHost + 3, kWalk, {{QStringLiteral("A"), 0.7}}));
    }
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("B")));
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("B"), QStringLiteral("C")));
    // Passing false packs the edit into the clip, and true discards it. Packing is the moment when
    // the waiting renames are carried out on the scene, in the order they were made.
    d.finalizeEditGroup(false);
    ASSERT_FALSE(d.editingClip);
    EXPECT_EQ(sceneSegment(kHost + 1).morphWeights, (MorphWeightMap{{QStringLiteral("C"), 0.4}}));
    EXPECT_EQ(sceneSegment(kHost + 2).morphWeights, (MorphWeightMap{{QStringLiteral("C"), 0.4}}));
    EXPECT_EQ(sceneSegment(kHost + 3).morphWeights, (MorphWeightMap{{QStringLiteral("A"), 0.7}}));
    EXPECT_TRUE(authoring.pendingMorphRenames.empty());
}

TEST_F(MorphChannelOps, AClipOnlyKeyRenamesTheChangesOfTheInstancesBeforeIt)
{
    editClip({channel(QStringLiteral("A"))});
    std::vector<Layer>& scene = d.clipEditStack.back().layers;
    Frame clipOnly;
    // A key of this kind keeps weights in its clipChanges instead of in figures. A change names
    // only a figure and a segment, so the clip it belongs to has to be found from kHost in the
    // earlier key 0.
    clipOnly.clipOnlyChange = true;
    ClipChange change;
    change.figureId = kHost;
    change.segmentId = 1;
    change.morphWeights = {{QStringLiteral("A"), 0.25}};
    clipOnly.clipChanges = {change};
    scene[0].frames[3] = clipOnly;
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("Z")));
    // Called directly and not through packing, so the edit stays open and `scene` still refers to
    // the layers in the stack entry.
    authoring.applyMorphRenamesToScene();
    EXPECT_EQ(scene[0].frames.at(3).clipChanges[0].morphWeights,
              (MorphWeightMap{{QStringLiteral("Z"), 0.25}}));
}

TEST_F(MorphChannelOps, UndoingARenameNamesItBackAndPackingForgetsIt)
{
    editClip({channel(QStringLiteral("A"))});
    // Added before the snapshot is taken, so that the comparisons after undo and redo include this
    // instance.
    Frame& scene = d.clipEditStack.back().layers[0].frames.at(0);
    scene.figures.push_back(boneShowing(kHost + 1, kEdited, {{QStringLiteral("A"), 0.4}}));
    const DirectorSnapshot before = sceneSnapshot();
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("B")));
    const DirectorSnapshot after = sceneSnapshot();
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
    EXPECT_TRUE(authoring.pendingMorphRenames.empty());
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, sceneSnapshot()));
    // Redo must put the rename back in the waiting list too, not only in the channel. Otherwise
    // packing after a redo would leave the weight under A.
    EXPECT_EQ(authoring.pendingMorphRenames.size(), 1u);
    undo.undoIt();
    // The rename is undone at this point, so nothing is waiting and packing has to leave the
    // weight under A.
    d.finalizeEditGroup(false);
    EXPECT_EQ(sceneSegment(kHost + 1).morphWeights, (MorphWeightMap{{QStringLiteral("A"), 0.4}}));
}

// A save during the edit writes the rename into the file's scene but leaves the live scene alone:
// undoing the rename, or discarding the edit, still finds the instance's weight under the old
// name when the edit ends.
TEST_F(MorphChannelOps, ASaveBetweenARenameAndItsUndoOrDiscardKeepsTheWeight)
{
    for (const bool discard : {false, true}) {
        SCOPED_TRACE(discard ? "discard" : "undo");
        // Each round builds the scene afresh. The second instance is handed in here so that it is
        // in the scene before the edit starts, as it would be for a person working on it.
        editClipKeys({{0, clipKey({channel(QStringLiteral("A"))})}},
                     {boneShowing(kHost + 1, kEdited, {{QStringLiteral("A"), 0.4}})});
        ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("B")));
        const QString path = vktest::testTempDir() + QStringLiteral("/renamed-during-edit.vkproj");
        // Both rounds use the same path. Removing the old file keeps the validity check below from
        // passing on what the first round wrote.
        QFile::remove(path);
        d.saveSceneAsync(path, false, false);
        // The file is written on another thread, so the test waits for it and then runs the event
        // loop once, to let work posted back to this thread finish before anything is checked.
        d.joinSaveThread();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Director::isValidProjectFile(path));
        // The file pairs the instance's weight with the clip's channel as it now is.
        SceneLoad load;
        ASSERT_TRUE(d.loadXml(path, load));
        ASSERT_FALSE(load.layers.layers.empty());
        // Key 0 in the file is the scene and not the clip being edited, although the clip's layers
        // were the live ones when the save ran.
        const Frame& savedKey = std::as_const(load.layers.layers[0].frames).at(0);
        ASSERT_NE(savedKey.findFigure(kHost + 1), nullptr);
        EXPECT_EQ(std::as_const(savedKey.findFigure(kHost + 1)->segments)[0].morphWeights,
                  (MorphWeightMap{{QStringLiteral("B"), 0.4}}));
        // Saving must leave the edit open, since both ways of ending it are tried next.
        ASSERT_TRUE(d.editingClip);
        if (discard)
            d.finalizeEditGroup(true);
        else {
            undo.undoIt();
            d.finalizeEditGroup(false);
        }
        ASSERT_FALSE(d.editingClip);
        EXPECT_EQ(sceneSegment(kHost + 1).morphWeights,
                  (MorphWeightMap{{QStringLiteral("A"), 0.4}}));
    }
}

TEST_F(MorphChannelOps, TheArmedChannelFollowsItsRename)
{
    editClip({channel(kSmile, {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(kSmile, 1.0);
    // The armed channel is remembered by name, so a rename that forgot it would leave a name that
    // no channel has.
    ASSERT_TRUE(authoring.renameMorphChannel(kSmile, QStringLiteral("Grin")));
    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("Grin"));
    undo.undoIt();
    EXPECT_EQ(authoring.armedMorphChannel, kSmile);
}

// ---- removing -----------------------------------------------------------------------------------

TEST_F(MorphChannelOps, RemovingAChannelTakesItOffThisDrawingOnly)
{
    editClipKeys({{0, clipKey({channel(kSmile)})}, {4, clipKey({channel(kSmile)})}});
    const DirectorSnapshot before = sceneSnapshot();
    // A channel that the drawing does not have is refused. As nothing is recorded for it, the
    // single undo below belongs to the removal of Smile.
    EXPECT_FALSE(authoring.removeMorphChannel(kBlink));
    ASSERT_TRUE(authoring.removeMorphChannel(kSmile));
    EXPECT_EQ(liveChannel(kSmile, 0), nullptr);
    // Unlike a rename, which reaches each key, a removal stays on the drawing under the playhead.
    EXPECT_NE(liveChannel(kSmile, 4), nullptr);
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
}

TEST_F(MorphChannelOps, RemovingTheArmedStopReopensTheSessionWithoutIt)
{
    editClip({channel(kSmile, {{1.0, shiftLine({0, 10})}}),
              channel(kBlink, {{1.0, shiftLine({5, 0})}})});
    d.setEditedClipMorphPreview(kSmile, 1.0);
    d.setEditedClipMorphPreview(kBlink, 1.0);
    ASSERT_EQ(authoring.armedMorphChannel, kBlink);
    // A copy taken before the removal. The session is reopened by the command, and the sliders
    // have to come back with exactly these values.
    const MorphWeightMap sliders = authoring.editedClipMorphPreview;
    // The stop is named by its position, 1.0, which is also where the armed slider stands, so the
    // shape being shown is the one taken away.
    ASSERT_TRUE(authoring.removeMorphStop(kBlink, 1.0));
    EXPECT_TRUE(d.morphSessionActive);
    EXPECT_EQ(authoring.editedClipMorphPreview, sliders);
    EXPECT_EQ(authoring.armedMorphChannel, kBlink);
    EXPECT_EQ(authoring.armedMorphValue, 1.0);
    ASSERT_NE(liveChannel(kBlink), nullptr);
    // The channel itself stays, now without stops. Its slider remains at 1 and armed but moves
    // nothing.
    EXPECT_TRUE(liveChannel(kBlink)->stops.empty());
    // Only Smile's shape shows now; the rest geometry held aside is untouched.
    EXPECT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
    EXPECT_TRUE(sameAnchors(
        anchorsOf(std::as_const(authoring.morphRestFrame).figures[0].segments[0].drawingStrokes[0]),
        kRestAnchors));
    // The record holds the rest drawing: undoing brings the stop back and the blend with it.
    d.clearEditedClipMorphPreview();
    undo.undoIt();
    ASSERT_EQ(liveChannel(kBlink)->stops.size(), 1u);
    EXPECT_TRUE(sameAnchors(liveAnchors(), kRestAnchors));
}

TEST_F(MorphChannelOps, RemovingAStopByIndexChecksTheIndex)
{
    editClip({channel(kSmile, {{0.5, shiftLine({0, 5})}, {1.0, shiftLine({0, 10})}})});
    // With two stops the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(authoring.removeMorphStopAt(kSmile, 2));
    EXPECT_FALSE(authoring.removeMorphStopAt(kSmile, -1));
    EXPECT_FALSE(authoring.removeMorphStopAt(kBlink, 0));
    ASSERT_TRUE(authoring.removeMorphStopAt(kSmile, 0));
    // Index 0 was the stop at 0.5, so the one at 1.0 is left.
    EXPECT_EQ(positionsOf(*liveChannel(kSmile)), (std::vector<double>{1.0}));
}

// ---- moving stops -------------------------------------------------------------------------------

TEST_F(MorphChannelOps, AStopNeverReachesRestAndStopsAtTheEndOfTheRange)
{
    editClip({channel(kSmile, {{0.5, shiftLine({0, 10})}})});
    const std::size_t records = undo.undos().size();
    // Three ways to land on rest: exactly 0, so near to it that it counts as 0, and below the
    // minimum of 0. In each case the stop stays at 0.5.
    for (double onto : {0.0, 0.00005, -0.4})
        EXPECT_FALSE(authoring.moveMorphStop(kSmile, 0, onto, true)) << onto;
    EXPECT_EQ(positionsOf(*liveChannel(kSmile)), (std::vector<double>{0.5}));
    // 1.7 lies past the maximum of 1, so the stop is held at 1.0 and the move still counts as
    // done.
    EXPECT_TRUE(authoring.moveMorphStop(kSmile, 0, 1.7, true));
    EXPECT_EQ(positionsOf(*liveChannel(kSmile)), (std::vector<double>{1.0}));
    // The stop is already at 1.0 from the move above. The next call names index 1, and the channel
    // has just one stop.
    EXPECT_FALSE(authoring.moveMorphStop(kSmile, 0, 1.0, false)) << "no change";
    EXPECT_FALSE(authoring.moveMorphStop(kSmile, 1, 0.5, false));
    EXPECT_EQ(undo.undos().size(), records) << "moving a stop makes no record";
}

TEST_F(MorphChannelOps, MovingTheArmedStopKeepsTheDrawingOnIt)
{
    editClip({channel(kSmile, {{0.5, shiftLine({0, 10})}, {1.0, shiftLine({0, 20})}})});
    d.setEditedClipMorphPreview(kSmile, 0.5);
    ASSERT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
    // Cleared by hand so that the check below sees only what the drag step does, not what the
    // setup did.
    d.sceneModified = false;
    ASSERT_TRUE(authoring.moveMorphStop(kSmile, 0, 0.25, true));
    // Slider and armed value go along with the stop. A slider left at 0.5 would stand between the
    // stops at 0.25 and 1.0 and show a blend of the two.
    EXPECT_EQ(authoring.editedClipMorphPreview.at(kSmile), 0.25);
    EXPECT_EQ(authoring.armedMorphValue, 0.25);
    EXPECT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
    EXPECT_FALSE(d.sceneModified) << "a drag step leaves the dirty flag to the finish";
    authoring.finishMorphStopMove();
    EXPECT_TRUE(d.sceneModified);
}

// ---- copying ------------------------------------------------------------------------------------

TEST_F(MorphChannelOps, CopyingNeedsBothKeysAndReplacesTheChannelOnTheTarget)
{
    // Source and target differ in maximum, in stop position and in shape, so each of these shows
    // whether the channel was replaced as a whole.
    editClipKeys({{0, clipKey({channel(kSmile, {{1.0, shiftLine({0, 10})}}, 0.0, 2.0)})},
                  {4, clipKey({channel(kSmile, {{0.5, shiftLine({3, 3})}})})}});
    EXPECT_FALSE(authoring.copyMorphChannelToFrame(kSmile, 0, 2)) << "2 is no key";
    // A copy onto the same key is refused, and so is a channel that the source key does not have.
    EXPECT_FALSE(authoring.copyMorphChannelToFrame(kSmile, 0, 0));
    EXPECT_FALSE(authoring.copyMorphChannelToFrame(kBlink, 0, 4));
    const DirectorSnapshot before = sceneSnapshot();
    ASSERT_TRUE(authoring.copyMorphChannelToFrame(kSmile, 0, 4));
    // One channel and not two: the copy takes the place of the channel with the same name.
    ASSERT_EQ(live(4).morphChannels.size(), 1u);
    const MorphChannel& copied = live(4).morphChannels[0];
    EXPECT_EQ(copied.maximum, 2.0);
    ASSERT_EQ(positionsOf(copied), (std::vector<double>{1.0}));
    // At the stop the target drawing takes the shape the source shows there.
    const Frame shown = morphMaterialize(live(4), copied.stops[0].target);
    EXPECT_TRUE(sameAnchors(anchorsOf(shown.figures[0].segments[0].drawingStrokes[0]),
                            shifted(kRestAnchors, {0, 10})));
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
}

// ---- undo records made while a session shows the blend ----------------------------------------

// Each channel command run with Smile at 1 (the drawing shows the line 10 lower), then Reset and
// one undo: the record the command made must hold the rest drawing, not the blend, or the undo
// bakes Smile into the rest shape and Smile at 1 then moves the line twice as far.
struct SessionChannelCommand
{
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* what;
    // A plain function pointer, which works because the lambdas below capture nothing. They
    // receive the fixture's authoring object as an argument.
    bool (*command)(MorphAuthoring&);
};

const SessionChannelCommand kSessionChannelCommands[] = {
    {"Add", [](MorphAuthoring& a) { return a.addMorphChannel(kBlink, 0.0, 1.0); }},
    {"RemoveAChannelNoSliderHolds",
     [](MorphAuthoring& a) { return a.removeMorphChannel(QStringLiteral("Ghost")); }},
    {"CopyOntoTheSessionsDrawing",
     [](MorphAuthoring& a) { return a.copyMorphChannelToFrame(kBlink, 4, 0); }},
};

// The test framework finds this overload through the namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const SessionChannelCommand& c, std::ostream* out)
{
    *out << c.what;
}

struct MorphSessionUndo : MorphChannelOps, ::testing::WithParamInterface<SessionChannelCommand>
{};

TEST_P(MorphSessionUndo, TheCommandRecordsTheRestDrawing)
{
    // Key 0 has what the removal needs, a Ghost channel without stops or slider. Blink exists only
    // on key 4, so it can be both added to key 0 and copied there.
    editClipKeys({{0, clipKey({channel(kSmile, {{1.0, shiftLine({0, 10})}}),
                               channel(QStringLiteral("Ghost"))})},
                  {4, clipKey({channel(kBlink, {{1.0, shiftLine({5, 0})}})})}});
    d.setEditedClipMorphPreview(kSmile, 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    ASSERT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
    // Runs while the live drawing is 10 lower than at rest, which is the state in which a command
    // could record the wrong shape.
    ASSERT_TRUE(GetParam().command(authoring));
    d.clearEditedClipMorphPreview();
    ASSERT_FALSE(d.morphSessionActive);
    undo.undoIt();
    EXPECT_TRUE(sameAnchors(liveAnchors(), kRestAnchors)) << "the blend was baked in";
    d.setEditedClipMorphPreview(kSmile, 1.0);
    EXPECT_TRUE(sameAnchors(liveAnchors(), shifted(kRestAnchors, {0, 10})));
}

INSTANTIATE_TEST_SUITE_P(ChannelCommands, MorphSessionUndo,
                         ::testing::ValuesIn(kSessionChannelCommands),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- a channel from the frames of a nested clip -------------------------------------------------

struct MorphFromFrames : MorphChannelOps
{
    // Puts keys at frames 0, 4, 8 and so on, each with the ink figure and a figure that shows the
    // nested clip.
    void editClipShowingWalk(int keys)
    {
        std::map<int, Frame> frames;
        for (int k = 0; k < keys; ++k) {
            Frame key = clipKey({});
            Figure nested = boneShowing(kNested, kWalk);
            // Away from the ink figure: its bone's tip is at (300, 320).
            nested.location = QPointF(300, 300);
            key.figures.push_back(nested);
            frames[4 * k] = key;
        }
        editClipKeys(std::move(frames));
        // Set after the edit has begun, because the selection must refer to the figures of the
        // drawing being edited.
        d.selectedFigures = {kNested};
        d.selectedSegment = 1;
    }

    // The canvas context menu, as a person opens it with the nested clip selected, and its
    // "Morph from Frames" entry chosen.
    bool chooseMorphFromFramesInTheMenu()
    {
        // Stays false when the entry is not in the menu, so the caller's assertion covers a
        // missing entry as well.
        bool offered = false;
        d.showCanvasContextMenu = [&](const std::vector<CanvasMenuEntry>& entries,
                                      const QPoint& at) {
            // Queued before the menu opens, so it runs inside the menu's own event loop, while the
            // call below is still waiting for the menu to close.
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;

                for (QAction* action : menu->actions())
                    if (action->text() == QStringLiteral("Morph from Frames")) {
                        offered = true;
                        action->trigger();
                    }
                // Triggering an action from code does not close the popup. Closing it ends the
                // menu's loop and lets runCanvasContextMenu return.
                menu->close();
            });
            runCanvasContextMenu(nullptr, entries, at);
        };
        // The right click on the nested clip's bone tip selects it.
        d.selectedFigures.clear();
        // The helper that built the clip selected the figure already. Clearing that shows that the
        // right click itself makes the selection.
        d.selectedSegment = -1;
        d.handleContextClick(QPointF(300, 320), QPointF(10, 10));
        // These are EXPECT and not ASSERT checks because a fatal assertion can be used only in a
        // function that returns void.
        EXPECT_EQ(d.selectedFigures, std::vector<int>{kNested});
        EXPECT_EQ(d.selectedSegment, 1);
        // The handler holds references to locals of this function, so it must not stay installed
        // after the return.
        d.showCanvasContextMenu = nullptr;
        return offered;
    }
};

TEST_F(MorphFromFrames, TheMenuTurnsTheNestedClipsFramesIntoStopsOnEveryDrawing)
{
    editClipShowingWalk(2);
    const DirectorSnapshot before = sceneSnapshot();
    ASSERT_TRUE(chooseMorphFromFramesInTheMenu());
    for (int key : {0, 4}) {
        const MorphChannel* walk = liveChannel(QStringLiteral("Walk"), key);
        ASSERT_NE(walk, nullptr) << key;
        EXPECT_EQ(walk->minimum, 0.0);
        EXPECT_EQ(walk->maximum, 3.0);
        // One stop for each of the four frames. The first lies at 0, on rest, a place to which
        // moveMorphStop does not let a stop be moved.
        EXPECT_EQ(positionsOf(*walk), (std::vector<double>{0, 1, 2, 3}));
        for (std::size_t k = 0; k < 4; ++k) {
            const MorphTarget& target = walk->stops[k].target;
            ASSERT_EQ(target.figures.size(), 1u);
            EXPECT_EQ(target.figures[0].id, kNested);
            ASSERT_EQ(target.figures[0].segments.size(), 1u);
            // The stop at position k sets the segment to frame k of the nested clip.
            EXPECT_EQ(target.figures[0].segments[0].groupFrame.value, std::optional<int>(int(k)));
            // The segment shows a clip and not an image group, so the target must say nothing
            // about an image.
            EXPECT_FALSE(target.figures[0].segments[0].imageIndex.present());
        }
        // At rest the segment shows the nested clip's first frame.
        EXPECT_EQ(std::as_const(live(key)).findFigure(kNested)->segments[0].segGroupFrame, 0);
    }
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
}

// Every drawing that took the channel now shows the nested clip's first frame: each one's
// thumbnail is drawn again, not only the one under the playhead.
TEST_F(MorphFromFrames, EveryDrawingThatTookTheChannelIsDrawnAgainInTheStrip)
{
    editClipShowingWalk(3);
    for (int key : {4, 8})
        live(key).findFigureMutable(kNested)->segments[0].segGroupFrame = 2;
    // Each turn lets work that is already due run without time passing. This uses up the drawing
    // caused by the setup, so that the list cleared next holds only what the command causes.
    for (int turn = 0; turn < 4; ++turn)
        vktest::clock().advance(0);
    rig.viewer.renderedFrames.clear();
    ASSERT_TRUE(chooseMorphFromFramesInTheMenu());
    for (int turn = 0; turn < 4; ++turn)
        vktest::clock().advance(0);
    std::vector<int> drawn = rig.viewer.renderedFrames;
    // The order of drawing and repeats do not matter here, only which keys were drawn, so the list
    // is sorted and doubles are removed.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 4, 8}));
}

TEST_F(MorphFromFrames, AnExistingNameGetsTheNextNumber)
{
    editClipShowingWalk(1);
    for (int i = 0; i < 3; ++i) {
        // Selected again in each round, so that each call starts from the same state whatever the
        // one before did to the selection.
        d.selectedFigures = {kNested};
        d.selectedSegment = 1;
        d.morphFromNestedFrames();
    }
    QStringList names;
    for (const MorphChannel& c : live(0).morphChannels)
        names << c.name;
    // The first channel has no number and counting goes on from 2.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Walk"), QStringLiteral("Walk 2"),
                                  QStringLiteral("Walk 3")}));
}

TEST_F(MorphFromFrames, AnImageGroupOfOneImageDoesNothing)
{
    editClipShowingWalk(1);
    ImageGroup pictures;
    pictures.GroupId = 3;
    pictures.ImageIds = {11};
    d.imageGroups = {pictures};
    Segment& segment = live(0).findFigureMutable(kNested)->segments[0];
    // -1 means that the segment shows no clip, so the image group set next is what the command has
    // to work with.
    segment.segGroupId = -1;
    segment.imageGroupId = 3;
    // Taken after the segment was switched to images, so the comparison covers the command alone.
    const DirectorSnapshot before = sceneSnapshot();
    const std::size_t records = undo.undos().size();
    d.morphFromNestedFrames();
    EXPECT_TRUE(sameDirectorState(before, sceneSnapshot()));
    // A command that does nothing must not leave an empty record, which would cost the user an
    // undo step without effect.
    EXPECT_EQ(undo.undos().size(), records);

    d.imageGroups[0].ImageIds = {11, 12, 13};
    d.morphFromNestedFrames();
    const MorphChannel* images = liveChannel(QStringLiteral("Images"));
    ASSERT_NE(images, nullptr);
    // Three images give the positions 0, 1 and 2, so the maximum is one less than their number.
    EXPECT_EQ(images->maximum, 2.0);
    // The stop holds the place in the group, counted from 0, and not the image's id, which would
    // be 13 here.
    EXPECT_EQ(images->stops[2].target.figures[0].segments[0].imageIndex.value,
              std::optional<int>(2));
}

} // namespace morphchannelopstest
