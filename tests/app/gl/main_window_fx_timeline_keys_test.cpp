// Effect keys deleted or moved on the advanced timeline while the effect's card is open: the
// card's next edit must not write the old keys back, and the saved project holds the keys the
// timeline shows.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/fx_property_catalog.h"
#include "model/fx_types.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/particle_scene_fx_widget.h"
#include "panels/properties.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Ties the emitter together across the test: emitterScene() gives this id to the effect, and the
// row search and motionFrames() both look for it again.
constexpr int kEmitterId = 0;

// Drives a whole window with the advanced timeline shown, using mouse events on the track area and
// registered commands. An effect test builds its scene with emitterScene() or glowScene(), which
// return the effect's row. It then deletes or drags the key at frame 10, edits a different
// property on the effect's card, and saves. The last check reads the saved file, so it sees a
// stale key that the card wrote back. The scene itself lives in the Director singleton, which the
// helpers change directly.
struct FxTimelineKeysWindow : ::testing::Test
{
    std::unique_ptr<MainWindow> window;
    Director& d = Director::instance();

    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so the tests can
        // use the window and its timeline without checking them again.
        ASSERT_TRUE(vktest::showWindow(*window));
        ASSERT_TRUE(window->applyAdvancedTimelineMode(true, false));
    }
    void TearDown() override { window.reset(); }

    AdvancedTimeline* timeline() { return window->timelineWidget()->advancedTimelineWidget(); }
    ATTrackContent* track() { return timeline()->trackContent(); }

    // The first effect row that the test picks.
    int rowWhere(const std::function<bool(const TimelineRow&)>& wanted)
    {
        // The rows are read anew on each call, and the result counts rows of every kind, not only
        // effect rows, because at() turns it straight into a height on the track area.
        const std::vector<TimelineRow> rows = timelineRows(timeline());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == TimelineRowKind::FxItem && wanted(rows[i]))
                return static_cast<int>(i);
        // Callers must check for -1 before they use the row: at() would turn it into a point half
        // a row above the track area.
        return -1;
    }
    // The middle of a frame's cell, in the track area's own coordinates. If frames were 10 pixels
    // wide, frame 12 would give x = 125, clear of the borders with its neighbours.
    static QPoint at(int frame, int row)
    {
        const int w = timelineFrameWidth();
        return {frame * w + w / 2, row * kTimelineRowHeight + kTimelineRowHeight / 2};
    }
    void send(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
    {
        // Qt's convention for mouse events: a move names no button as its cause and reports the
        // held ones in buttons, while a release names the left button but no longer holds it.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), track()->mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        // Delivery is synchronous, so the event can live on the stack. Whatever the handler posted
        // then runs in processEvents(), before the next step looks at the result.
        QCoreApplication::sendEvent(track(), &event);
        QCoreApplication::processEvents();
    }
    void clickKey(int frame, int row)
    {
        send(QEvent::MouseButtonPress, at(frame, row), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(frame, row), Qt::NoButton);
    }
    void dragKey(int from, int to, int row)
    {
        send(QEvent::MouseButtonPress, at(from, row), Qt::LeftButton);
        // Walks one frame at a time in either direction, starting with a move on the pressed cell
        // itself. From 10 to 12 the moves are at 10 and 11 here, and the line below adds 12.
        for (int f = from; f != to; f += to > from ? 1 : -1)
            send(QEvent::MouseMove, at(f, row), Qt::LeftButton);
        send(QEvent::MouseMove, at(to, row), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(to, row), Qt::NoButton);
    }
    // A failed ASSERT here leaves only this helper, so the calling test goes on with the failure
    // recorded. The enabled check matters because triggering a disabled action does nothing and
    // would otherwise pass unnoticed.
    void pressCommand(const char* id)
    {
        QAction* action = registeredCommand(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Types a value into a slider's field and commits it with Return, as a person does.
    static void typeInto(SliderEdit* slider, const char* text)
    {
        NumericLineEdit* field = slider->lineEdit();
        QTest::mouseClick(field, Qt::LeftButton);
        // The typed digits must replace the old value; without the selection they would be
        // inserted into it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Saves through the window and reads the file back as opening does.
    SceneLoad saveAndRead(const char* name)
    {
        const QString path = vktest::testTempDir() + QLatin1Char('/') + QLatin1String(name);
        // The answer has to be in place before the command runs, since the save takes its file
        // name from here.
        vktest::userMessages().fileAnswers = {path};
        pressCommand("save");
        SceneLoad load;
        QString error;
        // ASSERT cannot be used in a function that returns a value, so a failed read is recorded
        // and the caller still gets load in whatever state it was left.
        EXPECT_TRUE(d.loadXml(path, load, &error)) << error.toStdString();
        return load;
    }
    // Finds the first card of the wanted type in the list's layout. A null list gives null, and so
    // does a list without such a card; layout items that hold no widget are passed over.
    template <typename Card> Card* card(QWidget* list)
    {
        for (int i = 0; list && i < list->layout()->count(); ++i)
            if (auto* found = qobject_cast<Card*>(list->layout()->itemAt(i)->widget()))
                return found;
        return nullptr;
    }

    // A scene of 15 frames whose effect key at 0 holds a Particles emitter with location keys at
    // 0 and 10; the playhead on 10, the effects page open, the scene's effect rows unfolded.
    int emitterScene()
    {
        // A key on frame 14 stretches the scene to 15 frames, so both frame 10 and frame 12, where
        // the drags end, lie inside it.
        d.layers[0].frames[14] = Frame();
        SceneFx emitter;
        emitter.type = SceneFxParticles;
        emitter.particleEmitterId = kEmitterId;
        emitter.particleStartFrame = 0;
        emitter.particleEndFrame = -1;
        emitter.emitterMotion = {{0, 0.1, 0.2, 0.0, 0.0}, {10, 0.6, 0.7, 0.0, 0.0}};
        d.sceneKeys.fxAt(0) = {emitter};
        // The effect was written straight into the model, not through a command, so the cache, the
        // panel and the views have to be told by hand before the row is looked up.
        d.invalidateFinalFrameCache();
        d.setPlayheadAt(10, true, false);
        window->propertiesPanel()->showFxFrameOnly();
        timeline()->setSceneFxTimelineExpanded(true);
        d.updateProperties();
        d.updateViews(false);
        QCoreApplication::processEvents();
        return rowWhere([](const TimelineRow& row) {
            return row.item.isScene && row.item.emitterId == kEmitterId;
        });
    }
    ParticleSceneFxWidget* emitterCard()
    {
        return card<ParticleSceneFxWidget>(window->propertiesPanel()->tabControls().sceneFxList);
    }
    // Gathers the frames from every saved effect key without removing duplicates, so an old key
    // written back beside the moved one shows up: {0, 10, 12} instead of {0, 12}.
    static std::vector<int> motionFrames(const SceneLoad& load)
    {
        std::vector<int> frames;
        for (const auto& [key, stack] : load.propertyKeys.fxKeys)
            for (const SceneFx& fx : stack)
                if (fx.particleEmitterId == kEmitterId)
                    for (const EmitterMotionKey& k : fx.emitterMotion)
                        frames.push_back(k.frame);
        return frames;
    }

    // A stick figure whose Glow radius is keyed 4 at frame 0 and 20 at frame 10; the playhead
    // on 10, the effects page open, the layer's effect rows unfolded.
    int glowScene()
    {
        pressCommand("new_vrel");
        EXPECT_EQ(d.selectedFigures.size(), 1u);
        d.layers[0].frames[14] = Frame();
        FigureFx glow;
        glow.type = FigureFxGlow;
        glow.glowStrength = 0.3;
        d.figureFxStackSet({glow});
        Layer& layer = d.layers[0];
        // The stack just set must have become one clip on layer 0, because the radius keys are
        // written into that clip's property.
        EXPECT_EQ(layer.fxClips.size(), 1u);
        for (FxProperty& property : layer.fxClips.front().properties)
            if (property.id == QLatin1String("glowBlurRadius")) {
                // Starts from the Glow's own radius value and changes only its number. The first
                // key takes its copy at 4 before the number becomes 20 for the second.
                FxValue value = readFigureFxProperty(glow, property.id);
                property.animated = true;
                value.v = 4.0;
                property.keys = {{0, value, 0}};
                value.v = 20.0;
                property.keys.push_back({10, value, 0});
            }
        d.invalidateFinalFrameCache();
        d.setPlayheadAt(10, true, false);
        window->propertiesPanel()->showFxFrameOnly();
        timeline()->setLayerFxTimelineExpanded(0, true);
        d.updateProperties();
        d.updateViews(false);
        QCoreApplication::processEvents();
        return rowWhere([](const TimelineRow& row) {
            return row.item.scope == FxTimelineScope::Figure && row.item.layer == 0;
        });
    }
    GlowFxWidget* glowCard()
    {
        return card<GlowFxWidget>(window->propertiesPanel()->tabControls().figureFxList);
    }
    // Lists frame and value of each saved radius key. A property that is no longer animated adds
    // nothing, so the result also shows whether a single remaining key still counts as animation.
    static std::vector<std::pair<int, double>> radiusKeys(const SceneLoad& load)
    {
        std::vector<std::pair<int, double>> keys;
        for (const FxClip& clip : load.layers.layers.at(0).fxClips)
            for (const FxProperty& property : clip.properties)
                if (property.id == QLatin1String("glowBlurRadius") && property.animated)
                    for (const FxValueKey& key : property.keys)
                        keys.emplace_back(key.f, key.value.v);
        return keys;
    }
};

// Escape in the middle of a key drag on the track area ends the drag, though the window's
// Cancel command owns the key as a shortcut: the key stays where it was.
TEST_F(FxTimelineKeysWindow, EscapeDuringAKeyDragEndsItInTheWindow)
{
    d.sceneKeys.cameraKeys[2] = CameraKeyframe();
    timeline()->refresh();
    // The window's shortcuts answer only in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    track()->setFocus();
    QCoreApplication::processEvents();
    // rowWhere() accepts effect rows only, so the Camera section's row is searched for here.
    int row = -1;
    const std::vector<TimelineRow> rows = timelineRows(timeline());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::SceneSection &&
            rows[i].section == int(SceneSection::Camera))
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    send(QEvent::MouseButtonPress, at(2, row), Qt::LeftButton);
    // The moves stop without a release, so the drag is still running when Escape arrives.
    for (int f = 3; f <= 6; ++f)
        send(QEvent::MouseMove, at(f, row), Qt::LeftButton);
    // Without this check the test could pass with no drag ever started.
    ASSERT_NE(track()->dragMode(), TrackDragMode::None);
    QTest::keyClick(track(), Qt::Key_Escape);
    EXPECT_EQ(track()->dragMode(), TrackDragMode::None);
    // The late release must not finish the ended drag: the key has to be at 2 and none at 6.
    send(QEvent::MouseButtonRelease, at(6, row), Qt::NoButton);
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(2), 1u);
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(6), 0u);
}

// After a finished click on the track area, Escape is the window's again: the first press ends
// Join mode, and the keys the drag selected stay selected.
TEST_F(FxTimelineKeysWindow, EscapeAfterAFinishedRangeDragEndsJoinModeAtOnce)
{
    // Frame 1 holds no key of its own, so a drag from there selects a range and moves nothing.
    d.layers[0].frames[3] = Frame();
    d.layers[0].frames[5] = Frame();
    timeline()->refresh();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    int row = -1;
    const std::vector<TimelineRow> rows = timelineRows(timeline());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == 0)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    // From frame 1, inside key 0's span, over to frame 5: keys 3 and 5.
    send(QEvent::MouseButtonPress, at(1, row), Qt::LeftButton);
    for (int f = 2; f <= 5; ++f)
        send(QEvent::MouseMove, at(f, row), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(5, row), Qt::NoButton);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{3, 5}));
    // The release leaves the mode at Clicked, not None. Escape must not mistake that state for a
    // running drag, even with the focus on the track area.
    ASSERT_EQ(track()->dragMode(), TrackDragMode::Clicked);
    ASSERT_EQ(QApplication::focusWidget(), track());

    d.topBarJoinFiguresModeChanged(true);
    ASSERT_TRUE(d.joinFiguresMode);
    QTest::keyClick(track(), Qt::Key_Escape);
    EXPECT_FALSE(d.joinFiguresMode) << "the first Escape went to the track area";
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{3, 5}));
}

// The card is already open with both location keys when the key at 10 is deleted, so an edit that
// wrote back its old copy would restore it.
TEST_F(FxTimelineKeysWindow, ADeletedEmitterKeyStaysDeletedAfterTheCardIsEdited)
{
    const int row = emitterScene();
    ASSERT_GE(row, 0) << "no timeline row for the emitter";
    ParticleSceneFxWidget* before = emitterCard();
    ASSERT_NE(before, nullptr);

    clickKey(10, row);
    ASSERT_EQ(d.propSelectionKind, 5) << "the click did not select the emitter's key";
    pressCommand("delete");

    // Fetched again after the delete, as the panel may have replaced the card.
    ParticleSceneFxWidget* shown = emitterCard();
    ASSERT_NE(shown, nullptr);
    // Ground has nothing to do with the location keys, so this edit must leave them alone.
    QTest::mouseClick(shown->groundCheck, Qt::LeftButton);
    ASSERT_TRUE(shown->groundCheck->isChecked());

    const SceneLoad load = saveAndRead("deleted-emitter-key.vkproj");
    EXPECT_EQ(motionFrames(load), std::vector<int>{0}) << "the deleted key came back";
    // A card that wrote nothing at all would also pass the key check, so the edit itself must be
    // found in the file.
    bool grounded = false;
    for (const auto& [key, stack] : load.propertyKeys.fxKeys)
        for (const SceneFx& fx : stack)
            grounded = grounded || fx.particleGroundEnabled;
    EXPECT_TRUE(grounded) << "the card's own edit was lost";
}

TEST_F(FxTimelineKeysWindow, AMovedEmitterKeyIsNotWrittenBackAtItsOldFrame)
{
    const int row = emitterScene();
    ASSERT_GE(row, 0);
    dragKey(10, 12, row);
    // The moved key is still the last one, so back() must now read 12; otherwise the later check
    // would say nothing about a move.
    ASSERT_EQ(d.sceneKeys.fxAt(0).front().emitterMotion.back().frame, 12)
        << "the drag moved nothing";

    ParticleSceneFxWidget* shown = emitterCard();
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->groundCheck, Qt::LeftButton);

    const SceneLoad load = saveAndRead("moved-emitter-key.vkproj");
    EXPECT_EQ(motionFrames(load), (std::vector<int>{0, 12}));
}

TEST_F(FxTimelineKeysWindow, AFigureEffectCardWritesOnlyWhatItsEditChanged)
{
    const int row = glowScene();
    ASSERT_GE(row, 0) << "no timeline row for the figure's Glow";
    GlowFxWidget* before = glowCard();
    ASSERT_NE(before, nullptr);
    // The playhead stands on the second key, so the card starts out showing 20, the value that
    // must not return after the delete.
    EXPECT_DOUBLE_EQ(before->radiusSlider->getValue(), 20.0);

    clickKey(10, row);
    ASSERT_EQ(d.propSelectionKind, 5) << "the click did not select the Glow's key";
    pressCommand("delete");

    GlowFxWidget* shown = glowCard();
    ASSERT_NE(shown, nullptr);
    // The one key left holds the radius everywhere.
    EXPECT_DOUBLE_EQ(shown->radiusSlider->getValue(), 4.0);
    // Only the strength is edited. If the card wrote its radius too, the file could gain a key at
    // the playhead, frame 10, beside the one at 0.
    typeInto(shown->strengthSlider, "0.5");

    const SceneLoad load = saveAndRead("deleted-glow-key.vkproj");
    EXPECT_EQ(radiusKeys(load), (std::vector<std::pair<int, double>>{{0, 4.0}}))
        << "the deleted radius key came back";
}

TEST_F(FxTimelineKeysWindow, AFigureEffectKeyMovedOnTheTimelineStaysWhereItWasPut)
{
    const int row = glowScene();
    ASSERT_GE(row, 0);
    // The playhead follows the moved key, whose value the card shows there.
    dragKey(10, 12, row);
    EXPECT_EQ(d.playhead, 12);

    GlowFxWidget* shown = glowCard();
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->radiusSlider->getValue(), 20.0);
    typeInto(shown->strengthSlider, "0.5");

    const SceneLoad load = saveAndRead("moved-glow-key.vkproj");
    // Frame and value are compared together: the key must be at 12 with its 20 intact, and nothing
    // may be left or written again at 10.
    EXPECT_EQ(radiusKeys(load), (std::vector<std::pair<int, double>>{{0, 4.0}, {12, 20.0}}));
}

} // namespace
