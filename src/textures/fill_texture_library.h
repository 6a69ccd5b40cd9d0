#ifndef VK_TEXTURES_FILL_TEXTURE_LIBRARY_H
#define VK_TEXTURES_FILL_TEXTURE_LIBRARY_H

#include "model/fill_texture_settings.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A copy of the settings with a scaleX or scaleY of exactly 0 (read as 1 wherever it is used)
// written as 1, so that equal-looking settings compare equal.
FillTextureSettings fillTextureSettingsFullSnapshot(const FillTextureSettings& settings);
// Whether two settings lay the texture the same way once 0 scales are read as 1.
bool settingsMatchFavorite(const FillTextureSettings& a, const FillTextureSettings& b);

// The settings object of the library file: "index", "scale", "scaleX", "scaleY" and "rotation"
// always, "tintWithFillColor" only when set, and each photo adjustment only away from 1.
QJsonObject fillTextureSettingsToJson(const FillTextureSettings& settings);
// False, leaving `settings` alone, without an "index" of 0 or more; missing values and values of
// another JSON type take their defaults.
bool fillTextureSettingsFromJson(const QJsonObject& object, FillTextureSettings& settings);
// The settings object inside packs: the same keys, but "texture" (the texture's reference) in
// place of "index", and 0 scales written as 1.
QJsonObject fillTextureSettingsToPackJson(const FillTextureSettings& settings);
// Resolves "texture", then reads every value; false with the reference's message, leaving
// `settings` alone, when the texture is unknown here or is no tile.
bool fillTextureSettingsFromPackJson(const QJsonObject& object, FillTextureSettings& settings,
                                     QString* error = nullptr);
// Sets every value field from its key; a missing key, or one of another JSON type, gives the
// field's default. The index stays.
void fillTextureSettingsApplyPackJsonOverrides(const QJsonObject& object,
                                               FillTextureSettings& settings);

// One saved fill texture: a stable id (a UUID without braces), its name and its settings.
struct FillTextureLibraryEntry
{
    QString id;
    QString name;
    FillTextureSettings settings;
};

// The user's saved fill textures (named presets and favourite cells alike), kept in
// "fill-texture-library.json" in the user configuration folder. Names the library gives are
// unique without regard to case; names and ids read from the file are taken as they are, and
// lookups by id take the first match.
class FillTextureLibrary
{
public:
    static QString libraryFilePath();

    // "Fill texture" for no texture, else the texture's own name.
    static QString autoDisplayName(const FillTextureSettings& settings);
    // Appends the settings (0 scales stored as 1) under the trimmed name (the texture's name
    // when blank) made unique; the new id, or empty for a negative index.
    QString addEntry(const FillTextureSettings& settings, const QString& name);
    QString addFavorite(const FillTextureSettings& settings, const QString& name)
    {
        return addEntry(settings, name);
    }
    // The trimmed name ("Preset" when blank), else the first free "<name> <n>" for n from 2 to
    // 999, else the name followed by six characters of a new UUID. `excludedId` does not count.
    QString uniqueDisplayName(const QString& requested,
                              const QString& excludedId = QString()) const;
    bool renameEntry(const QString& id, const QString& newName);
    bool removeEntry(const QString& id);
    // Removes every entry of the texture (a custom texture was deleted); answers how many.
    int removeEntriesForTextureIndex(int textureIndex);
    bool containsEntry(const QString& id) const { return entry(id) != nullptr; }
    const FillTextureLibraryEntry* entry(const QString& id) const;
    // The first entry whose settings match once 0 scales are read as 1; empty when none does.
    QString findMatchingEntryId(const FillTextureSettings& settings) const;

    // Replaces the list by the file's entries. True for a file that was read or is absent; false,
    // with an empty list, for one that cannot be read, is no JSON object or is too large. Such a
    // file is set aside by the next save instead of being written over.
    bool loadFromUserConfig();
    // Writes the whole list through a temporary file; false, leaving the previous file, when it
    // cannot be written.
    bool saveToUserConfig() const;

    QList<FillTextureLibraryEntry> entries;

private:
    mutable bool m_setAsideBeforeSave = false;
};

#endif // VK_TEXTURES_FILL_TEXTURE_LIBRARY_H
