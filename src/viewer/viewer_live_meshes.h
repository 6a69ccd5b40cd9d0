#pragma once

#include "brushes/stroke_geometry.h"
#include "drawing/drawing_stroke_mesh.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

struct StrokeBrushSettings;

// Meshes of the stroke being drawn, built from the recorder's live samples.

// One (point, full width) sample per recorded point: the pressure times the base width (at least
// 0.5), tapered at both ends for the taper brushes and jittered for the lively brush.
std::vector<StrokeGeometry::StrokeSample>
buildLiveStrokePreviewSamples(const std::vector<QPointF>& points,
                              const std::vector<double>& pressures, double thickness,
                              const StrokeBrushSettings& brush, bool pressureOn, double widthScale);
// The open ribbon of those samples with round joins.
DrawingStrokeMesh buildLiveStrokePreviewMesh(const std::vector<QPointF>& points,
                                             const std::vector<double>& pressures, double thickness,
                                             const StrokeBrushSettings& brush, bool pressureOn,
                                             double widthScale);

// The live stroke's meshes kept between paints. A growing stroke is meshed again at most once
// per 16 ms on the installed clock, unless its mesh is empty; the same key reuses the mesh.
class LiveInkPreviewCache
{
public:
    static constexpr qint64 kRebuildIntervalMs = 16;

    const DrawingStrokeMesh& strokeMesh(const QString& key,
                                        const std::function<DrawingStrokeMesh()>& build);
    void clear();
    // How often the stroke mesh was built since the last clear.
    int strokeBuilds = 0;

private:
    DrawingStrokeMesh m_strokeMesh;
    QString m_strokeKey;
    qint64 m_strokeBuiltAtMs = 0;
};
