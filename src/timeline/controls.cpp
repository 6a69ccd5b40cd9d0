#include "timeline/controls.h"

#include "director/director.h"
#include "model/interpolation_options.h"
#include "timeline/frame_command_menus.h"
#include "widgets/interpolation_combo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

QPixmap tweenKeyDiamond(QColor fill)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(32, 32, 32), 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{10, 2.5}, {17.5, 10}, {10, 17.5}, {2.5, 10}}));
    return pm;
}

void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

Controls::Controls(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Controls"));
    setMinimumHeight(36);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);

    m_mute = commandButton("mute", {20, 20});
    layout->addWidget(m_mute);
    layout->addStretch(3);

    m_tweenKey = new QToolButton(this);
    m_tweenKey->setCheckable(true);
    m_tweenKey->setFixedSize(20, 20);
    m_tweenKey->setFocusPolicy(Qt::StrongFocus);
    m_tweenKey->setToolTip(tr("Add keyframe from tween figure"));
    QIcon icon;
    icon.addPixmap(tweenKeyDiamond(QColor(255, 255, 255)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(tweenKeyDiamond(QColor(220, 40, 40)), QIcon::Normal, QIcon::On);
    icon.addPixmap(tweenKeyDiamond(QColor(160, 160, 160)), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(tweenKeyDiamond(QColor(140, 70, 70)), QIcon::Disabled, QIcon::On);
    m_tweenKey->setIcon(icon);
    keepPlaceWhenHidden(m_tweenKey);
    m_tweenKey->hide();
    layout->addWidget(m_tweenKey);

    m_interpolation = new QComboBox(this);
    m_interpolation->setFocusPolicy(Qt::TabFocus);
    InterpolationOptions::populatePoseInterpolationCombo(m_interpolation);
    keepPlaceWhenHidden(m_interpolation);
    layout->addWidget(m_interpolation);

    m_stepLabel = new QLabel(tr("Step:"), this);
    keepPlaceWhenHidden(m_stepLabel);
    layout->addWidget(m_stepLabel);
    m_step = new QComboBox(this);
    m_step->setFocusPolicy(Qt::TabFocus);
    for (int i = 1; i <= 10; ++i)
        m_step->addItem(QString::number(i));
    m_step->setCurrentIndex(0);
    m_step->setFixedWidth(48);
    m_step->setToolTip(tr("Tween step hold frame count"));
    keepPlaceWhenHidden(m_step);
    layout->addWidget(m_step);

    layout->addStretch(1);
    m_newFrame = commandButton("new_frame", {28, 20});
    layout->addWidget(m_newFrame);
    layout->addStretch(3);

    m_focusList = {m_mute, m_tweenKey, m_interpolation, m_step, m_newFrame};

    Director& director = Director::instance();
    connect(m_tweenKey, &QToolButton::toggled, this,
            [](bool on) { Director::instance().setTweenBridgeMode(on); });
    connect(m_interpolation, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_propertyTween)
            Director::instance().setInterpolationType(index);
        else
            Director::instance().setTweenType(index);
        // A pick from the list must not leave the keyboard in the combo: the arrow keys step
        // frames again right away.
        QTimer::singleShot(0, this, [this] {
            m_interpolation->clearFocus();
            if (m_newFrame)
                m_newFrame->clearFocus();
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
        });
    });
    connect(m_step, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_propertyTween)
            return;
        Director::instance().setTweenStepAmount(index + 1, false);
    });
    connect(&director, &Director::tweenStateUpdated, this, &Controls::onTweenStateUpdated);
    connect(&director, &Director::propTweenStateUpdated, this, &Controls::onPropTweenStateUpdated);
    applyTabOrder();
}

QToolButton* Controls::commandButton(const char* id, QSize size)
{
    auto* button = new QToolButton(this);
    button->setFixedSize(size);
    if (QAction* action = commandAction(id))
        button->setDefaultAction(action);
    return button;
}

void Controls::setTweenControlsVisible(bool interpolation, bool step)
{
    m_interpolation->setVisible(interpolation);
    m_tweenKey->setVisible(interpolation);
    m_stepLabel->setVisible(step);
    m_step->setVisible(step);
}

void Controls::setAdvancedMode(bool advanced)
{
    m_advancedMode = advanced;
    m_mute->setVisible(!advanced);
    if (!advanced)
        setTweenControlsVisible(false, false);
}

void Controls::onTweenStateUpdated(int tweenFrames, int tweenType, int tweenStepAmount)
{
    m_propertyTween = false;
    if (!m_advancedMode)
        return;
    {
        const QSignalBlocker block(m_interpolation);
        m_interpolation->setCurrentIndex(InterpolationOptions::clampTweenType(tweenType));
    }
    {
        const QSignalBlocker block(m_step);
        m_step->setCurrentIndex(std::min(std::max(tweenStepAmount, 1), 10) - 1);
    }
    setTweenControlsVisible(tweenFrames > 0, tweenFrames > 0);
}

void Controls::onPropTweenStateUpdated(bool show, int tweenType)
{
    m_propertyTween = show;
    if (!m_advancedMode)
        return;
    {
        const QSignalBlocker block(m_interpolation);
        m_interpolation->setCurrentIndex(InterpolationOptions::clampTweenType(tweenType));
    }
    setTweenControlsVisible(show, false);
}

void Controls::applyTabOrder()
{
    if (m_focusList.size() < 2)
        return;
    for (std::size_t i = 0; i + 1 < m_focusList.size(); ++i)
        QWidget::setTabOrder(m_focusList[i], m_focusList[i + 1]);
}

QWidget* Controls::firstFocusWidget() const
{
    return m_focusList.empty() ? nullptr : m_focusList.front();
}

QWidget* Controls::lastFocusWidget() const
{
    return m_focusList.empty() ? nullptr : m_focusList.back();
}
