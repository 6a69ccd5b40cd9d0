#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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
    // As a popup the editor receives every press, also those outside it; a line edit does not
    // close itself for them as a plain popup would, so a click elsewhere would leave it open and
    // be lost. A press outside ends the edit as losing the focus does.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (isWindow() && !rect().contains(event->position().toPoint())) {
            if (const auto focusOut = onFocusOut)
                focusOut();
            else
                close();
            return;
        }
        QLineEdit::mousePressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (const auto focusOut = onFocusOut)
            focusOut();
    }
};
