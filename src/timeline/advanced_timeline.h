#pragma once

#include "director/core/links.h"

#include <QBitArray>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class ATLayerPanel;
class ATScrubBar;
class ATTrackContent;
class QScrollArea;
class QScrollBar;
class QSlider;
class QToolButton;

// The multi-layer timeline: a corner with the add-layer button and the frame-width slider, the
// frame ruler, the layer column and the scrolled track area, kept in step, plus the expand state
// the rows are computed from. It keeps no copy of the scene: every paint reads the Director.
class AdvancedTimeline : public QWidget, public AdvancedTimelineLink
{
    Q_OBJECT
public:
    explicit AdvancedTimeline(QWidget* parent = nullptr);
    ~AdvancedTimeline() override;

    // What the Director calls.
    void refresh() override;
    void updatePlayhead() override;
    void scrollToTotalFrame(int totalFrame) override;
    int getSelectedTotalFrame() const override;

    void repaintTracks() override;
    void layerMoved(int from, int to) override;
    void layerInserted(int index) override;
    void layerRemoved(int index) override;

    // Expand state: lives only in memory and starts collapsed.
    bool isLayerFxTimelineExpanded(int layer) const;
    void setLayerFxTimelineExpanded(int layer, bool expanded);
    bool isSceneFxTimelineExpanded() const { return m_sceneFxExpanded; }
    void setSceneFxTimelineExpanded(bool expanded);
    bool isSoundTimelineExpanded() const { return m_soundExpanded; }
    void setSoundTimelineExpanded(bool expanded);
    bool isFxClipTimelineExpanded(const QString& key) const;
    void setFxClipTimelineExpanded(const QString& key, bool expanded);
    // A layer dragged from one position to another takes its flag with it.
    void reorderLayerFxExpandState(int from, int to);
    void syncLayerFxTimelineExpandSize();

    void syncTrackContentGeometry();
    void applyTimelineExpandGeometry();
    void updateHeightConstraints();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    ATLayerPanel* layerPanel() const { return m_layerPanel; }
    ATScrubBar* scrubBar() const { return m_scrubBar; }
    ATTrackContent* trackContent() const { return m_trackContent; }
    QScrollArea* trackScrollArea() const { return m_trackScroll; }
    QScrollBar* outerVerticalScrollBar() const { return m_verticalBar; }
    QSlider* frameWidthSlider() const { return m_frameWidthSlider; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onFrameWidthChanged(int value);
    void syncVerticalBarSteps();
    // Carries the per-layer expand state to the layers' new indexes (-1: the layer is gone).
    void remapLayerExpandState(const std::function<int(int)>& newIndex);
    void updateGeometryUpwards();
    void repaintChildren();

    QWidget* m_corner = nullptr;
    QToolButton* m_addButton = nullptr;
    QSlider* m_frameWidthSlider = nullptr;
    ATLayerPanel* m_layerPanel = nullptr;
    ATScrubBar* m_scrubBar = nullptr;
    QScrollArea* m_trackScroll = nullptr;
    ATTrackContent* m_trackContent = nullptr;
    QScrollBar* m_verticalBar = nullptr;
    QBitArray m_layerFxExpanded;
    bool m_sceneFxExpanded = false;
    bool m_soundExpanded = false;
    QSet<QString> m_expandedFxKeys;
};
