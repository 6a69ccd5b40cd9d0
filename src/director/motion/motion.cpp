// Clearing the live motion state with the project.
#include "director/core/director.h"

#include <QFile>

#include "motion/motion_tracker.h"
#include "seams/clock.h"

void Director::clearMotionCapture()
{
    // The whole live state goes back to that of a fresh session; the motion settings are the
    // document's, set with it. Nothing of the old scene's take may reach the new one: no
    // countdown that starts a take by itself, no soundtrack still playing, no open microphone,
    // no remembered keys that a later stop would push as an undo step.
    motion.recording = false;
    cancelMotionCountdown();
    motion.following = false;
    motion.cameraOn = false;
    stopMotionSoundtrack();
    const QString voice = stopMotionVoice();
    if (!voice.isEmpty())
        QFile::remove(voice);
    motion.voiceFolder.reset();
    closeMotionWebcam();
    motion.recordStartKnown = false;
    motion.recordStartLocation = QPointF();
    motion.armedPart = -1;
    motion.armedFace = 0;
    // An armed expression names an entry of the old file's binding: left armed, the first press
    // on a figure of the next file would make a binding of it and mark that file changed.
    motion.armedExpression = -1;
    motionBindings.clear();
    motion.drive = MotionDrive();
    motion.filter = MotionFilter();
    motion.takeSnapshot.clear();
    motion.takeKeysBefore.clear();
    motion.takeSoundsBefore = SoundClipStore();
    motion.recordFigure = -1;
    motion.recordLayer = -1;
    motion.heldKeys.clear();
    // The record button's edge starts over too: a button held at the last check must not make the
    // next project's first press count as a continued hold.
    motion.recordButtonHeld = false;
    if (motion.tracker || motionCaptureRunning)
        (motion.tracker ? *motion.tracker : MotionTracker::instance()).setRunning(false);
    if (motion.timer)
        motion.timer->stop();
    motionCaptureRunning = false;
    // The panel shows the cleared state, not the old scene's countdown.
    if (motionPanel)
        motionPanel->refreshFromSelection();
}
