// The project's brush presets in the scene document.
#include "project/brush_presets_xml.h"

#include "project/carried_stamp_refs.h"

#include "brushes/stroke_brush_xml.h"
#include "project/brush_overrides_xml.h"
#include "textures/brush_texture_ref.h"
#include "textures/project_embedded_stamps.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

void writeStrokeBrushPresets(QXmlStreamWriter& writer, const StrokeBrushPresetStore& store)
{
    const QHash<int, StrokeBrushSettings>& presets = store.presets();
    if (presets.isEmpty())
        return;
    // Ascending indices keep the document the same from one save to the next.
    std::vector<int> indices(presets.keyBegin(), presets.keyEnd());
    std::sort(indices.begin(), indices.end());
    writer.writeStartElement(QStringLiteral("StrokeBrushPresets"));
    for (const int index : indices) {
        writer.writeStartElement(QStringLiteral("Preset"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(index));
        writeBrushTextureRefAttributes(writer, index);
        writeBrushOverrideElements(writer, presets.value(index), QString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

namespace {

// The preset's brush in the file's own numbering when the file carries that stamp under the
// number, else its brush on this machine (see carried_stamp_refs.h for why).
int presetBrushIndex(const QXmlStreamAttributes& attributes, const ProjectEmbeddedStamps* carried)
{
    return resolveFileBrushTextureFromXml(attributes, attributes.value(QStringLiteral("index")),
                                          carried);
}

} // namespace

bool readStrokeBrushPresets(QXmlStreamReader& reader, StrokeBrushPresetStore& store,
                            const ProjectEmbeddedStamps* carried)
{
    if (reader.name() != QLatin1String("StrokeBrushPresets"))
        return false;
    store.clear();
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Preset")) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const int index = presetBrushIndex(attributes, carried);
        if (index < 0) {
            reader.skipCurrentElement();
            continue;
        }
        StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(index);
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            // A malformed element is passed over: an earlier good one of the name still holds.
            StrokeBrushSettings tried = preset;
            if (applyStrokeBrushOverrideElement(tried, name, reader.readElementText()))
                preset = tried;
        }
        // A preset without any override says nothing the brush does not say already.
        if (preset.hasOverrides())
            store.setPreset(preset);
    }
    return true;
}
