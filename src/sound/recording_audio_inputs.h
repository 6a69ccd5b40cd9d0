#ifndef VK_SOUND_RECORDING_AUDIO_INPUTS_H
#define VK_SOUND_RECORDING_AUDIO_INPUTS_H

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QIODevice;

// The audio inputs a recording can come from, so that the recording dialog runs the same over the
// system's inputs (Qt Multimedia over PulseAudio here) and over the fake inputs of its tests.

// One audio input as the system lists it. Several inputs may share a description; the id tells
// them apart.
struct AudioInputDescription
{
    QByteArray id;
    QString description;
    QAudioFormat preferredFormat;
    // Empty when the input does not say.
    QList<QAudioFormat::SampleFormat> supportedSampleFormats;
};

// A capture stream on one input, read in pull mode: `start` hands back the device that the owner
// drains with `readAll()`.
class AudioCaptureStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the input and starts capturing; null when it could not start.
    virtual QIODevice* start() = 0;
    virtual void stop() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual QAudio::State state() const = 0;
    virtual QAudio::Error error() const = 0;

signals:
    void stateChanged(QAudio::State state);
};

class AudioInputs
{
public:
    virtual ~AudioInputs() = default;

    // Every input, in the system's order.
    virtual QList<AudioInputDescription> inputs() const = 0;
    // The system's default input; empty when there is none.
    virtual QByteArray defaultInputId() const = 0;
    // Whether the input can record the format; false for an unknown input.
    virtual bool isFormatSupported(const QByteArray& id, const QAudioFormat& format) const = 0;
    // A stream on the input (the default one when the id is unknown or empty) in the format,
    // not started; null when there is no such input.
    virtual std::unique_ptr<AudioCaptureStream> openStream(const QByteArray& id,
                                                           const QAudioFormat& format) = 0;
};

// The system's audio inputs (QMediaDevices and QAudioSource).
AudioInputs& systemAudioInputs();

#endif // VK_SOUND_RECORDING_AUDIO_INPUTS_H
