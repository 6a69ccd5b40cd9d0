#pragma once

#include <QPointF>
#include <QString>

#include <vector>

class Figure;
class Frame;
class Layer;

// What the figure editing operations of Utilities need of the scene controller: the layers with
// the current layer and keyframe, the selection and drag state set by the press handling, a few
// caches and look-ups kept by the controller, the pending undo record, and a way to tell the user
// something. The controller implements it and hands itself to `Utilities::scene`; tests use a
// plain fake. Keeping this narrow lets the geometry stay free of widgets.
class UtilitiesScene
{
public:
    virtual ~UtilitiesScene() = default;

    // The scene's content layers; the current layer is an index into them, the current keyframe
    // a key of that layer's frames.
    virtual std::vector<Layer>& sceneLayers() = 0;
    virtual int sceneCurrentLayer() const = 0;
    virtual int sceneCurrentFrame() const = 0;

    // Selection: the selected figures of the current keyframe, the figure grabbed by the press
    // (or the figure of the selected segment), the selected segment (-1 for none).
    virtual std::vector<int> sceneSelectedFigureIds() const = 0;
    virtual void setSceneSelectedFigureIds(const std::vector<int>& ids) = 0;
    virtual int sceneGrabbedFigureId() const = 0;
    virtual int sceneSelectedSegmentId() const = 0;
    virtual void setSceneSelectedSegmentId(int id) = 0;

    // Drag state: the offset between the grabbed segment's direction and the press point's
    // direction (radians) while active, and whether the move tool drags in "Solo Rotate" mode.
    virtual bool grabAngleOffsetActive() const = 0;
    virtual double grabAngleOffset() const = 0;
    virtual bool soloRotateDragMode() const = 0;

    // The co-move group of the figure that holds the segment id (a copy); empty when `ignore`
    // is set, the id is negative or no group holds it.
    virtual std::vector<int> resolveCoMoveSegmentIds(const Figure& figure, int segmentId,
                                                     bool ignore) = 0;

    // The key of the first frame of the layer after `frameKey` that is not a clip-only change;
    // `frameKey` itself when there is none or the layer index is out of range.
    virtual int nextContentKeyframeAbs(int layerIndex, int frameKey) = 0;

    // Drops the controller's and the canvas's cached ink geometry of one figure (stroke paths,
    // stamps, stamp placements, GL meshes), so that they are rebuilt when next needed.
    virtual void invalidateFigureInkCaches(int layerIndex, int figureId) = 0;

    // A length in screen pixels in scene units through the canvas; the length itself without a
    // canvas.
    virtual double sceneLengthFromScreenPixels(double px) const = 0;

    // Adds frames changed as a side effect to the undo record the caller holds open; nothing
    // when no frame-change record is open.
    virtual void appendExtraChangedFramesToPending(const std::vector<int>& keys,
                                                   const std::vector<Frame>& before,
                                                   const std::vector<Frame>& after) = 0;

    // Tells the user something and waits until it was read (a modal message box in the program).
    virtual void showMessage(const QString& text) = 0;
};
