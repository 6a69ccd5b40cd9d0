#pragma once

#include "app/settings_access.h"

#include <QMainWindow>

class AboutPopup;
class QSettings;

// The program's one window. It owns the preferences store for the whole run and is the
// SettingsAccess through which the rest of the program reads and writes preferences. The
// panels, canvas and timeline are added to it as they are built.
class MainWindow : public QMainWindow, public SettingsAccess
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QSettings* settingsStore() const { return m_settings; }

    // Warns when the canvas's OpenGL context is too old; nothing to check without a canvas.
    void checkOpenGlRequirements();
    // Offers the start-up dialog when no project was opened from the command line.
    void promptStartupIfNeeded();
    bool startupPromptPending() const { return m_startupPromptPending; }

    // The updater's quit handlers: may the application quit to install an update, and quit.
    bool prepareToQuitForUpdate();
    void quitForUpdateInstall();
    bool quittingForUpdate() const { return m_quittingForUpdate; }

    AboutPopup* aboutPopup() const { return m_aboutPopup; }

public slots:
    void onAbout(bool checked = false);
    void onCheckForUpdates(bool checked = false);

protected:
    QVariant readSettingValue(const QString& key) const override;
    bool containsSettingValue(const QString& key) const override;
    void writeSettingValue(const QString& key, const QVariant& value) override;
    void syncSettingValues() override;

private:
    QSettings* m_settings = nullptr;
    AboutPopup* m_aboutPopup = nullptr;
    bool m_startupPromptPending = true;
    bool m_quittingForUpdate = false;
};
