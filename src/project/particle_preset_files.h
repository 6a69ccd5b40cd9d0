#pragma once

#include "model/fx_types.h"
#include "model/scene_fx.h"
#include "particles/particle_presets.h"

#include <QJsonObject>
#include <QString>

#include <vector>

// Emitter presets on disk: the ".vkparticle" document and the user's preset folder. GUI thread
// only.
class ParticlePresetFiles
{
public:
    // The document of an emitter under a display name: every setting as text, the five paints as
    // the colours they show now (palette links resolved, not stored) and a sprite set that is not
    // built in, packed. Equal emitters give equal documents.
    static QJsonObject toJson(const QString& name, const SceneFx& fx);
    // Reads a document into the emitter: false, and nothing changed, unless "format" is
    // "vkparticle" and "type" names Particles or Light. Values that do not read give 0, false or
    // empty; every setting is then held inside its panel's range. An embedded sprite set that
    // the emitter's reference does not already name is copied into the user sprite library.
    static bool fromJson(const QJsonObject& doc, SceneFx& fx, QString* name = nullptr);

    // The folder of the user's presets (no trailing slash; created only by a save).
    static QString userPresetDir();
    // The user's presets of an emitter type, sorted by name in the user's collation. Listing
    // reads only: it writes no file and copies no sprite into the user library.
    static std::vector<ParticlePreset> userPresets(SceneFxType type);
    // Writes a new preset file and returns its id; empty, with the reason in `error`, when the
    // file could not be written whole.
    static QString saveUserPreset(const QString& name, const SceneFx& fx, QString* error = nullptr);
    // Removes the preset file of an id (a plain file name in the folder); a file already gone
    // counts as removed. False, with the reason in `error`, when the file stays.
    static bool deleteUserPreset(const QString& id, QString* error = nullptr);
    // Writes the preset document to a path, whole or not at all.
    static bool exportPreset(const QString& path, const QString& name, const SceneFx& fx,
                             QString* error = nullptr);
    // Copies the preset file at a path into the folder as a new preset; its id, or empty.
    static QString importPreset(const QString& path, QString* error = nullptr);
};
