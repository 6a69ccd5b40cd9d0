/*
 * Stores presets sparsely: a missing key reads back as the brush's defaults, so removing a preset
 * is the same as resetting that brush.
 */
#include "model/stroke_brush_preset_store.h"

StrokeBrushSettings StrokeBrushPresetStore::presetForIndex(int brushIndex) const
{
    const auto it = m_presets.constFind(brushIndex);
    if (it != m_presets.constEnd())
        return it.value();
    return StrokeBrushSettings::defaultsForIndex(brushIndex);
}

void StrokeBrushPresetStore::setPreset(const StrokeBrushSettings& settings)
{
    if (settings.index < 0)
        return;
    // Storing an empty preset would make hasPreset true and make two stores that return the same
    // settings compare unequal.
    if (!settings.hasOverrides()) {
        m_presets.remove(settings.index);
        return;
    }
    m_presets.insert(settings.index, settings);
}

void StrokeBrushPresetStore::removePreset(int brushIndex)
{
    m_presets.remove(brushIndex);
}

void StrokeBrushPresetStore::clear()
{
    m_presets.clear();
}

bool StrokeBrushPresetStore::hasPreset(int brushIndex) const
{
    return m_presets.contains(brushIndex);
}

bool StrokeBrushPresetStore::operator==(const StrokeBrushPresetStore& other) const
{
    return m_presets == other.m_presets;
}
