#include "skin/skin_mesh_services.h"

#include "platform/content_signature.h"
#include "skin/skin_service_override.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

struct SkinSolutionEntry
{
    std::uint64_t key = 0;
    std::uint64_t signature = 0;
    std::uint64_t rigidity = 0;
    bool flipH = false;
    bool flipV = false;
    const SkinMesh* mesh = nullptr;
    std::uint64_t meshStamp = 0;
    std::vector<QPointF> vertices;
    std::uint64_t used = 0;
};

std::vector<SkinSolutionEntry>& skinSolutions()
{
    static std::vector<SkinSolutionEntry> entries;
    return entries;
}

std::uint64_t skinSolutionClock = 0;

std::atomic<const SkinServiceOverride*> installedSkinOverride{nullptr};

} // namespace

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
    out = SkinMesh();
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    out.columns = columns;
    out.rows = rows;
    out.originX = x;
    out.originY = y;
    out.width = std::max(width, 1e-6);
    out.height = std::max(height, 1e-6);
    out.cellSize = std::min(out.width / columns, out.height / rows);
    out.isGrid = true;
    const std::size_t vertexCount = std::size_t(columns + 1) * std::size_t(rows + 1);
    const bool vertexMaskUsable = vertexMask && vertexMask->size() == vertexCount;
    const bool cellMaskUsable = cellMask && cellMask->size() == std::size_t(columns) * rows;
    std::vector<std::int64_t> index(vertexCount, -1);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const std::size_t i = std::size_t(r) * std::size_t(columns + 1) + std::size_t(c);
            if (vertexMaskUsable && !(*vertexMask)[i])
                continue;
            index[i] = std::int64_t(out.vertices.size());
            out.vertices.emplace_back(x + out.width * c / columns, y + out.height * r / rows);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (cellMaskUsable && !(*cellMask)[std::size_t(r) * std::size_t(columns) + c])
                continue;
            const std::size_t a = std::size_t(r) * std::size_t(columns + 1) + std::size_t(c);
            const std::size_t b = a + 1;
            const std::size_t d = a + std::size_t(columns + 1);
            const std::size_t e = d + 1;
            if (index[a] < 0 || index[b] < 0 || index[d] < 0 || index[e] < 0)
                continue;
            for (std::size_t v : {a, b, e, a, e, d})
                out.triangles.push_back(std::uint32_t(index[v]));
        }
}

void skinFinalizePose(SkinBonePose& pose)
{
    auto frame = [](const QPointF& a, const QPointF& b, QPointF& dir, QPointF& normal,
                    double& length) {
        const QPointF v = b - a;
        length = std::hypot(v.x(), v.y());
        dir = length > 1e-9 ? v / length : QPointF(1.0, 0.0);
        normal = QPointF(-dir.y(), dir.x());
    };
    frame(pose.restStart, pose.restEnd, pose.restDir, pose.restNormal, pose.restLength);
    frame(pose.liveStart, pose.liveEnd, pose.liveDir, pose.liveNormal, pose.liveLength);
    pose.lengthScale = pose.restLength > 1e-9 ? pose.liveLength / pose.restLength : 1.0;
}

std::uint64_t skinRestSignature(const std::vector<SkinBonePose>& poses, bool flipH, bool flipV)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const SkinBonePose& p : poses) {
        h = signatureFold(h, std::uint64_t(std::int64_t(p.segmentId)));
        h = signatureFoldPoint(signatureFoldPoint(h, p.restStart), p.restEnd);
        h = signatureFold(h, signatureBits(p.influence));
        h = signatureFold(h, signatureBits(p.thickness));
    }
    return signatureFold(h, std::uint64_t(flipH) | (std::uint64_t(flipV) << 1));
}

std::uint64_t skinLiveSignature(const std::vector<SkinBonePose>& poses)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const SkinBonePose& p : poses)
        h = signatureFoldPoint(signatureFoldPoint(h, p.liveStart), p.liveEnd);
    return h;
}

std::uint64_t skinRigiditySignature(const std::vector<std::uint8_t>& rigidity)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t v : rigidity)
        h = signatureFold(h, v);
    return signatureFold(h, rigidity.size());
}

void skinSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                   const SkinBonePose* flipPose, bool flipH, bool flipV, std::vector<QPointF>& out,
                   const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                   std::uint64_t key)
{
    out.clear();
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->solveMesh) {
        o->solveMesh(poses, mesh, out);
        return;
    }
    out.reserve(mesh.vertices.size());
    for (const QPointF& v : mesh.vertices)
        out.push_back(skinDeformMeshPoint(v, poses, flipPose, flipH, flipV, rigidity, space, false,
                                          key, &mesh, mesh.stamp));
}

void skinOrderTrianglesForOverlap(const SkinMesh& mesh, const std::vector<SkinBonePose>&,
                                  std::vector<std::uint32_t>& out)
{
    out = mesh.triangles;
}

void skinSolveMeshJobs(std::vector<SkinMeshSolveJob>& jobs)
{
    auto solve = [](SkinMeshSolveJob& job) {
        if (!job.mesh) {
            job.output.clear();
            return;
        }
        skinSolveMesh(job.poses, *job.mesh, job.hasFlipPose ? &job.flipPose : nullptr, job.flipH,
                      job.flipV, job.output, job.rigidity.empty() ? nullptr : &job.rigidity,
                      job.hasSpace ? &job.space : nullptr, job.key);
    };
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size());
    if (threads <= 1) {
        for (SkinMeshSolveJob& job : jobs)
            solve(job);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            solve(jobs[i]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool)
        thread.join();
}

bool skinHasMeshSolution(std::uint64_t key, std::uint64_t signature,
                         std::uint64_t rigiditySignature, bool flipH, bool flipV,
                         const SkinMesh* mesh, std::uint64_t meshStamp, int vertexCount)
{
    for (SkinSolutionEntry& e : skinSolutions())
        if (e.key == key && e.signature == signature && e.rigidity == rigiditySignature &&
            e.flipH == flipH && e.flipV == flipV && e.mesh == mesh && e.meshStamp == meshStamp &&
            int(e.vertices.size()) == vertexCount) {
            e.used = ++skinSolutionClock;
            return true;
        }
    return false;
}

void skinRememberMeshSolution(std::uint64_t key, std::uint64_t signature,
                              std::uint64_t rigiditySignature, bool flipH, bool flipV,
                              const SkinMesh* mesh, std::uint64_t meshStamp,
                              const std::vector<QPointF>& vertices)
{
    std::vector<SkinSolutionEntry>& entries = skinSolutions();
    SkinSolutionEntry* slot = nullptr;
    for (SkinSolutionEntry& e : entries)
        if (e.key == key && e.flipH == flipH && e.flipV == flipV)
            slot = &e;
    if (!slot && entries.size() >= 32)
        slot = &*std::min_element(
            entries.begin(), entries.end(),
            [](const SkinSolutionEntry& a, const SkinSolutionEntry& b) { return a.used < b.used; });
    if (!slot) {
        entries.emplace_back();
        slot = &entries.back();
    }
    *slot = SkinSolutionEntry{key,       signature, rigiditySignature,  flipH, flipV, mesh,
                              meshStamp, vertices,  ++skinSolutionClock};
}
