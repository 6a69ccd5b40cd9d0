#pragma once

// The stamps the user imported, kept in a JSON file in the settings folder. The file format arrives
// with its own subsystem; until then there is nothing to load and nothing to save.
class UserStampRegistry
{
public:
    // True when the library was read (an absent file is an empty library).
    bool loadFromUserConfig() { return true; }
    // True when the library was written.
    bool saveToUserConfig() const { return true; }
};
