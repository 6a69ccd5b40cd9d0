// What starting the program costs a person: from launching the process to the main window's
// first frame on screen (canvas included), to the start-up dialog painted and taking input, and
// to the new scene that its "New Project" makes; with the resident memory at those points and its
// peak. Each iteration starts the program afresh in its own process (startup_probe, which runs
// the program's own start-up steps) with first-run settings: a fresh settings folder, while the
// caches (fonts, shaders) stay from the first iteration as on a person's machine.
// Needs a display: ./vk bench starts Xvfb when there is none; the program runs on xcb there.
// Reported (medians of the iterations): visibleMs, usableMs, newSceneMs, builtMs (the window
// object exists), usableMB, rssMB (one second after the new scene; libMB of it file-backed code and
// data, ownMB the program's own memory), peakMB; the time column is
// the time to usable.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// One start: the probe's figures by name, times in ms from the launch and memory in MB; empty
// with the reason in `error` when the start failed.
std::map<std::string, double> startOnce(const QString& probe, const QString& home, QString* error)
{
    QDir(home + QStringLiteral("/.config")).removeRecursively();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(env);
    const long long launchNs = nowNs();
    process.start(probe, {});
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("the probe did not finish");
        return {};
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("startup-probe (.*)")).match(out);
    if (process.exitCode() != 0 || !line.hasMatch()) {
        *error = QStringLiteral("probe exit %1: %2")
                     .arg(process.exitCode())
                     .arg(QString::fromLocal8Bit(process.readAllStandardError()).right(400));
        return {};
    }
    std::map<std::string, double> figures;
    for (const QString& field : line.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        const double value = field.section(QLatin1Char('='), 1).toDouble();
        if (name.endsWith(QLatin1String("KB")))
            figures[name.chopped(2).toStdString() + "MB"] = value / 1024.0;
        else
            figures[name.toStdString() + "Ms"] = (value - double(launchNs)) / 1e6;
    }
    return figures;
}

} // namespace

static void BM_StartUpNewScene(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs a display (./vk bench starts Xvfb)");
        return;
    }
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe");
    QTemporaryDir home;
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state) {
        QString error;
        const auto figures = startOnce(probe, home.path(), &error);
        if (figures.empty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        for (const auto& [name, value] : figures)
            runs[name].push_back(value);
        state.SetIterationTime(figures.at("usableMs") / 1000.0);
    }
    for (const auto& [name, values] : runs)
        state.counters[name] = median(values);
}
BENCHMARK(BM_StartUpNewScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
