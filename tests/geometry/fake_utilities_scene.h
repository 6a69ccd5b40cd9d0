/*
 * Lets tests run Utilities against a scene held in memory and then look at what it did. The
 * fixture points the Utilities singleton at its own scene member before a test and detaches it
 * afterwards. A test builds a figure with the static helpers, copies it into a keyframe, runs an
 * operation, and reads back the stored figure or the scene's public fields. Most queries are
 * answered straight from those fields, which a test may set beforehand, while notifications are
 * counted or appended to lists.
 */
#pragma once

// A scene for the figure editing operations of Utilities: one layer with a keyframe at 0, a
// selection, drag state, and records of what the operations asked of the scene.

#include "geometry/utilities.h"
#include "geometry/utilities_scene.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

struct FakeUtilitiesScene : UtilitiesScene
{
    std::vector<Layer> layers;
    int layerIndex = 0;
    int frameNumber = 0;
    std::vector<int> selected;
    int grabbed = -1;
    int segment = -1;
    bool grabActive = false;
    double grabOffset = 0.0;
    bool soloRotate = false;
    double zoom = 1.0;
    std::vector<QString> messages;
    int inkInvalidations = 0;
    std::vector<int> extraKeys;
    std::vector<Frame> extraBefore;
    std::vector<Frame> extraAfter;

    FakeUtilitiesScene()
    {
        layers.resize(1);
        layers[0].frames[0] = Frame();
    }

    // Indexing creates an empty frame for a key that is not there yet, so this is also how a test
    // adds a keyframe. It works on layer 0 whatever layerIndex says.
    Frame& frame(int key = 0) { return layers[0].frames[key]; }

    std::vector<Layer>& sceneLayers() override { return layers; }
    int sceneCurrentLayer() const override { return layerIndex; }
    int sceneCurrentFrame() const override { return frameNumber; }
    std::vector<int> sceneSelectedFigureIds() const override { return selected; }
    void setSceneSelectedFigureIds(const std::vector<int>& ids) override { selected = ids; }
    int sceneGrabbedFigureId() const override { return grabbed; }
    int sceneSelectedSegmentId() const override { return segment; }
    void setSceneSelectedSegmentId(int id) override { segment = id; }
    bool grabAngleOffsetActive() const override { return grabActive; }
    double grabAngleOffset() const override { return grabOffset; }
    bool soloRotateDragMode() const override { return soloRotate; }
    std::vector<int> resolveCoMoveSegmentIds(const Figure& figure, int segmentId,
                                             bool ignore) override
    {
        // An empty list stands for "nothing moves along", be it because grouping is ignored, no
        // segment is given or the figure finds no group.
        if (ignore || segmentId < 0)
            return {};
        return figure.findCoMoveGroup(segmentId).value_or(std::vector<int>{});
    }
    int nextContentKeyframeAbs(int layer, int key) override
    {
        if (layer < 0 || layer >= static_cast<int>(layers.size()))
            return key;
        // The search starts strictly after key and passes over frames that only change the clip.
        // With frames at 0, 5 (clip only) and 9, key 0 gives 9, while key 9 gives 9 itself because
        // nothing follows.
        for (auto it = layers[layer].frames.upper_bound(key); it != layers[layer].frames.end();
             ++it)
            if (!it->second.clipOnlyChange)
                return it->first;
        return key;
    }
    void invalidateFigureInkCaches(int, int) override { ++inkInvalidations; }
    // At zoom 2, 10 screen pixels are 5 scene units; zoom must not be zero.
    double sceneLengthFromScreenPixels(double px) const override { return px / zoom; }
    void appendExtraChangedFramesToPending(const std::vector<int>& keys,
                                           const std::vector<Frame>& before,
                                           const std::vector<Frame>& after) override
    {
        // Calls accumulate instead of replacing each other. Entry i of the three lists belongs
        // together as long as each call passes lists of equal length.
        extraKeys.insert(extraKeys.end(), keys.begin(), keys.end());
        extraBefore.insert(extraBefore.end(), before.begin(), before.end());
        extraAfter.insert(extraAfter.end(), after.begin(), after.end());
    }
    void showMessage(const QString& text) override { messages.push_back(text); }
};

// Installs a fresh fake scene into the Utilities service for the test.
class UtilitiesSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { utilities().scene = &scene; }
    // The singleton outlives the fixture, so the pointer is cleared while the scene still exists,
    // and the cached selection bounds are dropped so that the next test does not start with them.
    void TearDown() override
    {
        utilities().scene = nullptr;
        utilities().selectionBoundsValid = false;
    }

    static Utilities& utilities() { return Utilities::instance(); }

    static Figure makeFigure(int id, QPointF location = {0, 0}, double scale = 1.0)
    {
        Figure f;
        f.id = id;
        f.location = location;
        f.scale = scale;
        return f;
    }

    // The location is assigned before setLengthAndAngle(), so that call sees the final offset. The
    // returned reference belongs to f, not to a copy stored later with add().
    static Segment& addSegment(Figure& f, int id, int parent, QPointF location)
    {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.location = location;
        s.setLengthAndAngle();
        return f.addSegment(s);
    }

    // Stores a copy: later edits must go through the returned reference or stored(), as changes to
    // the argument no longer reach the scene.
    Figure& add(const Figure& f, int key = 0)
    {
        scene.frame(key).figures.push_back(f);
        return scene.frame(key).figures.back();
    }

    // The lookup result is dereferenced unchecked, so the figure must already be in that frame.
    Figure& stored(int id, int key = 0) { return *scene.frame(key).findFigureMutable(id); }

    // The id must exist in the figure, because the position is used as an index without a check.
    static Segment& seg(Figure& f, int id)
    {
        return f.segments[static_cast<size_t>(f.getSegmentPosition(id))];
    }

    FakeUtilitiesScene scene;
};

// Compares each axis on its own, so the distance between the points may slightly exceed the
// tolerance; a failure prints the whole first point.
inline void expectNear(const QPointF& a, const QPointF& b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.x(), b.x(), tolerance) << "x of " << a.x() << "," << a.y();
    EXPECT_NEAR(a.y(), b.y(), tolerance) << "y of " << a.x() << "," << a.y();
}
