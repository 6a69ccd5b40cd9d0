#pragma once

#include <QWidget>

// The small window of onion-skin settings that the control bar's arrow button opens.
class OnionSkinFlyout : public QWidget
{
    Q_OBJECT
public:
    explicit OnionSkinFlyout(QWidget* parent = nullptr);

    // Opens the settings beside `anchor`.
    void openNear(QWidget* anchor);
    int openCount() const { return m_openCount; }

private:
    int m_openCount = 0;
};
