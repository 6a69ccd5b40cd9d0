#pragma once

#include "seams/user_messages.h"

#include <deque>
#include <utility>
#include <vector>

// A receiver for tests: records everything shown or asked and answers like a user would, from
// queues the test fills beforehand. A question asked with its queue empty answers the choice
// that changes nothing (Cancel, No) and counts as unanswered, so a test sees a question it did
// not expect.
class RecordingUserMessages : public UserMessages
{
public:
    enum class Kind {
        Message,
        SilenceableMessage,
        Warning,
        SaveQuestion,
        YesNoQuestion,
        FileQuestion,
        Information,
        TextQuestion
    };
    // The buttons of a yes / no question as it was asked.
    enum class Buttons { YesNo, YesCancel, DiscardCancel, ContinueCancel };
    struct Shown
    {
        // The fields every kind has; the kind-specific ones are set after, where they apply.
        Shown(Kind kind = Kind::Message, QWidget* parent = nullptr, QString title = {},
              QString text = {}, bool yesIsDefault = false)
            : kind(kind), parent(parent), title(std::move(title)), text(std::move(text)),
              yesIsDefault(yesIsDefault)
        {}

        Kind kind = Kind::Message;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        bool yesIsDefault = false;        // yes / no questions only
        Buttons buttons = Buttons::YesNo; // yes / no questions only
        bool warning = false;             // yes / no questions asked as a warning only
        bool noIcon = false;              // questions asked without an icon only
        QString filter;                   // file questions only
        QString detail;                   // information boxes only
        bool namesOnly = false;           // text questions only
    };

    void showMessage(const QString& text) override;
    bool showSilenceableMessage(QWidget* parent, const QString& title,
                                const QString& text) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;
    // Records the detail as `detail`; answers from actionAnswers (false when it is empty, which
    // does not count as unanswered: OK is the ordinary way to close it).
    bool showInformation(QWidget* parent, const QString& title, const QString& text,
                         const QString& detail, const QString& actionText) override;
    SaveAnswer askSaveDiscardCancel(QWidget* parent, const QString& title,
                                    const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesIsDefault) override;
    // The questions with Cancel are recorded and answered as yes / no questions, with the
    // affirmative button (Yes, Discard, Continue) as yes and their buttons noted.
    bool askYesCancel(QWidget* parent, const QString& title, const QString& text) override;
    // Recorded as askYesCancel is, with `noIcon` set.
    bool askYesCancelWithoutIcon(QWidget* parent, const QString& title,
                                 const QString& text) override;
    // Recorded as a yes / no question with No the default and `warning` set.
    bool askYesNoWarning(QWidget* parent, const QString& title, const QString& text) override;
    bool askDiscardCancel(QWidget* parent, const QString& title, const QString& text) override;
    bool askContinueCancel(QWidget* parent, const QString& title, const QString& text) override;
    // File questions record the title as title and the starting folder or path as text.
    QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override;
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                            const QString& filter) override;
    QString askFolder(QWidget* parent, const QString& title, const QString& folder) override;
    // Answers from fileListAnswers, recorded as a file question.
    QStringList askOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) override;
    // Records the label as text. Answers from textAnswers as they stand: the recorder does not
    // apply the restriction of `namesOnly`, so a test can hand the program what a person could not
    // type.
    QString askText(QWidget* parent, const QString& title, const QString& label,
                    bool namesOnly) override;

    // Forgets what was shown and the answers not yet given.
    void clear();
    // The texts shown or asked, in order.
    std::vector<QString> texts() const;

    std::vector<Shown> shown;
    // Whether "Don't show this again" is ticked for every explanation.
    bool tickDontShowAgain = false;
    std::deque<SaveAnswer> saveAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<QString> fileAnswers;         // an empty answer cancels
    std::deque<QStringList> fileListAnswers; // an empty list cancels
    std::deque<bool> actionAnswers;          // true: the information box's action button
    std::deque<QString> textAnswers;         // an empty answer cancels
    int unanswered = 0;

private:
    bool askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault,
                     Buttons buttons, bool warning = false, bool noIcon = false);
};
