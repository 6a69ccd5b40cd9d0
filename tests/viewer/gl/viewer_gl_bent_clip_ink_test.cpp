// Ink inside a clip that the bones it is bound to bend, on the GL canvas: a filled bar and a
// translucent band follow the bend, as far as the pixels show, instead of cutting across it with
// straight chords. And ink inside a clip hung on a rubber limb, which the GPU bends: a filled bar
// kept in the clip's space or in its bone's rest space, or a picture on a bone, lies along the
// limb's curve; two limbs showing one clip each bend its drawn-over bar along themselves; the
// stamps of a clip placed inside such a clip follow their host bone when it turns. The run's
// first drawing figure, in such a clip, reports the warp in its diagnostic line.
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"
#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "skin/group_warp.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/clip_skin_mesh.h"
#include "viewer/ink_gl_state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

const QColor kBendRed(220, 20, 20);

// The opaque red, and the translucent one over the canvas colour (225, 68, 67).
bool isBendRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 60 && std::abs(c.green() - c.blue()) < 30;
}

// Within 4 units of a bone: the canvas draws the bones and their joints over the clip.
bool nearTheBentBones(const QPointF& p)
{
    const bool byHost = std::abs(p.x() + 100.0) < 4.0 && p.y() > -154.0 && p.y() < 54.0;
    const bool byChild = std::abs(p.y() - 50.0) < 4.0 && p.x() > -104.0 && p.x() < 104.0;
    return byHost || byChild;
}

// A band of one straight span from a to b, as thick as given, in the given colour.
DrawingStroke straightBand(const QPointF& a, const QPointF& b, double thickness,
                           const QColor& colour)
{
    DrawingStroke band;
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + 2.0 * (b - a) / 3.0;
    span.p3 = b;
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    band.curves = {span};
    band.hasThickness = true;
    band.thickness = thickness;
    band.hasColor = true;
    band.color = colour;
    return band;
}

// A bone down the clip's middle from (0, -200) to (0, 200) that keeps its ink in a rest box of
// 40 x 40, whose middle line from (20, 0) to (20, 40) lies on the bone: 10 clip units to a rest
// unit along it, and 10 times the bone's thickness across.
Segment restSpaceBone(double thickness)
{
    Segment line = vktest::boneAlong(1, -1, {0.0, 400.0});
    line.thickness = thickness;
    line.inkLocalSpace = true;
    line.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    line.imageStartPoint = QPointF(0.5, 0.0);
    line.imageEndPoint = QPointF(0.5, 1.0);
    return line;
}

class BentClipInk : public CanvasDrawFixture
{
protected:
    // A clip of 400 x 400 holding the ink, on a bone of 200 down from (-100, -150) that shows
    // the clip's upper half along it, one to one, and a child bone of 200 turned a quarter to
    // the right at the elbow (-100, 50); the clip's upper half is bound to the host, its lower
    // half to the child, so the clip bends round the elbow.
    void showBentClip(const DrawingStroke& ink)
    {
        Segment line = vktest::boneAlong(1, -1, {0.0, 400.0});
        line.drawingStrokes.push_back(ink);
        showBentClip(line);
    }
    // The same with the inked bone given: one from (0, -200) to (0, 200) down the clip's middle.
    void showBentClip(const Segment& line)
    {
        Utilities::instance().resetState();
        d.layers[0].frames[0].figures.clear();
        Figure content;
        content.id = 1;
        content.thickness = 0.5;
        content.setLocation(QPointF(0.0, -200.0));
        content.addSegment(line);
        Group clip;
        clip.id = 5;
        clip.length = 400.0;
        clip.width = 400.0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0].figures.push_back(content);
        d.groups = {clip};

        Figure figure;
        figure.id = 2;
        figure.thickness = 0.5;
        figure.setLocation(QPointF(-100.0, -150.0));
        Segment host = vktest::boneAlong(1, -1, {0.0, 200.0});
        host.segGroupId = 5;
        host.imageStartPoint = QPointF(0.5, 0.0);
        host.imageEndPoint = QPointF(0.5, 0.5);
        SkinBone upper;
        upper.id = 1;
        upper.start = QPointF(0.5, 0.0);
        upper.end = QPointF(0.5, 0.5);
        SkinBone lower;
        lower.id = 2;
        lower.start = QPointF(0.5, 0.5);
        lower.end = QPointF(0.5, 1.0);
        host.skinBones = {upper, lower};
        figure.addSegment(host);
        figure.addSegment(vktest::boneAlong(2, 1, {200.0, 0.0}));
        d.activeLayer = 0;
        d.currentTool = 0;
        ASSERT_GE(d.addFigure(figure, true, -1, false, false, false, false, -1), 0);
        // Adding the figure gave the bound host its picture frame, as opening a project does.
        ASSERT_FALSE(d.skinGivePictureFrames());
        ASSERT_TRUE(paint());
    }

    // Where the bend carries a point of the clip: the host's skin warp, over the mesh of what
    // the clip shows when there is one, as the canvas draws the clip with it.
    bool beginClipWarp()
    {
        const Figure& figure = d.layers[0].frames[0].figures[0];
        const Segment& host = figure.segments[0];
        if (!viewer.beginSkinWarpForGroupSegment(figure, host, d.groups[0]))
            return false;
        int baseFrame = 0;
        int offset = 0;
        int motionFrame = -1;
        Frame shown;
        int shownIndex = 0;
        if (!d.motionPaintQuery(0, 0, baseFrame, offset, motionFrame) ||
            !d.resolveClipInstanceDisplay(0, baseFrame, offset, figure.id, host.id, 5, shown,
                                          shownIndex, motionFrame))
            return false;
        const quint64 key = (quint64(quint32(figure.id)) << 32) | quint32(host.id);
        std::shared_ptr<const SkinMesh> mesh;
        if (getOrBuildSegmentSkinMesh(viewer, &d, shown, key, 400.0, host.meshEdge, &mesh))
            viewer.groupWarp.skinMesh = std::move(mesh);
        return true;
    }

    // Points of the clip along both long edges of ink 40 wide down the clip's middle line,
    // through the bend (the clip's middle third), each 2 units inside the ink and 2 units
    // outside it, carried through the bend one by one: those inside must show the ink and those
    // outside must not, wherever they fall between the corners of the ink's mesh.
    void expectTheInkToFollowTheBend()
    {
        const QImage shown = image;
        ASSERT_TRUE(beginClipWarp());
        int missing = 0;
        int spilled = 0;
        int looked = 0;
        for (double y = -70.0; y <= 70.0; y += 1.0) {
            for (const double side : {-1.0, 1.0}) {
                const QPointF in = viewer.mapGroupWarpPoint(QPointF(side * 18.0, y));
                const QPointF out = viewer.mapGroupWarpPoint(QPointF(side * 22.0, y));
                if (nearTheBentBones(in) || nearTheBentBones(out))
                    continue;
                const QPoint inPixel = cliptest::canvasPixel(in.x(), in.y());
                const QPoint outPixel = cliptest::canvasPixel(out.x(), out.y());
                ASSERT_TRUE(shown.rect().contains(inPixel) && shown.rect().contains(outPixel));
                missing += isBendRed(shown.pixelColor(inPixel)) ? 0 : 1;
                spilled += isBendRed(shown.pixelColor(outPixel)) ? 1 : 0;
                ++looked;
            }
        }
        viewer.clearGroupWarp();
        ASSERT_GT(looked, 150);
        EXPECT_EQ(missing, 0) << "of " << looked << " points inside the ink";
        EXPECT_EQ(spilled, 0) << "of " << looked << " points beside the ink";
    }
};

TEST_F(BentClipInk, AFilledBarFollowsTheBend)
{
    // From the clip's top edge to its bottom edge: each long side is one straight span of 400.
    showBentClip(vktest::filledInkRect(QRectF(-20.0, -200.0, 40.0, 400.0), kBendRed));
    expectTheInkToFollowTheBend();
}

// A skinned clip is solved anew at every paint, so its ink is bent anew on the CPU each time:
// repainting it keeps one copy of each mesh on the GPU, not one more per paint, and still shows
// the ink along the bend.
TEST_F(BentClipInk, RepaintsKeepOneBentCopyOfTheInkOnTheGpu)
{
    showBentClip(vktest::filledInkRect(QRectF(-20.0, -200.0, 40.0, 400.0), kBendRed));
    ASSERT_TRUE(paint());
    const InkMeshGpuStore& store = viewer.inkGl().meshes;
    const int resident = store.size();
    const qint64 bytes = store.residentBytes();
    ASSERT_GT(resident, 0);
    for (int k = 0; k < 4; ++k)
        ASSERT_TRUE(paint());
    EXPECT_EQ(store.size(), resident);
    EXPECT_EQ(store.residentBytes(), bytes);
    expectTheInkToFollowTheBend();
}

TEST_F(BentClipInk, ATranslucentBandFollowsTheBend)
{
    // One straight span of 400 down the clip's middle line, 40 thick, at alpha 200.
    DrawingStroke band;
    ThickCubic span;
    span.p0 = QPointF(0.0, -200.0);
    span.cp1 = QPointF(0.0, -200.0 / 3.0);
    span.cp2 = QPointF(0.0, 200.0 / 3.0);
    span.p3 = QPointF(0.0, 200.0);
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    band.curves = {span};
    band.hasThickness = true;
    band.thickness = 40.0;
    band.hasColor = true;
    band.color = QColor(220, 20, 20, 200);
    showBentClip(band);
    expectTheInkToFollowTheBend();
}

// Ink kept in its bone's rest space, on a bone with a taper too slight to show, which bends its
// ink along its own centre line inside the clip's bend: a rest box of 40 x 40 whose middle line
// from (20, 0) to (20, 40) lies on the bone from (0, -200) to (0, 200), 10 clip units to a rest
// unit along and across. The rest rectangle x 18 to 22 and the rest span from (20, 0) to
// (20, 40), 4 thick, are the bar and the band of the cases above.
TEST_F(BentClipInk, InkInItsTaperedBonesRestSpaceFollowsTheBend)
{
    DrawingStroke band;
    ThickCubic span;
    span.p0 = QPointF(20.0, 0.0);
    span.cp1 = QPointF(20.0, 40.0 / 3.0);
    span.cp2 = QPointF(20.0, 80.0 / 3.0);
    span.p3 = QPointF(20.0, 40.0);
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    band.curves = {span};
    band.hasThickness = true;
    band.thickness = 4.0;
    band.hasColor = true;
    band.color = QColor(220, 20, 20, 200);
    // The bar without an outline: its fill alone is looked at.
    DrawingStroke bar = vktest::filledInkRect(QRectF(18.0, 0.0, 4.0, 40.0), kBendRed);
    bar.hasThickness = true;
    bar.thickness = 0.0;
    const struct
    {
        const char* name;
        DrawingStroke ink;
    } cases[] = {
        {"a filled bar", bar},
        {"a translucent band", band},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Segment line = vktest::boneAlong(1, -1, {0.0, 400.0});
        line.inkLocalSpace = true;
        line.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
        line.imageStartPoint = QPointF(0.5, 0.0);
        line.imageEndPoint = QPointF(0.5, 1.0);
        line.taperStart = 0.999;
        line.drawingStrokes.push_back(c.ink);
        showBentClip(line);
        expectTheInkToFollowTheBend();
    }
}

// Opaque ink kept in its bone's rest space, meshed along its rest span of 40 and placed ten times
// as large: the band of the cases above, 40 wide, drawn as 4 rest units on a bone of thickness 1
// and as 2 on a bone of thickness 2, which widens its ink across it twice.
TEST_F(BentClipInk, OpaqueInkInItsBonesRestSpaceFollowsTheBend)
{
    const struct
    {
        const char* name;
        double boneThickness;
        double bandThickness;
    } cases[] = {
        {"on a bone of thickness 1", 1.0, 4.0},
        {"on a bone of thickness 2", 2.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Segment line = restSpaceBone(c.boneThickness);
        line.drawingStrokes.push_back(
            straightBand({20.0, 0.0}, {20.0, 40.0}, c.bandThickness, kBendRed));
        showBentClip(line);
        expectTheInkToFollowTheBend();
    }
}

// While the Bone tool places bones on the clip segment (chosen with the segment selected, as a
// person does), the clip's content is drawn without a skin warp: no warp begins while the canvas
// paints (each one takes the next skin serial), and the bar lies straight down the host's line,
// its rest, from (-100, -150): clip point (x, y) at scene (-100 + x, 50 + y), so 12 either side of
// that line it is red at y 150, and along the bent child bone (y 50, x 0 to 100) it is not.
TEST_F(BentClipInk, TheBoneToolPlacingOnTheClipDrawsItsContentUnwarped)
{
    showBentClip(vktest::filledInkRect(QRectF(-20.0, -200.0, 40.0, 400.0), kBendRed));
    const auto serialsTakenByAPaint = [&] {
        const std::uint64_t before = GroupWarp::nextSkinSerial();
        EXPECT_TRUE(paint());
        return GroupWarp::nextSkinSerial() - before - 1;
    };
    ASSERT_GT(serialsTakenByAPaint(), 0u) << "the bent clip is skin-warped";

    const Figure& figure = d.layers[0].frames[0].figures[0];
    d.selectedFigures = {figure.id};
    d.selectedSegment = figure.segments[0].id;
    d.setActiveTool(20);
    ASSERT_TRUE(d.skinPlacingOn(figure.id, figure.segments[0].id));
    EXPECT_EQ(serialsTakenByAPaint(), 0u);
    for (const QPointF rest : {QPointF(-112.0, 150.0), QPointF(-88.0, 150.0)})
        EXPECT_TRUE(isBendRed(at(cliptest::canvasPixel(rest.x(), rest.y()))))
            << rest.x() << ", " << rest.y();
    for (const QPointF bent : {QPointF(50.0, 42.0), QPointF(50.0, 58.0)})
        EXPECT_FALSE(isBendRed(at(cliptest::canvasPixel(bent.x(), bent.y()))))
            << bent.x() << ", " << bent.y();
    d.setActiveTool(0);
}

// A rubber arm: an upper arm from the figure's location (0, -150) down to the elbow (0, 0) and a
// forearm on to the hand (150, 0), the forearm carrying a clip of 320 x 320 whose axis runs from
// the top middle (0, -160) to the bottom middle (0, 160) of its art square. Rubber switched on
// for the upper arm lays the axis along the arm's whole curved centre line.
class RubberClipInk : public CanvasDrawFixture
{
protected:
    void TearDown() override
    {
        d.images.clear();
        d.imageGroups.clear();
        CanvasDrawFixture::TearDown();
    }

    void showTwoBentArms(int armsBrush = 0);

    using PathHook = std::function<void(int figureId, int partId, const QPainterPath&)>;
    struct DrawnPaths
    {
        std::vector<QPainterPath> atRest, playing;
    };
    // The paths the canvas hands to `hook` for figure 1, in a paint at rest and in one while the
    // scene plays (the flag the playback loop holds while it runs).
    DrawnPaths pathsAtRestAndPlaying(PathHook& hook)
    {
        DrawnPaths paths;
        std::vector<QPainterPath>* into = &paths.atRest;
        hook = [&into](int figureId, int, const QPainterPath& path) {
            if (figureId == 1)
                into->push_back(path);
        };
        EXPECT_TRUE(paint());
        into = &paths.playing;
        d.playing = true;
        EXPECT_TRUE(paint());
        d.playing = false;
        hook = nullptr;
        return paths;
    }
    // The clip's content one bone from (0, -150), drawn with the brush of the given index when
    // it is not 0.
    void showRubberClip(const Segment& inked, int contentBrush = 0)
    {
        Figure content;
        content.id = 1;
        content.thickness = 0.5;
        content.setLocation(QPointF(0.0, -150.0));
        if (contentBrush != 0)
            content.figureBrush = StrokeBrushSettings::defaultsForIndex(contentBrush);
        content.addSegment(inked);
        showRubberClip(content);
    }
    void showRubberClip(const Figure& content)
    {
        Utilities::instance().resetState();
        Group clip;
        clip.id = 5;
        clip.length = 320.0;
        clip.width = 320.0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0].figures.push_back(content);
        d.groups = {clip};

        Figure arm;
        arm.id = 2;
        arm.thickness = 0.5;
        arm.setLocation(QPointF(0.0, -150.0));
        arm.addSegment(vktest::boneAlong(1, -1, {0.0, 150.0}));
        Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
        forearm.segGroupId = 5;
        forearm.imageStartPoint = QPointF(0.5, 0.0);
        forearm.imageEndPoint = QPointF(0.5, 1.0);
        arm.addSegment(forearm);
        d.activeLayer = 0;
        d.currentTool = 0;
        const int id = d.addFigure(arm, true, -1, false, false, false, false, -1);
        ASSERT_GE(id, 0);
        // Rubber on through the command the Properties box gives it.
        d.selectedFigures = {id};
        d.selectedSegment = 1;
        d.setSegmentRubber(true);
        ASSERT_TRUE(d.layers[0].frames[0].figures[0].segments[0].rubber);
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        ASSERT_TRUE(paint());
    }

    // Points of the clip along both long edges of a bar 24 wide down the clip's axis, 3 units
    // inside it and 3 outside, carried onto the limb by the forearm's own warp: those inside
    // must show the ink and those outside must not.
    void expectTheBarAlongTheLimb()
    {
        const QImage shown = image;
        const Figure& arm = d.layers[0].frames[0].figures[0];
        ASSERT_TRUE(viewer.beginRubberWarpForGroupSegment(arm, arm.segments[1], d.groups[0]));
        int missing = 0;
        int spilled = 0;
        int looked = 0;
        for (double y = -130.0; y <= 130.0; y += 2.0) {
            for (const double side : {-1.0, 1.0}) {
                const QPointF in = viewer.mapGroupWarpPoint(QPointF(side * 9.0, y));
                const QPointF out = viewer.mapGroupWarpPoint(QPointF(side * 15.0, y));
                const QPoint inPixel = cliptest::canvasPixel(in.x(), in.y());
                const QPoint outPixel = cliptest::canvasPixel(out.x(), out.y());
                ASSERT_TRUE(shown.rect().contains(inPixel) && shown.rect().contains(outPixel));
                missing += isBendRed(shown.pixelColor(inPixel)) ? 0 : 1;
                spilled += isBendRed(shown.pixelColor(outPixel)) ? 1 : 0;
                ++looked;
            }
        }
        viewer.clearGroupWarp();
        ASSERT_GT(looked, 250);
        EXPECT_EQ(missing, 0) << "of " << looked << " points inside the ink";
        EXPECT_EQ(spilled, 0) << "of " << looked << " points beside the ink";

        // Worked by hand: the chain is symmetric about the elbow's diagonal, so the axis's
        // middle lands on the elbow with the line heading along (1, 1) / sqrt 2 there; the bar,
        // 24 x 309.7 / 320 = 23.2 wide once laid on the line, covers 8 units off the elbow
        // across the line and not 16. Drawn unbent it would stand along x = 0 below the elbow.
        const QPointF across(-std::sqrt(0.5), std::sqrt(0.5));
        for (const double off : {8.0, -8.0}) {
            const QPointF p = off * across;
            EXPECT_TRUE(isBendRed(shown.pixelColor(cliptest::canvasPixel(p.x(), p.y())))) << off;
        }
        for (const double off : {16.0, -16.0}) {
            const QPointF p = off * across;
            EXPECT_FALSE(isBendRed(shown.pixelColor(cliptest::canvasPixel(p.x(), p.y())))) << off;
        }
        EXPECT_FALSE(isBendRed(shown.pixelColor(cliptest::canvasPixel(0.0, 100.0))));
    }
};

TEST_F(RubberClipInk, AFilledBarInTheClipsSpaceLiesAlongTheLimb)
{
    // A bone down the clip's axis holding a bar 24 wide from y = -150 to 150 in clip space.
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-12.0, -150.0, 24.0, 300.0), kBendRed));
    showRubberClip(bone);
    expectTheBarAlongTheLimb();
}

// Painted again with nothing changed, the limb's centre line is already in its texture: only a
// new bend of the limb sends it again.
TEST_F(RubberClipInk, RepaintingTheLimbSendsItsCentreLineOnlyWhenItBendsAnew)
{
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-12.0, -150.0, 24.0, 300.0), kBendRed));
    showRubberClip(bone);
    const int uploads = viewer.groupWarpSpineUploads;
    ASSERT_GE(uploads, 1);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.groupWarpSpineUploads, uploads);
    }
    expectTheBarAlongTheLimb();

    // The hand pulled from (150, 0) to (120, 60) with the move tool bends the limb anew.
    d.setActiveTool(Viewer::kMoveTool);
    const QPoint from = cliptest::canvasPixel(150.0, 0.0);
    const QPoint to = cliptest::canvasPixel(120.0, 60.0);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 4; ++k) {
        vktest::clock().advance(20);
        QTest::mouseMove(&viewer, from + (to - from) * k / 4);
    }
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(paint());
    EXPECT_GT(viewer.groupWarpSpineUploads, uploads);
    d.setActiveTool(0);
}

namespace {

bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || std::abs(p.x - q.x) > 1e-6 || std::abs(p.y - q.y) > 1e-6)
            return false;
    }
    return true;
}

} // namespace

// A bone of the clip drawn with an ink brush: its brush outline is bent along the limb in fine
// steps of 2 while nothing moves, and in steps of 4 while the scene plays, as while the pointer
// is held, where the picture changes too fast for the difference to show.
TEST_F(RubberClipInk, ABrushOutlineIsBentInCoarserStepsWhileTheScenePlays)
{
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.thickness = 24.0;
    showRubberClip(bone, 3);
    const auto [atRest, playing] = pathsAtRestAndPlaying(viewer.figureBrushOutlineHook);

    // Both mappings of the bone's outline through the limb's warp.
    const Figure& arm = d.layers[0].frames[0].figures[0];
    const Figure& content = d.groups[0].layers[0].frames[0].figures[0];
    const QPainterPath outline = d.buildBrushSegmentOutline(content, content.segments[0]);
    ASSERT_FALSE(outline.isEmpty());
    ASSERT_TRUE(viewer.beginRubberWarpForGroupSegment(arm, arm.segments[1], d.groups[0]));
    const QPainterPath fine = viewer.mapGroupWarpFilledPath(outline, false, 2.0);
    const QPainterPath coarse = viewer.mapGroupWarpFilledPath(outline, true, 4.0);
    viewer.clearGroupWarp();
    ASSERT_GT(fine.elementCount(), coarse.elementCount());

    ASSERT_FALSE(atRest.empty());
    ASSERT_FALSE(playing.empty());
    for (const QPainterPath& path : atRest)
        EXPECT_TRUE(samePath(path, fine)) << path.elementCount() << " elements";
    for (const QPainterPath& path : playing)
        EXPECT_TRUE(samePath(path, coarse)) << path.elementCount() << " elements";
}

// A polyfill in the clip over the joints of three bones, the rectangle (-12, -150)-(12, 150): it
// is bent along the limb finely and edged with a hairline while nothing moves, and bent in
// coarser steps without the hairline while the scene plays.
TEST_F(RubberClipInk, APolyfillIsBentInCoarserStepsWhileTheScenePlays)
{
    Utilities::instance().resetState();
    Figure content;
    content.id = 1;
    content.thickness = 0.5;
    content.setLocation(QPointF(-12.0, -150.0));
    content.addSegment(vktest::boneAlong(1, -1, {24.0, 0.0}));
    content.addSegment(vktest::boneAlong(2, 1, {0.0, 300.0}));
    content.addSegment(vktest::boneAlong(3, 2, {-24.0, 0.0}));
    Polyfill patch;
    patch.id = 1;
    patch.segmentIds = {-1, 1, 2, 3};
    patch.setColor(kBendRed);
    QPainterPath rectangle;
    rectangle.addRect(QRectF(-12.0, -150.0, 24.0, 300.0));
    patch.path = rectangle;
    content.polyfills.push_back(patch);
    content.insertPolyfillMarker(1, 0);
    showRubberClip(content);
    const auto [atRest, playing] = pathsAtRestAndPlaying(viewer.polyfillPathHook);

    const Figure& arm = d.layers[0].frames[0].figures[0];
    ASSERT_TRUE(viewer.beginRubberWarpForGroupSegment(arm, arm.segments[1], d.groups[0]));
    const QPainterPath fine = unitePathWithHairline(viewer.mapGroupWarpFilledPath(rectangle,
                                                                                  false, 0.0));
    const QPainterPath coarse = viewer.mapGroupWarpFilledPath(rectangle, true, 0.0);
    viewer.clearGroupWarp();
    ASSERT_FALSE(samePath(fine, coarse));
    ASSERT_EQ(atRest.size(), 1u);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(samePath(atRest[0], fine)) << atRest[0].elementCount() << " elements";
    EXPECT_TRUE(samePath(playing[0], coarse)) << playing[0].elementCount() << " elements";
}

TEST_F(RubberClipInk, AFilledBarInItsBonesRestSpaceLiesAlongTheLimb)
{
    // The same bar kept in the bone's rest box of 40 x 40, whose middle line from (20, 0) to
    // (20, 40) is laid on the bone from (0, -150) to (0, 150): 7.5 clip units to a rest unit,
    // so the rest rectangle x 18.4 to 21.6, y 0 to 40 is the bar of the case above.
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.inkLocalSpace = true;
    bone.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    bone.drawingStrokes.push_back(vktest::filledInkRect(QRectF(18.4, 0.0, 3.2, 40.0), kBendRed));
    showRubberClip(bone);
    expectTheBarAlongTheLimb();
}

TEST_F(RubberClipInk, AnOpaqueBandInASmallRestBoxRunsRoundTheElbow)
{
    // The bar of the cases above as an opaque band kept in a rest box of 4 x 4, from (2, 0) to
    // (2, 4) on the bone from (0, -150) to (0, 150), 0.32 rest units thick: 75 clip units to a
    // rest unit, so 24 wide once placed. A span that short is sampled in 8 steps, one vertex pair
    // every 36 units along the limb once bent, with one on the elbow.
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.inkLocalSpace = true;
    bone.inkRestBounds = QRectF(0.0, 0.0, 4.0, 4.0);
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    bone.drawingStrokes.push_back(straightBand({2.0, 0.0}, {2.0, 4.0}, 0.32, kBendRed));
    showRubberClip(bone);
    const QImage shown = image;
    expectTheBarAlongTheLimb();

    // Worked by hand on the centre line's span from the elbow (0, 0) to the hand, with control
    // points (33.59, 33.59) and (125, 0): 18 units along it from the elbow, halfway to the next
    // vertex, it passes (15.11, 9.66) heading along (0.929, 0.370). 10 units out from there on
    // the outside of the turn, (11.41, 18.95) lies inside the band, which reaches 11.6 to either
    // side of the line; the straight edge from the elbow's outer vertex to the next one passes 2
    // units short of it.
    EXPECT_TRUE(isBendRed(shown.pixelColor(cliptest::canvasPixel(11.41, 18.95))));
    // And mirrored about the elbow's diagonal, on the span from the shoulder.
    EXPECT_TRUE(isBendRed(shown.pixelColor(cliptest::canvasPixel(-18.95, -11.41))));
}

TEST_F(RubberClipInk, APlainPictureOnItsBoneInTheClipLiesAlongTheLimb)
{
    // A picture 24 wide and 300 high, hung by the middles of its top and bottom edges on a bone
    // down the clip's axis from y = -150 to 150: the bar of the cases above, as a picture.
    QImage art(24, 300, QImage::Format_ARGB32);
    art.fill(kBendRed);
    Image picture;
    picture.ImageId = 40;
    picture.pixmap = QPixmap::fromImage(art);
    d.images = {picture};
    ImageGroup pictures;
    pictures.GroupId = 4;
    pictures.ImageIds = {40};
    d.imageGroups = {pictures};
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.imageGroupId = 4;
    bone.imageIndex = 0;
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    showRubberClip(bone);
    expectTheBarAlongTheLimb();
}

// A plain picture of 200 x 200 pixels in the clip is meshed along the limb in cells of 10
// pixels, 20 x 20 of them, and in cells of 16, 13 x 13, while the user drags on the canvas, so
// that the drag stays quick; a press that has not moved yet is no drag.
TEST_F(RubberClipInk, APictureInTheBentClipIsMeshedCoarserOnlyWhileADragLasts)
{
    QImage art(200, 200, QImage::Format_ARGB32);
    art.fill(kBendRed);
    Image picture;
    picture.ImageId = 40;
    picture.pixmap = QPixmap::fromImage(art);
    ImageGroup pictures;
    pictures.GroupId = 4;
    pictures.ImageIds = {40};
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.imageGroupId = 4;
    bone.imageIndex = 0;
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    constexpr int kFine = 20 * 20;
    constexpr int kCoarse = 13 * 13;

    const QPoint empty = cliptest::canvasPixel(-150.0, 100.0);
    const QPoint hand = cliptest::canvasPixel(150.0, 0.0);
    struct Gesture
    {
        const char* name;
        int tool;
        Qt::MouseButton button;
        QPoint from;
        bool moves;
        int whileHeld;
    };
    const Gesture gestures[] = {
        {"a left press held still", Viewer::kMoveTool, Qt::LeftButton, empty, false, kFine},
        {"a right press held still", Viewer::kMoveTool, Qt::RightButton, empty, false, kFine},
        {"a left drag over the canvas", Viewer::kMoveTool, Qt::LeftButton, empty, true, kCoarse},
        {"a line drawn with the line tool", 2, Qt::LeftButton, empty, true, kCoarse},
        {"a right drag of the hand", Viewer::kMoveTool, Qt::RightButton, hand, true, kCoarse},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        d.layers[0].frames[0].figures.clear();
        d.images = {picture};
        d.imageGroups = {pictures};
        showRubberClip(bone);
        ASSERT_EQ(viewer.groupWarpedImageCells, kFine) << "the picture is bent by the limb";
        d.setActiveTool(g.tool);
        viewer.groupWarpedImageCells = 0;
        QTest::mousePress(&viewer, g.button, Qt::NoModifier, g.from);
        if (g.moves)
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(&viewer, g.from + QPoint(0, 12 * step));
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.groupWarpedImageCells, g.whileHeld);
        QTest::mouseRelease(&viewer, g.button, Qt::NoModifier,
                            g.from + QPoint(0, g.moves ? 48 : 0));
        // A right press held still opens the context menu on release.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        viewer.groupWarpedImageCells = 0;
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.groupWarpedImageCells, kFine) << "after the release";
    }
    d.setActiveTool(Viewer::kMoveTool);
}

// The diagnostic line of the first drawing-figure draw is written once per run: it is read in a
// run of its own, a child process started with this variable set.
constexpr const char* kFirstInkDrawChild = "VK_FIRST_INK_DRAW_CHILD";

QStringList g_inkGlLines;

void recordInkGlLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(QLatin1String("[InkGL] first drawing-figure draw")))
        g_inkGlLines.append(text);
}

// With the ink diagnostics switch unset, the run's first drawing figure, ink in a clip that a
// rubber limb bends on the GPU, writes the line once, and it reports the canvas's warp active.
// A clip placed straight inside the clip a rubber limb bends: its stamps are mapped through the
// limb stamp by stamp where the GPU does not place them itself. Its host bone in the outer clip,
// turned about its root between two paints, takes the stamps round with it although the first
// of them stays where it was: the canvas shows what a fresh canvas would.
TEST_F(RubberClipInk, StampsOfAClipInsideTheBentClipFollowItsHostWhenItTurnsAboutItsRoot)
{
    // The outer clip's figure: a bone from (0, -150) down to (0, -50) showing clip 7, whose
    // handle line from (0, -50) to (0, 50) is laid on it at scale 1.
    Segment host = vktest::boneAlong(1, -1, {0.0, 100.0});
    host.segGroupId = 7;
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 1.0);
    showRubberClip(host);
    // Clip 7: a stamp line 8 thick down its axis, from its handle start (0, -50) to (0, 50).
    Figure stamped;
    stamped.id = 3;
    stamped.setLocation(QPointF(0.0, -50.0));
    Segment line = vktest::boneAlong(1, -1, {0.0, 100.0});
    DrawingStroke stroke = straightBand({0.0, -50.0}, {0.0, 50.0}, 8.0, kBendRed);
    stroke.hasBrush = true;
    stroke.brush.index = 100;
    stroke.brush.hasSpacing = true;
    stroke.brush.spacing = 0.2;
    stroke.brush.hasScatterAmount = true;
    stroke.brush.scatterAmount = 0.0;
    stroke.brush.hasScaleJitter = true;
    stroke.brush.scaleJitter = 0.0;
    stroke.brush.hasAngleJitter = true;
    stroke.brush.angleJitter = 0.0;
    line.drawingStrokes.push_back(stroke);
    stamped.addSegment(line);
    Group inner;
    inner.id = 7;
    inner.length = 100.0;
    inner.width = 100.0;
    inner.layers.assign(1, Layer());
    inner.layers[0].frames[0].figures.push_back(stamped);
    d.groups.push_back(inner);
    // The stamp programs are built at the first stamp drawn; then the anchor path is taken away.
    ASSERT_TRUE(paint());
    viewer.stampGpuAnchorsSupported = false;
    viewer.stampGlCache.clear();
    ASSERT_TRUE(paint());
    ASSERT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Instanced);
    const auto redCount = [](const QImage& shown) {
        int n = 0;
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                n += isBendRed(shown.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const QImage upright = image;
    ASSERT_GT(redCount(upright), 20);

    // The host turned a quarter about its root: from (0, -150) across to (100, -150).
    Segment& turned = d.groups[0].layers[0].frames[0].figures[0].segments[0];
    turned.location = QPointF(100.0, 0.0);
    turned.setLengthAndAngle();
    ASSERT_TRUE(paint());
    const QImage shown = image;
    viewer.stampGlCache.clear();
    ASSERT_TRUE(paint());
    const QImage fresh = image;
    int differ = 0;
    int movedAway = 0;
    for (int y = 0; y < fresh.height(); y += 2)
        for (int x = 0; x < fresh.width(); x += 2) {
            const bool a = isBendRed(shown.pixelColor(x, y));
            differ += a != isBendRed(fresh.pixelColor(x, y)) ? 1 : 0;
            movedAway += isBendRed(upright.pixelColor(x, y)) && !a ? 1 : 0;
        }
    EXPECT_EQ(differ, 0) << "pixels where the turned stamps differ from a fresh canvas's";
    EXPECT_GT(movedAway, 10) << "the stamps left where they stood upright";
}

TEST(InkGlDiagnostic, TheFirstDrawingFigureInABentClipReportsTheWarpOncePerRun)
{
    if (qEnvironmentVariableIsSet(kFirstInkDrawChild))
        GTEST_SKIP() << "the parent's case";
    QProcess child;
    // Without this run's share of the tests: the child runs exactly the one it is asked for.
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(kFirstInkDrawChild, "1");
    env.remove("VREL_INK_GL_DEBUG");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FirstInkDraw.OfTheRun"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The child's case, on a canvas shown only in the child.
class FirstInkDraw : public RubberClipInk
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kFirstInkDrawChild))
            GTEST_SKIP() << "runs in the child process only";
        RubberClipInk::SetUp();
    }
};

TEST_F(FirstInkDraw, OfTheRun)
{
    g_inkGlLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordInkGlLine);
    // The arm of the cases above, its upper arm rubber from the start, so that no drawing of
    // the clip unbent comes first; the clip holds a bar of ink down its axis in the figure
    // colour and the figure brush.
    Utilities::instance().resetState();
    Figure content;
    content.id = 1;
    content.thickness = 0.5;
    content.setLocation(QPointF(0.0, -150.0));
    Segment bone = vktest::boneAlong(1, -1, {0.0, 300.0});
    bone.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-12.0, -150.0, 24.0, 300.0), kBendRed));
    content.addSegment(bone);
    Group clip;
    clip.id = 5;
    clip.length = 320.0;
    clip.width = 320.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    d.groups = {clip};
    Figure arm;
    arm.id = 2;
    arm.thickness = 0.5;
    arm.setLocation(QPointF(0.0, -150.0));
    Segment upper = vktest::boneAlong(1, -1, {0.0, 150.0});
    upper.rubber = true;
    arm.addSegment(upper);
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.segGroupId = 5;
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    arm.addSegment(forearm);
    d.activeLayer = 0;
    d.currentTool = 0;
    ASSERT_GE(d.addFigure(arm, true, -1, false, false, false, false, -1), 0);
    ASSERT_TRUE(paint());
    ASSERT_TRUE(paint());
    qInstallMessageHandler(previous);
    // Bent where it is drawn, as the other cases check.
    expectTheBarAlongTheLimb();
    ASSERT_EQ(g_inkGlLines.size(), 1) << g_inkGlLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g_inkGlLines.first(),
              QStringLiteral("[InkGL] first drawing-figure draw brushTex=0 useInkGl=yes strokes=1 "
                             "isDrawing=yes wobble=no warp=yes"));
}

const QColor kDrawOverGreen(20, 200, 20);

bool isDrawOverGreen(QColor c)
{
    return c.green() > 150 && c.red() < 90 && c.blue() < 90;
}

// Shows two rubber arms, one the other's mirror about x = 0, each carrying the same clip: a
// clip of 240 x 240 whose axis runs from the top middle to the bottom middle, holding a Draw Over
// bar 20 wide down the axis from y = -100 to 100. A drawn-over hand hangs from each forearm and is
// stored after both arms, so each clip's overlays wait for the end of its own arm and are drawn
// under that arm's bend, one after the other. The arms' figure is drawn with the brush of the
// given index when it is not 0.
void RubberClipInk::showTwoBentArms(int armsBrush)
{
    Utilities::instance().resetState();
    Figure content;
    content.id = 1;
    content.thickness = 0.5;
    content.setLocation(QPointF(0.0, -100.0));
    Segment bar = vktest::boneAlong(1, -1, {0.0, 200.0});
    bar.thickness = 40.0;
    bar.drawOver = true;
    bar.useSegmentColor = true;
    bar.setColor(kDrawOverGreen);
    content.addSegment(bar);
    Group clip;
    clip.id = 5;
    clip.length = 240.0;
    clip.width = 240.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    d.groups = {clip};

    // A neck from (0, -140) to (0, -120), shoulders 50 out each way, upper arms 110 down and
    // forearms 110 out to the hands at (+-160, -10).
    Figure arms;
    arms.id = 2;
    arms.thickness = 0.5;
    arms.setLocation(QPointF(0.0, -140.0));
    if (armsBrush != 0)
        arms.figureBrush = StrokeBrushSettings::defaultsForIndex(armsBrush);
    arms.addSegment(vktest::boneAlong(1, -1, {0.0, 20.0}));
    arms.addSegment(vktest::boneAlong(2, 1, {-50.0, 0.0}));
    arms.addSegment(vktest::boneAlong(3, 1, {50.0, 0.0}));
    for (const int side : {-1, 1}) {
        const int upper = side < 0 ? 4 : 6;
        arms.addSegment(vktest::boneAlong(upper, side < 0 ? 2 : 3, {0.0, 110.0}));
        Segment forearm = vktest::boneAlong(upper + 1, upper, {side * 110.0, 0.0});
        forearm.segGroupId = 5;
        forearm.imageStartPoint = QPointF(0.5, 0.0);
        forearm.imageEndPoint = QPointF(0.5, 1.0);
        arms.addSegment(forearm);
    }
    for (const int side : {-1, 1}) {
        Segment hand = vktest::boneAlong(side < 0 ? 8 : 9, side < 0 ? 5 : 7, {side * 20.0, 0.0});
        hand.drawOver = true;
        arms.addSegment(hand);
    }
    d.activeLayer = 0;
    d.currentTool = 0;
    const int id = d.addFigure(arms, true, -1, false, false, false, false, -1);
    ASSERT_GE(id, 0);
    // Rubber on for both upper arms through the command the Properties box gives it.
    d.selectedFigures = {id};
    for (const int upper : {4, 6}) {
        d.selectedSegment = upper;
        d.setSegmentRubber(true);
    }
    const Figure& shown = d.layers[0].frames[0].figures[0];
    ASSERT_TRUE(shown.segments[3].rubber && shown.segments[5].rubber);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    ASSERT_TRUE(paint());
}

// The scene above, each clip's bar drawn along its own arm.
TEST_F(RubberClipInk, TwoBentArmsShowingOneClipDrawEachItsOwnDrawOverBar)
{
    ASSERT_NO_FATAL_FAILURE(showTwoBentArms());
    const Figure& shown = d.layers[0].frames[0].figures[0];
    const QImage picture = image;

    // Points of the clip 6 inside and 13 outside each long edge of the bar, carried onto each
    // limb by its forearm's own warp; the arms mirror each other, and so must their points.
    std::vector<std::vector<QPointF>> inside(2);
    std::vector<std::vector<QPointF>> outside(2);
    for (int arm = 0; arm < 2; ++arm) {
        SCOPED_TRACE(arm == 0 ? "left arm" : "right arm");
        ASSERT_TRUE(viewer.beginRubberWarpForGroupSegment(shown, shown.segments[arm == 0 ? 4 : 6],
                                                          d.groups[0]));
        for (double y = -90.0; y <= 90.0; y += 2.0) {
            for (const double across : {-1.0, 1.0}) {
                inside[arm].push_back(viewer.mapGroupWarpPoint(QPointF(across * 6.0, y)));
                outside[arm].push_back(viewer.mapGroupWarpPoint(QPointF(across * 13.0, y)));
            }
        }
        viewer.clearGroupWarp();
    }
    // A point on one side of the left bar mirrors the point on the other side of the right one.
    for (std::size_t i = 0; i < inside[0].size(); ++i) {
        ASSERT_NEAR(inside[1][i ^ 1].x(), -inside[0][i].x(), 0.5) << i;
        ASSERT_NEAR(inside[1][i ^ 1].y(), inside[0][i].y(), 0.5) << i;
        ASSERT_GT(std::abs(inside[0][i].x()), 20.0) << "the arms lie apart";
    }
    for (int arm = 0; arm < 2; ++arm) {
        SCOPED_TRACE(arm == 0 ? "left arm" : "right arm");
        int missing = 0;
        int spilled = 0;
        for (std::size_t i = 0; i < inside[arm].size(); ++i) {
            const QPoint in = cliptest::canvasPixel(inside[arm][i].x(), inside[arm][i].y());
            const QPoint out = cliptest::canvasPixel(outside[arm][i].x(), outside[arm][i].y());
            ASSERT_TRUE(picture.rect().contains(in) && picture.rect().contains(out));
            missing += isDrawOverGreen(picture.pixelColor(in)) ? 0 : 1;
            spilled += isDrawOverGreen(picture.pixelColor(out)) ? 1 : 0;
        }
        EXPECT_EQ(missing, 0) << "of " << inside[arm].size() << " points inside the bar";
        EXPECT_EQ(spilled, 0) << "of " << outside[arm].size() << " points beside the bar";
    }
}

// The arms drawn with a stamp brush and no bone in a colour of its own: the whole figure's
// stamps are drawn once a paint, the drawn-over hands among them; each hand drawn again over its
// clip adds none of its own.
TEST_F(RubberClipInk, ADrawnOverBoneOfAStampBrushFigureAddsNoStampsOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(showTwoBentArms(100));
    ASSERT_FALSE(d.figureUsesPerSegmentBrushColors(d.layers[0].frames[0].figures[0]));
    const int before = viewer.stampGlDraws;
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.stampGlDraws, before + 1);
}

} // namespace
