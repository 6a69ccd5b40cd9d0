// The library from the window: File > Add to Library and the panel's add button through the
// registered command, File > Import > Import Library File, and a library file dropped on the
// canvas.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/text_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using cmdtest::command;

namespace {

// The canvas's drop handler, as a drag over it would end.
struct CanvasDrop : Viewer
{
    static void drop(Viewer* canvas, QDropEvent* event)
    {
        (canvas->*(&CanvasDrop::dropEvent))(event);
    }
};

void answerName(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* prompt = qobject_cast<TextPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        QTest::keyClicks(prompt->lineEdit, name);
        prompt->okButtonPressed();
    });
}

} // namespace

struct LibraryWindow : ::testing::Test
{
    MainWindow window;
    Director& d = Director::instance();
    Library* library = window.libraryPanel();
    QString user = QDir(vktest::testTempDir()).filePath(QStringLiteral("user"));
    RecordingUserMessages& messages = vktest::userMessages();

    LibraryWindow()
    {
        library->setRoots(QDir(vktest::testTempDir()).filePath(QStringLiteral("builtin")), user);
        QDir().mkpath(user);
        Figure figure = Utilities::instance().makeVrel();
        figure.id = Utilities::instance().getNextFigureId();
        d.layers[size_t(d.activeLayer)].frames[0].figures.push_back(figure);
        d.selectedFigures = {figure.id};
        d.selectedFrames = {0};
        // What a click on the figure ends with.
        d.updateProperties();
    }

    QStringList userFiles() const
    {
        return QDir(user).entryList({QStringLiteral("*.vklib")}, QDir::Files, QDir::Name);
    }
};

TEST_F(LibraryWindow, AddToLibraryAndTheAddButtonSaveTheSelection)
{
    QAction* add = command("save_library");
    ASSERT_TRUE(add->isEnabled());
    ASSERT_TRUE(library->getAddButton()->isEnabled());
    answerName(QStringLiteral("Hero"));
    add->trigger();
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("Hero.vklib")});

    answerName(QStringLiteral("Hero"));
    QTest::mouseClick(library->getAddButton(), Qt::LeftButton);
    EXPECT_EQ(userFiles(), (QStringList{"Hero.vklib", "Hero_2.vklib"}));
    ASSERT_EQ(library->getTiles().size(), 2u);
    EXPECT_EQ(library->getTiles()[1]->getName(), QStringLiteral("Hero_2"));
    EXPECT_TRUE(messages.shown.empty());

    // Nothing selected: neither the command nor the button can be used.
    d.selectedFigures.clear();
    d.updateProperties();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(library->getAddButton()->isEnabled());
}

TEST_F(LibraryWindow, ImportLibraryFileCopiesIntoTheUserLibrary)
{
    answerName(QStringLiteral("source"));
    command("save_library")->trigger();
    const QString elsewhere = QDir(vktest::testTempDir()).filePath(QStringLiteral("a.b.vklib"));
    ASSERT_TRUE(QFile::rename(QDir(user).filePath(QStringLiteral("source.vklib")), elsewhere));

    messages.fileListAnswers.push_back({elsewhere});
    command("import_to_library")->trigger();
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("a.vklib")});

    messages.clear();
    command("import_to_library")->trigger();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("No files chosen."));
}

TEST_F(LibraryWindow, ALibraryFileDroppedOnTheCanvasIsImported)
{
    answerName(QStringLiteral("source"));
    command("save_library")->trigger();
    const QString elsewhere = QDir(vktest::testTempDir()).filePath(QStringLiteral("drop.vklib"));
    ASSERT_TRUE(QFile::rename(QDir(user).filePath(QStringLiteral("source.vklib")), elsewhere));
    const std::size_t tiles = library->getTiles().size();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(elsewhere)});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    CanvasDrop::drop(window.viewerWidget(), &drop);
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("drop.vklib")});
    EXPECT_EQ(library->getTiles().size(), tiles + 1);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Files successfully added to the Library."));
}
