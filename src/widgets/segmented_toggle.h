#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

class QFontMetrics;
class QPainter;
class QRectF;

// A row of two to six mutually exclusive segments drawn as one capsule with the chosen segment
// filled. With two segments it is also a checkable button: checked means the second segment.
class SegmentedToggle : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor inactiveBackgroundColor READ inactiveBackgroundColor WRITE
                   setInactiveBackgroundColor)
    Q_PROPERTY(
        QColor activeBackgroundColor READ activeBackgroundColor WRITE setActiveBackgroundColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor dividerColor READ dividerColor WRITE setDividerColor)
    Q_PROPERTY(QColor inactiveTextColor READ inactiveTextColor WRITE setInactiveTextColor)
    Q_PROPERTY(QColor activeTextColor READ activeTextColor WRITE setActiveTextColor)
    Q_PROPERTY(QColor focusBorderColor READ focusBorderColor WRITE setFocusBorderColor)
    Q_PROPERTY(int verticalPadding READ verticalPadding WRITE setVerticalPadding)

public:
    struct Segment
    {
        QString text;
        QIcon icon;
    };

    explicit SegmentedToggle(QWidget* parent = nullptr);

    int segmentCount() const { return static_cast<int>(m_segments.size()); }
    // Clamped to 2..6; the index is kept in range without a notification.
    void setSegmentCount(int count);
    void setSegmentText(int index, const QString& text);
    void setSegmentIcon(int index, const QIcon& icon);
    QString segmentText(int index) const;
    QIcon segmentIcon(int index) const;

    int currentIndex() const { return m_currentIndex; }
    // Clamps, and emits currentIndexChanged when the index changes.
    void setCurrentIndex(int index);
    // As setCurrentIndex without clamping; emits only when asked to.
    void applyCurrentIndex(int index, bool notify);

    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius);
    void setEqualSegmentWidths(bool equal);
    int horizontalPadding() const { return m_horizontalPadding; }
    void setHorizontalPadding(int padding);
    // -1 picks the padding from the content.
    int verticalPadding() const { return m_verticalPadding; }
    void setVerticalPadding(int padding);

    // An invalid colour means: take it from the palette.
    QColor inactiveBackgroundColor() const { return m_inactiveBackgroundColor; }
    void setInactiveBackgroundColor(const QColor& color);
    QColor activeBackgroundColor() const { return m_activeBackgroundColor; }
    void setActiveBackgroundColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);
    QColor inactiveTextColor() const { return m_inactiveTextColor; }
    void setInactiveTextColor(const QColor& color);
    QColor activeTextColor() const { return m_activeTextColor; }
    void setActiveTextColor(const QColor& color);
    QColor focusBorderColor() const { return m_focusBorderColor; }
    void setFocusBorderColor(const QColor& color);

    // Geometry: the share of a total width each segment gets, a segment's rectangle inside the
    // frame, the segment under a point, and a segment's natural width.
    QList<double> segmentWidths(double totalWidth) const;
    QRectF segmentRect(int index, const QRectF& frame) const;
    int indexAt(const QPoint& point) const;
    int segmentWidthFor(const Segment& segment, const QFontMetrics& metrics) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void checkStateSet() override;

private:
    QRectF frameRect() const;
    void storeIndex(int index, bool notify);
    void setColor(QColor& member, const QColor& color);
    void drawSegment(QPainter& painter, const QRectF& rect, const QString& text, const QIcon& icon,
                     bool active);

    QList<Segment> m_segments;
    int m_currentIndex = 0;
    QSize m_iconSize{16, 16};
    int m_cornerRadius = 6;
    bool m_equalSegmentWidths = false;
    int m_horizontalPadding = 8;
    int m_verticalPadding = -1;
    QColor m_inactiveBackgroundColor;
    QColor m_activeBackgroundColor;
    QColor m_borderColor;
    QColor m_dividerColor;
    QColor m_inactiveTextColor;
    QColor m_activeTextColor;
    QColor m_focusBorderColor;
    // Set while the toggle brings its own checked state in line with the index, so that
    // checkStateSet does not take it for a change from outside.
    bool m_syncingCheckState = false;
};
