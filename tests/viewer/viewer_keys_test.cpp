// The tool eyedropper (Control with Alt over the canvas) and the brush overlay of the freehand
// tools, on a canvas that is never shown.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "widgets/draw_brush_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// At zoom 1 with the scene origin in the middle of a 400 x 300 widget.
class CanvasOverlay : public ::testing::Test
{
protected:
    // Director is a singleton that outlives each fixture, so the layers, tool and modifier
    // override are replaced here before every test. The brush profile is not touched, so a test
    // that depends on its colour or thickness sets that value itself.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        viewer.resize(400, 300);
        // Because the widget is never shown, the viewer's own size fields are filled in by hand
        // and must agree with the resize() above.
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.origin = QPointF(200, 150);
        // Stands in for reading a pixel: it records the requested point and returns one fixed,
        // fully opaque colour, so tests can count samples and tell the sampled alpha (255) from
        // the tool's.
        viewer.sampleColorOverride = [this](const QPoint& p) {
            sampledAt.push_back(p);
            return QColor(10, 200, 30);
        };
    }

    // Sends the event synchronously, so expectations can follow at once. `b` is the button that
    // caused the event and `bs` the buttons still held after it: Left/Left for a press,
    // NoButton/Left for a drag, Left/NoButton for a release. The widget position also serves as
    // the global one.
    void mouse(QEvent::Type type, QPointF widget, Qt::MouseButton b, Qt::MouseButtons bs,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent event(type, widget, widget, b, bs, mods);
        QApplication::sendEvent(&viewer, &event);
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::vector<QPoint> sampledAt;
};

// The sampled colour becomes the draw tool's colour, keeping the tool's own transparency.
TEST_F(CanvasOverlay, ControlAltPressSamplesAColourInsteadOfDrawing)
{
    d.activeProfile().brush.color = QColor(0, 0, 0, 128);
    const auto mods = Qt::ControlModifier | Qt::AltModifier;
    d.toolModifiersOverride = ToolModifiers{true, true, false};
    mouse(QEvent::MouseButtonPress, {230, 170}, Qt::LeftButton, Qt::LeftButton, mods);
    EXPECT_TRUE(viewer.toolEyedropperActive);
    ASSERT_EQ(sampledAt.size(), 1u);
    // The sampler gets widget coordinates; relative to the scene origin at (200, 150) the same
    // point would be (30, 20).
    EXPECT_EQ(sampledAt[0], QPoint(230, 170));
    // The remembered colour stays opaque as sampled, while the brush colour below takes its red,
    // green and blue but keeps alpha 128.
    EXPECT_EQ(viewer.lastEyedropperColor, QColor(10, 200, 30));
    EXPECT_EQ(d.activeProfile().brush.color, QColor(10, 200, 30, 128));
    EXPECT_TRUE(viewer.eyedropperCursorShown);
    EXPECT_EQ(viewer.cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(viewer.brushOverlay->isVisibleTo(&viewer));
    // Neither a pressed pointer nor a stroke point may remain, or the later moves could continue a
    // stroke.
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.drawing->points.empty());

    // Moves are consumed; the colour was taken once, at the press.
    mouse(QEvent::MouseMove, {260, 170}, Qt::NoButton, Qt::LeftButton, mods);
    EXPECT_EQ(sampledAt.size(), 1u);
    mouse(QEvent::MouseButtonRelease, {260, 170}, Qt::LeftButton, Qt::NoButton, mods);
    EXPECT_FALSE(viewer.toolEyedropperActive);

    // Letting go of the keys brings the overlay's blank cursor back over the canvas.
    d.toolModifiersOverride = ToolModifiers{};
    mouse(QEvent::MouseMove, {250, 160}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(viewer.eyedropperCursorShown);
    EXPECT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
    EXPECT_EQ(viewer.cursor().shape(), Qt::BlankCursor);
}

// Asks the predicate directly, without sending events. Adding Shift or dropping Alt turns it off
// for the draw tool, and the pencil and eraser refuse even the right keys.
TEST_F(CanvasOverlay, TheEyedropperNeedsExactlyControlAltAndAColourTool)
{
    const struct
    {
        int tool;
        Qt::KeyboardModifiers mods;
        bool active;
    } cases[] = {
        {Viewer::kDrawTool, Qt::ControlModifier | Qt::AltModifier, true},
        {13, Qt::ControlModifier | Qt::AltModifier, true},
        {17, Qt::ControlModifier | Qt::AltModifier, true},
        {Viewer::kDrawTool, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, false},
        {Viewer::kDrawTool, Qt::ControlModifier, false},
        {Viewer::kPencilTool, Qt::ControlModifier | Qt::AltModifier, false},
        {Viewer::kEraserTool, Qt::ControlModifier | Qt::AltModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        d.currentTool = c.tool;
        EXPECT_EQ(viewer.toolEyedropperModifierActive(c.mods), c.active);
    }
}

TEST_F(CanvasOverlay, ControlAltKeysShowTheCrossCursorUntilOneIsReleased)
{
    // Set by hand because this test sends no mouse move that would mark the pointer as hovering.
    viewer.freehandHover = true;
    viewer.refreshDrawBrushOverlay();
    EXPECT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&viewer, &control);
    EXPECT_FALSE(viewer.eyedropperCursorShown);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(&viewer, &alt);
    EXPECT_TRUE(viewer.eyedropperCursorShown);
    EXPECT_FALSE(viewer.brushOverlay->isVisibleTo(&viewer));
    // The release carries the modifiers left afterwards, here Control alone, which is not enough
    // to keep the eyedropper cursor.
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier);
    QApplication::sendEvent(&viewer, &altUp);
    EXPECT_FALSE(viewer.eyedropperCursorShown);
    EXPECT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
}

// The radius is in widget pixels: thickness 12 at zoom 2 gives 12 / 2 × 2 = 12. The centre follows
// the pointer and does not scale.
TEST_F(CanvasOverlay, TheBrushCircleIsHalfTheThicknessTimesTheZoomWithABlankCursor)
{
    d.activeProfile().brush.thickness = 12.0;
    const struct
    {
        double zoom;
        double radius;
    } cases[] = {{1.0, 6.0}, {2.0, 12.0}, {0.5, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        viewer.zoom = c.zoom;
        // The move after each zoom change is what brings the overlay up to date before it is
        // checked.
        mouse(QEvent::MouseMove, {250, 160}, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
        EXPECT_DOUBLE_EQ(viewer.brushOverlay->radius, c.radius);
        EXPECT_EQ(viewer.brushOverlay->center, QPointF(250, 160));
        EXPECT_EQ(viewer.cursor().shape(), Qt::BlankCursor);
    }
    // A tool that draws no freehand ink hides it and gives the cursor back.
    d.currentTool = Viewer::kMoveTool;
    // Changing the tool field sends no event, so the overlay is refreshed explicitly.
    viewer.refreshDrawBrushOverlay();
    EXPECT_FALSE(viewer.brushOverlay->isVisibleTo(&viewer));
    EXPECT_EQ(viewer.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasOverlay, APenTouchShrinksTheCircleButNeverBelowHalfAUnit)
{
    d.activeProfile().brush.thickness = 10.0;
    // Precondition for the numbers below: without pressure scaling, thickness 10 would give a
    // radius of 5, not 2.
    ASSERT_TRUE(d.getDrawPressure());
    // Called directly because the mouse() helper has no way to pass a pressure.
    viewer.processPointer(QEvent::TabletPress, {200, 150}, {200, 150}, 0.4, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier, nullptr, 0);
    EXPECT_DOUBLE_EQ(viewer.brushOverlay->radius, 2.0); // 10 × 0.4 / 2
    viewer.processPointer(QEvent::TabletMove, {201, 150}, {201, 150}, 0.01, Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier, nullptr, 0);
    viewer.refreshDrawBrushOverlay();
    // Pressure 0.01 alone would give 10 × 0.01 / 2 = 0.05, so this value comes from the lower
    // limit.
    EXPECT_DOUBLE_EQ(viewer.brushOverlay->radius, 0.5);
}
