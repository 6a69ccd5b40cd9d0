#pragma once

#include <QPointF>

#include <vector>

class Figure;
class Frame;
class Utilities;
struct MotionDrive;
struct Segment;

// Writes a motion drive into a figure: location, pose (with the rest of the skeleton turning
// with the driven bones), looks, morph weights, mouth, drawing order and render items.
// `withMorphsAndClipMouth` false leaves morph weights, image indices and clip frames alone: the
// live overlay lets the renderer read those from the override queries instead.
// `utilities` may be null (no pivots, ink or render items are touched then).
void writeMotionDrive(Figure& figure, const MotionDrive& drive, Utilities* utilities,
                      bool useRestFrames, const std::vector<Frame>& restFrames,
                      bool withMorphsAndClipMouth);

// The look step alone: a plain segment's tip moves to its rest tip plus the offset; a segment
// that shows a clip stores the offset as its look offset.
void applyPlainLookOffsets(Figure& figure, const MotionDrive& drive, bool useRestFrames,
                           const std::vector<Frame>& restFrames);
// The rest tip vector of a plain looking segment: from the first rest frame that holds the figure
// and the segment when `useRestFrames`, else from the segment itself.
QPointF plainLookRestTip(const Figure& figure, int segmentId, const Segment& segment,
                         bool useRestFrames, const std::vector<Frame>& restFrames);
