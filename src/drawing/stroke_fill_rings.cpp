/*
 * Flattens a stroke's outline chain and hole chains into point rings, in the chains' own
 * coordinates. Both go through flattenChain, which samples and thins them; the outline then gets a
 * closing step that depends on the thickness and the stroke's flags. Rings with fewer than three
 * points are left out, so the first ring returned can be a hole when the outline is dropped.
 */
#include "drawing/stroke_fill_rings.h"

#include "drawing/stroke_model.h"
#include "model/drawing_stroke.h"

#include <cmath>

namespace {

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Drops points within 0.25 of the previous kept point, and a last point within 0.25 of the first.
std::vector<QPointF> cleanRing(const std::vector<QPointF>& raw)
{
    std::vector<QPointF> out;
    for (const QPointF& p : raw) {
        if (out.empty() || distance(p, out.back()) > 0.25)
            out.push_back(p);
    }
    if (out.size() >= 2 && distance(out.back(), out.front()) <= 0.25)
        out.pop_back();
    return out;
}

// Interim flattening at a fixed 16 samples per span, until the fill ring builder with its detail
// levels takes this over.
std::vector<QPointF> flattenChain(const std::vector<ThickCubic>& chain)
{
    std::vector<QPointF> raw;
    if (chain.empty())
        return raw;
    constexpr int kSamples = 16;
    raw.push_back(chain.front().p0);
    for (const ThickCubic& c : chain) {
        for (int i = 0; i < kSamples; ++i) {
            // Dividing by 15 makes the samples include both span ends; where spans join, the start
            // repeats the previous end and the 0.001 test drops it.
            const QPointF p = evalThickCubic(c, double(i) / (kSamples - 1));
            if (distance(p, raw.back()) >= 0.001)
                raw.push_back(p);
        }
    }
    std::vector<QPointF> ring = cleanRing(raw);
    if (ring.size() >= 2 && distance(ring.back(), ring.front()) <= 0.001)
        ring.pop_back();
    return ring;
}

} // namespace

std::vector<std::vector<QPointF>> restFillRingsFromDrawingStroke(const DrawingStroke& stroke,
                                                                 double thickness)
{
    std::vector<std::vector<QPointF>> rings;
    std::vector<QPointF> outer = flattenChain(stroke.curves);
    if (outer.size() >= 3) {
        const double gap = distance(outer.front(), outer.back());
        // Thickness 10 accepts gaps up to 5, while thickness 2 stays at 1.5.
        const double snap = thickness > 1e-9 ? std::max(1.5, 0.5 * thickness) : 1.5;
        // The last point is moved onto the first, and cleanRing then removes it as a repeat. An
        // open, unfilled stroke with a wider gap keeps its last point and still yields a ring.
        if (gap > 0.001 && (stroke.closed || stroke.filled || gap <= snap))
            outer.back() = outer.front();
        outer = cleanRing(outer);
        if (outer.size() >= 2 && distance(outer.back(), outer.front()) <= 0.001)
            outer.pop_back();
        if (outer.size() >= 3)
            rings.push_back(std::move(outer));
    }
    for (const std::vector<ThickCubic>& hole : stroke.holeContours) {
        std::vector<QPointF> ring = flattenChain(hole);
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    return rings;
}
