/*
 * Builds the playback bar in one constructor pass, then keeps its tween controls in step with the
 * Director in both directions. Command buttons take their look and action from shared command
 * actions, so clicks on them need no handler here. A pick in the combos goes to the Director, and
 * the Director's two tween signals come back to set the combos with their own signals blocked, so
 * a report is not echoed as an edit. A flag set by whichever signal came last decides whether an
 * interpolation pick changes the tween type or a property's interpolation.
 */
#include "timeline/controls.h"

#include "director/core/director.h"
#include "model/interpolation_options.h"
#include "timeline/frame_command_menus.h"
#include "timeline/onion_skin_flyout.h"
#include "widgets/interpolation_combo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Draws the diamond in a 20 by 20 pixmap. The points run from 2.5 to 17.5 on both axes, which
// centres it on 10, 10 and leaves room for the outline. The transparent fill has to come first,
// since a new pixmap's content is undefined.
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

// The layout goes on reserving the widget's room while it is hidden, so the neighbouring buttons
// do not shift as the playhead moves on and off a tween.
void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// A held press opens a button's menu after a quarter second; a short click runs its action.
class ProxyStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override
    {
        if (hint == QStyle::SH_ToolButton_PopupDelay)
            return 250;
        // Every other hint goes to the base style, so the buttons otherwise look and act like the
        // rest of the program.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

Controls::Controls(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Controls"));
    setFixedHeight(25);
    setContentsMargins(0, 4, 0, 2);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Playback controls"));
    setAccessibleDescription(tr("Playback, frame navigation, and onion skin controls."));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(grid);
    auto* left = new QHBoxLayout;
    auto* centre = new QHBoxLayout;
    auto* right = new QHBoxLayout;
    right->setSpacing(0);
    grid->addLayout(left, 0, 0, Qt::AlignLeft);
    grid->addLayout(centre, 0, 1, 1, 3, Qt::AlignCenter);
    grid->addLayout(right, 0, 4, Qt::AlignRight);
    // The outer columns get equal stretch, 2 each against 3 for the centre's three columns, so the
    // middle group stays near the bar's centre although the side groups differ in width.
    const int stretches[] = {2, 1, 1, 1, 2};
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, stretches[column]);
    m_proxyStyle = new ProxyStyle;
    // A widget does not take ownership of the style given to setStyle, so the bar owns this one,
    // which several buttons share.
    m_proxyStyle->setParent(this);

    m_resetView = commandButton("reset_viewer", {28, 20});
    left->addWidget(m_resetView);
    m_dotHandles = commandButton("show_dot_handles", {20, 20});
    m_dotHandles->setPopupMode(QToolButton::DelayedPopup);
    auto* dotMenu = new QMenu(m_dotHandles);
    for (const char* id : {"dot_handles_normal", "dot_handles_half", "dot_handles_tiny"}) {
        // A command that is not registered is left out of the menu.
        if (QAction* action = commandAction(id))
            dotMenu->addAction(action);
    }
    m_dotHandles->setMenu(dotMenu);
    m_dotHandles->setStyle(m_proxyStyle);
    left->addWidget(m_dotHandles);
    m_mute = commandButton("mute", {20, 20});
    left->addWidget(m_mute);
    left->addStretch(3);

    m_tweenKey = new QToolButton(this);
    m_tweenKey->setCheckable(true);
    m_tweenKey->setIconSize(QSize(20, 20));
    m_tweenKey->setFocusPolicy(Qt::StrongFocus);
    m_tweenKey->setToolTip(tr("Add keyframe from tween figure"));
    // On and off have their own disabled pictures, so a greyed button still shows whether it is
    // checked.
    QIcon icon;
    icon.addPixmap(tweenKeyDiamond(QColor(255, 255, 255)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(tweenKeyDiamond(QColor(220, 40, 40)), QIcon::Normal, QIcon::On);
    icon.addPixmap(tweenKeyDiamond(QColor(160, 160, 160)), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(tweenKeyDiamond(QColor(140, 70, 70)), QIcon::Disabled, QIcon::On);
    m_tweenKey->setIcon(icon);
    keepPlaceWhenHidden(m_tweenKey);
    m_tweenKey->hide();
    left->addWidget(m_tweenKey);

    m_interpolation = new QComboBox(this);
    m_interpolation->setFocusPolicy(Qt::TabFocus);
    // The item index serves as the type number: picks send it unchanged and updates select by it.
    // The list's order must therefore match the type numbers.
    InterpolationOptions::populatePoseInterpolationCombo(m_interpolation);
    keepPlaceWhenHidden(m_interpolation);
    left->addWidget(m_interpolation);

    m_stepLabel = new QLabel(tr("Step:"), this);
    keepPlaceWhenHidden(m_stepLabel);
    left->addWidget(m_stepLabel);
    m_step = new QComboBox(this);
    m_step->setFocusPolicy(Qt::TabFocus);
    // Index 0 stands for a step of 1 and index 9 for 10; the handlers below add or subtract that
    // one.
    for (int i = 1; i <= 10; ++i)
        m_step->addItem(QString::number(i));
    m_step->setCurrentIndex(0);
    m_step->setFixedWidth(48);
    m_step->setToolTip(tr("Tween step hold frame count"));
    keepPlaceWhenHidden(m_step);
    left->addWidget(m_step);

    m_newFrame = commandButton("new_frame", {28, 20});
    centre->addWidget(m_newFrame);
    std::vector<QToolButton*> frameButtons;
    const std::pair<const char*, QSize> centreCommands[] = {
        {"blank_frame", {28, 20}}, {"duplicate", {28, 20}},  {"first_frame", {20, 20}},
        {"play", {20, 20}},        {"short_play", {20, 20}}, {"last_frame", {20, 20}},
        {"loop", {20, 20}}};
    for (const auto& [id, size] : centreCommands) {
        QToolButton* button = commandButton(id, size);
        centre->addWidget(button);
        frameButtons.push_back(button);
    }

    m_onionSkin = commandButton("onion_skin", {26, 20});
    m_onionSkin->setStyle(m_proxyStyle);
    right->addWidget(m_onionSkin);
    m_onionArrow = new QToolButton(this);
    m_onionArrow->setArrowType(Qt::DownArrow);
    m_onionArrow->setIconSize(QSize(10, 10));
    m_onionArrow->setToolTip(tr("Onion Skin Settings"));
    m_onionArrow->setFixedWidth(14);
    m_onionArrow->setStyle(m_proxyStyle);
    m_onionArrow->setFocusPolicy(Qt::TabFocus);
    right->addWidget(m_onionArrow);
    connect(m_onionArrow, &QToolButton::clicked, this, [this] {
        // Made when first opened: it reads its settings from the Director each time it
        // opens, and a start that never opens it keeps its fifty widgets unbuilt.
        if (!m_onionFlyout)
            m_onionFlyout = new OnionSkinFlyout(this);
        m_onionFlyout->openNear(m_onionArrow);
    });
    std::vector<QToolButton*> rightButtons;
    const std::pair<const char*, QSize> rightCommands[] = {{"rule_of_thirds", {26, 25}},
                                                           {"show_overlays", {26, 25}},
                                                           {"camera_preview", {28, 20}},
                                                           {"fx_preview", {28, 20}},
                                                           {"frame_preview", {28, 20}}};
    for (const auto& [id, size] : rightCommands) {
        QToolButton* button = commandButton(id, size);
        right->addWidget(button);
        rightButtons.push_back(button);
    }

    // Listed in the order the widgets stand in the bar, left to right, since the tab order is made
    // from it. A new button has to be added here as well as to its layout.
    m_focusList = {m_resetView,     m_dotHandles, m_mute,    m_tweenKey,
                   m_interpolation, m_step,       m_newFrame};
    m_focusList.insert(m_focusList.end(), frameButtons.begin(), frameButtons.end());
    m_focusList.push_back(m_onionSkin);
    m_focusList.push_back(m_onionArrow);
    m_focusList.insert(m_focusList.end(), rightButtons.begin(), rightButtons.end());

    Director& director = Director::instance();
    // The connections come after the combos are filled, so the index changes made while building
    // do not reach the Director.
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
            // Runs once control is back in the event loop, after the pick has been handled, and
            // then clears whichever widget holds the focus by that time.
            m_interpolation->clearFocus();
            if (m_newFrame)
                m_newFrame->clearFocus();
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
        });
    });
    connect(m_step, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A property tween has no step here, so a change of the combo must not alter the pose
        // tween's.
        if (m_propertyTween)
            return;
        Director::instance().setTweenStepAmount(index + 1, false);
    });
    connect(&director, &Director::tweenStateUpdated, this, &Controls::onTweenStateUpdated);
    connect(&director, &Director::propTweenStateUpdated, this, &Controls::onPropTweenStateUpdated);
    applyTabOrder();
}

QSize Controls::minimumSizeHint() const
{
    // The bar takes the canvas's width and never sets it: below its natural width its layout
    // gives way from the widest parts first (the space kept for the hidden tween controls), so a
    // narrower canvas, as beside the character column, does not widen the window.
    return QSize(0, QWidget::minimumSizeHint().height());
}

// Returns a button even when the command is not registered; it is then blank and does nothing, and
// callers need no null check.
QToolButton* Controls::commandButton(const char* id, QSize size)
{
    auto* button = new QToolButton(this);
    button->setIconSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    if (QAction* action = commandAction(id))
        button->setDefaultAction(action);
    return button;
}

// The key button follows the interpolation combo and the label follows the step combo. Pose tweens
// show both pairs, property tweens only the first.
void Controls::setTweenControlsVisible(bool interpolation, bool step)
{
    m_interpolation->setVisible(interpolation);
    m_tweenKey->setVisible(interpolation);
    m_stepLabel->setVisible(step);
    m_step->setVisible(step);
}

// Turning the mode on does not itself show the tween controls; they wait for the Director's next
// report. Turning it off hides them at once.
void Controls::setAdvancedMode(bool advanced)
{
    m_advancedMode = advanced;
    m_mute->setVisible(!advanced);
    if (!advanced)
        setTweenControlsVisible(false, false);
}

void Controls::onTweenStateUpdated(int tweenFrames, int tweenType, int tweenStepAmount)
{
    // Set before the mode check, so the flag stays current even while the bar ignores the rest of
    // the report.
    m_propertyTween = false;
    if (!m_advancedMode)
        return;
    {
        const QSignalBlocker block(m_interpolation);
        m_interpolation->setCurrentIndex(InterpolationOptions::clampTweenType(tweenType));
    }
    {
        const QSignalBlocker block(m_step);
        // Clamped to the list's range before it becomes an index: 0 gives step 1 at index 0, and
        // 14 gives step 10 at index 9.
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
    // With show false this also hides controls that a pose tween report had shown, until the next
    // such report.
    setTweenControlsVisible(show, false);
}

void Controls::applyTabOrder()
{
    if (m_focusList.size() < 2)
        return;
    // Each call places the second widget right after the first, so the pairs must go front to
    // back: a, b, c is linked as a-b, then b-c.
    for (std::size_t i = 0; i + 1 < m_focusList.size(); ++i)
        QWidget::setTabOrder(m_focusList[i], m_focusList[i + 1]);
}

QWidget* Controls::firstFocusWidget() const
{
    // The constructor fills the list, so null is returned only if it were ever left empty.
    return m_focusList.empty() ? nullptr : m_focusList.front();
}

QWidget* Controls::lastFocusWidget() const
{
    return m_focusList.empty() ? nullptr : m_focusList.back();
}
