/*
 * Maps points between the spaces that skinning uses and supplies the vector, distance, fall-off,
 * curve and hashing helpers around them. The maps share one pattern: take a point's coordinates
 * along and across a bone in one frame, adjust them, and rebuild the point in another frame. This
 * assumes that the direction and normal of a pose are perpendicular unit vectors. Lengths near
 * zero are met with floors, fallbacks or an unchanged point instead of a division by zero, and no
 * state is kept between calls.
 */
#include "skin/skin_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

QPointF skinArtToUv(const QPointF& art, const SkinArtSpace& space)
{
    // In this mode the art origin is the centre of a square picture, otherwise its corner. With a
    // side of 200 the point (50, -100) becomes (0.75, 0).
    if (space.mode == 1)
        return art / std::max(1e-6, space.side) + QPointF(0.5, 0.5);
    return QPointF(art.x() / std::max(1e-6, space.size.x()),
                   art.y() / std::max(1e-6, space.size.y()));
}

SkinHostMap skinHostMapFromPose(const SkinBonePose& host)
{
    SkinHostMap map;
    map.valid = host.restLength > 1e-4 && host.liveLength > 1e-4;
    map.restOrigin = host.restStart;
    map.restDir = host.restDir;
    map.restNormal = host.restNormal;
    // The floors keep the scale finite even for a map marked as not valid. A rest length of 50 and
    // a live length of 100 give a scale of 2.
    map.restLength = std::max(1e-6, host.restLength);
    map.liveOrigin = host.liveStart;
    map.liveDir = host.liveDir;
    map.liveNormal = host.liveNormal;
    map.liveLength = std::max(1e-6, host.liveLength);
    map.scale = map.liveLength / map.restLength;
    return map;
}

QPointF skinHostToWorld(const SkinHostMap& map, const QPointF& art)
{
    using skin_detail::skinDot;
    if (!map.valid)
        return art;
    const QPointF d = art - map.restOrigin;
    // One scale serves both axes, so shapes keep their proportions. With a scale of 2, (10, 5) in
    // a rest frame on the plain axes becomes 20 along and 10 across; a live frame at (100, 0) with
    // direction (0, 1) and normal (-1, 0) puts it at (90, 20).
    const double a = skinDot(d, map.restDir) * map.scale;
    const double b = skinDot(d, map.restNormal) * map.scale;
    return map.liveOrigin + a * map.liveDir + b * map.liveNormal;
}

QPointF skinHostToArt(const SkinHostMap& map, const QPointF& canvas)
{
    using skin_detail::skinDot;
    if (!map.valid)
        return canvas;
    const QPointF d = canvas - map.liveOrigin;
    const double a = skinDot(d, map.liveDir) / map.scale;
    const double b = skinDot(d, map.liveNormal) / map.scale;
    return map.restOrigin + a * map.restDir + b * map.restNormal;
}

QPointF skinFlipArtPoint(const QPointF& art, const SkinBonePose& host, bool flipH, bool flipV)
{
    using skin_detail::skinDot;
    if (!flipH && !flipV)
        return art;
    // Both mirrors act on bone coordinates, so the picture flips about the bone whatever its
    // angle. On a bone of length 100, flipV takes 30 along to 70, and flipping twice restores the
    // point.
    double a = skinDot(art - host.restStart, host.restDir);
    double b = skinDot(art - host.restStart, host.restNormal);
    if (flipV)
        a = host.restLength - a;
    if (flipH)
        b = -b;
    return host.restStart + a * host.restDir + b * host.restNormal;
}

namespace skin_detail {

double skinLen(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

QPointF skinUnit(const QPointF& v, const QPointF& fallback)
{
    const double length = skinLen(v);
    // A length that is not a number fails this comparison as well and yields the fallback.
    return length > 1e-8 ? v / length : fallback;
}

double skinDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double skinDistToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF q = b - a;
    const double qq = skinDot(q, q);
    // Clamping the projection makes points beyond an end measure to that end.
    const double t = qq > 1e-12 ? std::clamp(skinDot(p - a, q) / qq, 0.0, 1.0) : 0.0;
    return skinLen(p - (a + t * q));
}

bool skinSharesJoint(const SkinBonePose& a, const SkinBonePose& b)
{
    for (const QPointF& x : {a.restStart, a.restEnd})
        for (const QPointF& y : {b.restStart, b.restEnd})
            if (skinLen(x - y) <= 1.5)
                return true;
    return false;
}

double skinSegmentGap(const SkinBonePose& a, const SkinBonePose& b)
{
    // Only ends are measured, so bones that cross without touching at an end still have a gap: two
    // bones of length 20 crossing at right angles in their middles give 10.
    return std::min({skinDistToSegment(a.restStart, b.restStart, b.restEnd),
                     skinDistToSegment(a.restEnd, b.restStart, b.restEnd),
                     skinDistToSegment(b.restStart, a.restStart, a.restEnd),
                     skinDistToSegment(b.restEnd, a.restStart, a.restEnd)});
}

double skinRegionWeight(double d, double r)
{
    // A radius of practically zero gives no weight, even at distance zero, and avoids the division
    // below.
    if (r <= 1e-6 || d >= r)
        return 0.0;
    const double t = d / r;
    // One minus the smoothstep curve, flat at both ends so that no edge shows at the radius. A
    // quarter of the way out it is 1 - 2.5 * 0.0625 = 0.84375.
    return 1.0 - (3.0 - 2.0 * t) * t * t;
}

double skinGuideWeight(double d, double r)
{
    const double w = skinRegionWeight(d, r);
    if (d < 10.8) {
        const double near = 1.0 - d / 10.8;
        // The floor matters for narrow bones: with r = 1 and d = 5.4 the region weight is 0, but
        // this gives 0.35 * 0.25 = 0.0875. It reaches zero smoothly at 10.8, so the weight does
        // not jump there.
        return std::max(w, 0.35 * near * near);
    }
    return w;
}

QPointF skinCubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                  double t)
{
    const double s = 1.0 - t;
    return s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
}

QPointF skinCubicTangent(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                         double t)
{
    const double s = 1.0 - t;
    // Not of unit length, and zero at an end whose handle lies on it, so callers that need a
    // direction have to allow for that.
    return 3.0 * s * s * (p1 - p0) + 6.0 * s * t * (p2 - p1) + 3.0 * t * t * (p3 - p2);
}

QPointF skinBisector(const QPointF& a, const QPointF& b, const QPointF& fallback)
{
    // Normalising first keeps the longer vector from dominating. Opposite directions cancel out
    // and give the fallback.
    return skinUnit(skinUnit(b, fallback) + skinUnit(a, fallback), fallback);
}

int skinPoseIndex(const std::vector<SkinBonePose>& poses, int segmentId)
{
    if (segmentId < 0)
        return -1;
    for (std::size_t i = 0; i < poses.size(); ++i)
        if (!poses[i].isHost && poses[i].segmentId == segmentId)
            return int(i);
    return -1;
}

namespace {

// A segment-local point in the frame from `start` to `end`, the local vector's length being the
// frame's length.
QPointF skinLocalToFrame(const QPointF& localVector, const QPointF& start, const QPointF& end,
                         const QPointF& p)
{
    const double unitLength = skinLen(localVector);
    const double frameLength = skinLen(end - start);
    // Without a length on either side there is no scale or direction, so the point is only shifted
    // to the start.
    if (unitLength <= 1e-8 || frameLength <= 1e-8)
        return start + p;
    // Only the length of localVector counts, not its direction. A local length of 1 in a frame of
    // length 50 takes (0.5, 0.1) to 25 along and 5 across.
    const double s = frameLength / unitLength;
    const QPointF u = (end - start) / frameLength;
    return start + (p.x() * s) * u + (p.y() * s) * QPointF(-u.y(), u.x());
}

} // namespace

QPointF skinLocalToLive(const SkinBonePose& pose, const QPointF& local)
{
    return skinLocalToFrame(pose.localVector, pose.liveStart, pose.liveEnd, local);
}

QPointF skinLocalToRest(const SkinBonePose& pose, const QPointF& local)
{
    return skinLocalToFrame(pose.localVector, pose.restStart, pose.restEnd, local);
}

QPointF skinRotateVector(const QPointF& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

double skinSignedAngle(const QPointF& a, const QPointF& b)
{
    // The arguments are the cross and dot product, both scaled by the two lengths, so the vectors
    // need not be normalised. The sign matches skinRotateVector.
    return std::atan2(a.x() * b.y() - a.y() * b.x(), a.x() * b.x() + a.y() * b.y());
}

void skinHashMix(std::uint64_t& h, std::uint64_t v)
{
    // The result depends on the order of the values, so signatures must mix their fields in a
    // fixed order. The constant makes a zero mixed into a zero hash leave a trace.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

std::uint64_t skinHashDouble(double v)
{
    std::uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v));
    // Copying the bytes is the well-defined way to read the bits. The slightest rounding
    // difference therefore gives another hash.
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}

} // namespace skin_detail
