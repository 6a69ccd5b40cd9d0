// How often the idle program holds up its GUI thread: the main window shown, nothing done for
// 10 s, and every gap between two turns of a 5 ms heartbeat on the GUI thread counted that came
// more than 16 ms late (target: none). Once in the animation workspace, where no camera is ever
// looked for, and once with the Stop Motion workspace open, where cameras are looked for every
// two seconds off the GUI thread. The program's own camera layers are in place (libgphoto2 and
// the system's webcams), with whatever is plugged in.
// Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software renderer under Xvfb
// here); on the offscreen platform it reports an error.
// Reported: stalls (gaps over 16 ms), longestMs (the longest gap less the heartbeat) and turns.
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "director/core/director.h"
#include "support/bench_gl_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kHeartbeatMs = 5;
constexpr int kIdleMs = 10000;
constexpr double kStallMs = 16.0;

struct IdleFigures
{
    int stalls = 0;
    double longestMs = 0.0;
    int turns = 0;
};

// Lets the event loop run for `ms` with a heartbeat on the GUI thread and measures its gaps.
IdleFigures idleFor(int ms)
{
    IdleFigures figures;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(kHeartbeatMs);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double late = double(now - last) / 1e6 - kHeartbeatMs;
        last = now;
        ++figures.turns;
        figures.longestMs = std::max(figures.longestMs, late);
        if (late > kStallMs)
            ++figures.stalls;
    });
    heartbeat.start();
    // The program's own event loop, idle: it sleeps until something is due.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    heartbeat.stop();
    return figures;
}

void runIdle(benchmark::State& state, bool stopMotion)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    QTemporaryDir folder;
    MainWindow window;
    window.resize(1400, 900);
    if (!showAndWaitForExposure(window)) {
        state.SkipWithError("the main window was not exposed");
        return;
    }
    if (stopMotion) {
        // The workspace wants a saved project: one in a folder of the bench's own.
        Director::instance().filePath = folder.filePath(QStringLiteral("Idle.vkproj"));
        window.setWorkspaceMode(MainWindow::StopMotion);
        if (window.workspaceMode() != MainWindow::StopMotion) {
            state.SkipWithError("the Stop Motion workspace did not open");
            return;
        }
    }
    // What showing the window or the workspace started settles first.
    idleFor(1000);
    IdleFigures figures;
    for (auto _ : state) {
        figures = idleFor(kIdleMs);
        state.SetIterationTime(kIdleMs / 1000.0);
    }
    state.counters["stalls"] = figures.stalls;
    state.counters["longestMs"] = figures.longestMs;
    state.counters["turns"] = figures.turns;
    if (stopMotion)
        window.setWorkspaceMode(MainWindow::Animation);
}

void BM_IdleProgramGuiStalls(benchmark::State& state)
{
    runIdle(state, false);
}
BENCHMARK(BM_IdleProgramGuiStalls)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleStopMotionWorkspaceGuiStalls(benchmark::State& state)
{
    runIdle(state, true);
}
BENCHMARK(BM_IdleStopMotionWorkspaceGuiStalls)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
