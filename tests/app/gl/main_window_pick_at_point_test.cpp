// What a left press on the canvas picks in the shown window, as the tool, the edit tool's
// selection mode (the tool options bar's toggle), the middle dots (their command) and the keys
// held decide: a stick figure, a drawing, a polyfill and a one-segment figure showing a clip.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <optional>

namespace {

using cmdtest::command;

// The ids each row of the table expects back. The figure ids all differ, so the selected id alone
// tells which figure a press picked. kPickPolyfill is an id inside its figure, and kPickClip is
// the group id that the host's bone refers to.
constexpr int kPickStick = 10;
constexpr int kPickDrawing = 20;
constexpr int kPickPolyfillFigure = 30;
constexpr int kPickPolyfill = 1;
constexpr int kPickClipFigure = 40;
constexpr int kPickClip = 77;

// The location is an offset from the parent's tip, and parent -1 means the figure's root. Bone 2
// of the stick has offset (0, 150) from bone 1's tip at (-100, -150), so its own tip lies at
// (-100, 0).
Segment pickBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

// The stick figure: from (-300, -150) bone 1 to (-100, -150), its middle point at (-200, -150),
// then bone 2 down to (-100, 0).
Figure pickStickFigure()
{
    Figure f;
    f.id = kPickStick;
    f.location = QPointF(-300, -150);
    f.addSegment(pickBone(1, -1, {200, 0}));
    f.addSegment(pickBone(2, 1, {0, 150}));
    return f;
}

// The drawing: one filled square stroke from (100, -250) to (200, -150) in an ink segment of a
// figure at the origin.
Figure pickDrawingFigure()
{
    // The top edge lies at y = -250 and the fill reaches down to -150. The rows use both: (150,
    // -250) is on the outline, (150, -200) in the middle of the fill.
    DrawingStroke square = vktest::filledInkRect(QRectF(100, -250, 100, 100), QColor(30, 30, 200));
    square.id = QStringLiteral("square");
    Segment ink;
    ink.id = 1;
    ink.drawingStrokes.push_back(square);
    Figure f;
    f.id = kPickDrawing;
    f.addSegment(ink);
    return f;
}

// The polyfill figure: from (-300, 100) joints 3 (-200, 100), 5 (-200, 200), 7 (-300, 200), and a
// polyfill through the root and all three, the square between them.
Figure pickPolyfillFigure()
{
    Figure f;
    f.id = kPickPolyfillFigure;
    f.location = QPointF(-300, 100);
    f.addSegment(pickBone(3, -1, {100, 0}));
    f.addSegment(pickBone(5, 3, {0, 100}));
    f.addSegment(pickBone(7, 5, {-100, 0}));
    Polyfill fill;
    fill.id = kPickPolyfill;
    // Id -1 is the figure's root, the same value that marks a bone without a parent. With it the
    // outline has its fourth corner at (-300, 100).
    for (int id : {-1, 3, 5, 7})
        fill.addSegmentId(id);
    f.polyfills.push_back(fill);
    // The marker's position sets where the polyfill is drawn among the bones. The size is read
    // before the call, so it is 3, the place after all three bones.
    f.insertPolyfillMarker(kPickPolyfill, static_cast<int>(f.segments.size()));
    return f;
}

// A one-segment figure at (250, 0) whose bone shows a clip holding a red bar.
void putPickClip(Director& d)
{
    Figure ink;
    ink.id = 1;
    ink.thickness = 2.0;
    Segment segment = pickBone(1, -1, {0, 20});
    // The bar is 300 by 40 around the clip's origin. Its red is what the test looks for on the
    // screen, so no other wide shape in the scene may be red; the drawing is blue for that matter.
    segment.drawingStrokes.push_back(
        vktest::filledInkRect(QRectF(-150, -20, 300, 40), QColor(220, 20, 20)));
    ink.segments.push_back(segment);
    Group clip;
    clip.id = kPickClip;
    clip.length = 400.0;
    clip.width = 400.0;
    clip.layers.emplace_back();
    clip.layers[0].frames[0].figures.push_back(ink);
    d.groups.push_back(clip);

    Figure host;
    host.id = kPickClipFigure;
    host.location = QPointF(250, 0);
    Segment bone = pickBone(1, -1, {0, 200});
    // The bone finds its clip by this id. The host must keep exactly one bone: the last row of the
    // table relies on a lone bone with a clip being picked as the whole figure.
    bone.segGroupId = kPickClip;
    host.segments.push_back(bone);
    d.layers.at(std::size_t(d.activeLayer)).frames[d.currentFrame].figures.push_back(host);
}

// The test passes a selection mode as the index, so the modes 0, 1 and 2 must match the order of
// the toggle's segments from the first on.
QPoint pickToggleCentre(const SegmentedToggle& toggle, int index)
{
    return toggle.segmentRect(index, QRectF(toggle.contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
        .center()
        .toPoint();
}

// All rows run in one window on one scene. Each sets the tool, mode and dots, empties the
// selection, presses, checks what was picked, then drags, releases and compares the figures with
// copies taken before the press.
TEST(MainWindowPickAtPoint, ToolModeDotsAndKeysDecideWhatAPressPicks)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    // A reference into the director's layers that is used until the last row, so nothing in
    // between may replace the layer or this key.
    Frame& frame = d.layers.at(std::size_t(d.activeLayer)).frames.at(d.currentFrame);
    frame.figures = {pickStickFigure(), pickDrawingFigure(), pickPolyfillFigure()};
    putPickClip(d);
    // The ids were given by hand, so each is made known to Utilities. The loop comes after
    // putPickClip so that it also covers the clip's host.
    for (const Figure& f : frame.figures)
        Utilities::instance().setUsedFigureId(f.id);
    // The key was filled directly and not through a command, so its paths are built and the cached
    // frame is dropped here, before the canvas is painted and grabbed.
    d.buildPainterPaths(frame, 0, kPickPolyfillFigure);
    d.invalidateFinalFrameCache();
    const canvaswin::CanvasMap map(*viewer);

    // Where the clip's bar shows on the canvas: the rows with a wide run of red (the bone's tip
    // dot below it is red too, but narrow).
    viewer->update();
    // The update only asks for a paint. The wait runs the event loop, so that the paint happens
    // before the grab.
    QTest::qWait(300);
    const QImage shown = vktest::screenGrab(*viewer);
    QRect bar;
    // Uniting single pixels gives the span from the first red pixel of a row to its last, not
    // their number: red at x = 100 and x = 140 alone gives a width of 41. Only rows spanning more
    // than 30 pixels join the bar.
    for (int y = 0; y < shown.height(); ++y) {
        QRect row;
        for (int x = 0; x < shown.width(); ++x)
            if (canvaswin::isHostRed(shown.pixelColor(x, y)))
                row |= QRect(x, y, 1, 1);
        if (row.width() > 30)
            bar |= row;
    }
    ASSERT_FALSE(bar.isEmpty()) << "the clip is not drawn";
    // The press point is taken from what was painted and turned back into scene units, so the test
    // needs no assumption about how the clip is placed or scaled along its bone.
    const QPointF onClip = viewer->eventScenePoint(QPointF(bar.center()));

    TopBar* topBar = window.topBarWidget();
    ASSERT_NE(topBar, nullptr);
    QAction* middleDots = command("toggle_middle_dots");
    ASSERT_NE(middleDots, nullptr);

    // A spot away from all the figures. The stick's points follow from its bones: bone 1 ends at
    // (-100, -150), and halfway from (-300, -150) is (-200, -150). The polyfill's point is the
    // centre of its square.
    const QPointF empty(-20, 330);
    const QPointF stickJoint(-100, -150);
    const QPointF stickMiddle(-200, -150);
    const QPointF drawingEdge(150, -250);
    const QPointF drawingInside(150, -200);
    const QPointF polyfillInside(-250, 150);
    // A point outside the canvas would pick nothing, and rows that expect no selection would then
    // pass for the wrong reason.
    for (const QPointF& p : {empty, stickJoint, stickMiddle, drawingEdge, polyfillInside, onClip})
        ASSERT_TRUE(viewer->rect().contains(map.toWidget(p))) << p.x() << ", " << p.y();

    // The modes serve both as positions on the toggle and as the values compared with the
    // director's editSelectionMode. kNoMode marks the move tool's rows, which leave the toggle
    // alone.
    constexpr int kAll = 0;
    constexpr int kSegments = 1;
    constexpr int kDrawings = 2;
    constexpr int kNoMode = -1;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers altControl = Qt::AltModifier | Qt::ControlModifier;
    // The rows are filled by position, so a new field belongs at the end with a default, or every
    // row has to change.
    struct Row
    {
        const char* what;
        const char* tool;
        int mode;
        bool dots;
        Qt::KeyboardModifiers keys;
        std::optional<QPointF> before; // a click that leaves something selected first
        QPointF point;
        int figure; // the one selected figure, -1 none
        // Ids, with -1 for none. A figure can be selected without either: the drawing's row
        // expects its figure, but no segment and no polyfill.
        int segment;
        int polyfill;
        bool middle = false;       // the press grabbed a middle point
        QPoint drag{0, 0};         // then dragged by this many canvas pixels
        bool curveToggled = false; // the stick's bone 1 changed its curve type
    } rows[] = {
        {"edit, all: the joint", "edit_tool", kAll, true, none, {}, stickJoint, kPickStick, 1, -1},
        {"edit, drawings: no joint",
         "edit_tool",
         kDrawings,
         true,
         none,
         {},
         stickJoint,
         -1,
         -1,
         -1},
        {"edit, drawings: empty canvas empties", "edit_tool", kDrawings, true, none, drawingInside,
         empty, -1, -1, -1},
        {"edit, all: the drawing",
         "edit_tool",
         kAll,
         true,
         none,
         {},
         drawingEdge,
         kPickDrawing,
         -1,
         -1},
        {"edit, segments: no drawing",
         "edit_tool",
         kSegments,
         true,
         none,
         {},
         drawingEdge,
         -1,
         -1,
         -1},
        {"edit, segments: no fill",
         "edit_tool",
         kSegments,
         true,
         none,
         {},
         drawingInside,
         -1,
         -1,
         -1},
        {"edit, all: the polyfill",
         "edit_tool",
         kAll,
         true,
         none,
         {},
         polyfillInside,
         kPickPolyfillFigure,
         -1,
         kPickPolyfill},
        {"edit, segments: no polyfill",
         "edit_tool",
         kSegments,
         true,
         none,
         {},
         polyfillInside,
         -1,
         -1,
         -1},
        {"move, dots: the middle point",
         "move_tool",
         kNoMode,
         true,
         none,
         {},
         stickMiddle,
         kPickStick,
         1,
         -1,
         true},
        {"move, no dots: the bone's body",
         "move_tool",
         kNoMode,
         false,
         none,
         {},
         stickMiddle,
         kPickStick,
         1,
         -1,
         false},
        {"move, dots, Control: no middle point",
         "move_tool",
         kNoMode,
         true,
         Qt::ControlModifier,
         {},
         stickMiddle,
         -1,
         -1,
         -1,
         false},
        {"move, dots, Alt+Control: the curve type, no drag",
         "move_tool",
         kNoMode,
         true,
         altControl,
         {},
         stickMiddle,
         kPickStick,
         1,
         -1,
         true,
         {40, 30},
         true},
        // On the bone, where its body would be picked, were it not a lone bone showing a clip
        // (without dots: the bar's centre is also the bone's middle point).
        {"move: the clip body moves the whole figure",
         "move_tool",
         kNoMode,
         false,
         none,
         {},
         onClip,
         kPickClipFigure,
         -1,
         -1,
         false,
         {40, 30}},
    };

    // The rows share the director's state, so each has to set up all it depends on and not count
    // on what the row before left.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        command(row.tool)->trigger();
        if (row.mode != kNoMode) {
            SegmentedToggle* toggle = topBar->editSelectionModeToggle;
            ASSERT_TRUE(toggle->isVisible());
            QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier,
                              pickToggleCentre(*toggle, row.mode));
            ASSERT_EQ(d.editSelectionMode, row.mode);
        }
        // Triggering flips the command, so it is done only when the state differs from the row's.
        if (middleDots->isChecked() != row.dots)
            middleDots->trigger();
        ASSERT_EQ(d.drawMiddleDots, row.dots);
        // This click runs with the row's own tool and no keys held. It clears what the row before
        // selected, so a row that expects -1 cannot pass or fail on an old selection.
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(empty));
        ASSERT_TRUE(d.selectedFigures.empty());
        if (row.before) {
            QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(*row.before));
            ASSERT_FALSE(d.selectedFigures.empty());
        }

        // Copies, not references: the figures in the key may change during the drag, and the
        // checks below need the values from before the press.
        const Figure stick = *frame.findFigure(kPickStick);
        const Figure clipHost = *frame.findFigure(kPickClipFigure);
        const QPoint from = map.toWidget(row.point);
        // The selection is checked between the press and the first move, so the values are those
        // the press alone produced.
        QTest::mousePress(viewer, Qt::LeftButton, row.keys, from);
        EXPECT_EQ(d.selectedFigures,
                  row.figure == -1 ? std::vector<int>{} : std::vector<int>{row.figure});
        EXPECT_EQ(d.selectedSegment, row.segment);
        EXPECT_EQ(d.selectedPolyfill, row.polyfill);
        EXPECT_EQ(d.middlePointDrag, row.middle);
        // The product is divided last and rounded to whole pixels: a drag of (40, 30) passes (10,
        // 8), (20, 15) and (30, 23) before it ends at (40, 30). Rows without a drag send all four
        // moves to the pressed point.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewer, from + row.drag * step / 4);
        QTest::mouseRelease(viewer, Qt::LeftButton, row.keys, from + row.drag);
        QTest::qWait(20);

        // The stick must stay where it was in every row, also in the Alt+Control row that drags by
        // (40, 30): there the press may change only bone 1's curve type.
        const Figure& stickAfter = *frame.findFigure(kPickStick);
        EXPECT_EQ(stickAfter.segments[0].bendy,
                  row.curveToggled ? !stick.segments[0].bendy : stick.segments[0].bendy);
        EXPECT_EQ(stickAfter.location, stick.location);
        EXPECT_EQ(stickAfter.segments[0].location, stick.segments[0].location);
        EXPECT_EQ(stickAfter.segments[1].location, stick.segments[1].location);
        const Figure& hostAfter = *frame.findFigure(kPickClipFigure);
        // True only for the last row. Its drag is in pixels and figures are placed in scene units,
        // so at 0.5 units a pixel (40, 30) would move the host by (20, 15).
        const bool clipDragged = row.figure == kPickClipFigure && row.drag != QPoint(0, 0);
        const QPointF moved = clipDragged ? QPointF(row.drag) * map.unitsPerPixel : QPointF(0, 0);
        EXPECT_NEAR(hostAfter.location.x(), clipHost.location.x() + moved.x(), 1e-6);
        EXPECT_NEAR(hostAfter.location.y(), clipHost.location.y() + moved.y(), 1e-6);
        // The host's location carries the whole move. A changed bone offset would mean that the
        // bone was dragged and not the figure.
        EXPECT_EQ(hostAfter.segments[0].location, clipHost.segments[0].location);
    }
}

} // namespace
