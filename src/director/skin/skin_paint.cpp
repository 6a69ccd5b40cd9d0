// Painting the bind host's rigidity map on the picture as it is deformed now, and the painted
// cells and brush circle the canvas draws meanwhile.
#include "director/core/director.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_paint_grid.h"
#include "director/skin/skin_rest.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_rigidity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Turns canvas points into edits of a host segment's rigidity map, and turns that map back into
// canvas quads for drawing. A stroke's start builds a lattice of the deformed picture into a
// process-wide grid. Each dab then finds its picture UV through that lattice and stamps the map
// there. The overlay reads the same keyframe and map but builds a lattice of its own, behind a
// one-entry cache keyed by a signature of everything that places the cells. A stroke has to open
// with the begin call, because a dab alone rebuilds the shared lattice only when it is invalid.
constexpr int kPaintBindTool = 20;

// One lattice per process: a stroke builds it at its press and reuses it for every dab.
SkinPaintGrid& strokeGrid()
{
    static SkinPaintGrid grid;
    return grid;
}

// Holds the last quads built, for one host at a time; a different host or pose replaces them.
struct PaintOverlayCache
{
    std::uint64_t signature = 0;
    std::vector<QPointF> quads;
};

PaintOverlayCache& overlayCache()
{
    static PaintOverlayCache cache;
    return cache;
}

// Without poses the cells are laid through the host map: where the figure stands, its scale and
// the host's place decide where they show, so they decide the cache entry too.
std::uint64_t paintHostMapSignature(const SkinHostMap& map, const SkinArtSpace& space)
{
    // Two seeds keep a valid and an invalid map apart even when their numbers agree.
    std::uint64_t h = map.valid ? 0x51ed270b27d1f6a3ull : 0x2545f4914f6cdd1dull;
    const auto fold = [&h](double v) {
        // Mixes the exact bits of each value and depends on order, so swapping two fields changes
        // the result. 0.0 and -0.0 hash differently, which costs no more than a rebuild.
        h ^= std::bit_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    for (const QPointF& p : {map.restOrigin, map.restDir, map.restNormal, map.liveOrigin,
                             map.liveDir, map.liveNormal, space.size}) {
        fold(p.x());
        fold(p.y());
    }
    for (double v : {map.restLength, map.liveLength, map.scale, space.side, double(space.mode)})
        fold(v);
    return h;
}

// Null when the figure has no segment with this id. The pointer goes into the figure's own segment
// list, so it must not be kept across changes to that list.
const Segment* paintSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

} // namespace

QPointF SkinPaintGrid::lookup(double u, double v) const
{
    // The clamp makes u = 1 use the last cell: with 24 columns, floor(24) becomes 23 and s is 1,
    // which lands exactly on the right edge. A UV outside 0..1 is extrapolated from the border
    // cell.
    const int j = std::clamp(static_cast<int>(std::floor(u * columns)), 0, columns - 1);
    const int i = std::clamp(static_cast<int>(std::floor(v * rows)), 0, rows - 1);
    const double s = u * columns - j;
    const double t = v * rows - i;
    return (1.0 - t) * ((1.0 - s) * at(i, j) + s * at(i, j + 1)) +
           t * ((1.0 - s) * at(i + 1, j) + s * at(i + 1, j + 1));
}

// Scans cells row by row and takes the first triangle that holds the point, so where the deformed
// picture overlaps itself the lower row, then the lower column, wins. The output UV is left
// untouched when nothing is found.
bool SkinPaintGrid::locate(const QPointF& p, double reach, QPointF& uv) const
{
    // at() indexes without a bounds check, so a lattice that was never filled has to be turned
    // away here.
    if (points.size() != static_cast<std::size_t>((rows + 1) * (columns + 1)))
        return false;
    // Barycentric weights of p in the triangle (a, x, y); false for a degenerate one.
    auto weights = [&p](const QPointF& a, const QPointF& x, const QPointF& y, double& beta,
                        double& gamma) {
        const QPointF e1 = x - a;
        const QPointF e2 = y - a;
        const QPointF w = p - a;
        const double e11 = QPointF::dotProduct(e1, e1);
        const double e22 = QPointF::dotProduct(e2, e2);
        const double e12 = QPointF::dotProduct(e1, e2);
        const double den = e11 * e22 - e12 * e12;
        // den is the squared area of the parallelogram on the two edges; a collapsed triangle
        // would divide by almost zero.
        if (std::abs(den) < 1e-12)
            return false;
        beta = (e22 * QPointF::dotProduct(w, e1) - e12 * QPointF::dotProduct(w, e2)) / den;
        gamma = (e11 * QPointF::dotProduct(w, e2) - e12 * QPointF::dotProduct(w, e1)) / den;
        // The small slack keeps a point on a shared edge from being missed by both neighbours
        // through rounding. The UV can therefore fall a hair outside 0..1.
        return 1.0 - beta - gamma >= -0.001 && beta >= -0.001 && gamma >= -0.001;
    };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const QPointF a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            const QPointF ua(j, i), ub(j + 1, i), uc(j, i + 1), ud(j + 1, i + 1);
            double beta = 0.0, gamma = 0.0;
            // The cell is split along its a-d diagonal. The weights found on the canvas are
            // applied to the cell's lattice corners: a point on b in row 2, column 5 has beta = 1,
            // giving (6, 2) and so UV (6/24, 2/24).
            if (weights(a, b, d, beta, gamma)) {
                const QPointF cell = (1.0 - beta - gamma) * ua + beta * ub + gamma * ud;
                uv = QPointF(cell.x() / columns, cell.y() / rows);
                return true;
            }
            if (weights(a, d, c, beta, gamma)) {
                const QPointF cell = (1.0 - beta - gamma) * ua + beta * ud + gamma * uc;
                uv = QPointF(cell.x() / columns, cell.y() / rows);
                return true;
            }
        }
    }
    // Outside every triangle the answer snaps to a lattice point, not to the nearest spot on the
    // edge. The comparison is strict, so a point exactly at the reach is refused.
    double best = reach;
    bool found = false;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            const QPointF d = at(i, j) - p;
            const double distance = std::hypot(d.x(), d.y());
            if (distance < best) {
                best = distance;
                uv = QPointF(double(j) / columns, double(i) / rows);
                found = true;
            }
        }
    return found;
}

// Uses the posed mesh when poses can be built and otherwise lays the flat picture through the host
// map. The grid is valid only if one of the two succeeded, and callers must test that before using
// the points.
void skinBuildPaintGrid(const Figure& figure, const Segment& host, Utilities* utilities,
                        const Director& director, SkinPaintGrid& grid)
{
    grid = SkinPaintGrid{};
    grid.space = skinArtSpaceFor(director, host);
    grid.points.assign(static_cast<std::size_t>((grid.rows + 1) * (grid.columns + 1)), QPointF());
    const SkinHostMap map = skinHostMapFor(figure, host, grid.space, utilities);
    grid.artScale =
        map.valid && map.scale > 1e-8 ? map.scale : std::max(std::abs(figure.scale), 1e-6);
    std::vector<SkinBonePose> poses;
    if (utilities && skinBuildPoses(figure, host, grid.space, *utilities, poses)) {
        // The axis for mirroring: the picture's own start-to-end line, with rest and live ends
        // equal so that it moves nothing itself. It is handed on only when the host is flipped.
        SkinBonePose flip;
        flip.segmentId = -1;
        flip.restStart = flip.liveStart = skinUvToArt(host.imageStartPoint, grid.space);
        flip.restEnd = flip.liveEnd = skinUvToArt(host.imageEndPoint, grid.space);
        skinFinalizePose(flip);
        const bool flipped = host.flippedH || host.flippedV;
        skinDeformMeshGrid(poses, grid.columns, grid.rows, grid.space, flipped ? &flip : nullptr,
                           host.flippedH, host.flippedV, grid.points, nullptr, &host.rigidity);
        grid.valid =
            grid.points.size() == static_cast<std::size_t>((grid.rows + 1) * (grid.columns + 1));
        return;
    }
    for (int i = 0; i <= grid.rows; ++i)
        for (int j = 0; j <= grid.columns; ++j) {
            const QPointF art =
                skinUvToArt(QPointF(double(j) / grid.columns, double(i) / grid.rows), grid.space);
            // With an invalid map the points stay in art coordinates, and the grid is marked
            // invalid below so they are not taken for canvas points.
            grid.points[static_cast<std::size_t>(i * (grid.columns + 1) + j)] =
                map.valid ? skinHostToWorld(map, art) : art;
        }
    grid.valid = map.valid;
}

bool Director::skinPaintRigidityBegin(const QPointF& point)
{
    const Frame* frame = layers.empty() ? nullptr : skinKeyframeAtPlayhead(*this);
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? paintSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host || !utilities)
        return false;
    skinBeginGesture();
    // Built unconditionally: a valid lattice left by an earlier stroke would otherwise be reused
    // with that stroke's pose.
    skinBuildPaintGrid(*figure, *host, utilities, *this, strokeGrid());
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    return skinPaintRigidityStamp(point);
}

bool Director::skinPaintRigidityStamp(const QPointF& point)
{
    Frame* frame = layers.empty() ? nullptr : skinKeyframeAtPlayhead(*this);
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? paintSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host || !utilities)
        return false;
    // Recorded before the exits below, so the brush circle follows the pointer even when the dab
    // misses the picture.
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    SkinPaintGrid& grid = strokeGrid();
    if (!grid.valid)
        skinBuildPaintGrid(*figure, *host, utilities, *this, grid);
    if (!grid.valid) {
        updateViews(false);
        return false;
    }
    // The radius is in art units and is scaled to the canvas here. At scale 2 and radius 20 the
    // reach is 40, and a dab centred off the picture still counts if a lattice point lies closer
    // than 50.
    const double reach = std::max(1e-6, grid.artScale) * skinPaintRadius;
    QPointF uv;
    if (!grid.locate(point, 1.25 * reach, uv)) {
        updateViews(false);
        return false;
    }
    // Looked up for writing only now: the gesture's copies share the figures until one is edited.
    Figure* editable = frame->findFigureMutable(skinHostFigureId);
    Segment& target =
        editable
            ->segments[static_cast<std::size_t>(editable->getSegmentPosition(skinHostSegmentId))];
    skinEnsureHostBone(target);
    double ru = 0.0, rv = 0.0;
    // The radius becomes a share of the picture on each axis. On a 400 x 200 image, radius 20
    // gives 0.05 by 0.1, an ellipse in UV but a circle on the picture. The floor of 1 avoids
    // dividing by zero.
    if (grid.space.mode == 1) {
        ru = rv = skinPaintRadius / std::max(1.0, grid.space.side);
    } else {
        ru = skinPaintRadius / std::max(1.0, grid.space.size.x());
        rv = skinPaintRadius / std::max(1.0, grid.space.size.y());
    }
    skinRigidityStamp(target.rigidity, uv.x(), uv.y(), ru, rv, !skinPaintFlex);
    updateViews(false);
    return true;
}

SkinPaintOverlay Director::skinBindPaintOverlay() const
{
    SkinPaintOverlay overlay;
    if (currentTool != kPaintBindTool || skinHostFigureId < 0 || !utilities)
        return overlay;
    const Frame* frame = skinKeyframeAtPlayhead(*this);
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? paintSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host)
        return overlay;
    const SkinArtSpace space = skinArtSpaceFor(*this, *host);
    // Filled in before the rigidity test, so the brush shows on a host with nothing painted yet.
    if (skinPaintRigidArmed && skinPaintHoverValid) {
        overlay.showBrush = true;
        overlay.flex = skinPaintFlex;
        overlay.brushCentre = skinPaintHoverPoint;
        overlay.brushRadius =
            skinArtScale(*figure, skinHostMapFor(*figure, *host, space, utilities)) *
            skinPaintRadius;
    }
    if (!skinRigidityActive(host->rigidity))
        return overlay;
    std::vector<SkinBonePose> poses;
    const bool posed = skinBuildPoses(*figure, *host, space, *utilities, poses);
    // The cached quads depend on the pose, flips, rigidity and host; whatever else comes to move
    // the cells must enter this signature too, or stale quads are drawn.
    std::uint64_t signature =
        posed ? skinLiveSignature(poses) ^ skinRestSignature(poses, host->flippedH, host->flippedV)
              : paintHostMapSignature(skinHostMapFor(*figure, *host, space, utilities), space);
    signature ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(figure->id)) << 48;
    signature ^= skinRigiditySignature(host->rigidity);
    signature ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(host->id)) << 32;
    PaintOverlayCache& cache = overlayCache();
    // Empty quads never count as a hit, so the initial entry with signature 0 cannot match.
    if (signature == cache.signature && !cache.quads.empty()) {
        overlay.cellQuads = cache.quads;
        return overlay;
    }
    // A local lattice, not the stroke's: rigidity feeds the deformation, so this one follows the
    // paint while the dabs keep the lattice they started with.
    SkinPaintGrid grid;
    skinBuildPaintGrid(*figure, *host, utilities, *this, grid);
    if (!grid.valid)
        return overlay;
    const double side = kSkinRigiditySide;
    for (int r = 0; r < kSkinRigiditySide; ++r)
        for (int c = 0; c < kSkinRigiditySide; ++c) {
            if (!host->rigidity[static_cast<std::size_t>(r * kSkinRigiditySide + c)])
                continue;
            const double u0 = c / side, v0 = r / side;
            const double u1 = std::min(1.0, (c + 1) / side), v1 = std::min(1.0, (r + 1) / side);
            // Four points per painted cell, in order around its outline, so consumers must read
            // the list in groups of four.
            overlay.cellQuads.push_back(grid.lookup(u0, v0));
            overlay.cellQuads.push_back(grid.lookup(u1, v0));
            overlay.cellQuads.push_back(grid.lookup(u1, v1));
            overlay.cellQuads.push_back(grid.lookup(u0, v1));
        }
    cache.signature = signature;
    cache.quads = overlay.cellQuads;
    return overlay;
}
