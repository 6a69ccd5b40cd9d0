/*
 * Each call appends an entry to `shown` first and then takes its answer from the front of the
 * queue for its kind of question. The variants funnel into shared methods: yes / no style
 * questions end in askQuestion(), and the single-path file questions in askOpenFileName(). Because
 * those variants share a queue, a test must fill it in the order the program will ask. Plain
 * messages and warnings are recorded and need no answer.
 */
#include "seams/recording_user_messages.h"

void RecordingUserMessages::showMessage(const QString& text)
{
    shown.push_back({Kind::Message, nullptr, {}, text});
}

bool RecordingUserMessages::showSilenceableMessage(QWidget* parent, const QString& title,
                                                   const QString& text)
{
    shown.push_back({Kind::SilenceableMessage, parent, title, text});
    // A standing flag rather than a queue: it is not used up, so the same answer comes back until
    // the test changes it.
    return tickDontShowAgain;
}

void RecordingUserMessages::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    shown.push_back({Kind::Warning, parent, title, text});
}

// The action button's text is neither recorded nor looked at, so a queued true is returned even
// when the caller offered no such button.
bool RecordingUserMessages::showInformation(QWidget* parent, const QString& title,
                                            const QString& text, const QString& detail,
                                            const QString&)
{
    Shown entry(Kind::Information, parent, title, text);
    entry.detail = detail;
    shown.push_back(entry);
    if (actionAnswers.empty())
        return false;
    const bool answer = actionAnswers.front();
    actionAnswers.pop_front();
    return answer;
}

UserMessages::SaveAnswer RecordingUserMessages::askSaveDiscardCancel(QWidget* parent,
                                                                     const QString& title,
                                                                     const QString& text)
{
    shown.push_back({Kind::SaveQuestion, parent, title, text});
    // The entry is already recorded here, so a question without a queued answer still shows up in
    // `shown` as well as in the count.
    if (saveAnswers.empty()) {
        ++unanswered;
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

QString RecordingUserMessages::askOpenFileName(QWidget* parent, const QString& title,
                                               const QString& folder, const QString& filter)
{
    Shown entry(Kind::FileQuestion, parent, title, folder);
    entry.filter = filter;
    shown.push_back(entry);
    // An empty queue and a queued empty string both return an empty name, but only the empty queue
    // raises `unanswered`. A test that expects a cancel therefore queues an empty string.
    if (fileAnswers.empty()) {
        ++unanswered;
        return QString();
    }
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString RecordingUserMessages::askSaveFileName(QWidget* parent, const QString& title,
                                               const QString& path, const QString& filter)
{
    // Recorded as the same kind and answered from the same queue as a question for opening, so the
    // entry does not tell the two apart; title and filter may.
    return askOpenFileName(parent, title, path, filter);
}

QString RecordingUserMessages::askFolder(QWidget* parent, const QString& title,
                                         const QString& folder)
{
    // A folder question has no filter, so its entry keeps an empty one.
    return askOpenFileName(parent, title, folder, QString());
}

QStringList RecordingUserMessages::askOpenFileNames(QWidget* parent, const QString& title,
                                                    const QString& folder, const QString& filter)
{
    Shown entry(Kind::FileQuestion, parent, title, folder);
    entry.filter = filter;
    shown.push_back(entry);
    // One queue element is the whole selection of one question, not one file of it. Answers in
    // `fileAnswers` are not used here.
    if (fileListAnswers.empty()) {
        ++unanswered;
        return QStringList();
    }
    const QStringList answer = fileListAnswers.front();
    fileListAnswers.pop_front();
    return answer;
}

QString RecordingUserMessages::askText(QWidget* parent, const QString& title, const QString& label,
                                       bool namesOnly)
{
    Shown entry(Kind::TextQuestion, parent, title, label);
    entry.namesOnly = namesOnly;
    shown.push_back(entry);
    if (textAnswers.empty()) {
        ++unanswered;
        return QString();
    }
    const QString answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

bool RecordingUserMessages::askYesNo(QWidget* parent, const QString& title, const QString& text,
                                     bool yesIsDefault)
{
    return askQuestion(parent, title, text, yesIsDefault, Buttons::YesNo);
}

bool RecordingUserMessages::askYesCancel(QWidget* parent, const QString& title, const QString& text)
{
    // The false makes Cancel the recorded default.
    return askQuestion(parent, title, text, false, Buttons::YesCancel);
}

bool RecordingUserMessages::askYesCancelWithoutIcon(QWidget* parent, const QString& title,
                                                    const QString& text)
{
    // The last two arguments are `warning` and `noIcon`: this is no warning, and it has no icon.
    return askQuestion(parent, title, text, false, Buttons::YesCancel, false, true);
}

bool RecordingUserMessages::askYesNoWarning(QWidget* parent, const QString& title,
                                            const QString& text)
{
    return askQuestion(parent, title, text, false, Buttons::YesNo, true);
}

bool RecordingUserMessages::askDiscardCancel(QWidget* parent, const QString& title,
                                             const QString& text)
{
    return askQuestion(parent, title, text, false, Buttons::DiscardCancel);
}

bool RecordingUserMessages::askContinueCancel(QWidget* parent, const QString& title,
                                              const QString& text)
{
    // Continue is recorded as the default, yet an empty queue still answers false: the default
    // button never stands in for a missing answer.
    return askQuestion(parent, title, text, true, Buttons::ContinueCancel);
}

// The common end of the yes / no style questions. With `yesNoAnswers` holding true and false,
// askDiscardCancel() followed by askYesNo() gets true, then false; a third question gets false and
// raises `unanswered` to 1.
bool RecordingUserMessages::askQuestion(QWidget* parent, const QString& title, const QString& text,
                                        bool yesIsDefault, Buttons buttons, bool warning,
                                        bool noIcon)
{
    Shown entry(Kind::YesNoQuestion, parent, title, text, yesIsDefault);
    entry.buttons = buttons;
    entry.warning = warning;
    entry.noIcon = noIcon;
    shown.push_back(entry);
    if (yesNoAnswers.empty()) {
        ++unanswered;
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

// Brings the recorder back to its initial state, including the ticked flag and the count, so one
// object can serve several steps of a test.
void RecordingUserMessages::clear()
{
    shown.clear();
    tickDontShowAgain = false;
    saveAnswers.clear();
    yesNoAnswers.clear();
    fileAnswers.clear();
    fileListAnswers.clear();
    actionAnswers.clear();
    textAnswers.clear();
    unanswered = 0;
}

// Returns copies in step with `shown`, so index i is the text of entry i. For file questions that
// is the starting folder or path, for text questions the label.
std::vector<QString> RecordingUserMessages::texts() const
{
    std::vector<QString> result;
    result.reserve(shown.size());
    for (const Shown& s : shown)
        result.push_back(s.text);
    return result;
}
