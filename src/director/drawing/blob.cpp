// The blob brush: the area a freehand stroke sweeps becomes filled drawing strokes, merged into
// the figure being built or added as a new figure.
#include "director/clips/clips.h"
#include "director/core/director.h"
#include "director/skin/skin_rest.h"

#include "director/undo/undo.h"
#include "drawing/blob_contours.h"
#include "drawing/eraser_dab.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/blob_contour_set.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/point_simplification.h"
#include "geometry/utilities.h"

#include <algorithm>

namespace {

constexpr int kBlobToolId = 13;
constexpr int kPencilToolId = 16;

FillPaintData blobProfileFillPaint(const ToolSettingsProfile& p)
{
    FillPaintData paint;
    paint.gradient = p.brush.fillGradient;
    paint.mode = p.brush.fillPaintMode;
    paint.texture = p.brush.fillTexture;
    return paint;
}

} // namespace

int Director::addFigure(Figure figure, bool keepIdUnlessTaken, int frameNumber, bool recordUndo,
                        bool behind, bool keepIdAndReplace, bool skipViewRefresh, int insertIndex)
{
    // A text figure has no segments and is still something to add.
    if (!figureHasContent(figure))
        return -1;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return -1;
    const int key = frameNumber < 0 ? currentFrame : frameNumber;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto it = frames.find(key);
    if (it == frames.end())
        return -1;
    Frame& frame = it->second;
    if (recordUndo)
        Undo::instance().startUndoChangeFrame(frame, key, activeLayer, 1);
    Utilities& u = Utilities::instance();
    int replaced = -1;
    auto idTakenHere = [&](int figureId) {
        for (const Layer& layer : layers) {
            auto at = layer.frames.find(key);
            if (at != layer.frames.end() && at->second.getFigurePosition(figureId) >= 0)
                return true;
        }
        return false;
    };
    if (keepIdAndReplace && figure.id >= 0)
        replaced = frame.getFigurePosition(figure.id);
    // A figure id reserved at the press (for stamps seeded under it) is kept while no layer's key
    // at this frame holds it.
    const bool keepId =
        figure.id >= 0 && (keepIdAndReplace || (keepIdUnlessTaken && !idTakenHere(figure.id)));
    if (keepId)
        u.setUsedFigureId(figure.id);
    else
        figure.id = u.getNextFigureId();
    const int id = figure.id;
    // A bound picture that comes without its frame (clipboard content, a figure made elsewhere)
    // gets it here, as it would on opening: the frame is the bone as it lies, so the picture
    // stays where it shows and no longer follows the bone's tip.
    skinGiveFigurePictureFrames(figure);
    const bool drawn = figureHasDrawingStrokes(figure);
    const int count = static_cast<int>(frame.figures.size());
    // A position asked for wins over the front, except for a replace that finds no figure.
    const int position = keepIdAndReplace ? -1 : std::min(insertIndex, count);
    if (replaced >= 0) {
        frame.figures[static_cast<std::size_t>(replaced)] = std::move(figure);
        // The replaced figure's stroke paths are of its old ink.
        invalidateDrawingStrokePathCacheForFigure(activeLayer, id);
    } else if (position >= 0) {
        frame.figures.insert(frame.figures.begin() + position, std::move(figure));
    } else if (behind) {
        frame.figures.insert(frame.figures.begin(), std::move(figure));
    } else {
        frame.figures.push_back(std::move(figure));
    }
    buildRenderItems(frame, activeLayer, id, false);
    if (recordUndo)
        Undo::instance().finalizeFrameChangeUndo(frame);
    selectedFigures = {id};
    activeFigureId = id;
    lastClicked = 2;
    if (drawn)
        selectedSegment = -1;
    updateThumbnail(key);
    if (!skipViewRefresh)
        updateViews(false);
    updateProperties();
    setSceneDirty();
    return id;
}

void Director::buildFromBlobContour(const std::vector<QPointF>& points,
                                    const std::vector<double>& pressures)
{
    if (points.size() < 2)
        return;
    const ToolSettingsProfile& blob = profile(BlobGroup);
    const bool usePressure = blob.ink.pressure && pressures.size() == points.size();
    const double width = blob.brush.thickness > 0.0 ? blob.brush.thickness : 2.0;
    // Painting into a scaled drawing segment draws as wide as the live preview showed it.
    const double w = std::max(liveDrawingStrokePreviewWidthScale() * width, 0.5);
    const std::vector<BlobContourSet> sets = blobContoursFromRawStroke(
        points, usePressure ? &pressures : nullptr, w, usePressure, blob.ink.brush);
    if (sets.empty())
        return;

    const StrokeReplaceTarget target = strokeReplaceTarget;
    strokeReplaceTarget = StrokeReplaceTarget();
    beginMultiStrokeBuildFigure(target.figureId);

    const double precision = currentTool == kBlobToolId     ? blob.ink.precision
                             : currentTool == kPencilToolId ? profile(PencilGroup).ink.precision
                                                            : drawProfile.ink.precision;
    ClosedContourFitOptions fit;
    fit.fitMode = 0;
    fit.fitError = 1.0;
    fit.simplifyTolerance =
        std::clamp(drawStrokeFitParamsFromPrecision(precision).simplifyTolerance, 0.05, 0.5);

    const std::vector<BlobContourSet> merged = mergeBlobContourSets(sets);
    DrawingStroke templateStroke;
    ::setDrawingStrokeBrushSettings(templateStroke, blob.ink.brush);
    // No outline of its own, whatever the figure's line: the shape is the fill alone, and only
    // such strokes are merged with the next blob.
    ::setDrawingStrokeThickness(templateStroke, 0.0);
    // Each shape carries the tool's own paint (and its palette links): painted into a figure of
    // another paint, it keeps the colour it was painted with.
    applyToolColorLinksToDrawingStroke(templateStroke, BlobGroup, true);
    const FillPaintData paint = blobProfileFillPaint(blob);
    const auto strokeFor = [&](const BlobContourSet& set) {
        return drawingStrokeFromBlobContourSet(set, templateStroke, fit);
    };
    Utilities& u = Utilities::instance();

    if (selectedFigures.empty()) {
        Figure figure;
        figure.id = target.figureId != -1 ? target.figureId : u.getNextFigureId();
        figure.thickness = 0.0;
        applyToolFillColorToFigure(figure, BlobGroup, true);
        figure.setColor(resolvedToolFillPaint(BlobGroup).gradient.primaryColor());
        figure.drawingStrokeSmoothing = 0.0;
        figure.figureBrush = blob.ink.brush;
        std::vector<DrawingStroke> strokes;
        for (const BlobContourSet& set : merged)
            strokes.push_back(strokeFor(set));
        if (applyStrokeReplace(target, strokes))
            return;
        const bool incomplete =
            target.figureId == -1 || target.segmentId == -1 || target.strokeId.isEmpty();
        if (!incomplete)
            return;
        if (morphSessionActive) {
            warnMorphTopologyAction();
            return;
        }
        for (const DrawingStroke& stroke : strokes)
            addDrawingStrokeToFigure(figure, stroke, &u, -1, false, -1);
        const int id =
            addFigure(figure, false, -1, true, blob.ink.behind, target.figureId != -1, false, -1);
        activateMultiStrokeBuildFigure(id, true);
        return;
    }

    if (morphSessionActive) {
        warnMorphTopologyAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    const int figureId = selectedFigures.front();
    Figure* figure = frame->findFigureMutable(figureId);
    if (!figure) {
        undo.discardPending();
        return;
    }
    const int s = multiStrokeSegmentId >= 0 ? multiStrokeSegmentId : selectedSegment;
    Segment* seg = figureDrawingSegment(*figure, s);
    const int segmentId = seg ? seg->id : s;
    std::vector<BlobContourSet> toAdd = merged;
    if (seg && multiStrokeFigureId != -1) {
        const CowVector<DrawingStroke> before = seg->drawingStrokes;
        toAdd = mergeNewBlobContoursWithSegmentStrokes(merged, *figure, *seg, paint,
                                                       figure->drawingStrokeSmoothing);
        // The fills folded into the new shape left the segment; when no shape comes out of the
        // merge they go back, so no ink is lost.
        if (toAdd.empty())
            seg->drawingStrokes = before;
    }
    if (blob.ink.behind)
        invalidateStampPlacementCacheForFigure(activeLayer, figureId);
    for (const BlobContourSet& set : toAdd)
        addDrawingStrokeToFigure(*figure, strokeFor(set), &u, segmentId, blob.ink.behind, -1);
    clearFigureInkRenderCaches(*figure);
    buildRenderItems(*frame, activeLayer, figureId, false);
    activateMultiStrokeBuildFigure(figureId, true);
    updateProperties();
    updateThumbnail(currentFrame);
    undo.finalizeFrameChangeUndo(*frame);
    updateViews(false);
    setSceneDirty();
}
