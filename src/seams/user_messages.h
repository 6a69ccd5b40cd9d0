#pragma once

#include <QString>

class QWidget;

// How the editing operations tell the user something that must be read before the work goes on
// (a refusal, for instance). The program shows a modal message box; tests install a recorder, so
// that no test ever waits on a window.
class UserMessages
{
public:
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
};
