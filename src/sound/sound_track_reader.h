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
//
// Refused besides what cannot be read: a sample rate outside 1,000 .. 384,000 Hz (a lying header
// would otherwise become hours of sound), and a data chunk longer than what the file holds.
// The file is read through ordinary reads, never mapped: a file that another program shortens
// while it is read then reads as cut short instead of bringing the program down.
class TSoundTrackReaderWav : public TSoundTrackReader
{
public:
    enum class Problem { None, Unreadable, RateOutOfRange, LongerThanFile, NoSamples };
    static constexpr quint32 kMinRate = 1000;
    static constexpr quint32 kMaxRate = 384000;

    explicit TSoundTrackReaderWav(const QString& path) : TSoundTrackReader(path) {}
    TSoundTrack* load() override;
    // Why the last load() gave null.
    Problem problem() const { return m_problem; }

    // The same from WAV bytes in memory; null for an empty array.
    static TSoundTrack* loadFromBuffer(const QByteArray& bytes, Problem* problem = nullptr);
    static TSoundTrack* loadFromBytes(const uchar* data, qint64 size, Problem* problem = nullptr);
    // What a load of these bytes would refuse them for, from their header alone; NoSamples for
    // a file that reads as a track without samples.
    static Problem inspect(const QByteArray& bytes);

private:
    Problem m_problem = Problem::None;
};
