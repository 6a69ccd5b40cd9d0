// The capture panel's sound: chosen from the panel's own audio library, heard under the frames
// while they play at the volume set here, and stopped with every other sound.
#include "panels/stop_motion_controller.h"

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

void StopMotionController::buildSoundGroup(QVBoxLayout* layout)
{
    soundGroup = new QGroupBox(tr("Sound"), optionsPage);
    auto* grid = new QGridLayout(soundGroup);
    grid->setColumnStretch(1, 30);
    soundNameLabel = new QLabel(tr("No sound"), soundGroup);
    soundNameLabel->setTextInteractionFlags(Qt::NoTextInteraction);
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
    soundNameLabel->setText(path.isEmpty() ? tr("No sound") : QFileInfo(path).fileName());
    soundNameLabel->setToolTip(path);
    clearSoundButton->setEnabled(!path.isEmpty());
    emit soundChangedSignal(path);
    if (m_audioLibrary && !path.isEmpty())
        m_audioLibrary->accept();
}

void StopMotionController::stopAllSounds()
{
    if (m_audioLibrary)
        m_audioLibrary->stopAllSounds();
}
