#pragma once

#include <QWidget>

// The stop-motion capture panel beside the canvas in the stop-motion workspace. Until the
// capture tools are built it is an empty panel with its controls-tab state.
class StopMotionController : public QWidget
{
    Q_OBJECT
public:
    explicit StopMotionController(QWidget* parent = nullptr) : QWidget(parent) {}
    int currentControlsTab() const { return m_tab; }
    void setCurrentControlsTab(int tab)
    {
        if (tab == m_tab)
            return;
        m_tab = tab;
        emit controlsTabChanged(tab);
    }
    // Builds the panel's timing-path tool buttons from the six path commands.
    void populatePathToolBar() {}

signals:
    void controlsTabChanged(int tab);

private:
    int m_tab = 0;
};
