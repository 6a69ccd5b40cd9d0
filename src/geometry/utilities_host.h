#ifndef VK_GEOMETRY_UTILITIES_HOST_H
#define VK_GEOMETRY_UTILITIES_HOST_H

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <utility>
#include <vector>

class Figure;
class Frame;
class Group;
struct Segment;

// What Utilities asks of the running scene controller: the keyframe on show and the tool in use
// (the hit tests), the canvas (screen lengths, its rectangle, the ink of clips), the pictures and
// clips that image and clip segments show, what a rubber drag holds fixed while it runs, and the
// caches to drop when a figure's ink moved. The controller installs itself as `Utilities::host`;
// without a host the hit tests find nothing, lengths stay in screen pixels and the canvas is the
// size of a new scene. Keeping this narrow lets the geometry stay below the controller.
class UtilitiesHost
{
public:
    virtual ~UtilitiesHost() = default;

    // The number of the current keyframe, and that keyframe of the active layer (null when the
    // active layer does not hold it or there is no active layer).
    virtual int hostCurrentFrame() const = 0;
    virtual const Frame* hostCurrentKeyframe() const = 0;

    // The id of the tool in use; whether the middle handles of segments are shown; whether the
    // figure is among the selected ones. The point and figure searches clear the selected segment.
    virtual int hostCurrentTool() const = 0;
    virtual bool hostShowsMiddleHandles() const = 0;
    virtual bool hostIsFigureSelected(int figureId) const = 0;
    virtual void hostClearSelectedSegment() = 0;

    // The canvas: whether there is one, a length in screen pixels in scene units (the length
    // itself without a canvas), its rectangle in scene coordinates, and whether the drawn ink of a
    // clip segment covers a scene point (asked only while there is a canvas).
    virtual bool hostHasCanvas() const = 0;
    virtual double hostSceneLengthFromScreenPixels(double px) const = 0;
    virtual QRectF hostCanvasRect() const = 0;
    virtual bool hostClipInkContains(const Figure& figure, const Segment& segment,
                                     const QPointF& point) const = 0;

    // The size of picture `imageIndex` of an image group; invalid when the group, the picture or
    // its pixels are missing. The clip with that id; null when there is none.
    virtual QSize hostImageGroupPictureSize(int imageGroupId, int imageIndex) const = 0;
    virtual const Group* hostClipGroup(int clipId) const = 0;

    // What the running rubber drag recorded for a drawing segment when it began; null when no drag
    // is in progress or nothing was recorded for the segment.
    virtual const std::pair<QPointF, QPointF>* hostRubberDragWarpAnchors(int figureId,
                                                                         int segmentId) const = 0;
    virtual const QPointF* hostRubberDragChainAttachPoint(int figureId, int segmentId) const = 0;
    virtual const double* hostRubberDragChainAttachFraction(int figureId, int segmentId) const = 0;

    // Drops the controller's and the canvas's cached ink of a figure of the active layer (stroke
    // paths, stamps, stamp placements, GL meshes), so that the next paint rebuilds it.
    virtual void hostInvalidateFigureInk(int figureId) = 0;

    // Every figure id the open document holds, in any order and with repeats: all keyframes of
    // the stage's layers, of the scene's own layers while a clip or a character part is shown in
    // their place, of the edits open around the current one and of every clip.
    virtual std::vector<int> hostFigureIdsInUse() const = 0;
};

#endif // VK_GEOMETRY_UTILITIES_HOST_H
