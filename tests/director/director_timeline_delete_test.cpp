// Delete on a key or clip of the timeline's rows: the Delete command removes exactly the selected
// item, as one undo step that puts it back.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_snapshot.h"
#include "fx/fx_clips.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

FxProperty keyedProperty(const QString& id, std::initializer_list<int> frames)
{
    FxProperty property;
    property.id = id;
    property.animated = true;
    for (int f : frames) {
        FxValueKey key;
        key.f = f;
        key.value.v = f * 2.0;
        key.tween = 1;
        property.keys.push_back(key);
    }
    return property;
}

// One layer with a key holding a figure, two layer effect keys, two sound clips and a scene
// effect clip whose two properties are keyed at frames 3 and 6.
void showTimelineItems(Director& d)
{
    d.layers.assign(1, Layer());
    Figure figure;
    figure.id = 1;
    d.layers[0].frames[0].figures.push_back(figure);
    LayerFxKeyframe dim;
    dim.stackOpacity = 0.5;
    d.layers[0].layerFxKeyframes[0] = LayerFxKeyframe{};
    d.layers[0].layerFxKeyframes[5] = dim;
    d.activeLayer = 0;
    SoundKeyframe a;
    a.path = QStringLiteral("/tmp/a.wav");
    SoundKeyframe b;
    b.path = QStringLiteral("/tmp/b.wav");
    d.soundClips.clips = {{1, 0, a}, {2, 8, b}};
    d.soundClips.nextId = 3;
    FxClip clip;
    clip.id = 4;
    clip.scope = FxClipScope::Scene;
    clip.type = 3;
    clip.properties = {keyedProperty(QStringLiteral("blurRadius"), {3, 6}),
                       keyedProperty(QStringLiteral("blurAngle"), {3})};
    d.sceneKeys.sceneFxClips = {clip};
    d.sceneKeys.nextSceneFxClipId = 5;
}

FxProperty& clipProperty(Director& d, int index)
{
    return d.sceneKeys.sceneFxClips[0].properties[std::size_t(index)];
}

} // namespace

TEST(TimelineDelete, DeleteRemovesExactlyTheSelectedItemAsOneStep)
{
    Director& d = Director::instance();
    const struct
    {
        const char* name;
        std::function<void()> select;
        // The same removal made by hand, for the state Delete must leave.
        std::function<void()> removeByHand;
    } cases[] = {
        {"sound clip", [&] { d.selectSoundClip(2); }, [&] { d.soundClips.erase(2); }},
        {"key of the sound row", [&] { d.selectPropKeyframe(2, 8); },
         [&] { d.soundClips.erase(2); }},
        {"layer effect key", [&] { d.selectLayerFxKeyframe(0, 5); },
         [&] { d.layers[0].layerFxKeyframes.erase(5); }},
        {"effect timeline key of one property",
         [&] { d.selectFxTimelineKey(4, -1, -1, QStringLiteral("blurRadius"), 6, 3, 0); },
         [&] { clipProperty(d, 0).keys.erase(clipProperty(d, 0).keys.begin() + 1); }},
        {"effect timeline key of the whole clip",
         [&] { d.selectFxTimelineKey(4, -1, -1, QString(), 3, 3, 0); },
         [&] {
             clipProperty(d, 0).keys.erase(clipProperty(d, 0).keys.begin());
             clipProperty(d, 1).keys.clear();
             clipProperty(d, 1).animated = false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Director::resetInstance();
        Undo::instance().clearAll();
        showTimelineItems(d);
        c.removeByHand();
        const DirectorSnapshot expected = takeDirectorSceneSnapshot();

        Director::resetInstance();
        Undo::instance().clearAll();
        showTimelineItems(d);
        c.select();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        d.deleteDispatch(false);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        EXPECT_TRUE(sameDirectorState(expected, after));
        ASSERT_EQ(Undo::instance().undos().size(), 1u);
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

// Deleting the selected clip leaves the sound row selected without a key; deleting another clip
// leaves the selection alone. An empty sound deletes the clip that starts at the playhead.
TEST(TimelineDelete, SoundClipDeletesKeepTheSelectionRules)
{
    Director& d = Director::instance();
    showTimelineItems(d);
    d.selectSoundClip(2);
    d.deleteSoundClip(1);
    EXPECT_EQ(d.propSelectionKind, 7);
    EXPECT_EQ(d.propSelection[Director::SelSoundClipId], 2);
    d.deleteSoundClip(2);
    EXPECT_EQ(d.propSelectionKind, 2);
    EXPECT_EQ(d.selectedPropRow, 2);
    EXPECT_EQ(d.propSelection[Director::SelRow], 2);
    EXPECT_EQ(d.propSelection[Director::SelFrame], -1);
    EXPECT_TRUE(d.soundClips.empty());

    showTimelineItems(d);
    d.deselectPropKeyframe();
    d.playhead = 8;
    d.setSound(QString());
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    EXPECT_EQ(d.soundClips.clips[0].id, 1);
    d.playhead = 4; // no clip starts here
    d.setSound(QString());
    EXPECT_EQ(d.soundClips.clips.size(), 1u);
}
