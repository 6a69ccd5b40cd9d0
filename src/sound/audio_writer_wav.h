#ifndef VK_SOUND_AUDIO_WRITER_WAV_H
#define VK_SOUND_AUDIO_WRITER_WAV_H

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QFile;

// A write-only device that stores captured PCM as the data of a RIFF/WAVE file, counts the bytes,
// reports the recorded duration after every chunk (`update`) and measures each chunk's level for
// a meter.
//
// In file mode the file starts with a complete 44-byte header from `start` on, and its two size
// fields follow every chunk taken, so a take cut short by a crash or a full disk still reads back
// as what was written: the header never claims more data than the file holds. A chunk that cannot
// be written whole, or that would carry the data past what the 32-bit size fields can state, ends
// the take's intake: the writer keeps the whole frames that fit, emits `failed` once and takes
// nothing more until the owner stops it.
//
// In memory mode nothing touches the disk before `stop`, which writes the file whole or not at
// all and keeps the recording in memory when it cannot.
//
// Everything runs on the thread that owns the writer (the GUI thread for both users).
class AudioWriterWAV : public QIODevice
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        // A chunk could not be written whole (a full disk, a vanished file).
        WriteFailed,
        // The data reached the largest size the header can state.
        SizeLimit
    };
    Q_ENUM(Failure)

    // The RIFF size field holds the data size plus 36 in 32 bits.
    static constexpr quint64 kMaxDataBytes = 0xFFFFFFFFull - 36;
    static constexpr int kHeaderBytes = 44;

    // Idle, with no file, no buffer and all numbers 0; then `restart(format)`.
    explicit AudioWriterWAV(const QAudioFormat& format);
    ~AudioWriterWAV() override;

    // Adopts the format (milliseconds per byte, full scale), sets the byte count and the peak to
    // 0 and empties the buffer; opens and closes nothing.
    void restart(const QAudioFormat& format);
    // Opens the writer for writing on `path`. Memory mode only keeps the path; file mode creates
    // or truncates the file and writes its header (sizes 0) at once. False, with nothing
    // written, when the file cannot be created or written (errorString() then says why), or
    // while a take is running.
    bool start(const QString& path, bool memoryMode);
    // Closes the writer and finishes the file: the final header (file mode), or the header and
    // the kept bytes written whole (memory mode). False when the file could not be finished; in
    // memory mode the recording is then kept for another `stop`. The byte count and the peak
    // become 0.
    bool stop();
    // Writes the 44-byte header for the current format and byte count at position 0 of `file`.
    bool writeWAVHeader(QIODevice& file);

    // The 44-byte header for a format and a data size (the sizes wrap to 32 bits).
    static QByteArray wavHeader(const QAudioFormat& format, quint64 dataBytes);
    // The format's milliseconds per byte; 0 for a format without channels or rate.
    static double millisecondsPerByte(const QAudioFormat& format);
    // The full scale of the level measure: 127, 32767, 2147483647, 1.0 for float, and 1.0 (with
    // every level 0) for any other sample format.
    static double fullScale(const QAudioFormat& format);

    const QAudioFormat& audioFormat() const { return m_format; }
    const QString& path() const { return m_path; }
    // Whether a take runs (from `start` to `stop`, or to a failed memory-mode `stop`).
    bool isRecording() const { return m_mode != Mode::Idle; }
    quint64 byteCount() const { return m_byteCount; }
    // The recorded duration in milliseconds, as `update` reports it.
    qint64 duration() const;
    // The last chunk's largest sample over the full scale, and the largest level since the last
    // `start`, `restart` or `stop`.
    double level() const { return m_level; }
    double peak() const { return m_peak; }
    Failure failure() const { return m_failure; }

    // The most data bytes a take may hold (rounded down to whole frames); kMaxDataBytes unless
    // a test lowers it.
    void setDataLimit(quint64 bytes) { m_dataLimit = qMin(bytes, kMaxDataBytes); }
    quint64 dataLimit() const { return m_dataLimit; }

    // Makes the file a file-mode take is written to (not yet open); empty: a plain QFile. Tests
    // give one that fills up as a full disk does.
    using FileMaker = std::function<std::unique_ptr<QFile>(const QString& path)>;
    static void setFileMaker(FileMaker maker);

signals:
    // The recorded duration in milliseconds, after every chunk.
    void update(qint64 duration);
    // The take can take no more (see Failure); emitted once per take.
    void failed(AudioWriterWAV::Failure failure);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    enum class Mode { Idle, File, Memory };

    void measureLevel(const char* data, qint64 length);
    // Writes the current sizes into the file's header and comes back to its end.
    bool updateSizeFields();
    void fail(Failure failure);
    int bytesPerFrame() const;

    QString m_path;
    std::unique_ptr<QFile> m_file;
    QByteArray m_buffer;
    QAudioFormat m_format;
    quint64 m_byteCount = 0;
    double m_msPerByte = 0;
    double m_fullScale = 0;
    double m_level = 0;
    double m_peak = 0;
    Mode m_mode = Mode::Idle;
    Failure m_failure = Failure::None;
    quint64 m_dataLimit = kMaxDataBytes;
};

#endif // VK_SOUND_AUDIO_WRITER_WAV_H
