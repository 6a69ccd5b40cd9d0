// The brush panel beside a real canvas: its rows are drawn by the canvas's own GL renderers.
#include "panels/stroke_brush_panel_widget.h"

#include "brushes/stamp_brush_catalog.h"
#include "director/core/director.h"
#include "viewer/viewer.h"
#include "widgets/brush_strip_row_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const bool kBrushPanelWindowResets = [] {
    vktest::addSingletonReset([] { Director::resetInstance(); });
    return true;
}();

// How many pixels of the preview are drawn at all, and how many of them in the tint's hue (blue
// above red and green: stamps jitter hue and lightness around the tint, so no exact colour).
struct BrushPreviewInk
{
    int tinted = 0;
    int drawn = 0;
};

BrushPreviewInk brushPreviewInk(const QImage& image)
{
    BrushPreviewInk ink;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            ++ink.drawn;
            if (c.blue() > c.red() + 30 && c.blue() > c.green())
                ++ink.tinted;
        }
    }
    return ink;
}

} // namespace

TEST(BrushPanelWindow, StampTileAndTaperRowsAreDrawnByTheCanvas)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* viewer = new Viewer(&window);
    viewer->setMinimumSize(320, 320);
    layout->addWidget(viewer, 1);
    Director::instance().setViewer(viewer);
    // The canvas goes with the window: the Director must not keep it, even after a failure.
    const std::unique_ptr<void, void (*)(void*)> forgetCanvas(
        viewer, [](void*) { Director::instance().setViewer(nullptr); });
    auto* panel = new StrokeBrushPanelWidget(&window);
    layout->addWidget(panel);
    window.resize(900, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(viewer->ensureOffscreenGlReady());

    const QColor tint(20, 90, 200);
    panel->setPreviewTint(tint);
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/brush_panel");
    QDir().mkpath(folder);

    struct Case
    {
        int index;
        const char* name;
    };
    // Foliage (a generated stamp), a generated tile texture and Strong Taper.
    for (const Case& c : {Case{100, "stamp"}, Case{5, "tile"}, Case{51, "taper"}}) {
        SCOPED_TRACE(c.name);
        const int stampDraws = viewer->stampGlDraws;
        StrokeBrushSettings brush;
        brush.index = c.index;
        panel->setBrush(brush);
        // The rows' previews are drawn after the panel shows, a few per pass of the event loop.
        BrushStripRowWidget* shown = nullptr;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            shown = nullptr;
            for (BrushStripRowWidget* row : panel->brushRows()) {
                if (row->brushIndex() == c.index)
                    shown = row;
            }
            if (shown && !shown->previewLabel()->pixmap().isNull())
                break;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isChecked());
        const QPixmap preview = shown->previewLabel()->pixmap();
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.height(), 28);
        const BrushPreviewInk ink = brushPreviewInk(preview.toImage());
        EXPECT_GT(ink.drawn, 40);
        EXPECT_GT(ink.tinted, ink.drawn / 2);
        if (c.index >= 100) {
            EXPECT_GT(viewer->stampGlDraws, stampDraws);
        }
        EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/%1.png").arg(c.name)));
    }

    // The controls column of a stamp, for a person to look at.
    StrokeBrushSettings stamp;
    stamp.index = 100;
    panel->setBrush(stamp);
    for (QToolButton* button : panel->findChildren<QToolButton*>()) {
        if (button->accessibleName() == QLatin1String("Adjust brush") && !button->isChecked())
            button->click();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), 578);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/stamp_controls.png")));
}
