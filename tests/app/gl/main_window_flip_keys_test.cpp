// The flips and the branch commands as a person gives them: a segment clicked on the canvas, then
// the command's key, the Figure menu's entry or the canvas menu's. A figure flip mirrors every
// selected key as one step; the segment and branch commands change the key shown.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

// Figure 1 at the origin: segment 1 to (50, 0), segment 2 on by (20, 40) to (70, 40), segment 3
// on by (30, 0) to (100, 40).
Figure flipKeysFigure()
{
    // Each vector runs from its parent's tip, so the tips add up along the chain: (50, 0), then
    // (50 + 20, 0 + 40) = (70, 40), then (70 + 30, 40) = (100, 40). The clicks below aim at these
    // sums.
    Figure figure;
    figure.id = 1;
    const struct
    {
        int id, parent;
        QPointF vector;
    } bones[] = {{1, -1, {50, 0}}, {2, 1, {20, 40}}, {3, 2, {30, 0}}};
    for (const auto& b : bones) {
        Segment s;
        s.id = b.id;
        s.parent = b.parent;
        s.location = b.vector;
        s.setLengthAndAngle();
        figure.addSegment(s);
    }
    return figure;
}

// Segment id -> (location vector, parent) of figure 1 on a key.
std::map<int, std::pair<QPointF, int>> bonesOn(const Director& d, int key)
{
    // Stays empty when figure 1 is gone from the key, which then compares unequal to any expected
    // set. A layer or key that doesn't exist throws from at() instead.
    std::map<int, std::pair<QPointF, int>> bones;
    const Figure* figure = d.layers.at(0).frames.at(key).findFigure(1);
    if (figure)
        for (const Segment& s : figure->segments)
            bones[s.id] = {s.location + QPointF(0.0, 0.0), s.parent}; // -0 reads as 0
    return bones;
}

using Bones = std::map<int, std::pair<QPointF, int>>;

// The reference for two things: a key that a command must leave alone, and a key restored by undo.
const Bones kAsBuilt{{1, {{50, 0}, -1}}, {2, {{20, 40}, 1}}, {3, {{30, 0}, 2}}};

// The keys go to the window, not to the canvas, so they arrive as shortcuts; these need an active
// window, which is why the tests show it with showActiveWindow. Events are processed before
// returning so that callers can check the model at once.
void pressKeys(QWidget& window, const char* keys)
{
    QTest::keySequence(&window, QKeySequence::fromString(QString::fromLatin1(keys)));
    QCoreApplication::processEvents();
}

// Searches only the direct entries of the menu titled exactly "Figure", by exact text; submenus
// aren't entered. Null means no such entry, so callers check before triggering it.
QAction* figureMenuEntry(MainWindow& window, const QString& text)
{
    for (QAction* top : window.topBarWidget()->menuBar()->actions())
        if (QMenu* menu = top->menu(); menu && menu->title() == QStringLiteral("Figure"))
            for (QAction* entry : menu->actions())
                if (entry->text() == text)
                    return entry;
    return nullptr;
}

// The window is new for each test, but the Director is one shared instance that outlives it. SetUp
// therefore replaces the layers outright and ends with segment 2 of figure 1 picked on key 0, the
// state each test starts from.
class FlipKeysWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        registeredCommand("move_tool")->trigger();
        Frame key;
        key.figures.push_back(flipKeysFigure());
        d.layers.assign(1, Layer());
        d.layers[0].name = QStringLiteral("Layer 1");
        // Keys 0 and 4 get equal copies of the figure. Key 0 is the one shown, so key 4 tells a
        // command that changes every selected key from one that changes only the key shown.
        d.layers[0].frames[0] = key;
        d.layers[0].frames[4] = key;
        d.activeLayer = 0;
        // The figure is written straight into the model rather than made by a command, so its id
        // is reported here and the cached frames are dropped by hand.
        Utilities::instance().setUsedFigureId(1);
        d.invalidateFinalFrameCache();
        d.setPlayheadAt(0, true, false);
        d.setSceneDirty();
        QCoreApplication::processEvents();
        // Segment 2 picked by its tip.
        QTest::mouseClick(viewer, Qt::LeftButton, {},
                          viewer->canvasPointToWidget(QPointF(70, 40)).toPoint());
        QCoreApplication::processEvents();
        ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
        ASSERT_EQ(d.selectedSegment, 2);
    }
    // Tests compare this with a count taken earlier, never with a fixed number, since the undo
    // list belongs to a shared instance too.
    std::size_t steps() const { return Undo::instance().undos().size(); }
    void undo()
    {
        registeredCommand("undo")->trigger();
        QCoreApplication::processEvents();
    }

    MainWindow window;
    Viewer* viewer = nullptr;
    Director& d = Director::instance();
};

} // namespace

TEST_F(FlipKeysWindow, FigureFlipsMirrorEverySelectedKeyAsOneStep)
{
    // Selecting all frames lets go of the picked figure, so it has to be clicked again before the
    // flip has something to act on.
    registeredCommand("select_all_frames")->trigger();
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0, 4}));
    // Picking the figure again keeps the keys selected.
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(70, 40)).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0, 4}));
    // A horizontal flip negates x in every bone vector and keeps the parents, so segment 3's tip
    // goes from (100, 40) to (-100, 40). The vertical one negates y, which leaves the flat bones 1
    // and 3 as they were.
    const Bones mirroredLeft{{1, {{-50, 0}, -1}}, {2, {{-20, 40}, 1}}, {3, {{-30, 0}, 2}}};
    const Bones mirroredUp{{1, {{50, 0}, -1}}, {2, {{20, -40}, 1}}, {3, {{30, 0}, 2}}};

    const std::size_t before = steps();
    pressKeys(window, "Shift+H");
    EXPECT_EQ(bonesOn(d, 0), mirroredLeft);
    EXPECT_EQ(bonesOn(d, 4), mirroredLeft);
    // The mirror runs through the figure's own origin: the vectors change, the location doesn't.
    EXPECT_EQ(d.layers[0].frames.at(4).findFigure(1)->location, QPointF(0, 0));
    EXPECT_EQ(steps(), before + 1);
    // One undo has to bring back both keys, not just the one shown.
    undo();
    EXPECT_EQ(bonesOn(d, 0), kAsBuilt);
    EXPECT_EQ(bonesOn(d, 4), kAsBuilt);

    QAction* flipV = figureMenuEntry(window, QStringLiteral("Flip V"));
    ASSERT_NE(flipV, nullptr);
    ASSERT_TRUE(flipV->isEnabled());
    flipV->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(bonesOn(d, 0), mirroredUp);
    EXPECT_EQ(bonesOn(d, 4), mirroredUp);
    // Again one more than at the start: the undo took the first flip's step off the list before
    // this flip added its own.
    EXPECT_EQ(steps(), before + 1);
    pressKeys(window, "Shift+V");
    EXPECT_EQ(bonesOn(d, 4), kAsBuilt) << "mirrored twice is as it was";
}

TEST_F(FlipKeysWindow, SegmentAndBranchCommandsChangeTheKeyShown)
{
    const std::size_t before = steps();
    // Ctrl+H: the picked segment alone.
    pressKeys(window, "Ctrl+H");
    // Only segment 2's vector is mirrored. Segment 3 keeps (30, 0) and rides along on its parent,
    // its tip now at (50 - 20 + 30, 40) = (60, 40).
    EXPECT_EQ(bonesOn(d, 0), (Bones{{1, {{50, 0}, -1}}, {2, {{-20, 40}, 1}}, {3, {{30, 0}, 2}}}));
    EXPECT_EQ(bonesOn(d, 4), kAsBuilt);
    EXPECT_EQ(steps(), before + 1);
    undo();
    ASSERT_EQ(bonesOn(d, 0), kAsBuilt);

    // Alt+H: the segment and everything below it.
    pressKeys(window, "Alt+H");
    // Here segment 3's vector turns as well, which puts its tip at (50 - 20 - 30, 40) = (0, 40).
    EXPECT_EQ(bonesOn(d, 0), (Bones{{1, {{50, 0}, -1}}, {2, {{-20, 40}, 1}}, {3, {{-30, 0}, 2}}}));
    EXPECT_EQ(bonesOn(d, 4), kAsBuilt);
    undo();
    ASSERT_EQ(bonesOn(d, 0), kAsBuilt);

    // Ctrl+D: a copy lying on the segment, the next id; the segment stays the picked one.
    pressKeys(window, "Ctrl+D");
    Bones copied = kAsBuilt;
    copied[4] = {{20, 40}, 1};
    EXPECT_EQ(bonesOn(d, 0), copied);
    EXPECT_EQ(d.selectedSegment, 2);
    undo();

    // Shift+D: the branch copied, hanging where it hangs.
    pressKeys(window, "Shift+D");
    Bones branch = kAsBuilt;
    branch[4] = {{20, 40}, 1};
    // Inside the copied branch the parent is the copy, 4, not the original segment 2; only the
    // branch's first bone keeps the original parent, 1.
    branch[5] = {{30, 0}, 4};
    EXPECT_EQ(bonesOn(d, 0), branch);
    undo();

    // Ctrl+Shift+D: the copy is the branch's mirror image.
    pressKeys(window, "Ctrl+Shift+D");
    Bones mirroredCopy = kAsBuilt;
    mirroredCopy[4] = {{-20, 40}, 1};
    mirroredCopy[5] = {{-30, 0}, 4};
    EXPECT_EQ(bonesOn(d, 0), mirroredCopy);
    undo();
    ASSERT_EQ(bonesOn(d, 0), kAsBuilt);
    EXPECT_EQ(steps(), before) << "each undone in one step";

    // The canvas menu's entry does what the key does.
    ASSERT_TRUE(
        canvaswin::chooseOnCanvasMenu(*viewer, QPointF(70, 40), QStringLiteral("Mirror Branch")));
    EXPECT_EQ(bonesOn(d, 0), (Bones{{1, {{50, 0}, -1}}, {2, {{-20, 40}, 1}}, {3, {{-30, 0}, 2}}}));
}

// Ctrl+D on segment 3 of a figure whose largest id is 7 gives the copy id 8, and the copy carries
// the segment's drawing strokes.
TEST_F(FlipKeysWindow, DuplicateSegmentTakesTheNextIdAndCarriesTheInk)
{
    // The ids are out of order on purpose of the check: the last bone has id 5 and there are three
    // bones, so counting on from either would give 6 or 4. Only the largest id plus one gives 8.
    Figure figure;
    figure.id = 1;
    const struct
    {
        int id, parent;
        QPointF vector;
    } bones[] = {{7, -1, {50, 0}}, {3, 7, {20, 40}}, {5, 3, {30, 0}}};
    for (const auto& b : bones) {
        Segment s;
        s.id = b.id;
        s.parent = b.parent;
        s.location = b.vector;
        s.setLengthAndAngle();
        figure.addSegment(s);
    }
    DrawingStroke ink;
    ThickCubic span;
    span.p0 = span.cp1 = QPointF(55, 10);
    span.p3 = span.cp2 = QPointF(65, 30);
    ink.curves.push_back(span);
    ink.id = QStringLiteral("ink");
    // Index 1 is the second bone added, id 3, the one clicked below.
    figure.segments[1].drawingStrokes.push_back(ink);
    // The segment picked in SetUp doesn't exist in this figure, so the click is repeated; the same
    // point (70, 40) is now the tip of segment 3.
    d.layers[0].frames[0].figures = {figure};
    d.updateViews(false);
    QCoreApplication::processEvents();
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(70, 40)).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 3);

    pressKeys(window, "Ctrl+D");
    const Figure* copied = d.layers[0].frames.at(0).findFigure(1);
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->segments.size(), 4u);
    const Segment& copy = std::as_const(copied->segments).back();
    EXPECT_EQ(copy.id, 8);
    EXPECT_EQ(copy.parent, 7);
    EXPECT_EQ(copy.location, QPointF(20, 40));
    ASSERT_EQ(copy.drawingStrokes.size(), 1u);
    // Only the curves are compared; the stroke's id is left open.
    EXPECT_EQ(copy.drawingStrokes[0].curves, ink.curves);
    EXPECT_EQ(d.selectedSegment, 3);
}

// On the Character workspace's stage a locked part refuses Ctrl+D with its message, and the
// part's figure keeps its segments.
TEST(FlipKeysCharacterWindow, DuplicateSegmentOnALockedPartSaysSoAndChangesNothing)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.characterWorkspaceActive);
    registeredCommand("new_vrel")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();
    // Taken by value, so it still holds the figure as drawn after the key press and can serve as
    // the measure; `bone` below refers into this copy.
    const Figure drawn = *d.currentKeyframeFrame()->findFigure(figureId);
    ASSERT_GE(drawn.segments.size(), 2u);
    const Segment& bone = std::as_const(drawn.segments)[1];
    const QPointF tip = Utilities::instance().getOffset(drawn, bone, false);
    registeredCommand("move_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->canvasPointToWidget(tip).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedSegment, bone.id);

    // Set directly on the model once the bone is picked, so the key press meets a locked part with
    // a segment still selected.
    d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].locked = true;
    // Created after the setup, so messages sent by the earlier commands aren't recorded.
    QSignalSpy status(&d, &Director::transientStatusMessage);
    const std::size_t steps = Undo::instance().undos().size();
    pressKeys(window, "Ctrl+D");
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(figureId)->segments.size(),
              drawn.segments.size());
    EXPECT_EQ(Undo::instance().undos().size(), steps);
    ASSERT_GE(status.count(), 1);
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("This clip is locked."));
    // The characters live in the shared Director, so the lock and the workspace are put back for
    // whatever test runs next in this process.
    d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].locked = false;
    window.setWorkspaceMode(MainWindow::Animation);
}
