// What the palette store costs at start-up: reading the nine built-in palettes from the resources
// and a user library of 50 palettes of 100 swatches each (about 3 MB of indented JSON), then
// settling the active palette. Steady state: the library is in the page cache after the first run.
#include <benchmark/benchmark.h>

#include "color/color_palette_files.h"
#include "color/color_palette_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

namespace {

constexpr int kUserPalettes = 50;
constexpr int kSwatchesEach = 100;

QList<ColorPalette> userPalettes()
{
    QList<ColorPalette> palettes;
    for (int p = 0; p < kUserPalettes; ++p) {
        ColorPalette palette;
        palette.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        palette.name = QStringLiteral("Palette %1").arg(p + 1);
        for (int s = 0; s < kSwatchesEach; ++s) {
            PaletteSwatch swatch;
            swatch.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            swatch.name = QStringLiteral("Swatch %1").arg(s + 1);
            const QColor color = QColor::fromHsv((s * 7) % 360, 200, 50 + s, 255 - s);
            swatch.paint = s % 10 == 0 ? GradientData::twoColor(color, Qt::white, s % 4)
                                       : GradientData::solid(color);
            palette.swatches.append(swatch);
        }
        palettes.append(palette);
    }
    return palettes;
}

} // namespace

static void BM_PaletteStoreStartUp(benchmark::State& state)
{
    // The settings, and so the library beside them, in a folder of the benchmark's own.
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                       QStringLiteral("Vellumkin"));
    const QString library = ColorPaletteStore::userLibraryPath();
    QDir().mkpath(QFileInfo(library).absolutePath());
    const QByteArray bytes = ColorPaletteFiles::envelope(userPalettes());
    QFile file(library);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the library");
        return;
    }
    file.close();

    ColorPaletteStore& store = ColorPaletteStore::instance();
    for (auto _ : state) {
        // Dropping the palettes of the last pass is no part of a start-up.
        state.PauseTiming();
        store.resetState();
        state.ResumeTiming();
        store.initialize(&settings);
        benchmark::DoNotOptimize(store.userPalettes().size());
    }
    if (store.userPalettes().size() != kUserPalettes || store.builtInPalettes().size() != 9)
        state.SkipWithError("the store did not load every palette");
    state.counters["libraryKB"] = double(bytes.size()) / 1024.0;
    store.resetState();
}
BENCHMARK(BM_PaletteStoreStartUp)->Unit(benchmark::kMillisecond);

// The reading alone, the same bytes both ways: /0 through JSON documents (the readers' fallback,
// and what start-up used before), /1 with the scanning readers start-up uses now.
static void BM_PaletteFilesRead(benchmark::State& state)
{
    const bool scan = state.range(0) != 0;
    QList<QByteArray> builtIns;
    for (const QString& resource : ColorPaletteStore::defaultBuiltInResources()) {
        QFile file(resource);
        if (file.open(QIODevice::ReadOnly))
            builtIns.append(file.readAll());
    }
    const QByteArray library = ColorPaletteFiles::envelope(userPalettes());
    qint64 swatches = 0;
    for (auto _ : state) {
        swatches = 0;
        for (const QByteArray& bytes : builtIns) {
            ColorPalette palette;
            if (scan ? ColorPaletteFiles::readPaletteObject(bytes, &palette)
                     : ColorPaletteFiles::readPaletteObjectDocument(bytes, &palette))
                swatches += palette.swatches.size();
        }
        QList<ColorPalette> palettes;
        if (scan)
            ColorPaletteFiles::readLibrary(library, &palettes);
        else
            ColorPaletteFiles::readLibraryDocument(library, &palettes);
        for (const ColorPalette& palette : palettes)
            swatches += palette.swatches.size();
        benchmark::DoNotOptimize(swatches);
    }
    if (swatches != 172 + kUserPalettes * kSwatchesEach)
        state.SkipWithError("not every swatch was read");
    state.counters["swatches"] = double(swatches);
}
BENCHMARK(BM_PaletteFilesRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
