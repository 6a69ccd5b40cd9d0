// What Apply does: for motion capture it keeps the mapping; for the selection it turns the chosen
// sound into mouth keys through the lip-sync tool.
#include "panels/lip_sync_popup.h"

#include "director/core/director.h"
#include "face/lip_sync_tables.h"
#include "face/lip_sync_tool.h"
#include "face/mouth_setup_rules.h"
#include "widgets/lip_sync_progress.h"
#include "widgets/mouth_shape_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

// Capture mode only keeps the mapping, page 2 hands over to applyBuiltinLipSync, and the other
// pages check segment, sound and tool in that order before runLipSync. The window is accepted only
// after success. Each failed check warns and returns with the window still open, so the choice can
// be corrected and Apply pressed again.
void LipSyncPopup::onApplyClicked()
{
    if (!m_forSelection) {
        if (!m_hasFrameTarget) {
            warn(tr("Mouth"), tr("Choose a segment that has images or a clip."));
            return;
        }
        saveSetup();
        // What the user set stays: the rejection that follows a close restores nothing.
        m_motionSnapshotValid = false;
        accept();
        return;
    }

    const QString title = tr("Lip Sync");
    if (page() == 2) {
        applyBuiltinLipSync();
        return;
    }
    const QString selectText = tr("Select a segment that has images or a movie clip.");
    if (!m_hasFrameTarget) {
        warn(title, selectText);
        return;
    }
    if (m_soundCombo->currentIndex() < 0) {
        warn(title, tr("Choose a sound clip to analyze."));
        return;
    }
    if (!ensureRhubarbAvailable()) {
        warn(title, tr("Rhubarb was not found next to the app."));
        return;
    }
    // The selection may have moved on while the window was open.
    m_mouthTarget = m_director.resolveCaddyTarget();
    // A target with a count of zero is refused like an invalid one. Clearing the flag makes the
    // next click stop at the earlier segment check, until something finds a target again.
    if (!m_mouthTarget.valid || m_mouthTarget.count == 0) {
        m_hasFrameTarget = false;
        warn(title, selectText);
        return;
    }
    m_hasFrameTarget = true;

    QString error;
    // A false return with an empty error is a quiet failure: no message appears and the window
    // stays open.
    if (!runLipSync(m_soundCombo->currentData().toInt(), &error)) {
        if (!error.isEmpty())
            warn(title, error);
        return;
    }
    accept();
}

// Fills `options`, exports the sound, runs the tool and parses its output into `cues`. The caller
// owns `run` and `options` because it still needs the paths, frame rates and command afterwards.
// On success the WAV is left in `runDir` for the caller to remove; when the tool or the parsing
// fails it is removed here.
bool LipSyncPopup::analyzeSound(int soundId, const QString& runDir, LipSyncToolRun& run,
                                LipSyncToolRun::Options& options, LipSyncCueList* cues,
                                QString* error)
{
    options.program = m_director.rhubarbExecutablePath();
    options.wavPath = runDir + QStringLiteral("/temp.wav");
    options.datPath = runDir + QStringLiteral("/temp.dat");
    options.cacheDir = runDir;
    options.dialogScript = m_scriptEdit->toPlainText();
    // Only the entry at index 1 means phonetic; any other index, including -1 for no choice,
    // leaves it off.
    options.phonetic = m_recognizerCombo->currentIndex() == 1;
    options.sceneFrameRate = m_director.fps;
    if (!m_director.exportSoundTrimmedWav(soundId, options.wavPath, error))
        return false;
    options.soundDurationMs = m_director.soundSourceDurationMs(soundId);
    // Apply is off just for the length of the tool run. It comes back on before the result is
    // looked at, so the early return below cannot leave it disabled.
    m_applyButton->setEnabled(false);
    const bool ran = runLipSyncToolWithProgress(this, run, options, error);
    m_applyButton->setEnabled(true);
    // The output file is parsed only if the tool ran, so after a failed run `error` still holds
    // what the run reported.
    if (!ran || !parseLipSyncDatFile(options.datPath, cues, error)) {
        QFile::remove(options.wavPath);
        return false;
    }
    // The cues came, but not as asked (the English model missing, say): the person learns why
    // and what to install.
    if (!run.lastWarning().isEmpty())
        warn(tr("Lip Sync"), run.lastWarning());
    return true;
}

// Serves the Drawings and Morph pages: analyzes the sound, saves the mapping, then writes keys
// either as morph weights or as frames. The run folder is deleted when `runDir` goes out of scope,
// so whatever reads the WAV or the cue file has to happen before the return.
bool LipSyncPopup::runLipSync(int soundId, QString* error)
{
    // Each run reads only the cues it wrote itself: a tool that fails but says it succeeded
    // leaves no file of an earlier run to be taken for its own.
    QTemporaryDir runDir(cacheDir() + QStringLiteral("/run-XXXXXX"));
    if (!runDir.isValid()) {
        *error = tr("Could not make a folder for the lip-sync files in %1.").arg(cacheDir());
        return false;
    }
    // Declared after `runDir`, so it is destroyed first and the tool object is gone before its
    // folder is.
    LipSyncToolRun run;
    LipSyncToolRun::Options options;
    LipSyncCueList cues;
    if (!analyzeSound(soundId, runDir.path(), run, options, &cues, error))
        return false;
    const QString wavPath = options.wavPath;
    const QString datPath = options.datPath;

    // Saving comes before reading back, so the tables below are built from the mapping just saved.
    // It also comes after the analysis, so a failed one returns without saving.
    saveSetup();
    const MouthSetup setup = storedSetup();
    const Director::LipSyncCues directorCues(cues.begin(), cues.end());
    bool applied = false;
    if (page() == 1) {
        const QString channel = m_channelCombo->currentText();
        const bool hasAssignments = mouthMorphHasAssignments(setup);
        // Without assignments this is false and the channel is not asked. With them, it is true
        // only for a channel that chooses frames.
        const bool stepped =
            hasAssignments && m_director.morphChannelChoosesFrames(m_mouthTarget.targetId, channel);
        const double rest = m_director.morphChannelRest(m_mouthTarget.targetId, channel);
        applied = m_director.applyLipSyncMorph(m_mouthTarget, directorCues,
                                               lipSyncWeightTable(setup, rest), channel, soundId,
                                               m_startFrame, hasAssignments, stepped, error);
    } else {
        // The clamp has to come before slotIndexes() is read, because the table is built from the
        // indexes as they are at that moment.
        m_shapeSlots->clampAllSlotIndexes();
        const QHash<QString, int> table =
            lipSyncFrameTable(setup, picker(), m_shapeSlots->slotIndexes(), m_frameCount);
        QString mapping;
        applied = m_director.applyLipSyncToSegment(m_mouthTarget, directorCues, table, soundId,
                                                   m_startFrame, error, &mapping);
        // The report is written whether or not the keys were applied; `applied` is only returned
        // at the end.
        LipSyncReport report;
        report.program = options.program;
        report.cacheDir = cacheDir();
        report.sceneFps = run.sceneFps();
        report.datFrameRate = run.datFrameRate();
        report.phonetic = options.phonetic;
        report.openClosed = setup.shapeSet == MouthShapeSet::OpenClosed;
        const SoundClip* clip = m_director.soundClipById(soundId);
        // A sound id without a clip is reported as starting at frame 0.
        report.soundStartFrame = clip ? clip->start : 0;
        report.applyFromFrame = m_startFrame;
        report.command = run.lastCommand();
        report.dialogScript = options.dialogScript.trimmed();
        report.datPath = datPath;
        report.cues = cues;
        report.applyMapping = mapping;
        writeLipSyncDebugReport(report, wavPath);
    }
    QFile::remove(wavPath);
    return applied;
}

// The generated mouth needs no shape mapping, so the cues go to the Director directly, together
// with the style and look. It shows its own warnings and accepts the window itself, which is why
// onApplyClicked returns right after calling it.
void LipSyncPopup::applyBuiltinLipSync()
{
    const QString title = tr("Lip Sync");
    if (!m_director.lipSyncMouthTarget(nullptr, nullptr)) {
        warn(title, tr("Select the segment the mouth should be drawn on."));
        return;
    }
    if (m_soundCombo->currentIndex() < 0) {
        warn(title, tr("Choose a sound clip to analyze."));
        return;
    }
    if (!ensureRhubarbAvailable()) {
        warn(title, tr("Rhubarb was not found next to the app."));
        return;
    }
    // The look on the page becomes the style's own, so this apply and later mouths agree.
    commitMouthLook();

    QString error;
    QTemporaryDir runDir(cacheDir() + QStringLiteral("/run-XXXXXX"));
    if (!runDir.isValid()) {
        warn(title, tr("Could not make a folder for the lip-sync files in %1.").arg(cacheDir()));
        return;
    }
    const int soundId = m_soundCombo->currentData().toInt();
    LipSyncToolRun run;
    LipSyncToolRun::Options options;
    LipSyncCueList cues;
    if (!analyzeSound(soundId, runDir.path(), run, options, &cues, &error)) {
        if (!error.isEmpty())
            warn(title, error);
        return;
    }
    // The cues are in memory by now, so the WAV can go before the mouth is applied.
    QFile::remove(options.wavPath);
    const Director::LipSyncCues directorCues(cues.begin(), cues.end());
    // The timing value is held to 1 to 3: with no entry chosen the data reads as 0 and becomes 1,
    // and a 5 would become 3.
    if (!m_director.applyLipSyncGeneratedMouth(
            directorCues, m_openClosedBox->isChecked(), soundId, m_startFrame,
            GeneratedMouthStyle(shownStyle()), mouthLookFromControls(),
            std::clamp(m_timingCombo->currentData().toInt(), 1, 3), &error)) {
        warn(title, error);
        return;
    }
    accept();
}
