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

using Reader = TSoundTrackReaderWav;
using Problem = TSoundTrackReaderWav::Problem;

// The sub-format of an extensible header: a format code in the first two bytes, then these.
constexpr uchar kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr qint64 kBlock = 1 << 20;
// The data size that a writer which could not seek back leaves in place of the real one.
constexpr qint64 kSizeUnknown = 0xFFFFFFFF;

struct WavFormat
{
    quint16 tag = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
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
    if (f.tag == Reader::kTagExtensible && length >= 40 &&
        std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) == 0) {
        // The tag alone does not say what the samples are: the sub-format does.
        f.tag = qFromLittleEndian<quint16>(body + 24);
    }
    return f;
}

// The encodings the reader decodes; anything else is refused by name.
bool decodable(const WavFormat& f)
{
    switch (f.tag) {
    case Reader::kTagPcm:
        return f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    case Reader::kTagFloat:
        return f.bits == 32;
    case Reader::kTagALaw:
    case Reader::kTagMuLaw:
        return f.bits == 8;
    default:
        return false;
    }
}

// G.711 expansions to 16-bit linear values.
qint16 fromMuLaw(uchar code)
{
    code = uchar(~code);
    const int t = (((code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4);
    return qint16((code & 0x80) ? 0x84 - t : t - 0x84);
}

qint16 fromALaw(uchar code)
{
    code ^= 0x55;
    int t = (code & 0x0F) << 4;
    const int segment = (code & 0x70) >> 4;
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return qint16((code & 0x80) ? t : -t);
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

// Expands 8-bit A-law or µ-law codes into 16-bit values; missing bytes are silence.
void expandCompanded(qint16* out, const uchar* in, qint64 available, qint64 frames, int stride,
                     int channels, bool aLaw)
{
    for (qint64 f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const qint64 at = f * stride + c;
            out[f * channels + c] =
                at < available ? (aLaw ? fromALaw(in[at]) : fromMuLaw(in[at])) : qint16(0);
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

namespace {

// Reads on until `bytes` holds `limit` bytes or the file ends; false on a read error.
bool readUpTo(QFile& file, QByteArray& bytes, qint64 limit)
{
    for (;;) {
        const qint64 at = bytes.size();
        const qint64 want = std::min(kBlock, limit - at);
        if (want <= 0)
            return true;
        bytes.resize(qsizetype(at + want));
        const qint64 got = file.read(bytes.data() + at, want);
        bytes.resize(qsizetype(at + std::max<qint64>(got, 0)));
        if (got < 0)
            return false;
        if (got == 0)
            return true;
    }
}

// Defined with the chunk walk below.
Problem inspectWavHeader(const QByteArray& bytes, qint64 fileSize, Reader::Format* format);

// The form type decides, as it does for bytes read from memory: the file id is not looked at
// (apart from RIFX and RF64, which the chunk walk tells apart), so a WAV some tool wrote with
// another id reads from disk as it does from a project.
bool looksLikeWav(const QByteArray& bytes)
{
    return bytes.size() >= 12 && bytes.mid(8, 4) == "WAVE";
}

} // namespace

TSoundTrack* TSoundTrackReaderWav::load()
{
    m_problem = Problem::Unreadable;
    m_format = {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The header first: a file refused by it, or too large for the reader, is refused before its
    // sound is read into memory.
    QByteArray bytes;
    if (!readUpTo(file, bytes, kBlock))
        return nullptr;
    // A file that does not start as a WAV is refused from its first bytes: the rest, which may be
    // gigabytes, could not make it one.
    if (!looksLikeWav(bytes))
        return nullptr;
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size > kMaxFileBytes) {
        inspect(bytes, &m_format);
        m_problem = Problem::TooLarge;
        return nullptr;
    }
    switch (const Problem early = inspectWavHeader(bytes, size, &m_format)) {
    case Problem::Encoding:
    case Problem::Channels:
    case Problem::BigEndian:
    case Problem::RateOutOfRange:
    case Problem::TooLong:
        m_problem = early;
        return nullptr;
    default:
        break;
    }
    // Then in blocks until the end, whatever size the file said it had when opened: a pipe
    // reads whole, and a file cut while it is read ends early (and is then refused as a header
    // that promises more than it holds).
    if (size > 0)
        bytes.reserve(qsizetype(std::min(size, kMaxFileBytes)));
    if (!readUpTo(file, bytes, kMaxFileBytes + 1))
        return nullptr;
    if (bytes.size() > kMaxFileBytes) {
        m_problem = Problem::TooLarge;
        return nullptr;
    }
    return loadFromBuffer(bytes, &m_problem);
}

TSoundTrackReaderWav::Problem TSoundTrackReaderWav::inspectFile(const QString& path, Format* format)
{
    if (format)
        *format = {};
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || !readUpTo(file, bytes, kBlock))
        return Problem::Unreadable;
    if (!looksLikeWav(bytes))
        return Problem::Unreadable;
    const Problem p = inspectWavHeader(bytes, file.isSequential() ? 0 : file.size(), format);
    if (!file.isSequential() && file.size() > kMaxFileBytes)
        return Problem::TooLarge;
    switch (p) {
    case Problem::Encoding:
    case Problem::Channels:
    case Problem::BigEndian:
    case Problem::RateOutOfRange:
    case Problem::TooLong:
        return p;
    default:
        // The rest of the file may hold what its first megabyte lacks.
        return Problem::None;
    }
}

TSoundTrack* TSoundTrackReaderWav::loadFromBuffer(const QByteArray& bytes, Problem* problem)
{
    if (problem)
        *problem = Problem::Unreadable;
    if (bytes.isEmpty())
        return nullptr;
    return loadFromBytes(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), problem);
}

QString TSoundTrackReaderWav::encodingName(quint16 formatTag)
{
    switch (formatTag) {
    case 0x0002:
        return QStringLiteral("Microsoft ADPCM");
    case 0x0011:
        return QStringLiteral("IMA ADPCM");
    case 0x0031:
        return QStringLiteral("GSM 6.10");
    case 0x0050:
        return QStringLiteral("MPEG audio");
    case 0x0055:
        return QStringLiteral("MP3");
    case 0x0161:
    case 0x0162:
    case 0x0163:
        return QStringLiteral("Windows Media Audio");
    case 0x0092:
    case 0x2000:
        return QStringLiteral("Dolby AC-3");
    default:
        return QString();
    }
}

namespace {

struct WavLayoutRead
{
    bool bigEndian = false;
    bool haveFormat = false;
    WavFormat format;
    const uchar* dataBody = nullptr;
    qint64 dataLength = 0;
    qint64 dataAvailable = 0;
};

// Walks the chunks. Positions only grow; a length that reaches past the input ends the walk
// (a data chunk notes what the input holds of it). False when the input is no WAV at all.
bool walkWav(const uchar* data, qint64 size, WavLayoutRead& out)
{
    if (!data || size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    if (std::memcmp(data, "RIFX", 4) == 0) {
        out.bigEndian = true;
        return true;
    }
    // RF64 keeps the sizes that do not fit 32 bits in its "ds64" chunk, which comes first.
    const bool rf64 = std::memcmp(data, "RF64", 4) == 0;
    qint64 rf64DataLength = -1;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        char id[5] = {};
        std::memcpy(id, data + pos, 4);
        qint64 length = qFromLittleEndian<quint32>(data + pos + 4);
        pos += 8;
        const QByteArray name(id); // up to the first zero byte
        if (name == "data" && length == kSizeUnknown)
            length = rf64 && rf64DataLength >= 0 ? rf64DataLength : size - pos;
        const qint64 available = std::min(length, size - pos);
        if (name == "fmt ") {
            if (length < 16 || available < std::min<qint64>(length, 40))
                break; // a format cut short
            out.format = readWavFormat(data + pos, quint32(length));
            out.haveFormat = true;
        } else if (name == "ds64" && rf64 && available >= 16) {
            // Bounded so that positions past it cannot overflow.
            rf64DataLength = qint64(
                std::min<quint64>(qFromLittleEndian<quint64>(data + pos + 8), quint64(1) << 62));
        } else if (name == "data") {
            out.dataBody = data + pos;
            out.dataLength = length;
            out.dataAvailable = available;
        }
        pos += length + (length & 1);
    }
    return true;
}

Problem problemOf(const WavLayoutRead& wav)
{
    if (wav.bigEndian)
        return Problem::BigEndian;
    if (!wav.haveFormat || wav.format.channels == 0)
        return Problem::Unreadable;
    if (!decodable(wav.format))
        return Problem::Encoding;
    if (wav.format.channels > 2)
        return Problem::Channels;
    if (wav.format.rate < TSoundTrackReaderWav::kMinRate ||
        wav.format.rate > TSoundTrackReaderWav::kMaxRate)
        return Problem::RateOutOfRange;
    if (!wav.dataBody || wav.format.blockAlign == 0)
        return Problem::Unreadable;
    if (wav.dataAvailable < wav.dataLength)
        return Problem::LongerThanFile;
    return Problem::None;
}

void noteFormat(const WavLayoutRead& wav, TSoundTrackReaderWav::Format* format)
{
    if (!format || !wav.haveFormat)
        return;
    *format = {wav.format.tag, wav.format.bits, wav.format.channels, wav.format.rate, 0};
    const int stride =
        std::max<int>(wav.format.blockAlign, wav.format.channels * (wav.format.bits / 8));
    if (wav.dataBody && stride > 0)
        format->frames = wav.dataLength / stride;
}

// Every track read holds 32-bit samples: true when `dataBytes` of these frames would pass what
// one track holds once widened, though the file itself may be well under the reader's bound.
bool wavTooLongForTrack(const WavFormat& format, qint64 dataBytes)
{
    const int frameBytes = format.channels * (format.bits / 8);
    const int stride = std::max<int>(format.blockAlign, frameBytes);
    if (stride <= 0)
        return false;
    const qint64 frames = dataBytes / stride;
    return frames > INT32_MAX || frames * format.channels * 4 > TSoundTrack::kMaxBufferBytes;
}

// What a load would refuse the file for, from `bytes`, its first `bytes.size()` of `fileSize`
// bytes: the data chunk counts for what the file holds of it.
Problem inspectWavHeader(const QByteArray& bytes, qint64 fileSize, Reader::Format* format)
{
    if (format)
        *format = {};
    WavLayoutRead wav;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (!walkWav(data, bytes.size(), wav))
        return Problem::Unreadable;
    noteFormat(wav, format);
    const Problem p = problemOf(wav);
    // A pipe's size is not known: then what was read is all there is to go by.
    fileSize = std::max<qint64>(fileSize, bytes.size());
    const bool part = fileSize > bytes.size();
    if (wav.dataBody && (p == Problem::None || (part && p == Problem::LongerThanFile))) {
        const qint64 held = std::min(wav.dataLength, fileSize - (wav.dataBody - data));
        if (wavTooLongForTrack(wav.format, held))
            return Problem::TooLong;
    }
    const int frameBytes = wav.format.channels * (wav.format.bits / 8);
    const int stride = std::max<int>(wav.format.blockAlign, frameBytes);
    // What the file holds of its data counts, not what a lying header promises.
    if (format && wav.dataBody && stride > 0)
        format->frames =
            std::min(wav.dataLength, std::max<qint64>(0, fileSize - (wav.dataBody - data))) /
            stride;
    if (p == Problem::None && stride > 0 && wav.dataLength / stride == 0)
        return Problem::NoSamples;
    return p;
}

} // namespace

TSoundTrackReaderWav::Problem TSoundTrackReaderWav::inspect(const QByteArray& bytes, Format* format)
{
    return inspectWavHeader(bytes, bytes.size(), format);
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
    if (wavTooLongForTrack(format, dataLength)) {
        if (problem)
            *problem = Problem::TooLong;
        return nullptr;
    }
    const qint64 frames = dataLength / stride;
    const bool companded = format.tag == kTagALaw || format.tag == kTagMuLaw;
    // 8-bit samples are unsigned in WAV; the tag tells integer from float at 32 bits only.
    const int sampleType = bits == 32 ? (format.tag == kTagPcm ? 1 : 3) : 1;
    const bool asRead = !companded && bits == 32 && sampleType == 1;
    // Samples the input holds whole, in place and aligned, are converted straight from it;
    // otherwise they are gathered into a track of their own first. A-law and µ-law codes are
    // expanded into 16-bit values.
    const bool inPlace = !companded && !asRead && bits != 24 && stride == frameBytes &&
                         dataAvailable >= frames * frameBytes &&
                         reinterpret_cast<quintptr>(dataBody) % quintptr(bits / 8) == 0;
    std::unique_ptr<TSoundTrack> raw;
    if (companded) {
        raw.reset(TSoundTrack::create(format.rate, 16, channels, int(frames), true, 1));
        if (raw && frames > 0)
            expandCompanded(reinterpret_cast<qint16*>(raw->getBuffer()), dataBody, dataAvailable,
                            frames, stride, channels, format.tag == kTagALaw);
    } else if (inPlace && frames > 0) {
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
    TSoundTrack* track = raw.release();
    if (!asRead) {
        std::unique_ptr<TSoundTrack> narrow(track);
        TSoundTrackConverterWithoutResampling converter(
            TSoundTrackFormat(format.rate, 32, channels, true, 1));
        track = narrow->accept(converter);
    }
    // A read is good only once its 32-bit track is there.
    if (track && problem)
        *problem = Problem::None;
    return track;
}
