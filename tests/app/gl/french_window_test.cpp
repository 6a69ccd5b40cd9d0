// French from end to end, as a person gets it: Français chosen in the settings window, the
// program started again (the start-up step that reads the language setting and installs the
// shipped translation), then the menus, a tool tip, the properties panel and the start-up dialog
// read in French. The expected texts are those of the shipped French file; the window and the
// dialog are kept as pictures for a person to look at.
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/startup.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "panels/startup_dialog.h"
#include "panels/top_bar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <memory>

namespace {

// The shipped French file: translation by context and source.
class FrenchFile
{
public:
    FrenchFile()
    {
        QFile file(vktest::fixturePath(QStringLiteral("../../translations/Vellumkin_fr.ts")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        for (const tscheck::Message& m :
             tscheck::readMessages(QString::fromUtf8(file.readAll()), &error)) {
            m_texts.insert({m.context, m.source}, m.translations.value(0));
            m_translations.insert(m.translations.value(0));
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The French of a source; fails the test when the file lacks it.
    QString operator()(const char* context, const char* source) const
    {
        const QString text = m_texts.value({QLatin1String(context), QString::fromUtf8(source)});
        EXPECT_FALSE(text.isEmpty()) << context << " \"" << source << "\"";
        return text;
    }

    // A text shown in English although the file has a French text for it (and it is not itself
    // the French of something else).
    bool showsEnglish(const QString& shown) const
    {
        if (shown.isEmpty() || m_translations.contains(shown))
            return false;
        for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
            if (it.key().second == shown && it.value() != shown)
                return true;
        return false;
    }

private:
    QHash<tscheck::MenuEntry, QString> m_texts;
    QSet<QString> m_translations;
};

// The texts a person reads in a widget and its visible children.
QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList englishAmong(const FrenchFile& french, const QStringList& texts)
{
    QStringList english;
    for (const QString& text : texts)
        if (french.showsEnglish(text))
            english << text;
    return english;
}

TEST(FrenchWindow, ChosenInTheSettingsItShowsAfterTheNextStart)
{
    const FrenchFile french;
    {
        // The settings window lists French by its own name and keeps the choice, made with the
        // keyboard: the list opened, the arrows down to "Français", Return.
        MainWindow english;
        bool chosen = false;
        QTimer::singleShot(0, &english, [&] {
            SettingsWindow* dialog = english.settingsWindow();
            ASSERT_NE(dialog, nullptr);
            QComboBox* box = dialog->languageBox();
            const int row = box->findData(QStringLiteral("fr"));
            ASSERT_GE(row, 0);
            EXPECT_EQ(box->itemText(row), QStringLiteral("Français"));
            ASSERT_NE(box->currentIndex(), row);
            // The keys as the window system hands them to the window that has them.
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box->window()->windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QApplication::processEvents();
            ASSERT_TRUE(box->view()->isVisible());
            QWindow* list = box->view()->window()->windowHandle();
            ASSERT_NE(list, nullptr);
            for (int i = box->currentIndex(); i < row; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_FALSE(box->view()->isVisible());
            EXPECT_EQ(box->currentData().toString(), QStringLiteral("fr"));
            chosen = true;
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        english.showSettings();
        ASSERT_TRUE(chosen);
    }

    // The next start: a new process, whose program-wide objects are made anew.
    vktest::runSingletonResets();
    Director::tearDownInstance();
    QTranslator translator;
    ASSERT_TRUE(installTranslation(translator));
    EXPECT_EQ(translator.language(), QStringLiteral("fr"));
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> removeLater(
        &translator, [](QTranslator* t) { QCoreApplication::removeTranslator(t); });

    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    // The menus: the bar's titles stay in English, a command in one of them is French.
    QStringList titles;
    QMenu* editMenu = nullptr;
    for (QAction* top : window.topBarWidget()->menuBar()->actions()) {
        titles << top->text();
        if (top->text() == QStringLiteral("Edit"))
            editMenu = top->menu();
    }
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Scene", "Figure"}));
    ASSERT_NE(editMenu, nullptr);
    QStringList editEntries;
    for (QAction* action : editMenu->actions())
        editEntries << action->text();
    EXPECT_TRUE(editEntries.contains(french("MainWindow", "Undo")))
        << editEntries.join(QLatin1String(" | ")).toStdString();

    // Tool tips: a command's names it and its current key as the shortcut editor names the key,
    // and the status bar's hint for the tool in hand is French too.
    QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->toolTip().startsWith(french("MainWindow", "Undo") + QLatin1String(" (")))
        << undo->toolTip().toStdString();
    EXPECT_TRUE(undo->toolTip().contains(undo->shortcut().toString(QKeySequence::NativeText)))
        << undo->toolTip().toStdString();
    const QString moveHint =
        french("StatusBar", "Move Tool: Move the Dots to Create an Animation.");
    // Its lines name Shift as the shortcut editor does ("Maj" in Qt's own French).
    const QString shortcutShift = QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_A))
                                      .toString(QKeySequence::NativeText)
                                      .chopped(2);
    const QString rotateLine =
        french("StatusBar", "%1%2Rotate").arg(shortcutShift, QStringLiteral(" - "));
    bool hintShown = false;
    for (const QLabel* label :
         static_cast<QMainWindow&>(window).statusBar()->findChildren<QLabel*>())
        hintShown = hintShown ||
                    (label->text().startsWith(moveHint) && label->text().contains(rotateLine) &&
                     label->toolTip().startsWith(moveHint));
    EXPECT_TRUE(hintShown) << rotateLine.toStdString();

    // The properties panel as it first shows, and no text there left in English.
    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    const QStringList panelTexts = shownTexts(panel);
    EXPECT_TRUE(panelTexts.contains(french("Properties", "Background")))
        << panelTexts.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(englishAmong(french, panelTexts), QStringList());
    EXPECT_EQ(englishAmong(french, shownTexts(window.topBarWidget())), QStringList());

    // The new scene's layer is named in French as well.
    EXPECT_EQ(Director::instance().layers.front().name, french("Director", "Layer %1").arg(1));

    const QImage shot = vktest::screenGrab(window, QStringLiteral("french_main_window.png"));
    ASSERT_FALSE(shot.isNull());

    // The start-up dialog.
    QStringList dialogTexts;
    QString recentTitle;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<StartupPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        recentTitle = dialog->recentScenesBox()->title();
        dialogTexts = shownTexts(dialog);
        vktest::screenGrab(*dialog, QStringLiteral("french_startup_dialog.png"));
        dialog->reject();
    });
    window.promptStartupIfNeeded();
    EXPECT_EQ(recentTitle, french("StartupPopup", "Recent Scenes"));
    for (const char* source : {"New Project", "Open Project"})
        EXPECT_TRUE(dialogTexts.contains(french("StartupPopup", source)))
            << source << ": " << dialogTexts.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(englishAmong(french, dialogTexts), QStringList());
}

} // namespace
