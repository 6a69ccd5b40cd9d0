// Numbers the user reads follow the user's locale. The locale is read once per process, so each
// check runs in a child process started with a German locale.
#include "panels/lip_sync_popup.h"
#include "panels/morphs_panel.h"
#include "widgets/user_number.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

constexpr const char* kLocaleChildVariable = "VK_USER_NUMBER_LOCALE_CHILD";

bool inLocaleChild()
{
    return qEnvironmentVariableIsSet(kLocaleChildVariable);
}

} // namespace

TEST(UserNumberLocale, LabelsUseTheUsersDecimalCommaWithoutGroupSeparators)
{
    if (inLocaleChild())
        GTEST_SKIP() << "the parent's case";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kLocaleChildVariable, "1");
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("LANG", "de_DE.UTF-8");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=UserNumberLocaleChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(UserNumberLocaleChild, GermanNumbers)
{
    if (!inLocaleChild())
        GTEST_SKIP() << "runs in the child process only";
    EXPECT_EQ(userNumber(1234.5, 'f', 1), "1234,5");
    // The morph row drops trailing zeros after the locale's decimal sign, and the sign itself
    // when nothing follows it.
    EXPECT_EQ(MorphsPanel::rowTitleFor("Smile", 0.5), "Smile  0,5");
    EXPECT_EQ(MorphsPanel::rowTitleFor("Smile", 1.0), "Smile  1");
    EXPECT_EQ(LipSyncPopup::morphStopLabel(0.25), "Stop 0,25");
    EXPECT_EQ(LipSyncPopup::morphStopLabel(2.0), "Stop 2");
}
