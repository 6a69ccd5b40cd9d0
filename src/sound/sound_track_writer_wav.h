#pragma once

#include <QString>

class TSoundTrack;

// Writes a track as a RIFF/WAVE file of 32-bit integer samples at the track's rate and channel
// count. The file is written whole or not at all: a failed save leaves what was at the path.
class TSoundTrackWriterWav
{
public:
    explicit TSoundTrackWriterWav(const QString& path) : m_path(path) {}
    // False for a null track, a track without samples, or a file that could not be written.
    bool save(const TSoundTrack* track);

private:
    QString m_path;
};
