#pragma once

#include "model/fx_types.h"
#include "model/scene_fx.h"

#include <QString>

#include <vector>

// A named emitter preset: a built-in one ("builtin:" and its place in its type's list) or one of
// the user's (the base name of its file).
struct ParticlePreset
{
    QString id;
    QString name;
    QString category; // empty for the user's presets
    bool builtin = false;
    SceneFx fx;
};

// Emitter presets: the built-in lists and how a preset is laid onto an emitter. The preset
// document and the user's preset folder are ParticlePresetFiles (project/particle_preset_files.h).
class ParticlePresets
{
public:
    // The built-in presets of an emitter type, grouped by category; empty for other types. Built
    // once per process.
    static const std::vector<ParticlePreset>& builtins(SceneFxType type);

    // The preset laid onto an emitter: the target keeps its type, enabled flag, tween type,
    // identity, span, placement, perpetual setting and keyed location, size and area.
    static SceneFx applyTo(const SceneFx& preset, const SceneFx& target);
};

// One entry of a built-in list: id "builtin:" and n.
ParticlePreset makeBuiltinPreset(int n, const QString& name, const QString& category,
                                 const SceneFx& fx);
// Sets an emitter's sprite and the legacy shape that matches it (square 1, diamond 2, line 3,
// anything else 0).
void setPresetSprite(SceneFx& fx, const QString& ref);
