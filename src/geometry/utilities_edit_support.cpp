// Scene access and ink steps shared by the figure editing operations of Utilities.

#include "geometry/figure_bounding_box.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"
#include "geometry/utilities_scene.h"

#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace geometry_edit {

// directorScene is used only while a host is set. Without either scene the result is null, which
// the callers below test for.
UtilitiesScene* sceneOf(Utilities& utilities)
{
    if (utilities.scene)
        return utilities.scene;
    return utilities.host ? utilities.directorScene : nullptr;
}

// The figure's own caches are dropped even when there is no scene. The scene's entry is addressed
// by the current layer and the figure id, so the figure has to belong to the current layer.
void invalidateInk(Utilities& utilities, Figure& figure)
{
    invalidateFigureDrawingCaches(figure, utilities.host);
    if (UtilitiesScene* scene = sceneOf(utilities))
        scene->invalidateFigureInkCaches(scene->sceneCurrentLayer(), figure.id);
}

// The pointer leads into the scene's own vector, so it must not be kept across a change to the
// list of layers.
Layer* currentLayer(Utilities& utilities)
{
    UtilitiesScene* scene = sceneOf(utilities);
    if (!scene)
        return nullptr;
    std::vector<Layer>& layers = scene->sceneLayers();
    const int index = scene->sceneCurrentLayer();
    if (index < 0 || index >= static_cast<int>(layers.size()))
        return nullptr;
    return &layers[static_cast<size_t>(index)];
}

// Without a scene this gives 0, which is also an ordinary frame number, so it cannot serve as a
// test for a scene. keyframe avoids the confusion by asking for the layer first.
int currentFrameNumber(Utilities& utilities)
{
    UtilitiesScene* scene = sceneOf(utilities);
    return scene ? scene->sceneCurrentFrame() : 0;
}

Frame* keyframe(Utilities& utilities, int frameNumber)
{
    Layer* layer = currentLayer(utilities);
    if (!layer)
        return nullptr;
    const int key = frameNumber == -1 ? currentFrameNumber(utilities) : frameNumber;
    // Only an exact key matches: a frame number between two keyframes gives null, not the earlier
    // keyframe.
    auto it = layer->frames.find(key);
    return it == layer->frames.end() ? nullptr : &it->second;
}

bool figureHasInk(const Figure& figure)
{
    return figureHasDrawingStrokes(figure);
}

bool segmentHasRubberWarp(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    return utilities.drawingSegmentHasRubberWarp(figure, segment);
}

// Gate for the ink steps below: segments that fail it are passed over silently, which lets callers
// loop over all segments of a figure without sorting them first.
bool segmentHasPlainWorldInk(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    return !segment.drawingStrokes.empty() && !segmentUsesLocalInk(segment) &&
           !segmentHasRubberWarp(utilities, figure, segment);
}

QPointF arcTip(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    return utilities.getBendyPoints(figure, segment).first;
}

void translateWorldInk(Utilities& utilities, Figure& figure, const QPointF& delta, bool resyncSpine)
{
    // A zero delta leaves before the resync as well, so calling this with no movement does not put
    // the bones back onto their ink.
    if (delta.x() == 0.0 && delta.y() == 0.0)
        return;
    translateFigureDrawingStrokes(figure, delta);
    if (resyncSpine)
        syncDrawingFigureSpineSegment(figure, &utilities);
}

// The base is shared by the old and new spine, so this suits a bone whose tip alone moved. When
// the root moves too, or the ink's end differs from the bone's tip, use
// mapSegmentInkForSpineMapping, which takes both ends of both spines.
void mapSegmentInkForSpineChange(Utilities& utilities, Figure& figure, Segment& segment,
                                 const QPointF& base, const QPointF& oldTip, const QPointF& newTip)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    mapSegmentDrawingStrokesForSpineChange(figure, segment, base, oldTip, newTip);
}

void mapSegmentInkForSpineMapping(Utilities& utilities, Figure& figure, Segment& segment,
                                  const QPointF& fromRoot, const QPointF& fromTip,
                                  const QPointF& toRoot, const QPointF& toTip)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    mapSegmentDrawingStrokesForSpineMapping(figure, segment, fromRoot, fromTip, toRoot, toTip);
}

void rotateDescendantInk(Utilities& utilities, Figure& figure, int segmentId, double turn,
                         const std::vector<int>& skipIds)
{
    // The root point (-1) names no segment: the callers that turn a whole attached figure move
    // its ink themselves, with the host's spine.
    if (segmentId < 0)
        return;
    // Unlike the other ink steps there is no plain-ink test here; the whole descent, with the ids
    // to skip, is handed on.
    rotateDescendantDrawingStrokes(figure, segmentId, turn, &utilities, skipIds);
}

void rotateRootSegmentInk(Utilities& utilities, Figure& figure, Segment& segment, double turn)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    // The pivot is read from the figure at the time of the call, so the bone's root has to be
    // where the turn should be centred before this runs.
    rotateSegmentDrawingStrokes(figure, segment, drawingSpineRoot(figure, segment, &utilities),
                                turn);
}

// Reads the current state, so editPoint takes this point before it reshapes the segment;
// afterwards the old end of the ink could no longer be had from here.
QPointF segmentEndHandleWorldPoint(Utilities& utilities, const Figure& figure,
                                   const Segment& segment)
{
    (void)utilities;
    return drawingSegmentHandleWorldPoint(figure, segment, false);
}

// Asks for the Geometry kind of box and passes on only its rectangle.
QRectF figureGeometryBounds(Utilities& utilities, const Figure& figure)
{
    return utilities.getBoundingBox(figure, Utilities::Geometry).rect;
}

} // namespace geometry_edit
