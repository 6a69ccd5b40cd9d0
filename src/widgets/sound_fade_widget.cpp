/*
 * Draws a clip's waveform over a fade envelope and lets the user drag both fades and their ramps.
 * The setters, a resize and the mouse all go through applyFades, which clamps the four values,
 * stores them, repaints and emits fadesChanged if one of them changed. The values as requested are
 * kept beside the clamped ones, so that a later change of width or duration can start from them
 * again. A press picks the drag target, dragTo turns pointer positions into milliseconds, and the
 * release closes the gesture with a signal whose dragging flag is false.
 */
#include "widgets/sound_fade_widget.h"
#include "widgets/font_size_step.h"

#include "sound/sound_fx.h"
#include "sound/sound_track.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The margin on both sides of the bar, in pixels.
constexpr int kBarLeft = 8;
constexpr int kBarTop = 4;
constexpr int kBarHeight = 28;
// The two fade handles never come closer than this, in pixels.
constexpr int kHandleGap = 4;
// How far, in pixels, the pointer may be from a handle's x on either side and still take hold of
// it.
constexpr int kGrab = 10;

int roundedInt(double v)
{
    return int(std::lround(v));
}

// Either ramp lies within its own fade the same way.
int soundFadeRampWithin(int ramp, int fade)
{
    return fade <= 0 || ramp < 0 ? 0 : std::min(ramp, fade);
}

} // namespace

// The shared pointer takes ownership of the duplicate, so the widget does not hold on to the
// caller's pointer. A null track gives a null result, which leaves the bar without a waveform.
std::shared_ptr<const TSoundTrack> SoundFadeWidget::copyWaveform(const TSoundTrack* track)
{
    if (!track)
        return nullptr;
    return std::shared_ptr<const TSoundTrack>(track->duplicate());
}

QFont SoundFadeWidget::labelFont() const
{
    return fontOneSizeSmaller(font());
}

SoundFadeWidget::SoundFadeWidget(QWidget* parent) : QWidget(parent)
{
    // Room for the three rows: the bar at 4 to 31, the ramp handles at 33 to 43 and the texts from
    // 45 down.
    setMinimumHeight(58);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
}

QSize SoundFadeWidget::sizeHint() const
{
    return QSize(160, 58);
}

// ---- layout -----------------------------------------------------------------------------------

int SoundFadeWidget::effectiveWidth() const
{
    return width() >= 37 ? width() : 36;
}

// The bar's width in pixels. The lower limit in effectiveWidth keeps it at 20 or more, so
// pixelsToMs can divide by it.
int SoundFadeWidget::span() const
{
    return effectiveWidth() - 2 * kBarLeft;
}

// The time the whole bar stands for. Without a clip duration the longer fade fills the bar: fades
// of 300 and 200 ms give a scale of 300. The 1 keeps the divisions by this value valid when both
// fades are 0.
int SoundFadeWidget::scaleMs() const
{
    if (m_durationMs > 0)
        return m_durationMs;
    return std::max({m_fadeIn, m_fadeOut, 1});
}

int SoundFadeWidget::msToPixels(int ms) const
{
    return roundedInt(span() * std::clamp(double(ms) / scaleMs(), 0.0, 1.0));
}

// The inverse of msToPixels, as fine as one pixel: with 10000 ms on a span of 200 pixels, results
// come in steps of 50 ms. Positions outside the bar count as its ends.
int SoundFadeWidget::pixelsToMs(int px) const
{
    const int s = span();
    return roundedInt(double(scaleMs()) * std::clamp(px, 0, s) / s);
}

QRect SoundFadeWidget::barRect() const
{
    return QRect(kBarLeft, kBarTop, span(), kBarHeight);
}

// The ramp is the part of the fade where the gain moves; the rest of the fade is silence. A fade
// of 400 ms with ramp 100 is silent for 300 ms and then rises for 100, while a ramp of 0 makes all
// 400 ms rise.
int SoundFadeWidget::effectiveFadeInRampMs() const
{
    if (m_fadeIn < 1)
        return 0;
    return m_fadeInRamp < 1 || m_fadeInRamp > m_fadeIn ? m_fadeIn : m_fadeInRamp;
}

int SoundFadeWidget::effectiveFadeOutRampMs() const
{
    if (m_fadeOut < 1)
        return 0;
    return m_fadeOutRamp < 1 || m_fadeOutRamp > m_fadeOut ? m_fadeOut : m_fadeOutRamp;
}

int SoundFadeWidget::fadeInHandleX() const
{
    return kBarLeft + msToPixels(m_fadeIn);
}

// Measured from the bar's last pixel, which is effectiveWidth() - 9. At a width of 216 the bar
// covers 8 to 207, so on a 1000 ms scale a fade-out of 250 ms takes 50 pixels and puts the handle
// at 157.
int SoundFadeWidget::fadeOutHandleX() const
{
    return effectiveWidth() - 9 - msToPixels(m_fadeOut);
}

// The ramp ends at the fade-in handle and starts this far to its left. A fade that is all ramp
// rounds to the same pixel count as the fade itself, so this lands exactly on the bar's left edge.
int SoundFadeWidget::fadeInRampHandleX() const
{
    return fadeInHandleX() -
           roundedInt(span() * std::min(double(effectiveFadeInRampMs()) / scaleMs(), 1.0));
}

int SoundFadeWidget::fadeOutRampEndX() const
{
    return fadeOutHandleX() +
           roundedInt(span() * std::min(double(effectiveFadeOutRampMs()) / scaleMs(), 1.0));
}

// ---- values -----------------------------------------------------------------------------------

int SoundFadeWidget::clampFadeInMs(int ms) const
{
    const int m = std::clamp(ms, 0, scaleMs());
    const int outX = fadeOutHandleX();
    if (kBarLeft + msToPixels(m) <= outX - kHandleGap)
        return m;
    // The handle stops the gap short of the fade-out handle.
    if (outX < kBarLeft + kHandleGap)
        return 0;
    return pixelsToMs(outX - kBarLeft - kHandleGap);
}

// The mirror of clampFadeInMs, limited by the stored fade-in. When no room is left the pixel count
// goes negative, and pixelsToMs turns that into 0.
int SoundFadeWidget::clampFadeOutMs(int ms) const
{
    const int m = std::clamp(ms, 0, scaleMs());
    if (effectiveWidth() - 9 - msToPixels(m) >= fadeInHandleX() + kHandleGap)
        return m;
    return pixelsToMs(effectiveWidth() - 9 - kBarLeft - kHandleGap - msToPixels(m_fadeIn));
}

int SoundFadeWidget::clampFadeInRampMs(int ramp, int fade)
{
    return soundFadeRampWithin(ramp, fade);
}

int SoundFadeWidget::clampFadeOutRampMs(int ramp, int fade)
{
    return soundFadeRampWithin(ramp, fade);
}

void SoundFadeWidget::applyFades(int fadeIn, int fadeOut, int rampIn, int rampOut, bool dragging)
{
    const int in = clampFadeInMs(fadeIn);
    const int out = clampFadeOutMs(fadeOut);
    // The ramps are trimmed against the clamped fades, not the requested ones, so this has to
    // follow the two lines above. Callers may therefore pass ramps that are too long.
    const int inRamp = clampFadeInRampMs(rampIn, in);
    const int outRamp = clampFadeOutRampMs(rampOut, out);
    // The signal goes out after the members are stored, so a receiver that reads the widget sees
    // the new values. Equal values emit nothing, which keeps a host that writes back what it
    // received from looping.
    if (in != m_fadeIn || out != m_fadeOut || inRamp != m_fadeInRamp || outRamp != m_fadeOutRamp) {
        m_fadeIn = in;
        m_fadeOut = out;
        m_fadeInRamp = inRamp;
        m_fadeOutRamp = outRamp;
        update();
        emit fadesChanged(in, out, inRamp, outRamp, dragging);
    }
    // Outside the comparison, so the tooltip also stays up while the pointer moves without
    // changing a value.
    if (dragging)
        showFadeTooltip();
}

// Remembers the values before clamping. A 600 ms fade cut to 400 by a narrow bar returns to 600
// when the bar is wide enough again, because the resize applies these values and not the shortened
// ones.
void SoundFadeWidget::keepGiven(int fadeIn, int fadeOut, int fadeInRamp, int fadeOutRamp)
{
    m_givenFadeIn = fadeIn;
    m_givenFadeOut = fadeOut;
    m_givenFadeInRamp = fadeInRamp;
    m_givenFadeOutRamp = fadeOutRamp;
}

void SoundFadeWidget::setFadeInMs(int ms)
{
    keepGiven(ms, m_fadeOut, m_fadeInRamp, m_fadeOutRamp);
    applyFades(clampFadeInMs(ms), m_fadeOut, m_fadeInRamp, m_fadeOutRamp, false);
}

void SoundFadeWidget::setFadeOutMs(int ms)
{
    keepGiven(m_fadeIn, ms, m_fadeInRamp, m_fadeOutRamp);
    applyFades(m_fadeIn, clampFadeOutMs(ms), m_fadeInRamp, m_fadeOutRamp, false);
}

void SoundFadeWidget::setFades(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs)
{
    keepGiven(fadeInMs, fadeOutMs, fadeInRampMs, fadeOutRampMs);
    applyFades(clampFadeInMs(fadeInMs), clampFadeOutMs(fadeOutMs), fadeInRampMs, fadeOutRampMs,
               false);
}

void SoundFadeWidget::setClipDurationMs(int ms)
{
    // Stored before applyFades, whose clamping works on the new scale. Zero or a negative duration
    // means that no duration is known.
    m_durationMs = std::max(ms, 0);
    applyFades(m_givenFadeIn, m_givenFadeOut, m_givenFadeInRamp, m_givenFadeOutRamp, false);
    // applyFades repaints only when a value changes, but a new duration moves the handles even
    // when the fades stay the same.
    update();
}

void SoundFadeWidget::setWaveformTrack(const TSoundTrack* track)
{
    setSharedWaveformTrack(copyWaveform(track));
}

// Takes the track without copying it, so several holders can share one. A null pointer removes the
// waveform.
void SoundFadeWidget::setSharedWaveformTrack(std::shared_ptr<const TSoundTrack> track)
{
    m_track = std::move(track);
    // The cache is otherwise reused as long as its width fits, so without this a new track would
    // keep showing the old track's picture.
    m_waveformCache = QImage();
    m_waveformCacheWidth = -1;
    update();
}

// Negative positions hide the playhead, stored as -1; positions past the end stay at the end. An
// unchanged position returns early and costs no repaint during playback.
void SoundFadeWidget::setPlayheadMs(int ms)
{
    const int at = ms < 0 ? -1 : std::min(ms, scaleMs());
    if (at == m_playheadMs)
        return;
    m_playheadMs = at;
    update();
}

void SoundFadeWidget::clearPlayhead()
{
    if (m_playheadMs == -1)
        return;
    m_playheadMs = -1;
    update();
}

void SoundFadeWidget::showFadeTooltip()
{
    const QString text = tr("In: %1 ms (ramp %2 ms)  Out: %3 ms (ramp %4 ms)")
                             .arg(m_fadeIn)
                             .arg(effectiveFadeInRampMs())
                             .arg(m_fadeOut)
                             .arg(effectiveFadeOutRampMs());
    QToolTip::showText(mapToGlobal(QPoint((effectiveWidth() - 1) / 2, 51)), text, this);
}

// ---- the mouse --------------------------------------------------------------------------------

int SoundFadeWidget::hitTarget(const QPoint& p) const
{
    const bool rampBand = p.y() >= 32 && p.y() <= 49;
    const bool handleBand = p.y() >= 0 && p.y() <= 35;
    if (m_fadeIn > 0 && rampBand && std::abs(p.x() - fadeInRampHandleX()) <= kGrab)
        return FadeInRamp;
    if (m_fadeOut > 0 && rampBand && std::abs(p.x() - fadeOutRampEndX()) <= kGrab)
        return FadeOutRamp;
    if (handleBand && std::abs(p.x() - fadeInHandleX()) <= kGrab)
        return FadeIn;
    if (handleBand && std::abs(p.x() - fadeOutHandleX()) <= kGrab)
        return FadeOut;
    return None;
}

void SoundFadeWidget::dragTo(int x)
{
    // A fade that was all ramp keeps its old length as ramp when it grows (the growth becomes
    // silence) and stays all ramp when it shrinks. A fade the drag draws out of nothing stays all
    // ramp: the press itself may already have made it a few ms long, which must not become a
    // short ramp after a long silence.
    const int startFade = m_dragStartFadeMs;
    // Works out the ramp that goes with a dragged fade. Starting from 200 ms, all ramp, growing to
    // 300 gives min(200, 300) = 200 and so 100 ms of silence; shrinking to 150 gives 150. A fade
    // that started at 0 keeps ramp 0 however far it is pulled. An explicit ramp of 80 stays 80
    // until the fade is shorter than that.
    const auto rampFor = [startFade](int fade, int heldFade, int heldRamp) {
        if (fade < heldRamp)
            return fade;
        if (heldRamp == 0 && fade > 0)
            return startFade == 0 ? 0 : std::min(heldFade, fade);
        return heldRamp;
    };
    switch (m_dragTarget) {
    case FadeIn: {
        // Not yet limited by the other handle; applyFades clamps the fade and then trims the ramp
        // to it.
        const int a = pixelsToMs(x - kBarLeft);
        applyFades(a, m_fadeOut, rampFor(a, m_fadeIn, m_fadeInRamp), m_fadeOutRamp, true);
        break;
    }
    case FadeOut: {
        const int b = pixelsToMs(effectiveWidth() - 9 - x);
        applyFades(m_fadeIn, b, m_fadeInRamp, rampFor(b, m_fadeOut, m_fadeOutRamp), true);
        break;
    }
    case FadeInRamp: {
        // The ramp's length is the distance from the fade handle back to the pointer, at most the
        // fade's own length, so dragging a ramp handle leaves the fade as it is.
        const int p = std::clamp(fadeInHandleX() - x, 0, msToPixels(m_fadeIn));
        applyFades(m_fadeIn, m_fadeOut, pixelsToMs(p), m_fadeOutRamp, true);
        break;
    }
    case FadeOutRamp: {
        const int p = std::clamp(x - fadeOutHandleX(), 0, msToPixels(m_fadeOut));
        applyFades(m_fadeIn, m_fadeOut, m_fadeInRamp, pixelsToMs(p), true);
        break;
    }
    default:
        return;
    }
    // What the person made is what the bar shows now.
    keepGiven(m_fadeIn, m_fadeOut, m_fadeInRamp, m_fadeOutRamp);
}

void SoundFadeWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    int target = hitTarget(p);
    if (target == None && barRect().contains(p)) {
        // Away from every handle the nearer fade handle comes to the pointer.
        const int toIn = std::abs(p.x() - fadeInHandleX());
        const int toOut = std::abs(p.x() - fadeOutHandleX());
        // At equal distance the fade-in is taken.
        target = toOut < toIn ? FadeOut : FadeIn;
    }
    if (target == None) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragTarget = target;
    m_dragging = true;
    // Must be read before dragTo, which may change the fade at once; dragTo needs the length from
    // before the press to tell a new fade from one that is being resized.
    m_dragStartFadeMs = target == FadeOut || target == FadeOutRamp ? m_fadeOut : m_fadeIn;
    dragTo(p.x());
    event->accept();
}

void SoundFadeWidget::mouseMoveEvent(QMouseEvent* event)
{
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (isEnabled() && !m_dragging && !leftDown)
        setCursor(hitTarget(event->position().toPoint()) != None ? Qt::SizeHorCursor
                                                                 : Qt::ArrowCursor);
    if (leftDown && isEnabled() && m_dragTarget != None) {
        dragTo(event->position().toPoint().x());
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void SoundFadeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The drag state is cleared before the signal, so a receiver finds the gesture finished.
    m_dragging = false;
    m_dragTarget = None;
    // An empty text hides the tooltip.
    QToolTip::showText(QPoint(), QString());
    // Always, also when the drag changed nothing: the host applies the final values here.
    emit fadesChanged(m_fadeIn, m_fadeOut, m_fadeInRamp, m_fadeOutRamp, false);
    event->accept();
}

void SoundFadeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Removes both fades. The given values are cleared as well, or the next resize would bring the
    // old fades back. No drag begins here, so the release that follows goes to the base class.
    keepGiven(0, 0, 0, 0);
    applyFades(0, 0, 0, 0, false);
    event->accept();
}

void SoundFadeWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_waveformCache = QImage();
    m_waveformCacheWidth = -1;
    // A narrower bar may not hold the fades: the shortened ones are reported to the host. A wider
    // one gives back what a bar laid out too short (while hidden) had shortened.
    applyFades(m_givenFadeIn, m_givenFadeOut, m_givenFadeInRamp, m_givenFadeOutRamp, false);
}

// ---- painting ---------------------------------------------------------------------------------

void SoundFadeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect bar = barRect();
    const bool enabled = isEnabled();
    const QPalette& pal = palette();

    // The bar's ground is a slightly darker shade of what surrounds the widget; without a parent,
    // the widget's own palette serves.
    const QWidget* host = parentWidget() ? parentWidget() : this;
    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    painter.setBrush(host->palette().color(host->backgroundRole()).darker(108));
    painter.drawRoundedRect(QRectF(kBarLeft, kBarTop, span(), kBarHeight), 3, 3);

    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? QColor(168, 92, 214, 140) : pal.color(QPalette::Midlight));
    painter.drawPolygon(buildEnvelopePolygon(bar, fadeInRampHandleX(), fadeInHandleX(),
                                             fadeOutHandleX(), fadeOutRampEndX()),
                        Qt::OddEvenFill);

    // Painted in layers: the waveform lies over the envelope, the playhead over the waveform, and
    // the handles come last so that neither hides them.
    drawWaveform(painter, bar);
    if (m_playheadMs >= 0)
        drawPlayhead(painter, bar);

    drawHandle(painter, fadeInHandleX(), bar);
    drawHandle(painter, fadeOutHandleX(), bar);
    if (m_fadeIn > 0)
        drawRampHandle(painter, fadeInRampHandleX());
    if (m_fadeOut > 0)
        drawRampHandle(painter, fadeOutRampEndX());

    painter.setPen(pal.color(QPalette::Text));
    const QFont font = labelFont();
    painter.setFont(font);
    const int half = span() / 2;
    const QString left = m_fadeIn < 1
                             ? tr("In")
                             : tr("%1 ms in (%2 ramp)").arg(m_fadeIn).arg(effectiveFadeInRampMs());
    const QString right =
        m_fadeOut < 1 ? tr("Out")
                      : tr("%1 ms out (%2 ramp)").arg(m_fadeOut).arg(effectiveFadeOutRampMs());
    // A narrow editor shortens the texts rather than cutting them off.
    const QFontMetrics metrics(font);
    painter.drawText(QRect(kBarLeft, 45, half, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(left, Qt::ElideRight, half));
    painter.drawText(QRect(kBarLeft + half, 45, half, 14), Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(right, Qt::ElideRight, half));
}

void SoundFadeWidget::drawHandle(QPainter& painter, int x, const QRect& bar)
{
    const bool enabled = isEnabled();
    const QColor outline = palette().color(enabled ? QPalette::WindowText : QPalette::Mid);
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(enabled ? QColor(245, 245, 248) : palette().color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(x - 2, bar.top() + 1, 4, bar.bottom() - bar.top() - 1), 1.5,
                            1.5);
    painter.setPen(QPen(outline, 1));
    painter.drawLine(QPointF(x, bar.top() + 4), QPointF(x, bar.bottom() - 4));
}

void SoundFadeWidget::drawRampHandle(QPainter& painter, int x)
{
    const bool enabled = isEnabled();
    painter.setPen(QPen(palette().color(enabled ? QPalette::WindowText : QPalette::Mid), 1));
    painter.setBrush(enabled ? QColor(214, 180, 250) : palette().color(QPalette::Mid));
    // The tip points up at the bar from just below its last row, 31; the triangle lies inside the
    // band from 32 to 49 that hitTarget tests.
    const QPointF triangle[] = {QPointF(x, 33), QPointF(x - 5, 43), QPointF(x + 5, 43)};
    painter.drawPolygon(triangle, 3);
}

// Outlines the gain over the bar, clockwise from the left: a is where the fade-in ramp starts, b
// the fade-in handle, c the fade-out handle and d where the fade-out ramp ends. With the bar at 8
// to 207 on a 1000 ms scale, a 400 ms fade-in with ramp 100 has a = 68 and b = 88: flat at the
// bottom up to 68, then the curve up to 88.
QPolygonF SoundFadeWidget::buildEnvelopePolygon(const QRect& bar, int a, int b, int c, int d) const
{
    const double top = bar.top() + 1.5;
    const double bottom = bar.bottom() - 1.5;
    const double left = bar.left();
    const double right = bar.right();
    // Gain 1 is the top and 0 the bottom. For a bar at rows 4 to 31 these are 5.5 and 29.5, so a
    // gain of 0.5 lies at 17.5.
    const auto y = [&](double gain) { return bottom - gain * (bottom - top); };
    QPolygonF poly;
    if (m_fadeIn <= 0 && m_fadeOut <= 0) {
        poly << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom)
             << QPointF(left, bottom);
        return poly;
    }
    double lastX = left;
    if (m_fadeIn > 0) {
        // Silent up to the ramp, then rising along the fade-in curve.
        poly << QPointF(left, bottom);
        if (left < a)
            poly << QPointF(a, bottom);
        // One point for each pixel of the ramp. At least 1, because a ramp shorter than a pixel
        // gives b equal to a and the loop divides by n.
        const int n = std::max(1, b - a);
        for (int i = 0; i <= n; ++i)
            poly << QPointF(a + i, y(SoundFx::fadeInGain(double(i) / n)));
        lastX = b;
    } else {
        poly << QPointF(left, top);
    }
    if (m_fadeOut <= 0) {
        poly << QPointF(right, top) << QPointF(right, bottom);
    } else {
        // Falling along the fade-out curve right after the handle, then silent to the end.
        if (lastX < c)
            poly << QPointF(c, top);
        const int m = std::max(1, d - c);
        // Starts at 1, since the full-gain point at c is the end of the level part.
        for (int i = 1; i <= m; ++i)
            poly << QPointF(c + i, y(SoundFx::fadeOutGain(double(i) / m)));
        if (d < right)
            poly << QPointF(right, bottom);
        else
            poly << QPointF(right, y(SoundFx::fadeOutGain(1.0)));
    }
    poly << QPointF(left, bottom);
    return poly;
}

// Draws the waveform into an image, so that repaints for the playhead or a drag only copy it.
// Without a track or samples the image stays null and drawWaveform skips it.
void SoundFadeWidget::rebuildWaveformCache(const QRect& bar)
{
    if (bar.isEmpty() || !m_track || m_track->getSampleCount() <= 0) {
        m_waveformCache = QImage();
        m_waveformCacheWidth = -1;
        return;
    }
    if (!m_waveformCache.isNull() && m_waveformCacheWidth == bar.width())
        return;
    m_waveformCache = QImage(bar.size(), QImage::Format_ARGB32_Premultiplied);
    m_waveformCache.fill(Qt::transparent);
    // Set before the early returns below: a silent track leaves a transparent image that counts as
    // built and is not measured again at each paint.
    m_waveformCacheWidth = bar.width();
    ++m_waveformBuilds;

    // Only the first channel is drawn.
    double low = 0.0;
    double high = 0.0;
    m_track->getMinMaxPressure(uchar(0), low, high);
    // The loudest sample sets the scale, so quiet and loud tracks fill the same height. In a bar
    // 28 high, h is 27 and the amplitude 9.9 pixels; with a peak of 0.5 the scale is 19.8, and
    // that peak lies 9.9 from the middle.
    const double peak = std::max(std::abs(low), std::abs(high));
    if (peak <= 0.0)
        return;
    const double rate = m_track->getSampleRate();
    const double seconds = m_durationMs > 0 ? m_durationMs / 1000.0
                                            : (rate > 0 ? m_track->getSampleCount() / rate : 0);
    if (seconds <= 0.0 || rate <= 0.0)
        return;
    const int h = bar.height() - 1;
    const double mid = h / 2.0;
    const double amplitude = std::max((h - 5) * 0.45, 2.0);
    const double scale = amplitude / peak;
    QPainter painter(&m_waveformCache);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(198, 150, 245, 180), 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const int w = bar.width();
    for (int i = 0; i < w; ++i) {
        double lo = 0.0;
        double hi = 0.0;
        // Each column shows the extremes of its own slice of time: 2 seconds over 200 columns are
        // 10 ms each, so column 50 covers 0.50 to 0.51 s.
        m_track->getMinMaxPressure(i * seconds / w, (i + 1) * seconds / w, uchar(0), lo, hi);
        if (hi < lo)
            continue;
        // The maximum gives the upper end because y grows downwards. The half pixel in the line
        // below centres the stroke on its column.
        const double y0 = std::clamp(mid - hi * scale, 2.0, h - 2.0);
        const double y1 = std::clamp(mid - lo * scale, 2.0, h - 2.0);
        painter.drawLine(QPointF(i + 0.5, y0), QPointF(i + 0.5, y1));
    }
}

void SoundFadeWidget::drawWaveform(QPainter& painter, const QRect& bar)
{
    rebuildWaveformCache(bar);
    if (m_waveformCache.isNull())
        return;
    // The clip must not outlive this call, or the ramp handles below the bar would be cut off.
    painter.save();
    painter.setClipRect(bar);
    painter.drawImage(bar.topLeft(), m_waveformCache);
    painter.restore();
}

void SoundFadeWidget::drawPlayhead(QPainter& painter, const QRect& bar)
{
    // Limited again here because the scale may have become shorter since the position was stored.
    const int x = bar.left() + roundedInt(span() * std::min(double(m_playheadMs) / scaleMs(), 1.0));
    painter.save();
    painter.setClipRect(bar);
    QPen pen(QColor(255, 214, 40), 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, bar.top() + 2), QPointF(x, bar.bottom() - 2));
    painter.restore();
}
