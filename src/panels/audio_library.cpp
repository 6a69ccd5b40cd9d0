#include "panels/audio_library.h"

#include "seams/user_messages.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AudioLibrary::AudioLibrary(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Audio Library"));
    // A window without a parent must not keep the program alive once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("Choose a WAV file to use as this frame's sound."), this);
    note->setWordWrap(true);
    m_choose = new QPushButton(tr("Choose File…"), this);
    layout->addWidget(note);
    layout->addWidget(m_choose);
    connect(m_choose, &QPushButton::clicked, this, &AudioLibrary::chooseFile);
}

void AudioLibrary::stopAllSounds()
{
    // The library's own preview player comes with the asset library.
}

void AudioLibrary::chooseFile()
{
    const QString path = installedUserMessages().askOpenFileName(
        this, tr("Choose Sound"), QDir::homePath(), tr("Sound Files (*.wav *.WAV)"));
    if (!path.isEmpty())
        emit useSound(path);
}
