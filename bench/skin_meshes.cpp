// What a skinned picture costs to mesh when it or its edge length changes: the silhouette mesh of
// a 4096 x 4096 picture, and its contour mesh (the alpha outline traced, then meshed), as the
// canvas builds them.
#include "skin/skin_contour_mesh.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_silhouette_mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSkinBenchSide = 4096;

// A figure-like cover: a round body with a hole, four limbs and a scatter of small specks, on a
// transparent background.
const std::vector<std::uint8_t>& skinBenchPicture()
{
    static const std::vector<std::uint8_t> picture = [] {
        const int n = kSkinBenchSide;
        std::vector<std::uint8_t> alpha(std::size_t(n) * std::size_t(n), 0);
        const auto at = [&](int x, int y) -> std::uint8_t& {
            return alpha[std::size_t(y) * std::size_t(n) + std::size_t(x)];
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double dx = x - 2048.0;
                const double dy = y - 1800.0;
                const double r = std::hypot(dx, dy);
                const double wobble = 40.0 * std::sin(std::atan2(dy, dx) * 9.0);
                if (r < 900.0 + wobble && r > 250.0)
                    at(x, y) = 255;
                // Limbs: two arms and two legs.
                if ((y > 1600 && y < 1900 && (x < 1200 || x > 2900) && x > 300 && x < 3800) ||
                    (y > 2600 && y < 3900 && ((x > 1500 && x < 1850) || (x > 2250 && x < 2600))))
                    at(x, y) = 200;
                // Specks the cleaning drops or the margin swallows.
                if ((x % 257) == 3 && (y % 263) == 5)
                    at(x, y) = 40;
            }
        return alpha;
    }();
    return picture;
}

} // namespace

static void BM_SkinSilhouetteMesh4096(benchmark::State& state)
{
    const std::vector<std::uint8_t>& picture = skinBenchPicture();
    SkinMesh mesh;
    for (auto _ : state) {
        const bool ok = skinBuildSilhouetteMesh(picture, kSkinBenchSide, kSkinBenchSide,
                                                double(state.range(0)), mesh);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["vertices"] = double(mesh.vertices.size());
    state.counters["triangles"] = double(mesh.triangles.size() / 3);
}
BENCHMARK(BM_SkinSilhouetteMesh4096)->Arg(16)->Unit(benchmark::kMillisecond);

static void BM_SkinContourMesh4096(benchmark::State& state)
{
    const std::vector<std::uint8_t>& picture = skinBenchPicture();
    SkinMesh mesh;
    std::vector<std::vector<QPointF>> outlines;
    for (auto _ : state) {
        skinTraceAlphaOutline(picture, kSkinBenchSide, kSkinBenchSide, outlines);
        const bool ok = skinBuildContourMesh(outlines, double(state.range(0)), 0.0, 0.0,
                                             kSkinBenchSide, kSkinBenchSide, mesh);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["outlines"] = double(outlines.size());
    state.counters["vertices"] = double(mesh.vertices.size());
    state.counters["triangles"] = double(mesh.triangles.size() / 3);
}
BENCHMARK(BM_SkinContourMesh4096)->Arg(16)->Unit(benchmark::kMillisecond);

// The contour mesh of a thin stroke 12 units wide (with its margin) whose length sets the outline
// samples: each step doubles the length and so the samples. Work that grows with the samples
// doubles from one step to the next; the complexity fit below reports how it grows.
static void BM_SkinContourMeshThinStroke(benchmark::State& state)
{
    const double length = double(state.range(0));
    const std::vector<std::vector<QPointF>> contours = {
        {QPointF(0, 0), QPointF(length, 0), QPointF(length, 2), QPointF(0, 2)}};
    SkinMesh mesh;
    for (auto _ : state) {
        const bool ok = skinBuildContourMesh(contours, 4.0, 0.0, 0.0, 1.0, 1.0, mesh);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["vertices"] = double(mesh.vertices.size());
    state.SetComplexityN(std::int64_t(mesh.vertices.size()));
}
BENCHMARK(BM_SkinContourMeshThinStroke)
    ->RangeMultiplier(2)
    ->Range(1 << 14, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
