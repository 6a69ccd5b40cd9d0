/*
 * Lists the machine's audio inputs through QMediaDevices and opens pull-mode capture streams on
 * them over QAudioSource. Ids, not device objects, cross the interface: a call looks its id up
 * again in the current list, so an input unplugged since it was listed is simply not found. The
 * format check then answers false, while opening a stream falls back to the default input.
 */
#include "sound/recording_audio_inputs.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

// An empty or unknown id gives a null QAudioDevice, which the callers test with isNull().
QAudioDevice audioInputById(const QByteArray& id)
{
    if (!id.isEmpty())
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            if (device.id() == id)
                return device;
    return QAudioDevice();
}

class SystemCaptureStream final : public AudioCaptureStream
{
public:
    SystemCaptureStream(const QAudioDevice& device, const QAudioFormat& format)
        : m_source(device, format)
    {
        // Connected before any start(), so the state changes that starting itself causes are
        // passed on too.
        connect(&m_source, &QAudioSource::stateChanged, this, &AudioCaptureStream::stateChanged);
    }
    ~SystemCaptureStream() override { m_source.stop(); }

    QIODevice* start() override
    {
        // The device belongs to m_source: the caller reads from it but must not delete it, nor use
        // it once the stream is gone.
        QIODevice* device = m_source.start();
        return device && m_source.error() == QAudio::NoError ? device : nullptr;
    }
    void stop() override { m_source.stop(); }
    void suspend() override { m_source.suspend(); }
    void resume() override { m_source.resume(); }
    QAudio::State state() const override { return m_source.state(); }
    QAudio::Error error() const override { return m_source.error(); }

private:
    QAudioSource m_source;
};

class SystemAudioInputs final : public AudioInputs
{
public:
    QList<AudioInputDescription> inputs() const override
    {
        QList<AudioInputDescription> list;
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            list.append({device.id(), device.description(), device.preferredFormat(),
                         device.supportedSampleFormats()});
        return list;
    }
    QByteArray defaultInputId() const override { return QMediaDevices::defaultAudioInput().id(); }
    bool isFormatSupported(const QByteArray& id, const QAudioFormat& format) const override
    {
        const QAudioDevice device = audioInputById(id);
        return !device.isNull() && device.isFormatSupported(format);
    }
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray& id,
                                                   const QAudioFormat& format) override
    {
        QAudioDevice device = audioInputById(id);
        if (device.isNull())
            device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return nullptr;
        return std::make_unique<SystemCaptureStream>(device, format);
    }
};

} // namespace

AudioInputs& systemAudioInputs()
{
    // Built on the first call and kept until the program exits; callers share it and own nothing.
    static SystemAudioInputs inputs;
    return inputs;
}
