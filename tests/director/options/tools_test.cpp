/*
 * Switches the active tool of the shared director and checks what the change refuses, keeps or
 * throws away. The tests write half-finished state straight into the director's fields, call
 * setActiveTool, and read the same fields back, with signal spies and counting fakes showing how
 * often others were told. The state is written after its tool has been entered, so that the switch
 * under test is the one that clears it. Choosing the current tool again counts as a full change,
 * not as a no-op. The last test checks the static questions about tool ids, which need no
 * director.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "stopmotion/stop_motion_host.h"
#include "tools/tool.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(DirectorActiveTool, CharacterWorkspaceWithoutAClipRefusesContentTools)
{
    Director& d = Director::instance();
    d.characterWorkspaceActive = true;
    // No clip is active, which is the condition for the refusal. A refused tool leaves the
    // director on tool 0 and sends one message.
    d.activeCharacterPart = -1;
    QSignalSpy status(&d, &Director::transientStatusMessage);
    for (int tool : {4, 19}) {
        d.setActiveTool(tool);
        EXPECT_EQ(d.currentTool, 0) << tool;
    }
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).toString(),
              QStringLiteral("Add a clip before drawing or creating segments."));
    EXPECT_EQ(status.at(0).at(1).toInt(), 4000);
    // These tools work without a clip, and the message count must stay at the two from the
    // refusals.
    for (int tool : {7, 8, 9, 10, 18, 20}) {
        d.setActiveTool(tool);
        EXPECT_EQ(d.currentTool, tool);
    }
    EXPECT_EQ(status.count(), 2);
}

// With no figure selected there is nothing to close the points into: leaving the tool only
// drops them (closing them into a fill is covered where the tool clicks real joints).
TEST(DirectorActiveTool, LeavingTheFillToolWithNoFigureSelectedDropsItsPoints)
{
    Director& d = Director::instance();
    d.setActiveTool(5);
    d.pendingFillActive = true;
    d.fillPoints = {1, 2};
    d.setActiveTool(0);
    EXPECT_TRUE(d.fillPoints.empty());
    EXPECT_FALSE(d.pendingFillActive);

    // The second round has a polyfill selected as well, and the switch away must drop that
    // selection together with the points.
    d.setActiveTool(5);
    d.pendingFillActive = true;
    d.fillPoints = {1};
    d.selectedPolyfill = 3;
    d.setActiveTool(1);
    EXPECT_TRUE(d.fillPoints.empty());
    EXPECT_EQ(d.selectedPolyfill, -1);
}

TEST(DirectorActiveTool, MultiStrokeBuildSurvivesOnlyBetweenInkTools)
{
    Director& d = Director::instance();
    QSignalSpy session(&d, &Director::multiStrokeBuildSessionChanged);
    d.setActiveTool(4);
    d.multiStrokeFigureId = 3;
    d.multiStrokeSegmentId = 1;
    // Going from tool 4 to 12 keeps the build and sends no signal. Going on to tool 0 clears both
    // ids with one signal, not one for each id.
    d.setActiveTool(12);
    EXPECT_EQ(d.multiStrokeFigureId, 3);
    EXPECT_EQ(session.count(), 0);
    d.setActiveTool(0);
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    EXPECT_EQ(d.multiStrokeSegmentId, -1);
    EXPECT_EQ(session.count(), 1);
}

TEST(DirectorActiveTool, ToolObjectsAreActivatedAndDeactivated)
{
    // Counts its own activations, so the test can tell a repeated activation from one that was
    // skipped.
    struct CountingTool : Tool
    {
        using Tool::Tool;
        void onActivate() override { ++activations; }
        void onDeactivate() override { ++deactivations; }
        int activations = 0;
        int deactivations = 0;
    };
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    auto owned = std::make_unique<CountingTool>(&d);
    // The director takes ownership on the next line. The raw pointer stays usable as long as
    // tools[11] holds the object.
    CountingTool* bucket = owned.get();
    d.tools[11] = std::move(owned);
    d.setActiveTool(11);
    EXPECT_EQ(d.activeToolObject, bucket);
    EXPECT_EQ(bucket->activations, 1);
    // Choosing the active tool again deactivates and reactivates its object.
    d.setActiveTool(11);
    EXPECT_EQ(bucket->deactivations, 1);
    EXPECT_EQ(bucket->activations, 2);
    // No object is active for tool 1, so the bucket is deactivated a second time and the active
    // pointer becomes null.
    d.setActiveTool(1);
    EXPECT_EQ(d.activeToolObject, nullptr);
    EXPECT_EQ(bucket->deactivations, 2);
    EXPECT_EQ(rig.topBar.calls.count(QStringLiteral("dismissColorPopups")), 2);
    // The three switches so far each cancelled a pan. Tool 8 below must not add a fourth.
    EXPECT_EQ(rig.mainWindow.panCancels, 3);
    d.setActiveTool(8);
    EXPECT_EQ(rig.mainWindow.panCancels, 3);
}

TEST(DirectorActiveTool, ChoosingTheSameToolAgainResetsHalfDoneGestures)
{
    Director& d = Director::instance();
    d.setActiveTool(4);
    d.strokeReplaceTarget.figureId = 5;
    d.drawingStrokeEditTarget.segmentId = 2;
    d.drawingStrokeEditTarget.kind = 4;
    // Any value other than 0.5 would do: the ids and the kind reset to -1, but the curve parameter
    // resets to 0.5.
    d.drawingStrokeEditTarget.curveParameter = 0.2;
    d.setActiveTool(4);
    EXPECT_EQ(d.strokeReplaceTarget.figureId, -1);
    EXPECT_EQ(d.drawingStrokeEditTarget.segmentId, -1);
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, -1);
    EXPECT_EQ(d.drawingStrokeEditTarget.curveParameter, 0.5);
}

TEST(DirectorActiveTool, MotionPathEditingFallsBackToBypassOnAToolChange)
{
    StopMotionHost& host = StopMotionHost::instance();
    // Path editing has to be under way, with the overlay shown and a tool other than Bypass, or
    // the fallback could not be seen.
    host.pathsOverlayVisible = true;
    host.setActivePathTool(StopMotionHost::Freehand);
    Director::instance().setActiveTool(4);
    EXPECT_EQ(host.activePathTool(), StopMotionHost::Bypass);
}

TEST(DirectorActiveTool, ToolSetPredicates)
{
    for (int tool : {2, 3, 5, 6, 11, 12, 15, 16, 17})
        EXPECT_TRUE(Director::morphToolChangesTopology(tool)) << tool;
    // The -1 stands for no tool and must be answered with false.
    for (int tool : {-1, 0, 1, 4, 18, 19, 20})
        EXPECT_FALSE(Director::morphToolChangesTopology(tool)) << tool;
    EXPECT_TRUE(Director::toolRequiresCharacterClip(19));
    EXPECT_FALSE(Director::toolRequiresCharacterClip(20));
    EXPECT_FALSE(Director::toolRequiresCharacterClip(-1));
}

} // namespace
