// A person opens the stroke colour from the tool options bar: the brush page beside the colours
// shows each brush row's sample stroke, drawn by the shown canvas.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "director/core/director.h"
#include "panels/color_picker_brush_page.h"
#include "panels/color_picker_popup.h"
#include "panels/stroke_brush_panel_widget.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/brush_strip_row_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using cmdtest::command;

TEST(MainWindowBrushPicker, TheActiveStampBrushRowShowsItsSampleStrokeDrawnByTheCanvas)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    command("draw_tool")->trigger();
    ASSERT_EQ(d.currentTool, 4);
    d.activeProfile().ink.brush = StrokeBrushSettings();
    d.activeProfile().ink.brush.index = 100; // the first stamp brush
    d.activeProfile().brush.color = QColor(20, 90, 200);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    const int stampDrawsBefore = viewer->stampGlDraws;

    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->colorButton->isVisible());
    QTest::mouseClick(bar->colorButton, Qt::LeftButton);
    ColorPickerPopup* popup = bar->colorPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 3000));
    auto* panel = qobject_cast<StrokeBrushPanelWidget*>(popup->brushPage());
    ASSERT_NE(panel, nullptr) << "the stroke colour offers the brush page";
    ASSERT_TRUE(panel->isVisible());

    // The rows' samples are drawn after the page shows, a few per pass of the event loop.
    BrushStripRowWidget* row = nullptr;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        row = nullptr;
        for (BrushStripRowWidget* r : panel->brushRows())
            if (r->brushIndex() == 100)
                row = r;
        if (row && !row->previewLabel()->pixmap().isNull())
            break;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isChecked()) << "the active brush's row is the chosen one";
    const QImage sample =
        row->previewLabel()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(sample.isNull());
    // A stamp sample is made of the canvas's stamps, not the painter-only stand-in.
    EXPECT_GT(viewer->stampGlDraws, stampDrawsBefore);

    // The swing runs from 6 % to 94 % of the row's width and crosses the row's middle height
    // half way along; stamps are at most 18 pixels across, so nothing lies more than 9 pixels
    // outside that span. The ink takes the stroke colour's hue.
    const double w = sample.width() / sample.devicePixelRatio();
    const double ratio = sample.devicePixelRatio();
    int drawn = 0, tinted = 0, outside = 0, nearMiddle = 0;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x) {
            const QColor c = sample.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            ++drawn;
            if (c.blue() > c.red() + 30 && c.blue() > c.green())
                ++tinted;
            const double rx = x / ratio;
            if (rx < 0.06 * w - 10 || rx > 0.94 * w + 10)
                ++outside;
            if (std::abs(rx - 0.5 * w) < 4 && std::abs(y / ratio - sample.height() / ratio / 2) < 4)
                ++nearMiddle;
        }
    }
    EXPECT_GT(drawn, 40);
    EXPECT_GT(tinted, drawn / 2);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(nearMiddle, 0);
    popup->dismiss();
}

} // namespace
