/*
 * Checks the About popup through its real widgets: window texts, tabs, the component list and the
 * licence pane beside it. Some tests use the program's own component table and compare it with the
 * licence files in the resources and on disk. Others pass in a small made-up table through
 * ShownComponents, which shows the popup and clicks rows with simulated mouse events. Expected
 * texts are read back from the browser as plain text, or as HTML where links or formatting matter.
 */
#include "app/about_popup.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

TEST(AboutPopup, ShowsTitleTabsAndCloseButton)
{
    AboutPopup popup;
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("About Vellumkin"));
    EXPECT_EQ(popup.minimumSize(), QSize(560, 420));
    EXPECT_EQ(popup.accessibleName(), QStringLiteral("About Vellumkin"));

    auto* tabs = popup.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("About"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Third-Party Licenses"));

    QPushButton* close = nullptr;
    for (auto* button : popup.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Close"))
            close = button;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isDefault());
    // open() returns at once, whereas exec() would block before the click could be made. The
    // result is Accepted although the button is labelled Close.
    popup.open();
    close->click();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
}

// Every component linked or run on this platform is listed once, with a licence text that the
// program actually ships.
TEST(AboutPopup, ListsEveryComponentWithItsLicenceText)
{
    // The lists are compared whole, so order counts as well as content: a component added to the
    // program's table must be added here at the same position.
    const QStringList expected = {
        QStringLiteral("Qt 6"),         QStringLiteral("Box2D"),
        QStringLiteral("Clipper"),      QStringLiteral("CGAL"),
        QStringLiteral("Eigen"),        QStringLiteral("zlib"),
        QStringLiteral("OpenCV"),       QStringLiteral("libjpeg-turbo"),
        QStringLiteral("libsndfile"),   QStringLiteral("Rubber Band Library"),
        QStringLiteral("SDL2"),         QStringLiteral("libgphoto2"),
        QStringLiteral("TinyGLTF"),     QStringLiteral("FFmpeg"),
        QStringLiteral("PocketSphinx"), QStringLiteral("Inter")};

    AboutPopup popup;
    QListWidget* list = popup.components();
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_EQ(names, expected);

    // The first entry is selected and shown when the tab is built.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(popup.licenseBrowser()->toPlainText().startsWith(QStringLiteral("Qt 6")));

    // Row numbers index this table directly, which relies on the list showing the components in
    // table order.
    const QList<ComponentInfo> components = aboutComponents();
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        const ComponentInfo& c = components.at(row);
        const QString html = popup.licenseBrowser()->toHtml();
        const QString text = popup.licenseBrowser()->toPlainText();
        // Adds the component's name to any failure inside the loop, since the same checks run for
        // each row.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_FALSE(c.license.isEmpty());
        EXPECT_FALSE(c.usedFor.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("License: ") + c.license));
        EXPECT_TRUE(text.contains(QStringLiteral("Homepage: ") + c.homepage));
        // The pattern has no closing quote, so a link that continues after the homepage text still
        // matches.
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"") + c.homepage));
        // Checks both directions at once: a component with a note must show the line, and one
        // without must not show an empty "Note: ".
        EXPECT_EQ(text.contains(QStringLiteral("Note: ")), !c.note.isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("License text unavailable.")));
        // A cursor at position 0 means that each newly selected text starts at its top, not where
        // the previous one was left.
        EXPECT_EQ(popup.licenseBrowser()->textCursor().position(), 0);
    }

    // Every licence text the program carries belongs to a listed component.
    QStringList named;
    // Only file names are compared, because the directory listing below gives names without their
    // resource path. This is the reverse of the loop above: a licence file left behind after its
    // component was removed from the table fails here.
    for (const ComponentInfo& c : components)
        named << QFileInfo(c.licenseResource).fileName();
    for (const QString& shipped : QDir(QStringLiteral(":/licenses")).entryList(QDir::Files))
        EXPECT_TRUE(named.contains(shipped)) << shipped.toStdString();
}

// The folder the About tab's "Vellumkin License" and "Third Party License Files" links open lies
// beside the built program and holds the program's licence and every component's text.
TEST(AboutPopup, TheLicenceFolderBesideTheProgramHoldsEveryText)
{
    // The folder comes from a macro set at build time and joined to the path as adjacent string
    // literals, so the test depends on the build having put the files there.
    const QString folder = QStringLiteral(VK_LIPSYNC_ANALYZER_DIR "/doc/LICENSE/");
    QFile own(folder + QStringLiteral("LICENSE.txt"));
    // Fatal, with the folder printed, because reading from an unopened file would only produce a
    // second, less helpful failure.
    ASSERT_TRUE(own.open(QIODevice::ReadOnly)) << folder.toStdString();
    EXPECT_TRUE(own.readAll().contains("GNU GENERAL PUBLIC LICENSE"));
    for (const ComponentInfo& c : aboutComponents()) {
        const QString name = QFileInfo(c.licenseResource).fileName();
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
    }
}

// The popup over this table, shown, on its components tab, with the row clicked.
struct ShownComponents
{
    // Uses EXPECT throughout because the fatal ASSERT macros return from the function, which a
    // constructor does not allow. That is also why the tabs pointer is tested again before use.
    explicit ShownComponents(const QList<ComponentInfo>& table) : popup(nullptr, table)
    {
        popup.resize(720, 520);
        popup.show();
        // The clicks depend on real item positions, so the window must be on screen before one is
        // sent.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&popup));
        auto* tabs = popup.findChild<QTabWidget*>();
        EXPECT_NE(tabs, nullptr);
        if (tabs)
            tabs->setCurrentIndex(1);
    }
    // visualItemRect gives viewport coordinates, so the event goes to the viewport and not to the
    // list itself. The row must exist and be visible in the list.
    void click(int row)
    {
        QListWidget* list = popup.components();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    AboutPopup popup;
};

// Names, notes and licence texts are shown as written: a "<" or "&" in them is text, not markup.
TEST(AboutPopup, MarkupCharactersInAComponentAreShownLiterally)
{
    const QString licenceFile = vktest::testTempDir() + QStringLiteral("/odd_licence.txt");
    {
        // The inner scope closes the file, which flushes the text to disk before the popup reads
        // it.
        QFile file(licenceFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("if (a < b && c > d) keep <b>this</b> & that\n");
    }
    // The odd entry is second, so showing it requires the click to select a row other than the
    // first. Markup characters appear in its name, licence, use, homepage and note, and in the
    // shared licence file.
    const QList<ComponentInfo> table = {
        {QStringLiteral("Plain"), QStringLiteral("MIT"), QStringLiteral("Nothing odd"),
         QStringLiteral("https://example.org/plain"), licenceFile, QString()},
        {QStringLiteral("Ink & Paper <i>"), QStringLiteral("BSD <3-Clause>"),
         QStringLiteral("Lines < curves & fills"), QStringLiteral("https://example.org/?a=1&b=2"),
         licenceFile, QStringLiteral("R&D <team> notes")},
    };
    ShownComponents shown(table);
    AboutPopup& popup = shown.popup;
    QListWidget* list = popup.components();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Ink & Paper <i>"));
    shown.click(1);
    ASSERT_EQ(list->currentRow(), 1);
    // Plain text is the telling form here: had "<b>" been parsed as a tag, it would be gone from
    // this string and the search would fail.
    const QString text = popup.licenseBrowser()->toPlainText();
    for (const char* shown :
         {"Ink & Paper <i>", "License: BSD <3-Clause>", "Used for: Lines < curves & fills",
          "Homepage: https://example.org/?a=1&b=2", "Note: R&D <team> notes",
          "if (a < b && c > d) keep <b>this</b> & that"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n"
                                                               << text.toStdString();
}

// A component whose licence file is missing still shows its details, and says so in italics
// where the text would be.
TEST(AboutPopup, AMissingLicenceFileIsSaidInItalics)
{
    // The path lies in the test's temporary directory under a name that this test never creates,
    // so opening it is expected to fail.
    const QList<ComponentInfo> table = {
        {QStringLiteral("Gone"), QStringLiteral("MIT"), QStringLiteral("Nothing"),
         QStringLiteral("https://example.org/gone"),
         vktest::testTempDir() + QStringLiteral("/no_such_licence.txt"), QString()},
    };
    ShownComponents shown(table);
    AboutPopup& popup = shown.popup;
    ASSERT_EQ(popup.components()->count(), 1);
    shown.click(0);
    const QString html = popup.licenseBrowser()->toHtml();
    EXPECT_TRUE(popup.licenseBrowser()->toPlainText().contains(QStringLiteral("License: MIT")));
    EXPECT_TRUE(popup.licenseBrowser()->toPlainText().contains(
        QStringLiteral("License text unavailable.")));
    // Italics leave no trace in the plain text, so the style is looked for in the HTML.
    EXPECT_TRUE(html.contains(QStringLiteral("font-style:italic")));
}

// Tries the nearest invalid row on each side: -1, and the count itself, which is one past the last
// row. The whole HTML is compared, so clearing the pane would fail as surely as showing another
// component.
TEST(AboutPopup, OutOfRangeRowChangesNothing)
{
    AboutPopup popup;
    const QString before = popup.licenseBrowser()->toHtml();
    popup.showLibraryLicense(-1);
    popup.showLibraryLicense(popup.components()->count());
    EXPECT_EQ(popup.licenseBrowser()->toHtml(), before);
}

TEST(AboutPopup, ProductLicenceIsGplAndVersionIsShown)
{
    AboutPopup popup;
    // The label is found by object name and read through its "text" property, so the test does not
    // depend on the label's class. The size check must be fatal because first() needs a non-empty
    // list.
    const auto labels = popup.findChildren<QWidget*>(QStringLiteral("AboutVersionLabel"));
    ASSERT_EQ(labels.size(), 1);
    const QString text = labels.first()->property("text").toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vellumkin ") + QStringLiteral(VK_VERSION)));
    EXPECT_TRUE(text.contains(QStringLiteral("GNU General Public License v3 or later")));
}

} // namespace
