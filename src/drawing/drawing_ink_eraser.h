#pragma once

// The eraser against drawing strokes: hit tests, trimming line strokes under a dab or a swept
// path, and cutting area out of filled strokes. Erasing never splits a stroke into several: the
// surviving pieces of a line stroke stay one stroke with gaps in its chain, and the caller splits
// it afterwards.

#include "drawing/eraser_circle.h"
#include "geometry/drawing_ink_placement.h"
#include "model/cow_vector.h"
#include "model/drawing_stroke.h"
#include "model/thick_cubic.h"

#include <cstddef>
#include <vector>

class Figure;
class QPainterPath;
class Utilities;
struct DrawingRubberWarpParams;
struct Segment;

// Which segment the strokes under test belong to; null when none is known.
struct DrawingInkEraserContext
{
    const Segment* segment = nullptr;
    const DrawingInkPlacement* placement = nullptr; // local ink only
    Figure* figure = nullptr;                       // world ink only
    bool localInk = false;
};

// --- Ink widths along a cubic ----------------------------------------------------------------

// max(width × max(pressure(t), 0), 0.5), times the segment's taper at the cubic's point when the
// context names a segment.
double drawingInkCubicWidthAt(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                              const Figure* figure, const Utilities* utilities, double width,
                              double t);
// A bound on the ink width along the cubic: the base width times the largest control pressure;
// with a segment taper, the greatest of nine samples.
double drawingInkCubicMaxWidth(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                               const Figure* figure, const Utilities* utilities, double width);
// Never below drawingInkCubicMaxWidth and cheaper to find: the base width times the largest
// control pressure, with room for the rounding of the pressure curve; with a segment taper or a
// negative width, drawingInkCubicMaxWidth itself. Hit tests rule far cubics out with it first.
double drawingInkCubicMaxWidthBound(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                                    const Figure* figure, const Utilities* utilities, double width);
// ceil(length / max(step, 1)) within 8..96; 8 for a cubic without length.
int thickCubicStepCount(const ThickCubic& cubic, double step);

// --- Line strokes ----------------------------------------------------------------------------

bool drawingStrokesHitCircle(const std::vector<DrawingStroke>& strokes, const EraserCircle& circle,
                             double baseWidth, double widthScale,
                             const DrawingInkEraserContext* ctx, bool skipFilled);
bool drawingStrokesHitCircle(const CowVector<DrawingStroke>& strokes, const EraserCircle& circle,
                             double baseWidth, double widthScale,
                             const DrawingInkEraserContext* ctx, bool skipFilled);
bool drawingStrokesHitPath(const std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                           double baseWidth, double widthScale, const DrawingInkEraserContext* ctx,
                           bool skipFilled);
bool drawingStrokesHitPath(const CowVector<DrawingStroke>& strokes, const QPainterPath& path,
                           double baseWidth, double widthScale, const DrawingInkEraserContext* ctx,
                           bool skipFilled);
bool eraseDrawingStrokes(std::vector<DrawingStroke>& strokes, const EraserCircle& circle,
                         double baseWidth, double widthScale, const DrawingInkEraserContext* ctx);
bool eraseDrawingStrokes(std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                         double baseWidth, double widthScale, const DrawingInkEraserContext* ctx);

// The indexes of the line strokes that trimming under the path (when not empty) and then under
// the circle (when given), as eraseDrawingStrokes does it with each, could change: some span of
// theirs meets one of them. Every other stroke comes through both unchanged.
std::vector<std::size_t> lineStrokesUnderEraser(const CowVector<DrawingStroke>& strokes,
                                                const QPainterPath& path,
                                                const EraserCircle* circle, double baseWidth,
                                                double widthScale,
                                                const DrawingInkEraserContext* ctx);

bool drawingStrokesHitCircleLocal(const std::vector<DrawingStroke>& strokes,
                                  const DrawingInkPlacement& placement, const EraserCircle& circle,
                                  double baseWidth, double widthScale, const Segment* segment,
                                  bool skipFilled);
bool drawingStrokesHitCircleLocal(const CowVector<DrawingStroke>& strokes,
                                  const DrawingInkPlacement& placement, const EraserCircle& circle,
                                  double baseWidth, double widthScale, const Segment* segment,
                                  bool skipFilled);
bool drawingStrokesHitPathLocal(const std::vector<DrawingStroke>& strokes,
                                const DrawingInkPlacement& placement, const QPainterPath& path,
                                double baseWidth, double widthScale, const Segment* segment,
                                bool skipFilled);
bool drawingStrokesHitPathLocal(const CowVector<DrawingStroke>& strokes,
                                const DrawingInkPlacement& placement, const QPainterPath& path,
                                double baseWidth, double widthScale, const Segment* segment,
                                bool skipFilled);
bool eraseDrawingStrokesLocal(std::vector<DrawingStroke>& strokes,
                              const DrawingInkPlacement& placement, const QPainterPath& path,
                              const EraserCircle* circle, double baseWidth, double widthScale,
                              const Segment* segment);

// --- Filled strokes --------------------------------------------------------------------------

bool filledDrawingStrokesHitPath(const std::vector<DrawingStroke>& strokes,
                                 const QPainterPath& path, double baseWidth, double widthScale,
                                 const DrawingInkEraserContext* ctx);
bool filledDrawingStrokesHitPath(const CowVector<DrawingStroke>& strokes, const QPainterPath& path,
                                 double baseWidth, double widthScale,
                                 const DrawingInkEraserContext* ctx);
bool filledDrawingStrokesHitPathLocal(const std::vector<DrawingStroke>& strokes,
                                      const DrawingInkPlacement& placement,
                                      const QPainterPath& path, double baseWidth, double widthScale,
                                      const Segment* segment);
bool filledDrawingStrokesHitPathLocal(const CowVector<DrawingStroke>& strokes,
                                      const DrawingInkPlacement& placement,
                                      const QPainterPath& path, double baseWidth, double widthScale,
                                      const Segment* segment);
// Filled strokes under the path lose that area; what is left becomes filled pieces. A stroke with
// an outline keeps it as a line stroke (with its id) drawn above the pieces.
bool eraseFilledDrawingStrokes(std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                               double baseWidth, double widthScale,
                               const DrawingInkEraserContext* ctx);
bool eraseFilledDrawingStrokesLocal(std::vector<DrawingStroke>& strokes,
                                    const DrawingInkPlacement& placement, const QPainterPath& path,
                                    double baseWidth, double widthScale, const Segment* segment);

// The eraser's world circle in the segment's rest space (radius divided by the placement scale
// and cross factor); unchanged for an inactive placement.
EraserCircle mapEraserCircleWorldToLocal(const DrawingInkPlacement& placement,
                                         const EraserCircle& circle, const Segment* segment);
// A world path mapped element by element into rest space, with the same fill rule.
QPainterPath mapDrawingInkPathWorldToLocal(const DrawingInkPlacement& placement,
                                           const QPainterPath& path, const Segment* segment);

// --- Local ink bent along a rubber limb ------------------------------------------------------

// Such ink is drawn along the limb's bend, not through the segment's straight placement, so the
// eraser is carried back through the bend (`rubber`, active) into rest space, where the ink is
// stored. The widths are those of the ink at rest, which the bend itself then stretches: the
// stroke's own thickness or `baseWidth`, without the figure's scale, the segment's cross factor
// or its taper. A hit test maps the eraser once with the two functions below and asks the plain
// tests at scale 1 without a context.
bool eraseDrawingStrokesRubber(std::vector<DrawingStroke>& strokes,
                               const DrawingRubberWarpParams& rubber, const QPainterPath& path,
                               const EraserCircle* circle, double baseWidth);
bool eraseFilledDrawingStrokesRubber(std::vector<DrawingStroke>& strokes,
                                     const DrawingRubberWarpParams& rubber,
                                     const QPainterPath& path, double baseWidth);

// The scene circle in rest space: its centre back through the bend, its radius divided by the
// bend's greatest stretch at that point (the circle within the dab's bent shape, as the placed
// variant takes it).
EraserCircle mapEraserCircleSceneToRubberRest(const DrawingRubberWarpParams& rubber,
                                              const EraserCircle& circle);
// A scene path back through the bend, with the same fill rule. Its lines and curves are cut into
// pieces at most 4 units long first, so that the pieces follow the bend.
QPainterPath mapDrawingInkPathSceneToRubberRest(const DrawingRubberWarpParams& rubber,
                                                const QPainterPath& path);
