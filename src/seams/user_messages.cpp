#include "seams/user_messages.h"

#include <QDebug>

namespace {

// Where messages go while the program has installed nothing (a tool run without a window, or a
// start-up step before the window exists): the log, and no question is taken as consent.
class LoggingUserMessages : public UserMessages
{
public:
    void showMessage(const QString& text) override { qInfo().noquote() << "[messages]" << text; }

    SaveAnswer askSaveDiscardCancel(QWidget*, const QString& title, const QString& text) override
    {
        qInfo().noquote() << "[messages] unanswered:" << title << text.trimmed();
        return SaveAnswer::Cancel;
    }

    bool askYesNo(QWidget*, const QString& title, const QString& text, bool) override
    {
        qInfo().noquote() << "[messages] unanswered:" << title << text.trimmed();
        return false;
    }
};

UserMessages* g_installedMessages = nullptr;

} // namespace

UserMessages& installedUserMessages()
{
    static LoggingUserMessages logging;
    return g_installedMessages ? *g_installedMessages : logging;
}

UserMessages* installUserMessages(UserMessages* messages)
{
    UserMessages* previous = g_installedMessages;
    g_installedMessages = messages;
    return previous;
}
