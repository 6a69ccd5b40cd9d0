#pragma once

#include "capture/capture_frame.h"

#include <QObject>

class StopMotion;

// Connects the device hub to the stop-motion session and host: the capture root comes from the
// session's capture store, live view running is told to the session, and each imported capture
// is announced by `captureAdded` for the document to commit (connected directly, so the capture
// is committed when the hub's hand-on returns). Pending: the host's live-picture flag; until the
// host has one the live picture counts as shown.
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
    bool showsLiveView() const override { return true; }
    void setLiveViewActive(bool active) override;

signals:
    void captureAdded(const CaptureFrame& frame);

private:
    StopMotion& m_hub;
};
