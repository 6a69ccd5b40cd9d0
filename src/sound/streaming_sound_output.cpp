/*
 * Plays a range of a track by copying it into m_buffer and handing it on to a sink from m_readPos.
 * A stream restarts the sink and is then fed by a timer that calls refill(); a scrub slice is
 * faded, gets a single refill() without the timer, and leaves a running sink of the same format
 * going so that it lines up behind earlier slices. The mutex has to be recursive, because play()
 * and setLooping() call refill() while they hold it. An empty m_buffer means there is nothing to
 * play, and makes a timer tick do nothing.
 */
#include "sound/streaming_sound_output.h"

#include "seams/clock.h"
#include "sound/sound_track.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRefillMs = 20;
// Four refill intervals, so one late tick does not empty a buffer of this size.
constexpr qint64 kStreamBufferUs = 80000;
constexpr qint64 kScrubBufferUs = 200000;
constexpr qint64 kScrubFadeUs = 4000;

// Copies through memcpy because p need not be aligned for V. The gain must lie in 0..1, or the
// cast could leave V's range; fractions are cut toward zero, so -5 at 0.5 gives -2.
template <typename V> void scaleValue(uchar* p, double g)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    v = static_cast<V>(v * g);
    std::memcpy(p, &v, sizeof v);
}

void scaleFrame(uchar* frame, const SoundSinkFormat& format, double g)
{
    for (int c = 0; c < format.channelCount; ++c) {
        uchar* p = frame + c * format.bytesPerSample();
        switch (format.sampleFormat) {
        case SoundSinkSampleFormat::Int16:
            scaleValue<qint16>(p, g);
            break;
        case SoundSinkSampleFormat::Int32:
            scaleValue<qint32>(p, g);
            break;
        // Unsigned samples rest at 128, so the gain applies to the distance from there: 200 at 0.5
        // is 72 * 0.5 + 128 = 164.
        case SoundSinkSampleFormat::UInt8: {
            const int v = std::clamp(static_cast<int>((int(*p) - 128) * g), -128, 127);
            *p = static_cast<uchar>(v + 128);
            break;
        }
        case SoundSinkSampleFormat::Unknown:
            break;
        }
    }
}

} // namespace

StreamingSoundOutput::StreamingSoundOutput(SoundSinkFactory factory,
                                           std::function<bool()> outputPresent)
    : m_outputPresent(std::move(outputPresent))
{
    // Has to come before the factory is moved from below, as the default depends on whether one
    // was given.
    if (!m_outputPresent)
        m_outputPresent = factory ? std::function<bool()>([] { return true; })
                                  : std::function<bool()>(&hasSystemSoundOutput);
    m_factory = factory ? std::move(factory) : SoundSinkFactory(&makeSystemSoundSink);
}

bool StreamingSoundOutput::installed() const
{
    return m_outputPresent();
}

StreamingSoundOutput::~StreamingSoundOutput()
{
    close();
}

SoundSinkFormat StreamingSoundOutput::formatOf(const TSoundTrack& track)
{
    SoundSinkFormat f;
    f.sampleRate = int(track.getSampleRate());
    f.channelCount = track.getChannelCount();
    switch (track.getBitsPerSample()) {
    case 8:
        f.sampleFormat = SoundSinkSampleFormat::UInt8;
        break;
    case 16:
        f.sampleFormat = SoundSinkSampleFormat::Int16;
        break;
    case 32:
        f.sampleFormat = SoundSinkSampleFormat::Int32;
        break;
    // The system's factory makes no sink for Unknown, so play() then returns false.
    default:
        f.sampleFormat = SoundSinkSampleFormat::Unknown;
        break;
    }
    return f;
}

void StreamingSoundOutput::fadeEnds(QByteArray& bytes, const SoundSinkFormat& format)
{
    const int frame = format.bytesPerFrame();
    if (format.sampleFormat == SoundSinkSampleFormat::Unknown || frame <= 0)
        return;
    const qint64 h = bytes.size() / frame;
    if (h < 2)
        return;
    // At most half the slice, so the two fades never overlap. At 48,000 Hz, 4 ms is 192 frames: in
    // a slice of 1,000 the gain rises from 0 to 191/192 over frames 0 to 191 and falls from 1 to
    // 1/192 over frames 808 to 999.
    const qint64 m = std::min(h / 2, std::max<qint64>(1, format.framesForDuration(kScrubFadeUs)));
    uchar* data = reinterpret_cast<uchar*>(bytes.data());
    for (qint64 k = 0; k < m; ++k) {
        scaleFrame(data + k * frame, format, double(k) / double(m));
        scaleFrame(data + (h - m + k) * frame, format, double(m - k) / double(m));
    }
}

// The timer goes first and the old sink is gone before the new one is made, so two sinks are never
// open together. Volume and buffer size are set before start(), since a QAudioSink ignores a
// buffer size given once it runs. When the factory fails, m_format keeps its old value, which is
// why callers test m_sink before comparing formats.
bool StreamingSoundOutput::replaceSink(const SoundSinkFormat& format, qint64 bufferBytes)
{
    m_refillTimer.reset();
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_sink = m_factory(format);
    if (!m_sink)
        return false;
    m_format = format;
    m_sink->setVolume(m_volume);
    m_sink->setBufferSize(bufferBytes);
    return m_sink->start();
}

bool StreamingSoundOutput::play(const TSoundTrack& track, long long firstSample,
                                long long endSample, bool loop, bool scrub)
{
    const long long n = track.getSampleCount();
    const long long a = std::min(std::max(firstSample, 0LL), std::max(n - 1, 0LL));
    const long long b = std::min(std::max(endSample, 0LL), std::max(n - 1, 0LL));
    // Ends given backwards are swapped: 500 and 200 play [200, 500).
    const long long from = std::min(a, b);
    const long long to = std::max(a, b);

    std::lock_guard lock(m_mutex);
    const SoundSinkFormat format = formatOf(track);
    const int size = track.getSampleSize();
    if (track.getBuffer() && to > from)
        m_buffer = QByteArray(reinterpret_cast<const char*>(track.getBuffer()) + from * size,
                              qsizetype((to - from) * size));
    else
        m_buffer.clear();
    m_failed = false;
    m_scrubbing = scrub;

    if (!scrub) {
        m_readPos = 0;
        m_looping = loop;
        bool started;
        // Starting a sink that already runs is intended: the system's sink drops its queue and
        // counts from zero again, so the new range replaces the old one.
        if (m_sink && m_format == format)
            started = m_sink->start();
        else
            started = replaceSink(format, format.bytesForDuration(kStreamBufferUs));
        if (!started) {
            m_buffer.clear();
            return false;
        }
        setupRefillTimer();
        // Fills at once instead of leaving the sink empty until the first tick.
        refill();
        return true;
    }

    fadeEnds(m_buffer, format);
    m_readPos = 0;
    m_looping = loop;
    m_refillTimer.reset();
    // Room for 200 ms or the whole slice, whichever is larger. At 48,000 Hz stereo 16-bit, 200 ms
    // is 38,400 bytes: a slice of 8,000 bytes asks for 38,400, one of 96,000 asks for 96,000.
    const qint64 needed =
        std::max<qint64>(format.bytesForDuration(kScrubBufferUs), m_buffer.size());
    bool started = true;
    if (m_sink && m_format == format) {
        if (m_sink->bufferSize() < needed)
            started = replaceSink(format, needed);
        else if (m_sink->isStopped())
            started = m_sink->start();
    } else {
        started = replaceSink(format, needed);
    }
    if (!started) {
        m_buffer.clear();
        return false;
    }
    refill();
    return true;
}

void StreamingSoundOutput::setupRefillTimer()
{
    m_refillTimer.reset();
    if (!m_sink)
        return;
    m_refillTimer = std::make_unique<ClockTimer>();
    m_refillTimer->setInterval(kRefillMs);
    // The timer is also the connection's context, so the connection ends with it. refill() must
    // not reset m_refillTimer, as that would destroy the timer inside its own signal.
    QObject::connect(
        m_refillTimer.get(), &ClockTimer::timeout, m_refillTimer.get(), [this]() { refill(); },
        Qt::DirectConnection);
    m_refillTimer->start();
}

void StreamingSoundOutput::refill()
{
    std::lock_guard lock(m_mutex);
    if (!m_sink || m_buffer.isEmpty())
        return;
    const int error = m_sink->error();
    // An underrun only means the sink ran dry, and the next write feeds it again. Any other error
    // drops the range and sets m_failed, which lasts until the next play().
    if (error != SoundSink::kNoError && error != SoundSink::kUnderrun) {
        m_buffer.clear();
        m_readPos = 0;
        m_failed = true;
        std::fprintf(stderr, "error %d\n", error);
        return;
    }
    qint64 free = m_sink->bytesFree();
    const qint64 size = m_buffer.size();
    // A looping range wraps as often as the free room needs: with 100 bytes, m_readPos at 90 and
    // 30 free, it writes 10, wraps, writes 20 and ends at 20. A range that does not loop stays in
    // m_buffer after its last byte, because isPlaying() needs its size.
    while (free > 0) {
        if (m_readPos >= size) {
            if (!m_looping)
                break;
            m_readPos = 0;
        }
        const qint64 chunk = std::min(size - m_readPos, free);
        // What the sink refuses stays here for the next refill.
        const qint64 taken =
            std::clamp<qint64>(m_sink->write(m_buffer.constData() + m_readPos, chunk), 0, chunk);
        m_readPos += taken;
        if (taken < chunk)
            break;
        free -= chunk;
    }
}

void StreamingSoundOutput::stop()
{
    std::lock_guard lock(m_mutex);
    // A stream has handed the sink up to a second ahead: that goes, and only what the device
    // itself holds plays out. Scrub slices queue behind each other and all play.
    if (!m_scrubbing && m_sink)
        m_sink->discardQueued();
    // The timer may keep running; its ticks find the buffer empty and return.
    m_buffer.clear();
    m_readPos = 0;
}

void StreamingSoundOutput::stopPlayback()
{
    std::lock_guard lock(m_mutex);
    m_refillTimer.reset();
    if (m_sink)
        m_sink->stop();
    m_buffer.clear();
    m_readPos = 0;
}

void StreamingSoundOutput::setVolume(double volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = volume;
    if (m_sink)
        m_sink->setVolume(volume);
}

void StreamingSoundOutput::prepareVolume(double volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = volume;
}

double StreamingSoundOutput::getVolume() const
{
    std::lock_guard lock(m_mutex);
    return m_volume;
}

bool StreamingSoundOutput::isPlaying() const
{
    std::lock_guard lock(m_mutex);
    if (!m_sink || m_buffer.isEmpty())
        return false;
    if (m_looping || m_readPos < m_buffer.size())
        return true;
    // All has been handed over, but the sink may still be sounding it: 96,000 bytes at 192,000
    // bytes per second count as playing until 500,000 µs are processed.
    return m_sink->processedUSecs() < m_format.durationForBytes(m_buffer.size());
}

long long StreamingSoundOutput::processedUSecs() const
{
    std::lock_guard lock(m_mutex);
    return m_sink ? m_sink->processedUSecs() : 0;
}

long long StreamingSoundOutput::consumedUSecs() const
{
    std::lock_guard lock(m_mutex);
    if (!m_sink)
        return 0;
    const qint64 bytes = m_sink->consumedBytes();
    // A negative count marks a sink that cannot tell what was consumed, so the processed time
    // stands in.
    return bytes < 0 ? m_sink->processedUSecs() : m_format.durationForBytes(bytes);
}

bool StreamingSoundOutput::hasError() const
{
    std::lock_guard lock(m_mutex);
    if (m_failed)
        return true;
    if (!m_sink)
        return false;
    const int error = m_sink->error();
    return error != SoundSink::kNoError && error != SoundSink::kUnderrun;
}

bool StreamingSoundOutput::isLooping() const
{
    std::lock_guard lock(m_mutex);
    return m_looping;
}

// Turned on after the range has run out, the loop starts again from its beginning, as the buffer
// is still there; after a stop() it is empty and nothing sounds. Turned off, the current pass
// plays to its end.
void StreamingSoundOutput::setLooping(bool loop)
{
    std::lock_guard lock(m_mutex);
    if (loop == m_looping)
        return;
    m_looping = loop;
    if (m_sink)
        refill();
}
