#include <QApplication>
#include <QTranslator>

#include "app/main_window.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
    prepareProgramProcess();
    QApplication app(argc, argv);
    QTranslator translator;
    setUpProgramApplication(app, translator);

    MainWindow window;
    showProgramWindow(window);
    return QApplication::exec();
}
