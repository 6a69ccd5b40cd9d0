#pragma once

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

// Asks which of several sound clips sounding at the playhead to split: the clips by name and
// start frame, a Play button that lets the user hear the selected one, Split and Cancel. After
// an accepted run, selectedClipId is the clip to split; it stays -1 otherwise.
class SplitAudioChooserPopup : public QDialog
{
    Q_OBJECT
public:
    SplitAudioChooserPopup(const std::vector<int>& clipIds, int frame, QWidget* parent = nullptr);

    int selectedClipId = -1;

    QListWidget* clipList() const { return m_list; }
    QPushButton* playButton() const { return m_play; }
    QPushButton* splitButton() const { return m_split; }
    QPushButton* cancelButton() const { return m_cancel; }
    int frame() const { return m_frame; }

public slots:
    // Previews the selected clip; nothing without one.
    void playSelected();
    // Chooses the selected clip and accepts; nothing without one.
    void acceptSplit();
    void updateButtons();

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_split = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<int> m_clipIds;
    int m_frame = 0;
};
