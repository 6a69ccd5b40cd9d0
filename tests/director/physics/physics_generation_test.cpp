// Baking physics into new keys: where the keys go and what moves out of their way, which layers
// take part and the refusals when none can, the body records the simulation gets, and the padded
// bounds of a figure.
#include "director/core/director.h"

#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_simulation.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

// A figure with physics switched on. Its location is away from the origin on both axes and is
// checked again in the body record test, so changing it here means changing it there.
Figure bakeTestBody(int id)
{
    Figure figure = inkFigure(id, 1, QPointF(-10.0, 0.0));
    figure.physicsEnabled = true;
    figure.location = QPointF(5.0, -40.0);
    return figure;
}

// Keys in the order the layer iterates over its frames. The tests compare whole lists in ascending
// order, so a key that is missing, extra or not moved fails the comparison.
std::vector<int> bakedLayerKeys(const Layer& layer)
{
    std::vector<int> keys;
    for (const auto& [key, frame] : layer.frames)
        keys.push_back(key);
    return keys;
}

// Both ends are included: 16 to 35 gives 20 keys. A last key below the first gives an empty list.
std::vector<int> keyRange(int first, int last)
{
    std::vector<int> keys;
    for (int k = first; k <= last; ++k)
        keys.push_back(k);
    return keys;
}

// Appends the parts as they come, without sorting or dropping duplicates, so they must be passed
// in ascending order to match a layer's keys.
std::vector<int> joinedKeys(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The Director is a single shared instance, so each test first empties what it needs fresh, then
// sets layers and current frame and calls generatePhysicsFramesInternal with the number of frames
// to bake and whether to flag the scene as modified. Results are read back from the same instance,
// and refusals from the recorded user messages.
class PhysicsGeneration : public ::testing::Test
{
protected:
    // Also called by hand between the rows of the refusal test, so it has to stay safe to run
    // repeatedly within one test.
    void SetUp() override
    {
        d.layers.clear();
        d.activeLayer = 0;
        vktest::userMessages().clear();
    }
    // A layer with a physics figure on every key given; key 10 tweens into the next key.
    Layer physicsLayer(std::initializer_list<int> keys)
    {
        Layer layer;
        for (int key : keys)
            layer.frames[key] = frameOf({bakeTestBody(1), inkFigure(2, 1)}, 1);
        return layer;
    }
    Layer plainLayer(std::initializer_list<int> keys)
    {
        Layer layer;
        for (int key : keys)
            layer.frames[key] = frameOf({inkFigure(7, 2)}, 1);
        return layer;
    }

    // Declared before the reference so that the rig is constructed before Director::instance() is
    // called below.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(PhysicsGeneration, NewKeysFollowTheCurrentSpanAndEverythingLaterMovesByTheCount)
{
    // The current key 10 lasts until 16, so that is where the new frames go in. Everything from 16
    // on moves by the 20 baked frames: 30 to 50 here, 25 to 45 in the second layer, and likewise
    // the marker at 16 and the sound at 20. Whatever starts earlier stays.
    d.layers = {physicsLayer({0, 10, 16, 30}), plainLayer({0, 16, 25})};
    d.currentFrame = 10;
    d.selectedFrames = {0, 10};
    d.timelineMarkers[5] = TimelineMarker{Qt::red};
    d.timelineMarkers[16] = TimelineMarker{Qt::blue};
    SoundKeyframe sound;
    sound.path = QStringLiteral("a.wav");
    const int early = d.soundClips.insert(3, sound);
    const int late = d.soundClips.insert(20, sound);
    d.thumbnails[16] = QPixmap(4, 4);
    d.sceneModified = false;

    ASSERT_TRUE(d.generatePhysicsFramesInternal(20, false));

    // Key 10 with 5 in-betweens: frames 16 to 35 are new; the old key 16 now starts at 36.
    EXPECT_EQ(bakedLayerKeys(d.layers[0]), joinedKeys({{0, 10}, keyRange(16, 35), {36, 50}}));
    EXPECT_EQ(bakedLayerKeys(d.layers[1]), (std::vector<int>{0, 36, 45}))
        << "a layer without physics keeps its key before the insert, which spans the new frames";
    EXPECT_EQ(d.layers[0].frames.at(10).tweenType, 0) << "the current key holds its pose";
    for (int k = 16; k <= 35; ++k) {
        const Frame& baked = d.layers[0].frames.at(k);
        EXPECT_EQ(baked.tweenType, 0) << k;
        // Figure 2 has no physics and is still in every new key, because a baked key holds the
        // whole frame and not only the simulated figures.
        EXPECT_EQ(baked.getFigureIds(), (std::vector<int>{1, 2})) << k;
    }
    EXPECT_EQ(d.layers[0].frames.at(36).tweenType, 1) << "the moved key keeps its own tween";
    EXPECT_EQ(d.timelineMarkers.count(5), 1u);
    EXPECT_EQ(d.timelineMarkers.count(16), 0u);
    ASSERT_EQ(d.timelineMarkers.count(36), 1u);
    EXPECT_EQ(d.timelineMarkers.at(36).color, QColor(Qt::blue));
    EXPECT_EQ(d.soundClips.find(early)->start, 3);
    EXPECT_EQ(d.soundClips.find(late)->start, 40);
    EXPECT_EQ(d.currentFrame, 16);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{16}));
    EXPECT_FALSE(d.sceneModified) << "a preview bake leaves the flag to the dialog";
}

TEST_F(PhysicsGeneration, TheLastKeyInsertsRightAfterItselfAndCanFlagTheScene)
{
    // No key follows 4, so there is no span to skip and the three frames start at 5. The second
    // argument below is true, which sets the modified flag that the previous test expects to stay
    // clear.
    d.layers = {physicsLayer({0, 4})};
    d.currentFrame = 4;
    d.sceneModified = false;
    ASSERT_TRUE(d.generatePhysicsFramesInternal(3, true));
    EXPECT_EQ(bakedLayerKeys(d.layers[0]), (std::vector<int>{0, 4, 5, 6, 7}));
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(PhysicsGeneration, OnlyVisibleUnlockedLayersLongEnoughAreSimulated)
{
    Layer hidden = physicsLayer({0, 10, 20});
    hidden.visible = false;
    Layer locked = physicsLayer({0, 10, 20});
    locked.locked = true;
    // Visible and unlocked, but its last key is before the start frame 10.
    Layer shortLayer = physicsLayer({0, 5});
    d.layers = {physicsLayer({0, 10, 20}), hidden, locked, shortLayer};
    d.currentFrame = 10;

    ASSERT_TRUE(d.generatePhysicsFramesInternal(4, false));

    EXPECT_EQ(bakedLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 20, 21, 22, 23, 24}));
    // Left out of the simulation but still shifted: the key at 20 moves to 24, so the layer stays
    // in step with the simulated one. The short layer has no key from 20 on and keeps both of its
    // own.
    EXPECT_EQ(bakedLayerKeys(d.layers[1]), (std::vector<int>{0, 10, 24}));
    EXPECT_EQ(bakedLayerKeys(d.layers[2]), (std::vector<int>{0, 10, 24}));
    EXPECT_EQ(bakedLayerKeys(d.layers[3]), (std::vector<int>{0, 5}));
    EXPECT_EQ(d.layers[1].frames.at(10).tweenType, 1) << "an ignored layer keeps its tween";
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(PhysicsGeneration, RefusesWithAMessageAndChangesNothingWhenNoLayerCanBeSimulated)
{
    const QString noLayer =
        QStringLiteral("No visible and unlocked layers are available for physics generation.");
    const QString noFigure = QStringLiteral(
        "No visible and unlocked layers contain physics-enabled figures at the current frame.");
    // Which message appears depends on what is left after hidden and locked layers are set aside:
    // nothing gives the first, while a usable layer without physics figures gives the second.
    struct Row
    {
        const char* name;
        bool hidden;
        bool locked;
        bool withPlainLayer;
        QString message;
    } rows[] = {
        {"hidden", true, false, false, noLayer},
        {"locked", false, true, false, noLayer},
        {"hidden beside a layer without physics", true, false, true, noFigure},
        {"locked beside a layer without physics", false, true, true, noFigure},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // GoogleTest runs SetUp once for a test, not for each row. Without this call the messages
        // would pile up and the count of one below would fail from the second row on.
        SetUp();
        Layer layer = physicsLayer({0, 10, 20});
        layer.visible = !row.hidden;
        layer.locked = row.locked;
        d.layers = {layer};
        if (row.withPlainLayer)
            d.layers.push_back(plainLayer({0, 10, 20}));
        d.currentFrame = 10;

        EXPECT_FALSE(d.generatePhysicsFramesInternal(5, false));

        // Keys, tween and current frame are all as before, so the refusal has to come before any
        // frame is moved.
        for (const Layer& l : d.layers)
            EXPECT_EQ(bakedLayerKeys(l), (std::vector<int>{0, 10, 20}));
        EXPECT_EQ(d.layers[0].frames.at(10).tweenType, 1);
        EXPECT_EQ(d.currentFrame, 10);
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        const RecordingUserMessages::Shown& shown = vktest::userMessages().shown.front();
        EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Information);
        EXPECT_EQ(shown.title, QStringLiteral("Physics"));
        EXPECT_EQ(shown.text, row.message);
    }
}

TEST_F(PhysicsGeneration, NoLayerRefusesSilently)
{
    // SetUp has left no layers at all. Unlike a scene whose layers are all hidden or locked, this
    // one is refused without a message.
    EXPECT_FALSE(d.generatePhysicsFramesInternal(5, false));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(PhysicsGeneration, BodyRecordsHoldValuesOutOfRangeToWhatABodyTakes)
{
    struct Row
    {
        const char* name;
        double restitution, friction, linearDamping, angularDamping;
        double wantRestitution, wantFriction, wantLinear, wantAngular;
    } rows[] = {
        {"too high and negative", 1.5, -0.2, -1.0, -1.0, 1.0, 0.0, 0.0, 0.0},
        {"in range", 0.25, 0.75, 0.5, 2.0, 0.25, 0.75, 0.5, 2.0},
        {"negative and too high", -3.0, 4.0, 3.0, 0.0, 0.0, 1.0, 3.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Figure figure = bakeTestBody(9);
        figure.physicsRestitution = row.restitution;
        figure.physicsFriction = row.friction;
        figure.physicsLinearDamping = row.linearDamping;
        figure.physicsAngularDamping = row.angularDamping;
        figure.physicsBodyType = 2;
        figure.rotation = 30.0;
        figure.physicsLinearVelocity = QPointF(3.0, -4.0);
        figure.physicsGravityScale = -0.5;
        const PhysicsBodyParams p = physicsBodyParamsFor(3, figure);
        EXPECT_DOUBLE_EQ(p.restitution, row.wantRestitution);
        EXPECT_DOUBLE_EQ(p.friction, row.wantFriction);
        EXPECT_DOUBLE_EQ(p.linearDamping, row.wantLinear);
        EXPECT_DOUBLE_EQ(p.angularDamping, row.wantAngular);
        EXPECT_EQ(p.layer, 3);
        EXPECT_EQ(p.figureId, 9);
        EXPECT_EQ(p.bodyType, 2);
        EXPECT_EQ(p.location, QPointF(5.0, -40.0));
        EXPECT_EQ(p.linearVelocity, QPointF(3.0, -4.0));
        EXPECT_DOUBLE_EQ(p.rotation, 30.0);
        EXPECT_DOUBLE_EQ(p.gravityScale, -0.5) << "the gravity scale is passed as it is";
    }
}

TEST_F(PhysicsGeneration, PaddedBoundsOfAnEmptyFigure)
{
    struct Row
    {
        double padding;
        QRectF bounds;
    } rows[] = {
        {0.0, QRectF(-20.0, -20.0, 40.0, 40.0)},
        {5.0, QRectF(-25.0, -25.0, 50.0, 50.0)},
        {-30.0, QRectF(10.0, 10.0, 2.0, 2.0)},
        // Shrunk to 1 x 1 at (-0.5, -0.5): widened to 2 without moving.
        {-19.5, QRectF(-0.5, -0.5, 2.0, 2.0)},
        {1e-10, QRectF(-20.0, -20.0, 40.0, 40.0)},
    };
    // Without segments the figure gets a 40 x 40 box about the origin, and padding moves every
    // side: 5 gives −25 and 50. With −30 the corner goes to −20 + 30 = 10 and the size to 40 − 60
    // = −20, which is raised to 2 while the corner stays. A padding as small as 1e-10 counts as
    // none.
    Figure empty;
    empty.id = 4;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.padding);
        EXPECT_EQ(physicsFigureBounds(empty, row.padding), row.bounds);
    }
}

} // namespace
