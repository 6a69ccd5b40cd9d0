#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

#include <functional>

class QAudioOutput;

// Plays a recorded take back, so that the recording dialog runs the same over a media player and
// over the fake player of its tests.
class TakePlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setSource(const QUrl& url) = 0;
    // Whether a source is loaded (a media status other than no media).
    virtual bool hasMedia() const = 0;
    virtual QMediaPlayer::PlaybackState playbackState() const = 0;
    // Whether there is a device to play on: without one, the media framework's player may
    // crash when it starts.
    virtual bool hasOutputDevice() const { return true; }
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

signals:
    void positionChanged(qint64 ms);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);
    // The source could not be played (a file the player cannot decode, say), in its words.
    void playbackFailed(const QString& reason);
};

// Makes a new player, a child of `parent`.
using TakePlayerFactory = std::function<TakePlayer*(QObject* parent)>;

// A media player on `output` (which outlives the player), a child of `parent`.
TakePlayer* makeMediaTakePlayer(QAudioOutput* output, QObject* parent);
