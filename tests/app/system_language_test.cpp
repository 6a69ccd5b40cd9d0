// "System Default" in the settings window leaves the language setting empty: the program then
// speaks the system's language. The system's languages are read once per process, so the check
// runs in a child process started with a French system language.
#include "app/startup.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "panels/startup_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr const char* kChildVariable = "VK_SYSTEM_LANGUAGE_CHILD";

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

QString frenchOf(const char* context, const char* source)
{
    QFile file(vktest::fixturePath(QStringLiteral("../../translations/Vellumkin_fr.ts")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    for (const tscheck::Message& m :
         tscheck::readMessages(QString::fromUtf8(file.readAll()), &error))
        if (m.context == QLatin1String(context) && m.source == QLatin1String(source))
            return m.translations.value(0);
    return {};
}

} // namespace

TEST(SystemLanguage, AnEmptySettingFollowsTheSystemsLanguage)
{
    if (inChild())
        GTEST_SKIP() << "the parent's case";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    // The language list a desktop session hands its programs, French first.
    env.insert("LANGUAGE", "fr");
    env.insert("LANG", "fr_FR.UTF-8");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SystemLanguageChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(SystemLanguageChild, FrenchWithNoLanguageChosen)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child process only";
    ASSERT_EQ(QLocale::system().uiLanguages().value(0).left(2), QStringLiteral("fr"));
    {
        // What "System Default" stores.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                        QStringLiteral("Vellumkin"));
        store.setValue(QStringLiteral("ui/language"), QString());
    }
    QTranslator translator;
    ASSERT_TRUE(installTranslation(translator));
    EXPECT_EQ(translator.language(), QStringLiteral("fr"));

    StartupPopup dialog;
    const QString expected = frenchOf("StartupPopup", "Recent Scenes");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NE(expected, QStringLiteral("Recent Scenes"));
    EXPECT_EQ(dialog.recentScenesBox()->title(), expected);
    QCoreApplication::removeTranslator(&translator);
}
