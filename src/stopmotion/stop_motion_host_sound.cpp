// The capture panel's sound: a WAV file heard under the stop-motion frames while they play.
#include "stopmotion/stop_motion_host.h"

#include "sound/sound_mix_format.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"
#include "sound/streaming_sound_output.h"

#include <QCoreApplication>

#include <algorithm>

struct StopMotionHost::SoundState
{
    // The sound as read, in a format every output plays, and the file it was read from.
    std::unique_ptr<TSoundTrack> track;
    QString trackPath;
    // Why the file read as no track, or as one without samples.
    TSoundTrackReaderWav::Problem problem = TSoundTrackReaderWav::Problem::None;
    TSoundTrackReaderWav::Format format;
    std::unique_ptr<StreamingSoundOutput> systemOutput;
    TSoundOutputDevice* output = nullptr;
    bool playing = false;

    // Reads the file into the mix format, noting why when it gives nothing to play.
    void read(const QString& path);
    TSoundOutputDevice& device()
    {
        if (output)
            return *output;
        if (!systemOutput) {
            systemOutput = std::make_unique<StreamingSoundOutput>();
            // The host outlives the application: its audio stream goes while Qt is still there.
            static const bool released = [] {
                qAddPostRoutine([] {
                    StopMotionHost& host = StopMotionHost::instance();
                    if (host.m_sound) {
                        host.m_sound->playing = false;
                        host.m_sound->systemOutput.reset();
                    }
                });
                return true;
            }();
            (void)released;
        }
        return *systemOutput;
    }
};

void StopMotionHost::SoundState::read(const QString& path)
{
    TSoundTrackReaderWav reader(path);
    TSoundTrack* decoded = reader.load();
    problem = reader.problem();
    format = reader.format();
    track.reset(toMixFormat(decoded, &problem));
    trackPath = path;
    if (track && track->getSampleCount() <= 0)
        problem = TSoundTrackReaderWav::Problem::NoSamples;
    else if (track)
        problem = TSoundTrackReaderWav::Problem::None;
    else if (problem == TSoundTrackReaderWav::Problem::None)
        problem = TSoundTrackReaderWav::Problem::Unreadable;
}

void StopMotionHost::setSound(const QString& path)
{
    // The same file chosen again is read again: it may have been mended, or recorded over.
    stopAllSounds();
    sound = path;
    if (m_sound) {
        m_sound->track.reset();
        m_sound->trackPath.clear();
        m_sound->problem = TSoundTrackReaderWav::Problem::None;
    }
    // Read when chosen, so that the start of a run does not wait for the file.
    if (!sound.isEmpty()) {
        if (!m_sound)
            m_sound = std::make_shared<SoundState>();
        m_sound->read(sound);
    }
}

void StopMotionHost::clearSound()
{
    const bool had = !sound.isEmpty();
    setSound(QString());
    if (had)
        emit soundCleared();
}

void StopMotionHost::setVolume(int value)
{
    volume = std::clamp(value, 0, 100);
    if (m_sound && m_sound->playing)
        m_sound->device().setVolume(volume / 100.0);
}

bool StopMotionHost::playSoundFrom(int frame, int fps, bool* noOutput)
{
    if (noOutput)
        *noOutput = false;
    stopAllSounds();
    if (sound.isEmpty() || fps < 1 || frame < 0)
        return false;
    if (!m_sound)
        m_sound = std::make_shared<SoundState>();
    SoundState& s = *m_sound;
    // Read when chosen: a file that gave nothing to play is not read again at every Play.
    if (s.trackPath != sound)
        s.read(sound);
    if (!s.track)
        return false;
    const long long from = s.track->secondsToSamples(double(frame) / fps);
    const long long to = s.track->getSampleCount();
    if (from >= to)
        return false;
    TSoundOutputDevice& device = s.device();
    if (!device.open(s.track.get())) {
        if (noOutput)
            *noOutput = true;
        return false;
    }
    device.setVolume(volume / 100.0);
    s.playing = device.play(*s.track, from, to, false, false);
    if (!s.playing && noOutput)
        *noOutput = true;
    return s.playing;
}

TSoundTrackReaderWav::Problem StopMotionHost::soundProblem() const
{
    return m_sound ? m_sound->problem : TSoundTrackReaderWav::Problem::None;
}

TSoundTrackReaderWav::Format StopMotionHost::soundFormat() const
{
    return m_sound ? m_sound->format : TSoundTrackReaderWav::Format();
}

void StopMotionHost::stopAllSounds()
{
    if (m_sound && m_sound->playing) {
        m_sound->playing = false;
        m_sound->device().stopPlayback();
    }
    emit soundsStopped();
}

void StopMotionHost::setSoundOutput(TSoundOutputDevice* device)
{
    if (!m_sound) {
        if (!device)
            return;
        m_sound = std::make_shared<SoundState>();
    }
    stopAllSounds();
    m_sound->output = device;
}
