#pragma once

#include "capture/capture_frame.h"

#include <QObject>

class StopMotion;

// Connects the device hub to the stop-motion session and host: before a photo is written the
// session brings the capture root up to date (`StopMotionSession::prepareForCapture`), each
// imported capture goes to the host (`StopMotionHost::addFrame`), whose `captureAdded` the
// session commits into the document, and the hub fetches live frames only while the host shows
// live view. The session drives the hub this link serves.
class SessionCaptureLink : public QObject, public StopMotionCaptureLink
{
    Q_OBJECT
public:
    explicit SessionCaptureLink(StopMotion& hub, QObject* parent = nullptr);
    ~SessionCaptureLink() override;

    // Installs the program's link on the program's hub, once.
    static void install();

    void prepareForCapture() override;
    void addFrame(const CaptureFrame& frame) override;
    bool showsLiveView() const override;
    void setLiveViewActive(bool active) override;
    bool refuseCapture() override;

signals:
    // Live view started (true) or stopped; the hub's state already says so.
    void liveViewActiveChanged(bool active);

private:
    StopMotion& m_hub;
    StopMotion* m_previousSessionHub = nullptr;
};
