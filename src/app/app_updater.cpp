/*
 * Keeps one process-wide flag, raised by initialize() directly or through a check and never
 * lowered here.
 */
#include "app/app_updater.h"

#include <QCoreApplication>

#include <atomic>

namespace {
// Atomic, so one thread can read it while another sets it.
std::atomic<bool> g_initialized{false};
}

void AppUpdater::initialize()
{
    g_initialized = true;
}

void AppUpdater::checkForUpdates()
{
    initialize();
}

bool AppUpdater::isEnabled()
{
    return false;
}

QString AppUpdater::unavailableText()
{
    // Translated at each call, so the text follows the translator installed then.
    return QCoreApplication::translate(
        "AppUpdater", "Automatic updates are not available in this build. Vellumkin is updated "
                      "together with your system's packages.");
}

void AppUpdater::setHostQuitHandlers(std::function<bool()>, std::function<void()>)
{}

bool AppUpdater::isInitialized()
{
    return g_initialized;
}
