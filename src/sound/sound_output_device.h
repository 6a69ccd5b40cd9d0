#ifndef VK_SOUND_SOUND_OUTPUT_DEVICE_H
#define VK_SOUND_SOUND_OUTPUT_DEVICE_H

#include "sound/sound_track.h"

#include <set>

// An observer of a sound output device. The device only keeps the observers attached to it:
// it calls nothing on them.
class TSoundOutputDeviceListener
{
public:
    virtual ~TSoundOutputDeviceListener() = default;
};

// The audio output of the timeline sound. This base plays nothing and says so when a play is
// asked, so callers that clock themselves by it fall back to their own timing. The device of the
// sound subsystem and the fakes of the tests derive from it.
class TSoundOutputDevice
{
public:
    TSoundOutputDevice() = default;
    virtual ~TSoundOutputDevice() = default;
    TSoundOutputDevice(const TSoundOutputDevice&) = delete;
    TSoundOutputDevice& operator=(const TSoundOutputDevice&) = delete;

    // Whether there is an output to play to: false on a machine without a sound output device,
    // so a caller can tell the person before it prepares anything to play.
    virtual bool installed() const { return true; }
    // Nothing is opened ahead of a play (the first play opens the audio resource): this only
    // tells whether a play of the track can reach an output.
    bool open(const TSoundTrack* track) { return track && installed(); }
    // The volume is applied by every output this device plays to.
    bool supportsVolume() const { return true; }
    // The sound ends at once, as stopPlayback().
    bool close()
    {
        stopPlayback();
        return true;
    }
    // Observers that follow the device; attaching one twice keeps one entry. Nothing in the
    // program observes the device: this is the interface an observer is kept through.
    void attach(TSoundOutputDeviceListener* listener) { m_listeners.insert(listener); }
    void detach(TSoundOutputDeviceListener* listener) { m_listeners.erase(listener); }
    const std::set<TSoundOutputDeviceListener*>& listeners() const { return m_listeners; }
    // The format to make a track in for this device: signed samples of the asked kind.
    static TSoundTrackFormat getPreferredFormat(unsigned sampleRate, int channelCount,
                                                int bitsPerSample, int sampleType)
    {
        return TSoundTrackFormat(sampleRate, bitsPerSample, channelCount, true, sampleType);
    }
    static TSoundTrackFormat getPreferredFormat(const TSoundTrackFormat& format)
    {
        TSoundTrackFormat preferred = format;
        preferred.signedSample = true;
        return preferred;
    }

    // Starts playing the samples [firstSample, endSample) of the track, over and over when
    // `loop`; false when nothing could be started (no device, the device refused the stream).
    virtual bool play(const TSoundTrack& track, long long firstSample, long long endSample,
                      bool loop, bool scrub)
    {
        (void)track;
        (void)firstSample;
        (void)endSample;
        (void)loop;
        (void)scrub;
        return false;
    }
    virtual void stopPlayback() {}
    // Hands nothing more over: what the device already holds may still sound (so scrub slices
    // follow each other without a click). A device without such a buffer stops at once.
    virtual void stop() { stopPlayback(); }
    virtual void setVolume(double volume) { (void)volume; }
    virtual bool isPlaying() const { return false; }
    // Microseconds of sound the device has played since the last play().
    virtual long long processedUSecs() const { return 0; }
    // Microseconds of sound the device itself has taken since the last play(): it runs ahead of
    // the played time by the device's latency and moves while the device works.
    virtual long long consumedUSecs() const { return processedUSecs(); }
    // The device failed after it started (lost, stream error): its time no longer moves.
    virtual bool hasError() const { return false; }

private:
    std::set<TSoundOutputDeviceListener*> m_listeners;
};

#endif // VK_SOUND_SOUND_OUTPUT_DEVICE_H
