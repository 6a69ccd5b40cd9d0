#pragma once

// How finely a stroke's mesh follows its curves on screen. The full mesh samples every cubic by
// scene units, which is far denser than the pixels of a view zoomed out: there, a mesh may drop
// samples, cap steps and corner steps that lie within a small on-screen tolerance of the full
// mesh. The tolerance comes in buckets of the view scale (powers of two), so that a zoom within a
// bucket keeps the meshes; at 100 % and closer every mesh is the full one.

#include "geometry/drawing_stroke_samples.h"

#include <QPointF>
#include <QTransform>

#include <cstddef>
#include <vector>

// The largest on-screen distance, in device pixels, by which a thinned mesh may leave the full one.
inline constexpr double kStrokeMeshDetailPixels = 0.25;

// The bucket of a scale of `pixelsPerUnit` device pixels per scene unit: 0 for 1 and above (the
// full mesh), else floor(log2(pixelsPerUnit)), never below -16. Non-finite or non-positive scales
// give 0.
int strokeMeshDetailBucket(double pixelsPerUnit);

// The tolerance in scene units of a bucket: 0 (the full mesh) for buckets 0 and above, else the
// on-screen tolerance at the largest scale of the bucket, so that it holds over the whole bucket.
double strokeMeshDetailTolerance(int bucket);

// The largest stretch of a transform's linear part (its larger singular value): how many device
// pixels one scene unit can become in any direction.
double strokeMeshDetailLargestStretch(const QTransform& transform);

// The chain with the samples left out whose centre and half width a straight, linearly widening
// piece between the kept neighbours reproduces within `tolerance` (distance from the centre line
// plus the half-width difference). The first and the last sample are always kept; a tolerance of
// 0 or below keeps every sample. `kept`, when given, receives the indices of the kept samples.
// With `normals` (one unit normal per sample), each sample is measured by its two edge points,
// the centre moved by the half width along the normal each way, against the edge pieces between
// the kept neighbours': a band that follows supplied normals has no corner joins to make up for a
// turn. A chain with normals for only some of its samples is kept whole.
DrawingStrokeSampleChain simplifyDrawingSampleChain(const DrawingStrokeSampleChain& chain,
                                                    double tolerance,
                                                    std::vector<std::size_t>* kept = nullptr,
                                                    const std::vector<QPointF>* normals = nullptr);

// How many steps a round arc of `radius` turning by `angle` (radians, its absolute value) needs
// so that no chord lies further than `tolerance` inside it, never more than `fullSteps` and never
// fewer than `leastSteps`. A tolerance of 0 or below gives `fullSteps`.
int strokeMeshDetailArcSteps(double radius, double angle, double tolerance, int fullSteps,
                             int leastSteps);
