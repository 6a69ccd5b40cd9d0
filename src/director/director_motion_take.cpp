// The take settings of the motion session. The voice device and offset belong to the user, not
// to a project, so they live in the settings store; the rest travels with the project.
#include "director/director.h"
#include "director/motion_queries.h"
#include "seams/settings_access.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kVoiceDeviceKey = QStringLiteral("motion/voiceDevice");
const QString kVoiceOffsetKey = QStringLiteral("motion/voiceOffset");

bool takeBusy(const Director& d)
{
    return d.motionRecording() || d.motionCountdown();
}

} // namespace

void Director::setMotionRecordVoice(bool on)
{
    if (takeBusy(*this) || motionSettings.recordVoice == on)
        return;
    motionSettings.recordVoice = on;
    // A project setting the user changed must not vanish when the window closes unsaved.
    setSceneDirty();
}

void Director::setMotionCountdownEnabled(bool on)
{
    if (takeBusy(*this) || motionSettings.countdownEnabled == on)
        return;
    motionSettings.countdownEnabled = on;
    setSceneDirty();
}

void Director::setMotionRecordButton(int button)
{
    const int value = button >= 7 && button <= 18 ? button : 0;
    if (value == motionSettings.recordButton)
        return;
    motionSettings.recordButton = value;
    motion.recordButtonHeld = false;
    setSceneDirty();
    // The button is polled by the motion tick, which must exist before a take can be started
    // hands-free; it starts with the camera.
    if (value != 0 && !motion.timer)
        ensureMotionTimer(*this);
}

int Director::motionRecordStopFrame() const
{
    return motionSettings.recordStopFrame < 0 ? 0 : motionSettings.recordStopFrame + 1;
}

void Director::setMotionRecordStopFrame(int frame)
{
    if (takeBusy(*this))
        return;
    const int index = frame <= 0 ? -1 : frame - 1;
    motion.recordNotice.clear();
    if (index == motionSettings.recordStopFrame)
        return;
    motionSettings.recordStopFrame = index;
    setSceneDirty();
}

QByteArray Director::motionVoiceDeviceId() const
{
    const SettingsAccess* store = settings();
    return store ? store->getSettingValueString(kVoiceDeviceKey).toUtf8() : QByteArray();
}

void Director::setMotionVoiceDeviceId(const QByteArray& id)
{
    SettingsAccess* store = settings();
    if (takeBusy(*this) || !store)
        return;
    store->updateSettingString(kVoiceDeviceKey, QString::fromUtf8(id));
}

double Director::motionVoiceOffsetSeconds() const
{
    const SettingsAccess* store = settings();
    if (!store)
        return 0.0;
    const double v = store->getSettingValueDouble(kVoiceOffsetKey);
    return std::isfinite(v) ? std::clamp(v, -2.0, 2.0) : 0.0;
}

void Director::setMotionVoiceOffsetSeconds(double seconds)
{
    SettingsAccess* store = settings();
    if (!store || !std::isfinite(seconds))
        return;
    // Hundredths, halves away from zero (std::round's rule).
    const double v = seconds < -2.0 ? -2.0 : std::round(std::min(seconds, 2.0) * 100.0) / 100.0;
    if (std::abs(v - motionVoiceOffsetSeconds()) < 0.001 && store->hasSettingValue(kVoiceOffsetKey))
        return;
    store->updateSettingDouble(kVoiceOffsetKey, v);
}

QString Director::motionRecordNotice() const
{
    return motion.recordNotice;
}

bool Director::motionRecordFollowsSound() const
{
    return motion.recordFollowsSound;
}

void Director::setMotionRecording(bool on)
{
    // Takes are not recorded yet: the motion panel that starts them is not built either.
    Q_UNUSED(on);
}
