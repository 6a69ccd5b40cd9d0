#include <QApplication>
#include <QSurfaceFormat>
#include <QTranslator>

#include "app/app_updater.h"
#include "app/main_window.h"
#include "app/quit_watcher.h"
#include "app/startup.h"
#include "app/surface_format.h"
#include "platform/allocator_tuning.h"

int main(int argc, char* argv[])
{
    vrelRelaxMetalDebugValidation();
    // The media backend must be chosen before any multimedia object exists.
    setDefaultMediaBackend();
    tuneAllocatorForLargeBuffers();
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    QSurfaceFormat::setDefaultFormat(programSurfaceFormat());

    QApplication app(argc, argv);
    installProgramSeams();
    // The store's file is found by these two names: keep them equal to the store's identity.
    QApplication::setApplicationName(QStringLiteral("Vellumkin"));
    QApplication::setApplicationVersion(QStringLiteral(VK_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vellumkin"));
    QApplication::setOrganizationDomain(QStringLiteral("vellumkin.org"));

    AppUpdater::initialize();

    QTranslator translator;
    installTranslation(translator);

    applyProgramLook(app);

    auto* quitWatcher = new QuitWatcher(&app);
    app.installEventFilter(quitWatcher);

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Vellumkin"));
    AppUpdater::setHostQuitHandlers([&window] { return window.prepareToQuitForUpdate(); },
                                    [&window] { window.quitForUpdateInstall(); });

    window.resize(1280, 800);
    window.showMaximized();
    QApplication::processEvents(QEventLoop::AllEvents);

    window.checkOpenGlRequirements();
    window.promptStartupIfNeeded();
    return QApplication::exec();
}
