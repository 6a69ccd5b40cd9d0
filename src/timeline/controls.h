#pragma once

#include <QWidget>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QProxyStyle;
class OnionSkinFlyout;
class QToolButton;

// The bar under the canvas: view buttons and the tween controls on the left, frame and playback
// buttons in the middle, onion-skin and preview toggles on the right. The tween controls show the
// tween type and step of the span the Director reports and set them back; every other button is
// a view of its command.
class Controls : public QWidget
{
    Q_OBJECT
public:
    explicit Controls(QWidget* parent = nullptr);

    // No width: the canvas above decides it.
    QSize minimumSizeHint() const override;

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
    QToolButton* resetViewButton() const { return m_resetView; }
    QToolButton* dotHandlesButton() const { return m_dotHandles; }
    QToolButton* onionSettingsButton() const { return m_onionArrow; }
    // Null until the arrow first opens it.
    OnionSkinFlyout* onionFlyout() const { return m_onionFlyout; }
    const std::vector<QWidget*>& focusList() const { return m_focusList; }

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
    QToolButton* m_resetView = nullptr;
    QToolButton* m_dotHandles = nullptr;
    QToolButton* m_onionSkin = nullptr;
    QToolButton* m_onionArrow = nullptr;
    OnionSkinFlyout* m_onionFlyout = nullptr;
    QProxyStyle* m_proxyStyle = nullptr;
    std::vector<QWidget*> m_focusList;
};
