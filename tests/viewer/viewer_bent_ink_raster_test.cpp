// Bent ink on the raster path a canvas without OpenGL takes, as library thumbnails draw it: ink
// and stamps on a rubber limb follow the limb's curve, ink inside a clip bound to two bones
// follows the turned bone, as wide on a thick bone as straight, and a figure's fill and a
// polyfill inside a bent clip lie along the bend, as the GL path draws them.
#include "viewer/viewer.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor kBentRed(220, 20, 20);
const QColor kBentBlue(20, 20, 220);

bool isBentRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 60 && std::abs(c.green() - c.blue()) < 30;
}

bool isBentBlue(QColor c)
{
    return c.blue() > 150 && c.blue() - c.red() > 60 && std::abs(c.red() - c.green()) < 30;
}

QRect bentExtentOf(const QImage& image, bool (*matches)(QColor))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

class BentInkRaster : public ::testing::Test
{
protected:
    QImage thumbnail(const Frame& frame)
    {
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(220, 220, 220));
        QPainter painter(&image);
        // The thumbnail's clips stand in for the scene's while it draws: a copy of them.
        const std::vector<Group> clips = d.groups;
        viewer.drawFigureOnImage(painter, frame, {}, {}, 1, false, clips, 1.0);
        painter.end();
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

// An upper arm from (0, -150) down to the elbow at (0, 0) and a forearm on to (150, 0) whose ink
// lies in its rest space: a red band 8 wide down the middle of a 40 x 40 square, along the
// spine from (20, 0) to (20, 40).
Figure inkedArm(bool rubberUpperArm)
{
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(0.0, -150.0));
    Segment upper = vktest::boneAlong(1, -1, {0.0, 150.0});
    upper.rubber = rubberUpperArm;
    figure.addSegment(upper);
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.inkLocalSpace = true;
    forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    forearm.drawingStrokes.push_back(vktest::filledInkRect(QRectF(16.0, 0.0, 8.0, 40.0), kBentRed));
    figure.addSegment(forearm);
    return figure;
}

TEST_F(BentInkRaster, InkOnARubberLimbRunsRoundTheElbowAsOnTheGlPath)
{
    Frame straightFrame;
    straightFrame.figures.push_back(inkedArm(false));
    const QRect straight = bentExtentOf(thumbnail(straightFrame), isBentRed);
    ASSERT_FALSE(straight.isEmpty());
    // Laid along the forearm: 150 units long, and far less thick.
    EXPECT_GT(straight.width(), 140);
    EXPECT_GT(straight.width(), 2 * straight.height());

    Frame rubberFrame;
    rubberFrame.figures.push_back(inkedArm(true));
    const QRect bent = bentExtentOf(thumbnail(rubberFrame), isBentRed);
    ASSERT_FALSE(bent.isEmpty());
    // Spread over the limb's whole centre line, from the shoulder 150 units above the elbow to
    // the hand: it reaches up the upper arm.
    EXPECT_LT(bent.top(), straight.top() - 100);
    EXPECT_GT(bent.height(), 150);
    EXPECT_GE(bent.right(), straight.right() - 10);
}

// The same arm whose forearm keeps a line of the first stamp brush down its rest-space spine,
// from (20, 1) to (20, 39), 2 thick: 7.5 wide along the forearm, about 15 bent.
Figure stampedArm(bool rubberUpperArm)
{
    Figure figure = inkedArm(rubberUpperArm);
    DrawingStroke line;
    ThickCubic span;
    span.p0 = QPointF(20.0, 1.0);
    span.cp1 = QPointF(20.0, 14.0);
    span.cp2 = QPointF(20.0, 26.0);
    span.p3 = QPointF(20.0, 39.0);
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    line.curves.push_back(span);
    line.hasThickness = true;
    line.thickness = 2.0;
    line.hasColor = true;
    line.color = kBentRed;
    line.hasBrush = true;
    line.brush.index = 100;
    line.brush.hasScatterAmount = true;
    line.brush.scatterAmount = 0.0;
    figure.segments[1].drawingStrokes = {line};
    return figure;
}

TEST_F(BentInkRaster, StampsOnARubberLimbRunRoundTheElbowAsOnTheGlPath)
{
    Frame straightFrame;
    straightFrame.figures.push_back(stampedArm(false));
    const QRect straight = bentExtentOf(thumbnail(straightFrame), isBentRed);
    ASSERT_FALSE(straight.isEmpty());
    EXPECT_GT(straight.width(), 130);
    EXPECT_LT(straight.height(), 20);

    Frame rubberFrame;
    rubberFrame.figures.push_back(stampedArm(true));
    const QRect bent = bentExtentOf(thumbnail(rubberFrame), isBentRed);
    ASSERT_FALSE(bent.isEmpty());
    // Along the limb's whole centre line, from near the shoulder 150 units above the elbow to
    // near the hand; drawn unbent they would stay in the ink's 40 x 40 rest square or on the
    // forearm.
    EXPECT_LT(bent.top(), straight.top() - 100);
    EXPECT_GT(bent.height(), 130);
    EXPECT_GE(bent.right(), straight.right() - 15);
}

TEST_F(BentInkRaster, WhileALimbIsDraggedItsWorldInkBendsFromTheStrokesAsPressed)
{
    // The forearm's ink in world space, a band along it from the elbow to the hand.
    Figure figure = inkedArm(true);
    Segment& forearm = figure.segments[1];
    forearm.inkLocalSpace = false;
    forearm.drawingStrokes = {vktest::filledInkRect(QRectF(0.0, -4.0, 150.0, 8.0), kBentRed)};
    forearm.imageStartPoint = QPointF(0.0, 0.5);
    forearm.imageEndPoint = QPointF(1.0, 0.5);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.currentTool = 0;
    d.selectedFigures = {1};
    d.pressOnSelection = true;
    // The drag's first step keeps the ink as it was at the press; later the ink itself changes
    // (here its colour, as an edit made while dragging would).
    d.ensureDrawingRubberDragSnapshots();
    ASSERT_NE(d.rubberDragDrawingStrokes(1, 2), nullptr);
    Segment& live = d.layers[0].frames[0].figures[0].segments[1];
    live.drawingStrokes = {vktest::filledInkRect(QRectF(0.0, -4.0, 150.0, 8.0), kBentBlue)};

    const QImage dragging = thumbnail(d.layers[0].frames[0]);
    EXPECT_FALSE(bentExtentOf(dragging, isBentRed).isEmpty()) << "the strokes as pressed";
    EXPECT_TRUE(bentExtentOf(dragging, isBentBlue).isEmpty());

    // Released: the live strokes are drawn.
    d.clearDrawingRubberDragSnapshots();
    const QImage released = thumbnail(d.layers[0].frames[0]);
    EXPECT_TRUE(bentExtentOf(released, isBentRed).isEmpty());
    EXPECT_FALSE(bentExtentOf(released, isBentBlue).isEmpty());
}

TEST_F(BentInkRaster, ADragOfTheHandWithTheMouseBendsTheInkAsPressedUntilTheRelease)
{
    // The forearm's ink in world space, a band along it from the elbow to the hand, on the
    // rubber arm; the move tool drags the hand at (150, 0) down to (150, 60).
    Figure figure = inkedArm(true);
    Segment& forearm = figure.segments[1];
    forearm.inkLocalSpace = false;
    forearm.drawingStrokes = {vktest::filledInkRect(QRectF(0.0, -4.0, 150.0, 8.0), kBentRed)};
    forearm.imageStartPoint = QPointF(0.0, 0.5);
    forearm.imageEndPoint = QPointF(1.0, 0.5);
    const DrawingStroke pressed = forearm.drawingStrokes[0];
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.playhead = 0;
    d.currentTool = 0;
    d.toolModifiersOverride = ToolModifiers{};
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    // At zoom 1 with the scene origin at widget (300, 300).
    viewer.resize(600, 600);
    viewer.origin = QPointF(300, 300);
    viewer.widgetWidth = 600;
    viewer.widgetHeight = 600;
    viewer.zoom = 1.0;
    auto send = [&](QEvent::Type type, QPointF scene, Qt::MouseButton button,
                    Qt::MouseButtons held) {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent event(type, widget, viewer.mapToGlobal(widget), button, held, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };

    send(QEvent::MouseButtonPress, {150, 0}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 2);
    EXPECT_EQ(d.rubberDragDrawingStrokes(1, 2), nullptr) << "nothing taken before the drag";
    for (int k = 1; k <= 6; ++k)
        send(QEvent::MouseMove, {150.0, 10.0 * k}, Qt::NoButton, Qt::LeftButton);

    // While dragging, the ink is bent from the strokes as they were at the press, whatever the
    // steps did to the live strokes.
    const std::vector<DrawingStroke>* snapshot = d.rubberDragDrawingStrokes(1, 2);
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->size(), 1u);
    ASSERT_EQ((*snapshot)[0].curves.size(), pressed.curves.size());
    for (std::size_t i = 0; i < pressed.curves.size(); ++i) {
        EXPECT_EQ((*snapshot)[0].curves[i].p0, pressed.curves[i].p0) << i;
        EXPECT_EQ((*snapshot)[0].curves[i].p3, pressed.curves[i].p3) << i;
    }
    const Segment& dragged = d.layers[0].frames[0].figures[0].segments[1];
    EXPECT_NEAR(dragged.angle, std::atan2(60.0, 150.0), 1e-6) << "the forearm follows the hand";
    const QRect bent = bentExtentOf(thumbnail(d.layers[0].frames[0]), isBentRed);
    ASSERT_FALSE(bent.isEmpty());
    EXPECT_GT(bent.height(), 40) << "the band runs down to the lowered hand";

    send(QEvent::MouseButtonRelease, {150, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.rubberDragDrawingStrokes(1, 2), nullptr) << "released: the live strokes draw";
}

// A clip of one frame holding a figure with ink in clip space down the art square's middle line:
// red over the upper half, blue over the lower half, a gap between them.
Group twoInkClip(int id)
{
    Figure content;
    content.id = 1;
    content.thickness = 2.0;
    content.setLocation(QPointF(0.0, -200.0));
    Segment line = vktest::boneAlong(1, -1, {0.0, 400.0});
    line.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-20.0, -200.0, 40.0, 190.0), kBentRed));
    line.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-20.0, 10.0, 40.0, 190.0), kBentBlue));
    content.addSegment(line);
    Group clip;
    clip.id = id;
    clip.length = 400.0;
    clip.width = 400.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    return clip;
}

// A host bone of 200 down from (0, -200) showing clip 5 along it, one to one, and a child bone of
// 200 turned a quarter to the right at the host's tip, the elbow (0, 0); the clip's upper half is
// bound to the host, its lower half to the child. A point (x, y) of the clip's upper half lies at
// scene (x, y) near the top; one of its lower half that moves with the child alone is turned a
// quarter about the elbow with it, to (y, -x).
void addFigureBoundToTwoBones(Director& d)
{
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(0.0, -200.0));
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
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    ASSERT_GE(d.addFigure(figure, true, -1, false, false, false, false, -1), 0);
    // Adding the figure gave the bound host its picture frame, as opening a project does.
    ASSERT_FALSE(d.skinGivePictureFrames());
}

TEST_F(BentInkRaster, InkInAClipBoundToTwoBonesFollowsTheTurnedBone)
{
    d.groups = {twoInkClip(5)};
    addFigureBoundToTwoBones(d);

    const QImage image = thumbnail(d.layers[0].frames[0]);
    const QRect red = bentExtentOf(image, isBentRed);
    const QRect blue = bentExtentOf(image, isBentBlue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    // The red half hangs down the host; the blue half leaves it towards the right with the
    // child bone, laid across: wider than tall. Drawn unbent it would hang straight below.
    EXPECT_GT(red.height(), 2 * red.width());
    EXPECT_GT(blue.width(), blue.height());
    EXPECT_GT(blue.center().x(), red.right());
}

// The clip's one figure has a bone down the art square's middle from (0, -200) to (0, 200) that
// keeps its ink in a rest box of 40 x 40, whose middle line from (20, 0) to (20, 40) lies on the
// bone: 10 clip units to a rest unit along it, and 10 times the bone's thickness across. Its ink
// runs down the rest box's middle line, 40 clip units wide whether it is 4 rest units wide on a
// bone of thickness 1 or 2 on a bone of thickness 2; bound to two bones, its top stays at the top
// of the host bone, there as wide as it is.
TEST_F(BentInkRaster, InkOnAThickBoneInABentClipIsAsWideAsOnTheGlCanvas)
{
    const auto band = [](double thickness) {
        DrawingStroke stroke;
        ThickCubic span;
        span.p0 = QPointF(20.0, 0.0);
        span.cp1 = QPointF(20.0, 40.0 / 3.0);
        span.cp2 = QPointF(20.0, 80.0 / 3.0);
        span.p3 = QPointF(20.0, 40.0);
        span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
        stroke.curves = {span};
        stroke.hasThickness = true;
        stroke.thickness = thickness;
        stroke.hasColor = true;
        stroke.color = kBentRed;
        return stroke;
    };
    // A filled bar from rest x 19 to 21 without an outline: its fill alone is looked at.
    DrawingStroke bar = vktest::filledInkRect(QRectF(19.0, 0.0, 2.0, 40.0), kBentRed);
    bar.hasThickness = true;
    bar.thickness = 0.0;
    const struct
    {
        const char* name;
        double boneThickness;
        DrawingStroke ink;
    } cases[] = {
        {"a band 4 wide on a bone of thickness 1", 1.0, band(4.0)},
        {"a band 2 wide on a bone of thickness 2", 2.0, band(2.0)},
        {"a bar 2 wide on a bone of thickness 2", 2.0, bar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Segment line = vktest::boneAlong(1, -1, {0.0, 400.0});
        line.thickness = c.boneThickness;
        line.inkLocalSpace = true;
        line.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
        line.imageStartPoint = QPointF(0.5, 0.0);
        line.imageEndPoint = QPointF(0.5, 1.0);
        line.drawingStrokes.push_back(c.ink);
        Figure content;
        content.id = 1;
        content.thickness = 2.0;
        content.setLocation(QPointF(0.0, -200.0));
        content.addSegment(line);
        Group clip;
        clip.id = 5;
        clip.length = 400.0;
        clip.width = 400.0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0].figures.push_back(content);
        d.groups = {clip};
        addFigureBoundToTwoBones(d);

        const QImage image = thumbnail(d.layers[0].frames[0]);
        // 10 units below the ink's top, across the image: the first and last red pixel.
        const int row = 300 - 190;
        int left = image.width();
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (isBentRed(image.pixelColor(x, row))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, left);
        EXPECT_NEAR(right - left + 1, 40, 4);
    }
}

// An arm as above with a clip of 320 x 320 hung on the forearm, its axis from the art square's
// top middle (0, -160) to its bottom middle (0, 160). The clip's one figure is an outline of four
// bones round the axis from y = -150 to 150, 8 wide, filled red by the fill builder. Rubber on
// for the upper arm, through the command the Properties box gives, lays the axis along the arm's
// whole curved centre line, and the fill with it.
TEST_F(BentInkRaster, AFigureFillInAClipOnARubberLimbLiesAlongTheLimb)
{
    Figure content;
    content.id = 1;
    content.thickness = 2.0;
    content.setLocation(QPointF(-4.0, -150.0));
    content.addSegment(vktest::boneAlong(1, -1, {8.0, 0.0}));
    content.addSegment(vktest::boneAlong(2, 1, {0.0, 300.0}));
    content.addSegment(vktest::boneAlong(3, 2, {-8.0, 0.0}));
    content.addSegment(vktest::boneAlong(4, 3, {0.0, -300.0}));
    content.filled = true;
    content.setFillColor(kBentRed);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;
    // Added to the scene first, so that the figure gets its fill as any figure does, and then
    // moved into the clip.
    const int builtId = d.addFigure(content, false, -1, false, false, false, false, -1);
    ASSERT_GE(builtId, 0);
    content = d.layers[0].frames[0].figures.back();
    ASSERT_TRUE(content.filled);
    ASSERT_FALSE(content.fillPath.isEmpty());
    d.layers[0].frames[0].figures.clear();
    Group clip;
    clip.id = 5;
    clip.length = 320.0;
    clip.width = 320.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    d.groups = {clip};

    Figure arm;
    arm.setLocation(QPointF(0.0, -150.0));
    arm.addSegment(vktest::boneAlong(1, -1, {0.0, 150.0}));
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.segGroupId = 5;
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    arm.addSegment(forearm);
    const int armId = d.addFigure(arm, false, -1, false, false, false, false, -1);
    ASSERT_GE(armId, 0);
    // Scene point (x, y) is thumbnail pixel (300 + x, 300 + y).
    const auto redAt = [](const QImage& image, const QPointF& p) {
        return isBentRed(
            image.pixelColor(int(std::floor(300.0 + p.x())), int(std::floor(300.0 + p.y()))));
    };

    // The limb's centre line runs from the shoulder (0, -150) through the elbow (0, 0) to the
    // hand (150, 0) as two cubic spans. The shoulder's and the hand's handles are half their
    // bone; the elbow's lies along the diagonal, min(0.35 b + 0.15, 0.95) x 150 = 142.5 long at
    // the default bend b = 3 (its bones meet square on). With a third of each handle the spans'
    // control points are (0, -125) and -(h, h), and (h, h) and (125, 0), h = 142.5 / 3 / sqrt 2
    // = 33.59; the middle of each span, (P0 + 3 C1 + 3 C2 + P3) / 8, is (-12.60, -78.22) and
    // (78.22, 12.60). At the second the line heads along 0.75 (P3 + C2 - C1 - P0), a multiple of
    // (241.41, -33.59): across it is the unit normal (0.138, 0.990).
    const QPointF firstMiddle(-12.60, -78.22);
    const QPointF secondMiddle(78.22, 12.60);
    const QPointF across(0.1378, 0.9905);

    // Straight, the clip's axis lies along the forearm: the fill runs along y = 0.
    const QImage straight = thumbnail(d.layers[0].frames[0]);
    EXPECT_TRUE(redAt(straight, {75.0, 0.0}));
    EXPECT_FALSE(redAt(straight, firstMiddle));

    d.selectedFigures = {armId};
    d.selectedSegment = 1;
    d.setSegmentRubber(true);
    ASSERT_TRUE(d.layers[0].frames[0].figures[0].segments[0].rubber);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    const QImage bent = thumbnail(d.layers[0].frames[0]);
    // The fill from 10/320 to 310/320 of the axis lies along the whole centre line: through the
    // middles of both spans. Drawn unbent it would stand at x = 0 from y = -150 to 150, or lie
    // along the forearm.
    EXPECT_TRUE(redAt(bent, firstMiddle));
    EXPECT_TRUE(redAt(bent, secondMiddle));
    EXPECT_FALSE(redAt(bent, {0.0, 100.0}));
    EXPECT_FALSE(redAt(bent, {75.0, 0.0})) << "the bent line passes 12.9 from it";
    // 11 wide across the line once edged, a little less once the axis's 320 are laid on the
    // line's 309.7: 12 units off the line either way is outside.
    for (const double off : {12.0, -12.0})
        EXPECT_FALSE(redAt(bent, secondMiddle + off * across)) << off;
}

// A figure whose root joint stands at `root` with two bones out of it to `left` and `right`, and
// a polyfill over the root and the two tips in the colour given, made as a person makes one: the
// figure added to the scene and selected, the colour picked for the fill tool, the three joints
// gathered and the polyfill closed. The scene is left empty again.
Figure polyfilledFigure(Director& d, const QPointF& root, const QPointF& left, const QPointF& right,
                        const QColor& colour)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;
    Figure figure;
    figure.thickness = 0.5;
    figure.setLocation(root);
    figure.addSegment(vktest::boneAlong(1, -1, left - root));
    figure.addSegment(vktest::boneAlong(2, -1, right - root));
    const int id = d.addFigure(figure, false, -1, false, false, false, false, -1);
    EXPECT_GE(id, 0);
    d.selectedFigures = {id};
    d.selectedFrames = {0};
    d.currentTool = 5;
    d.selectedPolyfill = -1;
    d.polyfillGradientChanged(GradientData::solid(colour));
    d.fillPoints = {-1, 1, 2};
    d.pendingFillActive = true;
    d.finalizePolyfill(false);
    Figure built = d.layers[0].frames[0].figures.back();
    d.currentTool = 0;
    d.selectedFigures.clear();
    d.selectedPolyfill = -1;
    d.layers[0].frames[0].figures.clear();
    return built;
}

// Rubber on for the upper arm of an arm as above, through the command the Properties box gives,
// its forearm holding clip 5 of 320 x 320 along the axis from the art square's top middle
// (0, -160) to its bottom middle (0, 160): the axis lies along the limb's curved centre line.
void addRubberArmHoldingTheClip(Director& d)
{
    Figure arm;
    arm.setLocation(QPointF(0.0, -150.0));
    arm.addSegment(vktest::boneAlong(1, -1, {0.0, 150.0}));
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.segGroupId = 5;
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    arm.addSegment(forearm);
    const int armId = d.addFigure(arm, false, -1, false, false, false, false, -1);
    ASSERT_GE(armId, 0);
    d.selectedFigures = {armId};
    d.selectedSegment = 1;
    d.setSegmentRubber(true);
    ASSERT_TRUE(d.layers[0].frames[0].figures[0].segments[0].rubber);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
}

// A polyfill on a clip's one figure, first red over one part of the clip, then, in the next
// picture, the same figure and polyfill moved to another part and blue: each lies where the
// bend takes its part of the clip, the second where it now is rather than where the first was
// bent to. Each polyfill is a triangle from the root joint to the two tips.
TEST_F(BentInkRaster, APolyfillInABentClipFollowsTheBendAndItsChange)
{
    struct Triangle
    {
        QPointF root, left, right;
    };
    const struct
    {
        const char* name;
        double clipSide;
        void (*addHost)(Director&);
        Triangle first, second;
        // Scene points the first polyfill covers bent and would cover unbent; points the
        // second covers. Where the clip's side could be either way round, both mirror images.
        std::vector<QPointF> firstBent, firstUnbent, secondBent;
    } cases[] = {
        // Clip 400 x 400 bound to two bones: the first polyfill on the lower half, which the
        // child bone turns a quarter about the elbow, (x, y) to (y, -x). Close to the middle of
        // the child's own stretch, clip (+-10, 140), 11 inside the triangle's sides, moves with
        // the child alone and lands on (140, -+10), either side of the child bone. The second on
        // the upper half, which stays about in place: clip (+-10, -130), 36 inside its sides.
        {"in a clip bound to two bones",
         400.0,
         addFigureBoundToTwoBones,
         {{0.0, 110.0}, {-60.0, 195.0}, {60.0, 195.0}},
         {{0.0, -195.0}, {-60.0, -110.0}, {60.0, -110.0}},
         {{140.0, -10.0}, {140.0, 10.0}},
         {{-10.0, 140.0}, {10.0, 140.0}},
         {{-10.0, -130.0}, {10.0, -130.0}}},
        // Clip 320 x 320 on a rubber limb: the first polyfill over the axis's upper half, 10 to
        // 150 units above its middle, the second over its lower half. The middles of the centre
        // line's two spans, worked by hand in the figure fill's case above, lie on them, 15 or
        // more inside their sides. Unbent, the axis would lie along the forearm, its upper half
        // from (0, 0) to (75, 0) shrunk to 150 / 320: the first would cover (37.5, 7).
        {"in a clip on a rubber limb",
         320.0,
         addRubberArmHoldingTheClip,
         {{0.0, -150.0}, {-40.0, -10.0}, {40.0, -10.0}},
         {{0.0, 150.0}, {-40.0, 10.0}, {40.0, 10.0}},
         {{-12.60, -78.22}},
         {{37.5, 7.0}},
         {{78.22, 12.60}}},
    };
    // Scene point (x, y) is thumbnail pixel (300 + x, 300 + y).
    const auto colourAt = [](const QImage& image, const QPointF& p) {
        return image.pixelColor(int(std::floor(300.0 + p.x())), int(std::floor(300.0 + p.y())));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure first = polyfilledFigure(d, c.first.root, c.first.left, c.first.right, kBentRed);
        Figure second =
            polyfilledFigure(d, c.second.root, c.second.left, c.second.right, kBentBlue);
        ASSERT_EQ(first.polyfills.size(), 1u);
        ASSERT_EQ(second.polyfills.size(), 1u);
        ASSERT_FALSE(first.polyfills[0].path.isEmpty());
        ASSERT_FALSE(second.polyfills[0].path.isEmpty());
        // One figure, changed: the same ids.
        first.id = 1;
        second.id = 1;
        ASSERT_EQ(first.polyfills[0].id, second.polyfills[0].id);
        Group clip;
        clip.id = 5;
        clip.length = c.clipSide;
        clip.width = c.clipSide;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0].figures.push_back(first);
        d.groups = {clip};
        c.addHost(d);

        const QImage before = thumbnail(d.layers[0].frames[0]);
        for (const QPointF& p : c.firstBent)
            EXPECT_TRUE(isBentRed(colourAt(before, p))) << p.x() << ", " << p.y();
        for (const QPointF& p : c.firstUnbent)
            EXPECT_FALSE(isBentRed(colourAt(before, p))) << p.x() << ", " << p.y();
        for (const QPointF& p : c.secondBent)
            EXPECT_FALSE(isBentRed(colourAt(before, p))) << p.x() << ", " << p.y();

        d.groups[0].layers[0].frames[0].figures[0] = second;
        const QImage after = thumbnail(d.layers[0].frames[0]);
        for (const QPointF& p : c.secondBent)
            EXPECT_TRUE(isBentBlue(colourAt(after, p))) << p.x() << ", " << p.y();
        for (const QPointF& p : c.firstBent) {
            EXPECT_FALSE(isBentBlue(colourAt(after, p))) << p.x() << ", " << p.y();
            EXPECT_FALSE(isBentRed(colourAt(after, p))) << p.x() << ", " << p.y();
        }
    }
}

} // namespace
