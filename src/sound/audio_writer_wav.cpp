/*
 * Records PCM chunks as a WAV take: start picks a file or a memory buffer and opens the device,
 * the base class then hands chunks to writeData, and stop finishes the file. The mode decides
 * where bytes go, and the byte count drives the header sizes, the duration and the room left. In
 * file mode the header is rewritten as data arrives; in memory mode it is made at stop. The first
 * failure is remembered and blocks further chunks until the next start.
 */
#include "sound/audio_writer_wav.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// One maker shared by all writers. As a function-local static it is constructed on first use,
// whatever the order of static initialisation elsewhere.
AudioWriterWAV::FileMaker& audioWriterFileMaker()
{
    static AudioWriterWAV::FileMaker maker;
    return maker;
}

// An unknown format gives 0, which also zeroes the byte rate and block size in the header.
int headerBitsPerSample(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return 8;
    case QAudioFormat::Int16:
        return 16;
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        return 32;
    default:
        return 0;
    }
}

void putLe32(char* at, quint32 value)
{
    qToLittleEndian<quint32>(value, at);
}

void putLe16(char* at, quint16 value)
{
    qToLittleEndian<quint16>(value, at);
}

// The largest absolute sample of the whole samples in a chunk; trailing bytes are ignored.
template <typename T, typename M> M largestMagnitude(const char* data, qint64 length)
{
    M largest = 0;
    const qint64 count = length / qint64(sizeof(T));
    for (qint64 i = 0; i < count; ++i) {
        // Copied out bytewise because the chunk need not be aligned for T.
        T v;
        std::memcpy(&v, data + i * qint64(sizeof(T)), sizeof(T));
        // M must be wider than T: -32768 negates to 32768, which fits an int but not a qint16.
        const M magnitude = v < 0 ? -M(v) : M(v);
        if (magnitude > largest)
            largest = magnitude;
    }
    return largest;
}

} // namespace

AudioWriterWAV::AudioWriterWAV(const QAudioFormat& format)
{
    restart(format);
}

AudioWriterWAV::~AudioWriterWAV() = default;

double AudioWriterWAV::millisecondsPerByte(const QAudioFormat& format)
{
    // Samples per second over all channels. For 48000 Hz stereo Int16 this is 96000, giving 500 /
    // 96000 ms per byte, so 192000 bytes last 1000 ms.
    const double frameRate = double(format.channelCount()) * double(format.sampleRate());
    if (frameRate <= 0)
        return 0;
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        return 1000.0 / frameRate;
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        return 250.0 / frameRate;
    default:
        return 500.0 / frameRate;
    }
}

// These are the positive ends of the ranges, so the most negative integer sample measures slightly
// above 1: -32768 gives 32768 / 32767.
double AudioWriterWAV::fullScale(const QAudioFormat& format)
{
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        return 127.0;
    case QAudioFormat::Int16:
        return 32767.0;
    case QAudioFormat::Int32:
        return 2147483647.0;
    default:
        return 1.0;
    }
}

QByteArray AudioWriterWAV::wavHeader(const QAudioFormat& format, quint64 dataBytes)
{
    QByteArray header(kHeaderBytes, '\0');
    char* h = header.data();
    const quint32 channels = quint32(qMax(0, format.channelCount()));
    const quint32 rate = quint32(qMax(0, format.sampleRate()));
    const quint32 bits = quint32(headerBitsPerSample(format.sampleFormat()));
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36 plus the data: 1000
    // data bytes give 1036.
    putLe32(h + 4, quint32(dataBytes + 36));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    putLe32(h + 16, 16);
    // Format tag 3 is IEEE float, 1 is integer PCM.
    putLe16(h + 20, format.sampleFormat() == QAudioFormat::Float ? 3 : 1);
    putLe16(h + 22, quint16(channels));
    putLe32(h + 24, rate);
    putLe32(h + 28, rate * channels * bits / 8);
    putLe16(h + 32, quint16(channels * bits / 8));
    putLe16(h + 34, quint16(bits));
    std::memcpy(h + 36, "data", 4);
    putLe32(h + 40, quint32(dataBytes));
    return header;
}

void AudioWriterWAV::restart(const QAudioFormat& format)
{
    m_format = format;
    m_msPerByte = millisecondsPerByte(format);
    m_fullScale = fullScale(format);
    m_byteCount = 0;
    m_peak = 0;
    if (!m_buffer.isNull())
        m_buffer.clear();
    if (isOpen())
        reset();
}

void AudioWriterWAV::setFileMaker(FileMaker maker)
{
    audioWriterFileMaker() = std::move(maker);
}

bool AudioWriterWAV::start(const QString& path, bool memoryMode)
{
    // A running take keeps its path and file. After a failed memory-mode stop the mode is still
    // Memory, so this also protects the unsaved recording.
    if (m_mode != Mode::Idle)
        return false;
    m_path = path;
    m_failure = Failure::None;
    if (memoryMode) {
        // Empty but not null, which is what restart tests before it clears the buffer.
        m_buffer = QByteArray("");
        m_mode = Mode::Memory;
    } else {
        const FileMaker& maker = audioWriterFileMaker();
        std::unique_ptr<QFile> file = maker ? maker(path) : std::make_unique<QFile>(path);
        // Unbuffered: a write that the disk refuses must fail here, not at a later flush.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            setErrorString(file->errorString());
            return false;
        }
        // A disk that fills up takes part of the header first and only then refuses with a
        // reason, which the owner tells.
        const QByteArray header = wavHeader(m_format, 0);
        qint64 written = 0;
        // Each pass asks for the bytes still missing. If the disk takes 20 of 44 and then refuses
        // the other 24, the loop ends with 20 and the start fails.
        for (qint64 n = 0; written < kHeaderBytes; written += n)
            if ((n = file->write(header.constData() + written, kHeaderBytes - written)) <= 0)
                break;
        if (written != kHeaderBytes) {
            // The reason is read before close and remove, which can replace it.
            setErrorString(file->errorString());
            file->close();
            file->remove();
            return false;
        }
        m_file = std::move(file);
        m_mode = Mode::File;
    }
    // Opened last, so a failed start leaves the device closed and the mode Idle.
    open(QIODevice::WriteOnly);
    m_byteCount = 0;
    m_peak = 0;
    return true;
}

bool AudioWriterWAV::stop()
{
    if (m_mode == Mode::Idle)
        return false;
    // A repeated stop after a failed memory-mode save finds the device closed already.
    if (isOpen())
        close();
    bool ok = true;
    if (m_mode == Mode::Memory) {
        // QSaveFile writes to a temporary file and replaces the target at commit, so the early
        // returns below leave an existing file as it was. They also leave the mode and buffer in
        // place for the retry.
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (!writeWAVHeader(file) || file.write(m_buffer) != m_buffer.size() || !file.commit())
            return false;
        m_buffer = QByteArray();
    } else {
        // Unlike memory mode, a file take ends here even when this header fails; there is no
        // second attempt.
        ok = writeWAVHeader(*m_file);
        m_file->close();
        // Checked after close, so that an error in closing counts too.
        ok = ok && m_file->error() == QFileDevice::NoError;
        m_file.reset();
    }
    m_mode = Mode::Idle;
    m_byteCount = 0;
    m_peak = 0;
    return ok;
}

// Uses the current byte count, so stop may zero that only afterwards.
bool AudioWriterWAV::writeWAVHeader(QIODevice& file)
{
    return file.seek(0) && file.write(wavHeader(m_format, m_byteCount)) == kHeaderBytes;
}

qint64 AudioWriterWAV::duration() const
{
    // Computed from the total rather than summed per chunk, so the truncation to whole
    // milliseconds does not build up.
    return qint64(double(m_byteCount) * m_msPerByte);
}

qint64 AudioWriterWAV::readData(char* data, qint64 maxSize)
{
    Q_UNUSED(data);
    Q_UNUSED(maxSize);
    return 0;
}

int AudioWriterWAV::bytesPerFrame() const
{
    const int bytes = m_format.channelCount() * headerBitsPerSample(m_format.sampleFormat()) / 8;
    // At least 1, because writeData divides by it; stereo Int16 gives 2 * 16 / 8 = 4.
    return qMax(1, bytes);
}

void AudioWriterWAV::measureLevel(const char* data, qint64 length)
{
    double largest = 0;
    switch (m_format.sampleFormat()) {
    case QAudioFormat::UInt8:
        // Unsigned 8-bit silence is 128, so the distance from it is the magnitude.
        for (qint64 i = 0; i < length; ++i)
            largest = qMax(largest, double(std::abs(int(quint8(data[i])) - 128)));
        break;
    case QAudioFormat::Int16:
        largest = double(largestMagnitude<qint16, int>(data, length));
        break;
    case QAudioFormat::Int32:
        largest = double(largestMagnitude<qint32, qint64>(data, length));
        break;
    case QAudioFormat::Float: {
        const qint64 count = length / qint64(sizeof(float));
        for (qint64 i = 0; i < count; ++i) {
            float v;
            std::memcpy(&v, data + i * qint64(sizeof(float)), sizeof(float));
            // A NaN sample compares false and is passed over.
            if (std::fabs(v) > largest)
                largest = std::fabs(v);
        }
        break;
    }
    default:
        break;
    }
    m_level = m_fullScale > 0 ? largest / m_fullScale : 0;
    m_peak = qMax(m_peak, m_level);
}

// Needs the byte count already advanced past the new data. The last seek matters because the next
// chunk is written at the current position; if a step fails, writeData ends the intake, so nothing
// is appended at a wrong place.
bool AudioWriterWAV::updateSizeFields()
{
    const qint64 end = AudioWriterWAV::kHeaderBytes + qint64(m_byteCount);
    char riff[4];
    char data[4];
    putLe32(riff, quint32(m_byteCount + 36));
    putLe32(data, quint32(m_byteCount));
    return m_file->seek(4) && m_file->write(riff, 4) == 4 && m_file->seek(40) &&
           m_file->write(data, 4) == 4 && m_file->seek(end);
}

void AudioWriterWAV::fail(Failure failure)
{
    if (m_failure != Failure::None)
        return;
    // Set before the signal, so a slot already sees the failure and a write from it is refused.
    m_failure = failure;
    emit failed(failure);
}

qint64 AudioWriterWAV::writeData(const char* data, qint64 length)
{
    if (m_mode == Mode::Idle || m_failure != Failure::None || length < 0)
        return -1;
    // Measured before trimming, so the meter also covers bytes the limit turns away.
    measureLevel(data, length);

    // Only whole frames up to the limit, so that the header stays true.
    const quint64 frame = quint64(bytesPerFrame());
    // With 4-byte frames the default limit of 4294967259 becomes 4294967256.
    const quint64 limit = m_dataLimit - m_dataLimit % frame;
    // The comparison keeps the unsigned subtraction from wrapping when the limit was lowered below
    // what is already stored.
    const quint64 room = limit > m_byteCount ? limit - m_byteCount : 0;
    qint64 take = length;
    bool limited = false;
    if (quint64(take) > room) {
        take = qint64(room);
        limited = true;
    }

    bool writeFailed = false;
    qint64 taken = take;
    if (m_mode == Mode::Memory) {
        m_buffer.append(data, take);
    } else if (take > 0) {
        // An error returns -1; counted as 0, it cannot reduce the byte count.
        taken = qMax<qint64>(0, m_file->write(data, take));
        writeFailed = taken < take;
        if (writeFailed && taken % qint64(frame) != 0) {
            // Drop the partial frame the disk took, so the data ends on a frame.
            taken -= taken % qint64(frame);
            // With 4-byte frames, 10 bytes taken of 16 become 8, and the file is cut to the
            // header, the earlier data and those 8.
            m_file->resize(kHeaderBytes + qint64(m_byteCount) + taken);
        }
    }
    m_byteCount += quint64(taken);
    // A failed size update counts as a failed write, even when the chunk itself was stored whole.
    if (m_mode == Mode::File && (taken > 0 || writeFailed) && !updateSizeFields())
        writeFailed = true;

    // Sent before any failure, so listeners have the final duration by then.
    emit update(duration());
    if (writeFailed)
        fail(Failure::WriteFailed);
    else if (limited)
        fail(Failure::SizeLimit);
    return taken;
}
