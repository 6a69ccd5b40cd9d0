// Reading the mouth shapes out of a minute of speech with the program's own analyzer, as the
// lip-sync window waits for it behind its progress dialog: the analysis alone (target under 1 s),
// and the whole run of vellumkin-lipsync with each recognizer, as the window starts it (target
// under 10 s each). The speech is eSpeak NG's, read back at the 44.1 kHz mono the window hands the
// analyzer.
#include <benchmark/benchmark.h>

#include "face/lip_sync_tool.h"
#include "face/mouth_shape_analysis.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QCoreApplication>
#include <QFile>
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

namespace {

// Writes the minute as the window's 16-bit mono WAV.
bool writeMinute(const QString& path)
{
    const std::vector<float>& speech = minuteOfSpeech();
    if (speech.empty())
        return false;
    const auto le = [](QByteArray& out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xff));
    };
    QByteArray data;
    data.reserve(int(speech.size() * 2));
    for (const float v : speech)
        le(data, quint32(qint16(std::clamp(v * 32767.0f, -32768.0f, 32767.0f))) & 0xffff, 2);
    QByteArray wav("RIFF");
    le(wav, quint32(36 + data.size()), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, 1, 2);
    le(wav, 44100, 4);
    le(wav, 44100 * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, quint32(data.size()), 4);
    wav += data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

} // namespace

// The program's analyzer beside the benches' build: build/src/vellumkin-lipsync.
static void BM_LipSyncAnalyzeRunOfEachRecognizer(benchmark::State& state)
{
    const bool phonetic = state.range(0) == 1;
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../src/vellumkin-lipsync");
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("minute.wav"));
    if (!QFile::exists(program) || !writeMinute(wav)) {
        state.SkipWithError("no analyzer beside the benches, or espeak-ng could not speak");
        return;
    }
    const QStringList arguments = lipSyncToolArguments(dir.filePath(QStringLiteral("minute.dat")),
                                                       24, QString(), phonetic, wav);
    for (auto _ : state) {
        QProcess run;
        run.start(program, arguments);
        if (!run.waitForFinished(120000) || run.exitCode() != 0) {
            state.SkipWithError("the analyzer failed");
            return;
        }
    }
    state.SetLabel(phonetic ? "Phonetic (any language)" : "PocketSphinx (English)");
    state.counters["sound_s"] = kSeconds;
}
BENCHMARK(BM_LipSyncAnalyzeRunOfEachRecognizer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
