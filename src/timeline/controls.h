#pragma once

#include <QWidget>

// The playback control bar under the canvas. Until its buttons are built it is an empty bar of
// its final height.
class Controls : public QWidget
{
    Q_OBJECT
public:
    explicit Controls(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Controls"));
        setMinimumHeight(36);
    }
    void setAdvancedMode(bool advanced) { m_advancedMode = advanced; }
    bool advancedMode() const { return m_advancedMode; }

private:
    bool m_advancedMode = false;
};
