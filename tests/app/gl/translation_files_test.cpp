// The program's shipped translation files, checked whole: every source translated, keeping its
// arguments, accelerator and trailing mark, and no two entries of one application menu on the
// same accelerator letter.
#include "app/main_window.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "panels/top_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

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

// Waits for the translators: enabled once the three files are complete.
TEST(TranslationFiles, DISABLED_EveryShippedFileIsCompleteAndConsistent)
{
    MainWindow window;
    QList<tscheck::Menu> menus;
    for (QAction* top : window.topBarWidget()->menuBar()->actions())
        if (top->menu())
            collectMenus(top->menu(), menus);
    ASSERT_GE(menus.size(), 5);

    for (const char* code : {"fr", "es", "de"}) {
        const QString path =
            vktest::fixturePath(QStringLiteral("../../translations/Vellumkin_%1.ts").arg(code));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const auto problems = tscheck::checkTranslationFile(text, menus);
        EXPECT_TRUE(problems.isEmpty()) << code << ": " << problems.size() << " problems\n"
                                        << tscheck::toText(problems).toStdString();
    }
}

} // namespace
