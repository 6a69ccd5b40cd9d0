// Authoring morph stops on the drawings of an edited clip: the sliders and their arming, the
// channel lists and links of the clip, the session that shows the blend over the held rest
// drawing, and reshapes of that drawing recorded as stops, with commit, cancel, undo and redo.
#include "frame_edit_fixture.h"

#include "common/morph_stop_bar_clicks.h"
#include "common/test_support.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/stroke_model.h"
#include "model/character.h"
#include "model/group.h"
#include "morph/morph_target_apply.h"
#include "panels/character_panel.h"
#include "panels/character_part_list_widget.h"
#include "panels/morphs_panel.h"
#include "seams/recording_user_messages.h"
#include "widgets/morph_stop_bar.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace morphauthoringtest {

using drawingtest::lineSpan;

constexpr int kAuthoredClip = 7;
constexpr int kHost = 500; // the scene's figure that shows the clip
constexpr int kInk = 1;    // the clip's ink figure
constexpr int kSculptTool = 14;

// The clip's line: two straight spans from (0, 0) through (45, 0) to (90, 0).
DrawingStroke restLine()
{
    DrawingStroke stroke =
        drawingtest::strokeOf({lineSpan({0, 0}, {45, 0}), lineSpan({45, 0}, {90, 0})});
    stroke.id = QStringLiteral("line");
    return stroke;
}

// A stop target that moves every anchor of the line by `by`; the handles travel with them.
MorphTarget shiftLine(QPointF by, int spans = 2)
{
    MorphStrokeDelta stroke;
    stroke.id = QStringLiteral("line");
    stroke.cubicCount = spans;
    stroke.cubics.resize(static_cast<std::size_t>(spans));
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
    MorphChannel c;
    c.name = name;
    c.minimum = minimum;
    c.maximum = maximum;
    c.stops = std::move(stops);
    return c;
}

Frame clipKey(std::vector<MorphChannel> channels)
{
    Frame key = vktest::frameOf({drawingtest::inkSegmentFigure(kInk, 4.0, {restLine()})});
    key.morphChannels = std::move(channels);
    return key;
}

// A bone of the scene whose segment shows the clip.
Figure clipHostFigure()
{
    Figure figure;
    figure.id = kHost;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 20.0);
    bone.setLengthAndAngle();
    bone.segGroupId = kAuthoredClip;
    figure.segments.push_back(bone);
    return figure;
}

// The anchors of a stroke: each span's start, then the last span's end.
std::vector<QPointF> anchorsOf(const DrawingStroke& stroke)
{
    std::vector<QPointF> points;
    for (const ThickCubic& c : stroke.curves)
        points.push_back(c.p0);
    if (!stroke.curves.empty())
        points.push_back(stroke.curves.back().p3);
    return points;
}

::testing::AssertionResult sameAnchors(const std::vector<QPointF>& expected,
                                       const std::vector<QPointF>& actual, double tolerance = 1e-6)
{
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << expected.size() << " anchors expected, " << actual.size() << " found";
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::hypot(expected[i].x() - actual[i].x(), expected[i].y() - actual[i].y()) >
            tolerance)
            return ::testing::AssertionFailure()
                   << "anchor " << i << " expected (" << expected[i].x() << ", " << expected[i].y()
                   << "), found (" << actual[i].x() << ", " << actual[i].y() << ")";
    return ::testing::AssertionSuccess();
}

std::vector<QPointF> shifted(std::vector<QPointF> points, QPointF by)
{
    for (QPointF& p : points)
        p += by;
    return points;
}

const std::vector<QPointF> kRestAnchors{{0, 0}, {45, 0}, {90, 0}};

struct MorphAuthoringFixture : vktest::FrameEditFixture
{
    Undo& undo = Undo::instance();
    MorphAuthoring& authoring = d.morphAuthoring;
    RecordingUserMessages& messages = vktest::userMessages();

    // Puts the clip (one layer, keyed as given) in the scene and opens it for editing.
    void editClipKeys(std::map<int, Frame> keys)
    {
        Group clip;
        clip.id = kAuthoredClip;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.emplace_back();
        clip.layers[0].frames = std::move(keys);
        d.groups = {clip};
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({clipHostFigure()});
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        d.filePath = QStringLiteral("/projects/scene.vkproj");
        d.beginEditMovieClipGroup(kAuthoredClip, kHost);
        ASSERT_TRUE(d.editingClip);
    }
    // The same clip shown as the only part of a character in the character workspace.
    void showClipAsCharacterPart(std::vector<MorphChannel> channels)
    {
        Group clip;
        clip.id = kAuthoredClip;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.emplace_back();
        clip.layers[0].frames[0] = clipKey(std::move(channels));
        d.groups = {clip};
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        CharacterPart part;
        part.groupId = kAuthoredClip;
        part.name = QStringLiteral("Head");
        Character character;
        character.id = 1;
        character.name = QStringLiteral("Hero");
        character.parts = {part};
        character.activePart = 0;
        d.characters = {character};
        d.activeCharacterId = 1;
        d.enterCharacterWorkspace();
        ASSERT_TRUE(d.characterWorkspaceActive);
        ASSERT_EQ(d.activeCharacterPart, 0);
    }
    void editClip(std::vector<MorphChannel> channels)
    {
        editClipKeys(std::map<int, Frame>{{0, clipKey(std::move(channels))}});
    }

    Frame& live(int frame = 0) { return d.layers[0].frames.at(frame); }
    const DrawingStroke& liveLine(int frame = 0)
    {
        return std::as_const(live(frame)).figures[0].segments[0].drawingStrokes[0];
    }
    std::vector<QPointF> liveAnchors(int frame = 0) { return anchorsOf(liveLine(frame)); }
    const MorphChannel& liveChannel(const QString& name, int frame = 0)
    {
        const MorphChannel* found = MorphAuthoring::findMorphChannel(live(frame), name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        static const MorphChannel none;
        return found ? *found : none;
    }
    std::vector<double> stopPositions(const QString& name, int frame = 0)
    {
        std::vector<double> positions;
        for (const MorphStop& stop : liveChannel(name, frame).stops)
            positions.push_back(stop.position);
        return positions;
    }

    // A grab with the sculpt tool from (30, 0) down to (30, 20); returns the drawing the gesture
    // left before the gesture ended.
    std::vector<QPointF> sculptDrag()
    {
        d.currentTool = kSculptTool;
        d.sculptMode = 0;
        d.startSculptGesture();
        d.sculptAtPoint(QPointF(30, 0), 1.0);
        d.sculptAtPoint(QPointF(30, 10), 1.0);
        d.sculptAtPoint(QPointF(30, 20), 1.0);
        const std::vector<QPointF> sculpted = liveAnchors();
        d.finishSculptGesture();
        return sculpted;
    }
};

// ---- the edited clip
// ------------------------------------------------------------------------------

TEST_F(MorphAuthoringFixture, PastTheLastKeyThereIsNoDrawingAndASliderOnlyUpdatesTheMap)
{
    editClip({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setPlayheadAt(2, true, false);
    EXPECT_EQ(d.editedClipFrame(), nullptr);
    EXPECT_EQ(authoring.editedClipMorphChannels(), nullptr);

    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    EXPECT_EQ(authoring.editedClipMorphPreview, (MorphWeightMap{{QStringLiteral("Smile"), 1.0}}));
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(0)));
}

TEST_F(MorphAuthoringFixture, NothingIsAuthoredWithoutAnEditedClip)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] =
        clipKey({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
    EXPECT_EQ(d.editedClipFrame(), nullptr);
    EXPECT_TRUE(authoring.editedClipMorphChannelNames().isEmpty());
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors()));
}

TEST_F(MorphAuthoringFixture, ChannelNamesAndKeysOfTheClipAreGatheredOnceEach)
{
    Frame first = clipKey({channel(QStringLiteral("Smile")), channel(QStringLiteral("Blink"))});
    Frame second = clipKey({channel(QStringLiteral("Blink"), {}, -1.0, 2.0),
                            channel(QStringLiteral("Open"), {}, 2.0, 5.0)});
    editClipKeys(std::map<int, Frame>{{0, first}, {12, second}});
    // A second layer keyed at 0, 6 and 12.
    Layer other;
    for (int key : {0, 6, 12})
        other.frames[key] = Frame();
    d.layers.push_back(other);

    EXPECT_EQ(
        authoring.editedClipMorphChannelNames(),
        (QStringList{QStringLiteral("Smile"), QStringLiteral("Blink"), QStringLiteral("Open")}));
    EXPECT_EQ(authoring.editedClipFrameIndices(), (std::vector<int>{0, 6, 12}));

    // The drawing at the playhead lacks "Open": its range comes from the key that has it; "Blink"
    // is taken from the drawing itself, not from the later key's -1..2.
    double minimum = 9.0;
    double maximum = 9.0;
    ASSERT_TRUE(authoring.editedClipChannelRange(QStringLiteral("Open"), minimum, maximum));
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(2.0, 5.0));
    ASSERT_TRUE(authoring.editedClipChannelRange(QStringLiteral("Blink"), minimum, maximum));
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(0.0, 1.0));
    EXPECT_FALSE(authoring.editedClipChannelRange(QStringLiteral("Frown"), minimum, maximum));
}

TEST_F(MorphAuthoringFixture, ALinkIsReplacedByANewChildAndLeftAloneByTheSameOne)
{
    editClip({channel(QStringLiteral("Smile"))});
    const auto links = [&] { return d.groups[0].morphLinks; };
    const QString smile = QStringLiteral("Smile");
    authoring.setEditedClipMorphLink(smile, 3, 1, QStringLiteral("Grin"));
    ASSERT_EQ(links().size(), 1u);

    authoring.setEditedClipMorphLink(smile, 3, 1, QStringLiteral("Beam"));
    EXPECT_EQ(links(), (std::vector<MorphLink>{{smile, 3, 1, QStringLiteral("Beam")}}));
    EXPECT_EQ(authoring.editedClipLinkedChildChannel(smile, 3, 1), QStringLiteral("Beam"));

    d.sceneModified = false;
    authoring.setEditedClipMorphLink(smile, 3, 1, QStringLiteral("Beam"));
    EXPECT_EQ(links().size(), 1u);
    EXPECT_FALSE(d.sceneModified) << "the same child changes nothing";

    // Incomplete links are refused; another segment is a link of its own.
    for (const auto& [parent, figure, segment, child] :
         {std::tuple(QString(), 3, 1, QStringLiteral("x")),
          std::tuple(smile, -1, 1, QStringLiteral("x")),
          std::tuple(smile, 3, -1, QStringLiteral("x")), std::tuple(smile, 3, 1, QString())})
        authoring.setEditedClipMorphLink(parent, figure, segment, child);
    EXPECT_EQ(links().size(), 1u);
    authoring.setEditedClipMorphLink(smile, 3, 2, QStringLiteral("Grin"));
    authoring.clearEditedClipMorphLink(smile, 3, 1);
    EXPECT_EQ(links(), (std::vector<MorphLink>{{smile, 3, 2, QStringLiteral("Grin")}}));
    EXPECT_TRUE(d.sceneModified);
}

// ---- sliders and the session ------------------------------------------------------------------

TEST_F(MorphAuthoringFixture, ASliderOffRestShowsTheBlendOverTheHeldRestDrawing)
{
    editClip({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.5);
    EXPECT_TRUE(d.morphSessionActive);
    EXPECT_EQ(d.morphShapeEditKey, 0);
    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("Smile"));
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {0, 5}), liveAnchors()));
    EXPECT_TRUE(
        sameAnchors(kRestAnchors,
                    anchorsOf(authoring.morphRestFrame.figures[0].segments[0].drawingStrokes[0])));

    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.0);
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_EQ(d.morphShapeEditKey, -1);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors()));
    EXPECT_EQ(authoring.morphRestFrame.figures.size(), 0u);
    EXPECT_EQ(stopPositions(QStringLiteral("Smile")), std::vector<double>{1.0});
}

TEST_F(MorphAuthoringFixture, ASliderNearZeroIsAtRestAndPassesArmingOnByName)
{
    editClip(
        {channel(QStringLiteral("A")), channel(QStringLiteral("B")), channel(QStringLiteral("C"))});
    d.setEditedClipMorphPreview(QStringLiteral("C"), 0.3);
    d.setEditedClipMorphPreview(QStringLiteral("B"), 0.5);
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("A"));
    EXPECT_EQ(authoring.morphChannelsOffRestCount(), 3);

    // A at 0.00005 is at rest: B comes first by name among those still off rest.
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.00005);
    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(authoring.armedMorphValue, 0.5);
    EXPECT_EQ(authoring.morphChannelsOffRestCount(), 2);
    EXPECT_TRUE(d.morphSessionActive);

    // The same value again on a slider that is not armed arms it.
    d.setEditedClipMorphPreview(QStringLiteral("C"), 0.3);
    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("C"));

    d.setEditedClipMorphPreview(QStringLiteral("B"), 0.0);
    d.setEditedClipMorphPreview(QStringLiteral("C"), -0.00005);
    EXPECT_TRUE(authoring.armedMorphChannel.isEmpty());
    EXPECT_TRUE(authoring.morphPreviewIsAtRest());
    EXPECT_FALSE(d.morphSessionActive);
}

TEST_F(MorphAuthoringFixture, SlidersNamingNoChannelOpenASessionThatChangesNothing)
{
    editClip({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("Frown"), 1.0);
    EXPECT_TRUE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors()));
}

TEST_F(MorphAuthoringFixture, TheBaselineIsTheRestWithEveryOtherSlider)
{
    editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}}),
              channel(QStringLiteral("B"), {{1.0, shiftLine({20, 0})}})});
    d.setEditedClipMorphPreview(QStringLiteral("B"), 0.5);
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    ASSERT_EQ(authoring.armedMorphChannel, QStringLiteral("A"));
    // Both applied on the drawing; only B (half of 20 to the right) in the baseline.
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {10, 10}), liveAnchors()));
    const Frame baseline = authoring.morphRecordingBaseline();
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {10, 0}),
                            anchorsOf(baseline.figures[0].segments[0].drawingStrokes[0])));
}

TEST_F(MorphAuthoringFixture, ResettingTheSlidersClosesTheSessionAndDisarms)
{
    editClip({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    d.clearEditedClipMorphPreview();
    EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
    EXPECT_TRUE(authoring.armedMorphChannel.isEmpty());
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors()));
}

// A slider dragged on one clip instance shows its weight there only; dragging another instance's
// slider forgets the first one's, which falls back to what its key holds.
TEST_F(MorphAuthoringFixture, AWeightPreviewOnAnotherSegmentForgetsTheFirstOne)
{
    Figure host = clipHostFigure();
    host.segments[0].morphWeights = {{QStringLiteral("A"), 0.25}};
    Segment second = host.segments[0];
    second.id = 2;
    second.morphWeights = {{QStringLiteral("B"), 0.75}};
    host.segments.push_back(second);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf({host});
    const MorphWeightMap firstKeyed{{QStringLiteral("A"), 0.25}};
    const MorphWeightMap secondKeyed{{QStringLiteral("B"), 0.75}};

    d.setMorphWeightPreview(0, kHost, 1, QStringLiteral("A"), 0.9);
    EXPECT_EQ(d.getMorphWeightsAt(0, 0, kHost, 1), (MorphWeightMap{{QStringLiteral("A"), 0.9}}));
    EXPECT_EQ(d.getMorphWeightsAt(0, 0, kHost, 2), secondKeyed);

    // The first instance's A = 0.9 is not carried over to the second one.
    d.setMorphWeightPreview(0, kHost, 2, QStringLiteral("B"), 0.5);
    EXPECT_EQ(d.getMorphWeightsAt(0, 0, kHost, 1), firstKeyed);
    EXPECT_EQ(d.getMorphWeightsAt(0, 0, kHost, 2), (MorphWeightMap{{QStringLiteral("B"), 0.5}}));

    d.clearMorphWeightPreview();
    EXPECT_EQ(d.getMorphWeightsAt(0, 0, kHost, 2), secondKeyed);
}

TEST(MorphChannelSummary, ListsEveryChannelWithItsStops)
{
    EXPECT_EQ(MorphAuthoring::morphChannelSummary({}), QStringLiteral("no channels"));
    EXPECT_EQ(
        MorphAuthoring::morphChannelSummary(
            {channel(QStringLiteral("Smile"), {{0.5, {}}, {1.0, {}}}),
             channel(QStringLiteral("Blink")), channel(QStringLiteral("Open"), {{1.0 / 3.0, {}}})}),
        QStringLiteral("Smile[0.5 1], Blink[-], Open[0.333]"));
}

// ---- recording ----------------------------------------------------------------------------------

TEST_F(MorphAuthoringFixture, ASculptedDrawingBecomesAStopAndRestStaysUntouched)
{
    editClip({channel(QStringLiteral("A"))});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.6);
    const std::vector<QPointF> sculpted = sculptDrag();
    ASSERT_FALSE(sameAnchors(kRestAnchors, sculpted)) << "the drag must reshape the line";

    EXPECT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{0.6});
    EXPECT_TRUE(sameAnchors(sculpted, liveAnchors(), 1e-6));
    EXPECT_FALSE(d.morphSessionDirty);

    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.0);
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(), 0.0)) << "rest is untouched";
    EXPECT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{0.6});

    // Back at 0.6 the stop alone gives the sculpted shape again.
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.6);
    EXPECT_TRUE(sameAnchors(sculpted, liveAnchors(), 1e-6));
}

TEST_F(MorphAuthoringFixture, ReshapingBackToWhatTheOtherSlidersGiveDropsTheStop)
{
    editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}}),
              channel(QStringLiteral("B"), {{1.0, shiftLine({20, 0})}})});
    d.setEditedClipMorphPreview(QStringLiteral("B"), 1.0);
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    ASSERT_TRUE(sameAnchors(shifted(kRestAnchors, {20, 10}), liveAnchors()));

    // The line moved back up by 10: what B alone gives.
    DrawingStroke& line = live().figures[0].segments[0].drawingStrokes[0];
    for (ThickCubic& c : line.curves) {
        c.p0 -= QPointF(0, 10);
        c.cp1 -= QPointF(0, 10);
        c.cp2 -= QPointF(0, 10);
        c.p3 -= QPointF(0, 10);
    }
    d.setSceneDirty();
    d.recordMorphEditAfterGesture();
    EXPECT_TRUE(stopPositions(QStringLiteral("A")).empty());
    EXPECT_EQ(stopPositions(QStringLiteral("B")), std::vector<double>{1.0});
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {20, 0}), liveAnchors()));
}

// The traces are asked for with VREL_MORPH_DEBUG, read once when the program first needs it: the
// test runs its own scene again in a child process with and without the variable.
TEST_F(MorphAuthoringFixture, TracesAreWrittenOnlyWhenAskedFor)
{
    if (qEnvironmentVariableIsSet("VK_MORPH_TRACE_CHILD")) {
        editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}}),
                  channel(QStringLiteral("B"), {{1.0, shiftLine({20, 0})}})});
        d.setEditedClipMorphPreview(QStringLiteral("B"), 1.0);
        d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
        for (ThickCubic& c : live().figures[0].segments[0].drawingStrokes[0].curves) {
            c.p0 -= QPointF(0, 10);
            c.cp1 -= QPointF(0, 10);
            c.cp2 -= QPointF(0, 10);
            c.p3 -= QPointF(0, 10);
        }
        d.setSceneDirty();
        d.recordMorphEditAfterGesture();
        return;
    }
    const auto childTrace = [](bool asked) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VK_MORPH_TRACE_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("VREL_MORPH_DEBUG"));
        if (asked)
            env.insert(QStringLiteral("VREL_MORPH_DEBUG"), QString());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral(
                        "--gtest_filter=MorphAuthoringFixture.TracesAreWrittenOnlyWhenAskedFor")});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        return QString::fromUtf8(child.readAllStandardError() + child.readAllStandardOutput());
    };
    const QString traced = childTrace(true);
    EXPECT_TRUE(traced.contains(QStringLiteral("[morph] session open on drawing 0 | channels: "
                                               "A[1], B[1]")))
        << traced.toStdString();
    EXPECT_TRUE(traced.contains(QStringLiteral("[morph] materialize | weights: A=1, B=1 | "
                                               "channels: A[1], B[1] | armed: A")))
        << traced.toStdString();
    EXPECT_TRUE(traced.contains(QStringLiteral(
        "[morph] recorded A at 1 (empty -> stop dropped) | channels now: A[-], B[1]")))
        << traced.toStdString();
    EXPECT_FALSE(childTrace(false).contains(QStringLiteral("[morph]")));
}

TEST_F(MorphAuthoringFixture, TheArmedValueDecidesWhetherAndWhereAStopIsRecorded)
{
    struct Case
    {
        double value;
        bool session;
        std::vector<double> stops;
    };
    for (const Case& c : {Case{0.00005, false, {}}, Case{1.5, true, {1.0}}, Case{-0.5, true, {}}}) {
        SCOPED_TRACE(c.value);
        editClip({channel(QStringLiteral("A"))});
        d.setEditedClipMorphPreview(QStringLiteral("A"), c.value);
        EXPECT_EQ(d.morphSessionActive, c.session);
        sculptDrag();
        EXPECT_EQ(stopPositions(QStringLiteral("A")), c.stops);
        d.cancelEditGroupCommand();
    }
}

TEST_F(MorphAuthoringFixture, AChannelArmedAtItsRestPositionRecordsNothing)
{
    // Range 2..5: rest lies at 2, and an armed 2 is at rest there although off zero.
    editClip({channel(QStringLiteral("A"), {}, 2.0, 5.0)});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 2.0);
    ASSERT_TRUE(d.morphSessionActive);
    sculptDrag();
    EXPECT_TRUE(stopPositions(QStringLiteral("A")).empty());
    EXPECT_TRUE(d.morphSessionDirty) << "the reshape stays pending";
}

TEST_F(MorphAuthoringFixture, AGestureThatChangedNothingClearsThePendingFlag)
{
    editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    const std::size_t records = undo.undos().size();
    d.setSceneDirty();
    ASSERT_TRUE(d.morphSessionDirty);
    EXPECT_FALSE(d.recordMorphEditIfDirty());
    EXPECT_FALSE(d.morphSessionDirty);
    EXPECT_EQ(liveChannel(QStringLiteral("A")).stops.size(), 1u);
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {0, 10}), liveAnchors()));
    EXPECT_EQ(undo.undos().size(), records);
}

TEST_F(MorphAuthoringFixture, UndoOfARecordedReshapeGivesTheRestAndRedoTheStop)
{
    editClip({channel(QStringLiteral("A"))});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.6);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::vector<QPointF> sculpted = sculptDrag();
    ASSERT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{0.6});
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(d.morphSessionActive) << "the slider stays where it was";
    EXPECT_EQ(authoring.editedClipMorphPreview.at(QStringLiteral("A")), 0.6);
    EXPECT_TRUE(stopPositions(QStringLiteral("A")).empty());
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(), 0.0));

    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    EXPECT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{0.6});
    EXPECT_TRUE(sameAnchors(sculpted, liveAnchors(), 1e-6));

    // Undoing the session's own records keeps it open; the undo after them commits it first.
    while (!undo.undos().empty())
        undo.undoIt();
    EXPECT_TRUE(d.morphSessionActive);
    undo.undoIt();
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(), 0.0));
}

// The history keeps only the newest hundred records: a session opened on a full history still
// tells its own records from older ones.
TEST_F(MorphAuthoringFixture, AFullHistoryStillUndoesTheSessionsOwnReshape)
{
    editClip({channel(QStringLiteral("A"))});
    for (int i = 0; i < Undo::kMaxUndos; ++i)
        undo.addMorphRenameUndo(QStringLiteral("x"), QStringLiteral("y"));
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.6);
    sculptDrag();
    ASSERT_EQ(static_cast<int>(undo.undos().size()), Undo::kMaxUndos);
    ASSERT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{0.6});

    undo.undoIt();
    EXPECT_TRUE(d.morphSessionActive) << "the undo must not commit the session";
    EXPECT_EQ(authoring.editedClipMorphPreview.at(QStringLiteral("A")), 0.6);
    EXPECT_TRUE(stopPositions(QStringLiteral("A")).empty());
}

TEST_F(MorphAuthoringFixture, ARedrawnStrokeAtRestArmsTheNewestChannelAndBecomesItsStop)
{
    editClip({channel(QStringLiteral("A"), {}, -1.0, 1.0), channel(QStringLiteral("B"))});
    // Drawn the other way round, 20 lower, in three spans.
    DrawingStroke redrawn = drawingtest::strokeOf(
        {lineSpan({90, 20}, {60, 20}), lineSpan({60, 20}, {30, 20}), lineSpan({30, 20}, {0, 20})});
    ASSERT_TRUE(d.applyStrokeReplace({kInk, 1, QStringLiteral("line")}, {redrawn}));

    EXPECT_EQ(authoring.armedMorphChannel, QStringLiteral("B"));
    EXPECT_EQ(authoring.editedClipMorphPreview.at(QStringLiteral("B")), 1.0);
    EXPECT_EQ(stopPositions(QStringLiteral("B")), std::vector<double>{1.0});
    EXPECT_TRUE(stopPositions(QStringLiteral("A")).empty());
    // Shown at 1 the line runs the base's way, from (0, 20) to (90, 20).
    const std::vector<QPointF> atOne = liveAnchors();
    ASSERT_GE(atOne.size(), 3u);
    EXPECT_TRUE(sameAnchors({{0, 20}}, {atOne.front()}, 1e-6));
    EXPECT_TRUE(sameAnchors({{90, 20}}, {atOne.back()}, 1e-6));
    for (const QPointF& p : atOne)
        EXPECT_NEAR(p.y(), 20.0, 1e-6);

    d.setEditedClipMorphPreview(QStringLiteral("B"), 0.0);
    const std::vector<QPointF> atRest = liveAnchors();
    EXPECT_EQ(atRest.size(), atOne.size()) << "rest and stop share their spans";
    EXPECT_TRUE(sameAnchors({{0, 0}}, {atRest.front()}, 1e-6));
    EXPECT_TRUE(sameAnchors({{90, 0}}, {atRest.back()}, 1e-6));
    for (const QPointF& p : atRest)
        EXPECT_NEAR(p.y(), 0.0, 1e-6);
}

// Two anchors planned in one span of the rest stroke, at a third and two thirds of it, must land
// there: the second is placed inside what the first split left of the span.
TEST_F(MorphAuthoringFixture, TwoSplitsPlannedInOneRestSpanLandWherePlanned)
{
    editClip({channel(QStringLiteral("A"))});
    DrawingStroke rest = drawingtest::lineStroke({0, 0}, {90, 0}, QStringLiteral("line"));
    std::vector<ThickCubic> liveChain{lineSpan({0, 10}, {30, 10}), lineSpan({30, 10}, {60, 10}),
                                      lineSpan({60, 10}, {90, 10})};
    std::vector<MorphChannel> channels;
    ASSERT_TRUE(
        authoring.reconcileMorphStrokeChain(kInk, 1, -1, rest, liveChain, false, channels, false));
    EXPECT_EQ(liveChain.size(), 3u);
    // A straight span with its handles at the thirds runs at even speed: x = 90 t.
    EXPECT_TRUE(sameAnchors({{0, 0}, {30, 0}, {60, 0}, {90, 0}}, anchorsOf(rest), 1e-6));
}

TEST_F(MorphAuthoringFixture, AnAnchorInsertedAtRestKeepsEveryStopsShape)
{
    editClip(
        {channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}}),
         channel(QStringLiteral("B"), {{0.5, shiftLine({20, 0})}, {1.0, shiftLine({0, -8})}})});
    ASSERT_FALSE(d.morphSessionActive);
    // The way an editing tool inserts an anchor while the channels lock the strokes.
    ASSERT_TRUE(drawingStrokeTopologyFrozen());
    double t = 0.5;
    ASSERT_TRUE(propagateDrawingStrokeSplit(kInk, 1, 0, -1, 1, t));
    DrawingStroke& line = live().figures[0].segments[0].drawingStrokes[0];
    ASSERT_TRUE(splitThickCubicChainSpan(line.curves, 1, t));
    ASSERT_EQ(line.curves.size(), 3u);

    for (const MorphChannel& c : live().morphChannels)
        for (const MorphStop& stop : c.stops)
            EXPECT_EQ(stop.target.figures.at(0).segments.at(0).strokes.at(0).cubics.size(), 3u)
                << c.name.toStdString() << " at " << stop.position;
    const std::vector<QPointF> rest{{0, 0}, {45, 0}, {67.5, 0}, {90, 0}};
    EXPECT_TRUE(sameAnchors(rest, liveAnchors()));
    struct Case
    {
        const char* name;
        double value;
        QPointF by;
    };
    for (const Case& c :
         {Case{"A", 1.0, {0, 10}}, Case{"B", 0.5, {20, 0}}, Case{"B", 1.0, {0, -8}}}) {
        d.setEditedClipMorphPreview(QString::fromLatin1(c.name), c.value);
        EXPECT_TRUE(sameAnchors(shifted(rest, c.by), liveAnchors(), 1e-6)) << c.name << c.value;
        d.clearEditedClipMorphPreview();
    }
}

// A character part's drawing is a clip's: its channels lock the strokes' anchors just as in a clip
// opened in place, and an anchor inserted there reaches every stop. Put away, nothing is locked.
TEST_F(MorphAuthoringFixture, AnAnchorInsertedOnACharacterPartKeepsEveryStopsShape)
{
    struct Case
    {
        const char* name;
        std::function<void(MorphAuthoringFixture&, std::vector<MorphChannel>)> open;
        std::function<void(Director&)> putAway;
    };
    const Case cases[] = {
        {"a character part",
         [](MorphAuthoringFixture& f, std::vector<MorphChannel> c) {
             f.showClipAsCharacterPart(std::move(c));
         },
         [](Director& d) { d.leaveCharacterWorkspace(); }},
        {"a clip opened in place",
         [](MorphAuthoringFixture& f, std::vector<MorphChannel> c) { f.editClip(std::move(c)); },
         [](Director& d) { d.finalizeEditGroup(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this, {channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
        ASSERT_TRUE(authoring.clipEdited());
        ASSERT_FALSE(d.morphSessionActive);
        // The way an editing tool inserts an anchor while the channels lock the strokes.
        EXPECT_TRUE(drawingStrokeTopologyFrozen());
        double t = 0.5;
        EXPECT_TRUE(propagateDrawingStrokeSplit(kInk, 1, 0, -1, 1, t));
        DrawingStroke& line = live().figures[0].segments[0].drawingStrokes[0];
        ASSERT_TRUE(splitThickCubicChainSpan(line.curves, 1, t));
        EXPECT_EQ(liveChannel(QStringLiteral("A"))
                      .stops.at(0)
                      .target.figures.at(0)
                      .segments.at(0)
                      .strokes.at(0)
                      .cubics.size(),
                  3u);
        // At 1 the stop moves every anchor of the split line, the new one included.
        d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
        EXPECT_TRUE(sameAnchors({{0, 10}, {45, 10}, {67.5, 10}, {90, 10}}, liveAnchors(), 1e-6));
        d.clearEditedClipMorphPreview();

        c.putAway(d);
        EXPECT_FALSE(authoring.clipEdited());
        EXPECT_FALSE(drawingStrokeTopologyFrozen());
    }
}

// File > New from the character workspace with a channel renamed and a slider off rest: the
// session and the rename go with the old project. The new project's part can be drawn on and
// keeps nothing of the old part's drawing, also once it is packed when the workspace is left,
// and the untouched new project is not marked by that.
TEST_F(MorphAuthoringFixture, NewProjectFromTheCharacterWorkspaceEndsTheMorphSession)
{
    showClipAsCharacterPart({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("Smile")));
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.5);
    ASSERT_TRUE(d.morphSessionActive);
    ASSERT_TRUE(d.morphSliderOffRest);
    rig.mainWindow.mode = 2; // the window stays in the character workspace

    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.characterWorkspaceActive);
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_FALSE(d.morphSliderOffRest) << "drawing would be refused on the new part";
    EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
    EXPECT_EQ(authoring.morphRestFrame.figures.size(), 0u);
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    const int partClip = d.characters[0].parts[0].groupId;

    d.leaveCharacterWorkspace();
    const int at = d.getGroupPosition(partClip);
    ASSERT_GE(at, 0);
    for (const Layer& layer : d.groups[static_cast<std::size_t>(at)].layers)
        for (const auto& [frame, key] : layer.frames)
            EXPECT_TRUE(key.figures.empty()) << "frame " << frame << " holds the old drawing";
    EXPECT_FALSE(d.sceneModified);
    rig.mainWindow.mode = 0;
}

// File > Open from a morph session: the session and the rename go with the old project, as they
// do at File > New.
TEST_F(MorphAuthoringFixture, OpeningAProjectEndsTheMorphSession)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.vkproj"));
    // Another project: a layer with its first key, as every project has.
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    ASSERT_TRUE(d.saveProjectTo(path));
    showClipAsCharacterPart({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
    ASSERT_TRUE(authoring.renameMorphChannel(QStringLiteral("A"), QStringLiteral("Smile")));
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.5);
    ASSERT_TRUE(d.morphSessionActive);
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    const QString copy = folder.filePath(QStringLiteral("copy.vkproj"));
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(d.openProject(copy));
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_FALSE(d.morphSliderOffRest) << "drawing would be refused in the opened project";
    EXPECT_TRUE(authoring.pendingMorphRenames.empty());
}

TEST_F(MorphAuthoringFixture, AnAnchorInsertedInASessionReachesTheRestDrawingToo)
{
    editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    double t = 0.5;
    ASSERT_TRUE(propagateDrawingStrokeSplit(kInk, 1, 0, -1, 0, t));
    DrawingStroke& line = live().figures[0].segments[0].drawingStrokes[0];
    ASSERT_TRUE(splitThickCubicChainSpan(line.curves, 0, t));
    EXPECT_EQ(authoring.morphRestFrame.figures[0].segments[0].drawingStrokes[0].curves.size(), 3u);
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.0);
    EXPECT_TRUE(sameAnchors({{0, 0}, {22.5, 0}, {45, 0}, {90, 0}}, liveAnchors(), 1e-6));
}

TEST_F(MorphAuthoringFixture, MovingThePlayheadWhilePendingCommitsFirst)
{
    editClipKeys(std::map<int, Frame>{{0, clipKey({channel(QStringLiteral("A"))})},
                                      {6, clipKey({channel(QStringLiteral("A"))})}});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    // A reshape the gesture has not recorded yet: the line lowered by 5.
    DrawingStroke& line = live().figures[0].segments[0].drawingStrokes[0];
    for (ThickCubic& c : line.curves) {
        c.p0 += QPointF(0, 5);
        c.cp1 += QPointF(0, 5);
        c.cp2 += QPointF(0, 5);
        c.p3 += QPointF(0, 5);
    }
    d.setSceneDirty();

    d.setPlayheadAt(6, false, false);
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_EQ(stopPositions(QStringLiteral("A"), 0), std::vector<double>{1.0});
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(0), 0.0));
    EXPECT_TRUE(stopPositions(QStringLiteral("A"), 6).empty());
}

// The session's blend and rest belong to one drawing: with another layer made active, a slider
// change ends that session on its own drawing and never puts its rest onto the other layer's.
TEST_F(MorphAuthoringFixture, AnotherLayerMadeActiveNeverTakesTheSessionsDrawing)
{
    editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
    Layer second;
    second.frames[0] = vktest::frameOf({drawingtest::inkSegmentFigure(
        kInk + 1, 4.0, {drawingtest::lineStroke({0, 50}, {90, 50}, QStringLiteral("other"))})});
    d.layers.push_back(second);
    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    // The reshape made before the switch is still recorded on the session's drawing.
    live().figures[0].segments[0].drawingStrokes[0].curves[0].p0 += QPointF(0, 4);
    d.setSceneDirty();

    ASSERT_TRUE(d.switchLayer(1));
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.5);
    EXPECT_EQ(authoring.sessionLayer, 1) << "the slider now works on the active layer's drawing";
    const Frame& other = d.layers[1].frames.at(0);
    ASSERT_EQ(other.figures.size(), 1u);
    EXPECT_EQ(other.figures[0].id, kInk + 1);
    EXPECT_TRUE(sameAnchors({{0, 50}, {90, 50}},
                            anchorsOf(other.figures[0].segments[0].drawingStrokes[0]), 0.0));
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(0), 0.0));
    EXPECT_EQ(liveChannel(QStringLiteral("A")).stops.size(), 1u);
    EXPECT_NE(liveChannel(QStringLiteral("A")).stops[0].target, shiftLine({0, 10}))
        << "the pending reshape went into the stop at 1";
}

TEST_F(MorphAuthoringFixture, CancellingTheClipEditLosesOnlyThePendingReshape)
{
    struct Case
    {
        const char* how;
        std::function<void(Director&)> leave;
    };
    for (const Case& c : {Case{"cancel command", [](Director& d) { d.cancelEditGroupCommand(); }},
                          Case{"discard", [](Director& d) { d.finalizeEditGroup(true); }}}) {
        SCOPED_TRACE(c.how);
        editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
        const Group clipBefore = d.groups[0];
        d.setEditedClipMorphPreview(QStringLiteral("A"), 0.5);
        live().figures[0].segments[0].drawingStrokes[0].curves[0].p0 += QPointF(3, 3);
        d.setSceneDirty();

        c.leave(d);
        EXPECT_FALSE(d.editingClip);
        EXPECT_FALSE(d.morphSessionActive);
        EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
        EXPECT_EQ(authoring.morphRestFrame.figures.size(), 0u);
        const Frame& kept = d.groups[0].layers[0].frames.at(0);
        EXPECT_TRUE(sameAnchors(kRestAnchors,
                                anchorsOf(kept.figures[0].segments[0].drawingStrokes[0]), 0.0));
        EXPECT_EQ(kept.morphChannels, clipBefore.layers[0].frames.at(0).morphChannels);
    }
}

TEST_F(MorphAuthoringFixture, FinishingTheClipEditKeepsEveryStopAndTheFileReadsThemBack)
{
    editClip({channel(QStringLiteral("A")), channel(QStringLiteral("B"))});
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.6);
    sculptDrag();
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.0);
    d.setEditedClipMorphPreview(QStringLiteral("B"), 1.0);
    live().figures[0].segments[0].drawingStrokes[0].curves[1].p3 += QPointF(0, 12);
    d.setSceneDirty(); // left pending: finishing records it

    d.finalizeEditGroupCommand();
    ASSERT_FALSE(d.editingClip);
    EXPECT_FALSE(d.morphSessionActive);
    const Frame& kept = d.groups[0].layers[0].frames.at(0);
    const std::vector<MorphChannel> channels = kept.morphChannels;
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].stops.size(), 1u);
    EXPECT_EQ(channels[1].stops.size(), 1u);
    // Finishing may move the clip's content to centre it: the rest line keeps its shape.
    const std::vector<QPointF> restKept = anchorsOf(kept.figures[0].segments[0].drawingStrokes[0]);
    ASSERT_EQ(restKept.size(), 3u);
    EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, restKept[0]), restKept, 0.0));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("morphs.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.groups.clear();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    // The open project's own path is not opened again: a copy is.
    const QString copy = folder.filePath(QStringLiteral("copy.vkproj"));
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(d.openProject(copy));
    const int at = d.getGroupPosition(kAuthoredClip);
    ASSERT_GE(at, 0);
    // The file keeps the numbers to its own precision: stops compare by their anchor offsets.
    const std::vector<MorphChannel>& read =
        d.groups[static_cast<std::size_t>(at)].layers[0].frames.at(0).morphChannels;
    ASSERT_EQ(read.size(), channels.size());
    for (std::size_t c = 0; c < read.size(); ++c) {
        EXPECT_EQ(read[c].name, channels[c].name);
        ASSERT_EQ(read[c].stops.size(), channels[c].stops.size());
        for (std::size_t k = 0; k < read[c].stops.size(); ++k) {
            EXPECT_NEAR(read[c].stops[k].position, channels[c].stops[k].position, 1e-6);
            const auto& got = read[c].stops[k].target.figures.at(0).segments.at(0).strokes.at(0);
            const auto& want =
                channels[c].stops[k].target.figures.at(0).segments.at(0).strokes.at(0);
            ASSERT_EQ(got.cubics.size(), want.cubics.size());
            for (std::size_t n = 0; n < got.cubics.size(); ++n)
                EXPECT_TRUE(sameAnchors({want.cubics[n].p0, want.cubics[n].p3},
                                        {got.cubics[n].p0, got.cubics[n].p3}, 1e-3));
        }
    }
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// A ring: a filled square outline around a square hole, four spans each.
DrawingStroke ringStroke()
{
    const auto square = [](double s) {
        return std::vector<ThickCubic>{lineSpan({-s, -s}, {s, -s}), lineSpan({s, -s}, {s, s}),
                                       lineSpan({s, s}, {-s, s}), lineSpan({-s, s}, {-s, -s})};
    };
    DrawingStroke ring = drawingtest::strokeOf(square(40.0));
    ring.id = QStringLiteral("ring");
    ring.closed = true;
    ring.filled = true;
    ring.holeContours = {square(10.0)};
    return ring;
}

// Each span's two ends, span by span.
std::vector<QPointF> holeSpanEnds(const Frame& frame)
{
    std::vector<QPointF> ends;
    for (const ThickCubic& c :
         frame.figures.at(0).segments.at(0).drawingStrokes.at(0).holeContours.at(0)) {
        ends.push_back(c.p0);
        ends.push_back(c.p3);
    }
    return ends;
}

// A stop that changes a hole's spans keeps them, saved and opened: the spans the change leaves
// alone at the end of the contour are not lost nor does the change spread over them.
TEST_F(MorphAuthoringFixture, AHolesChangeSurvivesSaveAndOpen)
{
    struct Case
    {
        const char* what;
        std::vector<MorphCubicDelta> hole;
        std::vector<QPointF> moves; // of each hole span's start and end, the stop applied
    };
    MorphCubicDelta endDown;
    endDown.p3 = QPointF(0, 5);
    MorphCubicDelta startDown;
    startDown.p0 = QPointF(0, 5);
    const QPointF o(0, 0);
    const QPointF down(0, 5);
    const std::vector<Case> cases{
        {"the anchor two spans share",
         {endDown, startDown, {}, {}},
         {o, down, down, o, o, o, o, o}},
        {"the first span's end alone", {endDown, {}, {}, {}}, {o, down, o, o, o, o, o, o}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MorphStrokeDelta k;
        k.id = QStringLiteral("ring");
        k.cubicCount = 4;
        k.cubics.resize(4);
        k.holes = {c.hole};
        MorphSegmentDelta segment;
        segment.id = 1;
        segment.strokes = {k};
        MorphFigureDelta figure;
        figure.id = kInk;
        figure.segments = {segment};
        Frame key = vktest::frameOf({drawingtest::inkSegmentFigure(kInk, 4.0, {ringStroke()})});
        key.morphChannels = {
            channel(QStringLiteral("Squeeze"), {{1.0, MorphTarget{{figure}, {}}}})};
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = key;
        d.activeLayer = 0;
        const QString saved =
            folder.filePath(QString::fromLatin1(c.what) + QStringLiteral(".vkproj"));
        ASSERT_TRUE(d.saveProjectTo(saved));
        // The saved file is the open one now: a copy of it is opened.
        const QString copy = saved + QStringLiteral(".copy.vkproj");
        ASSERT_TRUE(QFile::copy(saved, copy));
        messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
        ASSERT_TRUE(d.openProject(copy));
        ASSERT_EQ(d.layers.size(), 1u);
        const Frame& opened = d.layers[0].frames.at(0);
        ASSERT_EQ(opened.morphChannels.size(), 1u);
        ASSERT_EQ(opened.morphChannels[0].stops.size(), 1u);
        Frame applied = opened;
        applied.morphChannels.clear();
        morphApplyTarget(applied, opened.morphChannels[0].stops[0].target);
        std::vector<QPointF> expected = holeSpanEnds(opened);
        ASSERT_EQ(expected.size(), c.moves.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] += c.moves[i];
        EXPECT_TRUE(sameAnchors(expected, holeSpanEnds(applied)));
    }
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// A slider moved in the character workspace off any drawing changes only the slider map; the
// values go with the part when the workspace is left, and it is entered again at rest.
TEST_F(MorphAuthoringFixture, TheCharacterWorkspaceIsEnteredAndLeftWithTheSlidersAtRest)
{
    showClipAsCharacterPart({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    d.setPlayheadAt(2, true, false);
    ASSERT_EQ(d.editedClipFrame(), nullptr);
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.8);
    ASSERT_FALSE(authoring.editedClipMorphPreview.empty());
    ASSERT_FALSE(d.morphSessionActive);

    d.leaveCharacterWorkspace();
    EXPECT_TRUE(authoring.editedClipMorphPreview.empty()) << "the scene has no sliders";
    EXPECT_TRUE(authoring.armedMorphChannel.isEmpty());

    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.characterWorkspaceActive);
    EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
    // On the part's drawing, the next slider blends nothing but itself.
    d.setPlayheadAt(0, true, false);
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.0);
    EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors(0)));
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// A replace that gives two shapes for one stroke would add a stroke the rest drawing lacks:
// refused with the reason, whether the slider is off rest already or the replace would arm it.
TEST_F(MorphAuthoringFixture, AReplaceByTwoShapesIsRefusedOnAMorph)
{
    for (const double held : {0.0, 0.5}) {
        SCOPED_TRACE(held);
        editClip({channel(QStringLiteral("A"), {{1.0, shiftLine({0, 10})}})});
        if (held > 0.0)
            d.setEditedClipMorphPreview(QStringLiteral("A"), held);
        const std::vector<QPointF> before = liveAnchors();
        messages.clear();
        const StrokeReplaceTarget target{kInk, 1, QStringLiteral("line")};
        const std::vector<DrawingStroke> pieces{drawingtest::lineStroke({0, 40}, {30, 40}),
                                                drawingtest::lineStroke({60, 40}, {90, 40})};
        EXPECT_FALSE(d.applyStrokeReplace(target, pieces));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Add or Erase Strokes on a Morph"));
        EXPECT_EQ(d.morphSessionActive, held > 0.0) << "the replace opened no session of its own";
        EXPECT_EQ(live().figures[0].segments[0].drawingStrokes.size(), 1u);
        EXPECT_TRUE(sameAnchors(before, liveAnchors()));
        EXPECT_EQ(stopPositions(QStringLiteral("A")), std::vector<double>{1.0});
        d.finalizeEditGroup(true);
    }
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// The session's drawing lies on the first layer; the second is made active and a slider moved
// there ends the session: the caches of the first layer's figure are those of its rest drawing
// again.
TEST_F(MorphAuthoringFixture, EndingASessionFromAnotherLayerRefreshesTheSessionsLayer)
{
    Figure stamped;
    stamped.id = kInk;
    stamped.thickness = 8.0;
    stamped.figureBrush = StrokeBrushSettings::defaultsForIndex(100);
    const QPointF steps[] = {{100, 0}, {0, 100}, {-100, 0}};
    for (int i = 0; i < 3; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : i;
        s.location = steps[i];
        s.setLengthAndAngle();
        stamped.addSegment(s);
    }
    MorphSegmentDelta bend;
    bend.id = 2;
    bend.location = QPointF(40, 0);
    MorphFigureDelta figureDelta;
    figureDelta.id = kInk;
    figureDelta.segments = {bend};
    Frame key = vktest::frameOf({stamped});
    key.morphChannels = {channel(QStringLiteral("A"), {{1.0, MorphTarget{{figureDelta}, {}}}})};
    editClipKeys(std::map<int, Frame>{{0, key}});
    Layer second;
    second.frames[0] = vktest::frameOf({drawingtest::inkSegmentFigure(
        kInk + 1, 4.0, {drawingtest::lineStroke({0, 50}, {90, 50}, QStringLiteral("other"))})});
    d.layers.push_back(second);
    const std::uint64_t rest =
        StrokeGeometry::figureBrushGeometrySignature(live().figures.at(0), &Utilities::instance());

    d.setEditedClipMorphPreview(QStringLiteral("A"), 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    ASSERT_NE(d.brushFigureGeometrySignatures.at({0, kInk}), rest) << "the blend is drawn";
    ASSERT_TRUE(d.switchLayer(1));
    // The slider touched on the other layer's drawing ends the first layer's session.
    d.setEditedClipMorphPreview(QStringLiteral("A"), 0.0);
    ASSERT_FALSE(d.morphSessionActive);
    EXPECT_EQ(d.brushFigureGeometrySignatures.at({0, kInk}), rest);
    EXPECT_EQ(d.brushFigureGeometrySignatures.count({1, kInk}), 0u)
        << "the other layer has no such figure";
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// Two parts whose drawings both have a "Smile": a slider moved on the first is the first part's,
// so the row picked in the Character panel shows the second at rest, and the first keeps its rest
// drawing (the blended one is only shown while the slider is off rest). The slider is moved on the
// part's drawing (a session open) and between its keys (the slider map alone).
TEST_F(MorphAuthoringFixture, APartPickedInTheCharacterPanelStartsWithItsSlidersAtRest)
{
    for (const int frame : {0, 2}) {
        SCOPED_TRACE(frame);
        showClipAsCharacterPart({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
        Group body = d.groups[0];
        body.id = kAuthoredClip + 1;
        body.name = QStringLiteral("Body");
        d.groups.push_back(body);
        CharacterPart part;
        part.groupId = body.id;
        part.name = QStringLiteral("Body");
        d.characters[0].parts.push_back(part);

        CharacterPanel panel;
        panel.resize(300, 400);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

        d.setPlayheadAt(frame, true, false);
        d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.8);
        ASSERT_EQ(d.morphSessionActive, frame == 0);

        // The list shows the last part first: its top row is "Body".
        CharacterPartListWidget* list = panel.list();
        ASSERT_EQ(list->item(0)->text(), QStringLiteral("Body"));
        const QRect top = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          top.topLeft() + QPoint(80, top.height() / 2));
        ASSERT_EQ(d.activeCharacterPart, 1);

        EXPECT_TRUE(authoring.editedClipMorphPreview.empty());
        EXPECT_TRUE(authoring.armedMorphChannel.isEmpty());
        EXPECT_EQ(authoring.morphChannelsOffRestCount(), 0);
        EXPECT_FALSE(d.morphSessionActive);
        // Back on the new part's drawing, a refresh shows it as drawn.
        d.setPlayheadAt(0, true, false);
        d.refreshCharacterWorkspace();
        EXPECT_FALSE(d.morphSessionActive);
        EXPECT_TRUE(sameAnchors(kRestAnchors, liveAnchors())) << "the new part is shown at rest";
        const int head = d.getGroupPosition(kAuthoredClip);
        ASSERT_GE(head, 0);
        const Frame& headKey = d.groups[std::size_t(head)].layers[0].frames.at(0);
        EXPECT_TRUE(
            sameAnchors(kRestAnchors, anchorsOf(headKey.figures[0].segments[0].drawingStrokes[0])))
            << "the first part keeps its rest drawing";
        d.leaveCharacterWorkspace();
    }
}

} // namespace morphauthoringtest

namespace morphauthoringtest {

// A step of a knob dragged in the Morphs panel reshapes the drawing once: its fill is built once
// and the outline laid on it is kept for drawing, equal to the one built from scratch.
TEST_F(MorphAuthoringFixture, ASliderStepBuildsTheFillOnceAndKeepsTheOutline)
{
    editClip({channel(QStringLiteral("Smile"), {{1.0, shiftLine({0, 10})}})});
    live().figures[0].filled = true;
    MorphsPanel panel;
    panel.resize(300, 500);
    d.setMorphsPanel(&panel);
    panel.show();
    panel.refreshFromSelection();
    const MorphsPanel::Row* row = panel.rowByName(QStringLiteral("Smile"));
    ASSERT_NE(row, nullptr);
    MorphStopBar* bar = row->bar;

    const QPoint from = vktest::morphStopBarPointFor(*bar, 0.0);
    QTest::mousePress(bar, Qt::LeftButton, Qt::AltModifier, from);
    for (const double to : {0.25, 0.5}) {
        SCOPED_TRACE(to);
        const std::uint64_t fills = d.figureFills;
        const QPoint at = vktest::morphStopBarPointFor(*bar, to);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), bar->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(bar, &move);
        ASSERT_TRUE(d.morphSessionActive);
        EXPECT_EQ(d.figureFills - fills, 1u) << "one filled figure, one fill";
        Figure& figure = live().figures[0];
        EXPECT_TRUE(sameAnchors(shifted(kRestAnchors, {0, 10 * bar->value()}), liveAnchors()));
        ASSERT_TRUE(figure.drawingStrokePathValid) << "the outline is kept for drawing";
        EXPECT_EQ(figure.drawingStrokePath,
                  buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier,
                        vktest::morphStopBarPointFor(*bar, 0.5));
    d.setMorphsPanel(nullptr);
}

} // namespace morphauthoringtest
