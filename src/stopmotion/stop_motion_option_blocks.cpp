// The remembered camera and the capture options as the project stores them: the "CameraInfo"
// and "StopMotionOptions" elements, and selecting the remembered camera again.
#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// The alpha is left at QColor's default of fully opaque, so colorText writes this green as
// "#ff00b400" (180 is b4 in hex).
const QColor kOptionsDefaultKeyColor(0, 180, 0);

// CameraInfo stores its switch as yes/no, while StopMotionOptions stores its switches as
// true/false. The readers compare with exactly "yes" and exactly "true", so swapping the two
// helpers would make a switch that is on read back as off.
QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

QString trueFalse(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The decimal value of the text; `fallback` when it is no number or does not fit an int.
int intOr(const QString& text, int fallback)
{
    // " 1920 " gives 1920; an empty text, "1920.5" and "99999999999" give the fallback.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString colorText(const QColor& color)
{
    // The alpha digits come first, as "#AARRGGBB", a form QColor::fromString reads back with the
    // alpha kept.
    return color.name(QColor::HexArgb);
}

// Asks only whether a session is open, not whether the hub is using that camera; the caller has to
// rule out a webcam in use first.
bool dslrConnected(const StopMotion* hub)
{
    return hub && hub->canon() && hub->canon()->isSessionOpen();
}

} // namespace

bool StopMotionCaptureOptions::sceneNeedsStopMotionCamera() const
{
    // hasStopMotionContent is a callback that may not be set. Without it the answer is false: no
    // camera is then written with the project or restored from it.
    return m_scene.hasStopMotionContent && m_scene.hasStopMotionContent();
}

// Refreshes the remembered camera from the one in use. When neither branch applies, cameraInfo
// keeps what it held, so a project saved while its camera is unplugged still names that camera.
// Both branches fill a fresh CameraInfo, so no field of a previous camera lingers in the new
// record.
void StopMotionCaptureOptions::captureCameraInfoFromDevice()
{
    StopMotion* h = hub();
    Webcam* webcam = h->webcam();
    // A webcam in use that has no name yet fails this test, and the second branch is closed to it
    // by its own usingWebcam test, so the old record stays.
    if (h->usingWebcam() && webcam && !webcam->deviceName.isEmpty()) {
        CameraInfo info;
        info.valid = true;
        info.isWebcam = true;
        info.cameraName = webcam->deviceName;
        info.cameraId = webcam->deviceId;
        info.resolutionX = webcam->width;
        info.resolutionY = webcam->height;
        cameraInfo = info;
        return;
    }
    Canon* canon = h->canon();
    if (canon && canon->isSessionOpen() && !h->usingWebcam()) {
        CameraInfo info;
        info.valid = true;
        info.cameraName = canon->cameraName;
        info.aperture = canon->getCurrentAperture();
        info.shutterSpeed = canon->shutterSpeed;
        info.iso = canon->getCurrentIso();
        info.pictureStyle = canon->getCurrentPictureStyle();
        info.imageQuality = canon->getCurrentImageQuality();
        info.whiteBalance = canon->getCurrentWhiteBalance();
        info.colorTemperature = canon->getCurrentColorTemperature();
        info.exposureCompensation = canon->getCurrentExposureCompensation();
        info.liveViewOffset = canon->getCurrentLiveViewOffset();
        info.focusCheckX = canon->zoomPoint.x();
        info.focusCheckY = canon->zoomPoint.y();
        cameraInfo = info;
    }
}

// Saving also changes the remembered camera: it is dropped or refreshed from the device before it
// is written, which is why this method is not const while writeStopMotionOptionsXml is.
void StopMotionCaptureOptions::writeCameraInfoXml(QXmlStreamWriter& writer)
{
    if (!sceneNeedsStopMotionCamera()) {
        // The record goes from memory too, not only from the file, so a later save cannot bring
        // back a camera from content that has since been removed.
        cameraInfo = CameraInfo();
        return;
    }
    captureCameraInfoFromDevice();
    if (!cameraInfo.valid)
        return;
    const CameraInfo& c = cameraInfo;
    writer.writeStartElement(QStringLiteral("CameraInfo"));
    writer.writeTextElement(QStringLiteral("Webcam"), yesNo(c.isWebcam));
    writer.writeTextElement(QStringLiteral("CameraName"), c.cameraName);
    if (c.isWebcam) {
        // The id is optional. Without it, tryApplyCameraInfo looks for the webcam by name.
        if (!c.cameraId.isEmpty())
            writer.writeTextElement(QStringLiteral("CameraId"), c.cameraId);
        writer.writeTextElement(QStringLiteral("CameraResolutionX"),
                                QString::number(c.resolutionX));
        writer.writeTextElement(QStringLiteral("CameraResolutionY"),
                                QString::number(c.resolutionY));
    } else {
        // These texts are written even when empty. On the way back applyCameraInfoSettings skips
        // an empty one, so the camera keeps its own value for it.
        writer.writeTextElement(QStringLiteral("Aperture"), c.aperture);
        writer.writeTextElement(QStringLiteral("ShutterSpeed"), c.shutterSpeed);
        writer.writeTextElement(QStringLiteral("ISO"), c.iso);
        writer.writeTextElement(QStringLiteral("PictureStyle"), c.pictureStyle);
        writer.writeTextElement(QStringLiteral("ImageQuality"), c.imageQuality);
        writer.writeTextElement(QStringLiteral("WhiteBalance"), c.whiteBalance);
        writer.writeTextElement(QStringLiteral("ColorTemperature"), c.colorTemperature);
        writer.writeTextElement(QStringLiteral("ExposureCompensation"), c.exposureCompensation);
        writer.writeTextElement(QStringLiteral("LiveViewOffset"),
                                QString::number(c.liveViewOffset));
        writer.writeTextElement(QStringLiteral("FocusCheckLocationX"),
                                QString::number(c.focusCheckX));
        writer.writeTextElement(QStringLiteral("FocusCheckLocationY"),
                                QString::number(c.focusCheckY));
    }
    writer.writeEndElement();
}

// Expects the reader on the CameraInfo start tag and leaves it on the matching end tag. The
// children may come in another order than they were written. This only fills the record; selecting
// the camera is left to tryApplyCameraInfo.
void StopMotionCaptureOptions::readCameraInfoXml(QXmlStreamReader& reader)
{
    CameraInfo info;
    while (reader.readNextStartElement()) {
        // Copied to a QString because name() is only a view of the reader's current element, and
        // reading the text below moves the reader on.
        const QString name = reader.name().toString();
        // Read for unknown elements as well. It takes the reader to the child's end tag; left
        // inside the child, readNextStartElement would meet that end tag next, return false and
        // end the loop with the later siblings unread.
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (name == QLatin1String("Webcam"))
            info.isWebcam = text == QLatin1String("yes");
        else if (name == QLatin1String("CameraName"))
            info.cameraName = text;
        else if (name == QLatin1String("CameraId"))
            info.cameraId = text;
        else if (name == QLatin1String("CameraResolutionX"))
            info.resolutionX = intOr(text, 0);
        else if (name == QLatin1String("CameraResolutionY"))
            info.resolutionY = intOr(text, 0);
        else if (name == QLatin1String("Aperture"))
            info.aperture = text;
        else if (name == QLatin1String("ShutterSpeed"))
            info.shutterSpeed = text;
        else if (name == QLatin1String("ISO"))
            info.iso = text;
        else if (name == QLatin1String("PictureStyle"))
            info.pictureStyle = text;
        else if (name == QLatin1String("ImageQuality"))
            info.imageQuality = text;
        else if (name == QLatin1String("WhiteBalance"))
            info.whiteBalance = text;
        else if (name == QLatin1String("ColorTemperature"))
            info.colorTemperature = text;
        else if (name == QLatin1String("ExposureCompensation"))
            info.exposureCompensation = text;
        else if (name == QLatin1String("LiveViewOffset"))
            info.liveViewOffset = intOr(text, 0);
        else if (name == QLatin1String("FocusCheckLocationX"))
            info.focusCheckX = intOr(text, 0);
        else if (name == QLatin1String("FocusCheckLocationY"))
            info.focusCheckY = intOr(text, 0);
    }
    // Validity is not stored in the file but follows from the name: a block without CameraName is
    // neither restored nor written again.
    info.valid = !info.cameraName.isEmpty();
    cameraInfo = info;
    // Done for a webcam's block too, and without asking for an open session.
    // captureCameraInfoFromDevice takes the offset from the Canon object at a save, so one left
    // there from an earlier project could otherwise end up in this project's record.
    if (Canon* canon = hub()->canon())
        canon->applyLiveViewOffset(info.liveViewOffset);
}

// Sends the remembered settings but selects no camera, so the right one has to be in use already.
// Both callers hold m_applyingCameraInfo meanwhile, so that a camera change reported during the
// call is not taken for somebody's choice.
void StopMotionCaptureOptions::applyCameraInfoSettings(StopMotion* h) const
{
    if (!h || !cameraInfo.valid)
        return;
    const CameraInfo& c = cameraInfo;
    if (c.isWebcam) {
        // Both sides are needed to form a text such as "1920 x 1080". A side that was unreadable
        // in the file is 0, and the webcam then keeps its present resolution.
        if (c.resolutionX > 0 && c.resolutionY > 0)
            h->setWebcamResolution(QStringLiteral("%1 x %2").arg(c.resolutionX).arg(c.resolutionY));
        return;
    }
    Canon* canon = h->canon();
    if (!canon || h->usingWebcam() || !canon->isSessionOpen())
        return;
    // A number has no empty form to mark it as not recorded, so the offset is sent without a test,
    // 0 included. The focus point at the end is treated the same way.
    canon->setLiveViewOffset(c.liveViewOffset);
    if (!c.aperture.isEmpty())
        canon->setAperture(c.aperture);
    if (!c.shutterSpeed.isEmpty())
        canon->setShutterSpeed(c.shutterSpeed, true);
    if (!c.iso.isEmpty())
        canon->setIso(c.iso);
    if (!c.pictureStyle.isEmpty())
        canon->setPictureStyle(c.pictureStyle);
    if (!c.imageQuality.isEmpty())
        canon->setImageQuality(c.imageQuality);
    if (!c.whiteBalance.isEmpty())
        canon->setWhiteBalance(c.whiteBalance);
    if (!c.colorTemperature.isEmpty())
        canon->setColorTemperature(c.colorTemperature);
    if (!c.exposureCompensation.isEmpty())
        canon->setExposureCompensation(c.exposureCompensation);
    canon->restoreZoomPoint(QPoint(c.focusCheckX, c.focusCheckY));
}

// Tries to bring back the remembered camera, and may be called again and again. It acts only while
// a restore is pending, in an active workspace and for a scene with stop-motion content. When the
// camera is not found, m_restorePending stays set, so a later call can succeed once it is
// connected.
void StopMotionCaptureOptions::tryApplyCameraInfo()
{
    // The first test stops a nested call made while the camera is being changed below. An unset
    // workspaceActive callback counts as an inactive workspace.
    if (m_applyingCameraInfo || !m_restorePending || !cameraInfo.valid ||
        cameraInfo.cameraName.isEmpty() || !(workspaceActive && workspaceActive()) ||
        !sceneNeedsStopMotionCamera())
        return;
    // There is no return between here and the line that clears the flag, and none may be added
    // without clearing it: left set, it would block later restores and make onNewCameraSelected
    // ignore real choices.
    m_applyingCameraInfo = true;
    StopMotion* h = hub();
    const CameraInfo& c = cameraInfo;
    if (c.isWebcam) {
        Webcam* webcam = h->webcam();
        // Without a webcam object the list is empty, so found stays -1 and the block that
        // dereferences webcam is not entered.
        const QList<WebcamDevice> devices =
            webcam ? webcam->getWebcamDevices() : QList<WebcamDevice>();
        int found = -1;
        // The id goes first because two webcams can share a name. With devices "Cam"/a and "Cam"/b
        // and the recorded id b, found becomes 1; by name alone it would be 0.
        if (!c.cameraId.isEmpty()) {
            for (int i = 0; i < devices.size() && found < 0; ++i)
                if (devices[i].uniqueId == c.cameraId)
                    found = i;
        }
        // Runs only when the id gave no match, since found >= 0 ends the loop before its first
        // step.
        for (int i = 0; i < devices.size() && found < 0; ++i)
            if (devices[i].name == c.cameraName)
                found = i;
        if (found >= 0) {
            const bool sameId = !c.cameraId.isEmpty() && webcam->deviceId == c.cameraId;
            const bool already = h->usingWebcam() && (sameId || webcam->deviceName == c.cameraName);
            // A camera already in use is not selected again, but its settings are still sent.
            // changeCameras takes the list position plus one, so device 0 goes as 1; the DSLR
            // branch passes -1.
            if (!already)
                h->changeCameras(found + 1);
            applyCameraInfoSettings(h);
            m_restorePending = false;
        }
    } else if (Canon* canon = h->canon(); canon && canon->getCameraCount() > 0) {
        // The name to compare is that of the DSLR in use or, when none is, the first one listed.
        // If it differs from the record, no camera is changed and the restore stays pending.
        QString name;
        if (canon->isSessionOpen() && !h->usingWebcam())
            name = canon->cameraName;
        else
            name = canon->listedCameraName(0);
        if (name == c.cameraName) {
            if (h->usingWebcam() || !canon->isSessionOpen())
                h->changeCameras(-1);
            applyCameraInfoSettings(h);
            m_restorePending = false;
        }
    }
    m_applyingCameraInfo = false;
}

// Decides whether a reported camera change ends the pending restore. The record in cameraInfo is
// left alone here; the next save replaces it with the camera then in use.
void StopMotionCaptureOptions::onNewCameraSelected(int index, bool isWebcam)
{
    // The restore's own change, or a choice once the camera was restored: nothing to do. No
    // camera at all (a refresh that found none in use, a camera lost) is no choice: the remembered
    // camera is still restored when it comes.
    if (m_applyingCameraInfo || !m_restorePending || index <= 0)
        return;
    // Anyone else's choice (the user's, or the hub restoring a webcam it was waiting for) ends
    // the restore: the camera chosen stays. When it is the remembered camera, its settings
    // come with it.
    m_restorePending = false;
    StopMotion* h = hub();
    const Webcam* webcam = h->webcam();
    const CameraInfo& c = cameraInfo;
    if (c.valid && c.isWebcam && isWebcam && h->usingWebcam() && webcam &&
        ((!c.cameraId.isEmpty() && webcam->deviceId == c.cameraId) ||
         webcam->deviceName == c.cameraName)) {
        m_applyingCameraInfo = true;
        applyCameraInfoSettings(h);
        m_applyingCameraInfo = false;
    }
}

// The camera in use decides first, then an open DSLR session, and only then the remembered camera.
// With no camera at hand, a project that remembers a webcam gives true, and one that remembers
// none gives false.
bool StopMotionCaptureOptions::preferWebcamCaptureSources() const
{
    StopMotion* h = hub();
    if (h->usingWebcam())
        return true;
    if (dslrConnected(h))
        return false;
    if (!cameraInfo.valid)
        return false;
    return cameraInfo.isWebcam;
}

// Without a light object the whole element is left out, including the options that do not come
// from the light, such as the review time and the chroma key.
void StopMotionCaptureOptions::writeStopMotionOptionsXml(QXmlStreamWriter& writer) const
{
    StopMotion* h = hub();
    const StopMotionLight* light = h->light();
    if (!light)
        return;
    const auto number = [](double value) { return QString::number(value, 'g', 6); };
    writer.writeStartElement(QStringLiteral("StopMotionOptions"));
    writer.writeTextElement(QStringLiteral("ReviewTime"), QString::number(h->reviewSeconds));
    writer.writeTextElement(QStringLiteral("ExposeAs"),
                            QString::number(StopMotionHost::instance().framesPerCapture));
    writer.writeTextElement(QStringLiteral("BlackScreen"), trueFalse(light->blackCapture()));
    // Element names count the screens from 1, the light's getters from 0: UseScreen1 is screen 0.
    writer.writeTextElement(QStringLiteral("UseScreen1"), trueFalse(light->screenUsesOverlay(0)));
    writer.writeTextElement(QStringLiteral("UseScreen2"), trueFalse(light->screenUsesOverlay(1)));
    writer.writeTextElement(QStringLiteral("UseScreen3"), trueFalse(light->screenUsesOverlay(2)));
    writer.writeTextElement(QStringLiteral("Screen1Color"), colorText(light->screenColor(0)));
    writer.writeTextElement(QStringLiteral("Screen2Color"), colorText(light->screenColor(1)));
    writer.writeTextElement(QStringLiteral("Screen3Color"), colorText(light->screenColor(2)));
    writer.writeTextElement(QStringLiteral("ChromaKeyEnabled"), trueFalse(m_chromaKeyOn));
    writer.writeTextElement(QStringLiteral("ChromaKeyColor"), colorText(m_params.color));
    writer.writeTextElement(QStringLiteral("ChromaKeyTolerance"), number(m_params.tolerance));
    writer.writeTextElement(QStringLiteral("ChromaKeySoftness"), number(m_params.softness));
    writer.writeEndElement();
}

// Values take effect through the setters as they are read, and an option missing from the block is
// not touched. The defaults therefore have to be in place beforehand, which beginProjectRead sees
// to.
void StopMotionCaptureOptions::readStopMotionOptionsXml(QXmlStreamReader& reader)
{
    StopMotion* h = hub();
    StopMotionLight* light = h->light();
    if (!light) {
        // Passes over the whole block, so that the caller goes on with the next element instead of
        // meeting this block's children.
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        // Worked out for every element but used only by the switches. Other spellings, such as
        // "True" or "yes", count as off.
        const bool on = text == QLatin1String("true");
        if (name == QLatin1String("ExposeAs")) {
            // Held to 1 to 8: "12" gives 8, "0" gives 1, and a text that is no number gives 1
            // through the fallback.
            StopMotionHost::instance().setCaptureNumberOfFrames(std::clamp(intOr(text, 1), 1, 8));
        } else if (name == QLatin1String("ReviewTime")) {
            // Held to what the review slider can show: a longer one would hold every capture
            // on screen for longer than the panel says, with no way to see why.
            h->setReviewTime(std::clamp(intOr(text, 0), 0, StopMotion::maxReviewSeconds));
        } else if (name == QLatin1String("BlackScreen")) {
            light->setBlackCapture(on);
        } else if (name == QLatin1String("UseScreen1")) {
            light->setScreen1UseOverlay(on);
        } else if (name == QLatin1String("UseScreen2")) {
            light->setScreen2UseOverlay(on);
        } else if (name == QLatin1String("UseScreen3")) {
            light->setScreen3UseOverlay(on);
        } else if (name == QLatin1String("Screen1Color")) {
            light->setScreen1Color(QColor::fromString(text));
        } else if (name == QLatin1String("Screen2Color")) {
            light->setScreen2Color(QColor::fromString(text));
        } else if (name == QLatin1String("Screen3Color")) {
            light->setScreen3Color(QColor::fromString(text));
        } else if (name == QLatin1String("ChromaKeyColor")) {
            setChromaKeyColor(QColor::fromString(text));
        } else if (name == QLatin1String("ChromaKeyEnabled")) {
            setChromaKeyEnabled(on);
        } else if (name == QLatin1String("ChromaKeyTolerance")) {
            setChromaKeyTolerance(text.toDouble());
        } else if (name == QLatin1String("ChromaKeySoftness")) {
            setChromaKeySoftness(text.toDouble());
        }
    }
}

// Serves both a new project and the start of a project read. It goes through the same setters as
// the reader, and touches neither the remembered camera nor a pending restore.
void StopMotionCaptureOptions::resetStopMotionOptions()
{
    StopMotion* h = hub();
    h->setReviewTime(0);
    StopMotionHost::instance().setCaptureNumberOfFrames(1);
    setChromaKeyEnabled(false);
    setChromaKeyColor(kOptionsDefaultKeyColor);
    setChromaKeyTolerance(0.25);
    setChromaKeySoftness(0.08);
    // The options above do not depend on the light, so they are reset even when there is none.
    if (StopMotionLight* light = h->light()) {
        light->setBlackCapture(false);
        light->setScreen1UseOverlay(false);
        light->setScreen2UseOverlay(false);
        light->setScreen3UseOverlay(false);
        light->setScreen1Color(QColor(0, 0, 0));
        light->setScreen2Color(QColor(0, 0, 0));
        light->setScreen3Color(QColor(0, 0, 0));
    }
}

// Has to run before the two blocks are read: they change only what the file contains, so a project
// without them would otherwise keep the previous project's camera and options.
void StopMotionCaptureOptions::beginProjectRead()
{
    cameraInfo = CameraInfo();
    resetStopMotionOptions();
    // Arms tryApplyCameraInfo for the camera about to be read. If the file names none, the flag
    // stays set without effect, because the restore also asks for a valid record.
    m_restorePending = true;
}
