// The project file questions of the File commands, and the warning about a project that cannot be
// read, open over the main window: a box without a parent floats free of it and can end up behind.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <functional>

namespace {

using QuestionKind = RecordingUserMessages::Kind;

struct FileQuestionPlace
{
    const char* command;
    // The answers the person gives before the command runs.
    std::function<void(RecordingUserMessages&)> answer;
    QuestionKind kind;
    QString title;
};

TEST(ProjectFileQuestions, OpenOverTheMainWindow)
{
    const QString damaged = vktest::writeTempFile(QStringLiteral("damaged_window.vkproj"),
                                                  QByteArrayLiteral("not a project"));
    const FileQuestionPlace places[] = {
        {"open", [](RecordingUserMessages&) {}, QuestionKind::FileQuestion,
         QStringLiteral("Open Project")},
        {"open", [&](RecordingUserMessages& m) { m.fileAnswers = {damaged}; },
         QuestionKind::Warning, QStringLiteral("Open Failed")},
        {"save_as", [](RecordingUserMessages&) {}, QuestionKind::FileQuestion,
         QStringLiteral("Save Project")},
    };
    for (const FileQuestionPlace& place : places) {
        SCOPED_TRACE(place.title.toStdString());
        MainWindow window;
        Director::instance().sceneModified = false;
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        place.answer(messages);
        QAction* action = registeredCommand(place.command);
        ASSERT_NE(action, nullptr);
        action->trigger();
        QCoreApplication::processEvents();

        const RecordingUserMessages::Shown* shown = nullptr;
        for (const RecordingUserMessages::Shown& s : messages.shown)
            if (s.kind == place.kind && s.title == place.title)
                shown = &s;
        ASSERT_NE(shown, nullptr) << "not asked";
        EXPECT_EQ(shown->parent, &window);
    }
}

} // namespace
