#pragma once

#include "director/physics/physics_frame_bake.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class ClockTimer;
class Director;
class NumericLineEdit;
class QLabel;
class QProgressDialog;
class QPushButton;
class QSlider;
struct PhysicsGenerationJob;

// The "Physics Preview" dialog: Preview bakes simulated frames into the document after the
// current key, the slider and the play button show them while the dialog is open, Clear drops
// them, Apply keeps them as one undo step, and every other way out (Cancel, Escape, the close
// button) puts the scene back as it was when the dialog opened. The simulation of a Preview runs
// on a worker: the windows stay live, and after a second a progress window offers Cancel.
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

    // Whether a Preview's simulation is running; the progress window, once shown (else null).
    bool previewRunning() const { return m_job != nullptr; }
    QProgressDialog* progressWindow() const { return m_progress; }
    // Whether the running Preview was asked to stop (safe from the worker).
    bool cancelRequested() const { return m_cancel.load(); }
    // How long a Preview runs before its progress window shows.
    static constexpr int kProgressDelayMs = 1000;
    // How long one slice of readying the new keys may hold the event loop.
    static constexpr int kFinishSliceMs = 8;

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
    // Runs on the worker before each simulated frame (tests hold a run with it).
    std::function<void()> beforeEachStep;

private:
    void preview();
    void watchPreview();
    void finishPreview();
    void cancelPreview();
    void stopWorker();
    void setBusy(bool busy);
    void placeBesideCanvas();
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

    // The Preview under way: the job, the worker that steps it, and what they share.
    std::unique_ptr<PhysicsGenerationJob> m_job;
    std::thread m_worker;
    std::atomic<int> m_framesDone{0};
    std::atomic<bool> m_workerDone{false};
    std::atomic<bool> m_cancel{false};
    // Why the worker stopped early; written by the worker before m_workerDone, read after it.
    QString m_failure;
    bool m_watching = false;
    ClockTimer* m_progressDelay = nullptr;
    QProgressDialog* m_progress = nullptr;
};

// Gives the Director the dialog, shown over the main window.
void installPhysicsPreviewDialog(Director& director);
