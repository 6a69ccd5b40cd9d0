/*
 * Turns the older aura records of a figure into Energy effects, one for each "Aura" child and in
 * the order read. The outer loop hands each such element to a helper that starts from a preset
 * effect, overwrites what the children name, and settles the colours last. Each step leaves the
 * reader on the end tag of what it consumed, which is what lets the loops go on with the next
 * sibling.
 */
#include "project/legacy_figure_aura_xml.h"

#include "model/fx_types.h"
#include "model/gradient.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamReader>

namespace {

QString legacyAuraText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

FigureFx readLegacyAura(QXmlStreamReader& reader)
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.enabled = true;
    fx.auraMode = 0;
    // Without a colour element the default is not taken from the record: an old aura had none.
    fx.auraColor = QColor();
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Kind")) {
            // The old files wrote the kind exactly so; anything else was a charge.
            fx.auraMode = legacyAuraText(reader) == QLatin1String("Lightning") ? 1 : 0;
        } else if (name == QLatin1String("Color")) {
            fx.auraColor = SceneXmlValues::colorFromText(legacyAuraText(reader));
            if (fx.auraColor.isValid())
                fx.auraGradient = GradientData::solid(fx.auraColor);
        } else if (name == QLatin1String("Energy")) {
            fx.auraEnergy = SceneXmlValues::realFromText(legacyAuraText(reader));
        } else if (name == QLatin1String("Enabled")) {
            // Only the exact text "false" turns the effect off; an empty element or "False" leaves
            // it on.
            fx.enabled = legacyAuraText(reader) != QLatin1String("false");
        } else if (name == QLatin1String("Intensity")) {
            fx.auraIntensity = SceneXmlValues::realFromText(legacyAuraText(reader));
        } else {
            reader.skipCurrentElement();
        }
    }
    // Decided after the loop because children come in any order. The gradient is set along with
    // the colour so that the two agree.
    if (!fx.auraColor.isValid()) {
        fx.auraColor = QColor(140, 220, 255);
        fx.auraGradient = GradientData::solid(fx.auraColor);
    }
    // The record has one colour, so the lightning takes it too, fallback included.
    fx.auraLightningColor = fx.auraColor;
    fx.auraLightningGradient = fx.auraGradient;
    return fx;
}

} // namespace

std::vector<FigureFx> readLegacyFigureAuraXml(QXmlStreamReader& reader)
{
    std::vector<FigureFx> auras;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Aura"))
            auras.push_back(readLegacyAura(reader));
        else
            reader.skipCurrentElement();
    }
    return auras;
}
