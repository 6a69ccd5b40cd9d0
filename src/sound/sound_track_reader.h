#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TSoundTrack;

// Reads a sound file into a new track (owned by the caller), or null.
class TSoundTrackReader
{
public:
    using Factory = TSoundTrackReader* (*)(const QString& path);

    explicit TSoundTrackReader(const QString& path) : m_path(path) {}
    virtual ~TSoundTrackReader() = default;
    virtual TSoundTrack* load() = 0;

    // Reads the file as WAV whatever its extension; true when a track was read.
    static bool load(const QString& path, TSoundTrack*& track);
    // The registry by extension (empty unless something defines an entry).
    static void define(const QString& extension, Factory factory);
    static void getSupportedFormats(QList<QString>& extensions);

protected:
    QString m_path;
};

// RIFF/WAVE: 8-bit unsigned, 16-, 24- and 32-bit integer and 32-bit float PCM, one or two
// channels, with the plain or the extensible format header. Every track read holds 32-bit
// integer samples at the file's rate; only a file of 32-bit integer samples keeps two distinct
// channels (the others enter through the converter, which merges them).
class TSoundTrackReaderWav : public TSoundTrackReader
{
public:
    explicit TSoundTrackReaderWav(const QString& path) : TSoundTrackReader(path) {}
    TSoundTrack* load() override;

    // The same from WAV bytes in memory; null for an empty array.
    static TSoundTrack* loadFromBuffer(const QByteArray& bytes);
    static TSoundTrack* loadFromBytes(const uchar* data, qint64 size);
};
