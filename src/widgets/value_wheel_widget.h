#pragma once

#include <QFont>
#include <QPoint>
#include <QStringList>
#include <QWidget>

// A horizontal scroll-wheel picker: a row of texts slides under a fixed centre indicator and the
// item under it is the current one. Drags follow the pointer; the release snaps into place.
class ValueWheelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ValueWheelWidget(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    void setCurrentIndex(int index);
    void applyIndex(int index, bool notify);
    QString currentText() const;
    int currentIndex() const { return m_currentIndex; }
    double scrollOffset() const { return m_scrollOffset; }
    double offsetForIndex(int index) const;
    int indexForOffset(double offset) const;

    // The title column shared by every picker and ruler of the camera controls, so that their
    // tracks line up whatever their own titles.
    static int sharedTitleColumnWidth(const QFont& font);
    int titleColumnWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QRectF trackRect() const;
    double itemPitch() const;
    void setScrollOffset(double offset, bool notify);
    void snapToNearest();

signals:
    void valueChanged(int index);
    void currentIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int clampIndex(int index) const;
    void setIndexAndNotify(int index);

    QString m_title;
    QStringList m_items;
    int m_currentIndex = 0;
    double m_scrollOffset = 0.0;
    bool m_dragging = false;
    bool m_moved = false;
    QPoint m_pressPosition;
    double m_pressOffset = 0.0;
};
