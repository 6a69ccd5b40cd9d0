#pragma once

#include "sound/recording_take_player.h"

#include <QAudioFormat>
#include <QDialog>
#include <QIcon>
#include <QMediaPlayer>
#include <QString>

#include <memory>

class AudioCaptureStream;
class AudioInputs;
class AudioLevelsDisplay;
class AudioWriterWAV;
class ClockTimer;
class QAudioOutput;
class QComboBox;
class QIODevice;
class QLabel;
class QPushButton;

// The modal dialog in which the user records the microphone into a WAV file, listens to the take
// and saves it. A take goes into "recordedAudioN.wav" in the cache folder; Save copies it under
// the same name into the recordings folder of the user's documents and announces the copy with
// `audioRecorded`. Hiding the dialog discards an unsaved take.
//
// The input is read in pull mode: a 15 ms timer drains what the input captured into the writer,
// which also feeds the level meter. An input that delivers nothing within a second, or reports an
// error, ends the take with a message; so does a take that can no longer be written.
//
// Its openers build it once and reuse it for every opening.
class AudioRecordingPopup : public QDialog
{
    Q_OBJECT
public:
    // Time the input has to deliver its first bytes after a take starts.
    static constexpr int kFirstSoundTimeoutMs = 1000;
    static constexpr int kDrainIntervalMs = 15;

    // Without arguments the dialog records from the system's inputs and plays through a media
    // player on the default output; tests hand in their own.
    explicit AudioRecordingPopup(AudioInputs* inputs = nullptr, TakePlayerFactory players = {});
    ~AudioRecordingPopup() override;

    // The format the format boxes ask for.
    QAudioFormat requestedAudioFormat() const;
    // The requested format when the input can record it (or there is no such input), else the
    // first that it can of the fallbacks, else the input's preferred format.
    QAudioFormat resolveAudioFormat(const QByteArray& deviceId) const;
    // Refills the device box, keeping the chosen input where it is still there (else the
    // system's default); changes neither the input nor the format.
    void enumerateAudioDevices();
    // Rebuilds the input for the device chosen in the device box, with its resolved format.
    void reinitAudioInput();
    // Chooses the recording path for the next take.
    void makePaths();
    // The ready state: controls as after a show, both durations 0, the meter without level.
    void resetEverything();

    // "mm:ss.zzz" (more minute digits past 99 minutes).
    static QString durationText(qint64 ms);
    static QString recordingsFolder();
    static QString temporaryFolder();

    // What the tests look at.
    QPushButton* recordButton() const { return m_recordButton; }
    QPushButton* refreshButton() const { return m_refreshButton; }
    QPushButton* playButton() const { return m_playButton; }
    QPushButton* pauseRecordingButton() const { return m_pauseRecordingButton; }
    QPushButton* pausePlaybackButton() const { return m_pausePlaybackButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QComboBox* deviceBox() const { return m_deviceBox; }
    QComboBox* sampleRateBox() const { return m_sampleRateBox; }
    QComboBox* sampleFormatBox() const { return m_sampleFormatBox; }
    QLabel* recordDurationLabel() const { return m_recordDurationLabel; }
    QLabel* playbackDurationLabel() const { return m_playbackDurationLabel; }
    AudioLevelsDisplay* levelsDisplay() const { return m_levels; }
    AudioWriterWAV* writer() const { return m_writer.get(); }
    TakePlayer* player() const { return m_player; }
    const QString& recordingPath() const { return m_recordingPath; }
    const QAudioFormat& audioFormat() const { return m_audioFormat; }
    AudioCaptureStream* audioInput() const { return m_input.get(); }
    bool isRecording() const { return m_recording; }
    const QIcon& playIcon() const { return m_playIcon; }
    const QIcon& pauseIcon() const { return m_pauseIcon; }
    const QIcon& recordIcon() const { return m_recordIcon; }
    const QIcon& stopIcon() const { return m_stopIcon; }

signals:
    void audioRecorded(const QString& path);

public slots:
    void onRecordButtonPressed();
    void updateRecordDuration(qint64 ms);
    void updatePlaybackDuration(qint64 ms);
    void onPlayButtonPressed();
    void onSaveButtonPressed();
    void onPauseRecordingButtonPressed();
    void onPausePlaybackButtonPressed();
    void onMediaStateChanged(QMediaPlayer::PlaybackState state);
    void onInputDeviceChanged();
    void onRefreshButtonPressed();
    void onAudioSettingChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    void startRecording();
    // Ends the take: what the input still holds goes to the writer, the file gets its final
    // header, and the dialog enters the stopped-recording state.
    void stopRecording();
    void drainInput();
    void onFirstSoundTimeout();
    void onInputStateChanged();
    // Ends the take after the input failed: a take without sound is discarded.
    void failNoSound();
    void newPlayer();
    void setSettingsEnabled(bool enabled);
    void warn(const QString& text);
    // "<path> could not be written: <reason>", for a file the take goes into.
    static QString fileFailure(const QString& path, const QString& reason);

    QPushButton* m_recordButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_pauseRecordingButton = nullptr;
    QPushButton* m_pausePlaybackButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QComboBox* m_deviceBox = nullptr;
    std::unique_ptr<AudioWriterWAV> m_writer;
    QLabel* m_recordDurationLabel = nullptr;
    QLabel* m_playbackDurationLabel = nullptr;
    AudioLevelsDisplay* m_levels = nullptr;
    TakePlayer* m_player = nullptr;
    QString m_recordingPath;
    QIcon m_playIcon;
    QIcon m_pauseIcon;
    QIcon m_recordIcon;
    QIcon m_stopIcon;
    QIcon m_refreshIcon;
    QLabel* m_deviceCaption = nullptr;
    QLabel* m_sampleRateCaption = nullptr;
    QLabel* m_sampleFormatCaption = nullptr;
    QComboBox* m_sampleRateBox = nullptr;
    QComboBox* m_sampleFormatBox = nullptr;
    bool m_fillingDevices = false;
    QAudioFormat m_audioFormat;
    QAudioOutput* m_audioOutput = nullptr;
    std::unique_ptr<AudioCaptureStream> m_input;

    AudioInputs* m_inputs = nullptr;
    TakePlayerFactory m_players;
    QIODevice* m_captureDevice = nullptr;
    ClockTimer* m_drainTimer = nullptr;
    ClockTimer* m_firstSoundTimer = nullptr;
    bool m_recording = false;
    bool m_recordingPaused = false;
    quint64 m_takeBytes = 0;
};
