#pragma once

#include <QDialog>

class QPushButton;

// The sound library dialog, a window of its own. Until the asset libraries bring the browsable
// library with its categories and preview player, it offers one button that asks for a sound
// file and reports the choice with useSound.
class AudioLibrary : public QDialog
{
    Q_OBJECT
public:
    explicit AudioLibrary(QWidget* parent = nullptr);

    // Stops the dialog's own preview player (none yet).
    void stopAllSounds();
    // Asks for a sound file and reports it; nothing when the question is cancelled.
    void chooseFile();

    QPushButton* chooseFileButton() const { return m_choose; }

signals:
    void useSound(const QString& path);

private:
    QPushButton* m_choose = nullptr;
};
