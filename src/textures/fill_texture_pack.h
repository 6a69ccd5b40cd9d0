#pragma once

#include "textures/fill_texture_library.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

// Fill texture packs (".vkfill"): store-only ZIP archives carrying one saved fill texture
// ("preset") or the whole library ("library"), with the pictures of the user tiles they use.
// Shipped and generated textures travel by reference alone.

// What an import did: presets added, presets whose texture could not be read, why the whole pack
// was refused, messages about single presets in file order, and the message for a list of the
// user's textures the import added to but could not save (what it added lasts only until the
// program closes).
struct FillTexturePackImportResult
{
    int importedCount = 0;
    int skippedCount = 0;
    // The tiles the pack added to the user's.
    int tilesAdded = 0;
    QString error;
    QStringList warnings;
    QStringList saveErrors;
};

// The manifest of a fill pack of the kind ("preset" or "library").
QJsonObject fillPackManifest(const QString& packKind);
// The files of the user tile the settings use, under "assets/textures/<id>/".
void collectFillTextureAssets(const FillTextureSettings& settings,
                              QMap<QString, QByteArray>& assets);

bool exportFillTexturePresetToFile(const FillTextureLibraryEntry& entry, const QString& path,
                                   QString* error = nullptr);
bool exportFillTextureLibraryToFile(const FillTextureLibrary& library, const QString& path,
                                    QString* error = nullptr);
// Reads a pack: its tiles join the user's (saved at once when they gained one), then its presets
// are appended to the library, which the caller saves.
FillTexturePackImportResult importFillTexturePackFromFile(FillTextureLibrary& library,
                                                          const QString& path);
// The same for a pack already in memory, with the name its tiles fall back to.
FillTexturePackImportResult importFillTexturePackFromBytes(FillTextureLibrary& library,
                                                           const QByteArray& bytes,
                                                           const QString& fallbackName);
