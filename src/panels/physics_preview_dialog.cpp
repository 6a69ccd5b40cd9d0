#include "panels/physics_preview_dialog.h"

#include "director/core/director.h"
#include "director/physics/physics_generation_job.h"
#include "platform/parallel_tasks.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "widgets/numeric_line_edit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <limits>

PhysicsPreviewDialog::PhysicsPreviewDialog(Director& director, int frames, QWidget* parent)
    : QDialog(parent), d(director)
{
    setWindowTitle(tr("Physics Preview"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);

    m_snapshot = takePhysicsPreviewSnapshot(d);
    m_savedCurrentFrame = d.currentFrame;
    m_savedSelection = d.selectedFrames;

    frameCount = new NumericLineEdit(this);
    frameCount->setToInt();
    frameCount->setRange(1, 2000);
    frameCount->setValue(frames);
    frameCount->setWidth(100);

    description = new QLabel(tr("Preview bakes simulated frames into a temporary timeline "
                                "state.\nApply keeps it; Cancel restores the original scene."),
                             this);
    description->setWordWrap(true);

    previewButton = new QPushButton(tr("Preview"), this);
    clearButton = new QPushButton(tr("Clear"), this);
    firstFrameButton = new QPushButton(tr("First Frame"), this);
    lastFrameButton = new QPushButton(tr("Last Frame"), this);
    playButton = new QPushButton(tr("Play/Pause"), this);
    applyButton = new QPushButton(tr("Apply"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    // Return in the frame field must not press a button that closes the dialog.
    for (QPushButton* button : {previewButton, clearButton, firstFrameButton, lastFrameButton,
                                playButton, applyButton, cancelButton})
        button->setAutoDefault(false);
    slider = new QSlider(Qt::Horizontal, this);
    setPreviewControlsEnabled(false);

    auto* grid = new QGridLayout(this);
    auto* framesLabel = new QLabel(tr("Frames:"), this);
    framesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    framesLabel->setBuddy(frameCount);
    grid->addWidget(framesLabel, 0, 0);
    grid->addWidget(frameCount, 0, 1, 1, 2);
    grid->addWidget(description, 1, 0, 1, 3);
    grid->addWidget(previewButton, 2, 0);
    grid->addWidget(clearButton, 2, 1);
    grid->addWidget(firstFrameButton, 3, 0);
    grid->addWidget(playButton, 3, 1);
    grid->addWidget(lastFrameButton, 3, 2);
    grid->addWidget(slider, 4, 0, 1, 3);
    grid->addWidget(applyButton, 5, 1);
    grid->addWidget(cancelButton, 5, 2);

    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clear(); });
    connect(firstFrameButton, &QPushButton::clicked, this, [this] { showFrame(m_first); });
    connect(lastFrameButton, &QPushButton::clicked, this, [this] { showFrame(m_last); });
    connect(playButton, &QPushButton::clicked, this, [this] { d.togglePlay(); });
    connect(slider, &QSlider::valueChanged, this, [this](int value) { sliderMoved(value); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        stopPlayback();
        reject();
    });
    connect(this, &QDialog::finished, this, [this] {
        stopPlayback();
        cancelPreview();
    });

    m_progressDelay = new ClockTimer(this);
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(kProgressDelayMs);
    connect(m_progressDelay, &ClockTimer::timeout, this, [this] {
        if (m_job && m_progress)
            m_progress->show();
    });

    syncSlider();
    // The slider follows the playhead while a run plays inside the dialog.
    m_syncTimer = new ClockTimer(this);
    m_syncTimer->setInterval(50);
    connect(m_syncTimer, &ClockTimer::timeout, this, [this] { syncSlider(); });
    m_syncTimer->start();
}

PhysicsPreviewDialog::~PhysicsPreviewDialog()
{
    m_cancel = true;
    stopWorker();
}

void PhysicsPreviewDialog::run(bool autoPreview)
{
    if (autoPreview)
        QTimer::singleShot(0, previewButton, [this] { previewButton->click(); });
    adjustSize();
    placeBesideCanvas();
    exec();
    m_syncTimer->stop();
    restoreUnlessApplied();
}

void PhysicsPreviewDialog::syncSlider()
{
    const int maximum = std::max(d.getTotalFrameCount() - 1, 0);
    const QSignalBlocker blocker(slider);
    slider->setRange(0, maximum);
    const int playhead = std::clamp(d.playhead, 0, maximum);
    if (slider->value() != playhead)
        slider->setValue(playhead);
}

void PhysicsPreviewDialog::preview()
{
    if (m_job)
        return;
    bool ok = false;
    const int n = frameCount->text().toInt(&ok, 10);
    if (!ok || n < 1)
        return;
    // A second Preview replaces the first: the scene goes back to how the dialog found it.
    restorePhysicsPreviewSnapshot(m_snapshot);
    m_first = m_last = -1;
    setPreviewControlsEnabled(false);
    m_savedCurrentFrame = d.currentFrame;
    m_savedSelection = d.selectedFrames;
    d.physicsPreviewBackup = PhysicsPreviewStores();
    d.backupPhysicsPreviewState();
    d.physicsPreviewBackupValid = true;
    m_job = preparePhysicsGeneration(d, n);
    if (!m_job)
        return;

    m_framesDone = 0;
    m_workerDone = false;
    m_cancel = false;
    setBusy(true);
    m_progress = new QProgressDialog(tr("Simulating physics frames…"), tr("Cancel"), 0, n, this);
    m_progress->setWindowTitle(windowTitle());
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // Shown by the delay timer, not by Qt's own estimate.
    m_progress->setMinimumDuration(std::numeric_limits<int>::max());
    m_progress->hide();
    connect(m_progress, &QProgressDialog::canceled, this, [this] { m_cancel = true; });
    m_progressDelay->start();
    // The steps of a generation ask the Director for nothing: the window stays live meanwhile.
    // The worker reports back through the event loop; a report that arrives after the dialog
    // went is dropped with it.
    // A run that runs out of memory ends as a cancelled one does, and says why.
    m_failure.clear();
    PhysicsSimulationRun* run = m_job->run.get();
    try {
        m_worker = startWorkerThread([this, run] {
            try {
                stepPhysicsSimulationToEnd(
                    *run,
                    [this] {
                        if (m_cancel.load())
                            return false;
                        if (beforeEachStep)
                            beforeEachStep();
                        return true;
                    },
                    [this, run] {
                        m_framesDone = run->framesDone();
                        QMetaObject::invokeMethod(
                            this, [this] { watchPreview(); }, Qt::QueuedConnection);
                    });
            } catch (...) {
                m_failure = workerFailureReason(std::current_exception());
            }
            m_workerDone = true;
            QMetaObject::invokeMethod(
                this, [this] { watchPreview(); }, Qt::QueuedConnection);
        });
    } catch (...) {
        m_failure = workerFailureReason(std::current_exception());
        m_workerDone = true;
        finishPreview();
    }
}

void PhysicsPreviewDialog::watchPreview()
{
    // The progress window's setValue turns the event loop, and with it the next report.
    if (!m_job || m_watching)
        return;
    if (m_workerDone.load()) {
        finishPreview();
        return;
    }
    m_watching = true;
    if (m_progress && m_progress->wasCanceled())
        m_cancel = true;
    if (m_progress && m_progress->value() != m_framesDone.load())
        m_progress->setValue(m_framesDone.load());
    m_watching = false;
}

void PhysicsPreviewDialog::finishPreview()
{
    stopWorker();
    if (!m_job)
        return;
    if (m_cancel.load() || !m_failure.isEmpty() || !m_job->run || !m_job->run->done()) {
        // Nothing of the cancelled Preview stays: the scene is the one the dialog opened on.
        m_job.reset();
        setBusy(false);
        restorePhysicsPreviewSnapshot(m_snapshot);
        syncSlider();
        if (!m_failure.isEmpty())
            installedUserMessages().showWarning(this, windowTitle(),
                                                tr("The preview stopped before its end.") +
                                                    QStringLiteral("\n\n") + m_failure);
        return;
    }
    // The new keys are readied a slice at a time, so the window keeps turning until they go in.
    if (!preparePhysicsGenerationFrames(d, *m_job, kFinishSliceMs)) {
        QMetaObject::invokeMethod(
            this, [this] { finishPreview(); }, Qt::QueuedConnection);
        return;
    }
    const std::unique_ptr<PhysicsGenerationJob> job = std::move(m_job);
    setBusy(false);
    if (!finishPhysicsGeneration(d, *job, false))
        return;
    // Where the new frames went in: the current key follows the active layer, which need not
    // be one of the simulated layers.
    m_first = job->insertAt;
    m_last = m_first + job->frameCount - 1;
    syncSlider();
    setPreviewControlsEnabled(true);
}

void PhysicsPreviewDialog::cancelPreview()
{
    if (!m_job)
        return;
    m_cancel = true;
    finishPreview();
}

void PhysicsPreviewDialog::stopWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void PhysicsPreviewDialog::setBusy(bool busy)
{
    if (!busy) {
        m_progressDelay->stop();
        if (m_progress) {
            m_progress->hide();
            m_progress->deleteLater();
            m_progress = nullptr;
        }
    }
    previewButton->setEnabled(!busy);
    frameCount->setEnabled(!busy);
    slider->setEnabled(!busy);
    playButton->setEnabled(!busy);
    if (busy)
        setPreviewControlsEnabled(false);
}

// As the floating panels are placed: at the main window's right edge, clear of the canvas where
// the screen leaves room, so the figure stays in view while the preview plays.
void PhysicsPreviewDialog::placeBesideCanvas()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    const QSize size = this->frameGeometry().size().expandedTo(sizeHint());
    int x = frame.right() - size.width() - 48;
    int y = frame.top() + 72;
    // The canvas by its class name: the panels know the interface's other widgets only so.
    const QWidget* canvas = nullptr;
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->inherits("Viewer") && child->isVisible()) {
            canvas = child;
            break;
        }
    if (canvas) {
        const QRect area(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
        const QScreen* screen = window->screen();
        const QRect room = screen ? screen->availableGeometry() : frame;
        if (area.right() + 8 + size.width() <= room.right())
            x = std::max(x, area.right() + 8);
        y = area.top() + 8;
    }
    move(x, y);
}

void PhysicsPreviewDialog::clear()
{
    if (!d.physicsPreviewBackupValid)
        return;
    d.restorePhysicsPreviewState();
    syncSlider();
    m_first = m_last = -1;
    setPreviewControlsEnabled(false);
}

void PhysicsPreviewDialog::showFrame(int frame)
{
    if (frame < 0)
        return;
    // The frame is a scene frame of the physics layer, which need not be a key of the active
    // layer; it is not a key index either.
    d.setPlayheadAt(frame, true, false);
    if (d.frameViewer)
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    d.invalidateSoundTrackCache();
}

void PhysicsPreviewDialog::sliderMoved(int value)
{
    d.setPlayheadAt(value, true, false);
    if (d.frameViewer)
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    d.invalidateSoundTrackCache();
}

void PhysicsPreviewDialog::apply()
{
    stopPlayback();
    if (d.physicsPreviewBackupValid) {
        d.physicsPreviewBackupValid = false;
        d.physicsPreviewBackup = PhysicsPreviewStores();
        // The bake inserted and moved keys: without a step of its own, the older steps would
        // write at the keys they knew. The snapshot is the scene before the bake.
        if (m_first >= 0)
            recordPhysicsBakeUndo(m_snapshot);
        d.setSceneDirty();
        clearButton->setEnabled(false);
    }
    m_applied = true;
    accept();
}

void PhysicsPreviewDialog::stopPlayback()
{
    if (d.playing)
        d.stopPlaying();
    if (d.soundOutput && d.soundOutput->isPlaying())
        d.soundOutput->stopPlayback();
}

void PhysicsPreviewDialog::setPreviewControlsEnabled(bool on)
{
    // Play/Pause is not among them: it plays the scene with or without a preview.
    for (QPushButton* button : {clearButton, firstFrameButton, lastFrameButton, applyButton})
        button->setEnabled(on);
}

void PhysicsPreviewDialog::restoreUnlessApplied()
{
    if (m_applied)
        return;
    restorePhysicsPreviewSnapshot(m_snapshot);
    d.setPlayheadAt(d.getFinalFrameNumber(m_savedCurrentFrame, d.activeLayer), true, false);
    d.currentFrame = m_savedCurrentFrame;
    d.selectedFrames =
        m_savedSelection.empty() ? std::vector<int>{d.currentFrame} : m_savedSelection;
    if (d.frameViewer)
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    d.updateViews(false);
    d.updateProperties();
    d.invalidateSoundTrackCache();
    d.physicsPreviewBackupValid = false;
    d.physicsPreviewBackup = PhysicsPreviewStores();
}

void installPhysicsPreviewDialog(Director& director)
{
    // Captures nothing: the Director outlives the window.
    director.runPhysicsPreviewDialog = [](int frames, bool autoPreview) {
        Director& d = Director::instance();
        PhysicsPreviewDialog dialog(d, frames,
                                    d.mainWindow ? d.mainWindow->dialogParent() : nullptr);
        dialog.run(autoPreview);
    };
}
