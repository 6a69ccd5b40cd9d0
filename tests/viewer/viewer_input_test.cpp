// Pointer routing and freehand strokes on the canvas, driven by synthetic mouse events on a
// canvas that is never shown (this platform has no OpenGL).
#include "viewer/viewer.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/drawing/bucket.h"
#include "director/edit/edit_dispatch.h"
#include "director/options/tool_settings_profile.h"
#include "director/undo/undo.h"
#include "drawing/drawing.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

double inputTestAngleDegrees(QPointF from, QPointF to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x()) * 180.0 / std::numbers::pi;
}

// A straight stroke from a to b of one span, its control points at the thirds.
DrawingStroke inputTestLineStroke(QPointF a, QPointF b, const QString& id)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + 2.0 * (b - a) / 3.0;
    span.p3 = b;
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    DrawingStroke stroke;
    stroke.curves.push_back(span);
    stroke.id = id;
    return stroke;
}

// A drawing figure of one ink segment (id 1) holding the given strokes, 4 wide.
Figure inputTestInkFigure(int id, const std::vector<DrawingStroke>& strokes)
{
    Figure figure;
    figure.id = id;
    figure.thickness = 4.0;
    figure.drawingStrokeSmoothing = 0.0;
    Segment ink;
    ink.id = 1;
    for (const DrawingStroke& stroke : strokes)
        ink.drawingStrokes.push_back(stroke);
    figure.segments.push_back(ink);
    return figure;
}

} // namespace

// At zoom 1 with the scene origin at widget (200, 150): scene point = widget point − (200, 150).
class CanvasInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.playhead = 0;
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400; // the scene origin sits in the widget centre
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
    }

    void send(QEvent::Type type, QPointF scene, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent event(type, widget, viewer.mapToGlobal(widget), button, buttons, mods);
        QApplication::sendEvent(&viewer, &event);
    }
    void press(QPointF scene, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, scene, button, button, mods);
    }
    void move(QPointF scene, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseMove, scene, Qt::NoButton, buttons, mods);
    }
    void release(QPointF scene, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, scene, button, Qt::NoButton);
    }
    void hold(bool control, bool alt, bool shift)
    {
        d.toolModifiersOverride = ToolModifiers{control, alt, shift};
    }
    // A press and release in one place with the keys held.
    void clickWith(QPointF scene, Qt::KeyboardModifiers mods)
    {
        hold(mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier),
             mods.testFlag(Qt::ShiftModifier));
        press(scene, Qt::LeftButton, mods);
        release(scene);
        hold(false, false, false);
    }
    void key(int code)
    {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &up);
    }
    void putFigure(const Figure& figure)
    {
        d.layers[0].frames[0].figures.push_back(figure);
        Utilities::instance().setUsedFigureId(figure.id);
    }
    std::vector<DrawingStroke> strokesOf(int figureId, int segmentId = 1)
    {
        const Figure* figure = std::as_const(d.layers[0].frames[0]).findFigure(figureId);
        const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
        if (at < 0)
            return {};
        const Segment& segment = figure->segments[std::size_t(at)];
        return {segment.drawingStrokes.begin(), segment.drawingStrokes.end()};
    }
    QStringList strokeIdsOf(int figureId)
    {
        QStringList ids;
        for (const DrawingStroke& stroke : strokesOf(figureId))
            ids << stroke.id;
        return ids;
    }
    // A left drag through the points, released at the last one.
    void drag(const std::vector<QPointF>& path, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(path.front(), Qt::LeftButton, mods);
        for (std::size_t i = 1; i < path.size(); ++i)
            move(path[i], Qt::LeftButton, mods);
        release(path.back());
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasInput, ADrawDragInksUnderThePointerAndBuildsOneCurveStrokeAtTheRelease)
{
    EXPECT_EQ(viewer.translateClickPos(QPointF(260, 190)), QPointF(60, 40));
    press(QPointF(0, 0));
    EXPECT_TRUE(viewer.pointerPressed);
    EXPECT_FALSE(viewer.liveStrokeId.isNull());
    for (int i = 1; i <= 20; ++i)
        move(QPointF(5.0 * i, 2.0 * i));
    ASSERT_GE(viewer.drawing->points.size(), 2u);
    // The recorder follows the pointer (the stabiliser may lag it by a little).
    EXPECT_EQ(viewer.drawing->points.front(), QPointF(0, 0));
    EXPECT_LT(QLineF(viewer.drawing->points.back(), QPointF(100, 40)).length(), 30.0);
    EXPECT_EQ(viewer.freehandBuildCount, 0);

    release(QPointF(100, 40));
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Curves);
    EXPECT_GE(viewer.lastFreehandBuild.curveCount, 1);
    EXPECT_FALSE(viewer.lastFreehandBuild.closed);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.drawing->points.empty());
    EXPECT_TRUE(viewer.liveStrokeId.isNull());
}

TEST_F(CanvasInput, APencilDragBuildsFromPointsWithoutFittingCurves)
{
    d.currentTool = Viewer::kPencilTool;
    drag({{0, 0}, {10, 0}, {20, 5}, {30, 20}, {40, 40}});
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Points);
}

// The pencil drawn from a selected segment of a figure at Scale 2, with the fill on: the chain
// hangs from the segment's tip with every new joint under the pen, and the fill it makes is
// placed in the figure's draw order, so the canvas draws it.
TEST_F(CanvasInput, APencilChainOnAScaledFigureLiesUnderThePenAndItsFillIsDrawn)
{
    Figure figure;
    figure.id = 1;
    figure.scale = 2.0;
    Segment bone;
    bone.id = 1;
    bone.setLocation(QPointF(40, 0)); // its tip at (80, 0) in the scene
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    d.layers[0].frames[0].figures = {figure};
    Utilities::instance().setUsedFigureId(1);
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.selectedFrames = {0};
    d.currentTool = Viewer::kPencilTool;
    ToolSettingsProfile& pencil = d.profile(PencilGroup);
    pencil.brush.filled = true;
    pencil.brush.fillGradient = GradientData::solid(QColor(0, 0, 230));

    drag({{80, 0}, {80, 10}, {80, 20}, {80, 30}, {80, 40}, {60, 40}, {40, 40}});
    ASSERT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Points);
    const std::vector<QPointF> pen = viewer.lastFreehandBuild.points;
    ASSERT_GE(pen.size(), 3u);
    const Figure& drawn = *d.layers[0].frames[0].findFigure(1);
    const std::size_t added = pen.size() - 1;
    ASSERT_EQ(drawn.segments.size(), 1 + added + 1) << "the bone, the chain and one fill marker";
    Utilities& u = Utilities::instance();
    for (std::size_t i = 1; i <= added; ++i) {
        const QPointF tip = u.getOffset(drawn, drawn.segments[i], false);
        EXPECT_NEAR(tip.x(), pen[i].x(), 1e-6) << i;
        EXPECT_NEAR(tip.y(), pen[i].y(), 1e-6) << i;
    }
    ASSERT_EQ(drawn.polyfills.size(), 1u);
    EXPECT_EQ(drawn.getPolyfillMarkerPosition(drawn.polyfills[0].id),
              static_cast<int>(drawn.segments.size()) - 1)
        << "the fill is drawn over its chain";
}

// A double click with the move tool on the tip of a segment selects its branch: the segment and
// everything below it, the figure no longer selected whole. During playback it selects nothing.
TEST_F(CanvasInput, ADoubleClickOnASegmentsTipSelectsItsBranch)
{
    Figure chain;
    chain.id = 1;
    const auto bone = [](int id, int parent, QPointF vector) {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.setLocation(vector);
        s.setLengthAndAngle();
        return s;
    };
    chain.addSegment(bone(1, -1, {20, 0}));
    chain.addSegment(bone(2, 1, {20, 0}));
    chain.addSegment(bone(3, 2, {20, 0}));
    chain.addSegment(bone(4, 2, {0, 10}));
    d.layers[0].frames[0].figures = {chain};
    Utilities::instance().setUsedFigureId(1);
    d.selectedFrames = {0};
    d.currentTool = Viewer::kMoveTool;
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "during playback" : "stopped");
        d.selectedSegments.clear();
        d.playing = playing;
        viewer.paintPlaying = playing;
        const QPointF tip(40, 0); // segment 2's tip
        press(tip);
        release(tip);
        send(QEvent::MouseButtonDblClick, tip, Qt::LeftButton, Qt::LeftButton);
        release(tip);
        d.playing = false;
        viewer.paintPlaying = false;
        if (playing) {
            EXPECT_TRUE(d.selectedSegments.empty());
            continue;
        }
        EXPECT_EQ(d.selectedSegments, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}}));
        EXPECT_TRUE(d.selectedFigures.empty());
        EXPECT_EQ(d.selectedSegment, 2);
    }
}

TEST_F(CanvasInput, ShiftDrawsATwoPointLineAndShiftControlTurnsItTo15DegreeSteps)
{
    const QPointF end(100, 37); // about 20.3 degrees
    hold(false, false, true);
    press({0, 0}, Qt::LeftButton, Qt::ShiftModifier);
    move({50, 80}, Qt::LeftButton, Qt::ShiftModifier);
    move(end, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(viewer.drawing->points.size(), 2u);
    EXPECT_EQ(viewer.drawing->points[0], QPointF(0, 0));
    EXPECT_EQ(viewer.drawing->points[1], end);
    release(end);
    ASSERT_EQ(viewer.lastFreehandBuild.points.size(), 2u);
    EXPECT_EQ(viewer.lastFreehandBuild.points[1], end);

    hold(true, false, true);
    const auto mods = Qt::ShiftModifier | Qt::ControlModifier;
    press({0, 0}, Qt::LeftButton, mods);
    move(end, Qt::LeftButton, mods);
    ASSERT_EQ(viewer.drawing->points.size(), 2u);
    const QPointF snapped = viewer.drawing->points[1];
    // 20.3 degrees goes to 15, keeping the length.
    EXPECT_NEAR(inputTestAngleDegrees(QPointF(0, 0), snapped), 15.0, 1e-9);
    EXPECT_NEAR(QLineF(QPointF(0, 0), snapped).length(), QLineF(QPointF(0, 0), end).length(), 1e-9);
    release(end);
}

// The stabiliser a person picked reaches the recorder: the stored type ("String" or
// "Smoothing"), the strength of the pressed tool's own profile (none for the pencil), and the
// kept-point spacing of the zoom, 2 screen pixels. The press is at the scene origin, then the
// pointer moves 15 and 30 units to the right. The input filter takes the first move as it comes;
// the second is 15 away, and at zoom 1 (spacing 2) that is no jump (it is under max(8 * 2, 12)),
// so the filter moves 68 % of the way, to 25.2; at zoom 2 (spacing 1) it is a jump past 12 and
// is taken whole. A string of 0.4 * 50 = 20 holds the pen until the pointer is 20 away and then
// trails it by 20. The follow factor at 50 is 1 - 0.92 * 0.5 = 0.54, raised by 0.005 per unit
// moved: 15 * (0.54 + 0.075) = 9.225, then 9.225 + 15.975 * (0.54 + 15.975 * 0.005).
TEST_F(CanvasInput, TheChosenStabiliserTheToolsStrengthAndTheZoomShapeTheRecordedPoints)
{
    const double followed = 9.225 + 15.975 * (0.54 + 15.975 * 0.005);
    const struct
    {
        const char* name;
        int tool;
        int type; // 0 "Smoothing", 1 "String"
        double zoom;
        std::vector<QPointF> afterFirst, afterSecond;
    } cases[] = {
        {"string", Viewer::kDrawTool, 1, 1.0, {{0, 0}}, {{0, 0}, {5.2, 0}}},
        {"string, zoomed in", Viewer::kDrawTool, 1, 2.0, {{0, 0}}, {{0, 0}, {10, 0}}},
        {"smoothing",
         Viewer::kDrawTool,
         0,
         1.0,
         {{0, 0}, {9.225, 0}},
         {{0, 0}, {9.225, 0}, {followed, 0}}},
        {"pencil", Viewer::kPencilTool, 1, 1.0, {{0, 0}, {15, 0}}, {{0, 0}, {15, 0}, {25.2, 0}}},
        {"blob", Viewer::kBlobTool, 1, 1.0, {{0, 0}, {15, 0}}, {{0, 0}, {15, 0}, {25.2, 0}}},
    };
    // The draw tool's slider at 50, the blob tool's at 0.
    d.currentTool = Viewer::kDrawTool;
    d.topBarStabilizationChanged(50, false);
    d.currentTool = Viewer::kBlobTool;
    d.topBarStabilizationChanged(0, false);
    ASSERT_EQ(d.profile(BlobGroup).ink.stabilization, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.currentTool = c.tool;
        d.setDrawStabilizationType(c.type);
        viewer.zoom = c.zoom;
        const QPointF centre(200, 150);
        auto at = [&](double x) {
            const QPointF widget = centre + QPointF(x * c.zoom, 0);
            EXPECT_EQ(viewer.translateClickPos(widget), QPointF(x, 0));
            return widget;
        };
        auto sendAt = [&](QEvent::Type type, double x, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
            QMouseEvent event(type, at(x), viewer.mapToGlobal(at(x)), button, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(&viewer, &event);
        };
        auto expectPoints = [&](const std::vector<QPointF>& expected) {
            const std::vector<QPointF>& points = viewer.drawing->points;
            ASSERT_EQ(points.size(), expected.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-9) << i;
                EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-9) << i;
            }
        };
        sendAt(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
        sendAt(QEvent::MouseMove, 15, Qt::NoButton, Qt::LeftButton);
        expectPoints(c.afterFirst);
        sendAt(QEvent::MouseMove, 30, Qt::NoButton, Qt::LeftButton);
        expectPoints(c.afterSecond);
        sendAt(QEvent::MouseButtonRelease, 30, Qt::LeftButton, Qt::NoButton);
    }
}

TEST(CanvasAngleSnap, EndPointsTurnToTheNearest15DegreeStep)
{
    const struct
    {
        QPointF end;
        double degrees;
    } cases[] = {
        {{10, 0}, 0},   {{10, 1}, 0},    {{0, 10}, 90},     {{-10, 0.1}, 180},
        {{10, 10}, 45}, {{10, -3}, -15}, {{-10, -6}, -150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const QPointF start(3, 4);
        const QPointF e = Viewer::snapTo15Degrees(start, start + c.end);
        EXPECT_NEAR(inputTestAngleDegrees(start, e), c.degrees, 1e-9);
        EXPECT_NEAR(QLineF(start, e).length(), std::hypot(c.end.x(), c.end.y()), 1e-9);
    }
    // A line too short to have a direction stays as it is.
    EXPECT_EQ(Viewer::snapTo15Degrees(QPointF(1, 1), QPointF(1, 1)), QPointF(1, 1));
}

TEST_F(CanvasInput, ASnappedLoopClosesOnItsStartAndAShortOneStaysOpen)
{
    d.drawSnap = true;
    d.drawSnapRadius = 16; // 16 scene units at zoom 1
    EXPECT_TRUE(viewer.drawSnapEnabled());
    // A square of side 100 that ends 6 units from its start.
    std::vector<QPointF> loop;
    for (int i = 0; i <= 10; ++i)
        loop.push_back(QPointF(10.0 * i, 0));
    for (int i = 1; i <= 10; ++i)
        loop.push_back(QPointF(100, 10.0 * i));
    for (int i = 9; i >= 0; --i)
        loop.push_back(QPointF(10.0 * i, 100));
    for (int i = 9; i >= 1; --i)
        loop.push_back(QPointF(0, 10.0 * i));
    loop.push_back(QPointF(0, 6));
    drag(loop);
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_TRUE(viewer.lastFreehandBuild.closed);
    ASSERT_FALSE(viewer.lastFreehandBuild.points.empty());
    EXPECT_EQ(viewer.lastFreehandBuild.points.back(), QPointF(0, 0));

    // Out and back along 12 units: within the radius but no longer than twice it.
    drag({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {8, 1}, {4, 1}, {1, 1}});
    EXPECT_FALSE(viewer.lastFreehandBuild.closed);

    // With Alt alone the default is inverted: the same loop stays open.
    hold(false, true, false);
    EXPECT_FALSE(viewer.drawSnapEnabled());
}

TEST_F(CanvasInput, ClicksWithoutMovementToggleReplaceOrAddStrokesAndPlainClicksBuildNothing)
{
    const struct
    {
        ToolModifiers held;
        Qt::KeyboardModifiers mods;
        Viewer::FreehandBuild::Kind kind;
    } cases[] = {
        {{true, false, false}, Qt::ControlModifier, Viewer::FreehandBuild::ReplaceToggle},
        {{false, true, false}, Qt::AltModifier, Viewer::FreehandBuild::AddStrokes},
        {{}, Qt::NoModifier, Viewer::FreehandBuild::None},
    };
    // The click lands on the line of a drawing: each toggle takes it, and a second click gives
    // it back.
    putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 10}, {20, 10}, "s0")}));
    const auto taken = [&](Viewer::FreehandBuild::Kind kind) {
        if (kind == Viewer::FreehandBuild::ReplaceToggle)
            return d.strokeReplaceTarget.figureId == 7 &&
                   d.strokeReplaceTarget.strokeId == QStringLiteral("s0");
        if (kind == Viewer::FreehandBuild::AddStrokes)
            return d.multiStrokeFigureId == 7;
        return d.strokeReplaceTarget.figureId != -1 || d.multiStrokeFigureId != -1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        viewer.lastFreehandBuild = {};
        d.toolModifiersOverride = c.held;
        drag({{10, 10}, {11, 11}}, c.mods);
        EXPECT_EQ(viewer.lastFreehandBuild.kind, c.kind);
        EXPECT_EQ(taken(c.kind), c.kind != Viewer::FreehandBuild::None);
        d.toolModifiersOverride = c.held;
        drag({{10, 10}, {11, 11}}, c.mods);
        EXPECT_FALSE(taken(c.kind));
        EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    }
    d.toolModifiersOverride = ToolModifiers{};
}

// An Alt-click on a drawing's stroke starts adding strokes to its segment: the status text
// names figure and segment, the canvas shows "Finish". A second Alt-click on the same segment
// ends it, and so does Esc on the canvas: the status text is empty and "Finish" hidden again.
TEST_F(CanvasInput, AnAltClickAddsStrokesToTheSegmentUntilAltClickedAgainOrEsc)
{
    putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0"),
                                     inputTestLineStroke({0, 30}, {20, 30}, "s1")}));
    QSignalSpy session(&d, &Director::multiStrokeBuildSessionChanged);
    const QString adding =
        QStringLiteral("Adding strokes to figure 7, segment 1 — press Esc to finish");
    ASSERT_FALSE(viewer.finishButton->isVisibleTo(&viewer));

    const struct
    {
        const char* name;
        bool escape; // ends with Esc, else with a second Alt-click
    } cases[] = {{"Alt-click again", false}, {"Esc", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.clear();
        clickWith({10, 30}, Qt::AltModifier);
        EXPECT_EQ(d.multiStrokeFigureId, 7);
        EXPECT_EQ(d.multiStrokeSegmentId, 1);
        EXPECT_EQ(d.selectedFigures, std::vector<int>{7});
        EXPECT_EQ(d.selectedSegment, 1);
        EXPECT_EQ(d.multiStrokeBuildStatusMessage(), adding);
        EXPECT_TRUE(viewer.finishButton->isVisibleTo(&viewer));
        EXPECT_EQ(session.count(), 1);

        if (c.escape)
            key(Qt::Key_Escape);
        else
            clickWith({10, 30}, Qt::AltModifier);
        EXPECT_EQ(d.multiStrokeFigureId, -1);
        EXPECT_EQ(d.multiStrokeSegmentId, -1);
        EXPECT_TRUE(d.selectedFigures.empty());
        EXPECT_EQ(d.multiStrokeBuildStatusMessage(), QString());
        EXPECT_FALSE(viewer.finishButton->isVisibleTo(&viewer));
        EXPECT_EQ(session.count(), 2);
    }
    // Nothing runs now: Esc has nothing to end.
    key(Qt::Key_Escape);
    EXPECT_EQ(session.count(), 2);
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
}

// A session's segment does not outlive it. Adding strokes to segment 4 of figure 7 ends when a
// stroke of figure 8 is replaced; Draw Connected then starts afresh, and its first stroke makes a
// figure whose own ink segment the status bar names.
TEST_F(CanvasInput, DrawConnectedAfterAnEndedSessionNamesTheNewFiguresOwnSegment)
{
    Figure seven = inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0"),
                                          inputTestLineStroke({0, 30}, {20, 30}, "s1")});
    seven.segments[0].id = 4;
    putFigure(seven);
    putFigure(inputTestInkFigure(8, {inputTestLineStroke({0, 100}, {20, 100}, "b0")}));
    clickWith({10, 30}, Qt::AltModifier);
    ASSERT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Adding strokes to figure 7, segment 4 — press Esc to finish"));
    clickWith({10, 100}, Qt::ControlModifier);
    ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("b0"));
    drag({{0, 130}, {20, 130}, {40, 130}, {60, 130}, {80, 130}});
    ASSERT_EQ(d.multiStrokeFigureId, -1);

    d.topBarDrawTogetherClicked(); // the bar's Draw Connected
    ASSERT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Draw Connected — next strokes share a figure (Esc to finish)"));
    drag({{-150, -100}, {-130, -100}, {-110, -100}, {-90, -100}, {-70, -100}});
    const auto& figures = d.layers[0].frames[0].figures;
    ASSERT_EQ(figures.size(), 3u);
    const Figure& made = figures.back();
    ASSERT_EQ(made.segments.size(), 1u);
    EXPECT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Adding strokes to figure %1, segment %2 — press Esc to finish")
                  .arg(made.id)
                  .arg(made.segments[0].id));
    key(Qt::Key_Escape);
}

// On a wobbling figure a click picks the fill the canvas shows. With FX Preview off the canvas
// draws the ink still, so a point 3 inside the drawn edge belongs to the fill even where the
// wobble (up to half the amplitude of 20 either way) would pull that edge in past it; with FX
// Preview on the canvas shows the wobble, and the same point lies outside the fill.
TEST_F(CanvasInput, AClickPicksAWobblingFillWhereTheCanvasDrawsIt)
{
    DrawingStroke square = vktest::filledInkRect(QRectF(0, 0, 100, 100), Qt::red, 4);
    square.hasThickness = true; // a fill without outline
    square.thickness = 0.0;
    square.id = QStringLiteral("square");
    Figure figure = inputTestInkFigure(7, {square});
    figure.wobble = true;
    figure.wobbleAmplitude = 20.0;
    putFigure(figure);
    d.setViewer(&viewer);
    const Figure& placed = *d.layers[0].frames[0].findFigure(7);
    const std::optional<StrokeWobbleParams> wobble = bucketInkWobble(placed, 0);
    ASSERT_TRUE(wobble);
    const std::vector<std::vector<QPointF>> wobbled =
        worldFillRingsForStrokeHit(placed, placed.segments[0], placed.segments[0].drawingStrokes[0],
                                   0.0, &*wobble, &Utilities::instance());
    std::optional<QPointF> inside;
    for (int a = 10; a <= 90 && !inside; ++a) {
        for (const QPointF c : {QPointF(a, 3), QPointF(97, a), QPointF(a, 97), QPointF(3, a)}) {
            if (!fillRingsContainScenePoint(wobbled, c)) {
                inside = c;
                break;
            }
        }
    }
    ASSERT_TRUE(inside) << "the wobble should pull the edge in by more than 3 somewhere";

    viewer.showFxPreview(false);
    clickWith(*inside, Qt::AltModifier);
    EXPECT_EQ(d.multiStrokeFigureId, 7);
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(d.findExistingFillHitAt(*inside).figureId, 7);

    viewer.showFxPreview(true);
    clickWith(*inside, Qt::AltModifier);
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    EXPECT_EQ(d.findExistingFillHitAt(*inside).figureId, -1);
    EXPECT_EQ(d.findExistingFillHitAt(QPointF(50, 50)).figureId, 7);
    d.setViewer(nullptr);
}

// With one figure and its ink segment selected, the canvas offers "Add Strokes"; clicking it
// starts the session on that segment, and the offer goes while it runs.
TEST_F(CanvasInput, TheAddStrokesButtonStartsTheSessionOnTheSelectedSegment)
{
    putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0")}));
    d.setViewer(&viewer);
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.updateViews(false);
    ASSERT_TRUE(viewer.addStrokesButton->isVisibleTo(&viewer));
    ASSERT_FALSE(viewer.finishButton->isVisibleTo(&viewer));

    QSignalSpy session(&d, &Director::multiStrokeBuildSessionChanged);
    QTest::mouseClick(viewer.addStrokesButton, Qt::LeftButton);
    EXPECT_EQ(d.multiStrokeFigureId, 7);
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    EXPECT_EQ(session.count(), 1);
    EXPECT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Adding strokes to figure 7, segment 1 — press Esc to finish"));
    EXPECT_FALSE(viewer.addStrokesButton->isVisibleTo(&viewer));
    EXPECT_TRUE(viewer.finishButton->isVisibleTo(&viewer));

    // The next stroke drawn joins the segment instead of making a figure.
    drag({{0, 60}, {10, 60}, {20, 60}, {30, 60}, {40, 60}});
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    EXPECT_EQ(strokesOf(7).size(), 2u);

    key(Qt::Key_Escape);
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    EXPECT_FALSE(viewer.finishButton->isVisibleTo(&viewer));
    d.setViewer(nullptr);
}

// "Add Strokes" on an empty bone of a stick figure, worked by hand: the bone runs from (0, 0) to
// (100, 0) and a stroke is drawn from (20, -10) up to (80, -40). The bone keeps its pose and
// length; the ink goes into the bone's own rest space, W wide and H = 100 + 2 x 8 = 116 long
// (margin 8, the ink reaching no further than the tip), which is laid along the bone at 100 / 116.
// The ink is centred across the bone (its middle, -25, on the bone's line) and keeps the side each
// end was drawn on: the start 15 below the middle, the end 15 above it, not mirrored.
TEST_F(CanvasInput, AStrokeAddedToAnEmptyBoneIsFittedToItAsDrawn)
{
    Figure stick;
    stick.id = 8;
    stick.thickness = 4.0;
    stick.drawingStrokeSmoothing = 0.0;
    Segment bone;
    bone.id = 1;
    bone.setLocation(QPointF(100, 0));
    bone.setLengthAndAngle();
    stick.addSegment(bone);
    putFigure(stick);
    d.setViewer(&viewer);
    d.selectedFigures = {8};
    d.selectedSegment = 1;
    d.updateViews(false);
    ASSERT_TRUE(viewer.addStrokesButton->isVisibleTo(&viewer));
    QTest::mouseClick(viewer.addStrokesButton, Qt::LeftButton);
    ASSERT_EQ(d.multiStrokeFigureId, 8);

    drag({{20, -10}, {35, -17.5}, {50, -25}, {65, -32.5}, {80, -40}});
    const Figure* figure = std::as_const(d.layers[0].frames[0]).findFigure(8);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(figure->segments.size(), 1u);
    const Segment& fitted = figure->segments[0];
    EXPECT_EQ(fitted.location, QPointF(100, 0));
    EXPECT_DOUBLE_EQ(fitted.length, 100.0);
    EXPECT_TRUE(fitted.inkLocalSpace);
    EXPECT_DOUBLE_EQ(fitted.inkRestBounds.height(), 116.0);
    ASSERT_EQ(fitted.drawingStrokes.size(), 1u);
    const DrawingInkPlacement placement =
        computeDrawingInkPlacement(*figure, fitted, &Utilities::instance());
    ASSERT_TRUE(placement.active);
    const auto& curves = fitted.drawingStrokes[0].curves;
    ASSERT_FALSE(curves.empty());
    const double k = 100.0 / 116.0;
    const QPointF start = drawingInkLocalToWorld(placement, curves.front().p0, &fitted);
    const QPointF end = drawingInkLocalToWorld(placement, curves.back().p3, &fitted);
    EXPECT_NEAR(start.x(), (20 + 8) * k, 1e-6);
    EXPECT_NEAR(start.y(), 15 * k, 1e-6);
    EXPECT_NEAR(end.x(), (80 + 8) * k, 1e-6);
    EXPECT_NEAR(end.y(), -15 * k, 1e-6);
    key(Qt::Key_Escape);
    d.setViewer(nullptr);
}

// The bucket on the canvas: a plain click inside a ring fills it, under the ring; an Alt-click on
// the ring's ink starts adding strokes to the ring and fills nothing.
TEST_F(CanvasInput, TheBucketFillsOnAClickAndAddsStrokesOnAnAltClickOnInk)
{
    d.setViewer(&viewer);
    d.setActiveTool(11);
    d.bucketGapSize = 0.0;
    DrawingStroke ring = inputTestLineStroke({0, 0}, {100, 0}, "ring");
    for (const auto& [a, b] : {std::pair<QPointF, QPointF>{{100, 0}, {100, 100}},
                               {{100, 100}, {0, 100}},
                               {{0, 100}, {0, 0}}})
        ring.curves.push_back(inputTestLineStroke(a, b, QString()).curves.front());
    ring.closed = true;
    putFigure(inputTestInkFigure(7, {ring}));
    const auto& figures = d.layers[0].frames[0].figures;

    const std::size_t undos = Undo::instance().undos().size();
    clickWith({50, 50}, Qt::NoModifier);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1].id, 7);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_EQ(d.multiStrokeFigureId, -1);

    clickWith({50, 0}, Qt::AltModifier);
    EXPECT_EQ(d.multiStrokeFigureId, 7);
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    EXPECT_TRUE(viewer.finishButton->isVisibleTo(&viewer));
    EXPECT_EQ(figures.size(), 2u);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    d.setActiveTool(Viewer::kDrawTool);
    d.setViewer(nullptr);
}

// A Control-click with the draw tool makes the stroke under it the replace target: picked on its
// line, or inside a closed filled stroke by its fill (50 units from its outline). The next stroke
// drawn takes the target's place, keeping its id and list position, as one undo step.
TEST_F(CanvasInput, AControlClickPicksAStrokeToReplaceAndTheNextStrokeTakesItsPlace)
{
    DrawingStroke square = vktest::filledInkRect(QRectF(100, -50, 100, 100), Qt::blue);
    square.id = QStringLiteral("square");
    putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0"),
                                     inputTestLineStroke({0, 30}, {20, 30}, "s1"),
                                     inputTestLineStroke({0, 60}, {20, 60}, "s2"), square}));
    const struct
    {
        const char* name;
        QPointF at;
        QString target;
    } picks[] = {{"the fill", {150, 0}, "square"},
                 {"the same stroke again", {150, 0}, QString()},
                 {"a line", {10, 30}, "s1"}};
    for (const auto& c : picks) {
        SCOPED_TRACE(c.name);
        clickWith(c.at, Qt::ControlModifier);
        EXPECT_EQ(d.strokeReplaceTarget.figureId, c.target.isEmpty() ? -1 : 7);
        EXPECT_EQ(d.strokeReplaceTarget.segmentId, c.target.isEmpty() ? -1 : 1);
        EXPECT_EQ(d.strokeReplaceTarget.strokeId, c.target);
    }

    const std::size_t undos = Undo::instance().undos().size();
    drag({{0, 100}, {20, 100}, {40, 100}, {60, 100}, {80, 100}});
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    EXPECT_EQ(strokeIdsOf(7), (QStringList{"s0", "s1", "s2", "square"}));
    const DrawingStroke replaced = strokesOf(7)[1];
    ASSERT_FALSE(replaced.curves.empty());
    EXPECT_NEAR(replaced.curves.front().p0.x(), 0.0, 1e-6);
    EXPECT_NEAR(replaced.curves.front().p0.y(), 100.0, 1e-6);
    EXPECT_NEAR(replaced.curves.back().p3.x(), 80.0, 1e-6);
    EXPECT_NEAR(replaced.curves.back().p3.y(), 100.0, 1e-6);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
}

// A stroke drawn with a stamp brush lands where a vector one would: in place of the stroke picked
// to replace, or added to the segment Add Strokes is working on, not in a figure of its own.
TEST_F(CanvasInput, AStampBrushStrokeLandsInTheFigureChosenBeforeIt)
{
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace target" : "adding strokes");
        d.layers[0].frames[0] = Frame();
        putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0"),
                                         inputTestLineStroke({0, 30}, {20, 30}, "s1")}));
        d.setViewer(&viewer);
        d.profile(ToolSettingsGroup::DrawGroup).ink.brush.index = 100;
        if (replace) {
            clickWith({10, 30}, Qt::ControlModifier);
            ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));
        } else {
            d.selectedFigures = {7};
            d.selectedSegment = 1;
            d.updateViews(false);
            ASSERT_TRUE(viewer.addStrokesButton->isVisibleTo(&viewer));
            QTest::mouseClick(viewer.addStrokesButton, Qt::LeftButton);
            ASSERT_EQ(d.multiStrokeFigureId, 7);
        }
        drag({{0, 100}, {20, 100}, {40, 100}, {60, 100}, {80, 100}});
        ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        EXPECT_EQ(strokeIdsOf(7).size(), replace ? 2 : 3);
        const std::vector<DrawingStroke> strokes = strokesOf(7);
        const DrawingStroke& drawn = replace ? strokes[1] : strokes.back();
        if (replace) {
            EXPECT_EQ(drawn.id, QStringLiteral("s1"));
        }
        ASSERT_FALSE(drawn.curves.empty());
        // Where it shows: through the segment's rest space when the ink has been put into one.
        const Figure& figure = *std::as_const(d.layers[0].frames[0]).findFigure(7);
        const Segment& segment = figure.segments[0];
        QPointF start = drawn.curves.front().p0;
        if (segment.inkLocalSpace)
            start = drawingInkLocalToWorld(
                computeDrawingInkPlacement(figure, segment, &Utilities::instance()), start,
                &segment);
        EXPECT_NEAR(start.x(), 0.0, 1e-6);
        EXPECT_NEAR(start.y(), 100.0, 1e-6);
        EXPECT_EQ(drawingStrokeResolvedBrushSettings(drawn, StrokeBrushSettings()).index, 100);
        if (!replace)
            key(Qt::Key_Escape);
        d.profile(ToolSettingsGroup::DrawGroup).ink.brush.index = 0;
        d.setViewer(nullptr);
    }
}

// The tool's precision reaches the stroke the canvas builds: the pencil simplifies a gentle zigzag
// (4 either side of its line) within 20 - 8 = 12 at precision 8, leaving its two ends, and within
// 1 / (20 - 19) = 1 at its default of 20, keeping its turns.
TEST_F(CanvasInput, ThePencilsPrecisionDecidesWhichTurnsOfTheStrokeStay)
{
    d.setActiveTool(Viewer::kPencilTool);
    std::vector<QPointF> zigzag;
    for (int i = 0; i <= 10; ++i)
        zigzag.emplace_back(10.0 * i, i == 0 || i == 10 ? 0.0 : (i % 2 ? 4.0 : -4.0));
    for (const double precision : {8.0, 20.0}) {
        SCOPED_TRACE(precision);
        d.layers[0].frames[0] = Frame();
        d.topBarPrecisionChanged(precision, false);
        ASSERT_DOUBLE_EQ(d.getPrecision(), precision);
        drag(zigzag);
        ASSERT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Points);
        const std::vector<QPointF>& kept = viewer.lastFreehandBuild.points;
        if (precision < 10) {
            ASSERT_EQ(kept.size(), 2u);
            EXPECT_EQ(kept.front(), QPointF(0, 0));
            EXPECT_EQ(kept.back(), QPointF(100, 0));
        } else {
            EXPECT_GE(kept.size(), 8u);
        }
    }
    d.setActiveTool(Viewer::kDrawTool);
}

// A segment that keeps its ink in its own rest space: a 100 x 100 rest box whose handles run from
// (10, 50) to (60, 50), on a bone from the figure's root (0, 0) to (100, 0), twice as long. Rest
// point (x, y) lies at scene (2 (x - 10), 2 (y - 50)); scene (X, Y) is stored as
// (X / 2 + 10, Y / 2 + 50). A stroke drawn in place of the middle stroke is stored in the rest
// space.
TEST_F(CanvasInput, AStrokeReplacedInARestSpaceSegmentIsStoredInItsRestSpace)
{
    Figure figure = inputTestInkFigure(7, {inputTestLineStroke({20, 30}, {60, 30}, "s0"),
                                           inputTestLineStroke({20, 50}, {60, 50}, "s1"),
                                           inputTestLineStroke({20, 70}, {60, 70}, "s2")});
    Segment& ink = figure.segments[0];
    ink.setLocation(QPointF(100, 0));
    ink.setLengthAndAngle();
    ink.inkLocalSpace = true;
    ink.inkRestBounds = QRectF(0, 0, 100, 100);
    ink.imageStartPoint = QPointF(0.1, 0.5);
    ink.imageEndPoint = QPointF(0.6, 0.5);
    putFigure(figure);

    clickWith({60, 0}, Qt::ControlModifier); // on s1, shown from (20, 0) to (100, 0)
    ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));
    drag({{20, 20}, {40, 20}, {60, 20}, {80, 20}, {100, 20}});

    EXPECT_EQ(strokeIdsOf(7), (QStringList{"s0", "s1", "s2"}));
    const std::vector<DrawingStroke> strokes = strokesOf(7);
    ASSERT_EQ(strokes.size(), 3u);
    ASSERT_FALSE(strokes[1].curves.empty());
    const QPointF start = strokes[1].curves.front().p0;
    const QPointF end = strokes[1].curves.back().p3;
    EXPECT_NEAR(start.x(), 20.0, 1e-6);
    EXPECT_NEAR(start.y(), 60.0, 1e-6);
    EXPECT_NEAR(end.x(), 60.0, 1e-6);
    EXPECT_NEAR(end.y(), 60.0, 1e-6);
    // Its neighbours are left where they were.
    EXPECT_EQ(strokes[0].curves.front().p0, QPointF(20, 30));
    EXPECT_EQ(strokes[2].curves.back().p3, QPointF(60, 70));
}

TEST_F(CanvasInput, ARefusedFreehandStrokeDrawsNothing)
{
    // A morph forbids new pencil ink; the Director explains why.
    d.currentTool = Viewer::kPencilTool;
    d.morphSessionActive = true;
    press({0, 0});
    move({40, 40});
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.drawing->points.empty());
    release({40, 40});
    EXPECT_EQ(viewer.freehandBuildCount, 0);
}

TEST_F(CanvasInput, PressesOnALockedLayerOrWithoutAFrameDoNothing)
{
    d.layers[0].locked = true;
    press({0, 0});
    EXPECT_FALSE(viewer.pointerPressed);
    d.layers[0].locked = false;
    d.layers[0].frames.clear();
    press({0, 0});
    EXPECT_FALSE(viewer.pointerPressed);
}

// A character whose active part (clip 10, ink over -10..10 around the origin) is locked, beside
// an unlocked part (clip 11, the same ink) placed 100 units to the right.
TEST_F(CanvasInput, PressesOnALockedCharacterPartSayWhyUnlessTheyReachANeighbour)
{
    auto clipOf = [](int id) {
        Figure figure = inputTestInkFigure(
            100 + id, {inputTestLineStroke({-10, -10}, {10, 10}, QStringLiteral("s"))});
        Group clip;
        clip.id = id;
        clip.length = 20.0;
        clip.width = 20.0;
        Layer layer;
        layer.frames[0].figures.push_back(figure);
        clip.layers.push_back(layer);
        return clip;
    };
    auto setUpCharacter = [&] {
        d.groups = {clipOf(10), clipOf(11)};
        CharacterPart locked;
        locked.groupId = 10;
        locked.locked = true;
        CharacterPart neighbour;
        neighbour.groupId = 11;
        neighbour.offset = QPointF(100, 0);
        Character character;
        character.id = 1;
        character.parts = {locked, neighbour};
        character.activePart = 0;
        d.characters = {character};
        d.activeCharacterId = 1;
        d.activeCharacterPart = 0;
        d.characterWorkspaceActive = true;
        ASSERT_TRUE(d.isActiveCharacterPartLocked());
    };
    struct Case
    {
        const char* name;
        int tool;
        QPointF at;
        bool told;      // "This clip is locked." for 4000 ms
        int activePart; // afterwards
    };
    const Case cases[] = {
        {"move on no part", Viewer::kMoveTool, {0, 60}, true, 0},
        {"clip handles on no part", Viewer::kClipHandlesTool, {0, 60}, true, 0},
        {"draw on the locked part", Viewer::kDrawTool, {0, 0}, true, 0},
        {"edit on the neighbour", Viewer::kEditTool, {100, 0}, true, 0},
        {"move on the neighbour", Viewer::kMoveTool, {100, 0}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpCharacter();
        d.currentTool = c.tool;
        QSignalSpy status(&d, &Director::transientStatusMessage);
        press(c.at);
        EXPECT_FALSE(viewer.pointerPressed);
        release(c.at);
        ASSERT_EQ(status.count(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This clip is locked."));
            EXPECT_EQ(status.at(0).at(1).toInt(), 4000);
        }
        EXPECT_EQ(d.activeCharacterPart, c.activePart);
    }
    d.characterWorkspaceActive = false;
    d.characters.clear();
    d.groups.clear();
    d.activeCharacterId = -1;
    d.activeCharacterPart = -1;
}

TEST_F(CanvasInput, MouseStrokesDrawAgainAfterThePenWasUsed)
{
    // The pen drove the freehand tools last and left its point behind.
    viewer.penDrivesFreehand = true;
    viewer.scenePoint = QPointF(-50, -50);
    drag({{0, 0}, {20, 0}, {40, 0}, {60, 0}});
    EXPECT_FALSE(viewer.penDrivesFreehand);
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    ASSERT_FALSE(viewer.lastFreehandBuild.points.empty());
    EXPECT_EQ(viewer.lastFreehandBuild.points.front(), QPointF(0, 0));
    EXPECT_EQ(viewer.lastFreehandBuild.points.back(), QPointF(60, 0));
}

TEST_F(CanvasInput, AShiftPressThatNothingTakesDrawsALasso)
{
    d.currentTool = Viewer::kMoveTool;
    hold(false, false, true);
    press({0, 0}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(viewer.shiftLasso);
    EXPECT_FALSE(viewer.ctrlLasso);
    move({30, 0}, Qt::LeftButton, Qt::ShiftModifier);
    move({30, 30}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_GE(viewer.drawing->points.size(), 2u);
    release({0, 30});
    EXPECT_FALSE(viewer.shiftLasso);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.drawing->points.empty());
    // A lasso is no stroke.
    EXPECT_EQ(viewer.freehandBuildCount, 0);
}

// A Shift lasso around a figure's location selects it; a Control click that does not move
// selects nothing, and the next click on a figure still selects that figure.
TEST_F(CanvasInput, LassoesSelectAndAStillModifierClickLeavesTheNextClickWorking)
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(50, 50);
    Segment bone;
    bone.id = 1;
    bone.setLocation(QPointF(0, 40));
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    d.layers[0].frames[0].figures = {figure};
    d.selectedFrames = {0};
    d.currentTool = Viewer::kMoveTool;

    hold(false, false, true);
    drag({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, Qt::ShiftModifier);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});

    d.selectedFigures.clear();
    hold(true, false, false);
    press({-100, -100}, Qt::LeftButton, Qt::ControlModifier);
    release({-100, -100});
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_FALSE(d.mousePressed);

    hold(false, false, false);
    press({50, 70}); // on the bone
    release({50, 70});
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1}) << "the click after is not swallowed";
}

TEST_F(CanvasInput, ARightDragPastEightPixelsPansAndAShortOneOpensTheMenu)
{
    d.currentTool = Viewer::kMoveTool;
    press({0, 0}, Qt::RightButton);
    move({5, 0}, Qt::RightButton); // 5 pixels: still a click
    EXPECT_FALSE(viewer.rightDragActive);
    EXPECT_EQ(viewer.panOffset, QPointF(0, 0));
    release({5, 0}, Qt::RightButton);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_FALSE(viewer.rightDragActive);

    press({0, 0}, Qt::RightButton);
    move({9, 0}, Qt::RightButton);
    EXPECT_TRUE(viewer.rightDragActive);
    // Nothing selected: the drag pans the view by the widget delta.
    EXPECT_EQ(viewer.panOffset, QPointF(9, 0));
    release({9, 0}, Qt::RightButton);
}

// A right press the canvas refuses (a locked layer) is no drag either: a context menu asked for
// afterwards takes its own point, not where the last right drag ended.
TEST_F(CanvasInput, ARefusedRightPressLeavesNoDragForTheMenuToKeep)
{
    d.currentTool = Viewer::kMoveTool;
    press({0, 0}, Qt::RightButton);
    move({40, 0}, Qt::RightButton);
    ASSERT_TRUE(viewer.rightDragActive);
    release({40, 0}, Qt::RightButton);

    d.layers[0].locked = true;
    press({-60, 30}, Qt::RightButton);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_FALSE(viewer.rightDragActive);
    const QPoint widget = (QPointF(-60, 30) + viewer.origin).toPoint();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, widget, viewer.mapToGlobal(widget));
    QApplication::sendEvent(&viewer, &menu);
    EXPECT_EQ(viewer.scenePoint, QPointF(-60, 30));
    release({-60, 30}, Qt::RightButton);
    d.layers[0].locked = false;
}

TEST_F(CanvasInput, OneShotFlagsAndThePickLocationModeTakeTheirPress)
{
    viewer.swallowNextLeftPress = true;
    press({0, 0});
    EXPECT_FALSE(viewer.swallowNextLeftPress);
    EXPECT_FALSE(viewer.pointerPressed);

    viewer.ignoreNextRelease = true;
    release({0, 0});
    EXPECT_FALSE(viewer.ignoreNextRelease);

    QSignalSpy picked(&viewer.pickSignals(), &CanvasPickSignals::locationPicked);
    viewer.startPickLocationMode();
    EXPECT_EQ(viewer.cursor().shape(), Qt::CrossCursor);
    press({12, 34});
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toPointF(), QPointF(12, 34));
    EXPECT_FALSE(viewer.pickLocationMode);
    EXPECT_EQ(viewer.cursor().shape(), Qt::ArrowCursor);

    // A press while a pen stroke runs is left to the pen, not accepted.
    viewer.penStrokeActive = true;
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(200, 150), QPointF(200, 150),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(CanvasInput, ClipSwapDotsAreHitWithinTwelveWidgetPixels)
{
    viewer.clipSwapDots = {{QPointF(0, 0), 1, 2}, {QPointF(20, 0), 3, 4}, {QPointF(20, 0), 5, 6}};
    const struct
    {
        double zoom;
        QPointF point;
        int hit;
    } cases[] = {
        {1.0, {12, 0}, 2}, // 12 from the first, 8 from the two later ones: the last wins
        {1.0, {5, 0}, 0},    {1.0, {10, 0}, 2}, {1.0, {-12, 0}, 0},
        {1.0, {-13, 0}, -1}, {2.0, {-6, 0}, 0}, {2.0, {-7, 0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x());
        viewer.zoom = c.zoom;
        EXPECT_EQ(viewer.clipSwapDotHitTest(c.point), c.hit);
    }
}

TEST_F(CanvasInput, ACameraDragWithTheCameraHiddenLeavesItsKey)
{
    // The paint shows a hidden camera at the centre: a drag of the frame, of its scale handle or
    // of its rotation handle must not write that centre, moved, into the key.
    d.currentTool = Viewer::kCameraTool;
    viewer.cameraScaleHandleRect = QRectF(260, 40, 20, 20);  // scene (60, -110)
    viewer.cameraRotateHandleRect = QRectF(300, 40, 20, 20); // scene (100, -110)
    const QPointF starts[] = {{-40, 30}, {70, -100}, {110, -100}};
    for (const QPointF& from : starts) {
        SCOPED_TRACE(from.x());
        CameraKeyframe key;
        key.offsetX = 50.0;
        d.sceneKeys.cameraKeys = {{0, key}};
        d.viewerCameraVisible = false;
        viewer.cameraOffset = QPointF(0, 0);
        viewer.cameraScaleValue = 1.0;
        viewer.cameraRotation = 0.0;
        d.sceneModified = false;
        QSignalSpy status(&d, &Director::transientStatusMessage);
        press(from);
        move(from + QPointF(30, 20));
        release(from + QPointF(30, 20));
        EXPECT_FALSE(d.sceneModified);
        ASSERT_EQ(d.sceneKeys.cameraKeys.size(), 1u);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).offsetX, 50.0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).offsetY, 0.0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).scale, key.scale);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).rotation, key.rotation);
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.front().at(0).toString(), QStringLiteral("The camera is hidden."));
    }
    d.viewerCameraVisible = true;
}

TEST_F(CanvasInput, ACameraClickThatMovesNothingRecordsNothing)
{
    // A camera key at the playhead with offset (50, 0), or (0, 0) where named, scale 1 and
    // rotation 0. A click on the canvas, on the scale handle, on the rotation handle, one with
    // the camera hidden (the paint then shows it at the centre), the scale and rotation reset
    // knobs on a key already at scale 1 and rotation 0, and Control alone on a key already at the
    // origin leave the key, the history and the scene's modified state as they were. A drag does
    // change it, through the same path.
    d.currentTool = Viewer::kCameraTool;
    viewer.cameraScaleHandleRect = QRectF(260, 40, 20, 20);  // scene (60, -110)
    viewer.cameraRotateHandleRect = QRectF(300, 40, 20, 20); // scene (100, -110)
    viewer.resetCameraScaleRect = QRect(40, 10, 20, 20);     // scene (-160, -140)
    viewer.resetCameraRotationRect = QRect(70, 10, 20, 20);  // scene (-130, -140)
    struct Case
    {
        const char* name;
        QPointF at;
        bool cameraShown;
        double keyX = 50.0;
        bool control = false;
    } cases[] = {{"canvas", {-40, 30}, true},
                 {"scale handle", {70, -100}, true},
                 {"rotation handle", {110, -100}, true},
                 {"camera hidden", {-40, 30}, false},
                 {"scale reset knob", {-150, -130}, true},
                 {"rotation reset knob", {-120, -130}, true},
                 {"Control alone at the origin", {-40, 30}, true, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraKeyframe key;
        key.offsetX = c.keyX;
        d.sceneKeys.cameraKeys = {{0, key}};
        d.viewerCameraVisible = c.cameraShown;
        viewer.cameraOffset = c.cameraShown ? QPointF(c.keyX, 0) : QPointF(0, 0);
        viewer.cameraScaleValue = 1.0;
        viewer.cameraRotation = 0.0;
        d.sceneModified = false;
        const std::size_t undos = Undo::instance().undos().size();
        const Qt::KeyboardModifiers mods = c.control ? Qt::ControlModifier : Qt::NoModifier;
        hold(c.control, false, false);
        press(c.at, Qt::LeftButton, mods);
        release(c.at);
        hold(false, false, false);
        EXPECT_EQ(Undo::instance().undos().size(), undos);
        EXPECT_FALSE(d.sceneModified);
        ASSERT_EQ(d.sceneKeys.cameraKeys.size(), 1u);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).offsetX, c.keyX);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).offsetY, 0.0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).scale, 1.0);
        EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).rotation, 0.0);
    }
    d.viewerCameraVisible = true;

    // A drag on the canvas moves the camera and is recorded once.
    CameraKeyframe key;
    key.offsetX = 50.0;
    d.sceneKeys.cameraKeys = {{0, key}};
    viewer.cameraOffset = QPointF(50, 0);
    const std::size_t undos = Undo::instance().undos().size();
    drag({{-40, 30}, {-30, 30}, {-20, 30}});
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_NE(d.sceneKeys.cameraKeys.at(0).offsetX, 50.0);
    d.sceneKeys.cameraKeys.clear();
}

// The camera tool's controls through presses and drags. Measured from the middle of the widget (x
// below), the scale handle takes x + 180 held within 1 to 360, the rotation handle x held within
// -180 to 180 and snapped to 0 within 2 degrees; the three reset buttons reset what they name;
// Control alone puts the camera back at the origin without a drag; Alt with Control clears the
// key (the scene's first key comes back at the origin).
TEST_F(CanvasInput, TheCameraToolsHandlesResetsAndKeysActAsTheyShow)
{
    d.currentTool = Viewer::kCameraTool;
    viewer.cameraScaleHandleRect = QRectF(260, 40, 20, 20);  // scene (60, -110)
    viewer.cameraRotateHandleRect = QRectF(300, 40, 20, 20); // scene (100, -110)
    viewer.resetCameraRect = QRect(10, 10, 20, 20);          // scene (-190, -140)
    viewer.resetCameraScaleRect = QRect(40, 10, 20, 20);     // scene (-160, -140)
    viewer.resetCameraRotationRect = QRect(70, 10, 20, 20);  // scene (-130, -140)
    // The scene x of a point x from the widget's middle.
    const double middle = viewer.width() / 2.0 - viewer.origin.x();
    struct Case
    {
        const char* name;
        QPointF press;
        QPointF moveTo; // x from the widget's middle for the handles, else a scene point
        bool handle;
        Qt::KeyboardModifiers mods;
        CameraKeyframe expected;
    };
    const auto key = [](double x, double scale, double rotation) {
        CameraKeyframe k;
        k.offsetX = x;
        k.scale = scale;
        k.rotation = rotation;
        return k;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"scale past its top", {70, -100}, {200, -100}, true, none, key(50, 360, 45)},
        {"scale below its bottom", {70, -100}, {-185, -100}, true, none, key(50, 1, 45)},
        {"scale in between", {70, -100}, {-80, -100}, true, none, key(50, 100, 45)},
        {"rotation near 0 snaps", {110, -100}, {1.5, -100}, true, none, key(50, 2, 0)},
        {"rotation", {110, -100}, {30, -100}, true, none, key(50, 2, 30)},
        {"rotation held at -180", {110, -100}, {-190, -100}, true, none, key(50, 2, -180)},
        {"reset all", {-180, -130}, {-180, -130}, false, none, key(0, 1, 0)},
        {"reset scale", {-150, -130}, {-150, -130}, false, none, key(50, 1, 45)},
        {"reset rotation", {-120, -130}, {-120, -130}, false, none, key(50, 2, 0)},
        {"Control alone", {-40, 30}, {0, 60}, false, Qt::ControlModifier, key(0, 2, 45)},
        {"Alt and Control",
         {-40, 30},
         {-40, 30},
         false,
         Qt::AltModifier | Qt::ControlModifier,
         key(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.sceneKeys.cameraKeys = {{0, key(50, 2, 45)}};
        viewer.cameraOffset = QPointF(50, 0);
        viewer.cameraScaleValue = 2.0;
        viewer.cameraRotation = 45.0;
        const QPointF to = c.handle ? QPointF(middle + c.moveTo.x(), c.moveTo.y()) : c.moveTo;
        hold(c.mods.testFlag(Qt::ControlModifier), c.mods.testFlag(Qt::AltModifier), false);
        press(c.press, Qt::LeftButton, c.mods);
        move(to, Qt::LeftButton, c.mods);
        release(to);
        hold(false, false, false);
        ASSERT_EQ(d.sceneKeys.cameraKeys.count(0), 1u);
        const CameraKeyframe& k = d.sceneKeys.cameraKeys.at(0);
        EXPECT_DOUBLE_EQ(k.offsetX, c.expected.offsetX);
        EXPECT_DOUBLE_EQ(k.offsetY, 0.0);
        EXPECT_DOUBLE_EQ(k.scale, c.expected.scale);
        EXPECT_DOUBLE_EQ(k.rotation, c.expected.rotation);
    }
    d.sceneKeys.cameraKeys.clear();
}

// A straight drag of 100 units with the tapering brush 51 (end fraction 0.2) at thickness 6, with
// the mouse's full pressure: the figure's ink is one chain along the drag, sampled every
// max(3.2 - 2 s, 0.8) units for the smoothing fraction s (32 steps at 0 %, 84 at 100 %), its
// widths 6 scaled by 1 - 0.8 |2u - 1| along it: 1.2 at both ends, 6 in the middle. (Smoothing
// evens the widths out, and these are even before the taper.)
TEST_F(CanvasInput, ADrawnStrokeIsSampledByItsSmoothingAndTaperedByTheFiguresBrush)
{
    const struct
    {
        double smoothing;
        int steps;
    } cases[] = {{0, 32}, {100, 84}};
    d.currentTool = Viewer::kDrawTool;
    d.topBarBrushTextureChanged(d.strokeBrushPresetForIndex(51));
    d.topBarThicknessChanged(6, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smoothing);
        d.layers[0].frames[0] = Frame();
        d.topBarStrokeSmoothingChanged(c.smoothing, false);
        std::vector<QPointF> path;
        for (int i = 0; i <= 20; ++i)
            path.push_back(QPointF(5.0 * i, 0));
        drag(path);

        ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        const Figure& figure = d.layers[0].frames[0].figures[0];
        const auto chains = buildDrawingStrokeSampleChains(figure, figure.drawingStrokeSmoothing,
                                                           &Utilities::instance());
        ASSERT_EQ(chains.size(), 1u);
        const auto& chain = chains[0];
        ASSERT_EQ(chain.size(), std::size_t(c.steps + 1));
        for (int i = 0; i <= c.steps; ++i) {
            const double u = double(i) / c.steps;
            EXPECT_NEAR(chain[i].point.x(), 100.0 * u, 1e-6) << i;
            EXPECT_NEAR(chain[i].point.y(), 0.0, 1e-6) << i;
            EXPECT_NEAR(chain[i].width, 6.0 * (1.0 - 0.8 * std::abs(2.0 * u - 1.0)), 1e-6) << i;
        }
    }
}

// A person draws a square loop of width 4 that the snap closes. The stroke is kept closed, but
// the figure's outline, which picks the figure under the pointer, outlines it as one open ribbon
// (a single contour): a click on the line, or within the 4 units of slack around its edge (2 + 4
// from the centre line), picks the figure; one in the middle of the loop or 7 from the line does
// not.
TEST_F(CanvasInput, AClosedLoopIsPickedOnItsLineByTheFiguresOpenOutline)
{
    d.currentTool = Viewer::kDrawTool;
    d.topBarThicknessChanged(4, false);
    d.drawSnap = true;
    d.drawSnapRadius = 16;
    std::vector<QPointF> loop;
    for (int i = 0; i <= 10; ++i)
        loop.push_back(QPointF(10.0 * i, 0));
    for (int i = 1; i <= 10; ++i)
        loop.push_back(QPointF(100, 10.0 * i));
    for (int i = 9; i >= 0; --i)
        loop.push_back(QPointF(10.0 * i, 100));
    for (int i = 9; i >= 1; --i)
        loop.push_back(QPointF(0, 10.0 * i));
    loop.push_back(QPointF(0, 6));
    drag(loop);

    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    ASSERT_EQ(figure.segments.size(), 1u);
    ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
    EXPECT_TRUE(figure.segments[0].drawingStrokes[0].closed);
    const struct
    {
        QPointF at;
        bool picked;
    } clicks[] = {{{50, 0}, true},   {{50, 5}, true},  {{100, 50}, true},
                  {{50, 50}, false}, {{50, 7}, false}, {{50, -7}, false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(d.findDrawingFigureAtPoint(c.at), c.picked ? figure.id : -1);
    }
    EXPECT_TRUE(figure.drawingStrokePathValid);
    EXPECT_EQ(figure.drawingStrokePath.toSubpathPolygons().size(), 1);
}

// The Add Frame key pressed while the edit tool's box is being dragged moves the current key on
// (to a copy of the last key): the drag ends on the key it started on, as one step of its own, and
// the rest of the gesture moves nothing on the new key.
TEST_F(CanvasInput, AFrameAddedDuringABoxDragEndsTheDragOnItsOwnKeyAsOneStep)
{
    Undo& undo = Undo::instance();
    auto endOf = [&](int key, int figureId) {
        const Figure* figure = std::as_const(d.layers[0].frames[key]).findFigure(figureId);
        return figure ? figure->segments[0].drawingStrokes[0].curves[0].p3.x() : -1.0;
    };
    for (const bool movedOn : {true, false}) {
        SCOPED_TRACE(movedOn ? "moved on after the new key" : "released at once");
        undo.clearAll();
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures.clear();
        d.clearStrokeTransform();
        putFigure(inputTestInkFigure(4, {inputTestLineStroke({0, 0}, {100, 60}, "a")}));
        // The last key holds another drawing.
        d.layers[0].frames[1].figures.push_back(
            inputTestInkFigure(7, {inputTestLineStroke({0, 100}, {30, 100}, "b")}));
        Utilities::instance().setUsedFigureId(7);
        d.currentTool = Viewer::kEditTool;
        d.sceneModified = false;
        // A click on the stroke picks it and stands the box around it.
        press({50, 30});
        release({50, 30});
        ASSERT_TRUE(d.strokeTransformShown);
        ASSERT_TRUE(undo.undos().empty());
        const std::vector<QPointF> handles = d.strokeTransformHandlePoints();
        // The middle of the right edge, well away from the stroke and its ends.
        const QPointF edge = handles[5];
        const QPointF opposite = handles[7]; // the left edge's middle, where the scale is anchored
        const double width = edge.x() - opposite.x();
        // Half a box width to the right: every x maps to opposite + (x - opposite) * 1.5.
        const double scaledEnd = opposite.x() + (100.0 - opposite.x()) * 1.5;

        press(edge);
        move(edge + QPointF(width / 2.0, 0));
        EditDispatchCalls calls;
        runAddFrameDispatch(calls, false);
        ASSERT_EQ(d.layers[0].frames.size(), 3u);
        ASSERT_EQ(d.currentFrame, 2);
        if (movedOn)
            move(edge + QPointF(width, 0));
        release(edge + QPointF(width, 0));

        EXPECT_NEAR(endOf(0, 4), scaledEnd, 1e-6);
        EXPECT_NEAR(endOf(2, 7), 30.0, 1e-6);
        EXPECT_FALSE(undo.isPending());
        EXPECT_TRUE(d.sceneModified);
        EXPECT_EQ(d.strokeTransformDragHandle, -1);
        // The new key, then the drag: undo and redo of the drag change the first key only.
        ASSERT_EQ(undo.undos().size(), 2u);
        undo.undoIt();
        EXPECT_NEAR(endOf(0, 4), 100.0, 1e-6);
        undo.redo();
        EXPECT_NEAR(endOf(0, 4), scaledEnd, 1e-6);
        EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        EXPECT_EQ(d.layers[0].frames.size(), 3u);
    }
}

// With the edit tool a press on a picked stroke grabs a point of its curve within 12 scene units
// at every zoom (the anchors and handles keep their 16 screen pixels). The stroke runs straight
// from (-150, 0) to (150, 0), its handles at x -50 and 50; a press at x 100 lies 51 units from the
// nearest handle or anchor, beyond their 32 units at zoom 0.5, and at parameter 250 / 300.
TEST_F(CanvasInput, TheEditToolGrabsACurveWithinTwelveSceneUnitsAtEveryZoom)
{
    putFigure(inputTestInkFigure(1, {inputTestLineStroke({-150, 0}, {150, 0}, "line")}));
    d.currentTool = Viewer::kEditTool;
    // The hit tests measure screen pixels through this canvas.
    UtilitiesHost* const host = Utilities::instance().host;
    ViewerLink* const shown = d.viewer;
    Utilities::instance().host = &d;
    d.viewer = &viewer;
    const auto clickAt = [this](QPointF scene) {
        const QPointF widget = viewer.origin + scene * viewer.zoom;
        ASSERT_LT(QLineF(viewer.translateClickPos(widget), scene).length(), 1e-9);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, widget, viewer.mapToGlobal(widget), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&viewer, &event);
        }
    };
    for (const double zoom : {0.5, 2.0, 4.0}) {
        for (const double off : {11.9, 12.5}) {
            SCOPED_TRACE(QStringLiteral("zoom %1, %2 units off").arg(zoom).arg(off).toStdString());
            viewer.zoom = zoom;
            clickAt({0, 200}); // empty canvas: nothing picked
            clickAt({0, 0}); // the drawing picked by its origin, no point of it grabbed
            ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
            ASSERT_FALSE(d.drawingStrokeEditTarget.isValid());
            clickAt({100, off});
            const DrawingStrokeEditTarget& target = d.drawingStrokeEditTarget;
            if (off < 12.0) {
                EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
                ASSERT_TRUE(target.isValid());
                EXPECT_EQ(target.kind, 4);
                EXPECT_NEAR(target.curveParameter, 250.0 / 300.0, 1e-3);
                EXPECT_NEAR(target.arcFraction, 250.0 / 300.0, 1e-3);
            } else {
                EXPECT_FALSE(target.isValid() && target.kind == 4)
                    << target.kind << " " << target.curveParameter << " " << target.cubicIndex;
            }
        }
    }
    viewer.zoom = 1.0;
    Utilities::instance().host = host;
    d.viewer = shown;
}

// A segment dragged with the move tool redraws the figures that hang on its branch as they move,
// and leaves a figure hanging on a sibling branch as it was; two figures hanging on each other
// are each redrawn and the drag goes on. A stale probe in a render item tells whether it was
// built again while the drag is held.
TEST_F(CanvasInput, ASegmentDragRedrawsTheFiguresOnItsBranchOnly)
{
    const auto bone = [](int id, int parent, QPointF vector) {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.setLocation(vector);
        s.setLengthAndAngle();
        return s;
    };
    // Segment 1 to (50, 0); segment 2 on to (100, 0); segment 3, its sibling, down to (50, 50).
    Figure host;
    host.id = 1;
    host.addSegment(bone(1, -1, {50, 0}));
    host.addSegment(bone(2, 1, {50, 0}));
    host.addSegment(bone(3, 1, {0, 50}));
    const auto hanging = [&bone](int id, QPointF at, int onFigure, int onSegment) {
        Figure f;
        f.id = id;
        f.location = at;
        f.attachedFigure = onFigure;
        f.attachedSegment = onSegment;
        f.addSegment(bone(1, -1, {20, 0}));
        return f;
    };
    const QPointF stale(-999, -999);
    const auto probe = [&](int id) -> RenderItem& {
        return d.layers[0].frames[0].findFigureMutable(id)->segments[0].renderItem;
    };
    const auto figureAt = [&](int id) { return *std::as_const(d.layers[0].frames[0]).findFigure(id); };
    const auto expectDrawnWhereItIs = [&](int id) {
        const Figure f = figureAt(id);
        const QPointF tip = Utilities::instance().getOffset(f, f.segments[0], false);
        EXPECT_LT(QLineF(f.segments[0].renderItem.endPoint, tip).length(), 1e-6) << "figure " << id;
    };
    d.currentTool = Viewer::kMoveTool;

    // Figure 5 hangs on segment 2, figure 6 on its sibling 3.
    d.layers[0].frames[0].figures = {host, hanging(5, {140, -40}, 1, 2),
                                     hanging(6, {90, 90}, 1, 3)};
    Utilities::instance().setUsedFigureId(6);
    d.selectedFrames = {0};
    probe(5).endPoint = stale;
    probe(6).endPoint = stale;
    press({100, 0});
    ASSERT_EQ(d.selectedSegment, 2);
    move({100, 10});
    move({100, 30});
    EXPECT_NE(figureAt(5).location, QPointF(140, -40)) << "the figure on the branch stays behind";
    expectDrawnWhereItIs(5);
    EXPECT_EQ(figureAt(6).location, QPointF(90, 90));
    EXPECT_EQ(probe(6).endPoint, stale) << "a figure on the sibling branch was built again";
    release({100, 30});

    // Figures 7 and 8 hang on each other, each on the other's segment 1; figure 7's segment
    // dragged by its tip.
    Figure loopA = hanging(7, {140, -40}, 8, 1);
    Figure loopB = hanging(8, {200, -40}, 7, 1);
    d.layers[0].frames[0].figures = {host, loopA, loopB};
    Utilities::instance().setUsedFigureId(8);
    probe(7).endPoint = stale;
    probe(8).endPoint = stale;
    press({160, -40});
    ASSERT_EQ(d.selectedFigures, std::vector<int>{7});
    ASSERT_EQ(d.selectedSegment, 1);
    move({160, -30});
    move({158, -20});
    expectDrawnWhereItIs(7);
    expectDrawnWhereItIs(8);
    EXPECT_NE(probe(8).endPoint, stale);
    release({158, -20});
}

// A curve piece dragged with the edit tool next to a corner: the corner anchor stays, and the
// handle across it still turns to point opposite the piece's new out-handle. The stroke runs
// (0, 0) - (60, 0) - (120, 0) - (180, 0) in three straight pieces, a corner at (60, 0); the
// middle piece is grabbed halfway and pulled 30 down. Worked apart from the code: the piece's
// out-handle goes to 0.3 of its chord and then half the pull, (78, 15), its far anchor half the
// pull, (120, 15), its in-handle (100, 45); the first piece's in-handle keeps its length 20 and
// points away from (78, 15) about (60, 0), and the last piece's out-handle, after following its
// anchor by 0.35 of its move, lies opposite (100, 45) about (120, 15).
TEST_F(CanvasInput, DraggingAPieceNextToACornerTurnsTheHandleAcrossIt)
{
    DrawingStroke stroke;
    stroke.id = QStringLiteral("three");
    for (int i = 0; i < 3; ++i)
        stroke.curves.push_back(
            inputTestLineStroke({60.0 * i, 0}, {60.0 * (i + 1), 0}, QString()).curves[0]);
    stroke.curves[0].cornerP3 = true;
    stroke.curves[1].cornerP0 = true;
    putFigure(inputTestInkFigure(1, {stroke}));
    d.currentTool = Viewer::kEditTool;
    press({0, 0}); // the drawing picked by its origin
    release({0, 0});
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    press({90, 0});
    ASSERT_EQ(d.drawingStrokeEditTarget.kind, 4);
    ASSERT_EQ(d.drawingStrokeEditTarget.cubicIndex, 1);
    for (int i = 1; i <= 6; ++i)
        move({90, 5.0 * i});
    release({90, 30});

    const std::vector<DrawingStroke> strokes = strokesOf(1);
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(strokes[0].curves.size(), 3u);
    const auto expectAt = [](QPointF got, QPointF want, const char* what) {
        EXPECT_NEAR(got.x(), want.x(), 1e-6) << what;
        EXPECT_NEAR(got.y(), want.y(), 1e-6) << what;
    };
    const std::vector<ThickCubic>& c = strokes[0].curves;
    expectAt(c[0].p3, {60, 0}, "the corner");
    expectAt(c[1].p0, {60, 0}, "the corner");
    expectAt(c[1].cp1, {78, 15}, "the piece's out-handle");
    expectAt(c[1].cp2, {100, 45}, "the piece's in-handle");
    expectAt(c[1].p3, {120, 15}, "the piece's far anchor");
    const QPointF across = QPointF(60, 0) - QPointF(18, 15) * (20.0 / std::hypot(18.0, 15.0));
    expectAt(c[0].cp2, across, "the handle across the corner");
    expectAt(c[2].p0, {120, 15}, "the next piece's start");
    expectAt(c[2].cp1, {131.55787174628105, -2.336807619421588}, "the next piece's out-handle");
}

// A Control-click with the blob tool marks a stroke, and the blob painted next takes its place in
// the figure, filled, as one step; the other strokes stay as they were.
TEST_F(CanvasInput, ABlobPaintedAfterAControlClickReplacesTheMarkedStroke)
{
    d.currentTool = Viewer::kBlobTool;
    ToolSettingsProfile& blob = d.profile(BlobGroup);
    blob.brush.thickness = 10.0;
    blob.ink.pressure = false;
    putFigure(inputTestInkFigure(7, {inputTestLineStroke({0, 0}, {20, 0}, "s0"),
                                     inputTestLineStroke({0, 30}, {20, 30}, "s1"),
                                     inputTestLineStroke({0, 60}, {20, 60}, "s2")}));
    clickWith({10, 30}, Qt::ControlModifier);
    ASSERT_EQ(d.strokeReplaceTarget.figureId, 7);
    ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));
    const std::vector<DrawingStroke> before = strokesOf(7);

    const std::size_t undos = Undo::instance().undos().size();
    drag({{0, 100}, {20, 100}, {40, 100}, {60, 100}, {80, 100}});
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u) << "the blob made a figure of its own";
    EXPECT_EQ(strokeIdsOf(7), (QStringList{"s0", "s1", "s2"}));
    const std::vector<DrawingStroke> after = strokesOf(7);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(after[1].filled);
    QRectF box;
    for (const ThickCubic& c : after[1].curves)
        box |= QRectF(c.p0, QSizeF(0.001, 0.001));
    // The blob line from (0, 100) to (80, 100), 10 wide, round at its ends.
    EXPECT_NEAR(box.left(), -5.0, 1.5);
    EXPECT_NEAR(box.right(), 85.0, 1.5);
    EXPECT_NEAR(box.top(), 95.0, 1.5);
    EXPECT_NEAR(box.bottom(), 105.0, 1.5);
    EXPECT_EQ(after[0].curves, before[0].curves);
    EXPECT_EQ(after[2].curves, before[2].curves);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
}

// A move-tool drag of a figure with ink on a rubber limb takes the ink and where its chain starts
// as they were at the press, once: every later step bends from that copy, and the release lets it
// go. Segment 1 is rubber, from the figure's location (10, 100) up to (10, 50); segment 2 runs on
// to (50, 50) and carries a line of ink. The figure is dragged by its root.
TEST_F(CanvasInput, ARubberLimbDragBendsItsInkFromThePressCopyEveryStep)
{
    Segment upper;
    upper.id = 1;
    upper.setLocation({0, -50});
    upper.setLengthAndAngle();
    upper.rubber = true;
    Segment lower;
    lower.id = 2;
    lower.parent = 1;
    lower.setLocation({40, 0});
    lower.setLengthAndAngle();
    lower.drawingStrokes.push_back(inputTestLineStroke({10, 50}, {50, 50}, "ink"));
    Figure arm;
    arm.id = 1;
    arm.location = QPointF(10, 100);
    arm.addSegment(upper);
    arm.addSegment(lower);
    putFigure(arm);
    d.currentTool = Viewer::kMoveTool;
    const std::vector<DrawingStroke> atPress = strokesOf(1, 2);
    ASSERT_EQ(atPress.size(), 1u);

    press({10, 100});
    release({10, 100});
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    press({10, 100});
    move({20, 100});
    ASSERT_TRUE(d.rubberDragSnapshotsTaken);
    const std::vector<DrawingStroke>* copy = d.rubberDragDrawingStrokes(1, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->front().curves, atPress.front().curves);
    move({35, 100});
    move({50, 110});
    EXPECT_NE(d.layers[0].frames[0].findFigure(1)->location, QPointF(10, 100)) << "nothing moved";
    copy = d.rubberDragDrawingStrokes(1, 2);
    ASSERT_NE(copy, nullptr) << "a later step dropped the press copy";
    EXPECT_EQ(copy->front().curves, atPress.front().curves);
    const QPointF* start = d.rubberDragChainAttachPoint(1, 2);
    ASSERT_NE(start, nullptr);
    EXPECT_LT(QLineF(*start, QPointF(10, 100)).length(), 1e-6) << "a later step took a new copy";
    release({50, 110});
    EXPECT_FALSE(d.rubberDragSnapshotsTaken);
    EXPECT_EQ(d.rubberDragDrawingStrokes(1, 2), nullptr);
}
