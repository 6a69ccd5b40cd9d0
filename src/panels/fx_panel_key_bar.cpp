/*
 * Paints four small buttons in one widget and turns mouse events on them into callbacks. State
 * comes in through refresh(), which reduces a property's keys to four flags, and goes on to
 * refreshState(), which repaints on a change. Painting, tool tips and hit testing take their
 * geometry from partRect(), so they agree on where a button lies. A left press stores the part,
 * and the release runs its callback if the pointer is still over that part and it is still
 * enabled. Hovered and pressed parts are kept as indexes, with -1 for none.
 */
#include "panels/fx_panel_key_bar.h"

#include "model/fx_clip.h"
#include "panels/fx_panel_rows.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QStaticText>
#include <QToolTip>

namespace {

// Each button is a 16-pixel square, one pixel apart.
constexpr int kKeyBarButtonSide = 16;
constexpr int kKeyBarButtonGap = 1;
// Two less than the button side, so the centred icon keeps a margin of (16 - 14) / 2 = 1 pixel all
// round.
constexpr int kKeyBarIconSide = 14;

// Draws a clock face around (7, 7): the circle starts at 1.6 and is 10.8 wide, so its centre is
// 1.6 + 5.4 = 7. The coordinates are written for a 14-pixel side and don't follow kKeyBarIconSide.
QIcon drawKeyBarAnimateIcon(bool animated)
{
    QPixmap pixmap(kKeyBarIconSide, kKeyBarIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(animated ? QColor(80, 180, 255) : QColor(220, 220, 220), 1.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1.6, 1.6, 10.8, 10.8));
    painter.drawLine(QPointF(7, 7), QPointF(7, 4.2));
    painter.drawLine(QPointF(7, 7), QPointF(9.4, 8.2));
    // Ended by hand: the painter would otherwise still be active on the pixmap while the icon
    // copies it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// The first call has to come after the application object exists, because a QPixmap can't be made
// without one. The statics are local for that reason: they are drawn on first use, not at load
// time.
QIcon keyBarAnimateIcon(bool animated)
{
    // Every bar shows one of the two: drawn once, shared by all (never freed, so that no
    // pixmap outlives the application at exit).
    static const QIcon* const idle = new QIcon(drawKeyBarAnimateIcon(false));
    static const QIcon* const active = new QIcon(drawKeyBarAnimateIcon(true));
    return animated ? *active : *idle;
}

// The size is fixed to the four buttons, and NoFocus keeps a click from taking the keyboard focus
// away from another widget.
FxPropertyKeyBar::FxPropertyKeyBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Hover lights the button under the pointer.
    setMouseTracking(true);
}

// Four buttons and the three gaps between them: 4 * 16 + 3 * 1 = 67 pixels wide, 16 high.
QSize FxPropertyKeyBar::sizeHint() const
{
    return QSize(kPartCount * kKeyBarButtonSide + (kPartCount - 1) * kKeyBarButtonGap,
                 kKeyBarButtonSide);
}

// The value of the part is its place from the left, so the order of the enum is the order on
// screen. Key has the value 2 and starts at 2 * 17 = 34.
QRect FxPropertyKeyBar::partRect(Part part) const
{
    const int index = static_cast<int>(part);
    return QRect(index * (kKeyBarButtonSide + kKeyBarButtonGap), 0, kKeyBarButtonSide,
                 kKeyBarButtonSide);
}

// The gaps belong to no button: x = 15 is still Animate, x = 16 gives -1 and x = 17 is PrevKey.
int FxPropertyKeyBar::partAt(const QPoint& pos) const
{
    for (int i = 0; i < kPartCount; ++i) {
        if (partRect(static_cast<Part>(i)).contains(pos))
            return i;
    }
    return -1;
}

// Painting, press and release all ask here, so a button drawn greyed also refuses the click. The
// stopwatch depends on the bar alone, since it has to work while the property isn't animated yet.
bool FxPropertyKeyBar::isPartEnabled(Part part) const
{
    if (!isEnabled())
        return false;
    switch (part) {
    case Part::Animate:
        return true;
    case Part::PrevKey:
        return m_animated && m_hasPrevKey;
    case Part::Key:
        return m_animated;
    case Part::NextKey:
        return m_animated && m_hasNextKey;
    }
    return false;
}

QString FxPropertyKeyBar::partText(Part part) const
{
    switch (part) {
    // No text, because paintEvent() draws the stopwatch as an icon.
    case Part::Animate:
        return QString();
    case Part::PrevKey:
        return QString(QChar(0x25C0));
    case Part::Key:
        // A filled diamond when a key sits on the frame, a hollow one when none does.
        return QString(QChar(m_keyAtFrame ? 0x25C6 : 0x25C7));
    case Part::NextKey:
        return QString(QChar(0x25B6));
    }
    return QString();
}

QString FxPropertyKeyBar::partToolTip(Part part) const
{
    switch (part) {
    case Part::Animate:
        return m_animated ? tr("Stop animating this property") : tr("Animate this property");
    case Part::PrevKey:
        return tr("Previous key");
    case Part::Key:
        return tr("Add or remove a key at this frame");
    case Part::NextKey:
        return tr("Next key");
    }
    return QString();
}

// Equal flags return early, so passing the same state again costs no repaint.
void FxPropertyKeyBar::refreshState(bool animated, bool keyAtFrame, bool hasPrevKey,
                                    bool hasNextKey)
{
    if (animated == m_animated && keyAtFrame == m_keyAtFrame && hasPrevKey == m_hasPrevKey &&
        hasNextKey == m_hasNextKey)
        return;
    m_animated = animated;
    m_keyAtFrame = keyAtFrame;
    m_hasPrevKey = hasPrevKey;
    m_hasNextKey = hasNextKey;
    update();
}

void FxPropertyKeyBar::refresh(const FxProperty* property, int frame)
{
    if (!property) {
        refreshState(false, false, false, false);
        return;
    }
    // An animated property without keys keeps its lit stopwatch and an enabled diamond; both
    // arrows are greyed.
    if (!property->animated || property->keys.empty()) {
        refreshState(property->animated, false, false, false);
        return;
    }
    bool keyAtFrame = false;
    const FxValueKey* previous = nullptr;
    const FxValueKey* next = nullptr;
    // One pass finds all three answers. With keys at 0, 10 and 20 and frame 10, the key at 10 sets
    // keyAtFrame, previous ends on 0 and next on 20.
    for (const FxValueKey& key : property->keys) {
        if (key.f == frame)
            keyAtFrame = true;
        // Overwritten by each earlier key, so the last one in the list stays; that is the nearest
        // one only if the keys are in ascending frame order.
        if (key.f < frame)
            previous = &key;
        if (key.f > frame && !next)
            next = &key;
    }
    // A previous key at a negative frame doesn't count: with a single key at -5 and frame 3 the
    // left arrow stays greyed.
    refreshState(true, keyAtFrame, previous && previous->f >= 0, next != nullptr);
}

bool FxPropertyKeyBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int part = partAt(help->pos());
        if (part < 0) {
            QToolTip::hideText();
            // An ignored tool tip event is offered to the parent widget, so the gaps can show the
            // parent's tip.
            event->ignore();
            return true;
        }
        const Part which = static_cast<Part>(part);
        // The rectangle limits the tip to this button: it goes away when the pointer leaves it,
        // and the neighbour can show its own.
        QToolTip::showText(help->globalPos(), partToolTip(which), this, partRect(which));
        return true;
    }
    if (event->type() == QEvent::EnabledChange)
        update();
    return QWidget::event(event);
}

void FxPropertyKeyBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both colour groups are named outright, because a single part can be greyed while the widget
    // as a whole is enabled.
    const QColor text = palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor greyed = palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (int i = 0; i < kPartCount; ++i) {
        const Part part = static_cast<Part>(i);
        const QRect area = partRect(part);
        const bool enabled = isPartEnabled(part);
        // A pressed button stays lit while the pointer is dragged off it.
        if (enabled && (i == m_hovered || i == m_pressed)) {
            QPainterPath highlight;
            highlight.addRoundedRect(QRectF(area), 2, 2);
            painter.fillPath(highlight, QColor(255, 255, 255, 28));
        }
        if (part == Part::Animate) {
            const QRect icon(area.x() + (area.width() - kKeyBarIconSide) / 2,
                             area.y() + (area.height() - kKeyBarIconSide) / 2, kKeyBarIconSide,
                             kKeyBarIconSide);
            keyBarAnimateIcon(m_animated)
                .paint(&painter, icon, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
            continue;
        }
        painter.setPen(enabled ? text : greyed);
        drawFxLaidOutText(painter, area, Qt::AlignCenter, fxLaidOutText(font(), partText(part)));
    }
}

void FxPropertyKeyBar::setHovered(int part)
{
    if (part == m_hovered)
        return;
    m_hovered = part;
    update();
}

void FxPropertyKeyBar::mousePressEvent(QMouseEvent* event)
{
    const int part = partAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || part < 0 || !isPartEnabled(static_cast<Part>(part))) {
        // A press beside the buttons or on a greyed one is the row's, as it was with separate
        // buttons.
        event->ignore();
        return;
    }
    m_pressed = part;
    update();
    event->accept();
}

// The part may be a greyed one; paintEvent() leaves out the highlight for those.
void FxPropertyKeyBar::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(partAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void FxPropertyKeyBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressed;
    if (event->button() != Qt::LeftButton || pressed < 0) {
        event->ignore();
        return;
    }
    // Cleared before the callback runs, and no member is touched after runPart(), since the bar
    // may be gone by then.
    m_pressed = -1;
    update();
    event->accept();
    // A button clicks as a tool button does: released over the button it was pressed on.
    if (partAt(event->position().toPoint()) == pressed && isPartEnabled(static_cast<Part>(pressed)))
        runPart(static_cast<Part>(pressed));
}

// With no button held, no move event tells that the pointer is outside, so the hover is cleared
// here.
void FxPropertyKeyBar::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void FxPropertyKeyBar::runPart(Part part)
{
    const std::function<void()>* callback = nullptr;
    switch (part) {
    case Part::Animate:
        callback = &onAnimateClicked;
        break;
    case Part::PrevKey:
        callback = &onPrevClicked;
        break;
    case Part::Key:
        callback = &onKeyClicked;
        break;
    case Part::NextKey:
        callback = &onNextClicked;
        break;
    }
    // Copied first: the callback may rebuild the card that owns this bar.
    if (callback && *callback) {
        const std::function<void()> run = *callback;
        run();
    }
}
