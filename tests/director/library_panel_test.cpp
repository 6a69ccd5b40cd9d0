// The Library panel: the scan of the built-in and user roots, the grid order, categories, the
// name search and the drop of a tile on the canvas.
#include "library_panel_fixture.h"

#include "common/test_translator.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using vktest::LibraryPanelFixture;

// The three names are written in an order that neither sort gives. A sort by character code would
// put "Banana" before "apple", because capitals come before small letters, so "apple" in the first
// cell shows that case is ignored.
TEST_F(LibraryPanelFixture, TilesAreOrderedByNameInAnyCaseTwoToARow)
{
    for (const char* name : {"cherry", "apple", "Banana"})
        writeItem(user, QString::fromLatin1(name));
    library.buildLibrary(true);

    QGridLayout* grid = library.getTileLayout();
    // Gives an empty string for an empty cell, so the fourth cell, which three tiles leave free,
    // can be checked like the others.
    const auto nameAt = [grid](int row, int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        return item ? qobject_cast<LibraryItem*>(item->widget())->getName() : QString();
    };
    EXPECT_EQ(nameAt(0, 0), QStringLiteral("apple"));
    EXPECT_EQ(nameAt(0, 1), QStringLiteral("Banana"));
    EXPECT_EQ(nameAt(1, 0), QStringLiteral("cherry"));
    EXPECT_EQ(nameAt(1, 1), QString());
}

// Two files lie in the user folder but one tile is expected. "robot.walk.vklib" gives the name
// "robot", cut at the first dot and not at the last, and "shout.VKLIB" is passed over because its
// suffix is in capitals.
TEST_F(LibraryPanelFixture, ATileIsNamedUpToTheFirstDotAndOnlyTheLowerCaseSuffixIsRead)
{
    // The item is saved as "robot.vklib" and then renamed on disk, so the tile's name can come
    // from the file name alone and not from the name it was saved under.
    writeItem(user, QStringLiteral("robot"), {}, {}, QStringLiteral("robot.walk.vklib"));
    writeItem(user, QStringLiteral("shout"), {}, {}, QStringLiteral("shout.VKLIB"));
    library.buildLibrary(true);

    ASSERT_EQ(library.getTiles().size(), 1u);
    EXPECT_EQ(library.getTiles().front()->getName(), QStringLiteral("robot"));
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("robot")});
}

// A category is a folder directly under a root. The same folder name in both roots gives two
// entries, so the selector holds four: the two fixed ones and "Hats" twice.
TEST_F(LibraryPanelFixture, ACategoryOfBothRootsIsListedTwiceAndEitherEntryShowsBoth)
{
    writeItem(builtIn + QStringLiteral("/Hats"), QStringLiteral("bowler"));
    writeItem(user + QStringLiteral("/Hats"), QStringLiteral("cap"));
    writeItem(user, QStringLiteral("loose"));
    library.buildLibrary(true);

    EXPECT_EQ(library.getCategories(), (QStringList{"Hats", "Hats"}));
    QComboBox* combo = library.getCategoryCombo();
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Uncategorized"));
    // Going back to "All" before choosing an entry matters because both "Hats" entries show the
    // same tiles. Without it, entry 3 could pass on the grid that entry 2 had left behind.
    for (int index : {2, 3}) {
        combo->setCurrentIndex(0);
        combo->setCurrentIndex(index);
        EXPECT_EQ(gridNames(), (QStringList{"bowler", "cap"})) << index;
    }
    // "Uncategorized" takes the items that lie directly in a root folder, here the one written
    // straight into the user root.
    combo->setCurrentIndex(1);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("loose")});
    // The grid shows "loose" at this point, but tileNamed looks through the panel's whole list of
    // tiles, so tiles that are filtered out are found too. The flag tells a tile of the built-in
    // root (true) from one of the user root (false).
    EXPECT_TRUE(tileNamed(QStringLiteral("bowler"))->included);
    EXPECT_FALSE(tileNamed(QStringLiteral("cap"))->included);
}

// The fixed entries read in the user's language and still choose by their keys.
TEST_F(LibraryPanelFixture, UnderATranslationTheFixedEntriesShowItAndChooseByKey)
{
    // The German names of the two fixed entries, and nothing else translated.
    const vktest::TestTranslator translator(
        QHash<QString, QString>{{QStringLiteral("Uncategorized"), QStringLiteral("Ohne Kategorie")},
                                {QStringLiteral("All"), QStringLiteral("Alle")}});
    writeItem(user + QStringLiteral("/Hats"), QStringLiteral("cap"));
    writeItem(user, QStringLiteral("loose"));
    library.buildLibrary(true);
    QComboBox* combo = library.getCategoryCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Alle"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Ohne Kategorie"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Hats"));
    // The entry now reads "Ohne Kategorie". A filter that compared the shown text with
    // "Uncategorized" would no longer find the loose item here.
    combo->setCurrentIndex(1);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("loose")});
    combo->setCurrentIndex(2);
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("cap")});
    combo->setCurrentIndex(0);
    EXPECT_EQ(gridNames(), (QStringList{"cap", "loose"}));
}

TEST_F(LibraryPanelFixture, TheSearchLooksThroughEveryCategoryAndClearingKeepsTheCategory)
{
    writeItem(user + QStringLiteral("/Animals"), QStringLiteral("Cat"));
    writeItem(user + QStringLiteral("/Props"), QStringLiteral("scatter"));
    writeItem(user, QStringLiteral("dog"));
    library.buildLibrary(true);
    // The search starts from a chosen category, so the results below show that it goes beyond
    // "Props" and leaves the selector alone.
    library.getCategoryCombo()->setCurrentText(QStringLiteral("Props"));
    ASSERT_EQ(gridNames(), QStringList{QStringLiteral("scatter")});

    // "aT" is found inside "Cat" and "scatter" whatever the case, and at any place in the name.
    // "Cat" belongs to "Animals", which the selector does not show, and "dog" does not match.
    QTest::keyClicks(library.getSearchField(), QStringLiteral("aT"));
    EXPECT_EQ(gridNames(), (QStringList{"Cat", "scatter"}));
    EXPECT_EQ(library.getCategoryCombo()->currentText(), QStringLiteral("Props"));

    // The keys are added to the text already in the field, so the search is now for "aTzz".
    QTest::keyClicks(library.getSearchField(), QStringLiteral("zz"));
    EXPECT_TRUE(gridNames().isEmpty());

    // An empty search brings back the tiles of all categories and not just those of "Props",
    // although the selector still reads "Props".
    library.getSearchField()->clear();
    EXPECT_EQ(gridNames(), (QStringList{"Cat", "dog", "scatter"}));
    EXPECT_EQ(library.getCategoryCombo()->currentText(), QStringLiteral("Props"));
}

TEST_F(LibraryPanelFixture, TheCancelCommandClearsASearch)
{
    writeItem(user, QStringLiteral("dog"));
    library.buildLibrary(true);
    QTest::keyClicks(library.getSearchField(), QStringLiteral("x"));
    // The grid has to be empty before the cancel, or the tile found afterwards would prove
    // nothing.
    ASSERT_TRUE(gridNames().isEmpty());

    // The test does not touch the panel here: the director reaches it through the pointers that
    // the fixture's constructor set.
    d.cancel();
    EXPECT_TRUE(library.getSearchField()->text().isEmpty());
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("dog")});
}

TEST_F(LibraryPanelFixture, EmptyAndMissingRoots)
{
    // Empty roots: only the two fixed categories and no tiles.
    QDir().mkpath(builtIn);
    QDir().mkpath(user);
    library.buildLibrary(true);
    QComboBox* combo = library.getCategoryCombo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Uncategorized"));
    EXPECT_TRUE(library.getTiles().empty());

    // No built-in root at all: the user root is still read.
    Library second;
    const QString missing = QDir(vktest::testTempDir()).filePath(QStringLiteral("nowhere"));
    // The item is written after the first scan and read by a new panel, so the one tile comes from
    // that panel's own build.
    writeItem(user, QStringLiteral("mine"));
    second.setRoots(missing, user);
    second.buildLibrary(true);
    ASSERT_EQ(second.getTiles().size(), 1u);
    EXPECT_EQ(second.getTiles().front()->getName(), QStringLiteral("mine"));

    // A missing user root is made.
    Library third;
    // The path is nested, so its parent folders have to be made along with the last one.
    const QString fresh = QDir(vktest::testTempDir()).filePath(QStringLiteral("a/b/Library"));
    third.setRoots(missing, fresh);
    third.buildLibrary(true);
    EXPECT_TRUE(QDir(fresh).exists());
}

TEST_F(LibraryPanelFixture, WithoutTilesNoItemIsListed)
{
    writeItem(user, QStringLiteral("dog"));
    // The argument decides whether tiles are made. The item's file is there, but with false it
    // gets no tile and the grid stays empty.
    library.buildLibrary(false);
    EXPECT_TRUE(library.getTiles().empty());
    EXPECT_TRUE(gridNames().isEmpty());
}

TEST_F(LibraryPanelFixture, ABuiltInTileDroppedOnTheCanvasIsInserted)
{
    // The canvas knows both roots before any scan, built-in first. It got them from the fixture's
    // setRoots and setViewer calls, and acceptedLibraryItemPath below has to accept a path under
    // the built-in one.
    EXPECT_EQ(canvas.libraryItemFolders, (QStringList{builtIn, user}));
    // A folder name that a URL would take apart.
    const QString folder = builtIn + QStringLiteral("/Odd #1?");
    writeItem(folder, QStringLiteral("walker"), {libraryFrame({libraryBone(7, {10.0, 10.0})})});
    library.buildLibrary(true);
    LibraryItem* tile = tileNamed(QStringLiteral("walker"));
    ASSERT_NE(tile, nullptr);

    std::unique_ptr<QMimeData> carried;
    // The runner takes the place of the real drag, which would wait for a person to move the
    // mouse. The data is copied format by format because a QDrag owns its mime data, which would
    // be gone by the time of the drop.
    LibraryItem::setDragRunner([&](QDrag* drag) {
        carried.reset(new QMimeData);
        for (const QString& format : drag->mimeData()->formats())
            carried->setData(format, drag->mimeData()->data(format));
    });
    QTest::mousePress(tile->iconButton(), Qt::LeftButton);
    QTest::mouseRelease(tile->iconButton(), Qt::LeftButton);
    // The runner is static and its lambda refers to local variables of this test, so it must be
    // taken out before they go out of scope.
    LibraryItem::setDragRunner(nullptr);
    ASSERT_TRUE(carried);
    EXPECT_EQ(library.drag != nullptr, true);

    ASSERT_EQ(d.currentFrame, 0);
    // The drag carries the plain path as UTF-8 bytes and not a URL, so the "#" and "?" in the
    // folder name arrive unchanged.
    ASSERT_EQ(QString::fromUtf8(carried->data(LibraryItemFiles::dragMimeType())), tile->getPath());
    ASSERT_FALSE(canvas.acceptedLibraryItemPath(tile->getPath()).isEmpty());
    const std::size_t before = d.layers[0].frames.at(0).figures.size();
    // The event only points to the mime data, so `carried` has to live until the drop is handled.
    // The item has one frame with one figure, hence one figure more on frame 0.
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    canvas.dropEvent(&drop);
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), before + 1);
}

namespace {

// Right-clicks the tile and picks the entry named `entry` from the menu that opens, as a person
// does: the menu runs its own loop, so the pick is made from inside it.
void chooseFromTileMenu(LibraryItem* tile, const QString& entry)
{
    bool picked = false;
    // Queued before the event is sent, because sendEvent does not return until the menu has
    // closed. For the same reason the lambda may refer to local variables.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                // The entry is made active by its text and then triggered with Return, so its
                // place in the menu does not matter.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                picked = true;
                return;
            }
        // With no entry of that name the menu is closed, which ends its loop and lets sendEvent
        // return. `picked` stays false and the check at the end reports the missing entry.
        menu->close();
    });
    const QPoint at = tile->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tile->mapToGlobal(at));
    QApplication::sendEvent(tile, &event);
    EXPECT_TRUE(picked) << entry.toStdString();
}

} // namespace

// The tile's menu: Delete asks, then removes the item; Rename asks for the name and renames it.
TEST_F(LibraryPanelFixture, TheTilesMenuDeletesAndRenamesTheItemItNames)
{
    for (const char* name : {"a", "b", "c"})
        writeItem(user, QString::fromLatin1(name));
    library.buildLibrary(true);
    library.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(gridNames(), (QStringList{"a", "b", "c"}));

    // The answer is queued first because the question comes up while chooseFromTileMenu is still
    // running.
    messages.yesNoAnswers.push_back(true);
    chooseFromTileMenu(tileNamed(QStringLiteral("b")), QStringLiteral("Delete"));
    // Objects handed to deleteLater wait for an event loop, and the test body does not return to
    // one. Sending these events by hand removes them before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFileInfo::exists(user + "/b.vklib"));
    // The neighbours on both sides of "b" must survive, which shows that the menu acted on the
    // tile it was opened on.
    EXPECT_TRUE(QFileInfo::exists(user + "/a.vklib"));
    EXPECT_TRUE(QFileInfo::exists(user + "/c.vklib"));

    // The answer is a bare name: the suffix is added by the rename, which gives "z.vklib".
    messages.textAnswers.push_back(QStringLiteral("z"));
    chooseFromTileMenu(tileNamed(QStringLiteral("a")), QStringLiteral("Rename"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QFileInfo::exists(user + "/z.vklib"));
    EXPECT_FALSE(QFileInfo::exists(user + "/a.vklib"));
    EXPECT_TRUE(QFileInfo::exists(user + "/c.vklib"));
}

// A tile deleted from its menu while the selector shows its category: the file goes, the grid
// shows every tile that is left, and the selector goes on naming the category.
TEST_F(LibraryPanelFixture, DeletingATileShownUnderACategoryShowsEveryTileLeftUnderThatName)
{
    writeItem(user, QStringLiteral("loose"));
    writeItem(user + QStringLiteral("/Props"), QStringLiteral("cup"));
    const QString lamp = writeItem(user + QStringLiteral("/Props"), QStringLiteral("lamp"));
    library.buildLibrary(true);
    library.resize(400, 600);
    library.show();
    QComboBox* combo = library.getCategoryCombo();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Props")));
    ASSERT_EQ(gridNames(), (QStringList{"cup", "lamp"}));

    LibraryItem* tile = tileNamed(QStringLiteral("lamp"));
    ASSERT_NE(tile, nullptr);
    messages.yesNoAnswers.push_back(true);
    // The menu's first entry is Delete; the person picks it with the keys.
    bool menuSeen = false;
    QTimer::singleShot(0, [&menuSeen] {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        // When no menu opened, this stays false and the test stops at the assertion after the
        // event instead of checking a deletion that was not asked for.
        menuSeen = true;
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            tile->mapToGlobal(QPoint(5, 5)));
    // The tile is removed in the course of this call, so `tile` must not be used after it.
    QCoreApplication::sendEvent(tile, &event);
    ASSERT_TRUE(menuSeen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(QFileInfo::exists(lamp));
    // tileNamed searches the tiles that the category hides as well, so a null result means that
    // the tile is gone and not just filtered out.
    EXPECT_EQ(tileNamed(QStringLiteral("lamp")), nullptr);
    EXPECT_EQ(gridNames(), (QStringList{"cup", "loose"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Props"));
}
