// Stamp placements: where a stamp brush puts its images along brush figures, brush segments and
// drawing strokes, cached per frame and figure and found again by content.
#include "director/core/director.h"

#include "brushes/stroke_geometry.h"
#include "brushes/stroke_wobble.h"
#include "director/drawing/stamp_placements.h"
#include "drawing/figure_brush_geometry.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/centerline_samples.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// A stamp brush is an index from 100 up that none of the three tile sets claims. The builders
// below return early for other brushes, so those get no entry of their own.
bool stampBrushIndex(int index)
{
    return index >= 100 && !BrushTextures::isBundledTile(index) &&
           !BrushTextures::isUserTile(index) && !BrushTextures::isProjectEmbeddedTile(index);
}

// Tests whether a cached entry still fits. An entry without anchors never matches, so a layout
// that came out empty is tried again at the next request. A changed generation makes all older
// entries stale at once. Colour is left out because callers compare rgba themselves, and one of
// them treats a colour-only difference separately.
bool stampEntryMatches(const StampPlacementEntry& e, std::uint64_t generation,
                       std::uint64_t geometry, std::uint64_t wobble)
{
    return e.hasAnchors && e.generation == generation && e.geometrySignature == geometry &&
           e.wobbleSignature == wobble;
}

// Stamp runs: the polylines of (position, width) along which a stamp brush places its images.
void applyWobbleToStampRun(StampRun& run, const StrokeWobbleParams& wobble)
{
    if (!strokeWobbleIsActive(wobble) || run.size() < 2)
        return;
    // The wobble code works on drawing samples, so the run is copied into that form and only the
    // positions are taken back. Widths stay as they were.
    std::vector<DrawingStrokeSample> copy;
    copy.reserve(run.size());
    for (const StampRunSample& s : run)
        copy.push_back({s.position, s.width});
    applyWobbleToDrawingSampleChain(copy, &wobble, 0, nullptr);
    for (std::size_t i = 0; i < run.size() && i < copy.size(); ++i)
        run[i].position = copy[i].point;
}

// Lays out the stamps and packs the brush parameters, but leaves hasAnchors, the geometry and
// wobble signatures, rgba and generation alone. The caller must set those before the entry is
// cached, or later look-ups will not match it.
void fillStampPlacementEntryFromRuns(StampPlacementEntry& entry, const std::vector<StampRun>& runs,
                                     const StrokeBrushSettings& brush, int figureId,
                                     const QColor& colour, int stampSeed)
{
    entry.placements.clear();
    entry.anchors.clear();
    entry.paramsPacked = false;
    entry.gpuParams = StampBrushGpu::packBrushParams(brush, figureId, colour);
    // The seed replaces whatever the packing put there, so the caller decides whether the scatter
    // changes from frame to frame.
    entry.gpuParams.rngSeed = stampSeed;
    entry.paramsPacked = true;
    entry.anchors = StampBrushGpu::buildAnchorsFromRuns(runs, brush, figureId);
    // Computed last, because it signs the entry as filled above.
    entry.contentSignature = stampPlacementContentSignature(entry);
}

// Wobble applies unless the canvas shows the editing view without it.
bool stampWobbleApplies(const Director& d)
{
    return !d.viewer || d.viewer->shouldApplyWobble();
}

std::uint64_t stampWobbleSignature(const Director& d, const Figure& figure, int frame)
{
    // Figures without visible wobble all sign as 0, so their stamps can be shared between frames
    // as long as geometry and colour agree.
    if (!stampWobbleApplies(d) || !figure.wobble)
        return 0;
    StrokeWobbleParams params;
    params.amount = figure.wobbleAmplitude;
    params.seed = 0;
    // Boil holds each phase for a number of frames: with a hold of 3, frames 6, 7 and 8 all give
    // phase 2. The floor of 1 prevents a division by zero, and without boil the phase is 0 at
    // every frame.
    params.phaseKey = figure.wobbleBoil ? frame / std::max(1, figure.wobbleBoilHoldFrames) : 0;
    // The stamps' scatter boils with the figure even where the line itself does not move (an
    // amplitude of 0), so its seed signs the placements too.
    return fnvSignatureFold(strokeWobbleCacheSignature(params),
                            std::uint64_t(std::uint32_t(stampRngSeedForFigure(figure, frame))));
}

// (frame, -1) for figures with drawing strokes or frames before any key, else (base, offset).
std::pair<int, int> stampFrameKey(const Director& d, const Figure& figure, int frame, int layer)
{
    // For a base of 10 and an offset of 3 the key is (10, 3), while a figure with drawing strokes
    // at frame 13 gets (13, -1). The -1 marks the first number as a plain frame.
    const auto [base, offset] = d.getBaseFrameAndOffset(frame, layer, true);
    if (figureHasDrawingStrokes(figure) || base < 0)
        return {frame, -1};
    return {base, offset};
}

// The seed and wobble of a figure's stamps at a frame, as the canvas shows them.
int stampSeedFor(const Director& d, const Figure& figure, int frame)
{
    // In the view without wobble the seed is 0 at every frame, so the scatter holds still there.
    return stampWobbleApplies(d) ? stampRngSeedForFigure(figure, frame) : 0;
}

// `index` tells apart the lines of one figure; callers pass the segment id where the run belongs
// to a single segment.
StrokeWobbleParams stampWobbleFor(const Director& d, const Figure& figure, int frame, int index)
{
    if (!stampWobbleApplies(d))
        return StrokeWobbleParams();
    return strokeWobbleParamsForFigureBrush(figure, frame, index);
}

// Appends the centre line of one segment to `out` and returns whether it holds anything. `out`
// should come in empty, because the wobble at the end runs over the whole of it and not just over
// the new samples.
bool buildSegmentStampRun(const Director& director, Figure& figure, Segment& segment, int frame,
                          StampRun& out)
{
    // A centre line already held by the render item is used as it stands and returns before the
    // wobble step below.
    if (segment.renderItem.hasStampCenterline && !segment.renderItem.stampCenterline.empty()) {
        for (const StampCenterlineSample& s : segment.renderItem.stampCenterline)
            out.push_back({s.position, s.width});
        return !out.empty();
    }
    Utilities& u = Utilities::instance();
    StampRun samples;
    // A segment without ink of its own gets its centre line from StrokeGeometry. One that carries
    // drawing strokes has its limb shape rebuilt here as a path and sampled.
    if (segment.drawingStrokes.empty()) {
        std::vector<StampCenterlineSample> centre;
        StrokeGeometry::buildStampCenterlineSamples(figure, segment, figure.drawingStrokeSmoothing,
                                                    &u, centre);
        for (const StampCenterlineSample& s : centre)
            samples.push_back({s.position, s.width});
    } else {
        const double width = figure.thickness * figure.scale;
        // Written as a negated comparison so that a NaN width is refused along with zero and
        // negative ones.
        if (!(width > 0.0))
            return false;
        QPointF start = figure.location;
        // A parent of -1 means the segment hangs from the figure's own location. Otherwise it
        // starts where its parent ends, and a parent id that is not in the figure fails the build.
        if (segment.parent != -1) {
            const int at = figure.getSegmentPosition(segment.parent);
            if (at < 0)
                return false;
            start = u.getOffset(figure, std::as_const(figure.segments)[std::size_t(at)], false);
        }
        const QPointF end = u.getOffset(figure, segment, false);
        QPainterPath path(start);
        if (segment.curveGeometry != 2) {
            if (segment.curve == 0.0) {
                path.lineTo(end);
            } else if (segment.bendy) {
                const BendyInfo info = u.makeBendyInfo(figure, segment);
                // Translucent or specially capped arcs are traced as short chords at 2% steps and
                // then closed onto the exact end point; other arcs go into the path as a true arc.
                if (figure.getColor().alpha() < 255 || segment.capStyle != 0) {
                    QPainterPath arc;
                    arc.arcMoveTo(info.rect, info.startAngle);
                    arc.arcTo(info.rect, info.startAngle, info.sweep);
                    for (double t = 0.0; t < 1.0; t += 0.02)
                        path.lineTo(arc.pointAtPercent(t));
                    path.lineTo(end);
                } else {
                    path.arcTo(info.rect, info.startAngle, info.sweep);
                }
            } else {
                const double slope = u.getSlope(start, end);
                // The bow is given in figure units, so it grows with the figure's scale. Its sign
                // flips when the segment runs right to left.
                double d = segment.curve * figure.scale;
                if (end.x() < start.x())
                    d = -d;
                // A slope of 0 has no reciprocal, so a very large slope stands in for the
                // near-vertical direction.
                const QPointF control = u.getPointAtDistance(u.getHalfway(end, start),
                                                             slope == 0.0 ? 1e7 : 1.0 / slope, d);
                path.quadTo(control, end);
            }
        } else {
            QPointF c1;
            QPointF c2;
            segmentCubicControls(segment, start, end, c1, c2);
            path.cubicTo(c1, c2, end);
        }
        // Nothing was added after the start point, so there is no length to sample.
        if (path.isEmpty())
            return false;
        // Smoothing sets the sample spacing as a fraction of the path: 0 gives 0.055 and 19
        // samples, 100 gives 0.015 and 67 samples. Within that range the step stays positive,
        // which the endless loop below needs in order to stop.
        const double step = (1.0 - figure.drawingStrokeSmoothing / 100.0) * 0.04 + 0.015;
        const bool taper = StrokeGeometry::segmentHasExplicitTaper(segment);
        for (int i = 0;; ++i) {
            // Multiplying instead of adding up keeps rounding errors from building up along the
            // path.
            const double t = i * step;
            if (t > 1.0)
                break;
            // The taper factor is taken at the same t as the position, so width and place stay in
            // step.
            samples.push_back(
                {path.pointAtPercent(t),
                 taper ? width * StrokeGeometry::segmentTaperFactorAt(segment, t) : width});
        }
    }
    out.insert(out.end(), samples.begin(), samples.end());
    // The segment id keys the wobble, so segments of one figure can move differently.
    if (!out.empty())
        applyWobbleToStampRun(out, stampWobbleFor(director, figure, frame, segment.id));
    return !out.empty();
}

} // namespace

// Lays out the stamps of one stroke in the space its ink is sampled in. It returns false when
// fewer than two samples remain or no anchor results. Only the layout is filled in; the
// signatures, colour and generation are the caller's to set.
bool buildDrawingStrokeStampEntry(const Director& director, const Figure& figure,
                                  const Segment& segment, const DrawingStroke& stroke,
                                  const StrokeBrushSettings& brush, int figureId, int frame,
                                  const QColor& colour, StampPlacementEntry& entry)
{
    Utilities& u = Utilities::instance();
    const DrawingInkSegmentSampleContext context =
        buildDrawingInkSegmentSampleContext(figure, segment, &u);
    DrawingInkSampleOptions options = context.options;
    // On a rubber limb the canvas bends the stamps through the limb's warp, which gives them
    // its width and taper: world ink is then sampled as the warp takes it, like the limb's
    // rest-space ink, or both would count twice.
    if (!options.rubberWarp && !segmentUsesLocalInk(segment) &&
        u.drawingSegmentHasRubberWarp(figure, segment)) {
        options.rubberWarp = true;
        options.localInkSpace = true;
        options.applyTaperWarp = false;
    }
    const std::vector<DrawingStrokeSample> samples =
        collectDrawingStrokeSamplesForStroke(figure, stroke, &segment, &u, options);
    StampRun run;
    // The options go into the width as well as the sampling, so both follow the warp choice made
    // above.
    for (const DrawingStrokeSample& s : samples)
        run.push_back({s.point, drawingStrokeEffectiveStampWidth(s.width, &segment, options)});
    if (run.size() >= 2 && figure.wobble)
        applyWobbleToStampRun(run, stampWobbleFor(director, figure, frame, segment.id));
    // A single point has no direction to lay stamps along.
    if (run.size() < 2)
        return false;
    fillStampPlacementEntryFromRuns(entry, {run}, brush, figureId, colour,
                                    stampSeedFor(director, figure, frame));
    return !entry.anchors.empty();
}

// Lays out stamps along raw points with no segment or stored stroke behind them. A true result
// sets hasAnchors, but the signatures, rgba and generation still have to be filled in before the
// entry may be cached.
bool Director::buildStampPlacementEntryFromPolyline(
    StampPlacementEntry& entry, const std::vector<QPointF>& points,
    const std::vector<double>& pressures, double width, double widthScale,
    const StrokeBrushSettings& brush, const QColor& colour, int figureId, int stampSeed,
    const StrokeWobbleParams* wobble) const
{
    // Reset first, so that an early return leaves no stamps from an earlier use of the entry.
    entry = StampPlacementEntry();
    if (points.size() < 2 || !stampBrushIndex(brush.index))
        return false;
    DrawingStroke stroke = drawingStrokeFromPoints(points, pressures);
    ::setDrawingStrokeThickness(stroke, width);
    ::setDrawingStrokeBrushSettings(stroke, brush);
    // The sampler needs a figure, so a temporary one carries the width and brush. Scale 1 and
    // smoothing 0 add no scaling or smoothing of its own.
    Figure scratch;
    scratch.id = figureId;
    scratch.scale = 1.0;
    scratch.thickness = width;
    scratch.figureBrush = brush;
    scratch.drawingStrokeSmoothing = 0.0;
    DrawingInkSampleOptions options;
    options.widthScale = widthScale;
    const std::vector<DrawingStrokeSample> samples =
        collectDrawingStrokeSamplesForStroke(scratch, stroke, nullptr, nullptr, options);
    if (samples.size() < 2)
        return false;
    StampRun run;
    // Widths are kept at 0.5 or more, so very light pressure still leaves a width to space stamps
    // by.
    for (const DrawingStrokeSample& s : samples)
        run.push_back({s.point, std::max(s.width, 0.5)});
    if (wobble)
        applyWobbleToStampRun(run, *wobble);
    fillStampPlacementEntryFromRuns(entry, {run}, brush, figureId, colour, stampSeed);
    entry.hasAnchors = !entry.anchors.empty();
    return entry.hasAnchors;
}

// ---- the caches
// -----------------------------------------------------------------------------------

namespace {

// Finds stamps by what they look like, whatever frame they were built for: the index turns the
// content into a cache key, and the key leads to the entry. Both steps may miss, and the result is
// then null.
const StampPlacementEntry* lookupStampFigurePlacementByContent(const Director& d, int layer,
                                                               int figureId, std::uint64_t geometry,
                                                               std::uint64_t wobble,
                                                               std::uint32_t rgba)
{
    const auto key = d.stampFigurePlacementIndex.find({layer, figureId, geometry, wobble, rgba});
    if (key == d.stampFigurePlacementIndex.end())
        return nullptr;
    // The index can outlive what it points to, since an entry may have been moved aside or
    // replaced under its key. The entry is therefore checked again for generation, signatures and
    // colour before it is returned.
    const auto it = d.stampFigurePlacementCache.find(key->second);
    if (it == d.stampFigurePlacementCache.end() ||
        !stampEntryMatches(it->second, d.stampPlacementGeneration, geometry, wobble) ||
        it->second.rgba != rgba)
        return nullptr;
    return &it->second;
}

// The segment counterpart of the look-up above, with the segment id and stroke index added to the
// content. A stroke index of -1 stands for the segment's own line, which keeps it apart from
// stroke 0.
const StampPlacementEntry*
lookupStampSegmentPlacementByContent(const Director& d, int layer, int figureId, int segmentId,
                                     int strokeIndex, std::uint64_t geometry, std::uint64_t wobble,
                                     std::uint32_t rgba)
{
    const auto key = d.stampSegmentPlacementIndex.find(
        {layer, figureId, segmentId, strokeIndex, geometry, wobble, rgba});
    if (key == d.stampSegmentPlacementIndex.end())
        return nullptr;
    const auto it = d.stampSegmentPlacementCache.find(key->second);
    if (it == d.stampSegmentPlacementCache.end() ||
        !stampEntryMatches(it->second, d.stampPlacementGeneration, geometry, wobble) ||
        it->second.rgba != rgba)
        return nullptr;
    return &it->second;
}

// The same content registered again overwrites the earlier key, so the index leads to the entry
// built last.
void registerStampFigurePlacementContent(Director& d, int layer, int figureId,
                                         std::uint64_t geometry, std::uint64_t wobble,
                                         std::uint32_t rgba, const Director::StampFigureKey& key)
{
    d.stampFigurePlacementIndex[{layer, figureId, geometry, wobble, rgba}] = key;
}

void registerStampSegmentPlacementContent(Director& d, int layer, int figureId, int segmentId,
                                          int strokeIndex, std::uint64_t geometry,
                                          std::uint64_t wobble, std::uint32_t rgba,
                                          const Director::StampSegmentKey& key)
{
    d.stampSegmentPlacementIndex[{layer, figureId, segmentId, strokeIndex, geometry, wobble,
                                  rgba}] = key;
}

// Index tuples start with layer and figure, at positions 0 and 1, whereas cache keys hold them at
// 2 and 3 behind the two frame numbers. Mixing the two up would compile, since all of these are
// plain integers.
void clearStampPlacementContentIndexForFigure(Director& d, int layer, int figureId)
{
    std::erase_if(d.stampFigurePlacementIndex, [&](const auto& item) {
        return std::get<0>(item.first) == layer && std::get<1>(item.first) == figureId;
    });
    std::erase_if(d.stampSegmentPlacementIndex, [&](const auto& item) {
        return std::get<0>(item.first) == layer && std::get<1>(item.first) == figureId;
    });
}

// An entry replaced under its key takes its content index entry with it: the index would
// otherwise gain one dead entry for every shape or colour the figure ever had at that frame.
StampPlacementEntry& storeStampFigurePlacement(Director& d, const Director::StampFigureKey& key,
                                               StampPlacementEntry&& entry)
{
    const auto held = d.stampFigurePlacementCache.find(key);
    if (held == d.stampFigurePlacementCache.end())
        return d.stampFigurePlacementCache.emplace(key, std::move(entry)).first->second;
    const StampPlacementEntry& old = held->second;
    // The old content has to be looked up before the entry is overwritten below, because its
    // signatures and colour are the only way back to its index entry.
    const auto indexed = d.stampFigurePlacementIndex.find(
        {std::get<2>(key), std::get<3>(key), old.geometrySignature, old.wobbleSignature, old.rgba});
    // The index entry goes only if it still points here. When another frame has since registered
    // the same content, that frame's entry must stay findable.
    if (indexed != d.stampFigurePlacementIndex.end() && indexed->second == key)
        d.stampFigurePlacementIndex.erase(indexed);
    // Assigning in place keeps the map node, so pointers to this entry handed out earlier stay
    // valid but now see the new stamps.
    held->second = std::move(entry);
    return held->second;
}

// Works like the figure version, with segment id and stroke index taken from positions 4 and 5 of
// the key.
StampPlacementEntry& storeStampSegmentPlacement(Director& d, const Director::StampSegmentKey& key,
                                                StampPlacementEntry&& entry)
{
    const auto held = d.stampSegmentPlacementCache.find(key);
    if (held == d.stampSegmentPlacementCache.end())
        return d.stampSegmentPlacementCache.emplace(key, std::move(entry)).first->second;
    const StampPlacementEntry& old = held->second;
    const auto indexed = d.stampSegmentPlacementIndex.find(
        {std::get<2>(key), std::get<3>(key), std::get<4>(key), std::get<5>(key),
         old.geometrySignature, old.wobbleSignature, old.rgba});
    if (indexed != d.stampSegmentPlacementIndex.end() && indexed->second == key)
        d.stampSegmentPlacementIndex.erase(indexed);
    held->second = std::move(entry);
    return held->second;
}

} // namespace

// Drops everything held for one figure on one layer: both caches, the content index and the
// viewer's GL data. Entry pointers obtained earlier for this figure dangle afterwards.
void Director::invalidateStampPlacementCacheForFigure(int layer, int figureId)
{
    std::erase_if(stampFigurePlacementCache, [&](const auto& item) {
        return std::get<2>(item.first) == layer && std::get<3>(item.first) == figureId;
    });
    std::erase_if(stampSegmentPlacementCache, [&](const auto& item) {
        return std::get<2>(item.first) == layer && std::get<3>(item.first) == figureId;
    });
    clearStampPlacementContentIndexForFigure(*this, layer, figureId);
    if (viewer)
        viewer->clearStampGlCacheForFigure(figureId);
}

// Looks through both caches, since a figure may have entries in only one of them. The set removes
// the repeats that come from several frames, segments or strokes.
std::unordered_set<int> figuresWithStampPlacements(const Director& d, int layer)
{
    std::unordered_set<int> ids;
    for (const auto& item : d.stampFigurePlacementCache)
        if (std::get<2>(item.first) == layer)
            ids.insert(std::get<3>(item.first));
    for (const auto& item : d.stampSegmentPlacementCache)
        if (std::get<2>(item.first) == layer)
            ids.insert(std::get<3>(item.first));
    return ids;
}

namespace {

// Moves whole map nodes from one map to the other, so no stamps are copied and pointers to the
// entries stay valid.
template <typename Key>
void moveStampEntriesOfFigures(std::map<Key, StampPlacementEntry>& from,
                               std::map<Key, StampPlacementEntry>& to, int layer,
                               const std::unordered_set<int>& figureIds)
{
    for (auto it = from.begin(); it != from.end();) {
        // Taken before the extraction, which would leave `it` unusable for stepping on.
        const auto next = std::next(it);
        if (std::get<2>(it->first) == layer && figureIds.count(std::get<3>(it->first)))
            to.insert(from.extract(it));
        it = next;
    }
}

} // namespace

// Takes the entries of the given figures out of both caches. The content index is left as it is:
// meanwhile its keys lead to no entry and look-ups simply miss, and they work again once the
// entries are back.
HeldStampPlacements holdStampPlacementsAside(Director& d, int layer,
                                             const std::unordered_set<int>& figureIds)
{
    HeldStampPlacements held;
    moveStampEntriesOfFigures(d.stampFigurePlacementCache, held.figure, layer, figureIds);
    moveStampEntriesOfFigures(d.stampSegmentPlacementCache, held.segment, layer, figureIds);
    return held;
}

void putStampPlacementsBack(Director& d, HeldStampPlacements&& held)
{
    // A key built meanwhile holds the newer stamps: merge leaves those in place.
    d.stampFigurePlacementCache.merge(held.figure);
    // Held entries whose key was filled again remain in `held` and are destroyed along with it.
    d.stampSegmentPlacementCache.merge(held.segment);
}

namespace {

// Stamps are laid out along the ink by arc length and tangent only, so a moved shape places the
// same stamps shifted by the move.
void shiftStampPlacementEntry(StampPlacementEntry& entry, const QPointF& delta,
                              std::uint64_t geometry)
{
    // Adds in double precision and rounds to float once, at the end.
    for (StampAnchorGpu& a : entry.anchors) {
        a.anchorPosX = float(double(a.anchorPosX) + delta.x());
        a.anchorPosY = float(double(a.anchorPosY) + delta.y());
    }
    for (StampPlacement& p : entry.placements)
        p.position += delta;
    // The entry now counts as laid out for the moved shape. The content signature follows last,
    // because the positions it covers have changed.
    entry.geometrySignature = geometry;
    entry.contentSignature = stampPlacementContentSignature(entry);
}

// Shifts the entries of (layer, figure) laid out for `before` and drops the others; the kept keys
// are added to `kept`.
template <typename Key>
void shiftOrDropStampEntries(std::map<Key, StampPlacementEntry>& cache, int layer, int figureId,
                             std::uint64_t generation, std::uint64_t before, std::uint64_t after,
                             const QPointF& delta, std::vector<Key>& kept)
{
    for (auto it = cache.begin(); it != cache.end();) {
        if (std::get<2>(it->first) != layer || std::get<3>(it->first) != figureId) {
            ++it;
            continue;
        }
        StampPlacementEntry& e = it->second;
        // Wobble and colour are not compared here: entries for other frames and colours of the
        // same shape move by the same delta and are all worth keeping.
        if (!e.hasAnchors || e.generation != generation || e.geometrySignature != before) {
            it = cache.erase(it);
            continue;
        }
        shiftStampPlacementEntry(e, delta, after);
        // The key is noted so the caller can register the entry again under its new geometry.
        kept.push_back(it->first);
        ++it;
    }
}

} // namespace

// Carries the cached stamps of a figure along with a move instead of laying them out anew. It
// returns true if at least one entry was kept. The signatures must describe the same shape before
// and after the move, as only positions are changed here.
bool translateStampPlacementsOfFigure(Director& d, int layer, int figureId,
                                      std::uint64_t laidOutFor, std::uint64_t nowFor,
                                      const QPointF& delta)
{
    // A move this small returns false without touching any entry, so the caches still answer for
    // `laidOutFor`.
    if (std::abs(delta.x()) < 0.0001 && std::abs(delta.y()) < 0.0001)
        return false;
    std::vector<Director::StampFigureKey> figureKeys;
    std::vector<Director::StampSegmentKey> segmentKeys;
    shiftOrDropStampEntries(d.stampFigurePlacementCache, layer, figureId,
                            d.stampPlacementGeneration, laidOutFor, nowFor, delta, figureKeys);
    shiftOrDropStampEntries(d.stampSegmentPlacementCache, layer, figureId,
                            d.stampPlacementGeneration, laidOutFor, nowFor, delta, segmentKeys);
    // Nothing fitted the old shape, so what is left in the index and the viewer is cleared as
    // well.
    if (figureKeys.empty() && segmentKeys.empty()) {
        d.invalidateStampPlacementCacheForFigure(layer, figureId);
        return false;
    }
    // The content index finds the kept entries under the shape they now hold.
    clearStampPlacementContentIndexForFigure(d, layer, figureId);
    for (const Director::StampFigureKey& key : figureKeys) {
        // `at` finds the key every time, because the kept entries are still in the cache and
        // nothing has been erased since the shift.
        const StampPlacementEntry& e = d.stampFigurePlacementCache.at(key);
        registerStampFigurePlacementContent(d, layer, figureId, nowFor, e.wobbleSignature, e.rgba,
                                            key);
    }
    // Segment id and stroke index come from the key itself, as one figure may have kept entries
    // for many segments and strokes.
    for (const Director::StampSegmentKey& key : segmentKeys) {
        const StampPlacementEntry& e = d.stampSegmentPlacementCache.at(key);
        registerStampSegmentPlacementContent(d, layer, figureId, std::get<4>(key), std::get<5>(key),
                                             nowFor, e.wobbleSignature, e.rgba, key);
    }
    return true;
}

namespace {

// The segment-cache look-up with the held-frame fallback: a match, or null (also when the caller
// must not build because only the colour differed on a keyed frame).
StampPlacementEntry*
stampSegmentLookup(std::map<Director::StampSegmentKey, StampPlacementEntry>& cache,
                   const Director::StampSegmentKey& key, const Director::StampSegmentKey& heldKey,
                   bool hasStrokes, int base, int offset, std::uint64_t generation,
                   std::uint64_t geometry, std::uint64_t wobble, std::uint32_t rgba, bool* stop)
{
    *stop = false;
    // The exact key comes first; on a held frame that is the pair of base and offset.
    const auto it = cache.find(key);
    if (it != cache.end() && stampEntryMatches(it->second, generation, geometry, wobble)) {
        if (it->second.rgba == rgba)
            return &it->second;
        if (hasStrokes || base < 0 || offset <= 0) {
            *stop = true;
            return nullptr;
        }
    }
    // Only a frame that holds an earlier key, in a figure without drawing strokes, may borrow from
    // that key. With base 10 and offset 3 the look-up goes on from (10, 3) to (10, 0).
    if (base < 0 || hasStrokes || offset <= 0)
        return nullptr;
    const auto held = cache.find(heldKey);
    // The wobble signature has to agree too, so a boiling figure stops borrowing once its phase or
    // scatter differs from that of the key frame.
    if (held != cache.end() && stampEntryMatches(held->second, generation, geometry, wobble) &&
        held->second.rgba == rgba)
        return &held->second;
    return nullptr;
}

} // namespace

// Tries the exact and held keys, then the content index, and builds only when all miss. The
// pointer leads into the cache and holds until that entry is erased. `geometry` is stored as
// given, so callers must sign the same shape in the same way on every call.
StampPlacementEntry*
Director::getOrBuildStampPlacementsForSegment(int frame, int layer, int figureId, int segmentId,
                                              Figure& figure, const Segment& segment,
                                              const QColor& colour, std::uint64_t geometry)
{
    const bool hasStrokes = figureHasDrawingStrokes(figure);
    const auto [a, b] = stampFrameKey(*this, figure, frame, layer);
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    const std::uint32_t rgba = colour.rgba();
    const std::uint64_t wobble = stampWobbleSignature(*this, figure, frame);
    // The -1 marks the segment's own line, as opposed to one of its drawing strokes.
    const StampSegmentKey key{a, b, layer, figureId, segmentId, -1};
    bool stop = false;
    if (StampPlacementEntry* e = stampSegmentLookup(
            stampSegmentPlacementCache, key, {base, 0, layer, figureId, segmentId, -1}, hasStrokes,
            base, offset, stampPlacementGeneration, geometry, wobble, rgba, &stop))
        return e;
    // The look-up takes a const Director, so its result is const too. The entry belongs to this
    // non-const object, which is why the cast is allowed.
    if (const StampPlacementEntry* e = lookupStampSegmentPlacementByContent(
            *this, layer, figureId, segmentId, -1, geometry, wobble, rgba))
        return const_cast<StampPlacementEntry*>(e);
    if (!stampBrushIndex(figure.figureBrush.index))
        return nullptr;
    // The run builder takes a non-const segment, so it works on a copy.
    Segment live = segment;
    StampRun run;
    StampPlacementEntry entry;
    // When the segment gives fewer than two samples the entry stays as constructed. It is stored
    // all the same, and the caller gets a non-null entry to check for anchors.
    if (buildSegmentStampRun(*this, figure, live, frame, run) && run.size() >= 2) {
        fillStampPlacementEntryFromRuns(entry, {run}, figure.figureBrush, figureId, colour,
                                        stampSeedFor(*this, figure, frame));
        entry.hasAnchors = !entry.anchors.empty();
        entry.geometrySignature = geometry;
        entry.wobbleSignature = wobble;
        entry.rgba = rgba;
        entry.generation = stampPlacementGeneration;
        // Each build takes the next tick, so a higher number means a more recent layout.
        entry.useTick = ++stampPlacementUseTick;
    }
    StampPlacementEntry& stored = storeStampSegmentPlacement(*this, key, std::move(entry));
    // Entries without anchors would never match in a look-up, so they are kept out of the index.
    if (stored.hasAnchors)
        registerStampSegmentPlacementContent(*this, layer, figureId, segmentId, -1, geometry,
                                             wobble, rgba, key);
    return &stored;
}

// Does for one drawing stroke what the method above does for a segment's line. Null means that the
// segment or stroke does not exist or that its brush is not a stamp brush.
StampPlacementEntry*
Director::getOrBuildStampPlacementsForDrawingStroke(int frame, int layer, int figureId,
                                                    int segmentId, int strokeIndex, Figure& figure,
                                                    const QColor& colour, std::uint64_t geometry)
{
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0 || strokeIndex < 0)
        return nullptr;
    const Segment& segment = std::as_const(figure.segments)[std::size_t(at)];
    if (strokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return nullptr;
    const DrawingStroke& stroke = segment.drawingStrokes[std::size_t(strokeIndex)];
    // A stroke may carry its own brush, so the stamp test is made on the resolved one. A stamp
    // stroke can sit in a figure whose own brush is no stamp, and the other way round.
    const StrokeBrushSettings brush =
        drawingStrokeResolvedBrushSettings(stroke, figure.figureBrush);
    if (!stampBrushIndex(brush.index))
        return nullptr;
    const bool hasStrokes = figureHasDrawingStrokes(figure);
    const auto [a, b] = stampFrameKey(*this, figure, frame, layer);
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    const std::uint32_t rgba = colour.rgba();
    const std::uint64_t wobble = stampWobbleSignature(*this, figure, frame);
    const StampSegmentKey key{a, b, layer, figureId, segmentId, strokeIndex};
    bool stop = false;
    if (StampPlacementEntry* e = stampSegmentLookup(
            stampSegmentPlacementCache, key, {base, 0, layer, figureId, segmentId, strokeIndex},
            hasStrokes, base, offset, stampPlacementGeneration, geometry, wobble, rgba, &stop))
        return e;
    if (const StampPlacementEntry* e = lookupStampSegmentPlacementByContent(
            *this, layer, figureId, segmentId, strokeIndex, geometry, wobble, rgba))
        return const_cast<StampPlacementEntry*>(e);
    StampPlacementEntry entry;
    // The result is not needed, because hasAnchors is read from the anchors just below. A stroke
    // too short for stamps is stored as an entry without any.
    buildDrawingStrokeStampEntry(*this, figure, segment, stroke, brush, figureId, frame, colour,
                                 entry);
    entry.hasAnchors = !entry.anchors.empty();
    entry.geometrySignature = geometry;
    entry.wobbleSignature = wobble;
    entry.rgba = rgba;
    entry.generation = stampPlacementGeneration;
    entry.useTick = ++stampPlacementUseTick;
    StampPlacementEntry& stored = storeStampSegmentPlacement(*this, key, std::move(entry));
    if (stored.hasAnchors)
        registerStampSegmentPlacementContent(*this, layer, figureId, segmentId, strokeIndex,
                                             geometry, wobble, rgba, key);
    return &stored;
}

// Lays out the stamps of a whole figure as one entry. It signs the geometry itself and then goes
// from the exact key to the held key, the content index and finally a fresh build.
StampPlacementEntry* Director::getOrBuildStampPlacements(int frame, int layer, int figureId,
                                                         Figure& figure, const QColor& colour)
{
    Utilities& u = Utilities::instance();
    const bool hasStrokes = figureHasDrawingStrokes(figure);
    const auto [a, b] = stampFrameKey(*this, figure, frame, layer);
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    const std::uint64_t geometry = StrokeGeometry::figureBrushGeometrySignature(figure, &u);
    const std::uint32_t rgba = colour.rgba();
    const std::uint64_t wobble = stampWobbleSignature(*this, figure, frame);
    const StampFigureKey key{a, b, layer, figureId};
    const auto it = stampFigurePlacementCache.find(key);
    if (it != stampFigurePlacementCache.end() &&
        stampEntryMatches(it->second, stampPlacementGeneration, geometry, wobble) &&
        it->second.rgba == rgba)
        return &it->second;
    // Figures with drawing strokes are keyed by plain frame, so the (base, 0) key has nothing for
    // them.
    if (!hasStrokes && base >= 0 && offset > 0) {
        const auto held = stampFigurePlacementCache.find({base, 0, layer, figureId});
        if (held != stampFigurePlacementCache.end() &&
            stampEntryMatches(held->second, stampPlacementGeneration, geometry, wobble) &&
            held->second.rgba == rgba)
            return &held->second;
    }
    if (const StampPlacementEntry* e =
            lookupStampFigurePlacementByContent(*this, layer, figureId, geometry, wobble, rgba))
        return const_cast<StampPlacementEntry*>(e);
    // Tested only after the look-ups, so a matching cached entry is returned before the brush
    // index is examined.
    if (!stampBrushIndex(figure.figureBrush.index))
        return nullptr;
    std::vector<StampRun> runs;
    if (hasStrokes) {
        // All drawing strokes of the figure are sampled into a single run, with the figure's own
        // brush laid along it.
        const std::vector<DrawingStrokeSample> samples = collectDrawingStrokeSamples(figure, &u);
        StampRun run;
        for (const DrawingStrokeSample& s : samples)
            run.push_back({s.point, s.width});
        if (run.size() >= 2 && figure.wobble)
            applyWobbleToStampRun(run, stampWobbleFor(*this, figure, frame, 911));
        if (!run.empty())
            runs.push_back(std::move(run));
    } else {
        // Each contributing segment becomes a run of its own, so a segment that yields no samples
        // drops out without ending the others.
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            if (!StrokeGeometry::segmentContributesToFigureBrush(
                    figure, std::as_const(figure.segments)[i], &u))
                continue;
            Segment live = std::as_const(figure.segments)[i];
            StampRun run;
            if (buildSegmentStampRun(*this, figure, live, frame, run))
                runs.push_back(std::move(run));
        }
    }
    StampPlacementEntry entry;
    // With no run at all, the default entry is stored below and no tick is used.
    if (!runs.empty()) {
        fillStampPlacementEntryFromRuns(entry, runs, figure.figureBrush, figureId, colour,
                                        stampSeedFor(*this, figure, frame));
        entry.hasAnchors = !entry.anchors.empty();
        entry.geometrySignature = geometry;
        entry.wobbleSignature = wobble;
        entry.rgba = rgba;
        entry.generation = stampPlacementGeneration;
        entry.useTick = ++stampPlacementUseTick;
    }
    StampPlacementEntry& stored = storeStampFigurePlacement(*this, key, std::move(entry));
    if (stored.hasAnchors)
        registerStampFigurePlacementContent(*this, layer, figureId, geometry, wobble, rgba, key);
    return &stored;
}

// Puts the stamps laid out along the given polyline into the cache as those of the newest stroke.
// The next request for that stroke at this frame finds them if the signatures and colour agree,
// and does not lay them out again. The stroke must already be in the figure, because its brush,
// colour and index are read from there.
void Director::seedStampPlacementsForNewestDrawingStrokeFromPolyline(
    const std::vector<QPointF>& points, const std::vector<double>& pressures, double width,
    double widthScale, int seedFigureId, int frame, bool behind)
{
    if (points.size() < 2)
        return;
    Frame* key = currentKeyframeFrame();
    if (!key)
        return;
    int figureId = multiStrokeFigureId;
    // Outside a multi-stroke figure the target is the selected figure, and only when exactly one
    // is selected; otherwise nothing is seeded.
    if (figureId < 0) {
        if (selectedFigures.size() != 1 || selectedFigures.front() < 0)
            return;
        figureId = selectedFigures.front();
    }
    const Figure* figure = std::as_const(*key).findFigure(figureId);
    if (!figure)
        return;
    const Segment* segment = figureDrawingSegment(*figure, multiStrokeTargetInkSegmentId());
    if (!segment || segment->drawingStrokes.empty())
        return;
    // A stroke drawn behind sits first in the list and any other sits last: of three strokes the
    // newest is 0 or 2.
    const int newest = behind ? 0 : static_cast<int>(segment->drawingStrokes.size()) - 1;
    const DrawingStroke& stroke = segment->drawingStrokes[std::size_t(newest)];
    const StrokeBrushSettings brush =
        drawingStrokeResolvedBrushSettings(stroke, figure->figureBrush);
    if (!stampBrushIndex(brush.index))
        return;
    // The scatter may be laid out with another figure's id, while the cache key further down uses
    // the figure that owns the stroke.
    const int seedId = seedFigureId != -1 ? seedFigureId : figureId;
    const int at = frame >= 0 ? frame : playhead;
    const QColor colour = drawingStrokeResolvedColor(stroke, figure->getColor());
    const StrokeWobbleParams wobble = stampWobbleFor(*this, *figure, at, segment->id);
    StampPlacementEntry entry;
    if (!buildStampPlacementEntryFromPolyline(entry, points, pressures, width, widthScale, brush,
                                              colour, seedId, stampSeedFor(*this, *figure, at),
                                              &wobble))
        return;
    // Signed from the figure as it stands with the new stroke in it, since that is the shape later
    // requests will ask for.
    entry.geometrySignature =
        StrokeGeometry::figureBrushGeometrySignature(*figure, &Utilities::instance());
    entry.wobbleSignature = stampWobbleSignature(*this, *figure, at);
    entry.rgba = colour.rgba();
    entry.generation = stampPlacementGeneration;
    entry.useTick = ++stampPlacementUseTick;
    // Uses the (frame, -1) form that stampFrameKey gives for figures with drawing strokes. Any
    // other form would put the entry where the stroke look-up does not search.
    const StampSegmentKey cacheKey{at, -1, activeLayer, figureId, segment->id, newest};
    StampPlacementEntry& stored = storeStampSegmentPlacement(*this, cacheKey, std::move(entry));
    if (stored.hasAnchors)
        registerStampSegmentPlacementContent(*this, activeLayer, figureId, segment->id, newest,
                                             stored.geometrySignature, stored.wobbleSignature,
                                             stored.rgba, cacheKey);
}

// Tells whether the strokes have to be stamped one by one instead of as one figure-wide run.
bool Director::figureDrawingUsesPerStrokeStampStyle(const Figure& figure) const
{
    if (!figureHasDrawingStrokes(figure))
        return false;
    int count = 0;
    bool anyStamp = false;
    for (const Segment& segment : figure.segments) {
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            // One stroke with its own colour, colour link or brush settles it, as a single run has
            // just one colour and one brush.
            if (stroke.hasColor || stroke.colorLink.linked || stroke.hasBrush)
                return true;
            ++count;
            anyStamp =
                anyStamp ||
                stampBrushIndex(drawingStrokeResolvedBrushTexture(stroke, figure.figureBrush));
        }
    }
    // With no such stroke, it takes at least two strokes and a stamp brush: a lone plain stroke
    // gives false, two plain strokes with a stamp brush give true.
    return count >= 2 && anyStamp;
}
