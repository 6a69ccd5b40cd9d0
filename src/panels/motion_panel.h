#pragma once

#include "director/director_links.h"

#include <QWidget>

// The floating motion-capture panel. Until the motion subsystem is built it is an empty tool
// window with its close signal.
class MotionPanel : public QWidget, public MotionPanelLink
{
    Q_OBJECT
public:
    explicit MotionPanel(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MotionPanel"));
    }
    void refreshFromSelection() override {}
    void stopCamera() {}
    // Opens the action capture window; counted until the capture window exists.
    void openCaptureWindow() { ++captureWindowRequests; }
    int captureWindowRequests = 0;

signals:
    void closeRequested();
};
