#pragma once

#include "model/stroke_brush_settings.h"

#include <QHash>

class QXmlStreamReader;
class QXmlStreamWriter;

// The project's brush presets: the overrides the user made to a brush inside this project, by
// brush index. Every stored preset carries at least one override, its index equals its key, and
// keys are never negative.
class StrokeBrushPresetStore
{
public:
    // The stored preset of the index, else the plain defaults of that index.
    StrokeBrushSettings presetForIndex(int brushIndex) const;
    // Stores the preset under its index; a preset without overrides removes the stored one, a
    // negative index changes nothing.
    void setPreset(const StrokeBrushSettings& settings);
    void removePreset(int brushIndex);
    void clear();

    bool hasPreset(int brushIndex) const;
    bool isEmpty() const { return m_presets.isEmpty(); }
    const QHash<int, StrokeBrushSettings>& presets() const { return m_presets; }

    // The "StrokeBrushPresets" element of the scene document; nothing when the store is empty.
    // Each preset names its brush by a texture reference beside the index, so that it finds its
    // brush again when indices differ between runs. (Defined with the project file's readers.)
    void writeXml(QXmlStreamWriter& writer) const;
    // Replaces the content from the "StrokeBrushPresets" element the reader stands on, ending on
    // its end tag; false, consuming nothing, when the element has another name.
    bool readXml(QXmlStreamReader& reader);

    bool operator==(const StrokeBrushPresetStore& other) const;

private:
    QHash<int, StrokeBrushSettings> m_presets;
};
