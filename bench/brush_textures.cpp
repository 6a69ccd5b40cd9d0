// What the brush texture registry costs the renderers. Kind tests: one frame of 2,000 strokes,
// each asking what its brush index is (stamp or tile, of which kind), with 1,000 user stamps and
// 300 tiles registered; reported per frame, steady state. Generated content: making the nine
// textures and thirteen stamp tips once, as their first use does (the registry itself makes them
// only once per run, so the bench calls the makers directly); reported per making.
#include <benchmark/benchmark.h>

#include "textures/brush_texture_tables.h"
#include "textures/brush_textures.h"

#include <QPixmap>

#include <vector>

namespace {

struct RegisteredBrushes
{
    std::vector<int> strokeBrushes;

    RegisteredBrushes()
    {
        BrushTextures::resetState();
        QPixmap tip(16, 16);
        tip.fill(Qt::white);
        std::vector<int> indices;
        for (int i = 0; i < 1000; ++i)
            indices.push_back(BrushTextures::registerUserStampVariants({tip}, -1, "Stamp"));
        for (int i = 0; i < 300; ++i)
            indices.push_back(BrushTextures::registerUserTile(tip, -1, "Tile", 16, 16, false));
        // Strokes name generated textures and stamps, user stamps (the last listed cost a list
        // walk the most) and tiles.
        for (int s = 0; s < 2000; ++s) {
            switch (s % 4) {
            case 0:
                strokeBrushes.push_back(1 + s % 8);
                break;
            case 1:
                strokeBrushes.push_back(100 + s % 13);
                break;
            default:
                strokeBrushes.push_back(indices[std::size_t(indices.size() - 1 - s % 400)]);
                break;
            }
        }
    }
};

void BM_KindTestsOfAFrame(benchmark::State& state)
{
    static RegisteredBrushes brushes;
    for (auto _ : state) {
        int stamps = 0;
        for (const int index : brushes.strokeBrushes) {
            const bool tile = BrushTextures::isBundledTile(index) ||
                              BrushTextures::isUserTile(index) ||
                              BrushTextures::isProjectEmbeddedTile(index);
            const bool stamp =
                isStampBrushIndex(index) &&
                (BrushTextures::isBundledStamp(index) || BrushTextures::isUserStamp(index) ||
                 BrushTextures::isProjectEmbeddedStamp(index) || index <= 112);
            stamps += stamp && !tile ? 1 : 0;
        }
        benchmark::DoNotOptimize(stamps);
    }
    state.counters["strokes"] = double(brushes.strokeBrushes.size());
}
BENCHMARK(BM_KindTestsOfAFrame)->Unit(benchmark::kMillisecond);

void BM_GeneratedContentFirstUse(benchmark::State& state)
{
    for (auto _ : state) {
        auto textures = brush_textures_detail::makeGeneratedTextures();
        auto tips = brush_textures_detail::makeGeneratedStampTips();
        benchmark::DoNotOptimize(textures);
        benchmark::DoNotOptimize(tips);
    }
}
BENCHMARK(BM_GeneratedContentFirstUse)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
