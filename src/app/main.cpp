#include <QApplication>
#include <QSurfaceFormat>

#include "app/main_window.h"
#include "app/surface_format.h"

int main(int argc, char* argv[])
{
    setDefaultMediaBackend();
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    QSurfaceFormat::setDefaultFormat(programSurfaceFormat());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumkin"));
    QApplication::setApplicationVersion(QStringLiteral(VK_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vellumkin"));

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Vellumkin"));
    window.resize(1280, 800);
    window.showMaximized();
    return QApplication::exec();
}
