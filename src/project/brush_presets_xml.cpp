// The project's brush presets in the scene document.
#include "brushes/stroke_brush_preset_store.h"

#include "brushes/stroke_brush_xml.h"
#include "project/brush_overrides_xml.h"
#include "textures/brush_texture_ref.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

void StrokeBrushPresetStore::writeXml(QXmlStreamWriter& writer) const
{
    if (m_presets.isEmpty())
        return;
    // Ascending indices keep the document the same from one save to the next.
    std::vector<int> indices(m_presets.keyBegin(), m_presets.keyEnd());
    std::sort(indices.begin(), indices.end());
    writer.writeStartElement(QStringLiteral("StrokeBrushPresets"));
    for (const int index : indices) {
        writer.writeStartElement(QStringLiteral("Preset"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(index));
        writeBrushTextureRefAttributes(writer, index);
        writeBrushOverrideElements(writer, m_presets.value(index), QString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

bool StrokeBrushPresetStore::readXml(QXmlStreamReader& reader)
{
    if (reader.name() != QLatin1String("StrokeBrushPresets"))
        return false;
    m_presets.clear();
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Preset")) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const int index =
            resolveBrushTextureFromXml(attributes, attributes.value(QStringLiteral("index")));
        if (index < 0) {
            reader.skipCurrentElement();
            continue;
        }
        StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(index);
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            applyStrokeBrushOverrideElement(preset, name, reader.readElementText());
        }
        // A preset without any override says nothing the brush does not say already.
        if (preset.hasOverrides())
            m_presets.insert(index, preset);
    }
    return true;
}
