#ifndef VK_BRUSHES_STROKE_BRUSH_LIBRARY_H
#define VK_BRUSHES_STROKE_BRUSH_LIBRARY_H

#include "model/stroke_brush_settings.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Which overrides are worth keeping. An override is worth keeping when it changes what the brush
// draws: it differs from the value the brush takes without it (its shipped preset's value, else
// the registry's default) by more than 1e-6, or for the two integer overrides at all.
bool strokeBrushSettingsDiffersFromDefaults(const StrokeBrushSettings& settings);
// The same index with only the overrides worth keeping.
StrokeBrushSettings compactStrokeBrushOverrides(const StrokeBrushSettings& settings);

// The JSON form of a brush in the library file: "index" and each present override under its own
// name, whatever its value.
QJsonObject strokeBrushSettingsToJson(const StrokeBrushSettings& settings);
// Replaces `out` by the brush of the object; false, leaving `out` alone, without an "index" that
// is a whole number from 0 up. A key whose value is no number still sets its override, to 0.
bool strokeBrushSettingsFromJson(const QJsonObject& object, StrokeBrushSettings& out);

// One saved brush: a stable id (a UUID without braces), the name the user sees and the brush.
struct StrokeBrushLibraryEntry
{
    QString id;
    QString name;
    StrokeBrushSettings settings;
};

// The user's saved brushes, in the order the user gave them, kept in "brush-library.json" in the
// user configuration folder. Names the library gives are unique without regard to case; names
// and ids read from the file are taken as they are, and lookups by id take the first match.
class StrokeBrushLibrary
{
public:
    static QString libraryFilePath();

    // Appends the brush, compacted, under the trimmed name (the brush's own name when blank)
    // made unique; the new id, or empty for a negative index.
    QString addEntry(const StrokeBrushSettings& settings, const QString& name);
    QString addFavorite(const StrokeBrushSettings& settings, const QString& name)
    {
        return addEntry(settings, name);
    }
    // The catalogue name of the brush, with " (custom)" when an override is worth keeping.
    static QString autoDisplayName(const StrokeBrushSettings& settings);
    // The trimmed wanted name ("Preset" when blank), else the first free "<name> <n>" for n from
    // 2 to 999, else the name followed by six characters of a new UUID. The entry `ignoredId`
    // does not count.
    QString uniqueDisplayName(const QString& wanted, const QString& ignoredId = QString()) const;
    bool renameEntry(const QString& id, const QString& newName);
    bool updateEntrySettings(const QString& id, const StrokeBrushSettings& settings);
    // Appends a copy named "Copy of <name>"; the new id, or empty when the id is unknown.
    QString duplicateEntry(const QString& id);

    std::optional<StrokeBrushLibraryEntry> entry(const QString& id) const;
    bool containsEntry(const QString& id) const { return positionOf(id) >= 0; }

    bool moveEntryUp(const QString& id);
    bool moveEntryDown(const QString& id);
    // Moves the entry to the position, clamped to the list; true whenever the id was found.
    bool moveEntryToIndex(const QString& id, int position);
    bool removeEntry(const QString& id);
    // Removes every entry of the brush (its custom stamp was deleted); answers how many.
    int removeEntriesForBrushIndex(int brushIndex);
    // The first entry holding the same brush once both are compacted; empty when none does.
    QString findMatchingEntryId(const StrokeBrushSettings& settings) const;

    // Replaces the list by the file's entries. True for a file that was read or is absent; false,
    // with an empty list, for one that cannot be read, is no JSON object or is too large. Such a
    // file is set aside by the next save instead of being written over.
    bool loadFromUserConfig();
    // Writes the whole list through a temporary file; false, leaving the previous file, when it
    // cannot be written.
    bool saveToUserConfig() const;

    // The entries in the user's order.
    QList<StrokeBrushLibraryEntry> entries;

private:
    int positionOf(const QString& id) const;

    mutable bool m_setAsideBeforeSave = false;
};

#endif // VK_BRUSHES_STROKE_BRUSH_LIBRARY_H
