// The capture panel's sound: chosen from the panel's own audio library, heard under the frames
// while they play at the volume set here, and stopped with every other sound.
#include "panels/stop_motion_controller.h"

#include "director/sound/sound_state.h"
#include "panels/audio_library.h"
#include "stopmotion/stop_motion_host.h"
#include "widgets/slider_edit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Why the panel's sound plays nothing, in the words of the sound clips' own refusals where there
// are some.
QString stopMotionSoundProblemText(TSoundTrackReaderWav::Problem problem,
                                   const TSoundTrackReaderWav::Format& format)
{
    using P = TSoundTrackReaderWav::Problem;
    switch (problem) {
    case P::TooLong:
        return StopMotionController::tr(
            "it is too long, the program holds at most 2 GB of one sound (about 100 minutes of "
            "stereo at 44,100 Hz)");
    case P::RateOutOfRange:
        return StopMotionController::tr("its sample rate is outside 1,000 to 384,000 Hz");
    case P::LongerThanFile:
        return StopMotionController::tr(
            "it is damaged: its header promises more sound than the file holds");
    case P::NoSamples:
        return StopMotionController::tr("it holds no sound");
    default:
        break;
    }
    const QString reason = soundReadRefusalReason(problem, format);
    return reason.isEmpty() ? StopMotionController::tr("it is not a WAV file the program reads")
                            : reason;
}

} // namespace

void StopMotionController::buildSoundGroup(QVBoxLayout* layout)
{
    soundGroup = new QGroupBox(tr("Sound"), optionsPage);
    auto* grid = new QGridLayout(soundGroup);
    grid->setColumnStretch(1, 30);
    soundNameLabel = new QLabel(tr("No sound"), soundGroup);
    soundNameLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // Room for the reason a chosen sound cannot be played.
    soundNameLabel->setWordWrap(true);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    chooseSoundButton = new QPushButton(tr("Choose"), soundGroup);
    chooseSoundButton->setToolTip(tr("Choose or record the sound heard while the frames play."));
    clearSoundButton = new QPushButton(tr("Clear"), soundGroup);
    clearSoundButton->setToolTip(tr("Play the frames without a sound."));
    clearSoundButton->setEnabled(false);
    buttons->addWidget(chooseSoundButton);
    buttons->addWidget(clearSoundButton);
    buttons->addStretch(1);
    soundVolumeSlider = new SliderEdit(soundGroup);
    soundVolumeSlider->setToInt();
    soundVolumeSlider->setRange(0, 100);
    soundVolumeSlider->setDefaultValue(100);
    soundVolumeSlider->setIncrement(1);
    soundVolumeSlider->setValue(host ? host->volume : 100);
    soundVolumeSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    soundVolumeSlider->setAccessibleName(tr("Sound volume"));
    grid->addWidget(soundNameLabel, 0, 0, 1, 2);
    grid->addLayout(buttons, 1, 0, 1, 2);
    auto* volumeLabel = new QLabel(tr("Volume: "), soundGroup);
    volumeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(volumeLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(soundVolumeSlider, 2, 1);
    layout->addWidget(soundGroup);
}

void StopMotionController::connectSound()
{
    // A dialog of its own, without a parent, as the properties panel has.
    m_audioLibrary = std::make_unique<AudioLibrary>(nullptr);
    connect(m_audioLibrary.get(), &AudioLibrary::useSound, this,
            &StopMotionController::soundChanged);
    connect(chooseSoundButton, &QPushButton::released, this,
            &StopMotionController::showAudioLibrary);
    connect(clearSoundButton, &QPushButton::released, this, [this] { soundChanged(QString()); });
    connect(soundVolumeSlider, &SliderEdit::valueChanged, this,
            [this](double value, bool) { emit volumeChangedSignal(int(value)); });
    if (host) {
        connect(this, &StopMotionController::soundChangedSignal, host, &StopMotionHost::setSound);
        connect(this, &StopMotionController::stopOtherSoundsSignal, host,
                &StopMotionHost::stopAllSounds);
        connect(this, &StopMotionController::volumeChangedSignal, host, &StopMotionHost::setVolume);
        // A new or opened project starts without the last one's sound.
        connect(host, &StopMotionHost::soundCleared, this, [this] { soundChanged(QString()); });
        // Whatever else starts to play, the library's preview stops, as the sound does.
        connect(host, &StopMotionHost::soundsStopped, this, &StopMotionController::stopAllSounds);
    }
}

void StopMotionController::showAudioLibrary()
{
    if (m_audioLibrary)
        m_audioLibrary->show();
}

void StopMotionController::soundChanged(const QString& path)
{
    emit stopOtherSoundsSignal();
    stopAllSounds();
    clearSoundButton->setEnabled(!path.isEmpty());
    emit soundChangedSignal(path);
    QString name = path.isEmpty() ? tr("No sound") : QFileInfo(path).fileName();
    // The host read the file as it was chosen: a sound that will play nothing says why here,
    // rather than leaving the frames to run silent.
    if (host && !path.isEmpty() && host->soundProblem() != TSoundTrackReaderWav::Problem::None)
        name =
            tr("%1 cannot be played: %2")
                .arg(name, stopMotionSoundProblemText(host->soundProblem(), host->soundFormat()));
    soundNameLabel->setText(name);
    soundNameLabel->setToolTip(path);
    if (m_audioLibrary && !path.isEmpty())
        m_audioLibrary->accept();
}

void StopMotionController::stopAllSounds()
{
    if (m_audioLibrary)
        m_audioLibrary->stopAllSounds();
}
