#pragma once

#include <QObject>

class Canon;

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

signals:
    // Live view started (true) or stopped (false), or changed what it shows.
    void liveViewChanged(bool active);
    void liveViewStopped();

private:
    StopMotion() = default;
    Canon* m_canon = nullptr;
};
