#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/rename_line_edit.h"

#include "director/core/director.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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
    int rowOfLayer(int layer)
    {
        const std::vector<TimelineRow> rows = timelineRows(&timeline);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == layer)
                return i;
        return -1;
    }
    void doubleClick(QPoint pos)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(pos),
                          panel()->mapToGlobal(QPointF(pos)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(panel(), &event);
    }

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
    const QRect expander = panel()->expanderRect(row, t);
    if (expander.isValid() && !expander.isEmpty())
        points.push_back(expander.center());
    for (const QPoint& p : points) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        doubleClick(p);
        EXPECT_EQ(panel()->inlineEditor(), nullptr);
    }
}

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
    QCoreApplication::processEvents();
    EXPECT_EQ(d.layers[0].name, QStringLiteral("L0"));
    EXPECT_EQ(d.layers[1].name, QStringLiteral("L1"));
}

} // namespace
