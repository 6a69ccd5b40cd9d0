// Numbers the user reads follow the user's locale, and numbers a file keeps do not. The locale is
// read once per process, so each check runs in a child process started with a German locale.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/lip_sync_popup.h"
#include "panels/morphs_panel.h"
#include "panels/properties.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/user_number.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

namespace {

constexpr const char* kLocaleChildVariable = "VK_USER_NUMBER_LOCALE_CHILD";

bool inLocaleChild()
{
    return qEnvironmentVariableIsSet(kLocaleChildVariable);
}

} // namespace

// Runs the tests of one suite in a child process with a German locale; they must all pass.
void runInGermanChild(const char* suite)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kLocaleChildVariable, "1");
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("LANG", "de_DE.UTF-8");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.*").arg(QLatin1String(suite))});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(UserNumberLocale, LabelsUseTheUsersDecimalCommaWithoutGroupSeparators)
{
    if (inLocaleChild())
        GTEST_SKIP() << "the parent's case";
    runInGermanChild("UserNumberLocaleChild");
}

TEST(UserNumberLocale, AFieldTakesTheDecimalCommaAndTheFileKeepsThePoint)
{
    if (inLocaleChild())
        GTEST_SKIP() << "the parent's case";
    runInGermanChild("UserNumberFieldChild");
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

// A number typed into the properties panel as a German user writes it reaches the scene, and the
// project file written afterwards holds it as every reader of the format expects it.
TEST(UserNumberFieldChild, GermanLengthTypedIsSavedWithADecimalPoint)
{
    if (!inLocaleChild())
        GTEST_SKIP() << "runs in the child process only";
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    auto panel = std::make_unique<Properties>();
    d.properties = panel.get();

    // A one-bone figure whose segment shows a clip: its page has the Length field.
    Group clip;
    clip.id = 40;
    d.groups.push_back(clip);
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(200, 200);
    Segment bone;
    bone.id = 1;
    bone.parent = -1;
    bone.location = QPointF(40.0, 0.0);
    bone.thickness = 1.0;
    bone.segGroupId = 40;
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {figure};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.updateProperties();
    // What the director's options-bar refresh shows in the panel after a selection (there is no
    // options bar here).
    panel->showSegmentTransformControls();
    panel->setLength(figure.segments.front().length);

    NumericLineEdit* field = panel->controls().lengthField;
    EXPECT_EQ(field->text(), QStringLiteral("40,0"));

    panel->show();
    QApplication::setActiveWindow(panel.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("123,5"));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();

    const Segment& edited = d.layers[std::size_t(d.activeLayer)]
                                .frames.at(d.currentFrame)
                                .figures.front()
                                .segments.front();
    EXPECT_DOUBLE_EQ(edited.length, 123.5);
    EXPECT_EQ(field->text(), QStringLiteral("123,5"));

    const QByteArray document = serializeSceneXml(
        d.buildSceneSnapshot(d.layers, false, QString(), false, nullptr), nullptr, nullptr);
    EXPECT_TRUE(document.contains("<Length>123.5</Length>")) << document.left(4000).toStdString();
    EXPECT_FALSE(document.contains("123,5"));
    d.properties = nullptr;
}
