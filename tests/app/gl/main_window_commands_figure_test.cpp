/*
 * Checks the figure, library and side panel commands of a real MainWindow, from their registration
 * and keys to their effect on panels, the Director, the settings and the desktop. One table of
 * expected rows feeds the shared registration and key checks. The remaining tests build a window,
 * look commands up by id, trigger them and read the result back. Where keys are sent, the window
 * is shown and activated first, with any extra tool bar already in place.
 */
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/properties.h"
#include "panels/shortcut_store.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QUrl>

using cmdtest::command;
using cmdtest::CommandRow;
using C = ShortcutCategory;

namespace {

// Rows stand in registration order, so moving one here fails the order test. In new_vrel, flip_h
// and flip_v the false after the key marks a command left off the window: its key does nothing
// until a visible widget shows it, which the tool bar test below relies on.
constexpr CommandRow kFigureCommands[] = {
    {"new_vrel", C::Editing, "S", false},
    {"dup_and_mirror_branch", C::Editing, "Ctrl+Shift+D"},
    {"mirror_branch", C::Editing, "Alt+H"},
    {"duplicate_branch", C::Editing, "Shift+D"},
    {"duplicate_segment", C::Editing, "Ctrl+D"},
    {"create_mouth", C::Editing},
    {"make_mouth_shapes", C::Editing},
    {"create_eyes", C::Editing},
    {"link_tips", C::Editing},
    {"unlink_tips", C::Editing},
    {"flip_seg_v", C::Editing},
    {"flip_seg_h", C::Editing, "Ctrl+H"},
    {"flip_h", C::Editing, "Shift+H", false},
    {"flip_v", C::Editing, "Shift+V", false},
    {"save_library", C::Library, "Ctrl+L", true, false, false, false, false}, // no selection yet
    {"remember_frame_rate", C::Playback, "", true, true, false},
    {"select_all", C::Editing, "Ctrl+A"},
    {"blank_frame", C::Playback, "N"},
    {"library_fx", C::View},
    {"library_toggle", C::Library, "/", false, true, false},
    {"keyframe_caddy_toggle", C::View, "", false, true, false},
    {"morphs_panel_toggle", C::View, "", false, true, false},
    {"motion_path_panel_toggle", C::View, "", false, true, false},
    {"open_backups", C::File},
    {"recover", C::File},
    {"split_audio", C::Editing},
};

} // namespace

TEST(FigureCommands, RegisteredInTableOrderWithTheirAttributes)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kFigureCommands);
    // The property is looked up by its name as a string; a name that was never set yields an
    // invalid variant, whose text would not match.
    EXPECT_EQ(command("save_library")->property("shortcutTooltipBase").toString(),
              QStringLiteral("Add Figure to Library"));
}

TEST(FigureCommands, KeysReachOnlyTheCommandsOnTheWindow)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kFigureCommands);
}

// A command left off the window answers its key once a visible widget shows it.
TEST(FigureCommands, KeysOfCommandsOffTheWindowWorkWhereABarShowsThem)
{
    MainWindow window;
    // The window is the parent and deletes the bar, so the raw pointer needs no cleanup.
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    for (const char* id : {"new_vrel", "flip_h", "flip_v"})
        bar->addAction(command(id));
    ASSERT_TRUE(cmdtest::showActive(window));

    for (const auto& [id, key] : {std::pair{"new_vrel", "S"}, std::pair{"flip_h", "Shift+H"},
                                  std::pair{"flip_v", "Shift+V"}}) {
        SCOPED_TRACE(id);
        // A new spy per command starts its count at zero, so 1 means that this key ran this
        // command once.
        QSignalSpy triggered(command(id), &QAction::triggered);
        QTest::keySequence(&window, QKeySequence::fromString(QString::fromLatin1(key)));
        EXPECT_EQ(triggered.count(), 1);
    }
}

// "/" would be ambiguous with both library commands shown together: only the library toggle
// keeps it, so the key still works there.
TEST(FigureCommands, SlashTogglesTheLibraryEvenWithTheFxCommandShownBeside)
{
    MainWindow window;
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    bar->addAction(command("library_fx"));
    bar->addAction(command("library_toggle"));
    ASSERT_TRUE(cmdtest::showActive(window));
    EXPECT_TRUE(command("library_fx")->shortcuts().isEmpty());
    const QHash<QString, QString> defaults = ShortcutStore::factoryDefaults();
    EXPECT_EQ(defaults.value(QStringLiteral("library_toggle")), QStringLiteral("/"));
    EXPECT_EQ(defaults.value(QStringLiteral("library_fx")), QString());

    QSignalSpy fx(command("library_fx"), &QAction::triggered);
    QSignalSpy library(command("library_toggle"), &QAction::triggered);
    // Qt does not trigger an action whose shortcut is ambiguous, so a "/" shared by both visible
    // commands would leave both counts at 0. The expected 0 and 1 show that the library toggle
    // alone holds the key.
    QTest::keyClick(&window, Qt::Key_Slash);
    EXPECT_EQ(fx.count(), 0);
    EXPECT_EQ(library.count(), 1);
    EXPECT_TRUE(command("library_toggle")->isChecked());
}

TEST(FigureCommands, LibraryCommandsSwitchThePropertiesPages)
{
    MainWindow window;
    Properties* properties = window.propertiesPanel();
    ASSERT_NE(properties, nullptr);

    command("library_toggle")->trigger();
    EXPECT_TRUE(properties->isLibraryTabOpen());
    command("library_toggle")->trigger();
    EXPECT_FALSE(properties->isLibraryTabOpen());

    // The library tab was closed again just above, so the effects page has to open by itself from
    // that state.
    command("library_fx")->trigger();
    EXPECT_TRUE(properties->isFxOpen());
}

TEST(FigureCommands, FramePickerToggleShowsAndHidesThePanel)
{
    MainWindow window;
    QAction* toggle = command("keyframe_caddy_toggle");

    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    // The test does not show the main window, and a child widget counts as visible only when its
    // ancestors are, so this relies on the panel being a window of its own.
    EXPECT_TRUE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_TRUE(window.settingsStore()->value(QStringLiteral("caddy/visible")).toBool());

    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_FALSE(window.settingsStore()->value(QStringLiteral("caddy/visible")).toBool());
}

// Each switch of the command, on or off, must record the current rate: 24 when it is turned on, 30
// when it is turned off later.
TEST(FigureCommands, RememberFrameRateStoresTheFlagAndTheCurrentRate)
{
    MainWindow window;
    Director& director = Director::instance();
    director.fps = 24;

    command("remember_frame_rate")->trigger();
    EXPECT_TRUE(director.rememberLastFrameRate);
    QSettings& store = *window.settingsStore();
    EXPECT_TRUE(store.value(QStringLiteral("settings/rememberlastframerate")).toBool());
    EXPECT_EQ(store.value(QStringLiteral("settings/lastfps")).toInt(), 24);
    // The next new scene takes the rate remembered now, not the one read at start-up.
    director.lastFps = 12;
    director.fps = 24;
    // The command is on at this point, so the first trigger turns it off and the second on again.
    // That must replace the stale lastFps of 12 with 24, the rate clearProject then gives the new
    // scene.
    command("remember_frame_rate")->trigger();
    command("remember_frame_rate")->trigger();
    ASSERT_TRUE(director.rememberLastFrameRate);
    director.clearProject(1920, 1080);
    EXPECT_EQ(director.fps, 24);
    director.fps = 24;

    // Turning it off still records the rate in use.
    director.fps = 30;
    command("remember_frame_rate")->trigger();
    EXPECT_FALSE(director.rememberLastFrameRate);
    EXPECT_FALSE(store.value(QStringLiteral("settings/rememberlastframerate")).toBool());
    EXPECT_EQ(store.value(QStringLiteral("settings/lastfps")).toInt(), 30);
}

namespace {
// Receives the URLs the program hands to the desktop, instead of a file browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices invokes this by the name "open" given at registration, so it has to remain
    // a slot that takes a QUrl, and the class needs the moc file included at the end.
    void open(const QUrl& url) { urls.append(url); }
};
} // namespace

TEST(FigureCommands, OpenBackupsShowsTheBackupsFolderOfTheDocuments)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Vellumkin/Backups");
    MainWindow window;
    UrlCatcher catcher;
    UrlCatcher plain; // URLs without a scheme: the folder as plain text
    // Handlers are registered per scheme: file URLs go to one catcher and URLs without a scheme to
    // the other, so the test can tell which form the command tried.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QDesktopServices::setUrlHandler(QString(), &plain, "open");
    command("open_backups")->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front().toLocalFile(), folder);
    EXPECT_TRUE(plain.urls.isEmpty()) << "shown at the first attempt";

    // A desktop that refuses the file URL (its handler lacks the slot named) is asked once more
    // with the folder's own text.
    ASSERT_FALSE(folder.contains(QLatin1Char(':')) || folder.contains(QLatin1Char('#')) ||
                 folder.contains(QLatin1Char('?')) || folder.contains(QLatin1Char('%')));
    UrlCatcher refusing;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &refusing, "refuse");
    command("open_backups")->trigger();
    // Both handlers are removed before the next assertion, which would leave the test at once on
    // failure, so later URLs go to the desktop's usual handling.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QString());
    ASSERT_EQ(plain.urls.size(), 1);
    EXPECT_TRUE(plain.urls.front().scheme().isEmpty());
    // The path can be compared with the folder as it stands because the assertion above excluded
    // ':', '#', '?' and '%', which QUrl could read as a scheme, a fragment, a query or an escape.
    EXPECT_EQ(plain.urls.front().path(), folder);
}

#include "main_window_commands_figure_test.moc"
