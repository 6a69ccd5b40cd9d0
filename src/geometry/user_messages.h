#pragma once

#include <QString>

// How the figure editing operations tell the user something that must be read before the work goes
// on (a refusal, for instance). The program shows a modal message box; tests install a recorder, so
// that no test ever waits on a window.
class UserMessages
{
public:
    virtual ~UserMessages() = default;

    // Shows `text` and returns once the user has dismissed it.
    virtual void showMessage(const QString& text) = 0;
};
