// The program's shipped translation files, checked whole: every source translated, keeping its
// arguments, accelerator and trailing mark, and no two entries of one application menu on the
// same accelerator letter.
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "panels/top_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QTranslator>

namespace {

// The entries of each application menu and submenu, by the context and source text the code
// gives them: commands are labelled in the "MainWindow" context, submenu titles in "TopBar". The
// window is built with no translator installed, so each text is its source.
void collectMenus(const QMenu* menu, QList<tscheck::Menu>& menus)
{
    tscheck::Menu entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            entries.append({QStringLiteral("TopBar"), sub->title()});
            collectMenus(sub, menus);
        } else {
            entries.append({QStringLiteral("MainWindow"), action->text()});
        }
    }
    menus.append(entries);
}

QString translationFile(const char* code)
{
    return vktest::fixturePath(QStringLiteral("../../translations/Vellumkin_%1.ts").arg(code));
}

// Records every text the program asks to have translated, and translates none.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString name = QString::fromUtf8(context);
        // Qt's own texts (its dialogs, key names) are translated by Qt's files.
        const bool qtOwn = name.size() > 1 && name[0] == QLatin1Char('Q') && name[1].isUpper() &&
                           name != QLatin1String("QObject");
        if (source && *source && !qtOwn)
            asked.insert({name, QString::fromUtf8(source)});
        return {};
    }
    bool isEmpty() const override { return false; }

    mutable QSet<tscheck::MenuEntry> asked;
};

// Every entry of the three shipped files is translated and keeps its source's arguments,
// accelerator and closing mark; no two entries of one menu share an accelerator letter.
TEST(TranslationFiles, EveryShippedFileIsCompleteAndConsistent)
{
    MainWindow window;
    QList<tscheck::Menu> menus;
    // The menu bar's own titles are one menu as well: Alt and a letter opens one of them.
    tscheck::Menu titles;
    for (QAction* top : window.topBarWidget()->menuBar()->actions()) {
        if (!top->menu())
            continue;
        titles.append({QStringLiteral("TopBar"), top->menu()->title()});
        collectMenus(top->menu(), menus);
    }
    ASSERT_EQ(titles.size(), 5);
    menus.append(titles);
    ASSERT_GE(menus.size(), 6);

    for (const char* code : {"fr", "es", "de"}) {
        const QString path = translationFile(code);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const auto problems = tscheck::checkTranslationFile(text, menus);
        EXPECT_TRUE(problems.isEmpty()) << code << ": " << problems.size() << " problems\n"
                                        << tscheck::toText(problems).toStdString();
    }
}

// Every text the window asks to have translated while it is built and while the start-up dialog and
// the settings window show (a text translated under another context than the one it was extracted
// in never shows translated) is an entry of the files. VK_TRANSLATION_FILE names another file to
// check.
TEST(TranslationFiles, EveryTextTheWindowTranslatesIsExtracted)
{
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        MainWindow window;
        window.show();
        QApplication::processEvents();
        // The start-up dialog and the settings window, each left as soon as it shows.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                qobject_cast<QDialog*>(dialog)->reject();
        });
        window.promptStartupIfNeeded();
        QTimer::singleShot(0, [&window] {
            if (window.settingsWindow())
                window.settingsWindow()->reject();
        });
        window.showSettings();
    }
    QCoreApplication::removeTranslator(&recorder);
    QSet<QString> contexts;
    for (const tscheck::MenuEntry& entry : recorder.asked)
        contexts.insert(entry.first);
    for (const char* shown : {"MainWindow", "TopBar", "StartupPopup", "SettingsWindow"})
        EXPECT_TRUE(contexts.contains(QLatin1String(shown))) << shown;

    const QString path = qEnvironmentVariable("VK_TRANSLATION_FILE", translationFile("fr"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString error;
    QSet<tscheck::MenuEntry> extracted;
    for (const tscheck::Message& m :
         tscheck::readMessages(QString::fromUtf8(file.readAll()), &error))
        extracted.insert({m.context, m.source});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    QStringList missing;
    for (const tscheck::MenuEntry& entry : recorder.asked)
        if (!extracted.contains(entry))
            missing << QStringLiteral("[%1] \"%2\"").arg(entry.first, entry.second);
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts not extracted\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
