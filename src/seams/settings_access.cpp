/*
 * The public typed calls are thin layers over four virtual operations that a store supplies: read,
 * contains, write and sync. Reads convert through QVariant, so a value stored as text can be read
 * as a number. The update calls pair one write with one sync, while setSettingValue() leaves the
 * sync to a later flushSettings().
 */
#include "seams/settings_access.h"

bool SettingsAccess::getSettingValueBool(const QString& key) const
{
    // Text converts to true unless it is empty, "0" or "false" in any letter case.
    return readSettingValue(key).toBool();
}

int SettingsAccess::getSettingValueInt(const QString& key) const
{
    // Text must be a number as a whole: "12" reads as 12, "12px" as 0.
    return readSettingValue(key).toInt();
}

double SettingsAccess::getSettingValueDouble(const QString& key) const
{
    return readSettingValue(key).toDouble();
}

QString SettingsAccess::getSettingValueString(const QString& key) const
{
    return readSettingValue(key).toString();
}

bool SettingsAccess::hasSettingValue(const QString& key) const
{
    return containsSettingValue(key);
}

void SettingsAccess::updateSetting(const QString& key, bool value)
{
    writeSettingValue(key, QVariant(value));
    // The result is dropped; a caller that must know whether the file was written calls
    // flushSettings().
    syncSettingValues();
}

void SettingsAccess::updateSettingInt(const QString& key, int value)
{
    writeSettingValue(key, QVariant(value));
    syncSettingValues();
}

void SettingsAccess::updateSettingDouble(const QString& key, double value)
{
    writeSettingValue(key, QVariant(value));
    syncSettingValues();
}

void SettingsAccess::updateSettingString(const QString& key, const QString& value)
{
    writeSettingValue(key, QVariant(value));
    syncSettingValues();
}

void SettingsAccess::setSettingValue(const QString& key, const QVariant& value)
{
    writeSettingValue(key, value);
}

bool SettingsAccess::flushSettings()
{
    return syncSettingValues();
}
