#include "stopmotion/stop_motion_capture_options.h"

#include "capture/stop_motion.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDefaultKeyColor(0, 180, 0);
constexpr double kDefaultTolerance = 0.25;
constexpr double kDefaultSoftness = 0.08;
constexpr double kKeyStep = 0.000001;
constexpr double kOpacityStep = 0.0005;

// The image at `path`, or a null one when the path is empty or names no readable file.
QImage loadIfPresent(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QImage();
    return QImage(path);
}

} // namespace

StopMotionCaptureOptions::StopMotionCaptureOptions(CaptureStore* store, StopMotionSession* session)
    : QObject(session), m_store(store)
{
    if (!session)
        return;
    workspaceActive = [session]() { return session->isWorkspaceActive(); };
    connect(session, &StopMotionSession::cameraAtChanged, this,
            &StopMotionCaptureOptions::updateLineUpImage);
    connect(session, &StopMotionSession::workspaceActiveChanged, this, [this, session](bool on) {
        if (!on)
            return;
        // The camera first: a camera change forgets the hub's line-up.
        tryApplyCameraInfo();
        updateLineUpImage(session->cameraAtAbs());
    });
}

StopMotionCaptureOptions::~StopMotionCaptureOptions() = default;

StopMotion* StopMotionCaptureOptions::hub() const
{
    if (!m_hub)
        const_cast<StopMotionCaptureOptions*>(this)->setHub(&StopMotion::instance());
    return m_hub;
}

void StopMotionCaptureOptions::setHub(StopMotion* hub)
{
    if (m_hub == hub)
        return;
    if (m_hub)
        disconnect(m_hub, nullptr, this, nullptr);
    m_hub = hub;
    invalidateChromaKeyCaches();
    if (!m_hub)
        return;
    connect(m_hub, &StopMotion::newLiveViewImageReady, this,
            &StopMotionCaptureOptions::invalidateLiveViewChromaCache);
    // The line-up picture a capture put in place is keyed anew (a DSLR transfer or a failed shot
    // can leave it there a while before the document moves the camera on).
    connect(m_hub, &StopMotion::lineUpFrameChanged, this,
            &StopMotionCaptureOptions::invalidateLineUpChromaCache);
    connect(m_hub, &StopMotion::newCameraSelected, this,
            &StopMotionCaptureOptions::onNewCameraSelected);
    // A camera plugged in, or found by Refresh, reaches the list here: the remembered one is
    // chosen once the panel has listed it, so that the panel then shows it chosen.
    connect(m_hub, &StopMotion::updateCameraList, this, [this] {
        if (m_restorePending)
            QMetaObject::invokeMethod(
                this, [this] { tryApplyCameraInfo(); }, Qt::QueuedConnection);
    });
}

// ---- chroma key ------------------------------------------------------------------------------

void StopMotionCaptureOptions::keySettingChanged()
{
    invalidateChromaKeyCaches();
    emit chromaKeySettingsChanged();
}

void StopMotionCaptureOptions::setChromaKeyEnabled(bool on)
{
    if (on == m_chromaKeyOn)
        return;
    m_chromaKeyOn = on;
    keySettingChanged();
}

void StopMotionCaptureOptions::setChromaKeyColor(const QColor& color)
{
    QColor opaque = color;
    // An invalid colour (an unreadable project value) is stored as it is.
    if (opaque.isValid())
        opaque.setAlpha(255);
    if (opaque == m_params.color)
        return;
    m_params.color = opaque;
    keySettingChanged();
}

void StopMotionCaptureOptions::setChromaKeyTolerance(double value)
{
    // "nan" and "inf" read from a file are numbers to the reader: a NaN is no setting at all.
    if (std::isnan(value))
        value = 0.0;
    value = std::clamp(value, 0.0, 1.0);
    if (std::abs(value - m_params.tolerance) < kKeyStep)
        return;
    m_params.tolerance = value;
    keySettingChanged();
}

void StopMotionCaptureOptions::setChromaKeySoftness(double value)
{
    // "nan" and "inf" read from a file are numbers to the reader: a NaN is no setting at all.
    if (std::isnan(value))
        value = 0.0;
    value = std::clamp(value, 0.0, 1.0);
    if (std::abs(value - m_params.softness) < kKeyStep)
        return;
    m_params.softness = value;
    keySettingChanged();
}

void StopMotionCaptureOptions::invalidateChromaKeyCaches()
{
    m_liveViewCacheValid = false;
    m_lineUpCacheValid = false;
}

const QImage& StopMotionCaptureOptions::liveViewDisplayImage()
{
    static const QImage none;
    const QImage& source = hub()->liveFrame;
    if (source.isNull())
        return none;
    if (!m_chromaKeyOn)
        return source;
    if (!m_liveViewCacheValid) {
        m_liveViewCache = ChromaKeyPreview::apply(source, m_params);
        ++m_keyingRuns;
        m_liveViewCacheValid = true;
    }
    return m_liveViewCache.isNull() ? source : m_liveViewCache;
}

const QImage& StopMotionCaptureOptions::lineUpDisplayImage()
{
    static const QImage none;
    const QImage& source = hub()->lineUpFrame;
    if (source.isNull())
        return none;
    if (!m_chromaKeyOn)
        return source;
    if (!m_lineUpCacheValid) {
        m_lineUpCache = ChromaKeyPreview::apply(source, m_params);
        ++m_keyingRuns;
        m_lineUpCacheValid = true;
    }
    return m_lineUpCache.isNull() ? source : m_lineUpCache;
}

// ---- line-up picture -------------------------------------------------------------------------

void StopMotionCaptureOptions::clearLineUp()
{
    StopMotion* h = hub();
    h->lineUpFrameValid = false;
    h->lineUpFrame = QImage();
    invalidateLineUpChromaCache();
    emit h->newLiveViewImageReady();
}

void StopMotionCaptureOptions::updateLineUpImage(int cameraFrame)
{
    if (cameraFrame <= 0 || !m_scene.captureIndicesAt || !m_scene.captureFileName) {
        clearLineUp();
        return;
    }
    const QSet<int> shown = m_scene.captureIndicesAt(cameraFrame - 1);
    if (shown.isEmpty()) {
        clearLineUp();
        return;
    }
    const int highest = *std::max_element(shown.cbegin(), shown.cend());
    const QString fileName = m_scene.captureFileName(highest);
    if (fileName.isEmpty() || !m_store) {
        clearLineUp();
        return;
    }
    QImage image = loadIfPresent(m_store->pathFor(fileName, CaptureStore::LiveView));
    if (image.isNull())
        image = loadIfPresent(m_store->pathFor(fileName, CaptureStore::Images));
    if (image.isNull()) {
        clearLineUp();
        return;
    }
    StopMotion* h = hub();
    h->lineUpFrame = image;
    h->lineUpFrameValid = true;
    invalidateLineUpChromaCache();
    emit h->newLiveViewImageReady();
}

void StopMotionCaptureOptions::setLineUpOpacity(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    // A step to an end always lands on it, however little is left to go: nudges that add up
    // to a hair above 0 still reach 0.
    const bool toAnEnd = (value == 0.0 || value == 1.0) && value != m_lineUpOpacity;
    if (std::abs(value - m_lineUpOpacity) < kOpacityStep && !toAnEnd)
        return;
    m_lineUpOpacity = value;
    emit lineUpOpacityChanged(value);
}

void StopMotionCaptureOptions::reset()
{
    m_chromaKeyOn = false;
    m_params.color = kDefaultKeyColor;
    m_params.tolerance = kDefaultTolerance;
    m_params.softness = kDefaultSoftness;
    m_liveViewCache = QImage();
    m_lineUpCache = QImage();
    invalidateChromaKeyCaches();
    m_keyingRuns = 0;
    m_lineUpOpacity = 0.3;
    cameraInfo = CameraInfo();
    m_applyingCameraInfo = false;
    m_restorePending = false;
}
