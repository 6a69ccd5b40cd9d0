#include "drawing/drawing_outline_cache.h"

#include "drawing/drawing_stroke_outlines.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <bit>
#include <cstdint>

namespace {

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return same(a.x(), b.x()) && same(a.y(), b.y());
}

// Bit-exact equality: ThickCubic's own comparison is fuzzy (QPointF's is), and a sculpt step may
// move a span by less than its tolerance.
bool sameSpans(const std::vector<ThickCubic>& a, const std::vector<ThickCubic>& b)
{
    if (a.size() != b.size())
        return false;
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

} // namespace

void DrawingOutlineCache::clear()
{
    figureId_ = -1;
    pieces_.clear();
}

QPainterPath DrawingOutlineCache::figureOutline(const Figure& figure, double smoothing)
{
    if (!figureHasDrawingStrokes(figure))
        return buildDrawingOutlineFromFigure(figure, smoothing);
    std::vector<std::vector<FigureStrokeChainRecipe>> recipes(figure.segments.size());
    for (std::size_t s = 0; s < figure.segments.size(); ++s) {
        const Segment& segment = figure.segments[s];
        recipes[s].resize(segment.drawingStrokes.size());
        for (std::size_t k = 0; k < segment.drawingStrokes.size(); ++k) {
            if (!figureStrokeChainRecipe(figure, segment, segment.drawingStrokes[k], smoothing,
                                         &recipes[s][k])) {
                clear();
                return buildDrawingOutlineFromFigure(figure, smoothing);
            }
        }
    }
    if (figure.id != figureId_) {
        pieces_.clear();
        figureId_ = figure.id;
    }
    pieces_.resize(figure.segments.size());
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (std::size_t s = 0; s < figure.segments.size(); ++s) {
        const Segment& segment = figure.segments[s];
        std::vector<Piece>& kept = pieces_[s];
        kept.resize(segment.drawingStrokes.size());
        for (std::size_t k = 0; k < segment.drawingStrokes.size(); ++k) {
            const DrawingStroke& stroke = segment.drawingStrokes[k];
            Piece& piece = kept[k];
            if (!(piece.recipe == recipes[s][k]) || !sameSpans(piece.curves, stroke.curves) ||
                piece.outline.fillRule() != Qt::WindingFill) {
                piece.recipe = recipes[s][k];
                piece.curves = stroke.curves;
                piece.outline = outlineFromSampleChains(
                    figureStrokeSampleChains(piece.recipe, segment, stroke), nullptr, nullptr);
            }
            result.addPath(piece.outline);
        }
    }
    return result;
}
