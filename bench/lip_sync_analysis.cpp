// Reading the mouth shapes out of a minute of speech with the program's own analyzer, as the
// lip-sync window waits for it behind its progress dialog (target under 1 s). The speech is eSpeak
// NG's, read back at the 44.1 kHz mono the window hands the analyzer.
#include <benchmark/benchmark.h>

#include "face/mouth_shape_analysis.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr double kSeconds = 60.0;

// A minute of speech, or nothing when eSpeak NG is not installed.
const std::vector<float>& minuteOfSpeech()
{
    static const std::vector<float> speech = [] {
        std::vector<float> out;
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("speech.wav"));
        QProcess speak;
        speak.start(QStringLiteral("espeak-ng"),
                    {QStringLiteral("-w"), wav,
                     QStringLiteral("Maybe Bob will find the old blue boat in the morning. She "
                                    "sells sea shells by the sea shore. Five very fine vans "
                                    "moved past. Please put the pepper back on the top shelf.")});
        if (!speak.waitForFinished(30000) || speak.exitCode() != 0)
            return out;
        TSoundTrack* loaded = nullptr;
        if (!TSoundTrackReader::load(wav, loaded) || !loaded)
            return out;
        const std::unique_ptr<TSoundTrack> spoken(loaded);
        const std::unique_ptr<TSoundTrack> track(TSop::resample(spoken.get(), 44100));
        if (!track || track->getChannelCount() != 1)
            return out;
        const qint32* samples = track->samples32();
        const int count = track->getSampleCount();
        while (out.size() < std::size_t(kSeconds * 44100))
            for (int i = 0; i < count && out.size() < std::size_t(kSeconds * 44100); ++i)
                out.push_back(float(samples[i] / 2147483648.0));
        return out;
    }();
    return speech;
}

} // namespace

static void BM_LipSyncAnalyzeAMinuteOfSpeech(benchmark::State& state)
{
    const std::vector<float>& speech = minuteOfSpeech();
    if (speech.empty()) {
        state.SkipWithError("espeak-ng could not speak the bench's text");
        return;
    }
    std::size_t cues = 0;
    for (auto _ : state) {
        const MouthShapeAnalysis analysis = analyzeMouthShapes(speech, 44100, 24);
        cues = analysis.cues.size();
        benchmark::DoNotOptimize(cues);
    }
    state.counters["cues"] = double(cues);
    state.counters["sound_s"] = kSeconds;
}
BENCHMARK(BM_LipSyncAnalyzeAMinuteOfSpeech)->Unit(benchmark::kMillisecond)->Iterations(3);
