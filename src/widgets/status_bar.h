/*
 * Accepts frame, playback and info updates through slots with empty bodies, so these calls change
 * nothing on screen.
 */
#pragma once

#include <QStatusBar>

// Interim status bar.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr) : QStatusBar(parent) {}

public slots:
    void updateFrameText(QString) {}
    void updatePlaybackFps(double, double, bool) {}
    void refreshStatusBar() {}
    void updateInfoText() {}
};
