#pragma once

#include <QWidget>

// The capture controls under the canvas in the stop-motion workspace. Until the capture tools
// are built it is an empty bar; a capture request is counted.
class StopMotionControls : public QWidget
{
    Q_OBJECT
public:
    explicit StopMotionControls(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("StopMotionControls"));
    }
    void triggerCapture() { ++m_captureRequests; }
    int captureRequests() const { return m_captureRequests; }

private:
    int m_captureRequests = 0;
};
