// What one document leaves behind when File > New or an open replaces it. Each case sets up a
// gesture, mark, selection or setting the way a person does, replaces the document both ways, and
// checks that the next document behaves as a fresh one. The file opened is of another project that
// happens to use the same figure, segment and stroke ids, as a backup of the same project does.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "seams/recording_user_messages.h"
#include "tools/tool.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <set>

namespace {

constexpr int kResetEditTool = 1;
constexpr int kResetDrawTool = 4;
constexpr int kResetPenTool = 17;

enum class Replacement { New, Open };

std::string replacementName(const ::testing::TestParamInfo<Replacement>& info)
{
    return info.param == Replacement::New ? "FileNew" : "Open";
}

std::vector<QPointF> resetLine(QPointF from, QPointF to)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= 4; ++i)
        points.push_back(from + (to - from) * (i / 4.0));
    return points;
}

std::set<int> keyFrames(const Layer& layer)
{
    std::set<int> frames;
    for (const auto& [frame, content] : layer.frames)
        frames.insert(frame);
    return frames;
}

QStringList strokeIdsOf(const Figure& figure)
{
    QStringList ids;
    for (const Segment& segment : figure.segments)
        for (const DrawingStroke& stroke : segment.drawingStrokes)
            ids << stroke.id;
    return ids;
}

class DocumentReset : public ::testing::TestWithParam<Replacement>
{
protected:
    void SetUp() override
    {
        vktest::userMessages().clear();
        Clipboard::resetInstance();
        // The other project: one key holding figure 7, ink segment 1 with strokes s0 to s2.
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(7, 3, QPointF(100, 100))});
        d.activeLayer = 0;
        d.currentFrame = 0;
        otherPath = vktest::testTempDir() + QStringLiteral("/other-project.vkproj");
        ASSERT_TRUE(d.saveProjectTo(otherPath));

        // The open one: the same ids, and a second key.
        d.filePath = QStringLiteral("Untitled");
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(7, 3, QPointF(100, 100))});
        d.layers[0].frames[5] = vktest::frameOf({vktest::inkFigure(7, 3, QPointF(100, 100))});
        Utilities::instance().setUsedFigureId(7);
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.toolModifiersOverride = ToolModifiers{};
        Undo::instance().clearAll();
        d.sceneModified = false;
    }

    void replaceDocument()
    {
        d.sceneModified = false;
        if (GetParam() == Replacement::New) {
            d.clearProject(640, 480);
        } else {
            ASSERT_TRUE(d.openProject(otherPath));
        }
        d.toolModifiersOverride = ToolModifiers{};
    }

    Frame& currentKey() { return d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame); }

    void click(const QPointF& p)
    {
        d.handleMouseClick(p, false, false, false, false, false, false, false, false, false);
        d.handleMouseRelease(p, false, false, false, false);
    }

    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    QString otherPath;
};

// Ctrl-click marks a stroke for the next one to replace; the mark names the old file's ids. The
// first stroke drawn in the next document is added as drawn, and replaces nothing of it.
TEST_P(DocumentReset, AStrokeMarkedForReplacementDoesNotTakeTheNextDocumentsFirstStroke)
{
    d.setActiveTool(kResetDrawTool);
    d.toggleStrokeReplaceTargetAtPoint(QPointF(110, 104)); // on s1
    ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));

    replaceDocument();
    const std::size_t figuresBefore = currentKey().figures.size();
    const Figure* opened = std::as_const(currentKey()).findFigure(7);
    const QStringList strokesBefore = opened ? strokeIdsOf(*opened) : QStringList();
    const QPointF s1End = opened ? opened->segments[0].drawingStrokes[1].curves[0].p3 : QPointF();

    d.buildFromPoints(resetLine(QPointF(300, 300), QPointF(380, 300)), {}, QString(), -1, -1,
                      false);
    EXPECT_EQ(currentKey().figures.size(), figuresBefore + 1) << "the stroke is drawn";
    if (const Figure* after = std::as_const(currentKey()).findFigure(7)) {
        EXPECT_EQ(strokeIdsOf(*after), strokesBefore);
        EXPECT_EQ(after->segments[0].drawingStrokes[1].curves[0].p3, s1End) << "s1 left alone";
    }
}

// The edit tool's stroke and anchor target and its box name parts of the old file's first
// figure: Select All then Delete in the next document takes the figures, not one stroke.
TEST_P(DocumentReset, TheEditToolsTargetsAndBoxDoNotReachTheNextDocument)
{
    d.setActiveTool(kResetEditTool);
    click(QPointF(110, 104));
    click(QPointF(110, 104));
    ASSERT_EQ(d.selectedFigures, std::vector<int>{7});
    ASSERT_GE(d.activeDrawingStrokeIndex, 0);
    ASSERT_GE(d.activeInkSegmentId, 0);

    replaceDocument();
    EXPECT_FALSE(d.strokeTransformShown) << "no box over the new canvas";
    d.selectAll();
    d.deleteDispatch();
    EXPECT_TRUE(currentKey().figures.empty());
}

// A Draw Connected build ends with the document, and the button and hint hear of it; the next
// stroke starts a figure of its own.
TEST_P(DocumentReset, ADrawConnectedBuildEndsWithTheDocument)
{
    d.setActiveTool(kResetDrawTool);
    d.topBarDrawTogetherClicked();
    d.buildFromPoints(resetLine(QPointF(300, 300), QPointF(380, 300)), {}, QString(), -1, -1,
                      false);
    d.buildFromPoints(resetLine(QPointF(300, 340), QPointF(380, 340)), {}, QString(), -1, -1,
                      false);
    ASSERT_TRUE(d.multiStrokeSessionRunning());
    QSignalSpy told(&d, &Director::multiStrokeBuildSessionChanged);

    replaceDocument();
    EXPECT_FALSE(d.multiStrokeSessionRunning());
    EXPECT_GE(told.count(), 1);
    const std::size_t figuresBefore = currentKey().figures.size();
    d.buildFromPoints(resetLine(QPointF(300, 400), QPointF(380, 400)), {}, QString(), -1, -1,
                      false);
    EXPECT_EQ(currentKey().figures.size(), figuresBefore + 1);
}

// A polyfill begun with the fill tool lists joints of the old file's figure.
TEST_P(DocumentReset, APolyfillInProgressEndsWithTheDocument)
{
    currentKey().figures.push_back(vktest::armFigure(9, QPointF(300, 300), 3));
    Utilities::instance().setUsedFigureId(9);
    d.setActiveTool(5);
    click(QPointF(340, 300));
    ASSERT_TRUE(d.pendingFillActive);
    ASSERT_FALSE(d.fillPoints.empty());

    replaceDocument();
    EXPECT_FALSE(d.pendingFillActive);
    EXPECT_TRUE(d.fillPoints.empty());
}

// The take and live motion settings are the document's: a project that stores none of them (a
// new one, or a file without a stop frame) starts from those of a fresh start.
TEST_P(DocumentReset, TakeAndLiveMotionSettingsStartAfreshWhereTheFileHasNone)
{
    d.setMotionRecordStopFrame(9);
    d.setMotionStrengthPercent(40);
    d.setMotionMirror(false);
    ASSERT_NE(d.motionSettings, MotionCaptureSettings());
    ASSERT_GE(d.motionSettings.recordStopFrame, 0);

    replaceDocument();
    EXPECT_EQ(d.motionSettings, MotionCaptureSettings());
}

// An armed expression pick names an entry of the old binding: a press on a figure of the next
// document makes no binding and leaves it unmodified.
TEST_P(DocumentReset, AnArmedExpressionPickIsLetGoWithTheDocument)
{
    armMotionExpression(d, 0);
    ASSERT_EQ(d.motion.armedExpression, 0);

    replaceDocument();
    EXPECT_EQ(d.motion.armedExpression, -1);
    d.selectAll();
    if (const Figure* figure = std::as_const(currentKey()).findFigure(7)) {
        const QPointF joint =
            Utilities::instance().getOffset(*figure, figure->getSegment(1), false);
        EXPECT_FALSE(d.tryMotionAssignAt(joint));
    }
    EXPECT_TRUE(d.motionBindings.empty());
    EXPECT_FALSE(d.sceneModified);
}

// A play range is of key positions of the old file's layer.
TEST_P(DocumentReset, ThePlayRangeIsNotCarriedIntoTheNextDocument)
{
    d.setPlayRange(0, 1);
    ASSERT_EQ(d.playRangeEnd, 1);

    replaceDocument();
    EXPECT_EQ(d.playRangeStart, -1);
    EXPECT_EQ(d.playRangeEnd, -1);
}

// Live physics keeps its bodies by (layer, figure id): the next document's figure 7 is not drawn
// where the old one's body was.
TEST_P(DocumentReset, LivePhysicsBodiesOfTheOldDocumentGo)
{
    Figure falling = vktest::inkFigure(7, 3, QPointF(100, 100));
    falling.physicsEnabled = true;
    d.runtimePhysics.setEnabled(true);
    d.runtimePhysics.sampleForFigure(RuntimePhysicsContext{}, 0, 0, falling, QRectF(0, 0, 640, 480),
                                     12);
    ASSERT_FALSE(d.runtimePhysics.bodies.empty());

    replaceDocument();
    EXPECT_TRUE(d.runtimePhysics.bodies.empty());
}

// Emitter ids and figure effect entries repeat between files: neither stays selected, and the
// panels hear it.
TEST_P(DocumentReset, EmitterAndFigureEffectSelectionsAreLetGo)
{
    d.selectedFigures = {7};
    d.setSelectedFigureFx(0);
    d.setSelectedEmitter(1);
    ASSERT_EQ(d.selectedFigureFxIndex, 0);
    ASSERT_EQ(d.selectedEmitterId, 1);
    QSignalSpy emitter(&d, &Director::selectedEmitterChanged);
    QSignalSpy entry(&d, &Director::selectedFigureFxChanged);

    replaceDocument();
    EXPECT_EQ(d.selectedEmitterId, -1);
    EXPECT_EQ(d.selectedFigureFxIndex, -1);
    EXPECT_EQ(d.selectedFigureFxFigureId, -1);
    ASSERT_GE(emitter.count(), 1);
    EXPECT_EQ(emitter.last().at(0).toInt(), -1);
    ASSERT_GE(entry.count(), 1);
    EXPECT_EQ(entry.last().at(0).toInt(), -1);
}

// A tween step drag whose release never came keeps the old layer's keys as its "before": the
// next document's first step amount must undo to that document's own keys.
TEST_P(DocumentReset, AnUnfinishedTweenStepDragDoesNotUndoIntoTheNextDocument)
{
    d.setTweenStepAmount(3, true);

    replaceDocument();
    const std::set<int> keysBefore = keyFrames(d.layers[std::size_t(d.activeLayer)]);
    d.selectedFrames = {d.currentFrame};
    d.setTweenStepAmount(2, false);
    ASSERT_FALSE(Undo::instance().undos().empty());
    Undo::instance().undoIt();
    EXPECT_EQ(keyFrames(d.layers[std::size_t(d.activeLayer)]), keysBefore);
}

// The pen's path under construction is not shown over, nor finished into, the next document.
TEST_P(DocumentReset, ThePenPathUnderConstructionIsDropped)
{
    d.setActiveTool(kResetPenTool);
    click(QPointF(300, 300));
    click(QPointF(360, 320));
    Tool* pen = d.penToolObject();
    ASSERT_NE(pen, nullptr);

    replaceDocument();
    const std::size_t figuresBefore = currentKey().figures.size();
    EXPECT_FALSE(pen->finishOpenPath());
    EXPECT_EQ(currentKey().figures.size(), figuresBefore);
}

// Copied figures stay on the clipboard for the run, but their picture and clip ids are the old
// file's: pasted into the next document they leave those out, and say so, rather than show
// whatever picture or clip carries the id there.
TEST_P(DocumentReset, PastedFiguresOfAnEarlierDocumentLeaveOutItsPicturesAndClips)
{
    Figure picture = vktest::inkFigure(7, 1, QPointF(100, 100));
    picture.segments[0].imageGroupId = 1;
    Figure clip = vktest::inkFigure(8, 1, QPointF(200, 100));
    clip.segments[0].segGroupId = 0;
    currentKey().figures = {picture, clip};
    Utilities::instance().setUsedFigureId(8);
    d.selectedFigures = {7, 8};
    d.lastClicked = 2;
    d.copy();
    ASSERT_EQ(Clipboard::instance().figures.size(), 2u);

    replaceDocument();
    vktest::userMessages().clear();
    const std::size_t figuresBefore = currentKey().figures.size();
    d.selectedFrames = {d.currentFrame};
    d.paste();
    ASSERT_EQ(currentKey().figures.size(), figuresBefore + 2);
    for (std::size_t i = figuresBefore; i < currentKey().figures.size(); ++i) {
        const Segment& segment = std::as_const(currentKey().figures)[i].segments[0];
        EXPECT_EQ(segment.imageGroupId, -1);
        EXPECT_EQ(segment.segGroupId, -1);
        EXPECT_EQ(segment.drawingStrokes.size(), 1u) << "the drawing comes along";
    }
    EXPECT_EQ(vktest::userMessages().shown.size(), 1u);
}

// A clip's built frames are found by its id, which the next document gives out again.
TEST_P(DocumentReset, ResolvedClipFramesOfTheOldDocumentAreNotShownForTheNext)
{
    const auto twoLayerClip = [](int strokes) {
        Group clip;
        clip.id = 0;
        clip.layers.assign(2, Layer());
        clip.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(100, strokes)});
        clip.layers[1].frames[0] = vktest::frameOf({vktest::inkFigure(101, 1)});
        return clip;
    };
    d.groups = {twoLayerClip(1)};
    const Frame old = d.resolveGroupFrame(0, 0, MorphWeightMap{});
    ASSERT_EQ(old.figures.size(), 2u);

    replaceDocument();
    d.groups = {twoLayerClip(3)};
    const Frame shown = d.resolveGroupFrame(0, 0, MorphWeightMap{});
    ASSERT_EQ(shown.figures.size(), 2u);
    const Figure* first = shown.findFigure(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(strokeIdsOf(*first).size(), 3);
}

// Attach's first click picked a figure of the old file: the next click in the new one must not
// attach whichever figure there has its id.
TEST_P(DocumentReset, TheFirstPickOfAttachIsLetGo)
{
    d.setActiveTool(0);
    d.topBarAttachFigureModeChanged(true);
    ASSERT_TRUE(d.attachFigureMode);
    click(QPointF(0, 0)); // figure 7's root
    ASSERT_EQ(d.attachSourceFigureId, 7);

    replaceDocument();
    EXPECT_EQ(d.attachSourceFigureId, -1);
}

// A key picked in a property row is a frame of the old file's timeline: Delete in the next
// document must not take that row's key there.
TEST_P(DocumentReset, AKeyPickedInAPropertyRowIsLetGo)
{
    d.selectPropRowFrame(1, 0);
    ASSERT_EQ(d.propSelectionKind, 2);

    replaceDocument();
    EXPECT_EQ(d.selectedPropRow, -1);
    EXPECT_FALSE(d.propSelectionKind >= 2 && d.propSelectionKind <= 7);
}

INSTANTIATE_TEST_SUITE_P(NewAndOpen, DocumentReset,
                         ::testing::Values(Replacement::New, Replacement::Open), replacementName);

// Within one document a copy keeps its pictures and clips: only another document's are left out.
TEST(DocumentResetClipboard, APasteInTheSameDocumentKeepsPicturesAndClips)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    Clipboard::resetInstance();
    vktest::userMessages().clear();
    Figure picture = vktest::inkFigure(7, 1, QPointF(100, 100));
    picture.segments[0].imageGroupId = 1;
    picture.segments[0].segGroupId = 2;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf({picture});
    Utilities::instance().setUsedFigureId(7);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.lastClicked = 2;
    d.copy();
    d.paste();
    const Frame& key = d.layers[0].frames.at(0);
    ASSERT_EQ(key.figures.size(), 2u);
    EXPECT_EQ(key.figures[1].segments[0].imageGroupId, 1);
    EXPECT_EQ(key.figures[1].segments[0].segGroupId, 2);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

} // namespace
