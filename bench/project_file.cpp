// What saving and opening a large project costs: the copy of the scene taken on the GUI thread,
// the whole save (synchronous, and through the save thread as the user's Save runs it) against
// serialising, compressing and writing the same bytes, and opening a 500-key backup, which
// carries no thumbnails. The scene has 500 keys of one ink figure each; the argument
// is the strokes per key (400 gives a document of about 100 MB; the "xmlMB" counter says). The
// opens read on workers: their time is the whole wait, their CPU column the GUI thread's share.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "project/project_save.h"
#include "project/scene_load.h"
#include "project/scene_snapshot.h"
#include "support/ink_scene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/resource.h>

namespace {

constexpr int kProjectFileKeys = 500;

void resetSceneWithKeys(int strokesPerKey)
{
    benchscene::resetSceneWithInk(1);
    Director& d = Director::instance();
    const Figure figure = benchscene::inkFigure(1, strokesPerKey);
    for (int key = 0; key < kProjectFileKeys; ++key) {
        Frame frame;
        frame.figures.push_back(figure);
        d.layers[0].frames[key] = frame;
    }
}

QString benchProjectPath()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/vk_project_bench");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/scene.vkproj");
}

} // namespace

static void BM_SaveSnapshotOnGuiThread(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    for (auto _ : state) {
        SceneSnapshot snapshot =
            d.buildSceneSnapshot(d.layers, false, benchProjectPath(), true, nullptr);
        benchmark::DoNotOptimize(snapshot.layers.data());
    }
}
BENCHMARK(BM_SaveSnapshotOnGuiThread)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// The whole save, snapshot included; compare with the next benchmark for its overhead. The time
// column counts this thread only: "cpuMs" is the processor time of all threads per save (the
// save writes and compresses on several), a figure that a busy machine does not inflate.
static void BM_SaveWhole(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    const auto processCpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    const double cpuBefore = processCpuMs();
    for (auto _ : state)
        d.saveXml(d.layers, false, benchProjectPath(), true, nullptr);
    state.counters["cpuMs"] = (processCpuMs() - cpuBefore) / double(state.iterations());
    state.counters["fileMB"] = double(QFile(benchProjectPath()).size()) / 1e6;
}
BENCHMARK(BM_SaveWhole)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// Save as the user's command runs it: snapshot on this thread, the write on the save thread,
// and the wait for its completion.
static void BM_SaveOnThread(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.saveProjectTo(benchProjectPath()));
}
BENCHMARK(BM_SaveOnThread)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

static void BM_SerializeCompressWrite(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    const SceneSnapshot snapshot =
        d.buildSceneSnapshot(d.layers, false, benchProjectPath(), true, nullptr);
    state.counters["xmlMB"] = double(serializeSceneXml(snapshot, nullptr).size()) / 1e6;
    for (auto _ : state)
        writeFileWhole(serializeSceneContainer(snapshot), benchProjectPath());
}
BENCHMARK(BM_SerializeCompressWrite)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// Opening reads the whole file into a staging copy; the scene is not replaced here.
static void BM_Open500KeyProject(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    d.saveXml(d.layers, false, benchProjectPath(), true, nullptr);
    for (auto _ : state) {
        SceneLoad load;
        benchmark::DoNotOptimize(d.loadXml(benchProjectPath(), load));
    }
}
BENCHMARK(BM_Open500KeyProject)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// The whole open of a backup written by the autosave path (no preview reel, no thumbnails): the
// read into a staging copy and its hand-over to the scene, thumbnails rendered where missing.
static void BM_OpenBackupWhole(benchmark::State& state)
{
    resetSceneWithKeys(static_cast<int>(state.range(0)));
    Director& d = Director::instance();
    const QString backup = QFileInfo(benchProjectPath()).absolutePath() +
                           QStringLiteral("/scene_Dec_16_2026_11_30_pm.vkproj");
    d.saveSceneAsync(backup, false, false);
    d.joinSaveThread();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        d.filePath = QStringLiteral("Untitled");
        d.sceneModified = false;
        benchmark::DoNotOptimize(d.openProject(backup));
    }
}
BENCHMARK(BM_OpenBackupWhole)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
