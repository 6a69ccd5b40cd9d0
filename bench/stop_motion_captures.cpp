// What a long stop-motion timeline costs: 5000 captures (one small JPEG each in LiveView).
// - A window update after a jump of the playhead across the timeline (ms against 5 ms): it must
//   find capture positions by index, not by searching the image list.
// - Scrubbing one capture at a time: the most decode threads that ever ran at once (a capped
//   pool, however fast the playhead moves).
// - Rebuilding the layer from a folder of 2000 stills: the time per frame.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/stopmotion/stop_motion_document.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int kCaptures = 5000;
constexpr int kStills = 2000;
using BenchClock = std::chrono::steady_clock;

QByteArray smallJpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return jpeg;
}

QString captureName(int i)
{
    return QStringLiteral("stopmo_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// A stop-motion layer of kCaptures captures, one key each, with their files in LiveView.
void buildCaptures(Director& d, const QString& root)
{
    CaptureStore& store = *StopMotionSession::instance().captureStore();
    store.setRootPath(root);
    store.ensureFolders();
    const QByteArray jpeg = smallJpeg();
    d.layers.assign(1, Layer());
    d.layers[0].role = 1;
    d.images.clear();
    d.imageGroups.clear();
    ImageGroup group;
    group.GroupId = 1;
    for (int i = 0; i < kCaptures; ++i) {
        Image image;
        image.ImageId = i + 1;
        image.CaptureFileName = captureName(i);
        QFile file(store.pathFor(image.CaptureFileName, CaptureStore::LiveView));
        if (file.open(QIODevice::WriteOnly))
            file.write(jpeg);
        d.images.push_back(image);
        group.ImageIds.push_back(image.ImageId);
        Figure figure;
        figure.id = 1;
        Segment segment;
        segment.id = 1;
        segment.imageGroupId = 1;
        segment.imageIndex = i;
        figure.segments.push_back(segment);
        d.layers[0].frames[i].figures.push_back(figure);
    }
    d.imageGroups.push_back(group);
    d.activeLayer = 0;
    d.playhead = 0;
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
}

void settle(Director& d)
{
    d.stopMotion().decodePool.waitForDone();
    QCoreApplication::sendPostedEvents();
}

double stopMotionCapturesMillisSince(BenchClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Answers the folder dialog with one folder and every question with yes.
class FolderAnswer : public UserMessages
{
public:
    explicit FolderAnswer(QString folder) : m_folder(std::move(folder)) {}
    void showMessage(const QString&) override {}
    SaveAnswer askSaveDiscardCancel(QWidget*, const QString&, const QString&) override
    {
        return SaveAnswer::Discard;
    }
    bool askYesNo(QWidget*, const QString&, const QString&, bool) override { return true; }
    QString askFolder(QWidget*, const QString&, const QString&) override { return m_folder; }

private:
    QString m_folder;
};

} // namespace

// A jump of the playhead to a far capture: the window update on the GUI thread.
static void BM_StopMotionWindowAfterJump(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    QTemporaryDir folder;
    buildCaptures(d, folder.path());
    settle(d);
    double worst = 0.0;
    int jump = 0;
    for (auto _ : state) {
        jump = (jump + 1777) % kCaptures;
        const auto start = BenchClock::now();
        d.playhead = jump;
        d.manageStopMotionImages();
        worst = std::max(worst, stopMotionCapturesMillisSince(start));
        state.PauseTiming();
        settle(d);
        state.ResumeTiming();
    }
    state.counters["worst_update_ms"] = worst;
    state.counters["target_ms"] = 5.0;
    state.counters["resident_captures"] = d.stopMotion().residentCaptures.size();
    StopMotionSession::instance().captureStore()->clear();
}
BENCHMARK(BM_StopMotionWindowAfterJump)->Iterations(50)->Unit(benchmark::kMillisecond);

// Scrubbing through every capture as fast as the GUI thread can move: decode threads at once.
static void BM_StopMotionScrubDecodeThreads(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    QTemporaryDir folder;
    buildCaptures(d, folder.path());
    for (auto _ : state) {
        for (int i = 0; i < kCaptures; i += 3) {
            d.playhead = i;
            d.manageStopMotionImages();
            QCoreApplication::sendPostedEvents();
        }
        settle(d);
    }
    state.counters["peak_decode_threads"] = d.stopMotion().decodePool.peakRunning();
    state.counters["thread_cap"] = CaptureDecodePool::kMaxThreads;
    StopMotionSession::instance().captureStore()->clear();
}
BENCHMARK(BM_StopMotionScrubDecodeThreads)->Iterations(1)->Unit(benchmark::kMillisecond);

// File > Import > Rebuild Stop Motion from Images Folder over kStills stills.
static void BM_StopMotionRebuildFromFolder(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString images = folder.path() + QStringLiteral("/Shot_StopMotion/Images");
    QDir().mkpath(images);
    const QByteArray jpeg = smallJpeg();
    for (int i = 0; i < kStills; ++i) {
        QFile file(images + QLatin1Char('/') + captureName(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(jpeg);
    }
    FolderAnswer answer(images);
    UserMessages* before = installUserMessages(&answer);
    double perFrame = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Director::resetInstance();
        state.ResumeTiming();
        const auto start = BenchClock::now();
        Director::instance().rebuildStopMotionFromFolder();
        perFrame = stopMotionCapturesMillisSince(start) / kStills;
    }
    installUserMessages(before);
    state.counters["ms_per_frame"] = perFrame;
    state.counters["frames"] = Director::instance().stopMotionCaptureCount();
    StopMotionSession::instance().captureStore()->clear();
}
BENCHMARK(BM_StopMotionRebuildFromFolder)->Iterations(2)->Unit(benchmark::kMillisecond);
