// What importing pictures costs on the GUI thread: a numbered sequence of 3,000 PNG files picked
// by one file (target: within 30 s), and a 30-second 60 fps clip through the video import, timed
// against ffmpeg's own extraction of the same frames (target: within 1.5 times). Both are single
// cold runs, as a user meets them: the files are written fresh before timing.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "media/image_sequence.h"
#include "seams/recording_user_messages.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kSequenceFiles = 3000;

// One 640 x 360 PNG with some detail, written under every frame name.
QByteArray framePng()
{
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 360);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::black, 2));
    for (int x = 0; x < 640; x += 23)
        painter.drawLine(x, 0, 640 - x, 360);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

} // namespace

static void BM_ImportPngSequence(benchmark::State& state)
{
    QTemporaryDir folder;
    const QByteArray png = framePng();
    for (int i = 1; i <= kSequenceFiles; ++i) {
        QFile file(folder.filePath(QStringLiteral("shot_%1.png").arg(i, 4, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(png);
    }
    double seconds = 0.0;
    int imported = 0;
    for (auto _ : state) {
        Director::resetInstance();
        Director& d = Director::instance();
        QElapsedTimer timer;
        timer.start();
        // As the command does: one pick grows to its sequence, then every file is imported.
        const QList<QString> paths =
            ImageSequence::resolveImportPaths({folder.filePath(QStringLiteral("shot_0001.png"))});
        imported = d.importImageSequenceFromPaths(paths, QString());
        seconds = timer.elapsed() / 1000.0;
    }
    state.counters["files"] = imported;
    state.counters["seconds"] = seconds;
    state.counters["target_s"] = 30.0;
}
BENCHMARK(BM_ImportPngSequence)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_ImportVideoAgainstFfmpeg(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("clip.mp4"));
    if (!runFfmpeg({"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=d=30:r=60:s=1280x720",
                    "-pix_fmt", "yuv420p", video})) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    // ffmpeg alone: the same frames, the same quality, into a folder of its own.
    const QString plain = folder.filePath(QStringLiteral("plain"));
    QDir().mkpath(plain);
    QElapsedTimer timer;
    timer.start();
    runFfmpeg({"-v", "error", "-y", "-i", video, "-vf", "fps=60", "-q:v", "2",
               plain + QStringLiteral("/frame_%04d.jpg")});
    const double ffmpegSeconds = timer.elapsed() / 1000.0;

    double importSeconds = 0.0;
    int imported = 0;
    for (auto _ : state) {
        Director::resetInstance();
        Director& d = Director::instance();
        d.fps = 60;
        d.filePath = folder.filePath(QStringLiteral("Bench.vkproj"));
        RecordingUserMessages messages;
        messages.fileAnswers.push_back(video);
        UserMessages* before = installUserMessages(&messages);
        timer.restart();
        d.importVideo(false);
        importSeconds = timer.elapsed() / 1000.0;
        installUserMessages(before);
        imported = d.layers.empty() ? 0 : static_cast<int>(d.layers.back().frames.size());
    }
    state.counters["frames"] = imported;
    state.counters["ffmpeg_s"] = ffmpegSeconds;
    state.counters["import_s"] = importSeconds;
    state.counters["ratio"] = ffmpegSeconds > 0.0 ? importSeconds / ffmpegSeconds : 0.0;
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_ImportVideoAgainstFfmpeg)->Iterations(1)->Unit(benchmark::kSecond);
