// A colour dragged in the fill popup of the properties panel over 300 selected figures, at 30
// steps a second (one step every 33 ms on a manual clock, so each step passes the popup's drag
// coalescing and reaches the Director): what one step costs, from the pointer move on the
// saturation/value square to the recoloured selection. Target: each step under 16 ms. Steady
// state: the scene is built once and the drag stays open while the steps are timed; the release
// (the one undo step) is timed on its own.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/color_picker_popup.h"
#include "panels/properties.h"
#include "seams/manual_clock.h"
#include "widgets/saturation_value_picker.h"

#include <QApplication>
#include <QMouseEvent>

#include <chrono>

namespace {

constexpr int kSelectedFigures = 300;

Figure selectionDragFigure(int id)
{
    Figure figure;
    figure.id = id;
    for (int s = 1; s <= 12; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s == 1 ? -1 : s - 1;
        segment.type = s % 3 == 0 ? 1 : 0;
        segment.location = QPointF(10.0 + id, 2.0 * s);
        segment.length = 12.0;
        figure.segments.push_back(segment);
    }
    return figure;
}

void selectionDragScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Frame frame;
    d.selectedFigures.clear();
    for (int id = 1; id <= kSelectedFigures; ++id) {
        frame.figures.push_back(selectionDragFigure(id));
        d.selectedFigures.push_back(id);
    }
    d.layers[0].frames[0] = frame;
    d.selectedFrames.clear();
    d.currentFrame = 0;
    d.playhead = 0;
}

void sendSquareMouse(QWidget* square, QEvent::Type type, const QPoint& at)
{
    QMouseEvent event(type, QPointF(at), square->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(square, &event);
}

} // namespace

// One iteration is one step of the drag.
static void BM_FillPopupDragOver300Figures(benchmark::State& state)
{
    selectionDragScene();
    ManualClock clock;
    Clock* previous = installClock(&clock);
    Director& d = Director::instance();
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    ColorPickerPopup* popup = panel.popups().fill;
    popup->setGradient(GradientData::solid(QColor(255, 0, 0)));
    auto* square = popup->findChild<SaturationValuePicker*>();
    sendSquareMouse(square, QEvent::MouseButtonPress, QPoint(20, 20));
    double stepMs = 0.0;
    long steps = 0;
    int x = 20;
    for (auto _ : state) {
        clock.advance(ColorPickerPopup::kColorDragThrottleMs);
        x = x >= 170 ? 20 : x + 1;
        const auto start = std::chrono::steady_clock::now();
        sendSquareMouse(square, QEvent::MouseMove, QPoint(x, 200 - x));
        stepMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++steps;
    }
    const auto releaseStart = std::chrono::steady_clock::now();
    sendSquareMouse(square, QEvent::MouseButtonRelease, QPoint(x, 200 - x));
    const double releaseMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - releaseStart)
            .count();
    state.counters["ms_per_step"] = steps > 0 ? stepMs / double(steps) : 0.0;
    state.counters["release_ms"] = releaseMs;
    state.counters["undo_steps"] = double(Undo::instance().undos().size());
    d.setProperties(nullptr);
    installClock(previous);
}
BENCHMARK(BM_FillPopupDragOver300Figures)->Unit(benchmark::kMillisecond);
