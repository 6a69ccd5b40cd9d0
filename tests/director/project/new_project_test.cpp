/*
 * Drives the shared Director through clearProject and the steps around it: filling in default keys
 * and tween types, dropping a property selection, changing the scene size. The tests write the
 * director's public fields, make one call and read the fields back, with DirectorRig or
 * FakeMainWindow standing in for the viewer and window. Several rely on starting with one layer
 * that has a key at 0: one emplace_back() then makes two layers. The director outlives a test's
 * locals, so a window or hook set on it by hand is set back to null at the end.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/library/scene_sprite_refs.h"
#include "director/undo/undo.h"
#include "model/scene_defaults.h"
#include "particles/particle_sprites.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace {

TEST(DirectorNewProject, ClearProjectGivesAnEmptySceneOfTheChosenSize)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    QAction layer0, layer1;
    // The check mark starts on the wrong action, so the final checks pass only if clearProject
    // moves it to the layer that becomes active.
    layer1.setCheckable(true);
    layer1.setChecked(true);
    layer0.setCheckable(true);
    Commands::instance().addAction(&layer0, "layer0", ShortcutCategory::Scene);
    Commands::instance().addAction(&layer1, "layer1", ShortcutCategory::Scene);

    // Content of many kinds goes in first, so that an empty container afterwards proves a clear
    // and not merely a fresh start. Layer 0 is hidden and gets a key at 4 to show that it is
    // replaced too, not just cut down to one layer.
    d.layers.emplace_back();
    d.layers[0].visible = false;
    d.layers[0].frames[4] = Frame();
    d.images.emplace_back();
    d.imageGroups.emplace_back();
    d.groups.emplace_back();
    d.characters.emplace_back();
    d.timelineMarkers[3] = TimelineMarker();
    d.soundClips.insert(2, SoundKeyframe());
    d.thumbnails[4] = QPixmap(4, 4);
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(3);
    preset.hasSpacing = true;
    d.strokeBrushPresets.setPreset(preset);
    d.selectedFigures = {1};
    // Valid only while there are two layers; with the single layer left after the clear, index 1
    // would be out of range.
    d.activeLayer = 1;
    d.filePath = QStringLiteral("/tmp/old.vkproj");
    d.setSceneDirty();
    undo.addNewFrameUndo(Frame(), 4, 0);
    // Attached after setSceneDirty(), so that only title updates from clearProject onwards are
    // counted.
    QSignalSpy title(&d, &Director::updateTitle);
    layer0.setToolTip(QStringLiteral("Layer 1; hold for visibility (F1)"));
    const QString tipBefore = layer0.toolTip();

    d.clearProject(1280, 720);

    // Asserted rather than expected: the lines below index layer 0, which is undefined on an empty
    // vector.
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_TRUE(d.layers[0].visible);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Layer 1"));
    ASSERT_EQ(d.layers[0].frames.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.count(0), 1u);
    // Compared with the rig's own settings store, so the check follows the user's default instead
    // of a fixed number.
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType,
              SceneDefaults::defaultInterpolation(&rig.mainWindow.store));
    EXPECT_TRUE(d.sceneKeys.hasBackgroundAt(0));
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(0));
    EXPECT_TRUE(d.images.empty());
    EXPECT_TRUE(d.groups.empty());
    EXPECT_TRUE(d.characters.empty());
    EXPECT_TRUE(d.timelineMarkers.empty());
    EXPECT_TRUE(d.soundClips.empty());
    // The old thumbnail at 4 is gone, and the one that remains belongs to the new key at 0.
    EXPECT_EQ(d.thumbnails.size(), 1u);
    EXPECT_TRUE(d.thumbnails.count(0));
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    EXPECT_GE(title.count(), 1);
    EXPECT_EQ(rig.viewer.width, 1280);
    EXPECT_EQ(rig.viewer.height, 720);
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(d.selectedFrames, std::vector<int>{0});
    EXPECT_TRUE(d.selectedFigures.empty());
    // Kind 1 is the kind that deselectPropKeyframe() leaves alone, as a later test shows.
    EXPECT_EQ(d.propSelectionKind, 1);
    EXPECT_EQ(d.propSelection, (std::array<int, 8>{0, 0, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(d.fps, 12);
    EXPECT_EQ(rig.mainWindow.workspaceSyncs, 1);
    EXPECT_TRUE(layer0.isChecked());
    EXPECT_FALSE(layer1.isChecked());
    // The tool tip is left as registered, with its key: New does not write it over.
    EXPECT_EQ(layer0.toolTip(), tipBefore);
    // Mended: a new project keeps neither the old image groups nor the old brush presets.
    EXPECT_TRUE(d.imageGroups.empty());
    EXPECT_TRUE(d.strokeBrushPresets.isEmpty());
}

TEST(DirectorNewProject, ClearProjectDuringPlaybackChangesNothingOfTheScene)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers.emplace_back();
    d.filePath = QStringLiteral("/tmp/playing.vkproj");
    // The one field expected to change: the call ends live dynamics even though playback makes it
    // leave the scene alone.
    d.liveDynamicsActive = true;
    d.playing = true;
    d.clearProject(640, 480);
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.filePath, QStringLiteral("/tmp/playing.vkproj"));
    EXPECT_FALSE(d.liveDynamicsActive);
    // Still the rig's width, not the 640 asked for.
    EXPECT_EQ(rig.viewer.width, 1920);
}

TEST(DirectorNewProject, FrameRateFollowsTheRememberedRateOnlyWhenAsked)
{
    Director& d = Director::instance();
    QSignalSpy fps(&d, &Director::updateFps);
    d.lastFps = 24;
    d.rememberLastFrameRate = true;
    d.clearProject(100, 100);
    EXPECT_EQ(d.fps, 24);
    d.rememberLastFrameRate = false;
    d.clearProject(100, 100);
    EXPECT_EQ(d.fps, 12);
    // One signal for each clearProject call. The assert also guards at(1), which reads the second
    // emission.
    ASSERT_EQ(fps.count(), 2);
    EXPECT_EQ(fps.at(1).at(0).toInt(), 12);
}

TEST(DirectorNewProject, DefaultKeysAreAddedOnlyWhereTheEarliestFrameLacksThem)
{
    Director& d = Director::instance();
    CameraKeyframe camera;
    // Marks this key, so that the last check can tell it came through both calls untouched.
    camera.scale = 2.0;
    d.sceneKeys.cameraKeys[5] = camera;
    d.ensureDefaultPropKeyframe();
    EXPECT_TRUE(d.sceneKeys.hasBackgroundAt(0));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint,
              SceneDefaults::defaultBackgroundGradient(nullptr));
    // The earliest key is now the background at 0, without a camera there: a camera is added.
    d.ensureDefaultPropKeyframe();
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(0));
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(5).scale, 2.0);
}

TEST(DirectorNewProject, SetMainWindowAppliesTheUserDefaultsOnlyToAFreshScene)
{
    vktest::FakeMainWindow window;
    window.store.updateSettingInt(SceneDefaults::defaultInterpolationSettingKey(), 4);
    Director& d = Director::instance();
    d.setMainWindow(&window);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 4);
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(0));

    // The key at 0 already carries 4, so attaching the window again must not replace it with the
    // new default of 2.
    window.store.updateSettingInt(SceneDefaults::defaultInterpolationSettingKey(), 2);
    d.setMainWindow(&window);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 4);
    // The window is a local; the pointer would dangle once the test returns.
    d.mainWindow = nullptr;
}

TEST(DirectorNewProject, OriginTweenTypeIsAppliedOnlyToAnOriginKeyOfAValidLayer)
{
    vktest::FakeMainWindow window;
    window.store.updateSettingInt(SceneDefaults::defaultInterpolationSettingKey(), 3);
    Director& d = Director::instance();
    // Set directly, not through setMainWindow(), which would itself apply the default to the key
    // at 0.
    d.mainWindow = &window;
    d.layers.emplace_back();
    d.layers[1].frames[3] = Frame();
    // With two layers the valid indexes are 0 and 1, so -1 and 2 lie just outside either end and
    // must be ignored. Layer 1 is valid, but its key at 3 is no origin key and keeps type 0.
    d.applyDefaultTweenTypeToLayerOriginFrame(-1);
    d.applyDefaultTweenTypeToLayerOriginFrame(2);
    d.applyDefaultTweenTypeToLayerOriginFrame(1);
    EXPECT_EQ(d.layers[1].frames.at(3).tweenType, 0);
    d.applyDefaultTweenTypeToLayerOriginFrame(0);
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 3);
    d.mainWindow = nullptr;
}

TEST(DirectorNewProject, DeselectingAPropertyKeyClearsOnlyKeyKinds)
{
    Director& d = Director::instance();
    QSignalSpy tween(&d, &Director::propTweenStateUpdated);
    d.selectedPropRow = 2;
    d.propSelectionKind = 3;
    d.propSelection.fill(7);
    d.propSelectionText = QStringLiteral("Opacity");
    d.deselectPropKeyframe();
    EXPECT_EQ(d.selectedPropRow, -1);
    EXPECT_EQ(d.propSelectionKind, 0);
    EXPECT_EQ(d.propSelection[0], -1);
    EXPECT_TRUE(d.propSelectionText.isEmpty());
    d.propSelectionKind = 1;
    d.deselectPropKeyframe();
    EXPECT_EQ(d.propSelectionKind, 1);
    // The signal goes out on both calls, even the second, which keeps the selection kind.
    EXPECT_EQ(tween.count(), 2);
}

TEST(DirectorNewProject, SceneResolutionResizesAndRedrawsEveryThumbnail)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers[0].frames[4] = Frame();
    int asked = 0;
    // Takes the place of the dialog: the current size comes in by reference, the new one goes out
    // the same way, and true means accepted.
    d.askSceneResolution = [&](int& w, int& h) {
        ++asked;
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
        w = 800;
        h = 600;
        return true;
    };
    d.sceneResolution(false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rig.viewer.width, 800);
    EXPECT_EQ(rig.viewer.height, 600);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 4}));
    EXPECT_TRUE(d.sceneModified);

    // A cancelled dialog, or the same size, changes nothing.
    d.sceneModified = false;
    // Emptied so that a redraw by either of the next two calls would show.
    rig.viewer.renderedFrames.clear();
    d.askSceneResolution = [](int&, int&) { return false; };
    d.sceneResolution(false);
    // Accepts without touching the arguments, so the size stays 800 by 600.
    d.askSceneResolution = [](int&, int&) { return true; };
    d.sceneResolution(false);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    EXPECT_FALSE(d.sceneModified);
    d.askSceneResolution = nullptr;
}

// A user sprite deleted from the library while the scene uses it stays with that document as its
// own copy. A new document is another document: the name finds nothing there, as for any sprite
// that is gone, rather than the old document's picture.
TEST(DirectorNewProject, ANewProjectDoesNotFindTheOldDocumentsKeptUserSprite)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    ParticleSpriteSet rain;
    rain.name = QStringLiteral("Rain");
    rain.sheet = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    rain.sheet.fill(qRgba(0, 0, 200, 255));
    const QString user = ParticleSprites::saveUserSet(rain);
    ASSERT_TRUE(user.startsWith(QLatin1String("user:")));
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleSpriteRef = user;
    d.sceneKeys.fxAt(0) = {emitter};
    // Done before the library's set is deleted; from then on the old user name is answered from
    // the scene's copy.
    const QString kept = keepUserSpriteInScene(d, user);
    ASSERT_TRUE(kept.startsWith(QLatin1String("project:")));
    ASSERT_TRUE(ParticleSprites::deleteUserSet(user));
    ASSERT_NE(ParticleSprites::find(user), nullptr) << "the scene's copy answers for it";

    d.clearProject(1920, 1080);
    EXPECT_EQ(ParticleSprites::find(user), nullptr);
}

} // namespace
