#pragma once

#include <QString>
#include <QVariant>

// Typed access to the user's preferences. The main window implements it over the program's one
// settings store; code that only needs preferences (Director, the scene defaults, the settings
// window) holds this interface, so it never needs the window's widget headers, and tests hand it
// a MemorySettingsAccess.
//
// A missing key, or text that does not convert, reads as false, 0, 0.0 or the empty string:
// callers whose default is not zero ask hasSettingValue() first. The update* operations write
// and sync at once, so the value has reached the file when they return; a writer of many keys
// uses setSettingValue() for each and flushSettings() once. A store whose file cannot be written
// keeps the values for this run only: flushSettings() says so, for the caller to tell the user.
class SettingsAccess
{
public:
    virtual ~SettingsAccess() = default;

    bool getSettingValueBool(const QString& key) const;
    int getSettingValueInt(const QString& key) const;
    double getSettingValueDouble(const QString& key) const;
    QString getSettingValueString(const QString& key) const;
    bool hasSettingValue(const QString& key) const;

    void updateSetting(const QString& key, bool value);
    void updateSettingInt(const QString& key, int value);
    void updateSettingDouble(const QString& key, double value);
    void updateSettingString(const QString& key, const QString& value);

    void setSettingValue(const QString& key, const QVariant& value);
    // Whether the store's file holds every value written so far.
    bool flushSettings();

protected:
    // The value stored under the key, an invalid variant when there is none.
    virtual QVariant readSettingValue(const QString& key) const = 0;
    virtual bool containsSettingValue(const QString& key) const = 0;
    virtual void writeSettingValue(const QString& key, const QVariant& value) = 0;
    // Writes pending values to the store's file; false when the file could not be written.
    virtual bool syncSettingValues() = 0;
};
