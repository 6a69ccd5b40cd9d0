/*
 * Opens the preferences file and adapts an open QSettings to the settings interface. Without a
 * store, reads find nothing, writes are dropped and a sync reports failure.
 */
#include "seams/settings_store.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kProductName = QStringLiteral("Vellumkin");

} // namespace

std::unique_ptr<QSettings> openSettingsStore()
{
    // The name serves as both organization and application, so it names the folder as well as the
    // INI file in it.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kProductName,
                                       kProductName);
}

QString settingsFolder()
{
    // Opened just to ask for its path.
    const auto store = openSettingsStore();
    return QFileInfo(store->fileName()).absolutePath();
}

QVariant SettingsStoreAccess::readSettingValue(const QString& key) const
{
    return m_store ? m_store->value(key) : QVariant();
}

bool SettingsStoreAccess::containsSettingValue(const QString& key) const
{
    return m_store && m_store->contains(key);
}

void SettingsStoreAccess::writeSettingValue(const QString& key, const QVariant& value)
{
    if (m_store)
        m_store->setValue(key, value);
}

bool SettingsStoreAccess::syncSettingValues()
{
    if (!m_store)
        return false;
    // sync() returns nothing, so its outcome is read from status() afterwards.
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}
