/*
 * Builds grid meshes, picks the solver that turns bone poses into vertex positions, runs batches
 * of solves on several threads and keeps each owner's latest solution for drawing. Poses have to
 * be finalized before their lengths, directions and normals are read. Rest, live and rigidity
 * signatures then form the keys under which a solution is remembered and found again. A batch
 * writes only into its jobs' results; storing them in the cache is left to the caller, because the
 * cache and its clock have no lock. The installed override is an atomic pointer, since solves on
 * any thread read it.
 */
#include "skin/skin_mesh_services.h"

#include "platform/parallel_tasks.h"

#include "skin/skin_flexi_setup.h"
#include "skin/skin_geometry.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_service_override.h"
#include "skin/skin_setup_cache.h"
#include "skin/skin_solvers.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

namespace {

struct SkinSolutionEntry
{
    std::uint64_t key = 0;       // owner key
    std::uint64_t signature = 0; // rest XOR live signature
    std::uint64_t rigidity = 0;
    std::uint64_t meshStamp = 0;
    bool flipH = false;
    bool flipV = false;
    const SkinMesh* mesh = nullptr;
    std::size_t vertexCount = 0;
    std::vector<QPointF> solution;
    bool valid = false;
    // Shown for any pose of its mesh while a worker solves the owner's new one.
    bool standsIn = false;
    // Clock value of the last store or hit; the entry with the smallest one is replaced first.
    std::uint64_t lastUse = 0;
};

constexpr std::size_t kSkinSolutionEntries = 32;

// Adding an entry can move the others in memory, so a pointer from the find functions below holds
// only until the next solution is remembered.
std::vector<SkinSolutionEntry>& skinSolutions()
{
    static std::vector<SkinSolutionEntry> entries;
    return entries;
}

// Advances on hits as well as on stores, so even a lookup writes shared state and has to stay on
// the cache's thread.
std::uint64_t skinSolutionClock = 0;

// The first entry holding a solution of `vertexCount` positions for all the keys, stamped as
// used; null on a miss.
SkinSolutionEntry* skinFindMeshSolution(std::uint64_t key, std::uint64_t signature,
                                        std::uint64_t rigidity, bool flipH, bool flipV,
                                        const SkinMesh* mesh, std::uint64_t meshStamp,
                                        std::size_t vertexCount)
{
    for (SkinSolutionEntry& e : skinSolutions())
        if (e.valid && e.key == key && e.signature == signature && e.rigidity == rigidity &&
            e.flipH == flipH && e.flipV == flipV && e.mesh == mesh && e.meshStamp == meshStamp &&
            e.vertexCount == vertexCount && e.solution.size() == vertexCount) {
            e.lastUse = skinSolutionClock++;
            return &e;
        }
    return nullptr;
}

// The owner's entry while it stands in for any pose of this mesh; null otherwise.
SkinSolutionEntry* skinFindStandIn(std::uint64_t key, const SkinMesh* mesh, std::uint64_t meshStamp)
{
    // Signatures, rigidity and flips are deliberately not compared: the solution found may belong
    // to an older pose.
    for (SkinSolutionEntry& e : skinSolutions())
        if (e.valid && e.standsIn && e.key == key && e.mesh == mesh && e.meshStamp == meshStamp &&
            e.vertexCount == mesh->vertices.size() && e.solution.size() == e.vertexCount) {
            e.lastUse = skinSolutionClock++;
            return &e;
        }
    return nullptr;
}

// Not owned: the installed object has to outlive any solve that may have loaded the pointer.
std::atomic<const SkinServiceOverride*> installedSkinOverride{nullptr};

} // namespace

// Passing null brings the built-in solvers back for solves that start afterwards.
void setSkinServiceOverride(const SkinServiceOverride* override)
{
    installedSkinOverride.store(override);
}

const SkinServiceOverride* skinServiceOverride()
{
    return installedSkinOverride.load();
}

void skinMakeGridMesh(double x, double y, double width, double height, int columns, int rows,
                      const std::vector<std::uint8_t>* vertexMask,
                      const std::vector<std::uint8_t>* cellMask, SkinMesh& out)
{
    const int c = std::max(columns, 1);
    const int r = std::max(rows, 1);
    const std::size_t stride = std::size_t(c) + 1; // vertices per row
    const std::size_t vertexCount = stride * (std::size_t(r) + 1);
    const std::size_t cellCount = std::size_t(c) * std::size_t(r);
    out = SkinMesh();
    out.isGrid = true;
    out.stamp = 0;
    out.columns = c;
    out.rows = r;
    out.originX = x;
    out.originY = y;
    // A rectangle of no width or height still gets a usable (if tiny) grid.
    out.width = std::max(width, 0.001);
    out.height = std::max(height, 0.001);
    // The smaller of the two cell sides: 100 by 30 units in 4 columns and 3 rows give sides of 25
    // and 10, so 10.
    out.cellSize = std::min(out.width / c, out.height / r);

    out.vertices.resize(vertexCount);
    // The fraction is exactly 1 in the last column and row, so the far border is reached without
    // the drift of adding up steps.
    for (int row = 0; row <= r; ++row)
        for (int col = 0; col <= c; ++col)
            out.vertices[std::size_t(row) * stride + std::size_t(col)] =
                QPointF(double(col) / c * out.width + x, double(row) / r * out.height + y);

    // A mask of the wrong size is ignored as a whole instead of being read out of range.
    const bool cellsMasked = cellMask && cellMask->size() == cellCount;
    out.triangles.reserve(6 * cellCount);
    for (int row = 0; row < r; ++row)
        for (int col = 0; col < c; ++col) {
            if (cellsMasked && !(*cellMask)[std::size_t(row) * std::size_t(c) + std::size_t(col)])
                continue;
            // Corners are a top left, b top right, l bottom left and d bottom right. With 2
            // columns the stride is 3, so the second cell of the top row has a = 1, b = 2, l = 4,
            // d = 5 and gives triangles 1, 2, 5 and 1, 5, 4.
            const auto a = std::uint32_t(std::size_t(row) * stride + std::size_t(col));
            const std::uint32_t b = a + 1;
            const auto l = std::uint32_t(a + stride);
            const std::uint32_t d = l + 1;
            out.triangles.insert(out.triangles.end(), {a, b, d, a, d, l});
        }

    // Springs: every grid line segment and every cell's down-right diagonal, once each. The
    // vertex mask only thins them; the vertices stay, so indices are those of the full grid.
    const bool verticesMasked = vertexMask && vertexMask->size() == vertexCount;
    out.edges.reserve(3 * vertexCount);
    // Each edge is stored as two consecutive indices and dropped when either end is masked out.
    auto edge = [&](std::size_t v, std::size_t w) {
        if (verticesMasked && (!(*vertexMask)[v] || !(*vertexMask)[w]))
            return;
        out.edges.push_back(std::int32_t(v));
        out.edges.push_back(std::int32_t(w));
    };
    for (int row = 0; row <= r; ++row) {
        const std::size_t s = std::size_t(row) * stride;
        if (row < r) {
            for (int col = 0; col < c; ++col) {
                const std::size_t v = s + std::size_t(col);
                edge(v, v + 1);
                edge(v, v + stride);
                edge(v, v + stride + 1);
            }
            // The last column has no cell to its right, so only its downward segment is left to
            // add.
            edge(s + std::size_t(c), s + std::size_t(c) + stride);
        } else {
            // The last row has nothing below it and adds horizontal segments only.
            for (int col = 0; col < c; ++col)
                edge(s + std::size_t(col), s + std::size_t(col) + 1);
        }
    }
}

// Rest comes before live because a live bone of no length borrows the rest direction. The 1e-8
// limit avoids dividing by zero. A bone from (0, 0) to (3, 4) gets length 5, direction (0.6, 0.8)
// and normal (-0.8, 0.6).
void skinFinalizePose(SkinBonePose& pose)
{
    using skin_detail::skinLen;
    pose.restLength = skinLen(pose.restEnd - pose.restStart);
    pose.restDir =
        pose.restLength > 1e-8 ? (pose.restEnd - pose.restStart) / pose.restLength : QPointF(1, 0);
    pose.restNormal = QPointF(-pose.restDir.y(), pose.restDir.x());
    pose.liveLength = skinLen(pose.liveEnd - pose.liveStart);
    pose.liveDir =
        pose.liveLength > 1e-8 ? (pose.liveEnd - pose.liveStart) / pose.liveLength : pose.restDir;
    pose.liveNormal = QPointF(-pose.liveDir.y(), pose.liveDir.x());
}

// Poses are mixed in list order, so the same bones in another order hash differently. Live joints
// are left out, which keeps the value constant while the figure moves. A new rest field that
// affects a solve has to be mixed in here, or the cache would return solutions made for its old
// value.
std::uint64_t skinRestSignature(const std::vector<SkinBonePose>& poses, bool flipH, bool flipV)
{
    using skin_detail::skinHashDouble;
    using skin_detail::skinHashMix;
    std::uint64_t h = kSkinSignatureSeed;
    skinHashMix(h, std::uint64_t(poses.size()));
    skinHashMix(h, flipH ? 1 : 0);
    skinHashMix(h, flipV ? 1 : 0);
    for (const SkinBonePose& p : poses) {
        skinHashMix(h, std::uint64_t(std::int64_t(p.segmentId)));
        for (double v :
             {p.restStart.x(), p.restStart.y(), p.restEnd.x(), p.restEnd.y(), p.influence})
            skinHashMix(h, skinHashDouble(v));
        skinHashMix(h, p.flexi ? 1 : 0);
        skinHashMix(h, p.curvedChain ? 1 : 0);
    }
    return h;
}

// The pose count is not mixed in here; the rest signature, which is XORed with this one, carries
// it.
std::uint64_t skinLiveSignature(const std::vector<SkinBonePose>& poses)
{
    using skin_detail::skinHashDouble;
    using skin_detail::skinHashMix;
    std::uint64_t h = kSkinSignatureSeed;
    for (const SkinBonePose& p : poses)
        for (double v :
             {p.liveStart.x(), p.liveStart.y(), p.liveEnd.x(), p.liveEnd.y(), p.guideHandle1.x(),
              p.guideHandle1.y(), p.guideHandle2.x(), p.guideHandle2.y()})
            skinHashMix(h, skinHashDouble(v));
    return h;
}

std::uint64_t skinRigiditySignature(const std::vector<std::uint8_t>& rigidity)
{
    // All inactive rigidity shares the bare seed. The loop below has no size check of its own and
    // relies on skinRigidityActive to turn away vectors that are too short.
    std::uint64_t h = kSkinSignatureSeed;
    if (!skinRigidityActive(rigidity))
        return h;
    // FNV-style over the cells read as 288 little-endian 64-bit words, whatever the machine's
    // byte order.
    for (std::size_t word = 0; word < kSkinRigidityCellCount / 8; ++word) {
        // The first byte goes to the lowest bits: bytes 1 and 2 followed by six zeros give 0x0201.
        std::uint64_t w = 0;
        for (std::size_t byte = 0; byte < 8; ++byte)
            w |= std::uint64_t(rigidity[word * 8 + byte]) << (8 * byte);
        h = (h ^ w) * 0x100000001b3ULL;
    }
    return h;
}

void skinSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                   const SkinBonePose* flipPose, bool flipH, bool flipV, std::vector<QPointF>& out,
                   const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                   std::uint64_t key)
{
    // The pointer is loaded once, so the test and the call use the same override even if another
    // thread swaps it meanwhile. Clearing first means an override that writes nothing leaves an
    // empty result, not an old one.
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->solveMesh) {
        out.clear();
        o->solveMesh(poses, mesh, out);
        return;
    }
    // A single flexi pose switches the whole mesh to the flexi solver; the two are not mixed
    // within a mesh.
    const bool flexi = std::any_of(poses.begin(), poses.end(),
                                   [](const SkinBonePose& pose) { return pose.flexi; });
    if (flexi)
        skinFlexiSolveMesh(poses, mesh, flipPose, flipH, flipV, out, rigidity, space, key);
    else
        skinPlasticSolveMesh(poses, mesh, flipPose, flipH, flipV, out, rigidity, space, key);
}

// Repeats the choices of skinSolveMesh without solving: override first, then flexi or plastic. A
// change to the choice there has to be made here too, or the wrong set-up cache is asked.
bool skinSolveBuildsSetup(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh, bool flipH,
                          bool flipV, const std::vector<std::uint8_t>* rigidity, std::uint64_t key)
{
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->solveMesh)
        return false;
    if (mesh.vertices.empty())
        return false;
    const bool flexi = std::any_of(poses.begin(), poses.end(),
                                   [](const SkinBonePose& pose) { return pose.flexi; });
    const std::uint64_t setup = skinSetupKey(flexi ? SkinSetupKind::Flexi : SkinSetupKind::Plastic,
                                             key, poses, flipH, flipV, rigidity, mesh);
    return flexi ? !skinFlexiSetupCache().holdsKey(setup)
                 : !SkinPlasticSetupCache::instance().holdsKey(setup);
}

// Gives each triangle a key of bone index, position along the bone and original index, sorts the
// keys, then copies whole triples in that order. Needs finalized poses, as it reads restLength and
// restDir.
void skinOrderTrianglesForOverlap(const SkinMesh& mesh, const std::vector<SkinBonePose>& poses,
                                  std::vector<std::uint32_t>& triangles)
{
    const std::size_t count = triangles.size() / 3;
    if (count < 2 || poses.empty() || mesh.vertices.empty())
        return;
    struct Key
    {
        std::int32_t bone;
        float position;
        std::uint32_t triangle;
    };
    // Besides the host, bones of almost no rest length are left out, which keeps the division by
    // restLength below valid.
    std::vector<const SkinBonePose*> bones;
    for (const SkinBonePose& pose : poses)
        if (!pose.isHost && pose.restLength > 1e-4)
            bones.push_back(&pose);
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Bone -1 stays for triangles with an out-of-range vertex, or for all when no bone
        // qualifies, and sorts ahead of indices from 0 up.
        keys[i] = Key{-1, 0.0f, std::uint32_t(i)};
        const std::uint32_t* t = &triangles[3 * i];
        if (bones.empty() || t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount)
            continue;
        const QPointF q = (mesh.vertices[t[0]] + mesh.vertices[t[1]] + mesh.vertices[t[2]]) / 3.0;
        const SkinBonePose* nearest = nullptr;
        double best = 0.0;
        for (const SkinBonePose* bone : bones) {
            const double d = skin_detail::skinDistToSegment(q, bone->restStart, bone->restEnd);
            // The strict comparison gives a tie to the bone listed first.
            if (!nearest || d < best) {
                nearest = bone;
                best = d;
            }
        }
        // Projects the centroid onto the bone: for a bone from (0, 0) to (10, 0), a centroid at
        // (4, 3) gives 4 / 10 = 0.4. Points before the start or past the end are clamped to 0 or
        // 1.
        const double along =
            skin_detail::skinDot(q - nearest->restStart, nearest->restDir) / nearest->restLength;
        keys[i].bone = nearest->segmentIndex;
        keys[i].position = float(std::clamp(along, 0.0, 1.0));
    }
    // std::sort is not stable, so the original index breaks ties and equal triangles keep their
    // relative order.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.bone != b.bone)
            return a.bone < b.bone;
        if (a.position != b.position)
            return a.position < b.position;
        return a.triangle < b.triangle;
    });
    std::vector<std::uint32_t> ordered;
    ordered.reserve(count * 3);
    for (const Key& key : keys)
        ordered.insert(ordered.end(), triangles.begin() + 3 * std::ptrdiff_t(key.triangle),
                       triangles.begin() + 3 * std::ptrdiff_t(key.triangle) + 3);
    // Stray indices past the last whole triangle stay at the end.
    ordered.insert(ordered.end(), triangles.begin() + 3 * std::ptrdiff_t(count), triangles.end());
    triangles.swap(ordered);
}

namespace {

void skinSolveJob(SkinMeshSolveJob& job)
{
    if (!job.mesh)
        return;
    // Everything but the mesh lives in the job itself, so neither the job list nor the meshes may
    // change until the batch returns. Rigidity is passed even when empty.
    skinSolveMesh(job.poses, *job.mesh, job.hasFlipPose ? &job.flipPose : nullptr, job.flipH,
                  job.flipV, job.result, &job.rigidity, job.hasSpace ? &job.space : nullptr,
                  job.solveKey);
}

} // namespace

void skinSolveMeshJobs(std::vector<SkinMeshSolveJob>& jobs, const SkinJobThreads& threads)
{
    if (jobs.empty())
        return;
    // hardware_concurrency may report 0 when the count is unknown, hence the floor of 1.
    const unsigned hardware = threads.hardwareThreads > 0
                                  ? threads.hardwareThreads
                                  : std::max(1u, std::thread::hardware_concurrency());
    // One job or one hardware thread: the caller alone, in list order.
    const std::size_t count =
        jobs.size() <= 1 || hardware <= 1 ? 1 : std::min<std::size_t>(hardware, jobs.size());
    // A failed solve is recorded and the others go on: one bad picture must not leave the rest
    // of the frame unsolved.
    std::mutex errorLock;
    // Keeps the first exception to take the lock, which need not come from the earliest job in the
    // list.
    std::exception_ptr error;
    runParallelTasks(
        jobs.size(), count,
        [&](std::size_t i) {
            try {
                skinSolveJob(jobs[i]);
            } catch (...) {
                // Drops partial output. No lock is needed for it, since each result belongs to one
                // job.
                jobs[i].result.clear();
                const std::lock_guard<std::mutex> hold(errorLock);
                if (!error)
                    error = std::current_exception();
            }
        },
        threads.start);
    // Read without the lock because the workers have finished by now.
    if (error)
        std::rethrow_exception(error);
}

// A hit also renews the entry's lastUse, so asking protects it from replacement.
bool skinHasMeshSolution(std::uint64_t key, std::uint64_t signature,
                         std::uint64_t rigiditySignature, bool flipH, bool flipV,
                         const SkinMesh* mesh, std::uint64_t meshStamp, std::size_t vertexCount)
{
    return skinFindMeshSolution(key, signature, rigiditySignature, flipH, flipV, mesh, meshStamp,
                                vertexCount) != nullptr;
}

bool skinCopyMeshSolution(std::uint64_t key, std::uint64_t signature,
                          std::uint64_t rigiditySignature, bool flipH, bool flipV,
                          const SkinMesh* mesh, std::uint64_t meshStamp, std::vector<QPointF>& out)
{
    const std::size_t vertexCount = mesh ? mesh->vertices.size() : 0;
    const SkinSolutionEntry* e = skinFindMeshSolution(key, signature, rigiditySignature, flipH,
                                                      flipV, mesh, meshStamp, vertexCount);
    if (!e && mesh)
        e = skinFindStandIn(key, mesh, meshStamp);
    if (!e)
        return false;
    out = e->solution;
    return true;
}

bool skinShowLastMeshSolution(std::uint64_t key, const SkinMesh* mesh, std::uint64_t meshStamp)
{
    for (SkinSolutionEntry& e : skinSolutions())
        if (e.valid && e.key == key) {
            e.standsIn = mesh && e.mesh == mesh && e.meshStamp == meshStamp &&
                         e.vertexCount == mesh->vertices.size() &&
                         e.solution.size() == e.vertexCount;
            return e.standsIn;
        }
    return false;
}

bool skinMeshSolutionStandsIn(std::uint64_t key, const SkinMesh* mesh, std::uint64_t meshStamp)
{
    return mesh && skinFindStandIn(key, mesh, meshStamp) != nullptr;
}

// The solution itself stays cached and can still be hit by its exact keys.
void skinStopMeshSolutionStandIn(std::uint64_t key)
{
    for (SkinSolutionEntry& e : skinSolutions())
        if (e.valid && e.key == key)
            e.standsIn = false;
}

void skinRememberMeshSolution(std::uint64_t key, std::uint64_t signature,
                              std::uint64_t rigiditySignature, bool flipH, bool flipV,
                              const SkinMesh* mesh, std::uint64_t meshStamp,
                              std::vector<QPointF> solution)
{
    if (!mesh || solution.size() != mesh->vertices.size())
        return;
    std::vector<SkinSolutionEntry>& entries = skinSolutions();
    // One entry per owner, whatever its other keys were.
    auto slot = std::find_if(entries.begin(), entries.end(),
                             [key](const SkinSolutionEntry& e) { return e.valid && e.key == key; });
    // With 32 owners held, a 33rd takes over the entry with the lowest lastUse; below that the
    // list grows.
    if (slot == entries.end()) {
        if (entries.size() >= kSkinSolutionEntries) {
            slot = std::min_element(entries.begin(), entries.end(),
                                    [](const SkinSolutionEntry& a, const SkinSolutionEntry& b) {
                                        return a.lastUse < b.lastUse;
                                    });
        } else {
            entries.emplace_back();
            slot = entries.end() - 1;
        }
    }
    // Every field is overwritten, so nothing of a replaced owner remains.
    slot->valid = true;
    slot->standsIn = false;
    slot->key = key;
    slot->signature = signature;
    slot->rigidity = rigiditySignature;
    slot->meshStamp = meshStamp;
    slot->flipH = flipH;
    slot->flipV = flipV;
    slot->mesh = mesh;
    // The size has to be read before the next line moves the vector away.
    slot->vertexCount = solution.size();
    slot->solution = std::move(solution);
    slot->lastUse = skinSolutionClock++;
}
