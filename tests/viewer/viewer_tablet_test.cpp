// Pen input on the canvas: tablet samples draw freehand strokes with their pressures, repaint at
// a limited rate on the test clock, and reach the other tools as mouse events.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>

// At zoom 1 with the scene origin at widget (200, 150).
class CanvasPen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400; // the scene origin sits in the widget centre
        viewer.widgetHeight = 300;
    }

    bool pen(QEvent::Type type, QPointF scene, double pressure,
             Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPointF widget = scene + viewer.origin;
        return viewer.processPointer(
            type, widget, widget, pressure, button, buttons, Qt::NoModifier, nullptr,
            static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL);
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasPen, APenStrokeKeepsItsPressuresAndRepaintsAtMostEvery12Ms)
{
    ASSERT_TRUE(d.getDrawPressure());
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.3));
    EXPECT_TRUE(viewer.penStrokeActive);
    EXPECT_TRUE(viewer.penDrivesFreehand);
    const int repaintsAtPress = viewer.repaintRequests;
    // Twenty samples 5 ms apart over 100 ms: a repaint needs 12 ms since the last, so one
    // comes every third sample (15 ms), six in all.
    for (int i = 1; i <= 20; ++i) {
        vktest::clock().advance(5);
        EXPECT_TRUE(pen(QEvent::TabletMove, {4.0 * i, 3.0 * i}, 0.3 + 0.02 * i));
    }
    EXPECT_EQ(viewer.repaintRequests - repaintsAtPress, 6);
    // Every sample reached the recorder with its own pressure, none at the mouse's 1.0.
    ASSERT_GE(viewer.drawing->pressures.size(), 10u);
    const auto [low, high] =
        std::minmax_element(viewer.drawing->pressures.begin(), viewer.drawing->pressures.end());
    EXPECT_GE(*low, 0.29);
    EXPECT_LE(*high, 0.71);
    EXPECT_GT(*high - *low, 0.2);

    // The mouse events the system also sends meanwhile are left alone.
    QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &mouse);
    EXPECT_FALSE(mouse.isAccepted());

    EXPECT_TRUE(pen(QEvent::TabletRelease, {80, 60}, 0.7, Qt::LeftButton, Qt::NoButton));
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.ignoreNextRelease);
    EXPECT_TRUE(viewer.drawing->points.empty());
    // A release without a pen stroke is not the pen's.
    EXPECT_FALSE(pen(QEvent::TabletRelease, {80, 60}, 0.0, Qt::LeftButton, Qt::NoButton));
}

TEST_F(CanvasPen, TabletEventsCarryTheirPressure)
{
    QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(),
                       QPointF(200, 150), QPointF(200, 150), 0.25, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(&viewer, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(viewer.penStrokeActive);
    EXPECT_DOUBLE_EQ(viewer.pointerPressure, 0.25);
    EXPECT_EQ(viewer.pressScenePoint, QPointF(0, 0));
}

// A tablet reports its times in milliseconds; the follow stabiliser takes the time between
// samples. At strength 50 a pen pressed at (0, 0) and moved 10 along 25 ms later catches up
// 1 - (1 - 0.59)^3 = 0.931079 of the way (three steps of 1/120 s; the first move passes the input
// filter unchanged), to x 9.31079. Taken as one step it would reach only x 5.9.
TEST_F(CanvasPen, TabletTimesPaceTheFollowStabiliser)
{
    d.drawStabilizationType = 0;
    d.drawProfile.ink.stabilization = 50;
    auto send = [&](QEvent::Type type, QPointF scene, double pressure, qint64 ms,
                    Qt::MouseButtons buttons) {
        const QPointF widget = scene + viewer.origin;
        QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), widget,
                           viewer.mapToGlobal(widget), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           Qt::LeftButton, buttons);
        event.setTimestamp(quint64(ms));
        QApplication::sendEvent(&viewer, &event);
    };
    send(QEvent::TabletPress, {0, 0}, 0.9, 1000, Qt::LeftButton);
    send(QEvent::TabletMove, {10, 0}, 0.9, 1025, Qt::LeftButton);
    ASSERT_EQ(viewer.drawing->points.size(), 2u);
    EXPECT_NEAR(viewer.drawing->points[1].x(), 9.31079, 1e-4);
    EXPECT_NEAR(viewer.drawing->points[1].y(), 0.0, 1e-9);
    send(QEvent::TabletRelease, {10, 0}, 0.9, 1040, Qt::NoButton);
}

// A straight pen stroke becomes one span whose pressures follow the pen along its length, not
// the count of samples: 21 samples 2 apart at 0.2 over the first 40, then three 20 apart at 0.8
// to x 100. Fitted at the span's nine inner parameters with its ends at 0.2 and 0.8, the pressure
// recorded along the line (0.2 to x 40, rising to 0.8 at x 60) gives 0.205 at x 20 and 0.795 at
// x 80. Spread by sample count the span would stay near 0.2 up to x 80; from its two end points
// alone it would be the straight 0.32 and 0.68.
TEST_F(CanvasPen, AStraightPenStrokesPressuresFollowItsLength)
{
    d.drawProfile.ink.stabilization = 0;
    ASSERT_TRUE(d.getDrawPressure());
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.2));
    for (int x = 2; x <= 40; x += 2) {
        vktest::clock().advance(2);
        pen(QEvent::TabletMove, {double(x), 0}, 0.2);
    }
    for (int x = 60; x <= 100; x += 20) {
        vktest::clock().advance(2);
        pen(QEvent::TabletMove, {double(x), 0}, 0.8);
    }
    pen(QEvent::TabletRelease, {100, 0}, 0.8, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(viewer.freehandBuildCount, 1);
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    const DrawingStroke stroke =
        drawingSegmentStrokesInWorldSpace(figure, figure.segments[0], &Utilities::instance())[0];
    ASSERT_EQ(stroke.curves.size(), 1u);
    const ThickCubic& span = stroke.curves[0];
    EXPECT_NEAR(span.pressure0, 0.2, 1e-9);
    EXPECT_NEAR(span.pressure1, 0.8, 1e-9);
    EXPECT_NEAR(evalThickCubicPressure(span, 0.2), 0.205, 0.02);
    EXPECT_NEAR(evalThickCubicPressure(span, 0.8), 0.795, 0.02);
}

TEST_F(CanvasPen, ARefusedPenPressDrawsNothingAndSwallowsTheMousePress)
{
    d.currentTool = Viewer::kPencilTool;
    d.morphSessionActive = true;
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.5));
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_TRUE(viewer.swallowNextLeftPress);
    EXPECT_TRUE(viewer.drawing->points.empty());
}

TEST_F(CanvasPen, OtherToolsGetMouseEventsWithMovesThrottled)
{
    d.currentTool = Viewer::kMoveTool;
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.5));
    EXPECT_TRUE(viewer.pointerPressed); // the mouse press handler ran
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_EQ(viewer.pressScenePoint, QPointF(0, 0));

    vktest::clock().advance(5);
    EXPECT_TRUE(pen(QEvent::TabletMove, {10, 0}, 0.5));
    EXPECT_EQ(viewer.lastWidgetPos, QPoint(200, 150)); // dropped: 5 ms after the press
    vktest::clock().advance(7);
    EXPECT_TRUE(pen(QEvent::TabletMove, {20, 0}, 0.5));
    EXPECT_EQ(viewer.lastWidgetPos, QPoint(220, 150));

    EXPECT_TRUE(pen(QEvent::TabletRelease, {20, 0}, 0.0, Qt::LeftButton, Qt::NoButton));
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.ignoreNextRelease);
}

TEST_F(CanvasPen, AfterThePenTheMouseDrawsAtItsOwnPoint)
{
    pen(QEvent::TabletPress, {0, 0}, 0.5);
    pen(QEvent::TabletMove, {30, 0}, 0.5);
    pen(QEvent::TabletRelease, {30, 0}, 0.5, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(viewer.penDrivesFreehand);
    viewer.ignoreNextRelease = false;

    auto mouse = [&](QEvent::Type type, QPointF scene, Qt::MouseButton b, Qt::MouseButtons bs) {
        const QPointF w = scene + viewer.origin;
        QMouseEvent event(type, w, w, b, bs, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };
    mouse(QEvent::MouseButtonPress, {0, 100}, Qt::LeftButton, Qt::LeftButton);
    // A bend down to y 140 and back up.
    for (int i = 1; i <= 10; ++i)
        mouse(QEvent::MouseMove, {5.0 * i, 100.0 + 8.0 * std::min(i, 10 - i)}, Qt::NoButton,
              Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {50, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(viewer.freehandBuildCount, 2);
    ASSERT_FALSE(viewer.lastFreehandBuild.points.empty());
    // The stroke follows the mouse through its bend, not a line from press to release.
    double lowest = 0.0;
    for (const QPointF& p : viewer.lastFreehandBuild.points)
        lowest = std::max(lowest, p.y());
    EXPECT_GT(lowest, 120.0);
}

TEST_F(CanvasPen, ThePenLeavingClearsItsHover)
{
    pen(QEvent::TabletMove, {0, 0}, 0.0, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(viewer.penDrivesFreehand);
    EXPECT_TRUE(viewer.freehandHover);
    viewer.clearPenHoverIndicator();
    EXPECT_FALSE(viewer.penDrivesFreehand);
    EXPECT_FALSE(viewer.freehandHover);
}

TEST_F(CanvasPen, APenPressElsewhereClosesAnOpenPopupAndDraws)
{
    QMenu menu;
    menu.addAction("One");
    menu.addAction("Two");
    menu.popup(QPoint(900, 700));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    // A press inside the popup leaves it open (and, while it is open, draws nothing).
    const QPointF inside = menu.geometry().center();
    viewer.processPointer(QEvent::TabletPress, viewer.mapFromGlobal(inside), inside, 1.0,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, nullptr, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_FALSE(viewer.penStrokeActive);
    pen(QEvent::TabletPress, {0, 0}, 1.0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(viewer.penStrokeActive);
    pen(QEvent::TabletRelease, {0, 0}, 1.0, Qt::LeftButton, Qt::NoButton);
}

// ---- the pen meets the mouse's gate ------------------------------------------------------------

namespace {

enum class PenPlace {
    KeyFrame,    // the playhead on a key of an unlocked layer: the tools work
    LockedLayer, // the same key on a locked layer
    InBetween,   // the playhead inside the tween span after key 0
};

// A canvas like CanvasPen's over one layer whose keys 0 and 10 hold a figure with a drawn stroke
// across the scene's middle, where the strokes below run.
struct PenGateCanvas
{
    explicit PenGateCanvas(int tool, PenPlace place)
    {
        Director::resetInstance();
        Layer layer;
        for (int key : {0, 10}) {
            Figure figure;
            figure.id = 1;
            figure.addSegment(
                drawingtest::segmentWith(1, {drawingtest::lineStroke({-100, 0}, {100, 0}, "s")}));
            layer.frames[key].figures.push_back(figure);
        }
        layer.locked = place == PenPlace::LockedLayer;
        d.layers.assign(1, layer);
        d.activeLayer = 0;
        d.currentTool = tool;
        d.toolModifiersOverride = ToolModifiers{};
        d.setPlayheadAt(place == PenPlace::InBetween ? 5 : 0, true, false);
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
    }

    // A stroke from (-60, -5) to (60, 5) across the drawn line, by pen or by mouse.
    void stroke(bool byPen)
    {
        const std::vector<QPointF> points = {{-60, -5}, {-20, -2}, {20, 2}, {60, 5}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF w = points[i] + viewer.origin;
            const bool first = i == 0;
            if (byPen) {
                vktest::clock().advance(20);
                viewer.processPointer(
                    first ? QEvent::TabletPress : QEvent::TabletMove, w, w, 0.6,
                    first ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, Qt::NoModifier, nullptr,
                    static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL);
            } else {
                QMouseEvent event(first ? QEvent::MouseButtonPress : QEvent::MouseMove, w, w,
                                  first ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(&viewer, &event);
            }
        }
        const QPointF w = points.back() + viewer.origin;
        if (byPen) {
            viewer.processPointer(QEvent::TabletRelease, w, w, 0.6, Qt::LeftButton, Qt::NoButton,
                                  Qt::NoModifier, nullptr, 0);
        } else {
            QMouseEvent event(QEvent::MouseButtonRelease, w, w, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&viewer, &event);
        }
    }

    // What a stroke may change: the keys with their figures, bones and drawn strokes, and the
    // timeline selection and editing position.
    QStringList state() const { return keys() + selection(); }
    QStringList keys() const
    {
        QStringList lines;
        auto point = [](const QPointF& p) {
            return QStringLiteral("(%1,%2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
        };
        for (const auto& [key, frame] : d.layers[0].frames) {
            lines << QStringLiteral("key %1, %2 figures").arg(key).arg(frame.figures.size());
            for (const Figure& figure : frame.figures) {
                lines << QStringLiteral(" figure %1 at %2")
                             .arg(figure.id)
                             .arg(point(figure.location));
                for (const Segment& s : figure.segments) {
                    lines << QStringLiteral("  segment %1 at %2, %3 strokes")
                                 .arg(s.id)
                                 .arg(point(s.location))
                                 .arg(s.drawingStrokes.size());
                    for (const DrawingStroke& stroke : s.drawingStrokes)
                        for (const ThickCubic& c : stroke.curves)
                            lines << "   " + point(c.p0) + point(c.cp1) + point(c.cp2) +
                                         point(c.p3);
                }
            }
        }
        return lines;
    }
    QStringList selection() const
    {
        QStringList lines;
        lines << QStringLiteral("playhead %1, layer %2, row %3, kind %4")
                     .arg(d.playhead)
                     .arg(d.activeLayer)
                     .arg(d.selectedPropRow)
                     .arg(d.propSelectionKind);
        for (int field : d.propSelection)
            lines << QString::number(field);
        lines << QStringLiteral("%1 selected figures").arg(d.selectedFigures.size());
        return lines;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

} // namespace

// A pen stroke changes what the same stroke with the mouse changes, and nothing more: on a locked
// layer nothing, and from an in-between frame only the timeline selection, never the key before.
TEST(CanvasPenGate, PenStrokesMeetTheMousesGate)
{
    const struct
    {
        const char* name;
        int tool;
    } tools[] = {{"draw", Viewer::kDrawTool},
                 {"eraser", Viewer::kEraserTool},
                 {"sculpt", Viewer::kSculptTool}};
    for (const auto& t : tools) {
        for (PenPlace place : {PenPlace::LockedLayer, PenPlace::InBetween}) {
            SCOPED_TRACE(std::string(t.name) +
                         (place == PenPlace::LockedLayer ? " on a locked layer" : " in between"));
            QStringList untouched;
            QStringList byMouse;
            {
                PenGateCanvas canvas(t.tool, place);
                if (place == PenPlace::InBetween) {
                    ASSERT_TRUE(canvas.d.onTweenFrame);
                }
                untouched = canvas.keys();
                canvas.stroke(false);
                byMouse = canvas.state();
            }
            PenGateCanvas canvas(t.tool, place);
            canvas.stroke(true);
            EXPECT_EQ(canvas.state(), byMouse);
            EXPECT_FALSE(canvas.viewer.penStrokeActive);
            // The keys stay as they were; only the in-between press selects the background row.
            EXPECT_EQ(canvas.keys(), untouched);
        }
    }
    // The same pen stroke on a key of an unlocked layer draws: the comparison above can fail.
    PenGateCanvas canvas(Viewer::kDrawTool, PenPlace::KeyFrame);
    const QStringList before = canvas.state();
    canvas.stroke(true);
    EXPECT_NE(canvas.state(), before);
}

// A canvas that hid the pointer for the pen's brush outline gives the application its cursor
// back when it goes.
TEST(CanvasPenCursor, ADestroyedCanvasRestoresTheCursorItHid)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    Director::instance().layers.assign(1, Layer());
    Director::instance().layers[0].frames[0] = Frame();
    Director::instance().currentTool = Viewer::kDrawTool;
    auto* viewer = new Viewer;
    viewer->resize(400, 300);
    viewer->processPointer(QEvent::TabletMove, QPointF(200, 150), QPointF(200, 150), 0.0,
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier, nullptr, 0);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    delete viewer;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Control+Alt with the draw tool turns a pen press into the eyedropper: the colour under the pen
// becomes the tool's, nothing is drawn, and the pen's release is taken with it.
TEST_F(CanvasPen, AControlAltPenPressSamplesTheColourAndDrawsNothing)
{
    viewer.sampleColorOverride = [](const QPoint&) { return QColor(10, 200, 30); };
    d.activeProfile().brush.color = QColor(0, 0, 0, 128);
    d.toolModifiersOverride = ToolModifiers{true, true, false};
    const QPointF widget = QPointF(30, 20) + viewer.origin;
    const auto mods = Qt::ControlModifier | Qt::AltModifier;
    EXPECT_TRUE(viewer.processPointer(QEvent::TabletPress, widget, widget, 0.5, Qt::LeftButton,
                                      Qt::LeftButton, mods, nullptr, 0));
    EXPECT_EQ(d.activeProfile().brush.color, QColor(10, 200, 30, 128));
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_TRUE(viewer.processPointer(QEvent::TabletMove, widget + QPointF(20, 0),
                                      widget + QPointF(20, 0), 0.5, Qt::NoButton, Qt::LeftButton,
                                      mods, nullptr, 1000));
    EXPECT_TRUE(viewer.processPointer(QEvent::TabletRelease, widget + QPointF(20, 0),
                                      widget + QPointF(20, 0), 0.0, Qt::LeftButton, Qt::NoButton,
                                      mods, nullptr, 2000));
    EXPECT_FALSE(viewer.toolEyedropperActive);
    EXPECT_TRUE(viewer.ignoreNextRelease) << "the mouse release that follows is the pen's";
    EXPECT_EQ(viewer.freehandBuildCount, 0);
    EXPECT_TRUE(d.layers[0].frames[0].figures.empty());
    viewer.sampleColorOverride = nullptr;
    d.toolModifiersOverride = ToolModifiers{};
}

// A pen that leaves the surface while the canvas follows its press still drags: its hover moves
// count as a held left button until the release. A Shift lasso begun with the pen grows with
// them as it does with moves in contact.
TEST_F(CanvasPen, PenHoverMovesDuringADragKeepDragging)
{
    d.currentTool = Viewer::kMoveTool;
    d.toolModifiersOverride = ToolModifiers{false, false, true};
    std::vector<std::size_t> points;
    for (const bool contact : {true, false}) {
        SCOPED_TRACE(contact ? "in contact" : "hovering");
        auto send = [&](QEvent::Type type, QPointF scene, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            const QPointF widget = scene + viewer.origin;
            return viewer.processPointer(
                type, widget, widget, contact ? 0.5 : 0.0, button, buttons, Qt::ShiftModifier,
                nullptr, static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL);
        };
        EXPECT_TRUE(send(QEvent::TabletPress, {-60, -40}, Qt::LeftButton, Qt::LeftButton));
        ASSERT_TRUE(viewer.shiftLasso);
        const QPointF corners[] = {{60, -40}, {60, 40}, {-60, 40}, {-30, 0}};
        for (const QPointF& corner : corners) {
            vktest::clock().advance(20);
            EXPECT_TRUE(send(QEvent::TabletMove, corner, Qt::NoButton,
                             contact ? Qt::LeftButton : Qt::NoButton));
        }
        points.push_back(viewer.drawing->points.size());
        vktest::clock().advance(20);
        EXPECT_TRUE(send(QEvent::TabletRelease, {-30, 0}, Qt::LeftButton, Qt::NoButton));
        EXPECT_FALSE(viewer.pointerPressed);
        EXPECT_FALSE(viewer.shiftLasso);
    }
    ASSERT_EQ(points.size(), 2u);
    EXPECT_GE(points[0], 4u) << "the lasso grows with the moves in contact";
    EXPECT_EQ(points[1], points[0]);
    d.toolModifiersOverride = ToolModifiers{};
}

// A loop closed by snapping is fitted from its sharpest corner, not from where the pen landed;
// each part of the loop still carries the pressure it was drawn with. The pen lands at (50, 0) on
// the bottom edge of a square of side 100, draws lightly (0.3) to the corner at (100, 0), then
// presses harder (0.8) all the way round and lifts on its start.
TEST_F(CanvasPen, AClosedPenLoopKeepsEachPressureWhereItWasDrawn)
{
    d.drawSnap = true;
    d.drawSnapRadius = 16;
    d.drawProfile.ink.stabilization = 0;
    ASSERT_TRUE(d.getDrawPressure());
    const QPointF corners[] = {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}};
    QPointF at(50, 0);
    double drawn = 0.0;
    EXPECT_TRUE(pen(QEvent::TabletPress, at, 0.3));
    for (const QPointF& corner : corners) {
        while (at != corner) {
            const QPointF step = corner - at;
            const double length = std::hypot(step.x(), step.y());
            at = length <= 5.0 ? corner : at + step * (5.0 / length);
            drawn += std::min(length, 5.0);
            vktest::clock().advance(2);
            pen(QEvent::TabletMove, at, drawn < 50.0 ? 0.3 : 0.8);
        }
    }
    pen(QEvent::TabletRelease, at, 0.8, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(viewer.freehandBuildCount, 1);
    ASSERT_TRUE(viewer.lastFreehandBuild.closed);
    ASSERT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Curves);
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    ASSERT_EQ(figure.segments.size(), 1u);
    ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
    const DrawingStroke stroke =
        drawingSegmentStrokesInWorldSpace(figure, figure.segments[0], &Utilities::instance())[0];

    // The stroke's pressure where it passes nearest to q.
    auto pressureNear = [&](QPointF q) {
        double best = 1e9, pressure = -1.0;
        for (const ThickCubic& c : stroke.curves) {
            for (int i = 0; i <= 200; ++i) {
                const QPointF p = evalThickCubic(c, i / 200.0);
                const double dist = std::hypot(p.x() - q.x(), p.y() - q.y());
                if (dist < best) {
                    best = dist;
                    pressure = evalThickCubicPressure(c, i / 200.0);
                }
            }
        }
        EXPECT_LT(best, 3.0);
        return pressure;
    };
    // The heavy edges read the pen's 0.8. The light half of the bottom edge shares one span with
    // the heavy half and both heavy corners: it comes out clearly lighter than the heavy half,
    // though one cubic cannot drop all the way to 0.3 between them.
    for (const QPointF q : {QPointF(100, 50), QPointF(50, 100), QPointF(0, 50)}) {
        SCOPED_TRACE(QString("(%1, %2)").arg(q.x()).arg(q.y()).toStdString());
        EXPECT_NEAR(pressureNear(q), 0.8, 0.05);
    }
    const double light = pressureNear({75, 0});
    EXPECT_LT(light, 0.6);
    EXPECT_GT(pressureNear({25, 0}) - light, 0.15);
}

// The canvas's Add Strokes button tapped with the pen starts the session once, as a click does;
// the mouse press the system makes of the same tap neither clicks again nor draws, and the pen's
// next stroke joins the selected segment.
TEST_F(CanvasPen, APenTapOnAddStrokesStartsTheSessionOnce)
{
    Figure figure;
    figure.id = 7;
    figure.thickness = 4.0;
    figure.addSegment(
        drawingtest::segmentWith(1, {drawingtest::lineStroke({0, 0}, {20, 0}, "s0")}));
    d.layers[0].frames[0].figures = {figure};
    Utilities::instance().setUsedFigureId(7);
    d.activeLayer = 0;
    d.setViewer(&viewer);
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.updateViews(false);
    viewer.show(); // the canvas answers a tap on a button it shows
    ASSERT_TRUE(viewer.addStrokesButton->isVisible());
    const QPointF tap = QRectF(viewer.addStrokesButton->geometry()).center();

    QSignalSpy session(&d, &Director::multiStrokeBuildSessionChanged);
    const auto tablet = [this](QEvent::Type type, QPointF at, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
        QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), at,
                           viewer.mapToGlobal(at), 0.8, 0, 0, 0, 0, 0, Qt::NoModifier, button,
                           buttons);
        QApplication::sendEvent(&viewer, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(tablet(QEvent::TabletPress, tap, Qt::LeftButton, Qt::LeftButton));
    EXPECT_TRUE(tablet(QEvent::TabletRelease, tap, Qt::LeftButton, Qt::NoButton));
    EXPECT_EQ(session.count(), 1);
    EXPECT_EQ(d.multiStrokeFigureId, 7);
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_FALSE(viewer.addStrokesButton->isVisibleTo(&viewer));
    ASSERT_TRUE(viewer.finishButton->isVisibleTo(&viewer));

    // The same tap as the mouse press the system makes of it: swallowed, the Finish button now
    // under it not pressed.
    QMouseEvent down(QEvent::MouseButtonPress, tap, viewer.mapToGlobal(tap), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, tap, viewer.mapToGlobal(tap), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &up);
    EXPECT_EQ(d.multiStrokeFigureId, 7);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{7});
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    EXPECT_EQ(d.layers[0].frames[0].figures[0].segments[0].drawingStrokes.size(), 1u);

    // The pen's next stroke is added to segment 1 of figure 7.
    for (int i = 0; i <= 6; ++i) {
        vktest::clock().advance(20);
        pen(i == 0 ? QEvent::TabletPress : QEvent::TabletMove, {10.0 * i, 60}, 0.8,
            i == 0 ? Qt::LeftButton : Qt::NoButton);
    }
    vktest::clock().advance(20);
    pen(QEvent::TabletRelease, {60, 60}, 0.8, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    EXPECT_EQ(d.layers[0].frames[0].figures[0].segments[0].drawingStrokes.size(), 2u);
    d.endMultiStrokeFigureBuild();
    d.setViewer(nullptr);
}
