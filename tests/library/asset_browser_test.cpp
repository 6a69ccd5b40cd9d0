// The frame of the asset browsers, on test dialogs of the sound, background and figure kinds with
// plain tiles: which tiles show in which order, the search, the category rows, the folder button,
// and the categories as folders (new, delete, rename, moving a tile by a drop on a row).
#include "panels/asset_browser.h"
#include "panels/asset_tile.h"
#include "seams/recording_user_messages.h"
#include "widgets/message_box_user_messages.h"
#include "widgets/text_popup.h"

#include "common/test_support.h"
#include "common/test_translator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// A tile of the frame: a plain widget with the fields the frame reads and writes.
class AssetTestTile : public QWidget, public AssetTile
{
public:
    AssetTestTile(const QString& name, const QString& path, const QString& category,
                  QWidget* parent)
        : QWidget(parent), m_name(name), m_path(path)
    {
        // The parameter hides the inherited field of the same name, so this-> is needed to reach
        // the field.
        this->category = category;
        setFixedSize(40, 40);
    }
    // The tile is its own widget, which lets the rig find a tile again from the widget pointer
    // that a layout item holds.
    QWidget* tileWidget() override { return this; }
    QString getName() const override { return m_name; }
    void setName(const QString& name) override { m_name = name; }
    QString getPath() const override { return m_path; }
    void setPath(const QString& path) override { m_path = path; }

private:
    QString m_name;
    QString m_path;
};

class AssetUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Makes a one-byte file and the folders above it. A failed ASSERT returns from this function only;
// the calling test is marked as failed but runs on.
void touchFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// A test dialog on fixture roots under the test's folder: `files` are paths relative to the user
// root ("Animals/dog bark.wav" lies in the category Animals); `builtInFolders` are categories of
// the built-in root.
struct AssetBrowserRig
{
    // Every rig of a test on folders of its own.
    QString base = []() {
        // The counter lasts for the whole process, so a test that loops over the three kinds gets
        // for example rig1, rig2 and rig3, and files left by one round cannot change the next.
        static int count = 0;
        return QDir(vktest::testTempDir()).filePath(QStringLiteral("rig%1").arg(++count));
    }();
    // Both roots are built from base, so base must stay declared before them: members are
    // initialised in the order of their declaration.
    QString builtIn = base + QStringLiteral("/builtin");
    QString user = base + QStringLiteral("/user");
    std::unique_ptr<AssetBrowser> browser;

    // Lays out the folders first, then gives the browser its roots, tiles and categories, and only
    // then fills the layout and shows the dialog. Mouse clicks and row rectangles in the tests
    // need the shown, laid-out list.
    AssetBrowserRig(AssetKind kind, const QStringList& files,
                    const QStringList& builtInFolders = {}, const QStringList& builtInFiles = {})
    {
        QDir().mkpath(builtIn);
        QDir().mkpath(user);
        for (const QString& folder : builtInFolders)
            QDir().mkpath(builtIn + '/' + folder);
        browser = std::make_unique<AssetBrowser>(kind);
        browser->setRoots(builtIn, user);
        QStringList categories;
        // Adds one file and its tile. "Animals/cat.png" gives the category Animals and the name
        // cat; "crab.png" has no slash and becomes a tile of Uncategorized.
        const auto addFile = [&](const QString& root, const QString& relative, bool included) {
            const QString path = root + '/' + relative;
            touchFile(path);
            const QString folder = relative.contains('/') ? relative.section('/', 0, 0)
                                                          : QStringLiteral("Uncategorized");
            // Uncategorized is left out of the list of categories because the browser shows that
            // row by itself, and each other folder is listed once however many files it holds.
            if (folder != QStringLiteral("Uncategorized") && !categories.contains(folder))
                categories << folder;
            // The name ends at the first dot of the file name, not at the last: a.b.wav gives a.
            const QString name = QFileInfo(path).fileName().section('.', 0, 0);
            // The browser is the Qt parent and so deletes the tile. Tile pointers taken from a rig
            // are valid only as long as its browser lives.
            auto* tile = new AssetTestTile(name, path, folder, browser.get());
            tile->included = included;
            browser->addTile(tile);
        };
        for (const QString& file : files)
            addFile(user, file, false);
        for (const QString& file : builtInFiles)
            addFile(builtIn, file, true);
        // A built-in folder without files has no tile to announce it, so its category is added
        // here, unless a file has done so already.
        for (const QString& folder : builtInFolders)
            if (!categories.contains(folder))
                categories << folder;
        browser->setCategories(categories);
        browser->fillLayout(browser->getTiles(), QStringLiteral("All"));
        browser->show();
    }

    // Asks the browser each time instead of keeping a pointer of its own.
    QListWidget* list() const { return browser->getCategoryList(); }

    // The names of the shown tiles in layout order (row by row in a grid).
    QStringList shown() const
    {
        QStringList names;
        QLayout* layout = browser->getTileLayout();
        // Backgrounds and figures lie in a grid, sounds in a box layout. In the grid the cells are
        // visited by position and empty ones skipped, because the item index of a grid layout says
        // nothing about the place on screen.
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    if (QLayoutItem* item = grid->itemAtPosition(row, column))
                        names << tileOf(item->widget())->getName();
        } else {
            for (int i = 0; i < layout->count(); ++i)
                names << tileOf(layout->itemAt(i)->widget())->getName();
        }
        return names;
    }
    // Finds the tile by its widget pointer and gives null for a widget that is no tile. shown()
    // uses the answer unchecked, so it counts on the layout holding tiles only.
    AssetTile* tileOf(QWidget* widget) const
    {
        for (AssetTile* tile : browser->getTiles())
            if (tile->tileWidget() == widget)
                return tile;
        return nullptr;
    }
    // Gives the first tile of that name. Two categories may hold tiles of the same name, so a test
    // with such tiles has to search by path instead.
    AssetTile* tileNamed(const QString& name) const
    {
        for (AssetTile* tile : browser->getTiles())
            if (tile->getName() == name)
                return tile;
        return nullptr;
    }
    QStringList rows() const
    {
        // These are the texts on screen. For the fixed rows they can differ from the keys when a
        // translation is installed.
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    QListWidgetItem* row(const QString& text) const
    {
        // Compares the whole text including letter case, so "all" does not find "All". Where two
        // rows share a text, the first match is given.
        const QList<QListWidgetItem*> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    void click(const QString& text) const
    {
        QListWidgetItem* item = row(text);
        // Without this check a missing row would be dereferenced below. It ends only this helper,
        // not the test that called it.
        ASSERT_NE(item, nullptr) << text.toStdString();
        // Item rectangles are in viewport coordinates, and the viewport is the widget that
        // receives the mouse in an item view, so the click goes there and not to the list itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
    }
    QPoint centreOf(const QString& text) const
    {
        QListWidgetItem* item = row(text);
        // A row that is not there gives a point near the lower left corner of the list instead of
        // an error, so a test that depends on the row has to check row() itself.
        return item ? list()->visualItemRect(item).center() : QPoint(5, list()->height() - 5);
    }
};

} // namespace

namespace {

// The file ending each kind of library lists.
QString assetEnding(AssetKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when a kind is added.
    switch (kind) {
    case AssetKind::Sounds:
        return QStringLiteral(".wav");
    case AssetKind::Backgrounds:
        return QStringLiteral(".png");
    case AssetKind::Figures:
        return QStringLiteral(".vklib");
    }
    return {};
}

// Turns stems into file names of the kind, which lets one test serve all libraries: "Animals/cat"
// becomes Animals/cat.wav, Animals/cat.png or Animals/cat.vklib.
QStringList assetFiles(AssetKind kind, const QStringList& stems)
{
    QStringList files;
    for (const QString& stem : stems)
        files << stem + assetEnding(kind);
    return files;
}

const AssetKind kAllAssetKinds[] = {AssetKind::Sounds, AssetKind::Backgrounds, AssetKind::Figures};

// What a tile drag carries: the plain path as a URL list, and the tile's category as text for
// sound and background tiles.
std::unique_ptr<QMimeData> assetTileDrag(const QString& path, const QString& category = {})
{
    auto data = std::make_unique<QMimeData>();
    // The bytes are set directly because setUrls() would write a file URL and encode characters
    // such as spaces. The line ends in CR LF, as the uri-list format asks.
    data->setData(QStringLiteral("text/uri-list"), path.toUtf8() + "\r\n");
    if (!category.isEmpty())
        data->setText(category);
    return data;
}

// Sends a drag move and a drop at `at` in the list; answers whether the move was accepted.
bool dragAndDrop(QListWidget* list, const QMimeData* data, const QPoint& at, bool drop = true)
{
    // A drag begins with an enter event and goes on with moves, so both are sent in that order.
    // They go to the viewport, which is where an item view gets its drag events.
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    // A refusal at either step counts as a refusal of the drag.
    const bool accepted = enter.isAccepted() && move.isAccepted();
    // The drop is sent even after a refusal, where a real drag would deliver none. A test can so
    // see that the drop itself changes nothing. With drop = false only the answer to the hovering
    // drag is asked for.
    if (drop) {
        QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &dropped);
    }
    return accepted;
}

// Right-clicks the list at `at`; answers the texts of the menu that opened (none: empty) and
// picks `choose` from it.
QStringList contextMenuAt(QListWidget* list, const QPoint& at, const QString& choose = {})
{
    QStringList offered;
    // The runner takes the place of showing the menu, which would wait for a person. It notes the
    // texts of all actions and returns the chosen one; returning null picks nothing.
    AssetCategoryList::setMenuRunner([&](QMenu* menu, const QPoint&) -> QAction* {
        QAction* picked = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == choose)
                picked = action;
        }
        return picked;
    });
    // The event carries the position twice, in viewport and in screen coordinates, and the two
    // must mean the same point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    // The runner refers to the local variables of this function, so it must be taken out before
    // they go out of scope. If no menu opened, it was never called and the list is still empty.
    AssetCategoryList::setMenuRunner(nullptr);
    return offered;
}

} // namespace

TEST(AssetBrowserFrame, SearchFindsByNameInAnyCaseWithinTheCurrentCategory)
{
    for (AssetKind kind : kAllAssetKinds) {
        // Names the kind in each failure message, as the same checks run once for every library.
        SCOPED_TRACE(int(kind));
        AssetBrowserRig rig(kind, assetFiles(kind, {"beta", "Alpha", "alpha2", "Animals/dog bark",
                                                    "Animals/cat", "Birds/crow"}));
        QLineEdit* field = rig.browser->getSearchField();

        // Every tile of "All", ordered by name whatever the letter case.
        EXPECT_EQ(rig.shown(), (QStringList{"Alpha", "alpha2", "beta", "cat", "crow", "dog bark"}));
        // Typed in capitals, found in small letters. The keys arrive one by one, so the tiles are
        // filtered again as the text grows.
        QTest::keyClicks(field, QStringLiteral("DOG"));
        EXPECT_EQ(rig.shown(), QStringList{"dog bark"});

        // Another row: its tiles, and the search emptied without a second refill.
        int fills = rig.browser->fillCount();
        rig.click(QStringLiteral("Animals"));
        EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("Animals"));
        EXPECT_EQ(rig.shown(), (QStringList{"cat", "dog bark"}));
        EXPECT_TRUE(field->text().isEmpty());
        // Emptying the search field changes its text, which would by itself lead to another
        // refill. The switch of category must count as one refill, not two.
        EXPECT_EQ(rig.browser->fillCount(), fills + 1);

        // The search stays inside the category: "c" would also find crow.
        QTest::keyClicks(field, QStringLiteral("c"));
        EXPECT_EQ(rig.shown(), QStringList{"cat"});

        // No match: no tiles, and the rows as they were.
        const QStringList rowsBefore = rig.rows();
        // The pointer is kept to notice rows that are rebuilt: a new row with the same text would
        // pass the comparison of texts but not this one.
        QListWidgetItem* currentBefore = rig.list()->currentItem();
        QTest::keyClicks(field, QStringLiteral("zz"));
        EXPECT_TRUE(rig.shown().isEmpty());
        EXPECT_EQ(rig.rows(), rowsBefore);
        EXPECT_EQ(rig.list()->currentItem(), currentBefore);

        // The current category's row again: nothing, the search text stays.
        fills = rig.browser->fillCount();
        rig.click(QStringLiteral("Animals"));
        // The letters were added to the "c" already typed, so the field holds "czz". A click on
        // the current row neither empties it nor refills the tiles.
        EXPECT_EQ(field->text(), QStringLiteral("czz"));
        EXPECT_EQ(rig.browser->fillCount(), fills);

        // Clear: every tile of the category; on an empty field it does nothing.
        QTest::mouseClick(rig.browser->getClearButton(), Qt::LeftButton);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(rig.shown(), (QStringList{"cat", "dog bark"}));
        fills = rig.browser->fillCount();
        QTest::mouseClick(rig.browser->getClearButton(), Qt::LeftButton);
        // With the field already empty no refill happens, so the counter stands still.
        EXPECT_EQ(rig.browser->fillCount(), fills);
        EXPECT_EQ(rig.shown(), (QStringList{"cat", "dog bark"}));
    }
}

TEST(AssetBrowserFrame, TheRowsListAllFirstThenTheCategoriesInOrder)
{
    AssetBrowserRig rig(AssetKind::Backgrounds, {"zebra/a.png", "Moon/b.png", "apple/c.png"});
    // The order below All is by character code, where capitals come before small letters: Moon and
    // Uncategorized precede apple and zebra. Uncategorized has its row although no loose file
    // exists here.
    EXPECT_EQ(rig.rows(), (QStringList{"All", "Moon", "Uncategorized", "apple", "zebra"}));
    // The key of a row is kept in its user data, apart from the text shown.
    EXPECT_EQ(rig.browser->getAllItem()->data(Qt::UserRole).toString(), QStringLiteral("All"));
    // Nothing is selected by filling the rows.
    EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("All"));
    // Already on top: nothing moves.
    rig.browser->putAllOnTop();
    // Asking for All on top when it is there already must leave it in row 0.
    EXPECT_EQ(rig.list()->row(rig.browser->getAllItem()), 0);
}

TEST(AssetBrowserFrame, NineTilesFillTheRowsOfEachKind)
{
    struct Case
    {
        AssetKind kind;
        std::vector<int> perRow; // empty: one tile a row, in a vertical box
    };
    const Case cases[] = {
        {AssetKind::Backgrounds, {4, 4, 1}}, {AssetKind::Figures, {6, 3}}, {AssetKind::Sounds, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        AssetBrowserRig rig(
            c.kind, assetFiles(c.kind, {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"}));
        // The cast gives null for a layout that is no grid, which is how the sound library's
        // single column is told from the others. The names use one digit each, so that their order
        // as text is also their order as numbers.
        auto* grid = qobject_cast<QGridLayout*>(rig.browser->getTileLayout());
        if (c.perRow.empty()) {
            EXPECT_EQ(grid, nullptr);
            EXPECT_EQ(rig.browser->getTileLayout()->count(), 9);
            continue;
        }
        ASSERT_NE(grid, nullptr);
        // Counts on across the rows, since tiles run from left to right and then down: with four
        // to a row, t5 is the first tile of the second row.
        int expectedName = 1;
        for (std::size_t row = 0; row < c.perRow.size(); ++row)
            for (int column = 0; column < 6; ++column) {
                // Six columns are checked for every kind, the width of the widest grid. For
                // backgrounds this shows that columns four and five stay empty even in a full row.
                QLayoutItem* item = grid->itemAtPosition(int(row), column);
                if (column < c.perRow[row]) {
                    ASSERT_NE(item, nullptr) << row << "," << column;
                    EXPECT_EQ(rig.tileOf(item->widget())->getName(),
                              QStringLiteral("t%1").arg(expectedName++));
                } else {
                    EXPECT_EQ(item, nullptr) << row << "," << column;
                }
            }
        // No further row may begin after the expected ones.
        EXPECT_EQ(grid->itemAtPosition(int(c.perRow.size()), 0), nullptr);
    }
}

TEST(AssetBrowserFrame, TheFolderButtonOpensOnlyAFolderThatIsThere)
{
    AssetBrowserRig rig(AssetKind::Sounds, {});
    AssetUrlCatcher catcher;
    // From here on file URLs go to the catcher, so the test opens no window of the desktop's file
    // manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // Neither this folder nor its parent "gone" exists, so the checks below can tell whether the
    // click created one of them.
    const QString missing = QDir(vktest::testTempDir()).filePath(QStringLiteral("gone/Audio"));
    rig.browser->setRoots(rig.builtIn, missing);
    QTest::mouseClick(rig.browser->getFolderButton(), Qt::LeftButton);
    // A copy taken before the second click, because the catcher goes on adding to the same list.
    const QList<QUrl> missingUrls = catcher.urls;

    rig.browser->setRoots(rig.builtIn, rig.user);
    QTest::mouseClick(rig.browser->getFolderButton(), Qt::LeftButton);
    // The handler is removed before the first ASSERT. A failing ASSERT leaves the test at once,
    // and the handler would then still point to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    EXPECT_TRUE(missingUrls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).absolutePath()));
    // Exactly one URL from two clicks: the one for the folder that exists. The check also guards
    // front() on the next line against an empty list.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front().toLocalFile(), rig.user);
}

TEST(AssetBrowserFrame, ClosingAndReopeningKeepsCategoryRowSearchAndTiles)
{
    AssetBrowserRig rig(AssetKind::Backgrounds,
                        {"Animals/cat.png", "Animals/cow.png", "Animals/dog.png", "crab.png"});
    // The category is chosen before typing, because changing it empties the search field.
    rig.click(QStringLiteral("Animals"));
    QTest::keyClicks(rig.browser->getSearchField(), QStringLiteral("c"));
    ASSERT_EQ(rig.shown(), (QStringList{"cat", "cow"}));

    // The rig owns the dialog, so closing must only hide it; the test goes on to use the same
    // object.
    rig.browser->close();
    EXPECT_FALSE(rig.browser->isVisible());
    rig.browser->show();
    EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("Animals"));
    // Stops the test before the next line reads the text of a row that is not there.
    ASSERT_NE(rig.list()->currentItem(), nullptr);
    EXPECT_EQ(rig.list()->currentItem()->text(), QStringLiteral("Animals"));
    EXPECT_EQ(rig.browser->getSearchField()->text(), QStringLiteral("c"));
    EXPECT_EQ(rig.shown(), (QStringList{"cat", "cow"}));
}

// ---- categories

constexpr const char* kNameCharactersText =
    "A name may hold only the letters A to Z, digits, \"_\" and spaces.";

// Answers the name prompt of the New Category button with each name and checks the messages, the
// rows and the folder on disk together. The reserved names are compared with letter case, which is
// why "all" is allowed while "All" is not.
TEST(AssetCategories, NewCategoryNames)
{
    struct Case
    {
        const char* answer;
        const char* message; // empty: none
        bool made;
    };
    const Case cases[] = {
        {"All", "That category name cannot be used.", false},
        {"Uncategorized", "That category name cannot be used.", false},
        {"all", "", true},
        {"uncategorized", "", true},
        {"My hats_2", "", true},
        {"", "", false},
        // What the prompt would not let a person type changes nothing, and says why.
        {"../up", kNameCharactersText, false},
        {"a/b", kNameCharactersText, false},
        {"caf\xc3\xa9", kNameCharactersText, false},
    };
    for (AssetKind kind : kAllAssetKinds)
        for (const Case& c : cases) {
            // The accented letter is written as two UTF-8 bytes in the table, so the answer must
            // be decoded as UTF-8 to become one character.
            const QString answer = QString::fromUtf8(c.answer);
            SCOPED_TRACE(std::to_string(int(kind)) + " " + c.answer);
            RecordingUserMessages& messages = vktest::userMessages();
            messages.clear();
            AssetBrowserRig rig(kind, {});
            const QStringList before = rig.rows();
            // The answer has to be waiting before the click, since the prompt is asked and
            // answered while the click is being handled.
            messages.textAnswers.push_back(answer);
            QTest::mouseClick(rig.browser->getNewCategoryButton(), Qt::LeftButton);

            ASSERT_GE(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::TextQuestion);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("Category"));
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Name: "));
            // The prompt is asked to accept name characters only. The recorded answer does not
            // pass through a line edit, so an answer like "a/b" shows that the browser checks the
            // name again afterwards.
            EXPECT_TRUE(messages.shown[0].namesOnly);
            // Tests the first character, so an empty message text means that the prompt was the
            // only thing shown. Otherwise the refusal follows as the second entry.
            if (*c.message) {
                ASSERT_EQ(messages.shown.size(), 2u);
                EXPECT_EQ(messages.shown[1].text, QString::fromUtf8(c.message));
            } else {
                EXPECT_EQ(messages.shown.size(), 1u);
            }
            if (c.made) {
                EXPECT_TRUE(QFileInfo(rig.user + '/' + answer).isDir());
                EXPECT_TRUE(rig.rows().contains(answer));
                EXPECT_EQ(rig.rows().front(), QStringLiteral("All"));
                // Only one row more, so neither All nor an older category was added twice.
                EXPECT_EQ(rig.rows().size(), before.size() + 1);
            } else {
                EXPECT_EQ(rig.rows(), before);
                // The user root was empty at the start, and a refused name must leave it empty.
                EXPECT_EQ(QDir(rig.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                          QStringList());
                EXPECT_FALSE(QFileInfo::exists(rig.user + "/up"));
            }
            // A background category keeps its thumbnails in a folder of its own.
            if (c.made) {
                EXPECT_EQ(QFileInfo(rig.user + '/' + answer + "/thumbs").isDir(),
                          kind == AssetKind::Backgrounds);
            }
        }
}

TEST(AssetCategories, ABuiltInCategoryNameKeepsOneRowAndFiguresRefuseIt)
{
    for (AssetKind kind : kAllAssetKinds) {
        SCOPED_TRACE(int(kind));
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        // Nature exists only as a built-in folder here; the user root has no folder of that name
        // yet.
        AssetBrowserRig rig(kind, {}, {QStringLiteral("Nature")});
        messages.textAnswers.push_back(QStringLiteral("Nature"));
        QTest::mouseClick(rig.browser->getNewCategoryButton(), Qt::LeftButton);

        // One row in the session as at the next start, where the two folders share a row.
        const int natureRows = int(rig.rows().count(QStringLiteral("Nature")));
        EXPECT_EQ(natureRows, 1);
        // The figure library refuses the name and makes no folder. The other two make a user
        // folder of the same name, and its category joins the row that is already there.
        if (kind == AssetKind::Figures) {
            EXPECT_EQ(messages.texts().back(), QStringLiteral("That category already exists."));
            EXPECT_FALSE(QFileInfo::exists(rig.user + "/Nature"));
        } else {
            EXPECT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(QFileInfo(rig.user + "/Nature").isDir());
            // The row offers no menu: the name is a default category's.
            for (QListWidgetItem* row : rig.list()->findItems("Nature", Qt::MatchExactly))
                EXPECT_TRUE(
                    contextMenuAt(rig.list(), rig.list()->visualItemRect(row).center()).isEmpty());
        }
        // An existing user folder is refused in every library.
        messages.clear();
        // The folder is made behind the browser's back, so no row announces it. The refusal must
        // therefore come from looking at the disk, and it must not add the row either.
        QDir().mkpath(rig.user + "/Mine");
        messages.textAnswers.push_back(QStringLiteral("Mine"));
        QTest::mouseClick(rig.browser->getNewCategoryButton(), Qt::LeftButton);
        EXPECT_EQ(messages.texts().back(), QStringLiteral("That category already exists."));
        EXPECT_FALSE(rig.rows().contains(QStringLiteral("Mine")));
    }
}

// A sound or background category renamed to a built-in category's name joins that row, as at
// the next start.
TEST(AssetCategories, RenamedOntoABuiltInNameSharesItsRow)
{
    for (AssetKind kind : kAllAssetKinds) {
        SCOPED_TRACE(int(kind));
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        // Mine lies in the user root and Nature in the built-in root, so the new name is free
        // among the user's folders although a row shows it.
        AssetBrowserRig rig(kind, assetFiles(kind, {"Mine/a"}), {QStringLiteral("Nature")});
        messages.textAnswers.push_back(QStringLiteral("Nature"));
        contextMenuAt(rig.list(), rig.centreOf("Mine"), QStringLiteral("Rename"));
        // The folder is renamed in all three libraries. This differs from making a new category,
        // which the figure library refuses under a built-in name.
        EXPECT_TRUE(QFileInfo(rig.user + "/Nature").isDir());
        EXPECT_FALSE(rig.rows().contains(QStringLiteral("Mine")));
        // The figure library shows a row per folder, as its panel does at start-up.
        EXPECT_EQ(int(rig.rows().count(QStringLiteral("Nature"))),
                  kind == AssetKind::Figures ? 2 : 1);
    }
}

TEST(AssetCategories, OnlyTheUsersOwnCategoriesOfferAMenu)
{
    for (AssetKind kind : kAllAssetKinds) {
        SCOPED_TRACE(int(kind));
        AssetBrowserRig rig(kind, assetFiles(kind, {"Mine/a"}), {QStringLiteral("Nature")});
        const QStringList menu{"Delete", "Rename"};
        // The whole list is compared, so the order of the two actions counts as well. No action is
        // picked, so the category stays as it is for the checks that follow.
        EXPECT_EQ(contextMenuAt(rig.list(), rig.centreOf("Mine")), menu);
        for (const char* row : {"All", "Uncategorized", "Nature"})
            EXPECT_TRUE(contextMenuAt(rig.list(), rig.centreOf(row)).isEmpty()) << row;
        // Below the last row.
        const QPoint empty(10, rig.list()->viewport()->height() - 3);
        // Makes sure that the point really lies below the rows. Otherwise the next check could
        // pass on a row that merely has no menu.
        ASSERT_EQ(rig.list()->itemAt(empty), nullptr);
        EXPECT_TRUE(contextMenuAt(rig.list(), empty).isEmpty());
    }
}

TEST(AssetCategories, DeletingACategory)
{
    // Says which single message a case must show: the question whether to delete, the request to
    // move the tiles first, or the note about files the library does not list.
    enum Said { Question, MoveTiles, OtherFiles };
    struct Case
    {
        const char* name;
        QStringList files; // in the category folder, relative to it
        bool tile;         // one tile lies in the category
        bool yes;          // the answer to the question
        // Separate from the answer, because a Yes does not always delete: a tile or a foreign file
        // keeps the folder.
        bool gone;         // the folder and its row are gone afterwards
        int said;
    };
    const Case cases[] = {
        {"empty folder", {}, false, true, true, Question},
        {"answered No", {}, false, false, false, Question},
        {"with a tile", {}, true, true, false, MoveTiles},
        // What the library does not list is the user's: never taken with the folder, and with
        // no tile to move the message says what keeps it.
        {"an MP3 left in it", {"song.mp3"}, false, true, false, OtherFiles},
        {"a JPEG picture", {"photo.jpeg"}, false, true, false, OtherFiles},
        {"a sub-folder", {"deeper/x.txt"}, false, true, false, OtherFiles},
        {"a hidden file", {".notes"}, false, true, false, OtherFiles},
        // A file browser's own leavings go with the folder.
        {"a file browser's .DS_Store", {".DS_Store"}, false, true, true, Question},
        {"a file browser's .directory", {".directory", "Thumbs.db"}, false, true, true, Question},
    };
    for (AssetKind kind : kAllAssetKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + c.name);
            RecordingUserMessages& messages = vktest::userMessages();
            messages.clear();
            // Only the case with a tile gets Old from the rig, along with the file and the tile in
            // it. In the other cases the folder is made by hand below.
            AssetBrowserRig rig(kind, c.tile ? assetFiles(kind, {"Old/a"}) : QStringList());
            QDir().mkpath(rig.user + "/Old");
            for (const QString& file : c.files)
                touchFile(rig.user + "/Old/" + file);
            // The browser was filled before the folder existed and so has no row for it. The row
            // is added directly to the list, which is enough for the menu to act on the folder of
            // that name.
            if (!rig.row("Old"))
                rig.list()->addItem(QStringLiteral("Old"));
            // Prepared for every case, although the question is asked only where nothing stands in
            // the way. In the other cases the single message shown is a refusal.
            messages.yesNoAnswers.push_back(c.yes);
            contextMenuAt(rig.list(), rig.centreOf("Old"), QStringLiteral("Delete"));

            EXPECT_EQ(QFileInfo::exists(rig.user + "/Old"), !c.gone);
            // Folder and row go together or stay together; a row without its folder, or the
            // reverse, fails one of these two checks.
            EXPECT_EQ(rig.row("Old") == nullptr, c.gone);
            if (!c.gone) {
                // A refused or declined deletion must not have removed a part of the contents,
                // such as a hidden file or a file in a sub-folder.
                for (const QString& file : c.files)
                    EXPECT_TRUE(QFileInfo::exists(rig.user + "/Old/" + file)) << file.toStdString();
            }
            if (c.said == OtherFiles) {
                // One message only: the question does not come first when the deletion cannot be
                // done.
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_EQ(messages.shown[0].text,
                          QStringLiteral("The category folder %1 holds files the library does not "
                                         "show.\nTo delete the category, remove them from the "
                                         "folder first.")
                              .arg(QDir::toNativeSeparators(rig.user + "/Old")));
            } else if (c.said == MoveTiles) {
                ASSERT_EQ(messages.shown.size(), 1u);
                // The text names the items by kind, and the figure library's word is in the
                // singular.
                const QString what = kind == AssetKind::Sounds ? QStringLiteral("sounds")
                                     : kind == AssetKind::Backgrounds
                                         ? QStringLiteral("backgrounds")
                                         : QStringLiteral("figure");
                EXPECT_EQ(messages.shown[0].text,
                          QStringLiteral("Only empty categories can be deleted.\nTo delete the "
                                         "category, move the %1 to another category.")
                              .arg(what));
            } else {
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
                EXPECT_EQ(messages.shown[0].text,
                          QStringLiteral("Are you sure you want to delete this category?\n"));
                // Yes is the default button of this question.
                EXPECT_TRUE(messages.shown[0].yesIsDefault);
            }
        }
}

TEST(AssetCategories, ABackgroundCategoryGoesWithItsThumbnailFolder)
{
    for (AssetKind kind : kAllAssetKinds) {
        SCOPED_TRACE(int(kind));
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        AssetBrowserRig rig(kind, {});
        // Makes Old and its thumbs folder in one step. Old holds nothing else, so the outcome
        // depends only on how the library regards that folder.
        touchFile(rig.user + "/Old/thumbs/moved.png");
        rig.list()->addItem(QStringLiteral("Old"));
        messages.yesNoAnswers.push_back(true);
        contextMenuAt(rig.list(), rig.centreOf("Old"), QStringLiteral("Delete"));
        // Thumbnails are library data only in the background library.
        EXPECT_EQ(QFileInfo::exists(rig.user + "/Old"), kind != AssetKind::Backgrounds);
    }
}

TEST(AssetCategories, MovingASoundTileByDragAndDrop)
{
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    // Loops already holds drum and drum_1, so the first free name for a third drum is drum_2.
    // Keys/a.b.wav has a second dot in its name for the last part of the test.
    AssetBrowserRig rig(AssetKind::Sounds, {"Drums/drum.wav", "Loops/drum.wav", "Loops/drum_1.wav",
                                            "Loops/a.wav", "Keys/a.b.wav", "Keys/other.wav"});
    QListWidget* list = rig.list();
    // Drums and Loops both hold a tile named drum, so the right one is found by its path.
    const QString drum = rig.user + "/Drums/drum.wav";
    AssetTile* tile = nullptr;
    for (AssetTile* t : rig.browser->getTiles())
        if (t->getPath() == drum)
            tile = t;
    ASSERT_NE(tile, nullptr);

    // Over its own category's row the drag is refused, over another it is taken.
    const auto data = assetTileDrag(drum, QStringLiteral("Drums"));
    // The drag is only held over the rows here and not dropped, so the file is still in Drums for
    // the real drop below.
    EXPECT_FALSE(dragAndDrop(list, data.get(), rig.centreOf("Drums"), false));
    EXPECT_TRUE(dragAndDrop(list, data.get(), rig.centreOf("Loops"), false));

    // Dropped where drum.wav and drum_1.wav lie: drum_2.wav, and that category shows.
    dragAndDrop(list, data.get(), rig.centreOf("Loops"));
    const QString moved = rig.user + "/Loops/drum_2.wav";
    EXPECT_TRUE(QFileInfo::exists(moved));
    EXPECT_FALSE(QFileInfo::exists(drum));
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/Loops/drum.wav"));
    // The tile object found before the drop is updated in place: path, name, tooltip and category
    // must all follow the file. One left behind would show or use the old location.
    EXPECT_EQ(tile->getPath(), moved);
    EXPECT_EQ(tile->getName(), QStringLiteral("drum_2"));
    EXPECT_EQ(tile->tileWidget()->toolTip(), moved);
    EXPECT_EQ(tile->category, QStringLiteral("Loops"));
    // The browser moves on to the target category, and its layout holds the moved tile in its
    // place by name.
    EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("Loops"));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Loops"));
    EXPECT_EQ(rig.shown(), (QStringList{"a", "drum", "drum_1", "drum_2"}));

    // A tile named up to the first dot of its file name (a.b.wav shows as a) that clashes in
    // the target folder becomes a_1.wav.
    const QString ab = rig.user + "/Keys/a.b.wav";
    const auto abData = assetTileDrag(ab, QStringLiteral("Keys"));
    // Loops now holds a.wav from the rig and this a.b.wav, so the dropped file cannot keep its
    // name. The new name is built from the tile's name a and not from a.b, with the first free
    // number: a_1.wav.
    touchFile(rig.user + "/Loops/a.b.wav");
    dragAndDrop(list, abData.get(), rig.centreOf("Loops"));
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/Loops/a_1.wav"));
    EXPECT_FALSE(QFileInfo::exists(ab));
    // Clashing names are settled without asking or telling the user.
    EXPECT_TRUE(messages.shown.empty());
}

// Drops each file on a row that must not take it, then compares file, tile and folders with their
// state before. Only the figure library explains why an included item stays; the other cases are
// silent.
TEST(AssetCategories, DropsThatMoveNothing)
{
    struct Case
    {
        AssetKind kind;
        const char* file; // relative to its root
        bool builtIn;     // the tile ships with the program
        const char* row;  // dropped on
        // Empty where the drop must pass without a message.
        const char* message;
    };
    const Case cases[] = {
        // A move into the folder the file already lies in.
        {AssetKind::Figures, "Hats/cap.vklib", false, "Hats", ""},
        {AssetKind::Figures, "loose.vklib", false, "All", ""},
        {AssetKind::Figures, "loose.vklib", false, "Uncategorized", ""},
        {AssetKind::Sounds, "loose.wav", false, "All", ""},
        {AssetKind::Backgrounds, "loose.png", false, "Uncategorized", ""},
        // Items that ship with the program stay where they are.
        {AssetKind::Figures, "Nature/tree.vklib", true, "Hats", "Unable to move included figures."},
        {AssetKind::Sounds, "Nature/rain.wav", true, "Hats", ""},
        {AssetKind::Backgrounds, "Nature/sky.png", true, "Hats", ""},
        // The background list takes only its own endings.
        {AssetKind::Backgrounds, "Hats/photo.jpeg", false, "Uncategorized", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " on " + c.row);
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        // Hats/other is there in each case, so that the Hats row exists to be dropped on and its
        // folder can be listed. An included file goes to the built-in root instead of the user
        // root.
        const QStringList user = c.builtIn
                                     ? QStringList{"Hats/other" + assetEnding(c.kind)}
                                     : QStringList{c.file, "Hats/other" + assetEnding(c.kind)};
        const QStringList builtIn = c.builtIn ? QStringList{c.file} : QStringList{};
        AssetBrowserRig rig(c.kind, user, {}, builtIn);
        const QString path = (c.builtIn ? rig.builtIn : rig.user) + '/' + c.file;
        // Listed before the drop. Comparing the names afterwards also finds a copy or a numbered
        // duplicate, which a look at the original file alone would miss.
        const QStringList before =
            QDir(rig.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        const QStringList hatsBefore = QDir(rig.user + "/Hats").entryList(QDir::Files);
        // Uses the same rule as the rig, the file name up to its first dot, to find the tile.
        AssetTile* tile = rig.tileNamed(QFileInfo(path).fileName().section('.', 0, 0));
        ASSERT_NE(tile, nullptr);
        // A copy, because the drop could change the field that it is compared with later.
        const QString category = tile->category;

        // Figure tiles carry no category text.
        const auto data =
            assetTileDrag(path, c.kind == AssetKind::Figures ? QString() : tile->category);
        // The answer to the drag is not looked at; what counts is that nothing has moved after the
        // drop.
        dragAndDrop(rig.list(), data.get(), rig.centreOf(c.row));

        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(tile->getPath(), path);
        EXPECT_EQ(tile->category, category);
        EXPECT_EQ(QDir(rig.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  before);
        EXPECT_EQ(QDir(rig.user + "/Hats").entryList(QDir::Files), hatsBefore);
        // Where a message is expected it must be the only one, so the whole list is compared.
        if (*c.message)
            EXPECT_EQ(messages.texts(), std::vector<QString>{QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(AssetCategories, TheBackgroundListRefusesAJpegWhenTheDragEnters)
{
    AssetBrowserRig rig(AssetKind::Backgrounds, {"Hats/photo.jpeg", "Hats/ok.JPG"});
    // Counts the requests to move that leave the list, which tells a drag refused by the list from
    // a move that fails later.
    int moves = 0;
    QObject::connect(rig.browser->getCategoryList(), &AssetCategoryList::moveItemSignal,
                     [&moves] { ++moves; });
    const auto jpeg = assetTileDrag(rig.user + "/Hats/photo.jpeg");
    // The enter event is sent alone first, so the refusal is seen at this step and cannot come
    // from the move event that dragAndDrop() adds.
    QDragEnterEvent enter(rig.centreOf("All"), Qt::MoveAction, jpeg.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(rig.list()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Goes through the whole sequence including the drop, and still no move may be requested.
    dragAndDrop(rig.list(), jpeg.get(), rig.centreOf("All"));
    EXPECT_EQ(moves, 0);
    // The endings are compared in any letter case.
    const auto jpg = assetTileDrag(rig.user + "/Hats/ok.JPG");
    // ok.JPG is taken although its ending is in capitals. All stands for the root, so the file
    // moves from Hats to the user root and keeps its ending as written.
    EXPECT_TRUE(dragAndDrop(rig.list(), jpg.get(), rig.centreOf("All")));
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/ok.JPG"));
}

TEST(AssetCategories, RenamingACategory)
{
    for (AssetKind kind : kAllAssetKinds) {
        SCOPED_TRACE(int(kind));
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        AssetBrowserRig rig(kind, assetFiles(kind, {"Old/a", "Old/b", "Other/c"}));
        // Has the same file name as the tile's file but lies one level deeper, to show that
        // sub-folders move along with a rename.
        const QString thumb = rig.user + "/Old/thumbs/a" + assetEnding(kind);
        touchFile(thumb);

        // To an existing folder, its own name included: refused.
        for (const char* taken : {"Other", "Old"}) {
            // Emptied in each round, so that the last message belongs to this name and not to the
            // one before.
            messages.clear();
            messages.textAnswers.push_back(QString::fromLatin1(taken));
            contextMenuAt(rig.list(), rig.centreOf("Old"), QStringLiteral("Rename"));
            EXPECT_EQ(messages.texts().back(), QStringLiteral("That category already exists."));
        }

        messages.clear();
        messages.textAnswers.push_back(QStringLiteral("New"));
        contextMenuAt(rig.list(), rig.centreOf("Old"), QStringLiteral("Rename"));
        // The prompt alone: a rename that works reports nothing.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(rig.user + "/Old"));
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/New/a" + assetEnding(kind)));
        // The folder is renamed as a whole, so its contents come along in every library, not just
        // in the one that keeps thumbnails.
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/New/thumbs/a" + assetEnding(kind)));
        AssetTile* a = rig.tileNamed(QStringLiteral("a"));
        // The files moved with their folder, so the paths held by the tiles must be rewritten too;
        // an old path would point into a folder that is gone.
        EXPECT_EQ(a->getPath(), rig.user + "/New/a" + assetEnding(kind));
        EXPECT_EQ(a->tileWidget()->toolTip(), a->getPath());
        EXPECT_EQ(a->category, QStringLiteral("New"));
        // The new name is sorted into its place among the rows, and the row of the old name is
        // gone.
        EXPECT_EQ(rig.rows(), (QStringList{"All", "New", "Other", "Uncategorized"}));
        // The renamed category becomes the current one, although All was shown before.
        EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("New"));
        EXPECT_EQ(rig.shown(), (QStringList{"a", "b"}));

        // A name the file system refuses: its reason, in its words.
        messages.clear();
        // Made of allowed letters, so it passes the check of characters, but at 300 it is longer
        // than the 255 bytes common file systems allow for one name. The failure comes from the
        // rename itself.
        messages.textAnswers.push_back(QString(300, QLatin1Char('n')));
        contextMenuAt(rig.list(), rig.centreOf("Other"), QStringLiteral("Rename"));
        EXPECT_EQ(messages.texts().back(), QStringLiteral("Unable to rename the category.\n\n") +
                                               QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
        // After a failed rename the file is still under the old folder and the row keeps its old
        // text.
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/Other/c" + assetEnding(kind)));
        EXPECT_NE(rig.row("Other"), nullptr);

        // A folder removed outside the program.
        messages.clear();
        // The row and its tile stay in the browser while the folder disappears, which is the state
        // a file manager can leave behind at run time.
        ASSERT_TRUE(QDir(rig.user + "/Other").removeRecursively());
        messages.textAnswers.push_back(QStringLiteral("Elsewhere"));
        contextMenuAt(rig.list(), rig.centreOf("Other"), QStringLiteral("Rename"));
        // This case has its own text that names the missing folder, instead of the system's reason
        // used above.
        EXPECT_EQ(messages.texts().back(),
                  QStringLiteral("Unable to rename the category.\n\n%1 no longer exists.")
                      .arg(rig.user + "/Other"));
        EXPECT_FALSE(QFileInfo::exists(rig.user + "/Elsewhere"));
        EXPECT_NE(rig.row("Other"), nullptr);
    }
}

TEST(AssetCategories, TheNamePromptTakesOnlyLettersDigitsUnderscoreAndSpace)
{
    const auto popup = MessageBoxUserMessages::createTextPopup(nullptr, QStringLiteral("Category"),
                                                               QStringLiteral("Name: "), true);
    // The letters, the digit, the space and the underscore are kept; each other character is
    // dropped on its own, without ending the input.
    QTest::keyClicks(popup->lineEdit, QStringLiteral("Ab 1_-./\\:*?!"));
    // The accented letter is sent as a hand-made key event, because a line edit inserts the text
    // an event carries. It counts as a letter in Unicode but lies outside A to Z.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(popup->lineEdit, &accented);
    EXPECT_EQ(popup->lineEdit->text(), QStringLiteral("Ab 1_"));
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Category"));

    // Without the restriction to names the same popup takes any text, so the filter must depend on
    // the last argument.
    const auto free = MessageBoxUserMessages::createTextPopup(nullptr, QStringLiteral("T"),
                                                              QStringLiteral("L"), false);
    QTest::keyClicks(free->lineEdit, QStringLiteral("a/b"));
    EXPECT_EQ(free->lineEdit->text(), QStringLiteral("a/b"));
}

#include "asset_browser_test.moc"

// The fixed rows show their translated texts and keep their keys: the Uncategorized row lists the
// loose tiles, takes tiles dropped on it into the root, offers no menu, and its shown name is no
// category name either.
TEST(AssetCategories, TheUncategorizedRowShowsItsTranslationAndActsByItsKey)
{
    // The German names of the two fixed rows, and nothing else translated.
    const vktest::TestTranslator translator(
        QHash<QString, QString>{{QStringLiteral("Uncategorized"), QStringLiteral("Ohne Kategorie")},
                                {QStringLiteral("All"), QStringLiteral("Alle")}});
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    {
        // Built while the translation is in place, since the rows get their texts when the browser
        // is made and filled.
        AssetBrowserRig rig(AssetKind::Sounds, {"Drums/drum.wav", "loose.wav"});
        const QString shown = QStringLiteral("Ohne Kategorie");
        QListWidgetItem* row = rig.row(shown);
        ASSERT_NE(row, nullptr) << rig.rows().join(QLatin1Char(',')).toStdString();
        // The row is found by its German text but still answers with the untranslated key, which
        // is what the rest of the browser compares.
        EXPECT_EQ(AssetCategoryList::rowKey(row), QStringLiteral("Uncategorized"));
        EXPECT_FALSE(rig.rows().contains(QStringLiteral("Uncategorized")));
        EXPECT_TRUE(rig.rows().contains(QStringLiteral("Alle")));

        EXPECT_TRUE(contextMenuAt(rig.list(), rig.centreOf(shown)).isEmpty());

        rig.click(shown);
        // The current category is the key too. With the shown text in its place no tile would
        // match, as loose tiles carry "Uncategorized".
        EXPECT_EQ(rig.browser->getCurrentCategory(), QStringLiteral("Uncategorized"));
        EXPECT_EQ(rig.shown(), QStringList{QStringLiteral("loose")});

        // A loose tile's own row refuses it; a tile of a category is taken into the root.
        const auto loose = assetTileDrag(rig.user + "/loose.wav", QStringLiteral("Uncategorized"));
        // The drag carries the key as its category, so the list has to compare it with the key of
        // the row and not with the text on it.
        EXPECT_FALSE(dragAndDrop(rig.list(), loose.get(), rig.centreOf(shown), false));
        const auto drum = assetTileDrag(rig.user + "/Drums/drum.wav", QStringLiteral("Drums"));
        dragAndDrop(rig.list(), drum.get(), rig.centreOf(shown));
        // The drop ends in the root itself and the tile gets the key as its category, not the
        // German name.
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/drum.wav"));
        EXPECT_EQ(rig.tileNamed(QStringLiteral("drum"))->category, QStringLiteral("Uncategorized"));

        // Letters and a space only, so the check of characters lets this name through. It is
        // refused because a fixed row is already shown under it, and two rows would look the same.
        messages.textAnswers.push_back(shown);
        QTest::mouseClick(rig.browser->getNewCategoryButton(), Qt::LeftButton);
        EXPECT_EQ(messages.texts().back(), QStringLiteral("That category name cannot be used."));
        EXPECT_FALSE(QFileInfo::exists(rig.user + '/' + shown));
    }
}
