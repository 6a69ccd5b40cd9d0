// What the geometry service and the stroke code ask of Director: positions by id, the next
// content key, the canvas rectangle, ink cache invalidation, the stroke topology hooks of clip
// editing (installed by clips/clip_edit.cpp) and the records of a rubber drag.
#include "director/core/director.h"

#include "director/core/links.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_rubber_anchors.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>

// Answers lookups on the Director's own state and keeps the state that clip editing and rubber
// drags start from. Position lookups scan in order and give the index of the first match, or -1.
// For a rubber drag, ensureDrawingRubberDragSnapshots fills four maps keyed by figure id, then
// segment id; the rubberDrag getters read them until clearDrawingRubberDragSnapshots empties them.
// The morph calls pass straight through to morphAuthoring.
int Director::getImageGroupPosition(int imageGroupId) const
{
    for (size_t i = 0; i < imageGroups.size(); ++i) {
        if (imageGroups[i].GroupId == imageGroupId)
            return int(i);
    }
    return -1;
}

int Director::getImagePosition(int imageId) const
{
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].ImageId == imageId)
            return int(i);
    }
    return -1;
}

// Returns frameKey itself when the layer index is out of range or no later content key exists, so
// a result equal to the argument means there is no next key. With keys 0, 5 (clip-only) and 9,
// asking from 0 gives 9, and asking from 9 gives 9.
int Director::nextContentKeyframeAbs(int layerIndex, int frameKey) const
{
    if (layerIndex < 0 || size_t(layerIndex) >= layers.size())
        return frameKey;
    const auto& frames = layers[size_t(layerIndex)].frames;
    // upper_bound starts strictly after frameKey, which need not be a key itself.
    for (auto it = frames.upper_bound(frameKey); it != frames.end(); ++it) {
        if (!it->second.clipOnlyChange)
            return it->first;
    }
    return frameKey;
}

QRectF Director::getCanvasRect() const
{
    // The canvas keeps the scene size; without one the default scene is 1920 x 1080.
    const int w = viewer ? viewer->sceneWidth() : 1920;
    const int h = viewer ? viewer->sceneHeight() : 1080;
    // The origin is the canvas centre: 1920 x 1080 gives a top left of (-960, -540). Dividing by
    // 2.0 keeps the half pixel of an odd size.
    return QRectF(-w / 2.0, -h / 2.0, w, h);
}

// The layers, active layer and playhead are stored before any early return, so they are set even
// when no figure is found and clipEditContextFigureId stays -1.
void Director::captureClipEditContext(int clipId, int instanceFigureId)
{
    // Every edit starts with the stage shown behind the clip.
    clipEditContextFigureId = -1;
    showClipEditSceneContext = true;
    clipEditContextLayers = layers;
    clipEditContextLayer = activeLayer;
    clipEditContextFrame = playhead;
    if (activeLayer < 0 || size_t(activeLayer) >= layers.size())
        return;
    const auto [base, offset] = getBaseFrameAndOffset(playhead, activeLayer, true);
    if (base < 0)
        return;
    std::vector<Figure> figures;
    // Exactly on a key, its stored figures are read directly; between keys the figures come from
    // the resolved frame.
    if (offset == 0) {
        const auto& frames = layers[size_t(activeLayer)].frames;
        const auto key = frames.find(base);
        if (key == frames.end())
            return;
        figures = key->second.figures.toStdVector();
    } else {
        figures = getFinalFrame(playhead, activeLayer, false).figures.toStdVector();
    }
    const auto showsClip = [clipId](const Figure& figure) {
        return std::any_of(figure.segments.begin(), figure.segments.end(),
                           [clipId](const Segment& s) { return s.segGroupId == clipId; });
    };
    // The instance asked for wins, but only if it still shows the clip here; otherwise the first
    // figure in frame order that shows it is taken.
    for (const Figure& figure : figures) {
        if (figure.id == instanceFigureId && showsClip(figure)) {
            clipEditContextFigureId = figure.id;
            return;
        }
    }
    for (const Figure& figure : figures) {
        if (showsClip(figure)) {
            clipEditContextFigureId = figure.id;
            return;
        }
    }
}

bool Director::morphBaseTopologyLocked() const
{
    return morphAuthoring.morphBaseTopologyLocked();
}

bool Director::propagateMorphStrokeSplit(int figureId, int segmentId, int strokeIndex,
                                         int contourIndex, int cubicIndex, double& t)
{
    return morphAuthoring.propagateMorphStrokeSplit(figureId, segmentId, strokeIndex, contourIndex,
                                                    cubicIndex, t);
}

namespace {

// Looks up with find, so a miss adds no entry and gives null. The pointer leads into the map
// itself and must not be used after the snapshots are cleared.
template <typename T>
const T* rubberDragSnapshotOf(const std::unordered_map<int, std::map<int, T>>& snapshots,
                              int figureId, int segmentId)
{
    auto figure = snapshots.find(figureId);
    if (figure == snapshots.end())
        return nullptr;
    auto segment = figure->second.find(segmentId);
    return segment == figure->second.end() ? nullptr : &segment->second;
}

} // namespace

// Records the selected figures' ink once per drag: later calls return at once until the snapshots
// are cleared. A call that returns early for want of a press, a fitting tool, a selection or a
// keyframe leaves the flag unset, so a later call can still take them.
void Director::ensureDrawingRubberDragSnapshots()
{
    const int tool = currentTool;
    if (rubberDragSnapshotsTaken || !pressOnSelection || (tool != 0 && tool != 1 && tool != 9) ||
        selectedFigures.empty())
        return;
    const Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Utilities& u = Utilities::instance();
    for (int id : selectedFigures) {
        const Figure* figure = frame->findFigure(id);
        if (!figure)
            continue;
        for (const Segment& segment : figure->segments) {
            if (segment.drawingStrokes.empty())
                continue;
            DrawingRubberWarpParams params;
            // A segment skipped here gets no entry in any of the four maps, so all four getters
            // return null for it.
            if (!u.buildDrawingRubberWarpParams(*figure, segment, params))
                continue;
            rubberDragStrokeSnapshots[id][segment.id] = segment.drawingStrokes.toStdVector();
            QPointF root;
            QPointF tip;
            // The anchors are taken in the frame the ink is stored in: the rest frame for local
            // ink, the world frame otherwise.
            if (segmentUsesLocalInk(segment))
                buildDrawingRubberRestSourceFrame(*figure, segment, &root, &tip);
            else
                buildDrawingRubberWorldSourceFrame(*figure, segment, &u, &root, &tip);
            rubberDragWarpAnchorSnapshots[id][segment.id] = {root, tip};
            const auto& entry = params.centerlineEntry;
            // Without a centerline, or with an empty one, the spine root stands in as the attach
            // point.
            rubberDragChainAttachPointSnapshots[id][segment.id] =
                entry && !entry->centerline.points.empty() ? entry->centerline.points.front()
                                                           : drawingSpineRoot(*figure, segment, &u);
            rubberDragChainAttachFractionSnapshots[id][segment.id] = params.startFraction;
        }
    }
    rubberDragSnapshotsTaken = true;
    // -1 means no length is known: no segment is selected, or no selected figure has it. Otherwise
    // the first selected figure holding that segment id supplies the length.
    pressSegmentLength = -1.0;
    if (selectedSegment >= 0) {
        for (int id : selectedFigures) {
            const Figure* figure = frame->findFigure(id);
            if (figure && figure->getSegmentPosition(selectedSegment) >= 0) {
                pressSegmentLength = figure->getSegment(selectedSegment).length;
                break;
            }
        }
    }
}

// The flag and the maps are reset together; with the flag left set, the next drag would take no
// snapshots and find the maps empty.
void Director::clearDrawingRubberDragSnapshots()
{
    rubberDragSnapshotsTaken = false;
    pressSegmentLength = -1.0;
    rubberDragStrokeSnapshots.clear();
    rubberDragWarpAnchorSnapshots.clear();
    rubberDragChainAttachPointSnapshots.clear();
    rubberDragChainAttachFractionSnapshots.clear();
}

const std::vector<DrawingStroke>* Director::rubberDragDrawingStrokes(int figureId,
                                                                     int segmentId) const
{
    return rubberDragSnapshotOf(rubberDragStrokeSnapshots, figureId, segmentId);
}

const std::pair<QPointF, QPointF>* Director::rubberDragWarpAnchors(int figureId,
                                                                   int segmentId) const
{
    return rubberDragSnapshotOf(rubberDragWarpAnchorSnapshots, figureId, segmentId);
}

const double* Director::rubberDragChainAttachFraction(int figureId, int segmentId) const
{
    return rubberDragSnapshotOf(rubberDragChainAttachFractionSnapshots, figureId, segmentId);
}

const QPointF* Director::rubberDragChainAttachPoint(int figureId, int segmentId) const
{
    return rubberDragSnapshotOf(rubberDragChainAttachPointSnapshots, figureId, segmentId);
}
