#include "director_fakes.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

namespace {

// Every test starts from a fresh scene: the singletons are rebuilt in place (their addresses
// stay, so pointers other singletons keep remain valid).
const bool g_resetRegistered = [] {
    // The lambda runs once, while this translation unit's globals are initialized; the bool exists
    // only to give that call a place to run.
    vktest::addSingletonReset([] {
        Utilities::instance().resetState();
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
        StopMotionSession::instance().reset();
        StopMotionHost::instance().reset();
    });
    return true;
}();

} // namespace

namespace vktest {

DirectorRig::DirectorRig(bool withMainWindow)
{
    Director& d = Director::instance();
    d.setViewer(&viewer);
    d.setTimelines(&frameViewer, &timeline);
    d.setProperties(&properties);
    d.setTopBar(&topBar);
    if (withMainWindow)
        d.setMainWindow(&mainWindow);
    Undo::instance().setReplayCalls(&replay);
}

// The body runs before the members are destroyed, so each pointer is cleared while its fake still
// exists. The main window is cleared even when the rig did not attach one, which also drops a
// window the test set itself.
DirectorRig::~DirectorRig()
{
    // The fakes die with the test; the Director must not call them afterwards.
    Director& d = Director::instance();
    d.setViewer(nullptr);
    d.setTimelines(nullptr, nullptr);
    d.setProperties(nullptr);
    d.setTopBar(nullptr);
    d.mainWindow = nullptr;
    Undo::instance().setReplayCalls(nullptr);
}

namespace {

// The word ends up last in a recorded call, or just before " playback"; changing "user" here means
// changing the match in callsNotMarkedAsHistory().
QString historyFlag(bool fromHistory)
{
    return fromHistory ? QStringLiteral("history") : QStringLiteral("user");
}

} // namespace

// The call is logged before the hook runs, so onCall already finds it in the list. The overrides
// forward only after this returns, so the hook sees the scene before the operation.
void RecordingReplayCalls::note(const QString& call)
{
    calls << call;
    if (onCall)
        onCall(call);
}

// The leading space makes the flag a separate last word. Calls without a flag, such as
// "clearMorphCache", never match.
QStringList RecordingReplayCalls::callsNotMarkedAsHistory() const
{
    QStringList wrong;
    for (const QString& call : calls) {
        if (call.endsWith(QStringLiteral(" user")) || call.endsWith(QStringLiteral(" record")) ||
            call.endsWith(QStringLiteral(" playback")))
            wrong << call;
    }
    return wrong;
}

void RecordingReplayCalls::commitMorphShapeEdit()
{
    note(QStringLiteral("commitMorphShapeEdit"));
    UndoReplayCalls::commitMorphShapeEdit();
}

void RecordingReplayCalls::resyncMorphSessionAfterHistory()
{
    note(QStringLiteral("resyncMorphSessionAfterHistory"));
    UndoReplayCalls::resyncMorphSessionAfterHistory();
}

void RecordingReplayCalls::clearMorphCache()
{
    note(QStringLiteral("clearMorphCache"));
    UndoReplayCalls::clearMorphCache();
}

void RecordingReplayCalls::deleteLastFillPoint(bool fromHistory)
{
    note(QStringLiteral("deleteLastFillPoint ") + historyFlag(fromHistory));
    UndoReplayCalls::deleteLastFillPoint(fromHistory);
}

void RecordingReplayCalls::invalidateStopMotionImageWindow()
{
    note(QStringLiteral("invalidateStopMotionImageWindow"));
    UndoReplayCalls::invalidateStopMotionImageWindow();
}

void RecordingReplayCalls::manageStopMotionImages()
{
    note(QStringLiteral("manageStopMotionImages"));
    UndoReplayCalls::manageStopMotionImages();
}

void RecordingReplayCalls::invalidateLinkedImageWindow()
{
    note(QStringLiteral("invalidateLinkedImageWindow"));
    UndoReplayCalls::invalidateLinkedImageWindow();
}

void RecordingReplayCalls::manageLinkedImages()
{
    note(QStringLiteral("manageLinkedImages"));
    UndoReplayCalls::manageLinkedImages();
}

void RecordingReplayCalls::setStopMotionCameraAt(int frame)
{
    note(QStringLiteral("setStopMotionCameraAt %1").arg(frame));
    UndoReplayCalls::setStopMotionCameraAt(frame);
}

void RecordingReplayCalls::setStopMotionHostFrame(int frame)
{
    note(QStringLiteral("setStopMotionHostFrame %1").arg(frame));
    UndoReplayCalls::setStopMotionHostFrame(frame);
}

// Frame 4 from history gives "setPlayheadAt 4 history"; with playback also set it becomes
// "setPlayheadAt 4 history playback", which counts as wrongly marked despite the history flag.
void RecordingReplayCalls::setPlayheadAt(int frame, bool fromHistory, bool fromPlayback)
{
    QString call = QStringLiteral("setPlayheadAt %1 ").arg(frame) + historyFlag(fromHistory);
    if (fromPlayback)
        call += QStringLiteral(" playback");
    note(call);
    UndoReplayCalls::setPlayheadAt(frame, fromHistory, fromPlayback);
}

// Only a recorded move carries a suffix: target 3 gives "moveFrames 3" or "moveFrames 3 record".
void RecordingReplayCalls::moveFrames(int targetSequenceIndex, bool record)
{
    note(QStringLiteral("moveFrames %1%2")
             .arg(targetSequenceIndex)
             .arg(record ? QStringLiteral(" record") : QString()));
    UndoReplayCalls::moveFrames(targetSequenceIndex, record);
}

void RecordingReplayCalls::deleteSomething(bool fromHistory)
{
    note(QStringLiteral("deleteSomething ") + historyFlag(fromHistory));
    UndoReplayCalls::deleteSomething(fromHistory);
}

} // namespace vktest
