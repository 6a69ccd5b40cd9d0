// A minute of generated mouth drawn onto the timeline: 60 s of cues at 24 fps turned into a drawn
// mouth on every frame (1,440 keys) of a layer that held one key, as one undo step (target
// < 1 s). Also reported: the heap the new keys and their undo record take, and how much the
// saved project grows.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "sound/sound_track.h"
#include "support/ink_scene.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int kGeneratedMouthTimelineFps = 24;
constexpr int kSeconds = 60;

int buildMouthScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.fps = kGeneratedMouthTimelineFps;
    Segment mouth;
    mouth.id = 5;
    mouth.angle = 1.5707963267948966;
    mouth.length = 80.0;
    mouth.buildLocation();
    Figure figure;
    figure.id = 1;
    figure.segments.push_back(mouth);
    Frame key;
    key.figures.push_back(figure);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = key;
    d.selectedFigures = {1};
    d.selectedSegment = 5;
    SoundKeyframe voice;
    voice.path = QStringLiteral("/bench/voice.wav");
    d.addLoadedSound(voice.path, TSoundTrack::create(44100, 32, 2, kSeconds * 44100, true, 1));
    return d.soundClips.insert(0, voice);
}

// A cue every 3 tool frames over the minute, cycling through the ten mouth cues.
Director::LipSyncCues minuteOfMouthCues()
{
    static const char* names[] = {"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "etc", "rest"};
    Director::LipSyncCues cues;
    for (int f = 1, i = 0; f <= kSeconds * kGeneratedMouthTimelineFps + 1; f += 3, ++i)
        cues.emplace_back(f, QString::fromLatin1(names[i % 10]));
    cues.emplace_back(kSeconds * kGeneratedMouthTimelineFps + 1, QStringLiteral("rest"));
    return cues;
}

qint64 savedSize(Director& d, const QString& path)
{
    if (!d.saveXml(d.layers, false, path, false, nullptr))
        return -1;
    return QFileInfo(path).size();
}

} // namespace

static void BM_GeneratedMouthMinute(benchmark::State& state)
{
    const int sound = buildMouthScene();
    Director& d = Director::instance();
    const Director::LipSyncCues cues = minuteOfMouthCues();
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    std::size_t keys = 0;
    std::size_t heapGrowth = 0;
    for (auto _ : state) {
        const std::size_t heapBefore = benchscene::heapBytesInUse();
        if (!d.applyLipSyncGeneratedMouth(cues, false, sound, 0, GeneratedMouthLine, look, 1,
                                          nullptr))
            state.SkipWithError("apply failed");
        state.PauseTiming();
        heapGrowth = benchscene::heapBytesInUse() - heapBefore;
        keys = d.layers[0].frames.size();
        Undo::instance().undoIt();
        state.ResumeTiming();
    }
    QTemporaryDir folder;
    const qint64 before = savedSize(d, folder.filePath(QStringLiteral("before.vkproj")));
    d.applyLipSyncGeneratedMouth(cues, false, sound, 0, GeneratedMouthLine, look, 1, nullptr);
    const qint64 after = savedSize(d, folder.filePath(QStringLiteral("after.vkproj")));
    state.counters["keys"] = double(keys);
    state.counters["heap KiB"] = double(heapGrowth) / 1024.0;
    state.counters["file growth KiB"] = double(after - before) / 1024.0;
}
BENCHMARK(BM_GeneratedMouthMinute)->Unit(benchmark::kMillisecond);
