// A background colour picked with nothing selected re-renders the thumbnails of the keys drawn
// over the edited background key, and only those.
#include "director/core/director.h"

#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Keeps only the logged renders that fall on one of the given keys, so a repaint of another frame,
// such as playhead 7, does not count. Collecting into a set makes a key rendered twice count once.
std::set<int> bgThumbKeysRendered(const vktest::DirectorRig& rig, const std::set<int>& keys)
{
    std::set<int> rendered;
    for (int frame : rig.viewer.renderedFrames) {
        if (keys.count(frame) > 0)
            rendered.insert(frame);
    }
    return rendered;
}

TEST(BackgroundThumbnails, AColourPickedForTheBackgroundRedrawsTheKeysItShowsBehind)
{
    struct Case
    {
        const char* name;
        int selectedKey; // -1: the background row is picked at the playhead
        int playhead;
        std::set<int> redrawn;
    };
    // Keys 0, 5, 10 and 15 on the active layer, background keys at 0 and 10.
    const Case cases[] = {
        {"key 5: up to the background key at 10", 5, 5, {5}},
        {"key 10: to the end of the layer", 10, 10, {10, 15}},
        {"key 0: up to the background key at 10", 0, 0, {0, 5}},
        {"the background row between keys: no key in the stretch", -1, 7, {}},
    };
    const std::set<int> keys{0, 5, 10, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Director comes from instance() in each round, so layer, background keys, selection
        // and playhead are all written again below.
        vktest::DirectorRig rig;
        Director& d = Director::instance();
        d.layers.assign(1, Layer());
        for (int key : keys)
            d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(key + 1, 1)});
        d.activeLayer = 0;
        d.sceneKeys.clear();
        d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(Qt::white));
        d.sceneKeys.backgroundAt(10).paint = GradientData::solid(QColor(Qt::black));
        d.selectedFigures.clear();
        d.selectedSegments.clear();
        d.selectedSegment = -1;
        d.selectedPolyfill = -1;
        d.onTweenFrame = false;
        d.playhead = c.playhead;
        if (c.selectedKey >= 0) {
            d.currentFrame = c.selectedKey;
            d.selectedFrames = {c.selectedKey};
            d.selectedPropRow = -1;
            d.propSelectionKind = 0;
        } else {
            // Frame 5 stays selected while the playhead is at 7. An edit that wrongly followed the
            // selected frame would redraw key 5 and break the empty expectation.
            d.currentFrame = 5;
            d.selectedFrames = {5};
            d.selectedPropRow = 3;
            d.propSelectionKind = 2;
        }
        // Drops renders logged during setup, leaving those that setColor causes.
        rig.viewer.renderedFrames.clear();

        d.setColor(QColor(Qt::blue));

        // snapshotAt answers for this exact frame, so at 5 and 7 the pick must also have created a
        // key. The assertion guards the dereference below.
        ASSERT_TRUE(d.sceneKeys.snapshotAt(c.playhead).background.has_value());
        EXPECT_EQ(d.sceneKeys.snapshotAt(c.playhead).background->paint.primaryColor(),
                  QColor(Qt::blue));
        // For key 5 the edited background shows on frames 5 to 9, which hold key 5 alone; from 10
        // on no later background key ends the stretch, so 10 and 15 both redraw.
        EXPECT_EQ(bgThumbKeysRendered(rig, keys), c.redrawn);
    }
}

} // namespace
