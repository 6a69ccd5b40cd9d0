/*
 * Settings live in a hash, and a sync only moves counters, so the typed calls of the base class
 * run without a file.
 */
#include "seams/memory_settings_access.h"

void MemorySettingsAccess::clear()
{
    m_values.clear();
    m_syncCount = 0;
    m_unsynced = 0;
}

QVariant MemorySettingsAccess::readSettingValue(const QString& key) const
{
    return m_values.value(key);
}

bool MemorySettingsAccess::containsSettingValue(const QString& key) const
{
    return m_values.contains(key);
}

void MemorySettingsAccess::writeSettingValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    // Counts writes, not keys: writing one key twice adds 2.
    ++m_unsynced;
}

bool MemorySettingsAccess::syncSettingValues()
{
    ++m_syncCount;
    m_unsynced = 0;
    return true;
}
