#pragma once

#include "stopmotion/motion_path.h"

#include <QWidget>

#include <array>

class ColorPickerPopup;
class GraphWidget;
class MotionPathPlayback;
class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolBar;
class SegmentedToggle;
class SliderEdit;
class StopMotionHost;

// Shows and edits the selected timing path: the six path tools, the timing graph with its
// presets and playback, and the step count, pen width and colour. Edits go into the panel's copy
// of the path and, through the host, into the selected path; with nothing selected the host
// ignores them.
class MotionPathPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MotionPathPanel(QWidget* parent = nullptr);
    ~MotionPathPanel() override;

    // Builds the six-segment tool switch once and binds the path commands registered so far.
    void populatePathTools();

    void setColor();
    void onPathSelectedSignal(int index);
    void onTweenPresetChanged(int comboIndex);
    void applyTweenPreset(int preset);
    void syncTweenPresetComboFromPoints(const QList<QPointF>& points);
    void setTweenPresetComboToCustom();
    // The colour handler of the popup: the colour is stored opaque.
    void applyColor(QColor color);
    void stopPlayback();

    const MotionPath& shownPath() const { return currentPath; }
    QColor shownColor() const { return color; }
    SegmentedToggle* toolsToggleWidget() const { return toolsToggle; }
    GraphWidget* graphWidget() const { return graph; }
    QFrame* graphArea() const { return graphFrame; }
    QWidget* playbackRow() const { return playbackBar; }
    QComboBox* presetCombo() const { return tweenPresetCombo; }
    SliderEdit* stepsEdit() const { return stepsSlider; }
    SliderEdit* widthEdit() const { return widthSlider; }
    QPushButton* colorButtonWidget() const { return colorButton; }
    ColorPickerPopup* colorPopupWidget() const { return colorPopup; }
    MotionPathPlayback* playback() const { return executor; }
    // Play, Play Reverse, Loop, Stop.
    const std::array<QAction*, 4>& playbackActions() const { return m_playbackActions; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onStepsChanged(double value);
    void onWidthChanged(double value);
    void onGraphPointChanged(bool dragging);
    void syncToolsToggle();
    void showColorOnButton(const QColor& c);
    void enablePlayback(bool pathSelected);
    void setGraphPoints(const QList<QPointF>& points);
    // Shows the path at `index` (-1: the defaults) without touching any playback.
    void showPath(int index);
    // Shows the host's selected path as it now is.
    void rereadSelectedPath();

    QWidget* toolsContainer = nullptr;
    SegmentedToggle* toolsToggle = nullptr;
    QGridLayout* settingsGrid = nullptr;
    QWidget* playbackBar = nullptr;
    QToolBar* playbackToolBar = nullptr;
    QComboBox* tweenPresetCombo = nullptr;
    QFrame* graphFrame = nullptr;
    QPushButton* colorButton = nullptr;
    ColorPickerPopup* colorPopup = nullptr;
    QColor color = Qt::red;
    MotionPath currentPath;
    MotionPath defaultPath;
    GraphWidget* graph = nullptr;
    MotionPathPlayback* executor = nullptr;
    bool settingGraphPoints = false;
    // Set while this panel writes to the host: the change the host announces is its own.
    bool m_writingPath = false;
    QLabel* widthLabel = nullptr;
    QLabel* stepsLabel = nullptr;
    QLabel* colorLabel = nullptr;
    SliderEdit* stepsSlider = nullptr;
    SliderEdit* widthSlider = nullptr;
    StopMotionHost* host = nullptr;
    std::array<QAction*, 6> m_boundTools{};
    std::array<QAction*, 4> m_playbackActions{};
};

// The floating "Motion Paths" window. Its close button only asks the main window to hide it, so
// that the View command's check mark stays true to what is shown.
class MotionPathWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MotionPathWindow(QWidget* parent = nullptr);
    MotionPathPanel* pathPanel() const { return panel; }

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MotionPathPanel* panel = nullptr;
};
