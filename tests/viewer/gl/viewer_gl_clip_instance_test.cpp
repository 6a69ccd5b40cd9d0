// A clip shown by a figure on the painted canvas: opaque content is drawn straight onto the
// scene; translucent content goes through the group buffer and is composited once, so that two
// crossing bars do not darken where they meet.
#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"

#include <cmath>
#include <optional>

class ClipOnCanvas : public CanvasDrawFixture
{
protected:
    // Clip 8 holds a horizontal bar (-40, 0)-(40, 0) and an upright one (0, -40)-(0, 40); the
    // figure shows it on a segment from (0, 0) to (0, 100), which moves it 50 down. With a
    // layer opacity the upright bar lies on a second layer of the clip at that opacity.
    void showClip(int alpha, std::optional<double> uprightLayerOpacity = std::nullopt)
    {
        Group clip;
        clip.id = 8;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(uprightLayerOpacity ? 2 : 1, Layer());
        clip.layers[0].frames[0].figures.push_back(cliptest::bar(70, {-40.0, 0.0}, {80.0, 0.0}));
        clip.layers.back().frames[0].figures.push_back(
            cliptest::bar(71, {0.0, -40.0}, {0.0, 80.0}));
        if (uprightLayerOpacity) {
            LayerFxKeyframe key;
            key.stackOpacity = *uprightLayerOpacity;
            clip.layers[1].layerFxKeyframes[0] = key;
        }
        d.groups = {clip};
        Figure holder;
        holder.id = 1;
        Segment shown = cliptest::bone(1, -1, {0.0, 100.0}, 1.0);
        shown.segGroupId = 8;
        shown.color = QColor(0, 0, 0, alpha);
        holder.addSegment(shown);
        d.layers[0].frames[0].figures = {holder};
        d.selectedFigures.clear();
        viewer.invalidateOnions();
        ASSERT_TRUE(paint());
    }
};

TEST_F(ClipOnCanvas, AnOpaqueClipIsDrawnStraightOntoTheScene)
{
    const int before = viewer.clipGroupBufferComposites;
    showClip(255);
    EXPECT_EQ(viewer.clipGroupBufferComposites, before);
    const QColor bar = at(cliptest::canvasPixel(-30.0, 50.0));
    EXPECT_GT(bar.red(), 200);
    EXPECT_LT(bar.green(), 40);
    const QColor away = at(cliptest::canvasPixel(-30.0, 10.0));
    EXPECT_GT(away.green(), 240) << "the white scene";
}

TEST_F(ClipOnCanvas, ATranslucentClipIsCompositedOnceAtHalfStrength)
{
    const int before = viewer.clipGroupBufferComposites;
    showClip(128);
    EXPECT_GT(viewer.clipGroupBufferComposites, before);
    // Red (220, 20, 20) at 128/255 over white: green about 20 * 0.502 + 255 * 0.498 = 137.
    const QColor single = at(cliptest::canvasPixel(-30.0, 50.0));
    EXPECT_NEAR(single.green(), 137, 8);
    EXPECT_GT(single.red(), 225);
    const QColor upright = at(cliptest::canvasPixel(0.0, 25.0));
    EXPECT_NEAR(upright.green(), 137, 8);
    // Where the bars cross, the same: the content was composited as one picture.
    const QColor crossing = at(cliptest::canvasPixel(0.0, 50.0));
    EXPECT_NEAR(crossing.green(), single.green(), 4);
}

TEST_F(ClipOnCanvas, AHalfOpacityLayerOfAClipIsCompositedOnItsOwn)
{
    // The horizontal bar on an opaque layer, the upright one on a layer at opacity 0.5; the
    // instance itself is opaque.
    const int before = viewer.clipGroupBufferComposites;
    showClip(255, 0.5);
    EXPECT_EQ(viewer.clipGroupBufferComposites, before) << "an opaque instance is not isolated";

    // The opaque layer's bar at full strength.
    const QColor horizontal = at(cliptest::canvasPixel(-30.0, 50.0));
    EXPECT_GT(horizontal.red(), 200);
    EXPECT_LT(horizontal.green(), 40);
    // The half layer's bar over white: green 20 * 0.5 + 255 * 0.5 = 137.5.
    const QColor upright = at(cliptest::canvasPixel(0.0, 25.0));
    EXPECT_NEAR(upright.green(), 137, 8);
    EXPECT_GT(upright.red(), 225);
    // Over the red bar the half layer leaves red: green 20 * 0.5 + 20 * 0.5 = 20.
    const QColor crossing = at(cliptest::canvasPixel(0.0, 50.0));
    EXPECT_LT(crossing.green(), 40);
    EXPECT_GT(crossing.red(), 200);
}

TEST_F(ClipOnCanvas, ATranslucentClipOnAHalfOpacityLayerStaysOnItsBone)
{
    // The host layer at opacity 0.5 is drawn into its own buffer first; the clip's content is
    // isolated inside it and must land where the bone is, not shifted by the buffer's border.
    d.layers[0].layerFxKeyframes[0].stackOpacity = 0.5;
    showClip(128);
    // Red (220, 20, 20) at 128/255 x 0.5 = 0.251 over the stage.
    const QColor stage = at(cliptest::canvasPixel(-30.0, 10.0));
    EXPECT_GT(stage.green(), 240) << "the white scene";
    const QColor bar = at(cliptest::canvasPixel(-30.0, 50.0));
    EXPECT_NEAR(bar.green(), 20 * 0.251 + stage.green() * 0.749, 6);
    EXPECT_GT(bar.red(), 225);
}

TEST_F(ClipOnCanvas, ATranslucentClipInsideATranslucentClipStaysOnItsBone)
{
    // Clip 8 shows clip 9 at half strength on a segment from (-50, 0) to (50, 0), which maps
    // (x, y) to (y, -x); clip 8 is itself shown at half strength 50 down. Clip 9's bar across
    // y = 20 becomes an upright at x = 20 from y = 10 to 90 on the canvas.
    Group eight;
    eight.id = 8;
    eight.length = 100.0;
    eight.width = 100.0;
    eight.layers.assign(1, Layer());
    Group nine = eight;
    nine.id = 9;
    Figure inner;
    inner.id = 71;
    inner.location = QPointF(-50.0, 0.0);
    Segment innerShown = cliptest::bone(1, -1, {100.0, 0.0}, 1.0);
    innerShown.segGroupId = 9;
    innerShown.color = QColor(0, 0, 0, 128);
    inner.addSegment(innerShown);
    eight.layers[0].frames[0].figures = {inner};
    nine.layers[0].frames[0].figures = {cliptest::bar(80, {-40.0, 20.0}, {80.0, 0.0})};
    d.groups = {eight, nine};
    Figure holder;
    holder.id = 1;
    Segment shown = cliptest::bone(1, -1, {0.0, 100.0}, 1.0);
    shown.segGroupId = 8;
    shown.color = QColor(0, 0, 0, 128);
    holder.addSegment(shown);
    d.layers[0].frames[0].figures = {holder};
    d.selectedFigures.clear();
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());

    // Red at (128/255)^2 = 0.252 over the stage.
    const QColor stage = at(cliptest::canvasPixel(-20.0, 50.0));
    EXPECT_GT(stage.green(), 240) << "the white scene";
    const QColor upright = at(cliptest::canvasPixel(20.0, 50.0));
    EXPECT_NEAR(upright.green(), 20 * 0.252 + stage.green() * 0.748, 6);
    EXPECT_GT(upright.red(), 225);
}

TEST_F(ClipOnCanvas, AClipRingOnTheCanvasIsDrawnOnceAround)
{
    // A damaged file: clip 8 holds clip 9, which holds clip 8 again. Inside the clip that holds
    // it each is placed on a segment from (-50, 0) to (50, 0): (x, y) -> (y, -x). Clip 8 shows a
    // bar at y = -20 and clip 9 a bar at y = 20; clip 8 itself sits 50 down on the canvas.
    Group eight;
    eight.id = 8;
    eight.length = 100.0;
    eight.width = 100.0;
    eight.layers.assign(1, Layer());
    Group nine = eight;
    nine.id = 9;
    const auto holderOf = [](int figureId, int clipId) {
        Figure holder;
        holder.id = figureId;
        holder.location = QPointF(-50.0, 0.0);
        Segment shown = cliptest::bone(1, -1, {100.0, 0.0}, 1.0);
        shown.segGroupId = clipId;
        holder.addSegment(shown);
        return holder;
    };
    eight.layers[0].frames[0].figures = {cliptest::bar(70, {-40.0, -20.0}, {80.0, 0.0}),
                                         holderOf(71, 9)};
    nine.layers[0].frames[0].figures = {cliptest::bar(80, {-40.0, 20.0}, {80.0, 0.0}),
                                        holderOf(81, 8)};
    d.groups = {eight, nine};
    Figure holder;
    holder.id = 1;
    Segment shown = cliptest::bone(1, -1, {0.0, 100.0}, 1.0);
    shown.segGroupId = 8;
    holder.addSegment(shown);
    d.layers[0].frames[0].figures = {holder};
    d.selectedFigures.clear();
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());

    // Clip 8's bar across y = 30, clip 9's upright at x = 20 from y = 10 to 90.
    EXPECT_GT(at(cliptest::canvasPixel(-30.0, 30.0)).red(), 200);
    EXPECT_LT(at(cliptest::canvasPixel(-30.0, 30.0)).green(), 40);
    EXPECT_LT(at(cliptest::canvasPixel(20.0, 85.0)).green(), 40);
    // Clip 8 again inside clip 9 would lay its bar across y = 70.
    EXPECT_GT(at(cliptest::canvasPixel(-30.0, 70.0)).green(), 240) << "the white scene";
    EXPECT_TRUE(viewer.clipDrawWalk.empty());
}
