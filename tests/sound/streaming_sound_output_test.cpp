/*
 * Drives StreamingSoundOutput through a fake sink and a hand-moved clock, so that what reaches the
 * audio layer can be compared byte for byte. A play asks the fixture's factory for a sink when
 * none fits the track's format, hands over what there is room for, and leaves the rest to a refill
 * every 20 ms of clock time. Tests steer this by setting the sink's free space, processed time or
 * error between steps, then advancing the clock. Sizes are in bytes, and a stereo 32-bit frame
 * takes 8 of them.
 */
#include "sound/streaming_sound_output.h"

#include "seams/manual_clock.h"
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

using Stereo32 = TSoundTrackT<TStereo32Sample>;

// Records what the device hands over; its processed time and free space are set by the test.
struct FakeSink : SoundSink
{
    SoundSinkFormat format;
    QByteArray pushed;
    std::vector<qint64> writes;
    // Room for 2097152 frames, so unless a test lowers it, a non-looping play hands over its whole
    // range at once.
    qint64 free = 1 << 24;
    qint64 accept = 1 << 30; // the most one write takes, whatever is free
    // Moves only when a test sets it or start() resets it; advancing the clock does not make the
    // sink hear anything.
    qint64 processed = 0;
    qint64 size = 0;
    // Outside the range of real volumes, so a sink that was given no volume is told apart from one
    // set to 0.
    double vol = -1;
    int err = kNoError;
    int starts = 0;
    // A fresh sink counts as stopped until start() is called, which is what makes the device start
    // it.
    bool stopped = true;

    bool start() override
    {
        ++starts;
        processed = 0;
        stopped = false;
        return true;
    }
    void stop() override { stopped = true; }
    bool isStopped() const override { return stopped; }
    qint64 write(const char* data, qint64 bytes) override
    {
        // Clipped to accept but not to free: a device that writes more than bytesFree() reported
        // shows up as surplus bytes in pushed.
        bytes = std::min(bytes, accept);
        pushed.append(data, bytes);
        writes.push_back(bytes);
        free -= bytes;
        return bytes;
    }
    qint64 bytesFree() const override { return free; }
    qint64 bufferSize() const override { return size; }
    void setBufferSize(qint64 bytes) override { size = bytes; }
    qint64 processedUSecs() const override { return processed; }
    void setVolume(double v) override { vol = v; }
    double volume() const override { return vol; }
    int error() const override { return err; }
};

struct StreamingOutputTest : testing::Test
{
    // The clock and the fields below are declared before the device, so they are built first and
    // outlive it; the device's two callbacks read them through this.
    ManualClock clock;
    std::vector<FakeSink*> sinks; // owned by the device
    bool refuse = false;
    qint64 sinkFree = 1 << 24; // free space of the sinks made from now on
    bool outputPresent = true; // whether the machine has an output device
    // The first callback makes a sink for a format, or returns null to play the part of a machine
    // that cannot open one; the second answers whether an output device exists.
    StreamingSoundOutput device{[this](const SoundSinkFormat& f) -> std::unique_ptr<SoundSink> {
                                    if (refuse)
                                        return nullptr;
                                    auto s = std::make_unique<FakeSink>();
                                    s->format = f;
                                    s->free = sinkFree;
                                    // A plain pointer does not keep the sink alive: once the
                                    // device has let a sink go, its entry here must not be read.
                                    sinks.push_back(s.get());
                                    return s;
                                },
                                [this] { return outputPresent; }};

    // Sample i holds (i, -i) so every frame is told apart.
    static std::unique_ptr<Stereo32> ramp(int n, int rate = 44100)
    {
        auto t = std::make_unique<Stereo32>(rate, n);
        for (int i = 0; i < n; ++i) {
            // Left and right are interleaved and scaled by 1000, so frame 3 holds 3000 and -3000.
            // A dropped, repeated or swapped frame changes the bytes.
            t->values()[2 * i] = i * 1000;
            t->values()[2 * i + 1] = -i * 1000;
        }
        return t;
    }
    // Bytes of frames from up to, but not including, to. QByteArray copies them, so the result
    // stays valid after the track is gone.
    static QByteArray frames(const Stereo32& t, int from, int to)
    {
        return QByteArray(reinterpret_cast<const char*>(t.getBuffer()) + from * 8, (to - from) * 8);
    }
    // The newest sink. At least one play must have made a sink before this is called.
    FakeSink& sink() { return *sinks.back(); }
};

TEST_F(StreamingOutputTest, AnEmptyRangePlaysNothing)
{
    auto t = ramp(100);
    // Both ends are 40, so there are no frames to hand over, yet the sink for the format is still
    // made.
    device.play(*t, 40, 40, false, false);
    EXPECT_FALSE(device.isPlaying());
    ASSERT_EQ(sinks.size(), 1u);
    EXPECT_TRUE(sink().pushed.isEmpty());
}

TEST_F(StreamingOutputTest, RangesArePutInOrderAndClampedIntoTheTrack)
{
    struct Case
    {
        long long s0, s1;
        int from, to;
    };
    // The sample at the range's end is not played, and neither is the track's last one.
    for (const Case& c : {Case{10, 30, 10, 30}, Case{30, 10, 10, 30}, Case{-5, 20, 0, 20},
                          Case{0, 100, 0, 99}, Case{90, 500, 90, 99}}) {
        SCOPED_TRACE(testing::Message() << c.s0 << " " << c.s1);
        auto t = ramp(100);
        ASSERT_TRUE(device.play(*t, c.s0, c.s1, false, false));
        t.reset(); // the device keeps its own copy
        auto again = ramp(100);
        EXPECT_EQ(sink().pushed, frames(*again, c.from, c.to));
        EXPECT_TRUE(device.isPlaying());
        // The tracks share one format, so the same sink serves each case and would otherwise still
        // hold the previous case's bytes.
        sink().pushed.clear();
    }
}

TEST_F(StreamingOutputTest, StreamingRefillsEveryTwentyMillisecondsAsSpaceFrees)
{
    auto t = ramp(1000);
    sinks.clear();
    device.play(*t, 0, 1000, false, false);
    FakeSink& s = sink();
    // 44100 * 80000 / 1000000 is 3528 frames, or 28224 bytes.
    EXPECT_EQ(s.size, 44100LL * 80000 / 1000000 * 8); // 80 ms of frames asked
    // The first play was only to get hold of the sink. With no room left, the second play on it
    // has to leave everything to the refills.
    s.free = 0;
    s.pushed.clear();
    ASSERT_TRUE(device.play(*t, 0, 1000, false, false));
    EXPECT_TRUE(s.pushed.isEmpty());
    s.free = 400 * 8;
    // One millisecond short of the refill, so the 400 free frames stay unused until the next step.
    clock.advance(19);
    EXPECT_TRUE(s.pushed.isEmpty());
    clock.advance(1);
    EXPECT_EQ(s.pushed, frames(*t, 0, 400));
    s.free = 10000 * 8;
    clock.advance(20);
    EXPECT_EQ(s.pushed, frames(*t, 0, 999));
    // Handed over, then heard: playing until the processed time covers the range.
    EXPECT_TRUE(device.isPlaying());
    // 999 frames last 22653 whole microseconds at 44100 Hz; at 22652 the sound is still playing,
    // at 22653 it has ended.
    s.processed = 999 * 1000000LL / 44100 - 1;
    EXPECT_TRUE(device.isPlaying());
    s.processed = 999 * 1000000LL / 44100;
    EXPECT_FALSE(device.isPlaying());
}

TEST_F(StreamingOutputTest, BytesTheSinkRefusesAreHandedOverAtTheNextRefill)
{
    auto t = ramp(1000);
    device.play(*t, 0, 1000, false, false);
    FakeSink& s = sink();
    s.pushed.clear();
    s.accept = 300 * 8; // the stream takes less than it said was free
    ASSERT_TRUE(device.play(*t, 0, 1000, false, false));
    EXPECT_EQ(s.pushed, frames(*t, 0, 300));
    // The play took 300 frames; the three refills take 300, 300 and the last 99, which makes 999.
    // The position must advance by what write() returned, not by what was offered.
    for (int k = 0; k < 3; ++k)
        clock.advance(20);
    EXPECT_EQ(s.pushed, frames(*t, 0, 999)) << "nothing lost, nothing twice";
}

TEST_F(StreamingOutputTest, LoopingWrapsAndKeepsPlayingPastTheRange)
{
    auto t = ramp(200);
    // Must be set before the play, because the factory copies it into the new sink; the play then
    // finds no room.
    sinkFree = 0;
    device.play(*t, 50, 150, true, false);
    FakeSink& s = sink();
    EXPECT_TRUE(s.pushed.isEmpty());
    s.free = 250 * 8;
    clock.advance(20);
    const QByteArray range = frames(*t, 50, 150);
    // The range is 100 frames and 250 are free: two full passes and the first 50 frames of a
    // third.
    EXPECT_EQ(s.pushed, range + range + range.left(50 * 8));
    s.processed = 10 * 100 * 1000000LL / 44100; // ten times the range
    EXPECT_TRUE(device.isPlaying());
    EXPECT_EQ(device.processedUSecs(), s.processed);
    EXPECT_TRUE(device.isLooping());
}

// stop() only ends the refills and the playing state, while stopPlayback() also stops the sink,
// dropping what it still holds.
TEST_F(StreamingOutputTest, StopEndsPlayingAtOnceStopPlaybackEndsTheSound)
{
    auto t = ramp(200);
    device.play(*t, 0, 200, true, false);
    FakeSink& s = sink();
    device.stop();
    EXPECT_FALSE(device.isPlaying());
    EXPECT_FALSE(s.stopped); // what it holds still sounds
    s.pushed.clear();
    clock.advance(100);
    EXPECT_TRUE(s.pushed.isEmpty());

    device.play(*t, 0, 200, true, false);
    device.stopPlayback();
    EXPECT_FALSE(device.isPlaying());
    EXPECT_TRUE(s.stopped);
    s.pushed.clear();
    clock.advance(100);
    EXPECT_TRUE(s.pushed.isEmpty());
    // A full sink would also receive nothing, so the count of armed timers is what shows that the
    // refill was cancelled.
    EXPECT_EQ(clock.armedCount(), 0);
}

TEST_F(StreamingOutputTest, OpenAndInstalledTellWhetherThereIsAnOutputCloseEndsTheSound)
{
    auto t = ramp(200);
    EXPECT_TRUE(device.supportsVolume());
    outputPresent = false;
    EXPECT_FALSE(device.installed()) << "no output device on the machine";
    EXPECT_FALSE(device.open(t.get()));
    outputPresent = true;
    EXPECT_TRUE(device.installed());
    EXPECT_TRUE(device.open(t.get()));
    EXPECT_FALSE(device.open(nullptr)) << "no track to play";
    EXPECT_TRUE(sinks.empty()) << "no audio resource before the first play";

    device.play(*t, 0, 200, true, false);
    FakeSink& s = sink();
    EXPECT_TRUE(device.close());
    EXPECT_FALSE(device.isPlaying());
    EXPECT_TRUE(s.stopped) << "the sound ends at once";
    s.pushed.clear();
    clock.advance(100);
    EXPECT_TRUE(s.pushed.isEmpty());
    EXPECT_EQ(clock.armedCount(), 0) << "no refill is left running";
    // The sink stays for the next play.
    s.free = sinkFree;
    // A looping play fills all the free space there is, so without the room given back above, this
    // play would push nothing.
    device.play(*t, 0, 50, false, false);
    EXPECT_EQ(sinks.size(), 1u);
    EXPECT_EQ(s.pushed, frames(*t, 0, 50));
}

TEST_F(StreamingOutputTest, ListenersAreKeptOnceEach)
{
    TSoundOutputDeviceListener a, b;
    device.attach(&a);
    device.attach(&a);
    device.attach(&b);
    EXPECT_EQ(device.listeners(), (std::set<TSoundOutputDeviceListener*>{&a, &b}));
    // Attaching twice counts once, so a single detach removes the listener. The second detach, and
    // the one of a listener that was not attached, change nothing.
    device.detach(&a);
    device.detach(&a);
    EXPECT_EQ(device.listeners(), (std::set<TSoundOutputDeviceListener*>{&b}));
    TSoundOutputDeviceListener never;
    device.detach(&never);
    EXPECT_EQ(device.listeners().size(), 1u);
}

// Rate, bits, channels and type come back as given and the sign flag comes back true, even for the
// fourth case, which goes in with false.
TEST(SoundOutputDevice, PreferredFormatsAreSignedOfTheAskedKind)
{
    struct Case
    {
        TSoundTrackFormat got;
        TSoundTrackFormat want;
    };
    const Case cases[] = {
        // The arguments come rate, channels, bits, type; the format keeps rate, bits, channels.
        {TSoundOutputDevice::getPreferredFormat(44100, 2, 32, 1), {44100, 32, 2, true, 1}},
        {TSoundOutputDevice::getPreferredFormat(8000, 1, 8, 1), {8000, 8, 1, true, 1}},
        {TSoundOutputDevice::getPreferredFormat(48000, 2, 32, 3), {48000, 32, 2, true, 3}},
        {TSoundOutputDevice::getPreferredFormat(TSoundTrackFormat(22050, 8, 1, false, 1)),
         {22050, 8, 1, true, 1}},
        {TSoundOutputDevice::getPreferredFormat(TSoundTrackFormat(96000, 24, 2, true, 1)),
         {96000, 24, 2, true, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.want.sampleRate << " Hz " << c.want.bitsPerSample);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST_F(StreamingOutputTest, SinkIsReplacedForAnotherFormatAndReusedForTheSame)
{
    auto a = ramp(100, 44100);
    auto b = ramp(100, 22050);
    auto c = ramp(100, 22050);
    device.play(*a, 0, 100, false, false);
    ASSERT_EQ(sinks.size(), 1u);
    // The first sink is checked before the second play, since that play replaces it and may
    // destroy it.
    EXPECT_EQ(sinks[0]->format.sampleRate, 44100);
    EXPECT_EQ(sinks[0]->format.sampleFormat, SoundSinkSampleFormat::Int32);
    EXPECT_EQ(sinks[0]->format.channelCount, 2);
    device.play(*b, 0, 100, false, false);
    ASSERT_EQ(sinks.size(), 2u);
    EXPECT_EQ(sinks[1]->format.sampleRate, 22050);
    // A nonzero time makes the reset visible: the next play starts the same sink again, and its
    // start() puts the time back to 0.
    sinks[1]->processed = 5000;
    EXPECT_EQ(device.processedUSecs(), 5000);
    device.play(*c, 0, 100, false, false);
    EXPECT_EQ(sinks.size(), 2u);
    EXPECT_EQ(sinks[1]->starts, 2);
    EXPECT_EQ(device.processedUSecs(), 0);
}

TEST_F(StreamingOutputTest, VolumeGoesToNewSinksAndToTheRunningOneOnlyWhenSet)
{
    auto t = ramp(100);
    // No sink exists yet, so the device has to remember the volume and apply it when the first one
    // is made.
    device.setVolume(0.3);
    device.play(*t, 0, 100, false, false);
    EXPECT_DOUBLE_EQ(sink().vol, 0.3);
    // Changes what getVolume() reports but not the running sink. The next play reuses that sink
    // and leaves it at 0.3, until setVolume() reaches it directly.
    device.prepareVolume(0.8);
    EXPECT_DOUBLE_EQ(sink().vol, 0.3);
    device.play(*t, 0, 100, false, false);
    EXPECT_DOUBLE_EQ(sink().vol, 0.3);
    EXPECT_DOUBLE_EQ(device.getVolume(), 0.8);
    device.setVolume(1.0);
    EXPECT_DOUBLE_EQ(sink().vol, 1.0);
}

TEST_F(StreamingOutputTest, ScrubSlicesAreFadedAtBothEnds)
{
    struct Case
    {
        int samples;
        int fade; // frames faded at each end
    };
    // 4 ms at 44100 Hz is 176 frames; slices under 8 ms fade over half their length.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{100, 50}, Case{352, 176}, Case{1470, 176}}) {
        SCOPED_TRACE(c.samples);
        // One sample more than the slice, because the track's last sample is not played.
        auto t = std::make_unique<Stereo32>(44100, c.samples + 1);
        for (int i = 0; i < 2 * (c.samples + 1); ++i)
            t->values()[i] = 1 << 30;
        // Ends the previous slice, so each case starts from a stopped sink rather than queueing
        // behind the last one.
        device.stopPlayback();
        if (!sinks.empty())
            sink().pushed.clear();
        ASSERT_TRUE(device.play(*t, 0, c.samples, false, true));
        const QByteArray& got = sink().pushed;
        ASSERT_EQ(got.size(), c.samples * 8);
        const auto* v = reinterpret_cast<const qint32*>(got.constData());
        for (int k = 0; k < c.samples; ++k) {
            // With 100 samples and a fade of 50, frame 0 is silent, frame 25 is at half, frame 50
            // is full and frame 99 is at 1/50. A fade of 0 enters neither branch, so nothing is
            // divided by zero.
            double g = 1.0;
            if (k < c.fade)
                g = double(k) / c.fade;
            else if (k >= c.samples - c.fade)
                g = double(c.samples - k) / c.fade;
            // The conversion drops the fraction, so the device has to truncate the scaled sample
            // too, not round it.
            ASSERT_EQ(v[2 * k], qint32((1 << 30) * g)) << k;
            ASSERT_EQ(v[2 * k + 1], qint32((1 << 30) * g)) << k;
        }
    }
    // A scrub starts no refill timer: what does not fit now is not played.
    EXPECT_EQ(clock.armedCount(), 0);
}

TEST_F(StreamingOutputTest, ScrubSlicesQueueBehindARunningSinkAndRestartAStoppedOne)
{
    auto t = ramp(1000);
    device.play(*t, 0, 100, false, true);
    ASSERT_EQ(sinks.size(), 1u);
    FakeSink& s = sink();
    // 8820 frames, or 70560 bytes, against the 3528 frames asked for in streaming.
    EXPECT_EQ(s.size, 44100 * 200000LL / 1000000 * 8); // 200 ms
    device.play(*t, 100, 200, false, true);
    // Starting again would reset the sink and cut off the first slice; instead its 100 frames and
    // the next 100 lie one after the other.
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.pushed.size(), 200 * 8);
    // Plays the part of a sink that stopped by itself. The next slice must start it again, but
    // needs no new sink.
    s.stopped = true;
    device.play(*t, 200, 300, false, true);
    EXPECT_EQ(s.starts, 2);
    EXPECT_EQ(sinks.size(), 1u);
}

TEST_F(StreamingOutputTest, LoopingSwitchedOnAfterTheRangeWasHandedOverRefillsFromItsStart)
{
    auto t = ramp(200);
    device.play(*t, 20, 60, false, false);
    FakeSink& s = sink();
    s.free = 30 * 8;
    s.pushed.clear();
    // All 40 frames were already handed over. The refill happens inside this call, without the
    // clock moving, and 30 free frames take samples 20 to 49.
    device.setLooping(true);
    EXPECT_EQ(s.pushed, frames(*t, 20, 50));
}

TEST_F(StreamingOutputTest, SinkErrorsEndPlayingButUnderrunsDoNot)
{
    auto t = ramp(500);
    device.play(*t, 0, 500, true, false);
    FakeSink& s = sink();
    // An underrun only means the sink ran dry for a moment, so the refill that sees it carries on.
    s.err = SoundSink::kUnderrun;
    clock.advance(20);
    EXPECT_TRUE(device.isPlaying());
    EXPECT_FALSE(device.hasError());
    s.err = 2;
    testing::internal::CaptureStderr();
    // The error is noticed by the refill, not when it occurs. The exact match on the captured text
    // also shows that it is reported once.
    clock.advance(20);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error 2\n");
    EXPECT_FALSE(device.isPlaying());
    EXPECT_TRUE(device.hasError());
    // The next play starts the same sink again.
    s.err = SoundSink::kNoError;
    EXPECT_TRUE(device.play(*t, 0, 500, false, false));
    EXPECT_FALSE(device.hasError());
    EXPECT_EQ(sinks.size(), 1u);
}

TEST_F(StreamingOutputTest, NoAudioOutputMeansNoPlay)
{
    // The factory now returns null, so the play has to fail without arming a timer, and the
    // processed time must read 0 with no sink to ask.
    refuse = true;
    auto t = ramp(100);
    EXPECT_FALSE(device.play(*t, 0, 100, false, false));
    EXPECT_FALSE(device.isPlaying());
    EXPECT_EQ(device.processedUSecs(), 0);
    EXPECT_EQ(clock.armedCount(), 0);
}

} // namespace
