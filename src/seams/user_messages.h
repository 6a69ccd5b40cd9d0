#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// How the program tells the user something that must be read before the work goes on (a
// refusal, for instance), and asks the questions that decide how it goes on. The program installs
// its message boxes at start-up; tests install a recorder (seams/recording_user_messages.h) that
// answers from a queue, so that no test ever waits on a window. Code below the widgets reaches
// only the installed receiver, never a box of its own.
class UserMessages
{
public:
    enum class SaveAnswer { Save, Discard, Cancel };

    virtual ~UserMessages() = default;

    // Shows `text` and returns once the user has dismissed it.
    virtual void showMessage(const QString& text) = 0;

    // Shows an explanation the user may silence for good: `title` and `text` with a "Don't show
    // this again" check box, over `parent` (null: no parent). Returns once the user has dismissed
    // it, answering whether the box was checked. A receiver without such a box shows the text
    // and answers false, so the explanation comes again next time.
    virtual bool showSilenceableMessage(QWidget* parent, const QString& title, const QString& text)
    {
        (void)parent;
        (void)title;
        showMessage(text);
        return false;
    }

    // A warning with `title` and one OK button over `parent` (null: no parent); returns once it
    // was dismissed. A receiver without titled boxes shows the text.
    virtual void showWarning(QWidget* parent, const QString& title, const QString& text)
    {
        (void)parent;
        (void)title;
        showMessage(text);
    }

    // An information box with `title`, `text`, `detail` as its informative text and, when
    // `actionText` is not empty, a button of that text beside OK; answers whether that button
    // closed it. A receiver without such boxes shows the text and answers false.
    virtual bool showInformation(QWidget* parent, const QString& title, const QString& text,
                                 const QString& detail = QString(),
                                 const QString& actionText = QString())
    {
        (void)parent, (void)title, (void)detail, (void)actionText;
        showMessage(text);
        return false;
    }

    // Asks whether to save unsaved work first: a question with Save, Discard and Cancel, Save
    // the default, over `parent` (null: no parent). Closing the question any other way (Escape,
    // the window's close button) answers Cancel.
    virtual SaveAnswer askSaveDiscardCancel(QWidget* parent, const QString& title,
                                            const QString& text) = 0;

    // A question with Yes and No; `yesIsDefault` picks the default button. Closing it any other
    // way answers No.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                          bool yesIsDefault) = 0;

    // A warning with Yes and No, No the default: the question before a change that does more
    // than the person may expect. Closing it any other way answers No. A receiver without such a
    // box asks it as a plain yes / no question.
    virtual bool askYesNoWarning(QWidget* parent, const QString& title, const QString& text)
    {
        return askYesNo(parent, title, text, false);
    }

    // Whether to throw something away: a question with Discard and Cancel, Cancel the default;
    // closing it any other way answers Cancel (false). A receiver without such a box asks it as
    // a yes / no question with No the default.
    virtual bool askDiscardCancel(QWidget* parent, const QString& title, const QString& text)
    {
        return askYesNo(parent, title, text, false);
    }

    // Whether to go ahead with what the text asks: a question with Yes and Cancel, Cancel the
    // default; closing it any other way answers Cancel (false). A receiver without such a box
    // asks it as a yes / no question with No the default.
    virtual bool askYesCancel(QWidget* parent, const QString& title, const QString& text)
    {
        return askYesNo(parent, title, text, false);
    }
    // The same question shown without an icon. A receiver without such a box asks it as above.
    virtual bool askYesCancelWithoutIcon(QWidget* parent, const QString& title, const QString& text)
    {
        return askYesCancel(parent, title, text);
    }

    // Whether to go on with a change the text describes: a question with Continue, the default,
    // and Cancel; closing it any other way answers Cancel (false). A receiver without such a box
    // asks it as a yes / no question with Yes the default.
    virtual bool askContinueCancel(QWidget* parent, const QString& title, const QString& text)
    {
        return askYesNo(parent, title, text, true);
    }

    // Asks for a file to open or a path to save to, starting in `folder`; `filter` as a file
    // dialog takes it ("Project Files (*.vkproj)"). An empty answer means the user cancelled;
    // a receiver without file dialogs always cancels.
    virtual QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
    {
        (void)parent, (void)title, (void)folder, (void)filter;
        return QString();
    }
    // Asks for any number of files to open; an empty list means the user cancelled.
    virtual QStringList askOpenFileNames(QWidget* parent, const QString& title,
                                         const QString& folder, const QString& filter)
    {
        (void)parent, (void)title, (void)folder, (void)filter;
        return QStringList();
    }
    virtual QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                                    const QString& filter)
    {
        (void)parent, (void)title, (void)path, (void)filter;
        return QString();
    }
    // Asks for an existing folder, starting in `folder`; links are shown, not resolved.
    virtual QString askFolder(QWidget* parent, const QString& title, const QString& folder)
    {
        (void)parent, (void)title, (void)folder;
        return QString();
    }
    // Asks for one line of text, `label` in front of an empty field, over `parent` (null: no
    // parent). With `namesOnly` the field takes only the ASCII letters, digits, "_" and space. An
    // empty answer means the user cancelled (or confirmed an empty field); a receiver without
    // such a prompt always cancels.
    virtual QString askText(QWidget* parent, const QString& title, const QString& label,
                            bool namesOnly)
    {
        (void)parent, (void)title, (void)label, (void)namesOnly;
        return QString();
    }
};

// The receiver in force: the one installed last or, before any, one that only logs what it is
// given and answers every question with the choice that changes nothing (Cancel, No).
UserMessages& installedUserMessages();
// Installs `messages` (null: the logging receiver again) and returns the one installed before
// (null for the logging receiver). The caller keeps ownership.
UserMessages* installUserMessages(UserMessages* messages);
