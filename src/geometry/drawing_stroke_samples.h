#ifndef VK_GEOMETRY_DRAWING_STROKE_SAMPLES_H
#define VK_GEOMETRY_DRAWING_STROKE_SAMPLES_H

#include "geometry/drawing_ink_placement.h"
#include "model/cow_vector.h"

#include <QPointF>

#include <cstdint>
#include <utility>
#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct ThickCubic;
struct Segment;

// One sample of a stroke's ribbon: a centre-line point and the full width there.
struct DrawingStrokeSample
{
    QPointF point;
    double width = 0.0;
};

using DrawingStrokeSampleChain = std::vector<DrawingStrokeSample>;
// Per chain, per sample: the index of the span in the stroke and the curve parameter.
using DrawingStrokeCubicParamMap = std::vector<std::pair<int, double>>;

// How a stroke is sampled.
struct DrawingInkSampleOptions
{
    double widthScale = 1.0;    // factor on the base thickness; negative counts as 0
    bool applyTaperWarp = true; // points move by the segment's taper cross warp
    bool ignoreSegmentTaper = false;
    const DrawingInkPlacement* placement = nullptr;
    bool localInkSpace = false;    // samples stay in rest space; warps use the source axis
    bool rubberWarp = false;       // the ink bends along a rubber limb
    bool scaleByPlacement = false; // widths scale by the placement, not by the figure scale
    bool skipFigureScale = false;
    bool keepHairlines = false; // zero-width spans are sampled and widths raised to minWidth
    double minWidth = 0.5;
    bool fastStraightCubics = false; // straight spans give their two end points only
};

// How one segment's ink is sampled. While active, `options.placement` points at `placement` of
// the same record; copies rebind it.
struct DrawingInkSegmentSampleContext
{
    DrawingInkPlacement placement;
    DrawingInkSampleOptions options;

    DrawingInkSegmentSampleContext() = default;
    DrawingInkSegmentSampleContext(const DrawingInkSegmentSampleContext& other);
    DrawingInkSegmentSampleContext& operator=(const DrawingInkSegmentSampleContext& other);
};

std::vector<DrawingStrokeSampleChain> buildDrawingStrokeSampleChainsForStroke(
    const Figure& figure, const DrawingStroke& stroke, double smoothing, const Segment* segment,
    const DrawingInkSampleOptions& options, std::vector<bool>* closedFlags = nullptr,
    std::vector<DrawingStrokeCubicParamMap>* cubicParamMaps = nullptr);
std::vector<DrawingStrokeSampleChain>
buildDrawingStrokeSampleChains(const Figure& figure, double smoothing, Utilities* utilities);
// The 16-bit hash of the width jitter's knots: every brush that jitters a stroke's width (the ink
// sampler, the blob brush, the stroke being drawn) takes its knots from this one.
std::uint32_t drawingStrokeJitterHash16(std::uint32_t x);

// Bit-exact equality of two span lists. ThickCubic's own comparison is fuzzy (QPointF's is), and
// an edit may move a span by less than its tolerance; caches of sampled ink compare with this.
bool sameSpansExactly(const std::vector<ThickCubic>& a, const std::vector<ThickCubic>& b);

// What decides buildDrawingStrokeSampleChainsForStroke's chains besides the stroke's spans, for a
// stroke sampled in world space on a segment that warps nothing (thickness 1, no taper of its
// own, ink not local) and without a placement; false for other strokes.
struct DrawingStrokeSampleRecipe
{
    double base = 0.0;
    double smoothing = 0.0;
    double taperFraction = 1.0;
    double jitterAmount = 0.0;
    unsigned jitterSpacing = 8;
    uint32_t seed = 0;
    bool closed = false;
    bool keepHairlines = false;
    double minWidth = 0.5;
    bool fastStraightCubics = false;
    bool ignoreSegmentTaper = false;
    friend bool operator==(const DrawingStrokeSampleRecipe&,
                           const DrawingStrokeSampleRecipe&) = default;
};
bool drawingStrokeSampleRecipe(const Figure& figure, const DrawingStroke& stroke, double smoothing,
                               const Segment* segment, const DrawingInkSampleOptions& options,
                               DrawingStrokeSampleRecipe* recipe);

// The recipe of the chains one stroke adds to its figure's outline (as
// buildDrawingStrokeSampleChains makes them: the figure's brush, no hairlines); false for the same
// strokes as above.
bool figureStrokeChainRecipe(const Figure& figure, const Segment& segment,
                             const DrawingStroke& stroke, double smoothing,
                             DrawingStrokeSampleRecipe* recipe);
// The same chains as buildDrawingStrokeSampleChains gives for that stroke, in the same order.
std::vector<DrawingStrokeSampleChain>
figureStrokeSampleChains(const DrawingStrokeSampleRecipe& recipe, const Segment& segment,
                         const DrawingStroke& stroke);
std::vector<DrawingStrokeSample>
collectDrawingStrokeSamplesForStroke(const Figure& figure, const DrawingStroke& stroke,
                                     const Segment* segment, Utilities* utilities,
                                     const DrawingInkSampleOptions& options);
std::vector<DrawingStrokeSample> collectDrawingStrokeSamples(const Figure& figure,
                                                             Utilities* utilities);
// Stored world ink comes back shared with the segment; local ink is placed into new strokes.
CowVector<DrawingStroke> drawingSegmentStrokesInWorldSpace(const Figure& figure,
                                                           const Segment& segment,
                                                           Utilities* utilities);
bool figureHasDrawingStrokes(const Figure& figure);
double drawingStrokeResolvedBaseThickness(const DrawingStroke& stroke, const Figure& figure,
                                          const Segment* segment, double scale);
double drawingStrokeSampleBaseThickness(const DrawingStroke& stroke, const Figure& figure,
                                        const Segment* segment, double scale,
                                        const DrawingInkSampleOptions& options);
double drawingStrokeEffectiveStampWidth(double width, const Segment* segment,
                                        const DrawingInkSampleOptions& options);
DrawingInkSegmentSampleContext buildDrawingInkSegmentSampleContext(const Figure& figure,
                                                                   const Segment& segment,
                                                                   Utilities* utilities);

#endif // VK_GEOMETRY_DRAWING_STROKE_SAMPLES_H
