#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/rename_line_edit.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/gradient.h"
#include "seams/recording_user_messages.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// A column whose colour dialog and menu answer from the test.
class AnsweringLayerPanel : public ATLayerPanel
{
public:
    using ATLayerPanel::ATLayerPanel;
    QColor colourAnswer;
    int colourAsked = 0;
    QString menuChoice;
    std::vector<std::pair<QString, bool>> lastMenu;

protected:
    QColor askLayerColor(const QColor&) override
    {
        ++colourAsked;
        return colourAnswer;
    }
    QAction* execMenu(QMenu& menu, const QPoint&) override
    {
        lastMenu.clear();
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            if (a->isSeparator())
                continue;
            lastMenu.emplace_back(a->text(), a->isEnabled());
            if (a->text() == menuChoice)
                chosen = a;
        }
        return chosen;
    }
};

// A timeline that counts the Director's refreshes of it.
class CountingTimeline : public AdvancedTimeline
{
public:
    int refreshes = 0;
    void refresh() override
    {
        ++refreshes;
        AdvancedTimeline::refresh();
    }
};

// Three layers named L0..L2 (L2 at the top of the column), each with keys at 0 and 4; the column
// under test stands over the timeline's rows.
class LayerColumn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 3, {0, 4});
        d.sceneModified = false;
        panel = new AnsweringLayerPanel(&timeline);
        panel->resize(130, 400);
        // The Director tells the timeline of every change of the layer stack, as in the window.
        d.advancedTimeline = &timeline;
    }
    void TearDown() override { d.advancedTimeline = nullptr; }

    int rowOfLayer(int layer, TimelineRowKind kind = TimelineRowKind::Layer)
    {
        return vktest::timelineRowOf(&timeline, kind, layer);
    }
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(pos), panel->mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &event);
    }
    void press(QPoint p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void move(QPoint p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint p) { send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move(QPoint(from.x(), from.y() + (to.y() > from.y() ? 1 : -1)));
        move(to);
        release(to);
    }
    QStringList order()
    {
        QStringList names;
        for (const Layer& l : d.layers)
            names << l.name;
        return names;
    }
    double opacityAt(int layer, int frame)
    {
        return d.layers[std::size_t(layer)].layerFxKeyframes.at(frame).stackOpacity;
    }

    Director& d = Director::instance();
    CountingTimeline timeline;
    AnsweringLayerPanel* panel = nullptr;
};

TEST_F(LayerColumn, DraggingALayerToABlockBoundaryMovesIt)
{
    ASSERT_GT(QApplication::startDragDistance(), 1);
    const int top = kTimelineRowHeight * 3;
    struct Case
    {
        int layer;
        int boundaryY;
        QStringList order;
    };
    // Boundaries lie at y 0, 28, 56 and 84; the top layer (row 0) is layer 2. The top layer to the
    // bottom boundary goes from index 2 to 0, the bottom one to the top from 0 to 2, and a layer
    // dropped on either boundary of its own block stays.
    for (const Case& c : {Case{2, top, {"L2", "L0", "L1"}}, Case{0, 0, {"L1", "L2", "L0"}},
                          Case{1, 28, {"L0", "L1", "L2"}}, Case{1, 56, {"L0", "L1", "L2"}}}) {
        vktest::setTimelineLayers(d, 3, {0, 4});
        const int row = rowOfLayer(c.layer);
        ASSERT_GE(row, 0);
        drag({60, row * kTimelineRowHeight + 14}, {60, c.boundaryY});
        EXPECT_EQ(order(), c.order) << "layer " << c.layer << " to " << c.boundaryY;
        EXPECT_FALSE(panel->layerDragActive());
        EXPECT_EQ(panel->dropSlot(), -1);
    }
}

// The top layer (index 2) with its effect rows and its clip 1's property rows open, dragged to
// the bottom: both stay open on it at index 0, and the layers now at indexes 1 and 2 open none.
TEST_F(LayerColumn, ALayersOpenEffectRowsGoWithItWhenItIsDragged)
{
    timeline.setLayerFxTimelineExpanded(2, true);
    timeline.setFxClipTimelineExpanded(QStringLiteral("L2:1"), true);
    timeline.setFxClipTimelineExpanded(QStringLiteral("S:1"), true);
    const int row = rowOfLayer(2);
    ASSERT_GE(row, 0);
    // The open rows sit under the top layer's own: the bottom boundary is below layer 0's row.
    const int bottom = (rowOfLayer(0) + 1) * kTimelineRowHeight;
    drag({60, row * kTimelineRowHeight + 14}, {60, bottom});
    ASSERT_EQ(order(), (QStringList{"L2", "L0", "L1"}));
    EXPECT_TRUE(timeline.isLayerFxTimelineExpanded(0));
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(2));
    EXPECT_TRUE(timeline.isFxClipTimelineExpanded(QStringLiteral("L0:1")));
    EXPECT_FALSE(timeline.isFxClipTimelineExpanded(QStringLiteral("L2:1")));
    EXPECT_TRUE(timeline.isFxClipTimelineExpanded(QStringLiteral("S:1"))) << "a scene clip's stay";
}

// The open effect rows belong to a layer, not to its index: they stay on it when a drag, a
// delete or a duplicate below it moves it, and when Undo and Redo move it back and forth.
TEST_F(LayerColumn, OpenEffectRowsStayOnTheirLayerThroughUndoAndRedo)
{
    const auto openOn = [&](const QString& name) {
        QStringList open;
        for (int i = 0; i < int(d.layers.size()); ++i) {
            const bool rows = timeline.isLayerFxTimelineExpanded(i);
            const bool clip = timeline.isFxClipTimelineExpanded(QStringLiteral("L%1:1").arg(i));
            if (rows || clip)
                open << d.layers[std::size_t(i)].name + (rows && clip ? "" : " (partly)");
        }
        return open == QStringList{name}
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << open.join(u',').toStdString();
    };
    const auto rightClickChoose = [&](int layer, const char* choice) {
        panel->menuChoice = QString::fromLatin1(choice);
        const QPoint pos(60, rowOfLayer(layer) * kTimelineRowHeight + 14);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
        QCoreApplication::sendEvent(panel, &event);
    };
    struct Case
    {
        const char* what;
        std::function<void()> change;
        QStringList order;
    };
    const std::vector<Case> cases = {
        {"the top layer dragged to the bottom",
         [&] {
             const int row = rowOfLayer(2);
             drag({60, row * kTimelineRowHeight + 14},
                  {60, (rowOfLayer(0) + 1) * kTimelineRowHeight});
         },
         {"L2", "L0", "L1"}},
        {"the bottom layer deleted", [&] { rightClickChoose(0, "Delete Layer"); }, {"L1", "L2"}},
        {"the bottom layer duplicated",
         [&] { rightClickChoose(0, "Duplicate Layer"); },
         {"L0", "L0 copy", "L1", "L2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vktest::setTimelineLayers(d, 3, {0, 4});
        timeline.refresh();
        for (int i = 0; i < 3; ++i) {
            timeline.setLayerFxTimelineExpanded(i, false);
            timeline.setFxClipTimelineExpanded(QStringLiteral("L%1:1").arg(i), false);
        }
        // Layer L2, the top one, with its effect rows and its clip 1's property rows open.
        timeline.setLayerFxTimelineExpanded(2, true);
        timeline.setFxClipTimelineExpanded(QStringLiteral("L2:1"), true);
        ASSERT_TRUE(openOn("L2"));
        c.change();
        ASSERT_EQ(order(), c.order);
        EXPECT_TRUE(openOn("L2"));
        Undo::instance().undoIt();
        ASSERT_EQ(order(), (QStringList{"L0", "L1", "L2"}));
        EXPECT_TRUE(openOn("L2")) << "after Undo";
        Undo::instance().redo();
        ASSERT_EQ(order(), c.order);
        EXPECT_TRUE(openOn("L2")) << "after Redo";
    }
}

TEST_F(LayerColumn, LeavingTheColumnCancelsALayerDrag)
{
    const int row = rowOfLayer(2);
    press({60, row * kTimelineRowHeight + 14});
    move({60, 80});
    EXPECT_TRUE(panel->layerDragActive());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel, &leave);
    release({60, 84});
    EXPECT_EQ(order(), (QStringList{"L0", "L1", "L2"}));
}

// On a hidden layer the switch says why in a message box, which takes the press's release: the
// drag the press prepared must not follow the pointer afterwards, nor move the layer at the
// release of the next press elsewhere.
TEST_F(LayerColumn, APressWhoseReleaseAMessageTookLeavesNoLayerDrag)
{
    d.layers[2].visible = false;
    d.activeLayer = 0;
    vktest::userMessages().clear();
    const int hiddenRow = rowOfLayer(2);
    const int otherRow = rowOfLayer(0);
    ASSERT_GE(hiddenRow, 0);
    ASSERT_GE(otherRow, 0);
    const QPoint name(60, hiddenRow * kTimelineRowHeight + 14);
    press(name); // its release went to the message box
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(d.activeLayer, 0);

    // Back over the column with no button held, 20 px down and on over another row.
    for (int y : {name.y() + 20, otherRow * kTimelineRowHeight + 14})
        send(QEvent::MouseMove, {60, y}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(panel->layerDragActive());
    EXPECT_EQ(panel->dropSlot(), -1) << "no insertion line";

    // A click on another layer's lock locks it and moves no layer.
    const QPoint lock = panel->lockRect(otherRow).center();
    press(lock);
    release(lock);
    EXPECT_TRUE(d.layers[0].locked);
    EXPECT_EQ(order(), (QStringList{"L0", "L1", "L2"}));
}

TEST_F(LayerColumn, ANumberScrubMovesOnePercentPerPixelWithinBounds)
{
    d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
    timeline.setLayerFxTimelineExpanded(1, true);
    const int row = rowOfLayer(1, TimelineRowKind::LayerFx);
    ASSERT_GE(row, 0);
    const int y = row * kTimelineRowHeight + 14;
    const QPoint number(110, y);
    ASSERT_TRUE(panel->sliderValueRect(row).contains(number));
    const std::size_t before = Undo::instance().undos().size();

    press(number);
    move({111, y}); // within a pixel: nothing yet
    EXPECT_DOUBLE_EQ(opacityAt(1, 0), 0.5);
    move({117, y});
    EXPECT_NEAR(opacityAt(1, 0), 0.57, 1e-12);
    release({117, y});
    EXPECT_NEAR(opacityAt(1, 0), 0.57, 1e-12);
    EXPECT_EQ(Undo::instance().undos().size(), before + 1);

    press(number);
    move({110 + 80, y});
    EXPECT_DOUBLE_EQ(opacityAt(1, 0), 1.0);
    move({110 - 200, y});
    EXPECT_DOUBLE_EQ(opacityAt(1, 0), 0.0);
    release({110 - 200, y});
}

TEST_F(LayerColumn, ThePressWithoutAMoveOnTheNumberChangesNothing)
{
    d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
    timeline.setLayerFxTimelineExpanded(1, true);
    const int row = rowOfLayer(1, TimelineRowKind::LayerFx);
    const std::size_t before = Undo::instance().undos().size();
    press({110, row * kTimelineRowHeight + 14});
    release({110, row * kTimelineRowHeight + 14});
    EXPECT_EQ(Undo::instance().undos().size(), before);
    EXPECT_DOUBLE_EQ(opacityAt(1, 0), 0.5);
}

TEST_F(LayerColumn, TheOpacityEditorTakesWholeNumbersAndDropsAnythingElse)
{
    d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
    timeline.setLayerFxTimelineExpanded(1, true);
    const int row = rowOfLayer(1, TimelineRowKind::LayerFx);
    struct Case
    {
        QString typed;
        double opacity;
    };
    // Typed over the shown number, which the editor opens selected; an empty text is the number
    // deleted, which Return does not take: it closes when the focus goes elsewhere.
    for (const Case& c : {Case{"", 0.5}, Case{"75", 0.75}, Case{" 20 ", 0.2}}) {
        vktest::doubleClickAt(panel, {110, row * kTimelineRowHeight + 14});
        RenameLineEdit* editor = panel->inlineEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(panel->opacityEditLayer(), 1);
        EXPECT_EQ(editor->selectedText(), editor->text());
        if (c.typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        if (c.typed.isEmpty()) {
            EXPECT_EQ(panel->inlineEditor(), editor);
            QWidget other;
            other.show();
            other.activateWindow();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(panel->inlineEditor(), nullptr);
        EXPECT_EQ(panel->opacityEditLayer(), -1);
        EXPECT_NEAR(opacityAt(1, 0), c.opacity, 1e-12) << c.typed.toStdString();
    }
    // The validator keeps out what is not a number from 0 to 100.
    panel->beginOpacityValueEdit(1, row);
    int pos = 0;
    QString text = QStringLiteral("150");
    EXPECT_NE(panel->inlineEditor()->validator()->validate(text, pos), QValidator::Acceptable);
    QCoreApplication::processEvents();
}

// Two opacities typed in the column at frames 0 and 10 tween over the distance between the two
// effect keys: at frame f the opacity is 1 - 0.5 * f / 11, so the column shows 77 at frame 5 and
// 59 at frame 9, and 50 from frame 10 on.
TEST_F(LayerColumn, OpacitiesTypedAtTwoFramesTweenBetweenThem)
{
    d.layers[1].frames[12] = Frame();
    timeline.setLayerFxTimelineExpanded(1, true);
    const int row = rowOfLayer(1, TimelineRowKind::LayerFx);
    const auto typeOpacityAt = [&](int frame, const QString& typed) {
        d.setPlayheadAt(frame, true, false);
        vktest::doubleClickAt(panel, {110, row * kTimelineRowHeight + 14});
        RenameLineEdit* editor = panel->inlineEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    typeOpacityAt(0, QStringLiteral("100"));
    ASSERT_EQ(d.layers[1].layerFxKeyframes.count(0), 1u);
    // Linear, as picked in the Effects tab's stack blend list.
    d.layers[1].layerFxKeyframes.at(0).stackTweenType = 1;
    typeOpacityAt(10, QStringLiteral("50"));
    ASSERT_EQ(d.layers[1].layerFxKeyframes.size(), 2u);

    struct Case
    {
        int frame;
        int percent;
    };
    for (const Case& c : {Case{0, 100}, Case{5, 77}, Case{9, 59}, Case{10, 50}, Case{12, 50}}) {
        d.setPlayheadAt(c.frame, true, false);
        EXPECT_EQ(ATLayerPanel::layerFxOpacityPercent(1), c.percent) << "frame " << c.frame;
    }
}

TEST_F(LayerColumn, TheEyeHidesALayerButNeverTheLastVisibleOne)
{
    vktest::userMessages().clear();
    std::vector<std::pair<int, bool>> told;
    QObject::connect(panel, &ATLayerPanel::visibilityToggled,
                     [&told](int row, bool visible) { told.emplace_back(row, visible); });
    d.layers[0].visible = false;
    d.layers[1].visible = false;
    const int row = rowOfLayer(2);
    press(panel->eyeRect(row).center());
    EXPECT_TRUE(d.layers[2].visible);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(row, true));
    EXPECT_EQ(vktest::userMessages().texts().size(), 1u);

    d.layers[1].visible = true;
    press(panel->eyeRect(row).center());
    EXPECT_FALSE(d.layers[2].visible);
    EXPECT_EQ(told.back(), std::make_pair(row, false));
    // Visibility is no edit of the scene.
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(LayerColumn, LockAndColourChangeTheLayerAndMarkTheSceneModified)
{
    const int row = rowOfLayer(0);
    d.activeLayer = 0;
    d.selectedFigures = {1};
    press(panel->lockRect(row).center());
    EXPECT_TRUE(d.layers[0].locked);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.sceneModified);

    d.sceneModified = false;
    panel->colourAnswer = QColor();
    press({3, row * kTimelineRowHeight + 14});
    EXPECT_EQ(panel->colourAsked, 1);
    EXPECT_FALSE(d.sceneModified);
    panel->colourAnswer = QColor(10, 20, 30);
    press({6, row * kTimelineRowHeight + 14});
    EXPECT_EQ(panel->colourAsked, 2);
    EXPECT_EQ(d.layers[0].color, QColor(10, 20, 30));
    EXPECT_TRUE(d.sceneModified);
    // x 7 is past the strip: no dialog.
    press({7, row * kTimelineRowHeight + 14});
    release({7, row * kTimelineRowHeight + 14});
    EXPECT_EQ(panel->colourAsked, 2);
}

// The effects page shows the active layer's effects greyed while the layer is locked: a click on
// the lock, either way, tells it at once.
TEST_F(LayerColumn, LockingAndUnlockingTheActiveLayerTellsTheEffectsPage)
{
    struct EffectsPage : vktest::FakeProperties
    {
        std::vector<bool> editable;
        bool isFxOpen() const override { return true; }
        void setLayerFxEditable(bool on) override { editable.push_back(on); }
    } page;
    d.setProperties(&page);
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures.clear();
    const int row = rowOfLayer(0);
    press(panel->lockRect(row).center());
    release(panel->lockRect(row).center());
    ASSERT_TRUE(d.layers[0].locked);
    ASSERT_FALSE(page.editable.empty());
    EXPECT_FALSE(page.editable.back());
    page.editable.clear();
    press(panel->lockRect(row).center());
    release(panel->lockRect(row).center());
    ASSERT_FALSE(d.layers[0].locked);
    ASSERT_FALSE(page.editable.empty());
    EXPECT_TRUE(page.editable.back());
    d.setProperties(nullptr);
}

// The colour dialog closed with OK on the colour the layer already has changes nothing, so the
// scene stays as saved.
TEST_F(LayerColumn, TheLayersOwnColourChosenAgainIsNoEdit)
{
    const int row = rowOfLayer(1);
    d.layers[1].color = QColor(10, 20, 30);
    panel->colourAnswer = QColor(10, 20, 30);
    press({3, row * kTimelineRowHeight + 14});
    release({3, row * kTimelineRowHeight + 14});
    ASSERT_EQ(panel->colourAsked, 1);
    EXPECT_EQ(d.layers[1].color, QColor(10, 20, 30));
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(LayerColumn, AVolumeDragIsOneStepThatKeepsTheDraggedVolume)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/v.wav");
    const int id = d.soundClips.insert(0, k);
    timeline.setSoundTimelineExpanded(true);
    const std::vector<TimelineRow> rows = timelineRows(&timeline);
    int row = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].kind == TimelineRowKind::SoundClip)
            row = i;
    ASSERT_GE(row, 0);
    const QRect track = panel->sliderTrackRect(row, rows[std::size_t(row)]);
    const int y = row * kTimelineRowHeight + 14;
    const std::size_t before = Undo::instance().undos().size();
    // Volume = (x - track left) x 120 / track width, rounded.
    const int x1 = track.left() + track.width() / 2;
    press({x1, y});
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume,
              int(std::lround((x1 - track.left()) * 120.0 / track.width())));
    move({track.left() + track.width() / 4, y});
    release({track.left() + track.width() / 4, y});
    const int expected = int(std::lround((track.width() / 4) * 120.0 / track.width()));
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, expected);
    EXPECT_EQ(Undo::instance().undos().size(), before + 1);
}

// The timeline is the control under the pointer while its volume band is dragged: it is laid out
// again (and scrolled to the playhead) only once the drag lets go.
TEST_F(LayerColumn, AVolumeDragRefreshesTheTimelineOnlyOnItsRelease)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/v.wav");
    const int id = d.soundClips.insert(0, k);
    timeline.setSoundTimelineExpanded(true);
    const int row = rowOfLayer(-1, TimelineRowKind::SoundClip);
    ASSERT_GE(row, 0);
    const QRect track = panel->sliderTrackRect(row, timelineRows(&timeline)[std::size_t(row)]);
    const int y = row * kTimelineRowHeight + 14;
    // The press selects the clip, which shows the selection in the timeline; the drag's own
    // steps follow.
    press({track.left() + 2, y});
    timeline.refreshes = 0;
    for (int i = 1; i <= 10; ++i)
        move({track.left() + 2 + i * (track.width() - 4) / 10, y});
    EXPECT_EQ(timeline.refreshes, 0);
    // Volume = (x - track left) x 120 / track width, rounded.
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume,
              int(std::lround((track.width() - 2) * 120.0 / track.width())));
    release({track.right(), y});
    EXPECT_EQ(timeline.refreshes, 1);
}

// No row menu opens while the left button drags: its Delete Layer would shift the layer the
// drag then commits to, and it would take the drag's release.
TEST_F(LayerColumn, NoRowMenuOpensDuringALeftDrag)
{
    d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
    timeline.setLayerFxTimelineExpanded(1, true);
    const int fxRow = rowOfLayer(1, TimelineRowKind::LayerFx);
    ASSERT_GE(fxRow, 0);
    const auto rightClick = [&](int row) {
        const QPoint pos(60, row * kTimelineRowHeight + 14);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
        QCoreApplication::sendEvent(panel, &event);
    };
    panel->menuChoice = QStringLiteral("Delete Layer");
    const int y = fxRow * kTimelineRowHeight + 14;
    const std::size_t before = Undo::instance().undos().size();
    struct Gesture
    {
        const char* what;
        QPoint at;
    };
    // The number scrub, then a layer drag from the name of the top layer.
    for (const Gesture& g :
         {Gesture{"opacity number", {110, y}},
          Gesture{"layer drag", {60, rowOfLayer(2) * kTimelineRowHeight + 14}}}) {
        SCOPED_TRACE(g.what);
        panel->lastMenu.clear();
        press(g.at);
        move({g.at.x() + 7, g.at.y()});
        rightClick(rowOfLayer(0));
        EXPECT_TRUE(panel->lastMenu.empty());
        EXPECT_EQ(d.layers.size(), 3u);
        release({g.at.x() + 7, g.at.y()});
    }
    EXPECT_NEAR(opacityAt(1, 0), 0.57, 1e-12);
    EXPECT_EQ(Undo::instance().undos().size(), before + 1);
    EXPECT_EQ(order(), (QStringList{"L0", "L1", "L2"}));

    // With nothing held the menu opens again.
    rightClick(rowOfLayer(0));
    EXPECT_FALSE(panel->lastMenu.empty());
    EXPECT_EQ(d.layers.size(), 2u);
}

TEST_F(LayerColumn, HidingTheColumnEndsAnOpacityDragWithItsCommit)
{
    d.layers[1].layerFxKeyframes[0].stackOpacity = 0.5;
    timeline.setLayerFxTimelineExpanded(1, true);
    const int row = rowOfLayer(1, TimelineRowKind::LayerFx);
    const int y = row * kTimelineRowHeight + 14;
    const std::size_t before = Undo::instance().undos().size();
    timeline.show();
    panel->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    press({110, y});
    move({120, y});
    EXPECT_NEAR(opacityAt(1, 0), 0.6, 1e-12);
    panel->hide();
    EXPECT_EQ(Undo::instance().undos().size(), before + 1);
    EXPECT_FALSE(Undo::instance().isPending());
}

TEST_F(LayerColumn, TheRowMenuDuplicatesAndDeletesOnlyWhileAnotherLayerRemains)
{
    auto rightClick = [&](int row) {
        const QPoint pos(60, row * kTimelineRowHeight + 14);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
        QCoreApplication::sendEvent(panel, &event);
    };
    panel->menuChoice = QStringLiteral("Duplicate Layer");
    rightClick(rowOfLayer(1));
    ASSERT_EQ(d.layers.size(), 4u);
    EXPECT_EQ(d.layers[2].name, QStringLiteral("L1 copy"));

    vktest::setTimelineLayers(d, 1, {0});
    panel->menuChoice = QStringLiteral("Delete Layer");
    rightClick(rowOfLayer(0));
    EXPECT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(panel->lastMenu.size(), 2u);
    EXPECT_TRUE(panel->lastMenu[0].second);
    EXPECT_FALSE(panel->lastMenu[1].second);
}

TEST_F(LayerColumn, TheRowMenuNeverLeavesAHiddenLayerActiveNorNoneDrawn)
{
    auto rightClick = [&](int row) {
        const QPoint pos(60, row * kTimelineRowHeight + 14);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
        QCoreApplication::sendEvent(panel, &event);
    };
    struct Row
    {
        const char* name;
        int layers;
        int hidden;
        int active;
        const char* choice;
        int onLayer;
        std::size_t layersAfter;
        int activeAfter;
        bool told;
    };
    const Row rows[] = {
        // The slot of a deleted layer goes to the nearest one drawn, not to the hidden one
        // that slid into it.
        {"delete the active layer above a hidden one", 3, 1, 0, "Delete Layer", 0, 2, 1, false},
        // Only hidden layers would stay: refused, as hiding the last one drawn is.
        {"delete the only layer drawn", 2, 1, 0, "Delete Layer", 0, 2, 0, true},
        // The copy of a hidden layer is hidden: the layer drawn stays active.
        {"duplicate a hidden layer", 3, 2, 0, "Duplicate Layer", 2, 4, 0, false},
        {"duplicate a hidden layer above the active one", 3, 0, 1, "Duplicate Layer", 0, 4, 2,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vktest::setTimelineLayers(d, row.layers, {0});
        timeline.refresh();
        d.layers[std::size_t(row.hidden)].visible = false;
        d.activeLayer = row.active;
        vktest::userMessages().clear();
        panel->menuChoice = QString::fromLatin1(row.choice);
        rightClick(rowOfLayer(row.onLayer));
        EXPECT_EQ(d.layers.size(), row.layersAfter);
        EXPECT_EQ(d.activeLayer, row.activeAfter);
        ASSERT_GE(d.activeLayer, 0);
        EXPECT_TRUE(d.layers[std::size_t(d.activeLayer)].visible);
        EXPECT_EQ(vktest::userMessages().texts(),
                  row.told ? std::vector<QString>{QStringLiteral(
                                 "At least one layer needs to be visible.")}
                           : std::vector<QString>{});
    }
}

TEST_F(LayerColumn, DeletingTheActiveLayerLeavesTheKeyUnderThePlayheadOfTheNextOneSelected)
{
    // The active layer has keys 0, 6 and 12 with the playhead on 6; the one left after the
    // delete has keys 0 and 12, so 6 is an in-between of it: a background colour then goes to
    // frame 6, not to a key read from the deleted layer's selection.
    vktest::setTimelineLayers(d, 2, {0, 12});
    d.layers[0].frames[6] = Frame();
    timeline.refresh();
    d.switchLayer(0);
    d.setPlayheadAt(6, true, false);
    ASSERT_EQ(d.selectedFrames, std::vector<int>{6});
    const QPoint pos(60, rowOfLayer(0) * kTimelineRowHeight + 14);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
    panel->menuChoice = QStringLiteral("Delete Layer");
    QCoreApplication::sendEvent(panel, &event);
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.playhead, 6);

    d.selectedFigures.clear();
    d.sceneKeys.clear();
    d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(Qt::white));
    d.setColor(QColor(Qt::red));
    std::map<int, QColor> keys;
    for (const auto& [frame, key] : d.sceneKeys.backgroundKeys)
        keys[frame] = key.paint.primaryColor();
    EXPECT_EQ(keys, (std::map<int, QColor>{{0, QColor(Qt::white)}, {6, QColor(Qt::red)}}));
}

} // namespace
