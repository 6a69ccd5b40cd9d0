/*
 * Checks what the director tells the properties panel when updateProperties runs: which page the
 * current selection calls for, and which values go with it. The fixture installs a panel that
 * writes down the calls and puts one figure on keys 0 and 6; the tests then set selection and
 * playhead directly on the director and ask for a refresh. A refresh also changes the director
 * itself, so cleared selections, the active drawing stroke, repaired effect clips and the emitted
 * tween state are read back too. The physics and caddy targets are asked for directly, without the
 * panel.
 */
#include "director/core/director.h"
#include "director/properties/caddy_target.h"
#include "director/undo/undo.h"

#include "director_fakes.h"
#include "director_test_scene.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Records the page calls and the few values the refresh tests read.
class RecordingPanel : public PropertiesLink
{
public:
    // Names in the order the calls came. Volume, image index and physics updates go to their own
    // fields and leave no name here, so the last entry says nothing about when those arrived.
    QStringList calls;
    // Set by a test to play the open effects tab; the director asks for it through isFxOpen.
    bool fxOpen = false;
    // The negative start values here and below cannot be mistaken for something the tests expect
    // the director to send.
    int volume = -1;
    std::vector<std::pair<int, int>> imageIndexes;
    // -1 until the physics panel is updated, then 0 without a target and 1 with one.
    int physicsTargeted = -1;
    std::vector<FigureFx> layerStack;
    int layerTweenType = -1;
    double layerOpacity = -1.0;

    bool called(const char* name) const { return calls.contains(QLatin1String(name)); }

    // The live transform controls are accepted silently, so they cannot disturb the order kept in
    // calls.
    void updateLiveDynamicsEnabled(bool) override {}
    void hideTransformControls() override {}
    void showSegmentTransformControls() override {}
    void showFigurePositionControls() override {}
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double) override {}
    void setY(double) override {}

    void hideAll() override { calls << "hideAll"; }
    void frameSelected(int) override { calls << "frameSelected"; }
    void mixSelected() override { calls << "mixSelected"; }
    void segmentSelected() override { calls << "segmentSelected"; }
    void bendySelected() override { calls << "bendySelected"; }
    void circleSelected() override { calls << "circleSelected"; }
    void imageSelected() override { calls << "imageSelected"; }
    void figureSelected() override { calls << "figureSelected"; }
    void textSelected() override { calls << "textSelected"; }
    void polyfillSelected() override { calls << "polyfillSelected"; }
    void drawingStrokeSelected() override { calls << "drawingStrokeSelected"; }
    void syncSoundPanelVisibility() override { calls << "syncSound"; }
    bool isFxOpen() const override { return fxOpen; }
    void updateFigureFxStack(const std::vector<FigureFx>&, bool) override { calls << "figureFx"; }
    void updateSceneFxStack(const std::vector<SceneFx>&) override { calls << "sceneFx"; }
    void updateLayerFxStack(const std::vector<FigureFx>& stack, int tweenType,
                            double opacity) override
    {
        calls << "layerFx";
        // Copied, since the stack comes by reference and the tests read it after the refresh has
        // returned.
        layerStack = stack;
        layerTweenType = tweenType;
        layerOpacity = opacity;
    }
    void updateVolume(int v) override { volume = v; }
    void updateImageIndex(int index, int count) override { imageIndexes.push_back({index, count}); }
    void updatePhysicsPanel(bool targeted, const Figure&) override
    {
        physicsTargeted = targeted ? 1 : 0;
    }
};

Segment refreshSegment(int id, int type, bool bendy = false)
{
    Segment s;
    s.id = id;
    s.type = type;
    s.bendy = bendy;
    return s;
}

class PropertiesRefresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        Figure figure;
        figure.id = 1;
        // Segment ids run from 1 while their positions run from 0: id 2 is segments[1]. The tests
        // use both forms.
        for (int id = 1; id <= 3; ++id)
            figure.segments.push_back(refreshSegment(id, 0));
        // Two keys, so a playhead at 3 lies between them and anything above 6 lies past the last
        // one.
        for (int key : {0, 6})
            d.layers[0].frames[key] = vktest::frameOf({figure});
        d.currentFrame = 0;
        d.playhead = 0;
        d.setProperties(&panel);
        // Installing the panel already refreshes it, so those calls are dropped before the test
        // begins.
        panel.calls.clear();
    }

    vktest::DirectorRig rig;
    RecordingPanel panel;
    Director& d = Director::instance();
};

TEST_F(PropertiesRefresh, SetPropertiesShowsTheSelectionAtOnce)
{
    RecordingPanel other;
    d.setProperties(&other);
    EXPECT_TRUE(other.called("frameSelected"));
    // The director keeps a pointer to its panel, so the fixture's panel goes back in before the
    // local one is destroyed.
    d.setProperties(&panel);
}

TEST_F(PropertiesRefresh, PlayheadPastTheLastKeyClearsTheSelectionAndShowsTheFramePage)
{
    d.selectedFigures = {1};
    d.selectedSegments = {{1, 2}};
    d.playhead = 20;
    // Read just before the refresh, because the set-up may have refreshed the timeline already;
    // the check below asks for at least one more.
    const int refreshes = rig.timeline.refreshCount;
    d.updateProperties();
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.selectedSegments.empty());
    EXPECT_TRUE(panel.called("frameSelected"));
    EXPECT_EQ(panel.physicsTargeted, 0);
    EXPECT_GT(rig.timeline.refreshCount, refreshes);
    EXPECT_EQ(d.displayFrame, 20);
    EXPECT_EQ(panel.calls.last(), QStringLiteral("syncSound"));
}

TEST_F(PropertiesRefresh, SeveralSegmentsShowThePageOfTheirCommonKind)
{
    // Type 1 is a circle. A line among circles falls back to the mixed page, and three circles
    // share the circle page, but three bendy segments still get the mixed page: bendiness does not
    // count as a common kind.
    const struct
    {
        std::vector<Segment> segments;
        const char* page;
        const char* notShown;
    } cases[] = {
        {{refreshSegment(1, 0), refreshSegment(2, 0), refreshSegment(3, 1)},
         "mixSelected",
         "circleSelected"},
        {{refreshSegment(1, 1), refreshSegment(2, 1), refreshSegment(3, 1)},
         "circleSelected",
         "mixSelected"},
        {{refreshSegment(1, 0, true), refreshSegment(2, 0, true), refreshSegment(3, 0, true)},
         "mixSelected",
         "bendySelected"},
    };
    for (const auto& c : cases) {
        Figure figure;
        figure.id = 1;
        for (const Segment& s : c.segments)
            figure.segments.push_back(s);
        d.layers[0].frames[0] = vktest::frameOf({figure});
        // The figure selection is emptied so that the three (figure id, segment id) pairs alone
        // decide the page.
        d.selectedFigures.clear();
        d.selectedSegments = {{1, 1}, {1, 2}, {1, 3}};
        panel.calls.clear();
        d.updateProperties();
        EXPECT_TRUE(panel.called(c.page)) << c.page;
        EXPECT_FALSE(panel.called(c.notShown)) << c.page;
    }
}

TEST_F(PropertiesRefresh, ImageSegmentOfAOneImageGroupShowsNoIndex)
{
    ImageGroup group;
    group.GroupId = 5;
    group.ImageIds = {40};
    d.imageGroups.push_back(group);
    d.layers[0].frames[0].figures[0].segments[1].imageGroupId = 5;
    d.selectedFigures = {1};
    // A segment id, not a position: 2 is segments[1], the one given the image group above.
    d.selectedSegment = 2;
    d.updateProperties();
    EXPECT_TRUE(panel.called("imageSelected"));
    // A group of one image has nothing to choose from, so the panel gets index -2 and count 0, in
    // a single call.
    EXPECT_EQ(panel.imageIndexes, (std::vector<std::pair<int, int>>{{-2, 0}}));
}

TEST_F(PropertiesRefresh, VolumeFollowsTheEditedSoundClipElse85)
{
    d.updateProperties();
    EXPECT_EQ(panel.volume, 85);

    // The clip that starts at the playhead is the one edited.
    SoundKeyframe sound;
    sound.path = QStringLiteral("a.wav");
    sound.volume = 40;
    d.soundClips.insert(0, sound);
    d.updateProperties();
    EXPECT_EQ(panel.volume, 40);
}

TEST_F(PropertiesRefresh, StopMotionWorkspaceLeavesThePanelAlone)
{
    vktest::FakeMainWindow window;
    // Mode 1 is the stop-motion workspace, in which a refresh returns without touching the panel,
    // even with a figure selected.
    window.mode = 1;
    d.setMainWindow(&window);
    d.selectedFigures = {1};
    panel.calls.clear();
    d.updateProperties();
    EXPECT_TRUE(panel.calls.isEmpty());
    // The window is local to this test, so the director must let go of it before it is destroyed.
    d.mainWindow = nullptr;
}

TEST_F(PropertiesRefresh, EffectListsOnlyWhileTheEffectsTabIsOpen)
{
    FigureFx blur;
    blur.type = FigureFxBlur;
    // Stored at the playhead, frame 0, with blend 2 and opacity 0.5, the values expected back once
    // the tab is open.
    d.layerFxStackSet({blur}, 2, 0.5);
    d.selectedFigures = {1};
    d.updateProperties();
    EXPECT_TRUE(panel.called("figureSelected"));
    EXPECT_FALSE(panel.called("figureFx"));
    EXPECT_FALSE(panel.called("sceneFx"));
    EXPECT_FALSE(panel.called("layerFx"));

    panel.fxOpen = true;
    // The names of the first refresh are still in the list, but figureFx was just seen to be
    // missing from it, so finding it now proves this second refresh sent it.
    d.updateProperties();
    EXPECT_TRUE(panel.called("figureFx"));
    // With a figure selected the tab lists that figure's effects; with none it lists those of the
    // scene and the active layer.
    d.selectedFigures.clear();
    panel.calls.clear();
    d.updateProperties();
    EXPECT_TRUE(panel.called("sceneFx"));
    EXPECT_TRUE(panel.called("layerFx"));
    ASSERT_EQ(panel.layerStack.size(), 1u) << "the layer's Blur is not listed";
    EXPECT_EQ(panel.layerStack[0].type, FigureFxBlur);
    EXPECT_EQ(panel.layerTweenType, 2);
    EXPECT_DOUBLE_EQ(panel.layerOpacity, 0.5);

    // A layer without effect keys: nothing listed, no blend, full opacity.
    d.layers[0].layerFxKeyframes.clear();
    // Effects may have been moved from the keys into clips, so both are emptied to leave the layer
    // without effects.
    d.layers[0].fxClips.clear();
    d.updateProperties();
    EXPECT_TRUE(panel.layerStack.empty());
    EXPECT_EQ(panel.layerTweenType, 0);
    EXPECT_DOUBLE_EQ(panel.layerOpacity, 1.0);
}

// A layer edit moves the effects into the layer's clips and leaves its keys with empty stacks:
// the list shows what the layer is drawn with, the opacity tweened between the keys and the
// blend of the key in effect.
TEST_F(PropertiesRefresh, TheLayerListShowsTheEffectsTheLayerIsDrawnWith)
{
    panel.fxOpen = true;
    FigureFx blur;
    blur.type = FigureFxBlur;
    blur.blurRadius = 7.0;
    FigureFx glow;
    glow.type = FigureFxGlow;
    d.layerFxStackSet({blur, glow}, 1, 1.0);
    d.playhead = 6;
    d.layerFxStackSet({blur, glow}, 1, 0.0);
    // Makes sure the effects really left the key; otherwise the list below could have come from
    // the key's own stack.
    ASSERT_TRUE(d.layers[0].layerFxKeyframes.at(0).fxStack.empty());

    d.playhead = 3;
    panel.calls.clear();
    d.updateProperties();
    ASSERT_TRUE(panel.called("layerFx"));
    ASSERT_EQ(panel.layerStack.size(), 2u);
    EXPECT_EQ(panel.layerStack[0].type, FigureFxBlur);
    EXPECT_DOUBLE_EQ(panel.layerStack[0].blurRadius, 7.0);
    EXPECT_EQ(panel.layerStack[1].type, FigureFxGlow);
    for (const FigureFx& fx : panel.layerStack)
        EXPECT_GE(fx.clipId, 0) << "an entry the next edit cannot pair with its clip";
    // Frame 3 has no key of its own, so the blend comes from key 0 before it.
    EXPECT_EQ(panel.layerTweenType, 1);
    // Linear from 1.0 at key 0 to 0.0 at key 6: three frames in, 1 - 3 / (6 + 1).
    EXPECT_NEAR(panel.layerOpacity, 4.0 / 7.0, 1e-9);
}

TEST_F(PropertiesRefresh, AFigureGoneFromTheKeyIsDroppedFromTheSelection)
{
    d.selectedFigures = {1, 9};
    d.setLastClicked(2);
    d.updateProperties();
    // Figure 9 is not in the key, and that empties the whole selection: figure 1 goes too,
    // although it is there, and the last clicked id returns to 0.
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_EQ(d.lastClicked, 0);
}

TEST_F(PropertiesRefresh, TweenStateOfTheKeyUnderThePlayhead)
{
    d.layers[0].frames[0].tweenType = 2;
    d.selectedFigures = {1};
    QSignalSpy tween(&d, &Director::tweenStateUpdated);
    d.updateProperties();
    ASSERT_FALSE(tween.isEmpty());
    // A refresh may emit more than once; the last emission is what a listener is left with.
    const QList<QVariant> last = tween.takeLast();
    EXPECT_EQ(last.at(0).toInt(), 5); // keys 0 and 6: five frames between them
    EXPECT_EQ(last.at(1).toInt(), 2);
}

TEST_F(PropertiesRefresh, PhysicsTargetsAreTheFiguresOfTheSelectedSegmentsOnce)
{
    d.selectedSegments = {{4, 1}, {2, 1}, {4, 3}};
    // Worked out from the selection alone, since the key holds neither figure. Figure 4 appears
    // twice but is listed once, at its first place. A figure selection, as below, takes over
    // completely.
    EXPECT_EQ(d.physicsTargetFigureIds(), (std::vector<int>{4, 2}));
    d.selectedFigures = {7};
    EXPECT_EQ(d.physicsTargetFigureIds(), (std::vector<int>{7}));
}

// The scene a run starts with is repaired by its first refresh; an opened project is repaired
// as it is installed (the window's open test). Neither is the person's change.
TEST_F(PropertiesRefresh, ClipsMutedForCoverageShowAgainOncePerRunWithNothingRecorded)
{
    FxClip trimmed;
    trimmed.enabled = false;
    // A start above 0 marks this clip as trimmed; the scene clip further down is trimmed by its
    // end. Being both trimmed and disabled is what the repair looks for.
    trimmed.in = 3;
    FxClip untrimmed;
    untrimmed.enabled = false;
    FxClip sceneClip;
    sceneClip.scope = FxClipScope::Scene;
    sceneClip.enabled = false;
    sceneClip.out = 10;
    d.layers[0].fxClips = {trimmed, untrimmed};
    d.sceneKeys.sceneFxClips = {sceneClip};
    d.fxClipEyesRepaired = false; // as at the start of a run
    d.sceneModified = false;
    const std::size_t undos = Undo::instance().undos().size();

    d.updateProperties();
    EXPECT_TRUE(d.layers[0].fxClips[0].enabled);
    EXPECT_FALSE(d.layers[0].fxClips[1].enabled) << "an untrimmed clip was switched off by hand";
    EXPECT_TRUE(d.sceneKeys.sceneFxClips[0].enabled);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(Undo::instance().undos().size(), undos);

    // Once per run: a clip switched off again stays off.
    d.layers[0].fxClips[0].enabled = false;
    d.updateProperties();
    EXPECT_FALSE(d.layers[0].fxClips[0].enabled);
}

TEST_F(PropertiesRefresh, CaddyTargetIsTheSelectedImageSequenceOrNothing)
{
    ImageGroup group;
    group.GroupId = 8;
    group.ImageIds = {1, 2, 3};
    d.imageGroups.push_back(group);
    d.layers[0].frames[0].figures[0].segments[2].imageGroupId = 8;
    d.selectedFigures = {1};

    d.selectedSegment = 3;
    const Director::CaddyTarget image = d.resolveCaddyTarget();
    EXPECT_TRUE(image.valid);
    EXPECT_TRUE(image.isImageGroup);
    EXPECT_EQ(image.targetId, 8);
    EXPECT_EQ(image.count, 3);
    EXPECT_EQ(image.figureId, 1);
    EXPECT_EQ(image.segmentId, 3);
    EXPECT_EQ(image.layer, 0);

    d.selectedSegment = 1;
    const Director::CaddyTarget plain = d.resolveCaddyTarget();
    EXPECT_FALSE(plain.valid);
    // A segment without an image group gives an invalid target with id -1 and count 0, not the
    // values of the earlier answer.
    EXPECT_EQ(plain.targetId, -1);
    EXPECT_EQ(plain.count, 0);

    d.selectedSegment = 3;
    d.playhead = 40; // past the last key
    EXPECT_FALSE(d.resolveCaddyTarget().valid);
}

TEST_F(PropertiesRefresh, AStrokeEditedPointByPointBecomesTheActiveDrawingStroke)
{
    Figure ink = vktest::inkFigure(1, 2);
    d.layers[0].frames[0] = vktest::frameOf({ink});
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    // Starts at none, so index 1 at the end can only come from the edit target that the refresh
    // takes over.
    d.activeDrawingStrokeIndex = -1;
    d.drawingStrokeEditTarget.segmentId = 1;
    d.drawingStrokeEditTarget.strokeIndex = 1;
    d.updateProperties();
    EXPECT_TRUE(panel.called("drawingStrokeSelected"));
    EXPECT_EQ(d.activeInkSegmentId, 1);
    EXPECT_EQ(d.activeDrawingStrokeIndex, 1);
}

} // namespace
