// What opening the colour picker's fill texture page costs on a fill pack category of 300
// textures (256 by 256 pictures), with the program's style sheet: from the paint handed in to the
// first paint of the popup. "Cold" is the first opening in a run (a new popup, every thumbnail
// scaled); "Cached" reopens the owner's popup with the thumbnails kept. Targets: 100 ms cold,
// 20 ms cached. Also the time until all 300 cells show: a new grid makes its first rows at once
// and the other cells between events.
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"
#include "widgets/fill_texture_grid_cell_widget.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QRandomGenerator>

namespace {

constexpr int kTextures = 300;
const QString kFolder = QStringLiteral("bench_fills");

std::vector<QPixmap> benchTexturePictures()
{
    std::vector<QPixmap> pictures;
    QRandomGenerator random(7);
    for (int n = 0; n < kTextures; ++n) {
        QImage image(256, 256, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(int(random.bounded(256)), (x + n) & 255, (y * 3) & 255);
        }
        pictures.push_back(QPixmap::fromImage(image));
    }
    return pictures;
}

// Registers the pack anew; answers its first texture.
int registerBenchPack(const std::vector<QPixmap>& pictures)
{
    BrushTextures::resetState();
    PanelCategoryKeys::registerFillFolder(kFolder);
    int first = -1;
    for (int n = 0; n < kTextures; ++n) {
        const int index = BrushTextures::registerBundledFillTexture(
            pictures[std::size_t(n)], QStringLiteral("Fill %1").arg(n), kFolder, 256, 256, true,
            QStringLiteral("bench-fill-%1").arg(n));
        if (first < 0)
            first = index;
    }
    return first;
}

// The program's own look: with its style sheet every new widget is polished by it, which is
// most of what a cell costs.
void useProgramLook()
{
    static bool applied = false;
    if (!applied)
        applyProgramLook(*qApp);
    applied = true;
}

FillPaintData benchPaint(int texture)
{
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(40, 90, 160));
    paint.texture.index = texture;
    return paint;
}

// Opens the popup on the texture and lets it paint once: what the person waits for.
void openOn(ColorPickerPopup& popup, int texture)
{
    popup.setFillPaint(benchPaint(texture));
    popup.setUiSections({true, true, true, true, 1});
    popup.openAt(QPoint(40, 40));
    QApplication::processEvents();
}

// The cells of the grid shown now (those of the grid before wait for their deletion outside it).
int cellCount(const ColorPickerPopup& popup)
{
    int count = 0;
    for (auto* cell : popup.findChildren<FillTextureGridCellWidget*>())
        count += cell->parentWidget()->layout()->indexOf(cell) >= 0;
    return count;
}

} // namespace

// The first opening in a run: a new popup builds its page, and every thumbnail is scaled.
static void BM_FillTexturePageOpenCold(benchmark::State& state)
{
    useProgramLook();
    Director::resetInstance();
    const std::vector<QPixmap> pictures = benchTexturePictures();
    for (auto _ : state) {
        state.PauseTiming();
        const int texture = registerBenchPack(pictures);
        state.ResumeTiming();
        auto popup = std::make_unique<ColorPickerPopup>();
        openOn(*popup, texture);
        state.PauseTiming();
        popup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillTexturePageOpenCold)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every later opening: the owner's popup is reused, the grid is rebuilt, thumbnails are kept.
static void BM_FillTexturePageOpenCached(benchmark::State& state)
{
    useProgramLook();
    Director::resetInstance();
    const int texture = registerBenchPack(benchTexturePictures());
    ColorPickerPopup popup;
    openOn(popup, texture);
    for (auto _ : state) {
        // Between two openings the event loop has made the whole grid of the last one.
        state.PauseTiming();
        while (cellCount(popup) < kTextures)
            QApplication::processEvents();
        popup.hide();
        state.ResumeTiming();
        openOn(popup, texture);
    }
}
BENCHMARK(BM_FillTexturePageOpenCached)->Unit(benchmark::kMillisecond);

// Until all 300 cells show, thumbnails kept: the owner's popup gives its kept cells the textures.
static void BM_FillTexturePageAllCellsCached(benchmark::State& state)
{
    useProgramLook();
    Director::resetInstance();
    const int texture = registerBenchPack(benchTexturePictures());
    ColorPickerPopup popup;
    openOn(popup, texture);
    for (auto _ : state) {
        popup.hide();
        openOn(popup, texture);
        while (cellCount(popup) < kTextures)
            QApplication::processEvents();
    }
}
BENCHMARK(BM_FillTexturePageAllCellsCached)->Unit(benchmark::kMillisecond);

// The same from a new popup with every thumbnail scaled anew: the whole first opening.
static void BM_FillTexturePageAllCellsCold(benchmark::State& state)
{
    useProgramLook();
    Director::resetInstance();
    const std::vector<QPixmap> pictures = benchTexturePictures();
    for (auto _ : state) {
        state.PauseTiming();
        const int texture = registerBenchPack(pictures);
        state.ResumeTiming();
        auto popup = std::make_unique<ColorPickerPopup>();
        openOn(*popup, texture);
        while (cellCount(*popup) < kTextures)
            QApplication::processEvents();
        state.PauseTiming();
        popup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillTexturePageAllCellsCold)->Unit(benchmark::kMillisecond)->Iterations(10);
