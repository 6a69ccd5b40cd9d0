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

// RIFF/WAVE and RF64: 8-bit unsigned, 16-, 24- and 32-bit integer, 32-bit float and 8-bit
// A-law and µ-law samples, one or two channels, with the plain or the extensible format header.
// Every track read holds 32-bit integer samples at the file's rate, with the file's channels.
//
// Refused besides what cannot be read, each for a reason a person can be told: another encoding
// (ADPCM, GSM, 64-bit float, ...), more than two channels, big-endian samples (RIFX), a file
// larger than 2 GB (from its size and header, before its sound is read), a sound too long for one
// track once widened to 32 bits (a 16-bit stereo file of 1 GB or more; from the header's data
// size and the file's size, before its sound is read), a sample rate outside
// 1,000 .. 384,000 Hz (a lying header would otherwise become hours of sound), and a data chunk
// longer than what the file holds. A data size of 0xFFFFFFFF is the mark of a file written to a
// pipe or by a recorder that was stopped before it could go back and write the size: its sound
// runs to the end of the file.
// The file is read through ordinary reads, never mapped: a file that another program shortens
// while it is read then reads as cut short instead of bringing the program down.
class TSoundTrackReaderWav : public TSoundTrackReader
{
public:
    enum class Problem {
        None,
        Unreadable,
        RateOutOfRange,
        LongerThanFile,
        NoSamples,
        Encoding,  // samples in an encoding the reader does not decode
        Channels,  // more than two channels
        BigEndian, // a RIFX file
        TooLarge,  // over the 2 GB the reader takes
        TooLong,   // its samples, widened to 32 bits, would pass the 2 GB one track holds
    };
    static constexpr quint32 kMinRate = 1000;
    static constexpr quint32 kMaxRate = 384000;
    // The largest file the reader takes into memory.
    static constexpr qint64 kMaxFileBytes = (qint64(1) << 31) - 1;

    // What the file's format chunk says, for naming a refusal: the format code (for the
    // extensible header, its sub-format's code), the bits per sample and the channel count; and
    // the rate and the frames its data chunk holds of what it declares, for what a decode would
    // cost.
    struct Format
    {
        quint16 formatTag = 0;
        int bitsPerSample = 0;
        int channels = 0;
        quint32 sampleRate = 0;
        qint64 frames = 0;
    };

    explicit TSoundTrackReaderWav(const QString& path) : TSoundTrackReader(path) {}
    TSoundTrack* load() override;
    // Why the last load() gave null, and the format it found.
    Problem problem() const { return m_problem; }
    Format format() const { return m_format; }

    // The same from WAV bytes in memory; null for an empty array.
    static TSoundTrack* loadFromBuffer(const QByteArray& bytes, Problem* problem = nullptr);
    static TSoundTrack* loadFromBytes(const uchar* data, qint64 size, Problem* problem = nullptr);
    // What a load of these bytes would refuse them for, from their header alone; NoSamples for
    // a file that reads as a track without samples.
    static Problem inspect(const QByteArray& bytes, Format* format = nullptr);
    // What a load of the file would refuse it for, from its size and its first megabyte only:
    // None when that much says nothing against it.
    static Problem inspectFile(const QString& path, Format* format = nullptr);
    // The usual name of a sound encoding by its WAV format code ("IMA ADPCM", "GSM 6.10"), empty
    // for a code without one.
    static QString encodingName(quint16 formatTag);

    static constexpr quint16 kTagPcm = 1;
    static constexpr quint16 kTagFloat = 3;
    static constexpr quint16 kTagALaw = 6;
    static constexpr quint16 kTagMuLaw = 7;
    static constexpr quint16 kTagExtensible = 0xFFFE;

private:
    Problem m_problem = Problem::None;
    Format m_format;
};
