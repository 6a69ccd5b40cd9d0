/*
 * Feeds WAV bytes built in memory to the reader and checks either the decoded 32-bit levels or the
 * reason given for a refusal. Small builders nest into one another: samples go into chunks, chunks
 * into a file, so a test can bend one field and leave the rest regular. For sound that is
 * accepted, libsndfile decodes the same bytes, or an equivalent plain layout, as an independent
 * reference. Other tests write the bytes to disk, to a pipe or into a sparse file under the shared
 * work directory, so that the path-based entry points give the same verdicts as the in-memory
 * ones.
 */
#include "sound/sound_track_reader.h"

#include "common/test_support.h"
#include "platform/media_test_support.h"
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using ReadTrack = std::unique_ptr<TSoundTrack>;

// ---------------------------------------------------------------------------------------------
// The corpus: WAV files built byte by byte, so that each odd layout is exactly what it says.

QByteArray le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// The size field counts the body alone, never the pad byte. A body of "abc" gives size 3 but 12
// bytes in all: 4 of id, 4 of size, 3 of body and 1 of padding. Tests that need a false size must
// join the id and le32 by hand, since this always writes the true one.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c += '\0'; // the pad byte
    return c;
}

// The 16 bytes every format chunk starts with.
QByteArray fmtBody(quint16 tag, int channels, int rate, int bits, int blockAlign = -1)
{
    // Only a negative blockAlign asks for the computed value, so a test can pass 0 and have it
    // written as such. The division drops part bytes: 12-bit mono gives 12 / 8 = 1, which is why
    // the 12-bit cases pass 2 themselves.
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    return le16(tag) + le16(quint16(channels)) + le32(quint32(rate)) + le32(quint32(rate * align)) +
           le16(quint16(align)) + le16(quint16(bits));
}

// The 24 bytes an extensible format chunk adds: size, valid bits, channel mask, sub-format.
QByteArray extensibleTail(int bits, quint16 subFormatCode, int channels)
{
    const uchar tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // The leading 22 counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of
    // sub-format. The two-byte code comes first in the sub-format and the fixed 14 bytes complete
    // it.
    return le16(22) + le16(quint16(bits)) + le32(channels == 2 ? 3 : 4) + le16(subFormatCode) +
           QByteArray(reinterpret_cast<const char*>(tail), 14);
}

QByteArray wavFile(const QByteArray& chunks, const char* riff = "RIFF")
{
    // The RIFF size covers the four bytes of "WAVE" and the chunks, but not the id and size field
    // in front of them. Bytes a test appends to the result afterwards are therefore outside the
    // size it declares.
    return QByteArray(riff, 4) + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray plainWav(quint16 tag, int channels, int rate, int bits, const QByteArray& data)
{
    // The data chunk comes last, so with empty data the result is a bare 44-byte header (12 + 24 +
    // 8) whose final four bytes are the data size. The tests with huge files rely on this when
    // they overwrite those four bytes.
    return wavFile(chunk("fmt ", fmtBody(tag, channels, rate, bits)) + chunk("data", data));
}

// Interleaved samples of `bits` (8: unsigned bytes; 24: three bytes; 32 float when asked).
QByteArray sampleBytes(int bits, const std::vector<double>& values, bool isFloat = false)
{
    QByteArray out;
    for (double v : values) {
        if (bits == 8) {
            out += char(uchar(v));
        } else if (bits == 16) {
            out += le16(quint16(qint16(v)));
        } else if (bits == 24) {
            // Going through qint32 first keeps the two's complement bits of a negative value. -1
            // becomes 0xFFFFFFFF, of which the low three bytes FF FF FF are written, lowest first.
            const quint32 u = quint32(qint32(v));
            out += char(u & 0xff);
            out += char((u >> 8) & 0xff);
            out += char((u >> 16) & 0xff);
        } else if (isFloat) {
            const float f = float(v);
            quint32 u;
            // Copies the bit pattern of the float, where a cast would convert its value to an
            // integer.
            std::memcpy(&u, &f, 4);
            out += le32(u);
        } else {
            // The step through qint64 keeps the conversion from double defined for values beyond
            // the qint32 range; the narrowing after it just keeps the low 32 bits.
            out += le32(quint32(qint32(qint64(v))));
        }
    }
    return out;
}

// Wavy test signals in each width, full range used.
std::vector<double> signal(int count, double amplitude, double offset = 0)
{
    // The callers' amplitudes end in .4 so that floor can reach both ends of a width without
    // passing them. For 8 bits, 128 + 127.4 floors to 255 and 128 - 127.4 floors to 0; for 16 bits
    // the limits are 32767 and -32768.
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(std::floor(offset + amplitude * std::sin(i * 0.91 + 0.3)));
    return v;
}

// ---------------------------------------------------------------------------------------------
// The reference: what libsndfile decodes from the same bytes, as full-scale 32-bit levels.

struct MemoryFile
{
    QByteArray bytes;
    // Stays between 0 and the size of the bytes: seek clamps it, and read advances it only by what
    // was copied.
    sf_count_t at = 0;
};

// The lambdas capture nothing, which lets them convert to the C function pointers libsndfile
// wants. Their state arrives through the user pointer, which must be a MemoryFile that lives until
// the SNDFILE is closed.
SF_VIRTUAL_IO memoryIo()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) -> sf_count_t {
        return static_cast<MemoryFile*>(u)->bytes.size();
    };
    io.seek = [](sf_count_t offset, int whence, void* u) -> sf_count_t {
        auto* f = static_cast<MemoryFile*>(u);
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? f->at
                                                     : f->bytes.size();
        // A seek past either end lands on that end, so the subtraction in read can't go negative.
        f->at = std::clamp<sf_count_t>(base + offset, 0, f->bytes.size());
        return f->at;
    };
    io.read = [](void* ptr, sf_count_t count, void* u) -> sf_count_t {
        auto* f = static_cast<MemoryFile*>(u);
        // At the end of the bytes this is a short count, then 0, which libsndfile takes as the end
        // of the file.
        const sf_count_t n = std::min<sf_count_t>(count, f->bytes.size() - f->at);
        std::memcpy(ptr, f->bytes.constData() + f->at, std::size_t(n));
        f->at += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* u) -> sf_count_t { return static_cast<MemoryFile*>(u)->at; };
    return io;
}

struct Reference
{
    // Stays false when libsndfile can't open the bytes; the other fields then keep their zeros and
    // mean nothing.
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<qint32> levels; // interleaved
};

Reference decodeWithLibsndfile(const QByteArray& bytes)
{
    Reference r;
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    // libsndfile keeps using the MemoryFile through its callbacks, so file must outlive sf. Both
    // are local here, and sf is closed before the return.
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf)
        return r;
    r.ok = true;
    r.rate = info.samplerate;
    r.channels = info.channels;
    // The readf calls count frames, while the buffer needs room for frames times channels.
    const std::size_t n = std::size_t(info.frames) * std::size_t(info.channels);
    // Float files are scaled here and not by libsndfile, so that the rounding and the limits of
    // the reference are explicit: 0.5 becomes 1073741824, and 1.0, which would be 2^31, is clamped
    // to 2147483647 before the cast.
    if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
        // Float samples become levels by f * 2^31, truncated toward zero.
        std::vector<float> f(n);
        sf_readf_float(sf, f.data(), info.frames);
        for (float x : f)
            r.levels.push_back(qint32(
                std::clamp(std::trunc(double(x) * 2147483648.0), -2147483648.0, 2147483647.0)));
    } else {
        r.levels.resize(n);
        // Narrower integers come back in the top bits of the 32: a 16-bit 100 is 100 << 16, and an
        // unsigned 8-bit 128 is 0. That is the scale the reader's levels are compared on.
        sf_readf_int(sf, r.levels.data(), info.frames);
    }
    sf_close(sf);
    return r;
}

std::vector<qint32> levelsOf(const TSoundTrack& t)
{
    const qint32* p = t.samples32();
    // A track that offers no 32-bit samples gives an empty list, so comparing it with expected
    // levels fails as an ordinary mismatch and no null pointer is read.
    if (!p)
        return {};
    return std::vector<qint32>(p, p + std::size_t(t.getSampleCount()) * t.getChannelCount());
}

struct ReadCase
{
    const char* name;
    QByteArray bytes;     // what the reader reads
    QByteArray reference; // what libsndfile reads (the same sound in a layout it knows)
    // Counted by hand from the samples put in, so that the reference decoder is itself checked
    // against a number it did not produce.
    int frames;
};

std::vector<ReadCase> readCases()
{
    // 41 one-byte samples make an odd data chunk, so this case also ends in a pad byte, which must
    // not be counted as a 42nd frame.
    const QByteArray u8 = sampleBytes(8, signal(41, 127.4, 128));
    const QByteArray s16 = sampleBytes(16, signal(2 * 37, 32767.4));
    // 29 waves and the 3 edge values below make the 32 frames the case expects.
    std::vector<double> v24 = signal(29, 8388607.4);
    v24.push_back(8388607);  // FF FF 7F
    v24.push_back(-8388608); // 00 00 80
    v24.push_back(-1);
    const QByteArray s24 = sampleBytes(24, v24);
    const QByteArray s32 = sampleBytes(32, signal(2 * 23, 2147483647.4));
    const QByteArray f32 = sampleBytes(32, signal(19, 0.999), true);
    // Serves as the reference for the odd layouts further down that hold the same stereo samples,
    // whatever libsndfile makes of those layouts.
    const QByteArray canonical16 = plainWav(1, 2, 44100, 16, s16);
    // The explicit length is needed because the text holds zero bytes, at the first of which a
    // plain C string would end. 17 is odd, so the reader must also step over a pad byte to find
    // the chunk after this one.
    const QByteArray list = chunk("LIST", QByteArray("INFOISFT\x05\0\0\0test\0", 17));
    // The two extra bytes are an extension size of 0, a common longer form of the plain format
    // chunk.
    QByteArray fmt18 = fmtBody(1, 2, 44100, 16) + le16(0);
    std::vector<ReadCase> cases = {
        {"8-bit unsigned", plainWav(1, 1, 8000, 8, u8), {}, 41},
        {"16-bit stereo", canonical16, {}, 37},
        {"24-bit mono, signs kept", plainWav(1, 1, 48000, 24, s24), {}, 32},
        {"32-bit integer stereo, as read", plainWav(1, 2, 96000, 32, s32), {}, 23},
        {"32-bit float", plainWav(3, 1, 44100, 32, f32), {}, 19},
        {"LIST before fmt",
         wavFile(list + chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", s16)),
         {},
         37},
        {"fmt of 18 bytes", wavFile(chunk("fmt ", fmt18) + chunk("data", s16)), {}, 37},
        {"extensible 16-bit",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 16) + extensibleTail(16, 1, 2)) +
                 chunk("data", s16)),
         {},
         37},
        {"extensible 32-bit integer",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 2, 96000, 32) + extensibleTail(32, 1, 2)) +
                 chunk("data", s32)),
         {},
         23},
        {"extensible 32-bit float",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 1, 44100, 32) + extensibleTail(32, 3, 1)) +
                 chunk("data", f32)),
         {},
         19},
        {"odd chunk with its pad byte",
         wavFile(chunk("junk", "abc") + chunk("fmt ", fmtBody(1, 2, 44100, 16)) +
                 chunk("data", s16)),
         {},
         37},
        {"data before fmt", wavFile(chunk("data", s16) + chunk("fmt ", fmtBody(1, 2, 44100, 16))),
         canonical16, 37},
        {"not RIFF but WAVE",
         wavFile(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", s16), "JUNK"), canonical16,
         37},
        {"a trailing part frame", plainWav(1, 2, 44100, 16, s16 + QByteArray("\x01\x02\x03", 3)),
         canonical16, 37},
    };
    // An empty reference in the table stands for "the same bytes"; it is filled in here, so the
    // tests can hand the field to libsndfile without a special case.
    for (ReadCase& c : cases)
        if (c.reference.isEmpty())
            c.reference = c.bytes;
    return cases;
}

TEST(WavReading, DecodesAsLibsndfileDoes)
{
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.name);
        const Reference ref = decodeWithLibsndfile(c.reference);
        ASSERT_TRUE(ref.ok);
        // Checked before the reader runs: if libsndfile found another number of samples than the
        // table says, the case itself is broken and the comparison below would prove nothing.
        ASSERT_EQ(ref.levels.size(), std::size_t(c.frames * ref.channels));
        const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(c.bytes));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getSampleRate(), quint32(ref.rate));
        EXPECT_EQ(t->getChannelCount(), ref.channels);
        // Whatever the width or type in the file, the track is expected as 32-bit integers, float
        // input included.
        EXPECT_EQ(t->getBitsPerSample(), 32);
        EXPECT_EQ(t->getSampleType(), 1);
        EXPECT_EQ(t->getSampleCount(), c.frames);
        // Every channel as it is in the file: stereo stays stereo whatever the sample type.
        EXPECT_EQ(levelsOf(*t), ref.levels);
    }
}

TEST(WavReading, TwentyFourBitSamplesKeepTheirSign)
{
    const QByteArray bytes = plainWav(1, 1, 48000, 24, sampleBytes(24, {8388607, -8388608, -1}));
    const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(bytes));
    ASSERT_NE(t, nullptr);
    // A 24-bit sample fills the top three bytes of the level, which multiplies it by 256: 8388607
    // gives 2147483392, -8388608 gives INT32_MIN and -1 gives -256.
    EXPECT_EQ(levelsOf(*t), (std::vector<qint32>{2147483392, INT32_MIN, -256}));
}

TEST(WavReading, FilesOnDiskWhateverTheirExtension)
{
    const QByteArray bytes = plainWav(1, 1, 8000, 16, sampleBytes(16, {100, -100, 5}));
    // The same WAV bytes under both names: loading must go by the content, not by the extension.
    for (const char* name : {"voice.wav", "voice.mp3"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(mediatest::workDir()).filePath(name);
        mediatest::writeFile(path, bytes);
        TSoundTrack* loaded = nullptr;
        ASSERT_TRUE(TSoundTrackReader::load(path, loaded));
        // load hands the track over through a raw pointer, and from here the unique_ptr frees it.
        const ReadTrack t(loaded);
        // The negative level is written as a product because shifting a negative number left is
        // undefined before C++20.
        EXPECT_EQ(levelsOf(*t), (std::vector<qint32>{100 << 16, -100 * 65536, 5 << 16}));
    }
    // The file id is not looked at on disk either, as from memory: the form type decides.
    {
        const QByteArray junk = wavFile(chunk("fmt ", fmtBody(1, 1, 8000, 16)) +
                                            chunk("data", sampleBytes(16, {100, -100, 5})),
                                        "JUNK");
        const QString path = QDir(mediatest::workDir()).filePath("junk id.wav");
        mediatest::writeFile(path, junk);
        TSoundTrackReaderWav reader(path);
        const ReadTrack t(reader.load());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(levelsOf(*t), (std::vector<qint32>{100 << 16, -100 * 65536, 5 << 16}));
        EXPECT_EQ(reader.problem(), TSoundTrackReaderWav::Problem::None);
        EXPECT_EQ(TSoundTrackReaderWav::inspectFile(path), TSoundTrackReaderWav::Problem::None);
        const ReadTrack fromMemory(TSoundTrackReaderWav::loadFromBuffer(junk));
        ASSERT_NE(fromMemory, nullptr);
        EXPECT_EQ(levelsOf(*fromMemory), levelsOf(*t));
    }
    TSoundTrack* none = nullptr;
    EXPECT_FALSE(TSoundTrackReader::load(QDir(mediatest::workDir()).filePath("missing.wav"), none));
    EXPECT_EQ(none, nullptr);
    // The entry put in beforehand shows that the call neither clears the caller's list nor adds to
    // it.
    QList<QString> formats{"kept"};
    TSoundTrackReader::getSupportedFormats(formats);
    EXPECT_EQ(formats, QList<QString>{"kept"}) << "no reader registers itself";
}

TEST(WavReading, WhatIsRefused)
{
    const QByteArray s16 = sampleBytes(16, signal(12, 30000));
    const QByteArray fmt = chunk("fmt ", fmtBody(1, 2, 44100, 16));
    // Differs from the tail in extensibleTail in its last byte only. The case using it carries the
    // code 1 of plain integers, so the reader has to compare the whole sub-format and not just the
    // code.
    const uchar unknownGuid[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x72};
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"3 channels", plainWav(1, 3, 44100, 16, sampleBytes(16, signal(12, 30000)))},
        {"12 bits", wavFile(chunk("fmt ", fmtBody(1, 1, 44100, 12, 2)) + chunk("data", s16))},
        {"extensible of another sub-format",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 16) + le16(22) + le16(16) + le32(3) +
                                   le16(1) +
                                   QByteArray(reinterpret_cast<const char*>(unknownGuid), 14)) +
                 chunk("data", s16))},
        {"extensible without its sub-format",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 16)) + chunk("data", s16))},
        {"no data", wavFile(fmt)},
        {"no fmt", wavFile(chunk("data", s16))},
        {"not WAVE", QByteArray("RIFF\x10\0\0\0WAVX", 12) + fmt + chunk("data", s16)},
        {"shorter than a header", QByteArray("RIFF\0\0\0\0WAV", 11)},
        {"empty", QByteArray()},
        {"block align 0", wavFile(chunk("fmt ", fmtBody(1, 2, 44100, 16, 0)) + chunk("data", s16))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapped in a ReadTrack so that a track returned against expectation is still freed.
        EXPECT_EQ(ReadTrack(TSoundTrackReaderWav::loadFromBuffer(c.bytes)), nullptr);
    }
}

TEST(WavReading, RefusalsSayWhatTheFileHolds)
{
    using P = TSoundTrackReaderWav::Problem;
    const QByteArray s16 = sampleBytes(16, signal(12, 30000));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        P problem;
        // The tag, bits and channels are expected for refused files as well, so that a message can
        // name what the file holds. An extensible file reports its sub-format code (6 for the
        // A-law case), but keeps 0xFFFE when that part is absent. The big-endian case is refused
        // with all three at 0.
        quint16 tag;
        int bits;
        int channels;
    };
    const Case cases[] = {
        {"IMA ADPCM", plainWav(0x11, 1, 8000, 4, s16), P::Encoding, 0x11, 4, 1},
        {"GSM", plainWav(0x31, 1, 8000, 0, s16), P::Encoding, 0x31, 0, 1},
        {"64-bit float", plainWav(3, 2, 44100, 64, s16), P::Encoding, 3, 64, 2},
        {"12-bit integers",
         wavFile(chunk("fmt ", fmtBody(1, 1, 44100, 12, 2)) + chunk("data", s16)), P::Encoding, 1,
         12, 1},
        {"extensible of an unknown sub-format",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 16)) + chunk("data", s16)), P::Encoding,
         0xFFFE, 16, 2},
        {"extensible A-law is read",
         wavFile(chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 8) + extensibleTail(8, 6, 1)) +
                 chunk("data", QByteArray(12, '\xd5'))),
         P::None, 6, 8, 1},
        {"3 channels", plainWav(1, 3, 44100, 16, s16), P::Channels, 1, 16, 3},
        {"big-endian", plainWav(1, 2, 44100, 16, s16).replace(0, 4, "RIFX"), P::BigEndian, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSoundTrackReaderWav::Format format;
        EXPECT_EQ(TSoundTrackReaderWav::inspect(c.bytes, &format), c.problem);
        EXPECT_EQ(format.formatTag, c.tag);
        EXPECT_EQ(format.bitsPerSample, c.bits);
        EXPECT_EQ(format.channels, c.channels);
        // Starts as None, so a refusal counts only if the reader really wrote its reason here.
        P loaded = P::None;
        const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(c.bytes, &loaded));
        EXPECT_EQ(loaded, c.problem);
        EXPECT_EQ(t != nullptr, c.problem == P::None);
        // On disk the header alone decides, before the sound is read.
        const QString path = QDir(mediatest::workDir()).filePath("refused.wav");
        mediatest::writeFile(path, c.bytes);
        EXPECT_EQ(TSoundTrackReaderWav::inspectFile(path), c.problem);
        TSoundTrackReaderWav reader(path);
        const ReadTrack fromFile(reader.load());
        // problem() and format() are asked after load(), whose outcome they describe.
        EXPECT_EQ(reader.problem(), c.problem);
        EXPECT_EQ(reader.format().formatTag, c.tag);
    }
    EXPECT_EQ(TSoundTrackReaderWav::encodingName(0x11), QStringLiteral("IMA ADPCM"));
    EXPECT_EQ(TSoundTrackReaderWav::encodingName(0x1234), QString());
}

TEST(WavReading, ADataSizeLeftUnwrittenReadsToTheEndOfTheFile)
{
    // 0xFFFFFFFF: written to a pipe, or by a recorder stopped before it wrote the size. What
    // the file holds is the sound, the part frame at its end dropped.
    const QByteArray frames = sampleBytes(16, {100, -100, 200, -200, 300, -300});
    // The data header is joined by hand because chunk() would write the true size. 13 bytes follow
    // it: three frames of 4 bytes and one byte left over, which is no frame.
    const QByteArray bytes = wavFile(chunk("fmt ", fmtBody(1, 2, 44100, 16)) +
                                     QByteArray("data", 4) + le32(0xffffffffu) + frames + "\x01");
    EXPECT_EQ(TSoundTrackReaderWav::inspect(bytes), TSoundTrackReaderWav::Problem::None);
    const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(bytes));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(levelsOf(*t), (std::vector<qint32>{100 << 16, -100 * 65536, 200 << 16, -200 * 65536,
                                                 300 << 16, -300 * 65536}));
    // RF64: the real size is in the "ds64" chunk; past the file, the header is damaged.
    const auto rf64 = [&](quint64 dataSize) {
        // The 64-bit data size is stored as its low half, then its high half, after the 8 bytes of
        // the RIFF size.
        const QByteArray ds64 = le32(0) + le32(0) + le32(quint32(dataSize)) +
                                le32(quint32(dataSize >> 32)) + le32(3) + le32(0) + le32(0);
        return wavFile(chunk("ds64", ds64) + chunk("fmt ", fmtBody(1, 2, 44100, 16)) +
                           QByteArray("data", 4) + le32(0xffffffffu) + frames,
                       "RF64");
    };
    // 8 bytes are two frames of 4, although the file holds three: the size from ds64 wins over the
    // end of the file.
    const ReadTrack r(TSoundTrackReaderWav::loadFromBuffer(rf64(8)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getSampleCount(), 2) << "the size the ds64 chunk gives";
    // 2^33 has a low half of 0 and a high half of 2, so a reader that ignored the high half would
    // see an empty sound and not one longer than the file.
    EXPECT_EQ(TSoundTrackReaderWav::inspect(rf64(quint64(1) << 33)),
              TSoundTrackReaderWav::Problem::LongerThanFile);
}

TEST(WavReading, AFileOverTwoGigabytesIsRefusedBeforeItIsRead)
{
    // A header, then a hole in the file: nothing but the header is ever read.
    QByteArray header = plainWav(1, 2, 44100, 16, {});
    // 2415919104 bytes: above 2^31, yet small enough for the data size to fit its 32-bit field.
    // The widened sound would be too long for a track as well, so this also fixes that TooLarge is
    // the reason reported first.
    const qint64 size = qint64(9) << 28;
    qToLittleEndian<quint32>(quint32(size - header.size()), header.data() + header.size() - 4);
    const QString path = QDir(mediatest::workDir()).filePath("huge.wav");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(header), header.size());
        // Growing the file leaves a hole that reads as zeros. The block around it closes the file
        // before the reader opens it.
        ASSERT_TRUE(f.resize(size));
    }
    EXPECT_EQ(TSoundTrackReaderWav::inspectFile(path), TSoundTrackReaderWav::Problem::TooLarge);
    TSoundTrackReaderWav reader(path);
    EXPECT_EQ(ReadTrack(reader.load()), nullptr);
    EXPECT_EQ(reader.problem(), TSoundTrackReaderWav::Problem::TooLarge);
    QFile::remove(path);
}

// Every track read holds 32-bit samples, and a track holds at most 2^31 - 1 bytes: a file well
// under the reader's 2 GB can still be too long once widened. Refused from the header and the
// file's size (the sound is a hole in the file, never read), and named for what it is.
TEST(WavReading, ASoundTooLongForA32BitTrackIsRefusedBeforeItIsRead)
{
    using P = TSoundTrackReaderWav::Problem;
    // The last frame count that fits: (2^31 - 1) / (4 bytes x channels), rounded down.
    const qint64 stereoFit = ((qint64(1) << 31) - 1) / 8;
    // The limits come to 268435455 stereo and 536870911 mono frames. One stereo frame more needs
    // 268435456 x 8 = 2^31 bytes, a single byte over what a track can hold.
    const qint64 monoFit = ((qint64(1) << 31) - 1) / 4;
    struct Case
    {
        const char* name;
        int channels;
        int bits;
        qint64 frames;
        P expected;
    };
    const Case cases[] = {
        {"16-bit stereo, one frame too many (1 GiB of data)", 2, 16, stereoFit + 1, P::TooLong},
        {"16-bit stereo, the longest that fits", 2, 16, stereoFit, P::None},
        {"24-bit mono, one frame too many", 1, 24, monoFit + 1, P::TooLong},
        {"8-bit mono, one frame too many (512 MiB of data)", 1, 8, monoFit + 1, P::TooLong},
        {"8-bit mono, the longest that fits", 1, 8, monoFit, P::None},
    };
    const QString path = QDir(mediatest::workDir()).filePath("long.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Even the largest case, 536870912 frames of 24-bit mono, is 1610612736 bytes on disk. The
        // files stay below 2^31, so the expected reason is TooLong and not TooLarge.
        const qint64 dataBytes = c.frames * c.channels * (c.bits / 8);
        QByteArray header = plainWav(1, c.channels, 44100, c.bits, {});
        qToLittleEndian<quint32>(quint32(dataBytes), header.data() + header.size() - 4);
        {
            // The path is shared by the cases; WriteOnly empties what the previous one left before
            // the new header is written.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(header), header.size());
            ASSERT_TRUE(f.resize(header.size() + dataBytes));
        }
        EXPECT_EQ(TSoundTrackReaderWav::inspectFile(path), c.expected);
        if (c.expected == P::None)
            continue; // reading it would fill 2 GB
        TSoundTrackReaderWav reader(path);
        EXPECT_EQ(ReadTrack(reader.load()), nullptr);
        EXPECT_EQ(reader.problem(), P::TooLong);
    }
    QFile::remove(path);

    // The same from bytes in memory: 1.1 GB of which only the header's page is ever touched.
    const qint64 size = qint64(11) << 27;
    // Anonymous pages take up memory only once touched, and MAP_NORESERVE asks for no swap to be
    // set aside. A reader that walked through the samples before refusing would make them real.
    void* mapped = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    QByteArray header = plainWav(1, 2, 44100, 16, {});
    qToLittleEndian<quint32>(quint32(size - header.size()), header.data() + header.size() - 4);
    std::memcpy(mapped, header.constData(), size_t(header.size()));
    P problem = P::None;
    // The header announces (1476395008 - 44) / 4 = 369098741 stereo frames, more than the
    // 268435455 that fit. The mapping is passed as pointer and length, so the test needs no
    // QByteArray of that size.
    EXPECT_EQ(ReadTrack(TSoundTrackReaderWav::loadFromBytes(static_cast<const uchar*>(mapped), size,
                                                            &problem)),
              nullptr);
    EXPECT_EQ(problem, P::TooLong);
    munmap(mapped, size_t(size));
}

TEST(WavReading, RatesOutsideOneThousandTo384000HertzAreRefused)
{
    using P = TSoundTrackReaderWav::Problem;
    const QByteArray data = sampleBytes(16, signal(12, 30000));
    // Both limits are inside the accepted range: 1000 and 384000 pass, and their neighbours 999
    // and 384001 do not.
    for (const auto& [rate, expected] :
         std::vector<std::pair<int, P>>{{1, P::RateOutOfRange},
                                        {999, P::RateOutOfRange},
                                        {1000, P::None},
                                        {384000, P::None},
                                        {384001, P::RateOutOfRange},
                                        {0x7fffffff, P::RateOutOfRange}}) {
        SCOPED_TRACE(rate);
        const QByteArray bytes = plainWav(1, 2, rate, 16, data);
        // Starts as a failure, so the accepted rates show that a successful load writes None over
        // it.
        P problem = P::Unreadable;
        const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(bytes, &problem));
        EXPECT_EQ(problem, expected);
        EXPECT_EQ(TSoundTrackReaderWav::inspect(bytes), expected);
        EXPECT_EQ(t != nullptr, expected == P::None);
    }
    // inspect names an empty data chunk as a problem of its own, while loadFromBuffer turns the
    // same bytes into a track of 0 frames, as AnEmptyDataChunkGivesATrackWithoutSamples checks.
    EXPECT_EQ(TSoundTrackReaderWav::inspect(plainWav(1, 2, 44100, 16, {})), P::NoSamples);
    EXPECT_EQ(TSoundTrackReaderWav::inspect("not a wav"), P::Unreadable);
}

// The file is read, never mapped: a pipe reads whole, and a writer that stops short of what
// its header promised (as a file cut while it is read) gives a refusal, not a crash.
TEST(WavReading, FromAPipeWholeOrCutShort)
{
    const QString fifo = QDir(mediatest::workDir()).filePath("pipe.wav");
    const QByteArray whole = plainWav(1, 2, 44100, 16, sampleBytes(16, signal(4000, 30000)));
    for (const qsizetype sent : {whole.size(), whole.size() / 2}) {
        SCOPED_TRACE(sent);
        // mkfifo fails if the path exists, so the pipe of the previous round has to go first.
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening one end of a pipe blocks until the other end is opened, so writer and reader
        // need a thread each.
        std::thread writer([&] {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
            if (fd < 0)
                return;
            for (qsizetype at = 0; at < sent;) {
                // Small pieces make it likely that the reader gets the sound in several short
                // reads. write may also take less than it was offered, hence the advance by n.
                const ssize_t n = ::write(fd, whole.constData() + at,
                                          std::size_t(std::min<qsizetype>(1000, sent - at)));
                if (n <= 0)
                    break;
                at += n;
            }
            ::close(fd);
        });
        TSoundTrackReaderWav reader(fifo);
        const ReadTrack t(reader.load());
        // Joined before the first ASSERT: a failing ASSERT returns from the test, and destroying a
        // thread that is still joinable ends the whole program.
        writer.join();
        if (sent == whole.size()) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getSampleCount(), 4000 / 2);
        } else {
            // The header promises 8000 bytes of sound, but of the 4022 bytes sent only 3978 come
            // after the 44 of the header.
            EXPECT_EQ(t, nullptr);
            EXPECT_EQ(reader.problem(), TSoundTrackReaderWav::Problem::LongerThanFile);
        }
    }
    QFile::remove(fifo);
}

TEST(WavReading, AnEmptyDataChunkGivesATrackWithoutSamples)
{
    const ReadTrack t(TSoundTrackReaderWav::loadFromBuffer(plainWav(1, 2, 44100, 16, {})));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSampleCount(), 0);
}

TEST(WavReading, HostileLengthsNeitherCrashNorAllocateWhatTheyAnnounce)
{
    const QByteArray fmt16 = chunk("fmt ", fmtBody(1, 2, 44100, 16));
    // 10 bytes of a data chunk that claims 2 GB: a header that promises more than the file
    // holds is refused, and says so.
    const QByteArray partial = QByteArray("\x10\x00\x20\x00\x30\x00\x40\x00\x50\x00", 10);
    // The size has its top bit set, so it would turn negative in a signed 32-bit variable. The 10
    // bytes are added outside wavFile, which leaves them out of the RIFF size too.
    const QByteArray cutShort =
        wavFile(fmt16 + QByteArray("data", 4) + le32(0x80000000u)) + partial;
    TSoundTrackReaderWav::Problem problem = TSoundTrackReaderWav::Problem::None;
    EXPECT_EQ(ReadTrack(TSoundTrackReaderWav::loadFromBuffer(cutShort, &problem)), nullptr);
    EXPECT_EQ(problem, TSoundTrackReaderWav::Problem::LongerThanFile);
    EXPECT_EQ(TSoundTrackReaderWav::inspect(cutShort),
              TSoundTrackReaderWav::Problem::LongerThanFile);

    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // These cases don't fix whether a track comes back; either outcome passes, as long as a track
    // isn't longer than its input allows.
    const Case cases[] = {
        {"a 12-byte header naming a 2 GB chunk",
         QByteArray("RIFF\xff\xff\xff\x7fWAVE", 12) + QByteArray("data", 4) + le32(0x7fffffff)},
        {"a LIST of 2^32 - 1 bytes", wavFile(QByteArray("LIST", 4) + le32(0xffffffffu)) + fmt16},
        {"a fmt of 2^31 bytes",
         wavFile(QByteArray("fmt ", 4) + le32(0x80000000u) + fmtBody(1, 2, 44100, 16))},
        {"a data chunk of 2^32 - 1 bytes",
         wavFile(fmt16 + QByteArray("data", 4) + le32(0xffffffffu) + QByteArray(6, '\x11'))},
        {"a fmt cut short", wavFile(QByteArray("fmt ", 4) + le32(16) + QByteArray(6, '\1'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadTrack h(TSoundTrackReaderWav::loadFromBuffer(c.bytes));
        if (h) { // never more frames than the input holds bytes for (plus one completed frame)
            // A 16-bit stereo frame takes 4 bytes in the file. The product is made in 64 bits, so
            // that a wildly wrong frame count can't wrap around and pass.
            EXPECT_LE(qint64(h->getSampleCount()) * 4, c.bytes.size() + 4);
        }
    }

    // A block align beyond the frame steps over the padding; below it, the frame is used.
    const QByteArray padded =
        wavFile(chunk("fmt ", fmtBody(1, 1, 8000, 16, 4)) +
                chunk("data", QByteArray("\x01\x00\xee\xee\x02\x00\xee\xee", 8)));
    const ReadTrack p(TSoundTrackReaderWav::loadFromBuffer(padded));
    ASSERT_NE(p, nullptr);
    // Mono 16-bit frames of 2 bytes lie 4 apart: 01 00 is read as 1, EE EE is skipped, and 02 00
    // is read as 2.
    EXPECT_EQ(levelsOf(*p), (std::vector<qint32>{1 << 16, 2 << 16}));
    const QByteArray narrow = wavFile(chunk("fmt ", fmtBody(1, 2, 8000, 16, 1)) +
                                      chunk("data", sampleBytes(16, {4, 6, 8, 10})));
    const ReadTrack n(TSoundTrackReaderWav::loadFromBuffer(narrow));
    ASSERT_NE(n, nullptr);
    // Stereo 16-bit frames need 4 bytes, but the block align says 1. Stepping by 1 would read
    // overlapping frames; stepping by 4 gives the two frames 4, 6 and 8, 10.
    EXPECT_EQ(levelsOf(*n), (std::vector<qint32>{4 << 16, 6 << 16, 8 << 16, 10 << 16}));
}

} // namespace
