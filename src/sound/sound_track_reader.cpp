#include "sound/sound_track_reader.h"

#include "sound/sound_track.h"
#include "sound/sound_track_converter.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

std::map<QString, TSoundTrackReader::Factory>& readerRegistry()
{
    static std::map<QString, TSoundTrackReader::Factory> registry;
    return registry;
}

constexpr quint16 kTagPcm = 1;
constexpr quint16 kTagFloat = 3;
constexpr quint16 kTagExtensible = 0xFFFE;

// The sub-format of an extensible header: a format code in the first two bytes, then these.
constexpr uchar kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WavFormat
{
    quint16 tag = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
    bool refused = false; // an extensible header whose samples are neither PCM nor float
};

// Reads the body of a "fmt " chunk that the input holds whole.
WavFormat readWavFormat(const uchar* body, quint32 length)
{
    WavFormat f;
    f.tag = qFromLittleEndian<quint16>(body);
    f.channels = qFromLittleEndian<quint16>(body + 2);
    f.rate = qFromLittleEndian<quint32>(body + 4);
    f.blockAlign = qFromLittleEndian<quint16>(body + 12);
    f.bits = qFromLittleEndian<quint16>(body + 14);
    if (f.tag == kTagExtensible) {
        // The tag alone does not say what the samples are: the sub-format does.
        const quint16 code = length >= 40 ? qFromLittleEndian<quint16>(body + 24) : 0;
        const bool known = length >= 40 &&
                           std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) == 0 &&
                           (code == kTagPcm || code == kTagFloat);
        f.refused = !known;
        f.tag = known ? code : 0;
    }
    return f;
}

// Copies `frames` frames of `frameBytes` each from a data chunk whose frames lie `stride` bytes
// apart and whose first `available` bytes the input holds; the missing bytes read as silence.
// 24-bit values land in the low three bytes of 32-bit containers.
void fillFrames(uchar* out, const uchar* in, qint64 available, qint64 frames, int stride,
                int frameBytes, int bits)
{
    const uchar silence = bits == 8 ? 0x80 : 0x00;
    if (bits != 24) {
        if (stride == frameBytes) {
            const qint64 whole = frames * frameBytes;
            const qint64 have = std::min(available, whole);
            std::memcpy(out, in, std::size_t(have));
            std::memset(out + have, silence, std::size_t(whole - have));
            return;
        }
        for (qint64 f = 0; f < frames; ++f) {
            const qint64 at = f * stride;
            const qint64 have = std::clamp<qint64>(available - at, 0, frameBytes);
            std::memcpy(out + f * frameBytes, in + at, std::size_t(have));
            std::memset(out + f * frameBytes + have, silence, std::size_t(frameBytes - have));
        }
        return;
    }
    const int values = frameBytes / 3;
    for (qint64 f = 0; f < frames; ++f) {
        for (int v = 0; v < values; ++v) {
            const qint64 at = f * stride + qint64(v) * 3;
            uchar* container = out + (f * values + v) * 4;
            for (int b = 0; b < 3; ++b)
                container[b] = at + b < available ? in[at + b] : 0;
            container[3] = 0;
        }
    }
}

} // namespace

bool TSoundTrackReader::load(const QString& path, TSoundTrack*& track)
{
    TSoundTrackReaderWav reader(path);
    track = reader.load();
    return track != nullptr;
}

void TSoundTrackReader::define(const QString& extension, Factory factory)
{
    readerRegistry()[extension] = factory;
}

void TSoundTrackReader::getSupportedFormats(QList<QString>& extensions)
{
    for (const auto& entry : readerRegistry())
        extensions.append(entry.first);
}

TSoundTrack* TSoundTrackReaderWav::load()
{
    m_problem = Problem::Unreadable;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Read in blocks until the end, whatever size the file said it had when opened: a pipe
    // reads whole, and a file cut while it is read ends early (and is then refused as a header
    // that promises more than it holds).
    constexpr qint64 kBlock = 1 << 20;
    constexpr qint64 kMaxBytes = qint64(1) << 31;
    QByteArray bytes;
    if (file.size() > 0)
        bytes.reserve(qsizetype(std::min(file.size(), kMaxBytes - 1)));
    for (;;) {
        const qint64 at = bytes.size();
        const qint64 want = std::min(kBlock, kMaxBytes - 1 - at);
        if (want <= 0)
            return nullptr; // larger than any sound the program takes
        bytes.resize(qsizetype(at + want));
        const qint64 got = file.read(bytes.data() + at, want);
        if (got < 0)
            return nullptr;
        bytes.resize(qsizetype(at + got));
        if (got == 0)
            break;
    }
    return loadFromBuffer(bytes, &m_problem);
}

TSoundTrack* TSoundTrackReaderWav::loadFromBuffer(const QByteArray& bytes, Problem* problem)
{
    if (problem)
        *problem = Problem::Unreadable;
    if (bytes.isEmpty())
        return nullptr;
    return loadFromBytes(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), problem);
}

namespace {

struct WavLayoutRead
{
    bool haveFormat = false;
    WavFormat format;
    const uchar* dataBody = nullptr;
    qint64 dataLength = 0;
    qint64 dataAvailable = 0;
};

// Walks the chunks. Positions only grow; a length that reaches past the input ends the walk
// (a data chunk notes what the input holds of it).
bool walkWav(const uchar* data, qint64 size, WavLayoutRead& out)
{
    if (!data || size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        char id[5] = {};
        std::memcpy(id, data + pos, 4);
        const qint64 length = qFromLittleEndian<quint32>(data + pos + 4);
        pos += 8;
        const qint64 available = std::min(length, size - pos);
        const QByteArray name(id); // up to the first zero byte
        if (name == "fmt ") {
            if (length < 16 || available < std::min<qint64>(length, 40))
                break; // a format cut short
            out.format = readWavFormat(data + pos, quint32(length));
            out.haveFormat = true;
        } else if (name == "data") {
            out.dataBody = data + pos;
            out.dataLength = length;
            out.dataAvailable = available;
        }
        pos += length + (length & 1);
    }
    return out.haveFormat && out.dataBody && !out.format.refused && out.format.blockAlign != 0;
}

TSoundTrackReaderWav::Problem problemOf(const WavLayoutRead& wav)
{
    using P = TSoundTrackReaderWav::Problem;
    if (wav.format.rate < TSoundTrackReaderWav::kMinRate ||
        wav.format.rate > TSoundTrackReaderWav::kMaxRate)
        return P::RateOutOfRange;
    if (wav.dataAvailable < wav.dataLength)
        return P::LongerThanFile;
    return P::None;
}

} // namespace

TSoundTrackReaderWav::Problem TSoundTrackReaderWav::inspect(const QByteArray& bytes)
{
    WavLayoutRead wav;
    if (!walkWav(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), wav))
        return Problem::Unreadable;
    const Problem p = problemOf(wav);
    const int frameBytes = wav.format.channels * (wav.format.bits / 8);
    const int stride = std::max<int>(wav.format.blockAlign, frameBytes);
    if (p == Problem::None && stride > 0 && wav.dataLength / stride == 0)
        return Problem::NoSamples;
    return p;
}

TSoundTrack* TSoundTrackReaderWav::loadFromBytes(const uchar* data, qint64 size, Problem* problem)
{
    if (problem)
        *problem = Problem::Unreadable;
    WavLayoutRead wav;
    if (!walkWav(data, size, wav))
        return nullptr;
    if (const Problem p = problemOf(wav); p != Problem::None) {
        if (problem)
            *problem = p;
        return nullptr;
    }
    const WavFormat& format = wav.format;
    const uchar* dataBody = wav.dataBody;
    const qint64 dataLength = wav.dataLength;
    const qint64 dataAvailable = wav.dataAvailable;

    const int bits = format.bits;
    const int channels = format.channels;
    const int frameBytes = channels * (bits / 8);
    // A block align below the frame is repaired to the frame; one above it steps over padding.
    const int stride = std::max<int>(format.blockAlign, frameBytes);
    if (frameBytes <= 0)
        return nullptr;
    const qint64 frames = dataLength / stride;
    if (frames > INT32_MAX)
        return nullptr;
    // 8-bit samples are unsigned in WAV; the tag tells integer from float at 32 bits only.
    const int sampleType = bits == 32 ? (format.tag == kTagPcm ? 1 : 3) : format.tag;
    const bool asRead = bits == 32 && sampleType == 1;
    // Samples the input holds whole, in place and aligned, are converted straight from it;
    // otherwise they are gathered into a track of their own first.
    const bool inPlace = !asRead && bits != 24 && stride == frameBytes &&
                         dataAvailable >= frames * frameBytes &&
                         reinterpret_cast<quintptr>(dataBody) % quintptr(bits / 8) == 0;
    std::unique_ptr<TSoundTrack> raw;
    if (inPlace && frames > 0) {
        raw.reset(TSoundTrack::create(format.rate, bits, channels, int(frames),
                                      const_cast<uchar*>(dataBody), bits != 8, sampleType));
    } else {
        raw.reset(
            TSoundTrack::create(format.rate, bits, channels, int(frames), bits != 8, sampleType));
        if (raw && frames > 0)
            fillFrames(raw->getBuffer(), dataBody, dataAvailable, frames, stride, frameBytes, bits);
    }
    if (!raw)
        return nullptr;
    if (problem)
        *problem = Problem::None;
    if (asRead)
        return raw.release();
    TSoundTrackConverterWithoutResampling converter(
        TSoundTrackFormat(format.rate, 32, channels, true, 1));
    return raw->accept(converter);
}
