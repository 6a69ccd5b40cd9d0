// Old project files kept a figure's auras in a "FigureAura" element; they open as Energy effects.
#include "project/legacy_figure_aura_xml.h"

#include "model/fx_types.h"
#include "project/figures_xml.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Puts the reader on the root start tag, where readLegacyFigureAuraXml() takes over, then checks
// where it stops. The checks are EXPECT_*, because ASSERT_* returns without a value and does not
// compile in a function that returns a vector.
std::vector<FigureFx> legacyAurasFrom(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    std::vector<FigureFx> auras = readLegacyFigureAuraXml(reader);
    EXPECT_FALSE(reader.hasError());
    // The reader is left on the element's end tag.
    EXPECT_TRUE(reader.isEndElement());
    // At an end tag name() is the closed element's name, so this tells the end of FigureAura from
    // the end of an inner Aura.
    EXPECT_EQ(reader.name(), QLatin1String("FigureAura"));
    return auras;
}

// Expected colour when an aura has no Color or one that does not parse.
const QColor kLegacyAuraBlue(140, 220, 255);

} // namespace

TEST(LegacyFigureAuraXml, EachAuraBecomesAnEnergyEffectInDocumentOrder)
{
    // The Aura inside Unknown must not count, since auras are taken from the direct children of
    // FigureAura; the size of 2 below shows it. Extra is skipped without disturbing its aura.
    const auto auras = legacyAurasFrom(
        QStringLiteral("<FigureAura>"
                       "<Aura><Kind>Lightning</Kind><Color>#ff8000</Color><Energy>1.75</Energy>"
                       "<Intensity>0.5</Intensity><Enabled>false</Enabled></Aura>"
                       "<Unknown><Aura><Kind>Lightning</Kind></Aura></Unknown>"
                       "<Aura><Kind>Charge</Kind><Extra>9</Extra></Aura>"
                       "</FigureAura>"));
    ASSERT_EQ(auras.size(), 2u);

    const FigureFx& first = auras[0];
    EXPECT_EQ(first.type, FigureFxEnergy);
    // Lightning gives mode 1; Charge, in the second aura, gives 0.
    EXPECT_EQ(first.auraMode, 1);
    EXPECT_FALSE(first.enabled);
    // #ff8000 is 255, 128, 0. The single old colour fills four fields: the aura colour, the
    // lightning colour and a solid gradient for both.
    EXPECT_EQ(first.auraColor, QColor(255, 128, 0));
    EXPECT_EQ(first.auraGradient, GradientData::solid(QColor(255, 128, 0)));
    EXPECT_EQ(first.auraLightningColor, QColor(255, 128, 0));
    EXPECT_EQ(first.auraLightningGradient, first.auraGradient);
    EXPECT_DOUBLE_EQ(first.auraEnergy, 1.75);
    EXPECT_DOUBLE_EQ(first.auraIntensity, 0.5);
    EXPECT_EQ(first.auraSegmentId, -1); // every segment

    const FigureFx& second = auras[1];
    EXPECT_EQ(second.auraMode, 0);
    EXPECT_TRUE(second.enabled);
    // The rest keeps the defaults of a new effect.
    EXPECT_DOUBLE_EQ(second.auraEnergy, FigureFx().auraEnergy);
    // Compared with a fresh FigureFx instead of literals, so a changed default does not break the
    // test.
    EXPECT_DOUBLE_EQ(second.auraSpread, FigureFx().auraSpread);
    EXPECT_EQ(second.auraBranches, FigureFx().auraBranches);
}

TEST(LegacyFigureAuraXml, OnlyTheExactWordsCountAndBadValuesFallBack)
{
    // One row: the text placed inside a single Aura, then the values expected from it.
    struct Case
    {
        const char* children;
        int mode;
        bool enabled;
        QColor color;
        double energy;
    };
    const Case cases[] = {
        {"<Kind>lightning</Kind>", 0, true, kLegacyAuraBlue, FigureFx().auraEnergy},
        {"<Enabled>FALSE</Enabled>", 0, true, kLegacyAuraBlue, FigureFx().auraEnergy},
        {"<Enabled>false</Enabled>", 0, false, kLegacyAuraBlue, FigureFx().auraEnergy},
        {"<Color>not a colour</Color>", 0, true, kLegacyAuraBlue, FigureFx().auraEnergy},
        // The last colour decides, even when it does not parse.
        {"<Color>#102030</Color><Color>nope</Color>", 0, true, kLegacyAuraBlue,
         FigureFx().auraEnergy},
        {"<Color>#102030</Color>", 0, true, QColor(16, 32, 48), FigureFx().auraEnergy},
        {"<Energy>lots</Energy>", 0, true, kLegacyAuraBlue, 0.0},
        {"<Energy>inf</Energy>", 0, true, kLegacyAuraBlue, 0.0},
        {"<Energy>nan</Energy>", 0, true, kLegacyAuraBlue, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        const auto auras = legacyAurasFrom(
            QStringLiteral("<FigureAura><Aura>%1</Aura></FigureAura>").arg(c.children));
        ASSERT_EQ(auras.size(), 1u);
        EXPECT_EQ(auras[0].auraMode, c.mode);
        EXPECT_EQ(auras[0].enabled, c.enabled);
        EXPECT_EQ(auras[0].auraColor, c.color);
        EXPECT_EQ(auras[0].auraGradient, GradientData::solid(c.color));
        EXPECT_EQ(auras[0].auraLightningColor, c.color);
        EXPECT_EQ(auras[0].auraLightningGradient, GradientData::solid(c.color));
        EXPECT_DOUBLE_EQ(auras[0].auraEnergy, c.energy);
    }
    // An empty element still yields a start and an end tag, so the reader has to move on even with
    // nothing to read; the helper checks that.
    EXPECT_TRUE(legacyAurasFrom(QStringLiteral("<FigureAura/>")).empty());
}

// Whichever of the two elements comes first, the figure keeps both: the stack, then the auras.
TEST(LegacyFigureAuraXml, AFigureElementAppendsItsAurasToTheEffectStack)
{
    const QString stack = QStringLiteral("<FxStack><Fx_0><Type>Glow</Type></Fx_0></FxStack>");
    const QString auras =
        QStringLiteral("<FigureAura><Aura><Kind>Lightning</Kind></Aura></FigureAura>");
    // Both orders expect Glow, then Energy. Appending each effect as it is met would give Energy,
    // Glow for the second body.
    for (const QString& body : {stack + auras, auras + stack}) {
        SCOPED_TRACE(body.toStdString());
        QXmlStreamReader reader(QStringLiteral("<Figure0><Id>4</Id>") + body +
                                QStringLiteral("<XLocation>12</XLocation></Figure0>"));
        ASSERT_TRUE(reader.readNextStartElement());
        const Figure figure = readFigureElement(reader, nullptr);
        EXPECT_FALSE(reader.hasError());
        EXPECT_EQ(figure.id, 4);
        EXPECT_DOUBLE_EQ(figure.location.x(), 12.0); // reading went on after the auras
        ASSERT_EQ(figure.fxStack.size(), 2u);
        EXPECT_EQ(figure.fxStack[0].type, FigureFxGlow);
        EXPECT_EQ(figure.fxStack[1].type, FigureFxEnergy);
        EXPECT_EQ(figure.fxStack[1].auraMode, 1);
    }
}

TEST(LegacyFigureAuraXml, ACutDocumentStopsWithTheReadersError)
{
    // The input ends inside the text of Kind, so neither Kind, Aura nor FigureAura is closed.
    QXmlStreamReader reader(QStringLiteral("<FigureAura><Aura><Kind>Lightn"));
    ASSERT_TRUE(reader.readNextStartElement());
    const auto auras = readLegacyFigureAuraXml(reader);
    EXPECT_TRUE(reader.hasError());
    // Whether the half-read aura is kept is left open: 0 or 1 passes. What counts is that the call
    // returns and the error stays on the reader.
    EXPECT_LE(auras.size(), 1u);
}
