// The batch runner of skinned mesh solves: how many threads it starts for how many jobs and
// hardware threads, that every job is solved exactly once by one thread, and that a worker that
// cannot start or a solve that throws leaves no thread running and reaches the caller.
// The concurrent cases plan with the thread count in VK_SKIN_JOB_THREADS (default 8), so that the
// ThreadSanitizer run can repeat them with 2 and 8 threads.
#include "skin/skin_mesh_services.h"
#include "skin/skin_service_override.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

unsigned skinJobTestThreads()
{
    const char* text = std::getenv("VK_SKIN_JOB_THREADS");
    const int n = text ? std::atoi(text) : 0;
    return n > 1 ? unsigned(n) : 8u;
}

// Meshes of one vertex each; a job's solve writes its mesh's number, so every result tells which
// job it belongs to.
struct SkinJobFixture
{
    std::vector<SkinMesh> meshes;
    std::vector<SkinMeshSolveJob> jobs;

    explicit SkinJobFixture(int count)
    {
        meshes.resize(std::size_t(count));
        for (int i = 0; i < count; ++i)
            meshes[std::size_t(i)].vertices = {QPointF(double(i), 0.0)};
        for (int i = 0; i < count; ++i) {
            SkinMeshSolveJob job;
            job.mesh = &meshes[std::size_t(i)];
            job.solveKey = std::uint64_t(i);
            jobs.push_back(job);
        }
    }
};

// Records which thread solved which mesh, in what order; the solve maps x to (x, 1).
struct SkinSolveRecorder
{
    std::mutex lock;
    std::vector<const SkinMesh*> order;
    std::map<const SkinMesh*, int> solves;
    std::map<const SkinMesh*, std::thread::id> threads;
    const SkinMesh* throwFor = nullptr;

    SkinServiceOverride service()
    {
        SkinServiceOverride o;
        o.solveMesh = [this](const std::vector<SkinBonePose>&, const SkinMesh& mesh,
                             std::vector<QPointF>& out) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                order.push_back(&mesh);
                ++solves[&mesh];
                threads[&mesh] = std::this_thread::get_id();
            }
            if (&mesh == throwFor)
                throw std::runtime_error("solver failed");
            out.clear();
            for (const QPointF& v : mesh.vertices)
                out.push_back(QPointF(v.x(), 1.0));
        };
        return o;
    }
};

// Starts workers as std::thread does, counting them; the start numbered `refuse` (1-based) and
// every later one fail as a platform out of threads fails.
struct SkinCountingStarter
{
    std::atomic<int> started{0};
    int refuse = 0;

    SkinJobThreads threads(unsigned hardware)
    {
        SkinJobThreads t;
        t.hardwareThreads = hardware;
        t.start = [this](std::function<void()> loop) {
            if (refuse > 0 && started.load() + 1 >= refuse)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(loop));
        };
        return t;
    }
};

} // namespace

TEST(SkinSolveJobs, OneJobOrOneHardwareThreadRunsOnTheCallerInListOrder)
{
    struct Case
    {
        int jobs;
        unsigned hardware;
    };
    for (const Case c : {Case{1, 8}, Case{5, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.jobs << " jobs, " << c.hardware << " threads");
        SkinJobFixture fixture(c.jobs);
        SkinSolveRecorder recorder;
        SkinCountingStarter starter;
        ScopedSkinServiceOverride installed(recorder.service());
        skinSolveMeshJobs(fixture.jobs, starter.threads(c.hardware));
        EXPECT_EQ(starter.started.load(), 0);
        ASSERT_EQ(recorder.order.size(), std::size_t(c.jobs));
        for (int i = 0; i < c.jobs; ++i) {
            EXPECT_EQ(recorder.order[std::size_t(i)], &fixture.meshes[std::size_t(i)]);
            EXPECT_EQ(recorder.threads[&fixture.meshes[std::size_t(i)]],
                      std::this_thread::get_id());
            EXPECT_EQ(fixture.jobs[std::size_t(i)].result,
                      std::vector<QPointF>{QPointF(double(i), 1.0)});
        }
    }
}

TEST(SkinSolveJobs, ThreeJobsOnEightThreadsStartTwoWorkersAndSolveEachJobOnce)
{
    SkinJobFixture fixture(3);
    SkinSolveRecorder recorder;
    SkinCountingStarter starter;
    ScopedSkinServiceOverride installed(recorder.service());
    skinSolveMeshJobs(fixture.jobs, starter.threads(8));
    EXPECT_EQ(starter.started.load(), 2) << "the caller is the third thread";
    for (int i = 0; i < 3; ++i) {
        const SkinMesh* mesh = &fixture.meshes[std::size_t(i)];
        EXPECT_EQ(recorder.solves[mesh], 1) << i;
        EXPECT_EQ(fixture.jobs[std::size_t(i)].result,
                  std::vector<QPointF>{QPointF(double(i), 1.0)});
    }
}

TEST(SkinSolveJobs, ManyJobsAreEachSolvedOnceOnAsManyThreadsAsPlanned)
{
    const unsigned hardware = skinJobTestThreads();
    SkinJobFixture fixture(64);
    // A job without a mesh is skipped and keeps what it held.
    fixture.jobs[10].mesh = nullptr;
    fixture.jobs[10].result = {QPointF(-7.0, -7.0)};
    SkinSolveRecorder recorder;
    SkinCountingStarter starter;
    ScopedSkinServiceOverride installed(recorder.service());
    skinSolveMeshJobs(fixture.jobs, starter.threads(hardware));
    EXPECT_EQ(starter.started.load(), int(hardware) - 1);
    EXPECT_EQ(recorder.order.size(), 63u);
    for (int i = 0; i < 64; ++i) {
        if (i == 10) {
            EXPECT_EQ(fixture.jobs[10].result, std::vector<QPointF>{QPointF(-7.0, -7.0)});
            continue;
        }
        EXPECT_EQ(recorder.solves[&fixture.meshes[std::size_t(i)]], 1) << i;
        EXPECT_EQ(fixture.jobs[std::size_t(i)].result,
                  std::vector<QPointF>{QPointF(double(i), 1.0)})
            << i;
    }
}

TEST(SkinSolveJobs, AWorkerThatCannotStartLeavesItsShareToTheOthers)
{
    const unsigned hardware = skinJobTestThreads();
    for (int refuse : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "start " << refuse << " refused");
        SkinJobFixture fixture(20);
        SkinSolveRecorder recorder;
        SkinCountingStarter starter;
        starter.refuse = refuse;
        ScopedSkinServiceOverride installed(recorder.service());
        EXPECT_NO_THROW(skinSolveMeshJobs(fixture.jobs, starter.threads(hardware)));
        EXPECT_EQ(starter.started.load(), refuse - 1);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(recorder.solves[&fixture.meshes[std::size_t(i)]], 1) << i;
            EXPECT_EQ(fixture.jobs[std::size_t(i)].result,
                      std::vector<QPointF>{QPointF(double(i), 1.0)})
                << i;
        }
    }
}

TEST(SkinSolveJobs, ASolveThatThrowsReachesTheCallerAfterTheOtherJobs)
{
    const unsigned hardware = skinJobTestThreads();
    for (unsigned threads : {1u, hardware}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        SkinJobFixture fixture(12);
        fixture.jobs[5].result = {QPointF(3.0, 3.0)};
        SkinSolveRecorder recorder;
        recorder.throwFor = &fixture.meshes[5];
        SkinCountingStarter starter;
        ScopedSkinServiceOverride installed(recorder.service());
        EXPECT_THROW(skinSolveMeshJobs(fixture.jobs, starter.threads(threads)), std::runtime_error);
        // Every job but the failed one is solved; the failed one holds nothing half-done.
        EXPECT_EQ(recorder.order.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            const std::vector<QPointF> want =
                i == 5 ? std::vector<QPointF>{} : std::vector<QPointF>{QPointF(double(i), 1.0)};
            EXPECT_EQ(fixture.jobs[std::size_t(i)].result, want) << i;
        }
    }
}

TEST(SkinSolveJobs, MeshesMovedRigidlyAreSolvedAlikeOnEveryThread)
{
    // The skin's own solvers, many at once: a host and a bone beside it, both turned 30 degrees
    // about the origin and moved by (40, -15), carry every vertex of a 100 x 100 picture the same
    // way. Half the jobs ask for the flexi solver; pairs share a solve key.
    const double angle = M_PI / 6.0;
    const auto moved = [&](const QPointF& p) {
        return QPointF(std::cos(angle) * p.x() - std::sin(angle) * p.y() + 40.0,
                       std::sin(angle) * p.x() + std::cos(angle) * p.y() - 15.0);
    };
    const auto pose = [&](QPointF a, QPointF b, bool host, bool flexi) {
        SkinBonePose p;
        p.segmentId = host ? 1 : 2;
        p.isHost = host;
        p.flexi = flexi;
        p.restStart = a;
        p.restEnd = b;
        p.liveStart = moved(a);
        p.liveEnd = moved(b);
        skinFinalizePose(p);
        return p;
    };
    const int count = 24;
    std::vector<SkinMesh> meshes(static_cast<std::size_t>(count));
    std::vector<SkinMeshSolveJob> jobs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SkinMesh& mesh = meshes[std::size_t(i)];
        skinMakeGridMesh(0.0, 0.0, 100.0, 100.0, 12 + i % 3, 12, nullptr, nullptr, mesh);
        mesh.stamp = 0x51A0 + std::uint64_t(i);
        SkinMeshSolveJob& job = jobs[std::size_t(i)];
        const bool flexi = i % 2 == 1;
        job.poses = {pose({20, 30}, {80, 30}, false, flexi), pose({0, 50}, {100, 50}, true, flexi)};
        job.mesh = &mesh;
        job.hasSpace = true;
        job.space.size = QPointF(100.0, 100.0);
        job.solveKey = 0x5B00000000ULL + std::uint64_t(i / 2);
    }
    skinSolveMeshJobs(jobs, SkinJobThreads{skinJobTestThreads(), {}});
    for (int i = 0; i < count; ++i) {
        const SkinMesh& mesh = meshes[std::size_t(i)];
        const std::vector<QPointF>& result = jobs[std::size_t(i)].result;
        ASSERT_EQ(result.size(), mesh.vertices.size()) << i;
        for (std::size_t v = 0; v < result.size(); ++v) {
            const QPointF want = moved(mesh.vertices[v]);
            ASSERT_NEAR(result[v].x(), want.x(), 1e-4) << i << " vertex " << v;
            ASSERT_NEAR(result[v].y(), want.y(), 1e-4) << i << " vertex " << v;
        }
    }
}
