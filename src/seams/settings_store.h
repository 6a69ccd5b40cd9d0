#pragma once

#include "seams/settings_access.h"

#include <QString>

#include <memory>

class QSettings;

// The program's one preferences store: an INI file of user scope named after the product, so
// every object opened with openSettingsStore() reads and writes the same file.
std::unique_ptr<QSettings> openSettingsStore();

// The folder that holds the store's file; other JSON files of the user's (shortcuts, palettes,
// brush library) live beside it.
QString settingsFolder();

// SettingsAccess over an open store (not owned).
class SettingsStoreAccess : public SettingsAccess
{
public:
    explicit SettingsStoreAccess(QSettings* store) : m_store(store) {}

    QSettings* store() const { return m_store; }

protected:
    QVariant readSettingValue(const QString& key) const override;
    bool containsSettingValue(const QString& key) const override;
    void writeSettingValue(const QString& key, const QVariant& value) override;
    bool syncSettingValues() override;

private:
    QSettings* m_store = nullptr;
};
