#pragma once

#include "skin/skin_pose.h"

#include <QtGlobal>

#include <memory>

class Director;
class Viewer;
class Frame;

// The skin mesh of a clip segment's content: the outlines of the pictures and the ink the clip
// frame shows, triangulated over the clip's art square and kept while that content holds (at
// most 24 entries, least recently used reused first). Null when the content yields no triangle.
// The pointer holds until the entry is reused; `shared`, when given, receives the same mesh with
// a share of its ownership (null with a null result) for holders that may outlive that.
const SkinMesh* getOrBuildSegmentSkinMesh(Viewer& viewer, Director* director,
                                          const Frame& clipFrame, quint64 key, double side,
                                          double meshEdge,
                                          std::shared_ptr<const SkinMesh>* shared = nullptr);
// The cell size used for a mesh edge: clamped to [4, 32].
double clipSkinMeshCellSize(double meshEdge);
// How many entries are held (tests).
int clipSkinMeshEntryCount();
