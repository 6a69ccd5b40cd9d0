#pragma once

#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

// The layer column's small inline editor: Escape cancels instead of reaching the window, and
// losing focus lets the owner commit.
class RenameLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    std::function<void()> onCancel;
    std::function<void()> onFocusOut;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            // A copy: the callback may clear the member while it runs.
            if (const auto cancel = onCancel)
                cancel();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (const auto focusOut = onFocusOut)
            focusOut();
    }
};
