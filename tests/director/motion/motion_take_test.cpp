// Takes of the motion session through the Director: the settings, the countdown and the record
// clock on the manual clock, the stop frame, the undo step, the controller button and the
// gesture, and the voice recorded from a fake microphone.
#include "director/motion_scene.h"
#include "director/one_microphone.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "director/motion/motion_take.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/audio_writer_wav.h"
#include "sound/recording_audio_inputs.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <limits>
#include <memory>

using namespace vkmotion;

namespace {

// A microphone whose bytes the test hands over; read in pull mode as the system's is.
class TakeMicDevice : public QIODevice
{
public:
    void push(const QByteArray& bytes) { pending += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, pending.size());
        memcpy(data, pending.constData(), size_t(n));
        pending.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pending;
};

class TakeMicStream : public AudioCaptureStream
{
public:
    explicit TakeMicStream(QAudioFormat f) : format(std::move(f)) {}
    QIODevice* start() override
    {
        device.open(QIODevice::ReadOnly);
        return &device;
    }
    void stop() override { device.close(); }
    void suspend() override {}
    void resume() override {}
    QAudio::State state() const override { return QAudio::ActiveState; }
    QAudio::Error error() const override { return QAudio::NoError; }

    QAudioFormat format;
    TakeMicDevice device;
};

class TakeMics : public OneMicrophone
{
public:
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray&,
                                                   const QAudioFormat& format) override
    {
        auto stream = std::make_unique<TakeMicStream>(format);
        last = stream.get();
        return stream;
    }
    TakeMicStream* last = nullptr;
};

// A controller whose buttons the test holds.
class HeldPad : public GamepadSource
{
public:
    HeldPad() { before = installGamepadSource(this); }
    ~HeldPad() override { installGamepadSource(before); }
    GamepadRaw read() override
    {
        GamepadRaw raw;
        raw.connected = true;
        raw.mapped = true;
        raw.buttons[0] = aHeld;
        return raw;
    }
    bool aHeld = false;
    GamepadSource* before = nullptr;
};

class CapturePanel : public MotionPanelLink
{
public:
    void refreshFromSelection() override { ++refreshes; }
    bool captureWindowOpen() const override { return windowOpen; }
    bool windowOpen = false;
    int refreshes = 0;
};

// 16-bit mono 44100 Hz samples of a ramp, as a microphone would hand them over.
QByteArray monoSamples(int count, int from = 1)
{
    QByteArray bytes(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint16>(qint16(from + i), bytes.data() + 2 * i);
    return bytes;
}

struct Take : MotionScene
{
    vktest::FakeMainWindow mainWindow;
    ManualClock& clock = vktest::clock();
    QTemporaryDir trackerDir{vktest::testTempDir() + QStringLiteral("/take-XXXXXX")};
    std::unique_ptr<MotionTracker> tracker;
    std::unique_ptr<Webcam> webcam;
    TakeMics mics;
    CapturePanel panel;

    void SetUp() override
    {
        MotionScene::SetUp();
        // No tracking library in the folder: the camera never sees the performer.
        tracker = std::make_unique<MotionTracker>(trackerDir.path());
        d.motion.tracker = tracker.get();
        webcam = std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
        d.motion.webcamSource = [this] { return webcam.get(); };
        d.motion.voiceInputs = &mics;
        d.setMainWindow(&mainWindow);
        d.setMotionPanel(&panel);
        d.fps = 24;
        d.soundClips = SoundClipStore();
        vktest::userMessages().clear();
        stage(elevenBoneStick(1));
    }
    void TearDown() override
    {
        d.setMotionCamera(false);
        d.setMotionPanel(nullptr);
        d.mainWindow = nullptr;
        d.soundClips = SoundClipStore();
        d.embeddedAudio.clear();
        MotionScene::TearDown();
        d.motion.voiceInputs = nullptr;
        tracker.reset();
        webcam.reset();
        d.fps = 12;
    }
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const auto& [frame, key] : d.layers[0].frames)
            out.push_back(frame);
        return out;
    }
    void startWithoutCountdown()
    {
        d.motionSettings.countdownEnabled = false;
        d.setMotionRecording(true);
    }
};

TEST_F(Take, SettingsClampAndClear)
{
    struct Case
    {
        int stopGiven;
        int stopShown;
    };
    for (const Case c : {Case{10, 10}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
        d.setMotionRecordStopFrame(c.stopGiven);
        EXPECT_EQ(d.motionRecordStopFrame(), c.stopShown) << c.stopGiven;
    }
    struct Button
    {
        int given;
        int stored;
    };
    for (const Button b : {Button{5, 0}, Button{7, 7}, Button{18, 18}, Button{19, 0}}) {
        d.setMotionRecordButton(b.given);
        EXPECT_EQ(d.motionRecordButton(), b.stored) << b.given;
    }
}

TEST_F(Take, VoiceOffsetRoundsToHundredthsAndSkipsNoChange)
{
    auto& store = mainWindow.store;
    struct Case
    {
        double given;
        double stored;
    };
    for (const Case c : {Case{1.234, 1.23}, Case{-2.5, -2.0}, Case{2.7, 2.0}, Case{0.005, 0.01}}) {
        d.setMotionVoiceOffsetSeconds(c.given);
        EXPECT_NEAR(d.motionVoiceOffsetSeconds(), c.stored, 1e-12) << c.given;
    }
    d.setMotionVoiceOffsetSeconds(1.23);
    const int written = store.syncCount();
    d.setMotionVoiceOffsetSeconds(1.2304);
    EXPECT_EQ(store.syncCount(), written);
    EXPECT_NEAR(d.motionVoiceOffsetSeconds(), 1.23, 1e-12);
}

TEST_F(Take, CountdownShowsThreeTwoOneASecondEachThenRecords)
{
    // The panel's Record, with the countdown on as a new project has it.
    ASSERT_TRUE(d.motionCountdownEnabled());
    d.setMotionRecording(true);
    ASSERT_TRUE(motionCameraOn(d));
    EXPECT_TRUE(d.motionCountdown());
    EXPECT_EQ(d.motionCountdownNumber(), 3);
    clock.advance(980);
    EXPECT_EQ(d.motionCountdownNumber(), 3);
    clock.advance(40); // 1020
    EXPECT_EQ(d.motionCountdownNumber(), 2);
    clock.advance(960); // 1980
    EXPECT_EQ(d.motionCountdownNumber(), 2);
    clock.advance(60); // 2040
    EXPECT_EQ(d.motionCountdownNumber(), 1);
    EXPECT_FALSE(d.motionRecording());
    clock.advance(900); // 2940
    EXPECT_FALSE(d.motionRecording());
    clock.advance(120); // 3060: the tick's 16 ms grain past 3 s
    EXPECT_FALSE(d.motionCountdown());
    EXPECT_TRUE(d.motionRecording());
    EXPECT_EQ(d.motionCountdownNumber(), 0);
}

TEST_F(Take, CountdownWaitsWhileTheScenePlays)
{
    d.setMotionRecording(true);
    d.playing = true;
    clock.advance(5000);
    EXPECT_EQ(d.motionCountdownNumber(), 3);
    d.playing = false;
    clock.advance(1020);
    EXPECT_EQ(d.motionCountdownNumber(), 2);
    // Record again cancels it.
    d.setMotionRecording(false);
    EXPECT_FALSE(d.motionCountdown());
    EXPECT_EQ(d.motionCountdownNumber(), 0);
    EXPECT_FALSE(d.motionRecording());
}

TEST_F(Take, StopFrameEndsTheTakeAfterItsFrame)
{
    d.setMotionRecordStopFrame(10);
    startWithoutCountdown();
    ASSERT_TRUE(d.motionRecording());
    clock.advance(2000);
    EXPECT_FALSE(d.motionRecording());
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Take, StopFrameBeforeThePlayheadRefuses)
{
    d.setMotionRecordStopFrame(10);
    d.playhead = 12;
    startWithoutCountdown();
    EXPECT_FALSE(d.motionRecording());
    EXPECT_EQ(d.motionRecordNotice(), QStringLiteral("Stop is before the current frame."));
    EXPECT_EQ(keys(), std::vector<int>{0});
    // A new stop frame clears the notice.
    d.setMotionRecordStopFrame(20);
    EXPECT_TRUE(d.motionRecordNotice().isEmpty());
}

TEST_F(Take, ALockedLayerRefusesTheTake)
{
    d.layers[std::size_t(d.activeLayer)].locked = true;
    startWithoutCountdown();
    EXPECT_FALSE(d.motionRecording());
    EXPECT_EQ(d.motionRecordNotice(), QStringLiteral("This layer is locked."));
    clock.advance(2000);
    EXPECT_EQ(keys(), std::vector<int>{0}) << "no key written";
}

TEST_F(Take, ALongTakeWithoutThePerformerKeysEveryFrame)
{
    startWithoutCountdown();
    ASSERT_TRUE(d.motionRecording());
    clock.advance(30'000);
    d.setMotionRecording(false);
    ASSERT_FALSE(d.motionRecording());
    // 30 s at 24 fps: frames 0 to 720, the last written at 30 s exactly.
    const std::vector<int> written = keys();
    ASSERT_EQ(written.size(), 721u);
    for (int i = 0; i <= 720; ++i)
        EXPECT_EQ(written[std::size_t(i)], i);
    // Every key holds the figure as it stood.
    for (const auto& [frame, key] : d.layers[0].frames)
        ASSERT_NE(key.findFigure(1), nullptr) << frame;
}

TEST_F(Take, OneUndoRestoresTheKeysAndRemovesTheVoice)
{
    d.motionSettings.recordVoice = true;
    d.layers[0].frames[40] = d.layers[0].frames[0];
    const std::vector<int> before = keys();
    const std::size_t undosBefore = Undo::instance().undos().size();
    startWithoutCountdown();
    ASSERT_NE(mics.last, nullptr);
    for (int i = 0; i < 10; ++i) {
        mics.last->device.push(monoSamples(441 * 4)); // 40 ms
        clock.advance(40);
    }
    d.setMotionRecording(false);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    EXPECT_EQ(d.soundClips.clips[0].keyframe.label, QStringLiteral("Voice"));
    EXPECT_EQ(d.soundClips.clips[0].start, 0);
    EXPECT_GT(keys().size(), before.size());
    ASSERT_EQ(Undo::instance().undos().size(), undosBefore + 1);

    Undo::instance().undoIt();
    EXPECT_EQ(keys(), before);
    EXPECT_TRUE(d.soundClips.clips.empty());
}

TEST_F(Take, AHeldControllerButtonTogglesOnce)
{
    HeldPad pad;
    d.motionSettings.countdownEnabled = false;
    d.setMotionRecordButton(9);
    d.setMotionCamera(true);
    pad.aHeld = true;
    clock.advance(100);
    EXPECT_TRUE(d.motionRecording());
    clock.advance(500); // still held: no second toggle
    EXPECT_TRUE(d.motionRecording());
    pad.aHeld = false;
    clock.advance(50);
    EXPECT_TRUE(d.motionRecording());
    pad.aHeld = true;
    clock.advance(50);
    EXPECT_FALSE(d.motionRecording());
}

TEST_F(Take, OpeningAProjectForgetsAHeldRecordButton)
{
    // The button was held at the last check before the project was opened: the opened project's
    // first press starts a take rather than counting as the old hold going on.
    HeldPad pad;
    d.motionSettings.countdownEnabled = false;
    d.setMotionRecordButton(9);
    // The settings travel with the bindings: a project without any opens with the defaults.
    d.motionBindingFor(1);
    const QString saved = trackerDir.path() + QStringLiteral("/record_button.vkproj");
    ASSERT_TRUE(d.saveProjectTo(saved));
    d.clearProject(1920, 1080);
    d.motion.recordButtonHeld = true;
    ASSERT_TRUE(d.openProject(saved));
    ASSERT_EQ(d.motionRecordButton(), 9);
    d.selectedFigures = {1};
    pad.aHeld = true; // pressed as the camera comes on: the first check sees it held
    d.setMotionCamera(true);
    clock.advance(100);
    EXPECT_TRUE(d.motionRecording());
}

TEST_F(Take, TheGestureStartsNothingWhileTheCaptureWindowIsOpen)
{
    d.motionSettings.countdownEnabled = false;
    d.setMotionCamera(true);
    panel.windowOpen = true;
    d.motion.filter.recordRequested = true;
    clock.advance(20);
    EXPECT_FALSE(d.motionRecording());
    EXPECT_FALSE(d.motion.filter.recordRequested);
    panel.windowOpen = false;
    d.motion.filter.recordRequested = true;
    clock.advance(20);
    EXPECT_TRUE(d.motionRecording());
}

TEST_F(Take, TheVoiceLandsAtItsOffset)
{
    // Offsets at 24 fps from frame 10: the clip's frame, the silence in front (in sample frames
    // at 44100 Hz) and the samples cut from the front.
    struct Case
    {
        double offset;
        int frame;
        int leadSamples;
        int cutSamples;
    };
    const Case cases[] = {
        {0.5, 22, 0, 0},
        {0.51, 22, 441, 0},
        {-1.0, 0, 0, 25725}, // 14/24 s of 44100 Hz
        {0.004, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        d.soundClips = SoundClipStore();
        d.embeddedAudio.clear();
        d.setMotionVoiceOffsetSeconds(c.offset);
        d.motion.recordStartFrame = 10;
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/v.wav");
        const int samples = 44100;
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setSampleRate(44100);
        format.setChannelCount(1);
        QByteArray wav = AudioWriterWAV::wavHeader(format, samples * 2) + monoSamples(samples);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wav);
        file.close();
        ASSERT_TRUE(d.attachMotionVoice(path));
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        EXPECT_EQ(d.soundClips.clips[0].start, c.frame);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.trimStartMs, 0);
        const QString key = d.soundClips.clips[0].keyframe.path.mid(11);
        const QByteArray stored = d.projectAudioBytes(key);
        ASSERT_EQ(stored.size(), 44 + 2 * (samples + c.leadSamples - c.cutSamples));
        // The first sample after the silence is the ramp's value at the cut.
        const qint16 first = qFromLittleEndian<qint16>(stored.constData() + 44 + 2 * c.leadSamples);
        EXPECT_EQ(first, qint16(1 + c.cutSamples));
        if (c.leadSamples > 0) {
            EXPECT_EQ(qFromLittleEndian<qint16>(stored.constData() + 44), 0);
        }
    }
}

TEST_F(Take, AVoiceWithAnExtraChunkIsTrimmedAsAClip)
{
    // A LIST chunk before the data: not the plain layout the rewrite reads, so the clip's own
    // trim places it. From frame 10 at 24 fps, -1 s lands 7/12 s before the start (583 ms);
    // +0.51 s lands at 0.9267 s, frame 22.24, rounded to 22.
    struct Case
    {
        double offset;
        int frame;
        int trimMs;
    };
    for (const Case c : {Case{-1.0, 0, 583}, Case{0.51, 22, 0}}) {
        SCOPED_TRACE(c.offset);
        d.soundClips = SoundClipStore();
        d.embeddedAudio.clear();
        d.setMotionVoiceOffsetSeconds(c.offset);
        d.motion.recordStartFrame = 10;
        const QByteArray data = monoSamples(44100);
        QByteArray wav("RIFF");
        QByteArray list("LIST\x04\0\0\0INFO", 12);
        const quint32 riff = quint32(4 + 24 + list.size() + 8 + data.size());
        auto le32 = [](quint32 v) {
            QByteArray b(4, 0);
            qToLittleEndian<quint32>(v, b.data());
            return b;
        };
        auto le16 = [](quint16 v) {
            QByteArray b(2, 0);
            qToLittleEndian<quint16>(v, b.data());
            return b;
        };
        wav += le32(riff) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(44100) + le32(88200) +
               le16(2) + le16(16) + list + "data" + le32(quint32(data.size())) + data;
        QTemporaryDir dir;
        QFile file(dir.path() + QStringLiteral("/v.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wav);
        file.close();
        ASSERT_TRUE(d.attachMotionVoice(file.fileName()));
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        EXPECT_EQ(d.soundClips.clips[0].start, c.frame);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.trimStartMs, c.trimMs);
        // The bytes are stored as they came.
        EXPECT_EQ(d.projectAudioBytes(d.soundClips.clips[0].keyframe.path.mid(11)), wav);
    }
}

TEST_F(Take, AnEmptyVoiceAttachesNothingAndLeavesNoFile)
{
    d.motionSettings.recordVoice = true;
    startWithoutCountdown();
    const QString folder = d.motion.voiceFolder ? d.motion.voiceFolder->path() : QString();
    ASSERT_FALSE(folder.isEmpty());
    clock.advance(200);
    d.setMotionRecording(false);
    EXPECT_TRUE(d.soundClips.clips.empty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(Take, TheVoiceIsWrittenInAPrivateFolder)
{
    d.motionSettings.recordVoice = true;
    startWithoutCountdown();
    ASSERT_TRUE(d.motion.voiceFolder);
    const QFileInfo folder(d.motion.voiceFolder->path());
    const QFileInfo file(d.motion.voicePath);
    EXPECT_EQ(file.absolutePath(), folder.absoluteFilePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                      QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(file.exists());
    d.setMotionRecording(false);
}

TEST_F(Take, AVoiceThatCannotBeAddedIsKeptAndItsPlaceTold)
{
    d.motionSettings.recordVoice = true;
    startWithoutCountdown();
    ASSERT_NE(mics.last, nullptr);
    // A voice too short for the cut its offset asks for.
    d.setMotionVoiceOffsetSeconds(-2.0);
    mics.last->device.push(monoSamples(441));
    clock.advance(100);
    d.setMotionRecording(false);
    EXPECT_TRUE(d.soundClips.clips.empty());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const QString text = vktest::userMessages().shown[0].text;
    const QString folder = QDir::toNativeSeparators(motionVoiceKeepFolder());
    ASSERT_TRUE(text.contains(folder)) << text.toStdString();
    const QString kept = text.mid(text.indexOf(folder)).chopped(1);
    QFile file(QDir::fromNativeSeparators(kept));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kept.toStdString();
    EXPECT_EQ(file.size(), 44 + 441 * 2);
    file.remove();
}

// A voice file on a disk that holds `room` bytes of it in all and then refuses, as a full disk
// does: part of a write, then nothing, with the reason.
class FullDiskFile : public QFile
{
public:
    using QFile::QFile;
    qint64 room = std::numeric_limits<qint64>::max();

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 left = std::max<qint64>(0, room - pos());
        if (left == 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QFile::writeData(data, std::min(length, left));
    }
};

// Puts the voice of every take on that disk for its lifetime; the last file made stays in reach.
struct FullDisk
{
    FullDiskFile* file = nullptr;
    qint64 room = std::numeric_limits<qint64>::max();
    FullDisk()
    {
        AudioWriterWAV::setFileMaker([this](const QString& path) {
            auto made = std::make_unique<FullDiskFile>(path);
            made->room = room;
            file = made.get();
            return made;
        });
    }
    ~FullDisk() { AudioWriterWAV::setFileMaker({}); }
};

// The disk fills up while the voice is written: the take keeps what was written and says so.
TEST_F(Take, AVoiceCutShortByAFailedWriteIsTold)
{
    struct Case
    {
        const char* name;
        int samplesBefore;   // written before the disk fills up
        qint64 limit;        // the largest file the disk then takes
        bool attached;       // a voice clip reaches the scene
        const char* message; // what the person is told
    };
    const Case cases[] = {
        {"part of the voice written", 441, 2000, true,
         "The voice of the take could not all be written (is the disk full?). It was added up to "
         "where the writing stopped."},
        {"nothing written", 0, 44, false,
         "The voice of the take could not be written (is the disk full?). The take has no "
         "voice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullDisk disk;
        d.soundClips = SoundClipStore();
        d.embeddedAudio.clear();
        vktest::userMessages().clear();
        d.motionSettings.recordVoice = true;
        startWithoutCountdown();
        ASSERT_NE(mics.last, nullptr);
        ASSERT_NE(disk.file, nullptr) << "the voice is written to the disk given";
        if (c.samplesBefore > 0) {
            mics.last->device.push(monoSamples(c.samplesBefore));
            clock.advance(50);
        }
        disk.file->room = c.limit;
        mics.last->device.push(monoSamples(4410));
        clock.advance(50);
        d.setMotionRecording(false);

        EXPECT_EQ(d.soundClips.clips.size(), c.attached ? 1u : 0u);
        if (c.attached && !d.soundClips.clips.empty()) {
            const QByteArray stored =
                d.projectAudioBytes(d.soundClips.clips[0].keyframe.path.mid(11));
            EXPECT_GE(stored.size(), 44 + 2 * c.samplesBefore);
            EXPECT_LE(stored.size(), qsizetype(c.limit));
        }
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        EXPECT_EQ(vktest::userMessages().shown[0].text, QString::fromUtf8(c.message));
    }
}

// A microphone that is not there, records no format the voice takes, or does not start.
class FailingMics : public TakeMics
{
public:
    QList<AudioInputDescription> inputs() const override
    {
        return none ? QList<AudioInputDescription>{} : TakeMics::inputs();
    }
    bool isFormatSupported(const QByteArray& id, const QAudioFormat& format) const override
    {
        return !noFormat && TakeMics::isFormatSupported(id, format);
    }
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray& id,
                                                   const QAudioFormat& format) override
    {
        if (noStream)
            return nullptr;
        return TakeMics::openStream(id, format);
    }
    bool none = false;
    bool noFormat = false;
    bool noStream = false;
};

// Each way the voice cannot start is said once, when the take starts, with its reason; the take
// itself runs and ends as without a voice.
TEST_F(Take, AVoiceThatCannotStartIsToldOnceAndTheTakeGoesOn)
{
    struct Case
    {
        const char* name;
        std::function<void(FailingMics&)> arrange;
        QString reason; // how the message goes on after its fixed start
    };
    const QString blockedTemp = vktest::testTempDir() + QStringLiteral("/temp-is-a-file");
    std::unique_ptr<FullDisk> fullDisk;
    const Case cases[] = {
        {"no microphone", [](FailingMics& m) { m.none = true; },
         QStringLiteral("no microphone was found.")},
        {"no format", [](FailingMics& m) { m.noFormat = true; },
         QStringLiteral("the microphone Microphone does not record 16-bit sound.")},
        {"microphone does not start", [](FailingMics& m) { m.noStream = true; },
         QStringLiteral("the microphone Microphone could not be started.")},
        {"no temporary folder",
         [&](FailingMics&) {
             QFile file(blockedTemp);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             qputenv("TMPDIR", blockedTemp.toLocal8Bit());
         },
         QStringLiteral("no folder could be made for it in ") +
             QDir::toNativeSeparators(blockedTemp)},
        {"file refused by a full disk",
         [&](FailingMics&) {
             fullDisk = std::make_unique<FullDisk>();
             fullDisk->room = 16;
         },
         QStringLiteral("its file could not be written (No space left on device).")},
    };
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingMics failing;
        d.motion.voiceInputs = &failing;
        d.soundClips = SoundClipStore();
        vktest::userMessages().clear();
        d.motionSettings.recordVoice = true;
        c.arrange(failing);
        startWithoutCountdown();
        if (fullDisk) {
            EXPECT_NE(fullDisk->file, nullptr) << "the voice file was made on the full disk";
        }
        fullDisk.reset();
        if (hadTemp)
            qputenv("TMPDIR", oldTemp);
        else
            qunsetenv("TMPDIR");
        ASSERT_TRUE(d.motionRecording()) << "the take runs";
        EXPECT_FALSE(d.motion.voiceWriter);
        QCoreApplication::processEvents();
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        const QString text = vktest::userMessages().shown[0].text;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("This take is recorded without voice: ") + c.reason))
            << text.toStdString();
        clock.advance(500);
        EXPECT_GT(d.playhead, 0) << "keys are written";
        d.setMotionRecording(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.soundClips.clips.empty());
        EXPECT_EQ(vktest::userMessages().shown.size(), 1u) << "told once, nothing at the end";
        d.motion.voiceInputs = &mics;
    }
    QFile::remove(blockedTemp);
}

TEST_F(Take, AStalledMicrophoneFallsBackToTheRecordClock)
{
    d.motionSettings.recordVoice = true;
    startWithoutCountdown();
    ASSERT_NE(mics.last, nullptr);
    // The microphone delivers nothing at all: after half a second the record clock leads.
    clock.advance(2000);
    EXPECT_GE(d.playhead, 47);
    EXPECT_LE(d.playhead, 49);
    d.setMotionRecording(false);
}

// A sound output that started and then stopped moving, as a lost device does.
class StalledOutput : public TSoundOutputDevice
{
public:
    bool isPlaying() const override { return true; }
    long long processedUSecs() const override { return 1000; }
};

TEST_F(Take, AStalledSoundOutputFallsBackToTheRecordClock)
{
    StalledOutput output;
    TSoundOutputDevice* before = d.soundOutput;
    d.soundOutput = &output;
    startWithoutCountdown();
    ASSERT_TRUE(d.motionRecording());
    // The take follows the scene audio, which reports 1 ms played and no more.
    d.motion.recordFollowsSound = true;
    d.motion.soundtrackFrames = 10'000;
    clock.advance(2000);
    EXPECT_GE(d.playhead, 47);
    EXPECT_LE(d.playhead, 49);
    EXPECT_FALSE(d.motionRecordFollowsSound());
    d.setMotionRecording(false);
    d.soundOutput = before;
}

// A sound output that refuses to play, as one without a device does.
class RefusingOutput : public TSoundOutputDevice
{
public:
    bool play(const TSoundTrack&, long long, long long, bool, bool) override { return false; }
};

// A take that would follow the scene audio on an output that cannot play it goes on by its record
// clock, and the performer is told once why the scene is silent.
TEST_F(Take, SceneAudioThatCannotPlayIsToldOnceAndTheTakeGoesOn)
{
    RefusingOutput output;
    TSoundOutputDevice* before = d.soundOutput;
    d.soundOutput = &output;
    d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 44100 * 10, true, 1));
    d.hasSoundTrack = true;
    d.soundState->noOutputReported = false;
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        d.setPlayheadAt(0, true, false);
        startWithoutCountdown();
        ASSERT_TRUE(d.motionRecording());
        EXPECT_FALSE(d.motionRecordFollowsSound());
        QCoreApplication::processEvents();
        clock.advance(1000);
        EXPECT_GE(d.playhead, 23) << "the record clock leads";
        EXPECT_LE(d.playhead, 25);
        d.setMotionRecording(false);
    }
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].text,
              QStringLiteral("The sound cannot be played: no sound output device was found."));
    d.soundTrack.reset();
    d.hasSoundTrack = false;
    d.soundOutput = before;
}

TEST_F(Take, TheVoiceClockPacesTheTake)
{
    d.motionSettings.recordVoice = true;
    startWithoutCountdown();
    ASSERT_NE(mics.last, nullptr);
    // A second of voice arrives over a record clock of 400 ms: the take follows the voice.
    for (int i = 0; i < 10; ++i) {
        mics.last->device.push(monoSamples(4410));
        clock.advance(40);
    }
    EXPECT_EQ(d.playhead, 25); // frame 24 written at 1 s of voice
    d.setMotionRecording(false);
}

// A take that follows the scene's audio is the one sound heard: the stop-motion panel's sound and
// the sound tab's previews stop as it starts. Inside a clip edit the scene's audio is not the
// clip's: the take goes by its record clock and plays nothing of it.
TEST_F(Take, TheScenesAudioUnderATakeIsTheOneSoundHeard)
{
    struct Speakers : TSoundOutputDevice
    {
        int plays = 0;
        bool playingNow = false;
        bool play(const TSoundTrack&, long long, long long, bool, bool) override
        {
            ++plays;
            return playingNow = true;
        }
        void stopPlayback() override { playingNow = false; }
        bool isPlaying() const override { return playingNow; }
        long long processedUSecs() const override { return playingNow ? 1000 : 0; }
    };
    struct SoundTab : vktest::FakeProperties
    {
        int stops = 0;
        void stopAllSounds() override { ++stops; }
    };
    Speakers output;
    Speakers panelSpeakers;
    SoundTab soundTab;
    TSoundOutputDevice* before = d.soundOutput;
    d.soundOutput = &output;
    d.setProperties(&soundTab);
    d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 44100 * 10, true, 1));
    d.hasSoundTrack = true;
    StopMotionHost& host = StopMotionHost::instance();
    host.reset();
    host.setSoundOutput(&panelSpeakers);
    host.setSound(
        vktest::writeTempFile(QStringLiteral("take.wav"), vktest::silentWav(44100, 44100)));
    for (const bool inClip : {false, true}) {
        SCOPED_TRACE(inClip ? "inside a clip edit" : "in the scene");
        d.editingClip = inClip;
        output.plays = 0;
        ASSERT_TRUE(host.playSoundFrom(0, 24));
        soundTab.stops = 0;
        d.setPlayheadAt(0, true, false);
        startWithoutCountdown();
        ASSERT_TRUE(d.motionRecording());
        EXPECT_EQ(d.motionRecordFollowsSound(), !inClip);
        EXPECT_EQ(output.plays, inClip ? 0 : 1);
        if (!inClip) {
            EXPECT_FALSE(panelSpeakers.playingNow) << "the panel's sound plays on under the take";
            EXPECT_GE(soundTab.stops, 1) << "the sound tab's previews play on under the take";
        }
        d.setMotionRecording(false);
        host.stopAllSounds();
    }
    d.editingClip = false;
    d.setProperties(nullptr);
    host.reset();
    d.soundTrack.reset();
    d.hasSoundTrack = false;
    d.soundOutput = before;
}

} // namespace
