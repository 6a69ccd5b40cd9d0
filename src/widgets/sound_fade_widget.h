#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class TSoundTrack;

// The fade editor of a sound clip: the clip's waveform on a rounded bar, the gain envelope of its
// fade-in and fade-out, a handle at the inner end of each fade and a ramp handle under the bar
// for each, and the preview playhead. A fade is a silent part followed by its ramp (fade-in) or
// its ramp followed by silence (fade-out); a ramp of 0 makes the whole fade a ramp.
//
// Values set from outside and values dragged are held so that the two fade handles stay at least
// 4 px apart. fadesChanged reports every change, with dragging true while a handle is moved and
// once more with false when it is let go.
class SoundFadeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SoundFadeWidget(QWidget* parent = nullptr);

    void setFadeInMs(int ms);
    void setFadeOutMs(int ms);
    void setFades(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs);
    // The clip's length, the time scale of the bar (0: the longer fade is). Re-limits the held
    // fades; the waveform picture stays.
    void setClipDurationMs(int ms);
    // Keeps a copy of the track for the waveform; null clears it.
    void setWaveformTrack(const TSoundTrack* track);
    // Shares a waveform another editor shows too: no copy is made.
    void setSharedWaveformTrack(std::shared_ptr<const TSoundTrack> track);
    // A copy of the track's samples that several editors may share; null for a null track.
    static std::shared_ptr<const TSoundTrack> copyWaveform(const TSoundTrack* track);
    // A negative time hides the playhead; a time past the scale puts it at the bar's end.
    void setPlayheadMs(int ms);
    void clearPlayhead();

    int fadeInMs() const { return m_fadeIn; }
    int fadeOutMs() const { return m_fadeOut; }
    int fadeInRampMs() const { return m_fadeInRamp; }
    int fadeOutRampMs() const { return m_fadeOutRamp; }
    int clipDurationMs() const { return m_durationMs; }
    int playheadMs() const { return m_playheadMs; } // -1: none
    // The fade texts under the bar: one size smaller than the widget's font.
    QFont labelFont() const;
    const TSoundTrack* waveformTrack() const { return m_track.get(); }
    bool isDragging() const { return m_dragging; }
    // How often the waveform picture was computed (each time one min/max query per column).
    int waveformBuilds() const { return m_waveformBuilds; }

    QSize sizeHint() const override;

signals:
    void fadesChanged(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs,
                      bool dragging);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Target { None = 0, FadeIn = 1, FadeOut = 2, FadeInRamp = 3, FadeOutRamp = 4 };

    // Layout: widths below 37 px lay out as 36; the bar spans width - 16 px from x 8.
    int effectiveWidth() const;
    int span() const;
    // The bar's time scale in ms: the clip's length, else the longer fade, at least 1.
    int scaleMs() const;
    int msToPixels(int ms) const;
    // The bar's pixels from its left end in ms, the pixels held within the bar.
    int pixelsToMs(int px) const;
    QRect barRect() const;
    int effectiveFadeInRampMs() const;
    int effectiveFadeOutRampMs() const;
    int fadeInHandleX() const;
    int fadeOutHandleX() const;
    int fadeInRampHandleX() const;
    int fadeOutRampEndX() const;

    int clampFadeInMs(int ms) const;
    int clampFadeOutMs(int ms) const;
    // A ramp lies within its fade: 0 without a fade or for a negative ramp.
    static int clampFadeInRampMs(int ramp, int fade);
    static int clampFadeOutRampMs(int ramp, int fade);
    void applyFades(int fadeIn, int fadeOut, int rampIn, int rampOut, bool dragging);
    int hitTarget(const QPoint& p) const;
    void dragTo(int x);
    void showFadeTooltip();

    void drawHandle(QPainter& painter, int x, const QRect& bar);
    void drawRampHandle(QPainter& painter, int x);
    QPolygonF buildEnvelopePolygon(const QRect& bar, int a, int b, int c, int d) const;
    void rebuildWaveformCache(const QRect& bar);
    void drawWaveform(QPainter& painter, const QRect& bar);
    void drawPlayhead(QPainter& painter, const QRect& bar);

    int m_fadeIn = 0;
    int m_fadeOut = 0;
    int m_fadeInRamp = 0;
    int m_fadeOutRamp = 0;
    // The fades as last given (by the host or by the person's edit) before the bar's width held
    // them apart: a resize or a new duration clamps these again, so a bar that was too short
    // while hidden gives back what it shortened once it is laid out.
    int m_givenFadeIn = 0;
    int m_givenFadeOut = 0;
    int m_givenFadeInRamp = 0;
    int m_givenFadeOutRamp = 0;
    void keepGiven(int fadeIn, int fadeOut, int fadeInRamp, int fadeOutRamp);
    int m_durationMs = 0;
    std::shared_ptr<const TSoundTrack> m_track;
    QImage m_waveformCache;
    int m_waveformCacheWidth = -1;
    int m_waveformBuilds = 0;
    int m_playheadMs = -1;
    int m_dragTarget = None;
    bool m_dragging = false;
    int m_dragStartFadeMs = 0; // the dragged fade's length when the drag began
};
