#include "viewer/viewer_live_meshes.h"

#include "brushes/stroke_brush_settings.h"
#include "drawing/stroke_ribbon_mesh.h"
#include "seams/clock.h"
#include "textures/brush_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLiveMinimumWidth = 0.5;

double liveSmoothStep(double q)
{
    return q * q * (3.0 - 2.0 * q);
}

// A repeatable value around 1 for the lively brush's width wobble.
double liveJitterNoise(std::uint32_t x, double amount)
{
    std::uint32_t h = x * 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return 1.0 + 2.0 * amount * (static_cast<double>(h & 0xffffu) / 65535.0 - 0.5);
}

} // namespace

std::vector<StrokeGeometry::StrokeSample>
buildLiveStrokePreviewSamples(const std::vector<QPointF>& points,
                              const std::vector<double>& pressures, double thickness,
                              const StrokeBrushSettings& brush, bool pressureOn, double widthScale)
{
    std::vector<StrokeGeometry::StrokeSample> samples;
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return samples;
    const int index = brush.index;
    const bool taper = index >= 50 && index < 100 && index != 52;
    const bool lively = index == 52;
    const bool usePressure = pressureOn && static_cast<int>(pressures.size()) == n;
    const double base = std::max(thickness * std::max(widthScale, 0.0), kLiveMinimumWidth);
    auto pressureAt = [&](int i) { return usePressure ? pressures[std::size_t(i)] : 1.0; };

    double floorFraction = 0.0;
    double mean = base;
    int taperLength = 0;
    if (taper) {
        floorFraction = BrushTextures::taperMinFraction(index);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += pressureAt(i) * base;
        mean = sum / n;
        taperLength = static_cast<int>(std::round(0.15 * n));
        if (taperLength < 3)
            taperLength = 2;
    }
    double amount = 0.0;
    int spacing = 2;
    if (lively) {
        amount = brush.resolvedWidthJitterAmount();
        spacing = static_cast<int>(brush.resolvedWidthJitterSpacing());
        if (spacing < 3)
            spacing = 2;
    }

    samples.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        double v = std::max(pressureAt(i) * base, kLiveMinimumWidth);
        if (taper) {
            double factor = 1.0;
            if (i < taperLength)
                factor =
                    floorFraction + (1.0 - floorFraction) * liveSmoothStep(double(i) / taperLength);
            else if (i >= n - taperLength)
                factor = floorFraction +
                         (1.0 - floorFraction) * liveSmoothStep(double(n - 1 - i) / taperLength);
            v = std::max((0.4 * v + 0.6 * mean) * factor, kLiveMinimumWidth);
        } else if (lively) {
            const int k = i / spacing;
            const double g = double(i % spacing) / spacing;
            const double a = liveJitterNoise(std::uint32_t(k), amount);
            const double b = liveJitterNoise(std::uint32_t(k + 1), amount);
            v = std::max(v * (a + (b - a) * liveSmoothStep(g)), kLiveMinimumWidth);
        }
        samples.push_back({points[std::size_t(i)], v});
    }
    return samples;
}

DrawingStrokeMesh buildLiveStrokePreviewMesh(const std::vector<QPointF>& points,
                                             const std::vector<double>& pressures, double thickness,
                                             const StrokeBrushSettings& brush, bool pressureOn,
                                             double widthScale)
{
    DrawingStrokeMesh mesh;
    const auto samples =
        buildLiveStrokePreviewSamples(points, pressures, thickness, brush, pressureOn, widthScale);
    if (samples.size() >= 2)
        appendStrokeRibbonMesh(samples, mesh, nullptr, false, 0);
    return mesh;
}

const DrawingStrokeMesh&
LiveInkPreviewCache::strokeMesh(const QString& key, const std::function<DrawingStrokeMesh()>& build)
{
    const bool hasMesh = !m_strokeMesh.indices.empty();
    const qint64 now = installedClock().nowMs();
    if (hasMesh && (key == m_strokeKey || now - m_strokeBuiltAtMs < kRebuildIntervalMs))
        return m_strokeMesh;
    m_strokeMesh = build();
    m_strokeKey = key;
    m_strokeBuiltAtMs = now;
    ++strokeBuilds;
    return m_strokeMesh;
}

void LiveInkPreviewCache::clear()
{
    m_strokeMesh = DrawingStrokeMesh();
    m_strokeKey.clear();
    m_strokeBuiltAtMs = 0;
    strokeBuilds = 0;
}
