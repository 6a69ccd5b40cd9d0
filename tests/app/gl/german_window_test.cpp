// German as a person reads it where German animators have their own words: the Scene menu's
// motion-capture command and the physics page's ragdoll row are not left in English, while the
// five top-level menu titles stay in English.
#include "app/main_window.h"
#include "app/startup.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "panels/top_bar.h"
#include "project/project_container.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

namespace {

TEST(GermanWindow, MotionCaptureAndRagdollReadInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/Vellumkin_de")));
    QCoreApplication::installTranslator(&german);
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> removeLater(
        &german, [](QTranslator* t) { QCoreApplication::removeTranslator(t); });
    Director::tearDownInstance();
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    // The command as the menus list it: in one of the bar's menus or their submenus.
    QStringList menuEntries;
    std::function<void(const QMenu*)> collect = [&](const QMenu* menu) {
        for (const QAction* action : menu->actions()) {
            menuEntries << action->text();
            if (action->menu())
                collect(action->menu());
        }
    };
    for (const QAction* top : window.topBarWidget()->menuBar()->actions())
        if (top->menu())
            collect(top->menu());
    EXPECT_TRUE(menuEntries.contains(QStringLiteral("Bewegungserfassung")))
        << menuEntries.join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(menuEntries.contains(QStringLiteral("Motion Capture")));

    // A new figure, selected, shows its physics rows.
    registeredCommand("new_vrel")->trigger();
    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QApplication::processEvents();
    QStringList labels;
    const QLabel* ragdoll = nullptr;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        labels << label->text();
        if (label->text() == QStringLiteral("Gliederpuppe"))
            ragdoll = label;
    }
    ASSERT_NE(ragdoll, nullptr) << labels.join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(ragdoll->toolTip().startsWith(QStringLiteral("Gliederpuppen-Anteil")))
        << ragdoll->toolTip().toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Ragdoll")));
}

// The five top-level menu titles stay in English under a translation; the File menu's
// submenu and its empty-list entry are translated.
TEST(GermanWindow, TheTopLevelMenuTitlesStayInEnglish)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/Vellumkin_de")));
    QCoreApplication::installTranslator(&german);
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> removeLater(
        &german, [](QTranslator* t) { QCoreApplication::removeTranslator(t); });
    Director::tearDownInstance();
    MainWindow window;

    QStringList titles;
    const QList<QAction*> tops = window.topBarWidget()->menuBar()->actions();
    for (const QAction* top : tops)
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Scene", "Figure"}));

    ASSERT_FALSE(tops.isEmpty());
    QMenu* recent = nullptr;
    for (const QAction* action : tops.front()->menu()->actions())
        if (action->menu() && action->text() == QStringLiteral("Zuletzt geöffnet"))
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    Director& director = Director::instance();
    director.recentFiles.clear();
    director.saveRecentFiles();
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("(Keine zuletzt verwendeten Szenen)"));
}

// A text cleared in the panel under German takes the placeholder, which the canvas draws and the
// panel shows in German, while the saved file holds it in English: a document saved under one
// language reads the same in another.
TEST(GermanWindow, AClearedTextShowsTheGermanPlaceholderAndSavesTheEnglishOne)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/Vellumkin_de")));
    QCoreApplication::installTranslator(&german);
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> removeLater(
        &german, [](QTranslator* t) { QCoreApplication::removeTranslator(t); });
    Director::tearDownInstance();
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    Director& d = Director::instance();
    registeredCommand("text_tool")->trigger();
    d.createTextFigure(QPointF(300, 300), QStringLiteral("Hallo"));
    // The same words typed as a text of their own, to measure the placeholder against.
    const QString germanWords = QStringLiteral("Text hier eingeben");
    d.createTextFigure(QPointF(300, 500), germanWords);
    const Frame& key = d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame);
    ASSERT_EQ(key.figures.size(), 2u);
    const bool helloFirst = key.figures[0].text == QStringLiteral("Hallo");
    const int cleared = key.figures[helloFirst ? 0 : 1].id;
    const Figure& typedFigure = key.figures[helloFirst ? 1 : 0];
    d.selectedFigures = {cleared};
    d.updateProperties();
    QApplication::processEvents();

    QTextEdit* box = window.propertiesPanel()->controls().textBox;
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Hallo"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QApplication::processEvents();
    const Figure& placeholder = *key.findFigure(cleared);
    EXPECT_EQ(placeholder.text, QStringLiteral("Insert Text Here"));

    d.updateProperties();
    EXPECT_EQ(box->toPlainText(), germanWords) << "the panel shows it in German";
    const QRectF drawn = window.viewerWidget()->getFigureBounds(placeholder, false);
    const QRectF typed = window.viewerWidget()->getFigureBounds(typedFigure, false);
    EXPECT_NEAR(drawn.width(), typed.width(), 0.5) << "the canvas draws it in German";
    EXPECT_NEAR(drawn.height(), typed.height(), 0.5);

    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("placeholder.vkproj"));
    vktest::userMessages().fileAnswers = {path};
    registeredCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = decodeProjectSceneBytes(file, nullptr);
    EXPECT_TRUE(document.contains("<Text>Insert Text Here</Text>"));
    EXPECT_EQ(document.count("<Text>Text hier eingeben</Text>"), 1)
        << "only the figure whose text was typed in German";
}

} // namespace
