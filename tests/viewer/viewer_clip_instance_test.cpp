// Clips shown by segments, drawn with the painter on an image: placed on their segment, flipped,
// nested (both placements), translucent (isolated and composited once) and bent along a rubber
// limb. The scene origin sits at image pixel (100, 100) at zoom 1.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/clip_cycles.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kClipRed(220, 20, 20);

Segment clipInstanceBone(int id, int parent, const QPointF& vector, double thickness)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.thickness = thickness;
    bone.setLengthAndAngle();
    return bone;
}

// A 100 by 100 clip whose one key holds a red bar from clip-local (-40, 0) to (40, 0), 10 thick.
Group barClip(int id)
{
    Group clip;
    clip.id = id;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    Figure bar;
    bar.id = 70 + id;
    bar.location = QPointF(-40.0, 0.0);
    bar.color = kClipRed;
    bar.thickness = 1.0;
    bar.addSegment(clipInstanceBone(1, -1, {80.0, 0.0}, 10.0));
    clip.layers[0].frames[0].figures.push_back(bar);
    return clip;
}

// A red bar of the clip standing upright at clip-local x from y = -40 to 40, 10 thick.
Figure uprightClipBar(int id, double x)
{
    Figure bar;
    bar.id = id;
    bar.location = QPointF(x, -40.0);
    bar.color = kClipRed;
    bar.thickness = 1.0;
    bar.addSegment(clipInstanceBone(1, -1, {0.0, 80.0}, 10.0));
    return bar;
}

// A figure at the origin with one segment showing the clip, from (0, 0) to `tip`.
Figure clipHolder(int figureId, int clipId, const QPointF& tip)
{
    Figure holder;
    holder.id = figureId;
    Segment shown = clipInstanceBone(1, -1, tip, 1.0);
    shown.segGroupId = clipId;
    holder.addSegment(shown);
    return holder;
}

bool clipColourNear(const QColor& a, const QColor& b, int tolerance = 14)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

class ClipInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        viewer.origin = QPointF(100, 100);
        viewer.quantizedZoom = 1.0;
        viewer.zoom = 1.0;
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.groups.push_back(barClip(8));
        image = QImage(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    void draw(Figure& figure)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.drawFigure(painter, figure, false, false, false, false, -1);
    }
    // Draws afresh with one layer of clip 8 at the opacity: below 1 that layer is drawn on its
    // own, at 1 with the clip's whole resolved frame.
    void drawWithClipLayerOpacity(Figure& holder, int layer, double opacity)
    {
        LayerFxKeyframe layerFx;
        layerFx.stackOpacity = opacity;
        d.groups[0].layers[static_cast<std::size_t>(layer)].layerFxKeyframes[0] = layerFx;
        image.fill(Qt::transparent);
        draw(holder);
    }
    QColor at(double x, double y) const
    {
        return image.pixelColor(int(std::floor(100 + x)), int(std::floor(100 + y)));
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
};

TEST_F(ClipInstance, AnOpaqueClipIsPlacedOnItsSegmentAndDrawnDirectly)
{
    // The handle line (clip-local (0, -50) to (0, 50)) on the segment (0, 0) to (0, 100): the
    // content moves 50 down, so the bar lies across y = 50.
    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(0.0, 50.0), kClipRed));
    EXPECT_TRUE(clipColourNear(at(-35.0, 52.0), kClipRed));
    EXPECT_EQ(at(0.0, 10.0).alpha(), 0);
    EXPECT_EQ(at(0.0, -1.0).alpha(), 0);
    EXPECT_EQ(viewer.clipGroupBufferComposites, 0);
    // Nothing of the clip's state is left behind.
    EXPECT_FALSE(viewer.inGroupContent);
    EXPECT_EQ(viewer.clipContentGroup, nullptr);
    EXPECT_EQ(viewer.heldClipFrame, -1);
}

TEST_F(ClipInstance, TurnedAndFlippedPlacements)
{
    // A segment pointing right turns the content by -90 degrees: (x, y) -> (y + 50, -x).
    Figure turned = clipHolder(1, 8, {100.0, 0.0});
    draw(turned);
    EXPECT_TRUE(clipColourNear(at(50.0, -30.0), kClipRed));
    EXPECT_TRUE(clipColourNear(at(50.0, 30.0), kClipRed));
    EXPECT_EQ(at(0.0, 50.0).alpha(), 0);

    // Flipped along: the handle start sits on the segment's end, mirrored along the axis. The
    // bar is on the axis' middle, so it stays at y = 50; a bar 20 above the middle moves to 70.
    image.fill(Qt::transparent);
    d.groups[0].layers[0].frames[0].figures[0].location = QPointF(-40.0, -20.0);
    Figure flipped = clipHolder(1, 8, {0.0, 100.0});
    flipped.segments[0].flippedV = true;
    draw(flipped);
    EXPECT_TRUE(clipColourNear(at(0.0, 70.0), kClipRed));
    EXPECT_EQ(at(0.0, 30.0).alpha(), 0);
}

TEST_F(ClipInstance, AHandleLineOfNoLengthPlacesByTheSegmentsAngleAndLength)
{
    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    holder.segments[0].imageEndPoint = holder.segments[0].imageStartPoint;
    // Axis 90, rotation 90 - 90 = 0, scale = 100 / 100: the handle start (0, -50) goes onto
    // the segment's start, as before.
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(0.0, 50.0), kClipRed));

    // The segment's Length is in the figure's units: on a figure of Scale 2 the clip's 100 are
    // the segment's 100 times 2, so the content doubles about the segment's start, the bar 100
    // down and 160 long.
    image.fill(Qt::transparent);
    holder.scale = 2.0;
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(0.0, 100.0), kClipRed));
    EXPECT_TRUE(clipColourNear(at(-70.0, 100.0), kClipRed));
    EXPECT_EQ(at(0.0, 50.0).alpha(), 0);
}

TEST_F(ClipInstance, ANestedClipAppliesBothPlacementsInnerFirst)
{
    // Clip 9 shows clip 8 on a segment from (-50, 0) to (50, 0): inside clip 9, (x, y) ->
    // (y, -x), so the bar stands upright at x = 0 from y = -40 to 40. Clip 9 itself is placed
    // 50 down: the bar stands from y = 10 to 90.
    Group outer;
    outer.id = 9;
    outer.length = 100.0;
    outer.width = 100.0;
    outer.layers.assign(1, Layer());
    Figure inner = clipHolder(80, 8, {100.0, 0.0});
    inner.location = QPointF(-50.0, 0.0);
    outer.layers[0].frames[0].figures.push_back(inner);
    d.groups.push_back(outer);

    Figure holder = clipHolder(1, 9, {0.0, 100.0});
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(0.0, 20.0), kClipRed));
    EXPECT_TRUE(clipColourNear(at(0.0, 80.0), kClipRed));
    EXPECT_EQ(at(30.0, 50.0).alpha(), 0) << "the unnested placement";
    EXPECT_TRUE(viewer.groupInstanceOuterStack.empty());
}

TEST_F(ClipInstance, AClipRingIsDrawnOnceAroundAndStopsWhereItWouldRepeat)
{
    // A damaged file: clip 8 holds clip 9, which holds clip 8 again. Each placement is that of
    // the nested test above: inside the clip that holds it, (x, y) -> (y, -x).
    // Clip 8: a bar at y = -20 and clip 9. Clip 9: a bar at y = 20 and clip 8.
    d.groups[0].layers[0].frames[0].figures[0].location = QPointF(-40.0, -20.0);
    Figure nine = clipHolder(81, 9, {100.0, 0.0});
    nine.location = QPointF(-50.0, 0.0);
    d.groups[0].layers[0].frames[0].figures.push_back(nine);
    Group outer = barClip(9);
    outer.layers[0].frames[0].figures[0].location = QPointF(-40.0, 20.0);
    Figure eight = clipHolder(91, 8, {100.0, 0.0});
    eight.location = QPointF(-50.0, 0.0);
    outer.layers[0].frames[0].figures.push_back(eight);
    d.groups.push_back(outer);

    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    draw(holder);
    // Clip 8's bar lies across y = 30; clip 9's stands at x = 20 from y = 10 to 90.
    EXPECT_TRUE(clipColourNear(at(-30.0, 30.0), kClipRed));
    EXPECT_TRUE(clipColourNear(at(20.0, 85.0), kClipRed));
    // Clip 8 again inside clip 9 would lay its bar across y = 70: it is not drawn there.
    EXPECT_EQ(at(-30.0, 70.0).alpha(), 0);
    EXPECT_TRUE(viewer.clipDrawWalk.empty());
    EXPECT_FALSE(viewer.inGroupContent);

    // A clip holding itself shows its own content once.
    d.groups.resize(1);
    d.groups[0].layers[0].frames[0].figures[1].segments[0].segGroupId = 8;
    image.fill(Qt::transparent);
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(-30.0, 30.0), kClipRed));
    EXPECT_TRUE(viewer.clipDrawWalk.empty());
}

TEST_F(ClipInstance, ALongChainOfClipsIsDrawnAsDeepAsClipsNestAndNoFurther)
{
    // A hand-made file: clips 100 to 3099, each showing the next on a segment that places it
    // where it is (its handle line laid onto a segment from (0, -50) to (0, 50)). The clip at the
    // deepest drawn level holds a red bar across its y = 0, the next one in a blue bar across
    // y = -20. Drawing every level would go three thousand clips deep.
    constexpr int kFirst = 100;
    constexpr int kChain = 3000;
    const QColor blue(20, 20, 220);
    for (int i = 0; i < kChain; ++i) {
        Group clip;
        clip.id = kFirst + i;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        Figure next = clipHolder(1, kFirst + i + 1, {0.0, 100.0});
        next.location = QPointF(0.0, -50.0);
        clip.layers[0].frames[0].figures.push_back(next);
        const int depth = i + 1;
        if (depth == kMaxClipNesting || depth == kMaxClipNesting + 1) {
            Figure bar = barClip(8).layers[0].frames[0].figures[0];
            bar.id = 2;
            bar.location = QPointF(-40.0, depth == kMaxClipNesting ? 0.0 : -20.0);
            bar.color = depth == kMaxClipNesting ? kClipRed : blue;
            clip.layers[0].frames[0].figures.push_back(bar);
        }
        d.groups.push_back(clip);
    }

    // The first clip is placed 50 down: the red bar lies across y = 50, the blue one would lie
    // across y = 30.
    Figure holder = clipHolder(1, kFirst, {0.0, 100.0});
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(-30.0, 50.0), kClipRed)) << at(-30.0, 50.0).name().toStdString();
    EXPECT_EQ(at(-30.0, 30.0).alpha(), 0) << "a clip deeper than clips nest is not drawn";
    EXPECT_TRUE(viewer.clipDrawWalk.empty());
    EXPECT_TRUE(viewer.groupInstanceOuterStack.empty());
    EXPECT_FALSE(viewer.inGroupContent);
}

TEST_F(ClipInstance, ATranslucentClipIsCompositedOnceAtItsAlpha)
{
    // Two bars crossing: drawn one over the other at half alpha they would reach about 191 where
    // they meet; composited once, the crossing stays at 128 like the rest. A holder drawn with
    // an outline under its bones gives the clip no outline: the content is composited once all
    // the same, not a second time in the outline's pass.
    d.groups[0].layers[0].frames[0].figures.push_back(uprightClipBar(90, 0.0));

    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined ? "outlined holder" : "plain holder");
        Figure holder = clipHolder(1, 8, {0.0, 100.0});
        holder.segments[0].color = QColor(0, 0, 0, 128);
        holder.strokeText = outlined;
        holder.textStrokeWidth = 0;
        image.fill(Qt::transparent);
        viewer.clipGroupBufferComposites = 0;
        draw(holder);
        EXPECT_EQ(viewer.clipGroupBufferComposites, 1);
        EXPECT_NEAR(at(-30.0, 50.0).alpha(), 128, 3);
        EXPECT_NEAR(at(0.0, 50.0).alpha(), 128, 3);
        EXPECT_NEAR(at(0.0, 25.0).alpha(), 128, 3);
    }
}

TEST_F(ClipInstance, TheJointDiscOfACurvedLineInAThickClipIsNoWiderThanTheLine)
{
    // A 10 wide curved round-capped line of the clip runs down the clip's handle axis from
    // clip-local (0, -40), scene (0, 10). A clip Thickness of 2 doubles the content across the
    // axis and the line is drawn half as wide inside to show 10 wide all the same; the disc at
    // the line's start is drawn as wide as the line. So 8 either side of the start lies beyond
    // the line and its disc at both thicknesses.
    Figure curved;
    curved.id = 91;
    curved.location = QPointF(0.0, -40.0);
    curved.color = kClipRed;
    curved.thickness = 1.0;
    Segment bone = clipInstanceBone(1, -1, {0.0, 80.0}, 10.0);
    bone.bendy = true;
    bone.curve = 30.0;
    bone.capStyle = 0;
    curved.addSegment(bone);
    d.groups[0].layers[0].frames[0].figures = {curved};
    for (const double thickness : {1.0, 2.0}) {
        SCOPED_TRACE(thickness);
        Figure holder = clipHolder(1, 8, {0.0, 100.0});
        holder.segments[0].thickness = thickness;
        image.fill(Qt::transparent);
        draw(holder);
        EXPECT_TRUE(clipColourNear(at(0.0, 14.0), kClipRed)) << "the line";
        EXPECT_TRUE(clipColourNear(at(3.0, 14.0), kClipRed)) << "the line across";
        EXPECT_EQ(at(8.0, 10.0).alpha(), 0);
        EXPECT_EQ(at(-8.0, 10.0).alpha(), 0);
    }
}

TEST_F(ClipInstance, AMissingClipDrawsNothing)
{
    Figure holder = clipHolder(1, 42, {0.0, 100.0});
    draw(holder);
    for (int y = 0; y < image.height(); y += 10)
        for (int x = 0; x < image.width(); x += 10)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
}

TEST_F(ClipInstance, AClipWithATranslucentLayerDrawsItsVisibleLayersOneByOne)
{
    // Layer 1 (an upright bar) at opacity 0.5 sends the clip down the layer-by-layer path; an
    // image has no layer buffer, so each layer is drawn straight on. Layer 2 is hidden.
    Group& clip = d.groups[0];
    clip.layers.resize(3);
    clip.layers[1].frames[0].figures.push_back(uprightClipBar(91, 0.0));
    LayerFxKeyframe half;
    half.stackOpacity = 0.5;
    clip.layers[1].layerFxKeyframes[0] = half;
    clip.layers[2].frames[0].figures.push_back(uprightClipBar(92, 20.0));
    clip.layers[2].visible = false;

    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    draw(holder);
    EXPECT_TRUE(clipColourNear(at(-30.0, 50.0), kClipRed)) << "layer 0";
    EXPECT_TRUE(clipColourNear(at(0.0, 25.0), kClipRed)) << "layer 1";
    EXPECT_EQ(at(20.0, 25.0).alpha(), 0) << "the hidden layer";
    EXPECT_EQ(viewer.clipGroupBufferComposites, 0);
}

TEST_F(ClipInstance, ALayerDrawnOnItsOwnShowsTheInstancesLookOffsetAsTheWholeFrameDoes)
{
    // Layer 1 holds an upright bar from clip-local (0, -40) to (0, 40) whose bone is the clip's
    // look target. The instance's key sets a look offset of (30, 0): the bone's tip moves to
    // (30, 40), so the bar leans. Placed 50 down, clip-local (x, y) lands on (x, y + 50).
    // Opaque, the layer is drawn with the whole resolved frame; at half opacity on its own.
    Group& clip = d.groups[0];
    clip.layers.resize(2);
    Figure leaning;
    leaning.id = 93;
    leaning.location = QPointF(0.0, -40.0);
    leaning.color = kClipRed;
    leaning.thickness = 1.0;
    leaning.addSegment(clipInstanceBone(5, -1, {0.0, 80.0}, 10.0));
    clip.layers[1].frames[0].figures.push_back(leaning);
    clip.lookTargets = {5};

    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    holder.segments[0].lookOffset = QPointF(30.0, 0.0);
    d.layers[0].frames[0].figures.push_back(holder);

    // On the leaning bar at clip-local y = 30: x = 30 * 70 / 80 = 26.25. The upright bar's place
    // there, (0, 30), lies about 24.6 from the leaning bar's axis, beyond its half width of 5.
    for (const double opacity : {1.0, 0.5}) {
        drawWithClipLayerOpacity(holder, 1, opacity);
        EXPECT_TRUE(clipColourNear(at(26.25, 80.0), kClipRed)) << "opacity " << opacity;
        EXPECT_EQ(at(0.0, 80.0).alpha(), 0) << "opacity " << opacity;
        EXPECT_TRUE(clipColourNear(at(-30.0, 50.0), kClipRed)) << "layer 0, opacity " << opacity;
    }
}

TEST_F(ClipInstance, ALayerDrawnOnItsOwnIsTweenedBetweenClipFramesAsTheWholeFrameIs)
{
    // Layer 1 holds an upright bar at clip-local x = 0 on clip frame 0 and x = 40 on frame 1.
    // The instance blends its clip frames: scene key 0 shows frame 0 with a linear tween, key
    // 10 shows frame 1, so scene frame 5 sits at position 1 * 5 / 11 and the bar at x = 40 * 5 /
    // 11, about 18.2, half width 5: neither x = 0 nor x = 40 is covered.
    Group& clip = d.groups[0];
    clip.layers.resize(2);
    clip.layers[1].frames[0].figures.push_back(uprightClipBar(94, 0.0));
    clip.layers[1].frames[1].figures.push_back(uprightClipBar(94, 40.0));

    Figure holder = clipHolder(1, 8, {0.0, 100.0});
    holder.segments[0].blendGroupFrames = true;
    holder.segments[0].segGroupFrame = 0;
    d.layers[0].frames[0].figures = {holder};
    d.layers[0].frames[0].tweenType = 1;
    d.layers[0].frames[10] = d.layers[0].frames[0];
    d.layers[0].frames[10].figures[0].segments[0].segGroupFrame = 1;
    viewer.currentDrawLayer = 0;
    viewer.currentDrawFrame = 5;

    const double x = 40.0 * 5.0 / 11.0;
    for (const double opacity : {1.0, 0.5}) {
        drawWithClipLayerOpacity(holder, 1, opacity);
        EXPECT_TRUE(clipColourNear(at(x, 80.0), kClipRed)) << "opacity " << opacity;
        EXPECT_EQ(at(0.0, 80.0).alpha(), 0) << "opacity " << opacity;
        EXPECT_EQ(at(40.0, 80.0).alpha(), 0) << "opacity " << opacity;
    }
}

TEST_F(ClipInstance, APictureInsideAClipShowsTheImageTheClipsPosesChoose)
{
    // Image group 6 holds three plain 20 x 20 pictures. Clip 10's figure carries one picture
    // bone from clip-local (0, -20) to (0, 20); its reference line runs from the picture's top
    // centre to its bottom centre, so the picture covers clip-local x -20..20 at scale 2.
    const QColor colours[3] = {QColor(20, 20, 220), QColor(20, 200, 20), QColor(230, 210, 20)};
    ImageGroup pictures;
    pictures.GroupId = 6;
    for (int i = 0; i < 3; ++i) {
        QImage art(20, 20, QImage::Format_ARGB32_Premultiplied);
        art.fill(colours[i]);
        Image picture;
        picture.ImageId = 40 + i;
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        pictures.ImageIds.push_back(40 + i);
    }
    d.imageGroups.push_back(pictures);

    const auto pose = [](int imageIndex) {
        Figure figure;
        figure.id = 95;
        figure.location = QPointF(0.0, -20.0);
        figure.thickness = 1.0;
        Segment bone = clipInstanceBone(1, -1, {0.0, 40.0}, 1.0);
        bone.imageGroupId = 6;
        bone.imageIndex = imageIndex;
        figure.addSegment(bone);
        Frame frame;
        frame.figures.push_back(figure);
        return frame;
    };
    struct Case
    {
        const char* name;
        int firstIndex; // the picture set at clip frame 0
        int laterIndex; // the picture set at clip frame 4 (-1: none of its own)
        int shownFrame; // the clip frame the holder shows
        int expected;
    } cases[] = {
        {"its own index", 0, 1, 4, 1},
        {"its own index at the first pose", 2, -1, 0, 2},
        // The first pose's picture runs on with the poses: 1 at frame 0, so (1 + 4) mod 3 = 2
        // at frame 4, whose pose sets none of its own.
        {"run on from the first pose", 1, -1, 4, 2},
        // No pose sets one: the drawn frame (0) chooses.
        {"none set", -1, -1, 4, 0},
    };
    for (const Case& c : cases) {
        d.groups.erase(std::remove_if(d.groups.begin(), d.groups.end(),
                                      [](const Group& g) { return g.id == 10; }),
                       d.groups.end());
        Group clip;
        clip.id = 10;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = pose(c.firstIndex);
        clip.layers[0].frames[4] = pose(c.laterIndex);
        d.groups.push_back(clip);

        Figure holder = clipHolder(1, 10, {0.0, 100.0});
        holder.segments[0].segGroupFrame = c.shownFrame;
        d.layers[0].frames[0].figures.clear();
        d.layers[0].frames[0].figures.push_back(holder);
        image.fill(Qt::transparent);
        draw(holder);
        // The clip's centre lies at (0, 50).
        EXPECT_TRUE(clipColourNear(at(0.0, 50.0), colours[c.expected]))
            << c.name << ": " << at(0.0, 50.0).name().toStdString();
    }
}

TEST(ClipLayerEffects, TranslucencyOrAnEnabledEffectCounts)
{
    FigureFx on;
    on.enabled = true;
    FigureFx off;
    off.enabled = false;
    struct Case
    {
        double opacity;
        std::vector<FigureFx> stack;
        bool expected;
    };
    const Case cases[] = {
        {1.0, {}, false},    {0.999999999, {}, false}, {0.9999999, {}, true}, {0.0, {}, true},
        {1.0, {off}, false}, {1.0, {off, on}, true},   {0.5, {off}, true},
    };
    for (const Case& c : cases) {
        LayerFxResolved state;
        state.opacity = c.opacity;
        state.stack = c.stack;
        EXPECT_EQ(Viewer::clipLayerHasEffects(state), c.expected)
            << c.opacity << " with " << c.stack.size() << " effects";
    }
}
