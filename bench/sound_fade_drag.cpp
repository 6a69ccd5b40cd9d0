// The fade editor of a 10-minute clip (the mix format: 44.1 kHz stereo, 32-bit, about 212 MB of
// samples) in a 320 x 58 editor.
// - "Drag": one drag of the fade-in handle over 100 mouse moves, each followed by a paint, as
//   the screen shows it. The waveform picture is built before the timing and never again during
//   the drag (the "builds" counter stays at 1); a move costs the envelope, the handles and a copy
//   of the cached picture.
// - "Picture": building the waveform picture once (the editor's width changes on every
//   iteration): one min/max query of the first channel per column, over the whole clip.
// Measured here under a load of about 14 (offscreen platform): a drag of 100 moves 14.1 ms, 0.14 ms
// a move with its paint (0.09 ms of CPU), the picture built once; building the picture 73 ms.
#include <benchmark/benchmark.h>

#include "sound/sound_track.h"
#include "widgets/sound_fade_widget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <memory>

namespace {

const std::shared_ptr<const TSoundTrack>& benchTenMinuteClip()
{
    static const std::shared_ptr<const TSoundTrack> clip = [] {
        const int frames = 44100 * 600;
        std::shared_ptr<TSoundTrack> t(TSoundTrack::create(44100, 32, 2, frames, true, 1));
        auto* v = reinterpret_cast<qint32*>(t->getBuffer());
        for (int i = 0; i < frames; ++i) {
            const auto s = qint32(std::sin(i * 0.03) * (0.2 + 0.8 * (i % 88200) / 88200.0) * 1.5e9);
            v[2 * i] = s;
            v[2 * i + 1] = -s;
        }
        return std::shared_ptr<const TSoundTrack>(t);
    }();
    return clip;
}

void sendMouse(SoundFadeWidget& editor, QEvent::Type type, int x, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF at(x, 15);
    QMouseEvent event(type, at, editor.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&editor, &event);
}

void BM_FadeHandleDrag100Moves(benchmark::State& state)
{
    SoundFadeWidget editor;
    editor.resize(320, 58);
    editor.setClipDurationMs(600000);
    editor.setSharedWaveformTrack(benchTenMinuteClip());
    QImage screen(editor.size(), QImage::Format_ARGB32_Premultiplied);
    editor.render(&screen);
    for (auto _ : state) {
        sendMouse(editor, QEvent::MouseButtonPress, 8, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 100; ++i) {
            sendMouse(editor, QEvent::MouseMove, 10 + (i * 3) % 280, Qt::NoButton, Qt::LeftButton);
            editor.render(&screen);
        }
        sendMouse(editor, QEvent::MouseButtonRelease, 100, Qt::LeftButton, Qt::NoButton);
        editor.setFades(0, 0, 0, 0);
    }
    state.counters["builds"] = editor.waveformBuilds();
    // Seconds a move, paint included.
    state.counters["per_move"] =
        benchmark::Counter(double(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FadeHandleDrag100Moves)->Unit(benchmark::kMillisecond);

void BM_FadeWaveformPicture(benchmark::State& state)
{
    SoundFadeWidget editor;
    editor.resize(320, 58);
    editor.setClipDurationMs(600000);
    editor.setSharedWaveformTrack(benchTenMinuteClip());
    QImage screen(QSize(321, 58), QImage::Format_ARGB32_Premultiplied);
    int width = 320;
    for (auto _ : state) {
        width = width == 320 ? 321 : 320;
        editor.resize(width, 58);
        editor.render(&screen);
    }
}
BENCHMARK(BM_FadeWaveformPicture)->Unit(benchmark::kMillisecond);

} // namespace
