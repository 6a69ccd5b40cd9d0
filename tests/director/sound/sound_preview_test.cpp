// What the sound box asks of the Director: whether it may show, and where a sound's file lies
// (an embedded sound only ever inside the cache folder).
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "sound/sound_output_device.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

namespace {

class DirectorSoundBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
    }
    Director& d = Director::instance();
};

TEST_F(DirectorSoundBox, TheBoxShowsOnlyWhenNothingWithAPageOfItsOwnIsSelected)
{
    struct Row
    {
        const char* name;
        std::function<void(Director&)> select;
        bool shown;
    };
    const Row rows[] = {
        {"nothing", [](Director&) {}, true},
        {"a figure", [](Director& d) { d.selectedFigures = {1}; }, false},
        {"a segment", [](Director& d) { d.selectedSegment = 2; }, false},
        {"a polyfill", [](Director& d) { d.selectedPolyfill = 0; }, false},
        {"fill points", [](Director& d) { d.pendingFillActive = true; }, false},
        {"a clip being edited", [](Director& d) { d.editingClip = true; }, false},
        {"a wind key", [](Director& d) { d.propSelectionKind = 6; }, false},
        {"a camera key",
         [](Director& d) {
             d.propSelectionKind = 2;
             d.propSelection[Director::SelRow] = 1;
         },
         false},
        {"a background key",
         [](Director& d) {
             d.propSelectionKind = 2;
             d.propSelection[Director::SelRow] = 3;
         },
         true},
        // As a click on a key of the scene-effects row selects it.
        {"a scene-effects key", [](Director& d) { d.selectFxKeyframe(10); }, false},
        {"the sound row's key", [](Director& d) { d.selectPropKeyframe(2, 10); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.select(d);
        EXPECT_EQ(d.shouldShowFrameSoundPanel(), row.shown);
    }
}

TEST_F(DirectorSoundBox, AnEmbeddedSoundResolvesToAFileInTheCacheFolderOnly)
{
    const QString plain = QStringLiteral("/some/where/take.wav");
    EXPECT_EQ(d.resolveSoundMediaPath(plain), plain);

    d.embeddedAudio[QStringLiteral("abc123")] = QByteArray("RIFFdata");
    const QString resolved = d.resolveSoundMediaPath(QStringLiteral("vrel-asset:abc123"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ASSERT_FALSE(resolved.isEmpty());
    EXPECT_TRUE(resolved.startsWith(cache));
    QFile file(resolved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("RIFFdata"));

    // A key that would lead out of the folder names no file (the file is named after the
    // bytes); one the project does not carry resolves to nothing.
    d.embeddedAudio[QStringLiteral("../../escape")] = QByteArray("x");
    const QString escaped = d.resolveSoundMediaPath(QStringLiteral("vrel-asset:../../escape"));
    EXPECT_EQ(QFileInfo(escaped).absolutePath(), QFileInfo(resolved).absolutePath());
    EXPECT_EQ(d.resolveSoundMediaPath(QStringLiteral("vrel-asset:unknown")), QString());
}

TEST_F(DirectorSoundBox, StoppingEverySoundClearsThePanelsPreview)
{
    struct Recorder : vktest::FakeProperties
    {
        int stops = 0;
        int clears = 0;
        void stopAllSounds() override { ++stops; }
        void clearSoundPreviewPlayhead() override { ++clears; }
    } recorder;
    // The output device too: a scrub slice or a preview that still plays.
    struct Playing : TSoundOutputDevice
    {
        bool playingNow = true;
        int stops = 0;
        void stop() override
        {
            ++stops;
            playingNow = false;
        }
        bool isPlaying() const override { return playingNow; }
    } device;
    d.soundOutput = &device;
    d.setProperties(&recorder);
    d.stopAllSounds();
    EXPECT_EQ(recorder.stops, 1);
    EXPECT_EQ(recorder.clears, 1);
    EXPECT_EQ(device.stops, 1);
    EXPECT_FALSE(device.playingNow);
    d.setProperties(nullptr);
    d.soundOutput = &d.audioDevice;
}

} // namespace
