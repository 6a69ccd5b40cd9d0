#pragma once

// What the frame resolution, clip display and canvas ask of the live motion session, and the
// lookups of the driven figure. The Director's motion members use these too.

#include "model/morph_channel.h"

#include <QPointF>
#include <QString>

class Director;
class Figure;
class Frame;
struct MotionDrive;
struct Segment;

// The first selected figure id, -1 with nothing selected.
int selectedMotionFigureId(const Director& d);
// The record figure while recording, else the first selected figure.
int drivenMotionFigureId(const Director& d);
// The drive shows at (layer, frame, figure): not playing, following or recording, a valid
// drive, the current layer and frame, the driven figure.
bool motionLiveAt(const Director& d, int layer, int frame, int figureId);
// The live drive is drawn on the figure shown at the current frame.
bool motionPoseOverlay(const Director& d);
// Writes the live drive into the copy of a frame about to be drawn (no morph weights and no
// image or clip frame: the renderer reads those from the overrides).
void applyMotionOverlayToFrame(const Director& d, Frame& frame, int absFrame, int layer);
// Point into the Director's drive; valid until the drive is next replaced. Null when not live.
const QPointF* motionLookOverride(const Director& d, int layer, int frame, int figureId,
                                  int segmentId);
const MorphWeightMap* motionMorphOverride(const Director& d, int layer, int frame, int figureId,
                                          int segmentId);

// The frame that shows the figure at that frame as authored; empty when none does.
Frame motionHeldFrame(const Director& d, int layer, int frame, int figureId);
// A copy of the driven figure as authored at the current frame; an empty figure without one.
Figure authoredMotionFigure(const Director& d);
// A clip segment's clip name, else "Segment <id>".
QString segmentMotionName(const Director& d, const Segment& segment);
// Turns the drive's -1..1 morph weights into each channel's own range.
void scaleMotionMorphs(const Director& d, const Figure& figure, MotionDrive& drive);
// Makes the motion timer and connects the tick, the tracker's samples and the camera
// permission; nothing when it exists.
void ensureMotionTimer(Director& d);
