/*
 * Opens the inline text editor of the timeline's layer column, closes it in different ways and
 * checks what ends up in the shared Director. The fixtures build a small scene, show a real
 * timeline and turn layer numbers into rows; the tests then open the editor by double click or
 * direct call, type, and commit or cancel. Results are read from the layer names, the opacity
 * keys, the undo list and sceneModified. Events are processed after showing or closing a window,
 * since focus changes can arrive through the queue.
 */
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/rename_line_edit.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three layers in a shown timeline; the column is driven by plain events.
class LayerRename : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 3);
        timeline.resize(600, 300);
        timeline.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { QCoreApplication::processEvents(); }

    ATLayerPanel* panel() { return timeline.layerPanel(); }
    // Row numbers follow what the timeline displays, not the layer index, so tests look the row
    // up. The kind has to match as well, because an effect row belongs to a layer too. Without a
    // match the result is -1.
    int rowOfLayer(int layer)
    {
        const std::vector<TimelineRow> rows = timelineRows(&timeline);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == layer)
                return i;
        return -1;
    }
    // The ways a person closes an open editor: Return; the focus going to another window; or a
    // click on the track area, which the windowing system hands to the popup editor as a press
    // outside it while the popup holds the pointer.
    enum class Close {
        Return,
        FocusElsewhere,
        ClickElsewhere,
    };
    static const char* closeName(Close how)
    {
        return how == Close::Return           ? "Return"
               : how == Close::FocusElsewhere ? "the focus going elsewhere"
                                              : "a click on the tracks";
    }
    // Callers must not use the editor pointer after this call, as closing ends the editor; they
    // ask the panel for inlineEditor() again.
    void close(RenameLineEdit* editor, Close how)
    {
        switch (how) {
        case Close::Return:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Close::FocusElsewhere: {
            // Lives to the end of this case, so the events are processed while the other window is
            // still there to take the focus.
            QWidget other;
            other.show();
            other.activateWindow();
            QCoreApplication::processEvents();
            break;
        }
        case Close::ClickElsewhere: {
            const QPoint global = timeline.trackContent()->mapToGlobal(QPoint(300, 20));
            // The click goes to the editor's own window, with the position converted to its
            // coordinates; the point lies outside the editor's rectangle, which is how a popup is
            // told of a press elsewhere.
            QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {},
                              editor->mapFromGlobal(global));
            break;
        }
        }
        QCoreApplication::processEvents();
    }
    void doubleClick(QPoint pos)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(pos),
                          panel()->mapToGlobal(QPointF(pos)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(panel(), &event);
    }

    // The Director is one object for the whole process, so changes outlive a test; SetUp rebuilds
    // the layers, and tests clear sceneModified before the step they judge.
    Director& d = Director::instance();
    AdvancedTimeline timeline;
};

TEST_F(LayerRename, ADoubleClickOnTheNameOpensTheEditorAndItsTrimmedTextBecomesTheName)
{
    const int row = rowOfLayer(1);
    ASSERT_GE(row, 0);
    doubleClick({60, row * kTimelineRowHeight + 14});
    RenameLineEdit* editor = panel()->inlineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(panel()->renameRow(), row);
    EXPECT_EQ(editor->text(), QStringLiteral("L1"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("L1"));
    d.sceneModified = false;
    editor->setText(QStringLiteral("  Walk cycle "));
    panel()->commitLayerRename();
    EXPECT_EQ(d.layers[1].name, QStringLiteral("Walk cycle"));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(panel()->inlineEditor(), nullptr);
    EXPECT_EQ(panel()->renameRow(), -1);
}

TEST_F(LayerRename, ANameOfSpacesIsStoredEmptyAndOffersTheDefaultLabelNextTime)
{
    const int row = rowOfLayer(2);
    panel()->beginLayerRename(row);
    ASSERT_NE(panel()->inlineEditor(), nullptr);
    panel()->inlineEditor()->setText(QStringLiteral("   "));
    panel()->commitLayerRename();
    EXPECT_TRUE(d.layers[2].name.isEmpty());
    panel()->beginLayerRename(row);
    ASSERT_NE(panel()->inlineEditor(), nullptr);
    // The stored name stays empty; the label offered here comes from the index plus one, 2 + 1 =
    // 3.
    EXPECT_EQ(panel()->inlineEditor()->text(), QStringLiteral("Layer 3"));
}

TEST_F(LayerRename, EscapeDropsTheEditWithoutRenaming)
{
    panel()->beginLayerRename(rowOfLayer(0));
    RenameLineEdit* editor = panel()->inlineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Other"));
    d.sceneModified = false;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &escape);
    EXPECT_EQ(panel()->inlineEditor(), nullptr);
    EXPECT_EQ(panel()->renameRow(), -1);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("L0"));
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(LayerRename, ADoubleClickOnTheEyeTheLockOrTheColourStripDoesNotRename)
{
    const int row = rowOfLayer(1);
    const TimelineRow t = timelineRowAt(row, &timeline);
    std::vector<QPoint> points = {panel()->eyeRect(row).center(),
                                  panel()->lockRect(row).center(),
                                  {3, row * kTimelineRowHeight + 14}};
    // A row may have no expander, and the centre of an empty rectangle would be a meaningless
    // point, so it is added only when there is one.
    const QRect expander = panel()->expanderRect(row, t);
    if (expander.isValid() && !expander.isEmpty())
        points.push_back(expander.center());
    for (const QPoint& p : points) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        doubleClick(p);
        EXPECT_EQ(panel()->inlineEditor(), nullptr);
    }
}

// The editor as a person closes it: Return, or the focus going elsewhere. Return commits once;
// the focus loss that follows finds no editor.
TEST_F(LayerRename, ANameTypedInTheEditorIsTakenAtReturnOrWhenTheFocusLeaves)
{
    for (Close how : {Close::Return, Close::FocusElsewhere, Close::ClickElsewhere}) {
        SCOPED_TRACE(closeName(how));
        // Starts each pass from the name L1. Without this the second pass would find Walk already
        // stored, and the name check would hold even if nothing was committed.
        vktest::setTimelineLayers(d, 3);
        const int row = rowOfLayer(1);
        vktest::doubleClickAt(panel(), {60, row * kTimelineRowHeight + 14});
        RenameLineEdit* editor = panel()->inlineEditor();
        ASSERT_NE(editor, nullptr);
        d.sceneModified = false;
        // The editor opens with its text selected, so typing replaces L1; otherwise the result
        // would be L1 Walk. The outer spaces are trimmed on commit.
        QTest::keyClicks(editor, QStringLiteral(" Walk "));
        close(editor, how);
        EXPECT_EQ(d.layers[1].name, QStringLiteral("Walk"));
        EXPECT_TRUE(d.sceneModified);
        EXPECT_EQ(panel()->inlineEditor(), nullptr);
        EXPECT_EQ(panel()->renameRow(), -1);
    }
}

// A double click on a name by mistake, closed without typing, is no edit: the scene stays
// unmodified, and a layer without a name keeps none, so its label goes on following its index.
TEST_F(LayerRename, TheEditorClosedUntouchedRenamesNothing)
{
    d.layers[0].name.clear();
    for (int layer : {1, 0}) {
        const QString name = d.layers[std::size_t(layer)].name;
        for (Close how : {Close::Return, Close::FocusElsewhere, Close::ClickElsewhere}) {
            SCOPED_TRACE(testing::Message() << "layer " << layer << ", " << closeName(how));
            d.sceneModified = false;
            const int row = rowOfLayer(layer);
            vktest::doubleClickAt(panel(), {60, row * kTimelineRowHeight + 14});
            RenameLineEdit* editor = panel()->inlineEditor();
            ASSERT_NE(editor, nullptr);
            // The nameless layer is offered its label, index 0 + 1, as text; the name check below
            // fails if closing stores that text.
            EXPECT_EQ(editor->text(), name.isEmpty() ? QStringLiteral("Layer 1") : name);
            close(editor, how);
            ASSERT_EQ(panel()->inlineEditor(), nullptr);
            EXPECT_EQ(d.layers[std::size_t(layer)].name, name);
            EXPECT_FALSE(d.sceneModified);
        }
    }
}

// Layer 1 has effect keys at 0 (50 %) and 10 (100 %), tweened linearly; at frame 5 the column
// shows the tweened opacity rounded to a whole percent.
class LayerOpacityEditor : public LayerRename
{
protected:
    void SetUp() override
    {
        LayerRename::SetUp();
        d.layers[1].frames[12] = Frame();
        // Indexing creates the key if it is missing. A linear tween from 50 to 100 gives 50 + 50 *
        // 5 / 10 = 75 percent at frame 5, which is neither key's own value.
        d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
        d.layers[1].layerFxKeyframes[0].stackTweenType = 1;
        d.layers[1].layerFxKeyframes[10].stackOpacity = 1.0;
        d.activeLayer = 1;
        d.setPlayheadAt(5, true, false);
        timeline.setLayerFxTimelineExpanded(1, true);
        // The effect row is looked up after the layer has been expanded. A failed ASSERT in SetUp
        // makes gtest skip the test body, so no test runs with row -1.
        row = vktest::timelineRowOf(&timeline, TimelineRowKind::LayerFx, 1);
        ASSERT_GE(row, 0);
        number = QPoint(110, row * kTimelineRowHeight + 14);
        // Guards the hard-coded x 110: if the layout moves the number, the failure appears here
        // and not as a puzzling missing editor later.
        ASSERT_TRUE(panel()->sliderValueRect(row).contains(number));
    }
    RenameLineEdit* openEditor()
    {
        vktest::doubleClickAt(panel(), number);
        return panel()->inlineEditor();
    }
    std::vector<int> keys()
    {
        std::vector<int> out;
        for (const auto& [f, key] : d.layers[1].layerFxKeyframes)
            out.push_back(f);
        return out;
    }
    int row = -1;
    QPoint number;
};

// Opened and closed without typing, the editor writes no key of the rounded percent it showed,
// records no step and leaves the scene unmodified.
TEST_F(LayerOpacityEditor, ClosedUntouchedItWritesNoKey)
{
    const int shown = ATLayerPanel::layerFxOpacityPercent(1);
    ASSERT_NE(shown, 50);
    ASSERT_NE(shown, 100);
    for (Close how : {Close::Return, Close::FocusElsewhere, Close::ClickElsewhere}) {
        SCOPED_TRACE(closeName(how));
        d.sceneModified = false;
        const std::size_t before = Undo::instance().undos().size();
        RenameLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::number(shown));
        close(editor, how);
        ASSERT_EQ(panel()->inlineEditor(), nullptr);
        EXPECT_EQ(keys(), (std::vector<int>{0, 10}));
        EXPECT_EQ(Undo::instance().undos().size(), before);
        EXPECT_FALSE(d.sceneModified);
    }
}

// A number typed and taken with Return or a click elsewhere is set at the playhead as one step.
TEST_F(LayerOpacityEditor, ANumberTypedIsSetAtThePlayheadAsOneStep)
{
    for (Close how : {Close::Return, Close::ClickElsewhere}) {
        SCOPED_TRACE(closeName(how));
        // Removes the key set by the previous pass, so the list 0, 5, 10 below proves a new write.
        // In the first pass there is nothing to erase.
        d.layers[1].layerFxKeyframes.erase(5);
        d.sceneModified = false;
        const std::size_t before = Undo::instance().undos().size();
        RenameLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("30"));
        close(editor, how);
        EXPECT_EQ(panel()->inlineEditor(), nullptr);
        EXPECT_EQ(keys(), (std::vector<int>{0, 5, 10}));
        // at(5) throws for a missing key, so the test stops here first. The typed 30 is a
        // percentage and is stored as the fraction 0.3.
        ASSERT_EQ(d.layers[1].layerFxKeyframes.count(5), 1u);
        EXPECT_NEAR(d.layers[1].layerFxKeyframes.at(5).stackOpacity, 0.3, 1e-12);
        EXPECT_EQ(Undo::instance().undos().size(), before + 1);
        EXPECT_TRUE(d.sceneModified);
    }
}

// Uses no fixture, since the timeline itself has to be destroyed in the middle of the test while
// its editor is open.
TEST(LayerRenameEditor, AnEditorLeftOpenWhenTheColumnGoesAwayNeverReachesIt)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2);
    {
        AdvancedTimeline gone;
        gone.resize(600, 300);
        gone.show();
        QCoreApplication::processEvents();
        gone.layerPanel()->beginLayerRename(0);
        ASSERT_NE(gone.layerPanel()->inlineEditor(), nullptr);
    }
    // Showing another window moves the focus; the old editor must not commit into the old column.
    AdvancedTimeline next;
    next.resize(600, 300);
    next.show();
    // The focus change is delivered here, when the first timeline no longer exists; an editor that
    // outlived it and tried to commit would call into a destroyed panel.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.layers[0].name, QStringLiteral("L0"));
    EXPECT_EQ(d.layers[1].name, QStringLiteral("L1"));
}

} // namespace
