#pragma once

#include "director/core/links.h"

#include <QWidget>

class AdvancedTimeline;
class FrameViewer;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;

// The timeline panel below the canvas. It shows one of two timelines: the classic frame strip in
// a horizontally scrolling area, or the advanced multi-layer timeline, and fixes its own height
// to suit the one shown. Which one is shown, and how tall the advanced one may be dragged, are
// the main window's settings; the panel keeps neither.
class Timeline : public QWidget
{
    Q_OBJECT
public:
    explicit Timeline(QWidget* parent = nullptr);
    ~Timeline() override;

    FrameViewerLink* frameViewer();
    FrameViewer* frameViewerWidget() const { return m_strip; }
    QScrollArea* stripScrollArea() const { return m_stripArea; }
    AdvancedTimelineLink* advancedTimeline();
    AdvancedTimeline* advancedTimelineWidget() const { return m_advanced; }

    void setAdvancedMode(bool advanced);
    bool isAdvancedMode() const;
    bool isHeightConstraintsReady() const { return m_stack && m_advanced; }
    void syncCurrentModeHeight();
    int classicHeight() const { return m_classicHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QScrollArea* m_stripArea = nullptr;
    QStackedWidget* m_stack = nullptr;
    FrameViewer* m_strip = nullptr;
    AdvancedTimeline* m_advanced = nullptr;
    int m_classicHeight = 0;
};
