#include "capture/stop_motion.h"

#include "capture/webcam.h"

#include <QCoreApplication>

StopMotion::StopMotion() : m_webcam(std::make_unique<Webcam>())
{
    // The hub outlives the application object: the camera is let go while Qt is still up.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() {
            if (m_webcam)
                m_webcam->releaseWebcam();
        });
    }
}

StopMotion::~StopMotion() = default;
