#pragma once

#include <QString>

#include <functional>

// The program's updater hooks. On this platform the program is updated with the system's
// packages, so the layer never goes to the network: it reports itself disabled and the check
// command tells the user where updates come from.
class AppUpdater
{
public:
    // Called once at start-up, after the application's identity is set.
    static void initialize();
    // A user-initiated check; with no updater of our own it does nothing.
    static void checkForUpdates();
    static bool isEnabled();
    // What the check command shows while the updater is disabled.
    static QString unavailableText();
    // The host's handlers (may it quit to install an update; quit). Nothing here installs
    // updates, so they are never called and not kept.
    static void setHostQuitHandlers(std::function<bool()> prepareToQuit,
                                    std::function<void()> quitForInstall);

    static bool isInitialized();
};
