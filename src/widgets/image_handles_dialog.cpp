/*
 * Lets the user place two handles on a picture and hands them back as fractions of its width and
 * height. The editor widget keeps the handles in that form and converts to and from pixels through
 * getImageRect, so painting, hit testing and dragging agree at any widget size. The dialog wraps
 * the editor with buttons for two fixed layouts and for closing; its getters read the editor's
 * current handles.
 */
#include "widgets/image_handles_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The dialog has no meta-object of its own, so its texts name their context themselves.
QString handlesText(const char* text)
{
    return QCoreApplication::translate("ImageHandlesDialog", text);
}

} // namespace

ImageHandleEditorWidget::ImageHandleEditorWidget(const QPixmap& picture, QPointF start, QPointF end,
                                                 QWidget* parent)
    : QWidget(parent), m_picture(picture), m_start(start), m_end(end)
{
    setMinimumSize(320, 240);
    // Moves therefore arrive with no button held too, and mouseMoveEvent relies on m_dragged to
    // ignore them.
    setMouseTracking(true);
}

void ImageHandleEditorWidget::resetHandles()
{
    m_start = m_defaultStart;
    m_end = m_defaultEnd;
    update();
}

// Stores the values as given; the limit to the picture is applied in widgetToHandle, which only
// dragging goes through.
void ImageHandleEditorWidget::setHandles(QPointF start, QPointF end)
{
    m_start = start;
    m_end = end;
    update();
}

QRectF ImageHandleEditorWidget::getImageRect() const
{
    const double availableW = width() - 20.0;
    const double availableH = height() - 20.0;
    if (m_picture.isNull() || availableW <= 0.0 || availableH <= 0.0)
        return QRectF(10.0, 10.0, availableW, availableH);
    // The picture is fitted into the widget less a 10 pixel margin and centred. A 600 x 300
    // picture in a 320 x 240 widget has 300 x 220 available, becomes 300 x 150 and starts at (10,
    // 45), so handle (0.5, 0) lies at (160, 45).
    const QSizeF fitted =
        QSizeF(m_picture.size()).scaled(QSizeF(availableW, availableH), Qt::KeepAspectRatio);
    return QRectF(10.0 + (availableW - fitted.width()) / 2.0,
                  10.0 + (availableH - fitted.height()) / 2.0, fitted.width(), fitted.height());
}

QPointF ImageHandleEditorWidget::handleToWidget(QPointF handle) const
{
    const QRectF rect = getImageRect();
    return QPointF(rect.left() + handle.x() * rect.width(),
                   rect.top() + handle.y() * rect.height());
}

QPointF ImageHandleEditorWidget::widgetToHandle(QPointF point) const
{
    const QRectF rect = getImageRect();
    // Without a usable area the handle falls back to the middle. This avoids a division by zero,
    // and std::clamp needs its lower bound not to exceed the upper.
    if (rect.width() <= 0.0 || rect.height() <= 0.0)
        return QPointF(0.5, 0.5);
    const double x = std::clamp(point.x(), rect.left(), rect.right());
    const double y = std::clamp(point.y(), rect.top(), rect.bottom());
    return QPointF((x - rect.left()) / rect.width(), (y - rect.top()) / rect.height());
}

double ImageHandleEditorWidget::getHandleDistance(QPointF a, QPointF b) const
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void ImageHandleEditorWidget::mousePressEvent(QMouseEvent* event)
{
    const QPointF position = event->position();
    const double toStart = getHandleDistance(position, handleToWidget(m_start));
    const double toEnd = getHandleDistance(position, handleToWidget(m_end));
    // The grab area is wider than the drawn circle: 16 pixels from the centre for a radius of 7.
    const double reach = 2.0 * m_handleRadius + 2.0;
    // The nearer handle wins when both are in reach, and a tie goes to the start handle. If only
    // the end is nearer, it is within reach as well, so the second branch catches it.
    if (toStart <= reach && toStart <= toEnd)
        m_dragged = 1;
    else if (toEnd <= reach)
        m_dragged = 2;
    event->accept();
}

void ImageHandleEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragged = 0;
    event->accept();
}

void ImageHandleEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged == 0)
        return;
    // The position is clamped here, so a handle dragged past the picture's border slides along
    // that border.
    const QPointF handle = widgetToHandle(event->position());
    if (m_dragged == 1)
        m_start = handle;
    else
        m_end = handle;
    update();
}

void ImageHandleEditorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(45, 45, 45));
    const QRectF imageRect = getImageRect();
    if (!m_picture.isNull()) {
        painter.drawPixmap(imageRect, m_picture, QRectF(m_picture.rect()));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(imageRect);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 127, 0));
    painter.drawEllipse(handleToWidget(m_start), m_handleRadius, m_handleRadius);
    painter.setBrush(QColor(210, 0, 0));
    painter.drawEllipse(handleToWidget(m_end), m_handleRadius, m_handleRadius);
}

ImageHandlesDialog::ImageHandlesDialog(const QPixmap& picture, QPointF start, QPointF end,
                                       QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(handlesText(QT_TRANSLATE_NOOP("ImageHandlesDialog", "Adjust Handles")));
    setModal(true);

    // The editor and the buttons have the dialog as parent, which deletes them.
    m_editor = new ImageHandleEditorWidget(picture, start, end, this);
    auto* vertical =
        new QPushButton(handlesText(QT_TRANSLATE_NOOP("ImageHandlesDialog", "Vertical")), this);
    auto* horizontal =
        new QPushButton(handlesText(QT_TRANSLATE_NOOP("ImageHandlesDialog", "Horizontal")), this);
    auto* save =
        new QPushButton(handlesText(QT_TRANSLATE_NOOP("ImageHandlesDialog", "Save")), this);
    auto* cancel =
        new QPushButton(handlesText(QT_TRANSLATE_NOOP("ImageHandlesDialog", "Cancel")), this);

    auto* row = new QHBoxLayout;
    row->addWidget(vertical);
    row->addWidget(horizontal);
    row->addSpacing(18);
    row->addWidget(save);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
    layout->addLayout(row);

    // Returns to the editor's fixed vertical default, not to the handles the dialog was opened
    // with.
    connect(vertical, &QPushButton::clicked, this, [this] { m_editor->resetHandles(); });
    connect(horizontal, &QPushButton::clicked, this,
            [this] { m_editor->setHandles(QPointF(0.0, 0.5), QPointF(1.0, 0.5)); });
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Rejecting does not restore the handles: the getters still return the edited ones, so a
    // caller has to check the dialog's result before using them.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QSize pictureSize = picture.isNull() ? QSize(320, 240) : picture.size();
    // Small pictures are enlarged as well as large ones reduced. A 100 x 1000 picture becomes 50 x
    // 500, is widened to 320 x 500 by the minimum below, and the dialog opens at 340 x 570.
    QSize fitted = pictureSize.scaled(700, 500, Qt::KeepAspectRatio);
    fitted = fitted.expandedTo(QSize(320, 240));
    resize(fitted.width() + 20, fitted.height() + 70);
}

QPointF ImageHandlesDialog::getStartHandle() const
{
    return m_editor->startHandle();
}

QPointF ImageHandlesDialog::getEndHandle() const
{
    return m_editor->endHandle();
}
