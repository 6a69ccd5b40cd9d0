// Writing a minute of mouth cues onto a mouth segment of a long layer: 60 s of generated cues at
// 24 fps onto a layer of 2,000 content keys, as one undo step.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/properties/caddy_target.h"
#include "director/undo/undo.h"
#include "sound/sound_track.h"
#include "support/ink_scene.h"

namespace {

constexpr int kLipSyncApplyKeys = 2000;
constexpr int kLipSyncApplyFps = 24;
constexpr int kSoundStart = 100;

// Keys every second frame, each drawing figure 1 with a mouth segment 5 on image group 3.
int buildLipSyncScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.fps = kLipSyncApplyFps;
    Segment mouth;
    mouth.id = 5;
    mouth.imageGroupId = 3;
    Figure figure;
    figure.id = 1;
    figure.segments.push_back(mouth);
    Frame key;
    key.figures.push_back(figure);
    d.layers.assign(1, Layer());
    for (int i = 0; i < kLipSyncApplyKeys; ++i)
        d.layers[0].frames[2 * i] = key;
    ImageGroup group;
    group.GroupId = 3;
    for (int i = 0; i < 10; ++i)
        group.ImageIds.push_back(100 + i);
    d.imageGroups = {group};
    SoundKeyframe voice;
    voice.path = QStringLiteral("/bench/voice.wav");
    d.addLoadedSound(voice.path, TSoundTrack::create(44100, 32, 2, 60 * 44100, true, 1));
    return d.soundClips.insert(kSoundStart, voice);
}

// A cue every 3 tool frames over 60 s at 24 fps, cycling through the shapes.
Director::LipSyncCues minuteOfCues()
{
    static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "X"};
    Director::LipSyncCues cues;
    for (int f = 1, i = 0; f <= 60 * kLipSyncApplyFps + 1; f += 3, ++i)
        cues.emplace_back(f, QString::fromLatin1(names[i % 9]));
    cues.emplace_back(60 * kLipSyncApplyFps + 1, QStringLiteral("X"));
    return cues;
}

} // namespace

static void BM_LipSyncMinuteOnto2000Keys(benchmark::State& state)
{
    const int sound = buildLipSyncScene();
    Director& d = Director::instance();
    CaddyTarget target;
    target.valid = true;
    target.layer = 0;
    target.figureId = 1;
    target.segmentId = 5;
    target.isImageGroup = true;
    target.targetId = 3;
    target.count = 10;
    const Director::LipSyncCues cues = minuteOfCues();
    const QHash<QString, int> shapes{{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4},
                                     {"f", 5}, {"g", 6}, {"h", 7}, {"x", 8}};
    const std::size_t keysBefore = d.layers[0].frames.size();
    std::size_t keysAfter = 0;
    std::size_t heapBefore = 0;
    std::size_t heapGrowth = 0;
    for (auto _ : state) {
        heapBefore = benchscene::heapBytesInUse();
        if (!d.applyLipSyncToSegment(target, cues, shapes, sound, 0, nullptr, nullptr))
            state.SkipWithError("apply failed");
        state.PauseTiming();
        heapGrowth = benchscene::heapBytesInUse() - heapBefore;
        keysAfter = d.layers[0].frames.size();
        Undo::instance().undoIt();
        state.ResumeTiming();
    }
    // The undo record holds the layer's keys before and after the apply.
    state.counters["record frames"] = double(keysBefore + keysAfter);
    state.counters["record KiB"] = double(heapGrowth) / 1024.0;
    state.counters["switches"] = double(keysAfter - keysBefore);
}
BENCHMARK(BM_LipSyncMinuteOnto2000Keys)->Unit(benchmark::kMillisecond);
