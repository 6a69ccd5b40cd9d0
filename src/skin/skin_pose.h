#pragma once

#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

class Figure;
class Utilities;
struct Segment;

// How picture-relative (UV) coordinates map to the art space meshes and rest poses live in.
// Mode 1 is the centred square of clip content (art = (uv - 0.5) * side); any other mode is the
// picture rectangle (art = uv * size).
struct SkinArtSpace
{
    std::uint8_t mode = 0;
    QPointF size{1.0, 1.0}; // width, height
    double side = 1.0;
};

// One bone (or the host, always last in a list) at rest in art space and as posed now on the
// canvas. Poses are plain values: solvers work on copies.
struct SkinBonePose
{
    std::int32_t segmentId = -1;
    QPointF restStart{0.0, 0.0};
    QPointF restEnd{0.0, 0.0};
    QPointF liveStart{0.0, 0.0};
    QPointF liveEnd{0.0, 0.0};
    QPointF restDir{1.0, 0.0};
    QPointF restNormal{0.0, 1.0};
    double restLength = 0.0;
    QPointF liveDir{1.0, 0.0};
    QPointF liveNormal{0.0, 1.0};
    double liveLength = 0.0;
    double lengthScale = 1.0;
    double influence = 0.0;
    double thickness = 0.0;
    bool isHost = false;
    std::int32_t parentId = -1;
    std::int32_t segmentIndex = -1;
    bool curvedChain = false;
    bool flexi = false;
    bool cubic = false;
    bool smoothJoint = false;
    QPointF localCp1{0.0, 0.0};
    QPointF localCp2{0.0, 0.0};
    QPointF localVector{0.0, 0.0};
    bool guideActive = false;
    QPointF guideHandle1{0.0, 0.0};
    QPointF guideHandle2{0.0, 0.0};
    double guideLength = 0.0;
    std::array<QPointF, 17> guideSamples{};
    std::array<double, 17> guideArcLength{};
    std::array<QPointF, 17> guideNormals{};
    QPointF guideStartTangent{1.0, 0.0};
    QPointF guideEndTangent{1.0, 0.0};
};

// The similarity from the host's rest frame (art space) to its live frame (canvas space).
struct SkinHostMap
{
    bool valid = false;
    QPointF restOrigin{0.0, 0.0};
    QPointF restDir{1.0, 0.0};
    QPointF restNormal{0.0, 1.0};
    double restLength = 1.0;
    QPointF liveOrigin{0.0, 0.0};
    QPointF liveDir{1.0, 0.0};
    QPointF liveNormal{0.0, 1.0};
    double liveLength = 1.0;
    double scale = 1.0;
};

// A triangle mesh over the picture, in art space. Consumers check every index against the
// vertex count.
struct SkinMesh
{
    std::vector<QPointF> vertices;
    std::vector<std::uint32_t> triangles;
    std::vector<std::int32_t> edges;
    double cellSize = 1.0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    double originX = 0.0;
    double originY = 0.0;
    double width = 1.0;
    double height = 1.0;
    bool isGrid = false;
    std::uint64_t stamp = 0;
};

// Art coordinates of a point given as fractions of the picture.
QPointF skinUvToArt(const QPointF& uv, const SkinArtSpace& space);

// The host map of a pose list (the host pose is the last one); invalid when the list has no host
// or either of its lengths is 1e-4 or less.
SkinHostMap skinHostMap(const std::vector<SkinBonePose>& poses);

// The rest and live poses of the segment's skin bones, host last. False, with no poses, when the
// segment has no usable rig: no bone that bends the picture, or no bone whose segment exists and
// has a length at rest and live. A host of no length gives the bone poses and no host pose.
bool skinBuildPoses(const Figure& figure, const Segment& segment, const SkinArtSpace& space,
                    Utilities& utilities, std::vector<SkinBonePose>& poses);

// Gives every pose without an influence radius of its own the automatic one.
void skinResolveInfluences(std::vector<SkinBonePose>& poses);

namespace skin_detail {

// The automatic influence radius of a bone: a share of its length (at least 12 art units, at
// least 2.5 thicknesses) that stops short of the nearest bone it does not meet at a joint.
double skinAutoInfluence(const SkinBonePose& pose, const std::vector<SkinBonePose>& poses);
// Shapes the live guide curve of every bone: straight, from the bone's authored control points,
// or bent through its joints with a parent and an only child when the chain is curved.
void skinApplyGuideCurves(std::vector<SkinBonePose>& poses);
// The poses with every bone's live frame carried from the canvas into the host's art space, and
// the guide curves shaped there: what the solvers solve against, wherever the host stands.
std::vector<SkinBonePose> skinLivePosesInArt(const std::vector<SkinBonePose>& poses,
                                             const SkinHostMap& hostMap);
// Samples the pose's guide curve; a curve with straight handles stays inactive.
void skinFillGuideSamples(SkinBonePose& pose);
// The canvas point at fraction `along` of the posed bone, `across` rest units off it along the
// normal (scaled with the host).
QPointF skinBonePlace(const SkinBonePose& pose, double along, double across);

} // namespace skin_detail

namespace skin_detail {

// Barycentric weights of p in the triangle (a, b, c): u of a, v of b, w of c.
struct SkinBarycentricWeights
{
    bool valid = false;  // false for a triangle of (almost) no area: no weights then
    bool inside = false; // every weight at least -0.001
    double u = 0.0;
    double v = 0.0;
    double w = 0.0;
};
SkinBarycentricWeights skinBarycentric(const QPointF& p, const QPointF& a, const QPointF& b,
                                       const QPointF& c);

} // namespace skin_detail

// A regular grid of columns x rows cells laid over the whole picture (the centred square in mode
// 1, else the picture rectangle) and solved for the poses: `out` receives its
// (max(columns, 1) + 1) x (max(rows, 1) + 1) vertices, row-major. The vertex mask thins its
// springs as in skinMakeGridMesh.
void skinDeformMeshGrid(const std::vector<SkinBonePose>& poses, int columns, int rows,
                        const SkinArtSpace& space, const SkinBonePose* flipPose, bool flipH,
                        bool flipV, std::vector<QPointF>& out,
                        const std::vector<std::uint8_t>* vertexMask,
                        const std::vector<std::uint8_t>* rigidity);

// One art point of a skinned group or clip carried to the canvas through the solved skin. With a
// mesh of at least three vertices and one triangle the point is found in the mesh's solve (eight
// meshes are kept, each with a lookup grid over its triangles; a point outside the mesh follows
// its nearest triangle); otherwise a grid over the bones is solved and the point read from it.
// `ownerKey` identifies the skinned segment; every point of one group drawing passes the same
// non-zero `serial`, so that the drawing costs one solve (0 solves on every call). The flip pose
// is the host pose the art is mirrored about. GUI thread only; asked from inside a solve, it
// answers with the host's rigid motion.
QPointF skinDeformMeshPoint(const QPointF& point, const std::vector<SkinBonePose>& poses,
                            const SkinBonePose* flipPose, bool flipH, bool flipV,
                            const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                            bool coarse, std::uint64_t ownerKey, const SkinMesh* mesh,
                            std::uint64_t serial);
