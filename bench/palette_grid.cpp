// What the palette panel's swatch grid costs for a large palette (500 swatches), through the real
// panel shown on the offscreen platform.
// - RebuildSwatchGrid500: the store announces the active palette again (as after any edit) and
//   the panel rebuilds its combo and the 500-button grid, reusing the buttons it has (target at
//   most 50 ms). Steady state: the panel is built and shown before the timing.
// - BuildSwatchGrid500FromEmpty: the combo switches from an empty palette to the 500-swatch one,
//   so every button is made, polished and shown, until the event loop has shown them.
// - ResizeKeepingSwatchSize500: the panel widened and narrowed by 5 pixels, within one swatch
//   size step, with the events that resize brings. Counter "icons_redrawn": swatch icons
//   replaced during the timing (expected 0: nothing is laid out or redrawn).
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "color/color_palette_store.h"
#include "director/core/director.h"
#include "panels/palette_panel_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QToolButton>

#include <chrono>
#include <memory>

namespace {

constexpr int kBenchSwatches = 500;

QString gridBenchPalette()
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    store.resetState();
    const QString id = store.createUserPalette(QStringLiteral("Bench"));
    ColorPalette* palette = store.mutablePaletteById(id);
    for (int i = 0; i < kBenchSwatches; ++i) {
        PaletteSwatch swatch;
        swatch.id = QStringLiteral("b%1").arg(i);
        swatch.name = QStringLiteral("Swatch %1").arg(i);
        // Every tenth swatch translucent, so the checker is part of the cost.
        swatch.paint = GradientData::solid(
            QColor((i * 37) % 256, (i * 91) % 256, (i * 13) % 256, i % 10 == 0 ? 128 : 255));
        palette->swatches.append(swatch);
    }
    return id;
}

// A shown panel whose swatch viewport is `viewportWidth` wide.
std::unique_ptr<PalettePanelWidget> gridBenchPanel(int viewportWidth)
{
    Director::resetInstance();
    // The program's own style sheet: every widget it shows is polished under it.
    if (qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(programStyleSheet());
    auto panel = std::make_unique<PalettePanelWidget>();
    panel->setCurrentPaintProvider([] { return GradientData::solid(Qt::black); });
    panel->resize(320, 200);
    panel->show();
    QCoreApplication::processEvents();
    const int extra = panel->width() - panel->swatchScrollArea()->viewport()->width();
    panel->resize(viewportWidth + extra, panel->height());
    QCoreApplication::processEvents();
    return panel;
}

void dropDeletedButtons()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

static void BM_RebuildSwatchGrid500(benchmark::State& state)
{
    const QString id = gridBenchPalette();
    auto panel = gridBenchPanel(200);
    ColorPaletteStore& store = ColorPaletteStore::instance();
    double totalMs = 0.0;
    double shownMs = 0.0;
    long rebuilds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        emit store.activePaletteChanged(id);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The new buttons are shown (polished, laid out) once the event loop runs.
        QCoreApplication::processEvents();
        shownMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++rebuilds;
        state.PauseTiming();
        dropDeletedButtons();
        state.ResumeTiming();
    }
    state.counters["ms_per_rebuild"] = rebuilds > 0 ? totalMs / double(rebuilds) : 0.0;
    state.counters["ms_until_shown"] = rebuilds > 0 ? shownMs / double(rebuilds) : 0.0;
    state.counters["buttons"] = double(panel->swatchButtons().size());
    state.counters["swatch_size"] = double(panel->swatchSize());
    panel.reset();
    dropDeletedButtons();
    store.resetState();
}
BENCHMARK(BM_RebuildSwatchGrid500)->Unit(benchmark::kMillisecond);

static void BM_BuildSwatchGrid500FromEmpty(benchmark::State& state)
{
    const QString big = gridBenchPalette();
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString empty = store.createUserPalette(QStringLiteral("Empty"));
    auto panel = gridBenchPanel(200);
    double totalMs = 0.0;
    long builds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.setActivePaletteId(empty);
        QCoreApplication::processEvents();
        dropDeletedButtons();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        store.setActivePaletteId(big);
        QCoreApplication::processEvents();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++builds;
    }
    state.counters["ms_until_shown"] = builds > 0 ? totalMs / double(builds) : 0.0;
    state.counters["buttons"] = double(panel->swatchButtons().size());
    panel.reset();
    dropDeletedButtons();
    store.resetState();
}
BENCHMARK(BM_BuildSwatchGrid500FromEmpty)->Unit(benchmark::kMillisecond);

static void BM_ResizeKeepingSwatchSize500(benchmark::State& state)
{
    gridBenchPalette();
    auto panel = gridBenchPanel(200);
    emit ColorPaletteStore::instance().palettesChanged();
    QCoreApplication::processEvents();
    const int baseWidth = panel->width();
    QList<qint64> icons;
    for (const QToolButton* button : panel->swatchButtons())
        icons << button->icon().cacheKey();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        panel->resize(baseWidth + (wide ? 5 : 0), panel->height());
        QCoreApplication::processEvents();
    }
    int redrawn = 0;
    for (int i = 0; i < icons.size() && i < panel->swatchButtons().size(); ++i)
        redrawn += panel->swatchButtons()[i]->icon().cacheKey() != icons[i] ? 1 : 0;
    state.counters["icons_redrawn"] = double(redrawn);
    state.counters["swatch_size"] = double(panel->swatchSize());
    panel.reset();
    dropDeletedButtons();
    ColorPaletteStore::instance().resetState();
}
BENCHMARK(BM_ResizeKeepingSwatchSize500)->Unit(benchmark::kMicrosecond);
