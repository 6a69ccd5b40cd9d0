/*
 * Turns a track into a WAV file: a layout is chosen from the track's sample type, a 44-byte header
 * is built from it in memory, and the samples follow in blocks, converted on the way where the
 * layout asks for it. All of it goes to a partial file beside the target, which is moved over the
 * target only after the writes, the flush and the close have succeeded. The registry of factories
 * by extension stands apart: the static save() goes straight to the WAV writer.
 */
#include "sound/sound_track_writer_wav.h"

#include "platform/partial_file.h"
#include "sound/sound_track.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Built on the first call, so an entry can be defined from another file's static initializer,
// whatever order those run in.
std::map<QString, TSoundTrackWriter::Factory>& writerRegistry()
{
    static std::map<QString, TSoundTrackWriter::Factory> registry;
    return registry;
}

// How a track's samples go into the file.
enum class WavSamples { AsStored, SignedToUnsigned8, Container24To32 };

struct WavLayout
{
    quint16 tag = 1;
    int bits = 0;
    WavSamples samples = WavSamples::AsStored;
};

// The sample type decides, since 32 bits per sample alone cannot tell float from integer. A type
// not named here keeps tag 1 and is copied as stored.
WavLayout wavLayoutOf(const TSoundTrack& track)
{
    WavLayout layout;
    layout.bits = track.getBitsPerSample();
    if (dynamic_cast<const TSoundTrackT<TMono32floatSample>*>(&track) ||
        dynamic_cast<const TSoundTrackT<TStereo32floatSample>*>(&track))
        layout.tag = 3;
    else if (dynamic_cast<const TSoundTrackT<TMono8SignedSample>*>(&track) ||
             dynamic_cast<const TSoundTrackT<TStereo8SignedSample>*>(&track))
        layout.samples = WavSamples::SignedToUnsigned8;
    else if (dynamic_cast<const TSoundTrackT<TMono24Sample>*>(&track) ||
             dynamic_cast<const TSoundTrackT<TStereo24Sample>*>(&track))
        layout.samples = WavSamples::Container24To32;
    return layout;
}

void putU16(uchar*& at, quint16 v)
{
    qToLittleEndian(v, at);
    at += 2;
}

void putU32(uchar*& at, quint32 v)
{
    qToLittleEndian(v, at);
    at += 4;
}

// The samples [from, from + count) of the buffer as the file holds them.
void wavBytes(const uchar* in, qint64 count, WavSamples samples, std::vector<uchar>& out)
{
    out.assign(in, in + count);
    if (samples == WavSamples::SignedToUnsigned8) {
        for (uchar& b : out)
            b = uchar(b ^ 0x80); // s + 128
    } else if (samples == WavSamples::Container24To32) {
        // The low three bytes move up and the top byte drops out: 0x00123456 becomes 0x12345600.
        for (qint64 i = 0; i + 4 <= count; i += 4) {
            const quint32 container = qFromLittleEndian<quint32>(&out[std::size_t(i)]);
            qToLittleEndian<quint32>(container << 8, &out[std::size_t(i)]);
        }
    }
}

} // namespace

bool TSoundTrackWriter::save(const QString& path, const TSoundTrack* track)
{
    TSoundTrackWriterWav writer(path);
    return writer.save(track);
}

// A second factory for the same extension replaces the first.
void TSoundTrackWriter::define(const QString& extension, Factory factory)
{
    writerRegistry()[extension] = factory;
}

void TSoundTrackWriter::getSupportedFormats(QList<QString>& extensions)
{
    for (const auto& entry : writerRegistry())
        extensions.append(entry.first);
}

bool TSoundTrackWriterWav::save(const TSoundTrack* track)
{
    // A track without samples is a valid file of 44 bytes.
    if (!track || track->getSampleCount() < 0 ||
        (track->getSampleCount() > 0 && !track->getBuffer()))
        return false;
    const WavLayout layout = wavLayoutOf(*track);
    const quint16 channels = quint16(track->getChannelCount());
    const quint32 rate = track->getSampleRate();
    const int bytesPerValue = layout.bits / 8;
    // 1,000 stereo 16-bit samples give 1000 * 2 * 2 = 4000 bytes. The size after "RIFF" is then
    // 4036, as 36 bytes of header follow that field.
    const quint32 dataLength = quint32(qint64(track->getSampleCount()) * channels * bytesPerValue);

    uchar header[44];
    uchar* at = header;
    std::copy_n("RIFF", 4, at);
    at += 4;
    putU32(at, 36 + dataLength);
    std::copy_n("WAVEfmt ", 8, at);
    at += 8;
    putU32(at, 16);
    putU16(at, layout.tag);
    putU16(at, channels);
    putU32(at, rate);
    // Bytes per second, then bytes per frame: 48,000 Hz stereo at 16 bits gives 192,000 and 4.
    putU32(at, rate * channels * quint32(bytesPerValue));
    putU16(at, quint16(channels * bytesPerValue));
    putU16(at, quint16(layout.bits));
    std::copy_n("data", 4, at);
    at += 4;
    putU32(at, dataLength);

    const QString target = QFileInfo(m_path).absoluteFilePath();
    const QString partial = partialPathBeside(target, QStringLiteral("wav"), QStringLiteral("wav"));
    QFile file(partial);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(reinterpret_cast<const char*>(header), 44) == 44;
    // Written in blocks, so that a long track needs no second buffer.
    constexpr qint64 kBlockBytes = 1 << 20;
    std::vector<uchar> block;
    const uchar* samples = track->getBuffer();
    // The block size is a multiple of four, so no 24-bit container is split between two blocks.
    // Without samples the loop never runs and the buffer, which may then be null, is not touched.
    for (qint64 done = 0; ok && done < qint64(dataLength);) {
        const qint64 size = std::min<qint64>(kBlockBytes, qint64(dataLength) - done);
        const char* bytes;
        if (layout.samples == WavSamples::AsStored) {
            bytes = reinterpret_cast<const char*>(samples + done);
        } else {
            wavBytes(samples + done, size, layout.samples, block);
            bytes = reinterpret_cast<const char*>(block.data());
        }
        ok = file.write(bytes, size) == size;
        done += size;
    }
    if (file.isOpen()) {
        // QFile buffers what it is given, so a full disk may show only at the flush.
        ok = file.flush() && ok;
        file.close();
        ok = ok && file.error() == QFileDevice::NoError;
    }
    if (!ok || !moveOver(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}
