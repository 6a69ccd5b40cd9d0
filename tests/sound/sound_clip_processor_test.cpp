// The worker that processes clips: results come back on the GUI thread's event loop, a stretch is
// kept for what it depends on alone (source, trim, pitch, speed), and a request that a newer one
// replaces brings nothing back.
#include "sound/sound_clip_processor.h"

#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

std::shared_ptr<const TSoundTrack> toneSource(double seconds)
{
    const int n = int(44100 * seconds);
    auto t = std::make_shared<TSoundTrackT<TStereo32Sample>>(44100, n);
    for (int i = 0; i < n; ++i) {
        const qint32 v = qint32(4e8 * std::sin(2 * M_PI * 440.0 * i / 44100));
        t->values()[2 * i] = v;
        t->values()[2 * i + 1] = v;
    }
    return t;
}

// Everything that arrives until nothing is pending, as the GUI thread sees it.
std::vector<SoundClipProcessor::Result> settle(SoundClipProcessor& p)
{
    std::vector<SoundClipProcessor::Result> all;
    QSignalSpy spy(&p, &SoundClipProcessor::resultsReady);
    for (int turns = 0; turns < 2000 && (p.anyPending() || spy.isEmpty()); ++turns) {
        p.waitForResult(20);
        QCoreApplication::processEvents();
        for (auto& r : p.takeResults())
            all.push_back(std::move(r));
        if (!p.anyPending() && !all.empty())
            break;
    }
    QCoreApplication::processEvents();
    for (auto& r : p.takeResults())
        all.push_back(std::move(r));
    return all;
}

bool sameSamples(const TSoundTrack& a, const TSoundTrack& b)
{
    return a.getSampleCount() == b.getSampleCount() &&
           std::memcmp(a.getBuffer(), b.getBuffer(), size_t(a.getSampleCount()) * 8) == 0;
}

} // namespace

TEST(SoundClipProcessor, AResultArrivesOnTheEventLoopAndIsTheWholeChain)
{
    SoundClipProcessor p;
    const auto source = toneSource(1.0);
    SoundFx::ClipSettings s;
    s.pitchSemitones = 3;
    s.fadeInMs = 100;
    QSignalSpy spy(&p, &SoundClipProcessor::resultsReady);
    p.request(7, 99, source, s);
    EXPECT_EQ(p.pendingKey(7), 99u);
    EXPECT_TRUE(p.anyPending());
    const auto results = settle(p);
    ASSERT_EQ(results.size(), 1u);
    // The signal comes by a queued call, which a loaded machine may deliver a little later.
    if (spy.count() == 0)
        spy.wait(2000);
    EXPECT_GE(spy.count(), 1) << "the GUI thread is told";
    EXPECT_EQ(results[0].clipId, 7);
    EXPECT_EQ(results[0].key, 99u);
    ASSERT_TRUE(results[0].track);
    const std::unique_ptr<TSoundTrack> whole(SoundFx::processClip(source.get(), s));
    EXPECT_TRUE(sameSamples(*results[0].track, *whole));
    EXPECT_EQ(p.pendingKey(7), 0u);
    EXPECT_DOUBLE_EQ(p.progress(), 1.0);
    EXPECT_EQ(p.stretchRuns(), 1);
}

TEST(SoundClipProcessor, EffectsAfterTheStretchReuseTheKeptStretch)
{
    SoundClipProcessor p;
    const auto source = toneSource(1.0);
    SoundFx::ClipSettings s;
    s.pitchSemitones = 2;
    p.request(1, 1, source, s);
    settle(p);
    ASSERT_EQ(p.stretchRuns(), 1);
    struct Row
    {
        const char* name;
        void (*change)(SoundFx::ClipSettings&);
        int runsAfter;
    };
    const Row rows[] = {
        {"fade", [](SoundFx::ClipSettings& c) { c.fadeOutMs = 300; }, 1},
        {"pan", [](SoundFx::ClipSettings& c) { c.panStart = -50; }, 1},
        {"tone", [](SoundFx::ClipSettings& c) { c.toneDb = 5; }, 1},
        {"reverb", [](SoundFx::ClipSettings& c) { c.reverbMixPercent = 20; }, 1},
        {"speed", [](SoundFx::ClipSettings& c) { c.speedPercent = 120; }, 2},
        {"trim", [](SoundFx::ClipSettings& c) { c.trimStartMs = 100; }, 3},
        {"pitch", [](SoundFx::ClipSettings& c) { c.pitchSemitones = 4; }, 4},
        {"the pitch before", [](SoundFx::ClipSettings& c) { c.pitchSemitones = 2; }, 4},
    };
    quint64 key = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.change(s);
        p.request(1, ++key, source, s);
        const auto results = settle(p);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].track);
        const std::unique_ptr<TSoundTrack> whole(SoundFx::processClip(source.get(), s));
        EXPECT_TRUE(sameSamples(*results[0].track, *whole));
        EXPECT_EQ(p.stretchRuns(), row.runsAfter);
    }
    // The same key again, already made: the caller holds it; a new request is a new job.
    p.request(2, 50, source, s);
    settle(p);
    EXPECT_EQ(p.stretchRuns(), 4) << "another clip with the same stretch shares it";
}

// Clips of one source with the same settings, with and without a stretch, get one processed track
// between them while any of them holds it; once none does, it is made again, whole.
TEST(SoundClipProcessor, ClipsOfOneSourceAndSettingsShareOneTrack)
{
    const auto source = toneSource(0.5);
    SoundFx::ClipSettings faded;
    faded.fadeInMs = 100;
    SoundFx::ClipSettings stretched = faded;
    stretched.pitchSemitones = 3;
    for (const SoundFx::ClipSettings& s : {faded, stretched}) {
        SCOPED_TRACE(s.pitchSemitones);
        SoundClipProcessor p;
        for (int clip = 1; clip <= 4; ++clip)
            p.request(clip, 7, source, s);
        std::vector<SoundClipProcessor::Result> results = settle(p);
        ASSERT_EQ(results.size(), 4u);
        for (const auto& r : results) {
            ASSERT_TRUE(r.track);
            EXPECT_EQ(r.track, results[0].track) << "clip " << r.clipId;
        }
        const std::unique_ptr<TSoundTrack> whole(SoundFx::processClip(source.get(), s));
        EXPECT_TRUE(sameSamples(*results[0].track, *whole));
        // Other settings are another track.
        SoundFx::ClipSettings other = s;
        other.fadeInMs = 200;
        p.request(5, 8, source, other);
        const auto another = settle(p);
        ASSERT_EQ(another.size(), 1u);
        EXPECT_NE(another[0].track, results[0].track);
        // Every clip lets go: the next one gets the whole sound made again.
        results.clear();
        p.request(6, 7, source, s);
        const auto again = settle(p);
        ASSERT_EQ(again.size(), 1u);
        ASSERT_TRUE(again[0].track);
        EXPECT_TRUE(sameSamples(*again[0].track, *whole));
    }
}

TEST(SoundClipProcessor, AReplacedRequestBringsNothingBack)
{
    SoundClipProcessor p;
    const auto source = toneSource(3.0);
    SoundFx::ClipSettings s;
    s.pitchSemitones = 5;
    p.request(1, 10, source, s);
    p.request(1, 10, source, s); // the same key: nothing new
    s.pitchSemitones = 7;
    p.request(1, 11, source, s);
    const auto results = settle(p);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].key, 11u);
    EXPECT_LE(p.stretchRuns(), 2);

    p.request(1, 12, source, SoundFx::ClipSettings{});
    p.dropAll();
    EXPECT_FALSE(p.anyPending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(settle(p).empty()) << "dropped work reports nothing";
}

TEST(SoundClipProcessor, ATrimThatLeavesNothingArrivesAsNoTrack)
{
    SoundClipProcessor p;
    SoundFx::ClipSettings s;
    s.trimStartMs = 5000;
    s.pitchSemitones = 1;
    p.request(3, 5, toneSource(1.0), s);
    const auto results = settle(p);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].track, nullptr);
}

TEST(SoundClipProcessor, AClipWhoseSoundCannotBeMadeArrivesSilentAndNothingWaitsForIt)
{
    // The making fails (out of memory) for the track four clips share: each of them arrives
    // with no track, nothing stays pending for ever, and the program goes on to make the next.
    const auto source = toneSource(0.5);
    SoundFx::ClipSettings faded;
    faded.fadeInMs = 100;
    SoundFx::ClipSettings stretched = faded;
    stretched.pitchSemitones = 2;
    for (const SoundFx::ClipSettings& s : {faded, stretched}) {
        SCOPED_TRACE(s.pitchSemitones);
        SoundClipProcessor p;
        SoundClipProcessor::makeStarting = [] { throw std::bad_alloc(); };
        for (int clip = 1; clip <= 4; ++clip)
            p.request(clip, 7, source, s);
        const std::vector<SoundClipProcessor::Result> failed = settle(p);
        SoundClipProcessor::makeStarting = nullptr;
        EXPECT_FALSE(p.anyPending());
        ASSERT_EQ(failed.size(), 4u);
        for (const auto& r : failed)
            EXPECT_EQ(r.track, nullptr) << "clip " << r.clipId;

        SoundFx::ClipSettings other = s;
        other.fadeInMs = 200;
        p.request(5, 8, source, other);
        const auto next = settle(p);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_NE(next[0].track, nullptr);
    }
}
