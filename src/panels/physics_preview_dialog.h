#pragma once

#include "director/physics_frame_bake.h"

#include <QDialog>

#include <vector>

class ClockTimer;
class Director;
class NumericLineEdit;
class QLabel;
class QPushButton;
class QSlider;

// The "Physics Preview" dialog: Preview bakes simulated frames into the document after the
// current key, the slider and the play button show them while the dialog is open, Clear drops
// them, Apply keeps them as one undo step, and every other way out (Cancel, Escape, the close
// button) puts the scene back as it was when the dialog opened.
class PhysicsPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    PhysicsPreviewDialog(Director& director, int frames, QWidget* parent = nullptr);
    ~PhysicsPreviewDialog() override;

    // Shows the dialog modally (pressing Preview as soon as it runs when asked) and, unless it
    // was applied, restores the scene before returning.
    void run(bool autoPreview);

    // The range of the current preview (-1 when there is none) and whether Apply closed it.
    int firstFrame() const { return m_first; }
    int lastFrame() const { return m_last; }
    bool applied() const { return m_applied; }

    // Moves the slider to the playhead, held to the scene's frames, without sending anything.
    void syncSlider();

    // Open for the tests.
    NumericLineEdit* frameCount = nullptr;
    QLabel* description = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* firstFrameButton = nullptr;
    QPushButton* lastFrameButton = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QSlider* slider = nullptr;

private:
    void preview();
    void clear();
    void showFrame(int frame);
    void sliderMoved(int value);
    void apply();
    void stopPlayback();
    void setPreviewControlsEnabled(bool on);
    void restoreUnlessApplied();

    Director& d;
    PhysicsPreviewSnapshot m_snapshot;
    int m_savedCurrentFrame = 0;
    std::vector<int> m_savedSelection;
    int m_first = -1;
    int m_last = -1;
    bool m_applied = false;
    ClockTimer* m_syncTimer = nullptr;
};

// Gives the Director the dialog, shown over the main window.
void installPhysicsPreviewDialog(Director& director);
