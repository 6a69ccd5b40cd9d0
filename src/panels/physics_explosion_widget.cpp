/*
 * Shows one physics explosion as a card of controls and reads the edited record back from them.
 * setExplosion loads a record with the controls' signals blocked, and explosion() starts from that
 * loaded record and overwrites the values the controls hold. Edits reach the owner as a bare
 * changed signal, after which explosion() gives the new state. The vertical axis is flipped and
 * frames are shown counting from 1, so both conversions must stay matched between loading and
 * reading. The start of the simulation window is remembered at load time for triggers stored
 * relative to it.
 */
#include "panels/physics_explosion_widget.h"

#include "director/core/director.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Draws the plus or cross in code and strips the button down to that icon, with a faint background
// on hover and press. A null button is ignored.
void configurePhysicsPanelIconButton(QPushButton* button, PhysicsPanelIconButton kind,
                                     const QString& toolTip)
{
    if (!button)
        return;
    QPixmap pixmap(12, 12);
    // A new pixmap has undefined content, so it is cleared before the strokes are drawn.
    pixmap.fill(Qt::transparent);
    {
        // The inner block destroys the painter, and so ends painting, before the pixmap is turned
        // into an icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (kind == PhysicsPanelIconButton::Add) {
            painter.drawLine(QPointF(6, 3), QPointF(6, 9));
            painter.drawLine(QPointF(3, 6), QPointF(9, 6));
        } else {
            painter.drawLine(QPointF(3, 3), QPointF(9, 9));
            painter.drawLine(QPointF(9, 3), QPointF(3, 9));
        }
    }
    button->setText(QString());
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setFlat(true);
    button->setContentsMargins(0, 0, 0, 0);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 0px; margin: 0px; background: transparent; border: none; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 0.08); border: none; "
        "border-radius: 3px; }"
        "QPushButton:pressed { background: rgba(255, 255, 255, 0.14); border: none; "
        "border-radius: 3px; }"));
    button->setToolTip(toolTip);
}

// Builds a label and slider row and hands both back through the reference parameters. The layout
// must already belong to a widget, since that widget becomes the row's parent. Range and number
// type are left to the caller.
void PhysicsExplosionWidget::addSliderRow(QVBoxLayout* layout, QLabel*& label, SliderEdit*& edit,
                                          const QString& text)
{
    auto* row = new QWidget(layout->parentWidget());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    label = new QLabel(text, row);
    label->setFixedWidth(64);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit = new SliderEdit(row);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit->setMinimumWidth(80);
    rowLayout->addWidget(label);
    rowLayout->addWidget(edit, 1);
    layout->addWidget(row);
}

PhysicsExplosionWidget::PhysicsExplosionWidget(int displayIndex, QWidget* parent)
    : QGroupBox(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    setDisplayIndex(displayIndex);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addStretch();
    m_remove = new QPushButton(this);
    m_remove->setFixedSize(20, 20);
    configurePhysicsPanelIconButton(m_remove, PhysicsPanelIconButton::Remove,
                                    tr("Remove explosion"));
    header->addWidget(m_remove);
    layout->addLayout(header);

    auto* positionRow = new QWidget(this);
    auto* positionLayout = new QHBoxLayout(positionRow);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->setSpacing(6);
    auto* positionLabel = new QLabel(tr("Position"), positionRow);
    positionLabel->setFixedWidth(64);
    positionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    positionLabel->setToolTip(tr("Blast position on the scene"));
    m_pad = new XYPadWidget(positionRow);
    m_pad->setRangeX(-2, 2);
    m_pad->setRangeY(-2, 2);
    m_pad->setDefaultValue(0, 0);
    m_pad->setValue(0, 0);
    positionLayout->addWidget(positionLabel);
    positionLayout->addWidget(m_pad, 0, Qt::AlignLeft);
    positionLayout->addStretch();
    layout->addWidget(positionRow);

    // One variable is reused for each row's label, so a tooltip has to be set before the next
    // addSliderRow call replaces the pointer.
    QLabel* label = nullptr;
    addSliderRow(layout, label, m_power, tr("Power"));
    m_power->setToDouble();
    m_power->setDecimals(2);
    m_power->setRange(0, 10);
    m_power->setIncrement(0.05);
    m_power->setDefaultValue(1);
    addSliderRow(layout, label, m_radius, tr("Radius"));
    label->setToolTip(tr("Full-strength blast radius relative to scene size."));
    m_radius->setToDouble();
    m_radius->setDecimals(2);
    m_radius->setRange(0, 2);
    m_radius->setIncrement(0.05);
    m_radius->setDefaultValue(0.35);
    addSliderRow(layout, label, m_cutoff, tr("Cutoff"));
    label->setToolTip(tr("Soft falloff distance beyond the radius."));
    m_cutoff->setToDouble();
    m_cutoff->setDecimals(2);
    m_cutoff->setRange(0, 2);
    m_cutoff->setIncrement(0.05);
    m_cutoff->setDefaultValue(0.25);
    addSliderRow(layout, label, m_frame, tr("Frame"));
    label->setToolTip(tr("Timeline frame when the explosion triggers"));
    m_frame->setToInt();
    m_frame->setRange(1, 999999);
    m_frame->setIncrement(1);
    m_frame->setDefaultValue(1);
    // Loads the default record before the connections are made, so nothing is announced, and gives
    // m_windowStart and m_shownFrame values that explosion() can rely on.
    setExplosion(m_explosion);

    connect(m_remove, &QPushButton::clicked, this, &PhysicsExplosionWidget::removeRequested);
    connect(m_pad, &XYPadWidget::valueChanged, this, [this] { emit changed(); });
    for (SliderEdit* slider : {m_power, m_radius, m_cutoff, m_frame})
        connect(slider, &SliderEdit::valueChanged, this, &PhysicsExplosionWidget::emitChanged);
}

void PhysicsExplosionWidget::setDisplayIndex(int index)
{
    m_displayIndex = index;
    setTitle(tr("Explosion %1").arg(index));
}

// The slider's arguments are dropped, as listeners fetch the whole record through explosion().
void PhysicsExplosionWidget::emitChanged(double, bool)
{
    emit changed();
}

// Loads a record without emitting changed. The whole record is kept, so fields without a control
// come back unaltered from explosion().
void PhysicsExplosionWidget::setExplosion(const PhysicsExplosion& explosion)
{
    m_explosion = explosion;
    const bool padBlocked = m_pad->blockSignals(true);
    // The pad's vertical axis runs opposite to the record's: y = 0.5 is shown as -0.5, and
    // explosion() negates it back.
    m_pad->setValue(explosion.x, -explosion.y);
    m_pad->blockSignals(padBlocked);
    int start = 0;
    int end = 0;
    Director::instance().resolvePhysicsSimulationWindow(start, end);
    m_windowStart = start;
    const std::pair<SliderEdit*, double> values[] = {
        {m_power, explosion.power},
        {m_radius, explosion.radius},
        {m_cutoff, explosion.cutoff},
        {m_frame, double(explosion.triggerTimelineAbs(start)) + 1.0}};
    for (const auto& [slider, value] : values) {
        const bool blocked = slider->blockSignals(true);
        slider->setValue(value);
        slider->blockSignals(blocked);
    }
    // The value is read back from the slider instead of being taken from the record, so it is the
    // one after any clamping. A trigger at frame 1200000 shows as 999999, and that is what
    // explosion() compares with.
    m_shownFrame = m_frame->getValue();
}

// Takes position, power, radius and cutoff from the controls each time, but the trigger only when
// the frame slider no longer shows the value it was loaded with.
PhysicsExplosion PhysicsExplosionWidget::explosion() const
{
    PhysicsExplosion e = m_explosion;
    e.x = m_pad->x();
    e.y = -m_pad->y();
    e.power = m_power->getValue();
    e.radius = m_radius->getValue();
    e.cutoff = m_cutoff->getValue();
    // The slider holds fewer frames than a record can: a trigger it had to clamp is kept as it
    // was until the person moves the slider.
    if (m_frame->getValue() == m_shownFrame)
        return e;
    // Back from the shown count to one starting at 0, with 1 as the lowest shown frame, so the
    // result is never negative.
    const int absoluteFrame = std::max(static_cast<int>(m_frame->getValue()), 1) - 1;
    // The record keeps its own kind of trigger. With a window starting at 10, a shown frame of 25
    // is stored as 24 when absolute and as 24 - 10 = 14 when relative; a shown frame of 5 would
    // give -6 and is held at 0.
    if (m_explosion.absoluteTrigger)
        e.triggerFrame = absoluteFrame;
    else
        e.triggerFrame = std::max(absoluteFrame - m_windowStart, 0);
    return e;
}
