// The hub's test shots: trial pictures through the capture path, filed apart from the captures
// with a number of their own and their camera settings recorded in the level's test XML.
#include "capture/canon.h"
#include "capture/jpg_converter.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/test_shot_xml.h"
#include "capture/webcam.h"
#include "seams/user_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

constexpr int kTestThumbnailHeight = 72;

// Moves `from` onto `to`, replacing it. True when there was nothing to move or the move
// succeeded; on failure `from` stays where it was.
bool moveTestShotFile(const QString& from, const QString& to)
{
    if (!QFile::exists(from))
        return true;
    if (QFile::exists(to))
        QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    QFile::remove(from);
    return true;
}

// A name beside `path` that no file has yet, for a settings file that could not be read.
QString setAsideName(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int i = 1;; ++i) {
        const QString candidate = i == 1 ? stem + QStringLiteral("_damaged.xml")
                                         : stem + QStringLiteral("_damaged_%1.xml").arg(i);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

void StopMotion::initTestShots()
{
    testShotTimeoutTimer.setSingleShot(true);
    connect(&testShotTimeoutTimer, &ClockTimer::timeout, this, &StopMotion::onTestShotTimeout);
}

int StopMotion::nextTestShotNumber(const QString& testsFolder, const QString& level)
{
    const QDir dir(testsFolder);
    if (!dir.exists())
        return 0;
    const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")},
                                            QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QRegularExpression pattern(QRegularExpression::escape(level) +
                                         QStringLiteral("_(\\d+)\\.(jpg|jpeg)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    int next = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        int number = match.captured(1).toInt(&ok);
        // A number with no successor counts as none, like one that does not fit.
        if (!ok || number == INT_MAX)
            number = 0;
        next = std::max(next, number + 1);
    }
    return next;
}

bool StopMotion::takeTestShot()
{
    if (!m_usingWebcam && !dslrSessionOpen()) {
        warn(tr("Warning"), tr("Please start live view before capturing an image."));
        return false;
    }
    // One request at a time.
    if (testShotMode)
        return false;
    // The lights coming up for a capture, or the DSLR picture it waits for, belong to that
    // capture: the test shot runs once it is in.
    if (captureUnderWay()) {
        m_testShotAfterCapture = true;
        return true;
    }
    testShotMode = true;
    m_captureAfterTestShot = false;
    m_testShotByWebcam = m_usingWebcam;
    if (m_usingWebcam) {
        if (m_light->useOverlays()) {
            m_light->showOverlays();
            overlayCaptureTimer.start(lightDelayMs);
            return true;
        }
        saveTestShot();
        return true;
    }
    if (m_link)
        m_link->prepareForCapture();
    if (filePath.isEmpty()) {
        // The camera's files would land wherever the program was started.
        testShotMode = false;
        warn(tr("Warning"),
             tr("Cannot take a test shot: the project has no capture folder yet. Open the Stop "
                "Motion workspace first."));
        return false;
    }
    prepareTempPaths();
    // A late picture of an earlier capture can no longer be told from this one's.
    m_latePictureOwed = false;
    // The screen lights get the time a capture gives them to come up before the shutter goes,
    // or the shot is taken in the room's light alone.
    if (m_light->useOverlays()) {
        m_light->showOverlays();
        overlayCaptureTimer.start(lightDelayMs);
        return true;
    }
    return releaseTestShotShutter();
}

bool StopMotion::releaseTestShotShutter()
{
    if (!m_canon) {
        m_light->hideOverlays();
        endTestShot();
        return false;
    }
    testShotTimeoutTimer.start(testShotTimeoutMs);
    if (m_canon->takePicture() != eds::kOk) {
        // No picture will come for it.
        dslrShotRefused();
        return false;
    }
    return true;
}

void StopMotion::onTestShotTimeout()
{
    if (!testShotMode)
        return;
    // Should the camera still send the picture, it is filed with the test shots, never taken
    // for a capture.
    if (!m_testShotByWebcam) {
        owePicture(true);
    }
    m_light->hideOverlays();
    warn(tr("Warning"),
         tr("The test shot did not arrive from the camera in time. If the camera still sends it, "
            "it is added to the test shots; otherwise please try again."));
    endTestShot();
}

void StopMotion::endTestShot()
{
    testShotMode = false;
    testShotTimeoutTimer.stop();
    if (m_captureAfterTestShot) {
        m_captureAfterTestShot = false;
        captureImage();
    }
}

void StopMotion::saveTestShot()
{
    const bool requested = testShotMode;
    testShotMode = false;
    testShotTimeoutTimer.stop();
    if (requested && m_testShotByWebcam != m_usingWebcam) {
        // The camera was switched while the lights came up: there is no picture of the one asked.
        m_light->hideOverlays();
        endTestShot();
        return;
    }
    fileTestShot(true);
    endTestShot();
}

void StopMotion::fileTestShot(bool requestUnderWay)
{
    if (m_usingWebcam)
        capturedImage = liveFrame;
    if (requestUnderWay)
        m_light->hideOverlays();
    if (m_link)
        m_link->prepareForCapture();

    const auto restartDslrTimeout = [this]() {
        // A test shot restarts the DSLR live-view limit as a capture does.
        dslrLiveViewTimeoutTimer.stop();
        if (dslrSessionOpen() && liveViewState == 2)
            dslrLiveViewTimeoutTimer.start(dslrLiveViewTimeoutMs);
    };
    if (filePath.isEmpty()) {
        // Without a capture root the folders would land wherever the program was started.
        warn(tr("Warning"),
             tr("Cannot take a test shot: the project has no capture folder yet. Open the Stop "
                "Motion workspace first."));
        restartDslrTimeout();
        return;
    }

    const QString testsDir = filePath + QStringLiteral("Tests/");
    const QString thumbsDir = filePath + QStringLiteral("TestsThumbs/");
    QDir().mkpath(testsDir);
    QDir().mkpath(thumbsDir);

    const int number = nextTestShotNumber(testsDir, levelName);
    const QString base =
        levelName + QLatin1Char('_') + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    const QString fileName = base + QStringLiteral(".jpg");
    const QString picturePath = testsDir + fileName;
    const QString thumbnailPath = thumbsDir + fileName;
    const QString xmlPath = testsDir + levelName + QStringLiteral("_tests.xml");

    // The first file that could not be written: the user hears of it once per shot.
    QString failedPath;
    bool hadPicture = false;
    if (m_usingWebcam) {
        hadPicture = !capturedImage.isNull();
        if (hadPicture && !JpgConverter::saveJpg(capturedImage, picturePath))
            failedPath = picturePath;
    } else {
        const QString rawExtension = m_canon ? m_canon->rawExtension : QString();
        const QString tempJpg = filePath + QStringLiteral("temp.jpg");
        const QString tempRaw = filePath + QStringLiteral("temp.") + rawExtension;
        hadPicture = QFile::exists(tempJpg) || !capturedImage.isNull();
        if (!moveTestShotFile(tempJpg, picturePath))
            failedPath = picturePath;
        if (!rawExtension.isEmpty()) {
            const QString rawTarget = testsDir + base + QLatin1Char('.') + rawExtension;
            if (!moveTestShotFile(tempRaw, rawTarget) && failedPath.isEmpty())
                failedPath = rawTarget;
        }
        if (failedPath.isEmpty() && !QFileInfo::exists(picturePath) && !capturedImage.isNull() &&
            !JpgConverter::saveJpg(capturedImage, picturePath))
            failedPath = picturePath;
    }

    if (hadPicture && !QFileInfo::exists(picturePath)) {
        // Nothing was filed: the number stays free and the camera's files stay where they are.
        warn(tr("Warning"),
             tr("The test shot could not be written to \"%1\". Check that the disk has room and "
                "the folder can be written to.")
                 .arg(QDir::toNativeSeparators(failedPath.isEmpty() ? picturePath : failedPath)));
        restartDslrTimeout();
        return;
    }

    QImage source = capturedImage;
    if (source.isNull() && QFileInfo::exists(picturePath))
        source.load(picturePath);
    if (!source.isNull()) {
        const QImage thumbnail =
            source.scaledToHeight(kTestThumbnailHeight, Qt::FastTransformation);
        if (!JpgConverter::saveJpg(thumbnail, thumbnailPath) && failedPath.isEmpty())
            failedPath = thumbnailPath;
    }

    if (!saveTestXml(xmlPath, number) && failedPath.isEmpty())
        failedPath = xmlPath;
    if (!failedPath.isEmpty()) {
        warn(tr("Warning"),
             tr("Part of the test shot could not be written to \"%1\". Check that the disk has "
                "room and the folder can be written to.")
                 .arg(QDir::toNativeSeparators(failedPath)));
    }

    emit updateTestShots();
    restartDslrTimeout();
}

bool StopMotion::saveTestXml(const QString& path, int number)
{
    test_shot_xml::ShotRecord shot;
    shot.name = test_shot_xml::elementName(levelName, number);
    auto add = [&shot](const char* field, const QString& text) {
        shot.fields.append({QString::fromLatin1(field), text});
    };
    if (m_usingWebcam) {
        add("Webcam", QStringLiteral("yes"));
        add("CameraName", m_webcam->deviceName);
        if (!m_webcam->deviceId.isEmpty())
            add("CameraId", m_webcam->deviceId);
        add("CameraResolutionX", QString::number(m_webcam->frameWidth));
        add("CameraResolutionY", QString::number(m_webcam->frameHeight));
    } else if (m_canon) {
        add("Webcam", QStringLiteral("no"));
        add("CameraName", m_canon->cameraName);
        add("Aperture", m_canon->getCurrentAperture());
        // The user's speed, not the one live view runs at while an offset is set; read from the
        // camera when the user has not chosen one here.
        add("ShutterSpeed", m_canon->getCurrentShutterSpeed());
        add("ISO", m_canon->getCurrentIso());
        add("PictureStyle", m_canon->getCurrentPictureStyle());
        add("ImageQuality", m_canon->getCurrentImageQuality());
        add("WhiteBalance", m_canon->getCurrentWhiteBalance());
        add("ColorTemperature", m_canon->getCurrentColorTemperature());
        add("ExposureCompensation", m_canon->getCurrentExposureCompensation());
    }

    using test_shot_xml::AppendResult;
    AppendResult result = test_shot_xml::appendShot(path, shot);
    if (result != AppendResult::Unreadable)
        return result == AppendResult::Written;

    // Every later shot would be lost against the same damaged file: it is kept under another
    // name and the record starts again.
    const QString aside = setAsideName(path);
    if (!QFile::rename(path, aside)) {
        warn(tr("Warning"),
             tr("The test shot settings in \"%1\" could not be read, and the file could not be "
                "set aside. The settings of this test shot were not recorded.")
                 .arg(QDir::toNativeSeparators(path)));
        // Told already: the caller need not say it again.
        return true;
    }
    warn(tr("Warning"), tr("The test shot settings in \"%1\" could not be read. The file was kept "
                           "as \"%2\" and a new one was started.")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
    result = test_shot_xml::appendShot(path, shot);
    return result == AppendResult::Written;
}
