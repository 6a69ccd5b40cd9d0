#pragma once
// One microphone, "mic", at 44.1 kHz 16-bit mono: the audio inputs the motion takes' tests record
// their voices from. Each test makes its own streams.
#include "sound/recording_audio_inputs.h"

#include <QAudioFormat>
#include <QList>

namespace vkmotion {

class OneMicrophone : public AudioInputs
{
public:
    QList<AudioInputDescription> inputs() const override
    {
        QAudioFormat preferred;
        preferred.setSampleFormat(QAudioFormat::Int16);
        preferred.setSampleRate(44100);
        preferred.setChannelCount(1);
        return {{"mic", QStringLiteral("Microphone"), preferred, {QAudioFormat::Int16}}};
    }
    QByteArray defaultInputId() const override { return "mic"; }
    bool isFormatSupported(const QByteArray& id, const QAudioFormat&) const override
    {
        return id == "mic";
    }
};

} // namespace vkmotion
