/*
 * Exercises the exchangeable receiver of user messages and questions, and the recorder that stands
 * in for it in tests. installUserMessages() replaces the receiver that installedUserMessages()
 * gives out and returns the one before it, so a test that swaps it has to put the former one back.
 * The recorder takes its answers from queues filled beforehand and keeps what it was asked in
 * shown, in call order. Tests with a local recorder that they never install call it directly and
 * leave the installed one alone.
 */
#include "seams/recording_user_messages.h"
#include "seams/user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using SaveAnswer = UserMessages::SaveAnswer;
using Kind = RecordingUserMessages::Kind;

// Without a receiver installed, nothing waits on a window and no question counts as consent.
TEST(UserMessages, FallbackLogsAndChangesNothing)
{
    UserMessages* tests = installUserMessages(nullptr);
    ASSERT_EQ(tests, &vktest::userMessages());
    UserMessages& fallback = installedUserMessages();
    EXPECT_NE(&fallback, tests);
    fallback.showMessage(QStringLiteral("Shown to the log"));
    // The answers are kept in locals and checked only after the recorder is back in place.
    const SaveAnswer save = fallback.askSaveDiscardCancel(nullptr, QStringLiteral("Vellumkin"),
                                                          QStringLiteral("Save before closing?\n"));
    // Yes is passed as the default here, yet the fallback must still answer No.
    const bool yes =
        fallback.askYesNo(nullptr, QStringLiteral("Delete"), QStringLiteral("Sure?"), true);
    const bool silenced =
        fallback.showSilenceableMessage(nullptr, QStringLiteral("Tip"), QStringLiteral("Text"));
    // The fallback is reported as null, not by its address, so handing that result back to
    // installUserMessages() selects the fallback again.
    EXPECT_EQ(installUserMessages(tests), nullptr);
    EXPECT_EQ(save, SaveAnswer::Cancel);
    EXPECT_FALSE(yes);
    EXPECT_FALSE(silenced);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(UserMessages, InstallReturnsThePreviousReceiver)
{
    RecordingUserMessages mine;
    UserMessages* previous = installUserMessages(&mine);
    EXPECT_EQ(&installedUserMessages(), &mine);
    installedUserMessages().showMessage(QStringLiteral("to mine"));
    // The recorder is a local of this test, so the former receiver must be back before the test
    // returns.
    EXPECT_EQ(installUserMessages(previous), &mine);
    EXPECT_EQ(&installedUserMessages(), previous);
    EXPECT_EQ(mine.texts(), (std::vector<QString>{QStringLiteral("to mine")}));
}

// The recorder answers each kind of question from its own queue, in order, and records what it
// was asked; an empty queue answers Cancel or No and counts the question as unanswered.
TEST(RecordingUserMessages, AnswersFromQueuesInOrder)
{
    RecordingUserMessages m;
    QWidget window;
    // The yes / no question asked between the save questions takes nothing from this queue, so
    // Save is still next for the third call.
    m.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Save};
    m.yesNoAnswers = {true};

    EXPECT_EQ(m.askSaveDiscardCancel(&window, QStringLiteral("T1"), QStringLiteral("first")),
              SaveAnswer::Discard);
    EXPECT_TRUE(m.askYesNo(nullptr, QStringLiteral("T2"), QStringLiteral("second"), false));
    EXPECT_EQ(m.askSaveDiscardCancel(nullptr, QStringLiteral("T3"), QStringLiteral("third")),
              SaveAnswer::Save);
    EXPECT_EQ(m.unanswered, 0);
    EXPECT_EQ(m.askSaveDiscardCancel(nullptr, QStringLiteral("T4"), QStringLiteral("fourth")),
              SaveAnswer::Cancel);
    // The default of Yes is only recorded; with the queue empty the answer is still No.
    EXPECT_FALSE(m.askYesNo(nullptr, QStringLiteral("T5"), QStringLiteral("fifth"), true));
    EXPECT_EQ(m.unanswered, 2);

    // Unanswered questions are recorded too: three save questions and two yes / no ones. A wrong
    // size ends the test here, before the indexing below could run past the end.
    ASSERT_EQ(m.shown.size(), 5u);
    EXPECT_EQ(m.shown[0].kind, Kind::SaveQuestion);
    EXPECT_EQ(m.shown[0].parent, &window);
    EXPECT_EQ(m.shown[0].title, QStringLiteral("T1"));
    EXPECT_EQ(m.shown[1].kind, Kind::YesNoQuestion);
    EXPECT_FALSE(m.shown[1].yesIsDefault);
    EXPECT_TRUE(m.shown[4].yesIsDefault);
    EXPECT_EQ(m.texts(), (std::vector<QString>{"first", "second", "third", "fourth", "fifth"}));

    m.showMessage(QStringLiteral("plain"));
    // This flag, not a queue, supplies the return value of the silenceable message.
    m.tickDontShowAgain = true;
    EXPECT_TRUE(m.showSilenceableMessage(&window, QStringLiteral("Tip"), QStringLiteral("tip")));
    EXPECT_EQ(m.shown[5].kind, Kind::Message);
    EXPECT_EQ(m.shown[6].kind, Kind::SilenceableMessage);

    m.clear();
    EXPECT_TRUE(m.shown.empty());
    EXPECT_EQ(m.unanswered, 0);
    EXPECT_FALSE(m.tickDontShowAgain);
}

// A warning question is recorded as a yes / no question with No the default and the warning
// mark; the other questions of that queue carry no mark.
TEST(RecordingUserMessages, MarksOnlyWarningQuestions)
{
    RecordingUserMessages m;
    // One answer for four questions: the first call takes it, and the other three, though made
    // through different methods, find the same queue empty, which gives the count of 3.
    m.yesNoAnswers = {true};
    EXPECT_TRUE(m.askYesNoWarning(nullptr, QStringLiteral("Risky"), QStringLiteral("sure?")));
    EXPECT_FALSE(m.askYesNoWarning(nullptr, QStringLiteral("Risky"), QStringLiteral("again?")));
    EXPECT_FALSE(m.askYesNo(nullptr, QStringLiteral("Plain"), QStringLiteral("plain?"), true));
    EXPECT_FALSE(m.askYesCancel(nullptr, QStringLiteral("Plain"), QStringLiteral("cancel?")));
    EXPECT_EQ(m.unanswered, 3);

    ASSERT_EQ(m.shown.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m.shown[i].kind, Kind::YesNoQuestion);
        EXPECT_EQ(m.shown[i].buttons, RecordingUserMessages::Buttons::YesNo);
        EXPECT_FALSE(m.shown[i].yesIsDefault);
        EXPECT_TRUE(m.shown[i].warning);
    }
    EXPECT_FALSE(m.shown[2].warning);
    EXPECT_FALSE(m.shown[3].warning);
    EXPECT_EQ(m.shown[3].buttons, RecordingUserMessages::Buttons::YesCancel);
    EXPECT_FALSE(m.shown[3].noIcon);

    // Asked without an icon: the same question, marked so.
    m.yesNoAnswers = {true};
    EXPECT_TRUE(m.askYesCancelWithoutIcon(nullptr, QStringLiteral("Bare"), QStringLiteral("go?")));
    ASSERT_EQ(m.shown.size(), 5u);
    EXPECT_EQ(m.shown[4].buttons, RecordingUserMessages::Buttons::YesCancel);
    EXPECT_FALSE(m.shown[4].yesIsDefault);
    EXPECT_TRUE(m.shown[4].noIcon);
    EXPECT_FALSE(m.shown[4].warning);
}

// Every test starts with the shared recorder installed and empty, whatever the last test left.
TEST(RecordingUserMessages, TestsStartWithAnEmptyRecorder)
{
    RecordingUserMessages& shared = vktest::userMessages();
    EXPECT_EQ(&installedUserMessages(), &shared);
    EXPECT_TRUE(shared.shown.empty());
    EXPECT_TRUE(shared.saveAnswers.empty());
    // Leaves an answer, a message and no installed receiver behind, so installTestSeams() has to
    // both reinstall the recorder and empty it.
    shared.saveAnswers.push_back(SaveAnswer::Save);
    shared.showMessage(QStringLiteral("left behind"));
    installUserMessages(nullptr);
    vktest::installTestSeams();
    EXPECT_EQ(&installedUserMessages(), &shared);
    EXPECT_TRUE(shared.shown.empty());
    EXPECT_TRUE(shared.saveAnswers.empty());
}

} // namespace
