// The Delete key pressed on the canvas of the whole window removes what the canvas selection
// names: a bone, a figure, or nothing; one Ctrl+Z there puts the key back.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <vector>

namespace {

// Bone with its parent's id (-1 for a root) and its location, the vector from the parent bone.
// Several parents and children can be given the same vector without being at the same place.
Segment canvasDeleteBone(int id, int parent, QPointF location)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = location;
    // Takes no arguments and can work only from the bone's fields, so it must come after the
    // location is set.
    bone.setLengthAndAngle();
    return bone;
}

// Figure 5: root bone 1, bone 2 on it, and bones 3 and 4 both hanging from bone 2.
Figure forkedFigure()
{
    Figure figure;
    figure.id = 5;
    figure.segments = {
        canvasDeleteBone(1, -1, QPointF(10, 0)), canvasDeleteBone(2, 1, QPointF(10, 0)),
        canvasDeleteBone(3, 2, QPointF(10, 0)), canvasDeleteBone(4, 2, QPointF(0, 10))};
    return figure;
}

// A plain chain: the first bone is the root with parent -1 and each later one hangs from the bone
// before it, so a count of 2 gives (1, -1) and (2, 1).
Figure bonesFigure(int id, int count)
{
    Figure figure;
    figure.id = id;
    for (int i = 1; i <= count; ++i)
        figure.segments.push_back(canvasDeleteBone(i, i - 1 == 0 ? -1 : i - 1, QPointF(10, 0)));
    return figure;
}

// The ids in stored order, so comparing two lists catches a reordered frame as well as a missing
// figure.
std::vector<int> canvasDeleteFigureIds(const Frame& frame)
{
    std::vector<int> ids;
    for (const Figure& figure : frame.figures)
        ids.push_back(figure.id);
    return ids;
}

TEST(MainWindowCanvasDelete, DeleteOnTheCanvasRemovesWhatTheSelectionNames)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    QWidget* canvas = window.viewerWidget();
    ASSERT_NE(canvas, nullptr);

    enum class Pick { Bone, Segments, Figure };
    struct Case
    {
        const char* name;
        const char* tool;
        Pick pick;
        std::vector<int> figuresLeft;
        // Whether Delete must add an undo step. For Pick::Bone it also decides whether a bone is
        // selected at all.
        bool recorded;
    };
    // All four cases start from the same figures 5, 6, 7 and 9. A figure of one bone goes without
    // a bone being named; a figure of four bones with none named must stay.
    const Case cases[] = {
        {"edit tool, the bone with two children", "edit_tool", Pick::Bone, {5, 6, 7, 9}, true},
        {"both bones of a two-bone figure", "move_tool", Pick::Segments, {5, 7, 9}, true},
        {"edit tool, a figure of one bone", "edit_tool", Pick::Figure, {5, 6, 9}, true},
        {"edit tool, a figure of several bones without a bone",
         "edit_tool",
         Pick::Bone,
         {5, 6, 7, 9},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* tool = Commands::instance().getActionById(QString::fromLatin1(c.tool));
        ASSERT_NE(tool, nullptr);
        // Chosen before the key and the selection are filled, so anything the tool change does to
        // them is overwritten.
        tool->trigger();
        QApplication::processEvents();

        Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
        Figure hat = bonesFigure(9, 1);
        // The one-bone figure 9 hangs on bone 2 of figure 5, the very bone the first case removes.
        hat.attachedFigure = 5;
        hat.attachedSegment = 2;
        key.figures = {forkedFigure(), bonesFigure(6, 2), bonesFigure(7, 1), hat};
        d.onTweenFrame = false;
        d.selectedFrames = {d.currentFrame};
        d.selectedSegments.clear();
        d.selectedPolyfill = -1;
        switch (c.pick) {
        case Pick::Bone:
            d.selectedFigures = {5};
            d.selectedSegment = c.recorded ? 2 : -1;
            d.lastClicked = 3;
            break;
        case Pick::Segments:
            d.selectedFigures = {6};
            d.selectedSegment = -1;
            // Pairs of figure id and segment id, here naming both bones of figure 6, so the whole
            // figure must go.
            d.selectedSegments = {{6, 1}, {6, 2}};
            d.lastClicked = 3;
            break;
        case Pick::Figure:
            d.selectedFigures = {7};
            d.selectedSegment = -1;
            d.lastClicked = 2;
            break;
        }
        d.updateProperties();
        // A copy, not a reference: the delete changes the key itself, and the undo is compared
        // with this.
        const Frame before = key;
        const std::size_t records = Undo::instance().undos().size();

        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Delete);
        QApplication::processEvents();

        // Looked up afresh, so the checks don't rely on the delete keeping the same Frame object.
        const Frame& after = d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame);
        EXPECT_EQ(canvasDeleteFigureIds(after), c.figuresLeft);
        // One step at most, even when two bones go with one key press.
        EXPECT_EQ(Undo::instance().undos().size(), records + (c.recorded ? 1u : 0u));
        if (c.pick == Pick::Bone && c.recorded) {
            const Figure* forked = after.findFigure(5);
            ASSERT_NE(forked, nullptr);
            // Four bones less bone 2 leaves three; the indexes below rely on it.
            ASSERT_EQ(forked->segments.size(), 3u);
            // Two children keep their own vectors and hang from the removed bone's parent.
            EXPECT_EQ(forked->segments[1].id, 3);
            EXPECT_EQ(forked->segments[1].parent, 1);
            EXPECT_EQ(forked->segments[1].location, QPointF(10, 0));
            EXPECT_EQ(forked->segments[2].id, 4);
            EXPECT_EQ(forked->segments[2].parent, 1);
            EXPECT_EQ(forked->segments[2].location, QPointF(0, 10));
            // The figure that hung on the removed bone stays, free.
            const Figure* freed = after.findFigure(9);
            ASSERT_NE(freed, nullptr);
            EXPECT_EQ(freed->attachedFigure, -1);
        }
        // The case that recorded nothing has no step of its own for Ctrl+Z to take back.
        if (c.recorded) {
            QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
            QApplication::processEvents();
            const Frame& undone = d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame);
            EXPECT_EQ(canvasDeleteFigureIds(undone), canvasDeleteFigureIds(before));
            // For the figure case this looks at figure 5, which must still have four bones; the
            // return of figure 7 itself is shown by the id lists above.
            const Figure* restored = undone.findFigure(c.pick == Pick::Segments ? 6 : 5);
            ASSERT_NE(restored, nullptr);
            EXPECT_EQ(restored->segments.size(), c.pick == Pick::Segments ? 2u : 4u);
        }
    }
}

} // namespace
