/*
 * Samples pressure-carrying cubics into points with widths, as chains or as one flat list. The
 * chain builders walk a stroke's cubics, append samples evenly spaced by arc length and cut the
 * chain at gaps; finishSampleChain then shapes the widths and settles whether the chain is closed.
 * The flat collectors skip that finishing. Both start from a base thickness whose scale comes
 * either from the figure or from the ink placement, which the option flags keep apart. The recipe
 * functions record the values sampling depends on, where the segment itself warps nothing.
 */
#include "geometry/drawing_stroke_samples.h"

#include "brushes/stroke_brush_resolved.h"
#include "brushes/stroke_geometry.h"
#include "geometry/cubic_arc_length.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "textures/brush_textures.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Steps of a flat sample list per cubic: one per 4 units of arc, at least 8. The most keeps that
// spacing for any span that fits on the largest stage; a longer span (only a file brings one) is
// sampled no finer than that, which still follows the curve far below what its size shows, where
// an unbounded count would take gigabytes for one span.
constexpr double kMaxFlatSampleSteps = 4096.0;

int flatSampleSteps(double arcLength)
{
    // The comparisons come first, so no length, however large (or NaN), reaches the int
    // conversion.
    const double steps = std::ceil(arcLength * 0.25);
    // An arc of 100 gets 25 steps, one of 30 gets 8 and one of 20000 stops at 4096.
    if (!(steps > 8.0))
        return 8;
    return int(std::min(steps, kMaxFlatSampleSteps));
}

double dist(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Index 52 lies inside the range but gets width jitter instead, so it is left out here.
bool isTaperBrush(int index)
{
    return index >= 50 && index <= 99 && index != 52;
}

// What a finished chain needs of its stroke and brush.
struct ChainStyle
{
    double smoothing = 0.0;     // fraction 0..1
    double taperFraction = 1.0; // end width fraction of a taper brush, 1 for others
    double jitterAmount = 0.0;
    // Samples from one random knot to the next; values below 2 are raised to 2 where it is used.
    unsigned jitterSpacing = 8;
    uint32_t seed = 0;
    bool closedStroke = false;
    // Raises finished widths to minWidth, after taper or jitter has been applied.
    bool keepHairlines = false;
    double minWidth = 0.5;
};

// Translates brush and stroke into plain numbers, so finishing a chain needs neither of them.
ChainStyle chainStyleFor(const DrawingStroke& stroke, const StrokeBrushSettings& brush,
                         double smoothingPercent)
{
    ChainStyle style;
    style.smoothing = std::clamp(smoothingPercent / 100.0, 0.0, 1.0);
    if (isTaperBrush(brush.index))
        style.taperFraction = BrushTextures::taperMinFraction(brush.index);
    if (brush.index == 52) {
        style.jitterAmount = resolvedWidthJitterAmount(brush);
        const double spacing = resolvedWidthJitterSpacing(brush);
        // Capped before the conversion, since a double beyond the unsigned range has no defined
        // result. Zero, negative and NaN spacings give 0, which finishSampleChain raises to 2.
        style.jitterSpacing = spacing > 0.0 ? unsigned(std::min(spacing, 4294967295.0)) : 0u;
    }
    // Derived from the id, so a stroke keeps its jitter pattern when its points are edited.
    style.seed = uint32_t(qHash(stroke.id, 0));
    style.closedStroke = stroke.closed;
    return style;
}

long roundHalfAway(double v)
{
    return std::lround(v);
}

// Averages each width with its neighbours by sample index, several times over; the points do not
// move. Smoothing 0.5 gives a radius of 5 and 4 passes, smoothing 1 gives 8 and 6. Chains of fewer
// than 3 samples are left alone.
void smoothChainWidths(std::vector<DrawingStrokeSample>& chain, double s)
{
    const int m = int(chain.size());
    if (s <= 0.001 || m < 3)
        return;
    const int radius = int(std::clamp<long>(roundHalfAway(7.0 * s + 1.0), 1, 8));
    const int passes = int(std::clamp<long>(roundHalfAway(5.0 * s + 1.0), 1, 6));
    std::vector<double> widths(static_cast<size_t>(m));
    std::vector<double> next(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k)
        widths[size_t(k)] = chain[size_t(k)].width;
    for (int pass = 0; pass < passes; ++pass) {
        // Reads one buffer and writes the other, so every sample of a pass sees the previous pass.
        // Averaging in place would drag widths along the chain.
        for (int k = 0; k < m; ++k) {
            double sum = 0.0;
            double weights = 0.0;
            for (int j = std::max(0, k - radius); j <= std::min(m - 1, k + radius); ++j) {
                // The weight falls with distance as 1, 1/2, 1/3. With radius 1 the widths 1, 4, 1
                // give the middle sample (0.5 + 4 + 0.5) / 2 = 2.5. Dividing by the weights
                // actually used keeps a constant width constant at the ends, where the window is
                // cut short.
                const double w = 1.0 / (std::abs(j - k) + 1.0);
                sum += w * widths[size_t(j)];
                weights += w;
            }
            next[size_t(k)] = sum / weights;
        }
        widths.swap(next);
    }
    for (int k = 0; k < m; ++k)
        chain[size_t(k)].width = widths[size_t(k)];
}

// Shapes the widths of a gathered chain, moves it to the output and leaves both buffers empty for
// the next one. A chain of fewer than 2 samples is dropped without a flag or map entry either, so
// the outputs stay index-aligned.
void finishSampleChain(std::vector<DrawingStrokeSample>& chain, DrawingStrokeCubicParamMap& params,
                       const ChainStyle& style, std::vector<DrawingStrokeSampleChain>& out,
                       std::vector<bool>* closedFlags,
                       std::vector<DrawingStrokeCubicParamMap>* cubicParamMaps)
{
    const int m = int(chain.size());
    if (m >= 2) {
        // Comes before taper and jitter, which it would otherwise flatten.
        smoothChainWidths(chain, style.smoothing);
        if (style.taperFraction != 1.0) {
            const double f = style.taperFraction;
            for (int i = 0; i < m; ++i) {
                const double u = double(i) / (m - 1);
                // The last factor is 1 at both ends and 0 in the middle. With f = 0.2 the ends
                // keep 0.2 of their width, the quarter points 0.6 and the middle all of it. The
                // position is counted in samples, not in length.
                chain[size_t(i)].width *= 1.0 + (f - 1.0) * std::abs(2.0 * u - 1.0);
            }
        } else if (style.jitterAmount > 0.0) {
            const unsigned spacing = std::max(style.jitterSpacing, 2u);
            const double a = style.jitterAmount;
            // Maps a 16-bit hash to a factor from 1 - a to 1 + a: with a = 0.3, hash 0 gives 0.7
            // and 65535 gives 1.3. The factor depends only on seed and knot number, so
            // neighbouring intervals agree on the knot they share.
            auto knot = [&](uint32_t q) {
                return 1.0 +
                       a * (2.0 * double(drawingStrokeJitterHash16(style.seed ^ q)) / 65535.0 -
                            1.0);
            };
            for (int i = 0; i < m; ++i) {
                // With a spacing of 8, sample 12 falls in interval 1 at u = 0.5, midway between
                // knots 1 and 2. The cubic blend is flat at both knots, so the width has no kink
                // there. The floor of 0.25 keeps strong jitter from making the line vanish.
                const uint32_t q = uint32_t(i) / spacing;
                const double u = double(uint32_t(i) % spacing) / spacing;
                const double v0 = knot(q);
                const double v1 = knot(q + 1);
                const double g = v0 + (v1 - v0) * u * u * (3.0 - 2.0 * u);
                chain[size_t(i)].width = std::max(chain[size_t(i)].width * g, 0.25);
            }
        }
        if (style.keepHairlines) {
            for (auto& sample : chain)
                sample.width = std::max(sample.width, style.minWidth);
        }
        bool closed = style.closedStroke;
        // A stroke not marked closed still counts as closed when its ends nearly meet, judged by
        // the finished widths: end widths 10 and 4 allow a gap of 5. This has to be settled before
        // the chain is moved away below.
        if (!closed && m >= 3) {
            const double limit =
                std::max(0.5 * std::max(chain.front().width, chain.back().width), 1.5);
            closed = dist(chain.front().point, chain.back().point) <= limit;
        }
        out.push_back(std::move(chain));
        if (closedFlags)
            closedFlags->push_back(closed);
        if (cubicParamMaps)
            cubicParamMaps->push_back(std::move(params));
    }
    // A moved-from vector is valid but not guaranteed empty, and a chain that was too short still
    // holds its sample.
    chain.clear();
    params.clear();
}

// Asks for more than a straight shape: the control points must sit at the thirds of the chord, so
// that equal steps of t are equal distances and no arc length lookup is needed. The tolerance is a
// squared distance, so a chord of 100 allows an offset of 0.01. A cubic shrunk to one point also
// passes.
bool isStraightCubic(const ThickCubic& c)
{
    const QPointF d = c.p3 - c.p0;
    const double tol = std::max((d.x() * d.x() + d.y() * d.y()) * 1e-8, 1e-8);
    auto sq = [](const QPointF& v) { return v.x() * v.x() + v.y() * v.y(); };
    return sq(c.cp1 - (c.p0 + d / 3.0)) <= tol && sq(c.cp2 - (c.p0 + 2.0 * d / 3.0)) <= tol;
}

double samplesBernstein(double a, double b, double c, double d, double t)
{
    const double u = 1.0 - t;
    return u * u * u * a + 3.0 * u * u * t * b + 3.0 * u * t * t * c + t * t * t * d;
}

// The samplers pass the fraction of arc length here, so pressure advances with the distance drawn
// rather than with the parameter of the point curve.
double samplesPressureAt(const ThickCubic& c, double t)
{
    return samplesBernstein(c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1,
                            std::min(t, 1.0));
}

// Where the warps of one sampling run get their axis from.
struct WarpContext
{
    // Null switches off all warps.
    const Segment* segment = nullptr;
    const DrawingInkPlacement* placement = nullptr;
    // This and the utilities are set only when the taper warp is on and the ink is not in local
    // space.
    const Figure* figure = nullptr;
    Utilities* utilities = nullptr;
    // True only when the options ask for the taper warp and the segment has an explicit taper.
    bool taperWarpSwitch = false;
};

// The width factor and warps of one sample.
void warpSample(QPointF& p, double& w, const WarpContext& ctx, const DrawingInkSampleOptions& o,
                bool crossWarp)
{
    const Segment* seg = ctx.segment;
    if (!seg)
        return;
    // The cross warp is for ink that neither a placement nor a rubber warp scales. Without
    // localInkSpace the segment must not use local ink; with it there is no such test. A thickness
    // of 1 changes nothing and one near zero is not used as a factor, so both are passed over.
    if (crossWarp) {
        const bool noneSet =
            !o.localInkSpace && !o.rubberWarp && !o.scaleByPlacement && !o.skipFigureScale;
        const bool onlyLocal =
            o.localInkSpace && !o.rubberWarp && !o.scaleByPlacement && !o.skipFigureScale;
        if (((noneSet && !segmentUsesLocalInk(*seg)) || onlyLocal) &&
            !seg->drawingStrokes.empty() && seg->thickness > 1e-6 &&
            std::abs(seg->thickness - 1.0) > 1e-6) {
            p = applyDrawingSegmentCrossFactorWarp(p, *seg, ctx.placement, ctx.figure,
                                                   ctx.utilities, o.localInkSpace);
        }
    }
    // Looked up at the point the cross warp has already moved. The width factor is taken before
    // the taper warp moves the point again, so both taper steps start from the same position.
    if (!o.ignoreSegmentTaper && StrokeGeometry::segmentHasExplicitTaper(*seg)) {
        if (!o.rubberWarp && !o.scaleByPlacement && !o.skipFigureScale) {
            w *= drawingInkSegmentTaperAtPoint(*seg, ctx.placement, ctx.figure, ctx.utilities, p,
                                               o.localInkSpace);
        }
        if (ctx.taperWarpSwitch) {
            p = applySegmentTaperCrossWarp(p, *seg, ctx.placement, ctx.figure, ctx.utilities,
                                           o.localInkSpace);
        }
    }
}

void appendCubicSamplesToChain(std::vector<DrawingStrokeSample>& chain,
                               DrawingStrokeCubicParamMap* params, int cubicIndex,
                               const ThickCubic& c, double base, double smoothing,
                               const WarpContext& ctx, const DrawingInkSampleOptions& o)
{
    int n = 0;
    const bool straight = o.fastStraightCubics && isStraightCubic(c);
    const CubicArcLength arc(c.p0, c.cp1, c.cp2, c.p3);
    // Two end samples describe an evenly paced line completely, so the arc length table is not
    // consulted.
    if (straight) {
        n = 1;
    } else {
        if (arc.isDegenerate())
            return;
        const double l = arc.length();
        if (l > 0.0) {
            // The spacing shrinks from 3.2 units without smoothing to 1.2 at full smoothing. An
            // arc of 100 therefore takes 32 steps or 84.
            const double step = std::max(3.2 - 2.0 * smoothing, 0.8);
            // Clamped before the conversion: a span from a file may be longer than an int counts.
            n = int(std::clamp(std::ceil(l / step), 8.0, 196.0));
        } else {
            // Reached when the arc is not reported as degenerate yet its length does not compare
            // above zero, as with NaN.
            n = 16;
        }
    }
    chain.reserve(chain.size() + size_t(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double t = double(k) / n;
        QPointF p = straight ? evalThickCubic(c, t) : arc.pointAtFraction(t);
        // Joined cubics share an end point. Keeping it once avoids a zero-length step in the
        // chain, and the width of the earlier cubic stands.
        if (k == 0 && !chain.empty() && dist(p, chain.back().point) < 0.001)
            continue;
        // Negative pressure counts as zero, and the floor keeps a faint sample visible. The warp
        // comes afterwards and may still narrow it.
        double w = std::max(std::max(samplesPressureAt(c, t), 0.0) * base, 0.25);
        warpSample(p, w, ctx, o, true);
        chain.push_back({p, w});
        // Written only for samples that were kept, so entry i of the map describes sample i of the
        // chain.
        if (params)
            params->push_back({cubicIndex, t});
    }
}

// The chains one stroke adds to its figure's outline: sampled with the figure's brush, never
// spanning two strokes, closed flags ignored.
void appendFigureStrokeChains(const ChainStyle& figureStyle, const DrawingStroke& stroke,
                              double base, const WarpContext& ctx, const DrawingInkSampleOptions& o,
                              std::vector<DrawingStrokeSampleChain>& result)
{
    if (base <= 0.0)
        return;
    ChainStyle style = figureStyle;
    // The figure's style was built from a blank stroke, so the two values that belong to the real
    // stroke are replaced here.
    style.seed = uint32_t(qHash(stroke.id, 0));
    style.closedStroke = stroke.closed;
    std::vector<DrawingStrokeSample> chain;
    DrawingStrokeCubicParamMap params;
    for (size_t i = 0; i < stroke.curves.size(); ++i) {
        const ThickCubic& c = stroke.curves[i];
        if (c.p0 == c.cp1 && c.cp1 == c.cp2 && c.cp2 == c.p3)
            continue;
        // The pressure at the start decides for the whole cubic; at zero or below it adds no
        // samples.
        const double w0 = std::max(c.pressure0, 0.0) * base;
        if (w0 <= 0.0)
            continue;
        if (!chain.empty()) {
            // A gap is bridged up to a share of the start width, from 0.22 without smoothing to
            // 0.52 with full smoothing, and always up to 1.5. A width of 10 at smoothing 0.5
            // bridges 3.7 units; anything wider starts a new chain.
            const double threshold = std::max(w0 * (0.3 * style.smoothing + 0.22), 1.5);
            if (dist(chain.back().point, c.p0) > threshold)
                finishSampleChain(chain, params, style, result, nullptr, nullptr);
        }
        appendCubicSamplesToChain(chain, nullptr, int(i), c, base, style.smoothing, ctx, o);
    }
    // The loop finishes a chain only at a gap, so the last one is still pending here.
    finishSampleChain(chain, params, style, result, nullptr, nullptr);
}

// The sampling options of a figure outline's world ink.
DrawingInkSampleOptions figureOutlineWorldInkOptions()
{
    DrawingInkSampleOptions o;
    o.applyTaperWarp = false;
    return o;
}

} // namespace

namespace {

// The hairline and straight-cubic fields keep their defaults; drawingStrokeSampleRecipe sets them
// from its options.
DrawingStrokeSampleRecipe recipeOf(const ChainStyle& style, double base)
{
    DrawingStrokeSampleRecipe r;
    r.base = base;
    r.smoothing = style.smoothing;
    r.taperFraction = style.taperFraction;
    r.jitterAmount = style.jitterAmount;
    r.jitterSpacing = style.jitterSpacing;
    r.seed = style.seed;
    r.closed = style.closedStroke;
    return r;
}

} // namespace

// Compares bit patterns instead of values: 0.0 and -0.0 differ, while a NaN equals one with the
// same bits. Equal spans therefore feed identical numbers into the sampling.
bool sameSpansExactly(const std::vector<ThickCubic>& a, const std::vector<ThickCubic>& b)
{
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    const auto samePoint = [&](const QPointF& p, const QPointF& q) {
        return same(p.x(), q.x()) && same(p.y(), q.y());
    };
    if (a.size() != b.size())
        return false;
    // The same storage needs no walk, which also covers two vectors without any.
    if (a.data() == b.data())
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const ThickCubic& x = a[i];
        const ThickCubic& y = b[i];
        if (!samePoint(x.p0, y.p0) || !samePoint(x.cp1, y.cp1) || !samePoint(x.cp2, y.cp2) ||
            !samePoint(x.p3, y.p3) || !same(x.pressure0, y.pressure0) ||
            !same(x.pressureCp1, y.pressureCp1) || !same(x.pressureCp2, y.pressureCp2) ||
            !same(x.pressure1, y.pressure1) || x.cornerP0 != y.cornerP0 || x.cornerP3 != y.cornerP3)
            return false;
    }
    return true;
}

// Segment-driven warps (a cross factor from a thickness other than 1, an explicit taper) and
// local ink read the segment and the figure's pose.
bool segmentWarpsNothing(const Segment& segment)
{
    // The thickness test mirrors the one in warpSample and has to change with it, or a recipe
    // would be given out for samples that depend on more than it records.
    return !segmentUsesLocalInk(segment) && !StrokeGeometry::segmentHasExplicitTaper(segment) &&
           !(segment.thickness > 1e-6 && std::abs(segment.thickness - 1.0) > 1e-6);
}

bool drawingStrokeSampleRecipe(const Figure& figure, const DrawingStroke& stroke, double smoothing,
                               const Segment* segment, const DrawingInkSampleOptions& options,
                               DrawingStrokeSampleRecipe* recipe)
{
    // In these cases the samples also depend on a pose or a warp that the recipe has no field for,
    // so it is refused and the caller's recipe stays untouched.
    if (!segment || !segmentWarpsNothing(*segment) || options.placement || options.localInkSpace ||
        options.rubberWarp)
        return false;
    const ChainStyle style =
        chainStyleFor(stroke, stroke.hasBrush ? stroke.brush : figure.figureBrush, smoothing);
    // The base already contains the figure's scale, the segment factor and the width scale where
    // they apply, so a change in any of them shows up as a different base.
    DrawingStrokeSampleRecipe r = recipeOf(
        style, drawingStrokeSampleBaseThickness(stroke, figure, segment, figure.scale, options));
    r.keepHairlines = options.keepHairlines;
    r.minWidth = options.minWidth;
    r.fastStraightCubics = options.fastStraightCubics;
    r.ignoreSegmentTaper = options.ignoreSegmentTaper;
    *recipe = r;
    return true;
}

bool figureStrokeChainRecipe(const Figure& figure, const Segment& segment,
                             const DrawingStroke& stroke, double smoothing,
                             DrawingStrokeSampleRecipe* recipe)
{
    if (!segmentWarpsNothing(segment))
        return false;
    // Every stroke takes the figure's brush here.
    DrawingStroke probe;
    // The blank stroke only fills the parameter; its seed and closed state are overwritten at once
    // with the real ones.
    ChainStyle style = chainStyleFor(probe, figure.figureBrush, smoothing);
    style.seed = uint32_t(qHash(stroke.id, 0));
    style.closedStroke = stroke.closed;
    // Scale and factor are multiplied first, as in buildDrawingStrokeSampleChains. Another
    // grouping could round differently and break exact agreement with the widths computed there.
    const double t = stroke.hasThickness ? stroke.thickness : figure.thickness;
    *recipe = recipeOf(style, t * (figure.scale * drawingInkSegmentThicknessFactor(segment)));
    return true;
}

std::vector<DrawingStrokeSampleChain>
figureStrokeSampleChains(const DrawingStrokeSampleRecipe& recipe, const Segment& segment,
                         const DrawingStroke& stroke)
{
    // Seed and closed state are not copied from the recipe, because appendFigureStrokeChains reads
    // them from the stroke. The recipe must therefore belong to this stroke and segment.
    ChainStyle style;
    style.smoothing = recipe.smoothing;
    style.taperFraction = recipe.taperFraction;
    style.jitterAmount = recipe.jitterAmount;
    style.jitterSpacing = recipe.jitterSpacing;
    WarpContext ctx;
    ctx.segment = &segment;
    std::vector<DrawingStrokeSampleChain> result;
    appendFigureStrokeChains(style, stroke, recipe.base, ctx, figureOutlineWorldInkOptions(),
                             result);
    return result;
}

DrawingInkSegmentSampleContext::DrawingInkSegmentSampleContext(
    const DrawingInkSegmentSampleContext& other)
    : placement(other.placement), options(other.options)
{
    // The options may point at the placement stored beside them. Copied as it is, that pointer
    // would still refer to the other object and dangle once it is gone. A pointer to a placement
    // kept elsewhere is left as copied.
    if (other.options.placement == &other.placement)
        options.placement = &placement;
}

DrawingInkSegmentSampleContext&
DrawingInkSegmentSampleContext::operator=(const DrawingInkSegmentSampleContext& other)
{
    placement = other.placement;
    options = other.options;
    // The same re-aiming as in the copy constructor; assigning an object to itself leaves the
    // pointer on its own placement.
    if (other.options.placement == &other.placement)
        options.placement = &placement;
    return *this;
}

bool figureHasDrawingStrokes(const Figure& figure)
{
    for (const Segment& s : figure.segments) {
        if (!s.drawingStrokes.empty())
            return true;
    }
    return false;
}

// A thickness set on the stroke wins over the figure's. Thickness 4 at scale 2 with a segment
// factor of 1.5 gives 12.
double drawingStrokeResolvedBaseThickness(const DrawingStroke& stroke, const Figure& figure,
                                          const Segment* segment, double scale)
{
    const double t = stroke.hasThickness ? stroke.thickness : figure.thickness;
    const double k = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    return t * scale * k;
}

double drawingStrokeSampleBaseThickness(const DrawingStroke& stroke, const Figure& figure,
                                        const Segment* segment, double scale,
                                        const DrawingInkSampleOptions& options)
{
    double t = stroke.hasThickness ? stroke.thickness : figure.thickness;
    // Skipped when the options leave scaling to a placement or a rubber warp. With
    // scaleByPlacement, drawingStrokeEffectiveStampWidth multiplies the placement's scale in
    // later, and doing both would scale the ink twice.
    if (!options.rubberWarp && !options.scaleByPlacement && !options.skipFigureScale)
        t *= scale * (segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0);
    // A negative width scale counts as zero and so gives no thickness at all.
    return std::max(options.widthScale, 0.0) * t;
}

double drawingStrokeEffectiveStampWidth(double width, const Segment* segment,
                                        const DrawingInkSampleOptions& options)
{
    // Brings in the scale that drawingStrokeSampleBaseThickness left out: a width of 3 with a
    // uniform scale of 2 and a segment factor of 1 becomes 6. Without an active placement the
    // width already is what it should be and passes through.
    if (!options.rubberWarp && options.scaleByPlacement && options.placement && segment &&
        options.placement->active) {
        return width * options.placement->uniformScale * drawingInkSegmentThicknessFactor(*segment);
    }
    return width;
}

std::vector<DrawingStrokeSampleChain> buildDrawingStrokeSampleChainsForStroke(
    const Figure& figure, const DrawingStroke& stroke, double smoothing, const Segment* segment,
    const DrawingInkSampleOptions& options, std::vector<bool>* closedFlags,
    std::vector<DrawingStrokeCubicParamMap>* cubicParamMaps)
{
    std::vector<DrawingStrokeSampleChain> result;
    if (stroke.curves.empty())
        return result;
    const double base =
        drawingStrokeSampleBaseThickness(stroke, figure, segment, figure.scale, options);
    // The stroke's own brush comes first here, unlike in the figure outline, where the figure's
    // brush serves every stroke.
    ChainStyle style =
        chainStyleFor(stroke, stroke.hasBrush ? stroke.brush : figure.figureBrush, smoothing);
    style.keepHairlines = options.keepHairlines;
    style.minWidth = options.minWidth;

    WarpContext ctx;
    ctx.segment = segment;
    ctx.placement = options.placement;
    ctx.taperWarpSwitch =
        segment && options.applyTaperWarp && StrokeGeometry::segmentHasExplicitTaper(*segment);
    // For local ink both pointers stay null, and the taper warp is told through localInkSpace
    // which space the points are in.
    if (ctx.taperWarpSwitch && !options.localInkSpace) {
        ctx.figure = &figure;
        ctx.utilities = &Utilities::instance();
    }

    std::vector<DrawingStrokeSample> chain;
    DrawingStrokeCubicParamMap params;
    DrawingStrokeCubicParamMap* paramsOut = cubicParamMaps ? &params : nullptr;
    for (size_t i = 0; i < stroke.curves.size(); ++i) {
        const ThickCubic& c = stroke.curves[i];
        // With fastStraightCubics a cubic shrunk to a point counts as straight and still yields
        // samples, so a dot survives; otherwise it has no length to sample.
        if (!options.fastStraightCubics && c.p0 == c.cp1 && c.cp1 == c.cp2 && c.cp2 == c.p3)
            continue;
        const QPointF start = c.p0;
        const double w0 = std::max(c.pressure0, 0.0) * base;
        // Keeping hairlines also keeps cubics that start without pressure. Their start width is 0,
        // so the gap they may bridge falls to the minimum of 1.5.
        if (w0 <= 0.0 && !options.keepHairlines)
            continue;
        if (!chain.empty()) {
            const double threshold = std::max(w0 * (0.3 * style.smoothing + 0.22), 1.5);
            if (dist(chain.back().point, start) > threshold)
                finishSampleChain(chain, params, style, result, closedFlags, cubicParamMaps);
        }
        // The index is the position in the stroke's curve list, so skipped cubics do not shift the
        // numbers in the parameter map.
        appendCubicSamplesToChain(chain, paramsOut, int(i), c, base, style.smoothing, ctx, options);
    }
    finishSampleChain(chain, params, style, result, closedFlags, cubicParamMaps);
    return result;
}

CowVector<DrawingStroke> drawingSegmentStrokesInWorldSpace(const Figure& figure,
                                                           const Segment& segment,
                                                           Utilities* utilities)
{
    if (segment.drawingStrokes.empty())
        return {};
    // World ink is returned unchanged. So is local ink when there are no utilities to place it
    // with, and its coordinates then remain local.
    if (!segmentUsesLocalInk(segment) || !utilities)
        return segment.drawingStrokes;
    // One placement serves all strokes of the segment, since it depends on the segment and the
    // figure but not on the stroke.
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, segment, utilities);
    CowVector<DrawingStroke> out;
    out.reserve(segment.drawingStrokes.size());
    for (const DrawingStroke& s : segment.drawingStrokes)
        out.push_back(drawingInkStrokeLocalToWorld(placement, s, &segment));
    return out;
}

std::vector<DrawingStrokeSampleChain>
buildDrawingStrokeSampleChains(const Figure& figure, double smoothing, Utilities* utilities)
{
    std::vector<DrawingStrokeSampleChain> result;
    if (!figureHasDrawingStrokes(figure))
        return result;
    // Every stroke takes the figure's brush here.
    DrawingStroke probe;
    const ChainStyle figureStyle = chainStyleFor(probe, figure.figureBrush, smoothing);
    for (const Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty())
            continue;
        // Each segment takes one of three routes. World ink is sampled as stored, placed local ink
        // is mapped to the world first, and rubber-warped ink stays in local space with the
        // options saying so.
        bool rubber = false;
        bool placementActive = false;
        double placementScale = 1.0;
        const bool local = segmentUsesLocalInk(segment) && utilities;
        if (local) {
            if (utilities->drawingSegmentHasRubberWarp(figure, segment)) {
                rubber = true;
            } else {
                const DrawingInkPlacement p =
                    computeDrawingInkPlacement(figure, segment, utilities);
                placementActive = p.active;
                if (p.active)
                    placementScale = p.uniformScale * drawingInkSegmentThicknessFactor(segment);
            }
        }
        // Declared outside the choice below because the strokes reference may refer to it for the
        // rest of the loop body.
        CowVector<DrawingStroke> mapped;
        if (local && !rubber)
            mapped = drawingSegmentStrokesInWorldSpace(figure, segment, utilities);
        const CowVector<DrawingStroke>& strokes =
            (local && !rubber) ? mapped : segment.drawingStrokes;
        DrawingInkSampleOptions o = figureOutlineWorldInkOptions();
        o.localInkSpace = rubber;
        o.rubberWarp = rubber;
        WarpContext ctx;
        ctx.segment = &segment;
        for (const DrawingStroke& stroke : strokes) {
            double t = stroke.hasThickness ? stroke.thickness : figure.thickness;
            // The scale enters once: from the figure here, or through placementScale when a
            // placement is active. Rubber ink gets neither. A local segment whose placement is
            // inactive falls back to the figure's scale.
            if (!placementActive && !rubber)
                t *= figure.scale * drawingInkSegmentThicknessFactor(segment);
            appendFigureStrokeChains(figureStyle, stroke, t * placementScale, ctx, o, result);
        }
    }
    return result;
}

std::vector<DrawingStrokeSample>
collectDrawingStrokeSamplesForStroke(const Figure& figure, const DrawingStroke& strokeIn,
                                     const Segment* segment, Utilities* utilities,
                                     const DrawingInkSampleOptions& optionsIn)
{
    std::vector<DrawingStrokeSample> out;
    if (strokeIn.curves.empty())
        return out;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    // The options are copied because the segment's kind of ink overrides some of them. The
    // caller's values stand for world ink and for an inactive placement.
    DrawingInkSampleOptions o = optionsIn;
    DrawingInkPlacement placement;
    const DrawingStroke* stroke = &strokeIn;
    DrawingStroke mapped;
    if (segment && segmentUsesLocalInk(*segment)) {
        if (u.drawingSegmentHasRubberWarp(figure, *segment)) {
            o.rubberWarp = true;
            o.localInkSpace = true;
            o.applyTaperWarp = false;
        } else {
            placement = computeDrawingInkPlacement(figure, *segment, &u);
            if (placement.active) {
                mapped = drawingInkStrokeLocalToWorld(placement, strokeIn, segment);
                stroke = &mapped;
                // Points at a local variable, which is sound only because neither these options
                // nor the warp context leave the function.
                o.placement = &placement;
                o.widthScale = 1.0;
                o.scaleByPlacement = true;
                o.applyTaperWarp = false;
                o.localInkSpace = false;
            }
        }
    }
    // Computed after the flags above are settled, as they decide whether the figure's scale is
    // part of it.
    const double base = drawingStrokeSampleBaseThickness(*stroke, figure, segment, figure.scale, o);
    if (base <= 0.0)
        return out;
    WarpContext ctx;
    ctx.segment = segment;
    ctx.placement = o.placement;
    ctx.taperWarpSwitch =
        segment && o.applyTaperWarp && StrokeGeometry::segmentHasExplicitTaper(*segment);
    if (ctx.taperWarpSwitch && !o.localInkSpace) {
        ctx.figure = &figure;
        ctx.utilities = &u;
    }
    for (const ThickCubic& c : stroke->curves) {
        const CubicArcLength arc(c.p0, c.cp1, c.cp2, c.p3);
        if (arc.isDegenerate())
            continue;
        // The cubics are sampled independently: a shared end point appears twice, gaps leave no
        // mark, and widths have no lower limit, unlike in a chain.
        const int n = flatSampleSteps(arc.length());
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            QPointF p = arc.pointAtFraction(t);
            double w = std::max(samplesPressureAt(c, t), 0.0) * base;
            // Without the cross warp, only an explicit segment taper can change the sample.
            warpSample(p, w, ctx, o, false);
            out.push_back({p, w});
        }
    }
    return out;
}

DrawingInkSegmentSampleContext buildDrawingInkSegmentSampleContext(const Figure& figure,
                                                                   const Segment& segment,
                                                                   Utilities* utilities)
{
    DrawingInkSegmentSampleContext ctx;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    if (!segmentUsesLocalInk(segment))
        return ctx;
    if (u.drawingSegmentHasRubberWarp(figure, segment)) {
        ctx.options.rubberWarp = true;
        ctx.options.localInkSpace = true;
        ctx.options.applyTaperWarp = false;
        return ctx;
    }
    ctx.placement = computeDrawingInkPlacement(figure, segment, &u);
    // The computed but inactive placement is still stored, while the options keep their defaults
    // and do not refer to it.
    if (!ctx.placement.active)
        return ctx;
    // Points into the returned object itself; the copy constructor re-aims it whenever the context
    // is copied.
    ctx.options.placement = &ctx.placement;
    ctx.options.scaleByPlacement = true;
    ctx.options.widthScale = 1.0;
    ctx.options.localInkSpace = false;
    ctx.options.applyTaperWarp = false;
    return ctx;
}

std::vector<DrawingStrokeSample> collectDrawingStrokeSamples(const Figure& figure,
                                                             Utilities* utilities)
{
    std::vector<DrawingStrokeSample> out;
    if (figure.scale <= 0.0)
        return out;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    for (const Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty())
            continue;
        const DrawingInkSegmentSampleContext ctx =
            buildDrawingInkSegmentSampleContext(figure, segment, &u);
        // Rubber-warped strokes stay in local space, so this list can hold local and world
        // coordinates from different segments.
        const bool mapToWorld = segmentUsesLocalInk(segment) && !ctx.options.rubberWarp;
        CowVector<DrawingStroke> mapped;
        if (mapToWorld)
            mapped = drawingSegmentStrokesInWorldSpace(figure, segment, &u);
        const CowVector<DrawingStroke>& strokes = mapToWorld ? mapped : segment.drawingStrokes;
        for (const DrawingStroke& stroke : strokes) {
            const double base = drawingStrokeSampleBaseThickness(stroke, figure, &segment,
                                                                 figure.scale, ctx.options);
            if (base <= 0.0)
                continue;
            // The same factor as in drawingStrokeEffectiveStampWidth, worked out once per stroke
            // because it is equal for all its samples. These samples pass through no warp, so
            // pressure, base and this factor make up the whole width.
            double widthFactor = 1.0;
            if (!ctx.options.rubberWarp && ctx.options.scaleByPlacement && ctx.placement.active)
                widthFactor =
                    ctx.placement.uniformScale * drawingInkSegmentThicknessFactor(segment);
            for (const ThickCubic& c : stroke.curves) {
                const CubicArcLength arc(c.p0, c.cp1, c.cp2, c.p3);
                if (arc.isDegenerate())
                    continue;
                const int n = flatSampleSteps(arc.length());
                for (int k = 0; k <= n; ++k) {
                    const double t = double(k) / n;
                    out.push_back({arc.pointAtFraction(t),
                                   std::max(samplesPressureAt(c, t), 0.0) * base * widthFactor});
                }
            }
        }
    }
    return out;
}

// Scrambles the bits with wrapping unsigned arithmetic, so neighbouring knot numbers give
// unrelated results and the same input gives the same result everywhere. The result lies in 0 to
// 65535, the range finishSampleChain divides by. An input of 0 stays 0. Changing any step changes
// the jitter of existing strokes.
std::uint32_t drawingStrokeJitterHash16(std::uint32_t x)
{
    x = x * 0x9E3779B9u;
    x = x ^ (x >> 16);
    x = x * 0x85EBCA6Bu;
    x = x ^ (x >> 13);
    return x & 0xFFFFu;
}
