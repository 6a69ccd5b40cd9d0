/*
 * Checks the references of built-in textures and the default stamp values, without installing
 * registries or registering anything. An index is written as an XML element with kind and id as
 * attributes and the number as text; reading tries the attributes first and then the text.
 * Unregistered numbers show where that fallback gives up and returns -1.
 */
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// A null string leaves its attribute out altogether, while an empty but non-null one would still
// be added. The cases below need that difference to describe elements without a reference.
QXmlStreamAttributes refAttributes(const QString& kind, const QString& id)
{
    QXmlStreamAttributes attributes;
    if (!kind.isNull())
        attributes.append(QStringLiteral("kind"), kind);
    if (!id.isNull())
        attributes.append(QStringLiteral("id"), id);
    return attributes;
}

TEST(BrushTextureRefTest, BuiltInIndicesCarryTheirFixedIds)
{
    EXPECT_EQ(brushTextureKindForIndex(103), QStringLiteral("builtin-stamp"));
    EXPECT_EQ(brushTextureIdForIndex(103), QStringLiteral("stamp/grass"));
    EXPECT_EQ(brushTextureIdForIndex(2), QStringLiteral("tile/pencil"));
    EXPECT_EQ(brushTextureIdForIndex(52), QStringLiteral("taper/lively_ink"));
    // Numbers in the gaps have neither kind nor id: 9 comes after the last generated tile and 113
    // after the last generated stamp.
    EXPECT_TRUE(brushTextureKindForIndex(9).isEmpty());
    EXPECT_TRUE(brushTextureIdForIndex(113).isEmpty());
}

TEST(BrushTextureRefTest, ElementCarriesTheReferenceAndTheIndex)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeBrushTextureElement(writer, QStringLiteral("BrushTexture"), 103);
    // Nothing is registered at 6000, so the element carries only the number.
    writeBrushTextureElement(writer, QStringLiteral("BrushTexture"), 6000);
    EXPECT_EQ(out, QStringLiteral("<BrushTexture kind=\"builtin-stamp\" id=\"stamp/grass\">103"
                                  "</BrushTexture><BrushTexture>6000</BrushTexture>"));
}

// One XML element, given as its two attributes and its text, with the index it must resolve to.
struct ResolveCase
{
    const char* kind; // null: attribute absent
    const char* id;
    const char* text;
    int expected;
};

TEST(BrushTextureRefTest, XmlReferenceWinsOverTheTextWhenItResolves)
{
    // The text is trimmed before it is read, so " 12 " gives 12. A word, or a number too large for
    // an int such as 99999999999, gives -1. An id that no one has falls back to the text, here 5.
    const ResolveCase cases[] = {
        {"builtin-stamp", "stamp/grass", "7", 103}, // a saved index from another run
        {nullptr, nullptr, " 12 ", 12},
        {nullptr, nullptr, "x", -1},
        {nullptr, nullptr, "99999999999", -1},
        {"user-stamp", "nothing/here", "5", 5},
        {"Builtin-Stamp", "stamp/grass", "x", -1}, // kinds are compared exactly
    };
    for (const ResolveCase& c : cases) {
        const QXmlStreamAttributes attributes =
            refAttributes(c.kind ? QString::fromLatin1(c.kind) : QString(),
                          c.id ? QString::fromLatin1(c.id) : QString());
        EXPECT_EQ(resolveBrushTextureFromXml(attributes, QString::fromLatin1(c.text)), c.expected)
            << c.text;
    }
}

TEST(BrushTextureRefTest, FallbackIndexIsTakenOnlyForIndicesThatHoldBetweenRuns)
{
    EXPECT_EQ(brushTextureIndexFromRef(QString(), QString(), 7), 7);
    // 6000 lies in the range for registered tiles, where a number may mean another texture in the
    // next run, so it is not accepted by itself.
    EXPECT_EQ(brushTextureIndexFromRef(QString(), QString(), 6000), -1);
    EXPECT_EQ(brushTextureIndexFromRef(QStringLiteral("builtin-taper"),
                                       QStringLiteral("taper/strong"), -1),
              51);
}

TEST(BrushTexturesTest, StampDefaultsByIndexWithTheCommonRowForOthers)
{
    EXPECT_DOUBLE_EQ(BrushTextures::stampSpacing(100), 0.55);
    EXPECT_DOUBLE_EQ(BrushTextures::stampSpacing(113), 0.4);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAngleJitter(112), 360.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAngleJitter(111), 5.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAngleOffset(102), 90.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampSizeMultiplier(106), 2.2);
    EXPECT_DOUBLE_EQ(BrushTextures::stampScatterAmount(109), 0.35);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAlphaJitter(106), 0.35);
    EXPECT_DOUBLE_EQ(BrushTextures::stampEndFade(105), 0.05);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAspectRatio(103), 0.25);
    EXPECT_DOUBLE_EQ(BrushTextures::stampHueJitter(100), 22.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampLightnessJitter(103), 24.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampSaturationJitter(108), 8.0);
    EXPECT_DOUBLE_EQ(BrushTextures::stampScaleJitter(107), 0.02);
    EXPECT_EQ(BrushTextures::stampCountPerStep(108), 7);
    EXPECT_EQ(BrushTextures::stampOrientationMode(102), 2);
    // Indexes 0 and -5 are no stamps and still get the common row, so callers may ask about any
    // number, even a negative one.
    EXPECT_EQ(BrushTextures::stampOrientationMode(0), 1);
    EXPECT_EQ(BrushTextures::stampCountPerStep(-5), 1);
}

} // namespace
