/*
 * Builds rest and live poses for the bones of a segment, and warps grids and single points through
 * the mesh solve over those poses. skinBuildPoses collects the bones, settles their influences,
 * applies guide curves and appends the host last, which is where skinHostMap looks for it.
 * skinDeformMeshPoint finds a point in the rest triangles of its mesh and carries it over to the
 * solved ones, or uses a plain grid around the bones when there is no usable mesh. Those solves
 * live in static storage between calls: a few mesh slots replaced by least recent use, and a
 * single fallback record.
 */
#include "skin/skin_pose.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_needs_deform.h"
#include "skin/skin_service_override.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// In mode 1 art space is a square centred on the origin: with side 200, uv (0.75, 0.5) becomes
// (50, 0). Otherwise the origin is the corner at uv (0, 0): with size 200 by 100, uv (0.5, 0.5)
// becomes (100, 50).
QPointF skinUvToArt(const QPointF& uv, const SkinArtSpace& space)
{
    if (space.mode == 1)
        return (uv - QPointF(0.5, 0.5)) * std::max(1e-6, space.side);
    return QPointF(uv.x() * space.size.x(), uv.y() * space.size.y());
}

// Looks at the last pose only, so the host must be at the end of the list; an empty list or
// another last pose gives a default map.
SkinHostMap skinHostMap(const std::vector<SkinBonePose>& poses)
{
    if (poses.empty() || !poses.back().isHost)
        return SkinHostMap();
    return skinHostMapFromPose(poses.back());
}

namespace {

// Where a segment starts on the canvas: its parent's tip, or the figure's location for a root or
// a segment whose parent is gone.
QPointF skinPoseLiveStart(const Figure& figure, const Segment& segment, const Utilities& utilities)
{
    const int parent = segment.parent >= 0 ? figure.getSegmentPosition(segment.parent) : -1;
    if (parent < 0)
        return figure.location;
    return utilities.getOffset(figure, figure.segments[std::size_t(parent)], false);
}

// Direction, normal and length of the frame from a to b; the direction falls back when the frame
// has no length.
void skinPoseFrame(const QPointF& a, const QPointF& b, const QPointF& fallback, QPointF& dir,
                   QPointF& normal, double& length)
{
    // Lengths up to 1e-8 use the fallback, which avoids a division by zero, while the true length
    // is still reported so that the caller can reject the frame. The normal is the direction
    // turned a quarter: (1, 0) gives (0, 1).
    length = skin_detail::skinLen(b - a);
    dir = length > 1e-8 ? (b - a) / length : fallback;
    normal = QPointF(-dir.y(), dir.x());
}

} // namespace

// Returns false when the segment has no bones, needs no deformation or has no bone left after
// filtering. A true result doesn't promise a host: one with too short a frame is left out. The
// poses store segment indices, so they hold only while the order of figure.segments stands.
bool skinBuildPoses(const Figure& figure, const Segment& segment, const SkinArtSpace& space,
                    Utilities& utilities, std::vector<SkinBonePose>& poses)
{
    poses.clear();
    // An override replaces the whole build: the filtering, influence and guide curve steps below
    // do not run on its poses.
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->buildPoses)
        return o->buildPoses(figure, segment, space, poses);
    if (segment.skinBones.empty() || !skinNeedsDeform(segment))
        return false;

    // The host's frame: its picture line at rest, its segment (or stored picture frame) live.
    SkinBonePose host;
    host.segmentId = segment.id;
    host.restStart = skinUvToArt(segment.imageStartPoint, space);
    host.restEnd = skinUvToArt(segment.imageEndPoint, space);
    host.liveStart = skinPoseLiveStart(figure, segment, utilities);
    // The stored frame is relative to the segment's start and unscaled. With a start of (100, 50),
    // pictureOrigin (2, 0), picture (10, 0) and scale 2, the host runs from (104, 50) to (124,
    // 50).
    if (segment.hasPicture) {
        host.liveStart += segment.pictureOrigin * figure.scale;
        host.liveEnd = host.liveStart + segment.picture * figure.scale;
    } else {
        host.liveEnd = utilities.getOffset(figure, segment, false);
    }
    skinPoseFrame(host.restStart, host.restEnd, QPointF(1.0, 0.0), host.restDir, host.restNormal,
                  host.restLength);
    // The rest frame has to be computed first, because its direction is the fallback for the live
    // one.
    skinPoseFrame(host.liveStart, host.liveEnd, host.restDir, host.liveDir, host.liveNormal,
                  host.liveLength);
    const bool hostValid = host.restLength > 1e-4 && host.liveLength > 1e-4;
    // Live units per art unit: a host 150 long at rest and 300 long live gives 2. Without a valid
    // host the ratio is 1.
    const double lengthScale =
        hostValid ? std::max(1e-6, host.liveLength) / std::max(1e-6, host.restLength) : 1.0;

    for (const SkinBone& bone : segment.skinBones) {
        if (!bone.included || bone.id < 0)
            continue;
        const int index = figure.getSegmentPosition(bone.id);
        // The bone's segment is no longer in the figure, so there is no live position to follow.
        if (index < 0)
            continue;
        const Segment& g = figure.segments[std::size_t(index)];
        SkinBonePose pose;
        pose.segmentId = bone.id;
        pose.restStart = skinUvToArt(bone.start, space);
        pose.restEnd = skinUvToArt(bone.end, space);
        pose.liveStart = skinPoseLiveStart(figure, g, utilities);
        pose.liveEnd = utilities.getOffset(figure, g, false);
        skinPoseFrame(pose.restStart, pose.restEnd, QPointF(1.0, 0.0), pose.restDir,
                      pose.restNormal, pose.restLength);
        skinPoseFrame(pose.liveStart, pose.liveEnd, pose.restDir, pose.liveDir, pose.liveNormal,
                      pose.liveLength);
        // A bone that is almost a point at rest or live has no reliable direction, so it is
        // dropped rather than given a made-up one.
        if (pose.restLength <= 1e-4 || pose.liveLength <= 1e-4)
            continue;
        pose.influence = bone.strength;
        // Thickness is taken to live size by the figure's scale and then back to art units by
        // lengthScale, to be comparable with rest lengths. Scale 2, thickness 10 and lengthScale 4
        // give 5. The absolute value keeps it positive for a negative scale.
        pose.thickness =
            std::abs(figure.scale) * std::max(1.0, g.thickness) / std::max(1e-6, lengthScale);
        pose.parentId = g.parent;
        pose.segmentIndex = index;
        pose.curvedChain = segment.curvedChain;
        pose.flexi = segment.flexiSolver;
        pose.cubic = g.curveGeometry == 2;
        pose.smoothJoint = g.bezierHandleMode == 2;
        pose.localCp1 = g.bezierCp1;
        pose.localCp2 = g.bezierCp2;
        pose.localVector = g.location;
        poses.push_back(pose);
    }
    if (poses.empty())
        return false;
    for (SkinBonePose& pose : poses)
        pose.lengthScale = lengthScale;
    // Must wait until the loop has finished, because an automatic influence depends on the gaps to
    // the other bones in the list.
    skinResolveInfluences(poses);
    skin_detail::skinApplyGuideCurves(poses);

    // The host goes in after the two steps above, so it gets no automatic influence and no guide
    // curve, and it ends up last as skinHostMap requires.
    if (hostValid) {
        host.lengthScale = lengthScale;
        host.isHost = true;
        host.flexi = segment.flexiSolver;
        poses.push_back(host);
    }
    return true;
}

// An influence of 0 or less is read as a request for an automatic one; a positive value is kept as
// set.
void skinResolveInfluences(std::vector<SkinBonePose>& poses)
{
    // The host pulls nothing: it keeps its influence of 0.
    for (SkinBonePose& pose : poses)
        if (!pose.isHost && pose.influence <= 0.0)
            pose.influence = skin_detail::skinAutoInfluence(pose, poses);
}

// Derives a reach from the nearest bone that doesn't share a joint: 0.85 of the gap, limited to
// between 12 and a cap from the bone's own size. With rest length 100 and thickness 4 the cap is
// max(12, 18, 10) = 18; a gap of 20 then gives 17, a gap of 5 gives 12, and no other bone gives
// 18.
double skin_detail::skinAutoInfluence(const SkinBonePose& pose,
                                      const std::vector<SkinBonePose>& poses)
{
    double gap = std::numeric_limits<double>::infinity();
    for (const SkinBonePose& other : poses) {
        // Bones meeting at a joint have next to no gap between them, and counting them would push
        // the result down to the minimum of 12.
        if (other.isHost || other.segmentId == pose.segmentId || skinSharesJoint(pose, other))
            continue;
        gap = std::min(gap, skinSegmentGap(pose, other));
    }
    const double cap = std::max({12.0, 0.18 * pose.restLength, 2.5 * pose.thickness});
    const double radius = std::isfinite(gap) ? std::min(cap, std::max(12.0, 0.85 * gap)) : cap;
    return std::max(12.0, radius);
}

// Solves for v and w from the dot products of p - a with the two edges, and takes u as the
// remainder so that the weights sum to 1. For a = (0, 0), b = (10, 0), c = (0, 10) and p = (2, 3),
// det is 10000, q1 is 20 and q2 is 30, giving v = 0.2, w = 0.3 and u = 0.5.
skin_detail::SkinBarycentricWeights skin_detail::skinBarycentric(const QPointF& p, const QPointF& a,
                                                                 const QPointF& b, const QPointF& c)
{
    SkinBarycentricWeights r;
    const QPointF e = b - a;
    const QPointF g = c - a;
    const double l11 = skinDot(e, e);
    const double l22 = skinDot(g, g);
    const double l12 = skinDot(e, g);
    const double det = l11 * l22 - l12 * l12;
    // The determinant is the square of twice the triangle's area, so slivers are refused here.
    // Written as a negated comparison, the test also refuses a determinant that is not a number.
    if (!(std::abs(det) >= 1e-12))
        return r;
    const double q1 = skinDot(p - a, e);
    const double q2 = skinDot(p - a, g);
    r.valid = true;
    r.v = (l22 * q1 - l12 * q2) / det;
    r.w = (l11 * q2 - l12 * q1) / det;
    r.u = 1.0 - r.v - r.w;
    // The small tolerance keeps a point on an edge shared by two triangles from being missed by
    // both through rounding. The weights themselves are not clamped.
    r.inside = r.u >= -0.001 && r.v >= -0.001 && r.w >= -0.001;
    return r;
}

// Builds the grid anew on each call and solves it with an owner key of 0. The grid covers the art
// space in the same layout skinUvToArt uses: in mode 1 with side 200 it runs from -100 to 100 on
// both axes.
void skinDeformMeshGrid(const std::vector<SkinBonePose>& poses, int columns, int rows,
                        const SkinArtSpace& space, const SkinBonePose* flipPose, bool flipH,
                        bool flipV, std::vector<QPointF>& out,
                        const std::vector<std::uint8_t>* vertexMask,
                        const std::vector<std::uint8_t>* rigidity)
{
    QPointF origin(0.0, 0.0);
    QPointF size;
    if (space.mode == 1) {
        const double side = std::max(1.0, space.side);
        origin = QPointF(-side / 2.0, -side / 2.0);
        size = QPointF(side, side);
    } else {
        size = QPointF(std::max(1.0, space.size.x()), std::max(1.0, space.size.y()));
    }
    SkinMesh grid;
    skinMakeGridMesh(origin.x(), origin.y(), size.x(), size.y(), columns, rows, vertexMask, nullptr,
                     grid);
    skinSolveMesh(poses, grid, flipPose, flipH, flipV, out, rigidity, &space, 0);
}

namespace {

// One mesh the point warp serves: its solve and a uniform lookup grid over its rest triangles.
struct SkinPointWarpSlot
{
    const SkinMesh* mesh = nullptr; // null: free
    // Compared together with the address, so that a mesh changed in place, or another one at the
    // same address, is noticed by its stamp.
    std::uint64_t meshStamp = 0;
    std::uint64_t ownerKey = 0;
    bool flipH = false;
    bool flipV = false;
    int lookupColumns = 1;
    int lookupRows = 1;
    QPointF lookupOrigin{0.0, 0.0};
    QPointF lookupCell{1.0, 1.0};
    std::vector<std::int32_t> cellOffsets;   // lookupColumns * lookupRows + 1 prefix offsets
    std::vector<std::int32_t> cellTriangles; // the triangles of every cell, cell after cell
    // Parallel to the mesh's vertices; a different length marks the slot as unusable for that
    // mesh.
    std::vector<QPointF> solved;
    // The drawing the solve was made for; 0 means the solve is not shared.
    std::uint64_t serial = 0;
    // The triangle of the latest hit in a lookup cell, tried first for the next point; -1 for
    // none.
    std::int32_t lastTriangle = -1;
    // Clock value of the latest use; the lowest one is evicted first.
    std::uint64_t lastUse = 0;
};

// The solve of a plain grid over the bones, for points of a group that has no mesh.
struct SkinPointWarpFallback
{
    // Compared as an address only and not read through, so it may outlast the list it came from.
    const SkinBonePose* poseIdentity = nullptr;
    std::uint64_t poseCount = 0;
    std::uint64_t poseKey = 0;
    std::uint64_t rigidityKey = 0;
    bool flipH = false;
    bool flipV = false;
    bool coarse = false;
    // The square's side, or 0 when the grid was laid around the bones.
    double side = 0.0;
    int columns = 0;
    int rows = 0;
    QPointF origin{0.0, 0.0};
    QPointF size{0.0, 0.0};
    // Grid vertices row after row, columns + 1 to a row and rows + 1 rows.
    std::vector<QPointF> solution;
};

constexpr std::size_t kSkinPointWarpSlots = 8;
// Limit per axis, so a lookup grid has at most 96 * 96 = 9216 cells.
constexpr int kSkinLookupMaxCells = 96;

std::array<SkinPointWarpSlot, kSkinPointWarpSlots>& skinPointWarpSlots()
{
    // One set for the whole process, kept between calls so that successive points can share a
    // solve.
    static std::array<SkinPointWarpSlot, kSkinPointWarpSlots> warpSlots;
    return warpSlots;
}

SkinPointWarpFallback& skinPointWarpFallback()
{
    static SkinPointWarpFallback record;
    return record;
}

std::uint64_t skinPointWarpClock = 0;

// The counter is raised before it is stored, so a slot in use has a value above the 0 of an
// untouched one.
void stampPointWarpSlot(SkinPointWarpSlot& slot)
{
    slot.lastUse = ++skinPointWarpClock;
}

// Index of a lookup cell along one axis: truncated, a negative (or undefined) quotient giving 0.
int skinLookupIndex(double offset, double cell, int count)
{
    // An offset of 25 with cells of 10 gives index 2. Points beyond the grid land in its border
    // cells, so the result is a valid index for any point. The upper bound is tested before the
    // conversion because a quotient too large for int must not be cast.
    const double q = offset / cell;
    if (!(q > 0.0))
        return 0;
    if (q >= double(count - 1))
        return count - 1;
    return int(q);
}

QPoint skinLookupCellOf(const SkinPointWarpSlot& slot, const QPointF& q)
{
    return QPoint(
        skinLookupIndex(q.x() - slot.lookupOrigin.x(), slot.lookupCell.x(), slot.lookupColumns),
        skinLookupIndex(q.y() - slot.lookupOrigin.y(), slot.lookupCell.y(), slot.lookupRows));
}

// The vertex indices of triangle t when it is whole and every index has a rest and a solved
// position.
bool skinPointWarpTriangle(const SkinPointWarpSlot& slot, const SkinMesh& mesh, std::int32_t t,
                           std::uint32_t (&corner)[3])
{
    // Also turns away the -1 that stands for no remembered triangle.
    if (t < 0 || 3 * std::size_t(t) + 2 >= mesh.triangles.size())
        return false;
    const std::size_t limit = std::min(mesh.vertices.size(), slot.solved.size());
    for (int k = 0; k < 3; ++k) {
        corner[k] = mesh.triangles[3 * std::size_t(t) + std::size_t(k)];
        if (corner[k] >= limit)
            return false;
    }
    return true;
}

// Sorts the triangles into cells in two passes over the same visitor, first counting and then
// filling, so that the lists sit in one array. The mesh must have at least one vertex, which
// skinDeformMeshPoint checks before it comes here.
void buildPointWarpLookup(SkinPointWarpSlot& slot, const SkinMesh& mesh)
{
    // The remembered index belongs to the triangles served before and could name an unrelated one
    // now.
    slot.lastTriangle = -1;
    QPointF low = mesh.vertices.front();
    QPointF high = low;
    for (const QPointF& v : mesh.vertices) {
        low = QPointF(std::min(low.x(), v.x()), std::min(low.y(), v.y()));
        high = QPointF(std::max(high.x(), v.x()), std::max(high.y(), v.y()));
    }
    const double target = std::max(mesh.cellSize, 4.0);
    const QPointF extent(std::max(1.0, high.x() - low.x()), std::max(1.0, high.y() - low.y()));
    // With a target of 10, a length of 205 gives ceil(20.5) = 21 cells, which are then a little
    // narrower than the target. A length that isn't finite gives a single cell, because it can't
    // be converted to int.
    const auto cells = [&](double length) {
        const double n = std::ceil(length / target);
        return std::isfinite(n) ? int(std::clamp(n, 1.0, double(kSkinLookupMaxCells))) : 1;
    };
    slot.lookupColumns = cells(extent.x());
    slot.lookupRows = cells(extent.y());
    // Origin, cell size and counts must be set before the visitor runs, as skinLookupCellOf reads
    // them.
    slot.lookupOrigin = low;
    slot.lookupCell = QPointF(extent.x() / slot.lookupColumns, extent.y() / slot.lookupRows);

    const std::size_t cellCount = std::size_t(slot.lookupColumns) * std::size_t(slot.lookupRows);
    const std::size_t vertexCount = mesh.vertices.size();
    const std::size_t triangleCount = mesh.triangles.size() / 3;
    // Each triangle covers the rectangle of lookup cells its rest corners fall in.
    const auto forEachCell = [&](auto&& visit) {
        // The rectangle may include cells the triangle itself doesn't touch; that costs an extra
        // test in the search but loses nothing. Triangles naming a missing vertex are skipped, in
        // both passes alike, so counts and fills agree.
        for (std::size_t t = 0; t < triangleCount; ++t) {
            const std::uint32_t* c = &mesh.triangles[3 * t];
            if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount)
                continue;
            const QPoint a = skinLookupCellOf(slot, mesh.vertices[c[0]]);
            const QPoint b = skinLookupCellOf(slot, mesh.vertices[c[1]]);
            const QPoint d = skinLookupCellOf(slot, mesh.vertices[c[2]]);
            const int x0 = std::min({a.x(), b.x(), d.x()});
            const int x1 = std::max({a.x(), b.x(), d.x()});
            const int y0 = std::min({a.y(), b.y(), d.y()});
            const int y1 = std::max({a.y(), b.y(), d.y()});
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    visit(std::size_t(y) * std::size_t(slot.lookupColumns) + std::size_t(x),
                          std::int32_t(t));
        }
    };
    slot.cellOffsets.assign(cellCount + 1, 0);
    // Counts go one place to the right so that the running sum turns them into start offsets:
    // counts 2, 0, 3 become 0, 2, 2, 5. Cell i then owns the range from offset i up to offset i +
    // 1, which is empty for cell 1.
    forEachCell([&](std::size_t cell, std::int32_t) { ++slot.cellOffsets[cell + 1]; });
    for (std::size_t i = 0; i < cellCount; ++i)
        slot.cellOffsets[i + 1] += slot.cellOffsets[i];
    slot.cellTriangles.assign(std::size_t(slot.cellOffsets.back()), 0);
    // A copy of the starts serves as write positions, because the offsets themselves must stay
    // intact for the searches.
    std::vector<std::int32_t> fill(slot.cellOffsets.begin(), slot.cellOffsets.end() - 1);
    forEachCell([&](std::size_t cell, std::int32_t t) {
        slot.cellTriangles[std::size_t(fill[cell]++)] = t;
    });
}

// Weights taken on the rest triangle are applied to its solved corners. They may be negative, in
// which case the triangle's deformation is extended past its edges.
QPointF skinWeighted(const SkinPointWarpSlot& slot, const std::uint32_t (&corner)[3], double u,
                     double v, double w)
{
    return slot.solved[corner[0]] * u + slot.solved[corner[1]] * v + slot.solved[corner[2]] * w;
}

bool skinCellInGrid(const SkinPointWarpSlot& slot, int column, int row)
{
    return column >= 0 && row >= 0 && column < slot.lookupColumns && row < slot.lookupRows;
}

// The first triangle of the cell that holds p, mapped through the solve.
bool skinLocateInCell(SkinPointWarpSlot& slot, const SkinMesh& mesh, int column, int row,
                      const QPointF& p, QPointF& result)
{
    // Callers step to neighbouring cells without checking, so a cell off the grid is turned away
    // here.
    if (!skinCellInGrid(slot, column, row))
        return false;
    const std::size_t cell =
        std::size_t(row) * std::size_t(slot.lookupColumns) + std::size_t(column);
    for (std::int32_t k = slot.cellOffsets[cell]; k < slot.cellOffsets[cell + 1]; ++k) {
        const std::int32_t t = slot.cellTriangles[std::size_t(k)];
        std::uint32_t corner[3];
        if (!skinPointWarpTriangle(slot, mesh, t, corner))
            continue;
        const skin_detail::SkinBarycentricWeights b = skin_detail::skinBarycentric(
            p, mesh.vertices[corner[0]], mesh.vertices[corner[1]], mesh.vertices[corner[2]]);
        if (b.valid && b.inside) {
            // Remembered for skinLocateInSlot, which tries this triangle before it searches any
            // cell. Where rest triangles overlap, the lowest index in the cell wins.
            slot.lastTriangle = t;
            result = skinWeighted(slot, corner, b.u, b.v, b.w);
            return true;
        }
    }
    return false;
}

// The triangle of the cell nearest to p: near ones carry p on with their deformation, far ones
// give the deformed point of the triangle nearest to p.
void skinNearestInCell(const SkinPointWarpSlot& slot, const SkinMesh& mesh, int column, int row,
                       const QPointF& p, double& best, QPointF& result, bool& found)
{
    if (!skinCellInGrid(slot, column, row))
        return;
    const std::size_t cell =
        std::size_t(row) * std::size_t(slot.lookupColumns) + std::size_t(column);
    for (std::int32_t k = slot.cellOffsets[cell]; k < slot.cellOffsets[cell + 1]; ++k) {
        std::uint32_t corner[3];
        if (!skinPointWarpTriangle(slot, mesh, slot.cellTriangles[std::size_t(k)], corner))
            continue;
        const QPointF& a = mesh.vertices[corner[0]];
        const QPointF& b = mesh.vertices[corner[1]];
        const QPointF& c = mesh.vertices[corner[2]];
        const skin_detail::SkinBarycentricWeights weights =
            skin_detail::skinBarycentric(p, a, b, c);
        if (!weights.valid)
            continue;
        // Clamping the negative weights and rescaling gives a point on the triangle to measure the
        // distance to. Weights 1.2, -0.1, -0.1 become 1, 0, 0, which is corner a.
        double u = std::max(0.0, weights.u);
        double v = std::max(0.0, weights.v);
        double w = std::max(0.0, weights.w);
        const double sum = u + v + w;
        // Weights that are not numbers all clamp to 0 and are dropped here, before the division.
        if (sum <= 1e-8)
            continue;
        u /= sum;
        v /= sum;
        w /= sum;
        const double d = skin_detail::skinLen(p - (a * u + b * v + c * w));
        // On equal distances the triangle found first stays, so the result doesn't change with
        // later rings.
        if (!(d < best))
            continue;
        best = d;
        found = true;
        // Up to 64 units away the unclamped weights extend the deformation, which keeps points
        // just outside the mesh moving smoothly with it. Farther out the extension would magnify
        // small distortions, so the clamped point is used.
        result = d <= 64.0 ? skinWeighted(slot, corner, weights.u, weights.v, weights.w)
                           : skinWeighted(slot, corner, u, v, w);
    }
}

// Searches in order of cost: the triangle of the previous hit, the cells around the point, then
// growing rings for a point outside the triangles. Without any usable triangle the point comes
// back unchanged.
QPointF skinLocateInSlot(SkinPointWarpSlot& slot, const SkinMesh& mesh, const QPointF& p)
{
    std::uint32_t corner[3];
    if (skinPointWarpTriangle(slot, mesh, slot.lastTriangle, corner)) {
        const skin_detail::SkinBarycentricWeights b = skin_detail::skinBarycentric(
            p, mesh.vertices[corner[0]], mesh.vertices[corner[1]], mesh.vertices[corner[2]]);
        if (b.valid && b.inside)
            return skinWeighted(slot, corner, b.u, b.v, b.w);
    }
    const QPoint home = skinLookupCellOf(slot, p);
    const int col = home.x();
    const int row = home.y();
    QPointF result;
    // The own cell comes first. The neighbours are tried because the inside test has a tolerance,
    // so a point may belong to a triangle listed just across a cell border.
    static constexpr int kNeighbours[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0}, {-1, 1},  {0, 1},  {1, 1}};
    for (const auto& n : kNeighbours)
        if (skinLocateInCell(slot, mesh, col + n[0], row + n[1], p, result))
            return result;
    // Rings of cells around the point's own, until a triangle is found and one ring more.
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    result = p;
    const int limit = std::max(slot.lookupColumns, slot.lookupRows);
    // Equal to limit until something is found. A hit in ring r sets it to r + 2, so ring r + 1 is
    // still searched, because a triangle there can be closer than the one already found. A hit in
    // ring 0 ends the loop after ring 1.
    int stopAfter = limit;
    for (int r = 0; r < limit && r < stopAfter; ++r) {
        // The ring's cells row by row: whole rows at its top and bottom, two cells between.
        for (int dy = -r; dy <= r; ++dy) {
            // For r = 2 the rows between top and bottom step by 4 and visit only dx = -2 and dx =
            // 2; the inner cells were covered by earlier rings.
            const int step = dy == -r || dy == r ? 1 : std::max(1, 2 * r);
            for (int dx = -r; dx <= r; dx += step)
                skinNearestInCell(slot, mesh, col + dx, row + dy, p, best, result, found);
        }
        if (found && stopAfter == limit)
            stopAfter = r + 2;
    }
    return found ? result : p;
}

// Finds or claims a slot for this owner and mesh, brings its solve up to date, and maps the point
// through it. The slot keeps the mesh's address and not a copy; the triangles are read from the
// mesh passed in.
QPointF skinDeformThroughMesh(const QPointF& p, const std::vector<SkinBonePose>& poses,
                              const SkinBonePose* flipPose, bool flipH, bool flipV,
                              const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                              std::uint64_t ownerKey, const SkinMesh& mesh, std::uint64_t serial)
{
    std::array<SkinPointWarpSlot, kSkinPointWarpSlots>& warpSlots = skinPointWarpSlots();
    const std::size_t vertexCount = mesh.vertices.size();
    SkinPointWarpSlot* slot = nullptr;
    for (SkinPointWarpSlot& s : warpSlots)
        if (s.mesh && s.ownerKey == ownerKey && s.mesh == &mesh && s.meshStamp == mesh.stamp &&
            s.solved.size() == vertexCount && !s.cellOffsets.empty()) {
            slot = &s;
            break;
        }
    // A matching nonzero serial skips the solve without comparing poses or rigidity, so the caller
    // has to pass a new serial when either changes. With serial 0 every point solves again.
    bool solve = true;
    if (slot) {
        stampPointWarpSlot(*slot);
        // One drawing of a group shares one solve.
        solve = !(serial != 0 && serial == slot->serial && flipH == slot->flipH &&
                  flipV == slot->flipV);
    } else {
        // A free slot is preferred; otherwise the one with the lowest lastUse is given up.
        slot = &warpSlots.front();
        const auto freeSlot = std::find_if(warpSlots.begin(), warpSlots.end(),
                                           [](const SkinPointWarpSlot& s) { return !s.mesh; });
        if (freeSlot != warpSlots.end()) {
            slot = &*freeSlot;
        } else {
            for (SkinPointWarpSlot& s : warpSlots)
                if (s.lastUse < slot->lastUse)
                    slot = &s;
        }
        *slot = SkinPointWarpSlot();
        // The reset above has emptied the lookup and the solve, so the tests below rebuild both
        // for the new mesh.
        stampPointWarpSlot(*slot);
    }
    if (solve) {
        // The lookup depends on rest positions only, so a new pose of the same mesh keeps it and
        // just solves again.
        if (slot->mesh != &mesh || slot->meshStamp != mesh.stamp ||
            slot->solved.size() != vertexCount || slot->cellOffsets.empty())
            buildPointWarpLookup(*slot, mesh);
        slot->mesh = &mesh;
        slot->meshStamp = mesh.stamp;
        slot->ownerKey = ownerKey;
        slot->flipH = flipH;
        slot->flipV = flipV;
        // The warm-up may have solved this pose already; the point warp itself stores nothing.
        const std::uint64_t poseKey =
            skinRestSignature(poses, flipH, flipV) ^ skinLiveSignature(poses);
        const std::uint64_t rigidityKey = rigidity ? skinRigiditySignature(*rigidity) : 0;
        // The keys describe the rest pose, live pose, flips and rigidity, so a stored solution is
        // taken only for the same input; otherwise the mesh is solved into the slot directly.
        if (!skinCopyMeshSolution(ownerKey, poseKey, rigidityKey, flipH, flipV, &mesh, mesh.stamp,
                                  slot->solved))
            skinSolveMesh(poses, mesh, flipPose, flipH, flipV, slot->solved, rigidity, space,
                          ownerKey);
        slot->serial = serial;
    }
    return skinLocateInSlot(*slot, mesh, p);
}

// Keeps one solved grid and reuses it while poses, rigidity, flips, coarseness and side stay the
// same. The point is then interpolated in the grid cell it falls in, or extended from a border
// cell when it lies outside.
QPointF skinDeformThroughFallback(const QPointF& p, const std::vector<SkinBonePose>& poses,
                                  const SkinBonePose* flipPose, bool flipH, bool flipV,
                                  const std::vector<std::uint8_t>* rigidity,
                                  const SkinArtSpace* space, bool coarse, std::uint64_t ownerKey)
{
    SkinPointWarpFallback& f = skinPointWarpFallback();
    const bool square = space && space->mode == 1 && space->side > 1.0;
    const double side = square ? space->side : 0.0;
    const std::uint64_t poseKey = skinRestSignature(poses, flipH, flipV) ^ skinLiveSignature(poses);
    const std::uint64_t rigidityKey = rigidity ? skinRigiditySignature(*rigidity) : 0;
    // The address and count are compared as well as the content keys, so an equal list at another
    // address is solved again.
    const bool same = f.poseIdentity == poses.data() && f.poseCount == poses.size() &&
                      f.poseKey == poseKey && f.rigidityKey == rigidityKey && f.flipH == flipH &&
                      f.flipV == flipV && f.coarse == coarse && f.side == side;
    if (!same) {
        f.poseIdentity = poses.data();
        f.poseCount = poses.size();
        f.poseKey = poseKey;
        f.rigidityKey = rigidityKey;
        f.flipH = flipH;
        f.flipV = flipV;
        f.coarse = coarse;
        f.side = side;
        // Bounds of the rest ends of the bones; the first point sets both corners, so low and high
        // need no starting values.
        bool any = false;
        QPointF low, high;
        for (const SkinBonePose& pose : poses) {
            if (pose.isHost)
                continue;
            for (const QPointF& q : {pose.restStart, pose.restEnd}) {
                low = any ? QPointF(std::min(low.x(), q.x()), std::min(low.y(), q.y())) : q;
                high = any ? QPointF(std::max(high.x(), q.x()), std::max(high.y(), q.y())) : q;
                any = true;
            }
        }
        if (!any) {
            // The keys above already describe this input. Emptying the solution keeps a later call
            // with the same keys from using the former grid, as the size test further down then
            // returns the point itself.
            f.solution.clear();
            return p;
        }
        if (square) {
            // The grid reaches twice as far as the art square, so points somewhat outside the art
            // still fall in a cell: side 200 gives -200 to 200.
            f.origin = QPointF(-side, -side);
            f.size = QPointF(2.0 * side, 2.0 * side);
        } else {
            const QPointF extent = high - low;
            // The margin grows with the diagonal of the bounds: an extent of 300 by 400 has length
            // 500 and margin 175, so the grid is 650 by 750.
            const double margin = 0.35 * std::max(32.0, skin_detail::skinLen(extent));
            f.origin = low - QPointF(margin, margin);
            f.size = QPointF(std::max(1.0, extent.x() + 2.0 * margin),
                             std::max(1.0, extent.y() + 2.0 * margin));
        }
        const double cell = coarse ? 8.0 : 5.0;
        const long lower = coarse ? 48 : 64;
        const long upper = square ? (coarse ? 96 : 128) : (coarse ? 72 : 96);
        // A fine square grid of 400 asks for 400 / 5 = 80 columns, within 64 to 128. A width of
        // 650 around the bones asks for 130 and is held at 96, which makes the cells wider than 5.
        f.columns = int(std::clamp(std::lround(f.size.x() / cell), lower, upper));
        f.rows = int(std::clamp(std::lround(f.size.y() / cell), lower, upper));
        SkinMesh grid;
        skinMakeGridMesh(f.origin.x(), f.origin.y(), f.size.x(), f.size.y(), f.columns, f.rows,
                         nullptr, nullptr, grid);
        skinSolveMesh(poses, grid, flipPose, flipH, flipV, f.solution, rigidity, space, ownerKey);
    }
    const int columns = f.columns;
    const int rows = f.rows;
    // Covers both the emptied solution and a solve that returned another number of points, so the
    // indexing below stays in range.
    if (f.solution.empty() || columns < 1 || rows < 1 ||
        f.solution.size() != std::size_t(columns + 1) * std::size_t(rows + 1))
        return p;
    const auto fraction = [](double offset, double length) {
        const double n = offset / length;
        return n > 0.0 ? std::min(n, 1.0) : 0.0; // not a number gives 0 too
    };
    const double mx = fraction(p.x() - f.origin.x(), f.size.x()) * columns;
    const double my = fraction(p.y() - f.origin.y(), f.size.y()) * rows;
    // A point on the far edge has mx equal to columns; the minimum puts it in the last cell with
    // fx = 1 instead of one cell past the end.
    const int col = std::min(int(std::floor(mx)), columns - 1);
    const int row = std::min(int(std::floor(my)), rows - 1);
    const double fx = mx - col;
    const double fy = my - row;
    // Rest corners of the cell: a at its low corner, d at the opposite one, b sharing a's y and l
    // sharing a's x. The diagonal from a to d splits it into the triangles a, b, d and a, d, l.
    const QPointF a(f.origin.x() + f.size.x() * col / columns,
                    f.origin.y() + f.size.y() * row / rows);
    const QPointF d(f.origin.x() + f.size.x() * (col + 1) / columns,
                    f.origin.y() + f.size.y() * (row + 1) / rows);
    const QPointF b(d.x(), a.y());
    const QPointF l(a.x(), d.y());
    const auto at = [&](int r, int c) {
        return f.solution[std::size_t(r) * std::size_t(columns + 1) + std::size_t(c)];
    };
    const QPointF sa = at(row, col);
    const QPointF sb = at(row, col + 1);
    const QPointF sd = at(row + 1, col + 1);
    const QPointF sl = at(row + 1, col);
    // Tested on the point itself, because the fractions above have been clamped and no longer show
    // that it was outside.
    const bool outside = p.x() < f.origin.x() || p.x() > f.origin.x() + f.size.x() ||
                         p.y() < f.origin.y() || p.y() > f.origin.y() + f.size.y();
    if (outside) {
        // Past the grid the boundary cell's triangle carries on linearly.
        const bool upper = fx >= fy;
        // The half of the border cell is chosen by the clamped fractions, but the weights come
        // from the real point. They may therefore be negative, which carries the motion of that
        // half outwards.
        const skin_detail::SkinBarycentricWeights w =
            skin_detail::skinBarycentric(p, a, upper ? b : d, upper ? d : l);
        if (w.valid)
            return upper ? sa * w.u + sb * w.v + sd * w.w : sa * w.u + sd * w.v + sl * w.w;
    }
    const auto within = [](const skin_detail::SkinBarycentricWeights& w) {
        return w.valid && w.u >= -0.0001 && w.v >= -0.0001 && w.w >= -0.0001;
    };
    // The two halves are tried in turn with a slight tolerance, so that a point on the diagonal is
    // accepted by one of them despite rounding.
    const skin_detail::SkinBarycentricWeights upperWeights =
        skin_detail::skinBarycentric(p, a, b, d);
    if (within(upperWeights))
        return sa * upperWeights.u + sb * upperWeights.v + sd * upperWeights.w;
    const skin_detail::SkinBarycentricWeights lowerWeights =
        skin_detail::skinBarycentric(p, a, d, l);
    if (within(lowerWeights))
        return sa * lowerWeights.u + sd * lowerWeights.v + sl * lowerWeights.w;
    // Bilinear blend of the four solved corners, for a point that neither half accepted, such as
    // in a cell too small for barycentric weights.
    return (sa * (1.0 - fx) + sb * fx) * (1.0 - fy) + (sl * (1.0 - fx) + sd * fx) * fy;
}

} // namespace

// Maps one art-space point through the deformation. The mesh path needs at least three vertices
// and three indices; anything less uses the grid around the bones. The coarse flag matters only to
// that grid, and serial only to the mesh path.
QPointF skinDeformMeshPoint(const QPointF& point, const std::vector<SkinBonePose>& poses,
                            const SkinBonePose* flipPose, bool flipH, bool flipV,
                            const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                            bool coarse, std::uint64_t ownerKey, const SkinMesh* mesh,
                            std::uint64_t serial)
{
    // An override answers without touching the slots or the fallback record, and it isn't given
    // the flips, rigidity, space or serial.
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->deformMeshPoint)
        return o->deformMeshPoint(point, poses, ownerKey, mesh);
    if (mesh && mesh->triangles.size() >= 3 && mesh->vertices.size() >= 3)
        return skinDeformThroughMesh(point, poses, flipPose, flipH, flipV, rigidity, space,
                                     ownerKey, *mesh, serial);
    return skinDeformThroughFallback(point, poses, flipPose, flipH, flipV, rigidity, space, coarse,
                                     ownerKey);
}
