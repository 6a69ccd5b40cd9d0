/*
 * Checks what start-up sets up: the interface language, the Inter fonts, the dark style sheet, and
 * the message boxes and clock the engine is given. Language tests go from candidate names, to
 * loading from a folder, to loading from the program's resources, to installing by the stored
 * setting. Several tests change state that belongs to the whole process, such as the application's
 * style sheet and font, the message handler, the settings store and the installed seams. They put
 * such state back before they end, because the tests that follow run against the same
 * QApplication.
 */
#include "app/startup.h"

#include "common/test_support.h"
#include "seams/clock.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "widgets/graph_widget.h"
#include "widgets/message_box_user_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QRawFont>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

// A translation file that holds only its language tag: enough for QTranslator to load it and
// tell which one it loaded.
void writeTranslation(const QString& folder, const QString& baseName, const QByteArray& language)
{
    static const unsigned char magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                            0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    // Wraps the whole array by its size, since the bytes are not a zero-terminated string.
    QByteArray data(reinterpret_cast<const char*>(magic), sizeof magic);
    data.append(char(0xa7)); // language tag
    // The length goes in front of the text in big-endian order whatever the host's order is: "de"
    // is written as 00 00 00 02, then the two letters.
    quint32 length = qToBigEndian<quint32>(quint32(language.size()));
    data.append(reinterpret_cast<const char*>(&length), sizeof length);
    data.append(language);
    QFile file(QDir(folder).filePath(baseName + QStringLiteral(".qm")));
    // A fatal assertion returns from the function it stands in, so this helper has to return void.
    // The file is flushed and closed when it goes out of scope, so a caller can load it straight
    // away.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// An English setting gives no candidates at all, even with German in the system list, and spaces
// around it do not matter. Otherwise the setting comes first and the system's languages follow,
// each as language with country and then as language alone: "de" with fr-FR gives de_DE, de,
// fr_FR, fr. English in the system list does not end the list: en-US, de-DE still reaches the
// German names.
TEST(Startup, TranslationCandidatesFollowTheSettingThenTheSystem)
{
    struct Case
    {
        QString setting;
        QStringList system;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("en"), {QStringLiteral("de-DE")}, {}},
        {QStringLiteral("en_GB"), {QStringLiteral("de-DE")}, {}},
        {QStringLiteral(" en "), {QStringLiteral("de-DE")}, {}},
        {QStringLiteral("de"),
         {QStringLiteral("fr-FR")},
         {QStringLiteral("Vellumkin_de_DE"), QStringLiteral("Vellumkin_de"),
          QStringLiteral("Vellumkin_fr_FR"), QStringLiteral("Vellumkin_fr")}},
        {QString(),
         {QStringLiteral("en-US"), QStringLiteral("de-DE")},
         {QStringLiteral("Vellumkin_en_US"), QStringLiteral("Vellumkin_en"),
          QStringLiteral("Vellumkin_de_DE"), QStringLiteral("Vellumkin_de")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translationCandidates(c.setting, c.system), c.expected)
            << c.setting.toStdString();

    // "EN" is not English to the case-sensitive test: its locale is tried, then the system's.
    const QStringList upper = translationCandidates(QStringLiteral("EN"), {QStringLiteral("de")});
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_FALSE(upper.isEmpty());
    EXPECT_TRUE(upper.contains(QStringLiteral("Vellumkin_de_DE")));
    // Only the prefix is checked, which leaves open the country that the locale adds.
    EXPECT_TRUE(upper.first().startsWith(QStringLiteral("Vellumkin_en")));
}

TEST(Startup, TranslationSearchInstallsTheFirstFileFound)
{
    const QString folder = vktest::testTempDir() + QStringLiteral("/");
    // Only names without a country are written, so a request for de_DE has to fall back to the
    // shorter name.
    writeTranslation(folder, QStringLiteral("Vellumkin_de"), "de");
    writeTranslation(folder, QStringLiteral("Vellumkin_fr"), "fr");
    writeTranslation(folder, QStringLiteral("Vellumkin_es"), "es");

    struct Case
    {
        QString setting;
        QStringList system;
        QString language; // empty: nothing loads
    };
    // "EN" shows the difference from "en": it is searched for, no English file exists in the
    // folder, and the search moves on to de-DE and loads German. With "it" and ja-JP neither
    // language has a file, so nothing loads.
    const Case cases[] = {
        {QStringLiteral("en"), {QStringLiteral("de-DE")}, QString()},
        {QStringLiteral("en_GB"), {QStringLiteral("de-DE")}, QString()},
        {QStringLiteral("EN"), {QStringLiteral("de-DE")}, QStringLiteral("de")},
        {QString(), {QStringLiteral("en-US"), QStringLiteral("de-DE")}, QStringLiteral("de")},
        {QStringLiteral("de"),
         {QStringLiteral("fr-FR"), QStringLiteral("es-ES")},
         QStringLiteral("de")},
        // fr_CA has no file of its own: Qt's shortening finds Vellumkin_fr.
        {QStringLiteral("fr_CA"), {QStringLiteral("de-DE")}, QStringLiteral("fr")},
        {QStringLiteral("it"), {QStringLiteral("ja-JP")}, QString()},
    };
    for (const Case& c : cases) {
        // A fresh translator for each row, so a language loaded by an earlier row cannot make a
        // later one pass.
        QTranslator translator;
        const bool loaded = loadTranslation(translator, c.setting, c.system, folder);
        EXPECT_EQ(loaded, !c.language.isEmpty()) << c.setting.toStdString();
        EXPECT_EQ(translator.language(), c.language) << c.setting.toStdString();
    }
}

// The program's own translations, from its resources: the setting first, then the system's
// languages, so "System Default" (an empty setting) follows the system.
TEST(Startup, ProgramResourcesHoldTheThreeTranslations)
{
    // Checked apart from the loading below, so a file left out of the resources is reported by its
    // code.
    for (const char* code : {"fr", "es", "de"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/Vellumkin_%1.qm").arg(code))) << code;

    struct Case
    {
        QString setting;
        QStringList system;
        QString language; // empty: nothing loads
    };
    const Case cases[] = {
        {QString(), {QStringLiteral("fr-FR")}, QStringLiteral("fr")},
        {QString(), {QStringLiteral("en-US"), QStringLiteral("es-ES")}, QStringLiteral("es")},
        {QString(), {QStringLiteral("de-AT"), QStringLiteral("fr-FR")}, QStringLiteral("de")},
        {QStringLiteral("de"), {QStringLiteral("fr-FR")}, QStringLiteral("de")},
        {QStringLiteral("fr_CA"), {}, QStringLiteral("fr")},
        {QStringLiteral("en"), {QStringLiteral("fr-FR")}, QString()},
        {QString(), {QStringLiteral("it-IT"), QStringLiteral("ja-JP")}, QString()},
    };
    for (const Case& c : cases) {
        QTranslator translator;
        // Without a folder argument the search uses the function's default place. For de-AT, fr-FR
        // it settles on German: the first system language wins even though only its short form has
        // a file.
        const bool loaded = loadTranslation(translator, c.setting, c.system);
        EXPECT_EQ(loaded, !c.language.isEmpty()) << c.setting.toStdString();
        EXPECT_EQ(translator.language(), c.language) << c.setting.toStdString();
        // The path means something only after a load. For fr_CA it must end in Vellumkin_fr.qm,
        // the file really used rather than the one asked for.
        if (loaded) {
            EXPECT_EQ(QFileInfo(translator.filePath()).fileName(),
                      QStringLiteral("Vellumkin_%1.qm").arg(c.language));
        }
    }
}

TEST(Startup, QtsOwnButtonsSpeakTheProgramsLanguage)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                    QStringLiteral("Vellumkin"));
    store.setValue(QStringLiteral("ui/language"), QStringLiteral("fr"));
    // Writes the value out to the INI file now instead of at a later pass of the event loop.
    store.sync();
    {
        // The inner block sets the translator's lifetime: its destructor takes it out of the
        // application, which the check after the block depends on.
        QTranslator translator;
        ASSERT_TRUE(installTranslation(translator));
        // The standard "Cancel" button of a message box, as Qt's French translation words it.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  QStringLiteral("Annuler"));
    }
    // Both leave with the program's translator.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Removes the key, so a later test that reads this store does not start in French.
    store.remove(QStringLiteral("ui/language"));
}

TEST(Startup, LanguageSettingIsReadFromTheStore)
{
    // The unnamed QSettings is destroyed at the end of the statement, which saves the value before
    // installTranslation looks for it.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
              QStringLiteral("Vellumkin"))
        .setValue(QStringLiteral("ui/language"), QStringLiteral("en"));
    QTranslator translator;
    // False is the normal answer for English, which has no file to load; it does not signal an
    // error.
    EXPECT_FALSE(installTranslation(translator));
    EXPECT_TRUE(translator.isEmpty());
}

TEST(Startup, InterFontsRegisterAsFamilyInter)
{
    const QList<int> ids = registerInterFonts();
    // One id per font resource. A failed registration also shows in the loop, since an invalid id
    // has no families.
    ASSERT_EQ(ids.size(), interFontResources().size());
    for (int id : ids)
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Inter")));

    const QFont font = programFont();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    // QFont repeats the family that was asked for, while QFontInfo reports the one that was
    // matched, so a silent substitute is caught here.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Inter"));
}

TEST(Startup, AFontRegistersFromTheResourcesAndFromDiskAndItsGlyphsDraw)
{
    const QString resource = QStringLiteral(":/Resources/fonts/Inter-SemiBold.ttf");
    const int fromResource = registerFontResource(resource);
    ASSERT_GE(fromResource, 0);
    EXPECT_TRUE(
        QFontDatabase::applicationFontFamilies(fromResource).contains(QStringLiteral("Inter")));

    // The same file on disk registers too.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The copy carries another extension than the resource, so registration must not depend on the
    // name.
    const QString copy = folder.filePath(QStringLiteral("Inter-SemiBold.otf"));
    ASSERT_TRUE(QFile::copy(resource, copy));
    const int fromDisk = registerFontResource(copy);
    ASSERT_GE(fromDisk, 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(fromDisk).contains(QStringLiteral("Inter")));

    // What is not a font, or not there, is refused.
    const QString text = folder.filePath(QStringLiteral("notes.ttf"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a font at all");
    // Closed first, so that the text is on disk when registration reads the file.
    notes.close();
    EXPECT_EQ(registerFontResource(text), -1);
    EXPECT_EQ(registerFontResource(folder.filePath(QStringLiteral("missing.ttf"))), -1);
    EXPECT_EQ(registerFontResource(QStringLiteral(":/Resources/fonts/missing.ttf")), -1);

    // The registered face is read for outlines: "H" has one, of about the font's cap height.
    QFont font(QStringLiteral("Inter"));
    // At 100 pixels per em the outline's size reads as a percentage: 0.73 em becomes 73 pixels,
    // and the tolerance of 6 accepts 67 to 79.
    font.setPixelSize(100);
    font.setWeight(QFont::DemiBold);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    // Font matching may hand back another family without an error, so the face is identified
    // before its outline is measured.
    EXPECT_EQ(raw.familyName(), QStringLiteral("Inter"));
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("H"));
    ASSERT_EQ(glyphs.size(), 1);
    const QRectF outline = raw.pathForGlyph(glyphs[0]).boundingRect();
    // Inter's capitals stand about 0.73 em tall.
    EXPECT_NEAR(outline.height(), 73.0, 6.0);
    EXPECT_GT(outline.width(), 40.0);
}

TEST(Startup, LookAppliesDarkStyleSheetEndingWithTheGroupBoxRule)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // The style sheet and font belong to the application, so both are kept here and restored at
    // the end.
    const QString oldSheet = app->styleSheet();
    const QFont oldFont = QApplication::font();

    applyProgramLook(*app);
    const QString sheet = app->styleSheet();
    // The title rule has to come last: between style sheet rules of equal weight the later one
    // wins.
    EXPECT_TRUE(sheet.endsWith(
        QStringLiteral("\nQGroupBox::title {  margin-top: 0px;  padding-top: 2px;}\n")));
    // The resource itself came first, with its base colours.
    EXPECT_TRUE(sheet.startsWith(programStyleSheet().left(40)));
    EXPECT_TRUE(sheet.contains(QStringLiteral("#303030")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("#7B2CBF")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("KelvinSlider")));
    // Guards the prefix check above, which would also pass if the resource came back empty, as
    // each string starts with an empty one.
    EXPECT_GT(sheet.size(), groupBoxTitleRule().size() + 1000);
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Inter"));
    // The sheet wraps the widget style in its own; without it the chosen style shows.
    app->setStyleSheet(QString());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));

    app->setStyleSheet(oldSheet);
    QApplication::setFont(oldFont);
}

// Qt drops a whole style sheet it cannot parse (and says so only on the console): polish a
// sample of the widgets it styles and listen for that complaint.
QStringList g_styleWarnings;
// A Qt message handler is a plain function without a context argument, so it collects into a
// global list. While it is installed, messages that don't mention "style" in some letter case are
// dropped.
void collectStyleWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QStringLiteral("style"), Qt::CaseInsensitive))
        g_styleWarnings << message;
}

TEST(Startup, DarkStyleSheetParses)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    g_styleWarnings.clear();
    // Installed before the sheet is set, so complaints from both parsing and polishing are heard.
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    app->setStyleSheet(programStyleSheet());
    {
        // The other widgets belong to this window and go with it at the end of the block, while
        // the handler is still listening.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* group = new QGroupBox(QStringLiteral("Group"), &window);
        layout->addWidget(group);
        auto* tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QStringLiteral("Tab"));
        layout->addWidget(tabs);
        auto* combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("One"));
        layout->addWidget(combo);
        auto* kelvin = new QSlider(Qt::Horizontal, &window);
        // The sheet mentions this name, so the slider carries it to be styled as that one.
        kelvin->setObjectName(QStringLiteral("KelvinSlider"));
        layout->addWidget(kelvin);
        auto* menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Item"));
        window.show();
        // The menu is never opened, so it has to be polished explicitly.
        menu->ensurePolished();
        QApplication::processEvents();
    }
    // The previous handler returns before the check, so a failure is reported with normal logging
    // in place.
    qInstallMessageHandler(previous);
    app->setStyleSheet(QString());
    EXPECT_TRUE(g_styleWarnings.isEmpty()) << g_styleWarnings.join(QLatin1Char('\n')).toStdString();
}

// The curve editor takes its four colours from the program's style sheet; without them it
// would draw with invalid colours.
TEST(Startup, StyleSheetGivesTheCurveEditorItsColours)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    app->setStyleSheet(programStyleSheet());
    // Declared outside the block so the colours outlive the widget, which is gone before the sheet
    // is cleared.
    QColor spline, graph, point, selected;
    {
        GraphWidget graphWidget;
        // A style sheet takes effect on a widget when it is polished, normally at its first show.
        // This one is never shown, so the colours are read only after polishing it by hand.
        graphWidget.ensurePolished();
        spline = graphWidget.splineColor();
        graph = graphWidget.graphColor();
        point = graphWidget.nonSelectedPointColor();
        selected = graphWidget.selectedPointColor();
    }
    app->setStyleSheet(QString());
    EXPECT_EQ(spline, QColor(0xe6, 0xe6, 0xe6));
    // This colour is translucent. rgb() leaves the alpha out, and the next check compares it with
    // a tolerance, because the stored alpha may be rounded.
    EXPECT_EQ(graph.rgb(), QColor(230, 230, 230).rgb());
    EXPECT_NEAR(graph.alphaF(), 0.4, 0.01);
    EXPECT_EQ(point, QColor(0x11, 0x11, 0x11));
    EXPECT_EQ(selected, QColor(0x7b, 0x2c, 0xbf));
}

// The program answers the engine's questions with its message boxes and measures real time;
// before start-up installs them, and in every test, stand-ins are in place.
TEST(Startup, ProgramSeamsAreTheMessageBoxesAndTheSteadyClock)
{
    ASSERT_EQ(&installedUserMessages(), &vktest::userMessages());
    ASSERT_EQ(&installedClock(), &vktest::clock());

    installProgramSeams();
    const bool boxes = &installedUserMessages() == &messageBoxUserMessages();
    const bool steady = dynamic_cast<SteadyClock*>(&installedClock()) != nullptr;
    vktest::installTestSeams();
    EXPECT_TRUE(boxes);
    EXPECT_TRUE(steady);
}

} // namespace
