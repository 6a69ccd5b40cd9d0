#include "model/export_settings.h"

#include "common/test_support.h"
#include "platform/video_bitrate.h"
#include "seams/memory_settings_access.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

ExportSettings withPreset(int preset, int customScale = 100)
{
    ExportSettings s;
    s.preset = preset;
    s.customScale = customScale;
    return s;
}

struct SizeCase
{
    int sceneWidth, sceneHeight, preset, customScale;
    int percent, outWidth, outHeight;
};

// Expected values worked out by hand from the fit rule: a 16:9 scene fills the box's width,
// any other fits inside it; sides rounded to the nearest pixel, then up to even.
const SizeCase kSizes[] = {
    {1280, 720, ExportPresetFit1080, 100, 150, 1920, 1080},  // 16:9, 1920/1280
    {1000, 1000, ExportPresetFit1080, 100, 108, 1080, 1080}, // height bound, 1080/1000
    {3000, 1000, ExportPresetFit1080, 100, 64, 1920, 640},   // width bound, 1920/3000
    {5000, 5000, ExportPresetFit1080, 100, 22, 1100, 1100},  // 0.216 -> 22 %
    {1280, 720, ExportPresetFit4K, 100, 300, 3840, 2160},
    {1921, 1081, ExportPresetScene, 100, 100, 1922, 1082}, // odd sides made even
    {1, 1, ExportPresetCustom, 10, 10, 2, 2},              // 0.1 -> 1 -> 2
    {1920, 1080, ExportPresetDraft, 100, 50, 960, 540},
    {1920, 1080, ExportPresetCustom, 1000, 400, 7680, 4320}, // custom clamped to 400
    {1920, 1080, ExportPresetCustom, 3, 10, 192, 108},       // and to 10
    {1920, 1080, 9, 100, 100, 1920, 1080},                   // unknown preset: scene size
};

TEST(ExportSettingsRules, PresetsGiveTheScaleAndEvenOutputSizes)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(testing::Message() << c.sceneWidth << "x" << c.sceneHeight << " preset "
                                        << c.preset << " custom " << c.customScale);
        const ExportSettings s = withPreset(c.preset, c.customScale);
        EXPECT_EQ(ExportSettingsRules::resolvedScalePercent(s, c.sceneWidth, c.sceneHeight),
                  c.percent);
        int width = 0, height = 0;
        ExportSettingsRules::outputDimensions(s, c.sceneWidth, c.sceneHeight, width, height);
        EXPECT_EQ(width, c.outWidth);
        EXPECT_EQ(height, c.outHeight);
    }
}

TEST(ExportSettingsRules, FrameCountsFollowTheRangeWithinTheTimeline)
{
    ExportSettings s;
    EXPECT_EQ(ExportSettingsRules::exportFrameCount(s, 12), 12);
    EXPECT_EQ(ExportSettingsRules::exportFrameCount(s, 0), 1); // never below one frame
    s.allFrames = false;
    s.fromFrame = 1;
    s.toFrame = 10;
    EXPECT_EQ(ExportSettingsRules::exportFrameCount(s, 12), 10);
    s.toFrame = 20; // past the end: counts to the end
    EXPECT_EQ(ExportSettingsRules::exportFrameCount(s, 12), 12);
    s.fromFrame = 9;
    s.toFrame = 4;
    EXPECT_EQ(ExportSettingsRules::exportFrameCount(s, 12), 0);
}

TEST(ExportSettingsRules, ByteEstimatesPerFormat)
{
    ExportSettings s;
    s.format = ExportGif;
    // A GIF of 100 frames at 640 x 360.
    EXPECT_EQ(ExportSettingsRules::estimatedExportBytes(s, 640, 360, 100, 12),
              std::llround(100 * 640 * 360 * 0.35));
    s.format = ExportPngSequence;
    s.transparent = true;
    EXPECT_EQ(ExportSettingsRules::estimatedExportBytes(s, 640, 360, 100, 12),
              std::llround(100 * 640 * 360 * 3.5));
    s.transparent = false;
    EXPECT_EQ(ExportSettingsRules::estimatedExportBytes(s, 640, 360, 100, 12),
              std::llround(100 * 640 * 360 * 2.5));
    // 60 frames at 30 fps of 1920 x 1080: 2 s at 35 Mbit/s plus 2 s of 48 kHz 16-bit stereo.
    s.format = ExportMp4;
    EXPECT_EQ(ExportSettingsRules::estimatedExportBytes(s, 1920, 1080, 60, 30),
              35000000LL / 8 * 2 + 48000LL * 4 * 2);
    s.allFrames = false;
    s.fromFrame = 5;
    s.toFrame = 4;
    EXPECT_EQ(ExportSettingsRules::estimatedExportBytes(s, 1920, 1080, 60, 30), 0);
}

TEST(ExportSettingsRules, RecommendedBitrateIsClampedToItsFloorAndCeiling)
{
    EXPECT_EQ(recommendedVideoBitrateBps(640, 360, 12), 12000000);
    EXPECT_EQ(recommendedVideoBitrateBps(3840, 2160, 60), 150000000);
    EXPECT_EQ(recommendedVideoBitrateBps(1920, 1080, 30), 35000000);
    // fps 0 counts as 12 (factor 0.4): 4K then gives 4 x 35 x 0.4 = 56 Mbit/s.
    EXPECT_EQ(recommendedVideoBitrateBps(3840, 2160, 0), 56000000);
}

TEST(ExportSettingsRules, DefaultDestinationsAreNumberedPastTakenNames)
{
    const QString folder = vktest::testTempDir();
    for (const char* name : {"Untitled.mp4", "Untitled 2.mp4"}) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ExportSettingsRules::freeDestination(folder, "Untitled", ExportMp4),
              QDir(folder).filePath("Untitled 3.mp4"));
    EXPECT_EQ(ExportSettingsRules::freeDestination(folder, "Untitled", ExportGif),
              QDir(folder).filePath("Untitled.gif"));
    // A name holding a place marker is numbered as it stands.
    {
        QFile marked(QDir(folder).filePath("Shot%1.mp4"));
        ASSERT_TRUE(marked.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ExportSettingsRules::freeDestination(folder, "Shot%1", ExportMp4),
              QDir(folder).filePath("Shot%1 2.mp4"));
    // An empty sequence folder is free; one with a file in it is taken.
    ASSERT_TRUE(QDir(folder).mkdir("Untitled_sequence"));
    EXPECT_EQ(ExportSettingsRules::freeDestination(folder, "Untitled", ExportPngSequence),
              QDir(folder).filePath("Untitled_sequence"));
    QFile inside(QDir(folder).filePath("Untitled_sequence/a.png"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    EXPECT_EQ(ExportSettingsRules::freeDestination(folder, "Untitled", ExportPngSequence),
              QDir(folder).filePath("Untitled_sequence 2"));
}

TEST(ExportSettingsRules, LastDestinationsAreKeptPerFormat)
{
    MemorySettingsAccess store;
    ExportSettingsRules::saveLastDestination(store, ExportMp4, "/a/b.mp4");
    ExportSettingsRules::saveLastDestination(store, ExportGif, "/a/b.gif");
    ExportSettingsRules::saveLastDestination(store, ExportPngSequence, "/a/seq");
    ExportSettingsRules::saveLastDestination(store, ExportGif, QString()); // empty: kept as was
    EXPECT_EQ(store.getSettingValueString("export/lastMp4"), "/a/b.mp4");
    EXPECT_EQ(store.getSettingValueString("export/lastGif"), "/a/b.gif");
    EXPECT_EQ(store.getSettingValueString("export/lastSequenceDir"), "/a/seq");
}

TEST(ExportSettingsRules, ByteSizeTexts)
{
    EXPECT_EQ(ExportSettingsRules::byteSizeText(1023), "1023 B");
    EXPECT_EQ(ExportSettingsRules::byteSizeText(1536), "1.5 KB");
    EXPECT_EQ(ExportSettingsRules::byteSizeText(5 * 1048576LL), "5.0 MB");
    EXPECT_EQ(ExportSettingsRules::byteSizeText(3 * 1073741824LL / 2), "1.50 GB");
}

} // namespace
