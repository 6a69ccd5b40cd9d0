/*
 * Records a take into a WAV file in the cache folder, plays it back, and on Save copies it to the
 * recordings folder and emits audioRecorded. While recording, a timer calls drainInput, which
 * moves bytes from the capture device to the writer and the meter. User, writer and input failures
 * all end the take through stopRecording. m_recording guards these paths, and m_recordingPath
 * names the one take that Play, Save and the next recording share. Hiding the dialog discards an
 * unsaved take.
 */
#include "widgets/audio_recording_popup.h"

#include "platform/media_export.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "sound/audio_writer_wav.h"
#include "sound/recording_audio_inputs.h"
#include "widgets/accessible_dialog.h"
#include "widgets/audio_levels_display.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const kZeroDuration = "00:00.000";

// The second file is shown while the button is disabled.
QIcon iconWithDisabled(const QString& normal, const QString& disabled)
{
    QIcon icon;
    icon.addFile(normal);
    icon.addFile(disabled, QSize(), QIcon::Disabled);
    return icon;
}

// Copies the take to `to`, which must not exist yet (a recording there is never written over),
// whole or not at all; false with the system's reason.
bool copyTake(const QString& from, const QString& to, QString* reason)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = in.errorString();
        return false;
    }
    // Written beside under a name of its own and then renamed, which never replaces a file: a
    // copy cut short never shows under the recording's name. Unbuffered, so that a write the
    // disk refuses fails here with its reason, not at a later flush.
    QFile out(to + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid()));
    // NewOnly makes the open fail if the partial file already exists; returning here leaves that
    // file untouched, since the removal at the end is not reached.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *reason = out.errorString();
        return false;
    }
    bool ok = true;
    while (ok && !in.atEnd()) {
        // Copies in blocks of 1 MiB, so a long take is not held in memory whole.
        const QByteArray block = in.read(qint64(1) << 20);
        // The loop runs only while the end is not reached, so an empty block means a failed read;
        // without this test the loop would not end.
        if (block.isEmpty()) {
            *reason = in.errorString();
            ok = false;
        }
        // A disk that fills up takes part of a block first and only then refuses with a reason.
        for (qint64 done = 0; ok && done < block.size();) {
            // A write may take fewer bytes than offered; the rest is offered again from where it
            // stopped.
            const qint64 n = out.write(block.constData() + done, block.size() - done);
            if (n <= 0) {
                *reason = out.errorString();
                ok = false;
            }
            done += n;
        }
    }
    if (ok && !out.flush()) {
        *reason = out.errorString();
        ok = false;
    }
    // Closed before the rename, so an error that shows up only on closing still keeps the copy
    // from getting its final name.
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        *reason = out.errorString();
        ok = false;
    }
    if (ok && !out.rename(to)) {
        *reason = out.errorString();
        ok = false;
    }
    // Whichever step failed, the partial file goes; after a failed rename the object still refers
    // to that name.
    if (!ok)
        out.remove();
    return ok;
}

// An underrun is left out on purpose of this list: it is a gap in the stream, not the end of it,
// so the take goes on.
bool inputFailed(QAudio::Error error)
{
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

// Null inputs select the system's devices and an empty factory selects the media player. Inputs
// passed in are used through a pointer for as long as the dialog lives, so they must outlive it.
AudioRecordingPopup::AudioRecordingPopup(AudioInputs* inputs, TakePlayerFactory players)
    : QDialog(nullptr), m_inputs(inputs ? inputs : &systemAudioInputs()),
      m_players(std::move(players))
{
    setWindowTitle(tr("Audio Recording"));

    m_recordButton = new QPushButton(this);
    m_refreshButton = new QPushButton(this);
    m_playButton = new QPushButton(this);
    m_pauseRecordingButton = new QPushButton(this);
    m_pausePlaybackButton = new QPushButton(this);
    m_saveButton = new QPushButton(tr("Save and Insert"), this);
    m_deviceBox = new QComboBox(this);
    m_recordDurationLabel = new QLabel(QString::fromLatin1(kZeroDuration), this);
    m_playbackDurationLabel = new QLabel(QString::fromLatin1(kZeroDuration), this);
    m_levels = new AudioLevelsDisplay(this);
    // Created ahead of the default factory, which captures this pointer by value, and of the first
    // player, which that factory may build.
    m_audioOutput = new QAudioOutput(QMediaDevices::defaultAudioOutput(), this);
    if (!m_players)
        m_players = [output = m_audioOutput](QObject* parent) {
            return makeMediaTakePlayer(output, parent);
        };
    newPlayer();

    m_deviceCaption = new QLabel(tr("Device: "), this);
    m_sampleRateCaption = new QLabel(tr("Sample rate: "), this);
    m_sampleFormatCaption = new QLabel(tr("Sample format: "), this);
    m_sampleRateBox = new QComboBox(this);
    for (int rate : {8000, 11025, 22050, 44100, 48000, 96000})
        m_sampleRateBox->addItem(tr("%1 Hz").arg(rate), rate);
    m_sampleRateBox->setCurrentIndex(m_sampleRateBox->findData(44100));
    // Bits per sample plus channel count.
    m_sampleFormatBox = new QComboBox(this);
    m_sampleFormatBox->addItem(tr("Mono 8-Bits"), 9);
    m_sampleFormatBox->addItem(tr("Stereo 8-Bits"), 10);
    m_sampleFormatBox->addItem(tr("Mono 16-Bits"), 17);
    m_sampleFormatBox->addItem(tr("Stereo 16-Bits"), 18);
    m_sampleFormatBox->setCurrentIndex(m_sampleFormatBox->findData(17));

    for (QPushButton* button :
         {m_recordButton, m_playButton, m_pauseRecordingButton, m_pausePlaybackButton})
        button->setMaximumWidth(32);
    m_refreshButton->setMaximumWidth(25);

    m_playIcon = iconWithDisabled(QStringLiteral(":/Resources/play.svg"),
                                  QStringLiteral(":/Resources/play_disabled.svg"));
    m_pauseIcon = iconWithDisabled(QStringLiteral(":/Resources/pause.svg"),
                                   QStringLiteral(":/Resources/pause_disabled.svg"));
    m_recordIcon = iconWithDisabled(QStringLiteral(":/Resources/record.svg"),
                                    QStringLiteral(":/Resources/record_disabled.svg"));
    m_stopIcon = iconWithDisabled(QStringLiteral(":/Resources/stop.svg"),
                                  QStringLiteral(":/Resources/stop_disabled.svg"));
    m_refreshIcon = iconWithDisabled(QStringLiteral(":/Resources/repeat_icon.svg"),
                                     QStringLiteral(":/Resources/repeat_icon.svg"));
    m_pauseRecordingButton->setIcon(m_pauseIcon);
    m_pausePlaybackButton->setIcon(m_pauseIcon);
    m_playButton->setIcon(m_playIcon);
    m_recordButton->setIcon(m_recordIcon);
    m_refreshButton->setIcon(m_refreshIcon);
    for (QPushButton* button : {m_recordButton, m_refreshButton, m_playButton,
                                m_pauseRecordingButton, m_pausePlaybackButton})
        button->setIconSize(QSize(17, 17));

    // The writer takes its first format from the boxes filled above and has to exist before
    // reinitAudioInput, which restarts it.
    m_writer = std::make_unique<AudioWriterWAV>(requestedAudioFormat());
    // The boxes' signals are not connected yet, so filling the list opens no input; the call after
    // it does that once.
    enumerateAudioDevices();
    reinitAudioInput();

    m_deviceBox->setToolTip(tr("Audio input device to record"));
    m_sampleRateBox->setToolTip(tr("Sample rate (44.1 kHz = CD)"));
    m_sampleFormatBox->setToolTip(tr("Channels and bits per sample"));
    m_saveButton->setToolTip(tr("Save recording and add it to the current frame."));
    m_recordButton->setToolTip(tr("Start or stop recording"));
    m_playButton->setToolTip(tr("Play or stop the current recording"));
    m_pauseRecordingButton->setToolTip(tr("Pause or resume recording"));
    m_pausePlaybackButton->setToolTip(tr("Pause or resume playback"));
    m_refreshButton->setToolTip(tr("Refresh list of connected audio input devices"));

    buildLayout();
    makePaths();

    // This timer repeats while a take runs and polls the capture device.
    m_drainTimer = new ClockTimer(this);
    m_drainTimer->setInterval(kDrainIntervalMs);
    connect(m_drainTimer, &ClockTimer::timeout, this, &AudioRecordingPopup::drainInput);
    // Fires once per start: a take without a single byte by then is treated as a dead input.
    m_firstSoundTimer = new ClockTimer(this);
    m_firstSoundTimer->setSingleShot(true);
    m_firstSoundTimer->setInterval(kFirstSoundTimeoutMs);
    connect(m_firstSoundTimer, &ClockTimer::timeout, this,
            &AudioRecordingPopup::onFirstSoundTimeout);

    connect(m_saveButton, &QPushButton::clicked, this, &AudioRecordingPopup::onSaveButtonPressed);
    connect(m_recordButton, &QPushButton::clicked, this,
            &AudioRecordingPopup::onRecordButtonPressed);
    connect(m_playButton, &QPushButton::clicked, this, &AudioRecordingPopup::onPlayButtonPressed);
    connect(m_pauseRecordingButton, &QPushButton::clicked, this,
            &AudioRecordingPopup::onPauseRecordingButtonPressed);
    connect(m_pausePlaybackButton, &QPushButton::clicked, this,
            &AudioRecordingPopup::onPausePlaybackButtonPressed);
    connect(m_refreshButton, &QPushButton::clicked, this,
            &AudioRecordingPopup::onRefreshButtonPressed);
    // One connection is enough because the same writer serves each take; it is restarted, not
    // replaced.
    connect(m_writer.get(), &AudioWriterWAV::update, this,
            &AudioRecordingPopup::updateRecordDuration);
    // By index, not text: inputs with the same description are different choices.
    connect(m_deviceBox, &QComboBox::currentIndexChanged, this,
            &AudioRecordingPopup::onInputDeviceChanged);
    connect(m_sampleRateBox, &QComboBox::currentTextChanged, this,
            &AudioRecordingPopup::onAudioSettingChanged);
    connect(m_sampleFormatBox, &QComboBox::currentTextChanged, this,
            &AudioRecordingPopup::onAudioSettingChanged);

    // Comes after the tooltips and the layout, because it reads the names from the first and finds
    // the captions' inputs through the second.
    initializeAccessibleDialog(
        this, tr("Audio Recording"),
        tr("Dialog for recording audio, reviewing it, and inserting it into the current frame."));
    // Puts the buttons, labels and meter into the state before a first take.
    resetEverything();
}

// Ends a running take while the writer, the input and the widgets that stopRecording uses still
// exist.
AudioRecordingPopup::~AudioRecordingPopup()
{
    if (m_recording)
        stopRecording();
}

void AudioRecordingPopup::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(3);
    outer->setContentsMargins(3, 3, 3, 3);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(3);

    // Each caption covers columns 0 and 1 with its field to the right in the same row, which is
    // where labelLayoutBuddies looks for the input to pair.
    grid->addWidget(m_deviceCaption, 0, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_deviceBox, 0, 2, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_sampleRateCaption, 1, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_sampleRateBox, 1, 2, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_refreshButton, 1, 3, 1, 1, Qt::AlignRight);
    grid->addWidget(m_sampleFormatCaption, 2, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_sampleFormatBox, 2, 2, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_levels, 3, 0, 1, 4, Qt::AlignCenter);

    auto* recordRow = new QHBoxLayout();
    recordRow->setSpacing(4);
    recordRow->setContentsMargins(0, 0, 0, 0);
    recordRow->addStretch();
    recordRow->addWidget(m_recordButton);
    recordRow->addWidget(m_pauseRecordingButton);
    recordRow->addWidget(m_recordDurationLabel);
    recordRow->addStretch();
    grid->addLayout(recordRow, 5, 0, 1, 4, Qt::AlignCenter);

    auto* playRow = new QHBoxLayout();
    playRow->setSpacing(4);
    playRow->setContentsMargins(0, 0, 0, 0);
    playRow->addStretch();
    playRow->addWidget(m_playButton);
    playRow->addWidget(m_pausePlaybackButton);
    playRow->addWidget(m_playbackDurationLabel);
    playRow->addStretch();
    grid->addLayout(playRow, 6, 0, 1, 4, Qt::AlignCenter);

    // Keeps a gap above the Save button. Its text is empty once cleaned, so the label is not
    // paired with an input.
    grid->addWidget(new QLabel(QStringLiteral(" "), this), 7, 0, 1, 1, Qt::AlignCenter);
    grid->addWidget(m_saveButton, 8, 0, 1, 4, Qt::AlignCenter);
    for (int column = 0; column <= 5; ++column)
        grid->setColumnStretch(column, 0);
    outer->addLayout(grid);

    // The format rows stay hidden: takes are 44100 Hz mono 16-bit where the input allows.
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_sampleRateCaption), static_cast<QWidget*>(m_sampleRateBox),
          static_cast<QWidget*>(m_refreshButton), static_cast<QWidget*>(m_sampleFormatCaption),
          static_cast<QWidget*>(m_sampleFormatBox)})
        hidden->hide();
}

QString AudioRecordingPopup::recordingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Audio/Recordings");
}

// Takes are written here first; only Save brings one into the recordings folder.
QString AudioRecordingPopup::temporaryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// 83456 ms gives 1 minute, 83 - 60 = 23 seconds and 456 ms: "01:23.456". There is no hour field,
// so one hour reads "60:00.000".
QString AudioRecordingPopup::durationText(qint64 ms)
{
    const qint64 minutes = ms / 60000;
    const qint64 seconds = ms / 1000 - minutes * 60;
    const qint64 millis = ms % 1000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

// Reads the format from the two boxes; a box without a selection counts as 44100 Hz or as code 17,
// mono 16-bit.
QAudioFormat AudioRecordingPopup::requestedAudioFormat() const
{
    const int rate =
        m_sampleRateBox->currentIndex() >= 0 ? m_sampleRateBox->currentData().toInt() : 44100;
    const int code =
        m_sampleFormatBox->currentIndex() >= 0 ? m_sampleFormatBox->currentData().toInt() : 17;
    QAudioFormat format;
    format.setSampleRate(rate);
    // The low three bits of the code are the channel count and the next three the sample size: 18
    // is 16 + 2, so 18 & 7 gives 2 channels and 18 & 56 gives 16, the default case below.
    format.setChannelCount((code & 7) == 0 ? 1 : (code & 7));
    switch (code & 56) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    default:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    }
    return format;
}

// Finds a format the device accepts that stays as close as possible to the requested one. The
// result may differ from the boxes, so the writer has to be restarted with this format and not
// with the requested one.
QAudioFormat AudioRecordingPopup::resolveAudioFormat(const QByteArray& deviceId) const
{
    const QAudioFormat requested = requestedAudioFormat();
    const QList<AudioInputDescription> inputs = m_inputs->inputs();
    const AudioInputDescription* device = nullptr;
    for (const AudioInputDescription& input : inputs)
        if (!deviceId.isEmpty() && input.id == deviceId)
            device = &input;
    // An empty or unlisted id has no description to choose alternatives from, so the request is
    // returned unchecked.
    if (!device || m_inputs->isFormatSupported(deviceId, requested))
        return requested;

    const QAudioFormat& preferred = device->preferredFormat;
    // Candidates in order of preference, each once: the requested format, then the fixed ones,
    // then the device's own.
    QList<QAudioFormat::SampleFormat> sampleFormats;
    for (QAudioFormat::SampleFormat candidate :
         {requested.sampleFormat(), QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::UInt8,
          QAudioFormat::Float, preferred.sampleFormat()}) {
        if (candidate == QAudioFormat::Unknown || sampleFormats.contains(candidate))
            continue;
        // An empty list from the device rules nothing out; the formats are then simply tried.
        if (!device->supportedSampleFormats.isEmpty() &&
            !device->supportedSampleFormats.contains(candidate))
            continue;
        sampleFormats.append(candidate);
    }
    QList<int> rates{requested.sampleRate()};
    if (!rates.contains(preferred.sampleRate()))
        rates.append(preferred.sampleRate());
    QList<int> channelCounts{requested.channelCount()};
    if (!channelCounts.contains(preferred.channelCount()))
        channelCounts.append(preferred.channelCount());

    // The innermost value changes first, so the channel count gives way before the rate, and the
    // rate before the sample format. With 44100 Hz mono requested and 48000 Hz stereo preferred,
    // the order is 44100 mono, 44100 stereo, 48000 mono, 48000 stereo, and only then the next
    // sample format.
    for (QAudioFormat::SampleFormat sampleFormat : sampleFormats)
        for (int rate : rates)
            for (int channels : channelCounts) {
                QAudioFormat candidate;
                candidate.setSampleFormat(sampleFormat);
                candidate.setSampleRate(rate);
                candidate.setChannelCount(channels);
                if (m_inputs->isFormatSupported(deviceId, candidate))
                    return candidate;
            }
    // No combination was accepted, so the device's own format is used without asking again.
    return preferred;
}

void AudioRecordingPopup::enumerateAudioDevices()
{
    // Read before the list is cleared, so that the user's choice survives a refresh by its id,
    // even if its position changes.
    const QByteArray chosen = m_deviceBox->currentData().toByteArray();
    const QList<AudioInputDescription> inputs = m_inputs->inputs();
    for (const AudioInputDescription& input : inputs)
        qDebug().noquote() << QStringLiteral("Device: ") + input.description;

    // Clearing and refilling moves the current index several times; while the flag is set,
    // reinitAudioInput ignores those signals and does not open an input for each.
    m_fillingDevices = true;
    m_deviceBox->clear();
    for (const AudioInputDescription& input : inputs)
        m_deviceBox->addItem(input.description, input.id);
    // The earlier choice comes first, then the system's default. If neither is listed, the box
    // keeps the first entry, which it selected when that was added.
    int current = chosen.isEmpty() ? -1 : m_deviceBox->findData(chosen);
    if (current < 0) {
        const QByteArray defaultId = m_inputs->defaultInputId();
        if (!defaultId.isEmpty())
            current = m_deviceBox->findData(defaultId);
    }
    if (current >= 0)
        m_deviceBox->setCurrentIndex(current);
    m_fillingDevices = false;
}

// Opens a stream for the chosen device and brings the writer to the same format. During a take it
// does nothing, since the running stream and its file must keep theirs.
void AudioRecordingPopup::reinitAudioInput()
{
    if (m_fillingDevices || m_recording)
        return;
    QByteArray id = m_deviceBox->currentData().toByteArray();
    // The inputs are asked for again because a device may have gone since the box was filled; the
    // default then stands in for it.
    bool listed = false;
    for (const AudioInputDescription& input : m_inputs->inputs())
        listed = listed || (!id.isEmpty() && input.id == id);
    if (!listed)
        id = m_inputs->defaultInputId();
    m_audioFormat = resolveAudioFormat(id);
    // Releases the old stream before the new one is opened; plain assignment would have both open
    // for a moment, perhaps on the same device.
    m_input.reset();
    // May leave no stream at all, which startRecording checks before it begins.
    m_input = m_inputs->openStream(id, m_audioFormat);
    if (m_input)
        connect(m_input.get(), &AudioCaptureStream::stateChanged, this,
                &AudioRecordingPopup::onInputStateChanged);
    m_writer->restart(m_audioFormat);
}

void AudioRecordingPopup::makePaths()
{
    const QString temporary = temporaryFolder();
    const QString recordings = recordingsFolder();
    QDir().mkpath(temporary);
    QDir().mkpath(recordings);
    // Takes the first number free in both folders: with recordedAudio1.wav in one and
    // recordedAudio2.wav in the other, the take becomes recordedAudio3.wav. The file itself is not
    // created here.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("recordedAudio%1.wav").arg(n);
        if (!QFile::exists(temporary + QLatin1Char('/') + name) &&
            !QFile::exists(recordings + QLatin1Char('/') + name)) {
            m_recordingPath = temporary + QLatin1Char('/') + name;
            return;
        }
    }
}

void AudioRecordingPopup::setSettingsEnabled(bool enabled)
{
    m_deviceBox->setEnabled(enabled);
    m_refreshButton->setEnabled(enabled);
    m_sampleRateBox->setEnabled(enabled);
    m_sampleFormatBox->setEnabled(enabled);
}

// Resets widgets only. It neither stops a recording or playback nor removes a take, so callers
// deal with those first.
void AudioRecordingPopup::resetEverything()
{
    m_recordButton->setEnabled(true);
    m_recordButton->setIcon(m_recordIcon);
    m_pauseRecordingButton->setEnabled(false);
    m_pauseRecordingButton->setIcon(m_pauseIcon);
    m_playButton->setEnabled(false);
    m_playButton->setIcon(m_playIcon);
    m_pausePlaybackButton->setEnabled(false);
    m_pausePlaybackButton->setIcon(m_pauseIcon);
    m_saveButton->setEnabled(false);
    setSettingsEnabled(true);
    m_recordDurationLabel->setText(QString::fromLatin1(kZeroDuration));
    m_playbackDurationLabel->setText(QString::fromLatin1(kZeroDuration));
    // A negative level makes the meter paint nothing, unlike 0, which is silence on a black bar.
    m_levels->setLevel(-1, -1);
}

QString AudioRecordingPopup::fileFailure(const QString& path, const QString& reason)
{
    const QString file = QDir::toNativeSeparators(path);
    return reason.isEmpty() ? tr("%1 could not be written.").arg(file)
                            : tr("%1 could not be written: %2").arg(file, reason);
}

void AudioRecordingPopup::warn(const QString& text)
{
    installedUserMessages().showWarning(this, tr("Audio Recording"), text);
}

void AudioRecordingPopup::newPlayer()
{
    if (m_player) {
        // Cut off before deletion, so a state change sent while the old player goes down does not
        // reach the dialog's slots.
        m_player->disconnect(this);
        delete m_player;
    }
    // The dialog is passed as the parent, and the signals are connected again because each player
    // is a new object.
    m_player = m_players(this);
    connect(m_player, &TakePlayer::positionChanged, this,
            &AudioRecordingPopup::updatePlaybackDuration);
    connect(m_player, &TakePlayer::playbackStateChanged, this,
            &AudioRecordingPopup::onMediaStateChanged);
}

void AudioRecordingPopup::onRecordButtonPressed()
{
    if (m_recording)
        stopRecording();
    else
        startRecording();
}

// Prepares everything that can fail, in order: microphone access, the input, the file, the capture
// itself. m_recording is set only after all of them succeeded, so an early return leaves no take
// running.
void AudioRecordingPopup::startRecording()
{
    QString error;
    if (!MediaExport::ensureMicrophoneAccess(&error)) {
        warn(error);
        return;
    }
    // Opens the stream anew for each take, which also picks up devices that came or went since the
    // last one.
    reinitAudioInput();
    if (!m_input) {
        warn(tr("The audio input could not be opened. Check that it is connected and enabled in "
                "the system's sound settings."));
        return;
    }
    // A player with the previous take loaded is replaced before that take's file is removed.
    if (m_player->hasMedia()) {
        m_player->stop();
        newPlayer();
    }
    // An unsaved take is recorded over: its path stays the same until Save picks a new one.
    if (QFile::exists(m_recordingPath))
        QFile::remove(m_recordingPath);
    m_writer->restart(m_audioFormat);
    // The file is opened before the input starts, so the first sound already has a place to go.
    if (!m_writer->start(m_recordingPath, false)) {
        warn(tr("Failed to save WAV file:\n%1")
                 .arg(fileFailure(m_recordingPath, m_writer->errorString())));
        return;
    }
    m_takeBytes = 0;
    m_captureDevice = m_input->start();
    if (!m_captureDevice) {
        // Undoes the start of the file, so no empty take is left at the path.
        m_writer->stop();
        QFile::remove(m_recordingPath);
        warn(tr("The microphone gave no sound. Check that it is connected, enabled and not muted "
                "in the system's sound settings."));
        return;
    }
    // From here on the timers and the input's state changes are acted on; what the input reported
    // while starting was ignored.
    m_recording = true;
    m_recordingPaused = false;
    m_recordButton->setIcon(m_stopIcon);
    m_pauseRecordingButton->setEnabled(true);
    m_pauseRecordingButton->setIcon(m_pauseIcon);
    m_playButton->setEnabled(false);
    m_pausePlaybackButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    // The device and format must not change under a running take.
    setSettingsEnabled(false);
    m_playbackDurationLabel->setText(QString::fromLatin1(kZeroDuration));
    m_drainTimer->start();
    m_firstSoundTimer->start();
}

// Moves what the input has captured into the file and refreshes the meter. It may end the take, so
// a caller that goes on afterwards has to test m_recording again.
void AudioRecordingPopup::drainInput()
{
    if (!m_recording)
        return;
    if (m_captureDevice && m_writer->failure() == AudioWriterWAV::Failure::None) {
        const QByteArray bytes = m_captureDevice->readAll();
        if (!bytes.isEmpty()) {
            // The count tells an input that gave nothing from one that stopped midway; the two end
            // differently in failNoSound.
            m_takeBytes += quint64(bytes.size());
            m_writer->write(bytes);
            m_levels->setLevel(m_writer->level(), m_writer->peak());
        }
    }
    // The writer's failure is tested first, so when both fail the warning names the file and not
    // the microphone.
    if (m_writer->failure() != AudioWriterWAV::Failure::None)
        stopRecording();
    else if (m_input && inputFailed(m_input->error()))
        failNoSound();
}

// Ends the take and leaves its file for Play and Save. The writer gets the last bytes before the
// input stops, and the file is finished after that.
void AudioRecordingPopup::stopRecording()
{
    if (!m_recording)
        return;
    m_drainTimer->stop();
    m_firstSoundTimer->stop();
    // What the input captured up to now belongs to the take.
    if (m_captureDevice && m_writer->failure() == AudioWriterWAV::Failure::None) {
        const QByteArray rest = m_captureDevice->readAll();
        if (!rest.isEmpty()) {
            m_takeBytes += quint64(rest.size());
            m_writer->write(rest);
        }
    }
    // Cleared before the input is stopped: a state change sent by that stop would otherwise enter
    // failNoSound in the middle of this method.
    m_recording = false;
    m_recordingPaused = false;
    m_captureDevice = nullptr;
    if (m_input)
        m_input->stop();
    // Taken before the writer stops, because stop() only tells whether the file could be finished,
    // not which limit or error ended the take.
    const AudioWriterWAV::Failure failure = m_writer->failure();
    const bool finished = m_writer->stop();
    m_levels->setLevel(-1, -1);

    m_recordButton->setIcon(m_recordIcon);
    m_pauseRecordingButton->setEnabled(false);
    m_pauseRecordingButton->setIcon(m_pauseIcon);
    // Even a take cut short by a failure can be played and saved.
    m_playButton->setEnabled(true);
    m_saveButton->setEnabled(true);
    setSettingsEnabled(true);

    // The warning comes last, when flags, timers and buttons already describe a stopped take.
    if (failure == AudioWriterWAV::Failure::SizeLimit)
        warn(tr("The recording stopped at the largest size a WAV file can hold.\nWhat was "
                "recorded until then is kept."));
    else if (failure == AudioWriterWAV::Failure::WriteFailed || !finished)
        warn(tr("The recording stopped because its file could not be written (is the disk "
                "full?).\nWhat was recorded until then is kept."));
}

void AudioRecordingPopup::onFirstSoundTimeout()
{
    if (!m_recording)
        return;
    // Sound may have arrived since the last timer tick, so it is fetched before the input is
    // judged. The drain can also end the take, hence the second test of m_recording.
    drainInput();
    // A paused input is not expected to deliver; resuming restarts this timer while no byte has
    // come.
    if (!m_recording || m_takeBytes > 0 || m_recordingPaused)
        return;
    failNoSound();
}

void AudioRecordingPopup::onInputStateChanged()
{
    // Suspending and resuming change the state as well, so only a real error ends the take.
    if (m_recording && m_input && inputFailed(m_input->error()))
        failNoSound();
}

void AudioRecordingPopup::failNoSound()
{
    if (!m_recording)
        return;
    // With sound already in the file the take is kept; without it there is nothing worth playing
    // or saving.
    const bool hadSound = m_takeBytes > 0;
    stopRecording();
    if (hadSound) {
        warn(tr("The microphone stopped giving sound, so the recording stopped.\nWhat was "
                "recorded until then is kept."));
        return;
    }
    // stopRecording has just enabled Play and Save, so the useless file is removed and the buttons
    // go back to the state before the take.
    QFile::remove(m_recordingPath);
    resetEverything();
    warn(tr("The microphone gave no sound. Check that it is connected, enabled and not muted in "
            "the system's sound settings."));
}

void AudioRecordingPopup::onPauseRecordingButtonPressed()
{
    if (!m_recording || !m_input)
        return;
    if (m_recordingPaused) {
        // The stream and the file stay the same across a pause, so the sound after it continues
        // the same take.
        m_input->resume();
        m_recordingPaused = false;
        m_pauseRecordingButton->setIcon(m_pauseIcon);
        // The input still owes its first sound.
        if (m_takeBytes == 0)
            m_firstSoundTimer->start();
    } else {
        // Stores what was captured up to the press before the input is suspended. A failure found
        // here ends the take, and then there is nothing left to pause.
        drainInput();
        if (!m_recording)
            return;
        m_input->suspend();
        // The drain timer keeps running through the pause, so an input that fails meanwhile is
        // still noticed.
        m_recordingPaused = true;
        m_pauseRecordingButton->setIcon(m_recordIcon);
    }
}

void AudioRecordingPopup::onPlayButtonPressed()
{
    // A paused player is not stopped, so pressing the button during a pause ends playback;
    // resuming belongs to the pause button.
    if (m_player->playbackState() == QMediaPlayer::StoppedState) {
        // The media framework's player falls over when there is nowhere to play to.
        if (!m_player->hasOutputDevice()) {
            installedUserMessages().showWarning(
                this, tr("Audio Recording"),
                tr("The sound cannot be played: no sound output device was found."));
            return;
        }
        // Set on each start because the path changes after a save and the file with each new
        // recording.
        m_player->setSource(QUrl::fromLocalFile(m_recordingPath));
        m_audioOutput->setVolume(1.0f);
        // Recording and saving are locked during playback: the first would remove the file being
        // played, the second may rename it.
        m_recordButton->setEnabled(false);
        m_playButton->setIcon(m_stopIcon);
        m_pausePlaybackButton->setEnabled(true);
        m_saveButton->setEnabled(false);
        setSettingsEnabled(false);
        m_player->play();
    } else {
        // The record and save buttons are not touched here; onMediaStateChanged enables them once
        // the player reports that it stopped.
        m_player->stop();
        m_playButton->setIcon(m_playIcon);
        m_pausePlaybackButton->setEnabled(false);
        m_pausePlaybackButton->setIcon(m_pauseIcon);
        setSettingsEnabled(true);
    }
}

void AudioRecordingPopup::onPausePlaybackButtonPressed()
{
    // The icons are switched here because onMediaStateChanged reacts to the stopped state only.
    switch (m_player->playbackState()) {
    case QMediaPlayer::StoppedState:
        return;
    case QMediaPlayer::PausedState:
        m_player->play();
        m_pausePlaybackButton->setIcon(m_pauseIcon);
        return;
    case QMediaPlayer::PlayingState:
        m_player->pause();
        m_pausePlaybackButton->setIcon(m_playIcon);
        return;
    }
}

// Runs when the take has played to its end as well as after a press on stop, so both leave the
// same buttons.
void AudioRecordingPopup::onMediaStateChanged(QMediaPlayer::PlaybackState state)
{
    if (state != QMediaPlayer::StoppedState)
        return;
    m_levels->setLevel(-1, -1);
    m_recordButton->setEnabled(true);
    m_playButton->setIcon(m_playIcon);
    m_pausePlaybackButton->setEnabled(false);
    m_pausePlaybackButton->setIcon(m_pauseIcon);
    m_saveButton->setEnabled(true);
    setSettingsEnabled(true);
}

void AudioRecordingPopup::updateRecordDuration(qint64 ms)
{
    m_recordDurationLabel->setText(durationText(ms));
}

void AudioRecordingPopup::updatePlaybackDuration(qint64 ms)
{
    m_playbackDurationLabel->setText(durationText(ms));
}

// Copies the take to the recordings folder, announces the copy and prepares for the next take.
// Each failure returns before the reset, so the take stays available; if there is no take file,
// only the reset happens.
void AudioRecordingPopup::onSaveButtonPressed()
{
    if (QFile::exists(m_recordingPath)) {
        const QString folder = recordingsFolder();
        QDir().mkpath(folder);
        // Tests the outcome instead of the result of mkpath, which also catches a plain file
        // standing where the folder should be.
        if (!QFileInfo(folder).isDir()) {
            warn(tr("Failed to save WAV file:\nThe folder %1 could not be created.")
                     .arg(QDir::toNativeSeparators(folder)));
            return;
        }
        // exists() follows links, so the test below also asks isSymLink(): a link that points
        // nowhere still occupies the name.
        QString target = folder + QLatin1Char('/') + QFileInfo(m_recordingPath).fileName();
        // Never over an existing recording: a name taken meanwhile keeps its file, and the take
        // moves on to the next number free in both folders, so its copy keeps the take's name.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            // Remembered because makePaths overwrites the member. If recordedAudio3.wav was taken
            // meanwhile, the take still holds number 3 in the cache folder, so the next candidate
            // is 4.
            const QString taken = m_recordingPath;
            makePaths();
            QFile take(taken);
            if (!take.rename(m_recordingPath)) {
                // The file still has its old name, so the path goes back to it and Play and Save
                // keep finding the take.
                m_recordingPath = taken;
                warn(tr("Failed to save WAV file:\n%1 is already taken, and the take could not "
                        "be renamed: %2")
                         .arg(QDir::toNativeSeparators(target), take.errorString()));
                return;
            }
            target = folder + QLatin1Char('/') + QFileInfo(m_recordingPath).fileName();
        }
        // A copy that fails keeps the take where Play and Save reach it, so Save can be tried
        // again once the cause is gone (a full disk, say).
        QString reason;
        if (!copyTake(m_recordingPath, target, &reason)) {
            warn(tr("Failed to save WAV file:\n%1").arg(fileFailure(target, reason)));
            return;
        }
        // Sent only once the copy is complete under its final name; receivers get the path of the
        // copy, not of the cached take.
        emit audioRecorded(target);
    }
    // The saved name is now in use, so the next take gets a different number and cannot touch this
    // one.
    makePaths();
    resetEverything();
}

void AudioRecordingPopup::onInputDeviceChanged()
{
    reinitAudioInput();
}

// Only refills the list. The stream is opened again for the device then selected when the next
// recording starts.
void AudioRecordingPopup::onRefreshButtonPressed()
{
    enumerateAudioDevices();
}

void AudioRecordingPopup::onAudioSettingChanged()
{
    reinitAudioInput();
}

// A fresh showing starts empty, which fits hideEvent having removed any unsaved take.
void AudioRecordingPopup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar goes on as it was.
    if (!event->spontaneous())
        resetEverything();
}

void AudioRecordingPopup::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising is no reason to throw a take away.
    if (event->spontaneous())
        return;
    // Stopping comes first, so the writer has finished with the file before it is removed below.
    if (m_recording)
        stopRecording();
    if (m_player->playbackState() != QMediaPlayer::StoppedState)
        m_player->stop();
    // Drops the player that may have this take loaded before its file is removed; the new one is
    // ready for the next showing.
    newPlayer();
    if (QFile::exists(m_recordingPath))
        QFile::remove(m_recordingPath);
}
