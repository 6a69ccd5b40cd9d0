// The library from the window: File > Add to Library and the panel's add button through the
// registered command, File > Import > Import Library File, and a library file dropped on the
// canvas.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "library/library_item_files.h"
#include "model/figure.h"
#include "model/group.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/text_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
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
    // Qt declares dropEvent protected, so a test cannot call it on a Viewer directly. Naming it
    // through the derived struct gives access, and the member pointer then works on a plain Viewer
    // pointer. No CanvasDrop is ever created, and the call still dispatches virtually.
    static void drop(Viewer* canvas, QDropEvent* event)
    {
        (canvas->*(&CanvasDrop::dropEvent))(event);
    }
};

// Call this before the action that opens the name prompt. The prompt is modal and blocks its
// caller, so the zero timer fires inside the prompt's own event loop, types the name and accepts
// it.
void answerName(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* prompt = qobject_cast<TextPopup*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda; the test body carries on after it.
        ASSERT_NE(prompt, nullptr);
        QTest::keyClicks(prompt->lineEdit, name);
        prompt->okButtonPressed();
    });
}

} // namespace

// Gives each test a window whose library reads from folders under the test directory, with one
// figure drawn and selected, so there is something to save. The panel pointer is taken from the
// window, so window has to stay declared above library.
struct LibraryWindow : ::testing::Test
{
    MainWindow window;
    Director& d = Director::instance();
    Library* library = window.libraryPanel();
    QString user = QDir(vktest::testTempDir()).filePath(QStringLiteral("user"));
    RecordingUserMessages& messages = vktest::userMessages();

    LibraryWindow()
    {
        // The roots are set before any save, which keeps the tests' files in the temporary folder.
        // The built-in folder is only named here, while the user folder is created on the next
        // line.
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

    // Lists the folder on disk at each call, sorted by name, so a comparison covers the library
    // files that are really there and not what the panel believes.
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

    // The same name again must not overwrite the first file: the second save becomes Hero_2.vklib,
    // with a tile of its own.
    answerName(QStringLiteral("Hero"));
    QTest::mouseClick(library->getAddButton(), Qt::LeftButton);
    EXPECT_EQ(userFiles(), (QStringList{"Hero.vklib", "Hero_2.vklib"}));
    ASSERT_EQ(library->getTiles().size(), 2u);
    EXPECT_EQ(library->getTiles()[1]->getName(), QStringLiteral("Hero_2"));
    EXPECT_TRUE(messages.shown.empty());

    // Nothing selected: neither the command nor the button can be used.
    d.selectedFigures.clear();
    // Changing the selection directly in the Director tells nobody; this call has to follow it
    // before the enabled states are read.
    d.updateProperties();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(library->getAddButton()->isEnabled());
}

TEST_F(LibraryWindow, ImportLibraryFileCopiesIntoTheUserLibrary)
{
    // Saving is the quickest way to a valid library file. Moving it out of the user folder then
    // leaves that folder without library files, so what is found there later came from the import.
    answerName(QStringLiteral("source"));
    command("save_library")->trigger();
    // The name has two dots on purpose: the imported copy is named up to the first one, so
    // a.b.vklib becomes a.vklib.
    const QString elsewhere = QDir(vktest::testTempDir()).filePath(QStringLiteral("a.b.vklib"));
    ASSERT_TRUE(QFile::rename(QDir(user).filePath(QStringLiteral("source.vklib")), elsewhere));

    messages.fileListAnswers.push_back({elsewhere});
    command("import_to_library")->trigger();
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("a.vklib")});

    messages.clear();
    // No file answer is queued for this second run, which stands for a chooser closed without a
    // choice.
    command("import_to_library")->trigger();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("No files chosen."));
}

TEST_F(LibraryWindow, ALibraryFileDroppedOnTheCanvasIsImported)
{
    answerName(QStringLiteral("source"));
    command("save_library")->trigger();
    const QString elsewhere = QDir(vktest::testTempDir()).filePath(QStringLiteral("drop.vklib"));
    ASSERT_TRUE(QFile::rename(QDir(user).filePath(QStringLiteral("source.vklib")), elsewhere));
    // Counted after the save and the move, so the check below measures only what the drop adds.
    const std::size_t tiles = library->getTiles().size();

    // The event keeps a pointer to the data without owning it, so the data is declared first and
    // outlives the drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(elsewhere)});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    CanvasDrop::drop(window.viewerWidget(), &drop);
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("drop.vklib")});
    EXPECT_EQ(library->getTiles().size(), tiles + 1);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Files successfully added to the Library."));
}

// The user library reached through a symbolic link, as a Documents folder on another disk is: a
// figure showing a clip saved there and its tile dragged back onto the canvas refreshes that clip
// in place. The save keeps the path through the link, the drop hands the file's own path.
TEST_F(LibraryWindow, ATileOfAClipSavedThroughALinkedFolderRefreshesThatClip)
{
    const QString real = QDir(vktest::testTempDir()).filePath(QStringLiteral("real library"));
    const QString linked = QDir(vktest::testTempDir()).filePath(QStringLiteral("linked library"));
    ASSERT_TRUE(QDir().mkpath(real));
    QFile::remove(linked);
    // QFile::link does not replace an existing name, which is why a link left behind is removed
    // first.
    ASSERT_TRUE(QFile::link(real, linked));
    // Replaces the fixture's user folder, so userFiles() no longer shows where saves go; the check
    // below looks in the real folder instead.
    library->setRoots(QDir(vktest::testTempDir()).filePath(QStringLiteral("builtin")), linked);

    Group clip;
    clip.id = 7;
    clip.layers.assign(1, Layer());
    Figure inside = Utilities::instance().makeVrel();
    inside.id = Utilities::instance().getNextFigureId();
    clip.layers[0].frames[0].figures.push_back(inside);
    d.groups = {clip};
    Frame& key = d.layers[size_t(d.activeLayer)].frames[0];
    // The selected figure's first segment now shows clip 7, so saving the figure concerns that
    // clip too.
    key.figures.back().segments[0].segGroupId = 7;
    const int shower = key.figures.back().id;
    d.selectedFigures = {shower};
    d.updateProperties();

    answerName(QStringLiteral("Crate"));
    command("save_library")->trigger();
    ASSERT_TRUE(QFileInfo(QDir(real).filePath(QStringLiteral("Crate.vklib"))).isFile());
    ASSERT_EQ(d.groups.size(), 1u);
    // The save has to record its path on the clip in the scene, since that links the clip to its
    // file when the tile comes back.
    ASSERT_FALSE(d.groups[0].path.isEmpty());

    LibraryItem* tile = nullptr;
    for (LibraryItem* t : library->getTiles())
        if (t->getName() == QStringLiteral("Crate"))
            tile = t;
    ASSERT_NE(tile, nullptr);
    QByteArray carried;
    // Stands in for the real drag and keeps only its payload. The lambda refers to a local
    // variable, so the runner is reset right after the press, before an assertion can leave the
    // test.
    LibraryItem::setDragRunner([&carried](QDrag* drag) {
        carried = drag->mimeData()->data(LibraryItemFiles::dragMimeType());
    });
    QTest::mousePress(tile->iconButton(), Qt::LeftButton);
    LibraryItem::setDragRunner(nullptr);
    QTest::mouseRelease(tile->iconButton(), Qt::LeftButton);
    ASSERT_FALSE(carried.isEmpty());

    // The number is copied because key refers to the live frame, which the drop changes.
    const std::size_t figures = key.figures.size();
    QMimeData data;
    data.setData(LibraryItemFiles::dragMimeType(), carried);
    QDropEvent drop(QPointF(50, 50), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    CanvasDrop::drop(window.viewerWidget(), &drop);

    // Looked up again rather than read through key, which would dangle if the drop rebuilt the
    // layers or frames.
    const Frame& after = d.layers[size_t(d.activeLayer)].frames.at(0);
    ASSERT_EQ(after.figures.size(), figures + 1) << "the item was not placed";
    EXPECT_EQ(d.groups.size(), 1u) << "a second clip was added";
    // The placed figure must point at clip 7 itself. Together with the single group, this shows
    // that the two different paths were recognised as one file.
    EXPECT_EQ(after.figures.back().segments[0].segGroupId, 7);
    EXPECT_TRUE(messages.shown.empty());
}
