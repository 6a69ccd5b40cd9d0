// The edit tool's marks switched from the tool options bar in the shown window: a stroke drawn
// with the draw tool and picked with the edit tool; "All" shows the figure's location dot and the
// stroke's anchors, "Segments" only the location dot, "Drawings" only the anchors.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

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
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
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

} // namespace
