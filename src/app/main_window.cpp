#include "app/main_window.h"

#include "app/about_popup.h"
#include "app/app_updater.h"
#include "app/settings_store.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Vellumkin"));

    // The store lives as long as the window and has no Qt parent: the destructor syncs it last.
    m_settings = openSettingsStore().release();
    m_settings->sync();
    seedSettingsStore(*m_settings);

    m_aboutPopup = new AboutPopup(this);
}

MainWindow::~MainWindow()
{
    if (m_settings) {
        m_settings->sync();
        delete m_settings;
        m_settings = nullptr;
    }
}

void MainWindow::checkOpenGlRequirements()
{
    // Without a canvas there is no context to judge.
}

void MainWindow::promptStartupIfNeeded()
{
    // The start-up dialog, the timeline splitter and the workspaces it restores come with their
    // own widgets; until they exist there is nothing to offer or size.
}

bool MainWindow::prepareToQuitForUpdate()
{
    // Nothing can hold unsaved changes before the scene controller exists.
    return true;
}

void MainWindow::quitForUpdateInstall()
{
    m_quittingForUpdate = true;
    close();
    QApplication::quit();
}

void MainWindow::onAbout(bool)
{
    if (m_aboutPopup)
        m_aboutPopup->exec();
}

void MainWindow::onCheckForUpdates(bool)
{
    if (AppUpdater::isEnabled()) {
        AppUpdater::checkForUpdates();
        return;
    }
    QMessageBox::information(this, tr("Check for Updates"), AppUpdater::unavailableText());
}

QVariant MainWindow::readSettingValue(const QString& key) const
{
    return m_settings ? m_settings->value(key) : QVariant();
}

bool MainWindow::containsSettingValue(const QString& key) const
{
    return m_settings && m_settings->contains(key);
}

void MainWindow::writeSettingValue(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
}

void MainWindow::syncSettingValues()
{
    if (m_settings)
        m_settings->sync();
}
