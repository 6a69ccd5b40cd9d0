#pragma once

#include "skin/skin_pose.h"

#include <QPointF>

#include <vector>

class Director;
class Figure;
class Layer;
class Utilities;
struct Segment;

// The geometry every bind edit shares: which segments host a picture, where a segment starts,
// the host's picture frame and art space, putting a rig at rest on its picture, and removing a
// binding. The rig is always edited on the picture as it lay when it was bound.

// An image or clip segment: something bones can be bound to.
bool isSkinHostSegment(const Segment& segment);
// Where the segment starts on the canvas: its parent's tip, or the figure's location for a root,
// a segment whose parent is gone, or when there is no geometry service.
QPointF skinAnchorOf(const Figure& figure, const Segment& segment, const Utilities* utilities);
// The host's own id and every listed bone naming a segment of the figure, sorted, once each.
std::vector<int> skinHeldBoneIds(const Figure& figure, const Segment& host);

// The art space of the host's picture: the clip's square, or the shown image's pixel size.
SkinArtSpace skinArtSpaceFor(const Director& director, const Segment& host);
// The map from the host's picture at rest to where its picture frame (or, without one, the host
// segment) lies on the canvas.
SkinHostMap skinHostMapFor(const Figure& figure, const Segment& host, const SkinArtSpace& space,
                           const Utilities* utilities);
// Art units to canvas units for the host.
double skinArtScale(const Figure& figure, const SkinHostMap& map);

// Gives the host a picture frame (its location vector) when it has none.
void skinEnsurePictureFrame(Segment& host);
// Gives every bound segment of the figure that lacks one a picture frame; true when any changed.
bool skinGiveFigurePictureFrames(Figure& figure);
// The same for every figure on every key of the layers; figures that need nothing stay shared.
bool skinGiveLayerPictureFrames(std::vector<Layer>& layers);
// Puts the host and its bone segments at the rest joints of its rig, so that the picture shows
// undeformed.
void skinPoseRigAtRest(const Director& director, Figure& figure, int hostId,
                       const Utilities* utilities);
// Moves every listed bone segment onto its rest joints, parents before their children whatever
// the list order.
void skinPlaceBoneSegments(Figure& figure, int hostId, const SkinArtSpace& space,
                           const Utilities* utilities);
// Makes sure the host's bone list holds the host bone (first when it is added).
void skinEnsureHostBone(Segment& host);
// Unbinds the segment: its tip goes back to its picture frame and the rig and its chain and
// solver settings are dropped. The mesh edge stays.
void skinClearBinding(Segment& segment);
// Whether the host lists a bone other than itself and its parent that still exists.
bool skinHostHasBoneSegments(const Figure& figure, const Segment& host);
