// The clip handles tool: handle space, the separation of the two handles, handle drags and their
// undo steps, the preset menu, and Shift drags that move or preview turning the part's art.
#include "tools/clip_handles_tool.h"

#include "director/undo/undo_item.h"
#include "model/character.h"
#include "model/group.h"
#include "tool_test_fixture.h"

namespace {

constexpr int kClipHandlesToolId = 18;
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
        d->setActiveTool(kClipHandlesToolId);
        d->characterWorkspaceActive = true;
        tool = static_cast<ClipHandlesTool*>(d->tools.at(kClipHandlesToolId).get());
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
    d->setActiveTool(kClipHandlesToolId);
    d->characterWorkspaceActive = true;
    press({200, 50});
    move({250, 75});
    d->setActiveTool(0);
    EXPECT_TRUE(nearPoint(clip().handleStart, {1.0, 0.25}));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ClipDefaultHandles);
    release({250, 75});
}

} // namespace
