/*
 * Checks the reading of .abr brush files and their import into a brush library, using fixture
 * files and a few bytes written by hand. The reader tests look at the presets, error and warnings
 * that readAdobeBrushFile returns, and at tips decoded at once or later on request. The import
 * tests go on to the library entries and the stamps made for them. Those stamps live in registries
 * and services shared by the whole program, so the AdobeBrushImportTest fixture installs its own
 * before a test and puts the former ones back afterwards.
 */
#include "brushes/adobe_brush_import.h"
#include "brushes/stroke_brush_resolved.h"

#include "brushes/stroke_brush_library.h"
#include "common/test_support.h"
#include "platform/parallel_tasks.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <thread>

#include <system_error>

namespace {

QString abrFixture(const QString& name)
{
    return vktest::fixturePath(QStringLiteral("brushes/abr/") + name);
}

// The names come in the order of the presets. Comparing them with a list therefore fixes the
// number of presets too, and tests assert on it before they use an index.
QStringList abrPresetNames(const AdobeBrushReadResult& result)
{
    QStringList names;
    for (const AdobeBrushPreset& p : result.presets)
        names.append(p.name);
    return names;
}

// Returns the first entry of that name, or null when there is none. The pointer leads into the
// library's own list, so it must not be used after another import has changed that list.
const StrokeBrushLibraryEntry* abrEntryNamed(const StrokeBrushLibrary& library, const QString& name)
{
    for (const StrokeBrushLibraryEntry& e : library.entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace

// One fixture file together with the full text of the error it must give.
struct AbrErrorCase
{
    const char* file;
    const char* error;
};

// Holds no state; it exists to hand the rows below to the test as parameters.
class AdobeBrushReadErrorTest : public ::testing::TestWithParam<AbrErrorCase>
{};

// An error and presets exclude each other in these cases: a file that fails must not leave presets
// behind that a caller could import.
TEST_P(AdobeBrushReadErrorTest, GivesItsErrorAndNoPreset)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture(GetParam().file));
    EXPECT_EQ(result.error, QString::fromLatin1(GetParam().error));
    EXPECT_TRUE(result.presets.isEmpty());
}

// No name generator is given, so the cases are numbered by their place, from /0 to /6. A row added
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Files, AdobeBrushReadErrorTest,
    ::testing::Values(
        AbrErrorCase{"empty.abr", "File is too small to be a valid .abr brush file."},
        AbrErrorCase{"one_byte.abr", "File is too small to be a valid .abr brush file."},
        AbrErrorCase{"v1_three_bytes.abr", "Legacy .abr header is truncated."},
        AbrErrorCase{"v1_no_records.abr",
                     "No brush presets could be extracted from this legacy .abr file."},
        AbrErrorCase{"s_bad_signature.abr", "No brush data found in this file."},
        AbrErrorCase{"s_deep_nesting.abr", "No brush data found in this file."},
        AbrErrorCase{"s_empty_list.abr", "No brush presets could be extracted from this file."}));

// The message must repeat the path exactly as it was passed in, so the path is kept and used for
// both the call and the expected text.
TEST(AdobeBrushReadTest, MissingFileCannotBeOpened)
{
    const QString path = abrFixture("no_such_file.abr");
    EXPECT_EQ(readAdobeBrushFile(path).error, QString("Could not open %1.").arg(path));
}

// One fixture file that is read with no error, with the presets and warnings it must give.
struct AbrWarningCase
{
    const char* file;
    QStringList names;
    // The complete list in order, so an empty one means that no warning may appear.
    QStringList warnings;
};

class AdobeBrushReadWarningTest : public ::testing::TestWithParam<AbrWarningCase>
{};

// Damage that costs only a part of the file is a warning and not an error: the error stays empty
// and the presets that could be read are kept. Comparing the whole list makes a repeated warning
// fail as well.
TEST_P(AdobeBrushReadWarningTest, KeepsWhatWasReadAndWarnsOnce)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture(GetParam().file));
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(abrPresetNames(result), GetParam().names);
    EXPECT_EQ(result.warnings, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdobeBrushReadWarningTest,
    ::testing::Values(
        AbrWarningCase{"v1_truncated_third.abr",
                       {"Brush 1", "Brush 2"},
                       {"A legacy brush record was truncated; the rest of the file was skipped."}},
        AbrWarningCase{
            "s_truncated_item.abr", {"ok"}, {"A sampled brush tip was truncated and was skipped."}},
        AbrWarningCase{"s_truncated_block.abr",
                       {"ok"},
                       {"The file ended unexpectedly while reading a desc block."}},
        AbrWarningCase{"s_unsupported_value.abr",
                       {"k1", "k2"},
                       {"Could not parse brush dynamics (unsupported descriptor layout); "
                        "imported brushes will use default settings."}},
        AbrWarningCase{"s_no_brsh.abr",
                       {"t"},
                       {"Brush dynamics list was missing or in an unexpected format; imported "
                        "brushes will use default settings."}},
        AbrWarningCase{"s_two_tips.abr", {"tipA", "tipB"}, {}},
        AbrWarningCase{"v2_named.abr", {"Chalk"}, {}}));

// Three records carry a picture and are checked pixel by pixel; the fourth has none. The names are
// asserted first because the checks below index up to preset 3.
TEST(AdobeBrushReadTest, LegacyRecordsDecodeRawPackedAndSixteenBitTips)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("v1_mixed.abr"));
    ASSERT_EQ(abrPresetNames(result), (QStringList{"Brush 1", "Brush 2", "Brush 3", "Brush 4"}));
    const QSize sizes[] = {{12, 8}, {10, 10}, {9, 5}};
    for (int i = 0; i < 3; ++i) {
        const AdobeBrushPreset& p = result.presets[i];
        ASSERT_EQ(p.tip.size(), sizes[i]) << i;
        // The diameter is the longer side of the tip: 12, 10 and 9 for the three sizes.
        EXPECT_DOUBLE_EQ(p.diameter, std::max(sizes[i].width(), sizes[i].height()));
        // Every row is a ramp from 0 to 255 across the tip; the pixel stays white.
        const int w = sizes[i].width();
        // Left edge, middle and right edge of the last row. That row comes out right only if the
        // rows before it took up the right amount of data.
        for (int x : {0, w / 2, w - 1}) {
            const QRgb pixel = p.tip.pixel(x, sizes[i].height() - 1);
            // Integer division, as the expected ramp is rounded down: for the tip 12 wide, x = 6
            // gives 6 * 255 / 11 = 139, and x = 11 gives 255.
            EXPECT_EQ(qAlpha(pixel), x * 255 / (w - 1)) << i << " x " << x;
            EXPECT_EQ(qRed(pixel), 255);
        }
    }
    // The reader leaves this tip empty. ComputedLegacyBrushGetsTheRoundTip imports the same file
    // and expects a drawn round tip for this brush.
    EXPECT_TRUE(result.presets[3].tip.isNull());
}

TEST(AdobeBrushReadTest, ChannelListTakesTheFirstChannelThatDecodes)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("s_channels.abr"));
    ASSERT_EQ(result.presets.size(), 1);
    EXPECT_EQ(result.presets[0].tip.size(), QSize(7, 3));
    // The last pixel of the last row: the size alone would not show that the picture was filled to
    // its end.
    EXPECT_EQ(qAlpha(result.presets[0].tip.pixel(6, 2)), 255);
}

// A tip that cannot be used does not cost the preset its place. The name stays in the list, the
// tip is null, and no warning is given.
TEST(AdobeBrushReadTest, OversizedDeepOrUnknownCompressionTipsAreLeftOut)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("s_bad_tips.abr"));
    ASSERT_EQ(abrPresetNames(result), (QStringList{"wide", "deep", "comp2"}));
    // The tips are asked for again through the decoder, so this shows that decoding itself refuses
    // them and not merely that the reader left the field empty. The names asserted above keep the
    // loop from passing over an empty list.
    for (const AdobeBrushPreset& p : result.presets)
        EXPECT_TRUE(decodeAdobeBrushTip(result, p).isNull()) << p.name.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty());
}

// These are the values as the reader gives them. DescriptorBrushesBecomeStampsWithMappedSettings
// imports the same file and checks what becomes of them: the size jitter of 50.0 here, for
// example, turns into 0.5 there.
TEST(AdobeBrushReadTest, DescriptorValuesReachThePresets)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("s_descriptor.abr"));
    ASSERT_EQ(abrPresetNames(result), (QStringList{"Leafy", "Again", "Flat", "Textured", "spare"}));
    const AdobeBrushPreset& leafy = result.presets[0];
    EXPECT_EQ(leafy.tip.size(), QSize(8, 8));
    EXPECT_TRUE(leafy.flipX);
    EXPECT_DOUBLE_EQ(leafy.angle, 30.0);
    EXPECT_TRUE(leafy.sizeJitterOn);
    EXPECT_DOUBLE_EQ(leafy.sizeJitter, 50.0);
    EXPECT_TRUE(leafy.followDirection);
    EXPECT_EQ(leafy.count, 1);
    EXPECT_EQ(result.presets[1].count, 16);
    EXPECT_TRUE(result.presets[1].followDirection);
    EXPECT_EQ(result.presets[1].tip.size(), QSize(8, 8)); // the same tip serves both
    EXPECT_TRUE(result.presets[2].tip.isNull());
    // The dual brush, wet edge and texture flags have no matching brush setting; the import turns
    // them into its warning about skipped features.
    EXPECT_TRUE(result.presets[2].usesDualBrush);
    EXPECT_TRUE(result.presets[2].usesWetEdges);
    EXPECT_TRUE(result.presets[3].usesTexture);
}

TEST(AdobeBrushReadTest, ManyRecordsStopAtTheBrushCap)
{
    // 65,535 records of six bytes: reading them all would make as many stamps and run past the
    // last stamp index.
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("v1_many_computed.abr"));
    EXPECT_EQ(result.presets.size(), kAdobeBrushMaxPresets);
    // Legacy brushes are numbered from 1, so the last one kept bears the cap itself as its number.
    EXPECT_EQ(result.presets.back().name, QString("Brush %1").arg(kAdobeBrushMaxPresets));
    EXPECT_EQ(result.warnings,
              QStringList{QString("Only the first %1 brushes of this file were read.")
                              .arg(kAdobeBrushMaxPresets)});
}

// Deferred reading must leave the tips out of the presets yet keep enough in the result to decode
// them later, which is why the decoder is given the result as well as the preset.
TEST(AdobeBrushReadTest, DeferredTipsDecodeToTheSameImages)
{
    const AdobeBrushReadResult eager = readAdobeBrushFile(abrFixture("v1_mixed.abr"));
    const AdobeBrushReadResult deferred =
        readAdobeBrushFile(abrFixture("v1_mixed.abr"), AdobeTipDecoding::Deferred);
    ASSERT_EQ(deferred.presets.size(), eager.presets.size());
    for (int i = 0; i < eager.presets.size(); ++i) {
        EXPECT_TRUE(deferred.presets[i].tip.isNull());
        // This compares the pictures themselves. For the fourth preset, which has none, both sides
        // must be null.
        EXPECT_EQ(decodeAdobeBrushTip(deferred, deferred.presets[i]), eager.presets[i].tip) << i;
    }
}

TEST(AdobeBrushReadTest, PackBitsRunsFillRowsAndShortDataGivesNoTip)
{
    // Row 1: a literal of 3 then a run of 2 (control -1); row 2: a run of 5 cut to the row.
    const QByteArray packed = QByteArray::fromHex("0000 0000 02 0a0b0c ff 07 fc 09");
    // The decoder reads from this position and moves it on, so it has to be set back to 0 before
    // each further call.
    qsizetype pos = 0;
    // The box 0, 0, 2, 5 gives a tip 5 wide and 2 high, so the bottom edge comes before the right
    // one. In the bytes, control 02 copies the next 3, ff is -1 and repeats 07 twice, and fc is -4
    // and repeats 09 five times, which makes two rows of 5.
    const QImage tip = decodeAdobeSampledTip(packed, pos, 0, 0, 2, 5, 8, 1);
    ASSERT_EQ(tip.size(), QSize(5, 2));
    EXPECT_EQ(tip.constScanLine(0)[0], 0x0a);
    EXPECT_EQ(tip.constScanLine(0)[4], 0x07);
    EXPECT_EQ(tip.constScanLine(1)[4], 0x09);
    // The position must end just past the tip's data, so that a caller can go on reading from
    // there.
    EXPECT_EQ(pos, packed.size());
    pos = 0;
    // The first 8 bytes end right after the literal 0a 0b 0c, so the first row has 3 of its 5
    // pixels. A tip cut short is refused whole and not returned half filled.
    EXPECT_TRUE(decodeAdobeSampledTip(packed.left(8), pos, 0, 0, 2, 5, 8, 1).isNull());
    pos = 0;
    // Unpacked data needs 5 * 2 = 10 bytes, and 9 are given.
    EXPECT_TRUE(decodeAdobeSampledTip(QByteArray(9, 'x'), pos, 0, 0, 2, 5, 8, 0).isNull());
}

// The centre lies at 64, between pixels 63 and 64, and a pixel is measured at its middle: pixel 64
// + 57 is 57.5 away from it.
TEST(AdobeBrushRoundTipTest, HardDiscAndFlatEllipse)
{
    // Hardness 100: opaque to 0.98 of 58.88 px, fading to the edge.
    const QImage disc = adobeRoundTip(100.0, 100.0);
    ASSERT_EQ(disc.size(), QSize(128, 128));
    EXPECT_EQ(qAlpha(disc.pixel(64, 64)), 255);
    EXPECT_EQ(qAlpha(disc.pixel(64 + 57, 64)), 255); // e = 57.5 / 58.88 = 0.9766
    // e = 58.5 / 58.88 = 0.993546: 255 x (1 - (e - 0.98) / 0.02) = 82.3
    EXPECT_EQ(qAlpha(disc.pixel(64 + 58, 64)), 82);
    // e = 59.5 / 58.88 = 1.01, which is past the edge.
    EXPECT_EQ(qAlpha(disc.pixel(64 + 59, 64)), 0);
    EXPECT_EQ(qAlpha(disc.pixel(0, 0)), 0);
    // Roundness 0: a vertical semi-axis of 0.5888 px keeps the centre row only.
    const QImage flat = adobeRoundTip(99.0, 0.0);
    EXPECT_EQ(qAlpha(flat.pixel(64, 64)), 255); // dy 0.5: e = 0.849
    // dy is 1.5 here, and 1.5 / 0.5888 = 2.55 lies well outside.
    EXPECT_EQ(qAlpha(flat.pixel(64, 65)), 0);
    // Row 63 is as far above the centre as row 64 is below it, with dy 0.5 for both, so the two
    // are kept alike.
    EXPECT_EQ(qAlpha(flat.pixel(64, 63)), 255);
    // Hardness 0: the alpha falls from the centre.
    const QImage soft = adobeRoundTip(0.0, 100.0);
    // Only the order of the two values is checked, so the exact curve of a soft tip is left open.
    EXPECT_GT(qAlpha(soft.pixel(64, 64)), qAlpha(soft.pixel(64 + 30, 64)));
}

// Gives each test a stamp registry and a library of its own, and counts how often an import asks
// for the stamps to be saved.
class AdobeBrushImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The same registry goes to both places: textures are looked up through the one, and
        // imports add their stamps through the other. Each setter returns what was installed
        // before, which TearDown needs.
        previousRefs = setBrushTextureRegistries({&stamps, nullptr, nullptr, nullptr});
        previous = setUserAssetPackServices({&stamps,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             [this] {
                                                 // Counts the call before saving and then passes the
                                                 // outcome on, so stampSaves tells how often a save
                                                 // was asked for and not how often one succeeded.
                                                 ++stampSaves;
                                                 return stamps.saveToUserConfig();
                                             },
                                             {}});
    }
    void TearDown() override
    {
        // The services hold the address of stamps and a callback that captures this fixture, so
        // they have to be replaced before the fixture is destroyed. They are put back in the
        // reverse order of SetUp.
        setUserAssetPackServices(previous);
        setBrushTextureRegistries(previousRefs);
    }

    UserStampRegistry stamps;
    StrokeBrushLibrary library;
    int stampSaves = 0;
    UserAssetPackServices previous;
    BrushTextureRegistries previousRefs;
};

// The import must fail as a whole: no entry is added, and no save of the stamps is asked for.
TEST_F(AdobeBrushImportTest, AnImportThatGetsNoThreadAddsNothingAndSaysWhy)
{
    // The starter is replaced for as long as this object lives. The lambda has to spell out its
    // return type because it only throws, and nothing in its body would give the type std::thread.
    const ScopedParallelThreadStarter refused([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("s_descriptor.abr"));
    EXPECT_EQ(result.error, QStringLiteral("The system would start no further thread."));
    EXPECT_EQ(result.importedCount, 0);
    EXPECT_EQ(library.entries.size(), 0);
    EXPECT_EQ(stampSaves, 0);
}

// Follows three brushes of one file through to their settings. Values are read through the
// resolved functions, which give the setting in effect.
TEST_F(AdobeBrushImportTest, DescriptorBrushesBecomeStampsWithMappedSettings)
{
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("s_descriptor.abr"));
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 5);
    EXPECT_EQ(result.skippedCount, 0);
    EXPECT_EQ(result.warnings,
              QStringList{"Some imported brushes use features with no equivalent here and were "
                          "skipped: dual brush, wet edges; texture."});
    // One save serves all five brushes together.
    EXPECT_EQ(stampSaves, 1);
    ASSERT_EQ(library.entries.size(), 5);

    const StrokeBrushLibraryEntry* leafy = abrEntryNamed(library, "Leafy");
    ASSERT_NE(leafy, nullptr);
    // A reference into the library's list, valid here because nothing is imported after it is
    // taken.
    const StrokeBrushSettings& s = leafy->settings;
    EXPECT_TRUE(BrushTextures::isUserStamp(s.index));
    EXPECT_DOUBLE_EQ(resolvedSpacing(s), 0.01);
    EXPECT_DOUBLE_EQ(resolvedAngleOffset(s), 30.0);
    // The multiplier is relative to the cell the stamp is drawn in, so the expected value is
    // worked out from the cell size: a cell of 128, for instance, would give 0.5.
    EXPECT_DOUBLE_EQ(resolvedSizeMultiplier(s), 64.0 / BrushTextures::stampTipCellSize(s.index));
    EXPECT_EQ(resolvedOrientationMode(s), 1);
    EXPECT_DOUBLE_EQ(resolvedAspectRatio(s), 1.0);
    // The file's percentage becomes a fraction: 50 percent is 0.5.
    EXPECT_DOUBLE_EQ(resolvedScaleJitter(s), 0.5);
    EXPECT_DOUBLE_EQ(resolvedAngleJitter(s), 90.0);
    EXPECT_DOUBLE_EQ(resolvedScatterAmount(s), 1.2);
    EXPECT_EQ(resolvedCountPerStep(s), 1);
    EXPECT_DOUBLE_EQ(resolvedHueJitter(s), 90.0);
    EXPECT_DOUBLE_EQ(resolvedSaturationJitter(s), 100.0);
    EXPECT_DOUBLE_EQ(resolvedLightnessJitter(s), 30.0);
    EXPECT_DOUBLE_EQ(resolvedAlphaJitter(s), 0.4);

    const StrokeBrushSettings& again = abrEntryNamed(library, "Again")->settings;
    EXPECT_DOUBLE_EQ(resolvedSpacing(again), 10.0);
    EXPECT_EQ(resolvedCountPerStep(again), 16);
    EXPECT_EQ(resolvedOrientationMode(again), 1);
    const StrokeBrushSettings& flat = abrEntryNamed(library, "Flat")->settings;
    EXPECT_DOUBLE_EQ(resolvedAspectRatio(flat), 0.05);
    // The has flags are checked here to show that the import leaves these settings unset instead
    // of writing a value of its own.
    EXPECT_FALSE(flat.hasScaleJitter);
    EXPECT_FALSE(flat.hasCountPerStep);
    EXPECT_EQ(resolvedOrientationMode(flat), 0);
}

// A tip the file flips sideways is stored flipped: the weight of the stamp's picture sits as far
// from its right edge as the file's tip has it from its left.
TEST_F(AdobeBrushImportTest, AFlippedTipIsStoredMirrored)
{
    // The file is read here apart from the import, to get the tip as the file holds it for
    // comparison with the stored stamp.
    const AdobeBrushReadResult read = readAdobeBrushFile(abrFixture("s_descriptor.abr"));
    ASSERT_FALSE(read.presets.isEmpty());
    ASSERT_TRUE(read.presets[0].flipX);
    const QImage raw = decodeAdobeBrushTip(read, read.presets[0]);
    ASSERT_FALSE(raw.isNull());
    // Where the weight of a picture lies across it, 0 at the left edge and 1 at the right, with
    // each pixel weighed by how much it covers (alpha, or darkness where there is no alpha).
    const auto across = [](const QImage& picture, bool byAlpha) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        double total = 0.0;
        double moment = 0.0;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb p = argb.pixel(x, y);
                // By darkness, an opaque black pixel weighs 255 and an opaque white one 0; a
                // transparent pixel weighs nothing either way.
                const double w = byAlpha ? qAlpha(p) : (255 - qGray(p)) * qAlpha(p) / 255.0;
                total += w;
                // Measuring at the middle of a pixel puts an even picture exactly at one half: for
                // a width of 4, the mean of 0.5, 1.5, 2.5 and 3.5 is 2, and 2 / 4 = 0.5.
                moment += w * (x + 0.5);
            }
        // A picture with no weight at all counts as centred, which also avoids a division by zero.
        return total > 0.0 ? moment / total / argb.width() : 0.5;
    };
    const double rawAcross = across(raw, true);
    const double rawByDarkness = across(raw, false);
    // An alpha channel that is the same everywhere balances at 0.5 and says nothing about the
    // shape, so the darkness is used unless the alpha leans by more than 0.02.
    const bool rawHasAlpha = raw.hasAlphaChannel() && std::abs(rawAcross - 0.5) > 0.02;
    const double fileTip = rawHasAlpha ? rawAcross : rawByDarkness;
    // A centred tip would look the same flipped or not. With a lean above 0.05, the mirrored and
    // unmirrored positions are more than 0.1 apart, so a stamp stored unflipped fails the
    // tolerance of 0.05 below.
    ASSERT_GT(std::abs(fileTip - 0.5), 0.05) << "the fixture's tip leans to one side";

    importAdobeBrushPackFromFile(library, abrFixture("s_descriptor.abr"));
    const StrokeBrushLibraryEntry* leafy = abrEntryNamed(library, "Leafy");
    ASSERT_NE(leafy, nullptr);
    const QImage stamp = BrushTextures::stampTipPixmap(leafy->settings.index).toImage();
    ASSERT_FALSE(stamp.isNull());
    EXPECT_NEAR(across(stamp, true), 1.0 - fileTip, 0.05);
}

// The reader gives no tip for the fourth brush of this file, so the picture found on its stamp
// must have been made by the import.
TEST_F(AdobeBrushImportTest, ComputedLegacyBrushGetsTheRoundTip)
{
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("v1_mixed.abr"));
    ASSERT_EQ(result.importedCount, 4);
    const StrokeBrushLibraryEntry* fourth = abrEntryNamed(library, "Brush 4");
    ASSERT_NE(fourth, nullptr);
    const QImage tip = BrushTextures::stampTipPixmap(fourth->settings.index).toImage();
    ASSERT_FALSE(tip.isNull());
    // The round tip covers the middle of its cell and leaves the corners empty.
    EXPECT_GT(qAlpha(tip.pixel(tip.width() / 2, tip.height() / 2)), 200);
    EXPECT_EQ(qAlpha(tip.pixel(1, 1)), 0);
}

// A single unnamed brush takes the bare file name without its extension; several from one file are
// numbered from 1. Both files go into the same library, so the list also shows that the second
// import adds to the first.
TEST_F(AdobeBrushImportTest, UnnamedBrushesTakeTheFileName)
{
    importAdobeBrushPackFromFile(library, abrFixture("s_unnamed_one.abr"));
    importAdobeBrushPackFromFile(library, abrFixture("s_unnamed_three.abr"));
    QStringList names;
    for (const StrokeBrushLibraryEntry& e : library.entries)
        names.append(e.name);
    EXPECT_EQ(names, (QStringList{"s_unnamed_one", "s_unnamed_three 1", "s_unnamed_three 2",
                                  "s_unnamed_three 3"}));
}

// The reader's error is passed on word for word; AdobeBrushReadErrorTest expects the same text for
// this file.
TEST_F(AdobeBrushImportTest, ReadErrorEndsTheImportWithoutWarnings)
{
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("s_deep_nesting.abr"));
    EXPECT_EQ(result.error, "No brush data found in this file.");
    EXPECT_TRUE(result.warnings.isEmpty());
    EXPECT_TRUE(library.entries.isEmpty());
}

TEST_F(AdobeBrushImportTest, AFailedStampSkipsItsBrushAndTheOthersStillImport)
{
    // Leave two stamp slots below the tile range: the third brush's stamp has no room.
    const std::vector<QPixmap> tip{
        QPixmap::fromImage(QImage::fromData(vktest::solidPng(Qt::black, 4, 4)))};
    // Fills the range until the next free index is two below the first tile. The assertion inside
    // also guards the loop: if a filler were refused, the index might stop rising and the loop
    // would never end.
    while (BrushTextures::allocateNextStampBrushIndex() < BrushTextures::kFirstTileIndex - 2)
        ASSERT_GE(BrushTextures::registerUserStampVariants(tip, 0, "filler"), 0);
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("s_unnamed_three.abr"));
    EXPECT_EQ(result.importedCount, 2);
    EXPECT_EQ(result.skippedCount, 1);
    // Ends the test on any other count, as the next line reads the first warning.
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_FALSE(result.warnings[0].isEmpty());
    EXPECT_EQ(library.entries.size(), 2);
}

// Runs without the fixture, so no stamp registry is at hand and no brush can get its stamp. With
// nothing imported, the reasons go into the error and do not come back as mere warnings on a
// success.
TEST(AdobeBrushImportNoRegistryTest, NothingImportedIsAnError)
{
    const UserAssetPackServices previous = setUserAssetPackServices({});
    StrokeBrushLibrary library;
    const StrokeBrushImportResult result =
        importAdobeBrushPackFromFile(library, abrFixture("s_two_tips.abr"));
    // Put back right after the call, so that tests run later do not find the empty services.
    setUserAssetPackServices(previous);
    // Each preset left out is named with its reason.
    EXPECT_TRUE(result.error.startsWith("No brush presets could be imported from this file.\n\n"))
        << result.error.toStdString();
    // The file holds two presets, tipA and tipB, and each must be listed with its reason.
    EXPECT_EQ(result.error.count(": no custom stamp could be made."), 2)
        << result.error.toStdString();
    EXPECT_EQ(result.skippedCount, 2);
}

TEST(AdobeBrushReadTest, FileOverTheSizeCapIsRefusedBeforeItIsRead)
{
    // A sparse file: its size is past the cap without the disk holding it.
    const QString path = vktest::testTempDir() + QStringLiteral("/huge.abr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("00010001"));
    // One byte past the cap, the smallest size that is certainly over it.
    ASSERT_TRUE(file.resize(kAdobeBrushMaxFileBytes + 1));
    // Closing writes out what is still buffered before the reader opens the same path.
    file.close();
    const AdobeBrushReadResult result = readAdobeBrushFile(path);
    // The message names the cap in whole megabytes and not the size of the file.
    EXPECT_EQ(result.error, QString("The file is larger than %1 MB, too large for a brush file.")
                                .arg(kAdobeBrushMaxFileBytes / (1024 * 1024)));
    EXPECT_TRUE(result.presets.isEmpty());
}

TEST(AdobeBrushReadTest, ManyTipsStopAtTheBrushCapWithOneWarning)
{
    const AdobeBrushReadResult result = readAdobeBrushFile(abrFixture("s_many_tips.abr"));
    ASSERT_EQ(result.presets.size(), kAdobeBrushMaxPresets);
    EXPECT_EQ(result.presets.front().name, "t0");
    // Names in this file count from t0, so the last preset kept is one below the cap, unlike the
    // legacy brushes, which count from 1.
    EXPECT_EQ(result.presets.back().name, QString("t%1").arg(kAdobeBrushMaxPresets - 1));
    EXPECT_EQ(result.warnings,
              QStringList{QString("Only the first %1 brushes of this file were read.")
                              .arg(kAdobeBrushMaxPresets)});
}
