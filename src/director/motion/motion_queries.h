#pragma once

// What the frame resolution, clip display and canvas ask of the live motion session, and the
// lookups of the driven figure. The Director's motion members use these too.

#include "model/morph_channel.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class Director;
class Figure;
class Frame;
struct MotionDrive;
struct Segment;

// ---- readouts of the live session (the Motion panel reads everything through these) ----------
bool motionCameraOn(const Director& d);
bool motionMirror(const Director& d);
bool motionFollowing(const Director& d);
int motionStrengthPercent(const Director& d);
int motionSmoothingPercent(const Director& d);
int armedMotionPart(const Director& d);
int armedMotionFace(const Director& d);
int armedMotionExpression(const Director& d);
int motionCameraIndex(const Director& d);
const MotionDrive& motionDrive(const Director& d);
QImage motionCameraFrame(const Director& d);
// The tracker the session feeds (the process-wide one unless a test gave its own).
class MotionTracker;
MotionTracker& motionSessionTracker(const Director& d);
// The last frame the tracker processed.
QImage motionPreviewFrame(const Director& d);
// The webcam's devices by name; a device without one is "Camera <position>".
QStringList motionCameraNames(const Director& d);
// Follow position is on, following or recording runs, and the rest position is not known yet.
bool motionPositionNeedsHome(const Director& d);
// The record figure while a take runs (when it has one), else the first selected figure.
int motionPanelFigureId(const Director& d);
// Chooses another camera; while the camera is on it opens at once.
void setMotionCameraIndex(Director& d, int index);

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
// The name of the segment each of the fifteen parts drives on the driven figure, read from the
// binding the panel shows; "Missing" for a segment the figure lacks, null for an unmapped part.
// The figure is read once for all of them.
std::vector<QString> motionPartSegmentNames(const Director& d);
// (segment id, name) of every segment of the driven figure, in the figure's order.
std::vector<std::pair<int, QString>> motionSegmentChoices(const Director& d);
// The morph channel names of a segment's clip, each once, in the clip's layer and key order.
QStringList motionMorphChannels(const Director& d, int segmentId);
// The key frame of the layer at exactly that frame that holds the figure, inserted from what the
// frame shows when needed (records no undo: the caller records its own step); null when none.
// With `shownBefore` (what the frame showed before the caller's run added keys near it), a frame
// without its own content key gets one made from that, not from what the new keys show there now.
Frame* motionContentKey(Director& d, int layer, int frame, int figureId,
                        const Frame* shownBefore = nullptr);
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
// Binds the selected figure automatically when it is the figure motion capture drives.
void ensureMotionAutoAssign(Director& d);
// What the automatic binding would make of the figure's stored binding; nothing when it would
// leave it as it is. Stores nothing.
std::optional<MotionBinding> automaticMotionBinding(const Director& d, const Figure& figure);
// The binding the Motion panel shows for a figure: for the selected figure, its stored binding
// with the automatic binding applied (which Camera, Follow and Record then store), so a stick
// figure's limbs show mapped as soon as the panel opens without the panel changing the document.
std::optional<MotionBinding> shownMotionBinding(const Director& d, int figureId);
// Takes the performer's current pose as the rest pose of the selected figure's binding.
// No control of the Motion panel offers it yet, and no drive reads the offsets it stores (a
// bound segment follows the tracked angle from its authored one): it is here, with the offsets
// saved and swapped with the sides, for the rest-pose control that is to use it, which must also
// make the body-angle step of the drive turn each tracked angle by its part's offset.
void matchMotionRestPose(Director& d);
// Exchanges the left and right parts and eyes of the selected figure's binding.
void swapMotionSides(Director& d);

// ---- face, mouth and key settings of the selected figure's binding ---------------------------
// The selected figure's binding; null with nothing selected or without one (never creates one).
const MotionBinding* motionBinding(const Director& d);
void setMotionBlinkChannel(Director& d, const QString& channel);
void setMotionTurnChannel(Director& d, const QString& channel);
void setMotionNodChannel(Director& d, const QString& channel);
// The panel's repairs of the selected figure's stored binding as it shows it: a blink, turn or nod
// channel (targets 3 to 5) or an expression's channel that the clip no longer has, and a part's
// single stick axis widened to the whole stick. The same repair comes at every showing of the
// same file, so none is an edit: nothing is marked.
void replaceMissingMotionFaceChannel(Director& d, int target, const QString& channel);
void replaceMissingMotionExpressionChannel(Director& d, int index, const QString& channel);
void foldMotionPartSource(Director& d, int part, int source);
void setMotionBlinkSkew(Director& d, int skew);
// The source of the left eye, right eye, blink, turn or nod (targets 1 to 5).
void setMotionFaceSource(Director& d, int target, int source);
void setMotionPartSource(Director& d, int part, int source);
void setMotionTurnSpeed(Director& d, int speed);
void setMotionNodSpeed(Director& d, int speed);
// Binds a controller button to a mouth stop; each stop keeps at most one button and each button
// at most one stop; button 0 removes the stop's button.
void setMotionMouthButton(Director& d, double position, int button);
// Binds a key to a mouth stop; a key drives either a stop or a frame, never both.
void setMotionMouthKey(Director& d, double position, int key);
void setMotionMouthFrameKey(Director& d, int frame, int key);
// Puts back the stops' buttons and keys and the frame keys as they were, for a Cancel.
void restoreMotionMouthControls(Director& d, const std::vector<MotionMouthButton>& buttons,
                                const std::vector<MotionMouthKey>& keys,
                                const std::vector<MotionFrameKey>& frameKeys);
void setMotionMouthOpenButton(Director& d, int button);
void setMotionMouthOpenClosed(Director& d, bool openClosed);
// True swaps drawings per mouth shape, false drives a morph.
void setMotionMouthMode(Director& d, bool drawings);
void setMotionMorphSource(Director& d, const QString& channel, int source);
// Expressions: morph channels of segment clips driven by a source. A new row is armed at once.
void addMotionExpression(Director& d);
void removeMotionExpression(Director& d, int index);
void clearMotionExpressionSegment(Director& d, int index);
void setMotionExpressionChannel(Director& d, int index, const QString& channel);
void setMotionExpressionSource(Director& d, int index, int source);
void setMotionExpressionSpeed(Director& d, int index, int speed);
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
// Lets go of every held key, for when their releases can no longer arrive (the application lost
// the keyboard); the drive follows at once while following or recording.
void clearMotionKeys(Director& d);
