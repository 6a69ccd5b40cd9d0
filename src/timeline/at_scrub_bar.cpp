#include "timeline/at_scrub_bar.h"

#include "director/director.h"
#include "timeline/timeline_rows.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ATScrubBar::ATScrubBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(22);
    setMouseTracking(true);
}

int ATScrubBar::frameAt(double x) const
{
    const int content = int(std::lround(x)) + m_horizontalOffset;
    return std::max(0, content / timelineFrameWidth());
}

void ATScrubBar::paintEvent(QPaintEvent*)
{
    const Director& d = Director::instance();
    const int w = timelineFrameWidth();
    QPainter p(this);
    p.fillRect(rect(), QColor(30, 30, 30));
    p.translate(-m_horizontalOffset, 0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    p.setFont(font);
    const int first = std::max(0, (m_horizontalOffset - w) / w);
    for (int i = first;; ++i) {
        const int x = i * w + w / 2;
        if (x > m_horizontalOffset + width() + w)
            break;
        const int n = i + 1;
        p.setPen(n % 10 == 0 ? QColor(160, 160, 160) : QColor(80, 80, 80));
        const int top = n % 10 == 0 ? 11 : (n % 5 == 0 ? 14 : 17);
        p.drawLine(x, top, x, 21);
        if (n % 5 == 0) {
            p.setPen(QColor(140, 140, 140));
            p.drawText(QRect(x - 10, 2, 20, 10), Qt::AlignCenter, QString::number(n));
        }
    }
    const int frame = d.getFrameCount() == 0 ? 0 : (d.playing ? d.displayFrame : d.playhead);
    const int px = frame * w + w / 2;
    p.setPen(QPen(Qt::yellow, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(px, 0, px, height());
    p.setBrush(Qt::yellow);
    const QPoint triangle[3] = {{px - 5, 0}, {px + 5, 0}, {px, 10}};
    p.drawPolygon(triangle, 3);
    p.resetTransform();
    p.setPen(QColor(55, 55, 55));
    p.drawLine(0, 21, width(), 21);
}

void ATScrubBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_scrubbing = true;
    Director::instance().setPlayheadAt(frameAt(event->position().x()), false, false);
    update();
}

void ATScrubBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_scrubbing || !(event->buttons() & Qt::LeftButton))
        return;
    Director::instance().setPlayheadAt(frameAt(event->position().x()), false, false);
    update();
}

void ATScrubBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_scrubbing)
        return;
    m_scrubbing = false;
    emit scrubEnded();
    update();
}
