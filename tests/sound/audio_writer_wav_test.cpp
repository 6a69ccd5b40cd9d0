/*
 * Drives AudioWriterWAV through start, write and stop, then reads the file back and compares
 * header fields and sample bytes with worked-out values. The helpers build chunks with a known
 * pattern and decode little-endian fields at fixed offsets, so the tests rely on a 44-byte header
 * directly before the data. Signal spies attached before the first write record the progress and
 * failure signals. Takes that end early, through the size limit or a short write, must still stop
 * cleanly with a header that matches the file, and one writer must serve several takes in a row.
 */
#include "sound/audio_writer_wav.h"

#include "common/test_support.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QAudioFormat audioFormatOf(QAudioFormat::SampleFormat sample, int channels, int rate)
{
    QAudioFormat f;
    f.setSampleFormat(sample);
    f.setChannelCount(channels);
    f.setSampleRate(rate);
    return f;
}

QString takePath(const QString& name = QStringLiteral("take.wav"))
{
    return QDir(vktest::testTempDir()).filePath(name);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so tests check the
// size before they trust the contents.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The array must reach at + 4 bytes, since nothing here checks it. A bare 44-byte header is just
// enough for the data size at offset 40.
quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Bytes 0, 1, 2, ... wrapping, so that their order in the file shows.
QByteArray countingBytes(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    // The values run 3, 10, 17 and so on, wrapping from 255 (i = 36) to 6. As 7 is odd, the
    // pattern repeats only after 256 bytes, so lost or swapped bytes show up. Each call begins
    // again at 3.
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// Copies the samples in the machine's own byte order. The array owns its copy, so the vector may
// be a temporary. Callers passing a braced list must name T, which cannot be deduced from it.
template <typename T> QByteArray samplesBytes(const std::vector<T>& samples)
{
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      qsizetype(samples.size() * sizeof(T)));
}

struct HeaderCase
{
    const char* name;
    QAudioFormat::SampleFormat sample;
    int channels;
    int rate;
    std::vector<int> chunks; // sizes in bytes, in order
    // Expected, from the format table: tag, bits, block align, byte rate.
    int tag;
    int bits;
    // Channels times bytes per sample: float stereo gives 2 x 4 = 8. The byte rate is this times
    // the sample rate, 8 x 48000 = 384000.
    int blockAlign;
    quint32 byteRate;
    // Milliseconds recorded after the first chunk, counted from the start of the take: 8820 bytes
    // at 88200 bytes per second give 100.
    qint64 firstUpdate; // -1: no chunk
    qint64 lastUpdate;
};

} // namespace

TEST(AudioWriterWav, HeaderAndDurationFollowTheFormatTable)
{
    const HeaderCase cases[] = {
        {"no data", QAudioFormat::Int16, 1, 44100, {}, 1, 16, 2, 88200, -1, -1},
        // 2 x 44100 bytes of 16-bit mono are one second.
        {"16-bit mono 44100", QAudioFormat::Int16, 1, 44100, std::vector<int>(10, 8820), 1, 16, 2,
         88200, 100, 1000},
        // 1000 / (2 x 8000) ms per byte: 16000 bytes are one second.
        {"8-bit stereo 8000",
         QAudioFormat::UInt8,
         2,
         8000,
         {4000, 4000, 8000},
         1,
         8,
         2,
         16000,
         250,
         1000},
        // 250 / (2 x 48000) ms per byte: 384000 bytes are one second.
        {"float stereo 48000",
         QAudioFormat::Float,
         2,
         48000,
         {192000, 192000},
         3,
         32,
         8,
         384000,
         500,
         1000},
        {"32-bit mono 44100",
         QAudioFormat::Int32,
         1,
         44100,
         {176400},
         1,
         32,
         4,
         176400,
         1000,
         1000},
        // Half a 16-bit sample still counts; 0.0227 ms truncate to 0.
        {"a 3-byte chunk", QAudioFormat::Int16, 1, 44100, {3}, 1, 16, 2, 88200, 0, 0},
        {"a first 2-byte chunk",
         QAudioFormat::Int16,
         1,
         44100,
         {2, 88198},
         1,
         16,
         2,
         88200,
         0,
         1000},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QAudioFormat format = audioFormatOf(c.sample, c.channels, c.rate);
        AudioWriterWAV writer(format);
        QSignalSpy updates(&writer, &AudioWriterWAV::update);
        const QString path = takePath();
        // With false the file is written while the take runs; with true the take stays in memory
        // until stop.
        ASSERT_TRUE(writer.start(path, false));
        QByteArray sent;
        for (int size : c.chunks) {
            const QByteArray chunk = countingBytes(size);
            EXPECT_EQ(writer.write(chunk), size);
            sent += chunk;
        }
        EXPECT_EQ(writer.byteCount(), quint64(sent.size()));
        // One update per write. Asserting the count also guards the first() and last() calls
        // below, which need a non-empty list.
        ASSERT_EQ(updates.size(), qsizetype(c.chunks.size()));
        if (c.firstUpdate >= 0) {
            EXPECT_EQ(updates.first().first().toLongLong(), c.firstUpdate);
            EXPECT_EQ(updates.last().first().toLongLong(), c.lastUpdate);
        }
        ASSERT_TRUE(writer.stop());
        // A successful stop resets the count, so the checks below take the expected size from the
        // bytes sent.
        EXPECT_EQ(writer.byteCount(), 0u);

        const QByteArray file = fileBytes(path);
        ASSERT_EQ(file.size(), 44 + sent.size());
        EXPECT_EQ(file.left(4), "RIFF");
        // The RIFF size leaves out its own 8-byte chunk header: 44 + n - 8 = n + 36. The 3-byte
        // chunk gives 39 in a 47-byte file, with no padding byte added.
        EXPECT_EQ(le32(file, 4), quint32(sent.size() + 36));
        EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(file, 16), 16u);
        EXPECT_EQ(le16(file, 20), c.tag);
        EXPECT_EQ(le16(file, 22), c.channels);
        EXPECT_EQ(le32(file, 24), quint32(c.rate));
        EXPECT_EQ(le32(file, 28), c.byteRate);
        EXPECT_EQ(le16(file, 32), c.blockAlign);
        EXPECT_EQ(le16(file, 34), c.bits);
        EXPECT_EQ(file.mid(36, 4), "data");
        EXPECT_EQ(le32(file, 40), quint32(sent.size()));
        // Compared inside EXPECT_TRUE so that a mismatch does not print up to 384000 bytes.
        EXPECT_TRUE(file.mid(44) == sent);
    }
}

TEST(AudioWriterWav, StartFailsInAMissingOrUnwritableFolderAndTheNextGoodStartWorks)
{
    const QString paths[] = {
        takePath(QStringLiteral("no/such/folder/take.wav")),
        // Not even the super-user may create files here.
        QStringLiteral("/proc/vellumkin-take.wav"),
    };
    // One writer serves both rounds, so a failed start must leave nothing behind that spoils the
    // next one.
    AudioWriterWAV writer(audioFormatOf(QAudioFormat::Int16, 1, 44100));
    for (const QString& bad : paths) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(writer.start(bad, false));
        EXPECT_FALSE(writer.isRecording());
        EXPECT_FALSE(writer.isOpen());
        EXPECT_FALSE(QFile::exists(bad));

        const QString good = takePath();
        ASSERT_TRUE(writer.start(good, false));
        EXPECT_EQ(writer.write(QByteArray(4, '\x10')), 4);
        ASSERT_TRUE(writer.stop());
        const QByteArray file = fileBytes(good);
        ASSERT_EQ(file.size(), 48);
        EXPECT_EQ(le32(file, 40), 4u);
    }
}

// A take cut off before stop (a crash) must still read back as what was written.
TEST(AudioWriterWav, TheFileHoldsAValidHeaderWhileTheTakeRuns)
{
    AudioWriterWAV writer(audioFormatOf(QAudioFormat::Int16, 1, 44100));
    const QString path = takePath();
    ASSERT_TRUE(writer.start(path, false));
    // Read before any write: start itself must have put a complete header for zero data bytes on
    // disk.
    QByteArray file = fileBytes(path);
    ASSERT_EQ(file.size(), 44);
    EXPECT_EQ(file.left(4), "RIFF");
    EXPECT_EQ(le32(file, 4), 36u);
    EXPECT_EQ(le32(file, 40), 0u);

    // 441 samples are 882 bytes, or 10 ms. The largest value, 440 x 50 = 22000, fits 16 bits.
    std::vector<qint16> samples(441);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(i * 50);
    const QByteArray chunk = samplesBytes(samples);
    writer.write(chunk);
    writer.write(chunk);

    // Read while the writer still has the file open.
    file = fileBytes(path);
    // A second file handle cannot see bytes still buffered in the writer, so each write has to
    // pass on both the samples and the updated sizes.
    ASSERT_EQ(file.size(), 44 + 2 * chunk.size());
    EXPECT_EQ(le32(file, 4), quint32(2 * chunk.size() + 36));
    EXPECT_EQ(le32(file, 40), quint32(2 * chunk.size()));
    TSoundTrack* read = nullptr;
    ASSERT_TRUE(TSoundTrackReader::load(path, read));
    // The loader hands back a raw pointer; the test takes ownership here.
    std::unique_ptr<TSoundTrack> track(read);
    EXPECT_EQ(track->getSampleCount(), 882);
    EXPECT_EQ(track->getSampleRate(), 44100u);
    writer.stop();
}

// The 32-bit size fields cannot state more: the take stops at whole frames below the limit.
TEST(AudioWriterWav, ATakeStopsAtTheSizeLimitWithATrueHeader)
{
    AudioWriterWAV defaults(audioFormatOf(QAudioFormat::Int16, 2, 44100));
    // The RIFF size, data + 36, must fit 32 bits.
    EXPECT_EQ(defaults.dataLimit(), 4294967295ull - 36);

    // Stereo 16-bit: 4-byte frames; a limit of 1003 bytes holds 1000.
    AudioWriterWAV writer(audioFormatOf(QAudioFormat::Int16, 2, 44100));
    writer.setDataLimit(1003);
    QSignalSpy failures(&writer, &AudioWriterWAV::failed);
    const QString path = takePath();
    ASSERT_TRUE(writer.start(path, false));
    EXPECT_EQ(writer.write(countingBytes(600)), 600);
    EXPECT_TRUE(failures.isEmpty());
    // Only 400 bytes remain below the 1000 that whole frames allow, so the chunk is cut and the
    // return value tells how much was kept.
    EXPECT_EQ(writer.write(countingBytes(600)), 400);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().first().value<AudioWriterWAV::Failure>(),
              AudioWriterWAV::Failure::SizeLimit);
    EXPECT_EQ(writer.failure(), AudioWriterWAV::Failure::SizeLimit);
    // Once the take has failed, further writes are refused: the count stays at 1000 and no second
    // failed signal follows.
    EXPECT_EQ(writer.write(countingBytes(8)), -1);
    EXPECT_EQ(writer.byteCount(), 1000u);
    EXPECT_EQ(failures.size(), 1);
    ASSERT_TRUE(writer.stop());
    const QByteArray file = fileBytes(path);
    EXPECT_EQ(file.size(), 1044);
    EXPECT_EQ(le32(file, 4), 1036u);
    EXPECT_EQ(le32(file, 40), 1000u);

    // The next take starts afresh.
    ASSERT_TRUE(writer.start(path, false));
    // Start clears the failure and the count; otherwise the 8 bytes below would be refused.
    EXPECT_EQ(writer.failure(), AudioWriterWAV::Failure::None);
    EXPECT_EQ(writer.write(countingBytes(8)), 8);
    writer.stop();
}

// A disk that takes only part of a chunk (here: the process's file size limit, which the kernel
// enforces as a full disk would) ends the take; the header counts the whole frames kept.
TEST(AudioWriterWav, AShortWriteEndsTheTakeAndTheHeaderCountsWhatTheFileHolds)
{
    AudioWriterWAV writer(audioFormatOf(QAudioFormat::Int16, 1, 44100));
    QSignalSpy failures(&writer, &AudioWriterWAV::failed);
    const QString path = takePath();
    ASSERT_TRUE(writer.start(path, false));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error the writer can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. It covers the whole file:
    // 44 header bytes plus 1001 of data.
    small.rlim_cur = 44 + 1001;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Results are kept and checked only after the limit is restored, because it applies to every
    // file the process writes.
    const qint64 first = writer.write(countingBytes(600));
    const qint64 second = writer.write(countingBytes(600));
    const qint64 third = writer.write(countingBytes(600));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(first, 600);
    // 401 bytes fitted; the odd byte of a half sample is dropped again.
    EXPECT_EQ(second, 400);
    EXPECT_EQ(third, -1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(writer.failure(), AudioWriterWAV::Failure::WriteFailed);
    EXPECT_EQ(writer.byteCount(), 1000u);
    EXPECT_TRUE(writer.stop());
    const QByteArray file = fileBytes(path);
    // The file had grown to 1045 bytes, so the odd byte must be cut from the file itself and not
    // just left out of the header.
    ASSERT_EQ(file.size(), 1044);
    EXPECT_EQ(le32(file, 40), 1000u);
    // Stops at 600 because the second chunk starts the pattern afresh.
    EXPECT_TRUE(file.mid(44, 600) == countingBytes(600));
}

TEST(AudioWriterWav, MemoryModeWritesTheFileWholeAtStopAndKeepsTheTakeWhenItCannot)
{
    AudioWriterWAV writer(audioFormatOf(QAudioFormat::Int16, 1, 44100));
    const QString folder = takePath(QStringLiteral("later"));
    const QString path = folder + QStringLiteral("/take.wav");
    // The folder does not exist yet, but memory mode needs it only at stop.
    ASSERT_TRUE(writer.start(path, true));
    EXPECT_FALSE(QFile::exists(path));
    writer.write(countingBytes(100));
    EXPECT_FALSE(writer.stop());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(writer.byteCount(), 100u);

    ASSERT_TRUE(QDir().mkpath(folder));
    // The same take is saved by calling stop again; the failed call kept both its bytes and its
    // path.
    EXPECT_TRUE(writer.stop());
    const QByteArray file = fileBytes(path);
    ASSERT_EQ(file.size(), 144);
    EXPECT_EQ(le32(file, 40), 100u);
    EXPECT_TRUE(file.mid(44) == countingBytes(100));
}

namespace {

struct LevelCase
{
    const char* name;
    QAudioFormat::SampleFormat sample;
    QByteArray chunk;
    // May exceed 1, as the negative side reaches one step further: an 8-bit 0 lies 128 below the
    // middle, giving 128 / 127.
    double level;
};

} // namespace

TEST(AudioWriterWav, LevelIsTheLargestSampleOverTheFullScale)
{
    const LevelCase cases[] = {
        // Unsigned 8-bit measures from 128 over 127.
        {"8-bit 192", QAudioFormat::UInt8, QByteArray("\x80\xC0", 2), 64.0 / 127},
        {"8-bit 0", QAudioFormat::UInt8, QByteArray("\x80\x00\x90", 3), 128.0 / 127},
        {"16-bit -32768", QAudioFormat::Int16, samplesBytes<qint16>({100, -32768}),
         32768.0 / 32767},
        // The trailing byte makes no whole sample: ignored.
        {"16-bit with a trailing byte", QAudioFormat::Int16,
         samplesBytes<qint16>({1000, -2000}) + QByteArray("\x7F", 1), 2000.0 / 32767},
        {"32-bit minimum", QAudioFormat::Int32, samplesBytes<qint32>({5, -2147483647 - 1}),
         2147483648.0 / 2147483647},
        {"float", QAudioFormat::Float, samplesBytes<float>({0.25f, -0.5f}), 0.5},
        {"silence", QAudioFormat::Int16, samplesBytes<qint16>({0, 0}), 0.0},
        {"unknown sample format", QAudioFormat::Unknown, samplesBytes<qint16>({1000}), 0.0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWriterWAV writer(audioFormatOf(c.sample, 1, 44100));
        ASSERT_TRUE(writer.start(QString(), true));
        writer.write(c.chunk);
        EXPECT_DOUBLE_EQ(writer.level(), c.level);
        // After a single chunk the peak equals the level.
        EXPECT_DOUBLE_EQ(writer.peak(), c.level);
    }
}

TEST(AudioWriterWav, PeakHoldsTheLargestLevelUntilStartRestartOrStop)
{
    const QAudioFormat format = audioFormatOf(QAudioFormat::Int16, 1, 44100);
    AudioWriterWAV writer(format);
    const QString path = takePath();
    ASSERT_TRUE(writer.start(path, false));
    writer.write(samplesBytes<qint16>({16384}));
    writer.write(samplesBytes<qint16>({3277}));
    // The level follows the latest chunk alone, while the peak keeps the louder earlier one.
    EXPECT_DOUBLE_EQ(writer.level(), 3277.0 / 32767);
    EXPECT_DOUBLE_EQ(writer.peak(), 16384.0 / 32767);

    // Restart clears the peak but leaves the level. The next chunk, 8192, is quieter than the old
    // 16384, so a peak that survived would show.
    writer.restart(format);
    EXPECT_EQ(writer.peak(), 0.0);
    EXPECT_DOUBLE_EQ(writer.level(), 3277.0 / 32767);
    writer.write(samplesBytes<qint16>({8192}));
    EXPECT_DOUBLE_EQ(writer.peak(), 8192.0 / 32767);

    writer.stop();
    EXPECT_EQ(writer.peak(), 0.0);
    EXPECT_DOUBLE_EQ(writer.level(), 8192.0 / 32767);

    ASSERT_TRUE(writer.start(path, false));
    writer.write(samplesBytes<qint16>({32767}));
    EXPECT_DOUBLE_EQ(writer.peak(), 1.0);
    writer.stop();
    ASSERT_TRUE(writer.start(path, false));
    EXPECT_EQ(writer.peak(), 0.0);
    writer.stop();
}
