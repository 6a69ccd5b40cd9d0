#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

// Shows an image segment's picture with its start and end handles, in coordinates normalised to
// the picture, and lets the user drag them. A handle never leaves the picture.
class ImageHandleEditorWidget : public QWidget
{
public:
    ImageHandleEditorWidget(const QPixmap& picture, QPointF start, QPointF end,
                            QWidget* parent = nullptr);

    // Both handles back on a vertical line through the middle.
    void resetHandles();
    void setHandles(QPointF start, QPointF end);
    QPointF startHandle() const { return m_start; }
    QPointF endHandle() const { return m_end; }

    QRectF getImageRect() const;
    QPointF handleToWidget(QPointF handle) const;
    QPointF widgetToHandle(QPointF point) const;
    double getHandleDistance(QPointF a, QPointF b) const;
    // 0 none, 1 start, 2 end.
    int draggedHandle() const { return m_dragged; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QPointF m_defaultStart{0.5, 0.0};
    QPointF m_defaultEnd{0.5, 1.0};
    QPointF m_start;
    QPointF m_end;
    int m_dragged = 0;
    double m_handleRadius = 7.0;
};

// "Adjust Handles": the editor with Vertical, Horizontal, Save and Cancel.
class ImageHandlesDialog : public QDialog
{
public:
    ImageHandlesDialog(const QPixmap& picture, QPointF start, QPointF end,
                       QWidget* parent = nullptr);

    QPointF getStartHandle() const;
    QPointF getEndHandle() const;
    ImageHandleEditorWidget* editor() const { return m_editor; }

private:
    ImageHandleEditorWidget* m_editor = nullptr;
};
