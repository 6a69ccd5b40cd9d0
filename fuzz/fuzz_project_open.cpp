// What the project fuzz target does past reading: every input is opened as a project by the
// program's own Open, without a window, so that what Open does with a read scene (decoding the
// pictures and thumbnails, registering the carried stamps and tiles, reading the sounds, building
// the render items) and what the timeline then asks of the sounds run over it too. The process
// gets a home of its own first: Open and the Director it belongs to write recent files, backups
// and cached sounds where the user's would be.
#include "director/core/director.h"
#include "director/sound/sound_processing.h"
#include "fuzz_scratch.h"
#include "seams/user_messages.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace {

// Says nothing and lets the open go on: the scene an earlier input left unsaved is discarded.
class SilentUserMessages : public UserMessages
{
public:
    void showMessage(const QString&) override {}
    SaveAnswer askSaveDiscardCancel(QWidget*, const QString&, const QString&) override
    {
        return SaveAnswer::Discard;
    }
    bool askYesNo(QWidget*, const QString&, const QString&, bool) override { return false; }
};

QString g_home;

// The scratch folder goes with the process, the projects and settings of its home with it.
void removeFuzzScratch()
{
    QDir(fuzzScratchFolder("project")).removeRecursively();
}

void pointHomeAt(const QString& home)
{
    const auto set = [&home](const char* name, const char* sub) {
        const QString path = QDir(home).filePath(QString::fromLatin1(sub));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", ".");
    set("XDG_CONFIG_HOME", ".config");
    set("XDG_DATA_HOME", ".local/share");
    set("XDG_CACHE_HOME", ".cache");
    set("XDG_STATE_HOME", ".local/state");
    set("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

void fuzzProjectProcessSetUp()
{
    if (QCoreApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own event loop rather than GLib's, which keeps a record of every thread that ever ran
    // an event (the open's reader, the sound workers) after the thread is gone: the leak checker
    // of ./vk fuzz takes it for the program's.
    qputenv("QT_NO_GLIB", "1");
    g_home = fuzzScratchFolder("project") + QStringLiteral("/home");
    pointHomeAt(g_home);
    std::atexit(removeFuzzScratch);
    static int argc = 1;
    static char name[] = "project_fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    static SilentUserMessages messages;
    installUserMessages(&messages);
    Director::instance();
}

void fuzzOpenProject(const QByteArray& bytes)
{
    Director& d = Director::instance();
    // Open refuses the file already open: each input goes to the name the open scene does not
    // have.
    const QString folder = QDir(g_home).filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);
    QString path = QDir(folder).filePath(QStringLiteral("a.vkproj"));
    if (path == d.filePath)
        path = QDir(folder).filePath(QStringLiteral("b.vkproj"));
    fuzzWriteFile(path, bytes);
    if (!d.openProject(path))
        return;
    // Every clip's sound as it plays, effects and all, as the first play of the scene makes it.
    finishSoundProcessing(d);
}
