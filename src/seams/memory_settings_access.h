#pragma once

#include "seams/settings_access.h"

#include <QHash>

// Preferences kept in memory only, with the conversions of the real store within one run. For
// tests and for code that runs without a main window; syncCount() tells a test how often the
// values would have been written to a file.
class MemorySettingsAccess : public SettingsAccess
{
public:
    MemorySettingsAccess() = default;

    int syncCount() const { return m_syncCount; }
    // Values written but not yet synced (setSettingValue without flushSettings).
    int unsyncedCount() const { return m_unsynced; }
    void clear();

protected:
    QVariant readSettingValue(const QString& key) const override;
    bool containsSettingValue(const QString& key) const override;
    void writeSettingValue(const QString& key, const QVariant& value) override;
    bool syncSettingValues() override;

private:
    QHash<QString, QVariant> m_values;
    int m_syncCount = 0;
    int m_unsynced = 0;
};
