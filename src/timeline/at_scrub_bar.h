#pragma once

#include <QWidget>

// The frame ruler above the track area. For now it shows the frame ticks, the numbers and the
// playhead and scrubs with the left button; markers, the play range and its menu come later.
class ATScrubBar : public QWidget
{
    Q_OBJECT
public:
    explicit ATScrubBar(QWidget* parent = nullptr);

    // The track area's horizontal scroll value: content x = widget x + offset.
    void setHorizontalOffset(int offset) { m_horizontalOffset = offset; }
    int horizontalOffset() const { return m_horizontalOffset; }

signals:
    void scrubEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int frameAt(double x) const;

    int m_horizontalOffset = 0;
    bool m_scrubbing = false;
};
