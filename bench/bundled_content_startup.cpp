// What the shipped packs cost at start-up: every pack is read whole and every picture decoded on
// the GUI thread before the window shows. A tree of 200 shipped stamps (10 brush packs of 20) and
// 300 fill textures (10 fill packs of 30), 128-pixel pictures, loaded into an empty registry.
// Steady state: the pack files sit in the page cache after the first iteration.
#include <benchmark/benchmark.h>

#include "brushes/bundled_brush_and_texture_content.h"
#include "platform/vrel_zip.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Writes a tree of generated brush and fill packs to a temporary folder, then times loading all of
// it into an emptied registry. Pictures are drawn from a running number and encoded as PNG in
// memory, and each pack collects its pictures in a map that is written out in one call. The
// registries are process-wide, so they are cleared before every load and once more at the end. A
// pack that cannot be written skips the benchmark before its loop starts.
QByteArray startupPng(int n, bool opaque)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(opaque ? QColor(200, 190, 170) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 30, 20, 200));
    painter.setPen(Qt::NoPen);
    // Centres fall in 9..118 and radii reach at most 8, so each ellipse stays within 1..126 of the
    // 128-pixel picture. For n = 1, k = 2 the centre is (83 + 9, 25 + 9) = (92, 34) with radii 6
    // and 6.
    for (int k = 0; k < 12; ++k)
        painter.drawEllipse(QPointF((n * 37 + k * 23) % 110 + 9, (n * 53 + k * 41) % 110 + 9),
                            4 + k % 5, 3 + (n + k) % 6);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool writeStartupTree(const QString& root)
{
    // Runs on through both loops: stamps take 0..199 and textures 200..499, so no two pictures
    // share a number.
    int n = 0;
    for (int pack = 0; pack < 10; ++pack) {
        QMap<QString, QByteArray> assets;
        for (int s = 0; s < 20; ++s)
            assets.insert(QStringLiteral("assets/stamps/s%1/0.png").arg(s), startupPng(n++, false));
        // Ten packs share four folders: packs 0, 4 and 8 go to Set0. mkpath also succeeds on a
        // folder that already exists.
        const QString folder = root + QStringLiteral("/Brushes/Set%1").arg(pack % 4);
        QDir().mkpath(folder);
        if (!vrelZipWritePack(folder + QStringLiteral("/Pack%1.vkbrush").arg(pack),
                              QJsonObject{{"format", "vk-brush-pack"}, {"packKind", "library"}},
                              QJsonObject{{"name", QStringLiteral("Pack %1").arg(pack)}}, assets))
            return false;
    }
    for (int pack = 0; pack < 10; ++pack) {
        QMap<QString, QByteArray> assets;
        for (int t = 0; t < 30; ++t)
            assets.insert(QStringLiteral("assets/textures/t%1/tile.png").arg(t),
                          startupPng(n++, true));
        const QString folder = root + QStringLiteral("/Textures/Paper%1").arg(pack % 3);
        QDir().mkpath(folder);
        if (!vrelZipWritePack(folder + QStringLiteral("/Fill%1.vkfill").arg(pack),
                              QJsonObject{{"format", "vk-fill-pack"}, {"packKind", "library"}},
                              QJsonObject{{"name", QStringLiteral("Fill %1").arg(pack)}}, assets))
            return false;
    }
    return true;
}

} // namespace

static void BM_BundledContentStartup(benchmark::State& state)
{
    QTemporaryDir root;
    if (!writeStartupTree(root.path())) {
        state.SkipWithError("cannot write the packs");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, and needed before each load: otherwise later iterations would start from a
        // registry that is already filled.
        BrushTextures::resetState();
        PanelCategoryKeys::resetRegisteredFolders();
        state.ResumeTiming();
        loadBundledBrushAndTextureContent(root.path());
    }
    // The registry holds the last load only, so 10 packs of 30 must give exactly 300; stamps are
    // not counted here.
    if (BrushTextures::bundledFillTextureIndices().size() != 300)
        state.SkipWithError("not every fill texture registered");
    // Leaves no bundled entries behind for benchmarks that run later in the same process.
    BrushTextures::resetState();
    PanelCategoryKeys::resetRegisteredFolders();
}
BENCHMARK(BM_BundledContentStartup)->Unit(benchmark::kMillisecond);
