#ifndef VK_SOUND_STREAMING_SOUND_OUTPUT_H
#define VK_SOUND_STREAMING_SOUND_OUTPUT_H

#include "sound/sound_output_device.h"
#include "sound/sound_sink.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <mutex>

class ClockTimer;

// The audio output of the timeline sound, clip previews and scrubbing. A play copies its range
// and streams it to a push-mode sink, refilled every 20 ms with as much as the sink takes. The
// system's sink takes up to a second ahead and feeds its device from a thread of its own, so a
// slow frame on the GUI thread never lets the sound run dry; its device holds about 80 ms, the
// output latency. Scrub slices are faded at both ends and queue behind what the sink still
// plays. No audio resource is opened before the first play; the sink is reused while the format
// stays the same.
//
// The calls and the refill timer run on the GUI thread; the refill timer runs on the installed
// clock.
class StreamingSoundOutput : public TSoundOutputDevice
{
public:
    // Sinks come from `factory`; the default one opens the system's default audio output.
    // `outputPresent` tells whether there is an output to play to; by default the system is
    // asked when the sinks are the system's, and a factory of one's own is taken as an output.
    explicit StreamingSoundOutput(SoundSinkFactory factory = {},
                                  std::function<bool()> outputPresent = {});
    ~StreamingSoundOutput() override;

    // False while the system has no audio output device.
    bool installed() const override;

    // Plays samples [firstSample, endSample) of the track (the ends clamped into the track and
    // put in order), copied so the track may go after the call. False when no sink could be
    // made or started.
    bool play(const TSoundTrack& track, long long firstSample, long long endSample, bool loop,
              bool scrub) override;
    // Nothing more is handed over; what the device holds plays out (about 80 ms of a stream,
    // every scrub slice queued).
    void stop() override;
    // The sound ends at once; the sink stays for the next play.
    void stopPlayback() override;
    void setVolume(double volume) override;
    // Stored for sinks made later; the running sink keeps its volume.
    void prepareVolume(double volume);
    double getVolume() const;
    bool isPlaying() const override;
    long long processedUSecs() const override;
    long long consumedUSecs() const override;
    bool hasError() const override;
    // Switching the loop while a range plays refills at once. The program's players choose the
    // loop when they start a play; this is the device's interface for changing it midway.
    bool isLooping() const;
    void setLooping(bool loop);

    // The wanted format of a track: only its bits per sample choose the sample format.
    static SoundSinkFormat formatOf(const TSoundTrack& track);
    // The scrub fade: both ends over 4 ms, or half the slice when it is shorter than 8 ms.
    static void fadeEnds(QByteArray& bytes, const SoundSinkFormat& format);

private:
    bool replaceSink(const SoundSinkFormat& format, qint64 bufferBytes);
    void setupRefillTimer();
    void refill();

    mutable std::recursive_mutex m_mutex;
    SoundSinkFactory m_factory;
    std::function<bool()> m_outputPresent;
    std::unique_ptr<SoundSink> m_sink;
    SoundSinkFormat m_format;
    std::unique_ptr<ClockTimer> m_refillTimer;
    QByteArray m_buffer;
    qint64 m_readPos = 0;
    double m_volume = 0.5;
    bool m_looping = false;
    bool m_failed = false;
    bool m_scrubbing = false;
};

#endif // VK_SOUND_STREAMING_SOUND_OUTPUT_H
