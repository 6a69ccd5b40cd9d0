// The clip handles tool: handle space, the separation of the two handles, handle drags and their
// undo steps, the preset menu, and Shift drags that move or preview turning the part's art.
#include "tools/clip_handles_tool.h"

#include "director/undo/undo_item.h"
#include "model/character.h"
#include "model/group.h"
#include "tool_test_fixture.h"

#include <functional>

namespace {

// The clip handles tool's id, written out so the test pins it independently of the code.
constexpr int kClipHandlesToolNumber = 18;
constexpr int kClipId = 5;

bool nearPoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// In the character workspace, part 0 of character 1 shows clip 5 (100 long, 50 wide: handle space
// 100 units wide) at the offset (200, 100); the default handles sit at (200, 50) and (200, 150).
// The stage layer holds one figure at (10, 10).
class ClipHandlesToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        Group clip;
        clip.id = kClipId;
        clip.length = 100.0;
        clip.width = 50.0;
        d->groups.push_back(clip);
        Character character;
        character.id = 1;
        CharacterPart part;
        part.groupId = kClipId;
        part.offset = QPointF(200, 100);
        character.parts.push_back(part);
        d->characters.push_back(character);
        d->activeCharacterId = 1;
        d->activeCharacterPart = 0;
        Figure figure;
        figure.id = 1;
        figure.location = QPointF(10, 10);
        Segment bone;
        bone.id = 3;
        bone.location = QPointF(0, 40);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
        setFigures({figure});
        // The tool is switched on before the workspace flag is raised by hand: switching it on
        // in the workspace fits the part's clip to the bone's art, which these cases set apart.
        d->setActiveTool(kClipHandlesToolNumber);
        d->characterWorkspaceActive = true;
        tool = static_cast<ClipHandlesTool*>(d->tools.at(kClipHandlesToolNumber).get());
        tool->chooseMenuEntry = [this](const QStringList& entries) {
            menus.push_back(entries);
            return menuAnswer;
        };
    }

    const Group& clip() { return d->groups.front(); }
    QPointF partOffset() { return d->characters.front().parts.front().offset; }
    QPointF figureLocation() { return frame().findFigure(1)->location; }
    void contextClick() { d->handleContextClick({0, 0}, {0, 0}); }

    ClipHandlesTool* tool = nullptr;
    std::vector<QStringList> menus;
    int menuAnswer = -1;
};

TEST(ClipHandleSeparation, TheMovingHandleStaysAHandleWidthAwayFromTheOther)
{
    const struct
    {
        QPointF moving;
        QPointF fixed;
        QPointF expected;
    } cases[] = {
        {{0.2, 0.3}, {0.5, 0.5}, {0.2, 0.3}},   // far enough: kept
        {{0.49, 0.5}, {0.5, 0.5}, {0.46, 0.5}}, // stops 0.04 short along the approach
        {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.54}},  // onto the same point: straight down
        {{0.5, 1.0}, {0.5, 1.0}, {0.5, 0.96}},  // at the bottom edge the push goes up instead
        {{0.0, 0.01}, {0.0, 0.0}, {0.0, 0.04}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(nearPoint(separateClipHandle(c.moving, c.fixed), c.expected))
            << c.moving.x() << "," << c.moving.y() << " from " << c.fixed.x() << "," << c.fixed.y();
}

TEST_F(ClipHandlesToolTest, HandleSpaceIsASquareOfTheClipsLargerSideAroundThePartOffset)
{
    int clipId = -1;
    QPointF start;
    QPointF end;
    ASSERT_TRUE(tool->activeClipHandles(clipId, start, end));
    EXPECT_EQ(clipId, kClipId);
    EXPECT_TRUE(nearPoint(start, {200, 50}));
    EXPECT_TRUE(nearPoint(end, {200, 150}));
    EXPECT_TRUE(nearPoint(tool->worldToUv(kClipId, {225, 75}, true), {0.75, 0.25}));
    EXPECT_TRUE(nearPoint(tool->worldToUv(kClipId, {1000, -1000}, true), {1.0, 0.0}));
    EXPECT_TRUE(nearPoint(tool->worldToUv(kClipId, {1000, -1000}, false), {8.5, -10.5}));

    // A clip with no size uses a space 10 units wide.
    d->groups.front().length = 0.0;
    d->groups.front().width = 0.0;
    EXPECT_TRUE(nearPoint(tool->worldToUv(kClipId, {205, 105}, true), {1.0, 1.0}));
    EXPECT_DOUBLE_EQ(tool->handleHitRadius(), 12.0);

    // Without an active part every point is the centre.
    d->activeCharacterPart = -1;
    EXPECT_TRUE(nearPoint(tool->worldToUv(kClipId, {0, 0}, true), {0.5, 0.5}));
    EXPECT_FALSE(tool->activeClipHandles(clipId, start, end));
    d->activeCharacterPart = 0;
    d->characterWorkspaceActive = false;
    EXPECT_FALSE(tool->activeClipHandles(clipId, start, end));
}

TEST_F(ClipHandlesToolTest, DraggingAHandleIsOneUndoStepAndAReturnToTheStartIsNone)
{
    const std::size_t before = undoCount();
    drag({200, 50}, {250, 75});
    EXPECT_TRUE(nearPoint(clip().handleStart, {1.0, 0.25}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 1.0}));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ClipDefaultHandles);
    Undo::instance().undoIt();
    EXPECT_TRUE(nearPoint(clip().handleStart, {0.5, 0.0}));

    press({200, 150});
    move({260, 150});
    move({200, 150});
    release({200, 150});
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::None);

    // Dragged onto the start handle, the end stops 0.04 short of it on the side it came from.
    drag({200, 150}, {200, 51});
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 0.04}));
}

TEST_F(ClipHandlesToolTest, AtEqualLengthsThePressGrabsTheStartHandle)
{
    d->groups.front().handleStart = QPointF(0.5, 0.5);
    d->groups.front().handleEnd = QPointF(0.5, 0.6);
    press({200, 105});
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::Start);
    release({200, 105});
    press({200, 109});
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::End);
    release({200, 109});
    // Away from both handles nothing is dragged.
    press({400, 400});
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::None);
    release({400, 400});
}

TEST_F(ClipHandlesToolTest, ThePresetMenuSetsTheHandlesWithUndoOnlyWhenTheyChange)
{
    const std::size_t before = undoCount();
    menuAnswer = 0; // "Vertical": already so
    contextClick();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], QStringList({"Vertical", "Horizontal", "Flip"}));
    EXPECT_EQ(undoCount(), before);

    menuAnswer = 2; // "Flip"
    contextClick();
    EXPECT_TRUE(nearPoint(clip().handleStart, {0.5, 1.0}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 0.0}));
    EXPECT_EQ(undoCount(), before + 1);

    menuAnswer = 1; // "Horizontal"
    contextClick();
    EXPECT_TRUE(nearPoint(clip().handleStart, {0.0, 0.5}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {1.0, 0.5}));
    EXPECT_EQ(undoCount(), before + 2);

    menuAnswer = -1;
    contextClick();
    EXPECT_EQ(undoCount(), before + 2);
}

TEST_F(ClipHandlesToolTest, OutsideTheCharacterWorkspaceTheToolLeavesEventsToTheCanvas)
{
    d->characterWorkspaceActive = false;
    const ToolInputEvent event{{200, 50}, {}, false, false};
    EXPECT_FALSE(tool->onMousePress(event));
    EXPECT_FALSE(tool->onContextMenu(event));
    EXPECT_TRUE(tool->onMouseMove(event));
    EXPECT_TRUE(tool->onMouseRelease(event));
    EXPECT_TRUE(menus.empty());
}

TEST_F(ClipHandlesToolTest, AShiftDragOfTheStartHandleMovesThePartsArtAsOneStep)
{
    const std::size_t before = undoCount();
    const ToolModifiers shift = mods(false, false, true);
    press({200, 50}, shift);
    EXPECT_EQ(tool->contentDrag, ClipHandlesTool::ContentDrag::Move);
    EXPECT_EQ(tool->frameSnapshot.size(), 1u);
    move({215, 60}, shift);
    move({230, 70}, shift);
    // Each step starts from the press: the art moved by the pointer's whole offset once.
    EXPECT_TRUE(nearPoint(figureLocation(), {40, 30}));
    EXPECT_TRUE(nearPoint(partOffset(), {230, 120}));
    release({230, 70}, shift);
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ChangedFrames);
    EXPECT_TRUE(tool->frameSnapshot.empty());

    Undo::instance().undoIt();
    EXPECT_TRUE(nearPoint(figureLocation(), {10, 10}));
    EXPECT_TRUE(nearPoint(partOffset(), {200, 100}));
}

TEST_F(ClipHandlesToolTest, AShiftDragOfTheEndHandleOnlyPreviewsTheTurn)
{
    const std::size_t before = undoCount();
    const ToolModifiers shift = mods(false, false, true);
    press({200, 150}, shift);
    EXPECT_EQ(tool->contentDrag, ClipHandlesTool::ContentDrag::Rotate);
    // A quarter turn back about the start handle (200, 50): the end handle's (0, 100) from it
    // becomes (100, 0), and the figure's (-190, -40) becomes (-40, 190).
    move({300, 50}, shift);
    EXPECT_TRUE(nearPoint(figureLocation(), {160, 240}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {1.5, 0.0}));
    EXPECT_TRUE(nearPoint(clip().handleStart, {0.5, 0.0}));
    release({300, 50}, shift);
    EXPECT_TRUE(nearPoint(figureLocation(), {10, 10}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 1.0}));
    EXPECT_EQ(undoCount(), before);
}

// The art on a second stage layer turns with the first while the turn is previewed, and comes
// back with it.
TEST_F(ClipHandlesToolTest, TheTurnPreviewTurnsTheArtOfEveryLayer)
{
    Layer second;
    Figure figure;
    figure.id = 2;
    figure.location = QPointF(200, 150);
    second.frames[0].figures.push_back(figure);
    d->layers.push_back(second);
    const auto secondLocation = [this] {
        return d->layers.at(1).frames.at(0).findFigure(2)->location;
    };
    const ToolModifiers shift = mods(false, false, true);
    press({200, 150}, shift);
    // A quarter turn back about the start handle (200, 50): (0, 100) from it becomes (100, 0).
    move({300, 50}, shift);
    EXPECT_TRUE(nearPoint(figureLocation(), {160, 240}));
    EXPECT_TRUE(nearPoint(secondLocation(), {300, 50}));
    release({300, 50}, shift);
    EXPECT_TRUE(nearPoint(figureLocation(), {10, 10}));
    EXPECT_TRUE(nearPoint(secondLocation(), {200, 150}));
}

TEST_F(ClipHandlesToolTest, LeavingTheToolMidDragEndsTheDragAsAReleaseWould)
{
    const std::size_t before = undoCount();
    const ToolModifiers shift = mods(false, false, true);
    press({200, 150}, shift);
    move({300, 50}, shift);
    d->setActiveTool(0);
    EXPECT_TRUE(nearPoint(figureLocation(), {10, 10}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 1.0}));
    EXPECT_EQ(undoCount(), before);
    release({300, 50});

    // Switched on again outside the workspace flag, as the fixture does (no fit to the bone).
    d->characterWorkspaceActive = false;
    d->setActiveTool(kClipHandlesToolNumber);
    d->characterWorkspaceActive = true;
    press({200, 50});
    move({250, 75});
    d->setActiveTool(0);
    EXPECT_TRUE(nearPoint(clip().handleStart, {1.0, 0.25}));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ClipDefaultHandles);
    release({250, 75});
}

// The button coming up where the tool does not hear it (the canvas has stopped taking input and
// only ends the gesture) ends a handle drag as its release would: the moved handle is one step,
// and a later drag started away from both handles moves neither.
TEST_F(ClipHandlesToolTest, ADragEndedWithoutItsReleaseKeepsItsStepAndLeavesNothingArmed)
{
    const std::size_t before = undoCount();
    press({200, 50});
    move({250, 75});
    d->finishMouseRelease();
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::None);
    EXPECT_TRUE(nearPoint(clip().handleStart, {1.0, 0.25}));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ClipDefaultHandles);

    // Far from both handles, (250, 75) and (200, 150).
    drag({120, 120}, {130, 140});
    EXPECT_TRUE(nearPoint(clip().handleStart, {1.0, 0.25}));
    EXPECT_TRUE(nearPoint(clip().handleEnd, {0.5, 1.0}));
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(nearPoint(clip().handleStart, {0.5, 0.0}));
}

} // namespace

namespace cliphandlestest {

constexpr int kNewClipId = 7;

// A new clip (10 by 10, default handles) of part 0 at offset (0, 0), holding one ink stroke from
// (100, 100) to (300, 220), which the stage shows where it is. The art is 200 wide and 120
// high, wider than 1.05 times its height: its worked-out axis runs from its left centre
// (100, 160) to its right centre (300, 160); fitted, the clip is 200 wide and 120 long about
// (200, 160), where those handles are (0, 0.5) and (1, 0.5).
class ClipHandlesWorkedOutTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        Figure figure;
        figure.id = 1;
        figure.location = QPointF(200, 160);
        Segment bone;
        bone.id = 3;
        bone.location = QPointF(0, 10);
        bone.setLengthAndAngle();
        DrawingStroke stroke;
        ThickCubic curve;
        curve.p0 = curve.cp1 = QPointF(100, 100);
        curve.cp2 = curve.p3 = QPointF(300, 220);
        stroke.curves.push_back(curve);
        bone.drawingStrokes.push_back(stroke);
        figure.addSegment(bone);
        Group clip;
        clip.id = kNewClipId;
        clip.layers.emplace_back();
        clip.layers[0].frames[0].figures = {figure};
        d->groups.push_back(clip);
        Character character;
        character.id = 1;
        CharacterPart part;
        part.groupId = kNewClipId;
        character.parts.push_back(part);
        character.activePart = 0;
        d->characters.push_back(character);
        d->activeCharacterId = 1;
        d->activeCharacterPart = 0;
        setFigures({figure});
        d->characterWorkspaceActive = true;
        d->setActiveTool(kClipHandlesToolNumber);
        tool = static_cast<ClipHandlesTool*>(d->tools.at(kClipHandlesToolNumber).get());
        tool->chooseMenuEntry = [this](const QStringList&) { return menuAnswer; };
        opened = documentNow();
    }

    // What of the document the tool may change: the clip's box, origin and handles, the part's
    // offset and the art's place in the clip and on the stage.
    struct Held
    {
        QPointF start, end, origin, offset, clipArt, stageArt;
        double length = 0.0, width = 0.0;
    };
    Held documentNow()
    {
        const Group& clip = d->groups.front();
        return {clip.handleStart,
                clip.handleEnd,
                QPointF(clip.x, clip.y),
                d->characters.front().parts.front().offset,
                clip.layers[0].frames.at(0).figures[0].location,
                frame().figures[0].location,
                clip.length,
                clip.width};
    }
    void expectDocument(const Held& expected)
    {
        const Held now = documentNow();
        EXPECT_TRUE(nearPoint(now.start, expected.start)) << now.start.x() << "," << now.start.y();
        EXPECT_TRUE(nearPoint(now.end, expected.end)) << now.end.x() << "," << now.end.y();
        EXPECT_TRUE(nearPoint(now.origin, expected.origin));
        EXPECT_TRUE(nearPoint(now.offset, expected.offset));
        EXPECT_TRUE(nearPoint(now.clipArt, expected.clipArt));
        EXPECT_TRUE(nearPoint(now.stageArt, expected.stageArt));
        EXPECT_NEAR(now.length, expected.length, 1e-9);
        EXPECT_NEAR(now.width, expected.width, 1e-9);
    }
    void expectShownHandles(const QPointF& start, const QPointF& end)
    {
        QPointF shownStart;
        QPointF shownEnd;
        ASSERT_TRUE(d->characterPartHandleWorld(0, shownStart, shownEnd));
        EXPECT_TRUE(nearPoint(shownStart, start)) << shownStart.x() << "," << shownStart.y();
        EXPECT_TRUE(nearPoint(shownEnd, end)) << shownEnd.x() << "," << shownEnd.y();
    }

    ClipHandlesTool* tool = nullptr;
    int menuAnswer = -1;
    Held opened;
};

} // namespace cliphandlestest

using cliphandlestest::ClipHandlesWorkedOutTest;

TEST_F(ClipHandlesWorkedOutTest, ChoosingTheToolShowsHandlesFromTheArtAndWritesNothing)
{
    EXPECT_EQ(undoCount(), 0u);
    expectDocument({{0.5, 0.0}, {0.5, 1.0}, {0, 0}, {0, 0}, {200, 160}, {200, 160}, 10.0, 10.0});
    expectShownHandles({100, 160}, {300, 160});
    // The tool reaches the shown handles, not the ones stored.
    press({100, 160});
    EXPECT_EQ(tool->dragHandle, ClipHandlesTool::DragHandle::Start);
    release({100, 160});
    EXPECT_EQ(undoCount(), 0u);
    expectDocument(opened);

    // Leaving the tool leaves the document as it is and shows the stored handles.
    d->setActiveTool(0);
    expectDocument(opened);
    expectShownHandles({0, -5}, {0, 5});
}

// Every edit made with the tool on the worked-out handles: one step that writes them with the
// edit, which one undo takes back to the document as it was; or, for an edit that leaves
// nothing, no step and nothing written.
TEST_F(ClipHandlesWorkedOutTest, TheFirstEditWritesTheWorkedOutHandlesInsideItsOneStep)
{
    const ToolModifiers shift = mods(false, false, true);
    // Written, the clip is fitted: its art moves by -(200, 160) inside it, its origin and the
    // part's offset by (200, 160), and the stage shows the art where it was.
    const struct
    {
        const char* name;
        std::function<void()> edit;
        bool step;
        Held after;
    } cases[] = {
        {"the start handle dragged 40 to the right: (140 - 200) / 200 + 0.5",
         [&] {
             drag({100, 160}, {140, 160});
         },
         true,
         {{0.2, 0.5}, {1.0, 0.5}, {200, 160}, {200, 160}, {0, 0}, {200, 160}, 120.0, 200.0}},
        {"a handle dragged back to where it was pressed",
         [&] {
             press({300, 160});
             move({250, 100});
             move({300, 160});
             release({300, 160});
         },
         false,
         {}},
        {"\"Flip\" swaps the worked-out handles",
         [&] {
             menuAnswer = 2;
             d->handleContextClick({0, 0}, {0, 0});
         },
         true,
         {{1.0, 0.5}, {0.0, 0.5}, {200, 160}, {200, 160}, {0, 0}, {200, 160}, 120.0, 200.0}},
        {"\"Horizontal\", which the worked-out handles already are",
         [&] {
             menuAnswer = 1;
             d->handleContextClick({0, 0}, {0, 0});
         },
         false,
         {}},
        {"a shift drag of the end handle, which only previews a turn",
         [&] {
             drag({300, 160}, {200, 260}, shift);
         },
         false,
         {}},
        {"a shift drag of the start handle moves the part's art by (10, 20)",
         [&] {
             drag({100, 160}, {110, 180}, shift);
         },
         true,
         {{0.0, 0.5}, {1.0, 0.5}, {200, 160}, {210, 180}, {0, 0}, {210, 180}, 120.0, 200.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        if (!c.step) {
            EXPECT_EQ(undoCount(), 0u);
            expectDocument(opened);
            expectShownHandles({100, 160}, {300, 160});
            continue;
        }
        ASSERT_EQ(undoCount(), 1u);
        EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::CharacterClips);
        expectDocument(c.after);
        Undo::instance().undoIt();
        expectDocument(opened);
        expectShownHandles({100, 160}, {300, 160});
        Undo::instance().redo();
        expectDocument(c.after);
        Undo::instance().undoIt();
        expectDocument(opened);
        Undo::instance().clearAll();
    }
}

TEST_F(ClipHandlesWorkedOutTest, SceneSegmentsShowingTheClipFollowTheFitAndComeBackWithTheUndo)
{
    // A figure of the scene put aside shows the clip, its picture points at the clip's default
    // handles.
    Figure instance;
    instance.id = 50;
    Segment shown;
    shown.id = 1;
    shown.segGroupId = cliphandlestest::kNewClipId;
    shown.imageStartPoint = QPointF(0.5, 0.0);
    shown.imageEndPoint = QPointF(0.5, 1.0);
    instance.addSegment(shown);
    Layer scene;
    scene.frames[0].figures = {instance};
    d->stashedStageLayers = {scene};
    const auto picture = [this] {
        const Segment& s = d->stashedStageLayers[0].frames.at(0).figures[0].segments[0];
        return std::make_pair(s.imageStartPoint, s.imageEndPoint);
    };

    drag({100, 160}, {140, 160});
    ASSERT_EQ(undoCount(), 1u);
    // The fit moved the art by -(200, 160) and the box from 10 to 200 wide: a fraction p of the
    // old box is ((p - 0.5) * 10 - shift) / 200 + 0.5 of the new one.
    EXPECT_TRUE(nearPoint(picture().first, {-0.5, -0.325}));
    EXPECT_TRUE(nearPoint(picture().second, {-0.5, -0.275}));

    Undo::instance().undoIt();
    EXPECT_TRUE(nearPoint(picture().first, {0.5, 0.0}));
    EXPECT_TRUE(nearPoint(picture().second, {0.5, 1.0}));
    Undo::instance().redo();
    EXPECT_TRUE(nearPoint(picture().first, {-0.5, -0.325}));
}
