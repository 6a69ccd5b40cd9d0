#include "sound/sound_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace {

class SystemSoundSink final : public SoundSink
{
public:
    explicit SystemSoundSink(std::unique_ptr<QAudioSink> sink) : m_sink(std::move(sink)) {}
    ~SystemSoundSink() override { m_sink->stop(); }

    bool start() override
    {
        m_sink->reset();
        m_io = m_sink->start();
        return m_io && m_sink->error() == QAudio::NoError;
    }
    void stop() override { m_sink->stop(); }
    bool isStopped() const override { return m_sink->state() == QAudio::StoppedState; }
    void write(const char* data, qint64 bytes) override
    {
        if (m_io)
            m_io->write(data, bytes);
    }
    qint64 bytesFree() const override { return m_sink->bytesFree(); }
    qint64 bufferSize() const override { return m_sink->bufferSize(); }
    void setBufferSize(qint64 bytes) override { m_sink->setBufferSize(bytes); }
    qint64 processedUSecs() const override { return m_sink->processedUSecs(); }
    void setVolume(double volume) override { m_sink->setVolume(volume); }
    double volume() const override { return m_sink->volume(); }
    int error() const override { return int(m_sink->error()); }

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr;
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
    return std::make_unique<SystemSoundSink>(std::make_unique<QAudioSink>(device, f));
}
