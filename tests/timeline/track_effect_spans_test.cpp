// Clicks between two keys of the scene-effects row. The wind span is taken only while that row
// draws the wind keys: with the scene-effects timeline expanded they are on the Wind row, and the
// effects row has no wind span to give. An effect span shows the tween type of the first entry
// that tweens, passing over emitters, light effects and Invert; a layer-effect span shows its
// first key's type, and a type picked in the playback bar goes to that key.
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/controls.h"

#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "model/fx_types.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

SceneFx effectEntry(int type, int tweenType)
{
    SceneFx fx;
    fx.type = type;
    fx.tweenType = tweenType;
    return fx;
}

// The playback bar as the window shows it, in the advanced mode, with a stand-in for the window's
// properties panel, which reports the tween state on every refresh.
struct ShownPlaybackBar
{
    struct Installed
    {
        Director& d;
        Installed(Director& director, PropertiesLink* panel) : d(director) { d.properties = panel; }
        ~Installed() { d.properties = nullptr; }
    };
    vktest::FakeProperties panel;
    Installed installed;
    Controls bar;

    explicit ShownPlaybackBar(Director& d) : installed(d, &panel)
    {
        bar.resize(700, 36);
        bar.setAdvancedMode(true);
        bar.show();
        QCoreApplication::processEvents();
    }
};

// Frame f spans x = 16 f .. 16 f + 15 of the track area.
struct EffectRowSpanClicks : ::testing::Test
{
    Director& d = Director::instance();
    AdvancedTimeline timeline;

    EffectRowSpanClicks()
    {
        vktest::setTimelineLayers(d, 1, {0, 4, 8});
        timeline.resize(800, 400);
    }

    // Gives the scene effects keys 0 and 12 of the same stack, with the row collapsed, and clicks
    // the effects row at frame 6: the span from key 0.
    void clickEffectSpan(const std::vector<SceneFx>& stack, Controls& bar)
    {
        d.sceneKeys = PropKeyframeStore();
        d.sceneKeys.fxAt(0) = stack;
        d.sceneKeys.fxAt(12) = stack;
        timeline.setSceneFxTimelineExpanded(false);
        timeline.refresh();
        bar.onPropTweenStateUpdated(false, 0);
        const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::SceneSection, -1,
                                              int(SceneSection::Fx));
        ASSERT_GE(row, 0);
        click(6, row);
    }

    void click(int frame, int row)
    {
        const QPointF at(frame * 16 + 8, row * kTimelineRowHeight + 12);
        ATTrackContent* track = timeline.trackContent();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, track->mapToGlobal(at), Qt::LeftButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(track, &event);
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(EffectRowSpanClicks, TheEffectsRowGivesTheWindSpanOnlyWhereItDrawsTheWindKeys)
{
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        d.sceneKeys = PropKeyframeStore();
        d.sceneKeys.windAt(0).tweenType = 3;
        d.sceneKeys.windAt(12);
        d.propSelectionKind = 0;
        d.propSelection.fill(-1);
        timeline.setSceneFxTimelineExpanded(expanded);
        timeline.refresh();
        const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::SceneSection, -1,
                                              int(SceneSection::Fx));
        ASSERT_GE(row, 0);
        click(6, row);
        const bool spanPicked = d.propSelectionKind == 2 &&
                                d.propSelection[Director::SelRow] == 4 &&
                                d.propSelection[Director::SelFrame] == 0;
        EXPECT_EQ(spanPicked, !expanded);
    }
}

TEST_F(EffectRowSpanClicks, AnEffectSpanShowsTheTypeOfItsFirstTweenedEntry)
{
    ShownPlaybackBar shown(d);
    Controls& bar = shown.bar;

    const struct
    {
        const char* name;
        std::vector<SceneFx> stack;
        int shown;
    } cases[] = {
        {"a grain after the emitter, the lights and Invert",
         {effectEntry(SceneFxParticles, 3), effectEntry(SceneFxLightEffects, 2),
          effectEntry(SceneFxInvert, 5), effectEntry(SceneFxGrain, 4)},
         4},
        {"only the emitter and the lights",
         {effectEntry(SceneFxParticles, 3), effectEntry(SceneFxLightEffects, 2)},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(clickEffectSpan(c.stack, bar));
        EXPECT_EQ(d.propSelection[Director::SelFrame], 0) << "the span from key 0";
        EXPECT_TRUE(bar.interpolationCombo()->isVisible());
        EXPECT_EQ(bar.interpolationCombo()->currentIndex(), c.shown);
    }
}

// A key of emitters, light effects and Invert alone has nothing a tween type reaches: a type
// picked for its span is no step and leaves the scene unmodified. With a filter among them, the
// pick is one step that marks the scene.
TEST_F(EffectRowSpanClicks, ATypePickedForASpanWithNothingThatTweensIsNoStep)
{
    ShownPlaybackBar shown(d);
    Controls& bar = shown.bar;

    const struct
    {
        const char* name;
        std::vector<SceneFx> stack;
        bool step;
    } cases[] = {
        {"the emitter, the lights and Invert",
         {effectEntry(SceneFxParticles, 3), effectEntry(SceneFxLightEffects, 2),
          effectEntry(SceneFxInvert, 5)},
         false},
        {"a grain among them",
         {effectEntry(SceneFxParticles, 3), effectEntry(SceneFxGrain, 1),
          effectEntry(SceneFxInvert, 5)},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(clickEffectSpan(c.stack, bar));
        ASSERT_EQ(d.propSelection[Director::SelFrame], 0);
        ASSERT_TRUE(bar.interpolationCombo()->isVisible());
        ASSERT_NE(bar.interpolationCombo()->currentIndex(), 4);

        d.sceneModified = false;
        const std::size_t steps = Undo::instance().undos().size();
        bar.interpolationCombo()->setCurrentIndex(4);
        QCoreApplication::processEvents();
        EXPECT_EQ(Undo::instance().undos().size(), steps + (c.step ? 1 : 0));
        EXPECT_EQ(d.sceneModified, c.step);
        // The emitter, the lights and Invert keep their own types either way.
        const std::vector<SceneFx>& key = d.sceneKeys.fxKeys.at(0);
        ASSERT_EQ(key.size(), c.stack.size());
        for (std::size_t i = 0; i < key.size(); ++i)
            EXPECT_EQ(key[i].tweenType, key[i].type == SceneFxGrain ? 4 : c.stack[i].tweenType)
                << i;
    }
}

TEST_F(EffectRowSpanClicks, ALayerEffectSpanShowsAndTakesItsFirstKeysType)
{
    ShownPlaybackBar shown(d);
    Controls& bar = shown.bar;
    bar.onPropTweenStateUpdated(false, 0);

    d.sceneKeys = PropKeyframeStore();
    LayerFxKeyframe first;
    first.stackTweenType = 3;
    LayerFxKeyframe second;
    second.stackTweenType = 1;
    d.layers[0].layerFxKeyframes = {{0, first}, {12, second}};
    timeline.setLayerFxTimelineExpanded(0, true);
    timeline.refresh();
    const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::LayerFx, 0);
    ASSERT_GE(row, 0);
    click(6, row);
    EXPECT_EQ(d.propSelectionKind, 3);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 0);
    EXPECT_EQ(d.playhead, 6);
    ASSERT_TRUE(bar.interpolationCombo()->isVisible());
    EXPECT_EQ(bar.interpolationCombo()->currentIndex(), 3);

    const std::size_t steps = Undo::instance().undos().size();
    bar.interpolationCombo()->setCurrentIndex(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.layers[0].layerFxKeyframes.at(0).stackTweenType, 4);
    EXPECT_EQ(d.layers[0].layerFxKeyframes.at(12).stackTweenType, 1);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
}

// A span clicked on a scene row (or the key on the wind row) and a type picked in the playback
// bar: the type goes to the key that starts the span on the row clicked, and only to it, as one
// step.
TEST_F(EffectRowSpanClicks, ASceneRowsSpanTakesTheTypePickedInTheBar)
{
    ShownPlaybackBar shown(d);
    Controls& bar = shown.bar;

    const auto grain = [](int tweenType) {
        SceneFx fx;
        fx.type = SceneFxGrain;
        fx.tweenType = tweenType;
        return std::vector<SceneFx>{fx};
    };
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        bool expanded;
        TimelineRowKind kind;
        SceneSection section;
        std::function<int(int)> typeAt;
        // Between the keys, on the span; the wind row has no spans and takes its key.
        int clickAt = 6;
    };
    const std::vector<Case> cases = {
        {"camera",
         [&] {
             d.sceneKeys.cameraKeys[0].tweenType = 3;
             d.sceneKeys.cameraKeys[12].tweenType = 1;
         },
         false, TimelineRowKind::SceneSection, SceneSection::Camera,
         [&](int f) { return d.sceneKeys.cameraKeys.at(f).tweenType; }},
        {"background",
         [&] {
             d.sceneKeys.backgroundKeys[0].tweenType = 3;
             d.sceneKeys.backgroundKeys[12].tweenType = 1;
         },
         false, TimelineRowKind::SceneSection, SceneSection::Background,
         [&](int f) { return d.sceneKeys.backgroundKeys.at(f).tweenType; }},
        {"scene effects",
         [&] {
             d.sceneKeys.fxAt(0) = grain(3);
             d.sceneKeys.fxAt(12) = grain(1);
         },
         false, TimelineRowKind::SceneSection, SceneSection::Fx,
         [&](int f) { return d.sceneKeys.fxKeys.at(f).front().tweenType; }},
        {"wind drawn on the effects row",
         [&] {
             d.sceneKeys.windAt(0).tweenType = 3;
             d.sceneKeys.windAt(12).tweenType = 1;
         },
         false, TimelineRowKind::SceneSection, SceneSection::Fx,
         [&](int f) { return d.sceneKeys.windKeys.at(f).tweenType; }},
        {"wind on its own row",
         [&] {
             d.sceneKeys.windAt(0).tweenType = 3;
             d.sceneKeys.windAt(12).tweenType = 1;
         },
         true, TimelineRowKind::Wind, SceneSection::Fx,
         [&](int f) { return d.sceneKeys.windKeys.at(f).tweenType; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.sceneKeys = PropKeyframeStore();
        c.setUp();
        d.propSelectionKind = 0;
        d.propSelection.fill(-1);
        bar.onPropTweenStateUpdated(false, 0);
        timeline.setSceneFxTimelineExpanded(c.expanded);
        timeline.refresh();
        const int row = c.kind == TimelineRowKind::Wind
                            ? vktest::timelineRowOf(&timeline, TimelineRowKind::Wind)
                            : vktest::timelineRowOf(&timeline, c.kind, -1, int(c.section));
        ASSERT_GE(row, 0);
        click(c.clickAt, row);
        ASSERT_TRUE(bar.interpolationCombo()->isVisible());
        EXPECT_EQ(bar.interpolationCombo()->currentIndex(), 3);
        const std::size_t steps = Undo::instance().undos().size();
        bar.interpolationCombo()->setCurrentIndex(4);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.typeAt(0), 4);
        EXPECT_EQ(c.typeAt(12), 1);
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    }
}

} // namespace
