// What skinning costs per frame: ten skinned 4096 x 4096 pictures solved for a new pose in one
// batch on 1, 2 and 8 threads (target under 40 ms with 8), one solve whose set-up is rebuilt
// after the rest pose changed (the picture drawn once before the change), and one point warp of a
// clip's 20,000 points (one solve, then a lookup per point).
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_pose.h"
#include "skin/skin_silhouette_mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSolveBenchSide = 4096;
constexpr int kSolveBenchPictures = 10;

// A figure-like cover: a round body and two limbs on a transparent background.
const std::vector<std::uint8_t>& solveBenchPicture()
{
    static const std::vector<std::uint8_t> picture = [] {
        const int n = kSolveBenchSide;
        std::vector<std::uint8_t> alpha(std::size_t(n) * std::size_t(n), 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double r = std::hypot(x - 2048.0, y - 1500.0);
                const bool body = r < 900.0;
                const bool arm = y > 1350 && y < 1650 && x > 300 && x < 3800;
                const bool leg = y > 2200 && y < 3900 && x > 1850 && x < 2250;
                if (body || arm || leg)
                    alpha[std::size_t(y) * std::size_t(n) + std::size_t(x)] = 255;
            }
        return alpha;
    }();
    return picture;
}

// The silhouette mesh of the picture at the canvas's default edge length.
const SkinMesh& solveBenchMesh()
{
    static const SkinMesh mesh = [] {
        SkinMesh m;
        skinBuildSilhouetteMesh(solveBenchPicture(), kSolveBenchSide, kSolveBenchSide, 24.0, m);
        return m;
    }();
    return mesh;
}

SkinBonePose solveBenchPose(int id, QPointF restStart, QPointF restEnd, QPointF liveStart,
                            QPointF liveEnd, bool host)
{
    SkinBonePose p;
    p.segmentId = id;
    p.isHost = host;
    p.restStart = restStart;
    p.restEnd = restEnd;
    p.liveStart = liveStart;
    p.liveEnd = liveEnd;
    p.influence = host ? 0.0 : 400.0;
    skinFinalizePose(p);
    return p;
}

// An arm of two bones across the picture, the lower one turned by `angle` at the elbow, and the
// host along the body. `shoulder` moves the arm's rest start (a rest change).
std::vector<SkinBonePose> solveBenchPoses(double angle, double shoulder = 300.0)
{
    const QPointF s(shoulder, 1500.0), elbow(2048.0, 1500.0), hand(3800.0, 1500.0);
    const QPointF forearm = hand - elbow;
    const QPointF turned(std::cos(angle) * forearm.x() - std::sin(angle) * forearm.y(),
                         std::sin(angle) * forearm.x() + std::cos(angle) * forearm.y());
    return {solveBenchPose(2, s, elbow, s, elbow, false),
            solveBenchPose(3, elbow, hand, elbow, elbow + turned, false),
            solveBenchPose(1, QPointF(2048.0, 600.0), QPointF(2048.0, 2400.0),
                           QPointF(2048.0, 600.0), QPointF(2048.0, 2400.0), true)};
}

} // namespace

static void BM_SkinSolveTenPictures(benchmark::State& state)
{
    std::vector<SkinMesh> meshes(kSolveBenchPictures, solveBenchMesh());
    for (int i = 0; i < kSolveBenchPictures; ++i)
        meshes[std::size_t(i)].stamp = 0xB0 + std::uint64_t(i);
    SkinJobThreads threads;
    threads.hardwareThreads = unsigned(state.range(0));
    double angle = 0.5;
    const auto frameJobs = [&] {
        std::vector<SkinMeshSolveJob> jobs(kSolveBenchPictures);
        for (int i = 0; i < kSolveBenchPictures; ++i) {
            SkinMeshSolveJob& job = jobs[std::size_t(i)];
            job.poses = solveBenchPoses(angle);
            job.mesh = &meshes[std::size_t(i)];
            job.hasSpace = true;
            job.space.size = QPointF(kSolveBenchSide, kSolveBenchSide);
            job.solveKey = 0xB000000000ULL + std::uint64_t(i);
        }
        return jobs;
    };
    // The set-ups are built when the pictures are bound, not on every frame: build them first.
    std::vector<SkinMeshSolveJob> warm = frameJobs();
    skinSolveMeshJobs(warm, threads);
    for (auto _ : state) {
        // Every frame a new pose: nothing is served from a previous solve.
        angle += 0.001;
        std::vector<SkinMeshSolveJob> jobs = frameJobs();
        skinSolveMeshJobs(jobs, threads);
        benchmark::DoNotOptimize(jobs.front().result.data());
    }
    state.counters["vertices"] = double(solveBenchMesh().vertices.size());
    state.counters["pictures"] = kSolveBenchPictures;
    state.counters["setupMB"] = double(SkinPlasticSetupCache::instance().heldBytes()) / 1048576.0;
    state.counters["builds"] = double(SkinPlasticSetupCache::instance().builds());
}
BENCHMARK(BM_SkinSolveTenPictures)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

static void BM_SkinSolveAfterRestChange(benchmark::State& state)
{
    SkinMesh mesh = solveBenchMesh();
    mesh.stamp = 0xB100;
    SkinArtSpace space;
    space.size = QPointF(kSolveBenchSide, kSolveBenchSide);
    std::vector<QPointF> out;
    double shoulder = 300.0;
    for (auto _ : state) {
        // The shoulder moves at rest, each time to a place not seen before: the solver's set-up
        // is built again, as in the process of a person who has just bound the picture and drawn
        // it once (nothing of an earlier repetition is kept but that drawing, with the shoulder
        // where it was).
        state.PauseTiming();
        SkinPlasticSetupCache::instance().clearForTests();
        skinPlasticForgetOrderings();
        skinSolveMesh(solveBenchPoses(0.5, shoulder), mesh, nullptr, false, false, out, nullptr,
                      &space, 0xB100000000ULL);
        state.ResumeTiming();
        shoulder += 0.5;
        skinSolveMesh(solveBenchPoses(0.5, shoulder), mesh, nullptr, false, false, out, nullptr,
                      &space, 0xB100000000ULL);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_SkinSolveAfterRestChange)->Unit(benchmark::kMillisecond);

static void BM_SkinPointWarpOfAClip(benchmark::State& state)
{
    // A clip of side 1000 in its centred art square, meshed with 24-unit cells; its content has
    // 20,000 points spread over the square.
    SkinArtSpace space;
    space.mode = 1;
    space.side = 1000.0;
    SkinMesh mesh;
    skinMakeGridMesh(-500.0, -500.0, 1000.0, 1000.0, 42, 42, nullptr, nullptr, mesh);
    mesh.isGrid = false;
    mesh.stamp = 0xB200;
    std::vector<QPointF> points;
    points.reserve(20000);
    for (int i = 0; i < 20000; ++i)
        points.push_back(
            QPointF(std::fmod(i * 37.7, 1000.0) - 500.0, std::fmod(i * 91.3, 1000.0) - 500.0));
    const QPointF s(-400.0, 0.0), elbow(0.0, 0.0), hand(400.0, 0.0);
    std::uint64_t serial = 0;
    double angle = 0.5;
    for (auto _ : state) {
        angle += 0.001;
        const QPointF turned(400.0 * std::cos(angle), 400.0 * std::sin(angle));
        const std::vector<SkinBonePose> poses = {
            solveBenchPose(2, s, elbow, s, elbow, false),
            solveBenchPose(3, elbow, hand, elbow, elbow + turned, false),
            solveBenchPose(1, QPointF(0.0, -450.0), QPointF(0.0, 450.0), QPointF(0.0, -450.0),
                           QPointF(0.0, 450.0), true)};
        ++serial; // one drawing of the clip
        QPointF sum(0.0, 0.0);
        for (const QPointF& p : points)
            sum += skinDeformMeshPoint(p, poses, &poses.back(), false, false, nullptr, &space,
                                       false, 0xB200000000ULL, &mesh, serial);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points"] = double(points.size());
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_SkinPointWarpOfAClip)->Unit(benchmark::kMillisecond);
