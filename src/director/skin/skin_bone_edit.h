#pragma once

#include <QPointF>

#include <set>
#include <utility>
#include <vector>

class Director;
class Figure;
class Frame;
class Layer;
class Utilities;
struct Segment;
struct SkinHeldPose;

// The bind tool's bone edits that are not Director members.

// Points the segment at the canvas point from its anchor (its parent's tip, or the figure's
// location for a root or without a geometry service).
void skinPlaceSegmentTip(Figure& figure, Segment& segment, const QPointF& point,
                         const Utilities* utilities);
// Sets the bone's influence radius from the pointer's distance to the bone, in art units, kept
// between 4 and twice the picture's larger side (at least 32).
void skinDragInfluence(Director& director, int boneId, const QPointF& point);
// Adds the ids of every segment below the given one, depth first; an id already in the set is
// not visited again, so a loop of parents ends.
void skinCollectDescendants(const Figure& figure, int segmentId, std::set<int>& ids);
// Takes the segments out of the figure; every survivor keeps its tip where it was on the canvas,
// hanging from its nearest surviving ancestor (or the figure). Nothing without a geometry service.
void skinRemoveSegments(Figure& figure, const std::set<int>& ids, const Utilities* utilities);
// Puts the held pose's figure location, segment locations and picture origin into the frame.
void skinStampHeldPoseInto(Frame& frame, const SkinHeldPose& pose);
// Puts the pose the bind tool holds back into a copy of the layers about to be saved, so that the
// file keeps the pose the figure returns to when the tool is left, not the rest pose shown while
// the rig is edited. Nothing when no pose is held or its bone set changed since (leaving the
// tool keeps the rest placement then, and so does the file).
void skinStampHeldPoseForSave(const Director& director, std::vector<Layer>& layers);
// Closes the bind gesture into one undo record, as `Director::skinEndGesture` does, stamping the
// held pose into both sides; a given before pose goes into the before side in its place.
void skinEndGestureStamping(Director& director, const SkinHeldPose* beforePose);
// The active layer's keyframes of the rig scope, in key order, with their frames; scope keys
// without a keyframe are left out.
std::vector<std::pair<int, Frame*>> skinScopeFrames(Director& director);
// The keyframes of the rig scope that hold the host figure: those a bind gesture begun now records.
std::vector<std::pair<int, Frame*>> skinGestureScopeFrames(Director& director);
// Ends the bind edit under way: a running guide drag (the Director's record of it, whoever began
// it) lands as the open gesture's step, or gives it up when it moved nothing; without one the
// open gesture is closed.
void skinCloseBindEdit(Director& director);
// With the bind tool out and the playhead on another key than the host was armed on: closes the
// open gesture, gives the old key its held pose back, and arms the host again on the new key (or
// lets it go when that key does not hold it).
void skinFollowBindKey(Director& director);
// Forgets the bind tool's host, held pose, freeze and open gesture without touching the layers:
// they belong to a document that is being replaced, whose figures may share the new one's ids.
// The tool itself stays chosen; its next press arms a host of the new document.
void skinForgetBindSession(Director& director);
// The ids of the segment's bone-list entries, ascending, duplicates kept.
std::vector<int> skinSortedBoneIds(const Segment& segment);
// Adds to the target's hosts (only host `hostId` unless it is -1) the bones the source's hosts
// bind and they lack, copying missing bone segments (parents first) and placing them at rest on
// the host's picture. Entries and segments the target has stay as they are. True when any host
// received entries.
bool skinMergeRig(const Director& director, Figure& target, const Figure& source, int hostId,
                  const Utilities* utilities);
