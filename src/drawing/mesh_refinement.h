#pragma once

#include "geometry/drawing_stroke_mesh.h"

// A copy of the mesh subdivided so that a warp can bend it smoothly: every existing vertex keeps
// its number and place, midpoints are appended after them and shared by the triangles of an edge.
// maxEdgeLength above 0 splits only the edges longer than it (clamped to 4..32), at most six
// passes and while under 20,000 triangles; 0 or below picks 2.5% of the bounding box diagonal
// (4..24) and subdivides every triangle uniformly within a budget of 60,000 triangles. Meshes that
// need nothing come back as exact copies.
DrawingStrokeMesh refineFillMeshForWarp(const DrawingStrokeMesh& mesh, double maxEdgeLength);
