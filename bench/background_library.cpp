// What opening the background library costs over 50 built-in 4K pictures: the first open decodes
// every picture once to make its thumbnail in the cache, every later open reads the thumbnails
// only (the aim: under 0.3 s).
#include <benchmark/benchmark.h>

#include "panels/backgrounds.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kPictures = 50;

// 50 pictures of 3840 x 2160 in a few category folders of a built-in root, made once per run:
// a gradient with shapes and grain, so that the JPEG coder has a photograph's work to do.
struct BuiltInPictures
{
    QTemporaryDir dir;
    QString builtIn = dir.filePath(QStringLiteral("builtin"));
    QString user = dir.filePath(QStringLiteral("user"));

    BuiltInPictures()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < kPictures; ++i) {
            const QString folder = builtIn + QStringLiteral("/Set%1").arg(i % 5) + QLatin1Char('/');
            QDir().mkpath(folder);
            QImage image(3840, 2160, QImage::Format_RGB32);
            QPainter p(&image);
            QLinearGradient sky(0, 0, 0, image.height());
            sky.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 200));
            sky.setColorAt(1, QColor::fromHsv((i * 37 + 90) % 360, 160, 90));
            p.fillRect(image.rect(), sky);
            p.setPen(Qt::NoPen);
            for (int s = 0; s < 60; ++s) {
                p.setBrush(QColor::fromHsv(random.bounded(360), 140, 220, 120));
                p.drawEllipse(QPointF(random.bounded(3840), random.bounded(2160)),
                              20 + random.bounded(400), 20 + random.bounded(300));
            }
            p.end();
            for (int y = 0; y < image.height(); y += 3) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); x += 3)
                    line[x] ^= random.bounded(0x10) * 0x010101u;
            }
            image.save(folder + QStringLiteral("picture%1.jpg").arg(i, 2, 10, QChar('0')), "JPEG",
                       90);
        }
        QDir().mkpath(user);
    }
};

BuiltInPictures& pictures()
{
    static BuiltInPictures made;
    return made;
}

void BM_BackgroundLibraryFirstOpen(benchmark::State& state)
{
    BuiltInPictures& set = pictures();
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cache;
        state.ResumeTiming();
        Backgrounds dialog(set.builtIn, set.user, cache.path());
        made = dialog.thumbnailsMade();
        benchmark::DoNotOptimize(dialog.getTiles().size());
        // A figure of an open that did not make every thumbnail measures something else.
        if (made != kPictures || int(dialog.getTiles().size()) != kPictures) {
            state.SkipWithError("the first open did not make one thumbnail per picture");
            break;
        }
    }
    state.counters["pictures"] = kPictures;
    state.counters["thumbnails_made"] = made;
}
BENCHMARK(BM_BackgroundLibraryFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackgroundLibraryNextOpen(benchmark::State& state)
{
    BuiltInPictures& set = pictures();
    QTemporaryDir cache;
    {
        // The first open, untimed.
        Backgrounds first(set.builtIn, set.user, cache.path());
        if (first.thumbnailsMade() != kPictures) {
            state.SkipWithError("the first open did not make one thumbnail per picture");
            return;
        }
    }
    int made = 0;
    for (auto _ : state) {
        Backgrounds dialog(set.builtIn, set.user, cache.path());
        made = dialog.thumbnailsMade();
        benchmark::DoNotOptimize(dialog.getTiles().size());
        // An open that decoded a picture again measures something else.
        if (made != 0 || int(dialog.getTiles().size()) != kPictures) {
            state.SkipWithError("the next open made thumbnails again instead of reading them");
            break;
        }
    }
    state.counters["pictures"] = kPictures;
    state.counters["thumbnails_made"] = made;
}
BENCHMARK(BM_BackgroundLibraryNextOpen)->Unit(benchmark::kMillisecond);

} // namespace
