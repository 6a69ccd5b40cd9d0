// What the palette section costs a colour picker. Pickers are built by the dozen (every effect
// card owns some) and most never open, so building one must not build its palette panel: the
// first figure is a picker that is only built, the second a picker built and opened once, which
// builds the panel with the nine built-in palettes in its combo and the 32 swatches of the first.
// Steady state: the palettes are loaded once before the timing; destroying is not timed.
#include <benchmark/benchmark.h>

#include "color/color_palette_store.h"
#include "panels/color_picker_popup.h"

#include <QApplication>

#include <memory>

namespace {

void loadBenchPalettes()
{
    static bool loaded = false;
    if (!loaded) {
        ColorPaletteStore::instance().initialize(nullptr);
        loaded = true;
    }
}

template <typename Use> void benchPicker(benchmark::State& state, Use use)
{
    loadBenchPalettes();
    for (auto _ : state) {
        auto popup = std::make_unique<ColorPickerPopup>();
        use(*popup);
        state.PauseTiming();
        popup.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

static void BM_BuildColourPickerNeverOpened(benchmark::State& state)
{
    benchPicker(state, [](ColorPickerPopup& popup) { benchmark::DoNotOptimize(&popup); });
}
BENCHMARK(BM_BuildColourPickerNeverOpened)->Unit(benchmark::kMillisecond);

static void BM_BuildAndFirstOpenColourPicker(benchmark::State& state)
{
    benchPicker(state, [](ColorPickerPopup& popup) {
        popup.openAt(QPoint(100, 100));
        benchmark::DoNotOptimize(popup.paletteArea());
    });
}
BENCHMARK(BM_BuildAndFirstOpenColourPicker)->Unit(benchmark::kMillisecond);
