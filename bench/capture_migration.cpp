// Moving the captures of an untitled project beside the saved project: 200 captures of 6 MB.
// - On one file system each file is renamed (target: well under a second for the lot).
// - From another file system (a memory file system to the disk) each file is copied whole on a
//   worker thread while the GUI thread keeps turning: the time, the throughput and how many
//   progress reports reached the GUI thread while it waited.
#include <benchmark/benchmark.h>

#include "stopmotion/stop_motion_session.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

namespace {

constexpr int kCaptures = 200;
constexpr int kBytes = 6 * 1024 * 1024;

// Fills the untitled folder with kCaptures photos of kBytes in Images.
bool fillTemporaryRoot(const QString& temporary)
{
    const QByteArray bytes(kBytes, 'j');
    if (!QDir().mkpath(temporary + "/Images"))
        return false;
    for (int i = 1; i <= kCaptures; ++i) {
        QFile file(temporary + QStringLiteral("/Images/stopmo_%1.jpg").arg(i, 4, 10, QChar('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

void runMigration(benchmark::State& state, const QString& privateBase, const QString& projects)
{
    StopMotionSession& session = StopMotionSession::instance();
    session.setTemporaryCaptureBase(privateBase);
    const QString temporary = session.temporaryCaptureRoot();
    if (temporary.isEmpty()) {
        state.SkipWithError("no private folder");
        return;
    }
    int reports = 0;
    QObject context;
    QObject::connect(&session, &StopMotionSession::migrationProgress, &context,
                     [&](int, int) { ++reports; });
    double ms = 0.0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString root =
            QDir(projects).filePath(QStringLiteral("Scene%1_StopMotion").arg(++round));
        if (!fillTemporaryRoot(temporary)) {
            state.SkipWithError("the disk is full");
            return;
        }
        reports = 0;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        session.migrateTemporaryCapturesIfNeeded(root);
        ms = timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        const bool arrived = QDir(root + "/Images").entryList(QDir::Files).size() == kCaptures &&
                             QDir(temporary + "/Images").entryList(QDir::Files).isEmpty();
        QDir(root).removeRecursively();
        state.ResumeTiming();
        if (!arrived) {
            state.SkipWithError("captures did not arrive");
            return;
        }
    }
    session.setTemporaryCaptureBase(QString());
    state.counters["ms"] = ms;
    state.counters["MB_per_s"] =
        ms > 0 ? (double(kCaptures) * kBytes / (1024.0 * 1024.0)) / (ms / 1000.0) : 0.0;
    state.counters["progress_reports"] = reports;
}

void BM_MigrateOnOneFileSystem(benchmark::State& state)
{
    QTemporaryDir dir;
    runMigration(state, dir.filePath("private"), dir.path());
}

void BM_MigrateAcrossFileSystems(benchmark::State& state)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        state.SkipWithError("no memory file system");
        return;
    }
    QTemporaryDir memory(QStringLiteral("/dev/shm/vk-bench-XXXXXX"));
    QTemporaryDir disk;
    runMigration(state, memory.filePath("private"), disk.path());
}

} // namespace

BENCHMARK(BM_MigrateOnOneFileSystem)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MigrateAcrossFileSystems)->Unit(benchmark::kMillisecond)->Iterations(1);
