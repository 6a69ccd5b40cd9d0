#include "director/core/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_test_scene.h"
#include "sound/sound_track.h"
#include "sound/streaming_sound_output.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The audio stream under the real output device: keeps what it is handed, and its played time
// moves when the test says.
struct HeardSink : SoundSink
{
    QByteArray heard;
    qint64 processed = 0;
    bool stopped = true;

    bool start() override
    {
        processed = 0;
        stopped = false;
        return true;
    }
    void stop() override { stopped = true; }
    bool isStopped() const override { return stopped; }
    qint64 write(const char* data, qint64 bytes) override
    {
        heard.append(data, bytes);
        return bytes;
    }
    qint64 bytesFree() const override { return 1 << 24; }
    qint64 bufferSize() const override { return 1 << 24; }
    void setBufferSize(qint64) override {}
    qint64 processedUSecs() const override { return processed; }
    void setVolume(double) override {}
    double volume() const override { return 1.0; }
    int error() const override { return kNoError; }
};

} // namespace

TEST(StreamingSoundPlayback, PlayIsHeardThroughTheDeviceAndThePictureFollowsItsTime)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers.clear();
    d.layers.emplace_back();
    for (int key : {0, 4})
        d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(key + 1, 1)});
    d.activeLayer = 0;
    d.fps = 12;
    d.setPlayheadAt(0, true, false);

    auto* track = new TSoundTrackT<TStereo32Sample>(44100, 44100);
    for (int i = 0; i < 2 * 44100; ++i)
        track->values()[i] = i * 7;
    d.soundTrack.reset(track);
    d.hasSoundTrack = true;
    d.soundOn = true;

    HeardSink* sink = nullptr;
    StreamingSoundOutput device([&sink](const SoundSinkFormat&) -> std::unique_ptr<SoundSink> {
        auto s = std::make_unique<HeardSink>();
        sink = s.get();
        return s;
    });
    d.soundOutput = &device;

    std::vector<int> shown;
    int ahead = 0; // turns whose frame was ahead of the played time
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.playing || !sink)
            return;
        if (shown.empty() || shown.back() != d.displayFrame)
            shown.push_back(d.displayFrame);
        const int heardFrame = int(std::min<qint64>(4, sink->processed / 83333));
        if (d.displayFrame > heardFrame)
            ++ahead;
        // 20 ms more sound once the picture shows what was heard.
        if (d.displayFrame == heardFrame)
            sink->processed += 20000;
    });
    turn.start();
    d.togglePlay();
    turn.stop();

    ASSERT_TRUE(sink);
    // Frames 0 .. 4 at 12 fps end at sample ceil(5 / 12 * 44100) = 18375.
    const int end = 18375;
    EXPECT_EQ(sink->heard, QByteArray(reinterpret_cast<const char*>(track->getBuffer()), end * 8));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 4);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The test's clock never moves: only the played time can have carried the picture on.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ahead, 0);
    EXPECT_GE(sink->processed, 5 * 1000000LL / 12);
    EXPECT_FALSE(d.playing);

    d.soundOutput = &d.audioDevice;
    d.soundTrack.reset();
    d.hasSoundTrack = false;
}
