#ifndef VK_MODEL_STROKE_BRUSH_PRESET_STORE_H
#define VK_MODEL_STROKE_BRUSH_PRESET_STORE_H

#include "model/stroke_brush_settings.h"

#include <QHash>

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

    bool operator==(const StrokeBrushPresetStore& other) const;

private:
    QHash<int, StrokeBrushSettings> m_presets;
};

#endif // VK_MODEL_STROKE_BRUSH_PRESET_STORE_H
