#pragma once

#include <QWidget>

#include <memory>

class TSoundTrack;

// The fade editor of a sound clip: fade-in and fade-out lengths with their ramps, drawn over the
// clip's waveform, and the preview playhead. Until the sound subsystem brings the drawn editor
// this one keeps and limits the values, holds the waveform and the playhead, and reports
// changed fades; it draws only the fade lengths as shaded ends.
class SoundFadeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SoundFadeWidget(QWidget* parent = nullptr);

    // Fades are limited to the clip, each ramp to 0..its fade; raises fadesChanged(…, false)
    // when the stored values changed.
    void setFades(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs);
    void setClipDurationMs(int ms);
    // Keeps a copy of the track for the waveform; null clears it.
    void setWaveformTrack(const TSoundTrack* track);
    // Shares a waveform another editor shows too: no copy is made.
    void setSharedWaveformTrack(std::shared_ptr<const TSoundTrack> track);
    // A copy of the track's samples that several editors may share; null for a null track.
    static std::shared_ptr<const TSoundTrack> copyWaveform(const TSoundTrack* track);
    void setPlayheadMs(int ms);
    void clearPlayhead();

    int fadeInMs() const { return m_fadeIn; }
    int fadeOutMs() const { return m_fadeOut; }
    int fadeInRampMs() const { return m_fadeInRamp; }
    int fadeOutRampMs() const { return m_fadeOutRamp; }
    int clipDurationMs() const { return m_durationMs; }
    int playheadMs() const { return m_playheadMs; } // -1: none
    const TSoundTrack* waveformTrack() const { return m_track.get(); }

    QSize sizeHint() const override;

signals:
    void fadesChanged(int fadeInMs, int fadeOutMs, int fadeInRampMs, int fadeOutRampMs,
                      bool dragging);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_fadeIn = 0;
    int m_fadeOut = 0;
    int m_fadeInRamp = 0;
    int m_fadeOutRamp = 0;
    int m_durationMs = 0;
    int m_playheadMs = -1;
    std::shared_ptr<const TSoundTrack> m_track;
};
