#include "sound/sound_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// How far ahead the sink takes sound from the GUI thread: a frame that takes this long to draw
// still does not let the device run dry.
constexpr qint64 kAheadUs = 1000000;
// The least the device itself holds.
constexpr qint64 kDeviceMinUs = 150000;
// How often the audio thread moves what is queued into the device.
constexpr int kPumpMs = 5;

// The system's audio output fed from a thread of its own: writes land in a queue that this
// thread drains into a push-mode QAudioSink living on it, so the device keeps playing while the
// GUI thread draws. Every call on the QAudioSink runs on that thread; the GUI thread reads what
// the thread last published.
class SystemSoundSink final : public SoundSink
{
public:
    SystemSoundSink(const QAudioDevice& device, const QAudioFormat& format,
                    const SoundSinkFormat& ours)
        : m_format(ours)
    {
        m_thread.setObjectName(QStringLiteral("sound output"));
        m_thread.start(QThread::TimeCriticalPriority);
        m_context.moveToThread(&m_thread);
        onThread([&] {
            m_sink = new QAudioSink(device, format);
            m_pump = new QTimer;
            m_pump->setTimerType(Qt::PreciseTimer);
            m_pump->setInterval(kPumpMs);
            QObject::connect(m_pump, &QTimer::timeout, m_pump, [this] { pump(); });
        });
        m_capacity = std::max<qint64>(ours.bytesForDuration(kAheadUs), ours.bytesPerFrame());
    }
    ~SystemSoundSink() override
    {
        onThread([&] {
            delete m_pump;
            m_sink->stop();
            // A stream that ran dry asks the server to drain it and names the device as the
            // receiver of the answer, and closing the stream does not withdraw that: the answer
            // may still be on its way. Opening a stream waits for the server's answer to the
            // opening, and the server answers in order, so once that stream is open every
            // answer about the old one has been delivered, to a device that is still here.
            if (m_fed) {
                m_sink->start();
                m_sink->stop();
            }
            delete m_sink;
        });
        m_thread.quit();
        m_thread.wait();
    }

    bool start() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.clear();
            m_queueStart = 0;
            m_consumed = 0;
        }
        bool ok = false;
        onThread([&] {
            m_pump->stop();
            m_sink->reset();
            m_io = m_sink->start();
            ok = m_io && m_sink->error() == QAudio::NoError;
            publish();
            if (ok)
                m_pump->start();
        });
        return ok;
    }
    void stop() override
    {
        onThread([&] {
            m_pump->stop();
            m_sink->stop();
            m_io = nullptr;
            publish();
        });
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_queueStart = 0;
    }
    void discardQueued() override
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_queueStart = 0;
    }
    bool isStopped() const override { return m_stopped.load(); }
    qint64 write(const char* data, qint64 bytes) override
    {
        std::lock_guard lock(m_mutex);
        const qint64 taken = std::clamp<qint64>(m_capacity - queued(), 0, bytes);
        if (taken > 0) {
            if (m_queueStart > 0 && m_queueStart >= m_queue.size() / 2) {
                m_queue.remove(0, m_queueStart);
                m_queueStart = 0;
            }
            m_queue.append(data, taken);
        }
        return taken;
    }
    qint64 bytesFree() const override
    {
        std::lock_guard lock(m_mutex);
        return std::max<qint64>(0, m_capacity - queued());
    }
    qint64 bufferSize() const override { return m_capacity; }
    void setBufferSize(qint64 bytes) override
    {
        // The queue in front of the device holds at least what was asked. The device's own
        // buffer (its latency) is what was asked, but never under 150 ms: the thread that feeds
        // it may wait that long for a busy processor.
        m_capacity.store(std::max(m_capacity.load(), bytes));
        const qint64 device = std::max(bytes, m_format.bytesForDuration(kDeviceMinUs));
        onThread([&] { m_sink->setBufferSize(device); });
    }
    qint64 processedUSecs() const override { return m_processed.load(); }
    qint64 consumedBytes() const override { return m_consumed.load(); }
    void setVolume(double volume) override
    {
        m_volume.store(volume);
        onThread([&] { m_sink->setVolume(volume); });
    }
    double volume() const override { return m_volume.load(); }
    int error() const override { return m_error.load(); }

private:
    template <typename F> void onThread(F&& f)
    {
        QMetaObject::invokeMethod(&m_context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
    qint64 queued() const { return m_queue.size() - m_queueStart; }

    // On the audio thread: hands the device what it takes now and keeps the rest queued.
    void pump()
    {
        if (m_io) {
            std::lock_guard lock(m_mutex);
            qint64 room = m_sink->bytesFree();
            while (room > 0 && queued() > 0) {
                const qint64 n = std::min(room, queued());
                const qint64 w = m_io->write(m_queue.constData() + m_queueStart, n);
                if (w <= 0)
                    break;
                m_queueStart += w;
                m_consumed += w;
                m_fed = true;
                room -= w;
            }
            if (queued() == 0) {
                m_queue.clear();
                m_queueStart = 0;
            }
        }
        publish();
    }
    void publish()
    {
        m_processed.store(m_sink->processedUSecs());
        m_error.store(int(m_sink->error()));
        m_stopped.store(m_sink->state() == QAudio::StoppedState);
    }

    SoundSinkFormat m_format;
    QThread m_thread;
    QObject m_context;
    QAudioSink* m_sink = nullptr; // lives on m_thread
    QTimer* m_pump = nullptr;     // lives on m_thread
    QIODevice* m_io = nullptr;    // used on m_thread only
    bool m_fed = false;           // the device has been given sound; on m_thread only

    mutable std::mutex m_mutex; // guards the queue
    QByteArray m_queue;
    qint64 m_queueStart = 0;
    std::atomic<qint64> m_capacity{0};
    std::atomic<qint64> m_consumed{0};
    std::atomic<qint64> m_processed{0};
    std::atomic<int> m_error{0};
    std::atomic<bool> m_stopped{true};
    std::atomic<double> m_volume{1.0};
};

} // namespace

std::unique_ptr<SoundSink> makeSystemSoundSink(const SoundSinkFormat& format)
{
    QAudioFormat f;
    f.setSampleRate(format.sampleRate);
    f.setChannelCount(format.channelCount);
    switch (format.sampleFormat) {
    case SoundSinkSampleFormat::UInt8:
        f.setSampleFormat(QAudioFormat::UInt8);
        break;
    case SoundSinkSampleFormat::Int16:
        f.setSampleFormat(QAudioFormat::Int16);
        break;
    case SoundSinkSampleFormat::Int32:
        f.setSampleFormat(QAudioFormat::Int32);
        break;
    case SoundSinkSampleFormat::Unknown:
        return nullptr;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<SystemSoundSink>(device, f, format);
}

bool hasSystemSoundOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
