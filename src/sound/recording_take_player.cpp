/*
 * Plays a take through QMediaPlayer behind the TakePlayer interface and passes the player's
 * position, state and error signals on as its own.
 */
#include "sound/recording_take_player.h"

#include <QAudioOutput>
#include <QMediaDevices>

namespace {

class MediaTakePlayer final : public TakePlayer
{
public:
    MediaTakePlayer(QAudioOutput* output, QObject* parent) : TakePlayer(parent), m_player(this)
    {
        // QMediaPlayer does not take ownership of the output, so whoever made it still deletes it.
        m_player.setAudioOutput(output);
        connect(&m_player, &QMediaPlayer::positionChanged, this, &TakePlayer::positionChanged);
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                &TakePlayer::playbackStateChanged);
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString& text) { emit playbackFailed(text); });
    }

    void setSource(const QUrl& url) override { m_player.setSource(url); }
    // A source that failed to load has the status InvalidMedia, which counts as media here; the
    // failure is told by playbackFailed.
    bool hasMedia() const override { return m_player.mediaStatus() != QMediaPlayer::NoMedia; }
    QMediaPlayer::PlaybackState playbackState() const override { return m_player.playbackState(); }
    // Asked anew at each call, so a device plugged in later is noticed.
    bool hasOutputDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }

private:
    QMediaPlayer m_player;
};

} // namespace

TakePlayer* makeMediaTakePlayer(QAudioOutput* output, QObject* parent)
{
    return new MediaTakePlayer(output, parent);
}
