#pragma once

#include <QWidget>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

// The bar under the timeline. Its tween controls show the tween type and step of the span the
// Director reports and set them back; the mute and new-frame buttons are views of their commands.
class Controls : public QWidget
{
    Q_OBJECT
public:
    explicit Controls(QWidget* parent = nullptr);

    void setAdvancedMode(bool advanced);
    bool advancedMode() const { return m_advancedMode; }
    void applyTabOrder();
    QWidget* firstFocusWidget() const;
    QWidget* lastFocusWidget() const;

    QComboBox* interpolationCombo() const { return m_interpolation; }
    QComboBox* stepCombo() const { return m_step; }
    QLabel* stepLabel() const { return m_stepLabel; }
    QToolButton* tweenKeyButton() const { return m_tweenKey; }
    QToolButton* muteButton() const { return m_mute; }
    QToolButton* newFrameButton() const { return m_newFrame; }

public slots:
    void onTweenStateUpdated(int tweenFrames, int tweenType, int tweenStepAmount);
    void onPropTweenStateUpdated(bool show, int tweenType);

private:
    QToolButton* commandButton(const char* id, QSize size);
    void setTweenControlsVisible(bool interpolation, bool step);

    QComboBox* m_interpolation = nullptr;
    QComboBox* m_step = nullptr;
    QLabel* m_stepLabel = nullptr;
    QToolButton* m_tweenKey = nullptr;
    QToolButton* m_mute = nullptr;
    bool m_advancedMode = false;
    bool m_propertyTween = false;
    QToolButton* m_newFrame = nullptr;
    std::vector<QWidget*> m_focusList;
};
