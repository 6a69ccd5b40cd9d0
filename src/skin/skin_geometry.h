#pragma once

#include "skin/skin_pose.h"

#include <QPointF>

#include <cstdint>
#include <vector>

// The small plane and hashing helpers every stage of skinning shares: the host map between art
// and canvas space, mirrored pictures, and the one seed and mixing step of all skin signatures.

// Every skin signature starts here; an empty rigidity map hashes to it.
constexpr std::uint64_t kSkinSignatureSeed = 0x14650fb0739d0383ULL;

// Picture fractions of an art point (the inverse of skinUvToArt).
QPointF skinArtToUv(const QPointF& art, const SkinArtSpace& space);

// The similarity from the host pose's rest frame to its live frame.
SkinHostMap skinHostMapFromPose(const SkinBonePose& host);
// An art point on the canvas through the host map; unchanged when the map is not valid.
QPointF skinHostToWorld(const SkinHostMap& map, const QPointF& art);
// The exact inverse of skinHostToWorld.
QPointF skinHostToArt(const SkinHostMap& map, const QPointF& canvas);

// An art point of a mirrored picture: flipV mirrors along the host bone (about its midpoint),
// flipH across it.
QPointF skinFlipArtPoint(const QPointF& art, const SkinBonePose& host, bool flipH, bool flipV);

namespace skin_detail {

double skinLen(const QPointF& v);
// v / |v|, or the fallback when v is 1e-8 long or shorter.
QPointF skinUnit(const QPointF& v, const QPointF& fallback);
double skinDot(const QPointF& a, const QPointF& b);
// Distance from p to the segment a-b (to a when the segment has no length).
double skinDistToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
// Whether two bones meet: some rest end of one lies within 1.5 of a rest end of the other.
bool skinSharesJoint(const SkinBonePose& a, const SkinBonePose& b);
// The smallest distance from a rest end of one bone to the other bone's rest segment.
double skinSegmentGap(const SkinBonePose& a, const SkinBonePose& b);
// Smooth fall-off from 1 at d = 0 to 0 at d = r.
double skinRegionWeight(double d, double r);
// The region weight with a floor close to the guide curve itself.
double skinGuideWeight(double d, double r);
QPointF skinCubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                  double t);
QPointF skinCubicTangent(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                         double t);
// The unit direction halfway between the directions of a and b.
QPointF skinBisector(const QPointF& a, const QPointF& b, const QPointF& fallback);
// Index of the first bone pose (not the host) of that segment; -1 for none or a negative id.
int skinPoseIndex(const std::vector<SkinBonePose>& poses, int segmentId);
// A point of the bone segment's own frame (x along the bone, its location vector's length being
// one bone length) in the pose's live frame, or in its rest frame.
QPointF skinLocalToLive(const SkinBonePose& pose, const QPointF& local);
QPointF skinLocalToRest(const SkinBonePose& pose, const QPointF& local);
QPointF skinRotateVector(const QPointF& v, double angle);
// The angle that turns a onto b, in (-pi, pi].
double skinSignedAngle(const QPointF& a, const QPointF& b);
void skinHashMix(std::uint64_t& h, std::uint64_t v);
// The bit pattern of the double (0.0 and -0.0 differ).
std::uint64_t skinHashDouble(double v);

} // namespace skin_detail
