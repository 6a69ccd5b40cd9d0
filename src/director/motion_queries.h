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

// ---- part mapping ----------------------------------------------------------------------------
struct MotionBinding;
// Arms a body part for the next segment pick; the same part again unmaps it and disarms.
void armMotionPart(Director& d, int part);
void armMotionFace(Director& d, int target);
void armMotionExpression(Director& d, int index);
// Binds the armed part, face target or expression to a segment of the selected figure.
void assignMotionSegment(Director& d, int segmentId);
// Some segment is bound to two or more body parts.
bool hasDuplicateMotionParts(const MotionBinding& binding);
// Binds unmapped parts by the clip names of the figure's segments, then by the shape of the
// standard stick; parts 2 to 14 bound here start switched off (source -1).
void fillUnassignedMotionParts(const Director& d, MotionBinding& binding, const Figure& figure);
// Exchanges the left and right parts and eyes of the selected figure's binding.
void swapMotionSides(Director& d);

// ---- face, mouth and key settings of the selected figure's binding ---------------------------
void setMotionTurnSpeed(Director& d, int speed);
void setMotionNodSpeed(Director& d, int speed);
// Binds a controller button to a mouth stop; each stop keeps at most one button and each button
// at most one stop; button 0 removes the stop's button.
void setMotionMouthButton(Director& d, double position, int button);
// Binds a key to a mouth stop; a key drives either a stop or a frame, never both.
void setMotionMouthKey(Director& d, double position, int key);
void setMotionMouthFrameKey(Director& d, int frame, int key);
// Steps one of the five mouth frame slots on to the next frame of the mouth, wrapping.
void cycleMotionMouthFrame(Director& d, int slot);
// The number of frames a segment of the driven figure shows: images of its image group, else
// its clip's length; 0 for neither.
int motionFrameCount(const Director& d, int segmentId);
// The keys the driven binding claims while following or recording (Qt key codes).
bool motionClaimsKey(const Director& d, int key);
bool motionKeyHeld(const Director& d, int key);
// A claimed key went down or up; the drive follows at once while following or recording.
void setMotionKeyHeld(Director& d, int key, bool down);
