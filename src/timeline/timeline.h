#pragma once

#include "director/director_links.h"

#include <QWidget>

// The timeline container below the workspace pages: the classic frame strip or the advanced
// multi-layer timeline. Until they are built it is an empty strip of the classic height whose
// two views accept the Director's calls and do nothing.
class Timeline : public QWidget
{
    Q_OBJECT
public:
    explicit Timeline(QWidget* parent = nullptr);

    FrameViewerLink* frameViewer() { return &m_strip; }
    AdvancedTimelineLink* advancedTimeline() { return &m_advanced; }

    void setAdvancedMode(bool advanced);
    bool isAdvancedMode() const { return m_advancedMode; }

    QSize sizeHint() const override { return {800, m_advancedMode ? 260 : 120}; }

private:
    struct Strip : FrameViewerLink
    {
        void updateSize() override {}
        void showFrame(int) override {}
        void repaintStrip() override {}
    };
    struct Advanced : AdvancedTimelineLink
    {
        void refresh() override {}
    };

    Strip m_strip;
    Advanced m_advanced;
    bool m_advancedMode = false;
};
