// Segments clipped to their clip parent on the painted canvas. What the clip must make true is
// read from pictures: every pixel outside the parent's own picture is left as the scene without
// the child has it, and the child shows inside. The parent's picture comes from a render of the
// parent alone, so no expectation depends on how a circle is built.
#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"

#include "library/library_icons.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QColor kClipRegionFill(250, 220, 120);
const QColor kClipChildBlue(20, 40, 230);

Segment clipBone(int id, int parent, const QPointF& vector, double thickness)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.thickness = thickness;
    bone.setLengthAndAngle();
    return bone;
}

// A filled circle region on a bone of that vector.
Segment clipRegion(int id, int parent, const QPointF& vector)
{
    Segment region = clipBone(id, parent, vector, 1.0);
    region.type = 1;
    region.filled = true;
    region.useSegmentColor = true;
    region.setColor(kClipRegionFill);
    region.setFillColor(kClipRegionFill);
    region.clipsChildren = true;
    return region;
}

// An empty clip of one layer, 100 x 100.
Group emptyClip(int id)
{
    Group clip;
    clip.id = id;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    return clip;
}

// A bar 600 long and 60 thick across the whole scene: a clip holding it, shown 90 down by a
// segment (shownClip), puts it across the middle of the circle region.
Figure wideBar(const QColor& colour = kClipChildBlue)
{
    Figure bar;
    bar.id = 70;
    bar.location = QPointF(-300.0, -90.0);
    bar.color = colour;
    bar.thickness = 1.0;
    bar.addSegment(clipBone(1, -1, {600.0, 0.0}, 60.0));
    return bar;
}

// Bone 2 on the circle region 1, showing the clip `clipId` clipped to the region.
Segment shownClip(int clipId)
{
    Segment shown = clipBone(2, 1, {0.0, 100.0}, 1.0);
    shown.segGroupId = clipId;
    shown.clipToParent = true;
    return shown;
}

// A region that draws nothing but still places its children.
Segment invisible(Segment s)
{
    s.filled = false;
    s.thickness = 0.0;
    return s;
}

ThickCubic clipStraightSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

DrawingStroke clipInkStroke(QPointF a, QPointF b)
{
    DrawingStroke s;
    s.curves = {clipStraightSpan(a, b)};
    s.id = QStringLiteral("clip-ink");
    s.color = kClipChildBlue;
    s.hasColor = true;
    s.thickness = 60.0;
    s.hasThickness = true;
    return s;
}

bool isChildBlue(const QColor& c)
{
    return c.blue() > 180 && c.red() < 90 && c.green() < 110;
}

bool clipPixelsDiffer(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) >
           6;
}

// The pixels whose 5 x 5 neighbourhood is as the empty scene has it, so that antialiased edges
// never count as inside or outside.
std::vector<bool> clearlyOutside(const QImage& image, const QImage& empty, const QRect& area)
{
    std::vector<bool> result(std::size_t(image.width()) * std::size_t(image.height()), false);
    for (int y = area.top() + 2; y <= area.bottom() - 2; ++y)
        for (int x = area.left() + 2; x <= area.right() - 2; ++x) {
            bool all = true;
            for (int dy = -2; dy <= 2 && all; ++dy)
                for (int dx = -2; dx <= 2 && all; ++dx)
                    all = !clipPixelsDiffer(image.pixelColor(x + dx, y + dy),
                                            empty.pixelColor(x + dx, y + dy));
            result[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = all;
        }
    return result;
}

// The pixels whose 7 x 7 neighbourhood all differs from the empty scene.
std::vector<bool> clearlyInside(const QImage& image, const QImage& empty, const QRect& area)
{
    std::vector<bool> result(std::size_t(image.width()) * std::size_t(image.height()), false);
    for (int y = area.top() + 3; y <= area.bottom() - 3; ++y)
        for (int x = area.left() + 3; x <= area.right() - 3; ++x) {
            bool none = true;
            for (int dy = -3; dy <= 3 && none; ++dy)
                for (int dx = -3; dx <= 3 && none; ++dx)
                    none = clipPixelsDiffer(image.pixelColor(x + dx, y + dy),
                                            empty.pixelColor(x + dx, y + dy));
            result[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = none;
        }
    return result;
}

} // namespace

class SegmentClipOnCanvas : public CanvasDrawFixture
{
protected:
    // The scene's rectangle on the widget: 400 x 300 units at 2.6 pixels each, centred.
    const QRect sceneArea{QPoint(640 - 500, 400 - 370), QPoint(640 + 500, 400 + 370)};
    int shots = 0;
    QImage emptyScene; // the canvas with nothing on it

    void SetUp() override
    {
        CanvasDrawFixture::SetUp();
        // The joint dots sit over the clipped content and would count as pixels it changed.
        d.showDots = false;
        Figure nothing;
        nothing.id = 99;
        emptyScene = render(nothing);
    }

    void TearDown() override
    {
        d.showDots = true;
        CanvasDrawFixture::TearDown();
    }

    QImage render(const Figure& figure, const std::vector<Group>& groups = {})
    {
        d.groups = groups;
        d.layers[0].frames[0].figures = {figure};
        d.selectedFigures.clear();
        viewer.invalidateOnions();
        EXPECT_TRUE(paint());
        if (qEnvironmentVariableIsSet("VK_CLIP_SHOTS"))
            image.save(QStringLiteral("/tmp/clip_shot_%1.png").arg(shots++));
        return image;
    }

    // Pixels outside the parent's picture are as the scene without the child has them; inside,
    // the child shows. Returns the number of pixels inside that showed the child.
    int expectClippedToParent(const QImage& parentAlone, const QImage& withoutChild,
                              const QImage& withChild)
    {
        const std::vector<bool> outside = clearlyOutside(parentAlone, emptyScene, sceneArea);
        const std::vector<bool> inside = clearlyInside(parentAlone, emptyScene, sceneArea);
        int changedOutside = 0;
        int blueInside = 0;
        int outsideChecked = 0;
        for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
            for (int x = sceneArea.left(); x <= sceneArea.right(); ++x) {
                const std::size_t i =
                    std::size_t(y) * std::size_t(withChild.width()) + std::size_t(x);
                if (outside[i]) {
                    ++outsideChecked;
                    if (withChild.pixelColor(x, y) != withoutChild.pixelColor(x, y))
                        ++changedOutside;
                } else if (inside[i] && isChildBlue(withChild.pixelColor(x, y))) {
                    ++blueInside;
                }
            }
        EXPECT_GT(outsideChecked, 10000);
        EXPECT_EQ(changedOutside, 0) << "pixels outside the clip parent changed";
        return blueInside;
    }
};

// The segment a child is clipped by, chosen as a person sets it up: through the parent chain up to
// the nearest segment that clips its children, or the segment its clip target names though it is
// no ancestor. The circle region of the case above clips in both; a child that asks to be
// clipped with neither a parent nor a target is drawn as it is, unclipped.
TEST_F(SegmentClipOnCanvas, AChildIsClippedByItsTargetOrItsNearestClippingAncestor)
{
    Figure base;
    base.id = 1;
    base.location = QPointF(0.0, -40.0);
    base.thickness = 1.0;
    base.addSegment(clipRegion(1, -1, {0.0, 80.0}));
    // An invisible bone from the region's end back up to its centre, and an invisible root bone
    // from the figure's location 10 to the right; neither clips.
    base.addSegment(invisible(clipBone(3, 1, {0.0, -40.0}, 1.0)));
    base.addSegment(invisible(clipBone(4, -1, {10.0, 0.0}, 1.0)));
    const QImage parentAlone = render(base);

    auto blueBone = [](int parent, const QPointF& vector, int target) {
        Segment child = clipBone(2, parent, vector, 40.0);
        child.clipToParent = true;
        child.clipTargetId = target;
        child.useSegmentColor = true;
        child.setColor(kClipChildBlue);
        return child;
    };
    struct Case
    {
        const char* name;
        Segment child;
    };
    const Case cases[] = {
        // From the circle's centre up past its top, under the bone that does not clip.
        {"the nearest clipping ancestor", blueBone(3, {0.0, -160.0}, -1)},
        // From (10, -40) down past the circle's bottom, under the root bone, its target the
        // circle.
        {"a target that is no ancestor", blueBone(4, {0.0, 160.0}, 1)},
        {"a target naming the child itself", blueBone(3, {0.0, -160.0}, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure = base;
        figure.addSegment(c.child);
        const QImage withChild = render(figure);
        EXPECT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::SoftIsolation);
        EXPECT_GT(expectClippedToParent(parentAlone, parentAlone, withChild), 200)
            << "the child shows inside the circle";
    }

    // A root bone from (0, -40) up to (0, -200) asking to be clipped, with no target or one
    // naming no segment: it has no clip parent, and is drawn whole without a mask. Without a
    // target no clip is even begun.
    struct Unclipped
    {
        const char* name;
        int target;
        Viewer::SegmentClipOutcome outcome;
    };
    const Unclipped roots[] = {
        {"a root without a target", -1, Viewer::SegmentClipOutcome::None},
        {"a root whose target is gone", 99, Viewer::SegmentClipOutcome::NoClipParent},
    };
    for (const Unclipped& c : roots) {
        SCOPED_TRACE(c.name);
        Figure figure = base;
        Segment root = blueBone(-1, {0.0, -160.0}, c.target);
        root.id = 5;
        figure.addSegment(root);
        viewer.lastSegmentClipOutcome = Viewer::SegmentClipOutcome::None;
        const QImage unclipped = render(figure);
        EXPECT_EQ(viewer.lastSegmentClipOutcome, c.outcome);
        EXPECT_TRUE(isChildBlue(unclipped.pixelColor(cliptest::canvasPixel(0.0, -120.0))))
            << "drawn whole, outside the circle too";
        EXPECT_TRUE(viewer.clipMaskStack.empty());
        EXPECT_FALSE(viewer.clipMaskActive);
        EXPECT_FALSE(viewer.stencilClipActive);
    }
}

// One circle region at (0, 0)-(0, 80); the child crosses the whole scene. An opaque host is
// drawn straight onto the canvas, a translucent one through the figure buffer with its margin.
// With high quality off the coverage has no samples and the mask is cut at its alpha.
TEST_F(SegmentClipOnCanvas, AChildClippedToACircleLeavesEveryPixelOutsideUntouchedOnEachPath)
{
    for (const bool quality : {true, false})
        for (const int hostAlpha : {255, 230}) {
            SCOPED_TRACE(quality ? "high quality" : "high quality off");
            SCOPED_TRACE(hostAlpha == 255 ? "opaque host" : "translucent host");
            d.toggleHighQuality(quality);
            Figure nothing;
            nothing.id = 99;
            emptyScene = render(nothing);
            Figure base;
            base.id = 1;
            base.location = QPointF(0.0, -40.0);
            base.thickness = 1.0;
            QColor hostColour = base.color;
            hostColour.setAlpha(hostAlpha);
            base.color = hostColour;
            base.addSegment(clipRegion(1, -1, {0.0, 80.0}));
            const QImage parentAlone = render(base);
            const QImage withoutChild = parentAlone;

            struct Case
            {
                const char* name;
                Viewer::SegmentClipOutcome path;
                std::function<void(Figure&, std::vector<Group>&)> addChild;
            };
            const std::vector<Case> cases = {
                {"stencil: a child with ink over a shape", Viewer::SegmentClipOutcome::StencilPath,
                 [](Figure& f, std::vector<Group>&) {
                     Segment child = clipBone(2, 1, {0.0, 10.0}, 1.0);
                     child.clipToParent = true;
                     child.drawingStrokes = {clipInkStroke({-180.0, 0.0}, {180.0, 0.0})};
                     f.addSegment(child);
                 }},
                {"soft isolation: a shape child without ink",
                 Viewer::SegmentClipOutcome::SoftIsolation,
                 [](Figure& f, std::vector<Group>&) {
                     Segment child = clipBone(2, 1, {0.0, -160.0}, 40.0);
                     child.clipToParent = true;
                     child.useSegmentColor = true;
                     child.setColor(kClipChildBlue);
                     f.addSegment(child);
                 }},
                {"group: a clip child", Viewer::SegmentClipOutcome::GroupPath,
                 [](Figure& f, std::vector<Group>& groups) {
                     Group clip = emptyClip(8);
                     // Placed 90 down by the shown segment: the bar crosses the circle's middle.
                     clip.layers[0].frames[0].figures.push_back(wideBar());
                     groups = {clip};
                     f.addSegment(shownClip(8));
                 }},
                {"group: a clip inside a clip child", Viewer::SegmentClipOutcome::GroupPath,
                 [](Figure& f, std::vector<Group>& groups) {
                     // Clip 8 shows clip 9 on a bone of its own length along its axis, which leaves
                     // clip 9's points where they are; clip 9 holds the same bar.
                     Group outer = emptyClip(8);
                     Group inner = outer;
                     inner.id = 9;
                     Figure holder;
                     holder.id = 71;
                     holder.location = QPointF(0.0, -50.0);
                     holder.thickness = 1.0;
                     Segment innerShown = clipBone(1, -1, {0.0, 100.0}, 1.0);
                     innerShown.segGroupId = 9;
                     holder.addSegment(innerShown);
                     outer.layers[0].frames[0].figures.push_back(holder);
                     inner.layers[0].frames[0].figures.push_back(wideBar());
                     groups = {outer, inner};
                     f.addSegment(shownClip(8));
                 }},
                {"group: a clip clipped inside a clip child", Viewer::SegmentClipOutcome::GroupPath,
                 [](Figure& f, std::vector<Group>& groups) {
                     // As above, but clip 9 is clipped inside clip 8 to a circle of the holder that
                     // ends where clip 9's bone starts: scene (0, -160) to (0, 40), centre (0,
                     // -60), radius 100. Along the bar (scene y -30 to 30) it is wider than the
                     // outer circle, and reaches x = +-80 at y = 0, well past it: the bar shows
                     // where both circles overlap, which is where the outer one alone would show
                     // it.
                     Group outer = emptyClip(8);
                     Group inner = outer;
                     inner.id = 9;
                     Figure holder;
                     holder.id = 71;
                     holder.location = QPointF(0.0, -250.0);
                     holder.thickness = 1.0;
                     holder.addSegment(clipRegion(1, -1, {0.0, 200.0}));
                     Segment innerShown = clipBone(2, 1, {0.0, 100.0}, 1.0);
                     innerShown.segGroupId = 9;
                     innerShown.clipToParent = true;
                     holder.addSegment(innerShown);
                     outer.layers[0].frames[0].figures.push_back(holder);
                     inner.layers[0].frames[0].figures.push_back(wideBar());
                     groups = {outer, inner};
                     f.addSegment(shownClip(8));
                 }},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                Figure figure = base;
                std::vector<Group> groups;
                c.addChild(figure, groups);
                const QImage withChild = render(figure, groups);
                EXPECT_EQ(viewer.lastSegmentClipOutcome, c.path);
                EXPECT_GT(expectClippedToParent(parentAlone, withoutChild, withChild), 200)
                    << "the child shows inside the circle";
                EXPECT_TRUE(viewer.clipMaskStack.empty());
                EXPECT_FALSE(viewer.clipMaskActive) << "the mask is put back after the clip";
                EXPECT_FALSE(viewer.stencilClipActive);
            }
        }
    d.toggleHighQuality(true);
}

// A clip clipped to a circle keeps to that circle when its content cannot take the canvas's
// clip buffer: on a layer drawn into a buffer of its own (at half opacity, or with an effect), and
// inside another clip whose content holds that buffer. The exported frame keeps to it as well.
TEST_F(SegmentClipOnCanvas, AClippedClipKeepsToItsCircleOnLayerBuffersAndInsideClips)
{
    // The blue bar 60 thick across scene y 0, 600 long, as a clip's content: placed by a shown
    // bone of the clip's own length, the bar lands 90 below its clip point.
    auto barClip = [](int id, bool withBar) {
        Group clip = emptyClip(id);
        if (!withBar)
            return clip;
        clip.layers[0].frames[0].figures.push_back(wideBar());
        return clip;
    };
    // The outer circle: scene (0, -40) to (0, 40), centre (0, 0), radius 40.
    Figure base;
    base.id = 1;
    base.location = QPointF(0.0, -40.0);
    base.thickness = 1.0;
    base.addSegment(clipRegion(1, -1, {0.0, 80.0}));
    // The small circle, scene (0, 0) to (0, 40): centre (0, 20), radius 20, inside the outer one.
    Figure smallAlone;
    smallAlone.id = 1;
    smallAlone.addSegment(clipRegion(1, -1, {0.0, 40.0}));

    struct Export
    {
        double x, y;
        bool inside;
    };
    struct Nesting
    {
        const char* name;
        std::function<void(Figure&, std::vector<Group>&, bool withBar)> addChild;
        bool smallCircle; // the clip keeps to the small circle, not to the outer one
        std::vector<Export> exported;
    };
    const std::vector<Nesting> nestings = {
        {"a clip child of the circle",
         [&](Figure& f, std::vector<Group>& groups, bool withBar) {
             groups = {barClip(8, withBar)};
             f.addSegment(shownClip(8));
         },
         false,
         {{0.0, 0.0, true}, {-60.0, 0.0, false}, {60.0, 10.0, false}, {120.0, -10.0, false}}},
        {"a clip clipped to a small circle inside a clip child",
         [&](Figure& f, std::vector<Group>& groups, bool withBar) {
             // Clip 8 shows clip 9 on a bone of its own length along its axis, which leaves clip
             // 9's points where they are; clip 8 is moved 90 down, so its holder's circle at
             // (0, -90)-(0, -50) is the small circle on the scene.
             Group outer = emptyClip(8);
             Figure holder;
             holder.id = 71;
             holder.location = QPointF(0.0, -90.0);
             holder.thickness = 1.0;
             holder.addSegment(clipRegion(1, -1, {0.0, 40.0}));
             Segment innerShown = clipBone(2, 1, {0.0, 100.0}, 1.0);
             innerShown.segGroupId = 9;
             innerShown.clipToParent = true;
             holder.addSegment(innerShown);
             outer.layers[0].frames[0].figures.push_back(holder);
             groups = {outer, barClip(9, withBar)};
             f.addSegment(shownClip(8));
         },
         true,
         {{0.0, 15.0, true}, {-30.0, 10.0, false}, {30.0, 10.0, false}, {0.0, -15.0, false}}},
    };
    struct Layering
    {
        const char* name;
        double opacity;
        bool effect;
    };
    const std::vector<Layering> layerings = {
        {"opaque layer", 1.0, false},
        {"layer at half opacity", 0.5, false},
        // A shadow far off the scene: the layer takes its effect buffer and nothing else shows.
        {"layer with an effect", 1.0, true},
    };
    auto exportFrame = [&] {
        d.invalidateFinalFrameCache();
        viewer.drawFrameOnImage(0, true, false, true);
        return viewer.sceneImage();
    };
    auto exportPixel = [](const QImage& image, double x, double y) {
        return image.pixelColor(int(std::lround(200 + x)), int(std::lround(150 + y)));
    };
    for (const Layering& layering : layerings) {
        SCOPED_TRACE(layering.name);
        LayerFxKeyframe key;
        key.stackOpacity = layering.opacity;
        if (layering.effect) {
            FigureFx shadow;
            shadow.type = FigureFxDropShadow;
            shadow.dropXOffset = 5000.0;
            shadow.dropYOffset = 0.0;
            shadow.dropBlurRadius = 0.0;
            shadow.dropSpread = 0.0;
            shadow.dropColor = Qt::black;
            shadow.dropGradient = GradientData(QColor(Qt::black));
            key.fxStack = {shadow};
        }
        d.layers[0].layerFxKeyframes[0] = key;
        Figure nothing;
        nothing.id = 99;
        emptyScene = render(nothing);
        const QImage parentAlone = render(base);
        const QImage smallPicture = render(smallAlone);
        for (const Nesting& nesting : nestings) {
            SCOPED_TRACE(nesting.name);
            Figure figure = base;
            std::vector<Group> groups;
            nesting.addChild(figure, groups, false);
            const QImage withoutChild = render(figure, groups);
            const QImage exportedWithout = exportFrame();
            ASSERT_FALSE(exportedWithout.isNull()) << viewer.lastExportError.toStdString();
            figure = base;
            nesting.addChild(figure, groups, true);
            const QImage withChild = render(figure, groups);
            const QImage& region = nesting.smallCircle ? smallPicture : parentAlone;
            const std::vector<bool> outside = clearlyOutside(region, emptyScene, sceneArea);
            const std::vector<bool> inside = clearlyInside(region, emptyScene, sceneArea);
            int changedOutside = 0;
            int changedInside = 0;
            for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
                for (int x = sceneArea.left(); x <= sceneArea.right(); ++x) {
                    const std::size_t i =
                        std::size_t(y) * std::size_t(withChild.width()) + std::size_t(x);
                    const bool changed =
                        clipPixelsDiffer(withChild.pixelColor(x, y), withoutChild.pixelColor(x, y));
                    if (outside[i] && changed)
                        ++changedOutside;
                    else if (inside[i] && changed)
                        ++changedInside;
                }
            EXPECT_EQ(changedOutside, 0) << "the clip shows outside its circle on the canvas";
            EXPECT_GT(changedInside, 200) << "the clip shows inside its circle on the canvas";

            const QImage exported = exportFrame();
            ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
            if (qEnvironmentVariableIsSet("VK_CLIP_SHOTS"))
                exported.save(QStringLiteral("/tmp/clip_export_%1.png").arg(shots++));
            for (const Export& p : nesting.exported) {
                SCOPED_TRACE(QStringLiteral("exported (%1, %2)").arg(p.x).arg(p.y).toStdString());
                const QColor got = exportPixel(exported, p.x, p.y);
                const QColor plain = exportPixel(exportedWithout, p.x, p.y);
                EXPECT_EQ(clipPixelsDiffer(got, plain), p.inside)
                    << got.name().toStdString() << " without the clip "
                    << plain.name().toStdString();
            }
        }
    }
}

// A bone clipped to its circle parent keeps its grab points: picked with the edit tool it shows
// its joint dot at its end and its middle handle, like any other selected bone.
TEST_F(SegmentClipOnCanvas, AClippedBoneKeepsItsGrabPointsOnTheCanvas)
{
    d.showDots = true;
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(0.0, -40.0);
    figure.thickness = 1.0;
    figure.addSegment(clipRegion(1, -1, {0.0, 80.0}));
    Segment child = clipBone(2, 1, {30.0, -40.0}, 20.0);
    child.clipToParent = true;
    child.useSegmentColor = true;
    child.setColor(kClipChildBlue);
    figure.addSegment(child);
    render(figure);
    ASSERT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::SoftIsolation);

    // The child runs from the circle's far end (0, 40) to (30, 0); picked at its end.
    d.setActiveTool(Viewer::kEditTool);
    ASSERT_TRUE(paint());
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, cliptest::canvasPixel(30.0, 0.0));
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 2);
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.selectedJointDots, std::vector<QPointF>{QPointF(30.0, 0.0)});
    EXPECT_EQ(viewer.ratioHandleDots, std::vector<QPointF>{QPointF(15.0, 20.0)});
    // The middle handle is drawn in magenta over the blue bone.
    const QColor middle = at(cliptest::canvasPixel(15.0, 20.0));
    EXPECT_TRUE(middle.red() > 200 && middle.green() < 80 && middle.blue() > 200)
        << middle.name().toStdString();
}

// Three nested regions, each a circle on the end of the one before, shifted sideways: the child
// of the innermost shows only where all three overlap.
TEST_F(SegmentClipOnCanvas, ThreeNestedRegionsGiveTheirIntersection)
{
    Figure full;
    full.id = 1;
    full.location = QPointF(-60.0, -60.0);
    full.thickness = 1.0;
    full.addSegment(clipRegion(1, -1, {60.0, 90.0}));
    full.addSegment(clipRegion(2, 1, {-30.0, -60.0}));
    full.addSegment(clipRegion(3, 2, {60.0, 20.0}));
    // Each region alone, the others still placing their children.
    std::vector<QImage> alone;
    for (int keep = 0; keep < 3; ++keep) {
        Figure f = full;
        for (int i = 0; i < 3; ++i)
            if (i != keep)
                f.segments[std::size_t(i)] = invisible(f.segments[std::size_t(i)]);
        alone.push_back(render(f));
    }
    const QImage withoutChild = render(full);
    // Two wide children of the innermost region, up and down from its end, cover the scene.
    Figure clipped = full;
    for (int id : {4, 5}) {
        Segment child = clipBone(id, 3, {0.0, id == 4 ? -300.0 : 300.0}, 400.0);
        child.clipToParent = true;
        child.useSegmentColor = true;
        child.setColor(kClipChildBlue);
        clipped.addSegment(child);
    }
    const QImage withChild = render(clipped);
    EXPECT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::SoftIsolation);

    std::vector<std::vector<bool>> outside;
    std::vector<std::vector<bool>> inside;
    for (const QImage& picture : alone) {
        outside.push_back(clearlyOutside(picture, emptyScene, sceneArea));
        inside.push_back(clearlyInside(picture, emptyScene, sceneArea));
    }
    int changedOutsideSome = 0;
    int outsideOnlyOuter = 0; // inside the innermost region, outside an outer one
    int blueInAll = 0;
    int insideAll = 0;
    for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
        for (int x = sceneArea.left(); x <= sceneArea.right(); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(withChild.width()) + std::size_t(x);
            const bool outsideSome = outside[0][i] || outside[1][i] || outside[2][i];
            if (outsideSome) {
                if (inside[2][i])
                    ++outsideOnlyOuter;
                if (withChild.pixelColor(x, y) != withoutChild.pixelColor(x, y))
                    ++changedOutsideSome;
            } else if (inside[0][i] && inside[1][i] && inside[2][i]) {
                ++insideAll;
                if (isChildBlue(withChild.pixelColor(x, y)))
                    ++blueInAll;
            }
        }
    EXPECT_GT(outsideOnlyOuter, 500) << "the regions must not simply contain one another";
    EXPECT_EQ(changedOutsideSome, 0) << "the child showed outside one of the regions";
    ASSERT_GT(insideAll, 200) << "the three regions must overlap";
    EXPECT_GT(blueInAll, insideAll * 9 / 10);
}

// A chain of regions that loops back on itself ends at the repeated id, whether the loop runs
// through regions or through segments that clip nothing.
TEST(ClipRegionChain, FollowsClippingAncestorsNearestFirstAndStopsAtALoopOrEight)
{
    Viewer viewer;
    Figure figure;
    figure.id = 1;
    for (int id = 1; id <= 12; ++id) {
        Segment s;
        s.id = id;
        s.parent = id - 1 >= 1 ? id - 1 : -1;
        s.clipsChildren = id % 2 == 0 || id > 4; // 1 and 3 do not clip
        figure.segments.push_back(s);
    }
    struct Case
    {
        int start;
        std::vector<int> chain;
    };
    const std::vector<Case> cases = {
        {-1, {}},    {2, {2}}, {4, {4, 2}}, {12, {12, 11, 10, 9, 8, 7, 6, 5}}, // eight at most
        {3, {3, 2}}, // the start counts whatever its flag
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewer.collectClipRegionAncestorChain(figure, c.start), c.chain) << c.start;
    figure.segments[0].parent = 4; // 1 -> 4 -> 3 -> 2 -> 1
    figure.segments[0].clipsChildren = true;
    EXPECT_EQ(viewer.collectClipRegionAncestorChain(figure, 2), (std::vector<int>{2, 1, 4}));

    // Loops through segments that clip nothing end too, with the regions found before them.
    Figure looped;
    looped.id = 2;
    struct Link
    {
        int id, parent;
        bool clips;
    };
    const Link links[] = {
        {1, 2, true},    {2, 3, false},   {3, 2, false},                // 1 -> 2 -> 3 -> 2
        {5, 6, false},   {6, 7, true},    {7, 8, false}, {8, 7, false}, // 5 -> 6 -> 7 -> 8 -> 7
        {10, 11, true},  {11, 10, false},                               // 10 -> 11 -> 10
        {12, 12, false},                                                // its own parent
    };
    for (const Link& link : links) {
        Segment s;
        s.id = link.id;
        s.parent = link.parent;
        s.clipsChildren = link.clips;
        looped.segments.push_back(s);
    }
    const std::vector<Case> loops = {{1, {1}}, {5, {5, 6}}, {10, {10}}, {11, {11, 10}}, {12, {12}}};
    for (const Case& c : loops)
        EXPECT_EQ(viewer.collectClipRegionAncestorChain(looped, c.start), c.chain) << c.start;
}

namespace {

bool clipOverlayRed(const QColor& c)
{
    return c.red() > 170 && c.green() < 70 && c.blue() < 70;
}
bool clipOverlayGreen(const QColor& c)
{
    return c.green() > 140 && c.red() < 70 && c.blue() < 90;
}

// Pixels whose 3 x 3 neighbourhood all passes the test.
std::vector<bool> clipOverlayCore(const QImage& image, const QRect& area,
                                  const std::function<bool(const QColor&)>& test)
{
    std::vector<bool> result(std::size_t(image.width()) * std::size_t(image.height()), false);
    for (int y = area.top() + 1; y <= area.bottom() - 1; ++y)
        for (int x = area.left() + 1; x <= area.right() - 1; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = test(image.pixelColor(x + dx, y + dy));
            result[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = all;
        }
    return result;
}

} // namespace

// A fill-only host clips its child with its fill; its red outline, and a green draw-over segment
// stored before the child, are painted after the child, over it.
TEST_F(SegmentClipOnCanvas, AFillOnlyHostsOutlineAndDrawOverSegmentsComeAfterTheChildren)
{
    Segment host = clipRegion(1, -1, {0.0, 80.0});
    host.clipMaskMode = 1;
    host.thickness = 10.0;
    host.setColor(QColor(220, 0, 0));
    Segment over = clipBone(3, 1, {-60.0, -40.0}, 8.0);
    over.drawOver = true;
    over.useSegmentColor = true;
    over.setColor(QColor(0, 180, 0));
    Segment child = clipBone(2, 1, {0.0, -160.0}, 40.0);
    child.clipToParent = true;
    child.useSegmentColor = true;
    child.setColor(kClipChildBlue);
    auto figureOf = [](const std::vector<Segment>& segments) {
        Figure f;
        f.id = 1;
        f.location = QPointF(0.0, -40.0);
        f.thickness = 1.0;
        for (const Segment& s : segments)
            f.addSegment(s);
        return f;
    };
    // Each part alone (the host placing but not drawing, so nothing clips).
    Segment hostOutlineOnly = host;
    hostOutlineOnly.clipMaskMode = 0;
    hostOutlineOnly.filled = false;
    hostOutlineOnly.clipsChildren = false;
    const QImage ringAlone = render(figureOf({hostOutlineOnly}));
    Segment overPlain = over;
    overPlain.drawOver = false;
    const QImage overAlone = render(figureOf({invisible(host), overPlain}));
    Segment childPlain = child;
    childPlain.clipToParent = false;
    const QImage childAlone = render(figureOf({invisible(host), childPlain}));

    const QImage scene = render(figureOf({host, over, child}));
    const std::vector<bool> ring = clipOverlayCore(ringAlone, sceneArea, clipOverlayRed);
    const std::vector<bool> band = clipOverlayCore(childAlone, sceneArea, isChildBlue);
    const std::vector<bool> line = clipOverlayCore(overAlone, sceneArea, clipOverlayGreen);
    int ringInBand = 0;
    int ringShown = 0;
    int lineInBand = 0;
    int lineShown = 0;
    int childShown = 0;
    for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
        for (int x = sceneArea.left(); x <= sceneArea.right(); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(scene.width()) + std::size_t(x);
            const QColor c = scene.pixelColor(x, y);
            if (band[i] && line[i]) {
                ++lineInBand;
                lineShown += clipOverlayGreen(c) ? 1 : 0;
            } else if (band[i] && ring[i]) {
                ++ringInBand;
                ringShown += clipOverlayRed(c) ? 1 : 0;
            } else if (band[i] && isChildBlue(c)) {
                ++childShown;
            }
        }
    ASSERT_GT(ringInBand, 30) << "the child must cross the outline";
    ASSERT_GT(lineInBand, 30) << "the draw-over segment must cross the child";
    EXPECT_GT(childShown, 500) << "the child shows inside the host's fill";
    EXPECT_GE(ringShown, ringInBand * 9 / 10) << "the outline lies over the child";
    EXPECT_GE(lineShown, lineInBand * 9 / 10) << "the draw-over segment lies over the child";
}

namespace {

bool clipOverlayIgnoringGreen(const QColor& c)
{
    return c.green() > 140 && c.red() < 70 && c.blue() < 90;
}

// A clip of 100 x 100 holding the figures; shown on a bone of 100 along its axis it places them
// one to one.
Group nestedOverlayClip(int id, const std::vector<Figure>& figures)
{
    Group clip = emptyClip(id);
    for (const Figure& f : figures)
        clip.layers[0].frames[0].figures.push_back(f);
    return clip;
}

Figure nestedOverlayFigure(int id, const QPointF& at, const std::vector<Segment>& segments)
{
    Figure f;
    f.id = id;
    f.location = at;
    f.thickness = 1.0;
    for (const Segment& s : segments)
        f.addSegment(s);
    return f;
}

// A bone of 100 down showing the clip.
Segment nestedOverlayShown(int id, int parent, int clip)
{
    Segment s = clipBone(id, parent, {0.0, 100.0}, 1.0);
    s.segGroupId = clip;
    return s;
}

// A figure whose host 1 has a draw-over 4 that clips to it, neither drawing anything.
Figure nestedOverlayOtherHost()
{
    Segment drawOver = invisible(clipBone(4, 1, {0.0, 10.0}, 1.0));
    drawOver.clipToParent = true;
    drawOver.drawOver = true;
    return nestedOverlayFigure(71, {0.0, -200.0},
                               {invisible(clipRegion(1, -1, {0.0, 20.0})), drawOver});
}

// The canvas's figure, showing clip 8 from (0, -50) to (0, 50): one to one.
Figure nestedOverlayTop()
{
    return nestedOverlayFigure(1, {0.0, -50.0}, {nestedOverlayShown(1, -1, 8)});
}

} // namespace

// The fill-only host of the test above, inside the content of a clip whose overlays are its own,
// next to a clip instance whose content has a clipping host and a draw-over of the same ids as
// this host and its ignore-fill-only child. Ids are per figure: what the other figure's overlays
// did must not stand for this figure's, whose outline still comes over its child and whose
// ignore-fill-only child still shows. The clips of 100 x 100 are shown on bones from (0, -50) to
// (0, 50), so their content is placed one to one.
TEST_F(SegmentClipOnCanvas, OverlaysInClipContentAreNotTakenForAnotherFiguresOfTheSameIds)
{
    // A circle about (0, 0) of radius 40 with a red outline 10 wide, its fill clipping.
    Segment host = clipRegion(1, -1, {0.0, 80.0});
    host.clipMaskMode = 1;
    host.thickness = 10.0;
    host.setColor(QColor(220, 0, 0));
    // Both children hang from a bone ending at (0, 100): the blue one crosses the circle from
    // below to above, the green one from (0, 100) to (40, -20) crosses it at (22.2, 33.3) and
    // (37.8, -13.3) and runs through its inside between them.
    Segment child = clipBone(3, 2, {0.0, -260.0}, 40.0);
    child.clipToParent = true;
    child.useSegmentColor = true;
    child.setColor(kClipChildBlue);
    Segment ignoring = clipBone(4, 2, {40.0, -120.0}, 16.0);
    ignoring.clipToParent = true;
    ignoring.ignoreFillOnly = true;
    ignoring.useSegmentColor = true;
    ignoring.setColor(QColor(0, 180, 0));

    const Figure otherHost = nestedOverlayOtherHost();
    const Figure top = nestedOverlayTop();

    struct Case
    {
        const char* name;
        // The bone between the host and its children.
        Segment between;
        // The clips of a scene showing a figure of the given segments, the host's, at (0, -40).
        std::function<std::vector<Group>(const std::vector<Segment>&)> clips;
    };
    // A clip whose own subtree goes on after it with the children: its content's overlays are
    // not its own.
    Segment nested = clipBone(2, 1, {0.0, 60.0}, 1.0);
    nested.segGroupId = 9;
    const std::vector<Case> cases = {
        {"a clip between the host and its children holds the other figure", nested,
         [&](const std::vector<Segment>& segments) {
             return std::vector<Group>{
                 nestedOverlayClip(8, {nestedOverlayFigure(72, {0.0, -40.0}, segments)}),
                 nestedOverlayClip(9, {otherHost})};
         }},
        {"the other figure comes before the host's in one clip",
         invisible(clipBone(2, 1, {0.0, 60.0}, 1.0)),
         [&](const std::vector<Segment>& segments) {
             // Clip 8 shows clip 9 on a bone followed by a draw-over child, so that the clip's
             // subtree goes on after it.
             Segment after = invisible(clipBone(2, 1, {0.0, 10.0}, 1.0));
             after.drawOver = true;
             const Figure holder =
                 nestedOverlayFigure(73, {0.0, -50.0}, {nestedOverlayShown(1, -1, 9), after});
             return std::vector<Group>{
                 nestedOverlayClip(8, {holder}),
                 nestedOverlayClip(9,
                                   {otherHost, nestedOverlayFigure(72, {0.0, -40.0}, segments)})};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each part alone, as in the test above.
        Segment hostOutlineOnly = host;
        hostOutlineOnly.clipMaskMode = 0;
        hostOutlineOnly.filled = false;
        hostOutlineOnly.clipsChildren = false;
        const QImage ringAlone = render(top, c.clips({hostOutlineOnly}));
        Segment childPlain = child;
        childPlain.clipToParent = false;
        const QImage childAlone = render(top, c.clips({invisible(host), c.between, childPlain}));
        Segment ignoringPlain = ignoring;
        ignoringPlain.clipToParent = false;
        ignoringPlain.ignoreFillOnly = false;
        const QImage ignoringAlone =
            render(top, c.clips({invisible(host), c.between, ignoringPlain}));

        const QImage scene = render(top, c.clips({host, c.between, child, ignoring}));
        const std::vector<bool> ring = clipOverlayCore(ringAlone, sceneArea, clipOverlayRed);
        const std::vector<bool> band = clipOverlayCore(childAlone, sceneArea, isChildBlue);
        const std::vector<bool> line =
            clipOverlayCore(ignoringAlone, sceneArea, clipOverlayIgnoringGreen);
        // Well inside the circle: within 30 of its centre, scene pixel (640, 400).
        auto insideCircle = [](int x, int y) { return std::hypot(x - 640, y - 400) < 30 * 2.6; };
        int ringInBand = 0;
        int ringShown = 0;
        int childShown = 0;
        int lineInside = 0;
        int lineShown = 0;
        for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
            for (int x = sceneArea.left(); x <= sceneArea.right(); ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(scene.width()) + std::size_t(x);
                const QColor colour = scene.pixelColor(x, y);
                const bool nearLine = ignoringAlone.pixelColor(x, y) != emptyScene.pixelColor(x, y);
                if (line[i] && insideCircle(x, y)) {
                    ++lineInside;
                    lineShown += clipOverlayIgnoringGreen(colour) ? 1 : 0;
                } else if (band[i] && ring[i] && !nearLine) {
                    ++ringInBand;
                    ringShown += clipOverlayRed(colour) ? 1 : 0;
                } else if (band[i] && !nearLine && isChildBlue(colour)) {
                    ++childShown;
                }
            }
        ASSERT_GT(ringInBand, 30) << "the child must cross the outline";
        ASSERT_GT(lineInside, 300) << "the ignore-fill-only child must cross the circle";
        EXPECT_GT(childShown, 500) << "the child shows inside the host's fill";
        EXPECT_GE(ringShown, ringInBand * 9 / 10) << "the outline lies over the child";
        EXPECT_GE(lineShown, lineInside * 9 / 10) << "the ignore-fill-only child shows";
    }
}

// A draw-over that its host's subtree painted before a nested clip is painted once: what the
// nested clip's content did with its overlays leaves this figure's record of them as it was, so
// the figure's end does not paint the draw-over again over a bone stored after it.
TEST_F(SegmentClipOnCanvas, ADrawOverPaintedBeforeANestedClipIsNotPaintedAgainAtTheFiguresEnd)
{
    // In clip 8's figure at (0, -40): a host that draws nothing, out to (-100, -40), whose
    // magenta draw-over 12 wide runs down to (-100, 40), and a dark bone 6 wide stored last along
    // the same line, over it. Between them the clip 9 instance, whose subtree goes on after it
    // with a draw-over child, so that its content's overlays are not its own.
    Segment host = invisible(clipRegion(5, -1, {-100.0, 0.0}));
    Segment over = clipBone(6, 5, {0.0, 80.0}, 12.0);
    over.drawOver = true;
    over.useSegmentColor = true;
    over.setColor(QColor(200, 0, 200));
    Segment after = invisible(clipBone(3, 2, {0.0, 10.0}, 1.0));
    after.drawOver = true;
    Segment last = clipBone(7, 5, {0.0, 80.0}, 6.0);
    last.useSegmentColor = true;
    last.setColor(QColor(30, 30, 30));
    const Figure content = nestedOverlayFigure(
        72, {0.0, -40.0}, {host, over, nestedOverlayShown(2, -1, 9), after, last});
    render(nestedOverlayTop(),
           {nestedOverlayClip(8, {content}), nestedOverlayClip(9, {nestedOverlayOtherHost()})});

    const auto magenta = [](const QColor& c) {
        return c.red() > 150 && c.blue() > 150 && c.green() < 70;
    };
    const auto dark = [](const QColor& c) {
        return c.red() < 80 && c.green() < 80 && c.blue() < 80;
    };
    int lastShown = 0;
    int overShown = 0;
    int looked = 0;
    for (double y = -30.0; y <= 30.0; y += 2.0) {
        ++looked;
        lastShown += dark(at(cliptest::canvasPixel(-100.0, y))) ? 1 : 0;
        // Beside the dark bone, inside the draw-over.
        overShown += magenta(at(cliptest::canvasPixel(-104.5, y))) ? 1 : 0;
    }
    EXPECT_EQ(overShown, looked) << "the draw-over shows beside the bone";
    EXPECT_EQ(lastShown, looked) << "the bone stored last lies over the draw-over";
}

namespace {

// Clip content whose overlays wait for the host: a fill-only host, a circle about (x, 0) of
// radius 40 once placed one to one, and its ignore-fill-only child 2, a green bone 16 wide from
// the circle's tip (x, 40) up to (x, -20). The child is drawn only with the figure's overlays.
Figure queuedOverlayContent(int id, double x)
{
    Segment host = clipRegion(1, -1, {0.0, 80.0});
    host.clipMaskMode = 1;
    Segment child = clipBone(2, 1, {0.0, -60.0}, 16.0);
    child.clipToParent = true;
    child.ignoreFillOnly = true;
    child.useSegmentColor = true;
    child.setColor(QColor(0, 180, 0));
    return nestedOverlayFigure(id, {x, -40.0}, {host, child});
}

// A draw-over child that draws nothing: the clip it hangs from has its scope go on after it, so
// that the clip's content overlays are queued for the scope's end.
Segment queuedOverlayTail(int id, int parent)
{
    Segment tail = invisible(clipBone(id, parent, {0.0, 10.0}, 1.0));
    tail.drawOver = true;
    return tail;
}

} // namespace

// Overlays of clip content are queued under their host and replayed when the host's scope ends,
// in the middle of the canvas figure's own overlays. The figure ids of the content are not the
// canvas figure's: what the replay painted must not stand for a segment of the canvas figure,
// nor for another clip's content, and the content must not take queued overlays of another
// host of the canvas figure for its own. Every clip of 100 x 100 is shown on a bone from
// (0, -50) to (0, 50), so its content is placed one to one.
TEST_F(SegmentClipOnCanvas, QueuedClipOverlaysKeepToTheirOwnFigure)
{
    const auto green = clipOverlayIgnoringGreen;
    const auto magenta = [](const QColor& c) {
        return c.red() > 150 && c.blue() > 150 && c.green() < 70;
    };
    struct Case
    {
        const char* name;
        std::vector<Segment> top;
        std::vector<Group> clips;
        // Where to look, in scene units, and what must show there.
        QPointF point;
        std::function<bool(const QColor&)> shows;
    };
    // The canvas figure's own magenta draw-over 2, 12 wide from (0, 50) to (80, 50), painted at
    // its host's scope end after the content's child 2.
    Segment ownDrawOver = clipBone(2, 1, {80.0, 0.0}, 12.0);
    ownDrawOver.drawOver = true;
    ownDrawOver.useSegmentColor = true;
    ownDrawOver.setColor(QColor(200, 0, 200));
    // A dark bone 12 wide from (0, -50) to (-120, 70), stored between two clips' scope ends; it
    // crosses the line x = -60 at y = 10.
    Segment dark = clipBone(5, -1, {-120.0, 120.0}, 12.0);
    dark.useSegmentColor = true;
    dark.setColor(QColor(30, 30, 30));
    // Clip 8's content holds a clip segment of id 3, the id of the canvas figure's second host.
    Segment alsoThree = clipBone(3, -1, {0.0, 10.0}, 1.0);
    alsoThree.segGroupId = 10;
    Segment overInClip = queuedOverlayTail(4, -1);
    const std::vector<Case> cases = {
        {"the canvas figure's draw-over of the id of the content's child",
         {nestedOverlayShown(1, -1, 8), ownDrawOver},
         {nestedOverlayClip(8, {queuedOverlayContent(72, -60.0)})},
         {40.0, 50.0},
         magenta},
        {"a second clip's child of the same id as the first clip's",
         {nestedOverlayShown(1, -1, 8), queuedOverlayTail(2, 1), nestedOverlayShown(3, -1, 9),
          queuedOverlayTail(4, 3)},
         {nestedOverlayClip(8, {queuedOverlayContent(72, -60.0)}),
          nestedOverlayClip(9, {queuedOverlayContent(73, 60.0)})},
         {60.0, 10.0},
         green},
        {"a clip segment of the content with the id of the canvas figure's later host",
         {nestedOverlayShown(1, -1, 8), nestedOverlayShown(3, -1, 9), queuedOverlayTail(2, 1), dark,
          queuedOverlayTail(4, 3)},
         {nestedOverlayClip(8, {nestedOverlayFigure(74, {0.0, -40.0}, {alsoThree, overInClip})}),
          nestedOverlayClip(9, {queuedOverlayContent(73, -60.0)}), nestedOverlayClip(10, {})},
         {-60.0, 10.0},
         green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Figure top = nestedOverlayFigure(1, {0.0, -50.0}, c.top);
        render(top, c.clips);
        int shown = 0;
        int looked = 0;
        // A few pixels about the point, all well inside the bone that must show there.
        for (double dx = -2.0; dx <= 2.0; dx += 1.0)
            for (double dy = -2.0; dy <= 2.0; dy += 1.0) {
                ++looked;
                shown +=
                    c.shows(at(cliptest::canvasPixel(c.point.x() + dx, c.point.y() + dy))) ? 1 : 0;
            }
        EXPECT_EQ(shown, looked);
    }
}

// A painter on a device bound to one framebuffer (a translucent clip's group buffer) is that
// framebuffer's for the GL renderers too, so that ink drawn with GL lands in the buffer and not
// on the canvas behind it.
TEST_F(SegmentClipOnCanvas, ARendererDrawsIntoTheFramebufferItsPainterIsBoundTo)
{
    viewer.makeCurrent();
    QOpenGLFramebufferObject target(QSize(64, 48));
    ASSERT_TRUE(target.isValid());
    {
        ViewerFboPaintDevice device(&target, 1.0);
        QPainter painter(&device);
        const Viewer::NativePaintTarget found = viewer.nativePaintTargetForPainter(painter);
        EXPECT_EQ(found.framebuffer, target.handle());
        EXPECT_EQ(found.width, 64);
        EXPECT_EQ(found.height, 48);
    }
    viewer.doneCurrent();
}

namespace {

// Clip 8, 100 x 100, holding one blue bar 60 thick across the whole scene in the given colour;
// shown 90 down by a segment it crosses the circle region's middle.
Group clipOfOneWideBar(const QColor& colour)
{
    Group clip = emptyClip(8);
    clip.layers[0].frames[0].figures.push_back(wideBar(colour));
    return clip;
}

int clipChannelGap(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

} // namespace

// Clip content goes through the clip mask once, when the clip's buffer is composited: a
// translucent figure inside it is composited into that buffer unmasked. So a half-transparent bar
// shown by an opaque segment looks like an opaque bar shown by a half-transparent segment: inside
// the circle region, and on its antialiased rim, where a second pass through the mask (coverage m
// squared instead of m) would make it fainter. The region lies off the canvas's centre, so a mask
// meant for the canvas would not line up with the margined clip buffer either.
TEST_F(SegmentClipOnCanvas, TranslucentClipContentIsMaskedOnceLikeATranslucentClip)
{
    // A translucent figure is isolated in a buffer of its own in high quality only.
    d.highQuality = true;
    // The circle region of radius 40 round (100, 0).
    Figure base;
    base.id = 1;
    base.location = QPointF(100.0, -40.0);
    base.thickness = 1.0;
    base.addSegment(clipRegion(1, -1, {0.0, 80.0}));
    const QImage parentAlone = render(base);

    auto shownBy = [&](int segmentAlpha) {
        Figure figure = base;
        Segment shown = shownClip(8);
        shown.color = QColor(0, 0, 0, segmentAlpha);
        figure.addSegment(shown);
        return figure;
    };
    QColor halfBlue = kClipChildBlue;
    halfBlue.setAlpha(128);
    const QImage translucentContent = render(shownBy(255), {clipOfOneWideBar(halfBlue)});
    ASSERT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::GroupPath);
    const QImage translucentClip = render(shownBy(128), {clipOfOneWideBar(kClipChildBlue)});
    ASSERT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::GroupPath);

    // Inside, the region's fill (250, 220, 120) under blue (20, 40, 230) at 128/255.
    const double a = 128.0 / 255.0;
    const QColor inside(int(std::lround(250 * (1 - a) + 20 * a)),
                        int(std::lround(220 * (1 - a) + 40 * a)),
                        int(std::lround(120 * (1 - a) + 230 * a)));
    for (const double x : {70.0, 100.0, 130.0})
        for (const QImage* shot : {&translucentContent, &translucentClip}) {
            const QColor c = shot->pixelColor(cliptest::canvasPixel(x, 0.0));
            EXPECT_LE(clipChannelGap(c, inside), 3) << x << ": " << c.name().toStdString();
        }

    // Every pixel of the bar (|y| < 25, well within its 30) over the circle and round it alike;
    // among them the rim, which the parent alone neither leaves empty nor covers fully.
    int rim = 0;
    int apart = 0;
    int rimApart = 0;
    int worst = 0;
    const QPoint top = cliptest::canvasPixel(40.0, -25.0);
    const QPoint bottom = cliptest::canvasPixel(160.0, 25.0);
    for (int y = top.y(); y <= bottom.y(); ++y)
        for (int x = top.x(); x <= bottom.x(); ++x) {
            const QColor alone = parentAlone.pixelColor(x, y);
            const bool onRim = clipChannelGap(alone, emptyScene.pixelColor(x, y)) >= 40 &&
                               clipChannelGap(alone, kClipRegionFill) >= 40;
            rim += onRim ? 1 : 0;
            const int gap = clipChannelGap(translucentContent.pixelColor(x, y),
                                           translucentClip.pixelColor(x, y));
            worst = std::max(worst, gap);
            apart += gap > 2 ? 1 : 0;
            rimApart += onRim && gap > 2 ? 1 : 0;
        }
    ASSERT_GT(rim, 20) << "the rim must be antialiased";
    EXPECT_EQ(apart, 0) << "pixels differ by up to " << worst << " levels, " << rimApart
                        << " of them on the rim";
}

// The overlays of translucent clip content wait for the end of the host's clip scope. A draw-over
// bone of the content that clips to a circle region of the content, without ink of its own, goes
// through a redirect buffer that is composited through the region's mask: it shows inside the
// region, at the clip's alpha, and not outside. On a layer at half opacity the clip is isolated
// the same way, and the layer then lands at its opacity.
TEST_F(SegmentClipOnCanvas, ADrawOverBoneInTranslucentClipContentShowsInsideItsRegion)
{
    // Clip 8's content: a circle region of radius 40 round (0, 0) and a blue draw-over bone 40
    // thick from (0, 40) up to (0, -120) that clips to it.
    Group clip = emptyClip(8);
    Figure content;
    content.id = 70;
    content.location = QPointF(0.0, -40.0);
    content.thickness = 1.0;
    content.addSegment(clipRegion(1, -1, {0.0, 80.0}));
    Segment over = clipBone(2, 1, {0.0, -160.0}, 40.0);
    over.drawOver = true;
    over.clipToParent = true;
    over.useSegmentColor = true;
    over.setColor(kClipChildBlue);
    content.addSegment(over);
    // And a red draw-over bone 16 thick from (0, 40) to (100, 40) that clips to nothing.
    const QColor freeRed(230, 30, 30);
    Segment free = clipBone(3, 1, {100.0, 0.0}, 16.0);
    free.drawOver = true;
    free.useSegmentColor = true;
    free.setColor(freeRed);
    content.addSegment(free);
    clip.layers[0].frames[0].figures.push_back(content);

    // The host shows the clip at alpha 200 on a segment that leaves its points where they are;
    // either a draw-over child far off extends the host's clip scope past the clip, or the clip's
    // segment is a draw-over segment itself, drawn alone after the figure's others. Either way
    // the content's overlays are painted after the content, not inside it.
    auto hostFigure = [](bool clipDrawnOver) {
        Figure host;
        host.id = 1;
        host.location = QPointF(0.0, -50.0);
        host.thickness = 1.0;
        Segment shown = clipBone(1, -1, {0.0, 100.0}, 1.0);
        shown.segGroupId = 8;
        shown.color = QColor(0, 0, 0, 200);
        shown.drawOver = clipDrawnOver;
        host.addSegment(shown);
        if (!clipDrawnOver) {
            Segment after = clipBone(2, 1, {150.0, 0.0}, 4.0);
            after.drawOver = true;
            host.addSegment(after);
        }
        return host;
    };

    const QColor background = emptyScene.pixelColor(cliptest::canvasPixel(0.0, 20.0));
    const double a = 200.0 / 255.0;
    // Premultiplied colour and alpha of the layer where the bone crosses the region, and the
    // canvas colour once the layer is composited at opacity o over the background.
    struct Premultiplied
    {
        double r, g, b, alpha;
    };
    auto onCanvas = [&](const Premultiplied& p, double o) {
        auto channel = [&](double below, double premultiplied) {
            return int(std::lround(below * (1 - o * p.alpha) + o * premultiplied));
        };
        return QColor(channel(background.red(), p.r), channel(background.green(), p.g),
                      channel(background.blue(), p.b));
    };
    const QColor blue = kClipChildBlue;
    struct Case
    {
        const char* name;
        double layerOpacity;
        Premultiplied layer;
    };
    // The bone lies over the region in the group buffer, which is composited once at a; on a
    // layer drawn into a buffer of its own the clip is isolated the same way, and the layer
    // then lands at its opacity.
    const Premultiplied once{blue.red() * a, blue.green() * a, blue.blue() * a, a};
    const std::vector<Case> cases = {
        {"opaque layer", 1.0, once},
        {"layer at half opacity", 0.5, once},
    };
    for (const bool clipDrawnOver : {false, true}) {
        const Figure host = hostFigure(clipDrawnOver);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (clipDrawnOver ? ", clip drawn over" : ""));
            d.layers[0].layerFxKeyframes[0].stackOpacity = c.layerOpacity;
            const QImage scene = render(host, {clip});
            const QColor inside = scene.pixelColor(cliptest::canvasPixel(0.0, 20.0));
            const QColor expected = onCanvas(c.layer, c.layerOpacity);
            EXPECT_LE(clipChannelGap(inside, expected), 4)
                << inside.name().toStdString() << " expected " << expected.name().toStdString();
            const QColor outside = scene.pixelColor(cliptest::canvasPixel(0.0, -80.0));
            EXPECT_LE(
                clipChannelGap(outside, emptyScene.pixelColor(cliptest::canvasPixel(0.0, -80.0))),
                2)
                << "the bone stays inside its region: " << outside.name().toStdString();
        }
    }

    // The key's timeline thumbnail and a library item's icon draw clip content straight on, at
    // full strength, so the bones held back for after it come at full strength as well, and the
    // blue one stays inside the circle's box, (-40, -40)-(40, 40), like the content it belongs to.
    d.layers[0].layerFxKeyframes[0].stackOpacity = 1.0;
    struct Picture
    {
        const char* name;
        std::function<QImage(const Figure&)> draw;
        double scale;   // picture pixels per scene unit
        QPointF centre; // where scene point (0, 0) lands
    };
    const std::vector<Picture> pictures = {
        {"timeline thumbnail",
         [&](const Figure& host) {
             d.groups = {clip};
             d.layers[0].frames[0].figures = {host};
             d.updateThumbnail(0);
             return d.thumbnails.count(0) ? d.thumbnails[0].toImage() : QImage();
         },
         // 400 x 300 shown 72 high: 96 x 72.
         72.0 / 300.0, QPointF(48.0, 36.0)},
        {"library item icon",
         [&](const Figure& host) {
             Frame frame;
             frame.figures.push_back(host);
             return LibraryIcons::drawFigure(&viewer, QSize(400, 300), frame, {}, {}, 1, false,
                                             {clip}, 1.0)
                 .toImage();
         },
         // Scene point (0, 0) at the picture's centre, one pixel a unit.
         1.0, QPointF(200.0, 150.0)},
    };
    for (const bool clipDrawnOver : {false, true}) {
        const Figure host = hostFigure(clipDrawnOver);
        for (const Picture& p : pictures) {
            SCOPED_TRACE(std::string(p.name) + (clipDrawnOver ? ", clip drawn over" : ""));
            const QImage picture = p.draw(host);
            ASSERT_FALSE(picture.isNull()) << viewer.lastExportError.toStdString();
            const QRectF box(p.centre - QPointF(40.0, 40.0) * p.scale,
                             p.centre + QPointF(40.0, 40.0) * p.scale);
            const QRectF edge = box.adjusted(-1.5, -1.5, 1.5, 1.5);
            int blueOutside = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (!edge.contains(QPointF(x + 0.5, y + 0.5)) &&
                        isChildBlue(picture.pixelColor(x, y)))
                        ++blueOutside;
            EXPECT_EQ(blueOutside, 0) << "the bone stays inside its region";
            const QPointF onBone = p.centre + QPointF(0.0, 20.0) * p.scale;
            const QColor shown = picture.pixelColor(onBone.toPoint());
            EXPECT_LE(clipChannelGap(shown, kClipChildBlue), 6)
                << shown.name().toStdString() << " is the bone's own colour";
            const QPointF onFree = p.centre + QPointF(70.0, 40.0) * p.scale;
            const QColor freeShown = picture.pixelColor(onFree.toPoint());
            EXPECT_LE(clipChannelGap(freeShown, freeRed), 6)
                << freeShown.name().toStdString() << " is the unclipped bone's own colour";
        }
    }
}

// A picture bone that clips its children: the child shows where the picture is opaque and
// nowhere where it is clear, so a picture that is clear all over clips the whole child away.
TEST_F(SegmentClipOnCanvas, APictureParentClipsItsChildToItsOpaquePixels)
{
    const struct
    {
        const char* name;
        QColor picture;
        bool childShows;
    } cases[] = {{"opaque picture", QColor(250, 220, 120), true},
                 {"clear picture", QColor(0, 0, 0, 0), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.images.clear();
        d.imageGroups.clear();
        QImage art(40, 40, QImage::Format_ARGB32_Premultiplied);
        art.fill(c.picture);
        Image picture;
        picture.ImageId = 31;
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        ImageGroup pictures;
        pictures.GroupId = 3;
        pictures.ImageIds = {31};
        d.imageGroups.push_back(pictures);

        Figure figure;
        figure.id = 1;
        figure.location = QPointF(0.0, -40.0);
        figure.thickness = 1.0;
        Segment parent = clipBone(1, -1, {0.0, 80.0}, 1.0);
        parent.imageGroupId = 3;
        parent.imageIndex = 0;
        parent.clipsChildren = true;
        figure.addSegment(parent);
        Segment child = clipBone(2, 1, {0.0, -160.0}, 30.0);
        child.clipToParent = true;
        child.useSegmentColor = true;
        child.setColor(kClipChildBlue);
        figure.addSegment(child);
        const QImage shown = render(figure);
        int blue = 0;
        for (int y = sceneArea.top(); y <= sceneArea.bottom(); ++y)
            for (int x = sceneArea.left(); x <= sceneArea.right(); ++x)
                blue += isChildBlue(shown.pixelColor(x, y)) ? 1 : 0;
        if (c.childShows)
            EXPECT_GT(blue, 100);
        else
            EXPECT_EQ(blue, 0);
        // Nowhere past the picture: 60 units above its top, on the child's line.
        EXPECT_FALSE(isChildBlue(shown.pixelColor(cliptest::canvasPixel(0.0, -100.0))));
    }
    d.images.clear();
    d.imageGroups.clear();
}
