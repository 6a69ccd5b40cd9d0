// A drag with the mouse on the shown canvas (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/ink_scene_fixture.h"
#include "drawing/drawing.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "seams/manual_clock.h"
#include "tools/pen_tool.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

class CanvasDrag : public CanvasDrawFixture
{};

TEST_F(CanvasDrag, ADrawDragShowsInkUnderThePointerAndBuildsOnceAtTheRelease)
{
    ASSERT_NEAR(viewer.effectiveZoom(), 2.6, 1e-9);
    const QColor before = at(QPoint(640, 400));
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(510, 400));
    for (int x = 520; x <= 770; x += 10)
        QTest::mouseMove(&viewer, QPoint(x, 400));
    // The live mesh of a growing stroke is rebuilt at most every 16 ms of the clock: let that
    // time pass, as it does while a hand drags, so the paint shows the whole stroke.
    vktest::clock().advance(16);
    ASSERT_TRUE(paint());
    // Scene width 6 is about 15 pixels; the middle of the drag is inked in the tool's colour.
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 404)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 440)), before);
    EXPECT_EQ(viewer.freehandBuildCount, 0);

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(770, 400));
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Curves);
    EXPECT_TRUE(viewer.drawing->points.empty());
}

TEST_F(CanvasDrag, AShapeDragShowsItsOutlineAndMakesTheFigureAtTheRelease)
{
    // A square-cornered rectangle dragged from scene (-50, -30) to (50, 30): widget (510, 322)
    // to (770, 478). Its stroke is 6 units (15.6 pixels) wide and not filled.
    d.setActiveTool(15);
    d.shapeKind = 1;
    d.shapePointRounding = 0.0;
    ToolSettingsProfile& shape = d.profile(SegmentGroup);
    shape.brush.thickness = 6.0;
    shape.brush.color = QColor(0, 150, 0);
    shape.brush.filled = false;
    const QColor background = at(QPoint(640, 400));
    auto near = [](const QColor& got, const QColor& want) {
        return std::abs(got.red() - want.red()) <= 12 &&
               std::abs(got.green() - want.green()) <= 12 &&
               std::abs(got.blue() - want.blue()) <= 12;
    };

    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(510, 322));
    for (int k = 1; k <= 10; ++k)
        QTest::mouseMove(&viewer, QPoint(510 + 26 * k, 322 + 156 * k / 10));
    ASSERT_TRUE(paint());
    // The middles of the top and right edges are inked; the inside and the outside are not.
    EXPECT_TRUE(near(at(QPoint(640, 322)), QColor(0, 150, 0)))
        << at(QPoint(640, 322)).name().toStdString();
    EXPECT_TRUE(near(at(QPoint(640, 326)), QColor(0, 150, 0)));
    EXPECT_TRUE(near(at(QPoint(770, 400)), QColor(0, 150, 0)))
        << at(QPoint(770, 400)).name().toStdString();
    EXPECT_EQ(at(QPoint(640, 400)), background);
    EXPECT_EQ(at(QPoint(640, 300)), background);
    EXPECT_TRUE(d.layers[0].frames[0].figures.empty()) << "nothing is made before the release";

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(770, 478));
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    // Read where the stroke lies in the scene, whatever space the segment keeps it in.
    std::vector<DrawingStroke> strokes;
    for (const Segment& s : figure.segments)
        for (const DrawingStroke& stroke :
             drawingSegmentStrokesInWorldSpace(figure, s, &Utilities::instance()))
            strokes.push_back(stroke);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].closed);
    const QPointF corners[] = {{-50, -30}, {50, -30}, {50, 30}, {-50, 30}};
    ASSERT_EQ(strokes[0].curves.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(strokes[0].curves[i].p0.x(), corners[i].x(), 1e-6) << i;
        EXPECT_NEAR(strokes[0].curves[i].p0.y(), corners[i].y(), 1e-6) << i;
    }
    EXPECT_EQ(d.selectedFigures, std::vector<int>{figure.id});
    d.setActiveTool(Viewer::kDrawTool);
}

TEST_F(CanvasDrag, ThePenPathShowsItsAnchorsAndARingWhereItWouldClose)
{
    // Scene (0, 0) is widget (640, 400) at zoom 2.6: anchors are max(5 / 2.6, 3) = 3 scene
    // units (7.8 pixels) across the radius, the closing ring twice that.
    d.setActiveTool(Viewer::kPenTool);
    PenTool* pen = d.penTool();
    ASSERT_NE(pen, nullptr);
    d.profile(PenGroup).brush.thickness = 2.0;
    d.profile(PenGroup).ink.autoCurve = false;
    for (const QPoint at : {QPoint(540, 300), QPoint(740, 300), QPoint(740, 500)})
        QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(pen->anchors.size(), 3u);
    auto near = [](const QColor& got, const QColor& want) {
        return std::abs(got.red() - want.red()) <= 12 &&
               std::abs(got.green() - want.green()) <= 12 &&
               std::abs(got.blue() - want.blue()) <= 12;
    };
    const QColor orange(255, 160, 40), green(80, 220, 120);

    ASSERT_TRUE(paint());
    const QColor ringSpot = at(QPoint(540, 284)); // 15.6 pixels above the first anchor
    EXPECT_TRUE(near(at(QPoint(740, 500)), orange)) << at(QPoint(740, 500)).name().toStdString();
    EXPECT_TRUE(near(at(QPoint(745, 500)), orange)); // inside the 7.8-pixel disc
    EXPECT_FALSE(near(ringSpot, green));

    // The pointer over the first anchor: the path would close there.
    QMouseEvent hover(QEvent::MouseMove, QPointF(540, 300), viewer.mapToGlobal(QPointF(540, 300)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &hover);
    ASSERT_TRUE(pen->closeHover);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at(QPoint(540, 284)), green)) << at(QPoint(540, 284)).name().toStdString();
    EXPECT_TRUE(near(at(QPoint(540, 300)), orange));

    // Pulling a new anchor's handles: blue handle dots (2 scene units, 5.2 pixels) at the ends.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(640, 600));
    QTest::mouseMove(&viewer, QPoint(700, 640));
    ASSERT_TRUE(pen->showLastHandles());
    ASSERT_TRUE(paint());
    const QPointF out = viewer.canvasPointToWidget(pen->lastOutHandle());
    EXPECT_TRUE(near(at(out.toPoint()), QColor(80, 180, 255)))
        << at(out.toPoint()).name().toStdString();
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(700, 640));

    d.cancelPenStroke();
    d.setActiveTool(Viewer::kDrawTool);
}

TEST_F(CanvasDrag, AStampStrokeBeingDrawnLiesOverItsFill)
{
    // A loop drawn with a stamp brush and the fill on: the stamps along the loop cover the
    // inner edge of the fill. The top edge runs along widget y 300; the band just inside it
    // lies in the fill and under the stamps' inner half.
    ToolSettingsProfile& profile = d.activeProfile();
    profile.brush.thickness = 30.0;
    profile.brush.color = QColor(230, 0, 0);
    profile.brush.filled = true;
    profile.brush.fillGradient = GradientData::solid(QColor(0, 0, 230));
    profile.ink.brush.index = 100;
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(540, 300));
    const QPoint corners[] = {{740, 300}, {740, 500}, {540, 500}, {540, 310}};
    QPoint from(540, 300);
    for (const QPoint& to : corners) {
        for (int k = 1; k <= 20; ++k)
            QTest::mouseMove(&viewer, from + (to - from) * k / 20);
        from = to;
    }
    vktest::clock().advance(16);
    ASSERT_TRUE(paint());
    // The fill is opaque: where a stamp lies over it the band is not the fill's colour.
    const QColor fill = at(QPoint(640, 400));
    ASSERT_EQ(fill, QColor(0, 0, 230));
    int stamped = 0;
    for (int x = 560; x <= 720; ++x) {
        for (int y = 303; y <= 309; ++y) {
            const QColor c = at(QPoint(x, y));
            if (std::abs(c.red() - fill.red()) + std::abs(c.blue() - fill.blue()) > 40)
                ++stamped;
        }
    }
    EXPECT_GT(stamped, 60);
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(540, 310));
    profile.ink.brush.index = 0;
    profile.brush.filled = false;
}

TEST_F(CanvasDrag, AFillIsMeshedCoarserWhileItsCornerIsDraggedAndInFullAfter)
{
    // A filled square of 60 with its corners at (+-30, +-30), each side one straight span. At
    // rest each side flattens to ceil(60 / 2) = 30 points, held to 16; while a handle of its
    // segment is dragged with the edit tool, to ceil(chord / 6) points held to 3..8: every side
    // of the dragged square is at least 60 long, so 8. The four corners are shared by two
    // sides: 4 x 16 - 4 = 60 points at rest, 4 x 8 - 4 = 28 while dragged. A second drawing,
    // the same square 100 units to the right, has a segment of the same id 1: it is not the one
    // dragged and keeps its full mesh throughout. Each figure's root lies in its square's middle.
    auto squareFigure = [](int id, double left) {
        Figure figure;
        figure.id = id;
        figure.setLocation(QPointF(left + 30.0, 0.0));
        Segment ink;
        ink.id = 1;
        DrawingStroke square = vktest::filledInkRect(QRectF(left, -30.0, 60.0, 60.0), Qt::blue);
        square.id = QStringLiteral("square");
        ink.drawingStrokes.push_back(square);
        figure.addSegment(ink);
        return figure;
    };
    d.layers[0].frames[0].figures = {squareFigure(4, -30.0), squareFigure(5, 70.0)};
    d.activeLayer = 0;
    d.setActiveTool(Viewer::kEditTool);
    auto fillPoints = [&](int figureId) {
        const auto entry =
            viewer.drawingStrokeGlCache.constFind(Viewer::drawingStrokeGlCacheKey(figureId, 1));
        if (entry == viewer.drawingStrokeGlCache.constEnd() || entry->fillMeshes.size() != 1)
            return std::size_t(0);
        return entry->fillMeshes[0].vertices.size() / 2;
    };
    ASSERT_TRUE(paint());
    EXPECT_EQ(fillPoints(4), 60u);
    EXPECT_EQ(fillPoints(5), 60u);

    // Scene (x, y) is widget (640 + 2.6 x, 400 + 2.6 y): a click in the middle selects the
    // drawing, and the corner (30, -30) is dragged out to (40, -40).
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(640, 400));
    ASSERT_EQ(d.selectedFigures, std::vector<int>{4});
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(718, 322));
    ASSERT_TRUE(d.drawingStrokeEditTarget.isValid());
    for (int k = 1; k <= 5; ++k)
        QTest::mouseMove(&viewer, QPoint(718 + 26 * k / 10, 322 - 26 * k / 10));
    ASSERT_TRUE(paint());
    const std::size_t buildsMidway = viewer.strokeMeshPairBuilds;
    for (int k = 6; k <= 10; ++k)
        QTest::mouseMove(&viewer, QPoint(718 + 26 * k / 10, 322 - 26 * k / 10));
    ASSERT_TRUE(paint());
    EXPECT_EQ(fillPoints(4), 28u);
    EXPECT_EQ(fillPoints(5), 60u);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, buildsMidway + 1) << "only the dragged square's";

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(744, 296));
    ASSERT_TRUE(paint());
    EXPECT_EQ(fillPoints(4), 60u);
    EXPECT_EQ(fillPoints(5), 60u);
    const DrawingStroke& dragged = d.layers[0].frames[0].figures[0].segments[0].drawingStrokes[0];
    EXPECT_NEAR(dragged.curves[0].p3.x(), 40.0, 0.5) << "the corner moved";
}

// Two keys of one drawing whose outline differs only in its join: stepping from one to the
// other shows each key's own corners (a round join has more points than a mitred one).
TEST_F(CanvasDrag, TwoKeysThatDifferOnlyInTheirStrokeJoinEachShowTheirOwnCorners)
{
    const auto squareFigure = [](int join) {
        Figure figure;
        figure.id = 8;
        Segment ink;
        ink.id = 1;
        DrawingStroke square = vktest::filledInkRect(QRectF(-30.0, -30.0, 60.0, 60.0), Qt::blue);
        square.id = QStringLiteral("square");
        square.joinStyle = join;
        ink.drawingStrokes.push_back(square);
        figure.addSegment(ink);
        return figure;
    };
    d.layers[0].frames[0].figures = {squareFigure(StrokeJoinRound)};
    d.layers[0].frames[1].figures = {squareFigure(StrokeJoinMiter)};
    d.activeLayer = 0;
    d.setActiveTool(Viewer::kMoveTool);
    const quint64 key = Viewer::drawingStrokeGlCacheKey(8, 1);
    auto outlinePoints = [&] {
        const auto entry = viewer.drawingStrokeGlCache.constFind(key);
        if (entry == viewer.drawingStrokeGlCache.constEnd() || entry->strokeMeshes.size() != 1)
            return std::size_t(0);
        return entry->strokeMeshes[0].vertices.size() / 2;
    };
    for (int frame : {0, 1, 0}) {
        SCOPED_TRACE(frame);
        d.setPlayheadAt(frame, true, false);
        ASSERT_TRUE(paint());
        const std::size_t shown = outlinePoints();
        viewer.drawingStrokeGlCache.clear();
        ASSERT_TRUE(paint());
        EXPECT_GT(shown, 0u);
        EXPECT_EQ(shown, outlinePoints()) << "what a canvas that never met the other key builds";
    }
}

// The same for two keys whose lively-brush strokes differ only in their width jitter: each key
// shows the widths its own jitter gives.
TEST_F(CanvasDrag, TwoKeysThatDifferOnlyInTheirStrokesWidthJitterEachShowTheirOwnWidths)
{
    const auto lineFigure = [](double jitter) {
        Figure figure;
        figure.id = 9;
        figure.thickness = 12.0;
        Segment ink;
        ink.id = 1;
        DrawingStroke line = vktest::filledInkRect(QRectF(-60.0, -2.0, 120.0, 4.0), Qt::blue);
        line.filled = false;
        line.closed = false;
        line.curves.resize(1);
        line.id = QStringLiteral("line");
        line.hasBrush = true;
        line.brush.index = 52;
        line.brush.hasWidthJitterAmount = true;
        line.brush.widthJitterAmount = jitter;
        ink.drawingStrokes.push_back(line);
        figure.addSegment(ink);
        return figure;
    };
    d.layers[0].frames[0].figures = {lineFigure(0.1)};
    d.layers[0].frames[1].figures = {lineFigure(0.9)};
    d.activeLayer = 0;
    d.setActiveTool(Viewer::kMoveTool);
    const quint64 key = Viewer::drawingStrokeGlCacheKey(9, 1);
    auto outline = [&] {
        const auto entry = viewer.drawingStrokeGlCache.constFind(key);
        if (entry == viewer.drawingStrokeGlCache.constEnd() || entry->strokeMeshes.size() != 1)
            return std::vector<float>();
        return entry->strokeMeshes[0].vertices;
    };
    std::vector<float> keys[2];
    for (int frame : {0, 1, 0}) {
        SCOPED_TRACE(frame);
        d.setPlayheadAt(frame, true, false);
        ASSERT_TRUE(paint());
        const std::vector<float> shown = outline();
        viewer.drawingStrokeGlCache.clear();
        ASSERT_TRUE(paint());
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, outline()) << "what a canvas that never met the other key builds";
        keys[frame] = shown;
    }
    EXPECT_NE(keys[0], keys[1]) << "the two jitters must give other widths";
}

TEST_F(CanvasDrag, TwoKeysOfABentDrawingThatDifferInTheirMeshEdgeEachShowTheirOwnMesh)
{
    // A filled band 16 x 80 in the rest space of a rubber limb bent into a quarter circle; key 1
    // holds the same drawing with a mesh edge of 10 in place of the default (held to 16).
    // Stepping from key 0 to key 1 shows the band split to its own, shorter edges.
    DrawingStroke band = vktest::filledInkRect(QRectF(2.0, 10.0, 16.0, 80.0), Qt::blue);
    band.id = QStringLiteral("band");
    Figure figure = vktest::bentRubberInkFigure(7, {band});
    d.layers[0].frames[0].figures = {figure};
    figure.segments[0].meshEdge = 10.0;
    d.layers[0].frames[1].figures = {figure};
    d.activeLayer = 0;
    d.setActiveTool(Viewer::kMoveTool);
    const quint64 key = Viewer::drawingStrokeGlCacheKey(7, 1);
    auto fillPoints = [&] {
        const auto entry = viewer.drawingStrokeGlCache.constFind(key);
        if (entry == viewer.drawingStrokeGlCache.constEnd() || entry->fillMeshes.size() != 1)
            return std::size_t(0);
        return entry->fillMeshes[0].vertices.size() / 2;
    };
    d.setPlayheadAt(0, true, false);
    ASSERT_TRUE(paint());
    const std::size_t atSixteen = fillPoints();
    ASSERT_GT(atSixteen, 0u);

    d.setPlayheadAt(1, true, false);
    ASSERT_TRUE(paint());
    const std::size_t shown = fillPoints();
    // What a canvas that never met key 0 builds for key 1.
    viewer.drawingStrokeGlCache.clear();
    ASSERT_TRUE(paint());
    const std::size_t fresh = fillPoints();
    EXPECT_GT(fresh, atSixteen) << "shorter edges, more points";
    EXPECT_EQ(shown, fresh);
    d.setPlayheadAt(0, true, false);
}

// On an in-between frame a press on a picture segment's swap dot selects that segment, where the
// dot is shown. The final-frame preview shows no dots, and there the same press selects nothing.
TEST_F(CanvasDrag, ASwapDotTakesThePressOnlyWhereItIsShown)
{
    ImageGroup pictures;
    pictures.GroupId = 12;
    pictures.ImageIds = {101, 102, 103};
    d.imageGroups = {pictures};
    Figure figure;
    figure.id = 4;
    Segment first;
    first.id = 1;
    first.location = QPointF(20, 0);
    first.thickness = 2.0;
    first.setLengthAndAngle();
    figure.segments.push_back(first);
    Segment picture = first;
    picture.id = 2;
    picture.parent = 1;
    picture.location = QPointF(0, 20);
    picture.setLengthAndAngle();
    picture.imageGroupId = 12;
    figure.segments.push_back(picture);
    d.layers[0].frames[0].figures = {figure};
    d.layers[0].frames[4] = d.layers[0].frames[0];
    d.setActiveTool(0);
    ASSERT_EQ(d.currentTool, Viewer::kMoveTool);
    d.setPlayheadAt(2, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    // The picture segment ends at scene (20, 20).
    const QPoint dot(640 + 52, 400 + 52);
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "final-frame preview" : "canvas");
        viewer.showPreviewFrame(preview);
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.selectedSegments.clear();
        ASSERT_TRUE(paint());
        QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, dot);
        EXPECT_EQ(d.selectedSegment, preview ? -1 : 2);
    }
    viewer.showPreviewFrame(false);
    d.setPlayheadAt(0, true, false);
    d.imageGroups.clear();
}
