/*
 * Builds the outline from pieces kept per stroke and re-samples a stroke only when its recipe or
 * curves differ from the kept ones. A call first collects a recipe for each stroke; if one cannot
 * be had, the pieces are dropped and the whole-figure builder takes over. Pieces belong to one
 * figure id at a time, so switching between two figures keeps nothing.
 */
#include "drawing/drawing_outline_cache.h"

#include "geometry/drawing_stroke_outlines.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

void DrawingOutlineCache::clear()
{
    figureId_ = -1;
    pieces_.clear();
}

QPainterPath DrawingOutlineCache::figureOutline(const Figure& figure, double smoothing)
{
    if (!figureHasDrawingStrokes(figure))
        return buildDrawingOutlineFromFigure(figure, smoothing);
    // Recipes are gathered before a piece is touched, so a refusal never leaves the cache half
    // updated.
    std::vector<std::vector<DrawingStrokeSampleRecipe>> recipes(figure.segments.size());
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
            // The fill rule test also catches a new piece: a default QPainterPath is odd-even, so
            // it is built even if its empty recipe and curves happen to match.
            if (!(piece.recipe == recipes[s][k]) ||
                !sameSpansExactly(piece.curves, stroke.curves) ||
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
