#pragma once

#include <QString>

#include <vector>

// One stamp the user imported: its tips are the files "0.png" .. of the folder "stamps/<id>" in
// the user configuration folder.
struct UserStampEntry
{
    QString id;
    QString name;
    int brushIndex = -1;
    int cellSize = 64;
    int variantCount = 1;
};

// The stamps the user imported, kept in a JSON file in the settings folder. The file format arrives
// with its own subsystem; until then there is nothing to load and nothing to save, and the entries
// are those put here while the program runs.
class UserStampRegistry
{
public:
    // True when the library was read (an absent file is an empty library).
    bool loadFromUserConfig() { return true; }
    // True when the library was written.
    bool saveToUserConfig() const { return true; }

    // The first entry with that brush index, or null.
    const UserStampEntry* entryForIndex(int brushIndex) const
    {
        for (const UserStampEntry& entry : entries) {
            if (entry.brushIndex == brushIndex)
                return &entry;
        }
        return nullptr;
    }
    bool isUserStampIndex(int brushIndex) const { return entryForIndex(brushIndex) != nullptr; }
    QString textureIdForIndex(int brushIndex) const
    {
        const UserStampEntry* entry = entryForIndex(brushIndex);
        return entry ? entry->id : QString();
    }

    std::vector<UserStampEntry> entries;
};
