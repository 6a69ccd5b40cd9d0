#include "app/startup.h"

#include "app/app_updater.h"
#include "app/main_window.h"
#include "app/quit_watcher.h"
#include "app/surface_format.h"
#include "platform/allocator_tuning.h"
#include "seams/clock.h"
#include "seams/settings_store.h"
#include "seams/user_messages.h"
#include "widgets/message_box_user_messages.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QResource>
#include <QSettings>
#include <QStyleFactory>
#include <QSurfaceFormat>
#include <QTimer>
#include <QTranslator>

namespace {
// How long after the start-up dialog the freed heap is handed back once more.
constexpr int kStartUpSettleMs = 400;
const QString kTranslationPrefix = QStringLiteral("Vellumkin_");
} // namespace

QStringList translationCandidates(const QString& languageSetting,
                                  const QStringList& systemLanguages)
{
    const QString setting = languageSetting.trimmed();
    if (setting == QStringLiteral("en") || setting.startsWith(QStringLiteral("en_")))
        return {};

    QStringList languages;
    if (!setting.isEmpty())
        languages << setting;
    languages << systemLanguages;

    QStringList candidates;
    for (const QString& language : languages) {
        const QString name = QLocale(language).name();
        for (const QString& candidate :
             {kTranslationPrefix + name,
              kTranslationPrefix + name.section(QLatin1Char('_'), 0, 0)}) {
            if (!candidate.endsWith(QLatin1Char('_')))
                candidates << candidate;
        }
    }
    return candidates;
}

bool loadTranslation(QTranslator& translator, const QString& languageSetting,
                     const QStringList& systemLanguages, const QString& folder)
{
    for (const QString& candidate : translationCandidates(languageSetting, systemLanguages)) {
        // Null directory, delimiters and suffix: Qt's ".qm" and its "_"/"." shortening apply.
        if (translator.load(folder + candidate, QString(), QString(), QString()))
            return true;
    }
    return false;
}

bool installTranslation(QTranslator& translator)
{
    QString setting;
    {
        const auto store = openSettingsStore();
        setting = store->value(QStringLiteral("ui/language")).toString().trimmed();
    }
    if (!loadTranslation(translator, setting, QLocale::system().uiLanguages()))
        return false;
    QCoreApplication::installTranslator(&translator);
    // Qt's own texts (the standard buttons of message boxes and file dialogs) come from Qt's
    // translations, when they are installed, in the language the program speaks. It lives and
    // leaves with the program's own.
    auto* qtTexts = new QTranslator(&translator);
    if (qtTexts->load(QStringLiteral("qtbase_") + translator.language(),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    return true;
}

QStringList interFontResources()
{
    return {QStringLiteral(":/Resources/fonts/Inter-Thin.ttf"),
            QStringLiteral(":/Resources/fonts/Inter-Regular.ttf"),
            QStringLiteral(":/Resources/fonts/Inter-Medium.ttf"),
            QStringLiteral(":/Resources/fonts/Inter-SemiBold.ttf"),
            QStringLiteral(":/Resources/fonts/Inter-Bold.ttf")};
}

int registerFontResource(const QString& resource)
{
    // A font stored uncompressed in the program's resources is handed over where it lies: the
    // font database would otherwise keep a copy of each file on the heap, and copy it once more
    // for every face it opens (about 2.5 MB for the five weights). The resource data lives as
    // long as the program.
    const QResource data(resource);
    if (data.isValid() && data.compressionAlgorithm() == QResource::NoCompression &&
        data.size() > 0) {
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    }
    return QFontDatabase::addApplicationFont(resource);
}

QList<int> registerInterFonts()
{
    QList<int> ids;
    for (const QString& resource : interFontResources()) {
        const int id = registerFontResource(resource);
        if (id >= 0)
            ids << id;
    }
    return ids;
}

QFont programFont()
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QString groupBoxTitleRule()
{
    return QStringLiteral("\nQGroupBox::title {  margin-top: 0px;  padding-top: 2px;}\n");
}

QString programStyleSheet()
{
    QString sheet;
    QFile file(QStringLiteral(":/Resources/Dark.qss"));
    if (file.open(QIODevice::ReadOnly)) {
        sheet = QString::fromLatin1(file.readAll());
        file.close();
    }
    return sheet + groupBoxTitleRule();
}

void applyProgramLook(QApplication& app)
{
    registerInterFonts();
    QApplication::setFont(programFont());
    QApplication::setStyle(QStringLiteral("windows"));
    app.setStyleSheet(programStyleSheet());
}

void installProgramSeams()
{
    installUserMessages(&messageBoxUserMessages());
    installClock(nullptr);
}

void prepareProgramProcess()
{
    vrelRelaxMetalDebugValidation();
    // The media backend must be chosen before any multimedia object exists.
    setDefaultMediaBackend();
    tuneAllocatorForLargeBuffers();
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    QSurfaceFormat::setDefaultFormat(programSurfaceFormat());
}

void setUpProgramApplication(QApplication& app, QTranslator& translator)
{
    installProgramSeams();
    // The store's file is found by these two names: keep them equal to the store's identity.
    QApplication::setApplicationName(QStringLiteral("Vellumkin"));
    QApplication::setApplicationVersion(QStringLiteral(VK_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vellumkin"));
    QApplication::setOrganizationDomain(QStringLiteral("vellumkin.org"));

    AppUpdater::initialize();
    installTranslation(translator);
    applyProgramLook(app);

    auto* quitWatcher = new QuitWatcher(&app);
    app.installEventFilter(quitWatcher);
}

void showProgramWindow(MainWindow& window)
{
    // A project named on the command line is open by now and keeps the title that names it.
    if (window.startupPromptPending())
        window.setWindowTitle(QStringLiteral("Vellumkin"));
    AppUpdater::setHostQuitHandlers([&window] { return window.prepareToQuitForUpdate(); },
                                    [&window] { window.quitForUpdateInstall(); });

    window.resize(1280, 800);
    // The main window's own surface only composes the panels with the canvas's finished picture,
    // one texel to one pixel, with neither depth nor stencil tests: multisampling it changes no
    // pixel, yet costs multisampled colour, depth and stencil buffers of the whole window (about
    // 40 MB at 1280 x 800 in a software renderer). It is made with a colour buffer alone; the
    // canvas asks for its own multisampled format with depth and stencil, and every later window
    // and context gets the program's default again.
    const QSurfaceFormat programFormat = QSurfaceFormat::defaultFormat();
    QSurfaceFormat composeFormat = programFormat;
    composeFormat.setSamples(0);
    composeFormat.setDepthBufferSize(0);
    composeFormat.setStencilBufferSize(0);
    QSurfaceFormat::setDefaultFormat(composeFormat);
    window.showMaximized();
    QSurfaceFormat::setDefaultFormat(programFormat);
    QApplication::processEvents(QEventLoop::AllEvents);

    returnFreedHeapToSystem();

    window.checkOpenGlRequirements();
    window.promptStartupIfNeeded();
    returnFreedHeapToSystem();
    // The work the first turns of the event loop do for the new scene (its first frames and
    // panel refreshes) frees what it used; the heap keeps up to 256 MiB of free memory for
    // drawing, so it is handed back once more when that work is done.
    QTimer::singleShot(kStartUpSettleMs, qApp, [] { returnFreedHeapToSystem(); });
}
