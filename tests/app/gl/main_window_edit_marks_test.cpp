// The edit tool's marks switched from the tool options bar in the shown window: a stroke drawn
// with the draw tool and picked with the edit tool; "All" shows the figure's location dot and the
// stroke's anchors, "Segments" only the location dot, "Drawings" only the anchors. And the anchor
// picked in one drawing stays that drawing's when Select All takes in another.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

using cmdtest::command;

QPoint editMarksSegmentCentre(const SegmentedToggle& toggle, int index)
{
    return toggle.segmentRect(index, QRectF(toggle.contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
        .center()
        .toPoint();
}

// The location dot's fill, rgb(255, 127, 0), and an anchor's, rgb(168, 106, 221).
bool windowMarkOrange(QColor c)
{
    return c.red() > 230 && std::abs(c.green() - 127) < 25 && c.blue() < 40;
}

bool windowMarkPurple(QColor c)
{
    return std::abs(c.red() - 168) < 25 && std::abs(c.green() - 106) < 25 &&
           std::abs(c.blue() - 221) < 25;
}

int countMatching(const QImage& image, QRect box, bool (*matches)(QColor))
{
    int n = 0;
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += matches(image.pixelColor(x, y));
    return n;
}

TEST(MainWindowEditMarks, TheBarsSelectionToggleChoosesTheMarksShown)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    const canvaswin::CanvasMap map(*viewer);

    // A wavy stroke drawn with the draw tool.
    command("draw_tool")->trigger();
    const QPoint from = map.toWidget({-120, 40});
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 40; ++k)
        QTest::mouseMove(viewer, map.toWidget({-120 + 6.0 * k, 40 + 20 * std::sin(k * 0.3)}));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                        map.toWidget({120, 40 + 20 * std::sin(12.0)}));
    const Frame& frame = d.layers.at(std::size_t(d.activeLayer)).frames.at(d.currentFrame);
    ASSERT_EQ(frame.figures.size(), 1u);
    const Figure drawn = frame.figures.front();

    // Picked with the edit tool where it began.
    command("edit_tool")->trigger();
    ASSERT_EQ(d.currentTool, Viewer::kEditTool);
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    SegmentedToggle* toggle = bar->editSelectionModeToggle;
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, editMarksSegmentCentre(*toggle, 0));
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{drawn.id});

    const QPoint location = map.toWidget(drawn.location);
    // The stroke's band, away from the location dot.
    const QRect band(map.toWidget({-100, 0}), map.toWidget({120, 80}));
    struct Case
    {
        int segment;
        bool locationDot;
        bool anchors;
    } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier,
                          editMarksSegmentCentre(*toggle, c.segment));
        EXPECT_EQ(toggle->currentIndex(), c.segment);
        EXPECT_EQ(d.editSelectionMode, c.segment);
        viewer->update();
        QTest::qWait(300);
        const QImage shown = vktest::screenGrab(*viewer);
        EXPECT_EQ(!viewer->locationDots.empty(), c.locationDot);
        EXPECT_EQ(!viewer->strokeAnchorDotsPurple.empty() || !viewer->strokeAnchorDotsLilac.empty(),
                  c.anchors);
        EXPECT_EQ(
            countMatching(shown, QRect(location - QPoint(2, 2), QSize(5, 5)), windowMarkOrange) > 0,
            c.locationDot);
        EXPECT_EQ(countMatching(shown, band, windowMarkPurple) > 0, c.anchors);
    }
}

TEST(MainWindowEditMarks, AnAnchorPickedInOneDrawingIsNoneOfAnotherAfterSelectAll)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    command("edit_tool")->trigger();
    SegmentedToggle* toggle = window.topBarWidget()->editSelectionModeToggle;
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, editMarksSegmentCentre(*toggle, 0));

    // Two drawings of one filled square each, numbered alike inside (segment 1, stroke 0): B on
    // the left, A on the right, each root in its square's middle. A's top-right corner is picked
    // with the edit tool, then Select All takes in both. Where B comes first in the key, the
    // pick named a part of a figure no longer first and is forgotten: Delete deletes the two
    // drawings. Where A stays first, the pick is A's alone: B shows no picked anchor and no
    // handle line, and Delete takes the corner from A and leaves B as it was.
    auto squareDrawing = [](int id, double left) {
        Figure figure;
        figure.id = id;
        figure.setLocation(QPointF(left + 30.0, 0.0));
        Segment ink;
        ink.id = 1;
        DrawingStroke square = vktest::filledInkRect(QRectF(left, -30.0, 60.0, 60.0), Qt::blue);
        square.id = QStringLiteral("square%1").arg(id);
        ink.drawingStrokes.push_back(square);
        figure.addSegment(ink);
        return figure;
    };
    const int bId = 4;
    const int aId = 5;
    const QPointF corner(120.0, -30.0);
    for (const bool bFirst : {true, false}) {
        SCOPED_TRACE(bFirst ? "B first in the key" : "A first in the key");
        Frame& key = d.layers.at(std::size_t(d.activeLayer)).frames[d.currentFrame];
        if (bFirst)
            key.figures = {squareDrawing(bId, -120.0), squareDrawing(aId, 60.0)};
        else
            key.figures = {squareDrawing(aId, 60.0), squareDrawing(bId, -120.0)};
        d.onTweenFrame = false;
        d.selectedFigures.clear();
        d.verifyFigureSelection();
        d.updateViews(false);
        QApplication::processEvents();
        const canvaswin::CanvasMap map(*viewer);

        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({90.0, 0.0}));
        ASSERT_EQ(d.selectedFigures, std::vector<int>{aId});
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(corner));
        ASSERT_TRUE(d.drawingStrokeEditTarget.isValid());

        command("select_all")->trigger();
        ASSERT_EQ(d.selectedFigures.size(), 2u);
        ASSERT_EQ(d.selectedFigures.front(), bFirst ? bId : aId);
        viewer->update();
        QTest::qWait(300);
        EXPECT_FALSE(viewer->strokeAnchorDots.empty());
        if (bFirst) {
            EXPECT_TRUE(viewer->selectedStrokeAnchorDots.empty());
            EXPECT_TRUE(viewer->strokeHandleLines.empty());
        } else {
            EXPECT_FALSE(viewer->selectedStrokeAnchorDots.empty());
            for (const QPointF& p : viewer->selectedStrokeAnchorDots)
                EXPECT_LT(QLineF(p, corner).length(), 0.5)
                    << "a picked anchor at " << p.x() << ", " << p.y();
            EXPECT_FALSE(viewer->strokeHandleLines.empty());
            for (const QLineF& line : viewer->strokeHandleLines) {
                EXPECT_GT(line.p1().x(), 0.0) << "a handle line on B";
                EXPECT_GT(line.p2().x(), 0.0) << "a handle line on B";
            }
        }

        const Figure bBefore = *key.findFigure(bId);
        const std::size_t steps = Undo::instance().undos().size();
        viewer->setFocus();
        QTest::keyClick(viewer, Qt::Key_Delete);
        QApplication::processEvents();
        const Frame& after = d.layers.at(std::size_t(d.activeLayer)).frames.at(d.currentFrame);
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        if (bFirst) {
            EXPECT_TRUE(after.figures.empty()) << after.figures.size() << " figures left";
            continue;
        }
        ASSERT_EQ(after.figures.size(), 2u);
        const Figure* b = after.findFigure(bId);
        const Figure* a = after.findFigure(aId);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->segments.front().drawingStrokes.front().curves,
                  bBefore.segments.front().drawingStrokes.front().curves);
        const std::vector<ThickCubic>& aCurves = a->segments.front().drawingStrokes.front().curves;
        EXPECT_EQ(aCurves.size(), 3u) << "the corner taken from A";
        for (const ThickCubic& c : aCurves)
            EXPECT_GT(QLineF(c.p0, corner).length(), 0.5);
    }
}

} // namespace
