// The window built under a translation: the texts a person reads (menu entries, tool tips, the
// names of commands in the shortcut editor and the printed cheat sheet, the title, the language
// box's "System Default") come from the translator installed before the window, as start-up
// installs it; the languages themselves keep their own names.
#include "app/main_window.h"
#include "app/settings_window.h"

#include "common/test_support.h"
#include "common/test_translator.h"
#include "director/core/commands.h"
#include "panels/shortcut_cheat_sheet.h"
#include "panels/shortcuts_page.h"
#include "panels/top_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>

namespace {

QString bracketed(const char* text)
{
    return QStringLiteral("⟦%1⟧").arg(QString::fromUtf8(text));
}

class TranslatedWindowTest : public ::testing::Test
{
protected:
    // Every text between brackets, so a translated text is told from its source at a glance.
    const vktest::TestTranslator translator{QStringLiteral("⟦%1⟧")};
};

TEST_F(TranslatedWindowTest, CommandsMenusAndTitleShowTheTranslation)
{
    MainWindow window;
    QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), bracketed("Undo"));
    // The shortcut store may add the current key after the translated text.
    EXPECT_TRUE(undo->toolTip().startsWith(bracketed("Undo (Ctrl + Z)")))
        << undo->toolTip().toStdString();

    // The five top-level menu titles stay in English; what the menus hold is translated.
    QStringList titles;
    QStringList fileEntries;
    const QList<QAction*> tops = window.topBarWidget()->menuBar()->actions();
    for (QAction* top : tops)
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Scene", "Figure"}));
    ASSERT_FALSE(tops.isEmpty());
    for (QAction* action : tops.front()->menu()->actions())
        fileEntries << action->text();
    EXPECT_TRUE(fileEntries.contains(bracketed("Open Recent")))
        << fileEntries.join(QLatin1String(" | ")).toStdString();

    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("⟦Vellumkin - ")))
        << window.windowTitle().toStdString();
}

TEST_F(TranslatedWindowTest, ShortcutEditorAndCheatSheetNameCommandsInTheTranslation)
{
    MainWindow window;
    const QString html = ShortcutCheatSheet::html(&Commands::instance(), QDate(2026, 3, 4));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>%1</td>").arg(bracketed("Undo"))));
    EXPECT_FALSE(html.contains(QStringLiteral("<td>Undo</td>")));
    EXPECT_TRUE(html.contains(bracketed("Keyboard shortcuts")));

    QStringList names;
    QStringList languages;
    QTimer::singleShot(0, &window, [&] {
        SettingsWindow* dialog = window.settingsWindow();
        ASSERT_NE(dialog, nullptr);
        QTableWidget* table = dialog->shortcutsPage()->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (QTableWidgetItem* item = table->item(row, 0))
                names << item->text();
        for (int i = 0; i < dialog->languageBox()->count(); ++i)
            languages << dialog->languageBox()->itemText(i);
        dialog->reject();
    });
    window.showShortcutPopup();
    EXPECT_TRUE(names.contains(bracketed("Undo"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Undo")));
    // The languages are named in themselves whatever the language shown; only the first entry
    // is the program's own text.
    EXPECT_EQ(languages, (QStringList{bracketed("System Default"), QStringLiteral("English"),
                                      QStringLiteral("Español"), QStringLiteral("Français"),
                                      QStringLiteral("Deutsch")}));
}

} // namespace
