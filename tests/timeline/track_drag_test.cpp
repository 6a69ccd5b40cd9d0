#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/controls.h"

#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "model/scene_fx.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_track.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include "common/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One layer with keys at 0, 4 and 8; the track area is driven by plain events in content
// coordinates (frame f spans x = 16 f .. 16 f + 15).
class TrackDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 1, {0, 4, 8});
        d.fps = 12;
        timeline.resize(800, 400);
        ASSERT_EQ(timelineFrameWidth(), 16);
    }

    ATTrackContent* track() { return timeline.trackContent(); }
    int rowOf(TimelineRowKind kind, int layer = -1, int section = -1)
    {
        return vktest::timelineRowOf(&timeline, kind, layer, section);
    }
    static int x(int frame) { return frame * 16 + 8; }
    static int y(int row, int dy = 12) { return row * kTimelineRowHeight + dy; }

    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods)
    {
        QMouseEvent event(type, QPointF(pos), track()->mapToGlobal(QPointF(pos)), button, buttons,
                          mods);
        QCoreApplication::sendEvent(track(), &event);
    }
    void press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void move(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, mods);
    }
    // Escape as a person presses it: in the shown, active window whose Cancel command holds the
    // key as a shortcut, with the track area holding the keyboard. Where the track area does not
    // claim the key, the window's Cancel takes it.
    void escape()
    {
        if (!windowCancel) {
            windowCancel = std::make_unique<QAction>();
            windowCancel->setShortcut(Qt::Key_Escape);
            QObject::connect(windowCancel.get(), &QAction::triggered, [this] { ++windowCancels; });
            timeline.addAction(windowCancel.get());
            timeline.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
            timeline.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&timeline));
        }
        track()->setFocus();
        QTest::keyClick(track(), Qt::Key_Escape);
    }
    std::unique_ptr<QAction> windowCancel;
    int windowCancels = 0;
    // A press at one point, moves through the others, and the release at the last.
    void drag(const std::vector<QPoint>& path, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(path.front(), mods);
        for (std::size_t i = 1; i < path.size(); ++i)
            move(path[i], mods);
        release(path.back(), mods);
    }
    std::vector<int> keys(int layer = 0)
    {
        std::vector<int> out;
        for (const auto& [f, frame] : d.layers[std::size_t(layer)].frames)
            out.push_back(f);
        return out;
    }
    std::size_t undoCount() { return Undo::instance().undos().size(); }

    Director& d = Director::instance();
    AdvancedTimeline timeline;
};

using Keys = std::vector<int>;

TEST_F(TrackDrag, AKeyDragOnAHiddenLayersRowMovesNoKeyOfTheCurrentLayer)
{
    // Both layers hold keys at 0, 4 and 8; the upper one is hidden, so the press cannot make it
    // current and the lower one stays so.
    vktest::setTimelineLayers(d, 2, {0, 4, 8});
    d.layers[1].visible = false;
    const int hiddenRow = rowOf(TimelineRowKind::Layer, 1);
    ASSERT_GE(hiddenRow, 0);
    vktest::userMessages().clear();
    const std::vector<int> selected = d.selectedFrames;
    const std::size_t before = undoCount();

    drag({{x(4), y(hiddenRow)}, {x(4) + 3, y(hiddenRow)}, {x(6), y(hiddenRow)}});

    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(keys(0), (Keys{0, 4, 8}));
    EXPECT_EQ(keys(1), (Keys{0, 4, 8}));
    EXPECT_EQ(d.selectedFrames, selected);
    EXPECT_EQ(undoCount(), before);
    const RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This layer is hidden. \nPress and hold to show the layer."));
}

TEST_F(TrackDrag, AKeyDragStartsAtThreePixelsAndMovesTheKeyAsOneStep)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    const std::size_t before = undoCount();

    // 2 px: still a click; nothing moves.
    press({x(4), y(row)});
    move({x(4) + 2, y(row)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::Clicked);
    release({x(4) + 2, y(row)});
    EXPECT_EQ(keys(), (Keys{0, 4, 8}));
    EXPECT_EQ(undoCount(), before);

    // 3 px starts the drag; the release two frames on moves the key there.
    press({x(4), y(row)});
    move({x(4) + 3, y(row)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::LayerKeyDrag);
    move({x(6), y(row)});
    release({x(6), y(row)});
    EXPECT_EQ(keys(), (Keys{0, 6, 8}));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(track()->dragMode(), TrackDragMode::None);
}

TEST_F(TrackDrag, ClicksKeepAMultiSelectionSelectAnotherKeyAloneAndShiftExtends)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    d.setFrameSelectionAbsKeys({4, 8}, false); // 8, the last, is the current key

    // On another key of the selection: the playhead moves, the selection stays, and the clicked
    // key becomes the current one (the key edited is the one under the playhead).
    press({x(4), y(row)});
    release({x(4), y(row)});
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.currentFrame, 4);
    EXPECT_EQ(d.selectedFrames, (Keys{4, 8}));

    // An unselected key: it alone.
    press({x(0), y(row)});
    release({x(0), y(row)});
    EXPECT_EQ(d.selectedFrames, (Keys{0}));

    // Shift: the run from the clicked key to the far end of the selection.
    press({x(8), y(row)}, Qt::ShiftModifier);
    release({x(8), y(row)}, Qt::ShiftModifier);
    std::vector<int> selected = d.selectedFrames;
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Keys{0, 4, 8}));
}

// A click on the middle key of a selected run keeps the run's ends: a Shift+click before it
// then reaches from there to the run's far end (0..8), not to the clicked key.
TEST_F(TrackDrag, AClickInsideASelectedRunKeepsItsEndsForShift)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    d.setFrameSelectionAbsKeys({0, 4, 8}, false);
    press({x(4), y(row)});
    release({x(4), y(row)});
    ASSERT_EQ(d.currentFrame, 4);
    press({x(0), y(row)}, Qt::ShiftModifier);
    release({x(0), y(row)}, Qt::ShiftModifier);
    std::vector<int> selected = d.selectedFrames;
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Keys{0, 4, 8}));
    EXPECT_EQ(d.currentFrame, 0);
}

TEST_F(TrackDrag, ControlRipplesOneKeyNeverBeforeTheKeyAfterItsPredecessor)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    // Key 8 alone, dragged with Control to frame 2: the key before it is 4, so 5 is the earliest.
    drag({{x(8), y(row)}, {x(8) - 3, y(row)}, {x(2), y(row)}}, Qt::ControlModifier);
    EXPECT_EQ(keys(), (Keys{0, 4, 5}));
}

TEST_F(TrackDrag, ControlWithTwoSelectedKeysMovesThemAndAltDuplicates)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    d.setFrameSelectionAbsKeys({4, 8}, false);
    drag({{x(4), y(row)}, {x(4) + 3, y(row)}, {x(12), y(row)}}, Qt::ControlModifier);
    EXPECT_EQ(keys(), (Keys{0, 12, 16}));

    vktest::setTimelineLayers(d, 1, {0, 4, 8});
    const std::size_t before = undoCount();
    press({x(4), y(row)});
    release({x(4), y(row)});
    drag({{x(4), y(row)}, {x(4) + 3, y(row)}, {x(12), y(row)}}, Qt::AltModifier);
    EXPECT_EQ(keys(), (Keys{0, 4, 8, 12}));
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(TrackDrag, APressFindsTheKeyAtTheFrameThenBeforeThenAfter)
{
    const int camera = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Camera));
    ASSERT_GE(camera, 0);
    d.sceneKeys.cameraKeys[1] = CameraKeyframe();
    d.sceneKeys.cameraKeys[3] = CameraKeyframe();
    d.sceneKeys.cameraKeys[5] = CameraKeyframe();
    struct Case
    {
        int pressed;
        int found;
    };
    // Frame 0 has no frame before it, so the key after it is found; between keys two apart the
    // earlier wins.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{4, 3}, Case{6, 5}}) {
        press({x(c.pressed), y(camera)});
        EXPECT_EQ(track()->dragMode(), TrackDragMode::KeyDrag) << c.pressed;
        EXPECT_EQ(d.propSelection[Director::SelFrame], c.found) << c.pressed;
        release({x(c.pressed), y(camera)});
    }
}

TEST_F(TrackDrag, AClipChangeDiamondStopsShortOfItsNeighbouringKeys)
{
    Frame change;
    change.clipOnlyChange = true;
    d.layers[0].frames[6] = change;
    const int row = rowOf(TimelineRowKind::Layer, 0);
    struct Case
    {
        int to;
        int landed;
    };
    // Content keys at 4 and 8 bound the diamond to 5 .. 7.
    for (const Case& c : {Case{12, 7}, Case{0, 5}, Case{7, 7}}) {
        const int at = [&] {
            for (const auto& [f, frame] : d.layers[0].frames)
                if (frame.clipOnlyChange)
                    return f;
            return -1;
        }();
        ASSERT_GE(at, 0);
        drag({{x(at), y(row)}, {x(c.to), y(row)}});
        EXPECT_TRUE(d.layers[0].frames.count(c.landed) &&
                    d.layers[0].frames[c.landed].clipOnlyChange)
            << "to " << c.to;
        EXPECT_EQ(d.layers[0].frames.size(), 4u);
    }
}

TEST_F(TrackDrag, OnALockedLayerAClipChangeDiamondStaysAndTheLockIsNamed)
{
    // The diamond at 6 could go to 7 (see above); with the layer locked it stays, as a key does.
    Frame change;
    change.clipOnlyChange = true;
    d.layers[0].frames[6] = change;
    d.layers[0].locked = true;
    const int row = rowOf(TimelineRowKind::Layer, 0);
    const std::size_t steps = undoCount();
    QSignalSpy status(&d, &Director::transientStatusMessage);
    drag({{x(6), y(row)}, {x(7), y(row)}});
    EXPECT_EQ(keys(), (Keys{0, 4, 6, 8}));
    EXPECT_TRUE(d.layers[0].frames.at(6).clipOnlyChange);
    EXPECT_EQ(undoCount(), steps);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("This layer is locked."));
}

TEST_F(TrackDrag, PropertyWindAndLayerEffectKeysMoveOnReleaseAsOneStep)
{
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        std::function<int()> row;
        int dy;
        std::function<bool(int)> keyAt;
    };
    const std::vector<Case> cases = {
        {"camera", [&] { d.sceneKeys.cameraKeys[2] = CameraKeyframe(); },
         [&] { return rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Camera)); }, 12,
         [&](int f) { return d.sceneKeys.cameraKeys.count(f) > 0; }},
        {"wind",
         [&] {
             d.sceneKeys.windKeys[2] = WindKeyframe();
             timeline.setSceneFxTimelineExpanded(true);
         },
         [&] { return rowOf(TimelineRowKind::Wind); }, 12,
         [&](int f) { return d.sceneKeys.windKeys.count(f) > 0; }},
        {"layer effect, its own row",
         [&] {
             d.layers[0].layerFxKeyframes[2] = LayerFxKeyframe();
             timeline.setLayerFxTimelineExpanded(0, true);
         },
         [&] { return rowOf(TimelineRowKind::LayerFx, 0); }, 12,
         [&](int f) { return d.layers[0].layerFxKeyframes.count(f) > 0; }},
        {"layer effect, the strip of a collapsed layer",
         [&] {
             d.layers[0].layerFxKeyframes[2] = LayerFxKeyframe();
             timeline.setLayerFxTimelineExpanded(0, false);
         },
         [&] { return rowOf(TimelineRowKind::Layer, 0); }, 25,
         [&](int f) { return d.layers[0].layerFxKeyframes.count(f) > 0; }},
    };
    for (const Case& c : cases) {
        vktest::setTimelineLayers(d, 1, {0, 4, 8});
        d.sceneKeys = PropKeyframeStore();
        c.setUp();
        const int row = c.row();
        ASSERT_GE(row, 0) << c.what;
        const std::size_t before = undoCount();
        press({x(2), y(row, c.dy)});
        EXPECT_EQ(track()->dragMode(), TrackDragMode::KeyDrag) << c.what;
        move({x(5), y(row, c.dy)});
        move({x(6), y(row, c.dy)});
        EXPECT_TRUE(c.keyAt(2)) << c.what << ": nothing moves before the release";
        release({x(6), y(row, c.dy)});
        EXPECT_TRUE(c.keyAt(6) && !c.keyAt(2)) << c.what;
        EXPECT_EQ(undoCount(), before + 1) << c.what;
        EXPECT_EQ(track()->dragMode(), TrackDragMode::None) << c.what;
        EXPECT_EQ(d.propSelection[Director::SelFrame], 6)
            << c.what << ": the moved key stays selected at its new frame";
    }
}

// On the collapsed effects row the drop preview shows what the drop will move: the wind square
// for a wind key, the effect diamond for an effect key, and both, the diamond on top, where the
// two share the frame and so move together.
TEST_F(TrackDrag, AnEffectsRowDragPreviewsEveryKeyItsDropMoves)
{
    struct Case
    {
        const char* what;
        bool effect;
        bool wind;
    };
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    for (const Case& c : {Case{"effect and wind", true, true}, Case{"effect alone", true, false},
                          Case{"wind alone", false, true}}) {
        d.sceneKeys = PropKeyframeStore();
        if (c.effect)
            d.sceneKeys.fxAt(4) = {SceneFx()};
        if (c.wind)
            d.sceneKeys.windKeys[4] = WindKeyframe();
        ASSERT_FALSE(timeline.isSceneFxTimelineExpanded());
        timeline.refresh();
        const int row = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Fx));
        ASSERT_GE(row, 0);
        press({x(4), y(row)});
        move({x(5), y(row)});
        move({x(6), y(row)});
        ASSERT_EQ(track()->dragMode(), TrackDragMode::KeyDrag) << c.what;
        const QImage shown = track()->grab().toImage();
        const auto redOverBlue = [&](int px, int py) {
            const QColor colour = shown.pixelColor(px, row * kTimelineRowHeight + py);
            return colour.red() - colour.blue();
        };
        // Frame 6 spans x 96..111: the square fills x 99..108, y 3..24 of the row; the diamond
        // of side 10 is centred on (104, 14) and leaves the square's corner (101, 5) free.
        // Either glyph sets its hue well apart from the grey or blue-grey row behind it.
        EXPECT_EQ(redOverBlue(104, 14) > 60, c.effect) << c.what << ": the effect diamond";
        EXPECT_EQ(redOverBlue(101, 5) < -60, c.wind) << c.what << ": the wind square";
        release({x(6), y(row)});
        EXPECT_EQ(d.sceneKeys.fxKeys.count(6), c.effect ? 1u : 0u) << c.what;
        EXPECT_EQ(d.sceneKeys.windKeys.count(6), c.wind ? 1u : 0u) << c.what;
        EXPECT_EQ(d.sceneKeys.fxKeys.count(4) + d.sceneKeys.windKeys.count(4), 0u) << c.what;
    }
}

// A layer-effect key dragged along the strip of its collapsed layer has no effect row to show it:
// the strip ghosts its bar and shows a bar and the drop line where the release will put it.
TEST_F(TrackDrag, ALayerEffectKeyDraggedOnTheCollapsedStripShowsWhereItLands)
{
    // Keys at 2, dragged, and 7, which stays and shows the strip's own colour.
    d.layers[0].layerFxKeyframes[2] = LayerFxKeyframe();
    d.layers[0].layerFxKeyframes[7] = LayerFxKeyframe();
    ASSERT_FALSE(timeline.isLayerFxTimelineExpanded(0));
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    timeline.refresh();
    const int row = rowOf(TimelineRowKind::Layer, 0);
    const int top = row * kTimelineRowHeight;
    // Left of the column's middle, where the playhead's line is drawn once the key lands.
    const auto bar = [](int frame) { return frame * 16 + 4; };
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    press({x(2), y(row, 25)});
    move({x(5), y(row, 25)});
    move({x(6), y(row, 25)});
    ASSERT_EQ(track()->dragMode(), TrackDragMode::KeyDrag);
    const QImage shown = track()->grab().toImage();
    const QColor strip = shown.pixelColor(bar(7), top + 25);
    ASSERT_GT(distance(strip, shown.pixelColor(bar(7), top + 22)), 60) << "the strip's bar";
    EXPECT_GT(distance(shown.pixelColor(bar(2), top + 25), strip), 60)
        << "the origin's bar is not ghosted";
    EXPECT_GT(distance(shown.pixelColor(bar(6), top + 25), shown.pixelColor(bar(6), top + 22)), 60)
        << "no bar where the key will land";
    EXPECT_EQ(shown.pixelColor(6 * 16, top + 10), QColor(255, 220, 50)) << "no drop line";
    release({x(6), y(row, 25)});
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(6), 1u);
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(2), 0u);
}

// A drag on the effects row moves what that row draws: collapsed, it draws the wind key of the
// frame too and both go; with the effect rows expanded the wind key is on its own row and stays.
TEST_F(TrackDrag, AnEffectsRowDragMovesTheWindKeyOnlyWhereTheRowDrawsIt)
{
    for (const bool expanded : {false, true}) {
        d.sceneKeys = PropKeyframeStore();
        d.sceneKeys.fxAt(2) = {SceneFx()};
        d.sceneKeys.windKeys[2] = WindKeyframe();
        timeline.setSceneFxTimelineExpanded(expanded);
        const int row = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Fx));
        ASSERT_GE(row, 0);
        const std::size_t before = undoCount();
        drag({{x(2), y(row)}, {x(4), y(row)}, {x(6), y(row)}});
        EXPECT_EQ(d.sceneKeys.fxKeys.count(6), 1u) << expanded;
        EXPECT_EQ(d.sceneKeys.fxKeys.count(2), 0u) << expanded;
        EXPECT_EQ(d.sceneKeys.windKeys.count(2), expanded ? 1u : 0u) << expanded;
        EXPECT_EQ(d.sceneKeys.windKeys.count(6), expanded ? 0u : 1u) << expanded;
        EXPECT_EQ(undoCount(), before + 1) << expanded;
        Undo::instance().undoIt();
        EXPECT_EQ(d.sceneKeys.fxKeys.count(2), 1u) << expanded;
        EXPECT_EQ(d.sceneKeys.windKeys.count(2), 1u) << expanded;
        EXPECT_EQ(d.sceneKeys.windKeys.count(6), 0u) << expanded;
    }
}

// A locked layer keeps its effect keys: the dragged key stays where it was, selected and lit,
// and the lock is named; nothing is left pointing at the empty frame it was dropped on.
TEST_F(TrackDrag, OnALockedLayerADraggedEffectKeyStaysSelectedWhereItWas)
{
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        std::function<int()> row;
        int from;
        int to;
        std::function<bool(int)> keyAt;
    };
    const auto clipKeyAt = [&](int f) {
        const FxClip& clip = d.layers[0].fxClips.front();
        return !clip.properties.empty() && clip.properties.front().keys.size() == 1 &&
               clip.properties.front().keys.front().f == f;
    };
    const std::vector<Case> cases = {
        {"layer effect key",
         [&] {
             d.layers[0].layerFxKeyframes[2] = LayerFxKeyframe();
             timeline.setLayerFxTimelineExpanded(0, true);
         },
         [&] { return rowOf(TimelineRowKind::LayerFx, 0); }, 2, 6,
         [&](int f) { return d.layers[0].layerFxKeyframes.count(f) > 0; }},
        {"key of an effect clip",
         [&] {
             FxProperty amount;
             amount.id = QStringLiteral("amount");
             amount.animated = true;
             FxValueKey key;
             key.f = 1;
             amount.keys = {key};
             FxClip clip;
             clip.id = 1;
             clip.scope = FxClipScope::Layer;
             clip.layer = 0;
             clip.in = 0;
             clip.out = 3;
             clip.properties = {amount};
             d.layers[0].fxClips = {clip};
             d.layers[0].nextFxClipId = 2;
             timeline.setLayerFxTimelineExpanded(0, true);
         },
         [&] { return rowOf(TimelineRowKind::FxItem, 0); }, 1, 5, clipKeyAt},
    };
    for (const Case& c : cases) {
        vktest::setTimelineLayers(d, 1, {0, 4, 8});
        c.setUp();
        d.layers[0].locked = true;
        const int row = c.row();
        ASSERT_GE(row, 0) << c.what;
        const std::size_t steps = undoCount();
        QSignalSpy status(&d, &Director::transientStatusMessage);
        press({x(c.from), y(row)});
        ASSERT_EQ(track()->dragMode(), TrackDragMode::KeyDrag) << c.what;
        move({x(c.to), y(row)});
        release({x(c.to), y(row)});
        EXPECT_TRUE(c.keyAt(c.from) && !c.keyAt(c.to)) << c.what;
        EXPECT_EQ(undoCount(), steps) << c.what;
        EXPECT_EQ(track()->highlightFrame(), c.from) << c.what;
        EXPECT_EQ(d.propSelection[Director::SelFrame], c.from) << c.what;
        EXPECT_EQ(d.playhead, c.from) << c.what;
        ASSERT_FALSE(status.isEmpty()) << c.what;
        EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("This layer is locked."))
            << c.what;
    }
}

// Once a click or a range drag has ended, Escape is the window's: the keys the drag selected
// stay selected.
TEST_F(TrackDrag, EscapeAfterAFinishedGestureGoesToTheWindow)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    // From frame 1, inside key 0's span, to frame 8: keys 4 and 8.
    drag({{x(1), y(row)}, {x(5), y(row)}, {x(8), y(row)}});
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{4, 8}));
    escape();
    EXPECT_EQ(windowCancels, 1);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{4, 8}));

    // A key clicked and released: the same.
    drag({{x(0), y(row)}});
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0}));
    escape();
    EXPECT_EQ(windowCancels, 2);

    // A press held on a key, short of a drag, is the track area's to end.
    press({x(8), y(row)});
    escape();
    EXPECT_EQ(windowCancels, 2);
    release({x(8), y(row)});
}

TEST_F(TrackDrag, EscapeEndsAKeyDragWithoutMovingTheKey)
{
    d.sceneKeys.cameraKeys[2] = CameraKeyframe();
    const int row = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Camera));
    press({x(2), y(row)});
    move({x(6), y(row)});
    escape();
    EXPECT_EQ(windowCancels, 0) << "the drag's Escape went to the window";
    EXPECT_EQ(track()->dragMode(), TrackDragMode::None);
    release({x(6), y(row)});
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(2), 1u);
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(6), 0u);
}

// ---- effect clip trims -----------------------------------------------------------------------

class TrackTrim : public TrackDrag
{
protected:
    void SetUp() override
    {
        TrackDrag::SetUp();
        FxClip clip;
        clip.id = 1;
        clip.scope = FxClipScope::Layer;
        clip.type = 0;
        clip.layer = 0;
        clip.in = 0;
        clip.out = 3;
        d.layers[0].fxClips = {clip};
        d.layers[0].nextFxClipId = 2;
        timeline.setLayerFxTimelineExpanded(0, true);
        row = rowOf(TimelineRowKind::FxItem, 0);
        ASSERT_GE(row, 0);
        ASSERT_EQ(d.getTotalLayerFrameCount(), 9);
    }
    const FxClip& clip() { return d.layers[0].fxClips.front(); }
    int row = -1;
};

TEST_F(TrackTrim, TrimmingTheEndToTheLastFrameOpensItAsOneStep)
{
    const std::size_t before = undoCount();
    // The bar spans frames 0..3 (x 0..63); its end edge takes the right 20 px.
    press({60, y(row)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::FxClipTrim);
    move({x(6), y(row)});
    EXPECT_EQ(clip().out, 6);
    move({x(8), y(row)});
    release({x(8), y(row)});
    EXPECT_EQ(clip().out, -1);
    EXPECT_EQ(clip().in, 0);
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(clip().out, 3);
}

TEST_F(TrackTrim, TheStartStopsAtTheEndAndEscapeRestoresTheClipWithoutAStep)
{
    const std::size_t before = undoCount();
    press({2, y(row)});
    move({x(7), y(row)});
    EXPECT_EQ(clip().in, 3);
    EXPECT_EQ(clip().out, 3);
    escape();
    EXPECT_EQ(windowCancels, 0);
    EXPECT_EQ(clip().in, 0);
    EXPECT_EQ(clip().out, 3);
    EXPECT_EQ(track()->dragMode(), TrackDragMode::None);
    release({x(7), y(row)});
    EXPECT_EQ(undoCount(), before);
}

// An emitter held only by a later scene effect key: its bar still trims from either edge, as one
// step on release, and Escape puts the start back.
TEST_F(TrackTrim, AnEmitterKeyedOnlyLaterTrimsFromEitherEdgeWithUndoAndEscape)
{
    vktest::setTimelineLayers(d, 1, {0, 4, 8, 24});
    ASSERT_EQ(d.getTotalLayerFrameCount(), 25);
    SceneFx particles;
    particles.type = SceneFxParticles;
    particles.particleEmitterId = 3;
    particles.particleStartFrame = 5;
    particles.particleEndFrame = 12;
    d.sceneKeys.fxKeys[20] = {particles};
    d.playhead = 2;
    timeline.setSceneFxTimelineExpanded(true);
    const int bar = rowOf(TimelineRowKind::FxItem, -1);
    ASSERT_GE(bar, 0);
    auto emitter = [&] { return d.sceneKeys.fxKeys.at(20).front(); };

    // The bar covers frames 5..12 (x 80..207); each edge zone is 20 px wide.
    const std::size_t before = undoCount();
    press({204, y(bar)});
    ASSERT_EQ(track()->dragMode(), TrackDragMode::FxClipTrim);
    move({x(15), y(bar)});
    release({x(15), y(bar)});
    EXPECT_EQ(emitter().particleStartFrame, 5);
    EXPECT_EQ(emitter().particleEndFrame, 15);
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(emitter().particleEndFrame, 12);

    press({82, y(bar)});
    ASSERT_EQ(track()->dragMode(), TrackDragMode::FxClipTrim);
    move({x(9), y(bar)});
    EXPECT_EQ(emitter().particleStartFrame, 9);
    escape();
    EXPECT_EQ(windowCancels, 0);
    EXPECT_EQ(emitter().particleStartFrame, 5);
    EXPECT_EQ(emitter().particleEndFrame, 12);
    release({x(9), y(bar)});
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(d.sceneKeys.fxKeys.size(), 1u);
}

// A location key dragged before the only scene effect key that holds its emitter can still be
// dragged again and deleted there, each as one step.
TEST_F(TrackTrim, AnEmitterKeyMovedBeforeItsOwningKeyStillMovesAndDeletes)
{
    vktest::setTimelineLayers(d, 1, {0, 4, 8, 24});
    SceneFx particles;
    particles.type = SceneFxParticles;
    particles.particleEmitterId = 3;
    particles.particleStartFrame = 0;
    particles.particleEndFrame = -1;
    EmitterMotionKey motion;
    motion.frame = 12;
    motion.startX = 0.25;
    particles.emitterMotion = {motion};
    d.sceneKeys.fxKeys[10] = {particles};
    d.playhead = 0;
    timeline.setSceneFxTimelineExpanded(true);
    const int bar = rowOf(TimelineRowKind::FxItem, -1);
    ASSERT_GE(bar, 0);
    auto keys = [&] {
        std::vector<int> frames;
        for (const EmitterMotionKey& k : d.sceneKeys.fxKeys.at(10).front().emitterMotion)
            frames.push_back(k.frame);
        return frames;
    };

    const std::size_t before = undoCount();
    drag({{x(12), y(bar)}, {x(8), y(bar)}, {x(5), y(bar)}});
    ASSERT_EQ(keys(), std::vector<int>{5});
    drag({{x(5), y(bar)}, {x(9), y(bar)}, {x(15), y(bar)}});
    EXPECT_EQ(keys(), std::vector<int>{15});
    EXPECT_EQ(undoCount(), before + 2);
    Undo::instance().undoIt();
    ASSERT_EQ(keys(), std::vector<int>{5});

    press({x(5), y(bar)});
    release({x(5), y(bar)});
    d.deleteFxTimelineKeys();
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(d.sceneKeys.fxKeys.size(), 1u);
    Undo::instance().undoIt();
    ASSERT_EQ(keys(), std::vector<int>{5});
    EXPECT_DOUBLE_EQ(d.sceneKeys.fxKeys.at(10).front().emitterMotion.front().startX, 0.25);
}

TEST_F(TrackTrim, AKeyOfTheClipMovesOnReleaseAsOneStep)
{
    FxProperty amount;
    amount.id = QStringLiteral("amount");
    amount.animated = true;
    FxValueKey key;
    key.f = 1;
    key.value.v = 0.25;
    amount.keys = {key};
    d.layers[0].fxClips.front().properties = {amount};
    const std::size_t before = undoCount();
    press({x(1), y(row)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::KeyDrag);
    move({x(5), y(row)});
    release({x(5), y(row)});
    ASSERT_EQ(clip().properties.front().keys.size(), 1u);
    EXPECT_EQ(clip().properties.front().keys.front().f, 5);
    EXPECT_DOUBLE_EQ(clip().properties.front().keys.front().value.v, 0.25);
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(TrackTrim, TheCursorShowsTheTrimZonesAndTheTooltipTheSceneKeys)
{
    auto hover = [&](QPoint pos) {
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), track()->mapToGlobal(QPointF(pos)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(track(), &event);
    };
    auto sizeCursor = [&] {
        return track()->testAttribute(Qt::WA_SetCursor) &&
               track()->cursor().shape() == Qt::SizeHorCursor;
    };
    hover({60, y(row)});
    EXPECT_TRUE(sizeCursor());
    hover({30, y(row)}); // the middle of the 64 px bar
    EXPECT_FALSE(sizeCursor());

    d.sceneKeys.fxAt(3) = {SceneFx()};
    d.sceneKeys.windKeys[3] = WindKeyframe();
    d.sceneKeys.windKeys[6] = WindKeyframe();
    const int fx = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Fx));
    struct Case
    {
        int frame;
        const char* tip;
    };
    for (const Case& c : {Case{3, "Wind + FX"}, Case{6, "Wind"}, Case{5, ""}}) {
        hover({x(c.frame), y(fx)});
        EXPECT_EQ(track()->toolTip(), QString::fromLatin1(c.tip)) << c.frame;
    }
}

// ---- sound clips -----------------------------------------------------------------------------

// A decoded source of that length in the mix format (44100 Hz, stereo, 32-bit), silent.
TSoundTrack* silentSoundOfMs(int ms)
{
    return TSoundTrack::create(44100, 32, 2, int(44100LL * ms / 1000), true, 1);
}

// A 2000 ms sound at 12 fps lasts 24 frames; the clip starts at frame 2.
class TrackSound : public TrackDrag
{
protected:
    void SetUp() override
    {
        TrackDrag::SetUp();
        SoundKeyframe k;
        k.path = QStringLiteral("/sounds/a.wav");
        clipId = d.soundClips.insert(2, k);
        d.addLoadedSound(k.path, silentSoundOfMs(2000));
        row = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Sound));
        ASSERT_GE(row, 0);
        ASSERT_EQ(d.soundClipBodyDurationFrames(clipId), 24);
    }
    const SoundClip& clip() { return *d.soundClips.find(clipId); }
    int clipId = -1;
    int row = -1;
};

TEST_F(TrackSound, MovingTheBodyIsOneStepAndMovingItBackRecordsNone)
{
    std::size_t before = undoCount();
    drag({{x(12), y(row)}, {x(15), y(row)}});
    EXPECT_EQ(clip().start, 5);
    EXPECT_EQ(undoCount(), before + 1);

    before = undoCount();
    drag({{x(12), y(row)}, {x(16), y(row)}, {x(12), y(row)}});
    EXPECT_EQ(clip().start, 5);
    EXPECT_EQ(undoCount(), before);
}

TEST_F(TrackSound, ABodyDraggedPastTheSceneStartStartsAtZeroSelected)
{
    const std::size_t before = undoCount();
    drag({{x(12), y(row)}, {x(9), y(row)}, {x(6), y(row)}});
    EXPECT_EQ(clip().start, 0);
    EXPECT_EQ(d.selectedSoundClipId(), clipId);
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(TrackSound, EscapeRestoresTheDraggedClipExactly)
{
    d.soundClips.find(clipId)->keyframe.fadeInMs = 250;
    const SoundClipStore before = d.soundClips;
    const std::size_t undos = undoCount();
    press({x(12), y(row)});
    move({x(20), y(row)});
    EXPECT_EQ(clip().start, 10);
    escape();
    EXPECT_EQ(windowCancels, 0);
    EXPECT_TRUE(d.soundClips == before);
    release({x(20), y(row)});
    EXPECT_TRUE(d.soundClips == before);
    EXPECT_EQ(undoCount(), undos);
}

TEST_F(TrackSound, TheEndEdgeStopsAtTheSourceEndAndStoresTrimEndZero)
{
    // Trimmed to end at 1000 ms: 12 frames, 2 .. 13 (x 32 .. 223).
    d.soundClips.find(clipId)->keyframe.trimEndMs = 1000;
    ASSERT_EQ(d.soundClipBodyDurationFrames(clipId), 12);
    press({221, y(row)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::SoundClipDrag);
    move({x(18), y(row)});
    // Frames 2 .. 18 are 17 frames, at 12 fps 1416.7 ms of source.
    EXPECT_EQ(clip().keyframe.trimEndMs, 1417);
    move({x(60), y(row)});
    release({x(60), y(row)});
    EXPECT_EQ(clip().keyframe.trimEndMs, 0);
    EXPECT_EQ(clip().start, 2);
    EXPECT_EQ(d.soundClipBodyDurationFrames(clipId), 24);
}

TEST_F(TrackSound, TheFadeInHandleOfTheSelectedClipSetsItsFade)
{
    // The clip box starts at x 32, its top 3 px into the row; the handle sits on that corner.
    // Not yet selected, the corner is only the body: the press selects the clip and moves it.
    const int top = row * kTimelineRowHeight + 3;
    drag({{34, top}, {x(8), top}});
    EXPECT_EQ(clip().start, 8);
    EXPECT_EQ(clip().keyframe.fadeInMs, 0);
    ASSERT_EQ(d.selectedSoundClipId(), clipId);

    // Selected, its corner (now at x 128) sets the fade.
    press({130, top});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::SoundClipDrag);
    move({x(14), top});
    // Six frames past the start at 12 fps: 500 ms.
    EXPECT_EQ(clip().keyframe.fadeInMs, 500);
    release({x(14), top});
    EXPECT_EQ(clip().start, 8);
}

// The start edge trims the sound's beginning away or brings it back, and stops where the source
// begins: the clip's end never moves.
TEST_F(TrackSound, TheStartEdgeStopsAtTheSourcesFirstSample)
{
    // Untrimmed at frame 2, frames 2 .. 25: there is nothing before its start to bring back.
    drag({{x(12), y(row)}, {x(12), y(row)}});
    ASSERT_EQ(d.selectedSoundClipId(), clipId);
    std::size_t before = undoCount();
    press({34, y(row, 14)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::SoundClipDrag);
    move({x(0), y(row, 14)});
    release({x(0), y(row, 14)});
    EXPECT_EQ(clip().start, 2);
    EXPECT_EQ(clip().keyframe.trimStartMs, 0);
    EXPECT_EQ(d.soundClipsCoveringAbs(25), std::vector<int>{clipId});
    EXPECT_EQ(undoCount(), before);

    // 500 ms trimmed off its start and placed at frame 10: 18 frames, 10 .. 27. The source would
    // begin 6 frames before, at frame 4.
    d.soundClips.find(clipId)->start = 10;
    d.soundClips.find(clipId)->keyframe.trimStartMs = 500;
    ASSERT_EQ(d.soundClipBodyDurationFrames(clipId), 18);
    before = undoCount();
    press({10 * 16 + 2, y(row, 14)});
    move({x(2), y(row, 14)});
    EXPECT_EQ(clip().start, 4);
    EXPECT_EQ(clip().keyframe.trimStartMs, 0);
    // Back inside: 21 frames from 7 to the end at 12 fps are 1750 ms of the 2000.
    move({x(7), y(row, 14)});
    EXPECT_EQ(clip().start, 7);
    EXPECT_EQ(clip().keyframe.trimStartMs, 250);
    move({x(0), y(row, 14)});
    release({x(0), y(row, 14)});
    EXPECT_EQ(clip().start, 4);
    EXPECT_EQ(clip().keyframe.trimStartMs, 0);
    EXPECT_EQ(d.soundClipsCoveringAbs(27), std::vector<int>{clipId});
    EXPECT_TRUE(d.soundClipsCoveringAbs(28).empty());
    EXPECT_EQ(undoCount(), before + 1);
}

// Two clips starting on one frame lie in two lanes; with the upper one selected, the lower one's
// fade corner is its body, not a handle.
TEST_F(TrackSound, OnlyTheSelectedOfTwoClipsStartingTogetherShowsItsHandles)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/b.wav");
    d.addLoadedSound(k.path, silentSoundOfMs(2000));
    const int lower = d.soundClips.insert(2, k);
    // Two lanes of 11 px: the upper 3 .. 12 px into the row, the lower 14 .. 23.
    const int rowTop = row * kTimelineRowHeight;
    drag({{x(12), rowTop + 6}, {x(12), rowTop + 6}});
    ASSERT_EQ(d.selectedSoundClipId(), clipId);

    drag({{34, rowTop + 17}, {x(8), rowTop + 17}});
    const SoundClip& moved = *d.soundClips.find(lower);
    EXPECT_EQ(moved.start, 8);
    EXPECT_EQ(moved.keyframe.fadeInMs, 0);
    EXPECT_EQ(clip().start, 2);
    EXPECT_EQ(clip().keyframe.fadeInMs, 0);
    EXPECT_EQ(d.selectedSoundClipId(), lower);
}

TEST_F(TrackSound, OnItsOwnRowAClipMovesAndAPressBesideItOnlySelects)
{
    timeline.setSoundTimelineExpanded(true);
    const int own = rowOf(TimelineRowKind::SoundClip);
    ASSERT_GE(own, 0);
    drag({{x(10), y(own)}, {x(13), y(own)}});
    EXPECT_EQ(clip().start, 5);
    const std::size_t before = undoCount();
    press({x(40), y(own)});
    EXPECT_EQ(track()->dragMode(), TrackDragMode::Clicked);
    release({x(40), y(own)});
    EXPECT_EQ(d.playhead, 40);
    EXPECT_EQ(undoCount(), before);
}

// A 0.5 s sine (6 frames at 12 fps) in the mix format.
TSoundTrack* sineSoundOfHalfASecond()
{
    TSoundTrack* track = TSoundTrack::create(44100, 32, 2, 22050, true, 1);
    auto* v = reinterpret_cast<qint32*>(track->getBuffer());
    for (int i = 0; i < 22050; ++i)
        v[2 * i] = v[2 * i + 1] = qint32(1.0e9 * std::sin(i * 0.05));
    return track;
}

// Each clip on the sound row shows its processed sound's waveform: two clips whose sources turn
// from silent to loud are drawn anew, each inside its own box.
TEST_F(TrackSound, EveryClipDrawsItsWaveform)
{
    const QString quiet = QStringLiteral("/sounds/quiet.wav");
    const QString loud = QStringLiteral("/sounds/loud.wav");
    d.addLoadedSound(quiet, silentSoundOfMs(500));
    d.addLoadedSound(loud, sineSoundOfHalfASecond());
    SoundKeyframe k;
    k.path = quiet;
    const int first = d.soundClips.insert(26, k);
    const int second = d.soundClips.insert(33, k);
    timeline.refresh();
    const QImage before = track()->grab().toImage();
    for (int id : {first, second})
        d.soundClips.find(id)->keyframe.path = loud;
    timeline.refresh();
    const QImage after = track()->grab().toImage();
    for (int frame : {28, 35}) {
        SCOPED_TRACE(frame);
        // The middle of the box, where every column of a sine's waveform passes.
        const QPoint middle(frame * 16 + 8, y(row, kTimelineRowHeight / 2));
        const QColor was = before.pixelColor(middle);
        const QColor now = after.pixelColor(middle);
        EXPECT_NE(was, now);
        // The waveform's lilac over the box.
        EXPECT_GT(now.blue(), now.green() + 20);
    }
    // Nothing is drawn past the boxes.
    const QPoint between(32 * 16 + 8, y(row, kTimelineRowHeight / 2));
    EXPECT_EQ(before.pixelColor(between), after.pixelColor(between));
}

// The clip of 2000 ms spans x 32 .. 415, y 3 .. 23 of the Sound row. A fade longer than the clip
// shades the whole of it, to its right end; a fade of 1 ms still shades 3 px.
TEST_F(TrackSound, AFadeShadesAtMostTheWholeClipAndAtLeastThreePixels)
{
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    const int top = row * kTimelineRowHeight + 3;
    const auto paintWithFadeIn = [&](int ms) {
        d.soundClips.find(clipId)->keyframe.fadeInMs = ms;
        return track()->grab().toImage();
    };
    const QImage none = paintWithFadeIn(0);
    struct Case
    {
        int ms;
        QPoint at;
        bool shaded;
    };
    // The shade is the triangle from the clip's bottom left to the top at the fade's width: 2 px
    // below the top it reaches 18 / 20 of that width.
    const Case cases[] = {
        {5000, {300, top + 2}, true},  // 18 / 20 of 384 px: to x 377
        {1000, {300, top + 2}, false}, // half the clip: 18 / 20 of 192 px, to x 204
        {1, {33, top + 2}, true},      // 1 ms is less than a pixel, shaded 3 px wide
        {1, {37, top + 2}, false},
    };
    for (const Case& c : cases) {
        const QImage image = paintWithFadeIn(c.ms);
        EXPECT_EQ(image.pixelColor(c.at) != none.pixelColor(c.at), c.shaded)
            << c.ms << " ms at x " << c.at.x();
    }
    EXPECT_EQ(paintWithFadeIn(5000), paintWithFadeIn(2000))
        << "a fade past the clip's end shades as much as one of the clip's length";
}


// On a clip's own row the fade handle lies over the waveform: a person sees the white handle
// where a loud column's lilac strokes pass under it.
TEST_F(TrackSound, OnItsOwnRowTheFadeHandleIsDrawnOverTheWaveform)
{
    const QString loud = QStringLiteral("/sounds/loud.wav");
    d.addLoadedSound(loud, sineSoundOfHalfASecond());
    SoundKeyframe k;
    k.path = loud;
    k.fadeInMs = 250;
    const int id = d.soundClips.insert(26, k);
    timeline.setSoundTimelineExpanded(true);
    timeline.refresh();
    int own = -1;
    const std::vector<TimelineRow> rows = timelineRows(&timeline);
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[std::size_t(r)].kind == TimelineRowKind::SoundClip &&
            rows[std::size_t(r)].soundClipId == id)
            own = r;
    ASSERT_GE(own, 0);
    // Six frames of 16 px from x 416; 250 ms of 500 ms puts the handle's centre 48 px in. The
    // box's top is 3 px into the row and the handle spans 3 px above it to 5 px below.
    // (2 px right of the centre, off the frame's grid line).
    const QPoint onHandle(26 * 16 + 48 + 2, own * kTimelineRowHeight + 3 + 3);
    const QImage shownImage = track()->grab().toImage();
    // The same column just under the handle is the waveform's, so the handle covers it.
    const QColor under = shownImage.pixelColor(onHandle + QPoint(0, 4));
    EXPECT_GT(under.blue(), under.green() + 20) << "no waveform under the handle";
    const QColor shown = shownImage.pixelColor(onHandle);
    EXPECT_GT(shown.green(), 215) << "the waveform's lilac covers the handle: "
                                  << shown.name().toStdString();
}

// The clip's processed sound is made on a worker: until it arrives the box shows the unfaded
// source, and when it arrives the timeline draws it. A fade-in over the whole clip leaves the
// first quarter at -40 dB and below, where the source reaches the top of its waveform.
TEST_F(TrackSound, TheProcessedSoundIsDrawnWhenTheWorkerHandsItBack)
{
    const QString loud = QStringLiteral("/sounds/loud.wav");
    d.addLoadedSound(loud, sineSoundOfHalfASecond());
    SoundKeyframe k;
    k.path = loud;
    k.fadeInMs = 500;
    const int id = d.soundClips.insert(26, k);
    d.advancedTimeline = &timeline;
    timeline.refresh();
    // A quarter of the way into the box (6 frames from 26), near the top of the row's waveform.
    const QPoint early(26 * 16 + 24, y(row, kTimelineRowHeight / 2) - 5);
    const QColor standIn = track()->grab().toImage().pixelColor(early);
    EXPECT_GT(standIn.blue(), standIn.green() + 20) << "the unfaded source stands in";
    for (int i = 0; i < 3000 && !soundProcessingDone(d); ++i) {
        d.soundState->processor->waitForResult(10);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(soundProcessingDone(d));
    const QColor processed = track()->grab().toImage().pixelColor(early);
    EXPECT_NE(processed, standIn) << "the faded sound replaced it";
    EXPECT_LT(processed.blue(), processed.green() + 20);
    EXPECT_NE(d.getSoundClipWaveformTrack(id), nullptr);
    d.advancedTimeline = nullptr;
}

TEST(SoundClipLengths, TrimsArePositionsInTheSource)
{
    Director& d = Director::instance();
    d.fps = 10;
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/b.wav");
    const int id = d.soundClips.insert(0, k);
    d.addLoadedSound(k.path, silentSoundOfMs(3000));
    struct Case
    {
        int trimStart;
        int trimEnd;
        int speed;
        int frames;
    };
    // Frames = fps x (end - start) / 1000, the end 0 or past the source meaning its end; speed
    // 200 halves the time.
    for (const Case& c : {Case{0, 0, 100, 30}, Case{0, 1500, 100, 15}, Case{500, 1500, 100, 10},
                          Case{500, 0, 100, 25}, Case{0, 9000, 100, 30}, Case{0, 0, 200, 15}}) {
        SoundKeyframe& stored = d.soundClips.find(id)->keyframe;
        stored.trimStartMs = c.trimStart;
        stored.trimEndMs = c.trimEnd;
        stored.speedPercent = c.speed;
        EXPECT_EQ(d.soundClipBodyDurationFrames(id), c.frames)
            << c.trimStart << " " << c.trimEnd << " " << c.speed;
    }
}

TEST(SoundClipWaveform, NeitherAMoveNorAVolumeChangesTheWaveformKey)
{
    Director& d = Director::instance();
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/c.wav");
    const int id = d.soundClips.insert(3, k);
    const quint64 key = d.soundClipWaveformCacheKey(id);
    ASSERT_TRUE(d.replaceSoundClipLive(id, 9, k));
    EXPECT_EQ(d.soundClips.find(id)->start, 9);
    EXPECT_EQ(d.soundClipWaveformCacheKey(id), key);
    // The mix applies the volume: the processed sound, and so its waveform, stay as they were.
    k.volume = 40;
    ASSERT_TRUE(d.replaceSoundClipLive(id, 9, k));
    EXPECT_EQ(d.soundClipWaveformCacheKey(id), key);
    k.toneDb = 3;
    ASSERT_TRUE(d.replaceSoundClipLive(id, 9, k));
    EXPECT_NE(d.soundClipWaveformCacheKey(id), key);
    // Refused: a negative start, an empty sound, an unknown id.
    EXPECT_FALSE(d.replaceSoundClipLive(id, -1, k));
    EXPECT_FALSE(d.replaceSoundClipLive(id, 4, SoundKeyframe()));
    EXPECT_FALSE(d.replaceSoundClipLive(id + 100, 4, k));
    EXPECT_EQ(d.soundClips.find(id)->start, 9);
}

// A press on a hidden layer's effect strip tells why the layer stays behind, in a message box that
// takes the press's release. The key drag the press began ends at the next move without a button:
// a later press and drag in the empty area below the rows moves no key.
TEST_F(TrackDrag, AKeyDragWhoseReleaseAMessageTookMovesNothingLater)
{
    vktest::setTimelineLayers(d, 2, {0, 4, 8});
    d.layers[1].visible = false;
    d.layers[1].layerFxKeyframes[4] = LayerFxKeyframe();
    timeline.refresh();
    const int row = rowOf(TimelineRowKind::Layer, 1);
    ASSERT_GE(row, 0);
    vktest::userMessages().clear();
    press({x(4), y(row, 25)}); // its release went to the message box
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    send(QEvent::MouseMove, {x(5), y(row, 25)}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(track()->dragMode(), TrackDragMode::None);

    const int below = y(int(timelineRows(&timeline).size()) + 1);
    const std::size_t before = undoCount();
    drag({{x(4), below}, {x(6), below}, {x(7), below}});
    EXPECT_EQ(d.layers[1].layerFxKeyframes.count(4), 1u);
    EXPECT_EQ(d.layers[1].layerFxKeyframes.count(7), 0u);
    EXPECT_EQ(undoCount(), before);
}

TEST_F(TrackDrag, AClickOnTheSelectedKeyBringsThePlayheadBackToIt)
{
    const int row = rowOf(TimelineRowKind::Layer, 0);
    // The playhead past the last key (where the capture camera stands in stop motion): the key
    // it shows stays the current and selected one.
    d.setFrameSelectionAbsKeys({8}, false);
    d.setPlayheadAt(10, true, false);
    ASSERT_EQ(d.playhead, 10);
    ASSERT_EQ(d.currentFrame, 8);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{8}));

    press({x(8), y(row)});
    release({x(8), y(row)});
    EXPECT_EQ(d.playhead, 8);
    EXPECT_EQ(d.currentFrame, 8);
}

// A click between two camera keys selects the span and the playback bar's interpolation list
// shows the tween type of the key the span starts at; a click on a key shows that key's.
TEST_F(TrackDrag, AClickBetweenCameraKeysShowsTheSpansTweenTypeInThePlaybackBar)
{
    // The window always has its properties panel, whose refresh reports the tween state.
    vktest::FakeProperties panel;
    d.properties = &panel;
    struct PanelGuard
    {
        Director& d;
        ~PanelGuard() { d.properties = nullptr; }
    } guard{d};
    Controls bar;
    bar.resize(700, 36);
    bar.setAdvancedMode(true);
    bar.show();
    QCoreApplication::processEvents();
    bar.onPropTweenStateUpdated(false, 0);
    ASSERT_FALSE(bar.interpolationCombo()->isVisible());

    d.sceneKeys = PropKeyframeStore();
    d.sceneKeys.cameraKeys[0].tweenType = 1;
    d.sceneKeys.cameraKeys[6].tweenType = 3;
    d.sceneKeys.cameraKeys[12].tweenType = 2;
    timeline.refresh();
    const int row = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Camera));
    ASSERT_GE(row, 0);
    struct Case
    {
        int frame;
        int shownType;
    };
    // A press next to a key takes the key, so the spans are clicked two frames off their keys.
    for (const Case& c : {Case{9, 3}, Case{3, 1}, Case{12, 2}, Case{10, 3}}) {
        press({x(c.frame), y(row)});
        release({x(c.frame), y(row)});
        QCoreApplication::processEvents();
        EXPECT_EQ(d.playhead, c.frame);
        EXPECT_TRUE(bar.interpolationCombo()->isVisible()) << "frame " << c.frame;
        EXPECT_EQ(bar.interpolationCombo()->currentIndex(), c.shownType) << "frame " << c.frame;
    }

    // A type picked in the bar after a click inside the first span goes to the camera key that
    // starts it; the step list has no say over a camera span.
    press({x(3), y(row)});
    release({x(3), y(row)});
    QCoreApplication::processEvents();
    bar.interpolationCombo()->setCurrentIndex(5);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, 5);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(6).tweenType, 3);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(12).tweenType, 2);
    bar.stepCombo()->setCurrentIndex(bar.stepCombo()->currentIndex() == 3 ? 4 : 3);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, 5);
    for (const auto& [frame, key] : d.layers[0].frames) {
        EXPECT_EQ(key.tweenStepAmount, 1) << "key " << frame;
        EXPECT_EQ(key.tweenType, 0) << "key " << frame;
    }
}

} // namespace
