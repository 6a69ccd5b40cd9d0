/*
 * Builds a dialog with two tabs, one with product details and links to licence files on disk, the
 * other with a list of components beside a text browser. The component table is built by a free
 * function and moved into the dialog before either tab is made. The licences tab fills its list
 * from that table in the same order, so a list row doubles as a table index. Selecting a row sends
 * that index to a slot, which reads the licence from the compiled-in resources and replaces the
 * browser's HTML. The buttons on the product tab instead hand paths beside the executable to the
 * desktop.
 */
#include "app/about_popup.h"

#include "widgets/accessible_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <QtGlobal>

#include <utility>

namespace {

// The About box's descriptions of the components, in its own context.
QString aboutText(const char* text)
{
    // The context given here must match the one in the QT_TRANSLATE_NOOP markers, which only tag
    // literals for extraction. Without a matching entry translate() returns the English source.
    // The lookup happens at call time, so a translator installed later does not change strings
    // already fetched.
    return QCoreApplication::translate("AboutPopup", text);
}

// Licence texts are compiled in with the program's other resources.
QString licenseResource(const QString& fileName)
{
    // The leading colon makes QFile look in the resource system rather than on disk: "qt.txt"
    // becomes ":/licenses/qt.txt".
    return QStringLiteral(":/licenses/") + fileName;
}

// Fills the download address for the Qt sources from the version the program was compiled against.
QString qtSourceNote()
{
    // QT_VERSION_STR is fixed by the headers at compile time; it does not ask the Qt library
    // loaded at run time.
    const QString version = QStringLiteral(QT_VERSION_STR);
    // Keeps the first two dot-separated fields, so a version of the form 6.x.y gives 6.x, the name
    // of the parent directory in the address.
    const QString minor = version.section(QLatin1Char('.'), 0, 1);
    // The text has %1 twice and %2 once. The two-argument arg() replaces every occurrence in one
    // pass, so a translation may reorder the markers but has to keep them.
    return aboutText(QT_TRANSLATE_NOOP(
                         "AboutPopup",
                         "Qt is dynamically linked, so users may replace the Qt libraries. LGPL v3 "
                         "incorporates GPL v3 (see /usr/share/common-licenses/GPL-3). The source "
                         "code of Qt "
                         "%1 is "
                         "available at https://download.qt.io/archive/qt/%2/%1/single/."))
        .arg(version, minor);
}

// Opens a path as a local file, or failing that as a URL; nothing is reported when both fail.
void openPath(const QString& path)
{
    // fromLocalFile() takes characters such as # and % as part of the file name, while the
    // fallback parses the same string as a URL, where they have special meaning.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        QDesktopServices::openUrl(QUrl(path, QUrl::TolerantMode));
}

// Makes a real push button that looks like a hyperlink, so it keeps keyboard focus and the clicked
// signal. The parent owns the returned button.
QPushButton* linkButton(const QString& text, const QString& description, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Dropping border and padding lines the text up with the labels above and below it.
    button->setStyleSheet(QStringLiteral("text-decoration: underline; text-align: left; "
                                         "background: transparent; border: none; padding: 0;"));
    // Assistive technology gets this in addition to the visible text, which does not say what
    // pressing the button opens.
    button->setAccessibleDescription(description);
    return button;
}

} // namespace

// Builds a new list on each call, with the descriptions and notes in the language active at that
// moment; names and licence titles are left untranslated.
QList<ComponentInfo> aboutComponents()
{
    // Each entry is filled by position: name, license, usedFor, homepage, licenseResource, note.
    // All six are QString, so reordering the struct's fields would still compile but put texts
    // under the wrong captions. An empty note leaves out the note paragraph.
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("LGPL v3"),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup", "Cross-platform application framework: UI, multimedia, and OpenGL.")),
         QStringLiteral("https://www.qt.io/"), licenseResource(QStringLiteral("qt.txt")),
         qtSourceNote()},
        {QStringLiteral("Box2D"), QStringLiteral("MIT License"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "2D rigid-body physics simulation.")),
         QStringLiteral("https://box2d.org/"), licenseResource(QStringLiteral("box2d.txt")),
         QString()},
        {QStringLiteral("Clipper"), QStringLiteral("Boost Software License 1.0"),
         aboutText(
             QT_TRANSLATE_NOOP("AboutPopup", "Polygon clipping and offsetting for vector shapes.")),
         QStringLiteral("https://sourceforge.net/projects/polyclipping/"),
         licenseResource(QStringLiteral("clipper.txt")), QString()},
        {QStringLiteral("CGAL"), QStringLiteral("GPL v3 or later"),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup",
             "Constrained Delaunay triangulation for fill, collider and skin meshes.")),
         QStringLiteral("https://www.cgal.org/"), licenseResource(QStringLiteral("cgal.txt")),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup", "CGAL's triangulation packages are licensed under the GPL v3 or later "
                           "and its support library under the LGPL v3 or later; this is one reason "
                           "Vellumkin as a whole is licensed under the GPL v3 or later."))},
        {QStringLiteral("Eigen"), QStringLiteral("Mozilla Public License 2.0"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "Sparse linear solves for skin meshes.")),
         QStringLiteral("https://eigen.tuxfamily.org/"),
         licenseResource(QStringLiteral("eigen.txt")), QString()},
        {QStringLiteral("zlib"), QStringLiteral("zlib License"),
         aboutText(
             QT_TRANSLATE_NOOP("AboutPopup", "Data compression (PNG, PSD layers and file I/O).")),
         QStringLiteral("https://zlib.net/"), licenseResource(QStringLiteral("zlib.txt")),
         QString()},
        {QStringLiteral("OpenCV"), QStringLiteral("Apache License 2.0"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "Image processing for stop-motion capture.")),
         QStringLiteral("https://opencv.org/"), licenseResource(QStringLiteral("opencv.txt")),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup", "Only the core and imgproc modules are used. OpenCV is dynamically "
                           "linked, so users may replace the OpenCV libraries."))},
        {QStringLiteral("libjpeg-turbo"), QStringLiteral("BSD 3-Clause (IJG-based)"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "JPEG decode and encode for camera live-view frames.")),
         QStringLiteral("https://libjpeg-turbo.org/"),
         licenseResource(QStringLiteral("libjpeg_turbo.txt")),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Based in part on the work of the Independent JPEG Group."))},
        {QStringLiteral("libsndfile"), QStringLiteral("LGPL v2.1+"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Reading and writing sound files (WAV, MP3, FLAC, Ogg).")),
         QStringLiteral("https://libsndfile.github.io/libsndfile/"),
         licenseResource(QStringLiteral("libsndfile.txt")),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Dynamically linked, so users may replace the library."))},
        {QStringLiteral("Rubber Band Library"), QStringLiteral("GPL v2 or later"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Time-preserving pitch shifting for sound keyframe effects.")),
         QStringLiteral("https://breakfastquay.com/rubberband/"),
         licenseResource(QStringLiteral("rubberband.txt")), QString()},
        {QStringLiteral("SDL2"), QStringLiteral("zlib License"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "Game-controller input for motion drives.")),
         QStringLiteral("https://www.libsdl.org/"), licenseResource(QStringLiteral("sdl2.txt")),
         QString()},
        {QStringLiteral("libgphoto2"), QStringLiteral("LGPL v2.1+"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "DSLR tethered capture and live view.")),
         QStringLiteral("http://www.gphoto.org/"),
         licenseResource(QStringLiteral("libgphoto2.txt")),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Dynamically linked, so users may replace the library."))},
        {QStringLiteral("TinyGLTF"), QStringLiteral("MIT License"),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup", "Reading GLB motion for the built-in pose and action library.")),
         QStringLiteral("https://github.com/syoyo/tinygltf"),
         licenseResource(QStringLiteral("tinygltf.txt")),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "Includes JSON for Modern C++ (MIT License)."))},
        {QStringLiteral("FFmpeg"), QStringLiteral("LGPL v2.1+ / GPL v2+"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup",
                                     "Video decode for Import Video, and MP4 and GIF export.")),
         QStringLiteral("https://ffmpeg.org/"), licenseResource(QStringLiteral("ffmpeg.txt")),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup",
             "Run as the separate ffmpeg and ffprobe programs of the system and "
             "invoked via QProcess; not linked. The system's build includes GPL "
             "components (such as x264), which makes those programs GPL v2 or later."))},
        {QStringLiteral("PocketSphinx"), QStringLiteral("BSD 2-Clause"),
         aboutText(
             QT_TRANSLATE_NOOP("AboutPopup", "English speech recognition for Apply Lip Sync.")),
         QStringLiteral("https://cmusphinx.github.io/"),
         licenseResource(QStringLiteral("pocketsphinx.txt")),
         aboutText(QT_TRANSLATE_NOOP(
             "AboutPopup", "With SphinxBase, linked into the separate vellumkin-lipsync analyzer "
                           "that the program runs; it reads the system's US English model."))},
        {QStringLiteral("Inter"), QStringLiteral("SIL Open Font License 1.1"),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "User interface typeface.")),
         QStringLiteral("https://rsms.me/inter/"), licenseResource(QStringLiteral("inter.txt")),
         aboutText(QT_TRANSLATE_NOOP("AboutPopup", "Bundled from the system's Inter font files."))},
    };
}

// The trailing slash matters, as a file name is appended directly to the result.
// applicationDirPath() needs an existing application object.
QString aboutLicenseFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/doc/LICENSE/");
}

// CustomizeWindowHint turns off the default title bar set, so each wanted control is listed; there
// is no minimise button among them. The table is moved into the member here because
// buildLicensesTab() reads it from the body.
AboutPopup::AboutPopup(QWidget* parent, QList<ComponentInfo> components)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      componentTable(std::move(components))
{
    setWindowTitle(tr("About Vellumkin"));
    setMinimumSize(560, 420);
    resize(720, 520);

    auto* layout = new QVBoxLayout(this);
    // Both pages are created with the dialog as parent, and addTab() then moves them under the tab
    // widget, which owns them from there on.
    auto* tabs = new QTabWidget(this);
    tabs->addTab(buildAboutTab(), tr("About"));
    tabs->addTab(buildLicensesTab(), tr("Third-Party Licenses"));
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    // Enter triggers this button unless another auto-default button has the focus.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    initializeAccessibleDialog(
        this, tr("About Vellumkin"),
        tr("About dialog with product information and third-party license details."));
}

// Returns a page that the caller still has to place in a tab or layout; until then it is merely a
// child of the dialog.
QWidget* AboutPopup::buildAboutTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    const QString folder = aboutLicenseFolder();
    const QString productLicense = folder + QStringLiteral("LICENSE.txt");

    auto* logoRow = new QHBoxLayout;
    auto* logo = new QLabel(page);
    logo->setPixmap(QPixmap(QStringLiteral(":Resources/logo_about.png")));
    logoRow->addStretch();
    logoRow->addWidget(logo);
    logoRow->addStretch();
    layout->addLayout(logoRow);

    // QStringLiteral builds its string at compile time, so VK_VERSION has to expand to a string
    // literal. Name and version stay outside tr(), which leaves only the licence sentence to
    // translators.
    auto* version = new QLabel(
        QStringLiteral("Vellumkin ") + QStringLiteral(VK_VERSION) + QStringLiteral("\n") +
            tr("Free software under the GNU General Public License v3 or later; it comes with "
               "no warranty."),
        page);
    version->setObjectName(QStringLiteral("AboutVersionLabel"));
    layout->addWidget(version);

    // A label holding one space gives a blank line whose height follows the font.
    auto* spacer = new QLabel(QStringLiteral(" "), page);
    spacer->setWordWrap(true);
    layout->addWidget(spacer);

    auto* licenseButton =
        linkButton(tr("Vellumkin License"), tr("Open the Vellumkin license file."), page);
    // The path is captured by value because the local variable is gone by the time of a click.
    // With the dialog as context object, the connection ends when the dialog is destroyed.
    connect(licenseButton, &QPushButton::clicked, this,
            [productLicense] { openPath(productLicense); });
    layout->addWidget(licenseButton);

    auto* folderButton =
        linkButton(tr("Third Party License Files"),
                   tr("Open the folder containing third-party license files."), page);
    connect(folderButton, &QPushButton::clicked, this, [folder] { openPath(folder); });
    layout->addWidget(folderButton);

    auto* uses = new QLabel(tr("Vellumkin uses several open-source components. See the "
                               "\"Third-Party Licenses\" tab for full attributions and license "
                               "text."),
                            page);
    uses->setWordWrap(true);
    layout->addWidget(uses);
    // Takes up the spare height, so the contents stay together at the top when the dialog grows.
    layout->addStretch();
    return page;
}

// Creates the list and the browser and stores them in componentList and licenseView, which the
// slot and the accessors use. Another call would point both members at the new widgets.
QWidget* AboutPopup::buildLicensesTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    auto* intro = new QLabel(tr("Vellumkin includes the following third-party components. Select "
                                "a component to view its license and details."),
                             page);
    intro->setWordWrap(true);
    // The Maximum vertical policy caps the label at its size hint, leaving the remaining height to
    // the splitter.
    intro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(intro);

    auto* splitter = new QSplitter(Qt::Horizontal, page);
    componentList = new QListWidget(splitter);
    componentList->setMinimumWidth(150);
    componentList->setMaximumWidth(220);
    licenseView = new QTextBrowser(splitter);
    // Sends a click on a homepage link to the desktop's browser; otherwise the widget would try to
    // load the address as its own document.
    licenseView->setOpenExternalLinks(true);
    licenseView->setLineWrapMode(QTextEdit::WidgetWidth);
    // The order sets the splitter indices used below: 0 is the list, 1 the licence text.
    splitter->addWidget(componentList);
    splitter->addWidget(licenseView);
    // With factors 0 and 1, the extra width from enlarging the dialog goes to the licence text
    // while the list keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The starting 180 lies within the list's limits of 150 to 220. The splitter adjusts both
    // numbers to the width it really gets, so they act as proportions.
    splitter->setSizes({180, 520});
    layout->addWidget(splitter, 1);

    // Rows must stay in table order. Sorting or filtering the list alone would make a row show
    // another component's licence.
    for (const ComponentInfo& component : componentTable)
        componentList->addItem(component.name);
    // Connected before the first row is selected, since that selection emits currentRowChanged and
    // so fills the browser. In the reverse order it would stay blank until the user picked another
    // row.
    connect(componentList, &QListWidget::currentRowChanged, this, &AboutPopup::showLibraryLicense);
    // With an empty table nothing is selected and the browser stays empty.
    if (componentList->count() > 0)
        componentList->setCurrentRow(0);
    return page;
}

// Rebuilds the whole browser page for one row, reading the licence file again each time.
void AboutPopup::showLibraryLicense(int row)
{
    // The list reports row -1 when it has no current item, and as a public slot this can be given
    // any number. For a table of 16 entries, rows 0 to 15 pass. The pointer is null until
    // buildLicensesTab() has run.
    if (row < 0 || row >= componentTable.size() || !licenseView)
        return;
    // at() reads without detaching the shared list, and the reference holds because nothing here
    // changes the table.
    const ComponentInfo& c = componentTable.at(row);

    // Stays empty when the resource cannot be opened, which selects the fallback message further
    // down; a file with no content ends up there too.
    QString text;
    QFile file(c.licenseResource);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        text = QString::fromUtf8(file.readAll());

    // Plain texts are escaped before insertion, because the browser would take a placeholder such
    // as <name> in a licence for a tag and hide it.
    QString html;
    html += QStringLiteral("<h2 style='margin-bottom:2px;'>%1</h2>").arg(c.name.toHtmlEscaped());
    // The captions are translated; the component's own texts are shown as they are written.
    const auto field = [](const QString& caption, const QString& value) {
        // Only the caption is escaped here. The value goes in as HTML so that the homepage can
        // pass a finished anchor, which means callers escape plain text themselves. Both are
        // replaced in one pass, so a %2 inside the caption is not expanded.
        return QStringLiteral("<b>%1</b> %2").arg(caption.toHtmlEscaped(), value);
    };
    html += QStringLiteral("<p style='margin-top:0;'>%1</p>")
                .arg(field(tr("License:"), c.license.toHtmlEscaped()));
    html += QStringLiteral("<p>%1</p>").arg(field(tr("Used for:"), c.usedFor.toHtmlEscaped()));
    // The one-argument arg() fills both %1 markers, making the address the link target as well as
    // the visible text.
    if (!c.homepage.isEmpty())
        html +=
            QStringLiteral("<p>%1</p>")
                .arg(field(tr("Homepage:"),
                           QStringLiteral("<a href='%1'>%1</a>").arg(c.homepage.toHtmlEscaped())));
    if (!c.note.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(field(tr("Note:"), c.note.toHtmlEscaped()));
    html += QStringLiteral("<hr/>");
    // pre-wrap keeps the licence's own line breaks and indentation but still folds lines wider
    // than the view.
    if (!text.isEmpty())
        html +=
            QStringLiteral("<pre style='white-space:pre-wrap;'>%1</pre>").arg(text.toHtmlEscaped());
    else
        html +=
            QStringLiteral("<p><i>%1</i></p>").arg(tr("License text unavailable.").toHtmlEscaped());

    licenseView->setHtml(html);
    // Puts the cursor at the beginning so that the view shows the heading, not a position further
    // down a long licence.
    licenseView->moveCursor(QTextCursor::Start);
}
