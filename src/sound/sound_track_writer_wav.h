#pragma once

#include <QList>
#include <QString>

class TSoundTrack;

// Writes a track to a sound file.
class TSoundTrackWriter
{
public:
    using Factory = TSoundTrackWriter* (*)(const QString& path);

    explicit TSoundTrackWriter(const QString& path) : m_path(path) {}
    virtual ~TSoundTrackWriter() = default;
    virtual bool save(const TSoundTrack* track) = 0;

    // Writes the track as WAV whatever the path's extension.
    static bool save(const QString& path, const TSoundTrack* track);
    // The registry by extension (empty unless something defines an entry).
    static void define(const QString& extension, Factory factory);
    static void getSupportedFormats(QList<QString>& extensions);

protected:
    QString m_path;
};

// Writes a track as a RIFF/WAVE file of the track's own samples at its rate and channel count:
// a 44-byte header ("data" at byte 36, no other chunk), integer PCM or, for float tracks, IEEE
// float. Signed 8-bit samples are written as WAV's unsigned ones and 24-bit containers as 32-bit
// samples. The file is written whole or not at all: a failed save leaves what was at the path.
class TSoundTrackWriterWav : public TSoundTrackWriter
{
public:
    explicit TSoundTrackWriterWav(const QString& path) : TSoundTrackWriter(path) {}
    // False for a null track, a track whose samples have no buffer, or a file that could not be
    // written. A track without samples is written as the 44-byte header alone, and is true.
    bool save(const TSoundTrack* track) override;
};
