/*
 * Checks that brush presets survive a trip through XML and that the reader sorts out bad input.
 * One helper writes a store to text; the other reads text into a store that already holds a
 * preset, so each read also shows that old content is replaced. The tests chain the two or feed
 * hand-written XML. A read starts with the stream on the presets element and has to end where the
 * next sibling can be read.
 */
#include "project/brush_presets_xml.h"

#include "textures/brush_textures.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QString presetsText(const StrokeBrushPresetStore& store)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeStrokeBrushPresets(writer, store);
    return out;
}

StrokeBrushPresetStore presetsFrom(const QString& xml)
{
    StrokeBrushPresetStore store;
    // Something already stored is replaced by what the element holds.
    StrokeBrushSettings stale = StrokeBrushSettings::defaultsForIndex(2);
    stale.hasRotation = true;
    stale.rotation = 30.0;
    store.setPreset(stale);
    // The After sibling marks the spot behind the presets: a read that stopped too early or ran
    // too far would not find it as the next start element.
    QXmlStreamReader reader(QStringLiteral("<w>") + xml + QStringLiteral("<After/></w>"));
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_TRUE(readStrokeBrushPresets(reader, store));
    EXPECT_FALSE(reader.hasError());
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("After"));
    return store;
}

TEST(BrushPresetsXml, PresetsReadBackEqualAndAnEmptyStoreWritesNothing)
{
    StrokeBrushPresetStore store;
    EXPECT_TRUE(presetsText(store).isEmpty());

    StrokeBrushSettings a = StrokeBrushSettings::defaultsForIndex(0);
    a.hasRotation = true;
    a.rotation = 45.0;
    a.hasWidthJitterAmount = true;
    // Offset from the brush's own amount so the override differs from the default whatever that
    // is. One equal to the default may be left out on writing, as the tile scale is in the next
    // test.
    a.widthJitterAmount = BrushTextures::widthJitterAmount(0) + 0.25;
    StrokeBrushSettings b = StrokeBrushSettings::defaultsForIndex(1);
    b.hasCountPerStep = true;
    b.countPerStep = BrushTextures::stampCountPerStep(1) + 2;
    store.setPreset(a);
    store.setPreset(b);
    const QString xml = presetsText(store);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<StrokeBrushPresets><Preset index=\"0\"")));
    // Equality also shows that the stale preset of index 2 is gone, since this store never had it.
    EXPECT_EQ(presetsFrom(xml), store);
}

TEST(BrushPresetsXml, PresetsThatSayNothingOrNameNoBrushAreDropped)
{
    // A tile scale of 128 is the value every brush has: the preset is written empty and dropped
    // when read back.
    StrokeBrushPresetStore store;
    StrokeBrushSettings plain = StrokeBrushSettings::defaultsForIndex(0);
    plain.hasTileScale = true;
    plain.tileScale = 128.0;
    store.setPreset(plain);
    ASSERT_TRUE(store.hasPreset(0));
    const QString xml = presetsText(store);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Preset index=\"0\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("TileScale")));
    EXPECT_TRUE(presetsFrom(xml).isEmpty());

    // Index -4 and "x" name no brush. For index 0 the unknown Bogus child is skipped and the
    // second preset replaces the first, 10 becoming 20. The preset inside Other is not a direct
    // child, so index 1 is never stored.
    const StrokeBrushPresetStore read = presetsFrom(
        QStringLiteral("<StrokeBrushPresets>"
                       "<Preset index=\"-4\"><Rotation>10</Rotation></Preset>"
                       "<Preset index=\"x\"><Rotation>10</Rotation></Preset>"
                       "<Preset index=\"0\"><Rotation>10</Rotation><Bogus>1</Bogus></Preset>"
                       "<Preset index=\"0\"><Rotation>20</Rotation></Preset>"
                       "<Other><Preset index=\"1\"><Rotation>5</Rotation></Preset></Other>"
                       "</StrokeBrushPresets>"));
    // Only the later preset of index 0 is kept; the stored preset of index 2 is gone.
    ASSERT_EQ(read.presets().size(), 1u);
    EXPECT_DOUBLE_EQ(read.presetForIndex(0).rotation, 20.0);
}

// A malformed element is passed over one by one: an earlier good element of the same name keeps
// its value, as it does in a figure's brush.
TEST(BrushPresetsXml, AMalformedRepeatLeavesTheGoodValueBeforeIt)
{
    // "x" is no number and 2.5 is no whole count, so 10 and 3 stand.
    const StrokeBrushPresetStore read =
        presetsFrom(QStringLiteral("<StrokeBrushPresets><Preset index=\"0\">"
                                   "<Rotation>10</Rotation><Rotation>x</Rotation>"
                                   "<CountPerStep>3</CountPerStep><CountPerStep>2.5</CountPerStep>"
                                   "</Preset></StrokeBrushPresets>"));
    ASSERT_TRUE(read.hasPreset(0));
    const StrokeBrushSettings preset = read.presetForIndex(0);
    EXPECT_TRUE(preset.hasRotation);
    EXPECT_DOUBLE_EQ(preset.rotation, 10.0);
    EXPECT_TRUE(preset.hasCountPerStep);
    EXPECT_EQ(preset.countPerStep, 3);
}

TEST(BrushPresetsXml, AnotherElementIsNotRead)
{
    StrokeBrushPresetStore store;
    QXmlStreamReader reader(QStringLiteral("<Presets><Preset index=\"0\"/></Presets>"));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_FALSE(readStrokeBrushPresets(reader, store));
    // A refused element is not consumed: the stream still stands on it, so a caller can handle or
    // skip it.
    EXPECT_EQ(reader.name(), QLatin1String("Presets"));
}

} // namespace
