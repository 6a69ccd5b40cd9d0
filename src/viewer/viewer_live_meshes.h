#pragma once

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_stroke_mesh.h"
#include "geometry/stroke_fill_rings.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

struct DrawingStroke;
struct StrokeBrushSettings;
struct ThickCubic;
struct ToolBrushSettings;
struct ToolInkSettings;

// Meshes of the stroke being drawn, built from the recorder's live samples.

// The lively brush's knot spacing as a sample count: non-positive values give 0, huge ones a
// count past any stroke.
int liveJitterSpacing(double spacing);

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

// The filled silhouette of the raw stroke (its blob contours).
DrawingStrokeMesh buildLiveStrokeSilhouettePreviewMesh(const std::vector<QPointF>& points,
                                                       const std::vector<double>& pressures,
                                                       double thickness,
                                                       const StrokeBrushSettings& brush,
                                                       bool pressureOn, double widthScale);
// The area the stroke encloses so far, each simple loop inset by half the local ink width.
DrawingStrokeMesh buildLiveStrokeSequentialFillPreviewMesh(const std::vector<QPointF>& points,
                                                           const std::vector<double>& pressures,
                                                           double thickness,
                                                           const StrokeBrushSettings& brush,
                                                           bool pressureOn, double widthScale);

// Builders that mesh a temporary stroke (id "live-draw-preview" unless one is given) with the
// tool profile's settings, exactly as a finished stroke would be meshed.
void applyLiveDrawStrokeSettings(DrawingStroke& stroke, const ToolBrushSettings& brush,
                                 const ToolInkSettings& ink, bool filled, const QString& strokeId,
                                 double width);
DrawingStrokeMesh buildLiveDrawStrokePreviewMeshFromPoints(const std::vector<QPointF>& points,
                                                           const std::vector<double>& pressures,
                                                           const ToolBrushSettings& brush,
                                                           const ToolInkSettings& ink,
                                                           double widthScale, bool silhouette,
                                                           const QString& strokeId);
DrawingStrokeMesh buildLiveFilledDrawStrokePreviewMeshFromPoints(
    const std::vector<QPointF>& points, const std::vector<double>& pressures,
    const ToolBrushSettings& brush, const ToolInkSettings& ink, DrawingStrokeFillDetail detail,
    double widthScale, const QString& strokeId);

// The outline (and, when filled, the fill) of a shape tool's closed outline.
struct LiveShapePreviewMeshes
{
    DrawingStrokeMesh stroke;
    DrawingStrokeMesh fill;
};
LiveShapePreviewMeshes buildLiveShapePreviewMeshes(const std::vector<ThickCubic>& spans,
                                                   double thickness, double smoothing, bool filled);

// The live stroke's meshes kept between paints, shared by the freehand and shape previews. A
// growing stroke is meshed again at most once per 16 ms on the installed (monotonic) clock while
// its mesh is not empty; the same key reuses the mesh however old. Stroke and fill are throttled
// separately.
class LiveInkPreviewCache
{
public:
    static constexpr qint64 kRebuildIntervalMs = 16;

    const DrawingStrokeMesh& strokeMesh(quint64 key,
                                        const std::function<DrawingStrokeMesh()>& build);
    const DrawingStrokeMesh& strokeMesh(const QString& key,
                                        const std::function<DrawingStrokeMesh()>& build);
    // The fill mesh (none while it has no triangles).
    const DrawingStrokeMesh* fillMesh(quint64 key, const std::function<DrawingStrokeMesh()>& build);
    void clear();

    DrawingStrokeMesh strokeMeshValue;
    std::vector<DrawingStrokeMesh> fillMeshes;
    quint64 strokeKey = 0;
    quint64 fillKey = 0;
    qint64 fillBuiltAtMs = 0;
    qint64 strokeBuiltAtMs = 0;
    // How often each mesh was built since the last clear.
    int strokeBuilds = 0;
    int fillBuilds = 0;
};
