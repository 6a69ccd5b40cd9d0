// Stamps on the editing canvas, with the effects preview turned off, against the canvas that
// shows the wobble (the preview frame): only the latter seeds the stamps by frame and wobbles
// them.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/stamp_placement_entry.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

namespace {

struct StampWobbleView : ::testing::Test
{
    Director& d = Director::instance();
    Viewer viewer;

    StampWobbleView()
    {
        d.setViewer(&viewer);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.stampFigurePlacementCache.clear();
        d.stampSegmentPlacementCache.clear();
        d.stampFigurePlacementIndex.clear();
        d.stampSegmentPlacementIndex.clear();
        Utilities::instance().setUsedFigureId(3);
        Figure f;
        f.id = 3;
        f.thickness = 6.0;
        f.figureBrush.index = 150; // a stamp brush
        f.wobble = true;
        f.wobbleAmplitude = 4.0;
        f.wobbleBoil = true;
        f.wobbleBoilHoldFrames = 1;
        Segment ink;
        ink.id = 1;
        ink.drawingStrokes.push_back(
            drawingtest::lineStroke(QPointF(0, 0), QPointF(120, 0), QStringLiteral("s")));
        f.segments.push_back(ink);
        d.layers[0].frames[0].figures.push_back(f);
    }
    ~StampWobbleView() override { d.setViewer(nullptr); }
    // The stamps of the figure as the canvas asks for them at a frame: their seed and content.
    std::pair<int, std::uint64_t> stampsAt(int frame)
    {
        Figure& f = d.layers[0].frames[0].figures[0];
        const StampPlacementEntry* entry =
            d.getOrBuildStampPlacements(frame, 0, f.id, f, QColor(Qt::black));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return {-1, 0};
        EXPECT_TRUE(entry->hasAnchors);
        return {entry->gpuParams.rngSeed, entry->contentSignature};
    }
};

TEST_F(StampWobbleView, TheEditingCanvasPlacesTheSameUnwobbledStampsOnEveryFrame)
{
    viewer.showFxPreview(false); // what the effects preview command does when turned off
    ASSERT_FALSE(viewer.shouldApplyWobble());
    const auto first = stampsAt(0);
    const auto later = stampsAt(3);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(later.first, 0);
    EXPECT_EQ(first.second, later.second);

    // With the preview frame shown, the boiling wobble and the seed change from frame to frame.
    viewer.showPreviewFrame(true);
    ASSERT_TRUE(viewer.shouldApplyWobble());
    const auto shownFirst = stampsAt(0);
    const auto shownLater = stampsAt(3);
    EXPECT_NE(shownFirst.second, shownLater.second);
    EXPECT_NE(shownFirst.second, first.second);
    // Figure 3's seed: 3 * 1000 + 911, and at frame 3 that xor 3 * 31337.
    EXPECT_EQ(shownFirst.first, 3911);
    EXPECT_EQ(shownLater.first, 3911 ^ 94011);
    viewer.showPreviewFrame(false);
    viewer.showFxPreview(true);
}

} // namespace
