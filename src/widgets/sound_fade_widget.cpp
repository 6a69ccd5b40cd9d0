#include "widgets/sound_fade_widget.h"

#include "sound/sound_track.h"

#include <QPainter>

#include <algorithm>

std::shared_ptr<const TSoundTrack> SoundFadeWidget::copyWaveform(const TSoundTrack* track)
{
    if (!track)
        return nullptr;
    return std::shared_ptr<const TSoundTrack>(track->duplicate());
}

SoundFadeWidget::SoundFadeWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(58);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SoundFadeWidget::sizeHint() const
{
    return QSize(160, 58);
}

void SoundFadeWidget::setFades(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs)
{
    const int limit = std::max(0, m_durationMs);
    const int in = std::clamp(fadeInMs, 0, limit);
    const int out = std::clamp(fadeOutMs, 0, limit);
    const int inRamp = std::clamp(fadeInRampMs, 0, in);
    const int outRamp = std::clamp(fadeOutRampMs, 0, out);
    if (in == m_fadeIn && out == m_fadeOut && inRamp == m_fadeInRamp && outRamp == m_fadeOutRamp)
        return;
    m_fadeIn = in;
    m_fadeOut = out;
    m_fadeInRamp = inRamp;
    m_fadeOutRamp = outRamp;
    update();
    emit fadesChanged(m_fadeIn, m_fadeOut, m_fadeInRamp, m_fadeOutRamp, false);
}

void SoundFadeWidget::setClipDurationMs(int ms)
{
    m_durationMs = std::max(0, ms);
    update();
}

void SoundFadeWidget::setWaveformTrack(const TSoundTrack* track)
{
    m_track = copyWaveform(track);
    update();
}

void SoundFadeWidget::setSharedWaveformTrack(std::shared_ptr<const TSoundTrack> track)
{
    m_track = std::move(track);
    update();
}

void SoundFadeWidget::setPlayheadMs(int ms)
{
    m_playheadMs = std::clamp(ms, 0, std::max(0, m_durationMs));
    update();
}

void SoundFadeWidget::clearPlayhead()
{
    m_playheadMs = -1;
    update();
}

void SoundFadeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(r, QColor(40, 40, 44));
    if (m_durationMs > 0) {
        const double scale = r.width() / m_durationMs;
        const QColor shade(255, 255, 255, 40);
        painter.fillRect(QRectF(r.left(), r.top(), m_fadeIn * scale, r.height()), shade);
        painter.fillRect(
            QRectF(r.right() - m_fadeOut * scale, r.top(), m_fadeOut * scale, r.height()), shade);
        if (m_playheadMs >= 0) {
            painter.setPen(QColor(255, 200, 60));
            const double x = r.left() + m_playheadMs * scale;
            painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
    painter.setPen(QColor(90, 90, 96));
    painter.drawRect(r);
}
