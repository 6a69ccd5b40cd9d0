#include "panels/fx_panel_rows.h"

#include "widgets/slider_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A field's name over its control, in a dimmed white of its own: painted with that colour
// rather than given a style sheet, which every row of every card would parse and polish.
class FxFieldCaption : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPalette shown = palette();
        shown.setColor(QPalette::WindowText, QColor(235, 235, 235, 168));
        style()->drawItemText(&painter, contentsRect(),
                              QStyle::visualAlignment(layoutDirection(), alignment()), shown,
                              isEnabled(), text(), QPalette::WindowText);
    }
};

// Nearest whole pixel, halves away from zero.
QPoint gripRoundedGlobal(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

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

void FxDropLine::placeOnCard()
{
    QWidget* card = parentWidget();
    if (!card)
        return;
    const int y = above ? 0 : std::max(0, card->height() - 3);
    setGeometry(0, y, card->width(), 3);
}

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
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QApplication::translate("FxGripHandle", "Drag to reorder"));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_StyledBackground, false);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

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
        if (distance < QApplication::startDragDistance()) {
            event->ignore();
            return;
        }
        dragging = true;
        setFocusPolicy(Qt::StrongFocus);
        grabMouse();
        setCursor(Qt::ClosedHandCursor);
        setFocus(Qt::MouseFocusReason);
    }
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
    if (dragging)
        finishDrag(false, gripRoundedGlobal(event->globalPosition()));
    pressed = false;
    event->accept();
}

void FxGripHandle::keyPressEvent(QKeyEvent* event)
{
    if (dragging && event->key() == Qt::Key_Escape) {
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
    for (double dy : {-4.6, 0.0, 4.6}) {
        for (double dx : {-2.5, 2.5})
            painter.drawEllipse(QPointF(cx + dx, cy + dy), r, r);
    }
}

void FxGripHandle::finishDrag(bool cancelled, const QPoint& globalPos)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    pressed = false;
    dragging = false;
    hovered = testAttribute(Qt::WA_UnderMouse);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::OpenHandCursor);
    update();
    if (onDragEnd)
        onDragEnd();
    if (!cancelled && onDrop) {
        QWidget* target = nullptr;
        bool before = dropBefore;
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

FxFieldRow beginFxFieldRow(QGridLayout* grid, const QString& label)
{
    FxFieldRow parts;
    if (!grid)
        return parts;
    parts.grid = grid;
    parts.rowWidget = new QWidget(grid->parentWidget());
    parts.rowWidget->setObjectName(QStringLiteral("fxFieldRow"));
    auto* rowLayout = new QVBoxLayout(parts.rowWidget);
    rowLayout->setContentsMargins(0, 4, 0, 2);
    rowLayout->setSpacing(3);
    parts.header = new QWidget(parts.rowWidget);
    auto* headerLayout = new QHBoxLayout(parts.header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);

    QString text = label;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    if (!text.isEmpty()) {
        parts.caption = new FxFieldCaption(text, parts.header);
        QFont font = parts.caption->font();
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        parts.caption->setFont(font);
        parts.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        headerLayout->addWidget(parts.caption, 1);
        parts.controlParent = parts.rowWidget;
    } else {
        parts.controlParent = parts.header;
    }
    parts.rowLayout = rowLayout;
    parts.headerLayout = headerLayout;
    return parts;
}

QWidget* finishFxFieldRow(const FxFieldRow& parts, int row, QWidget* control, QWidget* trailing)
{
    if (!parts.grid)
        return nullptr;
    QWidget* below = control;
    if (parts.caption) {
        if (control && !control->toolTip().isEmpty())
            parts.caption->setToolTip(control->toolTip());
    } else {
        if (control)
            parts.headerLayout->addWidget(control, 1);
        else
            parts.headerLayout->addStretch(1);
        below = nullptr;
    }
    if (trailing)
        parts.headerLayout->addWidget(trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
    parts.rowLayout->addWidget(parts.header);
    if (below) {
        if (auto* sliderEdit = qobject_cast<SliderEdit*>(below))
            widenSliderEdit(sliderEdit);
        else if (auto* combo = qobject_cast<QComboBox*>(below))
            combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        parts.rowLayout->addWidget(below);
    }
    parts.grid->addWidget(parts.rowWidget, row, 0, 1, 2);
    return parts.rowWidget;
}

QWidget* addFxFieldRow(QGridLayout* grid, int row, const QString& label, QWidget* control,
                       QWidget* trailing)
{
    return finishFxFieldRow(beginFxFieldRow(grid, label), row, control, trailing);
}
