// The live guide curves of skin bones, and where an art point lands along a posed bone.
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_pose.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace skin_detail {

namespace {

// The sampling loop writes indices 0 through 16, so a curve has 17 samples but 16 chords, and the
// pose's sample, arc length and normal arrays need one entry more than this value.
constexpr int kSkinGuideSteps = 16;

// A handle lies on the bone's live line and points along the bone. The end handle's arm runs from
// the handle to the live end, the start handle's from the live start to the handle.
bool skinGuideHandleStraight(const SkinBonePose& pose, const QPointF& handle, bool endHandle)
{
    // The distance is taken to the endless line through the bone, with a limit of 0.2 % of the
    // live length: on a bone 100 long, a handle 0.2 off already counts as bent. The 1e-6 floor
    // keeps the limit above zero for a collapsed bone.
    const double off = std::abs(skinDot(handle - pose.liveStart, pose.liveNormal));
    if (off >= 0.002 * std::max(1e-6, pose.liveLength))
        return false;
    // Lying on the line is not enough: an end handle beyond the live end, or a start handle behind
    // the live start, gives an arm of the opposite direction and fails. The limit 0.999 allows
    // roughly 2.5 degrees.
    const QPointF arm = endHandle ? pose.liveEnd - handle : handle - pose.liveStart;
    return skinDot(skinUnit(arm, pose.liveDir), pose.liveDir) > 0.999;
}

} // namespace

// Needs both handles and the live frame to be set. The curve is cut into chords whose running
// length lets skinBonePlace move by distance rather than by the cubic's uneven parameter.
void skinFillGuideSamples(SkinBonePose& pose)
{
    // With both handles straight the samples and lengths keep their old contents, so readers must
    // test guideActive before using them.
    if (skinGuideHandleStraight(pose, pose.guideHandle1, false) &&
        skinGuideHandleStraight(pose, pose.guideHandle2, true)) {
        pose.guideActive = false;
        return;
    }
    pose.guideActive = true;
    pose.guideSamples[0] = pose.liveStart;
    pose.guideArcLength[0] = 0.0;
    for (int i = 1; i <= kSkinGuideSteps; ++i) {
        pose.guideSamples[i] = skinCubic(pose.liveStart, pose.guideHandle1, pose.guideHandle2,
                                         pose.liveEnd, double(i) / kSkinGuideSteps);
        // The running sum never decreases, which the binary search in skinBonePlace relies on.
        pose.guideArcLength[i] =
            pose.guideArcLength[i - 1] + skinLen(pose.guideSamples[i] - pose.guideSamples[i - 1]);
    }
    // A curve collapsed to a point gets exactly 1e-6 here, and skinBonePlace then takes its
    // straight formula instead of dividing the curve.
    pose.guideLength = std::max(1e-6, pose.guideArcLength[kSkinGuideSteps]);
    pose.guideStartTangent = skinUnit(3.0 * (pose.guideHandle1 - pose.liveStart), pose.liveDir);
    pose.guideEndTangent = skinUnit(3.0 * (pose.liveEnd - pose.guideHandle2), pose.liveDir);
    for (int i = 0; i <= kSkinGuideSteps; ++i) {
        // Inner samples take the direction between their two neighbours. The first and last have a
        // neighbour on one side only, so they use the cubic's own end derivatives, three times the
        // handle arm.
        QPointF tangent;
        if (i == 0)
            tangent = pose.guideStartTangent;
        else if (i == kSkinGuideSteps)
            tangent = pose.guideEndTangent;
        else
            tangent = skinUnit(pose.guideSamples[i + 1] - pose.guideSamples[i - 1], pose.liveDir);
        // A quarter turn of the tangent: (1, 0) becomes (0, 1).
        pose.guideNormals[i] = QPointF(-tangent.y(), tangent.x());
    }
}

// The order of the passes matters: authored handles are placed first, smooth joints then turn
// them, and only afterwards do automatic handles read their neighbours and the samples get filled.
void skinApplyGuideCurves(std::vector<SkinBonePose>& poses)
{
    const std::size_t n = poses.size();
    // Each bone's only child, -1 for none or several.
    std::vector<int> childCount(n, 0);
    std::vector<int> onlyChild(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (poses[i].isHost || poses[i].parentId < 0)
            continue;
        const int j = skinPoseIndex(poses, poses[i].parentId);
        if (j < 0)
            continue;
        ++childCount[std::size_t(j)];
        onlyChild[std::size_t(j)] = int(i);
    }
    for (std::size_t j = 0; j < n; ++j)
        if (childCount[j] != 1)
            onlyChild[j] = -1;

    // The authored control points of cubic bones, carried into their live frames.
    for (SkinBonePose& pose : poses)
        if (!pose.isHost && pose.curvedChain && pose.cubic) {
            pose.guideHandle1 = skinLocalToLive(pose, pose.localCp1);
            pose.guideHandle2 = skinLocalToLive(pose, pose.localCp2);
        }

    // Smooth joints: the handles that meet at a joint share one live tangent, turned from the
    // bisector of the two live bones as the rest tangent is from the rest bisector.
    for (std::size_t jn = 0; jn < n; ++jn) {
        // A bone with several children has no single continuation, so its joint is left as
        // authored.
        if (onlyChild[jn] < 0)
            continue;
        SkinBonePose& j = poses[jn];
        SkinBonePose& c = poses[std::size_t(onlyChild[jn])];
        const bool sj = j.curvedChain && j.cubic && j.smoothJoint;
        const bool sc = c.curvedChain && c.cubic && c.smoothJoint;
        if (!sj && !sc)
            continue;
        const QPointF e = skinBisector(j.restDir, c.restDir, c.restDir);
        // Unit vectors are summed so that both sides weigh the same however long their handles
        // are. If one side is smooth, it alone sets the tangent.
        QPointF h(0.0, 0.0);
        if (sj)
            h += skinUnit(j.restEnd - skinLocalToRest(j, j.localCp2), e);
        if (sc)
            h += skinUnit(skinLocalToRest(c, c.localCp1) - c.restStart, e);
        const QPointF restTangent = skinUnit(h, e);
        // If the rest tangent lies 10 degrees from the rest bisector and the live bisector stands
        // at 40 degrees, the live tangent stands at 50.
        const double theta = skinSignedAngle(e, restTangent);
        const QPointF u = skinBisector(j.liveDir, c.liveDir, c.liveDir);
        const QPointF t = skinUnit(skinRotateVector(u, theta), u);
        // Only the direction changes; each handle keeps its distance from the joint. The parent's
        // handle lies behind the joint and the child's ahead of it on the same line, which removes
        // the kink.
        if (sj)
            j.guideHandle2 = j.liveEnd - skinLen(j.liveEnd - j.guideHandle2) * t;
        if (sc)
            c.guideHandle1 = c.liveStart + skinLen(c.guideHandle1 - c.liveStart) * t;
    }

    for (std::size_t kn = 0; kn < n; ++kn) {
        SkinBonePose& k = poses[kn];
        if (k.isHost)
            continue;
        if (!k.curvedChain) {
            // Handles at the thirds describe the straight bone itself, so no samples are needed.
            k.guideHandle1 = k.liveStart + k.liveDir * (k.liveLength / 3.0);
            k.guideHandle2 = k.liveEnd - k.liveDir * (k.liveLength / 3.0);
            k.guideActive = false;
            k.guideLength = 0.0;
            continue;
        }
        if (!k.cubic) {
            // Automatic handles follow the neighbours: the parent's end handle when it is bent,
            // else the bisector with the parent; the only child's start handle likewise.
            QPointF d = k.liveDir;
            QPointF t = k.liveDir;
            // Without a parent in the list the start keeps the bone's own direction. Two automatic
            // neighbours bisect the same pair of directions, child first, so their tangents agree
            // at an only child's joint.
            if (const int pn = skinPoseIndex(poses, k.parentId); pn >= 0) {
                const SkinBonePose& p = poses[std::size_t(pn)];
                if (p.cubic && !skinGuideHandleStraight(p, p.guideHandle2, true))
                    d = skinUnit(p.liveEnd - p.guideHandle2, k.liveDir);
                else
                    d = skinBisector(k.liveDir, p.liveDir, k.liveDir);
            }
            if (const int cn = onlyChild[kn]; cn >= 0) {
                const SkinBonePose& c = poses[std::size_t(cn)];
                if (c.cubic && !skinGuideHandleStraight(c, c.guideHandle1, false))
                    t = skinUnit(c.guideHandle1 - c.liveStart, k.liveDir);
                else
                    t = skinBisector(c.liveDir, k.liveDir, k.liveDir);
            }
            k.guideHandle1 = k.liveStart + d * (k.liveLength / 3.0);
            k.guideHandle2 = k.liveEnd - t * (k.liveLength / 3.0);
        }
        skinFillGuideSamples(k);
    }
}

QPointF skinBonePlace(const SkinBonePose& pose, double along, double across)
{
    // The sideways offset follows the bone's stretch when no scale is stored: rest length 50 and
    // live length 100 give 2, so an offset of 3 becomes 6.
    const double s = pose.lengthScale > 1e-8 ? pose.lengthScale
                                             : pose.liveLength / std::max(1e-6, pose.restLength);
    const double b = across * s;
    if (!pose.guideActive || pose.guideLength <= 1e-6)
        return pose.liveStart + (along * pose.liveLength) * pose.liveDir + b * pose.liveNormal;
    const double g = along * pose.guideLength;
    // Outside the range 0 to 1 the curve goes on straight along its end tangent. Here g is zero or
    // negative, so the point moves back from the start.
    if (along <= 0.0)
        return pose.guideSamples[0] + g * pose.guideStartTangent + b * pose.guideNormals[0];
    if (along >= 1.0)
        return pose.guideSamples[kSkinGuideSteps] +
               ((along - 1.0) * pose.guideLength) * pose.guideEndTangent +
               b * pose.guideNormals[kSkinGuideSteps];
    // The search keeps arc length[lo] < g <= arc length[hi]. It holds at the start because along
    // lies strictly between 0 and 1 here.
    int lo = 0;
    int hi = kSkinGuideSteps;
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (g > pose.guideArcLength[mid])
            lo = mid;
        else
            hi = mid;
    }
    const double span = pose.guideArcLength[hi] - pose.guideArcLength[lo];
    // With g = 12 between arc lengths 10 and 15, f is 0.4. A chord of almost no length uses its
    // first sample instead of dividing by zero.
    const double f = span > 1e-8 ? (g - pose.guideArcLength[lo]) / span : 0.0;
    const QPointF point = pose.guideSamples[lo] * (1.0 - f) + pose.guideSamples[hi] * f;
    // A blend of two unit normals is shorter than one in a bend, so it is made unit length again
    // to keep the offset's width.
    const QPointF normal =
        skinUnit(pose.guideNormals[lo] * (1.0 - f) + pose.guideNormals[hi] * f, pose.liveNormal);
    return point + b * normal;
}

} // namespace skin_detail

std::vector<SkinBonePose> skin_detail::skinLivePosesInArt(const std::vector<SkinBonePose>& poses,
                                                          const SkinHostMap& hostMap)
{
    // The caller's poses stay untouched, and hosts are copied over without being mapped.
    std::vector<SkinBonePose> art = poses;
    for (SkinBonePose& p : art) {
        if (p.isHost)
            continue;
        p.liveStart = skinHostToArt(hostMap, p.liveStart);
        p.liveEnd = skinHostToArt(hostMap, p.liveEnd);
        p.lengthScale = 1.0;
        // The guide curves read the live direction, normal and length, so each moved bone is
        // finalized before skinApplyGuideCurves runs over the whole list.
        skinFinalizePose(p);
    }
    skinApplyGuideCurves(art);
    return art;
}
