/*
 * Runs the recording dialog against fake microphones, a fake player and a clock moved by hand, so
 * takes of an exact length need neither hardware nor waiting. Sound pushed into the latest fake
 * stream is drained by the dialog into a real WAV file in the cache folder. The tests click the
 * dialog's buttons and compare control states, messages and file bytes. The dialog works on the
 * fixture's `inputs`, which must outlive it. Both take folders are emptied around each test,
 * because take numbers depend on the files found there.
 */
#include "widgets/audio_recording_popup.h"

#include "common/test_support.h"
#include "platform/media_export.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/audio_writer_wav.h"
#include "sound/recording_audio_inputs.h"
#include "widgets/audio_levels_display.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtEndian>

#include <csignal>
#include <deque>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

const QString kNoMicrophoneText =
    QStringLiteral("No microphone is available to Vellumkin. Connect one and check that it is "
                   "enabled and not muted in the system's sound settings.");
// Common beginning of the messages about a failed write or copy; the tests append the file or
// folder and the reason.
const QString kCannotSaveText = QStringLiteral("Failed to save WAV file:\n");

QAudioFormat formatOf(QAudioFormat::SampleFormat sample, int rate, int channels)
{
    QAudioFormat f;
    f.setSampleFormat(sample);
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    return f;
}

// Compares just the three properties that formatOf sets.
bool sameFormat(const QAudioFormat& a, const QAudioFormat& b)
{
    return a.sampleFormat() == b.sampleFormat() && a.sampleRate() == b.sampleRate() &&
           a.channelCount() == b.channelCount();
}

// Prints the sample format as its enum number, then rate and channels: 16-bit mono at 44100 Hz
// reads "2/44100/1".
std::string describe(const QAudioFormat& f)
{
    return std::to_string(int(f.sampleFormat())) + "/" + std::to_string(f.sampleRate()) + "/" +
           std::to_string(f.channelCount());
}

// What a microphone captured, handed out in pull mode.
class FakeCaptureDevice : public QIODevice
{
public:
    // No readyRead is emitted, so pushed bytes wait here until the dialog comes to read them.
    void push(const QByteArray& bytes) { m_pending += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // The base class count is added because QIODevice may have moved bytes into its own read
        // buffer, where m_pending no longer counts them.
        return m_pending.size() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Gives out at most what is asked for and removes the same amount from the front, so the
        // bytes keep their order. An empty queue yields 0, which means nothing at the moment, and
        // not -1, which would be an error.
        const qint64 n = qMin<qint64>(maxSize, m_pending.size());
        memcpy(data, m_pending.constData(), size_t(n));
        m_pending.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
};

// A capture stream whose state changes only through calls made on it. The signal goes out within
// the call, so the dialog has reacted by the time stop() or breakDown() returns.
class FakeCaptureStream : public AudioCaptureStream
{
public:
    // In the initialiser list the argument `format` hides the member of the same name, so
    // std::move(format) takes from the argument.
    FakeCaptureStream(QByteArray id, QAudioFormat format, bool startFails)
        : deviceId(std::move(id)), format(std::move(format)), m_startFails(startFails)
    {}

    QIODevice* start() override
    {
        // Counted before the failure check, so an attempt that fails counts too. Zero therefore
        // proves that the dialog did not even try.
        ++starts;
        // A failed start leaves state and error as they were and emits nothing; the null result is
        // the one sign of it.
        if (m_startFails)
            return nullptr;
        // Opened before the state changes, so that a slot reacting to ActiveState finds a device
        // it can read.
        device.open(QIODevice::ReadOnly);
        setState(QAudio::ActiveState);
        return &device;
    }
    void stop() override
    {
        // A closed device cannot be read, so bytes still pending miss the take unless they were
        // drained before stop() was called.
        device.close();
        setState(QAudio::StoppedState);
    }
    void suspend() override { setState(QAudio::SuspendedState); }
    void resume() override { setState(QAudio::ActiveState); }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return m_error; }

    // The input breaks down, as a vanished device does.
    void breakDown()
    {
        // The error is stored first because setState signals at once, and a slot may ask error()
        // for the cause. The device stays open, so pending bytes can still be read.
        m_error = QAudio::IOError;
        setState(QAudio::StoppedState);
    }

    QByteArray deviceId;
    QAudioFormat format;
    FakeCaptureDevice device;
    int starts = 0;

private:
    void setState(QAudio::State state)
    {
        // Only real changes are announced: stop() on a stopped stream emits nothing, so one take
        // does not appear to end twice.
        if (state == m_state)
            return;
        m_state = state;
        emit stateChanged(state);
    }

    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    bool m_startFails = false;
};

// A microphone that records 44100 Hz mono 16-bit unless a test says otherwise.
AudioInputDescription microphone(const QByteArray& id, const QString& description)
{
    // The preferred format is the very one the dialog asks for by default, so the fallback search
    // matters only once a test narrows `supported`.
    return {id,
            description,
            formatOf(QAudioFormat::Int16, 44100, 1),
            {QAudioFormat::UInt8, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::Float}};
}

// The system's microphones as plain fields that a test edits between steps. Nothing tells the
// dialog about an edit; it sees the new state when it next asks.
class FakeInputs : public AudioInputs
{
public:
    QList<AudioInputDescription> inputs() const override { return list; }
    QByteArray defaultInputId() const override { return defaultId; }
    bool isFormatSupported(const QByteArray& id, const QAudioFormat& format) const override
    {
        bool known = false;
        for (const AudioInputDescription& input : list)
            known = known || input.id == id;
        // An id that is not in the list supports no format, even while `supported` is empty and
        // stands for any format.
        if (!known)
            return false;
        if (supported.empty())
            return true;
        for (const QAudioFormat& f : supported)
            if (sameFormat(f, format))
                return true;
        return false;
    }
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray& id,
                                                   const QAudioFormat& format) override
    {
        // An id that is not listed falls back on defaultId, and without a default there is no
        // stream. defaultId is not checked against the list, so a test that wants no input at all
        // has to clear both.
        QByteArray chosen;
        for (const AudioInputDescription& input : list)
            if (input.id == id)
                chosen = id;
        if (chosen.isEmpty())
            chosen = defaultId;
        if (chosen.isEmpty())
            return nullptr;
        auto stream = std::make_unique<FakeCaptureStream>(chosen, format, startFails);
        // The caller owns the stream. `last` is a QPointer, so it turns null when the dialog
        // deletes the stream, instead of dangling.
        last = stream.get();
        ++opened;
        return stream;
    }

    QList<AudioInputDescription> list;
    QByteArray defaultId;
    // Formats every input can record; empty: any.
    std::vector<QAudioFormat> supported;
    bool startFails = false;
    QPointer<FakeCaptureStream> last;
    int opened = 0;
};

// Playback is nothing but state changes here: no file is opened or decoded, and any non-empty
// source counts as media.
class FakeTakePlayer : public TakePlayer
{
public:
    using TakePlayer::TakePlayer;

    void setSource(const QUrl& url) override { source = url; }
    bool hasMedia() const override { return !source.isEmpty(); }
    bool hasOutputDevice() const override { return outputDevice; }
    QMediaPlayer::PlaybackState playbackState() const override { return m_state; }
    void play() override { setState(QMediaPlayer::PlayingState); }
    void pause() override { setState(QMediaPlayer::PausedState); }
    void stop() override { setState(QMediaPlayer::StoppedState); }

    // Playback reaches the end at `ms`.
    void playToEnd(qint64 ms)
    {
        // The position goes out before the stop, so the dialog already knows the final time when
        // it handles the end.
        emit positionChanged(ms);
        setState(QMediaPlayer::StoppedState);
    }

    QUrl source;
    bool outputDevice = true;

private:
    void setState(QMediaPlayer::PlaybackState state)
    {
        // As in the capture stream, repeating the current state sends no signal.
        if (state == m_state)
            return;
        m_state = state;
        emit playbackStateChanged(state);
    }

    QMediaPlayer::PlaybackState m_state = QMediaPlayer::StoppedState;
};

// A file that is missing or cannot be opened gives the same empty array as an empty file; the size
// checks in the tests catch both.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `frames` of 16-bit mono at one amplitude, alternating in sign.
QByteArray tone16(int frames, qint16 amplitude)
{
    // The bytes may start uninitialised because the loop writes both bytes of each frame.
    // tone16(3, 100) gives 100, -100, 100 in six bytes, so the loudest sample of a chunk has
    // exactly the requested amplitude.
    QByteArray bytes(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(i % 2 ? -amplitude : amplitude), bytes.data() + 2 * i);
    return bytes;
}

// Removes only files whose names begin like a take; others, such as earlier.wav in a test below,
// stay. A folder that does not exist lists nothing, so the call does no harm there.
void removeTakes(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("recordedAudio*")}, QDir::Files))
        dir.remove(name);
}

// The folder must exist already. An existing file is cut down to the one byte, by which a test can
// later tell that nobody overwrote it. A failed ASSERT leaves just this helper, and the calling
// test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

class AudioRecordingPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both paths are put together here without asking the dialog; the save test compares them
        // with the dialog's own. Takes are cleared before the test as well as after it, in case an
        // earlier run was cut short.
        temporary = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        recordings = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                     QStringLiteral("/Vellumkin/Audio/Recordings");
        removeTakes(temporary);
        removeTakes(recordings);
        inputs.list = {microphone("mic", QStringLiteral("Built-in Microphone"))};
        inputs.defaultId = "mic";
        MediaExport::setAudioInputCheck([this] { return !inputs.list.isEmpty(); });
    }
    void TearDown() override
    {
        // The installed check refers to this fixture, so it has to be taken out before the fixture
        // goes, or a later call would read a destroyed `inputs`.
        MediaExport::setAudioInputCheck({});
        removeTakes(temporary);
        removeTakes(recordings);
    }

    std::unique_ptr<AudioRecordingPopup> makeDialog()
    {
        // The dialog calls this function whenever it needs a player. The parent it passes in owns
        // the new player, and `players` just records it, with QPointers that turn null on
        // deletion.
        auto dialog = std::make_unique<AudioRecordingPopup>(&inputs, [this](QObject* parent) {
            auto* player = new FakeTakePlayer(parent);
            players.push_back(player);
            return player;
        });
        // Shown because isVisible() is false for children of a hidden window, and because the
        // tests on hiding and minimising need a visible one.
        dialog->show();
        return dialog;
    }

    FakeTakePlayer* player(AudioRecordingPopup& dialog)
    {
        // The cast is valid because the factory in makeDialog creates no other class of player.
        return static_cast<FakeTakePlayer*>(dialog.player());
    }

    // The microphone delivers `bytes` and the dialog's next drain takes them.
    void capture(const QByteArray& bytes)
    {
        ASSERT_TRUE(inputs.last);
        inputs.last->device.push(bytes);
        // The clock moves only when told to, so the drain happens within this call and a test can
        // check its effect on the next line.
        vktest::clock().advance(AudioRecordingPopup::kDrainIntervalMs);
    }

    // Records a take of `frames` frames through the buttons; the take's file.
    QString recordTake(AudioRecordingPopup& dialog, int frames = 4410)
    {
        // EXPECT is used here because ASSERT cannot appear in a function that returns a value. The
        // path is read after the stop and names the finished take; the default of 4410 frames is
        // 100 ms at 44100 Hz.
        dialog.recordButton()->click();
        EXPECT_TRUE(dialog.isRecording());
        capture(tone16(frames, 8000));
        dialog.recordButton()->click();
        EXPECT_FALSE(dialog.isRecording());
        return dialog.recordingPath();
    }

    QString temporary;
    QString recordings;
    FakeInputs inputs;
    std::vector<QPointer<FakeTakePlayer>> players;
};

// One flag, `settings`, stands for the device box, the refresh button and both format boxes, which
// are expected to be locked and released together.
struct Controls
{
    bool record, pauseRecording, play, pausePlayback, save, settings;
};

void expectControls(const AudioRecordingPopup& d, const Controls& c)
{
    EXPECT_EQ(d.recordButton()->isEnabled(), c.record);
    EXPECT_EQ(d.pauseRecordingButton()->isEnabled(), c.pauseRecording);
    EXPECT_EQ(d.playButton()->isEnabled(), c.play);
    EXPECT_EQ(d.pausePlaybackButton()->isEnabled(), c.pausePlayback);
    EXPECT_EQ(d.saveButton()->isEnabled(), c.save);
    EXPECT_EQ(d.deviceBox()->isEnabled(), c.settings);
    EXPECT_EQ(d.refreshButton()->isEnabled(), c.settings);
    EXPECT_EQ(d.sampleRateBox()->isEnabled(), c.settings);
    EXPECT_EQ(d.sampleFormatBox()->isEnabled(), c.settings);
}

bool showsIcon(const QPushButton* button, const QIcon& icon)
{
    // QIcon has no equality operator. Copies of one icon share a cache key, so equal keys mean the
    // button shows that very icon.
    return button->icon().cacheKey() == icon.cacheKey();
}

// The flags follow the order in Controls. kReady and kStopped differ only in play and save, which
// need a take to work on.
const Controls kReady{true, false, false, false, false, true};
const Controls kRecording{true, true, false, false, false, false};
const Controls kStopped{true, false, true, false, true, true};
// Play stays enabled during playback because a second click on it stops the player.
const Controls kPlaying{false, false, true, true, false, false};

TEST_F(AudioRecordingPopupTest, BuildsReadyWithTheFormatRowsHidden)
{
    auto d = makeDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Audio Recording"));
    EXPECT_EQ(d->saveButton()->text(), QStringLiteral("Save and Insert"));
    EXPECT_EQ(d->recordDurationLabel()->text(), QStringLiteral("00:00.000"));
    EXPECT_EQ(d->levelsDisplay()->size(), QSize(300, 20));
    // Hidden does not mean unused: the two boxes still hold the rate and the sample format that
    // the requested format is built from.
    EXPECT_FALSE(d->sampleRateBox()->isVisible());
    EXPECT_FALSE(d->sampleFormatBox()->isVisible());
    EXPECT_FALSE(d->refreshButton()->isVisible());
    EXPECT_TRUE(d->deviceBox()->isVisible());
    EXPECT_EQ(d->sampleRateBox()->currentText(), QStringLiteral("44100 Hz"));
    EXPECT_EQ(d->sampleFormatBox()->currentText(), QStringLiteral("Mono 16-Bits"));
    EXPECT_EQ(d->accessibleDescription(),
              QStringLiteral(
                  "Dialog for recording audio, reviewing it, and inserting it into the current "
                  "frame."));
    expectControls(*d, kReady);
    EXPECT_TRUE(showsIcon(d->recordButton(), d->recordIcon()));
    // A negative level makes the meter paint nothing at all, whereas 0 would draw silence with a
    // peak line at the left edge.
    EXPECT_EQ(d->levelsDisplay()->level(), -1.0);
    // Built on the default input in the requested format.
    ASSERT_TRUE(inputs.last);
    EXPECT_EQ(inputs.last->deviceId, QByteArray("mic"));
    EXPECT_TRUE(sameFormat(d->audioFormat(), formatOf(QAudioFormat::Int16, 44100, 1)));
}

TEST_F(AudioRecordingPopupTest, RequestedFormatComesFromTheFormatBoxes)
{
    struct Case
    {
        int rate;
        const char* format;
        QAudioFormat expected;
    };
    const Case cases[] = {
        {44100, "Mono 16-Bits", formatOf(QAudioFormat::Int16, 44100, 1)},
        {8000, "Mono 8-Bits", formatOf(QAudioFormat::UInt8, 8000, 1)},
        {48000, "Stereo 8-Bits", formatOf(QAudioFormat::UInt8, 48000, 2)},
        {96000, "Stereo 16-Bits", formatOf(QAudioFormat::Int16, 96000, 2)},
    };
    auto d = makeDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The rate is found by its item data and the format by its text. The checks wait until
        // both are set, since the first change alone gives a mixed format.
        d->sampleRateBox()->setCurrentIndex(d->sampleRateBox()->findData(c.rate));
        d->sampleFormatBox()->setCurrentText(QString::fromLatin1(c.format));
        EXPECT_TRUE(sameFormat(d->requestedAudioFormat(), c.expected))
            << describe(d->requestedAudioFormat());
        // A changed setting rebuilds the input in that format.
        EXPECT_TRUE(sameFormat(d->audioFormat(), c.expected));
    }
    // Index -1 leaves both boxes without a selection; the request must then fall back on 44100 Hz
    // mono 16-bit instead of a rate of zero.
    d->sampleRateBox()->setCurrentIndex(-1);
    d->sampleFormatBox()->setCurrentIndex(-1);
    EXPECT_TRUE(sameFormat(d->requestedAudioFormat(), formatOf(QAudioFormat::Int16, 44100, 1)));
}

// An input that cannot record 44100 Hz mono 16-bit, lists 16-bit among its sample formats and
// prefers 48000 Hz stereo: sample format outermost, then rate, then channels.
TEST_F(AudioRecordingPopupTest, FormatFallbackRunsInOrder)
{
    const QAudioFormat preferred = formatOf(QAudioFormat::Int16, 48000, 2);
    struct Case
    {
        const char* name;
        QList<QAudioFormat::SampleFormat> listed;
        std::vector<QAudioFormat> supported;
        QAudioFormat expected;
    };
    const QList<QAudioFormat::SampleFormat> all{QAudioFormat::UInt8, QAudioFormat::Int16,
                                                QAudioFormat::Int32, QAudioFormat::Float};
    // In the 32-bit case all four 16-bit combinations fail, then 32-bit is tried at 44100 mono,
    // 44100 stereo, 48000 mono and 48000 stereo, where it fits. 8-bit at 44100 mono is nearer in
    // rate but is not reached. In the last case the one supported rate, 22050, is not among those
    // tried, so the preferred format comes back although the input does not report it as
    // supported.
    const Case cases[] = {
        {"44100 stereo first",
         all,
         {formatOf(QAudioFormat::Int16, 48000, 2), formatOf(QAudioFormat::Int16, 48000, 1),
          formatOf(QAudioFormat::Int16, 44100, 2), formatOf(QAudioFormat::Int32, 44100, 1)},
         formatOf(QAudioFormat::Int16, 44100, 2)},
        {"then 48000 mono",
         all,
         {formatOf(QAudioFormat::Int16, 48000, 2), formatOf(QAudioFormat::Int16, 48000, 1),
          formatOf(QAudioFormat::Int32, 44100, 1)},
         formatOf(QAudioFormat::Int16, 48000, 1)},
        {"then 48000 stereo, before any other sample format",
         all,
         {formatOf(QAudioFormat::Int16, 48000, 2), formatOf(QAudioFormat::Int32, 44100, 1)},
         formatOf(QAudioFormat::Int16, 48000, 2)},
        {"then 32-bit before 8-bit",
         all,
         {formatOf(QAudioFormat::UInt8, 44100, 1), formatOf(QAudioFormat::Int32, 48000, 2)},
         formatOf(QAudioFormat::Int32, 48000, 2)},
        {"then 8-bit before float",
         all,
         {formatOf(QAudioFormat::Float, 44100, 1), formatOf(QAudioFormat::UInt8, 48000, 1)},
         formatOf(QAudioFormat::UInt8, 48000, 1)},
        {"sample formats the input does not list are not tried",
         {QAudioFormat::Int16, QAudioFormat::Float},
         {formatOf(QAudioFormat::Int32, 44100, 1), formatOf(QAudioFormat::Float, 48000, 1)},
         formatOf(QAudioFormat::Float, 48000, 1)},
        {"nothing fits: the preferred format",
         all,
         {formatOf(QAudioFormat::Int16, 22050, 1)},
         preferred},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioInputDescription usb = microphone("usb", QStringLiteral("USB Microphone"));
        usb.preferredFormat = preferred;
        usb.supportedSampleFormats = c.listed;
        inputs.list = {usb};
        inputs.defaultId = "usb";
        inputs.supported = c.supported;
        // Each case needs a new dialog, built after `inputs` is filled in, because the dialog
        // resolves its format and opens its stream while it is being built.
        auto d = makeDialog();
        const QAudioFormat resolved = d->resolveAudioFormat("usb");
        EXPECT_TRUE(sameFormat(resolved, c.expected)) << describe(resolved);
        EXPECT_TRUE(sameFormat(d->audioFormat(), c.expected));
        ASSERT_TRUE(inputs.last);
        EXPECT_TRUE(sameFormat(inputs.last->format, c.expected));
    }
    // No input at all: the requested format, unchanged.
    inputs.list.clear();
    inputs.defaultId.clear();
    auto d = makeDialog();
    EXPECT_TRUE(
        sameFormat(d->resolveAudioFormat(QByteArray()), formatOf(QAudioFormat::Int16, 44100, 1)));
}

TEST_F(AudioRecordingPopupTest, TakeNumbersSkipNamesInEitherFolder)
{
    QDir().mkpath(recordings);
    QDir().mkpath(temporary);
    // Number 1 is taken in the recordings folder alone, so the first take is number 2 although the
    // cache folder holds none. The numbers must be free in both, or the later copy would meet an
    // existing file.
    touch(recordings + QStringLiteral("/recordedAudio1.wav"));
    {
        // The inner block destroys this dialog before the folders are cleared and set up afresh
        // for the second half.
        auto d = makeDialog();
        EXPECT_EQ(d->recordingPath(), temporary + QStringLiteral("/recordedAudio2.wav"));
        recordTake(*d);
        QSignalSpy saved(d.get(), &AudioRecordingPopup::audioRecorded);
        d->saveButton()->click();
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved.first().first().toString(),
                  recordings + QStringLiteral("/recordedAudio2.wav"));
    }
    removeTakes(recordings);
    removeTakes(temporary);
    touch(recordings + QStringLiteral("/recordedAudio1.wav"));
    // With 1 taken in one folder and 2 in the other, the first number free in both is 3.
    touch(temporary + QStringLiteral("/recordedAudio2.wav"));
    auto d = makeDialog();
    EXPECT_EQ(d->recordingPath(), temporary + QStringLiteral("/recordedAudio3.wav"));
}

TEST_F(AudioRecordingPopupTest, InputsWithOneDescriptionAreBothListedAndTheChosenOneRecords)
{
    // The two inputs differ in nothing but their ids, so a choice made by the displayed text would
    // record from the wrong one.
    inputs.list = {microphone("front", QStringLiteral("USB Audio")),
                   microphone("rear", QStringLiteral("USB Audio"))};
    inputs.defaultId = "front";
    auto d = makeDialog();
    ASSERT_EQ(d->deviceBox()->count(), 2);
    EXPECT_EQ(d->deviceBox()->itemText(0), QStringLiteral("USB Audio"));
    EXPECT_EQ(d->deviceBox()->itemText(1), QStringLiteral("USB Audio"));
    EXPECT_EQ(d->deviceBox()->currentIndex(), 0);

    // The box starts at 0, so each step is a real change; setting the index it already has would
    // emit no signal. One start per stream shows that each choice opened a new one.
    for (int index : {1, 0, 1}) {
        SCOPED_TRACE(index);
        d->deviceBox()->setCurrentIndex(index);
        d->recordButton()->click();
        ASSERT_TRUE(inputs.last);
        EXPECT_EQ(inputs.last->deviceId, index == 0 ? QByteArray("front") : QByteArray("rear"));
        EXPECT_EQ(inputs.last->starts, 1);
        d->recordButton()->click();
    }
}

TEST_F(AudioRecordingPopupTest, RefreshingTheListWhileIdleChangesNeitherInputNorFormat)
{
    AudioInputDescription usb = microphone("usb", QStringLiteral("USB Microphone"));
    usb.preferredFormat = formatOf(QAudioFormat::Int16, 48000, 2);
    inputs.list = {microphone("mic", QStringLiteral("Built-in Microphone")), usb};
    auto d = makeDialog();
    d->deviceBox()->setCurrentIndex(1);
    AudioCaptureStream* input = d->audioInput();
    ASSERT_TRUE(input);
    const QAudioFormat format = d->audioFormat();
    // Counted in addition to comparing the pointer, because a new stream could be given the
    // address of a deleted one.
    const int opened = inputs.opened;

    // The input can no longer record what it did, and a new one comes first.
    inputs.supported = {formatOf(QAudioFormat::Int16, 48000, 2)};
    // This moves the chosen input from index 1 to 2. The refresh has to find it again by id, and
    // the shifted index must not be taken for a new choice that rebuilds the stream.
    inputs.list.prepend(microphone("hdmi", QStringLiteral("HDMI Input")));
    d->refreshButton()->click();

    EXPECT_EQ(d->deviceBox()->count(), 3);
    EXPECT_EQ(d->deviceBox()->currentData().toByteArray(), QByteArray("usb"));
    EXPECT_EQ(d->audioInput(), input);
    EXPECT_EQ(inputs.opened, opened);
    EXPECT_TRUE(sameFormat(d->audioFormat(), format));

    // The next take resolves again.
    d->recordButton()->click();
    // 44100 Hz mono is no longer supported, so starting a take resolves anew and arrives at 48000
    // Hz stereo.
    EXPECT_TRUE(sameFormat(d->audioFormat(), formatOf(QAudioFormat::Int16, 48000, 2)));
    d->recordButton()->click();
}

TEST_F(AudioRecordingPopupTest, ATakeFeedsTheWriterTheDurationAndTheMeter)
{
    auto d = makeDialog();
    d->recordButton()->click();
    ASSERT_TRUE(d->isRecording());
    expectControls(*d, kRecording);
    EXPECT_TRUE(showsIcon(d->recordButton(), d->stopIcon()));
    ASSERT_TRUE(inputs.last);
    EXPECT_EQ(inputs.last->state(), QAudio::ActiveState);

    // 4410 frames of 16-bit mono at 44100 Hz are 100 ms, at half scale.
    capture(tone16(4410, 16384));
    EXPECT_EQ(d->recordDurationLabel()->text(), QStringLiteral("00:00.100"));
    EXPECT_DOUBLE_EQ(d->levelsDisplay()->level(), 16384.0 / 32767);
    capture(tone16(4410, 8192));
    EXPECT_EQ(d->recordDurationLabel()->text(), QStringLiteral("00:00.200"));
    EXPECT_DOUBLE_EQ(d->levelsDisplay()->level(), 8192.0 / 32767);
    // The level follows the newest chunk down to 8192 while the peak still holds the louder 16384
    // from before.
    EXPECT_DOUBLE_EQ(d->levelsDisplay()->peak(), 16384.0 / 32767);

    // What the input holds when the user stops still goes into the take.
    inputs.last->device.push(tone16(441, 100));
    d->recordButton()->click();
    EXPECT_FALSE(d->isRecording());
    EXPECT_EQ(inputs.last->state(), QAudio::StoppedState);
    expectControls(*d, kStopped);
    EXPECT_TRUE(showsIcon(d->recordButton(), d->recordIcon()));
    EXPECT_EQ(d->levelsDisplay()->level(), -1.0);
    EXPECT_EQ(d->recordDurationLabel()->text(), QStringLiteral("00:00.210"));

    const QByteArray file = fileBytes(d->recordingPath());
    // A 44-byte header and 2 bytes for each of the 9261 frames make 18566 bytes. The data size
    // stored at offset 40 must be 18522; a header left as it was at the start of the take would
    // not match.
    ASSERT_EQ(file.size(), 44 + 2 * (4410 + 4410 + 441));
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 40), quint32(2 * 9261));
}

TEST_F(AudioRecordingPopupTest, PauseSuspendsAndResumesTheInput)
{
    auto d = makeDialog();
    d->recordButton()->click();
    capture(tone16(441, 1000));
    d->pauseRecordingButton()->click();
    EXPECT_EQ(inputs.last->state(), QAudio::SuspendedState);
    // The button shows what the next click will do: the record icon while suspended, the pause
    // icon while recording.
    EXPECT_TRUE(showsIcon(d->pauseRecordingButton(), d->recordIcon()));
    // A pause is no silence of the input.
    vktest::clock().advance(3000);
    EXPECT_TRUE(d->isRecording());
    d->pauseRecordingButton()->click();
    EXPECT_EQ(inputs.last->state(), QAudio::ActiveState);
    EXPECT_TRUE(showsIcon(d->pauseRecordingButton(), d->pauseIcon()));
    d->recordButton()->click();
}

TEST_F(AudioRecordingPopupTest, PlayTwiceStopsAndTheStoppedPlayerEnablesRecordAndSave)
{
    auto d = makeDialog();
    const QString take = recordTake(*d);
    d->playButton()->click();
    FakeTakePlayer* p = player(*d);
    EXPECT_EQ(p->playbackState(), QMediaPlayer::PlayingState);
    // The source is a file URL made from the path of the take just recorded.
    EXPECT_EQ(p->source, QUrl::fromLocalFile(take));
    expectControls(*d, kPlaying);
    EXPECT_TRUE(showsIcon(d->playButton(), d->stopIcon()));

    d->pausePlaybackButton()->click();
    EXPECT_EQ(p->playbackState(), QMediaPlayer::PausedState);
    EXPECT_TRUE(showsIcon(d->pausePlaybackButton(), d->playIcon()));
    d->pausePlaybackButton()->click();
    EXPECT_EQ(p->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_TRUE(showsIcon(d->pausePlaybackButton(), d->pauseIcon()));

    // This second click stops the player. The controls are expected to end up as they do when
    // playback reaches its end by itself, below, so both ways out must lead to the same state.
    d->playButton()->click();
    EXPECT_EQ(p->playbackState(), QMediaPlayer::StoppedState);
    expectControls(*d, kStopped);
    EXPECT_TRUE(showsIcon(d->playButton(), d->playIcon()));

    // Playing to the end ends the same way and shows where it got to.
    d->playButton()->click();
    p->playToEnd(100);
    expectControls(*d, kStopped);
    EXPECT_EQ(d->playbackDurationLabel()->text(), QStringLiteral("00:00.100"));

    // A new take starts on a new player: the old one held the file.
    const QPointer<FakeTakePlayer> held = p;
    d->recordButton()->click();
    EXPECT_TRUE(held.isNull());
    // One player from building the dialog and one for the new take; the two playbacks before
    // shared the first.
    EXPECT_EQ(players.size(), 2u);
    EXPECT_EQ(d->player(), players.back());
    EXPECT_EQ(d->playbackDurationLabel()->text(), QStringLiteral("00:00.000"));
    d->recordButton()->click();
}

TEST_F(AudioRecordingPopupTest, WithoutASoundOutputPlaySaysSoAndNothingStarts)
{
    auto d = makeDialog();
    recordTake(*d);
    FakeTakePlayer* p = player(*d);
    // Taken away after the dialog was built, so the dialog has to ask for an output device at the
    // moment of the click.
    p->outputDevice = false;
    vktest::userMessages().clear();

    d->playButton()->click();
    EXPECT_EQ(vktest::userMessages().texts(),
              std::vector<QString>{
                  QStringLiteral("The sound cannot be played: no sound output device was found.")});
    EXPECT_EQ(p->playbackState(), QMediaPlayer::StoppedState);
    // The source stays empty, so the check for an output comes before the take is handed to the
    // player.
    EXPECT_TRUE(p->source.isEmpty());
    expectControls(*d, kStopped);
    EXPECT_TRUE(showsIcon(d->playButton(), d->playIcon()));
}

TEST(AudioRecordingPopupDuration, ReadsMinutesSecondsAndMilliseconds)
{
    // 83456 ms is 1 minute, 23 seconds and 456 ms. Minutes do not roll over into hours, so 6000000
    // ms reads "100:00.000", and 59999 ms is not rounded up to a minute.
    const std::pair<qint64, const char*> cases[] = {
        {83456, "01:23.456"}, {5, "00:00.005"},        {0, "00:00.000"},
        {60000, "01:00.000"}, {6000000, "100:00.000"}, {59999, "00:59.999"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(AudioRecordingPopup::durationText(ms), QString::fromLatin1(text)) << ms;
}

TEST_F(AudioRecordingPopupTest, HidingDuringATakeFinishesAndDeletesItWhileSavedCopiesStay)
{
    auto d = makeDialog();
    recordTake(*d);
    QSignalSpy saved(d.get(), &AudioRecordingPopup::audioRecorded);
    d->saveButton()->click();
    ASSERT_EQ(saved.size(), 1);
    const QString savedCopy = saved.first().first().toString();
    const QByteArray savedBytes = fileBytes(savedCopy);

    d->recordButton()->click();
    capture(tone16(4410, 1000));
    // Read after the new take has begun, since the save before it moved the dialog on to another
    // number.
    const QString take = d->recordingPath();
    ASSERT_TRUE(QFile::exists(take));
    QPointer<FakeCaptureStream> input = inputs.last;
    // Hiding counts as leaving the dialog: the input stops, the writer finishes and the temporary
    // take is deleted, all before hide() returns. Copies in the recordings folder must be left
    // alone, which the byte comparison checks.
    d->hide();

    EXPECT_FALSE(d->isRecording());
    EXPECT_FALSE(d->writer()->isRecording());
    ASSERT_TRUE(input);
    EXPECT_EQ(input->state(), QAudio::StoppedState);
    EXPECT_FALSE(QFile::exists(take));
    EXPECT_EQ(fileBytes(savedCopy), savedBytes);

    // Shown again: ready, on the same path.
    d->show();
    expectControls(*d, kReady);
    // The take was deleted unsaved, so its number is free again and is used once more.
    EXPECT_EQ(d->recordingPath(), take);
}

// Minimising hides the window too, but the user has not left the dialog.
TEST_F(AudioRecordingPopupTest, MinimisingKeepsTheTakeRunning)
{
    auto d = makeDialog();
    d->recordButton()->click();
    capture(tone16(441, 1000));
    d->showMinimized();
    // Changes of the window state may arrive as events, so they are processed before the checks;
    // otherwise the dialog might not have seen the minimising yet.
    QApplication::processEvents();
    EXPECT_TRUE(d->isRecording());
    EXPECT_TRUE(QFile::exists(d->recordingPath()));
    d->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(d->isRecording());
    // Restoring shows the window again, and this must not put the dialog back to ready as showing
    // it after a hide does.
    expectControls(*d, kRecording);
    d->recordButton()->click();
}

TEST_F(AudioRecordingPopupTest, SaveCopiesIntoTheRecordingsFolderAndAnnouncesTheCopy)
{
    EXPECT_EQ(AudioRecordingPopup::recordingsFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                  QStringLiteral("/Vellumkin/Audio/Recordings"));
    EXPECT_EQ(AudioRecordingPopup::temporaryFolder(),
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation));

    auto d = makeDialog();
    const QString take = recordTake(*d, 44100);
    EXPECT_EQ(take, temporary + QStringLiteral("/recordedAudio1.wav"));
    const QByteArray recorded = fileBytes(take);
    ASSERT_EQ(recorded.size(), 44 + 88200);

    // The audio library takes the copy and closes the dialog from within the signal.
    QStringList announced;
    // The slot closes the dialog while the click on Save is still being handled. The copy must
    // therefore be complete before the signal goes out, because closing deletes the take it was
    // made from.
    QObject::connect(d.get(), &AudioRecordingPopup::audioRecorded, d.get(),
                     [&](const QString& path) {
                         announced << path;
                         d->accept();
                     });
    d->saveButton()->click();
    const QString copy = recordings + QStringLiteral("/recordedAudio1.wav");
    EXPECT_EQ(announced, QStringList{copy});
    // Compared inside EXPECT_TRUE so that a mismatch does not print two arrays of 88244 bytes.
    EXPECT_TRUE(fileBytes(copy) == recorded);
    // Closing discarded the temporary take after it was copied.
    EXPECT_FALSE(QFile::exists(take));
    expectControls(*d, kReady);
    // Number 1 now belongs to the saved copy, so the next take is number 2 even though the
    // temporary file is gone.
    EXPECT_EQ(d->recordingPath(), temporary + QStringLiteral("/recordedAudio2.wav"));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(AudioRecordingPopupTest, ATemporaryFileThatCannotBeCreatedIsReportedAndNothingStarts)
{
    auto d = makeDialog();
    QDir().mkpath(recordings);
    touch(recordings + QStringLiteral("/earlier.wav"));
    // The cache folder is a file now: nothing can be created inside it.
    ASSERT_TRUE(QDir(temporary).removeRecursively());
    // A file in the folder's place makes creation fail whatever rights the user has, which taking
    // away write permission would not do for root.
    touch(temporary);

    d->recordButton()->click();
    // The file is named with the reason: a file stands where a folder should be.
    ASSERT_EQ(vktest::userMessages().texts(),
              std::vector<QString>{kCannotSaveText + QDir::toNativeSeparators(d->recordingPath()) +
                                   QStringLiteral(" could not be written: Not a directory")});
    EXPECT_FALSE(d->isRecording());
    ASSERT_TRUE(inputs.last);
    // The file comes first and the input second, so when the file fails the microphone has not
    // been started and needs no stopping.
    EXPECT_EQ(inputs.last->starts, 0);
    expectControls(*d, kReady);
    EXPECT_TRUE(QFile::exists(recordings + QStringLiteral("/earlier.wav")));

    // The folder has to come back, for the retry below and for later tests, since TearDown removes
    // takes but would leave this file in the way.
    QFile::remove(temporary);
    QDir().mkpath(temporary);
    vktest::userMessages().clear();
    recordTake(*d);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(AudioRecordingPopupTest, WithoutAnAudioInputTheBoxIsEmptyAndRecordSaysSo)
{
    inputs.list.clear();
    // Cleared along with the list, because openStream would otherwise still hand out a stream for
    // the default id.
    inputs.defaultId.clear();
    auto d = makeDialog();
    EXPECT_EQ(d->deviceBox()->count(), 0);
    EXPECT_EQ(d->audioInput(), nullptr);
    // Record stays enabled without a microphone, so that the click can explain what is missing.
    d->recordButton()->click();
    EXPECT_EQ(vktest::userMessages().texts(), std::vector<QString>{kNoMicrophoneText});
    EXPECT_FALSE(d->isRecording());
    expectControls(*d, kReady);
    EXPECT_FALSE(QFile::exists(d->recordingPath()));
}

TEST_F(AudioRecordingPopupTest, AnInputThatGivesNoSoundWithinASecondEndsTheTake)
{
    auto d = makeDialog();
    d->recordButton()->click();
    // Stops one millisecond short of the limit: the take must still run here and end with the next
    // millisecond.
    vktest::clock().advance(AudioRecordingPopup::kFirstSoundTimeoutMs - 1);
    EXPECT_TRUE(d->isRecording());
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    vktest::clock().advance(1);

    EXPECT_FALSE(d->isRecording());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.startsWith(
        QStringLiteral("The microphone gave no sound.")));
    EXPECT_EQ(inputs.last->state(), QAudio::StoppedState);
    // Nothing to keep: no empty take, and the dialog is ready again.
    EXPECT_FALSE(QFile::exists(d->recordingPath()));
    expectControls(*d, kReady);

    // An input that did deliver in time is left alone.
    vktest::userMessages().clear();
    d->recordButton()->click();
    capture(tone16(441, 1000));
    // The limit concerns the first sound alone. Once a chunk has arrived, two further seconds
    // without data do not end the take.
    vktest::clock().advance(2000);
    EXPECT_TRUE(d->isRecording());
    d->recordButton()->click();
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(AudioRecordingPopupTest, AnInputThatFailsEndsTheTakeAndKeepsWhatItRecorded)
{
    auto d = makeDialog();
    d->recordButton()->click();
    capture(tone16(4410, 1000));
    // The state change reaches the dialog within this call. Sound has been recorded already, so
    // the result is a finished take that can be played and saved, not the ready state that follows
    // an input without any sound.
    inputs.last->breakDown();

    EXPECT_FALSE(d->isRecording());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    expectControls(*d, kStopped);
    const QByteArray file = fileBytes(d->recordingPath());
    ASSERT_EQ(file.size(), 44 + 8820);
    // The data size is right although the input broke down, so the header is completed on this way
    // out as well.
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 40), 8820u);

    // An input that cannot start at all is a take without sound.
    vktest::userMessages().clear();
    // openStream copies this flag into the stream it creates, so it has no effect on an existing
    // one; the click on Record must open a new stream for the start to fail.
    inputs.startFails = true;
    d->recordButton()->click();
    EXPECT_FALSE(d->isRecording());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.startsWith(
        QStringLiteral("The microphone gave no sound.")));
}

TEST_F(AudioRecordingPopupTest, ATakeTheWriterCannotHoldEndsWithAMessageAndKeepsItsData)
{
    auto d = makeDialog();
    // Each chunk is 8820 bytes. The first fits the limit of 10000; the second would make 17640, so
    // 1180 bytes of it are kept and the take ends. The limit covers the sound data and not the
    // header, hence 44 + 10000 below.
    d->writer()->setDataLimit(10000);
    d->recordButton()->click();
    capture(tone16(4410, 1000));
    EXPECT_TRUE(d->isRecording());
    capture(tone16(4410, 1000));

    EXPECT_FALSE(d->isRecording());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.startsWith(
        QStringLiteral("The recording stopped at the largest size")));
    expectControls(*d, kStopped);
    const QByteArray file = fileBytes(d->recordingPath());
    ASSERT_EQ(file.size(), 44 + 10000);
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 40), 10000u);
}

TEST_F(AudioRecordingPopupTest, ARecordingsFolderThatCannotBeMadeKeepsTheTakeAndSaysSo)
{
    auto d = makeDialog();
    const QString take = recordTake(*d);
    ASSERT_TRUE(QDir(recordings).removeRecursively());
    // A file under the folder's name keeps the folder from being created.
    touch(recordings);
    QSignalSpy saved(d.get(), &AudioRecordingPopup::audioRecorded);

    d->saveButton()->click();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(vktest::userMessages().texts(),
              std::vector<QString>{kCannotSaveText + QStringLiteral("The folder ") +
                                   QDir::toNativeSeparators(recordings) +
                                   QStringLiteral(" could not be created.")});
    // Still the state of a finished take: a failed save must not drop it, so Play and Save remain
    // enabled.
    expectControls(*d, kStopped);
    EXPECT_TRUE(QFile::exists(take));
    EXPECT_EQ(d->recordingPath(), take);

    // Save can be tried again once the folder can be made.
    QFile::remove(recordings);
    d->saveButton()->click();
    EXPECT_EQ(saved.size(), 1);
}

// A name taken in the recordings folder meanwhile keeps its file; the take moves on to the next
// number free in both folders and is saved under it, as a first take would have been.
TEST_F(AudioRecordingPopupTest, ANameTakenInTheRecordingsFolderMeanwhileIsNotOverwritten)
{
    auto d = makeDialog();
    const QString take = recordTake(*d);
    ASSERT_EQ(take, temporary + QStringLiteral("/recordedAudio1.wav"));
    const QByteArray recorded = fileBytes(take);
    const QString taken = recordings + QStringLiteral("/recordedAudio1.wav");
    // Created after the take got its number, so number 1 was free in both folders when it was
    // chosen and is taken only when Save comes to use it.
    touch(taken);
    QSignalSpy saved(d.get(), &AudioRecordingPopup::audioRecorded);

    d->saveButton()->click();
    EXPECT_EQ(fileBytes(taken), QByteArray("x"));
    const QString copy = recordings + QStringLiteral("/recordedAudio2.wav");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), copy);
    EXPECT_TRUE(fileBytes(copy) == recorded);
    // The temporary file moves to number 2 as well, so the take has one number in both folders.
    // With 1 and 2 in use the next is 3.
    EXPECT_TRUE(fileBytes(temporary + QStringLiteral("/recordedAudio2.wav")) == recorded);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    expectControls(*d, kReady);
    EXPECT_EQ(d->recordingPath(), temporary + QStringLiteral("/recordedAudio3.wav"));
}

// A copy that fails (here the disk takes no more than a few bytes, as a full one does) says why,
// and the take stays where Play and Save reach it: Save, tried again once there is room, saves it.
TEST_F(AudioRecordingPopupTest, ACopyThatFailsKeepsTheTakeForAnotherSaveAndSaysWhy)
{
    auto d = makeDialog();
    const QString take = recordTake(*d);
    const QByteArray recorded = fileBytes(take);
    const QString copy = recordings + QStringLiteral("/recordedAudio1.wav");
    QSignalSpy saved(d.get(), &AudioRecordingPopup::audioRecorded);

    // Going past the limit raises SIGXFSZ, which would end the process; ignored, the write fails.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    rlimit full = before;
    // 16 bytes are less than the WAV header alone, so a copy of any take runs into the limit.
    full.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    d->saveButton()->click();
    // The limit applies to the whole process, including what the test program itself writes to
    // files, so it is lifted right after the click and before any check can leave the test.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(saved.isEmpty());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const QString text = vktest::userMessages().shown[0].text;
    const QString named = kCannotSaveText + QDir::toNativeSeparators(copy) +
                          QStringLiteral(" could not be written: ");
    EXPECT_TRUE(text.startsWith(named)) << text.toStdString();
    // This is the system's own text for exceeding a file size limit; finding it shows that the
    // real reason is passed on.
    EXPECT_TRUE(text.contains(QStringLiteral("File too large"))) << text.toStdString();
    // Hidden files are listed too, so a partial copy under a name with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(recordings).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no part of a copy is left";
    expectControls(*d, kStopped);
    EXPECT_EQ(d->recordingPath(), take);
    EXPECT_TRUE(fileBytes(take) == recorded);

    vktest::userMessages().clear();
    // The limit is back to normal and the failed attempt left nothing behind, so the same take is
    // saved under the same name, number 1.
    d->saveButton()->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), copy);
    EXPECT_TRUE(fileBytes(copy) == recorded);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    expectControls(*d, kReady);
}

} // namespace
