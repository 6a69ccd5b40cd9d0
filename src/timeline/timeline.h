#pragma once

#include "director/director_links.h"

#include <QWidget>

class AdvancedTimeline;

// The timeline container below the workspace pages: the classic frame strip or the advanced
// multi-layer timeline. The classic strip is still an empty strip of the classic height whose
// calls do nothing.
class Timeline : public QWidget
{
    Q_OBJECT
public:
    explicit Timeline(QWidget* parent = nullptr);

    FrameViewerLink* frameViewer() { return &m_strip; }
    AdvancedTimelineLink* advancedTimeline();
    AdvancedTimeline* advancedTimelineWidget() const { return m_advanced; }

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

    Strip m_strip;
    AdvancedTimeline* m_advanced = nullptr;
    bool m_advancedMode = false;
};
