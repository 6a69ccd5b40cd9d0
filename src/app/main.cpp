#include <QApplication>
#include <QTranslator>

#include "app/main_window.h"
#include "app/startup.h"
#include "motion/motion_tracker.h"

int main(int argc, char* argv[])
{
    prepareProgramProcess();
    QApplication app(argc, argv);
    QTranslator translator;
    setUpProgramApplication(app, translator);

    MainWindow window;
    showProgramWindow(window);
    const int result = QApplication::exec();
    // The tracker's worker may be inside the tracking library: it is stopped and waited for while
    // the application and its window still exist.
    MotionTracker::shutDownInstance();
    return result;
}
