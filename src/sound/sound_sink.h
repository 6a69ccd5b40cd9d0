#ifndef VK_SOUND_SOUND_SINK_H
#define VK_SOUND_SOUND_SINK_H

#include <QtGlobal>

#include <functional>
#include <memory>

// The push-mode audio stream under the streaming output device, so that the device's own logic
// (ranges, looping, refills, scrub slices) runs the same over the real audio output and over the
// recording sink of the tests.

enum class SoundSinkSampleFormat { Unknown, UInt8, Int16, Int32 };

struct SoundSinkFormat
{
    int sampleRate = 0;
    int channelCount = 0;
    SoundSinkSampleFormat sampleFormat = SoundSinkSampleFormat::Unknown;

    bool operator==(const SoundSinkFormat& o) const
    {
        return sampleRate == o.sampleRate && channelCount == o.channelCount &&
               sampleFormat == o.sampleFormat;
    }
    int bytesPerSample() const
    {
        switch (sampleFormat) {
        case SoundSinkSampleFormat::UInt8:
            return 1;
        case SoundSinkSampleFormat::Int16:
            return 2;
        case SoundSinkSampleFormat::Int32:
            return 4;
        case SoundSinkSampleFormat::Unknown:
            break;
        }
        return 0;
    }
    int bytesPerFrame() const { return bytesPerSample() * channelCount; }
    // Whole frames that play within `us` microseconds.
    qint64 framesForDuration(qint64 us) const { return qint64(sampleRate) * us / 1000000; }
    qint64 bytesForDuration(qint64 us) const { return framesForDuration(us) * bytesPerFrame(); }
    // Microseconds that `bytes` last; 0 for a format without frames.
    qint64 durationForBytes(qint64 bytes) const
    {
        const int frame = bytesPerFrame();
        if (frame <= 0 || sampleRate <= 0)
            return 0;
        return (bytes / frame) * 1000000 / sampleRate;
    }
};

class SoundSink
{
public:
    // The error codes a sink reports: none, ran dry (not a failure), anything else fails.
    static constexpr int kNoError = 0;
    static constexpr int kUnderrun = 3;

    virtual ~SoundSink() = default;

    // Drops what the sink holds and (re)starts it in push mode, its processed time from 0.
    // False when the stream could not start.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isStopped() const = 0;
    // Hands bytes to the running stream; returns how many it took (what it refused is the
    // caller's to hand over again).
    virtual qint64 write(const char* data, qint64 bytes) = 0;
    virtual qint64 bytesFree() const = 0;
    // Drops what was handed over but not yet taken by the audio device; the device plays out
    // what it holds.
    virtual void discardQueued() {}
    virtual qint64 bufferSize() const = 0;
    // Asked before start(); the stream may settle on another size.
    virtual void setBufferSize(qint64 bytes) = 0;
    virtual qint64 processedUSecs() const = 0;
    // Bytes the audio device itself has taken since start(): it moves while the device works,
    // even before its played time does. -1 where the sink cannot tell.
    virtual qint64 consumedBytes() const { return -1; }
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    virtual int error() const = 0;
};

// Makes a sink for the format, or null where there is no audio output.
using SoundSinkFactory = std::function<std::unique_ptr<SoundSink>(const SoundSinkFormat&)>;

// A sink on the system's default audio output; null where there is none.
std::unique_ptr<SoundSink> makeSystemSoundSink(const SoundSinkFormat& format);
// Whether the system has an audio output device to play to.
bool hasSystemSoundOutput();

#endif // VK_SOUND_SOUND_SINK_H
