// The two head-up displays of webcam motion capture, drawn over everything with the widget
// painter: the countdown before a take starts, and the ring that fills while the performer holds
// a gesture. Neither shows during playback.
#include "viewer/viewer.h"

#include "director/core/director.h"

#include <QPainter>

#include <algorithm>

// Both displays work from one snapshot of the capture state, taken here from the director or from
// motionOverlayStateOverride when that is set; without a director the snapshot keeps its defaults.
// Each drawing method takes its own snapshot, decides from it whether to show anything, and then
// paints in widget coordinates between save and restore. The gesture ring gives way to the
// countdown, so the two are not shown together.
Viewer::MotionOverlayState Viewer::motionOverlayState() const
{
    if (motionOverlayStateOverride)
        return motionOverlayStateOverride();
    MotionOverlayState state;
    if (!director)
        return state;
    const Director& d = *director;
    state.countdown = d.motionCountdown();
    state.countdownNumber = d.motionCountdownNumber();
    state.recording = d.motionRecording();
    state.recordProgress = d.motionRecordProgress();
    state.followPosition = d.motionFollowPosition();
    state.homeProgress = d.motionHomeProgress();
    state.homeJustSet = d.motionHomeJustSet();
    return state;
}

void Viewer::drawMotionCountdown(QPainter& painter)
{
    if (!director || paintPlaying)
        return;
    const MotionOverlayState state = motionOverlayState();
    if (!state.countdown || state.countdownNumber <= 0)
        return;
    painter.save();
    // The painter may arrive with the camera's transform and a clip; both are dropped so that the
    // disc is centred on the widget.
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int m = std::min(widgetWidth, widgetHeight);
    // A third of the shorter side, held between 180 and 320: 900 gives 300, and 1000 is capped at
    // 320.
    const int c = m < 540 ? 180 : std::min(m / 3, 320);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawEllipse(QRect((widgetWidth - c) / 2, (widgetHeight - c) / 2, c, c));
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(2 * c / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, widgetWidth, widgetHeight), Qt::AlignCenter,
                     QString::number(state.countdownNumber));
    painter.restore();
}

void Viewer::drawMotionPoseFeedback(QPainter& painter)
{
    if (!director || paintPlaying)
        return;
    const MotionOverlayState state = motionOverlayState();
    if (state.countdown)
        return;
    // A hold for recording stops counting once recording runs, and the home hold counts only while
    // position is followed.
    const double rec = state.recording ? 0.0 : state.recordProgress;
    const double home = state.followPosition ? state.homeProgress : 0.0;
    if (rec <= 0.0 && home <= 0.0 && !state.homeJustSet)
        return;
    // The recording hold wins over home. A home position just set shows a full ring even if its
    // progress is back at 0.
    const double fill = rec > 0.0 ? rec : std::max(state.homeJustSet ? 1.0 : 0.0, home);

    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int m = std::min(widgetWidth, widgetHeight);
    // A sixth of the shorter side, held between 72 and 140.
    const int f = m < 432 ? 72 : std::min(m / 6, 140);
    const QRectF outer((widgetWidth - f) * 0.5, f * 0.3, f, f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawEllipse(outer);
    const int t = f / 10 < 6 ? 5 : f / 10;
    // The pen is centred on the ring's edge, so an inset of its full width keeps the stroke inside
    // the dark disc.
    const QRectF ring = outer.adjusted(t, t, -t, -t);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 80), t));
    painter.drawEllipse(ring);
    // Red marks recording, green marks home. A quarter filled spans 90 degrees, or 1440 of Qt's
    // units, starting at twelve o'clock.
    QPen arc(rec > 0.0 ? QColor(235, 64, 52) : QColor(60, 190, 110), t);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt's angles run counter-clockwise in sixteenths of a degree: a negative span is clockwise.
    painter.drawArc(ring, 90 * 16, -int(fill * 360.0 * 16.0));
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(f / 5 < 13 ? 12 : f / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = rec > 0.0 ? tr("REC") : (state.homeJustSet ? tr("Home set") : tr("Home"));
    painter.drawText(outer, Qt::AlignCenter, text);
    painter.restore();
}
