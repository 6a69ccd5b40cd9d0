// What the Library panel's start-up scan costs: 200 items that store a cover, read without
// parsing their scenes, and the time per item of items without a cover, read whole and drawn by
// the canvas (offscreen: its painter fallback).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "viewer/viewer.h"

#include <QTemporaryDir>

namespace {

constexpr int kItems = 200;

// One figure of a few bones on four keys.
std::vector<Frame> itemFrames()
{
    Figure figure = Utilities::instance().makeVrel();
    figure.id = 1;
    Frame frame;
    frame.figures.push_back(figure);
    return std::vector<Frame>(4, frame);
}

void BM_LibraryScanOfItemsWithCovers(benchmark::State& state)
{
    QTemporaryDir dir;
    Viewer canvas;
    Library writer;
    writer.setViewer(&canvas);
    const QString user = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(user);
    for (int i = 0; i < kItems; ++i)
        writer.saveItem(itemFrames(), {}, {}, {}, QString(), false, false,
                        QDir(user).filePath(QStringLiteral("item%1.vklib").arg(i)));
    for (auto _ : state) {
        Library library;
        library.setRoots(dir.filePath(QStringLiteral("none")), user);
        library.setViewer(&canvas);
        library.buildLibrary(true);
        benchmark::DoNotOptimize(library.getTiles().size());
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_LibraryScanOfItemsWithCovers)->Unit(benchmark::kMillisecond);

void BM_LibraryItemWithoutCoverReadAndDrawn(benchmark::State& state)
{
    QTemporaryDir dir;
    Viewer canvas;
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    int key = 0;
    for (const Frame& frame : itemFrames())
        d.layers[0].frames[key++] = frame;
    d.thumbnails.clear();
    const QString path = dir.filePath(QStringLiteral("bare.vklib"));
    d.saveXml(d.layers, false, path, true, nullptr);
    Library library;
    library.setViewer(&canvas);
    for (auto _ : state) {
        LibraryItem* tile = library.loadFile(path, true, nullptr);
        library.addFigure(tile, false);
        benchmark::DoNotOptimize(tile->getIcon().cacheKey());
        state.PauseTiming();
        delete tile;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryItemWithoutCoverReadAndDrawn)->Unit(benchmark::kMillisecond);

} // namespace
