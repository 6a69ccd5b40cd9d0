// From a click on the draw tool's Color swatch to the colour picker painted on the screen, with
// the brush section the draw tool's picker shows, beside a shown canvas. The first open in a
// process also builds the picker and meets the canvas renderers' first use (on Mesa's software
// renderer their programs are compiled then); the later opens reopen the same picker.
// Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display (./vk bench ColourPickerOpen does).
//
// The time per iteration is the first open's of a fresh tool bar (manual time). Counters:
// - first_ms: the click to the picker's first paint, the first open in the process;
// - again_ms: the same for a picker closed and opened again, averaged;
// - rows_ms: the first open's click to every brush row showing its preview.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/color_picker_popup.h"
#include "panels/stroke_brush_panel_widget.h"
#include "panels/top_bar.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"
#include "widgets/brush_strip_row_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

namespace {

// Notes the first paint of any colour picker after it is armed.
class PickerPaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<ColorPickerPopup*>(watched))
            painted = true;
        return false;
    }
};

void clickButton(QPushButton* button)
{
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
}

bool rowsDrawn(const ColorPickerPopup* popup)
{
    const auto* panel = popup ? qobject_cast<StrokeBrushPanelWidget*>(popup->brushPage()) : nullptr;
    if (!panel || panel->brushRows().isEmpty())
        return false;
    for (BrushStripRowWidget* row : panel->brushRows())
        if (row->previewLabel()->pixmap().isNull())
            return false;
    return true;
}

// Milliseconds from the click to the picker's first paint; negative when none came in 20 s.
double clickToPaintMs(QPushButton* swatch, PickerPaintWatch& watch)
{
    watch.painted = false;
    QElapsedTimer clock;
    clock.start();
    clickButton(swatch);
    while (!watch.painted && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return watch.painted ? clock.nsecsElapsed() / 1e6 : -1.0;
}

void settle(int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

} // namespace

static void BM_ColourPickerOpen(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display");
        return;
    }
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.currentTool = Viewer::kDrawTool;
    auto viewer = std::make_unique<Viewer>();
    d.setViewer(viewer.get());
    viewer->setSceneSize(1920, 1080);
    viewer->resize(1280, 800);
    if (!showAndWaitForExposure(*viewer)) {
        state.SkipWithError("the canvas was not shown");
        return;
    }
    settle(300);
    PickerPaintWatch watch;
    qApp->installEventFilter(&watch);
    double first = -1.0;
    double rows = -1.0;
    double againTotal = 0.0;
    int agains = 0;
    for (auto _ : state) {
        TopBar bar;
        bar.resize(1600, 30);
        bar.colorButton->show();
        if (!showAndWaitForExposure(bar)) {
            state.SkipWithError("the tool bar was not shown");
            break;
        }
        QElapsedTimer sinceClick;
        sinceClick.start();
        const double ms = clickToPaintMs(bar.colorButton, watch);
        if (ms < 0.0) {
            state.SkipWithError("the picker did not paint");
            break;
        }
        if (first < 0.0) {
            first = ms;
            while (!rowsDrawn(bar.colorPopup()) && sinceClick.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            rows = sinceClick.nsecsElapsed() / 1e6;
        }
        state.SetIterationTime(ms / 1000.0);
        settle(100);
        for (int i = 0; i < 3; ++i) {
            bar.colorPopup()->close();
            settle(50);
            const double again = clickToPaintMs(bar.colorButton, watch);
            if (again >= 0.0) {
                againTotal += again;
                ++agains;
            }
            settle(50);
        }
        bar.colorPopup()->close();
    }
    qApp->removeEventFilter(&watch);
    d.setViewer(nullptr);
    viewer.reset();
    state.counters["first_ms"] = first;
    state.counters["again_ms"] = agains ? againTotal / agains : -1.0;
    state.counters["rows_ms"] = rows;
}
BENCHMARK(BM_ColourPickerOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
