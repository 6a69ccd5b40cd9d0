// Save on Linux names and writes a project as a person expects, tried as a new user would on a
// fresh home: the dialog starts in a folder that exists, a name typed without a suffix becomes a
// project file, and whatever the name, Save writes the container that Open reads.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A home of its own for one test, with the folders given (none: not even ~/Desktop).
class FreshHome
{
public:
    explicit FreshHome(const QStringList& folders)
        : home(vktest::testTempDir() + QStringLiteral("/home")), saved(qgetenv("HOME"))
    {
        QDir().mkpath(home);
        for (const QString& folder : folders)
            QDir(home).mkpath(folder);
        qputenv("HOME", QFile::encodeName(home));
    }
    ~FreshHome() { qputenv("HOME", saved); }

    const QString home;

private:
    const QByteArray saved;
};

QByteArray namesFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DirectorSaveNames, TheSaveDialogStartsInAFolderThatExists)
{
    struct Case
    {
        QStringList folders;
        QString expected; // relative to home
    };
    for (const Case& c :
         {Case{{QStringLiteral("Desktop"), QStringLiteral("Documents")},
               QStringLiteral("/Desktop")},
          Case{{QStringLiteral("Documents")}, QStringLiteral("/Documents")}, Case{{}, QString()}}) {
        SCOPED_TRACE(c.folders.join(QLatin1Char(',')).toStdString());
        vktest::runSingletonResets();
        vktest::DirectorRig rig(true);
        Director& d = Director::instance();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        const FreshHome fresh(c.folders);
        d.setSceneDirty();
        // Ctrl+S on a new scene, then Enter on what the dialog proposes.
        messages.fileAnswers = {QString()};
        EXPECT_FALSE(d.saveProject());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages.shown[0].text, fresh.home + c.expected)
            << "the dialog never proposes a folder that does not exist as the file name";
        EXPECT_FALSE(QFileInfo::exists(fresh.home + QStringLiteral("/Desktop")) &&
                     QFileInfo(fresh.home + QStringLiteral("/Desktop")).isFile());
        QDir(fresh.home).removeRecursively();
    }
}

TEST(DirectorSaveNames, ANameWithoutSuffixBecomesAProjectFileThatOpens)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    const FreshHome fresh({QStringLiteral("Documents")});
    const QString typed = fresh.home + QStringLiteral("/Documents/myscene");
    d.layers[0].name = QStringLiteral("Walk");
    d.setSceneDirty();
    messages.fileAnswers = {typed};
    ASSERT_TRUE(d.saveProject());
    EXPECT_FALSE(QFileInfo::exists(typed));
    const QString written = typed + QStringLiteral(".vkproj");
    EXPECT_EQ(d.getFilePath(), written);
    EXPECT_TRUE(namesFileBytes(written).startsWith("VREL")) << "a project container";

    // Opened from a new scene through the Open command, it is the scene that was saved.
    d.clearProject(1920, 1080);
    messages.clear();
    messages.fileAnswers = {written};
    d.openCommand();
    EXPECT_EQ(d.getFilePath(), written);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Walk"));
}

TEST(DirectorSaveNames, WhateverTheNameSaveWritesTheContainerThatOpenReads)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    const FreshHome fresh({QStringLiteral("Documents")});
    const QString named = fresh.home + QStringLiteral("/Documents/walk.anim");
    d.layers[0].name = QStringLiteral("Walk");
    d.setSceneDirty();
    messages.fileAnswers = {named};
    ASSERT_TRUE(d.saveProject());
    EXPECT_EQ(d.getFilePath(), named) << "a name with a suffix of its own is kept";
    EXPECT_TRUE(namesFileBytes(named).startsWith("VREL")) << "a project container";

    // As a recent file or a command-line argument it opens without a question.
    d.clearProject(1920, 1080);
    messages.clear();
    ASSERT_TRUE(d.openProject(named));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Walk"));

    // The Open dialog offers it too: its filters include every file.
    d.clearProject(1920, 1080);
    messages.clear();
    messages.fileAnswers = {named};
    d.openCommand();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_TRUE(messages.shown[0].filter.contains(QStringLiteral("(*)")))
        << messages.shown[0].filter.toStdString();
    EXPECT_EQ(d.getFilePath(), named);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Walk"));
}

} // namespace
