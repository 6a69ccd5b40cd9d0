// The brush panel's two costly paths. Run with QT_QPA_PLATFORM=xcb and a display to draw the
// previews with the canvas's GL renderers (as the program does); on the offscreen platform they
// are the raster previews.
// - BrushPanelSliderTick: one step of a held override slider over a 300-figure scene: the value
//   is stored through Director::setStrokeBrushPreset (the scene is marked modified and its caches
//   cleared), the changed brush is reported, and the brush's row preview is drawn again. Target:
//   at least 30 steps a second (items_per_second). Steady state: scene and panel built once.
// - BrushPanelTabSwitch40Uncached: a click on the favourites tab holding 40 presets none of whose
//   previews is cached, until the deferred row sync has drawn them all. Target: 300 ms or less.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/stroke_brush_panel_widget.h"
#include "viewer/viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSlider>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kSceneFigures = 300;

Figure brushBenchFigure(int id)
{
    Figure figure;
    figure.id = id;
    for (int s = 1; s <= 8; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s == 1 ? -1 : s - 1;
        segment.location = QPointF(10.0 + id, 3.0 * s);
        segment.length = 10.0;
        figure.segments.push_back(segment);
    }
    return figure;
}

void brushBenchScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Frame frame;
    for (int id = 1; id <= kSceneFigures; ++id)
        frame.figures.push_back(brushBenchFigure(id));
    d.layers[0].frames[0] = frame;
    d.currentFrame = 0;
}

// A canvas for GL previews when the platform can show one; null on the offscreen platform.
std::unique_ptr<Viewer> brushBenchCanvas()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return nullptr;
    auto viewer = std::make_unique<Viewer>();
    viewer->resize(320, 240);
    viewer->show();
    QCoreApplication::processEvents();
    if (!viewer->ensureOffscreenGlReady())
        return nullptr;
    Director::instance().setViewer(viewer.get());
    return viewer;
}

QToolButton* brushBenchRailButton(StrokeBrushPanelWidget& panel, const QString& key)
{
    for (QToolButton* button : panel.categoryRailButtons()) {
        if (button->property("panelTabKey").toString() == key)
            return button;
    }
    return nullptr;
}

} // namespace

static void BM_BrushPanelSliderTick(benchmark::State& state)
{
    brushBenchScene();
    std::unique_ptr<Viewer> canvas = brushBenchCanvas();
    StrokeBrushPanelWidget panel;
    StrokeBrushSettings brush;
    brush.index = 100;
    panel.setBrush(brush);
    panel.resize(StrokeBrushPanelWidget::kExpandedWidth, 600);
    panel.show();
    QCoreApplication::processEvents();
    QSlider* spacing = panel.overrideSlider(StrokeBrushPanelWidget::SpacingRow);
    emit spacing->sliderPressed();
    int value = spacing->minimum();
    for (auto _ : state) {
        value = value >= spacing->maximum() ? spacing->minimum() : value + 1;
        spacing->setValue(value);
        QCoreApplication::processEvents();
    }
    emit spacing->sliderReleased();
    state.SetItemsProcessed(state.iterations());
    state.counters["gl"] = canvas ? 1 : 0;
    Director::instance().setViewer(nullptr);
}
BENCHMARK(BM_BrushPanelSliderTick)->Unit(benchmark::kMillisecond);

static void BM_BrushPanelTabSwitch40Uncached(benchmark::State& state)
{
    brushBenchScene();
    std::unique_ptr<Viewer> canvas = brushBenchCanvas();
    Director& d = Director::instance();
    d.strokeBrushLibrary.entries.clear();
    for (int i = 0; i < 40; ++i) {
        StrokeBrushSettings preset;
        preset.index = 100 + i % 10;
        preset.hasSpacing = true;
        preset.spacing = 0.2 + 0.01 * i;
        d.strokeBrushLibrary.addEntry(preset, QStringLiteral("Preset %1").arg(i));
    }
    StrokeBrushPanelWidget panel;
    panel.resize(StrokeBrushPanelWidget::kCollapsedWidth, 600);
    panel.show();
    QCoreApplication::processEvents();
    QToolButton* favourites = brushBenchRailButton(panel, QStringLiteral("favorites"));
    QToolButton* plain = brushBenchRailButton(panel, QStringLiteral("builtin:0"));
    // Steady state: the stamps' tip textures and the renderers are made by a first, untimed
    // visit (that first visit is the growing case, reported as "first_ms").
    QElapsedTimer first;
    first.start();
    favourites->click();
    QCoreApplication::processEvents();
    state.counters["first_ms"] = double(first.elapsed());
    int shade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plain->click();
        // A new tint empties the preview cache.
        panel.setPreviewTint(QColor(20, 20, 40 + (shade++ % 200)));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        favourites->click();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(panel.brushRows().size());
    state.counters["drawn"] = double(panel.previewCacheSize());
    state.counters["gl"] = canvas ? 1 : 0;
    d.strokeBrushLibrary.entries.clear();
    Director::instance().setViewer(nullptr);
}
BENCHMARK(BM_BrushPanelTabSwitch40Uncached)->Unit(benchmark::kMillisecond)->Iterations(5);
