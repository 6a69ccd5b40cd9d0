#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <vector>

struct CenterlineSamples;
struct RubberClipSlab;

// The CPU half of drawing a picture bent along a rubber chain: the chain's centre line evenly
// resampled, the picture cut into rows across its axis laid along that line, and the triangles
// in chain order. The canvas uploads the result and draws it with its composite program.

// The centre line, evenly resampled.
struct RubberCenterlineSamples
{
    std::vector<QPointF> points;
    double length = 0.0;
    QPointF startTangent{1.0, 0.0};
    QPointF endTangent{1.0, 0.0};
};

// One cross-section of the mesh: the picture's cross range at this step and where it lands.
struct RubberImageMeshRow
{
    double lo = 0.0;
    double hi = 0.0;
    QPointF centre{0.0, 0.0};
    QPointF normal{0.0, 0.0};
    double widthScale = 0.0;
    double alignment = -1.0;
    bool valid = false;
};

struct RubberImageMeshVertex
{
    float x = 0.0f, y = 0.0f; // normalised device coordinates
    float u = 0.0f, v = 0.0f; // texture coordinates
    float along = 0.0f;       // chain fraction of the row
    bool valid = false;
};

struct RubberImageMeshTriangle
{
    float x[3] = {0.0f, 0.0f, 0.0f};
    float y[3] = {0.0f, 0.0f, 0.0f};
    float u[3] = {0.0f, 0.0f, 0.0f};
    float v[3] = {0.0f, 0.0f, 0.0f};
    float key = 0.0f; // mean along of the three vertices
};

struct RubberImageDrawRange
{
    int segmentId = -1;
    int firstVertex = 0;
    int vertexCount = 0;
};

// What shapes one rubber picture: the picture's size and handle points (pixels), the segment's
// root and tip on the canvas with the similarity between the two axes, and the segment's shape.
struct RubberImageMeshInput
{
    QSizeF picture;
    QPointF imageStart;
    QPointF imageEnd;
    QPointF root;
    QPointF tip;
    double rotation = 0.0; // degrees
    double scale = 1.0;
    double axisAngle = 0.0; // degrees
    double axisLength = 0.0;
    int segmentId = -1;
    double thickness = 1.0;
    double taperStart = 1.0;
    double taperMiddle = 1.0;
    double taperEnd = 1.0;
    bool flippedH = false;
    bool flippedV = false;
    bool reduced = false; // the coarser tier while the user draws or drags
};

struct RubberImageMesh
{
    double tMin = 0.0, tMax = 0.0, sMin = 0.0, sMax = 0.0;
    int nAlong = 0;
    int nAcross = 0;
    std::uint64_t signature = 0;
    std::vector<RubberImageMeshRow> rows;
    std::vector<RubberImageMeshVertex> vertices;    // (nAcross + 1) * (nAlong + 1), j major
    std::vector<RubberImageMeshTriangle> triangles; // sorted in chain order
};

namespace RubberImageMeshing {

// N + 1 points with N = clamp(trunc(L / 2), 120, 640), from a cached centre line (points with
// their fractions of the length) or from a path.
RubberCenterlineSamples resampleRubberCenterline(const CenterlineSamples& line, double length);
RubberCenterlineSamples sampleRubberCenterlinePath(const QPainterPath& path);
int resampledSegmentCount(double length);

QPointF rubberCenterlinePointAt(const RubberCenterlineSamples& line, double arc);
// False when no tangent can be told there.
bool rubberCenterlineTangentAt(const RubberCenterlineSamples& line, double arc, QPointF& out);
double rubberImageTaperAt(double start, double middle, double end, double u);
// The range of s for which a + s * n lies on a w by h picture; false when empty.
bool rubberImageCrossInterval(const QPointF& a, const QPointF& n, double w, double h, double& lo,
                              double& hi);

// Rows, vertices and sorted triangles. `toDevice` maps a canvas point to normalised device
// coordinates. False when the axis has no length, the picture no extent or no row is valid.
// When the mesh's signature comes out equal to a non-zero `currentSignature`, the mesh the caller
// holds is still right: only the frame, resolution and signature are filled in (no rows, no
// triangles) and the result is true.
bool buildRubberImageMesh(const RubberImageMeshInput& input, const RubberCenterlineSamples& line,
                          const std::function<QPointF(const QPointF&)>& toDevice,
                          RubberImageMesh& mesh, std::uint64_t currentSignature = 0);

// The vertex stream (x, y, u, v per vertex) in chain order. With two or more slabs every slab
// gets the triangles within its stretch (with a small overlap) and a draw range; otherwise every
// triangle once and no ranges.
void appendRubberImageTriangles(const std::vector<RubberImageMeshTriangle>& triangles,
                                const std::vector<RubberClipSlab>& slabs, double length,
                                std::vector<float>& stream,
                                std::vector<RubberImageDrawRange>& ranges);

// The grid of a plain picture bent by a group warp: cells of 10 pixels (16 in the reduced tier),
// 4 to 128 of them each way (4 to 64).
QSize groupWarpedImageGridSize(const QSizeF& picture, bool reduced);

} // namespace RubberImageMeshing
