/*
 * Gives strokes ids that carry forward through a layer's keyframes. For each figure id that has
 * ink anywhere, it collects that figure's inked keyframes in frame order into a chain, then walks
 * the chain two neighbours at a time and pairs their strokes segment by segment. The later
 * keyframe of one step is the earlier one of the next, so an id can spread down the whole chain,
 * and the steps must run front to back.
 */
#include "drawing/stroke_id_migration.h"

#include "geometry/stroke_model.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

bool isInked(const Segment& s)
{
    return !s.drawingStrokes.empty() && !s.polyfillMarker;
}

// Wider than isInked: strokes on a polyfill marker segment count here too, so a keyframe can join
// the chain without a segment that takes part in pairing.
bool figureHasInk(const Figure& f)
{
    return std::any_of(f.segments.begin(), f.segments.end(),
                       [](const Segment& s) { return !s.drawingStrokes.empty(); });
}

void fillEmptyIds(CowVector<DrawingStroke>& strokes)
{
    for (DrawingStroke& s : strokes) {
        if (s.id.isEmpty())
            s.id = newDrawingStrokeId();
    }
}

// The mean of the cubics' end points; handles are ignored and inner joints count twice. Two cubics
// running 0 to 10 to 20 along x give (0 + 10 + 10 + 20) / 4 = 10.
QPointF strokeCentre(const DrawingStroke& s)
{
    if (s.curves.empty())
        return QPointF(0, 0);
    QPointF sum(0, 0);
    for (const ThickCubic& c : s.curves)
        sum += c.p0 + c.p3;
    return sum / double(2 * s.curves.size());
}

double strokeChord(const DrawingStroke& s)
{
    if (s.curves.empty())
        return 0.0;
    const QPointF d = s.curves.back().p3 - s.curves.front().p0;
    return std::hypot(d.x(), d.y());
}

void pairStrokes(CowVector<DrawingStroke>& earlier, CowVector<DrawingStroke>& later)
{
    // Pairing copies ids from here, so none may be empty by then.
    fillEmptyIds(earlier);
    std::vector<bool> pairedP(earlier.size(), false);
    std::vector<bool> pairedC(later.size(), false);
    for (size_t j = 0; j < later.size(); ++j) {
        if (later[j].id.isEmpty())
            continue;
        // Each earlier stroke serves one later stroke, so of several later strokes with the same
        // id the first takes it and the others go on to the distance match.
        for (size_t i = 0; i < earlier.size(); ++i) {
            if (!pairedP[i] && earlier[i].id == later[j].id) {
                pairedP[i] = pairedC[j] = true;
                break;
            }
        }
    }
    std::vector<std::tuple<double, size_t, size_t>> candidates;
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (pairedP[i])
            continue;
        for (size_t j = 0; j < later.size(); ++j) {
            if (pairedC[j])
                continue;
            const QPointF d = strokeCentre(earlier[i]) - strokeCentre(later[j]);
            const double distance = std::hypot(d.x(), d.y());
            // Two centres that overflowed are no distance apart at all: such a pair never
            // matches, and left in it would break the ordering of every other pair.
            if (std::isnan(distance))
                continue;
            candidates.emplace_back(distance, i, j);
        }
    }
    // Equal distances are taken in stroke order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    // Greedy, nearest pair first. A later stroke whose own id matched nothing is a candidate as
    // well, and its id is overwritten here.
    for (const auto& [distance, i, j] : candidates) {
        if (pairedP[i] || pairedC[j])
            continue;
        // Long strokes may move further: chords of 100 and 60 allow 2 * 100 + 80 = 280. Two closed
        // rings have chords of 0, which leaves 80.
        const double limit = 2.0 * std::max(strokeChord(earlier[i]), strokeChord(later[j])) + 80.0;
        if (distance <= limit) {
            later[j].id = earlier[i].id;
            pairedP[i] = pairedC[j] = true;
        }
    }
    fillEmptyIds(later);
}

Segment* segmentById(Figure& f, int id)
{
    const int index = f.getSegmentPosition(id);
    return index >= 0 ? &f.segments[size_t(index)] : nullptr;
}

} // namespace

void migrateLayerDrawingStrokeIds(Layer& layer)
{
    std::set<int> figureIds;
    for (auto& [frameNumber, frame] : layer.frames) {
        for (const Figure& f : frame.figures) {
            if (figureHasInk(f))
                figureIds.insert(f.id);
        }
    }
    for (const int figureId : figureIds) {
        std::vector<Figure*> chain;
        for (auto& [frameNumber, frame] : layer.frames) {
            for (Figure& f : frame.figures) {
                if (f.id == figureId && figureHasInk(f)) {
                    chain.push_back(&f);
                    break;
                }
            }
        }
        // Holds pointers into the frames' figure lists, so nothing below may add or remove
        // figures.
        if (chain.empty())
            continue;
        for (Segment& s : chain.front()->segments) {
            if (isInked(s))
                fillEmptyIds(s.drawingStrokes);
        }
        for (size_t k = 1; k < chain.size(); ++k) {
            Figure& p = *chain[k - 1];
            Figure& c = *chain[k];
            std::set<int> ids;
            for (const Segment& s : p.segments) {
                if (isInked(s))
                    ids.insert(s.id);
            }
            for (const Segment& s : c.segments) {
                if (isInked(s))
                    ids.insert(s.id);
            }
            for (const int id : ids) {
                Segment* sp = segmentById(p, id);
                Segment* sc = segmentById(c, id);
                // Ink on one side only has no partner: the later strokes get fresh ids, while the
                // earlier ones got theirs in the previous step.
                if (!sp || !sc || !isInked(*sp) || !isInked(*sc)) {
                    if (sc && isInked(*sc))
                        fillEmptyIds(sc->drawingStrokes);
                    continue;
                }
                pairStrokes(sp->drawingStrokes, sc->drawingStrokes);
            }
        }
    }
}
