#pragma once

#include <QObject>

#include <memory>

class Canon;
class Webcam;

// The hub of the stop-motion capture devices; its camera is null while none is in use. Pending:
// live view itself; its two signals are what the views that show the camera listen to, and are
// raised once the devices run live view.
class StopMotion : public QObject
{
    Q_OBJECT
public:
    static StopMotion& instance()
    {
        static StopMotion hub;
        return hub;
    }
    Canon* canon() const { return m_canon; }
    void setCanon(Canon* camera) { m_canon = camera; }

    // The webcam, for stop motion and for motion capture; it lives as long as the hub.
    Webcam* webcam() const { return m_webcam.get(); }
    // Whether stop motion captures from the webcam. Motion capture reads it to share that camera
    // instead of opening its own.
    bool usingWebcam() const { return m_usingWebcam; }
    void setUsingWebcam(bool webcam) { m_usingWebcam = webcam; }

signals:
    // Live view started (true) or stopped (false), or changed what it shows.
    void liveViewChanged(bool active);
    void liveViewStopped();

private:
    StopMotion();
    ~StopMotion() override;

    Canon* m_canon = nullptr;
    std::unique_ptr<Webcam> m_webcam;
    bool m_usingWebcam = false;
};
