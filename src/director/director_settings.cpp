#include "director/director.h"

#include "app/settings_access.h"

void Director::setSettings()
{
    // Interim: the saved preferences are read by the settings feature.
}

void Director::rememberFrameRate(bool remember)
{
    rememberLastFrameRate = remember;
    if (SettingsAccess* store = settings()) {
        store->updateSetting(QStringLiteral("settings/rememberlastframerate"), remember);
        store->updateSettingInt(QStringLiteral("settings/lastfps"), fps);
    }
}
