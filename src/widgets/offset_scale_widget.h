#pragma once

#include <QStringList>
#include <QWidget>

// A ruler-style slider over a short list of named stops: one tick per stop, longer labelled
// ticks at the major stops, and the selected stop's text in parentheses. Works on any list of
// texts or on an integer range whose stops it labels itself.
class OffsetScaleWidget : public QWidget
{
    Q_OBJECT
public:
    enum MajorLabelMode { MajorWholeNumbers = 0, MajorEveryStep = 1, MajorNone = 2 };

    explicit OffsetScaleWidget(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    void applyIndex(int index, bool notify);
    QString currentText() const;
    void setIntegerRange(int a, int b);
    int integerValue() const;
    void setIntegerValue(int value);
    // No host shows end captions; the painting reserves room for them when they are set.
    void setEndCaptions(const QString& left, const QString& right);
    void setMajorLabelMode(MajorLabelMode mode, int step);
    int titleColumnWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QRectF scaleRect() const;
    QRectF contentRect() const;
    QRectF trackRect() const;
    double xForIndex(int index) const;
    int indexForX(double x) const;
    bool isMajorIndex(int index) const;

signals:
    void valueChanged(int index);
    void currentIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double titleWidth() const;
    double scaleWidth() const;
    void selectAt(double x);

    QString m_title;
    QStringList m_items;
    int m_currentIndex = 0;
    bool m_integerMode = false;
    int m_integerMinimum = 0;
    QString m_leftCaption;
    QString m_rightCaption;
    MajorLabelMode m_majorMode = MajorWholeNumbers;
    int m_majorStep = 3;
    bool m_dragging = false;
};
