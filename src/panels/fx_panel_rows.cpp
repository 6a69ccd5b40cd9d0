/*
 * Builds the field rows of effect cards and the widgets for reordering cards: a grip that runs the
 * drag and a line that marks an edge of a card. A row takes two steps: beginFxFieldRow() creates
 * the row widget and its layouts, then finishFxFieldRow() places the control and the trailing
 * widget and puts the row into the grid. Captions are painted by the row itself, in a place that a
 * layout item reserves. The grip asks targetAt which widget is under the pointer and reports
 * through onHover, onDragEnd and onDrop, so the reordering itself is left to its owner.
 */
#include "panels/fx_panel_rows.h"

#include "widgets/slider_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStaticText>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The colour of the field names: a dimmed white.
const QColor kFxCaptionColor(235, 235, 235, 168);

} // namespace

// The caption's place in the header line. It counts as an item of the line (a spacer would not:
// the line's spacing is left out beside spacers), so the trailing widget keeps its distance.
class FxCaptionItem : public QLayoutItem
{
public:
    explicit FxCaptionItem(const QSize& size) : m_size(size) {}
    void setSize(const QSize& size) { m_size = size; }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSize() const override { return m_size; }
    // Unlimited, so that the stretch set by the row can widen the item beyond its text.
    QSize maximumSize() const override { return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX); }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Layouts skip empty items, so the answer has to be false for the caption to get its space.
    bool isEmpty() const override { return false; }
    // Only remembered: there is no widget to move, and the row reads the rectangle back through
    // captionRect() to paint and to place tool tips.
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }

private:
    QSize m_size;
    QRect m_rect;
};

// The box of 2000 by 2000 is only a frame for the alignment; without a wrapping flag the text
// isn't broken to fit it. The lambda works on the font and text it is given and captures nothing.
QSize fxCaptionSize(const QFont& font, const QString& text)
{
    return fxRememberedPerFace(font, text, [](const QFont& face, const QString& words) {
        return QFontMetrics(face).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, words).size();
    });
}

namespace {

// Nearest whole pixel, halves away from zero.
QPoint gripRoundedGlobal(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

// The line lies on top of its card, so it lets mouse events through to what is below. It starts
// hidden and watches the card's events to follow its size.
FxDropLine::FxDropLine(QWidget* card) : QWidget(card)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    hide();
    if (card)
        card->installEventFilter(this);
}

void FxDropLine::paintEvent(QPaintEvent*)
{
    // Painted rather than styled: a sheet of its own on each card's line is parsed and polished
    // once per card.
    QPainter(this).fillRect(rect(), QColor(0x4a, 0x90, 0xe2));
}

// The line is 3 pixels high and runs along the top or bottom edge: in a card 100 high it sits at y
// = 0 or y = 97. A card lower than 3 pixels gets y = 0 instead of a negative value. The result
// depends on the member above, so that has to be set first.
void FxDropLine::placeOnCard()
{
    QWidget* card = parentWidget();
    if (!card)
        return;
    const int y = above ? 0 : std::max(0, card->height() - 3);
    setGeometry(0, y, card->width(), 3);
}

// A hidden line isn't moved, so showing it calls for placeOnCard() as well. The event is passed
// on, so the card still handles it.
bool FxDropLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeOnCard();
    return QWidget::eventFilter(watched, event);
}

FxGripHandle::FxGripHandle(QWidget* card) : QWidget(card)
{
    setFixedSize(14, 20);
    setCursor(Qt::OpenHandCursor);
    // No focus outside a drag; mouseMoveEvent() changes the policy when one starts and
    // finishDrag() changes it back.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QApplication::translate("FxGripHandle", "Drag to reorder"));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_StyledBackground, false);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The upper half counts as before: in a target 80 high, y = 39 is before and y = 40 is after. No
// target counts as before.
bool fxDropBeforeAt(QWidget* target, const QPoint& globalPos)
{
    if (!target)
        return true;
    return target->mapFromGlobal(globalPos).y() < target->height() / 2;
}

void FxGripHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Kept in global coordinates, so that the distance stays right if the card moves under the
    // pointer. The press alone doesn't start a drag.
    pressGlobalPos = gripRoundedGlobal(event->globalPosition());
    pressed = true;
    event->accept();
}

void FxGripHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint p = gripRoundedGlobal(event->globalPosition());
    if (!dragging) {
        const int distance =
            std::abs(p.x() - pressGlobalPos.x()) + std::abs(p.y() - pressGlobalPos.y());
        // The distance is the sum of both axes. With a start distance of 10, a move of 6 across
        // and 5 down (11) starts the drag, while 5 and 4 (9) doesn't.
        if (distance < QApplication::startDragDistance()) {
            event->ignore();
            return;
        }
        dragging = true;
        setFocusPolicy(Qt::StrongFocus);
        // The grab keeps the moves coming when the pointer is far outside the 14 by 20 grip, and
        // the focus brings Escape to keyPressEvent().
        grabMouse();
        setCursor(Qt::ClosedHandCursor);
        setFocus(Qt::MouseFocusReason);
    }
    // Asked again on every move. The target and the half are stored because finishDrag() drops at
    // the last hovered place.
    QWidget* target = targetAt ? targetAt(p) : nullptr;
    hoverTarget = target;
    const bool before = fxDropBeforeAt(target, p);
    dropBefore = before;
    if (onHover)
        onHover(hoverTarget, before);
    event->accept();
}

void FxGripHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A press that didn't become a drag ends without any callback; only the pressed flag is
    // cleared.
    if (dragging)
        finishDrag(false, gripRoundedGlobal(event->globalPosition()));
    pressed = false;
    event->accept();
}

// The window's Cancel command owns Escape as a shortcut; while a drag is under way the key is the
// grip's, so that Escape ends the drag instead of leaving it to the release.
bool FxGripHandle::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && dragging &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // arrives in keyPressEvent().
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void FxGripHandle::keyPressEvent(QKeyEvent* event)
{
    if (dragging && event->key() == Qt::Key_Escape) {
        // The point is a filler: a cancelled drag doesn't reach the code that reads it.
        finishDrag(true, QPoint(0, 0));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FxGripHandle::enterEvent(QEnterEvent* event)
{
    hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FxGripHandle::leaveEvent(QEvent* event)
{
    // During a drag the pointer is mostly outside the grip, so the flag is left alone and
    // finishDrag() sets it again.
    if (!dragging) {
        hovered = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void FxGripHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, (hovered || dragging) ? 220 : 150));
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    const double r = 1.4;
    // Two columns of three dots around the centre. In a grip of 14 by 20 they lie at x = 4.5 and
    // 9.5 and at y = 5.4, 10 and 14.6.
    for (double dy : {-4.6, 0.0, 4.6}) {
        for (double dx : {-2.5, 2.5})
            painter.drawEllipse(QPointF(cx + dx, cy + dy), r, r);
    }
}

// The common end of a drop and a cancel. The grab, flags, focus policy and cursor are put back
// before any callback runs, so the callbacks find the grip at rest. onDragEnd runs in both cases
// and comes before onDrop, which a cancel leaves out.
void FxGripHandle::finishDrag(bool cancelled, const QPoint& globalPos)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    pressed = false;
    dragging = false;
    // Read from Qt, because leaveEvent() doesn't clear the flag during a drag.
    hovered = testAttribute(Qt::WA_UnderMouse);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
    update();
    if (onDragEnd)
        onDragEnd();
    if (!cancelled && onDrop) {
        QWidget* target = nullptr;
        bool before = dropBefore;
        // The last hovered target wins. Without one, the release point is looked up, where (0, 0)
        // stands for no position. If that finds nothing either, onDrop gets a null target and has
        // to cope with it.
        if (hoverTarget) {
            target = hoverTarget;
        } else if (targetAt && globalPos != QPoint(0, 0)) {
            target = targetAt(globalPos);
            if (target)
                before = fxDropBeforeAt(target, globalPos);
        }
        onDrop(target, before);
    }
    hoverTarget = nullptr;
}

// Both the edit and the slider inside it are released from their maximum width; a limit left on
// the inner slider would keep it short in a wide row.
void widenSliderEdit(SliderEdit* sliderEdit)
{
    if (!sliderEdit)
        return;
    sliderEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sliderEdit->setMaximumWidth(QWIDGETSIZE_MAX);
    if (auto* slider = sliderEdit->findChild<QSlider*>()) {
        slider->setMaximumWidth(QWIDGETSIZE_MAX);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

// A header line with the caption stands above the place for the control. An empty caption creates
// no item, so the header starts out empty and finishFxFieldRow() can put the control there.
FxFieldRowWidget::FxFieldRowWidget(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("fxFieldRow"));
    auto* rowLayout = new QVBoxLayout(this);
    rowLayout->setContentsMargins(0, 4, 0, 2);
    rowLayout->setSpacing(3);
    m_headerLayout = new QHBoxLayout;
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(8);
    rowLayout->addLayout(m_headerLayout);
    if (!m_caption.isEmpty()) {
        // Sized as a label of the caption would be: at least the text, growing to push the
        // trailing widget to the right end of the line.
        const QSize size = fxCaptionSize(captionFont(), m_caption);
        m_captionItem = new FxCaptionItem(size);
        m_headerLayout->addItem(m_captionItem);
        // Index 0 is the caption item just added, so this must come before anything else is put
        // into the header.
        m_headerLayout->setStretch(0, 1);
    }
}

// Derived from the widget's current font at each call. Measuring and painting both use it, so the
// reserved space fits the painted text.
QFont FxFieldRowWidget::captionFont() const
{
    QFont face = font();
    face.setPixelSize(11);
    face.setWeight(QFont::DemiBold);
    face.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return face;
}

// Without a caption the rectangle is empty, which is what makes painting and tool tips do nothing
// in such a row.
QRect FxFieldRowWidget::captionRect() const
{
    return m_captionItem ? m_captionItem->geometry() : QRect();
}

void FxFieldRowWidget::measureCaption()
{
    if (!m_captionItem)
        return;
    m_captionItem->setSize(fxCaptionSize(captionFont(), m_caption));
    // The item can't report its new size itself, so the layout is told to ask for it again.
    m_headerLayout->invalidate();
}

bool FxFieldRowWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QRect area = captionRect();
        if (!m_captionTip.isEmpty() && area.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), m_captionTip, this, area);
        } else {
            // Away from the caption the old tip is hidden and the event ignored, which offers it
            // to the parent widget.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void FxFieldRowWidget::changeEvent(QEvent* event)
{
    // A label would measure itself again on a new font; the painted caption needs it done here.
    if (event->type() == QEvent::FontChange)
        measureCaption();
    QWidget::changeEvent(event);
}

void FxFieldRowWidget::paintEvent(QPaintEvent*)
{
    const QRect area = captionRect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    const QFont face = captionFont();
    // Static text is drawn with the painter's font, so this has to be the font the text was laid
    // out for.
    painter.setFont(face);
    // The usual case draws the prepared text. A disabled or right-to-left row goes through the
    // style below, which handles the disabled look and the mirrored alignment.
    if (isEnabled() && layoutDirection() == Qt::LeftToRight) {
        painter.setPen(kFxCaptionColor);
        drawFxLaidOutText(painter, area, Qt::AlignLeft | Qt::AlignVCenter,
                          fxLaidOutText(face, m_caption));
        return;
    }
    QPalette shown = palette();
    // Sets the colour in all groups of the palette, so the disabled caption starts from the same
    // one.
    shown.setColor(QPalette::WindowText, kFxCaptionColor);
    style()->drawItemText(
        &painter, area,
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter), shown,
        isEnabled(), m_caption, QPalette::WindowText);
}

// Font and text both count, since the same words are laid out differently in another font.
size_t qHash(const FxFaceText& key, size_t seed)
{
    return qHashMulti(seed, key.font, key.text);
}

const QStaticText& fxLaidOutText(const QFont& font, const QString& text)
{
    return fxRememberedPerFace(font, text, [](const QFont& face, const QString& words) {
        QStaticText laidOut(words);
        // Keeps Qt from reading markup in the text: a caption such as <b> is shown as typed.
        laidOut.setTextFormat(Qt::PlainText);
        // Does the layout now, for an untransformed painter with this font. Drawing with another
        // font or transform makes Qt lay the text out again.
        laidOut.prepare(QTransform(), face);
        return laidOut;
    });
}

// Without a matching flag the text goes to the left and top. Centred, a text 10 wide in an area 16
// wide starts 3 pixels from the left. The point passed on is the top left corner of the text, not
// its baseline.
void drawFxLaidOutText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                       const QStaticText& text)
{
    const QSizeF size = text.size();
    qreal x = area.left();
    if (alignment & Qt::AlignRight)
        x = area.left() + area.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    qreal y = area.top();
    if (alignment & Qt::AlignBottom)
        y = area.top() + area.height() - size.height();
    else if (alignment & Qt::AlignVCenter)
        y = area.top() + (area.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), text);
}

// A null pointer or another kind of widget fails the cast and gives an empty string.
QString fxFieldRowCaption(const QWidget* row)
{
    const auto* fieldRow = dynamic_cast<const FxFieldRowWidget*>(row);
    return fieldRow ? fieldRow->caption() : QString();
}

FxFieldRow beginFxFieldRow(QGridLayout* grid, const QString& label)
{
    FxFieldRow parts;
    // The empty parts carry a null grid, on which finishFxFieldRow() returns null, so the two
    // calls can be chained without a check between them.
    if (!grid)
        return parts;
    QString text = label;
    // Takes off one colon at the end: "Size:" becomes "Size", and a label of just ":" makes a row
    // without a caption.
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    parts.grid = grid;
    parts.rowWidget = new FxFieldRowWidget(text, grid->parentWidget());
    parts.header = parts.rowWidget;
    parts.controlParent = parts.rowWidget;
    parts.hasCaption = !text.isEmpty();
    // The cast holds because the row's constructor installs a QVBoxLayout; a different layout
    // there would break it.
    parts.rowLayout = static_cast<QVBoxLayout*>(parts.rowWidget->layout());
    parts.headerLayout = parts.rowWidget->headerLayout();
    return parts;
}

// With a caption the control goes below the header line; without one it sits in the header and
// takes the free width. The trailing widget ends up at the right end of the header either way.
QWidget* finishFxFieldRow(const FxFieldRow& parts, int row, QWidget* control, QWidget* trailing)
{
    if (!parts.grid)
        return nullptr;
    QWidget* below = control;
    if (parts.hasCaption) {
        // The caption takes over the control's tool tip as it is now, so a tip set on the control
        // later doesn't reach it.
        if (control && !control->toolTip().isEmpty())
            parts.rowWidget->setCaptionToolTip(control->toolTip());
    } else {
        if (control)
            parts.headerLayout->addWidget(control, 1);
        else
            parts.headerLayout->addStretch(1);
        below = nullptr;
    }
    if (trailing)
        parts.headerLayout->addWidget(trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (below) {
        // Only controls below a caption are widened; one placed in the header keeps its own size
        // policy.
        if (auto* sliderEdit = qobject_cast<SliderEdit*>(below))
            widenSliderEdit(sliderEdit);
        else if (auto* combo = qobject_cast<QComboBox*>(below))
            combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        parts.rowLayout->addWidget(below);
    }
    // Spans both columns of the grid, since caption and control are together inside the row
    // widget.
    parts.grid->addWidget(parts.rowWidget, row, 0, 1, 2);
    return parts.rowWidget;
}

// For a control that already exists; adding it to the row's layouts gives it the row widget as its
// parent.
QWidget* addFxFieldRow(QGridLayout* grid, int row, const QString& label, QWidget* control,
                       QWidget* trailing)
{
    return finishFxFieldRow(beginFxFieldRow(grid, label), row, control, trailing);
}
