#pragma once

#include "brushes/stroke_brush_library.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

// Brush packs (".vkbrush"): store-only ZIP archives carrying one saved brush ("preset") or a
// whole library ("library") from one user to another, with the pictures of the custom stamps and
// tiles those brushes draw with. A pack names each brush by a texture reference instead of an
// index and stores every one of its values.

// What an import did: presets added, presets left out because their brush could not be read, the
// message of a failure that stopped it, messages about what was left out or adjusted, and one
// message for each list of the user's stamps or textures the import added to but could not save
// (what it added lasts only until the program closes).
struct StrokeBrushImportResult
{
    int importedCount = 0;
    int skippedCount = 0;
    // The stamps and tiles the pack brought into the user's library, presets or not.
    int stampsAdded = 0;
    int tilesAdded = 0;
    QString error;
    QStringList warnings;
    QStringList saveErrors;
    // The user stopped the import before anything was added.
    bool cancelled = false;
};

// The brush with all 18 overrides present, each at the value the brush draws with.
StrokeBrushSettings strokeBrushSettingsFullSnapshot(const StrokeBrushSettings& settings);
// "texture" (the brush's reference inside packs) and all 18 values.
QJsonObject strokeBrushSettingsToPackJson(const StrokeBrushSettings& settings);
// Resolves "texture", then applies the values the object holds to that brush's plain settings;
// false with the reference's message, leaving `out` alone, when the texture is unknown here.
bool strokeBrushSettingsFromPackJson(const QJsonObject& object, StrokeBrushSettings& out,
                                     QString* error = nullptr);
// Sets each override whose key the object holds (a value that is no number reads 0).
void strokeBrushSettingsApplyPackJsonOverrides(const QJsonObject& object,
                                               StrokeBrushSettings& settings);

// The manifest of a brush pack of the kind ("preset" or "library").
QJsonObject strokeBrushPackManifest(const QString& packKind);
// Whether a brush needs pictures of its own in a pack (a custom, shipped or carried stamp or
// tile); index 0, the generated textures, tapers and stamps travel by reference alone.
bool strokeBrushIndexNeedsStampAssets(int index);
bool strokeBrushIndexNeedsTileAssets(int index);
// Adds the pictures of the brush to a pack's asset map, from the user's or the project's files
// where they are, else from the pictures the brush draws with now.
void collectStrokeBrushStampAssets(int index, QMap<QString, QByteArray>& assets);
void collectStrokeBrushTileAssets(int index, QMap<QString, QByteArray>& assets);

bool exportStrokeBrushPresetToFile(const StrokeBrushLibraryEntry& entry, const QString& path,
                                   QString* error = nullptr);
bool exportStrokeBrushLibraryToFile(const StrokeBrushLibrary& library, const QString& path,
                                    QString* error = nullptr);
// Reads a pack: its stamps and tiles join the user's registries (saved at once when they gained
// something), then its presets are appended to the library, which the caller saves. Assets and
// presets added before a failure stay.
StrokeBrushImportResult importStrokeBrushPackFromFile(StrokeBrushLibrary& library,
                                                      const QString& path);
// The same for a pack already in memory, with the name its stamps and tiles fall back to.
StrokeBrushImportResult importStrokeBrushPackFromBytes(StrokeBrushLibrary& library,
                                                       const QByteArray& bytes,
                                                       const QString& fallbackName);
