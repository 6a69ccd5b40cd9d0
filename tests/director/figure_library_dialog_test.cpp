// The figure library dialog, opened by the Library panel's "Manage" button: the same items as the
// panel, deletes and renames on either side reaching the other, imports by chooser and by drop,
// and the panel following the dialog's categories and moves.
#include "library_panel_fixture.h"

#include "panels/asset_browser.h"
#include "panels/big_library.h"

#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

// Runs the Library panel and its figure dialog side by side on item files in two roots, user and
// builtIn. Each item has a tile in both windows: tileNamed() and gridNames() look at the panel,
// twinNamed() and dialogCells() at the dialog. A typical test writes files, calls openDialog() to
// read them, queues answers in messages, acts on one side, then checks the other side, the disk
// and the messages shown. Runner functions take the place of menus and drags, so nothing waits for
// a person.
struct FigureDialogFixture : vktest::LibraryPanelFixture
{
    // The library belongs to the base class, so it already exists when this initialiser asks it
    // for the dialog.
    BigLibrary* dialog = library.figureDialog();

    // Builds the panel from the roots and opens the dialog the way a person does.
    void openDialog()
    {
        // The roots are read here, so a test writes the items it wants to see before calling
        // openDialog().
        library.buildLibrary(true);
        QTest::mouseClick(library.getManageButton(), Qt::LeftButton);
        ASSERT_TRUE(dialog->isVisible());
    }

    // The dialog's grid: (row, column) -> tile name.
    std::map<std::pair<int, int>, QString> dialogCells() const
    {
        // A cell without a tile gets no entry, so a gap in the grid shows as a missing key. The
        // map sorts by row and then column, which gives dialogNames() its reading order.
        std::map<std::pair<int, int>, QString> cells;
        auto* grid = qobject_cast<QGridLayout*>(dialog->getTileLayout());
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                if (QLayoutItem* item = grid->itemAtPosition(row, column))
                    if (auto* tile = qobject_cast<LibraryItem*>(item->widget()))
                        cells[{row, column}] = tile->getName();
        return cells;
    }
    QStringList dialogNames() const
    {
        QStringList names;
        for (const auto& [at, name] : dialogCells())
            names << name;
        return names;
    }
    LibraryItem* twinNamed(const QString& name) const
    {
        // Searches the dialog's list of tiles and not its grid, so the answer does not depend on
        // where a tile is laid out. The result is null when no tile has the name.
        for (LibraryItem* tile : dialog->libraryTiles())
            if (tile->getName() == name)
                return tile;
        return nullptr;
    }
    QStringList comboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < library.getCategoryCombo()->count(); ++i)
            texts << library.getCategoryCombo()->itemText(i);
        return texts;
    }
    QPoint rowCentre(const QString& text) const
    {
        QListWidget* list = dialog->getCategoryList();
        const QList<QListWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
        // The point is in viewport coordinates, which is why the events that use it are sent to
        // the list's viewport. Without an exact match it is a null point.
        return rows.isEmpty() ? QPoint() : list->visualItemRect(rows.front()).center();
    }
    void chooseFromMenu(const QString& row, const QString& action)
    {
        // Stands in for the popup menu: it picks the action by its text, or returns null, as if
        // the menu had been closed without a choice.
        AssetCategoryList::setMenuRunner([&](QMenu* menu, const QPoint&) -> QAction* {
            for (QAction* a : menu->actions())
                if (a->text() == action)
                    return a;
            return nullptr;
        });
        QListWidget* list = dialog->getCategoryList();
        const QPoint at = rowCentre(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        // The runner holds references to this call's arguments, so it must not stay installed
        // after the return.
        AssetCategoryList::setMenuRunner(nullptr);
    }
    static void runDeferredDeletes()
    {
        // Objects given to deleteLater() go only when their deferred delete event is handled. No
        // event loop runs between a test's steps, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Drag and drop events keep only a plain pointer to the mime data, so the caller has to hold the
// result until its events have been sent.
std::unique_ptr<QMimeData> fileUrls(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

TEST_F(FigureDialogFixture, ManageShowsThePanelsItemsByCategoryAndName)
{
    for (const char* name : {"beta", "Alpha", "alpha2", "dog bark"})
        writeItem(user, QString::fromLatin1(name));
    writeItem(user + "/Hats", QStringLiteral("cap"));
    writeItem(builtIn + "/Nature", QStringLiteral("tree"));
    openDialog();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Figure Library"));
    // The order ignores letter case and category: "Alpha" comes before "beta", and "cap" from Hats
    // sits between "beta" and "dog bark".
    EXPECT_EQ(dialogNames(), (QStringList{"Alpha", "alpha2", "beta", "cap", "dog bark", "tree"}));
    QStringList rows;
    for (int i = 0; i < dialog->getCategoryList()->count(); ++i)
        rows << dialog->getCategoryList()->item(i)->text();
    // Categories come from both roots, Hats from the user's and Nature from the built-in one, with
    // "All" ahead of them and "Uncategorized" after.
    EXPECT_EQ(rows, (QStringList{"All", "Hats", "Nature", "Uncategorized"}));
    EXPECT_TRUE(twinNamed(QStringLiteral("tree"))->included);
    EXPECT_EQ(twinNamed(QStringLiteral("cap"))->category, QStringLiteral("Hats"));
    EXPECT_EQ(twinNamed(QStringLiteral("cap"))->size(), QSize(100, 120));

    // A full row of six tiles fits beside the scroll bar.
    QCoreApplication::processEvents();
    QWidget* viewport = dialog->findChild<QScrollArea*>()->viewport();
    for (LibraryItem* tile : dialog->libraryTiles()) {
        const QRect area(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
        // The six tiles make one full row, so each must lie wholly inside the viewport and none
        // may be cut off by the scroll bar.
        EXPECT_TRUE(viewport->rect().contains(area)) << tile->getName().toStdString();
    }
    // ... and no room for a seventh is wasted.
    EXPECT_LT(viewport->width(), 7 * 100);

    // Typed in capitals to show that the search ignores letter case.
    QTest::keyClicks(dialog->getSearchField(), QStringLiteral("DOG"));
    EXPECT_EQ(dialogNames(), QStringList{"dog bark"});
    // Cleared before the category is chosen, since "cap" would not match the search text.
    dialog->getSearchField()->clear();
    QTest::mouseClick(dialog->getCategoryList()->viewport(), Qt::LeftButton, {},
                      rowCentre(QStringLiteral("Hats")));
    EXPECT_EQ(dialogNames(), QStringList{"cap"});
}

TEST_F(FigureDialogFixture, RenamingOnEitherSideRenamesBoth)
{
    struct Case
    {
        const char* file;   // the item renamed, in the user root
        QStringList others; // items beside it
        const char* answer;
        const char* result; // the new file name
        bool inDialog;
    };
    // A taken name gets the first free number: with villain and villain_1 present, the answer
    // "villain" gives villain_2. The item's own file counts as taken too, so answering "hero" for
    // hero gives hero_1.
    const Case cases[] = {
        {"hero", {"villain", "villain_1"}, "villain", "villain_2.vklib", false},
        {"hero", {"villain", "villain_1"}, "villain", "villain_2.vklib", true},
        {"hero", {}, "hero", "hero_1.vklib", false},
        {"hero", {}, "hero", "hero_1.vklib", true},
        // The item suffix is kept, whatever else followed the first dot.
        {"a.b", {}, "x", "x.vklib", false},
        {"a.b", {}, "x", "x.vklib", true},
    };
    // Each case in a category folder of its own, all read at once.
    const auto folderOf = [this](int n) { return user + QStringLiteral("/r%1").arg(n); };
    int n = 0;
    for (const Case& c : cases) {
        const QString folder = folderOf(++n);
        // The file name is given apart from the item name, which allows a name with a dot in it
        // such as a.b.vklib.
        writeItem(folder, QStringLiteral("item"), {}, {}, QString::fromLatin1(c.file) + ".vklib");
        for (const QString& other : c.others)
            writeItem(folder, other);
    }
    openDialog();
    // Looks tiles up by path, because several cases use the same file name and a search by tile
    // name could return the tile of another case.
    const auto withPath = [](const std::vector<LibraryItem*>& list, const QString& path) {
        for (LibraryItem* tile : list)
            if (tile->getPath() == path)
                return tile;
        return static_cast<LibraryItem*>(nullptr);
    };
    // Counts through the folders again in the same order, so each case meets the files written for
    // it above.
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.inDialog ? " in the dialog" : " in the panel"));
        const QString folder = folderOf(++n);
        const QString path = folder + '/' + QString::fromLatin1(c.file) + ".vklib";
        // Both tiles are fetched before the rename, as the path they are found by changes with it.
        LibraryItem* panelTile = withPath(library.getTiles(), path);
        LibraryItem* twin = withPath(dialog->libraryTiles(), path);
        ASSERT_NE(panelTile, nullptr);
        ASSERT_NE(twin, nullptr);
        messages.clear();
        messages.textAnswers.push_back(QString::fromLatin1(c.answer));
        if (c.inDialog)
            twin->onRename();
        else
            panelTile->onRename();

        const QString target = folder + '/' + QString::fromLatin1(c.result);
        // The tile shows the file name up to its first dot, so villain_2.vklib appears as
        // "villain_2".
        const QString name = QString::fromLatin1(c.result).section('.', 0, 0);
        EXPECT_TRUE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(path));
        // The pointers from before the rename are still used here: both tiles are changed in place
        // and not replaced by new ones.
        for (LibraryItem* tile : {panelTile, twin}) {
            EXPECT_EQ(tile->getName(), name);
            EXPECT_EQ(tile->getPath(), target);
            EXPECT_EQ(tile->toolTip(), target);
        }
        // The name prompt is the only message; a clash is settled by the number without asking
        // again.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Choose a Name"));
        EXPECT_TRUE(messages.shown[0].namesOnly);
    }
}

// A rename of an item whose file is gone says so on either side and leaves both tiles as they
// were (nothing is written under the new name).
TEST_F(FigureDialogFixture, ARenameOfAMissingFileSaysSoAndChangesNothing)
{
    for (bool inDialog : {false, true}) {
        // Each side has an item of its own, because its file is removed during that side's turn.
        const QString name = inDialog ? QStringLiteral("gone2") : QStringLiteral("gone1");
        writeItem(user, name);
    }
    openDialog();
    for (bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "dialog" : "panel");
        const QString name = inDialog ? QStringLiteral("gone2") : QStringLiteral("gone1");
        const QString path = user + '/' + name + ".vklib";
        const QString target = user + '/' + name + "_new.vklib";
        // Removed after the tiles were built, so both tiles still point to a file that is no
        // longer there.
        ASSERT_TRUE(QFile::remove(path));
        messages.clear();
        messages.textAnswers.push_back(name + "_new");
        LibraryItem* tile = inDialog ? twinNamed(name) : tileNamed(name);
        ASSERT_NE(tile, nullptr);
        tile->onRename();
        // The prompt is recorded as a message as well, so the refusal is the last text and not the
        // first.
        EXPECT_EQ(messages.texts().back(),
                  QStringLiteral("Unable to rename the file.\n\n%1 no longer exists.").arg(path));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(tileNamed(name)->getPath(), path);
        EXPECT_EQ(twinNamed(name)->getPath(), path);
    }
}

// A name the prompt would not take, or one the file system refuses, is refused with the reason on
// either side; the file and both tiles stay as they were.
TEST_F(FigureDialogFixture, ARenameThatCannotBeDoneSaysWhy)
{
    writeItem(user, QStringLiteral("kept"));
    openDialog();
    const QString path = user + "/kept.vklib";
    struct Case
    {
        QString answer;
        QString told;
    };
    // The slash is refused by the rule on characters. The 300 letters pass that rule and fail only
    // at the file system, so the second text ends with the system's own words for a name that is
    // too long.
    const Case cases[] = {
        {QStringLiteral("a/b"),
         QStringLiteral("A name may hold only the letters A to Z, digits, \"_\" and spaces.")},
        {QString(300, QLatin1Char('n')), QStringLiteral("Unable to rename the file.\n\n") +
                                             QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))},
    };
    // One file serves all four rounds, which works because a refused rename leaves it as it was.
    for (bool inDialog : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(inDialog ? "dialog" : "panel");
            messages.clear();
            messages.textAnswers.push_back(c.answer);
            LibraryItem* tile =
                inDialog ? twinNamed(QStringLiteral("kept")) : tileNamed(QStringLiteral("kept"));
            ASSERT_NE(tile, nullptr);
            tile->onRename();
            EXPECT_EQ(messages.texts().back(), c.told);
            EXPECT_TRUE(QFileInfo::exists(path));
            // The folder listing also rules out a second file left behind under some other name.
            EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList{"kept.vklib"});
            EXPECT_EQ(tileNamed(QStringLiteral("kept"))->getPath(), path);
            EXPECT_EQ(twinNamed(QStringLiteral("kept"))->getPath(), path);
        }
}

TEST_F(FigureDialogFixture, DeletingInThePanelEmptiesTheDialogsCellUntilItsNextRefill)
{
    for (const char* name : {"a", "b", "c"})
        writeItem(user, QString::fromLatin1(name));
    openDialog();
    messages.yesNoAnswers.push_back(true);
    tileNamed(QStringLiteral("b"))->onDelete();
    // Lets the removed tiles really go before both windows are searched for them.
    runDeferredDeletes();

    EXPECT_FALSE(QFileInfo::exists(user + "/b.vklib"));
    EXPECT_EQ(tileNamed(QStringLiteral("b")), nullptr);
    EXPECT_EQ(gridNames(), (QStringList{"a", "c"}));
    EXPECT_EQ(twinNamed(QStringLiteral("b")), nullptr);
    // "b" was in the middle cell. The panel closes its own grid at once, but the dialog keeps "c"
    // in column 2 and leaves column 1 empty.
    const std::map<std::pair<int, int>, QString> hole{{{0, 0}, "a"}, {{0, 2}, "c"}};
    EXPECT_EQ(dialogCells(), hole);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Are you sure you want to delete this item?\n"));
    // Yes is the default button of the question, so pressing Enter deletes.
    EXPECT_TRUE(messages.shown[0].yesIsDefault);

    // The next refill closes the gap.
    dialog->getSearchField()->setText(QStringLiteral("x"));
    // Each change of the search text refills the grid. "x" matches neither item, and clearing it
    // lays out "a" and "c" afresh, which moves "c" from column 2 to column 1.
    dialog->getSearchField()->clear();
    const std::map<std::pair<int, int>, QString> closed{{{0, 0}, "a"}, {{0, 1}, "c"}};
    EXPECT_EQ(dialogCells(), closed);
}

TEST_F(FigureDialogFixture, DeletingInTheDialogRemovesThePanelsTileAndRefillsAtOnce)
{
    for (const char* name : {"a", "b", "c"})
        writeItem(user, QString::fromLatin1(name));
    openDialog();
    messages.yesNoAnswers.push_back(true);
    twinNamed(QStringLiteral("b"))->onDelete();

    // Checked before the deferred deletes run, to show that the refill is part of the delete
    // itself and does not wait for the old tile to be destroyed.
    const std::map<std::pair<int, int>, QString> refilled{{{0, 0}, "a"}, {{0, 1}, "c"}};
    EXPECT_EQ(dialogCells(), refilled);
    runDeferredDeletes();
    EXPECT_FALSE(QFileInfo::exists(user + "/b.vklib"));
    EXPECT_EQ(tileNamed(QStringLiteral("b")), nullptr);
    EXPECT_EQ(twinNamed(QStringLiteral("b")), nullptr);

    // No answer (No): nothing goes.
    messages.clear();
    twinNamed(QStringLiteral("a"))->onDelete();
    EXPECT_TRUE(QFileInfo::exists(user + "/a.vklib"));
    EXPECT_NE(tileNamed(QStringLiteral("a")), nullptr);
}

TEST_F(FigureDialogFixture, AFileThatCannotBeRemovedKeepsItsTilesOnBothSides)
{
    for (bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog);
        const QString name = inDialog ? QStringLiteral("kept2") : QStringLiteral("kept1");
        writeItem(user, name);
    }
    openDialog();
    for (bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog);
        const QString name = inDialog ? QStringLiteral("kept2") : QStringLiteral("kept1");
        // In the item file's place, something a plain removal cannot take.
        const QString path = user + '/' + name + ".vklib";
        ASSERT_TRUE(QFile::remove(path));
        // The path now names a folder with something in it. The tiles still refer to that path,
        // but removing it as a file fails with the "is a directory" error expected below.
        ASSERT_TRUE(QDir().mkpath(path + "/inside"));
        messages.clear();
        messages.yesNoAnswers.push_back(true);
        if (inDialog)
            twinNamed(name)->onDelete();
        else
            tileNamed(name)->onDelete();
        runDeferredDeletes();

        EXPECT_EQ(messages.texts().back(), QStringLiteral("Unable to delete the file.\n\n") +
                                               QString::fromLocal8Bit(std::strerror(EISDIR)));
        EXPECT_TRUE(QFileInfo::exists(path + "/inside"));
        // A failed removal must leave the tile in both windows, or the item would vanish from view
        // while still being on the disk.
        EXPECT_NE(tileNamed(name), nullptr);
        EXPECT_NE(twinNamed(name), nullptr);
        EXPECT_TRUE(gridNames().contains(name));
        EXPECT_TRUE(dialogNames().contains(name));
    }
}

TEST_F(FigureDialogFixture, IncludedFiguresAreNeitherDeletedNorRenamed)
{
    writeItem(builtIn + "/Nature", QStringLiteral("tree"));
    openDialog();
    struct Case
    {
        bool inDialog;
        bool rename;
        const char* message;
    };
    const Case cases[] = {{false, false, "Unable to delete included figures."},
                          {true, false, "Unable to delete included figures."},
                          {false, true, "Unable to rename included figures."},
                          {true, true, "Unable to rename included figures."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(c.inDialog ? " dialog" : " panel"));
        messages.clear();
        // Both answers are queued although neither should be used. The refusal has to be the only
        // message, which shows that no question or name prompt came before it.
        messages.yesNoAnswers.push_back(true);
        messages.textAnswers.push_back(QStringLiteral("bush"));
        LibraryItem* tile = c.inDialog ? twinNamed("tree") : tileNamed("tree");
        ASSERT_NE(tile, nullptr);
        if (c.rename)
            tile->onRename();
        else
            tile->onDelete();
        runDeferredDeletes();
        EXPECT_EQ(messages.texts(), std::vector<QString>{QString::fromLatin1(c.message)});
        EXPECT_TRUE(QFileInfo::exists(builtIn + "/Nature/tree.vklib"));
        EXPECT_NE(tileNamed("tree"), nullptr);
        EXPECT_NE(twinNamed("tree"), nullptr);
    }
}

TEST_F(FigureDialogFixture, DroppedLibraryFilesAreImported)
{
    writeItem(user, QStringLiteral("old"));
    openDialog();
    const QString drops = QDir(vktest::testTempDir()).filePath(QStringLiteral("drops"));
    // This file lies outside the folder of user items and serves as the source of the valid files
    // dropped below.
    const QString one = writeItem(drops, QStringLiteral("source"));

    // The kind is judged when the drag enters, by the first file, in any letter case.
    const QString shouting = drops + "/LOUD.VKLIB";
    ASSERT_TRUE(QFile::copy(one, shouting));
    const auto loud = fileUrls({shouting});
    QDragEnterEvent enterLoud(QPoint(50, 50), Qt::CopyAction, loud.get(), Qt::LeftButton,
                              Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &enterLoud);
    EXPECT_TRUE(enterLoud.isAccepted());
    // The picture comes first, so the drag is refused even though a library file follows it. This
    // test writes no photo.png; the name in the drag is enough.
    const auto picture = fileUrls({drops + "/photo.png", shouting});
    QDragEnterEvent enterPicture(QPoint(50, 50), Qt::CopyAction, picture.get(), Qt::LeftButton,
                                 Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &enterPicture);
    EXPECT_FALSE(enterPicture.isAccepted());

    const auto loudDrop = fileUrls({shouting});
    QDropEvent dropLoud(QPointF(50, 50), Qt::CopyAction, loudDrop.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &dropLoud);
    // The imported copy gets the suffix in small letters: LOUD.VKLIB arrives as LOUD.vklib.
    EXPECT_TRUE(QFileInfo::exists(user + "/LOUD.vklib"));
    ASSERT_NE(twinNamed(QStringLiteral("LOUD")), nullptr);

    // Forty files: only the first 32 count.
    QStringList files;
    for (int i = 1; i <= 40; ++i) {
        // Numbers are padded to two digits, from d01 to d40, and the checks below build the names
        // in the same way.
        files << drops + QStringLiteral("/d%1.vklib").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::copy(one, files.back()));
    }
    // A category shown before the drop; afterwards "All" with every tile.
    dialog->selectCategory(QStringLiteral("Uncategorized"));
    const auto forty = fileUrls(files);
    // A drop reaches the window whose drag enter was taken.
    QDragEnterEvent enterForty(QPoint(50, 50), Qt::CopyAction, forty.get(), Qt::LeftButton,
                               Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &enterForty);
    ASSERT_TRUE(enterForty.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, forty.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &drop);

    // d01 to d32 must have arrived and d33 to d40 must not. The surplus is left out silently, as
    // the empty message list further down confirms.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(QFileInfo::exists(user + QStringLiteral("/d%1.vklib").arg(i, 2, 10, QChar('0'))),
                  i <= 32)
            << i;
    // 34 is the "old" item, LOUD and the 32 files that counted.
    EXPECT_EQ(library.getTiles().size(), 34u);
    EXPECT_EQ(dialog->libraryTiles().size(), 34u);
    EXPECT_EQ(dialog->getCurrentCategory(), QStringLiteral("All"));
    EXPECT_EQ(dialog->getCategoryList()->currentItem(), dialog->getAllItem());
    EXPECT_EQ(dialogNames().size(), 34);
    EXPECT_TRUE(messages.shown.empty());

    // A dropped file that is no library item is named in one warning; the rest are added.
    const QString damaged = drops + "/broken.vklib";
    {
        // The inner block closes the file, so its text is on disk before the drop reads it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library item");
    }
    const QString good = drops + "/fine.vklib";
    ASSERT_TRUE(QFile::copy(one, good));
    const auto mixed = fileUrls({damaged, good});
    QDragEnterEvent enterMixed(QPoint(50, 50), Qt::CopyAction, mixed.get(), Qt::LeftButton,
                               Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &enterMixed);
    ASSERT_TRUE(enterMixed.isAccepted());
    QDropEvent dropMixed(QPointF(50, 50), Qt::CopyAction, mixed.get(), Qt::LeftButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &dropMixed);
    // One warning covers the whole drop, and a bad first file does not stop the good one after it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Not added to the Library:")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("broken.vklib")));
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("fine.vklib")));
    EXPECT_NE(twinNamed(QStringLiteral("fine")), nullptr);
    EXPECT_EQ(twinNamed(QStringLiteral("broken")), nullptr);
}

TEST_F(FigureDialogFixture, ImportShowsAllWithTheNewTile)
{
    writeItem(user + "/Hats", QStringLiteral("cap"));
    openDialog();
    const QString outside = QDir(vktest::testTempDir()).filePath(QStringLiteral("outside"));
    const QString file = writeItem(outside, QStringLiteral("newcomer"));
    dialog->selectCategory(QStringLiteral("Hats"));
    // Fills the grid for Hats as well, so that the later return to "All" also shows in the tiles.
    dialog->fillLayout(dialog->getTiles(), QStringLiteral("Hats"));

    // The answer to the file chooser, which takes a list of files; here the list holds one.
    messages.fileListAnswers.push_back({file});
    QTest::mouseClick(dialog->getImportButton(), Qt::LeftButton);

    ASSERT_GE(messages.shown.size(), 1u);
    // The chooser is recorded before anything that the import itself might say, so its title and
    // filter are in the first entry.
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Add Items"));
    EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Library Items (*.vklib)"));
    EXPECT_TRUE(QFileInfo::exists(user + "/newcomer.vklib"));
    EXPECT_EQ(dialog->getCurrentCategory(), QStringLiteral("All"));
    EXPECT_EQ(dialog->getCategoryList()->currentItem(), dialog->getAllItem());
    EXPECT_EQ(dialogNames(), (QStringList{"cap", "newcomer"}));
    // The folder of the chosen file is remembered as the last one browsed.
    EXPECT_EQ(d.lastBrowseFolder, outside);
}

TEST_F(FigureDialogFixture, MirrorOperationsMatchPathsAsTextOrAsFiles)
{
    writeItem(user, QStringLiteral("a"));
    writeItem(user, QStringLiteral("b"));
    writeItem(user, QStringLiteral("c"));
    writeItem(user, QStringLiteral("e"));
    // Only the panel is built here; the calls the dialog would make on it are made directly.
    library.buildLibrary(true);
    const auto doubled = [this](const QString& name) { return user + "//" + name + ".vklib"; };

    // As text: a doubled "/" is another path.
    library.updatePath(doubled("a"), user + "/z.vklib");
    // The doubled slash matched no tile, so "a" keeps its path. The next call spells the path
    // exactly as the tile holds it and succeeds.
    EXPECT_EQ(tileNamed("a")->getPath(), user + "/a.vklib");
    library.updatePath(user + "/a.vklib", user + "/z.vklib");
    // The tile is still found as "a" although its path now ends in z.vklib: updatePath() changes
    // the path and tooltip but not the name. Further down, renameItem() changes the name as well.
    EXPECT_EQ(tileNamed("a")->getPath(), user + "/z.vklib");
    EXPECT_EQ(tileNamed("a")->toolTip(), user + "/z.vklib");

    // As files: the same file however written.
    library.moveItem(doubled("b"), user + "/Hats/b.vklib", QStringLiteral("Hats"));
    EXPECT_EQ(tileNamed("b")->getPath(), user + "/Hats/b.vklib");
    EXPECT_EQ(tileNamed("b")->category, QStringLiteral("Hats"));
    library.renameItem(doubled("c"), user + "/d.vklib", QStringLiteral("d"));
    EXPECT_EQ(tileNamed("c"), nullptr);
    ASSERT_NE(tileNamed("d"), nullptr);
    EXPECT_EQ(tileNamed("d")->getPath(), user + "/d.vklib");
    library.removeItem(doubled("e"));
    EXPECT_EQ(tileNamed("e"), nullptr);
    // Four items were written and "e" was removed. The moved and renamed ones keep their tiles,
    // which leaves three.
    EXPECT_EQ(library.getTiles().size(), 3u);

    // Categories: a name already listed is not added twice; a renamed one goes to the end.
    library.addCategory(QStringLiteral("Hats"));
    library.addCategory(QStringLiteral("Hats"));
    library.addCategory(QStringLiteral("Boots"));
    // Hats was added before Boots but is listed after it, so the list is kept in order. "All" and
    // "Uncategorized" appear in the combo box only and are not part of this list.
    EXPECT_EQ(library.getCategories(), (QStringList{"Boots", "Hats"}));
    library.renameCategory(QStringLiteral("Boots"), QStringLiteral("Aprons"));
    EXPECT_EQ(comboTexts(), (QStringList{"All", "Uncategorized", "Aprons", "Hats"}));
    library.removeCategory(QStringLiteral("Hats"));
    EXPECT_EQ(library.getCategories(), QStringList{"Aprons"});
}

TEST_F(FigureDialogFixture, ThePanelFollowsTheDialogsCategories)
{
    writeItem(user + "/Hats", QStringLiteral("cap"));
    writeItem(user, QStringLiteral("loose"));
    writeItem(builtIn + "/Nature", QStringLiteral("tree"));
    openDialog();

    // A new category.
    messages.textAnswers.push_back(QStringLiteral("Boots"));
    QTest::mouseClick(dialog->getNewCategoryButton(), Qt::LeftButton);
    // A category is a folder in the user root, so it exists on disk before it holds any item.
    EXPECT_TRUE(QFileInfo(user + "/Boots").isDir());
    // Here "Uncategorized" comes straight after "All", unlike in the dialog's list, where it is
    // the last row.
    EXPECT_EQ(comboTexts(), (QStringList{"All", "Uncategorized", "Boots", "Hats", "Nature"}));

    // A figure category renamed: the panel lists the new name once, the old one no more, and
    // its tiles follow.
    messages.clear();
    messages.textAnswers.push_back(QStringLiteral("Caps"));
    chooseFromMenu(QStringLiteral("Hats"), QStringLiteral("Rename"));
    EXPECT_EQ(comboTexts(), (QStringList{"All", "Uncategorized", "Boots", "Caps", "Nature"}));
    // Renaming the category renames its folder, so every item in it gets a new path, and the tiles
    // on both sides have to take it over.
    EXPECT_EQ(tileNamed("cap")->getPath(), user + "/Caps/cap.vklib");
    EXPECT_EQ(tileNamed("cap")->category, QStringLiteral("Caps"));
    EXPECT_EQ(twinNamed("cap")->getPath(), user + "/Caps/cap.vklib");
    EXPECT_EQ(dialog->getCategoryList()->currentItem()->text(), QStringLiteral("Caps"));
    // A name the list does not hold changes neither the category nor the row.
    dialog->selectCategory(QStringLiteral("Nope"));
    EXPECT_EQ(dialog->getCategoryList()->currentItem()->text(), QStringLiteral("Caps"));
    EXPECT_EQ(dialog->getCurrentCategory(), QStringLiteral("Caps"));

    // A tile dragged from the dialog onto a row: the file moves and the panel's tile follows.
    std::unique_ptr<QMimeData> carried;
    // Stands in for running the drag. The data is copied format by format because the drag owns
    // the original, while the copy is still needed for the events sent afterwards.
    LibraryItem::setDragRunner([&](QDrag* drag) {
        carried = std::make_unique<QMimeData>();
        for (const QString& format : drag->mimeData()->formats())
            carried->setData(format, drag->mimeData()->data(format));
    });
    // "loose" has no category, so the grid is filled with everything first to put its tile on
    // show.
    dialog->fillLayout(dialog->getTiles(), QStringLiteral("All"));
    QTest::mousePress(twinNamed("loose")->iconButton(), Qt::LeftButton);
    QTest::mouseRelease(twinNamed("loose")->iconButton(), Qt::LeftButton);
    LibraryItem::setDragRunner(nullptr);
    // Empty if the press and release on the icon started no drag.
    ASSERT_TRUE(carried);
    QListWidget* list = dialog->getCategoryList();
    const QPoint boots = rowCentre(QStringLiteral("Boots"));
    // Enter, move and drop are sent in the order of a real drag, all at the centre of the Boots
    // row, since the row under the pointer decides the target category.
    QDragEnterEvent enter(boots, Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent over(boots, Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    QDropEvent drop(QPointF(boots), Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_TRUE(QFileInfo::exists(user + "/Boots/loose.vklib"));
    EXPECT_EQ(tileNamed("loose")->getPath(), user + "/Boots/loose.vklib");
    EXPECT_EQ(tileNamed("loose")->category, QStringLiteral("Boots"));

    // A built-in figure stays.
    messages.clear();
    // Called directly with the path of a built-in item. The refusal comes from the move itself and
    // does not depend on a drag being prevented.
    dialog->moveItem(builtIn + "/Nature/tree.vklib", QStringLiteral("Boots"));
    EXPECT_EQ(messages.texts(), std::vector<QString>{"Unable to move included figures."});
    EXPECT_TRUE(QFileInfo::exists(builtIn + "/Nature/tree.vklib"));

    // Deleting an empty category: gone from both, and the dialog shows every tile.
    messages.clear();
    // The folder is made by hand, so neither window knows of it. The row and the panel's entry are
    // added by hand too, to give the delete something to remove on both sides.
    QDir().mkpath(user + "/Empty");
    dialog->getCategoryList()->addItem(QStringLiteral("Empty"));
    library.addCategory(QStringLiteral("Empty"));
    // A category other than "All" and the one being deleted is selected, so that the switch to
    // "All" can be seen.
    dialog->selectCategory(QStringLiteral("Caps"));
    // Confirms the delete; with no answer queued the question would count as No.
    messages.yesNoAnswers.push_back(true);
    chooseFromMenu(QStringLiteral("Empty"), QStringLiteral("Delete"));
    EXPECT_FALSE(QFileInfo::exists(user + "/Empty"));
    EXPECT_FALSE(comboTexts().contains(QStringLiteral("Empty")));
    EXPECT_EQ(dialog->getCurrentCategory(), QStringLiteral("All"));
    // All three items are still there: deleting the empty category took no tile with it.
    EXPECT_EQ(dialogNames(), (QStringList{"cap", "loose", "tree"}));
}

} // namespace
